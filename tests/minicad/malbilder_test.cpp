// The editor's repaint of a drawing with every object kind, at three zooms,
// comes out pixel for pixel as the reference pictures in tests/data/minicad
// (malbild_<zoom>.png), which were painted by the editor before its paint
// was made faster. A picture meant to change is written anew with
// TVK_MALBILDER_SCHREIBEN=1; a picture that differs is left in the build's
// testbilder folder beside the count of pixels that differ. The pictures are
// painted in a process of its own whose font configuration holds only the
// faces the set-up installs, with no rule of the machine's own (hinting,
// subpixel order), so they come out alike on every machine.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cadmodel/objekt.h"
#include "cadmodel/symbolliste.h"
#include "minicadtest.h"
#include "platform/dc.h"
#include "testsupport.h"
#include "plot/geraetestift.h"
#include "plot/kern.h"
#include "util/schriftslots.h"
#include "util/stifte.h"

using namespace minicadtest;

namespace {

class Malbilder : public Fenstereditor {
 protected:
  void SetUp() override {
    Editor::SetUp();
    // The font slots as at the program's start, whatever a test before left.
    schriftslotsstart();
    zeichnenaus = metafileaktiv = false;
    grundteiler = zoomteiler = 12768.0 / hoehe;
    oeffnen("Malbilder");
    clientlinks = clientoben = scrolloffsetx = scrolloffsety = 0;
    clientbreite = breite;
    clienthoehe = hoehe;
    bildschirmbreite = 1920;
    bildschirmhoehe = 1080;
    // A model of 264 x 198 fills the window; sizes of texts and pens are
    // sheet millimetres, 297 of them the window's height.
    m->initgrundwerte("", 0, 0, 0, 264, 198, 0, 0, 264.0 / 198, 1.0, 1.0, 297, 396, 297, 0, false);
    mysymbolliste.create();
  }
  void TearDown() override {
    zoomteiler = grundteiler;
    scrolloffsetx = scrolloffsety = 0;
    Fenstereditor::TearDown();
  }

  static constexpr int breite = 640, hoehe = 480;

  // Cells of 33 x 33 from the top left, eight to a row.
  int zelle = 0;
  void ort(double& x, double& y) {
    x = 1 + (zelle % 8) * 33;
    y = 198 - 33 - (zelle / 8) * 33;
    ++zelle;
  }

  tlinie_mincad linie(double x1, double y1, double x2, double y2, float pw, rcolor_ext farbe, int32_t tuep = 0) {
    tlinie_mincad l;
    linie_mincad_vorbelegen(l);
    l.x1 = x1;
    l.y1 = y1;
    l.x2 = x2;
    l.y2 = y2;
    l.penw = pw;
    l.myrgb = farbe;
    l.tuep = tuep;
    return l;
  }

