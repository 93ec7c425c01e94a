// Nothing is lost when the system runs short: the program started under a
// file-size limit survives a save past it; a data file with a second name
// that a save cannot complete keeps its old content under both names; an
// edit made while the temporary folder takes nothing is still warned about
// at "Beenden".
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "app/befehle.h"
#include "app/blattglobale.h"
#include "app/datendatei.h"
#include "bedienung.h"
#include "calc/laermwand.h"
#include "minicad/kopcad.h"
#include "platform/textfile.h"
#include "platform/window.h"
#include "programm.h"
#include "testsupport.h"
#include "util/globale.h"

namespace {

using namespace plat;
using shelltest::Bedienung;
using Nutzer = shelltest::Dateibedienung;
namespace fs = std::filesystem;

class Speichergrenzen : public shelltest::Programm {
 protected:
  void SetUp() override {
    Programm::SetUp();
    anfang.reset();  // the user of the start gives way to this test's
  }
  static void befehl(uint32_t id) { sendMessage(hauptfenster, WM_COMMAND, id, 0); }
  // A line drawn on the sheet with the page editor's line tool.
  static void linieziehen() {
    if (!mykopcad->aktiv()) befehl(bef_mincad);
    ASSERT_TRUE(mykopcad->aktiv());
    invalidateRect(blattfenster, true);
    processEvents();
    auto ikone = [](int32_t id) { sendMessage(mykopcad->hhwndback, WM_COMMAND, WParam(id), 0); };
    ikone(110);
    const Rect r = getClientRect(blattfenster);
    const int x = (r.left + r.right) / 3, y = (r.top + r.bottom) / 3;
    sendMessage(blattfenster, WM_LBUTTONDOWN, MK_LBUTTON, makelparam(x, y));
    for (int k = 1; k <= 4; ++k) sendMessage(blattfenster, WM_MOUSEMOVE, MK_LBUTTON, makelparam(x + 20 * k, y + 10 * k));
    sendMessage(blattfenster, WM_LBUTTONUP, 0, makelparam(x + 80, y + 40));
    ikone(101);
    ASSERT_FALSE(mykopcad->gesichert());
  }
  // "Beenden" answered "nein": whether it warned of unsaved data.
  static bool warntbeimbeenden() {
    Bedienung n;
    n.schritte.push_back(Bedienung::knopf("nein"));
    befehl(bef_beenden);
    EXPECT_TRUE(isWindow(blattfenster));
    const std::vector<shelltest::Dialogbild> frage = n.mit("Bestätigen");
    EXPECT_EQ(frage.size(), 1u);
    return frage.size() == 1 && frage[0].enthaelt("Daten noch nicht gesichert !");
  }
  // "Speichern unter" onto pfad; the error boxes it showed.
  static std::vector<shelltest::Dialogbild> speichernunter(const std::string& pfad) {
    Nutzer n;
    n.datei = pfad;
    befehl(bef_speichernunter);
    return n.mit("Fehler");
  }
  static std::vector<std::string> namen(const fs::path& ordner) {
    std::vector<std::string> n;
    for (const auto& e : fs::directory_iterator(ordner)) n.push_back(e.path().filename().string());
    std::sort(n.begin(), n.end());
    return n;
  }
};

// In the description dialog: the text typed, then OK.
Bedienung::Schritt beschreibung(const std::string& text) {
  return [text](Hwnd h) {
    for (int id = 1; id <= 400; ++id)
      if (Hwnd c = getDlgItem(h, id); c && getWindowText(c) == datensatzbezeichnung) user::typeText(c, text);
    Bedienung::klicke(h, "OK");
  };
}

// Runs this test program's test filter in a process of its own, as a shell
// with this file-size limit starts it (the limit's signal as the shell
// leaves it to the program), with the variable TVK_GRENZDATEI set to datei;
// its status (as waitpid gives it) and its output.
int kindprozess(const std::string& filter, rlim_t grenze, const std::string& datei, std::string& ausgabe) {
  const std::string selbst = fs::read_symlink("/proc/self/exe").string();
  const std::string filterarg = "--gtest_filter=" + filter;
  // Everything the child needs is made before the fork.
  std::vector<std::string> umgebung;
  for (char** e = environ; *e; ++e) {
    const std::string v = *e;
    // The child runs its one test whichever shard of the suite this is.
    if (v.rfind("GTEST_TOTAL_SHARDS=", 0) == 0 || v.rfind("GTEST_SHARD_INDEX=", 0) == 0 ||
        v.rfind("TVK_GRENZDATEI=", 0) == 0)
      continue;
    umgebung.push_back(v);
  }
  umgebung.push_back("TVK_GRENZDATEI=" + datei);
  std::vector<char*> envp;
  for (std::string& v : umgebung) envp.push_back(v.data());
  envp.push_back(nullptr);
  std::vector<char*> argv = {const_cast<char*>(selbst.c_str()), const_cast<char*>(filterarg.c_str()), nullptr};
  struct rlimit limit {};
  getrlimit(RLIMIT_FSIZE, &limit);
  limit.rlim_cur = grenze;

  int rohr[2];
  if (::pipe2(rohr, O_CLOEXEC) != 0) return -1;
  const pid_t kind = ::fork();
  if (kind < 0) return -1;
  if (kind == 0) {
    ::dup2(rohr[1], 1);
    ::dup2(rohr[1], 2);
    ::signal(SIGXFSZ, SIG_DFL);
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(126);
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  ::close(rohr[1]);
  char puffer[4096];
  for (;;) {
    const ssize_t n = ::read(rohr[0], puffer, sizeof puffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    ausgabe.append(puffer, size_t(n));
  }
  ::close(rohr[0]);
  int status = 0;
  while (::waitpid(kind, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

}  // namespace

// The child of the next test: the data file loaded, a line drawn, Ctrl+S.
TEST_F(Speichergrenzen, KindSpeichertUnterDerGrenze) {
  const char* datei = std::getenv("TVK_GRENZDATEI");
  if (!datei) GTEST_SKIP() << "run by ProgrammUebersteht...";
  const std::string alt = readFileBytes(datei);
  Nutzer n;
  n.datei = datei;
  befehl(bef_laden);
  ASSERT_EQ(datendatei, datei);
  linieziehen();
  setKeyState(VK_CONTROL, true);
  sendMessage(blattfenster, WM_KEYDOWN, WParam('S'), 0);
  setKeyState(VK_CONTROL, false);
  const std::vector<shelltest::Dialogbild> boxen = n.mit("Fehler");
  ASSERT_EQ(boxen.size(), 1u);
  EXPECT_TRUE(boxen[0].enthaelt("Fehler beim Speichern der Datei"));
  EXPECT_TRUE(boxen[0].zeigtpfad(datei));
  EXPECT_TRUE(boxen[0].enthaelt("Datei ist zu groß !"));
  EXPECT_EQ(readFileBytes(datei), alt);
  EXPECT_FALSE(mykopcad->gesichert());
  EXPECT_EQ(mykopcad->CUndoliste->Count(), 1);
  EXPECT_TRUE(warntbeimbeenden());
}

// The program started under a file-size limit (as "prlimit --fsize" starts
// it) that its data file reaches: the save of a line drawn says "Datei ist
// zu groß !" and the program goes on, with the old file and nothing beside it.
TEST_F(Speichergrenzen, ProgrammUeberstehtDieDateigroessengrenze) {
  if (std::getenv("TVK_GRENZDATEI")) GTEST_SKIP() << "the child runs the other test";
  const std::string datei = tmp.file("wand.tvk_lsw");
  ASSERT_TRUE(speichernunter(datei).empty());
  const std::string alt = readFileBytes(datei);
  std::string ausgabe;
  const int status = kindprozess("Speichergrenzen.KindSpeichertUnterDerGrenze", alt.size(), datei, ausgabe);
  ASSERT_NE(status, -1) << "no child process";
  EXPECT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status) << "\n" << ausgabe;
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << ausgabe;
  EXPECT_NE(ausgabe.find("[  PASSED  ] 1 test"), std::string::npos) << ausgabe;
  EXPECT_EQ(readFileBytes(datei), alt);
  EXPECT_EQ(namen(tmp.path()), std::vector<std::string>{"wand.tvk_lsw"});
}

// "Speichern unter" onto a data file with a second name: a file-size limit
// between the old and the new length, and a disk without room for the new
// content, refuse the save with the reason; both names keep the old content
// byte for byte, the data set its name, and the drawing stays unsaved.
TEST_F(Speichergrenzen, ZweiNamenBehaltenDenAltenInhalt) {
  const std::string a = tmp.file("a.tvk_lsw"), b = tmp.file("b.tvk_lsw");
  ASSERT_TRUE(speichernunter(a).empty());
  fs::create_hard_link(a, b);
  const std::string alt = readFileBytes(a);
  linieziehen();
  {
    tvktest::Groessengrenze g(alt.size());
    ASSERT_TRUE(g.gesetzt());
    const std::vector<shelltest::Dialogbild> boxen = speichernunter(b);
    ASSERT_EQ(boxen.size(), 1u);
    EXPECT_TRUE(boxen[0].zeigtpfad(b));
    EXPECT_TRUE(boxen[0].enthaelt("Datei ist zu groß !"));
    EXPECT_FALSE(boxen[0].enthaelt("unvollständig"));
  }
  EXPECT_EQ(readFileBytes(a), alt);
  EXPECT_EQ(readFileBytes(b), alt);
  EXPECT_EQ(fs::hard_link_count(a), 2u);
  EXPECT_EQ(namen(tmp.path()), (std::vector<std::string>{"a.tvk_lsw", "b.tvk_lsw"}));
  EXPECT_EQ(datendatei, a);
  EXPECT_FALSE(mykopcad->gesichert());

  // On a disk whose last block the old content's neighbour took.
  tvktest::KleinePlatte platte(tmp.file("platte"), 64);
  if (platte.da) {
    const std::string c = tmp.file("platte/c.tvk_lsw"), d = tmp.file("platte/d.tvk_lsw");
    const std::string kurz = alt.substr(0, 3000);
    writeFileBytes(c, kurz);
    fs::create_hard_link(c, d);
    ASSERT_TRUE(platte.fuellen());
    const std::vector<shelltest::Dialogbild> boxen = speichernunter(d);
    ASSERT_EQ(boxen.size(), 1u);
    EXPECT_TRUE(boxen[0].zeigtpfad(d));
    EXPECT_TRUE(boxen[0].enthaelt("Datenträger ist voll !"));
    EXPECT_FALSE(boxen[0].enthaelt("unvollständig"));
    EXPECT_EQ(readFileBytes(c), kurz);
    EXPECT_EQ(readFileBytes(d), kurz);
    EXPECT_EQ(namen(tmp.path() / "platte"), (std::vector<std::string>{"c.tvk_lsw", "d.tvk_lsw", "fuellung"}));
    EXPECT_EQ(datendatei, a);
    EXPECT_FALSE(mykopcad->gesichert());
  } else {
    std::cout << "[ SKIP     ] full disk: " << platte.warum << "\n";
  }

  // With room, both names take the new content, and the drawing is saved.
  ASSERT_TRUE(speichernunter(b).empty());
  EXPECT_EQ(datendatei, b);
  EXPECT_GT(readFileBytes(a).size(), alt.size());
  EXPECT_EQ(readFileBytes(a), readFileBytes(b));
  EXPECT_TRUE(mykopcad->gesichert());
}

// The temporary folder at a folder that does not exist, and at a full disk:
// a new description of the data set is still warned about at "Beenden".
TEST_F(Speichergrenzen, AenderungOhneTemporaerenOrdnerWirdGewarnt) {
  ASSERT_TRUE(speichernunter(tmp.file("wand.tvk_lsw")).empty());
  tvktest::KleinePlatte platte(tmp.file("platte"), 64);
  std::vector<std::pair<std::string, std::string>> ordner = {{"no folder", tmp.file("fehlt")}};
  if (platte.da && platte.fuellen())
    ordner.push_back({"full disk", tmp.file("platte")});
  else
    std::cout << "[ SKIP     ] full disk: " << platte.warum << "\n";
  const char* tmpdir = std::getenv("TMPDIR");
  const std::string vorher = tmpdir ? tmpdir : "";
  for (const auto& [art, pfad] : ordner) {
    SCOPED_TRACE(art);
    ASSERT_EQ(geaendert, 0);
    setenv("TMPDIR", pfad.c_str(), 1);
    {
      Bedienung n;
      n.schritte.push_back(beschreibung("Wand ohne Zwischenablage, " + art));
      befehl(bef_datensatzbeschreibung);
      EXPECT_TRUE(n.schritte.empty());
    }
    EXPECT_EQ(datensatzbezeichnung, "Wand ohne Zwischenablage, " + art);
    EXPECT_EQ(geaendert, 1);
    EXPECT_TRUE(warntbeimbeenden());
    if (tmpdir)
      setenv("TMPDIR", vorher.c_str(), 1);
    else
      unsetenv("TMPDIR");
    Nutzer n;
    befehl(bef_speichern);
    EXPECT_TRUE(n.mit("Fehler").empty());
  }
}
