/*
 * Checks whether a pile can carry its vertical design load through base resistance and skin
 * friction. summe_v_EAU leads: it takes the pile's areas and rules from pfahlermitteln, lets
 * pfahlfussanalyse build the soil layers and average the soil around the foot, then reads table
 * values, sums the layers and compares the result with the load. The layer list schichten_summe_v
 * is shared state, so the foot analysis has to run before the friction is summed. The wall, the
 * profile, the soil values and the result list are reached through globals; several helpers fall
 * back to 0 or an empty profile when a pointer is null. The text lines gathered on the way form
 * the printed proof, and the last part reads and writes the settings.
 */
#include "calc/nachweisverttrag.h"

#include <algorithm>
#include <cmath>

#include "calc/anzeige.h"
#include "calc/bodin1993.h"
#include "calc/din1054.h"
#include "calc/laermwand.h"
#include "platform/textfile.h"
#include "util/globale.h"
#include "util/meldung.h"
#include "util/uebersetzer.h"
#include "util/dateifelder.h"
#include "util/zahltext.h"

tnachweisverttrag* mynachweisverttrag = nullptr;
tsumme_v_stringlist* mysumme_v_stringlist = nullptr;


namespace {

using ld = long double;
constexpr ld pi_l = 3.14159265358979323846264338327950288L;

std::string ud(const std::string& s) { return uebersetzedialog(s); }
std::string z(ld v, int stellen) { return reellzahltext(1, stellen, static_cast<double>(v)); }
std::string zb(ld v, int breite, int stellen) { return reellzahltext(breite, stellen, static_cast<double>(v)); }

// Experience values: lower and upper value of each column; base values by
// qc 7.5 / 15 / 25 MN/m² and cu,k 100 / 150 / 250 kN/m², skin friction by
// qc 7.5 / 15 / 25 and cu,k 60 / 150 / 250.
struct paar {
  ld unten, oben;
};
using spalten = paar[6];

// The rows are the steps 1 to 3 that the callers pass as stufe. Values are in MN/m², so
// summe_v_EAU multiplies them by 1000 before it forms forces in kN.
const spalten spitze_bohr[3] = {
    {{0.55L, 0.80L}, {1.05L, 1.40L}, {1.75L, 2.30L}, {0.35L, 0.45L}, {0.60L, 0.75L}, {0.95L, 1.20L}},
    {{0.70L, 1.05L}, {1.35L, 1.80L}, {2.25L, 2.95L}, {0.45L, 0.55L}, {0.70L, 0.90L}, {1.20L, 1.45L}},
    {{1.60L, 2.30L}, {3.00L, 4.00L}, {4.00L, 5.30L}, {0.80L, 1.00L}, {1.20L, 1.50L}, {1.60L, 2.00L}}};
// Rows 1 and 2 are equal, so steps 1 and 2 give the same base resistance; only step 3 is higher.
const spalten spitze_ramm[3] = {
    {{2.20L, 5.00L}, {4.00L, 6.50L}, {4.50L, 7.50L}, {0.35L, 0.45L}, {0.55L, 0.70L}, {0.80L, 0.95L}},
    {{2.20L, 5.00L}, {4.00L, 6.50L}, {4.50L, 7.50L}, {0.35L, 0.45L}, {0.55L, 0.70L}, {0.80L, 0.95L}},
    {{4.20L, 6.00L}, {7.60L, 10.20L}, {8.75L, 11.50L}, {0.60L, 0.75L}, {0.85L, 1.10L}, {1.15L, 1.50L}}};
const spalten mantel_bohr = {{0.055L, 0.080L}, {0.105L, 0.140L}, {0.130L, 0.170L},
                             {0.030L, 0.040L}, {0.050L, 0.065L}, {0.065L, 0.085L}};
const spalten mantel_ramm = {{0.040L, 0.060L}, {0.095L, 0.125L}, {0.125L, 0.160L},
                             {0.020L, 0.035L}, {0.040L, 0.060L}, {0.055L, 0.080L}};

// The six column values at the chosen position between lower and upper.
struct werte {
  ld v[6];
};
// prozent runs from 0 for the lower to 1 for the upper value, despite its name. The pair 0.55 and
// 0.80 at 0.5 gives 0.675. All six columns are shifted alike before any interpolation over the
// soil value.
werte auswahl(const spalten& s, ld prozent) {
  werte w{};
  for (int i = 0; i < 6; ++i) w.v[i] = s[i].unten + (s[i].oben - s[i].unten) * prozent;
  return w;
}

// The smallest and largest of the values a mean is taken of.
struct spanne {
  double klein = HUGE_VAL, gross = -HUGE_VAL;
  void nimm(double v) {
    klein = std::min(klein, v);
    gross = std::max(gross, v);
  }
  // With no value taken, klein is still above gross and the mean passes unchanged; clamping with
  // such crossed bounds would be undefined.
  double halte(ld mittel) const {
    return klein <= gross ? std::clamp(static_cast<double>(mittel), klein, gross) : static_cast<double>(mittel);
  }
};

ld zwischen(ld a, ld b, ld anteil) { return a + (b - a) * anteil; }

// Base resistance: below the lower bound nothing, above 25 / 250 the last column.
ld spitzelesen(const werte& w, ld qc, ld cuk, ld qcgrenze, ld cugrenze) {
  if (qc > 0) {
    if (qc < qcgrenze) return 0;
    if (qc <= 15) return zwischen(w.v[0], w.v[1], (qc - 7.5L) / 7.5L);
    if (qc <= 25) return zwischen(w.v[1], w.v[2], (qc - 15) / 10);
    return w.v[2];
  }
  if (cuk < cugrenze) return 0;
  if (cuk <= 150) return zwischen(w.v[3], w.v[4], (cuk - 100) / 50);
  if (cuk <= 250) return zwischen(w.v[4], w.v[5], (cuk - 150) / 100);
  return w.v[5];
}

// Like spitzelesen, but the cohesive columns start at 60 and values below the table may be
// allowed. They then fall in proportion to zero, joining the first column without a jump: qc = 5
// with 0.055 gives 0.055 · 5 / 7.5 = 0.0367. Without the switch they count as 0.
ld mantellesen(const werte& w, ld qc, ld cuk, bool unter75, bool unter60) {
  if (qc > 0) {
    if (qc < 7.5L) return unter75 ? w.v[0] * qc / 7.5L : 0;
    if (qc <= 15) return zwischen(w.v[0], w.v[1], (qc - 7.5L) / 7.5L);
    if (qc <= 25) return zwischen(w.v[1], w.v[2], (qc - 15) / 10);
    return w.v[2];
  }
  if (cuk < 60) return unter60 ? w.v[3] * cuk / 60 : 0;
  if (cuk <= 150) return zwischen(w.v[3], w.v[4], (cuk - 60) / 90);
  if (cuk <= 250) return zwischen(w.v[4], w.v[5], (cuk - 150) / 100);
  return w.v[5];
}

// Lets summev_profil return a valid reference while no profile object exists, so its callers need
// no null test.
const rbohltraeger_1993 keinprofil{};

// Perimeters of the chosen profile, mm per metre of pile.
ld mantelueber() { return mybodin_en1993 ? mybodin_en1993->getmantelflaeche_ueber_TF_dl() : 0.0L; }
ld mantelunter() { return mybodin_en1993 ? mybodin_en1993->getmantelflaeche_unter_TF_dl() : 0.0L; }

// Lines are dropped silently when no result list exists.
void zeile(const std::string& s) {
  if (mysumme_v_stringlist) mysumme_v_stringlist->myadd(s);
}

// The separator comes before every entry but the first, so an empty entry still makes a blank
// line; it skips the translation.
std::string zeilen(std::initializer_list<const char*> texte) {
  std::string s;
  bool erste = true;
  for (const char* t : texte) {
    if (!erste) s += "\r";
    erste = false;
    if (*t) s += ud(t);
  }
  return s;
}

}  // namespace

