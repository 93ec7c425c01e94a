/*
 * Converts text between UTF-8, Windows-1252 and other named character sets, and writes or reads
 * "\U+XXXX" escapes for characters Windows-1252 lacks. The UTF-8 readers walk their input with
 * decodeUtf8 and move on by the length it returns; a 0 makes isValidUtf8 fail, while the
 * converters handle that one byte and go on. cp1252Byte decides what fits the code page, so '?'
 * replacement, the lost list and the escapes agree. charsetToUtf8 goes through iconv instead and
 * keeps its converter open per thread between calls.
 */
#include "platform/codec.h"

#include <cerrno>
#include <cstdint>

#include <iconv.h>

namespace plat {
namespace {

// Code points of bytes 0x80..0x9F; the undefined ones keep their C1 value.
constexpr uint16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The inverse of kHigh, -1 when the code page lacks the character. U+20AC sits at index 0 and
// gives 0x80; U+0081 finds itself at index 1 and gives 0x81, but U+0080 is not in the table and
// gives -1.
int cp1252Byte(uint32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return int(cp);
  for (int k = 0; k < 32; ++k)
    if (kHigh[k] == cp) return 0x80 + k;
  return -1;
}

}  // namespace

// The lead byte gives the length and the top bits, and each following byte adds six bits: E2 82 AC
// starts with 2, becomes 0x82, then 0x20AC. A continuation byte cannot lead and gives 0. After a
// 0, cp may hold a partial value and must not be used.
size_t decodeUtf8(std::string_view s, size_t i, uint32_t& cp) {
  auto b0 = uint8_t(s[i]);
  size_t len;
  uint32_t minCp;
  if (b0 < 0x80) {
    cp = b0;
    return 1;
  } else if ((b0 & 0xE0) == 0xC0) {
    len = 2, cp = b0 & 0x1F, minCp = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3, cp = b0 & 0x0F, minCp = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4, cp = b0 & 0x07, minCp = 0x10000;
  } else {
    return 0;
  }
  if (i + len > s.size()) return 0;
  for (size_t k = 1; k < len; ++k) {
    auto b = uint8_t(s[i + k]);
    if ((b & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (b & 0x3F);
  }
  // Refuses overlong forms, values beyond Unicode and surrogates. C0 80 would decode to 0, which
  // is below the 0x80 a two-byte form must reach.
  if (cp < minCp || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return len;
}

void appendUtf8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    out += char(0xC0 | (cp >> 6));
    out += char(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += char(0xE0 | (cp >> 12));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xF0 | (cp >> 18));
    out += char(0x80 | ((cp >> 12) & 0x3F));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
}

std::string cp1252ToUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 8);
  for (char c : bytes) {
    auto b = uint8_t(c);
    if (b < 0x80)
      out += c;
    else if (b < 0xA0)
      appendUtf8(out, kHigh[b - 0x80]);
    else
      appendUtf8(out, b);
  }
  return out;
}

std::string utf8ToCp1252(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    uint32_t cp = 0;
    size_t len = decodeUtf8(text, i, cp);
    if (len == 0) {
      out += text[i];  // not UTF-8: keep the byte as it is
      ++i;
      continue;
    }
    int b = cp1252Byte(cp);
    out += b < 0 ? '?' : char(b);
    i += len;
  }
  return out;
}

// Takes the same decisions as utf8ToCp1252 but keeps the output in UTF-8, so the two loops must
// change together.
std::string cp1252Text(std::string_view text, std::string* lost) {
  if (lost) lost->clear();
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    uint32_t cp = 0;
    const size_t len = decodeUtf8(text, i, cp);
    if (len == 0) {
      // A byte that is no UTF-8 is written as it is and read as Windows-1252.
      out += cp1252ToUtf8(text.substr(i, 1));
      ++i;
      continue;
    }
    if (cp1252Byte(cp) >= 0) {
      out.append(text.substr(i, len));
    } else {
      out += '?';
      const std::string_view ch = text.substr(i, len);
      // A plain substring search is enough to find duplicates: lost holds whole characters, and
      // one UTF-8 character never matches across the boundary of two others.
      if (lost && lost->find(ch) == std::string::npos) lost->append(ch);
    }
    i += len;
  }
  return out;
}

bool isValidUtf8(std::string_view bytes) {
  for (size_t i = 0; i < bytes.size();) {
    uint32_t cp;
    size_t len = decodeUtf8(bytes, i, cp);
    if (len == 0) return false;
    i += len;
  }
  return true;
}

