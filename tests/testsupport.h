#pragma once
// Test helpers: a responder that records every modal box and answers it,
// folders and text files, and transcripts of the kernel's batch trace.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include "platform/msgbox.h"
#include "platform/textfile.h"
#include "platform/window.h"
#include "plot/kern.h"
#include "util/stifte.h"
#include "util/zahltext.h"

namespace tvktest {

// Numbers in texts of outside programs and files, whatever the process's
// locale (the suite runs under a German one, where strtod stops at '.').
inline double zahlaus(const std::string& t) {
  double v = 0;
  const char* a = t.data();
  while (a < t.data() + t.size() && (*a == ' ' || *a == '+')) ++a;
  std::from_chars(a, t.data() + t.size(), v);
  return v;
}
inline std::string zahltext(double v) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}


// Records every message box and popup menu; answers with the queued button
// ids in order, or with the box's default button when the queue is empty.
class Responder : public plat::ModalResponder {
 public:
  Responder() { prev_ = plat::setModalResponder(this); }
  ~Responder() override { plat::setModalResponder(prev_); }
  Responder(const Responder&) = delete;
  Responder& operator=(const Responder&) = delete;

  int messageBox(const plat::MessageBoxRequest& req) override {
    boxes.push_back(req);
    if (answers.empty()) return req.defaultButton;
    int a = answers.front();
    answers.pop_front();
    return a;
  }
  int popupMenu(const plat::PopupMenuRequest& req) override {
    menus.push_back(req);
    if (menuAnswers.empty()) return 0;
    int a = menuAnswers.front();
    menuAnswers.pop_front();
    return a;
  }

  std::vector<plat::MessageBoxRequest> boxes;
  std::deque<int> answers;
  std::vector<plat::PopupMenuRequest> menus;
  std::deque<int> menuAnswers;

 private:
  plat::ModalResponder* prev_;
};

// A fresh folder for one test, removed afterwards.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& path() const { return path_; }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

inline TempDir::TempDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "tvkdir-XXXXXX").string();
  // Without a folder of its own the test fails: its files must not go
  // elsewhere, nor the destructor empty the temporary folder itself.
  char* d = mkdtemp(tmpl.data());
  if (!d) throw std::runtime_error("no temporary folder in " + std::filesystem::temp_directory_path().string());
  path_ = d;
}
inline TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

// While it lives, no file of this process grows past grenze bytes, as under
// "prlimit --fsize": the program takes a write beyond for a failed one.
class Groessengrenze {
 public:
  explicit Groessengrenze(rlim_t grenze) {
    getrlimit(RLIMIT_FSIZE, &vorher_);
    struct rlimit r = vorher_;
    r.rlim_cur = grenze;
    gesetzt_ = setrlimit(RLIMIT_FSIZE, &r) == 0;
  }
  ~Groessengrenze() { setrlimit(RLIMIT_FSIZE, &vorher_); }
  Groessengrenze(const Groessengrenze&) = delete;
  Groessengrenze& operator=(const Groessengrenze&) = delete;
  bool gesetzt() const { return gesetzt_; }

 private:
  struct rlimit vorher_ {};
  bool gesetzt_ = false;
};

// A file system of its own, kb kilobytes large, at ordner, which fuellen()
// fills to its last block; none (da false, warum says why) where the machine
// cannot mount one, which only root may.
class KleinePlatte {
 public:
  KleinePlatte(const std::string& ordner, int kb) : ordner_(ordner) {
    std::filesystem::create_directories(ordner);
    if (::geteuid() != 0) {
      warum = "mounting a small file system needs root";
      return;
    }
    const std::string befehl =
        "mount -t tmpfs -o size=" + std::to_string(kb) + "k tmpfs '" + ordner + "' 2>/dev/null";
    da = std::system(befehl.c_str()) == 0;
    if (!da) warum = "no file system can be mounted here";
  }
  ~KleinePlatte() {
    if (da) (void)std::system(("umount -l '" + ordner_ + "'").c_str());
  }
  KleinePlatte(const KleinePlatte&) = delete;
  KleinePlatte& operator=(const KleinePlatte&) = delete;
  // Takes every free block with a file of this name; true when the medium is full.
  bool fuellen(const std::string& name = "fuellung") const {
    std::FILE* f = std::fopen((ordner_ + "/" + name).c_str(), "wb");
    if (!f) return false;
    static const char block[4096] = {};
    while (std::fwrite(block, 1, sizeof block, f) == sizeof block) {
    }
    std::fclose(f);  // fails too: the last bytes find no room
    // The last part of a block, as far as there is room.
    f = std::fopen((ordner_ + "/" + name).c_str(), "ab");
    if (!f) return false;
    std::setvbuf(f, nullptr, _IONBF, 0);
    while (std::fwrite(block, 1, 1, f) == 1) {
    }
    std::fclose(f);
    return true;
  }
  bool da = false;
  std::string warum;

 private:
  std::string ordner_;
};

// The lines of a text file.
inline std::vector<std::string> zeilen(const std::string& datei) {
  plat::TextFile f;
  f.openRead(datei);
  std::vector<std::string> z;
  while (!f.eof()) z.push_back(f.readLine());
  f.close();
  return z;
}

// Writes the lines as a text file.
inline void schreibe(const std::string& datei, const std::vector<std::string>& z) {
  plat::TextFile f;
  f.create(datei);
  for (const std::string& s : z) f.writeLine(s);
  f.close();
}

