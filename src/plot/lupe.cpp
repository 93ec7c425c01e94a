/*
 * Turns mouse input on the sheet window into zoom changes and area output by rewriting the global
 * view: zoomteiler, the scroll offsets and the sheet offsets. A press fixes one corner, moves drag
 * an XOR band, and the release zooms to the rectangle or, in area mode, records it. Rectangle,
 * click and wheel zoom meet in zoomaufrechteck, which limits the zoom and calls neueansicht. Area
 * output saves the view in the tmp members, has the marked part painted in a view of its own,
 * restores the old one, then reports or prints. fuerzwischenablage alone means area mode; with
 * fuerautolupe nonzero it means the armed click zoom.
 */
#include "plot/lupe.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "dialogs/diavemo.h"
#include "dialogs/statusbar.h"
#include "platform/msgbox.h"
#include "plot/kern.h"
#include "util/dateidialoge.h"
#include "util/dateien.h"
#include "util/globale.h"
#include "util/gutil.h"
#include "util/runden.h"
#include "util/stifte.h"
#include "util/systemabfragen.h"
#include "util/uebersetzer.h"
#include "util/zahltext.h"

tlupe* mylupe = nullptr;
tlupedrucker* lupedrucker = nullptr;

namespace {

// Limits of the zoom, which is grundteiler / zoomteiler: a larger divisor means a smaller picture.
// The early exits in initautolupe and domausrad test values just inside these limits, so a change
// here must be carried over there.
constexpr double zoommin = 0.4;
constexpr double zoommax = 16.0;
// 297 mm reference sheet height over the kernel's 12768 units on the screen.
constexpr double mmjeeinheit = 297.0 / 12768.0;

std::string ud(const std::string& s) { return uebersetzedialog(s); }

// Rounded (halves to even) or cut toward zero, held within 32 bits.
int32_t ganz(long double v, bool abschneiden) { return rundegeklemmt(abschneiden ? std::trunc(v) : v); }

void statustext(const std::string& text) {
  if (mystatusbar) mystatusbar->setzetext(text, 1, 1);
}

// The folder part of a name, with its final separator; empty without one.
std::string ordnervon(const std::string& name) {
  size_t p = name.find_last_of("/\\");
  return p == std::string::npos ? std::string() : name.substr(0, p + 1);
}

// The save-as dialog on a metafile name: true on OK with the chosen full path.
bool speichernunter(std::string& name) {
  // The dialog starts in the folder of the given name. The name itself is overwritten only on
  // success, so a cancelled dialog leaves the caller's value as it was.
  std::string pfad = ordnervon(name) + "*.emf";
  std::string gewaehlt = name;
  if (!dateispeichernunter(pfad, gewaehlt) || gewaehlt.empty()) return false;
  name = gewaehlt;
  return true;
}

// Folds only A to Z, so "IMAGE0.emf" equals "image0.EMF", while umlauts and other bytes outside
// ASCII must match exactly.
bool gleichbisaufgrossschreibung(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto k = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    if (k(a[i]) != k(b[i])) return false;
  }
  return true;
}

}  // namespace

// The tmp members start as a copy of the current view, so getweltrect has something to convert
// with before the first area output has saved one.
tlupe::tlupe()
    : tmpverg(zoomteiler),
      tmphori(scrolloffsetx),
      tmpverti(scrolloffsety),
      tmpxlinksunten(xlinksunten),
      tmpylinksunten(ylinksunten) {
  std::string ordner;
  holeaktuellenordner(ordner);
  myplname = ordner + "Metafile.emf";
}

void tlupe::setversion2(bool nvers) { ichbinversion2 = nvers; }

// ---------------------------------------------------------------- help boxes

void tlupe::info() {
  tdiavemo& d = *mydiavemo;
  d.init(blattfenster, "Lupe", 0);
  d.add(0, 0, "Eine Lupe in beliebiger Größe erzeugen Sie, indem Sie", 1, 0);
  d.add(0, 20, "bei gedrückter [Strg]-Taste und gedrückter linker", 1, 0);
  d.add(0, 40, "Maustaste den Lupenausschnitt kennzeichnen.", 1, 0);
  d.add(0, 68, "Alternativ kann um den Faktor 2 vergrößert", 1, 0);
  d.add(0, 88, "oder verkleinert werden. Diese beiden Funktionen", 1, 0);
  d.add(0, 108, "erreichen Sie auch mit den entsprechenden Symbolen", 1, 0);
  d.add(0, 128, "in der Symbolleiste.", 1, 0);
  int32_t groesser = d.add(0, 156, "ver&größern", 5, 0);
  int32_t kleiner = d.add(150, 156, "ver&kleinern", 6, 0);
  d.verknoder(groesser, kleiner);
  d.add(0, 192, "&OK        ", 8, 0);
  d.doit(false);
  if (d.keincancelbutton) return;
  // The choice goes to the sheet window as a command instead of straight to initautolupe, which
  // needs the current zoom as an argument; this class keeps no copy of it.
  if (d.getbool(groesser))
    plat::sendMessage(blattfenster, plat::WM_COMMAND, 9998, 0);
  else if (d.getbool(kleiner))
    plat::sendMessage(blattfenster, plat::WM_COMMAND, 9997, 0);
}

void tlupe::infoqrvcad() {
  tdiavemo& d = *mydiavemo;
  d.init(blattfenster, "Lupe", 0);
  d.add(0, 0, "Eine Lupe in beliebiger Größe erzeugen Sie, indem Sie", 1, 0);
  d.add(0, 20, "bei gedrückter [Strg]-Taste und gedrückter linker", 1, 0);
  d.add(0, 40, "Maustaste den Lupenausschnitt kennzeichnen.", 1, 0);
  d.add(0, 76, "&OK        ", 8, 0);
  d.doit(false);
}

