// Values of the program's own files: reals are written so that they read back
// to the same value (never as INF or NAN), numbers are held to their ranges,
// and "#" lines take empty fields but no text that is no number.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "testsupport.h"
#include "util/dateifelder.h"
#include "util/zahltext.h"

TEST(Dateifelder, ReelleWerteKommenGenauZurueck) {
  for (double v : {0.0, -0.0, 297.0, 0.1, 0.1 + 0.2, 1.0 / 3.0, DBL_MAX, std::nextafter(DBL_MAX, 0.0), -DBL_MAX,
                   DBL_MIN, 1e-300, -2.5e-17}) {
    const std::string t = dateireell(v);
    double zurueck = 1;
    ASSERT_TRUE(textzureell(t, zurueck, false)) << t;
    EXPECT_EQ(zurueck, v) << t;
  }
  // Values with a short text keep the 23-character form.
  EXPECT_EQ(dateireell(297.0), " 2.97000000000000E+0002");
  EXPECT_EQ(dateireell(-0.5), "-5.00000000000000E-0001");
  for (long double v : {1.0L / 3.0L, 0.1L, std::nextafter(1.0L, 2.0L), -1e300L * 1e100L, 1.35L}) {
    const std::string t = dateireell(v);
    long double zurueck = 1;
    ASSERT_TRUE(textzuextended(t, zurueck, false)) << t;
    EXPECT_EQ(zurueck, v) << t;
  }
  EXPECT_EQ(dateireell(1.35L), " 1.35000000000000E+0000");
  EXPECT_EQ(dateireell(0.2f), " 2.00000002980232E-0001");
  for (double v : {HUGE_VAL, -HUGE_VAL, std::numeric_limits<double>::quiet_NaN()})
    EXPECT_THROW(dateireell(v), plat::IoError);
  EXPECT_THROW(dateireell(std::numeric_limits<long double>::infinity()), plat::IoError);
}

TEST(Dateifelder, TabelleLiestBereicheUndRautenzeilen) {
  tvktest::TempDir dir;
  int32_t a = 5, b = 0;
  double x = 1.5, y = 2.5;
  std::string text;
  auto tabelle = [&] {
    tfelder t;
    t.schalter(a, "Schalter")
        .ganz(b, "Anzahl", 0, 10)
        .zeile('#')
        .reell(x, "Breite", 0.0, 50.0)
        .offen(true)
        .reell(y, "Höhe", -1.0, 1.0)
        .ende()
        .text(text, "Name", 4);
    return t;
  };
  auto lies = [&](const std::string& inhalt) {
    const std::string datei = dir.file("t.txt");
    plat::writeFileBytes(datei, inhalt);
    plat::TextFile f;
    f.openRead(datei);
    tabelle().lesen(f);
  };
  lies("6\r\n3 und mehr\r\n 12.5 #  # \r\nabcd\r\n");
  EXPECT_EQ(a, 6);
  EXPECT_EQ(b, 3);
  EXPECT_EQ(x, 12.5);
  EXPECT_EQ(y, 2.5);  // the empty field keeps its value
  EXPECT_EQ(text, "abcd");

  struct Fall {
    const char* inhalt;
    const char* grund;
  };
  for (const Fall& f : {Fall{"7\r\n", "Schalter 7 (höchstens 6)"}, Fall{"5\r\n11\r\n", "Anzahl 11 (höchstens 10)"},
                        Fall{"5\r\n1\r\n0 # 0 # \r\n", "Breite 0 (größer als 0)"},
                        Fall{"5\r\n1\r\n1 # INF # \r\n", "Höhe: \"INF\" ist keine Zahl"},
                        Fall{"5\r\n1\r\n1 # NAN # \r\n", "Höhe: \"NAN\" ist keine Zahl"},
                        Fall{"5\r\n1\r\n1 # \r\nabcde\r\n", "Name mit 5 Zeichen (höchstens 4)"},
                        Fall{"5\r\nx\r\n", "Anzahl: \"x\" ist keine ganze Zahl"}}) {
    try {
      lies(f.inhalt);
      ADD_FAILURE() << f.inhalt;
    } catch (const tdateifehler& e) {
      EXPECT_STREQ(e.what(), f.grund);
    }
  }
}

// A rounded-integer field writes its whole number as the number texts round
// it (the half as read away from zero), and the text reads back to it.
TEST(Dateifelder, GerundeteWerteRundenWieDieZahltexte) {
  tvktest::TempDir dir;
  const std::string datei = dir.file("t.txt");
  struct Fall {
    double wert;
    const char* text;
  };
  for (const Fall& fall : {Fall{0.145 * 100, "15"}, Fall{-0.145 * 100, "-15"}, Fall{2.5, "3"}, Fall{-1.0, "-1"}}) {
    double w = fall.wert;
    {
      plat::TextFile f;
      f.create(datei);
      tfelder().gerundet(w, "Reservewert", INT32_MIN, INT32_MAX).schreiben(f);
      f.close();
    }
    EXPECT_EQ(tvktest::zeilen(datei), std::vector<std::string>{fall.text});
    plat::TextFile f;
    f.openRead(datei);
    tfelder().gerundet(w, "Reservewert", INT32_MIN, INT32_MAX).lesen(f);
    EXPECT_EQ(ganzzahltextgerundet(w), fall.text);
  }
}
