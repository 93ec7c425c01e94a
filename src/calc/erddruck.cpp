/*
 * Evaluates passive earth-pressure coefficients by two sets of formulas and turns their ratio into
 * factors that reduce the resistance of the wall model's wedge. A wall's angles are first brought
 * into radians and the sign convention of the formulas, then tested against the range of the 1987
 * set; only then are both sets evaluated and divided. The factors are returned and also stored in
 * the wall, where its wedge calculation reads them. Faults show in two ways, as floating-point
 * flags that stay raised and as EInvalidArgument from the powers, so callers watch for both.
 */
#include "calc/erddruck.h"

#include <cfenv>
#include <cmath>

#include "calc/laermwand.h"
#include "util/globale.h"
#include "util/mathe.h"
#include "util/zahltext.h"

terddruckbeiwertevergleichen* myerddruckbeiwertevergleichen = nullptr;

namespace {

using std::cos;
using std::sin;
using std::tan;

constexpr long double grad_je_bogen = 57.29577951308232L;

// The cohesion value is kept halved so that it divides directly by the result of kpch_1987.
struct Kp2011 {
  long double kpgh = 0, kpph = 0, kpch_halb = 0;
};

// The approximation formulas; Kpph only when asked for.
Kp2011 kp2011(long double phi, long double alpha, long double delta, long double beta, bool mitkpph) {
  Kp2011 k;
  long double k0 = (1 + sin(phi)) / (1 - sin(phi));

  // Factors that are skipped stay at 1. With mitkpph false, kpph is therefore filled but
  // incomplete and must not be used.
  long double i_g, i_p = 1, i_c;
  if (delta <= 0) {
    i_g = potenz(1 - 0.53L * delta, 0.26L + 5.96L * phi);
    i_c = potenz(1 - 1.33L * delta, 0.08L + 2.37L * phi);
    i_p = i_c;
  } else {
    i_g = potenz(1 + 0.41L * delta, -7.13L);
    if (mitkpph) i_p = potenz(1 - 0.72L * delta, 2.81L);
    i_c = potenz(1 + 4.46L * delta * tan(phi), 0.57L * phi - 1.14L);
  }

  long double g_g, g_p = 1, g_c;
  if (beta <= 0) {
    g_g = potenz(1 + 0.73L * beta, 2.89L);
    // The base turns negative below beta = -1/1.16 rad, about -49.4 degrees, and potenz then
    // raises because 1.57 is not integral.
    if (mitkpph) g_p = potenz(1 + 1.16L * beta, 1.57L);
    g_c = potenz(1 + 0.001L * beta * tan(phi), 205.4L + 2232 * phi);
  } else {
    g_g = potenz(1 + 0.35L * beta, 0.42L + 8.15L * phi);
    if (mitkpph) g_p = potenz(1 + 3.84L * beta, 0.98L * phi);
    g_c = std::exp(2 * beta * tan(phi));
  }

  long double w_g;
  if (alpha <= 0)
    w_g = potenz(1 + 0.72L * alpha * tan(phi), 1.03L * phi - 3.51L);
  else
    w_g = potenz(1 - 0.0012L * alpha * tan(phi), 2910 - 1958 * phi);
  long double w_p = std::exp(-2 * alpha * tan(phi)) / cos(alpha);
  long double w_c = w_p;

  // At phi = 0 the cohesion term would be 0 / 0, as k0 - 1 and tan(phi) both vanish, so fixed
  // expressions take over.
  if (phi > 0) {
    k.kpgh = k0 * i_g * g_g * w_g;
    k.kpph = k0 * i_p * g_p * w_p;
    k.kpch_halb = (k0 - 1) / tan(phi) * i_c * g_c * w_c;
  } else {
    k.kpgh = 1;
    k.kpph = 1;
    k.kpch_halb = 2 * (1 + beta) * (1 - alpha) / cos(alpha);
  }
  // Turns the coefficients into their horizontal components. For phi = 30 degrees and all other
  // angles 0, k0 = 3 gives kpgh = 3 and kpch_halb = 0.5 * 2 / 0.5774 = 1.732, the same as the 1987
  // formulas.
  long double f = cos(alpha + delta);
  k.kpgh *= f;
  k.kpph *= f;
  k.kpch_halb *= 0.5L * f;
  return k;
}

// The flags are sticky: this reports any fault since they were last cleared, not just one of the
// latest operation.
bool rechenfehler() { return std::fetestexcept(FE_DIVBYZERO | FE_OVERFLOW | FE_INVALID) != 0; }

// The angles of the correction for the wall model w: phi, delta, beta in radians.
struct Korrekturwinkel {
  double phi, delta, beta;
};
// Limiting the slope to phi keeps sin(phi + beta) from going negative, and with it the root's
// argument. A slope of 40 degrees with phi = 30 counts as 30, which makes that sine 0.
Korrekturwinkel korrekturwinkel(const tlaermwand& w, double beta_grad) {
  long double phi_grad = w.reibungswinkel;
  long double b = beta_grad;
  if (b > phi_grad) b = phi_grad;
  if (b < -phi_grad) b = -phi_grad;
  // The embankment falls away in front of the pile.
  long double beta = -b / grad_je_bogen;
  // The wall model holds the friction angle as a ratio of phi, positive for the usual case, so the
  // sign is turned here. The factor 0.999 keeps the amount just under phi even for a ratio of 1.
  long double delta = -static_cast<long double>(w.wandreibungswinkel()) / grad_je_bogen * 0.999L;
  long double phi = phi_grad / grad_je_bogen;
  return {static_cast<double>(phi), static_cast<double>(delta), static_cast<double>(beta)};
}

}  // namespace

