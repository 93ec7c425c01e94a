/*
 * Designs a reinforced concrete section, circular or rectangular, for moment, normal force and
 * shear, and keeps the result as text lines for the dialog and the sheet. berechnen checks the
 * input, lets dehnungenfinden search strains and steel area, then runs schubbemessung, the
 * optional crack-width check and ergebniszeilen. The order matters, because each step reads
 * strains, areas and lever arms that the one before left in the members. Tension is positive and
 * compression negative throughout. uebernehmen fills the actions from the wall, while save and
 * load share one field list for the data file.
 */
#include "calc/din1054.h"

#include <array>

#include <algorithm>
#include <cmath>

#include "calc/anzeige.h"
#include "calc/laermwand.h"
#include "calc/rissbreiten.h"
#include "platform/msgbox.h"
#include "platform/system.h"
#include "platform/textfile.h"
#include "util/globale.h"
#include "util/meldesenke.h"
#include "util/meldung.h"
#include "util/uebersetzer.h"
#include "util/dateifelder.h"
#include "util/zahltext.h"

tdin1054_neu* mydin1054_neu = nullptr;

namespace {

constexpr long double pi_l = 3.14159265358979323846264338327950288L;
constexpr long double es_stahl = 2.0e8L;  // kN/m²
// Largest steel strain, 25 per mille. stahlspannung returns 0 beyond it, and both strain searches
// use it as the bound of the lower steel layer.
constexpr long double epsgrenze = 0.025L;

struct Betonklasse {
  const char* name;
  double fck;    // N/mm²
  double rho;    // per mille, minimum shear reinforcement
};
// Ordered by artbeton, 1 for C 12/15 up to 9 for C 50/60, so a row must not move: the data file
// stores that number.
constexpr Betonklasse betonklassen[9] = {
    {"Beton C 12/15", 12, 0.51}, {"Beton C 16/20", 16, 0.61}, {"Beton C 20/25", 20, 0.70},
    {"Beton C 25/30", 25, 0.83}, {"Beton C 30/37", 30, 0.93}, {"Beton C 35/45", 35, 1.02},
    {"Beton C 40/50", 40, 1.12}, {"Beton C 45/55", 45, 1.21}, {"Beton C 50/60", 50, 1.31}};

// A number outside 1..9 falls back to the last row, C 50/60, so the formulas still get a strength;
// betonname returns an empty text for the same number.
const Betonklasse& betonklasse(int32_t art) { return betonklassen[(art >= 1 && art <= 9) ? art - 1 : 8]; }

std::string zahl(long double v, int stellen) { return reellzahltext(1, stellen, static_cast<double>(v)); }

// The whole number nearest to x, an exact half to the even one.
long double rundegerade(long double x) {
  long double f = std::floor(x);
  long double rest = x - f;
  if (rest > 0.5L) return f + 1;
  if (rest < 0.5L) return f;
  return std::fmod(f, 2.0L) == 0 ? f : f + 1;
}

// A box with the single button OK; the "|" at the end of the texts separates lines or entries and
// belongs to the format that the box call takes.
int32_t fehlerbox(const std::string& text) { return dialogmeldungton("Fehler", text, "OK      |", 1, 0); }

// The wait cursor for the time of the strain search.
struct Wartecursor {
  // Tied to the scope, so that each of the many early returns of the search puts the arrow back.
  Wartecursor() { plat::setCursor(plat::Cursor::wait); }
  ~Wartecursor() { plat::setCursor(plat::Cursor::arrow); }
};

}  // namespace

int32_t tmydin1054stringlist::myadd(const std::string& s, int32_t sc) {
  return Add(sc == 1 ? uebersetzetext(s, 5, 1) : s);
}

tdin1054_neu::tdin1054_neu() = default;

// ---- Formulas -----------------------------------------------------------------

double tdin1054_neu::betonflaeche(bool kreis) const {
  // For the circle hoehe is the diameter. The other formulas rely on this too, so one member
  // serves both shapes.
  long double h = hoehe;
  return static_cast<double>(kreis ? pi_l * (h / 2) * (h / 2) : h * breite);
}

// Elastic edge stress N/A ± M/W of the uncracked section in MN/m². With h = b = 0.6 m, M = 100 kNm
// and N = 0, W is 0.036 m³ and the edges get +2.78 and -2.78. Two negative edges mean full
// compression, two positive ones full tension; the search, the shear design and the result lines
// all branch on these signs.
double tdin1054_neu::randspannung(bool kreis, bool plus) const {
  long double h = hoehe, r = h / 2;
  long double w = kreis ? pi_l * r * r * r / 4 : h * h * breite / 6;
  long double a = betonflaeche(kreis);
  long double m = static_cast<long double>(moment) / w;
  return static_cast<double>((normkr / a + (plus ? m : -m)) * 0.001L);
}

double tdin1054_neu::getmue(bool kreis) const {
  return static_cast<double>(static_cast<long double>(moment) / (static_cast<long double>(betonflaeche(kreis)) *
                                                                  hoehe * getfcd()));
}

double tdin1054_neu::getnue(bool kreis) const {
  return static_cast<double>(static_cast<long double>(normkr) / (static_cast<long double>(betonflaeche(kreis)) * getfcd()));
}

double tdin1054_neu::getfck() const { return betonklasse(artbeton).fck * 1000.0; }
// In kN/m², like the other strengths. C 30/37 with alphabeton 0.85 and gammabeton 1.5 gives 30000
// * 0.85 / 1.5 = 17000.
double tdin1054_neu::getfcd() const {
  return static_cast<double>(static_cast<long double>(getfck()) * alphabeton / gammabeton);
}
double tdin1054_neu::getfyk() const { return artstahl == 2 ? 500000.0 : 420000.0; }
double tdin1054_neu::getfyd() const { return static_cast<double>(static_cast<long double>(getfyk()) / 1.15L); }
double tdin1054_neu::getrhomin() const { return betonklasse(artbeton).rho / 1000.0; }

std::string tdin1054_neu::betonname() const { return (artbeton >= 1 && artbeton <= 9) ? betonklasse(artbeton).name : ""; }
std::string tdin1054_neu::stahlname() const {
  if (artstahl == 1) return "Stahl BSt 420/500";
  if (artstahl == 2) return "Stahl BSt 500/550";
  return "";
}

double tdin1054_neu::betonspannung(long double eps) const { return betonspannung(eps, getfcd()); }
double tdin1054_neu::stahlspannung(long double eps) const { return stahlspannung(eps, getfyd()); }

// Keeps fcd and fyd between calls, because the searches integrate the section very many times. A
// new input to getfcd or getfyd must join the comparison, or old strengths would stay in use.
// mitftk needs no place here, since stahlspannung reads it on each call.
const tdin1054_neu::Werkstoffe& tdin1054_neu::werkstoffe() {
  Werkstoffe& w = werkstoffe_;
  if (w.beton != artbeton || w.stahl != artstahl || w.alpha != alphabeton || w.gamma != gammabeton) {
    w.beton = artbeton;
    w.stahl = artstahl;
    w.alpha = alphabeton;
    w.gamma = gammabeton;
    w.fcd = getfcd();
    w.fyd = getfyd();
  }
  return w;
}

