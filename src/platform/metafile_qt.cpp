// Metafile contexts: the drawing calls of a recording context become the
// records of an Enhanced Metafile (written here from the format's public
// description) and, alongside, the elements of an SVG picture.
#include "platform/metafile.h"

#include <QBuffer>
#include <QByteArray>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QString>

#include <algorithm>
#include <bit>
#include <charconv>
#include <climits>
#include <functional>
#include <cstring>
#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <optional>
#include <vector>

#include "platform/dc.h"
#include "platform/metafile_qt.h"

namespace plat {

QImage* imageOfDc(Hdc dc);
Hdc makeDeviceDc(QPaintDevice* device, std::function<void()> onDelete);
bool beginDevicePaint(Hdc dc);
void endDevicePaint(Hdc dc);

namespace {

// A paint engine that draws nothing, for recordings that need no image.
class BlindEngine : public QPaintEngine {
 public:
  BlindEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState&) override {}
  void drawRects(const QRect*, int) override {}
  void drawRects(const QRectF*, int) override {}
  void drawLines(const QLine*, int) override {}
  void drawLines(const QLineF*, int) override {}
  void drawEllipse(const QRectF&) override {}
  void drawEllipse(const QRect&) override {}
  void drawPath(const QPainterPath&) override {}
  void drawPoints(const QPointF*, int) override {}
  void drawPoints(const QPoint*, int) override {}
  void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
  void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawTextItem(const QPointF&, const QTextItem&) override {}
  void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
  void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
  Type type() const override { return QPaintEngine::User; }
};

// A device of the picture's size at 96 pixels per inch, as the screen.
class BlindDevice : public QPaintDevice {
 public:
  BlindDevice(int w, int h) : w_(w), h_(h) {}
  ~BlindDevice() override = default;
  QPaintEngine* paintEngine() const override { return &engine_; }

 protected:
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
      case PdmWidth: return w_;
      case PdmHeight: return h_;
      case PdmWidthMM: return int(std::lround(w_ * 25.4 / 96));
      case PdmHeightMM: return int(std::lround(h_ * 25.4 / 96));
      case PdmNumColors: return INT_MAX;
      case PdmDepth: return 32;
      case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
      case PdmDevicePixelRatio: return 1;
      case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
      default: return 0;
    }
  }

 private:
  int w_, h_;
  mutable BlindEngine engine_;
};

// Record types used.
enum : uint32_t {
  EMR_HEADER = 1,
  EMR_POLYGON = 3,
  EMR_POLYLINE = 4,
  EMR_EOF = 14,
  EMR_SETBKMODE = 18,
  EMR_SETPOLYFILLMODE = 19,
  EMR_SETROP2 = 20,
  EMR_SETTEXTALIGN = 22,
  EMR_SETTEXTCOLOR = 24,
  EMR_SETBKCOLOR = 25,
  EMR_SELECTOBJECT = 37,
  EMR_CREATEBRUSHINDIRECT = 39,
  EMR_DELETEOBJECT = 40,
  EMR_ELLIPSE = 42,
  EMR_RECTANGLE = 43,
  EMR_BEGINPATH = 59,
  EMR_ENDPATH = 60,
  EMR_SELECTCLIPPATH = 67,
  EMR_STRETCHDIBITS = 81,
  EMR_EXTCREATEFONTINDIRECTW = 82,
  EMR_EXTTEXTOUTW = 84,
  EMR_POLYGON16 = 86,
  EMR_POLYLINE16 = 87,
  EMR_EXTCREATEPEN = 95,
};

// Pen style bits of a geometric pen.
enum : uint32_t {
  PS_ENDCAP_ROUND = 0x0000,
  PS_ENDCAP_FLAT = 0x0200,
  PS_JOIN_ROUND = 0x0000,
  PS_GEOMETRIC = 0x00010000,
};

// The reference device of the header: a 96-dpi screen of 1920 x 1080 pixels.
constexpr int refPixelsX = 1920, refPixelsY = 1080;
constexpr int refMicronsX = 508000, refMicronsY = 285750;

// The largest side of a bitmap record that EMF readers take.
constexpr int maxTile = 4096;

// Stands in the SVG for a picture's PNG until the SVG is finished; no text
// of the picture can hold it, as XML-escaping removes control characters.
constexpr const char* imageMark = "\x01png\x01";

int mulDiv(int64_t a, int64_t b, int64_t c) { return int(c == 0 ? 0 : (a * b + c / 2) / c); }

