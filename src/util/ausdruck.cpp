#include "util/ausdruck.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "platform/msgbox.h"
#include "util/globale.h"
#include "util/gutil.h"
#include "util/mathe.h"
#include "util/zahltext.h"

// The evaluator works on the text itself: after coding, every step cuts
// operands out of the expression and puts the result text back in their
// place. Coded alphabet: numbers of digits and "." with an exponent "e" or
// "em" (negative), the operators + - * / ^ and w (root), k (reciprocal),
// brackets, and the function letters a c s t l p w before a "(".

namespace {

constexpr long double pi_l = 3.14159265358979323846264338327950288L;

// Intermediate results keep 15 significant digits, the final text at most 18.
constexpr int zwischenstellen = 15;
constexpr int endstellen = 18;

constexpr std::string_view pitext = "3.1415926535897932385";
// Stands for pi until the implicit products are in place; lower case only
// remains after the first step, so it cannot clash with typed text.
constexpr char piplatz = 'P';

// Guards against a loop that does not shrink the expression.
constexpr int maxschritte = 100000;

bool istziffer(char c) { return c >= '0' && c <= '9'; }
bool isthexziffer(char c) { return istziffer(c) || (c >= 'a' && c <= 'f'); }
bool istzahlzeichen(char c) { return istziffer(c) || c == '.' || c == 'e' || c == 'm'; }
bool istfunktion(char c) { return c != '\0' && std::strchr("acstlpw", c) != nullptr; }

void ersetzealle(std::string& s, std::string_view alt, std::string_view neu) {
  size_t pos = 0;
  while ((pos = s.find(alt, pos)) != std::string::npos) {
    s.replace(pos, alt.size(), neu);
    pos += neu.size();
  }
}

std::string ganzzahl(long long n) {
  char buf[32];
  auto r = std::to_chars(buf, buf + sizeof buf, n);
  return std::string(buf, r.ptr);
}

// Reads a number of the coded alphabet: at most one sign, digits with at most
// one ".", optionally "e" or "em" and exponent digits. Nothing else.
bool lieszahl(std::string_view s, long double& wert) {
  size_t i = 0;
  bool negativ = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negativ = s[i++] == '-';
  size_t mstart = i;
  size_t punkt = std::string_view::npos;
  int ziffern = 0;
  for (; i < s.size(); ++i) {
    if (istziffer(s[i])) {
      ++ziffern;
    } else if (s[i] == '.' && punkt == std::string_view::npos) {
      punkt = i;
    } else {
      break;
    }
  }
  if (ziffern == 0) return false;
  std::string norm(s.substr(mstart, i - mstart));
  if (norm.front() == '.') norm.insert(0, "0");
  if (norm.back() == '.') norm += '0';
  long long exponent = 0;
  if (i < s.size() && s[i] == 'e') {
    ++i;
    bool expneg = i < s.size() && s[i] == 'm';
    if (expneg) ++i;
    size_t estart = i;
    while (i < s.size() && istziffer(s[i])) {
      if (exponent < 1000000) exponent = exponent * 10 + (s[i] - '0');
      ++i;
    }
    if (i == estart) return false;
    if (expneg) exponent = -exponent;
    norm += 'e';
    norm += ganzzahl(exponent);
  }
  if (i != s.size()) return false;

  long double v = 0.0L;
  auto r = std::from_chars(norm.data(), norm.data() + norm.size(), v, std::chars_format::general);
  if (r.ec == std::errc::result_out_of_range) {
    // Too large fails; too small is zero. Decide by the decimal magnitude.
    std::string_view m(s.substr(mstart));
    size_t p = punkt == std::string_view::npos ? std::string_view::npos : punkt - mstart;
    size_t erste = m.find_first_of("123456789");
    size_t ende = m.find('e');
    if (erste == std::string_view::npos || (ende != std::string_view::npos && erste > ende)) {
      v = 0.0L;
    } else {
      size_t punktpos = p == std::string_view::npos ? (ende == std::string_view::npos ? m.size() : ende) : p;
      long long groesse = erste < punktpos ? static_cast<long long>(punktpos - erste)
                                            : -static_cast<long long>(erste - punktpos - 1);
      if (groesse + exponent > 0) return false;
      v = 0.0L;
    }
  } else if (r.ec != std::errc() || r.ptr != norm.data() + norm.size()) {
    return false;
  }
  wert = negativ ? -v : v;
  return true;
}

// Decimal digits of |v| with the exponent of the first one (v = d.ddd x 10^e).
void dezimalziffern(long double v, int anzahl, std::string& ziffern, int& exponent) {
  char buf[128];
  auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, anzahl - 1);
  std::string_view t(buf, static_cast<size_t>(r.ptr - buf));
  size_t e = t.find('e');
  ziffern.assign(1, t[0]);
  if (e > 2) ziffern.append(t.substr(2, e - 2));
  std::string_view et = t.substr(e + 1);
  if (!et.empty() && et.front() == '+') et.remove_prefix(1);
  exponent = 0;
  std::from_chars(et.data(), et.data() + et.size(), exponent);
}

