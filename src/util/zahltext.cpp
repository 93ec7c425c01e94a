#include "util/zahltext.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>
#include <system_error>
#include <utility>

// Every number text here is formed with to_chars / from_chars: the process
// locale (set by the GUI toolkit from the environment) never decides the
// decimal separator. Both produce and accept "." only.

namespace {

std::string_view trimmed(std::string_view s) {
  size_t a = s.find_first_not_of(' ');
  if (a == std::string_view::npos) return {};
  size_t b = s.find_last_not_of(' ');
  return s.substr(a, b - a + 1);
}

bool istziffer(char c) { return c >= '0' && c <= '9'; }

// Text for infinities and NaN, which no reader accepts back.
std::string nichtendlich(double wert) {
  if (std::isnan(wert)) return "NAN";
  return wert < 0 ? "-INF" : "INF";
}

void rechtsbuendig(std::string& t, int64_t breite) {
  if (breite > static_cast<int64_t>(t.size())) t.insert(0, static_cast<size_t>(breite) - t.size(), ' ');
}

// Digits and decimal exponent of |wert| rounded to `nachkomma` + 1
// significant digits (correct rounding of the exact binary value, an exact
// half going to the even digit).
struct Ziffern {
  std::string mantisse;  // "d.ddd" or "d" when nachkomma is 0
  int exponent = 0;
};

Ziffern wissenschaftlicheziffern(double betrag, int nachkomma) {
  std::string buf(static_cast<size_t>(nachkomma) + 32, '\0');
  auto r = std::to_chars(buf.data(), buf.data() + buf.size(), betrag, std::chars_format::scientific, nachkomma);
  buf.resize(static_cast<size_t>(r.ptr - buf.data()));
  Ziffern z;
  size_t e = buf.find('e');
  z.mantisse = buf.substr(0, e);
  int vz = buf[e + 1] == '-' ? -1 : 1;
  int wert = 0;
  std::from_chars(buf.data() + e + 2, buf.data() + buf.size(), wert);
  z.exponent = vz * wert;
  return z;
}

// Scientific text: a blank or "-", one digit, ".", `nachkomma` digits, "E",
// the exponent's sign and four exponent digits. At least one digit follows
// the point, so widths below 10 give the layout of width 10.
std::string wissenschaftlich(double wert, int64_t nachkomma) {
  nachkomma = std::max<int64_t>(nachkomma, 1);
  if (!std::isfinite(wert)) {
    std::string t = nichtendlich(wert);
    rechtsbuendig(t, nachkomma + 9);
    return t;
  }
  Ziffern z = wissenschaftlicheziffern(std::fabs(wert), static_cast<int>(nachkomma));
  std::string t;
  t.reserve(z.mantisse.size() + 8);
  t += (wert < 0) ? '-' : ' ';  // -0.0 shows no minus
  t += z.mantisse;
  t += 'E';
  t += z.exponent < 0 ? '-' : '+';
  char exp[8];
  auto r = std::to_chars(exp, exp + sizeof exp, std::abs(z.exponent));
  t.append(static_cast<size_t>(4 - std::min<ptrdiff_t>(4, r.ptr - exp)), '0');
  t.append(exp, r.ptr);
  return t;
}

// "E+0" -> "E+" (and "E-0" -> "E-") until none is left.
void exponentnullenweg(std::string& t) {
  for (std::string_view m : {std::string_view("E+0"), std::string_view("E-0")}) {
    size_t p;
    while ((p = t.find(m)) != std::string::npos) t.erase(p + 2, 1);
  }
}

void exponentnullan(std::string& t) {
  if (!t.empty() && (t.back() == '+' || t.back() == '-')) t += '0';
}

// Fixed-point text with `stellen` decimals and at most 15 significant digits.
// The value is taken as the user reads it, its decimal form of 15 significant
// digits, and that is rounded to the decimals shown, an exact half away from
// zero (0.585 gives 0.59 although its binary neighbour lies below the half).
// Digits after the 15th are zeros. An integer part of more than 15 digits
// gives the short exponent form ("1.5E20"). A value that rounds to zero shows
// no minus sign. Reading such a text back gives a value with the same 15
// digits, so value -> text -> value -> text repeats the text.
std::string festkomma(double wert, int stellen) {
  if (!std::isfinite(wert)) return nichtendlich(wert);
  stellen = std::max(stellen, 0);
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(wert), std::chars_format::scientific, 14);
  // buf: "d.dddddddddddddde[+-]xx"
  char ziffern[16];
  ziffern[0] = buf[0];
  std::memcpy(ziffern + 1, buf + 2, 14);
  int exponent = 0;
  std::from_chars(buf + 18, r.ptr, exponent);
  if (buf[17] == '-') exponent = -exponent;
  std::string t;
  if (exponent >= 15) {
    int n = 15;
    while (n > 1 && ziffern[n - 1] == '0') --n;
    t.push_back(ziffern[0]);
    if (n > 1) {
      t.push_back('.');
      t.append(ziffern + 1, static_cast<size_t>(n - 1));
    }
    t += 'E';
    char exp[8];
    auto re = std::to_chars(exp, exp + sizeof exp, exponent);
    t.append(exp, re.ptr);
    if (wert < 0) t.insert(0, 1, '-');
    return t;
  }
  // Digit i stands for 10^(exponent - i); the last one shown is `letzte`.
  const int64_t letzte = static_cast<int64_t>(exponent) + stellen;
  int gueltig = 15;  // digits kept after rounding; the rest count as zeros
  if (letzte < 14) {
    const bool auf = letzte >= -1 && ziffern[letzte + 1] >= '5';
    gueltig = static_cast<int>(std::max<int64_t>(letzte + 1, 0));
    if (auf) {
      int i = gueltig - 1;
      while (i >= 0 && ziffern[i] == '9') ziffern[i--] = '0';
      if (i >= 0) {
        ++ziffern[i];
      } else {  // 9.99 -> 10.0: one more leading digit
        std::memmove(ziffern + 1, ziffern, static_cast<size_t>(gueltig));
        ziffern[0] = '1';
        ++gueltig;
        ++exponent;
      }
    }
  }
  auto ziffer = [&](int64_t i) { return (i >= 0 && i < gueltig) ? ziffern[i] : '0'; };
  t.reserve(static_cast<size_t>(std::max(exponent, 0)) + static_cast<size_t>(stellen) + 3);
  if (wert < 0 && std::any_of(ziffern, ziffern + gueltig, [](char c) { return c != '0'; })) t.push_back('-');
  if (exponent < 0) {
    t.push_back('0');
  } else {
    for (int64_t i = 0; i <= exponent; ++i) t.push_back(ziffer(i));
  }
  if (stellen > 0) {
    t.push_back('.');
    for (int64_t j = 1; j <= stellen; ++j) t.push_back(ziffer(static_cast<int64_t>(exponent) + j));
  }
  return t;
}

