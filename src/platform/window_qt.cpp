#include "platform/window_qt.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDockWidget>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QGridLayout>
#include <QThread>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

// The toolkit's entries for input as the window system delivers it (the
// ones its own test library uses).
Q_GUI_EXPORT void qt_handleMouseEvent(QWindow* window, const QPointF& local, const QPointF& global,
                                      Qt::MouseButtons state, Qt::MouseButton button, QEvent::Type type,
                                      Qt::KeyboardModifiers mods, int timestamp);
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* w, QEvent::Type t, int k, Qt::KeyboardModifiers mods,
                                    const QString& text, bool autorep, ushort count);

#include "platform/dialog.h"
#include "platform/menu.h"
#include "platform/menu_impl.h"
#include "platform/modal_impl.h"
#include "platform/msgbox.h"
#include "platform/system.h"

namespace plat {


namespace {

std::map<std::string, WindowClass>& classes() {
  static std::map<std::string, WindowClass> c;
  return c;
}
std::set<Hwnd>& liveWindows() {
  static std::set<Hwnd> s;
  return s;
}
bool g_quitRequested = false;
int g_quitCode = 0;
Hwnd g_capture = nullptr;

uint32_t mouseKeys(Qt::MouseButtons b, Qt::KeyboardModifiers m) {
  uint32_t k = 0;
  if (b & Qt::LeftButton) k |= MK_LBUTTON;
  if (b & Qt::RightButton) k |= MK_RBUTTON;
  if (b & Qt::MiddleButton) k |= MK_MBUTTON;
  if (m & Qt::ShiftModifier) k |= MK_SHIFT;
  if (m & Qt::ControlModifier) k |= MK_CONTROL;
  return k;
}

LParam pointParam(const QPointF& p) { return makelparam(int(p.x()), int(p.y())); }

QWidget* surfaceOf(Hwnd w);

// While a button is held the capture window gets the mouse, wherever the
// press was; otherwise the window under the pointer.
Hwnd mouseTarget(Hwnd under, const QMouseEvent* e, LParam& lp) {
  if (isWindow(g_capture) && g_capture != under && (e->buttons() != Qt::NoButton || e->type() == QEvent::MouseButtonRelease)) {
    QPoint p = surfaceOf(g_capture)->mapFromGlobal(e->globalPosition().toPoint());
    lp = makelparam(p.x(), p.y());
    return g_capture;
  }
  lp = pointParam(e->position());
  return under;
}

void syncModifiers(Qt::KeyboardModifiers m) {
  setKeyState(VK_SHIFT, m & Qt::ShiftModifier);
  setKeyState(VK_CONTROL, m & Qt::ControlModifier);
  setKeyState(VK_MENU, m & Qt::AltModifier);
}

// The modifier keys plat::user holds down: once a test drives the program
// through it, what the window system reports.
std::optional<Qt::KeyboardModifiers> g_userHeld;

// The key table after a stretch in which another window had the keyboard (a
// modal dialog, box or menu, another program): the releases went there, so
// Shift, Ctrl and Alt are taken from the window system. Which Shift key is
// held it does not say: a side seen pressed stays, a new press counts as
// Shift without a side.
void takeModifiersFromSystem() {
  const Qt::KeyboardModifiers m = g_userHeld ? *g_userHeld : QGuiApplication::queryKeyboardModifiers();
  if (!(m & Qt::ShiftModifier))
    for (int vk : {VK_SHIFT, VK_LSHIFT, VK_RSHIFT}) setKeyState(vk, false);
  else if (!keyDown(VK_SHIFT))
    setKeyState(VK_SHIFT, true);
  setKeyState(VK_CONTROL, m & Qt::ControlModifier);
  setKeyState(VK_MENU, m & Qt::AltModifier);
}

// The Qt entries of a window's menu bar by menu and item index, so that a
// check mark or greying changes one entry instead of the whole bar.
struct MirroredItem {
  Hwnd window;
  QPointer<QAction> action;
};
std::map<std::pair<Hmenu, size_t>, MirroredItem>& mirrored() {
  static std::map<std::pair<Hmenu, size_t>, MirroredItem> m;
  return m;
}

void forgetMirror(Hwnd w) {
  auto& m = mirrored();
  for (auto it = m.begin(); it != m.end();) it = it->second.window == w ? m.erase(it) : std::next(it);
}

void mirror(Hwnd owner, Hmenu m, size_t index, QAction* a) {
  if (owner) mirrored()[std::make_pair(m, index)] = MirroredItem{owner, a};
}

void applyItemState(QAction* a, const MenuItem& it) {
  const bool enabled = !(it.flags & (MF_GRAYED | MF_DISABLED));
  if (it.sub) {
    if (QMenu* sub = a->menu()) sub->setEnabled(enabled);
    return;
  }
  a->setEnabled(enabled);
  if (it.flags & MF_SEPARATOR) return;
  const bool checked = it.flags & MF_CHECKED;
  a->setCheckable(checked);
  a->setChecked(checked);
}

void buildQtMenu(QMenu* target, Hmenu m, Hwnd owner) {
  if (!isMenu(m)) return;
  for (size_t index = 0; index < m->items.size(); ++index) {
    const MenuItem& it = m->items[index];
    QString text = QString::fromStdString(it.text);
    if (it.sub) {
      QMenu* sub = target->addMenu(text);
      buildQtMenu(sub, it.sub, owner);
      sub->setEnabled(!(it.flags & (MF_GRAYED | MF_DISABLED)));
      mirror(owner, m, index, sub->menuAction());
      continue;
    }
    if (it.flags & MF_SEPARATOR) {
      target->addSeparator();
      continue;
    }
    // A tab separates the shortcut text, shown on the right.
    text.replace('\t', QStringLiteral("\t"));
    QAction* a = target->addAction(text);
    a->setEnabled(!(it.flags & (MF_GRAYED | MF_DISABLED)));
    if (it.flags & MF_CHECKED) {
      a->setCheckable(true);
      a->setChecked(true);
    }
    a->setData(QVariant::fromValue<qulonglong>(it.id));
    mirror(owner, m, index, a);
    if (owner) {
      uintptr_t id = it.id;
      QObject::connect(a, &QAction::triggered, [owner, id, a](bool umgeschaltet) {
        // Qt turns a checked entry's mark off itself; the mark is the menu's,
        // and only a command that changes it changes what is shown.
        if (a->isCheckable()) a->setChecked(!umgeschaltet);
        if (isWindow(owner) && isWindowEnabled(owner)) deliver(owner, WM_COMMAND, WParam(id), 0);
      });
    }
  }
}

void rebuildMenuBar(Hwnd w) {
  auto* frame = qobject_cast<FrameWidget*>(w->top.data());
  if (!frame) return;
  QMenuBar* bar = frame->menuBar();
  forgetMirror(w);
  // The bar owns the popups it made; clear() only takes them off. A command
  // of one of them may be what rebuilds the bar.
  std::vector<QMenu*> old;
  for (QAction* a : bar->actions())
    if (QMenu* m = a->menu(); m && m->parent() == bar) old.push_back(m);
  bar->clear();
  for (QMenu* m : old) discard(m);
  if (!isMenu(w->menu)) return;
  for (size_t index = 0; index < w->menu->items.size(); ++index) {
    const MenuItem& it = w->menu->items[index];
    QString text = QString::fromStdString(it.text);
    if (it.sub) {
      QMenu* sub = bar->addMenu(text);
      buildQtMenu(sub, it.sub, w);
      sub->setEnabled(!(it.flags & (MF_GRAYED | MF_DISABLED)));
      mirror(w, w->menu, index, sub->menuAction());
    } else if (!(it.flags & MF_SEPARATOR)) {
      QAction* a = bar->addAction(text);
      mirror(w, w->menu, index, a);
      uintptr_t id = it.id;
      a->setData(QVariant::fromValue<qulonglong>(id));
      a->setEnabled(!(it.flags & (MF_GRAYED | MF_DISABLED)));
      QObject::connect(a, &QAction::triggered, [w, id] {
        if (isWindow(w) && isWindowEnabled(w)) deliver(w, WM_COMMAND, WParam(id), 0);
      });
    }
  }
}

// Scroll-bar actions become WM_HSCROLL / WM_VSCROLL; the procedure sets the
// position itself, so the bar's own step is taken back. A dragged thumb
// follows the mouse (SB_THUMBTRACK) and its release sends where it was let
// go (SB_THUMBPOSITION); then it stands where the procedure put it.
void connectScrollBar(Hwnd w, WindowScrollBar* sb, uint32_t msg) {
  auto send = [w, msg](int code, int pos) { deliver(w, msg, (WParam(uint16_t(pos)) << 16) | WParam(code), 0); };
  QObject::connect(sb, &QAbstractSlider::actionTriggered, [w, sb, send](int action) {
    if (!isWindow(w)) return;
    int code = -1;
    switch (action) {
      case QAbstractSlider::SliderSingleStepAdd: code = SB_LINEDOWN; break;
      case QAbstractSlider::SliderSingleStepSub: code = SB_LINEUP; break;
      case QAbstractSlider::SliderPageStepAdd: code = SB_PAGEDOWN; break;
      case QAbstractSlider::SliderPageStepSub: code = SB_PAGEUP; break;
      // Not a drag (a drag moves the thumb without actions): the wheel or a
      // key on the bar itself, which moves it to a position.
      case QAbstractSlider::SliderMove: code = SB_THUMBPOSITION; break;
      case QAbstractSlider::SliderToMinimum: code = SB_TOP; break;
      case QAbstractSlider::SliderToMaximum: code = SB_BOTTOM; break;
      default: break;
    }
    if (code < 0) return;
    send(code, sb->sliderPosition());
    if (isWindow(w)) sb->setSliderPosition(sb->value());
  });
  QObject::connect(sb, &QAbstractSlider::sliderMoved, [w, send](int pos) {
    if (isWindow(w)) send(SB_THUMBTRACK, pos);
  });
  QObject::connect(sb, &QAbstractSlider::sliderReleased, [w, sb, send, msg] {
    if (!isWindow(w)) return;
    send(SB_THUMBPOSITION, sb->sliderPosition());
    if (isWindow(w)) deliver(w, msg, WParam(SB_ENDSCROLL), 0);
    if (!isWindow(w)) return;
    QSignalBlocker block(sb);
    if (sb->heldPos) sb->setValue(*sb->heldPos);
    sb->heldPos.reset();
    sb->setSliderPosition(sb->value());
  });
}

}  // namespace

namespace {
bool g_focusFollowsPointer = false;
int g_focusTaken = 0;
bool withoutWindowSystem() { return QGuiApplication::platformName() == QLatin1String("offscreen"); }
}  // namespace

void popupShown(QWidget* popup) {
  if (!g_focusFollowsPointer || !popup->frameGeometry().contains(QCursor::pos())) return;
  ++g_focusTaken;
  // The window manager moves the focus once the popup is on the screen.
  QTimer::singleShot(0, qApp, [] {
    QEvent weg(QEvent::ApplicationDeactivate);
    QCoreApplication::sendEvent(qApp, &weg);
  });
}

void popupHidden(QWidget* popup) {
  // A window system gives the keyboard back to the window the popup opened
  // over; without one (offscreen) the layer does.
  if (!withoutWindowSystem()) return;
  if (QWidget* offen = QApplication::activePopupWidget(); offen && offen != popup) return;
  QWidget* owner = QApplication::activeWindow();
  if (!owner && popup->parentWidget()) owner = popup->parentWidget()->window();
  if (owner && owner->isVisible() && QGuiApplication::focusWindow() != owner->windowHandle()) activate(owner);
}

int virtualKeyOf(int key, quint32 nativeVirtualKey) {
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return 'A' + (key - Qt::Key_A);
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return '0' + (key - Qt::Key_0);
  if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return VK_F1 + (key - Qt::Key_F1);
  switch (key) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab: return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift:
      // X11 keysyms tell left (0xffe1) from right (0xffe2).
      return nativeVirtualKey == 0xffe2 ? VK_RSHIFT : VK_LSHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    default: return 0;
  }
}

