#include <QApplication>
#include <QLoggingCategory>

#include "platform/app.h"
#include "platform/system.h"

namespace plat {

void initApplication(int& argc, char** argv) {
  if (QCoreApplication::instance()) return;
  setCommandLineArgs(argc, argv);
  // Lives until the process ends; Qt keeps a reference to argc.
  new QApplication(argc, argv);
  // Measuring every character of a font makes the font engine warn about
  // scripts it has no shaping for; those characters are measured all the same.
  QLoggingCategory::setFilterRules(QStringLiteral("qt.text.font.*=false\nqt.qpa.fonts.warning=false"));
  // Number texts are formed by the program itself; nothing here may depend on
  // the locale Qt takes from the environment.
}

bool applicationExists() { return QCoreApplication::instance() != nullptr; }

void setApplicationName(const char* name) { QCoreApplication::setApplicationName(QString::fromUtf8(name)); }

}  // namespace plat