const rbohltraeger_1993& summev_profil() {
  return mybodin_en1993 ? mybodin_en1993->aktbohltraeger_1993 : keinprofil;
}

// ---- The result list --------------------------------------------------------------

int32_t tsumme_v_stringlist::myadd(const std::string& s) { return Add(s); }

// The search restarts at the beginning after each replacement, so a new text that contains the old
// one would match forever; the limit of 21 rounds ends that. An empty search text would be found
// at position 0 every time and is refused.
void tsumme_v_stringlist::ersetzestring(const std::string& s1, const std::string& s2, std::string& dest) {
  if (s1.empty()) return;
  for (int n = 0; n < 21; ++n) {
    size_t k = dest.find(s1);
    if (k == std::string::npos) return;
    dest.replace(k, s1.size(), s2);
  }
}

// Line numbers start at 1, and a number outside the list gives an empty text. For the legend,
// known symbols are exchanged for forms with markers; the doubled backslashes put a real backslash
// and letter into the text, not a tab. The stored line stays unchanged, as the exchange works on a
// copy.
std::string tsumme_v_stringlist::gettextzeile(int32_t it, bool fuerlegende) const {
  if (it < 1 || it > Count()) return std::string();
  std::string s = lines[static_cast<size_t>(it - 1)];
  if (!fuerlegende) return s;
  static const char* const paare[][2] = {
      {"qc,m", "q\\tc,m\\e"},       {"qb,k", "q\\tb,k\\e"},     {"Rb,d", "R\\tb,d\\e"},
      {"gamma,Ep", "\\2g\\e\\tEp\\e"}, {"qs,k", "q\\ts,k\\e"},     {"R,d", "R\\td\\e"},
      {"R,S1,d", "R\\tS1,d\\e"},     {"R,S2,d", "R\\tS2,d\\e"},   {"R,S3,d", "R\\tS3,d\\e"},
      {"N,d", "N\\td\\e"},           {"G,d", "G\\td\\e"},         {"Eav,d", "E\\tav,d\\e"},
      {"N,W,k", "N\\tk,W\\e"}};
  for (const auto& p : paare) ersetzestring(p[0], p[1], s);
  return s;
}

// ---- Values and tables ---------------------------------------------------------------

void tnachweisverttrag::null() {
  mantelreibung_mob_ep_mit_qc_cuk = 5;
  vertikale_tragfaehigkeit_nach_EAU_EAB = 5;
  nachweis_ohnespitzendruck = 6;
  tbw_alsbohrpfahl_v_ea_pfaehle = 6;
  bohrpfahl_alsrammpfahl_v_ea_pfaehle = 6;
  qc_kleiner_7_5_zulaessig = 6;
  cuk_kleiner_60_zulaessig = 6;
  bei_bindigen_boeden_eab = 6;
  prozentwert_eapfaehle = 0.0;
  abminderung_spitze_eapfaehle = 1.0;
  abminderung_mantel_eapfaehle = 1.0;
  laenge_unter_TF_summe_v = 0.0;
  erf_einbindung_in_tragfaehige_schicht = 2.5;
  erf_pfahl_mindestlaenge = 5.0;
  ausnutzungsgrad_summe_v_vertikaletragfaehigkeit = -1.0;
  baugrsohle = 0.0;
  bodbezei.clear();
  // The soil values the block holds, as a new data set has them.
  const tbodenwerte b;
  drucksonde_qc = b.qc;
  scherfestigkeit_cuk = b.cuk;
  mantelreibung_qsk = b.qsk;
  spitzendruck_qbk = b.qbk;
  kennwertedirekt = b.direkt;
  if (mysumme_v_stringlist) mysumme_v_stringlist->null();
}

// The upper value comes first in the parameters: 0.80 and 0.55 at a ratio of 0.5 give 0.675. One
// operand is widened to extended precision, so rounding to double happens once, at the end.
double tnachweisverttrag::tabellenwert(double oben, double unten) const {
  return static_cast<double>(unten + (static_cast<ld>(oben) - unten) * prozentwert_eapfaehle);
}

// The lower bounds sit a hair below 7.5 and 100, so a value that rounding left just short of the
// limit still gets the first column and not 0. A step outside 1 to 3 gives 0, which also protects
// the table access.
double tnachweisverttrag::spitzendruck_bohrpfahl(int32_t stufe, double qc, double cuk) const {
  if (stufe < 1 || stufe > 3) return 0.0;
  return static_cast<double>(spitzelesen(auswahl(spitze_bohr[stufe - 1], prozentwert_eapfaehle), qc, cuk, 7.499L,
                                         99.999L));
}

// Here the bounds are exactly 7.5 and 100, so a value just short of them already gives 0.
double tnachweisverttrag::spitzendruck_rammpfahl(int32_t stufe, double qc, double cuk) const {
  if (stufe < 1 || stufe > 3) return 0.0;
  return static_cast<double>(spitzelesen(auswahl(spitze_ramm[stufe - 1], prozentwert_eapfaehle), qc, cuk, 7.5L,
                                         100.0L));
}

double tnachweisverttrag::mantelreibung_bohrpfahl(double qc, double cuk) const {
  return static_cast<double>(mantellesen(auswahl(mantel_bohr, prozentwert_eapfaehle), qc, cuk,
                                         qc_kleiner_7_5_zulaessig == 5, cuk_kleiner_60_zulaessig == 5));
}

