// Metafiles read back: the EMF reader turns the file into SVG, which Qt SVG
// draws onto any context (a printer page of the magnifier's area print);
// both live in the picture module.
#include <QPainter>
#include <QRectF>

#include "platform/bildmodul_qt.h"
#include "platform/metafile.h"
#include "platform/metafilecheck.h"
#include "platform/paintlog_qt.h"
#include "platform/textfile.h"

namespace plat {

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
  const picmodule::Api* m = picmodule::get();
  if (!m || !m->emfToSvg(bytes, svg) || !m->svgSize(svg, width, height)) {
    svg.clear();
    width = height = 0;
    return false;
  }
  return width > 0 && height > 0;
}

bool drawSvg(Hdc dc, const std::string& svg, const Rect& r) {
  const picmodule::Api* m = picmodule::get();
  if (!m) return false;
  // Through the context, so that a page replayed below a later picture and
  // a recording have it too.
  return paintPicture(dc, r, [m, svg, q = QRectF(r.left, r.top, r.right - r.left, r.bottom - r.top)](QPainter& p) {
    m->drawSvg(p, svg, q);
  });
}

}  // namespace plat
