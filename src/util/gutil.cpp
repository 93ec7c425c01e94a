#include "util/gutil.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <system_error>
#include <vector>

#include "dialogs/diavemo.h"
#include "platform/system.h"
#include "util/globale.h"
#include "util/meldung.h"
#include "util/runden.h"
#include "util/uebersetzer.h"
#include "util/zahltext.h"

void textfeld(const std::string& text, int n, char trenner, std::string& ergebnis) {
  ergebnis.clear();
  if (text.find(trenner) == std::string::npos) {
    ergebnis = text;
    return;
  }
  if (n < 1) return;
  size_t start = 0;
  for (int feld = 1;; ++feld) {
    size_t ende = text.find(trenner, start);
    if (feld == n) {
      ergebnis = text.substr(start, ende == std::string::npos ? std::string::npos : ende - start);
      return;
    }
    if (ende == std::string::npos) return;
    start = ende + 1;
  }
}

std::string textfeld(const std::string& text, int n, char trenner) {
  std::string r;
  textfeld(text, n, trenner, r);
  return r;
}

void textaufbreite(const std::string& text, int n, std::string& ergebnis) {
  if (n < 0) n = 0;
  ergebnis = text.substr(0, size_t(n));
  ergebnis.resize(size_t(n), ' ');
}

void verzeichnisteil(const std::string& text, std::string& ergebnis) {
  ergebnis = text;
  if (text.size() < 4) return;
  // The last separator that is not the last character.
  for (size_t i = text.size() - 1; i-- > 0;) {
    if (text[i] == '/' || text[i] == '\\') {
      ergebnis = text.substr(0, i + 1);
      return;
    }
  }
}

std::string verzeichnisteil(const std::string& text) {
  std::string r;
  verzeichnisteil(text, r);
  return r;
}

long double tangens(long double x) { return std::sin(x) / std::cos(x); }

double vorzeichen(double x) { return x < 0 ? -1.0 : 1.0; }

double vierteswurzel(double x) { return x <= 0 ? 0.0 : std::sqrt(std::sqrt(x)); }

int ganzmax(int a, int b) { return a > b ? a : b; }
int ganzmin(int a, int b) { return a < b ? a : b; }

namespace {

bool trenner(char c) { return c == '/' || c == '\\'; }

// Position after the last folder separator (0 when there is none).
size_t nachordner(const std::string& pfad) {
  size_t p = pfad.find_last_of("/\\");
  return p == std::string::npos ? 0 : p + 1;
}

}  // namespace

void pfadkuerzen(const std::string& pfad, int n, std::string& ergebnis) {
  const size_t dateibeginn = nachordner(pfad);
  const std::string datei = pfad.substr(dateibeginn);
  std::string ordner = pfad.substr(0, dateibeginn);
  // The path's own separator goes into the "..." marks.
  const char sep = dateibeginn > 0 ? pfad[dateibeginn - 1] : '\\';
  const std::string punkte = "..." + std::string(1, sep);
  const std::string nurpunkte = std::string(1, sep) + punkte;
  std::string laufwerk;
  if (ordner.size() >= 2 && ordner[1] == ':') {
    laufwerk = ordner.substr(0, 2);
    ordner.erase(0, 2);
  }
  auto text = [&] { return laufwerk + ordner + datei; };
  const size_t grenze = n < 0 ? 0 : size_t(n);
  // Every step shortens the folder part or drops the drive; the cap only
  // guards against a step that does not.
  for (size_t schritt = 0; text().size() > grenze && (!laufwerk.empty() || !ordner.empty()) && schritt <= pfad.size() + 4;
       ++schritt) {
    if (ordner == nurpunkte) {
      laufwerk.clear();
      ordner = punkte;
    } else if (ordner.empty()) {
      laufwerk.clear();
    } else if (ordner.size() == 1 && trenner(ordner[0])) {
      ordner.clear();
    } else {
      std::string vorne;
      if (trenner(ordner[0])) {
        vorne = ordner.substr(0, 1);
        ordner.erase(0, 1);
      }
      if (!ordner.empty() && ordner[0] == '.') ordner.erase(0, std::min<size_t>(4, ordner.size()));
      size_t p = ordner.find_first_of("/\\");
      if (p != std::string::npos)
        ordner = punkte + ordner.substr(p + 1);
      else
        ordner.clear();
      ordner = vorne + ordner;
    }
  }
  ergebnis = text();
}

