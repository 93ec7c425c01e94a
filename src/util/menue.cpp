/*
 * Builds the menu bar of a window from a MenuSet, and context popups from a single list text. The
 * calls for the bar have an order: menueanfang empties the set, menuepopup adds the popups, and
 * menueaufbauen turns them into platform menus and frees the records. leistegebaut separates the
 * two phases: before the build menueaktiv writes into the records, afterwards it changes the bar
 * itself through the command id. Once a bar is built, another build does nothing until menueanfang
 * has cleared the flag.
 */
#include "util/menue.h"

#include <algorithm>

#include "platform/menu.h"
#include "platform/system.h"
#include "platform/window.h"
#include "util/uebersetzer.h"
#include "util/zuletzt.h"

namespace {

plat::Hmenu leiste = nullptr;       // the menu bar last built
bool leistegebaut = false;
plat::Hmenu kontextpopup = nullptr;  // stays until the next context menu replaces it

// Lengths and cuts count characters, not UTF-8 bytes, so padding lines up and
// no character is split.
size_t zeichenzahl(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

// Cuts at the first byte of the character after the last one allowed, so that one keeps all its
// continuation bytes. Shorter texts stay as they are.
void kuerzen(std::string& s, size_t maxzeichen) {
  size_t n = 0;
  for (size_t p = 0; p < s.size(); ++p) {
    if ((static_cast<unsigned char>(s[p]) & 0xC0) != 0x80) {
      if (n == maxzeichen) {
        s.resize(p);
        return;
      }
      ++n;
    }
  }
}

std::string trimmen(const std::string& s) {
  size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  size_t e = s.find_last_not_of(' ');
  return s.substr(a, e - a + 1);
}

// Command id k x 100 + i; false for numbers that cannot name a menu item.
bool befehlsid(int k, int i, uint32_t& id) {
  // With these limits the id is at most 1000000 * 100 + 1000000 = 101000000, well within 32 bits.
  if (k < 0 || i < 0 || k > 1000000 || i > 1000000) return false;
  id = uint32_t(k) * 100u + uint32_t(i);
  return true;
}

// Gives nullptr for a number outside 0..count as well as for an empty slot, so callers need to
// test only the pointer.
rmenu* popup(MenuSet& set, int k) {
  if (k < 0 || k > set.count || k > menuepopupsmax) return nullptr;
  return set.popups[size_t(k)].get();
}

}  // namespace

rmenu::rmenu() {
  bchst.fill(255);
  aktiv.fill(true);
  able.fill(true);
  haken.fill(false);
}

void menueanfang(MenuSet& set) {
  for (auto& p : set.popups) p.reset();
  set.count = 0;
  set.popups[0] = std::make_unique<rmenu>();
  // The recent-files list is read before the first menu is built; it is
  // never emptied here, or it would be lost at the next exit.
  leistegebaut = false;
}

void menuepopup(MenuSet& set, const std::string& titel, const std::string& liste) {
  if (set.count < 0 || set.count >= menuepopupsmax) return;
  set.count++;
  auto m = std::make_unique<rmenu>();

  m->titel = uebersetzedialog(titel);
  kuerzen(m->titel, menuetextmax);

  // A translation of the whole list wins; otherwise each item is looked up
  // with its "|", as the translation file holds it.
  std::string ganz = uebersetzedialog(liste);
  bool einzeln = ganz == liste;

  int n = 0;
  size_t start = 0;
  // An item counts only when a bar ends it: "A|B|" gives two items, "A|B" just the first. Testing
  // n first stops the loop at the size of the arrays.
  for (size_t strich; n < menueknoepfemax && (strich = ganz.find('|', start)) != std::string::npos;
       start = strich + 1) {
    std::string knopf = ganz.substr(start, strich - start);
    if (einzeln) {
      knopf = uebersetzedialog(knopf + "|");
      // The bar was needed for the lookup only and must not show in the menu.
      size_t p = knopf.find('|');
      if (p != std::string::npos) knopf.erase(p, 1);
    }
    knopf.insert(0, 1, ' ');
    kuerzen(knopf, menuetextmax);
    m->knoepfe[size_t(++n)] = std::move(knopf);
  }

  // Items are padded to the longest of title and items: a title of 5 characters with items of 4
  // and 9 gives 9, so the items get 5 and 0 blanks. As breite is the maximum, the subtraction
  // below cannot go under zero.
  size_t breite = zeichenzahl(m->titel);
  for (int i = 1; i <= n; ++i) breite = std::max(breite, zeichenzahl(m->knoepfe[size_t(i)]));
  for (int i = 1; i <= n; ++i) {
    std::string& k = m->knoepfe[size_t(i)];
    k.append(breite - zeichenzahl(k), ' ');
  }
  m->anzknoepfe = n;
  set.popups[size_t(set.count)] = std::move(m);
}

void menueaktiv(MenuSet& set, int k, int i, bool b) {
  if (leistegebaut) {
    uint32_t id;
    if (befehlsid(k, i, id)) plat::enableMenuItem(leiste, id, plat::MF_BYCOMMAND | (b ? plat::MF_ENABLED : plat::MF_GRAYED));
    return;
  }
  rmenu* m = popup(set, k);
  if (m && i >= 0 && i <= menueknoepfemax) m->able[size_t(i)] = b;
}

void menuegrau(MenuSet& set, int k, int i) { menueaktiv(set, k, i, false); }

void menuehaken(MenuSet&, int k, int i, bool b) {
  // Check marks are set on the built bar alone; a call before the build has no effect.
  if (!leistegebaut) return;
  uint32_t id;
  if (befehlsid(k, i, id)) plat::checkMenuItem(leiste, id, plat::MF_BYCOMMAND | (b ? plat::MF_CHECKED : plat::MF_UNCHECKED));
}

void menuezeigen(plat::Hwnd fenster, MenuSet& set) { menueaufbauen(fenster, set); }

void menueaufbauen(plat::Hwnd fenster, MenuSet& set) {
  if (leistegebaut) return;
  leiste = plat::createMenu();

  int anz = std::min(set.count, menuepopupsmax);
  for (int k = 1; k <= anz; ++k) {
    const rmenu* m = set.popups[size_t(k)].get();
    if (!m) continue;
    plat::Hmenu pop = plat::createPopupMenu();
    for (int i = 1; i <= m->anzknoepfe; ++i) {
      std::string text = m->knoepfe[size_t(i)];
      size_t p = text.find("\\t");
      if (p != std::string::npos) {
        // The texts hold the tab as a backslash and a "t". The padding at the end goes first, or
        // it would follow the shortcut text; p stays valid because only blanks behind the mark are
        // removed.
        text = text.substr(0, text.find_last_not_of(' ') + 1);
        text.replace(p, 2, "\t");
      }
      std::string kern = trimmen(text);
      // Separators use up a number too, so an id matches the position in the list: popup 2, item 3
      // is 203.
      uint32_t id = uint32_t(k * 100 + i);
      if (kern == "Sepa" || kern == "S")
        plat::appendMenu(pop, plat::MF_SEPARATOR, id, "");
      else
        plat::appendMenu(pop, plat::MF_STRING, id, text);
    }
    // Recent files follow the items of the first popup, provided slot 1 is filled. With 8 items
    // the separator gets 109 and slot j gets 109 + j. Empty slots are skipped in the visible count
    // c but not in the ids, so an id still leads to its slot.
    if (k == 1 && !zuletztdateien[1].empty()) {
      uint32_t basis = uint32_t(100 + m->anzknoepfe + 1);
      plat::appendMenu(pop, plat::MF_SEPARATOR, basis, "");
      int c = 0;
      for (int j = 1; j <= zuletztanzahl && j < int(zuletztdateien.size()); ++j) {
        if (zuletztdateien[size_t(j)].empty()) continue;
        std::string text = "&" + std::to_string(++c) + " " + zuletztdateien[size_t(j)];
        kuerzen(text, menuetextmax);
        plat::appendMenu(pop, plat::MF_STRING, basis + uint32_t(j), text);
      }
    }
    // With MF_POPUP the id argument carries the handle of the submenu.
    plat::appendMenu(leiste, plat::MF_POPUP, uintptr_t(pop.value()), m->titel);
  }
  plat::setMenu(fenster, leiste);
  plat::drawMenuBar(fenster);
  leistegebaut = true;

  // States recorded before the build are applied now, since the ids can be found only once the
  // popups hang in the bar.
  for (int k = 1; k <= anz; ++k) {
    const rmenu* m = set.popups[size_t(k)].get();
    if (!m) continue;
    for (int i = 1; i <= m->anzknoepfe; ++i) {
      uint32_t id = uint32_t(k * 100 + i);
      if (!m->able[size_t(i)]) plat::enableMenuItem(leiste, id, plat::MF_BYCOMMAND | plat::MF_GRAYED);
      if (m->haken[size_t(i)]) plat::checkMenuItem(leiste, id, plat::MF_BYCOMMAND | plat::MF_CHECKED);
    }
  }

  for (auto& p : set.popups) p.reset();
  set.count = 0;
}

void kontextmenue(plat::Hwnd fenster, int basis, int x, int y, const std::string& liste) {
  if (liste.empty()) return;
  plat::Point pt = plat::clientToScreen(fenster, plat::Point{x, y});
  // A popup that cannot be destroyed costs a beep, and the new one is built all the same.
  if (kontextpopup && !plat::destroyMenu(kontextpopup)) plat::beep();
  kontextpopup = plat::createPopupMenu();

  std::string rest = uebersetzedialogteile(liste);
  // Ids rise with every entry, separators and grayed ones included: with basis 500 the third entry
  // is 503.
  uint32_t id = uint32_t(basis) + 1u;
  size_t start = 0;
  for (size_t strich; (strich = rest.find('|', start)) != std::string::npos; start = strich + 1, ++id) {
    std::string text = rest.substr(start, strich - start);
    kuerzen(text, kontexttextmax);
    size_t p = text.find('\\');
    // Text from a backslash on is not shown, unless the backslash is the first character.
    if (p != std::string::npos && p > 0) text.resize(p);
    bool grau = false;
    p = text.find('~');
    // A tilde anywhere in the entry grays it and is shown as a blank.
    if (p != std::string::npos) {
      text[p] = ' ';
      grau = true;
    }
    uint32_t art = text == "S" ? plat::MF_SEPARATOR : plat::MF_STRING;
    plat::appendMenu(kontextpopup, art | (grau ? plat::MF_GRAYED : 0u), id, text == "S" ? "" : text);
  }
  plat::trackPopupMenu(kontextpopup, plat::TPM_LEFTALIGN | plat::TPM_LEFTBUTTON, pt.x, pt.y, fenster);
}
