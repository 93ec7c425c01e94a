// Device contexts on QPainter. Screens and images are drawn antialiased
// (lines and text); XOR drawing for rubber bands stays aliased, so that a
// second stroke takes the first away exactly.
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QRegion>

#include <cmath>
#include <functional>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <utility>

#include "platform/codec.h"
#include "platform/handles_impl.h"
#include "platform/bild.h"
#include "platform/bitmap.h"
#include "platform/dc.h"
#include "platform/metafile_qt.h"
#include "platform/paintlog_qt.h"
#include "platform/window_qt.h"

namespace plat {

struct GdiObject {
  static constexpr int handleKind = handles::gdi;
  enum class Kind { pen, brush, font, region };
  explicit GdiObject(Kind k, bool isStock = false) : kind(k), stock(isStock) {}
  Kind kind;
  bool stock;
  // pen / brush
  int style = PS_SOLID;
  int width = 0;
  ColorRef color = 0;
  bool nullBrush = false;
  QPen qpen;  // a pen's look on the painter, made once
  // font
  LogFont lf;
  QFont qfont;
  QRawFont raw;         // its outlines for glyph runs, once a text needed them
  // A font described in a scaled screen's pixels (lf.lfScale < 1): qfont and
  // raw are the font in coordinates, for measuring and the plain text calls;
  // runs of text are drawn with this one, the font at its size in the
  // screen's pixels, under the scale.
  QFont fine;
  QRawFont fineRaw;
  bool symbol = false;  // the "Symbol" face: Latin letters stand for Greek ones
  // region
  QPainterPath path;
};

struct BitmapImpl {
  static constexpr int handleKind = handles::bitmap;
  QImage image;
};

struct DcImpl {
  static constexpr int handleKind = handles::dc;
  enum class Kind { image, window, device } kind = Kind::image;
  QImage* image = nullptr;  // the target (nullptr for a device such as a printer)
  QPaintDevice* device = nullptr;  // a device context's target, painted while a job runs
  std::function<void()> onDelete;  // a device context's owner lets go of its device
  bool ownsImage = false;
  Hwnd window = nullptr;
  std::unique_ptr<QPainter> painter;
  Hgdiobj pen = nullptr;
  Hgdiobj brush = nullptr;
  Hgdiobj font = nullptr;
  int rop = R2_COPYPEN;
  int bkMode = OPAQUE;
  ColorRef bkColor = rgb(255, 255, 255);
  ColorRef textColor = rgb(0, 0, 0);
  int fillMode = ALTERNATE;
  QPoint pos;
  QPoint origin;  // where the logical point (0, 0) lies on the target
  bool clipped = false;
  QPainterPath clip;
  // The clip goes to the painter when something is drawn: the drawing code
  // switches clips without drawing, and each switch costs a clip pass (a
  // PDF page writes each one out).
  bool clipPending = false;
  bool clipKnown = false;  // the painter has the clip last applied
  bool appliedClipped = false;
  QPainterPath appliedClip;
  // The pen the painter has, by description: a drawing selects a pen of the
  // same look for every object.
  struct PenLook {
    int style = -1, width = -1;
    ColorRef color = 0;
    bool operator==(const PenLook&) const = default;
  } painterPen;
  // Likewise the brush: null, or the colour; -1 before the first.
  int64_t painterBrush = -1;
  // A pen or brush selected since the last drawing, not yet on the painter.
  bool penPending = false, brushPending = false;
  // Hairlines drawn since the last other call, handed to the painter in one
  // call: one line per call costs more than its pixels.
  std::vector<QLineF> hairlines;
  // A printer page or a metafile without an image cannot give back what lies
  // below a picture drawn with AND: what was painted on the page so far is
  // kept, to be replayed where a picture needs it.
  bool keepsPage = false;
  std::vector<PaintStep> page;
};

namespace {

std::set<Hdc>& liveDcs() {
  static std::set<Hdc> s;
  return s;
}

QColor qcolor(ColorRef c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }
ColorRef colorref(QRgb c) { return rgb(uint8_t(qRed(c)), uint8_t(qGreen(c)), uint8_t(qBlue(c))); }

// Stock objects live for the whole process and are never deleted.
QPen qpenOf(int style, int width, ColorRef color);

Hgdiobj stockPen() {
  static Hgdiobj p = [] {
    auto* o = new GdiObject(GdiObject::Kind::pen, true);
    o->qpen = qpenOf(o->style, o->width, o->color);
    return handles::make(o);
  }();
  return p;
}
Hgdiobj stockBrush() {
  static Hgdiobj b = [] {
    auto* o = new GdiObject(GdiObject::Kind::brush, true);
    o->color = rgb(255, 255, 255);
    return handles::make(o);
  }();
  return b;
}
Hgdiobj stockNullBrush() {
  static Hgdiobj b = [] {
    auto* o = new GdiObject(GdiObject::Kind::brush, true);
    o->nullBrush = true;
    return handles::make(o);
  }();
  return b;
}
Hgdiobj stockFont() {
  static Hgdiobj f = [] {
    auto* o = new GdiObject(GdiObject::Kind::font, true);
    o->lf.lfHeight = 16;
    o->lf.lfFaceName = "System";
    o->qfont = QFont(QStringLiteral("DejaVu Sans"));
    o->qfont.setPixelSize(13);
    return handles::make(o);
  }();
  return f;
}

bool valid(Hdc dc) {
  DcImpl* d = dc.get();
  return d && d->painter && d->painter->isActive();
}
bool live(Hgdiobj o) { return o.get() != nullptr; }

std::vector<PaintStep>* g_paintLog = nullptr;
bool g_direct = false;

// True when the steps of a context are kept beyond the call: they must not
// refer to buffers that change.
bool kept(Hdc dc) { return g_paintLog || dc->keepsPage; }

template <typename F>
void paintNow(Hdc dc, F&& step) {
  step(*dc->painter);
  if (!dc->keepsPage) {
    if (g_paintLog) g_paintLog->emplace_back(std::forward<F>(step));
    return;
  }
  if (g_paintLog) g_paintLog->emplace_back(step);
  dc->page.emplace_back(std::forward<F>(step));
}

// The collected hairlines go to the painter before anything else does.
void flushHairlines(Hdc dc) {
  if (dc->hairlines.empty() || !dc->painter || !dc->painter->isActive()) return;
  if (kept(dc)) {
    paintNow(dc, [lines = std::exchange(dc->hairlines, {})](QPainter& p) {
      p.drawLines(lines.data(), int(lines.size()));
    });
    return;
  }
  // The buffer stays for the next lines.
  dc->painter->drawLines(dc->hairlines.data(), int(dc->hairlines.size()));
  dc->hairlines.clear();
}

// Every call on a context's painter goes through here, so that a log can
// keep it for a replay; the collected hairlines go first.
template <typename F>
void paintState(Hdc dc, F&& step) {
  flushHairlines(dc);
  paintNow(dc, std::forward<F>(step));
}

// The context's clip onto the painter, where it differs from what the
// painter has.
void flushClip(Hdc dc) {
  if (!dc->clipPending) return;
  dc->clipPending = false;
  if (dc->clipKnown && dc->appliedClipped == dc->clipped && (!dc->clipped || dc->appliedClip == dc->clip)) return;
  dc->clipKnown = true;
  dc->appliedClipped = dc->clipped;
  dc->appliedClip = dc->clip;
  if (dc->clipped)
    paintState(dc, [clip = dc->clip](QPainter& p) { p.setClipPath(clip); });
  else
    paintState(dc, [](QPainter& p) { p.setClipping(false); });
}

void flushPen(Hdc dc);
void flushBrush(Hdc dc);

// A drawing step: the clip, pen and brush first (the collected hairlines
// before them).
template <typename F>
void paint(Hdc dc, F&& step) {
  flushHairlines(dc);
  flushClip(dc);
  flushPen(dc);
  flushBrush(dc);
  paintState(dc, std::forward<F>(step));
}

// The face a description names, where it is installed; else for the faces
// the drawings and the sheet name the face with the same metrics
// (Liberation), and where that is missing too the DejaVu face of its kind.
QString familyLookup(const std::string& face);

// Asking the font database for a family costs a font-configuration match:
// each name is looked up once (the program adds no fonts while it runs).
QString familyFor(const std::string& face) {
  static std::map<std::string, QString> known;
  auto it = known.find(face);
  if (it == known.end()) it = known.emplace(face, familyLookup(face)).first;
  return it->second;
}

// An installed family by its own name is found in the list; only other
// names need the font configuration's aliases (a configuration match each).
bool listed(const QString& family) {
  static const QStringList families = QFontDatabase::families();
  return families.contains(family, Qt::CaseInsensitive);
}
bool installed(const QString& family) { return listed(family) || QFontDatabase::hasFamily(family); }

QString familyLookup(const std::string& face) {
  QString f = QString::fromStdString(face).trimmed();
  QString l = f.toLower();
  // The Symbol face's letters are drawn as the Greek ones they stand for, in
  // the face the sheet's text is set in: a printed sheet then embeds one face,
  // and embedding a face is most of what a PDF of the sheet costs.
  if (l == "symbol") return familyLookup("Arial");
  const bool platzhalter = l == "ms sans serif" || l == "system" || l.isEmpty();
  if (!platzhalter && listed(f)) return f;
  struct Ersatz {
    const char* name;
    const char* gleich;   // the same metrics
    const char* notfall;  // the same kind
  };
  static const Ersatz ersatz[] = {
      {"arial", "Liberation Sans", "DejaVu Sans"},        {"helvetica", "Liberation Sans", "DejaVu Sans"},
      {"ms sans serif", "Liberation Sans", "DejaVu Sans"}, {"system", "Liberation Sans", "DejaVu Sans"},
      {"", "Liberation Sans", "DejaVu Sans"},              {"arial narrow", "Liberation Sans Narrow", "DejaVu Sans"},
      {"times new roman", "Liberation Serif", "DejaVu Serif"}, {"times", "Liberation Serif", "DejaVu Serif"},
      {"courier new", "Liberation Mono", "DejaVu Sans Mono"},  {"courier", "Liberation Mono", "DejaVu Sans Mono"},
  };
  // A face of the same metrics before an alias of the configuration, which
  // may name one of other metrics.
  for (const Ersatz& e : ersatz)
    if (l == QLatin1String(e.name)) {
      const QString gleich = QString::fromLatin1(e.gleich);
      if (listed(gleich)) return gleich;
      if (!platzhalter && QFontDatabase::hasFamily(f)) return f;
      return installed(gleich) ? gleich : QString::fromLatin1(e.notfall);
    }
  return f;
}

// Symbol-font letters as the Greek letters they stand for.
QString symbolToGreek(const QString& s) {
  static const char16_t lower[26] = {u'α', u'β', u'χ', u'δ', u'ε', u'φ', u'γ', u'η', u'ι', u'ϕ', u'κ', u'λ', u'μ',
                                     u'ν', u'ο', u'π', u'θ', u'ρ', u'σ', u'τ', u'υ', u'ϖ', u'ω', u'ξ', u'ψ', u'ζ'};
  static const char16_t upper[26] = {u'Α', u'Β', u'Χ', u'Δ', u'Ε', u'Φ', u'Γ', u'Η', u'Ι', u'ϑ', u'Κ', u'Λ', u'Μ',
                                     u'Ν', u'Ο', u'Π', u'Θ', u'Ρ', u'Σ', u'Τ', u'Υ', u'ς', u'Ω', u'Ξ', u'Ψ', u'Ζ'};
  QString r = s;
  for (auto& ch : r) {
    char16_t c = ch.unicode();
    if (c >= 'a' && c <= 'z') ch = QChar(lower[c - 'a']);
    else if (c >= 'A' && c <= 'Z') ch = QChar(upper[c - 'A']);
  }
  return r;
}

QFont buildQFont(const LogFont& lf);
QRawFont rawFontOf(const QFont& f);

// Families drawn wider than they are (percent), as a face of other metrics
// would be; only tests set them.
std::map<QString, int>& widerFaces() {
  static std::map<QString, int> m;
  return m;
}
int widthPercent(const std::string& face) {
  const std::map<QString, int>& m = widerFaces();
  if (m.empty()) return 100;
  auto it = m.find(familyFor(face));
  return it == m.end() ? 100 : it->second;
}

bool inScreenPixels(const LogFont& lf) { return lf.lfScale > 0 && lf.lfScale < 1; }

}  // namespace

LogFont inCoordinates(const LogFont& lf) {
  LogFont c = lf;
  c.lfScale = 1.0;
  if (!inScreenPixels(lf)) return c;
  auto umrechnen = [&](int32_t v) {
    if (v == 0) return v;
    const int32_t w = int32_t(std::lround(double(v) * lf.lfScale));
    return w != 0 ? w : (v > 0 ? 1 : -1);
  };
  c.lfHeight = umrechnen(lf.lfHeight);
  c.lfWidth = umrechnen(lf.lfWidth);
  return c;
}

namespace {

// The same description read in its own units: the font at its size in the
// screen's pixels.
LogFont inOwnUnits(const LogFont& lf) {
  LogFont c = lf;
  c.lfScale = 1.0;
  return c;
}

// The kernel makes a font for every change of size or direction; a font of
// one description is built once.
QFont makeQFont(const LogFont& lf) {
  if (inScreenPixels(lf)) return makeQFont(inCoordinates(lf));
  using Key = std::tuple<std::string, int32_t, int32_t, int32_t, uint8_t, uint8_t, uint8_t, int>;
  static std::map<Key, QFont> cache;
  Key key{lf.lfFaceName, lf.lfHeight, lf.lfWidth, lf.lfWeight, lf.lfItalic, lf.lfUnderline, lf.lfStrikeOut,
          widthPercent(lf.lfFaceName)};
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  if (cache.size() >= 512) cache.clear();
  return cache.emplace(key, buildQFont(lf)).first->second;
}

QFont buildQFont(const LogFont& lf) {
  QFont f(familyFor(lf.lfFaceName));
  // Outlines hinted across only: advances stay those of the design, so that
  // glyphs sit where the kernel's fractional advances put them.
  f.setStyleStrategy(QFont::PreferAntialias);
  f.setHintingPreference(QFont::PreferVerticalHinting);
  f.setWeight(QFont::Weight(std::clamp(lf.lfWeight <= 0 ? 400 : lf.lfWeight, 1, 1000)));
  f.setItalic(lf.lfItalic);
  f.setUnderline(lf.lfUnderline);
  f.setStrikeOut(lf.lfStrikeOut);
  int h = std::abs(lf.lfHeight);
  if (h == 0) h = 16;
  if (lf.lfHeight > 0) {
    // A positive height is the cell height: scale the character size to it.
    f.setPixelSize(h);
    const QRawFont r = rawFontOf(f);
    const int cell = r.isValid() ? qRound(r.ascent()) + qRound(r.descent())
                                 : QFontMetrics(f).ascent() + QFontMetrics(f).descent();
    f.setPixelSize(std::max(1, int(std::lround(double(h) * h / std::max(1, cell)))));
  } else {
    f.setPixelSize(h);
  }
  const int breiter = widthPercent(lf.lfFaceName);
  if (breiter != 100) f.setStretch(breiter);
  if (lf.lfWidth > 0) {
    // The width asked for against the face's fractional average: a narrow
    // width at a small size then still comes out as the share asked for.
    const double avg = std::max(0.01, QFontMetricsF(f).averageCharWidth());
    f.setStretch(std::clamp(int(std::lround(breiter * double(lf.lfWidth) / avg)), 1, 4000));
  }
  return f;
}

QString textOf(Hdc dc, const std::string& text) {
  QString s = QString::fromStdString(text);
  return live(dc->font) && dc->font->symbol ? symbolToGreek(s) : s;
}

void metricsOf(const QFont& f, TextMetric& tm) {
  const QRawFont r = rawFontOf(f);
  if (r.isValid()) {
    tm.tmAscent = qRound(r.ascent());
    tm.tmDescent = qRound(r.descent());
    tm.tmExternalLeading = std::max(0, qRound(r.leading()));
    tm.tmAveCharWidth = qRound(r.averageCharWidth());
    tm.tmMaxCharWidth = qRound(r.maxCharWidth());
  } else {
    QFontMetrics fm(f);
    tm.tmAscent = fm.ascent();
    tm.tmDescent = fm.descent();
    tm.tmExternalLeading = std::max(0, fm.leading());
    tm.tmAveCharWidth = fm.averageCharWidth();
    tm.tmMaxCharWidth = fm.maxWidth();
  }
  tm.tmHeight = tm.tmAscent + tm.tmDescent;
  // The leading inside the cell: the cell less the character size.
  tm.tmInternalLeading = std::max(0, tm.tmHeight - f.pixelSize());
  tm.tmFirstChar = 32;
  tm.tmLastChar = 0xFFFC;
}

// The outlines of a font for glyph runs and its metrics, kept per font:
// fonts of one size and face are made again and again by the kernel. Each
// engine the font database makes costs a font-configuration match (as much
// as drawing a legend's texts); a face is matched once, and its other sizes
// are that engine scaled, with the same rendering settings, so they draw and
// measure the same. Stretched faces are matched at each size.
QRawFont rawFontOf(const QFont& f) {
  static QHash<QString, QRawFont> cache, faces;
  const QString key = f.key();
  auto it = cache.find(key);
  if (it != cache.end()) return *it;
  if (cache.size() >= 256) cache.clear();
  QRawFont raw;
  if (f.stretch() == QFont::AnyStretch || f.stretch() == QFont::Unstretched) {
    QFont face(f);
    face.setPixelSize(1);
    auto at = faces.find(face.key());
    if (at == faces.end()) at = faces.insert(face.key(), QRawFont::fromFont(f));
    raw = *at;
    if (raw.isValid() && f.pixelSize() > 0) raw.setPixelSize(f.pixelSize());
  } else {
    raw = QRawFont::fromFont(f);
  }
  return *cache.insert(key, raw);
}

const QRawFont& rawFontOf(const Hgdiobj& f) {
  if (!f->raw.isValid()) f->raw = rawFontOf(f->qfont);
  return f->raw;
}

const QRawFont& fineRawFontOf(const Hgdiobj& f) {
  if (!f->fineRaw.isValid()) f->fineRaw = rawFontOf(f->fine);
  return f->fineRaw;
}

// Antialiased lines of an odd width run through pixel centres (a one-pixel
// line on whole coordinates would smear over two rows) and, as aliased ones,
// cover their start pixel but not their end pixel: the segment is moved back
// by half a pixel along itself. Lines of an even width have their edges on
// pixel edges where they are.
QLineF lineFor(Hdc dc, QPoint a, QPoint b, int width) {
  if (!dc->painter->testRenderHint(QPainter::Antialiasing) || std::max(1, width) % 2 == 0) return QLineF(a, b);
  const QPointF d(b - a);
  const double len = std::hypot(d.x(), d.y());
  const QPointF off = QPointF(0.5, 0.5) - (len > 0 ? d * (0.5 / len) : QPointF());
  return QLineF(QPointF(a) + off, QPointF(b) + off);
}

QPen qpenOf(int style, int width, ColorRef color) {
  QPen pen(qcolor(color));
  pen.setWidth(std::max(1, width));
  pen.setCapStyle(width > 1 ? Qt::RoundCap : Qt::FlatCap);
  pen.setJoinStyle(Qt::RoundJoin);
  switch (style) {
    case PS_DASH: pen.setStyle(Qt::DashLine); break;
    case PS_DOT: pen.setStyle(Qt::DotLine); break;
    case PS_DASHDOT: pen.setStyle(Qt::DashDotLine); break;
    case PS_NULL: pen.setStyle(Qt::NoPen); break;
    default: pen.setStyle(Qt::SolidLine); break;
  }
  return pen;
}

// The pen and the brush reach the painter when something is drawn: the
// drawing code selects several of them for every object, and each one set
// on the painter costs.
void flushPen(Hdc dc) {
  if (!dc->penPending) return;
  dc->penPending = false;
  Hgdiobj p = live(dc->pen) ? dc->pen : stockPen();
  const DcImpl::PenLook look{p->style == PS_NULL ? PS_NULL : p->style, p->style == PS_NULL ? 0 : p->width,
                             p->style == PS_NULL ? 0 : p->color};
  if (look == dc->painterPen && !g_direct) return;
  dc->painterPen = look;
  if (p->style == PS_NULL) {
    paintState(dc, [](QPainter& p) { p.setPen(Qt::NoPen); });
    return;
  }
  paintState(dc, [pen = p->qpen](QPainter& p) { p.setPen(pen); });
}

void flushBrush(Hdc dc) {
  if (!dc->brushPending) return;
  dc->brushPending = false;
  Hgdiobj b = live(dc->brush) ? dc->brush : stockBrush();
  const int64_t look = b->nullBrush ? int64_t(1) << 32 : int64_t(b->color);
  if (look == dc->painterBrush && !g_direct) return;
  dc->painterBrush = look;
  if (b->nullBrush)
    paintState(dc, [](QPainter& p) { p.setBrush(Qt::NoBrush); });
  else
    paintState(dc, [c = qcolor(b->color)](QPainter& p) { p.setBrush(c); });
}

// Drawn directly, every selection goes to the painter at once.
void applyPen(Hdc dc) {
  dc->penPending = true;
  if (g_direct) flushPen(dc);
}

void applyBrush(Hdc dc) {
  dc->brushPending = true;
  if (g_direct) flushBrush(dc);
}

void applyRop(Hdc dc) {
  const bool xorMode = dc->rop == R2_NOTXORPEN;
  paintState(dc, [xorMode](QPainter& p) {
    p.setCompositionMode(xorMode ? QPainter::RasterOp_NotSourceXorDestination : QPainter::CompositionMode_SourceOver);
    p.setRenderHint(QPainter::Antialiasing, !xorMode);
    p.setRenderHint(QPainter::TextAntialiasing, !xorMode);
  });
}

void applyClip(Hdc dc) { dc->clipPending = true; }

// What the recorder of a metafile context needs to know besides the coordinates.
DcState drawState(Hdc dc) {
  DcState s;
  Hgdiobj p = live(dc->pen) ? dc->pen : stockPen();
  s.penStyle = p->style;
  s.penWidth = p->width;
  s.penColor = p->color;
  Hgdiobj b = live(dc->brush) ? dc->brush : stockBrush();
  s.brushNull = b->nullBrush;
  s.brushColor = b->color;
  Hgdiobj f = live(dc->font) ? dc->font : stockFont();
  s.font = &f->lf;
  s.qfont = &f->qfont;
  s.rop = dc->rop;
  s.bkMode = dc->bkMode;
  s.bkColor = dc->bkColor;
  s.textColor = dc->textColor;
  s.fillMode = dc->fillMode;
  s.clip = dc->clipped ? &dc->clip : nullptr;
  return s;
}

// The painter's state from the context's, when a painter starts on it.
void startPainting(Hdc dc) {
  dc->hairlines.clear();
  dc->page.clear();  // a new painter starts a new page
  dc->painterPen = {};
  dc->painterBrush = -1;
  dc->clipKnown = false;
  paintState(dc, [](QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
  });
  applyPen(dc);
  applyBrush(dc);
  if (dc->rop != R2_COPYPEN) applyRop(dc);
  applyClip(dc);
}

Hdc makeDc(QImage* image, bool owns, Hwnd w) {
  Hdc dc = handles::make(new DcImpl);
  dc->kind = w ? DcImpl::Kind::window : DcImpl::Kind::image;
  dc->image = image;
  dc->ownsImage = owns;
  dc->window = w;
  dc->painter = std::make_unique<QPainter>(image);
  dc->font = stockFont();
  startPainting(dc);
  liveDcs().insert(dc);
  return dc;
}

void freeDc(Hdc h) {
  DcImpl* dc = h.get();
  if (!dc) return;
  flushHairlines(h);
  if (dc->onDelete) std::exchange(dc->onDelete, nullptr)();
  liveDcs().erase(h);
  handles::release(h);
  if (dc->painter && dc->painter->isActive()) dc->painter->end();
  dc->painter.reset();
  if (dc->ownsImage) delete dc->image;
  delete dc;
}

// What a widget shows is kept in the screen's pixels: the widget's size times
// its device pixel ratio. Painters on such an image work in the widget's own
// (device-independent) coordinates.
qreal ratioOf(const QWidget* w) { return w->devicePixelRatioF() > 0 ? w->devicePixelRatioF() : 1.0; }
QSize pixelsOf(const QWidget* w) {
  const QSize logical(std::max(1, w->width()), std::max(1, w->height()));
  return (QSizeF(logical) * ratioOf(w)).toSize().expandedTo(QSize(1, 1));
}

// A maximised window's image is several megabytes, and fresh memory faulted
// in page by page costs more than the first paint into it. The caller fills
// it.
QImage widgetImage(const QWidget* w) {
  const QSize px = pixelsOf(w);
  const qsizetype stride = qsizetype(px.width()) * 4;
  QImage img;
  try {
    std::shared_ptr<uint8_t[]> rows = newPixelRows(size_t(stride) * size_t(px.height()), false);
    auto* halter = new std::shared_ptr<uint8_t[]>(rows);
    img = QImage(rows.get(), px.width(), px.height(), stride, QImage::Format_RGB32,
                 [](void* h) { delete static_cast<std::shared_ptr<uint8_t[]>*>(h); }, halter);
    if (img.isNull()) delete halter;
  } catch (const std::bad_alloc&) {
  }
  img.setDevicePixelRatio(ratioOf(w));
  return img;
}

bool fitsWidget(const QImage& img, const QWidget* w) {
  return img.devicePixelRatio() == ratioOf(w) && img.size() == pixelsOf(w);
}

QImage* backingOf(Hwnd w) {
  HostWidget* h = clientOf(w);
  if (!h) return nullptr;
  if (h->backing.isNull() || !fitsWidget(h->backing, h)) {
    QImage img = widgetImage(h);
    img.fill(h->palette().color(QPalette::Window));
    h->backing = img;
  }
  return &h->backing;
}

// Image pixels are device pixels; contexts count in device-independent ones.
QPoint devicePixel(const QImage& img, int x, int y) {
  const qreal r = img.devicePixelRatio();
  if (r == 1.0) return QPoint(x, y);
  return QPoint(int(std::floor((x + 0.5) * r)), int(std::floor((y + 0.5) * r)));
}

}  // namespace

bool isSymbolFace(const std::string& face) {
  return QString::fromStdString(face).trimmed().compare(QStringLiteral("Symbol"), Qt::CaseInsensitive) == 0;
}

Hdc beginPaint(Hwnd w) {
  QImage* img = backingOf(w);
  if (!img) return nullptr;
  img->fill(clientOf(w)->palette().color(QPalette::Window));
  return makeDc(img, false, w);
}

void endPaint(Hwnd w, Hdc dc) {
  freeDc(dc);
  if (HostWidget* h = clientOf(w)) h->update();
}

Hdc getDC(Hwnd w) {
  if (!w) return makeDc(new QImage(1, 1, QImage::Format_RGB32), true, nullptr);
  QImage* img = backingOf(w);
  return img ? makeDc(img, false, w) : nullptr;
}

void releaseDC(Hwnd w, Hdc dc) {
  freeDc(dc);
  if (HostWidget* h = clientOf(w)) h->update();
}

Hdc createWidgetImageDC(QWidget* w, ColorRef background) {
  auto* img = new QImage(widgetImage(w));
  img->fill(qcolor(background));
  return makeDc(img, true, nullptr);
}

Hdc createImageDC(int width, int height, ColorRef background) {
  auto* img = new QImage(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
  img->fill(qcolor(background));
  return makeDc(img, true, nullptr);
}

void deleteDC(Hdc dc) { freeDc(dc); }

int dcWidth(Hdc dc) {
  if (!dc.get()) return 0;
  if (dc->image) return int(std::lround(dc->image->deviceIndependentSize().width()));
  return dc->device ? dc->device->width() : 0;
}
int dcHeight(Hdc dc) {
  if (!dc.get()) return 0;
  if (dc->image) return int(std::lround(dc->image->deviceIndependentSize().height()));
  return dc->device ? dc->device->height() : 0;
}

double pixelRatio(Hdc dc) {
  if (!valid(dc)) return 1.0;
  const qreal r = dc->image ? dc->image->devicePixelRatio() : dc->device ? dc->device->devicePixelRatioF() : 1.0;
  return r > 0 && std::isfinite(r) ? double(r) : 1.0;
}

ColorRef getPixel(Hdc dc, int x, int y) {
  if (!dc.get() || !dc->image) return 0xFFFFFFFF;
  flushHairlines(dc);
  const QPoint px = devicePixel(*dc->image, x + dc->origin.x(), y + dc->origin.y());
  if (!dc->image->valid(px)) return 0xFFFFFFFF;
  return colorref(dc->image->pixel(px));
}

bool saveDCImage(Hdc dc, const std::string& pngPath) {
  if (!dc.get() || !dc->image) return false;
  flushHairlines(dc);
  return dc->image->save(QString::fromStdString(pngPath), "PNG");
}

Hpen createPen(int style, int width, ColorRef color) {
  Hgdiobj o = handles::make(new GdiObject(GdiObject::Kind::pen));
  o->style = style;
  o->width = std::max(0, width);
  o->color = color;
  o->qpen = qpenOf(o->style, o->width, o->color);
  return o;
}

Hbrush createSolidBrush(ColorRef color) {
  Hgdiobj o = handles::make(new GdiObject(GdiObject::Kind::brush));
  o->color = color;
  return o;
}

Hbrush nullBrush() { return stockNullBrush(); }

Hfont createFontIndirect(const LogFont& lf) {
  Hgdiobj o = handles::make(new GdiObject(GdiObject::Kind::font));
  o->lf = lf;
  if (o->lf.lfFaceName.size() > 31) o->lf.lfFaceName.resize(31);
  o->qfont = makeQFont(o->lf);
  if (inScreenPixels(o->lf)) o->fine = makeQFont(inOwnUnits(o->lf));
  o->symbol = isSymbolFace(lf.lfFaceName);
  return o;
}

Hrgn createRectRgn(int left, int top, int right, int bottom) {
  Hgdiobj o = handles::make(new GdiObject(GdiObject::Kind::region));
  QRect r(QPoint(std::min(left, right), std::min(top, bottom)),
          QPoint(std::max(left, right) - 1, std::max(top, bottom) - 1));
  o->path.addRect(r);
  return o;
}

Hrgn createPolygonRgn(const std::vector<Point>& pts, int fillMode) {
  Hgdiobj o = handles::make(new GdiObject(GdiObject::Kind::region));
  QPolygon poly;
  for (const Point& p : pts) poly << QPoint(p.x, p.y);
  o->path.addPolygon(poly);
  o->path.closeSubpath();
  o->path.setFillRule(fillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill);
  return o;
}

int combineRgn(Hrgn dest, Hrgn a, Hrgn b, int mode) {
  if (!live(dest) || !live(a) || dest->kind != GdiObject::Kind::region) return 0;
  if (mode == RGN_COPY) {
    dest->path = a->path;
    return 1;
  }
  if (!live(b)) return 0;
  dest->path = mode == RGN_AND ? a->path.intersected(b->path) : a->path.united(b->path);
  return 1;
}

bool deleteObject(Hgdiobj obj) {
  GdiObject* o = obj.get();
  if (!o || o->stock) return false;
  // A selected object is not deleted behind a context's back.
  for (Hdc dc : liveDcs())
    if (dc->pen == obj || dc->brush == obj || dc->font == obj) return false;
  handles::release(obj);
  delete o;
  return true;
}

Hgdiobj selectObject(Hdc dc, Hgdiobj obj) {
  // A printer context takes its objects before the job starts, as on the
  // screen; its painter picks them up when the job begins.
  const bool waiting = dc.get() && dc->kind == DcImpl::Kind::device && !valid(dc);
  if ((!valid(dc) && !waiting) || !live(obj)) return nullptr;
  if (waiting && obj->kind == GdiObject::Kind::region) return nullptr;
  Hgdiobj old = nullptr;
  switch (obj->kind) {
    case GdiObject::Kind::pen:
      old = dc->pen ? dc->pen : stockPen();
      dc->pen = obj;
      if (!waiting) applyPen(dc);
      break;
    case GdiObject::Kind::brush:
      old = dc->brush ? dc->brush : stockBrush();
      dc->brush = obj;
      if (!waiting) applyBrush(dc);
      break;
    case GdiObject::Kind::font:
      old = dc->font;
      dc->font = obj;
      break;
    case GdiObject::Kind::region:
      selectClipRgn(dc, obj);
      return nullptr;
  }
  return old;
}

int selectClipRgn(Hdc dc, Hrgn rgn) {
  if (!valid(dc)) return 0;
  if (!rgn) {
    dc->clipped = false;
  } else {
    if (!live(rgn) || rgn->kind != GdiObject::Kind::region) return 0;
    dc->clipped = true;
    dc->clip = rgn->path;
  }
  applyClip(dc);
  return 1;
}

int setROP2(Hdc dc, int rop) {
  if (!valid(dc)) return 0;
  int old = dc->rop;
  dc->rop = rop;
  applyRop(dc);
  return old;
}

int setBkMode(Hdc dc, int mode) {
  if (!valid(dc)) return 0;
  int old = dc->bkMode;
  dc->bkMode = mode;
  return old;
}

ColorRef setBkColor(Hdc dc, ColorRef c) {
  if (!valid(dc)) return 0xFFFFFFFF;
  ColorRef old = dc->bkColor;
  dc->bkColor = c;
  return old;
}

ColorRef setTextColor(Hdc dc, ColorRef c) {
  if (!valid(dc)) return 0xFFFFFFFF;
  ColorRef old = dc->textColor;
  dc->textColor = c;
  return old;
}

int setPolyFillMode(Hdc dc, int mode) {
  if (!valid(dc)) return 0;
  int old = dc->fillMode;
  dc->fillMode = mode;
  return old;
}

bool setViewportOrg(Hdc dc, int x, int y) {
  if (!valid(dc)) return false;
  dc->origin = QPoint(x, y);
  paintState(dc, [t = QTransform::fromTranslate(x, y)](QPainter& p) { p.setWorldTransform(t); });
  return true;
}

bool moveToEx(Hdc dc, int x, int y, Point* old) {
  if (!valid(dc)) return false;
  if (old) *old = {dc->pos.x(), dc->pos.y()};
  dc->pos = QPoint(x, y);
  return true;
}

bool lineTo(Hdc dc, int x, int y) {
  if (!valid(dc)) return false;
  QPoint a = dc->pos, b(x, y);
  dc->pos = b;
  Hgdiobj p = live(dc->pen) ? dc->pen : stockPen();
  if (p->style == PS_NULL || a == b) return true;
  // Qt's aliased raster lines leave out the end pixel of a thin line as the
  // drawing code expects (joined lines meet without overlap; XOR depends on it).
  // Lines of one pixel are drawn each on its own however they are handed
  // over, so they wait for the next other call; wider ones are stroked as
  // one shape per call, which would change where they overlap.
  if (p->style == PS_SOLID && p->width <= 1 && !g_direct) {
    flushClip(dc);  // the painter's clip and pen are this line's
    flushPen(dc);
    dc->hairlines.push_back(lineFor(dc, a, b, p->width));
  } else {
    paint(dc, [l = lineFor(dc, a, b, p->width)](QPainter& p) { p.drawLine(l); });
  }
  if (DcRecorder* r = dcRecorder(dc)) r->line(drawState(dc), {a.x(), a.y()}, {b.x(), b.y()});
  return true;
}

bool polyline(Hdc dc, const std::vector<Point>& pts) {
  if (!valid(dc) || pts.empty()) return false;
  Hgdiobj p = live(dc->pen) ? dc->pen : stockPen();
  // Patterned pens restart their pattern on every line, and XOR strokes must
  // not change where wide lines overlap: those go line by line.
  if (p->style != PS_SOLID || dc->rop == R2_NOTXORPEN) {
    moveToEx(dc, pts[0].x, pts[0].y);
    for (size_t i = 1; i < pts.size(); ++i) lineTo(dc, pts[i].x, pts[i].y);
    return true;
  }
  // The lines exactly as lineTo places them, handed over in one call; a
  // repeated point draws nothing, as a line of no length does.
  // Buffers kept from call to call: a drawing makes many short polylines.
  static std::vector<QPoint> q;
  static std::vector<QLineF> linien;
  q.assign(1, QPoint(pts[0].x, pts[0].y));
  for (size_t i = 1; i < pts.size(); ++i)
    if (QPoint b(pts[i].x, pts[i].y); b != q.back()) q.push_back(b);
  dc->pos = q.back();
  if (q.size() < 2) return true;
  linien.clear();
  for (size_t i = 1; i < q.size(); ++i) linien.push_back(lineFor(dc, q[i - 1], q[i], p->width));
  if (kept(dc))
    paint(dc, [l = linien](QPainter& pa) { pa.drawLines(l.data(), int(l.size())); });
  else
    paint(dc, [](QPainter& pa) { pa.drawLines(linien.data(), int(linien.size())); });
  if (DcRecorder* r = dcRecorder(dc)) {
    const DcState s = drawState(dc);
    for (size_t i = 1; i < q.size(); ++i) r->line(s, {q[i - 1].x(), q[i - 1].y()}, {q[i].x(), q[i].y()});
  }
  return true;
}

bool polygon(Hdc dc, const Point* pts, int count) {
  if (!valid(dc) || !pts || count < 2) return false;
  QPolygon poly;
  poly.reserve(count);
  for (int i = 0; i < count; ++i) poly << QPoint(pts[i].x, pts[i].y);
  paint(dc, [poly, rule = dc->fillMode == WINDING ? Qt::WindingFill : Qt::OddEvenFill](QPainter& p) {
    p.drawPolygon(poly, rule);
  });
  if (DcRecorder* r = dcRecorder(dc)) r->polygon(drawState(dc), pts, count);
  return true;
}

bool rectangle(Hdc dc, int left, int top, int right, int bottom) {
  if (!valid(dc)) return false;
  paint(dc, [r = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1))](QPainter& p) { p.drawRect(r); });
  if (DcRecorder* r = dcRecorder(dc)) r->rectangle(drawState(dc), {left, top, right, bottom});
  return true;
}

