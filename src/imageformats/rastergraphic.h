#pragma once
// The base of every raster reader: a bitmap that loads itself from a stream,
// the helpers the readers share, and the registry of picture file formats.
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "imageformats/colormanager.h"
#include "imageformats/stream.h"
#include "platform/bild.h"
#include "platform/bitmap.h"

class EInvalidGraphic : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A picture refused for its size alone (gesImageTooLarge).
class EImageTooLarge : public EInvalidGraphic {
 public:
  EImageTooLarge(const std::string& Msg, uint64_t W, uint64_t H) : EInvalidGraphic(Msg), Width(W), Height(H) {}
  uint64_t Width, Height;
};

// Message templates of the readers; "%s" takes the format name.
inline constexpr const char* gesInvalidImage = "Cannot load image. Invalid or unexpected %s image format.";
inline constexpr const char* gesInvalidColorFormat = "Invalid color format in %s file.";
inline constexpr const char* gesStreamReadError = "Stream read error in %s file.";
inline constexpr const char* gesUnsupportedFeature = "Cannot load image. %s not supported for %s files.";
inline constexpr const char* gesInvalidCRC = "Cannot load image. CRC error found in %s file.";
inline constexpr const char* gesCompression = "Cannot load image. Compression error found in %s file.";
inline constexpr const char* gesExtraCompressedData = "Cannot load image. Extra compressed data found in %s file.";
inline constexpr const char* gesInvalidPalette = "Cannot load image. Palette in %s file is invalid.";
inline constexpr const char* gesUnknownCriticalChunk = "Cannot load PNG image. Unexpected but critical chunk detected.";
inline constexpr const char* gesRegistration = "Attempt to register %s twice.";

// Replaces each "%s" of Template by the next argument.
std::string FormatMessage(const std::string& Template, const std::vector<std::string>& Args);
[[noreturn]] void GraphicError(const std::string& Msg);
[[noreturn]] void GraphicErrorFmt(const std::string& Template, const std::vector<std::string>& Args);

// Limits every reader checks before it allocates pixels: the platform's.
inline constexpr uint32_t MaxImageDimension = plat::maxPictureSide;
inline constexpr uint64_t MaxImagePixels = plat::maxPicturePixels;

// Byte order and TIFF predictor helpers; each stays within Length bytes.
void SwapShorts(uint8_t* P, size_t Length, size_t Count);
void SwapLongs(uint8_t* P, size_t Length, size_t Count);
uint32_t SwapLong(uint32_t Value);
// Undo horizontal differencing for 1, 3 or 4 bytes a pixel: Count pixels
// after the first each get the pixel before them added.
void Depredict1(uint8_t* P, size_t Length, size_t Count);
void Depredict3(uint8_t* P, size_t Length, size_t Count);
void Depredict4(uint8_t* P, size_t Length, size_t Count);
// 2-bit palette indices (Length bytes at S) as 4-bit ones, two a byte, into
// at most DestLength bytes: a 4-bit bitmap shows them without rescaling.
void Spread2To4(const uint8_t* S, size_t Length, uint8_t* Dest, size_t DestLength);

enum TImageOption : uint8_t { ioTiled, ioBigEndian, ioMinIsWhite, ioReversed, ioUseGamma };
enum TCompressionType : uint8_t {
  ctUnknown,
  ctNone,
  ctRLE,
  ctPackedBits,
  ctLZW,
  ctFax3,
  ctFaxRLE,
  ctFax4,
  ctFaxRLEW,
  ctLZ77,
  ctJPEG,
  ctOJPEG,
  ctThunderscan,
  ctNext,
  ctIT8CTPAD,
  ctIT8LW,
  ctIT8MP,
  ctIT8BL,
  ctPixarFilm,
  ctPixarLog,
  ctDCS,
  ctJBIG,
  ctPCDHuffmann
};

