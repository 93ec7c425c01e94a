/*
 * Prints a list of files as one job and borrows the host's current data for it. editmulti keeps
 * the list and starts druckenmitwiederherstellen, which secures the current data, calls
 * alledrucken and puts the data back. alledrucken first runs einstellenfueralle, which leaves a
 * printer context in aktdc, then auftragdrucken, which loads the entries one by one and hands each
 * to dateidrucken for its pages. The set-up must come before the job, since the job takes its
 * context and zoom from there. Outcomes travel back as a tdruckbericht and are shown by
 * druckberichten after the restore.
 */
#include "output/allesdrucken.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "dialogs/abbruchdialog2.h"
#include "dialogs/diavemo.h"
#include "output/drucken.h"
#include "platform/printer.h"
#include "platform/system.h"
#include "platform/textfile.h"
#include "platform/window.h"
#include "plot/kern.h"
#include "util/dateidialoge.h"
#include "util/dateien.h"
#include "util/globale.h"
#include "util/gutil.h"
#include "util/meldung.h"
#include "util/stifte.h"
#include "util/systemabfragen.h"
#include "util/uebersetzer.h"
#include "util/zahltext.h"

std::string multidruckdateiname;

namespace {

std::string ud(const std::string& s) { return uebersetzedialog(s); }

void blattneuzeichnen() {
  if (blattfenster && plat::isWindow(blattfenster)) plat::invalidateRect(blattfenster, true);
}

}  // namespace

// The cancel dialog is a global shared by all managers and created by the first one.
// auftragdrucken and dateidrucken dereference it without a test, so they rely on this constructor
// having run.
tallesdrucken::tallesdrucken(const std::string& ndateiendung) : dateiendung(ndateiendung) {
  multidruckdateiname.clear();
  if (!myabbruchdialog2) myabbruchdialog2 = new tabbruchdialog2("", "", "");
}

std::string tallesdrucken::getname(int32_t nr) const {
  if (nr < 1 || nr > maxdateien) return std::string();
  return ts[size_t(nr)];
}

bool tallesdrucken::istgueltig(const std::string& name) { return !name.empty() && dateiexistiert(name); }

void tallesdrucken::setbreitehoehe(double nb, double nh) {
  breite = nb;
  hoehe = nh;
}

// Counts the used entries. The result is also the index of the last one, but only as long as the
// list is packed; hinzufuegen and editmulti depend on that.
int32_t tallesdrucken::anzahl() const {
  int32_t n = 0;
  for (int32_t i = 1; i <= maxdateien; ++i)
    if (!ts[size_t(i)].empty()) ++n;
  return n;
}

// Appends behind the last used entry and does not look for duplicates: a name given twice is
// listed, and printed, twice. A refused name uses up no entry, and the names after it are still
// tried.
void tallesdrucken::hinzufuegen(const std::vector<std::string>& namen) {
  int32_t n = anzahl();
  const std::string voll = "Maximale Anzahl von Dateien = " + ganzzahltext(maxdateien, 0) + "|";
  if (n >= maxdateien) {
    dialogmeldung("Fehler", voll, "OK      |", 1, 0);
    return;
  }
  for (const std::string& name : namen) {
    if (!istgueltig(name)) {
      dialogmeldung("Fehler", "Datei" + std::string(":|") + name + "|ungeeignet !|", "OK      |", 1, 0);
      continue;
    }
    // n is raised first because entries start at 1. With 498 used entries and three valid names,
    // 499 and 500 are filled, the message comes and the third name is dropped.
    ts[size_t(++n)] = name;
    if (n >= maxdateien) {
      dialogmeldung("Fehler", voll, "OK      |", 1, 0);
      return;
    }
  }
}

// Clearing alone would leave a gap, and then anzahl would no longer be the last used index. The
// partition moves the empty strings to the end and leaves out element 0, which is not part of the
// list.
void tallesdrucken::loeschen(int32_t zeile) {
  if (zeile < 1 || zeile > maxdateien) return;
  ts[size_t(zeile)].clear();
  // The rest keep their order.
  std::stable_partition(ts.begin() + 1, ts.end(), [](const std::string& s) { return !s.empty(); });
}

