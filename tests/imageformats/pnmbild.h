#pragma once
// What the independent tools write: a binary PNM (P4, P5, P6, any maxval),
// read into 0xRRGGBB pixels with samples scaled to 8 bits as v * 255 / maxval.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/bitmap.h"

namespace pnmbild {

struct Bild {
  int width = 0, height = 0;
  std::vector<uint32_t> rgb;
  uint32_t at(int x, int y) const { return rgb[size_t(y) * size_t(width) + size_t(x)]; }
};

inline bool lesen(const std::string& path, Bild& b) {
  std::ifstream f(path, std::ios::binary);
  std::vector<uint8_t> d((std::istreambuf_iterator<char>(f)), {});
  size_t i = 0;
  auto skip = [&] {
    for (;;) {
      while (i < d.size() && (d[i] == ' ' || d[i] == '\n' || d[i] == '\r' || d[i] == '\t')) ++i;
      if (i < d.size() && d[i] == '#')
        while (i < d.size() && d[i] != '\n') ++i;
      else
        return;
    }
  };
  auto number = [&] {
    skip();
    long v = 0;
    while (i < d.size() && d[i] >= '0' && d[i] <= '9') v = v * 10 + (d[i++] - '0');
    return v;
  };
  if (d.size() < 3 || d[0] != 'P') return false;
  char kind = char(d[1]);
  i = 2;
  b.width = int(number());
  b.height = int(number());
  long maxval = kind == '4' ? 1 : number();
  ++i;  // the single white space before the samples
  const size_t n = size_t(b.width) * size_t(b.height);
  b.rgb.assign(n, 0);
  const int bytes = maxval > 255 ? 2 : 1;
  auto sample = [&](size_t k) -> uint32_t {
    size_t at = i + k * size_t(bytes);
    if (at + size_t(bytes) > d.size()) return 0;
    uint32_t v = bytes == 2 ? uint32_t(d[at] << 8 | d[at + 1]) : d[at];
    return uint32_t(v * 255 / uint32_t(maxval));
  };
  for (int y = 0; y < b.height; ++y)
    for (int x = 0; x < b.width; ++x) {
      size_t p = size_t(y) * size_t(b.width) + size_t(x);
      if (kind == '4') {
        size_t stride = (size_t(b.width) + 7) / 8;
        size_t at = i + size_t(y) * stride + size_t(x) / 8;
        bool black = at < d.size() && (d[at] >> (7 - x % 8)) & 1;
        b.rgb[p] = black ? 0 : 0xFFFFFF;
      } else if (kind == '5') {
        b.rgb[p] = sample(p) * 0x010101u;
      } else if (kind == '6') {
        b.rgb[p] = sample(3 * p) << 16 | sample(3 * p + 1) << 8 | sample(3 * p + 2);
      } else {
        return false;
      }
    }
  return true;
}

// Compares every pixel of the bitmap with the reference (and its alpha with
// the grey levels of `alpha`, when given); each channel may differ by at
// most `tolerance`. The first few differences are reported.
inline void vergleichen(const plat::Bitmap& g, const Bild& ref, const Bild* alpha, int tolerance,
                        const std::string& name) {
  ASSERT_EQ(g.width(), ref.width) << name;
  ASSERT_EQ(g.height(), ref.height) << name;
  int wrong = 0;
  for (int y = 0; y < ref.height; ++y)
    for (int x = 0; x < ref.width; ++x) {
      uint32_t got = g.pixel(x, y), want = ref.at(x, y);
      if (alpha)
        want |= (alpha->at(x, y) & 0xFF) << 24;
      else
        got &= 0xFFFFFF;
      int worst = 0;
      for (int s = 0; s < 32; s += 8) worst = std::max(worst, std::abs(int((got >> s) & 255) - int((want >> s) & 255)));
      if (worst > tolerance && wrong++ < 3)
        ADD_FAILURE() << name << " pixel " << x << "," << y << ": " << std::hex << got << " want " << want;
    }
}

// A temporary folder for a test's files, with the shell run inside it.
class Ordner {
 public:
  explicit Ordner(const std::string& name) {
    dir_ = std::filesystem::temp_directory_path() / (name + "_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  ~Ordner() { std::filesystem::remove_all(dir_); }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  // The exit status of the command, run in the folder.
  int sh(const std::string& cmd) const {
    return std::system(("cd '" + dir_.string() + "' && (" + cmd + ") >/dev/null 2>&1").c_str());
  }

 private:
  std::filesystem::path dir_;
};

inline bool hatWerkzeug(const std::string& name) {
  return std::system(("command -v " + name + " >/dev/null 2>&1").c_str()) == 0;
}

}  // namespace pnmbild