// ---------------------------------------------------------------- modes

void tlupe::infozwischenablage() {
  // The dialog comes up while its info is switched on, and also whenever output is set to a file.
  // Holding Shift brings it back after the user has switched it off.
  if (infozwischenablageanzeigen == 5 || alsdatei == 5 || shiftgedrueckt()) {
    tdiavemo& d = *mydiavemo;
    d.init(blattfenster, "Info", 0);
    int32_t y = 0;
    auto zeile = [&](const std::string& text, int32_t sc) {
      d.add(0, y, text, 1, sc);
      y += 20;
    };
    zeile("Wenn Sie bei gedrückter linker Maustaste einen", 0);
    zeile("Bildschirmausschnitt kennzeichnen, wird der ", 0);
    zeile("markierte Bereich im Metafile-Format in die", 0);
    zeile("Zwischenablage kopiert. Alternativ kann der", 0);
    zeile("markierte Bereich auch in eine Datei ausgegeben werden.", 0);
    if (ichbinversion2) {
      zeile(ud("Weiterhin besteht auch die Möglichkeit,"), 1);
      zeile(ud("den Ausschnitt auf einem Drucker auszugeben."), 1);
    }
    zeile("Mit dieser Funktion können Sie Bereiche der Grafik sehr", 0);
    zeile("einfach in eine Textverarbeitung übernehmen.", 0);
    d.addumrahmung(0, 0, 62, y - 20, "Info", 0);
    y += 50;
    int32_t datei = 0, drucker = 0;
    if (ichbinversion2) {
      // The clipboard has no setting of its own: it is the target when neither file nor printer is
      // set to 5.
      bool ablage = alsdatei != 5 && teilbereichdrucken != 5;
      int32_t zw = d.add(0, y, ud("&Zwischenablage"), DialogBuilder::setze56(ablage), 1);
      datei = d.add(180, y, ud("&Datei  "), DialogBuilder::setze56(alsdatei == 5), 1);
      drucker = d.add(300, y, ud("D&rucker  "), DialogBuilder::setze56(teilbereichdrucken == 5), 1);
      d.nureiner(1, 1, zw, drucker);
      d.addumrahmung(0, y, 62, y, ud("Wohin ausgeben"), 1);
    } else {
      datei = d.add(0, y, "In &Datei ausgeben", DialogBuilder::setze56(alsdatei == 5), 0);
      d.addumrahmung(0, y, 62, y, ud("Ausgabe umleiten"), 1);
    }
    y += 40;
    int32_t anzeigen =
        d.add(0, y, "Dieses &Info weiterhin anzeigen", DialogBuilder::setze56(infozwischenablageanzeigen == 5), 0);
    y += 40;
    int32_t ok = d.add(0, y, "&OK          ", 8, 0);
    d.add(150, y, "&Abbruch     ", 7, 0);
    // Leaving by anything but OK returns before a setting is stored and before area mode is
    // entered.
    if (d.doit(false) != ok) return;
    infozwischenablageanzeigen = d.getbool56(anzeigen);
    alsdatei = d.getbool56(datei);
    // Without version 2 there is no printer button and drucker is still 0, so it must not be read
    // back as a handle.
    if (ichbinversion2) teilbereichdrucken = d.getbool56(drucker);
  }
  fuerzwischenablage = true;
  mystatusbartext = ud("Ausschnitt definieren");
  // The old status text is kept here so that setzefuerzwischenablage can put it back when area
  // mode ends.
  myoldstatusbartext = mystatusbar ? mystatusbar->holetext(1) : std::string();
  fuerautolupe = 0;
}

void tlupe::initautolupe(double aktzoom, bool vergroessern) {
  // The comparison leaves a small margin, so a zoom that rounding has left a hair short of 16 or
  // 0.4 already counts as being at the limit.
  if ((vergroessern && aktzoom >= 15.9999) || (!vergroessern && aktzoom <= 0.4001)) {
    plat::beep();
    return;
  }
  fuerzwischenablage = true;
  fuerautolupe = vergroessern ? 1 : -1;
}

void tlupe::setzefuerzwischenablage(bool b) {
  // Must run before the two flags are changed, because it reads the mode being left. Only area
  // mode replaced the status text, so the armed click zoom restores nothing, and a second call
  // after the mode has ended does nothing here either.
  if (fuerautolupe == 0 && fuerzwischenablage) statustext(myoldstatusbartext);
  fuerzwischenablage = b;
  fuerautolupe = 0;
}

bool tlupe::bininzwischenablage() const { return fuerzwischenablage; }

// ---------------------------------------------------------------- mouse

bool tlupe::wmlbuttondown(int32_t xmo, int32_t ymo) {
  // Outside the armed modes a drag counts only with Ctrl held and Shift up; other presses are left
  // to the caller.
  if (!fuerzwischenablage && (!strggedrueckt() || shiftgedrueckt())) return false;
  // The click zoom draws no band. The press is merely claimed, and wmlbuttonup does the work.
  if (fuerautolupe != 0 && fuerzwischenablage) return true;
  dxp_dyp = -1.0;
  // A Ctrl drag chooses a new view, so its band keeps the client's aspect; an area for output may
  // have any shape.
  proportional = !fuerzwischenablage;
  limausunten = true;
  xmaus1 = xmaus2 = xmo;
  ymaus1 = ymaus2 = ymo;
  holeclientbereich(blattfenster);
  // The drawing helpers work on the global aktdc, so it is swapped for the window's context while
  // the band is drawn and put back afterwards, even when getDC gave none.
  plat::Hdc alt = aktdc;
  aktdc = plat::getDC(blattfenster);
  if (aktdc) {
    setzezeichenmodus(3);
    // Copies are passed because zeichnerahmen may move the free corner. At the start both corners
    // coincide and xmaus2 and ymaus2 should stay there.
    int32_t xb = xmaus2, yb = ymaus2;
    zeichnerahmen(xmaus1, ymaus1, xb, yb);
    setzezeichenmodus(1);
    plat::releaseDC(blattfenster, aktdc);
  }
  aktdc = alt;
  return true;
}

