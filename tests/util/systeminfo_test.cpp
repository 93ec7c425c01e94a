/*
 * Checks the reading of processor data and uptime from text, the rounding of clock rates, the
 * processor name tables and the info dialog that shows such facts. The parsers get fixed strings,
 * so their results do not depend on the machine. For the dialog, a recorder is set up first and
 * copies the texts while systeminfodialog runs; the test then searches the copy. The last test
 * shows the facts of the machine it runs on and can therefore compare only the beginnings of rows.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "dialogs/diavemo.h"
#include "dialogs/systeminfodialog.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "testsupport.h"
#include "util/systeminfo.h"

namespace {

// Records the title and the control texts of every dialog, in id order.
struct Mitschrift : tvktest::Responder {
  // Both lists grow by one entry per dialog, so index i in each belongs to the i-th dialog
  // recorded.
  std::vector<std::string> titel;
  std::vector<std::vector<std::string>> zeilen;
  void dialog(plat::Hwnd h) override {
    titel.push_back(plat::getWindowText(h));
    std::vector<std::string> z;
    // Ids without a control are skipped, so a position in z does not give the id; the tests search
    // by text instead.
    for (int id = 101; id <= 200; ++id)
      if (plat::getDlgItem(h, id)) z.push_back(plat::getDlgItemText(h, id));
    zeilen.push_back(z);
  }
};

bool enthaelt(const std::vector<std::string>& z, const std::string& s) {
  return std::find(z.begin(), z.end(), s) != z.end();
}

// Searching backwards from position 0 can match only at the start, which makes rfind a prefix
// test.
bool beginnt(const std::vector<std::string>& z, const std::string& anfang) {
  return std::any_of(z.begin(), z.end(), [&](const std::string& t) { return t.rfind(anfang, 0) == 0; });
}

}  // namespace

TEST(SysteminfoTest, TaktNormalisierung) {
  struct Fall {
    long double mhz;
    // roh is the clock rounded to whole MHz, normal the nearest step to roh: 2394.454 gives 2394,
    // which is 4 from 2390 and 6 from 2400, so 2390.
    int32_t roh, normal;
  } faelle[] = {
      {2394, 2394, 2390},     {2396, 2396, 2400},     {1466, 1466, 1466},     {1999.6L, 2000, 2000},
      {2394.454L, 2394, 2390}, {733.3L, 733, 733},     {2345, 2345, 2350},     {2340, 2340, 2333},
      // Ties between two steps go to the larger one.
      {10, 10, 20},           {2363, 2363, 2366},     {2385, 2385, 2390},     {2327, 2327, 2333},
      // Halves round to the even number before the steps apply.
      {2394.5L, 2394, 2390},  {2395.5L, 2396, 2400},
      {2099, 2099, 2100},     {0.4L, 0, 0},
      // No clock at all.
      {0, 0, 0},              {-5, 0, 0},             {1e30L, 0, 0},
  };
  // The row 2394.5 depends on rounding to even: rounded up it would be 2395, a tie between 2390
  // and 2400 that goes to 2400 instead of 2390.
  for (const Fall& f : faelle) {
    ttakt t = taktnormalisieren(f.mhz);
    EXPECT_EQ(t.roh, f.roh) << static_cast<double>(f.mhz);
    EXPECT_EQ(t.normal, f.normal) << static_cast<double>(f.mhz);
  }
  // NaN compares false with every limit, so a plain range check does not catch it; it must still
  // end as no clock.
  EXPECT_EQ(taktnormalisieren(std::numeric_limits<long double>::quiet_NaN()).normal, 0);
}

TEST(SysteminfoTest, ProzessornamenOhneMarkenname) {
  struct Fall {
    // Which value decides depends on the model: for Intel family 6, model 5 the cache size in KB
    // picks between Celeron, Pentium II and Xeon, while for model 8 the brand number 1, 2 or 3
    // does. Vendor 0 has no table and gives an empty name.
    int32_t hersteller, familie, modell, marke, cache;
    const char* name;
  } faelle[] = {
      {1, 4, 1, 0, 0, "Intel 486DX Processor"},
      {1, 4, 7, 0, 0, "Write-Back Enhanced Intel DX2 Processor"},
      {1, 4, 4, 0, 0, "Intel 486 Processor"},
      {1, 5, 9, 0, 0, "Pentium"},
      {1, 6, 5, 0, 0, "Celeron"},
      {1, 6, 5, 0, 2048, "Pentium II Xeon"},
      {1, 6, 5, 0, 512, "Pentium II"},
      {1, 6, 6, 0, 128, "Celeron"},
      {1, 6, 7, 0, 1024, "Pentium III Xeon"},
      {1, 6, 8, 1, 0, "Celeron"},
      {1, 6, 8, 2, 0, "Pentium III"},
      {1, 6, 8, 3, 0, "Pentium III Xeon"},
      {1, 6, 10, 0, 0, "Pentium III Xeon"},
      {1, 6, 13, 0, 0, "P6 (Model 13)"},
      {1, 15, 0, 14, 0, "Xeon"},
      {1, 15, 0, 5, 0, "Pentium 4"},
      {1, 7, 0, 0, 0, "P7"},
      {2, 5, 4, 0, 0, "Cyrix GXm"},
      {2, 3, 0, 0, 0, "3x86"},
      {3, 5, 2, 0, 0, "AMD-K5 (Model 2)"},
      {3, 5, 8, 0, 0, "AMD-K6(R) -2"},
      {3, 5, 12, 0, 0, "Unknown AMD Model"},
      {3, 6, 0, 0, 0, "Unknown AMD Chip"},
      {4, 6, 0, 0, 0, "Crusoe"},
      {0, 6, 0, 0, 0, ""},
  };
  // The message leaves out brand and cache, so rows that differ only in these are told apart by
  // the expected name.
  for (const Fall& f : faelle)
    EXPECT_EQ(prozessornamenstabelle(f.hersteller, f.familie, f.modell, f.marke, f.cache), f.name)
        << f.hersteller << " " << f.familie << " " << f.modell;
}

TEST(SysteminfoTest, CpuinfoDesErstenProzessors) {
  // The second entry has another vendor and clock. A parser that read on past the first would
  // return AMD and 800 MHz and fail below.
  const std::string text =
      "processor\t: 0\n"
      "vendor_id\t: GenuineIntel\n"
      "cpu family\t: 6\n"
      "model\t\t: 158\n"
      "model name\t: Intel(R) Core(TM) i5-8400 CPU @ 2.80GHz\n"
      "stepping\t: 10\n"
      "cpu MHz\t\t: 2394.454\n"
      "cache size\t: 9216 KB\n"
      "flags\t\t: fpu vme tsc mmx sse sse2 lm\n"
      "\n"
      "processor\t: 1\n"
      "vendor_id\t: AuthenticAMD\n"
      "cpu MHz\t\t: 800.000\n";
  tprozessor p;
  ASSERT_TRUE(prozessorauscpuinfo(text, p));
  EXPECT_EQ(p.herstellernr, 1);
  EXPECT_EQ(p.hersteller, "Intel");
  EXPECT_EQ(p.familie, 6);
  EXPECT_EQ(p.modell, 158);
  EXPECT_EQ(p.stepping, 10);
  EXPECT_EQ(p.name, "Intel(R) Core(TM) i5-8400 CPU @ 2.80GHz");
  EXPECT_EQ(p.l2cache, 9216);
  EXPECT_EQ(p.rohmhz, 2394);
  // The clock passes through the same steps as above: 2394.454 to 2394 to 2390.
  EXPECT_EQ(p.mhz, 2390);
  EXPECT_TRUE(p.mmx);
  // The bit positions are those of the CPUID feature flags in EDX of leaf 1: fpu 0, vme 1, tsc 4,
  // mmx 23, sse 25, sse2 26. The flag lm is not among them and must set no bit.
  EXPECT_EQ(p.merkmale, (1u << 0) | (1u << 1) | (1u << 4) | (1u << 23) | (1u << 25) | (1u << 26));
}

TEST(SysteminfoTest, CpuinfoOhneMarkennameUndKaputt) {
  // Without a brand string the tables name the processor.
  tprozessor p;
  // The same p serves all calls in this test, so each check also shows that nothing is left over
  // from the call before.
  ASSERT_TRUE(prozessorauscpuinfo(
      "processor : 0\nvendor_id : GenuineIntel\ncpu family : 6\nmodel : 8\ncache size : 256 KB\n", p));
  EXPECT_EQ(p.name, "Pentium III");
  EXPECT_EQ(p.mhz, 0);
  EXPECT_FALSE(p.mmx);

  // An unknown vendor without a name or clock: read, but nothing to name.
  ASSERT_TRUE(prozessorauscpuinfo("processor\t: 0\nBogoMIPS\t: 48.00\nCPU implementer\t: 0x41\n", p));
  EXPECT_EQ(p.hersteller, "Unknown");
  // p held "Pentium III" until this call; the empty name proves that it was reset.
  EXPECT_EQ(p.name, "");

  // Broken values are skipped; no processor entry means nothing was read.
  ASSERT_TRUE(prozessorauscpuinfo("processor: 0\ncpu family: x\nmodel:\ncpu MHz: abc\nkein doppelpunkt\n:\n", p));
  EXPECT_EQ(p.familie, 0);
  EXPECT_EQ(p.rohmhz, 0);
  EXPECT_FALSE(prozessorauscpuinfo("", p));
  // Vendor and name alone do not count: without a "processor" line the result is false, and the
  // name X must not remain in p.
  EXPECT_FALSE(prozessorauscpuinfo("vendor_id : GenuineIntel\nmodel name : X\n", p));
  EXPECT_EQ(p.name, "");
}

TEST(SysteminfoTest, Laufzeit) {
  long double s = 0;
  // Only the first number, the seconds since the start, is taken; the second is ignored.
  EXPECT_TRUE(laufzeitausuptime("2959.78 12141.61\n", s));
  EXPECT_NEAR(static_cast<double>(s), 2959.78, 1e-9);
  EXPECT_FALSE(laufzeitausuptime("", s));
  EXPECT_FALSE(laufzeitausuptime("-3 1", s));
  EXPECT_FALSE(laufzeitausuptime("x", s));
}

TEST(SysteminfoTest, DasInfoFeldZeigtDieFakten) {
  tsystemfakten f;
  f.version = "Debian GNU/Linux 12 6.1.0";
  f.cpu.gelesen = true;
  f.cpu.name = "AMD EPYC";
  // 1999.6 becomes 2000, shown below with two decimals as "2000.00 MHz".
  f.cpu.mhz = taktnormalisieren(1999.6L).normal;
  f.sprache = "German (Germany)";
  f.gestartetbekannt = true;
  // The order is year, month, day, hour, minute, second; the dialog turns it round and pads with
  // zeros.
  f.gestartet = {2024, 3, 7, 8, 5, 9};
  f.rechnername = "buero";
  f.ordner_windows = "/etc/";
  f.ordner_system = "/usr/lib";
  f.ordner_temp = "/tmp/";
  f.ordner_start = "/home/Anna/";
  f.ordner_programm = "/opt/Talvernoskarde/";
  f.breite = 1920;
  f.nutzbreite = 1902;
  f.hoehe = 1080;
  f.nutzhoehe = 1019;
  // These give a second pair of rows labelled "Breite" and "Höhe", so only the whole text, such as
  // "Breite: 8", tells them from the screen size.
  f.basisx = 8;
  f.basisy = 16;

  Mitschrift m;
  systeminfodialog(f);
  ASSERT_EQ(m.titel.size(), 1u);
  EXPECT_EQ(m.titel[0], "Info");
  const auto& z = m.zeilen[0];
  for (const char* s : {"Windows-Version: Debian GNU/Linux 12 6.1.0", "CPU: AMD EPYC", "CPU-Speed: 2000.00 MHz",
                        "Sprache: German (Germany)", "Windows gestartet: 07.03.2024 08:05:09", "Name: buero",
                        "Windows: /etc/", "System: /usr/lib", "Temp: /tmp/", "Start: /home/Anna/",
                        "Programm: /opt/Talvernoskarde/", "Breite: 1920 / 1902", "Höhe: 1080 / 1019", "Breite: 8",
                        "Höhe: 16"})
    EXPECT_TRUE(enthaelt(z, s)) << s;
  EXPECT_TRUE(beginnt(z, "OK"));

  // A processor that could not be read drops its two rows; so do an unknown
  // clock, computer name and start time.
  f.cpu.gelesen = false;
  f.rechnername.clear();
  f.gestartetbekannt = false;
  f.wow64 = true;
  systeminfodialog(f);
  ASSERT_EQ(m.zeilen.size(), 2u);
  const auto& y = m.zeilen[1];
  EXPECT_TRUE(enthaelt(y, "Windows-Version: Debian GNU/Linux 12 6.1.0 (64bit)"));
  // The prefix "CPU" covers both the name row and the "CPU-Speed" row.
  for (const char* s : {"CPU", "Name: ", "Windows gestartet"}) EXPECT_FALSE(beginnt(y, s)) << s;

  // Name and clock have separate conditions: with mhz 0 only the clock row goes.
  f.cpu.gelesen = true;
  f.cpu.mhz = 0;
  systeminfodialog(f);
  EXPECT_TRUE(enthaelt(m.zeilen[2], "CPU: AMD EPYC"));
  EXPECT_FALSE(beginnt(m.zeilen[2], "CPU-Speed"));
}

TEST(SysteminfoTest, DasInfoFeldDiesesRechners) {
  Mitschrift m;
  systeminfodialog();
  ASSERT_EQ(m.titel.size(), 1u);
  EXPECT_TRUE(beginnt(m.zeilen[0], "Windows-Version: "));
  EXPECT_TRUE(beginnt(m.zeilen[0], "Breite: "));
  EXPECT_TRUE(beginnt(m.zeilen[0], "OK"));
}
