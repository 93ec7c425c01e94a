#include "imageformats/decoders.h"

#include <algorithm>
#include <cstring>

void CompressionError(const std::string& Msg) { throw ERasterCompression(Msg); }

namespace {

constexpr const char* kBadLZWCode = "LZW code refers to a table entry that does not exist.";

size_t nonNegative(int32_t v) { return v > 0 ? size_t(v) : 0; }

// n pixels of U bytes, each the value at v. Runs of 16 pixels or more are
// written as blocks of 16 pixels, copies of a fixed size that the compiler
// makes a few wide stores, instead of a small copy per pixel.
template <size_t U>
void fill(uint8_t* d, const uint8_t* v, size_t n) {
  constexpr size_t per = 16;
  if (n < per) {
    for (size_t i = 0; i < n; ++i) std::memcpy(d + i * U, v, U);
    return;
  }
  uint8_t block[per * U];
  for (size_t i = 0; i < per; ++i) std::memcpy(block + i * U, v, U);
  size_t i = 0;
  for (; i + per <= n; i += per) std::memcpy(d + i * U, block, sizeof block);
  std::memcpy(d + i * U, block, (n - i) * U);
}

// The target side of a run-length decoder: units of `unit` bytes, packets that
// do not fit are kept in `carry` (when given) for the next call. A unit size
// known when compiling (U) spares the divisions by it in every packet.
template <size_t U = 0>
struct RunOutOf {
  uint8_t* d;
  size_t left;  // bytes
  size_t unitGiven;
  TRunCarry* carry;

  size_t unit() const {
    if constexpr (U != 0)
      return U;
    else
      return unitGiven;
  }
  bool full() const { return left < unit(); }

  void repeat(const uint8_t* v, uint32_t n) {
    const size_t unit = this->unit();
    size_t fit = std::min<size_t>(n, left / unit);
    switch (unit) {
      case 1: std::memset(d, *v, fit); break;
      case 2: fill<2>(d, v, fit); break;
      case 3: fill<3>(d, v, fit); break;
      case 4: fill<4>(d, v, fit); break;
      default:
        for (size_t i = 0; i < fit; ++i) std::memcpy(d + i * unit, v, unit);
    }
    d += fit * unit;
    left -= fit * unit;
    if (fit < n && carry) {
      carry->repeat = uint32_t(n - fit);
      std::memcpy(carry->value.data(), v, unit);
    }
  }
  // n units follow at s; without a carry the units that do not fit are
  // still stepped over, so the source stays in step with its packets.
  void literal(const uint8_t*& s, size_t& sl, uint32_t n) {
    const size_t unit = this->unit();
    size_t avail = std::min<size_t>(n, sl / unit);
    size_t fit = std::min(avail, left / unit);
    std::memcpy(d, s, fit * unit);
    d += fit * unit;
    left -= fit * unit;
    size_t used = carry ? fit : avail;
    s += used * unit;
    sl -= used * unit;
    if (carry && fit < avail) carry->literal = uint32_t(n - fit);
  }
  // Writes what the call before left over.
  void resume(const uint8_t*& s, size_t& sl) {
    if (!carry) return;
    if (carry->repeat) {
      uint32_t n = carry->repeat;
      carry->repeat = 0;
      repeat(carry->value.data(), n);
    }
    if (carry->literal && !full()) {
      uint32_t n = carry->literal;
      carry->literal = 0;
      literal(s, sl, n);
    }
  }
  bool pending() const { return carry && (carry->repeat || carry->literal); }
};
using RunOut = RunOutOf<>;

// A repeat packet whose value is the next source byte; false when the source
// ends before it.
template <class Out>
bool repeatNextByte(const uint8_t*& s, size_t& sl, Out& o, uint32_t n) {
  if (sl == 0) return false;
  o.repeat(s, n);
  ++s;
  --sl;
  return true;
}

// The packet loop of the decoders whose packets may run on into the next
// call: it ends when the target is full or the source is used up. Returns
// the bytes written, all from Dest on.
template <size_t U, class Packet>
size_t decodeRuns(const uint8_t*& Source, uint8_t* Dest, int32_t PackedSize, int32_t UnpackedSize, TRunCarry& carry,
                  Packet packet) {
  if (!Source || !Dest) return 0;
  const uint8_t* s = Source;
  size_t sl = nonNegative(PackedSize);
  RunOutOf<U> o{Dest, nonNegative(UnpackedSize) * U, U, &carry};
  o.resume(s, sl);
  while (!o.full() && !o.pending() && sl > 0) {
    uint8_t h = *s++;
    --sl;
    if (!packet(h, s, sl, o)) break;
  }
  Source = s;
  return size_t(o.d - Dest);
}

}  // namespace

