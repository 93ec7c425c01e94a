// The editor of the steel profile table: pages of 20 rows with its tools
// (sorting, deleting, choosing, corroded double-T and tube profiles).
#include <algorithm>

#include "calc/bodin1993.h"
#include "calc/bodin1993_tabelle.h"
#include "calc/laermwand.h"
#include "calc/nachweisverttrag.h"
#include "dialogs/diavemo.h"
#include "platform/window.h"
#include "util/globale.h"
#include "util/meldung.h"
#include "util/uebersetzer.h"
#include "util/zahltext.h"

using namespace bodintabelle;

namespace {

using ld = long double;

// Last values of the tube generator; nothing else reads them.
double rohr_durchmesser = 406.4;
double rohr_wanddicke = 6.0;

std::string tr(const char* s) { return uebersetzedialog(s); }

// Serves both as the height of the row window and as the step of "vor" and "zurück", so paging
// moves by one full window.
constexpr int32_t seitenzeilen = 20;

// The items of one shown row.
struct zeilenitems {
  // Index into the working copy, counted from 1. The read-back uses it to find the record that
  // belongs to these items.
  int32_t zeile = 0;
  int32_t name = 0;
  int32_t werte[9] = {};  // h, b, t,f, t,w, r, W,el, W,pl, A, I
  std::string gezeigt[9];  // the texts shown, with one decimal
  int32_t ja = 0;
  // Box k stands for bit k of mystahlsorten, both when the page is built and when it is read back.
  int32_t guete[6] = {};
};

// Turns a column number into the address of the matching member, so that showing and reading back
// share one order. That order must agree with zeilenitems::werte and with the column heads in
// vonhand. k is not checked and must lie in 0 to 8; the pointer is valid as long as p lives.
double* wertfeld(rbohltraeger_1993& p, int k) {
  double* felder[9] = {&p.hoehe,   &p.breite_bohle, &p.t_flansch, &p.t_steg, &p.radius,
                       &p.wider_el, &p.wider_pl,     &p.flaeche,   &p.traegy};
  return felder[k];
}

// A generated profile replaces row ziel, or becomes a new row at the end or,
// unless hinten, at row 1.
void einfuegen(int32_t& n, tbohltraeger_1993& a, const rbohltraeger_1993& neu, int32_t ziel, bool hinten,
               int32_t& nrakt, rbohltraeger_1993& akt) {
  // A ziel from 1 to n overwrites a row, which works in a full table too because the length stays
  // the same. The dialogs hand over 0 for a new profile, and that falls through to the branches
  // below.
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
    // Element 0 is a placeholder that is not counted as a profile. Inserting at begin() + 1
    // therefore makes the new profile row 1 and moves the former rows up by one.
    a.insert(a.begin() + 1, neu);
    n = static_cast<int32_t>(a.size()) - 1;
    nrakt = 1;
  }
  akt = neu;
}

}  // namespace

