// The table editor: pages of 20 rows of the profile table with its tools.
#include <algorithm>

#include "calc/bodin1993.h"
#include "calc/laermwand.h"
#include "calc/nachweisverttrag.h"
#include "dialogs/diavemo.h"
#include "platform/window.h"
#include "util/globale.h"
#include "util/meldung.h"
#include "util/uebersetzer.h"
#include "util/zahltext.h"

namespace {

std::string tr(const char* s) { return uebersetzedialog(s); }

constexpr int32_t seitenzeilen = 20;

// The items of one shown row.
struct zeilenitems {
  int32_t zeile = 0;
  int32_t name = 0;
  // The order must match wertfeld and the column arrays in vonhand, since one index k serves all
  // of them.
  int32_t werte[9] = {};  // h, b, t,f, t,w, r, W,el, W,pl, A, I
  std::string gezeigt[9];  // the texts shown, with one decimal
  int32_t ja = 0;
  int32_t guete[6] = {};
};

// Maps a column number from 0 to 8 to the field of the profile, so that showing and reading back
// run through the same table.
double* wertfeld(rbohltraeger_1993& p, int k) {
  double* felder[9] = {&p.hoehe,   &p.breite_bohle, &p.t_flansch, &p.t_steg, &p.radius,
                       &p.wider_el, &p.wider_pl,     &p.flaeche,   &p.traegy};
  return felder[k];
}

// A generated profile replaces row ziel, or becomes a new row at the end or,
// unless hinten, at row 1.
void einfuegen(int32_t& n, tbohltraeger_1993& a, const rbohltraeger_1993& neu, int32_t ziel, bool hinten,
               int32_t& nrakt, rbohltraeger_1993& akt) {
  // Row numbers start at 1 and index 0 of the table is not a profile, so n is the size less one. A
  // target outside 1 to n means that the profile is new.
  if (ziel >= 1 && ziel <= n) {
    a[static_cast<size_t>(ziel)] = neu;
    nrakt = ziel;
  } else if (n >= t_bodin_en1993::maxprofile) {
    // A longer table could be saved but never read again.
    fehlermeldung("Profiltabelle voll (höchstens " + ganzzahltext(t_bodin_en1993::maxprofile, 0) + " Profile) !",
                  false);
  } else if (hinten) {
    a.push_back(neu);
    n = static_cast<int32_t>(a.size()) - 1;
    nrakt = n;
  } else {
    // Inserting at begin() + 1 leaves the unused entry at index 0 in place and moves all profiles
    // down by one.
    a.insert(a.begin() + 1, neu);
    n = static_cast<int32_t>(a.size()) - 1;
    nrakt = 1;
  }
  akt = neu;
}

}  // namespace

