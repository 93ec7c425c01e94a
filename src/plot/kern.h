#pragma once
// The plotting kernel: one state record, the picture, clip and world spaces
// with their mapping, the current point, lines with dashes, thick strokes and
// clipping, pens, polygon fills and the clip polygon. Every drawing of the
// program goes through here, whatever the output device.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/window.h"
#include "util/bufstream.h"
#include "util/werttypen.h"

// Output devices (`ausgabegeraet`).
inline constexpr int32_t geraet_bildschirm = 0;
inline constexpr int32_t geraet_dxf = 2;
inline constexpr int32_t geraet_plotdatei = 4;
inline constexpr int32_t geraet_drucker = 10;
inline constexpr int32_t geraet_stapel = 20;  // batch trace
inline constexpr int32_t geraet_mincad = 40;

struct KPointD {
  double x = 0.0, y = 0.0;
};
struct KPointLD {
  long double x = 0.0L, y = 0.0L;
};
struct KPointI {
  int32_t x = 0, y = 0;
};
// Arguments of map, pspace, cspace in the callers' order.
struct KArgs {
  double x1 = 0.0, x2 = 1.0, y1 = 0.0, y2 = 1.0;
};
// A window in corner order x1, y1, x2, y2 (not sorted).
struct KWindow {
  double x1 = 0.0, y1 = 0.0, x2 = 1.0, y2 = 1.0;
};
struct KBounds {
  double xmin = 0.0, xmax = 1.0, ymin = 0.0, ymax = 1.0;
};
// A device rectangle in pixels: x, width, y, height.
struct KDevRect {
  int32_t x = 0, breite = 0, y = 0, hoehe = 0;
};
struct KTextPlotTransform {
  double skalax = 0.0, skalay = 0.0, offsetx = 0.0, offsety = 0.0, ursprungx = 0.0, ursprungy = 0.0;
};

struct tkernzustand {
  // Device and units.
  int32_t ausgabegeraet = geraet_bildschirm;
  std::string dateiname;
  double bezugslaenge = 297.0;
  double blattfaktor = 1.0;
  int32_t einheitenfaktor = 12768;
  double bildschirmfaktor = 1.0;
  double grinitteiler = 1.0;
  double kehrteiler = 1.0;

  // Printer.
  double druckerseitenverhaeltnis = 1.0;
  int32_t druckerbreitepx = 0, druckerhoehepx = 0;
  // The page's true size in mm (its pixels over the pixel density), not
  // rounded: the print's scale and page offsets are taken from it.
  double druckerbreitemm = 0.0, druckerhoehemm = 0.0;
  KPointD druckversatz;
  KPointI druckversatzpx;
  // On a page that ends the picture to the right (x) or at the top (y): how
  // many pixels beyond its last column or above its first row are drawn a
  // pixel inside that edge (on its last column, on its second row). The
  // paper's rounding may leave the picture's far edge there; 0 where a
  // further page takes what lies beyond.
  KPointI druckueberhangpx;
  double druckmassstab = 1.0;  // zoom of the printed picture
  // Overlap of neighbouring poster pages in mm; kept from job to job.
  double ueberlappungx = 0.0, ueberlappungy = 0.0;

  // Spaces and mapping.
  KArgs pspacewerte, cspacewerte, mapwerte;
  KWindow bildfenster;
  KBounds bildgrenzen;
  KWindow clipfenster;
  KBounds clipgrenzen;
  KDevRect bildgeraetrechteck, clipgeraetrechteck;
  uint8_t clipinnen = 0;
  KWindow weltfenster;
  KPointD weltmassstab{1.0, 1.0};
  int32_t achsenartx = 0, achsenarty = 0;
  // Clip rectangle of Windows-font texts in device pixels.
  plat::Rect textclipbereich;

  // Current point.
  KPointLD aktposition;
  KPointD weltposition;
  KPointI letzterendpunkt{-32760, -32760};

  // Dashes, pens, thick strokes.
  int32_t strichelart = 0;
  double musterlaenge = 5.0;
  int32_t strichphase = 0;
  double strichrest = 1.0;
  uint8_t stiftunten = 1;
  int32_t strichzahl = 0;
  // The device width in pixels of the pen set last: a line along the
  // picture's edge or a space's frame is kept whole by half of it.
  int32_t stiftbreitepx = 1;
  double strichabstand = 0.0;  // thousandths of a kernel unit
  int32_t letztepene = 0;

  uint8_t ghostmodus = 0;
  uint8_t ohnepolyclip = 1;
  uint8_t ohnedateiausgabe = 0;
  double metafilefaktor = 1.0;
  // While a marked area is recorded: how many pixels beyond the recorded
  // picture's edges the points of a line too thin to reach into it are drawn
  // on its outer columns and rows. The marked corners' pixels map onto the
  // picture's edges, and a line the user marked on its pixel may round to
  // just beyond them; 0 for any other recording.
  int32_t aufnahmeueberhangpx = 0;
  // The recorded picture's height in pixels while a marked area is recorded
  // that the zoom's limit keeps below the client's height; 0: the client's.
  int32_t aufnahmehoehepx = 0;

