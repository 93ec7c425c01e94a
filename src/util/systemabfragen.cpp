/*
 * Brings the utility layer up and down, and in between answers questions about keys, system
 * language, code pages, printer and command line. programmstart fills the shared globals in one
 * pass: start picture, version check, flags, pen and colour tables, folders, scroll position.
 * programmende and programmabbruch both go through gdiaufraeumen. The default printer is only
 * marked at the start, and druckerfestlegen looks it up later. The two code page conversions share
 * one table, read forwards by index and backwards by search.
 */
#include "util/systemabfragen.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <tuple>

#include "platform/codec.h"
#include "platform/msgbox.h"
#include "platform/settings.h"
#include "platform/window.h"
#include "util/schriftslots.h"
#include "util/stifte.h"
#include "util/dateien.h"
#include "util/globale.h"
#include "util/uebersetzer.h"

namespace {

// Empty means not chosen yet: programmbitmap fills it on first use and programmstart empties it
// again.
std::string logoname;

// Code page 850 from 0x80 on.
constexpr std::array<char16_t, 128> cp850 = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00F8, 0x00A3, 0x00D8, 0x00D7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x00AE, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x00C0,
    0x00A9, 0x2563, 0x2551, 0x2557, 0x255D, 0x00A2, 0x00A5, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x00E3, 0x00C3,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,
    0x00F0, 0x00D0, 0x00CA, 0x00CB, 0x00C8, 0x0131, 0x00CD, 0x00CE,
    0x00CF, 0x2518, 0x250C, 0x2588, 0x2584, 0x00A6, 0x00CC, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x00D2, 0x00F5, 0x00D5, 0x00B5, 0x00FE,
    0x00DE, 0x00DA, 0x00DB, 0x00D9, 0x00FD, 0x00DD, 0x00AF, 0x00B4,
    0x00AD, 0x00B1, 0x2017, 0x00BE, 0x00B6, 0x00A7, 0x00F7, 0x00B8,
    0x00B0, 0x00A8, 0x00B7, 0x00B9, 0x00B3, 0x00B2, 0x25A0, 0x00A0,
};

// Splits the code point into groups of six bits behind a lead byte that tells the length. U+2500,
// for example, takes the three-byte branch and gives E2 94 80.
void utf8anhaengen(std::string& s, char32_t cp) {
  if (cp < 0x80) {
    s += char(cp);
  } else if (cp < 0x800) {
    s += char(0xC0 | (cp >> 6));
    s += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    s += char(0xE0 | (cp >> 12));
    s += char(0x80 | ((cp >> 6) & 0x3F));
    s += char(0x80 | (cp & 0x3F));
  } else {
    s += char(0xF0 | (cp >> 18));
    s += char(0x80 | ((cp >> 12) & 0x3F));
    s += char(0x80 | ((cp >> 6) & 0x3F));
    s += char(0x80 | (cp & 0x3F));
  }
}

// The next character of UTF-8 text; a malformed byte stands for itself in
// Windows-1252, as the file boundary reads it.
char32_t naechsteszeichen(const std::string& s, size_t& i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  // The lead byte gives the length; 0 marks a byte that cannot begin a character, such as a stray
  // continuation byte.
  int laenge = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
  if (laenge > 1 && i + size_t(laenge) <= s.size()) {
    // The mask keeps the payload bits of the lead byte, 0x1F for two bytes, 0x0F for three and
    // 0x07 for four. C3 A4 gives 3, then 3 * 64 + 0x24 = 0xE4.
    char32_t cp = c & (0x7F >> laenge);
    bool gut = true;
    for (int k = 1; k < laenge && gut; ++k) {
      unsigned char f = static_cast<unsigned char>(s[i + size_t(k)]);
      gut = (f & 0xC0) == 0x80;
      cp = (cp << 6) | (f & 0x3F);
    }
    // Smallest code point that needs each length, indexed by the length. A longer form than
    // necessary, such as C0 80 for 0, is refused, as are surrogates and values above 0x10FFFF.
    static constexpr char32_t kleinste[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (gut && cp >= kleinste[laenge] && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF)) {
      i += size_t(laenge);
      return cp;
    }
  }
  if (laenge == 1) {
    ++i;
    return c;
  }
  // Only this one byte is used up, so the bytes after it are examined afresh. Its converted form
  // is valid UTF-8, so the call below goes one level deep and has its own index.
  std::string eins = plat::cp1252ToUtf8(std::string_view(&s[i], 1));
  ++i;
  size_t k = 0;
  return naechsteszeichen(eins, k);
}

