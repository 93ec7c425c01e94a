/*
 * Turns pasted text into number pairs in one pass: each line is cut into fields, the fields are
 * converted and tested, and the line ends up as a pair, a faulty line or a skipped blank. Blank
 * lines still advance the line number, so the numbers reported match the text as pasted.
 */
#include "cadmodel/wertepaare.h"

#include <cmath>
#include <cstdint>
#include <string_view>

#include "util/zahltext.h"

namespace {

bool trenner(char c) { return c == '\t' || c == ' ' || c == ';'; }

// The fields of a line, runs of separators counting as one.
std::vector<std::string_view> felder(std::string_view zeile) {
  std::vector<std::string_view> f;
  size_t i = 0;
  // Three fields are enough to tell that a line holds too many: "1;2;3;4" stops at three and is
  // refused by the test for exactly two.
  while (i < zeile.size() && f.size() < 3) {
    while (i < zeile.size() && trenner(zeile[i])) ++i;
    size_t j = i;
    while (j < zeile.size() && !trenner(zeile[j])) ++j;
    if (j > i) f.push_back(zeile.substr(i, j - i));
    i = j;
  }
  return f;
}

}  // namespace

twertepaare wertepaarelesen(const std::string& text, int32_t maxpaare, const std::function<bool(double)>& nimmt) {
  twertepaare r;
  const size_t grenze = maxpaare > 0 ? static_cast<size_t>(maxpaare) : 0;
  std::string_view rest(text);
  int32_t nr = 0;
  while (!rest.empty()) {
    const size_t ende = rest.find('\n');
    std::string_view zeile = rest.substr(0, ende);
    // A last line without a newline gives npos, and npos + 1 wraps to 0: the same line would be
    // read again without end.
    rest = ende == std::string_view::npos ? std::string_view() : rest.substr(ende + 1);
    if (nr < INT32_MAX) ++nr;
    if (!zeile.empty() && zeile.back() == '\r') zeile.remove_suffix(1);
    const std::vector<std::string_view> f = felder(zeile);
    if (f.empty()) continue;
    double x = 0.0, y = 0.0;
    if (f.size() != 2 || !textzureell(std::string(f[0]), x, false) || !textzureell(std::string(f[1]), y, false) ||
        !std::isfinite(x) || !std::isfinite(y) || (nimmt && !(nimmt(x) && nimmt(y)))) {
      if (r.fehlzeilenanzahl < INT32_MAX) ++r.fehlzeilenanzahl;
      if (r.fehlzeilen.size() < twertepaare::maxfehlzeilen) r.fehlzeilen.push_back(nr);
      continue;
    }
    // Read on past the limit: the question before taking the pairs names
    // how many there were and how many lines were no pairs.
    if (r.paaranzahl < INT32_MAX) ++r.paaranzahl;
    if (r.paare.size() < grenze)
      r.paare.emplace_back(x, y);
    else
      r.abgeschnitten = true;
  }
  return r;
}
