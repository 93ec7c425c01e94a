#include "app/talvernoskarde.h"

#include <string>

#include "app/befehle.h"
#include "app/blatt.h"
#include "app/blattglobale.h"
#include "app/blattzeichnen.h"
#include "app/calcanzeige.h"
#include "app/datendatei.h"
#include "app/einstellungen.h"
#include "app/legenden.h"
#include "app/mehrfachdruck.h"
#include "app/mincadanbindung.h"
#include "app/shellglobale.h"
#include "app/systemlegende.h"
#include "app/verschieb.h"
#include "app/objektdialoge.h"
#include "cadmodel/symbolliste.h"
#include "calc/bodin1993.h"
#include "calc/bodin1993_formular.h"
#include "calc/din1054.h"
#include "calc/erddruck.h"
#include "calc/laermwand.h"
#include "calc/nachweisverttrag.h"
#include "calc/rissbreiten.h"
#include "calc/winddruecke.h"
#include "dialogs/abbruchdialog.h"
#include "dialogs/clipboa.h"
#include "dialogs/diaralo.h"
#include "dialogs/diavemo.h"
#include "dialogs/meldeanzeige.h"
#include "dialogs/smartik.h"
#include "dialogs/statusbar.h"
#include "dialogs/wasistneu.h"
#include "output/ausgabegeraete.h"
#include "platform/app.h"
#include "platform/dc.h"
#include "platform/printer.h"
#include "platform/system.h"
#include "platform/window.h"
#include "plot/kern.h"
#include "plot/lupe.h"
#include "util/dateifelder.h"
#include "util/globale.h"
#include "util/gutil.h"
#include "util/meldung.h"
#include "util/menue.h"
#include "util/schriftslots.h"
#include "util/stifte.h"
#include "util/systemabfragen.h"
#include "util/uebersetzer.h"
#include "util/zuletzt.h"

