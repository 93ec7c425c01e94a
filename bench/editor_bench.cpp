// The editor at scale on a 1920 x 1080 window, with three drawings of 10k to
// 200k objects:
//  - "mischung": a heavy mix built here (lines of 0.1 to 0.7 mm and of four
//    dash kinds, circles, filled rectangles, Bezier curves, texts of 1.5 to
//    4.5 mm, outlined filled polygons);
//  - "dxf": a DXF file written to the benchmark's folder (lines, arcs,
//    circles, texts, SOLID areas on layers, a few dashed) and imported with
//    the editor's own DXF import as a user does it: the reader's settings
//    accepted (pen 0.2 mm), the file chosen, the result fitted into the view;
//  - "zellen": a DXF plan of 10 x 10 cells, each five lines, an arc (six
//    segments), two texts and two SOLID areas (15 editor objects), imported
//    the same way (repaint only).
// For each:
//  - repaint: the editor's paint into an image, against the same segments,
//    polygons and texts drawn with a bare QPainter in the same run, round by
//    round (the raw floor; goal <= 1.5x), in wall time and in the thread's
//    processor time (less swayed by other work on the machine);
//  - detail (the cell plan): its middle at eight times the size, most
//    objects beyond the window, against the floor drawing them all;
//  - drag: every object selected and moved with the mouse; one mouse move
//    (goal <= 16 ms at 100k) and the whole move from the press to the
//    repaint after the button is let go (goal <= 300 ms at 100k), also as a
//    ratio to the floor, with where its time goes;
//  - rubber band (the mix): a selection by the rubber band over a quarter of
//    the window, its slowest mouse move and the whole of it.
// Times are the median of several rounds; ratios and times are printed.
// TVK_BENCH_NUR_MALEN=1 leaves the floor out of the repaint (for a profile).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "boden.h"
#include "cadmodel/bezier.h"
#include "cadmodel/objekt.h"
#include "cadmodel/objektliste.h"
#include "minicad/mincad.h"
#include "output/minicaddxf.h"
#include "platform/msgbox.h"
#include "platform/dialog.h"
#include "platform/dc.h"
#include "platform/window.h"
#include "plot/geraetestift.h"
#include "plot/kern.h"
#include "umgebung.h"
#include "util/globale.h"
#include "plot/texte.h"
#include "util/schriftslots.h"
#include "util/stifte.h"

namespace {

using uhr = std::chrono::steady_clock;
double ms(uhr::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }
// The processor time of this thread (Qt paints in it), in ms: less swayed by
// other work on the machine than the wall time.
double cpums() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}
// The machine's load over the last minute, printed beside the times.
double last() {
  double l[1] = {0};
  return getloadavg(l, 1) == 1 ? l[0] : -1;
}
double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

constexpr int breite = 1920, hoehe = 1080;
// The model is sheet millimetres: 528 x 297 fills the window.
constexpr double weltbreite = 297.0 * breite / hoehe, welthoehe = 297.0;
const rcolor_ext farben[] = {{0, 0, 0}, {200, 0, 0}, {0, 120, 0}, {0, 0, 200}, {120, 60, 0}};
const float breiten[] = {0.1f, 0.18f, 0.25f, 0.35f, 0.5f, 0.7f};

