// The editor's floating icon bar: 42 to 45 owner-drawn picture buttons with
// tool tips, four groups with a pressed state, greyed pictures for commands
// with nothing to act on, and the dispatch of the buttons' commands.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "cadmodel/ebenen.h"
#include "dialogs/diaralo.h"
#include "dialogs/smartik.h"
#include "dialogs/statusbar.h"
#include "minicad/ikonleiste.h"
#include "minicad/mincadklemmbrett.h"
#include "minicad/mincad.h"
#include "platform/clipboard.h"
#include "platform/controls.h"
#include "platform/dc.h"
#include "platform/msgbox.h"
#include "platform/settings.h"
#include "platform/system.h"
#include "platform/window.h"
#include "util/globale.h"
#include "util/gutil.h"
#include "util/meldung.h"
#include "util/stifte.h"
#include "util/systemabfragen.h"
#include "util/uebersetzer.h"
#include "util/zahltext.h"

// Null until another part of the program sets it; command 131 then does nothing.
void (*ikondxfimport)(tmincad& m) = nullptr;

namespace {

// The place in the table is the picture number k, and ikonbildname, ikontooltiptext, the bitmaps
// and the buttons use the same number. Moving an entry would change which command a picture
// triggers, as befehl goes by 100 + k.
struct tikon {
  const char* bild;
  const char* grau;  // greyed picture, or nullptr
  const char* tooltip;
};

// Positions 1..45 (index 0 unused); the control id is 100 + position.
const std::array<tikon, mincadikonanzahl + 1> ikonen = {{
    {nullptr, nullptr, ""},
    {"MIKONMOVE", nullptr, "Objekte markieren"},
    {"MIKONKNOTMOVE", nullptr, "Knoten verschieben / Senkrechte erzeugen"},
    {"MIKONDELE", nullptr, "löschen"},
    {"MIKONCUT", "MIKONCUTDISABLE", "Ausschneiden"},
    {"MIKONCOPY", "MIKONCOPYDISABLE", "Kopieren"},
    {"MIKONINSERT", "MIKONINSERTDISABLE", "Einfügen"},
    {"MIKONALLES", nullptr, "Alles markieren"},
    {"MIKONUNDO", "MIKONUNDODISABLE", "Rückgängig"},
    {"MIKONREDO", "MIKONREDODISABLE", "Wiederherstellen"},
    {"MIKONLINE", nullptr, "einzelne Linie"},
    {"MIKONHLIN", nullptr, "horizontale Linie"},
    {"MIKONVLIN", nullptr, "vertikale Linie"},
    {"MIKONPOLY", nullptr, "Polygonlinien"},
    {"MIKONPLYGESCH", nullptr, "Polygon"},
    {"MIKONKNACKEN", nullptr, "Linien knacken"},
    {"MIKONTRIMMEN", nullptr, "Linien trimmen"},
    {"MIKONRECK", nullptr, "Rechteck"},
    {"MIKONKREI", nullptr, "Kreis"},
    {"MIKONPOLYFUELL", nullptr, "Polygon (gefüllt, ...)"},
    {"MIKONBEZIER", nullptr, "Bezierspline"},
    {"MIKONTEXT", nullptr, "Text"},
    {"MIKONFONT", nullptr, "Zeichensätze"},
    {"MIKONBITM", nullptr, "Grafik"},
    {"MIKONTABELLE", nullptr, "Tabelle"},
    {"MIKONDIAGRAMM", nullptr, "Diagramm"},
    {"MIKONFANG", nullptr, "Linienendpunkte einfangen"},
    {"MIKONRASTER", nullptr, "Raster einstellen"},
    {"MIKONZOOM", nullptr, "Objekte manipulieren"},
    {"MIKONDREHEN", nullptr, "Ausgewählte Objekte drehen"},
    {"MIKONREPEAT", "MIKONREPEATDISABLE", "Vervielfältigen"},
    {"MIKONDXF", nullptr, "DXF-Import"},
    {"MIKONLOAD", nullptr, "laden"},
    {"MIKONSAVE", nullptr, "speichern"},
    {"MIKONLIN1", nullptr, "Stift 1"},
    {"MIKONLIN2", nullptr, "Stift 2"},
    {"MIKONLIN3", nullptr, "Stift 3"},
    {"MIKONSTIF", nullptr, "Stifte 1,2,3 ändern"},
    {"MIKONSTYLE", "MIKONSTYLEDISABLE", "Stile"},
    {"MIKONCHAN", nullptr, "Einstellungen"},
    {"MIKONSHIFT", nullptr, "CAD ohne Shifttaste"},
    {"MIKONINFO", nullptr, "Info"},
    {"MIKONSPEZIAL", nullptr, "Spezialfunktionen"},
    {"MIKONEBENEN", nullptr, "Ebenen"},
    {"MIKONEBENEUP", nullptr, "Ebene hoch"},
    {"MIKONEBENEDOWN", nullptr, "Ebene runter"},
}};

// The pressed states, shared by all editors and reset with every bar.
constexpr std::array<std::array<int32_t, 2>, 18> ikonmodustabelle = {{{110, 10},
                                                                       {113, 13},
                                                                       {111, 11},
                                                                       {112, 12},
                                                                       {117, 17},
                                                                       {118, 18},
                                                                       {121, 21},
                                                                       {101, 1},
                                                                       {123, 23},
                                                                       {119, 19},
                                                                       {102, 2},
                                                                       {120, 20},
                                                                       {124, 24},
                                                                       {125, 25},
                                                                       {142, 42},
                                                                       {116, 16},
                                                                       {115, 15},
                                                                       {114, 14}}};
// The lookups use element 0, the control id. The row number is the index into ikonzustandstift, so
// the table and the state array must keep the same order and length; the same holds for the mode
// table.
constexpr std::array<std::array<int32_t, 2>, 3> ikonstifttabelle = {{{134, 34}, {135, 35}, {136, 36}}};

std::array<bool, 18> ikonzustandmodus{};
std::array<bool, 3> ikonzustandstift{};
// Copies of the editor's two switches for drawing the pressed state; ikonumschalten and
// createikons bring them up to date.
bool ikonzustandfangen = false, ikonzustandohneshift = false;

tmincad* editorvon(plat::Hwnd w) {
  // The second way is needed while the bar is being created: WM_CREATE arrives before createWindow
  // has returned, so hhwndback does not hold the handle yet and only the create parameter leads to
  // the editor.
  if (aktmincad && aktmincad->hhwndback == w) return aktmincad;
  return static_cast<tmincad*>(plat::getCreateParam(w));
}

// Does nothing for ids outside the bar and for buttons that do not exist, for example the layer
// buttons of a shorter bar, so callers need not check.
void knopfneu(const tmincad& m, int32_t id) {
  const int32_t k = id - 100;
  if (k >= 1 && k <= mincadikonanzahl && plat::isWindow(m.smarticon[size_t(k)]))
    plat::redrawControl(m.smarticon[size_t(k)]);
}

// One group: the pressed member changes when id belongs to it, is not the
// pressed one and one is pressed; both buttons are drawn again.
template <size_t N>
void gruppewaehlen(const tmincad& m, const std::array<std::array<int32_t, 2>, N>& tabelle, std::array<bool, N>& zustand,
                   int32_t id) {
  // Looks up the place of id and of the pressed button in one pass. For id 112 with 110 pressed,
  // neu is 3 and alt is 0: state 0 is cleared, state 3 is set, and both buttons are redrawn.
  int32_t neu = -1, alt = -1;
  for (size_t i = 0; i < N; ++i) {
    if (tabelle[i][0] == id) neu = int32_t(i);
    if (zustand[i]) alt = int32_t(i);
  }
  // An id of another group leaves neu at -1, so befehl can offer each id to both groups without
  // asking which one it belongs to.
  if (neu < 0 || alt < 0 || neu == alt) return;
  zustand[size_t(alt)] = false;
  zustand[size_t(neu)] = true;
  knopfneu(m, tabelle[size_t(alt)][0]);
  knopfneu(m, id);
}

template <size_t N>
bool gruppegedrueckt(const std::array<std::array<int32_t, 2>, N>& tabelle, const std::array<bool, N>& zustand,
                     int32_t id) {
  // An id outside the table gives false, which lets ikongedrueckt join the results of both groups
  // with an or.
  for (size_t i = 0; i < N; ++i)
    if (tabelle[i][0] == id) return zustand[i];
  return false;
}

bool klemmbrettmitzeichnung() { return mymincadklemmbrett && mymincadklemmbrett->checkklemmbrett(); }

void statustext(int32_t feld, const std::string& text) { mincadstatustext(feld, uebersetzedialog(text)); }

void auswahlloeschen(tmincad& m) { m.umrissloeschen(); }

void neuzeichnen(const tmincad& m) {
  if (plat::isWindow(m.hhwndmain)) plat::invalidateRect(m.hhwndmain, true);
}

}  // namespace

