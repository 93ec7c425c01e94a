// The record check in front of the metafile libraries: a file the program
// writes passes unchanged, and each kind of damage that makes a reader read
// past its buffer is refused, with the reason.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/bild.h"
#include "platform/dc.h"
#include "platform/metafile.h"
#include "platform/metafilecheck.h"
#include "platform/textfile.h"
#include "testsupport.h"

#include <unistd.h>

using namespace plat;

namespace {

uint32_t u32(const std::string& s, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | uint8_t(s[at + size_t(i)]);
  return v;
}
void put32(std::string& s, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) s[at + size_t(i)] = char(v >> (8 * i));
}
void put16(std::string& s, size_t at, uint16_t v) {
  s[at] = char(v);
  s[at + 1] = char(v >> 8);
}

// Offsets of the records of a type, in file order.
std::vector<size_t> saetze(const std::string& emf, uint32_t typ) {
  std::vector<size_t> r;
  for (size_t pos = 0; pos + 8 <= emf.size() && u32(emf, pos + 4) >= 8; pos += u32(emf, pos + 4))
    if (u32(emf, pos) == typ) r.push_back(pos);
  return r;
}

// A picture with a line, a polygon, a text and a bitmap.
std::string programmbild() {
  Hdc dc = createMetafileDC(120, 80, "QRV");
  Hpen stift = createPen(PS_SOLID, 2, rgb(0, 0, 0));
  Hgdiobj alt = selectObject(dc, stift);
  moveToEx(dc, 5, 5);
  lineTo(dc, 100, 5);
  lineTo(dc, 100, 70);
  const Point p[4] = {{10, 10}, {40, 10}, {40, 40}, {10, 40}};
  polygon(dc, p, 4);
  textOut(dc, 10, 50, "W");
  const uint32_t px[6] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu, 0xFF000000u, 0xFF808080u};
  Hbitmap b = createBitmapFromPixels(3, 2, px);
  stretchBitmap(dc, 60, 40, 30, 20, b);
  selectObject(dc, alt);
  std::string emf = closeMetafileDC(dc).emf;
  deleteObject(stift);
  deleteBitmap(b);
  return emf;
}

enum : uint32_t { EOF_ = 14, SELECTOBJECT = 37, EXTCREATEFONT = 82, EXTTEXTOUTW = 84, STRETCHDIBITS = 81, POLYLINE16 = 87 };

