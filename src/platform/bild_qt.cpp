// The platform's picture loader and PDF pages.
#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QSvgRenderer>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <libwmf/api.h>
#include <libwmf/svg.h>

#include "platform/bild.h"
#include "platform/clocale_impl.h"
#include "platform/metafile.h"
#include "platform/metafilecheck.h"
#include "platform/textfile.h"

namespace plat {

namespace {

// Pictures beyond this many pixels are not decoded: a damaged header must
// not make the loader allocate gigabytes.
constexpr qint64 maxPixels = qint64(1) << 27;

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
  wmfAPI* api = nullptr;
  wmfAPI_Options opt{};
  opt.function = wmf_svg_function;
  const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
  if (wmf_api_create(&api, flags, &opt) != wmf_E_None) {
    if (api) wmf_api_destroy(api);
    return false;
  }
  bool ok = false;
  detail::ScopedCLocale c;
  if (wmf_mem_open(api, reinterpret_cast<unsigned char*>(bytes.data()), long(bytes.size())) == wmf_E_None) {
    wmfD_Rect bbox;
    unsigned int w = 0, h = 0;
    if (wmf_scan(api, 0, &bbox) == wmf_E_None && wmf_display_size(api, &w, &h, 96.0, 96.0) == wmf_E_None &&
        w > 0 && h > 0 && w <= 30000 && h <= 30000) {
      wmf_svg_t* d = WMF_SVG_GetData(api);
      d->out = wmf_stream_create(api, nullptr);
      d->Description = const_cast<char*>("picture");
      d->bbox = bbox;
      d->width = w;
      d->height = h;
      d->flags |= WMF_SVG_INLINE_IMAGES;
      const bool played = wmf_play(api, 0, &bbox) == wmf_E_None;
      char* mem = nullptr;
      unsigned long len = 0;
      wmf_stream_destroy(api, d->out, &mem, &len);
      d->out = nullptr;
      if (mem) {
        if (played) svg.assign(mem, len);
        // The memory stream is the library's own allocation.
        wmf_free(api, mem);
      }
      width = int(w);
      height = int(h);
      ok = played && !svg.empty();
    }
    wmf_mem_close(api);
  }
  wmf_api_destroy(api);
  if (ok && !QSvgRenderer(QByteArray(svg.data(), qsizetype(svg.size()))).isValid()) ok = false;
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
  if (s.isValid() && qint64(s.width()) * s.height() > maxPixels) return false;
  QImage img = r.read();
  if (img.isNull() || img.width() <= 0 || img.height() <= 0) return false;
  imageToArgb(img, out);
  return true;
}

bool pdfRenderingAvailable() { return true; }

int renderPdfPage(const std::string& path, int page, int dpi, int& width, int& height, std::vector<uint32_t>& argb,
                  bool& rendered) {
  width = height = 0;
  argb.clear();
  rendered = false;
  if (dpi < 1) dpi = 300;
  QPdfDocument doc;
  if (doc.load(QString::fromStdString(path)) != QPdfDocument::Error::None) return 0;
  const int pages = doc.pageCount();
  if (page < 1 || page > pages) return pages;
  const QSizeF pt = doc.pagePointSize(page - 1);
  const double w = pt.width() * dpi / 72.0, h = pt.height() * dpi / 72.0;
  if (!(w >= 0.5 && h >= 0.5) || w * h > double(maxPixels)) return pages;
  QImage img = doc.render(page - 1, QSize(qRound(w), qRound(h)));
  if (img.isNull() || img.width() <= 0 || img.height() <= 0) return pages;
  // Pages are transparent where nothing is drawn: paper is white.
  QImage weiss(img.size(), QImage::Format_ARGB32);
  weiss.fill(Qt::white);
  {
    QPainter p(&weiss);
    p.drawImage(0, 0, img);
  }
  FilePicture f;
  imageToArgb(weiss, f);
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
