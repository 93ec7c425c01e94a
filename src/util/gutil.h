#pragma once
// General helpers shared by several subsystems: text fields, folders and
// paths, files, bit masks, integer rectangles, small geometry and number
// helpers, the sheet-format and scale dialogs, a few message boxes, help and
// web pages. What draws through the plotting kernel lives in plot/steuertext.h
// and plot/zeichenhilfen.h.
#include <cstdint>
#include <new>
#include <string>

#include "platform/types.h"
#include "platform/window.h"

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
// The path shortened for display to at most n characters where possible:
// leading folders become "...", the drive and the file name stay.
void pfadkuerzen(const std::string& pfad, int n, std::string& ergebnis);
std::string pfadkuerzen(const std::string& pfad, int n);

long double tangens(long double x);
double vorzeichen(double x);
double vierteswurzel(double x);
int ganzmax(int a, int b);
int ganzmin(int a, int b);
// Slope dy / dx with stand-ins for vertical and horizontal lines.
double steigung(double x1, double y1, double x2, double y2);

// Bit n - 1 of the mask set (setzen) or toggled; false and the mask unchanged
// for n outside 1..25.
bool bitsetzen(int32_t& maske, int32_t n, bool setzen);

// Integer rectangles in the platform's layout (left, top, right, lower edge).
void rechtecksetzen(plat::Rect& r, int32_t links, int32_t oben, int32_t rechts, int32_t unten);
bool rechteckgueltig(const plat::Rect& r);
bool rechteckleer(const plat::Rect& r);
// The intersection; all zero when it is not a valid rectangle.
void rechteckschnitt(const plat::Rect& a, const plat::Rect& b, plat::Rect& r);
// Both normalised first; rectangles that only touch overlap too, an empty one
// (all zero) overlaps nothing.
bool rechteckeueberlappen(const plat::Rect& a, const plat::Rect& b);

// Window pixel of a world point of the mini-CAD mapping; 0 on an arithmetic error.
int32_t weltzumausx(int32_t clientlinks, int32_t scrolloffsetx, double zoomteiler, double grundteiler, double xpp1,
                    double fakx, double xma, double x);
int32_t weltzumausy(int32_t clientoben, int32_t clienthoehe, int32_t scrolloffsety, double zoomteiler,
                    double grundteiler, double ypp1, double faky, double yma, double y);

// Folder of name + "Noname" + n + extension of name for the first n from 0
// whose file does not exist.
void freierdateiname(const std::string& name, std::string& ergebnis);
std::string freierdateiname(const std::string& name);
// Deletes an existing, readable file; true on success.
bool dateiloeschen(const std::string& name);
// True when both names reach one existing file (links followed, device and
// inode compared): a second name through a link or a hard link.
bool gleichedatei(const std::string& a, const std::string& b);
// Copies the file over the target; a failed copy leaves the target as it was.
bool dateikopieren(const std::string& quelle, const std::string& ziel);
// A new empty file of its own in the temporary folder; empty on failure.
void tempdateiname(std::string& name);

// The lines of a message box that say why a file operation failed, for the
// system's error number fehler, each ended by "|"; empty when it gave none.
// With the file written (datei), also what stood in its way: a read-only
// file, the folder of a new file.
std::string fehlergrund(int fehler, const std::string& datei = {});
// The error box of a failed save, naming the file with its folder, the
// reason (the system's error number fehler) and a read-only file.
void speicherfehler(const std::string& datei, int fehler);

// Memory ran out: speichermangelhalt tells the user and throws this, which
// ends the current command (the command dispatch catches it), never the
// program.
class tspeichermangel : public std::bad_alloc {
 public:
  const char* what() const noexcept override { return "Zu wenig Speicher"; }
};
[[noreturn]] void speichermangelhalt();

// Help: the PDF manual (handbuch) or the web help of the program name.
// befehl 2 (close help) does nothing. Always true.
bool hilfeaufrufen(plat::Hwnd owner, const std::string& name, const std::string& stichwort, bool handbuch,
                   int32_t befehl);
// The file or address hilfeaufrufen opens.
std::string hilfeziel(const std::string& name, bool handbuch);
void homepageoeffnen();
void supportseiteoeffnen();
// The addresses the two routines above open.
std::string homepageadresse();
std::string supportadresse();
