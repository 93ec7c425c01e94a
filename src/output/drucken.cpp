#include "output/drucken.h"

#include <algorithm>
#include <cmath>

#include "dialogs/diavemo.h"
#include "platform/dialog.h"
#include "platform/printer.h"
#include "platform/system.h"
#include "platform/window.h"
#include "plot/kern.h"
#include "util/globale.h"
#include "util/meldung.h"
#include "util/stifte.h"
#include "util/systemabfragen.h"
#include "util/uebersetzer.h"
#include "util/zahltext.h"

std::string druckername;
std::string druckerport;
uint16_t kopien = 1;
uint16_t maxkopien = 1;
bool druckhochformat = true;
bool druckabbruch = false;
plat::Hwnd druckfenster = nullptr;
uint16_t abbruchbuttonid = 100;

namespace {

std::string ud(const std::string& s) { return uebersetzedialog(s); }

// The print service's address in a line of the dialogs, whose frames are 48
// columns wide: a long socket path keeps its beginning and its file name.
std::string dienstzeile(const tdiavemo& d, const std::string& dienst) { return d.inspalten(dienst, 46); }

// A copy count as the driver gives it, as a 16-bit unsigned value in 1..127.
uint16_t kopienbegrenzt(int32_t wert) {
  uint16_t w = static_cast<uint16_t>(wert);
  if (w == 0) w = 1;
  if (w > 127) w = 127;
  return w;
}

plat::LResult druckfensterproc(plat::Hwnd, uint32_t msg, plat::WParam wparam, plat::LParam) {
  if (msg == plat::WM_INITDIALOG) return 1;
  if (msg == plat::WM_COMMAND) {
    if ((wparam & 0xFFFF) == abbruchbuttonid) druckabbruch = true;
    return 1;
  }
  return 0;
}

bool druckabbruchproc(plat::Hdc, int) {
  plat::processEvents();
  return !druckabbruch;
}

plat::DlgTemplate druckfenstervorlage() {
  using namespace plat;
  DlgTemplate t;
  t.style = uint32_t(WS_POPUP) | uint32_t(WS_VISIBLE) | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER | DS_SETFONT;
  t.x = 13;
  t.y = 26;
  t.cx = 188;
  t.cy = 47;
  t.title = "Ausgabe";
  t.pointSize = 8;
  t.face = "MS Sans Serif";
  t.items.push_back({SS_CENTER, 5, 1, 182, 12, 10, CtlClass::statik, "Drucker"});
  t.items.push_back({uint32_t(BS_PUSHBUTTON) | uint32_t(WS_TABSTOP), 65, 23, 58, 14, abbruchbuttonid, CtlClass::button, "&abbrechen"});
  return t;
}

}  // namespace

void druckerdcloeschen(plat::Hdc& dc) {
  if (dc) plat::deleteDC(dc);
  dc = nullptr;
}

bool kopienuebernehmen(int32_t eingabe, plat::Hdc& dc, std::string& warnung) {
  const uint16_t vorher = kopien;
  kopien = uint16_t(std::clamp<int32_t>(eingabe, 1, std::min<int32_t>(maxkopien, 127)));
  if (kopien == vorher) return true;
  druckerdcloeschen(dc);
  kopienschreiben();
  dc = druckerdcerzeugen();
  if (!dc) return false;
  druckerkennwerte(dc, warnung);
  return true;
}

bool ausrichtungwechseln(plat::Hdc& dc, std::string& warnung) {
  druckerdcloeschen(dc);
  if (druckhochformat)
    querformatsetzen();
  else
    hochformatsetzen();
  // The user's orientation: the next print no longer turns the paper to the sheet.
  if (druckerdevmode) druckerdevmode->paperChosen = true;
  dc = druckerdcerzeugen();
  if (!dc) return false;
  druckerkennwerte(dc, warnung);
  return true;
}

plat::Hdc druckerdcerzeugen() {
  druckerfestlegen();
  if (!druckerdevnames) return nullptr;
  druckerport = druckerdevnames->port;
  druckername = druckerdevnames->device;
  plat::Hdc dc = plat::createPrinterDC(*druckerdevnames, druckerdevmode ? &*druckerdevmode : nullptr);
  if (!dc) druckfehlermelden();
  return dc;
}

bool druckfehlermelden() {
  const plat::PrintFailure f = plat::lastPrintFailure();
  const std::string grund = f.reason.empty() ? std::string() : f.reason + "|";
  switch (f.kind) {
    case plat::PrintFailure::fileOpen:
      dialogmeldungton("Fehler", "Kann Datei |" + f.name + "|" + "nicht öffnen !|" + grund, "OK      |", 1, 0);
      return true;
    case plat::PrintFailure::fileWrite:
      dialogmeldungton("Fehler", "Kann Datei |" + f.name + "|" + "nicht schreiben !|" + grund, "OK      |", 1, 0);
      return true;
    case plat::PrintFailure::queue: {
      // A printer that has gone leaves the choice to the default printer, or
      // the PDF printer when the system has none: the box names the one now
      // chosen. A service that does not answer leaves its printers chosen.
      std::string statt;
      if (druckerdevnames && f.service.empty()) {
        plat::DevMode m;
        plat::DevNames n;
        if (!plat::printerSelection(druckerdevnames->device, m, n)) {
          druckerstandard(blattfenster);
          if (druckerdevnames) statt = "Gewählt ist nun der Drucker " + druckerdevnames->device + "|";
        }
      }
      // Four lines at most: the printer, the reason, the printer now chosen.
      dialogmeldungton("Fehler",
                       "Der Auftrag konnte nicht an den Drucker|" + f.name + " übergeben werden !|" +
                           (f.service.empty() ? grund : "Druckdienst nicht erreichbar: " + f.service + "|") + statt,
                       "OK      |", 1, 0);
      return true;
    }
    default: return false;
  }
}