void tallesdrucken::alleloeschen() {
  for (std::string& s : ts) s.clear();
}

// Each pass builds the dialog anew from ts, so that the count in the title, the lines and the
// enabled buttons follow the last change. Adding, deleting and the printer set-up go round again;
// viewing a file, printing and cancelling leave.
bool tallesdrucken::editmulti(ptrprocallesdarstellen procallesdarstellen, int32_t& welchegraphik,
                              const std::string& szspmsg, const std::string& naktname) {
  // The run loads other files over the current data, so it is refused while these still need
  // saving. The way back through a file relies on this too: it reads aktname as it stands on disk.
  if (!gesichert()) {
    dialogmeldung("Fehler", "Aktuelle Daten noch nicht gesichert !|", "&OK      |", 1, 0);
    return false;
  }
  aktname = naktname;
  std::vector<std::string> liste;
  for (;;) {
    const int32_t n = anzahl();
    tdiavemo& d = *mydiavemo;
    d.init(blattfenster, ud("Mehrere Dateien drucken") + " (" + ganzzahltext(n, 0) + ")", 1);
    const int32_t drucken = d.add(0, 0, ud("&Drucken       "), 8, 1);
    const int32_t drucker = d.add(150, 0, ud("D&rucker       "), 9, 1);
    const int32_t abbruch = d.add(300, 0, ud("&Abbruch       "), 7, 1);
    const int32_t dazu = d.add(0, 28, ud("&Hinzufügen    "), 9, 1);
    const int32_t alleweg = d.add(150, 28, ud("Alle lö&schen  "), 9, 1);
    const int32_t weg = d.add(300, 28, ud("&Löschen       "), 9, 1);
    // Stays 0 when the button is not offered; the test further down checks for that before
    // comparing it with the choice.
    int32_t ansehen = 0;
    if (mitansehen == 5) ansehen = d.add(450, 28, ud("&Ansehen       "), 9, 1);
    d.add(0, 56, ud("Datei-Liste:"), 1, 1);
    std::string eintraege;
    for (int32_t i = 1; i <= n; ++i) eintraege += pfadkuerzen(ts[size_t(i)], 70) + "|";
    // No line is chosen for the user: "Löschen" takes only the one chosen.
    const int32_t listbox = d.addlistbox_ohne(0, 84, eintraege, 550, 200, 0, 1);
    d.tabstop(listbox);
    for (int32_t k : {drucken, alleweg, weg, ansehen}) d.setzeaktiv(k, n > 0);

    const int32_t wahl = d.doit(false);
    if (wahl == abbruch || wahl <= 0) return false;
    if (wahl == dazu) {
      dateidialogtexte("", ud("Hinzufügen"), "");
      // Holding Shift and Ctrl together drops the remembered path and starts again from the
      // caller's file name.
      if (mydateipfad.empty() || (shiftgedrueckt() && strggedrueckt())) mydateipfad = naktname;
      liste.clear();
      if (dateienwaehlen(mydateipfad, liste) && !liste.empty()) hinzufuegen(liste);
    } else if (wahl == alleweg) {
      alleloeschen();
    } else if (wahl == weg) {
      loeschen(d.getlistcombosel(listbox));
    } else if (ansehen != 0 && wahl == ansehen) {
      const int32_t zeile = d.getlistcombosel(listbox);
      if (zeile >= 1 && zeile <= n) {
        // Unlike after a print run, nothing is put back here: the viewed file stays loaded as the
        // current data, and the dialog closes to show it.
        myeinlesen(zeile);
        blattneuzeichnen();
        return false;
      }
    } else if (wahl == drucker) {
      druckereinrichten();
    } else if (wahl == drucken) {
      druckenmitwiederherstellen(procallesdarstellen, welchegraphik, szspmsg);
      return false;
    }
  }
}