// True means that the layer is visible on return, either from before or after the user's yes.
// Callers give up their change of layer on false. Layer 0, all layers, is handled by them
// beforehand; a number from 1 to 20 is expected as the index into ebenenbits.
bool ebeneeinblenden(tmincad& m, int32_t ebene) {
  if (ebenebitgesetzt(m.mincad_ebenen_darstellen_bits, ebene)) return true;
  const std::string text = uebersetzedialog("Ebene ") + ganzzahltext(ebene, 0) + " " +
                           uebersetzedialog("ist ausgeblendet") + "\r" + uebersetzedialog("Ebene einblenden?");
  if (plat::messageBox(hauptfenster, text, uebersetzedialog("Hinweis"), plat::MB_YESNO | plat::MB_ICONQUESTION) !=
      plat::IDYES)
    return false;
  m.mincad_ebenen_darstellen_bits |= ebenenbits[size_t(ebene)];
  neuzeichnen(m);
  return true;
}

namespace {

void ebenewechseln(tmincad& m, bool hoch) {
  // The layer in force is shown in the status bar field. Without that field the switch would go
  // unnoticed, so it is not made.
  if (!mystatusbar || mincadstatusbarfeld <= 0) return;
  // With shift held the selection layer moves instead of the drawing layer, unless the two are
  // tied together, where both move as one.
  if (!shiftgedrueckt() || auswahlfolgtzeichenebene) {
    // A ring over 1 to 20: up from 20 leads to 1, down from 1 to 20. The layer is stored only
    // after ebeneeinblenden has agreed, so a refusal leaves everything as it was.
    int32_t e = m.aktu_zeichenebene + (hoch ? 1 : -1);
    if (e > ebenenanzahl) e = 1;
    if (e < 1) e = ebenenanzahl;
    if (!ebeneeinblenden(m, e)) return;
    m.aktu_zeichenebene = e;
    zeichenebene = e;
    if (auswahlfolgtzeichenebene) m.aktu_auswahlebene = auswahlebene = e;
  } else {
    // This ring has one place more, 0 for all layers: up from 20 gives 0, down from 0 gives 20.
    int32_t e = m.aktu_auswahlebene + (hoch ? 1 : -1);
    if (e > ebenenanzahl) e = 0;
    if (e < 0) e = ebenenanzahl;
    if (e != 0 && !ebeneeinblenden(m, e)) return;
    m.aktu_auswahlebene = auswahlebene = e;
    // What was selected may not belong to the new selection layer.
    m.allesdeselektieren();
    neuzeichnen(m);
  }
  mincadstatustext(mincadstatusbarfeld, m.getebenentext());
}

void loeschbefehl(tmincad& m) {
  bool leer = true;
  // Deleted objects remain in the list, so Count() > 0 does not mean that there is something to
  // delete; the search stops at the first object not deleted.
  for (int32_t i = 0; i < m.CObjektliste->Count() && leer; ++i) leer = m.CObjektliste->get(i)->geloescht;
  if (leer) {
    plat::beep();
    return;
  }
  if (zeichentastegedrueckt()) {
    m.loeschdialog();
    return;
  }
  // Selected objects go in one step; with none the whole drawing may go.
  bool erstes = true;
  for (int32_t i = 0; i < m.CObjektliste->Count(); ++i) {
    const tobjekt_mincad* o = m.CObjektliste->get(i);
    if (o->geloescht || o->janein != 1) continue;
    // The first selected object opens the undo step with false, the others join it with true, so
    // one undo brings the whole selection back.
    m.CUndoliste->addgeloescht(!erstes, i, *m.CObjektliste, *m.CRedoliste);
    erstes = false;
  }
  if (!erstes) {
    auswahlloeschen(m);
    m.allesdeselektieren();
    m.objektesave = false;
    m.aendereitems();
    neuzeichnen(m);
    return;
  }
  // The button labels are separated by bars and the first one gives 1. Any other result, not just
  // "nein", leaves the drawing alone.
  if (dialogmeldung("Bestätigen", "Alle Objekte löschen ?|", "  ja  | nein |", 1, 0) != 1) return;
  // One undo step, so that a mis-click can be taken back.
  m.allesloeschen();
  neuzeichnen(m);
}

void undoredo(tmincad& m, bool undo) {
  // a is the list to take from. The other list is passed along as the counterpart, so a step taken
  // back can be done again and the other way round.
  TUndoliste& a = undo ? *m.CUndoliste : *m.CRedoliste;
  if (a.Count() == 0) {
    plat::beep();
    return;
  }
  auswahlloeschen(m);
  m.allesdeselektieren();
  if (undo)
    a.undo(m.mx_mx, m.my_my, *m.CObjektliste, *m.CRedoliste);
  else
    a.redo(m.mx_mx, m.my_my, *m.CObjektliste, *m.CUndoliste);
  m.objektesave = false;
  m.selektionpruefen();
  m.aendereitems();
  neuzeichnen(m);
}

// Starts a drawing mode from a clean state: outline and selection go first, then the fields that
// tell apart the tools sharing one mode are set. Ids that are no mode still lose the selection, so
// befehl asks istmodusknopf beforehand.
void modusbefehl(tmincad& m, int32_t id) {
  auswahlloeschen(m);
  m.allesdeselektieren();
  auto keinpolygon = [&] {
    m.binpolygongeschlossen = false;
    m.farbpolynr = -1;
  };
  switch (id) {
    case 101: m.setzeartcad(MCbewegen_); break;
    case 102:
    case 120:
      // 120 runs in MCpolyline_ like the polygon tools and is told apart from them by AktBeziernr
      // 0, where they have -1. 102 uses the same resets but ends in MCknotmove_.
      m.AktBeziernr = id == 120 ? 0 : -1;
      keinpolygon();
      m.KNobjektnr = id == 120 ? -1 : 0;
      m.binintrimmenknacken = 0;
      m.bininsenkrechte = 0;
      m.beitrimmendialogzeigen = 5;
      m.MoveSelKn = m.MoveSelKn_Move = -1;
      m.setzeartcad(id == 120 ? MCpolyline_ : MCknotmove_);
      // Set once more after setzeartcad, so that 0 holds whatever the change of mode did to the
      // field.
      if (id == 120) m.AktBeziernr = 0;
      break;
    case 110: m.setzeartcad(MCsololinie_); break;
    case 111: m.setzeartcad(MCxlinie_); break;
    case 112: m.setzeartcad(MCylinie_); break;
    case 113:
    case 114:
    case 119:
      m.setzeartcad(MCpolyline_);
      keinpolygon();
      m.binintrimmenknacken = 0;
      m.bininsenkrechte = 0;
      m.beitrimmendialogzeigen = 5;
      m.KNobjektnr = m.MoveSelKn = m.MoveSelKn_Move = m.AktBeziernr = -1;
      // 113 keeps the -1 from keinpolygon. 114 and 119 get the present count, which is one past
      // the last index and so the place of the next object appended.
      if (id != 113) m.farbpolynr = m.CObjektliste->Count();
      // Must come after keinpolygon, which clears the flag.
      if (id == 114) m.binpolygongeschlossen = true;
      break;
    case 115:
    case 116:
      m.AktBeziernr = -1;
      keinpolygon();
      m.KNobjektnr = 0;
      m.bininsenkrechte = 0;
      m.MoveSelKn = m.MoveSelKn_Move = -1;
      // 1 stands for trimming (116), 2 for 115; the mode set below has to agree with it.
      m.binintrimmenknacken = id == 116 ? 1 : 2;
      if (id == 115) m.beitrimmendialogzeigen = 5;
      m.setzeartcad(id == 116 ? MCTrimmen_ : MCKnacken_);
      break;
    case 117: m.setzeartcad(MCrechteck_); break;
    case 118: m.setzeartcad(MCkreis_); break;
    case 121: m.setzeartcad(MCtext_); break;
    case 123: m.setzeartcad(MCbitmap_); break;
    case 124: m.setzeartcad(MCtabelle_); break;
    case 125: m.setzeartcad(MCdiagramm_); break;
    case 142: m.setzeartcad(MCspezial_); break;
    default: break;
  }
}

// The same 18 ids as in ikonmodustabelle. 122 is missing from the range 110 to 125 because it
// loads fonts and leaves the mode as it is. A new mode button has to be entered in both places and
// in modusbefehl.
bool istmodusknopf(int32_t id) {
  return id == 101 || id == 102 || (id >= 110 && id <= 121) || (id >= 123 && id <= 125) || id == 142;
}

void befehl(tmincad& m, int32_t id) {
  // The bar stays clickable while a dialog is open, and a command could then change objects the
  // dialog is working on. Hence the refusal with a beep.
  if (dialogaktiv() || systemdialogoffen || dialogoffen) {
    plat::beep();
    return;
  }
  bool senkrechteab = false;
  // A step still pending in bininsenkrechte is given up before the new command and the editor
  // returns to MCknotmove_. The command itself then runs as usual, and senkrechteab asks for the
  // redraw at the end.
  if (m.artcad == MCpolyline_ && m.bininsenkrechte > 0) {
    m.KNobjektnr = -1;
    m.bininsenkrechte = 0;
    m.allesdeselektieren();
    m.setzeartcad(MCknotmove_);
    senkrechteab = true;
  }
  // While getpolyline() is true, the editor first gets a right button press at the last mouse
  // position, before the new command changes mode or objects.
  if (m.getpolyline()) m.wmrbuttondown(m.xmaus1, m.ymaus1);
  if (id != 142) gruppewaehlen(m, ikonmodustabelle, ikonzustandmodus, id);
  // Runs for every id; gruppewaehlen ignores those that are not one of the three pens.
  gruppewaehlen(m, ikonstifttabelle, ikonzustandstift, id);
  switch (id) {
    case 103: loeschbefehl(m); break;
    case 104:
    case 105:
      // Both buttons share the call; the argument is true for 104, cut, and false for 105, copy.
      if (mymincadklemmbrett) mymincadklemmbrett->klemmbrettspeichern(id == 104);
      break;
    case 106:
      if (mymincadklemmbrett) mymincadklemmbrett->klemmbrettladen();
      break;
    case 107: m.allesmarkieren(); break;
    case 142:
      // The mode only for a confirmed choice; cancel keeps the mode before.
      if (m.spezialfunktionen()) {
        gruppewaehlen(m, ikonmodustabelle, ikonzustandmodus, id);
        modusbefehl(m, id);
      }
      break;
    case 128: m.zoomeobjekte(); break;
    case 129: m.objektedrehen(); break;
    case 130: m.vervielfaeltigen(); break;
    case 138: m.stileaendern(); break;
    case 141: m.infodialog(); break;
    case 122: m.zeichensaetzeladen(); break;
    case 108: undoredo(m, true); break;
    case 109: undoredo(m, false); break;
    case 131:
      if (ikondxfimport) ikondxfimport(m);
      break;
    case 126:
      // The switch has to be turned here, before ikonumschalten below copies it into the pressed
      // state of the button.
      m.einfangen = !m.einfangen;
      if (m.einfangen) statustext(1, "Linienendpunkte einfangen");
      break;
    case 132: {
      // The flag is off just for the duration of laden and then gets its former value back, which
      // need not have been true. Saving below does the same.
      const bool qrv = m.arbeitefuerQRVmincad;
      m.arbeitefuerQRVmincad = false;
      m.laden(false, false);
      m.arbeitefuerQRVmincad = qrv;
      break;
    }
    case 133: {
      // Kept before saving, as the question and the clearing of the selection afterwards must go
      // by the same state. Outside MCbewegen_ a selection does not lead to the question.
      const bool mitauswahl = m.getes_ist_was_selektiert() && m.artcad == MCbewegen_;
      if (mitauswahl &&
          dialogmeldung("Bestätigen", "Alle ausgewählten Objekte speichern ?|", "ja    |nein  |", 1, 0) != 1)
        break;
      const bool qrv = m.arbeitefuerQRVmincad;
      m.arbeitefuerQRVmincad = false;
      m.sichern();
      m.arbeitefuerQRVmincad = qrv;
      if (mitauswahl) {
        auswahlloeschen(m);
        m.allesdeselektieren();
      }
      break;
    }
    case 127: m.rastereinstellen(); break;
    case 134:
    case 135:
    // The ids 134, 135 and 136 become the pens 1, 2 and 3.
    case 136: m.stiftwaehlen(id - 133); break;
    case 137: m.aenderestiftbreiten(); break;
    case 139: m.setikonleiste(); break;
    case 140:
      // 5 is on and 6 is off, as with the check boxes; a value other than 5 turns into 5.
      m.ohneshifttaste = m.ohneshifttaste == 5 ? 6 : 5;
      statustext(1, m.ohneshifttaste == 5 ? "CAD ohne Shifttaste einleiten" : "CAD mit Shifttaste einleiten");
      break;
    case 143: m.ebenendialog(); break;
    case 144: ebenewechseln(m, true); break;
    case 145: ebenewechseln(m, false); break;
    default: break;
  }
  // Comes after the switch, because it copies values that the commands have just changed.
  m.ikonumschalten(id);
  if (istmodusknopf(id) && id != 142) modusbefehl(m, id);
  // The click has given the focus to the button; without this, key presses would not reach the
  // drawing window.
  if (plat::isWindow(m.hhwndmain)) plat::setFocus(m.hhwndmain);
  if (senkrechteab) neuzeichnen(m);
}

namespace {

// The icon bar's place is kept per editor in the settings store, so that it
// comes back where the user put it (window systems that place windows
// themselves would otherwise put it anywhere).
plat::RegKey ikonleistenschluessel(const tmincad& m) {
  // The key contains the editor's name fname, so each name has its own place and its own shown
  // state, and editors with the same name would share them.
  return plat::RegKey("Software\\QRV-Software\\" + programmname + "\\Ikonleiste " + m.fname);
}

void ikonleistenplatzmerken(const tmincad& m) {
  // The place of a docked bar is set by the window system and not by the user, so it must not
  // overwrite the remembered one.
  if (plat::isDocked(m.hhwndback)) return;
  const plat::Rect r = plat::getWindowRect(m.hhwndback);
  // An empty rectangle gives no usable place.
  if (r.right <= r.left) return;
  plat::RegKey k = ikonleistenschluessel(m);
  // Coordinates can be negative on a screen to the left of the main one. -8 is stored as
  // 4294967288, and the cast in gemerkterplatz turns it back into -8.
  k.writeDword("IkonleisteX", uint32_t(r.left));
  k.writeDword("IkonleisteY", uint32_t(r.top));
}

bool gemerkterplatz(const tmincad& m, int32_t& x, int32_t& y) {
  const plat::RegKey k = ikonleistenschluessel(m);
  const auto gx = k.readDword("IkonleisteX"), gy = k.readDword("IkonleisteY");
  // Only a complete pair counts. Otherwise x and y stay untouched, and createikons relies on that:
  // its default place stands if nothing is remembered.
  if (!gx || !gy) return false;
  x = int32_t(*gx);
  y = int32_t(*gy);
  return true;
}

// The bar's top left corner moved so that the whole bar lies in the work
// area, and not over the host's status bar where there is room above it.
void indenarbeitsbereich(const tmincad& m, int32_t& x, int32_t& y, int32_t breite, int32_t hoehe) {
  const plat::Rect arbeit = plat::workArea();
  int32_t unten = arbeit.bottom;
  const plat::Rect wirt = plat::getWindowRect(m.hhwndmain);
  // With a work area from 0 to 1040, a host ending at 900 and a bar 600 high, the limit becomes
  // 900 and y at most 300. If the bar does not fit above the host's lower edge, the work area
  // alone counts.
  if (wirt.bottom > arbeit.top && wirt.bottom < unten && wirt.bottom - arbeit.top >= hoehe) unten = wirt.bottom;
  // The inner max keeps the upper limit from falling below the lower one, which std::clamp does
  // not allow. A bar larger than the work area then lies at its left or upper edge, so its caption
  // can still be reached.
  x = std::clamp(x, arbeit.left, std::max(arbeit.left, arbeit.right - breite));
  y = std::clamp(y, arbeit.top, std::max(arbeit.top, unten - hoehe));
}

}  // namespace

plat::LResult ikonleistenproc(plat::Hwnd w, uint32_t message, plat::WParam wp, plat::LParam lp) {
  using namespace plat;
  tmincad* m = editorvon(w);
  if (!m) return defWindowProc(w, message, wp, lp);
  switch (message) {
    case WM_CREATE: {
      // A new bar starts with single lines, matching button 110, which createikons marks as
      // pressed just before it makes the window.
      m->setzeartcad(MCsololinie_);
      // Where the user left it; the first time in the host's lower right corner.
      int32_t x = 0, y = 0;
      // createikons has already created the window at the remembered place, so nothing has to be
      // moved.
      if (gemerkterplatz(*m, x, y)) return 0;
      Rect h = getWindowRect(m->hhwndmain), b = getWindowRect(w);
      const int32_t bb = b.right - b.left, bh = b.bottom - b.top;
      // The widths of scroll bar, border and frame keep the bar clear of the host's edge. With a
      // right edge at 1600, metrics of 17, 1 and 4 and a bar 100 wide, x is 1600 - 22 - 100 =
      // 1478. A narrow host could give a negative value, hence the max.
      x = std::max(0, h.right - (systemMetric(SM_CXVSCROLL) + systemMetric(SM_CXBORDER) + systemMetric(SM_CXFRAME)) - bb);
      y = std::max(0, h.bottom - (systemMetric(SM_CXVSCROLL) + systemMetric(SM_CYBORDER) + systemMetric(SM_CYFRAME)) - bh);
      moveWindow(w, x, y, bb, bh);
      return 0;
    }
    case WM_DESTROY:
      // Only the end of the editor's present bar resets it. editorvon may also find the editor
      // through the create parameter of a window that is no longer its bar. The handles are
      // cleared so that later redraws do not address buttons that are gone.
      if (w == m->hhwndback) {
        auswahlloeschen(*m);
        m->setaktiv(false);
        m->fes_ist_was_selektiert = false;
        m->hhwndback = nullptr;
        m->smarticon.fill(nullptr);
        m->artcad = MCnichts_;
        statustext(1, "");
        statustext(mincadstatusbarfeld, "");
      }
      return defWindowProc(w, message, wp, lp);
    case WM_MOVE:
      if (isWindow(m->hhwndmain)) setFocus(m->hhwndmain);
      return 0;
    case WM_PAINT: {
      // The bar has nothing of its own to paint, but the begin and end pair marks the area as
      // painted; without it WM_PAINT would keep coming.
      if (Hdc dc = beginPaint(w)) endPaint(w, dc);
      return 0;
    }
    case WM_CLOSE:
      // While the editor works with arbeitefuerQRVmincad set, the bar cannot be closed this way.
      // Otherwise the closing is remembered first, as the window and its editor state are reset by
      // destroyWindow.
      if (!m->arbeitefuerQRVmincad) {
        ikonleistegezeigtmerken(*m, false);
        destroyWindow(w);
      }
      return 0;
    case WM_DRAWITEM:
      // False from ikonzeichnen means that the picture was not drawn, and the default handling
      // takes over.
      if (lp && m->ikonzeichnen(int32_t(wp), reinterpret_cast<const void*>(lp))) return 0;
      return defWindowProc(w, message, wp, lp);
    case WM_COMMAND: befehl(*m, int32_t(loword(uintptr_t(wp)))); return 0;
    case WM_LBUTTONDBLCLK: m->setikonleiste(); return 0;
    default: return defWindowProc(w, message, wp, lp);
  }
}

}  // namespace