bool papiernachbild(const plat::DevMode& m, double breite, double hoehe, std::string& papier, int16_t& ausrichtung) {
  if (!(breite > 0.0) || !(hoehe > 0.0)) return false;
  const std::vector<plat::Paper> papiere = plat::printerPapers(m.device);
  if (papiere.empty()) return false;
  papier = m.paper;
  ausrichtung = m.orientation;
  // The printable area holds the picture upright or turned; the default paper
  // (first) when it does, else the smallest that does.
  auto haelt = [&](const plat::Paper& p, bool quer) {
    const double w = p.width - p.left - p.right, h = p.height - p.top - p.bottom;
    const double tol = 0.5;
    return quer ? breite <= h + tol && hoehe <= w + tol : breite <= w + tol && hoehe <= h + tol;
  };
  auto passt = [&](const plat::Paper& p) { return haelt(p, false) || haelt(p, true); };
  const plat::Paper* wahl = nullptr;
  if (passt(papiere.front())) {
    wahl = &papiere.front();
  } else {
    for (const plat::Paper& p : papiere)
      if (p.name != plat::customPaperName && passt(p) && (!wahl || p.width * p.height < wahl->width * wahl->height))
        wahl = &p;
  }
  if (!wahl) {
    // None holds it: the printer's paper, turned as the picture is.
    ausrichtung = breite > hoehe ? 2 : 1;
    return true;
  }
  papier = wahl->name;
  // The orientation stays when the paper holds the picture so.
  const bool quer = m.orientation == 2;
  if (!haelt(*wahl, quer)) ausrichtung = quer ? 1 : 2;
  return true;
}

void papierfuerbild(double breite, double hoehe) {
  druckerfestlegen();
  if (!druckerdevmode || druckerdevmode->paperChosen) return;
  plat::DevMode& m = *druckerdevmode;
  papiernachbild(m, breite, hoehe, m.paper, m.orientation);
}

namespace {

// The page's length in mm from its pixels and pixel density: the device's
// size in mm is whole millimetres, and a page of 279.4 mm taken as 279 would
// print every picture 0.14 % too large.
double seitenmm(plat::Hdc dc, int32_t px, int dpiindex, int mmindex) {
  const int dpi = plat::getDeviceCaps(dc, dpiindex);
  if (dpi > 0 && px > 0) return px * 25.4 / dpi;
  return plat::getDeviceCaps(dc, mmindex);
}

}  // namespace

void druckerkennwerte(plat::Hdc dc, std::string& warnung) {
  tkernzustand& k = kernzustand;
  k.druckerbreitepx = plat::getDeviceCaps(dc, plat::HORZRES);
  k.druckerhoehepx = plat::getDeviceCaps(dc, plat::VERTRES);
  k.druckerbreitemm = seitenmm(dc, k.druckerbreitepx, plat::LOGPIXELSX, plat::HORZSIZE);
  k.druckerhoehemm = seitenmm(dc, k.druckerhoehepx, plat::LOGPIXELSY, plat::VERTSIZE);
  const int ax = plat::getDeviceCaps(dc, plat::ASPECTX);
  k.druckerseitenverhaeltnis = ax != 0 ? double(plat::getDeviceCaps(dc, plat::ASPECTY)) / ax : 1.0;
  warnung = plat::getDeviceCaps(dc, plat::TECHNOLOGY) == plat::DT_PLOTTER ? ud("Dies ist ein Plotter !|") : "";
}

std::string geraetegroessetext() {
  const tkernzustand& k = kernzustand;
  auto ganz = [](double mm) { return ganzzahltext(int32_t(std::lround(mm)), 0); };
  return ud("Ausgabegerät [mm]   x = ") + ganz(k.druckerbreitemm) + " ; y = " + ganz(k.druckerhoehemm);
}

void druckereinstellunglesen() {
  druckerfestlegen();
  if (!druckerdevmode) return;
  druckhochformat = druckerdevmode->orientation == 1;
  kopien = kopienbegrenzt(druckerdevmode->copies);
  if (druckername.empty() || druckerport.empty())
    maxkopien = 1;
  else
    maxkopien = kopienbegrenzt(plat::deviceCopies(druckername, druckerport));
  if (kopien > maxkopien) kopien = maxkopien;
}

void druckernamelesen(std::string& name) {
  druckerfestlegen();
  name = druckerdevnames ? druckerdevnames->device : std::string();
  druckername = name;
}

void kopienschreiben() {
  if (druckerdevmode) druckerdevmode->copies = static_cast<int16_t>(kopien);
}

void querformatsetzen() {
  if (druckerdevmode) druckerdevmode->orientation = 2;
}

void hochformatsetzen() {
  if (druckerdevmode) druckerdevmode->orientation = 1;
}

namespace {

// A custom paper between a stamp and a plotter roll.
bool masspasst(double b, double h) { return b >= 10.0 && b <= 5000.0 && h >= 10.0 && h <= 5000.0; }

// What the set-up shows and takes: the printer, its papers and the one
// chosen, the custom paper's size and the orientation. Until the user
// chooses a paper, a print of the sheet takes the paper that holds it: the
// set-up then shows that paper and says so.
struct einrichtung {
  std::vector<std::string> namen;
  std::string drucker;
  plat::DevMode modus;
  double bildbreite = 0, bildhoehe = 0;
  std::vector<plat::Paper> papiere;
  int32_t papierwahl = 0;  // from 1; 0: none
  double pb = 210.0, ph = 297.0;
  bool hoch = true;
  // The sheet's paper and orientation on the printer shown; empty: the paper is the user's.
  std::string bildpapier;
  bool bildhoch = true;
  // The printer in force while the print service does not answer: still
  // shown and kept, as the next print goes to it.
  std::string fern;
  // The printer in force that the service no longer has: another is offered.
  std::string weg;
  // What the set-up offers of itself for the printer shown: the paper in
  // force, the sheet's or the printer's default. Only another one is the user's.
  std::string vorgabepapier;
  bool vorgabehoch = true;
  double vorgabepb = 0, vorgabeph = 0;

  // The dialog's items.
  int32_t combo = 0, papiercombo = 0, breitefeld = 0, hoehefeld = 0, hinweis = 0, hochknopf = 0, querknopf = 0, ok = 0;

  bool eigenes(int32_t wahl) const {
    return wahl >= 1 && wahl <= int32_t(papiere.size()) && papiere[size_t(wahl - 1)].name == plat::customPaperName;
  }