bool ellipse(Hdc dc, int left, int top, int right, int bottom) {
  if (!valid(dc)) return false;
  paint(dc, [r = QRect(QPoint(left, top), QPoint(right - 1, bottom - 1))](QPainter& p) { p.drawEllipse(r); });
  if (DcRecorder* r = dcRecorder(dc)) r->ellipse(drawState(dc), {left, top, right, bottom});
  return true;
}

bool fillRect(Hdc dc, const Rect& r, Hbrush brush) {
  if (!valid(dc) || !live(brush) || brush->nullBrush) return false;
  paint(dc, [q = QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)), c = qcolor(brush->color)](
                QPainter& p) { p.fillRect(q, c); });
  if (DcRecorder* rec = dcRecorder(dc)) rec->fillRect(drawState(dc), r, brush->color);
  return true;
}

namespace {

// The clip of a text: the rectangle within the context's clip region, set on
// the painter's own clip (no region arithmetic per text).
struct TextClip {
  bool on = false;
  QRect rect;
  Qt::ClipOperation op = Qt::ReplaceClip;
  void apply(QPainter& p) const {
    if (on) p.setClipRect(rect, op);
  }
};

TextClip textClip(Hdc dc, uint32_t options, const Rect* clip) {
  TextClip c;
  if (!(options & ETO_CLIPPED) || !clip) return c;
  c.on = true;
  c.rect = QRect(QPoint(clip->left, clip->top), QPoint(clip->right - 1, clip->bottom - 1));
  c.op = dc->clipped ? Qt::IntersectClip : Qt::ReplaceClip;
  return c;
}

}  // namespace