// Parabola up to 2 per mille, then constant up to 3.5 per mille. At -0.001 the bracket is -0.001 +
// 0.00025, giving -0.75 f; at -0.002 it reaches exactly -f, so the two branches meet. Tension and
// strains beyond -3.5 per mille give 0.
double tdin1054_neu::betonspannung(long double eps, long double f) const {
  // The limits as doubles: a strain stored at -3.5 per mille is the double
  // -0.0035, which lies a hair below the extended constant.
  constexpr double eps_c2 = -0.002, eps_cu = -0.0035;
  if (eps >= eps_c2 && eps < 0) return static_cast<double>(f * 1000 * (eps + 250 * eps * eps));
  if (eps >= eps_cu && eps < eps_c2) return static_cast<double>(-f);
  return 0.0;
}

// Elastic up to fy / Es, which is 2.17 per mille for fy = 434783 kN/m². From there the stress
// rises in a straight line to ft at 25 per mille, or stays level when mitftk is not 5 and ft
// equals fy.
double tdin1054_neu::stahlspannung(long double eps, long double fy) const {
  long double ft = mitftk == 5 ? 1.05L * fy : fy;
  long double eyd = fy / es_stahl;
  long double b = std::fabs(eps);
  if (b <= eyd) return static_cast<double>(es_stahl * eps);
  // A strain that is 25 per mille by construction (the domain forms fix it
  // there) may come back from the strain line a rounding step above it; it
  // must not count as a bar beyond its limit.
  if (b <= epsgrenze * (1 + 1e-12L)) {
    long double s = fy + (b - eyd) * (ft - fy) / (epsgrenze - eyd);
    return static_cast<double>(eps < 0 ? -s : s);
  }
  return 0.0;  // a bar strained beyond 25 per mille carries nothing
}

// Result in cm², from an area in m². The three ranges join without a jump: 0.5 % of 0.5 m² and
// 0.25 % of 1.0 m² are both 25 cm². A section of 0.2827 m² needs 14.1 cm². Callers that work in m²
// divide by 10000.
double tdin1054_neu::mindestbewehrung(bool kreis) const {
  long double ac = betonflaeche(kreis);
  if (ac < 0.5L) return static_cast<double>(0.005L * ac * 10000);
  if (ac < 1.0L) return 25.0;
  return static_cast<double>(0.0025L * ac * 10000);
}

// In cm² per metre of length. C 30/37 at a width of 0.6 m gives 0.00093 * 0.6 * 10000 = 5.6.
double tdin1054_neu::asschubminimal(bool kreis) const {
  return static_cast<double>(static_cast<long double>(getrhomin()) * (kreis ? hoehe : breite) * 10000);
}

// x is the ratio of acting shear to VRd,max and the result is in cm. For h = 0.5 m the three
// ranges give 30 (35 is capped), 25 and 12.5.
double tdin1054_neu::buegelabstand(double x) const {
  long double h = static_cast<long double>(hoehe) * 100;
  if (x <= 0.3) return static_cast<double>(std::min(0.7L * h, 30.0L));
  if (x <= 0.6) return static_cast<double>(std::min(0.5L * h, 30.0L));
  return static_cast<double>(std::min(0.25L * h, 20.0L));
}

double tdin1054_neu::betondeckung() const {
  // d2unten is the distance from the edge to the bar axis in m, so half the bar diameter comes
  // off; 0.05 turns a diameter in mm into a radius in cm. 0.08 m with 20 mm bars leaves 8 - 1 = 7
  // cm.
  return static_cast<double>(static_cast<long double>(d2unten) * 100 - durchmbew * 0.05L);
}

// Clear distance between bars in mm. The circle shares the circumference through the bar axes
// among n gaps: h = 0.9 m, d1 = 0.1 m and ten 20 mm bars give (2199 - 200) / 10 = 200 mm. A
// straight layer has n - 1 gaps, and a single bar gets half the width so that nothing is divided
// by zero.
double tdin1054_neu::bewehrungsabstand(bool kreis) const {
  long double n = anzstaehle1, h = hoehe, d1 = d2unten, ds = durchmbew;
  if (kreis) {
    if (n < 1) return 0.0;  // no bars counted yet
    return static_cast<double>((pi_l * (h - 2 * d1) * 1000 - ds * n) / n);
  }
  if (n <= 1) return static_cast<double>(static_cast<long double>(breite) * 500);
  return static_cast<double>(((breite - 2 * d1) * 1000 - ds * (n - 1)) / (n - 1));
}

// ---- Internal forces ----------------------------------------------------------

void tdin1054_neu::einrichten(bool kreis) {
  // Divides the height into anzahlaufpunkte - 1 strips, at least one, and stores their widths and
  // the cosines of the bar angles. The vectors are used from index 1. The work is skipped while
  // strip count, shape and dimensions are unchanged; a new quantity that shapes the section has to
  // enter that comparison.
  int32_t n = std::max(anzahlaufpunkte - 1, 1);
  size_t groesse = static_cast<size_t>(n) + 2;
  if (streifenbreite_.size() == groesse && geokreis_ == kreis && geohoehe_ == hoehe && geobreite_ == breite &&
      geod1_ == d2unten)
    return;
  for (auto* v : {&streifendehnung_, &streifenkraft_, &streifenbreite_, &stabdehnung_, &stabkraft_, &stabcos_})
    v->assign(groesse, 0.0L);
  long double h = hoehe, r = h / 2, dz = h / n;
  for (int32_t i = 1; i <= n; ++i) {
    // Strip centre measured from the middle of the section, positive towards the top. The circle's
    // strip width is the chord at that height.
    long double a = r - (i - 0.5L) * dz;
    long double q = r * r - a * a;
    streifenbreite_[static_cast<size_t>(i)] = kreis ? 2 * std::sqrt(std::max(q, 0.0L)) : static_cast<long double>(breite);
    // The circle's steel is spread over n equal points on a half circle, the first near the top
    // with a cosine close to 1, the last near the bottom with one close to -1. By symmetry this
    // stands for the whole ring.
    stabcos_[static_cast<size_t>(i)] = std::cos((i - 0.5L) * pi_l / n);
  }
  geokreis_ = kreis;
  geohoehe_ = hoehe;
  geobreite_ = breite;
  geod1_ = d2unten;
}

