// Pasted value pairs: any text gives at most the requested pairs, all finite,
// counts that cover what was kept, and the lines it reports lie within the
// text.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "cadmodel/wertepaare.h"
#include "fuzzhilfe.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzhilfe::starten();
  fuzzhilfe::textsaaten("paare", {"1\t5\r\n2\t6\r\n3\t7\r\n", "1;5\n2 ; 6\n\n x y\n", "1e400 2\n", "-0.5  1.5E+0002",
                                  "1,5\t2,5\n", ";;;\n\t\t\n"});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  const std::string text(reinterpret_cast<const char*>(daten), groesse);
  const int32_t grenze = groesse > 0 ? daten[0] % 120 : 100;
  const twertepaare r = wertepaarelesen(text, grenze);
  if (r.paare.size() > static_cast<size_t>(grenze)) std::abort();
  for (const auto& [x, y] : r.paare)
    if (!std::isfinite(x) || !std::isfinite(y)) std::abort();
  if (r.fehlzeilen.size() > twertepaare::maxfehlzeilen) std::abort();
  // The counts cover at least what was kept, and a cut is one.
  if (r.paaranzahl < 0 || static_cast<size_t>(r.paaranzahl) < r.paare.size()) std::abort();
  if (r.abgeschnitten != (static_cast<size_t>(r.paaranzahl) > r.paare.size())) std::abort();
  if (r.fehlzeilenanzahl < 0 || static_cast<size_t>(r.fehlzeilenanzahl) < r.fehlzeilen.size()) std::abort();
  size_t zeilen = 1;
  for (char c : text) zeilen += c == '\n';
  for (int32_t z : r.fehlzeilen)
    if (z < 1 || static_cast<size_t>(z) > zeilen) std::abort();
  return 0;
}
