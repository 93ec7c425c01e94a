// Record structure of EMF and WMF files, from the formats' public
// descriptions. Every size is compared in 64 bits, so no count from the file
// can wrap a sum.
#include "platform/metafilecheck.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace plat {

namespace {

// Carries the reason from the check that failed up to guarded(), which turns it into an empty
// result. The checks can therefore be written straight through, without passing errors back by
// hand.
struct Damaged {
  std::string why;
};

// As it never returns, code after a failed test may rely on the tested condition holding.
[[noreturn]] void fail(std::string why) { throw Damaged{std::move(why)}; }

// Reads little-endian, highest byte first into the shift: the bytes 20 45 4D 46 give 0x464D4520.
// The bound is the view passed in, so a check given a single record cannot read into the next one.
uint32_t u32at(std::string_view s, uint64_t at) {
  if (at + 4 > s.size()) fail("field past the record");
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | uint8_t(s[size_t(at) + size_t(i)]);
  return v;
}
uint16_t u16at(std::string_view s, uint64_t at) {
  if (at + 2 > s.size()) fail("field past the record");
  return uint16_t(uint8_t(s[size_t(at)]) | uint8_t(s[size_t(at) + 1]) << 8);
}
// The same 32 bits taken as signed; bitmap widths and heights need this, since a negative height
// is meaningful.
int32_t i32at(std::string_view s, uint64_t at) { return int32_t(u32at(s, at)); }

// Writes little-endian without a bounds check: the caller must know that four bytes exist at that
// place.
void put32(std::string& s, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) s[at + size_t(i)] = char(v >> (8 * i));
}

// A device-independent bitmap of cbBmi header bytes at bmi and cbBits pixel
// bytes at bits, both within the record r: a header the readers know, its
// colour table inside the header bytes, and for uncompressed pixels every
// row inside the pixel bytes.
void checkDib(std::string_view r, uint64_t bmi, uint64_t cbBmi, uint64_t bits, uint64_t cbBits) {
  // A blit may have no source bitmap; then both lengths must be zero and the offsets are not
  // looked at.
  if (cbBmi == 0) {
    if (cbBits != 0) fail("bitmap pixels without a header");
    return;
  }
  // This comes before any header field is read. The offsets and lengths come from 32-bit fields,
  // so their 64-bit sums cannot wrap.
  if (bmi + cbBmi > r.size() || bits + cbBits > r.size()) fail("bitmap past its record");
  const uint32_t biSize = u32at(r, bmi);
  if (biSize == 12) {  // BITMAPCOREHEADER
    if (cbBmi < 12) fail("bitmap header cut short");
    const uint64_t w = u16at(r, bmi + 4), h = u16at(r, bmi + 6), bpp = u16at(r, bmi + 10);
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24) fail("bitmap depth unknown");
    // The old header has no colour count, so up to 8 bits the table is always full, at three bytes
    // a colour: 8 bits give 256 colours and 12 + 768 = 780 header bytes.
    const uint64_t farben = bpp <= 8 ? uint64_t(1) << bpp : 0;
    if (12 + 3 * farben > cbBmi) fail("colour table past the bitmap header");
    // Rows are padded to 32 bits: 10 pixels of 24 bits are 240 bits, which round up to 8 words or
    // 32 bytes.
    if (((w * bpp + 31) / 32) * 4 * h > cbBits) fail("bitmap rows past its pixels");
    return;
  }
  // From here on at least 40 header bytes are known to be present, which covers the fixed fields
  // read below.
  if (biSize < 40 || biSize > cbBmi) fail("bitmap header size");
  const int64_t w = i32at(r, bmi + 4), h = i32at(r, bmi + 8);
  const uint32_t bpp = u16at(r, bmi + 14), kompression = u32at(r, bmi + 16), benutzt = u32at(r, bmi + 32);
  // A negative height means rows stored top-down. The limit of 2^20 each way keeps the row
  // arithmetic below far inside 64 bits, at most 2^22 bytes a row times 2^20 rows.
  if (w < 0 || w > (1 << 20) || h < -(1 << 20) || h > (1 << 20)) fail("bitmap size");
  if (bpp != 0 && bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) fail("bitmap depth unknown");
  uint64_t farben = benutzt;
  // A colour count of zero stands for the full table of the depth, so 4 bits give 16 colours and
  // 64 table bytes. Above 8 bits zero means no table, but a stated count still has to fit the
  // header bytes.
  if (bpp <= 8 && bpp > 0 && farben == 0) farben = uint64_t(1) << bpp;
  if (bpp <= 8 && farben > (uint64_t(1) << bpp)) fail("colour table larger than the depth");
  uint64_t tabelle = 4 * farben;
  // Only the 40-byte header is followed by the three masks; larger headers hold them inside
  // biSize. A 16-bit bitmap with masks and no colours thus needs 40 + 12 = 52 bytes.
  if (kompression == 3 && biSize == 40) tabelle += 12;  // BI_BITFIELDS masks
  if (biSize + tabelle > cbBmi) fail("colour table past the bitmap header");
  const uint64_t hoehe = uint64_t(h < 0 ? -h : h);
  if (kompression == 0 || kompression == 3) {
    // Depth 0 got through the list above because embedded JPEG or PNG data may state it; plain
    // pixels need a real depth.
    if (bpp == 0) fail("bitmap depth unknown");
    if (((uint64_t(w) * bpp + 31) / 32) * 4 * hoehe > cbBits) fail("bitmap rows past its pixels");
  } else if (kompression == 1 || kompression == 2) {
    // Run-length packing is tied to one depth each, 8 bits for type 1 and 4 bits for type 2, and
    // to bottom-up rows. The packed length does not follow from the dimensions, so no row size is
    // compared here.
    if (h < 0 || (kompression == 1 ? bpp != 8 : bpp != 4)) fail("run-length bitmap of the wrong depth");
  } else if (kompression != 4 && kompression != 5) {
    fail("bitmap compression unknown");
  }
}

