/*
 * Provides an icon bar that hangs in the main window or floats as a popup, with owner-drawn
 * buttons and tooltips in several languages. Icons are first entered into parallel arrays under
 * numbers from 1; createikons then builds the window and a button for each icon that has a bitmap.
 * symbolleistenproc reaches the bar through aktsmarty and passes drawing to wmdrawitem, where a
 * finished click sends the icon's stored message to blattfenster. symbolleiste holds the mode, 1
 * off, 2 horizontal, 4 popup, which setikonleiste lets the user change and read and write keep in
 * a text file.
 */
#include "dialogs/smartik.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "dialogs/diaralo.h"
#include "dialogs/diavemo.h"
#include "dialogs/statusbar.h"
#include "platform/dialog.h"
#include "platform/system.h"
#include "util/globale.h"
#include "util/meldung.h"
#include "util/uebersetzer.h"
#include "util/zahltext.h"
#include "util/zeilentext.h"

tsmarty* mysmarty = nullptr;

namespace {

const char* const tooltipklasse = "tooltips_class32";

// The bar window works on the tool bar created last.
tsmarty* aktsmarty = nullptr;

// Counts lead bytes of UTF-8, so the cut never falls inside a character.
std::string erstezeichen(const std::string& s, size_t n) {
  size_t gezaehlt = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
      if (gezaehlt == n) return s.substr(0, i);
      ++gezaehlt;
    }
  }
  return s;
}

// The hidden tooltip window handles nothing itself; the tips are attached to the controls by
// plat::setToolTip.
plat::LResult tooltipproc(plat::Hwnd w, uint32_t msg, plat::WParam wp, plat::LParam lp) {
  return plat::defWindowProc(w, msg, wp, lp);
}

bool anderdialogoffen() { return dialogaktiv() || dialogoffen || systemdialogoffen; }

plat::LResult symbolleistenproc(plat::Hwnd w, uint32_t message, plat::WParam wp, plat::LParam lp) {
  using namespace plat;
  tsmarty* s = aktsmarty;
  if (!s) return defWindowProc(w, message, wp, lp);
  switch (message) {
    case WM_CREATE:
      // Puts the popup at the upper right of the main window, below the menu and left of the
      // scroll bar. With the main window ending at 1000, metrics of 16, 1 and 4 and a popup 120
      // wide, its left edge is 859.
      if (s->symbolleiste & 4) {
        Rect haupt = getWindowRect(s->hhwndmain);
        Rect leiste = getWindowRect(w);
        int32_t b = leiste.right - leiste.left, h = leiste.bottom - leiste.top;
        int32_t rechts =
            haupt.right - (systemMetric(SM_CXVSCROLL) + systemMetric(SM_CXBORDER) + systemMetric(SM_CXFRAME));
        int32_t oben = haupt.top + systemMetric(SM_CYCAPTION) + systemMetric(SM_CYBORDER) + systemMetric(SM_CYFRAME) +
                       systemMetric(SM_CYMENU);
        moveWindow(w, rechts - b, oben, b, h);
      }
      return 0;
    case WM_DESTROY:
      // Closing the popup with its close box switches the bar off.
      s->symbolleiste = 1;
      // The icons die with the bar: nothing may act on their handles later.
      if (w == s->hhwndback) {
        s->hhwndback = nullptr;
        s->smarticon.fill(nullptr);
      }
      return defWindowProc(w, message, wp, lp);
    case WM_MOVE:
      // Moving the popup would leave the focus with it; the main window gets it back so that keys
      // keep arriving there.
      setFocus(s->hhwndmain);
      return 0;
    case WM_PAINT: {
      // Nothing to draw: the grey class background shows.
      Hdc dc = beginPaint(w);
      // The begin and end pair marks the window as painted; without it WM_PAINT would keep coming.
      if (dc) endPaint(w, dc);
      return 0;
    }
    case WM_DRAWITEM:
      // A bar that is switched off and a control that is none of its icons fall through to the
      // default handling.
      if (!(s->symbolleiste & 1) && lp && s->wmdrawitem(*reinterpret_cast<const DrawItemStruct*>(lp))) return 0;
      return defWindowProc(w, message, wp, lp);
    case WM_LBUTTONDBLCLK:
      // A double click beside the icons opens the settings, but not while another dialog is open.
      if (anderdialogoffen())
        beep();
      else
        s->setikonleiste();
      return 0;
  }
  return defWindowProc(w, message, wp, lp);
}

