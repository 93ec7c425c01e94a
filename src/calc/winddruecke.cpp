// Wind loads of the wall and the head loads of one pile.
#include "calc/winddruecke.h"

#include <cctype>
#include <cmath>
#include <cstdint>

#include "calc/anzeige.h"
#include "calc/laermwand.h"
#include "platform/textfile.h"
#include "util/globale.h"
#include "util/gutil.h"
#include "util/meldung.h"
#include "util/uebersetzer.h"
#include "util/dateifelder.h"
#include "util/zahltext.h"

twinddruecke* mywinddruecke = nullptr;

namespace {

std::string tr(const char* text) { return uebersetzedialog(text); }
std::string zahl(long double v) { return reellzahltext(1, 2, static_cast<double>(v)); }

// The loads computed on are the loads printed.
long double runden2(long double v) { return rundedezimal(v, 2); }

// Basic velocity pressures of the four zones [kN/m²].
constexpr long double qb0_zone[5] = {0.0L, 0.32L, 0.39L, 0.47L, 0.56L};

// Net pressure coefficients of the free-standing wall, areas A..D, at
// wall length / height 3 (and below), 5 and 10 (and above).
constexpr long double cpnet_3[5] = {0.0L, 2.3L, 1.4L, 1.2L, 1.2L};
constexpr long double cpnet_5[5] = {0.0L, 2.9L, 1.8L, 1.4L, 1.2L};
constexpr long double cpnet_10[5] = {0.0L, 3.4L, 2.1L, 1.7L, 1.2L};

// Piecewise linear between the three tables, constant below 3 and above 10. Area 1 at x = 4 gives
// 2.3 + 0.6 · 1 / 2 = 2.6. The area indexes the tables unchecked, so it must already lie in 1..4.
long double cpnet(int32_t bereich, long double x) {
  const size_t b = static_cast<size_t>(bereich);
  if (x <= 3.0L) return cpnet_3[b];
  if (x <= 5.0L) return cpnet_3[b] + (cpnet_5[b] - cpnet_3[b]) * (x - 3.0L) / 2.0L;
  if (x < 10.0L) return cpnet_5[b] + (cpnet_10[b] - cpnet_5[b]) * (x - 5.0L) / 5.0L;
  return cpnet_10[b];
}

// The plinth (suction) coefficient of the program's own table.
long double cppe(int32_t bereich, long double x) {
  // The straight pieces meet at 3, 5 and 10, so the coefficient has no jump: area 1 runs from 1.5
  // over 2.1 to 2.6. Area 2 at x = 4 gives 0.7 + 0.15 = 0.85.
  switch (bereich) {
    case 1:
      if (x <= 3.0L) return 1.5L;
      if (x <= 5.0L) return 1.5L + 0.3L * (x - 3.0L);
      if (x <= 10.0L) return 2.1L + 0.1L * (x - 5.0L);
      return 2.6L;
    case 2:
      if (x <= 3.0L) return 0.7L;
      if (x <= 5.0L) return 0.7L + 0.15L * (x - 3.0L);
      if (x <= 10.0L) return 1.0L + 0.06L * (x - 5.0L);
      return 1.3L;
    case 3:
      if (x <= 3.0L) return 0.5L;
      if (x <= 5.0L) return 0.5L + 0.1L * (x - 3.0L);
      if (x <= 10.0L) return 0.7L + 0.04L * (x - 5.0L);
      return 0.9L;
    // Area 4 does not depend on the wall length.
    default:
      return 0.5L;
  }
}

// A character that continues a symbol ("dhs" is not "hs"); bytes of UTF-8
// letters count as such.
bool symbolzeichen(char c) {
  // isalnum is undefined for negative values, which a plain char can hold for UTF-8 bytes, hence
  // the cast.
  const auto u = static_cast<unsigned char>(c);
  return std::isalnum(u) || u >= 0x80 || c == '_';
}

// Replaces alt by neu where alt stands as a whole symbol, at most 21 times.
void ersetze(std::string& s, const std::string& alt, const std::string& neu) {
  size_t ab = 0;
  // i counts replacements; a rejected hit moves the search on without using up one of the 21.
  for (int i = 0; i < 21;) {
    size_t p = s.find(alt, ab);
    if (p == std::string::npos) return;
    const size_t e = p + alt.size();
    // A side blocks the hit when both the neighbour and the outer character of alt continue a
    // symbol. "hs = " inside "dhs = " is refused because of the d, while its trailing blank lets
    // anything follow.
    const bool vorn = p == 0 || !symbolzeichen(s[p - 1]) || !symbolzeichen(alt.front());
    const bool hinten = e >= s.size() || !symbolzeichen(s[e]) || !symbolzeichen(alt.back());
    if (!vorn || !hinten) {
      ab = p + 1;
      continue;
    }
    s.replace(p, alt.size(), neu);
    // The search resumes behind the inserted text, so a replacement that contains alt again cannot
    // be replaced a second time.
    ab = p + neu.size();
    ++i;
  }
}

}  // namespace

