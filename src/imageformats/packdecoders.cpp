/*
 * Unpacks the compressed strips of raster images: CCITT fax codes, zlib streams, JPEG strips,
 * 4-bit delta codes and Photo-CD residuals. A Decode call gets a source, a destination and two
 * signed sizes; the Photo-CD decoder gives these arguments meanings of its own. The zlib and JPEG
 * decoders set themselves up on the first Decode if DecodeInit was not called, and keep their
 * library state until DecodeEnd or destruction. libjpeg and libdeflate are reached only through
 * the function tables of jpegbib() and deflatebib(). JPEG damage is reported by CompressionError
 * or the warning callback, and zlib results stay in FZLibResult.
 */
#include "imageformats/packdecoders.h"

#include <dlfcn.h>
#include <jpeglib.h>
#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstring>

#include "imageformats/rastergraphic.h"
#include "imageformats/stream.h"

#ifndef TVK_JPEG_SONAME
// A name set by the build must belong to a library that matches the jpeglib.h compiled against,
// because structures are shared with it and jpeg_CreateDecompress checks version and size.
#define TVK_JPEG_SONAME "libjpeg.so.62"
#endif
#ifndef TVK_DEFLATE_SONAME
#define TVK_DEFLATE_SONAME "libdeflate.so.0"
#endif

namespace {

// libjpeg and libdeflate are opened when a picture first needs them: linked
// to the program, they cost every start two more libraries to map and to
// search for symbols. Each table is complete or empty.
template <class F>
bool holen(void* h, const char* name, F& f) {
  // A failed dlopen must not reach dlsym: with a null handle it may search the libraries already
  // loaded and find a foreign function of that name.
  f = h ? reinterpret_cast<F>(dlsym(h, name)) : nullptr;
  return f != nullptr;
}

// decltype takes the signatures from the header without using the functions themselves, so nothing
// has to be linked.
struct Jpegbibliothek {
  decltype(&::jpeg_std_error) std_error = nullptr;
  decltype(&::jpeg_CreateDecompress) create = nullptr;
  decltype(&::jpeg_resync_to_restart) resync_to_restart = nullptr;
  decltype(&::jpeg_read_header) read_header = nullptr;
  decltype(&::jpeg_abort_decompress) abort = nullptr;
  decltype(&::jpeg_start_decompress) start = nullptr;
  decltype(&::jpeg_read_scanlines) read_scanlines = nullptr;
  decltype(&::jpeg_finish_decompress) finish = nullptr;
  decltype(&::jpeg_destroy_decompress) destroy = nullptr;
  bool da = false;
};

const Jpegbibliothek& jpegbib() {
  // Runs once, on the first call, also with several threads; a failed load is not tried again. The
  // handle is never closed, because the pointers stay in use until the program ends.
  static const Jpegbibliothek b = [] {
    Jpegbibliothek j;
    void* h = dlopen(TVK_JPEG_SONAME, RTLD_NOW | RTLD_LOCAL);
    j.da = holen(h, "jpeg_std_error", j.std_error) && holen(h, "jpeg_CreateDecompress", j.create) &&
           holen(h, "jpeg_resync_to_restart", j.resync_to_restart) && holen(h, "jpeg_read_header", j.read_header) &&
           holen(h, "jpeg_abort_decompress", j.abort) && holen(h, "jpeg_start_decompress", j.start) &&
           holen(h, "jpeg_read_scanlines", j.read_scanlines) && holen(h, "jpeg_finish_decompress", j.finish) &&
           holen(h, "jpeg_destroy_decompress", j.destroy);
    // The chain above stops at the first function not found; the pointers gathered so far are
    // thrown away with the table.
    return j.da ? j : Jpegbibliothek{};
  }();
  return b;
}

struct Deflatebibliothek {
  decltype(&::libdeflate_alloc_decompressor) alloc = nullptr;
  decltype(&::libdeflate_zlib_decompress_ex) zlib_decompress_ex = nullptr;
  decltype(&::libdeflate_free_decompressor) free = nullptr;
};

// Without it, whole streams go through zlib like the others.
const Deflatebibliothek& deflatebib() {
  static const Deflatebibliothek b = [] {
    Deflatebibliothek d;
    void* h = dlopen(TVK_DEFLATE_SONAME, RTLD_NOW | RTLD_LOCAL);
    const bool da = holen(h, "libdeflate_alloc_decompressor", d.alloc) &&
                    holen(h, "libdeflate_zlib_decompress_ex", d.zlib_decompress_ex) &&
                    holen(h, "libdeflate_free_decompressor", d.free);
    // All or nothing, so that wholeStream need only test alloc.
    return da ? d : Deflatebibliothek{};
  }();
  return b;
}

}  // namespace

