/*
 * Reads and writes binary files through a POSIX descriptor, with numbers stored low byte first
 * whatever the host's byte order. A failed transfer sets status to buffehler, and nothing here
 * sets it back, so a caller can do many transfers and check once at the end. In replacement mode
 * the data goes through plat::FileReplacement, and abschliessen must be called to commit it.
 */
#include "util/bufstream.h"

#include <bit>
#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

tbufstream::tbufstream(const std::string& aname, int32_t art, int32_t /*nbytes*/) : status(bufok), name(aname) {
  if (art == bufersetzen) {
    ersetzen_ = std::make_unique<plat::FileReplacement>();
    try {
      fd_ = ersetzen_->open(aname);
    } catch (const plat::IoError& e) {
      fehler = e.code();
      status = buffehler;
    }
    return;
  }
  int flags;
  switch (art) {
    case bufneu: flags = O_WRONLY | O_CREAT; break;
    case buflesen: flags = O_RDONLY; break;
    case bufschreiben: flags = O_WRONLY; break;
    default: status = buffehler; return;
  }
  // The lock taken next is exclusive even for reading, so a second stream on the same file fails
  // at once instead of waiting. Replacement mode returned earlier and takes no lock here.
  fd_ = ::open(aname.c_str(), flags | O_CLOEXEC, 0666);
  if (fd_ < 0) {
    fehlschlag();
    return;
  }
  // Empty a new file only once the lock is ours, so a file held by another
  // stream is left intact.
  if (::flock(fd_, LOCK_EX | LOCK_NB) != 0 || (art == bufneu && ::ftruncate(fd_, 0) != 0)) {
    ::close(fd_);
    // Marks the stream as closed, so the destructor does not close the descriptor again.
    fd_ = -1;
    status = buffehler;
  }
}

tbufstream::~tbufstream() {
  if (fd_ >= 0) ::close(fd_);
}

// Keeps the errno of the first failure only. Call it directly after the failing system call,
// before another one can change errno.
void tbufstream::fehlschlag() {
  if (status == bufok) fehler = errno;
  status = buffehler;
}

// The order matters: data is flushed to disk, the descriptor closed, and only then the replacement
// committed. Any earlier error, even a short read, discards it instead.
bool tbufstream::abschliessen() {
  if (fd_ >= 0) {
    if (ersetzen_ && status == bufok && !ersetzen_->direct() && ::fsync(fd_) != 0) fehlschlag();
    if (::close(fd_) != 0) fehlschlag();
    fd_ = -1;
  }
  if (!ersetzen_) return status == bufok;
  if (status != bufok) {
    ersetzen_->discard();
    return false;
  }
  try {
    ersetzen_->commit();
  } catch (const plat::IoError& e) {
    fehler = e.code();
    status = buffehler;
    return false;
  }
  return true;
}

// Returns the full size or 0. After a 0 some bytes may already be in the file.
int32_t tbufstream::write(const void* buffer, int32_t bytegroesse) {
  if (bytegroesse == 0) return 0;
  if (fd_ < 0 || bytegroesse < 0 || !buffer) {
    status = buffehler;
    return 0;
  }
  const char* p = static_cast<const char*>(buffer);
  size_t rest = size_t(bytegroesse);
  while (rest > 0) {
    ssize_t n = ::write(fd_, p, rest);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      fehlschlag();
      return 0;
    }
    p += n;
    rest -= size_t(n);
  }
  return bytegroesse;
}

// A short read returns the bytes it got but still sets buffehler; fehler is left alone.
int32_t tbufstream::read(void* buffer, int32_t bytegroesse) {
  if (bytegroesse == 0) return 0;
  if (fd_ < 0 || bytegroesse < 0 || !buffer) {
    status = buffehler;
    return 0;
  }
  char* p = static_cast<char*>(buffer);
  int32_t gelesen = 0;
  while (gelesen < bytegroesse) {
    ssize_t n = ::read(fd_, p + gelesen, size_t(bytegroesse - gelesen));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    gelesen += int32_t(n);
  }
  if (gelesen < bytegroesse) status = buffehler;
  return gelesen;
}

int32_t tbufstream::intwrite(int32_t into) {
  uint32_t u = uint32_t(into);
  // 258 is stored as 2, 1, 0, 0.
  unsigned char b[4] = {uint8_t(u), uint8_t(u >> 8), uint8_t(u >> 16), uint8_t(u >> 24)};
  return write(b, 4);
}

int32_t tbufstream::doubwrite(double doub) {
  uint64_t u = std::bit_cast<uint64_t>(doub);
  unsigned char b[8];
  for (int i = 0; i < 8; ++i) b[i] = uint8_t(u >> (8 * i));
  return write(b, 8);
}

int32_t tbufstream::intread(int32_t& into) {
  unsigned char b[4];
  int32_t n = read(b, 4);
  if (n == 4) into = int32_t(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
  return n;
}

// Reads a signed 16-bit value and extends its sign: bytes FF FF give -1. On a short read into
// keeps its old value.
int32_t tbufstream::intread2(int32_t& into) {
  unsigned char b[2];
  int32_t n = read(b, 2);
  if (n == 2) into = int16_t(uint16_t(b[0] | b[1] << 8));
  return n;
}

int32_t tbufstream::doubread(double& doub) {
  unsigned char b[8];
  int32_t n = read(b, 8);
  if (n == 8) {
    uint64_t u = 0;
    for (int i = 0; i < 8; ++i) u |= uint64_t(b[i]) << (8 * i);
    doub = std::bit_cast<double>(u);
  }
  return n;
}

// 0 can mean the start of the file or a failure.
int32_t tbufstream::getposition() {
  if (fd_ < 0) return 0;
  off_t p = ::lseek(fd_, 0, SEEK_CUR);
  return p < 0 ? 0 : int32_t(p);
}

bool tbufstream::setposition(int32_t newpos) {
  return fd_ >= 0 && newpos >= 0 && ::lseek(fd_, newpos, SEEK_SET) >= 0;
}

bool tbufstream::settoende() { return fd_ >= 0 && ::lseek(fd_, 0, SEEK_END) >= 0; }
