#pragma once
// The menu builder: the shell describes its menu bar as popups of "|"-separated
// item texts; command ids are popup x 100 + item (1-based, separators counted).
// Also the context popup of the sheet.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/types.h"

inline constexpr int menueknoepfemax = 30;  // items per popup; further items are ignored
inline constexpr int menuepopupsmax = 20;   // popups per set; further popups are ignored
inline constexpr size_t menuetextmax = 255;     // characters of a title or item
inline constexpr size_t kontexttextmax = 500;   // characters of a context entry

// One popup. Index 0 of the arrays is unused by the builder.
struct rmenu {
  int32_t anzknoepfe = 0;
  std::string titel;
  std::array<std::string, menueknoepfemax + 1> knoepfe;
  std::array<uint8_t, menueknoepfemax + 1> bchst;
  std::array<bool, menueknoepfemax + 1> aktiv;
  std::array<bool, menueknoepfemax + 1> able;
  std::array<bool, menueknoepfemax + 1> haken;
  rmenu();
};

// A menu set: popups 1..count; slot 0 is allocated by menueanfang as well.
// Building the bar frees all records.
struct MenuSet {
  int32_t count = 0;
  std::array<std::unique_ptr<rmenu>, menuepopupsmax + 1> popups;
};

void menueanfang(MenuSet& set);
void menuepopup(MenuSet& set, const std::string& titel, const std::string& liste);
void menueaktiv(MenuSet& set, int k, int i, bool b);
void menuegrau(MenuSet& set, int k, int i);
void menuehaken(MenuSet& set, int k, int i, bool b);
void menuezeigen(plat::Hwnd fenster, MenuSet& set);
void menueaufbauen(plat::Hwnd fenster, MenuSet& set);
void kontextmenue(plat::Hwnd fenster, int basis, int x, int y, const std::string& liste);
