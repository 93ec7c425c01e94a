// The module of the picture readers that need libraries of their own; the
// program loads it on the first metafile or SVG picture.
#include <QByteArray>
#include <QPainter>
#include <QRectF>
#include <QSvgRenderer>

#include <cstdlib>

#include <emf2svg.h>
#include <libwmf/api.h>
#include <libwmf/svg.h>

#include "platform/bildmodul_qt.h"
#include "platform/clocale_impl.h"

namespace {

QByteArray bytesOf(const std::string& s) { return QByteArray(s.data(), qsizetype(s.size())); }

// The scan must come first: it yields the bounding box that the SVG data and wmf_play need. A side
// of 30000 pixels is accepted; 0 or 30001 is refused, with width and height left at 0. When
// playing fails, both are already set, so callers must go by the result.
bool wmfToSvg(std::string& bytes, std::string& svg, int& width, int& height) {
  svg.clear();
  width = height = 0;
  wmfAPI* api = nullptr;
  wmfAPI_Options opt{};
  opt.function = wmf_svg_function;
  const unsigned long flags = WMF_OPT_FUNCTION | WMF_OPT_IGNORE_NONFATAL | WMF_OPT_NO_ERROR | WMF_OPT_NO_DEBUG;
  if (wmf_api_create(&api, flags, &opt) != wmf_E_None) {
    // A failed create can still leave an object behind, which has to be destroyed here.
    if (api) wmf_api_destroy(api);
    return false;
  }
  bool ok = false;
  plat::detail::ScopedCLocale c;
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
      // Ending the stream hands over its buffer in mem and len; the text is copied out of it
      // before the buffer is freed.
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
  return ok;
}

bool emfToSvg(std::string& bytes, std::string& svg) {
  svg.clear();
  generatorOptions opt{};
  // No namespace prefix: plain SVG elements (a prefix string would be leaked by the reader).
  opt.nameSpace = nullptr;
  opt.svgDelimiter = true;
  char* out = nullptr;
  size_t len = 0;
  int ok = 0;
  {
    plat::detail::ScopedCLocale c;
    ok = emf2svg(bytes.data(), bytes.size(), &out, &len, &opt);
  }
  // The buffer is freed whether or not the conversion succeeded. A failed one may leave text in
  // svg, so the result decides.
  if (out) {
    svg.assign(out, len);
    std::free(out);
  }
  return ok && !svg.empty();
}

bool svgSize(const std::string& svg, int& width, int& height) {
  QSvgRenderer r(bytesOf(svg));
  if (!r.isValid()) return false;
  const QSize s = r.defaultSize();
  width = s.width();
  height = s.height();
  return true;
}

bool drawSvg(QPainter& p, const std::string& svg, const QRectF& r) {
  // The text is parsed afresh on each call; save and restore keep the caller's painter state.
  QSvgRenderer renderer(bytesOf(svg));
  if (!renderer.isValid()) return false;
  p.save();
  renderer.render(&p, r);
  p.restore();
  return true;
}

// The entries must follow the order of Api's fields. The functions have internal linkage and are
// reached from outside through this table.
const plat::picmodule::Api api = {plat::picmodule::apiVersion, wmfToSvg, emfToSvg, svgSize, drawSvg};

}  // namespace

// C linkage keeps the name unmangled, since dlsym looks it up by exactly this text.
extern "C" __attribute__((visibility("default"))) const plat::picmodule::Api* tvk_picmodule() { return &api; }
