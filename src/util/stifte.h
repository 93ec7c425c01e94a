#pragma once
// Pens and colours, the polygon point buffer, the raster mode of rubber-band
// lines, the clip rectangle and the sheet window's scrolling: the device layer
// under the plotting kernel.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "platform/dc.h"
#include "platform/textfile.h"
#include "platform/types.h"
#include "platform/window.h"
#include "util/werttypen.h"

extern plat::Hdc aktdc;          // every routine draws into this context
extern plat::TextFile tracedatei;  // batch trace and mini-CAD records
extern bool zeichnenaus;         // pens, lines, raster modes, clips and fonts untouched
extern bool metafileaktiv;       // recording a metafile (clipped and measured as on the screen)

// Entries 1..100 and 1..101; entry 0 is unused.
extern std::array<rcolor_ext, 101> farbtabelle;
extern std::array<rstifttype_ext, 102> stifttabelle;
extern int32_t aktstift;
extern rcolor_ext stiftfarbe;
extern float stiftbreite;
extern int32_t zeichenmodus;  // 1 copy pen, 3 inverted XOR, -32000 none

extern int32_t clientlinks, clientoben, clientbreite, clienthoehe;
// Pixels between the sheet window's left and lower edges and the sheet at
// scroll position 0 (holeclientbereich adds them to clientlinks, clientoben).
inline constexpr int32_t blattabstand = 6;
extern int32_t bildschirmbreite, bildschirmhoehe;
extern int32_t scrollposx, scrollposy;  // 0..1000 from the left edge and the top; y 1000 = offset 0
extern int32_t scrolloffsetx, scrolloffsety;
extern bool scrollgeaendert;
extern double grundteiler, zoomteiler;
// The sheet's pixel offsets on the screen, kept by the shell and the magnifier.
extern int32_t xlinksunten, ylinksunten;

// Batch trace: one keyword line and its argument line; the arguments joined
// by one blank, reals in the 23-character scientific field.
void stapelzeile(const std::string& schluessel, const std::string& argumente);
std::string stapelreell(double wert);
std::string stapelreelle(std::initializer_list<double> werte);

// The pen or colour entry n; numbers outside the table give entry 1.
rstifttype_ext& stiftnr(int32_t n);
rcolor_ext& farbenr(int32_t n);

// A pen of this look becomes current. Pens and brushes are kept by their look
// until stifteundregionenfreigeben. (setzestift and setzestiftdirekt, which
// choose pens by the kernel's device, are in plot/geraetestift.h.)
void stiftwechseln(int stil, int breite, plat::ColorRef farbe);
// The solid brush of this colour (owned by the store: not to be deleted).
plat::Hbrush pinsel(plat::ColorRef farbe);
// The kernel's null pen for fills.
void nullstiftsetzen();
float holestiftbreite();
void holestiftwerte(uint8_t& r, uint8_t& g, uint8_t& b, float& breite);

void hundertstel(double& a, double& b);

void setzezeichenmodus(int32_t modus);
void zeichnelinie(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// The clip of aktdc: the pixel rectangle widened by a pixel on each side, its
// left and top not before pixel erstes (the screen keeps its first pixel free).
void setzeclipbereich(int32_t x, int32_t y, int32_t breite, int32_t hoehe, int32_t erstes = 1);
// Restores the base clip region, drops the current one and selects the
// rectangle (left, top, right, bottom) as the clip of aktdc.
void setzecliprechteckdirekt(int32_t links, int32_t oben, int32_t rechts, int32_t unten);
// Selects the region as clip of aktdc after intersecting it with the current
// rectangular clip region; false when the selection fails.
bool polygonclipsetzen(plat::Hrgn region);
// Deletes the kept pens and brushes and both clip regions (the GDI clean-up
// before a repaint); what a live context still holds stays.
void stifteundregionenfreigeben();

void holeclientbereich(plat::Hwnd fenster);
// Usable full-screen width and height.
void bildschirmgroessebestimmen();

// Sheet values of the scroll routines: grundteiler, zoomteiler, the sheet's
// width and height in mm and the reference height (297 mm).
struct tblattwerte {
  double grundteiler = 1.0, zoomteiler = 1.0;
  double blattbreite = 210.0, blatthoehe = 297.0, bezugshoehe = 297.0;
};
void setzescrollbalken(plat::Hwnd fenster, int32_t hpos, int32_t hmax, int32_t vpos, int32_t vmax);
void vertikalscrollen(plat::Hwnd fenster, int32_t& offx, int32_t& offy, plat::WParam anforderung,
                      const tblattwerte& blatt);
void horizontalscrollen(plat::Hwnd fenster, int32_t& offx, int32_t& offy, plat::WParam anforderung,
                        const tblattwerte& blatt);
void scrollbereichneu(plat::Hwnd fenster, int32_t offx, int32_t offy, const tblattwerte& blatt);
bool tastescrollen(plat::Hwnd fenster, int taste);
// Where the view stands, from the sheet as it is painted: where it fits the
// window in a direction, the view does not move that way; where it does not,
// the offset runs from the sheet's left edge (its foot) to its right edge (its
// top) at the window's edge, with the margin blattabstand. A start, a new
// data set, a load, a new sheet size, the zoom dialog and Escape begin the
// first view: the sheet's left edge, and its top at the window's top (whole
// where it fits). Until the user scrolls or zooms, the view keeps to it as the
// window gets its size. ansichtstellen, run before each paint, sets the first
// view or keeps the view within its range after a change of the window's size
// or the zoom, and sets the offsets (scroll and sheet offsets alike) and the
// scroll positions that go with them.
void ersteansichtbeginnen();
void ersteansichtbeenden();
void ansichtstellen(const tblattwerte& blatt);
