#pragma once
// Printer access and the graphic print job: the printer context from the
// current printer selection, its page metrics, copies and orientation, the
// printer set-up, the print dialog "Drucken" with zoom, poster-page overlaps,
// page range and copies, and the job that paints the sheet once per page with
// the kernel shifted to that page's part of the picture. A progress window
// with a cancel button stays open while the pages are printed.
#include <cstdint>
#include <string>

#include "platform/dc.h"
#include "platform/printer.h"
#include "platform/types.h"
#include "plot/ausgabegeraet.h"
#include "util/zahltext.h"

extern std::string druckername;  // device name of the current printer
extern std::string druckerport;
extern uint16_t kopien;          // copies of the next job, 1..maxkopien
extern uint16_t maxkopien;       // copies the driver can make, 1..127
extern bool druckhochformat;     // the printer's orientation is portrait
extern bool druckabbruch;        // the cancel button of the progress window was pressed
extern plat::Hwnd druckfenster;  // the progress window while a job runs
extern uint16_t abbruchbuttonid;

// nullptr when there is no printer or it cannot be opened; a printer that
// has gone is reported, and the choice falls back to the default printer.
plat::Hdc druckerdcerzeugen();
// Tells the user why the last job failed (a file that could not be created,
// a queue that did not take the job); false when there is nothing to tell.
bool druckfehlermelden();
// The paper and orientation a print of a picture of this size (mm) takes on
// the printer of m while the user has chosen none: the printer's paper that
// holds it 1:1, turned as needed. False (nothing set) without a picture size
// or papers.
bool papiernachbild(const plat::DevMode& m, double breite, double hoehe, std::string& papier, int16_t& ausrichtung);
// The current printer takes that paper, unless the user chose one in the set-up.
void papierfuerbild(double breite, double hoehe);
// The kernel's page metrics from the context; warning: a text for the user, or empty.
void druckerkennwerte(plat::Hdc dc, std::string& warnung);
// The page's size for the print dialogs, in whole mm.
std::string geraetegroessetext();
void druckereinstellunglesen();
void druckernamelesen(std::string& name);
void kopienschreiben();
void querformatsetzen();
void hochformatsetzen();
void druckerdcloeschen(plat::Hdc& dc);
// The copies typed (held to 1..maxkopien); when they change, the context is
// made anew with them. False when it cannot be made.
bool kopienuebernehmen(int32_t eingabe, plat::Hdc& dc, std::string& warnung);
// The other orientation, with the context made anew; false when it cannot be made.
bool ausrichtungwechseln(plat::Hdc& dc, std::string& warnung);
// The text factor of a pen plotter, asked on every job: 0.2 .. 4.0.
double plottertextfaktorfragen();
// The printer set-up dialog; true when the user confirmed a printer. With a
// picture size (mm), the paper that a print of it takes is shown while the
// user has chosen none.
bool druckereinrichten(double bildbreite = 0.0, double bildhoehe = 0.0);
// The most pages a print takes: the print dialog's page fields hold no more.
inline constexpr int32_t hoechstseiten = ganzzahlgrenzekurz;
// Pages in one direction of the poster: a picture of this length (mm) on
// pages that advance by schritt mm. At least 1, at most hoechstseiten + 1
// (which stands for any count beyond what a print takes).
int32_t posterseiten(double laenge, double schritt);
// The poster's columns and rows for a picture of breite x hoehe mm at the
// zoom with these overlaps (mm), on the page of the kernel's printer metrics.
// Counted in the printer's pixels, where the kernel puts the picture and each
// page: the page's true size, not its whole millimetres. The picture's far
// edges, where its frame runs, lie on the last column and row, as its origin
// lies on the first; a picture that reaches beyond its last page by no more
// than the paper's rounding (a point) takes no further page.
void posterraster(double breite, double hoehe, double zoom, double ox, double oy, int32_t& spalten, int32_t& zeilen);
// The kernel's offset for poster page seite (from 1, row by row) of a poster
// of spalten x zeilen pages, at the kernel's overlaps; on the last column and
// row the picture's far edge, where the paper's rounding leaves it, is drawn
// on the page's last pixels.
void posterseitesetzen(int32_t seite, int32_t spalten, int32_t zeilen);
// The print dialog; on true the printer context is in aktdc with the
// progress window open.
bool druckdialog(int32_t& ersteseite, int32_t& letzteseite, int32_t& proreihe, double breite, double hoehe);
// The progress window with its cancel button and the abort procedure of the
// context; the sheet window is disabled meanwhile. False when it cannot open.
bool druckfensteroeffnen(plat::Hdc dc);
// Closes it and enables the sheet window again.
void druckfensterschliessen();
// The whole job; still: no message when the dialog is cancelled.
void grafikdrucken(ptrprocallesdarstellen paint, int32_t& welchegraphik, const std::string& dateiname, double breite,
                   double hoehe, const std::string& dokument, bool still);
