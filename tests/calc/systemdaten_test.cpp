// The system-data dialog, the standard values of the partial factors and the
// standard cross-sections.
#include <gtest/gtest.h>

#include <memory>

#include "app/systemdatendialog.h"
#include "calc/laermwand.h"
#include "dialogskript.h"
#include "util/zahltext.h"

namespace {

using calctest::Skript;

// Fixture for the system-data dialog and the partial factors. The code under test works on globals
// as well as on the wall object, so SetUp gives them known values before a test runs. berechnet =
// 1, bemessen = 5 and geaendert = 0 form the state "calculated and unchanged", and accepted input
// must turn them into 0, 6 and 1. The script plays the user: one step per opened dialog, in order,
// with a picture of the dialog kept in skript.dialoge.
class Systemdaten : public ::testing::Test {
 protected:
  void SetUp() override {
    teilsicherheitskonzept = 5;
    ec7 = 6;
    berechnet = 1;
    bemessen = 5;
    geaendert = 0;
    wand = std::make_unique<tlaermwand>();
    mylaermwand = wand.get();
  }
  void TearDown() override {
    // The global is a bare pointer to the wall owned by the fixture. It is cleared here because
    // the unique_ptr destroys the wall after TearDown, and the pointer would then dangle into the
    // next test.
    mylaermwand = nullptr;
    // StandardwerteEc7 switches this global to 5. It outlives the fixture, so it has to go back to
    // 6 for tests elsewhere.
    ec7 = 6;
    berechnet = 0;
  }
  std::unique_ptr<tlaermwand> wand;
  Skript skript;
};

// Items of the system-data dialog.
enum {
  // One-based item numbers, as tippe and klicke take them. The control behind item n has the id
  // 100 + n, which is the key used in the recorded texts.
  i_seiten = 1, i_boeschung = 3, i_phi = 5, i_kohaesion = 7, i_wichte = 9, i_wandreibung = 11, i_breite = 13,
  i_gamma_g = 15, i_gamma_q = 17, i_eta = 19, i_standard = 20, i_h_g = 25, i_h_q = 26, i_m_g = 28, i_m_q = 29,
  i_ok = 30, i_abbruch = 31
};

// The section number alone fixes load, moment and slope, with no dialog since the last argument is
// false. Number 2 with the default wall of 4 m and 6 m spacing gives 6 x (4 + 1.65) = 33.900. The
// loads are compared as text with three decimals, the slope exactly.
TEST_F(Systemdaten, Regelquerschnitte) {
  struct Fall {
    int32_t nr;
    const char* h;
    const char* m;
    long double boeschung;
  };
  const Fall faelle[] = {
      {1, "82.500", "111.360", 33.69L}, {2, "33.900", "82.860", 33.69L}, {3, "60.900", "95.400", 33.69L},
      {4, "41.100", "63.600", 3.43L},   {5, "25.500", "58.020", 3.43L},
  };
  for (const Fall& f : faelle) {
    wand->nrregelquerschnitt = f.nr;
    // A slope that no section has, so the comparison fails if the call does not write one.
    wand->boeschungsneigung = 10.0L;
    long double h = 0, m = 0;
    wand->hkraft_moment_berechnen(h, m, false);
    EXPECT_EQ(reellzahltext(1, 3, static_cast<double>(h)), f.h) << f.nr;
    EXPECT_EQ(reellzahltext(1, 3, static_cast<double>(m)), f.m) << f.nr;
    EXPECT_EQ(wand->boeschungsneigung, f.boeschung) << f.nr;
  }
  // Number 6 is no standard section: the outputs keep their starting values 1 and 2, and the slope
  // stays at 10.
  wand->nrregelquerschnitt = 6;
  wand->boeschungsneigung = 10.0L;
  long double h = 1, m = 2;
  wand->hkraft_moment_berechnen(h, m, false);
  EXPECT_EQ(h, 1);
  EXPECT_EQ(m, 2);
  EXPECT_EQ(wand->boeschungsneigung, 10.0L);
}

TEST_F(Systemdaten, Regelquerschnitttext) {
  wand->nrregelquerschnitt = 3;
  EXPECT_EQ(wand->getregelquerschnitttext(), "RQ 3 / h = 4.00 m /  a = 6.00 m");
  // A number without a section of its own is shown as RQ 5, with the wall's actual height rounded
  // to two decimals.
  wand->nrregelquerschnitt = 0;
  wand->wandhoehe = 3.456L;
  EXPECT_EQ(wand->getregelquerschnitttext(), "RQ 5 / h = 3.46 m /  a = 6.00 m");
}

// Items: 2 drop-down, 4 wall height, 6 pile spacing, 7 OK, 8 Abbruch.
TEST_F(Systemdaten, RegelquerschnittDialog) {
  // The height of 8 m is refused with a message, which counts as a dialog and takes the nullptr
  // step. The dialog then reopens with the height cut to 7.00, and that value is accepted in the
  // third step.
  skript.schritte = {
      [](plat::Hwnd h) { Skript::tippe(h, 4, "8"), Skript::klicke(h, 7); },
      nullptr,  // "Nach ZTV-Lsw 88 nur bis Wandhöhen von 7,0 m"
      [](plat::Hwnd h) {
        // The drop-down counts from 0 and the section number from 1, so entry 1 becomes
        // nrregelquerschnitt 2.
        plat::user::select(plat::getDlgItem(h, 102), 1);
        Skript::tippe(h, 6, "5"), Skript::klicke(h, 7);
      },
  };
  long double h = 0, m = 0;
  wand->hkraft_moment_berechnen(h, m, true);
  ASSERT_EQ(skript.dialoge.size(), 3u);
  EXPECT_EQ(skript.dialoge[0].titel, "Werte berechnen");
  EXPECT_EQ(skript.dialoge[1].texte.at(101), "Nach ZTV-Lsw 88 nur bis Wandhöhen von 7,0 m");
  EXPECT_EQ(skript.dialoge[2].texte.at(104), "      7.00");
  EXPECT_EQ(wand->nrregelquerschnitt, 2);
  EXPECT_EQ(wand->wandhoehe, 7.0L);
  EXPECT_EQ(wand->pfahlabstand, 5.0L);
  EXPECT_EQ(reellzahltext(1, 3, static_cast<double>(h)), "43.250");  // 5 x (7 + 1.65)

  skript.dialoge.clear();
  // Cancelling leaves the typed 3 m out of the wall and h2 at its starting value.
  skript.schritte = {[](plat::Hwnd h) { Skript::tippe(h, 4, "3"), Skript::klicke(h, 8); }};
  long double h2 = 1, m2 = 1;
  wand->hkraft_moment_berechnen(h2, m2, true);
  EXPECT_EQ(wand->wandhoehe, 7.0L);
  EXPECT_EQ(h2, 1);
}

TEST_F(Systemdaten, WerteUebernehmen) {
  skript.schritte = {[](plat::Hwnd h) {
    // The dialog shows the wall friction ratio with the opposite sign of the stored value: 0.25
    // appears as -0.250, and a typed -0.5 is stored as 0.5.
    Skript::tippe(h, i_wandreibung, "-0.5");
    Skript::tippe(h, i_phi, "0");
    Skript::klicke(h, i_seiten);
    Skript::tippe(h, i_h_g, "-10");
    Skript::klicke(h, i_ok);
  }};
  wand->wandreibung_passiv_neu = 0.25L;
  EXPECT_TRUE(wand->edit_lsw_2013());
  ASSERT_EQ(skript.dialoge.size(), 1u);
  const calctest::Dialogbild& d = skript.dialoge[0];
  EXPECT_EQ(d.titel, "Talvernoskarde nach M DADA");
  EXPECT_EQ(d.texte.at(100 + i_boeschung), " 33.69");
  EXPECT_EQ(d.texte.at(100 + i_wandreibung), "  -0.250");
  EXPECT_EQ(d.texte.at(100 + i_breite), " 0.700");
  EXPECT_EQ(d.texte.at(100 + i_m_q), " 144.60");
  EXPECT_EQ(wand->wandreibung_passiv_neu, 0.5L);
  EXPECT_EQ(wand->reibungswinkel, 0.00001L);  // 0 is taken without a message
  EXPECT_EQ(wand->mitseiten, 6);
  EXPECT_EQ(wand->hkraft_eingabe_staen, -10.0L);
  EXPECT_EQ(berechnet, 0);
  EXPECT_EQ(bemessen, 6);
  EXPECT_EQ(geaendert, 1);
}

TEST_F(Systemdaten, PruefungenUndAbbruch) {
  // Builds the step for a single wrong field followed by OK. The lambda captures by value because
  // it runs later, after setze has returned.
  auto setze = [](int nr, const char* text) {
    return [nr, text](plat::Hwnd h) { Skript::tippe(h, nr, text), Skript::klicke(h, i_ok); };
  };
  // A refused OK uses two steps, one for the dialog and one for its message. Four refusals and the
  // final Abbruch make the nine dialogs counted below.
  skript.schritte = {
      setze(i_wandreibung, "0.2"), nullptr,
      [](plat::Hwnd h) {
        // The friction of -1 now passes, so the next check is reached. It objects only when both
        // loads are below 0.1: in the following dialog M alone is raised to 1, H stays at 0.05,
        // and the message no longer comes.
        Skript::tippe(h, i_wandreibung, "-1"), Skript::tippe(h, i_h_q, "0.05"), Skript::tippe(h, i_m_q, "0.05");
        Skript::klicke(h, i_ok);
      },
      nullptr,
      [](plat::Hwnd h) { Skript::tippe(h, i_m_q, "1"), Skript::tippe(h, i_wichte, "0"), Skript::klicke(h, i_ok); },
      nullptr,
      setze(i_boeschung, "50"), nullptr,
      [](plat::Hwnd h) { Skript::klicke(h, i_abbruch); },
  };
  // A copy of the whole wall, taken before the refused entries are read into it, to compare with
  // after Abbruch.
  const tlaermwand vorher = *wand;
  EXPECT_FALSE(wand->edit_lsw_2013());
  ASSERT_EQ(skript.dialoge.size(), 9u);
  EXPECT_EQ(skript.dialoge[1].texte.at(101), "Wandreibungswinkel / Reibungswinkel > 0.0!");
  EXPECT_EQ(skript.dialoge[2].texte.at(100 + i_wandreibung), "   0.200");  // reopened with the values read
  EXPECT_EQ(skript.dialoge[3].texte.at(101), "M,q,k und H,q,k < 0.1 !");
  EXPECT_EQ(skript.dialoge[5].texte.at(101), "Wichte <= 0.0 !");
  // The refused weight of 0 comes back as 0.01, so the next OK passes this check and gets as far
  // as the slope, where 50 itself is already too much.
  EXPECT_EQ(skript.dialoge[6].texte.at(100 + i_wichte), "  0.01");
  EXPECT_EQ(skript.dialoge[7].texte.at(101), "Böschungsneigung >= 50.0 !");
  // "Abbruch" restores every value.
  EXPECT_EQ(wand->wandreibung_passiv_neu, vorher.wandreibung_passiv_neu);
  EXPECT_EQ(wand->wichtedesbodens, vorher.wichtedesbodens);
  EXPECT_EQ(wand->hkraft_eingabe_verke, vorher.hkraft_eingabe_verke);
  EXPECT_EQ(wand->boeschungsneigung, vorher.boeschungsneigung);
  EXPECT_EQ(berechnet, 1);
  EXPECT_EQ(geaendert, 0);
}

// A negative friction angle meets its check; only exactly 0 is replaced.
TEST_F(Systemdaten, NegativerReibungswinkel) {
  // The cohesion typed together with the refused angle must survive the message and be taken by
  // the second OK, which types only the angle.
  skript.schritte = {
      [](plat::Hwnd h) { Skript::tippe(h, i_phi, "-5"), Skript::tippe(h, i_kohaesion, "3"), Skript::klicke(h, i_ok); },
      nullptr,  // "Reibungswinkel < 0.0 !"
      [](plat::Hwnd h) { Skript::tippe(h, i_phi, "0"), Skript::klicke(h, i_ok); },
  };
  EXPECT_TRUE(wand->edit_lsw_2013());
  ASSERT_EQ(skript.dialoge.size(), 3u);
  EXPECT_EQ(skript.dialoge[1].titel, "Fehler");
  EXPECT_EQ(skript.dialoge[1].texte.at(101), "Reibungswinkel < 0.0 !");
  // Shown again with what was typed.
  EXPECT_EQ(skript.dialoge[2].texte.at(100 + i_phi), " -5.00");
  EXPECT_EQ(skript.dialoge[2].texte.at(100 + i_kohaesion), "  3.00");
  EXPECT_EQ(wand->reibungswinkel, 0.00001L);
  EXPECT_EQ(wand->kohaesion, 3.0L);
}

TEST_F(Systemdaten, KleineLastenGrenze) {
  // 0.05 / 0.1 passes: the bound is the decimal 0.1, not its double.
  skript.schritte = {[](plat::Hwnd h) {
    // A friction ratio of exactly 0 is accepted, while the positive 0.2 in the test above is
    // refused.
    Skript::tippe(h, i_wandreibung, "0"), Skript::tippe(h, i_h_q, "0.05"), Skript::tippe(h, i_m_q, "0.1");
    Skript::klicke(h, i_ok);
  }};
  EXPECT_TRUE(wand->edit_lsw_2013());
  EXPECT_EQ(skript.dialoge.size(), 1u);
  EXPECT_EQ(wand->wandreibung_passiv_neu, 0.0L);
  EXPECT_EQ(wand->moment_eingabe_verke, 0.1L);
}

TEST_F(Systemdaten, Standardwerte) {
  wand->gamma_g = 2.0L;
  // The button for the standard values opens a second dialog over the first. After a choice there
  // the system data appear again with the new factors, and the third step accepts them.
  skript.schritte = {
      [](plat::Hwnd h) { Skript::klicke(h, i_standard); },
      [](plat::Hwnd h) { Skript::klicke(h, 3); },  // "Lastfall 2"
      [](plat::Hwnd h) { Skript::klicke(h, i_ok); },
  };
  EXPECT_TRUE(wand->edit_lsw_2013());
  ASSERT_EQ(skript.dialoge.size(), 3u);
  const calctest::Dialogbild& s = skript.dialoge[1];
  EXPECT_EQ(s.titel, "Standardwerte");
  std::vector<std::string> z = s.zeilen();
  // Buttons and their captions alternate, with one more button at the end: 3 x 2 + 1 = 7 lines
  // here, and 4 x 2 + 1 = 9 under EC 7.
  ASSERT_EQ(z.size(), 7u);  // no fourth button for DIN 1054:2005
  EXPECT_EQ(z[1], "(Ständige Bemessungssituation)");
  EXPECT_EQ(z[5], "(Außergewöhnliche Bemessungssituation (z.B. Erdbeben))");
  EXPECT_EQ(skript.dialoge[2].texte.at(100 + i_gamma_g), "  1.20");
  EXPECT_EQ(wand->gamma_g, 1.2L);
  EXPECT_EQ(wand->gamma_q, 1.3L);
  EXPECT_EQ(wand->eta_erdwider, 1.3L);
}

TEST_F(Systemdaten, StandardwerteEc7) {
  ec7 = 5;
  struct Fall {
    int knopf;
    long double g, q, eta;
  };
  // The buttons are the odd items. Item 9 chooses no set of factors, so its row expects the
  // starting values of 9 to remain.
  for (const Fall& f : {Fall{1, 1.35L, 1.5L, 1.4L}, Fall{3, 1.2L, 1.3L, 1.3L}, Fall{5, 1.1L, 1.1L, 1.2L},
                        Fall{7, 1.0L, 1.0L, 1.0L}, Fall{9, 9.0L, 9.0L, 9.0L}}) {
    skript.dialoge.clear();
    skript.schritte = {[&f](plat::Hwnd h) { Skript::klicke(h, f.knopf); }};
    long double g = 9, q = 9, eta = 9;
    teilsicherheitendialog(g, q, eta);
    EXPECT_EQ(g, f.g) << f.knopf;
    EXPECT_EQ(q, f.q) << f.knopf;
    EXPECT_EQ(eta, f.eta) << f.knopf;
    ASSERT_EQ(skript.dialoge.size(), 1u);
    EXPECT_EQ(skript.dialoge[0].zeilen().size(), 9u);
    EXPECT_EQ(skript.dialoge[0].texte.at(108), "(Bemessungssituation mit Erdbeben)");
  }
}

}  // namespace
