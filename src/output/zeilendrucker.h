#pragma once
// The line printer: plain text lines in a fixed-pitch font, page by page,
// with top margin, up to five header lines, a footer line, foot margin and
// left margin, and a page-number placeholder "#" in header and footer. The
// pages go to the printer, a text file, a temporary file that the host shows
// in its text window, or line by line to a protocol list. The page format and
// the texts live in a settings file ".DRK", read once at start.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/textfile.h"

// Font size of the printed lines in points (8 at start).
extern int32_t textdruckschriftgroesse;

extern uint8_t textdruckausgabeart;          // 0 printer, 1 file, 2 window, 3 protocol list
extern std::array<std::string, 7> kopffusstexte;  // 1..5 headers, 6 footer; 0 unused
extern int32_t textdruckzeile;               // current line on the page
extern int32_t textdruckseite;               // current page, from 1
extern int32_t textdruckvonseite, textdruckbisseite;
extern int32_t seitennummeroffset;
extern int32_t zeilenproseite;
extern int32_t druckzeilenhoehe;  // device pixels
extern int32_t druckzeilenzahl;   // lines written to the file
extern int32_t randoben, randunten;
extern int32_t zeichenprozeile;
extern int32_t linkerrand;
extern std::string textdruckfensterdatei;
extern bool textdruckfenstermoeglich;
extern std::string drkdateiname, drkmaske;
extern plat::TextFile textdruckdatei;
// Set once the dialog "Drucken" has started an output: the lines then go
// out as plain text rather than with the legend's markup.
extern uint8_t textdruckdialogschalter;

// The protocol sink: nil unless a host sets one.
struct tprotokollliste {
  std::vector<std::string> zeilen;
};
extern tprotokollliste* protokollliste;
void protokollzeileanhaengen(const std::string& zeile);
std::string protokollpraefix();

inline constexpr const char* drkkopf = "DRUCKER (neu)";
inline constexpr const char* textdrucktempname = "PMET____.___";

// The settings of a .DRK file, as read.
struct tdrkwerte {
  int32_t schriftgroesse = 8, zeilen = 80, links = 10, oben = 2, unten = 2;
  int32_t anzahl = 6;
  std::vector<std::string> texte;  // min(anzahl, 6) texts
};
// Reads a settings file without changing anything: false when it cannot be
// read, its first line is not kopf, or a number line is missing, not a
// whole number or beyond every sound page.
bool drklesen(const std::string& name, const std::string& kopf, tdrkwerte& w);

void druckeinstellungenladen(const std::string& name, int32_t zeilen);
void textdruckstandardwerte(int32_t zeilen);
void druckzeilenpruefen();
void druckeinstellungenoeffnen(std::string& maske, std::string& name, const std::string& kopf);
void druckeinstellungenspeichern(std::string& maske, std::string& name, const std::string& kopf);
// Writes the settings file; raises plat::IoError (the old file then stays).
void drkschreiben(const std::string& name, const std::string& kopf);

bool textdruckdialog(std::string& pfad, std::string& name, bool immer);
bool textdruckbeginnen(const std::string& dateiname);
void textzeiledrucken(const std::string& zeile, bool unveraendert);
void leerzeiledrucken();
void textdruckbeenden(const std::string& dokument);
void druckdateiloeschen();
bool istfensterausgabe();
bool istprotokollausgabe();

void seitenformatdialog();
void kopffusstextdialog();
void kopffusstextinfo();

// A header or footer text as printed on the current page.
std::string kopffusszeile(const std::string& text);

// The window target: the lines of textdruckfensterdatei in the text window;
// the file is erased afterwards.
void uprintdateiladen();