// One calculation's inputs, coefficients and loads, filled by rechnen and passed on to
// texterzeugen and edit_calc, so a result can still be dropped before the object or the wall takes
// it over.
struct twinddruecke::Werte {
  long double h, hd, a, hs, dhs, x;
  long double qb0, z, qp, cpnet, cppe;
  std::string formel;
  // Horizontal force and moment at the pile head: the q pair from wind, the g pair from earth
  // pressure.
  long double hqk, mqk, hgk, mgk;
};

// ---- twinddruecke -----------------------------------------------------------

twinddruecke::twinddruecke() {
  init();
  // The label arrays are filled from index 1, so zone, region and area serve directly as indices.
  for (int i = 1; i <= 4; ++i) windzonentexte[size_t(i)] = tr("Windzone") + " " + ganzzahltext(i, 0);
  wandbereichetexte[1] = tr("Wandbereich A (0 - 0.3 · h)");
  wandbereichetexte[2] = tr("Wandbereich B (0.3 - 2 · h)");
  wandbereichetexte[3] = tr("Wandbereich C (2 - 4 · h)");
  wandbereichetexte[4] = tr("Wandbereich D (> 4 · h)");
  binnenland_kueste_nordsee_texte[1] = tr("Binnenland (Geländekategorien GK II + III)");
  binnenland_kueste_nordsee_texte[2] = tr("Küstennahe Gebiete sowie auf den Inseln der Ostsee (GK I + II)");
  binnenland_kueste_nordsee_texte[3] = tr("Inseln der Nordsee (Geländekategorie GK I)");
}

twinddruecke::~twinddruecke() {
  for (plat::Hbitmap b : {hwindzonen_bitmap, hwandbereiche_bitmap, hwandeinbindung_bitmap})
    if (b) plat::deleteBitmap(b);
}

void twinddruecke::init() {
  meinezone = 2;
  binnenland_kueste_nordsee = 1;
  wandbereiche = 2;
  ergebnistext.clear();
  anzahlergebnistexte = 0;
  // Entry 0 is a placeholder; the result lines count from 1.
  ergebnistexte.assign(1, std::string());
}

void twinddruecke::bilderladen() {
  auto laden = [](plat::Hbitmap& feld, const char* name) {
    // A bitmap from an earlier call is released first, so loading again does not leak its handle.
    if (feld) plat::deleteBitmap(feld);
    feld = plat::loadBitmapFile(programmordner + name + ".png");
  };
  laden(hwindzonen_bitmap, "WINDZONEN");
  laden(hwandbereiche_bitmap, "WANDBEREICHE");
  laden(hwandeinbindung_bitmap, "WANDEINBINDUNG");
}

std::string twinddruecke::getergebnistext(int32_t nr) const {
  // Line numbers run from 1 to anzahlergebnistexte; any other number gives an empty text.
  if (nr < 1 || nr > anzahlergebnistexte || size_t(nr) >= ergebnistexte.size()) return "";
  static const char* const paare[][2] = {
      {"cp,net", "c\\tp,net\\e"}, {"cp,pe", "c\\tp,e\\e"},     {"qb,0", "q\\tb,0\\e"}, {"q,pz", "q\\tp\\e(z)"},
      {"we(1+2)", "w\\te(1+2)\\e"}, {"we2", "w\\te2\\e"},      {"H,q,k", "H\\tq,k\\e"}, {"H,g,k", "H\\tg,k\\e"},
      {"M,q,k", "M\\tq,k\\e"},     {"M,g,k", "M\\tg,k\\e"},     {"hs = ", "h\\ts\\e = "}, {"h,G = ", "h\\tG\\e = "},
      {"h,D = ", "h\\tD\\e = "},
  };
  // The marks go into a copy, the stored line stays plain: "cp,net = 1.40" is returned as
  // "c\tp,net\e = 1.40".
  std::string s = ergebnistexte[size_t(nr)];
  for (const auto& p : paare) ersetze(s, p[0], p[1]);
  return s;
}

