// Decoding a 4000 x 3000 RGB PNG, an LZW and a deflate TIFF of the same size
// with the program's readers against the PNG and TIFF libraries on the same
// bytes in memory, and a run-length Targa against a plain reference decoder.
// The *Ratio benchmarks report the reader's time over the floor's as the
// counter "ratio", both as processor time of this thread, so that other work
// on a shared machine does not tilt it; the deflate TIFF and the Targa also
// report "ratio_same_memory", against their floors decoding into a picture
// allocated the reader's way. ElementRatio* compare placing the
// file as a picture element (read, then its display picture made from the rows)
// with the reader alone on the same file.
#include <benchmark/benchmark.h>
#include <png.h>
#include <tiffio.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

#include "cadmodel/bittmap.h"
#include "imageformats/png.h"
#include "imageformats/rastergraphic.h"
#include "imageformats/targa.h"
#include "imageformats/tiff.h"
#include "platform/bitmap.h"
#include "umgebung.h"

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

std::vector<uint8_t> writeTiff(int compression) {
  std::string name = (std::filesystem::temp_directory_path() / ("tvk_bench_" + std::to_string(getpid()) + ".tif")).string();
  TIFF* t = TIFFOpen(name.c_str(), "w");
  {
    TIFFSetField(t, TIFFTAG_IMAGEWIDTH, kWidth);
    TIFFSetField(t, TIFFTAG_IMAGELENGTH, kHeight);
    TIFFSetField(t, TIFFTAG_SAMPLESPERPIXEL, 3);
    TIFFSetField(t, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(t, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(t, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(t, TIFFTAG_COMPRESSION, compression);
    TIFFSetField(t, TIFFTAG_ROWSPERSTRIP, 16);
    uint32_t seed = 12345;
    for (int y = 0; y < kHeight; ++y) {
      std::vector<uint8_t> row = rgbRow(y, seed);
      TIFFWriteScanline(t, row.data(), uint32_t(y), 0);
    }
    TIFFClose(t);
  }
  std::ifstream f(name, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), {});
  std::filesystem::remove(name);
  return bytes;
}

const std::vector<uint8_t>& testTiff() {
  static std::vector<uint8_t> file = writeTiff(COMPRESSION_LZW);
  return file;
}

const std::vector<uint8_t>& testDeflateTiff() {
  static std::vector<uint8_t> file = writeTiff(COMPRESSION_ADOBE_DEFLATE);
  return file;
}

// A 24-bit run-length Targa, top row first: the left half the noisy
// gradient (mostly literal packets), the right half flat bands (repeats).
const std::vector<uint8_t>& testTarga() {
  static std::vector<uint8_t> file = [] {
    std::vector<uint8_t> out = {0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, uint8_t(kWidth), uint8_t(kWidth >> 8),
                                uint8_t(kHeight), uint8_t(kHeight >> 8), 24, 0x20};
    uint32_t seed = 12345;
    for (int y = 0; y < kHeight; ++y) {
      std::vector<uint8_t> row = rgbRow(y, seed);
      for (int x = kWidth / 2; x < kWidth; ++x)
        for (int k = 0; k < 3; ++k) row[size_t(x) * 3 + size_t(k)] = uint8_t((x / 300) * 40 + k * 20 + y / 500);
      // Packets within the row: repeats of equal pixels, literals between.
      int x = 0;
      while (x < kWidth) {
        int run = 1;
        while (x + run < kWidth && run < 128 && std::memcmp(&row[size_t(x) * 3], &row[size_t(x + run) * 3], 3) == 0)
          ++run;
        if (run > 1) {
          out.push_back(uint8_t(0x80 | (run - 1)));
          out.insert(out.end(), &row[size_t(x) * 3], &row[size_t(x) * 3] + 3);
          x += run;
          continue;
        }
        int lit = 1;
        while (x + lit < kWidth && lit < 128 &&
               std::memcmp(&row[size_t(x + lit - 1) * 3], &row[size_t(x + lit) * 3], 3) != 0)
          ++lit;
        out.push_back(uint8_t(lit - 1));
        out.insert(out.end(), &row[size_t(x) * 3], &row[size_t(x + lit) * 3]);
        x += lit;
      }
    }
    return out;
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

void decodeDeflateOurs() {
  TMemoryStream s(testDeflateTiff());
  TTIFFGraphic g;
  g.LoadFromStream(s);
  benchmark::DoNotOptimize(g.scanLine(kHeight - 1)[0]);
}

void deflateLibtiffInto(uint8_t* pixels, size_t size) {
  TiffSource src{&testDeflateTiff(), 0};
  TIFF* t = TIFFClientOpen("bench", "rm", &src, tiffRead, tiffWrite, tiffSeek, tiffClose, tiffSize, nullptr, nullptr);
  tstrip_t n = TIFFNumberOfStrips(t);
  size_t at = 0;
  for (tstrip_t i = 0; i < n; ++i) {
    tmsize_t got = TIFFReadEncodedStrip(t, i, pixels + at, tmsize_t(size - at));
    if (got > 0) at += size_t(got);
  }
  TIFFClose(t);
  benchmark::DoNotOptimize(pixels[size - 1]);
}

void decodeDeflateLibtiff() {
  std::vector<uint8_t> pixels(size_t(kWidth) * 3 * kHeight);
  deflateLibtiffInto(pixels.data(), pixels.size());
}

// The floors once more, into a picture the reader's way: rows that are not
// cleared first, on huge pages where the system gives them. What stays is
// the difference of the decoding work alone.
plat::Bitmap readersPicture() {
  plat::Bitmap b;
  b.setPixelFormat(plat::PixelFormat::pf24bit);
  b.setSizeUncleared(kWidth, kHeight);  // rows of 12000 bytes, no padding
  return b;
}

void decodeDeflateLibtiffSameMemory() {
  plat::Bitmap b = readersPicture();
  deflateLibtiffInto(b.scanLine(0), size_t(kWidth) * 3 * kHeight);
}

void decodeTargaOurs() {
  TMemoryStream s(testTarga());
  TTargaGraphic g;
  g.LoadFromStream(s);
  benchmark::DoNotOptimize(g.scanLine(kHeight - 1)[0]);
}

// The reference: the packet loop of a plain decoder into one picture in
// memory, each repeated pixel copied on its own.
void targaReferenceInto(uint8_t* pixels, size_t size) {
  const std::vector<uint8_t>& f = testTarga();
  const uint8_t* s = f.data() + 18;
  const uint8_t* end = f.data() + f.size();
  uint8_t* d = pixels;
  uint8_t* const dend = d + size;
  while (s < end && d < dend) {
    const uint8_t h = *s++;
    const size_t n = (h & 127u) + 1;
    if (h & 128) {
      if (end - s < 3) break;
      for (size_t i = 0; i < n && d < dend; ++i, d += 3) {
        d[0] = s[0];
        d[1] = s[1];
        d[2] = s[2];
      }
      s += 3;
    } else {
      const size_t bytes = std::min({n * 3, size_t(end - s), size_t(dend - d)});
      std::memcpy(d, s, bytes);
      s += bytes;
      d += bytes;
    }
  }
  benchmark::DoNotOptimize(pixels[size - 1]);
}

void decodeTargaReference() {
  std::vector<uint8_t> pixels(size_t(kWidth) * 3 * kHeight);
  targaReferenceInto(pixels.data(), pixels.size());
}

void decodeTargaReferenceSameMemory() {
  plat::Bitmap b = readersPicture();
  targaReferenceInto(b.scanLine(0), size_t(kWidth) * 3 * kHeight);
}

// The same files on disk, placed as picture elements or read by the reader.
std::string fileOf(const char* name, const std::vector<uint8_t>& bytes) {
  benchumgebung::plattform("tiffpng_bench");
  const std::string path = benchumgebung::ordner() + "/" + name;
  if (!std::filesystem::exists(path))
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  setzerasterleser([](const std::string& n) -> std::unique_ptr<plat::Bitmap> { return LoadRasterFile(n); });
  return path;
}
const std::string& tiffFile() {
  static const std::string f = fileOf("element.tif", testTiff());
  return f;
}
const std::string& pngFile() {
  static const std::string f = fileOf("element.png", testPng());
  return f;
}

void readerTiff() {
  std::unique_ptr<TRasterGraphic> g = LoadRasterFile(tiffFile());
  benchmark::DoNotOptimize(g->scanLine(kHeight - 1)[0]);
}
void elementTiff() {
  tbittmap b;
  if (!b.ladedatei(tiffFile(), 1, 100)) std::abort();
}
void readerPng() {
  std::unique_ptr<TRasterGraphic> g = LoadRasterFile(pngFile());
  benchmark::DoNotOptimize(g->scanLine(kHeight - 1)[0]);
}
void elementPng() {
  tbittmap b;
  if (!b.ladedatei(pngFile(), 1, 100)) std::abort();
}

double threadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void nothing() {}

// With a second floor (Same), also "ratio_same_memory": the reader's time
// over that floor's, measured in the same rounds.
template <void (*Ours)(), void (*Theirs)(), void (*Same)() = nothing>
void ratio(benchmark::State& state) {
  double ours = 0, theirs = 0, same = 0;
  Ours();  // the test file is made on first use, outside the timing
  Theirs();
  Same();
  for (auto _ : state) {
    double t0 = threadSeconds();
    Ours();
    double t1 = threadSeconds();
    Theirs();
    double t2 = threadSeconds();
    Same();
    double t3 = threadSeconds();
    ours += t1 - t0;
    theirs += t2 - t1;
    same += t3 - t2;
  }
  state.counters["ratio"] = theirs > 0 ? ours / theirs : 0;
  if (Same != nothing) state.counters["ratio_same_memory"] = same > 0 ? ours / same : 0;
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

void TiffDeflateReader(benchmark::State& state) {
  for (auto _ : state) decodeDeflateOurs();
}
BENCHMARK(TiffDeflateReader)->Unit(benchmark::kMillisecond);
void TargaRleReader(benchmark::State& state) {
  for (auto _ : state) decodeTargaOurs();
}
BENCHMARK(TargaRleReader)->Unit(benchmark::kMillisecond);
void TargaRleReferenceSameMemory(benchmark::State& state) {
  for (auto _ : state) decodeTargaReferenceSameMemory();
}
BENCHMARK(TargaRleReferenceSameMemory)->Unit(benchmark::kMillisecond);

void TiffDeflateRatio(benchmark::State& state) {
  ratio<decodeDeflateOurs, decodeDeflateLibtiff, decodeDeflateLibtiffSameMemory>(state);
}
BENCHMARK(TiffDeflateRatio)->Unit(benchmark::kMillisecond)->Iterations(15);
void TargaRleRatio(benchmark::State& state) {
  ratio<decodeTargaOurs, decodeTargaReference, decodeTargaReferenceSameMemory>(state);
}
BENCHMARK(TargaRleRatio)->Unit(benchmark::kMillisecond)->Iterations(15);

void ElementRatioTiff(benchmark::State& state) { ratio<elementTiff, readerTiff>(state); }
BENCHMARK(ElementRatioTiff)->Unit(benchmark::kMillisecond)->Iterations(5);
void ElementRatioPng(benchmark::State& state) { ratio<elementPng, readerPng>(state); }
BENCHMARK(ElementRatioPng)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