// The mix of an imported drawing: mostly lines (arcs come as short lines),
// some circles, curves, texts and filled areas.
void fuellen(tmincad& m, int anzahl) {
  uint32_t z = 4711;
  auto zufall = [&z](double lo, double hi) {
    z = z * 1664525u + 1013904223u;
    return lo + (hi - lo) * (z >> 8) / double(1u << 24);
  };
  for (int i = 0; i < anzahl; ++i) {
    const int art = i % 20;
    const double x = zufall(2, weltbreite - 20), y = zufall(2, welthoehe - 20), w = zufall(0.3, 4),
                 h = zufall(0.3, 4);
    const rcolor_ext& c = farben[i % 5];
    const float pw = breiten[(i / 5) % 6];
    if (art < 11 || art == 18) {
      tlinie_mincad l;
      linie_mincad_vorbelegen(l);
      l.x1 = x;
      l.y1 = y;
      l.x2 = x + w;
      l.y2 = y + (art % 2 ? h : -h / 3);
      l.penw = pw;
      l.myrgb = c;
      l.artstrichel = art == 18 ? 1 + (i / 20) % 3 : 0;
      l.tuep = art == 10 ? 1 : 0;
      m.CObjektliste->addline(l);
    } else if (art < 13) {
      tlinie_mincad l;
      linie_mincad_vorbelegen(l);
      l.x1 = x;
      l.y1 = y;
      l.x2 = x + w / 3;
      l.y2 = y;
      l.penw = pw;
      l.myrgb = c;
      l.tuep = art == 11 ? 3 : 4;
      m.CObjektliste->addline(l);
    } else if (art < 15) {
      tbezier_mincad b;
      b.xy = {{{x, x + w, x + 2 * w, x + 3 * w}, {y, y + h, y - h, y}}};
      b.bezarty = 2;
      b.myumrisstift = {pw, c.r, c.g, c.b};
      m.CObjektliste->addbezier(b);
    } else if (art < 17) {
      ttexte_mincad t;
      t.x1 = x;
      t.y1 = y;
      t.gross = float(1.5 + (i / 20) % 4);
      t.s_s_t = art == 15 ? "Wand 12" : "Pfahl Achse B";
      t.ro = c.r;
      t.gr = c.g;
      t.bl = c.b;
      t.chsetnr = 0;  // the imported texts' Windows font
      m.CObjektliste->addtext(t);
    } else {
      tpolygon_mincad p;
      for (int k = 0; k < 5; ++k) p.pyg.add(x + w * std::cos(k * 1.3), y + h * std::sin(k * 1.3));
      p.pyg.add(p.pyg.getxwert(1), p.pyg.getywert(1));
      p.schraffieren = 0;
      p.fuellen = 5;
      p.fuellfarbe = {uint8_t(c.r / 2 + 120), uint8_t(c.g / 2 + 120), uint8_t(c.b / 2 + 120)};
      p.myumrisstift = {pw, c.r, c.g, c.b};
      m.CObjektliste->addpolygon(p);
    }
  }
}

enum class Zeichnung { mischung, dxf, zellen };
const char* name(Zeichnung z) {
  return z == Zeichnung::dxf ? "DXF" : z == Zeichnung::zellen ? "DXF-Zellen" : "Mischung";
}

