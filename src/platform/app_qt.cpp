#include <QApplication>
#include <QDialog>
#include <QIconEngine>
#include <QKeyEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>
#include <QTranslator>

#include <csignal>
#include <optional>

#include "platform/app.h"
#include "platform/system.h"
#include "platform/window_qt.h"

namespace plat {

namespace {
QtMessageHandler g_previousHandler = nullptr;

// The offscreen platform (the tests', and a run without a screen) has no
// window system to pass size hints, the stacking order or a popup's keyboard
// grab to: it says so at every window shown, about something that has no
// meaning there.
bool offscreenOhneFenstersystem(const QString& msg) {
  return (msg == QLatin1String("This plugin does not support propagateSizeHints()") ||
          msg == QLatin1String("This plugin does not support raise()") ||
          msg == QLatin1String("This plugin does not support grabbing the keyboard")) &&
         QGuiApplication::platformName() == QLatin1String("offscreen");
}

// Measuring every character of a font makes the font engine warn about scripts
// it has no shaping for; those characters are measured all the same.
void messageFilter(QtMsgType type, const QMessageLogContext& ctx, const QString& msg) {
  if (type == QtWarningMsg && msg.contains(QStringLiteral("OpenType support missing"))) return;
  if (type == QtWarningMsg && offscreenOhneFenstersystem(msg)) return;
  if (g_previousHandler) g_previousHandler(type, ctx, msg);
}
// A style icon read when it is first drawn.
class DeferredIconEngine : public QIconEngine {
 public:
  DeferredIconEngine(const QStyle* style, QStyle::StandardPixmap which) : style_(style), which_(which) {}
  void paint(QPainter* p, const QRect& r, QIcon::Mode m, QIcon::State s) override { icon().paint(p, r, Qt::AlignCenter, m, s); }
  QPixmap pixmap(const QSize& size, QIcon::Mode m, QIcon::State s) override { return icon().pixmap(size, m, s); }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode m, QIcon::State s, qreal scale) override {
    return icon().pixmap(size, scale, m, s);
  }
  QSize actualSize(const QSize& size, QIcon::Mode m, QIcon::State s) override { return icon().actualSize(size, m, s); }
  QList<QSize> availableSizes(QIcon::Mode m, QIcon::State s) override { return icon().availableSizes(m, s); }
  bool isNull() override { return icon().isNull(); }
  QString key() const override { return QStringLiteral("DeferredIconEngine"); }
  QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

 private:
  const QIcon& icon() {
    if (!icon_) icon_ = style_->standardIcon(which_);
    return *icon_;
  }
  const QStyle* style_;
  QStyle::StandardPixmap which_;
  std::optional<QIcon> icon_;
};

// The menu bar asks for its overflow button's icon when it is made. Reading
// that picture asks every image plugin first, which loads them all and the
// libraries behind them (PDF, SVG, network): a good part of the start, for a
// button seldom shown. It is read when first drawn; all else is the style's.
class StartStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  QIcon standardIcon(StandardPixmap sp, const QStyleOption* opt, const QWidget* w) const override {
    if (sp == SP_ToolBarHorizontalExtensionButton || sp == SP_ToolBarVerticalExtensionButton)
      return QIcon(new DeferredIconEngine(baseStyle(), sp));
    return QProxyStyle::standardIcon(sp, opt, w);
  }
  // After Escape closed a menu opened by its letter the bar keeps the keys
  // (arrows go on from its title, a second Escape gives them back), but the
  // style highlights a title only while its menu is open: the title the bar
  // holds the keys at is shown as chosen.
  void drawControl(ControlElement el, const QStyleOption* opt, QPainter* p, const QWidget* w) const override {
    const auto* titel = el == CE_MenuBarItem ? qstyleoption_cast<const QStyleOptionMenuItem*>(opt) : nullptr;
    if (titel && (titel->state & State_Selected) && w && w->hasFocus()) {
      QStyleOptionMenuItem gewaehlt(*titel);
      gewaehlt.state |= State_Sunken;
      QProxyStyle::drawControl(el, &gewaehlt, p, w);
      return;
    }
    QProxyStyle::drawControl(el, opt, p, w);
    // The style marks a focused push button with the outline it gives the
    // default button too, and the focused button is the default one: the
    // focus gets a dotted frame of its own inside the button.
    if (el == CE_PushButton && (opt->state & State_HasFocus) && (opt->state & State_KeyboardFocusChange)) {
      p->save();
      QPen punkte(opt->palette.color(QPalette::ButtonText));
      punkte.setStyle(Qt::DotLine);
      p->setPen(punkte);
      p->setBrush(Qt::NoBrush);
      p->drawRect(opt->rect.adjusted(4, 3, -5, -4));
      p->restore();
    }
  }
};