bool extTextOut(Hdc dc, int x, int y, uint32_t options, const Rect* clip, const std::string& text) {
  if (!valid(dc)) return false;
  Hgdiobj f = live(dc->font) ? dc->font : stockFont();
  QString s = textOf(dc, text);
  QFontMetrics fm(f->qfont);
  const bool opaque = dc->bkMode == OPAQUE;
  paint(dc, [s, c = textClip(dc, options, clip), font = f->qfont, x, y, angle = f->lf.lfEscapement / 10.0,
             box = QRect(0, 0, fm.horizontalAdvance(s), fm.height()), ascent = fm.ascent(), opaque,
             bk = qcolor(dc->bkColor), ink = qcolor(dc->textColor)](QPainter& p) {
    p.save();
    c.apply(p);
    p.setFont(font);
    p.translate(x, y);
    if (angle != 0) p.rotate(-angle);
    if (opaque) p.fillRect(box, bk);
    p.setPen(ink);
    p.drawText(0, ascent, s);
    p.restore();
  });
  if (DcRecorder* r = dcRecorder(dc)) r->text(drawState(dc), x, y, options, clip, s.toStdString());  // as drawn
  return true;
}

bool extTextOutRun(Hdc dc, double x, double y, uint32_t options, const Rect* clip, const std::string& text,
                   const std::vector<double>& origins) {
  if (!valid(dc)) return false;
  Hgdiobj f = live(dc->font) ? dc->font : stockFont();
  const QList<uint> codes = textOf(dc, text).toUcs4();
  const qsizetype n = std::min<qsizetype>(codes.size(), qsizetype(origins.size()));
  if (n <= 0) return true;
  // A font in a scaled screen's pixels is drawn in them: below, lengths are
  // in the font's units and the painter scales them to coordinates.
  const bool fein = inScreenPixels(f->lf) && f->fine.pixelSize() > 0;
  const double massstab = fein ? f->lf.lfScale : 1.0;
  const QFont& font = fein ? f->fine : f->qfont;
  const QRawFont& raw = fein ? fineRawFontOf(f) : rawFontOf(f);
  const double ascent = raw.isValid() ? qRound(raw.ascent()) : QFontMetrics(font).ascent();
  const double height = raw.isValid() ? raw.ascent() + raw.descent() : QFontMetricsF(font).height();
  const double angle = f->lf.lfEscapement / 10.0;

  // Glyphs of the font itself; characters it lacks go through the text
  // layout with its font fallback.
  QString chars;
  chars.reserve(n);
  std::vector<qsizetype> of;
  std::vector<qsizetype> fallback;
  for (qsizetype i = 0; i < n; ++i) {
    if (codes[i] <= 0xFFFF && !QChar::isSurrogate(char32_t(codes[i]))) {
      chars.append(QChar(char16_t(codes[i])));
      of.push_back(i);
    } else {
      fallback.push_back(i);
    }
  }
  QList<quint32> glyphs(chars.size());
  int count = int(chars.size());
  if (!raw.isValid() || !raw.glyphIndexesForChars(chars.constData(), int(chars.size()), glyphs.data(), &count) ||
      count != chars.size()) {
    glyphs.fill(0);
    count = int(chars.size());
  }
  QList<quint32> runGlyphs;
  QList<QPointF> runPositions;
  runGlyphs.reserve(count);
  runPositions.reserve(count);
  for (int j = 0; j < count; ++j) {
    if (glyphs[j] == 0) {
      if (!chars[j].isSpace()) fallback.push_back(of[size_t(j)]);
      continue;
    }
    runGlyphs.push_back(glyphs[j]);
    runPositions.push_back(QPointF(origins[size_t(of[size_t(j)])] / massstab, ascent));
  }

  double boxWidth = 0;
  if (dc->bkMode == OPAQUE) {
    const uint last = codes[n - 1];
    boxWidth = origins[size_t(n - 1)] / massstab +
               QFontMetricsF(font).horizontalAdvance(QString::fromUcs4(reinterpret_cast<const char32_t*>(&last), 1));
  }
  QGlyphRun run;
  if (!runGlyphs.isEmpty()) {
    run.setRawFont(raw);
    run.setGlyphIndexes(runGlyphs);
    run.setPositions(runPositions);
    run.setUnderline(font.underline());
    run.setStrikeOut(font.strikeOut());
  }
  QList<QPair<QPointF, QString>> loose;
  for (qsizetype i : fallback) {
    const uint c = codes[i];
    loose.append(
        {QPointF(origins[size_t(i)] / massstab, ascent), QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1)});
  }
  const QRectF box(0, 0, boxWidth, height);
  TextClip c = textClip(dc, options, clip);
  // A clip rectangle around all the ink changes nothing and is left out:
  // each clip costs a clip pass, and a PDF page writes the context's clip
  // out again after it.
  if (c.on && loose.isEmpty() && !run.isEmpty() && !run.underline() && !run.strikeOut()) {
    QTransform t;
    t.translate(x, y);
    if (angle != 0) t.rotate(-angle);
    if (fein) t.scale(massstab, massstab);
    auto innen = [&](QRectF ink) {
      if (box.width() > 0) ink |= box;
      return QRectF(c.rect).contains(t.mapRect(ink).adjusted(-2, -2, 2, 2));
    };
    // The glyphs' own boxes cost a glyph load each: first a box two ems
    // wider on every side than the glyphs' places, which holds their ink.
    const double em = 2.0 * std::max(1, font.pixelSize());
    double links = runPositions.front().x(), rechts = links;
    for (const QPointF& at : runPositions) {
      links = std::min(links, at.x());
      rechts = std::max(rechts, at.x());
    }
    if (innen(QRectF(QPointF(links - em, ascent - em), QPointF(rechts + em, ascent + em))) ||
        innen(run.boundingRect()))
      c.on = false;
  }
  paint(dc, [c, x, y, angle, fein, massstab, box, bk = qcolor(dc->bkColor), ink = qcolor(dc->textColor), run, loose,
             font](QPainter& p) {
    // Without a clip or a font to set, the transform and pen are set back by
    // hand: a restore writes the whole state to a PDF page at once, while
    // changes made by hand wait for the next drawing and merge with its own
    // (the sheet's PDF page: a fifth smaller).
    const bool vonhand = !c.on && loose.isEmpty();
    const QTransform vorher = vonhand ? p.worldTransform() : QTransform();
    const QPen stift = vonhand ? p.pen() : QPen();
    if (!vonhand) p.save();
    c.apply(p);
    p.translate(x, y);
    if (angle != 0) p.rotate(-angle);
    if (fein) p.scale(massstab, massstab);
    if (box.width() > 0) p.fillRect(box, bk);
    p.setPen(ink);
    if (!run.isEmpty()) p.drawGlyphRun(QPointF(0, 0), run);
    if (!loose.isEmpty()) {
      p.setFont(font);
      for (const auto& [at, t] : loose) p.drawText(at, t);
    }
    if (!vonhand) {
      p.restore();
      return;
    }
    p.setPen(stift);
    p.setWorldTransform(vorher);
  });

  // A metafile takes the characters one by one at their rounded places, as
  // drawn (symbol letters as the Greek ones).
  if (DcRecorder* r = dcRecorder(dc)) {
    const double rad = angle * 3.14159265358979323846 / 180, c = std::cos(rad), sn = std::sin(rad);
    for (qsizetype i = 0; i < n; ++i) {
      const uint o = codes[i];
      const int cx = int(std::lround(x + origins[size_t(i)] * c)), cy = int(std::lround(y - origins[size_t(i)] * sn));
      r->text(drawState(dc), cx, cy, options, clip,
              QString::fromUcs4(reinterpret_cast<const char32_t*>(&o), 1).toStdString());
    }
  }
  return true;
}

