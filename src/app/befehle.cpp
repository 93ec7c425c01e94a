/*
 * Carries out the commands of the sheet window, builds the menus they come from and turns keys
 * into commands. A command id ends in one of two switches, a short one while no data is loaded and
 * the full one afterwards; keinedaten, 0 once there is data, tells the two states apart. Keys take
 * the same way, since blatttaste sends their command to the window as WM_COMMAND. Many ids are
 * built from the position of an entry in its menu, so the menu texts and the switches have to be
 * changed together.
 */
#include "app/befehle.h"

#include <cmath>
#include <utility>

#include "app/blatt.h"
#include "app/blattglobale.h"
#include "app/blattzeichnen.h"
#include "app/datendatei.h"
#include "app/einstellungen.h"
#include "app/legenden.h"
#include "app/mehrfachdruck.h"
#include "app/mincadanbindung.h"
#include "app/shellglobale.h"
#include "app/stiftedialog.h"
#include "app/systemlegende.h"
#include "app/verschieb.h"
#include "calc/bodin1993.h"
#include "calc/din1054.h"
#include "calc/erddruck.h"
#include "calc/laermwand.h"
#include "calc/nachweisverttrag.h"
#include "dialogs/blattdialoge.h"
#include "dialogs/diavemo.h"
#include "dialogs/smartik.h"
#include "dialogs/statusbar.h"
#include "dialogs/systeminfodialog.h"
#include "dialogs/wasistneu.h"
#include "output/ausgabedialog.h"
#include "output/drucken.h"
#include "platform/menu.h"
#include "platform/system.h"
#include "platform/window.h"
#include "plot/lupe.h"
#include "util/dateien.h"
#include "util/globale.h"
#include "util/gutil.h"
#include "util/menue.h"
#include "util/schriftslots.h"
#include "util/stifte.h"
#include "util/systemabfragen.h"
#include "util/systeminfo.h"
#include "util/uebersetzer.h"
#include "util/zahltext.h"
#include "util/zuletzt.h"

