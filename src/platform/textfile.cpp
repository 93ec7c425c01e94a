#include "platform/textfile.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <mutex>
#include <random>
#include <set>
#include <vector>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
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

namespace {

namespace fs = std::filesystem;

// The program's own rule for an existing file (see writeRefusal).
int refusal(const std::string& path, const struct stat& st) {
  if (!(st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH))) return EACCES;
  errno = 0;
  if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) return errno ? errno : EACCES;
  return 0;
}

// The longest file name the folder takes.
size_t longestName(int folder) {
  const long n = ::fpathconf(folder, _PC_NAME_MAX);
  return n > 0 ? size_t(n) : size_t(NAME_MAX);
}

// A new file in folder named after name: name, ".~" and six random
// characters, name shortened (at a character's start, so that it stays
// UTF-8) where the folder's limit demands. -1 with errno set when the folder
// refuses it.
int createTemporary(int folder, const std::string& name, mode_t mode, std::string& tmp) {
  static const char zeichen[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  thread_local std::mt19937_64 zufall{std::random_device{}()};
  constexpr size_t anhang = 8;
  std::string stamm = name;
  const size_t grenze = longestName(folder);
  if (stamm.size() + anhang > grenze) {
    size_t n = grenze > anhang ? grenze - anhang : 0;
    while (n > 0 && (static_cast<unsigned char>(stamm[n]) & 0xC0) == 0x80) --n;
    stamm.resize(n);
  }
  for (int versuch = 0; versuch < 100; ++versuch) {
    tmp = stamm + ".~";
    for (size_t i = 2; i < anhang; ++i) tmp += zeichen[zufall() % (sizeof zeichen - 1)];
    const int fd = ::openat(folder, tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd >= 0) return fd;
    if (errno != EEXIST) break;
  }
  tmp.clear();
  return -1;
}

// The extended attributes of the file alt, given to fd; false where one
// cannot be set. A file system without them has none to keep.
bool keepXattrs(int fd, const std::string& alt) {
  ssize_t n = ::listxattr(alt.c_str(), nullptr, 0);
  if (n < 0) return errno == ENOTSUP;
  std::vector<char> namen(size_t(n) + 1);
  n = ::listxattr(alt.c_str(), namen.data(), namen.size());
  if (n < 0) return false;
  for (const char* name = namen.data(); name < namen.data() + n; name += std::strlen(name) + 1) {
    ssize_t m = ::getxattr(alt.c_str(), name, nullptr, 0);
    std::vector<char> wert(m > 0 ? size_t(m) : 1);
    if (m >= 0) m = ::getxattr(alt.c_str(), name, wert.data(), wert.size());
    if (m < 0) {
      if (errno == ENODATA) continue;  // gone meanwhile
      return false;
    }
    if (::fsetxattr(fd, name, wert.data(), size_t(m), 0) != 0 && errno != ENOTSUP) return false;
  }
  return true;
}

// Gives the new file fd what the user's system set on the file alt: owner
// and group, mode, extended attributes; false where one cannot be kept.
bool keepAttributes(int fd, const std::string& alt, const struct stat& st) {
  struct stat neu;
  if (::fstat(fd, &neu) != 0) return false;
  if (neu.st_uid != st.st_uid || neu.st_gid != st.st_gid) {
    const uid_t owner = neu.st_uid == st.st_uid ? uid_t(-1) : st.st_uid;
    const gid_t group = neu.st_gid == st.st_gid ? gid_t(-1) : st.st_gid;
    if (::fchown(fd, owner, group) != 0) return false;
  }
  // After the owner: a change of owner clears the set-id bits.
  if (::fchmod(fd, st.st_mode & 07777) != 0) return false;
  return keepXattrs(fd, alt);
}

// The files a write in place left incomplete, by their targets: a box about
// one of them says so until a write of it succeeds.
std::mutex unvollstaendigSperre;
std::set<std::string>& unvollstaendige() {
  static std::set<std::string> s;
  return s;
}
void unvollstaendig(const std::string& ziel, bool ist) {
  const std::lock_guard<std::mutex> sperre(unvollstaendigSperre);
  if (ist)
    unvollstaendige().insert(ziel);
  else
    unvollstaendige().erase(ziel);
}
bool istUnvollstaendig(const std::string& ziel) {
  const std::lock_guard<std::mutex> sperre(unvollstaendigSperre);
  return unvollstaendige().count(ziel) > 0;
}

// Writes all of the bytes at offset, or at the descriptor's position where
// offset is negative; false with errno set on a failure.
bool writeAll(int fd, const char* data, size_t size, off_t offset = -1) {
  while (size > 0) {
    const ssize_t w = offset < 0 ? ::write(fd, data, size) : ::pwrite(fd, data, size, offset);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) {
      if (w == 0) errno = EIO;
      return false;
    }
    data += w;
    size -= size_t(w);
    if (offset >= 0) offset += w;
  }
  return true;
}