bool tlupe::wmmousemove(int32_t xmo, int32_t ymo) {
  bool ergebnis = false;
  if (fuerzwischenablage) {
    ergebnis = true;
    if (fuerautolupe == 1) {
      setzecursor(mypluscursor);
    } else if (fuerautolupe == -1) {
      setzecursor(myminuscursor);
    } else {
      setzecursor(fadenkreuz);
      std::string text = mystatusbartext;
      double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
      // The size is shown only during a drag and only once kannhoeheermitteln is set, which
      // wmlbuttonupfuerzwischenablage2 does. Being a difference of two points in the same view, it
      // does not depend on the scroll offsets.
      if (kannhoeheermitteln && limausunten && pixelinblattmm(xmo, ymo, x2, y2) &&
          pixelinblattmm(xmaus1, ymaus1, x1, y1))
        text +=
            "  " + reellzahltext(1, 1, std::fabs(x2 - x1)) + " / " + reellzahltext(1, 1, std::fabs(y2 - y1)) + " mm";
      statustext(text);
    }
  }
  if (limausunten) {
    plat::Hdc alt = aktdc;
    aktdc = plat::getDC(blattfenster);
    if (aktdc) {
      setzezeichenmodus(3);
      // A move to the same point must not draw, since a single XOR pass would wipe the visible
      // band.
      if (xmo != xmaus2 || ymo != ymaus2) {
        if (nurlinksunten == 6) {
          // Drawn again in XOR the old band vanishes.
          int32_t xb = xmaus2, yb = ymaus2;
          zeichnerahmen(xmaus1, ymaus1, xb, yb);
          xb = xmo;
          yb = ymo;
          zeichnerahmen(xmaus1, ymaus1, xb, yb);
          // The corner as adjusted by zeichnerahmen is stored, not the raw mouse position: the
          // next move has to erase exactly the band drawn here, and the release zooms to this
          // corner.
          xmaus2 = xb;
          ymaus2 = yb;
        } else {
          // With nurlinksunten other than 6 a crosshair follows the mouse instead of a band. The
          // first call erases the old one, the second draws the new.
          zeichnefadenkreuz(xmaus2, ymaus2);
          zeichnefadenkreuz(xmo, ymo);
          xmaus2 = xmo;
          ymaus2 = ymo;
        }
      }
      setzezeichenmodus(1);
      plat::releaseDC(blattfenster, aktdc);
    }
    aktdc = alt;
    ergebnis = true;
  }
  return ergebnis;
}

bool tlupe::wmlbuttonup(int32_t xmo, int32_t ymo, double& aktzoom) {
  nurlinksunten = 6;
  if (fuerautolupe != 0 && fuerzwischenablage) {
    autozoom(xmo, ymo, aktzoom);
  } else {
    // In area mode the release is refused here, with limausunten still set, so that
    // wmlbuttonupfuerzwischenablage can take it.
    if (!limausunten || fuerzwischenablage) return false;
    const double h = clienthoehe;
    // Mouse Y runs downward and the zoom expects it upward, hence the subtraction from the client
    // height.
    zoomaufrechteck(xmaus1, xmaus2, h - ymaus1, h - ymaus2, aktzoom, false);
  }
  limausunten = false;
  return true;
}

bool tlupe::wmlbuttonupfuerzwischenablage(int32_t, int32_t, ptrprocallesdarstellen procallesdarstellen,
                                          const std::string&, double& aktzoom) {
  if (!limausunten || !fuerzwischenablage) return false;
  // The drag ends before the output starts, so mouse moves arriving while a dialog is open draw no
  // further band. Area mode itself stays on, as getweltrect needs it while the area is being
  // painted.
  limausunten = false;
  bereichausgeben(procallesdarstellen, aktzoom);
  setzefuerzwischenablage(false);
  return true;
}

bool tlupe::wmlbuttonupfuerzwischenablage2(int32_t xmo, int32_t ymo, ptrprocallesdarstellen procallesdarstellen,
                                           const std::string& plotname, double& aktzoom, double nblatthoehe,
                                           double nblattbreite) {
  if (!limausunten || !fuerzwischenablage) return false;
  // Lets bereichausgeben measure the area in millimetres, which the true-scale print and the size
  // lines of the print dialog depend on.
  kannhoeheermitteln = true;
  myblatthoehe = nblatthoehe;
  myblattbreite = nblattbreite;
  return wmlbuttonupfuerzwischenablage(xmo, ymo, procallesdarstellen, plotname, aktzoom);
}