// Little-endian bytes of one record's body.
class Bytes {
 public:
  Bytes& u32(uint32_t v) {
    for (int i = 0; i < 4; ++i) s_.push_back(char(v >> (8 * i)));
    return *this;
  }
  Bytes& i32(int32_t v) { return u32(uint32_t(v)); }
  Bytes& u16(uint16_t v) {
    s_.push_back(char(v));
    s_.push_back(char(v >> 8));
    return *this;
  }
  Bytes& i16(int16_t v) { return u16(uint16_t(v)); }
  Bytes& u8(uint8_t v) {
    s_.push_back(char(v));
    return *this;
  }
  Bytes& f32(float v) { return u32(std::bit_cast<uint32_t>(v)); }
  Bytes& rect(int32_t l, int32_t t, int32_t r, int32_t b) { return i32(l).i32(t).i32(r).i32(b); }
  Bytes& raw(const std::string& b) {
    s_ += b;
    return *this;
  }
  Bytes& pad4() {
    while (s_.size() % 4) s_.push_back('\0');
    return *this;
  }
  size_t size() const { return s_.size(); }
  const std::string& str() const { return s_; }

 private:
  std::string s_;
};

std::string num(int64_t v) {
  char b[24];
  auto r = std::to_chars(b, b + sizeof b, v);
  return std::string(b, r.ptr);
}

// A length of 0.01 mm as an SVG length in millimetres ("131.24mm").
std::string millimetres(int64_t hundredths) {
  std::string r = num(hundredths / 100);
  if (const int64_t rest = hundredths % 100; rest != 0) {
    r += '.';
    r += char('0' + rest / 10);
    if (rest % 10) r += char('0' + rest % 10);
  }
  return r + "mm";
}

std::string svgColor(ColorRef c) {
  static const char* hex = "0123456789abcdef";
  std::string s = "#";
  for (int i = 0; i < 3; ++i) {
    uint8_t v = uint8_t(c >> (8 * i));
    s += hex[v >> 4];
    s += hex[v & 15];
  }
  return s;
}

std::string xmlEscape(const std::string& t) {
  std::string r;
  for (char c : t) {
    switch (c) {
      case '&': r += "&amp;"; break;
      case '<': r += "&lt;"; break;
      case '>': r += "&gt;"; break;
      case '"': r += "&quot;"; break;
      default:
        // Control characters are not allowed in XML.
        if (uint8_t(c) >= 0x20 || c == '\t') r += c;
    }
  }
  return r;
}

bool sameFont(const LogFont& a, const LogFont& b) {
  return a.lfHeight == b.lfHeight && a.lfWidth == b.lfWidth && a.lfEscapement == b.lfEscapement &&
         a.lfOrientation == b.lfOrientation && a.lfWeight == b.lfWeight && a.lfItalic == b.lfItalic &&
         a.lfUnderline == b.lfUnderline && a.lfStrikeOut == b.lfStrikeOut && a.lfCharSet == b.lfCharSet &&
         a.lfOutPrecision == b.lfOutPrecision && a.lfClipPrecision == b.lfClipPrecision &&
         a.lfQuality == b.lfQuality && a.lfPitchAndFamily == b.lfPitchAndFamily && a.lfFaceName == b.lfFaceName;
}

bool fits16(const std::vector<Point>& pts) {
  return std::all_of(pts.begin(), pts.end(), [](const Point& p) {
    return p.x >= INT16_MIN && p.x <= INT16_MAX && p.y >= INT16_MIN && p.y <= INT16_MAX;
  });
}

// A clip path as figures without crossing edges, filled even-odd, in whole
// pixels; an empty list clips everything away.
std::vector<std::vector<Point>> clipFigures(const QPainterPath& path) {
  std::vector<std::vector<Point>> r;
  for (const QPolygonF& poly : path.simplified().toSubpathPolygons()) {
    std::vector<Point> f;
    for (const QPointF& q : poly) {
      Point p{int(std::lround(q.x())), int(std::lround(q.y()))};
      if (f.empty() || f.back().x != p.x || f.back().y != p.y) f.push_back(p);
    }
    while (f.size() > 1 && f.front().x == f.back().x && f.front().y == f.back().y) f.pop_back();
    if (f.size() >= 3) r.push_back(std::move(f));
  }
  return r;
}

QPainterPath rectPath(const Rect& r) {
  QPainterPath p;
  p.addRect(QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)));
  return p;
}

class EmfRecorder : public DcRecorder {
 public:
  EmfRecorder(int width, int height, const std::string& description, bool withSvg)
      : w_(std::max(1, width)), h_(std::max(1, height)), description_(description), withSvg_(withSvg) {}
  bool withSvg() const { return withSvg_; }

  void line(const DcState& s, Point from, Point to) override {
    bool joins = !pending_.empty() && pending_.back().x == from.x && pending_.back().y == from.y &&
                 pendingPen_ == penOf(s) && pendingRop_ == s.rop && sameClip(pendingClip_, s.clip);
    if (!joins) {
      flushLine();
      pending_.push_back(from);
      pendingPen_ = penOf(s);
      pendingRop_ = s.rop;
      pendingClip_ = s.clip ? std::optional<QPainterPath>(*s.clip) : std::nullopt;
      pendingState_ = s;
      pendingState_.clip = nullptr;
    }
    pending_.push_back(to);
  }

