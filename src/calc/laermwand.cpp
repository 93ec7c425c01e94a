/*
 * Finds the embedment depth at which the passive earth resistance in front of a pile balances the
 * wall's loads, and stores the wall with its results in the data file. hauptcalc runs
 * tiefeniteration twice, with characteristic and then with design loads; for each trial depth an
 * inner search varies the angle of the sliding wedge until its resistance is smallest. Both passes
 * write the same fields, so the design pass's values remain at the end. Floating-point flags serve
 * as the fault signal throughout, which is why they are cleared at the start of a pass and
 * shielded from the progress dialog's work. A single field table describes the file block for
 * writing and reading.
 */
#include "calc/laermwand.h"

#include <algorithm>

#include <cfenv>
#include <cmath>

#include "calc/anzeige.h"
#include "calc/erddruck.h"
#include "platform/textfile.h"
#include "util/globale.h"
#include "util/gutil.h"
#include "util/mathe.h"
#include "util/meldesenke.h"
#include "util/meldung.h"
#include "util/uebersetzer.h"
#include "util/dateifelder.h"
#include "util/zahltext.h"

tlaermwand* mylaermwand = nullptr;

int32_t geaendert = 0;

namespace {

constexpr long double pi_l = 3.14159265358979323846264338327950288L;

// Arithmetic faults of a pass, in the order they are reported.
enum class Rechenfehler { keiner, division, ueberlauf, ungueltig };

// Several flags may be raised at once; the first in this order is the one reported.
Rechenfehler rechenfehler() {
  int f = std::fetestexcept(FE_DIVBYZERO | FE_OVERFLOW | FE_INVALID);
  if (f & FE_DIVBYZERO) return Rechenfehler::division;
  if (f & FE_OVERFLOW) return Rechenfehler::ueberlauf;
  if (f & FE_INVALID) return Rechenfehler::ungueltig;
  return Rechenfehler::keiner;
}

void meldefehler(Rechenfehler f) {
  const char* text = f == Rechenfehler::division    ? "Division durch Null !|"
                     : f == Rechenfehler::ueberlauf ? "Gleitkomma-Überlauf !|"
                                                    : "Ungültige Gleitkommaoperation !|";
  dialogmeldungton("Fehler", text, "OK      |", 1, 0);
}

// The progress dialog pumps the program's messages; whatever floating-point
// flags that work leaves behind must not count as faults of the pass.
template <class F>
auto ohneflags(F f) {
  // Restoring the saved flags also removes those that f raised. f has to return a value, since the
  // result is held in r meanwhile.
  std::fexcept_t flags;
  std::fegetexceptflag(&flags, FE_ALL_EXCEPT);
  auto r = f();
  std::fesetexceptflag(&flags, FE_ALL_EXCEPT);
  return r;
}

// A poll of the cancel button pumps the program's messages.
bool abbruchgewuenscht() {
  return ohneflags([] { return abgebrochen(); });
}

std::string zahl(long double v, int stellen) { return reellzahltext(1, stellen, static_cast<double>(v)); }

}  // namespace

// In degrees, like reibungswinkel: a ratio of 0.5 with 30 degrees gives 15. Concept 5 takes the
// new ratio, every other value the old one.
double tlaermwand::wandreibungswinkel() const {
  return static_cast<double>((teilsicherheitskonzept == 5 ? wandreibung_passiv_neu : wandreibung_passiv_alt) *
                             reibungswinkel);
}
// The partial factors on loads count only under concept 5 and the cohesion factor below only under
// concept 6; elsewhere they are 1.0, whatever the fields hold.
double tlaermwand::wirksamesgamma_q() const {
  return teilsicherheitskonzept == 5 ? static_cast<double>(gamma_q) : 1.0;
}
double tlaermwand::wirksamesgamma_g() const {
  return teilsicherheitskonzept == 5 ? static_cast<double>(gamma_g) : 1.0;
}
double tlaermwand::wirksamerfaktorkohaesion() const {
  return teilsicherheitskonzept == 6 ? static_cast<double>(faktorkohaesion) : 1.0;
}

// Without a wall these functions return neutral values, so callers can multiply by them at any
// time.
double getgamma_q() { return mylaermwand ? mylaermwand->wirksamesgamma_q() : 1.0; }
double getgamma_g() { return mylaermwand ? mylaermwand->wirksamesgamma_g() : 1.0; }
double getfaktorkohaesion() { return mylaermwand ? mylaermwand->wirksamerfaktorkohaesion() : 1.0; }
double getwandreibungswinkel() { return mylaermwand ? mylaermwand->wandreibungswinkel() : 0.0; }

