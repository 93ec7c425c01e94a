#include "app/objektdialoge.h"

#include "cadmodel/bittmap.h"
#include "cadmodel/punktdialog.h"
#include "dialogs/koordinatendialoge.h"
#include "imageformats/rastergraphic.h"

namespace {

// Pictures read through the one registry of picture formats.
std::unique_ptr<plat::Bitmap> registerleser(const std::string& name) { return LoadRasterFile(name); }

}  // namespace

void objektdialogeeinrichten() {
  setzepunktdialog(punktkoordinatendialog);
  setzerasterleser(registerleser);
}
