// The editor's standard-value file: a refused file changes no pen; a file
// read writes a block that reads back to the same pens and the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzzhilfe.h"
#include "minicad/mincad.h"
#include "platform/textfile.h"
#include "util/globale.h"
#include "util/zahltext.h"

namespace {

// Standard values are compared as the text block they write, before and after the fuzz file is
// loaded. If the block changed, it is loaded again over fresh base values and written a third
// time. The editor lives across runs, so grundwerte puts the pens back before each load.
tmincad* editor = nullptr;

std::string block(tmincad& m, const std::string& stamm) {
  const std::string name = fuzzhilfe::ordner() + stamm;
  plat::TextFile f;
  f.create(name);
  // savestandardwerte gets the file with this heading already in it; the result is loaded again as
  // a complete standard file.
  f.writeLine("MiniCad Standatderte 01");
  m.savestandardwerte(f);
  f.close();
  return fuzzhilfe::lesen(name);
}

void grundwerte(tmincad& m) {
  // Pens count from 1, so breiten[0] goes unused: pen 2 gets width 0.35 and the value 2.
  const float breiten[4] = {0.0f, 0.2f, 0.35f, 0.5f};
  for (size_t i = 1; i <= 3; ++i) {
    m.stifte[i] = {breiten[i], uint8_t(i), 0, 0};
    m.aktrmag[i] = 20.0f;
    m.aktstrichellaenge[i] = 5.0f;
    m.aktmybits1[i] = m.aktartstrichel[i] = 0;
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzhilfe::starten();
  ucollecstarten();
  startordner = fuzzhilfe::ordner();
  editor = new tmincad("Fuzz", nullptr, 3);
  if (fuzzhilfe::saatenerbeten()) {
    grundwerte(*editor);
    fuzzhilfe::saat("standard.std", block(*editor, "saat.std"));
    fuzzhilfe::saatenfertig();
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  tmincad& m = *editor;
  grundwerte(m);
  const std::string vorher = block(m, "vorher.std");
  m.stdname = fuzzhilfe::datei("fuzz.std", daten, groesse);
  m.standardwerteladen(true);
  const std::string nachher = block(m, "nachher.std");
  if (nachher == vorher) return 0;  // refused, or the same values
  m.stdname = fuzzhilfe::ordner() + "nachher.std";
  // Values left from the first load would otherwise mask one that does not read back.
  grundwerte(m);
  m.standardwerteladen(true);
  const std::string wieder = block(m, "wieder.std");
  FUZZ_PRUEFE(wieder == nachher, fuzzhilfe::unterschied(nachher, wieder));
  return 0;
}