void tlupe::domausrad(plat::Hwnd hhwnd, double& aktzoom, int32_t xmo, int32_t ymo, plat::WParam wparam,
                      bool binprotokoll, uint32_t MY_WM_UP, uint32_t MY_WM_DOWN, bool ohnewelt) {
  // Only the sign is used: negative turns one way, anything else the other. The amount is ignored,
  // so each message is one step.
  const int32_t d = static_cast<int32_t>(static_cast<uint32_t>(wparam));
  const bool shift = shiftgedrueckt(), strg = strggedrueckt();
  auto seitwaerts = [&] {
    plat::sendMessage(hhwnd, plat::WM_HSCROLL, d < 0 ? plat::SB_LINELEFT : plat::SB_LINERIGHT, 0);
  };
  auto senkrecht = [&] { plat::sendMessage(hhwnd, plat::WM_VSCROLL, d > 0 ? plat::SB_LINEUP : plat::SB_LINEDOWN, 0); };
  // Ctrl alone zooms in both settings of ohnewelt. Without modifiers the wheel scrolls vertically
  // if ohnewelt is set and sideways if not. binprotokoll claims the Shift combinations first, so
  // with it Ctrl+Shift scrolls sideways and Shift alone sends the two messages passed in.
  if (binprotokoll) {
    if (shift && strg) {
      seitwaerts();
      return;
    }
    if (shift) {
      plat::sendMessage(hhwnd, d < 0 ? MY_WM_UP : MY_WM_DOWN, 0, 0);
      return;
    }
  }
  if (ohnewelt) {
    if (shift) {
      seitwaerts();
      return;
    }
    if (!strg) {
      senkrecht();
      return;
    }
  } else {
    if (!strg) {
      seitwaerts();
      return;
    }
    if (shift) {
      senkrecht();
      return;
    }
  }
  double g = 0.0;
  if (d < 0) {
    if (aktzoom < 0.401) return;
    // This is 1 / 0.95, the inverse of the step in the other direction, so one notch out and one
    // notch in cancel apart from rounding. A rectangle larger than the client makes the picture
    // smaller.
    g = 1.0526315789473684;
  } else {
    if (aktzoom > 15.99) return;
    g = 0.95;
  }
  const double w = clientbreite, h = clienthoehe;
  // The rectangle is placed so that the point under the mouse keeps its share of the width. With a
  // client width of 1000, the mouse at 250 and g = 0.95, it runs from 12.5 to 962.5, and 250 still
  // lies a quarter of the way along.
  const double x1 = xmo - xmo / w * (w * g);
  const double x2 = x1 + w * g;
  const double y1 = ymo - ymo / h * (h * g);
  zoomaufrechteck(x1, x2, h - y1, h - (y1 + h * g), aktzoom, true);
  plat::invalidateRect(hhwnd, true);
}

// ---------------------------------------------------------------- drawing

void tlupe::setzecursor(plat::Cursor c) {
  if (plat::currentCursor() != c) plat::setCursor(c);
}

void tlupe::zeichnerahmen(int32_t xa, int32_t ya, int32_t& xb, int32_t& yb) {
  if (proportional) {
    // Width over height of the band. A dxp_dyp of 0 or less, as wmlbuttondown sets it, means the
    // client's aspect.
    const double k = dxp_dyp > 0 ? dxp_dyp : static_cast<double>(clientbreite) / std::max(1, clienthoehe);
    // Keeps dy from being 0 in the division below.
    if (yb == ya) yb = ya + 1;
    const double sx = xa < xb ? 1 : -1;
    const double sy = ya < yb ? 1 : -1;
    const double dx = std::fabs(static_cast<double>(xa) - xb);
    const double dy = std::fabs(static_cast<double>(ya) - yb);
    // The side that is too long for the aspect is shortened, then the other is worked out again
    // from the rounded result. For k = 2 and a drag from (100, 100) to (400, 200), dx / dy is 3,
    // so xb becomes 300 and yb stays 200.
    if (dx / dy > k) {
      xb = ganz(xa + k * sx * dy, false);
      yb = ganz(ya + sy * std::fabs(static_cast<double>(xb) - xa) / k, false);
    } else {
      yb = ganz(ya + sy * dx / k, false);
      xb = ganz(xa + k * sx * std::fabs(static_cast<double>(yb) - ya), false);
    }
  }
  plat::Hpen stift = plat::createPen(plat::PS_DOT, 0, plat::rgb(0, 0, 0));
  plat::Hgdiobj vorher = plat::selectObject(aktdc, stift);
  zeichnelinie(xb, yb, xa, yb);
  zeichnelinie(xb, ya, xa, ya);
  zeichnelinie(xb, yb, xb, ya);
  zeichnelinie(xa, yb, xa, ya);
  // The old pen goes back in first, since GDI does not delete a pen that is still selected.
  plat::selectObject(aktdc, vorher);
  plat::deleteObject(stift);
}

void tlupe::zeichnefadenkreuz(int32_t xa, int32_t ya) {
  plat::Hpen stift = plat::createPen(plat::PS_DOT, 0, plat::rgb(0, 0, 0));
  plat::Hgdiobj vorher = plat::selectObject(aktdc, stift);
  zeichnelinie(0, ya, clientbreite, ya);
  zeichnelinie(xa, 0, xa, clienthoehe);
  plat::selectObject(aktdc, vorher);
  plat::deleteObject(stift);
}

// ---------------------------------------------------------------- zoom

namespace {

// Both pairs ascending, and a rectangle without extent 2 pixels wide or high
// inside the client area.
void ordnen(double& x1, double& x2, double& y1, double& y2) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  const double w = clientbreite, h = clienthoehe;
  // Callers divide by the width and height, so neither may stay 0. A Ctrl click without a drag
  // thus becomes a tiny rectangle and usually runs into the upper zoom limit. At x = 999 in a
  // client 1000 wide the pair becomes 998 and 1000.
  if (x1 == x2) {
    x2 = x1 + 2;
    if (x2 > w) {
      x2 = w;
      x1 = w - 2;
    }
  }
  if (y1 == y2) {
    y2 = y1 + 2;
    if (y2 > h) {
      y2 = h;
      y1 = h - 2;
    }
  }
}

