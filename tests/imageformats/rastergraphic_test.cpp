#include "imageformats/rastergraphic.h"

#include <gtest/gtest.h>

#include <vector>

#include "imageformats/gif.h"

namespace {

using Bytes = std::vector<uint8_t>;

TEST(RasterHelpers, SwapAndDifferencing) {
  Bytes b{1, 2, 3, 4, 5, 6, 7, 8, 9};
  SwapShorts(b.data(), 5, 4);  // only two whole values fit in five bytes
  EXPECT_EQ(b, (Bytes{2, 1, 4, 3, 5, 6, 7, 8, 9}));
  SwapLongs(b.data(), 8, 9);
  EXPECT_EQ(b, (Bytes{3, 4, 1, 2, 8, 7, 6, 5, 9}));
  EXPECT_EQ(SwapLong(0x11223344u), 0x44332211u);
  Bytes d{10, 1, 1, 255};
  Depredict1(d.data(), d.size(), 3);
  EXPECT_EQ(d, (Bytes{10, 11, 12, 11}));
  Bytes d3{1, 2, 3, 1, 1, 1, 1, 1, 1};
  Depredict3(d3.data(), d3.size(), 5);  // the row holds only two more pixels
  EXPECT_EQ(d3, (Bytes{1, 2, 3, 2, 3, 4, 3, 4, 5}));
  Bytes d4{1, 1, 1, 1, 2, 2, 2, 2};
  Depredict4(d4.data(), d4.size(), 1);
  EXPECT_EQ(d4, (Bytes{1, 1, 1, 1, 3, 3, 3, 3}));
}

TEST(RasterHelpers, MessageTemplates) {
  EXPECT_EQ(FormatMessage(gesInvalidImage, {"GIF"}), "Cannot load image. Invalid or unexpected GIF image format.");
  EXPECT_EQ(FormatMessage(gesUnsupportedFeature, {"Tiles", "TIFF"}),
            "Cannot load image. Tiles not supported for TIFF files.");
}

TEST(FormatRegistry, ExtensionsAndDescriptions) {
  TFileFormatList& l = RasterFormatList();
  EXPECT_EQ(l.GraphicFromExtension(".GIF"), &TGIFGraphic::ClassInfo);
  EXPECT_EQ(l.GraphicFromExtension("gif"), &TGIFGraphic::ClassInfo);
  EXPECT_EQ(l.GraphicFromExtension("a.b.gif"), nullptr);
  EXPECT_EQ(l.GraphicFromExtension(""), nullptr);
  EXPECT_EQ(l.GraphicFromExtension("x.jpeg"), &TJPEGImageClass);
  EXPECT_EQ(l.GetDescription(&TGIFGraphic::ClassInfo), "CompuServe images");
  EXPECT_EQ(l.GetDescription(&TJPEGImageClass), "JPG images");
  EXPECT_EQ(l.GetExtensionList().front(), "bmp");
  EXPECT_EQ(l.GetGraphicFilter(fts({ftVector}), fstNone, 0, nullptr),
            "Windows metafiles|*.wmf|Windows enhanced meta files|*.emf|Paintshop Pro images|*.psp");
  EXPECT_EQ(l.GetGraphicFilter(0, fstNone, fos({foCompact, foIncludeExtension}), &TJPEGImageClass),
            "JPG images (*.jfif; *.jpg; *.jpe; *.jpeg)|*.jfif; *.jpg; *.jpe; *.jpeg");
  EXPECT_EQ(l.GetGraphicFilter(fts({ftVector}), fstBoth, fos({foCompact, foIncludeAll}), nullptr),
            "All images|*.emf; *.psp; *.wmf|Paintshop Pro images|*.psp|Windows metafiles|*.emf; *.wmf");
}

TEST(FormatRegistry, RegisterAndUnregister) {
  TFileFormatList l;
  l.RegisterFileFormat("cel", "Autodesk images", "", fts({ftRaster}), false, false, &TBitmapClass);
  l.RegisterFileFormat("pic", "Autodesk images", "", fts({ftRaster}), false, false, &TBitmapClass);
  l.RegisterFileFormat("png", "PNG", "", fts({ftRaster}), false, false, &TIconClass);
  try {
    l.RegisterFileFormat("PNG", "", "", fts({ftRaster}), false, false, &TIconClass);
    FAIL();
  } catch (const EInvalidGraphic& e) {
    EXPECT_STREQ(e.what(), "Attempt to register PNG twice.");
  }
  l.RegisterFileFormat("PNG", "", "", fts({ftRaster}), true, false, &TMetafileClass);
  EXPECT_EQ(l.GraphicFromExtension("png"), &TMetafileClass);
  EXPECT_EQ(l.GetDescription(&TIconClass), "");  // its class entry went with its last extension
  l.UnregisterFileFormat("cel", nullptr);
  EXPECT_EQ(l.GraphicFromExtension("pic"), &TBitmapClass);
  l.UnregisterFileFormat("pic", nullptr);
  EXPECT_EQ(l.GetDescription(&TBitmapClass), "");
  EXPECT_EQ(l.ClassCount(), 1u);
  l.UnregisterFileFormat("", &TMetafileClass);
  EXPECT_EQ(l.ClassCount(), 0u);
  EXPECT_TRUE(l.GetExtensionList().empty());
}

TEST(FormatRegistry, ContentProbeKeepsThePosition) {
  Bytes gif{'x', 'G', 'I', 'F', '8', '9', 'a'};
  gif.resize(40, 0);
  TMemoryStream s(gif);
  s.Seek(1);
  EXPECT_EQ(RasterFormatList().GraphicFromContent(s), &TGIFGraphic::ClassInfo);
  EXPECT_EQ(s.Position(), 1);
  s.Seek(0);
  EXPECT_EQ(RasterFormatList().GraphicFromContent(s), nullptr);
  EXPECT_EQ(s.Position(), 0);
  TMemoryStream empty(nullptr, 0);
  EXPECT_EQ(RasterFormatList().GraphicFromContent(empty), nullptr);
  // A BMP is left to the platform's loader.
  Bytes bmp{'B', 'M'};
  bmp.resize(60, 0);
  TMemoryStream b(bmp);
  EXPECT_EQ(RasterFormatList().GraphicFromContent(b), nullptr);
}

TEST(FormatRegistry, AssignCopiesImageProperties) {
  TGIFGraphic a, b;
  Bytes gif{'G', 'I', 'F', '8', '9', 'a', 3, 0, 2, 0, 0, 0, 0, ';'};
  TMemoryStream s(gif);
  a.LoadFromStream(s);
  EXPECT_EQ(a.ImageProperties().Version, 89u);
  b.Assign(a);
  EXPECT_EQ(b.ImageProperties().Version, 89u);
  plat::Bitmap plain;
  b.Assign(plain);
  EXPECT_EQ(b.ImageProperties().Version, 89u);
}

}  // namespace