HostWidget::HostWidget(Hwnd w, QWidget* parent) : QWidget(parent), win(w) {
  static const bool folgt = [] {
    // A window of the program taking the keyboard from another.
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, [] { takeModifiersFromSystem(); });
    return true;
  }();
  (void)folgt;
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

bool HostWidget::event(QEvent* e) { return QWidget::event(e); }

namespace {
int g_paintDepth = 0;
}

PaintScope::PaintScope() { ++g_paintDepth; }
PaintScope::~PaintScope() { --g_paintDepth; }

void repaintNow(QWidget* w) {
  if (!w) return;
  if (g_paintDepth > 0)
    w->update();
  else
    w->repaint();
}

void HostWidget::paintEvent(QPaintEvent*) {
  // Drawing through a window context outside a paint only shows the backing
  // image; an invalidated window is painted by its procedure first.
  if (needsPaint && plat::isWindow(win)) {
    needsPaint = false;
    PaintScope scope;
    deliver(win, WM_PAINT, 0, 0);
  }
  QPainter p(this);
  if (backing.isNull())
    p.fillRect(rect(), palette().color(QPalette::Window));
  else
    p.drawImage(0, 0, backing);
}

void HostWidget::resizeEvent(QResizeEvent*) {
  needsPaint = true;
  if (plat::isWindow(win)) deliver(win, WM_SIZE, 0, makelparam(width(), height()));
}