// Sums the inner forces for a straight strain line from oben to unten, with es1 and es2 as the
// strains of the upper and lower steel. A moment that pulls at the bottom is positive. It also
// leaves the strains and forces of every strip and bar, epss1, epss2, z1stahl and z2stahl in the
// members, so these describe the state integrated last, not necessarily the best one.
void tdin1054_neu::integriere(bool kreis, long double oben, long double unten, long double es1, long double es2,
                              long double& nn, long double& mm) {
  einrichten(kreis);
  const Werkstoffe& w = werkstoffe();
  epss1 = static_cast<double>(es1);
  epss2 = static_cast<double>(es2);
  int32_t n = std::max(anzahlaufpunkte - 1, 1);
  long double h = hoehe, d1 = d2unten, dz = h / n;
  long double summef = 0, summem = 0;
  for (int32_t i = 1; i <= n; ++i) {
    size_t k = static_cast<size_t>(i);
    long double z = (i - 0.5L) * dz;
    long double e = oben + (unten - oben) * z / h;
    long double f = betonspannung(e, w.fcd) * streifenbreite_[k] * dz;
    streifendehnung_[k] = e;
    streifenkraft_[k] = f;
    summef += f;
    summem += f * (z - h / 2);
  }
  long double s1 = 0, s2 = 0;
  if (kreis) {
    long double rs = (h - 2 * d1) / 2, flaeche = static_cast<long double>(as2) / n;
    for (int32_t i = 1; i <= n; ++i) {
      size_t k = static_cast<size_t>(i);
      // The mean steel strain plus half the difference times the cosine: a cosine of 1 would give
      // es1 at the top, -1 would give es2 at the bottom.
      long double e = (es1 + es2) / 2 + (es1 - es2) / 2 * stabcos_[k];
      long double f = stahlspannung(e, w.fyd) * flaeche;
      stabdehnung_[k] = e;
      stabkraft_[k] = f;
      s1 += f;
      s2 += f * rs * stabcos_[k];
    }
    nn = summef + s1;
    mm = summem - s2;
  } else {
    s1 = stahlspannung(es1, w.fyd) * as1;
    s2 = stahlspannung(es2, w.fyd) * as2;
    nn = summef + s1 + s2;
    // Both layers lie h/2 - d1 from the middle. Tension in the upper one works against the
    // positive moment, tension in the lower one adds to it.
    mm = summem - (h / 2 - d1) * s1 + (h / 2 - d1) * s2;
  }
  z1stahl = static_cast<double>(s1);
  z2stahl = static_cast<double>(s2);
}

// Here eps1 and eps2 are both fibre strains, and the steel strains are interpolated at the depths
// d1 and h - d1. This is the form the Newton search uses.
void tdin1054_neu::schnittkraefte(bool kreis, long double& n, long double& m) {
  long double h = hoehe, d1 = d2unten, o = eps1, u = eps2;
  integriere(kreis, o, u, o + (u - o) * d1 / h, o + (u - o) * (h - d1) / h, n, m);
}

// In the domain form a positive a is the strain of the lower steel, not of the lower fibre. Domain
// 1 has no concrete in compression, so the two strains go straight to the steel.
void tdin1054_neu::schnittkraefte_bereich(bool kreis, int32_t t, long double a, long double b, long double& n,
                                          long double& m) {
  if (t == 1) {
    integriere(kreis, b, a, b, a, n, m);
    return;
  }
  long double h = hoehe, d1 = d2unten;
  // Extends the strain line from the lower steel to the lower fibre. With h = 1.0, d1 = 0.1, b =
  // -0.0035 and a = 0.025 the fibre gets 0.02535 / 0.9 = 0.02817, which interpolates back to 0.025
  // at the depth 0.9. A value not above 0 is taken as the fibre strain itself.
  long double u = a > 0 ? (d1 * b - a * h) / (d1 - h) : a;
  integriere(kreis, b, u, b + (u - b) * d1 / h, b + (u - b) * (h - d1) / h, n, m);
}

// ---- The strain search --------------------------------------------------------

