// The vertical load-bearing check, its dialogs, result list and file block,
// and the Summe V / "mob. Ep" checks of the wall model.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <memory>
#include <string>
#include <vector>

#include "calc/bodin1993.h"
#include "calc/din1054.h"
#include "calc/laermwand.h"
#include "calc/nachweisverttrag.h"
#include "platform/dialog.h"
#include "platform/textfile.h"
#include "platform/window.h"
#include "testsupport.h"
#include "util/globale.h"
#include "util/zahltext.h"

namespace {

using plat::Hwnd;

// Answers builder dialogs by their title; records every control text.
struct Dialoge : tvktest::Responder {
  std::map<std::string, std::deque<std::function<void(Hwnd)>>> schritte;
  std::vector<std::string> titel;
  std::vector<std::vector<std::string>> texte;
  void dialog(Hwnd h) override {
    std::string t = plat::getWindowText(h);
    titel.push_back(t);
    std::vector<std::string> z;
    for (int id = 101; id <= 400; ++id)
      if (plat::getDlgItem(h, id)) z.push_back(plat::getDlgItemText(h, id));
    texte.push_back(z);
    auto& q = schritte[t];
    if (q.empty()) return;
    auto s = q.front();
    q.pop_front();
    s(h);
  }
};

// The first control whose text contains s; 0 for none.
int idmit(Hwnd h, const std::string& s) {
  for (int id = 101; id <= 400; ++id)
    if (plat::getDlgItem(h, id) && plat::getDlgItemText(h, id).find(s) != std::string::npos) return id;
  return 0;
}
// A button or check box by the start of its caption ("&" and leading blanks left out).
void klick(Hwnd h, const std::string& s) {
  for (int id = 101; id <= 400; ++id) {
    if (!plat::getDlgItem(h, id)) continue;
    std::string t;
    for (char c : plat::getDlgItemText(h, id))
      if (c != '&' && !(t.empty() && c == ' ')) t += c;
    if (t.rfind(s, 0) == 0) {
      plat::user::click(plat::getDlgItem(h, id));
      return;
    }
  }
  ADD_FAILURE() << "no control " << s;
}
// The edit right after its label.
void tippe(Hwnd h, const std::string& label, const std::string& wert) {
  int id = idmit(h, label);
  ASSERT_NE(id, 0) << label;
  plat::user::typeText(plat::getDlgItem(h, id + 1), wert);
}
bool hat(const std::vector<std::string>& z, const std::string& s) {
  for (const std::string& t : z)
    if (t.find(s) != std::string::npos) return true;
  return false;
}

constexpr const char* titel_vt = "Nachweis der vertikalen Tragfähigkeit";
constexpr const char* titel_mobep = "Nachweis des mobilisierten Erdwiderstands";

class Vertikal : public ::testing::Test {
 protected:
  void SetUp() override {
    dialogbasisx = 8;
    dialogbasisy = 16;
    teilsicherheitskonzept = 5;
    berechnet = 1;
    geaendert = 0;
    pfahlart = 5;
    summev_fuehren = 5;
    summev_berechnet = 6;
    mitmobep = 6;
    mitmantelreibung = 6;
    mantelreibung_ab_okpfahl = 2.0;
    mantelreibung_wert = 70.0;
    reibungsfaktor_pfahl_boden = 1.0;
    wichte_beton = 25.0;
    mylaermwand = &wand;
    mysumme_v_stringlist = &liste;
    mynachweisverttrag = &nv;
    nv.null();
    kennwertedirekt = 6;
    wand.pfahlbreite = 0.8L;
    wand.tief = 5.0L;
    wand.deltatief = 0.5L;
    wand.eta_erdwider = 1.4L;
    wand.gamma_g = 1.35L;
    wand.gamma_q = 1.5L;
    wand.vkraft_eingabe_staen = 50.0L;
    wand.vkraft_eingabe_verke = 0.0L;
    drucksonde_qc = 15.0;
    nv.prozentwert_eapfaehle = 0.5;
    nv.bodbezei = "Sand";
  }
  void TearDown() override {
    mylaermwand = nullptr;
    mysumme_v_stringlist = nullptr;
    mynachweisverttrag = nullptr;
    mybodin_en1993 = nullptr;
    berechnet = 0;
    pfahlart = 5;
    kennwertedirekt = 6;
  }
  // A steel profile chosen in the steel design.
  void stahlprofil(double h, double b, double tf, double tw, double a, r_dpt_oder_rohr art = dpt_bohl) {
    stahl = std::make_unique<t_bodin_en1993>();
    mybodin_en1993 = stahl.get();
    rbohltraeger_1993& p = stahl->aktbohltraeger_1993;
    p.name = "TEST " + ganzzahltext(static_cast<int32_t>(h), 0);
    p.hoehe = h;
    p.breite_bohle = b;
    p.t_flansch = tf;
    p.t_steg = tw;
    p.flaeche = a;
    p.dpt_oder_rohr = art;
    pfahlart = 6;
  }
  double uk() const { return static_cast<double>(wand.tief + wand.deltatief); }
  std::vector<std::string> zeilen() const { return liste.lines; }

  tlaermwand wand;
  tsumme_v_stringlist liste;
  tnachweisverttrag nv;
  std::unique_ptr<t_bodin_en1993> stahl;
};

}  // namespace

// ---- Tables -------------------------------------------------------------------------

TEST_F(Vertikal, TabellenUndInterpolation) {
  enum Art { spitze_bohr, spitze_ramm, mantel_bohr, mantel_ramm, spitze_eau, mantel_eau };
  struct Fall {
    Art art;
    int stufe;
    double qc, cuk, prozent, erwartet;
  };
  const Fall faelle[] = {
      // The columns themselves: lower, upper, mean.
      {spitze_bohr, 1, 7.5, 0, 0.0, 0.55},
      {spitze_bohr, 1, 7.5, 0, 1.0, 0.80},
      {spitze_bohr, 3, 15, 0, 0.5, 3.50},
      {spitze_bohr, 2, 25, 0, 0.5, 2.60},
      {spitze_bohr, 2, 30, 0, 1.0, 2.95},  // beyond 25: the 25 column
      {spitze_bohr, 3, 20, 0, 0.0, 3.50},  // halfway 15 to 25: (3.00 + 4.00) / 2
      {spitze_bohr, 3, 11.25, 0, 0.0, 2.30},  // halfway 7.5 to 15
      {spitze_bohr, 1, 7.4, 0, 0.5, 0.0},  // below 7.499
      {spitze_bohr, 4, 15, 0, 0.5, 0.0},   // no such level
      {spitze_bohr, 3, 0, 150, 0.0, 1.20},
      {spitze_bohr, 3, 0, 200, 1.0, 1.75},
      {spitze_bohr, 3, 0, 300, 1.0, 2.00},
      {spitze_bohr, 3, 0, 99.9995, 0.0, 0.799996},  // counts as the 100 column
      {spitze_ramm, 3, 0, 99.9995, 0.0, 0.0},   // driven piles: 100 exactly
      {spitze_ramm, 1, 7.5, 0, 0.0, 2.20},
      {spitze_ramm, 2, 7.5, 0, 1.0, 5.00},  // levels 1 and 2 share their values
      {spitze_ramm, 3, 25, 0, 0.5, 10.125},
      {spitze_ramm, 3, 7.499, 0, 0.0, 0.0},
      {mantel_bohr, 0, 15, 0, 0.5, 0.1225},
      {mantel_bohr, 0, 0, 60, 1.0, 0.040},
      {mantel_bohr, 0, 0, 105, 0.0, 0.040},  // halfway 60 to 150
      {mantel_bohr, 0, 7.4, 0, 0.0, 0.0},    // below 7.5 without interpolation
      {mantel_bohr, 0, 0, 30, 0.0, 0.0},
      {mantel_ramm, 0, 25, 0, 0.5, 0.1425},
      {mantel_ramm, 0, 40, 0, 0.0, 0.125},
      {spitze_eau, 0, 7.499, 0, 0, 0.0},
      {spitze_eau, 0, 10, 0, 0, 10.0},
      {spitze_eau, 0, 20, 0, 0, 17.5},
      {spitze_eau, 0, 25, 0, 0, 20.0},
      {mantel_eau, 0, 7.5, 0, 0, 20.0},
      {mantel_eau, 0, 15, 0, 0, 40.0},
      {mantel_eau, 0, 20, 0, 0, 45.0},
      {mantel_eau, 0, 30, 0, 0, 50.0},
  };
  for (const Fall& f : faelle) {
    nv.prozentwert_eapfaehle = f.prozent;
    double v = 0;
    switch (f.art) {
      case spitze_bohr: v = nv.spitzendruck_bohrpfahl(f.stufe, f.qc, f.cuk); break;
      case spitze_ramm: v = nv.spitzendruck_rammpfahl(f.stufe, f.qc, f.cuk); break;
      case mantel_bohr: v = nv.mantelreibung_bohrpfahl(f.qc, f.cuk); break;
      case mantel_ramm: v = nv.mantelreibung_rammpfahl(f.qc, f.cuk); break;
      case spitze_eau: v = tnachweisverttrag::spitzendruck_eau(f.qc); break;
      case mantel_eau: v = tnachweisverttrag::mantelreibung_eau(f.qc); break;
    }
    EXPECT_NEAR(v, f.erwartet, 1e-6) << f.art << " " << f.stufe << " qc " << f.qc << " cu " << f.cuk;
  }
  // Interpolation below 7.5 and 60, each with its own switch.
  nv.prozentwert_eapfaehle = 0.0;
  nv.qc_kleiner_7_5_zulaessig = 5;
  EXPECT_NEAR(nv.mantelreibung_bohrpfahl(7.4, 0), 0.055 * 7.4 / 7.5, 1e-12);
  EXPECT_EQ(nv.mantelreibung_bohrpfahl(0, 30), 0.0);
  nv.cuk_kleiner_60_zulaessig = 5;
  EXPECT_NEAR(nv.mantelreibung_rammpfahl(0, 30), 0.010, 1e-12);
}

