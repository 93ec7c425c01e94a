// Decoding a 4000 x 3000 RGB PNG and an LZW TIFF of the same size with the
// program's readers against the PNG and TIFF libraries on the same bytes in
// memory. PngRatio and TiffRatio report the reader's time over the
// library's as the counter "ratio", both as processor time of this thread, so
// that other work on a shared machine does not tilt it.
#include <benchmark/benchmark.h>
#include <png.h>
#include <tiffio.h>

#include <ctime>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "imageformats/png.h"
#include "imageformats/tiff.h"

namespace {

constexpr int kWidth = 4000, kHeight = 3000;

// Smooth gradients with a little noise, about what a photo gives a coder.
std::vector<uint8_t> rgbRow(int y, uint32_t& seed) {
  std::vector<uint8_t> row(size_t(kWidth) * 3);
  for (int x = 0; x < kWidth; ++x) {
    seed = seed * 1103515245u + 12345u;
    int n = int((seed >> 16) % 7) - 3;
    row[size_t(x) * 3] = uint8_t(x * 255 / kWidth + n);
    row[size_t(x) * 3 + 1] = uint8_t(y * 255 / kHeight - n);
    row[size_t(x) * 3 + 2] = uint8_t((x + y) / 28 + n);
  }
  return row;
}

void pngWrite(png_structp p, png_bytep data, png_size_t n) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(p));
  out->insert(out->end(), data, data + n);
}
void pngFlush(png_structp) {}

const std::vector<uint8_t>& testPng() {
  static std::vector<uint8_t> file = [] {
    std::vector<uint8_t> out;
    png_structp p = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(p);
    png_set_write_fn(p, &out, pngWrite, pngFlush);
    png_set_IHDR(p, info, kWidth, kHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(p, info);
    uint32_t seed = 12345;
    for (int y = 0; y < kHeight; ++y) {
      std::vector<uint8_t> row = rgbRow(y, seed);
      png_write_row(p, row.data());
    }
    png_write_end(p, info);
    png_destroy_write_struct(&p, &info);
    return out;
  }();
  return file;
}

const std::vector<uint8_t>& testTiff() {
  static std::vector<uint8_t> file = [] {
    std::string name = (std::filesystem::temp_directory_path() / ("tvk_bench_" + std::to_string(getpid()) + ".tif")).string();
    TIFF* t = TIFFOpen(name.c_str(), "w");
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, kWidth);
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, kHeight);
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(t, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, 16);
    uint32_t seed = 12345;
    for (int y = 0; y < kHeight; ++y) {
      std::vector<uint8_t> row = rgbRow(y, seed);
      TIFFWriteScanline(t, row.data(), uint32_t(y), 0);
    }
    TIFFClose(t);
    std::ifstream f(name, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), {});
    std::filesystem::remove(name);
    return bytes;
  }();
  return file;
}

void decodePngOurs() {
  TMemoryStream s(testPng());
  TPNGGraphic g;
  g.LoadFromStream(s);
  benchmark::DoNotOptimize(g.scanLine(kHeight - 1)[0]);
}

struct PngSource {
  const std::vector<uint8_t>* bytes;
  size_t pos;
};
void pngRead(png_structp p, png_bytep data, png_size_t n) {
  auto* s = static_cast<PngSource*>(png_get_io_ptr(p));
  size_t take = std::min(n, s->bytes->size() - s->pos);
  std::memcpy(data, s->bytes->data() + s->pos, take);
  s->pos += take;
}

// The same work as the reader: rows into one picture, red and blue exchanged.
void decodeLibpng() {
  PngSource src{&testPng(), 0};
  png_structp p = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(p);
  png_set_read_fn(p, &src, pngRead);
  png_read_info(p, info);
  png_set_bgr(p);
  std::vector<uint8_t> pixels(size_t(kWidth) * 3 * kHeight);
  for (int y = 0; y < kHeight; ++y) png_read_row(p, pixels.data() + size_t(y) * kWidth * 3, nullptr);
  png_read_end(p, nullptr);
  png_destroy_read_struct(&p, &info, nullptr);
  benchmark::DoNotOptimize(pixels.back());
}

