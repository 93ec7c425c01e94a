/*
 * Gives raster readers their shared tools and picks the reader for a file. Loading runs from a
 * file name through a stream to the derived class's LoadFromStream; the helpers here check the
 * declared size, allocate the bitmap and report progress row by row. The registry keeps extensions
 * and classes in two lists: an extension entry points to its class entry, whose count says how
 * many extensions use it, and registering and unregistering keep the two in step. Choosing a
 * reader tries the content first and the extension second.
 */
#include "imageformats/rastergraphic.h"

#include <algorithm>
#include <new>

// Platform classes set neither CanLoad nor Create, so IsRaster is false for them. The registry
// compares classes by address, which is why each must exist as a single object.
const TGraphicClassInfo TBitmapClass{"TBitmap"};
const TGraphicClassInfo TIconClass{"TIcon"};
const TGraphicClassInfo TMetafileClass{"TMetafile"};
const TGraphicClassInfo TJPEGImageClass{"TJPEGImage"};

// One pass from left to right: inserted arguments are not scanned again, so a "%s" inside an
// argument stays as text. A "%s" without an argument left vanishes, surplus arguments are ignored,
// and any other "%" is copied.
std::string FormatMessage(const std::string& Template, const std::vector<std::string>& Args) {
  std::string r;
  size_t a = 0;
  for (size_t i = 0; i < Template.size(); ++i) {
    if (Template[i] == '%' && i + 1 < Template.size() && Template[i + 1] == 's') {
      if (a < Args.size()) r += Args[a++];
      ++i;
    } else {
      r += Template[i];
    }
  }
  return r;
}

void GraphicError(const std::string& Msg) { throw EInvalidGraphic(Msg); }
void GraphicErrorFmt(const std::string& Template, const std::vector<std::string>& Args) {
  throw EInvalidGraphic(FormatMessage(Template, Args));
}

void SwapShorts(uint8_t* P, size_t Length, size_t Count) {
  // Clamps to whole pairs: with Length 5 and Count 4 two pairs are swapped and the fifth byte
  // stays as it is.
  Count = std::min(Count, Length / 2);
  for (size_t i = 0; i < Count; ++i) std::swap(P[2 * i], P[2 * i + 1]);
}

void SwapLongs(uint8_t* P, size_t Length, size_t Count) {
  Count = std::min(Count, Length / 4);
  for (size_t i = 0; i < Count; ++i) {
    std::swap(P[4 * i], P[4 * i + 3]);
    std::swap(P[4 * i + 1], P[4 * i + 2]);
  }
}

// Reverses the four bytes: 0x11223344 becomes 0x44332211.
uint32_t SwapLong(uint32_t v) { return (v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) | (v << 24); }

namespace {
void depredict(uint8_t* P, size_t Length, size_t Count, size_t step) {
  // The first pixel has no predecessor, so at most Length - step bytes can change; the test keeps
  // that unsigned subtraction from wrapping when the row holds one pixel or less.
  size_t n = std::min(Count * step, Length > step ? Length - step : 0);
  // Must run forwards, because each sum builds on the one already restored: with step 1, the bytes
  // 10, 2, 3 become 10, 12, 15. Sums wrap at 256.
  for (size_t i = 0; i < n; ++i) P[step + i] = uint8_t(P[step + i] + P[i]);
}
}  // namespace

void Depredict1(uint8_t* P, size_t Length, size_t Count) { depredict(P, Length, Count, 1); }
void Depredict3(uint8_t* P, size_t Length, size_t Count) { depredict(P, Length, Count, 3); }
void Depredict4(uint8_t* P, size_t Length, size_t Count) { depredict(P, Length, Count, 4); }

void Spread2To4(const uint8_t* S, size_t Length, uint8_t* Dest, size_t DestLength) {
  for (size_t i = 0; i < Length && 2 * i < DestLength; ++i) {
    uint8_t b = S[i];
    // The leftmost pixel sits in the highest bits. 0xE4 holds the indices 3, 2, 1, 0 and becomes
    // 0x32, 0x10.
    Dest[2 * i] = uint8_t((b >> 6) << 4 | ((b >> 4) & 3));
    // With an odd DestLength the last source byte yields only its first two pixels.
    if (2 * i + 1 < DestLength) Dest[2 * i + 1] = uint8_t(((b >> 2) & 3) << 4 | (b & 3));
  }
}

// --- TRasterGraphic ---

void TRasterGraphic::Assign(const plat::Bitmap& Source) {
  if (&Source == this) return;
  if (auto* r = dynamic_cast<const TRasterGraphic*>(&Source)) FImageProperties = r->FImageProperties;
  // Names the base operator explicitly, since this class deletes its own copy assignment.
  plat::Bitmap::operator=(Source);
}

