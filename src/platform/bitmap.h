#pragma once
// A device-independent bitmap: pixel format, palette and scan lines as the
// raster readers fill them, convertible to the picture the screen draws.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/dc.h"

namespace plat {

enum class PixelFormat { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom };

struct PaletteEntry {
  uint8_t red = 0, green = 0, blue = 0, flags = 0;
  bool operator==(const PaletteEntry&) const = default;
};
// A logical palette: up to 256 entries.
using Palette = std::vector<PaletteEntry>;

// Bits per pixel of a format; 0 for pfDevice and pfCustom (stored as 32 bits).
int bitsPerPixel(PixelFormat pf);

class Bitmap {
 public:
  Bitmap() = default;
  virtual ~Bitmap() = default;
  Bitmap(const Bitmap&) = default;
  Bitmap& operator=(const Bitmap&) = default;

  // Empties the picture (no pixels, no palette); the pixel format stays.
  void releaseImage();
  // A change of format or size keeps no pixels: rows are zero-filled.
  // Allocation failure throws std::bad_alloc; the bitmap is then empty.
  void setPixelFormat(PixelFormat pf);
  void setSize(int width, int height);
  void setWidth(int width) { setSize(width, height_); }
  void setHeight(int height) { setSize(width_, height); }
  // As setSize, but only the padding at each row's end is cleared: for a
  // reader that writes every pixel of every row itself before the rows are
  // read, and so is spared a pass over the whole picture.
  void setSizeUncleared(int width, int height);
  // The bitmap takes over the palette (at most 256 entries are kept).
  void setPalette(Palette p);

  PixelFormat pixelFormat() const { return format_; }
  int width() const { return width_; }
  int height() const { return height_; }
  const Palette& palette() const { return palette_; }
  bool empty() const { return width_ == 0 || height_ == 0; }
  // Rows are 32-bit aligned, as on the original platform.
  size_t bytesPerLine() const { return stride_; }
  // Start of row y, 0 at the top; nullptr outside the picture. Copies and
  // pictures share the rows until one is written: the writable row is the
  // bitmap's own.
  uint8_t* scanLine(int y);
  const uint8_t* scanLine(int y) const;

  // The colour of one pixel as 0xAARRGGBB (opaque except 32-bit pixels).
  uint32_t pixel(int x, int y) const;
  // Row y as 0xAARRGGBB, width() values, the same colours pixel() gives
  // (opaque except 32-bit pixels).
  void rowToArgb(int y, uint32_t* out) const;
  // The picture the screen draws; the caller owns it; nullptr when empty.
  // Formats the screen shows as they are share the rows with it.
  Hbitmap toPicture() const;

 private:
  void allocate(bool clear = true);
  void detach();
  PixelFormat format_ = PixelFormat::pfDevice;
  int width_ = 0, height_ = 0;
  size_t stride_ = 0;
  Palette palette_;
  std::shared_ptr<uint8_t[]> bits_;
};

// Memory for n bytes of pixel rows, zeroed if asked; throws std::bad_alloc.
// Several megabytes come on huge pages where the system has them, faulted in
// at once.
std::shared_ptr<uint8_t[]> newPixelRows(size_t n, bool clear);

// Reads a picture file with the platform's own decoders into 0xAARRGGBB
// pixels, rows top down; false when it cannot be read.
bool readImagePixels(const std::string& path, int& width, int& height, std::vector<uint32_t>& argb);

}  // namespace plat
