// Metafile contexts: what is drawn comes out as a well-formed Enhanced
// Metafile, read back here record by record.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "platform/dc.h"
#include "platform/metafile.h"
#include "platform/metafile_qt.h"
#include "platform/printer.h"
#include "platform/textfile.h"
#include "testsupport.h"

using namespace plat;

namespace {

enum : uint32_t {
  HEADER = 1,
  POLYGON = 3,
  POLYLINE = 4,
  EOF_ = 14,
  SETBKMODE = 18,
  SETROP2 = 20,
  SETTEXTCOLOR = 24,
  SELECTOBJECT = 37,
  CREATEBRUSH = 39,
  DELETEOBJECT = 40,
  RECTANGLE = 43,
  BEGINPATH = 59,
  ENDPATH = 60,
  SELECTCLIPPATH = 67,
  STRETCHDIBITS = 81,
  EXTCREATEFONT = 82,
  EXTTEXTOUTW = 84,
  POLYGON16 = 86,
  POLYLINE16 = 87,
  EXTCREATEPEN = 95,
};

uint32_t u32(const std::string& s, size_t at) {
  if (at + 4 > s.size()) return 0;
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | uint8_t(s[at + size_t(i)]);
  return v;
}
int32_t i32(const std::string& s, size_t at) { return int32_t(u32(s, at)); }
int16_t i16(const std::string& s, size_t at) { return int16_t(uint16_t(uint8_t(s[at]) | uint8_t(s[at + 1]) << 8)); }

struct Satz {
  uint32_t typ;
  std::string b;  // the whole record, type and size included
  uint32_t u(size_t at) const { return u32(b, at); }
  int32_t i(size_t at) const { return i32(b, at); }
};

// Walks the records and checks the frame of the file: the header first with
// the right totals, sizes that are multiples of four and stay in the file,
// object handles within the table and used only while they exist, and the
// end-of-file record last.
std::vector<Satz> lesen(const std::string& emf) {
  std::vector<Satz> r;
  size_t pos = 0;
  while (pos < emf.size()) {
    uint32_t typ = u32(emf, pos), groesse = u32(emf, pos + 4);
    if (pos + 8 > emf.size() || groesse < 8 || groesse % 4 != 0 || groesse > emf.size() - pos) {
      ADD_FAILURE() << "bad record size " << groesse << " at " << pos;
      return r;
    }
    r.push_back({typ, emf.substr(pos, groesse)});
    pos += groesse;
  }
  if (r.empty()) {
    ADD_FAILURE() << "no records";
    return r;
  }
  const Satz& kopf = r.front();
  EXPECT_EQ(kopf.typ, HEADER);
  EXPECT_GE(kopf.b.size(), 108u);
  EXPECT_EQ(kopf.u(40), 0x464D4520u);  // " EMF"
  EXPECT_EQ(kopf.u(44), 0x00010000u);
  EXPECT_EQ(kopf.u(48), emf.size());
  EXPECT_EQ(kopf.u(52), r.size());
  uint32_t handles = kopf.u(56) & 0xFFFF;
  EXPECT_EQ(r.back().typ, EOF_);
  EXPECT_EQ(r.back().b.size(), 20u);
  EXPECT_EQ(r.back().u(16), 20u);
  std::set<uint32_t> lebend;
  for (const Satz& s : r) {
    if (s.typ == EXTCREATEPEN || s.typ == CREATEBRUSH || s.typ == EXTCREATEFONT) {
      uint32_t h = s.u(8);
      EXPECT_GT(h, 0u);
      EXPECT_LT(h, handles);
      EXPECT_TRUE(lebend.insert(h).second) << "handle " << h << " created twice";
    } else if (s.typ == SELECTOBJECT) {
      uint32_t h = s.u(8);
      EXPECT_TRUE((h & 0x80000000u) || lebend.count(h)) << "select of missing handle " << h;
    } else if (s.typ == DELETEOBJECT) {
      EXPECT_EQ(lebend.erase(s.u(8)), 1u);
    }
  }
  return r;
}

// The records of a type that draw: those inside a path bracket only outline
// a clip path.
std::vector<const Satz*> alle(const std::vector<Satz>& r, uint32_t typ) {
  std::vector<const Satz*> v;
  bool pfad = false;
  for (const Satz& s : r) {
    if (s.typ == BEGINPATH) pfad = true;
    if (s.typ == ENDPATH) pfad = false;
    if (s.typ == typ && !pfad) v.push_back(&s);
  }
  return v;
}

// The clip paths in order: each the corners of its 16-bit figures.
std::vector<std::vector<std::vector<int>>> clippfade(const std::vector<Satz>& r) {
  std::vector<std::vector<std::vector<int>>> pfade;
  std::vector<std::vector<int>> figuren;
  bool pfad = false;
  for (const Satz& s : r) {
    if (s.typ == BEGINPATH) {
      pfad = true;
      figuren.clear();
    } else if (s.typ == ENDPATH) {
      pfad = false;
    } else if (s.typ == POLYGON16 && pfad) {
      std::vector<int> f;
      for (uint32_t i = 0; i < s.u(24); ++i) {
        f.push_back(i16(s.b, 28 + 4 * i));
        f.push_back(i16(s.b, 30 + 4 * i));
      }
      figuren.push_back(f);
    } else if (s.typ == SELECTCLIPPATH) {
      EXPECT_FALSE(pfad);
      EXPECT_EQ(s.u(8), 5u);  // RGN_COPY
      pfade.push_back(figuren);
    }
  }
  return pfade;
}

std::string utf16(const std::string& b, size_t at, size_t n) {
  std::string r;
  for (size_t i = 0; i < n; ++i) r += char(uint8_t(b[at + 2 * i]));
  return r;
}

TEST(Metafile, EmptyPictureIsAWellFormedFile) {
  Hdc dc = createMetafileDC(200, 100, "QRV");
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(dcWidth(dc), 200);
  MetafilePicture p = closeMetafileDC(dc);
  std::vector<Satz> r = lesen(p.emf);
  ASSERT_EQ(r.size(), 2u);
  const Satz& k = r[0];
  // Bounds in pixels, the frame in 0.01 mm at 96 pixels per inch.
  EXPECT_EQ(k.i(8), 0);
  EXPECT_EQ(k.i(16), 199);
  EXPECT_EQ(k.i(20), 99);
  EXPECT_EQ(k.i(32), 5292);
  EXPECT_EQ(k.i(36), 2646);
  // The description after the 108 bytes of the header.
  ASSERT_EQ(k.u(60), 5u);
  ASSERT_EQ(k.u(64), 108u);
  EXPECT_EQ(utf16(k.b, 108, 3), "QRV");
  EXPECT_EQ(p.png.substr(1, 3), "PNG");
  // The SVG is as large on paper as the frame, its drawing in the pixels.
  EXPECT_NE(p.svg.find("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"52.92mm\" height=\"26.46mm\" "
                       "viewBox=\"0 0 200 100\">"),
            std::string::npos);
  // The clipboard's frame can be given, and the SVG states it.
  dc = createMetafileDC(200, 100);
  p = closeMetafileDC(dc, 13124, 12005);
  r = lesen(p.emf);
  ASSERT_FALSE(r.empty());
  EXPECT_EQ(r[0].i(32), 13124);
  EXPECT_EQ(r[0].i(36), 12005);
  EXPECT_EQ(r[0].u(60), 0u);
  EXPECT_NE(p.svg.find("width=\"131.24mm\" height=\"120.05mm\" viewBox=\"0 0 200 100\""), std::string::npos);
  p = closeMetafileDC(createMetafileDC(200, 100), 24000, 12010);
  EXPECT_NE(p.svg.find("width=\"240mm\" height=\"120.1mm\""), std::string::npos);
  // Another context is no metafile.
  Hdc bild = createImageDC(10, 10);
  EXPECT_EQ(dcRecorder(bild), nullptr);
  EXPECT_TRUE(closeMetafileDC(bild).emf.empty());
  deleteDC(bild);
}

// The recorder turns primitives into records, setting each state once.
TEST(Metafile, RecorderWritesPrimitivesAsRecords) {
  Hdc dc = createMetafileDC(300, 200);
  DcRecorder* rec = dcRecorder(dc);
  ASSERT_NE(rec, nullptr);
  DcState s;
  s.penWidth = 2;
  s.penColor = rgb(255, 0, 0);
  // Connected lines of one pen: one polyline.
  rec->line(s, {10, 10}, {50, 10});
  rec->line(s, {50, 10}, {50, 40});
  s.brushColor = rgb(0, 128, 255);
  s.fillMode = WINDING;
  const Point tri[3] = {{0, 0}, {100, 0}, {40000, 30}};
  rec->polygon(s, tri, 3);
  LogFont lf;
  lf.lfHeight = -20;
  lf.lfEscapement = 900;
  lf.lfFaceName = "Arial";
  s.font = &lf;
  s.textColor = rgb(0, 0, 255);
  s.bkMode = TRANSPARENT;
  Rect clip{0, 0, 100, 100};
  rec->text(s, 20, 30, ETO_CLIPPED, &clip, "Wä");
  rec->text(s, 20, 60, 0, nullptr, "x");
  rec->fillRect(s, {5, 6, 15, 16}, rgb(1, 2, 3));
  MetafilePicture p = closeMetafileDC(dc);
  std::vector<Satz> r = lesen(p.emf);

  auto linien = alle(r, POLYLINE16);
  ASSERT_EQ(linien.size(), 1u);
  const Satz& l = *linien[0];
  ASSERT_EQ(l.u(24), 3u);
  EXPECT_EQ(i16(l.b, 28), 10);
  EXPECT_EQ(i16(l.b, 34), 10);
  EXPECT_EQ(i16(l.b, 36), 50);
  EXPECT_EQ(i16(l.b, 38), 40);
  // The pen before it: a geometric pen (its width scales with the
  // picture), solid, 2 pixels, red, round ends and joins, no pattern.
  auto stifte = alle(r, EXTCREATEPEN);
  ASSERT_GE(stifte.size(), 1u);
  ASSERT_EQ(stifte[0]->b.size(), 52u);
  EXPECT_EQ(stifte[0]->u(12), 0u);
  EXPECT_EQ(stifte[0]->u(24), 0u);
  EXPECT_EQ(stifte[0]->u(28), 0x00010000u | uint32_t(PS_SOLID));
  EXPECT_EQ(stifte[0]->u(32), 2u);
  EXPECT_EQ(stifte[0]->u(36), 0u);  // BS_SOLID
  EXPECT_EQ(stifte[0]->u(40), rgb(255, 0, 0));
  EXPECT_EQ(stifte[0]->u(48), 0u);
  // The filled rectangle has no outline: a null pen.
  EXPECT_EQ(stifte.back()->u(28) & 0xFF, uint32_t(PS_NULL));
  // A point beyond 16 bits needs the 32-bit polygon.
  EXPECT_TRUE(alle(r, POLYGON16).empty());
  auto polygone = alle(r, POLYGON);
  ASSERT_EQ(polygone.size(), 1u);
  EXPECT_EQ(polygone[0]->u(24), 3u);
  EXPECT_EQ(polygone[0]->i(44), 40000);
  auto pinsel = alle(r, CREATEBRUSH);
  ASSERT_GE(pinsel.size(), 1u);
  EXPECT_EQ(pinsel[0]->u(16), rgb(0, 128, 255));

  // One font for both texts, with its escapement and face.
  auto schriften = alle(r, EXTCREATEFONT);
  ASSERT_EQ(schriften.size(), 1u);
  EXPECT_EQ(schriften[0]->i(12), -20);
  EXPECT_EQ(schriften[0]->i(20), 900);
  EXPECT_EQ(utf16(schriften[0]->b, 40, 5), "Arial");
  auto texte = alle(r, EXTTEXTOUTW);
  ASSERT_EQ(texte.size(), 2u);
  const Satz& t = *texte[0];
  EXPECT_EQ(t.i(36), 20);
  EXPECT_EQ(t.i(40), 30);
  ASSERT_EQ(t.u(44), 2u);
  ASSERT_EQ(t.u(48), 76u);
  EXPECT_EQ(t.u(52), uint32_t(ETO_CLIPPED));
  EXPECT_EQ(t.i(64), 100);
  EXPECT_EQ(uint8_t(t.b[76]), 'W');
  EXPECT_EQ(uint8_t(t.b[78]), 0xE4);
  EXPECT_EQ(alle(r, SETTEXTCOLOR).size(), 1u);
  EXPECT_EQ(alle(r, SETBKMODE).size(), 1u);
  // The clipped text brings its rectangle as the clip, the next text the
  // whole picture again.
  EXPECT_EQ(clippfade(r), (std::vector<std::vector<std::vector<int>>>{
                              {{0, 0, 100, 0, 100, 100, 0, 100}}, {{0, 0, 300, 0, 300, 200, 0, 200}}}));
  // The filled rectangle: drawn without outline, so one pixel wider.
  auto rechtecke = alle(r, RECTANGLE);
  ASSERT_EQ(rechtecke.size(), 1u);
  EXPECT_EQ(rechtecke[0]->i(16), 15);
  EXPECT_NE(p.svg.find("<polyline points=\"10,10 50,10 50,40\""), std::string::npos);
  EXPECT_NE(p.svg.find(">Wä</text>"), std::string::npos);
}

// Drawing on the context through the ordinary calls is recorded.
TEST(Metafile, DrawingOnTheContextIsRecorded) {
  Hdc dc = createMetafileDC(120, 80, "QRV");
  Hpen stift = createPen(PS_SOLID, 1, rgb(0, 0, 0));
  Hgdiobj altstift = selectObject(dc, stift);
  Hrgn region = createRectRgn(0, 0, 60, 80);
  selectClipRgn(dc, region);
  moveToEx(dc, 5, 5);
  lineTo(dc, 100, 5);
  lineTo(dc, 100, 70);
  selectClipRgn(dc, nullptr);
  Hbrush pinsel = createSolidBrush(rgb(0, 200, 0));
  Hgdiobj altpinsel = selectObject(dc, pinsel);
  const Point p[4] = {{10, 10}, {40, 10}, {40, 40}, {10, 40}};
  polygon(dc, p, 4);
  LogFont lf;
  lf.lfHeight = 16;
  lf.lfFaceName = "Arial";
  Hfont schrift = createFontIndirect(lf);
  Hgdiobj altschrift = selectObject(dc, schrift);
  setBkMode(dc, TRANSPARENT);
  textOut(dc, 10, 50, "Wand");
  Hbitmap b = createBitmap(3, 2, rgb(10, 20, 30));
  stretchBitmap(dc, 60, 40, 30, 20, b);
  selectObject(dc, altstift);
  selectObject(dc, altpinsel);
  selectObject(dc, altschrift);
  MetafilePicture bild = closeMetafileDC(dc);
  deleteObject(stift);
  deleteObject(pinsel);
  deleteObject(schrift);
  deleteObject(region);
  deleteBitmap(b);

  std::vector<Satz> r = lesen(bild.emf);
  std::vector<uint32_t> folge;
  bool pfad = false;
  for (const Satz& s : r) {
    pfad = s.typ == BEGINPATH || (pfad && s.typ != ENDPATH);
    if (!pfad && (s.typ == SELECTCLIPPATH || s.typ == POLYLINE16 || s.typ == POLYGON16 || s.typ == EXTTEXTOUTW ||
                  s.typ == STRETCHDIBITS))
      folge.push_back(s.typ);
  }
  EXPECT_EQ(folge, (std::vector<uint32_t>{SELECTCLIPPATH, POLYLINE16, SELECTCLIPPATH, POLYGON16, EXTTEXTOUTW,
                                          STRETCHDIBITS}));
  // The clip region as a clip path (the pixels 0..59 by 0..79), then the
  // whole picture when the clip is taken away.
  EXPECT_EQ(clippfade(r), (std::vector<std::vector<std::vector<int>>>{{{0, 0, 60, 0, 60, 80, 0, 80}},
                                                                      {{0, 0, 120, 0, 120, 80, 0, 80}}}));
  // The text with a width for each character.
  const Satz& t = *alle(r, EXTTEXTOUTW)[0];
  ASSERT_EQ(t.u(44), 4u);
  EXPECT_EQ(utf16(t.b, t.u(48), 4), "Wand");
  ASSERT_EQ(t.u(72), 76u + 8u);
  for (int i = 0; i < 4; ++i) EXPECT_GT(t.i(84 + 4 * i), 0);
  // The bitmap: 3 x 2 pixels of 24 bits, stretched to 30 x 20.
  const Satz& bm = *alle(r, STRETCHDIBITS)[0];
  EXPECT_EQ(bm.i(40), 3);
  EXPECT_EQ(bm.i(44), 2);
  EXPECT_EQ(bm.i(72), 30);
  EXPECT_EQ(bm.i(76), 20);
  EXPECT_EQ(bm.i(bm.u(48) + 4), 3);
  EXPECT_EQ(bm.u(bm.u(48) + 12) >> 16, 24u);
  EXPECT_EQ(uint8_t(bm.b[bm.u(56)]), 30);  // blue first
  // The image shows the same picture.
  EXPECT_NE(bild.png.size(), 0u);
}

// A picture wider or higher than the readers' bitmap limit goes in tiles of
// at most 4096 pixels a side that cover the target without gap or overlap,
// and the program's own reader takes the file back and shows the picture.
TEST(Metafile, LargeBitmapsGoInTilesTheReaderTakesBack) {
  struct Fall {
    int bw, bh;  // the bitmap
    int w, h;    // drawn at (0, 0) in this size
    size_t kacheln;
  };
  for (const Fall& f : {Fall{5000, 3, 500, 30, 2}, Fall{3, 9000, 30, 900, 3}, Fall{4096, 2, 410, 20, 1}}) {
    SCOPED_TRACE(std::to_string(f.bw) + "x" + std::to_string(f.bh));
    // Left or upper half red, the rest blue.
    std::vector<uint32_t> px(size_t(f.bw) * size_t(f.bh));
    for (int y = 0; y < f.bh; ++y)
      for (int x = 0; x < f.bw; ++x)
        px[size_t(y) * size_t(f.bw) + size_t(x)] = (f.bw > f.bh ? x < f.bw / 2 : y < f.bh / 2) ? 0xFFFF0000u : 0xFF0000FFu;
    Hbitmap b = createBitmapFromPixels(f.bw, f.bh, px.data());
    ASSERT_EQ(bitmapSize(b).cx, f.bw);
    Hdc dc = createMetafileDC(f.w, f.h);
    stretchBitmap(dc, 0, 0, f.w, f.h, b);
    deleteBitmap(b);
    MetafilePicture bild = closeMetafileDC(dc);
    std::vector<Satz> r = lesen(bild.emf);
    auto kacheln = alle(r, STRETCHDIBITS);
    ASSERT_EQ(kacheln.size(), f.kacheln);
    int flaeche = 0;
    for (const Satz* k : kacheln) {
      EXPECT_LE(k->i(40), 4096);  // cxSrc
      EXPECT_LE(k->i(44), 4096);  // cySrc
      EXPECT_EQ(k->i(k->u(48) + 4), k->i(40));
      EXPECT_GE(k->u(60), uint32_t(((k->i(40) * 3 + 3) & ~3) * k->i(44)));
      flaeche += k->i(72) * k->i(76);
    }
    EXPECT_EQ(flaeche, f.w * f.h);

    tvktest::TempDir tmp;
    const std::string datei = tmp.file("gross.emf");
    writeFileBytes(datei, bild.emf);
    std::string svg;
    int w = 0, h = 0;
    ASSERT_TRUE(readMetafileFile(datei, svg, w, h));
    Hdc schirm = createImageDC(f.w, f.h);
    ASSERT_TRUE(drawSvg(schirm, svg, {0, 0, f.w, f.h}));
    const bool quer = f.bw > f.bh;
    EXPECT_EQ(getPixel(schirm, quer ? f.w / 4 : f.w / 2, quer ? f.h / 2 : f.h / 4), rgb(255, 0, 0));
    EXPECT_EQ(getPixel(schirm, quer ? 3 * f.w / 4 : f.w / 2, quer ? f.h / 2 : 3 * f.h / 4), rgb(0, 0, 255));
    deleteDC(schirm);
  }
}

// A recording for a file only draws no image alongside, yet writes the same
// records and reports the same size as one that also makes the image.
TEST(Metafile, FileOnlyRecordingWritesTheSameRecords) {
  auto malen = [](bool nurdatei) {
    Hdc dc = createMetafileDC(160, 90, "QRV", nurdatei);
    EXPECT_EQ(dcWidth(dc), 160);
    EXPECT_EQ(getDeviceCaps(dc, HORZRES), 160);
    EXPECT_EQ(getDeviceCaps(dc, LOGPIXELSY), 96);
    Hpen stift = createPen(PS_SOLID, 3, rgb(0, 0, 200));
    Hgdiobj alt = selectObject(dc, stift);
    moveToEx(dc, 5, 5);
    lineTo(dc, 150, 80);
    ellipse(dc, 20, 20, 60, 50);
    Hrgn region = createRectRgn(0, 0, 80, 90);
    selectClipRgn(dc, region);
    textOut(dc, 10, 60, "Wand");
    const Rect r{10, 10, 40, 20};
    extTextOut(dc, 10, 10, ETO_CLIPPED, &r, "Pfahl");
    selectClipRgn(dc, nullptr);
    Hbitmap b = createBitmap(3, 2, rgb(10, 20, 30));
    stretchBitmap(dc, 100, 40, 30, 20, b);
    selectObject(dc, alt);
    MetafilePicture p = closeMetafileDC(dc);
    deleteObject(stift);
    deleteObject(region);
    deleteBitmap(b);
    return p;
  };
  const MetafilePicture voll = malen(false), datei = malen(true);
  EXPECT_EQ(datei.emf, voll.emf);
  lesen(datei.emf);
  EXPECT_TRUE(datei.svg.empty());
  EXPECT_TRUE(datei.png.empty());
  EXPECT_NE(voll.svg.find("<image"), std::string::npos);
  EXPECT_NE(voll.svg.find("base64,iVBOR"), std::string::npos);  // the bitmap's PNG
}

}  // namespace
