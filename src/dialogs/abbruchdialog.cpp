/*
 * Runs the modeless progress dialog from opening to closing and keeps its object usable when the
 * window is gone before the work ends. starten creates the window and hands it the object's
 * pointer; the dialog procedure in abbruchdetail then lists window and object together and calls
 * textesetzen. A press of cancel only sets babbrechen, which the worker reads when it polls.
 * Window access goes through fenster(), which gives nullptr once the window is destroyed. starten
 * does nothing while hdlgwinabbr is set, so beenden belongs between two runs.
 */
#include "dialogs/abbruchdialog.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "dialogs/diaralo.h"
#include "dialogs/diavemo.h"
#include "platform/system.h"
#include "util/globale.h"
#include "util/uebersetzer.h"

tabbruchdialog* myabbruchdialog = nullptr;

using namespace abbruchdetail;

namespace {

// A style of the templates that the layer's own list does not name.
constexpr uint32_t DS_3DLOOK = 0x4;
// Frame metrics of the standard look (SM_CXBORDER, SM_CYCAPTION, SM_CYMENU).
constexpr int32_t rahmenbreite = 1, titelhoehe = 23, menuehoehe = 20;

using abbruchdetail::knopf;

using offene = abbruchdetail::offenedialoge<tabbruchdialog>;

plat::DlgItemTemplate zeile(int16_t x, int16_t y, int16_t cx, int16_t cy, uint16_t id, const char* text,
                            uint32_t zusatz) {
  return {plat::WS_CHILD | plat::WS_VISIBLE | plat::WS_GROUP | plat::SS_CENTER | zusatz, x, y, cx, cy, id,
          plat::CtlClass::statik, text};
}

plat::DlgItemTemplate abbruchknopf(int16_t x, int16_t y, int16_t cx, int16_t cy, uint32_t art, const char* text) {
  return {plat::WS_CHILD | plat::WS_VISIBLE | art, x, y, cx, cy, knopf, plat::CtlClass::button, text};
}

}  // namespace

std::string abbruchdetail::kuerzen(const std::string& s, size_t n) {
  size_t zeichen = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    // UTF-8 continuation bytes (10xxxxxx) are not counted, so the cut falls before a lead byte and
    // never splits a character: "aäb" with n = 2 gives the three bytes of "aä".
    if ((static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) continue;
    if (zeichen++ == n) return s.substr(0, i);
  }
  return s;
}

bool abbruchdetail::abbruchfrage(plat::Hwnd owner, const std::string& frage, int32_t sc) {
  if (!mydiavemo) return true;
  mydiavemo->init(owner, "Bestätigen", 0);
  mydiavemo->add(0, 0, frage, 1, sc);
  mydiavemo->add(0, 36, "&ja        ", 8, 0);
  int32_t nein = mydiavemo->add(150, 36, "&nein      ", 7, 0);
  // Every result other than the id of the nein button counts as yes, as does a missing mydiavemo
  // above.
  return mydiavemo->doit(false) != nein;
}

plat::DlgTemplate abbruchdiavorlage(int32_t zeilen) {
  plat::DlgTemplate t;
  t.style = uint32_t(plat::WS_POPUP) | plat::WS_VISIBLE | plat::WS_CAPTION | plat::DS_MODALFRAME |
            plat::DS_CENTER | DS_3DLOOK | plat::DS_SETFONT;
  t.pointSize = 8;
  if (zeilen <= 2) {
    t.x = 13;
    t.y = 26;
    t.cx = 220;
    t.cy = 63;
    t.face = "MS Sans Serif";
    t.items = {zeile(4, 7, 212, 12, 1, "1", plat::SS_CENTERIMAGE), zeile(4, 21, 212, 12, 2, "2", plat::SS_CENTERIMAGE),
               abbruchknopf(82, 40, 58, 14, plat::BS_DEFPUSHBUTTON, "&abbrechen")};
    return t;
  }
  t.cx = 220;
  t.face = "MS Shell Dlg";
  // The ids 1 to 4 are the line numbers that setzetext and holetext pass on, so they must stay
  // below knopf (10). Lines stand 18 units apart: the fourth starts at 58 and ends at 72, above
  // its button at 79.
  for (int16_t i = 0; i < zeilen; ++i)
    t.items.push_back(zeile(4, int16_t(4 + 18 * i), 212, 14, uint16_t(i + 1), "Text", plat::SS_CENTERIMAGE));
  if (zeilen == 3) {
    t.cy = 86;
    t.items.push_back(abbruchknopf(63, 63, 97, 15, plat::BS_DEFPUSHBUTTON, "Abbrechen"));
  } else {
    t.cy = 100;
    t.items.push_back(abbruchknopf(62, 79, 97, 14, plat::BS_DEFPUSHBUTTON, "Abbrechen"));
  }
  return t;
}

