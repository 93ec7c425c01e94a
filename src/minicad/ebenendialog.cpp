// The layer dialog of the editor and its actions: statistics, reduce, delete,
// select by kind and layer, load and save one layer, the object order of a
// layer, the front and visible layer sets, and inverting the selection.
#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "cadmodel/ebenen.h"
#include "dialogs/diaralo.h"
#include "dialogs/diavemo.h"
#include "minicad/ikonleiste.h"
#include "minicad/mincad.h"
#include "platform/msgbox.h"
#include "platform/textfile.h"
#include "platform/window.h"
#include "util/dateidialoge.h"
#include "util/globale.h"
#include "util/gutil.h"
#include "util/meldesenke.h"
#include "util/uebersetzer.h"
#include "util/zahltext.h"

namespace {

std::string zahl(int32_t n, int32_t breite = 0) { return ganzzahltext(n, breite); }

std::string ebenetext(int32_t i) { return uebersetzedialog("Ebene ") + zahl(i, 2); }

// "Ebene  1|" .. "Ebene 20|", with the live objects of each layer when given.
std::string ebenenliste(const std::array<int32_t, 21>* anzahl) {
  // The position of an entry equals its layer number, since entry 1 is layer 1. Callers can
  // therefore pass a layer as the selected entry and use getlistcombosel as a layer without
  // converting. A list that puts "Alle Ebenen" in front shifts this by one.
  std::string s;
  for (int32_t i = 1; i <= ebenenanzahl; ++i) {
    s += ebenetext(i);
    if (anzahl) s += "  (" + zahl((*anzahl)[size_t(i)]) + uebersetzedialog(" Objekte") + ")";
    s += "|";
  }
  return s;
}

// Lines, each translated, joined by CR.
std::string zeilen(std::initializer_list<const char*> z) {
  // The CR goes in front of a line and only once there is text, so neither a leading nor a
  // trailing break appears.
  std::string s;
  for (const char* t : z) {
    if (!s.empty()) s += "\r";
    s += uebersetzedialog(t);
  }
  return s;
}

void information(const std::string& text) {
  meldungbox(text, uebersetzedialog("Informationen"), plat::MB_OK | plat::MB_ICONINFORMATION);
}

// Deleted objects stay in CObjektliste with geloescht set, so counting, selecting and moving have
// to pass this test first. Null entries and cl_nichts_ are left out as well.
bool lebt(const tobjekt_mincad* o) { return o && !o->geloescht && o->art != cl_nichts_; }

// Twenty layer check boxes, five per row from y; their item numbers.
std::array<int32_t, 21> ebenenkaestchen(tdiavemo& d, int32_t y, const std::function<bool(int32_t)>& an) {
  // Slot 0 stays 0, so a layer number indexes the array directly. For layer 7 the box lies at x =
  // (6 % 5) * 120 = 120 and y + (6 / 5) * 28 = y + 28, the second box of the second row. The last
  // arguments show the coding used throughout: 5 is a ticked box, 6 an empty one.
  std::array<int32_t, 21> nr{};
  for (int32_t i = 1; i <= ebenenanzahl; ++i)
    nr[size_t(i)] = d.add(((i - 1) % 5) * 120, y + ((i - 1) / 5) * 28, ebenetext(i) + " ", an(i) ? 5 : 6, 1);
  return nr;
}

constexpr int32_t kaestchenhoehe = 4 * 28;  // the four rows of layer boxes

// The kinds of the select dialog, in the order of its boxes.
struct tselekart {
  // A pointer to the editor's switch for this kind. bestimmteselektieren reads, sets and restores
  // the seven switches in loops over the table, and the table index also ties its arrays alt and
  // box to the same kind.
  int32_t tmincad::*schalter;
  tcollecart art;
  const char* text;
  int32_t x, y;
};
constexpr std::array<tselekart, 7> selekarten = {{
    {&tmincad::seleklinie, cl_linie_, "Linien ", 0, 0},
    {&tmincad::selektext, cl_text_, "Texte ", 150, 0},
    {&tmincad::selekpolygon, cl_poly_, "Polygone ", 0, 28},
    {&tmincad::selekbezier, cl_bezier_, "Beziersplines ", 150, 28},
    {&tmincad::selektabelle, cl_tabelle_, "Tabellen ", 0, 56},
    {&tmincad::selekdiagramm, cl_diagramm_, "Diagramme ", 150, 56},
    {&tmincad::selekbitmap, cl_bitmap_, "Bitmaps ", 0, 84},
}};

// The kinds the statistics count, in the order of its lines.
struct tzaehlart {
  tcollecart art;
  const char* text;
};
// The index in this table is the second index of jeart in ebenenstatistik, so a kind added here
// gets its counter and its line there without further change.
constexpr std::array<tzaehlart, 7> zaehlarten = {{{cl_linie_, " Linien-Objekte"},
                                                  {cl_text_, " Text-Objekte"},
                                                  {cl_bitmap_, " Grafik-Objekte"},
                                                  {cl_poly_, " Polygon-Objekte"},
                                                  {cl_bezier_, " Bezier-Objekte"},
                                                  {cl_tabelle_, " Tabellen-Objekte"},
                                                  {cl_diagramm_, " Diagramm-Objekte"}}};

// The choice of the front-set and visible-set dialogs; false on cancel.
bool ebenensatzwaehlen(tmincad& m, int32_t& satz, const char* titel, const char* kopf) {
  // satz refers to the editor's own member and is changed while the dialog goes round. The value
  // at entry is kept for two uses: cancel puts it back even after several group buttons, and OK
  // compares with it to see whether the drawing has changed.
  const int32_t alt = satz;
  for (;;) {
    tdiavemo& d = *mydiavemo;
    d.init(m.hhwndmain, titel, 0);
    d.add(0, 0, kopf, 1, 0);
    const auto kaestchen = ebenenkaestchen(d, 56, [&](int32_t i) { return ebenebitgesetzt(satz, i); });
    int32_t y = 56 + kaestchenhoehe + 12;
    const int32_t alle = d.add(0, y, "Alle Ebenen ", 9, 0);
    const int32_t keine = d.add(150, y, "Keine Ebene ", 9, 0);
    const int32_t umkehren = d.add(300, y, "Auswahl umkehren ", 9, 0);
    d.addumrahmung(0, 28, 80, y, "Ebenen wählen", 0);
    y += 48;
    const int32_t ok = d.add(0, y, "&OK        ", 8, 0);
    d.add(150, y, "&Abbruch   ", 7, 0);
    const int32_t k = d.doit(false);
    // A result that is none of the five known buttons counts as cancel, which covers the Abbruch
    // button and a dialog closed in another way.
    if (k != ok && k != alle && k != keine && k != umkehren) {
      satz = alt;
      return false;
    }
    // Bits above the twenty layers are not the dialog's.
    satz &= ~alleebenen;
    // The boxes are read back before the group buttons act. Umkehren therefore inverts what is
    // ticked on the screen now, not the set the dialog was opened with.
    for (int32_t i = 1; i <= ebenenanzahl; ++i)
      if (d.getbool(kaestchen[size_t(i)])) satz |= ebenenbits[size_t(i)];
    if (k == alle) {
      satz |= alleebenen;
    } else if (k == keine) {
      satz &= ~alleebenen;
    } else if (k == umkehren) {
      // With bits for layers 1 and 2 set, the exclusive or leaves layers 3 to 20 set and does not
      // touch bits outside alleebenen. The loop then builds the dialog again from the new satz.
      satz ^= alleebenen;
    } else {
      // Switching a layer off and on again ends with the old value and leaves objektesave as it
      // was.
      if (satz != alt) m.objektesave = false;
      return true;
    }
  }
}

}  // namespace