namespace {

// Sizes arrive signed; a negative one would turn into a huge size_t, here it becomes zero.
size_t nonNegative(int32_t v) { return v > 0 ? size_t(v) : 0; }

// --- CCITT code tables (ITU-T T.4), codes as text, run lengths in order ---

// Terminating codes 0..63, then make-up codes 64..1728 in steps of 64.
const char* const kWhiteCodes[] = {
    "00110101", "000111", "0111", "1000", "1011", "1100", "1110", "1111", "10011", "10100", "00111", "01000",
    "001000", "000011", "110100", "110101", "101010", "101011", "0100111", "0001100", "0001000", "0010111",
    "0000011", "0000100", "0101000", "0101011", "0010011", "0100100", "0011000", "00000010", "00000011", "00011010",
    "00011011", "00010010", "00010011", "00010100", "00010101", "00010110", "00010111", "00101000", "00101001",
    "00101010", "00101011", "00101100", "00101101", "00000100", "00000101", "00001010", "00001011", "01010010",
    "01010011", "01010100", "01010101", "00100100", "00100101", "01011000", "01011001", "01011010", "01011011",
    "01001010", "01001011", "00110010", "00110011", "00110100",
    // make-up
    "11011", "10010", "010111", "0110111", "00110110", "00110111", "01100100", "01100101", "01101000", "01100111",
    "011001100", "011001101", "011010010", "011010011", "011010100", "011010101", "011010110", "011010111",
    "011011000", "011011001", "011011010", "011011011", "010011000", "010011001", "010011010", "011000",
    "010011011"};
// Same order as the white table: "11" has index 2 and means two black pixels, the first make-up
// code has index 64 and means 64.
const char* const kBlackCodes[] = {
    "0000110111", "010", "11", "10", "011", "0011", "0010", "00011", "000101", "000100", "0000100", "0000101",
    "0000111", "00000100", "00000111", "000011000", "0000010111", "0000011000", "0000001000", "00001100111",
    "00001101000", "00001101100", "00000110111", "00000101000", "00000010111", "00000011000", "000011001010",
    "000011001011", "000011001100", "000011001101", "000001101000", "000001101001", "000001101010", "000001101011",
    "000011010010", "000011010011", "000011010100", "000011010101", "000011010110", "000011010111", "000001101100",
    "000001101101", "000011011010", "000011011011", "000001010100", "000001010101", "000001010110", "000001010111",
    "000001100100", "000001100101", "000001010010", "000001010011", "000000100100", "000000110111", "000000111000",
    "000000100111", "000000101000", "000001011000", "000001011001", "000000101011", "000000101100", "000001011010",
    "000001100110", "000001100111",
    // make-up
    "0000001111", "000011001000", "000011001001", "000001011011", "000000110011", "000000110100", "000000110101",
    "0000001101100", "0000001101101", "0000001001010", "0000001001011", "0000001001100", "0000001001101",
    "0000001110010", "0000001110011", "0000001110100", "0000001110101", "0000001110110", "0000001110111",
    "0000001010010", "0000001010011", "0000001010100", "0000001010101", "0000001011010", "0000001011011",
    "0000001100100", "0000001100101"};
// Extended make-up codes 1792..2560, shared by both colours.
const char* const kExtendedCodes[] = {"00000001000",  "00000001100",  "00000001101",  "000000010010", "000000010011",
                                      "000000010100", "000000010101", "000000010110", "000000010111", "000000011100",
                                      "000000011101", "000000011110", "000000011111"};
// buildTree loops to these numbers without asking the arrays: 64 terminating and 27 make-up codes
// per colour, 13 extended ones.
static_assert(std::size(kWhiteCodes) == 91 && std::size(kBlackCodes) == 91 && std::size(kExtendedCodes) == 13);

// Adds one code as a path from the root, entry 0. A link of 0 can mean "no child" because nothing
// leads back to the root. Nodes are addressed by index, since push_back may move the entries.
void addCodeToTree(TStateArray& tree, const char* code, int32_t value) {
  size_t node = 0;
  for (const char* c = code; *c; ++c) {
    int bit = *c == '1';
    if (tree[node].NewState[bit] == 0) {
      tree.push_back(TStateEntry{});
      tree[node].NewState[bit] = int32_t(tree.size() - 1);
    }
    node = size_t(tree[node].NewState[bit]);
  }
  tree[node].RunLength = value;
}

void buildTree(TStateArray& tree, const char* const* codes) {
  tree.assign(1, TStateEntry{});
  // Index 64 becomes 64 and index 90 becomes 27 * 64 = 1728; the extended codes go on from 1792 to
  // 2560.
  for (int32_t i = 0; i < 91; ++i) addCodeToTree(tree, codes[i], i < 64 ? i : (i - 63) * 64);
  for (int32_t i = 0; i < 13; ++i) addCodeToTree(tree, kExtendedCodes[i], 1792 + i * 64);
  // Eleven zeros and a one are the end of line, -1. Eight to ten zeros before a one, or twelve
  // zeros, begin no code and get -2. ReadRun hands both on, so they must stay negative to differ
  // from run lengths.
  addCodeToTree(tree, "000000000001", -1);
  for (const char* bad : {"000000001", "0000000001", "00000000001", "000000000000"}) addCodeToTree(tree, bad, -2);
}

// Swaps the halves, then pairs, then neighbouring bits: 0x01 goes to 0x10, 0x40 and 0x80.
uint8_t reverseBits(uint8_t b) {
  b = uint8_t((b & 0xF0) >> 4 | (b & 0x0F) << 4);
  b = uint8_t((b & 0xCC) >> 2 | (b & 0x33) << 2);
  return uint8_t((b & 0xAA) >> 1 | (b & 0x55) << 1);
}

}  // namespace

// --- CCITT ---

TCCITTDecoder::TCCITTDecoder(int32_t Options, bool SwapBits, bool WordAligned, uint32_t Width)
    : FOptions(Options), FSwapBits(SwapBits), FWordAligned(WordAligned), FWidth(Width) {
  // The trees last as long as the object; start() resets only what belongs to one strip.
  buildTree(FWhiteStates, kWhiteCodes);
  buildTree(FBlackStates, kBlackCodes);
}

void TCCITTDecoder::start(const uint8_t* Source, int32_t PackedSize, uint8_t* Dest, int32_t UnpackedSize) {
  size_t out = nonNegative(UnpackedSize);
  // PutRun only sets black bits and merely steps over white ones, so the target must begin as all
  // white. Rows never reached stay white too.
  if (out > 0) std::memset(Dest, 0, out);
  FSource = FSourceStart = Source;
  FPackedSize = uint32_t(nonNegative(PackedSize));
  FBitsLeft = 0;
  FTarget = FRowStart = Dest;
  FTargetEnd = Dest + out;
  FRestWidth = FWidth;
  FFreeTargetBits = 8;
  FEndOfLines = 0;
  FIsWhite = true;
}