void ikonleistegezeigtmerken(const tmincad& m, bool gezeigt) {
  ikonleistenschluessel(m).writeDword("IkonleisteGezeigt", gezeigt ? 1 : 0);
}

bool ikonleistewargezeigt(const tmincad& m) {
  const auto g = ikonleistenschluessel(m).readDword("IkonleisteGezeigt");
  // A value never written counts as not shown.
  return g && *g == 1;
}

void ikonklasseregistrieren(const std::string& klasse) {
  // The class is shared by all bars and may be registered once only. CS_DBLCLKS is required for
  // the double click that opens the settings; without it the window gets no WM_LBUTTONDBLCLK.
  if (!plat::isClassRegistered(klasse))
    plat::registerClass({klasse, plat::CS_DBLCLKS, ikonleistenproc, plat::rgb(192, 192, 192)});
}

std::string ikonbildname(int32_t k, bool grau) {
  if (k < 1 || k > mincadikonanzahl) return {};
  const char* n = grau ? ikonen[size_t(k)].grau : ikonen[size_t(k)].bild;
  // A missing grey picture is a null pointer, from which no std::string may be built; it becomes
  // the empty name that ikonenladen tests for.
  return n ? n : "";
}

std::string tmincad::ikontooltiptext(int32_t k) {
  if (k < 1 || k > mincadikonanzahl) return {};
  return ikonen[size_t(k)].tooltip;
}

