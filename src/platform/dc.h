#pragma once
// Device contexts: the drawing targets of the plotting kernel. A context has a
// pen, a brush, a font, a raster operation, a background mode and colour, a
// text colour, a polygon fill mode, a current point and a clip region, as the
// drawing code expects; coordinates are device pixels.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/types.h"
#include "platform/window.h"

namespace plat {

struct DcImpl;
struct GdiObject;
using Hdc = Handle<DcImpl>;
using Hgdiobj = Handle<GdiObject>;  // a pen, brush, font or region
using Hpen = Hgdiobj;
using Hbrush = Hgdiobj;
using Hfont = Hgdiobj;
using Hrgn = Hgdiobj;

enum : int { PS_SOLID = 0, PS_DASH = 1, PS_DOT = 2, PS_DASHDOT = 3, PS_NULL = 5 };
enum : int { R2_NOTXORPEN = 10, R2_COPYPEN = 13 };
enum : int { TRANSPARENT = 1, OPAQUE = 2 };
enum : int { ALTERNATE = 1, WINDING = 2 };
enum : int { RGN_AND = 1, RGN_OR = 2, RGN_COPY = 5 };
enum : uint32_t { ETO_CLIPPED = 0x4 };

// The 13 numbers and the face name of a font description, in this order.
struct LogFont {
  int32_t lfHeight = 0;  // > 0: cell height, < 0: character height, pixels
  int32_t lfWidth = 0;
  int32_t lfEscapement = 0;  // tenths of a degree, counter-clockwise
  int32_t lfOrientation = 0;
  int32_t lfWeight = 400;
  uint8_t lfItalic = 0, lfUnderline = 0, lfStrikeOut = 0, lfCharSet = 0;
  uint8_t lfOutPrecision = 0, lfClipPrecision = 0, lfQuality = 0, lfPitchAndFamily = 0;
  std::string lfFaceName;
  // Coordinates per unit of lfHeight and lfWidth. A screen of more pixels than
  // coordinates (a desktop scaled to 200 %) takes its fonts described in its
  // own pixels, 1 / pixelRatio, so that a size is rounded to a screen pixel
  // and not to a whole coordinate; 1 everywhere else.
  double lfScale = 1.0;
};

// A description in a scaled screen's pixels (lfScale < 1) as the nearest one in
// coordinates (lfScale 1), as files and the clipboard take it.
LogFont inCoordinates(const LogFont& lf);

struct TextMetric {
  int32_t tmHeight = 0, tmAscent = 0, tmDescent = 0, tmInternalLeading = 0, tmExternalLeading = 0;
  int32_t tmAveCharWidth = 0, tmMaxCharWidth = 0;
  int32_t tmFirstChar = 0, tmLastChar = 0;
};

struct Size {
  int32_t cx = 0, cy = 0;
};

// A picture in memory (a bitmap); owned by whoever created it.
struct BitmapImpl;
using Hbitmap = Handle<BitmapImpl>;

// Contexts.
Hdc beginPaint(Hwnd w);           // inside WM_PAINT: draws on the window's backing image
void endPaint(Hwnd w, Hdc dc);
// Outside a paint: shows at once after releaseDC. getDC(nullptr) is a context
// of the screen for measuring texts (nothing drawn on it is shown).
Hdc getDC(Hwnd w);
void releaseDC(Hwnd w, Hdc dc);
Hdc createImageDC(int width, int height, ColorRef background = rgb(255, 255, 255));
void deleteDC(Hdc dc);            // for image contexts
int dcWidth(Hdc dc);
int dcHeight(Hdc dc);
// The target's pixels per coordinate: a scaled screen's window 1.25, 1.5, 2, ...;
// printers, metafiles and pictures 1.
double pixelRatio(Hdc dc);
ColorRef getPixel(Hdc dc, int x, int y);
bool saveDCImage(Hdc dc, const std::string& pngPath);

// On: every drawing call reaches the painter at once and every pen and brush
// selected is set on it anew, the plain way that pictures are compared with
// (they must come out the same either way). Off (the default): lines of one
// pixel are handed over together, and pens and brushes reach the painter only
// when something is drawn and differs in look from what it has.
void setDirectPainting(bool on);

// Objects.
Hpen createPen(int style, int width, ColorRef color);
Hbrush createSolidBrush(ColorRef color);
Hbrush nullBrush();  // stock object: never deleted
Hfont createFontIndirect(const LogFont& lf);
Hrgn createRectRgn(int left, int top, int right, int bottom);
Hrgn createPolygonRgn(const std::vector<Point>& pts, int fillMode);
int combineRgn(Hrgn dest, Hrgn a, Hrgn b, int mode);  // returns 0 on error
bool deleteObject(Hgdiobj obj);
// Selects a pen, brush or font; returns the previous object of that kind.
Hgdiobj selectObject(Hdc dc, Hgdiobj obj);
// Clip region (a copy is taken); nullptr removes clipping. Returns 0 on error.
int selectClipRgn(Hdc dc, Hrgn rgn);

// State.
int setROP2(Hdc dc, int rop);
int setBkMode(Hdc dc, int mode);
ColorRef setBkColor(Hdc dc, ColorRef c);
ColorRef setTextColor(Hdc dc, ColorRef c);
int setPolyFillMode(Hdc dc, int mode);
// Where the logical point (0, 0) lies on the target (device pixels); drawing
// calls and getPixel count from it. Set it before the clip.
bool setViewportOrg(Hdc dc, int x, int y);

// Drawing.
bool moveToEx(Hdc dc, int x, int y, Point* old = nullptr);
bool lineTo(Hdc dc, int x, int y);  // the end pixel is not drawn
bool polyline(Hdc dc, const std::vector<Point>& pts);
bool polygon(Hdc dc, const Point* pts, int count);  // outline with the pen, filled with the brush
bool rectangle(Hdc dc, int left, int top, int right, int bottom);
bool ellipse(Hdc dc, int left, int top, int right, int bottom);
bool fillRect(Hdc dc, const Rect& r, Hbrush brush);

// Texts: (x, y) is the top-left corner of the character cell of the first
// character; the string turns about it by the font's escapement.
bool textOut(Hdc dc, int x, int y, const std::string& text);
bool extTextOut(Hdc dc, int x, int y, uint32_t options, const Rect* clip, const std::string& text);
// A run of characters in one call: (x, y) is the cell origin of the first
// character and origins[i] the distance of character i's origin from it
// along the text direction, fractional pixels (one per code point of text).
bool extTextOutRun(Hdc dc, double x, double y, uint32_t options, const Rect* clip, const std::string& text,
                   const std::vector<double>& origins);
Size getTextExtent(Hdc dc, const std::string& text);
bool getTextMetrics(Hdc dc, TextMetric& tm);
std::string getTextFace(Hdc dc);
// The installed face in which texts of this face name are drawn.
std::string fontFaceUsed(const std::string& face);
// For tests: fonts made from now on of the face in which texts of this face
// name are drawn are measured and drawn percent wider or narrower (100 ends
// it), as a face of other metrics would be.
void setFaceWidthForTesting(const std::string& face, int percent);
// The "Symbol" face: its Latin letters are drawn as the Greek ones they stand for.
bool isSymbolFace(const std::string& face);
// Advance width of one character code (Unicode code point) in the selected font.
int getCharWidth(Hdc dc, uint32_t code);
// Advance widths of the codes first..last (out[0] is first's); false on error.
bool getCharWidths(Hdc dc, uint32_t first, uint32_t last, std::vector<int32_t>& out);
// Measured from the font a description makes, without a context, so that the
// same numbers come out before any paint and on every device: the metrics
// (as getTextMetrics) and the fractional advances of code points.
bool fontTextMetrics(const LogFont& lf, TextMetric& tm);
void fontAdvances(const LogFont& lf, const std::vector<uint32_t>& codes, std::vector<double>& out);
// How far the ink of a text (UTF-8) reaches above and below the baseline, in
// the units of fontTextMetrics.
void fontInkExtent(const LogFont& lf, const std::string& text, double& above, double& below);
// Face names of the installed fonts.
std::vector<std::string> fontFamilies();

// The font dialog: edits the description; true when the user confirmed.
bool chooseFont(Hwnd owner, LogFont& lf);

// Bitmaps.
Hbitmap loadBitmapFile(const std::string& path);  // nullptr when it cannot be read
Hbitmap createBitmap(int width, int height, ColorRef fill);
// A picture from 0xAARRGGBB pixels, rows top down, width * height of them.
Hbitmap createBitmapFromPixels(int width, int height, const uint32_t* argb);
// A picture whose rows fill writes straight into it: row y (0 at the top)
// as width 0xAARRGGBB values.
Hbitmap createBitmapFromRows(int width, int height, const std::function<void(int y, uint32_t* row)>& fill);
// Row layouts the screen shows without converting them: 1 bit (most
// significant first) and 8 bits through colours, 24 bits as blue, green,
// red bytes, 32 bits as 0xAARRGGBB words.
enum class RowLayout { mono, indexed8, bgr24, argb32 };
// A picture over rows already in memory, stride bytes apart, top down,
// shown as they are: no pixel is copied. owner keeps the rows alive as long
// as the picture or any copy of it; they must not change meanwhile. colours
// (0xAARRGGBB) are the table of the two indexed layouts.
Hbitmap createBitmapOverRows(int width, int height, size_t stride, RowLayout layout, const uint8_t* rows,
                             const std::vector<uint32_t>& colours, std::shared_ptr<const void> owner);
void deleteBitmap(Hbitmap b);
Size bitmapSize(Hbitmap b);
bool stretchBitmap(Hdc dc, int x, int y, int w, int h, Hbitmap b);
// Draws a bitmap at its size as a disabled control shows it: grey and faded.
bool drawBitmapGreyed(Hdc dc, int x, int y, Hbitmap b);

}  // namespace plat