// Shows the next bit without using it up, or -1 at the end of the input. ReadRun needs this
// because it notices the end of a code only by the bit after it. The most significant bit comes
// first, after reversal if FSwapBits is set.
int TCCITTDecoder::PeekBit() {
  if (FBitsLeft == 0) {
    if (FPackedSize == 0) return -1;
    FBits = FSwapBits ? reverseBits(*FSource) : *FSource;
    ++FSource;
    --FPackedSize;
    FBitsLeft = 8;
    FMask = 128;
  }
  return (FBits & FMask) != 0;
}

int TCCITTDecoder::ReadBit() {
  int bit = PeekBit();
  if (bit >= 0) {
    FMask >>= 1;
    --FBitsLeft;
  }
  return bit;
}

// Walks the tree bit by bit. A make-up code continues with the next code; a
// terminating code returns the sum. The sum never grows past the row width,
// and an end of line or an invalid code returns its own negative value.
int32_t TCCITTDecoder::ReadRun(const TStateArray& Tree) {
  // Also limited to 2^30, so that adding one more run length cannot overflow the signed sum.
  const int32_t cap = int32_t(std::min<uint32_t>(FWidth, 1u << 30));
  int32_t sum = 0;
  size_t node = 0;
  for (;;) {
    int bit = PeekBit();
    if (bit < 0) {
      // The input ends right after a code: take its value.
      int32_t v = Tree[node].RunLength;
      return node == 0 || v == -2 ? sum : v < 0 ? v : std::min(sum + v, cap);
    }
    int32_t child = Tree[node].NewState[bit];
    if (child != 0) {
      ReadBit();
      node = size_t(child);
      continue;
    }
    // No branch for this bit: the code ended before it. White "11011" "0111" gives 64 at the first
    // 0 of the second code; being 64 or more, the walk starts again with that 0 and returns 64 + 2
    // = 66.
    int32_t v = Tree[node].RunLength;
    if (v < 0) return v;
    sum = std::min(sum + v, cap);
    if (v < 64) return sum;
    // A make-up code: the current bit starts the next code.
    node = size_t(Tree[0].NewState[bit]);
    ReadBit();
  }
}

// Writes n pixels of the current colour, at most up to the row's end and
// the target's end; true when the row is complete.
bool TCCITTDecoder::PutRun(uint32_t n) {
  // A run longer than the rest of the row is cut, so damaged data cannot spill into the next row.
  n = std::min(n, FRestWidth);
  FRestWidth -= n;
  uint32_t left = n;
  if (FFreeTargetBits < 8 && left > 0) {
    uint32_t m = std::min<uint32_t>(FFreeTargetBits, left);
    // Fills a byte begun by an earlier run: with 5 bits free, 3 black pixels give 7 << 2 = 0x1C,
    // leaving 2 free.
    if (FTarget < FTargetEnd && !FIsWhite) *FTarget |= uint8_t(((1u << m) - 1) << (FFreeTargetBits - m));
    FFreeTargetBits = uint8_t(FFreeTargetBits - m);
    left -= m;
    if (FFreeTargetBits == 0) {
      if (FTarget < FTargetEnd) ++FTarget;
      FFreeTargetBits = 8;
    }
  }
  // Full bytes at once, limited to the room in the target.
  size_t whole = std::min<size_t>(left / 8, size_t(FTargetEnd - FTarget));
  if (!FIsWhite) std::memset(FTarget, 0xFF, whole);
  FTarget += whole;
  left -= uint32_t(whole * 8);
  if (left >= 8) left = 0;  // the target has ended
  if (left > 0 && FTarget < FTargetEnd) {
    // The rest goes to the top of a fresh byte: for 3 pixels 0xFF00 >> 3 leaves 0xE0 in the low
    // byte.
    if (!FIsWhite) *FTarget |= uint8_t(0xFF00u >> left);
    FFreeTargetBits = uint8_t(8 - left);
  }
  return FRestWidth == 0;
}

// Ends a row: the next one starts on a fresh output byte, at the row stride.
void TCCITTDecoder::closeRow() {
  // Steps from the row's start, not from the write position, so a row broken off early still takes
  // its whole stride: 10 pixels take 2 bytes. FRowStart never passes FTargetEnd.
  size_t stride = (size_t(FWidth) + 7) / 8;
  size_t room = size_t(FTargetEnd - FRowStart);
  FRowStart += std::min(stride, room);
  FTarget = FRowStart;
  FFreeTargetBits = 8;
  FRestWidth = FWidth;
  FIsWhite = false;  // turned to white by the caller
}

// An end of line read as a run has been consumed whole: the row data
// follows directly.
void TCCITTDecoder::SkipToLineStart() {
  if (FEndOfLines > 0) {
    FEndOfLines = 0;
    return;
  }
  {
    // Searches for eleven zeros in a row, dropping whatever comes before, such as the remains of a
    // damaged row. A one starts the count again.
    int zeros = 0;
    while (zeros < 11) {
      int b = ReadBit();
      if (b < 0) return;
      zeros = b ? 0 : zeros + 1;
    }
  }
  // Further zeros are fill; the one bit that completes the code, or the end of the input, stops
  // the loop.
  for (;;) {
    int b = ReadBit();
    if (b != 0) break;
  }
  FEndOfLines = 0;
}

