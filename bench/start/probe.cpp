// The program's start for the start-up benchmark: with a data file on the
// command line up to its first painted sheet, then out at once. With
// "--schreiben <file>" it writes the default data set to that file instead.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/befehle.h"
#include "app/blattzeichnen.h"
#include "app/datendatei.h"
#include "app/talvernoskarde.h"
#include "platform/app.h"
#include "platform/dialog.h"
#include "platform/msgbox.h"
#include "platform/window.h"
#include "util/globale.h"

namespace {

class Nutzer : public plat::ModalResponder {
 public:
  int messageBox(const plat::MessageBoxRequest& r) override { return r.defaultButton; }
  void dialog(plat::Hwnd h) override { plat::user::enter(h); }
};

bool gemalt = false;
void (*namenslegende)() = nullptr;
// The last box of every sheet paint with data.
void ergebnislegende() {
  if (namenslegende) namenslegende();
  gemalt = true;
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  if (argc == 3 && std::strcmp(argv[1], "--schreiben") == 0) {
    char* args[] = {argv[0], nullptr};
    int n = 1;
    plat::initApplication(n, args);
    Nutzer nutzer;
    plat::setModalResponder(&nutzer);
    if (!programmanfang()) return 1;
    plat::sendMessage(hauptfenster, plat::WM_COMMAND, bef_neu, 0);
    datendateischreiben(argv[2]);
    std::fflush(nullptr);
    std::_Exit(0);
  }
  if (argc != 2) return 2;
  plat::initApplication(argc, argv);
  if (!programmanfang()) return 1;
  namenslegende = blatthooks.ergebnislegende;
  blatthooks.ergebnislegende = ergebnislegende;
  for (int i = 0; i < 1000 && !gemalt; ++i) plat::processEvents();
  std::fflush(nullptr);
  std::_Exit(gemalt ? 0 : 3);
}
