// The Summe V checks of the wall model: the net vertical force at the pile
// foot left by the upward component of the earth resistance, and the holding
// force of skin friction or of earth pressure at rest ("mob. Ep").
#include <algorithm>
#include <cmath>
#include <vector>

#include "calc/anzeige.h"
#include "calc/bodin1993.h"
#include "calc/din1054.h"
#include "calc/laermwand.h"
#include "calc/nachweisverttrag.h"
#include "util/globale.h"
#include "util/meldung.h"
#include "util/uebersetzer.h"
#include "util/zahltext.h"

namespace {

using ld = long double;
constexpr ld pi_l = 3.14159265358979323846264338327950288L;

std::string ud(const std::string& s) { return uebersetzedialog(s); }
std::string z(ld v, int stellen) { return reellzahltext(1, stellen, static_cast<double>(v)); }
std::string zb(ld v, int breite, int stellen) { return reellzahltext(breite, stellen, static_cast<double>(v)); }

// What both safety concepts share.
struct grundwerte {
  bool bohrpfahl = true;
  bool rund = true;  // bored pile or tube: the effective perimeter can be chosen
  // l is the pile length in m, delta an angle in degrees, and gk, epv and nk are forces in kN. A
  // positive nk pulls the pile upward, a negative one presses on its foot; the checks below depend
  // on that sign.
  ld l = 0, delta = 0, gk = 0, epv = 0, nk = 0;
};

// Besides returning its values this writes pfahleigengewicht_gk, summev_nk and summev_nk_kopie, so
// these change even when the user cancels the dialog that follows. It reads tief, deltatief, eph_k
// and eph2_k from the wall, so the depth search must have run before.
grundwerte grundwerteberechnen(const tlaermwand& w, ld b) {
  grundwerte g;
  const rbohltraeger_1993& pr = summev_profil();
  g.bohrpfahl = pfahlart != 6;
  g.rund = g.bohrpfahl || pr.dpt_oder_rohr == dpu_rohr;
  g.l = w.tief + w.deltatief;
  g.delta = w.wandreibungswinkel();
  const ld tand = std::tan(g.delta * pi_l / 180);
  // The steel area is in cm², and 0.001 · 7.85 turns it into kN per metre: 100 cm² weigh 0.785
  // kN/m. A bored pile uses its circle instead; b = 0.7 m gives 0.385 m² times the concrete unit
  // weight.
  g.gk = g.bohrpfahl ? g.l * static_cast<ld>(wichte_beton) * pi_l * b * b / 4 : pr.flaeche * 0.001L * 7.85L * g.l;
  g.epv = tand * w.eph_k;
  g.nk = g.epv - g.gk - 0.5L * tand * w.eph2_k - w.vkraft_eingabe_staen;
  // Only a negative, upward force enters here, and subtracting it raises nk: -10 kN adds 10 kN of
  // tension. A positive force would relieve the pile and is left out.
  if (w.vkraft_eingabe_verke < 0) g.nk -= w.vkraft_eingabe_verke;
  pfahleigengewicht_gk = static_cast<double>(g.gk);
  summev_nk = summev_nk_kopie = static_cast<double>(g.nk);
  return g;
}

// Effective skin area per metre of pile, m².
ld mantelflaeche(const grundwerte& g, ld b) {
  // For b = 0.7 m the perimeter is 2.199 m, so 1.649 m² or 1.100 m² per metre count. The steel
  // perimeter comes in mm and is divided by 1000; without a chosen profile the area, and with it
  // the friction, is 0.
  if (g.bohrpfahl) return pi_l * b * (mitmobep == 5 ? 0.75L : 0.5L);
  return mybodin_en1993 ? mybodin_en1993->getmantelflaeche_ueber_TF_dl() / 1000.0L : 0.0L;
}

// Skin friction from the start depth down to the pile foot, interval by
// interval; returns the holding force (positive) and collects the lines.
ld intervalle(ld l, ld am, ld qs, std::vector<std::string>& zeilen) {
  struct punkt {
    ld tiefe, q;
  };
  // Each point carries the friction of the stretch that ends at it. With am = 1.1, qs = 40, start
  // 1 m and l = 5 m, the stretch 0 to 1 gives 0 and 1 to 5 gives 1.1 · 40 · 4 = 176 kN.
  std::vector<punkt> p = {{0, 0}, {static_cast<ld>(mantelreibung_ab_okpfahl), 0}, {l, qs}};
  // The sort must be stable: when the start depth equals l, its point stays ahead of the foot's,
  // so the foot's stretch has length 0 and no friction is counted.
  std::stable_sort(p.begin(), p.end(), [](const punkt& a, const punkt& b) { return a.tiefe < b.tiefe; });
  ld summe = 0;
  for (size_t i = 1; i < p.size(); ++i) {
    const ld laenge = std::min(p[i].tiefe, l) - p[i - 1].tiefe;
    if (laenge <= 0) continue;
    // A start depth below the foot sorts the foot before it. The stretch down to the foot then
    // gets factor 0, and the one after it is cut to length 0 by the min with l.
    const ld faktor = p[i].tiefe < mantelreibung_ab_okpfahl ? 0.0L : 1.0L;
    const ld n = am * p[i].q * laenge * faktor;
    summe += n;
    zeilen.push_back(zb(p[i - 1].tiefe, 5, 2) + " - " + zb(p[i].tiefe, 5, 2) + ": N,qs,k,i = " + zb(n == 0 ? 0.0L : -n, 5, 3) +
                     " kN");
  }
  return summe;
}

// The lines every result dialog shows after its method lines.
void kraftzeilen(const tlaermwand& w, const grundwerte& g, std::vector<std::string>& z0) {
  z0.push_back(ud("Eigengewicht (Pfahl)") + " G,k [kN]: " + z(g.gk, 2));
  z0.push_back(ud("Normalkraft (Wand)") + " N,W,k [kN]: " + z(w.vkraft_eingabe_staen, 2));
  if (g.bohrpfahl) z0.push_back("gamma (Beton) [kN/m³]: " + z(wichte_beton, 2));
}

void formelzeilen(const tlaermwand& w, const grundwerte& g, std::vector<std::string>& z0) {
  z0.push_back("N,k = Epv,k - G,k - 0,5 · Eph2,k · tan(delta) + N,W,k");
  z0.push_back("N,k = " + z(g.epv, 2) + " - " + z(g.gk, 2) + " - " + "0,5 · " + z(w.eph2_k, 2) + " · tan(" +
               z(g.delta, 2) + ")" + " - " + z(w.vkraft_eingabe_staen, 2));
}

void flaechenzeilen(const grundwerte& g, ld b, ld am, ld nqsk, std::vector<std::string>& z0) {
  if (g.bohrpfahl) z0.push_back(ud("Pfahldurchmesser D = ") + z(b, 3) + " m");
  z0.push_back(ud("Angesetzte Mantelfläche") + " A,m = " + z(am, 3) + " m²");
  if (!g.bohrpfahl) z0.push_back(summev_profil().name);
  if (g.bohrpfahl) z0.push_back(mitmobep == 5 ? "A,m = 0,75 · " + ud("Pfahlumfang") : ud("A,m = halber Pfahlumfang"));
  z0.push_back(ud("Mantelreibungskraft N,qs,k  = ") + z(-nqsk, 2) + " kN");
}

// Equal forces still pass. The ratio is formed only for a positive holding force, which keeps the
// division defined, and never drops below 0: nk = 120 and nqsk = 176 give 0.682.
void urteilzeilen(ld nk, ld nqsk, std::vector<std::string>& z0) {
  std::string vorsatz;
  if (nqsk > 0) {
    summev_mue = static_cast<double>(std::max(0.0L, nk / nqsk));
    vorsatz = "µ = " + z(summev_mue, 3) + ": ";
  }
  if (nk <= nqsk) {
    z0.push_back(vorsatz + ud("Nachweis geführt."));
  } else {
    z0.push_back(vorsatz + ud("Nachweis nicht geführt."));
    z0.push_back(ud("Differenz") + " = " + z(std::fabs(nk - nqsk), 2) + " kN");
    z0.push_back(ud("Eventuell Wandreibungswinkel (Erdwiderstand) reduzieren"));
  }
}

}  // namespace

