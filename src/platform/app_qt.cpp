#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "platform/app.h"
#include "platform/system.h"

namespace plat {

namespace {
QtMessageHandler g_previousHandler = nullptr;

// Measuring every character of a font makes the font engine warn about scripts
// it has no shaping for; those characters are measured all the same.
void messageFilter(QtMsgType type, const QMessageLogContext& ctx, const QString& msg) {
  if (type == QtWarningMsg && msg.contains(QStringLiteral("OpenType support missing"))) return;
  if (g_previousHandler) g_previousHandler(type, ctx, msg);
}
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
  if (QCoreApplication::instance()) return;
  setCommandLineArgs(argc, argv);
  // Lives until the process ends; Qt keeps a reference to argc.
  new QApplication(argc, argv);
  g_previousHandler = qInstallMessageHandler(messageFilter);
  // Number texts are formed by the program itself; nothing here may depend on
  // the locale Qt takes from the environment.
  // Qt's own dialogs speak the program's language.
  setQtLanguage("de");
}

bool applicationExists() { return QCoreApplication::instance() != nullptr; }

void setApplicationName(const char* name) { QCoreApplication::setApplicationName(QString::fromUtf8(name)); }

}  // namespace plat
