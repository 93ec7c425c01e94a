/*
 * Holds the display the engine calls; a silent default keeps the pointer from being null.
 */
#include "calc/anzeige.h"

namespace {

tcalcanzeige stille;
tcalcanzeige* anzeige = &stille;

}  // namespace

tcalcanzeige* setzecalcanzeige(tcalcanzeige* a) {
  tcalcanzeige* alt = anzeige == &stille ? nullptr : anzeige;
  anzeige = a ? a : &stille;
  return alt;
}

tcalcanzeige& calcanzeige() { return *anzeige; }