tabbruchdialog::tabbruchdialog(const std::string& nftxt, const std::string&, const std::string&)
    : fragetext(uebersetzedialog("Berechnung wirklich abbrechen ?")), fenstertext(nftxt) {
  // The check asks the global and not this, so it stays valid after the object is deleted.
  registerDialogActiveCheck([] { return myabbruchdialog && myabbruchdialog->binaktiv(); });
}

tabbruchdialog::~tabbruchdialog() {
  // Destroying the window comes first: its WM_DESTROY finds the object in the list and releases
  // the lock on the frame. Forgetting the entry earlier would leave the frame disabled.
  if (plat::Hwnd w = fenster()) plat::destroyWindow(w);
  if (hdlgwinabbr) offene::vergessen(hdlgwinabbr);
  hdlgwinabbr = nullptr;
  if (myabbruchdialog == this) myabbruchdialog = nullptr;
}

plat::Hwnd tabbruchdialog::fenster() const {
  // The list holds a window from WM_INITDIALOG to WM_DESTROY. Comparing the object as well rejects
  // a handle value that now belongs to another dialog.
  return hdlgwinabbr && offene::objekt(hdlgwinabbr) == this ? hdlgwinabbr : nullptr;
}

// Takes the handle as a parameter because it runs during WM_INITDIALOG, before starten has stored
// hdlgwinabbr and fenster() can find the window.
void tabbruchdialog::textesetzen(plat::Hwnd dlg) {
  babbrechen = false;
  plat::setWindowText(dlg, fenstertext);
  for (int32_t i = 1; i <= anzahltextzeilen; ++i) plat::setDlgItemText(dlg, i, mytexte[size_t(i)]);
  plat::setDlgItemText(dlg, knopf, uebersetzedialog("Abbrechen"));
}

void tabbruchdialog::starten(int32_t nanzahltextzeilen) {
  if (hdlgwinabbr) return;
  // The count and the emptied lines must be set before the window is created, since textesetzen
  // reads them during the creation. A count of 0 becomes 1, a count of 7 becomes 4.
  anzahltextzeilen = std::clamp(nanzahltextzeilen, 1, 4);
  for (size_t i = 1; i <= 4; ++i) mytexte[i].clear();
  fragetext = uebersetzedialog("Berechnung wirklich abbrechen ?");
  lpfnabbruch = offene::proc;
  // The smallest template has two lines; with one line requested the second is surplus until
  // dialog_elemente_neusetzen hides it.
  maxanzahltextzeilen = std::max(anzahltextzeilen, 2);
  plat::DlgTemplate t = abbruchdiavorlage(maxanzahltextzeilen);
  hdlgwinabbr = plat::createDialogIndirect(t, blattfenster, lpfnabbruch, reinterpret_cast<plat::LParam>(this));
  elemente_.clear();
  // Dialog units are turned into pixels once here; elementverschieben adds its offsets to these
  // rectangles.
  if (hdlgwinabbr)
    for (const plat::DlgItemTemplate& it : t.items)
      elemente_[it.id] = plat::mapDialogRect(hdlgwinabbr, {it.x, it.y, it.x + it.cx, it.y + it.cy});
  lpfnabort = offene::nachrichten;
}

// Goes by the stored handle and not by fenster(), so the dialog counts as active until beenden
// even if its window was destroyed.
bool tabbruchdialog::binaktiv() const { return hdlgwinabbr != nullptr; }

bool tabbruchdialog::abbrechenohnedia() { return offene::abfrage(*this); }

// After a yes the flag stays set, so a further call asks again without pumping messages; after a
// no it is cleared and the work goes on.
bool tabbruchdialog::abbrechen() { return offene::abfragemitfrage(*this); }

// The 1 keeps the question from being translated again: starten and setzefragetext have already
// dealt with that.
bool tabbruchdialog::abbruchdia() { return abbruchfrage(fenster(), fragetext, 1); }

// Changes the window only; fenstertext keeps the constructor's caption, which the next starten
// shows again.
void tabbruchdialog::setzefenstertext(const std::string& s, int32_t sc) {
  if (plat::Hwnd w = fenster()) plat::setWindowText(w, sc != 0 ? s : uebersetzedialog(s));
}

// Must follow starten, which puts the standard question back.
void tabbruchdialog::setzefragetext(const std::string& s, int32_t sc) {
  if (hdlgwinabbr) fragetext = sc != 0 ? s : uebersetzedialog(s);
}

void tabbruchdialog::setzeabbruchbuttontext(const std::string& s, int32_t sc) {
  if (plat::Hwnd w = fenster()) plat::setDlgItemText(w, knopf, sc != 0 ? s : uebersetzedialog(s));
}

void tabbruchdialog::setzetext(const std::string& s, int32_t nr, int32_t sc) {
  if (!hdlgwinabbr || nr < 1 || nr > anzahltextzeilen) return;
  mytexte[size_t(nr)] = sc != 0 ? s : uebersetzedialog(s);
  if (plat::Hwnd w = fenster()) plat::setDlgItemText(w, nr, mytexte[size_t(nr)]);
}

