#pragma once
// Plays scripted steps on the builder's dialogs: each dialog shown gets the
// next step; colours and file names come from queues. Items are found by
// their text, so a test reads like the dialog.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/diavemo.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "testsupport.h"
#include "util/zahltext.h"

namespace dialogskript {

using Schritt = std::function<void(plat::Hwnd)>;

struct Skript : tvktest::Responder {
  std::vector<Schritt> schritte;
  std::vector<std::string> titel;
  std::vector<plat::ColorRef> farben;
  std::vector<std::string> dateien;
  size_t n = 0;
  void dialog(plat::Hwnd dlg) override {
    titel.push_back(plat::getWindowText(dlg));
    if (n < schritte.size()) schritte[n++](dlg);
  }
  bool colorDialog(plat::ColorRef& c, std::array<plat::ColorRef, 16>&, const std::string&) override {
    if (farben.empty()) return false;
    c = farben.front();
    farben.erase(farben.begin());
    return true;
  }
  std::string fileDialog(plat::FileDialogRequest&) override {
    if (dateien.empty()) return {};
    std::string d = dateien.front();
    dateien.erase(dateien.begin());
    return d;
  }
};

// The k-th item (from 1) whose text, trimmed, starts with t.
inline int32_t item(const std::string& t, int k = 1) {
  const tdiavemo& d = *mydiavemo;
  for (int32_t i = 1; i <= d.getanza(); ++i)
    if (trimmeleerzeichen(d.a[size_t(i)].stri).rfind(t, 0) == 0 && --k == 0) return i;
  ADD_FAILURE() << "no item " << t;
  return 0;
}
inline plat::Hwnd el(plat::Hwnd dlg, int32_t nr) { return plat::getDlgItem(dlg, nr + 100); }
// Types into the edit after the label.
inline void tippe(plat::Hwnd dlg, const std::string& label, const std::string& wert, int k = 1) {
  plat::user::typeText(el(dlg, item(label, k) + 1), wert);
}
inline void klicke(plat::Hwnd dlg, const std::string& t, int k = 1) { plat::user::click(el(dlg, item(t, k))); }
inline void waehle(plat::Hwnd dlg, const std::string& liste, int eintrag, int k = 1) {
  plat::user::select(el(dlg, item(liste, k)), eintrag - 1);
}

}  // namespace dialogskript
