#pragma once
// Small pieces the raster readers share: byte-order reads, buffers whose
// allocation failure becomes the reader's invalid-format error, and the row
// notices of a transfer phase.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "imageformats/rastergraphic.h"

namespace leser {

inline uint16_t le16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
inline uint32_t le32(const uint8_t* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}
inline uint16_t be16(const uint8_t* p) { return uint16_t((p[0] << 8) | p[1]); }
inline uint32_t be32(const uint8_t* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// A zero-filled buffer of Size bytes; sizes beyond what can be held become
// the invalid-format error of Format.
inline std::vector<uint8_t> buffer(uint64_t Size, const char* Format) {
  if (Size > (uint64_t(1) << 32)) GraphicErrorFmt(gesInvalidImage, {Format});
  try {
    return std::vector<uint8_t>(size_t(Size), 0);
  } catch (const std::bad_alloc&) {
    GraphicErrorFmt(gesInvalidImage, {Format});
  }
}

// Reads up to Size bytes, never more than the stream holds; the rest of the
// buffer stays zero.
inline std::vector<uint8_t> readUpTo(TStream& S, uint64_t Size, const char* Format) {
  std::vector<uint8_t> b = buffer(std::min<uint64_t>(Size, uint64_t(S.Remaining())), Format);
  b.resize(S.Read(b.data(), b.size()));
  return b;
}

// Reads exactly Size bytes; a stream that holds fewer raises the stream's
// read error before anything is allocated.
inline std::vector<uint8_t> readExact(TStream& S, uint64_t Size, const char* Format) {
  if (Size > uint64_t(S.Remaining())) throw EReadError();
  std::vector<uint8_t> b = buffer(Size, Format);
  S.ReadBuffer(b.data(), b.size());
  return b;
}

// A content probe: with more than Need bytes left, reads the next N bytes
// and asks Test about them; the stream position is restored.
template <size_t N, class F>
bool probe(TStream& S, int64_t Need, F Test) {
  const int64_t pos = S.Position();
  uint8_t h[N];
  const bool yes = S.Remaining() > Need && S.Read(h, N) == N && Test(static_cast<const uint8_t*>(h));
  S.Seek(pos);
  return yes;
}

}  // namespace leser
