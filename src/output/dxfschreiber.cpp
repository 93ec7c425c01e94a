#include "output/dxfschreiber.h"

#include <algorithm>
#include <cctype>

#include "dialogs/diavemo.h"
#include "plot/kern.h"
#include "util/dateien.h"
#include "util/geometrie.h"
#include "util/runden.h"
#include "util/zahltext.h"

toutdxf myoutdxf;

namespace {

std::string fest(double v, int stellen) { return reellzahltext(0, stellen, v); }

const char* linientyp(int32_t art) {
  switch (art) {
    case 1: return "GESTRICHELT";
    case 2: return "STRICHPUNKT";
    case 3: return "PUNKT";
    default: return "DURCHGEZOGEN";
  }
}

// The head up to the open entity section: the header, the text styles, the
// line types and the layers the entities name.
const char* const kopf[] = {
    "  0", "SECTION", "  2", "HEADER", "  9", "$ACADVER", "  1", "AC1009", "  0", "ENDSEC",
    "  0", "SECTION", "  2", "TABLES",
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
    "  0", "TABLE", "  2", "LAYER", "  70", "     4",
    "  0", "LAYER", "  2", "QRVLINIE", "  70", "   0", "  62", "   19", "  6", "DURCHGEZOGEN",
    "  0", "LAYER", "  2", "QRVTEXT", "  70", "   0", "  62", "   19", "  6", "DURCHGEZOGEN",
    "  0", "LAYER", "  2", "QRVFUELLUNG", "  70", "   0", "  62", "   19", "  6", "DURCHGEZOGEN",
    "  0", "LAYER", "  2", "WEISSERHINTERGRUND", "  70", "   0", "  62", "   254", "  6", "DURCHGEZOGEN",
    "  0", "ENDTAB",
    "  0", "ENDSEC",
    "  0", "SECTION", "  2", "ENTITIES",
};

}  // namespace

bool toutdxf::Initplot(const std::string& plotdxffilename, double nblattbreitemm, double nblatthoehemm) {
  blattbreitemm = nblattbreitemm;
  blatthoehemm = nblatthoehemm;
  schreibfehler = false;
  try {
    textdateineu(plotdxffile, plotdxffilename);
    for (const char* z : kopf) plotdxffile.writeLine(z);
  } catch (const plat::IoError&) {
    plotdxffile.abandon();
    dialogmeldungton("Fehler", "Kann Datei |" + plotdxffilename + "|" + "nicht öffnen !|", "OK      |", 1, 0);
    return false;
  }
  plotdxfInitiated = true;
  return true;
}

bool toutdxf::closeplot() {
  if (!plotdxfInitiated) return false;
  plotdxfInitiated = false;
  try {
    plotdxffile.writeLine("  0");
    plotdxffile.writeLine("ENDSEC");
    plotdxffile.writeLine("  0");
    plotdxffile.writeLine("EOF");
    if (schreibfehler) {
      plotdxffile.abandon();
      return false;
    }
    plotdxffile.close();
  } catch (const plat::IoError&) {
    plotdxffile.abandon();
    return false;
  }
  return true;
}

void toutdxf::zeile(const std::string& gruppe, const std::string& wert) {
  // A failed write is remembered for closeplot; the drawing goes on.
  try {
    plotdxffile.writeLine(gruppe);
    plotdxffile.writeLine(wert);
  } catch (const plat::IoError&) {
    schreibfehler = true;
  }
}

double toutdxf::dxfx(double x) {
  long double e = rundegeklemmt(static_cast<long double>(kernzustand.blattfaktor) * 14270.0L);
  return static_cast<double>(xoffset + xlinks + x * teilesicher(297.0L, e, 0.0L));
}

double toutdxf::dxfy(double y) {
  long double e = rundegeklemmt(static_cast<long double>(kernzustand.blattfaktor) * 14270.0L);
  return static_cast<double>(yoffset + yunten + y * teilesicher(297.0L, e, 0.0L));
}

