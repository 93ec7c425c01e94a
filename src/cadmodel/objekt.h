#pragma once
// One drawing object of the mini-CAD: its kind, layer, undo marks, soft
// deletion, selection byte and exactly one payload of its kind; the payload
// records with their defaults, the bit words of lines and texts, and the
// shared state of the drawing-model unit.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "cadmodel/nutzlast.h"
#include "platform/types.h"
#include "plot/schraff.h"
#include "util/werttypen.h"

// ---------------------------------------------------------------- payload records

struct tlinie_mincad {
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
  float rmag = 0.0f;             // decoration size, 0.1 mm
  float strichellaenge = 5.0f;   // dash pattern, mm
  float penw = 0.2f;             // mm; filled shapes: < 0 no outline
  rcolor_ext myrgb{0, 0, 0};
  int32_t tuep = 0;              // 0 line, 1 rectangle, 2 filled, 3 circle, 4 filled circle
  int32_t mybits1 = 0;           // line-kind bits
  int32_t artstrichel = 0;       // dash kind 0..3
};

// The widest pens (mm): a line's dialog cuts a wider one to linienstiftgrenze;
// lines, and the hatch and outline pens of polygons and Bezier curves, are
// held to theirs when they come from files and pastes.
inline constexpr float linienstiftgrenze = 10.0f;
inline constexpr float stiftbreitegrenze = 1000.0f;

// The least spacing and dash length of hatches and outlines (mm).
inline constexpr double mindestschraffmass = 0.1;

// Decimals the drawing record keeps of these values (the others it keeps whole).
inline constexpr int32_t linienstiftstellen = 5, strichellaengestellen = 2, textortstellen = 4,
                         textgroessestellen = 2;

// The largest character height of a text (mm): the text dialogs cut a larger
// one to it, and texts from files and pastes are held to it.
inline constexpr float textgroessegrenze = 33.0f;

struct ttexte_mincad {
  double x1 = 0.0, y1 = 0.0;
  float wink = 0.0f;   // degrees
  float gross = 3.0f;  // character height, mm
  std::string s_s_t;
  uint8_t chsetnr = 0;  // font slot 0..25
  uint8_t ro = 0, gr = 0, bl = 0;
  int32_t mytbits1 = 0;
};

struct tpolygon_mincad {
  tpolygon_mincad() { pyg.init(); }  // clipping on, as every hatch area starts
  tschraff pyg;  // points 1..n, owned
  rcolor_ext fuellfarbe{222, 222, 222};
  rstifttype_ext myumrisstift{0.2f, 0, 0, 0};
  rstifttype_ext myschraffstift{0.2f, 0, 0, 0};
  int32_t symbolnr = 1;
  int32_t rahmartst = 0;
  char16_t mychar = u'-';
  float rmag = 2.0f;
  float rahmlstrich = 5.0f;
  uint8_t schliessen = 5, mitumriss = 5, fuellen = 6;
  uint8_t schraffieren = 1;
  tschraffstrichelung schraffstrichelung{0, 45, 5.0f, 5.0, 0.0};
};

// x of points 0..3 in row 0, y in row 1.
using tucollec_bezw4 = std::array<std::array<double, 4>, 2>;

struct tbezier_mincad {
  tucollec_bezw4 xy{};
  rcolor_ext fuellfarbe{222, 222, 222};
  float rmag = 2.0f;
  float strichellaenge = 5.0f;
  char16_t mychar = u'-';
  rstifttype_ext myumrisstift{0.2f, 0, 0, 0};
  uint8_t mitumriss = 5, schliessen = 6, fuellen = 6;
  uint8_t bezschraffieren = 0;
  uint8_t bezarty = 0;  // 0 fitted spline, 1 smoothing spline, 2 Bezier
  int32_t anzahlpunkte = 25;
  int32_t symbolnr = 1;
  int32_t artstrichel = 0;  // 0..3 dashes, 4 arrow at start, 5 at end, 6 both
  rstifttype_ext myschraffstift{0.2f, 0, 0, 0};
  tschraffstrichelung schraffstrichelung{0, 45, 5.0f, 5.0, 0.0};
};