// The general format of intermediate results, written in the coded alphabet:
// 15 significant digits, no trailing zeros, fixed for 1e-5 <= |v| < 1e15
// (after rounding), otherwise a mantissa with "e" or "em" and the exponent.
bool allgemeintext(long double v, std::string& text) {
  if (!std::isfinite(v)) return false;
  if (v == 0.0L) {
    text = "0";
    return true;
  }
  std::string z;
  int e = 0;
  dezimalziffern(v, zwischenstellen, z, e);
  while (z.size() > 1 && z.back() == '0') z.pop_back();
  text = v < 0 ? "-" : "";
  if (e >= -5 && e < zwischenstellen) {
    if (e >= 0) {
      size_t ganz = static_cast<size_t>(e) + 1;
      if (z.size() <= ganz) {
        text += z + std::string(ganz - z.size(), '0');
      } else {
        text += z.substr(0, ganz) + "." + z.substr(ganz);
      }
    } else {
      text += "0." + std::string(static_cast<size_t>(-e - 1), '0') + z;
    }
  } else {
    text += z[0];
    if (z.size() > 1) text += "." + z.substr(1);
    text += e < 0 ? "em" : "e";
    text += ganzzahl(e < 0 ? -e : e);
  }
  return true;
}

// The final text: at most 18 significant digits and `stellen` decimals, half
// away from zero; beyond 18 digits before the point a mantissa with "E".
bool endtext(long double v, int stellen, std::string& text) {
  if (!std::isfinite(v)) return false;
  if (stellen < 0) stellen = 0;
  if (stellen > endstellen) stellen = endstellen;
  std::string ziffern;  // rounded significant digits, the first at 10^e
  int e = 0;
  if (v != 0.0L) {
    std::string d;
    dezimalziffern(v, 40, d, e);
    int k = std::min(endstellen, e + 1 + stellen);
    if (k >= 0) {
      ziffern = d.substr(0, static_cast<size_t>(k));
      if (d[static_cast<size_t>(k)] >= '5') {
        int i = k - 1;
        while (i >= 0 && ziffern[static_cast<size_t>(i)] == '9') ziffern[static_cast<size_t>(i--)] = '0';
        if (i >= 0) {
          ++ziffern[static_cast<size_t>(i)];
        } else {
          ziffern.insert(0, "1");
          ++e;
        }
      }
    }
  }
  if (ziffern.find_first_not_of('0') == std::string::npos) {
    text = "0";  // no negative zero
    if (stellen > 0) text += "." + std::string(static_cast<size_t>(stellen), '0');
    return true;
  }
  text = v < 0 ? "-" : "";
  if (e + 1 > endstellen) {
    while (ziffern.size() > 1 && ziffern.back() == '0') ziffern.pop_back();
    text += ziffern[0];
    if (ziffern.size() > 1) text += "." + ziffern.substr(1);
    text += "E" + ganzzahl(e);
    return true;
  }
  auto ziffer = [&](int stelle) {  // digit at 10^stelle
    int i = e - stelle;
    return i >= 0 && i < static_cast<int>(ziffern.size()) ? ziffern[static_cast<size_t>(i)] : '0';
  };
  if (e < 0) {
    text += '0';
  } else {
    for (int p = e; p >= 0; --p) text += ziffer(p);
  }
  if (stellen > 0) {
    text += '.';
    for (int p = -1; p >= -stellen; --p) text += ziffer(p);
  }
  return true;
}