  void polygon(const DcState& s, const Point* pts, int count) override {
    flushLine();
    if (!pts || count < 2) return;
    std::vector<Point> p(pts, pts + count);
    useCommon(s);
    usePen(s);
    useBrush(s);
    useFillMode(s.fillMode);
    poly(EMR_POLYGON16, EMR_POLYGON, p);
    if (withSvg_)
      svgElement("<polygon points=\"" + svgPoints(p) + "\"" + svgFill(s) + svgStroke(s) + " fill-rule=\"" +
               (s.fillMode == WINDING ? "nonzero" : "evenodd") + "\"");
  }

  void rectangle(const DcState& s, const Rect& r) override { box(EMR_RECTANGLE, s, r); }
  void ellipse(const DcState& s, const Rect& r) override { box(EMR_ELLIPSE, s, r); }

  void fillRect(const DcState& s, const Rect& r, ColorRef color) override {
    flushLine();
    DcState f = s;
    f.penStyle = PS_NULL;
    f.brushNull = false;
    f.brushColor = color;
    useCommon(f);
    usePen(f);
    useBrush(f);
    // A rectangle without outline leaves out its right and bottom edge.
    Bytes b;
    b.rect(r.left, r.top, r.right, r.bottom);
    record(EMR_RECTANGLE, b);
    if (withSvg_)
      svgElement("<rect x=\"" + num(r.left) + "\" y=\"" + num(r.top) + "\" width=\"" + num(r.right - r.left) +
                   "\" height=\"" + num(r.bottom - r.top) + "\" fill=\"" + svgColor(color) + "\"");
  }

  void text(const DcState& s, int x, int y, uint32_t options, const Rect* clip, const std::string& text) override {
    flushLine();
    // A clipped text is held to its rectangle within the context's clip,
    // as on the screen; the record carries that clip itself, since readers
    // differ in what they make of the text's own rectangle.
    bool clipped = (options & ETO_CLIPPED) && clip;
    const QPainterPath* wirksam = s.clip;
    if (clipped) {
      // Texts come character by character with one rectangle: the clip of
      // the last one is taken again while the rectangle and clip stay.
      TextClip& t = textClip_;
      if (!t.known || t.rect.left != clip->left || t.rect.top != clip->top || t.rect.right != clip->right ||
          t.rect.bottom != clip->bottom || !sameClip(t.context, s.clip)) {
        t.known = true;
        t.rect = *clip;
        t.context = s.clip ? std::optional<QPainterPath>(*s.clip) : std::nullopt;
        t.result.reset();
        // A rectangle around the whole clip changes nothing: the texts of a
        // legend keep the clip of the lines around them.
        QPainterPath r = rectPath(*clip);
        QRectF rahmen = s.clip ? s.clip->boundingRect() : QRectF(0, 0, w_, h_);
        if (!r.boundingRect().contains(rahmen)) t.result = s.clip ? r.intersected(*s.clip) : r;
      }
      if (t.result) wirksam = &*t.result;
    }
    useRop(s.rop);
    useClip(wirksam);
    useFont(s);
    if (!textAlignKnown_) {
      // Texts are placed by their baseline: readers agree on where a turned
      // text's baseline goes, less so on its top.
      textAlignKnown_ = true;
      record(EMR_SETTEXTALIGN, Bytes().u32(24));  // TA_BASELINE | TA_LEFT | TA_NOUPDATECP
    }
    if (s.textColor != textColor_) {
      textColor_ = s.textColor;
      record(EMR_SETTEXTCOLOR, Bytes().u32(textColor_));
    }
    if (s.bkMode != bkMode_) {
      bkMode_ = s.bkMode;
      record(EMR_SETBKMODE, Bytes().u32(uint32_t(bkMode_)));
    }
    if (s.bkColor != bkColor_) {
      bkColor_ = s.bkColor;
      record(EMR_SETBKCOLOR, Bytes().u32(bkColor_));
    }
    QString q = QString::fromUtf8(text.data(), qsizetype(text.size()));
    // Character cells where the screen puts them: each character starts at
    // the rounded fractional advance of the text before it.
    std::vector<int32_t> dx;
    int advance = 0, height = 0, ascent = 0;
    if (s.qfont) {
      if (!metricsFont_ || !(*metricsFont_ == *s.qfont)) {
        metricsFont_ = *s.qfont;
        metrics_.emplace(*s.qfont);
      }
      const QFontMetricsF& fm = *metrics_;
      height = int(std::lround(fm.height()));
      ascent = int(std::lround(fm.ascent()));
      int vorher = 0;
      for (qsizetype i = 0; i < q.size(); ++i) {
        bool pair = q[i].isHighSurrogate() && i + 1 < q.size();
        qsizetype bis = i + (pair ? 2 : 1);
        // One plain character needs no shaping.
        double vor = bis == 1 && q.size() == 1 && !q[0].isSurrogate() ? fm.horizontalAdvance(q[0])
                                                                       : fm.horizontalAdvance(q.left(bis));
        int pos = int(std::lround(vor));
        dx.push_back(pos - vorher);
        if (pair) dx.push_back(0), ++i;
        vorher = pos;
      }
      advance = vorher;
    }
    int esc = s.font ? s.font->lfEscapement : 0;
    double winkel = esc * std::numbers::pi / 1800.0;
    int bx = x + int(std::lround(ascent * std::sin(winkel))), by = y + int(std::lround(ascent * std::cos(winkel)));
    uint32_t nChars = uint32_t(q.size());
    uint32_t stringBytes = (nChars * 2 + 3) & ~3u;
    Bytes b;
    b.rect(x, y, x + advance, y + height);  // bounds, unrotated
    b.u32(1);                               // GM_COMPATIBLE
    b.f32(100.0f * 25.4f / 96.0f).f32(100.0f * 25.4f / 96.0f);
    b.i32(bx).i32(by).u32(nChars).u32(76).u32(clipped ? uint32_t(ETO_CLIPPED) : 0u);
    if (clipped)
      b.rect(clip->left, clip->top, clip->right, clip->bottom);
    else
      b.rect(0, 0, -1, -1);
    // Without a font to measure the reader spaces the characters itself.
    b.u32(dx.empty() ? 0 : 76 + stringBytes);
    for (QChar c : q) b.u16(c.unicode());
    b.pad4();
    for (int32_t d : dx) b.i32(d);
    record(EMR_EXTTEXTOUTW, b);

    // The SVG text, with its background box when the background is opaque.
    std::string rot = esc ? " transform=\"rotate(" + num(-esc / 10) + " " + num(x) + " " + num(y) + ")\"" : "";
    if (s.bkMode == OPAQUE && advance > 0)
      if (withSvg_)
        svgElement("<rect x=\"" + num(x) + "\" y=\"" + num(y) + "\" width=\"" + num(advance) + "\" height=\"" +
                 num(height) + "\" fill=\"" + svgColor(s.bkColor) + "\"" + rot);
    int size = s.qfont ? std::max(1, s.qfont->pixelSize()) : 13;
    if (withSvg_)
      svg_ += "<text x=\"" + num(x) + "\" y=\"" + num(y + ascent) + "\" font-family=\"" + xmlEscape(faceOf(s)) +
            "\" font-size=\"" + num(size) + "\" fill=\"" + svgColor(s.textColor) + "\"" + rot + svgClip() + ">" +
            xmlEscape(text) + "</text>\n";
  }

