#pragma once
// Number texts: formatting with "." whatever the locale, reading with "," or
// ".", the checks the input dialogs make before they accept a number, swaps.
#include <cstdint>
#include <string>

#include "util/werttypen.h"

// Upper bound of a long integer input (not 2147483647).
inline constexpr int32_t ganzzahlgrenze = 2147483646;
// The largest number an integer field of a dialog takes.
inline constexpr int32_t ganzzahlgrenzekurz = 32767;
// The largest magnitude a real field of a dialog takes.
inline constexpr long double reellgrenze = 1e38L;
// Decimal separator of every number text the system produces.
inline constexpr char ausgabedezimalzeichen = '.';
// The separator the formatting routines produce before it is replaced: the
// program forms its number texts itself, so this is "." too.
inline constexpr char dezimalzeichen = '.';

std::string ganzzahlgrenzetext(bool lang);

// 0 valid, 1 not a number, 2 number too large.
int pruefereelltext(const std::string& text);
int pruefeganzzahltext(const std::string& text);
int pruefeganzzahltextgrenze(const std::string& text);

void ganzzahltext(int32_t wert, int breite, std::string& text);
void ganzzahlstr(std::string& text, int32_t wert, int breite);
void reellzahltext(int breite, int stellen, std::string& text, double wert);
void reellzahlstr(std::string& text, int breite, int stellen, double wert);
void reellzahltextkurz(int breite, int stellen, std::string& text, double wert);
void exponenttext(int stellen, std::string& text, double wert);
// Returning forms of the above.
std::string ganzzahltext(int32_t wert, int breite = 0);
std::string reellzahltext(int breite, int stellen, double wert);
std::string reellzahltextkurz(int breite, int stellen, double wert);
std::string exponenttext(int stellen, double wert);
// A size as an edit shows it: with `stellen` decimals, or as many more (up
// to 6) as the value holds, so that the edit, confirmed as it stands, gives
// the value back: a real to 12 digits, a single exactly. A single kept in
// other units is shown as wert / teiler and taken back as text times teiler.
std::string groessentext(int breite, int stellen, double wert);
std::string groessentext(int breite, int stellen, float wert);
std::string groessentext(int breite, int stellen, float wert, double teiler);
// The value rounded to a whole number as the fixed-point texts round (an
// exact half of its 15-digit decimal form away from zero), right-aligned to
// `breite` like ganzzahltext; more than 15 integer digits give the short
// exponent form.
std::string ganzzahltextgerundet(double wert, int breite = 0);
// The value as its text with `stellen` decimals shows it, for a calculation
// that goes on with the printed value.
long double rundedezimal(long double wert, int stellen);

bool textzuganzzahl(const std::string& text, int32_t& ziel, bool nullbeifehler);
bool textzubyte(const std::string& text, uint8_t& ziel, bool nullbeifehler);
bool textzuganzzahlodernull(const std::string& text, int32_t& ziel);
bool textzureell(const std::string& text, double& ziel, bool nullbeifehler);
bool textzureellodernull(const std::string& text, double& ziel);
bool textzuextended(const std::string& text, long double& ziel, bool nullbeifehler);
bool textzusingle(const std::string& text, float& ziel, bool nullbeifehler);

void trimmeleerzeichen(const std::string& text, std::string& ergebnis);
std::string trimmeleerzeichen(const std::string& text);

void tauschereell(double& a, double& b);
void tauscheextended(long double& a, long double& b);
void tauscheganzzahl(int32_t& a, int32_t& b);
void tauschetext(std::string& a, std::string& b);
void tauscheansitext(std::string& a, std::string& b);
void tauschefarbe(rcolor_ext& a, rcolor_ext& b);
