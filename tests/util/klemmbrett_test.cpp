// The clipboard line buffer: the private record byte for byte, the typed
// lines, plain result lines and rows pasted from a spreadsheet.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/clipboard.h"
#include "platform/dialog.h"
#include "platform/system.h"
#include "platform/window.h"
#include "testsupport.h"
#include "util/klemmbrett.h"

using namespace std::string_literals;

namespace {

// Records the caption and control texts of every builder dialog.
struct Dialogleser : tvktest::Responder {
  struct Bild {
    std::string titel;
    std::vector<std::string> texte;
  };
  void dialog(plat::Hwnd h) override {
    Bild b{plat::getWindowText(h), {}};
    for (int id = 100; id <= 120; ++id)
      if (plat::getDlgItem(h, id)) b.texte.push_back(plat::getDlgItemText(h, id));
    dialoge.push_back(b);
  }
  std::vector<Bild> dialoge;
};

std::string record() { return plat::clipboardGet(klemmbrettformat).value_or("<keiner>"); }

}  // namespace

TEST(Klemmbrett, RecordIsWindows1252LinesWithCrLfAndAZero) {
  tklemmbrett k;
  EXPECT_TRUE(k.nichtsdrin());
  ASSERT_TRUE(k.schreiben(false));
  EXPECT_EQ(record(), "\0"s);  // an empty list: only the zero byte

  k.plusstr("abc");
  k.plusint(12);
  ASSERT_TRUE(k.schreiben(false));
  EXPECT_EQ(record(), "abc\r\n12\r\n\0"s);
  EXPECT_EQ(record().size(), 10u);

  k.init();
  k.plusstr("Maß €");
  k.plusstr("");
  k.plusstr("Ω");  // not in Windows-1252
  ASSERT_TRUE(k.schreiben(false));
  EXPECT_EQ(record(), "Ma\xDF \x80\r\n\r\n?\r\n\0"s);
  EXPECT_FALSE(plat::clipboardHas(plat::CF_TEXT));

  tklemmbrett l;
  ASSERT_TRUE(l.lesen());
  EXPECT_EQ(l.zeichenketten, (std::vector<std::string>{"Maß €", "", "?"}));
}

TEST(Klemmbrett, TypedLinesAndTheirReading) {
  tklemmbrett k;
  k.plusbyte(200);
  k.pluschar(U'ä');
  k.plusint(-7);
  k.pluslint(2147483647);
  k.plussint(-128);
  k.plussing(0.5f);
  k.plusdoub(1.5);
  k.plusstr("x1");
  k.plusstr("");
  k.plusstr("300");
  EXPECT_EQ(k.zeichenketten, (std::vector<std::string>{"200", "ä", "-7", "2147483647", "-128", "0.500000000",
                                                       "1.500000000", "x1", "", "300"}));
  ASSERT_TRUE(k.schreiben(false));

  tklemmbrett l;
  ASSERT_TRUE(l.lesen());
  uint8_t b = 0;
  char32_t c = 0;
  int32_t i = 0, li = 0;
  int8_t si = 0;
  float f = 0;
  double d = 0;
  EXPECT_TRUE(l.getbyte(b));
  EXPECT_TRUE(l.getchar(c));
  EXPECT_TRUE(l.getint(i));
  EXPECT_TRUE(l.getlint(li));
  EXPECT_TRUE(l.getsint(si));
  EXPECT_TRUE(l.getsing(f));
  EXPECT_TRUE(l.getdoub(d));
  EXPECT_EQ(b, 200);
  EXPECT_EQ(c, U'ä');
  EXPECT_EQ(i, -7);
  EXPECT_EQ(li, 2147483647);
  EXPECT_EQ(si, -128);
  EXPECT_EQ(f, 0.5f);
  EXPECT_EQ(d, 1.5);

  // "x1" is no integer: 0 and true. An empty line has no character: false.
  i = 99;
  EXPECT_TRUE(l.getint(i));
  EXPECT_EQ(i, 0);
  EXPECT_FALSE(l.getchar(c));
  EXPECT_EQ(l.mycount, 9);  // the failed read moved the cursor on as well
  EXPECT_FALSE(l.istleer());
  EXPECT_TRUE(l.getbyte(b));
  EXPECT_EQ(b, 300 & 0xFF);  // the low byte of the integer
  EXPECT_TRUE(l.istleer());
  std::string s = "bleibt";
  EXPECT_FALSE(l.getstr(s));
  EXPECT_EQ(s, "bleibt");
  EXPECT_EQ(l.mycount, 11);

  l.setcountaufnull();
  EXPECT_TRUE(l.getstr(s));
  EXPECT_EQ(s, "200");
}