// Edits a copy of the table in a loop: build the page, run it, read the fields back, carry out the
// pressed button, build again. "fertig" and a chosen profile leave the loop and put the copy in
// place of bohltraeger_1993; "Abbruch" returns false and drops the copy. teile gives the number of
// rows to start with and receives the final number.
bool t_bodin_en1993::vonhand(int32_t& teile) {
  tabellepruefen(anzbohltraeger_EN_1993, bohltraeger_1993);
  int32_t n = std::clamp(teile, 1, anzbohltraeger_EN_1993);
  // Copies elements 0 to n, thus n + 1 of them, because the rows count from 1. The clamp above
  // needs a table with at least one row.
  tbohltraeger_1993 a(bohltraeger_1993.begin(), bohltraeger_1993.begin() + n + 1);
  int32_t nrakt = nrprofil;
  rbohltraeger_1993 akt = aktbohltraeger_1993;
  bool gewaehlt = false;
  int32_t p = 1;

  for (;;) {
    // Paging, "Gehe zu" and deleting may leave p outside the table; this is the one place that
    // brings it back, so the buttons below can add or subtract without a check.
    p = std::clamp(p, 1, n);
    // The window is moved back at the end of the table so that it stays full. With n = 50 and p =
    // 45, letzte is min(64, 50) = 50 and erste is 31, so rows 31 to 50 appear. With n = 7 the
    // window is 1 to 7.
    const int32_t letzte = std::min(std::max(p + seitenzeilen - 1, seitenzeilen), n);
    const int32_t erste = std::max(letzte - seitenzeilen + 1, 1);

    // The tools called below fill this same dialog object again. The page is therefore built anew
    // on every pass, and its item numbers hold for that pass alone.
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
      it.name = d.addlang(40, y, q.name, 4, 25, int32_t(t_bodin_en1993::namenlaenge), 1);
      // wertfeld wants a record it may write to, while q is const here, so the texts are taken
      // from a copy.
      rbohltraeger_1993 werte = q;
      for (int k = 0; k < 9; ++k) {
        // The text is kept so that the read-back can tell an edited field from an untouched one. A
        // stored 12.34 is shown with one decimal; without the comparison, leafing through the
        // pages would cut it down to that.
        it.gezeigt[k] = reellzahltext(1, 1, *wertfeld(werte, k));
        it.werte[k] = d.addlang(xs[k], y, it.gezeigt[k], 3, breiten[k], 20, 1);
      }
      // Code 5 makes a ticked box and 6 an empty one; the stored yes/no settings in these dialogs
      // use the same two numbers.
      it.ja = d.add(xja, y, "ja", dpt ? 5 : 6, 0);
      for (int k : {1, 2, 4})  // b, t,f, r only for a double-T
        d.setzeswapaktiv(it.werte[k], it.ja, dpt);
      for (int k = 0; k < 6; ++k) it.guete[k] = d.add(xguete + 50 * k, y, "", (q.mystahlsorten >> k) & 1 ? 5 : 6, 1);
      zeilen.push_back(it);
    }
    if (!zeilen.empty()) {
      // Distance from a field to the same field one row further down. From the name to the last
      // grade box there are 16 steps, one more leads to the next row's number and one more to its
      // name: 18, the count of items added per row. An item added to the row outside that span
      // changes this sum.
      int32_t je = zeilen.front().guete[5] - zeilen.front().name + 2;
      d.defdeltaedit(zeilen.front().name, zeilen.back().guete[5], je);
    }
    d.setzevorbutton(vor);
    d.setzezurbutton(zurueck);

    int32_t r = d.doit(false);
    // Leaving here needs no undo, since the edits of all pages so far went into the local copy a.
    if (r == abbruch || r < 1) return false;

    // Read back the rows of the page.
    for (const zeilenitems& it : zeilen) {
      // The page is read before the button is looked at. Sorting, saving or deleting thus works on
      // what the user has just typed, and the items are still those of this page, because a tool's
      // dialog would replace them.
      rbohltraeger_1993& q = a[static_cast<size_t>(it.zeile)];
      d.gettxt(it.name, q.name);
      // A value shows one decimal: only a field the user edited replaces the exact value.
      for (int k = 0; k < 9; ++k)
        if (d.nristaktiv(it.werte[k]) && trimmeleerzeichen(d.gettxt(it.werte[k])) != it.gezeigt[k])
          d.getdoub(it.werte[k], *wertfeld(q, k));
      q.dpt_oder_rohr = d.getbool(it.ja) ? dpt_bohl : dpu_rohr;
      // Rebuilt from zero so that a cleared box also clears its bit. Ticking boxes 0 and 2 gives 1
      // + 4 = 5.
      int32_t maske = 0;
      for (int k = 0; k < 6; ++k)
        if (d.getbool(it.guete[k])) maske |= 1 << k;
      q.mystahlsorten = maske;
      // For a tube, b and t,f are locked on the page, so they follow D (in hoehe) and t (in
      // t_steg). This comes after the type was read, so clearing "ja" overwrites both values in
      // the same pass.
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
      // The tool leaves the table alone and delivers the record in neu and its place in ziel;
      // einfuegen does the storing. hinteneinfuegen is 5 when a new row goes to the end.
      if (profilabrosten(n, a, akt, neu, ziel)) einfuegen(n, a, neu, ziel, hinteneinfuegen == 5, nrakt, akt);
    } else if (r == loeschen) {
      profileloeschen(n, a, nrakt, akt);
    } else if (r == gehe) {
      p = gehezu;
    } else if (r == anzahl) {
      int32_t neuzahl = n;
      if (zahleingabe(blattfenster, tr("Profile"), tr("Anzahl ") + tr("Profile"), 1, maxprofile, 1, 5, neuzahl)) {
        rbohltraeger_1993 erste_zeile = a[1];
        // The extra element is the placeholder at index 0. A larger number fills up with copies of
        // row 1, a smaller one cuts rows off the end.
        a.resize(static_cast<size_t>(neuzahl) + 1, erste_zeile);
        n = neuzahl;
      }
    } else if (r == waehlen) {
      // A choice ends the editor just as "fertig" does, and gewaehlt makes it count as a change
      // even if no row differs.
      if (bohltraegerwaehlen(true, nrakt, akt, n, a)) {
        gewaehlt = true;
        break;
      }
    } else if (r == rohr) {
      if (rohrprofilerzeugen(n, a, neu, ziel)) einfuegen(n, a, neu, ziel, hinteneinfuegen == 5, nrakt, akt);
    }
    // The vector's size is decisive after each tool, less one for the placeholder.
    n = static_cast<int32_t>(a.size()) - 1;
  }

  // Take the working copy over.
  bool geaendert_ = gewaehlt || n != anzbohltraeger_EN_1993;
  // The old table is still in place here, which the comparison needs, so it has to run before the
  // swap. If the row counts differ, the flag is already set and the loop does not index the
  // shorter old table.
  for (int32_t z = 1; z <= n && !geaendert_; ++z)
    if (!sindgleich(a[static_cast<size_t>(z)], bohltraeger_1993[static_cast<size_t>(z)])) geaendert_ = true;
  int32_t gefunden = 0;
  // The current profile is looked up by its content, because sorting, inserting and deleting shift
  // the row numbers. Among equal rows the first one wins.
  for (int32_t z = 1; z <= n && gefunden == 0; ++z)
    if (sindgleich(a[static_cast<size_t>(z)], akt)) gefunden = z;
  // If no row equals the current profile any more, row 1 takes its place. The calculation then
  // starts from another profile, so this counts as a change.
  if (gefunden == 0) {
    gefunden = 1;
    geaendert_ = true;
  }
  bohltraeger_1993.swap(a);
  anzbohltraeger_EN_1993 = n;
  teile = n;
  nrprofil = gefunden;
  aktbohltraeger_1993 = bohltraeger_1993[static_cast<size_t>(gefunden)];
  // "fertig" without any difference leaves these states as they were, so existing results are
  // kept.
  if (geaendert_) {
    berechnet = 0;
    bemessen = 6;
    summev_berechnet = 6;
    geaendert = 1;
  }
  if (blattfenster) plat::invalidateRect(blattfenster, true);
  return true;
}