// The new zoom divisor for zoom z; the scroll offsets move so that the
// rectangle's lower-left corner (x1, y1) becomes the client's, and the
// sheet offsets follow them. The sheet keeps its margin from the window's
// edge (clientlinks, clientoben) at every zoom, so only the offset from
// there scales. A view for the user stays at offsets of 0 and more; the
// recording of a marked area takes the offsets as they come.
void neueansicht(double z, double x1, double y1, bool abschneiden, bool begrenzen = true) {
  const double neu = grundteiler / z;
  // Old divisor over new one, the factor by which the picture grows. It must be taken before
  // zoomteiler is overwritten.
  const long double f = teilesicher(zoomteiler, neu, 1.0L);
  ersteansichtbeenden();
  zoomteiler = neu;
  // For the next lines the scroll offsets hold just the distance to the rectangle's corner; their
  // final values are set at the end.
  scrolloffsetx = ganz(x1, abschneiden);
  scrolloffsety = ganz(y1, abschneiden);
  // The wheel form cuts the fraction off and adds 1, so a positive offset of 12.3 becomes 13 and
  // does not fall below the exact value.
  const int32_t plus = abschneiden ? 1 : 0;
  // With xlinksunten 100, clientlinks 10, a corner at x = 50 and a doubled zoom, this gives (100 +
  // 50 - 10) * 2 + 10 = 290.
  xlinksunten =
      ganz((static_cast<long double>(xlinksunten) + scrolloffsetx - clientlinks) * f, abschneiden) + clientlinks + plus;
  ylinksunten =
      ganz((static_cast<long double>(ylinksunten) + scrolloffsety - clientoben) * f, abschneiden) + clientoben + plus;
  scrolloffsetx = begrenzen ? std::max(0, xlinksunten) : xlinksunten;
  scrolloffsety = begrenzen ? std::max(0, ylinksunten) : ylinksunten;
  // Both offset pairs leave here equal; bereichausgeben keeps them so when it shifts the view.
  xlinksunten = scrolloffsetx;
  ylinksunten = scrolloffsety;
}

// Worked out from the global divisors, so the zoom step does not rely on the caller's aktzoom,
// which it merely writes.
double aktuellerzoom() { return static_cast<double>(teilesicher(grundteiler, zoomteiler, 1.0L)); }

}  // namespace

void tlupe::zoomaufrechteck(double x1, double x2, double y1, double y2, double& aktzoom, bool rad) {
  ordnen(x1, x2, y1, y2);
  const double w = clientbreite, h = clienthoehe;
  // Wider than the client's aspect: the height decides.
  if (std::fabs(x2 - x1) / std::fabs(y2 - y1) > w / h) x2 = ganz(x1 + (y2 - y1) * w / h, false);
  double z = aktuellerzoom() * w / std::fabs(x2 - x1);
  // Written as a negation so that a NaN also ends at the lower limit. Beyond a limit the view
  // still moves to the rectangle, only with the limited zoom.
  if (!(z >= zoommin)) {
    plat::beep();
    z = zoommin;
  } else if (z > zoommax) {
    plat::beep();
    z = zoommax;
  }
  aktzoom = z;
  neueansicht(z, x1, y1, rad);
}

void tlupe::autozoom(int32_t xmo, int32_t ymo, double& aktzoom) {
  // The rectangle is centred on the click: a quarter of the client to each side is half its size
  // and doubles the zoom, a whole client to each side is twice its size and halves it.
  const double k = fuerautolupe == 1 ? 0.25 : 1.0;
  const double w = clientbreite, h = clienthoehe;
  const double x1 = xmo - w * k, x2 = xmo + w * k;
  const double y1 = (h - ymo) + h * k, y2 = (h - ymo) - h * k;
  fuerautolupe = 0;
  zoomaufrechteck(x1, x2, y1, y2, aktzoom, false);
}

// ---------------------------------------------------------------- conversions

bool tlupe::pixelinblattmm(int32_t px, int32_t py, double& xmm, double& ymm) const {
  // zoomteiler is the number of kernel units per pixel. At a divisor of 10, 100 pixels are 1000
  // units or about 23.3 mm. The current view is used, so points must be converted before the view
  // changes.
  xmm = (static_cast<double>(px) + scrolloffsetx - clientlinks) * zoomteiler * mmjeeinheit;
  ymm = (static_cast<double>(clienthoehe) - py + scrolloffsety - clientoben) * zoomteiler * mmjeeinheit;
  return true;
}

plat::Rect tlupe::getweltrect() const {
  int32_t links = 0, oben = clienthoehe, rechts = clientbreite, unten = 0;
  if (fuerzwischenablage) {
    links = xmaus1;
    oben = ymaus2;
    rechts = xmaus2;
    unten = ymaus1;
  }
  plat::Rect r;
  // The saved view is used because the marked corners belong to it, while during an area output
  // the global offsets already describe the recording.
  r.left = rundegeklemmt(pixelinweltx(links, tmpverg, tmphori));
  r.right = rundegeklemmt(pixelinweltx(rechts, tmpverg, tmphori));
  r.top = rundegeklemmt(pixelinwelty(oben, tmpverg, tmpverti));
  r.bottom = rundegeklemmt(pixelinwelty(unten, tmpverg, tmpverti));
  return r;
}

