// The DXF colour numbers both ways and the DXF writer: its head, colours,
// pen widths, safe texts, areas cut into triangles, world coordinates, the
// export dialog and failed writes that keep the previous file.
#include "output/dxfschreiber.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <charconv>
#include <cstdlib>
#include <initializer_list>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "calc/dialogskript.h"
#include "output/acifarben.h"
#include "output/dxf.h"
#include "platform/codec.h"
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
  EXPECT_EQ(Paare::wert(texte[0], "  1"), "a b c d 100%% %d");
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

namespace {

// What ezdxf, an independent reader, finds in a DXF file: the summed area of
// its SOLIDs ("F area") and each TEXT as plain text ("T hex of UTF-8").
// wiederherstellen: with ezdxf's recovering reader, which also decodes the
// \U+XXXX escapes of the texts.
std::vector<std::string> ezdxfliest(const tvktest::TempDir& dir, const std::string& datei,
                                    bool wiederherstellen = false) {
  const std::string skript = dir.file("lesen.py"), aus = dir.file("lesen.txt");
  const std::string lesen = wiederherstellen ? "d, _ = recover.readfile(sys.argv[1])\n"
                                             : "d = ezdxf.readfile(sys.argv[1])\n";
  plat::writeFileBytes(skript,
                       "import sys, ezdxf\n"
                       "from ezdxf import recover\n"
                       "from ezdxf.tools.text import plain_text\n" +
                           lesen +
                           "f = 0.0\n"
                           "for e in d.modelspace().query('SOLID'):\n"
                           "    v = e.vertices()\n"
                           "    f += 0.5 * abs(sum(v[i].x * v[(i + 1) % len(v)].y - v[(i + 1) % len(v)].x * v[i].y\n"
                           "                       for i in range(len(v))))\n"
                           "print('F %.17g' % f)\n"
                           "for e in d.modelspace().query('TEXT'):\n"
                           "    print('T ' + plain_text(e.dxf.text).encode('utf-8').hex())\n");
  if (std::system(("/usr/bin/python3 '" + skript + "' '" + datei + "' > '" + aus + "'").c_str()) != 0) return {};
  return zeilen(aus);
}

// Our reader's texts of a file.
class tdxfzurueck : public tdxf {
 public:
  void addieretext(const ttexte_mincad& p, int32_t) override { texte.push_back(p.s_s_t); }
  void addierelinie(const tlinie_mincad&, int32_t) override {}
  void addierepolygon(const tpolygon_mincad&, int32_t) override {}
  void dxfmeldung() override {}
  std::vector<std::string> texte;
};

std::string hex(const std::string& s) {
  static const char* z = "0123456789abcdef";
  std::string h;
  for (unsigned char c : s) h += z[c >> 4], h += z[c & 15];
  return h;
}

}  // namespace

