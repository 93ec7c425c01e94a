#include "calc/rissbreiten.h"

#include <algorithm>
#include <cmath>
#include <limits>

trissbreiten_brendolk* myrissbreiten_brendolk = nullptr;

namespace {

constexpr long double pi_l = 3.14159265358979323846264338327950288L;
constexpr int fehlerflags = FE_DIVBYZERO | FE_OVERFLOW | FE_INVALID;

struct Betonwerte {
  double fctm, ecm;
};
constexpr Betonwerte betontabelle[9] = {{1.6, 25800}, {1.9, 27400}, {2.2, 28800}, {2.6, 30500}, {2.9, 31900},
                                        {3.2, 33300}, {3.5, 34500}, {3.8, 35700}, {4.1, 36800}};

const Betonwerte& betonwerte(int32_t art) { return betontabelle[(art >= 1 && art <= 8) ? art - 1 : 8]; }

// The whole number nearest to x, an exact half to the even one.
long double rundegerade(long double x) {
  long double f = std::floor(x);
  long double rest = x - f;
  if (rest > 0.5L) return f + 1;
  if (rest < 0.5L) return f;
  return std::fmod(f, 2.0L) == 0 ? f : f + 1;
}

// A bar count from a real; a value no int32 can hold is an overflow.
int32_t alsganzzahl(long double v) {
  if (!std::isfinite(v) || v > 2147483647.0L || v < -2147483648.0L) throw ERechenfehler("Gleitkomma-Überlauf");
  return static_cast<int32_t>(v);
}

}  // namespace

Rechenwaechter::Rechenwaechter() {
  std::fegetexceptflag(&vorher_, FE_ALL_EXCEPT);
  std::feclearexcept(FE_ALL_EXCEPT);
}

Rechenwaechter::~Rechenwaechter() { std::fesetexceptflag(&vorher_, FE_ALL_EXCEPT); }

bool Rechenwaechter::fehler() const { return std::fetestexcept(fehlerflags) != 0; }

void Rechenwaechter::pruefe(long double v) const {
  if (fehler() || !std::isfinite(v)) throw ERechenfehler("Rechenfehler");
}

trissbreiten_brendolk::trissbreiten_brendolk() = default;

double trissbreiten_brendolk::getfctm() const { return betonwerte(artbeton).fctm; }
double trissbreiten_brendolk::getecm() const { return betonwerte(artbeton).ecm; }
double trissbreiten_brendolk::getfyk() const { return artstahl == 2 ? 500000.0 : 420000.0; }
double trissbreiten_brendolk::getfyd() const { return static_cast<double>(static_cast<long double>(getfyk()) / 1.15L); }

double trissbreiten_brendolk::RissBKreisSchritt() {
  const long double n = G2, rho = G4, alpha = G3, a = xA;
  long double phi = (1 - 2 * a > -1) ? std::acos(1 - 2 * a) : pi_l;
  const long double s = std::sin(phi), c = std::cos(phi);
  xH = static_cast<double>(phi);
  xI = static_cast<double>(phi * 180 / pi_l);
  xL = static_cast<double>(c);

  const long double b = (-(2.0L / 3) * s * s * s - s * c * c + phi * c + pi_l * n * rho * c) / (1 - c);
  const long double cc =
      (phi / 4 - std::sin(4 * phi) / 16 - (2.0L / 3) * c * s * s * s + pi_l * alpha * alpha * n * rho / 2) / (1 - c);
  xB = static_cast<double>(b);
  xC = static_cast<double>(cc);
  const long double d = b / cc;
  xD = static_cast<double>(d);
  const long double e = d - static_cast<long double>(G5);
  xE = static_cast<double>(e);

  const long double d3 = static_cast<long double>(E2) * E2 * E2;
  const long double j = 8 / (cc * d3);
  const long double k = n * j * (c + alpha) / (1 - c);
  xJ = static_cast<double>(j);
  xK = static_cast<double>(k);
  const long double sn = k * B7;
  const long double sf = std::min(sn, static_cast<long double>(fyd));
  xN = static_cast<double>(sn);
  xF = static_cast<double>(sf);

  xP = static_cast<double>((a + 4) * (2 - a) / 9);
  xQ = static_cast<double>(std::min(1.0L, (4.0L / 3) * (1 - a) * alpha));
  xR = static_cast<double>(std::min(1.0L, (a + 4) * (2 - a) / 6));
  xS = static_cast<double>(std::min(1.0L, 2 * (1 - a) * alpha));

  const long double fct = I2, e7 = E7, abstand = static_cast<long double>(G6) / 3.6L / rho;
  xO = static_cast<double>(abstand * e7 * sn / 200000 * std::max(0.6L, 1 - (e7 / rho + n) * 0.4L * fct / sn));

  long double t = 0;
  switch (Ctrll) {
    case 1: t = m1; break;
    case 2: t = m2; break;
    case 3: t = xP; break;
    case 4: t = xQ; break;
    case 5: t = xR; break;
    case 6: t = xS; break;
    default: t = 0; break;
  }
  xT = static_cast<double>(t);
  const long double v21 = std::max(0.6L, 1 - (t / rho + n) * 0.4L * fct / sf);
  val21 = static_cast<double>(v21);
  const long double w = abstand * t * sf / 200000 * v21;
  xG = static_cast<double>(w);

  const double faktoren[7] = {0, E7, E7, xP, xQ, xR, xS};
  for (int i = 1; i <= 6; ++i) {
    yT[i] = faktoren[i];
    yG[i] = static_cast<double>(abstand * yT[i] * sf / 200000 * v21);
  }
  wkloc = xG;
  return xE;
}

