// A test picture of every line style, a fill, texts in several directions and
// both font kinds, drawn through the kernel onto an image and written to
// build/<tree>/testbilder/kern_testbild.png for a look by eye.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/dc.h"
#include "plot/geraetestift.h"
#include "plot/kern.h"
#include "plot/texte.h"
#include "util/globale.h"
#include "util/schriftslots.h"
#include "util/stifte.h"

using namespace plat;

namespace {
int tinte(Hdc dc, int x1, int y1, int x2, int y2) {
  int n = 0;
  for (int y = y1; y < y2; ++y)
    for (int x = x1; x < x2; ++x) n += getPixel(dc, x, y) != rgb(255, 255, 255);
  return n;
}
}  // namespace

TEST(Testbild, JedeStrichartFuellungUndBeideSchriftarten) {
  programmordner = std::string(TVK_TEST_DATA) + "/../../resources/";
  const int breite = 800, hoehe = 600;
  Hdc dc = createImageDC(breite, hoehe);
  aktdc = dc;
  clientlinks = clientoben = 0;
  clientbreite = breite;
  clienthoehe = hoehe;
  scrolloffsetx = scrolloffsety = 0;
  bildschirmbreite = 1920;
  bildschirmhoehe = 1080;
  // One picture-space unit (12768 kernel units) is the image's height.
  grundteiler = zoomteiler = 12768.0 / hoehe;
  grinit("", geraet_bildschirm, false, 297.0, 1.0);
  pspace(0.0, 4.0 / 3.0, 0.0, 1.0);
  map(0, 400, 0, 300);
  cspace(0.0, 4.0 / 3.0, 0.0, 1.0);

  // Line styles 0..3 and a thick pen.
  for (int art = 0; art < 4; ++art) {
    setzestiftdirekt(0, 0, 0, 0.2f);
    setstrichelung(art, 5.0);
    positn(10, 280 - 15 * art);
    join(190, 280 - 15 * art);
  }
  setstrichelung(0, 5.0);
  setzestiftdirekt(0, 0, 160, 1.5f);
  positn(10, 210);
  join(190, 210);
  // Parallel strokes of a zero-width pen.
  stifttabelle[3] = rstifttype_ext{0.0f, 0, 120, 0};
  setzestift(3);
  newpene(4);
  dyp_strich(0, 4.0);  // about one pixel between the strokes
  positn(10, 195);
  join(190, 180);
  setzestiftdirekt(0, 0, 0, 0.2f);

  // A filled and outlined polygon.
  farbtabelle[5] = rcolor_ext{230, 60, 60};
  tfillpoly p;
  initpoly(p);
  for (auto [x, y] : {std::pair{20.0, 40.0}, {100.0, 40.0}, {130.0, 120.0}, {60.0, 160.0}, {10.0, 110.0}})
    addpoly(p, x, y);
  fuellepoly(p, 5);
  positn(20, 40);
  for (auto [x, y] : {std::pair{100.0, 40.0}, {130.0, 120.0}, {60.0, 160.0}, {10.0, 110.0}, {20.0, 40.0}}) join(x, y);

  // Stroke font (slot 1) and Windows font (slot 0) in four directions.
  for (int art = 0; art < 2; ++art) {
    setwindowsschriften(art == 1);
    choosecharset(1);
    ctrmag(art == 0 ? 40 : 35);
    double x0 = art == 0 ? 230 : 320, y0 = art == 0 ? 150 : 60;
    for (double winkel : {0.0, 45.0, 90.0, 180.0}) {
      ctrori(winkel);
      positn(x0, y0);
      typecs(art == 0 ? "Strich ÄÖÜß 12,5°" : "Windows ÄÖÜß 12,5°", 1);
    }
    ctrori(0);
  }
  setwindowsschriften(false);
  choosecharset(1);
  ctrmag(30);
  positn(220, 280);
  typecsbox("weiß hinterlegt", 1);

  std::filesystem::create_directories(TVK_TEST_OUTPUT);
  EXPECT_TRUE(saveDCImage(dc, std::string(TVK_TEST_OUTPUT) + "/kern_testbild.png"));
  // Every part left ink where it was drawn.
  EXPECT_GT(tinte(dc, 0, 10, 400, 100), 500);     // lines (image rows from the top)
  EXPECT_GT(tinte(dc, 20, 320, 270, 560), 5000);  // the fill
  EXPECT_GT(tinte(dc, 430, 100, 800, 600), 500);  // texts
  aktdc = nullptr;
  deleteDC(dc);
  stifteundregionenfreigeben();
  schriftslotsaufraeumen();
}
