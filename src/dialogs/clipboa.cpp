/*
 * Passes clipboard notices along the system's chain of viewer windows and calls a hook when the
 * content changes. hwndnextviewer ties the calls together: wmcreate stores it, wmchangecbchain
 * replaces it, wmdestroy hands it back.
 */
#include "dialogs/clipboa.h"

#include "platform/clipboard.h"
#include "platform/window.h"

tclipboa* myclipboa = nullptr;
void (*mincadklemmbrettaendern)() = nullptr;

namespace {

plat::Hwnd alsfenster(uintptr_t v) { return plat::Hwnd::fromValue(v); }

}  // namespace

void tclipboa::wmcreate(plat::Hwnd hhwnd) { hwndnextviewer = plat::setClipboardViewer(hhwnd); }

void tclipboa::wmdrawclipboard(plat::Hwnd, uint32_t imsg, plat::WParam wparam, plat::LParam lparam) {
  if (mincadklemmbrettaendern) mincadklemmbrettaendern();
  if (hwndnextviewer) plat::sendMessage(hwndnextviewer, imsg, wparam, lparam);
}

void tclipboa::wmchangecbchain(plat::Hwnd, uint32_t imsg, plat::WParam wparam, plat::LParam lparam) {
  // The next viewer itself leaves, so its successor takes its place.
  if (alsfenster(wparam) == hwndnextviewer)
    hwndnextviewer = alsfenster(static_cast<uintptr_t>(lparam));
  else if (hwndnextviewer)
    plat::sendMessage(hwndnextviewer, imsg, wparam, lparam);
}

void tclipboa::wmdestroy(plat::Hwnd hhwnd) { plat::changeClipboardChain(hhwnd, hwndnextviewer); }
