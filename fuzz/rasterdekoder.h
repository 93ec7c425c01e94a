#pragma once
// Shared body of the decoder harnesses. The first byte gives how many units
// (bytes; pixels for Targa) one call may write (1..256), the second the number
// of calls (1..4) and the decoder's parameter; the rest is the packed data,
// copied to a buffer of exactly its size. The target is fenced on both sides:
// a decoder never reads past its source nor writes past its target, and the
// source pointer it leaves stays within the source.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "fuzzhilfe.h"
#include "imageformats/decoders.h"

namespace rasterdekoder {

constexpr uint8_t zaun = 0xA5;
constexpr size_t zaunbreite = 16;

inline void pruefen(TDecoder& d, size_t einheit, const uint8_t* daten, size_t groesse) {
  if (groesse < 2) return;
  const size_t einheiten = size_t(daten[0]) + 1;
  const int aufrufe = daten[1] % 4 + 1;
  std::vector<uint8_t> quelle(daten + 2, daten + groesse);
  std::vector<uint8_t> ziel(einheiten * einheit + 2 * zaunbreite, zaun);
  const uint8_t* s = quelle.data();
  const uint8_t* ende = quelle.data() + quelle.size();
  d.DecodeInit();
  for (int i = 0; i < aufrufe; ++i) {
    try {
      d.Decode(s, ziel.data() + zaunbreite, int32_t(ende - s), int32_t(einheiten));
    } catch (const ERasterCompression&) {
      break;
    }
    FUZZ_PRUEFE(s >= quelle.data() && s <= ende, "source pointer outside the source");
    for (size_t k = 0; k < zaunbreite; ++k) {
      FUZZ_PRUEFE(ziel[k] == zaun, "written before the target");
      FUZZ_PRUEFE(ziel[ziel.size() - 1 - k] == zaun, "written past the target");
    }
  }
  d.DecodeEnd();
}

// Seeds: packed bytes behind the two parameter bytes.
inline void saaten(const std::string& stamm, uint8_t einheiten, uint8_t parameter,
                   std::initializer_list<std::vector<uint8_t>> faelle) {
  int n = 0;
  for (const auto& f : faelle) {
    std::string s{char(einheiten), char(parameter)};
    s.append(f.begin(), f.end());
    fuzzhilfe::saat(stamm + std::to_string(++n), s);
  }
  fuzzhilfe::saatenfertig();
}

}  // namespace rasterdekoder
