#include "platform/bitmap.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <utility>

#include <sys/mman.h>

namespace plat {

int bitsPerPixel(PixelFormat pf) {
  switch (pf) {
    case PixelFormat::pf1bit:
      return 1;
    case PixelFormat::pf4bit:
      return 4;
    case PixelFormat::pf8bit:
      return 8;
    case PixelFormat::pf15bit:
    case PixelFormat::pf16bit:
      return 16;
    case PixelFormat::pf24bit:
      return 24;
    case PixelFormat::pf32bit:
      return 32;
    default:
      return 0;
  }
}

void Bitmap::releaseImage() {
  width_ = height_ = 0;
  stride_ = 0;
  palette_.clear();
  bits_.reset();
}

// Rows of several megabytes go on huge pages where the system gives them: a
// picture's worth of small-page faults costs more than decoding it, and a
// full-screen window image more than painting it.
// Uncleared rows of a debug build are filled with a pattern, so that a
// reader that leaves a byte unwritten shows it in the tests.
std::shared_ptr<uint8_t[]> newPixelRows(size_t n, bool clear) {
  constexpr size_t huge = size_t(2) << 20;
  std::shared_ptr<uint8_t[]> rows;
  if (n < huge) {
    rows.reset(clear ? new uint8_t[n]() : new uint8_t[n]);
  } else {
    const size_t rounded = (n + huge - 1) / huge * huge;
    auto* p = static_cast<uint8_t*>(std::aligned_alloc(huge, rounded));
    if (!p) throw std::bad_alloc();
    rows = std::shared_ptr<uint8_t[]>(p, [](uint8_t* q) { std::free(q); });
    madvise(p, rounded, MADV_HUGEPAGE);
#ifdef MADV_POPULATE_WRITE
    // All pages in one call: where no huge pages are given, a fault for each
    // small page costs more than the decoding again. Older systems refuse it.
    madvise(p, (n + 4095) / 4096 * 4096, MADV_POPULATE_WRITE);
#endif
    if (clear) std::memset(p, 0, n);
  }
#ifndef NDEBUG
  if (!clear) std::memset(rows.get(), 0xA5, n);
#endif
  return rows;
}

void Bitmap::allocate(bool clear) {
  bits_.reset();
  int bpp = bitsPerPixel(format_);
  if (bpp == 0) bpp = 32;
  stride_ = ((size_t(width_) * size_t(bpp) + 31) / 32) * 4;
  const size_t n = stride_ * size_t(height_);
  try {
    if (n > 0) bits_ = newPixelRows(n, clear);
  } catch (...) {
    width_ = height_ = 0;
    stride_ = 0;
    throw;
  }
  // The padding, from the first byte that pixels do not wholly fill: the
  // reader writes the pixels only.
  const size_t pixelBytes = size_t(width_) * size_t(bpp) / 8;
  if (!clear && pixelBytes < stride_)
    for (size_t y = 0; y < size_t(height_); ++y)
      std::memset(bits_.get() + y * stride_ + pixelBytes, 0, stride_ - pixelBytes);
}

void Bitmap::setPixelFormat(PixelFormat pf) {
  if (pf == format_) return;
  format_ = pf;
  allocate();
}

void Bitmap::setSize(int width, int height) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  allocate();
}

void Bitmap::setSizeUncleared(int width, int height) {
  width_ = std::max(0, width);
  height_ = std::max(0, height);
  allocate(false);
}

void Bitmap::setPalette(Palette p) {
  if (p.size() > 256) p.resize(256);
  palette_ = std::move(p);
}

void Bitmap::detach() {
  const size_t n = stride_ * size_t(height_);
  std::shared_ptr<uint8_t[]> eigen = newPixelRows(n, false);
  std::memcpy(eigen.get(), bits_.get(), n);
  bits_ = std::move(eigen);
}

uint8_t* Bitmap::scanLine(int y) {
  if (y < 0 || y >= height_ || !bits_) return nullptr;
  if (bits_.use_count() > 1) detach();
  return bits_.get() + size_t(y) * stride_;
}

const uint8_t* Bitmap::scanLine(int y) const {
  if (y < 0 || y >= height_ || !bits_) return nullptr;
  return bits_.get() + size_t(y) * stride_;
}