  void bitmap(const DcState& s, int x, int y, int w, int h, const QImage& image) override {
    flushLine();
    if (image.isNull() || w == 0 || h == 0) return;
    useCommon(s);
    QImage img = image.convertToFormat(QImage::Format_RGB888);
    // Readers refuse bitmaps beyond maxTile pixels a side: a larger one goes
    // in tiles, each stretched onto its share of the target so that
    // neighbours meet without gap or overlap.
    const int bw = img.width(), bh = img.height();
    auto teilung = [](int start, int laenge, int quelle, int bis) {
      return start + int((int64_t(laenge) * bis + (laenge >= 0 ? quelle / 2 : -quelle / 2)) / quelle);
    };
    for (int ty = 0; ty < bh; ty += maxTile)
      for (int tx = 0; tx < bw; tx += maxTile) {
        const int tw = std::min(maxTile, bw - tx), th = std::min(maxTile, bh - ty);
        const int x0 = teilung(x, w, bw, tx), x1 = teilung(x, w, bw, tx + tw);
        const int y0 = teilung(y, h, bh, ty), y1 = teilung(y, h, bh, ty + th);
        if (x1 != x0 && y1 != y0) stretchDib(img, tx, ty, tw, th, x0, y0, x1 - x0, y1 - y0);
      }

    // The picture's PNG is made only when the SVG is finished.
    if (!withSvg_) return;
    svgImages_.push_back(image);
    svgElement("<image x=\"" + num(x) + "\" y=\"" + num(y) + "\" width=\"" + num(w) + "\" height=\"" + num(h) +
                   "\" preserveAspectRatio=\"none\" href=\"data:image/png;base64," + imageMark + "\"");
  }