TEST_F(Vertikal, MantelreibungFuerDieLegende) {
  nv.prozentwert_eapfaehle = 0.5;
  EXPECT_NEAR(nv.getpfahlmantelmantelreibung(15, 0), 0.1225, 1e-12);  // bored-pile table
  nv.bohrpfahl_alsrammpfahl_v_ea_pfaehle = 5;
  EXPECT_NEAR(nv.getpfahlmantelmantelreibung(15, 0), 0.110, 1e-12);  // driven-pile table
  kennwertedirekt = 5;
  mantelreibung_qsk = 42.0;
  EXPECT_NEAR(nv.getpfahlmantelmantelreibung(15, 0), 0.042, 1e-12);
}

// ---- Resistances against hand calculations ----------------------------------------------

TEST_F(Vertikal, BohrpfahlNachHandrechnung) {
  // Bored pile D = 0.80 m, lower end 5.50 m, skin friction from 2.00 m,
  // qc = 15 MN/m², values halfway between the table bounds, gamma,Ep = 1.40.
  // (1) L_u = 5.50 m, z_tip = 5.50 m, z_e = 5.50 - 2.50 + 0.0001 = 3.0001 m.
  // (2) D > 0.6001: base zone 4.70 to 5.50 + 3 · 0.80 = 7.90 m, qc,m = 15.
  // (3) qb,k = 3.00 + 0.5 · (4.00 - 3.00) = 3.50 MN/m² (level 3).
  // (4) A = π · 0.80² / 4 = 0.5027 m²; Rb,d = 0.5027 · 3500 / 1.40 = 1256.64 kN.
  // (5) qs,k = 0.105 + 0.5 · 0.035 = 0.1225 MN/m² = 122.50 kN/m² from 2.00 to 5.50 m.
  // (6) A_s = π · 0.80 / 2 = 1.2566 m²/m; R,S2,d = 1.2566 · 122.5 · 3.50 / 1.40 = 384.85 kN.
  // (7) R,d = 1256.64 + 384.85 = 1641.48 kN.
  // (8) G,k = 5.50 · 0.5027 · 25 = 69.12 kN; G,d = 1.35 · 69.12 = 93.31 kN.
  // (9) N,W,k = 1.35 · 50 = 67.50 kN; N,d = 93.31 + 0 + 67.50 = 160.81 kN.
  // (10) µ = 160.81 / 1641.48 = 0.098.
  EXPECT_TRUE(nv.summe_v_EAU(false, false, uk()));
  const auto z = zeilen();
  EXPECT_EQ(z.front(), titel_vt);
  EXPECT_TRUE(hat(z, "(Erfahrungswerte nach EA Pfähle)"));
  EXPECT_TRUE(hat(z, "Bohrpfahl  D = 0.80 m"));
  EXPECT_TRUE(hat(z, "Spitzendruck qc,m = 15.00 MN/m²"));
  EXPECT_TRUE(hat(z, "(gemittelt von 4.70 bis 7.90 m) ==> qb,k = 3.50 MN/m²"));
  EXPECT_TRUE(hat(z, "Rb,d = 0.5027 · 3.50 · 1000 / 1.40 = 1256.64 kN"));
  EXPECT_TRUE(hat(z, "Mantelfläche (Seiten) bis 5.50 m = 1.257 m²/m ==> R,S2,d"));
  EXPECT_TRUE(hat(z, "    0.00           2.00           0.00                 Sand"));
  EXPECT_TRUE(hat(z, "    2.00           5.50         122.50                 Sand"));  // merged rows
  EXPECT_TRUE(hat(z, "R,S2,d = 384.85 kN"));
  EXPECT_FALSE(hat(z, "R,S1,d ="));
  EXPECT_TRUE(hat(z, "R,d = Rb,d  + R,S2,d = 1641.48 kN"));
  EXPECT_TRUE(hat(z, "N,d = G,d + Eav,d + N,W,k = 93.31 + 0.00 + 67.50 = 160.81 kN"));
  EXPECT_TRUE(hat(z, "==> µ = N,d / R,d = 160.81 / 1641.48 = 0.10"));
  EXPECT_FALSE(hat(z, "nicht erbracht"));
  EXPECT_NEAR(nv.ausnutzungsgrad_summe_v_vertikaletragfaehigkeit, 160.8053018 / 1641.4821615, 1e-6);
}

