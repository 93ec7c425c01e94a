#pragma once
// Dialogs from in-memory templates, run modally with a dialog procedure, and
// access to their controls by id. The template holds the numbers the builders
// compute (dialog units); conversion to pixels happens only in this layer.
#include <string>
#include <vector>

#include "platform/types.h"
#include "platform/window.h"

namespace plat {

struct BitmapImpl;

// Window and dialog styles.
enum : uint32_t {
  WS_POPUP = 0x80000000,
  WS_CAPTION = 0x00C00000,
  WS_SYSMENU = 0x00080000,
  WS_BORDER = 0x00800000,
  WS_DISABLED = 0x08000000,
  WS_TABSTOP = 0x00010000,
  WS_GROUP = 0x00020000,
  DS_MODALFRAME = 0x80,
  DS_SETFONT = 0x40,
  DS_CENTER = 0x0800,
  // Static
  SS_LEFT = 0x0,
  SS_CENTER = 0x1,
  SS_RIGHT = 0x2,
  SS_CENTERIMAGE = 0x200,
  // Edit
  ES_MULTILINE = 0x0004,
  ES_PASSWORD = 0x0020,
  ES_AUTOVSCROLL = 0x0040,
  ES_AUTOHSCROLL = 0x0080,
  ES_READONLY = 0x0800,
  ES_WANTRETURN = 0x1000,
  // Button
  BS_PUSHBUTTON = 0x0,
  BS_DEFPUSHBUTTON = 0x1,
  BS_CHECKBOX = 0x2,
  BS_AUTOCHECKBOX = 0x3,
  BS_RADIOBUTTON = 0x4,
  BS_GROUPBOX = 0x7,
  BS_AUTORADIOBUTTON = 0x9,
  BS_TYPEMASK = 0xF,
  // Scroll bar
  SBS_HORZ = 0x0,
  SBS_VERT = 0x1,
  // List box
  LBS_NOTIFY = 0x0001,
  // Combo box
  CBS_DROPDOWN = 0x0002,
  CBS_DROPDOWNLIST = 0x0003,
};

// Notification codes (high word of wParam of WM_COMMAND).
enum : uint16_t {
  BN_CLICKED = 0,
  EN_CHANGE = 0x0300,
  LBN_SELCHANGE = 1,
  CBN_SELCHANGE = 1,
  CBN_EDITCHANGE = 5,
};

// Control classes by their ordinal in a template.
enum class CtlClass : uint16_t {
  button = 0x0080,
  edit = 0x0081,
  statik = 0x0082,
  listbox = 0x0083,
  scrollbar = 0x0084,
  combobox = 0x0085,
  grid = 0x0086,  // text cells in rows and columns (platform/grid.h)
};

struct DlgItemTemplate {
  uint32_t style = 0;
  int16_t x = 0, y = 0, cx = 0, cy = 0;  // dialog units
  uint16_t id = 0;
  CtlClass cls = CtlClass::statik;
  std::string text;
};

struct DlgTemplate {
  uint32_t style = 0;
  int16_t x = 0, y = 0, cx = 0, cy = 0;  // dialog units
  std::string title;
  int16_t pointSize = 8;
  std::string face;
  // The controls' text at this share of the font's size: a dialog fitted to
  // a screen smaller than its layout has its rows closer together, and its
  // text shrinks with them so that each row still holds its text.
  double textScale = 1.0;
  // The share of its places across and down that a layout larger than the
  // screen keeps: the dialog draws the template's places closer by these in
  // one step, so that it reads as the full one, smaller.
  double fitX = 1.0, fitY = 1.0;
  std::vector<DlgItemTemplate> items;
  // Bytes the template takes in the platform's binary form (4-byte aligned
  // entries, texts as 16-bit characters).
  size_t byteSize() const;
};

// A dialog procedure: returns nonzero when it handled the message.
using DlgProc = LResult (*)(Hwnd dlg, uint32_t msg, WParam, LParam);

// Creates the dialog, sends WM_INITDIALOG (lParam = param) and runs it modally
// until endDialog. The owner is disabled meanwhile. Returns the end value, -1
// when the dialog could not be created.
LResult dialogBoxIndirect(const DlgTemplate& t, Hwnd owner, DlgProc proc, LParam param);
void endDialog(Hwnd dlg, LResult result);
// Creates a modeless dialog, sends WM_INITDIALOG and shows it (WS_VISIBLE);
// it lives until destroyWindow. nullptr when it could not be created.
Hwnd createDialogIndirect(const DlgTemplate& t, Hwnd owner, DlgProc proc, LParam param);
bool dialogEnded(Hwnd dlg);
bool isDialog(Hwnd w);

// Pixels of a rectangle in dialog units of this dialog (MapDialogRect).
Rect mapDialogRect(Hwnd dlg, Rect r);
// Base units (x, y) of the font a template names, in pixels.
Point dialogFontBaseUnits(const std::string& face, int pointSize);
// Width in pixels of a text in the screen's current font.
int screenTextWidth(const std::string& text);

Hwnd getDlgItem(Hwnd dlg, int id);
int getDlgCtrlId(Hwnd ctrl);
// The class and style a dialog's control was made with.
CtlClass controlClass(Hwnd ctrl);
uint32_t controlStyle(Hwnd ctrl);
void setDlgItemText(Hwnd dlg, int id, const std::string& text);
std::string getDlgItemText(Hwnd dlg, int id);
void checkDlgButton(Hwnd dlg, int id, bool checked);
bool isDlgButtonChecked(Hwnd dlg, int id);
void enableDlgItem(Hwnd dlg, int id, bool enable);
// True while a push button shows itself as the one Enter presses: the
// focused push button, else the dialog's default button.
bool buttonShowsDefault(Hwnd ctrl);
bool isDlgItemEnabled(Hwnd dlg, int id);

// List boxes and combo boxes (indices from 0; -1 for none).
int listAddString(Hwnd ctrl, const std::string& text);
// Empties the list (CB_RESETCONTENT); no notification.
void listReset(Hwnd ctrl);
int listCount(Hwnd ctrl);
std::string listText(Hwnd ctrl, int index);
void listSetCurSel(Hwnd ctrl, int index);
int listGetCurSel(Hwnd ctrl);

// Edit selection: start and end of the selection (caret at end).
void editSetSel(Hwnd ctrl, int start, int end);
void editGetSel(Hwnd ctrl, int& start, int& end);

// Subclassing: the procedure sees every key message of the control before the
// control does; it calls callOldControlProc to let the control handle it.
using CtrlProc = LResult (*)(Hwnd ctrl, uint32_t msg, WParam, LParam);
void subclassControl(Hwnd ctrl, CtrlProc proc);
LResult callOldControlProc(Hwnd ctrl, uint32_t msg, WParam wp, LParam lp);

// True when the control shows its whole text (labels, buttons, check boxes).
bool controlTextFits(Hwnd ctrl);
// What is wrong with a dialog's layout in the font it is shown with, one line
// per fault: sibling controls (and the areas its procedure paints) that
// overlap unless one is a frame holding the other, a control outside the
// dialog or reaching out of its frame, a caption, frame title or drop-down
// entry wider than its control. Empty for a sound dialog.
std::vector<std::string> dialogLayoutFaults(Hwnd dlg);
// The least gap in device pixels between a frame's top line as painted and a
// text or control in the frame; -1 for a dialog without both.
double dialogFrameGap(Hwnd dlg);

// Painting on the dialog surface while it handles WM_PAINT (pixels relative to the dialog).
void dialogFillRect(Hwnd dlg, Rect r, ColorRef fill);
// Draws a picture unscaled with its top-left corner at (x, y).
void dialogDrawBitmap(Hwnd dlg, int x, int y, Handle<BitmapImpl> bitmap);
Hwnd getFocus();

// What a user does, for the keyboard and mouse and for tests alike.
namespace user {
void typeText(Hwnd ctrl, const std::string& text);  // replaces the text of an edit or editable combo
void click(Hwnd ctrl);                              // a button or check box
void select(Hwnd ctrl, int index);                  // a list or combo entry
void key(Hwnd ctrl, int vk, bool shift = false);    // a key on a focused control
void paste(Hwnd ctrl);                              // Ctrl+V on an edit: the clipboard's text at the caret
void escape(Hwnd dlg);
void enter(Hwnd dlg);
void rightClick(Hwnd dlg);
// Whether the control that has the keyboard shows it: it looks other than it
// does without the focus (a focus frame, a line shown as the focused one).
bool focusShown(Hwnd ctrl);
}  // namespace user

}  // namespace plat
