/*
 * Checks the message box functions through one table of boxes: caption, buttons, owner, the bool
 * made from the pressed button, and the text actually shown. A tvktest::Responder must exist
 * before a box is shown; it records the box and supplies the queued answer. The result and padding
 * tests pick their box by its index in the table.
 */
#include "util/meldung.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "testsupport.h"
#include "util/globale.h"

namespace {

using plat::IDCANCEL;
using plat::IDNO;
using plat::IDOK;
using plat::IDYES;

struct Box {
  const char* name;
  // Takes the text and the flag that the tests call final; the flag changes neither the caption
  // and buttons nor the padding checked below.
  std::function<bool(const std::string&, bool)> zeige;
  const char* caption;
  uint32_t typ;
  size_t grenze;  // texts up to this length are padded to grenze + 1
};

// The order is fixed: the case tables below refer to these entries by index. The lambdas bind the
// third argument of warnmeldung, so that both of its button sets fit the two-argument signature.
std::vector<Box> alleboxen() {
  return {
      {"fehlermeldung", fehlermeldung, "Fehler", plat::MB_OK | plat::MB_ICONERROR, 50},
      {"warnmeldung", [](const std::string& t, bool f) { return warnmeldung(t, f, false); }, "Warnung",
       plat::MB_YESNO | plat::MB_ICONWARNING, 70},
      {"warnmeldung okabbruch", [](const std::string& t, bool f) { return warnmeldung(t, f, true); }, "Warnung",
       plat::MB_OKCANCEL | plat::MB_ICONWARNING, 70},
      {"hinweismeldung", hinweismeldung, "Hinweis", plat::MB_YESNO | plat::MB_ICONINFORMATION, 70},
      {"bestaetigung", bestaetigung, "Bestätigen", plat::MB_OK | plat::MB_ICONINFORMATION, 70},
      {"bestaetigungabbruch", bestaetigungabbruch, "Bestätigen", plat::MB_OKCANCEL | plat::MB_ICONINFORMATION, 70},
  };
}

TEST(Meldung, CaptionKnoepfeUndBesitzer) {
  for (const Box& b : alleboxen()) {
    for (bool final : {true, false}) {
      // A new Responder for each call keeps boxes[0] the box just shown.
      tvktest::Responder r;
      b.zeige("Text", final);
      ASSERT_EQ(r.boxes.size(), 1u) << b.name;
      EXPECT_EQ(r.boxes[0].caption, b.caption) << b.name;
      EXPECT_EQ(r.boxes[0].type, b.typ) << b.name;
      EXPECT_EQ(r.boxes[0].owner, hauptfenster) << b.name;
    }
  }
}

TEST(Meldung, ErgebnisJeKnopf) {
  struct Fall {
    size_t box;
    int antwort;
    bool ergebnis;
  };
  const Fall faelle[] = {
      {0, IDOK, true},     {0, IDCANCEL, true},  // the error box is always true
      {1, IDYES, true},    {1, IDNO, false},    {1, IDCANCEL, false},
      {2, IDOK, true},     {2, IDCANCEL, false},
      {3, IDYES, true},    {3, IDNO, false},    {3, IDCANCEL, false},
      {4, IDOK, true},
      {5, IDOK, true},     {5, IDCANCEL, false},
  };
  auto boxen = alleboxen();
  for (const auto& f : faelle) {
    tvktest::Responder r;
    // The answer has to be queued before the box is shown, since the call returns with the result.
    r.answers.push_back(f.antwort);
    EXPECT_EQ(boxen[f.box].zeige("Frage?", true), f.ergebnis) << boxen[f.box].name << " " << f.antwort;
  }
}

// "|" is a line break; the blanks come from the caller's text length.
TEST(Meldung, ZeilenumbruchUndAuffuellen) {
  tvktest::Responder r;
  const std::string text33 = "Datei nicht gefunden|Bitte prüfen";  // 33 characters, 34 bytes
  ASSERT_EQ(text33.size(), 34u);
  fehlermeldung(text33, true);
  fehlermeldung(text33, false);
  // Padding goes to 50 + 1 = 51 characters, and 51 - 33 leaves 18 blanks. Counting the 34 bytes
  // would leave 17.
  for (const auto& box : r.boxes) EXPECT_EQ(box.text, "Datei nicht gefunden\rBitte prüfen" + std::string(18, ' '));

  struct Fall {
    size_t box;
    size_t laenge;
    size_t blanks;
  };
  // At the limit one blank is still added, one character above it none: 50 gives 1, 51 gives 0.
  // Box 5 has the limit 70, so 10 characters get 71 - 10 = 61 blanks.
  const Fall faelle[] = {
      {0, 50, 1}, {0, 51, 0}, {0, 1, 50}, {0, 0, 51},
      {1, 70, 1}, {1, 71, 0}, {3, 70, 1}, {3, 71, 0}, {4, 70, 1}, {5, 71, 0}, {5, 10, 61},
  };
  auto boxen = alleboxen();
  for (const auto& f : faelle) {
    // This inner Responder takes the box of the round although r is still alive.
    tvktest::Responder rr;
    std::string text(f.laenge, 'x');
    boxen[f.box].zeige(text, true);
    ASSERT_EQ(rr.boxes.size(), 1u);
    EXPECT_EQ(rr.boxes[0].text, text + std::string(f.blanks, ' ')) << boxen[f.box].name << " " << f.laenge;
  }
}

TEST(Meldung, UmlauteZaehlenAlsEinZeichen) {
  tvktest::Responder r;
  std::string text;
  for (int i = 0; i < 50; ++i) text += "ä";  // 50 characters, 100 bytes
  fehlermeldung(text, true);
  warnmeldung(text, true, false);
  ASSERT_EQ(r.boxes.size(), 2u);
  // Counted in bytes, 100 would exceed the limit of 50 and the blank would be missing. The warning
  // pads to 71, so it adds 71 - 50 = 21.
  EXPECT_EQ(r.boxes[0].text, text + " ");
  EXPECT_EQ(r.boxes[1].text, text + std::string(21, ' '));
}

}  // namespace