// One element more than maxfelder, because the curve points run from 0 to maxfelder inclusive.
tlaermwand::tlaermwand() : epi(maxfelder + 1), mom(maxfelder + 1), hor(maxfelder + 1) {}

bool tlaermwand::hauptcalc() {
  fortschrittstarten(2);
  // This pass sets berechnet to 1 on success. If the design pass then fails or is cancelled, the
  // reset further down is what keeps its half-finished fields from passing as results.
  bool gut = tiefeniteration(true);
  if (gut) gut = tiefeniteration(false);
  eph_k = eph_d * eta_erdwider;
  eph2_k = eph2_d * eta_erdwider;
  fortschrittbeenden();
  // Fields of an interrupted pass are no results.
  if (!gut) berechnet = 0;
  return gut;
}

const tlaermwand::keilwinkel& tlaermwand::feste_winkel() {
  keilwinkel& w = winkel_;
  // The three angles stay fixed during a pass while the wedge is worked out for every trial theta,
  // so their functions are kept until one of the angles changes.
  if (!w.gueltig || w.betar != betar || w.phir != phir || w.deltar != deltar) {
    w.betar = betar;
    w.phir = phir;
    w.deltar = deltar;
    w.tan_beta = std::tan(betar);
    w.sin_phi = std::sin(phir);
    w.tan_phi = std::tan(phir);
    w.cos_delta = std::cos(deltar);
    w.sin_delta = std::sin(deltar);
    // A result that is no number raised a fault flag; worked out afresh each
    // time, it raises it again in every wedge, as without the cache.
    w.gueltig = std::isfinite(w.tan_beta) && std::isfinite(w.sin_phi) && std::isfinite(w.tan_phi) &&
                std::isfinite(w.cos_delta) && std::isfinite(w.sin_delta);
  }
  return w;
}

// The arithmetic of one wedge; each angle function is called once.
void tlaermwand::erdkeil(long double& e, long double& horizontal, long double& x, long double& l, long double& a,
                         long double& c_u, long double& g, long double& c_s, long double& r_s, long double& c_tp,
                         long double& tr) {
  // Needs betar, phir, deltar, theta, tief and the two correction factors to be set. It changes no
  // result field of the wall, only the angle cache; erdkeilberechnen decides what is taken over.
  const keilwinkel& w = feste_winkel();
  long double f_reib = korrektur_reib, f_koh = korrektur_kkoh;
  tr = theta * pi_l / 180;
  const long double sin_t = std::sin(tr), cos_t = std::cos(tr);
  // Horizontal reach of the sliding surface until it meets the falling ground. With tief = 3,
  // theta = 30 degrees and level ground, x = 3 / 0.577 = 5.196, l = 6.0 and a = 7.794.
  x = tief / (std::tan(tr) + w.tan_beta);
  l = x / cos_t;
  a = x * tief / 2;
  long double fk = wirksamerfaktorkohaesion();
  c_u = fk * (l * f_koh * kohaesion) * pfahlbreite;
  g = a * f_reib * wichtedesbodens * pfahlbreite;
  c_s = 0;
  r_s = 0;
  // Forces on one side face of the wedge: cohesion over its area, and friction from the earth
  // pressure at rest with the coefficient 1 - sin(phi). They act on the side area, so pfahlbreite
  // does not enter, nor do the correction factors.
  if (mitseiten == 5) {
    c_s = fk * a * kohaesion;
    r_s = (1 - w.sin_phi) * (a * tief / 3 * wichtedesbodens) * w.tan_phi;
  }
  long double s_tp = std::sin(tr + phir);
  c_tp = std::cos(tr + phir);
  // Equilibrium of the wedge, with the side forces counted twice for the two faces. Without
  // cohesion, side forces and wall friction it reduces to g * tan(theta + phi): for the wedge
  // above, phi = 30 degrees, a width of 1 and no correction, 7.794 * 1.732 = 13.5 times the unit
  // weight, which is a coefficient of 3 on tief² / 2.
  e = ((c_u + 2 * (c_s + r_s)) * (cos_t / s_tp + sin_t / c_tp) + g / c_tp) /
      (w.cos_delta / s_tp - w.sin_delta / c_tp);
  horizontal = w.cos_delta * e;
}