// Asks for key and direction, keeps both as the preset for the next time and sorts a in place.
// Returns false on cancel, with the table and both settings unchanged.
bool t_bodin_en1993::profilesortieren(int32_t anza, tbohltraeger_1993& a) {
  tdiavemo& d = *mydiavemo;
  d.init(blattfenster, "Bestätigen", 0);
  d.add(0, 0, "Sortieren nach", 1, 0);
  std::string liste;
  for (const char* s : {"Trägheitsmoment", "Name", "Fläche", "Doppel T / Rohr", "W,el", "W,pl"}) liste += tr(s) + "|";
  liste += tr("Höhe") + " / " + tr("Durchmesser") + "|";
  for (const char* s : {"Breite", "t,w", "t,f", "Radius"}) liste += tr(s) + "|";
  // The position in the list is itself the code handed to sortieren: 1 is Trägheitsmoment, 7 is
  // Höhe / Durchmesser, 11 is Radius. A new entry in between would shift the meaning of the codes
  // behind it and of the stored choice.
  int32_t sel = std::clamp<int32_t>(bo_artprofilesortierennach, 1, 11);
  int32_t combo = d.addcombo(200, 0, liste, 200, 250, sel, 1);
  d.add(0, 40, "Wie sortieren:", 1, 0);
  int32_t auf = d.add(200, 40, "aufsteigend", bo_sort_auf_ab == 6 ? 6 : 5, 0);
  int32_t ab = d.add(200, 70, "absteigend", bo_sort_auf_ab == 6 ? 5 : 6, 0);
  d.nureiner(1, 1, auf, ab);
  int32_t ok = d.add(0, 120, "&OK     ", 8, 0);
  d.add(150, 120, "&Abbruch", 7, 0);
  if (d.doit(false) != ok) return false;
  int32_t k = d.getcombo(combo);
  if (k >= 1 && k <= 11) bo_artprofilesortierennach = static_cast<uint8_t>(k);
  bo_sort_auf_ab = d.getbool(auf) ? 5 : 6;
  sortieren(anza, a, bo_sort_auf_ab, bo_artprofilesortierennach);
  return true;
}

