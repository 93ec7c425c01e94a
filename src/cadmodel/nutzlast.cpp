/*
 * Provides two drawing objects, a table of texts by depth and a chart of measured values, each
 * with defaults, bounding box, outline, comparison and painting. The table measures its texts on
 * every paint and keeps the widths and heights in members, so its box and outline are those of the
 * last paint. The chart's box follows directly from its position and size, and its paint branches
 * into a depth chart or an x-y chart. Painting works on shared plot state (text size, orientation,
 * pen, clipping), so a step that changes it affects what is drawn next.
 */
#include "cadmodel/nutzlast.h"

#include <algorithm>
#include <cmath>

#include "plot/geraetestift.h"
#include "plot/kern.h"
#include "plot/schraff.h"
#include "plot/steuertext.h"
#include "plot/texte.h"
#include "plot/zeichenhilfen.h"
#include "util/stifte.h"
#include "util/uebersetzer.h"
#include "util/zahltext.h"

namespace {

// Only trailing blanks go. A text of nothing but blanks becomes empty, which is how the table's
// paint() comes to treat a blank name as no name.
std::string getrimmt(std::string t) {
  while (!t.empty() && t.back() == ' ') t.pop_back();
  return t;
}

// A filled (and optionally outlined) axis-parallel rectangle.
void rechteckfuellen(double x1, double x2, double y1, double y2, rcolor_ext farbe, bool umriss) {
  tschraff p;
  p.init();
  p.add(x1, y1);
  p.add(x2, y1);
  p.add(x2, y2);
  p.add(x1, y2);
  p.farbfuellen(farbe);
  if (umriss) p.umrahmen();
}

// Grids of more lines than this are not drawn: a step far below the axis
// length would only hang the paint.
constexpr double maxgitterlinien = 1000.0;

// Finiteness is tested first and the division comes after schritt > 0, so no NaN and no zero
// divisor reaches the line count. 0 to 20 by 5 gives 4 and passes; 0 to 20 by 0.01 gives 2000 and
// is refused.
bool achsegueltig(double von, double bis, double schritt) {
  return std::isfinite(von) && std::isfinite(bis) && std::isfinite(schritt) && schritt > 0.0 && bis > von &&
         (bis - von) / schritt <= maxgitterlinien;
}

}  // namespace

// ---------------------------------------------------------------- table

void tucollectabelle::create() {
  myname = myuebersetzer ? uebersetzedialog("Tabelle") : "Tabelle";
  anzspalten = 3;
  anzzeilen = 3;
  xleg = 1.0;
  null();
}

void tucollectabelle::null() {
  tabstyledaten_vorbelegen(a);
  mybreite = myhoehe = mysumhoehe = mygetzeilenhoehe = 1.0;
  rmagtab = 25.0;
  rmagueb = 35.0;
  yleg = 0.0;
  for (int32_t i = 1; i <= 8; ++i) {
    tabuberschrift1[static_cast<size_t>(i - 1)] =
        myuebersetzer ? uebersetzedialog("Spalte") + " " + ganzzahltext(i - 1, 0) : "";
    tabuberschrift2[static_cast<size_t>(i - 1)] = "[-]";
  }
  tabuberschrift1[0] = myuebersetzer ? uebersetzedialog("Tiefe") : "";
  tabuberschrift2[0] = "[m]";
  // Row 0 is never painted. Its depth of 0 is the upper edge of row 1 when rows are drawn at their
  // depth. The sample texts are row/column, so row 3 holds 3/1, 3/2 and so on.
  for (int32_t j = 0; j <= 20; ++j) {
    tucollectabzeile& z = tabzeile[static_cast<size_t>(j)];
    z.tiefe = j;
    for (int32_t k = 1; k <= 8; ++k) z.wert[static_cast<size_t>(k - 1)] = ganzzahltext(j, 0) + "/" + ganzzahltext(k, 0);
  }
}

// Row 0 is reserved, so 20 is the highest usable row, and loops bounded by this count stay inside
// the array whatever anzzeilen holds. At least two columns remain: the depth and one value.
int32_t tucollectabelle::zeilen() const { return std::clamp(anzzeilen, 1, 20); }
int32_t tucollectabelle::spalten() const { return std::clamp(anzspalten, 2, 8); }

std::string tucollectabelle::zahltext(double x) const {
  if (a.stellen > 0) return reellzahltext(1, std::min(a.stellen, 4), x);
  if (!std::isfinite(x) || std::fabs(x) > 2.0e9) return reellzahltext(1, 0, x);
  return ganzzahltextgerundet(x, 1);
}

