// Dialogs from templates on Qt widgets. Controls are placed absolutely at the
// pixel rectangles their dialog units give, as the platform's dialog manager does.
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QAbstractItemView>
#include <QComboBox>
#include <QCursor>
#include <QDialog>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFocusRect>
#include <QStyleOptionGroupBox>
#include <QTextBlock>
#include <QTimer>

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>

#include "platform/dialog.h"
#include "platform/modal_impl.h"
#include "platform/msgbox.h"
#include "platform/system.h"
#include "platform/grid_qt.h"
#include "platform/window_qt.h"

namespace plat {
namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }

// The width a drop-down list needs to show its longest entry whole.
int dropDownWidth(QComboBox* cb) {
  QAbstractItemView* v = cb->view();
  return v->sizeHintForColumn(cb->modelColumn()) + v->verticalScrollBar()->sizeHint().width() + 2 * v->frameWidth();
}

// A drop-down list opens as wide as its longest entry, however narrow its
// box: a printer's papers or a font's name may be longer than the box.
class DropDown : public QComboBox {
 public:
  using QComboBox::QComboBox;
  void showPopup() override {
    view()->setMinimumWidth(dropDownWidth(this));
    QComboBox::showPopup();
  }
};

// A list without a chosen line stays so when it gets the focus (the view
// would make its first line current, unselected, and the first arrow key
// would then choose the second); the first arrow key chooses the first line.
class ListBox : public QListWidget {
 public:
  using QListWidget::QListWidget;

 protected:
  void focusInEvent(QFocusEvent* e) override {
    const bool keiner = !currentIndex().isValid();
    {
      QSignalBlocker block(this);
      QListWidget::focusInEvent(e);
      if (keiner && selectedItems().isEmpty()) selectionModel()->clearCurrentIndex();
    }
    viewport()->update();
  }
  // Without a chosen line the focus is shown on the first line, where the
  // first arrow key goes, as the style shows it on a current line.
  void paintEvent(QPaintEvent* e) override {
    QListWidget::paintEvent(e);
    if (!hasFocus() || currentIndex().isValid()) return;
    QStyleOptionFocusRect o;
    o.initFrom(this);
    o.rect = count() > 0 ? visualItemRect(item(0))
                         : QRect(0, 0, viewport()->width(), fontMetrics().height() + 2);
    o.backgroundColor = palette().color(QPalette::Base);
    QPainter p(viewport());
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &o, &p, this);
  }
};

// Static texts show "&x" as an underlined x; Qt labels have no such prefix
// handling without a buddy, so the prefix characters are taken out.
QString stripPrefix(const QString& t) {
  QString r;
  for (int i = 0; i < t.size(); ++i) {
    if (t[i] == '&' && i + 1 < t.size()) {
      r += t[++i];
      continue;
    }
    r += t[i];
  }
  return r;
}

QString windowsLines(QString t) {
  // Edits of the platform keep CR LF; Qt works with LF.
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace('\r', '\n');
  return t;
}

QFont dialogFont(const std::string& face, int pointSize) {
  QString f = qs(face).toLower();
  QString family = f == "arial" ? QStringLiteral("Liberation Sans")
                   : f == "ms sans serif" || f.isEmpty() ? QStringLiteral("DejaVu Sans")
                                                          : qs(face);
  QFont font(family);
  // Points at 96 pixels per inch, whatever the display says, so that a dialog
  // has the same pixel layout everywhere.
  font.setPixelSize(std::max(1, int(std::lround(pointSize * 96.0 / 72.0))));
  return font;
}

// Measured once per font: the program adds no fonts while it runs, and a
// dialog's layout asks for every label it measures.
Point baseUnitsOf(const QFont& font) {
  static std::map<QString, Point> known;
  const QString key = font.key();
  if (auto it = known.find(key); it != known.end()) return it->second;
  QFontMetrics fm(font);
  int w = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  return known.emplace(key, Point{(w / 26 + 1) / 2, fm.height()}).first->second;
}

class DialogWidget;

// Enter presses the push button that has the focus, else the dialog's default
// button (the one its template marks).
QPushButton* enterButton(QWidget* dlg) {
  auto* fokus = qobject_cast<QPushButton*>(dlg->focusWidget());
  if (fokus && fokus->isEnabled() && fokus->window() == dlg) return fokus;
  for (QPushButton* b : dlg->findChildren<QPushButton*>())
    if (b->property("tvkDefault").toBool() && b->isEnabled()) return b;
  return nullptr;
}

// The frame of the default button goes with the focus while a push button has
// it, and back to the template's default button when the focus leaves it.
void showDefaultWithFocus(QPushButton* b, bool focused) {
  QWidget* dlg = b->window();
  for (QPushButton* o : dlg->findChildren<QPushButton*>())
    o->setDefault(focused ? o == b : o->property("tvkDefault").toBool());
}

// A button's letter that no other control has presses it at once, as the
// dialog manager does (the toolkit would press it only after a while); a
// check box or radio button takes the focus with it. A letter several
// controls have moves the focus among them, as the toolkit does.
bool pressByLetter(QObject* o, const QShortcutEvent* se) {
  auto* b = qobject_cast<QAbstractButton*>(o);
  if (!b || se->isAmbiguous() || !b->isEnabled()) return false;
  if (!qobject_cast<QPushButton*>(b)) b->setFocus(Qt::ShortcutFocusReason);
  b->click();
  return true;
}

// What every control of a dialog does with keys and focus before the control
// itself sees them.
class ControlKeys : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Shortcut) return pressByLetter(o, static_cast<QShortcutEvent*>(e));
    if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut)
      if (auto* b = qobject_cast<QPushButton*>(o); b && qobject_cast<QDialog*>(b->window()))
        showDefaultWithFocus(b, e->type() == QEvent::FocusIn);
    return false;
  }
};

void notify(Hwnd ctrl, uint16_t code) {
  if (!plat::isWindow(ctrl) || !isWindow(ctrl->parent)) return;
  Hwnd dlg = ctrl->parent;
  if (dlg->ended) return;
  deliver(dlg, WM_COMMAND, (WParam(code) << 16) | uint16_t(ctrl->ctrlId), LParam(ctrl.value()));
}

class DialogWidget : public QDialog {
 public:
  DialogWidget(Hwnd w, QWidget* parent) : QDialog(parent), win(w) {}
  Hwnd win;

 protected:
  void paintEvent(QPaintEvent* e) override {
    QDialog::paintEvent(e);
    if (!plat::isWindow(win)) return;
    QPainter p(this);
    win->painter = &p;
    win->paintedAreas.clear();
    PaintScope scope;
    deliver(win, WM_PAINT, 0, 0);
    win->painter = nullptr;
  }
  void showEvent(QShowEvent* e) override {
    // The control that has the keyboard shows it from the start (a list its
    // line, a button its frame), as the toolkit shows it after the first Tab:
    // the first arrow key or Enter must not act where nothing showed.
    setAttribute(Qt::WA_KeyboardFocusChange, true);
    QDialog::showEvent(e);
  }
  void reject() override {
    // Escape: the dialog procedure decides.
    if (plat::isWindow(win) && !win->ended) deliver(win, WM_COMMAND, IDCANCEL, 0);
  }
  void closeEvent(QCloseEvent* e) override {
    // The window manager's close is WM_CLOSE; a procedure that leaves it to
    // the default gets Cancel when the dialog has a close box.
    e->ignore();
    if (!plat::isWindow(win) || win->ended) return;
    if (deliver(win, WM_CLOSE, 0, 0) == 0 && plat::isWindow(win) && !win->ended && (win->style & WS_SYSMENU))
      deliver(win, WM_COMMAND, IDCANCEL, 0);
  }
  void mousePressEvent(QMouseEvent* e) override {
    if (plat::isWindow(win) && e->button() == Qt::RightButton)
      deliver(win, WM_RBUTTONDOWN, MK_RBUTTON, makelparam(int(e->position().x()), int(e->position().y())));
    QDialog::mousePressEvent(e);
  }
  void keyPressEvent(QKeyEvent* e) override {
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && plat::isWindow(win)) {
      if (QPushButton* b = enterButton(this)) b->click();
      return;
    }
    QDialog::keyPressEvent(e);
  }
};

