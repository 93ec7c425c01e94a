#pragma once
// Shared set-up of the editor tests: the drawing-model unit reset, a scratch
// start folder and the program folder with the shipped pictures.
#include <gtest/gtest.h>

#include "cadmodel/objekt.h"
#include "minicad/mincad.h"
#include "testsupport.h"
#include "util/globale.h"

namespace minicadtest {

class Editor : public ::testing::Test {
 protected:
  void SetUp() override {
    ucollecstarten();
    startordner = ordner.path().string() + "/";
    programmordner = tvktest::ressourcen();
  }
  void TearDown() override {
    aktmincad = nullptr;
    ucollecstarten();
  }
  tvktest::TempDir ordner;
};

// Appends a line (tuep 0 unless given) on a layer.
inline int32_t linie(tmincad& m, double x1, double y1, double x2, double y2, int32_t ebene, int32_t tuep = 0) {
  tlinie_mincad l;
  linie_mincad_vorbelegen(l);
  l.x1 = x1;
  l.y1 = y1;
  l.x2 = x2;
  l.y2 = y2;
  l.tuep = tuep;
  int32_t i = m.CObjektliste->addline(l);
  m.CObjektliste->get(i)->ebene = ebene;
  return i;
}

}  // namespace minicadtest
