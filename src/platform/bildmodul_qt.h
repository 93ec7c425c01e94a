#pragma once
// The picture readers whose libraries only a picture of their kind needs
// (Qt SVG, Qt PDF with its network and codec libraries, the EMF and WMF
// libraries) live in a module of their own, loaded on the first such
// picture: the program's start does not pay for loading them.
#include <cstdint>
#include <string>

class QImage;
class QPainter;
class QRectF;

namespace plat::picmodule {

// Changes whenever the table below changes: a module of another build is
// refused rather than called.
constexpr int apiVersion = 1;

struct Api {
  int version;
  // A .wmf file's checked bytes (the library's interface may change them)
  // as SVG and its size in pixels at 96 dpi.
  bool (*wmfToSvg)(std::string& bytes, std::string& svg, int& width, int& height);
  // An .emf file's checked bytes (as above) as SVG.
  bool (*emfToSvg)(std::string& bytes, std::string& svg);
  // False when the text is no SVG picture; else its size in pixels.
  bool (*svgSize)(const std::string& svg, int& width, int& height);
  bool (*drawSvg)(QPainter& p, const std::string& svg, const QRectF& r);
  // Page (from 1) of a PDF file at dpi on white, within maxPixels pixels;
  // returns the page count (0: not opened), page left null when not drawn.
  int (*renderPdfPage)(const std::string& path, int page, int dpi, int64_t maxPixels, QImage& out);
};

// The module, loaded on the first call; nullptr when it cannot be loaded,
// after telling the user once (report) or silently.
const Api* get(bool report = true);

}  // namespace plat::picmodule

extern "C" const plat::picmodule::Api* tvk_picmodule();