// Whole rows change places, so the values stay with their depth. Row 0 and the rows beyond
// zeilen() are left where they are. Drawing by depth relies on this order: a row's height there is
// the distance to the row before it.
void tucollectabelle::sortieren() {
  const int32_t n = zeilen();
  for (int32_t i = 1; i <= n; ++i)
    for (int32_t j = i + 1; j <= n; ++j)
      if (tabzeile[static_cast<size_t>(i)].tiefe > tabzeile[static_cast<size_t>(j)].tiefe)
        std::swap(tabzeile[static_cast<size_t>(i)], tabzeile[static_cast<size_t>(j)]);
}

// Widens the box passed in and never shrinks it, so the caller has to give it starting values.
// Both edges go through min and max, which keeps the result right if a depth puts the lower edge
// above the upper.
void tucollectabelle::getrahmen(double& xsel1, double& ysel1, double& xsel2, double& ysel2) const {
  for (double x : {xleg, xleg + mybreite}) {
    xsel1 = std::min(xsel1, x);
    xsel2 = std::max(xsel2, x);
  }
  for (double y : {getoben(), yleg - gettabellenhoehe()}) {
    ysel1 = std::min(ysel1, y);
    ysel2 = std::max(ysel2, y);
  }
}

// Measures first, draws second: the column widths need every text, and the fills need the widths.
// Fills come before the lines and texts they would otherwise cover.
void tucollectabelle::paint() {
  const int32_t nz = zeilen(), ns = spalten();
  const bool mittiefe = a.mittiefen == 5;
  const std::string name = getrimmt(myname);
  ctrmag(rmagueb);
  mysumhoehe = name.empty() ? 0.0 : 1.4 * zeichengroessefaktor();
  ctrmag(rmagtab);
  const double zf = zeichengroessefaktor(), zh = 1.2 * zf;
  // Rows of even height grow by half a line per step of zeiligkeit: 1 gives 1.0 zh, 3 gives 2.0
  // and 5 gives 3.0.
  mygetzeilenhoehe = a.tiefenorientiert == 5 ? zf : (std::clamp(a.zeiligkeit, 1, 5) + 1) * 0.5 * zh;
  auto irgendeine = [ns](const std::array<std::string, 8>& u) {
    return std::any_of(u.begin(), u.begin() + ns, [](const std::string& t) { return !t.empty(); });
  };
  const bool ueb1 = irgendeine(tabuberschrift1), ueb2 = irgendeine(tabuberschrift2);
  myhoehe = (ueb1 ? 1.75 * zh : 0.0) + (ueb2 ? 1.75 * zh : 0.0);
  mysumhoehe += myhoehe;

  // The tiny start value keeps a hidden depth column in place, so the column numbers and the
  // running x below work the same with and without it.
  breiten.fill(0.00001);
  for (int32_t j = 1; mittiefe && j <= nz; ++j)
    breiten[0] = std::max(breiten[0], gettextbreite(zahltext(tabzeile[static_cast<size_t>(j)].tiefe)));
  for (int32_t i = 0; i < ns; ++i) {
    if (i == 0 && !mittiefe) continue;
    const auto k = static_cast<size_t>(i);
    breiten[k] = std::max({breiten[k], gettextbreite(tabuberschrift1[k]), gettextbreite(tabuberschrift2[k])});
    for (int32_t j = 1; i > 0 && j <= nz; ++j)
      breiten[k] = std::max(breiten[k], gettextbreite(tabzeile[static_cast<size_t>(j)].wert[k - 1]));
  }
  const double w = gettextbreite("W");
  mybreite = 0.0;
  for (int32_t i = 0; i < ns; ++i) {
    if (i > 0 || mittiefe) breiten[static_cast<size_t>(i)] += w;
    mybreite += breiten[static_cast<size_t>(i)];
  }
  const double unten = yleg - gettabellenhoehe(), rechts = xleg + mybreite;

  if (mittiefe) rechteckfuellen(xleg, xleg + breiten[0], unten, yleg, a.rctie, false);
  rechteckfuellen(xleg, rechts, yleg, yleg + myhoehe, a.rcueb, false);
  rechteckfuellen(xleg + breiten[0], rechts, unten, yleg, a.rctab, false);
  if (!name.empty()) {
    rechteckfuellen(xleg, rechts, yleg + myhoehe, yleg + mysumhoehe, a.rcbez, true);
    ctrmag(rmagueb);
    const double nb = gettextbreite(name);
    // A name wider than 45 percent of the table is scaled down to that share: on a width of 10, a
    // name of 9 gets the factor 4.5 / 9 = 0.5.
    if (nb > 0.45 * mybreite && nb > 0.0) ctrmag(rmagueb * 0.45 * mybreite / nb);
    positn(xleg + 0.5 * mybreite, yleg + myhoehe + 0.5 * (mysumhoehe - myhoehe));
    linefd(0.5);
    tcscen(name, 1);
  }

  ctrmag(rmagtab);
  std::array<double, 8> mitte{};
  double x = xleg;
  positn(x, yleg + myhoehe);
  join(x, unten);
  for (int32_t i = 0; i < ns; ++i) {
    mitte[static_cast<size_t>(i)] = x + 0.5 * breiten[static_cast<size_t>(i)];
    x += breiten[static_cast<size_t>(i)];
    positn(x, yleg + myhoehe);
    join(x, unten);
  }
  positn(xleg, yleg + myhoehe);
  join(rechts, yleg + myhoehe);
  auto text = [&](int32_t spalte, double y, double vorschub, const std::string& t) {
    if (spalte == 0 && !mittiefe) return;
    positn(mitte[static_cast<size_t>(spalte)], y);
    linefd(vorschub);
    tcscen(t, 1);
  };
  for (int32_t i = 0; i < ns && (ueb1 || ueb2); ++i) {
    const auto k = static_cast<size_t>(i);
    if (ueb1 && ueb2) {
      text(i, yleg + 0.5 * myhoehe, -0.2, tabuberschrift1[k]);
      text(i, yleg + 0.5 * myhoehe, 1.2, tabuberschrift2[k]);
    } else {
      text(i, yleg + 0.5 * myhoehe, 0.5, ueb1 ? tabuberschrift1[k] : tabuberschrift2[k]);
    }
  }
  positn(xleg, yleg);
  join(rechts, yleg);
  for (int32_t j = 1; j <= nz; ++j) {
    const tucollectabzeile& z = tabzeile[static_cast<size_t>(j)];
    double y, mittey, vorschub;
    bool schreiben = true;
    if (a.tiefenorientiert == 5) {
      y = mittey = yleg - z.tiefe;
      vorschub = -0.2;
      const double hoehe = z.tiefe - tabzeile[static_cast<size_t>(j - 1)].tiefe;
      // An unsorted row has no height of its own: its texts are left out
      // rather than written at a negative size.
      if (hoehe < zh) {
        schreiben = hoehe > 0.0;
        // A row lower than one text line shrinks its text in proportion: at half of zh the size is
        // half of rmagtab.
        if (schreiben) ctrmag(rmagtab * hoehe / zh);
      }
    } else {
      y = yleg - j * mygetzeilenhoehe;
      mittey = yleg - (j - 0.5) * mygetzeilenhoehe;
      vorschub = 0.5;
    }
    positn(xleg, y);
    join(rechts, y);
    if (schreiben) {
      text(0, mittey, vorschub, zahltext(z.tiefe));
      for (int32_t i = 1; i < ns; ++i) text(i, mittey, vorschub, z.wert[static_cast<size_t>(i - 1)]);
    }
    ctrmag(rmagtab);
  }
}

