// A long day's work does not make the program larger: a command that opens
// and closes a window, a dialog or menus, run a few dozen times, leaves none
// of them behind, neither with the toolkit nor as a handle, and the resident
// memory stays where it was.
#include <gtest/gtest.h>

#include <unistd.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "app/befehle.h"
#include "app/shellglobale.h"
#include "bedienung.h"
#include "calc/datensatz.h"
#include "platform/msgbox.h"
#include "platform/window.h"
#include "programm.h"
#include "util/globale.h"

namespace {

using namespace plat;

// Under the sanitizers freed memory is held back in quarantine: there only
// the windows and handles are counted.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool speicherzaehlt = false;
#else
constexpr bool speicherzaehlt = true;
#endif
#elif defined(__SANITIZE_ADDRESS__)
constexpr bool speicherzaehlt = false;
#else
constexpr bool speicherzaehlt = true;
#endif

// Resident memory in kB, after the allocator gave back what it holds free.
long resident() {
#ifdef __GLIBC__
  malloc_trim(0);
#endif
  std::ifstream f("/proc/self/statm");
  long gesamt = 0, seiten = 0;
  f >> gesamt >> seiten;
  return seiten * (sysconf(_SC_PAGESIZE) / 1024);
}

// The user at the keyboard, who names the file of the PDF printer.
struct Nutzer : shelltest::Bedienung {
  std::string pdf;
  std::string fileDialog(FileDialogRequest&) override { return pdf; }
};

struct Befehl {
  const char* name;
  std::vector<uint32_t> ids;  // one repetition
};

void PrintTo(const Befehl& b, std::ostream* o) { *o << b.name; }

class Dauerbetrieb : public shelltest::Programm, public ::testing::WithParamInterface<Befehl> {
 protected:
  void SetUp() override {
    Programm::SetUp();
    ASSERT_TRUE(shelltest::pdfdruckerwaehlen([](DevMode& m) {
      m.paper = "A4";
      m.paperChosen = true;
    }));
  }
  // One repetition, then the messages pumped as the event loop does between
  // two commands; the user's record of the dialogs would grow.
  void einmal(Nutzer& nutzer) {
    for (uint32_t id : GetParam().ids) befehlausfuehren(id);
    processEvents();
    nutzer.dialoge.clear();
  }
};

TEST_P(Dauerbetrieb, LaesstKeineFensterUndKeinenSpeicherZurueck) {
  Nutzer nutzer;
  nutzer.pdf = tmp.file("blatt.pdf");
  sendMessage(hauptfenster, WM_KEYDOWN, WParam(VK_F5), 0);
  ASSERT_EQ(berechnet, 1);
  // The first runs fill what is made once (fonts, pictures, caches).
  for (int i = 0; i < 3; ++i) einmal(nutzer);
  const WindowCensus vorher = windowCensus();
  // Two halves of the runs: what is left behind each time grows in both,
  // while the allocator's one-off growth (a new block of its heap) falls
  // into one of them.
  constexpr int wiederholungen = 40;
  long speicher[3] = {resident(), 0, 0};
  for (int h = 1; h <= 2; ++h) {
    for (int i = 0; i < wiederholungen / 2; ++i) einmal(nutzer);
    speicher[h] = resident();
  }
  const WindowCensus nachher = windowCensus();
  const long zuwachs = std::min(speicher[1] - speicher[0], speicher[2] - speicher[1]);

  EXPECT_EQ(nachher.topLevels, vorher.topLevels);
  EXPECT_EQ(nachher.windows, vorher.windows);
  EXPECT_EQ(nachher.menus, vorher.menus);
  // A dialog left behind costs some 20 to 150 kB, the six menus of the bar
  // some 50 kB, the mini-CAD's windows some 130 kB each time: 400 kB and
  // more in each half.
  if (speicherzaehlt) {
    EXPECT_LT(zuwachs, 256) << "kB in each half of " << wiederholungen << " runs: " << speicher[1] - speicher[0]
                            << ", " << speicher[2] - speicher[1];
  }
}

INSTANTIATE_TEST_SUITE_P(Befehle, Dauerbetrieb,
                         ::testing::Values(Befehl{"neu", {bef_neu}}, Befehl{"berechnen", {bef_berechnen}}, Befehl{"drucken", {bef_drucken}},
                                           Befehl{"grafikdrucken", {bef_grafikdrucken}},
                                           Befehl{"datensatzbeschreibung", {bef_datensatzbeschreibung}},
                                           Befehl{"minicad", {bef_mincad, bef_mincad}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