// One icon kind. bitmap and bitmapdis are names for smikonladen; where bitmapdis is null,
// wmdrawitem greys the normal picture for the disabled state.
struct ikonart {
  const char* bitmap;
  const char* bitmapdis;
  const char* tooltip;
};

// The kinds of setikon, 1..22.
const ikonart ikonarten[] = {
    {"SMIKONNEU", nullptr, "Neu"},
    {"SMIKONLOAD", nullptr, "Datei laden"},
    {"SMIKONSAVE", nullptr, "Datei speichern unter"},
    {"SMIKONPRIN", nullptr, "Drucken"},
    {"SMIKONPRUP", nullptr, "Drucker einstellen"},
    {"SMIKONEDIT", nullptr, "editieren"},
    {"SMIKONZOOM", nullptr, "\"entzoomen\""},
    {"SMIKONMICD", nullptr, "Mini-CAD"},
    {"SMIKONKPCD", nullptr, "CAD für Kopfdaten"},
    {"SMIKONHELP", nullptr, "Hilfe"},
    {"SMIKONCALC", nullptr, "System berechnen"},
    {"SMIKONPROT", "SMIKONPROTDIS", "Protokoll"},
    {"SMIKONCOPY", nullptr, "Bereich kopieren / drucken"},
    {"SMIKONLUPM", nullptr, "Zoom (-)"},
    {"SMIKONLUPP", nullptr, "Zoom (+)"},
    {"SMIKONLEVE", nullptr, "Objekt verschieben"},
    {"SMIKONRLEV", "SMIKONRLEVDISABLE", "Rückgängig Objekt verschieben"},
    {"SMIKONLLEV", "SMIKONLLEVDISABLE", "Wiederherstellen Objekt verschieben"},
    {"SMIKONNAECHSTESEITE", "SMIKONNAECHSTESEITEDIS", "Nächste Seite"},
    {"SMIKONVORHERIGESEITE", "SMIKONVORHERIGESEITEDIS", "Vorherige Seite"},
    {"SMIKONSEITEWAEHLEN", "SMIKONSEITEWAEHLENDIS", "Seite wählen"},
    {"SMIKONSAVEUN", nullptr, "Datei speichern"},
};
constexpr int32_t anzikonarten = int32_t(sizeof ikonarten / sizeof ikonarten[0]);

// Kinds count from 1 and the table from 0, so kind 22 is the last entry. Any other number gives
// nullptr, which setikon and setikontext accept.
const ikonart* artvon(int32_t iikon) { return iikon >= 1 && iikon <= anzikonarten ? &ikonarten[iikon - 1] : nullptr; }

// A decimal integer line of the settings block.
int32_t zahlzeile(plat::TextFile& f) {
  std::string z = trimmeleerzeichen(f.readLine());
  int32_t v = 0;
  // from_chars stops at the first character that does not fit, so the end pointer is compared as
  // well: "2x" is rejected, and a number too large for int32_t shows in r.ec.
  auto r = std::from_chars(z.data(), z.data() + z.size(), v);
  if (z.empty() || r.ec != std::errc() || r.ptr != z.data() + z.size())
    throw plat::IoError("Symbolleiste: ungültige Zahl \"" + auszug(z) + "\"");
  return v;
}

}  // namespace

// ----- tmytooltip -----

tmytooltip::tmytooltip() {
  // The window class is shared by all objects and registered only by the first.
  if (!plat::isClassRegistered(tooltipklasse))
    plat::registerClass({tooltipklasse, 0, tooltipproc, plat::rgb(255, 255, 225)});
}

tmytooltip::~tmytooltip() {
  // The window may be gone already, because an owned window is destroyed together with its owner.
  if (plat::isWindow(toolwindow)) plat::destroyWindow(toolwindow);
  toolwindow = nullptr;
}

bool tmytooltip::bereit() const { return plat::isWindow(toolwindow); }

bool tmytooltip::DoCreateTooltip(plat::Hwnd hwndOwner) {
  // An object has one tooltip window at most, so rebuilding the bar first removes the old one.
  if (plat::isWindow(toolwindow)) plat::destroyWindow(toolwindow);
  // Hidden: it stands for the tips of the owner's controls.
  toolwindow = plat::createWindow(tooltipklasse, "", plat::WS_POPUP, -1, -1, 0, 0, hwndOwner);
  return toolwindow != nullptr;
}