TEST_F(Vertikal, StahlprofilAlsRammpfahlNachHandrechnung) {
  // Double-T h = b = 300 mm, t,f = 19, t,w = 11, A = 149 cm², qc = 25 MN/m².
  // (1) h = 0.30 m < 0.50 m: EA-Pfähle, driven-pile rules; v = 300 / 300 = 1,
  //     eta(b) = 0.78 - 0.3 · 1 = 0.48, eta(s) = 0.6.
  // (2) Perimeters: inside 2 · ((300 - 38) + (300 - 11)) = 1102 mm, outside
  //     1102 + 2 · 300 = 1702 mm: A_i = 1.102, A_s = 0.851 m²/m.
  // (3) qb,k = 8.75 + 0.5 · 2.75 = 10.125 MN/m²; A = 0.30 · 0.30 = 0.09 m²;
  //     Rb,d = 0.48 · 0.09 · 10125 / 1.40 = 312.43 kN (10.125 shows as 10.13: the half away from zero).
  // (4) qs,k = 0.125 + 0.5 · 0.035 = 142.50 kN/m² over 3.50 m:
  //     R,S1,d = 1.102 · 142.5 · 3.50 · 0.6 / 1.40 = 235.55 kN,
  //     R,S2,d = 0.851 · 142.5 · 3.50 / 1.40 = 303.17 kN.
  // (5) R,d = 312.43 + 235.55 + 303.17 = 851.15 kN.
  // (6) G,k = 5.50 · 149 · 0.001 · 7.85 = 6.43 kN; G,d = 8.68 kN; N,d = 76.18 kN.
  stahlprofil(300, 300, 19, 11, 149);
  drucksonde_qc = 25.0;
  EXPECT_TRUE(nv.summe_v_EAU(false, false, uk()));
  const auto z = zeilen();
  EXPECT_TRUE(hat(z, "Profil: TEST 300"));
  EXPECT_TRUE(hat(z, "Rb,d = eta(b) · A · qb,k / gamma,Ep"));
  EXPECT_TRUE(hat(z, "Rb,d = 0.48 · 0.0900 · 10.13 · 1000 / 1.40 = 312.43 kN"));
  EXPECT_TRUE(hat(z, "Mantelfläche (innen) bis 5.50 m = 1.102 m²/m ==> R,S1,d"));
  EXPECT_TRUE(hat(z, "R,S1,d = 235.55 kN"));
  EXPECT_TRUE(hat(z, "R,S2,d = 303.17 kN"));
  EXPECT_TRUE(hat(z, "Reduktion Mantelreibung nach EA-Pfähle mit eta(s) = 0.60"));
  EXPECT_TRUE(hat(z, "R,d = Rb,d + R,S1,d + R,S2,d = 851.15 kN"));
  EXPECT_TRUE(hat(z, "N,d = G,d + Eav,d + N,W,k = 8.68 + 0.00 + 67.50 = 76.18 kN"));
  EXPECT_NEAR(nv.ausnutzungsgrad_summe_v_vertikaletragfaehigkeit, 76.18465125 / 851.1498214, 1e-6);
}

TEST_F(Vertikal, GrossesProfilNachEauUndSchlankesProfil) {
  // h = 600 mm: no EA-Pfähle values; EAU with the steel area and 0.8 on R,S1.
  stahlprofil(600, 300, 20, 12, 200);
  drucksonde_qc = 10.0;
  nv.summe_v_EAU(false, false, uk());
  auto z = zeilen();
  EXPECT_TRUE(hat(z, "(Erfahrungswerte nach EAU 2012)"));
  EXPECT_FALSE(hat(z, "Verhältniswert"));
  // qb,k = 10 MN/m² on A = 0.0200 m².
  EXPECT_TRUE(hat(z, "Rb,d = 0.0200 · 10.00 · 1000 / 1.40 = 142.86 kN"));
  EXPECT_TRUE(hat(z, "Reduktion R,S1,d nach EAU mit 0,80"));

  // h / b = 400 / 150 > 2.5 read by EA-Pfähle: the verdict heads the list,
  // the resistance is listed, and the verdict stands at the end too.
  stahlprofil(400, 150, 13, 8, 100);
  EXPECT_FALSE(nv.summe_v_EAU(false, false, uk()));
  z = zeilen();
  EXPECT_EQ(z.front(), "Nachweis der vertikalen Tragfähigkeit nicht erbracht.");
  EXPECT_TRUE(hat(z, "R,d = Rb,d"));
  EXPECT_FALSE(hat(z, "µ"));
  EXPECT_EQ(z.back(), "Nachweis der vertikalen Tragfähigkeit nicht erbracht.");
}

// An unsuitable base zone: one verdict, "not verified", with no base
// resistance and no utilisation that would read as passing. The HEB 600
// under EAU 2012 values on mixed soil (qc 12, cu,k 120) used to count
// qb,k = 12.00 and end with µ 0.35.
TEST_F(Vertikal, UngeeigneterFussGibtEinUrteil) {
  stahlprofil(600, 300, 30, 15.5, 270);
  drucksonde_qc = 12.0;
  scherfestigkeit_cuk = 120.0;
  EXPECT_FALSE(nv.summe_v_EAU(false, false, uk()));
  auto z = zeilen();
  ASSERT_GE(z.size(), 3u);
  EXPECT_EQ(z[1], "Bindige und nichtbindige Böden im Einflussbereich des Pfahlfußes");
  EXPECT_EQ(z[2], "Nachweis der vertikalen Tragfähigkeit nicht erbracht.");
  EXPECT_TRUE(hat(z, "(Erfahrungswerte nach EAU 2012)"));
  EXPECT_TRUE(hat(z, " m) ==> qb,k = 0.00 MN/m²"));
  EXPECT_TRUE(hat(z, "Rb,d = 0.0270 · 0.00 · 1000 / 1.40 = 0.00 kN"));
  EXPECT_FALSE(hat(z, "µ"));
  EXPECT_EQ(z.back(), "Nachweis der vertikalen Tragfähigkeit nicht erbracht.");
  EXPECT_EQ(nv.ausnutzungsgrad_summe_v_vertikaletragfaehigkeit, -1.0);

  // Every code of the base analysis ends the same way, under tension too.
  stahlprofil(300, 300, 19, 11, 149);
  pfahlart = 5;
  const struct {
    double qc, cuk, ab, erf, baugrsohle, v;
  } faelle[] = {{10, 120, 2.0, 2.5, 0, 50},  {5, 0, 2.0, 2.5, 0, 50},   {15, 0, 4.0, 2.5, 0, 50},
                {15, 0, 2.0, 6.0, 0, 50},   {15, 0, 2.0, 5.0, 1.0, 50}, {10, 120, 2.0, 2.5, 0, -800}};
  for (const auto& f : faelle) {
    drucksonde_qc = f.qc;
    scherfestigkeit_cuk = f.cuk;
    mantelreibung_ab_okpfahl = f.ab;
    nv.erf_einbindung_in_tragfaehige_schicht = f.erf;
    nv.baugrsohle = f.baugrsohle;
    wand.vkraft_eingabe_staen = f.v;
    EXPECT_FALSE(nv.summe_v_EAU(false, false, uk())) << f.qc << " " << f.erf;
    z = zeilen();
    EXPECT_EQ(z[2], "Nachweis der vertikalen Tragfähigkeit nicht erbracht.") << f.qc << " " << f.erf;
    EXPECT_FALSE(hat(z, "µ")) << f.qc << " " << f.erf;
    EXPECT_EQ(z.back(), "Nachweis der vertikalen Tragfähigkeit nicht erbracht.");
    EXPECT_EQ(nv.ausnutzungsgrad_summe_v_vertikaletragfaehigkeit, -1.0);
  }
}

TEST_F(Vertikal, VonHandEingegebeneWerte) {
  kennwertedirekt = 5;
  spitzendruck_qbk = 1.6;
  mantelreibung_qsk = 55.0;
  nv.bohrpfahl_alsrammpfahl_v_ea_pfaehle = 5;
  // A steel profile chosen in the steel design must not lend the bored pile its area.
  stahlprofil(300, 300, 19, 11, 149);
  pfahlart = 5;
  wand.tief = 1.5L;  // a short pile: typed values know no reduction for embedment
  wand.deltatief = 0.0L;
  nv.summe_v_EAU(false, false, uk());
  const auto z = zeilen();
  EXPECT_TRUE(hat(z, "qb,k und qs,k \"von Hand\""));
  EXPECT_TRUE(hat(z, "Spitzendruck qb,k = 1.60 MN/m²"));
  EXPECT_TRUE(hat(z, "Mantelreibung qs,k = 55.00 kN/m²"));
  EXPECT_TRUE(hat(z, "Berechnung Bohrpfahl als Rammpfahl"));
  EXPECT_FALSE(hat(z, "Erfahrungswerte"));
  EXPECT_FALSE(hat(z, "Einbindetiefe"));
  // π · 0.80² / 4 = 0.5027 m²; 0.5027 · 1600 / 1.40 = 574.46 kN.
  EXPECT_TRUE(hat(z, "Rb,d = 0.5027 · 1.60 · 1000 / 1.40 = 574.46 kN"));
}