void tallesdrucken::druckenmitwiederherstellen(ptrprocallesdarstellen procallesdarstellen, int32_t& welchegraphik,
                                               const std::string& szspmsg) {
  // The host's copy puts everything back exactly; reading a file back could
  // fail or differ, and a later save would then write another file's data
  // under the user's name.
  std::function<void()> zurueck;
  try {
    zurueck = datensichern();
  } catch (const std::exception&) {
    zurueck = nullptr;
  }
  // What was left out is said once the user's data are back on the sheet.
  tdruckbericht bericht;
  // With a copy at hand the data are put back on both ways out. After an exception that happens
  // before it is passed on, and no report is shown.
  if (zurueck) {
    try {
      bericht = alledrucken(procallesdarstellen, welchegraphik, szspmsg);
    } catch (...) {
      zurueck();
      multidruckdateiname.clear();
      blattneuzeichnen();
      throw;
    }
    zurueck();
    blattneuzeichnen();
    druckberichten(bericht);
    return;
  }

  // True only if the file was created here, so that the deletion at the end can never hit a file
  // of the user. If aktname already exists, nothing is written and that file itself is read back.
  bool temp = false;
  if (!dateiexistiert(aktname)) {
    std::string ordner;
    holetempordner(ordner);
    aktname = freierdateiname(ordner + "*." + dateiendung);
    try {
      plat::TextFile f;
      textdateineu(f, aktname);
      f.close();
      temp = true;
    } catch (const std::exception&) {
      temp = false;
    }
  }
  if (temp) {
    try {
      myspeichern(aktname);
    } catch (const std::exception&) {
    }
  }
  bericht = alledrucken(procallesdarstellen, welchegraphik, szspmsg);
  // myeinlesen takes an entry number and not a name, so the first entry is lent to aktname for the
  // load and gets its own name back afterwards, even if the load throws.
  const std::string erster = ts[1];
  ts[1] = aktname;
  try {
    myeinlesen(1);
  } catch (const std::exception&) {
  }
  ts[1] = erster;
  if (temp) dateiloeschen(aktname);
  blattneuzeichnen();
  druckberichten(bericht);
}

// Asks for orientation, zoom and copies until a pass is confirmed with valid and unchanged values.
// On success the context passes to aktdc and from there to auftragdrucken, which deletes it; on
// cancel it is deleted here.
bool tallesdrucken::einstellenfueralle() {
  tkernzustand& k = kernzustand;
  druckabbruch = false;
  sanduhr(1);
  gdiaufraeumen();
  plat::Hdc dc = druckerdcerzeugen();
  if (!dc) return false;
  std::string warnung;
  druckerkennwerte(dc, warnung);
  if (!warnung.empty()) dialogmeldung("Hinweis", warnung, "OK    |", 1, 1);
  double z = k.druckmassstab;
  // A changed zoom is shown once more before it counts: with 1.000 on display, entering 1.5 starts
  // a second pass showing 1.500, and OK without a further change ends the loop. Switching the
  // orientation forces another pass in the same way.
  for (;;) {
    bool ok = true;
    const double zalt = z;
    druckereinstellunglesen();
    tdiavemo& d = *mydiavemo;
    d.init(blattfenster, ud("Mehrere Dateien drucken"), 1);
    std::string name;
    druckernamelesen(name);
    d.add(0, 0, ud("Ausgabegerät: ") + name, 1, 1);
    d.add(0, 20, geraetegroessetext(), 1, 1);
    const int32_t format = d.add(20, 48, ud(druckhochformat ? "Hoch&format " : "Quer&format "), 9, 1);
    d.addumrahmung(0, 0, 48, 48, ud("Blattgrößen"), 1);
    const int32_t auto_ = d.add(0, 104, ud("automatisch ein&passen"), zoomfaktorauto == 5 ? 5 : 6, 1);
    d.add(0, 132, ud("Zoomfaktor:"), 1, 1);
    const int32_t zoomfeld = d.add(170, 132, reellzahltext(6, 3, z), 3, 1);
    d.setzeswapaktiv(zoomfeld, -auto_, zoomfaktorauto != 5);
    d.add(0, 160, ud("Anzahl Kopien:"), 1, 1);
    const int32_t kopienfeld = d.add(170, 160, ganzzahltext(kopien, 2), maxkopien > 1 ? 2 : 1, 1);
    d.addumrahmung(0, 104, 48, 160, ud("Für alle Dateien"), 1);
    d.add(0, 216, "&OK        ", 8, 0);
    const int32_t abbruch = d.add(150, 216, "&Abbruch   ", 7, 0);

    const int32_t wahl = d.doit(false);
    if (wahl == abbruch || wahl <= 0) {
      druckerdcloeschen(dc);
      return false;
    }
    sanduhr(1);
    zoomfaktorauto = d.getbool56(auto_);
    // The typed zoom matters only without automatic fitting. The negated range test also refuses a
    // value that is not a number, since both comparisons are then false.
    if (zoomfaktorauto == 6) {
      d.getdoub(zoomfeld, z);
      if (!(z >= 0.1 && z <= 2.0)) ok = false;
    }
    if (!ok) dialogmeldungton("Hinweis", "Fehlerhafte Eingabe !|", "  OK  |", 1, 0);
    int32_t neuekopien = 1;
    if (maxkopien > 1) d.getint(kopienfeld, neuekopien);
    if (!kopienuebernehmen(neuekopien, dc, warnung)) return false;
    if (wahl == format) {
      if (!ausrichtungwechseln(dc, warnung)) return false;
      ok = false;
    }
    if (ok && std::fabs(z - zalt) < 0.001) break;
  }
  k.druckmassstab = z;
  k.ueberlappungx = 0.0;
  k.ueberlappungy = 0.0;
  systemdialogoffen = true;
  aktdc = dc;
  return true;
}