  std::string finishEmf(int frameWidth, int frameHeight) {
    flushLine();
    Bytes eof;
    eof.u32(0).u32(16).u32(20);
    record(EMR_EOF, eof);

    std::u16string desc;
    if (!description_.empty()) {
      QString d = QString::fromUtf8(description_.data(), qsizetype(description_.size()));
      for (QChar c : d) desc += char16_t(c.unicode());
      desc += u'\0';
      desc += u'\0';
    }
    Bytes h;
    h.rect(0, 0, w_ - 1, h_ - 1);
    h.rect(0, 0, frameWidthOr(frameWidth), frameHeightOr(frameHeight));
    h.u32(0x464D4520).u32(0x00010000);
    size_t headerSize = 108 + ((desc.size() * 2 + 3) & ~size_t(3));
    h.u32(uint32_t(headerSize + body_.size())).u32(records_ + 1);
    h.u16(uint16_t(handles_.size())).u16(0);
    h.u32(uint32_t(desc.size())).u32(desc.empty() ? 0 : 108).u32(0);
    h.i32(refPixelsX).i32(refPixelsY).i32(refMicronsX / 1000).i32(int32_t(std::lround(refMicronsY / 1000.0)));
    h.u32(0).u32(0).u32(0);
    h.u32(refMicronsX).u32(refMicronsY);
    for (char16_t c : desc) h.u16(c);
    h.pad4();
    Bytes head;
    head.u32(EMR_HEADER).u32(uint32_t(h.size() + 8)).raw(h.str());
    return head.str() + body_;
  }

  // The picture's size on paper in 0.01 mm: the caller's frame, else the
  // pixels at 96 per inch.
  int frameWidthOr(int frameWidth) const { return frameWidth > 0 ? frameWidth : mulDiv(w_, 2540, 96); }
  int frameHeightOr(int frameHeight) const { return frameHeight > 0 ? frameHeight : mulDiv(h_, 2540, 96); }

  // The SVG states the EMF's frame in millimetres: a reader takes a length
  // without a unit as pixels at 96 per inch, which is not the picture's size.
  std::string finishSvg(int frameWidth, int frameHeight) {
    flushLine();
    std::string body;
    size_t from = 0, k = 0;
    for (size_t at; (at = svg_.find(imageMark, from)) != std::string::npos && k < svgImages_.size(); ++k) {
      QByteArray png;
      QBuffer buf(&png);
      buf.open(QIODevice::WriteOnly);
      svgImages_[k].save(&buf, "PNG");
      body.append(svg_, from, at - from);
      body += png.toBase64().toStdString();
      from = at + std::strlen(imageMark);
    }
    body.append(svg_, from, std::string::npos);
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
           millimetres(frameWidthOr(frameWidth)) + "\" height=\"" + millimetres(frameHeightOr(frameHeight)) +
           "\" viewBox=\"0 0 " + num(w_) + " " + num(h_) + "\">\n" + svgDefs_ + body +
           "</svg>\n";
  }

 private:
  struct PenKey {
    int style = PS_SOLID, width = 0;
    ColorRef color = 0;
    bool operator==(const PenKey&) const = default;
  };
  static PenKey penOf(const DcState& s) { return {s.penStyle, s.penWidth, s.penColor}; }
  static bool sameClip(const std::optional<QPainterPath>& a, const QPainterPath* b) {
    return a ? (b && *a == *b) : !b;
  }

  // One EMR_STRETCHDIBITS of the part (sx, sy, sw, sh) of an RGB888
  // picture as a bottom-up 24-bit DIB, stretched onto (x, y, w, h).
  void stretchDib(const QImage& img, int sx, int sy, int sw, int sh, int x, int y, int w, int h) {
    const uint32_t stride = (uint32_t(sw) * 3 + 3) & ~3u;
    const uint32_t cbBits = stride * uint32_t(sh);
    Bytes b;
    b.rect(std::min(x, x + w), std::min(y, y + h), std::max(x, x + w) - 1, std::max(y, y + h) - 1);
    b.i32(x).i32(y).i32(0).i32(0).i32(sw).i32(sh);
    b.u32(80).u32(40).u32(120).u32(cbBits);
    b.u32(0);           // DIB_RGB_COLORS
    b.u32(0x00CC0020);  // SRCCOPY
    b.i32(w).i32(h);
    b.u32(40).i32(sw).i32(sh).u16(1).u16(24).u32(0).u32(cbBits).i32(0).i32(0).u32(0).u32(0);
    std::string rows(cbBits, '\0');
    char* out = rows.data();
    for (int row = sy + sh - 1; row >= sy; --row, out += stride) {
      const uchar* p = img.constScanLine(row) + 3 * sx;
      for (int i = 0; i < sw; ++i) {
        out[3 * i] = char(p[3 * i + 2]);
        out[3 * i + 1] = char(p[3 * i + 1]);
        out[3 * i + 2] = char(p[3 * i]);
      }
    }
    b.raw(rows);
    record(EMR_STRETCHDIBITS, b);
  }

