// The picture record of older drawing and page-header files: its file name
// comes from the file, so any picture file may be named. Reading never reads
// past its record: loading it and skipping it consume the same lines, and a
// picture read from it is painted without harm.
#include <cstddef>
#include <cstdint>
#include <string>

#include "cadmodel/bittmap.h"
#include "fuzzhilfe.h"
#include "platform/textfile.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzhilfe::starten();
  if (fuzzhilfe::saatenerbeten()) {
    const std::string bild = std::string(TVK_FUZZ_TESTDATA) + "imageformats/gray16.png";
    fuzzhilfe::textsaaten("bildsatz", {"0\n", "1\n/nicht/da.png\n1 2 3 4\n",
                                       "2\n" + bild + "\n 1.5E+0001 2 3 4 6 5\n",
                                       "3\n" + bild + "\n1 2 3 4 5 6 2\nweiter\n"});
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  const std::string name = fuzzhilfe::datei("bildsatz", daten, groesse);
  // A record cut short raises plat::IoError, which the drawing readers turn
  // into a refused file; both ways through the record must agree on it.
  int64_t gelesen = -1, uebersprungen = -1;
  {
    plat::TextFile f;
    f.openRead(name);
    tbittmap b;
    try {
      b.load(f, true, 1.0);
      gelesen = f.line();
    } catch (const plat::IoError&) {
    }
    FUZZ_PRUEFE(!b.keinmalen, "");
    fuzzhilfe::bildbeginnen();
    b.paint(1);
  }
  {
    plat::TextFile f;
    f.openRead(name);
    tbittmap b;
    try {
      b.dummyload(f);
      uebersprungen = f.line();
    } catch (const plat::IoError&) {
    }
  }
  FUZZ_PRUEFE(gelesen == uebersprungen, std::to_string(gelesen) + " / " + std::to_string(uebersprungen));
  return 0;
}
