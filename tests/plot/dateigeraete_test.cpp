// The kernel's file devices: the binary plot file, the batch trace and the
// mini-CAD records of a small drawing, compared byte by byte with files
// built here from the record layouts.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "output/dxfschreiber.h"
#include "output/metadatei.h"
#include "platform/clipboard.h"
#include "platform/dialog.h"
#include "platform/metafile_qt.h"
#include "platform/textfile.h"
#include "plot/ausgabegeraet.h"
#include "plot/dateigeraete.h"
#include "plot/geraetestift.h"
#include "plot/kern.h"
#include "plot/schraffghost.h"
#include "plot/texte.h"
#include "testsupport.h"
#include "util/globale.h"
#include "util/schriftslots.h"
#include "util/stifte.h"

namespace {

// The expected plot file, little-endian.
class Bin {
 public:
  Bin& i(int32_t v) {
    for (int n = 0; n < 4; ++n) s += char(uint32_t(v) >> (8 * n));
    return *this;
  }
  Bin& f(float v) { return i(int32_t(std::bit_cast<uint32_t>(v))); }
  Bin& d(double v) {
    uint64_t u = std::bit_cast<uint64_t>(v);
    for (int n = 0; n < 8; ++n) s += char(u >> (8 * n));
    return *this;
  }
  Bin& b(uint8_t v) {
    s += char(v);
    return *this;
  }
  std::string s;
};

using tvktest::zeilen;

// Records the builder's message boxes: caption and first two lines.
struct Antworten : tvktest::Responder {
  void dialog(plat::Hwnd dlg) override {
    boxen.push_back(plat::getWindowText(dlg) + "|" + plat::getDlgItemText(dlg, 101) + "|" +
                    plat::getDlgItemText(dlg, 102));
    gruende.push_back(plat::getDlgItemText(dlg, 103));
  }
  std::vector<std::string> boxen;
  std::vector<std::string> gruende;  // the line after the two, the reason of a failure
};

class Dateigeraete : public ::testing::Test {
 protected:
  void SetUp() override {
    programmordner = std::string(TVK_TEST_DATA) + "/../../resources/";
    farbenalt_ = farbtabelle;
    aktdc = nullptr;
    clientlinks = clientoben = 0;
    clientbreite = 400;
    clienthoehe = 300;
    scrolloffsetx = scrolloffsety = 0;
    grundteiler = zoomteiler = 1.0;
    zeichnenaus = metafileaktiv = false;
    aktstift = 1;
    // The first picture creates the slots; afterwards only the standard fonts
    // stay loaded.
    grinit("", geraet_bildschirm, false, 297.0, 1.0);
    setzestiftdirekt(0, 0, 0, 0.0f);
    for (int n = 2; n < schriftslotanzahl; ++n) schriftslotfreigeben(n);
    kernzustand.plotmodus = 6;
    kernzustand.textplottransformation = {};
  }
  // A picture of 14270 kernel units a side on the DXF device: a line, a
  // triangle in colour 3 (0, 128, 255) and a Windows-font text, which the DXF
  // writer makes one TEXT entity of 0.75 of the text height.
  void dxfbild() {
    pspace(0, 1, 0, 1);
    map(0, 14270, 0, 14270);
    cspace(0, 1, 0, 1);
    setzestiftdirekt(0, 0, 0, 0.0f);
    positn(0, 0);
    join(14270, 1427);
    farbtabelle[3] = {0, 128, 255};
    tfillpoly p;
    initpoly(p);
    addpoly(p, 0, 0);
    addpoly(p, 1427, 0);
    addpoly(p, 1427, 1427);
    fuellepoly(p, 3);
    setwindowsschriften(true);
    ctrmag(20);
    positn(2854, 1427);
    typecs("Wand", 1);
  }
  void TearDown() override {
    if (tracedatei.isOpen()) tracedatei.close();
    plotdateischliessen();
    kernzustand.ausgabegeraet = geraet_bildschirm;
    kernzustand.plotmodus = 6;
    kernzustand.textplottransformation = {};
    kernzustand.ohnepolyclip = 1;
    myschraffghost.init();
    farbtabelle = farbenalt_;
    stifteundregionenfreigeben();
    schriftslotsaufraeumen();
  }