void HostWidget::mousePressEvent(QMouseEvent* e) {
  syncModifiers(e->modifiers());
  // A click activates the window and focuses the clicked one, also where no
  // window manager does it.
  if (!activeOrPending(window())) activate(window());
  setFocus(Qt::MouseFocusReason);
  uint32_t msg = e->button() == Qt::RightButton    ? WM_RBUTTONDOWN
                 : e->button() == Qt::MiddleButton ? WM_MBUTTONDOWN
                                                   : WM_LBUTTONDOWN;
  deliver(win, msg, mouseKeys(e->buttons(), e->modifiers()), pointParam(e->position()));
}

void HostWidget::mouseReleaseEvent(QMouseEvent* e) {
  syncModifiers(e->modifiers());
  uint32_t msg = e->button() == Qt::RightButton    ? WM_RBUTTONUP
                 : e->button() == Qt::MiddleButton ? WM_MBUTTONUP
                                                   : WM_LBUTTONUP;
  LParam lp = 0;
  Hwnd to = mouseTarget(win, e, lp);
  deliver(to, msg, mouseKeys(e->buttons(), e->modifiers()), lp);
}

void HostWidget::mouseDoubleClickEvent(QMouseEvent* e) {
  if (!plat::isWindow(win)) return;
  syncModifiers(e->modifiers());
  // Only classes with CS_DBLCLKS get double clicks; others see a second press.
  bool dbl = win->classStyle & CS_DBLCLKS;
  uint32_t msg = e->button() == Qt::RightButton ? (dbl ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN)
                                                : (dbl ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN);
  deliver(win, msg, mouseKeys(e->buttons(), e->modifiers()), pointParam(e->position()));
}

void HostWidget::mouseMoveEvent(QMouseEvent* e) {
  syncModifiers(e->modifiers());
  LParam lp = 0;
  Hwnd to = mouseTarget(win, e, lp);
  deliver(to, WM_MOUSEMOVE, mouseKeys(e->buttons(), e->modifiers()), lp);
}

void HostWidget::wheelEvent(QWheelEvent* e) {
  syncModifiers(e->modifiers());
  int delta = e->angleDelta().y();
  WParam wp = (WParam(uint16_t(int16_t(delta))) << 16) | mouseKeys(e->buttons(), e->modifiers());
  QPointF g = e->globalPosition();
  deliver(win, WM_MOUSEWHEEL, wp, pointParam(g));
}

void HostWidget::keyPressEvent(QKeyEvent* e) {
  syncModifiers(e->modifiers());
  int vk = virtualKeyOf(e->key(), e->nativeVirtualKey());
  if (vk == VK_LSHIFT || vk == VK_RSHIFT) {
    setKeyState(vk, true);
    vk = VK_SHIFT;
  }
  if (vk) {
    setKeyState(vk, true);
    deliver(win, WM_KEYDOWN, WParam(vk), e->isAutoRepeat() ? LParam(1) << 30 : 0);
  }
  QString t = e->text();
  if (!t.isEmpty() && t[0].unicode() >= 32 && t[0].unicode() != 127)
    deliver(win, WM_CHAR, WParam(t[0].unicode()), 0);
}

void HostWidget::keyReleaseEvent(QKeyEvent* e) {
  if (e->isAutoRepeat()) return;
  syncModifiers(e->modifiers());
  int vk = virtualKeyOf(e->key(), e->nativeVirtualKey());
  if (vk == VK_LSHIFT || vk == VK_RSHIFT) {
    setKeyState(vk, false);
    vk = VK_SHIFT;
  }
  if (vk) {
    setKeyState(vk, false);
    deliver(win, WM_KEYUP, WParam(vk), 0);
  }
}

FrameWidget::FrameWidget(Hwnd w) : QMainWindow(nullptr), win(w) { setMenuBar(new MenuBarWidget(this)); }

MenuBarWidget::MenuBarWidget(QWidget* parent) : QMenuBar(parent) {
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
    if (now == this && old && old != this && old->window() == window()) keysFrom_ = old;
  });
}

void MenuBarWidget::keysBackWithoutTitle() {
  if (!hasFocus() || activeAction() || QApplication::activePopupWidget()) return;
  QWidget* back = keysFrom_;
  if (!back || !back->isVisible() || !back->isEnabled() || back->window() != window()) {
    auto* frame = qobject_cast<QMainWindow*>(window());
    back = frame ? frame->centralWidget() : nullptr;
  }
  keysFrom_ = nullptr;
  if (back) back->setFocus(Qt::MenuBarFocusReason);
}

void menuBarKeysBack() {
  if (auto* bar = qobject_cast<MenuBarWidget*>(QApplication::focusWidget())) bar->keysBackWithoutTitle();
}

void FrameWidget::moveEvent(QMoveEvent*) {
  if (plat::isWindow(win)) deliver(win, WM_MOVE, 0, makelparam(x(), y()));
}

void FrameWidget::closeEvent(QCloseEvent* e) {
  // The procedure decides; DefWindowProc destroys the window.
  e->ignore();
  if (plat::isWindow(win)) deliver(win, WM_CLOSE, 0, 0);
}

void setOwnerWindow(QWidget* window, Hwnd owner) {
  QWidget* o = widgetOf(owner);
  if (!window || !o) return;
  QWidget* top = o->window();
  if (!top || !top->windowHandle()) return;
  window->winId();  // a native window, so that it can name its transient parent
  if (QWindow* h = window->windowHandle()) h->setTransientParent(top->windowHandle());
}

QWidget* widgetOf(Hwnd w) { return isWindow(w) ? w->top.data() : nullptr; }
HostWidget* clientOf(Hwnd w) { return isWindow(w) ? w->client.data() : nullptr; }

void menuChanged(Hmenu m) {
  for (Hwnd w : liveWindows())
    if (w->menu == m) rebuildMenuBar(w);
}

void menuItemChanged(Hmenu root, Hmenu menu, size_t index) {
  if (!isMenu(menu) || index >= menu->items.size()) return;
  const MenuItem& it = menu->items[index];
  for (Hwnd w : liveWindows()) {
    if (w->menu != root) continue;
    auto found = mirrored().find(std::make_pair(menu, index));
    if (found != mirrored().end() && found->second.window == w && found->second.action)
      applyItemState(found->second.action, it);
    else
      rebuildMenuBar(w);
  }
}