// "(" directly after a number or ")" and a number, "$" or "(" directly after
// ")" mean multiplication; pi counts as a number of its own ("2pi", "pi2").
void implizitmultiplizieren(std::string& a) {
  for (size_t i = 1; i < a.size(); ++i) {
    char vor = a[i - 1];
    char c = a[i];
    bool zahlvor = isthexziffer(vor) || vor == '.';
    bool schliesst = vor == ')' || vor == piplatz;
    bool produkt = (zahlvor && c == '(') ||
                   (schliesst && (c == '$' || c == '(' || c == '.' || istziffer(c))) ||
                   (c == piplatz && (istziffer(vor) || vor == '.' || schliesst));
    if (produkt) {
      a.insert(i, 1, '*');
      ++i;
    }
  }
  ersetzealle(a, std::string_view(&piplatz, 1), pitext);
}

// After coding: a number or ")" directly before a function ("2sin(30)",
// "2wurzel(9)") or a reciprocal ("2k4") multiplies too. "3w8" stays a root.
void funktionenmultiplizieren(std::string& a) {
  for (size_t i = 1; i < a.size(); ++i) {
    char vor = a[i - 1];
    if (!(istziffer(vor) || vor == '.' || vor == ')')) continue;
    char c = a[i];
    bool funktion = istfunktion(c) && i + 1 < a.size() && a[i + 1] == '(';
    if (funktion || c == 'k') {
      a.insert(i, 1, '*');
      ++i;
    }
  }
}

bool klammernungleich(const std::string& a) {
  size_t auf = 0, zu = 0;
  for (char c : a) {
    if (c == '(') ++auf;
    if (c == ')') ++zu;
  }
  return auf != zu;
}

// "$" and hexadecimal digits become the decimal value.
bool hexzahlersetzen(std::string& a) {
  if (!a.empty() && a.back() == '$') return false;
  size_t i = 0;
  while (i + 1 < a.size()) {
    if (a[i] != '$') {
      ++i;
      continue;
    }
    // A number glued to the "$" would merge with the decimal text.
    if (i > 0 && (isthexziffer(a[i - 1]) || a[i - 1] == '.')) return false;
    size_t j = i + 1;
    while (j < a.size() && isthexziffer(a[j])) ++j;
    if (j == i + 1) return false;
    if (j < a.size() && a[j] == '.') return false;
    int64_t wert = 0;
    auto r = std::from_chars(a.data() + i + 1, a.data() + j, wert, 16);
    if (r.ec != std::errc() || r.ptr != a.data() + j) return false;  // beyond 64 bits
    std::string dez = ganzzahl(wert);
    a.replace(i, j - i, dez);
    i += dez.size();
  }
  return true;
}

bool ausdruckcodieren(std::string& a) {
  if (!hexzahlersetzen(a)) return false;
  ersetzealle(a, "e+", "e");
  ersetzealle(a, "e-", "em");
  ersetzealle(a, "cos", "c");
  ersetzealle(a, "sin", "s");
  ersetzealle(a, "arctan", "a");
  ersetzealle(a, "atan", "a");
  ersetzealle(a, "tan", "t");
  ersetzealle(a, "ln", "l");
  ersetzealle(a, "ep", "p");
  ersetzealle(a, "exp", "p");
  return true;
}

bool funktionanwenden(char f, long double x, std::string& wert) {
  long double y = 0.0L;
  switch (f) {
    case 'a': y = std::atan(x) * 57.295779513082320877L; break;
    case 'c': y = std::cos(x * pi_l / 180.0L); break;
    case 's': y = std::sin(x * pi_l / 180.0L); break;
    case 't': y = tangens(x * pi_l / 180.0L); break;
    case 'l':
      if (!(x > 0.0L)) return false;
      y = std::log(x);
      break;
    case 'p': y = std::exp(x); break;
    case 'w':
      if (!(x >= 0.0L)) return false;
      y = std::sqrt(x);
      break;
    default: return false;
  }
  return allgemeintext(y, wert);
}

