// The PDF page renderer (see platform/pdfseite.h): renders one page with
// Qt PDF on white and hands it to the program through descriptor 3.
#include <QImage>
#include <QPdfDocument>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/bild.h"
#include "platform/pdfseite.h"

namespace {

bool zahl(const char* s, int& v) {
  const char* ende = s + std::strlen(s);
  const auto r = std::from_chars(s, ende, v);
  return r.ec == std::errc() && r.ptr == ende;
}

bool schreiben(const void* daten, size_t n) {
  const char* p = static_cast<const char*>(daten);
  while (n > 0) {
    const ssize_t k = ::write(plat::pdfseite::answerFd, p, n);
    if (k < 0 && errno == EINTR) continue;
    if (k <= 0) return false;
    p += k;
    n -= size_t(k);
  }
  return true;
}

// The page on white as 0xAARRGGBB; empty when it is not drawn, and status
// tells why.
QImage seite(QPdfDocument& doc, int page, int dpi, int32_t& status) {
  using namespace plat::pdfseite;
  const QSizeF pt = doc.pagePointSize(page - 1);
  const double w = pt.width() * dpi / 72.0, h = pt.height() * dpi / 72.0;
  status = notDrawn;
  if (!(w >= 0.5 && h >= 0.5)) return {};
  status = tooLarge;
  if (w > plat::maxPictureSide + 0.5 || h > plat::maxPictureSide + 0.5 || w * h > double(plat::maxPicturePixels))
    return {};
  QImage img = doc.render(page - 1, QSize(int(std::lround(w)), int(std::lround(h))));
  if (!img.isNull() && !plat::pictureSizeAllowed(uint64_t(img.width()), uint64_t(img.height()))) return {};
  status = notDrawn;
  if (img.isNull() || img.width() <= 0 || img.height() <= 0) return {};
  status = drawn;
  // Pages are transparent where nothing is drawn: paper is white.
  img.convertTo(QImage::Format_ARGB32_Premultiplied);
  for (int y = 0; y < img.height(); ++y) {
    auto* z = reinterpret_cast<uint32_t*>(img.scanLine(y));
    for (int x = 0; x < img.width(); ++x) {
      const uint32_t p = z[x], weiss = 255 - (p >> 24);
      z[x] = 0xFF000000u | ((((p >> 16) & 255) + weiss) << 16) | ((((p >> 8) & 255) + weiss) << 8) |
             ((p & 255) + weiss);
    }
  }
  return img;
}

}  // namespace

int main(int argc, char** argv) {
  int page = 0, dpi = 0, sekunden = 0;
  if (argc != 5 || !zahl(argv[1], page) || !zahl(argv[2], dpi) || !zahl(argv[3], sekunden) || dpi < 1 ||
      sekunden < 1)
    return 2;
  ::alarm(unsigned(sekunden));
  QPdfDocument doc;
  plat::pdfseite::Head kopf;
  QImage img;
  kopf.status = plat::pdfseite::unreadable;
  if (doc.load(QString::fromUtf8(argv[4])) == QPdfDocument::Error::None && doc.pageCount() > 0) {
    kopf.pages = doc.pageCount();
    if (page >= 1 && page <= kopf.pages)
      img = seite(doc, page, dpi, kopf.status);
    else
      kopf.status = plat::pdfseite::noSuchPage;
  }
  if (!img.isNull()) {
    kopf.width = img.width();
    kopf.height = img.height();
  }
  uint8_t h[plat::pdfseite::headBytes];
  plat::pdfseite::putHead(kopf, h);
  bool ok = schreiben(h, sizeof h);
  for (int y = 0; ok && y < kopf.height; ++y) ok = schreiben(img.constScanLine(y), size_t(kopf.width) * 4);
  // The library's teardown is no business of the answer.
  ::_exit(ok ? 0 : 1);
}
