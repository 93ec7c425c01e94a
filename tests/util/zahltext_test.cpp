#include "util/zahltext.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

struct Reellfall {
  int breite, stellen;
  double wert;
  const char* text;
};

void PrintTo(const Reellfall& f, std::ostream* os) {
  *os << "(" << f.breite << ", " << f.stellen << ", " << f.wert << ")";
}

TEST(Zahltext, ReellzahltextStandardform) {
  const Reellfall faelle[] = {
      {0, 0, 297.0, " 2.97000000000000E+0002"},
      {0, 0, -297.0, "-2.97000000000000E+0002"},
      {0, 0, 0.3, " 3.00000000000000E-0001"},
      {0, 0, 0.0, " 0.00000000000000E+0000"},
      {0, 0, -0.0, " 0.00000000000000E+0000"},
      {0, 0, 1.0 / 3.0, " 3.33333333333333E-0001"},
      {0, 0, 2.0 / 3.0, " 6.66666666666667E-0001"},
      {0, 0, 1e300, " 1.00000000000000E+0300"},
      {0, 0, -1.7976931348623157e308, "-1.79769313486232E+0308"},
      {0, 0, 5e-324, " 4.94065645841247E-0324"},
  };
  for (const auto& f : faelle) {
    EXPECT_EQ(reellzahltext(f.breite, f.stellen, f.wert), f.text) << ::testing::PrintToString(f);
    std::string t;
    reellzahlstr(t, f.breite, f.stellen, f.wert);
    EXPECT_EQ(t, f.text);
  }
}