  void zeichnung(const std::string& bildpfad) {
    const rcolor_ext farben[] = {{0, 0, 0}, {200, 0, 0}, {0, 120, 0}, {0, 0, 200}, {150, 90, 20}};
    const float breiten[] = {0.1f, 0.3f, 0.5f, 0.8f, 1.5f};
    double x, y;
    // Lines of every width, each with the four dash kinds.
    for (int b = 0; b < 5; ++b) {
      ort(x, y);
      for (int32_t s = 0; s <= 3; ++s) {
        tlinie_mincad l = linie(x, y + 3 + 8 * s, x + 28, y + 6 + 8 * s, breiten[b], farben[(b + s) % 5]);
        l.artstrichel = s;
        l.strichellaenge = 3;
        m->CObjektliste->addline(l);
      }
    }
    // Arrows, dimension lines and the symbol lines.
    const int32_t arten[] = {ml_pfeilanfang, ml_pfeilende, ml_zweipfeile, ml_mass1,  ml_mass2 | ml_mitstrich,
                             ml_mass3,       ml_mass4,     ml_mass5 | ml_ohnepfeil, ml_gelaende, ml_boeschung,
                             ml_schraffur,   ml_gras,      ml_hoehe,     ml_gw};
    for (size_t i = 0; i < std::size(arten); ++i) {
      if (i % 2 == 0) ort(x, y);
      tlinie_mincad l = linie(x + 2, y + 6 + (i % 2) * 14, x + 28, y + 10 + (i % 2) * 14, breiten[i % 5],
                              farben[i % 5]);
      l.mybits1 = arten[i];
      l.rmag = 2.5f;
      m->CObjektliste->addline(l);
    }
    // Rectangles and circles, open and filled, with and without outline.
    for (int32_t tuep = 1; tuep <= 4; ++tuep) {
      ort(x, y);
      m->CObjektliste->addline(tuep >= 3 ? linie(x + 14, y + 14, x + 26, y + 18, breiten[tuep], farben[tuep], tuep)
                                         : linie(x + 2, y + 4, x + 27, y + 25, breiten[tuep], farben[tuep], tuep));
      if (tuep % 2 == 0) {
        tlinie_mincad ohne = tuep == 4 ? linie(x + 8, y + 8, x + 11, y + 9, -1, farben[0], tuep)
                                       : linie(x + 6, y + 8, x + 14, y + 14, -1, farben[0], tuep);
        m->CObjektliste->addline(ohne);
      }
    }
    // Polygons: filled, outlined, dashed, open, and every kind of hatching.
    for (int i = 0; i < 9; ++i) {
      ort(x, y);
      tpolygon_mincad p;
      for (int k = 0; k < 6; ++k) p.pyg.add(x + 14 + 13 * std::cos(k * 2.2), y + 14 + 13 * std::sin(k * 2.2));
      p.pyg.add(p.pyg.getxwert(1), p.pyg.getywert(1));
      p.fuellen = i % 3 == 2 ? 6 : 5;
      p.fuellfarbe = {uint8_t(100 + 15 * i), 200, uint8_t(250 - 15 * i)};
      p.schraffieren = uint8_t(i <= 6 ? i : 0);
      p.mychar = u'x';
      p.rmag = 2.5f;
      p.symbolnr = 1 + i % 3;
      p.schraffstrichelung.abstd = 3;
      p.schraffstrichelung.neig = 30 * i;
      p.myschraffstift = {0.2f, farben[i % 5].r, farben[i % 5].g, farben[i % 5].b};
      p.mitumriss = i == 2 ? 6 : 5;
      p.myumrisstift = {breiten[i % 5], 0, 0, 0};
      if (i == 7) {
        p.rahmartst = 2;
        p.rahmlstrich = 4;
      }
      if (i == 8) p.schliessen = 6;
      m->CObjektliste->addpolygon(p);
    }
    // Curves of the three kinds, dashed, with arrows, closed and filled.
    for (int i = 0; i < 8; ++i) {
      ort(x, y);
      tbezier_mincad b;
      b.xy = {{{x + 2, x + 9, x + 18, x + 28}, {y + 4, y + 28, y - 2, y + 20}}};
      b.bezarty = uint8_t(i % 3);
      b.artstrichel = i < 7 ? i : 0;
      b.strichellaenge = 3;
      b.rmag = 2.5f;
      b.myumrisstift = {breiten[i % 5], farben[i % 5].r, farben[i % 5].g, farben[i % 5].b};
      if (i == 7) {
        b.schliessen = 5;
        b.fuellen = 5;
        b.fuellfarbe = {250, 220, 120};
        b.bezschraffieren = 1;
      }
      m->CObjektliste->addbezier(b);
    }
    // Texts in the Windows font and the stroke font: sizes, turns,
    // alignments, a box, a white ground, the special character.
    const char* worte[] = {"Wand", "Pfahl Ø 0,9", "Bögen äöü", "a@b", "OK +12.50", "Mg"};
    for (int i = 0; i < 12; ++i) {
      if (i % 2 == 0) ort(x, y);
      ttexte_mincad t;
      texte_mincad_vorbelegen(t);
      t.x1 = x + 3 + (i % 4 == 1 ? 14 : 0);
      t.y1 = y + 4 + (i % 2) * 15;
      t.gross = float(3 + 1.5 * (i % 4));
      t.wink = float(i % 3 == 2 ? 90 : i % 3 * 30);
      t.chsetnr = uint8_t(i % 2);
      t.s_s_t = worte[i % 6];
      t.ro = farben[i % 5].r;
      t.gr = farben[i % 5].g;
      t.bl = farben[i % 5].b;
      if (i % 4 == 1) setzetextausrichtung(t.mytbits1, 1 + i % 3 % 2);
      if (i == 4 || i == 9) t.mytbits1 |= tb_kasten;
      if (i == 5 || i == 9) t.mytbits1 |= tb_hintergrund;
      m->CObjektliste->addtext(t);
    }
    // A picture, a table and a chart.
    zelle = 40;
    ort(x, y);
    tbittmap bild;
    bild.rx = x + 2;
    bild.ry = y + 28;
    bild.rb = 26;
    bild.rh = 20;
    const int32_t b = m->CObjektliste->addbitmapmit(bild);
    EXPECT_TRUE(m->CObjektliste->get(b)->bittmapp->ladedatei(bildpfad, 1, 100));
    tucollectabelle tab;
    tab.anzspalten = 2;
    tab.anzzeilen = 2;
    tab.myname = "Bohrung";
    tab.tabuberschrift1 = {"Tiefe", "Boden", "", "", "", "", "", ""};
    tab.tabzeile[1].tiefe = 0.5;
    tab.tabzeile[1].wert[0] = "Sand";
    tab.tabzeile[2].tiefe = 2.5;
    tab.tabzeile[2].wert[0] = "Kies";
    tab.setxpos(x + 40);
    tab.setypos(y + 30);
    m->CObjektliste->addtabellemit(tab);
    tucollecmesswert d;
    d.a.artdesdiagramms = 1;
    d.anzwerte = 4;
    for (size_t i = 0; i < 4; ++i) {
      d.mwx[i] = double(3 * i + 2);
      d.mwy[i] = double(4 * i + 1);
    }
    d.max_xmesswert = 15;
    d.d_xmesswert = 5;
    d.dtiefe = 5;
    d.myname = "Sondierung";
    d.setxpos(x + 100);
    d.setypos(y + 30);
    d.breite = 40;
    d.tiefe = 26;
    m->CObjektliste->adddiagrammmit(d);
    // Far beyond the sheet: a long line and a large circle that cross it.
    m->CObjektliste->addline(linie(-500, 20, 900, 160, 0.5f, farben[3]));
    m->CObjektliste->addline(linie(130, 100, 130, 220, 0.3f, farben[1], 3));
    // One selected object: its grips are drawn the XOR way.
    m->CObjektliste->get(3)->janein = 1;
    m->setes_ist_was_selektiert(true);
    m->getpaint_sel_umriss(false);
  }

