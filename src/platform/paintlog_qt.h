#pragma once
// Internal to the platform layer (and the benchmarks that measure it): while
// a log is set, every call that the contexts make on their painters is kept
// as a step, so that a picture can be replayed on a bare QPainter.
#include <functional>
#include <vector>

class QPainter;

namespace plat {

using PaintStep = std::function<void(QPainter&)>;
// nullptr ends logging; the log belongs to the caller.
void setPaintLog(std::vector<PaintStep>* log);

}  // namespace plat