// ---------------------------------------------------------------- the layer dialog

void tmincad::ebenendialog() {
  // The shared dialog object mydiavemo is filled anew by each dialog here, so this one may not
  // start while another dialog is open.
  if (mincadversion == 1 || !mydiavemo || dialogaktiv() || systemdialogoffen) return;
  const int32_t altzeichen = aktu_zeichenebene;
  // While the selection layer follows the drawing layer, the drawing layer is the one in effect.
  // With drawing layer 3, following on and 7 still in aktu_auswahlebene, the value kept is 3. Both
  // the restore on cancel and the comparison after OK rely on this.
  const int32_t altauswahl = auswahlfolgtzeichenebene ? aktu_zeichenebene : aktu_auswahlebene;
  const bool altfolgt = auswahlfolgtzeichenebene;
  // One round is one showing of the dialog. An action that returns false leads to another round
  // with fresh states, one that returns true ends the dialog. The old values were taken before the
  // loop, so a cancel in a later round still goes back to the state at the first opening.
  for (;;) {
    bool leer = true;
    for (int32_t i = 0; i < CObjektliste->Count() && leer; ++i) leer = !lebt(CObjektliste->get(i));
    tdiavemo& d = *mydiavemo;
    d.init(hhwndmain, uebersetzedialog("Ebenen"), 1);
    int32_t y = 0;
    const int32_t izeichen =
        d.addcombo(0, y, ebenenliste(nullptr), 200, 200, std::clamp(aktu_zeichenebene, 1, ebenenanzahl), 1);
    d.addinfomessage(250, y, uebersetzedialog("Info"),
                     zeilen({"Auf dieser Ebene wird gezeichnet.", "Objekte aus dem Klemmbrett werden",
                             "auf diese Ebene geladen."}),
                     1);
    d.addumrahmung(0, y, 40, y, "Aktuelle Zeichenebene", 0);
    y += 56;
    std::string auswahlliste = uebersetzedialog("Alle Ebenen") + "|";
    for (int32_t i = 1; i <= ebenenanzahl; ++i) auswahlliste += uebersetzedialog("Ebene ") + " " + zahl(i, 2) + "|";
    const int32_t oben = y;
    // Entry 1 is "Alle Ebenen", which is layer 0, so the layer is shown as entry layer + 1: layer
    // 4 is entry 5. The value read back below subtracts the 1 again.
    const int32_t iauswahl =
        d.addcombo(0, y + 2, auswahlliste, 200, 200, std::clamp(aktu_auswahlebene, 0, ebenenanzahl) + 1, 1);
    d.addinfomessage(
        250, y, uebersetzedialog("Info"),
        zeilen({"Objekte auf dieser Ebene bzw. diesen Ebenen", "können mit der Maus selektiert werden."}), 1);
    y += 32;
    const int32_t ifolgt = d.add(0, y, "Auswahlebene = Zeichenebene", auswahlfolgtzeichenebene ? 5 : 6, 0);
    d.setzeaktiv(iauswahl, !auswahlfolgtzeichenebene);
    d.swapaktiv(-ifolgt, iauswahl);
    d.addumrahmung(0, oben, 40, y, "Aktuelle Auswahlebene", 0);
    y += 56;
    const int32_t aktionen = y;
    const int32_t istatistik = d.add(0, y, "Statistik        ", 9, 0);
    const int32_t ireduzieren = d.add(164, y, "reduzieren       ", 9, 0);
    y += 28;
    const int32_t iloeschen = d.add(0, y, "löschen          ", 9, 0);
    const int32_t iselektieren = d.add(164, y, "selektieren      ", 9, 0);
    y += 28;
    const int32_t iladen = d.add(0, y, "laden            ", 9, 0);
    const int32_t ispeichern = d.add(164, y, "speichern        ", 9, 0);
    y += 28;
    const int32_t ireihenfolge = d.add(0, y, "Reihenfolge      ", 9, 0);
    // -1 marks a button that is not offered. The results compared further down are greater than 0,
    // so an absent button cannot match.
    int32_t idarstellung = -1, iumkehren = -1, iblenden = -1;
    // The Darstellung button takes the right column when it is offered, which pushes the invert
    // button to the next row on the left. Without it the invert button moves up into the free
    // place and the last button wraps instead.
    if (getmitmincadzuerstzuletzt()) {
      idarstellung = d.add(164, y, "Darstellung      ", 9, 0);
      y += 28;
      iumkehren = d.add(0, y, "Auswahl umkehren ", 9, 0);
      if (mitmincadebenendarstellen) iblenden = d.add(164, y, "aus- / einblenden", 9, 0);
    } else {
      iumkehren = d.add(164, y, "Auswahl umkehren ", 9, 0);
      if (mitmincadebenendarstellen) {
        y += 28;
        iblenden = d.add(0, y, "aus- / einblenden", 9, 0);
      }
    }
    // These actions need at least one live object. Loading stays possible in an empty drawing, as
    // it is what can fill a layer.
    for (int32_t nr : {ireduzieren, iloeschen, iselektieren, ispeichern, ireihenfolge}) d.setzeaktiv(nr, !leer);
    d.setzeaktiv(iumkehren, getes_ist_was_selektiert());
    d.addumrahmung(0, aktionen, 40, y, "Ebenenaktionen", 0);
    y += 48;
    const int32_t iok = d.add(0, y, "&OK        ", 8, 0);
    const int32_t iabbruch = d.add(150, y, "&Abbruch   ", 7, 0);
    const int32_t k = d.doit(false);
    // Only buttons of kind 8 (OK) and 9 (actions) go on. The range of k is tested first because it
    // indexes d.a. The members and the globals zeichenebene and auswahlebene are put back
    // together, since both must name the same layer.
    if (k <= 0 || k == iabbruch || k > d.getanza() || (d.a[size_t(k)].art != 8 && d.a[size_t(k)].art != 9)) {
      aktu_zeichenebene = zeichenebene = altzeichen;
      aktu_auswahlebene = auswahlebene = altauswahl;
      auswahlfolgtzeichenebene = altfolgt;
      return;
    }

    // Every other button takes the two layers over first.
    aktu_zeichenebene = std::clamp(d.getlistcombosel(izeichen), 1, ebenenanzahl);
    // Drawing on a hidden layer would show nothing, so the user is asked to show it. A refusal
    // falls back to the layer from before the dialog.
    if (!ebeneeinblenden(*this, aktu_zeichenebene)) aktu_zeichenebene = altzeichen;
    zeichenebene = aktu_zeichenebene;
    auswahlfolgtzeichenebene = d.getbool(ifolgt);
    // While following, the list's own choice is ignored and the drawing layer counts, including
    // one that has just fallen back. Otherwise entry 1 becomes layer 0, meaning all layers.
    aktu_auswahlebene = auswahlfolgtzeichenebene ? aktu_zeichenebene
                                                 : std::clamp(d.getlistcombosel(iauswahl) - 1, 0, ebenenanzahl);
    // Layer 0 stands for all layers and has no visibility bit of its own, so it is not asked
    // about.
    if (aktu_auswahlebene != 0 && !ebeneeinblenden(*this, aktu_auswahlebene)) aktu_auswahlebene = altauswahl;
    auswahlebene = aktu_auswahlebene;

    if (k == iok) {
      mincadstatustext(mincadstatusbarfeld, getebenentext());
      // Objects selected under the old selection layer may lie on a layer that can no longer be
      // picked with the mouse, so a change of that layer drops the selection.
      if (aktu_auswahlebene != altauswahl && getes_ist_was_selektiert()) {
        allesdeselektieren();
        hostneuzeichnen();
      }
      return;
    }
    // The result of ebenenstatistik is not taken over, as it only shows numbers; fertig stays
    // false and the layer dialog comes back after it.
    bool fertig = false;
    if (k == iloeschen)
      fertig = ebeneloeschen();
    else if (k == istatistik)
      ebenenstatistik();
    else if (k == iumkehren)
      fertig = auswahlumkehren();
    else if (k == iselektieren)
      fertig = bestimmteselektieren();
    else if (k == ireduzieren)
      fertig = ebenenreduzieren();
    else if (k == ireihenfolge)
      fertig = ebenenreihenfolge();
    else if (k == idarstellung)
      fertig = ebenenzuerstzuletztdarstellung();
    else if (k == iblenden)
      fertig = ebenenauseinblenden();
    else if (k == ispeichern)
      fertig = ebenensichern();
    else if (k == iladen)
      fertig = ebeneladen();
    // The layers chosen above stay in force here, although OK was not pressed.
    if (fertig) {
      hostneuzeichnen();
      return;
    }
  }
}

