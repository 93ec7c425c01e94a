#pragma once
// The program started with a new data set, for tests of the shell's
// commands; a user at the keyboard answers the dialogs of the start.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/befehle.h"
#include "app/talvernoskarde.h"
#include "bedienung.h"
#include "cadmodel/objekt.h"
#include "minicad/kopcad.h"
#include "platform/printer.h"
#include "platform/window.h"
#include "util/systemabfragen.h"
#include "plot/texte.h"
#include "util/globale.h"
#include "util/schriftslots.h"

namespace shelltest {

// The text "Zwei" on the page drawing in the stroke font of this file, loaded
// into the first slot that holds no font; that slot, or -1.
inline int schrifttextanlegen(const std::string& schrift) {
  int slot = 2;
  while (slot < schriftslotanzahl && schriftvektor[size_t(slot)] && schriftvektor[size_t(slot)]->charsetgeladen) ++slot;
  if (slot >= schriftslotanzahl || !zeichensatzladennr(false, slot, schrift)) {
    ADD_FAILURE() << "no slot for " << schrift;
    return -1;
  }
  ttexte_mincad t;
  texte_mincad_vorbelegen(t);
  t.s_s_t = "Zwei";
  t.x1 = 20;
  t.y1 = 200;
  t.chsetnr = uint8_t(slot);
  mykopcad->CObjektliste->addtext(t);
  return slot;
}

// The print-to-PDF printer as chosen in the set-up, its mode changed first by
// anpassen; false when the layer does not offer it.
inline bool pdfdruckerwaehlen(const std::function<void(plat::DevMode&)>& anpassen = {}) {
  plat::DevMode m;
  plat::DevNames n;
  if (!plat::printerSelection(plat::pdfPrinterName, m, n)) return false;
  if (anpassen) anpassen(m);
  druckerdevmode = m;
  druckerdevnames = n;
  return true;
}

class Programm : public ::testing::Test {
 protected:
  void SetUp() override {
    anfang = std::make_unique<Bedienung>();
    ASSERT_TRUE(programmanfang());
    plat::processEvents();
    plat::sendMessage(hauptfenster, plat::WM_COMMAND, bef_neu, 0);
  }
  void TearDown() override {
    // The editor switched off, so that it does not come back with the next test's data set.
    if (mykopcad && mykopcad->aktiv()) plat::sendMessage(hauptfenster, plat::WM_COMMAND, bef_mincad, 0);
    programmschluss();
  }
  tvktest::TempDir tmp;
  std::unique_ptr<Bedienung> anfang;
};

}  // namespace shelltest
