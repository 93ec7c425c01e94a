// Objects added from code, the snap search over all line ends, and the
// font-set dialog that loads and removes the fonts texts name by slot.
#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "cadmodel/textdialogteile.h"
#include "dialogs/diavemo.h"
#include "minicad/kopcad.h"
#include "minicad/mincad.h"
#include "platform/msgbox.h"
#include "plot/texte.h"
#include "util/dateidialoge.h"
#include "util/globale.h"
#include "util/meldesenke.h"
#include "util/meldung.h"
#include "util/schriftslots.h"
#include "util/uebersetzer.h"
#include "util/zahltext.h"

// ---------------------------------------------------------------- adding objects

namespace {

// Appends through add; an index below 0 or running out of memory gives the
// memory message and false.
template <class F>
bool anhaengen(tmincad& m, F add) {
  int32_t n = -1;
  try {
    n = add();
  } catch (const std::bad_alloc&) {
    // Out of memory is folded into the index convention: n becomes -1, so both kinds of failure
    // reach the one message below and the caller sees only false.
    n = -1;
  }
  if (n < 0) {
    m.meldungspeicherplatzmangel();
    return false;
  }
  return true;
}

}  // namespace

// Mind the argument order: both x values come before both y values. The values go into the member
// linie_mincad, which keeps them after the call, and the list gets its line from there.
bool tmincad::addLinie(double nx1, double nx2, double ny1, double ny2, float npenw, uint8_t nro, uint8_t ngr,
                       uint8_t nbl, float nstrichellaenge, int32_t nartstrichel, int32_t nmybits1, float nrmag,
                       int32_t ntuep) {
  tlinie_mincad& l = linie_mincad;
  l.x1 = nx1;
  l.x2 = nx2;
  l.y1 = ny1;
  l.y2 = ny2;
  l.penw = npenw;
  l.myrgb = {nro, ngr, nbl};
  l.strichellaenge = nstrichellaenge;
  l.artstrichel = nartstrichel;
  l.mybits1 = nmybits1;
  l.rmag = nrmag;
  l.tuep = ntuep;
  return anhaengen(*this, [&] { return CObjektliste->addline(l); });
}

// Fills the member texte_mincad and appends from it. The font slot is not a parameter: the text
// takes whatever chsetnr texte_mincad holds at that moment.
bool tmincad::addText(double nx1, double ny1, float ngross, uint8_t nli_mi_re, uint8_t nro, uint8_t ngr, uint8_t nbl,
                      float nwink, const std::string& ns) {
  ttexte_mincad& t = texte_mincad;
  t.x1 = nx1;
  t.y1 = ny1;
  t.gross = ngross;
  t.wink = nwink;
  t.s_s_t = ns;
  t.ro = nro;
  t.gr = ngr;
  t.bl = nbl;
  t.mytbits1 = nli_mi_re;
  return anhaengen(*this, [&] { return CObjektliste->addtext(t); });
}

bool tmincad::addPolygon(const tpolygon_mincad& a) {
  return anhaengen(*this, [&] { return CObjektliste->addpolygon(a); });
}