// Buttons whose check state only the program changes (BS_CHECKBOX, BS_RADIOBUTTON).
class ManualCheckBox : public QCheckBox {
 public:
  using QCheckBox::QCheckBox;

 protected:
  void nextCheckState() override {}
};
class ManualRadioButton : public QRadioButton {
 public:
  using QRadioButton::QRadioButton;

 protected:
  void nextCheckState() override {}
};

// Delivers key presses to a subclass procedure first.
class KeyFilter : public QObject {
 public:
  KeyFilter(Hwnd c, QObject* owner) : QObject(owner), ctrl(c) {}
  Hwnd ctrl;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::KeyPress || !plat::isWindow(ctrl) || !ctrl->subclass) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    int vk = virtualKeyOf(k->key(), k->nativeVirtualKey());
    if (!vk) return false;
    setKeyState(VK_SHIFT, k->modifiers() & Qt::ShiftModifier);
    ctrl->oldProcCalled = false;
    ctrl->subclass(ctrl, WM_KEYDOWN, WParam(vk), 0);
    bool pass = ctrl->oldProcCalled;
    ctrl->oldProcCalled = false;
    return !pass;
  }
};

// The handle a control's widget carries.
Hwnd handleOf(const QObject* o) {
  QVariant v = o->property("tvkHandle");
  return v.isValid() ? Hwnd::fromValue(v.value<qulonglong>()) : Hwnd();
}

// The first control with the id in the order of the template (the painting
// order of the widgets puts group frames first).
Hwnd controlOf(Hwnd dlg, int id) {
  if (!isWindow(dlg)) return nullptr;
  for (Hwnd c : dlg->controls)
    if (isWindow(c) && c->ctrlId == id) return c;
  for (QObject* o : dlg->top->children()) {
    Hwnd c = handleOf(o);
    if (isWindow(c) && c->ctrlId == id && c->parent == dlg) return c;
  }
  return nullptr;
}

