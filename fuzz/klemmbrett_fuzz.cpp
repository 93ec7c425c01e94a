// Clipboard records: a private line record (format 129) read back value by
// value, and pasted plain text read as rows of numbers with a date column.
// Records the program writes come back line for line.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "fuzzhilfe.h"
#include "platform/clipboard.h"
#include "util/klemmbrett.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzhilfe::starten();
  if (fuzzhilfe::saatenerbeten()) {
    tklemmbrett k;
    k.init();
    k.plusstr("Wand Süd");
    k.plusbyte(5);
    k.pluschar(U'ä');
    k.plusint(-3);
    k.pluslint(2147483646);
    k.plussint(-8);
    k.plussing(2.5f);
    k.plusdoub(33.69);
    if (k.schreiben(false))
      if (auto satz = plat::clipboardGet(klemmbrettformat)) fuzzhilfe::saat("satz", std::string("\0\0", 2) + *satz);
    fuzzhilfe::saat("zeilen", std::string("\x01\x05", 2) + "1.5\t2\t3\r\n4,5\t5\t6\r\n");
    fuzzhilfe::saat("datum", std::string("\x07\x53", 2) + "01.02.2024;1;2\n02.02.2024 12:30;3;4\n");
    fuzzhilfe::saatenfertig();
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  if (groesse < 2) return 0;
  const uint8_t art = daten[0], zahl = daten[1];
  const std::string inhalt(reinterpret_cast<const char*>(daten + 2), groesse - 2);
  if (art % 2 == 0) {
    plat::clipboardSet({{klemmbrettformat, inhalt}});
    tklemmbrett k;
    k.init();
    if (k.lesen()) {
      // Every reader over the lines, in a mix the first byte picks.
      for (int n = 0; n < 64 && !k.istleer(); ++n) {
        std::string s;
        uint8_t b;
        char32_t c;
        int32_t i;
        int8_t si;
        float f;
        double d;
        switch ((zahl + n) % 8) {
          case 0: k.getstr(s); break;
          case 1: k.getbyte(b); break;
          case 2: k.getchar(c); break;
          case 3: k.getint(i); break;
          case 4: k.getlint(i); break;
          case 5: k.getsint(si); break;
          case 6: k.getsing(f); break;
          default: k.getdoub(d); break;
        }
      }
      // Written again and read, the lines stay the same.
      const std::vector<std::string> zeilen = k.zeichenketten;
      if (k.schreiben(false)) {
        tklemmbrett w;
        w.init();
        FUZZ_PRUEFE(w.lesen(), "");
        FUZZ_PRUEFE(w.zeichenketten == zeilen, "");
      }
    }
  } else {
    plat::clipboardSetText(inhalt);
    tklemmbrett_auslesen a;
    if (art & 2) a.add_delimiter(';');
    if (art & 4) a.setdatumvorhanden();
    int32_t gelesen = 0;
    const int32_t zeilen = zahl % 40 + 1, spalten = (zahl / 40) % 6 + 1;
    if (a.lesen(gelesen, zeilen, spalten)) {
      FUZZ_PRUEFE(gelesen >= 0 && gelesen <= zeilen, "");
      for (int32_t z = 0; z <= gelesen + 1; ++z)
        for (int32_t s = 0; s <= spalten + 1; ++s) (void)a.get_double(z, s);
    }
  }
  return 0;
}
