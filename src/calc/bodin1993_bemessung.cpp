// Classification, section resistances, buckling and the design of one
// situation. Computations in extended precision; results stored as doubles.
#include <cmath>
#include <limits>

#include "calc/bodin1993.h"
#include "calc/bodin1993_protokoll.h"
#include "calc/laermwand.h"
#include "util/mathe.h"
#include "util/uebersetzer.h"
#include "util/zahltext.h"

namespace {

using ld = long double;
// Pi and the square root of 3 carry long double precision, because the formulas below run in ld
// and are narrowed to double only when stored or returned.
constexpr ld pi_l = 3.14159265358979323846264338327950288L;
constexpr ld wurzel3 = 1.73205080756887729352744634150587237L;

std::string z(ld v, int stellen) { return reellzahltext(1, stellen, static_cast<double>(v)); }
std::string ganz(int32_t v) { return ganzzahltext(v, 0); }
std::string tr(const char* s) { return uebersetzedialog(s); }

// Load situations are numbered 1 to 3, matching the arrays of size four whose index 0 is not a
// situation.
bool gueltigesituation(int32_t i) { return i >= 1 && i <= 3; }

}  // namespace

// ---------------------------------------------------------------- grades

double t_bodin_en1993::nennfy(int32_t grade) {
  // The result is in N/mm². An unknown grade gives -1, which getepsilon, getmplrd, getvplrd and
  // getnplrd test for and pass on as -1.
  switch (grade) {
    case 1: return 235.0;
    case 2: return 355.0;
    case 3: return 460.0;
    case 4: return 235.0;
    case 5: return 275.0;
    case 6: return 355.0;
    default: return -1.0;
  }
}

std::string t_bodin_en1993::getstahlname(int32_t grade) {
  switch (grade) {
    case 1: return "S 235";
    case 2: return "S 355";
    case 3: return "S 460";
    case 4: return "S 235 J";
    case 5: return "S 275 J";
    default: return "S 355 J";
  }
}

bool t_bodin_en1993::istlieferbar(int32_t grade, const rbohltraeger_1993& p) {
  if (grade < 1 || grade > 6) return false;
  // Bit grade - 1 of the mask stands for the grade: a mask of 5 (binary 101) means grades 1 and 3.
  // The range test above keeps the shift count between 0 and 5.
  return (p.mystahlsorten & (1 << (grade - 1))) != 0;
}

std::string t_bodin_en1993::lieferbarestahlsorten(const rbohltraeger_1993& p) {
  std::string s;
  for (int32_t g = 1; g <= 6; ++g)
    if (istlieferbar(g, p)) s += getstahlname(g) + "\r";
  return s;
}

// Returns the yield strength that counts for situation i. A marker of 5 selects the reduced value
// kept for a class 4 section; otherwise the nominal one applies. The resistances, epsilon and the
// choice of the buckling curve all read the strength through here, so setting the marker changes
// them together.
double t_bodin_en1993::getfy(int32_t i, int32_t grade) const {
  if (gueltigesituation(i) && fyk_red_kl4_kl3_nehmen[static_cast<size_t>(i)] == 5)
    return fyk_red_kl4_kl3[static_cast<size_t>(i)];
  return nennfy(grade);
}

// Gives sqrt(235 / fy), for example 0.814 for 355 N/mm². A reduced strength makes it larger and so
// widens the class limits. Zero strength gives infinity instead of a division by zero.
double t_bodin_en1993::getepsilon(int32_t i, int32_t grade) const {
  ld fy = getfy(i, grade);
  if (fy < 0) return -1.0;
  if (fy == 0) return std::numeric_limits<double>::infinity();
  return static_cast<double>(std::sqrt(235.0L / fy));
}

// ---------------------------------------------------------------- take-over

double t_bodin_en1993::getknicklaenge() const {
  // Without a wall the stored length of situation 1 serves as the answer.
  if (!mylaermwand) return knicklaenge_arr[1];
  return static_cast<double>(1.4L * (mylaermwand->tief + mylaermwand->deltatief));
}

// Fills the design forces of the three situations from the wall and remembers what was assumed
// about the profile, so that normalkraftfuer can later correct the self-weight without reading the
// wall again. Without a wall nothing is changed.
void t_bodin_en1993::lastenuebernehmen() {
  if (!mylaermwand) return;
  const tlaermwand& w = *mylaermwand;
  // Self-weight per metre from an area in cm²: 100 cm² gives 100 · 0.001 · 7.85 = 0.785 kN/m.
  ld g = static_cast<ld>(aktbohltraeger_1993.flaeche) * 0.001L * 7.85L;
  ld v = static_cast<ld>(getgamma_g()) * w.hkraft_eingabe_staen + static_cast<ld>(getgamma_q()) * w.hkraft_eingabe_verke;
  // The minus sign makes compression negative, the convention that the classification and the
  // buckling check rely on.
  auto n = [&](ld eigen) { return -(w.gamma_g * w.vkraft_eingabe_verke + w.gamma_g * (w.vkraft_eingabe_staen + eigen)); };
  // Length of profile whose weight acts in each situation: down to x0 in the first, none in the
  // second, the whole length in the third. Index 0 is a filler.
  ld laenge[4] = {0.0L, w.x0, 0.0L, w.tief + w.deltatief};
  ld l = getknicklaenge();
  for (size_t i = 1; i <= 3; ++i) {
    // Only situation 1 gets the bending moment; the other two carry zero, which sends their
    // buckling check to the pure compression branch.
    moment_d_arr[i] = i == 1 ? static_cast<double>(w.max_moment) : 0.0;
    querkraft_d_arr[i] = static_cast<double>(v);
    normalkraft_d_arr[i] = static_cast<double>(n(g * laenge[i]));
    knicklaenge_arr[i] = static_cast<double>(l);
    uebernahme_laenge[i] = static_cast<double>(laenge[i]);
  }
  // Area and factor are kept as the reference for the forces just stored. Whoever rewrites the
  // normal forces for another profile must move this area too.
  uebernahme_flaeche = aktbohltraeger_1993.flaeche;
  uebernahme_gamma_g = static_cast<double>(w.gamma_g);
}

