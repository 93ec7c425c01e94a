// The editor's settings file: a refused file changes no setting; a file read
// is written and read back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzzhilfe.h"
#include "minicad/mincad.h"
#include "platform/commondlg.h"
#include "platform/msgbox.h"
#include "util/globale.h"

namespace {

// Settings are compared through their written form: the values are saved before and after the fuzz
// file is loaded, and only a difference leads to a second load, from the harness's own output. One
// editor serves all runs, so grundwerte must run before each load. Dialogs are answered by wahl,
// which is registered before the editor is built.
tmincad* editor = nullptr;

// The save command's dialog names the scratch file.
class Dateiwahl : public plat::ModalResponder {
 public:
  // The default button answers each message box, so a run never waits for a user.
  int messageBox(const plat::MessageBoxRequest& req) override { return req.defaultButton; }
  std::string fileDialog(plat::FileDialogRequest&) override { return datei; }
  std::string datei;
};
Dateiwahl wahl;

std::string geschrieben(tmincad& m, const std::string& stamm) {
  // The name must be set before saving, because fileDialog hands it out as the save target.
  wahl.datei = fuzzhilfe::ordner() + stamm;
  m.einstellungensichern();
  return fuzzhilfe::lesen(wahl.datei);
}

void grundwerte(tmincad& m) {
  m.mitzusatzkoordangabe = 3;
  m.anzkoordstellen = 2;
  m.anzwinkstellen = 1;
  m.einfuegenundverschieben = 6;
  m.bildimmerneuaufbauen = 5;
  grafikimcadordnersuchen = 5;
  auswahlfolgtzeichenebene = false;
  m.ohneshifttaste = 5;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzhilfe::starten();
  plat::setModalResponder(&wahl);
  ucollecstarten();
  startordner = fuzzhilfe::ordner();
  editor = new tmincad("Fuzz", nullptr, 3);
  if (fuzzhilfe::saatenerbeten()) {
    grundwerte(*editor);
    fuzzhilfe::saat("einstellungen.ini", geschrieben(*editor, "saat.ini"));
    fuzzhilfe::saatenfertig();
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  tmincad& m = *editor;
  grundwerte(m);
  const std::string vorher = geschrieben(m, "vorher.ini");
  m.einstname = fuzzhilfe::datei("fuzz.ini", daten, groesse);
  m.einstellungenladen(true);
  const std::string nachher = geschrieben(m, "nachher.ini");
  if (nachher == vorher) return 0;
  m.einstname = fuzzhilfe::ordner() + "nachher.ini";
  // Without this reset, a value the second load fails to take would survive from the first load
  // and hide the difference.
  grundwerte(m);
  m.einstellungenladen(true);
  const std::string wieder = geschrieben(m, "wieder.ini");
  FUZZ_PRUEFE(wieder == nachher, fuzzhilfe::unterschied(nachher, wieder));
  return 0;
}