// Appends five polygons, two lines and a text one after the other. The first failure ends it with
// false, and the parts appended until then stay in the drawing.
bool tmincad::addFischerboot(double x, double y, double fak) {
  struct Flaeche {
    std::vector<std::array<double, 2>> punkte;
    rcolor_ext farbe;
    bool gefuellt;
  };
  // Water, hull, cabin, sail and pennant in units of fak around (x, y).
  const std::array<Flaeche, 5> flaechen{{
      {{{-4, -1.5}, {16, -1.5}, {16, 0.5}, {-4, 0.5}}, {0, 0, 255}, false},
      {{{0, 0}, {10, 0}, {12.5, 3}, {-1.5, 3}}, {139, 69, 19}, true},
      {{{1, 3}, {4, 3}, {4, 5.5}, {1, 5.5}}, {255, 255, 255}, true},
      {{{6.3, 3.5}, {6.3, 11}, {11, 3.5}}, {240, 240, 240}, true},
      {{{6, 11}, {6, 12}, {8, 11.5}}, {255, 0, 0}, true},
  }};
  for (const Flaeche& f : flaechen) {
    tpolygon_mincad p;
    polygon_mincad_vorbelegen(p);
    // With x = 100, y = 50 and fak = 2 the hull runs through (100, 50), (120, 50), (125, 56) and
    // (97, 56).
    for (const auto& pt : f.punkte) p.pyg.add(x + fak * pt[0], y + fak * pt[1]);
    p.fuellfarbe = f.farbe;
    p.fuellen = f.gefuellt ? 5 : 6;
    p.schraffieren = f.gefuellt ? 0 : 1;
    if (!addPolygon(p)) return false;
  }
  // Mast and rod.
  if (!addLinie(x + fak * 6, x + fak * 6, y + fak * 3, y + fak * 12, 0.35f, 0, 0, 0, 5.0f, 0, 0, 20.0f, 0) ||
      !addLinie(x + fak * 11, x + fak * 15, y + fak * 3, y + fak * 6.5, 0.2f, 0, 0, 0, 5.0f, 0, 0, 20.0f, 0))
    return false;
  static const std::array<const char*, 4> texte = {"Petri Heil !", "Ahoi !", "Land in Sicht !",
                                                   "Mast- und Schotbruch !"};
  // Static, so it is seeded once, at the first boat, and later boats continue the same sequence.
  // The mask keeps the clock count non-negative before the cast.
  static std::minstd_rand zufall(
      static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count() & 0x7fffffff));
  const std::string text = uebersetzegraphik(texte[zufall() % texte.size()]);
  int32_t bits = 1;  // centred
  setzetextkasten(bits, 5);
  setzetexthintergrund(bits, 5);
  // The text height grows with fak but never falls below 0.5: fak = 2 gives 5, while fak = 0.1
  // would give 0.25 and is raised.
  if (!addText(x + fak * 5, y + fak * 13.5, static_cast<float>(std::max(0.5, 2.5 * fak)), 1, 0, 0, 0, 0.0f, text))
    return false;
  // addText takes its bits as a single byte, so the full 32-bit value with box and background is
  // set on the object afterwards. This relies on the text just appended being the last in the
  // list.
  CObjektliste->last()->texte->mytbits1 = bits;
  return true;
}

// ---------------------------------------------------------------- snap

bool tmincad::linienendenfinden(double& xneu, double& yneu, double& abstd, double x, double y) {
  bool gefunden = false;
  // The search does not stop at the first hit: xneu, yneu and abstd are handed on by reference
  // from object to object, and one hit is enough for true.
  for (int32_t i = 0; i < CObjektliste->Count(); ++i) {
    // KNobjektnr counts from 1, the list from 0. While a node is being moved its own object is
    // left out, or the node could snap to the line it belongs to.
    if (artcad == MCknotmove_ && i + 1 == KNobjektnr) continue;
    if (CObjektliste->get(i)->linienendenfinden(xneu, yneu, abstd, x, y, mx_mx, my_my, mincad_ebenen_darstellen_bits))
      gefunden = true;
  }
  return gefunden;
}

// ---------------------------------------------------------------- font sets

