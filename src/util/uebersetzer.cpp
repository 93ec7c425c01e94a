/*
 * Turns German interface texts into English, Spanish or Russian by looking them up in pairs of
 * parallel lists, where index i of the German list belongs to index i of the foreign one. lesen
 * locates the files, dateilesen and paareeinlesen append their pairs, and sortieren reorders both
 * lists together. uebersetzen then picks one pair of lists from the switches and the language
 * number, tries the whole text and, on request, its parts. The free functions reach all this
 * through the shared myuebersetzer. The switches are kept in the settings store, which is neither
 * read nor written while no pairs are loaded.
 */
#include "util/uebersetzer.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <set>
#include <string_view>
#include <utility>

#include "platform/app.h"
#include "platform/codec.h"
#include "platform/settings.h"
#include "platform/system.h"
#include "platform/textfile.h"
#include "platform/types.h"
#include "util/dateien.h"
#include "util/globale.h"
#include "util/meldung.h"
#include "util/systemabfragen.h"
#include "util/zahltext.h"

std::vector<typunicode> uebersetzungsdateien;
ttranslate* myuebersetzer = nullptr;

namespace {

const std::string endemarke = ":Ende String#";
const std::string markerdatei = "Zaru Rida QRV wiederauflegen.___468";
const std::string markersatz = "Frau Lind malt die Brücke achtzehnmal.";

// Built anew on each call, so the key follows the value programmname has at that moment.
plat::RegKey schluessel() { return plat::RegKey("Software\\QRV-Software\\" + programmname); }

// Characters, not bytes: the minimum length of a partial match and the sort
// order count what the user sees.
size_t zeichenzahl(std::string_view s) {
  // UTF-8 continuation bytes have the top bits 10 and are left out: "Brücke" has 7 bytes but
  // counts as 6.
  return size_t(
      std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// CR, LF and CR LF each end one line, and empty lines in between are kept: "a\r\n\nb" gives "a",
// "" and "b".
std::vector<std::string> zeilenteilen(std::string_view text) {
  std::vector<std::string> zeilen;
  size_t anfang = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    zeilen.emplace_back(text.substr(anfang, i - anfang));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    anfang = i + 1;
  }
  // Text behind the last line end is still a line, while a text that ends with a line end adds no
  // empty one.
  if (anfang < text.size()) zeilen.emplace_back(text.substr(anfang));
  return zeilen;
}

// UTF-8 first (without its byte-order mark); a file that gives no lines that
// way, because it is empty or not UTF-8 at all, is read in the ANSI code page.
std::vector<std::string> dateizeilen(const std::string& name, bool& unicode) {
  std::string bytes;
  try {
    bytes = plat::readFileBytes(name);
  } catch (const plat::IoError&) {
    // A file that cannot be read is treated like an empty one: no lines, and unicode becomes
    // false.
    bytes.clear();
  }
  std::string_view v = bytes;
  if (v.substr(0, 3) == "\xEF\xBB\xBF") v.remove_prefix(3);
  std::vector<std::string> zeilen;
  if (plat::isValidUtf8(v)) zeilen = zeilenteilen(v);
  unicode = !zeilen.empty();
  if (!unicode) zeilen = zeilenteilen(plat::cp1252ToUtf8(bytes));
  return zeilen;
}

// The line must have at least 2 bytes, or substr throws. The end mark lets a text keep trailing
// blanks: "D:Datei :Ende String#" gives "Datei " with its blank.
std::string textteil(std::string_view zeile) {
  std::string t(zeile.substr(2));
  size_t p = t.find(endemarke);
  if (p != std::string::npos) t.erase(p);
  return t;
}

// A pair is a "D:" line directly followed by an "F:" line. The line after a "D:" line is consumed
// even when it is no "F:" line, and then no pair results.
void paareeinlesen(const std::vector<std::string>& zeilen, std::vector<std::string>& de,
                   std::vector<std::string>& fremd) {
  std::set<std::pair<std::string, std::string>> bekannt;
  // Starting from the pairs already loaded keeps a further file from adding them again; de and
  // fremd must have the same length here.
  for (size_t i = 0; i < de.size(); ++i) bekannt.emplace(de[i], fremd[i]);
  for (size_t i = 0; i < zeilen.size(); ++i) {
    const std::string& z = zeilen[i];
    if (z.size() <= 2 || z.starts_with("//") || !z.starts_with("D:")) continue;
    if (++i >= zeilen.size()) break;
    const std::string& f = zeilen[i];
    if (!f.starts_with("F:") || f.size() <= 2) continue;
    std::string d = textteil(z), e = textteil(f);
    // Only an identical pair is dropped. The same German text with another translation stays, and
    // because the sort is stable the pair read first wins the exact lookup.
    if (!bekannt.emplace(d, e).second) continue;
    de.push_back(std::move(d));
    fremd.push_back(std::move(e));
  }
}

void dateilesen(const std::string& name, std::vector<std::string>& de, std::vector<std::string>& fremd) {
  bool unicode = false;
  std::vector<std::string> zeilen = dateizeilen(name, unicode);
  // The file is recorded even when it yields no lines, so the list shows what was tried as well as
  // what gave pairs.
  uebersetzungsdateien.push_back({name, unicode});
  paareeinlesen(zeilen, de, fremd);
}

// Longest German text first, so that a partial replacement takes the longest
// match; equally long texts keep their order.
void sortieren(std::vector<std::string>& de, std::vector<std::string>& fremd) {
  // The order is worked out on indices and then applied to both lists, since sorting the German
  // texts alone would break the pairing.
  std::vector<size_t> idx(de.size());
  std::iota(idx.begin(), idx.end(), size_t(0));
  std::vector<size_t> laenge(de.size());
  for (size_t i = 0; i < de.size(); ++i) laenge[i] = zeichenzahl(de[i]);
  std::stable_sort(idx.begin(), idx.end(), [&](size_t a, size_t b) { return laenge[a] > laenge[b]; });
  std::vector<std::string> d2, f2;
  d2.reserve(de.size());
  f2.reserve(de.size());
  for (size_t i : idx) {
    // Each index occurs once in idx, so no text is moved from twice.
    d2.push_back(std::move(de[i]));
    f2.push_back(std::move(fremd[i]));
  }
  de = std::move(d2);
  fremd = std::move(f2);
}

// Program folder, current folder, Windows folder: the first hit.
std::string suchen(const std::string& name) {
  std::string ordner[3];
  holeprogrammordner(ordner[0]);
  holeaktuellenordner(ordner[1]);
  holewindowsordner(ordner[2]);
  // Folder and name are joined directly, so the folder texts have to end with a separator.
  for (const std::string& o : ordner)
    if (plat::fileExists(o + name)) return o + name;
  return {};
}

bool uebersetzermodus() {
  std::string w;
  holewindowsordner(w);
  if (!plat::fileExists(w + markerdatei)) return false;
  bool unicode = false;
  std::vector<std::string> zeilen = dateizeilen(w + markerdatei, unicode);
  // The marker file counts only if its first line matches exactly; dateizeilen delivers UTF-8 from
  // either encoding, so the umlaut compares equal.
  return !zeilen.empty() && zeilen[0] == markersatz;
}

// Position of the extension's point; npos when the last name has none.
size_t endungsstelle(const std::string& name) {
  // A point before the last separator belongs to a folder: "dir.x/Hilfe" has no extension.
  size_t p = name.rfind('.'), ordner = name.find_last_of("/\\");
  return p != std::string::npos && (ordner == std::string::npos || p > ordner) ? p : std::string::npos;
}

}  // namespace

ttranslate::ttranslate(const std::string& name) : kennung("Translate Kennung01") {
  uebersetzungsdateien.clear();
  std::string w;
  holewindowsordner(w);
  dateiname = w + name + ".uxlatu";
  init();
  // Without a translation file every text is German, so the switches say so
  // and everything that follows the language (the manual, tool tips) agrees.
  lesen(name, 0);
  // mytranslate is tested instead of the result of lesen, because a file that was found but holds
  // no pairs also leaves every text German.
  if (!mytranslate) {
    schalter_dialog_uebersetzen = 0;
    schalter_graphik_uebersetzen = 0;
  }
  tarskdateivorhanden = uebersetzermodus();
}

// tarsk and the availability marks are left alone, which is what lets allesneueinlesen empty the
// lists and still know which files to read.
void ttranslate::init() {
  deutsch.clear();
  english.clear();
  deutsch_es.clear();
  spanish.clear();
  deutsch_ru.clear();
  russisch.clear();
}

// New pairs are added to those already loaded, so a caller wanting a fresh start must call init
// first. In a re-read dname is ignored.
bool ttranslate::lesen(const std::string& dname, int32_t ineueinlesen) {
  // Both Shift keys held skip the translation; left and right Shift cannot be
  // told apart here, so Shift together with Ctrl stands for them.
  if (plat::asyncKeyDown(plat::VK_SHIFT) && plat::asyncKeyDown(plat::VK_CONTROL)) return false;
  std::string datei, datei_es, datei_ru;
  if (ineueinlesen > 0) {
    // Entries count from 1, because 0 asks for a new search; entry 1 is tarsk[0].
    if (size_t(ineueinlesen) > tarsk.size()) return false;
    datei = tarsk[size_t(ineueinlesen) - 1];
    datei_es = tarsk_es_[size_t(ineueinlesen) - 1];
    datei_ru = tarsk_ru_[size_t(ineueinlesen) - 1];
  } else {
    datei = suchen(dname + ".qrv");
    // Without a German/English file the Spanish and Russian ones are not looked for either.
    if (datei.empty()) return false;
    datei_es = suchen(dname + "_es.qrv");
    datei_ru = suchen(dname + "_ru.qrv");
    // A later call for another set of files adds its pairs; it does not take
    // away a language an earlier call made available.
    if (!datei_es.empty()) {
      spanischvorhanden = 5;
      dateiname_es = datei_es;
    } else if (spanischvorhanden != 5) {
      spanischvorhanden = 6;
    }
    if (!datei_ru.empty()) {
      russischvorhanden = 5;
      dateiname_ru = datei_ru;
    } else if (russischvorhanden != 5) {
      russischvorhanden = 6;
    }
    // All three lists grow together, with an empty name for a missing file, so that one index
    // finds the files of one call again.
    tarsk.push_back(datei);
    tarsk_es_.push_back(datei_es);
    tarsk_ru_.push_back(datei_ru);
  }
  dateilesen(datei, deutsch, english);
  if (!datei_es.empty()) dateilesen(datei_es, deutsch_es, spanish);
  if (!datei_ru.empty()) dateilesen(datei_ru, deutsch_ru, russisch);
  // The new pairs stand behind the already sorted ones, so the whole lists are sorted again after
  // each load.
  sortieren(deutsch, english);
  sortieren(deutsch_es, spanish);
  sortieren(deutsch_ru, russisch);
  // Only the German/English list decides; Spanish or Russian pairs alone do not switch translation
  // on.
  mytranslate = !deutsch.empty();
  return true;
}

void ttranslate::uebersetzen(const std::string& s, int32_t anz_c_sub, std::string& result,
                             int32_t werbinich) const {
  // The caller gets the German text on every path that finds nothing.
  result = s;
  // Once a Spanish or Russian file exists the language number decides and werbinich has no effect;
  // otherwise the two separate switches do.
  if (fremdsprachvorhanden()) {
    if (allesuebersetzen_de_uk_es_ru == 1) return;
  } else {
    if (!mytranslate) return;
    if (werbinich == 2 && schalter_dialog_uebersetzen == 0) return;
    if (werbinich == 1 && schalter_graphik_uebersetzen == 0) return;
  }
  // English is also the fallback when the chosen one of Spanish and Russian is not available.
  const std::vector<std::string>* de = &deutsch;
  const std::vector<std::string>* fremd = &english;
  if (spanischvorhanden == 5 && allesuebersetzen_de_uk_es_ru == 3) {
    de = &deutsch_es;
    fremd = &spanish;
  } else if (russischvorhanden == 5 && allesuebersetzen_de_uk_es_ru == 4) {
    de = &deutsch_ru;
    fremd = &russisch;
  }
  for (size_t i = 0; i < de->size(); ++i)
    if ((*de)[i] == s) {
      result = (*fremd)[i];
      return;
    }
  if (anz_c_sub <= 0) return;
  try {
    // A part found is taken out of the working copy, so that shorter entries
    // cannot match inside it again.
    std::string w = s;
    // With a minimum of 5, "Datei öffnen" and the pairs öffnen/open and Datei/File: the longer
    // "öffnen" goes first and gives "Datei open", then "Datei" gives "File open". Each entry
    // replaces at most one occurrence.
    for (size_t i = 0; i < de->size(); ++i) {
      const std::string& g = (*de)[i];
      if (g.empty() || zeichenzahl(g) < size_t(anz_c_sub)) continue;
      size_t p = w.find(g);
      if (p == std::string::npos) continue;
      w.erase(p, g.size());
      // The position p is valid only in w, as earlier replacements changed the length of result.
      // The search can fail when erasing a part made its neighbours in w join into a new match.
      size_t q = result.find(g);
      if (q != std::string::npos) result.replace(q, g.size(), (*fremd)[i]);
    }
  } catch (...) {
    // A half-replaced text is thrown away in favour of the German one.
    result = s;
  }
}

bool ttranslate::schalter_dialog_uebersetzengesetzt() const {
  if (fremdsprachvorhanden()) return allesuebersetzen_de_uk_es_ru > 1;
  return schalter_dialog_uebersetzen == 1;
}

int32_t ttranslate::welchespracheistaktiv() const {
  if (fremdsprachvorhanden()) return allesuebersetzen_de_uk_es_ru == 0 ? 1 : allesuebersetzen_de_uk_es_ru;
  return schalter_dialog_uebersetzen == 1 ? 2 : 1;
}

void qtsprachefolgen(const ttranslate& t) {
  static const char* const kuerzel[] = {"de", "en", "es", "ru"};
  // The language number can come unchecked from the settings store; the clamp keeps the index
  // within 0 to 3.
  int32_t s = std::clamp(t.welchespracheistaktiv(), 1, 4);
  plat::setQtLanguage(kuerzel[s - 1]);
}

// Reading stops at the first missing value, and values read before it stay in force unless the
// German default below replaces them.
void ttranslate::autoeinstlesen() {
  if (!mytranslate) return;
  plat::RegKey k = schluessel();
  bool ok = true;
  for (auto [name, feld] : {std::pair{"schalter_dialog_uebersetzen", &schalter_dialog_uebersetzen},
                            std::pair{"schalter_graphik_uebersetzen", &schalter_graphik_uebersetzen},
                            std::pair{"allesuebersetzen_de_uk_es_ru", &allesuebersetzen_de_uk_es_ru}}) {
    std::optional<uint32_t> v = k.readDword(name);
    if (!v) {
      ok = false;
      break;
    }
    *feld = int32_t(*v);
  }
  if (!ok && deutschessystem()) {
    schalter_dialog_uebersetzen = 0;
    schalter_graphik_uebersetzen = 0;
    allesuebersetzen_de_uk_es_ru = 1;
  }
  qtsprachefolgen(*this);
}

void ttranslate::autoeinstspeichern() {
  // The switches forced to 0 for want of a translation file thus never overwrite the stored
  // choice.
  if (!mytranslate) return;
  plat::RegKey k = schluessel();
  k.writeDword("schalter_dialog_uebersetzen", uint32_t(schalter_dialog_uebersetzen));
  k.writeDword("schalter_graphik_uebersetzen", uint32_t(schalter_graphik_uebersetzen));
  k.writeDword("allesuebersetzen_de_uk_es_ru", uint32_t(allesuebersetzen_de_uk_es_ru));
}

void ttranslate::boposvautoeinstlesen(int32_t& sc) {
  if (!mytranslate) return;
  plat::RegKey k = schluessel();
  std::optional<uint32_t> d = k.readDword("schalter_dialog_uebersetzen");
  // Each value is read only if the one before it exists, so sc keeps the caller's value unless all
  // three are stored.
  std::optional<uint32_t> g = d ? k.readDword("schalter_graphik_uebersetzen") : std::nullopt;
  std::optional<uint32_t> b = g ? k.readDword(kennung + "BOPOSV") : std::nullopt;
  if (d) schalter_dialog_uebersetzen = int32_t(*d);
  if (g) schalter_graphik_uebersetzen = int32_t(*g);
  if (b) sc = int32_t(*b);
  if (!b && deutschessystem()) {
    schalter_dialog_uebersetzen = 0;
    schalter_graphik_uebersetzen = 0;
  }
}

void ttranslate::boposvautoeinstspeichern(int32_t sc) {
  if (!mytranslate) return;
  plat::RegKey k = schluessel();
  k.writeDword("schalter_dialog_uebersetzen", uint32_t(schalter_dialog_uebersetzen));
  k.writeDword("schalter_graphik_uebersetzen", uint32_t(schalter_graphik_uebersetzen));
  // kennung is part of the value's name, so changing it would make stored values unfindable.
  k.writeDword(kennung + "BOPOSV", uint32_t(sc));
}

void ttranslate::einstspeichern(const std::string& nname) {
  std::string w;
  holewindowsordner(w);
  try {
    plat::TextFile f;
    f.create(w + nname + ".uxlatu");
    f.writeLine(kennung);
    f.writeLine(ganzzahltext(schalter_dialog_uebersetzen));
    f.writeLine(ganzzahltext(schalter_graphik_uebersetzen));
    f.close();
  } catch (const plat::IoError&) {
  }
}

// With a translation the folder is dropped: "x/Hilfe.chm" becomes "Hilfe-e.chm" with the dialog
// switch on. Without one the folder stays and only a missing extension is added, "x/Hilfe"
// becoming "x/Hilfe.hlp".
void ttranslate::gethelpname(const std::string& s, std::string& result) const {
  if (!mytranslate) {
    result = endungsstelle(s) == std::string::npos ? s + ".hlp" : s;
    return;
  }
  std::string name = s.substr(s.find_last_of("/\\") + 1);  // npos + 1 is 0
  size_t p = endungsstelle(name);
  std::string endung = p == std::string::npos ? ".hlp" : name.substr(p);
  if (p != std::string::npos) name.erase(p);
  result = name + (schalter_dialog_uebersetzen == 1 ? "-e" : "-d") + endung;
}

std::string uebersetzetext(const std::string& text, int32_t minimum, int32_t art) {
  if (!myuebersetzer) return text;
  std::string r;
  myuebersetzer->uebersetzen(text, minimum, r, art);
  return r;
}

std::string uebersetzedialog(const std::string& text) { return uebersetzetext(text, 0, 2); }
std::string uebersetzedialogteile(const std::string& text) { return uebersetzetext(text, 5, 2); }
std::string uebersetzegraphik(const std::string& text) { return uebersetzetext(text, 0, 1); }

namespace {

// The dialog switch on and the language set for the time of one lookup. A
// language whose file is missing falls back to English: a tool tip kept for
// one language must never show another.
std::string inSprache(const std::string& text, int32_t sprache, bool verfuegbar) {
  if (!myuebersetzer) return text;
  ttranslate& t = *myuebersetzer;
  int32_t schalter = t.schalter_dialog_uebersetzen, alt = t.allesuebersetzen_de_uk_es_ru;
  // Both are set because uebersetzen looks at the switch or at the language number, depending on
  // which files exist. The object is shared, so both must be put back before anyone else uses it.
  t.schalter_dialog_uebersetzen = 1;
  t.allesuebersetzen_de_uk_es_ru = verfuegbar ? sprache : 2;
  std::string r;
  try {
    t.uebersetzen(text, 0, r, 2);
  } catch (...) {
    // Catching here makes sure the restoring lines below run even when the lookup throws.
    r = text;
  }
  t.schalter_dialog_uebersetzen = schalter;
  t.allesuebersetzen_de_uk_es_ru = alt;
  return r;
}

}  // namespace

std::string uebersetzeenglisch(const std::string& text) { return inSprache(text, 2, true); }
std::string uebersetzespanisch(const std::string& text) {
  // The argument is evaluated before inSprache makes its own null test, hence the test here.
  return inSprache(text, 3, myuebersetzer && myuebersetzer->spanishavailable());
}
std::string uebersetzerussisch(const std::string& text) {
  return inSprache(text, 4, myuebersetzer && myuebersetzer->russianavailable());
}

void ttranslate::allesneueinlesen() {
  init();
  sanduhr(1);
  uebersetzungsdateien.clear();
  // A re-read adds nothing to tarsk, so the loop's bound stays fixed while it runs.
  for (size_t i = 1; i <= tarsk.size(); ++i) lesen("", int32_t(i));
  sanduhr(0);
  dialogmeldung("Info", ganzzahltext(int32_t(deutsch.size())) + " Zeilen neu gelesen !|", "OK      |", 1, 0);
}

