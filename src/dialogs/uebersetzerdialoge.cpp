// The dialogs of the translation: language, switches and re-reading.
#include <algorithm>
#include <string>

#include "dialogs/diavemo.h"
#include "dialogs/smartik.h"
#include "util/globale.h"
#include "util/uebersetzer.h"

namespace {

// Counts characters by skipping UTF-8 continuation bytes: "Español" has 8 bytes but 7 characters.
// The layout below reckons 8 units for each character, so bytes would push the columns too far
// right.
size_t zeichenzahl(const std::string& s) {
  return size_t(
      std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

constexpr int32_t links = 20;
const std::string okknopf = "&OK        ", abbruchknopf = "&Cancel    ";

// Changes ASCII letters only; the bytes of multi-byte characters lie above 'Z' or are negative as
// char and pass through unchanged.
std::string klein(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return s;
}

// The files read, each with "Unicode" or "Ansi", in a frame; returns the line
// below it.
int32_t dateienauflisten(tdiavemo& b, int32_t y) {
  // With no files there is no frame, and the caller's buttons move up to y.
  if (uebersetzungsdateien.empty()) return y;
  size_t breitester = 0;
  for (const typunicode& d : uebersetzungsdateien) breitester = std::max(breitester, zeichenzahl(d.dname));
  // Two characters of space follow the longest name: with 12 characters the second column starts
  // at 20 + 8 * 14 = 132.
  const int32_t spalte = links + 8 * int32_t(breitester + 2);
  const int32_t erste = y + 60;
  int32_t z = erste;
  for (const typunicode& d : uebersetzungsdateien) {
    b.add(links, z, klein(d.dname), 1, 1);
    b.add(spalte, z, d.bunicode ? "Unicode" : "Ansi", 1, 1);
    z += 22;
  }
  // z is already one line past the last file, so the frame ends at z - 22.
  b.addumrahmung(links, erste, int32_t(breitester) + 10, z - 22, "Unicode / Ansi", 1);
  return z;
}

}  // namespace

// Shows a language list when foreign languages are present, otherwise two check boxes. Both OK and
// the reload button take the input over; any other result returns false before it is read.
bool ttranslate::edit() {
  if (!mydiavemo) return false;
  tdiavemo& b = *mydiavemo;
  const bool fremd = fremdsprachvorhanden();
  int32_t y = 40, auswahl = 0, dialogschalter = 0, graphikschalter = 0;
  // Russian has the language number 4, but in this case it stands third in the list. The number is
  // therefore mapped to 3 for the preselection and back to 4 after the dialog.
  const bool nurrussisch = russischvorhanden == 5 && spanischvorhanden != 5;
  if (fremd) {
    // 0 means no language chosen yet; it becomes 2 (English) when the dialog switch is on,
    // otherwise 1 (German).
    if (allesuebersetzen_de_uk_es_ru == 0) allesuebersetzen_de_uk_es_ru = schalter_dialog_uebersetzen == 1 ? 2 : 1;
    std::string text, liste;
    int32_t eintraege = 0;
    if (nurrussisch) {
      text = "Sprache / Language / Язык:";
      liste = "Deutsch|English|Русский|";
      eintraege = 3;
    } else if (russischvorhanden != 5) {
      text = "Sprache / Language / Idioma:";
      liste = "Deutsch|English|Español|";
      eintraege = 3;
    } else {
      text = "Sprache / Language / Idioma / Язык:";
      liste = "Deutsch|English|Español|Русский|";
      eintraege = 4;
    }
    int32_t vorwahl = allesuebersetzen_de_uk_es_ru;
    if (nurrussisch && vorwahl == 4) vorwahl = 3;
    // Keeps the preselection inside the list: a stored 4 with the three entries ending in Español
    // selects entry 3.
    vorwahl = std::clamp(vorwahl, 1, eintraege);
    b.init(blattfenster, "?", 1);
    b.add(links, y, text, 1, 1);
    auswahl = b.addcombo(links + 8 * int32_t(zeichenzahl(text) + 2), y, liste, 160, 120, vorwahl, 0);
  } else {
    b.init(blattfenster, "Translation", 1);
    dialogschalter = b.add(links, y, "Dialoge + Menüs übersetzen (translate dialogues, menus)",
                           tdiavemo::setze56(schalter_dialog_uebersetzen == 1), 1);
    y += 40;
    graphikschalter = b.add(links, y, "Graphiktexte übersetzen (translate graphics)",
                            tdiavemo::setze56(schalter_graphik_uebersetzen == 2), 1);
  }
  y = dateienauflisten(b, y) + 40;
  int32_t ok = b.add(links, y, okknopf, 8, 1);
  b.add(links + 160, y, abbruchknopf, 7, 1);
  int32_t neu = 0;
  // neu stays 0 when this button is not offered, and the test after doit relies on that.
  if (!fremd && tarskdateivorhanden && mytranslate) neu = b.add(links + 320, y, "Wiedereinlesen (Reload)    ", 9, 1);
  int32_t r = b.doit(russischvorhanden == 5);
  if (r != ok && (neu == 0 || r != neu)) return false;
  if (fremd) {
    int32_t wahl = b.getcombo(auswahl);
    // Without a selection the language stays as it was. With the Russian-only list, choice 3 is
    // stored as 4.
    if (wahl > 0) allesuebersetzen_de_uk_es_ru = nurrussisch && wahl == 3 ? 4 : wahl;
  } else {
    // "On" is 1 for the dialogs but 2 for the graphics; the check boxes above are preset by
    // comparing with the same two values.
    schalter_dialog_uebersetzen = b.getbool(dialogschalter) ? 1 : 0;
    schalter_graphik_uebersetzen = b.getbool(graphikschalter) ? 2 : 0;
  }
  // Has to follow the assignments above, as the tips are shown in the language now set.
  if (mysmarty) mysmarty->dochangealltooltips();
  if (r == neu) allesneueinlesen();
  qtsprachefolgen(*this);
  return true;
}

// One check box sets both switches, yet it is preset from the dialog switch alone. With dialogs at
// 1 and graphics at 0, a plain OK therefore turns graphics to 2.
bool ttranslate::editdia() {
  if (!mydiavemo) return false;
  tdiavemo& b = *mydiavemo;
  b.init(blattfenster, "Translation", 1);
  int32_t schalter = b.add(links, 40, "Dialoge + Menüs übersetzen (translate dialogues, menus)",
                           tdiavemo::setze56(schalter_dialog_uebersetzen == 1), 1);
  int32_t ok = b.add(links, 100, okknopf, 8, 1);
  b.add(links + 160, 100, abbruchknopf, 7, 1);
  if (b.doit(false) != ok) return false;
  bool an = b.getbool(schalter);
  schalter_dialog_uebersetzen = an ? 1 : 0;
  schalter_graphik_uebersetzen = an ? 2 : 0;
  return true;
}

// sc is the number of the list entry, 1 or 2, and is both input and output. A value outside that
// range only preselects the nearest entry; sc itself changes only on OK or reload, and stays as it
// was when the result is false.
bool ttranslate::editboposv(int32_t& sc) {
  if (!mydiavemo) return false;
  tdiavemo& b = *mydiavemo;
  b.init(blattfenster, "Translation", 1);
  int32_t dialogschalter =
      b.add(links, 40, "translate dialogues, menus", tdiavemo::setze56(schalter_dialog_uebersetzen == 1), 1);
  int32_t graphikschalter =
      b.add(links, 80, "translate graphics", tdiavemo::setze56(schalter_graphik_uebersetzen == 2), 1);
  int32_t auswahl =
      b.addcombo(links, 130, "SEP-Kuerzel (deutsch)|SEP abbrevs. (english)|", 240, 80, std::clamp(sc, 1, 2), 1);
  int32_t ok = b.add(links, 200, okknopf, 8, 1);
  b.add(links + 160, 200, abbruchknopf, 7, 1);
  int32_t neu = tarskdateivorhanden && mytranslate ? b.add(links + 320, 200, "&Wiedereinlesen    ", 9, 1) : 0;
  int32_t r = b.doit(false);
  if (r != ok && (neu == 0 || r != neu)) return false;
  schalter_dialog_uebersetzen = b.getbool(dialogschalter) ? 1 : 0;
  schalter_graphik_uebersetzen = b.getbool(graphikschalter) ? 2 : 0;
  if (int32_t wahl = b.getcombo(auswahl); wahl > 0) sc = wahl;
  // The switches and sc are already stored when the re-reading starts.
  if (r == neu) allesneueinlesen();
  return true;
}