  // The papers of the printer shown, the one to show chosen: the sheet's
  // while the paper follows the sheet, else the one wished for.
  void papierefuer(const std::string& wunsch) {
    papiere = plat::printerPapers(drucker);
    plat::DevMode m = modus;
    m.device = drucker;
    m.paper = wunsch;
    m.orientation = hoch ? 1 : 2;
    int16_t ausrichtung = m.orientation;
    const bool nachblatt = !modus.paperChosen && papiernachbild(m, bildbreite, bildhoehe, m.paper, ausrichtung);
    if (nachblatt) hoch = bildhoch = ausrichtung != 2;
    plat::Paper aktuell;
    if (!plat::selectedPaper(m, aktuell) && !papiere.empty()) aktuell = papiere.front();
    bildpapier = nachblatt ? aktuell.name : std::string();
    vorgabepapier = aktuell.name;
    vorgabehoch = nachblatt ? bildhoch : modus.orientation != 2;
    vorgabepb = pb;
    vorgabeph = ph;
    papierwahl = papiere.empty() ? 0 : 1;
    for (size_t i = 0; i < papiere.size(); ++i)
      if (papiere[i].name == aktuell.name) papierwahl = int32_t(i) + 1;
  }

  // The size of the paper chosen; the custom paper's as typed.
  std::pair<double, double> groesse(int32_t wahl) const {
    if (wahl >= 1 && wahl <= int32_t(papiere.size()) && !eigenes(wahl))
      return {papiere[size_t(wahl - 1)].width, papiere[size_t(wahl - 1)].height};
    return {pb, ph};
  }

  std::string hinweistext(int32_t wahl) const {
    return !bildpapier.empty() && wahl >= 1 && wahl <= int32_t(papiere.size()) &&
                   papiere[size_t(wahl - 1)].name == bildpapier
               ? ud("Papier nach der Blattgröße gewählt")
               : std::string();
  }

  void aufbauen(tdiavemo& d, const std::string& dienst);
  void groessezeigen(tdiavemo& d, plat::Hwnd h);
  void eigenesmerken(plat::Hwnd h);
  void beiauswahl(tdiavemo& d, plat::Hwnd h, int32_t nr);
  // The values of the closed dialog; false when a typed size is refused.
  bool uebernehmen(tdiavemo& d);
};

void einrichtung::aufbauen(tdiavemo& d, const std::string& dienst) {
  std::string liste;
  int32_t wahl = 1;
  for (size_t i = 0; i < namen.size(); ++i) {
    liste += namen[i] + "|";
    if (namen[i] == drucker) wahl = int32_t(i) + 1;
  }
  std::string papierliste;
  for (const plat::Paper& p : papiere) papierliste += ud(p.name) + "|";
  const auto [b, h] = groesse(papierwahl);
  d.init(blattfenster, ud("Drucker einrichten"), 1);
  // The labels' letters and Tab reach every choice, as in the system's own printer set-up.
  d.add(0, 0, ud("&Drucker:"), 1, 1);
  combo = d.addcombo(120, 0, liste, 300, 200, wahl, 1);
  d.add(0, 40, ud("&Papier:"), 1, 1);
  papiercombo = d.addcombo(120, 40, papierliste, 300, 200, papierwahl, 1);
  d.add(0, 80, ud("Breite [mm]:"), 1, 1);
  breitefeld = d.add(120, 80, reellzahltext(7, 1, b), 3, 1);
  d.add(220, 80, ud("Höhe [mm]:"), 1, 1);
  hoehefeld = d.add(320, 80, reellzahltext(7, 1, h), 3, 1);
  int32_t y = 120;
  hinweis = 0;
  if (bildbreite > 0.0 && bildhoehe > 0.0) {
    // There whenever the paper may follow the sheet, with room for its text:
    // another printer or paper chosen may bring it or take it away.
    hinweis = d.add(120, y, hinweistext(papierwahl), 1, 1);
    d.setzeplatz(hinweis, ud("Papier nach der Blattgröße gewählt"));
    y += 28;
  }
  if (!fern.empty()) {
    d.add(0, y, ud("Drucker zur Zeit nicht erreichbar:") + " " + fern, 1, 1);
    y += 20;
  }
  if (!weg.empty()) {
    d.add(0, y, ud("Drucker nicht mehr vorhanden:") + " " + weg, 1, 1);
    y += 20;
    d.add(0, y, ud("Ein anderer Drucker wird angeboten."), 1, 1);
    y += 28;
  }
  if (!dienst.empty()) {
    d.add(0, y, ud("Druckdienst nicht erreichbar:"), 1, 1);
    y += 20;
    d.add(0, y, dienstzeile(d, dienst), 1, 1);
    y += 28;
  }
  // The frame reaches 44 units above its row: clear of the lines above.
  y += 36;
  hochknopf = d.add(0, y, ud("&Hochformat"), hoch ? 5 : 6, 1);
  querknopf = d.add(200, y, ud("&Querformat"), hoch ? 6 : 5, 1);
  d.nureiner(1, 1, hochknopf, querknopf);
  d.addumrahmung(0, y, 40, y, ud("Ausrichtung"), 1);
  ok = d.add(0, y + 60, "&OK        ", 8, 0);
  const int32_t abbruch = d.add(150, y + 60, "&Abbruch   ", 7, 0);
  for (int32_t nr : {combo, papiercombo, hochknopf, querknopf, ok, abbruch}) d.tabstop(nr);
  d.setzeaktiv(breitefeld, eigenes(papierwahl));
  d.setzeaktiv(hoehefeld, eigenes(papierwahl));
}

// The size fields show the chosen paper's size; the custom paper's can be typed.
void einrichtung::groessezeigen(tdiavemo& d, plat::Hwnd h) {
  const bool frei = eigenes(papierwahl);
  const auto [b, hh] = groesse(papierwahl);
  for (const auto& [feld, wert] : {std::pair{breitefeld, b}, std::pair{hoehefeld, hh}}) {
    d.setzeaktiv(feld, frei);
    plat::setDlgItemText(h, feld + 100, reellzahltext(7, 1, wert));
    plat::enableDlgItem(h, feld + 100, frei);
  }
  if (hinweis) plat::setDlgItemText(h, hinweis + 100, hinweistext(papierwahl));
}

// A custom size typed before another paper is chosen is kept for the custom paper.
void einrichtung::eigenesmerken(plat::Hwnd h) {
  if (!eigenes(papierwahl)) return;
  double b = 0, hh = 0;
  if (textzureell(plat::getDlgItemText(h, breitefeld + 100), b, false) &&
      textzureell(plat::getDlgItemText(h, hoehefeld + 100), hh, false) && masspasst(b, hh)) {
    pb = b;
    ph = hh;
  }
}

void einrichtung::beiauswahl(tdiavemo& d, plat::Hwnd h, int32_t nr) {
  if (nr == combo) {
    const int32_t k = plat::listGetCurSel(plat::getDlgItem(h, combo + 100)) + 1;
    if (k < 1 || k > int32_t(namen.size()) || namen[size_t(k - 1)] == drucker) return;
    eigenesmerken(h);
    // Another printer: its own papers, the sheet's or its default; a paper
    // chosen for the printer before is not one of them.
    drucker = namen[size_t(k - 1)];
    hoch = !plat::isDlgButtonChecked(h, querknopf + 100);
    modus.paperChosen = false;
    papierefuer("");
    const plat::Hwnd c = plat::getDlgItem(h, papiercombo + 100);
    plat::listReset(c);
    for (const plat::Paper& p : papiere) plat::listAddString(c, ud(p.name));
    plat::listSetCurSel(c, papierwahl - 1);
    plat::checkDlgButton(h, hochknopf + 100, hoch);
    plat::checkDlgButton(h, querknopf + 100, !hoch);
  } else if (nr == papiercombo) {
    eigenesmerken(h);
    papierwahl = plat::listGetCurSel(plat::getDlgItem(h, papiercombo + 100)) + 1;
  } else {
    return;
  }
  groessezeigen(d, h);
}

bool einrichtung::uebernehmen(tdiavemo& d) {
  const int32_t nr = d.getcombo(combo);
  if (nr >= 1 && nr <= int32_t(namen.size()) && namen[size_t(nr - 1)] != drucker) {
    // Chosen without its notice: the printer with the sheet's paper, or its default.
    drucker = namen[size_t(nr - 1)];
    modus.paperChosen = false;
    papierefuer("");
    return true;
  }
  hoch = !d.getbool(querknopf);
  const int32_t pn = d.getcombo(papiercombo);
  if (pn >= 1 && pn <= int32_t(papiere.size())) papierwahl = pn;
  if (eigenes(papierwahl)) {
    double b = pb, h = ph;
    d.getdoub(breitefeld, b);
    d.getdoub(hoehefeld, h);
    if (!masspasst(b, h)) {
      dialogmeldungton("Hinweis", "Fehlerhafte Eingabe !|", "  OK  |", 1, 0);
      return false;
    }
    pb = b;
    ph = h;
  }
  return true;
}

}  // namespace