// Gives the normal force that situation i would have with profile p, by adding only the weight
// difference to the stored force. Going from 100 to 150 cm² with a factor of 1.35 and 5 m of
// length adds 0.3925 · 1.35 · 5 = 2.65 kN of compression. No member is changed, so candidates can
// be tried one after another.
double t_bodin_en1993::normalkraftfuer(int32_t i, const rbohltraeger_1993& p) const {
  if (!gueltigesituation(i)) return 0.0;
  auto k = static_cast<size_t>(i);
  ld dg = (static_cast<ld>(p.flaeche) - uebernahme_flaeche) * 0.001L * 7.85L;
  return static_cast<double>(normalkraft_d_arr[k] - uebernahme_gamma_g * dg * uebernahme_laenge[k]);
}

void t_bodin_en1993::normalkraefteauf(const rbohltraeger_1993& p) {
  for (int32_t i = 1; i <= 3; ++i) normalkraft_d_arr[static_cast<size_t>(i)] = normalkraftfuer(i, p);
  // The reference area may move only after the loop, since normalkraftfuer reads it for each
  // situation. Once it has moved, a second call with the same profile adds nothing.
  uebernahme_flaeche = p.flaeche;
}

// ---------------------------------------------------------------- skin perimeters

double t_bodin_en1993::getmantelflaeche_ueber_TF_dl() const {
  // For a pipe this is the inner circumference in mm. For a double-T it counts both web faces
  // between the flanges and the inner flange faces: h = b = 300, t,f = 19 and t,w = 11 give 2 ·
  // (262 + 289) = 1102 mm.
  const rbohltraeger_1993& p = aktbohltraeger_1993;
  if (p.dpt_oder_rohr == dpu_rohr) return static_cast<double>(pi_l * (p.hoehe - 2.0L * p.t_flansch));
  return 2.0 * ((p.hoehe - 2.0 * p.t_flansch) + (p.breite_bohle - p.t_steg));
}

double t_bodin_en1993::getmantelflaeche_unter_TF_dl() const {
  const rbohltraeger_1993& p = aktbohltraeger_1993;
  if (p.dpt_oder_rohr == dpu_rohr) return static_cast<double>(pi_l * p.hoehe);
  // The two outer flange faces are added here, so the example of 1102 mm becomes 1702 mm.
  return getmantelflaeche_ueber_TF_dl() + 2.0 * p.breite_bohle;
}

// ---------------------------------------------------------------- classification

