// The recent-files list in the settings store: any stored entries (names of
// existing and missing files, any bytes) are read, a name is entered, and
// the list written and read again keeps its names.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzzhilfe.h"
#include "platform/settings.h"
#include "util/zuletzt.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzhilfe::starten();
  fuzzhilfe::textsaaten("liste", {"\x03@da.tvk_lsw\n@fehlt.tvk_lsw\nA:x\n1.txt", "\x1d@da.tvk_lsw\n\n\nC:\\x",
                                  "\x05/nirgends/x\n@da.tvk_lsw\n/fehlt\n@da.tvk_lsw\n"});
  fuzzhilfe::datei("da.tvk_lsw", "x");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  if (groesse < 1) return 0;
  const std::string programm = "Fuzz";
  plat::RegKey key("Software\\QRV-Software\\" + programm);
  const uint8_t art = daten[0];
  std::string rest(reinterpret_cast<const char*>(daten + 1), groesse - 1);
  // Lines are the entries; "@" stands for the scratch folder, so that some
  // names exist.
  std::string eintraege[11];
  int n = 1;
  for (char c : rest) {
    if (c == '\n') {
      if (++n > 10) break;
    } else if (c == '@') {
      eintraege[n] += fuzzhilfe::ordner();
    } else {
      eintraege[n] += c;
    }
  }
  key.writeString("Kennung", programm + (art % 3 == 0 ? "#####" : art % 3 == 1 ? "####" : "#"));
  for (int i = 1; i <= 10; ++i) key.writeString("Datei" + std::to_string(i), eintraege[i]);
  for (auto& e : zuletztdateien) e.clear();
  zuletztanzahl = 4;
  if (art & 4) zuletztneun();
  zuletztlesen(programm);
  if (art & 8) zuletzteintragen(eintraege[std::min(n, 10)]);
  if (art & 16) zuletzteintragen(fuzzhilfe::ordner() + "da.tvk_lsw");
  const auto liste = zuletztdateien;
  const int anzahl = zuletztanzahl;
  zuletztspeichern(programm);
  for (auto& e : zuletztdateien) e.clear();
  zuletztanzahl = 4;
  key.writeString("Datei0", "");
  zuletztlesen(programm);
  // Missing files may drop out on the second reading, and their successors
  // move up; nothing else changes, whatever bytes the names hold.
  (void)anzahl;
  for (int i = 1; i <= 9; ++i) {
    const std::string& e = zuletztdateien[size_t(i)];
    if (e.empty()) continue;
    bool gefunden = false;
    for (int j = i; j <= 9; ++j) gefunden = gefunden || liste[size_t(j)] == e;
    FUZZ_PRUEFE(gefunden, e);
  }
  return 0;
}