// Each row is found by its end-of-line code, so damage costs one row only: it keeps the runs
// decoded so far, the rest stays white, and closeRow puts the next row in its place. Source itself
// is not moved.
void TCCITTFax3Decoder::Decode(const uint8_t*& Source, uint8_t* Dest, int32_t PackedSize, int32_t UnpackedSize) {
  start(Source, PackedSize, Dest, UnpackedSize);
  while (inputLeft() && outputLeft()) {
    SkipToLineStart();
    FIsWhite = true;
    for (;;) {
      int32_t run = ReadRun(FIsWhite ? FWhiteStates : FBlackStates);
      if (run >= 0) {
        if (PutRun(uint32_t(run))) break;
        // Colours alternate even after a run of 0, which is how a row that begins with black is
        // coded.
        FIsWhite = !FIsWhite;
      } else {
        // The code that ended this row also opens the next one. Counting it keeps SkipToLineStart
        // from searching for another and losing a row.
        if (run == -1) ++FEndOfLines;
        break;
      }
      if (!inputLeft()) break;
    }
    closeRow();
  }
}

// There are no end-of-line codes here: a row ends when its runs add up to the width, and the next
// begins at an aligned position.
void TCCITTMHDecoder::Decode(const uint8_t*& Source, uint8_t* Dest, int32_t PackedSize, int32_t UnpackedSize) {
  start(Source, PackedSize, Dest, UnpackedSize);
  while (inputLeft() && outputLeft()) {
    int32_t run = ReadRun(FIsWhite ? FWhiteStates : FBlackStates);
    if (run > 0 && PutRun(uint32_t(run))) {
      closeRow();
      // The next row starts on the next input byte, or 16-bit word.
      FBitsLeft = 0;
      // Parity is counted from the start of the strip, not from the memory address: a row that
      // took 5 bytes is followed by one skipped byte.
      if (FWordAligned && ((FSource - FSourceStart) & 1) && FPackedSize > 0) {
        ++FSource;
        --FPackedSize;
      }
    }
    // After closeRow, which leaves the colour black, this makes the new row start white; otherwise
    // it changes to the other colour.
    FIsWhite = !FIsWhite;
  }
}

// --- LZ77 (zlib) ---

namespace {
constexpr const char* kLZ77Error = "LZ77 decompression error.";
}

struct TLZ77Decoder::Stream {
  z_stream z{};
  // Whole streams go through the faster one-shot inflater first.
  libdeflate_decompressor* ganz = nullptr;
  ~Stream() {
    // A decompressor exists only if the function table was complete, so free can be called without
    // another test.
    if (ganz) deflatebib().free(ganz);
  }
};

TLZ77Decoder::TLZ77Decoder(int32_t FlushMode, bool AutoReset)
    : FStream(std::make_unique<Stream>()), FFlushMode(FlushMode), FAutoReset(AutoReset) {}

TLZ77Decoder::~TLZ77Decoder() {
  if (FInitialized) inflateEnd(&FStream->z);
}

void TLZ77Decoder::DecodeInit() {
  // The old state must be released before the structure is cleared, or its memory would be lost.
  // FInitialized stays false until inflateInit has succeeded, so the destructor never ends a
  // stream that was not begun.
  if (FInitialized) inflateEnd(&FStream->z);
  FStream->z = z_stream{};
  FInitialized = false;
  if (inflateInit(&FStream->z) < 0) CompressionError(kLZ77Error);
  FInitialized = true;
  FZLibResult = Z_OK;
}

// With FAutoReset each call takes a stream of its own. Without it, calls continue one stream, and
// once FZLibResult is anything but Z_OK, the end of the stream included, further calls do nothing
// until DecodeInit.
void TLZ77Decoder::Decode(const uint8_t*& Source, uint8_t* Dest, int32_t PackedSize, int32_t UnpackedSize) {
  if (!FInitialized) DecodeInit();
  z_stream& z = FStream->z;
  z.next_in = const_cast<Bytef*>(Source);
  z.avail_in = uInt(nonNegative(PackedSize));
  // Set before anything can fail, so that AvailableOutput tells what was
  // written in every case.
  z.next_out = Dest;
  z.avail_out = uInt(nonNegative(UnpackedSize));
  if (FAutoReset) {
    FZLibResult = inflateReset(&z);
    // Each call holds a complete stream: one-shot inflation straight into
    // Dest. Anything it does not take whole (damaged data, more data than
    // room) goes through zlib as before, which also reports the error.
    if (FZLibResult == Z_OK && wholeStream(Source, Dest, PackedSize, UnpackedSize)) return;
  }
  if (FZLibResult != Z_OK) return;
  FZLibResult = inflate(&z, FFlushMode);
  Source = z.next_in;
}

bool TLZ77Decoder::wholeStream(const uint8_t*& Source, uint8_t* Dest, int32_t PackedSize, int32_t UnpackedSize) {
  if (!deflatebib().alloc) return false;
  // Created at the first use and kept for the following calls.
  if (!FStream->ganz) FStream->ganz = deflatebib().alloc();
  if (!FStream->ganz) return false;
  size_t gelesen = 0, geschrieben = 0;
  // With the last argument given, libdeflate also accepts a stream that fills less than the room
  // in Dest.
  const libdeflate_result r = deflatebib().zlib_decompress_ex(FStream->ganz, Source, nonNegative(PackedSize), Dest,
                                                            nonNegative(UnpackedSize), &gelesen, &geschrieben);
  // z is still untouched, so inflate can start over from the same source and overwrite what was
  // written to Dest.
  if (r != LIBDEFLATE_SUCCESS) return false;
  z_stream& z = FStream->z;
  // Moves z as inflate would have done, because AvailableInput and AvailableOutput read it: 900
  // bytes written into room for 1000 leave 100.
  z.next_in += gelesen;
  z.avail_in -= uInt(gelesen);
  z.next_out += geschrieben;
  z.avail_out -= uInt(geschrieben);
  FZLibResult = Z_STREAM_END;
  Source = z.next_in;
  return true;
}

