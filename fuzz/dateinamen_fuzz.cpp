// File names as the program takes them apart and spells them: folder part,
// shortened display path, the spelling on disk, a free "Noname" name, the
// help target, and the fields of '#' lines.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzzhilfe.h"
#include "util/dateien.h"
#include "util/gutil.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzhilfe::starten();
  fuzzhilfe::textsaaten("name", {"\x01/home/nutzer/Daten/Wand 1.tvk_lsw", "\x02Wand.tvk_lsw", "\x03" "C:\\Daten\\x.tvk_lsw",
                                 "\x04/", "\x05" "a#b#c", "\x06Hilfe.chm", "\x07../../x", "\x08/tmp/Ärger.tvk_lsw"});
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  if (groesse < 1) return 0;
  const int n = daten[0] % 80;
  std::string name(reinterpret_cast<const char*>(daten + 1), groesse - 1);
  // Names stay inside the scratch folder half of the time, so that the disk
  // spelling and the free-name search meet real files.
  if (n % 2) name = fuzzhilfe::ordner() + name;
  const std::string ordner = verzeichnisteil(name);
  FUZZ_PRUEFE(ordner.size() <= name.size(), name);
  FUZZ_PRUEFE(name.compare(0, ordner.size(), ordner) == 0, name);
  (void)pfadkuerzen(name, n);
  std::string lang;
  langerpfadname(name, lang);
  pfadschreibweise(name, lang);
  (void)dateiexistiert(name);
  if (name.find('\0') == std::string::npos && n % 4 == 1) (void)freierdateiname(name);
  (void)hilfeziel(name, n % 3 == 0);
  for (int k = 0; k < 4; ++k) (void)textfeld(name, k + n % 7 - 2, '#');
  return 0;
}