// The load command onto one layer; the objects it appends become one undo
// step (a replaced layer's objects are the load's own step before it).
bool tmincad::ebeneladen() {
  // New objects are recognised by their address and not by their index, because a load that
  // replaces a layer can also change the old entries. Deleted objects are in the set too, so they
  // are not taken for new ones.
  std::unordered_set<const tobjekt_mincad*> vorher;
  for (int32_t i = 0; i < CObjektliste->Count(); ++i) vorher.insert(CObjektliste->get(i));
  // A cancelled or failed load ends here, before an undo step is made, and the layer dialog opens
  // again.
  if (!laden(false, true)) return false;
  bool verbunden = false;
  for (int32_t i = 0; i < CObjektliste->Count(); ++i) {
    if (vorher.count(CObjektliste->get(i))) continue;
    // verbunden is false for the first new object, which opens the step, and true for those after
    // it, which join it. If three objects are appended the calls get false, true, true, and one
    // undo takes back the three.
    CUndoliste->addneuesobjekt(verbunden, i, *CObjektliste, *CRedoliste);
    verbunden = true;
  }
  aendereitems();
  return true;
}

// ---------------------------------------------------------------- statistics

bool tmincad::ebenenstatistik() {
  if (!mydiavemo) return false;
  // First index the layer, second the position in zaehlarten. Row 0 is unused, as in alle.
  std::array<std::array<int32_t, zaehlarten.size()>, 21> jeart{};
  std::array<int32_t, 21> alle{};
  for (int32_t i = 0; i < CObjektliste->Count(); ++i) {
    const tobjekt_mincad* o = CObjektliste->get(i);
    // The test of the range comes before the indexing: both arrays end at layer 20, and a layer
    // number outside 1 to 20 would write past them.
    if (!lebt(o) || o->ebene < 1 || o->ebene > ebenenanzahl) continue;
    ++alle[size_t(o->ebene)];
    // A kind missing from zaehlarten is counted in the layer's total but on no line, so the lines
    // may add up to less than the total.
    for (size_t a = 0; a < zaehlarten.size(); ++a)
      if (o->art == zaehlarten[a].art) ++jeart[size_t(o->ebene)][a];
  }
  auto versteckt = [&](int32_t i) { return !ebenebitgesetzt(mincad_ebenen_darstellen_bits, i); };
  tdiavemo& d = *mydiavemo;
  d.init(hhwndmain, "Statistik", 0);
  d.add(0, 0, "&OK        ", 8, 0);
  bool einever = false;
  for (int32_t i = 1; i <= ebenenanzahl; ++i) einever = einever || versteckt(i);
  // The legend for the asterisk appears only if at least one layer is hidden and its title carries
  // one.
  if (einever) d.add(200, 0, "(*  " + uebersetzedialog("Ebene ist ausgeblendet") + ")", 1, 1);
  for (int32_t i = 1; i <= ebenenanzahl; ++i) {
    const size_t e = size_t(i);
    std::string titel = ebenetext(i) + ": " + zahl(alle[e], 8) + uebersetzedialog(" Objekte") +
                        (versteckt(i) ? " *" : "  ");
    std::string text = zahl(alle[e]) + uebersetzedialog(" Objekte insgesamt") + "\r\r";
    if (versteckt(i)) text += uebersetzedialog("Ebene ist ausgeblendet") + "\r\r";
    for (size_t a = 0; a < zaehlarten.size(); ++a) {
      if (a) text += "\r";
      text += zahl(jeart[e][a], 1) + uebersetzedialog(zaehlarten[a].text);
    }
    // Three buttons per row: layer 5 gets x = (4 % 3) * 250 = 250 and y = 36 + (4 / 3) * 28 = 64.
    // The counts by kind stand in the text that belongs to the button.
    const int32_t nr = d.addinfomessage(((i - 1) % 3) * 250, 36 + ((i - 1) / 3) * 28, titel, text, 1);
    d.setzeaktiv(nr, alle[e] > 0);
  }
  d.doit(false);
  return false;
}