void TLZ77Decoder::DecodeEnd() {
  if (!FInitialized) return;
  // Cleared before the result is checked, so a failure here does not lead to a second inflateEnd
  // in the destructor.
  FInitialized = false;
  if (inflateEnd(&FStream->z) < 0) CompressionError(kLZ77Error);
}

uint32_t TLZ77Decoder::AvailableInput() const { return FStream->z.avail_in; }
uint32_t TLZ77Decoder::AvailableOutput() const { return FStream->z.avail_out; }

// --- JPEG strips ---

// Everything libjpeg touches is plain data: its error manager jumps back into
// runJpeg() only, whose frame holds no C++ objects.
struct TTIFFJPEGDecoder::TJPEGState {
  jpeg_decompress_struct General{};
  struct Error {
    jpeg_error_mgr pub;
    // Valid only while the function that called setjmp is running, hence jpegCreate and jpegStrip
    // each set it anew.
    std::jmp_buf jump;
    // The library's message number, or -1 if the tables field held something other than tables.
    int code;
    char warning[JMSG_LENGTH_MAX];
    bool hasWarning;
  } Error{};
  jpeg_source_mgr SourceManager{};
  uint16_t HSampling = 1, VSampling = 1;
  uint32_t BytesPerLine = 0;
  // Borrowed from the caller of Decode, not owned.
  const uint8_t* RawBuffer = nullptr;
  size_t RawBufferSize = 0;
  // Points into the JPEGTables of the image properties, which must stay unchanged as long as this
  // decoder loads tables from them.
  const uint8_t* JPEGTables = nullptr;
  size_t JTLength = 0;
  int32_t JPEGQuality = 75;
  uint32_t JPEGTablesMode = 0;
  // True while General holds an object that must be destroyed.
  bool created = false;
  bool endedEarly = false;
};

