#pragma once
// Internal to the platform layer: the Qt widgets behind window handles.
#include <QMainWindow>
#include <QMenuBar>
#include <QImage>
#include <QLocale>
#include <QScrollBar>
#include <QSplashScreen>
#include <QPainter>
#include <QPointer>

#include <map>
#include <optional>
#include <string>
#include <vector>
#include <QWidget>

#include "platform/dc.h"
#include "platform/handles_impl.h"
#include "platform/types.h"
#include "platform/window.h"

namespace plat {

class HostWidget;

enum class WinKind { window, dialog, control };

struct WindowImpl {
  static constexpr int handleKind = handles::window;
  Hwnd self;                     // this window's handle
  WinKind kind = WinKind::window;
  std::string className;
  WndProc proc = nullptr;        // the window or dialog procedure
  uint32_t style = 0;
  uint32_t classStyle = 0;
  Hwnd parent = nullptr;
  void* createParam = nullptr;
  QPointer<QWidget> top;         // the frame, dialog or control widget
  QPointer<HostWidget> client;   // where painting, mouse and children live (windows only)
  Hmenu menu = nullptr;
  bool destroying = false;
  // Dialogs
  bool ended = false;
  bool modeless = false;
  LResult result = 0;
  int baseX = 6, baseY = 13;     // dialog base units of its font
  double fitX = 1, fitY = 1;     // the share of its template's places a fitted dialog keeps
  double downScale = 13 / 8.0;   // pixels per dialog unit down
  std::map<std::pair<int, int>, int> placedTops;  // a control's top-left in the template -> where its top was placed
  std::vector<Hwnd> controls;    // a dialog's controls in the order of its template
  QPainter* painter = nullptr;   // while WM_PAINT is handled
  std::vector<QRect> paintedAreas;  // what the procedure filled in its last WM_PAINT (colour fields)
  // Controls
  int ctrlId = 0;
  int ctrlClass = 0;             // CtlClass ordinal
  Rect place{};                  // where its dialog's template put it, in dialog units
  LResult (*subclass)(Hwnd, uint32_t, WParam, LParam) = nullptr;
  bool oldProcCalled = false;
};

// Gives a new window, dialog or control its handle and makes it live; forgets
// it again, freeing the object (dialogs and controls are made elsewhere).
Hwnd registerHandle(WindowImpl* w);
void unregisterHandle(Hwnd w);

// A window's own scroll bar. As on the platform, the thumb follows the mouse
// while it is dragged and the program's position stands apart from it until
// the release; what the program sets meanwhile shows after the release.
class WindowScrollBar : public QScrollBar {
 public:
  WindowScrollBar(Qt::Orientation o, QWidget* parent) : QScrollBar(o, parent) { setTracking(false); }
  using QScrollBar::initStyleOption;
  std::optional<int> heldPos;  // set by the program while the thumb is dragged
};

// The client area of a window: Qt events on it become messages to its procedure.
class HostWidget : public QWidget {
  Q_OBJECT
 public:
  HostWidget(Hwnd w, QWidget* parent);
  Hwnd win;
  WindowScrollBar* vbar = nullptr;  // the window's own scroll bars, when its style asks for them
  WindowScrollBar* hbar = nullptr;
  QImage backing;        // what the window shows; contexts of the window draw here
  bool needsPaint = true;  // the procedure must paint before the backing is shown

 protected:
  bool event(QEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
};

// A frame's menu bar. It holds the keys only while it shows a title
// highlighted (the style draws the title it holds them at): once a key leaves
// it without one, the keys go back to the widget it took them from. The
// toolkit remembers that widget only when the bar takes the keys from it, and
// forgets it when a menu opens by its letter while the bar already holds
// them (a second menu in a row): the keys then stayed at a bar that showed
// no title.
class MenuBarWidget : public QMenuBar {
  Q_OBJECT
 public:
  explicit MenuBarWidget(QWidget* parent);
  void keysBackWithoutTitle();

 private:
  QPointer<QWidget> keysFrom_;
};
// After each key or click: the menu bar that holds the keys without a title
// gives them back.
void menuBarKeysBack();

// A top-level frame: menu bar and a HostWidget as its client area.
class FrameWidget : public QMainWindow {
  Q_OBJECT
 public:
  explicit FrameWidget(Hwnd w);
  Hwnd win;

 protected:
  void closeEvent(QCloseEvent* e) override;
  void moveEvent(QMoveEvent* e) override;
};

// The widget to parent dialogs and boxes to; nullptr for none.
QWidget* widgetOf(Hwnd w);
// The client widget of a window, where children and painting live.
HostWidget* clientOf(Hwnd w);
// sendMessage for messages that come from the window system (events, menu
// choices, posted messages): an error that escapes the procedure ends only
// this message, with a box, instead of unwinding through the event loop.
LResult deliver(Hwnd w, uint32_t msg, WParam wp, LParam lp);

// While the toolkit delivers an event, or a procedure handles a message from
// the window system, a widget may be inside one of its own handlers (a close
// event, a click, a menu choice): it must not be freed under it.
struct DispatchScope {
  DispatchScope();
  ~DispatchScope();
  DispatchScope(const DispatchScope&) = delete;
  DispatchScope& operator=(const DispatchScope&) = delete;
};
bool dispatching();
// Frees a toolkit object of a window or menu that has ended: at once when no
// event is on its way, else as soon as control is back in the event loop.
void discard(QObject* o);
// Frees what discard deferred, where nothing is being dispatched.
void freeDiscarded();

// Makes a dialog or box a window of its own that stays above its owner's
// window. It is not a Qt child of the owner: disabling the owner (as the
// progress dialog does with the sheet) must not disable the windows it owns.
void setOwnerWindow(QWidget* window, Hwnd owner);
// A message box over one of the toolkit's own dialogs (msgbox_qt.cpp); a
// responder receives it as any other box.
int messageBoxOver(QWidget* over, const std::string& text, const std::string& caption, uint32_t type);

// The start picture while it is shown (system_qt.cpp).
QPointer<QSplashScreen>& splashScreen();
// Text of a dialog control (dialog_qt.cpp).
void setControlText(Hwnd ctrl, const std::string& text);
std::string controlText(Hwnd ctrl);
// While a Qt paint event runs, a window procedure called from it must not
// paint another widget at once: a nested repaint can reallocate the window's
// backing store under the painter that is still open on it. Paint events that
// hand work to a procedure hold a PaintScope; repaintNow() then only schedules.
struct PaintScope {
  PaintScope();
  ~PaintScope();
  PaintScope(const PaintScope&) = delete;
  PaintScope& operator=(const PaintScope&) = delete;
};
void repaintNow(QWidget* w);
// A memory context for drawing what a widget shows: its image has the
// widget's device pixel ratio, so that the drawing is sharp on a scaled
// screen while the procedure works in the widget's own coordinates (dc_qt.cpp).
Hdc createWidgetImageDC(QWidget* w, ColorRef background);
// The locale of the program's language (that of Qt's own dialogs, app_qt.cpp).
QLocale programLocale();
// Makes a top-level window the active one. The window system applies it
// later; activeOrPending() tells whether it is, or is the last one asked for.
void activate(QWidget* top);
bool activeOrPending(QWidget* top);
// A popup of the program (a menu, a drop-down list) was shown or hidden: what
// the window system does then (app_qt.cpp hands on every one).
void popupShown(QWidget* popup);
void popupHidden(QWidget* popup);
// Translates a Qt key to a virtual-key code (0 when there is none).
int virtualKeyOf(int qtKey, quint32 nativeVirtualKey);

}  // namespace plat