// Needs an earlier DoCreateTooltip; without it, or for a control that no longer exists, nothing is
// set and the answer is false.
bool tmytooltip::DoAddTooltip(plat::Hwnd hwndsubwindow, const std::string& sc) {
  if (!bereit() || !plat::isWindow(hwndsubwindow)) return false;
  plat::setToolTip(hwndsubwindow, sc);
  return true;
}

bool tmytooltip::DoChangeTooltip(plat::Hwnd hwndsubwindow, const std::string& sc) {
  if (!bereit() || !plat::isWindow(hwndsubwindow)) return false;
  plat::setToolTip(hwndsubwindow, std::string());
  return DoAddTooltip(hwndsubwindow, sc);
}

// Enables or disables the control itself, not merely its tip.
bool tmytooltip::DoAktiviereTooltip(plat::Hwnd hwndsubwindow, bool b) {
  if (!bereit() || !plat::isWindow(hwndsubwindow)) return false;
  plat::enableWindow(hwndsubwindow, b);
  return true;
}

// ----- tsmarty -----

tsmarty::tsmarty(const std::string& name, plat::Hwnd nhhwnd, int32_t nspalten) {
  aktsmarty = this;
  ctooltip = new tmytooltip;
  hhwndmain = nhhwnd;
  fname = erstezeichen(name, 25);
  // The window class is named after the shortened title, so bars whose names share the first 25
  // characters share one class.
  deskname = "RELKSMICLASS" + fname;
  // CS_DBLCLKS is needed for the double click that opens the settings; without it the window gets
  // no WM_LBUTTONDBLCLK.
  if (!plat::isClassRegistered(deskname))
    plat::registerClass({deskname, plat::CS_DBLCLKS, symbolleistenproc, plat::rgb(192, 192, 192)});
  symbolleiste = 2;
  spalten = std::max(nspalten, 1);
  wparamoffset = 0;
  wparamgrenze = 32000;
  smartikonhoehe = 0;
  anzikons = 0;
  kennung = "SMI_IKONKENNUNG01";
}

tsmarty::~tsmarty() {
  // The windows go before the bitmaps, so that no button can still be drawn with a deleted
  // picture.
  delete ctooltip;
  ctooltip = nullptr;
  fensterschliessen();
  // A bitmap handed in twice is deleted once.
  std::set<plat::Hbitmap> bilder;
  for (size_t n = 1; n <= size_t(maxikons); ++n) {
    bilder.insert(iconbt[n]);
    bilder.insert(iconbtdis[n]);
    iconbt[n] = iconbtdis[n] = nullptr;
  }
  for (plat::Hbitmap b : bilder)
    if (b) plat::deleteBitmap(b);
  // A bar created later may have taken over the pointer, and must keep it.
  if (aktsmarty == this) aktsmarty = nullptr;
}

// Destroying the window runs WM_DESTROY, which sets symbolleiste to 1. Whoever wants to rebuild
// the bar has to set the mode after this call.
void tsmarty::fensterschliessen() {
  if (plat::isWindow(hhwndback)) plat::destroyWindow(hhwndback);
  hhwndback = nullptr;
  smarticon.fill(nullptr);
}

void tsmarty::bitmapzeichnen(plat::Hdc dc, int32_t bx, int32_t by, plat::Hbitmap b) {
  if (!dc || !b) return;
  plat::Size s = plat::bitmapSize(b);
  plat::stretchBitmap(dc, bx, by, s.cx, s.cy, b);
}

// Hands out the next icon number and clears its slot. The number is the index into all the arrays
// and later the control id; 0 means the bar is full, and callers pass it on.
int32_t tsmarty::neuesikon() {
  if (anzikons >= maxikons) {
    fehlermeldung("Die Symbolleiste fasst höchstens 32 Symbole: weitere werden nicht angenommen !", false);
    return 0;
  }
  int32_t n = ++anzikons;
  size_t i = size_t(n);
  iconbt[i] = iconbtdis[i] = nullptr;
  iconbtdisaktiv[i] = false;
  smarticon[i] = nullptr;
  for (std::string& t : smarttext[i]) t.clear();
  msg[i] = wparam[i] = 0;
  lparam[i] = 0;
  return n;
}