void linie_mincad_vorbelegen(tlinie_mincad& l);
void texte_mincad_vorbelegen(ttexte_mincad& t);
// The points stay.
void polygon_mincad_vorbelegen(tpolygon_mincad& p);
void bezier_mincad_vorbelegen(tbezier_mincad& b);

// The hatch character of a record as the kernel's one-character text.
std::string schraffzeichen(char16_t c);

// ---------------------------------------------------------------- bit words

inline constexpr int32_t ml_mass1 = 0x0001, ml_mass2 = 0x0002, ml_mass3 = 0x0004, ml_mass4 = 0x0008,
                         ml_mass5 = 0x0010, ml_ohnepfeil = 0x0020, ml_mitstrich = 0x0040, ml_pfeilanfang = 0x0080,
                         ml_pfeilende = 0x0100, ml_zweipfeile = 0x0200, ml_gelaende = 0x0400,
                         ml_boeschung = 0x0800, ml_schraffur = 0x1000, ml_gras = 0x2000, ml_hoehe = 0x4000,
                         ml_gw = 0x8000;
// The kind bits by list index 1..14.
inline constexpr std::array<int32_t, 14> linienartbits{ml_mass1,       ml_mass2,     ml_mass3,      ml_mass4,
                                                       ml_mass5,       ml_pfeilanfang, ml_pfeilende, ml_zweipfeile,
                                                       ml_gelaende,    ml_boeschung, ml_schraffur,  ml_gras,
                                                       ml_hoehe,       ml_gw};
inline constexpr int32_t tb_zentriert = 0x1, tb_rechts = 0x2, tb_kasten = 0x4, tb_hintergrund = 0x8;

bool istmasslinie(int32_t bits);
bool istpfeillinie(int32_t bits);
bool istgelaendelinie(int32_t bits);
bool istboeschungslinie(int32_t bits);
bool istsymbollinie(int32_t bits);
int32_t getlinienart(int32_t bits);
void setzelinienart(int32_t& bits, int32_t index);
// The dialogs' lists: the line kinds in the order of getlinienart + 1, the
// dash kinds in the order of artstrichel + 1.
inline constexpr const char* linienarten =
    "normale Linie|Maßlinie 1 Stelle|Maßlinie 2 Stellen|Maßlinie 3 Stellen|Maßlinie 4 Stellen|"
    "Maßlinie 5 Stellen|Pfeil (Anfang)|Pfeil (Ende)|zwei Pfeile|Geländelinie|Böschungslinie|Schraffurlinie|"
    "\"Graslinie\"|Höhensymbol|GW-Symbol|";
inline constexpr const char* strichelarten = "durchgezogen|gestrichelt|strichpunktiert|punktiert|";
int32_t getmasspfeil(int32_t bits);
void setzemasspfeil(int32_t& bits, int32_t wert);
int32_t getmassstrich(int32_t bits);
void setzemassstrich(int32_t& bits, int32_t wert);

int32_t gettextausrichtung(int32_t bits);
void setzetextausrichtung(int32_t& bits, int32_t wert);
int32_t gettextkasten(int32_t bits);
void setzetextkasten(int32_t& bits, int32_t wert);
int32_t gettexthintergrund(int32_t bits);
void setzetexthintergrund(int32_t& bits, int32_t wert);

// ---------------------------------------------------------------- the object

// The payload of kind K as an object holds it, used like a pointer: null
// unless the object holds a payload of that kind. A drawing is mostly lines
// and texts, millions after a DXF import, so these live inside the object
// (innen); the larger kinds live on the heap and the object keeps their
// address. The object owns the payload and alone creates and frees it. The
// views of one object overlay each other in a union with the same layout,
// so any of them reads which kind is present.
template <class T, tcollecart K, bool innen>
struct tnutzlast {
  using typ = T;
  static constexpr tcollecart kind = K;
  static constexpr bool imobjekt = innen;
  uint8_t nart;  // the kind present, cl_nichts_ for none
  uint8_t luecke[5];
  unsigned char platz[64];  // the payload itself, or its address