namespace {

// Above this ratio the section is no longer admissible (maximum reinforcement).
constexpr long double hoechstbewehrungsgrad = 0.08L;

enum class Gleichgewicht { gefunden, ueberdrueckt, keines };

// The neutral axis of the cracked circle at ratio rho, bisected down to the
// resolution of the depth: the residual falls with the depth of the
// compression zone, so the root is bracketed by the shallowest depth and the
// whole section. Solving this tightly keeps the crack width a smooth function
// of rho, which the ratio search relies on. Leaves the fields at the root.
Gleichgewicht gleichgewicht(trissbreiten_brendolk& r, long double rho, const Rechenwaechter& w) {
  r.G4 = static_cast<double>(rho);
  double oben = 0.0001, unten = 1.0;
  r.xA = unten;
  long double e = r.RissBKreisSchritt();
  w.pruefe(e);
  // Still positive with the whole section compressed: the neutral axis lies
  // outside, nothing is in tension and nothing cracks.
  if (e > 0) return Gleichgewicht::ueberdrueckt;
  r.xA = oben;
  e = r.RissBKreisSchritt();
  w.pruefe(e);
  if (e <= 0) return Gleichgewicht::keines;  // in tension all over
  for (int k = 0; k < 200; ++k) {
    const double mitte = oben + (unten - oben) / 2;
    if (mitte <= oben || mitte >= unten) break;
    r.xA = mitte;
    e = r.RissBKreisSchritt();
    w.pruefe(e);
    if (e > 0)
      oben = mitte;
    else
      unten = mitte;
  }
  r.xA = unten;
  w.pruefe(r.RissBKreisSchritt());
  w.pruefe(r.wkloc);
  return Gleichgewicht::gefunden;
}

// The crack width at ratio rho: 0 for a section without tension, infinite
// for one without a neutral axis (no ratio of this model verifies it).
long double rissbreite(trissbreiten_brendolk& r, long double rho, const Rechenwaechter& w) {
  switch (gleichgewicht(r, rho, w)) {
    case Gleichgewicht::gefunden: return r.wkloc;
    case Gleichgewicht::ueberdrueckt: r.wkloc = 0; return 0;
    default: return std::numeric_limits<long double>::infinity();
  }
}

}  // namespace