enum class Suche { fehler, keiner, berechnet };

bool rechenschritt(std::string_view links, bool linksnegiert, char op, std::string_view rechts,
                   std::string& ergebnis) {
  long double l = 0.0L, r = 0.0L;
  if (!lieszahl(links, l) || !lieszahl(rechts, r)) return false;
  if (linksnegiert) l = -l;
  long double x = 0.0L;
  try {
    switch (op) {
      case '+': x = l + r; break;
      case '-': x = l - r; break;
      case '*': x = l * r; break;
      case '/':
        if (r == 0.0L) return false;
        x = l / r;
        break;
      case '^': x = potenz(l, r); break;
      case 'w':
        if (l == 0.0L) return false;
        x = potenz(r, 1.0L / l);
        break;
      default: return false;
    }
  } catch (const EInvalidArgument&) {
    return false;
  }
  if (!allgemeintext(x, ergebnis)) return false;
  if (linksnegiert && !(x < 0.0L)) ergebnis.insert(0, "+");
  return true;
}

// Evaluates the first occurrence of operator op.
Suche operatorsuchen(std::string& a, char op) {
  if (a.compare(0, 2, "--") == 0) a.erase(0, 2);
  if (a.compare(0, 2, "++") == 0) a.erase(0, 2);
  if (a.compare(0, 2, "+-") == 0) a.erase(0, 1);

  size_t start = !a.empty() && (a[0] == '+' || a[0] == '-') ? 1 : 0;
  size_t pos = a.find(op, start);
  if (pos == std::string::npos) return Suche::keiner;

  // Left operand: a sign that does not follow a number belongs to it.
  size_t lstart = pos;
  while (lstart > 0) {
    char c = a[lstart - 1];
    if (istzahlzeichen(c)) {
      --lstart;
      continue;
    }
    if (lstart >= 2 && (istziffer(a[lstart - 2]) || a[lstart - 2] == '.')) break;
    --lstart;
  }
  // Right operand: signs up to the first digit, then the number.
  size_t ende = pos + 1;
  while (ende < a.size() && !(istziffer(a[ende]) || a[ende] == '.')) ++ende;
  if (ende == a.size()) return Suche::fehler;
  while (ende < a.size() && istzahlzeichen(a[ende])) ++ende;

  std::string_view links(a.data() + lstart, pos - lstart);
  std::string_view rechts(a.data() + pos + 1, ende - pos - 1);
  // In "a-b+c" the sum is "-b+c": the "-" goes with b. A sign b carries
  // already is combined with it ("5--3+2").
  bool linksnegiert = op == '+' && lstart > 0 && a[lstart - 1] == '-';
  if (linksnegiert) --lstart;

  std::string ergebnis;
  if (!rechenschritt(links, linksnegiert, op, rechts, ergebnis)) return Suche::fehler;
  a.replace(lstart, ende - lstart, ergebnis);
  return Suche::berechnet;
}

// Powers, roots, quotients, products, sums, differences: each kind from the
// left, so 2^3^2 = 64 and a sign belongs to its number (-2^2 = 4).
bool operatorenauswerten(std::string& a) {
  for (char op : {'^', 'w', '/', '*', '+', '-'}) {
    for (int schritt = 0;; ++schritt) {
      if (schritt > maxschritte) return false;
      Suche s = operatorsuchen(a, op);
      if (s == Suche::fehler) return false;
      if (s == Suche::keiner) break;
    }
  }
  return true;
}

// Innermost brackets first; a function letter before a bracket applies to it.
bool klammernauswerten(std::string& a) {
  for (;;) {
    size_t auf = a.find('(');
    if (auf == std::string::npos) return true;
    size_t zu = std::string::npos;
    for (size_t i = auf + 1; i < a.size(); ++i) {
      if (a[i] == '(') auf = i;
      if (a[i] == ')') {
        zu = i;
        break;
      }
    }
    if (zu == std::string::npos) return false;
    std::string wert = a.substr(auf + 1, zu - auf - 1);
    if (!operatorenauswerten(wert)) return false;
    // What is left must be one number: a "k" inside a bracket fails here.
    long double x = 0.0L;
    if (!lieszahl(wert, x)) return false;
    size_t anfang = auf;
    if (auf > 0 && istfunktion(a[auf - 1])) {
      if (!funktionanwenden(a[auf - 1], x, wert)) return false;
      --anfang;
    }
    a.replace(anfang, zu + 1 - anfang, wert);
  }
}