struct TImageProperties {
  uint32_t Version = 0;
  uint8_t Options = 0;  // bits of TImageOption
  uint32_t Width = 0, Height = 0;
  TColorScheme ColorScheme = csUnknown;
  uint8_t BitsPerSample = 0, SamplesPerPixel = 0, BitsPerPixel = 0;
  TCompressionType Compression = ctUnknown;
  float FileGamma = 1.0f;
  float XResolution = 0, YResolution = 0;
  bool Interlaced = false, HasAlpha = false;
  uint32_t FirstIFD = 0, PlanarConfig = 0, CurrentRow = 0, TileWidth = 0, TileLength = 0, BytesPerLine = 0;
  std::vector<uint32_t> RowsPerStrip;
  std::vector<uint8_t> YCbCrSubSampling, JPEGTables;
  uint32_t JPEGColorMode = 0, JPEGTablesMode = 0;
  int32_t CurrentStrip = 0, StripCount = 0, Predictor = 0;
  bool Overview = false;
  uint8_t Rotate = 0;
  uint16_t ImageCount = 0;
  bool LocalColorTable = false, BottomUp = false;
  uint8_t Channels = 0, FilterMode = 0;
};

struct TRect {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};
enum class TProgressStage { psStarting, psRunning, psEnding };
using TProgressEvent = std::function<void(TProgressStage Stage, uint8_t PercentDone, bool RedrawNow, const TRect& R,
                                          const std::string& Msg)>;

class TRasterGraphic;

// A class reference: what the registry knows of a graphic class. Platform
// classes (bitmap, icon, metafile, JPEG) have no content probe.
struct TGraphicClassInfo {
  std::string Name;
  bool (*CanLoad)(TStream& Stream) = nullptr;             // raster readers only
  std::unique_ptr<TRasterGraphic> (*Create)() = nullptr;  // raster readers only
  // A format without a signature (Targa, CUT): its probe would take files of
  // any kind, so it is asked only about files with one of its own extensions.
  bool Signature = true;
  bool IsRaster() const { return CanLoad && Create; }
};
using TGraphicClass = const TGraphicClassInfo*;
using TRasterGraphicClass = const TGraphicClassInfo*;

extern const TGraphicClassInfo TBitmapClass, TIconClass, TMetafileClass, TJPEGImageClass;

class TRasterGraphic : public plat::Bitmap {
 public:
  TRasterGraphic() : FColorManager(std::make_unique<TColorManager>()) {}
  ~TRasterGraphic() override = default;
  TRasterGraphic(const TRasterGraphic&) = delete;
  TRasterGraphic& operator=(const TRasterGraphic&) = delete;

  // Copies the picture; from another reader also its image properties.
  void Assign(const plat::Bitmap& Source);
  virtual bool ReadImageProperties(TStream& Stream, uint32_t ImageIndex);
  virtual void LoadFromStream(TStream& Stream) = 0;
  virtual void LoadFromFile(const std::string& FileName);
  // Opens the file read-only and asks the class's probe.
  static bool CanLoad(const std::string& FileName, bool (*Probe)(TStream&));

  TColorManager& ColorManager() { return *FColorManager; }
  const TImageProperties& ImageProperties() const { return FImageProperties; }
  TProgressEvent OnProgress;

 protected:
  void Progress(TProgressStage Stage, uint8_t Percent, bool Redraw, const TRect& R, const std::string& Msg);
  // A phase of a load: its start notice, a notice after each row of the
  // picture (Height rows in all), its end notice.
  void PhaseStart(const std::string& Msg);
  void RowDone(uint32_t Row, uint32_t Height);
  void PhaseEnd();
  // Refuses sizes beyond the limits, then sizes the bitmap; an allocation
  // failure becomes the invalid-format error of FormatName. Uncleared, the
  // rows are the reader's to write, each one through leser::RowsToFill.
  void AllocateImage(uint64_t Width, uint64_t Height, const std::string& FormatName, bool Cleared = true);
  // Refuses sizes beyond the limits, naming them (EImageTooLarge).
  static void CheckImageSize(uint64_t Width, uint64_t Height, const std::string& FormatName);
  // Refuses a picture beyond the size limits (the size in the image
  // properties), then one whose declared size its file cannot fill: Needed is
  // the least number of bytes the pixel data take (raw data exactly,
  // compressed data at the format's best ratio), compared with what the
  // stream holds from the image's start. Template: the message (raw data
  // that end early are the stream read error).
  void RequireData(uint64_t Needed, const std::string& FormatName, const char* Template = gesInvalidImage);