namespace {

using TJPEGState = TTIFFJPEGDecoder::TJPEGState;

TJPEGState* stateOf(j_common_ptr c) {
  // The error manager is the first part of the Error record, which is a
  // member of the state; the client data points at the state.
  return static_cast<TJPEGState*>(c->client_data);
}

// libjpeg does not expect this function to return, so it leaves by the jump; the number is kept
// for the message Decode or DecodeInit builds.
void jpegErrorExit(j_common_ptr c) {
  TJPEGState* s = stateOf(c);
  s->Error.code = c->err->msg_code;
  std::longjmp(s->Error.jump, 1);
}

void jpegOutputMessage(j_common_ptr c) {
  TJPEGState* s = stateOf(c);
  if (s->Error.hasWarning) return;  // the first one is enough
  // Only stored here; Decode passes it to the warning callback once the library has returned.
  c->err->format_message(c, s->Error.warning);
  s->Error.hasWarning = true;
}

void jpegEmitMessage(j_common_ptr c, int level) {
  if (level < 0) c->err->output_message(c);  // corrupt-data warnings
}

const JOCTET kEndOfImage[2] = {0xFF, JPEG_EOI};

void sourceInit(j_decompress_ptr c) {
  TJPEGState* s = stateOf(j_common_ptr(c));
  c->src->next_input_byte = s->RawBuffer;
  c->src->bytes_in_buffer = s->RawBufferSize;
}

// The whole strip was handed over at once, so a request for more means that it was cut short. The
// made-up end marker lets the library finish with what it has, and Decode turns endedEarly into a
// warning.
boolean sourceFill(j_decompress_ptr c) {
  stateOf(j_common_ptr(c))->endedEarly = true;
  c->src->next_input_byte = kEndOfImage;
  c->src->bytes_in_buffer = 2;
  return TRUE;
}

void sourceSkip(j_decompress_ptr c, long n) {
  if (n <= 0) return;
  // A skip beyond the data is treated like its end, which keeps bytes_in_buffer from wrapping.
  if (size_t(n) > c->src->bytes_in_buffer) {
    sourceFill(c);
    return;
  }
  c->src->next_input_byte += n;
  c->src->bytes_in_buffer -= size_t(n);
}

void sourceTerm(j_decompress_ptr) {}

// Tables-only source: the file's abbreviated table stream.
void tablesInit(j_decompress_ptr c) {
  TJPEGState* s = stateOf(j_common_ptr(c));
  c->src->next_input_byte = s->JPEGTables;
  c->src->bytes_in_buffer = s->JTLength;
}

enum JpegResult {
  jrOk,
  jrLibrary,
  jrBogusTables,
  jrStripSize,
  jrComponents,
  jrPrecision,
  jrSampling,
  jrFractional,
};

// Plain values and pointers only, so a jump out of the library skips no destructor.
struct JpegStrip {
  uint32_t width, height;
  int components, precision;
  bool planar, ycbcr;
  uint8_t* dest;
  size_t destLength;
  uint8_t* row;  // scratch of width * components bytes
  size_t rowLength;
};

// Creates the decompression object and loads the tables; no C++ objects in
// this frame, so that the error manager may jump back here.
JpegResult jpegCreate(TJPEGState* s) {
  j_decompress_ptr c = &s->General;
  if (setjmp(s->Error.jump)) {
    // An error during creation itself arrives with created still false; there is then no object to
    // abort.
    if (s->created) jpegbib().abort(c);
    return s->Error.code == -1 ? jrBogusTables : jrLibrary;
  }
  // Set before creation, since an error there already goes through stateOf. The library keeps this
  // field and the error manager when it clears the structure.
  c->client_data = s;
  jpegbib().create(c, JPEG_LIB_VERSION, sizeof(jpeg_decompress_struct));
  s->created = true;
  s->SourceManager.fill_input_buffer = sourceFill;
  s->SourceManager.skip_input_data = sourceSkip;
  s->SourceManager.resync_to_restart = jpegbib().resync_to_restart;
  s->SourceManager.term_source = sourceTerm;
  if (s->JPEGTables && s->JTLength > 0) {
    s->SourceManager.init_source = tablesInit;
    c->src = &s->SourceManager;
    // FALSE allows a stream without an image. Its tables stay in the object and serve all later
    // strips; a stream that does contain an image is refused.
    if (jpegbib().read_header(c, FALSE) != JPEG_HEADER_TABLES_ONLY) {
      s->Error.code = -1;
      jpegbib().abort(c);
      return jrBogusTables;
    }
  }
  // From now on reading starts at RawBuffer, which Decode sets before each strip.
  s->SourceManager.init_source = sourceInit;
  c->src = &s->SourceManager;
  return jrOk;
}

JpegResult jpegStrip(TJPEGState* s, JpegStrip* j) {
  j_decompress_ptr c = &s->General;
  if (setjmp(s->Error.jump)) {
    jpegbib().abort(c);
    return jrLibrary;
  }
  // Brings the object back to its start state after an earlier strip; the tables are kept.
  jpegbib().abort(c);
  jpegbib().read_header(c, TRUE);
  JpegResult r = jrOk;
  if (c->image_width != j->width || c->image_height != j->height)
    r = jrStripSize;
  else if (c->num_components != (j->planar ? 1 : j->components))
    r = jrComponents;
  else if (c->data_precision != j->precision)
    r = jrPrecision;
  else {
    // The first component must carry the sampling of the image properties, the others 1 by 1: for
    // 2 by 2 subsampling that is 2x2, 1x1, 1x1. Planes stored separately are all 1 by 1.
    for (int i = 0; i < c->num_components; ++i) {
      int h = (i == 0 && !j->planar) ? s->HSampling : 1, v = (i == 0 && !j->planar) ? s->VSampling : 1;
      if (c->comp_info[i].h_samp_factor != h || c->comp_info[i].v_samp_factor != v) r = jrSampling;
    }
  }
  // The test for zero comes first, because it guards the division.
  if (r == jrOk && (s->BytesPerLine == 0 || j->destLength % s->BytesPerLine != 0)) r = jrFractional;
  if (r != jrOk) {
    jpegbib().abort(c);
    return r;
  }
  if (c->num_components == 3) {
    // The image properties decide how the samples are read, overriding the library's own guess
    // from the markers.
    c->jpeg_color_space = j->ycbcr ? JCS_YCbCr : JCS_RGB;
    // The reader takes blue, green, red; the library delivers that order
    // itself instead of red first.
    c->out_color_space = JCS_EXT_BGR;
  } else if (c->num_components == 1) {
    c->jpeg_color_space = JCS_GRAYSCALE;
    c->out_color_space = JCS_GRAYSCALE;
  } else {
    // Samples of other component counts pass through without conversion.
    c->jpeg_color_space = JCS_UNKNOWN;
    c->out_color_space = JCS_UNKNOWN;
  }
  c->raw_data_out = FALSE;
  jpegbib().start(c);
  size_t lines = j->destLength / s->BytesPerLine;
  size_t rowBytes = size_t(c->output_width) * size_t(c->output_components);
  uint8_t* d = j->dest;
  for (size_t y = 0; y < lines && c->output_scanline < c->output_height; ++y) {
    JSAMPROW row = rowBytes <= j->rowLength ? j->row : nullptr;
    if (!row) break;
    if (jpegbib().read_scanlines(c, &row, 1) != 1) break;
    // Copied by way of the scratch row, so the library never writes beyond a line of the
    // destination when its own row is longer.
    std::memcpy(d, row, std::min<size_t>(rowBytes, s->BytesPerLine));
    d += s->BytesPerLine;
  }
  // Finishing is allowed only after the last row has been read; before that the library would
  // raise an error.
  if (c->output_scanline >= c->output_height)
    jpegbib().finish(c);
  else
    jpegbib().abort(c);
  return jrOk;
}

}  // namespace

// Keeps only the pointer to Properties: they must outlive the decoder, and Decode reads them
// afresh for each strip.
TTIFFJPEGDecoder::TTIFFJPEGDecoder(const TImageProperties* Properties, TDecoderWarning Warning)
    : FState(std::make_unique<TJPEGState>()), FImageProperties(Properties), FWarning(std::move(Warning)) {
  if (Properties && !Properties->JPEGTables.empty()) {
    FState->JPEGTables = Properties->JPEGTables.data();
    FState->JTLength = Properties->JPEGTables.size();
  }
}

TTIFFJPEGDecoder::~TTIFFJPEGDecoder() {
  if (FState->created) jpegbib().destroy(&FState->General);
}

