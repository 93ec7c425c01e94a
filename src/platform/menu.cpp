// Menus are our own structure so that they can be built and inspected without
// a display; window_qt.cpp mirrors a menu bar into Qt when it is set.
#include "platform/menu.h"

#include <memory>
#include <vector>

#include "platform/menu_impl.h"
#include "platform/modal_impl.h"
#include "platform/msgbox.h"
#include "platform/window.h"

namespace plat {

namespace {
// Finds the item by id (searching popups) or by position.
MenuItem* findItem(Hmenu m, uint32_t item, uint32_t flags, Hmenu* owner = nullptr) {
  // The returned pointer points into the owner's item vector, so it holds only until that menu
  // gains items or is destroyed.
  if (!isMenu(m)) return nullptr;
  // A position counts in this menu alone; popups are not entered.
  if (flags & MF_BYPOSITION) {
    if (item >= m->items.size()) return nullptr;
    if (owner) *owner = m;
    return &m->items[item];
  }
  // Depth first, and the first match wins when an id occurs twice. An entry that opens a popup is
  // never matched by its own id, only by position.
  for (auto& it : m->items) {
    if (it.sub) {
      if (MenuItem* r = findItem(it.sub, item, flags, owner)) return r;
    } else if (!(it.flags & MF_SEPARATOR) && it.id == item) {
      if (owner) *owner = m;
      return &it;
    }
  }
  return nullptr;
}

// Climbs from a popup to the outermost menu, since change notices go to the windows showing that
// root.
Hmenu rootOf(Hmenu m) {
  while (m.get() && m->parent.get()) m = m->parent;
  return m;
}
}  // namespace

bool isMenu(Hmenu m) { return m.get() != nullptr; }

Hmenu createMenu() {
  Hmenu m = handles::make(new MenuImpl);
  m->bar = true;
  return m;
}

Hmenu createPopupMenu() {
  return handles::make(new MenuImpl);
}

// Frees the popups before the menu itself, so handles to any of them stop resolving too.
bool destroyMenu(Hmenu m) {
  if (!isMenu(m)) return false;
  for (auto& it : m->items)
    if (it.sub) destroyMenu(it.sub);
  MenuImpl* impl = m.get();
  // The handle is released before the object goes, so that no lookup can reach freed memory.
  handles::release(m);
  delete impl;
  return true;
}

// With MF_POPUP the value is read as a handle, and a dead handle or the menu itself is refused
// before anything is changed.
bool appendMenu(Hmenu m, uint32_t flags, uintptr_t idOrPopup, const std::string& text) {
  if (!isMenu(m)) return false;
  MenuItem it;
  it.flags = flags;
  it.text = text;
  if (flags & MF_POPUP) {
    Hmenu sub = Hmenu::fromValue(idOrPopup);
    if (!isMenu(sub) || sub == m) return false;
    // This link is what lets a later change inside the popup find its way up to the bar.
    sub->parent = m;
    it.sub = sub;
  } else {
    it.id = idOrPopup;
  }
  m->items.push_back(std::move(it));
  menuChanged(rootOf(m));
  return true;
}

namespace {
// Sets the state bits of one item; the windows showing the menu change that
// item only, and only when it changed.
int setItemState(Hmenu m, uint32_t item, uint32_t flags, uint32_t bits) {
  Hmenu owner = nullptr;
  MenuItem* it = findItem(m, item, flags, &owner);
  if (!it) return -1;
  int prev = int(it->flags & bits);
  // Replaces only the bits in the mask. Enabling a checked, greyed item with flags 0 returns
  // MF_GRAYED and leaves MF_CHECKED set; lookup flags such as MF_BYPOSITION are never stored.
  uint32_t neu = (it->flags & ~bits) | (flags & bits);
  if (neu != it->flags) {
    it->flags = neu;
    // The index counts within the owner, which may be a popup deep below the menu passed in.
    menuItemChanged(rootOf(m), owner, size_t(it - owner->items.data()));
  }
  return prev;
}
}  // namespace

int enableMenuItem(Hmenu m, uint32_t item, uint32_t flags) {
  // Both bits change together, so flags with neither of them enable the item.
  return setItemState(m, item, flags, MF_GRAYED | MF_DISABLED);
}

int checkMenuItem(Hmenu m, uint32_t item, uint32_t flags) { return setItemState(m, item, flags, MF_CHECKED); }

int getMenuItemCount(Hmenu m) { return isMenu(m) ? int(m->items.size()) : -1; }

int getMenuItemId(Hmenu m, int pos) {
  if (!isMenu(m) || pos < 0 || size_t(pos) >= m->items.size()) return -1;
  const MenuItem& it = m->items[size_t(pos)];
  // A popup entry has no command id, hence the same -1 as a bad position.
  if (it.sub) return -1;
  return int(it.id);
}

Hmenu getSubMenu(Hmenu m, int pos) {
  if (!isMenu(m) || pos < 0 || size_t(pos) >= m->items.size()) return nullptr;
  return m->items[size_t(pos)].sub;
}

uint32_t getMenuState(Hmenu m, uint32_t item, uint32_t flags) {
  MenuItem* it = findItem(m, item, flags);
  return it ? it->flags : 0xFFFFFFFFu;
}

std::string getMenuString(Hmenu m, uint32_t item, uint32_t flags) {
  MenuItem* it = findItem(m, item, flags);
  return it ? it->text : std::string();
}

// True means the menu was run, even when the user chose nothing.
bool trackPopupMenu(Hmenu m, uint32_t flags, int x, int y, Hwnd owner) {
  if (!isMenu(m)) return false;
  int chosen = 0;
  ModalScope modal(owner);
  // A registered responder answers in place of the real popup, so the choice can be made without
  // showing one.
  if (ModalResponder* r = modalResponder()) {
    PopupMenuRequest req;
    req.menu = m;
    req.owner = owner;
    req.x = x;
    req.y = y;
    chosen = r->popupMenu(req);
  } else {
    chosen = execPopupMenu(m, flags, x, y, owner);
  }
  // Zero means no choice. The command is posted, not returned, so a caller without an owner window
  // never learns what was chosen.
  if (chosen > 0 && owner) postMessage(owner, WM_COMMAND, WParam(chosen), 0);
  return true;
}

}  // namespace plat