// Index 1 is German, 2 English, 3 Spanish and 4 Russian, the numbering by which aktuellertooltip
// chooses.
void tsmarty::settexte(int32_t n, const std::string& deutsch) {
  auto& t = smarttext[size_t(n)];
  t[1] = deutsch;
  t[2] = uebersetzeenglisch(deutsch);
  t[3] = uebersetzespanisch(deutsch);
  t[4] = uebersetzerussisch(deutsch);
}

// Without a translator the German text is used. If Spanish is available the active language number
// selects the text, so 3 gives Spanish, and numbers outside 1..4 are clamped. Otherwise a switch
// decides between English and German.
std::string tsmarty::aktuellertooltip(int32_t n) const {
  if (!gueltig(n)) return {};
  const auto& t = smarttext[size_t(n)];
  if (!myuebersetzer) return t[1];
  if (myuebersetzer->spanishavailable()) {
    int32_t sprache = myuebersetzer->welchespracheistaktiv();
    return t[size_t(std::clamp(sprache, 1, 4))];
  }
  return myuebersetzer->schalter_dialog_uebersetzengesetzt() ? t[2] : t[1];
}

int32_t tsmarty::setikon(int32_t iikon, uint32_t nmsg, uint32_t nwparam, int32_t nlparam) {
  int32_t n = neuesikon();
  if (!n) return 0;
  size_t i = size_t(n);
  // An unknown kind still takes a number and keeps its message, but without a bitmap it gets no
  // button in createikons.
  if (const ikonart* art = artvon(iikon)) {
    iconbt[i] = smikonladen(art->bitmap);
    if (art->bitmapdis) iconbtdis[i] = smikonladen(art->bitmapdis);
    // The three page icons start in the disabled state until aktivierebutton changes it.
    iconbtdisaktiv[i] = iikon == 19 || iikon == 20 || iikon == 21;
    settexte(n, art->tooltip);
    // An icon's number follows from the order of the calls, not from its kind, so the numbers of
    // these six kinds are remembered.
    switch (iikon) {
      case 12:
        nrikon_prot = n;
        break;
      case 17:
        nrikon_rlev = n;
        break;
      case 18:
        nrikon_llev = n;
        break;
      case 19:
        nrikon_nase = n;
        break;
      case 20:
        nrikon_vose = n;
        break;
      case 21:
        nrikon_sewa = n;
        break;
    }
  }
  msg[i] = nmsg;
  wparam[i] = nwparam;
  lparam[i] = nlparam;
  return n;
}

int32_t tsmarty::setikontxt(int32_t iikon, uint32_t nmsg, uint32_t nwparam, int32_t nlparam, const std::string& ntxt) {
  int32_t n = setikon(iikon, nmsg, nwparam, nlparam);
  if (n) settexte(n, ntxt);
  return n;
}

// Unlike setikontxt, this takes only the normal picture of the kind: no disabled picture, no
// disabled start and no entry in the nrikon fields.
int32_t tsmarty::setikontext(int32_t iikon, uint32_t nmsg, uint32_t nwparam, int32_t nlparam, const std::string& nst) {
  int32_t n = neuesikon();
  if (!n) return 0;
  size_t i = size_t(n);
  if (const ikonart* art = artvon(iikon)) iconbt[i] = smikonladen(art->bitmap);
  settexte(n, nst);
  msg[i] = nmsg;
  wparam[i] = nwparam;
  lparam[i] = nlparam;
  return n;
}

int32_t tsmarty::setownikon(uint32_t nmsg, uint32_t nwparam, int32_t nlparam, plat::Hbitmap hbmp,
                            plat::Hbitmap hbmpdis) {
  int32_t n = neuesikon();
  if (!n) {
    // The bar owns what it is handed, taken or not.
    if (hbmp) plat::deleteBitmap(hbmp);
    // One handle may serve as both pictures and must then be deleted only once.
    if (hbmpdis && hbmpdis != hbmp) plat::deleteBitmap(hbmpdis);
    return 0;
  }
  size_t i = size_t(n);
  // From here on the destructor frees both bitmaps.
  iconbt[i] = hbmp;
  iconbtdis[i] = hbmpdis;
  msg[i] = nmsg;
  wparam[i] = nwparam;
  lparam[i] = nlparam;
  return n;
}