void toutdxf::DxfLinie(double x1, double y1, double x2, double y2, uint8_t, uint8_t, uint8_t, float penwidth,
                       int32_t artstrichel) {
  if (!plotdxfInitiated) return;
  const std::string typ = linientyp(artstrichel);
  if (mitstiftbreiten == 6 || penwidth == 0.0f) {
    zeile("  0", "LINE");
    zeile("  8", "QRVLINIE");
    zeile("6", typ);
    zeile("10", fest(dxfx(x1), 8));
    zeile(" 20", fest(dxfy(y1), 8));
    zeile(" 30", "0.0");
    zeile(" 11", fest(dxfx(x2), 8));
    zeile(" 21", fest(dxfy(y2), 8));
    zeile(" 31", " 0");
    return;
  }
  std::string w = " " + fest(0.1 * penwidth, 3);
  zeile("  0", "POLYLINE");
  zeile("  8", "QRVLINIE");
  zeile("6", typ);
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
    zeile("6", typ);
    zeile("10", fest(dxfx(p[0]), 8));
    zeile(" 20", fest(dxfy(p[1]), 8));
    zeile(" 30", "0.0");
  }
  zeile("  0", "SEQEND");
}

void toutdxf::DxfTexte(double x, double y, const std::string& txt, const std::string& fontname, uint8_t, uint8_t,
                       uint8_t, double Height, double Angle) {
  if (!plotdxfInitiated) return;
  std::string name = fontname;
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  zeile("  0", "TEXT");
  zeile("  8", "QRVTEXT");
  zeile(" 10", fest(dxfx(x), 8));
  zeile(" 20", fest(dxfy(y), 8));
  zeile(" 30", "0.0");
  zeile(" 40", fest(faktorschriftgroesse * Height, 8));
  zeile("  1", txt);
  zeile(" 50", reellzahltext(0, 0, Angle));
  zeile(" 72", "  0");
  zeile(" 73", "  0");
  zeile("  7", name == "symbol" ? "GREEKS" : "STANDARD");
}

void toutdxf::solid(const std::string& ebene, const tfillpolypunkt* p, int32_t n) {
  // Corners 1, 2, 3 and 3 again for a triangle; 1, 2, 4, 3 for a quadrilateral.
  const int reihenfolge[2][4] = {{0, 1, 2, 2}, {0, 1, 3, 2}};
  const int* r = reihenfolge[n == 4 ? 1 : 0];
  zeile("  0", "SOLID");
  zeile("  8", ebene);
  const char* gruppen[4][2] = {{" 10", " 20"}, {" 11", " 21"}, {" 12", " 22"}, {" 13", " 23"}};
  for (int i = 0; i < 4; ++i) {
    zeile(gruppen[i][0], fest(dxfx(p[r[i]].X), 8));
    zeile(gruppen[i][1], fest(dxfy(p[r[i]].Y), 8));
  }
}

void toutdxf::DxfSolid(tfillpoly& py, const rcolor_ext& rc) {
  if (!plotdxfInitiated) return;
  const std::string ebene = rc == rcolor_ext{255, 255, 255} ? "WEISSERHINTERGRUND" : "QRVFUELLUNG";
  py.anz = std::clamp(py.anz, 0, tfillpoly::maxpunkte);
  if (py.anz < 3) return;
  if (py.poly[py.anz].X == py.poly[1].X && py.poly[py.anz].Y == py.poly[1].Y) --py.anz;
  if (py.anz < 3) return;
  const KBounds& g = kernzustand.bildgrenzen;
  polygonabschneiden(py, rundegeklemmt(g.xmin), rundegeklemmt(g.ymin), rundegeklemmt(g.xmax), rundegeklemmt(g.ymax));
  // Areas of more corners wait for the triangulation of the full writer.
  if (py.anz == 3 || py.anz == 4) solid(ebene, &py.poly[1], py.anz);
}

void toutdxf::uebergebewerteohne(double nxm1, double nym1, double nxm2, double nym2, double nxp1, double nyp1,
                                 double nxp2, double nyp2, double nblatthoehe) {
  const long double h = nblatthoehe;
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
  myhilfsfaktor = static_cast<double>(static_cast<long double>(msty) * h / 297.0L);
}
