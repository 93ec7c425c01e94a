/*
 * Turns a drawing object into the value lines of its text record and writes such records to the
 * trace file. objektsatzwerte chooses the lines by kind and passes each stored point through an
 * optional conversion; textplotschreiben hands it one that takes world points through the kernel's
 * axis mapping and then mincadx and mincady. weltinmillimeter uses the same mapping for a single
 * point. The mapping is read from the shared kernzustand, so windows, scales and axis modes must
 * be set for the current output before either of them is called.
 */
#include "cadmodel/objektsatz.h"

#include <algorithm>
#include <cmath>

#include "cadmodel/symbolliste.h"
#include "plot/dateigeraete.h"
#include "plot/kern.h"
#include "util/stifte.h"
#include "util/zahltext.h"
#include "util/zeilentext.h"

namespace {

std::string e(double w) { return reellzahltext(0, 0, w); }  // the 23-character exponent form
std::string f(int stellen, double w) { return reellzahltext(1, stellen, w); }
std::string i(int32_t w) { return ganzzahltext(w, 0); }
std::string farbe(const rcolor_ext& c) { return i(c.r) + " " + i(c.g) + " " + i(c.b); }
std::string stift(const rstifttype_ext& s) {
  return i(s.r) + " " + i(s.g) + " " + i(s.b) + " " + e(s.penwidth);
}
std::string strichelung(const tschraffstrichelung& s) {
  return i(s.artst) + " " + i(s.neig) + " " + e(s.lstrich) + " " + e(s.abstd) + " " + e(s.dabstd);
}

}  // namespace