bool tlaermwand::erdkeilberechnen(long double& e) {
  // The faults of this wedge alone count. Saving, clearing and restoring
  // the whole floating-point environment costs more than the wedge, so
  // that is done only when the caller left a fault flag standing.
  constexpr int fehlerflags = FE_DIVBYZERO | FE_OVERFLOW | FE_INVALID;
  // In the normal case no flag stands and saving is skipped; otherwise the caller's flags are kept
  // in vorher and put back after a good wedge.
  const bool sauber = std::fetestexcept(fehlerflags) == 0;
  std::fexcept_t vorher;
  if (!sauber) {
    std::fegetexceptflag(&vorher, FE_ALL_EXCEPT);
    std::feclearexcept(FE_ALL_EXCEPT);
  }
  long double ew, horizontal, x, l, a, c_u, g, c_s, r_s, c_tp, tr;
  erdkeil(ew, horizontal, x, l, a, c_u, g, c_s, r_s, c_tp, tr);

  // Set even for a faulty wedge; the geometry and force fields below keep the last good one.
  thetar = tr;
  Rechenfehler fehler = rechenfehler();
  if (fehler != Rechenfehler::keiner) {
    if (fehler == Rechenfehler::division) {
      e = 0;
      eph_d = 0;
    }
    // The fault flags stay raised on this path. The caller gives up the pass, and the next pass
    // clears them at its start.
    meldefehler(fehler);
    return false;
  }
  hilfslinie = x;
  fugenlaenge = l;
  flaeche = a;
  kohkraft_unten = c_u;
  reibkraft_seite = 2 * r_s;
  kohkraft_seite = 2 * c_s;
  reibkraft_unten = g / c_tp;
  // Each good wedge overwrites eph_d, so after the angle search it belongs to the last angle
  // tried, a tiny step from the minimum.
  eph_d = horizontal;
  e = ew;
  if (!sauber) std::fesetexceptflag(&vorher, FE_ALL_EXCEPT);
  return true;
}