namespace {

// Set by the first shellprogrammende, so that programmende does not run a second time before
// shellprogrammendezuruecksetzen.
bool freigabegelaufen = false;

// Items of popup 1 before the recent files.
constexpr uint32_t anfangsdateiitems = 4, hauptdateiitems = 10;
// Entry numbers run from 1 to 9, which leaves 0 free to mean "no recent file".
constexpr int32_t zuletztmax = 9;

void blattneuzeichnen() {
  if (plat::isWindow(blattfenster)) plat::invalidateRect(blattfenster, true);
}

void legendendialog(tdateinamenlegende& legende) {
  if (legende.defmitdia()) blattneuzeichnen();
}

// Entry n of the recent-file list for a menu id; 0 when the id names none.
int32_t zuletztnummer(uint32_t id, uint32_t dateiitems) {
  // With the 4 items of the start menu the entries have the ids 106 to 114, with the 10 of the
  // main menu 112 to 120. Id 112 is therefore entry 7 in one and entry 1 in the other, and the
  // caller must pass the count that belongs to the menu on show.
  const uint32_t basis = 100 + dateiitems + 1;
  if (id <= basis || id > basis + zuletztmax) return 0;
  return int32_t(id - basis);
}

void hilfe() { hilfeaufrufen(blattfenster, programmname, "", true, 3); }

// A copy of the globals at the time of the call. Whoever changes the zoom or the sheet size has to
// call it again afterwards, as blatttaste does.
tblattwerte blattwerte() {
  tblattwerte b;
  b.grundteiler = grundteiler;
  b.zoomteiler = zoomteiler;
  b.blattbreite = blattbreite;
  b.blatthoehe = blatthoehe;
  b.bezugshoehe = blatthoehe_bezug;
  return b;
}

// The step from the start state to the state with data. keinedaten changes first, because the key
// handling and the context menu choose by it; then the start menu gives way to the main menu and
// the toolbar is shown.
void datenvorhanden() {
  keinedaten = 0;
  // The hint to choose "Datei / neu" has done its work.
  if (mystatusbar) mystatusbar->setzetext("", 1, 1);
  menueneuaufbauen();
  symbolleistezeigen();
  blattneuzeichnen();
  mincadwiederherstellen();
}

// The recent file: true when it was loaded.
bool zuletztladen(int32_t n) {
  // datenladen gets no name here, so the chosen one has to be in datendatei before the call. When
  // loading fails the old name comes back, and the file mask keeps its folder because it is set
  // only after success.
  datendatei_alt = datendatei;
  datendatei = zuletztdateien[size_t(n)];
  if (!datenladen(true, false, false)) {
    datendatei = datendatei_alt;
    return false;
  }
  datendatei_maske = verzeichnisteil(datendatei) + "*.tvk_lsw";
  return true;
}

// The recent files are tested before the switch, since their ids depend on the length of the start
// menu and are not constants.
void ausfuehrenohnedaten(uint32_t id) {
  if (int32_t n = zuletztnummer(id, anfangsdateiitems); n > 0) {
    const std::string& name = zuletztdateien[size_t(n)];
    if (!plat::fileExists(name)) {
      dialogmeldung("Fehler", "Datei|" + name + "|existiert nicht !|", "OK      |", 1, 0);
      return;
    }
    if (!zuletztladen(n)) return;
    zuletzteintragen(datendatei);
    datenvorhanden();
    return;
  }
  switch (id) {
    case bef_neu:
      if (neuerdatensatz(false)) datenvorhanden();
      break;
    case bef_laden:
      if (datenladen(false, false, false)) {
        zuletzteintragen(datendatei);
        datenvorhanden();
      }
      break;
    case bef_beenden_ohnedaten:
      // beendenbestaetigen has already run the program's closing work when it agrees with data
      // loaded, so the window is destroyed after that work.
      if (beendenbestaetigen()) plat::destroyWindow(blattfenster);
      break;
    case bef_info_ohnedaten: infozeigen(); break;
    case 202: hilfe(); break;
    case 203: supportseiteoeffnen(); break;
    default: break;
  }
}

// The paint callback of the outputs and the document name of a job.
constexpr void (*sheetpaint)() = blattzeichnen;
// Both kinds of separator count, and the last one decides: "C:\a/b.x" gives "b.x". A name without
// a folder comes back whole, and a path that ends in a separator gives an empty text.
std::string ohneordner(const std::string& pfad) {
  size_t p = pfad.find_last_of("\\/");
  return p == std::string::npos ? pfad : pfad.substr(p + 1);
}

void dateititelzeigen() {
  std::string titel;
  dateititelsetzen(titel);
  setzefenstertitel(hauptfenster, titel);
}

// Cases with bef_kontextbasis + n are the n-th entry of the context menu, where separators count
// too; they share the code of the matching main-menu command. Commands that open a dialog mostly
// repaint only when it was accepted.
void ausfuehrenmitdaten(uint32_t id) {
  if (int32_t n = zuletztnummer(id, hauptdateiitems); n > 0) {
    if (zuletztladen(n)) {
      menueneuaufbauen();
      blattneuzeichnen();
    }
    return;
  }
  switch (id) {
    case bef_neu:
      if (neuerdatensatz(false)) {
        menueneuaufbauen();
        rueckgaengigmoeglich = 0;
        blattneuzeichnen();
      }
      break;
    case bef_laden:
      if (datenladen(false, false, false)) {
        menueneuaufbauen();
        rueckgaengigmoeglich = 0;
        blattneuzeichnen();
      }
      break;
    case bef_speichern:
    case bef_speichernunter:
      if (datenspeichern(id == bef_speichernunter, false)) {
        dateititelzeigen();
        menueneuaufbauen();
      }
      break;
    case bef_beenden:
      if (beendenbestaetigen()) plat::destroyWindow(blattfenster);
      break;
    case bef_datensatzbeschreibung:
    // The menu is rebuilt because its entries depend on values of the data, such as pfahlart in
    // hauptmenuefuellen.
    case bef_kontextbasis + 1:
      datensatzbeschreibung();
      menueneuaufbauen();
      break;
    case bef_systemdaten:
    case bef_kontextbasis + 2:
      mylaermwand->edit_lsw_2013();
      blattneuzeichnen();
      break;
    case bef_berechnen:
    case bef_kontextbasis + 4:
      mylaermwand->hauptcalc();
      bemessen = 6;
      blattneuzeichnen();
      break;
    case bef_bemessen:
      bemessungsbefehl();
      blattneuzeichnen();
      break;
    case 401: legendendialog(*mydateinamenlegende); break;
    case 402:
      if (mysystemlegende->defmitdia()) blattneuzeichnen();
      break;
    case 403: legendendialog(*myeingabedaten); break;
    case 404: legendendialog(*myergebnislegende); break;
    // Greyed in the menu; the boxes open them on a double click.
    case 405: legendendialog(*mysummevlegende); break;
    case 406: legendendialog(*mystahlbetonlegende); break;
    case 407: legendendialog(*mywindlegende); break;
    case 409: {
      bool anders = false;
      if (blattformatdialog(blattbreite, blatthoehe, rand_links, blatthoehe_bezug, anders, blattmassstab, rand_unten,
                            rand_oben, rand_rechts)) {
        // An accepted dialog is repainted in either case, but only a real change of format marks
        // the data as changed and starts again from the first view.
        if (anders) {
          geaendert = 1;
          ersteansichtbeginnen();
        }
        blattneuzeichnen();
      }
      break;
    }
    case bef_druckereinstellen: druckereinrichten(blattbreite, blatthoehe); break;
    case bef_drucken:
    case bef_kontextdrucken:
      ausgabedialog(sheetpaint, welchegraphik, cad_maske, blattbreite, blatthoehe, cad_datei, ohneordner(datendatei));
      break;
    case bef_mehreredrucken: mehreredateiendrucken(); break;
    case bef_grafikdrucken:
      grafikdrucken(sheetpaint, welchegraphik, cad_datei, blattbreite, blatthoehe, ohneordner(datendatei), true);
      break;
    case bef_verschieben: myverschieb->info(true); break;
    case bef_schneidkanten:
      // The value 5 means with cutting edges and 6 without. The tick is set on entry 10 of popup
      // 4, "mit Schneidkanten", with the separator before it counted.
      mitschneidkanten = mitschneidkanten == 5 ? 6 : 5;
      blattneuzeichnen();
      menuehaken(hauptmenue, 4, 10, mitschneidkanten == 5);
      break;
    case 501:
      if (zoomdialog(false)) blattneuzeichnen();
      break;
    case 502: mylupe->info(); break;
    case 503:
      if (schriftdialog(blattfenster, 0)) {
        windowsschriften = 5;
        blattneuzeichnen();
      }
      break;
    case 504: stiftedialog(); break;
    case bef_mincad: mincadumschalten(); break;
    case 506: mysmarty->setikonleiste(); break;
    case 508: blatteinstellungenladen(); break;
    case 509: blatteinstellungenspeichern(); break;
    case 601: infozeigen(); break;
    case bef_hilfe: hilfe(); break;
    case 603: homepageoeffnen(); break;
    case 604: supportseiteoeffnen(); break;
    case 605: mywasistneu->whatsnew(true); break;
    case 606: myerddruckbeiwertevergleichen->start(); break;
    case bef_zoomminus: mylupe->initautolupe(bildzoom, false); break;
    case bef_zoomplus: mylupe->initautolupe(bildzoom, true); break;
    case bef_bereich: mylupe->infozwischenablage(); break;
    default: break;
  }
}

// Every command ends the legend mover's drag mode first (and the page
// mini-CAD's undo state joins here once it exists). Running out of memory
// ends the command, never the program.
template <typename F>
void befehlsrahmen(F&& f) {
  // The legend mover may not exist yet, hence the test.
  if (myverschieb) myverschieb->reset();
  // Only tspeichermangel is held back here; other exceptions go on to the caller. What the command
  // had changed before it ran out of memory is not taken back at this place.
  try {
    std::forward<F>(f)();
  } catch (const tspeichermangel&) {
  }
}

// New, load, save, the print of several files and the recent files set the
// changed mark themselves; after quitting there is nothing to mark.
bool dateibefehl(uint32_t id) {
  switch (id) {
    case bef_neu:
    case bef_laden:
    case bef_speichern:
    case bef_speichernunter:
    case bef_mehreredrucken:
    case bef_beenden: return true;
    // The main menu's item count is right here, because the question is asked only for commands
    // with data loaded.
    default: return zuletztnummer(id, hauptdateiitems) > 0;
  }
}

}  // namespace