// A site plan of 50 x 28.125 m drawn in millimetres, as DXF, whose import
// gives n editor objects (an arc gives one per segment): per cycle of
// sixteen entities twelve lines (one dashed), an arc of three to six
// segments, a circle, a text of 180 to 350 mm and a filled SOLID area (an
// arrow head or a quadrilateral). Most lines run along the axes. Fitted into
// the window the plan is at about 1:95, so lines are 1 to 8 mm long and texts
// 1.9 to 3.7 mm high, and every line gets the reader's pen of 0.2 mm.
std::string dxfschreiben(int anzahl) {
  const std::string pfad = benchumgebung::ordner() + "/lageplan_" + std::to_string(anzahl) + ".dxf";
  if (std::filesystem::exists(pfad)) return pfad;
  constexpr double b = 50000, h = b * hoehe / breite;
  uint32_t z = 815;
  auto zufall = [&z](double lo, double hi) {
    z = z * 1664525u + 1013904223u;
    return lo + (hi - lo) * (z >> 8) / double(1u << 24);
  };
  std::string d;
  d.reserve(size_t(anzahl) * 90);
  char puffer[64];
  auto paar = [&](int code, const std::string& wert) {
    d += std::to_string(code);
    d += '\n';
    d += wert;
    d += '\n';
  };
  auto zahl = [&](int code, double v) {
    std::snprintf(puffer, sizeof puffer, "%.3f", v);
    paar(code, puffer);
  };
  paar(0, "SECTION");
  paar(2, "HEADER");
  paar(9, "$ACADVER");
  paar(1, "AC1015");
  paar(9, "$LIMMIN");
  zahl(10, 0);
  zahl(20, 0);
  paar(9, "$LIMMAX");
  zahl(10, b);
  zahl(20, h);
  paar(0, "ENDSEC");
  paar(0, "SECTION");
  paar(2, "TABLES");
  paar(0, "TABLE");
  paar(2, "LTYPE");
  for (auto [n, muster] : {std::pair{"CONTINUOUS", "Solid line"}, {"DASHED", "__ __ __ __"}}) {
    paar(0, "LTYPE");
    paar(2, n);
    paar(3, muster);
    zahl(40, std::string(n) == "DASHED" ? 12.7 : 0.0);
  }
  paar(0, "ENDTAB");
  paar(0, "TABLE");
  paar(2, "LAYER");
  struct Ebene {
    const char *name, *linie;
    int farbe;
  };
  const Ebene ebenen[] = {{"0", "CONTINUOUS", 7},    {"BAU", "CONTINUOUS", 7},   {"ACHSEN", "DASHED", 1},
                          {"BOGEN", "CONTINUOUS", 3}, {"TEXT", "CONTINUOUS", 5}, {"FLAECHE", "CONTINUOUS", 8}};
  for (const Ebene& e : ebenen) {
    paar(0, "LAYER");
    paar(2, e.name);
    paar(70, "0");
    paar(62, std::to_string(e.farbe));
    paar(6, e.linie);
  }
  paar(0, "ENDTAB");
  paar(0, "ENDSEC");
  paar(0, "SECTION");
  paar(2, "ENTITIES");
  const double groessen[] = {180, 250, 350};
  const char* texte[] = {"Wand 12", "Pfahl Achse B", "OK +12.50", "Fundament F3", "Bohrpfahl 90 cm"};
  int objekte = 0;
  for (int i = 0; objekte < anzahl; ++i) {
    const int art = i % 16;
    const double x = zufall(500, b - 500), y = zufall(500, h - 500);
    if (art == 11 && anzahl - objekte >= 3) {
      const int segmente = std::min(3 + (i / 16) % 4, anzahl - objekte);
      const double a = zufall(0, 360);
      paar(0, "ARC");
      paar(8, "BOGEN");
      zahl(10, x);
      zahl(20, y);
      zahl(30, 0);
      zahl(40, zufall(100, 1200));
      zahl(50, a);
      zahl(51, a + 6.0 * segmente);
      objekte += segmente;
    } else if (art == 12) {
      paar(0, "CIRCLE");
      paar(8, "BOGEN");
      zahl(10, x);
      zahl(20, y);
      zahl(30, 0);
      zahl(40, zufall(50, 400));
      ++objekte;
    } else if (art == 13) {
      paar(0, "TEXT");
      paar(8, "TEXT");
      zahl(10, x);
      zahl(20, y);
      zahl(30, 0);
      zahl(40, groessen[(i / 16) % 3]);
      paar(1, texte[(i / 16) % 5]);
      ++objekte;
    } else if (art == 14) {
      const double w = zufall(100, 400), v = zufall(100, 400);
      const bool pfeil = (i / 16) % 2;
      paar(0, "SOLID");
      paar(8, "FLAECHE");
      zahl(10, x);
      zahl(20, y);
      zahl(11, x + w);
      zahl(21, y);
      zahl(12, x + (pfeil ? w / 2 : 0));
      zahl(22, y + v);
      zahl(13, x + (pfeil ? w / 2 : w));
      zahl(23, y + v);
      ++objekte;
    } else {
      const double l = zufall(100, 800);
      const int richtung = (i / 16 + art) % 5;
      const double w = richtung == 4 ? zufall(0, 2 * M_PI) : richtung * M_PI / 2;
      paar(0, "LINE");
      paar(8, art == 10 ? "ACHSEN" : "BAU");
      zahl(10, x);
      zahl(20, y);
      zahl(11, x + l * std::cos(w));
      zahl(21, y + l * std::sin(w));
      ++objekte;
    }
  }
  paar(0, "ENDSEC");
  paar(0, "EOF");
  if (std::FILE* f = std::fopen(pfad.c_str(), "wb")) {
    std::fwrite(d.data(), 1, d.size(), f);
    std::fclose(f);
  }
  return pfad;
}