bool TRasterGraphic::ReadImageProperties(TStream&, uint32_t) {
  // Resets the whole record, so nothing read from an earlier picture survives.
  FImageProperties = TImageProperties{};
  FImageProperties.FileGamma = 1.0f;
  return false;
}

void TRasterGraphic::LoadFromFile(const std::string& FileName) {
  TFileStream s(FileName);
  // The stream lives only for this call, so LoadFromStream has to take all it needs before it
  // returns.
  LoadFromStream(s);
}

bool TRasterGraphic::CanLoad(const std::string& FileName, bool (*Probe)(TStream&)) {
  TFileStream s(FileName);
  // A null probe answers false, but only after the file has been opened, so an open error still
  // surfaces.
  return Probe && Probe(s);
}

void TRasterGraphic::Progress(TProgressStage Stage, uint8_t Percent, bool Redraw, const TRect& R,
                              const std::string& Msg) {
  if (OnProgress) OnProgress(Stage, Percent, Redraw, R, Msg);
}

void TRasterGraphic::PhaseStart(const std::string& Msg) {
  // The rectangle is one row high and starts at the top. Its width comes from the image
  // properties, so these must be filled in before a phase starts.
  FProgressRect = {0, 0, int32_t(FImageProperties.Width), 1};
  Progress(TProgressStage::psStarting, 0, false, FProgressRect, Msg);
}

void TRasterGraphic::RowDone(uint32_t Row, uint32_t Height) {
  // Row counts from 0: row 49 of 200 reports 25 percent. The product is taken in 64 bits so that
  // it cannot overflow, and a Height of 0 divides by 1. The event goes out before the rectangle
  // moves, so it names the row just finished.
  Progress(TProgressStage::psRunning, uint8_t(uint64_t(Row + 1) * 100 / std::max(1u, Height)), true, FProgressRect,
           "");
  FProgressRect.Top += 1;
  FProgressRect.Bottom += 1;
}

void TRasterGraphic::PhaseEnd() { Progress(TProgressStage::psEnding, 0, false, FProgressRect, ""); }

void TRasterGraphic::CheckImageSize(uint64_t Width, uint64_t Height, const std::string& FormatName) {
  if (!plat::pictureSizeAllowed(Width, Height))
    throw EImageTooLarge(FormatMessage(gesImageTooLarge, {FormatName, std::to_string(Width), std::to_string(Height),
                                                          std::to_string(MaxImageDimension),
                                                          std::to_string(MaxImagePixels)}),
                         Width, Height);
}

void TRasterGraphic::AllocateImage(uint64_t Width, uint64_t Height, const std::string& FormatName, bool Cleared) {
  // Comes before the casts to int, which would cut off an oversized value, and outside the try, so
  // EImageTooLarge reaches the caller with its width and height.
  CheckImageSize(Width, Height, FormatName);
  try {
    if (Cleared)
      setSize(int(Width), int(Height));
    else
      setSizeUncleared(int(Width), int(Height));
  } catch (const std::bad_alloc&) {
    // Running out of memory is reported like a bad file, so callers need to handle just one family
    // of errors.
    GraphicErrorFmt(gesInvalidImage, {FormatName});
  } catch (const std::length_error&) {
    GraphicErrorFmt(gesInvalidImage, {FormatName});
  }
}

void TRasterGraphic::RequireData(uint64_t Needed, const std::string& FormatName, const char* Template) {
  // A size no reader loads is the reason, whatever the data: the file may be sound.
  CheckImageSize(FImageProperties.Width, FImageProperties.Height, FormatName);
  // Counts from the start of the image to the end of the stream, wherever the read position is: a
  // size of 1000 with a base of 200 holds 800 bytes, so 801 needed is refused. Without a stream
  // nothing is held.
  const int64_t held = FStream ? FStream->Size() - FBasePosition : 0;
  // A base beyond the end gives a negative number; unclamped, the cast would turn it into a huge
  // one and let every size pass.
  if (Needed > uint64_t(std::max<int64_t>(held, 0))) GraphicErrorFmt(Template, {FormatName});
}

// --- TFileFormatList ---

namespace {

// Folds A to Z only, independent of locale; other bytes, including those of multibyte characters,
// compare as they are.
char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool sameText(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
  return true;
}

bool lessText(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) { return lowerAscii(x) < lowerAscii(y); });
}