TEST(Zahltext, ReellzahltextFestkomma) {
  const Reellfall faelle[] = {
      {10, 3, 1.5, "     1.500"},
      {3, 3, 1234.5678, "1234.568"},  // the width is a minimum
      {8, 2, -1.5, "   -1.50"},
      {-5, 2, 1.5, "1.50"},
      {0, 2, 2.675, "2.68"},   // the half as read, though the binary value lies below it
      {0, 1, 0.25, "0.3"},     // an exact half away from zero
      {0, 3, 0.0005, "0.001"},
      {0, 3, 0.1 + 0.2, "0.300"},
      // At most 15 significant digits; later decimals are zeros.
      {0, 18, 0.1, "0.100000000000000000"},
      {0, 20, 1.5, "1.50000000000000000000"},
      {0, 2, 123456789012345.678, "123456789012346.00"},
      {0, 17, 1.0 / 3.0, "0.33333333333333300"},
      {0, 20, 1.0 / 3000.0, "0.00033333333333333300"},
      // Rounds to zero: no minus sign.
      {0, 2, -0.001, "0.00"},
      {0, 3, 1e-20, "0.000"},
      // Integer part beyond 15 digits: short exponent form, never padded.
      {0, 2, 1e20, "1E20"},
      {30, 2, -1.5e20, "-1.5E20"},
      {0, 1, 999999999999999.96, "1E15"},
      {0, 2, 123456789012345678.0, "1.23456789012346E17"},
      // No point to align: right-aligned to the width.
      {6, 2, kInf, "   INF"},
      {0, 2, -kInf, "-INF"},
      {0, -1, 2.5, "3"},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(reellzahltext(f.breite, f.stellen, f.wert), f.text) << ::testing::PrintToString(f);
}

// The value is rounded as the user reads it: its 15 significant digits, to
// the decimals shown, an exact half away from zero, alike for both signs.
TEST(Zahltext, FestkommaRundetDieGeleseneHaelfte) {
  struct Fall {
    double wert;
    int stellen;
    const char* text;
  };
  const Fall faelle[] = {
      {1.5 * 0.39, 2, "0.59"},  // 0.585, binary 0.58499999999999996...
      {0.585, 2, "0.59"},
      {0.125, 2, "0.13"},       // exact in binary too
      {1.005, 2, "1.01"},
      {0.045, 2, "0.05"},
      {243.0 / 12.0, 1, "20.3"},
      {20.25, 1, "20.3"},
      {24.45, 1, "24.5"},
      {244.5 / 10.0, 1, "24.5"},
      {0.58499999999999, 2, "0.58"},
      {0.58500000000001, 2, "0.59"},
      {9.995, 2, "10.00"},      // the carry adds a digit
      {0.95, 1, "1.0"},
      {0.5, 0 - 1, "1"},
      // 15 significant digits are kept as they are; a 16th is first rounded
      // into the 15th, which may then make the half.
      {0.123456789012345, 15, "0.123456789012345"},
      {0.123456789012345, 14, "0.12345678901235"},
      {123456789012.345, 2, "123456789012.35"},
      {0.5849999999999999, 2, "0.59"},  // 15 digits: 0.585000000000000
      {0.1234567890123449, 15, "0.123456789012345"},
      {1234567890123.4449, 2, "1234567890123.44"},
      {0.0, 2, "0.00"},
      {0.004999, 2, "0.00"},
      {0.005, 2, "0.01"},
      {1e15, 2, "1E15"},
      {999999999999999.0, 2, "999999999999999.00"},
      {1e-20, 2, "0.00"},
      {1e-20, 21, "0.000000000000000000010"},
      {5e-21, 20, "0.00000000000000000001"},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(::testing::Message() << f.wert << " / " << f.stellen);
    EXPECT_EQ(reellzahltext(0, f.stellen, f.wert), f.text);
    std::string t;
    reellzahlstr(t, 0, f.stellen, f.wert);
    EXPECT_EQ(t, f.text);
    // The negative mirrors it; what rounds to zero has no minus sign.
    const std::string neg = reellzahltext(0, f.stellen, -f.wert);
    const bool null = std::string(f.text).find_first_of("123456789") == std::string::npos;
    EXPECT_EQ(neg, null ? std::string(f.text) : "-" + std::string(f.text));
    EXPECT_EQ(reellzahltext(12, f.stellen, -f.wert).find_first_not_of(' '),
              neg.find('E') == std::string::npos && neg.size() < 12 ? 12 - neg.size() : 0);
    // A calculation that goes on with the printed value gets the value of this text.
    EXPECT_EQ(reellzahltext(0, f.stellen, static_cast<double>(rundedezimal(f.wert, f.stellen))), f.text);
    EXPECT_EQ(reellzahltext(0, f.stellen, static_cast<double>(rundedezimal(-f.wert, f.stellen))), neg);
  }
  // The short form and the column layout round alike.
  EXPECT_EQ(reellzahltextkurz(0, 2, 0.585), "0.59");
  EXPECT_EQ(reellzahltextkurz(0, 3, -0.0455), "-0.046");
  EXPECT_EQ(reellzahltextkurz(0, 2, -0.004999), "0");
  EXPECT_EQ(reellzahltext(8, 1, 20.25), "    20.3");
}

// Whole-number texts of reals (table cells, axis and isoline labels) round
// by the same rule.
TEST(Zahltext, GanzzahltextGerundetRundetDieGeleseneHaelfte) {
  struct Fall {
    double wert;
    int breite;
    const char* text;
  };
  const Fall faelle[] = {
      {0.145 * 100, 0, "15"},  // 14.499999999999998 in binary
      {-0.145 * 100, 0, "-15"},
      {2.5, 0, "3"},
      {-2.5, 0, "-3"},
      {14.49999999999999, 0, "15"},  // 16 digits: 14.5000000000000 as read
      {14.4999999999999, 0, "14"},   // 15 digits
      {0.4999, 0, "0"},
      {-0.4999, 0, "0"},
      {-0.5, 0, "-1"},
      {0.0, 3, "  0"},
      {0.145 * 100, 4, "  15"},
      {-1234.5, 3, "-1235"},           // the width is a minimum
      {999999999999999.4, 0, "999999999999999"},
      {1e15, 0, "1E15"},
      {-2.5e20, 0, "-2.5E20"},
      {kInf, 0, "INF"},
  };
  for (const Fall& f : faelle) EXPECT_EQ(ganzzahltextgerundet(f.wert, f.breite), f.text) << f.wert;
  // The value of a text of 0 decimals is that whole number.
  EXPECT_EQ(rundedezimal(0.145L * 100, 0), 15.0L);
  EXPECT_EQ(rundedezimal(-0.5L, 0), -1.0L);
  EXPECT_EQ(rundedezimal(1.5 * 0.39, 2), 0.59L);
  EXPECT_TRUE(std::isinf(rundedezimal(-std::numeric_limits<long double>::infinity(), 2)));
  EXPECT_TRUE(std::isnan(rundedezimal(std::numeric_limits<long double>::quiet_NaN(), 2)));
}

// What the writers put into files reads back to a value whose text is the
// same text again.
TEST(Zahltext, FestkommaTextBleibtNachLesenGleich) {
  std::mt19937_64 gen(11);
  std::uniform_real_distribution<double> mantisse(-10.0, 10.0);
  std::uniform_int_distribution<int> hoch(-12, 14), stellen(1, 18);
  for (int i = 0; i < 20000; ++i) {
    const double v = mantisse(gen) * std::pow(10.0, hoch(gen));
    const int n = stellen(gen);
    const std::string t = reellzahltext(0, n, v);
    double r = 0;
    ASSERT_TRUE(textzureell(t, r, false)) << t;
    EXPECT_EQ(reellzahltext(0, n, r), t) << v << " / " << n;
  }
  // Texts at exact halves round up once and then stay.
  for (double v : {0.585, 0.125, 1.005, 0.045, 20.25, 24.45, -0.585, -24.45}) {
    const std::string t = reellzahltext(0, 2, v);
    double r = 0;
    ASSERT_TRUE(textzureell(t, r, false));
    EXPECT_EQ(reellzahltext(0, 2, r), t);
  }
}

// A size shows the decimals it holds, at least the edit's, up to 6; so one
// other than 0 never shows as 0, and the text reads back as the size.
TEST(Zahltext, GroessentextZeigtKeineGroesseAlsNull) {
  struct Fall {
    int stellen;
    double wert;
    const char* text;
  };
  for (const Fall& f : {Fall{1, 2.5, "2.5"}, {1, 0.03, "0.03"}, {1, 0.049, "0.049"}, {2, 0.004, "0.004"},
                        {1, -0.004, "-0.004"}, {1, 0.0, "0.0"}, {1, 1e-9, "0.000000"}, {3, 0.0007, "0.0007"},
                        {1, 0.35, "0.35"}, {1, 1.25, "1.25"}, {1, 0.06, "0.06"}, {3, 0.2, "0.200"},
                        // Arithmetic noise in the last digits of a real.
                        {3, 0.45 - 0.1, "0.350"}, {1, 3 * 0.1, "0.3"}, {3, 101.06 - 101.0, "0.060"},
                        // More than 6 decimals: the nearest with 6.
                        {1, 1.0 / 3.0, "0.333333"}, {1, 12.34567891, "12.345679"}}) {
    SCOPED_TRACE(f.wert);
    EXPECT_EQ(groessentext(0, f.stellen, f.wert), f.text);
  }
  EXPECT_EQ(groessentext(6, 1, 0.03), "  0.03");
}

// A single shows the decimals that tell it from its neighbours, and its
// text reads back as the same single; a single kept in tenths shows as
// millimetres and comes back from them.
TEST(Zahltext, GroessentextEinerSingleGibtSieZurueck) {
  for (float w : {0.35f, 1.25f, 0.06f, 0.004f, 2.5f, 33.0f, 0.049f, 1234.5677f, 123.456f, 0.000125f}) {
    SCOPED_TRACE(w);
    const std::string t = groessentext(6, 1, w);
    float v = 0;
    ASSERT_TRUE(textzusingle(trimmeleerzeichen(t), v, false)) << t;
    EXPECT_EQ(v, w) << t;
  }
  for (float zehntel : {0.6f, 3.5f, 12.5f, 0.3f, 25.0f, 0.04f, 0.49f, 123.4567f}) {
    SCOPED_TRACE(zehntel);
    const std::string t = groessentext(6, 1, zehntel, 10.0);
    double mm = 0;
    ASSERT_TRUE(textzureell(trimmeleerzeichen(t), mm, false)) << t;
    EXPECT_EQ(static_cast<float>(mm * 10.0), zehntel) << t;
  }
  EXPECT_EQ(groessentext(0, 1, 0.35f), "0.35");
  EXPECT_EQ(groessentext(0, 1, 1.25f), "1.25");
  EXPECT_EQ(groessentext(0, 1, 0.06f), "0.06");
  EXPECT_EQ(groessentext(0, 1, 15.0f), "15.0");
  EXPECT_EQ(groessentext(0, 1, 0.6f, 10.0), "0.06");
  EXPECT_EQ(groessentext(0, 1, 3.5f, 10.0), "0.35");
  EXPECT_EQ(groessentext(0, 1, 12.5f, 10.0), "1.25");
  EXPECT_EQ(groessentext(0, 1, 30.0f, 10.0), "3.0");
  // A single that needs more than 6 decimals: the nearest with 6.
  EXPECT_EQ(groessentext(0, 1, 2.2f / 3.0f), "0.733333");
}

TEST(Zahltext, ReellzahltextWissenschaftlichMitBreite) {
  const Reellfall faelle[] = {
      {16, 0, 1500.0, " 1.5000000E+3"},
      {10, 0, 1.0, " 1.0E+0"},
      {10, 0, -0.00012, "-1.2E-4"},
      {10, 0, 1e100, " 1.0E+100"},  // only leading exponent zeros go
      {10, 0, 1e-100, " 1.0E-100"},
      {10, 0, 0.0, " 0.0E+0"},
      {11, 0, 9.96, " 9.96E+0"},
      {10, 0, 9.96, " 1.0E+1"},
      // Below width 10 the layout keeps one digit after the point.
      {5, 0, 1500.0, " 1.5E+3"},
      {-3, 0, 1500.0, " 1.5E+3"},
  };
  for (const auto& f : faelle)
    EXPECT_EQ(reellzahltext(f.breite, f.stellen, f.wert), f.text) << ::testing::PrintToString(f);
}

TEST(Zahltext, ReellzahltextKurz) {
  const Reellfall faelle[] = {
      {0, 4, 2.0, "2"},
      {0, 3, 2.5, "2.5"},
      {0, 3, 4.0, "4"},
      {0, 3, 100.0, "100"},  // zeros of the integer part stay
      {10, 3, 2.5, "     2.5"},
      {0, 2, 1e20, "1E20"},      // exponent digits stay
      {12, 0, 1e10, " 1.000E+10"},  // no decimals given: nothing removed
  };
  for (const auto& f : faelle) {
    EXPECT_EQ(reellzahltextkurz(f.breite, f.stellen, f.wert), f.text) << ::testing::PrintToString(f);
    std::string t;
    reellzahltextkurz(f.breite, f.stellen, t, f.wert);
    EXPECT_EQ(t, f.text);
  }
}

TEST(Zahltext, Exponenttext) {
  struct Fall {
    int stellen;
    double wert;
    std::string text;
  };
  const Fall faelle[] = {
      {2, 1500.0, " 1.50E+3"},
      {-2, 1500.0, " 1.50E+3"},
      {0, 1.0, " 1E+0"},
      {0, 1.5, " 1.5E+0"},
      {0, 0.001, " 1E-3"},
      {3, -0.000123, "-1.230E-4"},
      {1, 0.0, " 0.0E+0"},
      {100, 1.0, " 1." + std::string(40, '0') + "E+0"},
  };
  for (const auto& f : faelle) {
    EXPECT_EQ(exponenttext(f.stellen, f.wert), f.text) << f.stellen << " " << f.wert;
    std::string t;
    exponenttext(f.stellen, t, f.wert);
    EXPECT_EQ(t, f.text);
  }
}

TEST(Zahltext, Ganzzahltext) {
  struct Fall {
    int32_t wert;
    int breite;
    const char* text;
  };
  const Fall faelle[] = {
      {7, 4, "   7"},      {12345, 2, "12345"}, {-5, 3, " -5"}, {0, 0, "0"},
      {5, -3, "5"},        {INT32_MIN, 0, "-2147483648"},
  };
  for (const auto& f : faelle) {
    EXPECT_EQ(ganzzahltext(f.wert, f.breite), f.text);
    std::string t;
    ganzzahlstr(t, f.wert, f.breite);
    EXPECT_EQ(t, f.text);
  }
  EXPECT_EQ(ganzzahlgrenzetext(false), " 32767");
  EXPECT_EQ(ganzzahlgrenzetext(true), " 2147483646");
}

TEST(Zahltext, TextzureellLiestBeideTrennzeichen) {
  struct Fall {
    const char* text;
    bool gut;
    double wert;
  };
  const Fall faelle[] = {
      {" 3,5 ", true, 3.5},
      {"3.5", true, 3.5},
      {".5", true, 0.5},
      {" .5", true, 0.5},
      {"7.", true, 7.0},
      {"7. ", true, 7.0},
      {"-.5", true, -0.5},
      {"+2.5e3", true, 2500.0},
      {"1E-3", true, 0.001},
      {",25", true, 0.25},
      {".", true, 0.0},
      {"1e-400", true, 0.0},  // underflow reads as zero
      {"1,2,3", false, 0},    // only the first comma becomes a point
      {"1.5.2", false, 0},
      {"1 000", false, 0},
      {"", false, 0},
      {"   ", false, 0},
      {"-", false, 0},
      {"e5", false, 0},
      {"1e", false, 0},
      {"1e+", false, 0},
      {"--1", false, 0},
      {"0x10", false, 0},
      {"inf", false, 0},
      {"nan", false, 0},
      {"1e400", false, 0},  // never stored as infinity
      {"3\t", false, 0},
      {"3a", false, 0},
  };
  for (const auto& f : faelle) {
    double ziel = 42.0;
    EXPECT_EQ(textzureell(f.text, ziel, false), f.gut) << f.text;
    EXPECT_EQ(ziel, f.gut ? f.wert : 42.0) << f.text;
    ziel = 42.0;
    EXPECT_EQ(textzureell(f.text, ziel, true), f.gut) << f.text;
    EXPECT_EQ(ziel, f.wert) << f.text;
    ziel = 42.0;
    EXPECT_EQ(textzureellodernull(f.text, ziel), f.gut) << f.text;
    EXPECT_EQ(ziel, f.wert) << f.text;
  }
}

TEST(Zahltext, ExtendedUndSingleLesenInIhremTyp) {
  long double e = 1.0L;
  ASSERT_TRUE(textzuextended("0,1", e, true));
  EXPECT_EQ(e, 0.1L);
  EXPECT_NE(e, static_cast<long double>(0.1));
  ASSERT_TRUE(textzuextended("1e4000", e, true));
  EXPECT_EQ(e, 1e4000L);
  EXPECT_FALSE(textzuextended("1e5000", e, false));
  EXPECT_EQ(e, 1e4000L);
  EXPECT_FALSE(textzuextended("x", e, true));
  EXPECT_EQ(e, 0.0L);

  float s = 1.0f;
  ASSERT_TRUE(textzusingle(" 0,1", s, true));
  EXPECT_EQ(s, 0.1f);
  EXPECT_FALSE(textzusingle("1e39", s, false));  // beyond single range
  EXPECT_EQ(s, 0.1f);
  EXPECT_FALSE(textzusingle("1e39", s, true));
  EXPECT_EQ(s, 0.0f);

  double d = 0;
  EXPECT_FALSE(textzureell("1e4000", d, false));
}

// Every text the writers produce reads back to the value it denotes.
TEST(Zahltext, GeschriebeneTexteLesenSichZurueck) {
  const double fuenfzehn[] = {297.0, 0.3, -0.001, 1e-300, 123456789012345.0, 1.7e308, -42.0, 0.0};
  for (double v : fuenfzehn) {
    double r = -1;
    ASSERT_TRUE(textzureell(reellzahltext(0, 0, v), r, false)) << v;
    EXPECT_EQ(r, v);
    ASSERT_TRUE(textzureell(reellzahltext(0, 6, v), r, false)) << v;
    ASSERT_TRUE(textzureell(reellzahltext(14, 0, v), r, false)) << v;
  }
  // 17 significant digits identify every double.
  std::mt19937_64 gen(7);
  for (int i = 0; i < 2000; ++i) {
    uint64_t bits = gen();
    double v;
    std::memcpy(&v, &bits, sizeof v);
    if (!std::isfinite(v)) continue;
    double r = 0;
    ASSERT_TRUE(textzureell(exponenttext(16, v), r, false)) << exponenttext(16, v);
    EXPECT_EQ(r, v) << exponenttext(16, v);
    ASSERT_TRUE(textzureell(reellzahltext(26, 0, v), r, false));
    EXPECT_EQ(r, v) << reellzahltext(26, 0, v);
  }
}

TEST(Zahltext, GanzzahlLesen) {
  struct Fall {
    const char* text;
    bool gut;
    int32_t wert;
  };
  const Fall faelle[] = {
      {"42", true, 42},
      {"  -42 ", true, -42},
      {"+7", true, 7},
      {"2147483647", true, INT32_MAX},
      {"-2147483648", true, INT32_MIN},
      {"2147483648", false, 0},  // overflow does not wrap
      {"99999999999999999999999", false, 0},
      {"4 2", false, 0},
      {"", false, 0},
      {"-", false, 0},
      {"3.0", false, 0},
      {"3,0", false, 0},
      {"0x1F", false, 0},
      {"\t5", false, 0},
  };
  for (const auto& f : faelle) {
    int32_t ziel = 99;
    EXPECT_EQ(textzuganzzahl(f.text, ziel, false), f.gut) << f.text;
    EXPECT_EQ(ziel, f.gut ? f.wert : 99) << f.text;
    EXPECT_EQ(textzuganzzahl(f.text, ziel, true), f.gut) << f.text;
    EXPECT_EQ(ziel, f.wert) << f.text;
    ziel = 99;
    EXPECT_EQ(textzuganzzahlodernull(f.text, ziel), f.gut) << f.text;
    EXPECT_EQ(ziel, f.wert) << f.text;
  }
}

TEST(Zahltext, ByteLesenModulo256) {
  struct Fall {
    const char* text;
    bool gut;
    uint8_t wert;
  };
  const Fall faelle[] = {
      {"300", true, 44}, {"255", true, 255}, {"256", true, 0},          {"-1", true, 255},
      {" 7 ", true, 7},  {"abc", false, 0},  {"4294967296", false, 0}, {"1.5", false, 0},
  };
  for (const auto& f : faelle) {
    uint8_t ziel = 9;
    EXPECT_EQ(textzubyte(f.text, ziel, false), f.gut) << f.text;
    EXPECT_EQ(ziel, f.gut ? f.wert : 9) << f.text;
    EXPECT_EQ(textzubyte(f.text, ziel, true), f.gut) << f.text;
    EXPECT_EQ(ziel, f.wert) << f.text;
  }
}

TEST(Zahltext, Pruefungen) {
  struct Fall {
    const char* text;
    int code;
  };
  for (const Fall& f : {Fall{"2e38", 2}, Fall{"1e38", 0}, Fall{"-2e38", 2}, Fall{" 1,5 ", 0}, Fall{"1,000,5", 1},
                        Fall{"abc", 1}, Fall{"", 1}, Fall{"1e5000", 2}, Fall{"1e-5000", 0}})
    EXPECT_EQ(pruefereelltext(f.text), f.code) << f.text;
  for (const Fall& f : {Fall{"-32768", 2}, Fall{"32767", 0}, Fall{"-32767", 0}, Fall{" 12 ", 0}, Fall{"x", 1},
                        Fall{"1.5", 1}, Fall{"99999999999", 2}})
    EXPECT_EQ(pruefeganzzahltext(f.text), f.code) << f.text;
  for (const Fall& f : {Fall{"2147483647", 2}, Fall{"2147483646", 0}, Fall{"-2147483646", 0},
                        Fall{"-2147483647", 2}, Fall{"-2147483648", 2}, Fall{"1e3", 1}})
    EXPECT_EQ(pruefeganzzahltextgrenze(f.text), f.code) << f.text;
}

TEST(Zahltext, TrimmtNurLeerzeichen) {
  EXPECT_EQ(trimmeleerzeichen("  a b  "), "a b");
  EXPECT_EQ(trimmeleerzeichen("\ta\n"), "\ta\n");
  std::string e = "x";
  trimmeleerzeichen("   ", e);
  EXPECT_EQ(e, "");
}

// The process locale (a German one writes and reads ",") changes nothing.
TEST(Zahltext, UnabhaengigVomLocale) {
  std::string alt = std::setlocale(LC_ALL, nullptr);
  const char* gesetzt = nullptr;
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "de_DE@euro"})
    if ((gesetzt = std::setlocale(LC_ALL, name))) break;
  if (!gesetzt) GTEST_SKIP() << "no German locale installed";
  ASSERT_STREQ(std::localeconv()->decimal_point, ",");
  EXPECT_EQ(reellzahltext(10, 3, 1.5), "     1.500");
  EXPECT_EQ(reellzahltext(0, 0, 297.0), " 2.97000000000000E+0002");
  EXPECT_EQ(exponenttext(2, 1500.0), " 1.50E+3");
  double d = 0;
  EXPECT_TRUE(textzureell("3.25", d, true));
  EXPECT_EQ(d, 3.25);
  long double e = 0;
  EXPECT_TRUE(textzuextended("3.25", e, true));
  EXPECT_EQ(e, 3.25L);
  EXPECT_EQ(pruefereelltext("1.5"), 0);
  std::setlocale(LC_ALL, alt.c_str());
}

}  // namespace
