// Stroke-font files (.STZ): loaded into a slot, a damaged file leaves the
// slot as it was; a loaded font draws and measures every character.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzzhilfe.h"
#include "plot/kern.h"
#include "plot/steuertext.h"
#include "plot/texte.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzhilfe::starten();
  fuzzhilfe::bildbeginnen();
  if (fuzzhilfe::saatenerbeten()) {
    fuzzhilfe::saat("STANDARD.STZ", fuzzhilfe::lesen(TVK_FUZZ_RESOURCES "STANDARD.STZ"));
    fuzzhilfe::saatenfertig();
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  const std::string datei = fuzzhilfe::datei("fuzz.STZ", daten, groesse);
  fuzzhilfe::bildbeginnen();
  // Slot 3 gets the file; with a damaged one it keeps the standard font
  // loaded before.
  zeichensatzladen(false, 3, TVK_FUZZ_RESOURCES "STANDARD.STZ");
  std::string alle = "\\3";
  for (int c = 32; c < 127; ++c)
    if (c != '\\') alle += static_cast<char>(c);
  alle += "ÄÖÜäöüß°²³µ€";
  auto mass = [&] {
    KPointD start;
    std::array<KPointD, 4> ecken;
    textrechteck(0, 0, alle, 0, start, ecken);
    return ecken;
  };
  const auto vorher = mass();
  const bool geladen = zeichensatzladen(false, 3, datei);
  if (!geladen) {
    const auto nachher = mass();
    for (size_t i = 0; i < 4; ++i)
      FUZZ_PRUEFE(nachher[i].x == vorher[i].x && nachher[i].y == vorher[i].y, "a refused font changed the slot");
  }
  for (int w : {0, 30, 90}) {
    ctrori(w);
    positn(5, 50);
    steuertextroh(alle);
    steuertextzentriertroh(alle);
  }
  ctrori(0);
  return 0;
}