TEST_F(Vertikal, EinbindetiefeMindertDieWerte) {
  // t,g = 1.50 m under bored-pile rules: eta(t) = (1.50 - 0.50) / 2.00 = 0.5.
  wand.tief = 1.5L;
  wand.deltatief = 0.0L;
  mantelreibung_ab_okpfahl = 0.0;
  nv.erf_einbindung_in_tragfaehige_schicht = 1.0;
  nv.summe_v_EAU(false, false, uk());
  EXPECT_TRUE(hat(zeilen(), "Abminderung qb,k und qs,k wegen Einbindetiefe tg < 2.50 m = (tg - 0,50) / 2,00 = 0.500"));
  // 2.50 m: no reduction.
  wand.tief = 2.5L;
  nv.summe_v_EAU(false, false, uk());
  EXPECT_FALSE(hat(zeilen(), "Einbindetiefe"));
}

TEST_F(Vertikal, BodenAmPfahlfuss) {
  struct Fall {
    double qc, cuk, ab, erf, baugrsohle;
    int code;
    const char* text;
  };
  const Fall faelle[] = {
      {15, 0, 2.0, 2.5, 0, 0, ""},
      {0, 150, 2.0, 2.5, 0, 0, ""},
      {10, 120, 2.0, 2.5, 0, 2, "Bindige und nichtbindige Böden im Einflussbereich des Pfahlfußes"},
      {5, 0, 2.0, 2.5, 0, 3, "Nicht tragfähiger Boden im Einflussbereich des Pfahlfußes (4.70 - 7.90)"},
      {0, 80, 2.0, 2.5, 0, 3, "Nicht tragfähiger Boden im Einflussbereich des Pfahlfußes (4.70 - 7.90)"},
      // Skin friction starts at 4.00 m: less than 2.50 m of bearing soil above the tip.
      {15, 0, 4.0, 2.5, 0, 5, "Weniger als 2.50 m Einbindung in tragfähige Schichten"},
      {15, 0, 2.0, 6.0, 0, 5, "Weniger als 6.00 m Einbindung in tragfähige Schichten"},
      {15, 0, 2.0, 5.0, 1.0, 6, "Pfahllänge < 5.00 m = Mindesteinbindung in tragfähige Schichten"},
  };
  for (const Fall& f : faelle) {
    drucksonde_qc = f.qc;
    scherfestigkeit_cuk = f.cuk;
    mantelreibung_ab_okpfahl = f.ab;
    nv.erf_einbindung_in_tragfaehige_schicht = f.erf;
    nv.baugrsohle = f.baugrsohle;
    auto r = nv.pfahlfussanalyse(0.8, uk());
    EXPECT_EQ(r.code, f.code) << f.qc << " " << f.cuk;
    EXPECT_EQ(nv.fehlertext(r.code, r), f.text);
  }
  // Cohesive soil: the base values come from the cu,k columns.
  drucksonde_qc = 0;
  scherfestigkeit_cuk = 150;
  mantelreibung_ab_okpfahl = 2.0;
  nv.erf_einbindung_in_tragfaehige_schicht = 2.5;
  nv.baugrsohle = 0;
  auto r = nv.pfahlfussanalyse(0.8, uk());
  EXPECT_NEAR(r.basiswert[3], 1.35, 1e-9);
  EXPECT_NEAR(r.cuk_mittel, 150, 1e-9);
  // The layers are split at every boundary the check needs.
  std::vector<double> grenzen;
  for (int i = 0; i <= nv.kschneu_summe_v; ++i) grenzen.push_back(nv.schichten_summe_v[size_t(i)].tiefe);
  const std::vector<double> erwartet = {0, 0.001, 2.0, 3.0001, 4.7, 5.5, 7.9, 99.0};
  ASSERT_EQ(grenzen.size(), erwartet.size());
  for (size_t i = 0; i < grenzen.size(); ++i) EXPECT_NEAR(grenzen[i], erwartet[i], 1e-9) << i;
}

// A uniform soil's mean over the base zone is its value, however the
// embedment was stepped to its depth: a soil on a table limit is read as the
// table says at every depth, a hair below the lower limit is not bearing, a
// hair above reads the column. Values halfway would hide nothing: the lower
// bounds of level 3 are read.
TEST_F(Vertikal, TabellengrenzenBeiJederTiefe) {
  enum Pfahl { bohr_gross, bohr_klein, rohr, bohr_als_ramm };
  struct Pfahlfall {
    Pfahl art;
    double spalte_qc[3], spalte_cu[3];  // level 3 at qc 7.5 / 15 / 25, cu,k 100 / 150 / 250
  };
  const Pfahlfall pfaehle[] = {
      {bohr_gross, {1.60, 3.00, 4.00}, {0.80, 1.20, 1.60}},
      {bohr_klein, {1.60, 3.00, 4.00}, {0.80, 1.20, 1.60}},
      {rohr, {4.20, 7.60, 8.75}, {0.60, 0.85, 1.15}},
      {bohr_als_ramm, {4.20, 7.60, 8.75}, {0.60, 0.85, 1.15}},
  };
  const double grenzen_qc[3] = {7.5, 15, 25}, grenzen_cu[3] = {100, 150, 250};
  // Embedments as the wall model reaches them: step by step, with and
  // without its last step and an extension below.
  struct Tiefe {
    double schritt;
    int schritte;
    double delta, verl;
  };
  const Tiefe tiefen[] = {{0.1, 50, 0, 0}, {0.3, 17, 0.3, 0}, {0.3, 23, 0.1, 0.3}, {0.25, 28, 0, 0},
                          {0.5, 14, 0.5, 0.3}, {0.7, 8, 0.3, 0}, {1.0, 5, 0, 0.1}};
  nv.prozentwert_eapfaehle = 0.0;
  for (const Pfahlfall& pf : pfaehle) {
    SetUp();
    nv.prozentwert_eapfaehle = 0.0;
    wand.vkraft_eingabe_staen = 0.0L;  // the pile's weight alone: every bearing soil carries it
    if (pf.art == rohr) {
      stahlprofil(168.3, 168.3, 8, 8, 40.29, dpu_rohr);
    } else {
      wand.pfahlbreite = pf.art == bohr_gross ? 0.9L : 0.5L;
      nv.bohrpfahl_alsrammpfahl_v_ea_pfaehle = pf.art == bohr_als_ramm ? 5 : 6;
    }
    const double d = pf.art == rohr ? 0.1683 : static_cast<double>(wand.pfahlbreite);
    for (int bindig = 0; bindig <= 1; ++bindig)
      for (int g = 0; g < 3; ++g)
        for (int abweichung = -1; abweichung <= 1; ++abweichung) {
          const double grenze = bindig ? grenzen_cu[g] : grenzen_qc[g];
          const double wert = grenze + abweichung * (bindig ? 1e-6 : 1e-7);
          drucksonde_qc = bindig ? 0.0 : wert;
          scherfestigkeit_cuk = bindig ? wert : 0.0;
          const bool traegt = !(g == 0 && abweichung < 0);
          const std::string qb =
              "==> qb,k = " + reellzahltext(1, 2, traegt ? (bindig ? pf.spalte_cu[g] : pf.spalte_qc[g]) : 0.0) +
              " MN/m²";
          for (const Tiefe& t : tiefen) {
            long double tief = 0;
            for (int i = 0; i < t.schritte; ++i) tief += t.schritt;
            wand.tief = tief;
            wand.deltatief = t.delta;
            nv.laenge_unter_TF_summe_v = t.verl;
            const std::string fall = std::to_string(pf.art) + (bindig ? " cu,k " : " qc ") +
                                     reellzahltext(1, 7, wert) + " bei " + reellzahltext(1, 17, uk());
            const bool erbracht = nv.summe_v_EAU(false, false, uk());
            const auto z = zeilen();
            EXPECT_TRUE(hat(z, qb)) << fall;
            EXPECT_EQ(erbracht, traegt) << fall;
            const auto f = nv.pfahlfussanalyse(d, uk());
            if (traegt && abweichung == 0) {
              EXPECT_EQ(bindig ? f.cuk_mittel : f.qc_mittel, grenze) << fall;
              EXPECT_TRUE(hat(z, bindig ? "Undränierte Kohäsion cu,k,m = " + reellzahltext(1, 2, grenze) + " kN/m²"
                                        : "Spitzendruck qc,m = " + reellzahltext(1, 2, grenze) + " MN/m²"))
                  << fall;
            }
            if (!traegt) {
              EXPECT_EQ(f.code, 3) << fall;
            }
          }
        }
  }
}