// The program folder's resources in the source tree, with a final "/".
inline std::string ressourcen() {
  return (std::filesystem::path(TVK_TEST_DATA).parent_path().parent_path() / "resources").string() + "/";
}

// ---------------------------------------------------------------- batch-trace transcripts

// An expected transcript: keyword lines and their argument lines. A test's
// own builder derives from it (Selbst is that builder) to add its steps.
template <class Selbst>
struct Transkript {
  std::vector<std::string> z;
  Selbst& operator()(const std::string& schluessel, std::initializer_list<double> werte) {
    z.push_back(schluessel);
    z.push_back(stapelreelle(werte));
    return static_cast<Selbst&>(*this);
  }
  Selbst& operator()(const std::string& schluessel, const std::string& argumente) {
    z.push_back(schluessel);
    z.push_back(argumente);
    return static_cast<Selbst&>(*this);
  }
};

struct Erwartet : Transkript<Erwartet> {
  // The head of joinpfeil: triangle c1, c2, tip filled, then outlined.
  Erwartet& kopf(double c1x, double c1y, double c2x, double c2y, double x, double y, bool umriss = true,
                 const std::string& farbe = "0 0 0") {
    (*this)("initpoly", "")("addpoly", {c1x, c1y})("addpoly", {c2x, c2y})("addpoly", {x, y})("fuellepoly", farbe);
    if (umriss) (*this)("positn", {x, y})("join", {c1x, c1y})("join", {c2x, c2y})("join", {x, y});
    return *this;
  }
};

// The reals of an argument line.
inline std::vector<double> werte(const std::string& zeile) {
  std::vector<double> r;
  size_t i = 0;
  while (i < zeile.size()) {
    while (i < zeile.size() && zeile[i] == ' ') ++i;
    size_t j = zeile.find(' ', i + 1);
    if (i < zeile.size()) {
      double v = 0;
      textzureell(zeile.substr(i, j == std::string::npos ? std::string::npos : j - i), v, true);
      r.push_back(v);
    }
    i = j == std::string::npos ? zeile.size() : j;
  }
  return r;
}

// A picture on the batch trace whose world window x1..x2, y1..y2 fills the
// picture space; it and what vorlauf draws go to a file of their own, the
// lines written after it to the file that stapelende reads.
inline void stapelbeginnen(const TempDir& dir, double x1 = 0, double x2 = 100, double y1 = 0, double y2 = 100,
                           const std::function<void()>& vorlauf = {}) {
  tracedatei.create(dir.file("vorlauf.stp"));
  grinit("", geraet_stapel, false, 297.0, 1.0);
  pspace(0.0, 1.0, 0.0, 1.0);
  map(x1, x2, y1, y2);
  cspace(0.0, 1.0, 0.0, 1.0);
  if (vorlauf) vorlauf();
  tracedatei.close();
  tracedatei.create(dir.file("t.stp"));
}
inline std::vector<std::string> stapelende(const TempDir& dir) {
  tracedatei.close();
  return zeilen(dir.file("t.stp"));
}

// The libraries the test program is linked with (ldd of its own file), and
// those mapped into it now: for checks that a library is opened only when
// first needed.
// A text that shows a path, whole or, as boxes and dialogs show a long line,
// with the line's middle left out: in one of its lines (split at line ends
// and at the "|" of a box's text), the part before "…" ends in the path's
// beginning and the part after it begins with the path's end.
inline bool zeigtpfad(const std::string& text, const std::string& pfad) {
  if (pfad.empty()) return false;
  if (text.find(pfad) != std::string::npos) return true;
  const std::string punkte = "…";
  const std::string_view p(pfad);
  const size_t n = p.size(), mindest = std::min<size_t>(4, n);
  size_t anfang = 0;
  while (anfang <= text.size()) {
    const size_t ende = std::min(text.find_first_of("\n|", anfang), text.size());
    const std::string_view zeile = std::string_view(text).substr(anfang, ende - anfang);
    anfang = ende + 1;
    const size_t stelle = zeile.find(punkte);
    if (stelle == std::string_view::npos || zeile.find(punkte, stelle + 1) != std::string_view::npos) continue;
    const std::string_view vorn = zeile.substr(0, stelle), hinten = zeile.substr(stelle + punkte.size());
    // k characters of the path before "…", its characters from m on after it.
    for (size_t k = mindest; k <= n; ++k) {
      if (!vorn.ends_with(p.substr(0, k))) continue;
      for (size_t m = n - mindest; m >= k; --m) {
        if (hinten.starts_with(p.substr(m))) return true;
        if (m == 0) break;
      }
    }
  }
  return false;
}

// What a shell command writes to its standard output.
inline std::string befehlsausgabe(const std::string& befehl) {
  std::string text;
  if (FILE* p = popen(befehl.c_str(), "r")) {
    char puffer[4096];
    size_t n;
    while ((n = fread(puffer, 1, sizeof puffer, p)) > 0) text.append(puffer, n);
    pclose(p);
  }
  return text;
}
inline std::string gebundenebibliotheken() {
  return befehlsausgabe("ldd /proc/" + std::to_string(getpid()) + "/exe");
}
// A key pressed with Alt held, where the keyboard focus is.
inline void altTaste(int vk) {
  plat::user::keyDown(plat::VK_MENU);
  plat::user::keyPress(vk);
  plat::user::keyUp(plat::VK_MENU);
}

inline std::string geladenebibliotheken() {
  std::ifstream f("/proc/self/maps");
  std::stringstream s;
  s << f.rdbuf();
  return s.str();
}

}  // namespace tvktest