double tucollectabelle::gettabellenhoehe() const {
  if (a.tiefenorientiert == 5) {
    int32_t n = anzzeilen < 0 ? 0 : (anzzeilen > 20 ? 20 : anzzeilen);
    // The depth of the last row is the height, which holds when the rows are sorted: depths 2, 5
    // and 9 give 9.
    return tabzeile[static_cast<size_t>(n)].tiefe;
  }
  return anzzeilen * mygetzeilenhoehe;
}

void tucollectabelle::rahmen() { verschieberahmen(0.0, 0.0); }

void tucollectabelle::verschieberahmen(double drx, double dry) {
  rechteckzeichnen(0, xleg + drx, xleg + mybreite + drx, getoben() + dry, yleg - gettabellenhoehe() + dry);
}

bool tucollectabelle::gleich(const tucollectabelle& b) const {
  // The sizes that paint() computes count too, so two tables with the same contents can differ
  // when only one has been painted.
  return a == b.a && myname == b.myname && anzspalten == b.anzspalten && anzzeilen == b.anzzeilen &&
         xleg == b.xleg && yleg == b.yleg && mybreite == b.mybreite && mysumhoehe == b.mysumhoehe &&
         myhoehe == b.myhoehe && rmagueb == b.rmagueb && rmagtab == b.rmagtab && tmptabzeile == b.tmptabzeile &&
         breiten == b.breiten && tabuberschrift1 == b.tabuberschrift1 && tabuberschrift2 == b.tabuberschrift2 &&
         tabzeile == b.tabzeile;
}

