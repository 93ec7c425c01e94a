#pragma once
// The heavier decoders: CCITT modified Huffman (fax), zlib deflate, JPEG
// strips of TIFF files, ThunderScan 4-bit and the Photo-CD residuals. Like
// the decoders of decoders.h they stay within the source and target they are
// given and report damaged data through ERasterCompression.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "imageformats/decoders.h"

struct TImageProperties;
class TStream;

// Warnings a decoder has for the user; the reader passes them on to its caller.
using TDecoderWarning = std::function<void(const std::string& Msg)>;

struct TStateEntry {
  int32_t NewState[2] = {0, 0};  // child for bit 0 and bit 1; 0 = none
  int32_t RunLength = -2;        // value of the code ending here; -2 = no code (invalid)
};
using TStateArray = std::vector<TStateEntry>;

// One-dimensional modified Huffman rows of ITU-T T.4. Output: one bit a
// pixel, black 1, rows of (Width + 7) / 8 bytes.
class TCCITTDecoder : public TDecoder {
 public:
  TCCITTDecoder(int32_t Options, bool SwapBits, bool WordAligned, uint32_t Width);
  const TStateArray& WhiteStates() const { return FWhiteStates; }
  const TStateArray& BlackStates() const { return FBlackStates; }

 protected:
  void start(const uint8_t* Source, int32_t PackedSize, uint8_t* Dest, int32_t UnpackedSize);
  bool inputLeft() const { return FBitsLeft > 0 || FPackedSize > 0; }
  bool outputLeft() const { return FTarget < FTargetEnd; }
  int PeekBit();  // -1 when the input has ended
  int ReadBit();
  int32_t ReadRun(const TStateArray& Tree);
  bool PutRun(uint32_t n);
  void closeRow();
  void SkipToLineStart();

  int32_t FOptions;
  bool FIsWhite = true;
  bool FSwapBits;
  bool FWordAligned;
  TStateArray FWhiteStates, FBlackStates;
  uint32_t FWidth;
  uint8_t FBitsLeft = 0, FMask = 0, FBits = 0;
  uint32_t FPackedSize = 0;
  uint32_t FRestWidth = 0;
  const uint8_t* FSource = nullptr;
  const uint8_t* FSourceStart = nullptr;
  uint8_t *FTarget = nullptr, *FRowStart = nullptr, *FTargetEnd = nullptr;
  uint8_t FFreeTargetBits = 8;
  uint32_t FEndOfLines = 0;
};

// Rows that each begin with an end-of-line code (TIFF compression 3).
class TCCITTFax3Decoder : public TCCITTDecoder {
 public:
  using TCCITTDecoder::TCCITTDecoder;
  void Decode(const uint8_t*& Source, uint8_t* Dest, int32_t PackedSize, int32_t UnpackedSize) override;
};

// Rows without end-of-line codes, each starting on a byte (WordAligned: a
// 16-bit) boundary of the input (TIFF compressions 2 and 32771).
class TCCITTMHDecoder : public TCCITTDecoder {
 public:
  using TCCITTDecoder::TCCITTDecoder;
  void Decode(const uint8_t*& Source, uint8_t* Dest, int32_t PackedSize, int32_t UnpackedSize) override;
};

// zlib inflate; with AutoReset every call is one complete stream. Decode never raises for inflate's own results: callers read
// ZLibResult, AvailableInput and AvailableOutput. Source and Dest end where
// zlib stopped reading; DestEnd tells where it stopped writing.
class TLZ77Decoder : public TDecoder {
 public:
  TLZ77Decoder(int32_t FlushMode, bool AutoReset);
  ~TLZ77Decoder() override;
  void Decode(const uint8_t*& Source, uint8_t* Dest, int32_t PackedSize, int32_t UnpackedSize) override;
  void DecodeInit() override;
  void DecodeEnd() override;
  uint32_t AvailableInput() const;
  uint32_t AvailableOutput() const;
  int32_t ZLibResult() const { return FZLibResult; }

 private:
  struct Stream;
  bool wholeStream(const uint8_t*& Source, uint8_t* Dest, int32_t PackedSize, int32_t UnpackedSize);
  std::unique_ptr<Stream> FStream;
  int32_t FZLibResult = 0;
  int32_t FFlushMode;
  bool FAutoReset;
  bool FInitialized = false;
};

// One complete JPEG stream per call: a strip of a TIFF file with
// compression 7. The decoder reads the image properties it is given (image
// size, current row, rows per strip, samples, sampling and tables).
class TTIFFJPEGDecoder : public TDecoder {
 public:
  explicit TTIFFJPEGDecoder(const TImageProperties* Properties, TDecoderWarning Warning = {});
  ~TTIFFJPEGDecoder() override;
  void Decode(const uint8_t*& Source, uint8_t* Dest, int32_t PackedSize, int32_t UnpackedSize) override;
  void DecodeInit() override;
  void DecodeEnd() override;

  struct TJPEGState;

 private:
  std::unique_ptr<TJPEGState> FState;
  const TImageProperties* FImageProperties;
  TDecoderWarning FWarning;
};

// ThunderScan 4-bit grey (TIFF compression 32809): one row of Width pixels
// after the other, two pixels a byte, the first in the high nibble.
class TThunderDecoder : public TDecoder {
 public:
  explicit TThunderDecoder(uint32_t Width) : FWidth(Width) {}
  void Decode(const uint8_t*& Source, uint8_t* Dest, int32_t PackedSize, int32_t UnpackedSize) override;

 private:
  uint32_t FWidth;
};

// The three planes a Photo-CD residual pass corrects in place.
struct TPCDPlanes {
  uint8_t* Plane[3] = {nullptr, nullptr, nullptr};  // luma, first and second chroma
  size_t Length[3] = {0, 0, 0};                     // bytes of each plane
};

// Huffman-coded residuals of the higher Photo-CD resolutions, read from the
// stream at its position. Source points to a TPCDPlanes; PackedSize is the
// row length in samples, UnpackedSize the row number that ends the data.
// Dest is not used. Samples are only written inside their plane.
class TPCDDecoder : public TDecoder {
 public:
  explicit TPCDDecoder(TStream& Stream) : FStream(Stream) {}
  void Decode(const uint8_t*& Source, uint8_t* Dest, int32_t PackedSize, int32_t UnpackedSize) override;
  // Set when a plane number 3 was met: the reader ends the load silently.
  bool Aborted() const { return FAborted; }

 private:
  TStream& FStream;
  bool FAborted = false;
};