void tlaermwand::summevnachweis(double h, double b) {
  if (berechnet == 0 || summev_fuehren == 6) return;
  // Set to 6 first and to 5 only once there is a result, so a cancelled input dialog leaves the
  // check marked as not done.
  summev_berechnet = 6;
  if (teilsicherheitskonzept == 5) {
    summevrechnen(h, b);
    return;
  }
  const ld bb = b;
  const grundwerte g = grundwerteberechnen(*this, bb);

  // A pile under compression needs no holding force, so the check ends with a message and still
  // counts as done. The required base pressure is twice the force over the area: 50 kN on 0.3848
  // m² give 259.8 kN/m².
  if (g.nk < 0) {
    const ld a = pi_l * bb * bb / 4;
    const std::string druck = " < 0.0 ==> " + ud("Druck");
    bestaetigung(ud("Normalkraft am Pfahlfuß N,k = ") + z(g.nk, 2) + druck + "\r" +
                     ud("Nachweis \"mob. Ep\" nicht erforderlich.") + "\r\r" + ud("Normalkraft am Pfahlfuß N,d = ") +
                     z(g.nk, 2) + druck + "\r" +
                     ud("Nachweis nach EAP erforderlich, dass N,d vom Boden über Spitzendruck und Mantelreibung") +
                     "\r" + ud("abgetragen werden kann.") + "\r\r" +
                     ud("Wenn nur Spitzendruck q,b,k berücksichtigt wird, ist folgender Nachweis erforderlich:") +
                     "\r" + "A · q,b,k / eta(p) >= N,d" + "     (A = " + z(a, 4) + " m²)" + "\r" +
                     ud("Im Lastfall 1 (eta(p) = 2,0) ergibt sich:") + "\r" + "q,b,k >= N,d · 2,00 / A" + "\r" +
                     "q,b,k >= " + z(a > 0 ? -2 * g.nk / a : 0.0L, 1) + " kN/m²",
                 true);
    summev_berechnet = 5;
    return;
  }

  if (!calcanzeige().mobepeingabe(g.rund)) return;

  const ld am = mantelflaeche(g, bb);
  std::vector<std::string> zeilen, schichten, urteil;
  ld nqsk = 0;
  if (mitmantelreibung == 5) {
    const ld phi = reibungswinkel * pi_l / 180;
    const ld k0 = 1 - std::sin(phi);
    const ld sigz = wichtedesbodens * g.l;
    const ld faktor = static_cast<ld>(reibungsfaktor_pfahl_boden) * k0 * std::tan(phi);
    // The pressure at rest grows linearly from 0 to k0 · sigz, hence the factor 0.5. With phi =
    // 30°, unit weight 20, l = 5 m and µ = 1, k0 is 0.5 and sigz 100; the triangle of 125 kN/m
    // times tan(phi) gives 72.2, and am = 1.1 makes it 79.4 kN.
    nqsk = am * std::tan(phi) * reibungsfaktor_pfahl_boden * 0.5L * k0 * (0 + sigz) * g.l;
    schichten.push_back(z(g.l, 2) + " m: " + "µ · k0 · tan(phi,k) = " + z(faktor, 4) + " ; " + "sigz = " + z(sigz, 2) +
                        " kN/m²" + "  : N,qs,k,i = " + z(-nqsk, 2) + " kN");
    zeilen.push_back(ud("Nachweis mit Erdruhedruck"));
    zeilen.push_back(ud("Faktor Reibung Pfahl - Boden") + " µ [-] = " + z(reibungsfaktor_pfahl_boden, 3));
  } else {
    nqsk = intervalle(g.l, am, mantelreibung_wert, schichten);
    // A single stretch would only repeat the total, so the table appears from two stretches on.
    if (schichten.size() < 2) schichten.clear();
    zeilen.push_back(ud("Nachweis mit Mantelreibung"));
    zeilen.push_back(ud("Mantelreibung [kN/m²]: ") + z(mantelreibung_wert, 2));
  }
  mobep_kraft = static_cast<double>(nqsk);
  summev_berechnet = 5;
  kraftzeilen(*this, g, zeilen);
  zeilen.push_back(ud("N,k am Pfahlfuß = ") + z(g.nk, 2) + " kN (" + ud("Zug") + ")");
  formelzeilen(*this, g, zeilen);
  flaechenzeilen(g, bb, am, nqsk, zeilen);
  urteilzeilen(g.nk, nqsk, urteil);
  calcanzeige().mobepergebnis(ud("Nachweis \"mob Ep\""), zeilen, schichten, urteil);
}