// The driven tube on qc = 7.50 by hand: level 3, 4.20 MN/m² on the full
// section 0.1683² m² with eta(b) = 0.78 - 0.3 = 0.48:
// Rb,d = 0.48 · 0.0283 · 4200 / 1.40 = 40.79 kN.
TEST_F(Vertikal, RammrohrAufDerTabellengrenzeNachHandrechnung) {
  stahlprofil(168.3, 168.3, 8, 8, 40.29, dpu_rohr);
  nv.prozentwert_eapfaehle = 0.0;
  drucksonde_qc = 7.5;
  for (double tief : {5.0, 0.3 * 17, 7.0}) {
    wand.tief = tief;
    wand.deltatief = 0.0L;
    EXPECT_TRUE(nv.summe_v_EAU(false, false, uk())) << tief;
    EXPECT_TRUE(hat(zeilen(), "Spitzendruck qc,m = 7.50 MN/m²")) << tief;
    EXPECT_TRUE(hat(zeilen(), "Rb,d = 0.48 · 0.0283 · 4.20 · 1000 / 1.40 = 40.79 kN")) << tief;
  }
}

// Skin friction from a depth below the pile's toe: the whole pile stands in
// the friction-free layer, whether the depth is just below the old end of
// the layer list or far below it, and the Summe V check counts no skin
// friction either.
TEST_F(Vertikal, MantelreibungAbTiefeUnterDemPfahlfuss) {
  wand.pfahlbreite = 0.9L;
  wand.tief = 6.0L;
  wand.deltatief = 0.5L;
  drucksonde_qc = 15.0;
  std::vector<std::string> erste;
  for (double ab : {98.99, 99.0, 150.0, 1000.0}) {
    mantelreibung_ab_okpfahl = ab;
    EXPECT_FALSE(nv.summe_v_EAU(false, false, uk())) << ab;
    const auto z = zeilen();
    ASSERT_GE(z.size(), 3u);
    EXPECT_EQ(z[1], "Nicht tragfähiger Boden im Einflussbereich des Pfahlfußes (5.60 - 9.20)") << ab;
    EXPECT_EQ(z[2], "Nachweis der vertikalen Tragfähigkeit nicht erbracht.") << ab;
    EXPECT_TRUE(hat(z, "    0.00           6.50           0.00                 Sand")) << ab;
    EXPECT_FALSE(hat(z, "R,S2,d =")) << ab;
    EXPECT_FALSE(hat(z, "µ")) << ab;
    if (erste.empty()) erste = z;
    EXPECT_EQ(z, erste) << ab;

    Dialoge s;
    s.schritte[titel_mobep].push_back([](Hwnd h) { klick(h, "OK"); });
    mobep_kraft = -1;
    mylaermwand->summevrechnen(0.9, 0.9);
    EXPECT_EQ(mobep_kraft, 0.0) << ab;
    EXPECT_TRUE(hat(s.texte.back(), "Mantelreibung [kN/m²]: 122.50")) << ab;  // the soil's, counted nowhere
  }
}

TEST_F(Vertikal, UngeeigneterBodenBeendetDenNachweisNicht) {
  drucksonde_qc = 5.0;
  nv.summe_v_EAU(false, false, uk());
  auto z = zeilen();
  ASSERT_GE(z.size(), 3u);
  EXPECT_EQ(z[0], titel_vt);
  EXPECT_EQ(z[1], "Nicht tragfähiger Boden im Einflussbereich des Pfahlfußes (4.70 - 7.90)");
  EXPECT_EQ(z[2], "Nachweis der vertikalen Tragfähigkeit nicht erbracht.");
  EXPECT_TRUE(hat(z, "Rb,d = 0.5027 · 0.00 · 1000 / 1.40 = 0.00 kN"));
  // Allowed without base resistance: the skin friction carries alone
  // (45 kN/m² interpolated below qc = 7.5, the wall without vertical load).
  nv.nachweis_ohnespitzendruck = 5;
  nv.qc_kleiner_7_5_zulaessig = 5;
  wand.vkraft_eingabe_staen = 0.0L;
  nv.summe_v_EAU(false, false, uk());
  z = zeilen();
  EXPECT_EQ(z[1], "(Erfahrungswerte nach EA Pfähle)");
  EXPECT_TRUE(hat(z, "Nicht tragfähiger Boden im Einflussbereich des Pfahlfußes (4.70 - 7.90) ==> qb,k = 0.00"));
  EXPECT_FALSE(hat(z, "nicht erbracht"));
}

TEST_F(Vertikal, ZugOhneWiderstandUndAusgeschaltet) {
  // Tension: verified against the skin friction alone, always with a load test.
  wand.vkraft_eingabe_staen = -800.0L;
  EXPECT_FALSE(nv.summe_v_EAU(false, false, uk()));
  auto z = zeilen();
  EXPECT_TRUE(hat(z, "R,d (ohne Spitzendruck) = 384.85 kN"));
  EXPECT_TRUE(hat(z, "==> Zug ==> Probebelastung erforderlich"));
  EXPECT_TRUE(hat(z, "Nachweis der vertikalen Tragfähigkeit nicht erbracht."));

  // No resistance at all: µ is reported as 999.99.
  wand.vkraft_eingabe_staen = 50.0L;
  kennwertedirekt = 5;
  spitzendruck_qbk = 0.0;
  mantelreibung_qsk = 0.0;
  EXPECT_FALSE(nv.summe_v_EAU(false, false, uk()));
  EXPECT_TRUE(hat(zeilen(), "R,d = Rb,d  = 0.00 kN"));
  EXPECT_TRUE(hat(zeilen(), " > 999.99"));
  EXPECT_DOUBLE_EQ(nv.ausnutzungsgrad_summe_v_vertikaletragfaehigkeit, 999.99);

  summev_fuehren = 6;
  EXPECT_FALSE(nv.summe_v_EAU(false, false, uk()));
  EXPECT_EQ(zeilen(), (std::vector<std::string>{titel_vt, "Nachweis der vertikalen Tragfähigkeit nicht erbracht."}));
  EXPECT_EQ(nv.ausnutzungsgrad_summe_v_vertikaletragfaehigkeit, -1.0);
}

TEST_F(Vertikal, NichtBerechnetesSystemTeiltNichtDurchNull) {
  // A data file of an uncalculated system: tief + deltatief = 0.
  wand.tief = 0.0L;
  wand.deltatief = 0.0L;
  nv.summe_v_EAU(false, false, 0.0);
  EXPECT_TRUE(std::isfinite(nv.ausnutzungsgrad_summe_v_vertikaletragfaehigkeit));
  for (const std::string& s : zeilen()) EXPECT_EQ(s.find("nan"), std::string::npos) << s;
  EXPECT_TRUE(hat(zeilen(), "N,d = G,d + Eav,d + N,W,k = 0.00 + 0.00 + 67.50 = 67.50 kN"));
}

// ---- Result list ------------------------------------------------------------------------

