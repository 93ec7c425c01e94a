// The DXF colour numbers both ways and the DXF writer: its head, colours,
// pen widths, safe texts, areas cut into triangles, world coordinates, the
// export dialog and failed writes that keep the previous file.
#include "output/dxfschreiber.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <charconv>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "calc/dialogskript.h"
#include "output/acifarben.h"
#include "platform/textfile.h"
#include "plot/kern.h"
#include "testsupport.h"
#include "util/globale.h"

namespace {

using tvktest::zeilen;

// The group/value pairs of a DXF file.
struct Paare {
  std::vector<std::pair<std::string, std::string>> p;
  explicit Paare(const std::string& datei) {
    const std::vector<std::string> z = zeilen(datei);
    for (size_t i = 0; i + 1 < z.size(); i += 2) p.emplace_back(z[i], z[i + 1]);
  }
  // The pairs of the entities of that kind, each from its "  0" line on.
  std::vector<std::vector<std::pair<std::string, std::string>>> alle(const std::string& art) const {
    std::vector<std::vector<std::pair<std::string, std::string>>> r;
    for (size_t i = 0; i < p.size(); ++i) {
      if (p[i].first != "  0" || p[i].second != art) continue;
      size_t e = i + 1;
      while (e < p.size() && p[e].first != "  0") ++e;
      r.emplace_back(p.begin() + long(i), p.begin() + long(e));
    }
    return r;
  }
  static std::string wert(const std::vector<std::pair<std::string, std::string>>& e, const std::string& code) {
    for (const auto& [g, w] : e)
      if (g == code) return w;
    return "-";
  }
};

class Dxf : public ::testing::Test {
 protected:
  void SetUp() override {
    altordner = programmordner;
    programmordner = std::string(TVK_TEST_DATA) + "/../../resources/";
    kernzustand.blattfaktor = 1;
    w.uebergebewerteohne(0, 0, 210, 297, 0, 0, 210.0 / 297, 1, 297);
  }
  void TearDown() override {
    if (w.getinit()) w.closeplot();
    kernzustand.ausgabegeraet = geraet_bildschirm;
    programmordner = altordner;
  }
  // Opens the file with the kernel on device 2 over the whole sheet.
  void oeffnen(const std::string& datei) {
    ASSERT_TRUE(w.Initplot(datei, 210, 297));
    grinit(datei, geraet_dxf, false, 297.0, 1.0);
    pspace(0, 1, 0, 1);
    kernzustand.ausgabegeraet = geraet_bildschirm;
  }
  tvktest::TempDir dir;
  toutdxf w;
  std::string altordner;
  tvktest::Responder ruhe;  // no box waits for a user
};

}  // namespace

TEST(Acifarben, TabelleUndRampen) {
  struct Fall {
    int32_t n;
    rcolor_ext c;
  };
  for (const Fall& f : {Fall{1, {255, 0, 0}}, Fall{2, {255, 255, 0}}, Fall{5, {0, 0, 255}}, Fall{6, {255, 0, 255}},
                        Fall{7, {0, 0, 0}}, Fall{8, {0, 0, 0}}, Fall{9, {200, 200, 200}}, Fall{10, {242, 0, 0}},
                        Fall{240, {242, 0, 59}}, Fall{19, {0, 0, 0}}, Fall{249, {0, 0, 0}}, Fall{250, {0, 0, 0}},
                        Fall{251, {190, 190, 190}}, Fall{254, {235, 235, 235}}, Fall{255, {255, 255, 255}},
                        Fall{0, {0, 0, 0}}, Fall{256, {0, 0, 0}}, Fall{-3, {0, 0, 0}}, Fall{241, {245, 122, 152}},
                        Fall{11, {245, 122, 122}}, Fall{248, {35, 17, 22}}}) {
    const rcolor_ext c = acifarbe(f.n);
    EXPECT_EQ(c, f.c) << f.n << ": " << int(c.r) << " " << int(c.g) << " " << int(c.b);
  }
  EXPECT_EQ(acifarben[7], (rcolor_ext{255, 255, 255}));  // the entry that 7 does not use
  // The ramps turn the hue by about 15 degrees a step of ten: 130 is green-cyan.
  const rcolor_ext c130 = acifarbe(130);
  EXPECT_EQ(c130.r, 0);
  EXPECT_GT(c130.g, 200);
}

