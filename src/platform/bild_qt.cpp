// The platform's picture loader and PDF pages.
#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/bild.h"
#include "platform/bildmodul_qt.h"
#include "platform/metafile.h"
#include "platform/metafilecheck.h"
#include "platform/textfile.h"

namespace plat {

namespace {

void imageToArgb(const QImage& src, FilePicture& out) {
  QImage img = src.convertToFormat(QImage::Format_ARGB32);
  out.width = img.width();
  out.height = img.height();
  out.argb.resize(size_t(out.width) * size_t(out.height));
  for (int y = 0; y < out.height; ++y)
    std::memcpy(out.argb.data() + size_t(y) * size_t(out.width), img.constScanLine(y), size_t(out.width) * 4);
}

std::string extensionOf(const std::string& path) {
  return QFileInfo(QString::fromStdString(path)).suffix().toLower().toStdString();
}

}  // namespace

bool pictureSizeAllowed(uint64_t width, uint64_t height) {
  return width <= maxPictureSide && height <= maxPictureSide && width * height <= maxPicturePixels;
}

bool readWmfFile(const std::string& path, std::string& svg, int& width, int& height) {
  svg.clear();
  width = height = 0;
  // The library trusts the file's sizes: it gets only a checked copy.
  std::string bytes;
  try {
    bytes = checkedWmf(readFileBytes(path));
  } catch (const IoError&) {
    return false;
  }
  if (bytes.empty()) return false;
  const picmodule::Api* m = picmodule::get();
  bool ok = m && m->wmfToSvg(bytes, svg, width, height);
  int w = 0, h = 0;
  if (ok && !m->svgSize(svg, w, h)) ok = false;
  if (!ok) {
    svg.clear();
    width = height = 0;
  }
  return ok;
}

bool loadPictureFile(const std::string& path, FilePicture& out) {
  out = FilePicture{};
  const std::string ext = extensionOf(path);
  if (ext == "emf") return readMetafileFile(path, out.svg, out.width, out.height);
  if (ext == "wmf") return readWmfFile(path, out.svg, out.width, out.height);
  QImageReader r(QString::fromStdString(path));
  const QSize s = r.size();
  if (s.isValid() && !pictureSizeAllowed(uint64_t(s.width()), uint64_t(s.height())))
    throw PictureTooLarge("picture of " + std::to_string(s.width()) + " x " + std::to_string(s.height()) +
                              " pixels is larger than the limit",
                          uint64_t(s.width()), uint64_t(s.height()));
  // Qt's own cap (in MB, far below ours) would call a picture within the
  // limits unreadable: it is raised to what the largest one takes as 32-bit pixels.
  QImageReader::setAllocationLimit(int(maxPicturePixels * 4 >> 20) + 1);
  QImage img = r.read();
  if (img.isNull() || img.width() <= 0 || img.height() <= 0) return false;
  imageToArgb(img, out);
  return true;
}

bool pdfRenderingAvailable() { return picmodule::get(false) != nullptr; }

int renderPdfPage(const std::string& path, int page, int dpi, int& width, int& height, std::vector<uint32_t>& argb,
                  bool& rendered) {
  width = height = 0;
  argb.clear();
  rendered = false;
  if (dpi < 1) dpi = 300;
  const picmodule::Api* m = picmodule::get();
  if (!m) return 0;
  QImage img;
  const int pages = m->renderPdfPage(path, page, dpi, int64_t(maxPicturePixels), img);
  if (img.isNull()) return pages;
  FilePicture f;
  imageToArgb(img, f);
  width = f.width;
  height = f.height;
  argb = std::move(f.argb);
  rendered = true;
  return pages;
}

bool writeImagePdf(const std::string& path, int width, int height, const std::vector<const uint32_t*>& pages,
                   int dpi) {
  if (width <= 0 || height <= 0 || pages.empty() || dpi < 1) return false;
  QPdfWriter w(QString::fromStdString(path));
  w.setResolution(dpi);
  w.setPageLayout(QPageLayout(QPageSize(QSizeF(width * 72.0 / dpi, height * 72.0 / dpi), QPageSize::Point),
                              QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
  QPainter p;
  if (!p.begin(&w)) return false;
  for (size_t k = 0; k < pages.size(); ++k) {
    if (!pages[k]) return false;
    QImage img(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
      std::memcpy(img.scanLine(y), pages[k] + size_t(y) * size_t(width), size_t(width) * 4);
    if (k > 0) w.newPage();
    p.drawImage(QRectF(0, 0, width, height), img);
  }
  return p.end();
}

}  // namespace plat