int execPopupMenu(Hmenu m, uint32_t, int x, int y, Hwnd owner) {
  QMenu menu;
  setOwnerWindow(&menu, owner);
  buildQtMenu(&menu, m, nullptr);
  QAction* a = menu.exec(QPoint(x, y));
  return a ? int(a->data().toULongLong()) : 0;
}

bool registerClass(const WindowClass& wc) {
  if (wc.name.empty() || !wc.proc || classes().count(wc.name)) return false;
  classes()[wc.name] = wc;
  return true;
}

bool isClassRegistered(const std::string& name) { return classes().count(name) != 0; }

// Where a window's client area lies: the host widget of a window, the widget
// itself for dialogs and controls.
namespace {
QWidget* surfaceOf(Hwnd w) { return w->client ? static_cast<QWidget*>(w->client.data()) : w->top.data(); }
}  // namespace

namespace {
int g_dispatching = 0;
}  // namespace

DispatchScope::DispatchScope() { ++g_dispatching; }
DispatchScope::~DispatchScope() { --g_dispatching; }
bool dispatching() { return g_dispatching > 0; }

void discard(QObject* o) {
  if (!o || !QCoreApplication::instance()) return;
  if (dispatching())
    o->deleteLater();
  else
    delete o;
}

WindowCensus windowCensus() {
  WindowCensus c;
  if (QCoreApplication::instance()) c.topLevels = size_t(QApplication::topLevelWidgets().size());
  c.windows = handles::liveCount(handles::window);
  c.menus = handles::liveCount(handles::menu);
  return c;
}

void freeDiscarded() {
  // Outside every event loop the toolkit frees what was left for later only
  // when asked; where nothing is being dispatched no handler can still use it.
  if (!dispatching() && QCoreApplication::instance() && QThread::currentThread()->loopLevel() == 0)
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

LResult deliver(Hwnd w, uint32_t msg, WParam wp, LParam lp) {
  DispatchScope scope;
  try {
    return sendMessage(w, msg, wp, lp);
  } catch (const std::exception& e) {
    messageBox(nullptr, std::string("Die Aktion wurde wegen eines Fehlers abgebrochen:\r") + e.what(), "Fehler",
               MB_OK | MB_ICONERROR);
  } catch (...) {
    messageBox(nullptr, "Die Aktion wurde wegen eines Fehlers abgebrochen.", "Fehler", MB_OK | MB_ICONERROR);
  }
  return 0;
}

Hwnd registerHandle(WindowImpl* w) {
  w->self = handles::make(w);
  liveWindows().insert(w->self);
  return w->self;
}

void unregisterHandle(Hwnd w) {
  WindowImpl* impl = w.get();
  if (!impl) return;
  liveWindows().erase(w);
  handles::release(w);
  delete impl;
}

bool isWindow(Hwnd w) {
  WindowImpl* impl = w.get();
  return impl && !impl->destroying;
}

Hwnd createWindow(const std::string& className, const std::string& title, uint32_t style, int x, int y,
                  int width, int height, Hwnd parent, void* createParam) {
  auto c = classes().find(className);
  if (c == classes().end()) return nullptr;
  if ((style & WS_CHILD) && !isWindow(parent)) return nullptr;
  Hwnd w = registerHandle(new WindowImpl);
  w->className = className;
  w->proc = c->second.proc;
  w->classStyle = c->second.style;
  w->style = style;
  w->parent = parent;
  w->createParam = createParam;
  if ((style & WS_CHILD) && (style & (WS_VSCROLL | WS_HSCROLL))) {
    // The scroll bars lie outside the client area, as on the platform.
    auto* box = new QWidget(parent->client);
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    auto* host = new HostWidget(w, box);
    grid->addWidget(host, 0, 0);
    if (style & WS_VSCROLL) {
      host->vbar = new WindowScrollBar(Qt::Vertical, box);
      grid->addWidget(host->vbar, 0, 1);
      connectScrollBar(w, host->vbar, WM_VSCROLL);
    }
    if (style & WS_HSCROLL) {
      host->hbar = new WindowScrollBar(Qt::Horizontal, box);
      grid->addWidget(host->hbar, 1, 0);
      connectScrollBar(w, host->hbar, WM_HSCROLL);
    }
    w->top = box;
    w->client = host;
    box->setGeometry(x, y, width, height);
  } else if (style & WS_CHILD) {
    auto* host = new HostWidget(w, parent->client);
    w->top = host;
    w->client = host;
    host->setGeometry(x, y, width, height);
  } else {
    auto* frame = new FrameWidget(w);
    // A popup owned by another window floats above it as a tool window.
    if ((style & 0x80000000u) && isWindow(parent) && parent->top) frame->setParent(parent->top, Qt::Tool);
    auto* host = new HostWidget(w, frame);
    frame->setCentralWidget(host);
    frame->setWindowTitle(QString::fromStdString(title));
    if (width > 0 && height > 0) frame->resize(width, height);
    if (x >= 0 && y >= 0) frame->move(x, y);
    w->top = frame;
    w->client = host;
  }
  w->top->setWindowTitle(QString::fromStdString(title));
  QColor bg(c->second.background & 0xFF, (c->second.background >> 8) & 0xFF, (c->second.background >> 16) & 0xFF);
  QPalette pal = w->client->palette();
  pal.setColor(QPalette::Window, bg);
  w->client->setPalette(pal);
  w->client->setAutoFillBackground(true);
  if (w->proc(w, WM_CREATE, 0, reinterpret_cast<LParam>(createParam)) == -1) {
    destroyWindow(w);
    return nullptr;
  }
  if (style & WS_VISIBLE) w->top->show();
  return w;
}

void destroyWindow(Hwnd w) {
  if (!isWindow(w)) return;
  // The window first, then its children, as Windows does.
  if (w->proc) w->proc(w, WM_DESTROY, 0, 0);
  std::vector<Hwnd> children;
  for (Hwnd c : liveWindows())
    if (c->parent == w) children.push_back(c);
  for (Hwnd c : children) destroyWindow(c);
  w->destroying = true;
  // An owned window that goes while it is active hands the activation back to
  // its owner, as a progress dialog does to the frame.
  if (w->top && w->top->isActiveWindow() && !(w->style & WS_CHILD) && isWindow(w->parent))
    if (QWidget* o = widgetOf(w->parent)) activate(o->window());
  if (g_capture == w) g_capture = nullptr;
  if (isMenu(w->menu)) destroyMenu(w->menu);
  w->menu = nullptr;
  forgetMirror(w);
  // The widgets go with the handle: a hidden one would stay with the toolkit
  // for the rest of the session.
  if (auto* dock = w->top ? qobject_cast<QDockWidget*>(w->top->parentWidget()) : nullptr) {
    if (auto* frame = qobject_cast<QMainWindow*>(dock->parentWidget())) frame->removeDockWidget(dock);
    dock->hide();
    discard(dock);
  }
  if (w->top) {
    w->top->hide();
    discard(w->top);
  }
  unregisterHandle(w);
}

namespace {

// A window manager that ignores "maximised" (twm) frames the window at the
// asked corner, reaching beyond the screen's bottom and right. Once the frame
// is known (the client's move under the caption brings it), the frame is
// fitted into the work area.
class FrameIntoWorkArea : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* o, QEvent* e) override {
    auto* t = qobject_cast<QWidget*>(o);
    const QEvent::Type ty = e->type();
    if (!t || (ty != QEvent::Move && ty != QEvent::Resize && ty != QEvent::Paint && ty != QEvent::WindowActivate))
      return false;
    const QRect f = t->frameGeometry(), g = t->geometry();
    QScreen* sc = t->screen();
    if (f == g || !sc) return false;  // not framed yet
    const QRect a = sc->availableGeometry();
    if (!a.contains(f) && !(t->windowState() & Qt::WindowFullScreen))
      t->setGeometry(a.adjusted(g.left() - f.left(), g.top() - f.top(), g.right() - f.right(), g.bottom() - f.bottom()));
    t->removeEventFilter(this);
    deleteLater();
    return false;
  }
};

}  // namespace

