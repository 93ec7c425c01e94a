// The hatch-symbol library "MiniCadSymbols.syb": any bytes are read whole
// or refused, never past their end; the file reader and the text reader
// agree; a refused file leaves the loaded library as it was; a symbol read
// hatches a polygon without harm.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "cadmodel/symbolliste.h"
#include "fuzzhilfe.h"
#include "plot/schraff.h"

namespace {

bool gleich(const tschraffsymbol& a, const tschraffsymbol& b) {
  return a.anzs == b.anzs && a.xra == b.xra && a.yra == b.yra && a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 &&
         a.y2 == b.y2;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzhilfe::starten();
  if (fuzzhilfe::saatenerbeten()) {
    fuzzhilfe::saat("bibliothek", fuzzhilfe::lesen(TVK_FUZZ_RESOURCES "MiniCadSymbols.syb"));
    fuzzhilfe::textsaaten("text", {"Symbol V. 1\r\n2\r\nA  \r\n10 10\r\n1\r\n0 0 10 10\r\nleer\r\n5 5\r\n0\r\n",
                                   "Symbol V. 2\n1\nx\n-3 7\n2\n1 2 3 4\n 5\t6 7 8\n", "Symbol V. 1\n-1\n",
                                   "Symbol V. 2\n1\nA\n1 1\n2000000000\n"});
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  const std::string text(reinterpret_cast<const char*>(daten), groesse);
  std::vector<tcollecschraffsymbol> a, b;
  int64_t za = 0, zb = 0;
  const tsymbollesefehler fa = symboltextlesen(text, a, za);
  const std::string name = fuzzhilfe::datei("f.syb", text);
  const tsymbollesefehler fb = symboldateilesen(name, b, zb);
  FUZZ_PRUEFE(fa == tsymbollesefehler::keiner || a.empty(), "a refused file leaves symbols");
  FUZZ_PRUEFE(fa == fb || (fa == tsymbollesefehler::inhalt && fb == tsymbollesefehler::inhalt),
              "text " + std::to_string(int(fa)) + " file " + std::to_string(int(fb)));
  FUZZ_PRUEFE(a.size() == b.size(), "counts differ");
  for (size_t i = 0; i < a.size(); ++i) {
    const tschraffsymbol& s = a[i].sym;
    FUZZ_PRUEFE(s.anzs >= 0 && s.x1.size() == size_t(s.anzs) + 1 && s.y2.size() == s.x1.size(), a[i].name);
    FUZZ_PRUEFE(a[i].name == b[i].name && gleich(s, b[i].sym), "file and text differ at " + std::to_string(i));
  }

  // The loaded library changes only with a sound file.
  static bool geladen = mysymbolliste.laden(TVK_FUZZ_RESOURCES "MiniCadSymbols.syb");
  (void)geladen;
  const int32_t vorher = mysymbolliste.count();
  const bool ok = mysymbolliste.laden(name);
  FUZZ_PRUEFE(ok == (fb == tsymbollesefehler::keiner), "laden");
  FUZZ_PRUEFE(ok ? mysymbolliste.count() == int32_t(b.size()) : mysymbolliste.count() == vorher, "list swapped");
  if (ok) mysymbolliste.laden(TVK_FUZZ_RESOURCES "MiniCadSymbols.syb");

  // The first symbols hatch a small polygon in every symbol pattern.
  if (!a.empty()) {
    fuzzhilfe::bildbeginnen();
    tschraff p;
    p.init();
    for (auto [x, y] : {std::pair{10.0, 10.0}, {90.0, 20.0}, {60.0, 90.0}, {10.0, 10.0}}) p.add(x, y);
    for (size_t i = 0; i < a.size() && i < 3; ++i) {
      if (a[i].sym.anzs > 200) continue;
      p.symbolschraffieren(a[i].sym, 5, 30, 8, 8, 0);
      p.symbolfuellen(a[i].sym, 6, 20);
      p.symbolzufallsschraffieren(a[i].sym, 5, 9);
    }
  }
  return 0;
}