// A list of texts with an attached text each; sorted lists keep one entry per text.
struct TextList {
  bool sorted;
  std::vector<std::pair<std::string, std::string>> items;
  void add(const std::string& s, const std::string& obj = {}) {
    if (!sorted) {
      items.emplace_back(s, obj);
      return;
    }
    auto it = std::lower_bound(items.begin(), items.end(), s,
                               [](const auto& e, const std::string& v) { return lessText(e.first, v); });
    // Case is ignored and the first entry wins: adding "JPG" after "jpg" changes nothing, and its
    // attached text is dropped.
    if (it != items.end() && sameText(it->first, s)) return;
    items.insert(it, {s, obj});
  }
  // Gives for example "*.bmp; *.rle", or an empty text for an empty list.
  std::string joinPatterns() const {
    std::string r;
    for (const auto& e : items) {
      if (!r.empty()) r += "; ";
      r += "*." + e.first;
    }
    return r;
  }
};

// The extension of a file name, without its point; a bare extension (no
// point, no folder) stands for itself.
std::string fileExtension(const std::string& name) {
  const size_t dot = name.find_last_of('.');
  const size_t slash = name.find_last_of("/\\");
  if (dot == std::string::npos) return slash == std::string::npos ? name : std::string();
  // The last point belongs to a folder, as in "pics.old/scan", so the name has no extension.
  if (slash != std::string::npos && dot < slash) return {};
  return name.substr(dot + 1);
}

}  // namespace

// The pointer returned stays owned by the list and is valid until that entry is erased. An empty
// text matches nothing.
TFileFormatList::TExtensionEntry* TFileFormatList::findExtension(const std::string& ext) const {
  if (ext.empty()) return nullptr;
  for (const auto& e : FExtensionList)
    if (sameText(e->Extension, ext)) return e.get();
  return nullptr;
}

TFileFormatList::TClassEntry* TFileFormatList::findClass(TGraphicClass c) const {
  for (const auto& e : FClassList)
    if (e->GraphicClass == c) return e.get();
  return nullptr;
}

void TFileFormatList::Clear() {
  // Extensions go first because they hold plain pointers to class entries.
  FExtensionList.clear();
  FClassList.clear();
}

void TFileFormatList::RegisterFileFormat(const std::string& Extension, const std::string& Common,
                                         const std::string& Individual, TFormatTypes FormatTypes, bool Replace,
                                         bool RegisterDefault, TGraphicClass GraphicClass) {
  (void)RegisterDefault;
  if (Extension.empty() || !GraphicClass) return;
  TExtensionEntry* ext = findExtension(Extension);
  // Creates the class entry on first use and counts this extension in. A non-empty Common replaces
  // the description for the whole class, not just for this extension.
  auto attach = [&](TExtensionEntry* e) {
    TClassEntry* c = findClass(GraphicClass);
    if (!c) {
      FClassList.push_back(std::make_unique<TClassEntry>());
      c = FClassList.back().get();
      c->GraphicClass = GraphicClass;
    }
    if (!Common.empty()) c->Description = Common;
    ++c->Count;
    e->ClassReference = c;
  };
  if (!ext) {
    auto e = std::make_unique<TExtensionEntry>();
    e->Extension = Extension;
    e->Description = Individual;
    e->FormatTypes = FormatTypes;
    ext = e.get();
    FExtensionList.push_back(std::move(e));
    attach(ext);
    return;
  }
  if (!Replace) GraphicErrorFmt(gesRegistration, {Extension});
  // Must be read before attach, which overwrites the reference; the old class then loses one
  // extension and is dropped when none is left.
  TClassEntry* old = ext->ClassReference;
  if (old->GraphicClass == GraphicClass) return;
  attach(ext);
  if (--old->Count <= 0)
    std::erase_if(FClassList, [&](const std::unique_ptr<TClassEntry>& c) { return c.get() == old; });
}

void TFileFormatList::UnregisterFileFormat(const std::string& Extension, TGraphicClass GraphicClass) {
  if (Extension.empty()) {
    TClassEntry* c = findClass(GraphicClass);
    if (!c) return;
    // Runs backwards so that erasing does not shift the entries still to be visited, and stops
    // once the class has no extensions left.
    for (size_t i = FExtensionList.size(); i-- > 0 && c->Count > 0;) {
      if (FExtensionList[i]->ClassReference == c) {
        FExtensionList.erase(FExtensionList.begin() + long(i));
        --c->Count;
      }
    }
    std::erase_if(FClassList, [&](const std::unique_ptr<TClassEntry>& e) { return e.get() == c; });
    return;
  }
  TExtensionEntry* ext = findExtension(Extension);
  if (!ext) return;
  TClassEntry* c = ext->ClassReference;
  // The class entry may be freed while ext still points to it; the next step compares entry
  // addresses only and never follows that pointer.
  if (--c->Count <= 0) std::erase_if(FClassList, [&](const std::unique_ptr<TClassEntry>& e) { return e.get() == c; });
  std::erase_if(FExtensionList, [&](const std::unique_ptr<TExtensionEntry>& e) { return e.get() == ext; });
}

