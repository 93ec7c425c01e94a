// The legend mover: the hit order of the boxes, a drag that moves the box held
// by the cursor's way and ends the mode, the status texts in sheet
// millimetres whatever the zoom, and the rubber box drawn in XOR.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/blattglobale.h"
#include "app/datendatei.h"
#include "app/legenden.h"
#include "app/systemlegende.h"
#include "app/verschieb.h"
#include "calc/laermwand.h"
#include "dialogs/statusbar.h"
#include "platform/dc.h"
#include "platform/window.h"
#include "plot/kern.h"
#include "testsupport.h"
#include "util/globale.h"
#include "util/stifte.h"

using namespace plat;

namespace {

LResult leerproc(Hwnd w, uint32_t msg, WParam wp, LParam lp) { return defWindowProc(w, msg, wp, lp); }

LResult hauptproc(Hwnd w, uint32_t msg, WParam wp, LParam lp) {
  if (msg == WM_SIZE && mystatusbar) mystatusbar->wmsize(w, wp, lp);
  return defWindowProc(w, msg, wp, lp);
}

// A text box's frame as its last paint left it.
void rahmen(tdateinamenlegende& b, double xl, double yu, double xr, double yo) {
  b.xllegende = xl;
  b.yulegende = yu;
  b.xrlegende = xr;
  b.yolegende = yo;
  b.xleg = xl + 2;
  b.yleg = yo - 4;
  b.legrandlinks = b.xllegende - b.xleg;
  b.legrandoben = b.yolegende - b.yleg;
  b.boollegende = 5;
}

class Verschieben : public ::testing::Test {
 protected:
  void SetUp() override {
    altordner = programmordner;
    alt = {grundteiler, zoomteiler, kernzustand.blattfaktor, blattbreite, blatthoehe};
    altclient = {clientlinks, clientoben, clientbreite, clienthoehe, scrolloffsetx, scrolloffsety};
    // The kernel's first start loads the stroke fonts from there.
    programmordner = std::string(TVK_TEST_DATA) + "/../../resources/";
    registerClass({"VerschiebTestHaupt", 0, hauptproc, rgb(255, 255, 255)});
    registerClass({"VerschiebTestBlatt", 0, leerproc, rgb(255, 255, 255)});
    haupt = createWindow("VerschiebTestHaupt", "Talvernoskarde", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 640, 480,
                         nullptr);
    blatt = createWindow("VerschiebTestBlatt", "", WS_CHILD | WS_VISIBLE, 0, 0, 640, 400, haupt);
    hauptfenster = haupt;
    blattfenster = blatt;
    mystatusbar = new tstatusbar(haupt, 3, "Talvernoskarde");
    mystatusbar->init();

    wand = std::make_unique<tlaermwand>();
    mylaermwand = wand.get();
    legendenanlegen();
    myverschieb = new tverschieb;

    blattbreite = 210;
    blatthoehe = 297;
    // 0.5 mm per pixel at zoom 1.
    grundteiler = 12768.0 / 594.0;
    zoomteiler = grundteiler;
    kernzustand.blattfaktor = 1.0;
    clientlinks = clientoben = 0;
    clientbreite = 640;
    clienthoehe = 400;
    scrolloffsetx = scrolloffsety = 0;
    systemdarstellen = 5;
    datensatzbezeichnung = "Wand";
    geaendert = 0;

    rahmen(*myergebnislegende, 50, 50, 100, 80);
    rahmen(*mydateinamenlegende, 60, 60, 120, 90);
    rahmen(*myeingabedaten, 150, 200, 200, 250);
    tsystemlegende& s = *mysystemlegende;
    s.xleg = 20;
    s.yleg = 150;
    s.bleg = 100;
    s.hleg = 80;
  }
  void TearDown() override {
    delete myverschieb;
    myverschieb = nullptr;
    legendenfreigeben();
    mylaermwand = nullptr;
    delete mystatusbar;
    mystatusbar = nullptr;
    blattfenster = hauptfenster = nullptr;
    destroyWindow(haupt);
    processEvents();
    geaendert = 0;
    datensatzbezeichnung.clear();
    programmordner = altordner;
    grundteiler = alt[0];
    zoomteiler = alt[1];
    kernzustand.blattfaktor = alt[2];
    blattbreite = alt[3];
    blatthoehe = alt[4];
    clientlinks = altclient[0];
    clientoben = altclient[1];
    clientbreite = altclient[2];
    clienthoehe = altclient[3];
    scrolloffsetx = altclient[4];
    scrolloffsety = altclient[5];
  }

