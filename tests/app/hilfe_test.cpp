// Help and web pages from the running program: F1 opens the shipped manual
// (a PDF with pages), the home page without a web browser shows its address.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "app/befehle.h"
#include "app/blattglobale.h"
#include "app/talvernoskarde.h"
#include "bedienung.h"
#include "testsupport.h"
#include "platform/msgbox.h"
#include "platform/system.h"
#include "platform/window.h"
#include "util/globale.h"
#include "util/gutil.h"
#include "util/uebersetzer.h"

namespace {

using namespace plat;

// Records what the program asks the desktop to open; answers with `antwort`.
class Oeffner : public shelltest::Bedienung {
 public:
  int openRequest(const std::string& ziel) override {
    geoeffnet.push_back(ziel);
    return antwort;
  }
  std::vector<std::string> geoeffnet;
  int antwort = 0;
};

// Pages of a PDF file: its page objects, counted without a PDF library.
int seiten(const std::string& datei) {
  std::ifstream f(datei, std::ios::binary);
  const std::string inhalt((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  if (inhalt.rfind("%PDF-", 0) != 0) return 0;
  const std::regex seite(R"(/Type\s*/Page[^s])");
  return int(std::distance(std::sregex_iterator(inhalt.begin(), inhalt.end(), seite), std::sregex_iterator()));
}

// The desktop as the set-up leaves it: an xdg-open first on PATH that notes
// what it was given and ends with `status` (3: no method available); with
// status < 0 there is no xdg-open at all. $BROWSER is unset meanwhile.
class Desktop {
 public:
  explicit Desktop(int status) : pfad_(getenv("PATH")) {
    if (const char* b = getenv("BROWSER")) browser_ = b;
    if (status >= 0) {
      const std::string skript = ordner_.file("xdg-open");
      std::ofstream(skript) << "#!/bin/sh\nprintf '%s' \"$1\" > '" << ordner_.file("ziel") << "'\nexit " << status
                            << "\n";
      std::filesystem::permissions(skript, std::filesystem::perms::owner_all);
    }
    setenv("PATH", (ordner_.path().string() + (status >= 0 ? ":" + pfad_ : "")).c_str(), 1);
    unsetenv("BROWSER");
  }
  ~Desktop() {
    setenv("PATH", pfad_.c_str(), 1);
    if (browser_) setenv("BROWSER", browser_->c_str(), 1);
  }
  // What xdg-open was asked to open; empty when it did not run.
  std::string ziel() const {
    std::ifstream f(ordner_.file("ziel"));
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  }

 private:
  tvktest::TempDir ordner_;
  std::string pfad_;
  std::optional<std::string> browser_;
};

class Hilfe : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(programmanfang()); }
  void TearDown() override { programmschluss(); }
  Oeffner nutzer;
};

// No translation file ships: the program speaks German and F1 opens the
// German manual without any switch touched.
TEST_F(Hilfe, F1OeffnetOhneUebersetzungDasDeutscheHandbuch) {
  ASSERT_FALSE(myuebersetzer->vorhanden());
  sendMessage(hauptfenster, WM_KEYDOWN, VK_F1, 0);
  ASSERT_EQ(nutzer.geoeffnet.size(), 1u);
  EXPECT_NE(nutzer.geoeffnet[0].find("_man-d.pdf"), std::string::npos) << nutzer.geoeffnet[0];
  EXPECT_TRUE(nutzer.dialoge.empty());
}

// Where nothing can show a PDF a box says so and names the manual's file.
TEST_F(Hilfe, OhneBetrachterNenntEinHinweisDenPfad) {
  nutzer.antwort = 1;
  sendMessage(hauptfenster, WM_KEYDOWN, VK_F1, 0);
  ASSERT_EQ(nutzer.geoeffnet.size(), 1u);
  ASSERT_EQ(nutzer.dialoge.size(), 1u);
  EXPECT_EQ(nutzer.dialoge[0].titel, "Hinweis");
  EXPECT_TRUE(nutzer.dialoge[0].enthaelt(nutzer.geoeffnet[0])) << nutzer.geoeffnet[0];
  EXPECT_TRUE(nutzer.dialoge[0].enthaelt("Es wurde kein Programm zum Anzeigen gefunden."));
}

TEST_F(Hilfe, F1OeffnetDasHandbuchMitSeiten) {
  // English texts (the translation switch) ask for the English manual, German ones for the German.
  for (const auto& [schalter, kennung] : {std::pair{1, "_man-e.pdf"}, {0, "_man-d.pdf"}}) {
    myuebersetzer->schalter_dialog_uebersetzen = schalter;
    nutzer.geoeffnet.clear();
    sendMessage(hauptfenster, WM_KEYDOWN, VK_F1, 0);
    ASSERT_EQ(nutzer.geoeffnet.size(), 1u) << kennung << " " << hilfeziel(programmname, true);
    const std::string& pdf = nutzer.geoeffnet[0];
    EXPECT_NE(pdf.find(kennung), std::string::npos) << pdf;
    ASSERT_TRUE(std::filesystem::exists(pdf)) << pdf;
    EXPECT_GE(seiten(pdf), 5) << pdf;
    EXPECT_TRUE(nutzer.mit("Fehler").empty()) << "no missing-file box";
  }
  // With a data set the menu's help and the key open the same file.
  myuebersetzer->schalter_dialog_uebersetzen = 0;
  sendMessage(hauptfenster, WM_COMMAND, bef_neu, 0);
  nutzer.geoeffnet.clear();
  sendMessage(hauptfenster, WM_COMMAND, bef_hilfe, 0);
  sendMessage(hauptfenster, WM_KEYDOWN, VK_F1, 0);
  ASSERT_EQ(nutzer.geoeffnet.size(), 2u);
  EXPECT_EQ(nutzer.geoeffnet[0], nutzer.geoeffnet[1]);
  EXPECT_EQ(nutzer.geoeffnet[0], hilfeziel(programmname, true));
}

TEST_F(Hilfe, OhneBrowserZeigtDieHomepageIhreAdresse) {
  sendMessage(hauptfenster, WM_COMMAND, bef_neu, 0);
  nutzer.dialoge.clear();
  nutzer.antwort = 1;  // no application for web addresses
  sendMessage(hauptfenster, WM_COMMAND, 603, 0);
  ASSERT_EQ(nutzer.geoeffnet.size(), 1u);
  EXPECT_EQ(nutzer.geoeffnet[0], homepageadresse());
  ASSERT_EQ(nutzer.dialoge.size(), 1u);
  EXPECT_TRUE(nutzer.dialoge[0].enthaelt(homepageadresse()));

  // With a browser the page opens and nothing is shown.
  nutzer.antwort = 0;
  nutzer.dialoge.clear();
  sendMessage(hauptfenster, WM_COMMAND, 603, 0);
  EXPECT_EQ(nutzer.geoeffnet.size(), 2u);
  EXPECT_TRUE(nutzer.dialoge.empty());
}

// xdg-open runs but finds nothing to show a PDF or a web page with: its exit
// status brings the box with the path or address, as where it is missing;
// where it opens the document nothing is shown.
TEST_F(Hilfe, OeffnerOhneAnwendungBringtDenHinweis) {
  sendMessage(hauptfenster, WM_COMMAND, bef_neu, 0);
  nutzer.antwort = openOnDesktop;
  struct Weg {
    const char* name;
    std::function<void()> ausloesen;
    std::string ziel;
  };
  const Weg wege[] = {
      {"F1", [] { sendMessage(hauptfenster, WM_KEYDOWN, VK_F1, 0); }, hilfeziel(programmname, true)},
      {"Homepage", [] { sendMessage(hauptfenster, WM_COMMAND, 603, 0); }, homepageadresse()},
  };
  struct Fall {
    int status;
    bool hinweis;
  };
  for (const Weg& weg : wege) {
    for (const auto [status, hinweis] : {Fall{3, true}, Fall{4, true}, Fall{0, false}, Fall{-1, true}}) {
      SCOPED_TRACE(std::string(weg.name) + " xdg-open " + std::to_string(status));
      Desktop desktop(status);
      nutzer.dialoge.clear();
      weg.ausloesen();
      if (status >= 0) {
        EXPECT_EQ(desktop.ziel(), weg.ziel);
      }
      if (!hinweis) {
        EXPECT_TRUE(nutzer.dialoge.empty());
        continue;
      }
      ASSERT_EQ(nutzer.dialoge.size(), 1u);
      EXPECT_EQ(nutzer.dialoge[0].titel, "Hinweis");
      EXPECT_TRUE(nutzer.dialoge[0].enthaelt(weg.ziel));
    }
  }
}

}  // namespace