void tmincad::ikonenladen() {
  // Set before reading, so the files are tried once and not again with each new bar. A picture
  // that stays null simply gets no button.
  ikonengeladen = true;
  for (int32_t k = 1; k <= mincadikonanzahl; ++k) {
    iconbt[size_t(k)] = plat::loadBitmapFile(programmordner + ikonbildname(k, false) + ".png");
    const std::string g = ikonbildname(k, true);
    iconbtdisable[size_t(k)] = g.empty() ? nullptr : plat::loadBitmapFile(programmordner + g + ".png");
  }
}

void tmincad::ikonenfreigeben() {
  for (auto* a : {&iconbt, &iconbtdisable})
    for (plat::Hbitmap& b : *a) {
      if (b) plat::deleteBitmap(b);
      // Cleared after deletion, so that a second call finds nothing left to delete.
      b = nullptr;
    }
}

void tmincad::createikons(int32_t sc) {
  using namespace plat;
  // Has to come first: it stores the place of the old bar, which gemerkterplatz reads again below,
  // so a rebuilt bar appears where the old one was.
  destroyfenster();
  // The pictures are read when the bar is first made, not at the program's start.
  if (!ikonengeladen) ikonenladen();
  // 42 buttons without the layer commands, 43 with the layer dialog. The two for layer up and down
  // come on top only with a status bar field, which ebenewechseln needs.
  my_anzikons = mincadversion == 1 ? 42 : (mincadstatusbarfeld == 0 ? 43 : 45);
  int32_t c = spalten < 1 ? 1 : spalten, r;
  if (c > my_anzikons) {
    c = 1;
    r = my_anzikons;
  } else {
    // Rounded up, so an incomplete last row counts: 45 buttons in 2 columns need (45 + 1) / 2 = 23
    // rows.
    r = (my_anzikons + c - 1) / c;
  }
  int32_t w = 0, h = 0;
  // The first picture that was loaded sets the grid for all buttons. If none is there, w and h
  // stay 0 and the division by h below is skipped.
  for (int32_t k = 1; k <= my_anzikons && w == 0; ++k)
    if (iconbt[size_t(k)]) {
      Size s = bitmapSize(iconbt[size_t(k)]);
      w = s.cx;
      h = s.cy;
    }
  const Rect arbeit = workArea();
  const int32_t kopf = systemMetric(SM_CYCAPTION);
  // No taller than the work area: more columns where the rows do not fit.
  const int32_t zeilenplatz = h > 0 ? (arbeit.bottom - arbeit.top - 3 * kopf - 3) / h : 0;
  // With a work area 1040 high, a caption of 23 and pictures of 32, (1040 - 69 - 3) / 32 gives 30
  // rows. A single column of 45 is too tall, so c becomes (45 + 29) / 30 = 2 and r 23.
  if (zeilenplatz > 0 && r > zeilenplatz) {
    c = (my_anzikons + zeilenplatz - 1) / zeilenplatz;
    r = (my_anzikons + c - 1) / c;
  }
  // Wide enough for its caption, which names the editor.
  width = std::max(c * w + 5, captionWidth(ikonleistentitel()));
  height = kopf + r * h + 3;
  x = arbeit.right - width;
  y = arbeit.top + 2 * kopf;
  // Replaces the default place at the upper right if one is remembered. The next call then
  // corrects it, since the screen or the number of columns may have changed since it was stored.
  gemerkterplatz(*this, x, y);
  indenarbeitsbereich(*this, x, y, width, height);
  // Where the window system places windows itself, the bar docks beside the
  // sheet instead of landing somewhere over it.
  const bool andocken = !canPlaceWindows();
  // A bar that is to be docked is created invisible, so it does not flash up at a free place
  // first; dockRight or, if that fails, showWindow makes it appear.
  uint32_t stil = uint32_t(WS_POPUP) | WS_CAPTION | (andocken ? 0u : uint32_t(WS_VISIBLE));
  if (c > 1 && sc == 0) stil |= WS_SYSMENU;
  ikonzustandmodus.fill(false);
  ikonzustandmodus[0] = true;  // 110
  ikonzustandstift.fill(false);
  ikonzustandstift[0] = true;  // 134
  // The states are shared between editors, so the two switches must be fetched from this editor,
  // or the bar would show those of the one before.
  ikonzustandfangen = einfangen;
  ikonzustandohneshift = ohneshifttaste == 5;
  // Passing this is what lets editorvon find the editor during WM_CREATE, before hhwndback is
  // assigned.
  hhwndback = createWindow(deskname, fname, stil, x, y, width, height, hhwndmain, this);
  if (!hhwndback) return;
  if (andocken && !dockRight(hhwndback)) showWindow(hhwndback, SW_SHOW);
  if (!isDocked(hhwndback)) {
    // Inside the work area with its frame, whose size is known only now.
    const Rect rb = getWindowRect(hhwndback);
    int32_t nx = rb.left, ny = rb.top;
    indenarbeitsbereich(*this, nx, ny, rb.right - rb.left, rb.bottom - rb.top);
    if (nx != rb.left || ny != rb.top) moveWindow(hhwndback, nx, ny, rb.right - rb.left, rb.bottom - rb.top);
  }
  if (ctooltip) ctooltip->DoCreateTooltip(hhwndback);
  int32_t spalte = 0, zeile = 0;
  for (int32_t k = 1; k <= my_anzikons; ++k) {
    const size_t i = size_t(k);
    // spalte is not advanced for a missing picture, so the next button moves up and no gap
    // remains. The id still follows k and not the place on the bar.
    if (!iconbt[i]) continue;
    if (spalte >= c) {
      spalte = 0;
      ++zeile;
    }
    Size s = bitmapSize(iconbt[i]);
    smarticon[i] = createControl(hhwndback, CtlClass::button, uint32_t(WS_CHILD) | WS_VISIBLE | BS_OWNERDRAW,
                                 spalte * w, zeile * h, s.cx, s.cy, 100 + k, "");
    if (ctooltip) ctooltip->DoAddTooltip(smarticon[i], uebersetzedialog(ikontooltiptext(k)));
    ++spalte;
  }
  if (isWindow(hhwndmain)) setFocus(hhwndmain);
  setWindowText(hhwndback, "CAD");
  // Greying and the undo texts depend on the present lists and selection, so they are brought up
  // to date once the buttons exist.
  aendereitems();
}

