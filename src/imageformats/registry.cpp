#include "imageformats/gif.h"
#include "imageformats/png.h"
#include "imageformats/rastergraphic.h"
#include "imageformats/tiff.h"

// The formats in the order of their registration: the class list that
// results is the order in which file contents are probed.
TFileFormatList& RasterFormatList() {
  static TFileFormatList l;
  static const bool filled = [] {
    const TFormatTypes raster = fts({ftRaster}), vector = fts({ftVector});
    l.RegisterFileFormat("bmp", "Windows bitmaps", "", raster, false, false, &TBitmapClass);
    l.RegisterFileFormat("ico", "Windows icons", "", raster, false, false, &TIconClass);
    l.RegisterFileFormat("wmf", "Windows metafiles", "", vector, false, false, &TMetafileClass);
    l.RegisterFileFormat("emf", "Windows metafiles", "Windows enhanced meta files", vector, false, false,
                         &TMetafileClass);
    l.RegisterFileFormat("jfif", "JPG images", "JFIF images", raster, false, false, &TJPEGImageClass);
    l.RegisterFileFormat("jpg", "", "JPG images", raster, false, false, &TJPEGImageClass);
    l.RegisterFileFormat("jpe", "", "JPE images", raster, false, false, &TJPEGImageClass);
    l.RegisterFileFormat("jpeg", "", "JPEG images", raster, false, false, &TJPEGImageClass);
    l.RegisterFileFormat("rle", "Windows bitmaps", "Run length encoded Windows bitmaps", raster, false, false,
                         &TBitmapClass);
    l.RegisterFileFormat("dib", "", "Device independant Windows bitmaps", raster, false, false, &TBitmapClass);
    // Targa, TIFF, EPS, PCX, RLA, SGI, Photoshop, portable maps, Autodesk and
    // Photo-CD register here, in this order, as their readers arrive.
    l.RegisterFileFormat("tiff", "Tagged image file format images", "Macintosh TIFF images", fts({ftMultiImage, ftRaster}), false, false, &TTIFFGraphic::ClassInfo);
    l.RegisterFileFormat("tif", "", "PC TIF images", fts({ftMultiImage, ftRaster}), false, false, &TTIFFGraphic::ClassInfo);
    l.RegisterFileFormat("fax", "", "GFI fax images", fts({ftMultiImage, ftRaster}), false, false, &TTIFFGraphic::ClassInfo);
    l.RegisterFileFormat("gif", "CompuServe images", "", fts({ftAnimation, ftMultiImage, ftRaster}), false, false,
                         &TGIFGraphic::ClassInfo);
    // Then CUT, Paint Shop Pro and PNG.
    l.RegisterFileFormat("png", "Portable network graphic images", "", raster, false, false, &TPNGGraphic::ClassInfo);
    return true;
  }();
  (void)filled;
  return l;
}
