// A data set designs the same before its save and after its reopening: for
// every kind of data set a user can start, "Neu", F5 and F6 twice, save,
// "Laden", F5 and F6 again, driven as a user drives the program; every
// dialog of the repeated design and the whole sheet must come back the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/befehle.h"
#include "app/blattglobale.h"
#include "app/blattzeichnen.h"
#include "app/talvernoskarde.h"
#include "bedienung.h"
#include "calc/bodin1993.h"
#include "calc/laermwand.h"
#include "platform/commondlg.h"
#include "platform/dialog.h"
#include "platform/textfile.h"
#include "platform/window.h"
#include "plot/kern.h"
#include "testsupport.h"
#include "util/globale.h"
#include "util/zahltext.h"

namespace {

using namespace plat;
using shelltest::Bedienung;

// The user also answers the file dialogs of "Speichern unter" and "Laden".
using Nutzer = shelltest::Dateibedienung;

// The step for the next dialog with this title; dialogs before it (the
// what's-new pages of a first data set) are accepted.
Bedienung::Schritt imdialog(Bedienung& n, const std::string& titel, Bedienung::Schritt s) {
  return [&n, titel, s](Hwnd h) {
    if (getWindowText(h) == titel) return s(h);
    n.schritte.push_front(imdialog(n, titel, s));
    user::enter(h);
  };
}

struct Art {
  const char* name;
  std::vector<std::string> knoepfe;  // the radios chosen in "Neuer Datensatz"
};
void PrintTo(const Art& a, std::ostream* os) { *os << a.name; }

class Wiederoeffnen : public ::testing::TestWithParam<Art> {
 protected:
  void SetUp() override {
    setKeyState(VK_CONTROL, false);
    ASSERT_TRUE(programmanfang());
    processEvents();
    profiltabelle();
  }
  // The shipped profile table, the user's own beside the data sets.
  static void profiltabelle() {
    t_bodin_en1993& stahl = *mybodin_en1993;
    ASSERT_TRUE(stahl.profdateilesen(std::string(TVK_TEST_DATA) + "/../../resources/Kestramond M DADA-Lsw 2018.tbw_qrv",
                                     false, stahl.anzbohltraeger_EN_1993, stahl.bohltraeger_1993));
  }
  void TearDown() override {
    if (tracedatei.isOpen()) tracedatei.close();
    programmschluss();
  }

  static void befehl(uint32_t id) { sendMessage(hauptfenster, WM_COMMAND, id, 0); }
  static void taste(int vk) { sendMessage(hauptfenster, WM_KEYDOWN, WParam(vk), 0); }

  // Every dialog of F5 and F6, each as its title and control texts.
  std::vector<std::string> rechnenundbemessen() {
    const size_t n = nutzer.dialoge.size();
    taste(VK_F5);
    taste(VK_F6);
    std::vector<std::string> r;
    for (size_t i = n; i < nutzer.dialoge.size(); ++i) {
      r.push_back("[" + nutzer.dialoge[i].titel + "]");
      for (const auto& [id, text] : nutzer.dialoge[i].texte) r.push_back(std::to_string(id) + ": " + text);
    }
    return r;
  }

  // The whole sheet through the batch trace.
  std::vector<std::string> blatt() {
    const std::string datei = dir.file("blatt.stp");
    tracedatei.create(datei, false);
    const int32_t welche = welchegraphik;
    welchegraphik = geraet_stapel;
    EXPECT_TRUE(blattzeichnen(datei, true));
    welchegraphik = welche;
    tracedatei.close();
    return tvktest::zeilen(datei);
  }

  static void gleich(const std::vector<std::string>& vorher, const std::vector<std::string>& nachher,
                     const char* was) {
    EXPECT_EQ(vorher.size(), nachher.size()) << was;
    size_t fehler = 0;
    for (size_t i = 0; i < std::min(vorher.size(), nachher.size()) && fehler < 12; ++i)
      if (vorher[i] != nachher[i]) {
        ADD_FAILURE() << was << " line " << i << ":\n  saved:    " << vorher[i] << "\n  reopened: " << nachher[i];
        ++fehler;
      }
  }

