// The expression evaluator. Any text: no crash, and a result is always a
// number text. Besides, the bytes build an expression of a small grammar
// (sums, products, quotients by whole numbers, differences of two numbers,
// brackets) that a reference evaluator here computes in long double; the
// evaluator must agree within the rounding of its 15-digit intermediates.
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzzhilfe.h"
#include "util/ausdruck.h"

namespace {

struct Quelle {
  const uint8_t* p;
  size_t n;
  uint8_t naechstes() {
    if (n == 0) return 0;
    --n;
    return *p++;
  }
};

// A value, the same expression over absolute values (the scale of the
// rounding errors) and its text.
struct Teil {
  long double wert, betrag;
  std::string text;
};

std::string ganz(int v) { return std::to_string(v); }

Teil ausdruck(Quelle& q, int tiefe);

Teil faktor(Quelle& q, int tiefe) {
  uint8_t b = q.naechstes();
  int a = b % 100, c = q.naechstes() % 100;
  switch (b % 4) {
    case 0:
      if (tiefe < 6) {
        Teil t = ausdruck(q, tiefe + 1);
        return {t.wert, t.betrag, "(" + t.text + ")"};
      }
      [[fallthrough]];
    case 1:
      return {static_cast<long double>(a), static_cast<long double>(a), ganz(a)};
    case 2: {
      long double d = static_cast<long double>(a) - c;
      return {d, std::fabs(d), "(" + ganz(a) + "-" + ganz(c) + ")"};
    }
    default:
      return {static_cast<long double>(a * 10 + c), static_cast<long double>(a * 10 + c), ganz(a * 10 + c)};
  }
}

Teil term(Quelle& q, int tiefe) {
  Teil t = faktor(q, tiefe);
  for (int k = 0; k < 4; ++k) {
    uint8_t b = q.naechstes();
    if (b % 3 == 0) break;
    if (b % 3 == 1) {
      Teil f = faktor(q, tiefe);
      t = {t.wert * f.wert, t.betrag * f.betrag, t.text + "*" + f.text};
    } else {
      int d = q.naechstes() % 50 + 1;
      t = {t.wert / d, t.betrag / d, t.text + "/" + ganz(d)};
    }
  }
  return t;
}

Teil ausdruck(Quelle& q, int tiefe) {
  Teil t = term(q, tiefe);
  for (int k = 0; k < 4; ++k) {
    if (q.naechstes() % 2 == 0) break;
    Teil s = term(q, tiefe);
    t = {t.wert + s.wert, t.betrag + s.betrag, t.text + "+" + s.text};
  }
  return t;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzhilfe::starten();
  fuzzhilfe::textsaaten("ausdruck", {"2+3*4", "(1+2)(3+4)", "2^3^2", "-2^2", "3w8", "wurzel(16)", "kehrwert(4)",
                                     "sin(30)", "ln(exp(2))", "2pi", "$ff", "1,5+1", "1e15*10", "1/3e20*1e20",
                                     "exp(50)*2", "2--3", "12:4", "arctan(1)"});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  if (groesse > 4096) return 0;
  const std::string roh(reinterpret_cast<const char*>(daten), groesse);
  const std::string frei = ausdruckauswerten(roh, groesse ? daten[0] % 20 : 2);
  if (!frei.empty()) {
    // Results keep the evaluator's long double range ("1E4040").
    long double x = 0;
    auto r = std::from_chars(frei.data() + (frei[0] == '-'), frei.data() + frei.size(), x);
    FUZZ_PRUEFE(r.ec == std::errc() && r.ptr == frei.data() + frei.size(), roh + " -> " + frei);
  }
  double feld = 0;
  (void)zahllesenformel(roh, feld, true);

  Quelle q{daten, groesse};
  const Teil t = ausdruck(q, 0);
  if (!(t.betrag < 1e15L)) return 0;  // the evaluator's digits would no longer be exact enough to compare
  const std::string ergebnis = ausdruckauswerten(t.text, 40);
  FUZZ_PRUEFE(!ergebnis.empty(), t.text);
  double wert = 0;
  const char* anfang = ergebnis.data();
  auto r = std::from_chars(anfang, anfang + ergebnis.size(), wert);
  FUZZ_PRUEFE(r.ec == std::errc() && r.ptr == anfang + ergebnis.size(), t.text + " -> " + ergebnis);
  const long double fehler = std::fabs(static_cast<long double>(wert) - t.wert);
  FUZZ_PRUEFE(fehler <= 1e-12L * (t.betrag + 1e-300L) + 1e-13L,
              t.text + " -> " + ergebnis + ", reference " + std::to_string(static_cast<double>(t.wert)));
  return 0;
}