  // World units are kernel units (device 4) or sheet millimetres (device 40):
  // a line, a filled triangle and texts in the standard stroke font.
  void zeichnung(double welt) {
    pspace(0, 3, 0, 3);
    map(0, 3 * welt, 0, 3 * welt);
    cspace(0, 3, 0, 3);
    setzestiftdirekt(255, 0, 0, 0.5f);
    farbtabelle[3] = {0, 128, 255};
  }

  std::array<rcolor_ext, 101> farbenalt_;
  tvktest::TempDir tmp_;
};

// The head of a plot file with the standard fonts: slot 0 a Windows font,
// slot 1 the stroke font; the count names slot 1 only.
std::string plotkopf() {
  Bin k;
  k.i(30).i(4).i(2017).i(1).b(5);
  for (int n = 0; n < 19; ++n) k.i(0);
  k.i(1);
  const std::string face = schriftvektor[0]->charname;
  k.i(0).i(int32_t(face.size()));
  for (char c : face) k.i(uint8_t(c));
  const plat::LogFont& lf = *schriftlogfont[0];
  k.i(1).i(lf.lfHeight).i(lf.lfWidth).i(lf.lfEscapement).i(lf.lfOrientation).i(lf.lfWeight);
  k.b(lf.lfItalic).b(lf.lfUnderline).b(lf.lfStrikeOut).b(lf.lfCharSet);
  k.b(lf.lfOutPrecision).b(lf.lfClipPrecision).b(lf.lfQuality).b(lf.lfPitchAndFamily);
  k.i(1).i(12);
  for (char c : std::string("STANDARD.STZ")) k.i(c);
  k.i(0);
  k.i(1).d(-1.0).d(-1.0).d(-1.0).d(-1.0);
  return k.s;
}

TEST_F(Dateigeraete, PlotFileOfASmallDrawing) {
  const std::string datei = tmp_.file("bild.cad");
  kernzustand.plotstreamoffen = 0;
  grinit(datei, geraet_plotdatei, false, 297.0, 1.0);
  ASSERT_EQ(kernzustand.einheitenfaktor, 12768);
  // The head is written with the fonts of this moment.
  const std::string kopf = plotkopf();
  zeichnung(12768);
  // A line one unit long at the shift origin, then one cut at the picture
  // space's left edge, with another pattern length.
  positn(32766, 32766);
  join(32767, 32766);
  setstrichelung(0, 2.5);
  positn(-100, 500);
  join(200, 500);
  tfillpoly p;
  initpoly(p);
  addpoly(p, 100, 100);
  addpoly(p, 300, 100);
  addpoly(p, 300, 400);
  fuellepoly(p, 3);
  // One record for a whole text, in Windows-1252 with "?" for the rest.
  positn(1000, 2000);
  typecs("Wé€ł", 1);
  // A single character: its record, but none of its strokes.
  positn(3000, 2000);
  typenc("A");
  // A text whose origin lies on the edge of the clip space: no record.
  positn(0, 2000);
  typecs("x", 1);
  EXPECT_TRUE(plotdateischliessen());

  Bin r;
  r.i(2).i(0).i(0).i(0).i(1).i(0).i(0).f(5.0f).b(255).b(0).b(0).f(0.5f);
  r.i(2).i(0).i(0 - 32766).i(500 - 32766).i(200 - 32766).i(500 - 32766).i(0).f(2.5f).b(255).b(0).b(0).f(0.5f);
  r.i(4).i(0).i(3).b(0).b(128).b(255);
  r.i(100 - 32766).i(100 - 32766).i(300 - 32766).i(100 - 32766).i(300 - 32766).i(400 - 32766);
  r.i(7).i(0).i(1000 - 32766).i(2000 - 32766).i(1).f(0.0f).f(20.0f).b(255).b(0).b(0).f(0.5f).i(4);
  r.b('W').b(0xE9).b(0x80).b('?');
  r.i(7).i(0).i(3000 - 32766).i(2000 - 32766).i(1).f(0.0f).f(20.0f).b(255).b(0).b(0).f(0.5f).i(1).b('A');
  std::string soll = kopf + r.s;
  std::string ist = plat::readFileBytes(datei);
  EXPECT_EQ(ist.size(), soll.size());
  EXPECT_TRUE(ist == soll);
  for (size_t n = 0; n < std::min(ist.size(), soll.size()); ++n)
    if (ist[n] != soll[n]) {
      ADD_FAILURE() << "first difference at byte " << n;
      break;
    }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tmp_.path()), {}), 1);  // no temporary file left
}