// The set-up: the printer from the platform's list, its paper and the
// orientation. The paper list follows the printer as soon as it is chosen;
// the size fields show the chosen paper's size and take one typed only for
// the custom paper. What OK takes is what the next print uses.
bool druckereinrichten(double bildbreite, double bildhoehe) {
  druckerfestlegen();
  einrichtung e;
  e.namen = plat::printerNames();
  e.drucker = druckerdevnames ? druckerdevnames->device : std::string();
  const std::string dienst = plat::unreachablePrintService();
  // While the print service does not answer, the printer in force is shown
  // with its paper and orientation and says so; one that has gone is
  // replaced by the first one that can be reached, and named.
  if (!dienst.empty() && !e.drucker.empty() && e.drucker != plat::pdfPrinterName) e.fern = e.drucker;
  if (std::find(e.namen.begin(), e.namen.end(), e.drucker) == e.namen.end()) {
    if (!e.fern.empty()) {
      e.namen.insert(e.namen.begin(), e.fern);
    } else {
      e.weg = e.drucker;
      e.drucker = e.namen.front();
    }
  }
  e.modus = druckerdevmode ? *druckerdevmode : plat::DevMode{};
  if (!druckerdevnames || e.drucker != druckerdevnames->device) {
    e.modus.paper.clear();
    e.modus.paperChosen = false;
  }
  e.bildbreite = bildbreite;
  e.bildhoehe = bildhoehe;
  if (e.modus.paperWidth > 0 && e.modus.paperHeight > 0) {
    e.pb = e.modus.paperWidth;
    e.ph = e.modus.paperHeight;
  }
  e.hoch = e.modus.orientation != 2;
  e.papierefuer(e.modus.paper);
  for (;;) {
    tdiavemo& d = *mydiavemo;
    e.aufbauen(d, dienst);
    d.beiauswahl = [&](plat::Hwnd h, int32_t nr) { e.beiauswahl(d, h, nr); };
    systemdialogoffen = true;
    const int32_t ende = d.doit(false);
    d.beiauswahl = nullptr;
    systemdialogoffen = false;
    if (ende != e.ok) return false;
    if (e.uebernehmen(d)) break;
  }
  plat::DevMode neu;
  plat::DevNames neunamen;
  if (druckerdevnames && druckerdevmode && e.drucker == druckerdevnames->device) {
    // The printer in force keeps its names, also while it cannot be reached.
    neu = *druckerdevmode;
    neunamen = *druckerdevnames;
  } else if (!plat::printerSelection(e.drucker, neu, neunamen)) {
    return false;
  }
  if (druckerdevmode) neu.copies = druckerdevmode->copies;
  neu.orientation = e.hoch ? 1 : 2;
  if (e.papierwahl >= 1) neu.paper = e.papiere[size_t(e.papierwahl - 1)].name;
  neu.paperWidth = e.pb;
  neu.paperHeight = e.ph;
  // The paper the set-up offered of itself (the sheet's, the one in force
  // or the printer's default) stays as it was; one the user chose is the user's.
  neu.paperChosen = e.modus.paperChosen || neu.paper != e.vorgabepapier || e.hoch != e.vorgabehoch ||
                    (e.eigenes(e.papierwahl) && (e.pb != e.vorgabepb || e.ph != e.vorgabeph));
  druckerdevmode = neu;
  druckerdevnames = neunamen;
  return true;
}