int32_t t_bodin_en1993::klasseermitteln(int32_t i, int32_t grade, bool& schubbeulen, int32_t& klassesteg,
                                        int32_t& klasseflansch, double n, double m, rbohltraeger_1993& p) {
  // Besides the class, this works out the yield strength at which a class 4 section would just
  // meet the class 3 limits, and stores it for the situation. It also writes the c/t values into
  // p, so the caller's profile is changed. For a pipe klassesteg and klasseflansch are left as
  // they came in.
  schubbeulen = false;
  // Epsilon has to be read before ablegen runs: with the marker at 5 it depends on the stored
  // reduced strength, which ablegen overwrites with the nominal one.
  ld eps = getepsilon(i, grade);
  if (eps < 0) return -1;
  const bool situation = gueltigesituation(i);
  // An invalid situation maps to index 0, but ablegen then writes nothing.
  auto k = static_cast<size_t>(situation ? i : 0);
  ld nenn = nennfy(grade);
  ld fred = nenn;  // kept in fyk_red_kl4_kl3[i]
  ld fstern = nenn;
  auto ablegen = [&] {
    if (situation) fyk_red_kl4_kl3[k] = static_cast<double>(fred);
  };
  // Storing the nominal strength first means that a section below class 4, or an early return
  // further down, leaves no value from an earlier profile behind.
  ablegen();

  if (p.dpt_oder_rohr == dpu_rohr) {
    ld d = p.hoehe, t = p.t_steg;
    p.ctw_wert_steg = static_cast<double>(d / t);
    ld r = (d / t) / (eps * eps);
    int32_t klasse;
    if (r <= 50) klasse = 1;
    else if (r <= 70) klasse = 2;
    else if (r <= 90) klasse = 3;
    else {
      klasse = 4;
      // The limit D/t = 90 · 235 / fy solved for fy. The 0.1 taken off keeps the result just
      // inside class 3 despite rounding: D/t = 100 gives 211.5 - 0.1 = 211.4 N/mm².
      fred = 21150.0L * t / d - 0.1L;
      ablegen();
    }
    return klasse;
  }

  ld b = p.breite_bohle, h = p.hoehe, tf = p.t_flansch, tw = p.t_steg, rr = p.radius;
  // Flange outstand.
  ld cf = (b - tw - 2.0L * rr) / 2.0L;
  ld ctf = cf / tf;
  if (ctf <= 9.0L * eps) klasseflansch = 1;
  else if (ctf <= 10.0L * eps) klasseflansch = 2;
  else if (ctf <= 14.0L * eps) klasseflansch = 3;
  else {
    klasseflansch = 4;
    // The limit 14 · eps solved for fy in the same way. A ratio of 16 gives 235 · 196 / 256 - 0.1
    // = 179.8 N/mm².
    fred = 235.0L * 14.0L * 14.0L * tf * tf / (cf * cf) - 0.1L;
    ablegen();
  }
  p.ctw_wert_flansch = static_cast<double>(ctf);

  // Web.
  ld cw = h - 2.0L * tf - 2.0L * rr;
  ld ctw = cw / tw;
  p.ctw_wert_steg = static_cast<double>(ctw);
  // Alpha is the part of the web depth in compression when the section is fully plastic. Both
  // formulas below meet at alpha = 0.5, where the class 1 limit is 72 · eps either way; at alpha =
  // 1 it has dropped to 33 · eps.
  ld alpha = getalpha(p, n, getfy(i, grade));
  if ((alpha > 0.5L && ctw <= 396.0L * eps / (13.0L * alpha - 1.0L)) || (alpha <= 0.5L && ctw <= 36.0L * eps / alpha)) {
    klassesteg = 1;
  } else if ((alpha > 0.5L && ctw <= 456.0L * eps / (13.0L * alpha - 1.0L)) ||
             (alpha <= 0.5L && ctw <= 41.5L * eps / alpha)) {
    klassesteg = 2;
  } else {
    // Beyond class 2 the elastic stresses decide, with compression positive. s1 is the edge with
    // the greater compression and psi the ratio of the other edge to it: sn = 2 and sm = 8 kN/cm²
    // give s1 = 10 and psi = -0.6.
    ld sn = -static_cast<ld>(n) / p.flaeche;
    ld sm = std::fabs(static_cast<ld>(m)) * 100.0L / p.wider_el;
    ld s1 = sn + sm;
    // Without stress at that edge psi would be a division by zero, so no class can be given.
    if (s1 == 0) return -1;
    ld psi = (sn - sm) / s1;
    if (psi > -1.0L) {
      if (ctw <= 42.0L * eps / (0.67L + 0.33L * psi)) {
        klassesteg = 3;
      } else {
        klassesteg = 4;
        // The class 3 limit above solved for fy. The three coefficients are (0.67 + 0.33 · psi)² /
        // (235 · 42²) multiplied out, so they must change together with the 42, 0.67 and 0.33 of
        // that limit.
        fstern = 1.0L / (ctw * ctw *
                         (1.0828870555314325e-6L + 1.0667245621652917e-6L * psi + 2.6270082501085543e-7L * psi * psi)) -
                 0.1L;
      }
    } else {
      if (ctw <= 62.0L * eps * (1.0L - psi) * std::sqrt(-psi)) {
        klassesteg = 3;
      } else {
        klassesteg = 4;
        // Likewise the limit with 62 solved for fy: 235 · 62² = 903340.
        fstern = 903340.0L * (-psi) * (psi - 1.0L) * (psi - 1.0L) / (ctw * ctw) - 0.1L;
      }
    }
  }

  // Shear buckling of the web (eta = 1.0).
  ld hw = h - 2.0L * tf;
  // The slenderness here uses the full depth between the flanges, without taking off the radii as
  // the c/t check does. A ratio of 80 gives 235 · 72² / 80² - 0.01 = 190.3 N/mm².
  if (hw / tw > 72.0L * eps) {
    ld fs = 235.0L * 72.0L * 72.0L * tw * tw / (hw * hw) - 0.01L;
    // Shear buckling takes over only if it asks for a lower strength than the web's class already
    // does.
    if (fs < fstern) {
      klassesteg = 4;
      schubbeulen = true;
      fstern = fs;
    }
  }
  // The lower of the flange and web strengths governs, just as the worse of the two classes is
  // returned.
  if (fstern < fred) fred = fstern;
  ablegen();
  return klassesteg > klasseflansch ? klassesteg : klasseflansch;
}

// Half of the web plus the extra depth needed to carry the normal force at yield, divided by the
// web depth. A web of 200 mm by 10 mm at 235 N/mm² under 235 kN of compression gives (100 + 50) /
// 200 = 0.75; without a normal force the result is 0.5.
double t_bodin_en1993::getalpha(const rbohltraeger_1993& p, double n, double fy) {
  ld cw = static_cast<ld>(p.hoehe) - 2.0L * p.t_flansch - 2.0L * p.radius;
  ld nc = -static_cast<ld>(n) * 1000.0L;  // compression positive, N
  return static_cast<double>((cw / 2.0L + nc / (2.0L * p.t_steg * static_cast<ld>(fy))) / cw);
}

// ---------------------------------------------------------------- resistances

double t_bodin_en1993::getwiderstandsmoment(const rbohltraeger_1993& p, int32_t klasse) const {
  // The plastic modulus needs both a class of 1 or 2 and the setting of 5; in all other cases the
  // elastic one is used. lastfallbemessen applies the same condition to pick its branch, so the
  // two must stay in step.
  if ((klasse == 1 || klasse == 2) && klasse2profil_pl_el == 5) return p.wider_pl;
  return p.wider_el;
}

double t_bodin_en1993::getmplrd(int32_t i, int32_t grade, int32_t klasse, const rbohltraeger_1993& p) const {
  ld fy = getfy(i, grade);
  if (fy < 0) return -1.0;
  // N/mm² times cm³ divided by 1000 gives kN·m: 235 · 1000 / 1000 = 235 with a factor of 1.0.
  return static_cast<double>(fy * getwiderstandsmoment(p, klasse) / gamma_m0 / 1000.0L);
}