// Asks about an unusual pairing of zone and region first, then tests the geometry. Declining the
// question returns false without an error message; a failed test reports the first fault found and
// returns false.
bool twinddruecke::pruefen(long double h, long double hd, long double a, long double hs, long double dhs,
                           long double x) const {
  const int32_t zone = meinezone, region = binnenland_kueste_nordsee;
  // One question, even where both unusual pairings apply.
  if ((region == 3 && zone <= 3) || (region >= 2 && zone == 1)) {
    const std::string frage = windzonentexte[size_t(zone)] + " und \r" +
                              binnenland_kueste_nordsee_texte[size_t(region)] + " ?";
    if (!bestaetigungabbruch(frage, true)) return false;
  }
  const char* fehler = nullptr;
  // The order decides which message appears when several values are wrong. Areas C and D begin at
  // 2 and 4 wall heights, so the wall must be at least that long: x = 3 allows C but not D, x = 4
  // allows both.
  if (x < 0) fehler = "Wandlänge / Wandhöhe < 0.0 !";
  else if (x < 4 && wandbereiche == 4) fehler = "Wandbereich D nicht vorhanden !";
  else if (x < 2 && wandbereiche >= 3) fehler = "Wandbereich C nicht vorhanden !";
  else if (hs < 0) fehler = "Sockelhöhe < 0.0 !";
  else if (h <= 0) fehler = "Wandhöhe <= 0.0 !";
  else if (h > 300) fehler = "Wandhöhe > 300.0 !";
  else if (hd < 0) fehler = "Dammhöhe < 0.0 !";
  else if (a <= 0) fehler = "Pfahlabstand < 0.0 !";
  else if (dhs < 0) fehler = "OK Pfahl / UK Wand dhs < 0.0 !";
  if (!fehler) return true;
  fehlermeldung(fehler, false);
  return false;
}

// Takes the height to a pressure, the length ratio to two coefficients, and all three to the pile
// head loads. The members meinezone and wandbereiche index tables here, so they must have been
// checked before.
twinddruecke::Werte twinddruecke::rechnen(long double h, long double hd, long double a, long double hs,
                                          long double dhs, long double x) const {
  Werte w{};
  w.h = h, w.hd = hd, w.a = a, w.hs = hs, w.dhs = dhs, w.x = x;
  w.qb0 = qb0_zone[size_t(meinezone)];
  const long double z = h + hd;
  w.z = z;
  const long double qb = w.qb0;
  const char* nr = "";
  long double qp = 0;
  // The height z of the wall top, embankment included, picks the formula. In regions 1 and 2 the
  // pressure scales with the zone's qb. Zone 2 in region 1 at z = 10 gives 1.7 · 0.39 · 1 = 0.663,
  // rounded below to 0.66.
  switch (binnenland_kueste_nordsee) {
    case 1:
      if (z <= 7) qp = 1.5L * qb, nr = " NA.B.1";
      else if (z <= 50) qp = 1.7L * qb * std::pow(z / 10.0L, 0.37L), nr = " NA.B.2";
      else qp = 2.1L * qb * std::pow(z / 10.0L, 0.24L), nr = " NA.B.3";
      break;
    case 2:
      if (z <= 4) qp = 1.8L * qb, nr = " NA.B.4";
      else if (z <= 50) qp = 2.3L * qb * std::pow(z / 10.0L, 0.27L), nr = " NA.B.5";
      else qp = 2.6L * qb * std::pow(z / 10.0L, 0.19L), nr = " NA.B.6";
      break;
    // Region 3 uses fixed pressures; the wind zone has no influence.
    default:
      if (z <= 2) qp = 1.1L, nr = " NA.B.7";
      else qp = 1.5L * std::pow(z / 10.0L, 0.19L), nr = " NA.B.8";
      break;
  }
  w.formel = "DIN EN 1991-1-4 NA/2010-12 " + tr("Formel") + nr;
  // Pressure and coefficients are rounded before they enter the loads, so the loads can be
  // recomputed by hand from the printed values.
  w.qp = runden2(qp);
  w.cpnet = runden2(cpnet(wandbereiche, x));
  w.cppe = runden2(cppe(wandbereiche, x));

  const long double s = hs - dhs;  // plinth above the pile head
  // Wall area and plinth each give pressure times height times pile spacing. With h = 4, s = 0.5,
  // a = 2, qp = 0.66, cpnet = 1.4 and cppe = 0.7 this is (3.696 + 0.231) · 2 = 7.854 kN.
  w.hqk = (w.cpnet * w.qp * h + s * w.cppe * w.qp) * a;
  // Moments about the pile head: the wall force acts at half the wall height above the plinth, the
  // plinth force at s / 2. The numbers above give 2.5 · 7.392 + 0.1155 = 18.5955 kN·m.
  w.mqk = (0.5L * h + s) * w.cpnet * w.qp * a * h + s * s * w.cppe * w.qp * a / 2.0L;
  w.hgk = 2.7L * hs * hs * a;  // 5.4 hs · hs / 2 · a
  // The triangular earth pressure acts at hs / 3 above the plinth's lower edge, which lies dhs
  // below the pile head. The moment turns negative once dhs exceeds hs / 3: hs = 1, dhs = 0.5 and
  // a = 2 give -1/6 · 5.4 = -0.9 kN·m.
  w.mgk = (hs / 3.0L - dhs) * w.hgk;
  return w;
}