// Deletes a closed range of rows after a question. The bounds live outside the method, so they are
// offered again the next time. True is returned after OK even if the range turned out empty.
bool t_bodin_en1993::profileloeschen(int32_t& anza, tbohltraeger_1993& a, int32_t& nrakt, rbohltraeger_1993& akt) {
  if (!tabelleok(anza, a)) return false;
  // The kept bounds may come from a longer table or have been chosen in reverse. With 20 rows, 30
  // and 12 become 20 and 12 and are then swapped to 12 and 20.
  auto ordnen = [&] {
    vonloeschprofil = std::clamp(vonloeschprofil, 1, anza);
    bisloeschprofil = std::clamp(bisloeschprofil, 1, anza);
    if (vonloeschprofil > bisloeschprofil) std::swap(vonloeschprofil, bisloeschprofil);
  };
  ordnen();
  for (;;) {
    std::string liste;
    for (int32_t i = 1; i <= anza; ++i) {
      std::string n = a[static_cast<size_t>(i)].name;
      // The bar separates the entries of the list. A name containing one would make two entries
      // and shift the row numbers behind it; the replacement affects the shown text, not the
      // table.
      std::replace(n.begin(), n.end(), '|', '/');
      liste += "(" + ganzzahltext(i, 2) + ") " + n + "|";
    }
    tdiavemo& d = *mydiavemo;
    d.init(blattfenster, "Profil(e) löschen", 0);
    d.add(0, 0, "von Profil:", 1, 0);
    int32_t von = d.addcombo(150, 0, liste, 300, 300, vonloeschprofil, 1);
    d.add(0, 40, "bis Profil:", 1, 0);
    int32_t bis = d.addcombo(150, 40, liste, 300, 300, bisloeschprofil, 1);
    int32_t ok = d.add(0, 100, "&OK        ", 8, 0);
    d.add(150, 100, "&Abbruch   ", 7, 0);
    if (d.doit(false) != ok) return false;
    int32_t v = d.getcombo(von), b = d.getcombo(bis);
    if (v >= 1) vonloeschprofil = v;
    if (b >= 1) bisloeschprofil = b;
    ordnen();
    // One row always remains.
    if (vonloeschprofil == 1 && bisloeschprofil == anza) vonloeschprofil = 2;
    // With 8 rows and the range 1 to 8, the line above leaves 2 to 8. With a single row the range
    // becomes 2 to 1, which is empty, and both the question and the deletion are skipped.
    if (vonloeschprofil <= bisloeschprofil) {
      std::string frage = tr("Profile von") + " " + a[static_cast<size_t>(vonloeschprofil)].name + " " + tr("bis") +
                          " " + a[static_cast<size_t>(bisloeschprofil)].name + " " + tr("wirklich löschen ?");
      // Refusing leads back to the selection, where the range just chosen is preset.
      if (!hinweismeldung(frage, true)) continue;
      // erase excludes its end, hence the + 1: for 3 to 5 it removes rows 3, 4 and 5.
      a.erase(a.begin() + vonloeschprofil, a.begin() + bisloeschprofil + 1);
      anza = static_cast<int32_t>(a.size()) - 1;
    }
    // Row numbers behind the range have moved and the current profile may be gone, so row 1
    // becomes current in every case.
    nrakt = 1;
    akt = a[1];
    return true;
  }
}