// Room in fd, whose length is alt, for neu bytes, before any of its bytes is
// overwritten: within the file-size limit, and every block of the longer of
// both lengths allocated. 0, or the reason (errno) why they do not fit; the
// file then has its old length and content.
int platzreservieren(int fd, off_t alt, off_t neu) {
  struct rlimit grenze;
  if (::getrlimit(RLIMIT_FSIZE, &grenze) == 0 && grenze.rlim_cur != RLIM_INFINITY && rlim_t(neu) > grenze.rlim_cur)
    return EFBIG;
  const off_t bis = std::max(alt, neu);
  if (bis == 0) return 0;
  int r;
  while ((r = ::fallocate(fd, 0, 0, bis)) != 0 && errno == EINTR) {
  }
  if (r == 0) return 0;
  int code = errno;
  if (code == EOPNOTSUPP || code == ENOSYS) {
    // A file system that cannot reserve: the new length is written beyond
    // the old end, which its old blocks hold already.
    code = 0;
    static const char nullen[65536] = {};
    for (off_t pos = alt; pos < neu && code == 0;) {
      const size_t n = size_t(std::min<off_t>(neu - pos, off_t(sizeof nullen)));
      if (!writeAll(fd, nullen, n, pos)) code = errno;
      pos += off_t(n);
    }
    if (code == 0) return 0;
  }
  struct stat st;
  if (::fstat(fd, &st) == 0 && st.st_size != alt) (void)!::ftruncate(fd, alt);
  return code;
}

}  // namespace

int writeRefusal(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return 0;
  return refusal(path, st);
}

int FileReplacement::open(const std::string& path) {
  discard();
  direct_ = false;
  target_ = writeTarget(path);
  auto scheitern = [&](const char* what, int code) {
    discard();
    errno = code;
    throw IoError(describe(what, path), code);
  };
  errno = 0;
  struct stat st;
  const bool da = ::stat(target_.c_str(), &st) == 0;
  if (da && !S_ISREG(st.st_mode)) {
    // A device or a fifo takes the bytes itself; a fifo nobody reads is
    // refused at once instead of blocking.
    const int fd = ::open(target_.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) scheitern("Datei kann nicht angelegt werden", errno);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    direct_ = true;
    return fd;
  }
  if (da) {
    if (const int code = refusal(target_, st)) scheitern("Datei ist schreibgeschützt", code);
  }
  const fs::path ziel(target_);
  name_ = ziel.filename().string();
  folder_ = ::open(ziel.parent_path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (folder_ < 0) scheitern("Datei kann nicht angelegt werden", errno);
  if (name_.empty()) scheitern("Datei kann nicht angelegt werden", EISDIR);
  if (name_.size() > longestName(folder_)) scheitern("Datei kann nicht angelegt werden", ENAMETOOLONG);
  // Another name of the file would keep the old content beside a new file.
  if (!da || st.st_nlink <= 1) {
    // Private until it has the old file's owner and mode.
    const int fd = createTemporary(folder_, name_, da ? 0600 : 0666, tmp_);
    if (fd >= 0) {
      if (!da || keepAttributes(fd, target_, st)) return fd;
      ::close(fd);
      ::unlinkat(folder_, tmp_.c_str(), 0);
      tmp_.clear();
    } else if (!da || (errno != EACCES && errno != EPERM)) {
      scheitern("Datei kann nicht angelegt werden", errno);
    }
  }
  return openInPlace(path);
}

int FileReplacement::openInPlace(const std::string& path) {
  errno = 0;
  const int ziel = ::openat(folder_, name_.c_str(), O_WRONLY | O_CLOEXEC);
  int code = errno;
  if (ziel >= 0) {
    // The new content is gathered in memory first: the file's old bytes are
    // overwritten only once all of the new ones are there and fit.
    const int fd = ::memfd_create("tvk-speichern", MFD_CLOEXEC);
    code = errno;
    if (fd >= 0) {
      gathered_ = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
      code = errno;
      if (gathered_ >= 0) {
        self_ = ziel;
        return fd;
      }
      ::close(fd);
    }
    ::close(ziel);
  }
  discard();
  errno = code;
  throw IoError(describe("Datei kann nicht angelegt werden", path), code);
}

// The gathered content over the target's; 0 or the failure's errno. A
// failure before the first byte is overwritten leaves the old file.
int FileReplacement::writeInPlace() {
  struct stat alt, neu;
  if (::fstat(self_, &alt) != 0 || ::fstat(gathered_, &neu) != 0) return errno;
  if (const int code = platzreservieren(self_, alt.st_size, neu.st_size)) return code;
  // From the first byte on, a failure leaves neither the old content nor the new.
  std::vector<char> puffer(size_t(1) << 16);
  bool ok = true;
  for (off_t pos = 0; ok && pos < neu.st_size;) {
    const ssize_t n = ::pread(gathered_, puffer.data(), std::min<size_t>(puffer.size(), size_t(neu.st_size - pos)), pos);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      ok = false;
      break;
    }
    ok = writeAll(self_, puffer.data(), size_t(n), pos);
    pos += n;
  }
  // What the old content had beyond the new goes.
  ok = ok && (alt.st_size <= neu.st_size || ::ftruncate(self_, neu.st_size) == 0) && ::fsync(self_) == 0;
  int code = ok ? 0 : (errno ? errno : EIO);
  if (::close(self_) != 0 && ok) code = errno ? errno : EIO;
  self_ = -1;
  unvollstaendig(target_, code != 0);
  return code;
}