  // The editor's repaint into an image, as the window's paint does it.
  std::vector<plat::ColorRef> malen(double zoom, int32_t sx, int32_t sy, const std::string& png) {
    zoomteiler = grundteiler / zoom;
    scrolloffsetx = sx;
    scrolloffsety = sy;
    const plat::Hdc dc = plat::createImageDC(breite, hoehe);
    const plat::Hdc alt = aktdc;
    aktdc = dc;
    grinit("", geraet_bildschirm, false, 297.0, 1.0);
    setzestift(1);
    m->paint(1);
    aktdc = alt;
    std::vector<plat::ColorRef> b = pixel(dc);
    if (!png.empty()) plat::saveDCImage(dc, png);
    plat::deleteDC(dc);
    stifteundregionenfreigeben();
    return b;
  }

  static std::vector<plat::ColorRef> pixel(plat::Hdc dc) {
    std::vector<plat::ColorRef> b;
    b.reserve(size_t(breite) * hoehe);
    for (int y = 0; y < hoehe; ++y)
      for (int x = 0; x < breite; ++x) b.push_back(plat::getPixel(dc, x, y));
    return b;
  }

  // The pixels of a reference picture; empty when it cannot be read.
  static std::vector<plat::ColorRef> referenz(const std::string& png) {
    const plat::Hbitmap bild = plat::loadBitmapFile(png);
    if (!bild) return {};
    const plat::Size g = plat::bitmapSize(bild);
    std::vector<plat::ColorRef> b;
    if (g.cx == breite && g.cy == hoehe) {
      const plat::Hdc dc = plat::createImageDC(breite, hoehe);
      plat::stretchBitmap(dc, 0, 0, breite, hoehe, bild);
      b = pixel(dc);
      plat::deleteDC(dc);
    }
    plat::deleteBitmap(bild);
    return b;
  }
};

TEST_F(Malbilder, ImEigenenProzess) {
  if (!std::getenv("TVK_MALBILDER_PROZESS")) GTEST_SKIP() << "run by EveryKindRepaintsAsBeforeAtThreeZooms";
  // The texts' Windows font: the face the pictures were painted with.
  ASSERT_EQ(plat::fontFaceUsed("Arial"), "Liberation Sans");
  const std::string ppm = ordner.file("bild.ppm");
  {
    // 4 x 3 pixels of distinct colours.
    std::string p = "P6\n4 3\n255\n";
    for (int i = 0; i < 12; ++i) p += {char(20 * i), char(255 - 20 * i), char(i % 2 ? 230 : 40)};
    std::ofstream(ppm, std::ios::binary) << p;
  }
  zeichnung(ppm);
  struct Fall {
    const char* name;
    double zoom;
    int32_t sx, sy;
  };
  // The whole sheet; its middle at 2.5 times; a detail at 7 times whose
  // window edges cut through lines, a text, a hatching and a curve.
  const Fall faelle[] = {{"1", 1.0, 0, 0}, {"2_5", 2.5, 480, 360}, {"7", 7.0, 2380, 570}};
  const bool schreiben = std::getenv("TVK_MALBILDER_SCHREIBEN") != nullptr;
  std::filesystem::create_directories(TVK_TEST_OUTPUT);
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    const std::string name = std::string("malbild_") + f.name + ".png";
    const std::string datei = std::string(TVK_TEST_DATA) + "/minicad/" + name;
    const std::string jetzt = std::string(TVK_TEST_OUTPUT) + "/" + name;
    const std::vector<plat::ColorRef> bild = malen(f.zoom, f.sx, f.sy, schreiben ? datei : jetzt);
    // The drawing is there.
    size_t tinte = 0;
    for (plat::ColorRef c : bild) tinte += c != plat::rgb(255, 255, 255);
    EXPECT_GT(tinte, bild.size() / 200);
    const std::vector<plat::ColorRef> vorher = referenz(datei);
    ASSERT_EQ(vorher.size(), bild.size()) << datei;
    size_t anders = 0;
    for (size_t i = 0; i < bild.size(); ++i) anders += bild[i] != vorher[i];
    EXPECT_EQ(anders, 0u) << "see " << jetzt;
  }
}

