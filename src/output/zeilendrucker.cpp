/*
 * Prints text line by line to the target in textdruckausgabeart: 0 the printer, 1 a file of the
 * user, 2 a temporary file for the results window, 3 the protocol list. textdruckdialog collects
 * the settings and calls textdruckbeginnen, which opens the file; textzeiledrucken adds lines and
 * breaks pages, and textdruckbeenden completes the last page. Printer output goes to a temporary
 * file first, which seitendrucken reads back and prints page by page. Counters, layout and the
 * open file are globals shared by all these steps, so only one printout can run at a time.
 */
#include "output/zeilendrucker.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <exception>

#include "calc/bodin1993.h"
#include "dialogs/diavemo.h"
#include "dialogs/ergebnisfenster.h"
#include "output/drucken.h"
#include "platform/dc.h"
#include "platform/dialog.h"
#include "platform/printer.h"
#include "platform/system.h"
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

int32_t textdruckschriftgroesse = 8;
uint8_t textdruckausgabeart = 0;
// Entries 1 to 5 are the head texts and 6 is the footer; entry 0 is not used here.
std::array<std::string, 7> kopffusstexte;
// While a page is open, the line on which the latest text stands, counted from 1 and including top
// margin and head.
int32_t textdruckzeile = 1;
int32_t textdruckseite = 1;
// First and last page to put out, both included; compared with textdruckseite, not with the
// printed number that contains the offset.
int32_t textdruckvonseite = 1, textdruckbisseite = 99;
int32_t seitennummeroffset = 0;
int32_t zeilenproseite = 80;
// Line height in device pixels, at least 1. textdruckbeginnen measures it for the printer target
// and seitendrucken places the lines by it.
int32_t druckzeilenhoehe = 0;
int32_t druckzeilenzahl = 0;
int32_t randoben = 2, randunten = 2;
int32_t zeichenprozeile = 0;
int32_t linkerrand = 10;
std::string textdruckfensterdatei;
bool textdruckfenstermoeglich = false;
std::string drkdateiname, drkmaske;
plat::TextFile textdruckdatei;
uint8_t textdruckdialogschalter = 0;
tprotokollliste* protokollliste = nullptr;

void protokollzeileanhaengen(const std::string& zeile) {
  if (protokollliste) protokollliste->zeilen.push_back(zeile);
}

std::string protokollpraefix() { return "Textzeile ohne spezi_spezi_"; }