// Edits a copy of the table and puts it into the object only on finishing or after a profile has
// been chosen; cancelling returns false and drops the copy. teile limits the rows copied on entry
// and receives the new count on success.
bool t_bodin_en1993::vonhand(int32_t& teile) {
  tabellepruefen(anzbohltraeger_EN_1993, bohltraeger_1993);
  int32_t n = std::clamp(teile, 1, anzbohltraeger_EN_1993);
  // The range runs to n + 1 because the unused entry at index 0 is copied along with rows 1 to n.
  tbohltraeger_1993 a(bohltraeger_1993.begin(), bohltraeger_1993.begin() + n + 1);
  int32_t nrakt = nrprofil;
  rbohltraeger_1993 akt = aktbohltraeger_1993;
  bool gewaehlt = false;
  int32_t p = 1;

  // Each pass builds the dialog anew from the copy, lets the user press one button, reads the page
  // back and then carries out the action.
  for (;;) {
    p = std::clamp(p, 1, n);
    // The last page is filled from the front so that it still shows 20 rows: with n = 50 and p =
    // 45 it runs from 31 to 50. A table of 5 rows shows 1 to 5.
    const int32_t letzte = std::min(std::max(p + seitenzeilen - 1, seitenzeilen), n);
    const int32_t erste = std::max(letzte - seitenzeilen + 1, 1);

    tdiavemo& d = *mydiavemo;
    d.init(blattfenster, tr("Profile"), 1);
    int32_t vor = d.add(0, 0, "&vor     ", 9, 0);
    int32_t zurueck = d.add(100, 0, "&zurück  ", 9, 0);
    int32_t abbruch = d.add(200, 0, "&Abbruch ", 7, 0);
    int32_t fertig = d.add(300, 0, "&fertig  ", 8, 0);
    int32_t laden = d.add(400, 0, "&laden     ", 9, 0);
    int32_t speichern = d.add(520, 0, "&speichern ", 9, 0);
    int32_t sortieren = d.add(640, 0, "s&ortieren ", 9, 0);
    int32_t doppelte = d.add(760, 0, "&doppelte löschen ", 9, 0);
    int32_t abrosten = d.add(0, 36, "Abrostung simulieren", 9, 0);
    int32_t loeschen = d.add(200, 36, "Profile löschen", 9, 0);
    int32_t gehe = d.add(360, 36, "&Gehe zu Nr.:", 9, 0);
    int32_t geheedit = d.addlang(500, 36, ganzzahltext(p, 0), 2, 5, 5, 1);
    int32_t anzahl = d.add(580, 36, ganzzahltext(n, 0) + " " + tr("Profile") + tr(" ändern  "), 9, 1);
    std::string info;
    for (const char* s : {"Profilwerte:", "h = Profilhöhe", "D = Durchmesser Rohr", "b = Breite", "t,f = Flanschdicke",
                          "t,w = Stegdicke", "t = Dicke Rohre", "r = Radius", "W,el = elastisches Widerstandsmoment",
                          "W,pl = plastisches Widerstandsmoment", "A = Fläche", "I = Trägheitsmoment"})
      info += (info.empty() ? "" : "\r") + tr(s);
    d.addinfomessage(800, 36, "Info", info, 1);
    int32_t waehlen = d.add(0, 72, "Profil wählen", 9, 0);
    int32_t rohr = d.add(200, 72, "&Rohrprofil erzeugen", 9, 0);

    // Column heads.
    const int32_t xs[] = {260, 330, 400, 445, 495, 555, 630, 705, 775};
    const int32_t breiten[] = {6, 6, 3, 4, 5, 7, 7, 6, 9};
    const char* koepfe[] = {"h / D", "b", "t,f", "t,w / t", "r", "W,el", "W,pl", "A", "I"};
    const char* einheiten[] = {"[mm]", "[mm]", "[mm]", "[mm]", "[mm]", "[cm³]", "[cm³]", "[cm²]", "[cm4]"};
    const int32_t xja = 870, xguete = 950;
    d.add(xguete, 110, "Lieferbare Stahlgüten", 1, 0);
    d.add(xguete, 130, "<==    S ...   ==>", 1, 1);
    d.add(xguete + 150, 130, "<==   S ...J   ==>", 1, 1);
    d.add(0, 150, "Nr", 1, 0);
    d.add(40, 150, "Bezeichnung", 1, 0);
    for (int k = 0; k < 9; ++k) d.add(xs[k], 150, koepfe[k], 1, 1);
    d.addinfomessage(xja, 150, "DpT", tr("ja -> Doppel-T oder Doppel-U") + "\r" + tr("sonst Rohrprofil"), 1);
    const char* guetekoepfe[] = {"235", "355", "460", "235", "275", "355"};
    for (int k = 0; k < 6; ++k) d.add(xguete + 50 * k, 150, guetekoepfe[k], 1, 1);
    for (int k = 0; k < 9; ++k) d.add(xs[k], 170, einheiten[k], 1, 1);

    std::vector<zeilenitems> zeilen;
    int32_t y = 200;
    for (int32_t z = erste; z <= letzte; ++z, y += 28) {
      const rbohltraeger_1993& q = a[static_cast<size_t>(z)];
      const bool dpt = q.dpt_oder_rohr == dpt_bohl;
      zeilenitems it;
      it.zeile = z;
      d.add(0, y, ganzzahltext(z, 0), 1, 1);
      it.name = d.addlang(40, y, q.name, 4, 25, 60, 1);
      // A copy is needed because wertfeld hands out pointers that can be written through, while q
      // is const here.
      rbohltraeger_1993 werte = q;
      for (int k = 0; k < 9; ++k) {
        it.gezeigt[k] = reellzahltext(1, 1, *wertfeld(werte, k));
        it.werte[k] = d.addlang(xs[k], y, it.gezeigt[k], 3, breiten[k], 20, 1);
      }
      it.ja = d.add(xja, y, "ja", dpt ? 5 : 6, 0);
      for (int k : {1, 2, 4})  // b, t,f, r only for a double-T
        d.setzeswapaktiv(it.werte[k], it.ja, dpt);
      for (int k = 0; k < 6; ++k) it.guete[k] = d.add(xguete + 50 * k, y, "", (q.mystahlsorten >> k) & 1 ? 5 : 6, 1);
      zeilen.push_back(it);
    }
    if (!zeilen.empty()) {
      // Number of items from one row to the next: row number, name, nine values, the ja box and
      // six grades make 18. The row number comes just before the name, hence the 2, so an item
      // added to the rows must fall within this span or the step changes.
      int32_t je = zeilen.front().guete[5] - zeilen.front().name + 2;
      d.defdeltaedit(zeilen.front().name, zeilen.back().guete[5], je);
    }
    d.setzevorbutton(vor);
    d.setzezurbutton(zurueck);

    int32_t r = d.doit(false);
    // Leaving here skips the reading back, so edits on the current page are dropped as well.
    if (r == abbruch || r < 1) return false;

    // Read back the rows of the page.
    for (const zeilenitems& it : zeilen) {
      rbohltraeger_1993& q = a[static_cast<size_t>(it.zeile)];
      d.gettxt(it.name, q.name);
      // A value shows one decimal: only a field the user edited replaces the exact value.
      for (int k = 0; k < 9; ++k)
        if (d.nristaktiv(it.werte[k]) && trimmeleerzeichen(d.gettxt(it.werte[k])) != it.gezeigt[k])
          d.getdoub(it.werte[k], *wertfeld(q, k));
      q.dpt_oder_rohr = d.getbool(it.ja) ? dpt_bohl : dpu_rohr;
      int32_t maske = 0;
      for (int k = 0; k < 6; ++k)
        if (d.getbool(it.guete[k])) maske |= 1 << k;
      q.mystahlsorten = maske;
      // A pipe has only a diameter and one wall thickness. Copying them into width and flange
      // thickness lets formulas that read t_flansch, such as the inner circumference, work for
      // pipes too.
      if (q.dpt_oder_rohr == dpu_rohr) {
        q.breite_bohle = q.hoehe;
        q.t_flansch = q.t_steg;
      }
    }
    int32_t gehezu = p;
    d.getint(geheedit, gehezu);

    rbohltraeger_1993 neu;
    int32_t ziel = 0;
    if (r == vor) {
      // p may run past either end here; the clamp at the start of the next pass brings it back.
      p += seitenzeilen;
    } else if (r == zurueck) {
      p -= seitenzeilen;
    } else if (r == fertig) {
      break;
    } else if (r == laden) {
      profload(false, true, n, a);
    } else if (r == speichern) {
      profsave(n, a);
    } else if (r == sortieren) {
      profilesortieren(n, a);
    } else if (r == doppelte) {
      doppelteloeschen(n, a);
    } else if (r == abrosten) {
      // With a target row the rusted profile replaces that row; with ziel left at 0 it is
      // inserted, at the end or at row 1 according to the setting.
      if (profilabrosten(n, a, akt, neu, ziel)) einfuegen(n, a, neu, ziel, hinteneinfuegen == 5, nrakt, akt);
    } else if (r == loeschen) {
      profileloeschen(n, a, nrakt, akt);
    } else if (r == gehe) {
      p = gehezu;
    } else if (r == anzahl) {
      int32_t neuzahl = n;
      if (zahleingabe(blattfenster, tr("Profile"), tr("Anzahl ") + tr("Profile"), 1, maxprofile, 1, 5, neuzahl)) {
        // Rows added at the end start as copies of row 1, so they hold usable values; a smaller
        // number cuts rows off the end.
        rbohltraeger_1993 erste_zeile = a[1];
        a.resize(static_cast<size_t>(neuzahl) + 1, erste_zeile);
        n = neuzahl;
      }
    } else if (r == waehlen) {
      // A choice ends the dialog at once and later counts as a change, even if the table itself
      // stayed the same.
      if (bohltraegerwaehlen(true, nrakt, akt, n, a)) {
        gewaehlt = true;
        break;
      }
    } else if (r == rohr) {
      if (rohrprofilerzeugen(n, a, neu, ziel)) einfuegen(n, a, neu, ziel, hinteneinfuegen == 5, nrakt, akt);
    }
    // The tools can change the length of the table, so the count is taken from it again, without
    // index 0.
    n = static_cast<int32_t>(a.size()) - 1;
  }

  // Take the working copy over.
  bool geaendert_ = gewaehlt || n != anzbohltraeger_EN_1993;
  // The comparison must happen before the swap below, while the object still holds the old table.
  for (int32_t z = 1; z <= n && !geaendert_; ++z)
    if (!sindgleich(a[static_cast<size_t>(z)], bohltraeger_1993[static_cast<size_t>(z)])) geaendert_ = true;
  int32_t gefunden = 0;
  // The current profile is looked up by its values, because sorting, deleting or inserting may
  // have moved it to another number. Of identical rows the first one wins.
  for (int32_t z = 1; z <= n && gefunden == 0; ++z)
    if (sindgleich(a[static_cast<size_t>(z)], akt)) gefunden = z;
  // If the current profile was edited or deleted, row 1 takes its place, and that counts as a
  // change.
  if (gefunden == 0) {
    gefunden = 1;
    geaendert_ = true;
  }
  bohltraeger_1993.swap(a);
  anzbohltraeger_EN_1993 = n;
  teile = n;
  nrprofil = gefunden;
  aktbohltraeger_1993 = bohltraeger_1993[static_cast<size_t>(gefunden)];
  // Earlier results rest on the old profiles, so the calculation and design flags are reset and
  // the data is marked as changed. An unchanged table keeps its results.
  if (geaendert_) {
    berechnet = 0;
    bemessen = 6;
    summev_berechnet = 6;
    geaendert = 1;
  }
  if (blattfenster) plat::invalidateRect(blattfenster, true);
  return true;
}