TEST(SummeVListe, MarkupFuerDieLegende) {
  tsumme_v_stringlist l;
  l.myadd("R,S1,d = 1.00 / gamma,Ep");
  l.myadd("qc,m = 2 und qc,m = 3");
  l.myadd("N,d = G,d + Eav,d + N,W,k; Rb,d qb,k qs,k R,d");
  EXPECT_EQ(l.getanztextzeilen(), 3);
  EXPECT_EQ(l.gettextzeile(1, false), "R,S1,d = 1.00 / gamma,Ep");
  EXPECT_EQ(l.gettextzeile(1, true), "R\\tS1,d\\e = 1.00 / \\2g\\e\\tEp\\e");
  EXPECT_EQ(l.gettextzeile(2, true), "q\\tc,m\\e = 2 und q\\tc,m\\e = 3");
  EXPECT_EQ(l.gettextzeile(3, true),
            "N\\td\\e = G\\td\\e + E\\tav,d\\e + N\\tk,W\\e; R\\tb,d\\e q\\tb,k\\e q\\ts,k\\e R\\td\\e");
  EXPECT_EQ(l.gettextzeile(0, true), "");
  EXPECT_EQ(l.gettextzeile(4, false), "");
  // A replacement that contains its own pattern stops after 21 rounds.
  std::string s = "a";
  tsumme_v_stringlist::ersetzestring("a", "aa", s);
  EXPECT_EQ(s, std::string(22, 'a'));
  l.null();
  EXPECT_EQ(l.getanztextzeilen(), 0);
}

// ---- Data-file block --------------------------------------------------------------------

namespace {
std::vector<std::string> zeilenvon(const std::string& bytes) {
  std::vector<std::string> z;
  size_t a = 0;
  while (a < bytes.size()) {
    size_t e = bytes.find("\r\n", a);
    if (e == std::string::npos) e = bytes.size();
    z.push_back(bytes.substr(a, e - a));
    a = e + 2;
  }
  return z;
}
std::string text(const std::vector<std::string>& z) {
  std::string t;
  for (const std::string& s : z) t += s + "\r\n";
  return t;
}
}  // namespace

namespace {

class VertikalBlock : public Vertikal {
 protected:
  std::string speichern() {
    std::string pfad = dir.file("block.txt");
    plat::TextFile f;
    f.create(pfad);
    nv.save(f);
    f.close();
    return plat::readFileBytes(pfad);
  }
  bool laden(const std::string& bytes) {
    std::string pfad = dir.file("lesen.txt");
    plat::writeFileBytes(pfad, bytes);
    plat::TextFile f;
    f.openRead(pfad);
    return nv.load(f);
  }
  tvktest::TempDir dir;
};

}  // namespace

TEST_F(VertikalBlock, HinUndZurueck) {
  nv.ausnutzungsgrad_summe_v_vertikaletragfaehigkeit = 0.3;
  nv.laenge_unter_TF_summe_v = 1.25;
  nv.abminderung_spitze_eapfaehle = 0.8;
  nv.abminderung_mantel_eapfaehle = 0.9;
  nv.prozentwert_eapfaehle = 0.75;
  nv.qc_kleiner_7_5_zulaessig = 5;
  nv.bei_bindigen_boeden_eab = 5;
  nv.nachweis_ohnespitzendruck = 5;
  nv.erf_einbindung_in_tragfaehige_schicht = 3.0;
  nv.erf_pfahl_mindestlaenge = 6.0;
  nv.vertikale_tragfaehigkeit_nach_EAU_EAB = 6;
  drucksonde_qc = 12.5;
  scherfestigkeit_cuk = 30.0;
  mantelreibung_qsk = 44.0;
  spitzendruck_qbk = 2.2;
  kennwertedirekt = 5;
  nv.bodbezei = "Kies, sandig";
  const std::string bytes = speichern();
  const auto z = zeilenvon(bytes);
  ASSERT_EQ(z.size(), 18u);
  EXPECT_EQ(z[0], " 3.00000000000000E-0001");
  EXPECT_EQ(z[5], "5");
  EXPECT_EQ(z[16], " 3.00000000000000E+0001 #  4.40000000000000E+0001 #  2.20000000000000E+0000 # 5 # ");
  EXPECT_EQ(z[17], "Kies, sandig");

  nv.null();
  kennwertedirekt = 6;
  EXPECT_TRUE(laden(bytes));
  EXPECT_EQ(speichern(), bytes);
  EXPECT_EQ(kennwertedirekt, 5);
  EXPECT_EQ(nv.bodbezei, "Kies, sandig");
}

TEST_F(VertikalBlock, AlteZeile17UndNegativeVerlaengerung) {
  auto z = zeilenvon(speichern());
  z[16] = " 12,5 ";   // before the four fields: one real, "," accepted
  kennwertedirekt = 5;
  mantelreibung_qsk = 1.0;
  ASSERT_TRUE(laden(text(z)));
  EXPECT_EQ(scherfestigkeit_cuk, 12.5);
  EXPECT_EQ(kennwertedirekt, 6);
  EXPECT_EQ(mantelreibung_qsk, 55.0);
  EXPECT_EQ(spitzendruck_qbk, 1.6);
  // A negative extension (the dialog refuses it) and an older line that is
  // no number are refused rather than read as 0.
  z[1] = "-2.5";
  EXPECT_THROW(laden(text(z)), plat::IoError);
  z[1] = " 0.00000000000000E+0000";
  z[16] = "keine Zahl";
  EXPECT_THROW(laden(text(z)), plat::IoError);
  EXPECT_EQ(scherfestigkeit_cuk, 12.5);
}

TEST_F(VertikalBlock, FehlerhafteBloeckeWerdenAbgewiesen) {
  const auto gut = zeilenvon(speichern());
  struct Fall {
    size_t zeile;
    const char* inhalt;
  };
  const Fall faelle[] = {{0, "abc"}, {6, "5.5"}, {13, ""}, {16, "1 # 2 # 3"}, {16, "1 # x # 3 # 5 # "}};
  nv.bodbezei = "vorher";
  for (const Fall& f : faelle) {
    auto z = gut;
    z[f.zeile] = f.inhalt;
    EXPECT_THROW(laden(text(z)), plat::IoError) << f.zeile << " " << f.inhalt;
    EXPECT_EQ(nv.bodbezei, "vorher");  // nothing taken over
  }
  auto kurz = gut;
  kurz.resize(17);
  EXPECT_THROW(laden(text(kurz)), plat::IoError);
  kurz.resize(10);
  EXPECT_THROW(laden(text(kurz)), plat::IoError);
}

// ---- Dialogs ----------------------------------------------------------------------------

TEST_F(Vertikal, EingabedialogUebernimmtUndPrueft) {
  Dialoge s;
  s.schritte[titel_vt].push_back([](Hwnd h) {
    tippe(h, "Abminderung Spitzendruck", "7");  // out of range
    klick(h, "OK");
  });
  s.schritte[titel_vt].push_back([](Hwnd h) {
    tippe(h, "Abminderung Spitzendruck", "0.9");
    tippe(h, "Verhältniswert (min, max) =", "1");
    klick(h, "Dann Werte aus EA-Pfähle verwenden");
    klick(h, "Bohrpfahl als Rammpfahl bemessen");
    klick(h, "OK");
  });
  EXPECT_TRUE(nv.eingabewerte());
  ASSERT_EQ(s.titel.size(), 3u);
  EXPECT_EQ(s.titel[1], "Fehler");
  EXPECT_TRUE(hat(s.texte[1], "Abminderung Spitzendruck < 0.01 oder > 5.0 !"));
  // The first dialog offers the table inputs of a bored pile.
  EXPECT_TRUE(hat(s.texte[0], "Mindestwert [m]:"));
  EXPECT_TRUE(hat(s.texte[0], "Bohrpfahl als Rammpfahl bemessen"));
  EXPECT_FALSE(hat(s.texte[0], "Nachweis als Bohrpfahl."));
  EXPECT_EQ(nv.abminderung_spitze_eapfaehle, 0.9);
  EXPECT_EQ(nv.prozentwert_eapfaehle, 1.0);
  EXPECT_EQ(nv.bei_bindigen_boeden_eab, 5);
  EXPECT_EQ(nv.bohrpfahl_alsrammpfahl_v_ea_pfaehle, 5);
  EXPECT_EQ(geaendert, 1);

  // Cancelled: nothing changes.
  geaendert = 0;
  s.schritte[titel_vt].push_back([](Hwnd h) {
    tippe(h, "Abminderung Mantelreibung", "0.5");
    klick(h, "Abbruch");
  });
  EXPECT_FALSE(nv.eingabewerte());
  EXPECT_EQ(nv.abminderung_mantel_eapfaehle, 1.0);
  EXPECT_EQ(geaendert, 0);

  // Confirmed unchanged: geaendert stays clear.
  s.schritte[titel_vt].push_back([](Hwnd h) { klick(h, "OK"); });
  EXPECT_TRUE(nv.eingabewerte());
  EXPECT_EQ(geaendert, 0);
}