bool tdin1054_neu::dehnungenfinden(bool kreis, double& z, bool melden, double& hebel_zug, double& hebel_druck) {
  // Outputs are cleared first, so that a return without a solution leaves no lever arms from an
  // earlier design.
  z = 0;
  hebel_zug = 0;
  hebel_druck = 0;
  Wartecursor warten;
  einrichten(kreis);

  // The search knows only a moment that pulls at the bottom, so the sign is dropped here; moment_d
  // keeps it.
  moment = std::fabs(moment);
  const long double med = moment, ned = normkr;
  const long double h = hoehe, b = breite, d1 = d2unten;
  if (h / 2 <= d1) {
    meldungbox("d1 zu groß!", "Fehler", plat::MB_OK | plat::MB_ICONERROR);
    return false;
  }
  fcd = getfcd();
  fyd = getfyd();
  expo = 2.0;
  // Related moment about the lower steel layer; above 0.3 a rectangle gets equal steel at top and
  // bottom. With b = h = 0.5 m, d1 = 0.05 m, fcd = 17000 and N = 0, a moment of 300 kNm gives 0.17
  // and 600 kNm gives 0.35. The division uses breite for a circle too, which is why berechnen
  // keeps it above zero there.
  const long double mueds = (med - (h / 2 - d1) * ned) / (b * (h - d1) * (h - d1) * fcd);
  bool symmetrisch = mueds > 0.3L;
  const long double ac = betonflaeche(kreis);
  // Steel areas in the searches are in cm², while as1 and as2 are in m²; hence the factor 10000
  // here and at each assignment.
  const long double alim = 0.99L * ac * 10000;
  const long double nu = getnue(kreis), mu = getmue(kreis);
  if (std::hypot(nu, mu) == 0) return false;

  const double so = randspannung(kreis, true), su = randspannung(kreis, false);
  const bool allzug = so > 0 && su > 0;
  if (so < 0 && su < 0) {
    if (melden) fehlerbox("Querschnitt voll überdrückt !|");
    return false;
  }

  // Domain search: one strain fixed at its limit, the other scanned, the
  // reinforcement stepped and refined around the best pair.
  long double rbest[4] = {0, 1e20L, 1e20L, 1e20L};
  long double beste1 = 0, beste2 = 0;
  int32_t tstern = 0;
  // Domain 1 is pure tension, domain 2 holds the lower steel at 25 per mille and varies the top,
  // domain 3 holds the top at -3.5 per mille and varies the bottom. The first domain that reaches
  // equilibrium wins, so the order of the loop counts.
  for (int32_t t = 1; t <= 3; ++t) {
    if (t == 1 && !allzug) continue;
    const long double s0 = t == 1 ? 0.0L : -3.5L;
    long double as = 0.0001L, das = 0.01L * alim;
    long double asmax = 8 * das;
    das = std::min(das, 10.0L);
    long double sbest = -1000, asbest = 0;
    while (das > 0.0001L) {
      as2 = static_cast<double>(as / 10000);
      as1 = (!kreis && (allzug || t == 1 || symmetrisch)) ? as2 : 0.0;
      long double s = s0, ds = 0.25L, shoch = 25;
      int32_t k = 0;
      // Scans the free strain s, in per mille, in steps of 0.25. Each time the window is passed it
      // closes in on the best value and the step halves, twelve times until it drops below 0.0001.
      // k ends the loop when s keeps running into the upper bound of 26.
      while (ds > 0.0001L && k <= 50) {
        // The narrowed window may begin below the start of the domain, for instance when the best
        // value is the start itself.
        s = std::max(s, s0);
        if (s > 26) {
          s = 26;
          ++k;
        }
        if (t == 3) {
          eps1 = -0.0035;
          eps2 = static_cast<double>(s / 1000);
        } else {
          eps1 = static_cast<double>(s / 1000);
          eps2 = 0.025;
        }
        long double n = 0, m = 0;
        schnittkraefte_bereich(kreis, t, eps2, eps1, n, m);
        // Distance from equilibrium, with kNm and kN taken together as plain numbers. Below 0.5
        // counts as solved.
        long double r = std::hypot(med - m, ned - n);
        if (r < rbest[t]) {
          rbest[t] = r;
          sbest = s;
          beste1 = eps1;
          beste2 = eps2;
          asbest = as;
        }
        // With the best value at 4.0 and a step of 0.25 the next window ends at 4.25; s goes back
        // to 3.5 and continues at 3.625 with the halved step.
        if (s > shoch && sbest > -99) {
          shoch = sbest + ds;
          s = sbest - 2 * ds;
          ds /= 2;
        }
        s += ds;
      }
      as += das;
      // Same narrowing for the steel area: once the range is passed, it shrinks to one step either
      // side of the best amount. The lower end can fall below zero when the best amount is close
      // to zero.
      if (as > asmax) {
        asmax = asbest + das;
        as = asbest - das;
        das /= 2;
      }
      // as has already moved on, but as2 still holds the amount of this pass, and it was this pass
      // that brought the remainder below 0.5.
      if (rbest[t] < 0.5L) break;
    }
    // A negative reinforcement is no solution: the section then carries the
    // actions without reaching an ultimate strain, which the Newton search finds.
    if (rbest[t] < 0.5L && as2 >= 0) {
      tstern = t;
      break;
    }
  }

  // Actions so small that the section needs no reinforcement at all.
  if (tstern == 0 && std::hypot(nu, mu) < 0.001L) {
    // Accepts a domain whose best remainder is no larger than the actions themselves plus 0.5; the
    // last matching domain is kept. Domain 1 stays at 1e20 when it was not searched and so cannot
    // match.
    for (int32_t t = 1; t <= 3; ++t)
      if (rbest[t] < std::hypot(ned, med) + 0.5L) tstern = t;
    if (tstern > 0) {
      as1 = 0;
      as2 = 0;
      beste1 = 0;
      // With the top at 0 and the bottom in tension the concrete carries nothing, and the steel
      // area is 0, so the re-evaluation below yields zero forces.
      beste2 = 0.025L;
    }
  }

  // Newton search on both fibre strains, the reinforcement raised until the
  // equilibrium is reached and then refined downwards.
  bool gefunden = tstern > 0;
  if (!gefunden) {
    const long double start = alim / 20000;
    long double as = start, das = start;
    symmetrisch = mueds > 0.3L;
    bool erster = true;
    // Starts at 1/20000 of alim and adds one step whenever the Newton steps do not converge.
    // Running past a quarter of alim ends the search without a result.
    while (!gefunden && as < 0.25L * alim) {
      if (!erster) as += das;
      erster = false;
      if (as <= 0) as = 0.001L;
      as2 = static_cast<double>(as / 10000);
      as1 = (symmetrisch && !kreis) ? as2 : 0.0;
      eps1 = -0.001;
      eps2 = 0.001;
      for (int32_t schritt = 1; schritt <= 76; ++schritt) {
        long double n = 0, m = 0;
        schnittkraefte(kreis, n, m);
        const long double dn = ned - n, dm = med - m;
        // Equilibrium within 1 kN and 1 kNm. The amount then drops by two old steps and the next
        // pass adds half an old one, so smaller areas are tried with a finer step. Leaving right
        // after the integration keeps epss1, epss2 and the strip forces in line with eps1 and
        // eps2.
        if (std::fabs(dm) < 1 && std::fabs(dn) < 1) {
          as -= 2 * das;
          das /= 2;
          if (das < 1e-8L) gefunden = true;
          break;
        }
        // One strain at a time is moved by 0.05 per mille and put back before the other one moves;
        // the differences form the 2 x 2 matrix.
        const long double delta = 0.00005L;
        const double e1 = eps1, e2 = eps2;
        long double n1 = 0, m1 = 0, n2 = 0, m2 = 0;
        eps1 = static_cast<double>(e1 + delta);
        schnittkraefte(kreis, n1, m1);
        eps1 = e1;
        eps2 = static_cast<double>(e2 + delta);
        schnittkraefte(kreis, n2, m2);
        eps2 = e2;
        // The quotients carry the opposite sign of the true derivatives, which is why the
        // corrections are subtracted from the strains further down.
        const long double j11 = (n - n1) / delta, j21 = (m - m1) / delta;
        const long double j12 = (n - n2) / delta, j22 = (m - m2) / delta;
        const long double det = j11 * j22 - j21 * j12;
        // A singular matrix gives no direction. A rectangle with steel on one side only starts
        // again with equal layers; a circle or an already symmetric section has nothing left to
        // change.
        if (det == 0) {
          if (kreis || symmetrisch) return false;
          symmetrisch = true;
          as = start;
          das = start;
          erster = true;
          break;
        }
        // Solves for both corrections and limits each to 0.5 per mille per step, so that a nearly
        // singular matrix cannot throw the strains far out.
        long double d1s = std::clamp((j22 * dn - j12 * dm) / det, -0.0005L, 0.0005L);
        long double d2s = std::clamp((j11 * dm - j21 * dn) / det, -0.0005L, 0.0005L);
        long double o = std::max(static_cast<long double>(eps1) - d1s, -0.0035L);
        long double u = static_cast<long double>(eps2) - d2s;
        // Turns the strain line back to 25 per mille in the lower steel. Beyond that limit
        // stahlspannung would return 0 and the steel force would vanish from one step to the next.
        if (o + (h - d1) * (u - o) / h > epsgrenze) u = (d1 * o - epsgrenze * h) / (d1 - h);
        // When both fibres are compressed beyond 2.2 per mille the section is put under an even
        // strain just past the start of the constant concrete stress.
        if (o < -0.0022L && u < -0.0022L) o = u = -0.0022L;
        eps1 = static_cast<double>(o);
        eps2 = static_cast<double>(u);
      }
    }
  }

  if (!kreis) {
    // Lever arm of the concrete resultant of the last strain state evaluated;
    // a section without concrete compression has none.
    int32_t n = std::max(anzahlaufpunkte - 1, 1);
    long double dz = h / n, sf = 0, sm = 0;
    for (int32_t i = 1; i <= n; ++i) {
      sf += streifenkraft_[static_cast<size_t>(i)];
      sm += (i - 0.5L) * dz * streifenkraft_[static_cast<size_t>(i)];
    }
    // Depth of the lower steel minus the depth of the concrete resultant. With h = 0.5 m, d1 =
    // 0.05 m and the resultant 0.08 m below the top this is 0.37 m. The crack-width check of the
    // rectangle uses it later.
    z = sf != 0 ? static_cast<double>((h - d1) - sm / sf) : 0.0;
  }

  if (!gefunden) return false;
  if (static_cast<long double>(as1) + as2 > 0.08L * ac) {
    if (melden) fehlerbox("Maximaler Bewehrungsgrad = 0,08 * Betonfläche überschritten !|");
    return false;
  }

  if (tstern > 0) {
    // The last state scanned is seldom the best one, so the best strains are integrated once more
    // to bring the steel strains and the strip and bar forces in line with the result.
    eps1 = static_cast<double>(beste1);
    eps2 = static_cast<double>(beste2);
    long double n = 0, m = 0;
    schnittkraefte_bereich(kreis, tstern, eps2, eps1, n, m);
    if (kreis) {
      int32_t nn = std::max(anzahlaufpunkte - 1, 1);
      // Heights of the two resultants measured from the centre, positive upwards. Compression
      // gathers concrete strips and compressed bars, tension the stretched bars; schubbemessung
      // takes the distance between them as the lever arm.
      long double dz = h / nn, rs = (h - 2 * d1) / 2;
      long double fd = 0, md = 0, fz = 0, mz = 0;
      for (int32_t i = 1; i <= nn; ++i) {
        size_t k = static_cast<size_t>(i);
        long double fc = streifenkraft_[k];
        if (fc < 0) {
          fd += fc;
          md += fc * (h / 2 - (i - 0.5L) * dz);
        }
        long double fs = stabkraft_[k], hs = rs * stabcos_[k];
        if (fs < 0) {
          fd += fs;
          md += fs * hs;
        } else if (fs > 0) {
          fz += fs;
          mz += fs * hs;
        }
      }
      // A side without force has no resultant; its height stays 0.
      hebel_druck = fd != 0 ? static_cast<double>(md / fd) : 0.0;
      hebel_zug = fz != 0 ? static_cast<double>(mz / fz) : 0.0;
    }
  }

  long double stab = pi_l * (durchmbew / 1000.0L) * (durchmbew / 1000.0L) / 4;
  long double massgebend = std::max(static_cast<long double>(mindestbewehrung(kreis)) / 10000, static_cast<long double>(as2));
  // Rounds and then adds one bar, so the chosen bars never fall short of the area. 25 cm² in 20 mm
  // bars is 7.96, rounded to 8, which gives 9. A quotient that is infinite or too large for the
  // count gives 0.
  long double anzahl = rundegerade(massgebend / stab);
  anzstaehle1 = (std::isfinite(anzahl) && anzahl < 1e9L) ? static_cast<int32_t>(anzahl) + 1 : 0;
  return true;
}

