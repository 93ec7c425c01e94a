// Printing several data files from the menu: three files in one job of the
// PDF printer, one page each, every page by pixels the file's own single
// print; the user's data, file name and changed state as before, so that a
// save afterwards writes the same bytes. Also the list's deletion and the
// refusals of the manager.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "app/befehle.h"
#include "app/blattglobale.h"
#include "app/blattzeichnen.h"
#include "app/datendatei.h"
#include "app/mehrfachdruck.h"
#include "app/talvernoskarde.h"
#include "bedienung.h"
#include "calc/datensatz.h"
#include "calc/laermwand.h"
#include "output/drucken.h"
#include "platform/commondlg.h"
#include "platform/printer.h"
#include "platform/window.h"
#include "plot/kern.h"
#include "programm.h"
#include "tinte.h"
#include "util/globale.h"
#include "util/systemabfragen.h"
#include "util/zahltext.h"

namespace {

using namespace plat;
using namespace tinte_;
using shelltest::Bedienung;
using shelltest::knopftext;

struct Nutzer : Bedienung {
  std::deque<std::string> dateien;  // answers of the file dialogs in turn
  std::vector<FileDialogRequest> anfragen;
  std::string fileDialog(FileDialogRequest& req) override {
    anfragen.push_back(req);
    if (dateien.empty()) return {};
    std::string d = dateien.front();
    dateien.pop_front();
    return d;
  }
};

// The edit after a label.
Hwnd feld(Hwnd h, const std::string& label) {
  for (int id = 1; id <= 400; ++id)
    if (Hwnd c = getDlgItem(h, id); c && knopftext(getWindowText(c)) == label) return getDlgItem(h, id + 1);
  ADD_FAILURE() << "kein Feld " << label;
  return nullptr;
}

std::vector<Tinte> seiten(const std::string& pdf, const std::string& stamm) {
  std::vector<Tinte> r;
  const std::string befehl = "LC_ALL=C pdftoppm -png -r 50 '" + pdf + "' '" + stamm + "'";
  if (std::system(befehl.c_str()) != 0) return r;
  for (int i = 1; i <= 9; ++i) {
    const std::string png = stamm + "-" + std::to_string(i) + ".png";
    if (!std::filesystem::exists(png)) break;
    const std::string bilder = std::string(TVK_TEST_OUTPUT);
    std::filesystem::create_directories(bilder);
    std::filesystem::copy_file(png, bilder + "/mehrfach_" + std::filesystem::path(png).filename().string(),
                               std::filesystem::copy_options::overwrite_existing);
    r.push_back(tinte(png));
  }
  return r;
}

// The share of ink in a that b lacks within one pixel.
double fremd(const Tinte& a, const Tinte& b) {
  int tinte = 0, fehlt = 0;
  for (int y = 0; y < a.h; ++y)
    for (int x = 0; x < a.b; ++x) {
      if (!a.an(x, y)) continue;
      ++tinte;
      fehlt += !nahe(b, x, y, 1);
    }
  return tinte > 0 ? double(fehlt) / tinte : 1.0;
}

class Mehrfachdruck : public shelltest::Programm {
 protected:
  void SetUp() override {
    Programm::SetUp();
    ASSERT_TRUE(shelltest::pdfdruckerwaehlen([](DevMode& m) { m.orientation = blattbreite > blatthoehe ? 2 : 1; }));
    kernzustand.druckmassstab = 1.0;
    ASSERT_NE(myallesdrucken, nullptr);
    myallesdrucken->alleloeschen();
    myallesdrucken->zoomfaktorauto = 5;
  }
  void TearDown() override {
    EXPECT_EQ(welchegraphik, 0);
    EXPECT_EQ(kernzustand.ausgabegeraet, geraet_bildschirm);
    EXPECT_TRUE(multidruckdateiname.empty());
    EXPECT_FALSE(systemdialogoffen);
    EXPECT_TRUE(isWindowEnabled(blattfenster));
    Programm::TearDown();
  }
};

TEST_F(Mehrfachdruck, DreiDateienInEinemAuftrag) {
  if (!hatprogramm("pdftoppm")) GTEST_SKIP() << "pdftoppm missing (scripts/setup.sh installs poppler-utils)";
  sendMessage(hauptfenster, WM_KEYDOWN, WParam(VK_F5), 0);
  ASSERT_EQ(berechnet, 1);
  // Three files whose slopes and titles differ.
  const std::vector<std::string> namen = {"a.tvk_lsw", "b.tvk_lsw", "c.tvk_lsw"};
  const std::vector<std::string> titel = {"Wand 1", "Die zweite Wand am Damm", "Dritte Wand, Kilometer 12,5"};
  for (size_t k = 0; k < 3; ++k) {
    mylaermwand->boeschungsneigung = 15.0L + 12.0L * k;
    datensatzbezeichnung = titel[k];
    datendateischreiben(tmp.file(namen[k]));
  }
  tvktest::schreibe(tmp.file("fremd.txt"), {"keine Datendatei"});

  // The user's own data set, saved.
  mylaermwand->wandhoehe = 3.0L;
  datensatzbezeichnung = "Eigene Wand";
  datendatei = tmp.file("eigen.tvk_lsw");
  datendateischreiben(datendatei);
  geaendert = 0;
  const std::string vorher = readFileBytes(datendatei);

  Nutzer n;
  const std::string pdf = tmp.file("alle.pdf");
  std::string wahl = tmp.path().string();
  for (const std::string& s : {namen[0], std::string("fremd.txt"), namen[1], namen[2]}) wahl += '\0' + s;
  wahl += std::string(2, '\0');
  n.dateien = {wahl, pdf};
  n.schritte = {Bedienung::knopf("Hinzufügen"), nullptr, Bedienung::knopf("Drucken"),
                [](Hwnd h) {
                  Bedienung::klicke(h, "automatisch einpassen");
                  user::typeText(feld(h, "Zoomfaktor:"), "0.700");
                  Bedienung::klicke(h, "OK");
                },
                nullptr};
  sendMessage(hauptfenster, WM_COMMAND, bef_mehreredrucken, 0);
  ASSERT_EQ(n.mit("Fehler").size(), 1u);
  EXPECT_TRUE(n.mit("Fehler")[0].enthaelt("fremd.txt"));
  ASSERT_EQ(n.mit("Mehrere Dateien drucken (0)").size(), 1u);
  ASSERT_EQ(n.mit("Mehrere Dateien drucken (3)").size(), 1u);
  // The set-up twice: the changed zoom is confirmed by a second OK.
  EXPECT_EQ(n.mit("Mehrere Dateien drucken").size(), 2u);
  EXPECT_EQ(myallesdrucken->zoomfaktorauto, 6);
  ASSERT_TRUE(std::filesystem::exists(pdf));

  // Nothing of the user's data changed: name, state, and the bytes a save writes.
  EXPECT_EQ(datendatei, tmp.file("eigen.tvk_lsw"));
  EXPECT_EQ(geaendert, 0);
  EXPECT_EQ(datensatzbezeichnung, "Eigene Wand");
  EXPECT_EQ(berechnet, 1);
  befehlausfuehren(bef_speichern);
  EXPECT_EQ(readFileBytes(datendatei), vorher);

  // Each file alone, at the same zoom.
  std::vector<Tinte> einzeln;
  for (size_t k = 0; k < 3; ++k) {
    datendatei = tmp.file(namen[k]);
    ASSERT_TRUE(datenladen(true, true, false));
    kernzustand.druckmassstab = 0.7;
    Nutzer e;
    const std::string ein = tmp.file("einzeln" + std::to_string(k) + ".pdf");
    e.dateien = {ein};
    grafikdrucken(blattzeichnen, welchegraphik, cad_datei, blattbreite, blatthoehe, "einzeln", true);
    std::vector<Tinte> s = seiten(ein, tmp.file("einzeln" + std::to_string(k)));
    ASSERT_EQ(s.size(), 1u);
    einzeln.push_back(s[0]);
  }
  const std::vector<Tinte> alle = seiten(pdf, tmp.file("alle"));
  ASSERT_EQ(alle.size(), 3u);
  for (size_t k = 0; k < 3; ++k) {
    ASSERT_EQ(alle[k].b, einzeln[k].b);
    ASSERT_EQ(alle[k].h, einzeln[k].h);
    EXPECT_LT(fremd(alle[k], einzeln[k]), 0.01) << k;
    EXPECT_LT(fremd(einzeln[k], alle[k]), 0.01) << k;
    // And not another file's sheet.
    EXPECT_GT(fremd(alle[k], einzeln[(k + 1) % 3]), 0.01) << k;
  }
}

TEST_F(Mehrfachdruck, UngesicherteDatenUndLeereListe) {
  {
    geaendert = 1;
    Nutzer n;
    sendMessage(hauptfenster, WM_COMMAND, bef_mehreredrucken, 0);
    ASSERT_EQ(n.mit("Fehler").size(), 1u);
    EXPECT_TRUE(n.mit("Fehler")[0].enthaelt("Aktuelle Daten noch nicht gesichert !"));
    EXPECT_EQ(n.dialoge.size(), 1u);
    geaendert = 0;
  }
  {
    // "Drucken" is greyed with an empty list; the run itself says so.
    Nutzer n;
    int32_t wg = 0;
    myallesdrucken->alledrucken(blattzeichnen, wg, "x");
    ASSERT_EQ(n.mit("Hinweis").size(), 1u);
    EXPECT_TRUE(n.mit("Hinweis")[0].enthaelt("Keine Datei ausgewählt !"));
  }
}

TEST_F(Mehrfachdruck, ListeLoeschenUndVoll) {
  tallesdrucken& m = *myallesdrucken;
  for (const char* s : {"x1", "x2", "x3"}) tvktest::schreibe(tmp.file(s), {datendateikennung});
  Nutzer n;
  m.hinzufuegen({tmp.file("x1"), tmp.file("x2"), tmp.file("x3")});
  EXPECT_EQ(m.anzahl(), 3);
  m.loeschen(0);  // no line selected
  EXPECT_EQ(m.anzahl(), 3);
  m.loeschen(2);
  EXPECT_EQ(m.getname(1), tmp.file("x1"));
  EXPECT_EQ(m.getname(2), tmp.file("x3"));
  EXPECT_EQ(m.getname(3), "");
  EXPECT_TRUE(n.dialoge.empty());
  // Up to 500: the message once, the names behind dropped.
  std::vector<std::string> viele(500, tmp.file("x1"));
  m.hinzufuegen(viele);
  EXPECT_EQ(m.anzahl(), 500);
  EXPECT_EQ(n.mit("Fehler").size(), 1u);
  EXPECT_TRUE(n.mit("Fehler")[0].enthaelt("Maximale Anzahl von Dateien = 500"));
  m.alleloeschen();
  EXPECT_EQ(m.anzahl(), 0);
}

}  // namespace