// A box (caption|text) that names a path between vor and nach: the path whole
// or, in a long line, shortened in its middle.
void boxmitpfad(const std::string& box, const std::string& vor, const std::string& pfad, const std::string& nach) {
  ASSERT_GE(box.size(), vor.size() + nach.size()) << box;
  EXPECT_TRUE(box.starts_with(vor) && box.ends_with(nach)) << box;
  EXPECT_PRED2(tvktest::zeigtpfad, box.substr(vor.size(), box.size() - vor.size() - nach.size()), pfad);
}

TEST_F(Dateigeraete, PlotFileFailuresAreReportedAndLeaveTheOldFile) {
  Antworten antwort;
  // A folder that does not exist: the message, and the picture goes on.
  const std::string fehlt = tmp_.file("fehlt/bild.cad");
  grinit(fehlt, geraet_plotdatei, false, 297.0, 1.0);
  ASSERT_EQ(antwort.boxen.size(), 1u);
  boxmitpfad(antwort.boxen[0], "Fehler|Datei ", fehlt, "|kann nicht geöffnet werden !");
  EXPECT_EQ(antwort.gruende[0], "Datei oder Ordner nicht gefunden !");
  zeichnung(12768);
  positn(10, 10);
  join(20, 20);
  EXPECT_TRUE(plotdateischliessen());

  // A write that fails during the export: the old file stays, and the
  // failure is reported after the export.
  const std::string datei = tmp_.file("alt.cad");
  plat::writeFileBytes(datei, "alt");
  kernzustand.plotstreamoffen = 0;
  grinit(datei, geraet_plotdatei, false, 297.0, 1.0);
  ASSERT_TRUE(kernzustand.plotstream);
  kernzustand.plotstream->status = buffehler;
  EXPECT_FALSE(plotdateischliessen());
  ASSERT_EQ(antwort.boxen.size(), 2u);
  // The old file is kept: the box says it was not written, not that it is incomplete.
  boxmitpfad(antwort.boxen[1], "Fehler|Kann Datei|", datei, "");
  EXPECT_EQ(antwort.gruende[1], "nicht schreiben !");
  EXPECT_EQ(plat::readFileBytes(datei), "alt");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tmp_.path()), {}), 1);  // nothing left beside it
  EXPECT_FALSE(kernzustand.plotstreamoffen);
}

