// The blocks of the data file alone (the first byte picks one): wall, wind,
// steel post, bored pile, vertical check, system drawing and the legend
// boxes. A block read is written, read and written again to the same bytes.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/systemlegende.h"
#include "datensatz.h"
#include "fuzzhilfe.h"
#include "platform/textfile.h"

namespace {

// Pairs a reader with a writer for each block, both working on the global data-set objects.
// Initialisation creates those objects before it fills the table, and each run then takes one
// entry through read, write, read and write by way of scratch files. The objects outlive a run, so
// a block is read into whatever earlier inputs left there.
struct Block {
  const char* name;
  std::function<void(plat::TextFile&)> lesen, schreiben;
};

std::vector<Block> bloecke() {
  // The legend pointer is copied into both closures when the table is built, so the legend objects
  // must exist by then; the other entries look up their global at each call.
  auto legende = [](const char* n, tdateinamenlegende* l) {
    return Block{n, [l](plat::TextFile& f) { l->load(f); }, [l](plat::TextFile& f) { l->save(f); }};
  };
  std::vector<Block> b = {
      {"wand", [](plat::TextFile& f) { mylaermwand->load(f); }, [](plat::TextFile& f) { mylaermwand->save(f); }},
      {"wind", [](plat::TextFile& f) { mywinddruecke->load(f); }, [](plat::TextFile& f) { mywinddruecke->save(f); }},
      {"stahl",
       [](plat::TextFile& f) {
         // This load reports refusal by its return value; throwing turns it into the one signal
         // that lies catches.
         if (!mybodin_en1993->load(f)) throw plat::IoError("refused");
       },
       [](plat::TextFile& f) { mybodin_en1993->save(f); }},
      {"beton", [](plat::TextFile& f) { mydin1054_neu->load(f); }, [](plat::TextFile& f) { mydin1054_neu->save(f); }},
      {"vertikal",
       [](plat::TextFile& f) {
         if (!mynachweisverttrag->load(f)) throw plat::IoError("refused");
       },
       [](plat::TextFile& f) { mynachweisverttrag->save(f); }},
      {"system6", [](plat::TextFile& f) { mysystemlegende->load(f, 6); },
       [](plat::TextFile& f) { mysystemlegende->save(f); }},
      legende("dateiname", mydateinamenlegende),
      legende("ergebnis", myergebnislegende),
      legende("eingabe", myeingabedaten),
      legende("summev", mysummevlegende),
      legende("stahlbeton", mystahlbetonlegende),
      legende("wind", mywindlegende),
  };
  return b;
}

std::vector<Block> alle;

bool lies(const Block& b, const std::string& datei) {
  plat::TextFile f;
  try {
    f.openRead(datei);
    b.lesen(f);
    return true;
  } catch (const plat::IoError&) {
    return false;
  }
}

std::string schreib(const Block& b, const std::string& stamm) {
  const std::string name = fuzzhilfe::ordner() + stamm;
  plat::TextFile f;
  f.create(name);
  b.schreiben(f);
  f.close();
  return fuzzhilfe::lesen(name);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzhilfe::starten();
  fuzzhilfe::datensatzanlegen();
  alle = bloecke();
  if (fuzzhilfe::saatenerbeten()) {
    // The leading byte is the table index, so reordering the entries changes what existing inputs
    // mean. The index in the name keeps the two blocks called "wind" apart, as block_wind1 and
    // block_wind11.
    for (size_t i = 0; i < alle.size(); ++i)
      fuzzhilfe::saat(std::string("block_") + alle[i].name + std::to_string(i), uint8_t(i), schreib(alle[i], "s.txt"));
    // Index 0 is the wall block, which must therefore stay first in the table.
    fuzzhilfe::saat("wand_alt", 0, fuzzhilfe::lesen(TVK_FUZZ_TESTDATA "laermwand_alt.txt"));
    fuzzhilfe::saatenfertig();
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  if (groesse < 1) return 0;
  // The remainder keeps the index in range: with 12 entries, byte 13 picks entry 1.
  const Block& b = alle[daten[0] % alle.size()];
  const std::string datei = fuzzhilfe::datei("block.txt", daten + 1, groesse - 1);
  // Refusing arbitrary bytes is a valid outcome; only a block that was accepted has to survive the
  // round trip.
  if (!lies(b, datei)) return 0;
  const std::string eins = schreib(b, "eins.txt");
  FUZZ_PRUEFE(lies(b, fuzzhilfe::ordner() + "eins.txt"), std::string(b.name) + ": written block does not load:\n" + eins);
  const std::string zwei = schreib(b, "zwei.txt");
  FUZZ_PRUEFE(eins == zwei, std::string(b.name) + ": " + fuzzhilfe::unterschied(eins, zwei));
  return 0;
}