namespace {

// Messages the platform layer names nowhere else.
constexpr uint32_t WM_QUERYENDSESSION = 0x0011;
constexpr uint32_t WM_ENDSESSION = 0x0016;

constexpr const char* rahmenklasse = "Talvernoskarde";
constexpr const char* blattklasse = "ATalvernoskarde";

template <typename T>
void freigeben(T*& p) {
  delete p;
  p = nullptr;
}

void blattneuzeichnen() {
  if (plat::isWindow(blattfenster)) plat::invalidateRect(blattfenster, true);
}

tblattwerte blattwerte() {
  tblattwerte b;
  b.grundteiler = grundteiler;
  b.zoomteiler = zoomteiler;
  b.blattbreite = blattbreite;
  b.blatthoehe = blatthoehe;
  b.bezugshoehe = blatthoehe_bezug;
  return b;
}

// ------------------------------------------------------------ the frame

plat::LResult rahmenanlegen(plat::Hwnd w) {
  hauptfenster = w;
  myclipboa = new tclipboa;
  myclipboa->wmcreate(w);
  myuebersetzer = new ttranslate("Talvernoskarde");
  myuebersetzer->lesen("Units", 0);
  programmname = "Kestramond M DADA-Lsw 2018";
  myuebersetzer->autoeinstlesen();
  mysmarty = new tsmarty(programmname, w, 4);
  mydin1054_neu = new tdin1054_neu;
  myrissbreiten_brendolk = new trissbreiten_brendolk;
  mystatusbar = new tstatusbar(w, 3, programmname);
  mystatusbar->setzebreite(3, 40);
  mystatusbar->init();
  mywasistneu = new twasistneu(programmname, "1");
  mywasistneu->neueversionvorhanden(true);
  mywasistneu->myadd("16.08.2015 Merkblatt-Version 1.00");
  mywasistneu->myadd(" - ");
  // The scroll bars need the styles here; the sheet paint sets their ranges.
  plat::Hwnd blatt =
      plat::createWindow(blattklasse, blattklasse, plat::WS_CHILD | plat::WS_HSCROLL | plat::WS_VSCROLL, 0, 0, 0, 0, w);
  if (!blatt) return -1;
  blattfenster = blatt;
  return 0;
}

// ------------------------------------------------------------ the sheet

void blattanlegen(plat::Hwnd w) {
  blattfenster = w;
  standardwerte();
  mylaermwand = new tlaermwand;
  myerddruckbeiwertevergleichen = new terddruckbeiwertevergleichen;
  mybodin_en1993 = new t_bodin_en1993;
  myabbruchdialog = new tabbruchdialog(programmname, "", "");
  legendenanlegen();
  myverschieb = new tverschieb;
  mysumme_v_stringlist = new tsumme_v_stringlist;
  mynachweisverttrag = new tnachweisverttrag;
  mincadanlegen(w);
  mywinddruecke = new twinddruecke;
  standardeinstellungenlesen();
}

bool dialogoffenbeimzeichnen() { return dialogoffen || aktdiavemo || aktdiaralo; }

void statustexte() {
  if (!mystatusbar) return;
  if (keinedaten != 0) {
    mystatusbar->setzetext("Menüeintrag \"Datei / neu\" wählen", 1, 0);
    setzefenstertitel(hauptfenster, programmname);
    return;
  }
  if (teilsicherheitskonzept == 6)
    mystatusbar->setzetext("Globalsicherheitskonzept (DIN 1054 alt)", 2, 0);
  else
    mystatusbar->setzetext(uebersetzedialog("Teilsicherheitskonzept") + (ec7 == 5 ? " EC 7" : " DIN 1054:2005"), 2, 1);
}

void blattmalen(plat::Hwnd w) {
  blattmassstab = blatthoehe / blatthoehe_bezug;
  // While another device is drawn or a dialog is open the sheet keeps its picture.
  if (kernzustand.ausgabegeraet != geraet_bildschirm || dialogoffenbeimzeichnen()) return;
  if (keinedaten == 0) {
    std::string titel;
    dateititelsetzen(titel);
    setzefenstertitel(hauptfenster, titel);
  }
  gdiaufraeumen();
  holeclientbereich(w);
  ansichtstellen(blattwerte());
  setzescrollbalken(w, scrollposx, 1000, scrollposy, 1000);
  statustexte();
  if (plat::Hdc dc = plat::beginPaint(w)) {
    aktdc = dc;
    blattzeichnen(cad_datei, true);
    plat::endPaint(w, dc);
  }
  gdiaufraeumen();
  menuehaken(hauptmenue, 4, 10, mitschneidkanten == 5);
  mincadmenuehaken();
}

void mausrad(plat::Hwnd w, plat::WParam wparam) {
  if (keinedaten != 0) return;
  plat::Point p = plat::screenToClient(w, plat::getCursorPos());
  mylupe->domausrad(w, bildzoom, p.x, p.y, wparam, false, 0, 0, true);
}

// A double click opens the dialog of the first box hit, in this order.
bool legendegefunden(int32_t x, int32_t y) {
  tdateinamenlegende* const boxen[] = {myergebnislegende, mydateinamenlegende, myeingabedaten,
                                       mysummevlegende,   mystahlbetonlegende, mywindlegende};
  for (tdateinamenlegende* l : boxen)
    if (l && l->finden(x, y)) return true;
  return mysystemlegende && mysystemlegende->finden(x, y);
}

// The mouse chain: the first handler that consumes a message ends it. The
// page mini-CAD comes first for moves, double clicks and the right button,
// last for the left button.
void maus(plat::Hwnd w, uint32_t msg, int32_t x, int32_t y) {
  switch (msg) {
    case plat::WM_MOUSEMOVE:
      if (mincadmaus(msg, x, y) || mylupe->wmmousemove(x, y) || myverschieb->wmmousemove(x, y)) break;
      // While an editor draws, the boxes are not named under the cursor.
      if (keinedaten == 0 && !mincadaktiv()) myverschieb->legendenfinden(x, y);
      break;
    case plat::WM_LBUTTONDOWN:
      if (keinedaten != 0) return;
      plat::setCapture(w);
      if (!mylupe->wmlbuttondown(x, y) && !myverschieb->wmlbuttondown(x, y)) mincadmaus(msg, x, y);
      break;
    case plat::WM_LBUTTONUP:
      plat::releaseCapture();
      if (mylupe->wmlbuttonupfuerzwischenablage2(x, y, blattzeichnen, cad_datei, bildzoom, blatthoehe, blattbreite)) {
        blattneuzeichnen();
      } else if (mylupe->wmlbuttonup(x, y, bildzoom)) {
        blattneuzeichnen();
        scrollbereichneu(w, scrolloffsetx, scrolloffsety, blattwerte());
      } else if (!myverschieb->wmlbuttonup(x, y)) {
        mincadmaus(msg, x, y);
      }
      break;
    case plat::WM_LBUTTONDBLCLK:
      if (keinedaten != 0 || mincadmaus(msg, x, y)) return;
      legendegefunden(x, y);
      break;
    case plat::WM_RBUTTONDOWN:
      if (!mincadmaus(msg, x, y)) kontextmenuezeigen(x, y);
      break;
    case plat::WM_RBUTTONUP: mincadmaus(msg, x, y); break;
    default: break;
  }
}

}  // namespace

