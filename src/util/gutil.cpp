/*
 * Small helpers that cut text fields and paths, compute slopes, masks and rectangles, map world
 * points to window pixels, handle files and open help and web pages. Several string helpers come
 * in pairs: one form fills a result parameter, the other calls it and returns the value. The help
 * and web routines build a target from the program folder or web address and the active language,
 * hand it to the desktop and show it in a box when that fails. programmordner must therefore be
 * set before help is opened, while a null myuebersetzer counts as language 1.
 */
#include "util/gutil.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <system_error>
#include <vector>

#include "platform/system.h"
#include "platform/textfile.h"
#include "util/globale.h"
#include "util/meldung.h"
#include "util/runden.h"
#include "util/uebersetzer.h"
#include "util/zahltext.h"

// ergebnis must be another string than text, as it is cleared before text is searched. Field 2 of
// "a;b;c" is "b": the first pass moves start to 2, the second cuts up to the separator at 3. Two
// separators in a row enclose an empty field.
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

// The width counts bytes, so a UTF-8 character outside ASCII takes more than one place. A negative
// n gives an empty text; "ab" with n = 4 gets two blanks.
void textaufbreite(const std::string& text, int n, std::string& ergebnis) {
  if (n < 0) n = 0;
  ergebnis = text.substr(0, size_t(n));
  ergebnis.resize(size_t(n), ' ');
}

// The search begins at the last but one character, so a closing separator is passed over and a
// folder yields its parent: "/opt/prog/" becomes "/opt/". The length test also keeps size() - 1
// from wrapping on an empty text.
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

// Zero counts as positive, so the result is never 0.
double vorzeichen(double x) { return x < 0 ? -1.0 : 1.0; }

// Zero and negative arguments give 0 instead of a NaN; 16 gives 4, then 2.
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

