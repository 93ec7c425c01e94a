#pragma once
// Line-oriented text files in Windows-1252 with the I/O checks the program
// relies on: every failed operation raises IoError, as the original runtime's
// I/O errors did.
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace plat {

class IoError : public std::runtime_error {
 public:
  explicit IoError(const std::string& what, int code = 0) : std::runtime_error(what), code_(code) {}
  // The system's error number of the failure (errno); 0 when it gave none.
  int code() const { return code_; }

 private:
  int code_;
};

// Why a file operation failed, as the user is told it ("Datenträger ist
// voll !", a write past the file-size limit "Datei ist zu groß !"), in
// German for every code; empty for code 0.
std::string ioErrorReason(int code);
// The same for a write to path, with what stood in the way when the system
// only said that access was denied: the file itself ("Datei ist
// schreibgeschützt !") or, for a new file, its folder; and, while a write in
// place that failed during its overwrite has left the file incomplete, a
// line that names it so. Lines are parted by "|".
std::string ioErrorReason(int code, const std::string& path);

// Why the existing file path may not be written (EACCES, EROFS, ...); 0 when
// it may, or when it does not exist. A file without any write bit is
// read-only for everybody, root included, as the read-only attribute is; else
// the system's check of the user's own rights decides.
int writeRefusal(const std::string& path);

// Reading past the last line.
class EndOfFile : public IoError {
 public:
  explicit EndOfFile(const std::string& what) : IoError(what) {}
};

// A line longer than the file's line limit; its text says so.
class LongLine : public IoError {
 public:
  explicit LongLine(const std::string& what) : IoError(what) {}
};

// The file a write to path lands in: path with every symbolic link resolved,
// also the links among its folders (relative and absolute, chains); for a
// link whose target does not exist, the file it names, so that a save
// creates it. A folder that does not exist is left as given, for the write
// to fail on. Raises IoError (ELOOP) for a loop of links.
std::string writeTarget(const std::string& path);

// The one way a file is written: the bytes go to a temporary file beside
// writeTarget(path), which replaces that file only at commit(), so the links
// on the way stay links and a failed write leaves the old file. The
// replacement keeps the old file's mode, owner, group and extended
// attributes; a new file gets the mode the umask gives. A file the user may
// not write (writeRefusal) is refused. Where a replacement would lose
// something (a second hard link, an owner or group the user cannot set, a
// folder that refuses the temporary file) the file is written in place: the
// bytes are gathered in memory, and commit() reserves the file's new length
// (within the file-size limit) before it overwrites the first old byte, so
// that a disk or a limit too small for them refuses the save with the old
// content intact. Only a failure of the medium during the overwrite can
// leave the file incomplete; ioErrorReason then says so. A target that is no
// regular file (a device, a fifo) cannot be replaced by another file: it is
// written directly.
// The caller owns the descriptor open() returns, writes it from its start,
// and closes it, checked, before commit().
class FileReplacement {
 public:
  FileReplacement() = default;
  ~FileReplacement() { discard(); }
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // Raises IoError when nothing can be written there.
  int open(const std::string& path);
  // Puts what was written in place of the target; raises IoError.
  void commit();
  // Removes the temporary file; the target stays as it was (unless written
  // in place).
  void discard();
  bool direct() const { return direct_; }
  bool inPlace() const { return self_ >= 0; }
  const std::string& target() const { return target_; }

 private:
  int openInPlace(const std::string& path);
  int writeInPlace();
  std::string target_, name_, tmp_;  // name_ and tmp_ within the folder
  int folder_ = -1;                  // the target's folder
  int self_ = -1;                    // written in place: the target
  int gathered_ = -1;                // written in place: the new content, in memory
  bool direct_ = false;
};

class TextFile {
 public:
  enum class Mode { closed, read, write };

  TextFile() = default;
  ~TextFile();
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;

  // Opens for reading. Raises IoError when the file cannot be opened.
  void openRead(const std::string& path);
  // Creates or truncates for writing. With atomic set the text goes to a
  // temporary file beside the target that replaces it only on close(), so a
  // failed write never leaves a half-written file in place of a good one.
  void create(const std::string& path, bool atomic = true);
  // Opens a write into memory: nothing reaches the file system, and close()
  // keeps the bytes for memoryText(). Raises IoError when memory is short.
  void createInMemory();
  // What the last write into memory held when it was closed.
  const std::string& memoryText() const { return memory_; }
  // Flushes and closes; for an atomic write, replaces the target. Raises
  // IoError when the data could not be written. Closing a closed file is a no-op.
  void close();
  // Drops an open write without touching the target (atomic writes only).
  void abandon();

  // Reads one line (CR LF, LF or CR end it) and converts it to UTF-8.
  // Raises IoError at the end of the file or when the file is not open for
  // reading, LongLine as soon as the line has more than maxLine() bytes.
  std::string readLine();
  // No line this program writes comes near the limit (texts are held to
  // their dialogs' lengths, paths to the system's); a longer one is no file
  // of it, and is refused before it costs memory and time.
  static constexpr size_t defaultMaxLine = 65536;
  size_t maxLine() const { return maxLine_; }
  void setMaxLine(size_t n) { maxLine_ = n; }
  // True when no more characters can be read (also when not open).
  bool eof();
  // Writes the text converted to Windows-1252, with and without line end (CR LF).
  void write(const std::string& text);
  void writeLine(const std::string& text);
  // Writes bytes as they are (a file that is not text, such as a PDF).
  void writeBytes(const char* data, size_t size);

  // The number (from 1) of the line the last readLine read or tried to read;
  // 0 before the first. A reader names it when it refuses a file.
  int64_t line() const { return line_; }

  bool isOpen() const { return mode_ != Mode::closed; }
  Mode mode() const { return mode_; }
  const std::string& path() const { return path_; }

 private:
  void fail(const std::string& what);
  std::FILE* f_ = nullptr;
  Mode mode_ = Mode::closed;
  std::string path_;
  FileReplacement replacement_;
  bool atomic_ = false;
  // A write into memory: the stream's buffer until close() takes it.
  bool inMemory_ = false;
  char* memoryBuffer_ = nullptr;
  size_t memorySize_ = 0;
  std::string memory_;
  int64_t line_ = 0;
  size_t maxLine_ = defaultMaxLine;
};

// Reads a whole file as bytes; raises IoError on failure.
std::string readFileBytes(const std::string& path);
// Writes a whole file through a FileReplacement; raises IoError on failure.
void writeFileBytes(const std::string& path, const std::string& bytes);
// Copies a file through a FileReplacement; raises IoError on failure.
void copyFile(const std::string& from, const std::string& to);

}  // namespace plat
