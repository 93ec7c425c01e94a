#pragma once
// Windows-1252 text at the file boundary; UTF-8 inside the program.
#include <cstdint>
#include <string>
#include <string_view>

namespace plat {

// Every byte maps to a character: the five bytes that Windows-1252 leaves
// undefined map to the C1 control of the same value, so a round trip is lossless.
std::string cp1252ToUtf8(std::string_view bytes);

// Characters outside Windows-1252 become '?'. Malformed UTF-8 bytes are taken
// as Windows-1252 bytes, so text that was never UTF-8 is not lost.
std::string utf8ToCp1252(std::string_view text);

// The text as a Windows-1252 file holds it, in UTF-8: what utf8ToCp1252
// writes, read back. lost (when given) receives each character the code page
// lacks, now a '?', once and in the order they first stand.
std::string cp1252Text(std::string_view text, std::string* lost = nullptr);

// The UTF-8 sequence at i (< s.size()): its length, with its code point in cp; 0 when the
// bytes there are no well-formed UTF-8.
size_t decodeUtf8(std::string_view s, size_t i, uint32_t& cp);

// Appends the code point as UTF-8.
void appendUtf8(std::string& out, uint32_t cp);

// True when the bytes are well-formed UTF-8.
bool isValidUtf8(std::string_view bytes);

// Appends "\U+XXXX" for a UTF-16 unit (four upper-case hex digits, the only
// form every DXF reader decodes).
void appendUnicodeEscape(std::string& out, uint32_t unit);

// The text with every character Windows-1252 lacks written as "\U+XXXX"
// (four upper-case hex digits; beyond U+FFFF its two UTF-16 surrogates), so
// that a Windows-1252 file keeps it. Bytes that are no UTF-8 stay as they are.
std::string escapeNon1252(std::string_view text);
// The escapes escapeNon1252 writes, decoded; every other text, an escape of a
// Windows-1252 character, lower-case digits or a lone surrogate included,
// stays as it stands. For a text from a Windows-1252 file,
// escapeNon1252(unescapeNon1252(t)) == t.
std::string unescapeNon1252(std::string_view text);

}  // namespace plat

namespace plat {

// Bytes in the named character set (an iconv name such as "CP850") as UTF-8;
// a byte the set does not define is taken as Windows-1252. False when the set
// is unknown.
bool charsetToUtf8(std::string_view bytes, const std::string& charset, std::string& out);

}  // namespace plat