// ---------------------------------------------------------------- diagram

int32_t stellenvon(double schritt) {
  std::string t;
  // The step is written with four decimals and the last one that is not 0 sets the number: 5 gives
  // 1, 0.25 gives 2, 0.125 gives 3. A step that rounds to zero still gets one decimal.
  reellzahlstr(t, 1, 4, schritt);
  const size_t p = t.find('.');
  if (p == std::string::npos) return 1;
  for (size_t k : {4u, 3u, 2u})
    if (p + k < t.size() && t[p + k] != '0') return static_cast<int32_t>(k);
  return 1;
}

void tucollecmesswert::null() {
  diagrammstyledaten_vorbelegen(a);
  min_xmesswert = 0.0;
  // The logarithmic axis has a start of its own, since the linear start may be 0, which has no
  // logarithm.
  min_xlogmesswert = 0.01;
  max_xmesswert = 20.0;
  d_xmesswert = 5.0;
  min_ymesswert = 0.0;
  min_ylogmesswert = 0.01;
  max_ymesswert = 20.0;
  d_ymesswert = 5.0;
  anzwerte = 0;
  links = oben = 0.0;
  breite = tiefe = 10.0;
  dtiefe = 2.0;
  aregre = bregre = korrel = xquer = yquer = 0.0;
  nregre = regrevorzeichen = 0;
  auto t = [](const char* s) { return myuebersetzer ? uebersetzedialog(s) : std::string(s); };
  xmessname = t("Messwert");
  ymessname = t("Messwert y");
  myname = t("Diagramm");
  for (size_t i = 0; i < maxwerte; ++i) {
    mwy[i] = static_cast<double>(i + 1);
    mwx[i] = 0.0;
  }
}

int32_t tucollecmesswert::werte() const { return std::clamp(anzwerte, 0, maxwerte); }

void tucollecmesswert::getrahmen(double& xsel1, double& ysel1, double& xsel2, double& ysel2) const {
  xsel1 = std::min({xsel1, links, links + breite});
  xsel2 = std::max({xsel2, links, links + breite});
  ysel1 = std::min({ysel1, oben, oben - tiefe});
  ysel2 = std::max({ysel2, oben, oben - tiefe});
}

void tucollecmesswert::kopieren(tucollecmesswert& dest, const tucollecmesswert& source) {
  if (&dest == &source) return;
  // dest keeps its own regression results across the copy, so they have to be saved before the
  // assignment overwrites them.
  const tucollecmesswert alt = dest;
  dest = source;
  dest.aregre = alt.aregre;
  dest.bregre = alt.bregre;
  dest.korrel = alt.korrel;
  dest.xquer = alt.xquer;
  dest.yquer = alt.yquer;
  dest.nregre = alt.nregre;
  dest.regrevorzeichen = alt.regrevorzeichen;
}

// Each x moves with its y. The order matters in painting, where neighbours are joined by lines and
// the bar loop stops at the first bar below the frame.
void tucollecmesswert::sortierenachy() {
  const auto n = static_cast<size_t>(werte());
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 1; j < n; ++j)
      if (mwy[i] > mwy[j]) {
        std::swap(mwy[i], mwy[j]);
        std::swap(mwx[i], mwx[j]);
      }
}

std::string tucollecmesswert::achsenfehler() const {
  // Written as !(x > 0) so that NaN fails as well. The steps are required for every chart type,
  // the y range only for the x-y types, and the logarithmic start must lie above 0. An empty text
  // means no error.
  if (!(dtiefe > 0.0) || !std::isfinite(dtiefe)) return "Tiefenraster nicht positiv";
  if (!(d_xmesswert > 0.0) || !(d_ymesswert > 0.0) || !std::isfinite(d_xmesswert) || !std::isfinite(d_ymesswert))
    return "Rasterabstand nicht positiv";
  if (a.artdesdiagramms >= 3) {
    if (!(max_xmesswert > min_xmesswert) || !(max_ymesswert > min_ymesswert)) return "Achse ohne Länge";
  } else if (a.logarithmisch == 1) {
    if (!(min_xlogmesswert > 0.0)) return "logarithmische Achse beginnt nicht über 0";
    if (!(max_xmesswert > min_xlogmesswert)) return "Achse ohne Länge";
  } else if (!(max_xmesswert > min_xmesswert)) {
    return "Achse ohne Länge";
  }
  return "";
}

