#include "util/zeilentext.h"

#include <algorithm>

namespace {
bool steuerzeichen(char c) {
  const auto b = static_cast<unsigned char>(c);
  return (b < 32 && b != '\t') || b == 127;
}
}  // namespace

std::string zeilentext(const std::string& text) {
  std::string t = text;
  std::replace_if(t.begin(), t.end(), steuerzeichen, ' ');
  return t;
}

bool istzeilentext(const std::string& text) { return std::none_of(text.begin(), text.end(), steuerzeichen); }