  // File devices.
  int32_t plotmodus = 6;
  uint8_t plotstreamoffen = 0;
  std::unique_ptr<tbufstream> plotstream;
  uint8_t textplotaktiv = 0;
  KTextPlotTransform textplottransformation;
  KWindow plotfenster{-1.0, -1.0, -1.0, -1.0};

  // Texts.
  int32_t aktzeichensatz = 0;
  double zeichengroesse = 1.0;
  double orientierung = 0.0;
  int32_t orientierunggerundet = 0;
  double cosw = 1.0, sinw = 0.0;
  double zeichenhoehepx = 0.0;
  KPointI textversatz;
  double zeichenbreiteeinheit = 0.0;
  double zeilenhoeheeinheit = 0.0;
  uint8_t mitwindowsschriften = 0;
  uint8_t schriftartfest = 0;
  double plottertextfaktor = 1.0;
  int32_t textboxmodus = 6;
  uint8_t grinitflag = 0;
  char sonderzeichen = '@';
};

extern tkernzustand kernzustand;

// Start and spaces.
void grinit(const std::string& dateiname, int32_t geraet, bool flag, double bezugslaenge, double blattfaktor);
void map(double x1, double x2, double y1, double y2);
void pspace(double x1, double x2, double y1, double y2);
void pspaceerneuern();
void cspace(double x1, double x2, double y1, double y2);
void getpspace(double& x1, double& x2, double& y1, double& y2);
void getcspace(double& x1, double& x2, double& y1, double& y2);
void getmap(double& x1, double& x2, double& y1, double& y2);
void getposition(double& x, double& y);
void getmassstab(double& mx, double& my);
double pixelinweltx(int32_t px, double verg, double versatz);
// The part of the kernel units (sorted) and of the world that the current
// device can show: picture and clip space, on the screen cut to the client
// area. Loops whose count grows with a coordinate (hatching, dashes, tiles)
// work only over it. sichtbareweltbox is false when the mapping has no extent.
KBounds sichtbarekernbox();
bool sichtbareweltbox(KBounds& w);
double pixelinwelty(int32_t py, double verg, double versatz);

// Drawing.
void positn(double x, double y);
void join(double x, double y);
void border();
void newpene(int32_t nr);
void newpenbreite(float breite);
void dyp_strich(double a, double b);
void setstrichelung(int32_t art, double laenge);
void setzeghostmodus(bool an);
void setzeohnedateiausgabe(bool an);
bool clippoly(const tfillpoly& poly, int32_t modus);
void fuellepoly(tfillpoly& poly, int32_t farbnr);
bool linieclippen(int32_t& x1, int32_t& x2, int32_t& y1, int32_t& y2, int32_t xmin, int32_t xmax, int32_t ymin,
                  int32_t ymax);

// One device segment in integer kernel units, clipped to the rectangle;
// the stroke-font glyphs and the hatching draw through it too.
void geraetlinie(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const KBounds& grenzen);
// While one lives, the screen segments of the joins that continue each other
// go to the device as one polyline, drawn when the run breaks and at its end,
// instead of one line each: what an outline, circle or curve draws at once.
// Coordinates, clipping, dashes and thick strokes are those of join; in ghost
// mode and under a clip polygon every segment is drawn at once as before.
class KLinienzug {
 public:
  KLinienzug();
  ~KLinienzug();
  KLinienzug(const KLinienzug&) = delete;
  KLinienzug& operator=(const KLinienzug&) = delete;
};

// The parallel strokes of a thick line, in addition to the segment itself.
void breitelinie(double x1, double y1, double x2, double y2, const KBounds& grenzen);

// Records of the DXF, plot-file and mini-CAD devices (coordinates in kernel
// units), written by plot/dateigeraete.
void dateigeraetlinie(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
void dateipolygon(tfillpoly& poly, int32_t farbnr);

// A world point in pixels of the current device, converted as the kernel
// converts its own points for the screen or the printer; false when it lies
// beyond the pixel range or the device is neither.
bool weltzupixel(double wx, double wy, int32_t& px, int32_t& py);
// The kernel's device clip rectangle as the clip of aktdc again.
void kernclipwiederherstellen();
// A pixel rectangle of the kernel (pspace, cspace) as the clip of aktdc.
void geraetclipsetzen(const KDevRect& r);
// The height in pixels of the picture a metafile output records.
int32_t aufnahmehoehe();

class tmycanvas {
 public:
  void setcliprect(double cx1, double cy1, double cx2, double cy2);
};