int32_t tsmarty::setownikontxt(uint32_t nmsg, uint32_t nwparam, int32_t nlparam, plat::Hbitmap hbmp,
                               const std::string& nst, plat::Hbitmap hbmpdis) {
  int32_t n = setownikon(nmsg, nwparam, nlparam, hbmp, hbmpdis);
  if (n) settexte(n, nst);
  return n;
}

// Changes the stored texts only; a bar on screen shows them after dochangealltooltips or
// createikons.
void tsmarty::setnewikontext(int32_t nr, const std::string& txt) {
  if (gueltig(nr)) settexte(nr, txt);
}

void tsmarty::setnewpos(int32_t nx, int32_t ny) {
  xakt = nx;
  yakt = ny;
}

void tsmarty::setwparamoffset_grenze(int32_t no, int32_t ng) {
  wparamoffset = no;
  wparamgrenze = ng;
}

// Only the horizontal bar takes room from the main window; a popup or a bar switched off gives 0.
int32_t tsmarty::gethoehe() const { return (symbolleiste & 2) ? 28 : 0; }

void tsmarty::createikons() {
  using namespace plat;
  if (symbolleiste & 1) return;
  if (hhwndback) {
    // The mode is saved and put back, because closing the old window sets it to 1.
    int32_t modus = symbolleiste;
    fensterschliessen();
    symbolleiste = modus;
  }
  const bool horizontal = (symbolleiste & 2) != 0, popup = (symbolleiste & 4) != 0;
  int32_t c = horizontal ? anzikons : spalten;
  if (c < 1) c = 1;
  int32_t r;
  // More columns than icons falls back to a single column: 6 columns for 5 icons give 1 column
  // with 5 rows. With no icons there are 0 rows.
  if (c > anzikons) {
    c = 1;
    r = anzikons;
  } else {
    // Rounds up to whole rows: 14 icons in 4 columns give 14 / 4 = 3, and since 3 * 4 is less than
    // 14, a fourth row is added.
    r = anzikons / c;
    if (c * r < anzikons) ++r;
  }

  int32_t w = 0, h = 0;
  // The first icon with a bitmap sets the grid step for all; the others keep their own size but
  // are placed at the same distance.
  for (int32_t n = 1; n <= anzikons; ++n)
    if (iconbt[size_t(n)]) {
      Size s = bitmapSize(iconbt[size_t(n)]);
      w = s.cx;
      h = s.cy;
      break;
    }
  if (w > 0 || h > 0) {
    x = 0;
    y = 0;
    if (popup) {
      // Four columns and three rows of 24 by 24 icons give a width of 4 * 24 + 5 = 101 and a
      // height of 3 * 24 + 3 = 75 plus the caption.
      width = c * w + 5;
      height = systemMetric(SM_CYCAPTION) + r * h + 3;
    } else {
      width = systemMetric(SM_CXSCREEN);
      height = r * h + 2;
    }
    smartikonhoehe = height;
  }

  // A popup only one column wide has no system menu and therefore no close box.
  uint32_t stil = popup ? (uint32_t(WS_POPUP) | WS_VISIBLE | WS_CAPTION | (c > 1 ? uint32_t(WS_SYSMENU) : 0u))
                        : (uint32_t(WS_CHILD) | WS_VISIBLE | WS_BORDER);
  // Has to be set before createWindow, because WM_CREATE arrives during that call and
  // symbolleistenproc looks for the bar here.
  aktsmarty = this;
  hhwndback = createWindow(deskname, fname, stil, x, y, width, height, hhwndmain);
  if (!hhwndback) return;
  // The tooltip window must exist before the loop below, as DoAddTooltip refuses without it.
  if (ctooltip) ctooltip->DoCreateTooltip(hhwndback);

  xakt = 0;
  yakt = 0;
  int32_t k = 0, q = 0;
  for (int32_t n = 1; n <= anzikons; ++n) {
    size_t i = size_t(n);
    // Skipped before k is counted, so an icon without a bitmap leaves no gap.
    if (!iconbt[i]) continue;
    // With 4 columns the fifth button makes q = 1 and k = 1 and starts a new row at (0, h).
    if (++k > c) {
      ++q;
      k = 1;
      setnewpos(0, q * h);
    }
    Size s = bitmapSize(iconbt[i]);
    // The icon number serves as control id. BS_OWNERDRAW makes the button send WM_DRAWITEM to the
    // bar, which is what brings clicks to wmdrawitem.
    smarticon[i] = createControl(hhwndback, CtlClass::button, uint32_t(WS_CHILD) | WS_VISIBLE | BS_OWNERDRAW, xakt,
                                 yakt, s.cx, s.cy, n, "");
    if (ctooltip) ctooltip->DoAddTooltip(smarticon[i], aktuellertooltip(n));
    xakt += w;
  }
  setFocus(hhwndmain);
}