// The order of the pushes is the record format: a line moved, added or dropped changes what a
// reader finds at that place. A missing payload leaves its case early with no line pushed, and the
// empty result tells the caller that there is nothing to write.
std::vector<std::string> objektsatzwerte(const tobjekt_mincad& o, const tpunktumrechnung& punkt) {
  // Works on copies of the coordinates, so the conversion changes the record and leaves the object
  // as it is.
  auto um = [&](double x, double y) {
    if (punkt) punkt(x, y);
    return std::pair{x, y};
  };
  std::vector<std::string> z;
  switch (o.art) {
    case cl_linie_: {
      if (!o.linie) break;
      const tlinie_mincad& l = *o.linie;
      auto [x1, y1] = um(l.x1, l.y1);
      auto [x2, y2] = um(l.x2, l.y2);
      z.push_back(e(x1) + " " + e(y1) + " " + e(x2) + " " + e(y2) + " " + f(linienstiftstellen, l.penw) + " " +
                  farbe(l.myrgb) + " " + i(l.tuep) + " " + f(strichellaengestellen, l.strichellaenge) + " " +
                  i(l.artstrichel) + " " + i(l.mybits1) + " " + e(l.rmag));
      break;
    }
    case cl_text_: {
      if (!o.texte) break;
      const ttexte_mincad& t = *o.texte;
      auto [x, y] = um(t.x1, t.y1);
      z.push_back(f(textortstellen, x) + " " + f(textortstellen, y) + " " + i(t.mytbits1) + " " +
                  f(textgroessestellen, t.gross) + " " + e(t.wink) + " " +
                  i(t.ro) + " " + i(t.gr) + " " + i(t.bl) + " " + i(t.chsetnr));
      z.push_back(t.s_s_t.empty() ? "   " : t.s_s_t);
      break;
    }
    case cl_poly_: {
      if (!o.polyg) break;
      const tpolygon_mincad& p = *o.polyg;
      // The cast only serves the reading calls getanz, getxwert and getywert below; nothing is set
      // through it.
      tschraff& pyg = const_cast<tschraff&>(p.pyg);
      z.push_back(farbe(p.fuellfarbe));
      z.push_back(stift(p.myschraffstift));
      z.push_back(stift(p.myumrisstift));
      z.push_back(i(p.rahmartst) + " " + e(p.rahmlstrich) + " ## " + i(p.schliessen));
      z.push_back(i(p.fuellen) + " " + i(p.schraffieren) + " " + i(p.mitumriss) + " " + e(p.rmag) + " " +
                  schraffzeichen(p.mychar));
      z.push_back(strichelung(p.schraffstrichelung));
      int32_t n = pyg.getanz();
      // The number of points goes ahead of them, then one line for each point from 1 to n. Index 0
      // is not written, since it only repeats the last point.
      z.push_back(i(n));
      for (int32_t k = 1; k <= n; ++k) {
        auto [x, y] = um(pyg.getxwert(k), pyg.getywert(k));
        z.push_back(e(x) + " " + e(y));
      }
      z.push_back(mysymbolliste.name(p.symbolnr));
      break;
    }
    case cl_bezier_: {
      if (!o.bezier) break;
      const tbezier_mincad& b = *o.bezier;
      z.push_back(i(b.bezarty) + " " + i(b.anzahlpunkte) + " " + e(b.rmag) + " " + schraffzeichen(b.mychar));
      z.push_back(farbe(b.fuellfarbe));
      z.push_back(i(b.fuellen) + " " + i(b.bezschraffieren) + " " + i(b.mitumriss) + " " + i(b.schliessen));
      z.push_back(stift(b.myschraffstift));
      z.push_back(strichelung(b.schraffstrichelung));
      z.push_back(stift(b.myumrisstift));
      z.push_back(i(b.artstrichel) + " " + e(b.strichellaenge));
      for (int k = 0; k < 4; ++k) {
        auto [x, y] = um(b.xy[0][k], b.xy[1][k]);
        z.push_back(e(x) + " " + e(y));
      }
      z.push_back(mysymbolliste.name(b.symbolnr));
      break;
    }
    case cl_tabelle_: {
      if (!o.tabelle) break;
      const tucollectabelle& t = *o.tabelle;
      // Bounds the loops over headings and rows whatever counts the table holds.
      int32_t c = std::clamp(t.anzspalten, 0, 8), r = std::clamp(t.anzzeilen, 0, 20);
      auto [x, y] = um(t.xleg, t.yleg);
      // These 19 values take one line each. A table of 3 columns and 2 rows then adds 3 * 2
      // heading lines and 2 * (1 + 2) row lines, which makes 31 lines.
      for (const std::string& s : {e(x), e(y), i(t.anzspalten), i(-1), i(-1), i(-1), i(-1), i(t.a.zeiligkeit),
                                   i(t.a.tiefenorientiert), i(t.anzzeilen), t.myname, i(t.a.stellen),
                                   i(t.a.mittiefen), e(t.rmagueb), e(t.rmagtab), farbe(t.a.rcueb), farbe(t.a.rctab),
                                   farbe(t.a.rctie), farbe(t.a.rcbez)})
        z.push_back(s);
      for (int32_t k = 0; k < c; ++k) {
        z.push_back(t.tabuberschrift1[static_cast<size_t>(k)]);
        z.push_back(t.tabuberschrift2[static_cast<size_t>(k)]);
      }
      // Rows count from 1. The depth stands for the first column, so only c - 1 further values
      // follow it.
      for (int32_t j = 1; j <= r; ++j) {
        const tucollectabzeile& zeile = t.tabzeile[static_cast<size_t>(j)];
        z.push_back(e(zeile.tiefe));
        for (int32_t k = 0; k < c - 1; ++k) z.push_back(zeile.wert[static_cast<size_t>(k)]);
      }
      break;
    }
    case cl_diagramm_: {
      if (!o.diagramm) break;
      const tucollecmesswert& d = *o.diagramm;
      double links = d.links, oben = d.oben, breite = d.breite, tiefe = d.tiefe, dtiefe = d.dtiefe;
      if (punkt) {
        // Sizes can't be converted by themselves, so the corners are converted and subtracted
        // again. With a mapping x -> 2x + 1, links 10 and breite 5 give xl 21 and xr 31, hence a
        // width of 10. Depths are measured downwards from oben, which is why the lower y is
        // subtracted from the upper one.
        auto [xl, yo] = um(d.links, d.oben);
        auto [xr, yu] = um(d.links + d.breite, d.oben - d.tiefe);
        auto [x3, yd] = um(d.links, d.oben - d.dtiefe);
        (void)x3;
        // Sizes go through the corners only when the points move: far from
        // the origin the corners' difference loses a size altogether.
        if (xl != d.links || yo != d.oben || xr != d.links + d.breite || yu != d.oben - d.tiefe ||
            yd != d.oben - d.dtiefe) {
          links = xl;
          oben = yo;
          breite = xr - xl;
          tiefe = yo - yu;
          dtiefe = yo - yd;
        }
      }
      // The same limited n is written as the count and drives the loop over the values, so the two
      // agree.
      int32_t n = std::clamp(d.anzwerte, 0, tucollecmesswert::maxwerte);
      z.push_back("-1 -1 -1 -1 " + i(d.a.rmag));  // the reserved values are always -1 in files
      z.push_back(d.myname);
      z.push_back(d.xmessname);
      z.push_back(e(links) + " " + e(oben));
      z.push_back(e(breite) + " " + e(tiefe) + " " + e(dtiefe));
      z.push_back(e(d.min_xmesswert) + " " + e(d.min_xlogmesswert) + " " + e(d.max_xmesswert) + " " +
                  e(d.d_xmesswert));
      z.push_back(e(d.min_ymesswert) + " " + e(d.min_ylogmesswert) + " " + e(d.max_ymesswert) + " " +
                  e(d.d_ymesswert));
      z.push_back(stift(d.a.linienstift));
      z.push_back(i(d.a.artdesdiagramms) + " " + i(d.a.logarithmisch) + " " + i(d.a.mitmesswerten));
      z.push_back(i(d.a.booldianame) + " " + i(d.a.booltiefe));
      z.push_back(farbe(d.a.balkenfarbe));
      z.push_back(farbe(d.a.hintergrundfarbe));
      z.push_back(e(d.a.balkenbreite));
      z.push_back(i(n));
      for (int32_t k = 0; k < n; ++k)
        z.push_back(e(d.mwy[static_cast<size_t>(k)]) + " " + e(d.mwx[static_cast<size_t>(k)]));
      break;
    }
    default: break;
  }
  // Each line is replaced in place, so the number of lines, and with it the count written ahead of
  // them, stays the same.
  for (std::string& s : z) s = zeilentext(s);
  return z;
}

