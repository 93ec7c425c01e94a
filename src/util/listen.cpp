/*
 * Stores numbers as text lines, formatted when added and parsed again at each read; Add returns a
 * 0-based index while the getters count from 1, so the value added at index 0 is read with nr = 1.
 */
#include "util/listen.h"

#include "util/zahltext.h"

int32_t TStringList::Add(const std::string& s) {
  lines.push_back(s);
  return int32_t(lines.size()) - 1;
}

int32_t TIntegerList::MyAdd(int32_t I) { return Add(ganzzahltext(I, 0)); }

int32_t TIntegerList::MyGet(int32_t nr) const {
  if (nr < 1 || nr > Count()) return 0;
  int32_t wert = 0;
  textzuganzzahl(lines[size_t(nr - 1)], wert, true);
  return wert;
}

int32_t TDoubleList::MyAdd(double D) { return Add(reellzahltext(0, 0, D)); }

double TDoubleList::MyGet(int32_t nr) const {
  if (nr < 1 || nr > Count()) return 0.0;
  double wert = 0.0;
  textzureell(lines[size_t(nr - 1)], wert, true);
  return wert;
}

double TDoubleList::MyGetDiff(int32_t nr1, int32_t nr2) const {
  if (nr2 == 0) {
    // nr1 + 1 would overflow here, so this case leaves before the addition.
    if (nr1 == INT32_MAX) return 0.0;
    nr2 = nr1 + 1;
  }
  if (nr1 < 1 || nr1 > Count() || nr2 < 1 || nr2 > Count()) return 0.0;
  double a = 0.0, b = 0.0;
  if (!textzureell(lines[size_t(nr1 - 1)], a, true) || !textzureell(lines[size_t(nr2 - 1)], b, true)) return 0.0;
  return b - a;
}
