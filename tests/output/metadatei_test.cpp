// The metafile copy of a sheet as outside readers and the program's own
// reader see it: a 1 mm pen keeps its width, also where the magnifier prints
// a marked area from it.
#include <gtest/gtest.h>

#include <charconv>
#include <cstdlib>
#include <string>

#include "output/lupendrucker.h"
#include "output/metadatei.h"
#include "platform/bild.h"
#include "platform/dc.h"
#include "platform/commondlg.h"
#include "platform/metafile.h"
#include "platform/printer.h"
#include "platform/textfile.h"
#include "plot/geraetestift.h"
#include "plot/kern.h"
#include "plot/lupe.h"
#include "testsupport.h"
#include "util/globale.h"
#include "util/schriftslots.h"
#include "util/stifte.h"
#include "util/systemabfragen.h"

namespace {

using namespace plat;

// A sheet 297 mm high fills the client height: 5 pixels a millimetre.
constexpr int W = 400, H = 1485;
constexpr double pxjemm = H / 297.0;
int g_breite = W;  // the client's width

// The sheet: one horizontal line of a 1 mm pen across its middle.
void blatt() {
  const int w = g_breite;
  grinit("", geraet_bildschirm, false, 297.0, 1.0);
  pspace(0, double(w) / H, 0, 1);
  map(0, 297.0 * w / H, 0, 297);
  cspace(0, double(w) / H, 0, 1);
  setzestiftdirekt(0, 0, 0, 1.0f);
  positn(10, 148.5);
  join(297.0 * w / H - 10, 148.5);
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
    g_breite = clientbreite = W;
    clienthoehe = H;
    scrolloffsetx = scrolloffsety = 0;
    grundteiler = zoomteiler = 12768.0 / H;
    zeichnenaus = metafileaktiv = false;
  }
  void TearDown() override {
    kernzustand.ausgabegeraet = geraet_bildschirm;
    kernzustand.metafilefaktor = 1.0;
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

struct Pdfziel : tvktest::Responder {
  std::string ziel;
  std::string fileDialog(FileDialogRequest&) override { return ziel; }
};

// The magnifier's area print: the marked area as a metafile (mode 3), read
// back by the program's reader and fitted onto an A4 page of the PDF printer
// as "Voll einpassen" does. A marked area 365 mm wide fits the page's 210 mm
// width: 1 mm of the sheet is 2480 / 1825 * 5 = 6.8 pixels at 300 dpi, and
// the 1 mm line is that wide.
TEST_F(MetadateiStift, LupendruckZeigtDenMillimeterstrichInSeinerBreite) {
  if (std::system("command -v pdftoppm >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftoppm missing";
  const int breite = 1825;  // 365 mm at 5 pixels a millimetre
  g_breite = clientbreite = breite;
  kernzustand.metafilefaktor = 1.0;
  metafilehoehe = H;
  const std::string emf = tmp.file("bereich.emf");
  ASSERT_TRUE(metadateiausgabe(blatt, emf, 3));

  DevMode m;
  DevNames n;
  ASSERT_TRUE(printerSelection(pdfPrinterName, m, n));
  druckerdevmode = m;
  druckerdevnames = n;
  lupendruckereinrichten();
  tlupedrucker& d = *lupedrucker;
  int32_t mw = 0, mh = 0;
  ASSERT_TRUE(d.metafileladen(emf, mw, mh));
  const int32_t pw = d.seitenbreitepx(), ph = d.seitenhoehepx(), dpi = d.pixelprozoll();
  ASSERT_EQ(dpi, 300);
  // Fitted as the magnifier's print does: the page's height, else its width.
  int32_t hoehe = ph, bildbreite = int32_t(double(ph) / mh * mw);
  if (bildbreite > pw) {
    bildbreite = pw;
    hoehe = int32_t(double(pw) / mw * mh);
  }
  Pdfziel antwort;
  antwort.ziel = tmp.file("bereich.pdf");
  Hdc seite = d.beginndoc("bereich");
  ASSERT_TRUE(seite);
  d.metafilezeichnen(seite, 0, 0, bildbreite, hoehe);
  d.enddoc();
  d.metafilefreigeben();

  const std::string stamm = tmp.file("seite");
  // A strip of the page's middle column, 9 pixels wide.
  const std::string strip = "-x " + std::to_string(bildbreite / 2 - 4) + " -y 0 -W 9 -H " + std::to_string(ph);
  ASSERT_EQ(std::system(("LC_ALL=C pdftoppm -r 300 -png " + strip + " '" + antwort.ziel + "' '" + stamm + "'").c_str()),
            0);
  const double soll = double(bildbreite) / breite * pxjemm;  // pixels of 1 mm of the sheet on the page
  EXPECT_NEAR(soll, 6.8, 0.05);
  const double ist = strichbreite(stamm + "-1.png", 4);
  std::printf("1 mm line on the magnifier's print at 300 dpi: %.2f px (1 mm of the sheet: %.2f px)\n", ist, soll);
  EXPECT_NEAR(ist, soll, 0.1 * soll);
}

}  // namespace
