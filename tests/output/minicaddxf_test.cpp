// The editor's DXF import: records appended to the editor shown, the result
// dialog's fitting into the view, text sizes by the editor's scales, "delete
// all", and the messages when nothing came.
#include "output/minicaddxf.h"

#include <gtest/gtest.h>

#include "cadmodel/objektliste.h"
#include "calc/dialogskript.h"
#include "minicad/mincad.h"
#include "minicad/minicadtest.h"
#include "platform/window.h"
#include "util/globale.h"
#include "platform/textfile.h"
#include "testsupport.h"

namespace {

class DateiSkript : public calctest::Skript {
 public:
  std::string fileDialog(plat::FileDialogRequest&) override { return datei; }
  std::string datei;
};

const char* zeichnung =
    "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nEIS\n70\n1\n62\n1\n0\nENDTAB\n0\nENDSEC\n"
    "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1000\n21\n500\n"
    "0\nTEXT\n8\n0\n10\n100\n20\n100\n40\n10\n1\nT\n0\nENDSEC\n0\nEOF\n";

struct Import : ::testing::Test {
  void SetUp() override {
    plat::writeFileBytes(dir.file("z.dxf"), zeichnung);
    plat::writeFileBytes(dir.file("eis.dxf"),
                         "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nEIS\n70\n1\n62\n1\n0\nENDTAB\n0\n"
                         "ENDSEC\n0\nSECTION\n2\nENTITIES\n0\nLINE\n8\nEIS\n10\n0\n20\n0\n11\n1\n21\n1\n0\nENDSEC\n0\nEOF\n");
    s.datei = dir.file("z.dxf");
    m.xma = m.yma = 0;
    m.xmb = m.ymb = 200;
    alt = aktmincad;
    aktmincad = &m;
  }
  void TearDown() override { aktmincad = alt; }
  // The import with the reader's dialog confirmed and the result dialog
  // answered by the step given.
  void laden(calctest::Skript::Schritt ergebnis) {
    s.schritte = {[](plat::Hwnd h) { plat::user::enter(h); }, ergebnis};
    dxfladen(m);
  }
  tvktest::TempDir dir;
  DateiSkript s;
  tmincad m{"DXF", nullptr, 3};
  tmincad* alt = nullptr;
};

}  // namespace

TEST_F(Import, VollEinpassenUndTextgroessen) {
  laden([](plat::Hwnd h) { plat::user::enter(h); });
  TObjektliste& l = *m.CObjektliste;
  ASSERT_EQ(l.Count(), 2);
  EXPECT_EQ(m.firstdxfnr, 1);
  EXPECT_FALSE(m.objektesave);
  // 1000 x 500 into 200 x 200: k = 0.2 both ways.
  EXPECT_NEAR(l.get(0)->linie->x2, 200, 1e-9);
  EXPECT_NEAR(l.get(0)->linie->y2, 100, 1e-9);
  EXPECT_FLOAT_EQ(l.get(1)->texte->gross, 2.0f);
  const calctest::Dialogbild& d = s.dialoge.back();
  EXPECT_EQ(d.titel, "DXF-Import");
  EXPECT_EQ(d.zeilen()[0], "3 Befehle gelesen");  // LAYER, LINE, TEXT
}

TEST_F(Import, NurLinksUndMassstabDesEditors) {
  myminicaddxf = myminicaddxf ? myminicaddxf : new tminicaddxf;
  myminicaddxf->dxfvoll = 6;
  myminicaddxf->dxfunten = 6;
  myminicaddxf->dxflinks = 5;
  m.xma = -50;
  m.mx_mx = 2;
  laden([](plat::Hwnd h) { plat::user::enter(h); });
  TObjektliste& l = *m.CObjektliste;
  ASSERT_EQ(l.Count(), 2);
  EXPECT_NEAR(l.get(0)->linie->x1, -50, 1e-9);
  EXPECT_NEAR(l.get(0)->linie->x2, 950, 1e-9);
  EXPECT_FLOAT_EQ(l.get(1)->texte->gross, 5.0f);
  myminicaddxf->dxfvoll = myminicaddxf->dxfunten = 5;
}

TEST_F(Import, AlleLoeschenUndNichtsGelesen) {
  laden([](plat::Hwnd h) {
    for (int id = 101; id < 140; ++id)
      if (plat::getDlgItem(h, id) && plat::getDlgItemText(h, id) == "A&lle löschen") plat::user::click(plat::getDlgItem(h, id));
  });
  EXPECT_EQ(m.CObjektliste->Count(), 0);
  // A frozen layer adds nothing: the message instead of the dialog.
  s.datei = dir.file("eis.dxf");
  laden(nullptr);
  EXPECT_EQ(m.CObjektliste->Count(), 0);
  EXPECT_EQ(s.dialoge.back().zeilen()[0], "Keine Zeichnugselemente gelesen !");
}

namespace {

plat::LResult hostproc(plat::Hwnd w, uint32_t msg, plat::WParam wp, plat::LParam lp) {
  return plat::defWindowProc(w, msg, wp, lp);
}

struct ImportIkon : minicadtest::Editor {
  void SetUp() override {
    Editor::SetUp();
    plat::registerClass({"DxfIkonHaupt", 0, hostproc, plat::rgb(255, 255, 255)});
    haupt = plat::createWindow("DxfIkonHaupt", "Talvernoskarde", plat::WS_OVERLAPPEDWINDOW | plat::WS_VISIBLE, 20,
                               20, 900, 700, nullptr);
    version = mincadversion;
    mincadversion = 2;
  }
  void TearDown() override {
    mincadversion = version;
    plat::destroyWindow(haupt);
    plat::processEvents();
    Editor::TearDown();
  }
  plat::Hwnd haupt = nullptr;
  int32_t version = 0;
};

}  // namespace

// Icon 131 of a shown editor runs the import installed at start-up; one undo
// takes back all it added.
TEST_F(ImportIkon, BefehlUndEinRueckgaengig) {
  tvktest::TempDir dir;
  plat::writeFileBytes(dir.file("z.dxf"), zeichnung);
  DateiSkript s;
  s.datei = dir.file("z.dxf");
  s.schritte = {[](plat::Hwnd h) { plat::user::enter(h); }, [](plat::Hwnd h) { plat::user::enter(h); }};
  tmincad m("DxfIkon", haupt, 3);
  m.show(0);
  ASSERT_TRUE(plat::isWindow(m.hhwndback));
  plat::sendMessage(m.hhwndback, plat::WM_COMMAND, plat::WParam(131), 0);
  TObjektliste& l = *m.CObjektliste;
  ASSERT_EQ(l.Count(), 2);
  EXPECT_TRUE(l.get(0)->linie);
  EXPECT_TRUE(l.get(1)->texte);
  EXPECT_EQ(s.dialoge.back().titel, "DXF-Import");
  plat::sendMessage(m.hhwndback, plat::WM_COMMAND, plat::WParam(108), 0);
  int32_t da = 0;
  for (int32_t i = 0; i < l.Count(); ++i) da += l.get(i)->geloescht ? 0 : 1;
  EXPECT_EQ(da, 0);
  m.hide();
}
