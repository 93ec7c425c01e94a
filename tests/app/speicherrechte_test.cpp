// "Speichern unter" as the user's system has the file: a read-only file is
// refused and stays; a second name of the file, the umask and a name as long
// as the system allows are kept; a save that cannot be done says why in
// German, with the one true reason. The Mini-CAD outputs name a failed write.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "app/befehle.h"
#include "app/blattglobale.h"
#include "app/datendatei.h"
#include "bedienung.h"
#include "calc/datensatz.h"
#include "calc/laermwand.h"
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

class Speicherrechte : public shelltest::Programm {
 protected:
  void SetUp() override {
    Programm::SetUp();
    anfang.reset();  // the user of the start gives way to this test's
  }
  static void befehl(uint32_t id) { sendMessage(hauptfenster, WM_COMMAND, id, 0); }
  // "Speichern unter" onto pfad with a changed data set; the boxes it showed.
  static std::vector<Dialogbild> speichernunter(const std::string& pfad, const std::string& bezeichnung) {
    Nutzer n;
    n.datei = pfad;
    datensatzbezeichnung = bezeichnung;
    geaendert = 1;
    befehl(bef_speichernunter);
    return n.mit("Fehler");
  }
  // The data file holds the data set saved under this name.
  static void gespeichert(const std::string& datei, const std::string& bezeichnung) {
    const std::string inhalt = readFileBytes(datei);
    EXPECT_EQ(inhalt.substr(0, std::string(datendateikennung).size()), datendateikennung);
    EXPECT_NE(inhalt.find(bezeichnung), std::string::npos);
  }
};

// The box of a failed save: its lines in order, the button left out.
std::vector<std::string> zeilen(const Dialogbild& d) {
  std::vector<std::string> z;
  for (const auto& [id, t] : d.texte)
    if (id > 100 && shelltest::knopftext(t) != "OK") z.push_back(shelltest::knopftext(t));
  return z;
}

TEST_F(Speicherrechte, WasDasSystemSetztBleibt) {
  // Two names of one file: both show the save.
  const std::string a = tmp.file("a.tvk_lsw"), b = tmp.file("b.tvk_lsw");
  writeFileBytes(a, "alt");
  fs::create_hard_link(a, b);
  EXPECT_TRUE(speichernunter(b, "Wand mit zwei Namen").empty());
  EXPECT_EQ(datendatei, b);
  gespeichert(a, "Wand mit zwei Namen");
  EXPECT_TRUE(fs::equivalent(a, b));

  // A new file under umask 077 is the user's alone.
  const mode_t vorher = ::umask(077);
  const std::vector<Dialogbild> boxen = speichernunter(tmp.file("privat.tvk_lsw"), "Privat");
  ::umask(vorher);
  EXPECT_TRUE(boxen.empty());
  EXPECT_EQ(fs::status(tmp.file("privat.tvk_lsw")).permissions(), fs::perms(0600));

  // A name of 250 bytes: "Speichern unter", then "Speichern" under it.
  const std::string lang = tmp.file(std::string(236, 'w') + ".tvk_lsw" + std::string(6, 'x'));
  ASSERT_EQ(fs::path(lang).filename().string().size(), 250u);
  EXPECT_TRUE(speichernunter(lang, "Langer Name").empty());
  EXPECT_EQ(datendatei, lang);
  datensatzbezeichnung = "Wieder gespeichert";
  geaendert = 1;
  Nutzer n;
  befehl(bef_speichern);
  EXPECT_TRUE(n.mit("Fehler").empty());
  EXPECT_EQ(geaendert, 0);
  gespeichert(lang, "Wieder gespeichert");
  // Nothing left beside the files.
  EXPECT_EQ(std::distance(fs::directory_iterator(tmp.path()), {}), 4);
}

// A read-only medium for one case: a file system of its own, made read-only
// after the file was put on it; none where the machine cannot mount one.
struct NurLeseplatte {
  std::string ordner;
  bool da = false;
  explicit NurLeseplatte(const std::string& o, const std::function<void()>& fuellen) : ordner(o) {
    fs::create_directories(o);
    if (::geteuid() != 0 || std::system(("mount -t tmpfs -o size=256k tmpfs '" + o + "' 2>/dev/null").c_str()) != 0)
      return;
    fuellen();
    da = std::system(("mount -o remount,ro '" + o + "' 2>/dev/null").c_str()) == 0;
    if (!da) (void)std::system(("umount -l '" + o + "'").c_str());
  }
  ~NurLeseplatte() {
    if (da) (void)std::system(("umount -l '" + ordner + "'").c_str());
  }
};