double t_bodin_en1993::getvplrd(int32_t i, int32_t grade, const rbohltraeger_1993& p) const {
  ld fy = getfy(i, grade);
  if (fy < 0) return -1.0;
  ld av;
  if (p.dpt_oder_rohr == dpu_rohr) {
    av = 2.0L * p.flaeche * 100.0L / pi_l;
  } else {
    // The shear area in mm² is the larger of two estimates. With A = 149 cm², h = b = 300, t,f =
    // 19, t,w = 11 and r = 27 they are 4735 and 3091, so 4735 counts and gives about 642 kN at 235
    // N/mm² and a factor of 1.0.
    ld a1 = static_cast<ld>(p.flaeche) * 100.0L - 2.0L * p.breite_bohle * p.t_flansch +
            (static_cast<ld>(p.t_steg) + 2.0L * p.radius) * p.t_flansch;
    ld a2 = static_cast<ld>(p.t_steg) * (static_cast<ld>(p.hoehe) - p.t_flansch);
    av = a1 > a2 ? a1 : a2;
  }
  return static_cast<double>(fy * av / (wurzel3 * gamma_m0) / 1000.0L);
}

double t_bodin_en1993::getnplrd(int32_t i, int32_t grade, const rbohltraeger_1993& p) const {
  ld fy = getfy(i, grade);
  if (fy < 0) return -1.0;
  return static_cast<double>(fy * p.flaeche / gamma_m0 / 10.0L);
}

// Plastic modulus in cm³ of the flanges without the strip that belongs to the shear area. Each
// flange is split at half its thickness: the outer half counts over the full width, the inner half
// without the web and radii, each with the distance of its centre from mid-height.
double t_bodin_en1993::getwfl(const rbohltraeger_1993& p) {
  if (p.dpt_oder_rohr == dpu_rohr) return 0.0;
  ld b = p.breite_bohle, h = p.hoehe, tf = p.t_flansch, tw = p.t_steg, r = p.radius;
  return static_cast<double>(((b - tw - 2.0L * r) * tf * (h / 2.0L - 0.75L * tf) + b * tf * (h / 2.0L - 0.25L * tf)) /
                             1000.0L);
}

// ---------------------------------------------------------------- buckling

double t_bodin_en1993::getchi(int32_t i, const rbohltraeger_1993& p, double lambda) const {
  int32_t g = nrstahlguete;
  // Grade 3 whose strength was reduced to about 420 N/mm² or less takes the curve values of grade
  // 1.
  if (g == 3 && getfy(i, g) <= 420.001) g = 1;
  ld alpha;
  if (p.dpt_oder_rohr == dpu_rohr) {
    alpha = (g == 4 || g == 5 || g == 6) ? 0.49L : 0.21L;
  } else {
    bool g12 = g == 1 || g == 2;
    // The width is tested first so that a profile without one does not divide by zero; it then
    // counts as not slender.
    bool schlank = p.breite_bohle != 0 && static_cast<ld>(p.hoehe) / p.breite_bohle > 1.2L;
    if (schlank) alpha = p.t_flansch <= 40.0 ? (g12 ? 0.21L : 0.13L) : (g12 ? 0.34L : 0.21L);
    else alpha = p.t_flansch <= 100.0 ? (g12 ? 0.34L : 0.21L) : (g12 ? 0.76L : 0.49L);
  }
  ld l = lambda;
  ld phi = 0.5L * (1.0L + alpha * (l - 0.2L) + l * l);
  ld chi = 1.0L / (phi + std::sqrt(phi * phi - l * l));
  // Below a slenderness of 0.2 the formula exceeds 1, hence the cap. As an example, lambda = 1
  // with alpha = 0.34 gives phi = 1.136 and chi = 0.597.
  if (chi > 1.0L) chi = 1.0L;
  return static_cast<double>(chi);
}

// ---------------------------------------------------------------- one situation