TEST_F(Dxf, FarbnummernHinUndZurueck) {
  EXPECT_EQ(w.farbnummer(1, 0, 0, 0), 19);
  w.textnr = 3;
  EXPECT_EQ(w.farbnummer(2, 0, 0, 0), 3);
  EXPECT_EQ(w.farbnummer(4, 0, 0, 0), -1);  // the white-area number, not yet chosen
  EXPECT_EQ(w.farbnummer(1, 255, 0, 0), 1);
  EXPECT_EQ(w.farbnummer(3, 255, 255, 255), 255);  // 7 is black here
  EXPECT_EQ(w.farbnummer(3, 235, 235, 235), 254);
  EXPECT_EQ(w.farbnummer(1, 242, 0, 59), 240);
  // Every number maps back to itself where its colour is the first of its kind.
  for (int32_t n : {1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 13, 55, 100, 131, 208, 251, 252, 253})
    EXPECT_EQ(w.farbnummer(1, acifarbe(n).r, acifarbe(n).g, acifarbe(n).b), n) << n;
  // No exact match: the nearest; a hue of 357 degrees is next to red, not to
  // the far end of the ramps.
  EXPECT_EQ(w.farbnummer(1, 250, 10, 10), 1);
  EXPECT_EQ(w.farbnummer(1, 255, 0, 13), 1);
}

TEST_F(Dxf, KopfEbenenUndSicht) {
  // No window exists here: the view follows the sheet.
  const std::string datei = dir.file("kopf.dxf");
  w.weissnr = 254;
  w.weissefarbflaechenfuellen = toutdxf::auschalten_;
  oeffnen(datei);
  EXPECT_TRUE(w.closeplot());
  const std::vector<std::string> z = zeilen(datei);
  const std::vector<std::string> kopf = {"  0", "SECTION", "  2", "HEADER", "  9", "$ACADVER", "  1", "AC1009",
                                         "  9", "$DWGCODEPAGE", "  3", "ANSI_1252", "  0", "ENDSEC"};
  ASSERT_GE(z.size(), kopf.size());
  EXPECT_EQ(std::vector<std::string>(z.begin(), z.begin() + long(kopf.size())), kopf);
  const Paare p(datei);
  const auto vport = p.alle("VPORT");
  ASSERT_EQ(vport.size(), 1u);
  EXPECT_EQ(Paare::wert(vport[0], " 12"), "105.000000000");
  EXPECT_EQ(Paare::wert(vport[0], " 22"), "148.500000000");
  EXPECT_EQ(Paare::wert(vport[0], " 41"), "0.707070707");
  EXPECT_EQ(Paare::wert(vport[0], " 40"), "514.436586798");
  const auto ebenen = p.alle("LAYER");
  ASSERT_EQ(ebenen.size(), 4u);
  EXPECT_EQ(Paare::wert(ebenen[3], "  2"), "WEISSERHINTERGRUND");
  EXPECT_EQ(Paare::wert(ebenen[3], "  62"), "   -254");
  EXPECT_EQ(p.p.back(), (std::pair<std::string, std::string>{"  0", "EOF"}));

  w.weissefarbflaechenfuellen = toutdxf::nichtdarstellen_;
  w.alsanifontausgeben = 5;
  oeffnen(datei);
  tfillpoly weiss;
  weiss.anz = 3;
  weiss.poly[1] = {0, 0};
  weiss.poly[2] = {100, 0};
  weiss.poly[3] = {0, 100};
  w.DxfSolid(weiss, {255, 255, 255});
  EXPECT_TRUE(w.closeplot());
  const Paare q(datei);
  EXPECT_EQ(q.alle("LAYER").size(), 3u);
  EXPECT_TRUE(q.alle("SOLID").empty());
  EXPECT_EQ(q.p[5].second, "DOS850");
}