  T* get() const {
    if (nart != K) return nullptr;
    unsigned char* p = const_cast<unsigned char*>(platz);
    if constexpr (innen) {
      return std::launder(reinterpret_cast<T*>(p));
    } else {
      T* t;
      std::memcpy(&t, p, sizeof t);
      return t;
    }
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return nart == K; }
  bool operator==(std::nullptr_t) const { return nart != K; }
};

class alignas(8) tobjekt_mincad {
 public:
  tcollecart art = cl_nichts_;
  int32_t ebene;  // the drawing layer at creation
  int32_t redonr = 0, undonr = 0;
  bool geloescht = false;
  uint8_t janein = 0;
  // Only the payload of the object's kind is set.
  union {
    tnutzlast<tlinie_mincad, cl_linie_, true> linie;
    tnutzlast<ttexte_mincad, cl_text_, true> texte;
    tnutzlast<tbittmap, cl_bitmap_, false> bittmapp;
    tnutzlast<tpolygon_mincad, cl_poly_, false> polyg;
    tnutzlast<tbezier_mincad, cl_bezier_, false> bezier;
    tnutzlast<tucollectabelle, cl_tabelle_, false> tabelle;
    tnutzlast<tucollecmesswert, cl_diagramm_, false> diagramm;
  };

  tobjekt_mincad();
  // A deep copy: the copy owns payloads of its own.
  tobjekt_mincad(const tobjekt_mincad& o);
  tobjekt_mincad& operator=(const tobjekt_mincad& o);
  ~tobjekt_mincad();

  // Gives the object kind nart with a fresh payload of that kind (the
  // record defaults); any former payload is released.
  void setzeart(tcollecart nart);

  // Coordinates; kein_wert where the object has no such coordinate or is deleted.
  double getx1() const;
  double gety1() const;
  double getx2() const;
  double gety2() const;
  void putx1(double nx1);
  void puty1(double ny1);
  void putx2(double nx2);
  void puty2(double ny2);

  // Moves the object (deleted ones stay).
  // The geometry operations refuse (false, nothing changed) a step that would
  // take a coordinate beyond the finite numbers.
  bool add_dx_dy(double dx, double dy);
  // Nodes: line 1, 2; picture 1 top-left, 2 lower-right; polygon 1..n;
  // Bezier 0..3. neigveraend is the slope kept while the drawing key is held.
  void setze_x_y_1pkt(int32_t inr, double nx, double ny, double neigveraend);
  // Outputs unchanged for a node the object lacks.
  void getxyknot(int32_t inr, double& xsel, double& ysel) const;
  // Removes polygon point inr; false when it cannot.
  bool deleteknot(int32_t inr);
  // A polygon point inr at the midpoint before point inr (the last for 1).
  bool insertknot(int32_t inr);

  // The property dialog of lines, texts, polygons and Bezier curves; tables
  // and diagrams open their own dialog (always true). False for deleted
  // objects and pictures (they have their own dialog).
  // True when it ended with OK, "löschen" or "in Polygon umwandeln"; the out
  // values ask the caller for the follow-up. Cancel restores the object as
  // it was before the first showing. x_als_datum 5: x as date and time.
  bool edit(plat::Hwnd hhwnd, const std::string& koordtextx, const std::string& koordtexty, double my_mx,
            bool& loeschen, bool& alsstandard, bool& getstandard, bool& inpolywand, int32_t& hinvor,
            int32_t x_als_datum);
  // The dialog of node inr: 0 nothing shown (or a rectangle or circle
  // cancelled), 1 no change, 2 moved, 3 a point inserted, 4 deleted.
  int32_t editknot(plat::Hwnd hhwnd, int32_t inr, const std::string& ktextx, const std::string& ktexty,
                   int32_t x_als_datum);