void showWindow(Hwnd w, int cmd) {
  if (!isWindow(w)) return;
  if (cmd != SW_HIDE && w->kind == WinKind::window && !(w->style & WS_CHILD) && splashScreen())
    splashScreen()->finish(w->top);
  switch (cmd) {
    case SW_HIDE: w->top->hide(); break;
    case SW_SHOWMAXIMIZED:
      // Without a window manager "maximised" means nothing: fill the work
      // area first, with the frame (and so its caption) inside it.
      if (QScreen* sc = QGuiApplication::primaryScreen(); sc && !(w->style & WS_CHILD)) {
        const QRect a = sc->availableGeometry();
        w->top->move(a.topLeft());
        w->top->resize(a.size());
        // The window exists already, so the widget would hand the window
        // system the client area's corner: a window manager that ignores
        // "maximised" (twm) then frames the window where it stands, its
        // caption above the screen, and the client does not move, so no
        // event may follow that shows the frame. The frame's corner is asked
        // for instead, on the window with the widget's size, so that showing
        // changes nothing of it: the window manager sets the caption on the
        // screen and moves the client below it.
        if (QWindow* h = w->top->windowHandle()) {
          h->resize(a.size());
          h->setFramePosition(a.topLeft());
        }
        if (QGuiApplication::platformName() == QLatin1String("xcb"))
          w->top->installEventFilter(new FrameIntoWorkArea(w->top));
      }
      w->top->showMaximized();
      break;
    default: w->top->show(); break;
  }
}

void setWindowText(Hwnd w, const std::string& text) {
  if (!isWindow(w)) return;
  if (w->kind == WinKind::control)
    setControlText(w, text);
  else
    w->top->setWindowTitle(QString::fromStdString(text));
}

std::string getWindowText(Hwnd w) {
  if (!isWindow(w)) return {};
  if (w->kind == WinKind::control) return controlText(w);
  return w->top->windowTitle().toStdString();
}

Rect getClientRect(Hwnd w) {
  Rect r;
  if (!isWindow(w)) return r;
  QWidget* s = surfaceOf(w);
  r.right = s->width();
  r.bottom = s->height();
  return r;
}

void moveWindow(Hwnd w, int x, int y, int width, int height) {
  if (!isWindow(w)) return;
  if ((w->style & WS_CHILD) || w->kind == WinKind::control) {
    w->top->setGeometry(x, y, width, height);
    return;
  }
  // A top-level window's rectangle includes its frame, as getWindowRect reports it.
  QWidget* t = w->top;
  QSize frame = t->frameGeometry().size() - t->geometry().size();
  int inner_w = std::max(1, width - frame.width()), inner_h = std::max(1, height - frame.height());
  if (w->kind == WinKind::dialog)
    t->setFixedSize(inner_w, inner_h);
  else
    t->resize(inner_w, inner_h);
  t->move(x, y);
}

Rect getWindowRect(Hwnd w) {
  Rect r;
  if (!isWindow(w)) return r;
  QRect g = w->top->frameGeometry();
  if ((w->style & WS_CHILD) || !w->top->isWindow()) g.moveTopLeft(w->top->mapToGlobal(QPoint(0, 0)));
  r.left = g.left();
  r.top = g.top();
  r.right = g.left() + g.width();
  r.bottom = g.top() + g.height();
  return r;
}

Hwnd getParent(Hwnd w) { return isWindow(w) ? w->parent : nullptr; }

void enableWindow(Hwnd w, bool enable) {
  if (!isWindow(w)) return;
  if (!enable)
    for (Hwnd c = g_capture; isWindow(c); c = c->parent)
      if (c == w) {
        cancelCaptureMode();
        break;
      }
  w->top->setEnabled(enable);
}

bool isWindowEnabled(Hwnd w) { return isWindow(w) && w->top->isEnabled(); }

namespace {
int g_canPlace = -1;
}  // namespace

bool canPlaceWindows() {
  if (g_canPlace >= 0) return g_canPlace == 1;
  return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

void setCanPlaceWindows(int kann) { g_canPlace = kann; }

bool dockRight(Hwnd w) {
  if (!isWindow(w) || !w->top || !w->top->isWindow() || !isWindow(w->parent)) return false;
  QWidget* o = widgetOf(w->parent);
  auto* frame = o ? qobject_cast<QMainWindow*>(o->window()) : nullptr;
  if (!frame) return false;
  auto* dock = new QDockWidget(w->top->windowTitle(), frame);
  dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
  QWidget* bar = w->top;
  QObject::connect(bar, &QWidget::windowTitleChanged, dock, &QWidget::setWindowTitle);
  dock->setWidget(bar);
  bar->setFixedSize(bar->size());
  frame->addDockWidget(Qt::RightDockWidgetArea, dock);
  bar->show();
  dock->show();
  return true;
}

bool isDocked(Hwnd w) { return isWindow(w) && w->top && qobject_cast<QDockWidget*>(w->top->parentWidget()); }

namespace {
// The window the program last asked to activate, until the window system has done it.
QPointer<QWidget> g_activating;
}  // namespace

void activate(QWidget* top) {
  if (!top) return;
  static const bool verfolgt = [] {
    // Any change of the active window is the window system's answer.
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, [] { g_activating = nullptr; });
    return true;
  }();
  (void)verfolgt;
  g_activating = top;
  top->activateWindow();
}