void tmincad::destroyfenster() {
  if (plat::isWindow(hhwndback)) {
    // Must run before the window is destroyed, because its rectangle is read here.
    ikonleistenplatzmerken(*this);
    plat::destroyWindow(hhwndback);
  }
  statustext(1, "");
  statustext(mincadstatusbarfeld, "");
  // Repeated from WM_DESTROY on purpose of order: if there was no window, no message came, and the
  // handles and the active state still have to be reset.
  hhwndback = nullptr;
  smarticon.fill(nullptr);
  setaktiv(false);
}

// Only the two on/off buttons are handled; the buttons of the groups have already been changed by
// gruppewaehlen.
void tmincad::ikonumschalten(int32_t id) {
  if (id == 126) {
    ikonzustandfangen = einfangen;
    knopfneu(*this, id);
  } else if (id == 140) {
    ikonzustandohneshift = ohneshifttaste == 5;
    knopfneu(*this, id);
  }
}

bool ikongedrueckt(int32_t id) {
  if (id == 126) return ikonzustandfangen;
  if (id == 140) return ikonzustandohneshift;
  return gruppegedrueckt(ikonmodustabelle, ikonzustandmodus, id) ||
         gruppegedrueckt(ikonstifttabelle, ikonzustandstift, id);
}

bool ikongrau(const tmincad& m, int32_t k) {
  switch (k) {
    case 6: return !klemmbrettmitzeichnung();
    case 4:
    case 5:
    case 30:
    // These four act on the selection. In MCknotmove_ they are grey even if something is marked as
    // selected.
    case 38: return !m.getes_ist_was_selektiert() || m.artcad == MCknotmove_;
    case 8: return m.CUndoliste->Count() == 0;
    case 9: return m.CRedoliste->Count() == 0;
    default: return false;
  }
}