TEST_F(Vertikal, EingabedialogMitStahlprofilUndNegativerVerlaengerung) {
  stahlprofil(300, 300, 19, 11, 149);  // 0.300 m wide, the wall's pile 0.800 m
  nv.laenge_unter_TF_summe_v = -1.0;
  Dialoge s;
  s.schritte[titel_vt].push_back([](Hwnd h) { klick(h, "OK"); });
  s.schritte[titel_vt].push_back([](Hwnd h) {
    klick(h, "Nachweis als Bohrpfahl.");
    klick(h, "OK");
  });
  EXPECT_TRUE(nv.eingabewerte());
  ASSERT_EQ(s.titel.size(), 3u);
  EXPECT_TRUE(hat(s.texte[1], "Verlängerung < 0.0 !"));
  EXPECT_TRUE(hat(s.texte[0], "Eingestellte Bohlträgerbreite von 0.800"));
  EXPECT_TRUE(hat(s.texte[0], "ist ungleich der Breite des Profils TEST 300 = 0.300 m"));
  EXPECT_FALSE(hat(s.texte[0], "Bohrpfahl als Rammpfahl bemessen"));
  EXPECT_EQ(nv.laenge_unter_TF_summe_v, 0.0);
  EXPECT_EQ(nv.tbw_alsbohrpfahl_v_ea_pfaehle, 5);
}

TEST_F(Vertikal, InfodialogUndErneutBerechnen) {
  Dialoge s;
  s.schritte["Info"].push_back([](Hwnd h) { klick(h, "Erneut berechnen"); });
  s.schritte[titel_vt].push_back([](Hwnd h) { klick(h, "OK"); });  // the input dialog before the check
  s.schritte[titel_vt].push_back([](Hwnd h) { klick(h, "OK"); });  // again for the repeat
  EXPECT_TRUE(nv.summe_v_EAU(true, false, uk()));
  ASSERT_EQ(s.titel, (std::vector<std::string>{titel_vt, "Info", titel_vt}));
  EXPECT_TRUE(hat(s.texte[1], "N,d = G,d + Eav,d + N,W,k = 93.31 + 0.00 + 67.50 = 160.81 kN"));
  ASSERT_FALSE(s.boxes.empty());
  EXPECT_NE(s.boxes.back().text.find("µ = 0.10 < 1.00"), std::string::npos);

  // An empty list shows only the two buttons.
  liste.null();
  s.schritte["Info"].push_back([](Hwnd) {});
  nv.shownachweis_vertragfehigkeit();
  EXPECT_EQ(s.texte.back().size(), 2u);

  // Preconditions are reported instead.
  const size_t n = s.titel.size();
  berechnet = 0;
  nv.shownachweis_vertragfehigkeit();
  EXPECT_NE(s.boxes.back().text.find("System zunächst berechnen !"), std::string::npos);
  EXPECT_EQ(s.boxes.back().caption, "Fehler");
  berechnet = 1;
  summev_fuehren = 6;
  nv.shownachweis_vertragfehigkeit();
  EXPECT_NE(s.boxes.back().text.find("Nachweis Summe V ist ausgeschaltet"), std::string::npos);
  summev_fuehren = 5;
  nv.vertikale_tragfaehigkeit_nach_EAU_EAB = 6;
  nv.shownachweis_vertragfehigkeit();
  EXPECT_NE(s.boxes.back().text.find("Nachweis \"Vertikale Tragfähigkeit\" ist ausgeschaltet"), std::string::npos);
  EXPECT_EQ(s.titel.size(), n);
}

TEST_F(Vertikal, WarnungenMitDialog) {
  // Not carried: the error box with µ, then the information dialog.
  wand.vkraft_eingabe_staen = 5000.0L;
  Dialoge s;
  s.schritte[titel_vt].push_back([](Hwnd h) { klick(h, "OK"); });
  EXPECT_FALSE(nv.summe_v_EAU(true, false, uk()));
  ASSERT_EQ(s.boxes.size(), 1u);
  EXPECT_EQ(s.boxes[0].caption, "Fehler");
  EXPECT_NE(s.boxes[0].text.find("Nachweis der vertikalen Tragfähigkeit nicht erbracht.\rµ = "), std::string::npos);
  EXPECT_EQ(s.titel.back(), "Info");
  // Cancelled input: no check at all.
  s.schritte[titel_vt].push_back([](Hwnd h) { klick(h, "Abbruch"); });
  EXPECT_FALSE(nv.summe_v_EAU(true, false, uk()));
  EXPECT_EQ(liste.getanztextzeilen(), 0);
}

// ---- Summe V and "mob. Ep" ---------------------------------------------------------------

namespace {

constexpr double pi = std::numbers::pi;

class SummeV : public Vertikal {
 protected:
  void SetUp() override {
    Vertikal::SetUp();
    kennwertedirekt = 5;  // q_s = 55 kN/m²
    mantelreibung_qsk = 55.0;
    wand.pfahlbreite = 0.7L;
    wand.tief = 4.0L;
    wand.deltatief = 1.0L;
    wand.reibungswinkel = 30.0L;
    wand.wandreibung_passiv_neu = 0.5L;  // delta = 15°
    wand.eph_k = 300.0L;
    wand.eph2_k = 40.0L;
    wand.vkraft_eingabe_staen = 10.0L;
  }
  // N,k = tan 15° · 300 - 5.00 · 25 · π · 0.7² / 4 - 0.5 · tan 15° · 40 - 10.
  static double nk() {
    const double t = std::tan(15.0 * pi / 180.0);
    return t * 300 - 5.0 * 25 * pi * 0.49 / 4 - 0.5 * t * 40 - 10;
  }
};

}  // namespace

TEST_F(SummeV, WirksamerUmfangTeilsicherheiten) {
  mitmobep = 5;
  Dialoge s;
  s.schritte[titel_mobep].push_back([](Hwnd h) { klick(h, "OK"); });
  mylaermwand->summevnachweis(0.7, 0.7);
  ASSERT_EQ(s.titel.size(), 2u);
  const auto& e = s.texte[1];

  // A,m = 0.75 · π · 0.70 = 1.649 m² per metre; skin friction from 2.00 to 5.00 m.
  EXPECT_TRUE(hat(e, "Angesetzte Mantelfläche A,m = 1.649 m²"));
  EXPECT_TRUE(hat(e, "A,m = 0,75 · Pfahlumfang"));
  EXPECT_TRUE(hat(e, "Pfahldurchmesser D = 0.700 m"));
  EXPECT_TRUE(hat(e, "Werte für Schichten:"));
  EXPECT_TRUE(hat(e, " 2.00 -  5.00: N,qs,k,i = -272.140 kN"));
  EXPECT_NEAR(mobep_kraft, 0.75 * pi * 0.7 * 55 * 3, 1e-9);
  EXPECT_NEAR(summev_nk, nk(), 1e-9);
  EXPECT_EQ(summev_nk_kopie, summev_nk);
  EXPECT_NEAR(pfahleigengewicht_gk, 5.0 * 25 * pi * 0.49 / 4, 1e-9);
  EXPECT_NEAR(summev_mue, nk() / mobep_kraft, 1e-9);
  EXPECT_TRUE(hat(e, "Nachweis geführt."));
  EXPECT_EQ(summev_berechnet, 5);
  EXPECT_EQ(geaendert, 0);

  // The half perimeter: 0.5 · π · 0.70 = 1.100 m².
  s.schritte[titel_mobep].push_back([](Hwnd h) {
    klick(h, "0,50");
    klick(h, "OK");
  });
  mylaermwand->summevnachweis(0.7, 0.7);
  EXPECT_TRUE(hat(s.texte.back(), "Angesetzte Mantelfläche A,m = 1.100 m²"));
  EXPECT_TRUE(hat(s.texte.back(), "A,m = halber Pfahlumfang"));
  EXPECT_EQ(mitmobep, 6);
  EXPECT_EQ(geaendert, 1);

  // Cancelled: no result.
  s.schritte[titel_mobep].push_back([](Hwnd h) { klick(h, "Abbruch"); });
  mylaermwand->summevnachweis(0.7, 0.7);
  EXPECT_EQ(summev_berechnet, 6);
}

