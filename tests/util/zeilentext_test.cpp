// The one cleaning of texts for line-based files and the take of a text as
// its file holds it.
#include <gtest/gtest.h>

#include <string>

#include "util/dateitext.h"
#include "util/zeilentext.h"

using namespace std::string_literals;

// A line break is one blank whatever its kind; a tab stays; every other
// control character is a blank. The take reports a changed text, and counts
// and names only characters the code page lacks.
TEST(Zeilentext, LineBreaksBecomeOneBlankAndOnlyLostCharactersAreNamed) {
  struct Fall {
    std::string text, zeile;
    bool ersetzt;
    int32_t gezaehlt;
  };
  const Fall faelle[] = {
      {"Tab\nZeile2", "Tab Zeile2", true, 0},
      {"Tab\rZeile2", "Tab Zeile2", true, 0},
      {"Tab\r\nZeile2", "Tab Zeile2", true, 0},
      {"\r\n\r\n", "  ", true, 0},
      {"a\n\rb", "a  b", true, 0},  // LF CR are two breaks
      {"a\r", "a ", true, 0},
      {"Tab\tZeile2", "Tab\tZeile2", false, 0},
      {"a\x01" "b\x7F" "c", "a b c", true, 0},
      {"ä € –", "ä € –", false, 0},
      {"", "", false, 0},
      {"Ω\r\nx", "? x", true, 1},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.text);
    if (f.gezaehlt == 0) {
      EXPECT_EQ(zeilentext(f.text), f.zeile);
      EXPECT_EQ(istzeilentext(f.text), f.zeile == f.text);
    }
    tdateitexte t;
    std::string s = f.text;
    EXPECT_EQ(t.nimm(s), f.ersetzt);
    EXPECT_EQ(s, f.zeile);
    EXPECT_EQ(t.geaendert(), f.gezaehlt);
    EXPECT_EQ(t.zeichenliste(), f.gezaehlt ? "Ω" : "");
  }
}
