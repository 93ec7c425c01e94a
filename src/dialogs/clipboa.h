#pragma once
// Keeps the main window in the clipboard-viewer chain, so that the mini-CAD
// can grey or enable its paste icons whenever the clipboard's content changes.
#include "platform/types.h"

class tclipboa {
 public:
  tclipboa() = default;
  virtual ~tclipboa() = default;

  // The main window joins the chain.
  virtual void wmcreate(plat::Hwnd hhwnd);
  // The content changed: the mini-CAD re-evaluates its paste icons, and the
  // message goes on to the next viewer.
  virtual void wmdrawclipboard(plat::Hwnd hhwnd, uint32_t imsg, plat::WParam wparam, plat::LParam lparam);
  // A window leaves the chain (wparam), naming the one after it (lparam).
  virtual void wmchangecbchain(plat::Hwnd hhwnd, uint32_t imsg, plat::WParam wparam, plat::LParam lparam);
  // The main window leaves the chain.
  virtual void wmdestroy(plat::Hwnd hhwnd);

  plat::Hwnd hwndnextviewer = nullptr;
};

extern tclipboa* myclipboa;

// tMincadKlemmbrett::aendereitems of mymincadklemmbrett: the mini-CAD sets
// this when it creates its clipboard object and clears it when it frees it.
// While it is empty a clipboard change is only passed on.
extern void (*mincadklemmbrettaendern)();
