// The GIF reader on any bytes: it loads a picture within the size limits or
// fails with the reader's or the stream's error, and never reads or writes
// out of bounds. Seeded with the GIF files of the tests.
#include <filesystem>

#include "fuzzhilfe.h"
#include "imageformats/gif.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzhilfe::starten();
  if (fuzzhilfe::saatenerbeten()) {
    for (const auto& e : std::filesystem::directory_iterator(TVK_FUZZ_TESTDATA "imageformats"))
      if (e.path().extension() == ".gif")
        fuzzhilfe::saat(e.path().stem().string(), fuzzhilfe::lesen(e.path().string()));
    fuzzhilfe::saatenfertig();
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  TMemoryStream s(daten, groesse);
  TGIFGraphic g;
  const bool erkannt = TGIFGraphic::CanLoad(s);
  FUZZ_PRUEFE(s.Position() == 0, "the probe moved the stream");
  try {
    g.LoadFromStream(s);
  } catch (const EInvalidGraphic&) {
    return 0;
  } catch (const EReadError&) {
    return 0;
  }
  FUZZ_PRUEFE(erkannt || groesse <= 22, "loaded a file the probe refuses");
  FUZZ_PRUEFE(uint32_t(g.width()) <= MaxImageDimension && uint32_t(g.height()) <= MaxImageDimension, "too large");
  if (!g.empty()) {
    (void)g.pixel(0, 0);
    (void)g.pixel(g.width() - 1, g.height() - 1);
    FUZZ_PRUEFE(g.scanLine(g.height()) == nullptr, "row past the picture");
  }
  return 0;
}
