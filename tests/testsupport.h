#pragma once
// Test helpers: a responder that records every modal box and answers it.
#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include <stdlib.h>

#include "platform/msgbox.h"
#include "platform/textfile.h"

namespace tvktest {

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
  char* d = mkdtemp(tmpl.data());
  path_ = d ? std::filesystem::path(d) : std::filesystem::temp_directory_path();
}
inline TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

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

}  // namespace tvktest
