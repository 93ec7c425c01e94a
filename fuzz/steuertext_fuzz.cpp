// Texts with control codes (super- and subscript, font slots) drawn on a
// screen picture in every alignment, on white boxes, and measured as boxes.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzzhilfe.h"
#include "plot/kern.h"
#include "plot/steuertext.h"
#include "plot/texte.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzhilfe::starten();
  fuzzhilfe::textsaaten("text", {"\x10Wand 1", "\x11H\\t2\\eO", "\x22m\\h2", "\x33" "a\\hb\\tc", "\x04\\2b\\e = 30 °",
                                 "\x05w\\te(1+2)", "\x16\\9x\\", "\x07\\"});
  fuzzhilfe::bildbeginnen();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  // The first byte is the mode and the rest is the text, so an empty input has nothing to run; the
  // upper bound limits the drawing work for one input.
  if (groesse < 1 || groesse > 2000) return 0;
  const uint8_t art = daten[0];
  const std::string text(reinterpret_cast<const char*>(daten + 1), groesse - 1);
  fuzzhilfe::bildbeginnen();
  // The high half of the mode byte gives 0 to 337.5 degrees, the low half a size of 1 to 46. 0x22
  // turns by 45 degrees at size 7, and 34 % 6 = 4 picks the centred text on white.
  ctrori((art >> 4) * 22.5);
  ctrmag(1 + (art & 15) * 3);
  positn(10, 50);
  switch (art % 6) {
    case 0: steuertextroh(text); break;
    case 1: steuertextzentriertroh(text); break;
    case 2: steuertextrechtsroh(text); break;
    case 3: steuertextweissroh(text); break;
    case 4: steuertextweisszentriert(text, false); break;
    default: steuertextweissrechts(text, art & 8); break;
  }
  KPointD start;
  std::array<KPointD, 4> ecken;
  textrechteck(20, 20, text, art % 3, start, ecken);
  for (const KPointD& e : ecken) FUZZ_PRUEFE(!std::isnan(e.x) && !std::isnan(e.y), text);
  // The angle outlives this call, so it goes back to 0.
  ctrori(0);
  return 0;
}