int32_t trissbreiten_brendolk::RissBKreis(double d, double ds, double wk, double rho0, double dsl, double M, double N,
                                          double maxdwk, int32_t nartbeton, int32_t nartstahl, double& myfctm,
                                          uint8_t /*XCtrl*/) {
  Rechenwaechter waechter;
  artbeton = nartbeton;
  artstahl = nartstahl;
  nichtmassgebend = false;
  versagen = Versagen::keines;
  // The factor m1 is the one the crack width uses, whatever the caller asks for.
  Ctrll = 1;
  I2 = std::max(getfctm(), 3.0);
  myfctm = I2;
  Ms = 20000.0;
  fyd = getfyd() / 1000;

  // The circle is symmetric: a negative moment acts as its amount.
  B7 = std::fabs(M);
  B8 = N;
  E2 = d;
  E3 = ds;
  G2 = 10.0;
  G3 = static_cast<double>(static_cast<long double>(ds) / d);
  G4 = rho0;
  // The model reads the section by the eccentricity M / N: without a moment
  // there is none, and a tensile force alone leaves the section in tension
  // throughout.
  if (M == 0) {
    versagen = N > 0 ? Versagen::zugueberall : Versagen::ohnemoment;
    return -1;
  }
  G5 = static_cast<double>(static_cast<long double>(N) * d / (2.0L * B7));
  G6 = dsl;
  const long double alpha = G3;
  m1 = static_cast<double>(1.25L * (5 * alpha - 1) * (1 - alpha));
  m2 = static_cast<double>(5 * alpha * (1 - alpha));
  deltagrenz = static_cast<double>(2 / (alpha * alpha));
  if (Ctrll == 1) E7 = m1;
  if (Ctrll == 2) E7 = m2;
  waechter.pruefe(G5);

  // The ratio is bracketed between the strength design's (too little steel)
  // and the admissible maximum (enough) and bisected; the answer is always
  // the upper end, so its crack width never exceeds the limit. The search
  // ends when the bracket is narrow and the width close to the limit, or
  // when the bracket cannot be narrowed any further.
  const long double start = rho0 > 0 ? static_cast<long double>(rho0) : 0.0001L;
  long double rho = start;
  if (rissbreite(*this, start, waechter) <= wk) {
    nichtmassgebend = true;
  } else {
    long double unten = start, oben = std::max(hoechstbewehrungsgrad, start);
    long double w = rissbreite(*this, oben, waechter);
    if (!(w <= wk)) {  // no admissible ratio keeps the limit
      versagen = std::isinf(w) ? Versagen::zugueberall : Versagen::grenzeueberschritten;
      return -1;
    }
    for (int32_t i = 1;; ++i) {
      if (i > 10000) {
        versagen = Versagen::iteration;
        return -1;
      }
      const bool eng = oben - unten <= 1e-9L * oben;
      if (eng && wk - w < maxdwk) break;
      const long double mitte = static_cast<long double>(static_cast<double>(unten + (oben - unten) / 2));
      if (mitte <= unten || mitte >= oben) break;
      const long double wm = rissbreite(*this, mitte, waechter);
      if (wm <= wk) {
        oben = mitte;
        w = wm;
      } else {
        unten = mitte;
      }
    }
    rho = oben;
  }
  // The fields describe the answer.
  if (rissbreite(*this, rho, waechter) > wk) {
    versagen = Versagen::iteration;
    return -1;
  }
  G4a = G4;

  const long double as = static_cast<long double>(G4a) * d / G3 * 2500;
  erfas = static_cast<double>(as);
  erfgAs = static_cast<double>(as * pi_l * ds);
  const long double stab = pi_l * (dsl / 10.0L) * (dsl / 10.0L) / 4;
  const long double s = stab / as * 100;
  cals = static_cast<double>(s);
  const long double umfang = static_cast<long double>(ds) * pi_l * 100;
  waechter.pruefe(umfang / s);
  gewn = alsganzzahl(std::trunc(umfang / s)) + 1;
  vorhs = static_cast<double>(umfang / gewn);
  vorhas = static_cast<double>(gewn * pi_l * dsl * dsl / 4);
  waechter.pruefe(vorhas);
  return gewn;
}

bool trissbreiten_brendolk::RissBRechtreck(double b, double d, double z, double c, double wk, double rho0, int32_t dsl,
                                           double M, double N, int32_t nartbeton, int32_t nartstahl, double& myfctm,
                                           int32_t& ndsl) {
  Rechenwaechter waechter;
  artbeton = nartbeton;
  artstahl = nartstahl;
  nichtmassgebend = false;
  const long double fct = getfctm();
  myfctm = static_cast<double>(fct);
  const long double alphae = 210000.0L / getecm();

  const long double n = static_cast<long double>(N) * 1000;
  const long double m = std::fabs(static_cast<long double>(M)) * 1000;
  long double hebel = z;
  if (hebel < 0.01L) hebel = 0.75L * d;
  const long double heff = std::min(static_cast<long double>(d) / 2, 0.0025L * (1000.0L * c + dsl / 2.0L));

  long double as = static_cast<long double>(rho0) * b * d * 10000 - 0.1L;
  for (int32_t k = 1;; ++k) {
    if (k > 10000) return false;
    as += 0.1L;
    const long double sigma = (m / hebel + n / 2) * 10 / as;
    const long double rho = as / (heff * b) / 100;
    const long double sr = std::min(dsl * sigma / (3.6L * fct), dsl / (0.036L * rho));
    const long double eps = std::max(0.6L * sigma / 210, (sigma - 40 * fct / rho * (1 + alphae * rho / 100)) / 210);
    const long double w = sr * eps / 1000;
    waechter.pruefe(w);
    if (w < wk) {
      nichtmassgebend = k == 1;
      break;
    }
  }
  const long double stab = pi_l * dsl * dsl / 4 / 100;
  ndsl = alsganzzahl(rundegerade(as / stab + 0.5L));
  waechter.pruefe();
  return true;
}