double tnachweisverttrag::mantelreibung_rammpfahl(double qc, double cuk) const {
  return static_cast<double>(mantellesen(auswahl(mantel_ramm, prozentwert_eapfaehle), qc, cuk,
                                         qc_kleiner_7_5_zulaessig == 5, cuk_kleiner_60_zulaessig == 5));
}

// Up to 15 the base resistance equals qc itself, then it rises by half as much, and from 25 on it
// stays at 20: qc = 20 gives 17.5 MN/m². The pieces meet without a jump at 15 and 25.
double tnachweisverttrag::spitzendruck_eau(double qc) {
  ld q = qc;
  if (q <= 7.499L) return 0.0;
  if (q <= 15) return qc;
  if (q < 25) return static_cast<double>(15 + (q - 15) / 10 * 5);
  return 20.0;
}

// The result is in kN/m², unlike the friction from the tables in MN/m², so the caller must not
// multiply it by 1000. It runs from 20 at 7.5 through 40 at 15 to 50 at 25; qc = 11.25 gives 30.
// Cohesive soil, which has no qc, gives 0.
double tnachweisverttrag::mantelreibung_eau(double qc) {
  ld q = qc;
  if (q <= 7.499L) return 0.0;
  if (q <= 15) return static_cast<double>(20 + (q - 7.5L) / 7.5L * 20);
  if (q < 25) return static_cast<double>(40 + (q - 15) / 10 * 10);
  return 50.0;
}

// A steel profile follows the driven rules unless its switch says otherwise, and a bored pile
// follows the bored rules unless its own switch does. The answer picks the tables, the depth of
// the base zone and the embedment limits.
bool tnachweisverttrag::bohrpfahlregeln() const {
  if (pfahlart == 6) return tbw_alsbohrpfahl_v_ea_pfaehle == 5;
  return bohrpfahl_alsrammpfahl_v_ea_pfaehle != 5;
}

double tnachweisverttrag::getpfahlmantelmantelreibung(double qc, double cuk) const {
  // The value entered by hand is in kN/m² and is divided by 1000, so both ways return MN/m² and
  // the caller can convert them alike.
  if (kennwertedirekt == 5) return static_cast<double>(static_cast<ld>(mantelreibung_qsk) / 1000);
  return bohrpfahlregeln() ? mantelreibung_bohrpfahl(qc, cuk) : mantelreibung_rammpfahl(qc, cuk);
}

// The weight is in kN for l metres. A profile's cm² become kN/m through 0.001 · 7.85; a bored pile
// takes its diameter from the wall object and weighs 0 when there is none.
double tnachweisverttrag::pfahleigengewicht(double l) const {
  if (pfahlart == 6) return static_cast<double>(static_cast<ld>(l) * summev_profil().flaeche * 0.001L * 7.85L);
  ld d = mylaermwand ? mylaermwand->pfahlbreite : 0.0L;
  return static_cast<double>(static_cast<ld>(l) * pi_l * d * d / 4 * static_cast<ld>(wichte_beton));
}

tnachweisverttrag::pfahlwerte tnachweisverttrag::pfahlermitteln() const {
  pfahlwerte p;
  const rbohltraeger_1993& pr = summev_profil();
  const ld h = pr.hoehe / 1000.0L, b = pr.breite_bohle / 1000.0L;
  p.stahl = pfahlart == 6;
  p.bohrregeln = bohrpfahlregeln();
  // Such a profile is treated as a round pile with the wall's pfahlbreite as diameter. For 0.7 m
  // the side area is half the circle, 1.100 m²/m, and the outer area all of it, 2.199 m²/m; there
  // is no inner area.
  const bool alsbohr = p.stahl && tbw_alsbohrpfahl_v_ea_pfaehle == 5;
  if (!p.stahl || alsbohr) {
    ld d = mylaermwand ? mylaermwand->pfahlbreite : 0.0L;
    p.d = static_cast<double>(d);
    p.ea = true;
    p.ai = 0.0;
    p.as = static_cast<double>(pi_l * d / 2);
    p.aa = static_cast<double>(pi_l * d);
  } else {
    p.d = static_cast<double>(h);
    // Tubes from 0.80 m and other profiles from 0.50 m on leave the range of the EA experience
    // values; the EAU values are then used. The perimeters below are in mm, so dividing by 2000
    // means half of it in metres.
    p.ea = pr.dpt_oder_rohr == dpu_rohr ? h < 0.8L : h < 0.5L;
    p.ai = static_cast<double>(mantelueber() / 1000);
    p.as = static_cast<double>(mantelunter() / 2000);
    p.aa = static_cast<double>(mantelunter() / 1000);
  }
  // Values entered by hand need no experience table, and clearing this flag also keeps the shape
  // factors below from being set.
  if (kennwertedirekt == 5 && p.stahl) p.ea = false;
  if (p.stahl && !alsbohr && p.ea) {
    // A ratio under 1 counts as 1, and so does a missing width, which would divide by zero. h =
    // 0.39 m and b = 0.30 m give 1.3, hence eta_b = 0.78 - 0.39 = 0.39.
    ld v = b > 0 ? std::max(1.0L, h / b) : 1.0L;
    p.verhaeltnis = static_cast<double>(v);
    p.eta_b = static_cast<double>(0.78L - 0.3L * v);
    p.eta_s = 0.6;
    p.etaprofil = true;
  }
  return p;
}

// The answer depends on p.ea, so a caller that changes this flag must do so first. A profile of
// 0.30 by 0.30 m counts its full box of 0.09 m² under the EA rules, but under the EAU rules only
// its steel, for example 149 cm² = 0.0149 m².
double tnachweisverttrag::grundflaeche(const pfahlwerte& p) const {
  const rbohltraeger_1993& pr = summev_profil();
  const ld hb = pr.hoehe / 1000.0L * pr.breite_bohle / 1000.0L;
  if (kennwertedirekt == 5 && p.stahl) return static_cast<double>(hb);
  // A bored pile keeps its own circle also when it is verified as a driven pile.
  if (!p.stahl || tbw_alsbohrpfahl_v_ea_pfaehle == 5) return static_cast<double>(pi_l * p.d * p.d / 4);
  return static_cast<double>(p.ea ? hb : pr.flaeche / 10000.0L);
}

// ---- The soil at the pile base ---------------------------------------------------------

void tnachweisverttrag::schichtgrenzeeinfuegen(double tiefe) {
  // Entry i holds the lower edge of layer i and the soil above that edge; entry 0 is the surface.
  // A depth strictly inside a layer splits it, so both parts keep the same soil: edges 0 and 99
  // with a new 3 become 0, 3 and 99. Depths on an existing edge, above the surface or below the
  // last edge change nothing.
  for (int32_t i = 1; i <= kschneu_summe_v; ++i) {
    auto& s = schichten_summe_v;
    if (s[size_t(i - 1)].tiefe < tiefe && tiefe < s[size_t(i)].tiefe) {
      rschichten_summe_v neu = s[size_t(i)];
      neu.tiefe = tiefe;
      s.insert(s.begin() + i, neu);
      // kschneu_summe_v is the index of the last entry and has to grow with the vector, because
      // the loops over the layers run up to it.
      ++kschneu_summe_v;
      return;
    }
  }
}