// A plan of 10 x 10 m cells drawn in metres, as DXF, whose import gives n
// editor objects, 15 per cell: five lines (a corner, a wall, a post, a
// diagonal), an arc of 36 degrees (six segments), two texts of 1.0 and 0.7 m
// and two filled SOLID areas (an arrow head and a quadrilateral). The cells
// fill a grid of the window's shape.
std::string dxfzellen(int anzahl) {
  const std::string pfad = benchumgebung::ordner() + "/zellen_" + std::to_string(anzahl) + ".dxf";
  if (std::filesystem::exists(pfad)) return pfad;
  const int zellen = (anzahl + 14) / 15;
  const int spalten = std::max(1, int(std::ceil(std::sqrt(zellen * double(breite) / hoehe))));
  uint32_t z = 4242;
  auto zufall = [&z](double lo, double hi) {
    z = z * 1664525u + 1013904223u;
    return lo + (hi - lo) * (z >> 8) / double(1u << 24);
  };
  std::string d;
  d.reserve(size_t(anzahl) * 90);
  char puffer[64];
  auto paar = [&](int code, const std::string& wert) {
    d += std::to_string(code);
    d += '\n';
    d += wert;
    d += '\n';
  };
  // Numbers with a point whatever the process's locale.
  auto zahl = [&](int code, double v) {
    const auto [ende, fehler] = std::to_chars(puffer, puffer + sizeof puffer, v, std::chars_format::fixed, 3);
    paar(code, fehler == std::errc() ? std::string(puffer, ende) : std::string("0"));
  };
  auto punkt = [&](int code, double x, double y) {
    zahl(code, x);
    zahl(code + 10, y);
  };
  paar(0, "SECTION");
  paar(2, "TABLES");
  paar(0, "TABLE");
  paar(2, "LAYER");
  for (auto [n, farbe] : {std::pair{"BAU", 7}, {"BOGEN", 3}, {"TEXT", 5}, {"FLAECHE", 8}}) {
    paar(0, "LAYER");
    paar(2, n);
    paar(70, "0");
    paar(62, std::to_string(farbe));
    paar(6, "CONTINUOUS");
  }
  paar(0, "ENDTAB");
  paar(0, "ENDSEC");
  paar(0, "SECTION");
  paar(2, "ENTITIES");
  const char* texte[] = {"Wand 12", "Pfahl Achse B", "OK +12.50", "Fundament F3", "Bohrpfahl 90 cm"};
  int objekte = 0;
  for (int c = 0; objekte < anzahl; ++c) {
    const double x = 10.0 * (c % spalten), y = 10.0 * (c / spalten);
    auto linie = [&](double x1, double y1, double x2, double y2) {
      if (objekte >= anzahl) return;
      paar(0, "LINE");
      paar(8, "BAU");
      punkt(10, x + x1, y + y1);
      punkt(11, x + x2, y + y2);
      ++objekte;
    };
    linie(1, 1, 9, 1);
    linie(1, 1, 1, 9);
    linie(2, zufall(3, 6), 8, zufall(3, 6));
    linie(5, 2, 5, zufall(3, 4));
    linie(1, 9, zufall(5, 9), zufall(1, 5));
    if (anzahl - objekte >= 6) {
      const double a = zufall(0, 324);
      paar(0, "ARC");
      paar(8, "BOGEN");
      punkt(10, x + 7, y + 7);
      zahl(30, 0);
      zahl(40, zufall(1, 2.5));
      zahl(50, a);
      zahl(51, a + 36);
      objekte += 6;
    }
    for (int t = 0; t < 2 && objekte < anzahl; ++t) {
      paar(0, "TEXT");
      paar(8, "TEXT");
      punkt(10, x + 1.5, y + (t ? 5.6 : 7.4));
      zahl(30, 0);
      zahl(40, t ? 0.7 : 1.0);
      paar(1, texte[(c + 2 * t) % 5]);
      ++objekte;
    }
    for (int f = 0; f < 2 && objekte < anzahl; ++f) {
      const double fx = x + (f ? 6 : 2.5), fy = y + 2, w = zufall(1, 2.5), h = zufall(1, 2.5);
      paar(0, "SOLID");
      paar(8, "FLAECHE");
      punkt(10, fx, fy);
      punkt(11, fx + w, fy);
      punkt(12, fx + (f ? 0 : w / 2), fy + h);
      punkt(13, fx + (f ? w : w / 2), fy + h);
      ++objekte;
    }
  }
  paar(0, "ENDSEC");
  paar(0, "EOF");
  if (std::FILE* f = std::fopen(pfad.c_str(), "wb")) {
    std::fwrite(d.data(), 1, d.size(), f);
    std::fclose(f);
  }
  return pfad;
}

// The user of the import: every dialog and box accepted as shown, the file
// dialog answered with the drawing.
class Importnutzer : public plat::ModalResponder {
 public:
  explicit Importnutzer(std::string d) : datei(std::move(d)) {}
  int messageBox(const plat::MessageBoxRequest& r) override { return r.defaultButton; }
  void dialog(plat::Hwnd h) override { plat::user::enter(h); }
  std::string fileDialog(plat::FileDialogRequest&) override { return datei; }
  std::string datei;
};

double g_importms = 0;

// The zoom of the view the floor is drawn for: pens and texts grow with it.
double g_zoom = 1.0;

int pixelbreite(float mm) { return std::max(1, int(std::lround(mm * hoehe / 297.0 * g_zoom))); }