void TTIFFJPEGDecoder::DecodeInit() {
  // Comes before everything else, since all further calls go through this table.
  if (!jpegbib().da) CompressionError("JPEG library " TVK_JPEG_SONAME " could not be loaded.");
  TJPEGState* s = FState.get();
  if (s->created) {
    jpegbib().destroy(&s->General);
    s->created = false;
  }
  // Must precede jpegCreate, which may already report errors. The standard handlers are filled in
  // first and three of them replaced afterwards.
  s->General.err = jpegbib().std_error(&s->Error.pub);
  s->Error.pub.error_exit = jpegErrorExit;
  s->Error.pub.output_message = jpegOutputMessage;
  s->Error.pub.emit_message = jpegEmitMessage;
  s->HSampling = s->VSampling = 1;
  if (FImageProperties && FImageProperties->YCbCrSubSampling.size() >= 2) {
    s->HSampling = FImageProperties->YCbCrSubSampling[0];
    s->VSampling = FImageProperties->YCbCrSubSampling[1];
  }
  s->JPEGQuality = 75;
  JpegResult r = jpegCreate(s);
  if (r == jrBogusTables) CompressionError("Bogus JPEG tables field.");
  if (r != jrOk) CompressionError(FormatMessage("JPEG error #%s", {std::to_string(s->Error.code)}));
}

void TTIFFJPEGDecoder::Decode(const uint8_t*& Source, uint8_t* Dest, int32_t PackedSize, int32_t UnpackedSize) {
  TJPEGState* s = FState.get();
  if (!s->created) DecodeInit();
  const TImageProperties& p = *FImageProperties;
  s->RawBuffer = Source;
  s->RawBufferSize = nonNegative(PackedSize);
  s->BytesPerLine = p.BytesPerLine;
  s->endedEarly = false;
  s->Error.hasWarning = false;
  JpegStrip j{};
  j.width = p.Width;
  // The last strip may be lower than the others: height 100, current row 96 and 16 rows per strip
  // give 4.
  j.height = p.Height > p.CurrentRow ? p.Height - p.CurrentRow : 0;
  if (!p.RowsPerStrip.empty()) j.height = std::min(j.height, p.RowsPerStrip[0]);
  j.planar = p.PlanarConfig == 2;
  j.components = p.SamplesPerPixel;
  j.precision = p.BitsPerSample;
  j.ycbcr = p.ColorScheme == csYCbCr;
  j.dest = Dest;
  j.destLength = nonNegative(UnpackedSize);
  // Owned by this frame, which the library never jumps across, so the memory is released also when
  // an error is raised below.
  std::vector<uint8_t> row(size_t(p.Width) * 4 + 16);
  j.row = row.data();
  j.rowLength = row.size();
  JpegResult r = jpegStrip(s, &j);
  // Warnings go out before the result is judged, so they are also heard when the strip fails.
  if (s->endedEarly && FWarning) FWarning("JPEG decompression error. Unexpected end of input.");
  if (s->Error.hasWarning && FWarning) FWarning(s->Error.warning);
  // The cases without a break rely on CompressionError not returning.
  switch (r) {
    case jrOk: break;
    case jrStripSize: CompressionError("Improper JPEG strip/tile size.");
    case jrComponents: CompressionError("Improper JPEG component count.");
    case jrPrecision: CompressionError("Improper JPEG data precision.");
    case jrSampling: CompressionError("Improper JPEG sampling factors.");
    case jrFractional: CompressionError("Fractional JPEG scanline unsupported.");
    default: CompressionError(FormatMessage("JPEG error #%s", {std::to_string(s->Error.code)}));
  }
}

void TTIFFJPEGDecoder::DecodeEnd() {
  if (FState->created) {
    jpegbib().destroy(&FState->General);
    FState->created = false;
  }
}

// --- ThunderScan ---

void TThunderDecoder::Decode(const uint8_t*& Source, uint8_t* Dest, int32_t PackedSize, int32_t UnpackedSize) {
  // Index 2 here and index 4 in the next table mean "no pixel" and are skipped before the lookup.
  static const int kDelta2[4] = {0, 1, 0, -1};
  static const int kDelta3[8] = {0, 1, 2, 3, 0, -3, -2, -1};
  const uint8_t* s = Source;
  const uint8_t* sEnd = Source + nonNegative(PackedSize);
  uint8_t* end = Dest + nonNegative(UnpackedSize);
  // Two pixels per byte, an odd width rounded up.
  const size_t stride = (size_t(FWidth) + 1) / 2;
  if (FWidth == 0) return;
  for (uint8_t* row = Dest; row < end; row += std::min(stride, size_t(end - row))) {
    uint8_t* rowEnd = row + std::min(stride, size_t(end - row));
    std::memset(row, 0, size_t(rowEnd - row));
    uint32_t count = 0;
    uint8_t last = 0;
    // Values wrap within 4 bits: 15 + 1 is 0 and 0 - 1 is 15. Even pixels take the high half of a
    // byte, odd ones the low half. A pixel beyond the width still changes last but is not stored.
    auto put = [&](int v) {
      last = uint8_t(v & 15);
      uint8_t* at = row + count / 2;
      if (count < FWidth && at < rowEnd) *at = uint8_t((count & 1) ? (*at | last) : (last << 4));
      ++count;
    };
    while (s < sEnd && count < FWidth) {
      // The top two bits choose the operation: repeat the last pixel, three small differences, two
      // larger ones, or a plain value.
      uint8_t b = *s++;
      switch (b >> 6) {
        case 0:
          for (uint32_t n = b & 63; n > 0 && count < FWidth; --n) put(last);
          break;
        case 1:
          // Highest pair first: 0x4D holds 0, 3 and 1, so the differences are 0, -1 and +1.
          for (int sh = 4; sh >= 0; sh -= 2) {
            int d = (b >> sh) & 3;
            if (d != 2) put(last + kDelta2[d]);
          }
          break;
        case 2:
          for (int sh = 3; sh >= 0; sh -= 3) {
            int d = (b >> sh) & 7;
            if (d != 4) put(last + kDelta3[d]);
          }
          break;
        default:
          put(b & 15);
      }
    }
    // The data ended inside a row: its remaining pixels are zero, and later rows of Dest are not
    // touched.
    if (s >= sEnd && count < FWidth) break;
  }
  Source = s;
}

