#pragma once
// Internal to the platform layer: the recorder behind metafile contexts. The
// drawing functions of dc_qt.cpp draw as for any context and then hand the
// primitive, with the context's state at that moment, to the context's
// recorder, which writes it as metafile records.
#include <cstdint>
#include <string>

#include "platform/dc.h"

class QFont;
class QImage;
class QPainterPath;

namespace plat {

// What a primitive depends on besides its coordinates.
struct DcState {
  int penStyle = PS_SOLID;
  int penWidth = 0;
  ColorRef penColor = 0;
  bool brushNull = false;
  ColorRef brushColor = rgb(255, 255, 255);
  const LogFont* font = nullptr;  // the selected font's description
  const QFont* qfont = nullptr;   // and the font it is drawn with
  int rop = R2_COPYPEN;
  int bkMode = OPAQUE;
  ColorRef bkColor = rgb(255, 255, 255);
  ColorRef textColor = 0;
  int fillMode = ALTERNATE;
  const QPainterPath* clip = nullptr;  // nullptr: not clipped
};

// Coordinates are device pixels, as the drawing functions receive them; a
// text comes as it is drawn (a symbol face's letters already Greek).
class DcRecorder {
 public:
  virtual ~DcRecorder() = default;
  // lineTo from the current point (not called for a null pen or no length).
  virtual void line(const DcState& s, Point from, Point to) = 0;
  virtual void polygon(const DcState& s, const Point* pts, int count) = 0;
  virtual void rectangle(const DcState& s, const Rect& r) = 0;
  virtual void ellipse(const DcState& s, const Rect& r) = 0;
  virtual void fillRect(const DcState& s, const Rect& r, ColorRef color) = 0;
  virtual void text(const DcState& s, int x, int y, uint32_t options, const Rect* clip, const std::string& text) = 0;
  virtual void bitmap(const DcState& s, int x, int y, int w, int h, const QImage& image) = 0;
};

// The recorder of a metafile context; nullptr for every other context.
DcRecorder* dcRecorder(Hdc dc);

}  // namespace plat