bool textOut(Hdc dc, int x, int y, const std::string& text) { return extTextOut(dc, x, y, 0, nullptr, text); }

Size getTextExtent(Hdc dc, const std::string& text) {
  if (!dc.get()) return {};
  Hgdiobj f = live(dc->font) ? dc->font : stockFont();
  QFontMetrics fm(f->qfont);
  return {fm.horizontalAdvance(textOf(dc, text)), fm.height()};
}

bool getTextMetrics(Hdc dc, TextMetric& tm) {
  if (!dc.get()) return false;
  Hgdiobj f = live(dc->font) ? dc->font : stockFont();
  metricsOf(f->qfont, tm);
  return true;
}

bool fontTextMetrics(const LogFont& lf, TextMetric& tm) {
  metricsOf(makeQFont(lf), tm);
  return tm.tmHeight > 0;
}

void fontAdvances(const LogFont& lf, const std::vector<uint32_t>& codes, std::vector<double>& out) {
  out.assign(codes.size(), 0.0);
  const QFont font = makeQFont(lf);
  const bool symbol = isSymbolFace(lf.lfFaceName);
  // The advances of the font's own glyphs straight from the font (no text
  // shaping per character); a character it lacks is measured through the
  // font fallback of a text layout.
  const QRawFont raw = rawFontOf(font);
  std::unique_ptr<QFontMetricsF> fm;
  for (size_t i = 0; i < codes.size(); ++i) {
    const char32_t c = codes[i];
    // Control characters have no width (and no font is searched for them).
    if (c < 32 || (c >= 0x7F && c < 0xA0) || c > 0x10FFFF) continue;
    QString s = QString::fromUcs4(&c, 1);
    if (symbol) s = symbolToGreek(s);
    quint32 glyph = 0;
    int n = 1;
    if (raw.isValid() && s.size() == 1 && raw.glyphIndexesForChars(s.constData(), 1, &glyph, &n) && n == 1 &&
        glyph != 0) {
      QPointF advance;
      if (raw.advancesForGlyphIndexes(&glyph, &advance, 1)) {
        out[i] = advance.x();
        continue;
      }
    }
    if (!fm) fm = std::make_unique<QFontMetricsF>(font);
    out[i] = fm->horizontalAdvance(s);
  }
}