bool tucollecmesswert::regression() {
  const auto n = static_cast<size_t>(werte());
  // Returns before the results are cleared, so with fewer than three values those of an earlier
  // call remain.
  if (n < 3) return false;
  aregre = bregre = korrel = xquer = yquer = 0.0;
  nregre = regrevorzeichen = 0;
  // A value of 0 is a missing measurement: it counts nowhere. The means take
  // every other value (by its size); the sums only the positive ones.
  for (size_t i = 0; i < n; ++i) {
    if (mwy[i] == 0.0) continue;
    regrevorzeichen += mwy[i] > 0.0 ? 1 : -1;
    xquer += mwx[i];
    yquer += std::fabs(mwy[i]);
    ++nregre;
  }
  if (nregre < 2) return false;
  xquer /= static_cast<double>(nregre);
  yquer /= static_cast<double>(nregre);
  double sxx = 0.0, syy = 0.0, sxy = 0.0;
  for (size_t i = 0; i < n; ++i) {
    if (!(mwy[i] > 0.0)) continue;
    const double dx = mwx[i] - xquer, dy = mwy[i] - yquer;
    sxx += dx * dx;
    syy += dy * dy;
    sxy += dx * dy;
  }
  // The product is 0 when x or y does not vary, and the divisions below need both sums above 0.
  if (!(sxx * syy > 0.0) || !std::isfinite(sxx * syy)) return false;
  // Least squares, the line running through the means. For (1, 2), (2, 4), (3, 6): means 2 and 4,
  // sxx = 2, syy = 8, sxy = 4, hence slope 2, offset 0 and r = 4 / 4 = 1.
  bregre = sxy / sxx;
  aregre = yquer - bregre * xquer;
  korrel = sxy / std::sqrt(sxx * syy);
  return std::isfinite(aregre) && std::isfinite(bregre) && std::isfinite(korrel);
}

void tucollecmesswert::zeichnerahmen() {
  tschraff p;
  p.init();
  p.add(links, oben);
  p.add(links + breite, oben);
  p.add(links + breite, oben - tiefe);
  p.add(links, oben - tiefe);
  // The doubled pen width is for the frame alone. The text size set last stays on for the labels
  // and measurements that both chart methods make after this call.
  newpenbreite(2.0f * holestiftbreite());
  p.farbfuellen(a.hintergrundfarbe);
  p.umrahmen();
  newpenbreite(holestiftbreite());
  ctrmag(a.rmag);
}

void tucollecmesswert::paint() {
  if (a.artdesdiagramms < 3)
    zeichnetiefendiagramm();
  else
    zeichnexydiagramm();
}

namespace {

// The chart's data pen (entry 100 of the pen table) for as long as it lives.
class datenstift {
 public:
  explicit datenstift(const rstifttype_ext& s) : alt_(stifttabelle[100]) {
    stifttabelle[100] = s;
    setzestift(100);
  }
  ~datenstift() {
    stifttabelle[100] = alt_;
    // Pen 1 is selected afterwards, not the pen in use before, so code after the object's scope
    // draws with pen 1.
    setzestift(1);
  }
  datenstift(const datenstift&) = delete;
  datenstift& operator=(const datenstift&) = delete;

 private:
  rstifttype_ext alt_;
};

// The frame as the clip outline of the data lines; restores ohnepolyclip.
class rahmenclip {
 public:
  // alt_ is read before the constructor body changes the setting. The outline p lives as long as
  // the setting does, and the data lines are drawn through it with myverbinde.
  rahmenclip(double l, double o, double b, double t) : alt_(kernzustand.ohnepolyclip) {
    p.init();
    p.add(l, o);
    p.add(l + b, o);
    p.add(l + b, o - t);
    p.add(l, o - t);
    kernzustand.ohnepolyclip = 0;
  }
  ~rahmenclip() { kernzustand.ohnepolyclip = alt_; }
  rahmenclip(const rahmenclip&) = delete;
  rahmenclip& operator=(const rahmenclip&) = delete;
  tschraff p;