// ---- Shear --------------------------------------------------------------------

bool tdin1054_neu::schubbemessung(bool kreis, bool melden, double as, bool zweites) {
  vrdmax = 0;
  tau_rdmax = 0;
  tau_ed = 1.0;
  asschub = 0;
  hebelarm_schub_ = 0;
  schubgelaufen_ = false;
  const double so = randspannung(kreis, true), su = randspannung(kreis, false);
  if (so < 0 && su < 0) {
    if (melden) fehlerbox("Schubbewehrung: Querschnitt hat nur Druckspannungen !|");
    return true;
  }
  if (so > 0 && su > 0) {
    if (melden) fehlerbox("Schubbewehrung: Querschnitt hat nur Zugspannungen !|");
    return true;
  }
  schubgelaufen_ = true;
  double& hb = zweites ? hebelarm_beton_schub_g : hebelarm_beton_schub;
  double& hs = zweites ? hebelarm_stahl_schub_g : hebelarm_stahl_schub;

  bool ueber = false;
  {
    // The guard lives only inside this block, so it has ended before a message box can open.
    Rechenwaechter waechter;
    const long double fckm = getfck() * 0.001L, fcdm = getfcd() * 0.001L, fydm = getfyd() * 0.001L;
    const long double sigcd = static_cast<long double>(normkr) / 1000 / betonflaeche(kreis);
    const long double h = hoehe, d1 = d2unten, q = querkr;
    // Share of the shear stress taken by the concrete, in N/mm². C 30/37 without normal force
    // gives 0.24 * 3.107 = 0.75; compression makes sigcd negative and lowers it.
    const long double faktor = 0.10L * 2.4L * 1.0L * std::pow(fckm, 1.0L / 3) * (1 + 1.2L * sigcd / fcdm);
    if (kreis) {
      // Depth of the zero line from the strains at the top and in the lower steel. With -3.5 and
      // 25 per mille over h - d1 = 0.8 m it is 0.098 m; for a diameter of 0.9 m the chord there is
      // 0.56 m wide. When the zero line lies outside the circle, the diameter is used as the
      // width.
      long double x = std::fabs(eps1 * (h - d1) / (static_cast<long double>(epss2) - eps1));
      long double w = (h / 2) * (h / 2) - (h / 2 - x) * (h / 2 - x);
      long double bw = w > 0 ? 2 * std::sqrt(w) : h;
      breite_bei_nullinie = static_cast<double>(bw);
      long double z;
      // Below the minimum reinforcement the lever arms of the search are replaced by a quarter of
      // the diameter either side of the centre, which matches z = h / 2.
      if (as <= 0 || as < mindestbewehrung(kreis) / 10000) {
        z = h / 2;
        hb = static_cast<double>(h / 4);
        hs = static_cast<double>(-h / 4);
      } else {
        z = std::fabs(static_cast<long double>(hb) - hs);
      }
      // Both arms are 0 after a Newton solution, since only a domain solution computes them. The
      // lever arm must not be zero because the shear stress is divided by it.
      if (z <= 0) z = h / 4;
      hebelarm_schub_ = static_cast<double>(z);
      long double ted = q * 0.001L / (bw * z);
      tau_ed = static_cast<double>(ted);
      // Cotangent of the strut angle, kept between 0.58 and 3. When the concrete share exceeds the
      // acting stress the quotient would turn negative, so the flattest strut is set directly.
      long double cot = faktor > ted ? 3.0L : std::clamp((1.2L - 1.4L * sigcd / fcdm) / (1 - faktor / ted), 0.58L, 3.0L);
      // At a cotangent of 3 the strut carries 0.75 / (3 + 1/3) = 0.225 of fcd.
      long double trd = 0.75L * fcdm / (cot + 1 / cot);
      tau_rdmax = static_cast<double>(trd);
      long double a = ted * bw / (fydm * cot) * 10000;
      asschub = static_cast<double>(a);
      asschubmin = asschubminimal(kreis);
      if (waechter.fehler() || !std::isfinite(a) || !std::isfinite(trd) || !std::isfinite(ted)) {
        // Marks the value as unusable; the return value leads ergebniszeilen to print the
        // numerical error instead of a steel area.
        asschub = 9999.0;
        return false;
      }
      ueber = ted > trd;
    } else {
      const long double b = breite;
      // The rectangle works with forces in kN where the circle uses stresses, and takes its lever
      // arm from the effective depth, not from the strain state.
      long double z = 0.9L * (h - d1);
      long double vrdc = faktor * b * 1000 * z;
      long double cot = vrdc > q ? 3.0L : std::clamp((1.2L - 1.4L * sigcd / fcdm) / (1 - vrdc / q), 0.58L, 3.0L);
      // Stirrups stand at 90 degrees, so cota is practically 0 and the sine is 1. The formulas
      // keep both terms for other angles.
      const long double alpha = pi_l / 2;
      const long double cota = std::cos(alpha) / std::sin(alpha);
      long double v = 0.75L * fcdm * b * 1000 * z * (cot + cota) / (1 + cot * cot);
      vrdmax = static_cast<double>(v);
      // The factor 0.1 turns fyd into kN/cm², so the result is in cm²/m: 200 kN with z = 0.4 m,
      // fyd = 434.8 and a cotangent of 3 gives 3.8.
      long double a = q / (0.1L * fydm * z * (cot + cota) * std::sin(alpha));
      asschub = static_cast<double>(a);
      asschubmin = asschubminimal(kreis);
      if (waechter.fehler() || !std::isfinite(a) || !std::isfinite(v)) {
        asschub = 9999.0;
        return false;
      }
      ueber = q > v;
    }
  }
  if (ueber && melden)
    fehlerbox(kreis ? "tauSd > tauRd,max! (Druckstrebe ist überbeansprucht!)|"
                    : "VSd > VRd,max! (Druckstrebe ist überbeansprucht!)|");
  return true;
}