TEST_F(Dateigeraete, MiniCadRecordsOfASmallDrawing) {
  const std::string datei = tmp_.file("bild.mcd");
  tracedatei.create(datei);
  grinit(datei, geraet_mincad, false, 297.0, 1.0);
  ASSERT_EQ(kernzustand.einheitenfaktor, 29700);
  zeichnung(297);
  setzestiftdirekt(0, 0, 255, 0.25f);
  positn(10, 20);
  join(110, 20);
  tfillpoly p;
  initpoly(p);
  addpoly(p, 10, 10);
  addpoly(p, 20, 10);
  addpoly(p, 20, 30);
  fuellepoly(p, 3);
  positn(50, 60);
  typecs("Wand", 1);
  tracedatei.close();

  const std::vector<std::string> soll = {
      "1", "1",
      " 1.00000000000000E+0001  2.00000000000000E+0001  1.10000000000000E+0002  2.00000000000000E+0001 0.25000 0 0 "
      "255 0 5.00 0 0 20",
      " 1",
      "4", "11", "0 128 255", "0 0 0  2.00000000000000E-0001", "0 0 0  2.00000000000000E-0001",
      "0  5.00000000000000E+0000", "5 0 6  2.00000000000000E+0001 a",
      "0 0  5.00000000000000E+0000  2.00000000000000E+0000  0.00000000000000E+0000", "3",
      " 1.00000000000000E+0001  1.00000000000000E+0001", " 2.00000000000000E+0001  1.00000000000000E+0001",
      " 2.00000000000000E+0001  3.00000000000000E+0001", "", " 1",
      "2", "2", "50.0000 60.0000 0 2.00 0 0 0 255 1", "Wand", "1"};
  EXPECT_EQ(zeilen(datei), soll);
}

// Bold stroke glyphs: the plot file keeps the text record only, the mini-CAD
// records add the repeated strokes as lines.
TEST_F(Dateigeraete, BoldGlyphsOnTheFileDevices) {
  const auto stiftealt = stifttabelle;
  stifttabelle[1].penwidth = 0.0f;  // a zero-width pen draws parallel strokes
  std::vector<std::string> z;
  for (int32_t geraet : {geraet_plotdatei, geraet_mincad}) {
    const std::string datei = tmp_.file("fett");
    if (geraet == geraet_mincad) tracedatei.create(datei);
    kernzustand.plotstreamoffen = 0;
    grinit(datei, geraet, true, 297.0, 1.0);
    zeichnung(geraet == geraet_mincad ? 297 : 12768);
    setzestift(1);
    newpene(2);
    dyp_strich(0, 0.001);
    positn(geraet == geraet_mincad ? 50 : 2000, geraet == geraet_mincad ? 50 : 2000);
    typenc("I");
    if (geraet == geraet_mincad) {
      tracedatei.close();
      z = zeilen(datei);
    } else {
      EXPECT_TRUE(plotdateischliessen());
      std::string b = plat::readFileBytes(datei);
      ASSERT_GE(b.size(), plotkopf().size() + 4);
      // Nothing but the text record after the head.
      EXPECT_EQ(b[plotkopf().size()], 7);
      EXPECT_EQ(b.size(), plotkopf().size() + 40u);
    }
  }
  stifttabelle = stiftealt;
  ASSERT_GE(z.size(), 9u);
  EXPECT_EQ(std::vector<std::string>(z.begin(), z.begin() + 2), (std::vector<std::string>{"2", "2"}));
  EXPECT_EQ(z[3], "I");
  EXPECT_EQ(std::vector<std::string>(z.begin() + 5, z.begin() + 7), (std::vector<std::string>{"1", "1"}));
  EXPECT_EQ((z.size() - 5) % 4, 0u);
}

TEST_F(Dateigeraete, MiniCadWorldCoordinates) {
  struct Fall {
    bool transformation;
    std::string linie;
  };
  // With the transformation the sheet (0..297 mm) shows the world 100..694
  // in x and 297..0 in y; without one the millimetres stay.
  const Fall faelle[] = {
      {true, " 1.20000000000000E+0002  2.77000000000000E+0002  3.20000000000000E+0002  2.77000000000000E+0002"},
      {false, " 1.00000000000000E+0001  2.00000000000000E+0001  1.10000000000000E+0002  2.00000000000000E+0001"},
  };
  for (const Fall& f : faelle) {
    const std::string datei = tmp_.file("welt.mcd");
    tracedatei.create(datei);
    grinit(datei, geraet_mincad, false, 297.0, 1.0);
    kernzustand.plotmodus = 5;
    kernzustand.textplottransformation = {};
    if (f.transformation) textplottransformationsetzen(0, 1, 0, 1, 100, 694, 297, 0);
    zeichnung(297);
    border();  // not drawn in world coordinates
    setzestiftdirekt(0, 0, 0, 0.0f);
    positn(10, 20);
    join(110, 20);
    tracedatei.close();
    std::vector<std::string> z = zeilen(datei);
    ASSERT_EQ(z.size(), 4u) << f.transformation;
    EXPECT_EQ(z[2].substr(0, f.linie.size()), f.linie) << f.transformation;
  }
}

