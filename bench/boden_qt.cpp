// The raw QPainter floor of a sheet paint: the painter calls the platform
// layer made, kept once and replayed on a fresh image with nothing between.
#include "boden.h"

#include <QImage>
#include <QPainter>
#include <vector>

#include "platform/paintlog_qt.h"

namespace boden {

namespace {
std::vector<plat::PaintStep> g_schritte;
}

void aufnehmen(bool an) { plat::setPaintLog(an ? &g_schritte : nullptr); }
size_t schritte() { return g_schritte.size(); }
void verwerfen() { g_schritte.clear(); }

void wiedergeben(int breite, int hoehe) {
  static QImage bild;
  if (bild.size() != QSize(breite, hoehe)) bild = QImage(breite, hoehe, QImage::Format_RGB32);
  bild.fill(Qt::white);
  QPainter p(&bild);
  for (const plat::PaintStep& s : g_schritte) s(p);
}

}  // namespace boden
