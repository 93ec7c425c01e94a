#pragma once
// Internal to the platform layer: what anything modal does to the mouse and
// the keyboard focus, in one place for dialogs, boxes, menus and common dialogs.
#include "platform/types.h"

namespace plat {

// Sends WM_CANCELMODE to the window holding the capture and releases it, so
// that its drag ends and the mouse reaches what comes next.
void cancelCaptureMode();

// For the life of a modal dialog, box, popup menu or common dialog: the
// capture holder's mode is cancelled at the start; at the end the keyboard
// focus goes back to the window that had it, or else to the owner.
class ModalScope {
 public:
  explicit ModalScope(Hwnd owner);
  ~ModalScope();
  ModalScope(const ModalScope&) = delete;
  ModalScope& operator=(const ModalScope&) = delete;

 private:
  Hwnd owner_;
  Hwnd focus_;
};

}  // namespace plat
