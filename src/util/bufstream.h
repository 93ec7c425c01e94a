#pragma once
// A binary file stream that records failures in `status` instead of raising
// them. Numbers are written and read little-endian, whatever the host.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/textfile.h"

inline constexpr int32_t bufok = 2;
inline constexpr int32_t buffehler = 8;

// Open modes.
inline constexpr int32_t bufneu = 1;         // create or empty, for writing
inline constexpr int32_t buflesen = 4;       // existing file, for reading
inline constexpr int32_t bufschreiben = 16;  // existing file, for writing
// A file written in place: replaced (through its links) only by abschliessen().
inline constexpr int32_t bufersetzen = 32;

class tbufstream {
 public:
  // Opens the file exclusively: an advisory lock (flock) is taken, and a file
  // locked by another stream counts as one that cannot be opened. A failure
  // to open sets `status` to `buffehler`. `nbytes` has no effect.
  tbufstream(const std::string& aname, int32_t art, int32_t nbytes);
  ~tbufstream();
  tbufstream(const tbufstream&) = delete;
  tbufstream& operator=(const tbufstream&) = delete;

  // Each returns the number of bytes moved; a short transfer sets `buffehler`.
  int32_t write(const void* buffer, int32_t bytegroesse);
  int32_t intwrite(int32_t into);
  int32_t doubwrite(double doub);
  int32_t read(void* buffer, int32_t bytegroesse);
  // The readers leave the target unchanged when too few bytes are left.
  int32_t intread(int32_t& into);
  int32_t intread2(int32_t& into);  // signed 16 bits, sign-extended
  int32_t doubread(double& doub);

  int32_t getposition();
  bool setposition(int32_t newpos);
  bool settoende();

  // Closes a bufersetzen stream and replaces its file; false, with the
  // system's error number in fehler, when a write, the close or the
  // replacement failed (the old file then stays). Any other stream is closed.
  bool abschliessen();

  int32_t status = bufok;
  std::string name;
  int fehler = 0;  // the system's error number of the first failure

 private:
  void fehlschlag();
  int fd_ = -1;
  std::unique_ptr<plat::FileReplacement> ersetzen_;
};