namespace {

// The kernel units of one axis (as positn maps it), by the axis mode.
long double achse(long double w, int32_t modus, double w1, double w2, double massstab, double versatz) {
  // Mode 1 is logarithmic, 2 the square root, 3 the fourth root, anything else linear. Values a
  // mode can't take are moved to one it can: roots treat negatives as 0, the logarithm uses the
  // smaller window end, or 1 if that isn't positive. With mode 1 and a window of 1 to 1000, w = -5
  // is treated as 1 and lands exactly on versatz.
  auto tr = [&](long double v) -> long double {
    switch (modus) {
      case 1: return std::log(v > 0 ? v : static_cast<long double>(std::min(w1, w2) > 0 ? std::min(w1, w2) : 1.0));
      case 2: return std::sqrt(v > 0 ? v : 0.0L);
      case 3: return std::sqrt(std::sqrt(v > 0 ? v : 0.0L));
      default: return v;
    }
  };
  return (tr(w) - tr(w1)) * massstab + versatz;
}

// Kernel units kept within the device's integer range.
bool begrenzt(long double& v) {
  constexpr long double grenze = 2147483647.0L;
  // NaN has to be caught first, because both comparisons below are false for it and it would pass
  // as a valid value. Infinities need no case of their own; they are cut to the limit like other
  // large values.
  if (std::isnan(v)) {
    v = 0;
    return false;
  }
  if (v > grenze || v < -grenze) {
    v = v > 0 ? grenze : -grenze;
    return false;
  }
  return true;
}

bool kerneinheiten(double wx, double wy, long double& kx, long double& ky) {
  const tkernzustand& k = kernzustand;
  kx = achse(wx, k.achsenartx, k.weltfenster.x1, k.weltfenster.x2, k.weltmassstab.x, k.bildfenster.x1);
  ky = achse(wy, k.achsenarty, k.weltfenster.y1, k.weltfenster.y2, k.weltmassstab.y, k.bildfenster.y1);
  // Both calls are made before the results are joined. Written as one && expression, a kx out of
  // range would leave ky unlimited.
  bool a = begrenzt(kx), b = begrenzt(ky);
  return a && b;
}

}  // namespace

bool weltinmillimeter(double wx, double wy, double& x, double& y) {
  long double kx = 0, ky = 0;
  bool ok = kerneinheiten(wx, wy, kx, ky);
  // A hundred kernel units are one millimetre, so 12345 units give 123.45. Both results are set
  // even when the point was out of range.
  x = static_cast<double>(kx * 0.01L);
  y = static_cast<double>(ky * 0.01L);
  return ok;
}

// Writes one record: a head line with the kind, the number of value lines, the lines themselves
// and a closing line. Without an open trace file, or for an object without payload, nothing at all
// is written, so no head line stands without its values.
void tobjekt_mincad::textplotschreiben() {
  if (art != cl_linie_ && art != cl_text_ && art != cl_poly_ && art != cl_bezier_ && art != cl_tabelle_ &&
      art != cl_diagramm_)
    return;
  if (!tracedatei.isOpen()) return;
  // Sheet millimetres, in world coordinates of the output while plotmodus is 5.
  std::vector<std::string> z = objektsatzwerte(*this, [](double& x, double& y) {
    long double kx = 0, ky = 0;
    // The result is not looked at: a point beyond the integer range is written at the limit it was
    // cut to, and the record stays complete.
    kerneinheiten(x, y, kx, ky);
    x = mincadx(kx);
    y = mincady(ky);
  });
  if (z.empty()) return;
  // One flag decides both places where the layer appears. On layer 7 the head line ends in \" &
  // 7\" and the closing line is 7; without layers the head line is the bare kind and the closing
  // line is 1.
  bool mitebene = mincadversion > 1 && mincadebenenerhalten == 5;
  std::string ebenetext = ganzzahltext(ebene, 0);
  tracedatei.writeLine(ganzzahltext(art, 0) + (mitebene ? " & " + ebenetext : std::string()));
  tracedatei.writeLine(ganzzahltext(static_cast<int32_t>(z.size()), 0));
  for (const std::string& s : z) tracedatei.writeLine(s);
  tracedatei.writeLine(mitebene ? ebenetext : "1");
}