// Syntax of a real number text: optional sign, digits with at most one
// point (at least one digit), optional exponent "e"/"E" with optional sign
// and at least one digit. Also gives the decimal order of magnitude of the
// first non-zero digit, to tell overflow from underflow.
struct Reellsyntax {
  bool gueltig = false;
  bool null = true;
  int64_t groesse = 0;
};

Reellsyntax pruefesyntax(std::string_view s) {
  Reellsyntax r;
  size_t i = 0, n = s.size();
  if (i < n && (s[i] == '+' || s[i] == '-')) ++i;
  int64_t ganzstellen = 0, ziffern = 0, ersteungleichnull = -1;
  bool punkt = false;
  for (; i < n; ++i) {
    char c = s[i];
    if (istziffer(c)) {
      if (c != '0' && ersteungleichnull < 0) ersteungleichnull = ziffern;
      ++ziffern;
      if (!punkt) ++ganzstellen;
    } else if (c == '.' && !punkt) {
      punkt = true;
    } else {
      break;
    }
  }
  if (ziffern == 0) return r;
  int64_t exponent = 0;
  if (i < n && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    int64_t vz = 1;
    if (i < n && (s[i] == '+' || s[i] == '-')) vz = s[i++] == '-' ? -1 : 1;
    if (i == n || !istziffer(s[i])) return r;
    for (; i < n && istziffer(s[i]); ++i)
      exponent = std::min<int64_t>(exponent * 10 + (s[i] - '0'), int64_t{1} << 40);
    exponent *= vz;
  }
  if (i != n) return r;
  r.gueltig = true;
  if (ersteungleichnull >= 0) {
    r.null = false;
    r.groesse = ganzstellen - ersteungleichnull - 1 + exponent;
  }
  return r;
}

