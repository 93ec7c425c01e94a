#pragma once
// Pages of PDF files as bitmaps for the picture element, rendered by the
// platform's PDF renderer.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/bild.h"
#include "platform/bitmap.h"

class TPdf2Bitmap {
 public:
  // Page page (from 1) at 300 or resolution dots per inch (below 1: 300).
  // Always a bitmap, owned by the caller: empty when the page did not render.
  std::unique_ptr<plat::Bitmap> GetBitmap(const std::string& pdfpath, int32_t page);
  std::unique_ptr<plat::Bitmap> GetBitmap(const std::string& pdfpath, int32_t page, int32_t resolution);
  // The document's page count; 0 when it cannot be opened.
  int32_t GetPages(const std::string& pdfpath);
  // Renders the page into bitmap (left empty on failure); the page count.
  int32_t seiterendern(const std::string& pdfpath, plat::Bitmap& bitmap, int32_t resolution, int32_t page);
  // Why the last rendering gave no page (none when it gave one).
  plat::PdfFailure grund() const { return grund_; }

 private:
  plat::PdfFailure grund_ = plat::PdfFailure::none;
};

extern TPdf2Bitmap mypdf2bitmap;