TEST(Klemmbrett, ForeignRecordsSplitIntoLines) {
  struct Fall {
    std::string block;
    std::vector<std::string> zeilen;
  };
  const Fall faelle[] = {
      {"a\r\nb"s, {"a", "b"}},                // the last line without line end is kept
      {"a\r\n\r\n"s, {"a", ""}},              // CR LF CR LF: a last empty line
      {"a\nb\n"s, {"a", "b"}},                // LF alone ends a line too
      {"a\rb\r\n"s, {"a\rb"}},                // a CR elsewhere stays in the line
      {"a\r\nb\0c\r\n"s, {"a", "b"}},         // the text ends at the zero byte
      {"\xE4\r\n"s, {"ä"}},                   // Windows-1252 to UTF-8
      {""s, {}},
      {"\0"s, {}},
  };
  for (const Fall& f : faelle) {
    ASSERT_TRUE(plat::clipboardSet({{klemmbrettformat, f.block}}));
    tklemmbrett k;
    k.plusstr("alt");
    EXPECT_TRUE(k.lesen());
    EXPECT_EQ(k.zeichenketten, f.zeilen) << testing::PrintToString(f.block);
    EXPECT_EQ(k.mycount, 0);
  }

  // Without the record: false and an empty list, even with text on the clipboard.
  ASSERT_TRUE(plat::clipboardSetText("a\r\nb\r\n"));
  tklemmbrett k;
  k.plusstr("alt");
  EXPECT_FALSE(k.lesen());
  EXPECT_TRUE(k.nichtsdrin());
}

TEST(Klemmbrett, RecordsAboveOneMillionBytesAreRefused) {
  Dialogleser antwort;
  ASSERT_TRUE(plat::clipboardSetText("vorher"));
  tklemmbrett k;
  // 999997 characters + CR LF + zero byte = 1000000 bytes; the umlaut counts as one.
  k.plusstr(std::string(999996, 'a') + "ä");
  EXPECT_TRUE(k.schreiben(false));
  EXPECT_EQ(record().size(), 1000000u);
  EXPECT_TRUE(antwort.dialoge.empty());

  ASSERT_TRUE(plat::clipboardSetText("vorher"));
  k.zeichenketten[0] += "b";
  EXPECT_FALSE(k.schreiben(false));
  EXPECT_FALSE(k.schreiben(true));
  ASSERT_EQ(antwort.dialoge.size(), 2u);
  EXPECT_EQ(antwort.dialoge[0].titel, "Fehler");
  EXPECT_NE(std::find(antwort.dialoge[0].texte.begin(), antwort.dialoge[0].texte.end(), "Speicherüberlauf !"),
            antwort.dialoge[0].texte.end());
  // The clipboard is not touched.
  EXPECT_EQ(plat::clipboardGet(plat::CF_TEXT).value_or(""), "vorher");
  EXPECT_FALSE(plat::clipboardHas(klemmbrettformat));
}