int32_t mausx(plat::LParam lparam) { return int16_t(plat::loword(uintptr_t(lparam))); }
int32_t mausy(plat::LParam lparam) { return int16_t(plat::hiword(uintptr_t(lparam))); }

plat::LResult hauptfensterproc(plat::Hwnd w, uint32_t msg, plat::WParam wp, plat::LParam lp) {
  switch (msg) {
    case plat::WM_CREATE: return rahmenanlegen(w);
    case plat::WM_DESTROY:
      shellprogrammende();
      if (myclipboa) myclipboa->wmdestroy(w);
      hilfeaufrufen(w, programmname, "", false, 2);
      plat::postQuitMessage(0);
      if (hauptfenster == w) hauptfenster = nullptr;
      return 0;
    case plat::WM_SIZE:
      holeclientbereich(w);
      if (mystatusbar) mystatusbar->wmsize(w, wp, lp);
      return 0;
    case plat::WM_CLOSE:
      if (beendenbestaetigen()) plat::destroyWindow(w);
      return 0;
    // Only the answer: the window goes when the session really ends.
    case WM_QUERYENDSESSION: return beendenbestaetigen() ? 1 : 0;
    case WM_ENDSESSION:
      if (wp != 0) plat::destroyWindow(w);
      return 0;
    case plat::WM_KEYDOWN: tastezumblatt(w, wp, lp); return 0;
    case plat::WM_SYSKEYDOWN: backspacezumblatt(w, wp, lp); return plat::defWindowProc(w, msg, wp, lp);
    case plat::WM_COMMAND: return plat::sendMessage(blattfenster, msg, wp, lp);
    case plat::WM_MOUSEWHEEL:
      if (keinedaten == 0) plat::sendMessage(blattfenster, MY_WM_MAUSRAD, wp, lp);
      return 0;
    case plat::WM_DRAWCLIPBOARD:
      if (myclipboa) myclipboa->wmdrawclipboard(w, msg, wp, lp);
      return 0;
    case plat::WM_CHANGECBCHAIN:
      if (myclipboa) myclipboa->wmchangecbchain(w, msg, wp, lp);
      return 0;
    default: return plat::defWindowProc(w, msg, wp, lp);
  }
}

plat::LResult blattfensterproc(plat::Hwnd w, uint32_t msg, plat::WParam wp, plat::LParam lp) {
  switch (msg) {
    case plat::WM_CREATE: blattanlegen(w); return 0;
    case plat::WM_DESTROY:
      plat::postQuitMessage(0);
      shellprogrammende();
      if (blattfenster == w) blattfenster = nullptr;
      return 0;
    case plat::WM_SIZE: holeclientbereich(w); return 0;
    case plat::WM_PAINT: blattmalen(w); return 0;
    case plat::WM_KEYDOWN: blatttaste(wp); return 0;
    case plat::WM_COMMAND:
      mylupe->setzefuerzwischenablage(false);
      mincadvorbefehl(keinedaten == 0);
      if (keinedaten != 0)
        befehlohnedaten(plat::loword(wp));
      else
        befehlausfuehren(plat::loword(wp));
      return 0;
    // The scroll routines move the sheet offsets and copy them into the
    // scroll offsets, so that the magnifier zooms from where the view stands.
    case plat::WM_HSCROLL: horizontalscrollen(w, xlinksunten, ylinksunten, wp, blattwerte()); return 0;
    case plat::WM_VSCROLL: vertikalscrollen(w, xlinksunten, ylinksunten, wp, blattwerte()); return 0;
    case plat::WM_MOUSEMOVE:
    case plat::WM_LBUTTONDOWN:
    case plat::WM_LBUTTONUP:
    case plat::WM_LBUTTONDBLCLK:
    case plat::WM_RBUTTONDOWN:
    case plat::WM_RBUTTONUP: maus(w, msg, mausx(lp), mausy(lp)); return 0;
    // Something modal took the mouse: the editor's drag ends, the capture goes.
    case plat::WM_CANCELMODE:
      mincadmaus(msg, 0, 0);
      return plat::defWindowProc(w, msg, wp, lp);
    // The platform hands the wheel to the window under the mouse, the sheet.
    case plat::WM_MOUSEWHEEL:
      if (keinedaten == 0) plat::sendMessage(w, MY_WM_MAUSRAD, wp, lp);
      return 0;
    case MY_WM_FARBE:
      // The data file keeps the switch.
      farbig = farbig == 5 ? 6 : 5;
      if (keinedaten == 0) geaendert = 1;
      blattneuzeichnen();
      return plat::defWindowProc(w, msg, wp, lp);
    case MY_WM_MAUSRAD: mausrad(w, wp); return plat::defWindowProc(w, msg, wp, lp);
    default: return plat::defWindowProc(w, msg, wp, lp);
  }
}