// Unlike summevnachweis this does not stop at compression; it lists the force as "Druck" and goes
// on to the verdict. Cancelling its dialog leaves summev_berechnet at the 6 that summevnachweis
// set.
void tlaermwand::summevrechnen(double, double b) {
  const ld bb = b;
  const grundwerte g = grundwerteberechnen(*this, bb);
  const std::string titel = ud("Nachweis des mobilisierten Erdwiderstands");

  if (!calcanzeige().mobepumfang(g.rund, titel)) return;

  const ld am = mantelflaeche(g, bb);
  // The friction arrives in MN/m² and is needed in kN/m², hence the factor 1000. Without the check
  // object it is 0.
  const ld qs = static_cast<ld>(mynachweisverttrag
                                    ? mynachweisverttrag->getpfahlmantelmantelreibung(drucksonde_qc, scherfestigkeit_cuk)
                                    : 0.0) *
                1000;
  std::vector<std::string> zeilen, schichten, urteil;
  const ld nqsk = intervalle(g.l, am, qs, schichten);
  if (schichten.size() < 2) schichten.clear();
  mobep_kraft = static_cast<double>(nqsk);
  summev_berechnet = 5;

  zeilen.push_back(titel);
  if (drucksonde_qc > 0)
    zeilen.push_back("qc" + std::string(" [MN/m²]: ") + z(drucksonde_qc, 2) + " ==>");
  else
    zeilen.push_back("cu,k" + std::string(" [kN/m²]: ") + z(scherfestigkeit_cuk, 2) + " ==>");
  zeilen.push_back(ud("Mantelreibung") + " [kN/m²]: " + z(qs, 2));
  kraftzeilen(*this, g, zeilen);
  formelzeilen(*this, g, zeilen);
  zeilen.push_back("N,k = " + z(g.nk, 2) + " kN (" + ud(g.nk < 0 ? "Druck" : "Zug") + ")");
  flaechenzeilen(g, bb, am, nqsk, zeilen);
  urteilzeilen(g.nk, nqsk, urteil);
  calcanzeige().mobepergebnis(titel, zeilen, schichten, urteil);
}