  tvktest::TempDir dir;
  Nutzer nutzer;
};

TEST_P(Wiederoeffnen, GleicheBemessungNachSpeichernUndLaden) {
  const Art& art = GetParam();
  nutzer.schritte.push_back(imdialog(nutzer, "Neuer Datensatz", [&art](Hwnd h) {
    for (const std::string& k : art.knoepfe) Bedienung::klicke(h, k);
    Bedienung::klicke(h, "OK");
  }));
  befehl(bef_neu);
  ASSERT_EQ(nutzer.mit("Neuer Datensatz").size(), 1u);

  rechnenundbemessen();
  const std::vector<std::string> bemessung = rechnenundbemessen();
  ASSERT_EQ(berechnet, 1);

  blatt();
  const std::string datei = dir.file("wand.tvk_lsw");
  nutzer.datei = datei;
  befehl(bef_speichernunter);
  ASSERT_EQ(datendatei, datei);
  const std::vector<std::string> gespeichert = blatt();

  // Another day: the program started anew, the file opened.
  programmschluss();
  ASSERT_TRUE(programmanfang());
  processEvents();
  profiltabelle();
  befehl(bef_laden);
  ASSERT_EQ(datendatei, datei);
  const std::vector<std::string> wieder = rechnenundbemessen();
  gleich(bemessung, wieder, "dialogs of F5 and F6");
  gleich(gespeichert, blatt(), "sheet");
  // A steel post kept narrower than the system says so on the sheet, with
  // the design's normal force.
  auto zeigt = [&gespeichert](const std::string& z) {
    return std::find(gespeichert.begin(), gespeichert.end(), z) != gespeichert.end();
  };
  if (pfahlart == 6 && teilsicherheitskonzept == 5) {
    const std::string profil = reellzahltext(1, 3, mybodin_en1993->aktbohltraeger_1993.breite_bohle / 1000);
    const std::string system = reellzahltext(1, 3, double(mylaermwand->pfahlbreite));
    EXPECT_NE(profil, system);
    EXPECT_TRUE(zeigt("Berechnung mit b = " + system + " m"));
    // The normal force row of the design ("N,d = ... kN (Druck)", the subscript a piece of its own).
    EXPECT_TRUE(std::any_of(gespeichert.begin(), gespeichert.end(), [](const std::string& z) {
      return z.rfind(" = ", 0) == 0 && (z.ends_with(" kN (Druck)") || z.ends_with(" kN (Zug)"));
    }));
  }

  // What the file stores comes back too, but for the vertical check's
  // utilisation, which the load computes.
  nutzer.datei = dir.file("wieder.tvk_lsw");
  befehl(bef_speichernunter);
  std::vector<std::string> a = tvktest::zeilen(datei), b = tvktest::zeilen(nutzer.datei);
  ASSERT_GT(a.size(), 2u);
  ASSERT_GT(b.size(), 2u);
  a.erase(a.begin() + 1);
  b.erase(b.begin() + 1);
  gleich(a, b, "file");
}

INSTANTIATE_TEST_SUITE_P(
    JedeArt, Wiederoeffnen,
    ::testing::Values(Art{"TeilEc7Bohrpfahl", {"Teilsicherheitskonzept", "EC 7", "ZTV-Lsw 88", "Bohrpfahl"}},
                      Art{"TeilEc7Stahl", {"Teilsicherheitskonzept", "EC 7", "ZTV-Lsw 88", "Stahlprofil"}},
                      Art{"TeilDinBohrpfahl", {"Teilsicherheitskonzept", "DIN 1054:2005", "ZTV-Lsw 88", "Bohrpfahl"}},
                      Art{"TeilDinStahl", {"Teilsicherheitskonzept", "DIN 1054:2005", "ZTV-Lsw 88", "Stahlprofil"}},
                      Art{"GlobalEc7Bohrpfahl", {"Globalsicherheitskonzept", "EC 7", "ZTV-Lsw 88", "Bohrpfahl"}},
                      Art{"GlobalEc7Stahl", {"Globalsicherheitskonzept", "EC 7", "ZTV-Lsw 88", "Stahlprofil"}},
                      Art{"GlobalDinBohrpfahl", {"Globalsicherheitskonzept", "DIN 1054:2005", "ZTV-Lsw 88", "Bohrpfahl"}},
                      Art{"GlobalDinStahl", {"Globalsicherheitskonzept", "DIN 1054:2005", "ZTV-Lsw 88", "Stahlprofil"}},
                      Art{"MDadaBohrpfahl", {"Teilsicherheitskonzept", "EC 7", "M DADA-Lsw 2018", "Bohrpfahl"}},
                      Art{"MDadaStahl", {"Teilsicherheitskonzept", "EC 7", "M DADA-Lsw 2018", "Stahlprofil"}},
                      Art{"Regelquerschnitt", {"Teilsicherheitskonzept", "EC 7", "ZTV-Lsw 88", "Regelquerschnitt"}}),
    [](const ::testing::TestParamInfo<Art>& i) { return std::string(i.param.name); });

}  // namespace