// ---------------------------------------------------------------- delete, reduce, order

bool tmincad::ebeneloeschen() {
  if (!mydiavemo) return false;
  // Fills anzobjekteproebene, which decides below which boxes can be ticked. It has to run before
  // the dialog is built.
  objekteproebenezaehlen();
  for (;;) {
    tdiavemo& d = *mydiavemo;
    d.init(hhwndmain, "Ebenen löschen", 0);
    // The ticks of the last deletion are kept in aktu_loeschebenen as 5 or 6 and offered again. A
    // cancel returns before the boxes of that round are stored.
    const auto kaestchen = ebenenkaestchen(d, 0, [&](int32_t i) { return aktu_loeschebenen[size_t(i)] == 5; });
    for (int32_t i = 1; i <= ebenenanzahl; ++i) d.setzeaktiv(kaestchen[size_t(i)], anzobjekteproebene[size_t(i)] > 0);
    const int32_t y = kaestchenhoehe + 12;
    const int32_t ok = d.add(0, y, "&OK        ", 8, 0);
    d.add(150, y, "&Abbruch   ", 7, 0);
    if (d.doit(false) != ok) return false;
    bool eine = false;
    for (int32_t i = 1; i <= ebenenanzahl; ++i) {
      aktu_loeschebenen[size_t(i)] = d.getbool56(kaestchen[size_t(i)]);
      eine = eine || aktu_loeschebenen[size_t(i)] == 5;
    }
    if (eine) break;
    information(uebersetzedialog("Nichts selektiert!"));
  }
  // All layers ticked go in one undo step.
  bool erstes = true;
  for (int32_t e = 1; e <= ebenenanzahl; ++e) {
    if (aktu_loeschebenen[size_t(e)] != 5) continue;
    for (int32_t i = CObjektliste->Count() - 1; i >= 0; --i) {
      const tobjekt_mincad* o = CObjektliste->get(i);
      if (!lebt(o) || o->ebene != e) continue;
      // The first argument says whether the object joins the step before it. erstes is declared
      // outside both loops, so only the first object of the first ticked layer gets false and the
      // objects of later layers join it too.
      CUndoliste->addgeloescht(!erstes, i, *CObjektliste, *CRedoliste);
      erstes = false;
    }
  }
  // Still true means that the ticked layers held no live object. Nothing was changed, so the
  // drawing stays saved and the layer dialog returns.
  if (erstes) return false;
  objektesave = false;
  // A selection that went with its layer is no selection any more.
  if (!istwasselektiert()) allesdeselektieren();
  aendereitems();
  return true;
}