// An empty report counts as complete, as all_of is true for an empty range. druckberichten
// therefore stays silent when no job took place.
bool tdruckbericht::vollstaendig() const {
  return std::all_of(dateien.begin(), dateien.end(), [](const auto& d) { return d.second == gedruckt; });
}

bool tdruckbericht::ausgegeben() const {
  return std::any_of(dateien.begin(), dateien.end(),
                     [](const auto& d) { return d.second == gedruckt || d.second == teilweise; });
}

tdruckbericht tallesdrucken::alledrucken(ptrprocallesdarstellen procallesdarstellen, int32_t& welchegraphik,
                                         const std::string& szspmsg) {
  if (anzahl() == 0) {
    dialogmeldungton("Hinweis", "Keine Datei ausgewählt !|", "OK      |", 1, 0);
    return {};
  }
  if (!einstellenfueralle()) {
    dialogmeldungton("Hinweis", "Ausgabe abgebrochen !|", "OK      |", 1, 0);
    return {};
  }
  // Indexed like ts, with 0 unused. Every entry starts as not printed, so those behind the point
  // where a run stops need no further handling.
  std::array<tdruckbericht::stand, maxdateien + 1> stand;
  stand.fill(tdruckbericht::nichtgedruckt);
  bool beendet = false;
  auftragdrucken(procallesdarstellen, welchegraphik, szspmsg, stand, beendet);
  tdruckbericht bericht;
  if (!beendet) return bericht;
  for (int32_t p = 1; p <= maxdateien; ++p)
    if (!ts[size_t(p)].empty()) bericht.dateien.emplace_back(ts[size_t(p)], stand[size_t(p)]);
  return bericht;
}