TEST_F(Dateigeraete, BatchTraceOfASmallDrawing) {
  const std::string datei = tmp_.file("bild.STP");
  farbtabelle[3] = {0, 128, 255};
  tracedatei.create(datei);
  tracedatei.writeLine("Stapel-Datei V 2");
  grinit(datei, geraet_stapel, false, 297.0, 1.0);
  pspace(0.1, 0.9, 0.1, 0.9);
  map(0, 10, 0, 5);
  cspace(0.1, 0.9, 0.1, 0.9);
  positn(1, 2);
  join(3, 4);
  border();
  setstrichelung(1, 2.5);
  newpenbreite(0.5f);
  tfillpoly p;
  initpoly(p);
  addpoly(p, 1, 1);
  addpoly(p, 2, 1);
  addpoly(p, 2, 2);
  fuellepoly(p, 3);
  ctrmag(3.5);
  typecs("Wand", 1);
  typenc("x");
  tracedatei.close();

  const std::vector<std::string> soll = {
      "Stapel-Datei V 2",
      // The picture's start.
      "grinit", " 2.97000000000000E+0002  1.00000000000000E+0000",
      "setstrichelung", "0  5.00000000000000E+0000",
      "ctrmag", " 2.00000000000000E+0001",
      "pspace", " 1.00000000000000E-0001  9.50000000000000E-0001  1.00000000000000E-0001  9.50000000000000E-0001",
      "map", " 0.00000000000000E+0000  1.00000000000000E+0000  0.00000000000000E+0000  1.00000000000000E+0000",
      "positn", "-1.00000000000000E+0001 -1.00000000000000E+0001",
      "cspace", " 0.00000000000000E+0000  1.00000000000000E+0001  0.00000000000000E+0000  1.00000000000000E+0001",
      "ctrori", " 0.00000000000000E+0000",
      "ctrmag", " 2.00000000000000E+0001",
      "newpene", "1",
      // Pen 1 of the table, a single: black, 0.2 mm.
      "setzestift", "0 0 0  2.00000002980232E-0001",
      // The drawing.
      "pspace", " 1.00000000000000E-0001  9.00000000000000E-0001  1.00000000000000E-0001  9.00000000000000E-0001",
      "map", " 0.00000000000000E+0000  1.00000000000000E+0001  0.00000000000000E+0000  5.00000000000000E+0000",
      "cspace", " 1.00000000000000E-0001  9.00000000000000E-0001  1.00000000000000E-0001  9.00000000000000E-0001",
      "positn", " 1.00000000000000E+0000  2.00000000000000E+0000",
      "join", " 3.00000000000000E+0000  4.00000000000000E+0000",
      "border", "",
      "setstrichelung", "1  2.50000000000000E+0000",
      "newpenbreite", " 5.00000000000000E-0001",
      "setzestiftdirekt", "0 0 0  5.00000000000000E-0001",
      "initpoly", "",
      "addpoly", " 1.00000000000000E+0000  1.00000000000000E+0000",
      "addpoly", " 2.00000000000000E+0000  1.00000000000000E+0000",
      "addpoly", " 2.00000000000000E+0000  2.00000000000000E+0000",
      "fuellepoly", "0 128 255",
      "ctrmag", " 3.50000000000000E+0000",
      "typecs", "Wand",
      "typenc", "x"};
  EXPECT_EQ(zeilen(datei), soll);
}