// Keeps programmstart to one version check per process, even when it runs again.
bool versionsfehlerzeigen = true;

// Strips blanks only; tabs and line ends stay. Text of blanks alone must return early, since
// substr would throw on npos.
std::string ohneraender(const std::string& s) {
  size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  size_t b = s.find_last_not_of(' ');
  return s.substr(a, b - a + 1);
}

}  // namespace

bool shiftgedrueckt() { return plat::keyDown(plat::VK_SHIFT); }
bool linksshiftgedrueckt() { return plat::keyDown(plat::VK_LSHIFT); }
bool rechtsshiftgedrueckt() { return plat::keyDown(plat::VK_RSHIFT); }
bool strggedrueckt() { return plat::keyDown(plat::VK_CONTROL); }
bool altgedrueckt() { return plat::keyDown(plat::VK_MENU); }
bool xgedrueckt() { return plat::asyncKeyDown('X'); }
bool ygedrueckt() { return plat::asyncKeyDown('Y'); }

// Returns true even when there is no sheet window to take the key.
bool tastezumblatt(plat::Hwnd, plat::WParam wparam, plat::LParam lparam) {
  if (blattfenster) plat::sendMessage(blattfenster, plat::WM_KEYDOWN, wparam, lparam);
  return true;
}

bool backspacezumblatt(plat::Hwnd, plat::WParam wparam, plat::LParam lparam) {
  if (blattfenster && wparam == plat::VK_BACK)
    plat::sendMessage(blattfenster, plat::WM_KEYDOWN, wparam, lparam);
  return false;
}

void fensterzentrieren(plat::Hwnd fenster) {
  if (!fenster) return;
  plat::Rect r = plat::getWindowRect(fenster);
  int breite = r.right - r.left;
  int hoehe = r.bottom - r.top;
  // A third of the free height goes above the window and two thirds below. With a screen height of
  // 1080 and a window height of 480, the top lies at 200.
  plat::moveWindow(fenster, (plat::screenWidth() - breite) / 2, (plat::screenHeight() - hoehe) / 3,
                   breite, hoehe);
}

void setzefenstertitel(plat::Hwnd fenster, const std::string& text) {
  if (fenster) plat::setWindowText(fenster, text);
}

// The OEM bytes arrive as the Windows-1252 characters a text file gave them.
// Characters that Windows-1252 lacks become "?".
void oemzuansi(const std::string& text, std::string& ergebnis) {
  // Recovers the raw OEM bytes first; only those can index the table. A byte 0x84 arrives as the
  // low double quotation mark and leaves as a-umlaut, cp850[4].
  std::string oem = plat::utf8ToCp1252(text);
  std::string unicode;
  for (char ch : oem) {
    unsigned char b = static_cast<unsigned char>(ch);
    utf8anhaengen(unicode, b < 0x80 ? char32_t(b) : char32_t(cp850[b - 0x80]));
  }
  // The way through Windows-1252 and back reduces the text to characters of that code page. The
  // result is assigned last, so text and ergebnis may be the same string.
  ergebnis = plat::cp1252ToUtf8(plat::utf8ToCp1252(unicode));
}

// The result holds the OEM bytes as Windows-1252 characters, so that a text
// file written with it carries them unchanged. Characters that code page 850
// lacks become "?".
void ansizuoem(const std::string& text, std::string& ergebnis) {
  std::string oem;
  for (size_t i = 0; i < text.size();) {
    char32_t cp = naechsteszeichen(text, i);
    if (cp < 0x80) {
      oem += char(cp);
      continue;
    }
    char b = '?';
    // The table is searched backwards, from character to position: a-umlaut is found at index 4
    // and becomes byte 0x84. Without a match the question mark stays.
    for (size_t k = 0; k < cp850.size(); ++k)
      if (cp850[k] == cp) b = char(0x80 + k);
    oem += b;
  }
  ergebnis = plat::cp1252ToUtf8(oem);
}

