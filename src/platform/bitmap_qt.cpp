/*
 * Hands out pictures as 0xAARRGGBB words, rows top down without gaps. The image is read from a
 * file or grabbed from a visible window; both ways end in pixelsOf, and on failure the outputs
 * stay untouched.
 */
#include <QImage>
#include <QWidget>
#include <cstring>

#include "platform/bitmap.h"
#include "platform/window.h"
#include "platform/window_qt.h"

namespace plat {

namespace {
void pixelsOf(QImage img, int& width, int& height, std::vector<uint32_t>& argb) {
  img = img.convertToFormat(QImage::Format_ARGB32);
  width = img.width();
  height = img.height();
  argb.resize(size_t(width) * size_t(height));
  // Copied row by row, since QImage spaces its rows by a stride of its own.
  for (int y = 0; y < height; ++y)
    std::memcpy(argb.data() + size_t(y) * size_t(width), img.constScanLine(y), size_t(width) * 4);
}
}  // namespace

bool readImagePixels(const std::string& path, int& width, int& height, std::vector<uint32_t>& argb) {
  QImage img(QString::fromStdString(path));
  if (img.isNull()) return false;
  pixelsOf(img, width, height, argb);
  return true;
}

bool windowPixels(Hwnd w, int& width, int& height, std::vector<uint32_t>& argb) {
  QWidget* widget = widgetOf(w);
  if (!widget || !widget->isVisible()) return false;
  pixelsOf(widget->grab().toImage(), width, height, argb);
  return true;
}

}  // namespace plat
