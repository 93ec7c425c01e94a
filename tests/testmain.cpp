// Test main: runs without a display, with private runtime, configuration and
// temporary folders, so the settings store never touches the user's real one. A box or
// dialog that no test expected fails the running test at once, with its
// caption and text, and is answered like Escape, so no test can wait on it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "app/calcanzeige.h"
#include "app/objektdialoge.h"
#include "dialogs/meldeanzeige.h"
#include "output/ausgabegeraete.h"
#include "platform/app.h"
#include "platform/system.h"
#include "platform/commondlg.h"
#include "platform/msgbox.h"
#include "platform/window.h"

namespace {

class FallbackResponder : public plat::ModalResponder {
 public:
  int messageBox(const plat::MessageBoxRequest& req) override {
    ADD_FAILURE() << "Unerwartete Meldung \"" << req.caption << "\": " << req.text;
    for (int b : {plat::IDCANCEL, plat::IDNO})
      for (int id : req.buttons)
        if (id == b) return id;
    return req.buttons.empty() ? plat::IDCANCEL : req.buttons.front();
  }
  int popupMenu(const plat::PopupMenuRequest&) override {
    ADD_FAILURE() << "Unerwartetes Kontextmenü";
    return 0;
  }
  // The dialog gets Escape afterwards.
  void dialog(plat::Hwnd dlg) override {
    ADD_FAILURE() << "Unerwarteter Dialog \"" << plat::getWindowText(dlg) << "\"";
  }
  bool fontDialog(plat::LogFont&) override {
    ADD_FAILURE() << "Unerwarteter Schriftdialog";
    return false;
  }
  std::string fileDialog(plat::FileDialogRequest& req) override {
    ADD_FAILURE() << "Unerwarteter Dateidialog \"" << req.title << "\"";
    return {};
  }
  bool colorDialog(plat::ColorRef&, std::array<plat::ColorRef, 16>&, const std::string& caption) override {
    ADD_FAILURE() << "Unerwarteter Farbdialog \"" << caption << "\"";
    return false;
  }
};

// No test sees the machine's printers, its default printer or the user's
// printer options: the spooler's library asks a socket of this run that
// nobody serves and reads its client and option files from folders of this
// run. Tests that need queues start a spooler of their own.
void ohnedruckerdermaschine(const std::filesystem::path& root) {
  namespace fs = std::filesystem;
  fs::create_directories(root / "cups");
  fs::create_directories(root / "home");
  setenv("CUPS_SERVER", (root / "cups" / "niemand.sock").c_str(), 1);
  setenv("CUPS_SERVERROOT", (root / "cups").c_str(), 1);
  setenv("HOME", (root / "home").c_str(), 1);
  unsetenv("PRINTER");
  unsetenv("LPDEST");
}

// Each test leaves the process in the folder it found it in: the file
// dialogs make the chosen file's folder the current one, and a test's
// temporary folder removed afterwards would be the folder every shell that a
// later test starts is in.
class Arbeitsordner : public ::testing::EmptyTestEventListener {
 public:
  void OnTestStart(const ::testing::TestInfo&) override {
    std::error_code ec;
    vorher_ = std::filesystem::current_path(ec);
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    std::error_code ec;
    if (!vorher_.empty()) std::filesystem::current_path(vorher_, ec);
  }

 private:
  std::filesystem::path vorher_;
};

// A run whose every test was skipped (say, one that needs a print spooler
// this machine cannot start) says so to ctest rather than passing.
constexpr int alleuebersprungen = 77;

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  std::string tmpl = (fs::temp_directory_path() / "tvktest-XXXXXX").string();
  char* dir = mkdtemp(tmpl.data());
  if (!dir) return 2;
  fs::path root(dir);
  fs::create_directories(root / "runtime");
  fs::create_directories(root / "config");
  fs::create_directories(root / "tmp");
  fs::permissions(root / "runtime", fs::perms::owner_all, fs::perm_options::replace);
  // Every temporary file of the tests, and of the tools they start, goes into
  // this run's folder: nothing stays behind, and runs at once never meet. A
  // print spooler's filters run as another user and must pass through it.
  fs::permissions(root, fs::perms::owner_all | fs::perms::others_exec | fs::perms::group_exec,
                  fs::perm_options::replace);
  setenv("TMPDIR", (root / "tmp").c_str(), 1);
  setenv("TEST_TMPDIR", (root / "tmp").c_str(), 1);
  setenv("XDG_RUNTIME_DIR", (root / "runtime").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  ohnedruckerdermaschine(root);
  plat::initApplication(argc, argv);
  // Boxes and progress of the engine go to the dialogs, as in the program.
  meldeanzeigeeinrichten();
  ausgabegeraeteeinrichten();
  calcanzeigeeinrichten();
  objektdialogeeinrichten();
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new Arbeitsordner);
  // The test runner's own options name no data file.
  plat::setCommandLineArgs(argc, argv);
  FallbackResponder fallback;
  plat::setModalResponder(&fallback);
  int rc = RUN_ALL_TESTS();
  const ::testing::UnitTest& lauf = *::testing::UnitTest::GetInstance();
  if (rc == 0 && lauf.test_to_run_count() > 0 && lauf.skipped_test_count() == lauf.test_to_run_count())
    rc = alleuebersprungen;
  plat::setModalResponder(nullptr);
  std::error_code ec;
  fs::remove_all(root, ec);
  return rc;
}