  void record(uint32_t type, const Bytes& b) {
    Bytes r;
    r.u32(type).u32(uint32_t(b.size() + 8)).raw(b.str()).pad4();
    body_ += r.str();
    ++records_;
  }

  // Object handles: index 0 stands for the metafile itself.
  uint32_t newHandle() {
    for (size_t i = 1; i < handles_.size(); ++i)
      if (!handles_[i]) {
        handles_[i] = true;
        return uint32_t(i);
      }
    handles_.push_back(true);
    return uint32_t(handles_.size() - 1);
  }
  void replace(uint32_t& current, uint32_t fresh) {
    record(EMR_SELECTOBJECT, Bytes().u32(fresh));
    if (current) {
      record(EMR_DELETEOBJECT, Bytes().u32(current));
      handles_[current] = false;
    }
    current = fresh;
  }

  void usePen(const DcState& s) {
    PenKey k = penOf(s);
    if (k == pen_) return;
    pen_ = k;
    uint32_t h = newHandle();
    // A geometric pen: readers take its width in logical units, where a
    // simple pen's width is often drawn as one pixel. Caps and joins as
    // drawn: round ends for wide pens, flat for thin ones, round joins.
    uint32_t style = uint32_t(k.style) | PS_GEOMETRIC | PS_JOIN_ROUND;
    style |= k.width > 1 ? PS_ENDCAP_ROUND : PS_ENDCAP_FLAT;
    Bytes b;
    b.u32(h).u32(0).u32(0).u32(0).u32(0);  // no pattern bitmap
    b.u32(style).u32(uint32_t(std::max(1, k.width)));
    b.u32(0).u32(k.color).u32(0).u32(0);  // BS_SOLID, colour, no hatch, no style entries
    record(EMR_EXTCREATEPEN, b);
    replace(penHandle_, h);
  }

  void useBrush(const DcState& s) {
    if (brushKnown_ && s.brushNull == brushNull_ && (s.brushNull || s.brushColor == brushColor_)) return;
    brushKnown_ = true;
    brushNull_ = s.brushNull;
    brushColor_ = s.brushColor;
    uint32_t h = newHandle();
    Bytes b;
    b.u32(h).u32(s.brushNull ? 1 : 0).u32(s.brushNull ? 0 : s.brushColor).u32(0);
    record(EMR_CREATEBRUSHINDIRECT, b);
    replace(brushHandle_, h);
  }

  // The font as it is drawn: its character height in pixels (a cell height
  // would leave the size to the reader's idea of the face's leading), and
  // for a symbol face the face whose Greek letters the text carries.
  void useFont(const DcState& s) {
    if (!s.font || (fontKnown_ && sameFont(*s.font, font_))) return;
    fontKnown_ = true;
    font_ = *s.font;
    int32_t height = font_.lfHeight;
    if (s.qfont && s.qfont->pixelSize() > 0) height = -s.qfont->pixelSize();
    uint32_t h = newHandle();
    Bytes b;
    b.u32(h);
    b.i32(height).i32(font_.lfWidth).i32(font_.lfEscapement).i32(font_.lfOrientation).i32(font_.lfWeight);
    b.u8(font_.lfItalic).u8(font_.lfUnderline).u8(font_.lfStrikeOut).u8(font_.lfCharSet);
    b.u8(font_.lfOutPrecision).u8(font_.lfClipPrecision).u8(font_.lfQuality).u8(font_.lfPitchAndFamily);
    std::string f = faceOf(s);
    QString face = QString::fromUtf8(f.data(), qsizetype(f.size())).left(31);
    for (int i = 0; i < 32; ++i) b.u16(i < face.size() ? face[i].unicode() : 0);
    record(EMR_EXTCREATEFONTINDIRECTW, b);
    replace(fontHandle_, h);
  }

  static std::string faceOf(const DcState& s) {
    if (!s.font) return {};
    return isSymbolFace(s.font->lfFaceName) && s.qfont ? s.qfont->family().toStdString() : s.font->lfFaceName;
  }

  void useFillMode(int mode) {
    if (mode == fillMode_) return;
    fillMode_ = mode;
    record(EMR_SETPOLYFILLMODE, Bytes().u32(uint32_t(mode)));
  }

  // Raster operation and clip of a primitive.
  void useCommon(const DcState& s) {
    useRop(s.rop);
    useClip(s.clip);
  }

  void useRop(int rop) {
    if (rop == rop_) return;
    rop_ = rop;
    record(EMR_SETROP2, Bytes().u32(uint32_t(rop_)));
  }

