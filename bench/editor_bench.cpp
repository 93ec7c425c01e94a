// The editor at scale: drawings of 10k to 200k mixed objects (lines of
// several widths and dash kinds, circles, arcs as Bezier curves, texts,
// filled polygons and rectangles) on a 1920 x 1080 window.
//  - repaint: the editor's paint into an image, against the same segments,
//    polygons and texts drawn with a bare QPainter in the same run (the raw
//    floor; goal <= 1.5x);
//  - drag: every object selected and moved with the mouse; one mouse move
//    (goal <= 16 ms at 100k) and the whole move from the press to the
//    repaint after the button is let go (goal <= 300 ms at 100k), also as a
//    ratio to the floor, with where its time goes;
//  - rubber band: a selection by the rubber band over a quarter of the
//    window, its slowest mouse move and the whole of it.
// Times are the median of several rounds; ratios and times are printed.
// TVK_BENCH_NUR_MALEN=1 leaves the floor out of the repaint (for a profile).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "boden.h"
#include "cadmodel/bezier.h"
#include "cadmodel/objekt.h"
#include "cadmodel/objektliste.h"
#include "minicad/mincad.h"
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

int pixelbreite(float mm) { return std::max(1, int(std::lround(mm * hoehe / 297.0))); }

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
      o.hoehe = int(std::lround(t.gross * hoehe / 297.0));
      o.text = t.s_s_t;
      punkt(o, t.x1, t.y1 + t.gross);
    } else if (ob.polyg) {
      o.art = boden::Rohobjekt::flaeche;
      o.farbe = farbe({ob.polyg->myumrisstift.r, ob.polyg->myumrisstift.g, ob.polyg->myumrisstift.b});
      o.breite = pixelbreite(ob.polyg->myumrisstift.penwidth);
      o.fuellung = farbe(ob.polyg->fuellfarbe);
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
  explicit Aufbau(int n) {
    benchumgebung::plattform("editor_bench");
    static bool klasse = [] {
      plat::registerClass({"EditorBench", 0, hostproc, plat::rgb(255, 255, 255)});
      return true;
    }();
    (void)klasse;
    programmordner = (std::filesystem::path(__FILE__).parent_path().parent_path() / "resources").string() + "/";
    ucollecstarten();
    fenster = plat::createWindow("EditorBench", "Editor", plat::WS_OVERLAPPEDWINDOW | plat::WS_VISIBLE, 0, 0, breite,
                                 hoehe, nullptr);
    hauptfenster = fenster;
    plat::processEvents();
    mincadversion = 2;
    schriftslotserzeugen();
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
    fuellen(*m, n);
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

void BM_editor_neuzeichnen(benchmark::State& state) {
  const int n = int(state.range(0));
  Aufbau a(n);
  plat::Hdc dc = plat::createImageDC(breite, hoehe);
  const std::vector<boden::Rohobjekt> roh = rohobjekte(*a.m);
  std::vector<double> editor, floor;
  for (auto _ : state) {
    auto t0 = uhr::now();
    a.malen(dc);
    auto t1 = uhr::now();
    if (!std::getenv("TVK_BENCH_NUR_MALEN")) boden::rohzeichnen(roh, breite, hoehe);
    auto t2 = uhr::now();
    editor.push_back(ms(t1 - t0));
    floor.push_back(ms(t2 - t1));
  }
  plat::deleteDC(dc);
  const double e = median(editor), f = median(floor);
  state.counters["editor_ms"] = e;
  state.counters["boden_ms"] = f;
  state.counters["verhaeltnis"] = f > 0 ? e / f : 0;
  std::fprintf(stderr, "Editor neu zeichnen, %d Objekte: %.1f ms, roher Boden %.1f ms, Verhältnis %.2f (Ziel <= 1.5)\n",
               n, e, f, f > 0 ? e / f : 0);
}

// Everything selected, the button pressed in the selection's middle and
// the mouse moved nine times by a few pixels, then let go and the window
// repainted. The whole move is all of that; one mouse move is the median
// of the nine, the slowest is printed too; and where the time goes: press,
// the nine moves, release (the undo record), repaint.
void BM_editor_ziehen(benchmark::State& state) {
  const int n = int(state.range(0));
  Aufbau a(n);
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
  std::vector<double> zug, langsam, ganz, druck, zuege, los, malen, floor;
  int runde = 0;
  for (auto _ : state) {
    const int x = breite / 2 + (runde % 2 ? 20 : -20), y = hoehe / 2;
    ++runde;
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
    boden::rohzeichnen(roh, breite, hoehe);
    const auto t5 = uhr::now();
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
  std::fprintf(stderr,
               "Auswahl ziehen, %d Objekte: eine Mausbewegung %.1f ms (langsamste %.1f; Ziel <= 16 bei 100k), "
               "ganzer Zug mit Neuzeichnen %.1f ms (Ziel <= 300 bei 100k, %.2f x Boden), roher Boden %.1f ms\n"
               "  davon Druecken %.1f, neun Bewegungen %.1f, Loslassen %.1f, Neuzeichnen %.1f ms\n",
               n, z, median(langsam), g, f > 0 ? g / f : 0, f, median(druck), median(zuege), median(los),
               median(malen));
}

// The rubber band over a drawing with nothing selected: pressed in the free
// corner at the top right, dragged over a quarter of the window in nine
// moves, let go (what lies inside is selected and its grips drawn).
void BM_editor_gummiband(benchmark::State& state) {
  const int n = int(state.range(0));
  Aufbau a(n);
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

BENCHMARK(BM_editor_neuzeichnen)->Arg(10000)->Arg(30000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(7);
BENCHMARK(BM_editor_ziehen)->Arg(10000)->Arg(30000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_editor_gummiband)->Arg(10000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond)->Iterations(5);