// The result from the data file ends in "/": "/a/b/x.tvk_lsw" gives "/a/b/". Without an existing
// data file, or when the long name holds no "/", it is startordner.
std::string ausgabeordner() {
  if (!dateiexistiert(datendatei)) return startordner;
  std::string ordner;
  langerpfadname(datendatei, ordner);
  const size_t p = ordner.find_last_of('/');
  return p == std::string::npos ? startordner : ordner.substr(0, p + 1);
}

bool befehlverfuegbar(uint32_t id, bool mitdaten) {
  if (!mitdaten) return true;
  (void)id;
  return true;
}

void menuegrauen(bool mitdaten) {
  plat::Hmenu leiste = plat::getMenu(hauptfenster);
  const int popups = plat::getMenuItemCount(leiste);
  for (int k = 0; k < popups; ++k) {
    plat::Hmenu p = plat::getSubMenu(leiste, k);
    const int n = plat::getMenuItemCount(p);
    for (int i = 0; i < n; ++i) {
      // Ids of 0 or less are passed over: Win32 gives 0 for a separator and -1 for an item that
      // opens a submenu.
      int id = plat::getMenuItemId(p, i);
      if (id > 0 && !befehlverfuegbar(uint32_t(id), mitdaten))
        plat::enableMenuItem(leiste, uint32_t(id), plat::MF_BYCOMMAND | plat::MF_GRAYED);
    }
  }
}

