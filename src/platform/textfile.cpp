#include "platform/textfile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/codec.h"

namespace plat {

namespace {
std::string describe(const std::string& what, const std::string& path) {
  std::string msg = what + ": " + path;
  if (errno) msg += " (" + std::string(std::strerror(errno)) + ")";
  return msg;
}
}  // namespace

std::string writeTarget(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path p = fs::absolute(fs::path(path), ec);
  if (ec || path.empty()) return path;
  // As many links as the system follows in one path.
  for (int hops = 0; hops <= 40; ++hops) {
    const fs::path name = p.filename();
    if (name.empty() || name == "." || name == "..") return p.string();
    // The folder with every link in it resolved.
    const fs::path ordner = fs::canonical(p.parent_path(), ec);
    if (ec) return p.string();
    p = ordner / name;
    struct stat st;
    if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p.string();
    const fs::path ziel = fs::read_symlink(p, ec);
    if (ec) return p.string();
    p = ziel.is_absolute() ? ziel : ordner / ziel;
  }
  throw IoError("Zu viele Verweise: " + path, ELOOP);
}

int FileReplacement::open(const std::string& path) {
  discard();
  direct_ = false;
  target_ = writeTarget(path);
  errno = 0;
  struct stat st;
  if (::stat(target_.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    // A device or a fifo takes the bytes itself; a fifo nobody reads is
    // refused at once instead of blocking.
    const int fd = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
      const int code = errno;
      throw IoError(describe("Datei kann nicht angelegt werden", path), code);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    direct_ = true;
    return fd;
  }
  std::string tmpl = target_ + ".~XXXXXX";
  const int fd = ::mkostemp(tmpl.data(), O_CLOEXEC);
  if (fd < 0) {
    const int code = errno;
    throw IoError(describe("Datei kann nicht angelegt werden", path), code);
  }
  tmp_ = tmpl;
  return fd;
}

void FileReplacement::commit() {
  if (direct_ || tmp_.empty()) return;
  namespace fs = std::filesystem;
  // The permissions of the file being replaced, else those of a new file.
  std::error_code ec;
  const fs::file_status alt = fs::status(target_, ec);
  const fs::perms rechte = !ec && fs::is_regular_file(alt)
                               ? alt.permissions()
                               : fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                     fs::perms::others_read;
  fs::permissions(tmp_, rechte, ec);
  errno = 0;
  if (std::rename(tmp_.c_str(), target_.c_str()) != 0) {
    const int code = errno;
    discard();
    throw IoError(describe("Fehler beim Schreiben der Datei", target_), code);
  }
  tmp_.clear();
}

void FileReplacement::discard() {
  if (!tmp_.empty()) std::remove(tmp_.c_str());
  tmp_.clear();
}

TextFile::~TextFile() {
  if (mode_ == Mode::write && atomic_) {
    abandon();
  } else if (f_) {
    std::fclose(f_);
  }
}

void TextFile::fail(const std::string& what) {
  const int code = errno;
  throw IoError(describe(what, path_), code);
}

std::string ioErrorReason(int code) {
  switch (code) {
    case 0: return {};
    case ENOSPC:
    case EDQUOT: return "Datenträger ist voll !";
    case EROFS: return "Datenträger ist schreibgeschützt !";
    case EACCES:
    case EPERM: return "Keine Zugriffsberechtigung !";
    case EFBIG: return "Datei ist zu groß !";
    case ENOENT: return "Datei oder Ordner nicht gefunden !";
    default: return std::strerror(code);
  }
}

void TextFile::openRead(const std::string& path) {
  if (isOpen()) close();
  path_ = path;
  errno = 0;
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) fail("Datei kann nicht geöffnet werden");
  f_ = std::fopen(path.c_str(), "rb");
  if (!f_) fail("Datei kann nicht geöffnet werden");
  mode_ = Mode::read;
  line_ = 0;
}

void TextFile::create(const std::string& path, bool atomic) {
  if (isOpen()) close();
  path_ = path;
  atomic_ = false;
  errno = 0;
  if (atomic) {
    const int fd = replacement_.open(path);
    f_ = fdopen(fd, "wb");
    if (!f_) {
      ::close(fd);
      replacement_.discard();
      fail("Datei kann nicht angelegt werden");
    }
    atomic_ = true;
  } else {
    f_ = std::fopen(path.c_str(), "wb");
    if (!f_) fail("Datei kann nicht angelegt werden");
  }
  mode_ = Mode::write;
}

void TextFile::close() {
  if (!f_) {
    mode_ = Mode::closed;
    return;
  }
  bool ok = true;
  int code = 0;  // the first failure's, for the message
  auto check = [&](bool gut) {
    if (!gut && ok) code = errno;
    ok = ok && gut;
  };
  errno = 0;
  if (mode_ == Mode::write) {
    check(std::fflush(f_) == 0 && !std::ferror(f_));
    if (ok && atomic_ && !replacement_.direct()) check(fsync(fileno(f_)) == 0);
  }
  check(std::fclose(f_) == 0);
  f_ = nullptr;
  Mode was = mode_;
  mode_ = Mode::closed;
  if (was == Mode::write && atomic_) {
    atomic_ = false;
    if (ok) {
      replacement_.commit();
    } else {
      replacement_.discard();
      errno = code;
      fail("Fehler beim Schreiben der Datei");
    }
  } else if (!ok) {
    errno = code;
    fail("Fehler beim Schreiben der Datei");
  }
}

void TextFile::abandon() {
  if (f_) std::fclose(f_);
  f_ = nullptr;
  replacement_.discard();
  atomic_ = false;
  mode_ = Mode::closed;
}

std::string TextFile::readLine() {
  if (mode_ != Mode::read) fail("Datei nicht zum Lesen geöffnet");
  ++line_;
  std::string bytes;
  // The stream is this object's alone: read without its lock, in pieces.
  int c = getc_unlocked(f_);
  if (c == EOF) {
    errno = 0;
    if (!std::ferror(f_)) throw EndOfFile(describe("Lesen über das Dateiende hinaus", path_));
    fail("Lesefehler");
  }
  auto zulang = [this] { throw LongLine("Zeile länger als " + std::to_string(maxLine_) + " Zeichen"); };
  char stueck[256];
  size_t n = 0;
  unsigned hoch = 0;  // any byte above ASCII
  while (c != EOF && c != '\n' && c != '\r') {
    if (n == sizeof stueck) {
      bytes.append(stueck, n);
      n = 0;
      if (bytes.size() > maxLine_) zulang();
    }
    stueck[n++] = char(c);
    hoch |= unsigned(c);
    c = getc_unlocked(f_);
  }
  bytes.append(stueck, n);
  if (bytes.size() > maxLine_) zulang();
  if (c == '\r') {
    int d = getc_unlocked(f_);
    if (d != '\n' && d != EOF) std::ungetc(d, f_);
  }
  if (std::ferror(f_)) fail("Lesefehler");
  // ASCII is the same in UTF-8.
  return hoch < 0x80 ? bytes : cp1252ToUtf8(bytes);
}

bool TextFile::eof() {
  if (mode_ != Mode::read || !f_) return true;
  int c = std::fgetc(f_);
  if (c == EOF) return true;
  std::ungetc(c, f_);
  return false;
}

void TextFile::write(const std::string& text) {
  if (mode_ != Mode::write) fail("Datei nicht zum Schreiben geöffnet");
  std::string bytes = utf8ToCp1252(text);
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), f_) != bytes.size())
    fail("Fehler beim Schreiben der Datei");
}