bool tlaermwand::tiefeniteration(bool charakteristisch) {
  // Flags left by earlier work would otherwise be reported as faults of this pass.
  std::feclearexcept(FE_ALL_EXCEPT);
  // Closes the progress dialog before the message appears; true means that the caller has to leave
  // the pass.
  auto fehlerende = []() {
    Rechenfehler f = rechenfehler();
    if (f == Rechenfehler::keiner) return false;
    fortschrittbeenden();
    meldefehler(f);
    return true;
  };

  double f_reib = 1.0, f_koh = 1.0;
  try {
    // Must come before the first wedge, because it stores the two correction factors in this wall
    // and erdkeil reads them from there.
    erdwiderstandskorrektur(*this, f_reib, f_koh, static_cast<double>(boeschungsneigung));
  } catch (const EInvalidArgument&) {
    fortschrittbeenden();
    dialogmeldungton("Fehler", "Erdwiderstandskorrektur: abs(beta) zu groß !|", "OK      |", 1, 0);
    return false;
  }
  if (fehlerende()) return false;

  anziter = 0;
  ohneflags([] {
    fortschrittfenstertext("Talvernoskarde nach ZTV-Lsw 88", 0);
    return 0;
  });
  // Translated once here, since the texts are shown again at every step of the loops.
  const std::string tiefetext = uebersetzedialog("Tiefe = ");
  const std::string thetatext = uebersetzedialog("theta = ");

  tief = 3.01L;
  dtief = 2.0L;
  betar = boeschungsneigung * pi_l / 180;
  phir = reibungswinkel * pi_l / 180;
  deltar = static_cast<long double>(wandreibungswinkel()) * pi_l / 180;
  // In degrees and just above 0: on level ground theta = 0 would make the wedge's reach a division
  // by zero. The angle is not reset for the next depth, so each search starts from the previous
  // minimum.
  theta = 0.01234L;

  if (charakteristisch) {
    my_hkraft = hkraft_eingabe_verke + hkraft_eingabe_staen;
    my_moment = moment_eingabe_verke + moment_eingabe_staen;
  } else {
    // Design loads carry the partial factor and eta_erdwider, so the resistance itself stays
    // unreduced in the comparison. With factors 1.5 and 1.4, a load of 10 counts as 21.
    my_hkraft = wirksamesgamma_q() * (hkraft_eingabe_verke * eta_erdwider) +
                wirksamesgamma_g() * (hkraft_eingabe_staen * eta_erdwider);
    my_moment = wirksamesgamma_q() * (moment_eingabe_verke * eta_erdwider) +
                wirksamesgamma_g() * (moment_eingabe_staen * eta_erdwider);
  }
  if (fehlerende()) return false;

  for (;;) {
    fortschritttext(tiefetext + zahl(tief, 3), 1, 1);
    if (abbruchgewuenscht()) {
      fortschrittbeenden();
      return false;
    }
    // The step starts anew at each depth, while theta carries on from where it was.
    dtheta = 0.1L;
    long double e_alt = 0, e_neu = 0;
    if (!erdkeilberechnen(e_alt)) {
      fortschrittbeenden();
      return false;
    }
    for (;;) {
      ++anziter;
      theta += dtheta;
      // The search has run past any usable wedge, for instance when the resistance keeps falling
      // with the angle.
      if (std::fabs(theta) > 90.0L) {
        fortschrittbeenden();
        dialogmeldungton("Fehler bei Iteration",
                         "abs(theta) > 90.0° !|Berechnung wird abgebrochen.|Tiefe = " + zahl(tief, 3) + "|",
                         "OK      |", 1, 0);
        return false;
      }
      fortschritttext(thetatext + zahl(theta, 4), 2, 1);
      if (abbruchgewuenscht()) {
        fortschrittbeenden();
        return false;
      }
      if (!erdkeilberechnen(e_neu)) {
        fortschrittbeenden();
        return false;
      }
      // Still falling, so go on in the same direction with the same step.
      if (e_neu < e_alt) {
        e_alt = e_neu;
        continue;
      }
      // The resistance did not fall, so the minimum has been passed: turn round with half the
      // step. Ten halvings take 0.1 to 0.000098 degrees, which ends the search.
      dtheta = -dtheta / 2;
      if (std::fabs(dtheta) <= 0.0001L) break;
      e_alt = e_neu;
    }

    // Moment balance about the foot: the resistance grows linearly with depth, so its resultant
    // acts at a third of tief above the foot. A force of 10 and a moment of 20 at tief = 3 need
    // (30 + 20) / 1 = 50.
    long double erforderlich = (my_hkraft * tief + my_moment) / (tief / 3);
    if (fehlerende()) return false;
    // Going down, the depth grows while the need exceeds the resistance; going up, it shrinks
    // while there is a surplus. The lower bound also keeps tief / 3 above from becoming zero.
    if ((dtief > 0 && erforderlich > eph_d) || (dtief < 0 && erforderlich < eph_d)) {
      tief += dtief;
      // Without a bound the search runs on for ever when no depth balances
      // the loads, and the design pass cannot be cancelled.
      if (tief > grenztiefe || tief <= 0) {
        fortschrittbeenden();
        dialogmeldungton("Fehler bei Iteration",
                         "Kein Gleichgewicht zwischen 0 m und " + zahl(grenztiefe, 2) +
                             " m Tiefe gefunden !|Berechnung wird abgebrochen.|",
                         "OK      |", 1, 0);
        return false;
      }
      continue;
    }
    // The balance was crossed, so the search turns round with half the step and first works out
    // the same depth again. Fifteen halvings bring 2.0 below 0.0001 m.
    dtief = -dtief / 2;
    if (std::fabs(dtief) > 0.0001L) continue;
    break;
  }

  // Largest ordinate of the triangular pressure at depth tief. With eph_d = 90, tief = 3 and a
  // width of 1 it is 60.
  sigeph = 2 * eph_d / (tief * pfahlbreite);
  // Extra depth for the resistance that exceeds the horizontal load; eph2_d then comes out as just
  // that difference. With a load of 30 in the example, deltatief = 0.5 * 60 / 60 = 0.5 and eph2_d
  // = 60.
  deltatief = 0.5L * (eph_d - my_hkraft) / (pfahlbreite * sigeph);
  eph2_d = 2 * sigeph * deltatief * pfahlbreite;
  // Depth at which the pressure above has used up the horizontal load, so that the shear force is
  // zero and the moment largest. In the example it is the root of 2 * 30 * 3 / 60, or 1.732.
  x0 = std::sqrt(2 * my_hkraft * tief / (pfahlbreite * sigeph));
  // The load's lever arm x0 less the pressure's x0 / 3 leaves two thirds. The division takes
  // eta_erdwider out of the design loads again.
  max_moment = (2.0L / 3.0L * my_hkraft * x0 + my_moment) / eta_erdwider;
  if (fehlerende()) return false;

  // The design pass goes on with the progress dialog of the characteristic
  // pass, so that it too shows its progress and can be cancelled.
  if (!charakteristisch) fortschrittbeenden();
  // Works out the characteristic resistances after both passes, but shows the results after the
  // design pass only.
  ergebnisdialog(!charakteristisch);
  versionstext = programmname + " / " + "Merkblatt-Version 1.00" + " / " + "02.10.2018";
  berechnet = 1;
  return true;
}