// A single \r ends a line, a double one adds a blank line. The symbols must keep the spelling that
// getergebnistext looks for, such as "hs = " with its blanks, or they are returned without marks.
// The H and M loads are not included; edit_calc appends them for its confirmation.
std::string twinddruecke::texterzeugen(const Werte& w) const {
  const std::string r = "\r", rr = "\r\r";
  std::string t;
  t += tr("Wandhöhe") + " h = " + zahl(w.h) + " m" + " ; " + tr("Dammhöhe") + " h,D = " + zahl(w.hd) + " m" + r;
  t += tr("Dammhöhe + Wandhöhe") + " = h,G = " + zahl(w.z) + " m" + r;
  t += tr("Sockelhöhe") + " hs = " + zahl(w.hs) + " m" + r;
  t += tr("OK Pfahl / UK Wand") + " dhs = " + zahl(w.dhs) + " m" + r;
  t += tr("Pfahlabstand") + " a = " + zahl(w.a) + " m" + rr;
  t += windzonentexte[size_t(meinezone)] + " --> " + "qb,0 = " + zahl(w.qb0) + " kN/m²" + r;
  t += "(DIN EN 1991-1-4 NA/2010-12 " + tr("Bild") + " NA.A.1)" + rr;
  t += binnenland_kueste_nordsee_texte[size_t(binnenland_kueste_nordsee)] + rr;
  t += "q,pz = " + zahl(w.qp) + " kN/m²" + " (" + w.formel + ")" + rr;
  t += wandbereichetexte[size_t(wandbereiche)] + r;
  t += tr("Wandlänge / Wandhöhe") + " = " + zahl(w.x) + r;
  t += " --> cp,net und cp,pe" + rr;
  t += "cp,net = " + zahl(w.cpnet) + " (DIN EN 1991-1-4:2010-12 " + tr("Tabelle") + " 7.9)" + r;
  // The product is rounded for display alone: 1.4 · 0.66 = 0.924 prints as 0.92, while rechnen
  // carries on with 0.924.
  t += "we(1+2) = " + tr("Windlast") + " = q,pz · cp,net = " + zahl(w.cpnet * w.qp) + " kN/m²" + rr;
  t += "cp,pe = " + zahl(w.cppe) + " (" + tr("Merkblatt Tabelle") + " 2.3)" + r;
  t += "we2 = " + tr("Soglast") + " = q,pz · cp,pe = " + zahl(w.cppe * w.qp) + " kN/m²";
  return t;
}

