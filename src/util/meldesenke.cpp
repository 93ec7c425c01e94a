#include "util/meldesenke.h"

#include <array>
#include <chrono>

#include "platform/msgbox.h"
#include "platform/system.h"
#include "util/globale.h"

int32_t tmeldesenke::meldungbox(const std::string& text, const std::string& caption, uint32_t typ) {
  return plat::messageBox(hauptfenster, text, caption, typ);
}

// Without the dialog builder the box cannot be shown; its default button is
// the answer, as while a builder dialog runs.
int32_t tmeldesenke::meldungdialog(const std::string&, const std::string&, const std::string&, int32_t n, int32_t,
                                   bool ton) {
  if (ton) plat::beep();
  return n < 0 ? -n : n;
}

void tmeldesenke::fortschrittstarten(int32_t) {}
void tmeldesenke::fortschrittfenstertext(const std::string&, int32_t) {}
void tmeldesenke::fortschritttext(const std::string&, int32_t, int32_t) {}
bool tmeldesenke::fortschrittabgebrochen() { return false; }
void tmeldesenke::fortschrittbeenden() {}

namespace {

tmeldesenke schlichte;
tmeldesenke* senke = &schlichte;

using uhr = std::chrono::steady_clock;

// The progress texts not yet passed on, lines 1..4.
struct Takt {
  uhr::time_point zuletzt{};
  bool sofort = false;  // the first poll after a start passes at once
  std::array<std::string, 5> text;
  std::array<int32_t, 5> sc{};
  std::array<bool, 5> offen{};

  void neu(bool start) {
    sofort = start;
    zuletzt = uhr::now();
    offen.fill(false);
  }
};

Takt takt;
int32_t taktms = 50;

}  // namespace

tmeldesenke* setzemeldesenke(tmeldesenke* s) {
  tmeldesenke* alt = senke == &schlichte ? nullptr : senke;
  senke = s ? s : &schlichte;
  takt.neu(false);
  return alt;
}

tmeldesenke& meldesenke() { return *senke; }

int32_t setzefortschrittstakt(int32_t ms) {
  int32_t alt = taktms;
  taktms = ms < 0 ? 0 : ms;
  return alt;
}

int32_t meldungbox(const std::string& text, const std::string& caption, uint32_t typ) {
  return senke->meldungbox(text, caption, typ);
}

void fortschrittstarten(int32_t zeilen) {
  takt.neu(true);
  senke->fortschrittstarten(zeilen);
}

void fortschrittfenstertext(const std::string& text, int32_t sc) {
  senke->fortschrittfenstertext(text, sc);
}

void fortschritttext(const std::string& text, int32_t zeile, int32_t sc) {
  if (zeile < 1 || zeile > 4) return;
  auto i = size_t(zeile);
  takt.text[i] = text;
  takt.sc[i] = sc;
  takt.offen[i] = true;
}

// Setting a text and pumping the messages for every step of an iteration costs
// far more than the step; the user sees no difference below a few frames.
bool abgebrochen() {
  uhr::time_point jetzt = uhr::now();
  if (!takt.sofort && jetzt - takt.zuletzt < std::chrono::milliseconds(taktms)) return false;
  takt.sofort = false;
  takt.zuletzt = jetzt;
  for (size_t i = 1; i < takt.text.size(); ++i)
    if (takt.offen[i]) {
      takt.offen[i] = false;
      senke->fortschritttext(takt.text[i], int32_t(i), takt.sc[i]);
    }
  return senke->fortschrittabgebrochen();
}

void fortschrittbeenden() {
  takt.neu(false);
  senke->fortschrittbeenden();
}