// --- Photo-CD residuals ---

namespace {

// The bit reader of the residual stream: a 32-bit accumulator filled from a
// 2048-byte buffer. Past the end of the stream zero bytes come in; `spent`
// counts them so that the loops end there.
struct PCDBits {
  TStream& stream;
  uint8_t buffer[2048];
  // Both at the end, so the first next() fills the buffer.
  size_t at = sizeof buffer, have = sizeof buffer;
  uint32_t acc = 0;
  // Starts as if full of zero bits: the first get(8) drops eight of them and brings the first byte
  // into the low end.
  int count = 32;
  uint32_t spent = 0;

  explicit PCDBits(TStream& s) : stream(s) {}
  uint8_t next() {
    if (at >= have) {
      have = stream.Read(buffer, sizeof buffer);
      at = 0;
      if (have == 0) {
        ++spent;
        return 0;
      }
    }
    return buffer[at++];
  }
  void get(int n) {
    // A shift by 32 would be undefined, hence the separate case.
    acc = n >= 32 ? 0 : acc << n;
    count -= n;
    // Refills until at least 25 bits are valid. When whole bytes are taken the accumulator is full
    // again, so after get(8) the new byte is in the low 8 bits, after get(16) the new two in the
    // low 16.
    while (count <= 24) {
      acc |= uint32_t(next()) << (24 - count);
      count += 8;
    }
  }
  // The accumulator holds four bytes; only with the fifth zero byte have all real bits surely left
  // it.
  bool ended() const { return spent > 4; }
  // The marker of a row is 23 ones followed by a zero, at the top of the accumulator.
  bool rowHeader() const { return (acc & 0xFFFFFE00u) == 0xFFFFFE00u && !(acc & 0x100u); }
};

// The code stands at the top of its 32 bits, like the next bits in the accumulator, so one masked
// comparison finds it.
struct PCDCode {
  uint32_t code, mask;
  int length;
  int key;
};

void pcdSync(PCDBits& b) {
  // Drops the 32 bits at hand, then moves by bytes until twelve ones stand in the middle, and by
  // single bits until the marker is at the top.
  b.get(16);
  b.get(16);
  while ((b.acc & 0x00FFF000u) != 0x00FFF000u && !b.ended()) b.get(8);
  while (!b.rowHeader() && !b.ended()) b.get(1);
}

}  // namespace

void TPCDDecoder::Decode(const uint8_t*& Source, uint8_t* Dest, int32_t PackedSize, int32_t UnpackedSize) {
  (void)Dest;
  // Source is not packed data but the address of a TPCDPlanes record; the bits come from FStream.
  // PackedSize is the length of a row, UnpackedSize the row number that ends the picture.
  const auto* planes = reinterpret_cast<const TPCDPlanes*>(Source);
  if (!planes) return;
  const size_t rowLength = nonNegative(PackedSize);
  PCDBits b(FStream);
  std::vector<PCDCode> tables[3];
  const int tableCount = rowLength <= 1536 ? 1 : 3;
  for (int t = 0; t < tableCount; ++t) {
    b.get(8);
    int n = int(b.acc & 0xFF) + 1;
    for (int i = 0; i < n; ++i) {
      b.get(8);
      int length = int(b.acc & 0xFF) + 1;
      // A length above 16 cannot fit the 16-bit code field; the planes are left as they are.
      if (length > 16) return;
      b.get(16);
      uint32_t code = (b.acc & 0xFFFF) << 16;
      b.get(8);
      int key = int(b.acc & 0xFF);
      // Lengths 1 to 16 shift by 31 to 16, never by 32; length 8 gives 0xFF000000.
      uint32_t mask = ~uint32_t(0) << (32 - length);
      // The key is a signed byte: 254 stands for -2.
      tables[t].push_back({code, mask, length, key >= 128 ? key - 256 : key});
    }
    if (b.ended()) return;
  }
  pcdSync(b);
  uint8_t* plane = nullptr;
  size_t at = 0, end = 0;
  const std::vector<PCDCode>* table = &tables[0];
  while (!b.ended()) {
    if (b.rowHeader()) {
      b.get(16);
      // Behind the 24-bit marker come 2 bits of plane and 13 of row. With 16 bits dropped, the row
      // lies in bits 9 to 21; 8 more bring the plane to the top.
      int32_t row = int32_t((b.acc >> 9) & 0x1FFF);
      if (row == UnpackedSize) return;
      b.get(8);
      int p = int(b.acc >> 30);
      b.get(16);
      if (p == 3) {
        FAborted = true;
        return;
      }
      size_t line = p == 0 ? size_t(row) : size_t(row) / 2;
      plane = planes->Plane[p];
      end = planes->Length[p];
      at = line * rowLength;
      table = &tables[p == 2 && tableCount > 1 ? 1 : 0];
      continue;
    }
    const PCDCode* hit = nullptr;
    for (const PCDCode& e : *table)
      if ((b.acc & e.mask) == e.code) {
        hit = &e;
        break;
      }
    if (!hit) {
      // Bits that match no code are damage; decoding goes on at the next row marker, and the rest
      // of this row keeps its values.
      pcdSync(b);
      continue;
    }
    // No plane is set before the first row marker, and a damaged row number may point past the
    // plane's end.
    if (plane && at < end) {
      int v = std::clamp(int(plane[at]) + hit->key, 0, 255) - 1;
      plane[at] = uint8_t(std::max(v, 0));
    }
    ++at;
    b.get(hit->length);
  }
}