// ---- The design ---------------------------------------------------------------

void tdin1054_neu::rissbreitenpruefen(bool kreis) {
  trissbreiten_brendolk lokal;
  trissbreiten_brendolk& rb = myrissbreiten_brendolk ? *myrissbreiten_brendolk : lokal;
  const long double ascr = std::max(static_cast<long double>(as2), static_cast<long double>(mindestbewehrung(kreis)) / 10000);
  asfest_ = static_cast<double>(ascr);
  fcteff_ = 0;
  rissnichtmassgebend_ = false;
  // Preset so that a calculation error thrown by the check, or a failed rectangle, is reported as
  // a numerical overflow; only the circle brings its own reason.
  rissversagen_ = trissbreiten_brendolk::Versagen::iteration;
  try {
    if (kreis) {
      long double r = bohrpfahlradius;
      rho0_ = static_cast<double>(ascr / (pi_l * r * r));
      anzahlbewehrungen = rb.RissBKreis(static_cast<double>(2 * r), static_cast<double>(2 * r - 2 * d2unten),
                                        grenzrissweite, rho0_, durchmesser_laengsbewehrung, moment_k / 1000,
                                        normkr_k / 1000, 0.00001, artbeton, artstahl, fcteff_, 2);
      rissversagen_ = rb.versagen;
    } else {
      rho0_ = static_cast<double>(ascr / (static_cast<long double>(hoehe) * hoehe));
      int32_t n = 0;
      if (rb.RissBRechtreck(hoehe, hoehe, hebelarmrechteck, d2unten, grenzrissweite, rho0_, durchmesser_laengsbewehrung,
                            moment_k / 1000, normkr_k / 1000, artbeton, artstahl, fcteff_, n))
        anzahlbewehrungen = n;
      else
        anzahlbewehrungen = -1;
    }
    rissnichtmassgebend_ = anzahlbewehrungen >= 1 && rb.nichtmassgebend;
  } catch (const ERechenfehler&) {
    anzahlbewehrungen = -1;
  }
  // Bar radius in cm from the diameter in mm. Nine 20 mm bars give 28.3 cm². After a failure the
  // count is -1, and ergebniszeilen does not print the area.
  long double d = durchmesser_laengsbewehrung * 0.05L;
  asriss_ = static_cast<double>(anzahlbewehrungen * pi_l * d * d);
}

bool tdin1054_neu::berechnen() {
  const bool kreis = myfuerkreis == 5;
  hebelarm_beton_schub = hebelarm_stahl_schub = 0;
  hebelarm_beton_schub_g = hebelarm_stahl_schub_g = 0;
  schubgelaufen_ = false;

  // Each refused value is replaced by a usable one before the run ends, so the next attempt does
  // not stop at the same field.
  if (hoehe <= 0) {
    hoehe = 0.1;
    fehlerbox(kreis ? "Durchmesser <= 0.0 !|" : "Höhe <= 0.0 !|");
    return false;
  }
  if (breite <= 0) {
    // A circle does not use the width as a dimension, so it is corrected without a message and the
    // design goes on.
    breite = 0.1;
    if (!kreis) {
      fehlerbox("Breite <= 0.0 !|");
      return false;
    }
  }
  if (d2unten <= 0) {
    d2unten = 0.01;
    fehlerbox("d1 <= 0.0 !|");
    return false;
  }
  if (gammabeton <= 0) {
    gammabeton = 0.1;
    fehlerbox("gamma(Beton) <= 0.0 !|");
    return false;
  }
  if (alphabeton <= 0) {
    alphabeton = 0.1;
    fehlerbox("alpha(Beton) <= 0.0 !|");
    return false;
  }
  if (durchmbew <= 0) {
    durchmbew = 1.0;
    fehlerbox("Durchmesser Bewehrung [mm] <= 0.0 !|");
    return false;
  }
  if (hoehe / 2 <= d2unten) {
    d2unten = hoehe / 4;
    fehlerbox("d1 zu groß !|");
    return false;
  }

  staendiggehtnicht = 6;
  // The search works on these copies and may change them, while the design actions keep their
  // values.
  moment = moment_d;
  normkr = normkr_d;
  querkr = querkr_d;
  const bool ok = dehnungenfinden(kreis, hebelarmrechteck, true, hebelarm_stahl_schub, hebelarm_beton_schub);
  schubok_ = true;
  if (ok) schubok_ = schubbemessung(kreis, true, as2, false);
  // This design's lines replace any earlier ones; one that found no
  // reinforcement says so on the sheet, as its box does.
  textefuerlegende.Clear();
  // getanzzeilen returns 0 until bemessen is 5. It is set before the result is judged, so the
  // sheet also shows the line of a failed design.
  bemessen = 5;
  textefuerlegende.myadd(ec7 == 5 ? "Bewehrung EC 2" : "Bewehrung DIN 1045-1", 1);
  if (!ok) {
    textefuerlegende.myadd("Keine Bewehrung gefunden !", 1);
    fehlerbox("Keine Bewehrung gefunden !|");
    return false;
  }
  if (rissbreitennachweisfuehren == 5) rissbreitenpruefen(kreis);
  std::vector<Ergebniszeile> zeilen = ergebniszeilen();
  for (const Ergebniszeile& z : zeilen)
    if (z.inlegende) textefuerlegende.myadd(z.text, 1);
  calcanzeige().stahlbetonergebnisse(zeilen);
  // A failed crack-width check leaves the design incomplete; its line stands
  // on the sheet with the others.
  return !(rissbreitennachweisfuehren == 5 && anzahlbewehrungen < 1);
}

int32_t tdin1054_neu::getanzzeilen() const { return bemessen != 5 ? 0 : textefuerlegende.Count(); }

// Counts from 1; any other index gives an empty text.
std::string tdin1054_neu::gettext(int32_t i) const {
  if (i < 1 || i > textefuerlegende.Count()) return "";
  return textefuerlegende.lines[static_cast<size_t>(i - 1)];
}

// ---- Result lines -------------------------------------------------------------

namespace {

// The two lines of cover and clear bar spacing, each with whether it passes.
struct Pruefzeile {
  std::string text;
  bool erfuellt;
};
std::vector<Pruefzeile> bewabstdtexte(const tdin1054_neu& d, bool kreis) {
  std::vector<Pruefzeile> t;
  double c = d.betondeckung();
  t.push_back(c <= 0 ? Pruefzeile{"Betondeckung <= 0.0!", false}
                     : Pruefzeile{"Betondeckung = " + zahl(c, 2) + " cm", true});
  double a = d.bewehrungsabstand(kreis);
  // Both sides are in mm; a gap no wider than the bar itself fails.
  t.push_back(a > d.durchmbew ? Pruefzeile{"Abstand zwischen 2 Bew.-Stählen = " + zahl(a, 2) + " mm", true}
                              : Pruefzeile{"Abstand zwischen 2 Bew.-Stählen <= D (Bew.-Stahl)!", false});
  return t;
}

}  // namespace