void fontInkExtent(const LogFont& lf, const std::string& text, double& above, double& below) {
  const QFont font = makeQFont(lf);
  const QString s = QString::fromStdString(text);
  // The union of the glyphs' boxes, as the text layout's tight box makes it;
  // characters the face lacks go through the layout with its font fallback.
  const QRawFont raw = rawFontOf(font);
  QList<quint32> glyphs(s.size());
  int n = int(s.size());
  bool eigen = raw.isValid() && raw.glyphIndexesForChars(s.constData(), int(s.size()), glyphs.data(), &n) &&
               n == s.size();
  double oben = 0, unten = 0;
  for (int i = 0; eigen && i < n; ++i) {
    if (glyphs[i] == 0 || s[i].isSurrogate()) {
      eigen = false;
      break;
    }
    const QRectF b = raw.boundingRect(glyphs[i]);
    oben = i == 0 ? b.top() : std::min(oben, b.top());
    unten = i == 0 ? b.bottom() : std::max(unten, b.bottom());
  }
  if (!eigen || n == 0) {
    const QRectF r = QFontMetricsF(font).tightBoundingRect(s);
    oben = r.top();
    unten = r.bottom();
  }
  above = std::max(0.0, -oben);
  below = std::max(0.0, unten);
}

std::string getTextFace(Hdc dc) {
  if (!dc.get()) return {};
  Hgdiobj f = live(dc->font) ? dc->font : stockFont();
  return f->lf.lfFaceName.empty() ? f->qfont.family().toStdString() : f->lf.lfFaceName;
}