TEST(Klemmbrett, TextLinesGoAsPlainTextWithConfirmation) {
  tvktest::Responder antwort;
  ttextklemmbrett t;
  EXPECT_FALSE(t.kopieren(true));  // no buffer before init
  ASSERT_TRUE(t.init());
  EXPECT_EQ(t.add("Profil HEB 200", 0), 1);
  EXPECT_EQ(t.add("Maß Ω", 0), 2);
  ASSERT_TRUE(t.kopieren(true));
  EXPECT_EQ(plat::clipboardGet(plat::CF_TEXT).value_or(""), "Profil HEB 200\r\nMaß Ω\r\n");
  EXPECT_FALSE(plat::clipboardHas(klemmbrettformat));
  ASSERT_EQ(antwort.boxes.size(), 1u);
  EXPECT_EQ(antwort.boxes[0].text.substr(0, antwort.boxes[0].text.find_last_not_of(' ') + 1), "Ins Klemmbrett kopiert.");

  ASSERT_TRUE(t.init());  // empties the buffer
  EXPECT_EQ(t.add("x", 0), 1);
  ASSERT_TRUE(t.kopieren(false));
  EXPECT_EQ(antwort.boxes.size(), 1u);
  EXPECT_EQ(plat::clipboardGet(plat::CF_TEXT).value_or(""), "x\r\n");
}

TEST(KlemmbrettAuslesen, SpreadsheetPaste) {
  using Zeilen = std::vector<std::vector<double>>;
  struct Fall {
    const char* wozu;
    std::string text;
    Zeilen zeilen;
  };
  const Fall faelle[] = {
      {"header skipped, decimal comma", "x\ty\r\n1.5\t2\r\n3\t4,25\r\n", {{1.5, 2}, {3, 4.25}}},
      {"no delimiter: every field is the whole line", "3.5\r\n", {{3.5, 3.5}}},
      {"doubled semicolon collapses", "1;;2\r\n", {{1, 2}}},
      {"semicolons with decimal commas", "1,5;2,5\r\n-3;4e2\r\n", {{1.5, 2.5}, {-3, 400}}},
      {"blanks, last line without line end", "  1,5   2,5", {{1.5, 2.5}}},
      {"empty cells and a leading tab", "\t1\t\t2\r\n", {{1, 2}}},
      {"empty lines", "\r\n\r\n7\t8\r\n\r\n", {{7, 8}}},
      {"a third column is not looked at", "1\t2\t3\r\n", {{1, 2}}},
      {"LF only", "1\t2\n3\t4\n", {{1, 2}, {3, 4}}},
      {"garbage", "abc\r\n1\tabc\r\n#;%\r\n1.2.3\t4\r\n1.000,5\t2\r\n", {}},
      {"CR without LF stays in the line", "1\t2\r3\t4", {}},
      {"nothing", "", {}},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.wozu);
    ASSERT_TRUE(plat::clipboardSetText(f.text));
    tklemmbrett_auslesen a;
    int32_t n = -1;
    ASSERT_TRUE(a.lesen(n, 100, 2));
    ASSERT_EQ(n, static_cast<int32_t>(f.zeilen.size()));
    for (size_t z = 0; z < f.zeilen.size(); ++z)
      for (size_t s = 0; s < 2; ++s)
        EXPECT_EQ(a.get_double(int32_t(z + 1), int32_t(s + 1)), f.zeilen[z][s]) << z << "," << s;
  }
}

