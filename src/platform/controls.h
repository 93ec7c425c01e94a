#pragma once
// Controls in ordinary windows (owner-drawn buttons, the status window), tool
// tips and system metrics: the window furniture of the main window.
#include <string>
#include <vector>

#include "platform/dc.h"
#include "platform/dialog.h"
#include "platform/types.h"

namespace plat {

enum : uint32_t { WM_DRAWITEM = 0x002B };
enum : uint32_t { BS_OWNERDRAW = 0xB };
enum : uint32_t { ODA_DRAWENTIRE = 1, ODA_SELECT = 2, ODA_FOCUS = 4 };
enum : uint32_t { ODS_SELECTED = 1, ODS_FOCUS = 0x10 };
enum : uint32_t { ODT_BUTTON = 4 };

// What an owner-drawn button asks its parent to draw (lParam of WM_DRAWITEM).
struct DrawItemStruct {
  uint32_t CtlType = ODT_BUTTON;
  uint32_t CtlID = 0;
  uint32_t itemID = 0;
  uint32_t itemAction = 0;
  uint32_t itemState = 0;
  Hwnd hwndItem = nullptr;
  Hdc hDC = nullptr;
  Rect rcItem;
};

// A control of one of the dialog classes as a child of an ordinary window; it
// notifies its parent with WM_COMMAND as in a dialog. An owner-drawn button
// (BS_OWNERDRAW) sends WM_DRAWITEM to its parent whenever it is to be drawn:
// the whole button, a press and a release (ODA_SELECT, ODS_SELECTED while
// down) and focus changes; what the parent draws into hDC is what it shows.
Hwnd createControl(Hwnd parent, CtlClass cls, uint32_t style, int x, int y, int w, int h, int id,
                   const std::string& text);
// Asks an owner-drawn button to be drawn again (ODA_DRAWENTIRE).
void redrawControl(Hwnd ctrl);

// The status window along the lower edge of a window: parts with right edges
// in pixels (-1: to the window's edge).
Hwnd createStatusWindow(Hwnd parent, int id);
bool statusSetParts(Hwnd status, const std::vector<int>& rightEdges);
std::vector<int> statusGetParts(Hwnd status);
bool statusSetText(Hwnd status, int part, const std::string& text);
std::string statusGetText(Hwnd status, int part);

// Tool tips of controls and windows.
void setToolTip(Hwnd w, const std::string& text);
std::string getToolTip(Hwnd w);

// Inverts the colours of a rectangle.
void invertRect(Hdc dc, const Rect& r);

// System metrics by their Windows numbers.
enum : int {
  SM_CXSCREEN = 0, SM_CYSCREEN = 1, SM_CXVSCROLL = 2, SM_CYHSCROLL = 3, SM_CYCAPTION = 4, SM_CXBORDER = 5,
  SM_CYBORDER = 6, SM_CXDLGFRAME = 7, SM_CYDLGFRAME = 8, SM_CYMENU = 15, SM_CXFULLSCREEN = 16,
  SM_CYFULLSCREEN = 17, SM_CXFRAME = 32, SM_CYFRAME = 33
};
int systemMetric(int index);
// The part of the primary screen that windows may cover (without panels and
// docks), in screen coordinates.
Rect workArea();
// The width a window needs to show this caption whole: the text in the
// caption's font and the caption's buttons.
int captionWidth(const std::string& title);

}  // namespace plat