  // The clip goes in as a clip path, which readers take more widely than a
  // region's rectangles; "no clip" is the whole picture, which every reader
  // can express.
  void useClip(const QPainterPath* clip) {
    if (clipKnown_ && sameClip(clip_, clip)) return;
    bool first = !clipKnown_;
    clipKnown_ = true;
    clip_ = clip ? std::optional<QPainterPath>(*clip) : std::nullopt;
    clipActive_ = clip != nullptr;
    if (!clip && first) return;
    std::vector<std::vector<Point>> figures = figuresOf(clip ? *clip : rectPath({0, 0, w_, h_}));
    // Nothing inside: a pixel outside the picture, as an empty path is refused.
    if (figures.empty()) figures.push_back({{-2, -2}, {-1, -2}, {-1, -1}, {-2, -1}});
    record(EMR_BEGINPATH, Bytes());
    for (const auto& f : figures) poly(EMR_POLYGON16, EMR_POLYGON, f);
    record(EMR_ENDPATH, Bytes());
    useFillMode(ALTERNATE);
    record(EMR_SELECTCLIPPATH, Bytes().u32(5));  // RGN_COPY
    if (!clip || !withSvg_) return;
    std::string d;
    for (const auto& f : figures) {
      for (size_t i = 0; i < f.size(); ++i) d += (i ? "L" : "M") + num(f[i].x) + " " + num(f[i].y);
      d += "z";
    }
    clipId_ = "c" + num(++clipCount_);
    svgDefs_ += "<clipPath id=\"" + clipId_ + "\"><path d=\"" + d + "\" clip-rule=\"evenodd\"/></clipPath>\n";
  }

  // Pictures switch between a few clips (a legend's frame, the sheet, a
  // text's rectangle): their outlines are kept, as simplifying one costs more
  // than the rest of the recording.
  const std::vector<std::vector<Point>>& figuresOf(const QPainterPath& clip) {
    for (auto& [pfad, figuren] : clipCache_)
      if (pfad == clip) return figuren;
    if (clipCache_.size() >= 32) clipCache_.erase(clipCache_.begin());
    clipCache_.emplace_back(clip, clipFigures(clip));
    return clipCache_.back().second;
  }

  void poly(uint32_t type16, uint32_t type32, const std::vector<Point>& p) {
    int32_t l = INT32_MAX, t = INT32_MAX, r = INT32_MIN, b = INT32_MIN;
    for (const Point& q : p) {
      l = std::min(l, q.x);
      t = std::min(t, q.y);
      r = std::max(r, q.x);
      b = std::max(b, q.y);
    }
    Bytes body;
    body.rect(l, t, r, b).u32(uint32_t(p.size()));
    bool small = fits16(p);
    for (const Point& q : p) {
      if (small)
        body.i16(int16_t(q.x)).i16(int16_t(q.y));
      else
        body.i32(q.x).i32(q.y);
    }
    record(small ? type16 : type32, body);
  }

  void flushLine() {
    if (pending_.size() < 2) {
      pending_.clear();
      return;
    }
    DcState s = pendingState_;
    s.clip = pendingClip_ ? &*pendingClip_ : nullptr;
    useCommon(s);
    usePen(s);
    poly(EMR_POLYLINE16, EMR_POLYLINE, pending_);
    if (withSvg_)
      svgElement("<polyline points=\"" + svgPoints(pending_) + "\" fill=\"none\"" + svgStroke(s));
    pending_.clear();
  }

  void box(uint32_t type, const DcState& s, const Rect& r) {
    flushLine();
    useCommon(s);
    usePen(s);
    useBrush(s);
    Bytes b;
    b.rect(r.left, r.top, r.right - 1, r.bottom - 1);
    record(type, b);
    if (!withSvg_) return;
    std::string x = num(r.left), y = num(r.top), w = num(r.right - r.left - 1), h = num(r.bottom - r.top - 1);
    if (type == EMR_RECTANGLE)
      svgElement("<rect x=\"" + x + "\" y=\"" + y + "\" width=\"" + w + "\" height=\"" + h + "\"" + svgFill(s) +
                   svgStroke(s));
    else
      svgElement("<ellipse cx=\"" + num((int64_t(r.left) + r.right - 1) / 2) + "\" cy=\"" +
                     num((int64_t(r.top) + r.bottom - 1) / 2) + "\" rx=\"" + num((r.right - r.left - 1) / 2) +
                     "\" ry=\"" + num((r.bottom - r.top - 1) / 2) + "\"" + svgFill(s) + svgStroke(s));
  }

