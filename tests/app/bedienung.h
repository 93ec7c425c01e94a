#pragma once
// The user at the keyboard: records every modal dialog (title and control
// texts) and acts on it with the next scripted step, or the standard step;
// without either it presses Enter, as a user accepting the dialog would.
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/window.h"
#include "testsupport.h"

namespace shelltest {

struct Dialogbild {
  std::string titel;
  std::map<int, std::string> texte;                // control id -> text
  std::map<int, std::vector<std::string>> listen;  // list and combo box id -> items
  bool enthaelt(const std::string& s) const {
    for (const auto& [id, t] : texte)
      if (t.find(s) != std::string::npos) return true;
    return false;
  }
  // A path shown whole or, in a long line, shortened in its middle.
  bool zeigtpfad(const std::string& pfad) const {
    for (const auto& [id, t] : texte)
      if (tvktest::zeigtpfad(t, pfad)) return true;
    return false;
  }
};

// A control text without "&" and outer blanks.
inline std::string knopftext(std::string t) {
  std::string r;
  for (char c : t)
    if (c != '&') r += c;
  size_t a = r.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  return r.substr(a, r.find_last_not_of(' ') - a + 1);
}

class Bedienung : public tvktest::Responder {
 public:
  using Schritt = std::function<void(plat::Hwnd)>;

  void dialog(plat::Hwnd h) override {
    Dialogbild b;
    b.titel = plat::getWindowText(h);
    for (int id = 1; id <= 400; ++id)
      if (plat::Hwnd c = plat::getDlgItem(h, id)) {
        b.texte[id] = plat::getWindowText(c);
        for (int i = 0; i < plat::listCount(c); ++i) b.listen[id].push_back(plat::listText(c, i));
      }
    dialoge.push_back(b);
    Schritt s;
    if (!schritte.empty()) {
      s = schritte.front();
      schritte.pop_front();
    }
    if (!s) s = standard;
    if (s)
      s(h);
    else
      plat::user::enter(h);
  }

  // Clicks the button with this text (without "&" and blanks).
  static void klicke(plat::Hwnd h, const std::string& text) {
    for (int id = 1; id <= 400; ++id)
      if (plat::Hwnd c = plat::getDlgItem(h, id); c && knopftext(plat::getWindowText(c)) == text) {
        plat::user::click(c);
        return;
      }
  }
  static Schritt knopf(const std::string& text) {
    return [text](plat::Hwnd h) { klicke(h, text); };
  }
  static Schritt escape() {
    return [](plat::Hwnd h) { plat::user::escape(h); };
  }

  // The dialogs with this title.
  std::vector<Dialogbild> mit(const std::string& titel) const {
    std::vector<Dialogbild> r;
    for (const Dialogbild& d : dialoge)
      if (d.titel == titel) r.push_back(d);
    return r;
  }

  std::deque<Schritt> schritte;
  Schritt standard;  // for dialogs without a scripted step; none: Enter
  std::vector<Dialogbild> dialoge;
};

// The user who also answers every file dialog ("Laden", "Speichern unter",
// the outputs) with the file named here.
struct Dateibedienung : Bedienung {
  std::string fileDialog(plat::FileDialogRequest&) override { return datei; }
  std::string datei;
};

}  // namespace shelltest
