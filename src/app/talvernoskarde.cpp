// The frame and the sheet window. This is the bare frame the program starts
// with; the commands, the sheet and its contents join it as they are built.
#include "app/talvernoskarde.h"

#include "platform/app.h"
#include "platform/window.h"
#include "util/globale.h"
#include "util/menue.h"
#include "util/meldung.h"
#include "util/systemabfragen.h"
#include "util/zuletzt.h"

namespace {

constexpr int kEnde = 101;

void hauptmenueaufbauen(plat::Hwnd fenster) {
  MenuSet set;
  menueanfang(set);
  menuepopup(set, "&Datei", "&Ende|");
  menueaufbauen(fenster, set);
}

plat::LResult blattfensterproc(plat::Hwnd w, uint32_t msg, plat::WParam wp, plat::LParam lp) {
  if (msg == plat::WM_CREATE) programmstart(true, true);
  return plat::defWindowProc(w, msg, wp, lp);
}

plat::LResult hauptfensterproc(plat::Hwnd w, uint32_t msg, plat::WParam wp, plat::LParam lp) {
  switch (msg) {
    case plat::WM_CREATE:
      hauptfenster = w;
      blattfenster = plat::createWindow("ATalvernoskarde", "", plat::WS_CHILD | plat::WS_VISIBLE, 0, 0, 100, 100, w);
      return 0;
    case plat::WM_SIZE:
      if (blattfenster) plat::moveWindow(blattfenster, 0, 0, plat::loword(plat::WParam(lp)), plat::hiword(plat::WParam(lp)));
      return 0;
    case plat::WM_COMMAND:
      if (plat::loword(wp) == kEnde) plat::sendMessage(w, plat::WM_CLOSE, 0, 0);
      return 0;
    case plat::WM_DESTROY:
      blattfenster = nullptr;
      hauptfenster = nullptr;
      plat::postQuitMessage(0);
      return 0;
  }
  return plat::defWindowProc(w, msg, wp, lp);
}

}  // namespace

int hauptprogramm(int argc, char** argv) {
  plat::initApplication(argc, argv);
  programmname = "Talvernoskarde";
  plat::setApplicationName(programmname.c_str());
  plat::registerClass({"Talvernoskarde", plat::CS_VREDRAW | plat::CS_HREDRAW | plat::CS_DBLCLKS, hauptfensterproc});
  plat::registerClass({"ATalvernoskarde", plat::CS_VREDRAW | plat::CS_HREDRAW | plat::CS_DBLCLKS, blattfensterproc});
  zuletztlesen(programmname);
  zuletztneun();
  plat::Hwnd frame =
      plat::createWindow("Talvernoskarde", programmname, plat::WS_OVERLAPPEDWINDOW, -1, -1, 1024, 768, nullptr);
  if (!frame) {
    fehlermeldung("Das Hauptfenster konnte nicht angelegt werden.", true);
    return 1;
  }
  hauptmenueaufbauen(frame);
  plat::showWindow(frame, plat::SW_SHOWMAXIMIZED);
  sanduhr(0);
  int rc = plat::runMessageLoop();
  zuletztspeichern(programmname);
  return rc;
}
