#include "platform/textfile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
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

TextFile::~TextFile() {
  if (mode_ == Mode::write && !tmpPath_.empty()) {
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
  tmpPath_.clear();
  errno = 0;
  if (atomic) {
    std::string tmpl = path + ".~XXXXXX";
    int fd = mkstemp(tmpl.data());
    if (fd < 0) fail("Datei kann nicht angelegt werden");
    f_ = fdopen(fd, "wb");
    if (!f_) {
      ::close(fd);
      std::remove(tmpl.c_str());
      fail("Datei kann nicht angelegt werden");
    }
    tmpPath_ = tmpl;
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
    if (ok && !tmpPath_.empty()) check(fsync(fileno(f_)) == 0);
  }
  check(std::fclose(f_) == 0);
  f_ = nullptr;
  Mode was = mode_;
  mode_ = Mode::closed;
  if (was == Mode::write && !tmpPath_.empty()) {
    std::string tmp = tmpPath_;
    tmpPath_.clear();
    if (ok) {
      // Keep the permissions of the file being replaced.
      std::error_code ec;
      auto perms = std::filesystem::status(path_, ec).permissions();
      if (!ec && perms != std::filesystem::perms::unknown)
        std::filesystem::permissions(tmp, perms, ec);
      else
        std::filesystem::permissions(tmp,
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                         std::filesystem::perms::group_read | std::filesystem::perms::others_read,
                                     ec);
      check(std::rename(tmp.c_str(), path_.c_str()) == 0);
    }
    if (!ok) {
      std::remove(tmp.c_str());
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
  if (!tmpPath_.empty()) std::remove(tmpPath_.c_str());
  tmpPath_.clear();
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

void writeFileBytes(const std::string& path, const std::string& bytes) {
  std::string tmpl = path + ".~XXXXXX";
  errno = 0;
  int fd = mkstemp(tmpl.data());
  if (fd < 0) throw IoError(describe("Datei kann nicht angelegt werden", path), errno);
  size_t done = 0;
  bool ok = true;
  int code = 0;  // the first failure's
  auto check = [&](bool gut) {
    if (!gut && ok) code = errno;
    ok = ok && gut;
  };
  while (ok && done < bytes.size()) {
    ssize_t w = ::write(fd, bytes.data() + done, bytes.size() - done);
    check(w > 0);
    if (w > 0) done += size_t(w);
  }
  if (ok) check(fsync(fd) == 0);
  check(::close(fd) == 0);
  if (ok) {
    std::error_code ec;
    std::filesystem::permissions(tmpl,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                     std::filesystem::perms::group_read | std::filesystem::perms::others_read,
                                 ec);
    check(std::rename(tmpl.c_str(), path.c_str()) == 0);
  }
  if (!ok) {
    std::remove(tmpl.c_str());
    errno = code;
    throw IoError(describe("Fehler beim Schreiben der Datei", path), code);
  }
}

}  // namespace plat
