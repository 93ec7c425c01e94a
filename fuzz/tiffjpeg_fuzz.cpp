// JPEG strips of TIFF files: any bytes as one strip of a picture of up to
// 32 x 32 pixels (first byte), grey or three samples, with or without a table stream (the
// first half of the data when bit 0 of the second byte is set). Errors
// come back as exceptions; the target stays fenced.
#include <string>
#include <vector>

#include "fuzzhilfe.h"
#include "imageformats/packdecoders.h"
#include "imageformats/rastergraphic.h"


extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzhilfe::starten();
  if (fuzzhilfe::saatenerbeten()) {
    // 8 x 8 grey: width 8, height 8 (first byte); 16 x 16 YCbCr 2 x 2.
    fuzzhilfe::saat("grey8", 0x27, std::string(1, char(0x00)) + fuzzhilfe::lesen(TVK_FUZZ_TESTDATA "imageformats/grey8x8.jpg"));
    fuzzhilfe::saat("ycbcr16", 0x6F, std::string(1, char(0x0E)) + fuzzhilfe::lesen(TVK_FUZZ_TESTDATA "imageformats/ycbcr16.jpg"));
    fuzzhilfe::saatenfertig();
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  if (groesse < 2) return 0;
  TImageProperties p;
  p.Width = uint32_t(daten[0] & 31) + 1;
  p.Height = (uint32_t(daten[0] >> 5) + 1) * 4;
  p.RowsPerStrip = {p.Height};
  p.SamplesPerPixel = daten[1] & 2 ? 3 : 1;
  p.BitsPerSample = 8;
  p.ColorScheme = daten[1] & 4 ? csYCbCr : p.SamplesPerPixel == 3 ? csRGB : csG;
  p.BytesPerLine = p.Width * p.SamplesPerPixel;
  if (daten[1] & 8) p.YCbCrSubSampling = {2, 2};
  std::vector<uint8_t> data(daten + 2, daten + groesse);
  if (daten[1] & 1) {
    p.JPEGTables.assign(data.begin(), data.begin() + long(data.size() / 2));
    data.erase(data.begin(), data.begin() + long(data.size() / 2));
  }
  const size_t bytes = size_t(p.BytesPerLine) * p.Height;
  std::vector<uint8_t> out(bytes + 32, 0xA5);
  TTIFFJPEGDecoder d(&p, [](const std::string&) {});
  try {
    d.DecodeInit();
    const uint8_t* s = data.data();
    d.Decode(s, out.data() + 16, int32_t(data.size()), int32_t(bytes));
    d.DecodeEnd();
  } catch (const ERasterCompression&) {
  }
  for (size_t k = 0; k < 16; ++k) {
    FUZZ_PRUEFE(out[k] == 0xA5, "written before the target");
    FUZZ_PRUEFE(out[out.size() - 1 - k] == 0xA5, "written past the target");
  }
  return 0;
}