TEST_F(Dxf, LinienTexteUndFlaechen) {
  const std::string datei = dir.file("e.dxf");
  oeffnen(datei);
  w.DxfLinie(0, 0, 14270, 0, 0, 0, 0, 0.5f, 0);
  w.DxfLinie(0, 0, 0, 14270, 255, 0, 0, 0.0f, 1);
  w.DxfTexte(1427, 1427, "a\r\nb\nc\rd 100%% %d", "SYMBOL", 0, 0, 255, 4.0, 90.0);
  w.DxfTexte(1427, 2854, "Wand 5%", "Arial", 0, 0, 0, 4.0, 0.0);
  // An L of six corners: three triangles cover it (one corner lies on the
  // line between two others).
  tfillpoly l;
  const tfillpolypunkt ecken[] = {{0, 0}, {2000, 0}, {2000, 1000}, {1000, 1000}, {1000, 2000}, {0, 2000}, {0, 0}};
  l.anz = 7;
  for (int i = 0; i < 7; ++i) l.poly[size_t(i + 1)] = ecken[i];
  w.DxfSolid(l, {0, 128, 255});
  EXPECT_EQ(l.anz, 6);  // the repeated first point is gone
  tfillpoly vier;
  vier.anz = 4;
  vier.poly[1] = {0, 0};
  vier.poly[2] = {1427, 0};
  vier.poly[3] = {1427, 1427};
  vier.poly[4] = {0, 1427};
  w.DxfSolid(vier, {0, 0, 0});
  EXPECT_TRUE(w.closeplot());

  const Paare p(datei);
  const auto polylinien = p.alle("POLYLINE");
  ASSERT_EQ(polylinien.size(), 1u);
  EXPECT_EQ(Paare::wert(polylinien[0], " 40"), " 0.050");
  EXPECT_EQ(Paare::wert(polylinien[0], " 62"), "-");
  const auto linien = p.alle("LINE");
  ASSERT_EQ(linien.size(), 1u);
  EXPECT_EQ(Paare::wert(linien[0], " 62"), "1");
  EXPECT_EQ(Paare::wert(linien[0], "6"), "GESTRICHELT");
  const auto texte = p.alle("TEXT");
  ASSERT_EQ(texte.size(), 2u);
  EXPECT_EQ(Paare::wert(texte[0], "  1"), "a b c d 100%%%%%% %d");
  EXPECT_EQ(Paare::wert(texte[0], "  7"), "GREEKS");
  EXPECT_EQ(Paare::wert(texte[0], " 62"), "5");
  EXPECT_EQ(Paare::wert(texte[0], " 50"), " 9.00000000000000E+0001");
  EXPECT_EQ(Paare::wert(texte[0], " 40"), "3.00000000");
  EXPECT_EQ(Paare::wert(texte[1], "  1"), "Wand 5%");
  const auto solids = p.alle("SOLID");
  ASSERT_EQ(solids.size(), 4u);
  double flaeche = 0;
  for (size_t s = 0; s < 3; ++s) {
    EXPECT_EQ(Paare::wert(solids[s], " 62"), "150");
    EXPECT_EQ(Paare::wert(solids[s], " 12"), Paare::wert(solids[s], " 13"));
    auto z = [&](const char* g) {
      const std::string t = Paare::wert(solids[s], g);
      double d = 0;
      std::from_chars(t.data(), t.data() + t.size(), d);
      return d;
    };
    flaeche += 0.5 * std::fabs((z(" 11") - z(" 10")) * (z(" 22") - z(" 20")) - (z(" 21") - z(" 20")) * (z(" 12") - z(" 10")));
  }
  // 3 of the 4 squares of 1000 units (20.81 mm) a side.
  EXPECT_NEAR(flaeche, 3 * (1000 * 297.0 / 14270) * (1000 * 297.0 / 14270), 1e-6);
  // The quadrilateral: corners 1, 2, 4, 3; black gives the standard area colour.
  EXPECT_EQ(Paare::wert(solids[3], " 62"), "19");
  EXPECT_EQ(Paare::wert(solids[3], " 12"), "0.00000000");
  EXPECT_EQ(Paare::wert(solids[3], " 22"), "29.70000000");
  EXPECT_EQ(Paare::wert(solids[3], " 13"), "29.70000000");
}

