/*
 * Ties file extensions to graphic classes and loads a picture through that table. RasterFormatList
 * fills one shared list on its first call and hands out the same list afterwards. LoadRasterFile
 * asks the list for the class of a file, has the class create its reader and lets the reader load
 * the file by name. Around the load it shows the warnings of a TIFF reader and turns a size error
 * into the platform's own exception.
 */
#include <set>

#include "imageformats/eps.h"
#include "imageformats/gif.h"
#include "imageformats/kleinformate.h"
#include "imageformats/pcx.h"
#include "imageformats/png.h"
#include "imageformats/ppm.h"
#include "imageformats/psd.h"
#include "imageformats/rastergraphic.h"
#include "imageformats/sgi.h"
#include "imageformats/targa.h"
#include "imageformats/tiff.h"
#include "platform/types.h"
#include "util/meldesenke.h"

// The formats in the order of their registration: the class list that
// results is the order in which file contents are probed.
TFileFormatList& RasterFormatList() {
  static TFileFormatList l;
  // The initializer of a local static runs under the language's own lock, so a completed fill is
  // not repeated, even when several threads call at once. It has to stay below the list, because
  // the lambda writes into it.
  static const bool filled = [] {
    const TFormatTypes raster = fts({ftRaster}), vector = fts({ftVector});
    // For extensions that share one description and one class: {"pcx", "pcc"} becomes two calls,
    // made in the order given, that differ only in the extension.
    auto add = [&](std::initializer_list<const char*> exts, const char* common, TGraphicClass c,
                   TFormatTypes types) {
      for (const char* e : exts) l.RegisterFileFormat(e, common, "", types, false, false, c);
    };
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
    add({"pcx", "pcc"}, "ZSoft Paintbrush images", &TPCXGraphic::ClassInfo, raster);
    l.RegisterFileFormat("scr", "", "Word 5.x screen capture images", raster, false, false, &TPCXGraphic::ClassInfo);
    add({"rpf", "rla"}, "Alias/Wavefront images", &TRLAGraphic::ClassInfo, raster);
    l.RegisterFileFormat("sgi", "SGI images", "SGI true color images", raster, false, false, &TSGIGraphic::ClassInfo);
    l.RegisterFileFormat("rgba", "", "SGI true color images with alpha", raster, false, false,
                         &TSGIGraphic::ClassInfo);
    l.RegisterFileFormat("rgb", "", "SGI true color images", raster, false, false, &TSGIGraphic::ClassInfo);
    l.RegisterFileFormat("bw", "", "SGI black/white images", raster, false, false, &TSGIGraphic::ClassInfo);
    add({"psd", "pdd"}, "Photoshop images", &TPSDGraphic::ClassInfo, fts({ftLayered, ftRaster}));
    l.RegisterFileFormat("ppm", "Portable map images", "Portable pixel map images", raster, false, false,
                         &TPPMGraphic::ClassInfo);
    l.RegisterFileFormat("pgm", "", "Portable gray map images", raster, false, false, &TPPMGraphic::ClassInfo);
    l.RegisterFileFormat("pbm", "", "Portable bitmap images", raster, false, false, &TPPMGraphic::ClassInfo);
    add({"cel", "pic"}, "Autodesk images", &TAutodeskGraphic::ClassInfo, raster);
    add({"pcd"}, "Kodak Photo-CD images", &TPCDGraphic::ClassInfo, raster);
    l.RegisterFileFormat("tiff", "Tagged image file format images", "Macintosh TIFF images", fts({ftMultiImage, ftRaster}), false, false, &TTIFFGraphic::ClassInfo);
    l.RegisterFileFormat("tif", "", "PC TIF images", fts({ftMultiImage, ftRaster}), false, false, &TTIFFGraphic::ClassInfo);
    l.RegisterFileFormat("fax", "", "GFI fax images", fts({ftMultiImage, ftRaster}), false, false, &TTIFFGraphic::ClassInfo);
    add({"eps"}, "Encapsulated Postscript images", &TEPSGraphic::ClassInfo, raster);
    l.RegisterFileFormat("gif", "CompuServe images", "", fts({ftAnimation, ftMultiImage, ftRaster}), false, false,
                         &TGIFGraphic::ClassInfo);
    add({"cut"}, "Dr. Halo images", &TCUTGraphic::ClassInfo, raster);
    add({"psp"}, "Paintshop Pro images", &TPSPGraphic::ClassInfo, fts({ftRaster, ftVector}));
    l.RegisterFileFormat("png", "Portable network graphic images", "", raster, false, false, &TPNGGraphic::ClassInfo);
    // Targa files carry no signature: registered last, Targa is probed last
    // (and only for its own extensions), so that no file of a format with a
    // signature is taken for one.
    add({"win", "vst", "vda", "tga", "icb"}, "Truevision images", &TTargaGraphic::ClassInfo, raster);
    return true;
  }();
  (void)filled;
  return l;
}

// Returns null when the list finds no class for the file, so callers must test the result; a load
// that fails leaves by exception instead. The caller owns the returned graphic.
std::unique_ptr<TRasterGraphic> LoadRasterFile(const std::string& FileName) {
  TRasterGraphicClass c = RasterFormatList().GraphicForFile(FileName);
  if (!c) return nullptr;
  // A damaged strip may warn once per strip: each text is shown once a load.
  std::set<std::string> shown;
  std::unique_ptr<TRasterGraphic> g = c->Create();
  // The cast gives null for readers of other formats, which therefore load without a handler.
  if (auto* t = dynamic_cast<TTIFFGraphic*>(g.get()))
    t->OnWarning = [&shown](const std::string& Msg) {
      // insert reports true only for a text not yet in the set: three strips with the same message
      // open one box, two different messages open two.
      if (shown.insert(Msg).second) meldungbox(Msg, "Warning", plat::MB_OK | plat::MB_ICONWARNING);
    };
  try {
    g->LoadFromFile(FileName);
  } catch (const EImageTooLarge& e) {
    // Message, width and height are carried over. Other exceptions pass through unchanged.
    throw plat::PictureTooLarge(e.what(), e.Width, e.Height);
  }
  // The handler refers to the local set, which ends with this function while the graphic lives on,
  // so it must not stay attached. When the load throws, no reset is needed: the graphic is
  // declared after the set and is destroyed before it.
  if (auto* t = dynamic_cast<TTIFFGraphic*>(g.get())) t->OnWarning = nullptr;
  return g;
}
