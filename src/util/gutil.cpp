#include "util/gutil.h"

#include <cmath>

void textfeld(const std::string& text, int n, char trenner, std::string& ergebnis) {
  ergebnis.clear();
  if (text.find(trenner) == std::string::npos) {
    ergebnis = text;
    return;
  }
  if (n < 1) return;
  size_t start = 0;
  for (int feld = 1;; ++feld) {
    size_t ende = text.find(trenner, start);
    if (feld == n) {
      ergebnis = text.substr(start, ende == std::string::npos ? std::string::npos : ende - start);
      return;
    }
    if (ende == std::string::npos) return;
    start = ende + 1;
  }
}

std::string textfeld(const std::string& text, int n, char trenner) {
  std::string r;
  textfeld(text, n, trenner, r);
  return r;
}

void textaufbreite(const std::string& text, int n, std::string& ergebnis) {
  if (n < 0) n = 0;
  ergebnis = text.substr(0, size_t(n));
  ergebnis.resize(size_t(n), ' ');
}

void verzeichnisteil(const std::string& text, std::string& ergebnis) {
  ergebnis = text;
  if (text.size() < 4) return;
  // The last separator that is not the last character.
  for (size_t i = text.size() - 1; i-- > 0;) {
    if (text[i] == '/' || text[i] == '\\') {
      ergebnis = text.substr(0, i + 1);
      return;
    }
  }
}

std::string verzeichnisteil(const std::string& text) {
  std::string r;
  verzeichnisteil(text, r);
  return r;
}

long double tangens(long double x) { return std::sin(x) / std::cos(x); }

double vorzeichen(double x) { return x < 0 ? -1.0 : 1.0; }

double vierteswurzel(double x) { return x <= 0 ? 0.0 : std::sqrt(std::sqrt(x)); }

int ganzmax(int a, int b) { return a > b ? a : b; }
int ganzmin(int a, int b) { return a < b ? a : b; }