enum class Lesen { gut, ungueltig, zugross };

// Converts a checked text into T, correctly rounded. Underflow gives 0;
// overflow, infinities and NaN are never stored.
template <class T>
Lesen konvertiere(std::string_view s, T& wert) {
  Reellsyntax syn = pruefesyntax(s);
  if (!syn.gueltig) return Lesen::ungueltig;
  if (s.front() == '+') s.remove_prefix(1);  // from_chars takes no "+"
  T v{};
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  if (r.ec == std::errc::result_out_of_range) {
    if (syn.null || syn.groesse < 0) {
      wert = T(0);
      return Lesen::gut;
    }
    return Lesen::zugross;
  }
  if (r.ec != std::errc() || r.ptr != s.data() + s.size() || !std::isfinite(v)) return Lesen::ungueltig;
  wert = v;
  return Lesen::gut;
}

// The reader's preparation: first "," to ".", a "0" before a leading point
// (tested before trimming), blanks trimmed, a "0" after a trailing point.
std::string vorbereitet(const std::string& text) {
  std::string t = text;
  size_t k = t.find(',');
  if (k != std::string::npos) t[k] = '.';
  if (!t.empty() && t.front() == '.') t.insert(0, 1, '0');
  t = std::string(trimmed(t));
  if (!t.empty() && t.back() == '.') t += '0';
  return t;
}

template <class T>
bool liesreell(const std::string& text, T& ziel, bool nullbeifehler) {
  T v{};
  // Most texts need no preparation: no comma, no blank or point at an end.
  const bool roh = !text.empty() && text.front() != ' ' && text.front() != '.' && text.back() != ' ' &&
                   text.back() != '.' && text.find(',') == std::string::npos;
  if ((roh ? konvertiere(std::string_view(text), v) : konvertiere(vorbereitet(text), v)) == Lesen::gut) {
    ziel = v;
    return true;
  }
  if (nullbeifehler) ziel = T(0);
  return false;
}

// Integer text: blanks trimmed at both ends, optional sign, digits only. The
// value saturates far beyond the 32-bit range, so the caller can still tell
// "too large" from "not a number".
Lesen liesganz(std::string_view text, int64_t& wert) {
  std::string_view s = trimmed(text);
  size_t i = 0;
  bool minus = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) minus = s[i++] == '-';
  if (i == s.size()) return Lesen::ungueltig;
  int64_t v = 0;
  for (; i < s.size(); ++i) {
    if (!istziffer(s[i])) return Lesen::ungueltig;
    v = std::min<int64_t>(v * 10 + (s[i] - '0'), int64_t{1} << 40);
  }
  wert = minus ? -v : v;
  return (wert < INT32_MIN || wert > INT32_MAX) ? Lesen::zugross : Lesen::gut;
}

int pruefeganz(const std::string& text, int64_t grenze) {
  int64_t v = 0;
  switch (liesganz(text, v)) {
    case Lesen::ungueltig: return 1;
    case Lesen::zugross: return 2;
    case Lesen::gut: break;
  }
  return (v > grenze || -v > grenze) ? 2 : 0;
}

}  // namespace

std::string ganzzahlgrenzetext(bool lang) {
  if (!lang) return " 32767";
  std::string t(1, ' ');
  t += ganzzahltext(ganzzahlgrenze, 0);
  return t;
}

