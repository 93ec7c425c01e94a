/*
 * Turns control characters into blanks and counts and shortens UTF-8 texts by characters, not
 * bytes. Counting and cutting both rest on folgebyte, which tells a character's later bytes from
 * its first, so valid text is never cut inside a character.
 */
#include "util/zeilentext.h"

#include <algorithm>

namespace {
bool steuerzeichen(char c) {
  // Where char is signed, the bytes of an umlaut would be negative and pass as below 32 without
  // this cast.
  const auto b = static_cast<unsigned char>(c);
  return (b < 32 && b != '\t') || b == 127;
}
}  // namespace

std::string zeilentext(const std::string& text) {
  std::string t;
  t.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // CR LF is one line break, so one blank.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    t += steuerzeichen(text[i]) ? ' ' : text[i];
  }
  return t;
}

bool istzeilentext(const std::string& text) { return std::none_of(text.begin(), text.end(), steuerzeichen); }

namespace {
bool folgebyte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }
}  // namespace

size_t zeichenzahl(const std::string& text) {
  return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) { return !folgebyte(c); }));
}

std::string zeichenanfang(const std::string& text, size_t n) {
  size_t zeichen = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (folgebyte(text[i])) continue;
    if (zeichen == n) return text.substr(0, i);
    ++zeichen;
  }
  return text;
}

std::string auszug(const std::string& text) {
  const std::string anfang = zeichenanfang(text, auszuglaenge);
  return anfang.size() == text.size() ? text : anfang + "…";
}

std::string kurzfassung(const std::string& text, size_t n) {
  const size_t zeichen = zeichenzahl(text);
  if (zeichen <= n || n < 3) return zeichen <= n ? text : zeichenanfang(text, n);
  // "…" takes one of the n places and the end gets the odd one: n = 10 gives 4 + 1 + 5.
  const size_t vorn = (n - 1) / 2, hinten = n - 1 - vorn;
  // The byte where the last `hinten` characters start.
  size_t ab = text.size(), gezaehlt = 0;
  // Counts only first bytes, so ab stops where a whole character starts.
  while (ab > 0 && gezaehlt < hinten)
    if (!folgebyte(text[--ab])) ++gezaehlt;
  return zeichenanfang(text, vorn) + "…" + text.substr(ab);
}