// The texts of all languages are stored already, so after a change of language it is enough to
// choose again.
void tsmarty::dochangealltooltips() {
  if (!ctooltip) return;
  for (int32_t n = 1; n <= anzikons; ++n)
    if (smarticon[size_t(n)]) ctooltip->DoChangeTooltip(smarticon[size_t(n)], aktuellertooltip(n));
}

// Changes only the tip on screen and not the stored texts; the next dochangealltooltips or
// createikons brings the stored one back.
void tsmarty::changebzeichnung(int32_t nr, const std::string& sc) {
  if (!gueltig(nr) || !ctooltip || !smarticon[size_t(nr)]) return;
  ctooltip->DoChangeTooltip(smarticon[size_t(nr)], sc);
}

void tsmarty::aktivierebutton(int32_t nr, bool b) {
  if (!gueltig(nr)) return;
  size_t i = size_t(nr);
  if (plat::isWindow(smarticon[i])) plat::enableWindow(smarticon[i], b);
  iconbtdisaktiv[i] = !b;
  // Redrawn after the flag has changed, because wmdrawitem chooses the picture by it.
  if (plat::isWindow(smarticon[i])) plat::redrawControl(smarticon[i]);
}

// Members start released. A group number out of range or a full group is ignored without a
// message.
void tsmarty::addgroup(int32_t ngr, int32_t nnr) {
  if (ngr < 1 || ngr > maxgroups || anzgroups[size_t(ngr)] >= maxikons) return;
  int32_t m = ++anzgroups[size_t(ngr)];
  smigroups[size_t(ngr)][size_t(m)] = {false, uint16_t(nnr)};
}

// Works out the pressed state after a click on icon n. A group with one member is a switch, one
// with several behaves like radio buttons: if 5 is in and 6 is clicked, 6 goes in and 5 comes out,
// and another click on 6 changes nothing. Only the first group that contains n is handled.
void tsmarty::handlegroup(int32_t n) {
  for (int32_t g = 1; g <= maxgroups; ++g) {
    auto& gruppe = smigroups[size_t(g)];
    const int32_t anz = anzgroups[size_t(g)];
    for (int32_t m = 1; m <= anz; ++m) {
      if (gruppe[size_t(m)].nr != n) continue;
      rsmigroup& glied = gruppe[size_t(m)];
      if (glied.pressed) {
        if (anz == 1) glied.pressed = false;
      } else {
        glied.pressed = true;
        for (int32_t o = 1; o <= anz; ++o) {
          rsmigroup& anderes = gruppe[size_t(o)];
          if (o == m || !anderes.pressed) continue;
          anderes.pressed = false;
          if (gueltig(anderes.nr) && plat::isWindow(smarticon[anderes.nr])) plat::redrawControl(smarticon[anderes.nr]);
          // No more than one other member is in at a time, so the search can stop here.
          break;
        }
      }
      if (gueltig(n) && plat::isWindow(smarticon[size_t(n)])) plat::redrawControl(smarticon[size_t(n)]);
      return;
    }
  }
  if (gueltig(n) && plat::isWindow(smarticon[size_t(n)])) plat::redrawControl(smarticon[size_t(n)]);
}

// Inverts the picture of a group member that is in. Since inverting twice restores the picture,
// such a member shows its plain bitmap while the mouse holds it down.
void tsmarty::invertgroup(int32_t ctlid, plat::Hdc hhdc, const plat::Rect& rcitem) {
  for (int32_t g = 1; g <= maxgroups; ++g)
    for (int32_t m = 1; m <= anzgroups[size_t(g)]; ++m) {
      const rsmigroup& glied = smigroups[size_t(g)][size_t(m)];
      if (glied.nr == ctlid && glied.pressed) plat::invertRect(hhdc, rcitem);
    }
}