// Finds the edge at a depth within 1 mm, which absorbs the rounding of the depths to double. A
// depth that was never inserted, such as a negative one, gives 1.
int32_t tnachweisverttrag::schichtbei(double tiefe) const {
  for (int32_t i = 0; i <= kschneu_summe_v; ++i)
    if (std::fabs(static_cast<ld>(schichten_summe_v[size_t(i)].tiefe) - tiefe) < 0.001L) return i;
  return 1;
}

// Both limits are strict, so qc = 7.5 or cu = 100 still carries. A weak value condemns the layer
// even beside a good one, as with qc = 10 and cu = 50, and a layer with neither value does not
// carry at all.
bool tnachweisverttrag::nichttragfaehig(const rschichten_summe_v& s) {
  const double qc = s.spitzendruck_sonde, cu = s.undr_kohaesion;
  return (qc > 0 && qc < 7.5) || (cu > 0 && cu < 100) || (qc <= 0 && cu <= 0);
}

tnachweisverttrag::fussergebnis tnachweisverttrag::pfahlfussanalyse(double d, double myukprofil) {
  const bool vonhand = kennwertedirekt == 5;
  // lu is the embedment below baugrsohle and zfuss the depth of the foot, both including the
  // extension below the profile.
  const ld lu = static_cast<ld>(myukprofil) - baugrsohle + laenge_unter_TF_summe_v;
  const ld zfuss = static_cast<ld>(myukprofil) + laenge_unter_TF_summe_v;

  fussergebnis f;
  // The depth from which the soil must carry, so that the required embedment above the foot is
  // met. The small addition keeps rounding from pulling the layer above into that stretch.
  const ld ze = baugrsohle + lu - erf_einbindung_in_tragfaehige_schicht + 0.0001L;
  const bool bohr = bohrpfahlregeln();
  const ld dd = d;
  const ld zvon = zfuss - dd;
  // The base zone runs from one diameter above the foot to three or four below. A bored pile of
  // 0.7 m with its foot at 5 m gives 4.3 to 7.1 m. The margin in 0.6001 lets a diameter of 0.6 m
  // still count as not larger, so it gets four.
  const ld zbis = (bohr && dd > 0.6001L) ? zfuss + 3 * dd : zfuss + 4 * dd;
  // The carrying soil must reach deeper than this for the bored rules: three diameters but at
  // least 1.5 m, so a pile of 0.4 m needs 1.5 and not 1.2 m.
  const ld zl = bohr ? zfuss + std::max(3 * dd, 1.5L) : zbis;
  f.zvon = static_cast<double>(zvon);
  f.zbis = static_cast<double>(zbis);

  // The list is built anew on each call, so frictions stored by an earlier check are gone and
  // splits do not pile up.
  schichten_summe_v.assign(1, rschichten_summe_v{});
  schichten_summe_v[0].bezei = bodbezei;
  if (mantelreibung_ab_okpfahl > 0.001) {
    rschichten_summe_v oben;
    oben.tiefe = mantelreibung_ab_okpfahl;
    oben.bezei = bodbezei;
    schichten_summe_v.push_back(oben);
  }
  // The soil reaches below every depth the check looks at: a skin friction
  // that starts below the pile leaves the whole pile in the friction-free layer.
  rschichten_summe_v boden;
  boden.tiefe = static_cast<double>(
      std::max({99.0L, static_cast<ld>(mantelreibung_ab_okpfahl) + 1, zbis + 1, zl + 1, zfuss + 1}));
  boden.spitzendruck_sonde = drucksonde_qc;
  boden.undr_kohaesion = scherfestigkeit_cuk;
  boden.mantelreibung_summe_v = vonhand ? mantelreibung_qsk : 0.0;
  boden.bezei = bodbezei;
  schichten_summe_v.push_back(boden);
  kschneu_summe_v = static_cast<int32_t>(schichten_summe_v.size()) - 1;

  // The boundaries go in also when the embedment fails, so that the skin
  // friction of the pile is still found layer by layer.
  for (ld t : {static_cast<ld>(baugrsohle) + 0.001L, static_cast<ld>(mantelreibung_ab_okpfahl), zvon, zbis, zl,
               static_cast<ld>(myukprofil), zfuss, ze, static_cast<ld>(myukprofil)})
    schichtgrenzeeinfuegen(static_cast<double>(t));

  // With values entered by hand the soil is not judged. The return comes after the edges were
  // inserted, because the friction sum still needs them.
  if (vonhand) {
    for (int k = 1; k <= 3; ++k) f.basiswert[k] = spitzendruck_qbk;
    return f;
  }
  // The required embedment would begin above the surface, so the pile cannot have it.
  if (ze < 0) {
    f.code = 5;
    return f;
  }
  // The same allowance as z_e's: a length summed from the wall model's steps
  // that lands a rounding step short of the minimum still reaches it.
  if (erf_einbindung_in_tragfaehige_schicht > lu + 0.0001L) {
    f.code = 6;
    return f;
  }

  // These look-ups work because the same depths were inserted as edges above. A layer lies between
  // its index minus 1 and its index, so the loops below start one past the upper edge.
  const int32_t ivon = schichtbei(static_cast<double>(zvon)), ibis = schichtbei(static_cast<double>(zbis));
  const int32_t ifuss = schichtbei(static_cast<double>(zfuss)), il = schichtbei(static_cast<double>(zl));
  const int32_t ie = schichtbei(static_cast<double>(ze));
  const auto& s = schichten_summe_v;
  bool einbindung = false, zone = false, unten = false;
  for (int32_t i = ie + 1; i <= ifuss; ++i) einbindung = einbindung || nichttragfaehig(s[size_t(i)]);
  ld sqc = 0, scu = 0, dicke = 0;
  spanne qcspanne, cuspanne;
  for (int32_t i = ivon + 1; i <= ibis; ++i) {
    // The means are weighted by thickness: 1 m with qc = 10 and 2 m with qc = 16 give 42 / 3 = 14.
    const ld t = static_cast<ld>(s[size_t(i)].tiefe) - s[size_t(i - 1)].tiefe;
    sqc += s[size_t(i)].spitzendruck_sonde * t;
    scu += s[size_t(i)].undr_kohaesion * t;
    dicke += t;
    qcspanne.nimm(s[size_t(i)].spitzendruck_sonde);
    cuspanne.nimm(s[size_t(i)].undr_kohaesion);
    zone = zone || nichttragfaehig(s[size_t(i)]);
  }
  for (int32_t i = ifuss + 1; i <= il; ++i) unten = unten || nichttragfaehig(s[size_t(i)]);
  // The base zone decides first: its code is the one that allows the check
  // without base resistance.
  f.code = zone ? 3 : einbindung ? 5 : unten ? 4 : 0;
  // Leaving here means that the averages and base values are not filled in, so callers must look
  // at the code before they use them.
  if (f.code != 0) return f;

  // A table limit is strict: rounding in the weighted sum must not carry a
  // uniform soil's mean off its value. A mean never leaves the range of what
  // it averages.
  const double qcm = dicke > 0 ? qcspanne.halte(sqc / dicke) : 0.0;
  const double cum = dicke > 0 ? cuspanne.halte(scu / dicke) : 0.0;
  f.qc_mittel = qcm;
  f.cuk_mittel = cum;
  // After the tests above each layer of the zone carries, so two positive means show that both
  // kinds of soil value occur there. No single table column fits that, and code 2 is reported with
  // no base values.
  if (qcm <= 0 || cum <= 0) {
    for (int k = 1; k <= 3; ++k)
      f.basiswert[k] = bohr ? spitzendruck_bohrpfahl(k, f.qc_mittel, f.cuk_mittel)
                            : spitzendruck_rammpfahl(k, f.qc_mittel, f.cuk_mittel);
  } else {
    f.code = 2;
  }
  return f;
}