int32_t posterseiten(double laenge, double schritt) {
  if (!(schritt > 0.0) || !(laenge >= 0.0)) return 1;
  const double q = laenge / schritt;
  if (!(q < double(hoechstseiten))) return hoechstseiten + 1;
  // A picture that fills its pages exactly needs no further, empty page.
  const double ganz = std::round(q);
  if (ganz >= 1.0 && std::fabs(q - ganz) < 1e-9) return int32_t(ganz);
  return int32_t(q) + 1;
}

namespace {

// One direction of the poster in the printer's pixels, where the kernel puts
// the picture and each page.
struct posterachse {
  double bild = 0.0;     // the picture's length
  double schritt = 0.0;  // a page's advance: its pixels less the overlap's share
  int32_t seite = 0;     // the page's pixels
  // The paper's rounding: the toolkit gives a page in whole points, and a
  // queue its own sizes, so a sheet of the paper's size may be up to a point
  // longer than the page's pixels.
  double rundung = 0.0;

  // The first pixel of page i (from 0), as the kernel rounds its offset.
  double anfang(int32_t i) const { return std::round(i * schritt); }
  // Page i reaches the picture's far edge.
  bool endet(int32_t i) const { return bild <= anfang(i) + seite + rundung; }
};

// A picture laenge mm long, drawn at pxjemm printer pixels per mm, on pages
// of seitepx pixels or seitemm millimetres; false without a usable page.
bool posterachsebilden(double laenge, double pxjemm, int32_t seitepx, double seitemm, double ueberlappung,
                       posterachse& a) {
  if (seitepx <= 0 || !(seitemm > 0.0) || !(pxjemm > 0.0) || !(laenge >= 0.0)) return false;
  a = {laenge * pxjemm, seitepx * (seitemm - ueberlappung) / seitemm, seitepx, pxjemm * 25.4 / 72.0};
  return a.schritt > 0.0;
}

// The pages up to the first that reaches the picture's far edge; at least 1.
int32_t posterrichtung(double laenge, double pxjemm, int32_t seitepx, double seitemm, double ueberlappung) {
  posterachse a;
  if (!posterachsebilden(laenge, pxjemm, seitepx, seitemm, ueberlappung, a))
    return posterseiten(laenge, seitemm - ueberlappung);
  const double q = (a.bild - a.seite - a.rundung) / a.schritt;
  if (!(q < double(hoechstseiten - 1))) return hoechstseiten + 1;
  // The quotient's guess, then set right where the offsets' rounding decides.
  int32_t n = std::max(1, int32_t(std::ceil(q)) + 1);
  while (n > 1 && a.endet(n - 2)) --n;
  while (n <= hoechstseiten && !a.endet(n - 1)) ++n;
  return n;
}

// Pixels beyond the far edge of the page that ends the picture that it
// draws on its last pixel: the paper's rounding, and the pixels the kernel
// adds (the picture's edge lies a pixel past its last, its x mapping one
// more, and the rounding of its scale up to two).
int32_t posterueberhang(double pxjemm) { return int32_t(std::ceil(pxjemm * 25.4 / 72.0)) + 4; }

// The kernel's scale: the page's pixels over its millimetres of height.
double druckerpxjemm() {
  const tkernzustand& k = kernzustand;
  return k.druckerhoehemm > 0 ? double(k.druckerhoehepx) / k.druckerhoehemm : 0.0;
}

}  // namespace

void posterraster(double breite, double hoehe, double zoom, double ox, double oy, int32_t& spalten, int32_t& zeilen) {
  const tkernzustand& k = kernzustand;
  const double pxjemm = druckerpxjemm();
  spalten =
      posterrichtung(zoom * breite, pxjemm * k.druckerseitenverhaeltnis, k.druckerbreitepx, k.druckerbreitemm, ox);
  zeilen = posterrichtung(zoom * hoehe, pxjemm, k.druckerhoehepx, k.druckerhoehemm, oy);
}

void posterseitesetzen(int32_t seite, int32_t spalten, int32_t zeilen) {
  tkernzustand& k = kernzustand;
  spalten = std::max(1, spalten);
  const int32_t spalte = (seite - 1) % spalten, zeile = (seite - 1) / spalten;
  k.druckversatz.x = k.druckerbreitemm * spalte - spalte * k.ueberlappungx;
  k.druckversatz.y = k.druckerhoehemm * zeile - zeile * k.ueberlappungy;
  const double pxjemm = druckerpxjemm();
  k.druckueberhangpx = {spalte >= spalten - 1 ? posterueberhang(pxjemm * k.druckerseitenverhaeltnis) : 0,
                        zeile >= zeilen - 1 ? posterueberhang(pxjemm) : 0};
}