// --- EMF --------------------------------------------------------------------

enum : uint32_t {
  EMR_HEADER = 1,
  EMR_EOF = 14,
  EMR_GDICOMMENT = 70,
  ETO_GLYPH_INDEX = 0x10,
  ETO_NO_RECT = 0x100,
  ETO_SMALL_CHARS = 0x200,
  ETO_PDY = 0x2000,
};

// The least size of each record type 1..122, type and size included; 0 for
// the numbers no record has.
constexpr uint16_t emfMinSize[123] = {
    0,   88,  28,  28,  28,  28,  28,  32,  32,  16,   // 0..9
    16,  16,  16,  16,  20,  20,  12,  12,  12,  12,   // 10..19
    12,  12,  12,  32,  12,  12,  16,  16,  8,   24,   // 20..29
    24,  24,  24,  8,   12,  32,  36,  12,  28,  24,   // 30..39
    12,  28,  24,  24,  32,  40,  40,  40,  12,  16,   // 40..49
    20,  16,  8,   24,  16,  40,  28,  12,  12,  8,    // 50..59
    8,   8,   24,  24,  24,  8,   8,   12,  8,   0,    // 60..69
    12,  32,  40,  28,  28,  16,  100, 108, 128, 140,  // 70..79
    76,  80,  104, 76,  76,  28,  28,  28,  28,  28,   // 80..89
    32,  32,  28,  32,  32,  52,  40,  40,  12,  336,  // 90..99
    12,  12,  12,  28,  48,  16,  16,  0,   36,  16,   // 100..109
    20,  24,  20,  20,  108, 12,  108, 0,   36,  20,   // 110..119
    16,  24,  608};

// Object indices of one file: 0 is the file itself, stock objects have the
// high bit set.
struct EmfObjects {
  // One flag per handle slot, true while the object exists. The size is the handle count of the
  // file header, and slot 0 is never set because index() refuses it.
  std::vector<bool> da;
  void index(uint32_t ih) const {
    if (ih == 0 || ih >= da.size()) fail("object index past the handle table");
  }
  // A slot that is already taken may be made again; it simply stays taken.
  void made(uint32_t ih) {
    index(ih);
    da[ih] = true;
  }
  // The high bit selects the stock objects, which need no creation: 0x80000013 passes and
  // 0x80000014 fails. Other indices must lie in the table and be alive at this point of the walk,
  // so records have to be checked in file order.
  void used(uint32_t ih) const {
    if (ih & 0x80000000u) {
      if ((ih & 0x7FFFFFFFu) > 0x13) fail("stock object unknown");
      return;
    }
    index(ih);
    if (!da[ih]) fail("object used before it was made");
  }
  // Deleting an object that does not exist fails like any other use. Stock objects stay usable
  // after a delete.
  void removed(uint32_t ih) {
    used(ih);
    if (!(ih & 0x80000000u)) da[ih] = false;
  }
};