namespace {

// Why the crack-width check could not be made, in the words of its line.
std::string rissfehlertext(trissbreiten_brendolk::Versagen v) {
  using V = trissbreiten_brendolk::Versagen;
  switch (v) {
    case V::zugueberall: return "Querschnitt hat unter Gebrauchslast nur Zugspannungen!";
    case V::ohnemoment: return "Ohne Moment M,(g+q) kein Rissbreitennachweis möglich!";
    case V::grenzeueberschritten: return "Grenzrissweite auch mit 8 % Bewehrung überschritten!";
    default: return "Numerischer Überlauf im Rissbreitennachweis";
  }
}

}  // namespace

std::vector<std::string> tdin1054_neu::bewabstdzeilen(bool kreis) const {
  std::vector<std::string> z;
  for (const Pruefzeile& t : bewabstdtexte(*this, kreis)) z.push_back(t.text);
  return z;
}

// Builds the lines in display order from the members alone, and each line says whether it goes to
// the dialog, the sheet or both. The zeile helper returns a reference into the vector, which holds
// only until the next line is added.
std::vector<tdin1054_neu::Ergebniszeile> tdin1054_neu::ergebniszeilen() const {
  const bool kreis = myfuerkreis == 5;
  std::vector<Ergebniszeile> l;
  auto zeile = [&l](const std::string& text, bool dialog = true, bool legende = true) -> Ergebniszeile& {
    Ergebniszeile z;
    z.text = text;
    z.imdialog = dialog;
    z.inlegende = legende;
    l.push_back(z);
    return l.back();
  };
  const double amin = mindestbewehrung(kreis) / 10000;
  // Prints the larger of required and minimum area in cm² and marks the minimum. 0.0018 m² against
  // a minimum of 0.0025 m² is shown as 25 with the note.
  auto bewehrung = [amin](const std::string& name, double as) {
    return name + zahl(10000.0L * std::max(as, amin), 1) + (amin > as ? " (Mindestbew.)" : "");
  };

  // Longitudinal reinforcement.
  const size_t laengs = l.size();
  if (!kreis && as1 > 0) zeile("symmetrisch bewehrt");
  zeile(betonname());
  zeile(stahlname());
  zeile("M,d = " + zahl(moment, 1) + " kN · m");
  zeile("N,d = " + zahl(normkr, 1) + " kN");
  std::string s = "eps(c2) [o/oo] = " + zahl(1000.0L * eps1, 1);
  if (as1 != 0) s += " / eps(s2) [o/oo] = " + zahl(1000.0L * epss1, 1);
  zeile(s);
  s.clear();
  if (eps2 < 0) s = "ep(c1) [o/oo] = " + zahl(1000.0L * eps2, 1) + " / ";
  zeile(s + "ep(s1) [o/oo] = " + zahl(1000.0L * epss2, 1));
  if (!kreis) {
    if (as1 != 0) zeile(bewehrung("As2 [cm²] = ", as1));
    zeile(bewehrung("As1 [cm²] = ", as2));
    zeile("Breite = Höhe = " + zahl(hoehe, 3) + " m");
  } else {
    zeile(bewehrung("As [cm²] = ", as2));
    zeile("Pfahldurchmesser = " + zahl(2.0L * bohrpfahlradius, 3) + " m");
  }
  zeile("d1 = " + zahl(d2unten, 4) + " m");
  if (kreis) {
    zeile("m(Sd) = " + zahl(getmue(kreis), 4) + " / " + "n(Sd) = " + zahl(getnue(kreis), 4));
    long double r = static_cast<long double>(hoehe) / 2;
    // Mechanical reinforcement ratio, steel ratio times fyd / fcd; it relies on the strengths that
    // dehnungenfinden stored.
    zeile("omega(tot) = " + zahl(as2 / (pi_l * r * r) * fyd / fcd, 4));
    zeile(ganzzahltext(anzstaehle1, 0) + " Durchmesser " + zahl(durchmbew, 1) + " mm", true, false);
    // A cover or spacing that fails goes on the sheet as well.
    for (const Pruefzeile& t : bewabstdtexte(*this, kreis)) zeile(t.text, true, !t.erfuellt);
  }
  const double so = randspannung(kreis, true), su = randspannung(kreis, false);
  zeile("sig1(I) = " + zahl(so, 2) + " / sig2(I) = " + zahl(su, 2) + " MN/m²");
  l[laengs].rahmen = "Längsbewehrung";

  // Shear reinforcement.
  s = "Q,d = VSd = " + zahl(querkr, 1) + " kN";
  // The lever arm and width exist only when the shear design got that far.
  if (kreis && schubok_ && schubgelaufen_)
    s += "   (bw = " + zahl(breite_bei_nullinie, 3) + " m   z = " + zahl(hebelarm_schub_, 3) + " m)";
  Ergebniszeile& schub = zeile(s);
  schub.abstand = 56;
  schub.rahmen = "Schubbewehrung";
  if (so < 0 && su < 0) {
    zeile("Querschnitt hat nur Druckspannungen!");
  } else if (so > 0 && su > 0) {
    zeile("Querschnitt hat nur Zugspannungen!");
  } else if (!schubok_) {
    zeile("Numerischer Fehler in der Schubbemessung");
  } else {
    if (kreis) {
      s = "tauRd,max = " + zahl(tau_rdmax, 2) + " N/mm²";
      if (tau_rdmax != 0) s += "  (tauSd / tauRd,max = " + zahl(static_cast<long double>(tau_ed) / tau_rdmax, 4) + ")";
    } else {
      s = "VRd,max = " + zahl(vrdmax, 1) + " kN";
      if (vrdmax != 0) s += "  (VSd / VRd,max = " + zahl(static_cast<long double>(querkr) / vrdmax, 4) + ")";
    }
    zeile(s);
    // The same comparison as in schubbemessung, repeated here so that the verdict appears in the
    // lines as well as in the box.
    if (kreis ? tau_ed > tau_rdmax : querkr > vrdmax) {
      zeile(kreis ? "tauSd > tauRd,max! (Druckstrebe ist überbeansprucht!)"
                  : "VSd > VRd,max! (Druckstrebe ist überbeansprucht!)");
    } else {
      zeile("As(Schub) = " + zahl(std::max(asschub, asschubmin), 1) +
            (asschubmin > asschub ? " cm²/m (Mindestbew.)" : " cm²/m"));
      if (!kreis && vrdmax != 0)
        zeile("Bügelabstand = " + zahl(buegelabstand(static_cast<double>(static_cast<long double>(querkr) / vrdmax)), 1) +
              " cm");
    }
  }

  // Crack width. Its failure and its verdict show on the sheet as in the dialog.
  if (rissbreitennachweisfuehren == 5) {
    // Heading for the sheet only; the dialog gets it as the title of the frame.
    zeile("Rissbreitennachweis:", false, true);
    const bool gelungen = anzahlbewehrungen >= 1;
    Ergebniszeile& kopf = zeile(gelungen ? "M,(g+q) = " + zahl(moment_k, 1) + " kN · m" + "   N,(g+q) = " +
                                               zahl(normkr_k, 1) + " kN"
                                         : rissfehlertext(rissversagen_));
    kopf.abstand = 56;
    kopf.rahmen = "Rissbreitennachweis";
    kopf.rahmenfertig = true;
    if (gelungen) {
      // The intermediate values always go to the dialog, and to the sheet only when the detailed
      // protocol is switched on.
      const bool ausf = protokollausfuehrlich == 5;
      zeile("Effektive Zugfestigkeit des Betons [N/mm²] = " + zahl(fcteff_, 2), true, ausf);
      zeile("Grenzrissweite [mm] = " + zahl(grenzrissweite, 2), true, ausf);
      if (!kreis) zeile("Hebelarm der inneren Kräfte [m] = " + zahl(hebelarmrechteck, 3), true, ausf);
      zeile("Bewehrungsgehalt [%] = " + zahl(100.0L * rho0_, 3), true, ausf);
      // The design's reinforcement keeps the limit: no bars are required for it.
      if (rissnichtmassgebend_) {
        zeile("Rissbreitennachweis nicht maßgebend");
      } else {
        zeile("Erforderlich: " + ganzzahltext(anzahlbewehrungen, 0) + " Bewehrungsstähle (D = " +
              ganzzahltext(durchmesser_laengsbewehrung, 0) + " mm)");
        zeile("Erforderlich As [cm²] = " + zahl(asriss_, 1));
        zeile("Rissbreitennachweis maßgebend !");
      }
    }
  }
  return l;
}