namespace {

// One pass of the print dialog: the values it shows and the items that hold them.
struct druckpass {
  double zoom = 1.0, ox = 0.0, oy = 0.0;
  int32_t n = 1, c = 1;
  int32_t knopfa = 0, knopfb = 0, knopfc = 0, zoomfeld = 0, oxfeld = 0, oyfeld = 0, vonfeld = 0, bisfeld = 0,
          kopienfeld = 0, abbruch = 0;
};

void druckdialogaufbauen(druckpass& p, int32_t ersteseite, int32_t letzteseite, double breite, double hoehe,
                         const std::string& dienst) {
  tdiavemo& d = *mydiavemo;
  d.init(blattfenster, ud("Drucken"), 1);
  std::string name;
  druckernamelesen(name);
  int32_t y = 0;
  d.add(0, y, ud("Ausgabegerät: ") + name, 1, 1);
  y += 20;
  d.add(0, y, geraetegroessetext(), 1, 1);
  y += 20;
  d.add(0, y, ud("Bild [mm]   x = ") + reellzahltext(1, 1, breite) + " ; y = " + reellzahltext(1, 1, hoehe), 1, 1);
  d.addumrahmung(0, 0, 48, y, ud("Blattgrößen"), 1);
  y += 56;
  const int32_t ystart = y;
  p.knopfa = d.add(0, y, ud("Drucker einstellen / wechseln"), 9, 1);
  p.knopfb = d.add(270, y, ud(druckhochformat ? "Hoch&format " : "Quer&format "), 9, 1);
  // Why the system's printers are missing from the set-up.
  if (!dienst.empty()) {
    y += 28;
    d.add(0, y, ud("Druckdienst nicht erreichbar:"), 1, 1);
    y += 20;
    d.add(0, y, dienstzeile(d, dienst), 1, 1);
  }
  d.addumrahmung(0, ystart, 48, y, ud("Drucker"), 1);
  y += 56;
  const int32_t ystart2 = y;
  d.add(0, y, ud("Zoomfaktor:"), 1, 1);
  p.zoomfeld = d.add(170, y, reellzahltext(6, 3, p.zoom), 3, 1);
  p.knopfc = d.add(270, y, ud("ein&passen  "), 9, 1);
  d.addtooltiptxt(p.knopfc, ud("Zoomfaktor für 1 Seite"), 1);
  y += 28;
  d.add(0, y, ud("Überlappung x [mm]:"), 1, 1);
  p.oxfeld = d.add(170, y, reellzahltext(6, 3, p.ox), 3, 1);
  y += 28;
  d.add(0, y, ud("Überlappung y [mm]:"), 1, 1);
  p.oyfeld = d.add(170, y, reellzahltext(6, 3, p.oy), 3, 1);
  y += 28;
  if (p.n <= 1)
    d.add(0, y, ud("Es wird ") + ganzzahltext(p.n, 0) + ud(" Seite ausgegeben."), 1, 1);
  else
    d.add(0, y,
          ud("Ausgabe von ") + ganzzahltext(p.n, 0) + ud(" Seiten (") + ganzzahltext(p.c, 0) + ud(" nebeneinander)"),
          1, 1);
  p.vonfeld = p.bisfeld = 0;
  if (p.n > 1) {
    y += 28;
    d.add(0, y, ud("Ausgabe der Seiten"), 1, 1);
    p.vonfeld = d.add(200, y, ganzzahltext(ersteseite, 2), 2, 1);
    d.add(250, y, ud("bis"), 1, 1);
    p.bisfeld = d.add(300, y, ganzzahltext(letzteseite, 2), 2, 1);
  }
  d.addumrahmung(0, ystart2, 48, y, ud("Ausgabe einstellen"), 1);
  y += 56;
  p.kopienfeld = d.add(20, y, ganzzahltext(kopien, 2), maxkopien > 1 ? 2 : 1, 1);
  d.addumrahmung(0, y, 16, y, ud("Anzahl Kopien"), 1);
  d.add(180, y, "&OK        ", 8, 0);
  p.abbruch = d.add(300, y, "&Abbruch   ", 7, 0);
}

std::string bereich(double von, double bis, int32_t stellen) {
  return reellzahltext(1, stellen, von) + " – " + reellzahltext(1, stellen, bis);
}

// The pages a print of breite x hoehe mm takes at this zoom and overlaps.
int64_t posterseitenzahl(double breite, double hoehe, double zoom, double ox, double oy) {
  int32_t c = 1, r = 1;
  posterraster(breite, hoehe, zoom, ox, oy, c, r);
  return int64_t(c) * r;
}

// The largest i in [von, bis] that passt takes, for a passt that takes all
// up to some i and none above; von - 1 when it takes none.
template <class F>
int32_t groesstesgenommen(int32_t von, int32_t bis, F passt) {
  int32_t gut = von - 1;
  while (von <= bis) {
    const int32_t mitte = von + (bis - von) / 2;
    if (passt(mitte)) {
      gut = mitte;
      von = mitte + 1;
    } else {
      bis = mitte - 1;
    }
  }
  return gut;
}

// An overlap leaves each page an advance and shares at most half the picture.
bool ueberlappungpasst(double o, double zoom, double bild, double seite) {
  return o >= 0.0 && o <= 0.5 * zoom * bild && o < seite;
}

// The overlaps that fit, as the fields show them (one decimal, rounded down).
std::string ueberlappungsbereich(double zoom, double bild, double seite) {
  const double grenze = std::max(0.0, std::min(0.5 * zoom * bild, seite - 0.1));
  return bereich(0.0, std::floor(grenze * 10.0) / 10.0, 1);
}

std::string hoechstseitentext() {
  return "(" + ud("höchstens") + " " + ganzzahltext(hoechstseiten, 0) + " " + ud("Seiten") + ")";
}

// Checks the values typed; a value refused goes back to the one in force
// (vorher) and its line, with the range it must lie in, goes to fehler (for
// the box, which translates it).
// An overlap not smaller than the page would leave no page advance. A value
// that makes more pages than a print takes is refused at its own field, the
// fields checked in their order (zoom, overlap x, overlap y), each with the
// values accepted before it and those in force after it; the values in force
// make no more pages (seitenhalten), so neither do the values accepted.
void eingabepruefen(druckpass& p, const druckpass& vorher, int32_t& ersteseite, int32_t& letzteseite,
                    int32_t ersteseite0, int32_t letzteseite0, double breite, double hoehe, std::string& fehler) {
  const tkernzustand& k = kernzustand;
  auto nimmt = [&](double zoom, double ox, double oy) {
    return posterseitenzahl(breite, hoehe, zoom, ox, oy) <= hoechstseiten;
  };
  if (!(p.zoom >= 0.1 && p.zoom <= 2.0)) {
    fehler += "Zoomfaktor: " + bereich(0.1, 2.0, 1) + "|";
    p.zoom = vorher.zoom;
  } else if (!nimmt(p.zoom, vorher.ox, vorher.oy)) {
    const int32_t z = groesstesgenommen(100, int32_t(std::floor(p.zoom * 1000.0)),
                                        [&](int32_t i) { return nimmt(i / 1000.0, vorher.ox, vorher.oy); });
    fehler += "Zoomfaktor: " + bereich(0.1, std::max(z, 100) / 1000.0, 3) + " " + hoechstseitentext() + "|";
    p.zoom = vorher.zoom;
  }
  auto ueberlappung = [&](double& o, double o0, double bild, double seite, const char* text, auto mit) {
    if (ueberlappungpasst(o, p.zoom, bild, seite)) {
      if (mit(o)) return;
      const int32_t g = groesstesgenommen(0, int32_t(std::floor(o * 10.0)), [&](int32_t i) { return mit(i / 10.0); });
      fehler += std::string(text) + " " + bereich(0.0, std::max(g, 0) / 10.0, 1) + " " + hoechstseitentext() + "|";
      o = o0;
      return;
    }
    fehler += std::string(text) + " " + ueberlappungsbereich(p.zoom, bild, seite) + "|";
    o = o0;
  };
  ueberlappung(p.ox, vorher.ox, breite, k.druckerbreitemm, "Überlappung x [mm]:",
               [&](double o) { return nimmt(p.zoom, o, vorher.oy); });
  ueberlappung(p.oy, vorher.oy, hoehe, k.druckerhoehemm, "Überlappung y [mm]:",
               [&](double o) { return nimmt(p.zoom, p.ox, o); });
  if (ersteseite < 1 || ersteseite > p.n || letzteseite < 1 || letzteseite > p.n || ersteseite > letzteseite) {
    fehler += "Ausgabe der Seiten " + bereich(1, p.n, 0) + "|";
    ersteseite = ersteseite0;
    letzteseite = letzteseite0;
  }
}

// The zoom at which the picture fits one page ("einpassen"), never above 1.
double einpassenzoom(double breite, double hoehe) {
  const tkernzustand& k = kernzustand;
  double z = 1.0;
  if (breite > 0.0 && hoehe > 0.0) z = std::min(k.druckerbreitemm / breite, k.druckerhoehemm / hoehe) * 0.995;
  return z > 1.0 ? 1.0 : z;
}

// Values in force that no longer fit (the printer, its paper or orientation
// changed since they were accepted) are held: an overlap the page no longer
// takes goes to 0; where the overlaps make more pages than a print takes,
// both go to 0, and where that is not enough the zoom to the one that fits
// the picture on a page. The user is told. The dialog then shows the page
// count that is printed, and its fields take what it shows.
void seitenhalten(druckpass& p, double breite, double hoehe) {
  const tkernzustand& k = kernzustand;
  std::string wort;
  auto halten = [&](double& o, double bild, double seite, const char* text) {
    if (ueberlappungpasst(o, p.zoom, bild, seite)) return;
    wort += ud(text) + " " + reellzahltext(1, 1, o) + " " + ud("passt nicht mehr") + " (" +
            ueberlappungsbereich(p.zoom, bild, seite) + "), " + ud("auf 0 gesetzt") + ".|";
    o = 0.0;
  };
  halten(p.ox, breite, k.druckerbreitemm, "Überlappung x [mm]:");
  halten(p.oy, hoehe, k.druckerhoehemm, "Überlappung y [mm]:");
  if (posterseitenzahl(breite, hoehe, p.zoom, p.ox, p.oy) > hoechstseiten) {
    std::string mehr = ud("Überlappungen auf 0 gesetzt");
    p.ox = p.oy = 0.0;
    if (posterseitenzahl(breite, hoehe, p.zoom, p.ox, p.oy) > hoechstseiten) {
      p.zoom = einpassenzoom(breite, hoehe);
      mehr += ", " + ud("Zoomfaktor auf") + " " + reellzahltext(1, 3, p.zoom);
    }
    wort += ud("Mehr als") + " " + ganzzahltext(hoechstseiten, 0) + " " + ud("Seiten") + ": " + mehr + ".|";
  }
  if (!wort.empty()) dialogmeldung("Hinweis", wort, "OK    |", 1, 1);
}

}  // namespace