// One EMRTEXT at at of the record r; true when it holds glyph indices.
bool emfText(std::string_view r, uint64_t at, bool wide) {
  // The offsets inside the text description count from the start of the record, not from at, so
  // they are compared with the whole record.
  const uint64_t n = u32at(r, at + 8), offString = u32at(r, at + 12), options = u32at(r, at + 16);
  const uint64_t offDx = u32at(r, at + 36);
  // With no characters the offsets are not checked. Otherwise 10 wide characters at offset 76 need
  // 96 bytes.
  if (n != 0) {
    if (offString + n * (wide ? 2 : 1) > r.size()) fail("text past its record");
    // Offset 0 means no spacing array. With ETO_PDY each character has a horizontal and a vertical
    // step, 8 bytes instead of 4.
    if (offDx != 0 && offDx + n * ((options & ETO_PDY) ? 8 : 4) > r.size())
      fail("character spacing past its record");
  }
  return (options & ETO_GLYPH_INDEX) != 0;
}

// A region is a 32-byte header with the rectangle count at byte 8, then 16 bytes per rectangle:
// two rectangles need cb to be at least 64. An empty region is accepted.
void emfRegion(std::string_view r, uint64_t at, uint64_t cb) {
  if (at + cb > r.size()) fail("region past its record");
  if (cb == 0) return;
  if (cb < 32 || u32at(r, at) != 32) fail("region header");
  if (32 + 16 * uint64_t(u32at(r, at + 8)) > cb) fail("region rectangles past the region");
}