QWidget* makeControl(Hwnd c, const DlgItemTemplate& it, QWidget* parent, const QFont& font) {
  QString text = qs(it.text);
  QWidget* w = nullptr;
  switch (it.cls) {
    case CtlClass::button: {
      uint32_t type = it.style & BS_TYPEMASK;
      if (type == BS_GROUPBOX) {
        w = new QGroupBox(stripPrefix(text), parent);
        w->setAttribute(Qt::WA_TransparentForMouseEvents);
        break;
      }
      QAbstractButton* b;
      if (type == BS_AUTOCHECKBOX)
        b = new QCheckBox(text, parent);
      else if (type == BS_CHECKBOX)
        b = new ManualCheckBox(text, parent);
      else if (type == BS_AUTORADIOBUTTON)
        b = new QRadioButton(text, parent);
      else if (type == BS_RADIOBUTTON)
        b = new ManualRadioButton(text, parent);
      else {
        auto* pb = new QPushButton(text, parent);
        pb->setAutoDefault(false);
        pb->setDefault(type == BS_DEFPUSHBUTTON);
        pb->setProperty("tvkDefault", type == BS_DEFPUSHBUTTON);
        b = pb;
      }
      if (auto* r = qobject_cast<QRadioButton*>(b)) r->setAutoExclusive(false);
      QObject::connect(b, &QAbstractButton::clicked, [c] { notify(c, BN_CLICKED); });
      w = b;
      break;
    }
    case CtlClass::edit: {
      if (it.style & ES_MULTILINE) {
        auto* e = new QPlainTextEdit(windowsLines(text), parent);
        e->setTabChangesFocus(true);
        // A read-only text keeps its lines and shows them in a fixed pitch.
        if (it.style & ES_READONLY) {
          e->setReadOnly(true);
          e->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
          e->setLineWrapMode(QPlainTextEdit::NoWrap);
          e->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        }
        QObject::connect(e, &QPlainTextEdit::textChanged, [c] { notify(c, EN_CHANGE); });
        w = e;
      } else {
        auto* e = new QLineEdit(text, parent);
        if (it.style & ES_PASSWORD) e->setEchoMode(QLineEdit::Password);
        e->setFrame(it.style & WS_BORDER);
        QObject::connect(e, &QLineEdit::textChanged, [c] { notify(c, EN_CHANGE); });
        w = e;
      }
      break;
    }
    case CtlClass::listbox: {
      auto* l = new ListBox(parent);
      QObject::connect(l, &QListWidget::currentRowChanged, [c] { notify(c, LBN_SELCHANGE); });
      w = l;
      break;
    }
    case CtlClass::combobox: {
      auto* cb = new DropDown(parent);
      bool editable = (it.style & 0x3) == CBS_DROPDOWN;
      cb->setEditable(editable);
      if (editable) {
        cb->setInsertPolicy(QComboBox::NoInsert);
        QObject::connect(cb->lineEdit(), &QLineEdit::textEdited, [c] { notify(c, CBN_EDITCHANGE); });
      }
      QObject::connect(cb, qOverload<int>(&QComboBox::currentIndexChanged), [c] { notify(c, CBN_SELCHANGE); });
      w = cb;
      break;
    }
    case CtlClass::scrollbar: {
      w = new QScrollBar((it.style & SBS_VERT) ? Qt::Vertical : Qt::Horizontal, parent);
      break;
    }
    case CtlClass::grid: {
      w = makeGrid(c, parent);
      break;
    }
    case CtlClass::statik:
    default: {
      auto* l = new QLabel(stripPrefix(text), parent);
      l->setTextFormat(Qt::PlainText);
      Qt::Alignment h = (it.style & 0x3) == SS_CENTER  ? Qt::AlignHCenter
                        : (it.style & 0x3) == SS_RIGHT ? Qt::AlignRight
                                                       : Qt::AlignLeft;
      l->setAlignment(h | ((it.style & SS_CENTERIMAGE) ? Qt::AlignVCenter : Qt::AlignTop));
      w = l;
      break;
    }
  }
  w->setFont(font);
  w->setFocusPolicy((it.style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
  if (qobject_cast<QLabel*>(w) || qobject_cast<QGroupBox*>(w)) w->setFocusPolicy(Qt::NoFocus);
  w->setProperty("tvkHandle", QVariant::fromValue<qulonglong>(c.value()));
  w->installEventFilter(new ControlKeys(w));
  return w;
}

}  // namespace

QWidget* makeDialogControl(Hwnd c, const DlgItemTemplate& it, QWidget* parent, const QFont& font) {
  return makeControl(c, it, parent, font);
}

size_t DlgTemplate::byteSize() const {
  auto textBytes = [](const std::string& s) { return (QString::fromStdString(s).size() + 1) * 2; };
  auto align = [](size_t n) { return (n + 3) & ~size_t(3); };
  size_t n = 18 + 4 + textBytes(title) + 2 + textBytes(face);
  for (const DlgItemTemplate& it : items) n = align(n) + 18 + 4 + textBytes(it.text) + 2;
  return n;
}

Point dialogFontBaseUnits(const std::string& face, int pointSize) {
  return baseUnitsOf(dialogFont(face, pointSize));
}

int screenTextWidth(const std::string& text) {
  // Measured in the standard dialog font and expressed in pixels of a font of
  // 8 pixels mean character width (the system font the layout counts in), so
  // that a measured label fits its control in any dialog font. Each text is
  // shaped once: dialogs lay out the same labels every time they open.
  static std::map<std::string, int> known;
  if (auto it = known.find(text); it != known.end()) return it->second;
  QFont font = dialogFont("ms sans serif", 8);
  QFontMetrics fm(font);
  Point bu = baseUnitsOf(font);
  double w = fm.horizontalAdvance(qs(text));
  // A mean character is bu.x pixels wide and 8 layout units long.
  const int breite = int(std::ceil(w * 8.0 / std::max(1, bu.x)));
  if (known.size() >= 4096) known.clear();
  known.emplace(text, breite);
  return breite;
}

namespace {

// The columns of a layout: the controls (by index) that share a left edge
// and the innermost frame their top-left lies in, each column from the top
// down. Rows the layout spaced evenly in one column are to be shown so.
std::vector<std::vector<size_t>> layoutColumns(const std::vector<Rect>& frames, const std::vector<Rect>& controls) {
  auto holds = [](const Rect& a, const Rect& b) {
    return b.left >= a.left && b.top >= a.top && b.left < a.right && b.top < a.bottom;
  };
  std::map<std::pair<int, int>, std::vector<size_t>> columns;
  for (size_t i = 0; i < controls.size(); ++i) {
    int in = -1;
    for (size_t k = 0; k < frames.size(); ++k)
      if (holds(frames[k], controls[i]) && (in < 0 || holds(frames[size_t(in)], frames[k]))) in = int(k);
    columns[{controls[i].left, in}].push_back(i);
  }
  std::vector<std::vector<size_t>> out;
  for (auto& [key, rows] : columns) {
    std::stable_sort(rows.begin(), rows.end(), [&](size_t a, size_t b) { return controls[a].top < controls[b].top; });
    out.push_back(std::move(rows));
  }
  return out;
}

// Dialog units to pixels. Across, a place is its base units times the fit.
// Down, rows must keep their pitch: placed each by its own rounded place they
// came a pixel apart at full size (16 and 17 at 13 pixels) and two apart in a
// dialog fitted to a smaller screen (11, 12, 13). So the scale down is set
// to make the dialog's commonest row step a whole number of pixels, and a
// control is placed a rounded step below the one above it in its column: a
// step is as many pixels wherever a column takes it. The first control of a
// column, frames and the dialog's size lie at their places.
int pixelsAcross(const WindowImpl& d, int v) {
  if (d.fitX >= 1) return v * d.baseX / 4;
  return int(std::floor(v * d.baseX * d.fitX / 4.0));
}

// Halves round down, so that a dialog is not taller by its rounding.
int roundDown(double v) { return int(std::ceil(v - 0.5)); }

int placeDown(const WindowImpl& d, int v) { return roundDown(v * d.downScale); }

// Where a control with this top-left corner was placed down, if one was.
const int* controlTop(const WindowImpl& d, int x, int y) {
  auto it = d.placedTops.find({x, y});
  return it != d.placedTops.end() ? &it->second : nullptr;
}

bool isFrameItem(const DlgItemTemplate& it) {
  return it.cls == CtlClass::button && (it.style & BS_TYPEMASK) == BS_GROUPBOX;
}

// Sets the scale down and returns where each item of the template is placed
// down; a fitted dialog whose rounded rows would make it taller than its
// fitted size draws them a little closer still.
std::vector<int> setDialogScale(WindowImpl& d, const DlgTemplate& t) {
  auto share = [](double f) { return std::isfinite(f) && f > 0 && f < 1 ? f : 1.0; };
  d.fitX = share(t.fitX);
  d.fitY = share(t.fitY);
  std::vector<Rect> frames, controls;
  std::vector<size_t> itemOf;  // the template index of each control
  for (size_t i = 0; i < t.items.size(); ++i) {
    const DlgItemTemplate& it = t.items[i];
    const Rect r{it.x, it.y, int32_t(it.x + it.cx), int32_t(it.y + it.cy)};
    if (isFrameItem(it)) {
      frames.push_back(r);
    } else {
      controls.push_back(r);
      itemOf.push_back(i);
    }
  }
  const std::vector<std::vector<size_t>> columns = layoutColumns(frames, controls);
  std::map<int, int> steps;  // how often each step is taken in a column
  for (const std::vector<size_t>& column : columns)
    for (size_t i = 1; i < column.size(); ++i)
      if (int step = controls[column[i]].top - controls[column[i - 1]].top; step > 0) ++steps[step];
  int commonStep = 0, often = 1;
  for (const auto& [step, n] : steps)
    if (n > often) commonStep = step, often = n;
  std::vector<int> tops(t.items.size(), 0);
  auto place = [&] {
    const double scale = d.baseY * d.fitY / 8.0;
    d.downScale = commonStep > 0 ? std::max(1, roundDown(commonStep * scale)) / double(commonStep) : scale;
    for (size_t i = 0; i < t.items.size(); ++i) tops[i] = placeDown(d, t.items[i].y);
    d.placedTops.clear();
    for (const std::vector<size_t>& column : columns)
      for (size_t i = 1; i < column.size(); ++i) {
        const Rect &upper = controls[column[i - 1]], &r = controls[column[i]];
        tops[itemOf[column[i]]] = tops[itemOf[column[i - 1]]] + roundDown((r.top - upper.top) * d.downScale);
      }
    for (size_t c = 0; c < controls.size(); ++c)
      d.placedTops.emplace(std::make_pair(controls[c].left, controls[c].top), tops[itemOf[c]]);
  };
  place();
  if (d.fitY >= 1) return tops;
  const int height = roundDown(t.cy * d.baseY * d.fitY / 8.0);
  for (int i = 0; i < 8 && height > 0; ++i) {
    // Rows placed by their steps may lie lower than their places; the
    // dialog's lower part moves with them.
    int shown = placeDown(d, t.cy), lower = 0;
    for (size_t c = 0; c < controls.size(); ++c)
      lower = std::max(lower, tops[itemOf[c]] - placeDown(d, controls[c].top));
    shown += lower;
    if (shown <= height) break;
    d.fitY *= double(height) / shown;
    place();
  }
  return tops;
}

}  // namespace

Rect mapDialogRect(Hwnd dlg, Rect r) {
  if (!isWindow(dlg)) return {int32_t(r.left * 6 / 4), int32_t(r.top * 13 / 8), int32_t(r.right * 6 / 4), int32_t(r.bottom * 13 / 8)};
  // A rectangle at a control's corner is placed as that control is.
  const WindowImpl& d = *dlg.operator->();
  const int* at = controlTop(d, r.left, r.top);
  const int top = at ? *at : placeDown(d, r.top);
  const int bottom = at ? top + roundDown((r.bottom - r.top) * d.downScale) : placeDown(d, r.bottom);
  return {pixelsAcross(d, r.left), top, pixelsAcross(d, r.right), bottom};
}

bool isDialog(Hwnd w) { return isWindow(w) && w->kind == WinKind::dialog; }

namespace {

// What of a control the user sees: a static text or a check box only as far
// as its text reaches (their rectangles may run on empty into a neighbour, as
// on the platform the layouts were made for), and as high as its text is,
// even where that is more than the control's row; every other control whole.
QRect visibleRect(QWidget* w) {
  QRect r = w->geometry();
  if (auto* l = qobject_cast<QLabel*>(w)) {
    if (l->text().trimmed().isEmpty()) return {};
    QFontMetrics fm(l->font());
    const QSize text = fm.size(l->buddy() ? Qt::TextShowMnemonic : 0, l->text());
    const int tw = std::min(r.width(), text.width()), th = text.height();
    int x = r.x(), y = r.y();
    if (l->alignment() & Qt::AlignHCenter) x += (r.width() - tw) / 2;
    else if (l->alignment() & Qt::AlignRight) x += r.width() - tw;
    if (l->alignment() & Qt::AlignVCenter) y += (r.height() - th) / 2;
    return {x, y, tw, th};
  }
  if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
    const QSize h = w->sizeHint();
    // The text is drawn centred on the row, as high as its font.
    const int th = std::max(QFontMetrics(w->font()).height(), std::min(r.height(), h.height()));
    return {r.x(), r.y() + (r.height() - th) / 2, std::min(r.width(), h.width()), th};
  }
  return r;
}

// A frame's lines and caption as its style paints them, in its parent's
// coordinates. Where a style draws the lines depends on its own margins and
// on the frame's font (smaller in a dialog fitted to a small screen), and its
// frame rectangle need not say so: the lines are taken from a rendering of
// the frame, in the screen's pixels.
struct FrameLines {
  QRect lines;         // the rectangle the four lines run along (their outer edges)
  int topLineEnd = 0;  // the last row of the top line
  double topLineEndDevice = 0;  // the same in device pixels, just below the line
  QRect caption;       // the caption's band (empty without a caption)
};

FrameLines frameLines(QGroupBox* g) {
  FrameLines f;
  const QPoint at = g->geometry().topLeft();
  f.lines = g->geometry();
  f.topLineEnd = at.y();
  QStyleOptionGroupBox o;
  o.initFrom(g);
  o.text = g->title();
  o.lineWidth = 1;
  o.textAlignment = g->alignment();
  o.subControls = QStyle::SC_GroupBoxFrame;
  if (!o.text.isEmpty()) {
    o.subControls |= QStyle::SC_GroupBoxLabel;
    f.caption = g->style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, g).translated(at);
  }
  const qreal dpr = g->devicePixelRatioF() > 0 ? g->devicePixelRatioF() : 1.0;
  f.topLineEndDevice = at.y() * dpr;
  const int w = int(std::ceil(g->width() * dpr)), h = int(std::ceil(g->height() * dpr));
  if (w < 24 || h < 8) return f;
  QImage bild(w, h, QImage::Format_ARGB32_Premultiplied);
  bild.setDevicePixelRatio(dpr);
  bild.fill(Qt::transparent);
  g->render(&bild, QPoint(), QRegion(), QWidget::DrawChildren);
  // A line is a row (column) painted along three quarters of the box, away
  // from its rounded corners; no row of a caption's glyphs is.
  const int rand = int(std::ceil(8 * dpr));
  auto gemalt = [&](int x, int y) { return qAlpha(bild.pixel(x, y)) >= 32; };
  auto zeile = [&](int y) {
    int n = 0;
    for (int x = rand; x < w - rand; ++x) n += gemalt(x, y);
    return n * 4 >= (w - 2 * rand) * 3;
  };
  int oben = -1, obenende = -1, unten = -1;
  for (int y = 0; y < h; ++y) {
    if (!zeile(y)) {
      if (oben >= 0 && obenende < 0) obenende = y - 1;
      continue;
    }
    if (oben < 0) oben = y;
    unten = y;
  }
  if (oben < 0) return f;
  if (obenende < 0) obenende = unten;
  int unteneanfang = unten;
  while (unteneanfang > obenende + 1 && zeile(unteneanfang - 1)) --unteneanfang;
  auto spalte = [&](int x) {
    int n = 0;
    const int y0 = obenende + 1 + rand, y1 = unteneanfang - rand;
    if (y1 <= y0) return false;
    for (int y = y0; y < y1; ++y) n += gemalt(x, y);
    return n * 4 >= (y1 - y0) * 3;
  };
  int links = 0, rechts = w - 1;
  while (links < w / 2 && !spalte(links)) ++links;
  while (rechts > w / 2 && !spalte(rechts)) --rechts;
  auto logisch = [dpr](int v) { return int(std::floor(v / dpr)); };
  f.lines = QRect(QPoint(logisch(links), logisch(oben)), QPoint(logisch(rechts), logisch(unten))).translated(at);
  f.topLineEnd = logisch(obenende) + at.y();
  f.topLineEndDevice = at.y() * dpr + obenende + 1;
  return f;
}