// A syntactically valid number beyond the range of the conversion counts as
// too large (2), not as "not a number".
int pruefereelltext(const std::string& text) {
  std::string t(trimmed(text));
  std::replace(t.begin(), t.end(), ',', '.');
  long double v = 0;
  switch (konvertiere(t, v)) {
    case Lesen::ungueltig: return 1;
    case Lesen::zugross: return 2;
    case Lesen::gut: break;
  }
  return std::fabs(v) > reellgrenze ? 2 : 0;
}

int pruefeganzzahltext(const std::string& text) { return pruefeganz(text, ganzzahlgrenzekurz); }

int pruefeganzzahltextgrenze(const std::string& text) { return pruefeganz(text, ganzzahlgrenze); }

void ganzzahltext(int32_t wert, int breite, std::string& text) {
  char buf[16];
  auto r = std::to_chars(buf, buf + sizeof buf, wert);
  text.assign(buf, r.ptr);
  rechtsbuendig(text, breite);
}

void ganzzahlstr(std::string& text, int32_t wert, int breite) { ganzzahltext(wert, breite, text); }

// breite = stellen = 0: the 23-character scientific text. stellen != 0:
// fixed point, padded so that the point stands at position breite - stellen
// or later (a text without a point -- infinities, negative stellen -- is
// right-aligned to breite instead); stellen < 0 means no decimals.
// stellen = 0: scientific of width breite with the exponent's zeros removed.
void reellzahltext(int breite, int stellen, std::string& text, double wert) {
  if (breite == 0 && stellen == 0) {
    text = wissenschaftlich(wert, 14);
    return;
  }
  if (stellen != 0) {
    text = festkomma(wert, stellen);
    if (text.find_first_of("eE") != std::string::npos) return;
    size_t p = text.find(dezimalzeichen);
    if (p == std::string::npos) {
      rechtsbuendig(text, breite);
    } else {
      int64_t fehlt = static_cast<int64_t>(breite) - stellen - static_cast<int64_t>(p + 1);
      if (fehlt > 0) text.insert(0, static_cast<size_t>(fehlt), ' ');
    }
    if constexpr (dezimalzeichen != ausgabedezimalzeichen)
      std::replace(text.begin(), text.end(), dezimalzeichen, ausgabedezimalzeichen);
    return;
  }
  text = wissenschaftlich(wert, static_cast<int64_t>(breite) - 9);
  exponentnullenweg(text);
  exponentnullan(text);
}

void reellzahlstr(std::string& text, int breite, int stellen, double wert) { reellzahltext(breite, stellen, text, wert); }

void reellzahltextkurz(int breite, int stellen, std::string& text, double wert) {
  reellzahltext(breite, stellen, text, wert);
  if (stellen > 0 && text.find(ausgabedezimalzeichen) != std::string::npos &&
      text.find_first_of("eE") == std::string::npos) {
    while (!text.empty() && text.back() == '0') text.pop_back();
  }
  if (!text.empty() && text.back() == ausgabedezimalzeichen) text.pop_back();
}

void exponenttext(int stellen, std::string& text, double wert) {
  int64_t n = std::min<int64_t>(std::abs(static_cast<int64_t>(stellen)), 40);
  text = wissenschaftlich(wert, n);
  exponentnullenweg(text);
  if (stellen == 0) {
    size_t p = text.find(".0");
    if (p != std::string::npos) text.erase(p, 2);
  }
  exponentnullan(text);
}

std::string ganzzahltext(int32_t wert, int breite) {
  std::string t;
  ganzzahltext(wert, breite, t);
  return t;
}

std::string reellzahltext(int breite, int stellen, double wert) {
  std::string t;
  reellzahltext(breite, stellen, t, wert);
  return t;
}

namespace {

// The text with the fewest decimals from stellen up to 6 that gibtzurueck
// takes as the value held.
template <class F>
std::string groessentextwie(int breite, int stellen, double gezeigt, F gibtzurueck) {
  std::string t = reellzahltext(breite, stellen, gezeigt);
  if (!std::isfinite(gezeigt)) return t;
  while (stellen < 6 && !gibtzurueck(trimmeleerzeichen(t))) t = reellzahltext(breite, ++stellen, gezeigt);
  return t;
}

}  // namespace

