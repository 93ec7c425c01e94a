#pragma once
// Internal to the platform layer: the menu structure behind Hmenu.
#include <string>
#include <vector>

#include "platform/handles_impl.h"
#include "platform/types.h"

namespace plat {

struct MenuItem {
  uint32_t flags = 0;
  uintptr_t id = 0;
  std::string text;
  Hmenu sub = nullptr;
};

struct MenuImpl {
  static constexpr int handleKind = handles::menu;
  bool bar = false;
  Hmenu parent = nullptr;
  std::vector<MenuItem> items;
};

bool isMenu(Hmenu m);
// Rebuilds the Qt menu bar of every window that shows this menu.
void menuChanged(Hmenu m);
// The state of item index of menu (a part of the bar root) changed: the
// windows showing root change that one entry.
void menuItemChanged(Hmenu root, Hmenu menu, size_t index);
// Shows a popup menu modally at a screen point; returns the chosen id or 0.
int execPopupMenu(Hmenu m, uint32_t flags, int x, int y, Hwnd owner);

}  // namespace plat