namespace {

// The buckling check of a situation with N,Ed <= 0. Returns the result code
// (0, 3 or 10) and raises mu.
int32_t knicknachweis(t_bodin_en1993& o, bodinprotokoll& prot, bool plastisch, bool show, int32_t i, int32_t klasse,
                      const rbohltraeger_1993& p, ld m, ld n, ld l, ld& mu) {
  const int32_t g = o.nrstahlguete;
  ld fy = o.getfy(i, g);
  ld a = p.flaeche;
  ld ncr = l > 0 ? static_cast<ld>(p.traegy) * 21000.0L * pi_l * pi_l / ((100.0L * l) * (100.0L * l))
                 : std::numeric_limits<ld>::infinity();
  ld lambda = ncr > 0 ? std::sqrt(fy * a * 100.0L / 1000.0L / ncr) : std::numeric_limits<ld>::infinity();
  // The root of a negative number is NaN, for which lambda < 0 would be false; the negated
  // comparison catches it.
  if (!(lambda >= 0)) lambda = 0;  // a negative yield strength: no meaningful slenderness
  ld an = std::fabs(n);
  prot.zeile("Knicklänge = " + z(l, 3) + " m", 0, plastisch ? 0 : 28);
  prot.zeile("Ncr = " + z(ncr, 1) + " kN");
  bool kleinn = an <= 0.04L * ncr;
  bool kleinl = lambda <= 0.2L;
  // Either condition alone makes the check unnecessary. This comes before the strength test below,
  // so a stocky member with reduced strength still gets its result of 0.
  if (kleinn || kleinl) {
    if (kleinn) prot.zeile("N,Ed / Ncr = " + z(an / ncr, 3) + " <= 0.04", 0);
    if (kleinl) prot.zeile("lambda = " + z(lambda, 3) + " <= 0.2", 0);
    if (plastisch) prot.zeile("-> Kein Knicknachweis !", 0);
    else prot.zeile(" -> " + tr("kein Knicknachweis"));
    return 0;
  }
  // In the elastic branch a strength reduced below 235 N/mm² ends the check without a utilisation;
  // mu keeps the value of the stress checks. The 234.99 lets a nominal 235 pass despite rounding.
  if (!plastisch && fy < 234.99L) {
    prot.zeile(tr("Knicknachweis"));
    prot.zeile("fy,red < 235.0 kN/mm² !");
    if (show) bodinfehlerbox(tr("Knicknachweis") + "\r" + "fy,red < 235.0 kN/mm²!");
    return 10;
  }
  prot.zeile("N,Ed / Ncr = " + z(an / ncr, 3) + " > 0,04", 0);
  if (plastisch) prot.zeile(" -> Knicknachweis", 0);
  ld chi = o.getchi(i, p, static_cast<double>(lambda));
  int32_t ergebnis = 0;
  if (m == 0) {
    ld nbrd = chi * a * fy / 10.0L / o.gamma_m1;
    ld q = an / nbrd;
    // mu is raised before the limit is tested, so a failed check still reports how far it is
    // exceeded.
    if (q > mu) mu = q;
    if (plastisch) {
      prot.zeile("lambda = " + z(lambda, 4) + " -> " + "chi = " + z(chi, 4));
    } else {
      prot.zeile("lambda = " + z(lambda, 4), 0);
      prot.zeile("chi = " + z(chi, 4), 0);
    }
    prot.zeile("Nb,Rd = chi · A · fy / gam,M1 = " + z(nbrd, 1) + " kN");
    if (plastisch) prot.zeile("µ = N,Ed / Nb,Rd = " + z(q, 3) + (q > 1 ? " > 1,0" : ""), 0);
    else prot.zeile("µ = N,Ed / Nb,Rd = " + z(q, 3) + (q > 1 ? " > 1,0" : " <= 1,0"), 0);
    if (q > 1) {
      if (show) bodinfehlerbox(tr("Knicknachweis nicht geführt !"));
      ergebnis = 3;
    }
  } else {
    ld mplrd = o.getmplrd(i, g, klasse, p);
    ld nplrd = o.getnplrd(i, g, p);
    // The factor gam,M0 / gam,M1 swaps the safety factor already contained in the plastic
    // resistances for the one used in buckling.
    ld mun = an / (chi * nplrd * o.gamma_m0 / o.gamma_m1);
    // The moment share carries a factor of 1.15: with mun = 0.30, a moment ratio of 0.60 gives
    // 0.99 and passes, while 0.70 gives 1.105 and returns 3.
    ld mum = 1.15L * m / (mplrd * o.gamma_m0 / o.gamma_m1);
    ld summe = mun + mum;
    if (summe > mu) mu = summe;
    prot.zeile("µ = N,Ed / [chi · Npl,Rd · (gam,M0 / gam,M1)] + ");
    prot.zeile("1,15 · M,Ed / Mpl,Rd · (gam,M0 / gam,M1)] <= 1,0", 0);
    prot.zeile("lambda = " + z(lambda, 4) + " -> " + tr("Bild 6.4 (DIN EN 1993-1-1)"), 1, 28);
    prot.zeile("-> chi = " + z(chi, 4));
    std::string s = "µ = " + z(mun, 3) + " + " + z(mum, 3) + " = " + z(summe, 3);
    if (summe > 1) prot.zeile(s + " > 1,0", 0);
    else prot.zeile(s);
    if (summe > 1) {
      if (show) bodinfehlerbox(tr("Knicknachweis nicht geführt !"));
      ergebnis = 3;
    }
  }
  return ergebnis;
}

void zugzeilen(bodinprotokoll& prot) {
  prot.zeile("N,Ed > 0.0 (" + tr("Zug") + ")");
  prot.zeile(" -> " + tr("kein Knicknachweis"));
}

}  // namespace