uint32_t TTargaRLEDecoder::PixelBytes(uint32_t depth) {
  switch (depth) {
    case 8:
      return 1;
    case 15:
    case 16:
      return 2;
    case 24:
      return 3;
    case 32:
      return 4;
    default:
      return 0;
  }
}

namespace {

// Targa packets of pixels of P bytes; returns the pixels written.
template <size_t P>
uint32_t targaRuns(const uint8_t*& Source, uint8_t* Dest, int32_t PackedSize, int32_t UnpackedSize,
                   TRunCarry& carry) {
  return uint32_t(decodeRuns<P>(Source, Dest, PackedSize, UnpackedSize, carry,
                                [](uint8_t h, const uint8_t*& s, size_t& sl, auto& o) {
                                  uint32_t n = (h & 127u) + 1;
                                  if (!(h & 128)) {
                                    o.literal(s, sl, n);
                                    return true;
                                  }
                                  if (sl < P) return false;
                                  o.repeat(s, n);
                                  s += P;
                                  sl -= P;
                                  return true;
                                }) /
                  P);
}

}  // namespace

void TTargaRLEDecoder::Decode(const uint8_t*& Source, uint8_t* Dest, int32_t PackedSize, int32_t UnpackedSize) {
  switch (TTargaRLEDecoder::PixelBytes(FColorDepth)) {
    case 1: FWritten = targaRuns<1>(Source, Dest, PackedSize, UnpackedSize, carry_); break;
    case 2: FWritten = targaRuns<2>(Source, Dest, PackedSize, UnpackedSize, carry_); break;
    case 3: FWritten = targaRuns<3>(Source, Dest, PackedSize, UnpackedSize, carry_); break;
    case 4: FWritten = targaRuns<4>(Source, Dest, PackedSize, UnpackedSize, carry_); break;
    default: FWritten = 0;
  }
}

void TTargaRLEDecoder::Encode(const uint8_t* Source, uint8_t* Dest, uint32_t Count, uint32_t& BytesStored) {
  BytesStored = 0;
  uint32_t p = TTargaRLEDecoder::PixelBytes(FColorDepth);
  if (!p || !Source || !Dest) return;
  auto same = [&](uint32_t a, uint32_t b) { return std::memcmp(Source + a * p, Source + b * p, p) == 0; };
  uint32_t i = 0;
  while (i < Count) {
    uint32_t rest = Count - i;
    uint32_t d = 0;
    if (rest == 1) {
      d = 1;
    } else {
      while (d < rest && d < 128 && !(d + 1 < rest && same(i + d, i + d + 1))) ++d;
    }
    uint32_t r = 1;
    while (r < rest && r < 128 && same(i, i + r)) ++r;
    if (d > 0) {
      *Dest++ = uint8_t(d - 1);
      std::memcpy(Dest, Source + i * p, d * p);
      Dest += d * p;
      BytesStored += d * p + 1;
      i += d;
    } else if (r >= 2) {
      *Dest++ = uint8_t((r - 1) | 128);
      std::memcpy(Dest, Source + (i + r - 1) * p, p);
      Dest += p;
      BytesStored += p + 1;
      i += r;
    }
  }
}