// With mitwarn the input dialog repeats until the input is accepted and the result confirmed, or
// the dialog is cancelled; without it there is one pass over the present values. Each return of
// false leaves geometry and situation as they were on entry. The loads reach the wall when
// belastungsgroessen_setzen is set.
bool twinddruecke::edit_calc(bool mitwarn, bool belastungsgroessen_setzen) {
  if (!mylaermwand) return false;
  tlaermwand& wand = *mylaermwand;
  // Pointers into the wall, so that saving, rounding and restoring run over the same six values in
  // the same order.
  long double* const geometrie[6] = {&wand.wandhoehe,    &wand.dammhoehe,   &wand.pfahlabstand,
                                     &wand.sockelhoehe, &wand.abstd_UKsockel_OKpfahl, &wand.wandlaenge_wandhoehe};
  long double eingang[6];
  for (int i = 0; i < 6; ++i) eingang[i] = *geometrie[i];
  const int32_t zone = meinezone, region = binnenland_kueste_nordsee, bereich = wandbereiche;
  auto zuruecksetzen = [&] {
    for (int i = 0; i < 6; ++i) *geometrie[i] = eingang[i];
    meinezone = zone, binnenland_kueste_nordsee = region, wandbereiche = bereich;
  };
  // The situation indexes the text tables; a foreign value ends the run.
  auto situationgueltig = [&] {
    return meinezone >= 1 && meinezone <= 4 && binnenland_kueste_nordsee >= 1 && binnenland_kueste_nordsee <= 3 &&
           wandbereiche >= 1 && wandbereiche <= 4;
  };
  if (!situationgueltig()) return false;

  for (;;) {
    if (mitwarn && !calcanzeige().windeingabe(*this)) {
      zuruecksetzen();
      return false;
    }
    // The wall's own fields are rounded in place. After a refusal the dialog therefore starts
    // again from the rounded entries, and an accepted run leaves them rounded in the wall.
    for (long double* g : geometrie) *g = runden2(*g);

    // Without the dialog there is no input to return to: a refused input
    // ends the run and the previous result lines stay.
    bool gut = pruefen(wand.wandhoehe, wand.dammhoehe, wand.pfahlabstand, wand.sockelhoehe,
                       wand.abstd_UKsockel_OKpfahl, wand.wandlaenge_wandhoehe);
    Werte w{};
    if (gut) {
      w = rechnen(wand.wandhoehe, wand.dammhoehe, wand.pfahlabstand, wand.sockelhoehe, wand.abstd_UKsockel_OKpfahl,
                  wand.wandlaenge_wandhoehe);
      // Absurd sizes from a file must not put infinite loads into the wall model.
      for (long double v : {w.hqk, w.mqk, w.hgk, w.mgk})
        if (!std::isfinite(static_cast<double>(v))) gut = false;
      // The test above looks at the loads as double, so a long double beyond the range of double
      // counts as too large as well.
      if (!gut) fehlermeldung("Wert zu groß !", false);
    }
    if (!gut) {
      // Back to the dialog with the refused entries still in place, so the user can correct them.
      if (mitwarn) continue;
      zuruecksetzen();
      return false;
    }

    std::string text = texterzeugen(w);
    if (mitwarn) {
      const std::string summe = "\r\r" + ("H,q,k = " + zahl(w.hqk) + " kN (" + tr("Wind") + ")") + "\r" +
                                ("H,g,k = " + zahl(w.hgk) + " kN (" + tr("Erddruck") + ")") + "\r" +
                                ("M,q,k = " + zahl(w.mqk) + " kN·m (" + tr("Wind") + ")") + "\r" +
                                ("M,g,k = " + zahl(w.mgk) + " kN·m (" + tr("Erddruck") + ")");
      // Declining leads back to the dialog; the earlier result is still intact, since it is
      // overwritten only below.
      if (!bestaetigungabbruch(text + summe, true)) continue;
    }

    ergebnistext = text;
    std::string s = text;
    // Blank lines are dropped from the numbered lines, while ergebnistext keeps them. Searching
    // from the start each time also reduces longer runs of \r to one.
    for (size_t p; (p = s.find("\r\r")) != std::string::npos;) s.erase(p, 1);
    // The text is cut at each \r behind the placeholder at index 0: "a\rb" becomes "", "a", "b",
    // and the count below is 2.
    ergebnistexte.assign(1, std::string());
    for (size_t a = 0;;) {
      size_t e = s.find('\r', a);
      ergebnistexte.push_back(s.substr(a, e == std::string::npos ? std::string::npos : e - a));
      if (e == std::string::npos) break;
      a = e + 1;
    }
    anzahlergebnistexte = static_cast<int32_t>(ergebnistexte.size()) - 1;

    if (belastungsgroessen_setzen) {
      // Wind goes to the verke pair, earth pressure to the staen pair. Of the four loads just the
      // wind force is rounded to two decimals.
      wand.hkraft_eingabe_verke = runden2(w.hqk);
      wand.moment_eingabe_verke = w.mqk;
      wand.hkraft_eingabe_staen = w.hgk;
      wand.moment_eingabe_staen = w.mgk;
    }
    // A run without the dialog leaves these three values alone.
    if (mitwarn) {
      berechnet = 0;
      bemessen = 6;
      geaendert = 1;
    }
    return true;
  }
}