// Concave areas (a comb of 34 corners, a C, a hook) go out as SOLIDs that
// cover exactly the area; ezdxf finds the same area.
TEST_F(Dxf, KonkaveFlaechenGanzBedeckt) {
  const std::string datei = dir.file("k.dxf");
  oeffnen(datei);
  auto flaeche = [](const tfillpoly& p) {
    double f = 0;
    for (int32_t i = 1; i <= p.anz; ++i) {
      const auto& a = p.poly[size_t(i)];
      const auto& b = p.poly[size_t(i % p.anz + 1)];
      f += double(a.X) * b.Y - double(b.X) * a.Y;
    }
    return 0.5 * std::fabs(f);
  };
  double soll = 0;
  auto solid = [&](std::initializer_list<std::pair<int, int>> ecken, int32_t massstab) {
    tfillpoly p;
    p.anz = 0;
    for (auto [x, y] : ecken) p.poly[size_t(++p.anz)] = {x * massstab, y * massstab};
    soll += flaeche(p);
    w.DxfSolid(p, {255, 255, 220});
  };
  tfillpoly kamm;
  kamm.anz = 0;
  kamm.poly[size_t(++kamm.anz)] = {0, 0};
  kamm.poly[size_t(++kamm.anz)] = {1600, 0};
  for (int i = 7; i >= 0; --i) {
    kamm.poly[size_t(++kamm.anz)] = {200 * i + 200, 1000};
    kamm.poly[size_t(++kamm.anz)] = {200 * i + 100, 1000};
    kamm.poly[size_t(++kamm.anz)] = {200 * i + 100, 100};
    if (i > 0) kamm.poly[size_t(++kamm.anz)] = {200 * i + 50, 100};
  }
  kamm.poly[size_t(++kamm.anz)] = {0, 1000};
  ASSERT_EQ(kamm.anz, 34);
  soll += flaeche(kamm);
  w.DxfSolid(kamm, {255, 255, 220});
  solid({{0, 0}, {10, 0}, {10, 2}, {2, 2}, {2, 8}, {10, 8}, {10, 10}, {0, 10}}, 300);
  solid({{0, 0}, {6, 0}, {6, 6}, {2, 6}, {2, 4}, {4, 4}, {4, 2}, {0, 2}}, 500);
  solid({{0, 0}, {4, 0}, {1, 1}, {0, 4}}, 700);  // a concave quadrilateral
  EXPECT_TRUE(w.closeplot());
  const double mm = 297.0 / 14270;  // output units per kernel unit
  soll *= mm * mm;
  double ist = 0;
  const auto solids = Paare(datei).alle("SOLID");
  for (const auto& s : solids) {
    auto z = [&](const char* g) {
      const std::string t = Paare::wert(s, g);
      double d = 0;
      std::from_chars(t.data(), t.data() + t.size(), d);
      return d;
    };
    EXPECT_EQ(Paare::wert(s, " 12"), Paare::wert(s, " 13"));  // triangles only
    ist += 0.5 * std::fabs((z(" 11") - z(" 10")) * (z(" 22") - z(" 20")) - (z(" 21") - z(" 20")) * (z(" 12") - z(" 10")));
  }
  // Corners are written with 8 decimals: that rounding is the only difference.
  EXPECT_NEAR(ist, soll, 1e-6 * soll);
  const auto e = ezdxfliest(dir, datei);
  ASSERT_FALSE(e.empty()) << "ezdxf could not read the file";
  EXPECT_NEAR(tvktest::zahlaus(e[0].substr(2)), soll, 1e-6 * soll);
}

// A percent sign of its own is written once; the %% codes stay: our reader
// and ezdxf show the same text. Blanks at the ends and blank texts survive.
TEST_F(Dxf, ProzentzeichenUndLeerzeichen) {
  const std::string datei = dir.file("t.dxf");
  oeffnen(datei);
  const char* texte[] = {"100 %%c 5%", "50 %% und 10%", "  Wand  ", "   ", "%%%c 100%%"};
  for (const char* t : texte) w.DxfTexte(1427, 1427, t, "Arial", 0, 0, 0, 4.0, 0.0);
  EXPECT_TRUE(w.closeplot());
  const auto p = Paare(datei).alle("TEXT");
  ASSERT_EQ(p.size(), 5u);
  EXPECT_EQ(Paare::wert(p[0], "  1"), "100 %%c 5%");
  EXPECT_EQ(Paare::wert(p[2], "  1"), "  Wand  ");
  const auto e = ezdxfliest(dir, datei);
  ASSERT_EQ(e.size(), 6u) << "ezdxf could not read the file";
  EXPECT_EQ(e[1], "T " + hex("100 Ø 5%"));
  EXPECT_EQ(e[2], "T " + hex("50 %% und 10%"));
  EXPECT_EQ(e[3], "T " + hex("  Wand  "));
  EXPECT_EQ(e[4], "T " + hex("   "));
  // Our own reader: the same texts.
  tdxfzurueck r;
  r.dxfbyteslesen(plat::readFileBytes(datei));
  ASSERT_EQ(r.texte.size(), 5u);
  EXPECT_EQ(r.texte[0], "100 Ø 5%");
  EXPECT_EQ(r.texte[1], "50 %% und 10%");
  EXPECT_EQ(r.texte[2], "  Wand  ");
  EXPECT_EQ(r.texte[3], "   ");
  EXPECT_EQ(r.texte[4], "%Ø 100%%");
}

