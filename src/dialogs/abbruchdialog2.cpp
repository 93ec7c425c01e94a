/*
 * Runs a second progress dialog that can be open together with the first. It uses the same
 * procedure and polling templates, but its list of windows is its own, while the lock on the frame
 * is counted across both classes, so the frame is enabled only when the last dialog closes.
 * starten creates the window, the worker polls with abbrechen or abbrechenohnedia, and beenden
 * closes it. The texts given to the constructor are shown at each start; later changes go to the
 * window alone.
 */
#include "dialogs/abbruchdialog2.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "dialogs/abbruchdialog.h"
#include "dialogs/diaralo.h"
#include "dialogs/diavemo.h"
#include "platform/window.h"
#include "util/globale.h"
#include "util/uebersetzer.h"

tabbruchdialog2* myabbruchdialog2 = nullptr;

namespace {

using abbruchdetail::knopf;
// The texts of this dialog are short strings.
constexpr size_t maxtext = 255;

std::string kurz(const std::string& s) { return abbruchdetail::kuerzen(s, maxtext); }

using offene = abbruchdetail::offenedialoge<tabbruchdialog2>;

}  // namespace

plat::DlgTemplate abbruchdia2vorlage() {
  plat::DlgTemplate t;
  t.style = uint32_t(plat::WS_POPUP) | plat::WS_VISIBLE | plat::WS_CAPTION | plat::DS_CENTER | plat::DS_SETFONT;
  t.x = 13;
  t.y = 26;
  t.cx = 237;
  t.cy = 63;
  t.pointSize = 8;
  t.face = "MS Sans Serif";
  const uint32_t text = plat::WS_CHILD | plat::WS_VISIBLE | plat::WS_GROUP | plat::SS_CENTER;
  // The ids 1 and 2 are the line numbers of setzetext; the button must carry knopf, the id the
  // dialog procedure compares with.
  t.items = {{text, 3, 7, 231, 12, 1, plat::CtlClass::statik, "1"},
             {text, 3, 21, 231, 12, 2, plat::CtlClass::statik, "2"},
             {plat::WS_CHILD | plat::WS_VISIBLE | plat::BS_PUSHBUTTON, 89, 35, 58, 14, knopf, plat::CtlClass::button,
              "&abbrechen"}};
  return t;
}

tabbruchdialog2::tabbruchdialog2(const std::string& nftxt, const std::string& ntxt1, const std::string& ntxt2)
    : fragetext(uebersetzedialog("Berechnung wirklich abbrechen ?")), txt1(ntxt1), txt2(ntxt2), fenstertext(nftxt) {
  // While this dialog runs, the tool bar and the mini-CAD must not start
  // commands either.
  registerDialogActiveCheck([] { return myabbruchdialog2 && myabbruchdialog2->binaktiv(); });
}

tabbruchdialog2::~tabbruchdialog2() {
  // WM_DESTROY must still find the object in the list, otherwise the lock on the frame would not
  // be released.
  if (plat::Hwnd w = fenster()) plat::destroyWindow(w);
  if (hdlgwinabbr) offene::vergessen(hdlgwinabbr);
  hdlgwinabbr = nullptr;
  if (myabbruchdialog2 == this) myabbruchdialog2 = nullptr;
}

plat::Hwnd tabbruchdialog2::fenster() const {
  // The handle counts only while the list pairs it with this object, so a window destroyed
  // elsewhere is not touched.
  return hdlgwinabbr && offene::objekt(hdlgwinabbr) == this ? hdlgwinabbr : nullptr;
}

// Runs during WM_INITDIALOG, when hdlgwinabbr is not set yet, hence the parameter. The caption and
// lines are shown without translation.
void tabbruchdialog2::textesetzen(plat::Hwnd dlg) {
  babbrechen = false;
  plat::setWindowText(dlg, kurz(fenstertext));
  plat::setDlgItemText(dlg, 1, kurz(txt1));
  plat::setDlgItemText(dlg, 2, kurz(txt2));
}

void tabbruchdialog2::starten() {
  if (hdlgwinabbr) return;
  fragetext = uebersetzedialog("Berechnung wirklich abbrechen ?");
  lpfnabbruch = offene::proc;
  hdlgwinabbr = plat::createDialogIndirect(abbruchdia2vorlage(), blattfenster, lpfnabbruch,
                                           reinterpret_cast<plat::LParam>(this));
  lpfnabort = offene::nachrichten;
  // textesetzen leaves the button alone, so its translated text is set here, once fenster() can
  // find the window.
  if (plat::Hwnd w = fenster()) plat::setDlgItemText(w, knopf, kurz(uebersetzedialog("&abbrechen")));
}

bool tabbruchdialog2::binaktiv() const { return hdlgwinabbr != nullptr; }

bool tabbruchdialog2::abbrechenohnedia() { return offene::abfrage(*this); }

bool tabbruchdialog2::abbrechen() { return offene::abfragemitfrage(*this); }

// The question is translated when it is shown.
bool tabbruchdialog2::abbruchdia() { return abbruchdetail::abbruchfrage(fenster(), fragetext, 0); }

void tabbruchdialog2::setzefenstertext(const std::string& s, int32_t sc) {
  if (plat::Hwnd w = fenster()) plat::setWindowText(w, kurz(sc != 0 ? s : uebersetzedialog(s)));
}

void tabbruchdialog2::setzefragetext(const std::string& s) {
  // Ignored while closed, because starten would overwrite the question anyway.
  if (hdlgwinabbr) fragetext = s;
}

// txt1 and txt2 stay as they are, so the next starten shows the constructor's lines again.
void tabbruchdialog2::setzetext(const std::string& s, int32_t nr, int32_t sc) {
  if (nr < 1 || nr > 2) return;
  if (plat::Hwnd w = fenster()) plat::setDlgItemText(w, nr, kurz(sc != 0 ? s : uebersetzedialog(s)));
}

std::string tabbruchdialog2::holetext(int32_t nr) const {
  plat::Hwnd w = fenster();
  if (!w || nr < 1 || nr > 2) return {};
  return kurz(plat::getDlgItemText(w, nr));
}

void tabbruchdialog2::setzebabbrechen(bool b) { babbrechen = b; }

void tabbruchdialog2::setzefocus() {
  if (plat::Hwnd w = fenster()) plat::setFocus(w);
}

void tabbruchdialog2::beenden() {
  if (plat::Hwnd w = fenster()) plat::destroyWindow(w);
  // Cleared even if the window was already gone; otherwise starten would refuse to open a new one.
  hdlgwinabbr = nullptr;
}

plat::Hwnd tabbruchdialog2::gethwnd() const { return hdlgwinabbr; }