// Fills the menu description without attaching it to the window. The cleared context text leaves
// kontextmenuezeigen no entries to show.
void anfangsmenue() {
  kontextmenuetext.clear();
  menueanfang(hauptmenue);
  menuepopup(hauptmenue, "Datei ", anfangsmenue_datei);
  menuepopup(hauptmenue, "&Info", anfangsmenue_info);
}

// Popup number times 100 plus the position in the popup gives the id, with separators ("S")
// counted: "&Blattformat" is entry 9 of popup 4 and so 409 in ausfuehrenmitdaten. A new entry in
// the middle shifts the ids after it, and a new one in the first popup also shifts the recent
// files and needs another hauptdateiitems.
void hauptmenuefuellen() {
  menueanfang(hauptmenue);
  menuepopup(hauptmenue, "&Datei",
             "&Neu|&Laden|&Speichern|Speichern &unter|S|Drucker &einstellen|&Drucken|&Mehrere Dateien drucken|S|"
             "&Beenden|");
  menuepopup(hauptmenue, "&Bearbeiten", "&Datensatzbeschreibung|&Systemdaten|");
  std::string system = "&berechnen \\tF5|";
  // The entry that comes and goes stands last, so "berechnen" keeps its position and id.
  if (pfahlart == 6 && teilsicherheitskonzept == 5) system += "Stahlprofile|";
  menuepopup(hauptmenue, "&System", system);
  menuepopup(hauptmenue, "&Formblatt",
             "&Legende Dateiname|&Systemdarstellung|Legende &Eingabedaten|Legende E&rgebnisse|Legende S&umme V|"
             "Legende S&tahlbeton|Legende Windlasten|S|&Blattformat|mit Sch&neidkanten|S|"
             "Objekte &verschieben\\tF11|");
  menuepopup(hauptmenue, "&Ansicht",
             "&aktualisieren|L&upe|S&chriftart|&Stifte + Farben|&Mini-CAD|S&ymbol u. Statusleiste|S|"
             "Einstellungen &laden|Einstellungen s&peichern|");
  menuepopup(hauptmenue, "&Info",
             "&Copyright|&Hilfe|&QRV-Homepage|&QRV-Support|&Was ist neu|Erddruckbeiwerte vergleichen|");
  menuegrau(hauptmenue, 4, 5);
  menuegrau(hauptmenue, 4, 6);
  menuegrau(hauptmenue, 4, 7);
  kontextmenuetext = kontextmenue_eintraege;
}

// The old menu is taken off the window before it is destroyed, so the window does not hold a dead
// handle. Greying comes after menuezeigen because menuegrauen asks the window for its menu. The
// tick is set again at the end, as the new menu is built from texts that do not carry it.
void menueneuaufbauen() {
  if (plat::Hmenu alt = plat::getMenu(hauptfenster)) {
    plat::setMenu(hauptfenster, nullptr);
    plat::destroyMenu(alt);
  }
  hauptmenuefuellen();
  menuezeigen(hauptfenster, hauptmenue);
  menuegrauen(true);
  menuehaken(hauptmenue, 4, 10, mitschneidkanten == 5);
}

void kontextmenuezeigen(int32_t x, int32_t y) {
  // Entries without a target are shown greyed ("~").
  std::string text;
  // The id goes up with separators as well, so it stays equal to the entry's position: "A|S|B|"
  // gives bef_kontextbasis + 1 for A and + 3 for B. Text after the last "|" is not shown.
  uint32_t id = bef_kontextbasis + 1;
  size_t start = 0;
  for (size_t strich; (strich = kontextmenuetext.find('|', start)) != std::string::npos; start = strich + 1, ++id) {
    std::string eintrag = kontextmenuetext.substr(start, strich - start);
    if (eintrag != "S" && !befehlverfuegbar(id, keinedaten == 0)) eintrag.insert(0, 1, '~');
    text += eintrag + "|";
  }
  kontextmenue(blattfenster, int(bef_kontextbasis), x, y, text);
}