std::string tlupe::freierbildname(const std::string& name) {
  const std::string ordner = ordnervon(name);
  for (int32_t n = 0;; ++n) {
    std::string kandidat = ordner + "Image" + ganzzahltext(n, 0) + ".emf";
    // Gaps are filled: with Image0 and Image2 present the result is Image1. At the largest number
    // the name is returned even if it is taken, which ends the loop before n can overflow.
    if (!dateiexistiert(kandidat) || n == std::numeric_limits<int32_t>::max()) return kandidat;
  }
}

// ---------------------------------------------------------------- area output

void tlupe::ansichtzurueck(double& aktzoom, double altzoom) {
  // Needs the tmp members as bereichausgeben saved them. They are not changed here, so a second
  // call sets the same view again.
  setzefuerzwischenablage(false);
  zoomteiler = tmpverg;
  scrolloffsetx = tmphori;
  scrolloffsety = tmpverti;
  xlinksunten = tmpxlinksunten;
  ylinksunten = tmpylinksunten;
  aktzoom = altzoom;
}

void tlupe::bereichausgeben(ptrprocallesdarstellen procallesdarstellen, double& aktzoom) {
  // A click without a drag, or a mere line, has no area: the mode ends and nothing is put out.
  if (xmaus1 == xmaus2 || ymaus1 == ymaus2) {
    setzefuerzwischenablage(false);
    return;
  }
  bool masse = false;
  double bm = 0.0, hm = 0.0;
  if (kannhoeheermitteln) {
    double xa = 0, ya = 0, xb = 0, yb = 0;
    // Measured now, because neueansicht below replaces the offsets and divisor that the conversion
    // uses.
    if (pixelinblattmm(xmaus1, ymaus1, xa, ya) && pixelinblattmm(xmaus2, ymaus2, xb, yb)) {
      bm = std::fabs(xb - xa);
      hm = std::fabs(yb - ya);
      masse = true;
    }
  }
  tmpverg = zoomteiler;
  tmphori = scrolloffsetx;
  tmpverti = scrolloffsety;
  tmpxlinksunten = xlinksunten;
  tmpylinksunten = ylinksunten;
  const double altzoom = aktzoom;

  const double w0 = clientbreite, h0 = clienthoehe;
  double x1 = xmaus1, x2 = xmaus2, y1 = h0 - ymaus1, y2 = h0 - ymaus2;
  ordnen(x1, x2, y1, y2);
  const double w = x2 - x1, h = y2 - y1;
  // The marked height fills the client height, unless the zoom's limit
  // holds the scale below that: the recording is then as much lower.
  double z = std::clamp(aktuellerzoom() * h0 / std::fabs(h), zoommin, zoommax);
  // std::clamp passes a NaN through, so it is caught separately.
  if (std::isnan(z)) z = zoommin;
  aktzoom = z;
  neueansicht(z, x1, y1, false, false);
  const long double massstab = teilesicher(tmpverg, zoomteiler, 1.0L);
  // With zoom 1, a client 600 high and an area 300 high, the zoom becomes 2 and the picture 600.
  // An area 20 high would need zoom 30 but gets 16, so its picture is 320 high and the offset
  // below drops by 280.
  const int32_t bildhoehe = std::clamp(ganz(h * massstab, false), 1, clienthoehe);
  // The marked area's lower edge onto the recording's.
  scrolloffsety -= clienthoehe - bildhoehe;
  ylinksunten = scrolloffsety;
  kernzustand.grinitteiler = zoomteiler;
  metafilehoehe = ganz(h, false);
  // The picture's share of the client width: an area 400 wide at scale 2 in a client 1000 wide
  // gives 0.8.
  kernzustand.metafilefaktor = static_cast<double>(w * massstab / w0);

  bool ok = false;
  std::string datei;
  tausgabegeraet* metadatei = ausgabegeraet(geraet_metadatei);
  auto metadateiausgabe = [metadatei](ptrprocallesdarstellen paint, const std::string& name, int32_t modus) {
    return metadatei && metadatei->blattkopie(paint, name, modus);
  };
  try {
    // A marked pixel spans the new view's pixels by this scale; a line on it
    // lies up to half of that beyond the picture's edge, and the rounding of
    // the offsets, of the points and of the picture's width adds 1.5. The
    // recording is as high as the marked area in the new view.
    struct ueberhang {
      ueberhang(double massstab, int32_t hoehe) {
        // A scale of 4 gives 3.5, rounded up to 4 pixels. A scale outside the range, NaN included,
        // falls back to 2, the same as for scale 1.
        kernzustand.aufnahmeueberhangpx =
            massstab > 0 && massstab < 1e6 ? int32_t(std::ceil(0.5 * massstab + 1.5)) : 2;
        kernzustand.aufnahmehoehepx = hoehe;
      }
      // The destructor clears both values even when the painting throws, so later screen drawing
      // does not see them.
      ~ueberhang() {
        kernzustand.aufnahmeueberhangpx = 0;
        kernzustand.aufnahmehoehepx = 0;
      }
    } u{static_cast<double>(massstab), bildhoehe};
    if (teilbereichdrucken == 5) {
      tempdateiname(datei);
      // If no temporary name could be made, ok stays false and druckteilbereich reports the
      // failure.
      if (!datei.empty()) ok = metadateiausgabe(procallesdarstellen, datei, 3);
    } else if (alsdatei == 5) {
      myplname = freierbildname(myplname);
      datei = myplname;
      ok = metadateiausgabe(procallesdarstellen, datei, 3);
    } else {
      ok = metadateiausgabe(procallesdarstellen, std::string(), 2);
    }
  } catch (...) {
    ok = false;
  }
  // The view comes back before any dialog opens, and on failure too, since the handler above
  // swallows exceptions.
  ansichtzurueck(aktzoom, altzoom);

  if (teilbereichdrucken == 5)
    druckteilbereich(datei, ok, masse, bm, hm, aktzoom, altzoom);
  else if (alsdatei == 5)
    dateiausgabemelden(ok);
}