// Works on drive, folder and file name apart and replaces one leading folder per step until the
// joined text fits. With n = 10, C:/a/b/f.txt passes through C:/.../b/f.txt and C:/.../f.txt to
// .../f.txt, which has 9 characters. The file name is not cut, so the result can stay longer than
// n.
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
  // A negative n acts like 0 and leaves just the file name; a plain cast would turn it into a huge
  // limit.
  const size_t grenze = n < 0 ? 0 : size_t(n);
  // Every step shortens the folder part or drops the drive; the cap only
  // guards against a step that does not.
  for (size_t schritt = 0; text().size() > grenze && (!laufwerk.empty() || !ordner.empty()) && schritt <= pfad.size() + 4;
       ++schritt) {
    if (ordner == nurpunkte) {
      // No named folder is left, so the drive goes together with the separator before the dots.
      laufwerk.clear();
      ordner = punkte;
    } else if (ordner.empty()) {
      laufwerk.clear();
    } else if (ordner.size() == 1 && trenner(ordner[0])) {
      // The root separator alone remains: C:/f.txt becomes C:f.txt here, and the next step drops
      // the drive.
      ordner.clear();
    } else {
      std::string vorne;
      if (trenner(ordner[0])) {
        vorne = ordner.substr(0, 1);
        ordner.erase(0, 1);
      }
      // The mark of the step before, three dots and a separator, is taken off first, so that marks
      // do not pile up and the next real folder is replaced.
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

// A vertical line divides by 1e-16 whatever the sign of dx, so dy = 2 gives 2e16. A horizontal one
// gives 1e-16 and not 0; coinciding points give 0.
double steigung(double x1, double y1, double x2, double y2) {
  constexpr double klein = 1e-16;
  double dx = x2 - x1, dy = y2 - y1;
  bool dxklein = std::abs(dx) < klein, dyklein = std::abs(dy) < klein;
  if (dxklein && dyklein) return 0.0;
  if (dxklein) return dy / klein;
  if (dyklein) return klein;
  return dy / dx;
}

// With setzen false the bit is flipped, not cleared: for n = 3 the bit is 4, a mask of 5 becomes 1
// and a second call makes it 5 again. The limit of 25 keeps the shift away from the sign bit.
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

// Zero width or height still passes, which is why rectangles with a common edge have a valid
// intersection.
bool rechteckgueltig(const plat::Rect& r) { return r.right >= r.left && r.bottom >= r.top; }

// Empty means four zeros, the value rechteckschnitt gives for no intersection; a rectangle without
// area elsewhere is not empty.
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

// The inputs are taken as they are, without the normalising that rechteckeueberlappen does, so
// swapped edges can lose the intersection. r may be a or b, since the result is complete before it
// is assigned.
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

// The world distance from xma is scaled by fakx, shifted by xpp1, zoomed, then moved into the
// scrolled window. With zoom 2, x = 30, xma = 10, fakx = 2 and xpp1 = 5 the zoomed value is 30;
// clientlinks 4 and a scroll offset of 10 make it 24. An error gives 0, which is also a possible
// pixel.
int32_t weltzumausx(int32_t clientlinks, int32_t scrolloffsetx, double zoomteiler, double grundteiler, double xpp1,
                    double fakx, double xma, double x) {
  if (zoomteiler == 0.0 || fakx == 0.0) return 0;
  long double zoom = static_cast<long double>(grundteiler) / zoomteiler;
  long double v = zoom * ((static_cast<long double>(x) - xma) / fakx + xpp1) + clientlinks -
                  static_cast<long double>(scrolloffsetx);
  int32_t r = 0;
  return pixel(v, r) ? r : 0;
}

// The sum is built with the opposite sign and negated at the end, because window rows grow
// downwards. A zoomed value of 30, height 100, scroll offset 10 and clientoben 4 give -76, so
// pixel 76.
int32_t weltzumausy(int32_t clientoben, int32_t clienthoehe, int32_t scrolloffsety, double zoomteiler,
                    double grundteiler, double ypp1, double faky, double yma, double y) {
  if (zoomteiler == 0.0 || faky == 0.0) return 0;
  long double zoom = static_cast<long double>(grundteiler) / zoomteiler;
  long double v = zoom * ((static_cast<long double>(y) - yma) / faky + ypp1) - clienthoehe - scrolloffsety +
                  static_cast<long double>(clientoben);
  int32_t r = 0;
  // INT32_MIN has no positive counterpart, so negating it would overflow.
  if (!pixel(v, r) || r == INT32_MIN) return 0;
  return -r;
}

// "/tmp/plan.dat" leads to "/tmp/Noname0.dat", or to "/tmp/Noname1.dat" when that exists. The
// count ends at 2147483647, and that name is returned whether or not it exists.
void freierdateiname(const std::string& name, std::string& ergebnis) {
  const size_t dateibeginn = nachordner(name);
  const std::string ordner = name.substr(0, dateibeginn);
  const std::string datei = name.substr(dateibeginn);
  // The dot is sought in the file part alone, so that a dot in a folder name is not taken for an
  // extension.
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

// The trial opening keeps a file that cannot be read from being deleted, since removing it may
// need no more than rights on its folder. It is closed again before the removal, and the error
// code form reports failure without throwing.
bool dateiloeschen(const std::string& name) {
  if (!plat::fileExists(name)) return false;
  std::FILE* f = std::fopen(name.c_str(), "rb");
  if (!f) return false;
  std::fclose(f);
  std::error_code ec;
  return std::filesystem::remove(name, ec) && !ec;
}

// A name that cannot be examined sets ec and gives false, so a target that does not exist yet
// counts as a different file.
bool gleichedatei(const std::string& a, const std::string& b) {
  std::error_code ec;
  return std::filesystem::equivalent(a, b, ec) && !ec;
}

// Source and target being one file counts as done, because copying a file onto itself could
// destroy it. Only plat::IoError turns into false; other exceptions reach the caller.
bool dateikopieren(const std::string& quelle, const std::string& ziel) {
  if (!plat::fileExists(quelle)) return false;
  if (gleichedatei(quelle, ziel)) return true;
  try {
    plat::copyFile(quelle, ziel);
  } catch (const plat::IoError&) {
    return false;
  }
  return true;
}

void tempdateiname(std::string& name) { name = plat::createTempFile("~tm"); }

// An empty reason stays without "|", which would otherwise add a blank line to the box.
std::string fehlergrund(int fehler, const std::string& datei) {
  const std::string grund = plat::ioErrorReason(fehler, datei);
  return grund.empty() ? grund : grund + "|";
}

void speicherfehler(const std::string& datei, int fehler) {
  const std::string text = "Fehler beim Speichern der Datei |" + datei + " |" + fehlergrund(fehler, datei);
  dialogmeldungton("Fehler", text, "OK      |", 1, 0);
}

// The box comes before the throw, which ends this function. As the exception derives from
// std::bad_alloc, handlers for that type or for std::exception catch it too.
void speichermangelhalt() {
  fehlermeldung(uebersetzedialog("Fehler") + "|" + uebersetzedialog("Zu wenig Speicher !"), true);
  throw tspeichermangel();
}

// ---------------------------------------------------------------- help and web

namespace {

// The maker's web site; the pages below it are our own choice.
const char* const webseite = "https://www.qrv-software.de";

int32_t sprache() { return myuebersetzer ? myuebersetzer->welchespracheistaktiv() : 1; }

// "Plan.HLP" becomes "plan". The unsigned char parameter matters, as std::tolower is undefined for
// negative values other than EOF.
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
  // Manuals distinguish three languages, the web help two: every language but 1 gets the English
  // pages. A local help page wins over the web address.
  const std::string n = hilfename(name);
  const int32_t s = sprache();
  if (handbuch) {
    const char* kennung = s == 1 ? "_man-d" : s == 2 ? "_man-e" : "_man-esp";
    // Manuals lie beside the program folder, not in it: from "/opt/prog/" the path starts with
    // "/opt/Manuals/".
    return verzeichnisteil(programmordner) + "Manuals/" + n + kennung + ".pdf";
  }
  const std::string lokal = programmordner + "Webhelp/" + (s == 1 ? "de/" : "en/") + "index.htm";
  if (plat::fileExists(lokal)) return lokal;
  return std::string(webseite) + "/hilfe" + (s == 1 ? "/de/" : "/en/") + n + "/index.htm";
}

bool hilfeaufrufen(plat::Hwnd, const std::string& name, const std::string&, bool handbuch, int32_t befehl) {
  if (befehl == 2) return true;
  const std::string ziel = hilfeziel(name, handbuch);
  const int ergebnis = plat::shellOpen(ziel);
  // Result 2 is reported as a missing file for the manual only; for web help it falls into the
  // general hint below.
  if (ergebnis == 2 && handbuch)
    dialogmeldung("Fehler", uebersetzedialog("Datei") + "|" + ziel + "|" + uebersetzedialog("nicht gefunden") + "!|",
                  "OK      |", 1, 1);
  else if (ergebnis != 0)
    // Nothing on this machine opens the document: the user is told where it is.
    dialogmeldung("Hinweis",
                  uebersetzedialog("Es wurde kein Programm zum Anzeigen gefunden.") + "|" +
                      uebersetzedialog("Die Datei finden Sie unter") + "|" + ziel + "|",
                  "OK      |", 1, 0);
  return true;
}

std::string homepageadresse() { return std::string(webseite) + "/"; }

// English needs a translator that is present and has its dialog switch set; otherwise the German
// page is used. The null test must stay first, as the other two calls go through the pointer.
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

// The address is built at each call, so a change of language takes effect at once.
void supportseiteoeffnen() { webseiteoeffnen(supportadresse()); }