// Runs without the tracking of changes that befehlausfuehren adds, as there is no data yet that
// could change.
void befehlohnedaten(uint32_t id) {
  befehlsrahmen([id] { ausfuehrenohnedaten(id); });
}

// File commands run directly because they handle the changed mark themselves; the others run
// inside aenderungverfolgen. Both ways lie within befehlsrahmen, so lack of memory is caught there
// too.
void befehlausfuehren(uint32_t id) {
  befehlsrahmen([id] {
    if (dateibefehl(id))
      ausfuehrenmitdaten(id);
    else
      aenderungverfolgen([id] { ausfuehrenmitdaten(id); });
  });
}

// Works from its arguments alone and changes nothing; blatttaste carries out the result. Letters
// are compared as capitals, which is how virtual key codes give them, with or without Shift.
ttastenwirkung tastenwirkung(int taste, bool strg, bool mitdaten) {
  using A = ttastenaktion;
  auto befehl = [](uint32_t id) { return ttastenwirkung{A::befehl, id}; };
  if (!mitdaten) {
    if (strg && taste == 'N') return befehl(bef_neu);
    if (strg && taste == 'O') return befehl(bef_laden);
    if (taste == plat::VK_F1) return {A::hilfe, 0};
    return {};
  }
  // A Ctrl key not listed here falls through to the second switch: Ctrl+F5 calculates like F5, and
  // Ctrl+C goes to the mini-CAD.
  if (strg) {
    switch (taste) {
      case 'S': return befehl(bef_speichern);
      case 'P': return befehl(bef_grafikdrucken);
      case 'O': return befehl(bef_laden);
      case 'Q':
      case 'W': return befehl(bef_beenden);
      default: break;
    }
  }
  switch (taste) {
    case plat::VK_ESCAPE: return {A::entzoomen, 0};
    case plat::VK_F2: return {A::neuzeichnen, 0};
    case plat::VK_F1: return {A::hilfe, 0};
    case plat::VK_F5: return befehl(bef_berechnen);
    case plat::VK_F6: return befehl(bef_bemessen);
    case plat::VK_F11: return {A::verschieben, 0};
    default: return {A::mincad, 0};
  }
}

void blatttaste(plat::WParam wparam) {
  const int taste = int(wparam);
  const bool mitdaten = keinedaten == 0;
  if (mitdaten) {
    mylupe->setzefuerzwischenablage(false);
    // Scrolling has the first claim on a key; one it uses up reaches neither the commands nor the
    // mini-CAD.
    if (tastescrollen(blattfenster, taste)) return;
  }
  const ttastenwirkung w = tastenwirkung(taste, strggedrueckt(), mitdaten);
  switch (w.aktion) {
    // The command goes through the window's own handling, like a menu choice, and has finished
    // when sendMessage returns.
    case ttastenaktion::befehl: plat::sendMessage(blattfenster, plat::WM_COMMAND, w.befehl, 0); break;
    case ttastenaktion::hilfe: hilfe(); break;
    // Back to the zoom of the zoom dialog and its first view.
    case ttastenaktion::entzoomen:
      // The order matters: the divisor is computed from the restored zoom (grundteiler 100 at zoom
      // 2 gives 50), and blattwerte then copies the new divisor for ansichtstellen. The case below
      // repaints and sets the scroll bars to match.
      bildzoom = bildzoom_alt;
      zoomteiler = grundteiler / bildzoom;
      ersteansichtbeginnen();
      ansichtstellen(blattwerte());
      [[fallthrough]];
    case ttastenaktion::neuzeichnen:
      blattneuzeichnen();
      scrollbereichneu(blattfenster, scrolloffsetx, scrolloffsety, blattwerte());
      break;
    case ttastenaktion::verschieben: myverschieb->info(false); break;
    // The page mini-CAD takes the other keys.
    case ttastenaktion::mincad: mincadtaste(taste); break;
    case ttastenaktion::nichts: break;
  }
}

void symbolleistefuellen() { standardsymbolleiste(*mysmarty); }

