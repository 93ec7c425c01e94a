#pragma once
// Shared body of the raster reader harnesses: the reader on any bytes loads a
// picture within the size limits or fails with the reader's, the stream's or
// the colour conversion's error, never reads or writes out of bounds, and its
// probe leaves the stream where it was. Seeded with the test pictures of the
// given extensions. Pictures of more than a million pixels are only probed:
// their size limits are the reader's tests' matter, and converting them would
// slow every run down.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "fuzzhilfe.h"
#include "imageformats/rastergraphic.h"

namespace rasterleser {

inline void saaten(std::initializer_list<const char*> endungen) {
  fuzzhilfe::starten();
  if (!fuzzhilfe::saatenerbeten()) return;
  for (const auto& e : std::filesystem::directory_iterator(TVK_FUZZ_TESTDATA "imageformats"))
    for (const char* endung : endungen)
      if (e.path().extension() == endung)
        fuzzhilfe::saat(e.path().filename().string(), fuzzhilfe::lesen(e.path().string()));
  fuzzhilfe::saatenfertig();
}

inline void saaten(const std::string& endung) { saaten({endung.c_str()}); }

// sondenstreng: every file the reader loads must also pass its content probe.
// Off where the probe is deliberately stricter than the reader; each harness
// says why. A file the probe refuses is only read by its extension, and the
// reader must stand any bytes either way.
template <class Leser, bool sondenstreng = true>
void pruefen(TStream& s) {
  Leser g;
  const int64_t start = s.Position();
  const bool erkannt = Leser::CanLoad(s);
  (void)erkannt;
  FUZZ_PRUEFE(s.Position() == start, "the probe moved the stream");
  try {
    Leser vorab;
    if (vorab.ReadImageProperties(s, 0) &&
        uint64_t(vorab.ImageProperties().Width) * vorab.ImageProperties().Height > (uint64_t(1) << 20))
      return;
  } catch (const EReadError&) {
  } catch (const EInvalidGraphic&) {
  }
  s.Seek(start);
  try {
    g.LoadFromStream(s);
  } catch (const EInvalidGraphic&) {
    return;
  } catch (const EReadError&) {
    return;
  } catch (const EColorConversionError&) {
    return;
  }
  if constexpr (sondenstreng) FUZZ_PRUEFE(erkannt, "loaded a file the probe refuses");
  FUZZ_PRUEFE(uint32_t(g.width()) <= MaxImageDimension && uint32_t(g.height()) <= MaxImageDimension, "too large");
  if (!g.empty()) {
    (void)g.pixel(0, 0);
    (void)g.pixel(g.width() - 1, g.height() - 1);
    FUZZ_PRUEFE(g.scanLine(g.height()) == nullptr, "row past the picture");
  }
}

template <class Leser, bool sondenstreng = true>
int pruefen(const uint8_t* daten, size_t groesse) {
  TMemoryStream s(daten, groesse);
  pruefen<Leser, sondenstreng>(s);
  return 0;
}

}  // namespace rasterleser
