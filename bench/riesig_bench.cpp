// Paints whose work once grew with a coordinate: the system drawing of a data
// set whose wind block reaches 9.6e11 m below the sheet (the worst file found
// by fuzzing; before it was bounded the paint would have taken about a month),
// the same hatching alone, and a dashed line starting 1e7 mm off the
// image. Each must stay well under a second.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/blattglobale.h"
#include "app/datendatei.h"
#include "app/legenden.h"
#include "app/systemlegende.h"
#include "plot/geraetestift.h"
#include "calc/bodin1993.h"
#include "calc/din1054.h"
#include "calc/laermwand.h"
#include "calc/nachweisverttrag.h"
#include "calc/winddruecke.h"
#include "platform/app.h"
#include "platform/dc.h"
#include "platform/msgbox.h"
#include "plot/kern.h"
#include "plot/schraff.h"
#include "plot/steuertext.h"
#include "plot/texte.h"
#include "util/globale.h"
#include "util/stifte.h"

namespace {

const std::filesystem::path quelle = std::filesystem::path(__FILE__).parent_path().parent_path();

// Boxes (the load's "Sockelhöhe < 0.0 !") take their default button.
struct Antworter : plat::ModalResponder {
  int messageBox(const plat::MessageBoxRequest& r) override { return r.defaultButton; }
};

void vorbereiten() {
  static bool fertig = false;
  if (fertig) return;
  fertig = true;
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  static int argc = 1;
  static char name[] = "riesig_bench";
  static char* argv[] = {name, nullptr};
  if (!plat::applicationExists()) plat::initApplication(argc, argv);
  static Antworter antworter;
  plat::setModalResponder(&antworter);
  programmordner = (quelle / "resources").string() + "/";
  programmname = "Talvernoskarde";
}

// An A3 sheet of 1 pixel per mm as the screen.
plat::Hdc blatt() {
  plat::Hdc dc = plat::createImageDC(420, 297);
  aktdc = dc;
  clientlinks = clientoben = scrolloffsetx = scrolloffsety = 0;
  clientbreite = bildschirmbreite = 420;
  clienthoehe = bildschirmhoehe = 297;
  grundteiler = zoomteiler = 12768.0 / 297;
  grinit("", geraet_bildschirm, false, 297.0, 1.0);
  setzestiftdirekt(0, 0, 0, 0.1f);
  return dc;
}

void blattende(plat::Hdc dc) {
  aktdc = nullptr;
  plat::deleteDC(dc);
  stifteundregionenfreigeben();
}

void BM_systemzeichnung_sockel_e11(benchmark::State& state) {
  vorbereiten();
  auto wand = std::make_unique<tlaermwand>();
  auto wind = std::make_unique<twinddruecke>();
  auto stahl = std::make_unique<t_bodin_en1993>();
  auto beton = std::make_unique<tdin1054_neu>();
  auto vertikal = std::make_unique<tnachweisverttrag>();
  auto liste = std::make_unique<tsumme_v_stringlist>();
  mylaermwand = wand.get();
  mywinddruecke = wind.get();
  mybodin_en1993 = stahl.get();
  mydin1054_neu = beton.get();
  mynachweisverttrag = vertikal.get();
  mysumme_v_stringlist = liste.get();
  legendenanlegen();
  // A reader that refuses the value leaves the geometry to be set directly.
  if (!datendateilesen((quelle / "tests/data/wind_sockel_e11.tvk_lsw").string())) {
    modus_mebgs = 5;
    teilsicherheitskonzept = 5;
    mylaermwand->sockelhoehe = -9.6e11L;
  }
  plat::Hdc dc = blatt();
  blattmassstab = 1;
  for (auto _ : state) mysystemlegende->paint_neu();
  blattende(dc);
  legendenfreigeben();
  mylaermwand = nullptr;
  mywinddruecke = nullptr;
  mybodin_en1993 = nullptr;
  mydin1054_neu = nullptr;
  mynachweisverttrag = nullptr;
  mysumme_v_stringlist = nullptr;
}

// The wind block alone: 20 mm wide, from the middle of the sheet down to
// -9.6e11 mm, hatched every 3 mm at 0 and 45 degrees.
void BM_schraffieren_bis_e11(benchmark::State& state) {
  vorbereiten();
  plat::Hdc dc = blatt();
  pspace(0, 420.0 / 297, 0, 1);
  map(0, 420, 0, 297);
  cspace(0, 420.0 / 297, 0, 1);
  tschraff s;
  s.add(200, 150);
  s.add(220, 150);
  s.add(220, -9.6e11);
  s.add(200, -9.6e11);
  for (auto _ : state) {
    s.schraffieren(0, 3, 0);
    s.schraffieren(45, 3, 0);
  }
  blattende(dc);
}

void BM_strichlinie_von_weit_her(benchmark::State& state) {
  vorbereiten();
  plat::Hdc dc = blatt();
  pspace(0, 420.0 / 297, 0, 1);
  map(0, 420, 0, 297);
  setstrichelung(1, 2.0);
  for (auto _ : state) {
    positn(-1e7, 150);
    join(400, 150);
  }
  setstrichelung(0, 5.0);
  blattende(dc);
}

}  // namespace

BENCHMARK(BM_systemzeichnung_sockel_e11)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_schraffieren_bis_e11)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_strichlinie_von_weit_her)->Unit(benchmark::kMillisecond);

namespace {

// A text line of 60000 characters, as a damaged file could hold one for a
// legend title, written across the sheet and far beyond it.
void BM_langer_text(benchmark::State& state) {
  vorbereiten();
  plat::Hdc dc = blatt();
  pspace(0, 420.0 / 297, 0, 1);
  map(0, 420, 0, 297);
  cspace(0, 420.0 / 297, 0, 1);
  ctrmag(30);
  const std::string text(60000, 'W');
  for (auto _ : state) {
    positn(10, 150);
    steuertextroh(text);
  }
  blattende(dc);
}

}  // namespace

BENCHMARK(BM_langer_text)->Unit(benchmark::kMillisecond);