bool t_bodin_en1993::bohltraegerwaehlen(bool mit, int32_t& mynrprofil, rbohltraeger_1993& myaktbohltraeger_1993,
                                        int32_t anza, const tbohltraeger_1993& myprofile) {
  if (!tabelleok(anza, myprofile)) return false;
  // Preselects the row equal to the current profile, or row 1 if the search gives no row.
  int32_t vor = std::max(1, gleicheszeile(anza, myprofile, myaktbohltraeger_1993));
  tdiavemo& d = *mydiavemo;
  d.init(blattfenster, "Profil wählen", 0);
  d.add(0, 0, "Profil:", 1, 0);
  int32_t combo = d.addcombo(100, 0, namensliste(anza, myprofile), 250, 300, vor, 1);
  int32_t ok = d.add(0, 60, "&OK        ", 8, 0);
  d.add(150, 60, "&Abbruch   ", 7, 0);
  if (d.doit(false) != ok) return false;
  int32_t k = d.getcombo(combo);
  if (k < 1 || k > anza) k = vor;
  mynrprofil = k;
  myaktbohltraeger_1993 = myprofile[static_cast<size_t>(k)];
  if (mit) optimalesprofilfinden = 6;
  return true;
}

namespace {

// The drop-down "Neues Profil" + all names and the check box "Am Ende
// einfügen", enabled only while "Neues Profil" is chosen. Returns the items.
std::pair<int32_t, int32_t> uebernehmenals(tdiavemo& d, int32_t y, int32_t anza, const tbohltraeger_1993& a,
                                           int32_t hinten) {
  d.add(0, y, "Übernehmen als", 1, 0);
  // The entry in front shifts the rows by one: entry 1 is the new profile, entry 4 is row 3. Both
  // callers therefore take off one to get ziel.
  int32_t combo = d.addcombo(200, y, tr("Neues Profil") + "|" + namensliste(anza, a), 250, 300, 1, 1);
  int32_t haken = d.add(0, y + 40, "Am Ende einfügen", hinten == 5 ? 5 : 6, 0);
  d.swapaktivlistcombo(combo, 1, 1, haken);
  return {combo, haken};
}

}  // namespace