// A frame's inside: clear of its lines by a pixel on every side and below its
// caption's band. What lies in the frame and reaches out of this touches or
// crosses a line, or covers the caption.
QRect frameInside(const FrameLines& f) {
  QRect r = f.lines.adjusted(2, 0, -2, -2);
  r.setTop(f.topLineEnd + 2);
  if (!f.caption.isEmpty()) r.setTop(std::max(r.top(), f.caption.bottom() + 1));
  return r;
}

// The builder sets a frame a fixed distance above its first row, made for a
// line through the middle of the caption and for rows one text high. Where
// this style paints line and caption lower, or a first row holds a control
// taller than a text, the frame gives room, not the row: its top moves up
// into what is free above it, and what is still missing moves its rows and
// everything below them down. Returns the height the dialog grew by.
// What a control takes of its row. A control of no size marks where the
// dialog's procedure paints a colour field or a picture, in its own pixels,
// whatever the size of the dialog's text: about two lines of the template's
// font high.
QRect rowRect(QWidget* w, int marker) {
  if (w->width() == 0 && w->height() == 0) return {w->x(), w->y(), 1, marker};
  return visibleRect(w);
}

int frameRoom(const std::vector<QGroupBox*>& groups, const std::vector<QWidget*>& controls, int marker) {
  std::vector<QGroupBox*> order = groups;
  std::stable_sort(order.begin(), order.end(), [](QGroupBox* a, QGroupBox* b) { return a->y() < b->y(); });
  int grown = 0;
  for (QGroupBox* g : order) {
    const QRect box = g->geometry();
    int first = INT_MAX;
    for (QWidget* w : controls) {
      const QRect r = rowRect(w, marker);
      if (!r.isEmpty() && box.contains(r.center())) first = std::min(first, r.top());
    }
    if (first == INT_MAX) continue;
    const FrameLines f = frameLines(g);
    int need = frameInside(f).top() - first;
    if (need <= 0) continue;
    // Free above: up to the lowest thing above the first row beside the
    // frame, one pixel apart, and never out of the dialog.
    const int painted = f.caption.isEmpty() ? f.lines.top() : std::min(f.lines.top(), f.caption.top());
    int limit = 1;
    auto above = [&](const QRect& r) {
      if (r.bottom() < first && r.right() >= box.left() && r.left() <= box.right()) limit = std::max(limit, r.bottom() + 2);
    };
    for (QWidget* w : controls) above(rowRect(w, marker));
    for (QGroupBox* h : groups) {
      if (h == g) continue;
      if (h->geometry().contains(box)) limit = std::max(limit, frameInside(frameLines(h)).top());
      else above(h->geometry());
    }
    const int up = std::clamp(painted - limit, 0, need);
    g->setGeometry(box.adjusted(0, -up, 0, 0));
    need -= up;
    if (need <= 0) continue;
    const int cut = g->y();
    for (QWidget* w : controls)
      if (w->y() > cut) w->move(w->x(), w->y() + need);
    for (QGroupBox* h : groups) {
      if (h->y() > cut) h->move(h->x(), h->y() + need);
      else if (h->geometry().bottom() >= cut) h->resize(h->width(), h->height() + need);
    }
    grown += need;
  }
  return grown;
}