// The same drawing as pixels for the floor.
std::vector<boden::Rohobjekt> rohobjekte(const tmincad& m) {
  std::vector<boden::Rohobjekt> r;
  auto punkt = [&](boden::Rohobjekt& o, double x, double y) {
    o.punkte.push_back(m.pixelausmodellx(x));
    o.punkte.push_back(m.pixelausmodelly(y));
  };
  auto farbe = [](const rcolor_ext& c) { return uint32_t(c.r) | uint32_t(c.g) << 8 | uint32_t(c.b) << 16; };
  for (int32_t i = 0; i < m.CObjektliste->Count(); ++i) {
    const tobjekt_mincad& ob = *m.CObjektliste->get(i);
    boden::Rohobjekt o;
    if (ob.linie) {
      const tlinie_mincad& l = *ob.linie;
      o.farbe = farbe(l.myrgb);
      o.breite = pixelbreite(l.penw);
      o.gestrichelt = l.artstrichel != 0;
      if (l.tuep == 0) {
        punkt(o, l.x1, l.y1);
        punkt(o, l.x2, l.y2);
      } else if (l.tuep <= 2) {
        for (auto [px, py] : {std::pair{l.x1, l.y1}, {l.x1, l.y2}, {l.x2, l.y2}, {l.x2, l.y1}, {l.x1, l.y1}})
          punkt(o, px, py);
      } else {
        const double rr = std::hypot(l.x2 - l.x1, l.y2 - l.y1);
        for (int k = 0; k <= 48; ++k) punkt(o, l.x1 + rr * std::cos(k * M_PI / 24), l.y1 + rr * std::sin(k * M_PI / 24));
      }
      if (l.tuep == 2 || l.tuep == 4) {
        o.art = boden::Rohobjekt::flaeche;
        o.fuellung = o.farbe;
        o.farbe = 0;
      }
    } else if (ob.bezier) {
      const tbezier_mincad& b = *ob.bezier;
      o.farbe = farbe({b.myumrisstift.r, b.myumrisstift.g, b.myumrisstift.b});
      o.breite = pixelbreite(b.myumrisstift.penwidth);
      for (int k = 0; k <= b.anzahlpunkte; ++k) {
        double x, y;
        bezierpunkt(b.xy, double(k) / b.anzahlpunkte, x, y);
        punkt(o, x, y);
      }
    } else if (ob.texte) {
      const ttexte_mincad& t = *ob.texte;
      o.art = boden::Rohobjekt::schrift;
      o.farbe = farbe({t.ro, t.gr, t.bl});
      o.hoehe = int(std::lround(t.gross * hoehe / 297.0 * g_zoom));
      o.text = t.s_s_t;
      punkt(o, t.x1, t.y1 + t.gross);
    } else if (ob.polyg) {
      o.art = boden::Rohobjekt::flaeche;
      o.farbe = farbe({ob.polyg->myumrisstift.r, ob.polyg->myumrisstift.g, ob.polyg->myumrisstift.b});
      o.breite = pixelbreite(ob.polyg->myumrisstift.penwidth);
      o.fuellung = farbe(ob.polyg->fuellfarbe);
      o.umriss = ob.polyg->mitumriss == 5;
      for (int k = 1; k <= ob.polyg->pyg.getanz(); ++k) punkt(o, ob.polyg->pyg.getxwert(k), ob.polyg->pyg.getywert(k));
    }
    r.push_back(std::move(o));
  }
  return r;
}

tmincad* g_editor = nullptr;
plat::Hdc g_bild = nullptr;  // the repaint's target instead of the window's backing image

plat::LResult hostproc(plat::Hwnd w, uint32_t msg, plat::WParam wp, plat::LParam lp) {
  const int x = static_cast<int16_t>(plat::loword(static_cast<uintptr_t>(lp)));
  const int y = static_cast<int16_t>(plat::hiword(static_cast<uintptr_t>(lp)));
  if (g_editor) {
    switch (msg) {
      case plat::WM_LBUTTONDOWN: return g_editor->wmlbuttondown(x, y) ? 1 : 0;
      case plat::WM_LBUTTONUP: return g_editor->wmlbuttonup(x, y) ? 1 : 0;
      case plat::WM_MOUSEMOVE: return g_editor->wmmousemove(x, y) ? 1 : 0;
      case plat::WM_PAINT:
        if (plat::Hdc dc = plat::beginPaint(w)) {
          const plat::Hdc alt = aktdc;
          aktdc = dc;
          g_editor->paint(1);
          aktdc = alt;
          plat::endPaint(w, dc);
        }
        return 0;
      default: break;
    }
  }
  return plat::defWindowProc(w, msg, wp, lp);
}

