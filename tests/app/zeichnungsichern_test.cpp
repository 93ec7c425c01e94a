// A line drawn in the page drawing, then a save that fails only at its end
// (the file may not grow to its full size, the device is full): the box
// names the file, and the drawing stays unsaved with its undo and redo
// steps, for the data file and for the page editor's own drawing file.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/befehle.h"
#include "app/blattglobale.h"
#include "app/datendatei.h"
#include "bedienung.h"
#include "calc/laermwand.h"
#include "minicad/kopcad.h"
#include "platform/window.h"
#include "programm.h"
#include "testsupport.h"
#include "util/globale.h"

namespace {

using namespace plat;
using shelltest::Bedienung;
using Nutzer = shelltest::Dateibedienung;
namespace fs = std::filesystem;

using tvktest::Groessengrenze;

class Zeichnungsichern : public shelltest::Programm {
 protected:
  void SetUp() override {
    Programm::SetUp();
    anfang.reset();  // the user of the start gives way to this test's
    befehl(bef_mincad);
    ASSERT_TRUE(mykopcad->aktiv());
    invalidateRect(blattfenster, true);
    processEvents();
  }
  static void befehl(uint32_t id) { sendMessage(hauptfenster, WM_COMMAND, id, 0); }
  static void ikone(int32_t id) { sendMessage(mykopcad->hhwndback, WM_COMMAND, WParam(id), 0); }
  static int32_t lebende() {
    int32_t n = 0;
    for (int32_t i = 0; i < mykopcad->CObjektliste->Count(); ++i) n += !mykopcad->CObjektliste->get(i)->geloescht;
    return n;
  }
  // A line drawn on the sheet with the page editor's line tool.
  static void linieziehen() {
    ikone(110);
    const Rect r = getClientRect(blattfenster);
    const int x = (r.left + r.right) / 3, y = (r.top + r.bottom) / 3;
    sendMessage(blattfenster, WM_LBUTTONDOWN, MK_LBUTTON, makelparam(x, y));
    for (int k = 1; k <= 4; ++k) sendMessage(blattfenster, WM_MOUSEMOVE, MK_LBUTTON, makelparam(x + 20 * k, y + 10 * k));
    sendMessage(blattfenster, WM_LBUTTONUP, 0, makelparam(x + 80, y + 40));
    ikone(101);
  }
  // The save failed: one error box that names the file and the reason.
  static void fehlergemeldet(const Nutzer& n, const std::string& datei, const std::string& grund) {
    ASSERT_EQ(n.mit("Fehler").size(), 1u);
    EXPECT_TRUE(n.mit("Fehler")[0].zeigtpfad(datei));
    EXPECT_TRUE(n.mit("Fehler")[0].enthaelt(grund)) << grund;
  }
  // The drawing still counts as unsaved: the exit question warns, the
  // editor's load asks first; undo takes the line back and redo brings it.
  static void ungesichert() {
    {
      Bedienung n;
      n.schritte.push_back(Bedienung::knopf("nein"));
      befehl(bef_beenden);
      ASSERT_EQ(n.mit("Bestätigen").size(), 1u);
      EXPECT_TRUE(n.mit("Bestätigen")[0].enthaelt("Daten noch nicht gesichert !"));
      ASSERT_TRUE(isWindow(blattfenster));
    }
    {
      Bedienung n;
      n.schritte.push_back(Bedienung::knopf("Abbruch"));
      ikone(132);
      ASSERT_EQ(n.mit("Hinweis").size(), 1u);
      EXPECT_TRUE(n.mit("Hinweis")[0].enthaelt("Aktuelle Daten noch nicht gesichert !"));
    }
    ASSERT_EQ(mykopcad->CUndoliste->Count(), 1);
    ikone(108);
    EXPECT_EQ(lebende(), 0);
    ikone(109);
    EXPECT_EQ(lebende(), 1);
    EXPECT_EQ(mykopcad->CUndoliste->Count(), 1);
  }
};

}  // namespace

// "Speichern unter" of the data set whose file may not grow to its full size:
// the data file is written whole but for its last bytes, after the drawing
// block, and is refused only when it is closed.
TEST_F(Zeichnungsichern, DatendateiDieErstBeimSchliessenScheitert) {
  const std::string probe = tmp.file("probe.tvk_lsw"), ziel = tmp.file("ziel1.tvk_lsw");
  {
    Nutzer n;
    n.datei = probe;
    befehl(bef_speichernunter);
    ASSERT_EQ(datendatei, probe);
  }
  ASSERT_EQ(geaendert, 0);
  ASSERT_TRUE(mykopcad->gesichert());
  // The same data set with one line more is longer than this.
  const auto ohnelinie = fs::file_size(probe);

  linieziehen();
  ASSERT_EQ(lebende(), 1);
  ASSERT_EQ(mykopcad->CUndoliste->Count(), 1);
  ASSERT_FALSE(mykopcad->gesichert());
  {
    Nutzer n;
    n.datei = ziel;
    {
      Groessengrenze g(ohnelinie);
      ASSERT_TRUE(g.gesetzt());
      befehl(bef_speichernunter);
    }
    fehlergemeldet(n, ziel, "Datei ist zu groß !");
  }
  EXPECT_FALSE(fs::exists(ziel));
  EXPECT_EQ(datendatei, probe);
  ungesichert();

  // Saved for good, the drawing is saved and its steps are gone.
  {
    Nutzer n;
    n.datei = ziel;
    befehl(bef_speichernunter);
    EXPECT_TRUE(n.mit("Fehler").empty());
  }
  EXPECT_GT(fs::file_size(ziel), ohnelinie);
  EXPECT_TRUE(mykopcad->gesichert());
  EXPECT_EQ(mykopcad->CUndoliste->Count(), 0);
}

// The page editor's own save icon to a drawing file: onto a link to the
// always-full device (the small file fits in one buffer, so the write fails
// only at the close) and where the file may not grow to its size.
TEST_F(Zeichnungsichern, ZeichnungsdateiDieErstBeimSchliessenScheitert) {
  linieziehen();
  ASSERT_EQ(lebende(), 1);
  ASSERT_FALSE(mykopcad->gesichert());
  fs::create_symlink("/dev/full", tmp.path() / "voll.KPF");
  struct Fall {
    const char* art;
    std::string datei, grund;
    rlim_t grenze;  // 0: none
  };
  const Fall faelle[] = {{"full device", tmp.file("voll.KPF"), "Datenträger ist voll !", 0},
                         {"file size limit", tmp.file("gross.KPF"), "Datei ist zu groß !", 64}};
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.art);
    Nutzer n;
    n.datei = f.datei;
    {
      std::unique_ptr<Groessengrenze> g;
      if (f.grenze) g = std::make_unique<Groessengrenze>(f.grenze);
      ikone(133);
    }
    fehlergemeldet(n, f.datei, f.grund);
    ungesichert();
  }
  EXPECT_TRUE(fs::is_symlink(tmp.path() / "voll.KPF"));
  EXPECT_FALSE(fs::exists(tmp.path() / "gross.KPF"));

  Nutzer n;
  n.datei = tmp.file("gut.KPF");
  ikone(133);
  EXPECT_TRUE(n.mit("Fehler").empty());
  EXPECT_TRUE(fs::exists(tmp.path() / "gut.KPF"));
  EXPECT_TRUE(mykopcad->gesichert());
  EXPECT_EQ(mykopcad->CUndoliste->Count(), 0);
}