 private:
  uint8_t alt_;
};

std::string logbeschriftung(double v) {
  // The limits lie a little below each power of ten, because multiplying by 10 step by step can
  // leave a value just short of 0.1: it still gets one decimal, 0.01 two and 1 none.
  if (v < 9.9e-6 || v > 10000.1) return exponenttext(1, v);
  if (v < 9.9e-5) return reellzahltext(1, 5, v);
  if (v < 0.00099) return reellzahltext(1, 4, v);
  if (v < 0.0099) return reellzahltext(1, 3, v);
  if (v < 0.099) return reellzahltext(1, 2, v);
  if (v < 0.99) return reellzahltext(1, 1, v);
  return ganzzahltextgerundet(v, 0);
}

}  // namespace

void tucollecmesswert::zeichnetiefendiagramm() {
  if (breite == 0.0) breite = 0.01;
  if (tiefe == 0.0) tiefe = 0.01;
  // Negative sizes are turned round with the area unchanged: oben = 0 and tiefe = -5 become oben =
  // 5 and tiefe = 5. The clamps further down need breite >= 0, as std::clamp is undefined with its
  // bounds reversed.
  if (tiefe < 0.0) {
    tiefe = -tiefe;
    oben += tiefe;
  }
  if (breite < 0.0) {
    breite = -breite;
    links -= breite;
  }
  zeichnerahmen();
  const bool logar = a.logarithmisch == 1;
  const bool achse = logar ? (min_xlogmesswert > 0.0 && max_xmesswert > min_xlogmesswert &&
                              std::isfinite(max_xmesswert) && std::isfinite(min_xlogmesswert))
                           : achsegueltig(min_xmesswert, max_xmesswert, d_xmesswert);
  const double lnspanne = logar && achse ? std::log(max_xmesswert) - std::log(min_xlogmesswert) : 1.0;
  // Offset of value v from links; only called while the axis is drawable.
  auto xvon = [&](double v) {
    // From 0.01 to 100, the value 1 falls on the middle: its logarithm is halfway between those of
    // the two ends.
    if (logar) return (std::log(v) - std::log(min_xlogmesswert)) * breite / lnspanne;
    return (v - min_xmesswert) * breite / (max_xmesswert - min_xmesswert);
  };
  double h = 0.0;
  int32_t d = 1;
  auto tick = [&](double v, const std::string& t) {
    const double x = links + xvon(v);
    ctrori(90);
    positn(x, oben);
    join(x, oben - tiefe);
    positn(x, oben);
    linefd(0.5);
    gspaceprop("W", 1.0);
    typecsbox(t, 1);
    ctrori(0);
    h = std::max(h, textmasse(t));
  };
  if (achse && !logar) {
    d = stellenvon(d_xmesswert);
    // Half a step of tolerance keeps the last line despite rounding: 0 to 20 by 5 runs while v <
    // 22.5 and ends with 20.
    for (double v = min_xmesswert; v < max_xmesswert + 0.5 * d_xmesswert; v += d_xmesswert)
      tick(v, reellzahltext(1, d, v));
  } else if (achse) {
    for (double v = min_xlogmesswert; v < 1.1 * max_xmesswert; v *= 10.0) tick(v, logbeschriftung(v));
  }
  double mx = 1.0, my = 1.0;
  getmassstab(mx, my);
  if (mx != 0.0) h += 1.5 * (my / mx) * textmasse("WW");
  if (dtiefe > 0.0 && tiefe / dtiefe <= 10.0 * maxgitterlinien) {
    for (double t = 0.0; t < tiefe + 0.05 * dtiefe; t += dtiefe) {
      positn(links, oben - t);
      join(links + breite, oben - t);
      positn(links, oben - t);
      linefd(0.5);
      gspaceprop("W", -1.0);
      if (a.booltiefe == 5) tcsendbox(reellzahltext(1, d, t), 1);
    }
  }
  positn(links + 0.5 * breite, oben + h);
  tcscenbox(getrimmt(xmessname), 1);
  if (a.booldianame == 5) {
    positn(links + 0.5 * breite, oben + h);
    linefd(-1.5);
    tcscenbox(getrimmt(myname), 1);
  }
  // Frame, depth grid and titles are drawn by now; the values need xvon, which has no meaning
  // without a valid axis.
  if (!achse) return;
  const auto n = static_cast<size_t>(werte());
  const double basis = logar ? min_xlogmesswert : min_xmesswert;
  if (a.artdesdiagramms == 1) {
    for (size_t i = 0; i < n; ++i) {
      if (!(mwx[i] > basis)) continue;
      const double e = std::clamp(xvon(mwx[i]), 0.0, breite);
      // Bars start at the value 0, or at the left edge if 0 lies left of the axis or the axis is
      // logarithmic. On an axis from -10 to 10 with breite = 10 they start 5 from the left.
      const double s0 = logar ? 0.0 : std::clamp(xvon(0.0), 0.0, breite);
      const double u = std::min(oben, oben - mwy[i] + 0.5 * a.balkenbreite);
      double l = oben - mwy[i] - 0.5 * a.balkenbreite;
      if (l > oben) break;
      if (l < oben - tiefe) {
        l = oben - tiefe;
        // Ends the whole loop: with values sorted by depth all later bars lie below the frame too.
        if (u < l) break;
      }
      tschraff p;
      p.init();
      p.add(links + e, u);
      p.add(links + s0, u);
      p.add(links + s0, l);
      p.add(links + e, l);
      p.farbfuellen(a.balkenfarbe);
      p.umrahmen();
    }
  }
  rahmenclip clip(links, oben, breite, tiefe);
  if (a.artdesdiagramms == 2) {
    datenstift stift(a.linienstift);
    for (size_t i = 1; i < n; ++i) {
      // The logarithm of 0 or less cannot be placed, so a segment is left out when either end is
      // below the axis start. The negated comparison also drops NaN.
      if (logar && (!(mwx[i - 1] >= min_xlogmesswert) || !(mwx[i] >= min_xlogmesswert))) continue;
      clip.p.myverbinde(links + xvon(mwx[i - 1]), oben - mwy[i - 1], links + xvon(mwx[i]), oben - mwy[i]);
    }
  }
  if (a.mitmesswerten == 5) {
    setzestift(1);
    ctrmag(a.rmag);
    for (size_t i = 0; i < n; ++i) {
      if (logar && !(mwx[i] >= min_xlogmesswert)) continue;
      positn(links + xvon(mwx[i]), oben - mwy[i]);
      linefd(0.5);
      gspaceprop("w", 1.0);
      typecshinterlegt(reellzahltext(1, stellenvon(mwx[i]), mwx[i]), 1, false);
    }
  }
}