// A static text's letter takes the focus to the control after it, as a
// label does for the control it names.
void giveLabelsTheirControls(const DlgTemplate& t, Hwnd d) {
  auto focusable = [](const DlgItemTemplate& it) {
    return it.cls != CtlClass::statik && !(it.cls == CtlClass::button && (it.style & BS_TYPEMASK) == BS_GROUPBOX);
  };
  for (size_t i = 0; i < t.items.size(); ++i) {
    auto* l = qobject_cast<QLabel*>(d->controls[i]->top.data());
    if (!l || QKeySequence::mnemonic(qs(t.items[i].text)).isEmpty()) continue;
    for (size_t j = i + 1; j < t.items.size(); ++j)
      if (focusable(t.items[j])) {
        l->setText(qs(t.items[i].text));
        l->setBuddy(d->controls[j]->top);
        break;
      }
  }
}

Hwnd buildDialog(const DlgTemplate& t, Hwnd owner, DlgProc proc) {
  Hwnd d = registerHandle(new WindowImpl);
  d->kind = WinKind::dialog;
  d->proc = proc;
  d->style = t.style;
  d->parent = isWindow(owner) ? owner : nullptr;
  auto* widget = new DialogWidget(d, nullptr);
  widget->setProperty("tvkHandle", QVariant::fromValue<qulonglong>(d.value()));
  setOwnerWindow(widget, owner);
  d->top = widget;
  QFont font = dialogFont(t.face, t.pointSize);
  Point bu = baseUnitsOf(font);
  d->baseX = std::max(1, bu.x);
  d->baseY = std::max(1, bu.y);
  const std::vector<int> tops = setDialogScale(*d.operator->(), t);
  // The layout counts in the base units of the template's font; the text of
  // a layout pulled together to fit the screen is set smaller to match.
  if (t.textScale > 0 && t.textScale < 1)
    font.setPixelSize(std::max(1, int(std::floor(font.pixelSize() * t.textScale))));
  widget->setFont(font);
  widget->setWindowTitle(qs(t.title));
  Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (t.style & WS_SYSMENU) flags |= Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint;
  widget->setWindowFlags(flags);
  auto pixels = [&](Rect r) {
    const Rect p = mapDialogRect(d, r);
    return QRect(QPoint(p.left, p.top), QPoint(p.right - 1, p.bottom - 1));
  };
  const QRect size = pixels({0, 0, t.cx, t.cy});
  widget->setFixedSize(std::max(1, size.width()), std::max(1, size.height()));

  std::vector<QGroupBox*> groups;
  std::vector<QWidget*> others;
  bool focused = false;
  for (size_t i = 0; i < t.items.size(); ++i) {
    const DlgItemTemplate& it = t.items[i];
    Hwnd c = registerHandle(new WindowImpl);
    d->controls.push_back(c);
    c->kind = WinKind::control;
    c->parent = d;
    c->ctrlId = it.id;
    c->ctrlClass = int(it.cls);
    c->style = it.style;
    c->place = {it.x, it.y, int32_t(it.x + it.cx), int32_t(it.y + it.cy)};
    QWidget* w = makeControl(c, it, widget, font);
    c->top = w;
    const int left = pixelsAcross(*d.operator->(), it.x), top = tops[i];
    // A control is as high as its template says wherever its column placed
    // it; a frame reaches from its place to its bottom's.
    int height = isFrameItem(it) ? placeDown(*d.operator->(), it.y + it.cy) - top : roundDown(it.cy * d->downScale);
    // A drop-down's height includes its opened list; the closed box is one
    // line, as much lower as the dialog's text is smaller.
    if (it.cls == CtlClass::combobox)
      height = std::min(height, int(std::ceil(w->sizeHint().height() * std::min(1.0, t.textScale))));
    w->setGeometry(left, top, std::max(0, pixelsAcross(*d.operator->(), it.x + it.cx) - left), std::max(0, height));
    if (auto* g = qobject_cast<QGroupBox*>(w)) groups.push_back(g);
    else others.push_back(w);
    if (it.style & WS_DISABLED) w->setEnabled(false);
    // Focus goes to the first control with a tab stop.
    if (!focused && (it.style & WS_TABSTOP)) {
      w->setFocus();
      focused = true;
    }
  }
  giveLabelsTheirControls(t, d);
  for (QWidget* g : groups) g->lower();
  if (int grown = frameRoom(groups, others, 2 * d->baseY))
    widget->setFixedSize(widget->width(), widget->height() + grown);
  if (t.style & DS_CENTER) {
    QScreen* s = QGuiApplication::primaryScreen();
    QRect sg = s ? s->availableGeometry() : QRect(0, 0, 1024, 768);
    widget->move(sg.center() - QPoint(widget->width() / 2, widget->height() / 2));
  } else {
    Rect pos = mapDialogRect(d, {t.x, t.y, 0, 0});
    widget->move(pos.left, pos.top);
  }
  return d;
}

void freeDialog(Hwnd d) {
  std::vector<Hwnd> controls = d->controls;
  for (QObject* o : d->top->children())
    if (Hwnd c = handleOf(o); c && std::find(controls.begin(), controls.end(), c) == controls.end())
      controls.push_back(c);
  for (Hwnd c : controls) unregisterHandle(c);
  delete d->top.data();
  unregisterHandle(d);
}

}  // namespace

namespace {
// Modal dialogs from the outermost to the innermost.
std::vector<Hwnd>& runningDialogs() {
  static std::vector<Hwnd> s;
  return s;
}
}  // namespace

LResult dialogBoxIndirect(const DlgTemplate& t, Hwnd owner, DlgProc proc, LParam param) {
  if (!proc || !QApplication::instance()) return -1;
  ModalScope modal(owner);
  Hwnd d = buildDialog(t, owner, proc);
  runningDialogs().push_back(d);
  auto* widget = static_cast<DialogWidget*>(d->top.data());
  sendMessage(d, WM_INITDIALOG, 0, param);
  // What a test's responder leaves open is cancelled.
  auto responderActs = [d](ModalResponder* r) {
    r->dialog(d);
    if (!d->ended) sendMessage(d, WM_COMMAND, IDCANCEL, 0);
    if (!d->ended) endDialog(d, -1);
  };
  if (!d->ended) {
    ModalResponder* r = modalResponder();
    if (r && !r->showDialogs()) {
      responderActs(r);
    } else {
      // The user acts on the dialog as the window system shows it: active.
      if (r) QTimer::singleShot(0, widget, [r, responderActs, widget] {
        activate(widget);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        responderActs(r);
      });
      widget->setWindowModality(Qt::ApplicationModal);
      widget->exec();
    }
  }
  LResult result = d->result;
  runningDialogs().pop_back();
  freeDialog(d);
  return result;
}