// ---- The wind block of the data file ----------------------------------------

// The bounds are those of the wind dialog's check; where it has none, a wall
// of at most 300 m on an embankment of at most 1000 m.
tfelder windblockfelder(int32_t& zone, int32_t& region, int32_t& bereich, tlaermwand& w) {
  tfelder t;
  t.ganz(zone, "Windzone", 1, 4)
      .ganz(region, "Binnenland / Küste / Nordsee", 1, 3)
      .ganz(bereich, "Wandbereich", 1, 4)
      .zeile('#')
      .reell(w.wandhoehe, "Wandhöhe", 0.0L, 300.0L).offen(true)
      .reell(w.dammhoehe, "Dammhöhe", 0.0L, 1000.0L)
      .reell(w.abstd_UKsockel_OKpfahl, "OK Pfahl / UK Wand dhs", 0.0L, 300.0L)
      .ohneraute([&w](const std::string& z) {
        // The older form: the wall height alone.
        w.wandhoehe = langwort(trimmeleerzeichen(z), "Wandhöhe", 0.0L, 300.0L);
        // Written as a negated comparison, the test refuses NaN along with 0.
        if (!(w.wandhoehe > 0.0L)) dateiungeeignet("Wandhöhe " + trimmeleerzeichen(z) + " (größer als 0)");
      })
      .reell(w.pfahlabstand, "Pfahlabstand", 0.0L, 1000.0L).offen(true)
      .reell(w.sockelhoehe, "Sockelhöhe", 0.0L, 300.0L)
      .reell(w.wandlaenge_wandhoehe, "Wandlänge / Wandhöhe", 0.0L, 1e4L);
  return t;
}

namespace {

// The wall values the wind block holds.
void windgeometrie(tlaermwand& ziel, const tlaermwand& von) {
  ziel.wandhoehe = von.wandhoehe;
  ziel.dammhoehe = von.dammhoehe;
  ziel.abstd_UKsockel_OKpfahl = von.abstd_UKsockel_OKpfahl;
  ziel.pfahlabstand = von.pfahlabstand;
  ziel.sockelhoehe = von.sockelhoehe;
  ziel.wandlaenge_wandhoehe = von.wandlaenge_wandhoehe;
}

}  // namespace

void twinddruecke::save(plat::TextFile& f) const {
  if (!mylaermwand) throw plat::IoError("Datei ungeeignet !");
  // save is const but the field list takes modifiable references, so the situation goes through
  // local copies.
  int32_t zone = meinezone, region = binnenland_kueste_nordsee, bereich = wandbereiche;
  windblockfelder(zone, region, bereich, *mylaermwand).schreiben(f);
}

// Read whole before anything is taken, so a malformed block changes nothing.
void twinddruecke::load(plat::TextFile& f) {
  if (!mylaermwand) throw plat::IoError("Datei ungeeignet !");
  tlaermwand w = *mylaermwand;
  int32_t zone = meinezone, region = binnenland_kueste_nordsee, bereich = wandbereiche;
  // The older form carries the wall height alone, so these two start from 0 and do not keep the
  // current wall's values.
  w.dammhoehe = 0.0L;
  w.abstd_UKsockel_OKpfahl = 0.0L;
  windblockfelder(zone, region, bereich, w).lesen(f);
  // The wall areas C and D need a wall that long, as the dialog checks.
  const long double x = w.wandlaenge_wandhoehe;
  // These are the limits of pruefen: a ratio of 3 admits area C and refuses D.
  if ((x < 4 && bereich == 4) || (x < 2 && bereich >= 3))
    dateiungeeignet("Wandbereich " + std::string(bereich == 4 ? "D" : "C") + " nicht vorhanden");
  // All checks are done by here, so situation and geometry are taken over together.
  meinezone = zone;
  binnenland_kueste_nordsee = region;
  wandbereiche = bereich;
  windgeometrie(*mylaermwand, w);
}

// Resets situation and results, then gives the wall's six wind values those of a newly constructed
// wall; its other values stay. Without a wall just the first part happens.
void twinddruecke::blockstandard() {
  init();
  if (mylaermwand) windgeometrie(*mylaermwand, tlaermwand());
}