// Checks one record; true when the reader must not see it: a text of glyph
// indices, which the reader maps through a font lookup that shuts down the
// process's font configuration under the program's own fonts (and reads its
// table before the bound).
bool emfRecord(std::string_view r, uint32_t typ, EmfObjects& obj) {
  // The record still begins with its type and size, so all offsets below include those 8 bytes.
  // The caller has already compared the size with emfMinSize; the cases here add what depends on
  // counts inside the record.
  const uint64_t n = r.size();
  auto need = [&](uint64_t bytes) {
    if (bytes > n) fail("record " + std::to_string(typ) + " shorter than its contents");
  };
  switch (typ) {
    case 2: case 3: case 4: case 5: case 6:  // polys with 32-bit points
      need(28 + 8 * uint64_t(u32at(r, 24)));
      break;
    case 85: case 86: case 87: case 88: case 89:  // 16-bit points
      need(28 + 4 * uint64_t(u32at(r, 24)));
      break;
    case 7: case 8: case 90: case 91: {  // poly-polys
      const uint64_t polys = u32at(r, 24), punkte = u32at(r, 28);
      const uint64_t gross = typ <= 8 ? 8 : 4;
      // This must precede the loop: it bounds polys by the record's real size, so a huge count
      // fails at once instead of being walked.
      need(32 + 4 * polys + gross * punkte);
      uint64_t summe = 0;
      for (uint64_t i = 0; i < polys; ++i) summe += u32at(r, 32 + 4 * i);
      // A reader steps through the shared point array by the single counts, so their sum has to
      // match the total.
      if (summe != punkte) fail("point counts of a poly-poly do not add up");
      break;
    }
    case 56: case 92: {  // polydraw: points, then one type byte each
      const uint64_t c = u32at(r, 24);
      need(28 + (typ == 56 ? 8 : 4) * c + c);
      break;
    }
    case 14: {
      const uint64_t eintraege = u32at(r, 8), off = u32at(r, 12);
      // The extra 4 bytes are the record size repeated after the palette entries.
      if (eintraege) need(off + 4 * eintraege + 4);
      break;
    }
    case 37: case 48:  // select an object, a palette
      obj.used(u32at(r, 8));
      break;
    case 40:
      obj.removed(u32at(r, 8));
      break;
    case 38: case 39: case 82: case 99:
      obj.made(u32at(r, 8));
      break;
    case 122:
      obj.made(u32at(r, 8));
      need(608 + uint64_t(u32at(r, 604)));
      break;
    case 49:
      obj.made(u32at(r, 8));
      need(16 + 4 * uint64_t(u16at(r, 14)));
      break;
    case 50:
      obj.used(u32at(r, 8));
      need(20 + 4 * uint64_t(u32at(r, 16)));
      break;
    case 51:
      obj.used(u32at(r, 8));
      break;
    case 70:
      need(12 + uint64_t(u32at(r, 8)));
      break;
    case 71: case 72:
      obj.used(u32at(r, 28));
      // Record 72 has a frame width and height before the region, which moves its start from 32 to
      // 40.
      emfRegion(r, typ == 71 ? 32 : 40, u32at(r, 24));
      break;
    case 73: case 74:
      emfRegion(r, 28, u32at(r, 24));
      break;
    case 75:
      emfRegion(r, 16, u32at(r, 8));
      break;
    case 76: case 77: case 114: case 116:
      // These blits keep the source bitmap's offsets and lengths at the same places, as header
      // offset, header length, pixel offset and pixel length.
      checkDib(r, u32at(r, 84), u32at(r, 88), u32at(r, 92), u32at(r, 96));
      break;
    case 78:
      checkDib(r, u32at(r, 84), u32at(r, 88), u32at(r, 92), u32at(r, 96));
      // The second bitmap is the mask, held to the same rules as the source.
      checkDib(r, u32at(r, 112), u32at(r, 116), u32at(r, 120), u32at(r, 124));
      break;
    case 79:
      checkDib(r, u32at(r, 96), u32at(r, 100), u32at(r, 104), u32at(r, 108));
      checkDib(r, u32at(r, 124), u32at(r, 128), u32at(r, 132), u32at(r, 136));
      break;
    case 80: case 81:
      checkDib(r, u32at(r, 48), u32at(r, 52), u32at(r, 56), u32at(r, 60));
      break;
    case 93: case 94:
      obj.made(u32at(r, 8));
      checkDib(r, u32at(r, 16), u32at(r, 20), u32at(r, 24), u32at(r, 28));
      break;
    case 95:
      obj.made(u32at(r, 8));
      checkDib(r, u32at(r, 12), u32at(r, 16), u32at(r, 20), u32at(r, 24));
      need(52 + 4 * uint64_t(u32at(r, 48)));
      break;
    case 83: case 84:
      // The bounds are checked even for glyph text; the result only decides whether emfChecked()
      // hides the record.
      return emfText(r, 36, typ == 84);
    case 96: case 97: {
      const uint64_t texte = u32at(r, 36);
      need(40 + 40 * texte);
      bool glyphen = false;
      // The |= keeps the loop going after a hit, so every text is checked. One text of glyph
      // indices hides the whole record.
      for (uint64_t i = 0; i < texte; ++i) glyphen |= emfText(r, 40 + 40 * i, typ == 97);
      return glyphen;
    }
    case 108: {
      const uint64_t zeichen = u32at(r, 16), optionen = u32at(r, 20);
      // The bounding rectangle takes 16 bytes unless ETO_NO_RECT is set, and characters take one
      // or two bytes. Five wide characters with a rectangle need 36 + 16 + 10 = 62.
      need(36 + ((optionen & ETO_NO_RECT) ? 0 : 16) + zeichen * ((optionen & ETO_SMALL_CHARS) ? 1 : 2));
      return (optionen & ETO_GLYPH_INDEX) != 0;
    }
    case 102:
      need(12 + uint64_t(u32at(r, 8)));
      break;
    case 103:
      need(28 + uint64_t(u32at(r, 24)));
      break;
    case 105: case 106:
      need(16 + uint64_t(u32at(r, 12)));
      break;
    case 110:
      need(20 + uint64_t(u32at(r, 12)) + u32at(r, 16));
      break;
    case 112: case 113:
      need(20 + uint64_t(u32at(r, 12)) + u32at(r, 16));
      break;
    case 118: {
      const uint64_t ecken = u32at(r, 24), teile = u32at(r, 28), modus = u32at(r, 32);
      if (modus > 2) fail("gradient mode unknown");
      // Mode 2 draws triangles with three vertex indices each, the others rectangles with two
      // corners.
      const uint64_t je = modus == 2 ? 3 : 2;
      // Bounds the index array before the loop walks it. Each index must then name one of the
      // ecken vertices, so with 4 vertices index 3 is the last allowed.
      need(36 + 16 * ecken + 4 * je * teile);
      for (uint64_t i = 0; i < je * teile; ++i)
        if (u32at(r, 36 + 16 * ecken + 4 * i) >= ecken) fail("gradient vertex index past its vertices");
      break;
    }
    case 119:
      need(12 + 8 * uint64_t(u32at(r, 8)));
      break;
    case 121:
      need(24 + uint64_t(u32at(r, 16)) + u32at(r, 20));
      break;
    // The remaining types have only their least size checked, by the caller.
    default:
      break;
  }
  return false;
}

