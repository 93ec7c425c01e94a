// The engine's message and progress sink: boxes go to the installed sink, and
// progress texts and polls are passed on at most once per tact, the latest
// text of each line.
#include "util/meldesenke.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "meldeprotokoll.h"
#include "platform/msgbox.h"
#include "util/meldung.h"

namespace {

TEST(Meldesenke, BoxesGoToTheInstalledSink) {
  tvktest::Meldeprotokoll p;
  p.antworten = {2, plat::IDNO};
  EXPECT_EQ(dialogmeldungton("Fehler", "Eins|Zwei|", "OK      |Abbruch |", 1, 0), 2);
  EXPECT_FALSE(hinweismeldung("Weiter ?", true));
  EXPECT_EQ(dialogmeldung("Info", "Drei|", "OK      |", -1, 1), 1);  // the default button
  ASSERT_EQ(p.meldungen.size(), 3u);
  EXPECT_EQ(p.meldungen[0].caption, "Fehler");
  EXPECT_EQ(p.meldungen[0].zeilen(), (std::vector<std::string>{"Eins", "Zwei"}));
  EXPECT_TRUE(p.meldungen[0].ton);
  EXPECT_EQ(p.meldungen[1].caption, "Hinweis");
  EXPECT_EQ(p.meldungen[1].typ & plat::MB_YESNO, uint32_t(plat::MB_YESNO));
  EXPECT_FALSE(p.meldungen[2].ton);
}

TEST(Meldesenke, ProgressOncePerTactWithTheLatestTexts) {
  tvktest::Meldeprotokoll p;
  setzefortschrittstakt(50);
  fortschrittstarten(2);
  const auto anfang = std::chrono::steady_clock::now();
  int n = 0;
  std::string letzter;
  int bisher = 0;
  while (std::chrono::steady_clock::now() - anfang < std::chrono::milliseconds(180)) {
    letzter = "Schritt " + std::to_string(++n);
    fortschritttext(letzter, 1, 1);
    EXPECT_FALSE(abgebrochen());
    if (p.abfragen != bisher) {  // a poll went through: with the text just set
      bisher = p.abfragen;
      ASSERT_FALSE(p.texte.empty());
      EXPECT_EQ(p.texte.back(), (std::pair<int32_t, std::string>{1, letzter}));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  fortschrittbeenden();
  EXPECT_GT(n, 5);
  EXPECT_GE(p.abfragen, 1);
  EXPECT_LE(p.abfragen, 4);
  EXPECT_EQ(p.texte.size(), static_cast<size_t>(p.abfragen));
  // Nothing of a finished progress is passed on.
  fortschritttext("spät", 1, 1);
  EXPECT_FALSE(abgebrochen());
  EXPECT_EQ(p.texte.size(), static_cast<size_t>(p.abfragen));
}

TEST(Meldesenke, WithoutASinkThePlainOneAnswers) {
  tmeldesenke* alt = setzemeldesenke(nullptr);
  setzefortschrittstakt(0);
  fortschrittstarten(2);
  fortschritttext("x", 1, 1);
  EXPECT_FALSE(abgebrochen());
  fortschrittbeenden();
  EXPECT_EQ(dialogmeldung("Info", "a|", "OK      |ja      |", -2, 0), 2);
  setzefortschrittstakt(50);
  setzemeldesenke(alt);
}

}  // namespace