// Writes the layer numbers directly into the objects without an entry in the undo list, which is
// why the title warns of it. The former distribution over the layers cannot be had back
// afterwards.
bool tmincad::ebenenreduzieren() {
  if (!mydiavemo) return false;
  tdiavemo& d = *mydiavemo;
  d.init(hhwndmain, uebersetzedialog("Reduzieren") + " " + uebersetzedialog("(Kein Undo!)"), 1);
  d.add(0, 0, "Alle Ebenen reduzieren auf:", 1, 0);
  const int32_t liste = d.addcombo(0, 36, ebenenliste(nullptr), 200, 200, std::clamp(aktu_reduzebene, 1, ebenenanzahl), 1);
  const int32_t ok = d.add(0, 84, "&OK        ", 8, 0);
  d.add(150, 84, "&Abbruch   ", 7, 0);
  if (d.doit(false) != ok) return false;
  aktu_reduzebene = std::clamp(d.getlistcombosel(liste), 1, ebenenanzahl);
  for (int32_t i = 0; i < CObjektliste->Count(); ++i) {
    tobjekt_mincad* o = CObjektliste->get(i);
    // Deleted objects keep their old layer number.
    if (!lebt(o)) continue;
    o->ebene = aktu_reduzebene;
    objektesave = false;
  }
  return true;
}

