#pragma once
// Windows with procedures, the message queue and the message loop. Qt events
// become messages in one place (window_qt.cpp); engine code sees only this API.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/types.h"

namespace plat {

using WndProc = LResult (*)(Hwnd, uint32_t msg, WParam, LParam);

struct WindowClass {
  std::string name;
  uint32_t style = 0;           // CS_*
  WndProc proc = nullptr;
  ColorRef background = rgb(255, 255, 255);
};

struct Rect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
};
struct Point {
  int32_t x = 0, y = 0;
};

bool registerClass(const WindowClass& wc);
bool isClassRegistered(const std::string& name);

// Creates a window of a registered class. WM_CREATE reaches the procedure before
// this returns; when it returns -1 the window is destroyed and nullptr returned.
// A window with WS_CHILD lies inside its parent; others are top-level frames.
Hwnd createWindow(const std::string& className, const std::string& title, uint32_t style,
                  int x, int y, int w, int h, Hwnd parent, void* createParam = nullptr);
void destroyWindow(Hwnd w);
bool isWindow(Hwnd w);
void showWindow(Hwnd w, int cmd);
void setWindowText(Hwnd w, const std::string& text);
std::string getWindowText(Hwnd w);
Rect getClientRect(Hwnd w);
void moveWindow(Hwnd w, int x, int y, int width, int height);
Rect getWindowRect(Hwnd w);  // screen coordinates
Hwnd getParent(Hwnd w);
void enableWindow(Hwnd w, bool enable);
bool isWindowEnabled(Hwnd w);
void setFocus(Hwnd w);
Point clientToScreen(Hwnd w, Point p);
Point screenToClient(Hwnd w, Point p);
void* getCreateParam(Hwnd w);

LResult sendMessage(Hwnd w, uint32_t msg, WParam wp, LParam lp);
bool postMessage(Hwnd w, uint32_t msg, WParam wp, LParam lp);
LResult defWindowProc(Hwnd w, uint32_t msg, WParam wp, LParam lp);

// Runs the message loop until postQuitMessage; returns its exit code.
int runMessageLoop();
void postQuitMessage(int code);
// Forgets a quit asked for before, so that modal loops run again (the
// program's windows made anew in the same process, as tests do).
void cancelQuit();
// Handles waiting events and posted messages, then returns (the pump of long work).
void processEvents();
// For a loop that asks between its steps whether to stop: what the program
// posted is handled at once, the window system (the user's clicks, repaints)
// at most every 10 ms, since asking it costs more than many steps of a
// calculation.
void pollEvents();

void invalidateRect(Hwnd w, bool erase);
void updateWindow(Hwnd w);

// Scroll bars of a window created with WS_HSCROLL / WS_VSCROLL. Moving one
// sends WM_HSCROLL / WM_VSCROLL with SB_* in the low word of wParam (and the
// position in the high word for SB_THUMBPOSITION).
enum : int { SB_HORZ = 0, SB_VERT = 1 };
enum : int {
  SB_LINEUP = 0, SB_LINELEFT = 0, SB_LINEDOWN = 1, SB_LINERIGHT = 1, SB_PAGEUP = 2, SB_PAGELEFT = 2,
  SB_PAGEDOWN = 3, SB_PAGERIGHT = 3, SB_THUMBPOSITION = 4, SB_THUMBTRACK = 5, SB_TOP = 6, SB_BOTTOM = 7,
  SB_ENDSCROLL = 8
};
void setScrollRange(Hwnd w, int bar, int min, int max, bool redraw);
void setScrollPos(Hwnd w, int bar, int pos, bool redraw);
int getScrollPos(Hwnd w, int bar);
// Where the bar's track (between its arrows) and its thumb are drawn now, in
// client coordinates of w; false when w has no such bar.
bool scrollBarParts(Hwnd w, int bar, Rect& track, Rect& thumb);

// False where the window system places top-level windows itself and ignores
// the positions a program gives them (Wayland).
bool canPlaceWindows();
// Tests: as if the window system could (1) or could not (0) place windows;
// -1: as it is.
void setCanPlaceWindows(int kann);
// Docks a top-level window at the right edge of its owner's frame, beside
// the frame's client area and with its caption as title, instead of letting
// it float; false where the owner has no frame. It goes with the window.
bool dockRight(Hwnd w);
bool isDocked(Hwnd w);

// Renders a window or dialog as it looks now into a PNG file.
bool saveWindowImage(Hwnd w, const std::string& pngPath);
// The same picture as 0xAARRGGBB pixels, rows top down; false when w is not shown.
bool windowPixels(Hwnd w, int& width, int& height, std::vector<uint32_t>& argb);

// Mouse capture and position. While a button is held the capture window gets
// the mouse wherever the pointer is. Disabling the window that holds it, or
// starting a modal dialog, box, popup menu or common dialog, first sends it
// WM_CANCELMODE and releases the capture (defWindowProc releases it too).
void setCapture(Hwnd w);
void releaseCapture();
Hwnd getCapture();
Point getCursorPos();  // screen coordinates
void setCursorPos(Point p);

// What the toolkit and this layer hold now, for tests of long sessions: the
// toolkit's top-level widgets (hidden ones and popup menus among them) and the
// live window and menu handles.
struct WindowCensus {
  size_t topLevels = 0, windows = 0, menus = 0;
};
WindowCensus windowCensus();

namespace user {
// The window manager's close box of a frame or dialog.
void closeWindow(Hwnd w);
// The mouse as the window system delivers it: to the top-level window of w at
// this client point of w (the centre when none is given), then through the
// toolkit's routing (capture, modality). button: 0 left, 1 right.
void mouseDown(Hwnd w, Point p, int button = 0, bool shift = false);
void mouseUp(Hwnd w, Point p, int button = 0, bool shift = false);
void mouseMove(Hwnd w, Point p, bool leftHeld = false);
void mouseClick(Hwnd w, Point p, int button = 0, bool shift = false);
void mouseClick(Hwnd w);
// A click at the centre of w that only the event loop hands on, after ms
// milliseconds, as the window system's own events come.
void mouseClickLater(Hwnd w, int ms);
// Keys where the keyboard focus is (VK_SHIFT is the left Shift key). Shift,
// Ctrl and Alt (VK_MENU) stay held from keyDown to keyUp: the events after
// carry them, and they are what the window system reports as held.
void keyDown(int vk, bool shift = false);
void keyUp(int vk, bool shift = false);
void keyPress(int vk, bool shift = false);
// Types text where the keyboard focus is, one key press per character, as a
// user types it (each character reaches the window as its own event).
void typeKeys(const std::string& text);
// What the one-line edit that has the keyboard focus shows, in any window
// (the toolkit's own dialogs too); empty when no such edit has it.
std::string focusedEditText();
// While on, the window system acts as a window manager that gives the
// keyboard to the window under the pointer (twm of the headless desktop): a
// popup that opens under the resting pointer takes the focus from the
// program's window, which the toolkit hears as the program being deactivated.
// Returns how many popups took it so since it was last switched on.
int focusFollowsPointer(bool on);
}  // namespace user

}  // namespace plat