std::string TFileFormatList::GetDescription(TGraphicClass Graphic) const {
  TClassEntry* c = findClass(Graphic);
  return c ? c->Description : std::string();
}

std::vector<std::string> TFileFormatList::GetExtensionList() const {
  std::vector<std::string> r;
  for (const auto& e : FExtensionList) r.push_back(e->Extension);
  return r;
}

TGraphicClass TFileFormatList::GraphicFromExtension(std::string S) const {
  size_t dot = S.find('.');
  // Cuts at the first point, so ".bmp" and "bmp" both work, but "a.tar.gz" would leave "tar.gz".
  // Callers holding a file name therefore pass it through fileExtension first.
  if (dot != std::string::npos) S.erase(0, dot + 1);
  TExtensionEntry* e = findExtension(S);
  return e ? e->ClassReference->GraphicClass : nullptr;
}

TRasterGraphicClass TFileFormatList::GraphicFromContent(const std::string& FileName) const {
  TFileStream s(FileName);
  return GraphicFromContent(s, FileName);
}

TRasterGraphicClass TFileFormatList::GraphicFromContent(TStream& Stream, const std::string& Extension) const {
  int64_t pos = Stream.Position();
  TRasterGraphicClass found = nullptr;
  const TGraphicClass byName = GraphicFromExtension(fileExtension(Extension));
  // Classes are asked in the order of their entries and the first yes wins, so registration order
  // decides when two probes accept the same content.
  for (const auto& c : FClassList) {
    if (!c->GraphicClass->IsRaster()) continue;
    if (!c->GraphicClass->Signature && c->GraphicClass != byName) continue;
    bool yes = false;
    try {
      yes = c->GraphicClass->CanLoad(Stream);
    } catch (const std::exception&) {
      yes = false;
    }
    // Each probe may move the stream; the next one, and finally the caller, must find it where it
    // began.
    Stream.Seek(pos);
    if (yes) {
      found = c->GraphicClass;
      break;
    }
  }
  Stream.Seek(pos);
  return found;
}

TRasterGraphicClass TFileFormatList::GraphicForFile(const std::string& FileName) const {
  // Content outranks the name, so a picture with the wrong extension still gets the reader that
  // recognises it.
  if (TRasterGraphicClass c = GraphicFromContent(FileName)) return c;
  TGraphicClass c = GraphicFromExtension(fileExtension(FileName));
  return c && c->IsRaster() ? c : nullptr;
}

std::string TFileFormatList::GetGraphicFilter(TFormatTypes Formats, TFilterSortType SortType, TFilterOptions Options,
                                              TGraphicClass GraphicClass) const {
  // No format bits means no restriction.
  if (Formats == 0) Formats = fts({ftAnimation, ftLayered, ftMultiImage, ftRaster, ftVector});
  bool sortDesc = SortType == fstBoth || SortType == fstDescription;
  bool sortExt = SortType == fstBoth || SortType == fstExtension;
  bool compact = Options & (1u << foCompact), all = Options & (1u << foIncludeAll);
  bool withExt = Options & (1u << foIncludeExtension);
  TextList descriptions{sortDesc, {}}, allExtensions{sortExt, {}};
  // Compact gives one entry per class with its patterns joined; otherwise each matching extension
  // brings its own description, or that of its class if it has none.
  if (compact) {
    for (const auto& c : FClassList) {
      if (GraphicClass && c->GraphicClass != GraphicClass) continue;
      TextList exts{sortExt, {}};
      for (const auto& e : FExtensionList)
        if (e->ClassReference == c.get() && (e->FormatTypes & Formats)) {
          exts.add(e->Extension);
          if (all) allExtensions.add(e->Extension);
        }
      std::string joined = exts.joinPatterns();
      // A class without a matching extension gets no entry, as its pattern would be empty.
      if (!joined.empty()) descriptions.add(c->Description, joined);
    }
  } else {
    for (const auto& e : FExtensionList) {
      if (GraphicClass && e->ClassReference->GraphicClass != GraphicClass) continue;
      if (!(e->FormatTypes & Formats)) continue;
      descriptions.add(e->Description.empty() ? e->ClassReference->Description : e->Description, "*." + e->Extension);
      if (all) allExtensions.add(e->Extension);
    }
  }
  std::string r;
  if (all && !allExtensions.items.empty()) r = "All images|" + allExtensions.joinPatterns() + "|";
  for (const auto& [d, p] : descriptions.items) {
    // Entries are pairs of text and pattern, each followed by a bar: "Bitmaps (*.bmp;
    // *.rle)|*.bmp; *.rle|". The bar after the last pair is removed below.
    r += withExt ? d + " (" + p + ")" : d;
    r += "|" + p + "|";
  }
  if (!r.empty() && r.back() == '|') r.pop_back();
  return r;
}