// Pale colours take the nearest colour of the table (the cream soil fill
// does not turn white); saturated ones keep the rule of hue, saturation and value.
TEST_F(Dxf, BlasseUndSatteFarben) {
  auto naechste = [](uint8_t r, uint8_t g, uint8_t b) {
    int32_t best = 0;
    double d = 1e20;
    for (int32_t i = 1; i <= 255; ++i) {
      const rcolor_ext c = acifarbe(i);
      const double e = std::pow(c.r - r, 2) + std::pow(c.g - g, 2) + std::pow(c.b - b, 2);
      if (e < d) d = e, best = i;
    }
    return best;
  };
  const int32_t creme = w.farbnummer(3, 255, 255, 220);
  EXPECT_NE(creme, 255);
  EXPECT_EQ(creme, naechste(255, 255, 220));
  EXPECT_EQ(w.farbnummer(3, 230, 240, 255), naechste(230, 240, 255));
  // Saturated: the hue decides, not the distance in RGB.
  EXPECT_EQ(w.farbnummer(1, 250, 10, 10), 1);
  EXPECT_EQ(w.farbnummer(3, 0, 128, 255), 150);
  EXPECT_EQ(w.farbnummer(1, 255, 0, 13), 1);
}

// Characters the code page lacks ("€ – ž" in DOS 850, "Ω ≥" in either) go
// out as \U+XXXX instead of "?"; a "\U+0041" of the text's own keeps its
// backslash as \U+005C. Our import reads every text back as it was, in both
// code pages, and so does ezdxf's recovering reader (which takes any page
// for Windows-1252, so it is asked only about texts without other signs).
TEST_F(Dxf, ZeichenAusserhalbDerCodepage) {
  struct fall {
    std::string text, oem, ansi;  // the value line in the file's bytes
    bool ezdxf;
    std::string zurueck = "";  // what our import gives, when not the text
  };
  const std::vector<fall> faelle = {
      {"Beispiel € 5 – ž", "Beispiel \\U+20AC 5 \\U+2013 \\U+017E", "Beispiel \x80 5 \x96 \x9E", true},
      {"Größe 5 °", "Gr\x94\xE1" "e 5 \xF8", "Gr\xF6\xDF" "e 5 \xB0", false},
      // Our import keeps only what the drawing's file holds, and says so.
      {"Ω ≥ 2", "\\U+03A9 \\U+2265 2", "\\U+03A9 \\U+2265 2", true, "? ? 2"},
      {"C:\\U+0041 \\U+00", "C:\\U+005CU+0041 \\U+00", "C:\\U+005CU+0041 \\U+00", true},
      {"50 %% und ?", "50 %% und ?", "50 %% und ?", true},
  };
  for (int32_t oem : {5, 6}) {
    SCOPED_TRACE(oem == 5 ? "DOS850" : "ANSI_1252");
    const std::string datei = dir.file(oem == 5 ? "oem.dxf" : "ansi.dxf");
    w.alsanifontausgeben = oem;
    oeffnen(datei);
    for (const fall& f : faelle) w.DxfTexte(1427, 1427, f.text, "Arial", 0, 0, 0, 4.0, 0.0);
    EXPECT_TRUE(w.closeplot());
    const auto p = Paare(datei).alle("TEXT");
    ASSERT_EQ(p.size(), faelle.size());
    for (size_t i = 0; i < faelle.size(); ++i)
      EXPECT_EQ(Paare::wert(p[i], "  1"), plat::cp1252ToUtf8(oem == 5 ? faelle[i].oem : faelle[i].ansi)) << i;
    tdxfzurueck r;
    r.alsanifontlesen = 6;
    r.dxfbyteslesen(plat::readFileBytes(datei));
    ASSERT_EQ(r.texte.size(), faelle.size());
    for (size_t i = 0; i < faelle.size(); ++i)
      EXPECT_EQ(r.texte[i], faelle[i].zurueck.empty() ? faelle[i].text : faelle[i].zurueck) << i;
    EXPECT_EQ(r.lesebericht(), "1 Text geändert: „Ω ≥“ kann die Datei nicht aufnehmen, durch „?“ ersetzt !");
    const auto e = ezdxfliest(dir, datei, true);
    ASSERT_EQ(e.size(), faelle.size() + 1) << "ezdxf could not read the file";
    for (size_t i = 0; i < faelle.size(); ++i)
      if (faelle[i].ezdxf || oem == 6) {
        EXPECT_EQ(e[i + 1], "T " + hex(faelle[i].text)) << i;
      }
  }
}
