#pragma once
// Internal to the platform layer (and the benchmarks that measure it): while
// a log is set, every call that the contexts make on their painters is kept
// as a step, so that a picture can be replayed on a bare QPainter.
#include <functional>
#include <vector>

#include "platform/dc.h"

class QPainter;

namespace plat {

using PaintStep = std::function<void(QPainter&)>;
// nullptr ends logging; the log belongs to the caller.
void setPaintLog(std::vector<PaintStep>* log);

// A picture drawn into the rectangle r of a context by draw, kept as every
// other call is; a recording context records what it left there. False when
// the context cannot be drawn on.
bool paintPicture(Hdc dc, const Rect& r, const PaintStep& draw);

}  // namespace plat
