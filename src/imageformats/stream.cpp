/*
 * Implements reading for the memory and file streams; both return fewer bytes than asked, or none,
 * at the end of the data.
 */
#include "imageformats/stream.h"

#include <algorithm>
#include <cstring>

size_t TMemoryStream::Read(void* Buffer, size_t Count) {
  if (Count == 0 || pos_ >= int64_t(size_)) return 0;
  size_t n = std::min(Count, size_ - size_t(pos_));
  std::memcpy(Buffer, data_ + pos_, n);
  pos_ += int64_t(n);
  return n;
}

TFileStream::TFileStream(const std::string& FileName) {
  f_ = std::fopen(FileName.c_str(), "rb");
  if (!f_) throw EFOpenError(FileName);
  if (std::fseek(f_, 0, SEEK_END) == 0) size_ = std::ftell(f_);
  if (size_ < 0) size_ = 0;
  std::fseek(f_, 0, SEEK_SET);
}

TFileStream::~TFileStream() {
  if (f_) std::fclose(f_);
}

size_t TFileStream::Read(void* Buffer, size_t Count) {
  if (pos_ >= size_ || Count == 0) return 0;
  // Seek only records the wanted position, so the C stream is moved here, and only when the two
  // differ; reads in sequence need no fseek.
  if (pos_ != filePos_) {
    if (std::fseek(f_, long(pos_), SEEK_SET) != 0) return 0;
    filePos_ = pos_;
  }
  size_t n = std::fread(Buffer, 1, std::min<size_t>(Count, size_t(size_ - pos_)), f_);
  pos_ += int64_t(n);
  filePos_ = pos_;
  return n;
}

void TFileStream::Seek(int64_t Pos) { pos_ = Pos < 0 ? 0 : Pos; }