// The editor on a window of its own, with a drawing of n objects.
struct Aufbau {
  plat::Hwnd fenster = nullptr;
  std::unique_ptr<tmincad> m;
  Aufbau(int n, Zeichnung art) {
    benchumgebung::plattform("editor_bench");
    static bool klasse = [] {
      plat::registerClass({"EditorBench", 0, hostproc, plat::rgb(255, 255, 255)});
      return true;
    }();
    (void)klasse;
    // Absolute before the import's file dialog makes its folder the current one.
    static const std::string ressourcen =
        std::filesystem::absolute(std::filesystem::path(__FILE__).parent_path().parent_path() / "resources").string() +
        "/";
    programmordner = ressourcen;
    ucollecstarten();
    fenster = plat::createWindow("EditorBench", "Editor", plat::WS_OVERLAPPEDWINDOW | plat::WS_VISIBLE, 0, 0, breite,
                                 hoehe, nullptr);
    hauptfenster = fenster;
    plat::processEvents();
    mincadversion = 2;
    schriftslotserzeugen();
    // The screen's size as the program takes it at its start: the kernel
    // leaves out texts beyond it.
    bildschirmgroessebestimmen();
    clientlinks = clientoben = 0;
    clientbreite = breite;
    clienthoehe = hoehe;
    scrolloffsetx = scrolloffsety = 0;
    grundteiler = zoomteiler = 12768.0 / hoehe;
    m = std::make_unique<tmincad>("Bench", fenster, 3);
    m->show(0);
    grinit("", geraet_bildschirm, false, 297.0, 1.0);
    m->initgrundwerte("", 0, 0, 0, weltbreite, welthoehe, 0, 0, weltbreite / welthoehe, 1.0, 1.0, 297, weltbreite,
                      welthoehe, 0, false);
    if (art != Zeichnung::mischung) {
      Importnutzer nutzer(art == Zeichnung::dxf ? dxfschreiben(n) : dxfzellen(n));
      plat::ModalResponder* vorher = plat::setModalResponder(&nutzer);
      const auto t0 = uhr::now();
      dxfladen(*m);
      g_importms = ms(uhr::now() - t0);
      plat::setModalResponder(vorher);
      plat::processEvents();
      if (m->CObjektliste->Count() != n)
        std::fprintf(stderr, "DXF-Import: %d statt %d Objekte\n", int(m->CObjektliste->Count()), n);
    } else {
      fuellen(*m, n);
    }
    m->setzeartcad(MCbewegen_);
    g_editor = m.get();
  }
  ~Aufbau() {
    g_editor = nullptr;
    m.reset();
    schriftslotsaufraeumen();
    plat::destroyWindow(fenster);
    hauptfenster = nullptr;
    stifteundregionenfreigeben();
    plat::processEvents();
    ucollecstarten();
  }
  // The editor's paint into an image, as the sheet's paint calls it.
  void malen(plat::Hdc dc) {
    plat::fillRect(dc, {0, 0, breite, hoehe}, weiss());
    aktdc = dc;
    grinit("", geraet_bildschirm, false, 297.0, 1.0);
    setzestift(1);
    m->paint(1);
    aktdc = nullptr;
  }
  static plat::Hbrush weiss() {
    static plat::Hbrush b = plat::createSolidBrush(plat::rgb(255, 255, 255));
    return b;
  }
};

void BM_editor_neuzeichnen(benchmark::State& state, Zeichnung art) {
  const int n = int(state.range(0));
  Aufbau a(n, art);
  plat::Hdc dc = plat::createImageDC(breite, hoehe);
  const std::vector<boden::Rohobjekt> roh = rohobjekte(*a.m);
  std::vector<double> editor, floor, editorcpu, floorcpu;
  for (auto _ : state) {
    const double c0 = cpums();
    auto t0 = uhr::now();
    a.malen(dc);
    auto t1 = uhr::now();
    const double c1 = cpums();
    if (!std::getenv("TVK_BENCH_NUR_MALEN")) boden::rohzeichnen(roh, breite, hoehe);
    auto t2 = uhr::now();
    editor.push_back(ms(t1 - t0));
    floor.push_back(ms(t2 - t1));
    editorcpu.push_back(c1 - c0);
    floorcpu.push_back(cpums() - c1);
  }
  if (const char* bild = std::getenv("TVK_BENCH_BILD")) plat::saveDCImage(dc, std::string(bild) + "_" + name(art) + "_" + std::to_string(n) + ".png");
  plat::deleteDC(dc);
  const double e = median(editor), f = median(floor), ec = median(editorcpu), fc = median(floorcpu);
  state.counters["editor_ms"] = e;
  state.counters["boden_ms"] = f;
  state.counters["verhaeltnis"] = f > 0 ? e / f : 0;
  state.counters["verhaeltnis_cpu"] = fc > 0 ? ec / fc : 0;
  if (art != Zeichnung::mischung) state.counters["import_ms"] = g_importms;
  std::fprintf(stderr,
               "Editor neu zeichnen, %s, %d Objekte: %.1f ms, roher Boden %.1f ms, Verhältnis %.2f (Ziel <= 1.5); "
               "Prozessorzeit %.1f / %.1f ms, Verhältnis %.2f; Last %.1f\n",
               name(art), n, e, f, f > 0 ? e / f : 0, ec, fc, fc > 0 ? ec / fc : 0, last());
  if (art != Zeichnung::mischung) std::fprintf(stderr, "  DXF-Import %.0f ms\n", g_importms);
}

