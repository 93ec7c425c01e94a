/*
 * Turns one page of a PDF into a 32-bit bitmap, or just counts the pages. GetBitmap and GetPages
 * both end in seiterendern, which has the platform render into a plain pixel array, copies that
 * into the bitmap and leaves the outcome in grund_.
 */
#include "cadmodel/pdf2bitmap.h"

#include <cstring>
#include <vector>

#include "platform/bild.h"

TPdf2Bitmap mypdf2bitmap;

std::unique_ptr<plat::Bitmap> TPdf2Bitmap::GetBitmap(const std::string& pdfpath, int32_t page) {
  return GetBitmap(pdfpath, page, 300);
}

std::unique_ptr<plat::Bitmap> TPdf2Bitmap::GetBitmap(const std::string& pdfpath, int32_t page, int32_t resolution) {
  auto b = std::make_unique<plat::Bitmap>();
  seiterendern(pdfpath, *b, resolution, page);
  return b;
}

int32_t TPdf2Bitmap::GetPages(const std::string& pdfpath) {
  plat::Bitmap b;
  // Two dots per inch keep the rendering small, as only the count is wanted and the bitmap is
  // dropped. The call still overwrites grund_.
  return seiterendern(pdfpath, b, 2, 1);
}

int32_t TPdf2Bitmap::seiterendern(const std::string& pdfpath, plat::Bitmap& bitmap, int32_t resolution, int32_t page) {
  bitmap.releaseImage();
  if (resolution < 1) resolution = 300;
  int w = 0, h = 0;
  bool gerendert = false;
  std::vector<uint32_t> argb;
  grund_ = plat::PdfFailure::rendererFailed;  // should the renderer throw
  const int32_t seiten = plat::renderPdfPage(pdfpath, page, resolution, w, h, argb, gerendert, &grund_);
  if (gerendert && w > 0 && h > 0) {
    bitmap.setPixelFormat(plat::PixelFormat::pf32bit);
    bitmap.setSize(w, h);
    for (int y = 0; y < h; ++y) {
      uint8_t* zeile = bitmap.scanLine(y);
      for (int x = 0; x < w; ++x) {
        // argb holds its rows without padding: on a page 100 wide, x = 3 and y = 2 give element
        // 203.
        const uint32_t c = argb[size_t(y) * size_t(w) + size_t(x)];
        // Rows of 32-bit pixels hold blue, green, red, alpha.
        zeile[4 * x] = uint8_t(c);
        zeile[4 * x + 1] = uint8_t(c >> 8);
        zeile[4 * x + 2] = uint8_t(c >> 16);
        zeile[4 * x + 3] = uint8_t(c >> 24);
      }
    }
  }
  return seiten;
}
