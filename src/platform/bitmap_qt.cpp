#include <QImage>
#include <cstring>

#include "platform/bitmap.h"

namespace plat {

bool readImagePixels(const std::string& path, int& width, int& height, std::vector<uint32_t>& argb) {
  QImage img(QString::fromStdString(path));
  if (img.isNull()) return false;
  img = img.convertToFormat(QImage::Format_ARGB32);
  width = img.width();
  height = img.height();
  argb.resize(size_t(width) * size_t(height));
  for (int y = 0; y < height; ++y)
    std::memcpy(argb.data() + size_t(y) * size_t(width), img.constScanLine(y), size_t(width) * 4);
  return true;
}

}  // namespace plat