// The conditions are written as negated comparisons so that an angle that is not a number is
// refused too. With phi = 45, delta = -30 and beta = 0 degrees d is 0.79 and passes; with beta =
// 30 it is 0.933 / 0.75 = 1.24 and fails.
bool kp1987_anwendbar(double phi, double alpha, double delta, double beta) {
  // The bounds carry a hair of slack so that 45 degrees given in degrees passes.
  constexpr long double schlupf = 1e-12L;
  const long double p = phi;
  if (!(p > 0 && p <= 45.0L / grad_je_bogen + schlupf)) return false;
  if (!(std::fabs(static_cast<long double>(delta)) <= p + schlupf)) return false;
  if (!(std::fabs(static_cast<long double>(beta)) <= p + schlupf)) return false;
  const long double a = -static_cast<long double>(alpha);
  const long double nenner = cos(static_cast<long double>(delta) - a) * cos(a + beta);
  if (!(nenner > 0)) return false;
  const long double d = sin(p - delta) * sin(p + beta) / nenner;
  // At 1 the coefficient is infinite; beyond it the formula has no meaning.
  return d >= 0 && d < 1;
}

// Needs angles that kp1987_anwendbar accepts, otherwise the root may be taken of a negative number
// or w may reach 0. For phi = 30 degrees alone, d = 0.25, w = 0.5 and the result is 0.75 / 0.25 =
// 3.
double kpgh_1987(double phi, double alpha, double delta, double beta, double /*kh*/, double /*kv*/) {
  long double a = -static_cast<long double>(alpha);
  long double d = sin(static_cast<long double>(phi) - delta) * sin(static_cast<long double>(phi) + beta) /
                  (cos(static_cast<long double>(delta) - a) * cos(a + beta));
  long double c1 = cos(a - phi);
  long double w = 1 - std::sqrt(d);
  return static_cast<double>(c1 * c1 / (cos(a) * cos(a) * (w * w)));
}

// The denominator vanishes where phi - delta + beta reaches 90 degrees for a vertical wall, the
// same bound that kp1987_anwendbar sets through d < 1.
double kpch_1987(double phi, double alpha, double delta, double beta) {
  long double a = -static_cast<long double>(alpha);
  return static_cast<double>(cos(static_cast<long double>(phi)) * cos(static_cast<long double>(beta)) *
                             (1 - tan(a) * tan(static_cast<long double>(beta))) * cos(a - delta) /
                             (1 - sin(phi - delta + a + beta)));
}

bool kpbeiwerte_2011(double& kpgh, double& kpph, double& kpch_halb, double phi, double alpha, double delta,
                     double beta) {
  // If a power raises, it does so before the assignments, so the three outputs keep their old
  // values.
  Kp2011 k = kp2011(phi, alpha, delta, beta, true);
  kpgh = static_cast<double>(k.kpgh);
  kpph = static_cast<double>(k.kpph);
  kpch_halb = static_cast<double>(k.kpch_halb);
  return true;
}