void TextFile::writeLine(const std::string& text) { write(text + "\r\n"); }

void TextFile::writeBytes(const char* data, size_t size) {
  if (mode_ != Mode::write) fail("Datei nicht zum Schreiben geöffnet");
  if (size > 0 && std::fwrite(data, 1, size, f_) != size) fail("Fehler beim Schreiben der Datei");
}

std::string readFileBytes(const std::string& path) {
  errno = 0;
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) throw IoError(describe("Datei kann nicht geöffnet werden", path), errno);
  std::string out;
  // Room for the whole file at once: grown by appending, the string would
  // hold up to twice the file's bytes, and both while it moves.
  if (std::fseek(f, 0, SEEK_END) == 0) {
    const long groesse = std::ftell(f);
    if (groesse > 0) out.reserve(size_t(groesse) + 1);
    std::rewind(f);
  }
  char buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
  bool bad = std::ferror(f);
  std::fclose(f);
  if (bad) throw IoError(describe("Lesefehler", path));
  return out;
}

namespace {

// Writes all of the bytes; false with errno set on a failure.
bool writeAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t w = ::write(fd, data, size);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) {
      if (w == 0) errno = EIO;
      return false;
    }
    data += w;
    size -= size_t(w);
  }
  return true;
}

// Writes what fill writes to the descriptor through a FileReplacement of
// path, every step checked; fill returns false with errno set on a failure.
template <class Fill>
void replaceFile(const std::string& path, Fill fill) {
  FileReplacement r;
  const int fd = r.open(path);
  bool ok = true;
  int code = 0;  // the first failure's
  auto check = [&](bool gut) {
    if (!gut && ok) code = errno;
    ok = ok && gut;
  };
  errno = 0;
  check(fill(fd));
  if (ok && !r.direct()) check(fsync(fd) == 0);
  check(::close(fd) == 0);
  if (!ok) {
    r.discard();
    throw IoError(describe("Fehler beim Schreiben der Datei", path), code);
  }
  r.commit();
}

}  // namespace

void writeFileBytes(const std::string& path, const std::string& bytes) {
  replaceFile(path, [&](int fd) { return writeAll(fd, bytes.data(), bytes.size()); });
}

void copyFile(const std::string& from, const std::string& to) {
  errno = 0;
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) throw IoError(describe("Datei kann nicht geöffnet werden", from), errno);
  struct Zu {
    int fd;
    ~Zu() { ::close(fd); }
  } zu{in};
  replaceFile(to, [&](int fd) {
    char buf[65536];
    for (;;) {
      const ssize_t n = ::read(in, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) return false;
      if (n == 0) return true;
      if (!writeAll(fd, buf, size_t(n))) return false;
    }
  });
}

}  // namespace plat
