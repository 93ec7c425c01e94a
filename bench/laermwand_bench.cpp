// The whole calculation of the wall model on its defaults: both passes with
// their progress and the results dialog, shown as in the program.
#include <cstdlib>

#include <benchmark/benchmark.h>

#include "app/calcanzeige.h"
#include "calc/laermwand.h"
#include "dialogs/abbruchdialog.h"
#include "dialogs/meldeanzeige.h"
#include "platform/app.h"
#include "platform/msgbox.h"

namespace {

// Ends the results dialog as soon as it opens.
class Schliessen : public plat::ModalResponder {
 public:
  int messageBox(const plat::MessageBoxRequest& r) override { return r.defaultButton; }
};

void plattform() {
  static const bool fertig = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "laermwand_bench";
    static char* argv[] = {name, nullptr};
    if (!plat::applicationExists()) plat::initApplication(argc, argv);
    meldeanzeigeeinrichten();
    calcanzeigeeinrichten();
    return true;
  }();
  (void)fertig;
}

void BM_Hauptcalc(benchmark::State& state) {
  plattform();
  Schliessen antwort;
  plat::ModalResponder* vorher = plat::setModalResponder(&antwort);
  tabbruchdialog fortschritt("Talvernoskarde", "", "");
  myabbruchdialog = &fortschritt;
  tlaermwand wand;
  mylaermwand = &wand;
  teilsicherheitskonzept = 5;
  for (auto _ : state) benchmark::DoNotOptimize(wand.hauptcalc());
  mylaermwand = nullptr;
  myabbruchdialog = nullptr;
  plat::setModalResponder(vorher);
}

}  // namespace

BENCHMARK(BM_Hauptcalc)->Unit(benchmark::kMillisecond);