bool tmincad::ikonzeichnen(int32_t id, const void* item) {
  using namespace plat;
  const auto& di = *static_cast<const DrawItemStruct*>(item);
  const int32_t k = int32_t(di.CtlID) - 100;
  // An inactive editor or a number without a picture is refused before myitemStructhdc is set, so
  // this early way out leaves no device context behind in it.
  if (!getaktiv() || k < 1 || k > mincadikonanzahl || !iconbt[size_t(k)]) return false;
  (void)id;
  myitemStructhdc = di.hDC;
  Hbitmap bild = iconbt[size_t(k)];
  // A command without a grey picture keeps its normal one.
  if (ikongrau(*this, k)) {
    if (iconbtdisable[size_t(k)])
      bild = iconbtdisable[size_t(k)];
  }
  Size s = bitmapSize(bild);
  stretchBitmap(di.hDC, 0, 0, s.cx, s.cy, bild);
  const bool gedrueckt = (di.itemState & ODS_SELECTED) != 0;
  // Inverted once, whether the button is held down, belongs to a pressed state or both; two
  // inversions would cancel each other out.
  if (gedrueckt || ikongedrueckt(int32_t(di.CtlID))) invertRect(di.hDC, di.rcItem);
  // The end of a click: released while focused, with the cursor still on it.
  if (di.itemAction == ODA_SELECT && !gedrueckt && (di.itemState & ODS_FOCUS) && isWindow(hhwndback)) {
    // The button may have been released elsewhere, which takes the click back. The command is
    // posted and not sent, so it runs after this drawing has ended; it may open dialogs or destroy
    // the bar, which must not happen while the item is being painted.
    Point p = screenToClient(di.hwndItem, getCursorPos());
    const Rect& r = di.rcItem;
    if (p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom)
      postMessage(hhwndback, WM_COMMAND, WParam(di.CtlID), 0);
  }
  myitemStructhdc = nullptr;
  return true;
}

