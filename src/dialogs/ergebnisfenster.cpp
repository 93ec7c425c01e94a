/*
 * Shows lines of text in a modal dialog whose template is built in memory. The window object
 * travels as the dialog's start parameter: zeigen passes its address, and the dialog procedure
 * uses it once, to fill the edit with the joined lines. From then on the edit control holds the
 * text, and copying reads it from there.
 */
#include "dialogs/ergebnisfenster.h"

#include "platform/clipboard.h"
#include "platform/textfile.h"
#include "platform/window.h"
#include "util/uebersetzer.h"

namespace {

plat::LResult fensterproc(plat::Hwnd dlg, uint32_t msg, plat::WParam wp, plat::LParam lp) {
  if (msg == plat::WM_INITDIALOG) {
    const auto* f = reinterpret_cast<const TErgebnisfenster*>(lp);
    plat::setDlgItemText(dlg, TErgebnisfenster::textid, f ? f->text() : std::string());
    return 1;
  }
  if (msg == plat::WM_COMMAND) {
    switch (wp & 0xFFFF) {
      case TErgebnisfenster::kopierenid:
        plat::clipboardSetText(plat::getDlgItemText(dlg, TErgebnisfenster::textid));
        return 1;
      case plat::IDOK:
      // IDCANCEL also arrives for Esc and the title bar's close box. Both cases end with IDOK,
      // since there is nothing to discard.
      case plat::IDCANCEL: plat::endDialog(dlg, plat::IDOK); return 1;
      default: return 1;
    }
  }
  return 0;
}

}  // namespace

plat::DlgTemplate ergebnisfenstervorlage(const std::string& titel) {
  using namespace plat;
  DlgTemplate t;
  t.style = uint32_t(WS_POPUP) | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER | DS_SETFONT;
  t.cx = 420;
  t.cy = 280;
  t.title = titel;
  t.pointSize = 8;
  t.face = "MS Sans Serif";
  const uint32_t kind = uint32_t(WS_CHILD) | WS_VISIBLE | WS_TABSTOP;
  t.items.push_back({kind | WS_BORDER | WS_VSCROLL | WS_HSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL |
                         ES_AUTOHSCROLL,
                     4, 4, 412, 250, TErgebnisfenster::textid, CtlClass::edit, ""});
  t.items.push_back({kind | BS_PUSHBUTTON, 4, 260, 70, 14, TErgebnisfenster::kopierenid, CtlClass::button,
                     uebersetzedialog("&Kopieren")});
  t.items.push_back({kind | BS_DEFPUSHBUTTON, 346, 260, 70, 14, IDOK, CtlClass::button,
                     uebersetzedialog("&Schließen")});
  return t;
}

// Trailing lines of blanks and tabs count as empty too: "a", "  ", "" leaves just "a".
void TErgebnisfenster::dateiladen(const std::string& name) {
  plat::TextFile f;
  f.openRead(name);
  std::vector<std::string> z;
  while (!f.eof()) z.push_back(f.readLine());
  f.close();
  while (!z.empty() && z.back().find_first_not_of(" \t") == std::string::npos) z.pop_back();
  // Replaced after the whole file has been read, so a plat::IoError raised above leaves the old
  // lines in place.
  zeilen = std::move(z);
}

std::string TErgebnisfenster::text() const {
  std::string s;
  // The separator goes before each line but the first: "a", "b" gives "a\r\nb" with no line end
  // behind it.
  for (size_t i = 0; i < zeilen.size(); ++i) {
    if (i > 0) s += "\r\n";
    s += zeilen[i];
  }
  return s;
}

bool TErgebnisfenster::zeigen(plat::Hwnd owner, const std::string& titel) {
  return plat::dialogBoxIndirect(ergebnisfenstervorlage(titel), owner, fensterproc,
                                 reinterpret_cast<plat::LParam>(this)) >= 0;
}
