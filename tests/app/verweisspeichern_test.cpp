// Saving where the user's file is: the data file ("Speichern unter", then
// "Speichern") and the output files (DXF, CAD plot file, metafile, mini-CAD
// drawing) written through symbolic links leave the links as they are and
// give their target the new content with its permissions. A save that fails
// names the whole path and the reason, and the data set keeps its name and
// its changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/befehle.h"
#include "app/blattglobale.h"
#include "app/datendatei.h"
#include "bedienung.h"
#include "calc/datensatz.h"
#include "calc/laermwand.h"
#include "platform/commondlg.h"
#include "platform/textfile.h"
#include "platform/window.h"
#include "programm.h"
#include "testsupport.h"
#include "util/globale.h"

namespace {

using namespace plat;
using shelltest::Bedienung;
using shelltest::Dialogbild;
namespace fs = std::filesystem;

using Nutzer = shelltest::Dateibedienung;

class Verweis : public shelltest::Programm {
 protected:
  void SetUp() override {
    Programm::SetUp();
    anfang.reset();  // the user of the start gives way to this test's
    geteilt = tmp.path() / "geteilt";
    fs::create_directory(geteilt);
    fs::create_directory_symlink("geteilt", tmp.path() / "ordnerlink");
  }
  static void befehl(uint32_t id) { sendMessage(hauptfenster, WM_COMMAND, id, 0); }
  // F5, its dialogs accepted: the sheet the outputs draw.
  static void berechnen() {
    Bedienung b;
    sendMessage(hauptfenster, WM_KEYDOWN, WParam(VK_F5), 0);
  }

  // The links to geteilt/<name> with 0640 and "alt" in it: relative,
  // absolute and through the folder link, each with what it must stay.
  struct Link {
    const char* art;
    std::string pfad;
  };
  std::vector<Link> links(const std::string& name) {
    const std::string echt = (geteilt / name).string();
    writeFileBytes(echt, "alt");
    fs::permissions(echt, fs::perms(0640), fs::perm_options::replace);
    const fs::path relativ = tmp.path() / ("relativ_" + name), absolut = tmp.path() / ("absolut_" + name);
    fs::create_symlink("geteilt/" + name, relativ);
    fs::create_symlink(echt, absolut);
    return {{"relative link", relativ.string()},
            {"absolute link", absolut.string()},
            {"link in the folder path", (tmp.path() / "ordnerlink" / name).string()}};
  }
  // The target got the new content and kept its permissions; the links stayed.
  void linksgeblieben(const std::string& name) {
    const fs::path echt = geteilt / name;
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(echt)));
    EXPECT_EQ(fs::status(echt).permissions(), fs::perms(0640));
    EXPECT_TRUE(fs::is_symlink(tmp.path() / ("relativ_" + name)));
    EXPECT_TRUE(fs::is_symlink(tmp.path() / ("absolut_" + name)));
    EXPECT_TRUE(fs::is_symlink(tmp.path() / "ordnerlink"));
    EXPECT_EQ(fs::read_symlink(tmp.path() / ("relativ_" + name)), "geteilt/" + name);
  }
  fs::path geteilt;
};

TEST_F(Verweis, DatendateiDurchVerweisGespeichert) {
  for (const Link& l : links("echt.tvk_lsw")) {
    SCOPED_TRACE(l.art);
    const std::string echt = (geteilt / "echt.tvk_lsw").string();
    writeFileBytes(echt, "alt");
    Nutzer n;
    n.datei = l.pfad;
    datensatzbezeichnung = std::string("Wand ") + l.art;
    geaendert = 1;
    befehl(bef_speichernunter);
    EXPECT_TRUE(n.mit("Fehler").empty());
    EXPECT_EQ(datendatei, l.pfad);
    EXPECT_EQ(geaendert, 0);
    std::vector<std::string> z = tvktest::zeilen(echt);
    ASSERT_FALSE(z.empty());
    EXPECT_EQ(z.front(), datendateikennung);
    linksgeblieben("echt.tvk_lsw");

    // "Speichern" under the name the data set now has goes through the link too.
    datensatzbezeichnung = std::string("Geändert ") + l.art;
    geaendert = 1;
    befehl(bef_speichern);
    EXPECT_EQ(geaendert, 0);
    EXPECT_NE(readFileBytes(echt).find(std::string("Ge\xE4ndert ") + l.art), std::string::npos);
    linksgeblieben("echt.tvk_lsw");
  }

  // A link whose target does not exist: the target is made.
  fs::create_symlink("geteilt/neu.tvk_lsw", tmp.path() / "neu.tvk_lsw");
  Nutzer n;
  n.datei = tmp.file("neu.tvk_lsw");
  befehl(bef_speichernunter);
  EXPECT_TRUE(fs::is_symlink(tmp.path() / "neu.tvk_lsw"));
  EXPECT_EQ(tvktest::zeilen((geteilt / "neu.tvk_lsw").string()).front(), datendateikennung);
}

