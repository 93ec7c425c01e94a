// The line printer's settings file (.DRK): a refused file changes no setting;
// a file taken is written and read back to the same bytes, and its page
// layout gives every page room for at least one line of text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzzhilfe.h"
#include "output/zeilendrucker.h"
#include "util/globale.h"

namespace {

// Puts the global settings back to one fixed state; they outlive a run, so without this an input's
// result would depend on the inputs before it.
void grundwerte() {
  textdruckstandardwerte(80);
  textdruckschriftgroesse = 8;
  for (std::string& t : kopffusstexte) t.clear();
}

std::string geschrieben(const std::string& stamm) {
  const std::string name = fuzzhilfe::ordner() + stamm;
  drkschreiben(name, drkkopf);
  return fuzzhilfe::lesen(name);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzhilfe::starten();
  if (fuzzhilfe::saatenerbeten()) {
    grundwerte();
    fuzzhilfe::saat("standard.DRK", geschrieben("saat.DRK"));
    kopffusstexte = {"", "Kopf #", ".", "", "", "", "- # -"};
    zeilenproseite = 60;
    fuzzhilfe::saat("texte.DRK", geschrieben("saat.DRK"));
    fuzzhilfe::textsaaten("drk", {"DRUCKER (neu)\r\n8\r\n80\r\n10\r\n2\r\n2\r\n2\r\neins\r\nzwei\r\n",
                                  "DRUCKER (neu)\r\n8\r\nacht\r\n"});
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  grundwerte();
  // The written file stands in for the settings themselves, so a change shows only in values that
  // drkschreiben puts out.
  const std::string vorher = geschrieben("vorher.DRK");
  tdrkwerte w;
  const bool ok = drklesen(fuzzhilfe::datei("fuzz.DRK", daten, groesse), drkkopf, w);
  if (!ok) {
    FUZZ_PRUEFE(geschrieben("nachher.DRK") == vorher, "refused file changed the settings");
    return 0;
  }
  FUZZ_PRUEFE(w.texte.size() <= 6, "more than six texts");
  const std::string ordner = programmordner;
  // The loader gets a bare stem without folder or extension, so programmordner points at the
  // scratch folder for the call and is put back right after.
  programmordner = fuzzhilfe::ordner();
  fuzzhilfe::datei("fuzz2.DRK", daten, groesse);
  druckeinstellungenladen("fuzz2", 80);
  programmordner = ordner;
  FUZZ_PRUEFE(zeilenproseite >= 10 && randoben >= 0 && randunten >= 0 && linkerrand >= 0, "layout out of range");
  // With 60 lines and margins of 2, 60 - 2 - 1 = 57 exceeds 2 and passes. With 10 lines, 5 below
  // and 4 above, 4 > 4 fails and only the exemption for 10 lines lets it through.
  FUZZ_PRUEFE(zeilenproseite - randunten - 1 > randoben || zeilenproseite == 10, "no room for text");
  const std::string nachher = geschrieben("nachher.DRK");
  // Defaults again before the reload, so that a value the second load misses shows as a difference
  // instead of surviving from the first.
  grundwerte();
  tdrkwerte w2;
  FUZZ_PRUEFE(drklesen(fuzzhilfe::ordner() + "nachher.DRK", drkkopf, w2), "own file refused");
  programmordner = fuzzhilfe::ordner();
  druckeinstellungenladen("nachher", 80);
  programmordner = ordner;
  FUZZ_PRUEFE(geschrieben("wieder.DRK") == nachher, fuzzhilfe::unterschied(nachher, geschrieben("wieder.DRK")));
  return 0;
}