bool kehrwerteersetzen(std::string& a) {
  size_t k;
  while ((k = a.find('k')) != std::string::npos) {
    size_t i = k + 1;
    bool negativ = false;
    if (i < a.size() && (a[i] == '+' || a[i] == '-')) negativ = a[i++] == '-';
    size_t zstart = i;
    while (i < a.size() && istzahlzeichen(a[i])) ++i;
    long double n = 0.0L;
    if (!lieszahl(std::string_view(a).substr(zstart, i - zstart), n) || n == 0.0L) return false;
    std::string wert;
    if (!allgemeintext(negativ ? -1.0L / n : 1.0L / n, wert)) return false;
    a.replace(k, i - k, wert);
  }
  return true;
}

bool ergebnisformatieren(const std::string& a, int stellen, std::string& ergebnis) {
  long double x = 0.0L;
  if (!lieszahl(a, x)) return false;
  return endtext(x, stellen, ergebnis);
}

std::string trimmen(const std::string& s) {
  size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(' ');
  return s.substr(a, b - a + 1);
}

}  // namespace

void ausdruckrechnen(int stellen, const std::string& ausdruck, std::string& ergebnis) {
  ergebnis.clear();
  std::string a;
  a.reserve(ausdruck.size());
  for (char c : ausdruck) {
    if (c == ' ') continue;
    a += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  ersetzealle(a, "**", "^");
  ersetzealle(a, "#", "$");
  ersetzealle(a, ":", "/");
  ersetzealle(a, "pi", std::string_view(&piplatz, 1));
  ersetzealle(a, "wurzel", "w");
  ersetzealle(a, "kehrwert", "k");

  implizitmultiplizieren(a);
  if (a.empty() || klammernungleich(a)) return;
  if (!ausdruckcodieren(a)) return;
  funktionenmultiplizieren(a);

  if (!klammernauswerten(a) || !kehrwerteersetzen(a) || !operatorenauswerten(a)) return;
  std::string text;
  if (!ergebnisformatieren(a, stellen, text)) return;

  // Many decimals ask for the value, not for padding. A mantissa with
  // exponent keeps its zeros.
  if (stellen > zwischenstellen && text.find('.') != std::string::npos &&
      text.find('E') == std::string::npos) {
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
  }
  ergebnis = text;
}

void ausdruckberechnen(const std::string& ausdruck, int stellen, bool warnen, std::string& ergebnis) {
  std::string a = ausdruck;
  for (char& c : a) {
    if (c == ',') c = '.';
  }
  ergebnis.clear();
  try {
    ausdruckrechnen(stellen, a, ergebnis);
  } catch (const std::exception&) {
    ergebnis.clear();
  }
  ergebnis = trimmen(ergebnis);
  if (ergebnis.empty() && warnen)
    plat::messageBox(hauptfenster, "Ausdruck konnte nicht augewertet werden:\n" + a, "Warnung", plat::MB_OK);
}

void ausdruckauswerten(const std::string& ausdruck, int stellen, bool warnen, std::string& ergebnis) {
  ausdruckberechnen(ausdruck, stellen, warnen, ergebnis);
}

std::string ausdruckauswerten(const std::string& ausdruck, int stellen, bool warnen) {
  std::string ergebnis;
  ausdruckauswerten(ausdruck, stellen, warnen, ergebnis);
  return ergebnis;
}

bool zahllesenformel(const std::string& text, double& x, bool nullbeifehler) {
  if (textzureell(text, x, nullbeifehler)) return true;
  std::string t = text;
  std::string wert;
  ausdruckauswerten(text, 40, false, wert);
  if (!wert.empty() && pruefereelltext(wert) == 0) t = wert;
  // The same reading as textzureell: first "," to ".", a bare point padded.
  return textzureell(t, x, nullbeifehler);
}