namespace {

std::string ud(const std::string& s) { return uebersetzedialog(s); }

// Whether the page's head has been written. The line counter alone cannot
// tell: with no top margin and no header the head writes nothing and the
// counter stays at 1, which would keep the page from ever ending.
bool seiteoffen = false;

// A page that holds no text line still ends: margins and footer take at
// most the page less one line.
constexpr int32_t maxzeilen = 10000;

void hinweis(const std::string& text) { dialogmeldungton("Hinweis", text, "  OK  |", 1, 0); }

void ungeeignet(const std::string& name) {
  hinweis("Datei mit Einstellungsdaten:|" + name + "|ungeeignet !|");
}

// Takes over a set that drklesen has accepted. Texts are shifted by one place because entry 0 is
// not used; if fewer than six are given, the remaining ones keep their content. The final check
// may still replace line count and margins.
void werteuebernehmen(const tdrkwerte& w) {
  textdruckschriftgroesse = w.schriftgroesse;
  zeilenproseite = w.zeilen;
  linkerrand = w.links;
  randoben = w.oben;
  randunten = w.unten;
  for (size_t i = 0; i < w.texte.size() && i < 6; ++i) kopffusstexte[i + 1] = w.texte[i];
  druckzeilenpruefen();
}

// Pages outside the range are still laid out and counted, just not written, so the page numbers of
// the others stay right.
bool druckseite() { return textdruckseite >= textdruckvonseite && textdruckseite <= textdruckbisseite; }

// Every line passes through here. The protocol list gets it without the left margin; in the file
// linkerrand blanks precede it, unless it is empty. The position on the page is not advanced here:
// that is left to the callers.
void zeileausgeben(const std::string& zeile, bool roh) {
  if (textdruckausgabeart == 3) {
    // Without a sink the protocol target has nowhere to write.
    if (protokollliste) protokollzeileanhaengen(roh ? protokollpraefix() + zeile : zeile);
    return;
  }
  const std::string z = zeile.empty() ? zeile : std::string(size_t(std::max(linkerrand, 0)), ' ') + zeile;
  if (!druckseite() || !textdruckdatei.isOpen()) return;
  try {
    textdruckdatei.writeLine(z);
    ++druckzeilenzahl;
  } catch (const plat::IoError&) {
    // The output's end reports what could not be written.
  }
}

// Used for margin and head lines only. Text lines are counted by zeilenvorschub before they are
// written, and the lines of the page foot are not counted, because the counter is reset there.
void zeileschreibenundzaehlen(const std::string& zeile) {
  zeileausgeben(zeile, false);
  ++textdruckzeile;
}

void seitenkopfdrucken() {
  if (textdruckausgabeart == 3) return;
  seiteoffen = true;
  for (int32_t i = 0; i < randoben; ++i) zeileschreibenundzaehlen("");
  // n is the last head text with content. Blank ones before it are printed as empty lines, those
  // after it take no room: with texts 1 and 3 filled, n = 3 and the second line is empty.
  int32_t n = 0;
  for (int32_t i = 1; i <= 5; ++i)
    if (!trimmeleerzeichen(kopffusstexte[size_t(i)]).empty()) n = i;
  for (int32_t i = 1; i <= n; ++i) zeileschreibenundzaehlen(kopffusszeile(kopffusstexte[size_t(i)]));
}

void seitenfussdrucken() {
  if (textdruckausgabeart == 3) return;
  const int32_t a = textdruckzeile, b = zeilenproseite - randunten - 2;
  for (int32_t i = a; i <= b; ++i) zeileausgeben("", false);
  // Written even when there is no footer text: each page in the file must have its full length,
  // since seitendrucken cuts pages purely by counting lines.
  zeileausgeben(trimmeleerzeichen(kopffusstexte[6]).empty() ? std::string() : kopffusszeile(kopffusstexte[6]), false);
  for (int32_t i = 0; i < randunten; ++i) zeileausgeben("", false);
  if (textdruckausgabeart == 1 || textdruckausgabeart == 2) druckzeilenzahl = 0;
  textdruckzeile = 1;
  ++textdruckseite;
  seiteoffen = false;
}

void zeilenvorschub() {
  if (textdruckausgabeart == 3) return;
  if (!seiteoffen)
    seitenkopfdrucken();
  else if (textdruckzeile < zeilenproseite - randunten - 1)
    ++textdruckzeile;
  else
    seitenfussdrucken();
}

// a * b / c rounded to the nearest integer, or -1 when c is 0. The product is formed in double, so
// it cannot overflow: 8 points at 600 dots per inch give 8 * 600 / 72 = 66.67, hence 67.
int32_t muldiv(int32_t a, int32_t b, int32_t c) {
  if (c == 0) return -1;
  return int32_t(std::lround(double(a) * double(b) / double(c)));
}

// Both callers pass a negative height, which asks for the character height instead of the cell
// height. The face has a fixed width, so columns aligned with blanks stay aligned. The caller must
// delete the font.
plat::Hfont druckschrifterzeugen(int32_t hoehe) {
  plat::LogFont lf;
  lf.lfHeight = hoehe;
  lf.lfWeight = 10;
  lf.lfPitchAndFamily = 48;
  lf.lfFaceName = "Courier New";
  return plat::createFontIndirect(lf);
}

std::string tempdatei() {
  std::string ordner;
  holetempordner(ordner);
  return ordner + textdrucktempname;
}

// The system's error number when the file could not be written whole, else 0.
int dateischliessen() {
  // A file that is not open counts as success, so this may be called at any time, as
  // textdruckbeginnen does before each start.
  if (!textdruckdatei.isOpen()) return 0;
  try {
    textdruckdatei.close();
  } catch (const plat::IoError& e) {
    textdruckdatei.abandon();
    // An error without a number becomes EIO, because 0 would tell the caller that all went well.
    return e.code() ? e.code() : EIO;
  }
  return 0;
}

void pfeil() { sanduhr(0); }

// The printer target's second half: the pages of the temporary file.
void seitendrucken(const std::string& dokument) {
  const std::string datei = textdruckdatei.path();
  dateischliessen();
  // Removes the temporary file on every way out of the function, including those where it cannot
  // be read or no printer is available.
  struct wegwerfen {
    std::string datei;
    ~wegwerfen() {
      if (!datei.empty()) dateiloeschen(datei);
    }
  } weg{datei};
  std::vector<std::string> zeilen;
  try {
    plat::TextFile f;
    f.openRead(datei);
    while (!f.eof()) zeilen.push_back(f.readLine());
    f.close();
  } catch (const std::exception&) {
    hinweis("Ausgabe abgebrochen !|");
    return;
  }
  plat::Hdc dc = druckerdcerzeugen();
  if (!dc) {
    dialogmeldungton("Hinweis", "Ausgabe abgebrochen !|", "OK      |", 1, 0);
    return;
  }
  tkernzustand& k = kernzustand;
  k.ausgabegeraet = 9999;
  druckabbruch = false;
  if (!druckfensteroeffnen(dc)) {
    plat::deleteDC(dc);
    k.ausgabegeraet = geraet_bildschirm;
    return;
  }
  plat::setDlgItemText(druckfenster, 10, druckername);
  plat::Hfont schrift = nullptr;
  // Holds schrift by reference because the font is created only later; the destructor then sees
  // the final value, or null if startDoc failed. The exits above this point have to release the
  // context and reset the output device themselves.
  struct ende {
    plat::Hdc dc;
    plat::Hfont& schrift;
    ~ende() {
      plat::setAbortProc(dc, nullptr);
      druckfensterschliessen();
      plat::deleteDC(dc);
      if (schrift) plat::deleteObject(schrift);
      gdiaufraeumen();
      kernzustand.ausgabegeraet = geraet_bildschirm;
      if (blattfenster && plat::isWindow(blattfenster)) {
        plat::setFocus(blattfenster);
        plat::invalidateRect(blattfenster, true);
      }
    }
  } aufraeumen{dc, schrift};
  if (plat::startDoc(dc, dokument) < 0) {
    druckfehlermelden();
    return;
  }
  // Margins, heads and footers are already lines of the file, so a printed page is simply the next
  // L lines: with 80 lines the pages start at 0, 80, 160 and so on, and the last may be shorter.
  const int32_t L = std::max(zeilenproseite, 1);
  // Must be the same computation as in textdruckbeginnen, since druckzeilenhoehe was measured
  // there with that font.
  const int32_t hoehe = -muldiv(textdruckschriftgroesse, plat::getDeviceCaps(dc, plat::LOGPIXELSY), 72);
  schrift = druckschrifterzeugen(hoehe);
  bool ok = true;
  for (size_t start = 0; start < zeilen.size() && ok; start += size_t(L)) {
    plat::startPage(dc);
    plat::Hgdiobj alt = plat::selectObject(dc, schrift);
    for (int32_t kz = 1; kz <= L && start + size_t(kz - 1) < zeilen.size(); ++kz)
      plat::textOut(dc, 0, kz * druckzeilenhoehe, zeilen[start + size_t(kz - 1)]);
    // The former font goes back into the context after each page, so that schrift is no longer
    // selected when it is deleted.
    if (alt) plat::selectObject(dc, alt);
    plat::processEvents();
    if (plat::endPage(dc) < 0 || druckabbruch) ok = false;
  }
  // A cancelled or failed job is thrown away with its context.
  if (ok && plat::endDoc(dc) < 0 && !druckfehlermelden())
    dialogmeldungton("Hinweis", "Ausgabe abgebrochen !|", "OK      |", 1, 0);
}

}  // namespace

