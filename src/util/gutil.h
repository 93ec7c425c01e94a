#pragma once
// General helpers shared by several subsystems: text fields, folders, small
// geometry and number helpers.
#include <string>

// Field n (from 1) of the text split at the separator; the whole text when the
// separator does not occur; empty when there is no field n.
void textfeld(const std::string& text, int n, char trenner, std::string& ergebnis);
std::string textfeld(const std::string& text, int n, char trenner);
// The text padded with blanks or cut to exactly n characters.
void textaufbreite(const std::string& text, int n, std::string& ergebnis);
// The text up to and including the last folder separator that is not its last
// character ("/" or "\"); shorter texts or texts without one stay unchanged.
void verzeichnisteil(const std::string& text, std::string& ergebnis);
std::string verzeichnisteil(const std::string& text);

long double tangens(long double x);
double vorzeichen(double x);
double vierteswurzel(double x);
int ganzmax(int a, int b);
int ganzmin(int a, int b);