std::string tnachweisverttrag::fehlertext(int32_t code, const fussergebnis& f) const {
  switch (code) {
    case 2:
      return ud("Bindige und nichtbindige Böden im Einflussbereich des Pfahlfußes");
    case 3:
      return ud("Nicht tragfähiger Boden im Einflussbereich des Pfahlfußes") + " (" + z(f.zvon, 2) + " - " +
             z(f.zbis, 2) + ")";
    case 4:
      return ud("Mächtigkeit tragfähiger Boden unter dem Pfahlfuß zu klein");
    case 5:
      return ud("Weniger als") + " " + z(erf_einbindung_in_tragfaehige_schicht, 2) + " m " +
             ud("Einbindung in tragfähige Schichten");
    case 6:
      return ud("Pfahllänge") + " < " + z(erf_einbindung_in_tragfaehige_schicht, 2) + " m" + " = " +
             ud("Mindesteinbindung in tragfähige Schichten");
    default:
      return std::string();
  }
}

// ---- The check ---------------------------------------------------------------------------

bool tnachweisverttrag::summe_v_EAU(bool mitwarn, bool fuernochmal, double myukprofil) {
  // Both objects are used without further tests below. With mitwarn the method shows dialogs and
  // messages; with fuernochmal it confirms a pass by a message and leaves out the result dialog,
  // except under tension.
  if (!mysumme_v_stringlist || !mylaermwand) return false;
  const tlaermwand& w = *mylaermwand;
  mysumme_v_stringlist->null();
  ausnutzungsgrad_summe_v_vertikaletragfaehigkeit = -1.0;
  const std::string titel = ud("Nachweis der vertikalen Tragfähigkeit");
  const std::string nichterbracht = ud("Nachweis der vertikalen Tragfähigkeit nicht erbracht.");
  if (summev_fuehren == 6 || teilsicherheitskonzept == 6) {
    zeile(titel);
    zeile(nichterbracht);
    return false;
  }
  // The settings are read only after this dialog, so changes made there count. Cancelling leaves
  // an empty list and a utilisation of -1.
  if (mitwarn && !calcanzeige().vertikaleingabe(*this)) return false;

  const bool vonhand = kennwertedirekt == 5;
  const bool bohrpfahl = pfahlart != 6;
  const ld uk = myukprofil;
  const ld verl = laenge_unter_TF_summe_v;
  pfahlwerte p = pfahlermitteln();
  // A verdict that is already "not verified" stays so: the rest of the list
  // shows the resistance, but no utilisation that would read as passing.
  bool nichtnachweisbar = false;
  // At 2.5 eta_b has shrunk to 0.78 - 0.75 = 0.03, and at 2.6 it would be 0, so beyond this limit
  // the base factor has no usable value.
  if (p.verhaeltnis > 2.5) {
    nichtnachweisbar = true;
    zeile(nichterbracht);
    if (mitwarn)
      fehlermeldung(ud("Nachweis mobilisierter Erdwiderstand") + "\r" +
                        ud("EA-Pfähle: Verhältnis Trägerhöhe / Trägerbreite > 2.5 !"),
                    true);
  }
  const std::string namenszeile = !bohrpfahl ? ud("Profil") + ": " + summev_profil().name
                                             : uebersetzegraphik("Bohrpfahl") + "  D = " + z(w.pfahlbreite, 2) + " m";

  const fussergebnis f = pfahlfussanalyse(p.d, myukprofil);
  // Only a mixed or weak base zone may be passed over by giving up the base resistance. Too little
  // embedment, too little carrying soil below the foot or too short a pile still fail the check.
  const bool ohnespitze = (f.code == 2 || f.code == 3) && nachweis_ohnespitzendruck == 5;
  // An unsuitable base zone gives no base resistance.
  const bool fussversagt = !vonhand && f.code != 0 && !ohnespitze;
  if (fussversagt) nichtnachweisbar = true;
  ld eta_t = 1;
  if (!vonhand) {
    // The EAU values know only qc and would give cohesive soil nothing, so the switch changes to
    // the EA tables. This has to happen before grundflaeche and the friction loop, which both read
    // the flag.
    if (f.qc_mittel < 0.001 && f.cuk_mittel > 0 && bei_bindigen_boeden_eab == 5) p.ea = true;
    const ld tg = uk + verl - baugrsohle;
    // A short embedment reduces base and skin values linearly. At 2 m the bored rules give 1.5 /
    // 2.0 = 0.75 and the driven ones 1.5 / 2.5 = 0.6, and at 0.5 m or less nothing is left. The
    // limits lie slightly under 2.5 and 3.0 so that rounding does not trigger a reduction.
    if (tg < (p.bohrregeln ? 2.4999L : 2.9999L))
      eta_t = std::clamp((tg - 0.5L) / (p.bohrregeln ? 2.0L : 2.5L), 0.0L, 1.0L);
    if (fussversagt) {
      zeile(titel);
      zeile(fehlertext(f.code, f));
      zeile(nichterbracht);
      if (mitwarn) fehlermeldung(titel + "\r" + fehlertext(f.code, f), true);
    }
  }

  zeile(titel);
  if (vonhand) {
    zeile(ud("qb,k und qs,k \"von Hand\""));
    zeile(ud("Spitzendruck qb,k") + " = " + z(spitzendruck_qbk, 2) + " MN/m²");
    zeile(ud("Mantelreibung qs,k") + " = " + z(mantelreibung_qsk, 2) + " kN/m²");
    if (bohrpfahl && bohrpfahl_alsrammpfahl_v_ea_pfaehle == 5) zeile(ud("Berechnung Bohrpfahl als Rammpfahl"));
    eta_t = 1;
  } else {
    zeile(ud(p.ea ? "(Erfahrungswerte nach EA Pfähle)" : "(Erfahrungswerte nach EAU 2012)"));
    zeile(namenszeile);
    zeile(ud("Mindesteinbindung in tragfähige Schichten") + " = " + z(erf_einbindung_in_tragfaehige_schicht, 2) +
          " m");
    if (ohnespitze) zeile(fehlertext(f.code, f) + " ==> qb,k = 0.00");
    if (abminderung_spitze_eapfaehle != 1.0)
      zeile(ud("Abminderung Spitzendruck") + " = " + z(abminderung_spitze_eapfaehle, 3));
    if (abminderung_mantel_eapfaehle != 1.0)
      zeile(ud("Abminderung Mantelreibung") + " = " + z(abminderung_mantel_eapfaehle, 3));
    if (!bohrpfahl && tbw_alsbohrpfahl_v_ea_pfaehle == 5)
      zeile(ud("Berechnung als Bohrpfahl mit D") + " = " + z(w.pfahlbreite, 3) + " m");
    if (bohrpfahl && bohrpfahl_alsrammpfahl_v_ea_pfaehle == 5) zeile(ud("Berechnung Bohrpfahl als Rammpfahl"));
    if (eta_t < 1)
      zeile(ud("Abminderung qb,k und qs,k wegen Einbindetiefe") +
            (p.bohrregeln ? " tg < 2.50 m = (tg - 0,50) / 2,00 = " : " tg < 3.00 m = (tg - 0,50) / 2,50 = ") +
            z(eta_t, 3));
  }

  // Base resistance.
  const ld a = grundflaeche(p);
  const ld gep = w.eta_erdwider;
  ld qb = 0;
  bool mit_eta_b = false;
  if (vonhand) {
    // Entered in MN/m², needed in kN/m² for the force below.
    qb = static_cast<ld>(spitzendruck_qbk) * 1000;
  } else {
    if (p.ea) {
      zeile(uebersetzegraphik("Verhältniswert (min, max) =") + " " + z(prozentwert_eapfaehle, 2));
      if (qc_kleiner_7_5_zulaessig == 5 || cuk_kleiner_60_zulaessig == 5) zeile(ud("Interpolation Mantelreibung:"));
      if (qc_kleiner_7_5_zulaessig == 5) zeile("   " + ud("bei qc < 7.5 MN/m²") + " " + ud("aktiviert"));
      if (cuk_kleiner_60_zulaessig == 5) zeile("   " + ud("bei cu,k < 60 kN/m²") + " " + ud("aktiviert"));
      qb = static_cast<ld>(f.basiswert[3]) * 1000;
    } else {
      qb = static_cast<ld>(spitzendruck_eau(f.qc_mittel)) * 1000;
    }
    if (ohnespitze || fussversagt)
      qb = 0;
    else
      qb = qb * eta_t * abminderung_spitze_eapfaehle;
    if (!ohnespitze) {
      if (f.qc_mittel <= 0 && f.cuk_mittel > 0) {
        if (mitwarn && !p.ea && qb < 0.001L)
          bestaetigung(ud("Erfahrungswerte nach EAU 2012 und bindiger Boden") + "\r" + ud(" ==> qs,k = 0") + "\r" +
                           ud("Aktivieren Sie gegebenenfalls den Schalter") + "\r\"" +
                           ud("Dann Werte aus EA-Pfähle verwenden") + "\"",
                       true);
        zeile(ud("Undränierte Kohäsion") + " cu,k,m = " + z(f.cuk_mittel, 2) + " kN/m²");
      } else {
        zeile(ud("Spitzendruck") + " qc,m = " + z(f.qc_mittel, 2) + " MN/m²");
      }
      zeile("(" + ud("gemittelt") + " " + ud("von") + " " + z(f.zvon, 2) + " " + ud("bis") + " " + z(f.zbis, 2) +
            " m) ==> qb,k = " + z(qb / 1000, 2) + " MN/m²");
    }
    mit_eta_b = p.etaprofil;
  }
  const ld eta_b = mit_eta_b ? static_cast<ld>(p.eta_b) : 1.0L;
  // All in kN: a bored pile of 0.7 m with A = 0.3848 m², qb = 1600 kN/m² and gep = 1.4 gives 439.8
  // kN.
  const ld rbd = eta_b * a * qb / gep;
  if (mit_eta_b) {
    zeile("Rb,d = eta(b) · A · qb,k / gamma,Ep");
    zeile("Rb,d = " + z(eta_b, 2) + " · " + z(a, 4) + " · " + z(qb / 1000, 2) + " · 1000 / " + z(gep, 2) + " = " +
          z(rbd, 2) + " kN");
  } else {
    zeile("Rb,d = A · qb,k / gamma,Ep");
    zeile("Rb,d = " + z(a, 4) + " · " + z(qb / 1000, 2) + " · 1000 / " + z(gep, 2) + " = " + z(rbd, 2) + " kN");
  }

  // Skin friction of the layers.
  auto& s = schichten_summe_v;
  if (!vonhand) {
    for (int32_t i = 1; i <= kschneu_summe_v; ++i) {
      rschichten_summe_v& sch = s[size_t(i)];
      // The table values are in MN/m² and need the factor 1000, while mantelreibung_eau already
      // gives kN/m². The result is written back into the layer, where the sum below picks it up;
      // values entered by hand are there already and are not reduced.
      ld qs = p.ea ? static_cast<ld>(p.bohrregeln ? mantelreibung_bohrpfahl(sch.spitzendruck_sonde, sch.undr_kohaesion)
                                                  : mantelreibung_rammpfahl(sch.spitzendruck_sonde,
                                                                            sch.undr_kohaesion)) *
                         1000
                   : static_cast<ld>(mantelreibung_eau(sch.spitzendruck_sonde));
      sch.mantelreibung_summe_v = static_cast<double>(qs * eta_t * abminderung_mantel_eapfaehle);
    }
  }
  zeile("");
  zeile(ud("Mantelreibung"));
  if (p.ai > 0.001)
    zeile(ud("Mantelfläche (innen) bis") + " " + z(uk, 2) + " m = " + z(p.ai, 3) + " m²/m ==> R,S1,d");
  if (p.as > 0) zeile(ud("Mantelfläche (Seiten) bis") + " " + z(uk, 2) + " m = " + z(p.as, 3) + " m²/m ==> R,S2,d");
  if (verl > 0) {
    zeile(ud("Mantelfläche (außen) ab") + " " + z(uk, 2) + " m = " + z(p.aa, 3) + " m²/m ==> R,S3,d");
    zeile(ud("Profilverlängerung") + " = " + z(verl, 2) + " m");
  }
  const ld zfuss = uk + verl;
  const bool liste = p.ai > 0 || p.as > 0 || verl > 0;
  if (liste) zeile("    von            bis           qs,k [kN/m²]");
  ld rs1 = 0, rs2 = 0, rs3 = 0;
  struct reihe {
    ld von, bis;
    double qs;
    std::string name;
  };
  std::vector<reihe> reihen;
  // Layer 1 ends no deeper than 1 mm below baugrsohle, since that edge was inserted, so starting
  // at 2 loses at most a millimetre of friction.
  for (int32_t i = 2; i <= kschneu_summe_v; ++i) {
    const ld oben = s[size_t(i - 1)].tiefe, unten = s[size_t(i)].tiefe;
    // The depths that matter are edges of the list, so a layer lies wholly on one side of each and
    // its middle is enough to decide. Comparing the edges themselves would be open to rounding.
    const ld zm = (oben + unten) / 2, t = unten - oben;
    const ld qs = s[size_t(i)].mantelreibung_summe_v;
    bool beitrag = false;
    if (baugrsohle < zm && zm < zfuss) {
      rs1 += p.ai * qs * t;
      rs2 += p.as * qs * t;
      beitrag = true;
    }
    if (uk < zm && zm < zfuss) {
      rs3 += p.aa * qs * t;
      beitrag = true;
    }
    if (!beitrag || !liste) continue;
    // Joins neighbouring rows of equal friction and soil name, because the inserted edges split
    // uniform soil into many pieces. This affects only the printed table, as the sums are already
    // taken.
    if (!reihen.empty() && reihen.back().qs == s[size_t(i)].mantelreibung_summe_v &&
        reihen.back().name == s[size_t(i)].bezei)
      reihen.back().bis = unten;
    else
      reihen.push_back({oben, unten, s[size_t(i)].mantelreibung_summe_v, s[size_t(i)].bezei});
  }
  for (const reihe& r : reihen)
    zeile(zb(r.von, 8, 2) + "       " + zb(r.bis, 8, 2) + "   " + zb(r.qs, 12, 2) + "                 " + r.name);

  // The reduction applies to the inner surface alone: 100 kN under the EAU rules become 100 · 0.8
  // / 1.4 = 57.1 kN. The other two parts are divided only by gep.
  const ld c = vonhand ? 1.0L : (p.ea ? static_cast<ld>(p.eta_s) : 0.8L);
  const ld rs1d = rs1 * c / gep, rs2d = rs2 / gep, rs3d = rs3 / gep;
  if (rs1d > 0.001L) zeile("R,S1,d = " + z(rs1d, 2) + " kN");
  if (rs2d > 0) zeile("R,S2,d = " + z(rs2d, 2) + " kN");
  if (rs3d > 0) zeile("R,S3,d = " + z(rs3d, 2) + " kN");
  if (!vonhand && p.ea && p.eta_s != 1.0)
    zeile(ud("Reduktion Mantelreibung nach EA-Pfähle mit eta(s) = ") + z(p.eta_s, 2));
  if (!vonhand && !p.ea && rs1d > 0.0001L) zeile(ud("Reduktion R,S1,d nach EAU mit 0,80"));

  ld rd = rbd + rs1d + rs2d + rs3d;
  // The tiny replacement keeps a positive divisor, and the flag makes the ratio a fixed 999.99,
  // printed with "> 999.99".
  bool keinwiderstand = rd <= 0;
  if (keinwiderstand) rd = 0.001L;
  zeile(std::string("R,d = Rb,d ") + (rs1d > 0.001L ? "+ R,S1,d" : "") +
        (rs2d > 0 && rs3d > 0 ? " + R,S2,d + R,S3,d = "
         : rs2d > 0           ? " + R,S2,d = "
                              : " = ") +
        z(rd, 2) + " kN");

  // Actions.
  zeile("");
  zeile(ud("Einwirkungen"));
  const ld nwk = w.gamma_g * w.vkraft_eingabe_staen + w.gamma_q * w.vkraft_eingabe_verke;
  const ld eav = 0;  // no earth-pressure forces act on the pile in this system
  // Weight per metre of the pile that the wall model found, over the pile with its extension.
  const ld l = w.tief + w.deltatief;
  // The weight of the wall model's length is spread over uk and then taken for uk plus the
  // extension: 50 kN on 5 m with 1 m more gives 60 kN. With uk = 0 the weight of one metre is
  // used, which avoids the division.
  const ld jemeter = uk != 0 ? static_cast<ld>(pfahleigengewicht(static_cast<double>(l))) / uk
                             : static_cast<ld>(pfahleigengewicht(1.0));
  const ld gk = jemeter * (uk + verl);
  const ld gd = w.gamma_g * gk;
  const ld nd = gd + eav + nwk;
  const std::string ueber = " > " + z(999.99L, 2);

  // Under tension the base cannot hold the pile, so its share is taken out of the resistance. The
  // method returns false here even when the ratio stays below 1, as the list asks for a test load;
  // the ratio is stored all the same.
  if (nd < 0) {
    rd = rs1d + rs2d + rs3d;
    keinwiderstand = rd <= 0;
    if (keinwiderstand) rd = 0.001L;
    zeile("R,d (" + ud("ohne Spitzendruck") + ") = " + z(rd, 2) + " kN");
    zeile("N,d = " + z(nd, 2) + " ==> " + ud("Zug") + " ==> " + ud("Probebelastung erforderlich"));
    const ld mue = keinwiderstand ? 999.99L : -nd / rd;
    if (nichtnachweisbar) {
      zeile(nichterbracht);
    } else {
      zeile("==> µ = N,d / R,d = " + z(-nd, 2) + " / " + z(rd, 2) + (keinwiderstand ? ueber : " = " + z(mue, 2)));
      if (mue > 1) zeile(nichterbracht);
      ausnutzungsgrad_summe_v_vertikaletragfaehigkeit = static_cast<double>(mue);
    }
    if (mitwarn) calcanzeige().vertikalergebnisse(*this);
    return false;
  }
  zeile("N,d = G,d + Eav,d + N,W,k = " + z(gd, 2) + " + " + z(eav, 2) + " + " + z(nwk, 2) + " = " + z(nd, 2) +
        " kN");
  if (nichtnachweisbar) {
    // Its reason heads the list and was shown already.
    zeile(nichterbracht);
    if (mitwarn && !fuernochmal) calcanzeige().vertikalergebnisse(*this);
    return false;
  }
  const ld mue = keinwiderstand ? 999.99L : nd / rd;
  zeile("==> µ = N,d / R,d = " + z(nd, 2) + " / " + z(rd, 2) + (keinwiderstand ? ueber : " = " + z(mue, 2)));
  ausnutzungsgrad_summe_v_vertikaletragfaehigkeit = static_cast<double>(mue);

  // The resistance must be truly larger; equal values give a ratio of 1.00 and fail.
  const bool ergebnis = rd > nd;
  if (!ergebnis) {
    zeile(nichterbracht);
    if (mitwarn) fehlermeldung(nichterbracht + "\r" + (keinwiderstand ? "µ" + ueber : "µ = " + z(mue, 2)), true);
  }
  if (mitwarn && ergebnis && ohnespitze)
    bestaetigung(titel + "\r" + ud("Nachweis erfolgt ohne Spitzendruckanteil !"), true);
  if (fuernochmal && ergebnis) bestaetigung(titel + "\r" + "µ = " + z(mue, 2) + " < 1.00", true);
  if (mitwarn && !fuernochmal) calcanzeige().vertikalergebnisse(*this);
  return ergebnis;
}