  // Scaling about zoomx (zoomy) by zoomfaktor, then shifted by xmove (ymove):
  // c -> zoomx + zoomfaktor * (c - zoomx) + xmove. A negative factor mirrors.
  // Text sizes stay; see myzoomchar.
  bool myzoomx(double zoomx, double zoomfaktor, double xmove);
  bool myzoomy(double zoomy, double zoomfaktor, double ymove);
  // Texts only: the size times |zoomfaktor|; a negative factor with bit 0 of
  // x_oder_y (mirrored in x) swaps left and right alignment.
  void myzoomchar(double zoomfaktor, int32_t x_oder_y);
  // Turns the object's points about (xm, ym); cosn, sinn of the turn,
  // drehwinkel the turn in degrees for a text's angle. mx, my do not enter.
  bool drehen(double cosn, double sinn, double xm, double ym, double drehwinkel, double mx, double my);
  // Widens the bounds by the object's points, y values taken minus abshoehe
  // (a text by its anchor only).
  void minmaxbestimmen(double& xmin, double& xmax, double& ymin, double& ymax, double abshoehe) const;

  // The point tables of a Bezier curve (4 rows) and of a polygon (paged by
  // 12) in the installed point dialog; true when OK wrote the points back.
  bool bezierkoordinaten(const std::string& unitx, const std::string& unity);
  bool polygonkoordinaten(const std::string& unitx, const std::string& unity);

  // Kind tests, false for a deleted object.
  bool istlinie() const { return lebt(cl_linie_); }
  bool istrichtigelinie() const { return lebt(cl_linie_) && linie->tuep == 0; }
  bool istrechteck() const { return lebt(cl_linie_) && (linie->tuep == 1 || linie->tuep == 2); }
  bool istkreis() const { return lebt(cl_linie_) && (linie->tuep == 3 || linie->tuep == 4); }
  bool isttext() const { return lebt(cl_text_); }
  bool istbitmap() const { return lebt(cl_bitmap_); }
  bool istpolygon() const { return lebt(cl_poly_); }
  bool istbezier() const { return lebt(cl_bezier_); }
  bool isttabelle() const { return lebt(cl_tabelle_); }
  bool istdiagramm() const { return lebt(cl_diagramm_); }
  bool istgefuelltesobjekt() const;
  // what bit 1: pen width, bit 2: colour; lines, texts (colour only), and the
  // outline pen of polygons and Bezier curves.
  void aenderestift_farbe(int32_t what, float npenw, const rcolor_ext& nrc);
  bool getstift_farbe(int32_t& what, float& npenw, rcolor_ext& nrc) const;
  // The widest pen that aenderestift_farbe may give the object, as its file
  // keeps it; 0 for an object without a pen width.
  float stiftbreitemax() const;
  double getneigunglinie() const;

  // Inside the rectangle, strictly; only objects on a layer of mybits.
  bool istdrin(double x1old, double y1old, double x2old, double y2old, int32_t mybits) const;
  // Widens the box (min into xsel1, ysel1, max into xsel2, ysel2) by the
  // object as painted; false for a deleted object and kinds without extent.
  // A text leaves the kernel at its size and angle (font slot 1 chosen).
  bool getumriss(double& xsel1, double& ysel1, double& xsel2, double& ysel2, double mx, double my) const;
  // The mouse point hits the object; a text by its painted box, turned with it.
  bool finden(double xmm1, double ymm1, double mx, double my, double xmb_xma, double ymb_yma, int32_t mybits) const;
  void getrechteckseite(int32_t inr, double& xa, double& ya, double& xb, double& yb) const;
  bool rechteckliniefinden(int32_t& inr, double xmm1, double ymm1, double xmb_xma, double ymb_yma,
                           int32_t mybits) const;
  // Segment inr (1..49) of the painted 49-gon of a circle; outputs unchanged
  // without a line payload or with a scale of 0.
  void getkreisseite(int32_t inr, double& xa, double& ya, double& xb, double& yb, double mx_mx, double my_my) const;
  bool kreisliniefinden(int32_t& inr, double xmm1, double ymm1, double mx_mx, double my_my, double xmb_xma,
                        double ymb_yma, int32_t mybits) const;
  bool polyliniefinden(int32_t& inr, double xmm1, double ymm1, double xmb_xma, double ymb_yma, int32_t mybits) const;
  // The first node strictly within (dx, dy) of (x, y).
  bool punktfinden(int32_t& inr, double x, double y, double dx, double dy, int32_t mybits) const;
  // Snap: a node strictly nearer than abstd replaces (xneu, yneu) and abstd.
  bool linienendenfinden(double& xneu, double& yneu, double& abstd, double x, double y, double mx, double my,
                         int32_t mybits) const;