void setFaceWidthForTesting(const std::string& face, int percent) {
  if (percent <= 0 || percent == 100)
    widerFaces().erase(familyFor(face));
  else
    widerFaces()[familyFor(face)] = percent;
}

std::string fontFaceUsed(const std::string& face) {
  LogFont lf;
  lf.lfFaceName = face;
  lf.lfHeight = -16;
  return QFontInfo(makeQFont(lf)).family().toStdString();
}

int getCharWidth(Hdc dc, uint32_t code) {
  if (!dc.get() || code > 0x10FFFF) return 0;
  Hgdiobj f = live(dc->font) ? dc->font : stockFont();
  QFontMetrics fm(f->qfont);
  QString s = QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
  if (f->symbol) s = symbolToGreek(s);
  return fm.horizontalAdvance(s);
}

bool getCharWidths(Hdc dc, uint32_t first, uint32_t last, std::vector<int32_t>& out) {
  out.clear();
  if (!dc.get() || first > last || last > 0x10FFFF) return false;
  Hgdiobj f = live(dc->font) ? dc->font : stockFont();
  QFontMetrics fm(f->qfont);
  out.reserve(last - first + 1);
  for (uint32_t code = first; code <= last; ++code) {
    char32_t c = code;
    QString s = QString::fromUcs4(&c, 1);
    if (f->symbol) s = symbolToGreek(s);
    out.push_back(fm.horizontalAdvance(s));
  }
  return true;
}

