#pragma once
// Menus built at run time: a menu bar of popups with command ids, check marks
// and greying, and context popups. The menu is our own structure; the Qt side
// mirrors it when it is set into a window.
#include <string>

#include "platform/types.h"

namespace plat {

Hmenu createMenu();       // a menu bar
Hmenu createPopupMenu();  // a popup
bool destroyMenu(Hmenu m);  // also frees its popups
// MF_STRING / MF_SEPARATOR / MF_POPUP (id is then the popup's handle) with MF_GRAYED, MF_CHECKED.
bool appendMenu(Hmenu m, uint32_t flags, uintptr_t idOrPopup, const std::string& text);
// By command id (searched in popups too) or by position; returns the previous state, -1 if not found.
int enableMenuItem(Hmenu m, uint32_t item, uint32_t flags);
int checkMenuItem(Hmenu m, uint32_t item, uint32_t flags);

int getMenuItemCount(Hmenu m);
int getMenuItemId(Hmenu m, int pos);  // -1 for popups
Hmenu getSubMenu(Hmenu m, int pos);
uint32_t getMenuState(Hmenu m, uint32_t item, uint32_t flags);  // 0xFFFFFFFF if not found
std::string getMenuString(Hmenu m, uint32_t item, uint32_t flags);

bool setMenu(Hwnd w, Hmenu m);
Hmenu getMenu(Hwnd w);
void drawMenuBar(Hwnd w);
// Shows a context popup at a screen point; the chosen command reaches the
// owner as WM_COMMAND. Returns false when the menu could not be shown.
bool trackPopupMenu(Hmenu m, uint32_t flags, int x, int y, Hwnd owner);

namespace user {
// Chooses the menu-bar entry with this command id as a user would: false when
// the frame, its menu bar, the entry or one of its popups is disabled.
bool chooseMenuItem(Hwnd frame, uint32_t id);
// The check mark the frame's menu bar shows at the entry with this command id.
bool menuItemShownChecked(Hwnd frame, uint32_t id);
// The title (without "&") of the frame's menu-bar entry whose menu is open,
// empty while none is.
std::string openMenuTitle(Hwnd frame);
// The title of the menu-bar entry the frame shows highlighted, read from the
// bar's pixels; empty when it shows none so.
std::string highlightedMenuTitle(Hwnd frame);
}  // namespace user

}  // namespace plat