// Writes the low 16 bits, highest digit first: 0x0416 gives "\U+0416". A larger code point has to
// be split into surrogates by the caller.
void appendUnicodeEscape(std::string& out, uint32_t unit) {
  static constexpr char hex[] = "0123456789ABCDEF";
  out += "\\U+";
  for (int shift = 12; shift >= 0; shift -= 4) out += hex[(unit >> shift) & 0xF];
}

namespace {

// The UTF-16 unit of a well-formed escape at i ("\U+" and four upper-case
// hex digits); -1 when there is none.
int32_t escapeAt(std::string_view s, size_t i) {
  // The test of i against the size comes first, since the unsigned subtraction would wrap and
  // compare would throw for a start beyond the end. An escape is 3 + 4 = 7 characters.
  if (i > s.size() || s.size() - i < 7 || s.compare(i, 3, "\\U+") != 0) return -1;
  int32_t unit = 0;
  for (size_t k = i + 3; k < i + 7; ++k) {
    const char c = s[k];
    const int h = c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    if (h < 0) return -1;
    unit = unit * 16 + h;
  }
  return unit;
}

}  // namespace

std::string escapeNon1252(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    uint32_t cp = 0;
    const size_t len = decodeUtf8(text, i, cp);
    if (len == 0) {
      out += text[i++];
      continue;
    }
    if (cp1252Byte(cp) >= 0) {
      out.append(text.substr(i, len));
    } else if (cp < 0x10000) {
      appendUnicodeEscape(out, cp);
    } else {
      // For U+1F600 the offset is 0xF600: its upper ten bits, 0x3D, give D83D and its lower ten,
      // 0x200, give DE00.
      appendUnicodeEscape(out, 0xD800 + ((cp - 0x10000) >> 10));
      appendUnicodeEscape(out, 0xDC00 + ((cp - 0x10000) & 0x3FF));
    }
    i += len;
  }
  return out;
}

std::string unescapeNon1252(std::string_view text) {
  if (text.find("\\U+") == std::string_view::npos) return std::string(text);
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const int32_t unit = escapeAt(text, i);
    // A high surrogate counts only with a low one right behind it, and the pair takes 14
    // characters. Without one, the backslash is copied below and the scan goes on at the next
    // character, so the escape stays as text.
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      const int32_t low = escapeAt(text, i + 7);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        appendUtf8(out, 0x10000 + ((uint32_t(unit) - 0xD800) << 10) + (uint32_t(low) - 0xDC00));
        i += 14;
        continue;
      }
    } else if (unit >= 0 && (unit < 0xDC00 || unit > 0xDFFF) && cp1252Byte(uint32_t(unit)) < 0) {
      appendUtf8(out, uint32_t(unit));
      i += 7;
      continue;
    }
    out += text[i++];
  }
  return out;
}

}  // namespace plat

namespace plat {

bool charsetToUtf8(std::string_view bytes, const std::string& charset, std::string& out) {
  // One converter kept open: an import decodes many texts of one set.
  static thread_local std::string offenername;
  static thread_local iconv_t offen = iconv_t(-1);
  // After a failed open the handle stays invalid, so the next call tries again even for the same
  // name.
  if (offenername != charset || offen == iconv_t(-1)) {
    if (offen != iconv_t(-1)) iconv_close(offen);
    offen = iconv_open("UTF-8", charset.c_str());
    offenername = charset;
    if (offen == iconv_t(-1)) return false;
  }
  // Puts the converter back into its initial state, as the previous text may have left it in a
  // shifted one.
  iconv(offen, nullptr, nullptr, nullptr, nullptr);
  out.clear();
  std::string in(bytes);
  char* ein = in.data();
  size_t einrest = in.size();
  char puffer[1024];
  while (einrest > 0) {
    char* aus = puffer;
    size_t ausrest = sizeof puffer;
    const size_t r = iconv(offen, &ein, &einrest, &aus, &ausrest);
    // Appended before the error check, because iconv may have converted bytes ahead of the one it
    // stopped at. E2BIG means a full buffer, and the next round continues with the rest.
    out.append(puffer, size_t(aus - puffer));
    if (r == size_t(-1) && errno != E2BIG) {
      // An undefined or cut-off byte: as Windows-1252, then on.
      out += cp1252ToUtf8(std::string_view(ein, 1));
      ++ein;
      --einrest;
      iconv(offen, nullptr, nullptr, nullptr, nullptr);
    }
  }
  return true;
}

}  // namespace plat