bool activeOrPending(QWidget* top) {
  if (!top) return false;
  if (g_activating) return g_activating == top;
  return top->isActiveWindow();
}

void setFocus(Hwnd w) {
  if (!isWindow(w)) return;
  QWidget* t = w->client ? static_cast<QWidget*>(w->client.data()) : w->top.data();
  if (!t) return;
  if (t->isWindow()) {
    // A dialog or frame: its window becomes the active one, with the focus
    // where it last was inside it.
    activate(t);
    if (QWidget* f = t->focusWidget()) {
      f->setFocus();
      return;
    }
  } else if (QWidget* top = t->window(); top && top->isVisible() && !activeOrPending(top)) {
    // A child takes the keyboard only when its window is the active one
    // (without a window manager nobody else activates it). An activation of
    // another window still on its way, as a click on a tool window asks for
    // it, would otherwise take the focus after this.
    activate(top);
  }
  t->setFocus();
}

Point clientToScreen(Hwnd w, Point p) {
  if (!isWindow(w)) return p;
  QPoint g = surfaceOf(w)->mapToGlobal(QPoint(p.x, p.y));
  return {g.x(), g.y()};
}

Point screenToClient(Hwnd w, Point p) {
  if (!isWindow(w)) return p;
  QPoint c = surfaceOf(w)->mapFromGlobal(QPoint(p.x, p.y));
  return {c.x(), c.y()};
}

void* getCreateParam(Hwnd w) { return isWindow(w) ? w->createParam : nullptr; }

LResult sendMessage(Hwnd w, uint32_t msg, WParam wp, LParam lp) {
  if (!isWindow(w) || !w->proc) return 0;
  return w->proc(w, msg, wp, lp);
}

namespace {
// Messages posted and not yet delivered: a poll hands them on at once.
std::atomic<int> g_posted{0};
}  // namespace

bool postMessage(Hwnd w, uint32_t msg, WParam wp, LParam lp) {
  if (!isWindow(w)) return false;
  ++g_posted;
  QMetaObject::invokeMethod(
      qApp,
      [w, msg, wp, lp] {
        --g_posted;
        deliver(w, msg, wp, lp);
      },
      Qt::QueuedConnection);
  return true;
}

LResult defWindowProc(Hwnd w, uint32_t msg, WParam wp, LParam lp) {
  switch (msg) {
    case WM_CLOSE: destroyWindow(w); return 0;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR: {
      // A window that takes no keys (a bar, a status line, a tool window)
      // holds the focus after a click on it, but must not keep the keys from
      // the window it belongs to: they go on to its parent or owner. The
      // depth bounds a pair of windows that hand keys to each other.
      static int tiefe = 0;
      if (!isWindow(w) || !isWindow(w->parent) || w->parent->kind != WinKind::window || tiefe > 8) return 0;
      ++tiefe;
      const LResult r = sendMessage(w->parent, msg, wp, lp);
      --tiefe;
      return r;
    }
    case WM_CANCELMODE:
      if (g_capture == w) releaseCapture();
      return 0;
    default: return 0;
  }
}

int runMessageLoop() {
  if (g_quitRequested) return g_quitCode;
  QApplication::setQuitOnLastWindowClosed(false);
  int rc = QApplication::exec();
  return g_quitRequested ? g_quitCode : rc;
}

void postQuitMessage(int code) {
  g_quitRequested = true;
  g_quitCode = code;
  QCoreApplication::exit(code);
}

void cancelQuit() {
  if (!g_quitRequested) return;
  g_quitRequested = false;
  g_quitCode = 0;
  // Only the application's own loop clears the toolkit's quit flag.
  QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
  QCoreApplication::exec();
}

void processEvents() {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  freeDiscarded();
}

void pollEvents() {
  using uhr = std::chrono::steady_clock;
  static uhr::time_point zuletzt{};
  const uhr::time_point jetzt = uhr::now();
  if (g_posted.load() == 0 && jetzt - zuletzt < std::chrono::milliseconds(10)) return;
  zuletzt = jetzt;
  processEvents();
}

void invalidateRect(Hwnd w, bool) {
  if (!isWindow(w) || !w->client) return;
  w->client->needsPaint = true;
  w->client->update();
}

void updateWindow(Hwnd w) {
  if (isWindow(w) && w->client && w->client->needsPaint) repaintNow(w->client);
}

namespace {
// A pressed button already keeps the mouse with its window (the toolkit's
// implicit grab; mouseTarget does the rest). An explicit grab only where the
// window system grants it to ordinary windows: Wayland refuses it.
bool explicitGrab() { return QGuiApplication::platformName() == QLatin1String("xcb"); }
}  // namespace

void setCapture(Hwnd w) {
  if (!isWindow(w)) return;
  if (g_capture != w) releaseCapture();
  g_capture = w;
  if (explicitGrab()) surfaceOf(w)->grabMouse();
}

void releaseCapture() {
  if (isWindow(g_capture) && explicitGrab()) surfaceOf(g_capture)->releaseMouse();
  g_capture = nullptr;
}

Hwnd getCapture() { return isWindow(g_capture) ? g_capture : nullptr; }

void cancelCaptureMode() {
  Hwnd c = g_capture;
  if (!isWindow(c)) {
    g_capture = nullptr;
    return;
  }
  deliver(c, WM_CANCELMODE, 0, 0);
  // A procedure that keeps it must still not keep the mouse from what comes next.
  if (g_capture == c) releaseCapture();
}

ModalScope::ModalScope(Hwnd owner) : owner_(owner), focus_(getFocus()) { cancelCaptureMode(); }

ModalScope::~ModalScope() {
  takeModifiersFromSystem();
  // As the owner's window becomes the active one again: the focus it held
  // inside that window, else the owner itself.
  QWidget* o = widgetOf(owner_);
  QWidget* f = widgetOf(focus_);
  if (f && (!o || f->window() == o->window()))
    setFocus(focus_);
  else if (o)
    setFocus(owner_);
}

Point getCursorPos() {
  QPoint p = QCursor::pos();
  return {p.x(), p.y()};
}

void setCursorPos(Point p) { QCursor::setPos(p.x, p.y); }