uint32_t Bitmap::pixel(int x, int y) const {
  const uint8_t* row = scanLine(y);
  if (!row || x < 0 || x >= width_) return 0;
  auto fromPalette = [&](unsigned i) -> uint32_t {
    if (i >= palette_.size()) return 0xFF000000u;
    const PaletteEntry& e = palette_[i];
    return 0xFF000000u | (uint32_t(e.red) << 16) | (uint32_t(e.green) << 8) | e.blue;
  };
  switch (format_) {
    case PixelFormat::pf1bit:
      return fromPalette((row[x / 8] >> (7 - x % 8)) & 1);
    case PixelFormat::pf4bit:
      return fromPalette((row[x / 2] >> (x % 2 ? 0 : 4)) & 15);
    case PixelFormat::pf8bit:
      return fromPalette(row[x]);
    case PixelFormat::pf15bit:
    case PixelFormat::pf16bit: {
      unsigned v = row[2 * x] | (unsigned(row[2 * x + 1]) << 8);
      unsigned r, g, b;
      if (format_ == PixelFormat::pf15bit) {
        r = (v >> 10) & 31;
        g = (v >> 5) & 31;
        b = v & 31;
        g = (g << 3) | (g >> 2);
      } else {
        r = (v >> 11) & 31;
        g = (v >> 5) & 63;
        b = v & 31;
        g = (g << 2) | (g >> 4);
      }
      r = (r << 3) | (r >> 2);
      b = (b << 3) | (b >> 2);
      return 0xFF000000u | (r << 16) | (g << 8) | b;
    }
    case PixelFormat::pf24bit:
      return 0xFF000000u | (uint32_t(row[3 * x + 2]) << 16) | (uint32_t(row[3 * x + 1]) << 8) | row[3 * x];
    default:
      return (uint32_t(row[4 * x + 3]) << 24) | (uint32_t(row[4 * x + 2]) << 16) | (uint32_t(row[4 * x + 1]) << 8) |
             row[4 * x];
  }
}

namespace {

static_assert(std::endian::native == std::endian::little, "32-bit rows are copied as 0xAARRGGBB words");

uint32_t opaque(uint8_t r, uint8_t g, uint8_t b) { return 0xFF000000u | (uint32_t(r) << 16) | (uint32_t(g) << 8) | b; }

}  // namespace

void Bitmap::rowToArgb(int y, uint32_t* out) const {
  const uint8_t* row = scanLine(y);
  const size_t w = size_t(width_);
  if (!row) {
    std::fill(out, out + w, 0xFF000000u);
    return;
  }
  // Palette formats look their colours up in a table of 256, where indices
  // past the palette are black, as pixel() answers them.
  uint32_t table[256];
  const bool indexed =
      format_ == PixelFormat::pf1bit || format_ == PixelFormat::pf4bit || format_ == PixelFormat::pf8bit;
  if (indexed) {
    std::fill(table, table + 256, 0xFF000000u);
    for (size_t i = 0; i < palette_.size() && i < 256; ++i)
      table[i] = opaque(palette_[i].red, palette_[i].green, palette_[i].blue);
  }
  switch (format_) {
    case PixelFormat::pf1bit:
      for (size_t x = 0; x < w; ++x) out[x] = table[(row[x / 8] >> (7 - x % 8)) & 1];
      break;
    case PixelFormat::pf4bit:
      for (size_t x = 0; x < w; ++x) out[x] = table[(row[x / 2] >> (x % 2 ? 0 : 4)) & 15];
      break;
    case PixelFormat::pf8bit:
      for (size_t x = 0; x < w; ++x) out[x] = table[row[x]];
      break;
    case PixelFormat::pf15bit:
    case PixelFormat::pf16bit: {
      const bool five = format_ == PixelFormat::pf15bit;
      for (size_t x = 0; x < w; ++x) {
        const unsigned v = row[2 * x] | (unsigned(row[2 * x + 1]) << 8);
        unsigned r, g, b = v & 31;
        if (five) {
          r = (v >> 10) & 31;
          g = (v >> 5) & 31;
          g = (g << 3) | (g >> 2);
        } else {
          r = (v >> 11) & 31;
          g = (v >> 5) & 63;
          g = (g << 2) | (g >> 4);
        }
        out[x] = opaque(uint8_t((r << 3) | (r >> 2)), uint8_t(g), uint8_t((b << 3) | (b >> 2)));
      }
      break;
    }
    case PixelFormat::pf24bit:
      for (size_t x = 0; x < w; ++x) out[x] = opaque(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
      break;
    case PixelFormat::pf32bit:
      std::memcpy(out, row, w * 4);  // little-endian BGRA is 0xAARRGGBB
      break;
    default:
      std::memcpy(out, row, w * 4);
      for (size_t x = 0; x < w; ++x) out[x] |= 0xFF000000u;
      break;
  }
}

Hbitmap Bitmap::toPicture() const {
  if (empty()) return nullptr;
  // Layouts the screen shows as they are share the rows; the rest is
  // converted row by row straight into the picture.
  std::vector<uint32_t> farben;
  for (const PaletteEntry& e : palette_) farben.push_back(opaque(e.red, e.green, e.blue));
  auto teilen = [&](RowLayout l) {
    return createBitmapOverRows(width_, height_, stride_, l, bits_.get(), farben, bits_);
  };
  switch (format_) {
    case PixelFormat::pf1bit:
      return teilen(RowLayout::mono);
    case PixelFormat::pf8bit:
      return teilen(RowLayout::indexed8);
    case PixelFormat::pf24bit:
      return teilen(RowLayout::bgr24);
    case PixelFormat::pf32bit:
      return teilen(RowLayout::argb32);
    default:
      return createBitmapFromRows(width_, height_, [this](int y, uint32_t* row) { rowToArgb(y, row); });
  }
}

}  // namespace plat
