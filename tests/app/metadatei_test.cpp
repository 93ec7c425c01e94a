// The metafile copy of the calculated sheet, read back by an independent
// reader (emf2svg-conv, drawn to pixels by rsvg-convert) and laid over the
// screen's paint: nothing may leave the frame of the system drawing or of a
// legend box, and inside them the reader shows what the screen shows. The
// copy is made before the fonts were measured by any screen paint.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/befehle.h"
#include "app/blattglobale.h"
#include "app/blattzeichnen.h"
#include "app/legenden.h"
#include "app/systemlegende.h"
#include "app/talvernoskarde.h"
#include "bedienung.h"
#include "tinte.h"
#include "calc/laermwand.h"
#include "output/metadatei.h"
#include "platform/dc.h"
#include "platform/window.h"
#include "plot/kern.h"
#include "util/globale.h"
#include "util/schriftslots.h"
#include "util/stifte.h"

namespace {

using namespace plat;
using namespace tinte_;

struct Pixelrechteck {
  int l, o, r, u;
  bool drin(int x, int y, int rand) const { return x >= l - rand && x <= r + rand && y >= o - rand && y <= u + rand; }
};

// A rectangle in sheet millimetres (y upward) in client pixels, by inverting
// the kernel's own pixel-to-sheet conversion for the whole sheet.
Pixelrechteck pixel(double x1, double y1, double x2, double y2) {
  const KArgs altp = kernzustand.pspacewerte;
  const KWindow altw = kernzustand.weltfenster;
  kernzustand.pspacewerte = {0, blattbreite / blatthoehe, 0, 1};
  kernzustand.weltfenster = {0, 0, blattbreite, blatthoehe};
  auto px = [](double mm) {
    double a = pixelinweltx(0, zoomteiler, scrolloffsetx), b = pixelinweltx(1000, zoomteiler, scrolloffsetx);
    return int(std::lround((mm - a) / (b - a) * 1000));
  };
  auto py = [](double mm) {
    double a = pixelinwelty(0, zoomteiler, scrolloffsety), b = pixelinwelty(1000, zoomteiler, scrolloffsety);
    return int(std::lround((mm - a) / (b - a) * 1000));
  };
  Pixelrechteck r{px(std::min(x1, x2)), py(std::max(y1, y2)), px(std::max(x1, x2)), py(std::min(y1, y2))};
  kernzustand.pspacewerte = altp;
  kernzustand.weltfenster = altw;
  return r;
}

TEST(MetadateiBlatt, DerLeserZeigtDasBlattWieDerBildschirmInnerhalbDerRahmen) {
  if (!hatprogramm("emf2svg-conv") || !hatprogramm("rsvg-convert"))
    GTEST_SKIP() << "emf2svg-conv or rsvg-convert missing (scripts/setup.sh installs emf2svg and librsvg2-bin)";
  shelltest::Bedienung nutzer;
  ASSERT_TRUE(programmanfang());
  processEvents();
  sendMessage(hauptfenster, WM_COMMAND, bef_neu, 0);
  sendMessage(hauptfenster, WM_KEYDOWN, WParam(VK_F5), 0);
  ASSERT_EQ(berechnet, 1);
  // A narrow system drawing: its labels reach past the frame and are cut there.
  mysystemlegende->bleg *= 0.6;

  tvktest::TempDir tmp;
  const std::string emf = tmp.file("blatt.emf"), svg = tmp.file("blatt.svg"), leser = tmp.file("leser.png");
  const std::string schirm = tmp.file("schirm.png");
  // As at the start, before a screen paint has measured a font.
  schriftslotsstart();
  ASSERT_TRUE(metadateiausgabe(blattzeichnen, emf, 0));
  invalidateRect(blattfenster, true);
  updateWindow(blattfenster);
  Hdc dc = getDC(blattfenster);
  ASSERT_TRUE(saveDCImage(dc, schirm));
  releaseDC(blattfenster, dc);
  ASSERT_EQ(std::system(("emf2svg-conv -i '" + emf + "' -o '" + svg + "'").c_str()), 0);
  ASSERT_EQ(std::system(("rsvg-convert -b white -o '" + leser + "' '" + svg + "'").c_str()), 0);
  const std::string bilder = std::string(TVK_TEST_OUTPUT);
  std::filesystem::create_directories(bilder);
  std::filesystem::copy_file(leser, bilder + "/metadatei_leser.png", std::filesystem::copy_options::overwrite_existing);
  std::filesystem::copy_file(schirm, bilder + "/metadatei_schirm.png",
                             std::filesystem::copy_options::overwrite_existing);

  Tinte s = tinte(schirm), m = tinte(leser);
  ASSERT_GT(s.b, 100);
  // The reader's picture is one pixel narrower and lower (its size is the
  // inclusive bounds), drawn 1:1.
  ASSERT_GE(m.b, s.b - 1);
  ASSERT_GE(m.h, s.h - 1);

  const tsystemlegende& sl = *mysystemlegende;
  std::vector<Pixelrechteck> rahmen = {pixel(sl.xleg, sl.yleg, sl.xleg + sl.bleg, sl.yleg + sl.hleg)};
  for (tdateinamenlegende* l : std::initializer_list<tdateinamenlegende*>{
           mydateinamenlegende, myeingabedaten, myergebnislegende, mysummevlegende, mystahlbetonlegende,
           mywindlegende})
    if (l && !l->keineaktionfuermich()) rahmen.push_back(pixel(l->xllegende, l->yulegende, l->xrlegende, l->yolegende));
  ASSERT_GE(rahmen.size(), 3u);

  // Outside the frames the reader draws only what the screen draws there
  // (the sheet's edge and cut marks).
  int aussen = 0, fremd = 0;
  for (int y = 0; y < s.h - 1; ++y)
    for (int x = 0; x < s.b - 1; ++x) {
      if (!m.an(x, y)) continue;
      bool drin = std::any_of(rahmen.begin(), rahmen.end(), [&](const Pixelrechteck& r) { return r.drin(x, y, 2); });
      if (drin) continue;
      ++aussen;
      if (!nahe(s, x, y, 2)) ++fremd;
    }
  EXPECT_GT(aussen, 100);
  EXPECT_EQ(fremd, 0) << "ink of the metafile outside the frames";

  // Inside each frame the same drawing: nearly every ink pixel of either
  // picture has ink of the other near it, and the amounts agree. The
  // reader turns texts about another point and sets its own letter
  // spacing, so a few pixels of slack.
  for (size_t i = 0; i < rahmen.size(); ++i) {
    const Pixelrechteck& r = rahmen[i];
    int sn = 0, mn = 0, sohne = 0, mohne = 0;
    double sd = 0, md = 0;
    for (int y = r.o; y <= r.u; ++y)
      for (int x = r.l; x <= r.r; ++x) {
        sd += s.dunkel(x, y);
        md += m.dunkel(x, y);
        if (s.an(x, y)) ++sn, sohne += !nahe(m, x, y, 3);
        if (m.an(x, y)) ++mn, mohne += !nahe(s, x, y, 3);
      }
    SCOPED_TRACE("frame " + std::to_string(i));
    ASSERT_GT(sn, 20);
    ASSERT_GT(mn, 0);
    EXPECT_NEAR(md / sd, 1.0, 0.35);
    EXPECT_LT(double(sohne) / sn, 0.12);
    EXPECT_LT(double(mohne) / mn, 0.12);
  }
  programmschluss();
}

}  // namespace
