#pragma once
// Texts of the plotting kernel: size, direction and font slot; typing at the
// current point in Windows fonts (the device's text output) or stroke fonts
// (glyph strokes as device segments, so they reach every device); advancing,
// line feeds, measuring, white boxes; loading stroke fonts.
#include <cstdint>
#include <string>

void ctrmag(double groesse);
// The size whose capitals are hoehe_mm high on the sheet in the current fonts.
double ctrmagfuerhoehe(double hoehe_mm);
void ctrori(double winkel);
double getctrmag();
double getctrori();
// The pitch of texts: advances and glyphs narrowed by this factor (1 as the
// face is); grinit sets it back to 1.
void setzelaufweite(double faktor);
double getlaufweite();
bool choosecharset(int32_t nr);
void setwindowsschriften(bool an);
void setzeschriftart(int32_t nr, const std::string& name);

// Loads a stroke-font file into the slot; false with a message when it is
// missing (only with meldung) or damaged (always).
bool zeichensatzladen(bool meldung, int32_t nr, const std::string& datei);
bool zeichensatzladennr(bool meldung, int32_t nr, const std::string& datei);
// The slot of 2..25 whose stroke font was loaded from this file (the same
// file under any of its names); -1 when there is none.
int32_t zeichensatzslotderdatei(const std::string& datei);
// The first picture's set-up: the 26 slots, slot 0 a Windows font and the
// standard stroke font in slot 1 (a Windows font there when it cannot be loaded).
void schriftslotserzeugen();

// One character (the first of the text). The routines with ohneuebersetzung
// translate the text as a graphics text first when it is 0.
void typenc(const std::string& zeichen);
void typecs(const std::string& text, int32_t ohneuebersetzung);
void tcscen(const std::string& text, int32_t ohneuebersetzung);
void tcsend(const std::string& text, int32_t ohneuebersetzung);
void typecsdirekt(const std::string& text);
void tcscendirekt(const std::string& text);
void tcsenddirekt(const std::string& text);
void typecsanpunkt(double x, double y, const std::string& text, int32_t ohneuebersetzung);
void tcscenanpunkt(double x, double y, const std::string& text, int32_t ohneuebersetzung);
void tcsendanpunkt(double x, double y, const std::string& text, int32_t ohneuebersetzung);
void typeganzzahlcen(int32_t n);
void zahlanpunkt(double x, double y, int32_t n);

void typecshinterlegt(const std::string& text, int32_t ohneuebersetzung, bool nurbox);
void tcsendhinterlegt(const std::string& text, int32_t ohneuebersetzung, bool nurbox);
void typecshinterlegtdirekt(const std::string& text, bool nurbox);
void tcsendhinterlegtdirekt(const std::string& text, bool nurbox);
void typecsbox(const std::string& text, int32_t ohneuebersetzung);
void tcsendbox(const std::string& text, int32_t ohneuebersetzung);
void tcscenbox(const std::string& text, int32_t ohneuebersetzung);
void richtextbox(const std::string& text, int32_t ohneuebersetzung);
void richtextboxcen(const std::string& text, int32_t ohneuebersetzung);

// Writes a text with the rich-text codes at the current point. The kernel's
// own writer types the text with its codes removed; the rich-text writer of
// the utilities installs itself here.
using trichtextschreiber = void (*)(const std::string& text);
extern trichtextschreiber richtextschreiber;

void gspace(double n);
void gspaceprop(const std::string& zeichen, double n);
void linefd(double n);
void halbzeile(double n);

// Widths in world units.
double textmasse(const std::string& text);
double gettextbreite(const std::string& text);
// The text without its rich-text codes.
std::string richtextohnecodes(const std::string& text);
double getrichtextbreite(const std::string& text);
void richtextvorschub(const std::string& text, double faktor);
double getzeilenhoehe();
