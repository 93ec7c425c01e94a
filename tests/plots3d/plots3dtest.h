#pragma once
// Shared by the tests of the 3D view, the mesh and the isoline plots: a net
// in the caller's 1-based arrays, and a picture for a look by eye.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/dc.h"
#include "plot/kern.h"
#include "testsupport.h"
#include "util/globale.h"
#include "util/schriftslots.h"
#include "util/stifte.h"

namespace plots3dtest {

// A net in the caller's 1-based arrays.
struct Netz {
  std::vector<double> x{0.0}, y{0.0}, z{0.0};
  std::vector<int32_t> inz{0};
  int32_t kel = 0;
  int32_t kkn() const { return int32_t(x.size()) - 1; }
  void punkt(double a, double b, double c) {
    x.push_back(a);
    y.push_back(b);
    z.push_back(c);
  }
  void dreieck(int32_t a, int32_t b, int32_t c) {
    inz.insert(inz.end(), {a, b, c});
    ++kel;
  }
};

// Points on an n x n lattice over [0, w]^2 with value f, two triangles per cell.
template <class F>
Netz gitternetz(int n, double w, F f) {
  Netz g;
  for (int i = 0; i <= n; ++i)
    for (int j = 0; j <= n; ++j) {
      const double x = w * i / n, y = w * j / n;
      g.punkt(x, y, f(x, y));
    }
  auto k = [n](int i, int j) { return int32_t(i * (n + 1) + j + 1); };
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      g.dreieck(k(i, j), k(i + 1, j), k(i + 1, j + 1));
      g.dreieck(k(i, j), k(i + 1, j + 1), k(i, j + 1));
    }
  return g;
}


// A picture for a look by eye; counts pixels near red and near blue.
struct Bild {
  static constexpr int breite = 1200, hoehe = 900;
  plat::Hdc dc;
  Bild() {
    programmordner = tvktest::ressourcen();
    dc = plat::createImageDC(breite, hoehe);
    aktdc = dc;
    clientlinks = clientoben = 0;
    clientbreite = breite;
    clienthoehe = hoehe;
    scrolloffsetx = scrolloffsety = 0;
    bildschirmbreite = breite;
    bildschirmhoehe = hoehe;
    grundteiler = zoomteiler = 12768.0 / hoehe;
    grinit("", geraet_bildschirm, false, 297.0, 1.0);
  }
  ~Bild() {
    aktdc = nullptr;
    plat::deleteDC(dc);
    stifteundregionenfreigeben();
    schriftslotsaufraeumen();
  }
  void speichern(const std::string& name) {
    std::filesystem::create_directories(TVK_TEST_OUTPUT);
    EXPECT_TRUE(plat::saveDCImage(dc, std::string(TVK_TEST_OUTPUT) + "/" + name));
  }
  // Pixels of the picture area whose colour is close to (r, g, b).
  int nahe(int r, int g, int b) const {
    int n = 0;
    for (int y = 0; y < hoehe; y += 2)
      for (int x = 0; x < breite; x += 2) {
        const plat::ColorRef c = plat::getPixel(dc, x, y);
        const int cr = int(c & 0xff), cg = int((c >> 8) & 0xff), cb = int((c >> 16) & 0xff);
        n += std::abs(cr - r) + std::abs(cg - g) + std::abs(cb - b) < 60;
      }
    return n;
  }
};

}  // namespace plots3dtest