// ---- Taking the actions over and the input dialog -----------------------------

void tdin1054_neu::uebernehmen(bool kreis) {
  const tlaermwand& w = *mylaermwand;
  const long double m = w.max_moment, mv = w.moment_eingabe_verke, ms = w.moment_eingabe_staen;
  const long double gq = getgamma_q(), gg = getgamma_g();
  moment_d = static_cast<double>(m);
  querkr_d = static_cast<double>(gg * w.hkraft_eingabe_staen + gq * w.hkraft_eingabe_verke);
  // The characteristic moment splits the design moment in the ratio of the
  // head moments; without head moments the head forces give the ratio, and
  // without either the permanent factor (the larger share) is taken.
  long double v = mv, s = ms;
  if (mv + ms == 0) {
    v = w.hkraft_eingabe_verke;
    s = w.hkraft_eingabe_staen;
    if (v + s == 0) {
      v = 0;
      s = 1;
    }
  }
  // Each share is divided by its own factor. With m = 200, head moments of 60 and 40 and the
  // factors 1.5 and 1.35 the result is 80 + 59.3 = 139.3 kNm.
  moment_k = static_cast<double>(m * v / (v + s) / gq + m * s / (v + s) / gg);
  if (kreis) {
    bohrpfahlabstd = 1.0;
    bohrpfahlradius = static_cast<double>(w.pfahlbreite / 2);
    // Weight of the round pile over the length x0: 5 m at a diameter of 0.9 m and 25 kN/m³ gives
    // 79.5 kN. Together with the vertical loads it enters with a minus sign as compression.
    const long double g = w.x0 * static_cast<long double>(wichte_beton) * pi_l * w.pfahlbreite * w.pfahlbreite / 4;
    normkr_k = static_cast<double>(-(w.vkraft_eingabe_verke + w.vkraft_eingabe_staen + g));
    normkr_d = static_cast<double>(-(w.vkraft_eingabe_verke * w.gamma_g + (w.vkraft_eingabe_staen + g) * w.gamma_g));
  } else {
    normkr_d = 0;
    normkr_k = 0;
    hoehe = static_cast<double>(w.pfahlbreite);
    breite = hoehe;
  }
}

// ---- The data-file block ------------------------------------------------------

// The dialog's bounds for crack width and bar diameter, its lists for the
// concrete and steel grades; results within a range far beyond any pile.
tfelder betonblockfelder(tdin1054_neu& b, std::array<double, 10>& reserve) {
  constexpr double e = 1e12;
  tfelder t;
  // The order of these calls is the order in the data file, and reading and writing share it.
  // Moving, adding or removing a field changes the format. The list refers to b and reserve, so
  // both must outlive it.
  t.schalter(b.rissbreitennachweisfuehren, "Rissbreitennachweis führen")
      .ganz(b.durchmesser_laengsbewehrung, "Durchmesser Längsbewehrung", 8, 28)
      .reell(b.grenzrissweite, "Grenzrissweite", 0.0, 0.3).offen(true)
      .ganz(b.anzahlbewehrungen, "Anzahl der Bewehrungen", 0, 100000)
      .schalter(b.protokollausfuehrlich, "Protokoll ausführlich");
  // Nine reserve values, written as whole numbers.
  for (size_t i = 1; i < 10; ++i) t.gerundet(reserve[i], "Reservewert", INT32_MIN, INT32_MAX);
  t.schalter(b.myfuerkreis, "Kreisquerschnitt")
      .schalter(b.mitftk, "mit ftk")
      .ganz(b.artbeton, "Betongüte", 1, 9)
      .ganz(b.artstahl, "Stahlgüte", 1, 2)
      .ganz(b.anzstaehle1, "Anzahl der Stäbe", 0, 100000);
  for (double* v : {&b.durchmbew, &b.alphabeton, &b.gammabeton, &b.hoehe, &b.breite, &b.d2unten, &b.bohrpfahlabstd,
                    &b.bohrpfahlradius, &b.moment, &b.normkr, &b.querkr, &b.as1, &b.as2, &b.epss1, &b.epss2, &b.eps1,
                    &b.eps2, &b.vrdmax, &b.asschub, &b.asschubmin})
    t.reell(*v, "Bemessungswert", -e, e);
  t.textliste(b.textefuerlegende.lines, "Anzahl der Legendenzeilen", 100000);
  return t;
}

void tdin1054_neu::save(plat::TextFile& f) {
  // The reserve values are written as -1 whatever they held.
  std::array<double, 10> reserve;
  reserve.fill(-1.0);
  for (double* r : {&myrdmy01, &myrdmy02, &myrdmy03, &myrdmy04, &myrdmy05, &myrdmy06, &myrdmy07, &myrdmy08,
                    &myrdmy09, &myrdmy10})
    *r = -1.0;
  betonblockfelder(*this, reserve).schreiben(f);
}

// Read into a copy: a refused block leaves the design as it was.
void tdin1054_neu::load(plat::TextFile& f) {
  tdin1054_neu n = *this;
  std::array<double, 10> reserve{};
  betonblockfelder(n, reserve).lesen(f);
  double* ziel[10] = {&n.myrdmy01, &n.myrdmy02, &n.myrdmy03, &n.myrdmy04, &n.myrdmy05,
                      &n.myrdmy06, &n.myrdmy07, &n.myrdmy08, &n.myrdmy09, &n.myrdmy10};
  // Index 0 is unused, so the nine values go to myrdmy02 to myrdmy10 and myrdmy01 keeps what the
  // copy held. Members outside the field list, such as the design actions, keep their present
  // values in the same way.
  for (size_t i = 1; i < 10; ++i) *ziel[i] = reserve[i];
  *this = std::move(n);
}