void tlaermwand::ergebnisdialog(bool zeigen) {
  eph_k = eph_d * eta_erdwider;
  eph2_k = eph2_d * eta_erdwider;
  if (zeigen) calcanzeige().laermwandergebnisse(*this);
}

long double tlaermwand::getplotwert(int32_t nr) const {
  // The bound is inclusive, matching the vectors' size; a number outside reads as 0 and not past
  // the end.
  if (nr < 0 || nr > maxfelder) return 0.0L;
  switch (artplotwert) {
    case 1: return mom[static_cast<size_t>(nr)];
    case 2: return hor[static_cast<size_t>(nr)];
    // The earth pressure is plotted with its sign turned.
    case 3: return -epi[static_cast<size_t>(nr)];
    default: return 0.0L;
  }
}

std::string tlaermwand::getplotwertname() const {
  switch (artplotwert) {
    case 1: return "M";
    case 2: return "Q";
    case 3: return "eph";
    default: return "";
  }
}

// ---- The wall block of the data file ----------------------------------------

namespace {

constexpr long double ergebnisgrenze = 1e12L;  // results: far beyond any wall
constexpr long double lastgrenze = 1e9L;        // kN, kN·m
constexpr long double winkelgrenze = 360.0L;    // degrees or radians

}  // namespace

