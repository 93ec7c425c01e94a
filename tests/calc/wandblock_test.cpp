// The wall block of the data file.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>

#include "calc/laermwand.h"
#include "platform/textfile.h"
#include "testsupport.h"

namespace {

// Splits at CR LF. A last line without an ending is kept, and an ending at the very end adds no
// empty line, so "a\r\nb\r\n" and "a\r\nb" both give two lines.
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

// The reverse of zeilenvon. The tests save a block, change single lines by index and join them
// again for loading.
std::string zeilentext(const std::vector<std::string>& z) {
  std::string t;
  for (const std::string& s : z) t += s + "\r\n";
  return t;
}

// Fixture for saving and loading the wall block through real files in a temporary directory. The
// global berechnet decides whether the curve belongs to the block, so SetUp sets it to 1 and the
// test without a curve sets it to 0.
class Wandblock : public ::testing::Test {
 protected:
  void SetUp() override {
    teilsicherheitskonzept = 5;
    berechnet = 1;
    wand = std::make_unique<tlaermwand>();
    mylaermwand = wand.get();
  }
  void TearDown() override {
    mylaermwand = nullptr;
    berechnet = 0;
  }

  std::string speichern(const tlaermwand& w) {
    std::string pfad = dir.file("wand.txt");
    plat::TextFile f;
    f.create(pfad);
    w.save(f);
    // The file is closed before its bytes are read back, so that all of the output is in it.
    f.close();
    return plat::readFileBytes(pfad);
  }
  // Reads the bytes into the given wall, which need not be the one in mylaermwand. The tests use
  // this to load into a fresh object.
  void laden(tlaermwand& w, const std::string& bytes) {
    std::string pfad = dir.file("lesen.txt");
    plat::writeFileBytes(pfad, bytes);
    plat::TextFile f;
    f.openRead(pfad);
    w.load(f);
  }

  tvktest::TempDir dir;
  std::unique_ptr<tlaermwand> wand;
};

// Every value in the block, in file order (line 5 is derived).
std::vector<long double> werte(const tlaermwand& w) {
  return {w.boeschungsneigung, w.reibungswinkel, w.kohaesion, w.wichtedesbodens, w.wandreibung_passiv_alt,
          w.wandreibung_passiv_neu, w.korrektur_reib, w.korrektur_kkoh, w.my_moment, w.my_hkraft,
          w.moment_eingabe_verke, w.hkraft_eingabe_verke, w.max_moment, w.x0, w.pfahlbreite, w.tief1, w.tief,
          w.dtief, w.eta_erdwider, w.theta, w.dtheta, w.thetar, w.betar, w.phir, w.deltar, w.deltatief,
          w.hilfslinie, w.fugenlaenge, w.flaeche, w.xlinks, w.xrechts, w.yunten, w.yoben, w.eph_d, w.eph_k,
          w.eph2_d, w.eph2_k, w.sigeph};
}

TEST_F(Wandblock, Rundreise) {
  tlaermwand& w = *wand;
  w.boeschungsneigung = 33.69L;
  w.wandreibung_passiv_alt = 0.666L;
  w.mitkorrektur = 5;
  w.korrektur_reib = 0.93456L;
  w.korrektur_kkoh = 1.0L;
  w.my_moment = 303.66L;
  w.my_hkraft = 110.46L;
  w.tief = 4.1651514L;
  // A third has no finite decimal or binary form, so it shows how many digits survive the file.
  w.theta = -1.0L / 3.0L;
  w.thetar = w.theta * 3.14159265358979323846L / 180;
  w.eph_d = 550.138873L;
  w.eph_k = 770.1944222L;
  w.eph2_d = 439.678873L;
  w.eph2_k = 615.5504222L;
  w.anziter = 1112;
  w.mitseiten = 6;
  w.artplotwert = 3;
  w.anzfelder = 2;
  // anzfelder is the index of the last curve point, not the number of points: the value 2 means
  // the points 0, 1 and 2.
  for (size_t i = 0; i <= 2; ++i) {
    w.hor[i] = -1.25L * i;
    w.mom[i] = 100.0L + i;
    w.epi[i] = 0.5L * i;
  }

  std::vector<std::string> z = zeilenvon(speichern(w));
  // 38 lines stand in the block whatever the curve holds, the last of them the curve's anzfelder.
  // One line per point follows.
  ASSERT_EQ(z.size(), 38u + 3u);
  EXPECT_EQ(z[0], " 3.36900000000000E+0001");
  EXPECT_EQ(z[4], " 1.50000000000000E+0001");  // the wall-friction angle, 0.5 x 30
  EXPECT_EQ(z[5], " 6.66000000000000E-0001 #  5.00000000000000E-0001 # 5 # 0.9346 # 1.0000 # ");
  EXPECT_EQ(z[27], "1112");
  EXPECT_EQ(z[28], "6");
  EXPECT_EQ(z[33], " 5.50138873000000E+0002 #  7.70194422200000E+0002 # ");
  EXPECT_EQ(z[36], "3");
  EXPECT_EQ(z[37], "2");
  EXPECT_EQ(z[38], "0.000 100.000 0.000");
  EXPECT_EQ(z[40], "-2.500 102.000 1.000");

  tlaermwand neu;
  laden(neu, zeilentext(z));
  std::vector<long double> a = werte(w), b = werte(neu);
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    // Index 6 in werte is korrektur_reib: 0.93456 is written as 0.9346, far outside the tolerance
    // below. A value inserted earlier in werte would shift this index.
    if (i == 6) continue;  // the factors are stored with four decimals
    // The file holds 15 significant digits, so the allowed difference grows with the value. The 1
    // in the sum keeps it above zero for values of 0.
    EXPECT_NEAR(static_cast<double>(b[i]), static_cast<double>(a[i]), 1e-13 * (1 + std::fabs(a[i]))) << i;
  }
  EXPECT_EQ(neu.korrektur_reib, 0.9346L);
  EXPECT_EQ(neu.boeschungsneigung, 33.69L);
  EXPECT_EQ(neu.mitkorrektur, 5);
  EXPECT_EQ(neu.anziter, 1112);
  EXPECT_EQ(neu.mitseiten, 6);
  EXPECT_EQ(neu.artplotwert, 3);
  EXPECT_EQ(neu.anzfelder, 2);
  EXPECT_EQ(neu.hor[2], -2.5L);
  EXPECT_EQ(neu.mom[2], 102.0L);
  EXPECT_EQ(neu.epi[2], 1.0L);
  // Plot value 3 takes epi with its sign reversed: 0.5 x 2 = 1.0 is returned as -1.0.
  EXPECT_EQ(neu.getplotwert(2), -1.0L);
}

