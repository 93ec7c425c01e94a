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

#include <QFont>
#include <QHash>
#include <QPen>
#include <QPolygon>

namespace boden {

void rohzeichnen(const std::vector<Rohobjekt>& objekte, int breite, int hoehe) {
  static QImage bild;
  if (bild.size() != QSize(breite, hoehe)) bild = QImage(breite, hoehe, QImage::Format_RGB32);
  bild.fill(Qt::white);
  static QHash<int, QFont> schriften;
  QPainter p(&bild);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  auto farbe = [](uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); };
  QPolygon q;
  for (const Rohobjekt& o : objekte) {
    q.resize(int(o.punkte.size() / 2));
    for (int i = 0; i < q.size(); ++i) q[i] = QPoint(o.punkte[size_t(2 * i)], o.punkte[size_t(2 * i + 1)]);
    // The look of the program's pictures: lines wider than a pixel with
    // round ends and corners.
    QPen stift(farbe(o.farbe), o.breite, o.gestrichelt ? Qt::DashLine : Qt::SolidLine,
               o.breite > 1 ? Qt::RoundCap : Qt::FlatCap, Qt::RoundJoin);
    p.setPen(stift);
    switch (o.art) {
      case Rohobjekt::linien: p.drawPolyline(q); break;
      case Rohobjekt::flaeche:
        p.setBrush(farbe(o.fuellung));
        p.drawPolygon(q);
        break;
      case Rohobjekt::schrift: {
        auto it = schriften.find(o.hoehe);
        if (it == schriften.end()) {
          QFont f(QStringLiteral("Liberation Sans"));
          f.setPixelSize(std::max(1, o.hoehe));
          it = schriften.insert(o.hoehe, f);
        }
        p.setFont(*it);
        p.drawText(q.value(0) + QPoint(0, o.hoehe), QString::fromStdString(o.text));
        break;
      }
    }
  }
}

}  // namespace boden
