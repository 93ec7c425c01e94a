#pragma once
// The progress dialog of long work: up to four lines of text and a cancel
// button in a modeless dialog. The worker opens it (starten), sets its texts,
// asks between its steps whether to stop (abbrechen, abbrechenohnedia, which
// also keep the program's windows alive) and closes it (beenden). Every
// operation on a closed dialog does nothing.
#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/dialog.h"
#include "platform/types.h"
#include "platform/window.h"
#include "util/globale.h"

class tabbruchdialog {
 public:
  // No window yet; the two line texts are not kept (starten empties the lines).
  tabbruchdialog(const std::string& nftxt, const std::string& ntxt1, const std::string& ntxt2);
  // Closes an open window.
  virtual ~tabbruchdialog();
  tabbruchdialog(const tabbruchdialog&) = delete;
  tabbruchdialog& operator=(const tabbruchdialog&) = delete;

  virtual void setzeneueposition(int32_t x, int32_t y);
  virtual void setzepositionlinksoben();
  virtual void setzeneuebreite(int32_t newb);
  virtual void setzealteposition();
  virtual void setzeneueposition_dia_element(int32_t nr, int32_t dx, int32_t dy);
  // Pumps the pending messages; when cancel was pressed, asks the question.
  virtual bool abbrechen();
  // Pumps the pending messages and returns the abort flag.
  virtual bool abbrechenohnedia();
  // The question; true unless the user answers no.
  virtual bool abbruchdia();
  virtual bool binaktiv() const;
  // Opens the dialog with 1 to 4 lines; nothing while it is open.
  virtual void starten(int32_t nanzahltextzeilen);
  // Hides the unused lines and shrinks the window around the rest.
  virtual void dialog_elemente_neusetzen();
  // sc <> 0: the text is shown as it stands, otherwise translated.
  virtual void setzefenstertext(const std::string& s, int32_t sc);
  virtual void setzefragetext(const std::string& s, int32_t sc);
  virtual void setzeabbruchbuttontext(const std::string& s, int32_t sc);
  virtual void setzetext(const std::string& s, int32_t nr, int32_t sc);
  virtual std::string holetext(int32_t nr) const;
  virtual void setzebabbrechen(bool b);
  virtual void setzefocus();
  virtual void verbergen();
  virtual void verbergen_dia_element(int32_t nr);
  // Remembers the window's position and closes it.
  virtual void beenden();
  virtual bool oldpositionvorhanden() const;
  virtual int32_t getxlinkszentriert() const;
  virtual int32_t getyobenviertelspunkt() const;
  virtual plat::Hwnd gethwnd() const;

  // Sets the abort flag, the caption, the lines and the button (WM_INITDIALOG).
  void textesetzen(plat::Hwnd dlg);

  bool altepositionvorhanden = false;
  bool babbrechen = false;
  int32_t anzahltextzeilen = 2;
  int32_t maxanzahltextzeilen = 4;
  int32_t oldxpos = 0, oldypos = 0;
  plat::Hwnd hdlgwinabbr = nullptr;
  std::array<std::string, 5> mytexte;  // lines 1..4
  std::string fragetext;
  std::string fenstertext;
  bool (*lpfnabort)(tabbruchdialog&) = nullptr;
  plat::DlgProc lpfnabbruch = nullptr;

 private:
  // The dialog window while it exists (nullptr once it was destroyed, even
  // before beenden).
  plat::Hwnd fenster() const;
  // Client rectangles of the controls, kept as they are moved.
  std::map<int, plat::Rect> elemente_;
  void elementverschieben(int nr, int32_t dx, int32_t dy);
};

extern tabbruchdialog* myabbruchdialog;

// The dialog templates: 2 ("ABBRUCHDIA"), 3 and 4 lines.
plat::DlgTemplate abbruchdiavorlage(int32_t zeilen);

