// The floor of the start-up benchmark: a minimal Qt Widgets window with a
// line of text, maximised as the program's frame is, up to its first paint,
// then out at once.
#include <QApplication>
#include <QPainter>
#include <QWidget>
#include <cstdlib>

namespace {
bool gemalt = false;

class Fenster : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.drawText(20, 40, QStringLiteral("Talvernoskarde"));
    gemalt = true;
  }
};
}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  Fenster f;
  f.showMaximized();
  for (int i = 0; i < 1000 && !gemalt; ++i) QApplication::processEvents();
  std::_Exit(gemalt ? 0 : 3);
}
