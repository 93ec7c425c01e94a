// The editor's paint of a mixed drawing comes out pixel for pixel the same
// whether the platform hands every call to the painter on its own and sets
// every pen anew (the plain path) or collects hairlines and sets pens and
// brushes only when something is drawn with a new look (the way the screen
// is painted).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <vector>

#include "minicadtest.h"
#include "platform/dc.h"
#include "plot/geraetestift.h"
#include "plot/kern.h"

using namespace minicadtest;

namespace {

class Malen : public Fenstereditor {
 protected:
  void SetUp() override {
    Editor::SetUp();
    grundteiler = zoomteiler = 12768.0 / hoehe;
    oeffnen("Malen");
    clientlinks = clientoben = scrolloffsetx = scrolloffsety = 0;
    clientbreite = breite;
    clienthoehe = hoehe;
    // Sheet millimetres: 297 fill the height, one millimetre is 2 pixels.
    m->initgrundwerte("", 0, 0, 0, 300, 297, 0, 0, 300.0 / 297, 1.0, 1.0, 297, 300, 297, 0, false);
  }
  void TearDown() override {
    plat::setDirectPainting(false);
    Fenstereditor::TearDown();
  }

  static constexpr int breite = 600, hoehe = 594;

  void zeichnung() {
    const rcolor_ext farben[] = {{0, 0, 0}, {200, 0, 0}, {0, 120, 0}, {0, 0, 200}, {150, 90, 20}};
    // Pen widths from below one pixel to three, each kind of dash, arrows,
    // rectangles and circles open and filled, on a grid of cells.
    const float breiten[] = {0.1f, 0.3f, 0.5f, 0.8f, 1.5f};
    int zelle = 0;
    auto ort = [&zelle](double& x, double& y) {
      x = 10 + (zelle % 12) * 24;
      y = 10 + (zelle / 12) * 24;
      ++zelle;
    };
    for (float pw : breiten)
      for (int32_t tuep = 0; tuep <= 4; ++tuep)
        for (int32_t strich = 0; strich <= 3; ++strich) {
          if (tuep != 0 && strich > 1) continue;
          double x, y;
          ort(x, y);
          tlinie_mincad l;
          linie_mincad_vorbelegen(l);
          l.x1 = x;
          l.y1 = y;
          l.x2 = x + (tuep >= 3 ? 6 : 17);
          l.y2 = y + (tuep >= 3 ? 3 : 13);
          l.penw = pw;
          l.myrgb = farben[zelle % 5];
          l.tuep = tuep;
          l.artstrichel = strich;
          l.strichellaenge = 3;
          if (tuep == 0 && strich == 0 && zelle % 2) l.mybits1 = ml_pfeilende;
          m->CObjektliste->addline(l);
        }
    for (int i = 0; i < 8; ++i) {
      double x, y;
      ort(x, y);
      tpolygon_mincad p;
      for (int k = 0; k < 6; ++k) p.pyg.add(x + 9 + 9 * std::cos(k * 2.2), y + 9 + 9 * std::sin(k * 2.2));
      p.pyg.add(p.pyg.getxwert(1), p.pyg.getywert(1));
      p.schraffieren = i % 3 == 0 ? 5 : 0;
      p.fuellen = 5;
      p.mitumriss = i % 2 ? 5 : 6;
      p.fuellfarbe = {uint8_t(100 + 20 * i), 200, uint8_t(250 - 20 * i)};
      p.myumrisstift = {breiten[i % 5], 0, 0, 0};
      m->CObjektliste->addpolygon(p);
      tbezier_mincad b;
      ort(x, y);
      b.xy = {{{x, x + 7, x + 14, x + 20}, {y, y + 15, y - 5, y + 10}}};
      b.bezarty = 2;
      b.artstrichel = i % 4;
      b.myumrisstift = {breiten[i % 5], farben[i % 5].r, farben[i % 5].g, farben[i % 5].b};
      m->CObjektliste->addbezier(b);
    }
    // Texts in the Windows font and the stroke font, turned and upright.
    for (int i = 0; i < 10; ++i) {
      double x, y;
      ort(x, y);
      ttexte_mincad t;
      texte_mincad_vorbelegen(t);
      t.x1 = x;
      t.y1 = y;
      t.gross = float(2 + i % 4);
      t.wink = float(i % 3 * 30);
      t.chsetnr = uint8_t(i % 2);
      t.s_s_t = i % 2 ? "Pfahl Ø 0,9" : "Wand";
      t.ro = farben[i % 5].r;
      t.gr = farben[i % 5].g;
      t.bl = farben[i % 5].b;
      m->CObjektliste->addtext(t);
    }
    // One selected object: its grips are drawn the XOR way.
    m->CObjektliste->get(3)->janein = 1;
    m->setes_ist_was_selektiert(true);
    m->getpaint_sel_umriss(false);
  }

  std::vector<plat::ColorRef> malen(bool direkt) {
    plat::setDirectPainting(direkt);
    const plat::Hdc dc = plat::createImageDC(breite, hoehe);
    const plat::Hdc alt = aktdc;
    aktdc = dc;
    grinit("", geraet_bildschirm, false, 297.0, 1.0);
    setzestift(1);
    m->paint(1);
    aktdc = alt;
    std::vector<plat::ColorRef> b;
    for (int y = 0; y < hoehe; ++y)
      for (int x = 0; x < breite; ++x) b.push_back(plat::getPixel(dc, x, y));
    plat::deleteDC(dc);
    stifteundregionenfreigeben();
    plat::setDirectPainting(false);
    return b;
  }
};

TEST_F(Malen, MixedDrawingPaintsTheSameAsThePlainPath) {
  zeichnung();
  const std::vector<plat::ColorRef> schlicht = malen(true);
  const std::vector<plat::ColorRef> schnell = malen(false);
  ASSERT_EQ(schlicht.size(), schnell.size());
  size_t anders = 0, tinte = 0;
  std::set<plat::ColorRef> farben;
  for (size_t i = 0; i < schlicht.size(); ++i) {
    anders += schlicht[i] != schnell[i];
    tinte += schlicht[i] != plat::rgb(255, 255, 255);
    farben.insert(schlicht[i]);
  }
  EXPECT_EQ(anders, 0u);
  // The drawing is there, smoothed: far more than its pure colours.
  EXPECT_GT(tinte, schlicht.size() / 20);
  EXPECT_GT(farben.size(), 200u);
}

}  // namespace