bool druckdialog(int32_t& ersteseite, int32_t& letzteseite, int32_t& proreihe, double breite, double hoehe) {
  tkernzustand& k = kernzustand;
  druckabbruch = false;
  sanduhr(1);
  gdiaufraeumen();
  papierfuerbild(breite, hoehe);
  plat::Hdc dc = druckerdcerzeugen();
  if (!dc) return false;
  std::string warnung;
  druckerkennwerte(dc, warnung);
  if (!warnung.empty()) dialogmeldung("Hinweis", warnung, "OK    |", 1, 1);
  std::string dienst = plat::unreachablePrintService();

  druckpass p;
  p.zoom = k.druckmassstab;
  p.ox = k.ueberlappungx;
  p.oy = k.ueberlappungy;
  ersteseite = 1;
  for (;;) {
    bool ok = true;
    seitenhalten(p, breite, hoehe);
    const druckpass vorher = p;
    int32_t r = 1;
    posterraster(breite, hoehe, p.zoom, p.ox, p.oy, p.c, r);
    p.n = p.c * r;
    const int32_t ersteseite0 = std::min(ersteseite, p.n);
    letzteseite = p.n;
    druckereinstellunglesen();
    druckdialogaufbauen(p, ersteseite, letzteseite, breite, hoehe, dienst);
    tdiavemo& d = *mydiavemo;
    const int32_t wahl = d.doit(false);
    if (wahl == p.abbruch || wahl <= 0) {
      druckerdcloeschen(dc);
      return false;
    }
    // Every button takes what the fields show; "einpassen" sets the zoom and
    // overlaps itself, so only the copies it takes are read for it.
    sanduhr(1);
    if (wahl != p.knopfc) {
      d.getdoub(p.zoomfeld, p.zoom);
      d.getdoub(p.oxfeld, p.ox);
      d.getdoub(p.oyfeld, p.oy);
      if (p.n > 1) {
        d.getint(p.vonfeld, ersteseite);
        d.getint(p.bisfeld, letzteseite);
      } else {
        ersteseite = 1;
        letzteseite = 1;
      }
      std::string fehler;
      eingabepruefen(p, vorher, ersteseite, letzteseite, ersteseite0, p.n, breite, hoehe, fehler);
      if (!fehler.empty()) {
        ok = false;
        dialogmeldungton("Hinweis", "Fehlerhafte Eingabe !|" + fehler, "  OK  |", 1, 0);
      }
    }
    int32_t neuekopien = 1;
    if (maxkopien > 1) d.getint(p.kopienfeld, neuekopien);
    if (!kopienuebernehmen(neuekopien, dc, warnung)) return false;
    if (wahl == p.knopfa) {
      if (druckereinrichten(breite, hoehe)) {
        druckerdcloeschen(dc);
        papierfuerbild(breite, hoehe);
        dc = druckerdcerzeugen();
        if (!dc) return false;
        druckerkennwerte(dc, warnung);
        druckereinstellunglesen();
      }
      dienst = plat::unreachablePrintService();
      ok = false;
    } else if (wahl == p.knopfc) {
      p.zoom = einpassenzoom(breite, hoehe);
      p.ox = 0.0;
      p.oy = 0.0;
      ok = false;
    } else if (wahl == p.knopfb) {
      if (!ausrichtungwechseln(dc, warnung)) return false;
      ok = false;
    }
    if (ok && std::fabs(p.zoom - vorher.zoom) < 0.001 && std::fabs(p.ox - vorher.ox) < 0.001 &&
        std::fabs(p.oy - vorher.oy) < 0.001)
      break;
  }

  k.druckmassstab = p.zoom;
  k.ueberlappungx = p.ox;
  k.ueberlappungy = p.oy;
  if (!druckfensteroeffnen(dc)) {
    druckerdcloeschen(dc);
    return false;
  }
  aktdc = dc;
  proreihe = p.c;
  return true;
}

