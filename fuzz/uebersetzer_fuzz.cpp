// Translation files: the German/English file and, when present, the Spanish
// and Russian ones (the input's parts, split at two 0xFF bytes), read by a
// new translator and then used for lookups in every language.
#include <cstddef>
#include <cstdio>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzzhilfe.h"
#include "util/globale.h"
#include "util/uebersetzer.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzhilfe::starten();
  if (fuzzhilfe::saatenerbeten()) {
    const std::string o = TVK_FUZZ_TESTDATA "uebersetzer/";
    fuzzhilfe::saat("tvktest", fuzzhilfe::lesen(o + "Tvktest.qrv") + "\xff\xff" + fuzzhilfe::lesen(o + "Tvktest_es.qrv") +
                                   "\xff\xff" + fuzzhilfe::lesen(o + "Tvktest_ru.qrv"));
    fuzzhilfe::saat("units", fuzzhilfe::lesen(o + "Units.qrv"));
    fuzzhilfe::saatenfertig();
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  std::string_view rest(reinterpret_cast<const char*>(daten), groesse);
  std::string_view teile[3];
  for (int i = 0; i < 3; ++i) {
    // The last part is not searched, so further separators stay inside it. "a", two separators in
    // a row and then "b" give "a", an empty second part and "b": no Spanish file, but a Russian
    // one.
    size_t p = i < 2 ? rest.find("\xff\xff") : std::string_view::npos;
    teile[i] = rest.substr(0, p);
    rest = p == std::string_view::npos ? std::string_view() : rest.substr(p + 2);
    // The parts not reached stay empty, which below means that their files are not written.
    if (p == std::string_view::npos) break;
  }
  const std::string alt = programmordner;
  programmordner = fuzzhilfe::ordner();
  fuzzhilfe::datei("Fuzzuebers.qrv", teile[0]);
  // Language files of the previous input would otherwise still lie in the scratch folder and be
  // read with this one.
  for (const char* endung : {"Fuzzuebers_es.qrv", "Fuzzuebers_ru.qrv"}) std::remove((fuzzhilfe::ordner() + endung).c_str());
  if (!teile[1].empty()) fuzzhilfe::datei("Fuzzuebers_es.qrv", teile[1]);
  if (!teile[2].empty()) fuzzhilfe::datei("Fuzzuebers_ru.qrv", teile[2]);
  {
    // The inner block ends the translator's life before programmordner gets its old value back, so
    // it sees the scratch folder as long as it exists.
    ttranslate t("Fuzzuebers");
    myuebersetzer = &t;
    for (int32_t sprache = 0; sprache <= 4; ++sprache) {
      t.allesuebersetzen_de_uk_es_ru = sprache;
      for (const char* s : {"Datei", "Abstand links", "Breite  :Ende", "", "Übersetzung", "D:Datei"}) {
        std::string r;
        t.uebersetzen(s, 0, r, 1);
        t.uebersetzen(s, 5, r, 2);
        (void)uebersetzedialogteile(s);
        (void)uebersetzegraphik(s);
      }
      (void)uebersetzeenglisch(std::string(teile[0].substr(0, 40)));
      (void)uebersetzespanisch(std::string(teile[0].substr(0, 40)));
      (void)uebersetzerussisch(std::string(teile[0].substr(0, 40)));
    }
    if (!t.tarsk.empty()) t.lesen("", 1);
    // The global points to a local object, so it is cleared before that object goes out of scope.
    myuebersetzer = nullptr;
  }
  programmordner = alt;
  return 0;
}