std::vector<std::string> fontFamilies() {
  std::vector<std::string> r;
  for (const QString& f : QFontDatabase::families()) r.push_back(f.toStdString());
  return r;
}

namespace {
// Pictures of the formats Qt reads itself are read without asking every
// image plugin first (which loads them all, a good part of the start).
QImage readImage(const std::string& path) {
  const QString name = QString::fromStdString(path);
  const QString suffix = name.section(QLatin1Char('.'), -1).toLower();
  if (suffix == QLatin1String("png") || suffix == QLatin1String("bmp")) {
    QImageReader reader(name, suffix.toLatin1());
    reader.setAutoDetectImageFormat(false);
    QImage img = reader.read();
    if (!img.isNull()) return img;
  }
  return QImage(name);
}
}  // namespace

// A picture "name.png" may have a form for screens of twice the pixel density
// beside it, "name@2x.png": on a scaled screen that one is taken, in the size
// of the first.
Hbitmap loadBitmapFile(const std::string& path) {
  const size_t punkt = path.rfind('.');
  const size_t strich = path.rfind('/');
  const bool skaliert = qGuiApp && qGuiApp->devicePixelRatio() > 1.0;
  if (skaliert && punkt != std::string::npos && (strich == std::string::npos || punkt > strich)) {
    const std::string feinname = path.substr(0, punkt) + "@2x" + path.substr(punkt);
    QImage fein = QFileInfo::exists(QString::fromStdString(feinname)) ? readImage(feinname) : QImage();
    if (!fein.isNull()) {
      fein.setDevicePixelRatio(2.0);
      return handles::make(new BitmapImpl{fein});
    }
  }
  QImage img = readImage(path);
  if (img.isNull()) return nullptr;
  return handles::make(new BitmapImpl{img});
}

Hbitmap createBitmap(int width, int height, ColorRef fill) {
  QImage img(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
  img.fill(qcolor(fill));
  return handles::make(new BitmapImpl{img});
}

Hbitmap createBitmapFromPixels(int width, int height, const uint32_t* argb) {
  if (width <= 0 || height <= 0 || !argb) return nullptr;
  QImage img(width, height, QImage::Format_ARGB32);
  if (img.isNull()) return nullptr;
  for (int y = 0; y < height; ++y)
    std::memcpy(img.scanLine(y), argb + size_t(y) * size_t(width), size_t(width) * 4);
  return handles::make(new BitmapImpl{img});
}

Hbitmap createBitmapFromRows(int width, int height, const std::function<void(int y, uint32_t* row)>& fill) {
  if (width <= 0 || height <= 0 || !fill) return nullptr;
  QImage img(width, height, QImage::Format_ARGB32);
  if (img.isNull()) return nullptr;
  for (int y = 0; y < height; ++y) fill(y, reinterpret_cast<uint32_t*>(img.scanLine(y)));
  return handles::make(new BitmapImpl{img});
}

Hbitmap createBitmapOverRows(int width, int height, size_t stride, RowLayout layout, const uint8_t* rows,
                             const std::vector<uint32_t>& colours, std::shared_ptr<const void> owner) {
  if (width <= 0 || height <= 0 || !rows) return nullptr;
  QImage::Format format = QImage::Format_ARGB32;
  switch (layout) {
    case RowLayout::mono: format = QImage::Format_Mono; break;
    case RowLayout::indexed8: format = QImage::Format_Indexed8; break;
    case RowLayout::bgr24: format = QImage::Format_BGR888; break;
    case RowLayout::argb32: format = QImage::Format_ARGB32; break;
  }
  // The image holds the owner until its last copy goes, wherever copies of
  // it went (a recording, a paint step).
  auto* halter = new std::shared_ptr<const void>(std::move(owner));
  QImage img(rows, width, height, qsizetype(stride), format,
             [](void* h) { delete static_cast<std::shared_ptr<const void>*>(h); }, halter);
  if (img.isNull()) {
    delete halter;
    return nullptr;
  }
  if (layout == RowLayout::mono || layout == RowLayout::indexed8) {
    // Indices past the table show black, on every device.
    QList<QRgb> tabelle(layout == RowLayout::mono ? 2 : 256, 0xFF000000u);
    for (size_t i = 0; i < colours.size() && i < size_t(tabelle.size()); ++i) tabelle[qsizetype(i)] = colours[i];
    img.setColorTable(tabelle);
  }
  return handles::make(new BitmapImpl{img});
}

void deleteBitmap(Hbitmap b) {
  BitmapImpl* impl = b.get();
  handles::release(b);
  delete impl;
}

Size bitmapSize(Hbitmap b) {
  if (!b.get()) return Size{};
  const QSizeF s = b->image.deviceIndependentSize();
  return Size{int(std::lround(s.width())), int(std::lround(s.height()))};
}

namespace {

// The largest image a page is painted again into for a picture drawn with AND.
constexpr double maxReplayPixels = double(1 << 24);

// The page of dc painted again, on white, into an image of the place of the
// rectangle r (logical units), and then step; d receives the rectangle the
// image covers in the page's coordinates without the world transform, the
// ones a step that puts an image back on the page draws in. The replay maps
// them onto the image by its window, so a replayed step may set the world
// transform but must keep the window. False when there is nothing to cover.
template <typename F>
bool replayPage(Hdc dc, const QRect& r, QRect& d, QImage& image, F&& step) {
  flushHairlines(dc);
  flushClip(dc);
  flushPen(dc);
  flushBrush(dc);
  d = dc->painter->worldTransform().mapRect(QRectF(r)).toAlignedRect();
  const QRect pixel = dc->painter->combinedTransform().mapRect(QRectF(r)).toAlignedRect();
  if (d.isEmpty() || pixel.isEmpty()) return false;
  // Finer than the page gains nothing, a huge place is painted coarser.
  const double s = std::min(1.0, std::sqrt(maxReplayPixels / (double(pixel.width()) * double(pixel.height()))));
  image = QImage(std::max(1, int(std::ceil(pixel.width() * s))), std::max(1, int(std::ceil(pixel.height() * s))),
                 QImage::Format_RGB32);
  if (image.isNull()) return false;
  image.fill(Qt::white);
  QPainter q(&image);
  q.setWindow(d);
  q.setViewport(image.rect());
  for (const PaintStep& kept : dc->page) kept(q);
  step(q);
  return true;
}

// A recording context gets what a picture left at its place r (logical
// units) as a bitmap: the image read back, or the page painted again.
void recordShown(Hdc dc, const QRect& r) {
  DcRecorder* rec = dcRecorder(dc);
  if (!rec) return;
  QImage shown;
  if (dc->image) {
    flushHairlines(dc);
    const QRect d = dc->painter->combinedTransform().mapRect(QRectF(r)).toAlignedRect();
    const qreal dpr = dc->image->devicePixelRatio();
    shown = dc->image->copy(QRectF(d.x() * dpr, d.y() * dpr, d.width() * dpr, d.height() * dpr).toAlignedRect());
    shown.setDevicePixelRatio(1.0);
  } else {
    QRect d;
    if (!dc->keepsPage || !replayPage(dc, r, d, shown, [](QPainter&) {})) return;
  }
  if (!shown.isNull()) rec->bitmap(drawState(dc), r.x(), r.y(), r.width(), r.height(), shown);
}

}  // namespace

bool paintPicture(Hdc dc, const Rect& r, const PaintStep& draw) {
  if (!valid(dc)) return false;
  paint(dc, draw);
  recordShown(dc, QRect(r.left, r.top, r.right - r.left, r.bottom - r.top));
  return true;
}

bool stretchBitmap(Hdc dc, int x, int y, int w, int h, Hbitmap b) {
  if (!valid(dc) || !b.get()) return false;
  paint(dc, [r = QRect(x, y, w, h), image = b->image](QPainter& p) { p.drawImage(r, image); });
  if (DcRecorder* r = dcRecorder(dc)) r->bitmap(drawState(dc), x, y, w, h, b->image);
  return true;
}

bool stretchBitmapRop(Hdc dc, int x, int y, int w, int h, Hbitmap b, uint32_t rop) {
  if (rop == SRCNOTXOR) {
    if (!valid(dc) || !b.get()) return false;
    paint(dc, [r = QRect(x, y, w, h), image = b->image](QPainter& p) {
      const QPainter::CompositionMode alt = p.compositionMode();
      p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
      p.drawImage(r, image);
      p.setCompositionMode(alt);
    });
    return true;
  }
  if (rop != SRCAND) return stretchBitmap(dc, x, y, w, h, b);
  if (!valid(dc) || !b.get()) return false;
  const QRect r(x, y, w, h);
  auto und = [r, image = b->image.convertToFormat(QImage::Format_RGB32)](QPainter& p) {
    const QPainter::CompositionMode alt = p.compositionMode();
    p.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
    p.drawImage(r, image);
    p.setCompositionMode(alt);
  };
  if (dc->image) {
    paint(dc, und);
    recordShown(dc, r);
    return true;
  }
  // A page that cannot be read back: below the picture lies what was painted
  // on it so far. That is painted again into an image of the picture's place,
  // the picture goes onto it with AND as onto a screen, and the result is
  // copied onto the page.
  QRect d;
  QImage unten;
  if (!dc->keepsPage || !replayPage(dc, r, d, unten, und)) return stretchBitmap(dc, x, y, w, h, b);
  // Only the world transform is set aside: the window is what places this
  // step when a later picture replays the page into an image of its place.
  paint(dc, [d, unten](QPainter& p) {
    const QTransform t = p.worldTransform();
    p.setWorldTransform(QTransform());
    p.drawImage(QRectF(d), unten);
    p.setWorldTransform(t);
  });
  if (DcRecorder* rec = dcRecorder(dc)) rec->bitmap(drawState(dc), x, y, w, h, unten);
  return true;
}

bool bitBltRop(Hdc dest, int x, int y, Hdc src, uint32_t rop) {
  if (rop != SRCNOTXOR || !valid(dest) || !valid(src) || !src->image || dest == src) return false;
  flushHairlines(src);
  auto blit = [at = QPoint(x, y)](QPainter& p, const QImage& image) {
    const QPainter::CompositionMode alt = p.compositionMode();
    p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
    p.drawImage(at, image);
    p.setCompositionMode(alt);
  };
  // An image a painter is on is copied whole by a QImage copy: only kept
  // steps take one (they must not see later drawing on the source).
  if (kept(dest))
    paint(dest, [blit, image = src->image->copy()](QPainter& p) { blit(p, image); });
  else
    paint(dest, [blit, image = src->image](QPainter& p) { blit(p, *image); });
  return true;
}

Hbitmap bitmapOfDc(Hdc dc) {
  if (!dc.get() || !dc->image) return nullptr;
  flushHairlines(dc);
  QImage copy = dc->image->copy();
  return handles::make(new BitmapImpl{std::move(copy)});
}

bool drawBitmapGreyed(Hdc dc, int x, int y, Hbitmap b) {
  if (!valid(dc) || !b.get()) return false;
  QImage img = b->image.convertToFormat(QImage::Format_RGB32);
  for (int row = 0; row < img.height(); ++row) {
    auto* line = reinterpret_cast<QRgb*>(img.scanLine(row));
    for (int col = 0; col < img.width(); ++col) {
      // Grey of the same lightness, moved halfway towards the light button face.
      int g = qGray(line[col]);
      g = (g + 2 * 192) / 3 + (g > 160 ? 20 : 0);
      g = std::min(g, 255);
      line[col] = qRgb(g, g, g);
    }
  }
  flushHairlines(dc);
  flushClip(dc);
  dc->painter->drawImage(QPoint(x, y), img);
  const Size s = bitmapSize(b);
  if (DcRecorder* r = dcRecorder(dc)) r->bitmap(drawState(dc), x, y, s.cx, s.cy, img);
  return true;
}

}  // namespace plat