// Makes the file's own line joiner available to other units.
std::string tnachweisverttrag::hilfezeilen(std::initializer_list<const char*> texte) { return zeilen(texte); }

void tnachweisverttrag::hilfetext(std::string& s) {
  s = zeilen({"Für den Nachweis der vertikalen Tragfähigkeit wurde die Eingabe-Dialogbox \"Systemdaten\"",
              "gemäß EA-Pfähle um die beiden Parameter:", "",
              "  - \"qc\" = Spitzenwiderstand der Drucksonde (nichtbindige Böden)",
              "  - \"cu,k\" = undränierte Scherfestigkeit (bindige Böden)", "", "erweitert.", "",
              "In Abhängigkeit von \"qc\" bzw. \"cu,k\" sind in EA-Pfähle",
              "Erfahrungswerte für Spitzendruck und Mantelreibung definiert.", "",
              "Wenn ein Profil mit folgenden Abmessungen vorliegt:", "  - I-Profil mit h >= 0,50 m",
              "  - Rohrprofil mit D >= 0,80 m", "sind nach EA-Pfähle Erfahrungswerte nicht definiert.",
              "In diesem Fall werden die Werte aus EAU-2012 verwendet."});
}

// ---- The data-file block ------------------------------------------------------------------

// The dialog's bounds for the reductions, the ratio and the embedment; soil
// values within what any soil has.
tfelder vertikalblockfelder(tnachweisverttrag& n, tbodenwerte& b) {
  // One table serves both writing and reading, so the order of the calls fixes the layout of the
  // block, and moving an entry would make existing files unreadable. The entries refer to n and b,
  // which must outlive the table.
  tfelder t;
  t.reell(n.ausnutzungsgrad_summe_v_vertikaletragfaehigkeit, "Ausnutzungsgrad", -1.0, 1e12)
      .reell(n.laenge_unter_TF_summe_v, "Verlängerung", 0.0, 1000.0)
      .reell(n.abminderung_spitze_eapfaehle, "Abminderung Spitzendruck", 0.01, 5.0)
      .reell(n.abminderung_mantel_eapfaehle, "Abminderung Mantelreibung", 0.01, 5.0)
      .reell(n.prozentwert_eapfaehle, "Verhältniswert", 0.0, 1.0)
      .schalter(n.qc_kleiner_7_5_zulaessig, "Interpolation bei qc < 7.5")
      .schalter(n.cuk_kleiner_60_zulaessig, "Interpolation bei cu,k < 60")
      .schalter(n.bei_bindigen_boeden_eab, "Bindige Böden nach EAB")
      .schalter(n.tbw_alsbohrpfahl_v_ea_pfaehle, "Bohlträgerwand als Bohrpfahl")
      .schalter(n.bohrpfahl_alsrammpfahl_v_ea_pfaehle, "Bohrpfahl als Rammpfahl")
      .schalter(n.nachweis_ohnespitzendruck, "Nachweis ohne Spitzendruck")
      .reell(n.erf_einbindung_in_tragfaehige_schicht, "Mindesteinbindung", 0.0, 1000.0)
      .reell(n.erf_pfahl_mindestlaenge, "Pfahlmindestlänge", 0.0, 1000.0)
      .schalter(n.vertikale_tragfaehigkeit_nach_EAU_EAB, "Vertikale Tragfähigkeit")
      .schalter(n.mantelreibung_mob_ep_mit_qc_cuk, "Mantelreibung mob. Ep mit qc / cu,k")
      .reell(b.qc, "qc", 0.0, 1000.0)
      .zeile('#')
      .reell(b.cuk, "cu,k", 0.0, 1e4)
      .reell(b.qsk, "qs,k", 0.0, 1e5)
      .reell(b.qbk, "qb,k", 0.0, 1e3)
      .schalter(b.direkt, "Kennwerte direkt")
      .allefelder()
      .ohneraute([&b](const std::string& z) {
        // The older form: cu,k alone.
        b.cuk = reellwort(trimmeleerzeichen(z), "cu,k", 0.0, 1e4);
      })
      .text(n.bodbezei, "Bodenbezeichnung", 1000);
  return t;
}

void tnachweisverttrag::save(plat::TextFile& f) const {
  // The table needs objects it may write to, so this const method hands it copies. The soil values
  // come from globals and are gathered in the order of the struct's members.
  tbodenwerte b{drucksonde_qc, scherfestigkeit_cuk, mantelreibung_qsk, spitzendruck_qbk, kennwertedirekt};
  tnachweisverttrag n = *this;
  vertikalblockfelder(n, b).schreiben(f);
}

bool tnachweisverttrag::load(plat::TextFile& f) {
  // Everything is read before anything is taken over.
  tnachweisverttrag n = *this;
  // The other soil values start from a new data set's defaults, so a block in the older form,
  // which gives cu,k alone, does not inherit them from the data set loaded before.
  tbodenwerte b;
  b.qc = drucksonde_qc;
  vertikalblockfelder(n, b).lesen(f);
  *this = std::move(n);
  // The globals change only here, after the whole block was read. An exception from reading
  // therefore leaves both the object and the soil values as they were; the return value is true in
  // every other case.
  drucksonde_qc = b.qc;
  scherfestigkeit_cuk = b.cuk;
  mantelreibung_qsk = b.qsk;
  spitzendruck_qbk = b.qbk;
  kennwertedirekt = b.direkt;
  return true;
}