void tucollecmesswert::zeichnexydiagramm() {
  // breite is a divisor below, so it must not be 0. Negative sizes are kept here, unlike in the
  // depth chart: they mirror the axes.
  if (breite == 0.0) breite = 0.01;
  if (tiefe == 0.0) tiefe = 0.01;
  zeichnerahmen();
  const bool achsen =
      achsegueltig(min_xmesswert, max_xmesswert, d_xmesswert) && achsegueltig(min_ymesswert, max_ymesswert, d_ymesswert);
  if (!achsen) {
    if (a.booldianame == 5) {
      positn(links + 0.5 * breite, tiefe > 0.0 ? oben : oben - tiefe);
      linefd(-1.5);
      tcscenbox(getrimmt(myname), 1);
    }
    return;
  }
  auto X = [&](double v) { return links + (v - min_xmesswert) * breite / (max_xmesswert - min_xmesswert); };
  // Y counts from the lower edge: with oben = 0, tiefe = 10 and an axis from 0 to 20, the value 5
  // lies at -7.5.
  auto Y = [&](double v) { return (oben - tiefe) + (v - min_ymesswert) * tiefe / (max_ymesswert - min_ymesswert); };
  const int32_t dx = stellenvon(d_xmesswert), dy = stellenvon(d_ymesswert);
  double w = textmasse(reellzahltext(1, dx, max_xmesswert));
  const bool aufrecht = std::fabs(1.5 * d_xmesswert / breite) >= std::fabs(w);
  for (double v = min_xmesswert; v < max_xmesswert + 0.5 * d_xmesswert; v += d_xmesswert) {
    if (aufrecht) ctrori(90);
    positn(X(v), oben);
    join(X(v), oben - tiefe);
    // The label belongs at the lower edge. join ends at oben - tiefe, which for a negative tiefe
    // is the upper one, so the position goes back to oben.
    if (tiefe < 0.0) positn(X(v), oben);
    if (aufrecht) {
      linefd(0.5);
      gspaceprop("W", -1.0);
      tcsendbox(reellzahltext(1, dx, v), 1);
      ctrori(0);
    } else {
      linefd(1.5);
      tcscenbox(reellzahltext(1, dx, v), 1);
    }
  }
  for (double v = max_ymesswert; v > min_ymesswert - 0.5 * d_ymesswert; v -= d_ymesswert) {
    positn(links, Y(v));
    join(links + breite, Y(v));
    positn(links, Y(v));
    linefd(0.5);
    if (breite >= 0.0) {
      gspaceprop("W", -1.0);
      tcsendbox(reellzahltext(1, dy, v), 1);
    } else {
      gspaceprop("W", 1.0);
      typecsbox(reellzahltext(1, dy, v), 1);
    }
  }
  if (aufrecht) {
    ctrori(90);
    // Upright labels reach down as far as they are long, so the longer of the two end labels sets
    // the distance of the axis title.
    w = std::max(textmasse(reellzahltext(1, dx, max_xmesswert)), textmasse(reellzahltext(1, dx, min_xmesswert)));
    ctrori(0);
  }
  positn(links + 0.5 * breite, tiefe > 0.0 ? oben - tiefe - w : oben - w);
  linefd(2.5);
  tcscenbox(getrimmt(xmessname), 1);
  w = std::max(textmasse(reellzahltext(1, dy, max_ymesswert)), textmasse(reellzahltext(1, dy, min_ymesswert)));
  positn(breite > 0.0 ? links - w : links + w, oben - 0.5 * tiefe);
  gspaceprop("W", breite > 0.0 ? -1.0 : 1.0);
  ctrori(90);
  linefd(breite > 0.0 ? -1.0 : 2.0);
  tcscenbox(getrimmt(ymessname), 1);
  ctrori(0);
  if (a.booldianame == 5) {
    positn(links + 0.5 * breite, tiefe > 0.0 ? oben : oben - tiefe);
    linefd(-1.5);
    tcscenbox(getrimmt(myname), 1);
  }
  const auto n = static_cast<size_t>(werte());
  // Created after grid and labels, so that neither the data pen nor the clipping affects them.
  // Both are undone at the end of the method, the clip first.
  datenstift stift(a.linienstift);
  rahmenclip clip(links, oben, breite, tiefe);
  for (size_t i = 1; i < n; ++i) clip.p.myverbinde(X(mwx[i - 1]), Y(mwy[i - 1]), X(mwx[i]), Y(mwy[i]));
  if (a.artdesdiagramms == 4 && n >= 3) {
    const bool gerade = regression();
    if (gerade) {
      setstrichelung(1, 3.0);
      clip.p.myverbinde(links + 0.0001 * breite, Y(aregre + bregre * min_xmesswert), links + 0.9999 * breite,
                        Y(aregre + bregre * max_xmesswert));
      setstrichelung(0, 2.0);
    }
    ctrmag(a.rmag);
    positn(links, oben);
    linefd(1.5);
    gspaceprop("W", 1.0);
    const int32_t modus = kernzustand.textboxmodus;
    kernzustand.textboxmodus = 5;
    // x or y that do not vary leave the line undefined: the box says so
    // instead of showing a made-up r.
    typecsbox(gerade ? "r = " + reellzahltext(1, 5, korrel) : uebersetzedialog("keine Ausgleichsgerade"), 1);
    kernzustand.textboxmodus = modus;
  }
}

void tucollecmesswert::rahmen() { verschieberahmen(0.0, 0.0); }

void tucollecmesswert::verschieberahmen(double drx, double dry) {
  rechteckzeichnen(0, links + drx, links + breite + drx, oben + dry, oben - tiefe + dry);
}

bool tucollecmesswert::gleich(const tucollecmesswert& b) const {
  // The regression results are left out, since they are derived from the values and kopieren()
  // does not carry them over either.
  return a == b.a && min_xmesswert == b.min_xmesswert && max_xmesswert == b.max_xmesswert &&
         d_xmesswert == b.d_xmesswert && min_xlogmesswert == b.min_xlogmesswert &&
         min_ymesswert == b.min_ymesswert && max_ymesswert == b.max_ymesswert && d_ymesswert == b.d_ymesswert &&
         min_ylogmesswert == b.min_ylogmesswert && links == b.links && oben == b.oben && breite == b.breite &&
         tiefe == b.tiefe && dtiefe == b.dtiefe && anzwerte == b.anzwerte && myname == b.myname &&
         ymessname == b.ymessname && xmessname == b.xmessname && mwy == b.mwy && mwx == b.mwx;
}
