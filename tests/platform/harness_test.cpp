// The test main's fallback responder: a box that no test expected fails the
// running test with its text and is answered like Escape, instead of waiting.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "platform/msgbox.h"

namespace {

TEST(Testrahmen, UnerwarteteMeldungScheitertMitIhremText) {
  static int antwort = 0;
  EXPECT_NONFATAL_FAILURE(
      antwort = plat::messageBox(nullptr, "Datei fehlt", "Fehler", plat::MB_YESNO | plat::MB_ICONERROR),
      "Datei fehlt");
  EXPECT_EQ(antwort, plat::IDNO);
  EXPECT_NONFATAL_FAILURE(antwort = plat::messageBox(nullptr, "Weiter?", "Frage", plat::MB_YESNOCANCEL), "Frage");
  EXPECT_EQ(antwort, plat::IDCANCEL);
}

}  // namespace