TEST_F(Wandblock, AeltereVersion) {
  tlaermwand& w = *wand;
  // Values other than the defaults, so the test notices if loading an old block leaves them
  // standing.
  w.mitkorrektur = 5;
  w.korrektur_reib = 0.5L;
  w.korrektur_kkoh = 0.5L;
  plat::TextFile f;
  f.openRead(std::string(TVK_TEST_DATA) + "/laermwand_alt.txt");
  w.load(f);
  // The block must use up the file to its end. A line too few or too many would shift whatever is
  // read after it.
  EXPECT_TRUE(f.eof());
  EXPECT_EQ(w.boeschungsneigung, 33.69L);
  EXPECT_EQ(w.reibungswinkel, 32.5L);
  EXPECT_EQ(w.kohaesion, 2.0L);
  EXPECT_EQ(w.wichtedesbodens, 19.0L);
  // One value on line 6: the old ratio; the new one and the correction take their defaults.
  EXPECT_EQ(w.wandreibung_passiv_alt, 0.666L);
  EXPECT_EQ(w.wandreibung_passiv_neu, 0.5L);
  EXPECT_EQ(w.mitkorrektur, 6);
  EXPECT_EQ(w.korrektur_reib, 1.0L);
  EXPECT_EQ(w.korrektur_kkoh, 1.0L);
  // Line 5 (the angle) is not used: the angle follows from the ratio.
  EXPECT_EQ(getwandreibungswinkel(), static_cast<double>(0.5L * 32.5L));
  EXPECT_EQ(w.pfahlbreite, 0.8L);
  EXPECT_EQ(w.tief, 4.17L);
  EXPECT_EQ(w.dtheta, -6.103515625e-5L);
  EXPECT_EQ(w.anziter, 1112);
  EXPECT_EQ(w.mitseiten, 5);
  EXPECT_EQ(w.yoben, 0.5L);
  // A single force on lines 34 and 35 stands for both.
  EXPECT_EQ(w.eph_d, 550.14L);
  EXPECT_EQ(w.eph_k, 550.14L);
  EXPECT_EQ(w.eph2_d, 439.68L);
  EXPECT_EQ(w.eph2_k, 439.68L);
  EXPECT_EQ(w.sigeph, 377.0L);
  EXPECT_EQ(w.artplotwert, 1);
  EXPECT_EQ(w.anzfelder, 2);
  EXPECT_EQ(w.getplotwert(1), 144.6L);
  EXPECT_EQ(w.hor[2], -100.0L);
  EXPECT_EQ(w.epi[2], -12.5L);
}