  std::unique_ptr<TColorManager> FColorManager;
  TImageProperties FImageProperties;
  int64_t FBasePosition = 0;
  TStream* FStream = nullptr;
  TRect FProgressRect;
};

enum TFormatType : uint8_t { ftAnimation, ftLayered, ftMultiImage, ftRaster, ftVector };
using TFormatTypes = uint8_t;  // bits of TFormatType
constexpr TFormatTypes fts(std::initializer_list<TFormatType> l) {
  TFormatTypes r = 0;
  for (auto t : l) r = TFormatTypes(r | (1u << t));
  return r;
}
enum TFilterSortType : uint8_t { fstNone, fstBoth, fstDescription, fstExtension };
enum TFilterOption : uint8_t { foCompact, foIncludeAll, foIncludeExtension };
using TFilterOptions = uint8_t;  // bits of TFilterOption
constexpr TFilterOptions fos(std::initializer_list<TFilterOption> l) {
  TFilterOptions r = 0;
  for (auto t : l) r = TFilterOptions(r | (1u << t));
  return r;
}

class TFileFormatList {
 public:
  struct TClassEntry {
    TGraphicClass GraphicClass = nullptr;
    std::string Description;
    int32_t Count = 0;
  };
  struct TExtensionEntry {
    std::string Extension, Description;
    TFormatTypes FormatTypes = 0;
    TClassEntry* ClassReference = nullptr;
  };

  TFileFormatList() = default;
  ~TFileFormatList() { Clear(); }
  TFileFormatList(const TFileFormatList&) = delete;
  TFileFormatList& operator=(const TFileFormatList&) = delete;

  void Clear();
  void RegisterFileFormat(const std::string& Extension, const std::string& Common, const std::string& Individual,
                          TFormatTypes FormatTypes, bool Replace, bool RegisterDefault, TGraphicClass GraphicClass);
  void UnregisterFileFormat(const std::string& Extension, TGraphicClass GraphicClass);
  std::string GetDescription(TGraphicClass Graphic) const;
  std::vector<std::string> GetExtensionList() const;
  TGraphicClass GraphicFromExtension(std::string S) const;
  // Nothing when no reader recognises the content; file-open errors propagate.
  // Readers without a signature are asked only when Extension (a file name or
  // its extension) names them.
  TRasterGraphicClass GraphicFromContent(const std::string& FileName) const;
  TRasterGraphicClass GraphicFromContent(TStream& Stream, const std::string& Extension = {}) const;
  // The reader that loads a file: the one that recognises its content, else
  // the raster reader its extension names; nothing leaves it to the
  // platform's picture loader.
  TRasterGraphicClass GraphicForFile(const std::string& FileName) const;
  std::string GetGraphicFilter(TFormatTypes Formats, TFilterSortType SortType, TFilterOptions Options,
                               TGraphicClass GraphicClass) const;

  size_t ClassCount() const { return FClassList.size(); }

 private:
  TExtensionEntry* findExtension(const std::string& ext) const;
  TClassEntry* findClass(TGraphicClass c) const;
  std::vector<std::unique_ptr<TClassEntry>> FClassList;
  std::vector<std::unique_ptr<TExtensionEntry>> FExtensionList;
};

// The one registry of the program, filled with every reader built in.
TFileFormatList& RasterFormatList();

// Size cap message: the picture is larger than any reader loads.
inline constexpr const char* gesImageTooLarge =
    "Cannot load image. %s image of %s x %s pixels is larger than the limit (%s pixels a side, %s in all).";

// Loads a picture file with the reader the registry gives for it
// (GraphicForFile); nullptr when no raster reader takes it. Reader errors
// propagate, a picture refused for its size as plat::PictureTooLarge; a
// reader's warnings go to the user as "Warning" boxes.
std::unique_ptr<TRasterGraphic> LoadRasterFile(const std::string& FileName);