// Positions and sizes of a window and its width and height.
namespace abbruchdetail {
inline int32_t breite(const plat::Rect& r) { return r.right - r.left; }
inline int32_t hoehe(const plat::Rect& r) { return r.bottom - r.top; }
// The first n characters of a UTF-8 text.
std::string kuerzen(const std::string& s, size_t n);

// The question "Bestätigen" with ja / nein owned by the dialog; true unless
// the user chose no. sc: the question is shown as it stands.
bool abbruchfrage(plat::Hwnd owner, const std::string& frage, int32_t sc);

// The id of the cancel button.
inline constexpr int knopf = 10;

// While a progress dialog is open the frame takes no commands: its menu bar,
// tool bar and sheet are disabled, and enabled again when the last one closes,
// however the work ended.
inline void arbeitssperre(bool an) {
  static int offen = 0;
  if (an ? offen++ > 0 : (offen == 0 || --offen > 0)) return;
  plat::enableWindow(blattfenster, !an);
  plat::enableWindow(hauptfenster, !an);
}

// The open dialogs of one progress-dialog class and their objects: the dialog
// procedure finds its object here, and a window destroyed behind the object's
// back is never touched.
template <class T>
struct offenedialoge {
  static std::vector<std::pair<plat::Hwnd, T*>>& liste() {
    static std::vector<std::pair<plat::Hwnd, T*>> o;
    return o;
  }
  static T* objekt(plat::Hwnd dlg) {
    for (auto& [h, d] : liste())
      if (h == dlg) return d;
    return nullptr;
  }
  static void vergessen(plat::Hwnd dlg) {
    auto& o = liste();
    o.erase(std::remove_if(o.begin(), o.end(), [dlg](const auto& e) { return e.first == dlg; }), o.end());
  }
  // The dialog procedure of both classes.
  static plat::LResult proc(plat::Hwnd dlg, uint32_t msg, plat::WParam wparam, plat::LParam lparam) {
    if (msg == plat::WM_INITDIALOG) {
      vergessen(dlg);
      liste().emplace_back(dlg, reinterpret_cast<T*>(lparam));
    } else if (msg == plat::WM_DESTROY) {
      if (objekt(dlg)) arbeitssperre(false);
      vergessen(dlg);
      return 0;
    }
    T* d = objekt(dlg);
    if (!d) return 0;
    switch (msg) {
      case plat::WM_INITDIALOG:
        d->textesetzen(dlg);
        arbeitssperre(true);
        return 1;
      case plat::WM_COMMAND:
        // A click while the question (or any modal dialog) is up does not count.
        // Opening and closing always happen, so that no window is left behind.
        if (dialogoffen) return 0;
        if (wparam == knopf) d->babbrechen = true;
        return 1;
      case plat::WM_CLOSE:
        // Closed by the window manager while the work polls: a request to
        // cancel like the button, so that the work still asks and a "no"
        // keeps the dialog. Outside a poll no work is listening any more (it
        // ended without closing its dialog): the dialog closes, so that the
        // frame is not left disabled.
        if (dialogoffen) return 1;
        if (pumpt() > 0) {
          d->babbrechen = true;
        } else {
          d->hdlgwinabbr = nullptr;
          plat::destroyWindow(dlg);
        }
        return 1;
    }
    return 0;
  }
  // How deep the workers' polls are nested now.
  static int& pumpt() {
    static int n = 0;
    return n;
  }
  // The poll without question: pumps and returns the abort flag.
  static bool abfrage(T& d) {
    if (!d.hdlgwinabbr) return false;
    if (d.lpfnabort) d.lpfnabort(d);
    return d.babbrechen;
  }
  // The poll with the question; "no" clears the flag and gives the focus back.
  static bool abfragemitfrage(T& d) {
    if (!abfrage(d)) return false;
    if (d.abbruchdia()) return true;
    d.setzefocus();
    d.babbrechen = false;
    return false;
  }
  // One call handles what is pending and returns; it never waits.
  static bool nachrichten(T& d) {
    if (!d.babbrechen) {
      struct Poll {
        Poll() { ++pumpt(); }
        ~Poll() { --pumpt(); }
      } p;
      plat::pollEvents();
    }
    return !d.babbrechen;
  }
};
}  // namespace abbruchdetail