Hwnd createDialogIndirect(const DlgTemplate& t, Hwnd owner, DlgProc proc, LParam param) {
  if (!proc || !QApplication::instance()) return nullptr;
  Hwnd d = buildDialog(t, owner, proc);
  d->modeless = true;
  sendMessage(d, WM_INITDIALOG, 0, param);
  if (!isWindow(d)) return nullptr;
  if (t.style & WS_VISIBLE) d->top->show();
  if (ModalResponder* r = modalResponder()) r->modelessDialog(d);
  return d;
}

void endDialog(Hwnd dlg, LResult result) {
  if (!isDialog(dlg) || dlg->ended) return;
  dlg->ended = true;
  dlg->result = result;
  if (auto* w = qobject_cast<QDialog*>(dlg->top.data())) w->done(0);
}

bool dialogEnded(Hwnd dlg) { return !isDialog(dlg) || dlg->ended; }

Hwnd getDlgItem(Hwnd dlg, int id) { return controlOf(dlg, id); }

int getDlgCtrlId(Hwnd ctrl) { return isWindow(ctrl) ? ctrl->ctrlId : 0; }
CtlClass controlClass(Hwnd ctrl) { return isWindow(ctrl) ? CtlClass(ctrl->ctrlClass) : CtlClass::statik; }
uint32_t controlStyle(Hwnd ctrl) { return isWindow(ctrl) ? ctrl->style : 0; }

void setControlText(Hwnd c, const std::string& text) {
  if (!isWindow(c) || !c->top) return;
  QString t = qs(text);
  QWidget* w = c->top;
  if (auto* e = qobject_cast<QLineEdit*>(w)) {
    e->setText(t);
  } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
    p->setPlainText(windowsLines(t));
  } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
    b->setText(t);
  } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
    g->setTitle(stripPrefix(t));
  } else if (auto* l = qobject_cast<QLabel*>(w)) {
    l->setText(l->buddy() ? t : stripPrefix(t));
  } else if (auto* cb = qobject_cast<QComboBox*>(w)) {
    if (cb->isEditable()) cb->setEditText(t);
  }
}

std::string controlText(Hwnd c) {
  if (!isWindow(c) || !c->top) return {};
  QWidget* w = c->top;
  QString t;
  if (auto* e = qobject_cast<QLineEdit*>(w))
    t = e->text();
  else if (auto* p = qobject_cast<QPlainTextEdit*>(w))
    t = p->toPlainText().replace('\n', QStringLiteral("\r\n"));
  else if (auto* b = qobject_cast<QAbstractButton*>(w))
    t = b->text();
  else if (auto* g = qobject_cast<QGroupBox*>(w))
    t = g->title();
  else if (auto* l = qobject_cast<QLabel*>(w))
    t = l->buddy() ? stripPrefix(l->text()) : l->text();
  else if (auto* cb = qobject_cast<QComboBox*>(w))
    t = cb->currentText();
  return t.toStdString();
}

void setDlgItemText(Hwnd dlg, int id, const std::string& text) { setControlText(getDlgItem(dlg, id), text); }
std::string getDlgItemText(Hwnd dlg, int id) { return controlText(getDlgItem(dlg, id)); }

void checkDlgButton(Hwnd dlg, int id, bool checked) {
  Hwnd c = getDlgItem(dlg, id);
  if (!c) return;
  if (auto* b = qobject_cast<QAbstractButton*>(c->top.data())) {
    b->setCheckable(true);
    b->setChecked(checked);
  }
}

bool isDlgButtonChecked(Hwnd dlg, int id) {
  Hwnd c = getDlgItem(dlg, id);
  if (!c) return false;
  auto* b = qobject_cast<QAbstractButton*>(c->top.data());
  return b && b->isChecked();
}

void enableDlgItem(Hwnd dlg, int id, bool enable) {
  Hwnd c = getDlgItem(dlg, id);
  if (c && c->top) c->top->setEnabled(enable);
}

bool buttonShowsDefault(Hwnd c) {
  auto* b = isWindow(c) ? qobject_cast<QPushButton*>(c->top.data()) : nullptr;
  return b && b->isDefault();
}

bool isDlgItemEnabled(Hwnd dlg, int id) {
  Hwnd c = getDlgItem(dlg, id);
  return c && c->top && c->top->isEnabled();
}

int listAddString(Hwnd c, const std::string& text) {
  if (!isWindow(c) || !c->top) return -1;
  if (auto* l = qobject_cast<QListWidget*>(c->top.data())) {
    QSignalBlocker block(l);
    l->addItem(qs(text));
    return l->count() - 1;
  }
  if (auto* cb = qobject_cast<QComboBox*>(c->top.data())) {
    QSignalBlocker block(cb);
    QString keep = cb->isEditable() ? cb->currentText() : QString();
    int sel = cb->currentIndex();
    cb->addItem(qs(text));
    // A drop-down starts without selection until one is set.
    cb->setCurrentIndex(sel);
    if (cb->isEditable()) cb->setEditText(keep);
    return cb->count() - 1;
  }
  return -1;
}

void listReset(Hwnd c) {
  if (!isWindow(c) || !c->top) return;
  if (auto* l = qobject_cast<QListWidget*>(c->top.data())) {
    QSignalBlocker block(l);
    l->clear();
  } else if (auto* cb = qobject_cast<QComboBox*>(c->top.data())) {
    QSignalBlocker block(cb);
    cb->clear();
  }
}

int listCount(Hwnd c) {
  if (!isWindow(c) || !c->top) return 0;
  if (auto* l = qobject_cast<QListWidget*>(c->top.data())) return l->count();
  if (auto* cb = qobject_cast<QComboBox*>(c->top.data())) return cb->count();
  return 0;
}

std::string listText(Hwnd c, int index) {
  if (!isWindow(c) || !c->top) return {};
  if (auto* l = qobject_cast<QListWidget*>(c->top.data()))
    return index >= 0 && index < l->count() ? l->item(index)->text().toStdString() : std::string();
  if (auto* cb = qobject_cast<QComboBox*>(c->top.data()))
    return index >= 0 && index < cb->count() ? cb->itemText(index).toStdString() : std::string();
  return {};
}

void listSetCurSel(Hwnd c, int index) {
  if (!isWindow(c) || !c->top) return;
  // Setting the selection from the program sends no notification.
  if (auto* l = qobject_cast<QListWidget*>(c->top.data())) {
    QSignalBlocker block(l);
    l->setCurrentRow(index >= 0 && index < l->count() ? index : -1);
  } else if (auto* cb = qobject_cast<QComboBox*>(c->top.data())) {
    QSignalBlocker block(cb);
    cb->setCurrentIndex(index >= 0 && index < cb->count() ? index : -1);
  }
}

int listGetCurSel(Hwnd c) {
  if (!isWindow(c) || !c->top) return -1;
  if (auto* l = qobject_cast<QListWidget*>(c->top.data())) {
    QListWidgetItem* it = l->currentItem();
    return it && it->isSelected() ? l->currentRow() : -1;
  }
  if (auto* cb = qobject_cast<QComboBox*>(c->top.data())) return cb->currentIndex();
  return -1;
}

void editSetSel(Hwnd c, int start, int end) {
  if (!isWindow(c) || !c->top) return;
  if (auto* e = qobject_cast<QLineEdit*>(c->top.data())) {
    int len = int(e->text().size());
    if (start < 0) {
      e->deselect();
      return;
    }
    if (end < 0 || end > len) end = len;
    start = std::min(start, len);
    e->setSelection(start, end - start);
    if (start == end) e->setCursorPosition(end);
  } else if (auto* cb = qobject_cast<QComboBox*>(c->top.data()); cb && cb->lineEdit()) {
    int len = int(cb->lineEdit()->text().size());
    if (end < 0 || end > len) end = len;
    cb->lineEdit()->setSelection(std::min(start, len), end - std::min(start, len));
  }
}

