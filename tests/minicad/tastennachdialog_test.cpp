// The drawing key after a dialog it opened: the user lets Shift go while the
// dialog has the keyboard, and the editor must not go on taking it as held.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "minicad/mincad.h"
#include "minicadtest.h"
#include "platform/dialog.h"
#include "platform/system.h"
#include "platform/window.h"
#include "testsupport.h"
#include "util/globale.h"

using namespace minicadtest;
using namespace plat;

namespace {

// A user who sees each dialog, lets Shift go in it and closes it with Escape.
struct Nutzer : tvktest::Responder {
  bool showDialogs() const override { return true; }
  void dialog(Hwnd dlg) override {
    titel.push_back(getWindowText(dlg));
    if (shiftloslassen) user::keyUp(VK_SHIFT);
    shiftloslassen = false;
    user::keyPress(VK_ESCAPE);
  }
  std::vector<std::string> titel;
  bool shiftloslassen = true;
};

class TastenNachDialog : public Fenstereditor {
 protected:
  void SetUp() override {
    Editor::SetUp();
    oeffnen("TastenNachDialog", true, editorhost);
    linie(*m, 10, 10, 30, 10, 1);
    linie(*m, 10, 30, 30, 30, 1);
    setFocus(haupt);
    processEvents();
  }
  void ikon(int id) {
    user::mouseClick(m->smarticon[size_t(id - 100)]);
    processEvents();
  }
  // A click on the host window at a pixel point.
  void klick(int x, int y) {
    user::mouseClick(haupt, {x, y});
    processEvents();
  }
  Nutzer nutzer;
};

TEST_F(TastenNachDialog, DeleteIconAndAltBackspaceAfterTheDeleteDialog) {
  m->setzeartcad(MCbewegen_);
  o(0).janein = 1;
  m->setes_ist_was_selektiert(true);
  user::keyDown(VK_SHIFT);
  ikon(103);
  ASSERT_EQ(nutzer.titel, std::vector<std::string>{"Löschen"});
  EXPECT_FALSE(o(0).geloescht);
  EXPECT_FALSE(keyDown(VK_SHIFT));

  // A plain click deletes the selection, without the dialog.
  ikon(103);
  EXPECT_EQ(nutzer.titel.size(), 1u);
  EXPECT_TRUE(o(0).geloescht);
  // Alt+Backspace undoes (with Shift it would redo).
  user::keyDown(VK_MENU);
  user::keyPress(VK_BACK);
  user::keyUp(VK_MENU);
  EXPECT_FALSE(o(0).geloescht);
  EXPECT_EQ(m->CRedoliste->Count(), 1);
}

TEST_F(TastenNachDialog, PlainClickInTextModeAfterTheNewTextDialog) {
  m->ohneshifttaste = 6;  // drawing needs the drawing key
  m->setzeartcad(MCtext_);
  user::keyDown(VK_SHIFT);
  klick(300, 200);
  ASSERT_EQ(nutzer.titel.size(), 1u);
  EXPECT_EQ(nutzer.titel[0].rfind("Neuer Text", 0), 0u) << nutzer.titel[0];
  EXPECT_EQ(m->CObjektliste->Count(), 2);
  // Without the drawing key a click in text mode opens nothing.
  klick(300, 200);
  EXPECT_EQ(nutzer.titel.size(), 1u);
  EXPECT_EQ(m->CObjektliste->Count(), 2);
}

}  // namespace