TEST_F(Speicherrechte, WasNichtGespeichertWerdenKannSagtSeinenGrund) {
  const std::string alt = tmp.file("alt.tvk_lsw");
  EXPECT_TRUE(speichernunter(alt, "Erste Fassung").empty());
  ASSERT_EQ(datendatei, alt);

  const std::string nurlesen = tmp.file("nurlesen.tvk_lsw");
  writeFileBytes(nurlesen, "alt");
  fs::permissions(nurlesen, fs::perms(0444), fs::perm_options::replace);
  fs::create_symlink("kreis2", tmp.path() / "kreis1");
  fs::create_symlink("kreis1", tmp.path() / "kreis2");
  const std::string platte = tmp.file("platte"), aufplatte = platte + "/wand.tvk_lsw";
  NurLeseplatte medium(platte, [&] { writeFileBytes(aufplatte, "auf dem Medium"); });
  struct Fall {
    const char* art;
    std::string pfad;
    std::vector<std::string> gruende;  // the lines after the path
  };
  std::vector<Fall> faelle = {
      {"read-only file", nurlesen, {"Datei ist schreibgeschützt !"}},
      {"loop of links", tmp.file("kreis1"), {"Zu viele symbolische Verknüpfungen !"}},
      {"name too long", tmp.file(std::string(256, 'n')), {"Dateiname ist zu lang !"}}};
  if (medium.da)
    faelle.push_back({"read-only medium", aufplatte, {"Datenträger ist schreibgeschützt !"}});
  else
    std::cout << "[ SKIP     ] read-only medium: no file system can be mounted here\n";
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.art);
    const std::vector<Dialogbild> boxen = speichernunter(f.pfad, "Wand mit Änderung");
    ASSERT_EQ(boxen.size(), 1u);
    const std::vector<std::string> z = zeilen(boxen[0]);
    ASSERT_GE(z.size(), 2u);
    EXPECT_EQ(z[0], "Fehler beim Speichern der Datei");
    // A long path is shown shortened in its middle.
    EXPECT_PRED2(tvktest::zeigtpfad, z[1], f.pfad);
    EXPECT_EQ(std::vector<std::string>(z.begin() + 2, z.end()), f.gruende);
    // The data set keeps its name and its changes.
    EXPECT_EQ(datendatei, alt);
    EXPECT_EQ(geaendert, 1);
  }
  EXPECT_EQ(readFileBytes(nurlesen), "alt");
  EXPECT_EQ(fs::status(nurlesen).permissions(), fs::perms(0444));
  if (medium.da) {
    EXPECT_EQ(readFileBytes(aufplatte), "auf dem Medium");
  }
  EXPECT_TRUE(fs::is_symlink(tmp.path() / "kreis1"));
  EXPECT_EQ(std::distance(fs::directory_iterator(tmp.path()), {}), 5);
}

TEST_F(Speicherrechte, MiniCadAusgabeNenntDenFehlerDesSchreibens) {
  {
    Bedienung b;
    sendMessage(hauptfenster, WM_KEYDOWN, WParam(VK_F5), 0);
  }
  fs::create_symlink("/dev/full", tmp.path() / "voll");
  for (const char* knopf : {"Mini-CAD", "QRVMiniCAD"}) {
    SCOPED_TRACE(knopf);
    Nutzer n;
    n.datei = tmp.file("voll");
    n.schritte.push_back(Bedienung::knopf(knopf));
    befehl(bef_drucken);
    const std::vector<Dialogbild> boxen = n.mit("Fehler");
    ASSERT_EQ(boxen.size(), 1u);
    const std::vector<std::string> z = zeilen(boxen[0]);
    ASSERT_EQ(z.size(), 4u);
    EXPECT_PRED2(tvktest::zeigtpfad, z[1], tmp.file("voll"));
    EXPECT_EQ(z, (std::vector<std::string>{"Kann Datei", z[1], "nicht schreiben !", "Datenträger ist voll !"}));
  }
  EXPECT_TRUE(fs::is_symlink(tmp.path() / "voll"));
}

}  // namespace