TEST(MetafileCheck, ProgramFilesPassAndDamagedOnesAreRefused) {
  const std::string gut = programmbild();
  std::string warum = "?";
  ASSERT_EQ(checkedEmf(gut, &warum), gut);
  EXPECT_EQ(warum, "");
  const size_t text = saetze(gut, EXTTEXTOUTW).at(0), schrift = saetze(gut, EXTCREATEFONT).at(0);
  const size_t linie = saetze(gut, POLYLINE16).at(0), bild = saetze(gut, STRETCHDIBITS).at(0);
  const uint32_t griffe = u32(gut, 56) & 0xFFFF;
  const size_t ende = saetze(gut, EOF_).at(0);

  struct Fall {
    const char* was;
    std::function<void(std::string&)> schaden;
  };
  const std::vector<Fall> faelle = {
      {"record size past the end", [&](std::string& f) { put32(f, ende + 4, 4000); }},
      {"record size past the end, mid-file", [&](std::string& f) { put32(f, linie + 4, 0x7FFFFFF0u); }},
      {"record size not a multiple of four", [&](std::string& f) { put32(f, linie + 4, u32(f, linie + 4) + 2); }},
      {"no end-of-file record", [&](std::string& f) { f.resize(ende); }},
      {"header byte count past the file", [&](std::string& f) { put32(f, 48, uint32_t(f.size() + 4)); }},
      {"description past the header", [&](std::string& f) { put32(f, 60, 4000); }},
      {"font index past its table", [&](std::string& f) { put32(f, schrift + 8, griffe); }},
      {"select of an object never made", [&](std::string& f) { put32(f, saetze(f, SELECTOBJECT).at(0) + 8, griffe - 1); }},
      {"text past its record", [&](std::string& f) { put32(f, text + 44, 1000); }},
      {"points past their record", [&](std::string& f) { put32(f, linie + 24, 1000); }},
      {"bitmap rows past its pixels", [&](std::string& f) { put32(f, bild + 60, 4); }},
      {"bitmap header past its record", [&](std::string& f) { put32(f, bild + 52, 4000); }},
      {"unknown record type", [&](std::string& f) { put32(f, linie, 200); }},
  };
  for (const Fall& fall : faelle) {
    std::string f = gut;
    fall.schaden(f);
    ASSERT_NE(f, gut) << fall.was;
    EXPECT_EQ(checkedEmf(f, &warum), "") << fall.was;
    EXPECT_NE(warum, "") << fall.was;
  }
  // A text of glyph indices is kept from the reader (its font lookup shuts
  // down the font configuration the program draws with): it becomes a
  // comment of the same size, the rest stays as it was.
  std::string glyphen = gut;
  put32(glyphen, text + 52, u32(glyphen, text + 52) | 0x10);  // ETO_GLYPH_INDEX
  put16(glyphen, text + u32(glyphen, text + 48), 60000);
  const std::string ohne = checkedEmf(glyphen, &warum);
  ASSERT_EQ(ohne.size(), glyphen.size()) << warum;
  EXPECT_EQ(u32(ohne, text), 70u);  // EMR_GDICOMMENT
  EXPECT_EQ(u32(ohne, text + 4), u32(glyphen, text + 4));
  EXPECT_EQ(u32(ohne, text + 8), u32(glyphen, text + 4) - 12);
  EXPECT_EQ(ohne.substr(0, text), glyphen.substr(0, text));
  EXPECT_EQ(ohne.substr(text + u32(glyphen, text + 4)), glyphen.substr(text + u32(glyphen, text + 4)));
  EXPECT_EQ(checkedEmf(ohne), ohne);
  // Bytes after the end-of-file record are cut off, and the header's counts
  // say what is left.
  std::string lang = gut + std::string(64, '\x7f');
  put32(lang, 48, uint32_t(lang.size()));
  EXPECT_EQ(checkedEmf(lang), gut);
}

// A WMF: a brush selected for a rectangle.
std::string wmfbild(uint16_t objekte = 1) {
  std::string s;
  auto w16 = [&](uint16_t v) { s += char(v & 255), s += char(v >> 8); };
  auto w32 = [&](uint32_t v) { w16(uint16_t(v)), w16(uint16_t(v >> 16)); };
  w16(1), w16(9), w16(0x0300), w32(36), w16(objekte), w32(7), w16(0);  // 36 words in all
  w32(7), w16(0x02FC), w16(0), w32(0x000000FFu), w16(0);
  w32(4), w16(0x012D), w16(0);
  w32(7), w16(0x041B), w16(90), w16(190), w16(10), w16(10);
  w32(6), w16(0x0325), w16(1), w16(3), w16(4);  // a polyline of one point
  w32(3), w16(0);
  return s;
}