  // Painting (mode 3: rubber band); on device 40 the object's text record.
  void zeichne(double mx, double my, int32_t mode);
  void zeichnegelaendelinie(double s);
  void zeichneboeschungslinie(double s);
  void zeichneschraffurlinie(double s);
  void zeichnegraslinie(double s);
  void zeichnehoehensymbol(double s);
  void zeichnegwsymbol(double s);

  // Light drawings of editing, in the caller's pen and raster mode.
  void zeichnenurlinien(double mx, double my, double rx, double ry);
  void zeichneohnealles(double mx, double my, int32_t mode);
  void paintgriffe();
  void paintknotmove(int32_t inr);

 private:
  bool lebt(tcollecart a) const;
  bool waehlbar(int32_t mybits) const;
  void freigeben();
  // A copy of o's payload in place of none.
  void nutzlastkopieren(const tobjekt_mincad& o);
  void zeichnelinie(double mx, double my, int32_t mode);
  void zeichnetext(int32_t mode, bool voll);
  void zeichnepolygon();
  void textplotschreiben();
};

// The payload starts at the object's alignment, and a line fits with its
// object into 88 bytes (the heap's 96-byte chunks).
static_assert(alignof(tlinie_mincad) <= 8 && alignof(ttexte_mincad) <= 8 &&
              sizeof(tlinie_mincad) <= sizeof(tobjekt_mincad::linie.platz) &&
              sizeof(ttexte_mincad) <= sizeof(tobjekt_mincad::texte.platz));
static_assert(std::is_standard_layout_v<tobjekt_mincad> &&
              (offsetof(tobjekt_mincad, linie) + offsetof(decltype(tobjekt_mincad::linie), platz)) % 8 == 0);
static_assert(sizeof(tobjekt_mincad) <= 88);

// Answer of the accessors for a coordinate the object does not have.
inline constexpr double kein_wert = -1e20;

// Same kind and equal stored values (layer, flags and undo marks aside).
bool objektegleich(const tobjekt_mincad& a, const tobjekt_mincad& b);

// Holds every value of the object to the range its dialog allows and cleans
// its texts for one-line storage: what a file, the clipboard or an import
// hands over is painted in bounded time and saved so that it loads back.
void objektwertehalten(tobjekt_mincad& o);

// The slot a text is drawn with: its own when that holds a loaded font, else 0.
int32_t textzeichensatz(const ttexte_mincad& t);

// ---------------------------------------------------------------- unit state

// The model's own number and date format: fixed separators.
struct tobjektformat {
  char datumstrenner = '.';
  char zeittrenner = ':';
  std::string kurzdatum = "dd.mm.yyyy";
  std::string kurzzeit = "hh:mm:ss";
  char dezimaltrenner = '.';
};

extern int32_t mincadversion;         // 1 basic, 2 full editor
extern int32_t mincadebenenerhalten;  // 5 keep layers in the text output, 6 all on layer 1
extern int32_t zeichenebene;          // layer of new objects
extern int32_t auswahlebene;          // hit-test layer, 0 all
extern int32_t grafikimcadordnersuchen;
extern int32_t mincadstatusbarfeld;
extern bool mincadrechtsgespiegelt, auswahlfolgtzeichenebene, mitmincadzuerstzuletzt, mitmincadebenendarstellen;
extern char datumstrenner;
extern std::string letztergrafikordner;
extern tobjektformat objektformat;
// An x value as the model's date and time text (the time left out at midnight).
std::string datumzeittext(double wert);
extern tobjekt_mincad sicherungslinie, sicherungstext;
extern tucollectabelle sicherungstabelle;
extern tucollecmesswert sicherungsdiagramm;

// The unit's start-up: defaults of the globals, scratch objects, number
// format and the symbol library. Also resets them (tests).
void ucollecstarten();