TEST_F(Dateigeraete, DxfDeviceWritesEntities) {
  const std::string datei = tmp_.file("bild.dxf");
  ASSERT_TRUE(myoutdxf.Initplot(datei, 210, 297));
  grinit(datei, geraet_dxf, false, 297.0, 1.0);
  EXPECT_EQ(kernzustand.einheitenfaktor, 14270);
  dxfbild();
  kernzustand.ausgabegeraet = geraet_bildschirm;
  EXPECT_TRUE(myoutdxf.closeplot());
  std::vector<std::string> z = zeilen(datei);
  auto ab = [&](const std::string& was) {
    for (size_t n = 0; n + 1 < z.size(); ++n)
      if (z[n] == "  0" && z[n + 1] == was) return std::vector<std::string>(z.begin() + n, z.end());
    return std::vector<std::string>();
  };
  const std::vector<std::string> linie = {"  0", "LINE", "  8", "QRVLINIE", "6", "DURCHGEZOGEN", "10", "0.00000000",
                                          " 20", "0.00000000", " 30", "0.0", " 11", "297.00000000", " 21",
                                          "29.70000000", " 31", " 0"};
  std::vector<std::string> l = ab("LINE");
  ASSERT_GE(l.size(), linie.size());
  EXPECT_EQ(std::vector<std::string>(l.begin(), l.begin() + linie.size()), linie);
  // (0, 128, 255) has the hue 210 degrees of colour number 150.
  const std::vector<std::string> solid = {"  0", "SOLID", "  8", "QRVFUELLUNG", " 62", "150", " 10", "0.00000000", " 20",
                                          "0.00000000", " 11", "29.70000000", " 21", "0.00000000", " 12",
                                          "29.70000000", " 22", "29.70000000", " 13", "29.70000000", " 23",
                                          "29.70000000", "  0", "ENDSEC", "  0", "EOF"};
  std::vector<std::string> s = ab("SOLID");
  ASSERT_GE(s.size(), 22u);
  EXPECT_EQ(std::vector<std::string>(s.begin(), s.begin() + 22),
            std::vector<std::string>(solid.begin(), solid.begin() + 22));
  const std::vector<std::string> text = {"  0", "TEXT", "  8", "QRVTEXT", " 10", "59.40000000", " 20", "29.70000000",
                                         " 30", "0.0", " 40", "1.50000000", "  1", "Wand", " 50",
                                         " 0.00000000000000E+0000", " 72", "  0", " 73", "  0", "  7", "STANDARD",
                                         "  0", "ENDSEC", "  0", "EOF"};
  EXPECT_EQ(ab("TEXT"), text);
}

// The sheet paint of the metafile copy: notes how it was called and draws a line.
struct Malprotokoll {
  int aufrufe = 0;
  bool aufnahme = false;
} malprotokoll;

void blattmalen() {
  ++malprotokoll.aufrufe;
  malprotokoll.aufnahme = plat::dcRecorder(aktdc) && metafileaktiv && dialogoffen &&
                          kernzustand.ausgabegeraet == geraet_bildschirm;
  grinit("", geraet_bildschirm, true, 297.0, 1.0);
  pspace(0, 1, 0, 1);
  map(0, 1, 0, 1);
  positn(0.1, 0.1);
  join(0.9, 0.9);
}

