#pragma once
// Byte streams the raster readers read from: a file or a block of memory.
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

// Reading past the end with an exact read.
class EReadError : public std::runtime_error {
 public:
  EReadError() : std::runtime_error("Stream read error") {}
};
// A file that cannot be opened.
class EFOpenError : public std::runtime_error {
 public:
  explicit EFOpenError(const std::string& name) : std::runtime_error("Cannot open file \"" + name + "\".") {}
};

class TStream {
 public:
  virtual ~TStream() = default;
  // Reads up to Count bytes; returns how many were read.
  virtual size_t Read(void* Buffer, size_t Count) = 0;
  virtual int64_t Position() const = 0;
  // Positions beyond the end are allowed; reads there return nothing.
  virtual void Seek(int64_t Pos) = 0;
  virtual int64_t Size() const = 0;

  // Reads exactly Count bytes or raises EReadError.
  void ReadBuffer(void* Buffer, size_t Count) {
    if (Read(Buffer, Count) != Count) throw EReadError();
  }
  uint8_t ReadByte() {
    uint8_t b;
    ReadBuffer(&b, 1);
    return b;
  }
  int64_t Remaining() const {
    int64_t r = Size() - Position();
    return r > 0 ? r : 0;
  }
};

// Reads a block of memory the caller keeps alive.
class TMemoryStream : public TStream {
 public:
  TMemoryStream(const void* Data, size_t Length) : data_(static_cast<const uint8_t*>(Data)), size_(Length) {}
  explicit TMemoryStream(const std::vector<uint8_t>& Data) : TMemoryStream(Data.data(), Data.size()) {}
  size_t Read(void* Buffer, size_t Count) override;
  int64_t Position() const override { return pos_; }
  void Seek(int64_t Pos) override { pos_ = Pos < 0 ? 0 : Pos; }
  int64_t Size() const override { return int64_t(size_); }

 private:
  const uint8_t* data_;
  size_t size_;
  int64_t pos_ = 0;
};

// A file opened for reading; raises EFOpenError when it cannot be opened.
class TFileStream : public TStream {
 public:
  explicit TFileStream(const std::string& FileName);
  ~TFileStream() override;
  TFileStream(const TFileStream&) = delete;
  TFileStream& operator=(const TFileStream&) = delete;
  size_t Read(void* Buffer, size_t Count) override;
  int64_t Position() const override { return pos_; }
  void Seek(int64_t Pos) override;
  int64_t Size() const override { return size_; }

 private:
  std::FILE* f_ = nullptr;
  int64_t size_ = 0;
  int64_t pos_ = 0;
  int64_t filePos_ = 0;  // where the C stream stands
};