// Builds a head or footer line: trailing blanks go, a lone full stop gives an empty line, and the
// first # becomes the page number plus offset while further ones vanish. On page 7 "Seite # von #"
// becomes "Seite 7 von ". If number and text together exceed 101 characters, the number is left
// out.
std::string kopffusszeile(const std::string& text) {
  std::string s = text;
  size_t e = s.find_last_not_of(' ');
  s = e == std::string::npos ? std::string() : s.substr(0, e + 1);
  if (trimmeleerzeichen(s) == ".") return std::string();
  const size_t raute = s.find('#');
  if (raute == std::string::npos) return s;
  std::string rest;
  for (char c : s)
    if (c != '#') rest += c;
  const std::string nummer = ganzzahltext(textdruckseite + seitennummeroffset, 0);
  // No # stands before the first one, so its index in s is also the right place in rest.
  if (nummer.size() + rest.size() < 102) rest.insert(raute, nummer);
  return rest;
}

// Reads the first line, six numbers in a fixed order, each with its own range, and then the texts.
// Everything is collected in n and handed over at the end, so false leaves w unchanged. The order
// must match drkschreiben.
bool drklesen(const std::string& name, const std::string& kopf, tdrkwerte& w) {
  try {
    plat::TextFile f;
    f.openRead(name);
    if (f.readLine() != kopf) return false;
    struct bereich {
      int32_t* ziel;
      int32_t min, max;
    };
    tdrkwerte n;
    const bereich felder[] = {{&n.schriftgroesse, 1, 200},
                              {&n.zeilen, 1, maxzeilen},
                              {&n.links, 0, 1000},
                              {&n.oben, 0, maxzeilen},
                              {&n.unten, 0, maxzeilen},
                              {&n.anzahl, 0, 1000000}};
    for (const bereich& b : felder) {
      int32_t v = 0;
      if (f.eof() || !textzuganzzahl(trimmeleerzeichen(f.readLine()), v, false) || v < b.min || v > b.max)
        return false;
      *b.ziel = v;
    }
    // Margins that leave no line for the text would break every line onto
    // a page of its own; such a file was not written by this program.
    if (n.zeilen >= 10 && n.oben + n.unten + 2 > n.zeilen) return false;
    // At most six texts are read, even if the file announces more; lines missing at its end become
    // empty texts.
    const int32_t texte = std::min(n.anzahl, 6);
    for (int32_t i = 0; i < texte; ++i) n.texte.push_back(f.eof() ? std::string() : f.readLine());
    w = n;
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// Resets the layout only; font size, head texts and footer keep their current values.
void textdruckstandardwerte(int32_t zeilen) {
  zeilenproseite = zeilen;
  linkerrand = 10;
  randoben = 2;
  randunten = 2;
  druckzeilenpruefen();
}

void druckzeilenpruefen() {
  if (zeilenproseite < 10) {
    hinweis("Zu wenig Druckzeilen !|Werte wurden geändert !|");
    linkerrand = 5;
    randoben = 4;
    randunten = 4;
    zeilenproseite = 10;
  }
}

// Offset and page range are not part of the settings file and are therefore reset on every load. A
// missing file leads silently to the standard values with the given line count; an unsuitable one
// is reported first.
void druckeinstellungenladen(const std::string& name, int32_t zeilen) {
  seitennummeroffset = 0;
  textdruckvonseite = 1;
  textdruckbisseite = 99;
  drkmaske = programmordner + "*.DRK";
  drkdateiname = programmordner + name + ".DRK";
  if (!dateiexistiert(drkdateiname)) {
    textdruckstandardwerte(zeilen);
    return;
  }
  tdrkwerte w;
  if (!drklesen(drkdateiname, drkkopf, w)) {
    ungeeignet(drkdateiname);
    textdruckstandardwerte(zeilen);
    return;
  }
  werteuebernehmen(w);
}

// Unlike druckeinstellungenladen, an unsuitable file leaves the current settings in force.
void druckeinstellungenoeffnen(std::string& maske, std::string& name, const std::string& kopf) {
  if (!dateiwaehlen(maske, name)) return;
  tdrkwerte w;
  if (!drklesen(name, kopf, w)) {
    ungeeignet(name);
    return;
  }
  werteuebernehmen(w);
}

// Writes the format that drklesen reads; the last number, 6, is the count of texts that follow.
// After an error the file is abandoned and the exception passed on, so that the caller can report
// the reason.
void drkschreiben(const std::string& name, const std::string& kopf) {
  plat::TextFile f;
  try {
    textdateineu(f, name);
    f.writeLine(kopf);
    for (int32_t v : {textdruckschriftgroesse, zeilenproseite, linkerrand, randoben, randunten, int32_t(6)})
      f.writeLine(ganzzahltext(v, 0));
    for (size_t i = 1; i <= 6; ++i) f.writeLine(kopffusstexte[i]);
    f.close();
  } catch (...) {
    if (f.isOpen()) f.abandon();
    throw;
  }
}

void druckeinstellungenspeichern(std::string& maske, std::string& name, const std::string& kopf) {
  if (!dateispeichernunter(maske, name)) return;
  try {
    drkschreiben(name, kopf);
  } catch (const plat::IoError& e) {
    dialogmeldungton("Fehler", "Kann Datei |" + name + "|" + "nicht öffnen !|" + fehlergrund(e.code(), name),
                     "OK      |", 1, 0);
  }
}

// Resets the counters, closes a file left open and prepares the target; dateiname matters only for
// target 1. False means that no printout is running, whether because the user declined, no printer
// or protocol list was available or the file could not be opened.
bool textdruckbeginnen(const std::string& dateiname) {
  textdruckzeile = 1;
  textdruckseite = 1;
  seiteoffen = false;
  druckzeilenzahl = 0;
  dateischliessen();
  try {
    switch (textdruckausgabeart) {
      case 0: {
        druckabbruch = false;
        gdiaufraeumen();
        plat::Hdc dc = druckerdcerzeugen();
        if (!dc) {
          dialogmeldungton("Hinweis", "Ausgabe abgebrochen !|", "OK      |", 1, 0);
          return false;
        }
        const int32_t hoehe = -muldiv(textdruckschriftgroesse, plat::getDeviceCaps(dc, plat::LOGPIXELSY), 72);
        plat::Hfont schrift = druckschrifterzeugen(hoehe);
        plat::Hgdiobj alt = plat::selectObject(dc, schrift);
        plat::TextMetric tm;
        plat::getTextMetrics(dc, tm);
        // n below is the number of lines that fit on the sheet: 6600 pixels at 75 per line give
        // 88, enough for a page of 80. At 90 per line only 73 fit, and the user must accept that
        // number or give up.
        druckzeilenhoehe = std::max(tm.tmHeight + tm.tmExternalLeading, 1);
        zeichenprozeile = tm.tmAveCharWidth > 0 ? plat::getDeviceCaps(dc, plat::HORZRES) / tm.tmAveCharWidth : 0;
        const int32_t n = plat::getDeviceCaps(dc, plat::VERTRES) / druckzeilenhoehe;
        if (alt) plat::selectObject(dc, alt);
        plat::deleteObject(schrift);
        plat::deleteDC(dc);
        gdiaufraeumen();
        if (n < zeilenproseite) {
          const int32_t wahl =
              dialogmeldungton("Hinweis",
                               "Anzahl Zeilen / Seite ist für den Drucker kleiner|als die im Seitenfomat "
                               "voreingestellte Größe !|",
                               "mit " + ganzzahltext(n, 0) + " Z/Seite drucken| Abbruch |", 1, 0);
          if (wahl != 1) return false;
          zeilenproseite = n;
        }
        druckzeilenpruefen();
        textdateineu(textdruckdatei, tempdatei());
        break;
      }
      case 1: textdateineu(textdruckdatei, dateiname); break;
      case 2:
        textdruckfensterdatei = tempdatei();
        textdateineu(textdruckdatei, textdruckfensterdatei);
        break;
      default:
        // The protocol list needs its sink; without one nothing is started.
        return protokollliste != nullptr;
    }
  } catch (const plat::IoError& e) {
    if (textdruckdatei.isOpen()) textdruckdatei.abandon();
    const std::string name = textdruckausgabeart == 1 ? dateiname : tempdatei();
    dialogmeldungton("Fehler", "Kann Datei |" + name + "|" + "nicht öffnen !|" + fehlergrund(e.code(), name),
                     "OK      |", 1, 0);
    return false;
  }
  return true;
}

void textzeiledrucken(const std::string& zeile, bool unveraendert) {
  zeilenvorschub();
  const std::string z = unveraendert ? zeile : uebersetzetext(zeile, 5, 1);
  // zeilenvorschub closes a full page without opening the next, so the new head is written here,
  // before the text. For the protocol list the call returns at once.
  if (!seiteoffen) seitenkopfdrucken();
  zeileausgeben(z, false);
}

void leerzeiledrucken() {
  if (textdruckausgabeart == 3) {
    zeileausgeben("", false);
    return;
  }
  textzeiledrucken("", true);
}

// Completes the last page before the file is closed, then finishes by target: the printer's file
// is printed and deleted, the user's file stays, and the window's file waits for uprintdateiladen.
void textdruckbeenden(const std::string& dokument) {
  if (seiteoffen) seitenfussdrucken();
  switch (textdruckausgabeart) {
    case 0:
      if (textdruckdatei.isOpen()) seitendrucken(dokument);
      break;
    case 1:
      // The user's file: a write that failed is said, with its reason.
      if (const int fehler = dateischliessen())
        dialogmeldungton("Fehler",
                         "Kann Datei |" + textdruckdatei.path() + "|" + "nicht schreiben !|" +
                             fehlergrund(fehler, textdruckdatei.path()),
                         "OK      |", 1, 0);
      break;
    case 2: dateischliessen(); break;
    default: break;
  }
  pfeil();
}

void druckdateiloeschen() {
  dateischliessen();
  if (!textdruckdatei.path().empty()) dateiloeschen(textdruckdatei.path());
}

bool istfensterausgabe() { return textdruckausgabeart == 2; }
bool istprotokollausgabe() { return textdruckausgabeart == 3; }

void seitenformatdialog() {
  tdiavemo& d = *mydiavemo;
  d.init(blattfenster, ud("Ränder"), 1);
  d.add(0, 0, ud("Seitenformat"), 1, 1);
  const char* texte[] = {"Zeilen pro Seite", "Linker Rand", "Rand oben [Zeilen]", "Rand unten [Zeilen]"};
  int32_t* werte[] = {&zeilenproseite, &linkerrand, &randoben, &randunten};
  int32_t felder[4];
  for (int i = 0; i < 4; ++i) {
    d.add(0, 28 * (i + 1), ud(texte[i]), 1, 1);
    felder[i] = d.add(200, 28 * (i + 1), ganzzahltext(*werte[i], 0), 2, 1);
  }
  const int32_t ok = d.add(0, 150, "&OK       ", 8, 0);
  d.add(150, 150, "&Abbruch  ", 7, 0);
  if (d.doit(false) != ok) return;
  // The same ranges as in drklesen, in the order of werte. A number outside is moved to the
  // nearest limit instead of being refused.
  const int32_t grenzen[4][2] = {{1, maxzeilen}, {0, 1000}, {0, maxzeilen}, {0, maxzeilen}};
  for (int i = 0; i < 4; ++i) {
    int32_t v = *werte[i];
    d.getint(felder[i], v);
    *werte[i] = std::clamp(v, grenzen[i][0], grenzen[i][1]);
  }
  druckzeilenpruefen();
}

void kopffusstextinfo() {
  tdiavemo& d = *mydiavemo;
  d.init(blattfenster, ud("Info"), 1);
  const char* zeilen[] = {"Es werden nur Texte gedruckt, die mindestens ein", "Zeichen enthalten.",
                          "Ein einzelner Punkt (.) in einer Zeile erzeugt", "eine Leerzeile.",
                          "Das Zeichen \"#\" ist ein Platzhalter für die", "aktuelle Seitennummer."};
  const int32_t y[] = {0, 20, 50, 70, 100, 120};
  for (int i = 0; i < 6; ++i) d.add(0, y[i], ud(zeilen[i]), 1, 1);
  d.add(0, 150, ud("Es sind maximal ") + "100" + ud(" Anschläge zulässig."), 1, 1);
  d.add(0, 180, ud("Ein Offset ist einstellbar (s. Hauptdialog)."), 1, 1);
  d.add(0, 220, "&OK       ", 8, 0);
  d.doit(false);
}

// Info also takes over the texts typed so far, so they are back in the fields when the dialog is
// built again after the help.
void kopffusstextdialog() {
  for (;;) {
    tdiavemo& d = *mydiavemo;
    d.init(blattfenster, ud("Kopftexte und Fußtext"), 1);
    d.add(0, 0, ud("Kopftexte und Fußtext"), 1, 1);
    const int32_t ok = d.add(220, 0, "&OK       ", 8, 0);
    d.add(340, 0, "&Abbruch  ", 7, 0);
    const int32_t info = d.add(460, 0, ud("&Info     "), 9, 1);
    int32_t felder[7] = {};
    for (int32_t i = 1; i <= 6; ++i) {
      d.add(0, 50 * i - 25, i <= 5 ? ud("Kopftext ") + ganzzahltext(i, 0) + ":" : ud("Fußtext:"), 1, 1);
      std::string t = kopffusstexte[size_t(i)];
      // Brings the text to exactly the 100 characters of the field; kopffusszeile later removes
      // the trailing blanks again.
      t.resize(100, ' ');
      felder[i] = d.addlang(0, 50 * i - 3, t, 4, 100, 100, 1);
    }
    const int32_t wahl = d.doit(false);
    if (wahl != ok && wahl != info) return;
    for (int32_t i = 1; i <= 6; ++i) kopffusstexte[size_t(i)] = d.gettxt(felder[i]);
    druckzeilenpruefen();
    if (wahl == ok) return;
    kopffusstextinfo();
  }
}

// Repeats until an output is started or the dialog is cancelled. The dialog is rebuilt in each
// round, so values changed by a sub-dialog or a loaded file show up. pfad and name are offered for
// change when a file is the target; the result is that of textdruckbeginnen.
bool textdruckdialog(std::string& pfad, std::string& name, bool immer) {
  // The protocol list without asking, when it has a sink.
  if (!immer && textdruckausgabeart == 3 && protokollliste) return true;
  druckzeilenzahl = 0;
  for (;;) {
    druckereinstellunglesen();
    tdiavemo& d = *mydiavemo;
    d.init(blattfenster, ud("Drucken"), 1);
    const int32_t aendern = d.add(0, 0, ud("ä&ndern       "), 9, 1);
    const int32_t laden = d.add(140, 0, ud("&laden        "), 9, 1);
    const int32_t speichern = d.add(280, 0, ud("&speichern    "), 9, 1);
    const int32_t format = d.add(0, 28, ud("S&eitenformat "), 9, 1);
    const int32_t texte = d.add(140, 28, ud("&Kopf-/Fußtext"), 9, 1);
    d.add(0, 56, ud("Schriftgröße (pts):"), 1, 1);
    const int32_t groesse = d.add(170, 56, ganzzahltext(textdruckschriftgroesse, 0), 2, 1);
    d.addumrahmung(0, 0, 60, 56, ud("Druckereinstellungen"), 1);
    d.add(0, 112, ud("von Seite Nr."), 1, 1);
    const int32_t von = d.add(130, 112, ganzzahltext(textdruckvonseite, 0), 2, 1);
    d.add(0, 140, ud("bis Seite Nr."), 1, 1);
    const int32_t bis = d.add(130, 140, ganzzahltext(textdruckbisseite, 0), 2, 1);
    d.add(200, 112, ud("Offset für Seitennummer:"), 1, 1);
    const int32_t offset = d.add(280, 140, ganzzahltext(seitennummeroffset, 0), 2, 1);
    d.addumrahmung(0, 112, 60, 140, ud("Ausgabe der Seiten"), 1);
    const bool fenster = textdruckfenstermoeglich;
    const int32_t abbruch = d.add(0, 196, ud("&Abbruch      "), 7, 1);
    // Kind 8, which the other dialogs here give to their OK button, goes to the window button if
    // there is one, otherwise to the printer button.
    const int32_t drucker = d.add(140, 196, ud("D&rucker      "), fenster ? 9 : 8, 1);
    const int32_t datei = d.add(280, 196, ud("&Datei        "), 9, 1);
    // 0 means that there is no window button; the test before starting the output checks for this.
    int32_t fensterknopf = 0;
    if (fenster) fensterknopf = d.add(140, 224, ud("&Fenster      "), 8, 1);
    d.addumrahmung(0, 196, 60, fenster ? 224 : 196, ud("Ausgabe auf:"), 1);
    const int32_t hoch = d.add(280, 28, ud("&Hochformat   "), druckhochformat ? 5 : 6, 1);
    const int32_t quer = d.add(280, 56, ud("&Querformat   "), druckhochformat ? 6 : 5, 1);
    d.nureiner(1, 1, hoch, quer);

    const int32_t wahl = d.doit(false);
    if (wahl == abbruch || wahl <= 0) {
      textdruckausgabeart = 0;
      return false;
    }
    // The fields are read before the button is examined, so that entries survive a detour through
    // one of the sub-dialogs.
    d.getint(groesse, textdruckschriftgroesse);
    textdruckschriftgroesse = std::clamp(textdruckschriftgroesse, 3, 20);
    d.getint(von, textdruckvonseite);
    d.getint(bis, textdruckbisseite);
    d.getint(offset, seitennummeroffset);
    const bool hochgewaehlt = d.getbool(hoch);
    if (hochgewaehlt != druckhochformat) {
      if (hochgewaehlt)
        hochformatsetzen();
      else
        querformatsetzen();
      druckhochformat = hochgewaehlt;
    }
    if (wahl == aendern) {
      druckereinrichten();
    } else if (wahl == laden) {
      druckeinstellungenoeffnen(drkmaske, drkdateiname, drkkopf);
    } else if (wahl == speichern) {
      druckeinstellungenspeichern(drkmaske, drkdateiname, drkkopf);
    } else if (wahl == format) {
      seitenformatdialog();
    } else if (wahl == texte) {
      kopffusstextdialog();
    } else if (wahl == drucker || wahl == datei || (fensterknopf != 0 && wahl == fensterknopf)) {
      if (wahl == drucker) {
        if (dialogmeldung("Frage", "Drucker bereit ?|", "  ja  | nein |", 1, 0) != 1) continue;
        textdruckausgabeart = 0;
      } else if (wahl == datei) {
        if (!dateispeichernunter(pfad, name)) continue;
        textdruckausgabeart = 1;
      } else {
        textdruckausgabeart = 2;
      }
      const bool ok = textdruckbeginnen(name);
      if (ok) {
        textdruckdialogschalter = 1;
        sanduhr(1);
      }
      return ok;
    }
  }
}

void uprintdateiladen() {
  TErgebnisfenster f;
  bool geladen = true;
  try {
    f.dateiladen(textdruckfensterdatei);
  } catch (const std::exception&) {
    geladen = false;
  }
  // The text is in the window object by now, so the file can go; it goes after a failed load as
  // well. The path deleted is that of textdruckdatei, so no other printout may have been started
  // in between.
  druckdateiloeschen();
  if (!geladen) {
    dialogmeldungton("Fehler", "Kann Fenster nicht darstellen !|", "OK      |", 1, 0);
    return;
  }
  f.zeigen(blattfenster, ud("Ergebnisse"));
  // Window output is permitted for one printout; the flag must be set again before the dialog
  // offers it the next time.
  textdruckfenstermoeglich = false;
}

namespace {

// The steel post's printout goes here.
void stahlzeile(const std::string& zeile, bool unveraendert) { textzeiledrucken(zeile, unveraendert); }
bool stahlroh() { return textdruckdialogschalter != 0; }

// The initialiser runs during static initialisation and hooks both functions in without a call at
// start-up; the constant itself only carries the comma expression and is never read.
[[maybe_unused]] const bool stahldruckangebunden = (bodin_zeiledrucken = stahlzeile, bodin_druckroh = stahlroh, true);

}  // namespace