TEST_F(SummeV, AnsatzUnterDemPfahlfussUndVertikalkraefte) {
  mantelreibung_ab_okpfahl = 6.0;  // deeper than the pile
  summev_mue = -7.0;
  Dialoge s;
  mylaermwand->summevrechnen(0.7, 0.7);  // the first dialog ends with Escape: cancelled
  EXPECT_EQ(s.titel.size(), 1u);
  s.schritte[titel_mobep].push_back([](Hwnd h) { klick(h, "OK"); });
  mylaermwand->summevrechnen(0.7, 0.7);
  EXPECT_EQ(mobep_kraft, 0.0);
  EXPECT_EQ(summev_mue, -7.0);  // no µ without a holding force
  EXPECT_TRUE(hat(s.texte.back(), "Nachweis nicht geführt."));
  EXPECT_FALSE(hat(s.texte.back(), "µ ="));
  EXPECT_TRUE(hat(s.texte.back(), "Eventuell Wandreibungswinkel (Erdwiderstand) reduzieren"));

  // A negative variable vertical force is subtracted, a positive one ignored.
  wand.vkraft_eingabe_verke = 20.0L;
  s.schritte[titel_mobep].push_back([](Hwnd h) { klick(h, "OK"); });
  mylaermwand->summevrechnen(0.7, 0.7);
  EXPECT_NEAR(summev_nk, nk(), 1e-9);
  wand.vkraft_eingabe_verke = -20.0L;
  s.schritte[titel_mobep].push_back([](Hwnd h) { klick(h, "OK"); });
  mylaermwand->summevrechnen(0.7, 0.7);
  EXPECT_NEAR(summev_nk, nk() + 20, 1e-9);

  // Not calculated, or switched off: nothing happens.
  const size_t n = s.titel.size();
  berechnet = 0;
  mylaermwand->summevnachweis(0.7, 0.7);
  berechnet = 1;
  summev_fuehren = 6;
  mylaermwand->summevnachweis(0.7, 0.7);
  EXPECT_EQ(s.titel.size(), n);
}

TEST_F(SummeV, StahlprofilOhneUmfangwahl) {
  stahlprofil(300, 300, 19, 11, 149);
  Dialoge s;
  s.schritte[titel_mobep].push_back([](Hwnd h) { klick(h, "OK"); });
  mylaermwand->summevnachweis(0.7, 0.7);
  ASSERT_EQ(s.titel.size(), 2u);
  EXPECT_TRUE(hat(s.texte[0], "Nachweis \"mob. Ep\" führen ?"));
  EXPECT_FALSE(hat(s.texte[0], "Umfang"));
  // A,m = 1102 mm / 1000; G,k = 149 · 0.001 · 7.85 · 5.00.
  EXPECT_TRUE(hat(s.texte[1], "Angesetzte Mantelfläche A,m = 1.102 m²"));
  EXPECT_TRUE(hat(s.texte[1], "TEST 300"));
  EXPECT_NEAR(pfahleigengewicht_gk, 149 * 0.001 * 7.85 * 5.0, 1e-9);
}

TEST_F(SummeV, GlobaleSicherheit) {
  teilsicherheitskonzept = 6;
  wand.wandreibung_passiv_alt = 0.5L;

  // Compression at the foot: only the box, and the check counts as done.
  wand.eph_k = 0.0L;
  Dialoge s;
  mylaermwand->summevnachweis(0.7, 0.7);
  EXPECT_TRUE(s.titel.empty());
  ASSERT_EQ(s.boxes.size(), 1u);
  EXPECT_EQ(s.boxes[0].caption, "Bestätigen");
  EXPECT_NE(s.boxes[0].text.find("Nachweis \"mob. Ep\" nicht erforderlich."), std::string::npos);
  EXPECT_NE(s.boxes[0].text.find("(A = 0.3848 m²)"), std::string::npos);
  EXPECT_EQ(summev_berechnet, 5);

  // Tension, earth pressure at rest with µ > 1: "No" sets 1.0 and asks again.
  wand.eph_k = 300.0L;
  s.answers.push_back(plat::IDNO);
  s.schritte[titel_mobep].push_back([](Hwnd h) {
    klick(h, "Nachweis mit µ");
    tippe(h, "Faktor Reibung Pfahl - Boden", "1.5");
    klick(h, "OK");
  });
  s.schritte[titel_mobep].push_back([](Hwnd h) { klick(h, "OK"); });
  mylaermwand->summevnachweis(0.7, 0.7);
  ASSERT_EQ(s.boxes.size(), 2u);
  EXPECT_EQ(s.boxes[1].caption, "Warnung");
  EXPECT_NE(s.boxes[1].text.find("µ > 1.0 !"), std::string::npos);
  EXPECT_EQ(reibungsfaktor_pfahl_boden, 1.0);
  EXPECT_EQ(mitmantelreibung, 5);
  EXPECT_EQ(geaendert, 1);
  // k0 = 1 - sin 30° = 0.5; sigz = 20 · 5.00 = 100 kN/m² at the foot;
  // N,qs,k = 1.100 · tan 30° · 1.0 · 0.5 · 0.5 · 100 · 5.00.
  const double am = 0.5 * pi * 0.7;
  EXPECT_NEAR(mobep_kraft, am * std::tan(pi / 6) * 0.5 * 0.5 * 100 * 5.0, 1e-9);
  EXPECT_EQ(s.titel.back(), "Nachweis \"mob Ep\"");
  EXPECT_TRUE(hat(s.texte.back(), "Nachweis mit Erdruhedruck"));
  EXPECT_TRUE(hat(s.texte.back(), "5.00 m: µ · k0 · tan(phi,k) = 0.2887 ; sigz = 100.00 kN/m²"));

  // Skin friction with a negative value typed: corrected to 0 and asked again.
  s.schritte[titel_mobep].push_back([](Hwnd h) {
    klick(h, "Nachweis mit Mantelreibung");
    tippe(h, "Mantelreibung [kN/m²]:", "-3");
    klick(h, "OK");
  });
  s.schritte[titel_mobep].push_back([](Hwnd h) {
    tippe(h, "Mantelreibung [kN/m²]:", "40");
    klick(h, "OK");
  });
  mylaermwand->summevnachweis(0.7, 0.7);
  EXPECT_NE(s.boxes.back().text.find("Mantelreibung < 0.0 !"), std::string::npos);
  EXPECT_EQ(mitmantelreibung, 6);
  EXPECT_EQ(mantelreibung_wert, 40.0);
  EXPECT_NEAR(mobep_kraft, am * 40 * 3.0, 1e-9);
  EXPECT_TRUE(hat(s.texte.back(), "Nachweis mit Mantelreibung"));
}
