#include <QApplication>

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
}  // namespace

void initApplication(int& argc, char** argv) {
  if (QCoreApplication::instance()) return;
  setCommandLineArgs(argc, argv);
  // Lives until the process ends; Qt keeps a reference to argc.
  new QApplication(argc, argv);
  g_previousHandler = qInstallMessageHandler(messageFilter);
  // Number texts are formed by the program itself; nothing here may depend on
  // the locale Qt takes from the environment.
}

bool applicationExists() { return QCoreApplication::instance() != nullptr; }

void setApplicationName(const char* name) { QCoreApplication::setApplicationName(QString::fromUtf8(name)); }

}  // namespace plat