// Checks the header, walks the records up to the end record and returns a corrected copy. Hiding
// is delayed until the copy exists, because the input is a read-only view.
std::string emfChecked(std::string_view f) {
  if (f.size() < 88) fail("shorter than a header");
  if (u32at(f, 0) != EMR_HEADER || u32at(f, 40) != 0x464D4520u) fail("no EMF header");
  const uint64_t kopf = u32at(f, 4);
  if (kopf < 88 || kopf % 4 || kopf > f.size()) fail("header size");
  std::string_view h = f.substr(0, size_t(kopf));
  EmfObjects obj;
  // The handle count includes the reserved slot 0, so a file that creates nothing still needs a
  // count of 1.
  obj.da.assign(u16at(h, 56), false);
  if (obj.da.empty()) fail("no handle table");
  const uint64_t nBytes = u32at(h, 48), nDesc = u32at(h, 60), offDesc = u32at(h, 64);
  if (nBytes < kopf || nBytes > f.size()) fail("byte count of the header");
  // The description is counted in 16-bit characters, hence the factor 2.
  if (nDesc && (offDesc < 88 || offDesc + 2 * nDesc > kopf)) fail("description past the header");
  // The pixel format fields exist only in the longer headers; in an 88-byte header these offsets
  // would lie outside it.
  if (kopf >= 100) {
    const uint64_t cbPf = u32at(h, 88), offPf = u32at(h, 92);
    if (cbPf && (offPf < 88 || offPf + cbPf > kopf)) fail("pixel format past the header");
  }
  uint64_t pos = kopf;
  // Starts at 1 because the header counts as a record.
  uint32_t saetze = 1;
  std::vector<uint64_t> verborgen;
  for (;;) {
    if (pos + 8 > f.size()) fail("no end-of-file record");
    const uint32_t typ = u32at(f, pos);
    const uint64_t groesse = u32at(f, pos + 4);
    // The least size of 8 makes each step move forward. Subtracting pos is fine here since the
    // line above the reads has shown that pos + 8 is within the file.
    if (groesse < 8 || groesse % 4 || groesse > f.size() - pos) fail("record size past the end of the file");
    // A second header is refused, as are numbers with a zero in the table; the range test has to
    // come before the table lookup.
    if (typ == 0 || typ > 122 || emfMinSize[typ] == 0 || typ == EMR_HEADER) fail("record type " + std::to_string(typ));
    if (groesse < emfMinSize[typ]) fail("record " + std::to_string(typ) + " shorter than its type");
    if (emfRecord(f.substr(size_t(pos), size_t(groesse)), typ, obj)) verborgen.push_back(pos);
    pos += groesse;
    ++saetze;
    if (typ == EMR_EOF) break;
  }
  // Anything after the end record is dropped, and the byte and record counts are set to what was
  // walked.
  std::string out(f.substr(0, size_t(pos)));
  put32(out, 48, uint32_t(pos));
  put32(out, 52, saetze);
  // Hidden records become comments of the same size that readers skip.
  for (uint64_t at : verborgen) {
    put32(out, size_t(at), EMR_GDICOMMENT);
    // A comment states its data length after type, size and the length itself: a record of 76
    // bytes gets 64. The types that can be hidden have at least 36 bytes, so these writes stay
    // inside the record, and the unchanged size keeps all later positions valid.
    put32(out, size_t(at) + 8, uint32_t(u32at(out, at + 4) - 12));
    // Clears the first data word, which could otherwise be taken for the identifier of a special
    // comment such as EMF+.
    put32(out, size_t(at) + 12, 0);
  }
  return out;
}

// --- WMF --------------------------------------------------------------------