void tmincad::aendereitems() {
  if (!getaktiv() || aktmincad != this || !plat::isWindow(hhwndback)) return;
  // The positions for which ikongrau can give true. A new case there has to be added here, or its
  // button would keep the old picture.
  for (int32_t k : {4, 5, 6, 8, 9, 30, 38})
    if (plat::isWindow(smarticon[size_t(k)])) plat::redrawControl(smarticon[size_t(k)]);
  if (ctooltip) {
    // With steps in the list the tool tip names the step that comes next, otherwise it goes back
    // to the plain text of the table.
    if (plat::isWindow(smarticon[8]))
      ctooltip->DoChangeTooltip(smarticon[8], CUndoliste->Count() > 0 ? CUndoliste->gettext()
                                                                       : uebersetzedialog(ikontooltiptext(8)));
    if (plat::isWindow(smarticon[9]))
      ctooltip->DoChangeTooltip(smarticon[9], CRedoliste->Count() > 0 ? CRedoliste->gettext()
                                                                       : uebersetzedialog(ikontooltiptext(9)));
  }
  // Sent, not posted, so the host has dealt with the change before aendereitems returns.
  if (arbeitefuerQRVmincad && plat::isWindow(hhwndmain)) plat::sendMessage(hhwndmain, mincadhostnachricht, 0, 0);
}

bool ikonleistebild(const tmincad& m, const std::string& png) {
  return plat::isWindow(m.hhwndback) && plat::saveWindowImage(m.hhwndback, png);
}