  // The client pixel of a point of the sheet in mm.
  static int32_t px(double xmm) {
    const double mmjepixel = blatthoehe * zoomteiler / 12768.0;
    return int32_t(std::lround(xmm / mmjepixel)) - scrolloffsetx + clientlinks;
  }
  static int32_t py(double ymm) {
    const double mmjepixel = blatthoehe * zoomteiler / 12768.0;
    return clienthoehe + scrolloffsety - clientoben - int32_t(std::lround(ymm / mmjepixel));
  }
  bool druecke(double x, double y) { return myverschieb->wmlbuttondown(px(x), py(y)); }
  bool bewege(double x, double y) { return myverschieb->wmmousemove(px(x), py(y)); }
  bool lasse(double x, double y) { return myverschieb->wmlbuttonup(px(x), py(y)); }
  std::vector<int32_t> treffer() const {
    const tverschieb& v = *myverschieb;
    return {v.iitab1, v.iitab2, v.iitab3, v.iitab4, v.iitab5, v.iitab6, v.iitab7};
  }

  tvktest::Responder antworten;
  std::string altordner;
  std::array<double, 5> alt{};
  std::array<int32_t, 6> altclient{};
  Hwnd haupt = nullptr, blatt = nullptr;
  std::unique_ptr<tlaermwand> wand;
};

TEST_F(Verschieben, OhneModusNichts) {
  EXPECT_FALSE(druecke(70, 70));
  EXPECT_FALSE(bewege(80, 75));
  EXPECT_FALSE(lasse(80, 75));
  EXPECT_DOUBLE_EQ(myergebnislegende->xleg, 52);
}

TEST_F(Verschieben, DruckNebenAllenKaestenBleibtImModus) {
  ASSERT_TRUE(myverschieb->info(false));
  EXPECT_FALSE(druecke(180, 20));
  EXPECT_TRUE(myverschieb->aktiv);
  EXPECT_FALSE(myverschieb->blimausunten);
}

TEST_F(Verschieben, UeberlappendGewinntDerFruehereKasten) {
  ASSERT_TRUE(myverschieb->info(false));
  ASSERT_TRUE(druecke(70, 70));
  EXPECT_EQ(treffer(), (std::vector<int32_t>{1, 0, 0, 0, 0, 0, 0}));
  myverschieb->reset();

  // A hidden box is not picked: the one below it is.
  myergebnislegende->boollegende = 6;
  ASSERT_TRUE(myverschieb->info(false));
  ASSERT_TRUE(druecke(70, 70));
  EXPECT_EQ(treffer(), (std::vector<int32_t>{0, 1, 0, 0, 0, 0, 0}));
}

TEST_F(Verschieben, ZiehenVerschiebtUndBeendetDenModus) {
  ASSERT_TRUE(myverschieb->info(false));
  ASSERT_TRUE(druecke(70, 70));
  EXPECT_TRUE(bewege(85, 72));
  EXPECT_EQ(mystatusbar->holetext(1), "x/y =     85.000 /     72.000");
  ASSERT_TRUE(lasse(90, 80));
  // The box went the cursor's way; the frame keeps its size.
  EXPECT_DOUBLE_EQ(myergebnislegende->xleg, 52 + 20);
  EXPECT_DOUBLE_EQ(myergebnislegende->yleg, 76 + 10);
  EXPECT_FALSE(myverschieb->aktiv);
  EXPECT_EQ(geaendert, 1);
  EXPECT_EQ(mystatusbar->holetext(1), "");
  // One drag, one box: the next press is the page editor's.
  EXPECT_FALSE(druecke(70, 70));

  // The system drawing moves by its lower-left corner.
  ASSERT_TRUE(myverschieb->info(false));
  ASSERT_TRUE(druecke(30, 160));
  EXPECT_EQ(treffer(), (std::vector<int32_t>{0, 0, 0, 1, 0, 0, 0}));
  ASSERT_TRUE(lasse(25, 170));
  EXPECT_DOUBLE_EQ(mysystemlegende->xleg, 15);
  EXPECT_DOUBLE_EQ(mysystemlegende->yleg, 160);
}

TEST_F(Verschieben, StatusInMillimeternGleichBeiJedemZoom) {
  ASSERT_TRUE(myverschieb->info(false));
  ASSERT_TRUE(druecke(160, 210));
  ASSERT_TRUE(bewege(170.5, 220.5));
  const std::string text = mystatusbar->holetext(1);
  EXPECT_EQ(text, "x/y =    170.500 /    220.500");
  myverschieb->reset();

  // Zoom 2, scrolled: the same place of the sheet lies under other pixels.
  zoomteiler = grundteiler / 2;
  scrolloffsetx = 37;
  scrolloffsety = -120;
  ASSERT_TRUE(myverschieb->info(false));
  ASSERT_TRUE(druecke(160, 210));
  ASSERT_TRUE(bewege(170.5, 220.5));
  EXPECT_EQ(mystatusbar->holetext(1), text);
}

TEST_F(Verschieben, NamenUnterDemCursor) {
  EXPECT_TRUE(myverschieb->legendenfinden(px(70), py(70)));
  EXPECT_EQ(mystatusbar->holetext(1), "Ergebnisse");
  EXPECT_TRUE(myverschieb->legendenfinden(px(110), py(85)));
  EXPECT_EQ(mystatusbar->holetext(1), "Dateiname");
  EXPECT_TRUE(myverschieb->legendenfinden(px(30), py(160)));
  EXPECT_EQ(mystatusbar->holetext(1), "Systemdarstellung");
  EXPECT_FALSE(myverschieb->legendenfinden(px(180), py(20)));
  EXPECT_EQ(mystatusbar->holetext(1), "");
  // Hovering in the mode is consumed; it moves nothing.
  ASSERT_TRUE(myverschieb->info(false));
  EXPECT_TRUE(bewege(160, 210));
  EXPECT_EQ(mystatusbar->holetext(1), "Eingabedaten");
  EXPECT_DOUBLE_EQ(myeingabedaten->xleg, 152);
}

TEST_F(Verschieben, BefehlBeendetDenZug) {
  ASSERT_TRUE(myverschieb->info(false));
  ASSERT_TRUE(druecke(70, 70));
  myverschieb->reset();
  EXPECT_FALSE(myverschieb->aktiv);
  EXPECT_FALSE(lasse(90, 80));
  EXPECT_DOUBLE_EQ(myergebnislegende->xleg, 52);
  EXPECT_EQ(geaendert, 0);
}

TEST_F(Verschieben, GummikastenVerschwindetBeimZweitenZeichnen) {
  auto bild = [&] {
    Hdc dc = getDC(blatt);
    std::vector<ColorRef> p;
    for (int y = 0; y < dcHeight(dc); ++y)
      for (int x = 0; x < dcWidth(dc); ++x) p.push_back(getPixel(dc, x, y));
    releaseDC(blatt, dc);
    return p;
  };
  const std::vector<ColorRef> leer = bild();
  ASSERT_TRUE(myverschieb->info(false));
  ASSERT_TRUE(druecke(70, 70));
  EXPECT_EQ(bild(), leer);  // the press draws nothing yet
  ASSERT_TRUE(bewege(90, 90));
  const std::vector<ColorRef> beia = bild();
  EXPECT_NE(beia, leer);
  ASSERT_TRUE(bewege(120, 40));
  EXPECT_NE(bild(), beia);
  // Back at the first place: the outline there is the same as before, the
  // one in between is gone.
  ASSERT_TRUE(bewege(90, 90));
  EXPECT_EQ(bild(), beia);
  ASSERT_TRUE(lasse(90, 90));
}

}  // namespace