TEST_F(Dxf, WeltkoordinatenUndStandardfarben) {
  const std::string datei = dir.file("w.dxf");
  // A world window of 0..420 m across a sheet 297 mm high.
  w.uebergebewerte(0, 0, 420, 297, 0, 0, 420.0 / 297, 1, 297);
  EXPECT_TRUE(w.habeweltkoordinaten);
  w.allelinien1farbig = 5;
  oeffnen(datei);
  w.DxfLinie(0, 0, 14270, 14270, 255, 0, 0, 0.5f, 0);
  EXPECT_TRUE(w.closeplot());
  const auto pl = Paare(datei).alle("POLYLINE");
  ASSERT_EQ(pl.size(), 1u);
  EXPECT_EQ(Paare::wert(pl[0], " 62"), "-");
  EXPECT_EQ(Paare::wert(pl[0], " 40"), " 0.005");
  w.resetwerte();
  EXPECT_FALSE(w.habeweltkoordinaten);
}

TEST_F(Dxf, SchreibfehlerBehaeltDieAlteDatei) {
  const std::string datei = dir.file("alt.dxf");
  plat::writeFileBytes(datei, "alter Inhalt");
  calctest::Skript s;
  // Files may not grow beyond 4 kB: the writes fail within the head.
  struct rlimit alt;
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &alt), 0);
  auto altsignal = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit klein = alt;
  klein.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &klein), 0);
  const bool offen = w.Initplot(datei, 210, 297);
  for (int i = 0; offen && i < 2000; ++i) w.DxfLinie(0, i, 14270, i, 0, 0, 0, 0.0f, 0);
  const bool zu = offen && w.closeplot();
  setrlimit(RLIMIT_FSIZE, &alt);
  std::signal(SIGXFSZ, altsignal);
  EXPECT_TRUE(offen);
  EXPECT_FALSE(zu);
  EXPECT_FALSE(w.getinit());
  ASSERT_EQ(s.dialoge.size(), 1u);
  EXPECT_EQ(s.dialoge[0].titel, "Fehler");
  EXPECT_EQ(s.dialoge[0].zeilen()[0], "Kann Datei");
  EXPECT_EQ(s.dialoge[0].zeilen()[2], "nicht schreiben !");
  EXPECT_EQ(plat::readFileBytes(datei), "alter Inhalt");
  // Nothing is left beside it.
  size_t n = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++n;
  EXPECT_EQ(n, 1u);

  // A file that cannot be created.
  EXPECT_FALSE(w.Initplot(dir.file("fehlt/x.dxf"), 210, 297));
  ASSERT_EQ(s.dialoge.size(), 2u);
  EXPECT_EQ(s.dialoge[1].zeilen()[2], "nicht öffnen !");
}

TEST_F(Dxf, ExportdialogUndFarbleiste) {
  calctest::Skript s;
  // Escape cancels and changes nothing but the white-area number.
  EXPECT_FALSE(w.dxfdodialog());
  EXPECT_EQ(w.weissnr, 254);
  ASSERT_EQ(s.dialoge.size(), 1u);
  EXPECT_EQ(s.dialoge[0].titel, "DXF-Export einstellen");
  // A negative factor is refused and the dialog comes again; OK keeps the rest.
  s.schritte = {[](plat::Hwnd h) {
                  calctest::Skript::tippe(h, 3, "-1");
                  plat::user::enter(h);
                },
                nullptr,
                [](plat::Hwnd h) {
                  calctest::Skript::tippe(h, 3, "0.5");
                  calctest::Skript::klicke(h, 1);  // the check box "OEM"
                  plat::user::enter(h);
                }};
  EXPECT_TRUE(w.dxfdodialog());
  ASSERT_EQ(s.dialoge.size(), 4u);
  EXPECT_EQ(s.dialoge[2].titel, "Fehler");
  EXPECT_DOUBLE_EQ(w.faktorschriftgroesse, 0.5);
  EXPECT_EQ(w.alsanifontausgeben, 5);
  EXPECT_EQ(w.mitstiftbreiten, 5);

  std::vector<std::pair<std::array<double, 8>, rcolor_ext>> leiste;
  w.makefarbleiste(3, [&](const std::array<double, 8>& e, const rcolor_ext& f) { leiste.push_back({e, f}); });
  ASSERT_EQ(leiste.size(), 25u);  // 3, 13, ..., 243
  EXPECT_EQ(leiste[0].second, (rcolor_ext{0, 255, 0}));
  EXPECT_EQ(leiste[1].second, acifarbe(13));
  EXPECT_EQ(leiste[24].first, (std::array<double, 8>{24, 0, 25, 0, 25, 1, 24, 1}));
}