bool programmanfang() {
  shellprogrammendezuruecksetzen();
  keinedaten = 1;
  const uint32_t stil = plat::CS_VREDRAW | plat::CS_HREDRAW | plat::CS_DBLCLKS;
  if (!plat::isClassRegistered(rahmenklasse)) plat::registerClass({rahmenklasse, stil, hauptfensterproc});
  if (!plat::isClassRegistered(blattklasse)) plat::registerClass({blattklasse, stil, blattfensterproc});
  plat::Hwnd rahmen = plat::createWindow(rahmenklasse, "Talvernoskarde",
                                         plat::WS_OVERLAPPEDWINDOW | plat::WS_CLIPCHILDREN, -1, -1, 0, 0, nullptr);
  if (!rahmen) {
    fehlermeldung("Das Hauptfenster konnte nicht angelegt werden.", true);
    return false;
  }
  hauptfenster = rahmen;

  myform_bodin_1993 = new TForm_BoDIN_1993();
  mylupe = new tlupe;
  mylupe->setversion2(true);
  myallesdrucken = new tmyallesdrucken("tvk_lsw");
  plat::setPdfFolderSource(ausgabeordner);

  anfangsmenue();
  zuletztlesen(programmname);
  zuletztneun();
  // With a data file the first menu bar shown is that of its data set; the
  // start menu comes only when the file cannot be loaded.
  // A name that is no file is still tried, so that its load says why it fails.
  const std::string startname = startdatei.empty() ? kommandozeilenname(plat::commandLineArgs()) : startdatei;
  const bool mitdatei = !startname.empty();
  if (!mitdatei) {
    menuezeigen(hauptfenster, hauptmenue);
    menuegrauen(false);
  }

  plat::showWindow(hauptfenster, plat::SW_SHOWMAXIMIZED);
  plat::showWindow(blattfenster, plat::SW_SHOW);
  symbolleistefuellen();
  // With a data file the first paint is its sheet; the start picture would
  // only be painted over.
  if (!mitdatei) plat::updateWindow(blattfenster);

  // What every data file's drawing starts from.
  schrifttabellegrundstand();
  if (mitdatei) {
    const std::string vorher = datendatei;
    datendatei = startname;
    bool geladen = false;
    {
      // The boxes its reading raises name the file, given from outside.
      const tdateinennung nennen(startname);
      geladen = datenladen(true, true, false);
    }
    if (geladen) {
      zuletzteintragen(datendatei);
      keinedaten = 0;
      menueneuaufbauen();
      symbolleistezeigen();
      blattneuzeichnen();
      mincadwiederherstellen();
    } else {
      // Nothing goes on from the refused name, as after any failed load.
      datendatei = vorher;
      menuezeigen(hauptfenster, hauptmenue);
      menuegrauen(false);
    }
  }
  return true;
}

void programmschluss() {
  zuletztspeichern(programmname);
  mincadfreigeben();
  freigeben(mylupe);
  freigeben(myallesdrucken);
  plat::setPdfFolderSource(nullptr);
  freigeben(mysmarty);
  if (myuebersetzer) myuebersetzer->autoeinstspeichern();
  // The end of the sheet window ends the loop with the frame still there.
  if (plat::isWindow(hauptfenster)) plat::destroyWindow(hauptfenster);
  hauptfenster = blattfenster = nullptr;

  freigeben(mywinddruecke);
  freigeben(mynachweisverttrag);
  freigeben(mysumme_v_stringlist);
  freigeben(myverschieb);
  legendenfreigeben();
  freigeben(myabbruchdialog);
  freigeben(mybodin_en1993);
  freigeben(myerddruckbeiwertevergleichen);
  freigeben(mylaermwand);
  freigeben(mywasistneu);
  freigeben(mystatusbar);
  freigeben(myrissbreiten_brendolk);
  freigeben(mydin1054_neu);
  freigeben(myuebersetzer);
  freigeben(myclipboa);
  freigeben(myform_bodin_1993);
}

int hauptprogramm(int argc, char** argv) {
  plat::initApplication(argc, argv);
  meldeanzeigeeinrichten();
  ausgabegeraeteeinrichten();
  calcanzeigeeinrichten();
  objektdialogeeinrichten();
  mysymbolliste.create();
  plat::setApplicationName("Talvernoskarde");
  if (!programmanfang()) return 1;
  const int rc = plat::runMessageLoop();
  programmschluss();
  return rc;
}