bool tsmarty::wmdrawitem(const plat::DrawItemStruct& di) {
  using namespace plat;
  int32_t n = 0;
  // The icon is found by its window handle; a control that is not one of the bar's gives false,
  // and the caller uses the default handling.
  for (int32_t k = 1; k <= anzikons && !n; ++k)
    if (smarticon[size_t(k)] && smarticon[size_t(k)] == di.hwndItem) n = k;
  if (!n) return false;
  itemstruct = di;
  myitemStructhdc = di.hDC;
  size_t i = size_t(n);
  Hbitmap bild = iconbtdis[i] && iconbtdisaktiv[i] ? iconbtdis[i] : iconbt[i];
  const bool gedrueckt = (di.itemState & ODS_SELECTED) != 0, fokus = (di.itemState & ODS_FOCUS) != 0;
  // A disabled icon without a picture of its own is drawn greyed, so that it
  // does not look clickable.
  if (iconbtdisaktiv[i] && !iconbtdis[i] && bild)
    plat::drawBitmapGreyed(di.hDC, 0, 0, bild);
  else
    bitmapzeichnen(di.hDC, 0, 0, bild);
  // The inverted picture is the pressed look; a released button shows its
  // plain bitmap again.
  if (gedrueckt) invertRect(di.hDC, di.rcItem);
  switch (di.itemAction) {
    case ODA_DRAWENTIRE:
      invertgroup(n, di.hDC, di.rcItem);
      break;
    case ODA_SELECT: {
      // Still held down, or released without the focus: this only needs drawing and is not a
      // click.
      if (gedrueckt || !fokus) {
        invertgroup(n, di.hDC, di.rcItem);
        break;
      }
      // Released while focused: the end of a click.
      if (anderdialogoffen()) {
        beep();
      } else {
        // The mouse must be released inside the button, so dragging off it cancels the click. The
        // edges do not count: for an item from 0 to 24, x has to be 1 to 23.
        Point p = screenToClient(di.hwndItem, getCursorPos());
        const Rect& r = di.rcItem;
        if (p.x > r.left && p.x < r.right && p.y > r.top && p.y < r.bottom) {
          // The group state changes before the message is sent, so the command already finds the
          // new state.
          handlegroup(n);
          uint32_t nachricht = msg[i], w = wparam[i];
          int32_t l = lparam[i];
          // Only values above the limit are shifted: with limit 32000 and offset 100, 32001
          // becomes 32101 and 32000 stays. The 64-bit comparison keeps a negative limit from
          // turning into a huge unsigned number.
          if (int64_t(wparamgrenze) < int64_t(w)) w += uint32_t(wparamoffset);
          // Sent, not posted: the sheet runs the command before the click returns.
          sendMessage(blattfenster, nachricht, WParam(w), LParam(l));
        }
      }
      // The focus goes back after each release, so that the keyboard does not stay with the icon.
      setFocus(hhwndmain);
      break;
    }
    case ODA_FOCUS:
      invertgroup(n, di.hDC, di.rcItem);
      if (!fokus) setFocus(hhwndmain);
      break;
  }
  return true;
}