// Designs one situation and returns 0 or a code: 1 negative moment resistance, 2 N,Ed above
// Npl,Rd, 3 buckling, 4 M,Ed above the reduced resistance, 5 invalid situation or grade not
// available, 6 class 4 refused, 8 M,Ed above Mpl,Rd, 9 elastic utilisation above 1, 10 buckling
// with too low a reduced strength. mu_aus stays -1 if no utilisation was reached.
int32_t t_bodin_en1993::lastfallbemessen(int32_t i, bool show, const rbohltraeger_1993& profil, double& mu_aus,
                                         double m_ein, double v_ein, double n_ein, double l_ein) {
  // Works on a copy, because klasseermitteln writes the c/t values into the profile it is given.
  rbohltraeger_1993 p = profil;
  mu_aus = -1.0;
  if (!gueltigesituation(i)) return 5;
  const auto k = static_cast<size_t>(i);
  const int32_t g = nrstahlguete;

  // S1: grade.
  if (!istlieferbar(g, p)) {
    const std::string grund =
        tr("Das Profil") + " " + p.name + " " + tr("ist nicht lieferbar in der Stahlgüte") + ": " + getstahlname(g);
    if (show) bodinfehlerbox(grund + "\n" + tr("Lieferbare Stahlgüten:") + "\r" + "\r" + lieferbarestahlsorten(p));
    // The lines of an earlier design must not stand on the sheet as this
    // one's; the reason does, as the box gives it.
    textefuerlegende.Clear();
    textefuerlegende.Add(grund);
    return 5;
  }

  // S2, S3: classification, with the reduced yield strength for class 4.
  fyk_red_kl4_kl3_nehmen[k] = 6;
  bool schubbeulen = false;
  int32_t ks = 0, kf = 0;
  // The marker was set to 6 just before, so this first pass classifies with the nominal strength
  // and not with a reduction left from an earlier call.
  int32_t klasse = klasseermitteln(i, g, schubbeulen, ks, kf, n_ein, m_ein, p);
  // Kept aside because the second pass stores a new value over it.
  double fred = fyk_red_kl4_kl3[k];
  if (klasse == 4) {
    if (suche_fyk_red_kl4_kl3_nehmen != 5) {
      const std::string grund[2] = {
          tr("Das Profil") + " " + p.name + " " + tr("gehört mit der Stahlgüte") + " " + getstahlname(g),
          tr("in die Querschnittsklasse 4.")};
      if (show) bodinfehlerbox(grund[0] + "\r" + grund[1] + "\r" + tr("Anderes Profil oder andere Stahlgüte wählen!"));
      textefuerlegende.Clear();
      for (const std::string& z : grund) textefuerlegende.Add(z);
      return 6;
    }
    // From here on getfy returns the reduced strength for this situation, also after this method
    // has returned. The second pass then classifies with the wider limits, and the saved strength
    // is put back after it.
    fyk_red_kl4_kl3_nehmen[k] = 5;
    klasse = klasseermitteln(i, g, schubbeulen, ks, kf, n_ein, m_ein, p);
    fyk_red_kl4_kl3[k] = fred;
  }

  // S4: inputs.
  ld m = std::fabs(static_cast<ld>(m_ein));
  ld v = std::fabs(static_cast<ld>(v_ein));
  ld n = n_ein;
  ld an = std::fabs(n);
  ld l = l_ein;
  ld mu = -1.0L;
  int32_t ergebnis = 0;
  const bool rohr = p.dpt_oder_rohr == dpu_rohr;
  const bool plastisch = (klasse == 1 || klasse == 2) && klasse2profil_pl_el == 5;
  bodinprotokoll prot(*this);
  // Once the protocol exists, each exit must go through here; otherwise it would not be closed and
  // mu_aus would remain at -1.
  auto ende = [&](int32_t e) {
    prot.abschluss(show);
    mu_aus = static_cast<double>(mu);
    return e;
  };

  prot.zeile(tr(plastisch ? "Bemessung nach EC 3 (el.-pl.)" : "Bemessung nach EC 3 (el.-el.)"));
  prot.zeile("M,Ed = " + z(m, 1) + " kN·m");
  prot.zeile("V,Ed = " + z(v, 1) + " kN");
  prot.zeile("N,Ed = " + z(an, 1) + " kN (" + tr(n < 0 ? "Druck" : "Zug") + ")");
  prot.zeile("Profil: " + p.name + " /  Stahlgüte: " + getstahlname(g), 0);
  if (rohr) {
    prot.zeile("D = " + z(p.hoehe, 1) + " mm");
    prot.zeile("A = " + z(p.flaeche, 1) + " cm²  /  t = " + z(p.t_steg, 1) + " mm ");
  } else {
    prot.zeile("b = " + z(p.breite_bohle, 1) + " mm / " + "h = " + z(p.hoehe, 1) + " mm");
    prot.zeile("t,f = " + z(p.t_flansch, 1) + " mm / " + "t,w = " + z(p.t_steg, 1) + " mm ");
    prot.zeile("A = " + z(p.flaeche, 1) + " cm² / " + "r = " + z(p.radius, 1) + " mm");
  }
  prot.zeile(std::string(plastisch ? "W,pl = " : "W,el = ") + z(getwiderstandsmoment(p, klasse), 1) + " cm³" +
             " / I = " + z(p.traegy, 1) + " cm^4");
  prot.zeile("gamma,M0 = " + z(gamma_m0, 2) + "  / gamma,M1 = " + z(gamma_m1, 2));
  prot.rahmen("Eingaben", true);
  prot.zeile("eps = " + z(getepsilon(i, g), 3));
  if (rohr) {
    prot.zeile("D / t = " + z(static_cast<ld>(p.hoehe) / p.t_steg, 1));
    prot.zeile("Klasse: " + ganz(klasse), 0);
  } else {
    prot.zeile("c / t,w = " + z(p.ctw_wert_steg, 1) + " (St.) / " + z(p.ctw_wert_flansch, 1) + " (Fl.)", 0);
    prot.zeile("Klasse: " + ganz(klasse) + " (St.: " + ganz(ks) + " Fl.: " + ganz(kf) + ")", 0);
  }

  const ld fy = getfy(i, g);
  const ld a = p.flaeche;

  if (!plastisch) {
    // E1
    ld sigrd = fy / gamma_m0 * 0.1L;
    std::string fytext = "fy = " + z(fy, 1) + " N/mm²";
    if (fyk_red_kl4_kl3_nehmen[k] == 5) {
      if (schubbeulen) fytext += " (" + tr("Schubbeulen Steg") + ")";
      else fytext += " (" + tr("Kl.") + " 4 -> " + tr("Kl.") + " 3)";
    }
    prot.zeile(fytext);
    prot.zeile(tr("Nachweis Normalspannung"));
    prot.zeile("sig,Rd = fy / gam,M0 = " + z(sigrd, 2) + " kN/cm²");
    // E2
    ld siged = m * 100.0L / p.wider_el + an / a;
    mu = siged / sigrd;
    prot.zeile("sig,Ed = M,Ed / W,el + N,Ed / A = " + z(siged, 2) + " kN/cm²");
    prot.zeile("µ = sig,Ed / sig,Rd = " + z(mu, 3));
    // E3
    ld taurd = fy / gamma_m0 / wurzel3 * 0.1L;
    // Half of the plastic modulus is the first moment of area of half the section. The factor 10
    // turns the thickness from mm into cm, and a pipe has two walls to share the shear.
    ld taued = rohr ? v * (p.wider_pl / 2.0L) / (p.traegy * 2.0L * p.t_steg) * 10.0L
                    : v * (p.wider_pl / 2.0L) / (p.traegy * p.t_steg) * 10.0L;
    ld q = taued / taurd;
    if (q > mu) mu = q;
    prot.zeile(tr("Nachweis Schubspannung"), 1, 28);
    prot.zeile("tau,Rd = fy / gam,M0 / sqrt(3) = " + z(taurd, 2) + " kN/cm²");
    prot.zeile(std::string(rohr ? "tau,Ed = V,Ed · S / (I · 2 · t) = " : "tau,Ed = V,Ed · S / (I · t,w) = ") +
               z(taued, 2) + " kN/cm²");
    prot.zeile("µ = tau,Ed / tau,Rd = " + z(q, 3), 0);
    // E4
    ld sig1, tau1, hw = 0, s1 = 0, abzug = 0;
    if (rohr) {
      sig1 = m * 100.0L / p.wider_el + an / a;
      tau1 = taued;
    } else {
      // For a double-T the combined stress is taken at the end of the straight web, where bending
      // and shear are both high. The first moment there lacks the web part t,w · h,w² / 8: 1.1 cm
      // and 20.8 cm take off 59.5 cm³.
      hw = (static_cast<ld>(p.hoehe) - 2.0L * p.t_flansch - 2.0L * p.radius) / 10.0L;
      abzug = (p.t_steg / 10.0L) * hw * hw / 8.0L;
      s1 = p.wider_pl / 2.0L - abzug;
      sig1 = hw * (m * 100.0L / p.traegy) / 2.0L + an / a;
      tau1 = v * s1 / (p.traegy * p.t_steg / 10.0L);
    }
    ld sigv = std::sqrt(sig1 * sig1 + 3.0L * tau1 * tau1);
    q = sigv / sigrd;
    if (q > mu) mu = q;
    prot.zeile(tr("Nachweis Vergleichsspannung"), 1, 28);
    if (!rohr) prot.zeile("h,w = " + z(hw, 2) + " cm");
    prot.zeile("sig,V = sqrt(sig,1² + 3 · tau,1²)");
    prot.zeile(std::string(rohr ? "sig,1 = M,Ed / W,el + N,Ed / A = " : "sig,1 = M,Ed / I · h,w / 2 + N,Ed / A = ") +
               z(sig1, 2) + " kN/cm²");
    prot.zeile(std::string(rohr ? "tau,1 = V,Ed · S / (I · 2 · t) = " : "tau,1 = V,Ed · S,1 / (I · t,w) = ") +
               z(tau1, 2) + " kN/cm²");
    if (!rohr) {
      prot.zeile("S,1 = S - t,w · h,w² / 8.0 = " + z(p.wider_pl / 2.0L, 2) + " - " + z(abzug, 2));
      prot.zeile("S,1 = " + z(s1, 2) + " cm³");
    }
    prot.zeile("sig,V = " + z(sigv, 2) + " kN/cm²");
    prot.zeile("µ = sig,V / sig,Rd = " + z(q, 3), 0);
    // E5
    if (n > 0) {
      zugzeilen(prot);
    } else {
      ergebnis = knicknachweis(*this, prot, false, show, i, klasse, p, m, n, l, mu);
      // Code 10 leaves at once, before the line with the maximum utilisation.
      if (ergebnis == 10) return ende(10);
    }
    // E6
    prot.zeile("max µ = " + z(mu, 3) + (mu > 1.0L ? " > 1.0 !" : ""), 1, 28);
    // A failed buckling check has already pushed mu above 1, so its code 3 becomes 9 in this
    // branch.
    if (mu > 1.0L) {
      if (show) bodinfehlerbox("µ > 1.0 !");
      ergebnis = 9;
    }
    return ende(ergebnis);
  }

  // P1
  ld mplrd = getmplrd(i, g, klasse, p);
  prot.zeile("fy = " + z(fy, 1) + " N/mm²", 0);
  prot.zeile("Mpl,Rd = " + z(mplrd, 1) + " kN·m", 0);
  // This exit comes before mu is first raised, so the caller receives -1 as utilisation.
  if (m > mplrd) {
    prot.zeile("M,Ed > Mpl,Rd !", 0);
    if (show) bodinfehlerbox("M,Ed > Mpl,Rd !");
    return ende(8);
  }
  // P2
  ld vplrd = getvplrd(i, g, p);
  ld qv = v / vplrd;
  if (qv > mu) mu = qv;
  ld nplrd = getnplrd(i, g, p);
  ld qn = an / nplrd;
  if (qn > mu) mu = qn;
  prot.zeile("Vpl,Rd = " + z(vplrd, 1) + " kN (µ = " + z(qv, 3) + ")", 0);
  prot.zeile("Npl,Rd = " + z(nplrd, 1) + " kN (µ = " + z(qn, 3) + ")", 0);
  prot.rahmen("Ergebnisse", true);

  // P3: shear interaction.
  ld mrd = mplrd;
  // mrd, ared and nplvrd start at the full values and are lowered by the shear step for the
  // normal-force step; mname follows mrd so that the sheet names the resistance in force.
  ld ared = a;
  ld nplvrd = nplrd;
  std::string mname = "Mpl,Rd";
  bool querreduziert = false;
  prot.zeile("Querkraft-Interaktion", 0);
  if (v <= 0.5L * vplrd) {
    prot.zeile(tr("keine Abminderung"));
  } else {
    querreduziert = true;
    // The reduction starts at zero at half the shear resistance and grows with the square: V,Ed at
    // 75 % gives (1.5 - 1)² = 0.25. Since fyv already contains gam,M0, the formulas below must not
    // divide it again.
    ld rho = (2.0L * v / vplrd - 1.0L) * (2.0L * v / vplrd - 1.0L);
    ld fyv = fy * (1.0L - rho) / gamma_m0;
    ld av = rohr ? 2.0L * a / pi_l
                 : (a * 100.0L - 2.0L * p.breite_bohle * p.t_flansch +
                    static_cast<ld>(p.t_flansch) * (2.0L * p.radius + p.t_steg)) /
                       100.0L;
    ared = (1.0L - rho) * av + (a - av);
    nplvrd = (a - av) * fy / gamma_m0 * 0.1L + av * fyv * 0.1L;
    ld w = getwiderstandsmoment(p, klasse);
    ld mvrd;
    if (rohr) {
      mvrd = (w - rho * av * av / (4.0L * p.t_steg / 10.0L)) * fy / gamma_m0 / 1000.0L;
    } else {
      ld wfl = getwfl(p);
      // The flanges keep the full strength and only the rest of the modulus takes the reduced one.
      // W = 1869, W,fl = 1500 cm³, fy = 235 and rho = 0.25 give 352.5 + 65.0 = 417.5 kN·m instead
      // of 439.2.
      mvrd = (wfl * fy / gamma_m0 + (w - wfl) * fyv) / 1000.0L;
      prot.zeile("W,fl = " + z(wfl, 1) + " cm³");
    }
    prot.zeile("M,V,Rd = " + z(mvrd, 1) + " kN·m");
    if (mvrd < 0) {
      prot.zeile("M,Rd < 0.0 !", 0);
      prot.zeile("Nachweis kann nicht geführt werden.", 0);
      if (show) bodinfehlerbox("M,Rd < 0.0 !");
      return ende(1);
    }
    if (mvrd >= mplrd) {
      prot.zeile("M,V,Rd >= Mpl,Rd -> Mpl,Rd " + tr("maßgebend"));
    } else {
      prot.zeile("M,V,Rd < Mpl,Rd -> M,V,Rd " + tr("maßgebend"));
      mrd = mvrd;
      mname = "M,V,Rd";
    }
  }

  // P4: normal-force interaction.
  prot.zeile("Normalkraft-Interaktion", 0, 10);
  {
    ld hw = (static_cast<ld>(p.hoehe) - 2.0L * p.t_flansch) / 10.0L;
    // A small normal force needs no reduction: it must exceed a quarter of Npl,Rd or half of what
    // the web can carry. After a shear reduction the step runs in any case.
    bool noetig = an > 0.25L * nplrd || an > 0.5L * hw * (p.t_steg / 10.0L) * fy / gamma_m0 * 0.1L || querreduziert;
    bool reduziert = false;
    if (noetig) {
      ld nn = an / nplvrd;
      ld mnrd;
      if (rohr) {
        mnrd = (1.0L - potenz(nn, 1.7L)) * mrd;
      } else {
        // Share of the area outside the flanges, at most 0.5. An area of 149 cm² with 114 cm² of
        // flanges gives 0.235; nn = 0.3 then leaves 0.793 of the moment resistance, while nn = 0.1
        // gives 1.02 and so no reduction.
        ld aa = (ared - 2.0L * p.breite_bohle * p.t_flansch / 100.0L) / ared;
        if (aa > 0.5L) aa = 0.5L;
        mnrd = (1.0L - nn) * mrd / (1.0L - 0.5L * aa);
      }
      if (mnrd < mrd) {
        prot.zeile("M,N,Rd = " + z(mnrd, 1) + " kN·m", 0);
        prot.zeile("M,N,Rd < " + mname + " -> M,N,Rd " + tr("maßgebend"));
        mrd = mnrd;
        mname = "M,N,Rd";
        reduziert = true;
      }
    }
    if (!reduziert) prot.zeile(tr("keine Abminderung"));
  }

  // P5
  prot.zeile(tr("Nachweis") + " M,Rd", 1, 4);
  prot.zeile(mname + " = " + z(mrd, 1) + " kN·m", 0);
  if (mrd < 0) {
    prot.zeile("M,Rd < 0.0!", 0);
    prot.zeile("Nachweis kann nicht geführt werden.", 0);
    if (show) bodinfehlerbox("M,Rd < 0.0 !");
    return ende(1);
  }
  // P6
  ld qm = mrd != 0 ? m / mrd : (m == 0 ? std::numeric_limits<ld>::quiet_NaN() : std::numeric_limits<ld>::infinity());
  if (!(qm <= 1.0L)) {
    if (mrd > 0) prot.zeile("µ = " + z(qm, 3));
    prot.zeile("Nachweis kann nicht geführt werden.", 0);
    if (show) bodinfehlerbox(tr("Ausnutzungsgrad") + " µ > 1.0 !");
    return ende(4);
  }
  // P7
  if (qm > mu) mu = qm;
  prot.zeile("µ = M,Ed / " + mname + " = " + z(qm, 3));
  prot.danach(30);
  // The ratio of N,Ed to Npl,Rd is already in mu, so the caller sees a utilisation above 1
  // together with code 2.
  if (an > nplrd) {
    prot.zeile("N,Ed > Npl,Rd !", 0);
    if (show) bodinfehlerbox("N,Ed > Npl,Rd !");
    return ende(2);
  }
  // P8
  if (n > 0) zugzeilen(prot);
  else ergebnis = knicknachweis(*this, prot, true, show, i, klasse, p, m, n, l, mu);
  // P9
  prot.zeile("max µ = " + z(mu, 3), 0, 28);
  return ende(ergebnis);
}