void TPackbitsRLEDecoder::Decode(const uint8_t*& Source, uint8_t* Dest, int32_t PackedSize, int32_t UnpackedSize) {
  decodeRuns<1>(Source, Dest, PackedSize, UnpackedSize, carry_,
             [](uint8_t h, const uint8_t*& s, size_t& sl, auto& o) {
               int c = int8_t(h);
               if (c == -128) return true;
               if (c >= 0) {
                 o.literal(s, sl, uint32_t(c + 1));
                 return true;
               }
               return repeatNextByte(s, sl, o, uint32_t(1 - c));
             });
}

void TPCXRLEDecoder::Decode(const uint8_t*& Source, uint8_t* Dest, int32_t PackedSize, int32_t UnpackedSize) {
  decodeRuns<1>(Source, Dest, PackedSize, UnpackedSize, carry_,
             [](uint8_t h, const uint8_t*& s, size_t& sl, auto& o) {
               if (h < 192) {
                 o.repeat(&h, 1);
                 return true;
               }
               return repeatNextByte(s, sl, o, h & 63u);
             });
}

void TSGIRLEDecoder::Decode(const uint8_t*& Source, uint8_t* Dest, int32_t PackedSize, int32_t UnpackedSize) {
  if (!Source || !Dest) return;
  const uint8_t* s = Source;
  size_t sl = nonNegative(PackedSize);
  size_t unit = FSampleSize == 16 ? 2 : 1;
  RunOut o{Dest, nonNegative(UnpackedSize), unit, nullptr};
  while (sl >= unit && !o.full()) {
    uint32_t h = unit == 2 ? (uint32_t(s[0]) << 8) | s[1] : s[0];
    s += unit;
    sl -= unit;
    uint32_t n = h & 127u;
    if (n == 0) break;
    if (h & 128) {
      o.literal(s, sl, n);
    } else {
      if (sl < unit) break;
      o.repeat(s, n);
      s += unit;
      sl -= unit;
    }
  }
  Source = s;
}

void TCUTRLEDecoder::Decode(const uint8_t*& Source, uint8_t* Dest, int32_t PackedSize, int32_t UnpackedSize) {
  if (!Source || !Dest) return;
  const uint8_t* s = Source;
  size_t sl = nonNegative(PackedSize);
  size_t skip = std::min<size_t>(2, sl);
  s += skip;
  sl -= skip;
  // Packets past the target's end are stepped over, so that Source still
  // ends on the next line.
  RunOut o{Dest, nonNegative(UnpackedSize), 1, nullptr};
  while (sl > 0) {
    uint8_t h = *s++;
    --sl;
    if (h == 0) break;
    uint32_t n = h & 127u;
    if (h & 128) {
      if (sl == 0) break;
      o.repeat(s, n);
      ++s;
      --sl;
    } else {
      o.literal(s, sl, n);
    }
  }
  Source = s;
}

void TPSPRLEDecoder::Decode(const uint8_t*& Source, uint8_t* Dest, int32_t PackedSize, int32_t UnpackedSize) {
  decodeRuns<1>(Source, Dest, PackedSize, UnpackedSize, carry_,
             [](uint8_t h, const uint8_t*& s, size_t& sl, auto& o) {
               if (h < 128) {
                 o.literal(s, sl, h);
                 return true;
               }
               return repeatNextByte(s, sl, o, h - 128u);
             });
}

void TRLADecoder::Decode(const uint8_t*& Source, uint8_t* Dest, int32_t PackedSize, int32_t UnpackedSize) {
  decodeRuns<1>(Source, Dest, PackedSize, UnpackedSize, carry_,
             [](uint8_t h, const uint8_t*& s, size_t& sl, auto& o) {
               int c = int8_t(h);
               if (c < 0) {
                 o.literal(s, sl, uint32_t(-c));
                 return true;
               }
               return repeatNextByte(s, sl, o, uint32_t(c + 1));
             });
}

namespace {

// The string table of both LZW variants; strings are written from their
// last byte back, so no stack is needed, and cut at the target's end.
struct LZWTable {
  uint16_t prefix[4096];
  uint16_t length[4096];
  uint8_t suffix[4096];
  uint8_t first[4096];

