// The whole calculation of the wall model on its defaults (both passes and
// the results dialog) with its progress dialog, against the same without a
// progress dialog, and the wedges of the iteration against a plain
// long-double loop over the same wedges.
#include <cstdio>
#include <cstdlib>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

#include "calc/laermwand.h"
#include "dialogs/abbruchdialog.h"
#include "platform/msgbox.h"
#include "umgebung.h"
#include "util/globale.h"

namespace {

using uhr = std::chrono::steady_clock;

// Ends the results dialog as soon as it opens.
class Schliessen : public plat::ModalResponder {
 public:
  // Answers at once with the request's default button, so no run waits for a user.
  int messageBox(const plat::MessageBoxRequest& r) override { return r.defaultButton; }
};

double ms(uhr::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// Takes a copy, so sorting leaves the caller's samples in order. With an even count it picks the
// upper of the two middle values: index 15 of 30.
double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

constexpr long double pi_l = 3.14159265358979323846264338327950288L;

// The iteration of one pass with nothing but its arithmetic: the same depth
// and angle search over the same wedges, each wedge worked out here or, with
// programm, by the wall model's own wedge routine. Returns the number of wedges.
long keile(tlaermwand& w, bool charakteristisch, long double& tiefe, bool programm) {
  const long double betar = w.boeschungsneigung * pi_l / 180, phir = w.reibungswinkel * pi_l / 180;
  const long double deltar = static_cast<long double>(w.wandreibungswinkel()) * pi_l / 180;
  const long double fk = w.wirksamerfaktorkohaesion();
  const long double eta = w.eta_erdwider;
  // The characteristic pass adds the loads as entered; the other scales each by eta and its own
  // partial factor. The moments below follow the same rule.
  const long double hk = charakteristisch ? w.hkraft_eingabe_verke + w.hkraft_eingabe_staen
                                          : w.wirksamesgamma_q() * (w.hkraft_eingabe_verke * eta) +
                                                w.wirksamesgamma_g() * (w.hkraft_eingabe_staen * eta);
  const long double mo = charakteristisch ? w.moment_eingabe_verke + w.moment_eingabe_staen
                                          : w.wirksamesgamma_q() * (w.moment_eingabe_verke * eta) +
                                                w.wirksamesgamma_g() * (w.moment_eingabe_staen * eta);
  // theta is in degrees and is not reset between depths, so each angle search starts where the
  // last one ended.
  long double tief = 3.01L, dtief = 2.0L, theta = 0.01234L, eph = 0;
  long n = 0;
  auto keil = [&]() {
    ++n;
    // This branch overwrites the depth and angles in w, and eph_d is read only after the call that
    // works it out.
    if (programm) {
      w.tief = tief;
      w.theta = theta;
      w.betar = betar;
      w.phir = phir;
      w.deltar = deltar;
      long double e = 0;
      w.erdkeilberechnen(e);
      eph = w.eph_d;
      return e;
    }
    long double tr = theta * pi_l / 180;
    // The wedge is a triangle of height tief: x is its horizontal length, l its sliding face, a
    // its area. With theta 45, betar 0 and tief 3.01, x is 3.01, l about 4.26 and a about 4.53.
    long double x = tief / (std::tan(tr) + std::tan(betar));
    long double l = x / std::cos(tr);
    long double a = x * tief / 2;
    long double c_u = fk * (l * w.korrektur_kkoh * w.kohaesion) * w.pfahlbreite;
    long double g = a * w.korrektur_reib * w.wichtedesbodens * w.pfahlbreite;
    long double c_s = 0, r_s = 0;
    // The side faces count only for mitseiten 5; otherwise both terms stay 0. The factor 2 in ew
    // stands for the two sides.
    if (w.mitseiten == 5) {
      c_s = fk * a * w.kohaesion;
      r_s = (1 - std::sin(phir)) * (a * tief / 3 * w.wichtedesbodens) * std::tan(phir);
    }
    long double s_tp = std::sin(tr + phir), c_tp = std::cos(tr + phir);
    long double ew = ((c_u + 2 * (c_s + r_s)) * (std::cos(tr) / s_tp + std::sin(tr) / c_tp) + g / c_tp) /
                     (std::cos(deltar) / s_tp - std::sin(deltar) / c_tp);
    // Only the horizontal part of the force is compared with the loads.
    eph = std::cos(deltar) * ew;
    return ew;
  };
  // The outer loop searches the depth, the inner one the angle with the smallest force at that
  // depth.
  for (;;) {
    long double dtheta = 0.1L;
    long double e_alt = keil();
    for (;;) {
      theta += dtheta;
      long double e_neu = keil();
      // Keeps stepping the same way while the force falls. Once it does not, the step turns round
      // and halves: 0.1, -0.05, 0.025 and so on. The tenth turn brings it below 0.0001 and ends
      // the search, with eph left from the last wedge tried.
      if (e_neu < e_alt) {
        e_alt = e_neu;
        continue;
      }
      dtheta = -dtheta / 2;
      if (std::fabs(dtheta) <= 0.0001L) break;
      // The search goes on from the current angle, so its larger force becomes the value to beat.
      e_alt = e_neu;
    }
    // Moment of the loads over the lever arm tief / 3. With hk 10, mo 6 and tief 3 that is 36 / 1
    // = 36.
    long double erforderlich = (hk * tief + mo) / (tief / 3);
    // Goes deeper while the wedge gives too little and shallower while it gives more than needed.
    if ((dtief > 0 && erforderlich > eph) || (dtief < 0 && erforderlich < eph)) {
      tief += dtief;
      // Ends a search that finds no balance between 0 and 100; tiefe then returns the value
      // outside that range.
      if (tief > 100 || tief <= 0) break;
      continue;
    }
    // Turning does not move tief, so the same depth gets another angle search before the next
    // step. From 2.0 the fifteenth halving gives about 0.00006 and ends the loop.
    dtief = -dtief / 2;
    if (std::fabs(dtief) > 0.0001L) continue;
    break;
  }
  tiefe = tief;
  return n;
}

void BM_Hauptcalc_Fortschritt_gegen_ohne_und_Schleife(benchmark::State& state) {
  benchumgebung::plattform("laermwand_bench");
  Schliessen antwort;
  // Must be in place before the first hauptcalc, which opens the results dialog.
  plat::ModalResponder* vorher = plat::setModalResponder(&antwort);
  tabbruchdialog fortschritt("Talvernoskarde", "", "");
  tlaermwand wand;
  mylaermwand = &wand;
  teilsicherheitskonzept = 5;
  myabbruchdialog = &fortschritt;
  // This run lies outside the timed loop, so its time enters none of the samples.
  wand.hauptcalc();
  const long double tiefe_wand = wand.tief;

  std::vector<double> mit, ohne, routine, schleife;
  long anzahl = 0;
  long double tiefe = 0;
  for (auto _ : state) {
    myabbruchdialog = &fortschritt;
    auto a = uhr::now();
    benchmark::DoNotOptimize(wand.hauptcalc());
    auto b = uhr::now();
    // With no dialog set, the same calculation runs without progress display.
    myabbruchdialog = nullptr;
    benchmark::DoNotOptimize(wand.hauptcalc());
    auto c = uhr::now();
    long double tiefe_routine = 0;
    // Both passes run in each measurement, as in hauptcalc, so the times can be compared.
    keile(wand, true, tiefe_routine, true);
    keile(wand, false, tiefe_routine, true);
    benchmark::DoNotOptimize(tiefe_routine);
    auto d = uhr::now();
    // Assigned first and then added to, so the count covers the two passes of one iteration and
    // not the whole run.
    anzahl = keile(wand, true, tiefe, false);
    anzahl += keile(wand, false, tiefe, false);
    benchmark::DoNotOptimize(tiefe);
    auto e = uhr::now();
    mit.push_back(ms(b - a));
    ohne.push_back(ms(c - b));
    routine.push_back(ms(d - c));
    schleife.push_back(ms(e - d));
    // Only the run with the dialog becomes the benchmark's own time; the other three appear just
    // as counters.
    state.SetIterationTime(std::chrono::duration<double>(b - a).count());
  }
  const double m = median(mit), o = median(ohne), r = median(routine), s = median(schleife);
  state.counters["with_dialog_ms"] = m;
  state.counters["without_ms"] = o;
  state.counters["plain_loop_ms"] = s;
  state.counters["ratio_dialog"] = o > 0 ? m / o : 0;
  // Above 1 the full calculation is slower than the bare loop: 3 ms against 2 ms gives 1.5. A zero
  // median gives 0 instead of a division by zero.
  state.counters["ratio_loop"] = s > 0 ? o / s : 0;
  state.counters["wedge_routine_ms"] = r;
  state.counters["ratio_routine_loop"] = s > 0 ? r / s : 0;
  state.counters["wedges"] = double(anzahl);
  std::printf(
      "hauptcalc: with progress dialog %.3f ms, without %.3f ms, plain long-double loop of the same %ld wedges "
      "%.3f ms; with/without %.2f (goal <= 1.5), without/loop %.2f (goal <= 2); the wall model's wedge routine over "
      "the same wedges %.3f ms, routine/loop %.2f; depth %.4Lf (loop %.4Lf)\n",
      m, o, anzahl, s, o > 0 ? m / o : 0, s > 0 ? o / s : 0, r, s > 0 ? r / s : 0, wand.tief, tiefe);
  (void)tiefe_wand;
  // The globals point at locals of this function, so they are cleared and the former responder put
  // back before those go out of scope.
  mylaermwand = nullptr;
  myabbruchdialog = nullptr;
  plat::setModalResponder(vorher);
}
BENCHMARK(BM_Hauptcalc_Fortschritt_gegen_ohne_und_Schleife)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
