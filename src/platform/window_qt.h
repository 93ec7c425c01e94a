#pragma once
// Internal to the platform layer: the Qt widgets behind window handles.
#include <QMainWindow>
#include <QWidget>

#include "platform/types.h"
#include "platform/window.h"

namespace plat {

// The client area of a window: Qt events on it become messages to its procedure.
class HostWidget : public QWidget {
  Q_OBJECT
 public:
  HostWidget(WindowImpl* w, QWidget* parent);
  WindowImpl* win;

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

// A top-level frame: menu bar and a HostWidget as its client area.
class FrameWidget : public QMainWindow {
  Q_OBJECT
 public:
  explicit FrameWidget(WindowImpl* w);
  WindowImpl* win;

 protected:
  void closeEvent(QCloseEvent* e) override;
};

// The widget to parent dialogs and boxes to; nullptr for none.
QWidget* widgetOf(Hwnd w);
// The client widget of a window, where children and painting live.
HostWidget* clientOf(Hwnd w);
// Translates a Qt key to a virtual-key code (0 when there is none).
int virtualKeyOf(int qtKey, quint32 nativeVirtualKey);

}  // namespace plat