  void initSingles(unsigned n) {
    for (unsigned i = 0; i < n; ++i) {
      prefix[i] = 0;
      length[i] = 1;
      suffix[i] = uint8_t(i);
      first[i] = uint8_t(i);
    }
  }
  void add(unsigned at, unsigned prev, uint8_t byte) {
    prefix[at] = uint16_t(prev);
    suffix[at] = byte;
    length[at] = uint16_t(length[prev] + 1);
    first[at] = first[prev];
  }
  void emit(unsigned code, uint8_t*& out, uint8_t* end) const {
    size_t room = size_t(end - out);
    unsigned k = length[code];
    unsigned written = unsigned(std::min<size_t>(k, room));
    while (k > room) {
      code = prefix[code];
      --k;
    }
    uint8_t* p = out + k;
    while (k) {
      *--p = suffix[code];
      code = prefix[code];
      --k;
    }
    out += written;
  }
};

// The single bytes as strings of the TIFF table, followed by room for one
// 16-byte move from any of them.
constexpr std::array<uint8_t, 256 + 16> kSingleBytes = [] {
  std::array<uint8_t, 256 + 16> a{};
  for (unsigned i = 0; i < 256; ++i) a[i] = uint8_t(i);
  return a;
}();

// Copies the n bytes of a string that ends at or before the target in
// 16-byte moves and puts back the 16 bytes after them, so the target past
// the n bytes is left as it was; there must be room for n + 16 bytes, and
// 16 bytes readable past the string. Bytes read past the string's end are
// overwritten by a later move or put back.
// A recent string lies less than 16 bytes before the target, so each move
// reads all its 16 bytes before it writes any.
inline void move16(uint8_t* out, const uint8_t* src) {
  uint8_t t[16];
  std::memcpy(t, src, 16);
  std::memcpy(out, t, 16);
}
inline void copyString(uint8_t* out, const uint8_t* src, size_t n) {
  uint8_t after[16];
  std::memcpy(after, out + n, 16);
  move16(out, src);
  for (size_t i = 16; i < n; i += 16) move16(out + i, src + i);
  std::memcpy(out + n, after, 16);
}

}  // namespace