void tlupe::dateiausgabemelden(bool ok) {
  if (!ok) {
    int32_t antwort =
        dialogmeldung("Fehler", "Kann Datei|" + myplname + "|nicht erzeugen !|" + "Neues Verzeichnis wählen ?|",
                      "ja      |nein    |", 1, 0);
    std::string pfad = myplname;
    // Nothing is written again here. The chosen name matters for its folder, in which the next
    // file output looks for a free number.
    if (antwort == 1 && speichernunter(pfad)) myplname = pfad;
    return;
  }
  tdiavemo& d = *mydiavemo;
  d.init(blattfenster, "Info", 0);
  d.add(0, 0, "Datei:", 1, 0);
  d.add(0, 20, myplname, 1, 1);
  d.add(0, 40, "erzeugt !", 1, 0);
  d.add(0, 80, "&OK        ", 8, 0);
  int32_t umbenennen = d.add(150, 80, "&umbenennen", 9, 0);
  int32_t loeschen = d.add(300, 80, "&löschen   ", 7, 0);
  int32_t wahl = d.doit(false);
  if (wahl == loeschen) {
    dateiloeschen(myplname);
  } else if (wahl == umbenennen) {
    std::string neu = myplname;
    // Another name of the same file (a link, a hard link) is no new name: the
    // delete after the copy would take the file itself.
    if (!speichernunter(neu) || gleichbisaufgrossschreibung(neu, myplname) || gleichedatei(neu, myplname)) return;
    // The copy replaces a file of that name whole (through a link to it), so it is not deleted first.
    if (!dateikopieren(myplname, neu)) {
      dialogmeldung("Info", "Umbenennen nicht gelungen!|", "OK      |", 1, 0);
      return;
    }
    // The original is deleted only after the copy has succeeded, so a failed renaming leaves it in
    // place under its old name.
    dateiloeschen(myplname);
    myplname = neu;
  }
}