void tsmarty::setikonleiste() {
  if (!mydiavemo) return;
  tdiavemo& b = *mydiavemo;
  const bool popup = (symbolleiste & 4) != 0, horizontal = (symbolleiste & 2) != 0 && !popup;
  const bool statusan = mystatusbar && mystatusbar->aktiv();
  b.init(hhwndmain, "Symbolleiste / Statusleiste", 0);
  int32_t a = b.add(0, 0, "als &Popupfenster mit", tdiavemo::setze56(popup), 0);
  int32_t sp = b.add(200, 0, ganzzahltext(spalten, 2), 2, 0);
  b.add(250, 4, "Spalten", 1, 0);
  int32_t c = b.add(0, 28, "&Horizontale Leiste", tdiavemo::setze56(horizontal), 0);
  int32_t d = b.add(0, 56, "A&usschalten", tdiavemo::setze56(!popup && !horizontal), 0);
  b.addumrahmung(0, 0, 40, 56, "Symbolleiste", 0);
  int32_t e = b.add(0, 116, "S&tatusleiste anzeigen", tdiavemo::setze56(statusan), 0);
  b.addumrahmung(0, 116, 40, 116, "Statusleiste", 0);
  int32_t ok = b.add(0, 166, "&OK      ", 8, 0);
  b.add(150, 166, "&Abbruch  ", 7, 0);
  b.nureiner(1, 1, a, d);
  b.setzeswapaktiv(sp, a, popup);
  // Any end other than the OK button leaves the tool bar and the status bar as they were.
  if (ok == 0 || b.doit(false) != ok) return;

  int32_t neuspalten = spalten;
  b.getint(sp, neuspalten);
  // Kept between 1 and the number of icons: an entry of 40 with 15 icons becomes 15.
  if (neuspalten < 1) neuspalten = 1;
  if (anzikons >= 1 && neuspalten > anzikons) neuspalten = anzikons;
  // Popup comes before horizontal; with neither chosen the bar is switched off.
  const int32_t neu = b.getbool(a) ? 4 : (b.getbool(c) ? 2 : 1);
  const bool spaltenanders = neuspalten != spalten;
  const int32_t alt = symbolleiste;
  spalten = neuspalten;
  // A new column count alone matters only to a popup, because the horizontal bar puts all its
  // icons in one row.
  if (neu != alt || (neu == 4 && spaltenanders)) {
    fensterschliessen();
    // Set after closing, which would otherwise overwrite it with 1.
    symbolleiste = neu;
    if (neu != 1) createikons();
  }
  if (mystatusbar && b.getbool(e) != mystatusbar->aktiv()) {
    if (mystatusbar->aktiv())
      mystatusbar->deinit();
    else
      mystatusbar->init();
  }
  if (plat::isWindow(hhwndmain)) {
    plat::Rect cr = plat::getClientRect(hhwndmain);
    // The main window's own size has not changed, so the system sends no WM_SIZE; sending it here
    // lets the window arrange its contents around the bars again.
    plat::sendMessage(hhwndmain, plat::WM_SIZE, 0, plat::makelparam(cr.right, cr.bottom));
  }
}

// Takes the lines in the order write puts them: marker, mode, columns. Both numbers are parsed
// before either is stored, so a bad line throws and leaves the bar unchanged. An existing window
// is not rebuilt here.
void tsmarty::read(plat::TextFile& f) {
  f.readLine();
  int32_t modus = zahlzeile(f);
  int32_t sp = zahlzeile(f);
  symbolleiste = modus;
  // The column count divides the icons into rows.
  spalten = std::max(sp, 1);
}

void tsmarty::write(plat::TextFile& f) {
  f.writeLine(kennung);
  f.writeLine(ganzzahltext(symbolleiste, 0));
  f.writeLine(ganzzahltext(spalten, 0));
}

plat::Hbitmap smikonladen(const std::string& name) { return plat::loadBitmapFile(programmordner + name + ".png"); }

// The order of the calls sets the order on the bar and the icon numbers: kind 22 comes third and
// is icon 3, kind 3 is icon 4. Bitmaps loaded here for setownikontxt pass into the bar's
// ownership.
void standardsymbolleiste(tsmarty& s) {
  using plat::WM_COMMAND;
  using plat::WM_KEYDOWN;
  s.setikon(1, WM_COMMAND, 101, 0);
  s.setikon(2, WM_COMMAND, 102, 0);
  s.setikon(22, WM_COMMAND, 103, 0);
  s.setikon(3, WM_COMMAND, 104, 0);
  s.setikon(4, WM_COMMAND, 107, 0);
  s.setikon(5, WM_COMMAND, 106, 0);
  // Icons with WM_KEYDOWN stand in for a key: the click sends the sheet the same message as
  // pressing Escape.
  s.setikon(7, WM_KEYDOWN, plat::VK_ESCAPE, 0);
  s.setikon(14, WM_COMMAND, 9997, 0);
  s.setikon(15, WM_COMMAND, 9998, 0);
  s.setownikontxt(WM_COMMAND, 202, 0, smikonladen("SMIKONSYST"), "Systemdaten", nullptr);
  s.setikon(11, WM_COMMAND, 301, 0);
  s.setikon(16, WM_KEYDOWN, plat::VK_F11, 0);
  s.setikon(13, WM_COMMAND, 9999, 0);
  s.setownikontxt(2048, 0, 0, smikonladen("SMIKONFARB"), "Farbe ein/aus", nullptr);
  s.setikon(8, WM_COMMAND, 505, 0);
  s.setikon(10, WM_COMMAND, 602, 0);
  s.createdone();
}
