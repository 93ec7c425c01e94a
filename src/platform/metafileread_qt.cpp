// Metafiles read back: the EMF reader turns the file into SVG, which Qt SVG
// draws onto any context (a printer page of the magnifier's area print).
#include <QByteArray>
#include <QPainter>
#include <QRectF>
#include <QSvgRenderer>

#include <cstdlib>


#include <emf2svg.h>

#include "platform/clocale_impl.h"
#include "platform/metafile.h"
#include "platform/metafilecheck.h"
#include "platform/textfile.h"

namespace plat {

QPainter* painterOfDc(Hdc dc);

bool readMetafileFile(const std::string& path, std::string& svg, int& width, int& height) {
  svg.clear();
  width = height = 0;
  std::string bytes;
  try {
    bytes = readFileBytes(path);
  } catch (const IoError&) {
    return false;
  }
  // The library trusts the file's sizes, offsets and indices: it gets only
  // a copy whose records were checked.
  bytes = checkedEmf(bytes);
  if (bytes.empty()) return false;
  generatorOptions opt{};
  // No namespace prefix: plain SVG elements (a prefix string would be leaked by the reader).
  opt.nameSpace = nullptr;
  opt.svgDelimiter = true;
  char* out = nullptr;
  size_t len = 0;
  int ok = 0;
  {
    detail::ScopedCLocale c;
    ok = emf2svg(bytes.data(), bytes.size(), &out, &len, &opt);
  }
  if (out) {
    svg.assign(out, len);
    std::free(out);
  }
  if (!ok || svg.empty()) {
    svg.clear();
    return false;
  }
  QSvgRenderer r(QByteArray(svg.data(), qsizetype(svg.size())));
  if (!r.isValid()) {
    svg.clear();
    return false;
  }
  const QSize s = r.defaultSize();
  width = s.width();
  height = s.height();
  return width > 0 && height > 0;
}

bool drawSvg(Hdc dc, const std::string& svg, const Rect& r) {
  QPainter* p = painterOfDc(dc);
  if (!p) return false;
  QSvgRenderer renderer(QByteArray(svg.data(), qsizetype(svg.size())));
  if (!renderer.isValid()) return false;
  p->save();
  renderer.render(p, QRectF(r.left, r.top, r.right - r.left, r.bottom - r.top));
  p->restore();
  return true;
}

}  // namespace plat