std::string pfadkuerzen(const std::string& pfad, int n) {
  std::string r;
  pfadkuerzen(pfad, n, r);
  return r;
}

double steigung(double x1, double y1, double x2, double y2) {
  constexpr double klein = 1e-16;
  double dx = x2 - x1, dy = y2 - y1;
  bool dxklein = std::abs(dx) < klein, dyklein = std::abs(dy) < klein;
  if (dxklein && dyklein) return 0.0;
  if (dxklein) return dy / klein;
  if (dyklein) return klein;
  return dy / dx;
}

bool bitsetzen(int32_t& maske, int32_t n, bool setzen) {
  if (n < 1 || n > 25) return false;
  const int32_t bit = int32_t(1) << (n - 1);
  if (setzen)
    maske |= bit;
  else
    maske ^= bit;
  return true;
}

void rechtecksetzen(plat::Rect& r, int32_t links, int32_t oben, int32_t rechts, int32_t unten) {
  r = {links, oben, rechts, unten};
}

bool rechteckgueltig(const plat::Rect& r) { return r.right >= r.left && r.bottom >= r.top; }

bool rechteckleer(const plat::Rect& r) { return r.left == 0 && r.top == 0 && r.right == 0 && r.bottom == 0; }

namespace {

plat::Rect schnittroh(const plat::Rect& a, const plat::Rect& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

plat::Rect normiert(const plat::Rect& r) {
  return {std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
          std::max(r.top, r.bottom)};
}

}  // namespace

void rechteckschnitt(const plat::Rect& a, const plat::Rect& b, plat::Rect& r) {
  r = schnittroh(a, b);
  if (!rechteckgueltig(r)) r = {};
}

bool rechteckeueberlappen(const plat::Rect& a, const plat::Rect& b) {
  // Judged by the validity of the intersection, not by its being all zero:
  // rectangles that touch at the origin overlap like any others that touch.
  if (rechteckleer(a) || rechteckleer(b)) return false;
  return rechteckgueltig(schnittroh(normiert(a), normiert(b)));
}

namespace {

// [v] of a real pixel value; false on an arithmetic error.
bool pixel(long double v, int32_t& ziel) { return rundeint32(v, ziel); }

}  // namespace

int32_t weltzumausx(int32_t clientlinks, int32_t scrolloffsetx, double zoomteiler, double grundteiler, double xpp1,
                    double fakx, double xma, double x) {
  if (zoomteiler == 0.0 || fakx == 0.0) return 0;
  long double zoom = static_cast<long double>(grundteiler) / zoomteiler;
  long double v = zoom * ((static_cast<long double>(x) - xma) / fakx + xpp1) + clientlinks -
                  static_cast<long double>(scrolloffsetx);
  int32_t r = 0;
  return pixel(v, r) ? r : 0;
}

int32_t weltzumausy(int32_t clientoben, int32_t clienthoehe, int32_t scrolloffsety, double zoomteiler,
                    double grundteiler, double ypp1, double faky, double yma, double y) {
  if (zoomteiler == 0.0 || faky == 0.0) return 0;
  long double zoom = static_cast<long double>(grundteiler) / zoomteiler;
  long double v = zoom * ((static_cast<long double>(y) - yma) / faky + ypp1) - clienthoehe - scrolloffsety +
                  static_cast<long double>(clientoben);
  int32_t r = 0;
  if (!pixel(v, r) || r == INT32_MIN) return 0;
  return -r;
}

void freierdateiname(const std::string& name, std::string& ergebnis) {
  const size_t dateibeginn = nachordner(name);
  const std::string ordner = name.substr(0, dateibeginn);
  const std::string datei = name.substr(dateibeginn);
  size_t punkt = datei.find_last_of('.');
  const std::string endung = punkt == std::string::npos ? std::string() : datei.substr(punkt);
  for (int64_t i = 0;; ++i) {
    ergebnis = ordner + "Noname" + std::to_string(i) + endung;
    if (!plat::fileExists(ergebnis) || i == std::numeric_limits<int32_t>::max()) return;
  }
}

std::string freierdateiname(const std::string& name) {
  std::string r;
  freierdateiname(name, r);
  return r;
}

bool dateiloeschen(const std::string& name) {
  if (!plat::fileExists(name)) return false;
  std::FILE* f = std::fopen(name.c_str(), "rb");
  if (!f) return false;
  std::fclose(f);
  std::error_code ec;
  return std::filesystem::remove(name, ec) && !ec;
}

bool dateikopieren(const std::string& quelle, const std::string& ziel) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!plat::fileExists(quelle)) return false;
  if (fs::exists(ziel, ec) && fs::equivalent(quelle, ziel, ec)) return !ec;
  // Copied beside the target first and renamed over it, so that a failing
  // copy never leaves a half-written target.
  const fs::path zielpfad(ziel);
  fs::path zwischen;
  for (int i = 0; i < 1000; ++i) {
    zwischen = zielpfad;
    zwischen += ".~kopie" + std::to_string(i);
    if (!fs::exists(zwischen, ec)) break;
  }
  if (!fs::copy_file(quelle, zwischen, fs::copy_options::overwrite_existing, ec) || ec) {
    fs::remove(zwischen, ec);
    return false;
  }
  fs::rename(zwischen, zielpfad, ec);
  if (ec) {
    std::error_code ec2;
    fs::remove(zwischen, ec2);
    return false;
  }
  return true;
}

