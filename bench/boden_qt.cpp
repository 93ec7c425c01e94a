// The raw QPainter floor of a sheet paint: the painter calls the platform
// layer made, kept once and replayed on a fresh image (or a PDF writer) with
// nothing between.
#include "boden.h"

#include <QElapsedTimer>
#include <QIODevice>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <functional>
#include <vector>

#include "platform/paintlog_qt.h"

namespace boden {

namespace {
// Measures how fast plain Qt does the platform layer's drawing. Recorded steps collect in one
// shared list, which can be replayed on a white image or a one-page PDF; replaying does not use it
// up. Recording has to come before a replay, and verwerfen ends the list's life. The font pages
// and rohzeichnen need no recording, as they draw from their arguments.
std::vector<plat::PaintStep> g_schritte;
}

// Switching off only detaches the list, so the steps stay for replay; nothing is cleared here when
// switching on either.
void aufnehmen(bool an) { plat::setPaintLog(an ? &g_schritte : nullptr); }
size_t schritte() { return g_schritte.size(); }
void verwerfen() { g_schritte.clear(); }

void wiedergeben(int breite, int hoehe) {
  // Kept between calls, so only a change of size costs an allocation.
  static QImage bild;
  if (bild.size() != QSize(breite, hoehe)) bild = QImage(breite, hoehe, QImage::Format_RGB32);
  bild.fill(Qt::white);
  QPainter p(&bild);
  for (const plat::PaintStep& s : g_schritte) s(p);
}

namespace {
// Takes the bytes and counts them: the writer's own work, without a buffer's.
class Zaehler : public QIODevice {
 public:
  qint64 bytes = 0;

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char*, qint64 len) override {
    bytes += len;
    // Reporting the full length tells the writer that the write succeeded.
    return len;
  }
};

// A PDF document of one page; the page drawn by the callback.
Pdfzeiten pdf(double breitept, double hoehept, int dpi, const std::function<void(QPainter&)>& seite) {
  Zaehler puffer;
  puffer.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
  QElapsedTimer uhr;
  // Started before the writer exists, so its setup counts in gesamt but not in ende.
  uhr.start();
  QPdfWriter writer(&puffer);
  writer.setResolution(dpi);
  writer.setPageLayout(QPageLayout(QPageSize(QSizeF(breitept, hoehept), QPageSize::Point), QPageLayout::Portrait,
                                   QMarginsF()));
  QPainter p(&writer);
  seite(p);
  const qint64 vorende = uhr.nsecsElapsed();
  // Ended explicitly, because finishing the document must fall inside the timing and before the
  // bytes are read.
  p.end();
  Pdfzeiten z;
  z.gesamt = double(uhr.nsecsElapsed()) / 1e6;
  z.ende = double(uhr.nsecsElapsed() - vorende) / 1e6;
  z.bytes = size_t(puffer.bytes);
  return z;
}
}  // namespace

Pdfzeiten wiedergebenpdf(double breitept, double hoehept, int dpi) {
  return pdf(breitept, hoehept, dpi, [](QPainter& p) {
    for (const plat::PaintStep& s : g_schritte) s(p);
  });
}

Pdfzeiten pdfschriften(const std::vector<std::string>& familien, int dpi) {
  return pdf(595, 842, dpi, [&familien, dpi](QPainter& p) {
    int y = dpi;
    for (const std::string& f : familien) {
      QFont schrift(QString::fromStdString(f));
      schrift.setPixelSize(dpi / 6);
      p.setFont(schrift);
      p.drawText(dpi, y, QStringLiteral("A"));
      y += dpi / 4;
    }
  });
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
  // Fonts are cached by pixel height across calls, so each height is set up once.
  static QHash<int, QFont> schriften;
  QPainter p(&bild);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  // Red is the lowest byte: 0x0000C8 becomes QColor(200, 0, 0).
  auto farbe = [](uint32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); };
  QPolygon q;
  for (const Rohobjekt& o : objekte) {
    q.resize(int(o.punkte.size() / 2));
    for (int i = 0; i < q.size(); ++i) q[i] = QPoint(o.punkte[size_t(2 * i)], o.punkte[size_t(2 * i + 1)]);
    // The look of the program's pictures: lines wider than a pixel with
    // round ends and corners.
    QPen stift(farbe(o.farbe), o.breite, o.gestrichelt ? Qt::DashLine : Qt::SolidLine,
               o.breite > 1 ? Qt::RoundCap : Qt::FlatCap, Qt::RoundJoin);
    // The pen is set anew for each object, so NoPen does not carry over to the next.
    if (o.art == Rohobjekt::flaeche && !o.umriss)
      p.setPen(Qt::NoPen);
    else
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
        // drawText expects the baseline, while the point is the top left: top 100 with height 12
        // draws at 112.
        p.drawText(q.value(0) + QPoint(0, o.hoehe), QString::fromStdString(o.text));
        break;
      }
    }
  }
}

}  // namespace boden
