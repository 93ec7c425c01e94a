// Decoding a 4000 x 3000 GIF of 256 colours with the program's reader against
// the GIF library on the same bytes in memory. GifRatio reports the time of
// the reader over the library's as the counter "ratio".
#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "imageformats/gif.h"

namespace {

constexpr int kWidth = 4000, kHeight = 3000;

// The GIF library hands this back through UserData, so it has to outlive the encoder that writes
// into it.
struct Sink {
  std::vector<uint8_t> bytes;
};

// Returns n because the library takes any other count as a failed write.
int writeToMemory(GifFileType* g, const GifByteType* data, int n) {
  auto* s = static_cast<Sink*>(g->UserData);
  s->bytes.insert(s->bytes.end(), data, data + n);
  return n;
}

// Smooth gradients with a little noise: about what a photo reduced to 256
// colours gives the LZW coder.
const std::vector<uint8_t>& testGif() {
  // Built on the first call and kept, so both decoders read identical bytes.
  static std::vector<uint8_t> file = [] {
    Sink sink;
    int err = 0;
    GifFileType* g = EGifOpen(&sink, writeToMemory, &err);
    ColorMapObject* map = GifMakeMapObject(256, nullptr);
    // The casts keep the low byte: entry 37 has 37 * 7 = 259, stored as 3.
    for (int i = 0; i < 256; ++i) map->Colors[i] = {GifByteType(i), GifByteType(255 - i), GifByteType(i * 7)};
    EGifPutScreenDesc(g, kWidth, kHeight, 8, 0, map);
    EGifPutImageDesc(g, 0, 0, kWidth, kHeight, false, nullptr);
    std::vector<GifPixelType> line(kWidth);
    uint32_t seed = 12345;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        seed = seed * 1103515245u + 12345u;
        // At x = 160, y = 24 the gradient is 10 + 2 = 12 and the noise makes it 12 to 14. Sums
        // reach 500 at the far corner, so the mask wraps them into the palette.
        line[size_t(x)] = GifPixelType(((x / 16 + y / 12) + ((seed >> 16) % 3)) & 255);
      }
      EGifPutLine(g, line.data(), kWidth);
    }
    // The library made its own copy of the map for the screen descriptor, so this one can go
    // before the file is closed.
    GifFreeMapObject(map);
    // Closing writes the GIF trailer through writeToMemory, so it must come before the bytes are
    // returned.
    EGifCloseFile(g, &err);
    return sink.bytes;
  }();
  return file;
}

struct Source {
  const std::vector<uint8_t>* bytes;
  size_t pos;
};

int readFromMemory(GifFileType* g, GifByteType* data, int n) {
  auto* s = static_cast<Source*>(g->UserData);
  // Near the end fewer than n bytes are left; the short count tells the library that the data ran
  // out.
  size_t take = std::min(size_t(n), s->bytes->size() - s->pos);
  std::memcpy(data, s->bytes->data() + s->pos, take);
  s->pos += take;
  return int(take);
}

void decodeOurs() {
  TMemoryStream s(testGif());
  TGIFGraphic g;
  g.LoadFromStream(s);
  // Using a pixel of the last row keeps the compiler from dropping the decoding as unused.
  benchmark::DoNotOptimize(g.scanLine(kHeight - 1)[0]);
}

void decodeGiflib() {
  Source src{&testGif(), 0};
  int err = 0;
  GifFileType* g = DGifOpen(&src, readFromMemory, &err);
  DGifSlurp(g);
  benchmark::DoNotOptimize(g->SavedImages[0].RasterBits[0]);
  DGifCloseFile(g, &err);
}

void GifReader(benchmark::State& state) {
  for (auto _ : state) decodeOurs();
}
BENCHMARK(GifReader)->Unit(benchmark::kMillisecond);

void GifLibrary(benchmark::State& state) {
  for (auto _ : state) decodeGiflib();
}
BENCHMARK(GifLibrary)->Unit(benchmark::kMillisecond);

void GifRatio(benchmark::State& state) {
  using clock = std::chrono::steady_clock;
  // Times are summed over the iterations before dividing, so 0.3 s against 0.2 s gives 1.5, and
  // values below 1 mean the reader is faster.
  double ours = 0, theirs = 0;
  for (auto _ : state) {
    auto t0 = clock::now();
    decodeOurs();
    auto t1 = clock::now();
    decodeGiflib();
    auto t2 = clock::now();
    ours += std::chrono::duration<double>(t1 - t0).count();
    theirs += std::chrono::duration<double>(t2 - t1).count();
  }
  state.counters["ratio"] = theirs > 0 ? ours / theirs : 0;
}
BENCHMARK(GifRatio)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