void editGetSel(Hwnd c, int& start, int& end) {
  start = end = 0;
  if (!isWindow(c) || !c->top) return;
  if (auto* e = qobject_cast<QLineEdit*>(c->top.data())) {
    if (e->hasSelectedText()) {
      start = e->selectionStart();
      end = start + int(e->selectedText().size());
    } else {
      start = end = e->cursorPosition();
    }
  }
}

void subclassControl(Hwnd c, CtrlProc proc) {
  if (!isWindow(c) || !c->top) return;
  if (!c->subclass) c->top->installEventFilter(new KeyFilter(c, c->top));
  c->subclass = proc;
}

LResult callOldControlProc(Hwnd c, uint32_t, WParam, LParam) {
  if (isWindow(c)) c->oldProcCalled = true;
  return 0;
}

bool controlTextFits(Hwnd c) {
  if (!isWindow(c) || !c->top) return false;
  QWidget* w = c->top;
  QString text;
  if (auto* l = qobject_cast<QLabel*>(w)) text = l->text();
  else if (auto* b = qobject_cast<QAbstractButton*>(w)) text = b->text();
  else return true;
  if (text.trimmed().isEmpty()) return true;
  // A push button's size hint has a minimum width of its own; its text needs
  // only its width and a small margin.
  if (qobject_cast<QPushButton*>(w))
    return QFontMetrics(w->font()).horizontalAdvance(stripPrefix(text)) + 6 <= w->width();
  return w->sizeHint().width() <= w->width();
}

namespace {

std::string nameOf(Hwnd c) {
  std::string t = controlText(c);
  if (auto* cb = qobject_cast<QComboBox*>(c->top.data()); cb && t.empty() && cb->count() > 0)
    t = cb->itemText(0).toStdString();
  return "#" + std::to_string(c->ctrlId) + (t.empty() ? std::string() : " \"" + t + "\"");
}

std::string rectText(const QRect& r) {
  return "(" + std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
         std::to_string(r.height()) + ")";
}

// The caption, frame title or entries of a control that do not fit it.
void textFaults(Hwnd c, std::vector<std::string>& out) {
  QWidget* w = c->top;
  if (auto* g = qobject_cast<QGroupBox*>(w)) {
    if (!g->title().trimmed().isEmpty() && g->minimumSizeHint().width() > g->width())
      out.push_back("frame title cut: " + nameOf(c));
    return;
  }
  if (auto* cb = qobject_cast<QComboBox*>(w)) {
    // The entries as the opened list shows them: as wide as the box, or as
    // its longest entry needs (opening it here would leave the pointer
    // grabbed for the tests that follow).
    QAbstractItemView* v = cb->view();
    const int offen = std::max(cb->width(), dropDownWidth(cb)) - v->verticalScrollBar()->sizeHint().width() -
                      2 * v->frameWidth();
    for (int i = 0; i < cb->count(); ++i) {
      const int needs = v->sizeHintForIndex(cb->model()->index(i, cb->modelColumn())).width();
      if (needs > offen) {
        out.push_back("drop-down entry cut: " + nameOf(c) + " \"" + cb->itemText(i).toStdString() + "\" needs " +
                      std::to_string(needs) + " of " + std::to_string(offen));
        break;
      }
    }
    return;
  }
  if (!controlTextFits(c)) {
    out.push_back("caption cut: " + nameOf(c) + " needs " + std::to_string(w->sizeHint().width()) + " of " +
                  std::to_string(w->width()));
    return;
  }
  if (auto* l = qobject_cast<QLabel*>(w); l && !l->text().trimmed().isEmpty()) {
    QFontMetrics fm(l->font());
    int lines = int(l->text().count('\n')) + 1;
    if (fm.height() * lines - fm.leading() > l->height() + 1) out.push_back("caption cut below: " + nameOf(c));
    return;
  }
  // A one-line text is as high as its font; its row must hold it.
  const bool zeile = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w);
  if (zeile && QFontMetrics(w->font()).height() > w->height() + 1)
    out.push_back("text taller than its row: " + nameOf(c) + " " + std::to_string(QFontMetrics(w->font()).height()) +
                  " in " + std::to_string(w->height()));
}

// Rows the template spaced evenly are shown evenly spaced: in one column,
// every step the template takes alike is as many pixels on the screen.
void rowFaults(Hwnd dlg, std::vector<std::string>& out) {
  std::vector<Hwnd> shown;
  std::vector<Rect> frames, places;
  for (Hwnd c : dlg->controls) {
    if (!isWindow(c) || !c->top || c->top->isHidden()) continue;
    if (qobject_cast<QGroupBox*>(c->top.data())) {
      frames.push_back(c->place);
    } else {
      shown.push_back(c);
      places.push_back(c->place);
    }
  }
  for (const std::vector<size_t>& column : layoutColumns(frames, places)) {
    std::map<int, std::pair<int, Hwnd>> steps;  // a step of the template: its pixels, and the row that showed it first
    for (size_t i = 1; i < column.size(); ++i) {
      Hwnd a = shown[column[i - 1]], b = shown[column[i]];
      const int step = b->place.top - a->place.top;
      if (step <= 0) continue;
      const int pixels = b->top->y() - a->top->y();
      auto [it, first] = steps.emplace(step, std::make_pair(pixels, b));
      if (!first && it->second.first != pixels)
        out.push_back("uneven rows: " + nameOf(b) + " " + std::to_string(pixels) + " px below the row above, " +
                      nameOf(it->second.second) + " " + std::to_string(it->second.first) + " px for the same step");
    }
  }
}

}  // namespace

std::vector<std::string> dialogLayoutFaults(Hwnd dlg) {
  std::vector<std::string> out;
  if (!isDialog(dlg) || !dlg->top) return {"no dialog"};
  QWidget* top = dlg->top;
  top->ensurePolished();
  if (!top->isVisible()) {
    top->setAttribute(Qt::WA_DontShowOnScreen, true);
    top->show();
  }
  // One paint collects the areas the procedure fills.
  (void)top->grab();
  const QRect inside = top->rect();
  struct Teil {
    Hwnd c;
    QRect r;
    bool frame;
    QRect innen;  // a frame's inside
  };
  std::vector<Teil> teile;
  for (Hwnd c : dlg->controls) {
    if (!isWindow(c) || !c->top || c->top->isHidden()) continue;
    QRect r = visibleRect(c->top);
    if (r.width() <= 0 || r.height() <= 0) continue;
    auto* g = qobject_cast<QGroupBox*>(c->top.data());
    QRect innen;
    if (g) {
      const FrameLines f = frameLines(g);
      r = f.lines.united(f.caption);
      innen = frameInside(f);
    }
    teile.push_back({c, r, g != nullptr, innen});
  }
  for (const Teil& t : teile) {
    if (!inside.contains(t.r)) out.push_back("outside the dialog: " + nameOf(t.c) + " " + rectText(t.r));
    textFaults(t.c, out);
  }
  auto haelt = [](const Teil& rahmen, const QRect& r) { return rahmen.frame && rahmen.innen.contains(r); };
  for (size_t i = 0; i < teile.size(); ++i)
    for (size_t j = i + 1; j < teile.size(); ++j) {
      const Teil &a = teile[i], &b = teile[j];
      if (!a.r.intersects(b.r) || haelt(a, b.r) || haelt(b, a.r)) continue;
      out.push_back((a.frame || b.frame ? "reaches out of its frame: " : "overlap: ") + nameOf(a.c) + " " +
                    rectText(a.r) + " and " + nameOf(b.c) + " " + rectText(b.r));
    }
  // A frame's caption is covered by no control.
  for (const Teil& g : teile) {
    if (!g.frame) continue;
    const QRect titel = frameLines(static_cast<QGroupBox*>(g.c->top.data())).caption;
    if (titel.isEmpty()) continue;
    for (const Teil& t : teile)
      if (&t != &g && !t.frame && t.r.intersects(titel))
        out.push_back("covers a frame title: " + nameOf(t.c) + " over " + nameOf(g.c));
  }
  rowFaults(dlg, out);
  for (const QRect& p : dlg->paintedAreas) {
    if (!inside.contains(p)) out.push_back("painted outside the dialog: " + rectText(p));
    for (const Teil& t : teile)
      if (p.intersects(t.r) && !haelt(t, p))
        out.push_back("painted area " + rectText(p) + " covers " + nameOf(t.c) + " " + rectText(t.r));
  }
  return out;
}