namespace {

bool slotbelegt(int32_t n) {
  // The range is tested before the index and the pointer before its field, so any number may be
  // asked about, also a negative one.
  return n >= 0 && n < schriftslotanzahl && schriftvektor[size_t(n)] && schriftvektor[size_t(n)]->charsetgeladen;
}

std::string ohneordner(const std::string& name) {
  const size_t p = name.find_last_of("/\\");
  return p == std::string::npos ? name : name.substr(p + 1);
}

std::string klein(std::string s) {
  // The detour over unsigned char is needed because tolower is undefined for negative values,
  // which umlauts have where char is signed.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// A slot other than n holding the same font (name, kind and style).
int32_t gleicherslot(int32_t n) {
  // Slot n must be occupied, since its entry is read without a test.
  const t_char_vec& v = *schriftvektor[size_t(n)];
  for (int32_t j = 1; j < schriftslotanzahl; ++j) {
    if (j == n || !slotbelegt(j)) continue;
    const t_char_vec& w = *schriftvektor[size_t(j)];
    if (w.artset != v.artset || klein(ohneordner(w.charname)) != klein(ohneordner(v.charname))) continue;
    if (v.artset == 1) {
      const auto& a = schriftlogfont[size_t(n)];
      const auto& b = schriftlogfont[size_t(j)];
      // Windows fonts of the same name still differ by italic and weight. When either font
      // description is missing, the two cannot be compared and count as different.
      if (!a || !b || a->lfItalic != b->lfItalic || a->lfWeight != b->lfWeight) continue;
    }
    return j;
  }
  // 0 can mean "none" because the search starts at slot 1.
  return 0;
}

// The editors whose drawings may name a slot.
std::vector<tmincad*> editoren(tmincad& m) {
  // The global pointers may be null or point to the same editor as m; each editor is entered once.
  std::vector<tmincad*> e{&m};
  for (tmincad* t : {mymincad, static_cast<tmincad*>(mykopcad), aktmincad})
    if (t && std::find(e.begin(), e.end(), t) == e.end()) e.push_back(t);
  return e;
}

}  // namespace

// Deleted objects and the copies in the undo and redo steps count as users too, because an undo
// can bring them back with their slot number.
bool schriftslotgebraucht(int32_t n) {
  auto nennt = [n](const tobjekt_mincad* o) {
    return o && o->art == cl_text_ && o->texte && o->texte->chsetnr == n;
  };
  for (tmincad* e : {mymincad, static_cast<tmincad*>(mykopcad), aktmincad}) {
    if (!e) continue;
    if (e->aktchsetnr == n || e->texte_mincad.chsetnr == n) return true;
    for (int32_t i = 0; i < e->CObjektliste->Count(); ++i)
      if (nennt(e->CObjektliste->get(i))) return true;
    for (TUndoliste* u : {e->CUndoliste.get(), e->CRedoliste.get()})
      for (int32_t i = 0; i < u->Count(); ++i) {
        if (nennt(u->get(i)->ptr.get())) return true;
        for (const auto& w : u->get(i)->weitere)
          if (nennt(w.second.get())) return true;
      }
  }
  return false;
}

namespace {

// Frees slot n. Texts that name it (also deleted ones kept for undo, and the
// copies inside the undo steps) move to a slot holding the same font, else
// to slot 1, which the user is told when live texts are among them.
void slotentfernen(tmincad& m, int32_t n) {
  // The target is settled while slot n is still filled, as the comparison reads its name and
  // style.
  const int32_t gleich = gleicherslot(n), ziel = gleich > 0 ? gleich : 1;
  int32_t lebende = 0;
  auto umhaengen = [&](tobjekt_mincad* o, bool zaehlen) {
    if (!o || o->art != cl_text_ || !o->texte || o->texte->chsetnr != n) return false;
    o->texte->chsetnr = static_cast<uint8_t>(ziel);
    if (zaehlen && !o->geloescht) ++lebende;
    return true;
  };
  for (tmincad* e : editoren(m)) {
    bool geaendert = false;
    // The call stands left of the || on purpose: the other way round, the first text moved would
    // keep all later ones from being moved.
    for (int32_t i = 0; i < e->CObjektliste->Count(); ++i) geaendert = umhaengen(e->CObjektliste->get(i), true) || geaendert;
    for (TUndoliste* u : {e->CUndoliste.get(), e->CRedoliste.get()})
      for (int32_t i = 0; i < u->Count(); ++i) {
        // Without this an undo or redo could bring back a text naming the freed slot. These copies
        // are not counted for the message.
        umhaengen(u->get(i)->ptr.get(), false);
        for (const auto& w : u->get(i)->weitere) umhaengen(w.second.get(), false);
      }
    if (e->aktchsetnr == n) e->aktchsetnr = ziel;
    if (e->texte_mincad.chsetnr == n) e->texte_mincad.chsetnr = static_cast<uint8_t>(ziel);
    if (geaendert) {
      e->objektesave = false;
      e->hostneuzeichnen();
    }
  }
  // Only now, when no object, undo step or default of these editors names n any more.
  schriftslotfreigeben(n);
  // With an identical font in another slot the texts keep their look, so nothing is reported.
  if (lebende > 0 && gleich == 0)
    meldungbox(ganzzahltext(lebende) + " " +
                   uebersetzedialog("Texte mit diesem Zeichensatz erhalten den Standard-Zeichensatz."),
               programmname, plat::MB_OK | plat::MB_ICONINFORMATION);
}

}  // namespace

// Each round builds the dialog anew, so that the list shows fonts just loaded or removed. OK and
// cancel leave the loop; loading and deleting return to it and are not taken back by a later
// cancel.
void tmincad::zeichensaetzeladen() {
  // With texts selected in the move mode the dialog only assigns a font to them; the buttons for
  // loading and deleting are then missing.
  bool textesel = false;
  if (artcad == MCbewegen_ && getes_ist_was_selektiert())
    for (int32_t i = 0; i < CObjektliste->Count() && !textesel; ++i) {
      const tobjekt_mincad* o = CObjektliste->get(i);
      textesel = o->janein == 1 && o->isttext();
    }
  std::array<std::string, schriftslotanzahl> filter, namen;
  filter.fill(programmordner + "*.STZ");
  namen.fill("STANDARD.STZ");
  bool neumalen = false;
  tdiavemo& d = *mydiavemo;
  for (;;) {
    int32_t sel = 1;
    // Named as in the text dialogs, so that a font reads the same in both.
    const std::string liste = schriftliste(aktchsetnr, sel);
    // A font kept by its name keeps its slot for its texts.
    int32_t frei = 0;
    // The search starts at 2, so 0 is left to mean that no slot is free; loading is then disabled.
    for (int32_t n = 2; n < schriftslotanzahl && frei == 0; ++n)
      if (!schriftslotvergeben(n)) frei = n;

    d.init(blattfenster, uebersetzedialog("Zeichensätze"), 1);
    int32_t iliste = 0;
    if (textesel) {
      d.add(0, 0, uebersetzedialog("Neuer Zeichensatz für sel. Objekte") + ":", 1, 1);
      iliste = d.addcombo(300, 0, liste, 200, 250, sel, 1);
    } else {
      d.add(0, 0, uebersetzedialog("Aktueller Zeichensatz") + ":", 1, 1);
      iliste = d.addcombo(200, 0, liste, 200, 250, sel, 1);
    }
    const int32_t iok = d.add(0, 36, "&OK           ", 8, 0);
    d.add(150, 36, "&Abbruch      ", 7, 0);
    // A button not added keeps -1, which no result can match, as k is above 0 once the test after
    // doit is passed.
    int32_t ineu = -1, iloeschen = -1;
    if (!textesel) {
      ineu = d.add(300, 36, "&neu laden    ", 9, 0);
      d.setzeaktiv(ineu, frei > 0);
      iloeschen = d.add(450, 36, "&loschen      ", 9, 0);
      d.setzeaktiv(iloeschen, sel >= 3);
      d.swapaktivlistcombo(iliste, 4, 25, iloeschen);
    }
    const int32_t k = d.doit(false);
    if (k <= 0 || (k != iok && k != ineu && k != iloeschen)) break;
    const int32_t eintrag = std::max(1, d.getlistcombosel(iliste));
    // The position in the list is not the slot number and has to be translated.
    const int32_t slot = schriftausliste(eintrag);
    if (k == iok) {
      // This lasts only when texts are selected; otherwise aktchsetnr is set to the chosen slot
      // just below.
      if (eintrag >= 2) aktchsetnr = 1;
      if (textesel) {
        // One undo step for all the texts.
        bool verbunden = false;
        for (int32_t i = 0; i < CObjektliste->Count(); ++i) {
          tobjekt_mincad* o = CObjektliste->get(i);
          if (o->janein != 1 || !o->isttext()) continue;
          // Recorded before the slot changes, so that the undo step holds the old one. verbunden
          // is false for the first text and true for the rest, which ties them together.
          CUndoliste->addeditorwerte(verbunden, i, *CObjektliste, *CRedoliste);
          verbunden = true;
          o->texte->chsetnr = static_cast<uint8_t>(slot);
          objektesave = false;
          neumalen = true;
        }
      } else {
        aktchsetnr = slot;
      }
      break;
    }
    if (k == iloeschen) {
      if (dialogmeldung("Bestätigen", "Zeichensatz löschen ?|", "ja      |nein    |", 1, 0) != 1) continue;
      if (slot > 2 && slotbelegt(slot)) {
        slotentfernen(*this, slot);
        // The current font goes back to 1 even if the texts moved elsewhere: with the same font in
        // slots 4 and 7, deleting 7 sends its texts to 4.
        aktchsetnr = 1;
        neumalen = true;
      }
      continue;
    }
    // "neu laden"
    if (frei == 0) continue;
    const int32_t art = dialogmeldung("Bestätigen", "Welche Art Zeichensatz laden ?|", "Windows |Vektor  |Abbruch |", 1, 0);
    if (art == 1) {
      if (schriftdialog(blattfenster, frei)) {
        setzeschriftslot(frei, "", -1, -1);
        // The slot was set without a name; it gets the face name of the chosen font, cut to 32
        // characters.
        if (schriftvektor[size_t(frei)] && schriftlogfont[size_t(frei)])
          schriftvektor[size_t(frei)]->charname = schriftlogfont[size_t(frei)]->lfFaceName.substr(0, 32);
        neumalen = true;
      }
    } else if (art == 2) {
      std::string pfad = filter[size_t(frei)], name = namen[size_t(frei)];
      if (!dateiwaehlen(pfad, name)) continue;
      // A file loaded once is one font: the list offers its slot already.
      const bool schon = zeichensatzslotderdatei(name) >= 0;
      // A file already loaded skips the second load but still has its path and name remembered, so
      // the next file dialog for this free slot starts there.
      if (schon || zeichensatzladennr(false, frei, name)) {
        filter[size_t(frei)] = pfad;
        namen[size_t(frei)] = name;
        neumalen = neumalen || !schon;
      }
    }
  }
  // One redraw after the dialog covers all rounds, also when it was left by cancel.
  if (neumalen) hostneuzeichnen();
}
