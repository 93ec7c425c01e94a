#pragma once
// Pictures placed in drawings: the platform's own picture loader (raster
// files by Qt's readers, Windows metafiles by the EMF and WMF readers), PDF
// pages rendered by Qt PDF, and bitmaps stretched with a raster operation.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/dc.h"

namespace plat {

// Raster operations of stretched bitmaps.
enum : uint32_t { SRCCOPY = 0x00CC0020, SRCAND = 0x008800C6, SRCNOTXOR = 0x00990066 };

// SRCCOPY copies the bitmap; SRCAND combines it with the drawing below
// (source AND destination: white parts let the drawing show through);
// SRCNOTXOR as the XOR pen (R2_NOTXORPEN) draws: a picture of XOR strokes
// made on white puts those strokes on the drawing, and drawn a second time
// at the same place takes them away again.
bool stretchBitmapRop(Hdc dc, int x, int y, int w, int h, Hbitmap b, uint32_t rop);
// An image context's picture drawn unstretched at (x, y) of another context,
// as stretchBitmapRop does (only SRCNOTXOR); the source stays drawable.
bool bitBltRop(Hdc dest, int x, int y, Hdc src, uint32_t rop);
// A copy of an image context's picture; nullptr for other contexts.
Hbitmap bitmapOfDc(Hdc dc);

// The largest picture any loader takes, a side and in all: a damaged header
// must not make a reader allocate gigabytes.
inline constexpr uint32_t maxPictureSide = 30000;
inline constexpr uint64_t maxPicturePixels = uint64_t(1) << 27;
constexpr bool pictureSizeAllowed(uint64_t width, uint64_t height) {
  return width <= maxPictureSide && height <= maxPictureSide && width * height <= maxPicturePixels;
}

// Raised by a loader that refuses a picture for its size alone: the file
// may well be sound.
class PictureTooLarge : public std::runtime_error {
 public:
  PictureTooLarge(const std::string& what, uint64_t w, uint64_t h) : std::runtime_error(what), width(w), height(h) {}
  uint64_t width, height;
};

// What the platform's picture loader read: pixels (0xAARRGGBB, rows top
// down) or, for a metafile, an SVG picture and its size in pixels.
struct FilePicture {
  int width = 0, height = 0;
  std::vector<uint32_t> argb;
  std::string svg;
};
// Picks the reader by the file's extension: ".emf" the EMF reader, ".wmf" the
// WMF reader, anything else Qt's image readers. False when the file cannot
// be read or holds no picture; PictureTooLarge for one beyond the limits.
bool loadPictureFile(const std::string& path, FilePicture& out);
// Reads a .wmf file into SVG; false when it cannot.
bool readWmfFile(const std::string& path, std::string& svg, int& width, int& height);

// Raised when a PDF page took longer than a page may take: a damaged file
// can keep the PDF library busy for ever.
class PdfPageTimedOut : public std::runtime_error {
 public:
  PdfPageTimedOut(const std::string& what, int s) : std::runtime_error(what), seconds(s) {}
  int seconds;
};
// How long the renderer may take over a PDF page, in milliseconds.
inline constexpr int pdfPageTimeLimitMs = 30000;
// A shorter limit for tests and fuzzing; 0 restores pdfPageTimeLimitMs.
void setPdfPageTimeLimitForTesting(int milliseconds);

// False when this build has no PDF renderer.
bool pdfRenderingAvailable();
// Tests start this renderer program instead of the built one (an empty name:
// there is none); nullopt restores the built one.
void setPdfRendererForTesting(std::optional<std::string> program);

// Why a PDF page came out as no picture.
enum class PdfFailure {
  none,
  noRenderer,      // no renderer program
  rendererFailed,  // it could not be started, broke off or gave no proper answer
  unreadable,      // the file cannot be opened as a PDF, or has no page
  noSuchPage,
  pageTooLarge,    // beyond the picture limits at the resolution asked for
  pageNotDrawn,
};
// Renders page (from 1) of a PDF file at dpi dots per inch. Returns the
// document's page count (0 when it cannot be opened, or the renderer failed);
// rendered tells whether the page came out as a picture of at least one
// pixel, and why (when given) why not. PdfPageTimedOut when the renderer took
// too long.
int renderPdfPage(const std::string& path, int page, int dpi, int& width, int& height, std::vector<uint32_t>& argb,
                  bool& rendered, PdfFailure* why = nullptr);
// Writes a PDF of one page a picture (width x height pixels each, 0xAARRGGBB),
// every page showing its picture filling it at dpi; false on a write error.
bool writeImagePdf(const std::string& path, int width, int height, const std::vector<const uint32_t*>& pages,
                   int dpi);

}  // namespace plat