double dialogFrameGap(Hwnd dlg) {
  if (!isDialog(dlg) || !dlg->top) return -1;
  std::vector<QWidget*> controls;
  std::vector<QGroupBox*> groups;
  for (Hwnd c : dlg->controls) {
    if (!isWindow(c) || !c->top || c->top->isHidden()) continue;
    if (auto* g = qobject_cast<QGroupBox*>(c->top.data())) groups.push_back(g);
    else controls.push_back(c->top);
  }
  double gap = -1;
  for (QGroupBox* g : groups) {
    const FrameLines f = frameLines(g);
    const qreal dpr = g->devicePixelRatioF() > 0 ? g->devicePixelRatioF() : 1.0;
    for (QWidget* w : controls) {
      const QRect r = visibleRect(w);
      if (r.isEmpty() || !g->geometry().contains(r.center())) continue;
      const double d = r.top() * dpr - f.topLineEndDevice;
      if (gap < 0 || d < gap) gap = d;
    }
  }
  return gap;
}

void dialogFillRect(Hwnd dlg, Rect r, ColorRef fill) {
  if (!isDialog(dlg) || !dlg->painter) return;
  dlg->paintedAreas.push_back(QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)));
  QColor col(fill & 0xFF, (fill >> 8) & 0xFF, (fill >> 16) & 0xFF);
  dlg->painter->setPen(Qt::black);
  dlg->painter->setBrush(col);
  dlg->painter->drawRect(QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)));
}

Hwnd getFocus() {
  QWidget* f = QApplication::focusWidget();
  // A dialog that is not shown (under a test's responder) keeps its own focus.
  if (!f && !runningDialogs().empty() && runningDialogs().back()->top)
    f = runningDialogs().back()->top->focusWidget();
  while (f) {
    if (Hwnd c = handleOf(f)) return isWindow(c) ? c : nullptr;
    // The client area of a window made by createWindow.
    if (auto* h = qobject_cast<HostWidget*>(f)) return isWindow(h->win) ? h->win : nullptr;
    f = f->parentWidget();
  }
  return nullptr;
}

namespace user {

void typeText(Hwnd c, const std::string& text) {
  if (!isWindow(c) || !c->top || !c->top->isEnabled()) return;
  if (auto* cb = qobject_cast<QComboBox*>(c->top.data()); cb && cb->isEditable()) {
    cb->lineEdit()->setText(qs(text));
    notify(c, CBN_EDITCHANGE);
    return;
  }
  setControlText(c, text);
}

void click(Hwnd c) {
  if (!isWindow(c) || !c->top || !c->top->isEnabled()) return;
  if (c->top->property("tvkOwnerDraw").toBool()) {
    // An owner-drawn button reacts to the press and the release themselves;
    // the pointer is where the user clicked.
    QPointF mid(c->top->width() / 2.0, c->top->height() / 2.0);
    QPointF global = c->top->mapToGlobal(mid);
    QCursor::setPos(global.toPoint());
    QMouseEvent down(QEvent::MouseButtonPress, mid, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(c->top, &down);
    QMouseEvent up(QEvent::MouseButtonRelease, mid, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(c->top, &up);
    return;
  }
  if (auto* b = qobject_cast<QAbstractButton*>(c->top.data())) b->click();
}

void select(Hwnd c, int index) {
  if (!isWindow(c) || !c->top || !c->top->isEnabled()) return;
  if (auto* l = qobject_cast<QListWidget*>(c->top.data())) {
    if (l->currentRow() == index)
      notify(c, LBN_SELCHANGE);
    else
      l->setCurrentRow(index);
  } else if (auto* cb = qobject_cast<QComboBox*>(c->top.data())) {
    if (cb->currentIndex() == index)
      notify(c, CBN_SELCHANGE);
    else
      cb->setCurrentIndex(index);
  }
}

void key(Hwnd c, int vk, bool shift) {
  if (!isWindow(c) || !c->top) return;
  int qk = 0;
  switch (vk) {
    case VK_END: qk = Qt::Key_End; break;
    case VK_HOME: qk = Qt::Key_Home; break;
    case VK_PRIOR: qk = Qt::Key_PageUp; break;
    case VK_NEXT: qk = Qt::Key_PageDown; break;
    case VK_LEFT: qk = Qt::Key_Left; break;
    case VK_RIGHT: qk = Qt::Key_Right; break;
    case VK_UP: qk = Qt::Key_Up; break;
    case VK_DOWN: qk = Qt::Key_Down; break;
    case VK_RETURN: qk = Qt::Key_Return; break;
    case VK_ESCAPE: qk = Qt::Key_Escape; break;
    case VK_TAB: qk = Qt::Key_Tab; break;
    default: qk = vk; break;
  }
  QKeyEvent e(QEvent::KeyPress, qk, shift ? Qt::ShiftModifier : Qt::NoModifier);
  QCoreApplication::sendEvent(c->top, &e);
}

void paste(Hwnd c) {
  if (!isWindow(c) || !c->top || !c->top->isEnabled()) return;
  QWidget* target = c->top;
  if (auto* cb = qobject_cast<QComboBox*>(target); cb && cb->isEditable()) target = cb->lineEdit();
  QKeyEvent e(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
  QCoreApplication::sendEvent(target, &e);
}

void escape(Hwnd dlg) {
  if (isDialog(dlg) && !dlg->ended) sendMessage(dlg, WM_COMMAND, IDCANCEL, 0);
}

void enter(Hwnd dlg) {
  if (!isDialog(dlg) || dlg->ended) return;
  if (QPushButton* b = enterButton(dlg->top)) b->click();
}

void rightClick(Hwnd dlg) {
  if (isDialog(dlg) && !dlg->ended) sendMessage(dlg, WM_RBUTTONDOWN, MK_RBUTTON, 0);
}

bool focusShown(Hwnd c) {
  QWidget* w = isWindow(c) ? c->top.data() : nullptr;
  if (!w || !w->hasFocus()) return false;
  const QImage mit = w->grab().toImage();
  w->clearFocus();
  const QImage ohne = w->grab().toImage();
  w->setFocus(Qt::OtherFocusReason);
  return mit != ohne;
}

}  // namespace user

}  // namespace plat