// The object table of a WMF: new objects take the lowest free index.
struct WmfObjects {
  std::vector<bool> belegt;
  void create() {
    // WMF creation records do not state an index, so the table has to count as a player does:
    // after 0, 1 and 2 are made and 1 is deleted, the next object becomes 1.
    for (size_t i = 0; i < belegt.size(); ++i)
      if (!belegt[i]) {
        belegt[i] = true;
        return;
      }
    fail("more objects than the header's table");
  }
  // Tests the range only; whether the slot is taken is not asked.
  void use(uint64_t i) const {
    if (i >= belegt.size()) fail("object index past the table");
  }
  void remove(uint64_t i) {
    use(i);
    belegt[size_t(i)] = false;
  }
};

// A DIB at byte at of the parameters p: its header and colour table, then
// the pixels to the record's end.
void wmfDib(std::string_view p, uint64_t at) {
  // A WMF record gives no lengths for the header or the pixels, so both are worked out from the
  // bitmap header before checkDib() can judge them.
  const uint32_t biSize = u32at(p, at);
  uint64_t tabelle = 0;
  if (biSize == 12) {
    const uint32_t bpp = u16at(p, at + 10);
    tabelle = bpp <= 8 ? 3 * (uint64_t(1) << bpp) : 0;
  } else if (biSize >= 40) {
    const uint32_t bpp = u16at(p, at + 14), benutzt = u32at(p, at + 32), kompression = u32at(p, at + 16);
    const uint64_t farben = benutzt ? benutzt : (bpp && bpp <= 8 ? uint64_t(1) << bpp : 0);
    tabelle = 4 * std::min<uint64_t>(farben, uint64_t(1) << 32) + (kompression == 3 && biSize == 40 ? 12 : 0);
  } else {
    fail("bitmap header size");
  }
  // With a 40-byte header and 8 bits without a colour count, the pixels begin 40 + 1024 = 1064
  // bytes after at. What remains of the record counts as pixel bytes, and checkDib() tests the
  // rows against it.
  const uint64_t bits = at + biSize + tabelle;
  if (bits > p.size()) fail("bitmap past its record");
  checkDib(p, at, biSize + tabelle, bits, p.size() - bits);
}

void wmfRecord(std::string_view p, uint16_t fn, WmfObjects& obj) {
  // Here p holds the parameters alone; size and function number were cut off by wmfChecked(), so
  // offset 0 is the first parameter.
  const uint64_t n = p.size();
  auto need = [&](uint64_t bytes) {
    if (bytes > n) fail("record shorter than its contents");
  };
  switch (fn) {
    case 0x012D: case 0x01F0: case 0x0234: case 0x012C: case 0x012A: case 0x012B:
    case 0x0436: case 0x0037: case 0x0139:
      obj.use(u16at(p, 0));
      // Deletion frees the slot, which the next creation may then take.
      if (fn == 0x01F0) obj.remove(u16at(p, 0));
      break;
    case 0x0228:  // fill region: region, brush
      obj.use(u16at(p, 0));
      obj.use(u16at(p, 2));
      break;
    case 0x0429:
      obj.use(u16at(p, 0));
      obj.use(u16at(p, 2));
      need(8);
      break;
    case 0x02FA:
      need(10);
      // Each creating record has to reach create(), or the indices of all later objects would
      // shift.
      obj.create();
      break;
    case 0x02FC:
      need(8);
      obj.create();
      break;
    case 0x02FB:
      need(18);
      obj.create();
      break;
    case 0x00F7:
      need(4 + 4 * uint64_t(u16at(p, 2)));
      obj.create();
      break;
    case 0x01F9:
      need(14);
      obj.create();
      break;
    case 0x0142:
      wmfDib(p, 4);
      obj.create();
      break;
    case 0x06FF: {
      const uint64_t scans = u16at(p, 10);
      need(22);
      uint64_t at = 20;
      for (uint64_t i = 0; i < scans; ++i) {
        const uint64_t paare = u16at(p, at);
        at += 6 + 4 * paare + 2;
        need(at);
      }
      obj.create();
      break;
    }
    case 0x0324: case 0x0325:
      need(2 + 4 * uint64_t(u16at(p, 0)));
      break;
    case 0x0538: {
      const uint64_t polys = u16at(p, 0);
      uint64_t punkte = 0;
      // The single counts are summed first because the points follow all of them. Polygons of 3
      // and 4 points need 2 + 4 + 28 = 34 bytes.
      for (uint64_t i = 0; i < polys; ++i) punkte += u16at(p, 2 + 2 * i);
      need(2 + 2 * polys + 4 * punkte);
      break;
    }
    case 0x0521: {
      const uint64_t laenge = u16at(p, 0);
      // The string is padded to an even length and followed by two 16-bit coordinates: 5
      // characters take 6 bytes, so 12 in all.
      need(2 + ((laenge + 1) & ~uint64_t(1)) + 4);
      break;
    }
    case 0x0A32: {
      const uint64_t zeichen = u16at(p, 4), optionen = u16at(p, 6);
      // The rectangle is present only when the opaque or the clipping bit, 2 or 4, is set.
      need(8 + ((optionen & 6) ? 8 : 0) + zeichen);
      break;
    }
    case 0x0626:
      need(4 + uint64_t(u16at(p, 2)));
      break;
    case 0x0F43:
      wmfDib(p, 22);
      break;
    case 0x0B41:
      // A blit without a source bitmap is at most this long, so only a longer record is read as
      // having one.
      if (n > 22) wmfDib(p, 20);
      break;
    case 0x0940:
      if (n > 18) wmfDib(p, 16);
      break;
    case 0x0D33:
      wmfDib(p, 18);
      break;
    case 0x0922: case 0x0B23:
      // The old device-dependent bitmap form is not read back.
      if (n > (fn == 0x0922 ? 18u : 22u)) fail("device-dependent bitmap");
      break;
    default:
      break;
  }
}

