#pragma once
// Shared body of the raster reader harnesses: the reader on any bytes loads a
// picture within the size limits or fails with the reader's, the stream's or
// the colour conversion's error, and never reads or writes out of bounds.
// Seeded with the test pictures of one extension. Pictures of more than a
// million pixels are only probed: their size limits are the reader's tests'
// matter, and converting them would slow every run down.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "fuzzhilfe.h"
#include "imageformats/rastergraphic.h"

namespace rasterleser {

inline void saaten(const std::string& endung) {
  if (!fuzzhilfe::saatenerbeten()) return;
  for (const auto& e : std::filesystem::directory_iterator(TVK_FUZZ_TESTDATA "imageformats"))
    if (e.path().extension() == endung)
      fuzzhilfe::saat(e.path().stem().string(), fuzzhilfe::lesen(e.path().string()));
  fuzzhilfe::saatenfertig();
}

template <class Leser>
void pruefen(const uint8_t* daten, size_t groesse) {
  TMemoryStream s(daten, groesse);
  Leser g;
  const bool erkannt = Leser::CanLoad(s);
  FUZZ_PRUEFE(s.Position() == 0, "the probe moved the stream");
  try {
    Leser vorab;
    if (vorab.ReadImageProperties(s, 0) &&
        uint64_t(vorab.ImageProperties().Width) * vorab.ImageProperties().Height > (uint64_t(1) << 20))
      return;
  } catch (const EReadError&) {
  } catch (const EInvalidGraphic&) {
  }
  s.Seek(0);
  try {
    g.LoadFromStream(s);
  } catch (const EInvalidGraphic&) {
    return;
  } catch (const EReadError&) {
    return;
  } catch (const EColorConversionError&) {
    return;
  }
  FUZZ_PRUEFE(erkannt, "loaded a file the probe refuses");
  FUZZ_PRUEFE(uint32_t(g.width()) <= MaxImageDimension && uint32_t(g.height()) <= MaxImageDimension, "too large");
  if (!g.empty()) {
    (void)g.pixel(0, 0);
    (void)g.pixel(g.width() - 1, g.height() - 1);
    FUZZ_PRUEFE(g.scanLine(g.height()) == nullptr, "row past the picture");
  }
}

}  // namespace rasterleser
