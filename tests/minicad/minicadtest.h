#pragma once
// Shared set-up of the editor tests: the drawing-model unit reset, a scratch
// start folder and the program folder with the shipped pictures.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "cadmodel/objekt.h"
#include "dialogs/statusbar.h"
#include "minicad/mincad.h"
#include "platform/system.h"
#include "platform/window.h"
#include "plot/texte.h"
#include "testsupport.h"
#include "util/globale.h"
#include "util/schriftslots.h"
#include "util/stifte.h"

namespace minicadtest {

class Editor : public ::testing::Test {
 protected:
  void SetUp() override {
    ucollecstarten();
    startordner = ordner.path().string() + "/";
    programmordner = tvktest::ressourcen();
  }
  void TearDown() override {
    aktmincad = nullptr;
    ucollecstarten();
  }
  tvktest::TempDir ordner;
};

inline plat::LResult leererhost(plat::Hwnd w, uint32_t msg, plat::WParam wp, plat::LParam lp) {
  return plat::defWindowProc(w, msg, wp, lp);
}

// A host that hands the mouse and the keys to the shown editor, as the
// program's sheet window does.
inline plat::LResult editorhost(plat::Hwnd w, uint32_t msg, plat::WParam wp, plat::LParam lp) {
  const int x = static_cast<int16_t>(plat::loword(static_cast<uintptr_t>(lp)));
  const int y = static_cast<int16_t>(plat::hiword(static_cast<uintptr_t>(lp)));
  if (tmincad* m = aktmincad) {
    if (msg == plat::WM_LBUTTONDOWN) return m->wmlbuttondown(x, y) ? 1 : 0;
    if (msg == plat::WM_LBUTTONUP) return m->wmlbuttonup(x, y) ? 1 : 0;
    if (msg == plat::WM_MOUSEMOVE) return m->wmmousemove(x, y) ? 1 : 0;
    if (msg == plat::WM_KEYDOWN) return m->wmkeydown(uint32_t(wp), 0) ? 1 : 0;
  }
  return plat::defWindowProc(w, msg, wp, lp);
}

// An editor shown in a host window of its own (900 x 700, with the status
// bar unless told otherwise) at feature level 2, with the font slots made and
// the model window 0..100 x 0..50 on a sheet window of 1 x 0.5.
class Fenstereditor : public Editor {
 protected:
  // name: the editor's, and its window class is "MincadTest" + name.
  void oeffnen(const std::string& name, bool mitstatusbar = true, plat::WndProc proc = leererhost) {
    plat::registerClass({"MincadTest" + name, 0, proc, plat::rgb(255, 255, 255)});
    haupt = plat::createWindow("MincadTest" + name, "Talvernoskarde", plat::WS_OVERLAPPEDWINDOW | plat::WS_VISIBLE, 20,
                               20, 900, 700, nullptr);
    hauptfenster = haupt;
    if (mitstatusbar) {
      mystatusbar = new tstatusbar(haupt, 3);
      mystatusbar->init();
    }
    mincadversion = 2;
    schriftslotserzeugen();
    clientlinks = clientoben = 0;
    clienthoehe = 500;
    scrolloffsetx = scrolloffsety = 0;
    m = std::make_unique<tmincad>(name, haupt, 3);
    m->show(0);
    m->initgrundwerte("", 0, 0, 0, 100, 50, 0, 0, 1, 0.5, 1.0, 1.0, 210, 297, 0, false);
  }
  void TearDown() override {
    for (int vk : {int(plat::VK_CONTROL), int(plat::VK_MENU), int(plat::VK_LSHIFT), int(plat::VK_SHIFT), int('X'),
                   int('Y')})
      plat::setKeyState(vk, false);
    m.reset();
    schriftslotsaufraeumen();
    delete mystatusbar;
    mystatusbar = nullptr;
    plat::destroyWindow(haupt);
    hauptfenster = nullptr;
    plat::processEvents();
    Editor::TearDown();
  }
  tobjekt_mincad& o(int32_t i) { return *m->CObjektliste->get(i); }
  plat::Hwnd haupt = nullptr;
  std::unique_ptr<tmincad> m;
};

// Appends a line (tuep 0 unless given) on a layer.
inline int32_t linie(tmincad& m, double x1, double y1, double x2, double y2, int32_t ebene, int32_t tuep = 0) {
  tlinie_mincad l;
  linie_mincad_vorbelegen(l);
  l.x1 = x1;
  l.y1 = y1;
  l.x2 = x2;
  l.y2 = y2;
  l.tuep = tuep;
  int32_t i = m.CObjektliste->addline(l);
  m.CObjektliste->get(i)->ebene = ebene;
  return i;
}

}  // namespace minicadtest
