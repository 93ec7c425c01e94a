#include "util/dateifelder.h"

#include <cmath>

#include "util/zahltext.h"

void dateiungeeignet(const std::string& was) { throw plat::IoError("Datei ungeeignet: " + was); }

std::vector<std::string> woerter(const std::string& zeile) {
  std::vector<std::string> w;
  size_t i = 0;
  while (i < zeile.size()) {
    while (i < zeile.size() && (zeile[i] == ' ' || zeile[i] == '\t')) ++i;
    if (i >= zeile.size()) break;
    size_t e = zeile.find_first_of(" \t", i);
    if (e == std::string::npos) e = zeile.size();
    w.push_back(zeile.substr(i, e - i));
    i = e;
  }
  return w;
}

int32_t ganzwort(const std::string& w) {
  int32_t v = 0;
  if (!textzuganzzahl(w, v, false)) dateiungeeignet("\"" + w + "\" ist keine ganze Zahl");
  return v;
}

double reellwort(const std::string& w) {
  double v = 0;
  if (!textzureell(w, v, false) || !std::isfinite(v)) dateiungeeignet("\"" + w + "\" ist keine Zahl");
  return v;
}

uint8_t bytewort(const std::string& w) {
  const int32_t v = ganzwort(w);
  if (v < 0 || v > 255) dateiungeeignet("Farbwert " + w);
  return static_cast<uint8_t>(v);
}

std::vector<std::string> zeilenwoerter(plat::TextFile& f, size_t n, bool genau) {
  std::vector<std::string> w = woerter(f.readLine());
  if (w.size() < n || (genau && w.size() != n))
    dateiungeeignet("Zeile mit " + std::to_string(w.size()) + " statt " + std::to_string(n) + " Werten");
  return w;
}

int32_t liesganz(plat::TextFile& f, bool genau) { return ganzwort(zeilenwoerter(f, 1, genau)[0]); }
double liesreell(plat::TextFile& f, bool genau) { return reellwort(zeilenwoerter(f, 1, genau)[0]); }
rcolor_ext liesfarbe(plat::TextFile& f, bool genau) {
  const std::vector<std::string> w = zeilenwoerter(f, 3, genau);
  return {bytewort(w[0]), bytewort(w[1]), bytewort(w[2])};
}
