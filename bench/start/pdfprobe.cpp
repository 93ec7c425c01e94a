// A fresh process's PDF pages for the picture benchmark: the time of its
// first A4 page, then, after a picture was painted, of the same page again.
// Prints both in ms; exits 0 only when both pages were drawn.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "cadmodel/bittmap.h"
#include "platform/app.h"
#include "platform/bild.h"
#include "platform/dc.h"

namespace {

double seite(const std::string& pdf) {
  const auto a = std::chrono::steady_clock::now();
  tbittmap b;
  if (!b.ladedatei(pdf, 1, 100) || b.geturbreite() <= 0) return -1;
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - a).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  int n = 1;
  plat::initApplication(n, argv);
  const std::string ordner = argv[1];
  // An A4 page (595 x 842 points) and a picture of 16 x 8 pixels.
  const std::string pdf = ordner + "/a4.pdf", png = ordner + "/klein.png";
  std::vector<uint32_t> seitenpixel(size_t(595) * 842, 0xFFFFFFFFu);
  for (size_t i = 0; i < seitenpixel.size(); i += 7) seitenpixel[i] = 0xFF2040A0u;
  if (!plat::writeImagePdf(pdf, 595, 842, {seitenpixel.data()}, 72)) return 3;
  plat::Hdc klein = plat::createImageDC(16, 8, plat::rgb(200, 30, 30));
  plat::saveDCImage(klein, png);
  plat::deleteDC(klein);

  const double erste = seite(pdf);
  tbittmap bild;
  if (!bild.ladedatei(png, 1, 100)) return 4;
  plat::Hdc dc = plat::createImageDC(800, 600);
  plat::stretchBitmapRop(dc, 10, 10, 400, 200, bild.inhalt()->bild, plat::SRCCOPY);
  plat::deleteDC(dc);
  const double danach = seite(pdf);
  std::printf("%.1f %.1f\n", erste, danach);
  std::fflush(nullptr);
  std::_Exit(erste >= 0 && danach >= 0 ? 0 : 1);
}