bool setMenu(Hwnd w, Hmenu m) {
  if (!isWindow(w) || (m && !isMenu(m))) return false;
  w->menu = m;
  rebuildMenuBar(w);
  return true;
}

Hmenu getMenu(Hwnd w) { return isWindow(w) ? w->menu : nullptr; }

// The Qt bar follows every change of its menu as it is made; there is
// nothing left to draw again.
void drawMenuBar(Hwnd) {}

}  // namespace plat

namespace plat {

namespace {
WindowScrollBar* scrollBarOf(Hwnd w, int bar) {
  if (!isWindow(w) || !w->client) return nullptr;
  return bar == SB_VERT ? w->client->vbar : w->client->hbar;
}
}  // namespace

// While the thumb is dragged it stays under the mouse: the program's
// position waits for the release.
void setScrollRange(Hwnd w, int bar, int min, int max, bool) {
  if (WindowScrollBar* sb = scrollBarOf(w, bar)) {
    if (sb->isSliderDown() && sb->minimum() == min && sb->maximum() == max) return;
    QSignalBlocker block(sb);
    sb->setRange(min, max);
  }
}

void setScrollPos(Hwnd w, int bar, int pos, bool) {
  if (WindowScrollBar* sb = scrollBarOf(w, bar)) {
    if (sb->isSliderDown()) {
      sb->heldPos = pos;
      return;
    }
    QSignalBlocker block(sb);
    sb->heldPos.reset();
    sb->setValue(pos);
  }
}

int getScrollPos(Hwnd w, int bar) {
  WindowScrollBar* sb = scrollBarOf(w, bar);
  if (!sb) return 0;
  return sb->heldPos.value_or(sb->value());
}

bool scrollBarParts(Hwnd w, int bar, Rect& track, Rect& thumb) {
  WindowScrollBar* sb = scrollBarOf(w, bar);
  if (!sb || !sb->isVisible()) return false;
  QStyleOptionSlider opt;
  sb->initStyleOption(&opt);
  auto imFenster = [&](QStyle::SubControl teil) {
    const QRect r = sb->style()->subControlRect(QStyle::CC_ScrollBar, &opt, teil, sb);
    const QPoint p = w->client->mapFromGlobal(sb->mapToGlobal(r.topLeft()));
    return Rect{p.x(), p.y(), p.x() + r.width(), p.y() + r.height()};
  };
  track = imFenster(QStyle::SC_ScrollBarGroove);
  thumb = imFenster(QStyle::SC_ScrollBarSlider);
  return true;
}

namespace {
// The command entry with this id; reachable: enabled, through enabled popups.
QAction* menuAction(const QList<QAction*>& actions, uint32_t id, bool reachable) {
  for (QAction* a : actions) {
    if ((reachable && !a->isEnabled()) || a->isSeparator()) continue;
    if (QMenu* sub = a->menu()) {
      if (QAction* r = menuAction(sub->actions(), id, reachable)) return r;
    } else if (a->data().isValid() && a->data().toULongLong() == id) {
      return a;
    }
  }
  return nullptr;
}
}  // namespace

namespace user {

bool menuItemShownChecked(Hwnd frame, uint32_t id) {
  if (!isWindow(frame)) return false;
  auto* f = qobject_cast<FrameWidget*>(frame->top.data());
  QAction* a = f ? menuAction(f->menuBar()->actions(), id, false) : nullptr;
  return a && a->isCheckable() && a->isChecked();
}

bool chooseMenuItem(Hwnd frame, uint32_t id) {
  if (!isWindow(frame)) return false;
  auto* f = qobject_cast<FrameWidget*>(frame->top.data());
  if (!f || !f->isEnabled() || !f->menuBar()->isEnabled()) return false;
  QAction* a = menuAction(f->menuBar()->actions(), id, true);
  if (!a) return false;
  a->trigger();
  return true;
}

namespace {
QMenuBar* menuBarOf(Hwnd frame) {
  auto* f = isWindow(frame) ? qobject_cast<FrameWidget*>(frame->top.data()) : nullptr;
  return f ? f->menuBar() : nullptr;
}

std::string titleOf(const QAction* a) { return a->text().remove(QLatin1Char('&')).toStdString(); }
}  // namespace

std::string openMenuTitle(Hwnd frame) {
  QMenuBar* bar = menuBarOf(frame);
  auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  if (!bar || !open) return {};
  // A submenu's popup is open inside the bar's.
  for (QMenu* m = open; m; m = qobject_cast<QMenu*>(m->parentWidget()))
    for (QAction* a : bar->actions())
      if (a->menu() == m) return titleOf(a);
  return {};
}

std::string highlightedMenuTitle(Hwnd frame) {
  QMenuBar* bar = menuBarOf(frame);
  if (!bar || !bar->isVisible()) return {};
  const QImage bild = bar->grab().toImage();
  const qreal dpr = bild.devicePixelRatio();
  const QRgb hervor = bar->palette().color(QPalette::Highlight).rgb();
  for (QAction* a : bar->actions()) {
    const QRect r = bar->actionGeometry(a);
    if (r.isEmpty()) continue;
    const QRect p(QPoint(int(r.left() * dpr), int(r.top() * dpr)), QPoint(int(r.right() * dpr), int(r.bottom() * dpr)));
    long gleich = 0, alle = 0;
    for (int y = std::max(0, p.top()); y <= std::min(p.bottom(), bild.height() - 1); ++y)
      for (int x = std::max(0, p.left()); x <= std::min(p.right(), bild.width() - 1); ++x, ++alle)
        gleich += (bild.pixel(x, y) & 0xFFFFFF) == (hervor & 0xFFFFFF);
    // The title's letters lie on the highlight.
    if (alle > 0 && gleich * 2 > alle) return titleOf(a);
  }
  return {};
}

void closeWindow(Hwnd w) {
  if (!isWindow(w) || !w->top) return;
  QCloseEvent e;
  QCoreApplication::sendEvent(w->top, &e);
}

namespace {
Qt::MouseButtons g_userButtons;

void userMouse(Hwnd w, Point p, QEvent::Type type, Qt::MouseButton b, bool shift) {
  if (!isWindow(w)) return;
  QWidget* s = surfaceOf(w);
  QWidget* top = s->window();
  if (!top || !top->windowHandle()) return;
  const QPoint inTop = s->mapTo(top, QPoint(p.x, p.y));
  const QPoint global = top->mapToGlobal(inTop);
  QCursor::setPos(global);
  if (type == QEvent::MouseButtonPress) g_userButtons |= b;
  if (type == QEvent::MouseButtonRelease) g_userButtons &= ~b;
  // Far apart in time: two clicks are never taken for a double click.
  static int zeit = 0;
  zeit += 1000;
  const Qt::KeyboardModifiers held = g_userHeld.value_or(Qt::NoModifier);
  g_userHeld = held;
  qt_handleMouseEvent(top->windowHandle(), QPointF(inTop), QPointF(global), g_userButtons, b, type,
                      shift ? held | Qt::ShiftModifier : held, zeit);
}

Qt::MouseButton qtButton(int button) { return button == 1 ? Qt::RightButton : Qt::LeftButton; }

int qtKeyOf(int vk) {
  if (vk >= VK_F1 && vk <= VK_F1 + 11) return Qt::Key_F1 + (vk - VK_F1);
  if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z')) return vk;
  switch (vk) {
    case VK_RETURN: return Qt::Key_Return;
    case VK_ESCAPE: return Qt::Key_Escape;
    case VK_TAB: return Qt::Key_Tab;
    case VK_DELETE: return Qt::Key_Delete;
    case VK_INSERT: return Qt::Key_Insert;
    case VK_BACK: return Qt::Key_Backspace;
    case VK_SPACE: return Qt::Key_Space;
    case VK_LEFT: return Qt::Key_Left;
    case VK_RIGHT: return Qt::Key_Right;
    case VK_UP: return Qt::Key_Up;
    case VK_DOWN: return Qt::Key_Down;
    case VK_SHIFT:
    case VK_LSHIFT: return Qt::Key_Shift;
    case VK_CONTROL: return Qt::Key_Control;
    case VK_MENU: return Qt::Key_Alt;
    default: return 0;
  }
}
}  // namespace

void mouseDown(Hwnd w, Point p, int button, bool shift) {
  userMouse(w, p, QEvent::MouseButtonPress, qtButton(button), shift);
}
void mouseUp(Hwnd w, Point p, int button, bool shift) {
  userMouse(w, p, QEvent::MouseButtonRelease, qtButton(button), shift);
}
void mouseMove(Hwnd w, Point p, bool leftHeld) {
  if (leftHeld) g_userButtons |= Qt::LeftButton;
  userMouse(w, p, QEvent::MouseMove, Qt::NoButton, false);
}
void mouseClick(Hwnd w, Point p, int button, bool shift) {
  mouseDown(w, p, button, shift);
  mouseUp(w, p, button, shift);
}
void mouseClick(Hwnd w) {
  if (!isWindow(w)) return;
  QWidget* s = surfaceOf(w);
  mouseClick(w, Point{s->width() / 2, s->height() / 2});
}
void mouseClickLater(Hwnd w, int ms) {
  QTimer::singleShot(ms, qApp, [w] { mouseClick(w); });
}

namespace {
Qt::KeyboardModifier modifierOf(int key) {
  switch (key) {
    case Qt::Key_Shift: return Qt::ShiftModifier;
    case Qt::Key_Control: return Qt::ControlModifier;
    case Qt::Key_Alt: return Qt::AltModifier;
    default: return Qt::NoModifier;
  }
}

// The window that takes the keys. One the program activated takes them once
// the window system has made it active, as it has before a user's next key.
// Under a window system the keyboard comes back to the frame by its event
// once a menu closed, and that event comes before a user's next key: a key
// given while no window has the keyboard waits for what the window system
// has sent, or it found no window and was lost.
QWindow* keyWindow() {
  if (g_activating && g_activating->windowHandle() != QGuiApplication::focusWindow())
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  if (!QGuiApplication::focusWindow() && !withoutWindowSystem()) QGuiApplication::sync();
  return QGuiApplication::focusWindow();
}

// A modifier key is held from its press to its release. Its own events carry
// the state before them, as the window system's do (the press without it,
// the release with it); the toolkit's key event turns that round and reads
// the press with it, the release without, and the menu bar takes Alt alone
// only so.
void userKey(QEvent::Type type, int vk, bool shift) {
  QWindow* f = keyWindow();
  const int k = qtKeyOf(vk);
  if (!k) return;
  // A modifier let go is up even where no window of the program has the
  // keyboard (a key before it closed the dialog that had it).
  Qt::KeyboardModifiers held = g_userHeld.value_or(Qt::NoModifier);
  const Qt::KeyboardModifiers before = held;
  const Qt::KeyboardModifier mod = modifierOf(k);
  if (mod != Qt::NoModifier) held.setFlag(mod, type == QEvent::KeyPress);
  g_userHeld = held;
  if (!f) return;
  const Qt::KeyboardModifiers state = mod != Qt::NoModifier ? before : held;
  const Qt::KeyboardModifiers m = shift ? state | Qt::ShiftModifier : state;
  const QString text = (k >= '0' && k <= 'Z') ? QString(QChar(shift ? k : QChar(k).toLower().unicode())) : QString();
  qt_handleKeyEvent(f, type, k, m, text, false, 1);
}
}  // namespace

void keyDown(int vk, bool shift) { userKey(QEvent::KeyPress, vk, shift); }
void keyUp(int vk, bool shift) { userKey(QEvent::KeyRelease, vk, shift); }
void keyPress(int vk, bool shift) {
  keyDown(vk, shift);
  keyUp(vk, shift);
}

void typeKeys(const std::string& text) {
  for (const QChar c : QString::fromStdString(text)) {
    QWindow* f = keyWindow();
    if (!f) return;
    // Printable ASCII keys carry the code of their character (upper case for letters).
    const int k = c.unicode() < 0x80 ? int(c.toUpper().unicode()) : int(Qt::Key_unknown);
    const Qt::KeyboardModifiers m = g_userHeld.value_or(Qt::NoModifier);
    qt_handleKeyEvent(f, QEvent::KeyPress, k, m, QString(c), false, 1);
    qt_handleKeyEvent(f, QEvent::KeyRelease, k, m, QString(c), false, 1);
  }
}

int focusFollowsPointer(bool on) {
  const int genommen = g_focusTaken;
  if (on) g_focusTaken = 0;
  g_focusFollowsPointer = on;
  return genommen;
}

std::string focusedEditText() {
  auto* e = qobject_cast<QLineEdit*>(QApplication::focusWidget());
  return e ? e->text().toStdString() : std::string();
}

}  // namespace user

bool saveWindowImage(Hwnd w, const std::string& pngPath) {
  QWidget* widget = widgetOf(w);
  if (!widget) return false;
  widget->ensurePolished();
  if (!widget->isVisible()) {
    widget->setAttribute(Qt::WA_DontShowOnScreen, true);
    widget->show();
  }
  return widget->grab().save(QString::fromStdString(pngPath), "PNG");
}

}  // namespace plat