std::string wmfChecked(std::string_view f) {
  uint64_t pos = 0;
  // The optional placeable header of 22 bytes comes before the standard one; it is kept in the
  // output but not counted in the standard header's totals.
  if (f.size() >= 22 && u32at(f, 0) == 0x9AC6CDD7u) pos = 22;
  if (pos + 18 > f.size()) fail("shorter than a header");
  const uint16_t typ = u16at(f, pos), kopf = u16at(f, pos + 2);
  if ((typ != 1 && typ != 2) || kopf != 9) fail("no WMF header");
  const uint64_t kopfpos = pos, maxRecord = u32at(f, pos + 12);
  // The library sizes its record buffer by the header's largest record.
  if (2 * maxRecord > f.size()) fail("largest record larger than the file");
  WmfObjects obj;
  obj.belegt.assign(u16at(f, pos + 10), false);
  pos += 18;
  // The end record itself has 3 words, so the largest record can never be smaller.
  uint64_t groesster = 3;
  for (;;) {
    if (pos + 6 > f.size()) fail("no end-of-file record");
    const uint64_t worte = u32at(f, pos);
    const uint16_t fn = u16at(f, pos + 4);
    // Sizes are in 16-bit words and include the 3 words of size and function. The lower limit
    // keeps 2 * worte - 6 below from going negative and makes the walk advance.
    if (worte < 3 || 2 * worte > f.size() - pos) fail("record size past the end of the file");
    if (worte > maxRecord) fail("record larger than the header's largest");
    groesster = std::max(groesster, worte);
    if (fn == 0) {
      pos += 2 * worte;
      break;
    }
    wmfRecord(f.substr(size_t(pos + 6), size_t(2 * worte - 6)), fn, obj);
    pos += 2 * worte;
  }
  // The header's totals are what was walked.
  std::string out(f.substr(0, size_t(pos)));
  // Counted in words from the standard header on: 18 header bytes and the 6-byte end record give
  // 12.
  put32(out, size_t(kopfpos + 6), uint32_t((pos - kopfpos) / 2));
  put32(out, size_t(kopfpos + 12), uint32_t(groesster));
  return out;
}

// Runs one of the checkers and turns Damaged into an empty string plus the reason. A successful
// result holds at least a header and so is never empty, which lets callers tell the two apart even
// without why. Other exceptions, such as a failed allocation, pass through.
template <class F>
std::string guarded(F f, std::string_view file, std::string* why) {
  try {
    std::string out = f(file);
    if (why) why->clear();
    return out;
  } catch (const Damaged& d) {
    if (why) *why = d.why;
    return {};
  }
}

}  // namespace

// Callers should go on with the returned copy rather than the input, since only the copy has the
// corrected totals and the hidden glyph texts.
std::string checkedEmf(std::string_view file, std::string* why) { return guarded(emfChecked, file, why); }
std::string checkedWmf(std::string_view file, std::string* why) { return guarded(wmfChecked, file, why); }

}  // namespace plat