TEST(MalbilderSchriften, EveryKindRepaintsAsBeforeAtThreeZooms) {
  const char* ordner[] = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype/liberation2"};
  for (const char* o : ordner)
    if (!std::filesystem::exists(o)) GTEST_SKIP() << o << " missing: scripts/setup.sh installs it";
  tvktest::TempDir dir;
  std::vector<std::string> conf = {"<?xml version=\"1.0\"?>", "<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">",
                                   "<fontconfig>"};
  for (const char* o : ordner) conf.push_back(std::string("  <dir>") + o + "</dir>");
  conf.push_back("  <cachedir>" + dir.file("cache") + "</cachedir>");
  conf.push_back("</fontconfig>");
  const std::string datei = dir.file("schriften.conf");
  tvktest::schreibe(datei, conf);
  const std::string ausgabe = dir.file("ausgabe.txt");
  const std::string selbst = std::filesystem::read_symlink("/proc/self/exe").string();
  // The child runs its one test whichever shard of the suite this is.
  const std::string befehl = "env -u GTEST_TOTAL_SHARDS -u GTEST_SHARD_INDEX FONTCONFIG_FILE='" + datei +
                             "' TVK_MALBILDER_PROZESS=1 '" + selbst +
                             "' --gtest_filter=Malbilder.ImEigenenProzess > '" + ausgabe + "' 2>&1";
  const int rc = std::system(befehl.c_str());
  std::string alles;
  for (const std::string& z : tvktest::zeilen(ausgabe)) alles += z + "\n";
  EXPECT_EQ(rc, 0) << alles;
  EXPECT_NE(alles.find("[  PASSED  ] 1 test"), std::string::npos) << alles;
}

}  // namespace