TEST_F(Dateigeraete, MetafileCopyOfTheSheet) {
  Antworten antwort;
  clientbreite = 800;
  clienthoehe = 600;
  // The whole client area to the clipboard: the factors are reset, and the
  // picture is 120 mm high and as wide as the client area's proportions.
  kernzustand.metafilefaktor = 0.5;
  metafilehoehe = 10;
  malprotokoll = {};
  EXPECT_TRUE(metadateiausgabe(blattmalen, "", 1));
  EXPECT_EQ(malprotokoll.aufrufe, 1);
  EXPECT_TRUE(malprotokoll.aufnahme);
  EXPECT_EQ(kernzustand.metafilefaktor, 1.0);
  EXPECT_EQ(metafilehoehe, 400);
  std::optional<std::string> emf = plat::clipboardGet(plat::CF_ENHMETAFILE);
  ASSERT_TRUE(emf.has_value());
  ASSERT_GE(emf->size(), 108u);
  auto i32 = [](const std::string& b, size_t at) {
    return int32_t(uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 |
                   uint32_t(uint8_t(b[at + 2])) << 16 | uint32_t(uint8_t(b[at + 3])) << 24);
  };
  EXPECT_EQ(i32(*emf, 32), 16000);
  EXPECT_EQ(i32(*emf, 36), 12000);
  EXPECT_FALSE(metafileaktiv);
  EXPECT_FALSE(dialogoffen);
  EXPECT_EQ(aktdc, nullptr);

  // A marked area to a file: the magnifier's width factor stays.
  kernzustand.metafilefaktor = 0.5;
  const std::string datei = tmp_.file("Image0.emf");
  EXPECT_TRUE(metadateiausgabe(blattmalen, datei, 3));
  EXPECT_EQ(kernzustand.metafilefaktor, 0.5);
  std::string b = plat::readFileBytes(datei);
  ASSERT_GE(b.size(), 108u);
  EXPECT_EQ(b.substr(40, 4), " EMF");
  EXPECT_EQ(i32(b, 16), 399);
  EXPECT_EQ(i32(b, 20), 599);
  EXPECT_TRUE(antwort.boxen.empty());

  // A file that cannot be written.
  bool ok = true;
  metadateiausgabe(blattmalen, tmp_.file("fehlt/Image1.emf"), 0, ok);
  EXPECT_FALSE(ok);
  ASSERT_EQ(antwort.boxen.size(), 1u);
  boxmitpfad(antwort.boxen[0], "Hinweis|Kann Metadatei nicht erzeugen !|", tmp_.file("fehlt/Image1.emf"), "");
  EXPECT_EQ(antwort.gruende[0], "Datei oder Ordner nicht gefunden !");
  EXPECT_FALSE(metafileaktiv);
}

// The kernel draws on a file device only through the device interface: a
// device registered under the DXF number receives the clipped line, the area
// with its colour and the text, and nothing while it is not ready.
TEST_F(Dateigeraete, KernelDrawsThroughTheDeviceInterface) {
  struct Protokoll : tausgabegeraet {
    bool bereit() const override { return offen; }
    void linie(int32_t x1, int32_t y1, int32_t x2, int32_t y2) override {
      aufrufe.push_back("linie " + std::to_string(x1) + " " + std::to_string(y1) + " " + std::to_string(x2) + " " +
                        std::to_string(y2));
    }
    void flaeche(tfillpoly& poly, const rcolor_ext& f) override {
      aufrufe.push_back("flaeche " + std::to_string(poly.anz) + " " + std::to_string(f.g));
    }
    void text(const std::string& t) override { aufrufe.push_back("text " + t); }
    bool offen = true;
    std::vector<std::string> aufrufe;
  } geraet;
  tausgabegeraet* dxf = ausgabegeraetanmelden(geraet_dxf, &geraet);
  grinit("", geraet_dxf, false, 297.0, 1.0);
  EXPECT_EQ(kernzustand.einheitenfaktor, 14270);  // the ready device got the DXF units
  dxfbild();
  geraet.offen = false;
  const size_t bisher = geraet.aufrufe.size();
  positn(0, 0);
  join(1427, 1427);
  EXPECT_EQ(geraet.aufrufe.size(), bisher);
  kernzustand.ausgabegeraet = geraet_bildschirm;
  ausgabegeraetanmelden(geraet_dxf, dxf);

  ASSERT_GE(geraet.aufrufe.size(), 3u);
  EXPECT_EQ(geraet.aufrufe[0].rfind("linie 0 0 ", 0), 0u) << geraet.aufrufe[0];
  EXPECT_NE(std::find(geraet.aufrufe.begin(), geraet.aufrufe.end(), "flaeche 3 128"), geraet.aufrufe.end());
  EXPECT_EQ(geraet.aufrufe.back(), "text Wand");
}

}  // namespace