bool tmincad::ebenenreihenfolge() {
  if (!mydiavemo) return false;
  objekteproebenezaehlen();
  // Both choices are stored in the members before they are checked, so that a repeated round shows
  // them again. A cancel needs these copies to undo that.
  const int32_t altebene = aktu_reihenfolgeebene, altaktion = combo_reihenfolgeebene;
  for (;;) {
    tdiavemo& d = *mydiavemo;
    d.init(hhwndmain, uebersetzedialog("Ebenen-Reihenfolge ändern") + " " + uebersetzedialog("(Kein Undo!)"), 1);
    d.add(0, 0, "Welche Ebene behandeln und wie", 1, 0);
    const int32_t iebene = d.addcombo(0, 36, ebenenliste(&anzobjekteproebene), 200, 200,
                                      std::clamp(aktu_reihenfolgeebene, 1, ebenenanzahl), 1);
    std::string ziele;
    ebenenauswahlliste(ziele);
    const int32_t iaktion = d.addcombo(250, 36, uebersetzedialog("nach hinten") + "|" +
                                                    uebersetzedialog("nach vorne") + "|" + ziele,
                                       150, ebenenlistenhoehe(), std::clamp(combo_reihenfolgeebene, 1, 22), 1);
    const int32_t ok = d.add(0, 84, "&OK        ", 8, 0);
    d.add(150, 84, "&Abbruch   ", 7, 0);
    if (d.doit(false) != ok) {
      aktu_reihenfolgeebene = altebene;
      combo_reihenfolgeebene = altaktion;
      return false;
    }
    const int32_t l = aktu_reihenfolgeebene = std::clamp(d.getlistcombosel(iebene), 1, ebenenanzahl);
    // Entry 1 is to the back, 2 to the front, and the layers follow from entry 3, so entry a means
    // layer a - 2 and 22 is layer 20.
    const int32_t a = combo_reihenfolgeebene = std::clamp(d.getlistcombosel(iaktion), 1, ebenenanzahl + 2);
    // For layer l = 5 the entry of the same layer is a = 7 = l + 2. An order of a layer relative
    // to itself has no meaning, so the dialog asks again.
    if (a > 2 && a == l + 2) {
      information(uebersetzedialog("Ebenen sind gleich!"));
      continue;
    }
    // The objects are collected as pointers before the first move. Each move shifts indices in
    // CObjektliste, so going through the list while moving could miss objects or take them twice;
    // Indexof finds the present place every time.
    std::vector<tobjekt_mincad*> objekte;
    for (int32_t i = 0; i < CObjektliste->Count(); ++i) {
      tobjekt_mincad* o = CObjektliste->get(i);
      if (lebt(o) && o->ebene == l) objekte.push_back(o);
    }
    // The layer's objects keep their order among themselves: to the back the
    // frontmost goes first, to the front the rearmost.
    if (a == 1) {
      // With A, B, C from rear to front, C goes to the back first, then B, then A, which gives A,
      // B, C again, now behind the rest. Taken forwards, the result would be C, B, A.
      for (auto it = objekte.rbegin(); it != objekte.rend(); ++it)
        CObjektliste->swapnachhinten(CObjektliste->Indexof(*it));
    } else if (a == 2) {
      for (tobjekt_mincad* o : objekte) CObjektliste->swapnachvorne(CObjektliste->Indexof(o));
    } else {
      // The entry is passed on raised by 2: the choice of layer 1 is a = 3 here and arrives as 5.
      for (tobjekt_mincad* o : objekte) CObjektliste->handleswapebene(a + 2, o);
    }
    // Without live objects on the layer nothing has moved. The message follows and the dialog
    // stays open for another choice.
    if (!objekte.empty()) {
      objektesave = false;
      return true;
    }
    information(uebersetzedialog("Nichts verändert!"));
  }
}