TEST(MetafileCheck, WindowsMetafilesAreCheckedRecordByRecord) {
  const std::string gut = wmfbild();
  std::string warum;
  ASSERT_EQ(checkedWmf(gut, &warum), gut) << warum;
  std::string platzierbar = std::string("\xD7\xCD\xC6\x9A", 4) + std::string(18, '\0') + gut;
  EXPECT_EQ(checkedWmf(platzierbar), platzierbar);
  // The header's totals are set to what the records hold.
  std::string ungenau = gut;
  put32(ungenau, 6, 0);
  put32(ungenau, 12, 20);
  EXPECT_EQ(checkedWmf(ungenau), gut);
  struct Fall {
    const char* was;
    std::function<void(std::string&)> schaden;
  };
  const std::vector<Fall> faelle = {
      {"record size past the end", [](std::string& f) { put32(f, 18 + 14 + 8 + 14, 400); }},
      {"no end-of-file record", [](std::string& f) { f.resize(f.size() - 6); }},
      {"object index past the table", [](std::string& f) { put16(f, 18 + 14 + 6, 1); }},
      {"more objects than the table", [](std::string& f) { f = wmfbild(0); }},
      {"points past their record", [](std::string& f) { put16(f, 18 + 14 + 8 + 14 + 6, 50); }},
      {"record larger than the header's largest", [](std::string& f) { put32(f, 12, 5); }},
      {"no header", [](std::string& f) { put16(f, 2, 7); }},
      {"largest record larger than the file", [](std::string& f) { put32(f, 12, 0x6d654400u); }},
  };
  for (const Fall& fall : faelle) {
    std::string f = gut;
    fall.schaden(f);
    ASSERT_NE(f, gut) << fall.was;
    EXPECT_EQ(checkedWmf(f, &warum), "") << fall.was;
    EXPECT_NE(warum, "") << fall.was;
  }
}

// Through the picture loader: the damaged files give no picture, the sound
// ones draw.
TEST(MetafileCheck, TheLoaderRefusesDamagedFiles) {
  tvktest::TempDir tmp;
  std::string emf = programmbild();
  FilePicture p;
  writeFileBytes(tmp.file("gut.emf"), emf);
  EXPECT_TRUE(loadPictureFile(tmp.file("gut.emf"), p));
  // A text of glyph indices: the picture loads without it (the reader's
  // font lookup would abort the process).
  std::string glyphen = emf;
  const size_t text = saetze(emf, EXTTEXTOUTW).at(0);
  put32(glyphen, text + 52, u32(glyphen, text + 52) | 0x10);
  writeFileBytes(tmp.file("glyphen.emf"), glyphen);
  EXPECT_TRUE(loadPictureFile(tmp.file("glyphen.emf"), p));
  put32(emf, saetze(emf, EOF_).at(0) + 4, 4000);
  writeFileBytes(tmp.file("kaputt.emf"), emf);
  EXPECT_FALSE(loadPictureFile(tmp.file("kaputt.emf"), p));
  std::string wmf = wmfbild();
  writeFileBytes(tmp.file("gut.wmf"), wmf);
  EXPECT_TRUE(loadPictureFile(tmp.file("gut.wmf"), p));
  put16(wmf, 18 + 14 + 6, 1);
  writeFileBytes(tmp.file("kaputt.wmf"), wmf);
  EXPECT_FALSE(loadPictureFile(tmp.file("kaputt.wmf"), p));
}

// The program starts without the picture libraries (they cost start-up time
// for every user, pictures or not); the first metafile loads them.
TEST(MetafileCheck, PictureLibrariesLoadOnTheFirstPicture) {
  const std::string start = tvktest::gebundenebibliotheken();
  ASSERT_NE(start.find("libQt6Gui"), std::string::npos) << start;
  for (const char* bibliothek : {"libQt6Pdf", "libQt6Svg", "libemf2svg", "libwmf"})
    EXPECT_EQ(start.find(bibliothek), std::string::npos) << bibliothek << " is loaded at the start";
  tvktest::TempDir tmp;
  writeFileBytes(tmp.file("bild.emf"), programmbild());
  FilePicture p;
  ASSERT_TRUE(loadPictureFile(tmp.file("bild.emf"), p));
  const std::string geladen = tvktest::geladenebibliotheken();
  for (const char* bibliothek : {"libtvk_bilder.so", "libemf2svg", "libQt6Svg"})
    EXPECT_NE(geladen.find(bibliothek), std::string::npos) << bibliothek;
}

}  // namespace