void symbolleistezeigen() {
  tsmarty& s = *mysmarty;
  // The buttons are created first, since aktivierebutton works on them by number, counted from 1.
  s.createikons();
  for (int32_t n = 1; n <= s.anzikons; ++n) {
    const size_t i = size_t(n);
    // Only for WM_COMMAND does wparam hold a command id; buttons with other messages are left as
    // they are.
    if (s.msg[i] == plat::WM_COMMAND && !befehlverfuegbar(s.wparam[i], true)) s.aktivierebutton(n, false);
  }
}

void bemessungsbefehl() {
  if (pfahlart == 5) {
    if (mydin1054_neu->einstellen(true)) mydin1054_neu->berechnen();
    return;
  }
  // This has to be a copy: wiebemessen may change aktbohltraeger_1993 itself, while profil below
  // is a reference that shows the state after the dialog.
  const rbohltraeger_1993 vorher = mybodin_en1993->aktbohltraeger_1993;
  if (!mybodin_en1993->wiebemessen()) return;
  const rbohltraeger_1993& profil = mybodin_en1993->aktbohltraeger_1993;
  if (!t_bodin_en1993::sindgleich(profil, vorher)) {
    dialogmeldungton("Hinweis", "Sie müssen nun eine neue Berechnung durchführen,|da ein neue Profil gewählt wurde.|",
                     "OK      |", 1, 0);
    // The results belong to the old profile, so they no longer count as calculated.
    berechnet = 0;
  }
  // The profile gives millimetres and the pile width is in metres: 300 becomes 0.3. Differences up
  // to 1 cm are accepted, so a set width of 0.305 passes without a question, while 0.32 brings up
  // the offer to take over 0.3.
  const double breite = profil.breite_bohle * 0.001;
  if (std::fabs(breite - double(mylaermwand->pfahlbreite)) > 0.01) {
    const std::string text =
        "Die eingestellte Pfahlbreite von|" + reellzahltext(1, 3, double(mylaermwand->pfahlbreite)) +
        " m entspricht nicht der Breite des gewählten|" + "Pfahls von " + reellzahltext(1, 3, breite) + " m.|";
    // Button 2 is "übernehmen"; with the other answer the set width and the results stay.
    if (dialogmeldung("Hinweis", text, "OK        |ü&bernehmen  |", 1, 0) == 2) {
      mylaermwand->pfahlbreite = breite;
      dialogmeldung("Hinweis",
                    "Sie müssen nun eine neue Berechnung durchführen,|da eine neue Pfahlbreite gewählt wurde.|",
                    "OK      |", 1, 0);
      berechnet = 0;
    }
  }
}

// Without data there is nothing to lose, so it agrees without asking. Otherwise only the first
// button, "ja", lets the caller go on to destroy the window.
bool beendenbestaetigen() {
  if (keinedaten != 0) return true;
  // gesichert is a callback that may be unset; it is tested first, and without it the drawing does
  // not count as unsaved.
  const bool zeichnungungesichert = datendateikopcad.gesichert && !datendateikopcad.gesichert();
  std::string text = geaendert != 0 || zeichnungungesichert ? "Daten noch nicht gesichert !|" : "";
  text += "|Wollen Sie wirklich abbrechen ?|";
  if (dialogmeldung("Bestätigen", text, "  ja  | nein |", 1, 0) != 1) return false;
  // Runs once the user has agreed and before the caller destroys the window.
  shellprogrammende();
  return true;
}

// The box is built anew in each round, so it comes back after the system information. Any result
// other than the number add gave for that button ends the loop.
void infozeigen() {
  for (;;) {
    tdiavemo& d = *mydiavemo;
    d.init(blattfenster, "Info", 0);
    d.add(0, 0, "Talvernoskarde nach", 1, 0);
    d.add(0, 20, "M DADA Lsw 2018", 1, 0);
    d.add(0, 50, uebersetzedialog("Merkblatt-Version 1.00") + " / " + "02.10.2018", 1, 1);
    d.add(0, 90, "&OK       ", 8, 0);
    const int32_t system = d.add(150, 90, "S&ystem   ", 9, 0);
    if (d.doit(false) != system) return;
    systeminfodialog();
  }
}

bool shellprogrammende() {
  // exchange sets the mark before programmende starts, so a call made while it is still running
  // also returns false instead of starting it again.
  if (std::exchange(freigabegelaufen, true)) return false;
  programmende();
  return true;
}

void shellprogrammendezuruecksetzen() { freigabegelaufen = false; }