// Runs the whole job on the context in aktdc. Each return below goes through the destructor of
// ende, and abschliessen decides there whether the job is output or dropped; it must be set before
// every return that keeps printed pages.
void tallesdrucken::auftragdrucken(ptrprocallesdarstellen procallesdarstellen, int32_t& welchegraphik,
                                   const std::string& szspmsg, std::array<tdruckbericht::stand, maxdateien + 1>& stand,
                                   bool& beendet) {
  tkernzustand& k = kernzustand;
  plat::Hdc dc = aktdc;
  welchegraphik = geraet_drucker;
  k.ausgabegeraet = geraet_drucker;
  tabbruchdialog2& abbr = *myabbruchdialog2;
  abbr.starten();
  abbr.setzefenstertext(ud("Mehrere Dateien drucken"), 1);
  abbr.setzetext(druckername, 1, 1);
  if (blattfenster) plat::enableWindow(blattfenster, false);
  druckabbruch = false;
  // Taken before the first file, because dateidrucken overwrites the zoom for each picture when
  // fitting is automatic.
  const double zsave = k.druckmassstab;

  // However the run ends: the device back at the screen, the zoom of the
  // single print as it was. The job is ended once when it was started; a
  // job cancelled, failed or broken by an exception is thrown away with its
  // context rather than left half printed.
  bool abschliessen = false;
  struct aufraeumen {
    plat::Hdc dc;
    int32_t& wg;
    double zoom;
    bool& abschliessen;
    bool& beendet;
    ~aufraeumen() {
      tkernzustand& k = kernzustand;
      multidruckdateiname.clear();
      // The && keeps endDoc from being called for a job that is to be dropped. It has to come
      // before deleteDC takes the context away. beendet refers to the variable in alledrucken,
      // which reads it once this destructor has run.
      beendet = abschliessen && plat::endDoc(dc) >= 0;
      k.plottertextfaktor = 1.0;
      k.druckueberhangpx = {};
      k.druckmassstab = zoom;
      myabbruchdialog2->beenden();
      if (blattfenster) plat::enableWindow(blattfenster, true);
      systemdialogoffen = false;
      plat::deleteDC(dc);
      aktdc = nullptr;
      gdiaufraeumen();
      wg = 0;
      k.ausgabegeraet = geraet_bildschirm;
      if (blattfenster && plat::isWindow(blattfenster)) {
        plat::setFocus(blattfenster);
        plat::invalidateRect(blattfenster, true);
      }
      // A job that could not be written or handed to the printer is said,
      // and so is one the user cancelled.
      if (abschliessen && !beendet ? !druckfehlermelden() : beendet && druckabbruch)
        dialogmeldungton("Hinweis", "Ausgabe abgebrochen !|", "OK      |", 1, 0);
    }
  } ende{dc, welchegraphik, zsave, abschliessen, beendet};

  if (plat::startDoc(dc, szspmsg) < 0) {
    druckfehlermelden();
    return;
  }
  k.plottertextfaktor = 1.0;
  plat::Point faktor;
  if (plat::scalingFactor(dc, faktor) < 1) plat::beep();
  if (trimmeleerzeichen(druckername).find("HP Plotter") != std::string::npos && k.aktzeichensatz == 0)
    k.plottertextfaktor = plottertextfaktorfragen();

  double z = k.druckmassstab;
  // Runs over all 500 entries. Unused ones fail the base test of istgueltig and are skipped; what
  // is noted for them does no harm, as alledrucken reports only entries with a name.
  for (int32_t p = 1; p <= maxdateien; ++p) {
    const std::string& name = ts[size_t(p)];
    if (!istgueltig(name)) {
      // Gone or changed since it was listed: left out, and said after the run.
      stand[size_t(p)] = dateiexistiert(name) ? tdruckbericht::ungeeignet : tdruckbericht::fehlt;
      continue;
    }
    if (!myeinlesen(p)) {
      stand[size_t(p)] = tdruckbericht::nichtgeladen;
      // The files printed so far stay in the job.
      abschliessen = true;
      return;
    }
    int32_t seiten = 0;
    if (!dateidrucken(p, dc, procallesdarstellen, z, seiten)) {
      // False without druckabbruch means that a page failed: abschliessen is still false, so the
      // job is dropped and the report stays empty. If the user cancels in the second of three
      // files after two of its four pages, the entries end as gedruckt, teilweise and
      // nichtgedruckt.
      if (!druckabbruch) return;
      // Cancelled: the pages printed so far are output.
      if (seiten > 0) stand[size_t(p)] = tdruckbericht::teilweise;
      abschliessen = true;
      return;
    }
    stand[size_t(p)] = tdruckbericht::gedruckt;
  }
  abschliessen = true;
}