void tempdateiname(std::string& name) { name = plat::createTempFile("~tm"); }

// ---------------------------------------------------------------- dialogs

namespace {

// Takes the value read from the dialog when it lies within min..max;
// otherwise names the limits and keeps the old value.
void nehmen(double neu, double min, double max, double& wert, const std::string& fehler) {
  if (neu >= min && neu <= max)
    wert = neu;
  else
    dialogmeldungton("Fehler", fehler, " OK |", 1, 0);
}

}  // namespace

bool blattformatdialog(double& breite, double& hoehe, double& randlinks, double bezugshoehe, bool& geaendert,
                       double& blattmassstab, double& randunten, double& randoben, double& randrechts) {
  geaendert = false;
  if (!mydiavemo) return false;
  tdiavemo& d = *mydiavemo;
  d.init(blattfenster, "Blattformat", 0);
  auto zahl = [](double v) { return reellzahltext(6, 2, v); };
  const int32_t xe = 200;
  d.add(0, 0, "Blattformat ändern", 1, 0);
  d.add(0, 70, "Blatthöhe   [mm] =", 1, 0);
  const int32_t i_hoehe = d.add(xe, 70, zahl(hoehe), 3, 0);
  d.add(0, 100, "Blattbreite [mm] =", 1, 0);
  const int32_t i_breite = d.add(xe, 100, zahl(breite), 3, 0);
  d.addumrahmung(0, 70, 35, 100, "Blatt allgemein", 0);
  const char* raender[4] = {"links =", "rechts =", "oben =", "unten ="};
  double* randwerte[4] = {&randlinks, &randrechts, &randoben, &randunten};
  int32_t i_rand[4] = {0, 0, 0, 0};
  int32_t y = 180;
  for (int i = 0; i < 4; ++i, y += 30) {
    d.add(0, y, raender[i], 1, 0);
    i_rand[i] = d.add(xe, y, zahl(*randwerte[i]), 3, 0);
  }
  d.addumrahmung(0, 180, 35, y - 30, "Blattränder [mm]", 0);
  const int32_t i_ok = d.add(0, y + 40, "&OK       ", 8, 0);
  d.add(150, y + 40, "&Abbruch  ", 7, 0);
  if (d.doit(false) != i_ok || i_ok == 0) return false;

  const double alt[6] = {hoehe, breite, randlinks, randrechts, randoben, randunten};
  double neu = hoehe;
  d.getdoub(i_hoehe, neu);
  if (neu >= 105 && neu <= 1200) {
    hoehe = neu;
    // A reference height of 0 would give no scale at all: the old one stays.
    if (bezugshoehe != 0) blattmassstab = hoehe / bezugshoehe;
  } else {
    dialogmeldungton("Fehler",
                     "Blatthöhe zu klein oder zu groß !|(min = 105)  bzw. (max = 1200 mm)|Alte Blatthöhe  wird "
                     "beibehalten.|",
                     " OK |", 1, 0);
  }
  neu = breite;
  d.getdoub(i_breite, neu);
  nehmen(neu, 105, 1300, breite,
         "Blattbreite zu klein oder zu groß !|(min = 105)  bzw. (max = 1300 mm)|Alte Blattbreite  wird "
         "beibehalten.|");
  const char* namen[4] = {"links", "rechts", "oben", "unten"};
  for (int i = 0; i < 4; ++i) {
    neu = *randwerte[i];
    d.getdoub(i_rand[i], neu);
    nehmen(neu, 0, 50, *randwerte[i],
           std::string("Blattrand ") + namen[i] +
               " zu klein oder zu groß !|(min = 0) bzw. (max = 50 mm)|Alter Wert wird beibehalten.|");
  }
  const double jetzt[6] = {hoehe, breite, randlinks, randrechts, randoben, randunten};
  for (int i = 0; i < 6; ++i)
    if (jetzt[i] != alt[i]) geaendert = true;
  return true;
}