// ---------------------------------------------------------------- layer sets

bool tmincad::ebenenzuerstzuletztdarstellung() {
  if (!mydiavemo) return false;
  // The member is handed over by reference, so its bits are already changed when true comes back,
  // and the caller only has to redraw.
  return ebenensatzwaehlen(*this, mincad_zuzerst_zuletzt_bits, "Darstellungs-Reihenfolge ändern",
                           "Welche Ebenen vor Grafik des Hauptprogramms darstellen");
}

bool tmincad::ebenenauseinblenden() {
  if (!mydiavemo) return false;
  return ebenensatzwaehlen(*this, mincad_ebenen_darstellen_bits, "Ebenen aus- / einblenden",
                           "Welche Ebenen aus- / einblenden");
}

// ---------------------------------------------------------------- selection

bool tmincad::auswahlumkehren() {
  // Returns whether an object was switched; ebenendialog redraws and closes only then.
  bool geaendert = false;
  for (int32_t i = 0; i < CObjektliste->Count(); ++i) {
    tobjekt_mincad* o = CObjektliste->get(i);
    // aktu_auswahlebene 0 lets objects of every layer through, otherwise those of other layers
    // keep their state.
    if (!lebt(o) || (aktu_auswahlebene != 0 && o->ebene != aktu_auswahlebene)) continue;
    // Just 0 and 1 are exchanged. An object with another value in janein is left alone and does
    // not count as a change.
    if (o->janein == 1) {
      o->janein = 0;
      geaendert = true;
    } else if (o->janein == 0) {
      o->janein = 1;
      geaendert = true;
    }
  }
  // Objects of other layers may stay selected: the flag follows all of them.
  setes_ist_was_selektiert(istwasselektiert());
  return geaendert;
}