TEST_F(Verweis, AusgabedateienDurchVerweisGeschrieben) {
  struct Ziel {
    const char* knopf;
    const char* name;
    std::string anfang;  // what the written file begins with
  };
  const Ziel ziele[] = {{"DXF-Datei", "blatt.dxf", "  0\r\nSECTION"},
                        {"QRVCAD-Datei", "blatt.cad", ""},
                        {"Metadatei", "blatt.emf", std::string("\x01\0\0\0", 4)},
                        {"Mini-CAD", "blatt.mcd", "MINCAD0005"}};
  berechnen();
  for (const Ziel& z : ziele) {
    for (const Link& l : links(z.name)) {
      SCOPED_TRACE(std::string(z.knopf) + ", " + l.art);
      const std::string echt = (geteilt / z.name).string();
      writeFileBytes(echt, "alt");
      Nutzer n;
      n.datei = l.pfad;
      n.schritte.push_back(Bedienung::knopf(z.knopf));
      befehl(bef_drucken);
      EXPECT_TRUE(n.mit("Fehler").empty());
      const std::string inhalt = readFileBytes(echt);
      EXPECT_GT(inhalt.size(), 100u);
      EXPECT_EQ(inhalt.substr(0, z.anfang.size()), z.anfang);
      linksgeblieben(z.name);
    }
  }
}

// The box of a failed save: its lines in order, the button left out.
std::vector<std::string> zeilen(const Dialogbild& d) {
  std::vector<std::string> z;
  for (const auto& [id, t] : d.texte)
    if (id > 100 && shelltest::knopftext(t) != "OK") z.push_back(t);
  return z;
}

TEST_F(Verweis, FehlgeschlagenesSpeichernNenntPfadUndGrund) {
  const std::string alt = tmp.file("alt.tvk_lsw");
  Nutzer n;
  n.datei = alt;
  befehl(bef_speichernunter);
  ASSERT_EQ(datendatei, alt);
  fs::create_symlink("/dev/full", tmp.path() / "voll.tvk_lsw");
  struct Fall {
    const char* art;
    std::string pfad, grund;
  };
  const Fall faelle[] = {{"folder that does not exist", tmp.file("entfernt/neu.tvk_lsw"),
                          "Datei oder Ordner nicht gefunden !"},
                         {"write that fails", tmp.file("voll.tvk_lsw"), "Datenträger ist voll !"}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.art);
    datensatzbezeichnung = "Wand mit Änderung";
    geaendert = 1;
    Nutzer m;
    m.datei = f.pfad;
    befehl(bef_speichernunter);
    ASSERT_EQ(m.mit("Fehler").size(), 1u);
    const std::vector<std::string> z = zeilen(m.mit("Fehler")[0]);
    ASSERT_GE(z.size(), 3u);
    EXPECT_EQ(z[0], "Fehler beim Speichern der Datei");
    EXPECT_PRED2(tvktest::zeigtpfad, shelltest::knopftext(z[1]), f.pfad);
    EXPECT_EQ(z[2], f.grund);
    // The data set keeps its name and its changes.
    EXPECT_EQ(datendatei, alt);
    EXPECT_EQ(geaendert, 1);
    EXPECT_EQ(datensatzbezeichnung, "Wand mit Änderung");
  }
  EXPECT_TRUE(fs::is_symlink(tmp.path() / "voll.tvk_lsw"));
  EXPECT_TRUE(fs::is_character_file("/dev/full"));
  EXPECT_FALSE(fs::exists(tmp.path() / "entfernt"));
}

TEST_F(Verweis, FehlgeschlageneAusgabeNenntPfadUndGrund) {
  berechnen();
  fs::create_symlink("/dev/full", tmp.path() / "voll");
  for (const char* knopf : {"DXF-Datei", "QRVCAD-Datei", "Metadatei", "Mini-CAD"}) {
    for (const auto& [pfad, grund] : {std::pair{tmp.file("entfernt/blatt"), "Datei oder Ordner nicht gefunden !"},
                                      std::pair{tmp.file("voll"), "Datenträger ist voll !"}}) {
      SCOPED_TRACE(std::string(knopf) + ", " + pfad);
      Nutzer n;
      n.datei = pfad;
      n.schritte.push_back(Bedienung::knopf(knopf));
      befehl(bef_drucken);
      std::vector<Dialogbild> boxen = n.mit("Fehler");
      for (const Dialogbild& d : n.mit("Hinweis"))
        if (d.enthaelt("Metadatei nicht")) boxen.push_back(d);
      ASSERT_EQ(boxen.size(), 1u);
      EXPECT_TRUE(boxen[0].zeigtpfad(pfad));
      EXPECT_TRUE(boxen[0].enthaelt(grund));
    }
  }
  EXPECT_TRUE(fs::is_symlink(tmp.path() / "voll"));
}

}  // namespace