// Works in two steps: the first dialog asks for row and amount until the result is usable, the
// second compares old and new values and asks for name and place. a is not changed; neu and ziel
// are set only with a return of true. Cancelling either dialog ends the tool.
bool t_bodin_en1993::profilabrosten(int32_t anza, const tbohltraeger_1993& a, const rbohltraeger_1993& akt,
                                    rbohltraeger_1993& neu, int32_t& ziel) {
  if (!tabelleok(anza, a)) return false;
  int32_t zeile = std::max(1, gleicheszeile(anza, a, akt));
  for (;;) {
    tdiavemo& d = *mydiavemo;
    d.init(blattfenster, tr("Abrostung für welches Profil ?"), 1);
    d.add(0, 0, tr("Profil") + ":", 1, 1);
    int32_t combo = d.addcombo(200, 0, namensliste(anza, a), 250, 300, zeile, 1);
    d.add(0, 40, tr("Abrostung") + " [mm]:", 1, 1);
    int32_t edit = d.add(200, 40, reellzahltext(1, 1, groesseabrostung_mm), 3, 1);
    int32_t y = 100;
    for (const char* s : {"Mit der Größe der Abrostung werden neue Profilwerte berechnet.",
                          "Die neuen Profilwerte können anschließend dem ausgewählten Profil",
                          "oder einem vorhandenen Profil zugeordnet werden.",
                          "Das \"neue\" Profil kann aber auch zur bestehenden Profilliste", "hinzugefügt werden.",
                          "Dazu wählen Sie in der nach dem nächsten Rechenschritt",
                          "erscheinenden Combobox den Eintrag \"Neues Profil\" aus."}) {
      d.add(0, y, s, 1, 0);
      y += 20;
    }
    d.addumrahmung(0, 100, 60, y, "Info", 0);
    int32_t ok = d.add(0, y + 60, "&OK        ", 8, 0);
    d.add(150, y + 60, "&Abbruch   ", 7, 0);
    if (d.doit(false) != ok) return false;
    int32_t k = d.getcombo(combo);
    if (k >= 1 && k <= anza) zeile = k;
    double c = groesseabrostung_mm;
    d.getdoub(edit, c);
    // Stored before the checks, so that a refused entry is shown again in the next round.
    groesseabrostung_mm = c;
    if (c <= 0) continue;
    c = aufhundertstel(c);
    groesseabrostung_mm = c;
    if (!zehntelmm(c)) continue;
    const rbohltraeger_1993& p = a[static_cast<size_t>(zeile)];
    // Tubes are turned away here because rohrprofilerzeugen works them out from diameter, wall and
    // rust.
    if (p.dpt_oder_rohr == dpu_rohr) {
      bestaetigung(tr("Erzeugen Sie die Abrostung von Rohrprofilen") + "\r" + tr("über \"Rohrprofile erzeugen\"."),
                   true);
      continue;
    }
    // Rust eats into both faces of a plate, hence twice c. A flange of 10 mm with c = 1.5 keeps 7
    // mm; with c = 5 nothing is left and the form returns. This check and the next come before
    // abgerostet, which then gets positive plate thicknesses.
    if (p.t_flansch - 2 * c <= 0) {
      fehlermeldung(tr("Abgerosteter Flansch") + " = " + reellzahltext(1, 2, p.t_flansch - 2 * c) + " mm  <= 0.0", true);
      continue;
    }
    if (p.t_steg - 2 * c <= 0) {
      fehlermeldung(tr("Abgerosteter Steg") + " = " + reellzahltext(1, 2, p.t_steg - 2 * c) + " mm  <= 0.0", true);
      continue;
    }
    rbohltraeger_1993 q = abgerostet(p, c);
    if (q.flaeche <= 0) {
      fehlermeldung(tr("Abgerostete Fläche") + " = " + reellzahltext(1, 2, q.flaeche) + " cm² <= 0.0", true);
      continue;
    }
    if (q.traegy <= 0) {
      fehlermeldung(tr("Abgerostetes Trägheitsmoment") + " = " + reellzahltext(1, 2, q.traegy) + " cm^4 <= 0.0", true);
      continue;
    }
    std::string vorschlag = p.name + "(" + kurzzahl(c) + ")";

    // The comparison and where the new values go.
    d.init(blattfenster, tr("Abrostung"), 1);
    d.add(0, 0, tr("Abrostung") + " = " + reellzahltext(1, 1, c) + " mm", 1, 1);
    d.addumrahmung(0, 0, 40, 20, "Abrostung", 0);
    int32_t y0 = 90;
    d.add(0, y0, "Größe", 1, 0);
    d.add(200, y0, "Vorher", 1, 0);
    d.add(350, y0, "Nachher", 1, 0);
    d.add(0, y0 + 30, "Bezeichnung", 1, 0);
    d.add(200, y0 + 30, p.name, 1, 1);
    int32_t nameedit = d.addlang(350, y0 + 30, vorschlag, 4, 20, int32_t(t_bodin_en1993::namenlaenge), 1);
    struct wert {
      const char* titel;
      double vorher, nachher;
    };
    const wert werte[] = {{"h [mm]", p.hoehe, q.hoehe},          {"b [mm]", p.breite_bohle, q.breite_bohle},
                          {"t,f [mm]", p.t_flansch, q.t_flansch}, {"t,w [mm]", p.t_steg, q.t_steg},
                          {"W,el [cm³]", p.wider_el, q.wider_el}, {"W,pl [cm³]", p.wider_pl, q.wider_pl},
                          {"A [cm²]", p.flaeche, q.flaeche},      {"I [cm^4]", p.traegy, q.traegy}};
    int32_t yy = y0 + 60;
    for (const wert& w : werte) {
      d.add(0, yy, w.titel, 1, 1);
      d.add(200, yy, reellzahltext(1, 1, w.vorher), 1, 1);
      d.add(350, yy, reellzahltext(1, 1, w.nachher), 1, 1);
      yy += 20;
    }
    d.addumrahmung(0, y0, 60, yy, tr("Vorher") + " / " + tr("Nachher"), 1);
    auto [ziele, haken] = uebernehmenals(d, yy + 70, anza, a, hinteneinfuegen);
    int32_t ok2 = d.add(0, yy + 160, "&OK        ", 8, 0);
    d.add(150, yy + 160, "&Abbruch   ", 7, 0);
    if (d.doit(false) != ok2) return false;
    int32_t wahl = d.getcombo(ziele);
    if (wahl < 1 || wahl > anza + 1) wahl = 1;
    // The box is enabled only for a new profile, so with a replaced row its state says nothing and
    // the stored setting stays.
    if (wahl == 1) hinteneinfuegen = d.getbool(haken) ? 5 : 6;
    neu = q;
    neu.name = d.gettxt(nameedit);
    // The row receives the values rounded to one decimal, the precision in which the comparison
    // has just shown them.
    neu.breite_bohle = eindezimal(q.breite_bohle);
    neu.radius = eindezimal(q.radius);
    neu.hoehe = eindezimal(q.hoehe);
    neu.t_flansch = eindezimal(q.t_flansch);
    neu.t_steg = eindezimal(q.t_steg);
    neu.flaeche = eindezimal(q.flaeche);
    neu.wider_el = eindezimal(q.wider_el);
    neu.wider_pl = eindezimal(q.wider_pl);
    neu.traegy = eindezimal(q.traegy);
    ziel = wahl - 1;
    return true;
  }
}