void massstabdialog(double& x1, double& x2, double& y1, double& y2, double px1, double px2, double py1, double py2) {
  // r is the picture's width / height: equal scales give x extent / y extent = r.
  const double pbreite = std::abs(px2 - px1), phoehe = std::abs(py2 - py1);
  if (!(pbreite > 0) || !(phoehe > 0)) return;
  const double r = pbreite / phoehe;
  if (y1 == y2) y2 = y1 + 0.01;
  const double xaus = x2 - x1, yaus = y2 - y1;
  const double verhaeltnis = std::abs(xaus / yaus) / r;
  if (!std::isfinite(verhaeltnis) || std::abs(verhaeltnis - 1.0) <= 0.01) return;
  if (!mydiavemo) return;
  tdiavemo& d = *mydiavemo;
  d.init(blattfenster, "Maßstäbe", 0);
  d.add(0, 0, "Maßstäbe in x- und y-Richtung sind nicht gleich !", 1, 0);
  d.add(0, 30, uebersetzedialog("Maßstabsverhältnis = ") + reellzahltext(10, 4, verhaeltnis), 1, 1);
  d.add(0, 60, " Wie soll verfahren werden ? ", 1, 0);
  const int32_t i_x = d.add(0, 100, "&y-Achse fest, x-Achse anpassen", 8, 0);
  const int32_t i_y = d.add(0, 130, "&x-Achse fest, y-Achse anpassen", 9, 0);
  d.add(0, 160, "&so lassen                     ", 7, 0);
  const int32_t wahl = d.doit(false);
  // The recentred range keeps the direction of its axis.
  if (wahl == i_x && i_x != 0) {
    const double mitte = (x1 + x2) / 2, halb = r * std::abs(yaus) / 2 * (xaus < 0 ? -1 : 1);
    x1 = mitte - halb;
    x2 = mitte + halb;
  } else if (wahl == i_y && i_y != 0) {
    const double mitte = (y1 + y2) / 2, halb = std::abs(xaus) / r / 2 * (yaus < 0 ? -1 : 1);
    y1 = mitte - halb;
    y2 = mitte + halb;
  }
}