TEST_F(Wandblock, OhneBerechnungKeineKurve) {
  berechnet = 0;
  wand->anzfelder = 2;
  std::vector<std::string> z = zeilenvon(speichern(*wand));
  // Without a calculation the count line is left out along with the points: 38 - 1 = 37 lines.
  EXPECT_EQ(z.size(), 37u);

  tlaermwand neu;
  // Marks that must survive, since loading with berechnet at 0 ends before the curve.
  neu.anzfelder = 7;
  neu.mom[0] = 3.0L;
  z.push_back("5");  // would be a count if it were read
  laden(neu, zeilentext(z));
  EXPECT_EQ(neu.anzfelder, 7);
  EXPECT_EQ(neu.mom[0], 3.0L);
}

TEST_F(Wandblock, LeereKurve) {
  // As the index of the last point, -1 means no points at all. The count line is still written.
  wand->anzfelder = -1;
  std::vector<std::string> z = zeilenvon(speichern(*wand));
  ASSERT_EQ(z.size(), 38u);
  EXPECT_EQ(z[37], "-1");
  tlaermwand neu;
  laden(neu, zeilentext(z));
  EXPECT_EQ(neu.anzfelder, -1);
}

TEST_F(Wandblock, ZuLangeKurveWirdAbgelehnt) {
  wand->anzfelder = 0;
  std::vector<std::string> z = zeilenvon(speichern(*wand));
  ASSERT_EQ(z.size(), 39u);
  z[37] = "4001";
  // With the point already saved there are 4002 lines, more than a last index of 4001 needs. The
  // error therefore comes from the count and not from an early end of the file.
  for (int i = 0; i < 4001; ++i) z.push_back("1.000 2.000 3.000");
  tlaermwand neu;
  neu.anzfelder = 5;
  try {
    laden(neu, zeilentext(z));
    FAIL() << "no error";
  } catch (const plat::IoError& e) {
    EXPECT_STREQ(e.what(), "Anzahl der Kurvenpunkte 4001 (höchstens 4000)");
  }
  // The count is checked before it is stored, so the refused block leaves the old one in place.
  EXPECT_EQ(neu.anzfelder, 5);

  z[37] = "4000";
  // The largest index allowed: the points 0 to 4000 are 4001 points, and the last one must be
  // filled too.
  laden(neu, zeilentext(z));
  EXPECT_EQ(neu.anzfelder, 4000);
  EXPECT_EQ(neu.epi[4000], 3.0L);
}

TEST_F(Wandblock, FehlerhafteFelder) {
  std::vector<std::string> z = zeilenvon(speichern(*wand));
  // Empty fields of "#" lines (older files have fewer) keep their values.
  z[5] = " # 0.4 # # ";
  z[33] = "7.5 #  # ";
  tlaermwand neu;
  // The empty third field does not keep this 5. It sets mitkorrektur to 6, and both factors are
  // 1.0 afterwards.
  neu.mitkorrektur = 5;
  neu.eph_k = 2.5L;
  laden(neu, zeilentext(z));
  EXPECT_EQ(neu.wandreibung_passiv_neu, 0.4L);
  EXPECT_EQ(neu.mitkorrektur, 6);
  EXPECT_EQ(neu.korrektur_reib, 1.0L);
  EXPECT_EQ(neu.korrektur_kkoh, 1.0L);
  EXPECT_EQ(neu.eph_d, 7.5L);

  // Text that is no number is refused wherever it stands (it would be read
  // as another value), as are a short curve line and a file that ends early.
  struct Fall {
    size_t zeile;
    const char* text;
  };
  for (const Fall& f : {Fall{2, "fünf"}, Fall{27, "1.5x"}, Fall{38, "1.0 2.0"}, Fall{5, "abc # 0.4 # x # y # "},
                        Fall{5, "0.5 # 0.4 # 5 # INF # 1.0 # "}, Fall{33, "7.5 # ? # "}}) {
    // A fresh copy for each case, so that exactly one line is wrong when the error is expected.
    std::vector<std::string> k = z;
    k[f.zeile] = f.text;
    EXPECT_THROW(laden(neu, zeilentext(k)), plat::IoError) << f.text;
  }
  // 30 lines end inside the 38 lines that this block needs.
  z.resize(30);
  EXPECT_THROW(laden(neu, zeilentext(z)), plat::IoError);
}

}  // namespace
