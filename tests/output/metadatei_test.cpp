// The metafile copy of a sheet as outside readers and the program's own
// reader see it: a 1 mm pen keeps its width.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "output/metadatei.h"
#include "platform/bild.h"
#include "platform/dc.h"
#include "platform/metafile.h"
#include "platform/textfile.h"
#include "plot/geraetestift.h"
#include "plot/kern.h"
#include "testsupport.h"
#include "util/globale.h"
#include "util/schriftslots.h"
#include "util/stifte.h"

namespace {

using namespace plat;

// A sheet 297 mm high fills the client height: 5 pixels a millimetre.
constexpr int W = 400, H = 1485;
constexpr double pxjemm = H / 297.0;

// The sheet: one horizontal line of a 1 mm pen across its middle.
void blatt() {
  grinit("", geraet_bildschirm, false, 297.0, 1.0);
  pspace(0, double(W) / H, 0, 1);
  map(0, 297.0 * W / H, 0, 297);
  cspace(0, double(W) / H, 0, 1);
  setzestiftdirekt(0, 0, 0, 1.0f);
  positn(10, 148.5);
  join(297.0 * W / H - 10, 148.5);
}

// The width of the line in column x of a picture: its ink summed over the
// column (an antialiased edge counts by its share).
double strichbreite(const std::string& png, int x) {
  FilePicture p;
  if (!loadPictureFile(png, p) || x >= p.width) return -1;
  double tinte = 0;
  for (int y = 0; y < p.height; ++y) {
    const uint32_t c = p.argb[size_t(y) * size_t(p.width) + size_t(x)];
    tinte += (765 - int(c & 255) - int((c >> 8) & 255) - int((c >> 16) & 255)) / 765.0;
  }
  return tinte;
}

class MetadateiStift : public ::testing::Test {
 protected:
  void SetUp() override {
    programmordner = std::string(TVK_TEST_DATA) + "/../../resources/";
    clientlinks = clientoben = 0;
    clientbreite = W;
    clienthoehe = H;
    scrolloffsetx = scrolloffsety = 0;
    grundteiler = zoomteiler = 12768.0 / H;
    zeichnenaus = metafileaktiv = false;
  }
  void TearDown() override {
    kernzustand.ausgabegeraet = geraet_bildschirm;
    stifteundregionenfreigeben();
    schriftslotsaufraeumen();
  }
  tvktest::TempDir tmp;
};

TEST_F(MetadateiStift, EinMillimeterStiftBehaeltSeineBreiteInDenLesern) {
  const std::string emf = tmp.file("blatt.emf");
  ASSERT_TRUE(metadateiausgabe(blatt, emf, 0));
  const double soll = 1.0 * pxjemm;

  // The program's own reader, drawn 1:1.
  std::string svg;
  int b = 0, h = 0;
  ASSERT_TRUE(readMetafileFile(emf, svg, b, h));
  Hdc dc = createImageDC(W, H);
  ASSERT_TRUE(drawSvg(dc, svg, {0, 0, W, H}));
  ASSERT_TRUE(saveDCImage(dc, tmp.file("eigen.png")));
  deleteDC(dc);
  EXPECT_NEAR(strichbreite(tmp.file("eigen.png"), W / 2), soll, 0.1 * soll);

  // An independent reader.
  if (std::system("command -v emf2svg-conv >/dev/null && command -v rsvg-convert >/dev/null") != 0)
    GTEST_SKIP() << "emf2svg-conv or rsvg-convert missing (scripts/setup.sh installs emf2svg and librsvg2-bin)";
  const std::string aus = tmp.file("blatt.svg"), png = tmp.file("blatt.png");
  ASSERT_EQ(std::system(("emf2svg-conv -i '" + emf + "' -o '" + aus + "'").c_str()), 0);
  ASSERT_EQ(std::system(("rsvg-convert -b white -w " + std::to_string(W) + " -h " + std::to_string(H) + " -o '" +
                         png + "' '" + aus + "'")
                            .c_str()),
            0);
  EXPECT_NEAR(strichbreite(png, W / 2), soll, 0.1 * soll);
}

}  // namespace