void tlupe::druckteilbereich(const std::string& datei, bool ok, bool masse, double bm, double hm, double& aktzoom,
                             double altzoom) {
  tlupedrucker* dr = lupedrucker;
  auto fehlgeschlagen = [&] {
    plat::messageBox(hauptfenster, ud("Drucken fehlgeschlagen !"), "Informationen",
                     plat::MB_OK | plat::MB_ICONINFORMATION);
    if (!datei.empty()) dateiloeschen(datei);
  };
  if (!ok || !dr) {
    fehlgeschlagen();
    return;
  }
  // The loaded metafile is freed on every way out.
  struct metafile {
    tlupedrucker* dr;
    bool geladen = false;
    ~metafile() {
      if (geladen) dr->metafilefreigeben();
    }
  } mf{dr};
  try {
    systemdialogoffen = true;
    const bool eingerichtet = dr->einrichten(blattfenster);
    // The flag covers just the set-up dialog. Should that throw, the handler at the end clears it.
    systemdialogoffen = false;
    if (!eingerichtet) {
      dateiloeschen(datei);
      return;
    }
    int32_t mw = 0, mh = 0;
    mf.geladen = dr->metafileladen(datei, mw, mh);
    // Both sizes are divisors when the picture is fitted to the page, so a metafile reporting 0 or
    // less counts as failed.
    if (!mf.geladen || mw <= 0 || mh <= 0) {
      fehlgeschlagen();
      return;
    }

    tdiavemo& d = *mydiavemo;
    d.init(blattfenster, ud("Ausschnitt drucken"), 1);
    int32_t y = 0;
    d.add(0, y, dr->geraetename(), 1, 1);
    if (masse) {
      y += 20;
      d.add(0, y, ud(dr->querformat() ? "Querformat" : "Hochformat"), 1, 1);
      y += 20;
      d.add(0, y,
            ud("Druckbreite / -höhe") + " = " + ganzzahltext(dr->seitenbreitemm(), 0) + " / " +
                ganzzahltext(dr->seitenhoehemm(), 0) + " mm",
            1, 1);
      y += 20;
      d.add(0, y,
            ud("Gewählte Auschnittsbreite / -höhe") + " = " + reellzahltext(1, 1, bm) + " / " +
                reellzahltext(1, 1, hm) + " mm",
            1, 1);
    } else if (artdruckteilbereich == 3) {
      // True scale needs the measured size. Without it a remembered choice of 3 falls back to the
      // zoom factor, and the button is disabled below.
      artdruckteilbereich = 2;
    }
    d.addumrahmung(0, 0, 50, y, ud("Drucker"), 1);
    y += 70;
    const int32_t yart = y;
    int32_t voll = d.add(0, y, ud("&Voll einpassen"), DialogBuilder::setze56(artdruckteilbereich == 1), 1);
    y += 30;
    int32_t mitzoom = d.add(0, y, ud("mit &Zoomfaktor"), DialogBuilder::setze56(artdruckteilbereich == 2), 1);
    int32_t zoomfeld = d.add(200, y, reellzahltext(7, 2, zoomdruckteilbereich), 3, 1);
    y += 30;
    int32_t massstab = d.add(0, y, ud("&Maßstäblich"), DialogBuilder::setze56(artdruckteilbereich == 3), 1);
    d.setzeaktiv(massstab, masse);
    d.nureiner(1, 1, voll, massstab);
    d.setzeswapaktiv(zoomfeld, mitzoom, artdruckteilbereich == 2);
    d.addumrahmung(0, yart, 50, y, ud("Wie drucken ?"), 1);
    y += 40;
    int32_t zentriert = d.add(0, y, ud("A&usdruck zentrieren"), DialogBuilder::setze56(druckezentriert == 5), 1);
    int32_t rahmen = d.add(200, y, ud("&Rahmen drucken"), DialogBuilder::setze56(druckemitrahmen == 5), 1);
    y += 40;
    int32_t ok_knopf = d.add(0, y, "&OK          ", 8, 0);
    d.add(150, y, "&Abbruch     ", 7, 0);
    if (d.doit(false) != ok_knopf) {
      dateiloeschen(datei);
      return;
    }
    if (d.getbool(voll))
      artdruckteilbereich = 1;
    else if (d.getbool(mitzoom))
      artdruckteilbereich = 2;
    else if (d.getbool(massstab))
      artdruckteilbereich = 3;
    if (artdruckteilbereich == 2) {
      d.getdoub(zoomfeld, zoomdruckteilbereich);
      // The negated comparison also turns a NaN into 1.0. The factor ends up between 0.1 and 1, so
      // it can shrink the fitted picture but not push it off the page.
      if (!(zoomdruckteilbereich <= 1.0)) zoomdruckteilbereich = 1.0;
      if (zoomdruckteilbereich < 0.1) zoomdruckteilbereich = 0.1;
    }
    druckezentriert = d.getbool56(zentriert);
    druckemitrahmen = d.getbool56(rahmen);

    const int32_t pw = dr->seitenbreitepx(), ph = dr->seitenhoehepx(), dpi = std::max(1, dr->pixelprozoll());
    int32_t hoehe = ph;
    // Fits the height first and then, if that is too wide, the width. On a page of 4800 by 6800
    // pixels a metafile of 2000 by 1000 would be 13600 wide, so it becomes 4800 by 2400.
    int32_t breite = ganz(static_cast<long double>(ph) / mh * mw, false);
    if (breite > pw) {
      breite = pw;
      hoehe = ganz(static_cast<long double>(pw) / mw * mh, false);
    }
    if (artdruckteilbereich == 2) {
      breite = ganz(static_cast<long double>(breite) * zoomdruckteilbereich, false);
      hoehe = ganz(static_cast<long double>(hoehe) * zoomdruckteilbereich, false);
    } else if (artdruckteilbereich == 3) {
      // Ratio of the marked height to the fitted picture's height in mm. At 600 dpi a height of
      // 2400 pixels is 101.6 mm, so an area of 100 mm gives about 0.984. Above 1 the area does not
      // fit at true scale, and the user may accept the full-page fit instead.
      long double r = teilesicher(hm, static_cast<long double>(hoehe) / dpi * 25.4L, 1.0L);
      if (r > 1) {
        std::string frage = ud("Ausschnitt zu groß für maßstäbliches Drucken!") + "\r" + ud("Um den Faktor") + " " +
                            reellzahltext(1, 4, static_cast<double>(1 / r)) + " " + ud("verkleinert ausdrucken ?");
        if (plat::messageBox(hauptfenster, frage, ud("Bestätigen"), plat::MB_OKCANCEL | plat::MB_ICONQUESTION) !=
            plat::IDOK) {
          dateiloeschen(datei);
          return;
        }
        r = 1;
      }
      breite = ganz(breite * r, false);
      hoehe = ganz(hoehe * r, false);
    }
    // Without centring, the picture sits in the upper left corner of the printable page.
    const int32_t ox = (druckezentriert == 5 && breite < pw) ? (pw - breite) / 2 : 0;
    const int32_t oy = (druckezentriert == 5 && hoehe < ph) ? (ph - hoehe) / 2 : 0;

    plat::Hdc seite = dr->beginndoc(programmname + "_part");
    if (!seite) {
      ansichtzurueck(aktzoom, altzoom);
      fehlgeschlagen();
      return;
    }
    dr->metafilezeichnen(seite, ox, oy, breite, hoehe);
    // The picture may spill over its rectangle; the page around it stays white.
    plat::Hbrush weiss = plat::createSolidBrush(plat::rgb(255, 255, 255));
    plat::fillRect(seite, {0, 0, pw, oy}, weiss);
    plat::fillRect(seite, {0, oy, ox, oy + hoehe}, weiss);
    plat::fillRect(seite, {ox + breite, oy, pw, oy + hoehe}, weiss);
    plat::fillRect(seite, {0, oy + hoehe, pw, ph}, weiss);
    plat::deleteObject(weiss);
    // Drawn after the white strips, which would otherwise cover the outer part of the line. The
    // pen is 0.4 mm wide, about 9 pixels at 600 dpi.
    if (druckemitrahmen == 5) {
      plat::Hpen stift = plat::createPen(plat::PS_SOLID, ganz(dpi * 0.4L / 25.4L, false), plat::rgb(0, 0, 0));
      plat::Hgdiobj vorher = plat::selectObject(seite, stift);
      plat::polyline(seite, {{ox, oy}, {ox + breite, oy}, {ox + breite, oy + hoehe}, {ox, oy + hoehe}, {ox, oy}});
      plat::selectObject(seite, vorher);
      plat::deleteObject(stift);
    }
    dr->enddoc();
  } catch (...) {
    systemdialogoffen = false;
  }
  ansichtzurueck(aktzoom, altzoom);
  // The metafile for printing is temporary, so the exits above delete it as well.
  dateiloeschen(datei);
}