TEST(KlemmbrettAuslesen, RowLimitBoundsAndMissingText) {
  std::string text;
  for (int i = 1; i <= 150; ++i) text += std::to_string(i) + "\t" + std::to_string(-i) + "\r\n";
  ASSERT_TRUE(plat::clipboardSetText(text));
  tklemmbrett_auslesen a;
  int32_t n = 0;
  ASSERT_TRUE(a.lesen(n, 100, 2));
  EXPECT_EQ(n, 99);
  EXPECT_EQ(a.get_double(99, 2), -99.0);
  for (auto [z, s] : std::initializer_list<std::pair<int, int>>{{100, 1}, {0, 1}, {1, 0}, {1, 3}, {-5, -5}})
    EXPECT_EQ(a.get_double(z, s), 0.0);

  // A later call starts afresh; the rows of the earlier one no longer count.
  ASSERT_TRUE(plat::clipboardSetText("5\t6\r\n"));
  ASSERT_TRUE(a.lesen(n, 100, 2));
  EXPECT_EQ(n, 1);
  EXPECT_EQ(a.get_double(2, 1), 0.0);

  ASSERT_TRUE(plat::clipboardSet({{klemmbrettformat, "1\r\n\0"s}}));
  n = 42;
  EXPECT_FALSE(a.lesen(n, 100, 2));
  EXPECT_EQ(n, 42);

  // Own delimiters join the list.
  ASSERT_TRUE(plat::clipboardSetText("1|2\r\n"));
  a.add_delimiter('|');
  ASSERT_TRUE(a.lesen(n, 100, 2));
  EXPECT_EQ(n, 1);
  EXPECT_EQ(a.get_double(1, 2), 2.0);
}

TEST(KlemmbrettAuslesen, DatesInTheUsersRegionalFormatAndInGerman) {
  struct Fall {
    const char* region;
    const char* text;
  };
  // 24.12.2015 is day 42362 after 30.12.1899.
  const Fall faelle[] = {
      {"en_US", "12/24/2015\t1\r\n12/24/15 12:00\t2\r\n24.12.2015\t3\r\n"},
      {"en_GB", "24/12/2015\t1\r\n24/12/2015 12:00\t2\r\n24.12.2015\t3\r\n"},
      {"de_DE", "24.12.2015\t1\r\n24.12.15 12:00\t2\r\n24.12.2015\t3\r\n"},
  };
  for (const Fall& f : faelle) {
    plat::setRegionalFormat(f.region);
    tklemmbrett_auslesen a;
    a.setdatumvorhanden();
    ASSERT_TRUE(plat::clipboardSetText(f.text));
    int32_t n = 0;
    ASSERT_TRUE(a.lesen(n, 100, 2)) << f.region;
    ASSERT_EQ(n, 3) << f.region;
    EXPECT_EQ(a.get_double(1, 1), 42362.0) << f.region;
    EXPECT_EQ(a.get_double(2, 1), 42362.5) << f.region;
    EXPECT_EQ(a.get_double(3, 1), 42362.0) << f.region;
  }
  plat::setRegionalFormat("");
}

TEST(KlemmbrettAuslesen, OneDateColumn) {
  tklemmbrett_auslesen a;
  a.setdatumvorhanden();
  // 24.12.2015 is day 42362 after 30.12.1899.
  ASSERT_TRUE(plat::clipboardSetText(
      "Datum\tWert\r\n24.12.2015\t3,5\r\n25.12.2015 12:00\t4\r\n1\t2\r\n31.02.2015\t1\r\n01.03.1899 06:00\t5\r\n"));
  int32_t n = 0;
  ASSERT_TRUE(a.lesen(n, 100, 2));
  ASSERT_EQ(n, 3);
  EXPECT_EQ(a.get_datumistinspalte_nr(), 1);
  EXPECT_EQ(a.get_double(1, 1), 42362.0);
  EXPECT_EQ(a.get_double(1, 2), 3.5);
  EXPECT_EQ(a.get_double(2, 1), 42363.5);
  EXPECT_EQ(a.get_double(3, 1), -304.25);  // before 1899 the time counts away from zero

  // Once the date moves to another column no further row is taken.
  ASSERT_TRUE(plat::clipboardSetText("24.12.2015\t1\r\n2\t25.12.2015\r\n26.12.2015\t3\r\n"));
  ASSERT_TRUE(a.lesen(n, 100, 2));
  EXPECT_EQ(n, 1);
  EXPECT_EQ(a.get_datumistinspalte_nr(), 1);
}