#include <QFontDialog>

#include "platform/modal_impl.h"
#include "platform/msgbox.h"

namespace plat {

bool chooseFont(Hwnd owner, LogFont& lf) {
  ModalScope modal(owner);
  ModalResponder* r = modalResponder();
  if (r && !r->showFontDialog()) return r->fontDialog(lf);
  QFontDialog dlg(makeQFont(lf), widgetOf(owner));
  // What the dialog shows for the description: where the named family is not
  // installed, the one that stands in for it.
  const QFont shown = dlg.currentFont();
  bool ok = false;
  if (r) {
    // Shown, the test answers as the user would; no event loop of its own, so
    // that nothing left in the queue ends it first.
    dlg.show();
    activate(&dlg);
    FontDialogView v;
    v.shown = shown.family().toStdString();
    r->fontDialogShown(v);
    if (!v.pick.empty()) {
      QFont f = dlg.currentFont();
      f.setFamily(QString::fromStdString(v.pick));
      dlg.setCurrentFont(f);
    }
    ok = v.ok;
    dlg.hide();
  } else {
    ok = dlg.exec() == QDialog::Accepted;
  }
  if (!ok) return false;
  // Only what the user changed is taken: a family left as shown keeps the
  // name the description holds, so that a file names the font it named.
  const QFont chosen = r ? dlg.currentFont() : dlg.selectedFont();
  if (chosen.family() != shown.family()) lf.lfFaceName = chosen.family().left(31).toStdString();
  if (chosen.weight() != shown.weight()) lf.lfWeight = chosen.weight();
  if (chosen.italic() != shown.italic()) lf.lfItalic = chosen.italic();
  if (chosen.underline() != shown.underline()) lf.lfUnderline = chosen.underline();
  if (chosen.strikeOut() != shown.strikeOut()) lf.lfStrikeOut = chosen.strikeOut();
  return true;
}

}  // namespace plat

namespace plat {

void dialogDrawBitmap(Hwnd dlg, int x, int y, Hbitmap b) {
  if (!isWindow(dlg) || !dlg->painter || !b.get()) return;
  dlg->painter->drawImage(QPoint(x, y), b->image);
}

}  // namespace plat

namespace plat {

void setPaintLog(std::vector<PaintStep>* log) { g_paintLog = log; }
void setDirectPainting(bool on) { g_direct = on; }

QImage* imageOfDc(Hdc dc) {
  if (!dc.get()) return nullptr;
  flushHairlines(dc);
  return dc->image;
}
QPainter* painterOfDc(Hdc dc) {
  if (!valid(dc)) return nullptr;
  flushHairlines(dc);
  flushClip(dc);  // the caller draws
  return dc->painter.get();
}

Hdc makeDeviceDc(QPaintDevice* device, std::function<void()> onDelete) {
  Hdc dc = handles::make(new DcImpl);
  dc->kind = DcImpl::Kind::device;
  dc->device = device;
  dc->keepsPage = true;
  dc->onDelete = std::move(onDelete);
  dc->font = stockFont();
  liveDcs().insert(dc);
  return dc;
}

bool beginDevicePaint(Hdc dc) {
  if (!dc.get() || !dc->device) return false;
  if (dc->painter && dc->painter->isActive()) return true;
  dc->painter = std::make_unique<QPainter>();
  if (!dc->painter->begin(dc->device)) {
    dc->painter.reset();
    return false;
  }
  startPainting(dc);
  return true;
}

void restoreDevicePaint(Hdc dc) {
  if (valid(dc)) startPainting(dc);
}

void finishDevicePage(Hdc dc) {
  if (valid(dc)) flushHairlines(dc);
}

void endDevicePaint(Hdc dc) {
  if (!dc.get()) return;
  flushHairlines(dc);
  if (dc->painter && dc->painter->isActive()) dc->painter->end();
  dc->painter.reset();
  dc->page.clear();
}

QPaintDevice* deviceOfDc(Hdc dc) { return dc.get() ? dc->device : nullptr; }

}  // namespace plat