// Like profilabrosten this delivers neu and ziel without touching a, but cancelling the result
// dialog leads back to the input. The last inputs are kept outside the method and preset the form.
bool t_bodin_en1993::rohrprofilerzeugen(int32_t anza, const tbohltraeger_1993& a, rbohltraeger_1993& neu,
                                        int32_t& ziel) {
  if (!tabelleok(anza, a)) return false;
  for (;;) {
    tdiavemo& d = *mydiavemo;
    d.init(blattfenster, "Erzeuge Rohrprofil", 0);
    d.add(0, 0, "Außendurchmesser D [mm]:", 1, 0);
    int32_t ed = d.add(250, 0, reellzahltext(1, 1, rohr_durchmesser), 3, 1);
    d.add(0, 30, "Dicke t [mm]:", 1, 0);
    int32_t et = d.add(250, 30, reellzahltext(1, 2, rohr_wanddicke), 3, 1);
    d.add(0, 60, tr("Abrostung") + " [mm]:", 1, 1);
    int32_t ea = d.add(250, 60, reellzahltext(1, 2, groesseabrostung_mm_rohr), 3, 1);
    d.add(0, 90, tr("Kennzeichnung") + ":", 1, 1);
    int32_t en = d.addlang(250, 90, rohrvorname, 4, 10, 40, 1);
    d.add(0, 120, tr("Trennzeichen") + ":", 1, 1);
    int32_t es = d.addlang(250, 120, trennzeichen, 4, 3, 5, 1);
    int32_t ok = d.add(0, 180, "OK        ", 8, 0);
    d.add(150, 180, "Abbruch     ", 7, 0);
    if (d.doit(false) != ok) return false;
    d.getdoub(ed, rohr_durchmesser);
    d.getdoub(et, rohr_wanddicke);
    d.getdoub(ea, groesseabrostung_mm_rohr);
    d.gettxt(en, rohrvorname);
    d.gettxt(es, trennzeichen);
    double ab = groesseabrostung_mm_rohr;
    // Zero is allowed here, unlike in profilabrosten: it gives the plain tube.
    if (ab < 0) continue;
    ab = aufhundertstel(ab);
    groesseabrostung_mm_rohr = ab;
    if (!zehntelmm(ab)) continue;
    // Diameter and wall both lose ab. From 406.4 x 6.0 with ab = 1.0 comes 405.4 x 5.0; the inner
    // diameter grows from 394.4 to 395.4, so half of ab goes from each face.
    double dd = rohr_durchmesser - ab, tt = rohr_wanddicke - ab;
    if (dd <= 0 || tt <= 0 || rohr_durchmesser <= rohr_wanddicke) {
      fehlermeldung("Fehler", false);
      continue;
    }
    rohrwerte r = rohrberechnen(dd, tt);
    std::string vorschlag = rohrvorname + " " + kurzzahl(rohr_durchmesser) + trennzeichen + kurzzahl(rohr_wanddicke);
    if (ab > 0) vorschlag += "(" + kurzzahl(ab) + ")";

    d.init(blattfenster, tr("Info"), 1);
    int32_t y = 0;
    // Each call moves y on by one line, so the frames drawn afterwards take their lower edge from
    // y.
    auto zeile = [&](const std::string& s) {
      d.add(0, y, s, 1, 1);
      y += 20;
    };
    zeile("Außendurchmesser D = " + reellzahltext(1, 2, rohr_durchmesser) + " mm");
    zeile("Dicke t = " + reellzahltext(1, 2, rohr_wanddicke) + " mm");
    zeile("Abrostung a = " + reellzahltext(1, 2, ab) + " mm");
    if (ab > 0) {
      zeile("Außendurchmesser D' = D - r = " + reellzahltext(1, 2, dd) + " mm");
      zeile("Dicke t' = t - r = " + reellzahltext(1, 2, tt) + " mm");
    }
    d.addumrahmung(0, 0, 50, y, "Eingaben", 0);
    y += 56;
    int32_t v = y;
    zeile("Fläche = " + reellzahltext(1, 3, r.flaeche) + " cm²");
    zeile("Trägheitsmoment I = " + reellzahltext(1, 3, r.traegy) + " cm^4");
    zeile("Widerstandsmoment W,el = " + reellzahltext(1, 3, r.wider_el) + " cm³");
    zeile("Widerstandsmoment W,pl = " + reellzahltext(1, 3, r.wider_pl) + " cm³");
    zeile("Statisches Moment S = " + reellzahltext(1, 3, r.statmoment) + " cm³");
    d.add(0, y + 10, "Bezeichnung", 1, 0);
    int32_t nameedit = d.addlang(200, y + 10, vorschlag, 4, 20, int32_t(t_bodin_en1993::namenlaenge), 1);
    y += 30;
    d.addumrahmung(0, v, 50, y, "Ergebnisse", 0);
    auto [ziele, haken] = uebernehmenals(d, y + 70, anza, a, hinteneinfuegen);
    int32_t ok2 = d.add(0, y + 160, "OK        ", 8, 0);
    d.add(150, y + 160, "Abbruch     ", 7, 0);
    if (d.doit(false) != ok2) continue;
    int32_t wahl = d.getcombo(ziele);
    if (wahl < 1 || wahl > anza + 1) wahl = 1;
    if (wahl == 1) hinteneinfuegen = d.getbool(haken) ? 5 : 6;
    // Starts from an empty record, so nothing of an earlier profile remains. Unlike in
    // profilabrosten the values go in unrounded.
    neu = rbohltraeger_1993();
    neu.name = d.gettxt(nameedit);
    neu.breite_bohle = dd;
    neu.hoehe = dd;
    neu.t_flansch = tt;
    neu.t_steg = tt;
    neu.radius = 0.0;
    neu.flaeche = r.flaeche;
    neu.traegy = r.traegy;
    neu.wider_el = r.wider_el;
    neu.wider_pl = r.wider_pl;
    neu.dpt_oder_rohr = dpu_rohr;
    // 56 is 8 + 16 + 32, thus bits 3 to 5: the boxes 235, 275 and 355 under the "S ...J" heading
    // of the table page.
    neu.mystahlsorten = 56;
    ziel = wahl - 1;
    return true;
  }
}