// Expects the file to be loaded already. getbreitehoehe must run before the zoom and the page grid
// are worked out, since both use breite and hoehe of this file.
bool tallesdrucken::dateidrucken(int32_t p, plat::Hdc dc, ptrprocallesdarstellen procallesdarstellen, double& z,
                                 int32_t& gedruckt) {
  tkernzustand& k = kernzustand;
  multidruckdateiname = ts[size_t(p)];
  getbreitehoehe();
  myabbruchdialog2->setzetext(ts[size_t(p)], 2, 1);
  // The tighter direction decides, less half a percent. On 287 x 200 mm a picture of 400 x 250
  // gives the ratios 0.7175 and 0.8, so z is about 0.714; one of 100 x 50 would come out above 1
  // and is held at 1.0.
  if (zoomfaktorauto == 5 && breite > 0.0 && hoehe > 0.0) {
    // A picture is never enlarged.
    z = std::min(0.995 * std::min(k.druckerbreitemm / breite, k.druckerhoehemm / hoehe), 1.0);
    k.druckmassstab = z;
  }
  int32_t nx = 1, ny = 1;
  // A picture larger than the sheet is spread over nx by ny pages: 2 and 3 make six. Without a
  // known size it stays at one page.
  if (breite > 0.0 && hoehe > 0.0) posterraster(breite, hoehe, z, k.ueberlappungx, k.ueberlappungy, nx, ny);
  const int32_t seiten = nx * ny;
  gedruckt = 0;
  for (int32_t i = 1; i <= seiten; ++i) {
    // Asked before a page is started, so that a cancelled job ends with the
    // last page printed rather than an empty one.
    if (myabbruchdialog2->abbrechenohnedia()) druckabbruch = true;
    if (druckabbruch) return false;
    plat::startPage(dc);
    posterseitesetzen(i, nx, ny);
    aktdc = dc;
    if (procallesdarstellen) procallesdarstellen();
    // Returns without setting druckabbruch, which is how auftragdrucken tells a failed page from a
    // cancelled run. The page is counted only after this test.
    if (plat::endPage(dc) < 0) return false;
    ++gedruckt;
  }
  return !druckabbruch;
}

void tallesdrucken::druckberichten(const tdruckbericht& bericht) {
  if (bericht.vollstaendig()) return;
  std::string zeilen;
  for (const auto& [name, stand] : bericht.dateien) {
    // This text stands for nichtgedruckt, whose case below only breaks.
    const char* text = "nicht gedruckt";
    switch (stand) {
      case tdruckbericht::gedruckt: text = "gedruckt"; break;
      case tdruckbericht::fehlt: text = "existiert nicht"; break;
      case tdruckbericht::ungeeignet: text = "ungeeignet"; break;
      case tdruckbericht::nichtgeladen: text = "nicht lesbar, Druck beendet"; break;
      case tdruckbericht::teilweise: text = "nicht alle Seiten gedruckt, Druck abgebrochen"; break;
      case tdruckbericht::nichtgedruckt: break;
    }
    zeilen += pfadkuerzen(name, 70) + ": " + ud(text) + "|";
  }
  const bool ausgegeben = bericht.ausgegeben();
  tdiavemo& d = *mydiavemo;
  d.init(blattfenster, ud("Mehrere Dateien drucken"), 1);
  d.add(0, 0, ud(ausgegeben ? "Nicht alle Dateien wurden gedruckt !" : "Keine Datei wurde gedruckt !"), 1, 1);
  d.add(0, 20, ud(ausgegeben ? "Die gedruckten Dateien sind ausgegeben." : "Es wurde nichts ausgegeben."), 1, 1);
  d.addlistbox(0, 48, zeilen, 550, 200, 0, 1);
  d.add(0, 280, "&OK        ", 8, 0);
  d.doit(false);
}