// The order of the entries is the file format, and the limits apply to what is read. The table
// holds references to w and wandreibung, so both must outlive it.
tfelder wandblockfelder(tlaermwand& w, long double& wandreibung) {
  const long double e = ergebnisgrenze;
  tfelder t;
  t.reell(w.boeschungsneigung, "Böschungsneigung", 0.0L, 50.0L).offen(true, true)
      .reell(w.reibungswinkel, "Reibungswinkel", 0.0L, 85.0L).offen(false, true)
      .reell(w.kohaesion, "Kohäsion", 0.0L, 1e4L)
      .reell(w.wichtedesbodens, "Wichte", 0.0L, 100.0L).offen(true)
      // Written for older readers; it follows from the ratios.
      .reell(wandreibung, "Wandreibungswinkel", -winkelgrenze, winkelgrenze)
      .zeile('#')
      .reell(w.wandreibung_passiv_alt, "Wandreibung passiv (alt)", -1.0L, 1.0L)
      .reell(w.wandreibung_passiv_neu, "Wandreibungswinkel/Reibungswinkel", 0.0L, 1.0L)
      .schalter(w.mitkorrektur, "Korrektur")
      .reell(w.korrektur_reib, "Korrektur Reibung", 0.0L, 10.0L).fest(4)
      .reell(w.korrektur_kkoh, "Korrektur Kohäsion", 0.0L, 10.0L).fest(4)
      .ohneraute([&w](const std::string& z) {
        // The older form: the old ratio alone.
        w.wandreibung_passiv_alt = langwort(trimmeleerzeichen(z), "Wandreibung passiv (alt)", -1.0L, 1.0L);
        // The older form has no value for the new ratio, so it gets a fixed one and does not keep
        // that of the previous wall.
        w.wandreibung_passiv_neu = 0.5L;
      })
      .reell(w.my_moment, "Moment", -e, e)
      .reell(w.my_hkraft, "Horizontalkraft", -e, e)
      .reell(w.moment_eingabe_verke, "M,q,k", 0.0L, lastgrenze)
      .reell(w.hkraft_eingabe_verke, "H,q,k", 0.0L, lastgrenze)
      .reell(w.max_moment, "max. Moment", -e, e)
      .reell(w.x0, "x0", -e, e)
      .reell(w.pfahlbreite, "Breite des Pfahls", 0.0L, 100.0L).offen(true)
      .reell(w.tief1, "Tiefe 1", -e, e)
      .reell(w.tief, "Tiefe", -e, e)
      .reell(w.dtief, "Tiefenschritt", -e, e)
      .reell(w.eta_erdwider, "gamma(Ep)", 0.0L, 100.0L).offen(true)
      .reell(w.theta, "Gleitflächenwinkel", -winkelgrenze, winkelgrenze)
      .reell(w.dtheta, "Winkelschritt", -winkelgrenze, winkelgrenze)
      .reell(w.thetar, "theta", -winkelgrenze, winkelgrenze)
      .reell(w.betar, "beta", -winkelgrenze, winkelgrenze)
      .reell(w.phir, "phi", -winkelgrenze, winkelgrenze)
      .reell(w.deltar, "delta", -winkelgrenze, winkelgrenze)
      .reell(w.deltatief, "Zusatztiefe", -e, e)
      .reell(w.hilfslinie, "Hilfslinie", -e, e)
      .reell(w.fugenlaenge, "Fugenlänge", -e, e)
      .reell(w.flaeche, "Fläche", -e, e)
      .ganz(w.anziter, "Anzahl der Iterationen", 0, INT32_MAX)
      .schalter(w.mitseiten, "Mit Seitenkräften")
      .reell(w.xlinks, "x links", -e, e)
      .reell(w.xrechts, "x rechts", -e, e)
      .reell(w.yunten, "y unten", -e, e)
      .reell(w.yoben, "y oben", -e, e);
  // A pair of forces; the older form holds one value for both.
  auto paar = [&t, e](long double& a, long double& b, const char* na, const char* nb) {
    // The inner function keeps references to the wall's fields themselves, not to locals of paar,
    // so it stays usable when the table is read later.
    t.zeile('#').reell(a, na, -e, e).reell(b, nb, -e, e).ohneraute([&a, &b, na, e](const std::string& z) {
      a = langwort(trimmeleerzeichen(z), na, -e, e);
      b = a;
    });
  };
  paar(w.eph_d, w.eph_k, "eph,d", "eph,k");
  paar(w.eph2_d, w.eph2_k, "eph2,d", "eph2,k");
  t.reell(w.sigeph, "sigma eph", -e, e).ganz(w.artplotwert, "Art des Plotwerts", 0, 3);
  // The curves of a calculated wall: count, then hor mom epi a line, written
  // with three decimals.
  t.block(
      [&w](plat::TextFile& f) {
        if (berechnet == 0) return;
        // A count below 0 is a calculated wall without a curve: no lines follow.
        const int32_t n = std::clamp(w.anzfelder, -1, tlaermwand::maxfelder);
        // The number is the last index, not the number of lines: 2 is followed by three lines, for
        // points 0 to 2. The limits match those of the reader, so a written block passes its check
        // and stays inside the vectors.
        f.writeLine(ganzzahltext(n, 0));
        for (int32_t i = 0; i <= n; ++i) {
          const size_t k = size_t(i);
          f.writeLine(dateifest(w.hor[k], 3) + " " + dateifest(w.mom[k], 3) + " " + dateifest(w.epi[k], 3));
        }
      },
      [&w, e](plat::TextFile& f) {
        // The block itself does not say whether curves follow. berechnet must therefore already
        // have the value it had at writing, or the lines after it are taken for something else.
        if (berechnet == 0) return;
        const int32_t n = ganzwort(zeilenwoerter(f, 1)[0], "Anzahl der Kurvenpunkte", -1, tlaermwand::maxfelder);
        w.anzfelder = n;
        for (int32_t i = 0; i <= n; ++i) {
          const size_t k = size_t(i);
          const std::vector<std::string> z = zeilenwoerter(f, 3);
          w.hor[k] = langwort(z[0], "Kurvenwert", -e, e);
          w.mom[k] = langwort(z[1], "Kurvenwert", -e, e);
          w.epi[k] = langwort(z[2], "Kurvenwert", -e, e);
        }
      });
  return t;
}

void tlaermwand::save(plat::TextFile& f) const {
  tlaermwand& w = const_cast<tlaermwand&>(*this);  // the table only reads it here
  // Worked out afresh from the ratios for the file, as the wall has no field for it.
  long double wandreibung = wandreibungswinkel();
  wandblockfelder(w, wandreibung).schreiben(f);
}

// Read into a copy: a refused block leaves the wall as it was.
void tlaermwand::load(plat::TextFile& f) {
  tlaermwand n = *this;
  // The older form has no entries for the correction. Without these presets the copy would keep
  // the settings of the wall that was loaded before.
  n.mitkorrektur = 6;
  n.korrektur_reib = 1.0L;
  n.korrektur_kkoh = 1.0L;
  // Takes up the value from the file and is then dropped, since the angle follows from the ratio.
  long double wandreibung = 0;
  wandblockfelder(n, wandreibung).lesen(f);
  *this = std::move(n);
}
