#pragma once
// A responder for the calculation dialogs: records the title and every
// control text of each modal dialog and acts on it with the next scripted
// step (none: the dialog gets Escape).
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/window.h"
#include "testsupport.h"

namespace calctest {

struct Dialogbild {
  std::string titel;
  std::map<int, std::string> texte;  // control id -> text
  // Texts of the controls in id order.
  std::vector<std::string> zeilen() const {
    std::vector<std::string> z;
    for (const auto& [id, t] : texte) z.push_back(t);
    return z;
  }
};

class Skript : public tvktest::Responder {
 public:
  using Schritt = std::function<void(plat::Hwnd)>;

  void dialog(plat::Hwnd h) override {
    Dialogbild b;
    b.titel = plat::getWindowText(h);
    for (int id = 101; id <= 300; ++id)
      if (plat::getDlgItem(h, id)) b.texte[id] = plat::getDlgItemText(h, id);
    dialoge.push_back(b);
    if (schritte.empty()) return;
    Schritt s = schritte.front();
    schritte.pop_front();
    if (s) s(h);
  }

  // Item nr of the builder has the control id nr + 100.
  static void tippe(plat::Hwnd h, int nr, const std::string& text) {
    plat::user::typeText(plat::getDlgItem(h, nr + 100), text);
  }
  static void klicke(plat::Hwnd h, int nr) { plat::user::click(plat::getDlgItem(h, nr + 100)); }

  std::deque<Schritt> schritte;
  std::vector<Dialogbild> dialoge;
};

}  // namespace calctest
