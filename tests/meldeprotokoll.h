#pragma once
// A message sink for engine tests: records every box and every progress call
// and answers as scripted, so that a calculation runs without dialogs. While
// it is installed every poll of the progress is passed on (no tact).
#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "util/meldesenke.h"

namespace tvktest {

class Meldeprotokoll : public tmeldesenke {
 public:
  struct Meldung {
    std::string caption, text, buttons;  // a platform box has no buttons text
    uint32_t typ = 0;                    // MB_* of a platform box, 0 for the builder's box
    bool ton = false;
    // The lines of a builder box's text ("|"-ended) or of a box ("\r").
    std::vector<std::string> zeilen() const {
      std::vector<std::string> z;
      std::string zeile;
      for (char c : text) {
        if (c == '|' || c == '\r') {
          z.push_back(zeile);
          zeile.clear();
        } else {
          zeile += c;
        }
      }
      if (!zeile.empty()) z.push_back(zeile);
      return z;
    }
  };

  Meldeprotokoll() : alt_(setzemeldesenke(this)), alttakt_(setzefortschrittstakt(0)) {}
  ~Meldeprotokoll() override {
    setzemeldesenke(alt_);
    setzefortschrittstakt(alttakt_);
  }
  Meldeprotokoll(const Meldeprotokoll&) = delete;
  Meldeprotokoll& operator=(const Meldeprotokoll&) = delete;

  int32_t meldungbox(const std::string& text, const std::string& caption, uint32_t typ) override {
    meldungen.push_back({caption, text, "", typ, false});
    return naechsteantwort(1);  // IDOK
  }
  int32_t meldungdialog(const std::string& caption, const std::string& text, const std::string& buttons, int32_t n,
                        int32_t, bool ton) override {
    meldungen.push_back({caption, text, buttons, 0, ton});
    return naechsteantwort(n < 0 ? -n : n);
  }
  void fortschrittstarten(int32_t zeilen) override {
    if (!offen) ++starts;
    offen = true;
    anzahlzeilen = zeilen;
  }
  void fortschrittfenstertext(const std::string& text, int32_t) override {
    if (offen) fenstertexte.push_back(text);
  }
  void fortschritttext(const std::string& text, int32_t zeile, int32_t) override {
    if (offen) texte.push_back({zeile, text});
  }
  bool fortschrittabgebrochen() override {
    if (!offen) return false;
    ++abfragen;
    return abbrechenbei > 0 && abfragen >= abbrechenbei;
  }
  void fortschrittbeenden() override { offen = false; }

  // The texts shown in one line.
  std::vector<std::string> zeile(int32_t nr) const {
    std::vector<std::string> t;
    for (const auto& [z, s] : texte)
      if (z == nr) t.push_back(s);
    return t;
  }

  std::vector<Meldung> meldungen;
  std::deque<int32_t> antworten;  // answers of the next boxes; empty: sonst
  int32_t sonst = 0;              // the answer when antworten is used up; 0: the box's default
  std::vector<std::pair<int32_t, std::string>> texte;
  std::vector<std::string> fenstertexte;
  bool offen = false;
  int32_t starts = 0, anzahlzeilen = 0, abfragen = 0;
  int32_t abbrechenbei = 0;  // the poll that reports the cancel button, 0 never

 private:
  int32_t naechsteantwort(int32_t standard) {
    if (antworten.empty()) return sonst != 0 ? sonst : standard;
    int32_t a = antworten.front();
    antworten.pop_front();
    return a;
  }
  tmeldesenke* alt_;
  int32_t alttakt_;
};

}  // namespace tvktest