std::string tabbruchdialog::holetext(int32_t nr) const {
  plat::Hwnd w = fenster();
  if (!w || nr < 1 || nr > anzahltextzeilen) return {};
  return kuerzen(plat::getDlgItemText(w, nr), 254);
}

// Setting true makes the next poll report an abort without pumping messages.
void tabbruchdialog::setzebabbrechen(bool b) { babbrechen = b; }

void tabbruchdialog::setzefocus() {
  if (plat::Hwnd w = fenster()) plat::setFocus(w);
}

void tabbruchdialog::verbergen() {
  if (plat::Hwnd w = fenster()) plat::showWindow(w, plat::SW_HIDE);
}

void tabbruchdialog::verbergen_dia_element(int32_t nr) {
  if (plat::Hwnd c = plat::getDlgItem(fenster(), nr)) plat::showWindow(c, plat::SW_HIDE);
}

void tabbruchdialog::beenden() {
  if (!hdlgwinabbr) return;
  plat::Hwnd w = fenster();
  // A window that was already destroyed has no position to read, so an older remembered one is
  // dropped too. The rectangle must be read before destroyWindow.
  altepositionvorhanden = w != nullptr;
  if (w) {
    plat::Rect r = plat::getWindowRect(w);
    oldxpos = r.left;
    oldypos = r.top;
    plat::destroyWindow(w);
  }
  hdlgwinabbr = nullptr;
}

bool tabbruchdialog::oldpositionvorhanden() const { return altepositionvorhanden; }

void tabbruchdialog::setzeneueposition(int32_t x, int32_t y) {
  plat::Hwnd w = fenster();
  if (!w) return;
  plat::Rect r = plat::getWindowRect(w);
  plat::moveWindow(w, x, y, breite(r), hoehe(r));
  plat::updateWindow(w);
}

void tabbruchdialog::setzepositionlinksoben() {
  setzeneueposition(rahmenbreite + 20, titelhoehe + menuehoehe + 32);
}

void tabbruchdialog::setzealteposition() {
  if (oldpositionvorhanden()) setzeneueposition(oldxpos, oldypos);
}

// Moves a control by dx, dy relative to its last place. The stored client rectangle is used
// because getWindowRect gives screen coordinates, while a child window is moved in those of its
// parent.
void tabbruchdialog::elementverschieben(int nr, int32_t dx, int32_t dy) {
  plat::Hwnd w = fenster();
  plat::Hwnd c = plat::getDlgItem(w, nr);
  auto e = elemente_.find(nr);
  if (!c || e == elemente_.end()) return;
  plat::Rect& r = e->second;
  r = {r.left + dx, r.top + dy, r.right + dx, r.bottom + dy};
  plat::moveWindow(c, r.left, r.top, breite(r), hoehe(r));
}

void tabbruchdialog::setzeneueposition_dia_element(int32_t nr, int32_t dx, int32_t dy) {
  elementverschieben(nr, dx, dy);
}

void tabbruchdialog::setzeneuebreite(int32_t newb) {
  plat::Hwnd w = fenster();
  if (!w) return;
  plat::Rect r = plat::getWindowRect(w);
  // Half of the width lost, negative when the window grows: from 300 to 400 it is -50, and the
  // controls move 50 to the right. They keep their own widths, and the window keeps its left edge.
  int32_t links = (breite(r) - newb) / 2;
  for (int32_t i = 1; i <= anzahltextzeilen; ++i) elementverschieben(i, -links, 0);
  elementverschieben(knopf, -links, 0);
  plat::moveWindow(w, r.left, r.top, newb, hoehe(r));
  plat::updateWindow(w);
}

// After starten(1) one line is surplus, so k = 1: the button moves up 20 pixels and the window
// loses 20 in height. With 2 to 4 lines k is 0. The offsets add up, so call it once per starten.
void tabbruchdialog::dialog_elemente_neusetzen() {
  plat::Hwnd w = fenster();
  if (!w) return;
  int32_t k = 0;
  for (int32_t i = anzahltextzeilen + 1; i <= maxanzahltextzeilen; ++i, ++k) verbergen_dia_element(i);
  if (k > 0) elementverschieben(knopf, 0, -20 * k);
  plat::Rect r = plat::getWindowRect(w);
  plat::moveWindow(w, r.left, r.top, breite(r), hoehe(r) - 20 * k);
}

int32_t tabbruchdialog::getxlinkszentriert() const {
  plat::Hwnd w = fenster();
  if (!w) return 0;
  // Centres the window on the first quarter of the screen width, at least 20 from the edge: 1920
  // and a window of 400 give 480 - 200 = 280.
  return std::max(plat::screenWidth() / 4 - breite(plat::getWindowRect(w)) / 2, 20);
}

int32_t tabbruchdialog::getyobenviertelspunkt() const {
  plat::Hwnd w = fenster();
  if (!w) return 0;
  return std::max(plat::screenHeight() / 4 - hoehe(plat::getWindowRect(w)) / 2, 20);
}

plat::Hwnd tabbruchdialog::gethwnd() const { return hdlgwinabbr; }
