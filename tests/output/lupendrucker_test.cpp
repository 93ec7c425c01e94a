// The magnifier's printer: a metafile of the marked area read back by the
// EMF reader and played onto a page of the PDF printer, where pdftoppm finds
// it in the rectangle it was given.
#include <gtest/gtest.h>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "output/lupendrucker.h"
#include "platform/commondlg.h"
#include "platform/metafile.h"
#include "platform/printer.h"
#include "platform/textfile.h"
#include "plot/lupe.h"
#include "testsupport.h"
#include "util/systemabfragen.h"

namespace {

using namespace plat;

struct Pdfziel : tvktest::Responder {
  std::string ziel;
  std::string fileDialog(FileDialogRequest&) override { return ziel; }
};

TEST(Lupendrucker, SpieltDieMetadateiAufEineDruckseite) {
  tvktest::TempDir tmp;
  // A black square of 200 x 200 pixels in a 400 x 300 recording.
  Hdc rec = createMetafileDC(400, 300, "QRV");
  Hbrush schwarz = createSolidBrush(rgb(0, 0, 0));
  Hgdiobj vorher = selectObject(rec, schwarz);
  rectangle(rec, 100, 50, 300, 250);
  selectObject(rec, vorher);
  deleteObject(schwarz);
  const std::string emf = tmp.file("bereich.emf");
  writeFileBytes(emf, closeMetafileDC(rec).emf);

  DevMode m;
  DevNames n;
  ASSERT_TRUE(printerSelection(pdfPrinterName, m, n));
  druckerdevmode = m;
  druckerdevnames = n;
  lupendruckereinrichten();
  tlupedrucker& d = *lupedrucker;
  EXPECT_EQ(d.geraetename(), pdfPrinterName);
  EXPECT_FALSE(d.querformat());
  EXPECT_EQ(d.seitenbreitemm(), 210);
  EXPECT_EQ(d.seitenhoehemm(), 297);
  const int dpi = d.pixelprozoll();
  EXPECT_NEAR(d.seitenbreitepx(), 210 / 25.4 * dpi, 2);

  int32_t b = 0, h = 0;
  EXPECT_FALSE(d.metafileladen(tmp.file("fehlt.emf"), b, h));
  ASSERT_TRUE(d.metafileladen(emf, b, h));
  EXPECT_NEAR(double(b) / h, 400.0 / 300.0, 0.02);

  Pdfziel antwort;
  antwort.ziel = tmp.file("bereich.pdf");
  Hdc seite = d.beginndoc("bereich");
  ASSERT_TRUE(seite);
  // The picture into the upper half of the page.
  const int pw = d.seitenbreitepx();
  d.metafilezeichnen(seite, 0, 0, pw, pw * 3 / 4);
  d.enddoc();
  d.metafilefreigeben();
  ASSERT_TRUE(std::filesystem::exists(antwort.ziel));
  if (std::system("command -v pdftoppm >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftoppm missing";
  // At 25.4 dpi a pixel is a millimetre: the square spans x 52..158 mm,
  // y 26..131 mm of the 210 mm page.
  const std::string stamm = tmp.file("seite");
  ASSERT_EQ(std::system(("LC_ALL=C pdftoppm -gray -r 25.4 '" + antwort.ziel + "' '" + stamm + "'").c_str()), 0);
  const std::string pgm = readFileBytes(stamm + "-1.pgm");
  // P5 header: "P5\n<width> <height>\n255\n".
  size_t pos = 0;
  for (int zeilen = 0; zeilen < 3; ++zeilen) pos = pgm.find('\n', pos) + 1;
  int breite = 0;
  std::from_chars(pgm.data() + 3, pgm.data() + pgm.size(), breite);
  ASSERT_NEAR(breite, 210, 1);
  auto grau = [&](int x, int y) { return uint8_t(pgm[pos + size_t(y) * size_t(breite) + size_t(x)]); };
  EXPECT_LT(grau(105, 78), 60);   // inside the square
  EXPECT_GT(grau(20, 78), 200);   // left of it
  EXPECT_GT(grau(105, 200), 200); // below the picture
}

}  // namespace
