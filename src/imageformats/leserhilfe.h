#pragma once
// Small pieces the raster readers share: byte-order reads, buffers whose
// allocation failure becomes the reader's invalid-format error, and the rows
// of a picture the reader fills itself.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <utility>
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

// Bytes that a resize leaves unwritten, for buffers a read fills at once.
template <class T>
struct UnclearedAllocator : std::allocator<T> {
  template <class U>
  struct rebind {
    using other = UnclearedAllocator<U>;
  };
  UnclearedAllocator() = default;
  template <class U>
  UnclearedAllocator(const UnclearedAllocator<U>&) noexcept {}
  template <class U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... A>
  void construct(U* p, A&&... a) {
    ::new (static_cast<void*>(p)) U(std::forward<A>(a)...);
  }
};
using Bytes = std::vector<uint8_t, UnclearedAllocator<uint8_t>>;

// Reads up to Size bytes, never more than the stream holds; the buffer is as
// long as what was read.
inline Bytes readUpTo(TStream& S, uint64_t Size, const char* Format) {
  const uint64_t n = std::min<uint64_t>(Size, uint64_t(S.Remaining()));
  if (n > (uint64_t(1) << 32)) GraphicErrorFmt(gesInvalidImage, {Format});
  Bytes b;
  try {
    b.resize(size_t(n));
  } catch (const std::bad_alloc&) {
    GraphicErrorFmt(gesInvalidImage, {Format});
  }
  b.resize(S.Read(b.data(), b.size()));
  return b;
}

// The rows of a picture sized uncleared (AllocateImage(..., false)), handed
// out in the order the reader fills them, each cleared first: what the reader
// leaves of a row stays black, as in a cleared picture, at the cost of a pass
// over a row that is still in the cache rather than over the whole picture.
// The rows never handed out are cleared when the reader is done with them,
// also when it fails.
class RowsToFill {
 public:
  RowsToFill(plat::Bitmap& B, bool BottomUp) : b_(B), bottomUp_(BottomUp) {}
  RowsToFill(const RowsToFill&) = delete;
  RowsToFill& operator=(const RowsToFill&) = delete;
  ~RowsToFill() {
    while (next()) {
    }
  }
  // The next row, cleared; nullptr after the last.
  uint8_t* next() {
    uint8_t* r = nextUncleared();
    if (r) std::memset(r, 0, b_.bytesPerLine());
    return r;
  }
  // The next row as it is: the reader writes every byte of its pixels.
  uint8_t* nextUncleared() {
    if (done_ >= b_.height()) return nullptr;
    uint8_t* r = b_.scanLine(bottomUp_ ? b_.height() - 1 - done_ : done_);
    ++done_;
    return r;
  }

 private:
  plat::Bitmap& b_;
  bool bottomUp_;
  int done_ = 0;
};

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
