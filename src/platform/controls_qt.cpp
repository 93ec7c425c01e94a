/*
 * Puts child controls, a status bar, tool tips and system metrics on Qt widgets that callers
 * address by handle. Creating a control registers the handle, makes the widget inside the parent's
 * host and stores it in the handle's top, through which later calls find it again. An owner-drawn
 * button has its parent paint into an image by WM_DRAWITEM, keeps that picture and copies it to
 * the screen on paint. A new status window has no parts, so statusSetParts must come before
 * statusSetText can succeed.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>

#include "platform/controls.h"
#include "platform/window_qt.h"

namespace plat {

// The image behind a context and its painter (dc_qt.cpp).
QImage* imageOfDc(Hdc dc);
// Declared here by hand, so the signatures must match their definitions.
QPainter* painterOfDc(Hdc dc);

namespace {

// The button as its parent draws it. picture holds the last result, so an ordinary repaint does
// not need the parent again.
class OwnerDrawButton : public QAbstractButton {
 public:
  OwnerDrawButton(Hwnd c, QWidget* parent) : QAbstractButton(parent), ctrl(c) {
    setFocusPolicy(Qt::StrongFocus);
    setProperty("tvkOwnerDraw", true);
  }
  Hwnd ctrl;
  QImage picture;

  // Sends one draw request to the parent synchronously and keeps the result. The state is read
  // from the widget here, so callers change the pressed state before they call. Nothing happens
  // once the button's or the parent's handle is no longer a window.
  void ask(uint32_t action) {
    if (!plat::isWindow(ctrl) || !plat::isWindow(ctrl->parent)) return;
    Hdc dc = createWidgetImageDC(this, rgb(192, 192, 192));
    if (!picture.isNull()) {
      // The parent draws on what the button showed before, as on a screen.
      if (QPainter* p = painterOfDc(dc)) p->drawImage(0, 0, picture);
    }
    DrawItemStruct di;
    di.CtlID = uint32_t(ctrl->ctrlId);
    di.itemAction = action;
    // The focus inside its own window: a click focuses the button before the
    // window system has made its window the active one.
    const bool focus = hasFocus() || (window() && window()->focusWidget() == this);
    di.itemState = (isDown() ? uint32_t(ODS_SELECTED) : 0u) | (focus ? uint32_t(ODS_FOCUS) : 0u);
    di.hwndItem = ctrl;
    di.hDC = dc;
    di.rcItem = {0, 0, width(), height()};
    deliver(ctrl->parent, WM_DRAWITEM, WParam(ctrl->ctrlId), reinterpret_cast<LParam>(&di));
    if (Hdc still = dc) {
      // A deep copy, so that the picture does not depend on the context, which is deleted next.
      picture = imageOfDc(still)->copy();
      deleteDC(still);
    }
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    // A new drawing is needed when there is none yet, or when the size or the screen's pixel ratio
    // has changed. The size is compared in device-independent units: at ratio 2 a picture of 200 x
    // 40 pixels fits a button of 100 x 20.
    if (picture.isNull() || picture.deviceIndependentSize().toSize() != size() ||
        picture.devicePixelRatio() != devicePixelRatioF()) {
      // Dropped first, or ask would lay the picture of the old size under the new drawing.
      picture = QImage();
      PaintScope scope;
      ask(ODA_DRAWENTIRE);
    }
    QPainter p(this);
    if (!picture.isNull()) p.drawImage(0, 0, picture);
  }
  // The base class is not called, so a mouse click emits no clicked signal from Qt; the parent
  // sees the press through WM_DRAWITEM.
  void mousePressEvent(QMouseEvent* e) override {
    if (e->button() != Qt::LeftButton) return;
    // A click activates the window, also where no window manager does it.
    if (window() && !activeOrPending(window())) activate(window());
    // Focus comes before the pressed state: a focus change sends its ODA_FOCUS request while the
    // button is still up, and ODA_SELECT follows with ODS_SELECTED set.
    setFocus();
    setDown(true);
    ask(ODA_SELECT);
  }
  void mouseReleaseEvent(QMouseEvent* e) override {
    // A release without a press taken here before it is ignored. Where the pointer is at the
    // release makes no difference.
    if (e->button() != Qt::LeftButton || !isDown()) return;
    setDown(false);
    ask(ODA_SELECT);
  }
  void focusInEvent(QFocusEvent*) override { ask(ODA_FOCUS); }
  void focusOutEvent(QFocusEvent*) override { ask(ODA_FOCUS); }
};

// edges and labels run in parallel, one entry per part; statusSetParts keeps them the same length.
class StatusWidget : public QWidget {
 public:
  explicit StatusWidget(QWidget* parent) : QWidget(parent) { setAutoFillBackground(true); }
  std::vector<int> edges;
  std::vector<QLabel*> labels;

  // A part starts where the one before it ends, and its label is inset to leave room for the
  // frame. With a width of 300 and edges {100, -1}, the labels get x 2 with width 96 and x 102
  // with width 196. Edges beyond the window are cut to its width, and a part left without room
  // gets width 0.
  void layoutParts() {
    int left = 0;
    for (size_t i = 0; i < labels.size(); ++i) {
      int right = edges[i] < 0 ? width() : std::min(edges[i], width());
      labels[i]->setGeometry(left + 2, 1, std::max(0, right - left - 4), std::max(0, height() - 2));
      left = right;
    }
  }

 protected:
  void resizeEvent(QResizeEvent*) override { layoutParts(); }
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), palette().color(QPalette::Window));
    p.setPen(palette().color(QPalette::Mid));
    int left = 0;
    for (size_t i = 0; i < edges.size(); ++i) {
      int right = edges[i] < 0 ? width() : edges[i];
      p.drawRect(left, 0, std::max(0, right - left - 2), height() - 1);
      left = right;
    }
  }
};

// Registers a handle that has no widget yet; the caller must set top once the widget exists. The
// handle comes first because the widgets are built with it or carry its value.
Hwnd newControl(Hwnd parent, int id, CtlClass cls, uint32_t style) {
  Hwnd c = registerHandle(new WindowImpl);
  c->kind = WinKind::control;
  c->parent = parent;
  c->ctrlId = id;
  c->ctrlClass = int(cls);
  c->style = style | WS_CHILD;
  return c;
}

// Children belong in the client widget where the window has one, otherwise in the window's own
// widget.
QWidget* hostOf(Hwnd w) {
  if (HostWidget* h = clientOf(w)) return h;
  return widgetOf(w);
}

}  // namespace

// Made in dialog_qt.cpp.
QWidget* makeDialogControl(Hwnd c, const DlgItemTemplate& it, QWidget* parent, const QFont& font);

// Returns null when the parent is no window or has no widget to hold the control.
Hwnd createControl(Hwnd parent, CtlClass cls, uint32_t style, int x, int y, int w, int h, int id,
                   const std::string& text) {
  QWidget* host = isWindow(parent) ? hostOf(parent) : nullptr;
  if (!host) return nullptr;
  Hwnd c = newControl(parent, id, cls, style);
  QWidget* widget;
  // The button type is a number within the style bits, so it is masked out before the comparison.
  // This branch does not use text: what the button shows is left to the parent.
  if (cls == CtlClass::button && (style & BS_TYPEMASK) == BS_OWNERDRAW) {
    widget = new OwnerDrawButton(c, host);
    widget->setProperty("tvkHandle", QVariant::fromValue<qulonglong>(c.value()));
  } else {
    DlgItemTemplate it;
    it.style = style;
    it.cls = cls;
    // The template keeps the low 16 bits of the id, while the handle's ctrlId keeps the whole
    // number.
    it.id = uint16_t(id);
    it.text = text;
    widget = makeDialogControl(c, it, host, host->font());
  }
  c->top = widget;
  // Set before the widget is shown, so that an owner-drawn button first asks for a drawing at its
  // final size.
  widget->setGeometry(x, y, std::max(0, w), std::max(0, h));
  if (style & WS_DISABLED) widget->setEnabled(false);
  if (style & WS_VISIBLE) widget->show();
  return c;
}

void redrawControl(Hwnd c) {
  if (!isWindow(c) || !c->top) return;
  // An owner-drawn button asks its parent at once, before this call returns; other controls get an
  // ordinary repaint later.
  if (auto* b = dynamic_cast<OwnerDrawButton*>(c->top.data()))
    b->ask(ODA_DRAWENTIRE);
  else
    c->top->update();
}

Hwnd createStatusWindow(Hwnd parent, int id) {
  QWidget* host = isWindow(parent) ? hostOf(parent) : nullptr;
  if (!host) return nullptr;
  Hwnd c = newControl(parent, id, CtlClass::statik, WS_VISIBLE);
  auto* widget = new StatusWidget(host);
  widget->setProperty("tvkHandle", QVariant::fromValue<qulonglong>(c.value()));
  // The height follows the font: 15 pixels of text give 21, so in a host 400 high the bar starts
  // at y 379. The place is computed from the host's size at this moment.
  int h = QFontMetrics(widget->font()).height() + 6;
  widget->setGeometry(0, std::max(0, host->height() - h), host->width(), h);
  c->top = widget;
  widget->show();
  return c;
}

// Null for a dead handle, one without a widget, or a control of another type, which the status
// functions then answer with false or an empty result.
static StatusWidget* statusOf(Hwnd s) {
  return isWindow(s) && s->top ? dynamic_cast<StatusWidget*>(s->top.data()) : nullptr;
}

// Accepts 1 to 256 parts. Labels are added or removed at the end, so the parts that remain keep
// their texts.
bool statusSetParts(Hwnd s, const std::vector<int>& edges) {
  StatusWidget* w = statusOf(s);
  if (!w || edges.empty() || edges.size() > 256) return false;
  while (w->labels.size() > edges.size()) {
    delete w->labels.back();
    w->labels.pop_back();
  }
  while (w->labels.size() < edges.size()) {
    auto* l = new QLabel(w);
    // Otherwise a text that looks like HTML would be shown formatted.
    l->setTextFormat(Qt::PlainText);
    // A child added to a parent that is already visible stays hidden until it is shown.
    l->show();
    w->labels.push_back(l);
  }
  // The edges must be in place before the layout, which reads one for every label.
  w->edges = edges;
  w->layoutParts();
  w->update();
  return true;
}

std::vector<int> statusGetParts(Hwnd s) {
  StatusWidget* w = statusOf(s);
  return w ? w->edges : std::vector<int>{};
}

bool statusSetText(Hwnd s, int part, const std::string& text) {
  StatusWidget* w = statusOf(s);
  if (!w || part < 0 || size_t(part) >= w->labels.size()) return false;
  // The sheet sets its texts on every paint; an unchanged text is not drawn
  // again (a repaint here would flush every pending paint of the window).
  const QString t = QString::fromStdString(text);
  if (w->labels[size_t(part)]->text() == t) return true;
  w->labels[size_t(part)]->setText(t);
  repaintNow(w->labels[size_t(part)]);
  return true;
}

std::string statusGetText(Hwnd s, int part) {
  StatusWidget* w = statusOf(s);
  if (!w || part < 0 || size_t(part) >= w->labels.size()) return {};
  return w->labels[size_t(part)]->text().toStdString();
}

void setToolTip(Hwnd w, const std::string& text) {
  if (QWidget* widget = isWindow(w) ? widgetOf(w) : nullptr) widget->setToolTip(QString::fromStdString(text));
}

std::string getToolTip(Hwnd w) {
  QWidget* widget = isWindow(w) ? widgetOf(w) : nullptr;
  return widget ? widget->toolTip().toStdString() : std::string();
}

// XOR with white flips every colour bit, so 192 becomes 63 and a second call restores it. The
// right and lower edges of r are exclusive while QRect's corner points are inclusive, hence the -
// 1: left 10 and right 20 cover columns 10 to 19.
void invertRect(Hdc dc, const Rect& r) {
  QPainter* p = painterOfDc(dc);
  if (!p) return;
  p->save();
  p->setCompositionMode(QPainter::RasterOp_SourceXorDestination);
  p->fillRect(QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)), Qt::white);
  p->restore();
}

Rect workArea() {
  QScreen* s = QGuiApplication::primaryScreen();
  const QRect a = s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
  // Computed from left and width because QRect::right() lies one pixel short of the exclusive edge
  // that Rect uses.
  return Rect{a.left(), a.top(), a.left() + a.width(), a.top() + a.height()};
}

// An estimate from the style: with a title bar 24 high and a text 200 wide it gives 200 + 48 + 16
// = 264.
int captionWidth(const std::string& title) {
  QStyle* st = QApplication::style();
  const int caption = st ? st->pixelMetric(QStyle::PM_TitleBarHeight) : 23;
  QFont f = QApplication::font();
  f.setBold(true);  // window managers often set captions in bold
  // The text with a margin each side, and room for a close and a menu button.
  return QFontMetrics(f).horizontalAdvance(QString::fromStdString(title)) + 2 * caption + 16;
}

// Borders and frames are fixed numbers; the other sizes come from the screen, the style or the
// font, with stand-by values where there is no screen or style. An index not listed gives 0.
int systemMetric(int index) {
  QScreen* s = QGuiApplication::primaryScreen();
  QRect full = s ? s->geometry() : QRect(0, 0, 1024, 768);
  QRect avail = s ? s->availableGeometry() : full;
  QStyle* st = QApplication::style();
  int scroll = st ? st->pixelMetric(QStyle::PM_ScrollBarExtent) : 16;
  int caption = st ? st->pixelMetric(QStyle::PM_TitleBarHeight) : 23;
  switch (index) {
    case SM_CXSCREEN: return full.width();
    case SM_CYSCREEN: return full.height();
    case SM_CXVSCROLL:
    case SM_CYHSCROLL: return scroll;
    case SM_CYCAPTION: return caption;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 3;
    case SM_CXFRAME:
    case SM_CYFRAME: return 4;
    case SM_CYMENU: return QFontMetrics(QApplication::font()).height() + 6;
    case SM_CXFULLSCREEN: return avail.width();
    // The height left below the caption of a maximized window: 1050 available with a caption of 24
    // gives 1026.
    case SM_CYFULLSCREEN: return std::max(0, avail.height() - caption);
    default: return 0;
  }
}

}  // namespace plat
