// Number texts: the readers and checks on any text, and the writers' texts
// read back. A whole number comes back exactly; a real comes back within the
// written digits.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzzhilfe.h"
#include "util/zahltext.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzhilfe::starten();
  fuzzhilfe::textsaaten("zahl", {" 3.36900000000000000E+0001", "1,5", "-0.25", "2147483646", "-2147483648",
                                 "1.79769313486231E+0308", "4.9E-324", "  12 ", "1e400", "INF", "nan", "0x10",
                                 "1.0E+0400", "-9.6E+0011"});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  const std::string text(reinterpret_cast<const char*>(daten), groesse);
  (void)pruefereelltext(text);
  (void)pruefeganzzahltext(text);
  (void)pruefeganzzahltextgrenze(text);
  int32_t i = 0;
  uint8_t b = 0;
  double d = 0;
  long double e = 0;
  float f = 0;
  (void)textzuganzzahl(text, i, true);
  (void)textzubyte(text, b, true);
  (void)textzuganzzahlodernull(text, i);
  (void)textzuextended(text, e, true);
  (void)textzusingle(text, f, true);
  (void)trimmeleerzeichen(text);
  if (textzureell(text, d, false) && std::isfinite(d)) {
    const int breite = groesse ? daten[0] % 30 : 0, stellen = groesse > 1 ? daten[1] % 20 : 0;
    (void)reellzahltext(breite, stellen, d);
    (void)reellzahltextkurz(breite, stellen, d);
    (void)exponenttext(stellen, d);
    // The files' form, 15 significant digits.
    const std::string t = reellzahltext(0, 0, d);
    double zurueck = 0;
    // 15 digits round the top sliver of the doubles beyond the largest one;
    // the file writers take care of it themselves.
    if (std::fabs(d) < 1.797693134862315e308) {
      FUZZ_PRUEFE(textzureell(t, zurueck, false), text + " -> " + t);
      FUZZ_PRUEFE(std::fabs(zurueck - d) <= 1e-14 * std::fabs(d), text + " -> " + t);
    }
  }
  if (groesse >= 4) {
    int32_t v;
    std::memcpy(&v, daten, 4);
    int32_t z = 0;
    const std::string t = ganzzahltext(v, groesse > 4 ? daten[4] % 20 : 0);
    FUZZ_PRUEFE(textzuganzzahl(t, z, false) && z == v, t);
    double r;
    if (groesse >= 8) {
      std::memcpy(&r, daten, 8);
      if (std::fabs(r) < 1.797693134862315e308) {
        const std::string s = reellzahltext(0, 0, r);
        double zurueck = 0;
        FUZZ_PRUEFE(textzureell(s, zurueck, false), s);
      }
    }
  }
  return 0;
}