bool tmincad::bestimmteselektieren() {
  if (!mydiavemo) return false;
  // The group buttons write to the switches while the dialog is still open, so their values are
  // kept here, together with the layer, for the cancel.
  std::array<int32_t, selekarten.size()> alt{};
  for (size_t k = 0; k < selekarten.size(); ++k) alt[k] = this->*selekarten[k].schalter;
  const int32_t altebene = sel_auswahlebene;
  // Reads the switches and the layer at the time of the call. The same test can thus decide first
  // whether there is a hit at all and later which objects are selected. A kind that is not in
  // selekarten does not match.
  auto passt = [&](const tobjekt_mincad* o) {
    if (!lebt(o) || (sel_auswahlebene != 0 && o->ebene != sel_auswahlebene)) return false;
    for (const tselekart& s : selekarten)
      if (o->art == s.art) return this->*s.schalter == 5;
    return false;
  };
  for (;;) {
    objekteproebenezaehlen();
    tdiavemo& d = *mydiavemo;
    d.init(hhwndmain, "Objekte selektieren", 0);
    std::array<int32_t, selekarten.size()> box{};
    for (size_t k = 0; k < selekarten.size(); ++k)
      box[k] = d.add(selekarten[k].x, selekarten[k].y, selekarten[k].text, this->*selekarten[k].schalter == 5 ? 5 : 6, 0);
    int32_t y = 112;
    const int32_t ialle = d.add(0, y, "Alle     ", 9, 0);
    const int32_t inichts = d.add(110, y, "Nichts   ", 9, 0);
    const int32_t iumkehren = d.add(220, y, "Umkehren ", 9, 0);
    d.addumrahmung(0, 0, 40, y, "Welche Objekte", 0);
    y += 56;
    const int32_t iebene = d.addcombo(0, y, uebersetzedialog("Alle Ebenen") + "|" + ebenenliste(&anzobjekteproebene),
                                      200, 200, std::clamp(sel_auswahlebene, 0, ebenenanzahl) + 1, 1);
    d.addumrahmung(0, y, 40, y, "Auf welcher Ebene", 0);
    y += 48;
    const int32_t iok = d.add(0, y, "&OK        ", 8, 0);
    d.add(150, y, "&Abbruch   ", 7, 0);
    const int32_t k = d.doit(false);
    if (k != iok && k != ialle && k != inichts && k != iumkehren) {
      for (size_t n = 0; n < selekarten.size(); ++n) this->*selekarten[n].schalter = alt[n];
      sel_auswahlebene = altebene;
      return false;
    }
    sel_auswahlebene = std::clamp(d.getlistcombosel(iebene) - 1, 0, ebenenanzahl);
    // When the user declines to show the hidden layer, the dialog comes back so that another layer
    // can be chosen.
    if (sel_auswahlebene != 0 && !ebeneeinblenden(*this, sel_auswahlebene)) continue;
    if (k != iok) {
      // Alle sets every switch to 5, Nichts to 6, and Umkehren takes the opposite of the box on
      // the screen, so ticks not yet confirmed are included. The next round shows the result.
      for (size_t n = 0; n < selekarten.size(); ++n)
        this->*selekarten[n].schalter = k == ialle ? 5 : k == inichts ? 6 : (d.getbool(box[n]) ? 6 : 5);
      continue;
    }
    for (size_t n = 0; n < selekarten.size(); ++n) this->*selekarten[n].schalter = d.getbool56(box[n]);
    bool eines = false;
    // Searches for a single hit before anything is selected. Without one the old selection stays
    // as it is and the dialog asks again.
    for (int32_t i = 0; i < CObjektliste->Count() && !eines; ++i) eines = passt(CObjektliste->get(i));
    if (eines) break;
    information(uebersetzedialog("Nichts selektiert!"));
  }
  // The new selection replaces the old one, in the select mode.
  auswahlmodus();
  for (int32_t i = 0; i < CObjektliste->Count(); ++i) {
    tobjekt_mincad* o = CObjektliste->get(i);
    // Every live object gets a new value, also the ones that do not match, and this is what clears
    // the old selection.
    if (lebt(o)) o->janein = passt(o) ? 1 : 0;
  }
  auswahlabschliessen();
  return true;
}

// ---------------------------------------------------------------- save one layer

bool tmincad::ebenensichern() {
  if (!mydiavemo) return false;
  for (;;) {
    objekteproebenezaehlen();
    tdiavemo& d = *mydiavemo;
    d.init(hhwndmain, "Bestätigen", 0);
    d.add(0, 0, "Welche Ebene speichern ?", 1, 0);
    const int32_t liste = d.addcombo(0, 32, ebenenliste(&anzobjekteproebene), 250, 200,
                                     std::clamp(aktu_ladeneebene, 1, ebenenanzahl), 1);
    const int32_t ok = d.add(0, 68, "&OK       ", 8, 0);
    d.add(150, 68, "&Abbruch  ", 7, 0);
    if (d.doit(false) != ok) return false;
    aktu_ladeneebene = std::clamp(d.getlistcombosel(liste), 1, ebenenanzahl);
    // An empty layer is refused before the file dialog, so no file without objects is written over
    // an existing one.
    if (anzobjekteproebene[size_t(aktu_ladeneebene)] > 0) break;
    information(uebersetzedialog("Keine Objekte auf Ebene") + " " + zahl(aktu_ladeneebene));
  }
  // Copies, so that a cancelled file dialog or a failed write leaves the drawing's own path and
  // name untouched. They are taken over at the end, after the file is closed.
  std::string pfad = datpfad, name = datname;
  if (!dateispeichernunter(pfad, name)) return false;
  const int32_t altzeichen = aktu_zeichenebene;
  try {
    plat::TextFile f;
    f.create(name);  // a temporary file that replaces the target on close
    // save is given the layer through aktu_zeichenebene, so the member is borrowed for the call.
    // It must be put back on both ways out, after save and in the handler, or the user would go on
    // drawing on the saved layer.
    aktu_zeichenebene = aktu_ladeneebene;
    save(f, true);
    aktu_zeichenebene = altzeichen;
    // Stands inside the try because closing can fail as well, and the target is only replaced
    // here. The names below are therefore set for a complete file only.
    f.close();
  } catch (const plat::IoError& e) {
    aktu_zeichenebene = altzeichen;
    speicherfehler(name, e.code());
    return false;
  }
  datpfad = pfad;
  datname = name;
  return true;
}
