#pragma once
// Modal message boxes and the testing seam for every modal box, dialog and
// popup menu: while a responder is installed nothing modal is shown; the
// responder receives the request and answers it.
#include <array>
#include <string>
#include <vector>

#include "platform/types.h"

namespace plat {

struct LogFont;
struct FileDialogRequest;
struct FileDialogView;

// The real font dialog as a test sees it: the family it shows; the test
// picks a family (empty: the one shown) and ends it with OK or Cancel.
struct FontDialogView {
  std::string shown;
  std::string pick;
  bool ok = false;
};

struct MessageBoxRequest {
  Hwnd owner = nullptr;
  std::string caption;
  std::string text;       // line breaks as "\r" or "\n"
  uint32_t type = 0;      // MB_* flags
  std::vector<int> buttons;  // IDOK, IDCANCEL, IDYES, ... in the order shown
  int defaultButton = IDOK;
};

struct PopupMenuRequest {
  Hmenu menu = nullptr;
  Hwnd owner = nullptr;
  int x = 0, y = 0;  // screen point
};

class ModalResponder {
 public:
  virtual ~ModalResponder() = default;
  // Returns the id of the button that ends the box.
  virtual int messageBox(const MessageBoxRequest& req) = 0;
  // Returns the chosen command id, 0 for none.
  virtual int popupMenu(const PopupMenuRequest&) { return 0; }
  // A modal dialog after WM_INITDIALOG: act on it as a user would (plat::user).
  // A dialog still open afterwards gets Escape, then is ended with -1.
  virtual void dialog(Hwnd) {}
  // True: modal dialogs run as on the screen, in their own event loop, and
  // dialog() is called inside it, so that a test acts through the window
  // system's events (plat::user::mouseClick) as a user would.
  virtual bool showDialogs() const { return false; }
  // A modeless dialog after WM_INITDIALOG. Posted messages (plat::postMessage)
  // reach it when the program pumps its messages.
  virtual void modelessDialog(Hwnd) {}
  // The common font dialog: edit the description and return true for OK.
  virtual bool fontDialog(LogFont&) { return false; }
  // True: the font dialog is shown as on the screen instead of fontDialog();
  // fontDialogShown() gets the family it shows and answers as a user would.
  virtual bool showFontDialog() const { return false; }
  virtual void fontDialogShown(FontDialogView&) {}
  // The common file dialog: the chosen path, or empty for Cancel.
  virtual std::string fileDialog(FileDialogRequest&) { return {}; }
  // True: the file dialog is shown as on the screen instead of fileDialog();
  // once its folder is read, fileDialogShown() gets what it shows and returns
  // the path to choose (empty: Cancel); or it ends the dialog as a user does,
  // with its keys (plat::user), and the dialog's own result counts.
  virtual bool showFileDialog() const { return false; }
  virtual std::string fileDialogShown(const FileDialogView&) { return {}; }
  // The colour dialog with its caption (empty: the standard one): edit the
  // colour and return true for OK.
  virtual bool colorDialog(ColorRef&, std::array<ColorRef, 16>&, const std::string& /*caption*/) { return false; }
  // shellOpen of an existing document or of a web address: the result shellOpen
  // returns (0 opened, 1 no application for it), and nothing is launched; or
  // openOnDesktop, and the desktop's opener runs as without a responder.
  virtual int openRequest(const std::string&) { return 0; }
};
inline constexpr int openOnDesktop = -1;

// Installs a responder (nullptr removes it). Returns the previous one.
ModalResponder* setModalResponder(ModalResponder* r);
ModalResponder* modalResponder();

// Shows a modal message box; returns IDOK, IDCANCEL, IDYES, IDNO, ...
int messageBox(Hwnd owner, const std::string& text, const std::string& caption, uint32_t type);

// The buttons a box of this type shows, in order.
std::vector<int> messageBoxButtons(uint32_t type);

}  // namespace plat