bool verschiebeninfo(const std::string& objektname) {
  if (!mydiavemo) return true;
  tdiavemo& d = *mydiavemo;
  d.init(blattfenster, objektname + uebersetzedialog(" verschieben"), 1);
  d.add(0, 0, uebersetzedialog("Bei gedrückter linker Maustaste ") + objektname, 1, 1);
  d.add(0, 20, uebersetzedialog("verschieben."), 1, 1);
  d.add(0, 50, uebersetzedialog("Ohne diese Infobox aktivieren Sie diese"), 1, 1);
  d.add(0, 70, uebersetzedialog("Programmfunktion mit der Taste [F11]."), 1, 1);
  d.add(0, 110, uebersetzedialog("&OK      "), 8, 1);
  const int32_t i_abbruch = d.add(150, 110, uebersetzedialog("&Abbruch "), 7, 1);
  return d.doit(false) != i_abbruch;
}

void speicherfehler(const std::string& datei) {
  std::string text = "Fehler beim Speichern der Datei |" + datei.substr(nachordner(datei)) + " |";
  if (plat::fileExists(datei) && plat::isReadOnly(datei)) text += "Datei ist schreibgeschützt !|";
  dialogmeldungton("Fehler", text, "OK      |", 1, 0);
}

void speichermangelhalt() {
  fehlermeldung(uebersetzedialog("Fehler") + "|" + uebersetzedialog("Zu wenig Speicher !"), true);
  throw tspeichermangel();
}

// ---------------------------------------------------------------- help and web

namespace {

// The maker's web site; the pages below it are our own choice.
const char* const webseite = "https://www.qrv-software.de";

int32_t sprache() { return myuebersetzer ? myuebersetzer->welchespracheistaktiv() : 1; }

std::string hilfename(const std::string& name) {
  std::string n = name;
  std::transform(n.begin(), n.end(), n.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  if (n.size() >= 4 && n.compare(n.size() - 4, 4, ".hlp") == 0) n.erase(n.size() - 4);
  return n;
}

}  // namespace

// On Linux the folders are written with "/" and the desktop's handler for a
// document or address (shellOpen) stands in for the shell's "open" verb.
std::string hilfeziel(const std::string& name, bool handbuch) {
  const std::string n = hilfename(name);
  const int32_t s = sprache();
  if (handbuch) {
    const char* kennung = s == 1 ? "_man-d" : s == 2 ? "_man-e" : "_man-esp";
    return verzeichnisteil(programmordner) + "Manuals/" + n + kennung + ".pdf";
  }
  const std::string lokal = programmordner + "Webhelp/" + (s == 1 ? "de/" : "en/") + "index.htm";
  if (plat::fileExists(lokal)) return lokal;
  return std::string(webseite) + "/hilfe" + (s == 1 ? "/de/" : "/en/") + n + "/index.htm";
}

bool hilfeaufrufen(plat::Hwnd, const std::string& name, const std::string&, bool handbuch, int32_t befehl) {
  if (befehl == 2) return true;
  const std::string ziel = hilfeziel(name, handbuch);
  if (plat::shellOpen(ziel) == 2 && handbuch)
    dialogmeldung("Fehler", uebersetzedialog("Datei") + "|" + ziel + "|" + uebersetzedialog("nicht gefunden") + "!|",
                  "OK      |", 1, 1);
  return true;
}

std::string homepageadresse() { return std::string(webseite) + "/"; }

std::string supportadresse() {
  bool englisch = myuebersetzer && myuebersetzer->vorhanden() && myuebersetzer->schalter_dialog_uebersetzengesetzt();
  return std::string(webseite) + (englisch ? "/en/support.htm" : "/support.htm");
}

namespace {

// Without a web browser the address is shown, so that the user can open it elsewhere.
void webseiteoeffnen(const std::string& adresse) {
  if (plat::shellOpen(adresse) == 0) return;
  dialogmeldung("Hinweis",
                uebersetzedialog("Es wurde kein Web-Browser gefunden.") + "|" +
                    uebersetzedialog("Die Seite finden Sie unter") + "|" + adresse + "|",
                "OK      |", 1, 0);
}

}  // namespace

void homepageoeffnen() { webseiteoeffnen(homepageadresse()); }

void supportseiteoeffnen() { webseiteoeffnen(supportadresse()); }