void decodeTiffOurs() {
  TMemoryStream s(testTiff());
  TTIFFGraphic g;
  g.LoadFromStream(s);
  benchmark::DoNotOptimize(g.scanLine(kHeight - 1)[0]);
}

struct TiffSource {
  const std::vector<uint8_t>* bytes;
  toff_t pos;
};
tmsize_t tiffRead(thandle_t h, void* buf, tmsize_t n) {
  auto* s = static_cast<TiffSource*>(h);
  size_t take = size_t(std::min<toff_t>(toff_t(n), s->pos < s->bytes->size() ? s->bytes->size() - s->pos : 0));
  std::memcpy(buf, s->bytes->data() + s->pos, take);
  s->pos += take;
  return tmsize_t(take);
}
tmsize_t tiffWrite(thandle_t, void*, tmsize_t) { return 0; }
toff_t tiffSeek(thandle_t h, toff_t off, int whence) {
  auto* s = static_cast<TiffSource*>(h);
  s->pos = whence == SEEK_SET ? off : whence == SEEK_CUR ? s->pos + off : s->bytes->size() + off;
  return s->pos;
}
int tiffClose(thandle_t) { return 0; }
toff_t tiffSize(thandle_t h) { return static_cast<TiffSource*>(h)->bytes->size(); }

void decodeLibtiff() {
  TiffSource src{&testTiff(), 0};
  TIFF* t = TIFFClientOpen("bench", "rm", &src, tiffRead, tiffWrite, tiffSeek, tiffClose, tiffSize, nullptr, nullptr);
  std::vector<uint8_t> pixels(size_t(kWidth) * 3 * kHeight);
  tstrip_t n = TIFFNumberOfStrips(t);
  size_t at = 0;
  for (tstrip_t i = 0; i < n; ++i) {
    tmsize_t got = TIFFReadEncodedStrip(t, i, pixels.data() + at, tmsize_t(pixels.size() - at));
    if (got > 0) at += size_t(got);
  }
  TIFFClose(t);
  benchmark::DoNotOptimize(pixels.back());
}

double threadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

template <void (*Ours)(), void (*Theirs)()>
void ratio(benchmark::State& state) {
  double ours = 0, theirs = 0;
  Ours();  // the test file is made on first use, outside the timing
  Theirs();
  for (auto _ : state) {
    double t0 = threadSeconds();
    Ours();
    double t1 = threadSeconds();
    Theirs();
    double t2 = threadSeconds();
    ours += t1 - t0;
    theirs += t2 - t1;
  }
  state.counters["ratio"] = theirs > 0 ? ours / theirs : 0;
}

void PngReader(benchmark::State& state) {
  for (auto _ : state) decodePngOurs();
}
BENCHMARK(PngReader)->Unit(benchmark::kMillisecond);
void PngLibrary(benchmark::State& state) {
  for (auto _ : state) decodeLibpng();
}
BENCHMARK(PngLibrary)->Unit(benchmark::kMillisecond);
void PngRatio(benchmark::State& state) { ratio<decodePngOurs, decodeLibpng>(state); }
BENCHMARK(PngRatio)->Unit(benchmark::kMillisecond)->Iterations(5);

void TiffReader(benchmark::State& state) {
  for (auto _ : state) decodeTiffOurs();
}
BENCHMARK(TiffReader)->Unit(benchmark::kMillisecond);
void TiffLibrary(benchmark::State& state) {
  for (auto _ : state) decodeLibtiff();
}
BENCHMARK(TiffLibrary)->Unit(benchmark::kMillisecond);
void TiffRatio(benchmark::State& state) { ratio<decodeTiffOurs, decodeLibtiff>(state); }
BENCHMARK(TiffRatio)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