void sanduhr(int art) {
  if (art == 0) plat::setCursor(plat::Cursor::arrow);
  else if (art == 1) plat::setCursor(plat::Cursor::wait);
}

void dialogbasiseinheiten() {
  uint32_t einheiten = plat::dialogBaseUnits();
  // The caps hold the units down when the system font is large; smaller units pass unchanged.
  dialogbasisx = std::min<int>(plat::loword(einheiten), 8);
  dialogbasisy = std::min<int>(plat::hiword(einheiten), 16);
}

void startbild(bool edition, bool variante) {
  // Without edition, variante has no effect. With it, variante goes before the language, so the
  // German picture appears even when myuebersetzer is set.
  std::string bild = edition ? (variante ? "BITMAP_DEU2" : myuebersetzer ? "BITMAP_ENG1" : "BITMAP_DEU1")
                             : (myuebersetzer ? "BITMAP_ENG" : "BITMAP_DEU");
  plat::showStartPicture(bild, programmname.empty() ? std::string("Talvernoskarde") : programmname);
  sanduhr(1);
}

// The first call decides. A later call with another variante, or after a change of language, still
// gets the kept name until programmstart clears it.
const std::string& programmbitmap(bool variante) {
  if (logoname.empty())
    logoname = variante ? "BITMAP_DEU2" : myuebersetzer ? "BITMAP_ENG1" : "BITMAP_DEU1";
  return logoname;
}

// In place of the Windows version: the product name stands for the Windows
// edition and the kernel release for the service-pack text. Any recognised
// system has the current file dialogs (windows7oderneuer); none has the
// NT 3 dialogs.
void windowsversion(std::string& text) {
  const std::string unbekannt = "Unbekannte Windows-Version";
  text = unbekannt;
  plat::OsInfo info = plat::osInfo();
  // A name that is empty or all blanks counts as unrecognised. The flag is only ever set here, not
  // taken back.
  if (!ohneraender(info.name).empty()) {
    text = info.name;
    windows7oderneuer = true;
  }
  if (text.find(unbekannt) != std::string::npos)
    plat::messageBox(hauptfenster,
                     "Das Betriebssystem wurde nicht erkannt.\n"
                     "Bitte wenden Sie sich an QRV-Software.\n\n"
                     "The operating system was not recognised.\n"
                     "Please contact QRV-Software.",
                     "", plat::MB_OK | plat::MB_ICONERROR);
  // The kernel release follows the unknown text too; trimming removes the joining blank when the
  // release is empty.
  text = ohneraender(text + " " + info.kernel);
}

bool fremdsprache(uint16_t sprachid) {
  // The low byte holds the language and the rest the regional variant: 1031 and 2055 both leave 7,
  // so either counts as German.
  switch (sprachid & 0xFF) {
    case 6: case 7: case 9: case 10: case 12: case 15: case 16: case 19: case 20: case 29: case 54:
      return false;
    default:
      return true;
  }
}

bool fremdsprachsystem() { return fremdsprache(plat::systemLanguageId()); }

bool deutschessystem() {
  switch (plat::systemLanguageId()) {
    case 1031: case 2055: case 3079: case 4103: case 5127:
      return true;
    default:
      return false;
  }
}

void systemsprachname(std::string& text) {
  text = plat::systemLanguageName();
  // At most 100 characters, not cutting one apart.
  size_t zeichen = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    // Continuation bytes are not counted, so at the 101st character i stands on its first byte and
    // the cut falls between characters.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (++zeichen > 100) {
      text.resize(i);
      break;
    }
  }
}

bool stichtag2012erreicht(const plat::LocalTime& jetzt) {
  // Tuples compare year first, then month, then day: 2012-06-30 is before the date, 2013-01-01
  // after it although its month and day are smaller.
  return std::tie(jetzt.year, jetzt.month, jetzt.day) >= std::make_tuple(2012, 7, 1);
}

bool stichtag2012erreicht() { return stichtag2012erreicht(plat::localTimeNow()); }