std::string groessentext(int breite, int stellen, double wert) {
  // The last digits of a real are noise where it was worked out (a radius
  // from two coordinates far from 0): 12 that agree take it back.
  return groessentextwie(breite, stellen, wert, [&](const std::string& t) {
    double v = 0;
    return textzureell(t, v, false) && std::fabs(v - wert) <= 1e-12 * std::fabs(wert);
  });
}

std::string groessentext(int breite, int stellen, float wert) {
  return groessentextwie(breite, stellen, wert, [&](const std::string& t) {
    float v = 0;
    return textzusingle(t, v, false) && v == wert;
  });
}

std::string groessentext(int breite, int stellen, float wert, double teiler) {
  return groessentextwie(breite, stellen, double(wert) / teiler, [&](const std::string& t) {
    double v = 0;
    return textzureell(t, v, false) && static_cast<float>(v * teiler) == wert;
  });
}

std::string reellzahltextkurz(int breite, int stellen, double wert) {
  std::string t;
  reellzahltextkurz(breite, stellen, t, wert);
  return t;
}

std::string exponenttext(int stellen, double wert) {
  std::string t;
  exponenttext(stellen, t, wert);
  return t;
}

std::string ganzzahltextgerundet(double wert, int breite) {
  std::string t = festkomma(wert, 0);
  rechtsbuendig(t, breite);
  return t;
}

long double rundedezimal(long double wert, int stellen) {
  if (!std::isfinite(wert) || wert == 0) return wert;
  const std::string t = festkomma(static_cast<double>(std::fabs(wert)), stellen);
  long double g = 0;
  std::from_chars(t.data(), t.data() + t.size(), g);
  return wert < 0 ? -g : g;
}

bool textzuganzzahl(const std::string& text, int32_t& ziel, bool nullbeifehler) {
  int64_t v = 0;
  if (liesganz(text, v) == Lesen::gut) {
    ziel = static_cast<int32_t>(v);
    return true;
  }
  if (nullbeifehler) ziel = 0;
  return false;
}

// A valid 32-bit integer outside 0..255 is stored modulo 256 (-1 gives 255).
bool textzubyte(const std::string& text, uint8_t& ziel, bool nullbeifehler) {
  int64_t v = 0;
  if (liesganz(text, v) == Lesen::gut) {
    ziel = static_cast<uint8_t>(((v % 256) + 256) % 256);
    return true;
  }
  if (nullbeifehler) ziel = 0;
  return false;
}

bool textzuganzzahlodernull(const std::string& text, int32_t& ziel) { return textzuganzzahl(text, ziel, true); }

bool textzureell(const std::string& text, double& ziel, bool nullbeifehler) {
  return liesreell(text, ziel, nullbeifehler);
}

bool textzureellodernull(const std::string& text, double& ziel) { return liesreell(text, ziel, true); }

bool textzuextended(const std::string& text, long double& ziel, bool nullbeifehler) {
  return liesreell(text, ziel, nullbeifehler);
}

bool textzusingle(const std::string& text, float& ziel, bool nullbeifehler) {
  return liesreell(text, ziel, nullbeifehler);
}

void trimmeleerzeichen(const std::string& text, std::string& ergebnis) { ergebnis = std::string(trimmed(text)); }

std::string trimmeleerzeichen(const std::string& text) { return std::string(trimmed(text)); }

void tauschereell(double& a, double& b) { std::swap(a, b); }
void tauscheextended(long double& a, long double& b) { std::swap(a, b); }
void tauscheganzzahl(int32_t& a, int32_t& b) { std::swap(a, b); }
void tauschetext(std::string& a, std::string& b) { std::swap(a, b); }
void tauscheansitext(std::string& a, std::string& b) { std::swap(a, b); }
void tauschefarbe(rcolor_ext& a, rcolor_ext& b) { std::swap(a, b); }
