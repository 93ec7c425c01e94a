/*
 * Writes a drawing as a text DXF file, two lines per item: a group code, then its value. Initplot
 * opens the file and has kopfschreiben write header, tables and layers from the current options,
 * so the options must be settled before it. After that DxfLinie, DxfTexte and DxfSolid append
 * entities, placed by dxfx and dxfy with the mapping taken over by the uebergebe methods. Output
 * funnels through zeile, which remembers a failed write until closeplot ends the file or discards
 * it.
 */
#include "output/dxfschreiber.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include "dialogs/diavemo.h"
#include "output/acifarben.h"
#include "platform/codec.h"
#include "plot/kern.h"
#include "plot/schraff.h"
#include "output/polygonzerlegung.h"
#include "util/dateidialoge.h"
#include "util/dateien.h"
#include "util/geometrie.h"
#include "util/gutil.h"
#include "util/globale.h"
#include "util/runden.h"
#include "util/systemabfragen.h"
#include "util/zahltext.h"

// Its constructor runs during static initialisation, so acifarbe and rgbinhsv have to work before
// main starts.
toutdxf myoutdxf;

namespace {

std::string fest(double v, int stellen) { return reellzahltext(0, stellen, v); }

// The names must match the LTYPE entries in tabellen, since entities refer to line types by name.
// An unknown number draws a continuous line.
const char* linientyp(int32_t art) {
  switch (art) {
    case 1: return "GESTRICHELT";
    case 2: return "STRICHPUNKT";
    case 3: return "PUNKT";
    default: return "DURCHGEZOGEN";
  }
}

// The text styles and line types; the layers follow with the chosen colours.
const char* const tabellen[] = {
    "  0", "TABLE", "  2", "STYLE", "  70", "     2",
    "  0", "STYLE", "  2", "STANDARD", "  70", "   0", "  40", "  0.0", "  41", "   0.75", "  50", "   0.0",
    "  71", "   0", "  42", "   3.5", "  3", "romans", "  4", "",
    "  0", "STYLE", "  2", "GREEKS", "  70", "   64", "  40", "  0.0", "  41", "   0.75", "  50", "   0.0",
    "  71", "   0", "  42", "   3.5", "  3", "greeks", "  4", "",
    "  0", "ENDTAB",
    "  0", "TABLE", "  2", "LTYPE", "  70", "     4",
    "  0", "LTYPE", "  2", "DURCHGEZOGEN", "  70", "   64", "  3", "Durchgezogene Linie", "  72", "   65",
    "  73", "   0", "  40", "   0",
    "  0", "LTYPE", "  2", "GESTRICHELT", "  70", "   64", "  3",
    "__ __ __ __ __ __ __ __ __ __ __ __ __ __ __ __", "  72", "   65", "  73", "   2", "  40", "   10.0",
    "  49", "   5.0", "  49", "   -5.0",
    "  0", "LTYPE", "  2", "STRICHPUNKT", "  70", "   64", "  3",
    "__ . __ . __ . __ . __ . __ . __ . __ . __ . __", "  72", "   65", "  73", "   4", "  40", "   1.0",
    "  49", "   0.5", "  49", "   -0.25", "  49", "   0.0", "  49", "   -0.25",
    "  0", "LTYPE", "  2", "PUNKT", "  70", "   64", "  3", "...............................................",
    "  72", "   65", "  73", "   2", "  40", "   0.25", "  49", "   0.0", "  49", "   -0.25",
    "  0", "ENDTAB",
};

// Saturation below which a colour counts as pale.
constexpr double blass = 0.3;

// The letters that make a code after "%%": c diameter, d degree, p plus/minus, u underline, o
// overline, in either case.
bool steuerbuchstabe(char c) {
  switch (c) {
    case 'c': case 'C': case 'd': case 'D': case 'p': case 'P': case 'u': case 'U': case 'o': case 'O': return true;
  }
  return false;
}

// A text value on one line that reads back as the text means it: line breaks
// and other control characters become blanks; the %% codes stay as they are,
// and so do one or two percent signs of their own. Only where readers would
// take them for something else (three or more in a row, two at the end) each
// is written "%%%", the code of one percent sign.
std::string dxftext(const std::string& txt) {
  std::string s;
  s.reserve(txt.size());
  for (size_t i = 0; i < txt.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(txt[i]);
    // Drops the CR of a CR LF pair so that the pair becomes one blank rather than two; a lone CR
    // still turns into a blank below.
    if (c == '\r' && i + 1 < txt.size() && txt[i + 1] == '\n') continue;
    s += c < 0x20 || c == 0x7f ? ' ' : char(c);
  }
  // Without two percent signs side by side there is neither a code nor a run to rewrite.
  if (s.find("%%") == std::string::npos) return s;
  std::string e;
  for (size_t i = 0; i < s.size();) {
    if (s[i] != '%') {
      e += s[i++];
      continue;
    }
    // A run of percent signs of their own, up to a code that ends it.
    size_t k = i;
    // Stops where "%%" plus a code letter begins, so the code keeps its own two signs. In "%%%c"
    // the run is the first sign alone (n = 1), and the next pass finds "%%c" at once (n = 0).
    while (k < s.size() && s[k] == '%' && !(k + 2 < s.size() && s[k + 1] == '%' && steuerbuchstabe(s[k + 2])))
      ++k;
    const size_t n = k - i;
    if (n == 0) {
      // A code starts right here: its three characters are copied untouched, which also moves i on
      // although the run is empty.
      e.append(s, i, 3);
      i += 3;
      continue;
    }
    // "a%%b" keeps its two signs because text follows them, while "50%%" ends the string with them
    // and comes out as "50" and six signs.
    const bool sicher = n == 1 || (n == 2 && k < s.size());
    for (size_t j = 0; j < n; ++j) e += sicher ? "%" : "%%%";
    i = k;
  }
  return e;
}

bool hexziffer(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// "\U+" and four hex digits at i: what readers take for an escape.
bool escapeform(const std::string& s, size_t i) {
  // compare shortens its range at the end of the string, so a tail such as "\U" merely differs.
  // The length test then guarantees that the four digits read below exist.
  if (s.compare(i, 3, "\\U+") != 0 || i + 7 > s.size()) return false;
  for (size_t k = i + 3; k < i + 7; ++k)
    if (!hexziffer(s[k])) return false;
  return true;
}

// The text in the file's code page (DOS 850 or Windows-1252), as the
// characters that the Windows-1252 text file writes as those bytes. A
// character the page lacks stands as \U+XXXX, which readers decode rather
// than show a "?"; an escape form of the text's own keeps its backslash as
// \U+005C, so that it too reads back as it stands.
std::string codiert(const std::string& txt, bool oem) {
  std::string r;
  r.reserve(txt.size());
  // Goes by whole characters, not bytes: n is the byte length of the character at i and is at
  // least 1 after the fallback, so the loop always advances.
  for (size_t i = 0; i < txt.size();) {
    uint32_t cp = 0;
    size_t n = plat::decodeUtf8(txt, i, cp);
    if (n == 0) {
      // A byte that is no UTF-8 stands for its Windows-1252 character.
      plat::decodeUtf8(plat::cp1252ToUtf8(txt.substr(i, 1)), 0, cp);
      n = 1;
    }
    std::string z, b;
    plat::appendUtf8(z, cp);
    // ASCII is the same in both code pages and passes unconverted, control characters included;
    // dxftext turns those into blanks afterwards.
    if (cp < 0x80) b = z;
    else if (oem) ansizuoem(z, b);
    else b = plat::cp1252Text(z);
    // The escape test comes first and replaces the backslash alone. A literal "\U+00B0" in the
    // text becomes "\U+005CU+00B0", which a reader decodes back to the original seven characters.
    if (cp == '\\' && escapeform(txt, i)) b = "\\U+005C";
    else if (b == "?" && cp != '?' && cp <= 0xFFFF) {
      b.clear();
      plat::appendUnicodeEscape(b, cp);
    }
    r += b;
    i += n;
  }
  return r;
}

// A quadrilateral (points 1..4) that one SOLID fills as it is: convex, corners
// in one turning direction.
bool konvex(const std::vector<double>& x, const std::vector<double>& y) {
  int vorzeichen = 0;
  for (size_t k = 1; k <= 4; ++k) {
    // Three successive corners with wrap-around in 1-based numbers: k = 3 gives 3, 4, 1 and k = 4
    // gives 4, 1, 2.
    const size_t a = k, b = k % 4 + 1, c = (k + 1) % 4 + 1;
    const double z = (x[b] - x[a]) * (y[c] - y[b]) - (y[b] - y[a]) * (x[c] - x[b]);
    const int v = z > 0 ? 1 : z < 0 ? -1 : 0;
    // A zero cross product means three corners in line or two that coincide. Such a shape is
    // refused here and goes to the triangulation, as does a self-crossing one, whose turns change
    // sign.
    if (v == 0) return false;
    if (vorzeichen == 0) vorzeichen = v;
    else if (v != vorzeichen) return false;
  }
  return true;
}

// Picture-space bounds of the kernel in integer units.
void bildgrenzen(int32_t& x0, int32_t& y0, int32_t& x1, int32_t& y1) {
  const KBounds& g = kernzustand.bildgrenzen;
  x0 = rundegeklemmt(g.xmin);
  y0 = rundegeklemmt(g.ymin);
  x1 = rundegeklemmt(g.xmax);
  y1 = rundegeklemmt(g.ymax);
}

}  // namespace

toutdxf::toutdxf() {
  // Index 0 stays unused so that the index is the colour number itself.
  for (int32_t i = 1; i <= 255; ++i) {
    const rcolor_ext c = acifarbe(i);
    rgbinhsv(c.r, c.g, c.b, myhsv[size_t(i)][0], myhsv[size_t(i)][1], myhsv[size_t(i)][2]);
  }
}

toutdxf::~toutdxf() = default;

int32_t toutdxf::farbnummer(int32_t art, uint8_t r, uint8_t g, uint8_t b) const {
  // Black means "no colour of its own" and yields the standard number without any search; callers
  // that need a real match must pass another colour.
  if (r == 0 && g == 0 && b == 0) {
    switch (art) {
      case 1: return liniennr;
      case 2: return textnr;
      case 3: return flaechenr;
      default: return weissnr;
    }
  }
  double h, s, v;
  rgbinhsv(r, g, b, h, s, v);
  // Comparing doubles for equality works because both sides come from rgbinhsv, the table's in the
  // constructor. If several numbers share a colour, the lowest wins.
  for (int32_t i = 1; i <= 255; ++i)
    if (myhsv[size_t(i)][0] == h && myhsv[size_t(i)][1] == s && myhsv[size_t(i)][2] == v) return i;
  int32_t best = 1;
  // Larger than any distance below: the squared RGB distance reaches at most 3 * 255 * 255 =
  // 195075. The strict comparison lets the lowest number win a tie.
  double abstand = 1e20;
  // A pale colour (little saturation, bright) has an unsteady hue: the
  // nearest colour of the table keeps it from turning white or grey-blue.
  if (s < blass && v > 0.5) {
    for (int32_t i = 1; i <= 255; ++i) {
      const rcolor_ext t = acifarbe(i);
      const double dr = double(t.r) - r, dg = double(t.g) - g, db = double(t.b) - b;
      const double d = dr * dr + dg * dg + db * db;
      if (d < abstand) {
        abstand = d;
        best = i;
      }
    }
    return best;
  }
  for (int32_t i = 1; i <= 255; ++i) {
    // Hue is an angle: 357 degrees lie 3 degrees from 0.
    double dh = std::fabs(h - myhsv[size_t(i)][0]);
    if (dh > 180.0) dh = 360.0 - dh;
    // Hue counts for at most 180 / 240 = 0.75, and the 3 degrees between 357 and 0 add just
    // 0.0125, so differences in saturation or brightness easily outweigh small shifts of hue.
    const double d = dh / 240.0 + std::fabs(s - myhsv[size_t(i)][1]) + std::fabs(v - myhsv[size_t(i)][2]);
    if (d < abstand) {
      abstand = d;
      best = i;
    }
  }
  return best;
}

// Output units per kernel unit. With a blattfaktor of 1, 14270 kernel units become 297 output
// units; in world output the extra factor msty * h / 297 turns the same length into msty * h world
// units.
double toutdxf::faktorsetzen() const {
  const long double e = rundegeklemmt(static_cast<long double>(kernzustand.blattfaktor) * 14270.0L);
  long double f = teilesicher(297.0L, e, 0.0L);
  if (weltausgabe()) f *= myhilfsfaktor;
  return static_cast<double>(f);
}

// Offset plus left edge plus scaled kernel coordinate. The first branch replaces both edge and
// scale by the values from uebergebeqrvcadwerte; as einpunkt_qrvcad starts at 0, it cannot be
// taken before that call, and the tests also keep both divisors from being zero.
double toutdxf::dxfx(double x) const {
  const tkernzustand& k = kernzustand;
  if (k.schriftartfest && inweltkoordinaten == 5 && einpunkt_qrvcad != 0.0 && k.weltmassstab.x != 0.0)
    return xoffset + links_qrvcad + 0.001 * x * mxx_qrvcad / einpunkt_qrvcad / k.weltmassstab.x;
  return xoffset + xlinks + x * faktorsetzen();
}

double toutdxf::dxfy(double y) const {
  const tkernzustand& k = kernzustand;
  if (k.schriftartfest && inweltkoordinaten == 5 && einpunkt_qrvcad != 0.0 && k.weltmassstab.y != 0.0)
    return yoffset + unten_qrvcad + 0.001 * y * myy_qrvcad / einpunkt_qrvcad / k.weltmassstab.y;
  return yoffset + yunten + y * faktorsetzen();
}

bool toutdxf::dxfdodialog() {
  // A negative number means that no colour has been chosen for white areas yet.
  if (weissnr < 0) weissnr = farbnummer(3, 235, 235, 235);
  tdiavemo& d = *mydiavemo;
  while (true) {
    // The dialog is built afresh on every pass, from the members, so that a newly chosen colour or
    // a corrected entry shows up.
    d.init(blattfenster, "DXF-Export einstellen", 0);
    int32_t y = 0;
    // Stays negative when the world-coordinate box is not offered; the read-back below then leaves
    // inweltkoordinaten alone.
    int32_t nwelt = -100;
    if (habeweltkoordinaten) {
      // The tick-box options hold 5 for set and 6 for clear. That number is passed to add as it
      // is, and getbool56 returns it in the same form, so these members must not be treated as
      // bool.
      nwelt = d.add(0, y, "&Koordinaten in Weltkoordinaten ausgeben", inweltkoordinaten, 0);
      y += 30;
    }
    const int32_t noem = d.add(0, y, "Texte im &OEM-Format ausgeben", alsanifontausgeben, 0);
    y += 30;
    d.add(0, y, "Faktor Schriftgröße [-]:", 1, 0);
    const int32_t nfaktor = d.add(200, y, reellzahltext(7, 4, faktorschriftgroesse), 3, 1);
    y += 30;
    const int32_t nbreiten = d.add(0, y, "Linien &mit Stiftbreiten ausgeben", mitstiftbreiten, 0);
    y += 70;
    const rcolor_ext cw = acifarbe(weissnr), cl = acifarbe(liniennr), ct = acifarbe(textnr);
    const int32_t nweiss = d.addfarbbutton(0, y, "\"&Weiße Farbflächen\"", 9, "XXXX", cw.r, cw.g, cw.b, 0);
    // The entries stand in the order of weissbehandlung, and the list counts from 1: entry 3 is
    // einfrieren_ (2). A change to the enum needs the same change here.
    const int32_t nliste = d.addcombo(240, y, "ausfüllen|auschalten|einfrieren|nicht behandeln|", 130, 100,
                                      int32_t(weissefarbflaechenfuellen) + 1, 0);
    d.swapaktivlistcombo(nliste, 1, 3, nweiss);
    d.addumrahmung(0, y, 47, y, "Behandlung \"weißer\" Farbflächen:", 0);
    y += 40;
    const int32_t nlinie = d.addfarbbutton(0, y, "Standard-&Linienfarbe", 9, "XXXX", cl.r, cl.g, cl.b, 0);
    const int32_t nallel = d.add(250, y, "&für alle", allelinien1farbig, 0);
    y += 35;
    const int32_t ntext = d.addfarbbutton(0, y, "Standard-&Textfarbe  ", 9, "XXXX", ct.r, ct.g, ct.b, 0);
    const int32_t nallet = d.add(250, y, "fü&r alle", alletexte1farbig, 0);
    // The frame's title stands 44 units above its first row, clear of the colour field.
    y += 75;
    d.add(0, y, "x [m]:", 1, 0);
    const int32_t nx = d.add(100, y, reellzahltext(20, 3, xoffset), 3, 1);
    d.add(0, y + 30, "y [m]:", 1, 0);
    const int32_t ny = d.add(100, y + 30, reellzahltext(20, 3, yoffset), 3, 1);
    d.addumrahmung(0, y, 40, y + 30, "Offset für x-und y-Koordinaten", 0);
    y += 75;
    const int32_t nok = d.add(0, y, "&OK      ", 8, 0);
    const int32_t nabbruch = d.add(200, y, "&Abbruch ", 7, 0);
    const int32_t n = d.doit(false);
    if (n == nabbruch || n < 1) return false;

    // The fields are read back before the pressed button is looked at; otherwise choosing a
    // colour, which rebuilds the dialog, would lose what had just been typed.
    if (nwelt > 0) inweltkoordinaten = d.getbool56(nwelt);
    alsanifontausgeben = d.getbool56(noem);
    mitstiftbreiten = d.getbool56(nbreiten);
    allelinien1farbig = d.getbool56(nallel);
    alletexte1farbig = d.getbool56(nallet);
    const int32_t w = d.getlistcombosel(nliste);
    // The range check keeps a missing selection from becoming an invalid enum value.
    if (w >= 1 && w <= 4) weissefarbflaechenfuellen = weissbehandlung(w - 1);
    d.getdoub(nx, xoffset);
    d.getdoub(ny, yoffset);
    // Read into a local first, so that a negative entry never reaches faktorschriftgroesse. The
    // dialog then opens again with the previous factor; zero is accepted.
    double faktor = faktorschriftgroesse;
    d.getdoub(nfaktor, faktor);
    if (faktor < 0.0) {
      dialogmeldungton("Fehler", "Faktor < 0.0 !|", "OK      |", 1, 0);
      continue;
    }
    faktorschriftgroesse = faktor;
    if (n == nok) return true;
    struct wahl {
      int32_t knopf;
      int32_t* nummer;
      int32_t art;
      const char* name;
    };
    // Ties each colour button to the number it changes and the kind handed to farbnummer. Choosing
    // black for lines or texts therefore leaves their number as it was, and for white areas gives
    // flaechenr.
    for (const wahl& f : {wahl{nlinie, &liniennr, 1, "Linienfarbe"}, wahl{ntext, &textnr, 2, "Textfarbe"},
                          wahl{nweiss, &weissnr, 3, "Weißer Hintergrund"}}) {
      if (n != f.knopf) continue;
      rcolor_ext c = acifarbe(*f.nummer);
      if (farbewaehlen(c.r, c.g, c.b, f.name, 0)) *f.nummer = farbnummer(f.art, c.r, c.g, c.b);
    }
  }
}

// Writes one group code and its value. After the first failure further calls do nothing, so
// fehlercode keeps the error that started it.
void toutdxf::zeile(const std::string& gruppe, const std::string& wert) {
  // A failed write is remembered for closeplot; the drawing goes on.
  if (schreibfehler) return;
  try {
    plotdxffile.writeLine(gruppe);
    plotdxffile.writeLine(wert);
  } catch (const plat::IoError& e) {
    schreibfehler = true;
    fehlercode = e.code();
  }
}

// Writes the sections in the order readers expect and leaves ENTITIES open for the drawing calls;
// closeplot writes the matching ENDSEC. The line types come before the layers that name them.
void toutdxf::kopfschreiben() {
  zeile("  0", "SECTION");
  zeile("  2", "HEADER");
  zeile("  9", "$ACADVER");
  zeile("  1", "AC1009");
  // The texts' code page, for readers that do not guess it.
  zeile("  9", "$DWGCODEPAGE");
  // Must agree with the flag that DxfTexte passes to codiert, or umlauts would be read in the
  // wrong page. The option therefore has to stay unchanged while the file is open.
  zeile("  3", alsanifontausgeben == 5 ? "DOS850" : "ANSI_1252");
  zeile("  0", "ENDSEC");
  zeile("  0", "SECTION");
  zeile("  2", "TABLES");

  // The view shows the whole sheet, whatever window (if any) is open; before
  // any mapping was handed over, the sheet of Initplot 297 units high.
  double x0 = xlinks, x1 = xrechts, y0 = yunten, y1 = yoben;
  // Keeps the sheet's proportions: 420 by 210 mm gives a width of 297 * 420 / 210 = 594 units.
  if (!abbildungda && blattbreitemm > 0 && blatthoehemm > 0) {
    x0 = y0 = 0.0;
    x1 = 297.0 * blattbreitemm / blatthoehemm;
    y1 = 297.0;
  }
  // Absolute values, since an axis may run from high to low; a sheet without extent gets the ratio
  // 1 instead of a division by zero.
  const double breite = std::fabs(x1 - x0), hoehe = std::fabs(y1 - y0);
  const double seitenverhaeltnis = breite > 0 && hoehe > 0 ? breite / hoehe : 1.0;
  // Makes the view as wide as the sheet's diagonal, so there is a margin all round. For 400 by 300
  // the diagonal is 500 and the ratio 4/3, giving a view height of 375 and a width of 500.
  const double sichthoehe = std::hypot(x1 - x0, y1 - y0) / seitenverhaeltnis;
  const double mitte_x = teilesicher(msty, mstx, 1.0) * 0.5 * (x0 + x1) + xoffset;
  const double mitte_y = 0.5 * (y0 + y1) + yoffset;
  const std::string vport[][2] = {
      {"  0", "TABLE"}, {"  2", "VPORT"}, {" 70", "     2"}, {"  0", "VPORT"}, {"  2", "*ACTIVE"},
      {" 70", "     0"}, {" 10", "0.0"}, {" 20", "0.0"}, {" 11", "1.0"}, {" 21", "1.0"},
      {" 12", fest(mitte_x, 9)}, {" 22", fest(mitte_y, 9)}, {" 13", "0.0"}, {" 23", "0.0"}, {" 14", "1.0"},
      {" 24", "1.0"}, {" 15", "0.0"}, {" 25", "0.0"}, {" 16", "0.0"}, {" 26", "0.0"}, {" 36", "1.0"},
      {" 17", "0.0"}, {" 27", "0.0"}, {" 37", "0.0"}, {" 40", fest(sichthoehe, 9)},
      {" 41", fest(seitenverhaeltnis, 9)}, {" 42", "50.0"}, {" 43", "0.0"}, {" 44", "0.0"}, {" 50", "0.0"},
      {" 51", "0.0"}, {" 71", "     0"}, {" 72", "   100"}, {" 73", "     1"}, {" 74", "     1"},
      {" 75", "     0"}, {" 76", "     0"}, {" 77", "     0"}, {" 78", "     0"}, {"  0", "ENDTAB"}};
  for (const auto& z : vport) zeile(z[0], z[1]);
  // tabellen alternates code and value, so an entry must be added as a complete pair or everything
  // after it shifts.
  for (size_t i = 0; i + 1 < std::size(tabellen); i += 2) zeile(tabellen[i], tabellen[i + 1]);

  const bool weissdabei = weissefarbflaechenfuellen != nichtdarstellen_;
  zeile("  0", "TABLE");
  zeile("  2", "LAYER");
  // The number of layers that follow: three fixed ones, plus the white layer unless white areas
  // are left out. It has to be kept in step with the calls of ebene below.
  zeile("  70", weissdabei ? "     4" : "     3");
  auto ebene = [&](const char* name, const char* flags, int32_t farbe) {
    zeile("  0", "LAYER");
    zeile("  2", name);
    zeile("  70", flags);
    zeile("  62", "   " + ganzzahltext(farbe, 0));
    zeile("  6", "DURCHGEZOGEN");
  };
  ebene("QRVLINIE", "   0", liniennr);
  ebene("QRVTEXT", "   0", textnr);
  ebene("QRVFUELLUNG", "   0", flaechenr);
  if (weissdabei) {
    // Before the export dialog has chosen it, the white layer takes the table's grey 254.
    const int32_t w = weissnr < 0 ? farbnummer(3, 235, 235, 235) : weissnr;
    // In DXF, layer flag 1 means frozen and a negative colour number means switched off, so both
    // treatments keep the white areas in the file but out of sight.
    ebene("WEISSERHINTERGRUND", weissefarbflaechenfuellen == einfrieren_ ? "   1" : "   0",
          weissefarbflaechenfuellen == auschalten_ ? -w : w);
  }
  zeile("  0", "ENDTAB");
  zeile("  0", "ENDSEC");
  zeile("  0", "SECTION");
  zeile("  2", "ENTITIES");
}

bool toutdxf::Initplot(const std::string& plotdxffilename, double nblattbreitemm, double nblatthoehemm) {
  // A file still open from an earlier call is discarded, not finished.
  if (plotdxfInitiated) plotdxffile.abandon();
  plotdxfInitiated = false;
  blattbreitemm = nblattbreitemm;
  blatthoehemm = nblatthoehemm;
  dateiname = plotdxffilename;
  // Has to be cleared before the head is written, because zeile stays silent while the flag is
  // set.
  schreibfehler = false;
  fehlercode = 0;
  try {
    textdateineu(plotdxffile, plotdxffilename);
  } catch (const plat::IoError& e) {
    plotdxffile.abandon();
    dialogmeldungton(
        "Fehler", "Kann Datei |" + plotdxffilename + "|" + "nicht öffnen !|" + fehlergrund(e.code(), plotdxffilename),
        "OK      |", 1, 0);
    return false;
  }
  kopfschreiben();
  if (schreibfehler) {
    plotdxffile.abandon();
    dialogmeldungton(
        "Fehler", "Kann Datei |" + plotdxffilename + "|" + "nicht öffnen !|" + fehlergrund(fehlercode, plotdxffilename),
        "OK      |", 1, 0);
    return false;
  }
  // Set last, so that the drawing calls have no effect until a complete head is in the file.
  plotdxfInitiated = true;
  return true;
}

bool toutdxf::closeplot() {
  if (!plotdxfInitiated) return false;
  // Cleared first, so a second call returns false without a message. zeile does not look at this
  // flag and can still write the two closing pairs.
  plotdxfInitiated = false;
  zeile("  0", "ENDSEC");
  zeile("  0", "EOF");
  if (!schreibfehler) {
    try {
      // Closing can fail as well; the error is then noted and handled below like an earlier write
      // error.
      plotdxffile.close();
      return true;
    } catch (const plat::IoError& e) {
      fehlercode = e.code();
    }
  }
  plotdxffile.abandon();
  dialogmeldungton("Fehler",
                   "Kann Datei |" + dateiname + "|" + "nicht schreiben !|" + fehlergrund(fehlercode, dateiname),
                   "OK      |", 1, 0);
  return false;
}

// Without group 62 an entity takes the colour of its layer. Standard-coloured entities therefore
// follow the layer's number from the head and can be recoloured together.
void toutdxf::farbzeile(bool standard, int32_t c) {
  if (!standard) zeile(" 62", ganzzahltext(c, 0));
}

void toutdxf::DxfLinie(double x1, double y1, double x2, double y2, uint8_t r, uint8_t g, uint8_t b, float penwidth,
                       int32_t artstrichel) {
  if (!plotdxfInitiated) return;
  const bool standard = (r == 0 && g == 0 && b == 0) || allelinien1farbig == 5;
  const int32_t c = standard ? 0 : farbnummer(1, r, g, b);
  const std::string typ = linientyp(artstrichel);
  // A LINE carries no width in this format, so it serves for thin lines, while a line with a pen
  // width goes out as a POLYLINE of two vertices.
  if (mitstiftbreiten == 6 || penwidth == 0.0f) {
    zeile("  0", "LINE");
    zeile("  8", "QRVLINIE");
    farbzeile(standard, c);
    zeile("6", typ);
    zeile("10", fest(dxfx(x1), 8));
    zeile(" 20", fest(dxfy(y1), 8));
    zeile(" 30", "0.0");
    zeile(" 11", fest(dxfx(x2), 8));
    zeile(" 21", fest(dxfy(y2), 8));
    zeile(" 31", " 0");
    return;
  }
  const double breite = weltausgabe() ? 0.01 * penwidth * myhilfsfaktor : 0.1 * penwidth;
  const std::string w = " " + fest(breite, 3);
  zeile("  0", "POLYLINE");
  zeile("  8", "QRVLINIE");
  farbzeile(standard, c);
  zeile("6", typ);
  // Announces that VERTEX entities follow; SEQEND must close them. The point at the origin is a
  // placeholder, as the real ends stand in the vertices.
  zeile(" 66", "  1");
  zeile(" 40", w);
  zeile(" 41", w);
  zeile(" 10", " 0.0");
  zeile(" 20", " 0.0");
  zeile(" 30", " 0.0");
  zeile(" 70", "   0");
  const double ecken[2][2] = {{x1, y1}, {x2, y2}};
  for (const auto& p : ecken) {
    zeile("  0", "VERTEX");
    zeile("  8", "QRVLINIE");
    farbzeile(standard, c);
    zeile("6", typ);
    zeile("10", fest(dxfx(p[0]), 8));
    zeile(" 20", fest(dxfy(p[1]), 8));
    zeile(" 30", "0.0");
  }
  zeile("  0", "SEQEND");
}

void toutdxf::DxfTexte(double x, double y, const std::string& txt, const std::string& fontname, uint8_t r, uint8_t g,
                       uint8_t b, double Height, double Angle) {
  if (!plotdxfInitiated) return;
  const bool standard = (r == 0 && g == 0 && b == 0) || alletexte1farbig == 5;
  std::string name = fontname;
  // Lower case makes "Symbol" and "SYMBOL" match below. The lambda takes unsigned char because
  // tolower is undefined for negative values.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char ch) { return char(std::tolower(ch)); });
  const std::string text = codiert(txt, alsanifontausgeben == 5);
  // A Height of 4 with the default factor 0.75 gives 3 sheet units. In world output the height
  // needs the same myhilfsfaktor as the coordinates, or the text would not fit the drawing around
  // it.
  double hoehe = faktorschriftgroesse * Height;
  if (weltausgabe()) hoehe *= myhilfsfaktor;
  zeile("  0", "TEXT");
  zeile("  8", "QRVTEXT");
  farbzeile(standard, standard ? 0 : farbnummer(2, r, g, b));
  zeile(" 10", fest(dxfx(x), 8));
  zeile(" 20", fest(dxfy(y), 8));
  zeile(" 30", "0.0");
  zeile(" 40", fest(hoehe, 8));
  zeile("  1", dxftext(text));
  // Written without decimals, so the angle goes out in whole degrees.
  zeile(" 50", reellzahltext(0, 0, Angle));
  zeile(" 72", "  0");
  zeile(" 73", "  0");
  // Both names must exist as STYLE entries in tabellen.
  zeile("  7", name == "symbol" ? "GREEKS" : "STANDARD");
}

// x and y are indexed from 1, and i lists the corners to use in outline order. With n other than 4
// no more than three entries of i are read, so a triangle may pass an array of three.
void toutdxf::solid(const std::string& ebene, bool farbig, int32_t c, const double* x, const double* y,
                    const int32_t* i, int n) {
  // Corners 1, 2, 3 and 3 again for a triangle; 1, 2, 4, 3 for a quadrilateral.
  const int reihenfolge[2][4] = {{0, 1, 2, 2}, {0, 1, 3, 2}};
  const int* r = reihenfolge[n == 4 ? 1 : 0];
  zeile("  0", "SOLID");
  zeile("  8", ebene);
  farbzeile(!farbig, c);
  const char* gruppen[4][2] = {{" 10", " 20"}, {" 11", " 21"}, {" 12", " 22"}, {" 13", " 23"}};
  for (int k = 0; k < 4; ++k) {
    zeile(gruppen[k][0], fest(dxfx(x[i[r[k]]]), 8));
    zeile(gruppen[k][1], fest(dxfy(y[i[r[k]]]), 8));
  }
}

void toutdxf::DxfSolid(tfillpoly& py, const rcolor_ext& rc) {
  if (!plotdxfInitiated) return;
  // Exactly 255, 255, 255 counts as white and takes its colour from its own layer. When white
  // areas are left out the head has no such layer, hence the early return.
  const bool weiss = rc == rcolor_ext{255, 255, 255};
  if (weiss && weissefarbflaechenfuellen == nichtdarstellen_) return;
  const std::string ebene = weiss ? "WEISSERHINTERGRUND" : "QRVFUELLUNG";
  const int32_t c = weiss ? 0 : farbnummer(3, rc.r, rc.g, rc.b);
  // Done before poly is indexed with anz: the points lie at 1..anz, so a count out of range would
  // reach outside the array.
  py.anz = std::clamp(py.anz, 0, tfillpoly::maxpunkte);
  if (py.anz < 3) return;
  // Drops a closing point equal to the first. A closed square given as five points then counts as
  // four and can go out as a single SOLID.
  if (py.poly[size_t(py.anz)].X == py.poly[1].X && py.poly[size_t(py.anz)].Y == py.poly[1].Y) --py.anz;
  if (py.anz < 3) return;
  int32_t gx0, gy0, gx1, gy1;
  bildgrenzen(gx0, gy0, gx1, gy1);
  polygonabschneiden(py, gx0, gy0, gx1, gy1);
  // Clipping changes the number of points, so the limits are checked again; an area outside the
  // picture is left with fewer than three and writes nothing.
  py.anz = std::clamp(py.anz, 0, tfillpoly::maxpunkte);
  if (py.anz < 3) return;

  // Points 1..n, index 0 unused.
  std::vector<double> x(size_t(py.anz) + 1), y(size_t(py.anz) + 1);
  for (int32_t k = 1; k <= py.anz; ++k) {
    x[size_t(k)] = py.poly[size_t(k)].X;
    y[size_t(k)] = py.poly[size_t(k)].Y;
  }
  if (py.anz == 3 || (py.anz == 4 && konvex(x, y))) {
    const int32_t ecken[4] = {1, 2, 3, 4};
    solid(ebene, !weiss, c, x.data(), y.data(), ecken, py.anz);
    return;
  }
  // Anything else is cut along its outline, so the triangles cover exactly
  // the area, concave parts included.
  const std::vector<double> ux(x.begin() + 1, x.end()), uy(y.begin() + 1, y.end());
  for (const auto& d : polygonzerlegen(ux, uy)) {
    // polygonzerlegen gets the points counted from 0; adding 1 leads back to x and y, whose index
    // 0 is unused.
    const int32_t e[3] = {d[0] + 1, d[1] + 1, d[2] + 1};
    solid(ebene, !weiss, c, x.data(), y.data(), e, 3);
  }
}

// Derives the scale from two reference points, m in world units and p as a share of the sheet
// height factor h. With m from 100 to 300, p from 0.1 to 0.9 and h = 200, the scale is 200 / 0.8 /
// 200 = 1.25, and the value at p = 0 is 100 - 1.25 * 0.1 * 200 = 75. habeweltkoordinaten is left
// as it was.
void toutdxf::uebergebewerteohne(double nxm1, double nym1, double nxm2, double nym2, double nxp1, double nyp1,
                                 double nxp2, double nyp2, double nblatthoehe) {
  const long double h = nblatthoehe;
  abbildungda = true;
  mstx = static_cast<double>(teilesicher(teilesicher(static_cast<long double>(nxm2) - nxm1,
                                                     static_cast<long double>(nxp2) - nxp1, 0.0L),
                                         h, 0.0L));
  msty = static_cast<double>(teilesicher(teilesicher(static_cast<long double>(nym2) - nym1,
                                                     static_cast<long double>(nyp2) - nyp1, 0.0L),
                                         h, 0.0L));
  xlinks = static_cast<double>(nxm1 - static_cast<long double>(mstx) * nxp1 * h);
  xrechts = static_cast<double>(nxm1 + static_cast<long double>(mstx) * nxp2 * h);
  yunten = static_cast<double>(nym1 - static_cast<long double>(msty) * nyp1 * h);
  yoben = static_cast<double>(nym1 + static_cast<long double>(msty) * nyp2 * h);
  // World units per output unit: with the scale 1.25 and h = 200 it is 250 / 297, about 0.84.
  myhilfsfaktor = static_cast<double>(static_cast<long double>(msty) * h / 297.0L);
}

void toutdxf::uebergebewerte(double nxm1, double nym1, double nxm2, double nym2, double nxp1, double nyp1,
                             double nxp2, double nyp2, double nblatthoehe) {
  uebergebewerteohne(nxm1, nym1, nxm2, nym2, nxp1, nyp1, nxp2, nyp2, nblatthoehe);
  // With inweltkoordinaten at 5 this alone switches weltausgabe on, and with it the scaling of
  // coordinates, text heights and line widths, so it should not change in the middle of a file.
  habeweltkoordinaten = true;
}

// Stores the values for the special branch of dxfx and dxfy; passing 0 as neinpunkt_qrvcad returns
// both to the ordinary mapping.
void toutdxf::uebergebeqrvcadwerte(double neinpunkt_qrvcad, double nlinks_qrvcad, double nunten_qrvcad,
                                   double nmxx_qrvcad, double nmyy_qrvcad) {
  einpunkt_qrvcad = neinpunkt_qrvcad;
  links_qrvcad = nlinks_qrvcad;
  unten_qrvcad = nunten_qrvcad;
  mxx_qrvcad = nmxx_qrvcad;
  myy_qrvcad = nmyy_qrvcad;
}

void toutdxf::makefarbleiste(int32_t ifdxf, const farbfeldziel& cob) const {
  if (!cob) return;
  int32_t k = 0;
  // Numbers below 0 are all black: a start further down adds nothing new.
  for (int32_t c = std::max(ifdxf, -10); c <= 249; c += 10, ++k) {
    const double x0 = k, x1 = k + 1.0;
    // The corners run anticlockwise from the lower left as x, y pairs.
    cob({x0, 0.0, x1, 0.0, x1, 1.0, x0, 1.0}, acifarbe(c));
  }
}