std::string kommandozeilenname(const std::vector<std::string>& argumente) {
  if (argumente.empty()) return {};
  std::string name = argumente[0];
  // The shortest joined name that exists wins: "my" and "plan.dat" are tried as "my", then as "my
  // plan.dat". Pieces are joined by a single blank, whatever stood between them.
  for (size_t i = 1; !plat::fileExists(name) && i < argumente.size(); ++i) name += " " + argumente[i];
  return name;
}

std::string kommandozeilendatei(const std::vector<std::string>& argumente) {
  const std::string name = kommandozeilenname(argumente);
  // The name also comes back when nothing was found, so its existence has to be tested again here.
  if (!plat::fileExists(name)) return {};
  std::string lang;
  langerpfadname(name, lang);
  return lang;
}

std::optional<plat::DevMode> druckerdevmode;
std::optional<plat::DevNames> druckerdevnames;

void druckerstandard(plat::Hwnd) {
  plat::DevMode modus;
  plat::DevNames namen;
  // Settings and names are set or emptied together, so that one is not left describing another
  // printer.
  if (plat::defaultPrinter(modus, namen)) {
    druckerdevmode = modus;
    druckerdevnames = namen;
  } else {
    druckerdevmode.reset();
    druckerdevnames.reset();
  }
}

void druckerstandardvormerken() {
  druckerdevmode = plat::DevMode{};
  druckerdevnames = plat::DevNames{};
}

void druckerfestlegen() {
  // Goes on only for the marked default printer, present but with an empty device name. A printer
  // already chosen, or none at all, is left as it is; after a failed lookup both are empty, so the
  // spooler is not asked again.
  if (!druckerdevnames || !druckerdevnames->device.empty()) return;
  // Orientation and copies set meanwhile stay.
  const std::optional<plat::DevMode> vorher = druckerdevmode;
  druckerstandard(nullptr);
  if (vorher && druckerdevmode) {
    druckerdevmode->orientation = vorher->orientation;
    druckerdevmode->copies = vorher->copies;
  }
}

void programmstart(bool edition, bool variante) {
  // Also switches to the hourglass, which stays until sanduhr(0), as in gdiaufraeumen.
  startbild(edition, variante);
  windowsnt3 = false;
  // The version check of the unit's start-up runs here, where a message box
  // can be shown.
  if (versionsfehlerzeigen) {
    std::string version;
    windowsversion(version);
    versionsfehlerzeigen = false;
  }

  dialogoffen = false;
  systemdialogoffen = false;
  // Lets the next programmbitmap call choose again with the current language.
  logoname.clear();
  zeichnenaus = false;
  metafileaktiv = false;

  druckerstandardvormerken();

  schriftenliste();
  schriftslotsstart();
  // Fills the unused entry 0 as well. The colour table starts white, while the current pen starts
  // black and 0.2 wide.
  farbtabelle.fill(rcolor_ext{255, 255, 255});
  stifttabelle.fill(rstifttype_ext{0.2f, 0, 0, 0});
  aktstift = 1;
  stiftfarbe = rcolor_ext{0, 0, 0};
  stiftbreite = 0.2f;

  windowsordner = plat::windowsFolder();
  startdatei = kommandozeilendatei(plat::commandLineArgs());
  holeaktuellenordner(startordner);
  holeprogrammordner(programmordner);

  zeichenmodus = -32000;
  dialogbasiseinheiten();
  bildschirmgroessebestimmen();
  // The vertical scale counts from the top, so 1000 rather than 0 is the position without offset.
  scrollposy = 1000;
  scrollposx = 0;
  ersteansichtbeginnen();
  fadenkreuz = plat::Cursor::cross;
}

void gdiaufraeumen() {
  sanduhr(0);
  stifteundregionenfreigeben();
  schriftslotsaufraeumen();
  // The context is dropped last; the clean-up calls above still find it in aktdc.
  aktdc = nullptr;
}

void programmende() {
  gdiaufraeumen();
  // The printer settings are released here once printing exists.
}

// Ends at once without running static destructors: windows and the Qt
// application may still be alive on the stack. The settings and stdio are
// flushed so that nothing already written is lost.
void programmabbruch() {
  programmende();
  plat::flushSettings();
  // std::_Exit need not write out stdio buffers, so this must come before it; the null argument
  // covers all open output streams.
  std::fflush(nullptr);
  std::_Exit(EXIT_FAILURE);
}
