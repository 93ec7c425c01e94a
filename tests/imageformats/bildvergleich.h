#pragma once
// Test support of the raster readers: a scratch folder for files written by
// independent tools, and pixel-by-pixel comparison of a loaded picture with
// another program's reading of the same file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "imageformats/rastergraphic.h"
#include "platform/bitmap.h"

namespace bildtest {

using Bytes = std::vector<uint8_t>;

inline std::string num(long v) {
  char b[24];
  return std::string(b, std::to_chars(b, b + sizeof b, v).ptr);
}

inline void put16le(Bytes& b, unsigned v) { b.insert(b.end(), {uint8_t(v), uint8_t(v >> 8)}); }
inline void put32le(Bytes& b, uint32_t v) { b.insert(b.end(), {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)}); }
inline void put16be(Bytes& b, unsigned v) { b.insert(b.end(), {uint8_t(v >> 8), uint8_t(v)}); }
inline void put32be(Bytes& b, uint32_t v) { b.insert(b.end(), {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)}); }

// A reader of type G that has loaded these bytes.
template <class G>
std::unique_ptr<G> loadBytes(const Bytes& b) {
  auto g = std::make_unique<G>();
  TMemoryStream s(b);
  g->LoadFromStream(s);
  return g;
}

class Files : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = std::filesystem::temp_directory_path() /
           ("tvk_bild_" + num(long(::getpid())) + "_" + info->test_suite_name() + "_" + info->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    if (!std::getenv("TVK_BILD_BEHALTEN")) std::filesystem::remove_all(dir_);
  }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  void sh(const std::string& cmd) const {
    ASSERT_EQ(std::system(("cd '" + dir_.string() + "' && " + cmd).c_str()), 0) << cmd;
  }
  static Bytes readFile(const std::string& p) {
    std::ifstream f(p, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(f), {});
  }
  static void writeFile(const std::string& p, const Bytes& b) {
    std::ofstream f(p, std::ios::binary);
    f.write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
  }
  // A picture with many colours: red across, green down.
  static std::string source(int w, int h) {
    return "-size " + num(w) + "x" + num(h) + " gradient:black-red \\( -size " + num(h) + "x" + num(w) +
           " gradient:black-lime -rotate 90 \\) -compose plus -composite";
  }
  // Compares every pixel of the loaded picture with another program's
  // reading of the same file: Reader is a command that writes the picture
  // of "IN" as PNG or PNM to standard output (ImageMagick by default).
  // Colour channels may differ by Tolerance; with Alpha the alpha channel
  // is compared too.
  std::string reader_ = "convert IN -depth 8 png:-";
  void compareWithReference(const TRasterGraphic& g, const std::string& file, int tolerance = 0, bool alpha = false) {
    std::string cmd = reader_;
    cmd.replace(cmd.find("IN"), 2, "'" + file + "'");
    sh("{ " + cmd + " ; } > 'ref_" + file + "'");
    int w = 0, h = 0;
    std::vector<uint32_t> ref;
    ASSERT_TRUE(plat::readImagePixels(path("ref_" + file), w, h, ref)) << file;
    ASSERT_EQ(g.width(), w) << file;
    ASSERT_EQ(g.height(), h) << file;
    int wrong = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        uint32_t want = ref[size_t(y) * size_t(w) + size_t(x)], got = g.pixel(x, y);
        bool same = true;
        for (int shift = alpha ? 24 : 16; shift >= 0; shift -= 8) {
          int a = int((want >> shift) & 255), b = int((got >> shift) & 255);
          if (std::abs(a - b) > tolerance) same = false;
        }
        if (!same && wrong++ < 5)
          ADD_FAILURE() << file << " pixel " << x << "," << y << ": " << std::hex << got << " want " << want;
      }
  }
  template <class G>
  void loadAndCompare(const std::string& file, int tolerance = 0, bool alpha = false) {
    SCOPED_TRACE(file);
    G g;
    try {
      g.LoadFromFile(path(file));
    } catch (const std::exception& e) {
      FAIL() << file << ": " << e.what();
    }
    compareWithReference(g, file, tolerance, alpha);
  }

  std::filesystem::path dir_;
};

}  // namespace bildtest