// Every string of the table beyond the single bytes has been written out
// in this call before: an entry is where it starts (in the target, or among
// the single bytes) and how long it is, and emitting a code copies from
// there. Each string ends at or before the current output, except the one
// a code equal to the free entry refers to: that is the string before and
// its own first byte, handled off the main path with the other rare codes.
void TTIFFLZWDecoder::Decode(const uint8_t*& Source, uint8_t* Dest, int32_t PackedSize, int32_t UnpackedSize) {
  if (!Source || !Dest) return;
  constexpr unsigned kClear = 256, kEnd = 257, kFirstFree = 258;
  constexpr size_t kMove = 16;
  const uint8_t* from[4096];
  uint16_t length[4096];
  for (unsigned i = 0; i < 256; ++i) {
    from[i] = kSingleBytes.data() + i;
    length[i] = 1;
  }
  const uint8_t* s = Source;
  const uint8_t* const sEnd = s + nonNegative(PackedSize);
  uint8_t* out = Dest;
  uint8_t* const end = Dest + nonNegative(UnpackedSize);
  unsigned width = 9, next = kFirstFree, widen = 511, mask = 511;
  // No string precedes the first code and the first after a clear.
  bool fresh = true;
  uint8_t* prevOut = Dest;
  unsigned prevLength = 0;
  auto addEntry = [&] {
    from[next] = prevOut;
    length[next] = uint16_t(prevLength + 1);
    if (++next == widen && width < 12) {
      ++width;
      widen = 2 * widen + 1;
      mask = widen;
    }
  };
  // Whole bytes are taken into the buffer, four at a time while the source
  // has them; fewer than 32 bits are held before a refill.
  uint64_t buf = 0;
  unsigned bits = 0;
  while (out < end) {
    if (bits < width) {
      if (sEnd - s >= 4) {
        buf = (buf << 32) | (uint32_t(s[0]) << 24 | uint32_t(s[1]) << 16 | uint32_t(s[2]) << 8 | s[3]);
        s += 4;
        bits += 32;
      } else {
        do {
          if (s == sEnd) return;
          buf = (buf << 8) | *s++;
          bits += 8;
        } while (bits < width);
      }
    }
    bits -= width;
    const unsigned code = unsigned(buf >> bits) & mask;
    const size_t room = size_t(end - out);
    if ((code - kClear < 2) | (code >= next) | fresh) {
      if (code == kEnd) return;
      if (code == kClear) {
        width = 9;
        widen = mask = 511;
        next = kFirstFree;
        fresh = true;
        continue;
      }
      if (code > next) {
        // The rest of the byte that held the code is dropped.
        bits -= bits % 8;
        continue;
      }
      if (fresh) {
        if (code >= kFirstFree) CompressionError(kBadLZWCode);
        fresh = false;
        prevOut = out;
        prevLength = 1;
        *out++ = uint8_t(code);
        continue;
      }
      // code == next (below 4096): the string before and its own first byte,
      // which the string overlaps by that one byte.
      addEntry();
      const unsigned n = prevLength + 1;
      const uint8_t* src = prevOut;
      prevOut = out;
      prevLength = n;
      if (room >= n + kMove) {
        copyString(out, src, n - 1);
        out[n - 1] = *src;
        out += n;
      } else {
        const size_t k = std::min<size_t>(n, room);
        for (size_t i = 0; i < k; ++i) out[i] = src[i];
        out += k;
      }
      continue;
    }
    if (next < 4096) addEntry();
    const uint8_t* src = from[code];
    const unsigned n = length[code];
    prevOut = out;
    prevLength = n;
    if (room >= n + kMove) {
      copyString(out, src, n);
      out += n;
    } else {
      // Near the target's end.
      const size_t k = std::min<size_t>(n, room);
      std::memcpy(out, src, k);
      out += k;
    }
  }
}

void TGIFLZWDecoder::Decode(const uint8_t*& Source, uint8_t* Dest, int32_t PackedSize, int32_t UnpackedSize) {
  unsigned c = FInitialCodeSize;
  if (!Source || !Dest || c < 2 || c > 8) return;
  const unsigned clear = 1u << c, endCode = clear + 1, firstFree = clear + 2;
  LZWTable t;
  t.initSingles(clear);
  const uint8_t* s = Source;
  size_t sl = nonNegative(PackedSize);
  uint8_t* out = Dest;
  uint8_t* end = Dest + nonNegative(UnpackedSize);
  unsigned width = c + 1, next = firstFree;
  uint32_t mask = (1u << width) - 1;
  int prev = -1;
  uint32_t buf = 0;
  unsigned bits = 0;
  while (sl > 0 && out < end) {
    buf |= uint32_t(*s++) << bits;
    --sl;
    bits += 8;
    while (bits >= width) {
      unsigned code = buf & mask;
      buf >>= width;
      bits -= width;
      if (code == clear) {
        width = c + 1;
        mask = (1u << width) - 1;
        next = firstFree;
        prev = -1;
        continue;
      }
      // The end code ends the image; bytes after it are padding.
      if (code == endCode) return;
      if (code > next) {
        bits = 0;
        buf = 0;
        break;
      }
      if (prev < 0) {
        if (code >= clear) CompressionError(kBadLZWCode);
        t.emit(code, out, end);
        prev = int(code);
        continue;
      }
      if (code == next && next >= 4096) CompressionError(kBadLZWCode);
      uint8_t firstByte = code == next ? t.first[prev] : t.first[code];
      if (next < 4096) {
        t.add(next, unsigned(prev), firstByte);
        if (next == mask && width < 12) {
          ++width;
          mask = (1u << width) - 1;
        }
        ++next;
      }
      t.emit(code, out, end);
      if (out >= end) return;
      prev = int(code);
    }
  }
}
