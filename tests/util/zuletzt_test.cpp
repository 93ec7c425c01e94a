/*
 * Checks how the list of recently used files is read from settings, written back and extended by a
 * new entry. The list lives in the globals zuletztdateien and zuletztanzahl, so the fixture resets
 * both before each test. A test either fills the settings key and calls zuletztlesen, or fills the
 * array itself and calls zuletzteintragen, then compares slots from 1 upward.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/settings.h"
#include "testsupport.h"
#include "util/zuletzt.h"

namespace {

class ZuletztTest : public ::testing::Test {
 protected:
  void SetUp() override {
    zuletztdateien.fill("");
    zuletztanzahl = 4;
    // The test's own name goes into the settings key and the Kennung value, so tests do not read
    // each other's lists.
    name = std::string("ZuletztTest_") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
  }
  plat::RegKey key() const { return plat::RegKey("Software\\QRV-Software\\" + name); }
  // Creates the file on disk, because reading clears tested entries that do not exist. For a path
  // without a file the tests use tmp.file directly.
  std::string datei(const std::string& n) const {
    std::string p = tmp.file(n);
    std::ofstream(p) << "x";
    return p;
  }
  // Values are numbered from Datei1, matching the array slots; slots beyond the given entries are
  // not written.
  void schreibeliste(const std::string& kennung, const std::vector<std::string>& eintraege) {
    plat::RegKey k = key();
    k.writeString("Kennung", name + kennung);
    for (size_t i = 0; i < eintraege.size(); ++i) k.writeString("Datei" + std::to_string(i + 1), eintraege[i]);
  }
  // Slot 0 is skipped; n may be at most the array size less one.
  std::vector<std::string> liste(int n) const {
    return std::vector<std::string>(zuletztdateien.begin() + 1, zuletztdateien.begin() + 1 + n);
  }

  tvktest::TempDir tmp;
  std::string name;
};

}  // namespace

TEST_F(ZuletztTest, VierFormWirdGelesenUndNeunFormGeschrieben) {
  std::string a = datei("a"), b = datei("b"), c = datei("c"), d = datei("d"), e = datei("e");
  schreibeliste("####", {a, b, c, d, e});  // a fifth value is not part of the old form
  zuletztlesen(name);
  EXPECT_EQ(zuletztanzahl, 4);
  EXPECT_EQ(liste(5), (std::vector<std::string>{a, b, c, d, ""}));

  zuletztneun();
  zuletztspeichern(name);
  plat::RegKey k = key();
  EXPECT_EQ(k.readString("Kennung"), name + "#####");
  EXPECT_EQ(k.readString("Datei4"), d);
  EXPECT_EQ(k.readString("Datei5"), "");
  EXPECT_EQ(k.readString("Datei9"), "");

  // Memory is wiped so that the second read can only get its values from the settings.
  zuletztdateien.fill("");
  zuletztanzahl = 4;
  zuletztlesen(name);
  EXPECT_EQ(zuletztanzahl, 9);
  EXPECT_EQ(liste(9), (std::vector<std::string>{a, b, c, d, "", "", "", "", ""}));
}

TEST_F(ZuletztTest, FremdeKennungLiestNichts) {
  schreibeliste("###", {datei("a")});
  zuletztlesen(name);
  EXPECT_EQ(zuletztanzahl, 4);
  EXPECT_EQ(zuletztdateien[1], "");
}

TEST_F(ZuletztTest, FehlendeDateiWirdGeleertUndNachfolgerRuecktEinmalNach) {
  std::string b = datei("b"), c = datei("c");
  std::string fehlt = tmp.file("fehlt");
  schreibeliste("#####", {fehlt, b, c});
  zuletztlesen(name);
  // b moves from 2 to 1 and leaves 2 empty; c stays at 3, as the gap is not closed further.
  EXPECT_EQ(liste(4), (std::vector<std::string>{b, "", c, ""}));
}

TEST_F(ZuletztTest, NurNamenAbBUndAbsolutePfadeWerdenGeprueft) {
  std::string b = datei("b"), c = datei("c");
  schreibeliste("#####", {"A:\\Daten\\x.tvk_lsw",  // floppy drive: never tested
                          "1fehlt",                  // below "B": never tested
                          tmp.file("fehlt1"), b,     // tested, b moves up
                          "C:\\fehlt",               // tested, the empty 6 moves up
                          "", c,
                          tmp.file("fehlt2"), tmp.file("fehlt3")});  // the moved one is not tested again
  zuletztlesen(name);
  EXPECT_EQ(liste(9), (std::vector<std::string>{"A:\\Daten\\x.tvk_lsw", "1fehlt", b, "", "", "", c,
                                                tmp.file("fehlt3"), ""}));
}

TEST_F(ZuletztTest, EintragenOhneRuecksichtAufSchreibweise) {
  zuletztneun();
  std::string a = datei("a"), b = datei("b"), w = datei("wand.tvk"), u = datei("\xC3\xA4pfel.tvk");
  std::vector<std::string> rest = {datei("4"), datei("5"), datei("6"), datei("7"), datei("8"), u};
  zuletztdateien[1] = a;
  zuletztdateien[2] = b;
  zuletztdateien[3] = w;
  for (size_t i = 0; i < rest.size(); ++i) zuletztdateien[4 + i] = rest[i];

  // Written as newly passed; it need not exist under that spelling.
  std::string gross = tmp.file("WAND.TVK");
  zuletzteintragen(gross);
  // The old spelling sat in slot 3, so only a and b shift down; slots 4 to 9 keep their places.
  EXPECT_EQ(liste(9), (std::vector<std::string>{gross, a, b, rest[0], rest[1], rest[2], rest[3], rest[4], u}));

  std::string umlautgross = tmp.file("\xC3\x84PFEL.tvk");
  zuletzteintragen(umlautgross);
  EXPECT_EQ(zuletztdateien[1], umlautgross);
  EXPECT_EQ(zuletztdateien[2], gross);
  // The match was in slot 9, so everything before it shifts by one and rest[4] goes from 8 to 9.
  EXPECT_EQ(zuletztdateien[9], rest[4]);
}

TEST_F(ZuletztTest, EintragenNeuerDateiSchiebtLetzteHinausFehlendeAendertNichts) {
  std::string a = datei("a"), b = datei("b"), c = datei("c"), d = datei("d"), e = datei("e");
  zuletztdateien[1] = a;
  zuletztdateien[2] = b;
  zuletztdateien[3] = c;
  zuletztdateien[4] = d;
  auto vorher = zuletztdateien;
  zuletzteintragen(tmp.file("fehlt"));
  EXPECT_EQ(zuletztdateien, vorher);

  zuletzteintragen(e);
  // With zuletztanzahl at 4, d drops out instead of moving to slot 5.
  EXPECT_EQ(liste(5), (std::vector<std::string>{e, a, b, c, ""}));
}
