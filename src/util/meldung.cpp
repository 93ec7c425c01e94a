/*
 * Shows the message boxes of the program. The simple ones go through zeige, which translates, pads
 * and sends the text to the message sink; their functions choose title, buttons, icon and padding
 * limit and turn the button id into a bool. The two dialog functions pass their texts on untouched
 * to the sink's meldungdialog and differ only in the beep.
 */
#include "util/meldung.h"

#include <algorithm>
#include <cstddef>

#include "platform/msgbox.h"
#include "util/meldesenke.h"
#include "util/globale.h"
#include "util/uebersetzer.h"

namespace {

// Characters as the user sees them: UTF-8 code points, not bytes.
size_t zeichenzahl(const std::string& s) {
  // UTF-8 continuation bytes have the form 10xxxxxx and are left out, so a two-byte "ä" counts
  // once.
  return static_cast<size_t>(
      std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The blanks that give the box a minimum width are counted from the text as
// the caller passed it, so a translation does not change them.
int zeige(const std::string& text, bool final, const char* titel, uint32_t typ, size_t grenze) {
  std::string t = final ? text : uebersetzedialog(text);
  // A bar stands for a line break. It is replaced after the translation, so the lookup still sees
  // the text with its bars.
  std::replace(t.begin(), t.end(), '|', '\r');
  size_t n = zeichenzahl(text);
  // With a limit of 50, a text of 10 characters gets 41 blanks; one of 51 or more gets none.
  if (n <= grenze) t.append(grenze + 1 - n, ' ');
  return meldungbox(t, uebersetzedialog(titel), typ);
}

}  // namespace

bool fehlermeldung(const std::string& text, bool final) {
  zeige(text, final, "Fehler", plat::MB_OK | plat::MB_ICONERROR, 50);
  return true;
}

bool warnmeldung(const std::string& text, bool final, bool okabbruch) {
  uint32_t knoepfe = okabbruch ? plat::MB_OKCANCEL : plat::MB_YESNO;
  int r = zeige(text, final, "Warnung", knoepfe | plat::MB_ICONWARNING, 70);
  // okabbruch decides which of the two ids can mean consent, so both are tested.
  return r == plat::IDYES || r == plat::IDOK;
}

bool hinweismeldung(const std::string& text, bool final) {
  return zeige(text, final, "Hinweis", plat::MB_YESNO | plat::MB_ICONINFORMATION, 70) == plat::IDYES;
}

bool bestaetigung(const std::string& text, bool final) {
  zeige(text, final, "Bestätigen", plat::MB_OK | plat::MB_ICONINFORMATION, 70);
  return true;
}

bool bestaetigungabbruch(const std::string& text, bool final) {
  return zeige(text, final, "Bestätigen", plat::MB_OKCANCEL | plat::MB_ICONINFORMATION, 70) == plat::IDOK;
}

int32_t dialogmeldung(const std::string& caption, const std::string& text, const std::string& buttons, int32_t n,
                      int32_t flags) {
  return meldesenke().meldungdialog(caption, text, buttons, n, flags, false);
}

int32_t dialogmeldungton(const std::string& caption, const std::string& text, const std::string& buttons, int32_t n,
                         int32_t flags) {
  return meldesenke().meldungdialog(caption, text, buttons, n, flags, true);
}