// The middle of the cell plan at eight times its size: most objects lie
// beyond the window, the floor hands them all to the painter as well.
void BM_editor_ausschnitt(benchmark::State& state) {
  const int n = int(state.range(0));
  Aufbau a(n, Zeichnung::zellen);
  constexpr double zoom = 8;
  zoomteiler = grundteiler / zoom;
  scrolloffsetx = int32_t(breite * (zoom - 1) / 2);
  scrolloffsety = int32_t(hoehe * (zoom - 1) / 2);
  g_zoom = zoom;
  plat::Hdc dc = plat::createImageDC(breite, hoehe);
  const std::vector<boden::Rohobjekt> roh = rohobjekte(*a.m);
  std::vector<double> editor, floor;
  for (auto _ : state) {
    const double c0 = cpums();
    a.malen(dc);
    const double c1 = cpums();
    boden::rohzeichnen(roh, breite, hoehe);
    editor.push_back(c1 - c0);
    floor.push_back(cpums() - c1);
  }
  if (const char* bild = std::getenv("TVK_BENCH_BILD"))
    plat::saveDCImage(dc, std::string(bild) + "_ausschnitt_" + std::to_string(n) + ".png");
  plat::deleteDC(dc);
  zoomteiler = grundteiler;
  scrolloffsetx = scrolloffsety = 0;
  g_zoom = 1;
  const double e = median(editor), f = median(floor);
  state.counters["editor_cpu_ms"] = e;
  state.counters["boden_cpu_ms"] = f;
  std::fprintf(stderr, "Ausschnitt 8fach, DXF-Zellen, %d Objekte: Prozessorzeit %.1f ms, roher Boden %.1f ms, Verhältnis %.2f; Last %.1f\n", n, e, f, f > 0 ? e / f : 0, last());
}

// Everything selected, the button pressed in the selection's middle and
// the mouse moved nine times by a few pixels, then let go and the window
// repainted. The whole move is all of that; one mouse move is the median
// of the nine, the slowest is printed too; and where the time goes: press,
// the nine moves, release (the undo record), repaint.
void BM_editor_ziehen(benchmark::State& state, Zeichnung art) {
  const int n = int(state.range(0));
  Aufbau a(n, art);
  tmincad& m = *a.m;
  for (int32_t i = 0; i < m.CObjektliste->Count(); ++i) m.CObjektliste->get(i)->janein = 1;
  m.setes_ist_was_selektiert(true);
  m.getpaint_sel_umriss(false);
  const std::vector<boden::Rohobjekt> roh = rohobjekte(m);
  auto sende = [&](uint32_t msg, int x, int y) {
    plat::sendMessage(a.fenster, msg, msg == plat::WM_MOUSEMOVE ? plat::WParam(0) : plat::WParam(plat::MK_LBUTTON),
                      plat::makelparam(x, y));
  };
  plat::sendMessage(a.fenster, plat::WM_PAINT, 0, 0);
  std::vector<double> zug, langsam, ganz, druck, zuege, los, malen, floor, ganzcpu, floorcpu;
  int runde = 0;
  for (auto _ : state) {
    const int x = breite / 2 + (runde % 2 ? 20 : -20), y = hoehe / 2;
    ++runde;
    const double c0 = cpums();
    const auto t0 = uhr::now();
    sende(plat::WM_LBUTTONDOWN, x, y);
    const auto t1 = uhr::now();
    std::vector<double> z;
    auto tz = t1;
    for (int k = 1; k <= 9; ++k) {
      sende(plat::WM_MOUSEMOVE, x + 3 * k, y + 2 * k);
      const auto t = uhr::now();
      z.push_back(ms(t - tz));
      tz = t;
    }
    sende(plat::WM_LBUTTONUP, x + 27, y + 18);
    const auto t3 = uhr::now();
    plat::sendMessage(a.fenster, plat::WM_PAINT, 0, 0);
    const auto t4 = uhr::now();
    const double c4 = cpums();
    boden::rohzeichnen(roh, breite, hoehe);
    const auto t5 = uhr::now();
    ganzcpu.push_back(c4 - c0);
    floorcpu.push_back(cpums() - c4);
    langsam.push_back(*std::max_element(z.begin(), z.end()));
    zug.push_back(median(z));
    ganz.push_back(ms(t4 - t0));
    druck.push_back(ms(t1 - t0));
    zuege.push_back(ms(tz - t1));
    los.push_back(ms(t3 - tz));
    malen.push_back(ms(t4 - t3));
    floor.push_back(ms(t5 - t4));
    // Back where it was, untimed, so that every round starts alike.
    m.undoausfuehren();
    plat::sendMessage(a.fenster, plat::WM_PAINT, 0, 0);
  }
  const double z = median(zug), g = median(ganz), f = median(floor);
  state.counters["mausbewegung_ms"] = z;
  state.counters["langsamste_ms"] = median(langsam);
  state.counters["ganzer_zug_ms"] = g;
  state.counters["boden_ms"] = f;
  state.counters["ganzer_zug_cpu_ms"] = median(ganzcpu);
  std::fprintf(stderr,
               "Auswahl ziehen, %s, %d Objekte: eine Mausbewegung %.1f ms (langsamste %.1f; Ziel <= 16 bei 100k), "
               "ganzer Zug mit Neuzeichnen %.1f ms (Ziel <= 300 bei 100k, %.2f x Boden), roher Boden %.1f ms\n"
               "  davon Druecken %.1f, neun Bewegungen %.1f, Loslassen %.1f, Neuzeichnen %.1f ms\n"
               "  Prozessorzeit: ganzer Zug %.1f ms, Boden %.1f ms; Last %.1f\n",
               name(art), n, z, median(langsam), g, f > 0 ? g / f : 0, f, median(druck), median(zuege), median(los),
               median(malen), median(ganzcpu), median(floorcpu), last());
}

