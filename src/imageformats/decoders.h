#pragma once
// Decoders of compressed pixel data. Every decoder works on bounded buffers:
// PackedSize bytes are readable at Source, UnpackedSize units (bytes; pixels
// for Targa) writable at Dest, and neither end is ever passed. Damaged data
// gives wrong pixels or stops the call, never a stray read or write.
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>

class ERasterCompression : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
[[noreturn]] void CompressionError(const std::string& Msg);

class TDecoder {
 public:
  virtual ~TDecoder() = default;
  // The run-length decoders move Source on to the first byte not read, so
  // that a caller can go on from there; the LZW decoders leave it.
  virtual void Decode(const uint8_t*& Source, uint8_t* Dest, int32_t PackedSize, int32_t UnpackedSize) = 0;
  virtual void DecodeEnd() {}
  // Forgets a packet left over from the call before.
  virtual void DecodeInit() {}
  // Dest must hold what the encoding may need (see the encoder).
  virtual void Encode(const uint8_t* Source, uint8_t* Dest, uint32_t Count, uint32_t& BytesStored) {
    (void)Source, (void)Dest, (void)Count, (void)BytesStored;
  }
  virtual void EncodeInit() {}
  virtual void EncodeEnd() {}
};

// The rest of a run-length packet that did not fit into the target; the next
// call writes it first. Literal rests are read from the next call's source.
struct TRunCarry {
  uint32_t repeat = 0;
  std::array<uint8_t, 4> value{};
  uint32_t literal = 0;
  void reset() { repeat = literal = 0; }
};

class TTargaRLEDecoder : public TDecoder {
 public:
  explicit TTargaRLEDecoder(uint32_t ColorDepth) : FColorDepth(ColorDepth) {}
  // UnpackedSize counts pixels. Source ends after the last packet read.
  void Decode(const uint8_t*& Source, uint8_t* Dest, int32_t PackedSize, int32_t UnpackedSize) override;
  void DecodeInit() override { carry_.reset(); }
  // Dest needs MaxEncodedSize bytes: at worst every packet holds a single
  // pixel (a literal of one before each pair of equal pixels).
  void Encode(const uint8_t* Source, uint8_t* Dest, uint32_t Count, uint32_t& BytesStored) override;
  // Bytes of a pixel of ColorDepth bits (8, 15, 16, 24, 32); 0 for others.
  static uint32_t PixelBytes(uint32_t ColorDepth);
  static uint64_t MaxEncodedSize(uint32_t Count, uint32_t ColorDepth) {
    return uint64_t(Count) * ((ColorDepth + 1) / 8 + 1);
  }
  // The pixels the last Decode wrote, all from Dest on.
  uint32_t Written() const { return FWritten; }

 private:
  uint32_t FColorDepth;
  TRunCarry carry_;
  uint32_t FWritten = 0;
};

class TPackbitsRLEDecoder : public TDecoder {
 public:
  void Decode(const uint8_t*& Source, uint8_t* Dest, int32_t PackedSize, int32_t UnpackedSize) override;
  void DecodeInit() override { carry_.reset(); }

 private:
  TRunCarry carry_;
};

class TPCXRLEDecoder : public TDecoder {
 public:
  void Decode(const uint8_t*& Source, uint8_t* Dest, int32_t PackedSize, int32_t UnpackedSize) override;
  void DecodeInit() override { carry_.reset(); }

 private:
  TRunCarry carry_;
};

// One row per call, ended by a packet of length 0; UnpackedSize in bytes.
class TSGIRLEDecoder : public TDecoder {
 public:
  explicit TSGIRLEDecoder(uint8_t SampleSize) : FSampleSize(SampleSize) {}
  void Decode(const uint8_t*& Source, uint8_t* Dest, int32_t PackedSize, int32_t UnpackedSize) override;

 private:
  uint8_t FSampleSize;
};

// One line per call: a 2-byte line length, packets, a 0 byte; Source ends
// after that byte.
class TCUTRLEDecoder : public TDecoder {
 public:
  void Decode(const uint8_t*& Source, uint8_t* Dest, int32_t PackedSize, int32_t UnpackedSize) override;
};

class TPSPRLEDecoder : public TDecoder {
 public:
  void Decode(const uint8_t*& Source, uint8_t* Dest, int32_t PackedSize, int32_t UnpackedSize) override;
  void DecodeInit() override { carry_.reset(); }

 private:
  TRunCarry carry_;
};

class TRLADecoder : public TDecoder {
 public:
  void Decode(const uint8_t*& Source, uint8_t* Dest, int32_t PackedSize, int32_t UnpackedSize) override;
  void DecodeInit() override { carry_.reset(); }

 private:
  TRunCarry carry_;
};

// LZW of TIFF (9 to 12 bits, most significant bit first, early change).
// Each call starts with a fresh table. A code that refers to the free
// entry where no string precedes it raises ERasterCompression.
class TTIFFLZWDecoder : public TDecoder {
 public:
  void Decode(const uint8_t*& Source, uint8_t* Dest, int32_t PackedSize, int32_t UnpackedSize) override;
};

// LZW of GIF (least significant bit first). InitialCodeSize is 2..8; other
// sizes decode nothing.
class TGIFLZWDecoder : public TDecoder {
 public:
  explicit TGIFLZWDecoder(uint8_t InitialCodeSize) : FInitialCodeSize(InitialCodeSize) {}
  void Decode(const uint8_t*& Source, uint8_t* Dest, int32_t PackedSize, int32_t UnpackedSize) override;

 private:
  uint8_t FInitialCodeSize;
};
