// The editor's text dialog for a new text at a point or an existing text
// object: text, font, position, size, angle, alignment, box and background,
// the exchange with the defaults of new texts, order and layer, colour.
// Cancel (and a new text left empty) puts back what the object held.
#include <algorithm>
#include <string>

#include "cadmodel/ebenen.h"
#include "cadmodel/objektdialogteile.h"
#include "cadmodel/textdialogteile.h"
#include "dialogs/diavemo.h"
#include "minicad/mincad.h"
#include "util/dateidialoge.h"
#include "util/gutil.h"
#include "util/meldung.h"
#include "util/stifte.h"
#include "util/schriftslots.h"
#include "util/uebersetzer.h"
#include "util/zahltext.h"

namespace {

// The range is tested before the vector is indexed, so a negative or too large slot number simply
// gives false.
bool slotgeladen(int32_t n) {
  return n >= 0 && n < schriftslotanzahl && schriftvektor[static_cast<size_t>(n)] &&
         schriftvektor[static_cast<size_t>(n)]->charsetgeladen;
}

}  // namespace

// Returns true when the text was accepted or is to be deleted, with loeschen telling the two
// apart, and false together with abgebrochen otherwise. The number nr counts from 1, while list
// positions count from 0. A new text is put into the list before the dialog opens, so both cases
// edit an object in place.
bool tmincad::textdialog(bool neu, int32_t nr, double x, double y, bool& loeschen, bool& abgebrochen) {
  loeschen = false;
  abgebrochen = false;
  const rstifttype_ext& stift = stifte[static_cast<size_t>(aktstift)];
  ttexte_mincad& v = texte_mincad;
  v.x1 = x;
  v.y1 = y;
  v.gross = static_cast<float>(aktgross);
  v.mytbits1 = aktlmytbis1;
  // Slot 1 stands in when the default font's slot is out of range or its characters are not
  // loaded.
  v.chsetnr = static_cast<uint8_t>(slotgeladen(aktchsetnr) ? aktchsetnr : 1);
  v.wink = static_cast<float>(aktwink);
  v.s_s_t.clear();
  v.ro = stift.r;
  v.gr = stift.g;
  v.bl = stift.b;
  if (neu) {
    const int32_t n = CObjektliste->addtext(v);
    if (n < 0) {
      meldungspeicherplatzmangel();
      abgebrochen = true;
      return false;
    }
    // From list position to object number: a text added at position 7 has number 8.
    nr = n + 1;
  }
  tobjekt_mincad* o = CObjektliste->get(nr - 1);
  // Covers a number outside the list as well as an object of another kind, before its text record
  // is dereferenced.
  if (!o || !o->texte || o->art != cl_text_) {
    abgebrochen = true;
    return false;
  }
  // Taken once, ahead of the loop, so a cancel after several colour choices goes back to the state
  // at the start and not to that of the last pass.
  const ttexte_mincad tmptexte_mincad = *o->texte;
  const bool datum = x_als_datum == 5;
  tdiavemo& d = *mydiavemo;

  for (;;) {
    ttexte_mincad& t = *o->texte;
    std::string ebenentext;
    ebenennummertext(o->ebene, ebenentext);
    d.init(hhwndmain, uebersetzedialog(neu ? "Neuer Text" : "Text") + ebenentext, 1);
    std::string text;
    textaufbreite(t.s_s_t, 200, text);
    const int32_t itext = d.addlang(0, 0, text, 4, 45, 200, 1);
    int32_t sel = 1;
    const std::string fonts = schriftliste(t.chsetnr, sel);
    const int32_t ifont = d.addcombo(0, 32, fonts, 200, 120, sel, 1);
    d.add(0, 64, "x " + koordtextx + " :", 1, 1);
    const int32_t ix = datum ? datumtextfeld(d, 40, 64, t.x1)
                             : d.add(75, 64, groessentext(9, 3, t.x1), 3, 1);
    // The date field is wider than the number field, so the y label and its field move 35 to the
    // right.
    const int32_t dy = datum ? 35 : 0;
    d.add(200 + dy, 64, "y " + koordtexty + " :", 1, 1);
    const int32_t iy = d.add(275 + dy, 64, groessentext(8, 3, t.y1), 3, 1);
    d.add(0, 92, "Schriftgröße [mm]:", 1, 0);
    const int32_t igross = d.add(160, 92, groessentext(6, 1, t.gross), 3, 1);
    d.groessepruefen(igross, "Schriftgröße");
    d.add(250, 92, "Winkel:", 1, 0);
    const int32_t iwink = d.add(325, 92, groessentext(5, 1, t.wink), 3, 1);
    // The alignment is 0, 1 or 2 for left, centre and right. Exactly that button starts with 5,
    // the value for set, and the others with 6.
    const int32_t a = gettextausrichtung(t.mytbits1);
    const int32_t il = d.add(0, 124, "l&inksbündig ", a == 0 ? 5 : 6, 0);
    const int32_t iz = d.add(130, 124, "&zentriert   ", a == 1 ? 5 : 6, 0);
    const int32_t ir = d.add(260, 124, "&rechtsbündig", a == 2 ? 5 : 6, 0);
    d.nureiner(1, 1, il, ir);
    const int32_t ik = d.add(0, 152, "mit &Kasten", gettextkasten(t.mytbits1), 0);
    const int32_t ih = d.add(150, 152, "&Hintergrund löschen", gettexthintergrund(t.mytbits1), 0);
    d.addumrahmung(0, 0, 52, 156,
                   uebersetzedialog("Text  Nr. ") + ganzzahltext(CObjektliste->getnummer(nr, cl_text_), 0) +
                       uebersetzedialog(" von ") + ganzzahltext(CObjektliste->gettextcount(), 0) +
                       uebersetzedialog(" Texten"),
                   1);
    const int32_t ials = d.add(0, 194, "als Standard set&zen", 6, 0);
    const int32_t iget = d.add(0, 218, "Stan&dard übernehmen", 6, 0);
    d.verknoder(ials, iget);
    std::string ebenen;
    // The five move entries come first in the list, so the layer entries begin at 6. In version 1
    // no layers are appended.
    if (mincadversion >= 2) ebenenauswahlliste(ebenen);
    const int32_t ihinvor =
        d.addcombo(200, 208, uebersetzedialogteile("nicht bewegen|nach hinten|nach vorne|zurück|vor|") + ebenen, 150,
                   ebenenlistenhoehe(), 1, 1);
    int32_t ifarbe = -1, iok = 0, ifertig = -1, iloeschen = -1;
    if (neu) {
      iok = d.add(10, 272, "&OK        ", 8, 0);
      d.add(160, 272, "&Abbruch   ", 7, 0);
      d.addumrahmung(0, 272, 52, 276, "Aktionen", 0);
    } else {
      ifarbe = d.addfarbbutton(0, 248, "Far&be     ", 9, "    ", t.ro, t.gr, t.bl, 0);
      ifertig = d.add(0, 316, "&fertig    ", 8, 0);
      d.add(130, 316, "&Abbruch   ", 7, 0);
      iloeschen = d.add(260, 316, "&löschen   ", 9, 0);
      d.groessefrei(iloeschen);
      d.addumrahmung(0, 316, 52, 320, "Aktionen", 0);
    }
    const int32_t k = d.doit(false);
    // The unused buttons keep -1, and k must be positive before it is compared, so a button absent
    // from this form of the dialog cannot be taken as pressed.
    const bool weiter = k > 0 && (k == iok || k == ifertig || k == iloeschen || k == ifarbe);
    std::string neuertext = d.gettxt(itext);
    while (!neuertext.empty() && neuertext.back() == ' ') neuertext.pop_back();
    // An existing text may be emptied, but a new one made up of blanks counts as cancelled. The
    // text record is put back first, then a new object is removed from the list again.
    if (!weiter || (neu && trimmeleerzeichen(neuertext).empty())) {
      *o->texte = tmptexte_mincad;
      abgebrochen = true;
      if (neu) CObjektliste->loeschen(nr - 1);
      hostneuzeichnen();
      return false;
    }
    // Set on every accepted pass, whether or not a value differs from before.
    objektesave = false;
    t.chsetnr = static_cast<uint8_t>(schriftausliste(d.getlistcombosel(ifont), t.chsetnr));
    t.s_s_t = neuertext;
    textwertelesen(d, ix, iy, igross, iwink, datum, t);
    // The fields were preset from the old bits, so building the bits anew from zero loses nothing
    // that the dialog shows.
    t.mytbits1 = 0;
    setzetextausrichtung(t.mytbits1, d.getbool(iz) ? 1 : d.getbool(ir) ? 2 : 0);
    setzetextkasten(t.mytbits1, d.getbool56(ik));
    setzetexthintergrund(t.mytbits1, d.getbool56(ih));
    // A new text hands its size, angle and bits on as defaults, but not its font or colour. The
    // undo step is recorded here and not at insertion, so a cancelled text leaves no step behind.
    if (neu) {
      aktgross = t.gross;
      aktwink = t.wink;
      aktlmytbis1 = t.mytbits1;
      CUndoliste->addneuesobjekt(false, nr - 1, *CObjektliste, *CRedoliste);
      aendereitems();
    }
    // Entry 1 means no move, 2 to 5 change the order, and from 6 on the layer is handled, with
    // entry 6 passed as 5. A move ends the dialog at once, because nr may no longer be this
    // object's position afterwards.
    const int32_t e = d.getlistcombosel(ihinvor);
    if (e >= 2) {
      const int32_t i = nr - 1;
      if (e == 2) CObjektliste->swapnachhinten(i);
      if (e == 3) CObjektliste->swapnachvorne(i);
      if (e == 4) CObjektliste->swapzur(i);
      if (e == 5) CObjektliste->swapvor(i);
      if (e >= 6) CObjektliste->handleswapebene(e - 1, o);
      hostneuzeichnen();
      return true;
    }
    if (neu) break;
    if (k == iloeschen) {
      loeschen = true;
      break;
    }
    if (k == ifarbe) {
      rcolor_ext c{t.ro, t.gr, t.bl};
      // The choice works on a copy of the colour, which reaches the text when it is confirmed. The
      // dialog then opens again.
      if (farbewaehlen(c.r, c.g, c.b, "Text", 0)) {
        t.ro = c.r;
        t.gr = c.g;
        t.bl = c.b;
      }
    }
    rstifttype_ext& s = stifte[static_cast<size_t>(aktstift)];
    // Fetching the defaults comes before storing them. Fetched values are shown on the next pass
    // unless the finish button was pressed.
    if (d.getbool(iget)) {
      t.gross = static_cast<float>(aktgross);
      t.wink = static_cast<float>(aktwink);
      t.mytbits1 = aktlmytbis1;
      t.ro = s.r;
      t.gr = s.g;
      t.bl = s.b;
      t.chsetnr = static_cast<uint8_t>(aktchsetnr);
    }
    if (d.getbool(ials)) {
      s.r = t.ro;
      s.g = t.gr;
      s.b = t.bl;
      aktgross = t.gross;
      aktwink = t.wink;
      aktlmytbis1 = t.mytbits1;
      aktchsetnr = t.chsetnr;
    }
    // Colour is the one button that gets here without ending the loop.
    if (k == ifertig) break;
  }
  hostneuzeichnen();
  return true;
}