void erdwiderstandskorrektur(double& f_reib, double& f_koh, double beta_grad) {
  // Works on the global wall, which must exist by then.
  erdwiderstandskorrektur(*mylaermwand, f_reib, f_koh, beta_grad);
}

bool erdwiderstandskorrektur_anwendbar(const tlaermwand& w, double beta_grad) {
  const Korrekturwinkel k = korrekturwinkel(w, beta_grad);
  return kp1987_anwendbar(k.phi, 0.0, k.delta, k.beta);
}

void erdwiderstandskorrektur(tlaermwand& w, double& f_reib, double& f_koh, double beta_grad) {
  // The neutral values are set first, in the outputs and in the wall, so that both early returns
  // and an exception from kp2011 leave factors of 1.0 and none from an earlier run.
  f_reib = 1.0;
  f_koh = 1.0;
  w.korrektur_reib = 1.0L;
  w.korrektur_kkoh = 1.0L;
  if (w.mitkorrektur == 6) return;
  // Where the 1987 coefficients have no meaning their ratio is no correction:
  // the wedge stays as it is and the results say so.
  if (!erdwiderstandskorrektur_anwendbar(w, beta_grad)) return;

  const Korrekturwinkel kw = korrekturwinkel(w, beta_grad);
  const double p = kw.phi, d = kw.delta, be = kw.beta;
  Kp2011 k = kp2011(p, 0.0, d, be, false);
  // With phi = 30, delta = -20 and beta = 0 degrees this is about 5.00 / 5.74 = 0.87, so the
  // wedge's weight counts for 87 percent.
  long double fr = k.kpgh / kpgh_1987(p, 0.0, d, be, 0.0, 0.0);
  long double fk = k.kpch_halb / kpch_1987(p, 0.0, d, be);
  // The correction may only lower the resistance; a ratio above 1 is cut off.
  if (fr > 1.0L) fr = 1.0L;
  if (fk > 1.0L) fk = 1.0L;
  if (w.kohaesion == 0) fk = 1.0L;
  f_reib = static_cast<double>(fr);
  f_koh = static_cast<double>(fk);
  w.korrektur_reib = f_reib;
  w.korrektur_kkoh = f_koh;
}

void erddruckbeiwertezeilen(double phi_grad, double delta_durch_phi, double beta_grad, std::string& zeile1987,
                            std::string& zeile2011) {
  // The friction angle comes as a ratio: -2/3 with phi = 30 gives -20 degrees. The slope changes
  // sign because the dialog counts falling ground as positive.
  double phi = phi_grad / 57.29577951308232;
  double delta = (delta_durch_phi * phi_grad) / 57.29577951308232;
  double beta = -beta_grad / 57.29577951308232;

  // Outside its range the plane sliding surface does not exist and the
  // formula would give finite nonsense: the line says so instead.
  std::fenv_t env;
  // Saves the caller's floating-point state and clears the flags, so that rechenfehler sees the
  // faults of these formulas alone.
  std::feholdexcept(&env);
  double kpgh = 0;
  if (!kp1987_anwendbar(phi, 0.0, delta, beta)) {
    zeile1987 = kp1987_nichtanwendbar;
  } else {
    kpgh = kpgh_1987(phi, 0.0, delta, beta, 0.0, 0.0);
    double kpch = 2 * kpch_1987(phi, 0.0, delta, beta);
    if (rechenfehler())
      zeile1987 = kp1987_nichtanwendbar;
    else
      zeile1987 = "kpgh = " + reellzahltext(1, 4, kpgh) + "   kpch = " + reellzahltext(1, 4, kpch);
  }

  // A fault of the 1987 line must not spoil the 2011 line.
  std::feclearexcept(FE_ALL_EXCEPT);
  double kpph = 0, kpch_halb = 0;
  bool gut = true;
  try {
    kpbeiwerte_2011(kpgh, kpph, kpch_halb, phi, 0.0, delta, beta);
  } catch (const EInvalidArgument&) {
    gut = false;
  }
  // A falling slope of 50 degrees ends here: 1 - 1.16 * 0.8727 is negative and the power raises.
  if (!gut || rechenfehler())
    zeile2011 = "abs(beta) zu groß";
  else
    zeile2011 = "kpgh = " + reellzahltext(1, 4, kpgh) + "   kpch = " + reellzahltext(1, 4, 2 * kpch_halb);
  // Puts the caller's state back and drops the flags raised here; the exception is caught above so
  // that this line is reached.
  std::fesetenv(&env);
}