  static std::string svgPoints(const std::vector<Point>& p) {
    std::string r;
    for (const Point& q : p) r += (r.empty() ? "" : " ") + num(q.x) + "," + num(q.y);
    return r;
  }
  static std::string svgStroke(const DcState& s) {
    if (s.penStyle == PS_NULL) return " stroke=\"none\"";
    std::string r = " stroke=\"" + svgColor(s.penColor) + "\" stroke-width=\"" + num(std::max(1, s.penWidth)) + "\"";
    if (s.penWidth > 1) r += " stroke-linecap=\"round\" stroke-linejoin=\"round\"";
    return r;
  }
  static std::string svgFill(const DcState& s) {
    return s.brushNull ? " fill=\"none\"" : " fill=\"" + svgColor(s.brushColor) + "\"";
  }
  std::string svgClip() const { return clipActive_ ? " clip-path=\"url(#" + clipId_ + ")\"" : ""; }
  // Callers leave out the building of an element when no SVG is made.
  void svgElement(const std::string& open) { svg_ += open + svgClip() + "/>\n"; }

  int w_, h_;
  std::string description_;
  bool withSvg_;
  std::string body_;
  uint32_t records_ = 0;
  std::vector<bool> handles_{true};

  // The state the records have set so far (starting from the defaults).
  // Nothing is taken for granted of a reader's defaults: every state is
  // written before its first use.
  PenKey pen_{-1, -1, 0};
  uint32_t penHandle_ = 0, brushHandle_ = 0, fontHandle_ = 0;
  bool brushKnown_ = false, brushNull_ = false;
  ColorRef brushColor_ = rgb(255, 255, 255);
  bool fontKnown_ = false, textAlignKnown_ = false;
  LogFont font_;
  int rop_ = -1, bkMode_ = -1, fillMode_ = -1;
  ColorRef bkColor_ = 0xFFFFFFFF, textColor_ = 0xFFFFFFFF;
  bool clipKnown_ = false, clipActive_ = false;
  std::optional<QPainterPath> clip_;

  // Connected lines with one pen become one polyline.
  std::vector<Point> pending_;
  PenKey pendingPen_;
  int pendingRop_ = R2_COPYPEN;
  std::optional<QPainterPath> pendingClip_;
  DcState pendingState_;

  std::string svg_, svgDefs_, clipId_;
  int clipCount_ = 0;
  std::vector<QImage> svgImages_;  // in the order of their marks in svg_

  // The clip of the last clipped text and the metrics of the last font.
  struct TextClip {
    bool known = false;
    Rect rect{};
    std::optional<QPainterPath> context, result;
  } textClip_;
  std::vector<std::pair<QPainterPath, std::vector<std::vector<Point>>>> clipCache_;
  std::optional<QFont> metricsFont_;
  std::optional<QFontMetricsF> metrics_;
};

std::map<Hdc, std::unique_ptr<EmfRecorder>>& recorders() {
  static std::map<Hdc, std::unique_ptr<EmfRecorder>> m;
  return m;
}

}  // namespace

DcRecorder* dcRecorder(Hdc dc) {
  auto& m = recorders();
  if (m.empty()) return nullptr;
  auto it = m.find(dc);
  return it == m.end() ? nullptr : it->second.get();
}

Hdc createMetafileDC(int width, int height, const std::string& description, bool emfOnly) {
  Hdc dc;
  if (emfOnly) {
    // Drawing goes nowhere: a fresh image of the whole picture would cost
    // more than the recording (its memory is touched page by page).
    auto* device = new BlindDevice(std::max(1, width), std::max(1, height));
    auto self = std::make_shared<Hdc>();
    dc = makeDeviceDc(device, [self, device] {
      endDevicePaint(*self);  // the painter ends before its device goes
      delete device;
    });
    *self = dc;
    if (dc && !beginDevicePaint(dc)) {
      deleteDC(dc);
      dc = nullptr;
    }
  } else {
    dc = createImageDC(std::max(1, width), std::max(1, height), rgb(255, 255, 255));
  }
  if (dc) recorders()[dc] = std::make_unique<EmfRecorder>(width, height, description, !emfOnly);
  return dc;
}

MetafilePicture closeMetafileDC(Hdc dc, int frameWidth, int frameHeight) {
  MetafilePicture p;
  auto it = recorders().find(dc);
  if (it == recorders().end()) return p;
  p.emf = it->second->finishEmf(frameWidth, frameHeight);
  if (it->second->withSvg()) p.svg = it->second->finishSvg(frameWidth, frameHeight);
  if (QImage* img = imageOfDc(dc)) {
    // The PNG states the resolution at which it is as large as the EMF's frame
    // (0.01 mm), so that a program pasting either gives it the same size.
    QImage bild = *img;
    if (frameWidth > 0) bild.setDotsPerMeterX(int(std::lround(img->width() * 100000.0 / frameWidth)));
    if (frameHeight > 0) bild.setDotsPerMeterY(int(std::lround(img->height() * 100000.0 / frameHeight)));
    QByteArray png;
    QBuffer buf(&png);
    buf.open(QIODevice::WriteOnly);
    bild.save(&buf, "PNG");
    p.png = png.toStdString();
  }
  recorders().erase(it);
  deleteDC(dc);
  return p;
}

}  // namespace plat
