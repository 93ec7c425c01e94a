#pragma once
// The picture readers whose libraries only a picture of their kind needs
// (Qt SVG, the EMF and WMF libraries) live in a module of their own, loaded
// on the first such picture: the program's start does not pay for loading
// them. PDF pages have a program of their own (platform/pdfseite.h).
#include <cstdint>
#include <string>
#include <vector>

class QPainter;
class QRectF;

namespace plat::picmodule {

// Changes whenever the table below changes: a module of another build is
// refused rather than called.
constexpr int apiVersion = 2;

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
};

// Where a file that comes with the program is looked for: beside the
// program, then where the build made it (builtAt, may be null), for test
// programs and harnesses in other folders.
std::vector<std::string> places(const char* name, const char* builtAt);

// The module, loaded on the first call; nullptr when it cannot be loaded,
// after telling the user once (report) or silently.
const Api* get(bool report = true);

}  // namespace plat::picmodule

extern "C" const plat::picmodule::Api* tvk_picmodule();