// A key held with Alt that no accelerator took would type its character in
// a dialog (ours or the toolkit's, such as the file dialog); the dialog
// manager drops it with a beep instead. Ctrl+Alt is left alone: some
// keyboards type their third characters with it.
bool altTypesInDialog(QObject* o, const QEvent* e) {
  if (e->type() != QEvent::KeyPress || !o->isWidgetType()) return false;
  const auto* k = static_cast<const QKeyEvent*>(e);
  const Qt::KeyboardModifiers m = k->modifiers();
  if (!(m & Qt::AltModifier) || (m & Qt::ControlModifier) || k->text().isEmpty() || !k->text().at(0).isPrint())
    return false;
  return qobject_cast<QDialog*>(static_cast<QWidget*>(o)->window()) != nullptr;
}

// The popup (a menu, a drop-down list) an event shows or hides.
QWidget* popupOf(QObject* o, const QEvent* e) {
  if ((e->type() != QEvent::Show && e->type() != QEvent::Hide) || !o->isWidgetType()) return nullptr;
  auto* w = static_cast<QWidget*>(o);
  return w->isWindow() && w->windowType() == Qt::Popup ? w : nullptr;
}

// Every event the toolkit delivers counts as dispatching: a window that ends
// meanwhile keeps its widgets until the event is through (discard).
class Application : public QApplication {
 public:
  using QApplication::QApplication;
  bool notify(QObject* o, QEvent* e) override {
    DispatchScope scope;
    if (altTypesInDialog(o, e)) {
      beep();
      return true;
    }
    // The toolkit closes its popups when the program is deactivated, as when
    // the user switches programs by a key the popup never sees. A popup holds
    // the keyboard and the mouse while it is open: a deactivation then comes
    // from a window manager that moves the focus with the pointer (twm of the
    // headless desktop) as the menu opens under the resting pointer, and the
    // menu would close at once. It stays open for the user to work or close.
    if (o == qApp && e->type() == QEvent::ApplicationDeactivate && QApplication::activePopupWidget()) return true;
    if (QWidget* popup = popupOf(o, e)) {
      const bool r = QApplication::notify(o, e);
      e->type() == QEvent::Show ? popupShown(popup) : popupHidden(popup);
      return r;
    }
    const QEvent::Type art = e->type();
    const bool r = QApplication::notify(o, e);
    if (art == QEvent::KeyPress || art == QEvent::KeyRelease || art == QEvent::MouseButtonRelease) menuBarKeysBack();
    return r;
  }
};

QTranslator* g_qtTexts = nullptr;
QString g_language = QStringLiteral("de");
}  // namespace

QLocale programLocale() { return QLocale(g_language); }

bool setQtLanguage(const std::string& code) {
  if (!QCoreApplication::instance()) return false;
  if (g_qtTexts) {
    QCoreApplication::removeTranslator(g_qtTexts);
    delete g_qtTexts;
    g_qtTexts = nullptr;
  }
  g_language = code.empty() ? QStringLiteral("en") : QString::fromStdString(code);
  // English is Qt's own language; the others come from Qt's translations.
  if (code.empty() || code == "en") return true;
  auto* t = new QTranslator;
  if (!t->load(QLocale(QString::fromStdString(code)), QStringLiteral("qtbase"), QStringLiteral("_"),
               QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete t;
    return false;
  }
  QCoreApplication::installTranslator(t);
  g_qtTexts = t;
  return true;
}

std::string qtText(const char* context, const char* source) {
  return QCoreApplication::translate(context, source).toStdString();
}

void initApplication(int& argc, char** argv) {
  // A write past the file-size limit that a shell, a batch system or a
  // service manager set is a failed write (EFBIG) like a full disk, which
  // the writer reports and survives, not the end of the program.
  std::signal(SIGXFSZ, SIG_IGN);
  if (QCoreApplication::instance()) return;
  // Lives until the process ends; Qt keeps a reference to argc.
  new Application(argc, argv);
  // Taken after Qt has removed its own options: what remains names the data file.
  setCommandLineArgs(argc, argv);
  if (QStyle* base = QStyleFactory::create(QApplication::style()->name())) QApplication::setStyle(new StartStyle(base));
  g_previousHandler = qInstallMessageHandler(messageFilter);
  // Number texts are formed by the program itself; nothing here may depend on
  // the locale Qt takes from the environment.
  // Qt's own dialogs speak the program's language.
  setQtLanguage("de");
}

bool applicationExists() { return QCoreApplication::instance() != nullptr; }

void setApplicationName(const char* name) { QCoreApplication::setApplicationName(QString::fromUtf8(name)); }

}  // namespace plat