bool druckfensteroeffnen(plat::Hdc dc) {
  systemdialogoffen = true;
  abbruchbuttonid = 100;
  druckfenster = plat::createDialogIndirect(druckfenstervorlage(), blattfenster, druckfensterproc, 0);
  if (!druckfenster) {
    druckfenster = nullptr;
    systemdialogoffen = false;
    return false;
  }
  plat::setAbortProc(dc, druckabbruchproc);
  plat::showWindow(druckfenster, plat::SW_SHOWNORMAL);
  plat::updateWindow(druckfenster);
  if (blattfenster) plat::enableWindow(blattfenster, false);
  return true;
}

void druckfensterschliessen() {
  if (blattfenster) plat::enableWindow(blattfenster, true);
  if (druckfenster) plat::destroyWindow(druckfenster);
  systemdialogoffen = false;
  druckfenster = nullptr;
}

// The text factor for a pen plotter, asked on every job.
double plottertextfaktorfragen() {
  double f = 0.5;
  tdiavemo& d = *mydiavemo;
  d.init(blattfenster, ud("HP-Plotter"), 1);
  d.add(0, 0, ud("Skalierungsfaktor für Text = "), 1, 1);
  const int32_t feld = d.add(250, 0, reellzahltext(5, 2, f), 3, 1);
  d.add(0, 40, "&OK        ", 8, 0);
  d.doit(false);
  d.getdoub(feld, f);
  if (!(f >= 0.2)) f = 0.2;
  if (f > 4.0) f = 4.0;
  return f;
}

void grafikdrucken(ptrprocallesdarstellen paint, int32_t& welchegraphik, const std::string& dateiname, double breite,
                   double hoehe, const std::string& dokument, bool still) {
  (void)dateiname;  // the shell's paint takes its plot name from its own variable
  tkernzustand& k = kernzustand;
  int32_t erste = 1, letzte = 1, c = 1;
  if (!druckdialog(erste, letzte, c, breite, hoehe)) {
    if (!still) dialogmeldungton("Hinweis", "Ausgabe abgebrochen !|", "OK      |", 1, 0);
    return;
  }
  plat::Hdc dc = aktdc;
  plat::setDlgItemText(druckfenster, 10, druckername);
  welchegraphik = geraet_drucker;
  k.ausgabegeraet = geraet_drucker;

  // The progress window and the sheet window come back however the job ends.
  auto fensterzurueck = druckfensterschliessen;
  auto ende = [&] {
    k.plottertextfaktor = 1.0;
    k.druckueberhangpx = {};
    plat::deleteDC(dc);
    aktdc = nullptr;
    gdiaufraeumen();
    welchegraphik = 0;
    k.ausgabegeraet = geraet_bildschirm;
    if (blattfenster) {
      plat::setFocus(blattfenster);
      plat::invalidateRect(blattfenster, true);
    }
  };

  if (plat::startDoc(dc, dokument) < 0) {
    fensterzurueck();
    plat::setAbortProc(dc, nullptr);
    ende();
    // A file that cannot be created is said; a cancelled file dialog is not.
    druckfehlermelden();
    return;
  }
  int32_t rc = 0;
  bool fertig = false;
  try {
    k.plottertextfaktor = 1.0;
    plat::Point faktor;
    if (plat::scalingFactor(dc, faktor) < 1) plat::beep();
    if (trimmeleerzeichen(druckername).find("HP Plotter") != std::string::npos && k.aktzeichensatz == 0)
      k.plottertextfaktor = plottertextfaktorfragen();

    int32_t spalten = 1, zeilen = 1;
    posterraster(breite, hoehe, k.druckmassstab, k.ueberlappungx, k.ueberlappungy, spalten, zeilen);
    plat::startPage(dc);
    for (int32_t i = erste; !druckabbruch;) {
      posterseitesetzen(i, c, zeilen);
      aktdc = dc;
      if (paint) paint();
      ++i;
      if (i > letzte) break;
      rc = plat::endPage(dc);
      if (rc < 0 || druckabbruch) break;
      plat::startPage(dc);
    }
    k.plottertextfaktor = 1.0;
    plat::setAbortProc(dc, nullptr);
    if (rc >= 0 && !druckabbruch) {
      // The last page's end may still be cancelled; the job then stays unfinished.
      rc = plat::endPage(dc);
      if (rc >= 0 && !druckabbruch) fertig = plat::endDoc(dc) >= 0;
    }
  } catch (...) {
    plat::setAbortProc(dc, nullptr);
    fensterzurueck();
    ende();
    throw;
  }
  fensterzurueck();
  ende();
  // A cancelled or failed job was thrown away with its context: say so.
  if (!fertig && !druckfehlermelden()) dialogmeldungton("Hinweis", "Ausgabe abgebrochen !|", "OK      |", 1, 0);
}