// The rubber band over a drawing with nothing selected: pressed in the free
// corner at the top right, dragged over a quarter of the window in nine
// moves, let go (what lies inside is selected and its grips drawn).
void BM_editor_gummiband(benchmark::State& state) {
  const int n = int(state.range(0));
  Aufbau a(n, Zeichnung::mischung);
  tmincad& m = *a.m;
  auto sende = [&](uint32_t msg, int x, int y) {
    plat::sendMessage(a.fenster, msg, msg == plat::WM_MOUSEMOVE ? plat::WParam(0) : plat::WParam(plat::MK_LBUTTON),
                      plat::makelparam(x, y));
  };
  plat::sendMessage(a.fenster, plat::WM_PAINT, 0, 0);
  std::vector<double> zug, ganz;
  int32_t gewaehlt = 0;
  for (auto _ : state) {
    const int x = breite - 10, y = 10;
    const auto t0 = uhr::now();
    sende(plat::WM_LBUTTONDOWN, x, y);
    std::vector<double> z;
    auto tz = uhr::now();
    for (int k = 1; k <= 9; ++k) {
      sende(plat::WM_MOUSEMOVE, x - k * breite / 18, y + k * hoehe / 18);
      const auto t = uhr::now();
      z.push_back(ms(t - tz));
      tz = t;
    }
    sende(plat::WM_LBUTTONUP, x - breite / 2, y + hoehe / 2);
    ganz.push_back(ms(uhr::now() - t0));
    zug.push_back(*std::max_element(z.begin(), z.end()));
    gewaehlt = 0;
    for (int32_t i = 0; i < m.CObjektliste->Count(); ++i) gewaehlt += m.CObjektliste->get(i)->janein == 1;
    // Nothing selected again, untimed.
    m.allesdeselektieren();
    plat::sendMessage(a.fenster, plat::WM_PAINT, 0, 0);
  }
  state.counters["mausbewegung_ms"] = median(zug);
  state.counters["ganzer_zug_ms"] = median(ganz);
  std::fprintf(stderr, "Gummiband, %d Objekte: langsamste Mausbewegung %.2f ms, ganzer Zug %.1f ms (%d ausgewaehlt)\n",
               n, median(zug), median(ganz), gewaehlt);
}

}  // namespace

BENCHMARK_CAPTURE(BM_editor_neuzeichnen, mischung, Zeichnung::mischung)->Arg(10000)->Arg(30000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(7);
BENCHMARK_CAPTURE(BM_editor_neuzeichnen, dxf, Zeichnung::dxf)->Arg(10000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(7);
BENCHMARK_CAPTURE(BM_editor_neuzeichnen, zellen, Zeichnung::zellen)->Arg(10000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(7);
BENCHMARK(BM_editor_ausschnitt)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(7);
BENCHMARK_CAPTURE(BM_editor_ziehen, mischung, Zeichnung::mischung)->Arg(10000)->Arg(30000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_editor_ziehen, dxf, Zeichnung::dxf)->Arg(10000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_editor_gummiband)->Arg(10000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(5);