void FileReplacement::commit() {
  if (direct_) return;
  errno = 0;
  bool ok = true;
  int code = 0;
  if (self_ >= 0) {
    code = writeInPlace();
    ok = code == 0;
  } else if (!tmp_.empty()) {
    ok = ::renameat(folder_, tmp_.c_str(), folder_, name_.c_str()) == 0;
    code = errno;
    if (ok) {
      tmp_.clear();
      unvollstaendig(target_, false);
      // The new name on the disk too; the file is in place whatever this
      // answers (some file systems cannot sync a folder).
      const int lesbar = ::openat(folder_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      if (lesbar >= 0) {
        ::fsync(lesbar);
        ::close(lesbar);
      }
    }
  }
  discard();
  if (!ok) {
    errno = code;
    throw IoError(describe("Fehler beim Schreiben der Datei", target_), code);
  }
}

void FileReplacement::discard() {
  if (!tmp_.empty()) ::unlinkat(folder_, tmp_.c_str(), 0);
  tmp_.clear();
  if (self_ >= 0) ::close(self_);
  self_ = -1;
  if (gathered_ >= 0) ::close(gathered_);
  gathered_ = -1;
  if (folder_ >= 0) ::close(folder_);
  folder_ = -1;
}

TextFile::~TextFile() {
  if (mode_ == Mode::write && atomic_) {
    abandon();
  } else if (f_) {
    std::fclose(f_);
  }
  std::free(memoryBuffer_);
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
    case ELOOP: return "Zu viele symbolische Verknüpfungen !";
    case ENAMETOOLONG: return "Dateiname ist zu lang !";
    case ENOTDIR: return "Ein Teil des Pfads ist kein Ordner !";
    case EISDIR: return "Der Name ist der eines Ordners !";
    case EIO: return "Ein-/Ausgabefehler des Datenträgers !";
    case EEXIST: return "Datei existiert bereits !";
    case EBUSY:
    case ETXTBSY: return "Datei ist in Benutzung !";
    case EMFILE:
    case ENFILE: return "Zu viele offene Dateien !";
    case ENOMEM: return "Zu wenig Speicher !";
    case ENXIO:
    case ENODEV: return "Gerät nicht bereit !";
    default: {
      char zahl[16];
      const auto r = std::to_chars(zahl, zahl + sizeof zahl, code);
      return "Systemfehler " + std::string(zahl, r.ptr) + " !";
    }
  }
}

namespace {

// The reason, with what stood in the way of a write to path.
std::string grundMitHindernis(int code, const std::string& path) {
  std::string grund = ioErrorReason(code);
  // A refusal that the file's or the folder's rights explain is said as
  // that one reason; beside another failure it is added.
  const bool verweigert = code == EACCES || code == EPERM;
  auto zeile = [&grund, verweigert](const std::string& z) {
    grund = verweigert || grund.empty() ? z : grund + "|" + z;
  };
  // The medium is the one reason where it refuses.
  if (code == EROFS || path.empty()) return grund;
  std::string ziel;
  try {
    ziel = writeTarget(path);
  } catch (const IoError&) {
    return grund;
  }
  struct stat st;
  if (::stat(ziel.c_str(), &st) == 0) {
    if (S_ISREG(st.st_mode) && refusal(ziel, st) == EACCES) zeile("Datei ist schreibgeschützt !");
    return grund;
  }
  // A new file: its folder may refuse it.
  const std::string ordner = fs::path(ziel).parent_path().string();
  if (verweigert && ::faccessat(AT_FDCWD, ordner.c_str(), W_OK | X_OK, AT_EACCESS) != 0 &&
      errno == EACCES)
    zeile("Ordner " + ordner + " ist schreibgeschützt !");
  return grund;
}

}  // namespace

std::string ioErrorReason(int code, const std::string& path) {
  std::string grund = grundMitHindernis(code, path);
  if (code == 0 || path.empty()) return grund;
  try {
    const std::string ziel = writeTarget(path);
    if (istUnvollstaendig(ziel)) {
      if (!grund.empty()) grund += '|';
      grund.append("Datei ").append(ziel).append(" ist jetzt unvollständig !");
    }
  } catch (const IoError&) {
  }
  return grund;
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

void TextFile::createInMemory() {
  if (isOpen()) close();
  path_.clear();
  atomic_ = false;
  memory_.clear();
  errno = 0;
  f_ = open_memstream(&memoryBuffer_, &memorySize_);
  if (!f_) fail("Kein Speicher für den Text");
  inMemory_ = true;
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
  if (inMemory_) {
    inMemory_ = false;
    if (ok && memoryBuffer_) memory_.assign(memoryBuffer_, memorySize_);
    std::free(memoryBuffer_);
    memoryBuffer_ = nullptr;
    memorySize_ = 0;
  }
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
  std::free(memoryBuffer_);
  memoryBuffer_ = nullptr;
  memorySize_ = 0;
  inMemory_ = false;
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
