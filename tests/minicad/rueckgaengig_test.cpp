// Undo gives back what was there: every command that records undo steps,
// driven as the editor's window drives it, is undone to the drawing before
// (object for object, deleted ones included) and redone to the drawing after,
// twice over.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cadmodel/objektliste.h"
#include "cadmodel/undoliste.h"
#include "dialogskript.h"
#include "meldeprotokoll.h"
#include "minicad/mincad.h"
#include "minicadtest.h"
#include "platform/system.h"
#include "platform/textfile.h"
#include "platform/window.h"

using namespace minicadtest;
using namespace dialogskript;
using namespace plat;

namespace {

// Set at the end of the window set-up and cleared first in TearDown. It owns nothing: the
// fixture's m holds the editor, and hostproc falls back to the default handling while this is
// null.
tmincad* g_editor = nullptr;

// The coordinates go through int16_t so that a position left of or above the window stays
// negative: a low word of 0xFFFF becomes -1, not 65535. The key mask in wp is not passed on, and
// neither are key presses, which is why taste() calls the editor directly.
LResult hostproc(Hwnd w, uint32_t msg, WParam wp, LParam lp) {
  const int x = static_cast<int16_t>(loword(static_cast<uintptr_t>(lp)));
  const int y = static_cast<int16_t>(hiword(static_cast<uintptr_t>(lp)));
  if (g_editor) {
    switch (msg) {
      case WM_LBUTTONDOWN: return g_editor->wmlbuttondown(x, y) ? 1 : 0;
      case WM_LBUTTONUP: return g_editor->wmlbuttonup(x, y) ? 1 : 0;
      case WM_LBUTTONDBLCLK: return g_editor->wmlbuttondblclk(x, y) ? 1 : 0;
      case WM_RBUTTONDOWN: return g_editor->wmrbuttondown(x, y) ? 1 : 0;
      case WM_RBUTTONUP: return g_editor->wmrbuttonup(x, y) ? 1 : 0;
      case WM_MOUSEMOVE: return g_editor->wmmousemove(x, y) ? 1 : 0;
      default: break;
    }
  }
  return defWindowProc(w, msg, wp, lp);
}

// DXF pairs of group code and value: one LINE on layer 0 from (0, 0), codes 10 and 20, to (40,
// 20), codes 11 and 21.
const char* eine_linie = "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n40\n21\n20\n0\nENDSEC\n0\nEOF\n";

class Rueckgaengig : public Fenstereditor {
 protected:
  // Opens the editor with this file's hostproc and writes the two files that the load and import
  // commands read, a DXF file and a drawing file. The drawing on screen is not made here but anew
  // for each command by zeichnungbeginnen().
  void SetUp() override {
    Editor::SetUp();
    grundteiler = zoomteiler = 1.0;
    oeffnen("Undo", true, hostproc);
    // Model 0..99.75 x 0..49.875 on 798 x 399 pixels: one pixel is 0.125.
    m->initgrundwerte("", 0, 0, 0, 99.75, 49.875, 0, 0, 0.0625, 0.03125, 1.0, 1.0, 210, 297, 0, false);
    // Only now do mouse messages reach the editor; those sent while the window was being made got
    // the default handling.
    g_editor = m.get();
    writeFileBytes(ordner.file("linie.dxf"), eine_linie);
    // A second editor without a window, used only to write quelle.mcd. Its two lines lie at x 80
    // to 90 and y 5 to 12, clear of the objects that zeichnungbeginnen() draws.
    tmincad q("Quelle", nullptr, 3);
    linie(q, 80, 5, 90, 8, 1);
    linie(q, 80, 9, 90, 12, 1);
    TextFile f;
    f.create(ordner.file("quelle.mcd"));
    q.save(f, false);
    f.close();
  }
  void TearDown() override {
    // Must come before the base TearDown, which deletes the editor and then destroys the window: a
    // message arriving in between would otherwise go to a deleted object.
    g_editor = nullptr;
    Fenstereditor::TearDown();
  }

  // A line on layer 1 and one on layer 2, a text, a square polygon and a
  // rectangle; no steps, nothing selected.
  void zeichnungbeginnen() {
    m->nullsetzen();
    m->setzeartcad(MCbewegen_);
    // The order of adding fixes the indices the commands rely on: 0 the line on layer 1, 1 the
    // line on layer 2, 2 the text, 3 the polygon, 4 the rectangle. Add new objects at the end, and
    // away from x 35 to 45, y 3 to 8, where the drawing commands work.
    linie(*m, 10, 10, 30, 10, 1);
    linie(*m, 50, 20, 70, 20, 2);
    ttexte_mincad t;
    t.s_s_t = "Wand";
    t.x1 = 20;
    t.y1 = 30;
    t.gross = 5;
    m->CObjektliste->get(m->CObjektliste->addtext(t))->ebene = 1;
    tpolygon_mincad p;
    for (auto [x, y] : {std::pair{60.0, 30.0}, {70.0, 30.0}, {70.0, 40.0}, {60.0, 40.0}}) p.pyg.add(x, y);
    m->CObjektliste->get(m->CObjektliste->addpolygon(p))->ebene = 1;
    linie(*m, 5, 40, 15, 46, 1, 1);
    // Set last, since the test later expects the command to have turned this to false; without it
    // a command that leaves the flag alone would go unnoticed.
    m->objektesave = true;
  }

  // With 0.125 model units to a pixel, coordinates that are multiples of 0.125 lie a whole number
  // of pixels from the model's edge: 17.5 is 140 pixels. Other values would be rounded and make
  // the drags inexact.
  int32_t px(double x) const { return m->pixelausmodellx(x); }
  int32_t py(double y) const { return m->pixelausmodelly(y); }
  // sendMessage returns only after hostproc has run, so the editor has dealt with one mouse
  // message before the next is sent.
  void sende(uint32_t msg, int32_t x, int32_t y, WParam wp) { sendMessage(haupt, msg, wp, makelparam(x, y)); }
  void druecke(double x, double y) { sende(WM_LBUTTONDOWN, px(x), py(y), MK_LBUTTON); }
  void ziehe(double x, double y) { sende(WM_MOUSEMOVE, px(x), py(y), 0); }
  void lasse(double x, double y) { sende(WM_LBUTTONUP, px(x), py(y), MK_LBUTTON); }
  void klick(double x, double y) {
    druecke(x, y);
    lasse(x, y);
  }
  void doppelklick(double x, double y) { sende(WM_LBUTTONDBLCLK, px(x), py(y), MK_LBUTTON); }
  // Four moves at equal steps, the last one on the target: from x 35 to 45 they go to 37.5, 40,
  // 42.5 and 45. The button is then let go where the last move ended.
  void zug(double x1, double y1, double x2, double y2) {
    druecke(x1, y1);
    for (int k = 1; k <= 4; ++k) ziehe(x1 + (x2 - x1) * k / 4, y1 + (y2 - y1) * k / 4);
    lasse(x2, y2);
  }
  void rechtszug(double x1, double y1, double x2, double y2) {
    sende(WM_RBUTTONDOWN, px(x1), py(y1), MK_RBUTTON);
    ziehe((x1 + x2) / 2, (y1 + y2) / 2);
    ziehe(x2, y2);
    sende(WM_RBUTTONUP, px(x2), py(y2), MK_RBUTTON);
  }
  // A grip taken at (sx, sy) and dragged in one move to (x, y).
  void griffziehen(int32_t sx, int32_t sy, int32_t x, int32_t y) {
    // These are pixels, not model units as in zug(), because grips lie a fixed number of pixels
    // off the selection. The move without a button comes first so that the pointer is over the
    // grip before the press.
    sende(WM_MOUSEMOVE, sx, sy, 0);
    sende(WM_LBUTTONDOWN, sx, sy, MK_LBUTTON);
    sende(WM_MOUSEMOVE, x, y, 0);
    sende(WM_LBUTTONUP, x, y, MK_LBUTTON);
  }
  // The held keys are set only for the length of the call, so that Ctrl from one command does not
  // change the clicks of the next.
  bool taste(uint32_t vk, std::initializer_list<int> gehalten = {}) {
    for (int g : gehalten) setKeyState(g, true);
    const bool r = m->wmkeydown(vk, 0);
    for (int g : gehalten) setKeyState(g, false);
    return r;
  }
  // Commands go to the editor's own back window, not to the host window that takes the mouse.
  void befehl(int32_t id) { sendMessage(m->hhwndback, WM_COMMAND, WParam(id), 0); }
  // Marks objects without the mouse, so the flag that something is selected and the selection's
  // outline have to be brought up to date by hand. Earlier marks are not cleared; it counts on a
  // fresh drawing with nothing selected.
  void waehleaus(std::initializer_list<int32_t> liste) {
    m->setzeartcad(MCbewegen_);
    for (int32_t i : liste) o(i).janein = 1;
    m->setes_ist_was_selektiert(true);
    m->getpaint_sel_umriss(false);
  }

  // The drawing as it stands: a copy of every object, deleted ones included.
  std::vector<tobjekt_mincad> stand() {
    std::vector<tobjekt_mincad> r;
    for (int32_t i = 0; i < m->CObjektliste->Count(); ++i) r.push_back(o(i));
    return r;
  }
  // Object for object as in soll; objects beyond it must be deleted ones
  // (a new object stays in the list when its step is undone).
  void wie(const std::vector<tobjekt_mincad>& soll, const std::string& wann) {
    SCOPED_TRACE(wann);
    const int32_t n = m->CObjektliste->Count();
    // The loop below runs over the list, not over soll, so a list that had become too short would
    // pass without this check.
    ASSERT_GE(n, int32_t(soll.size()));
    for (int32_t i = 0; i < n; ++i) {
      if (size_t(i) >= soll.size()) {
        EXPECT_TRUE(o(i).geloescht) << "object " << i << " is new and live";
        continue;
      }
      const tobjekt_mincad& s = soll[size_t(i)];
      EXPECT_EQ(o(i).art, s.art) << "object " << i;
      // An empty object is compared by its kind alone. If only one of the two is empty, the check
      // of the kind above has already failed.
      EXPECT_TRUE(o(i).art == cl_nichts_ || objektegleich(o(i), s)) << "object " << i;
      EXPECT_EQ(o(i).geloescht, s.geloescht) << "object " << i;
      EXPECT_EQ(o(i).ebene, s.ebene) << "object " << i;
    }
  }
};

// One row of the test: the name goes into the failure trace, and tun carries out the whole
// command, with the answers to its dialogs.
struct Befehl {
  const char* name;
  std::function<void()> tun;
};

}  // namespace

// Each command starts from the same fresh drawing. The state before and after it is copied, and
// undo and redo must then lead to and fro between these two copies.
TEST_F(Rueckgaengig, EveryCommandIsUndoneAndRedoneToTheDrawingItLeft) {
  auto modus = [&](MCtartcad a) {
    m->allesdeselektieren();
    m->setzeartcad(a);
  };
  auto enter = [](Hwnd h) { user::enter(h); };
  // A drawing file loaded onto the layer list's entry by the button named.
  auto aufebeneladen = [&](int eintrag, const char* knopf) {
    modus(MCbewegen_);
    Skript s;
    s.dateien = {ordner.file("quelle.mcd")};
    // The steps are used up in turn, one for each dialog that comes up: the first asks for
    // loading, the second picks the layer entry and presses the button.
    s.schritte = {[](Hwnd h) { klicke(h, "laden"); },
                  [eintrag, knopf](Hwnd h) {
                    waehle(h, "Ebene  1  (", eintrag);
                    klicke(h, knopf);
                  }};
    // The command returns only when its dialogs are closed, so the script can be a local object;
    // it has to exist before the command starts.
    befehl(143);
  };
  // A DXF file imported, the question answered with the button given.
  auto dxfimport = [&](int antwort) {
    tvktest::Meldeprotokoll p;
    // The answer is the number of the button: 1 replaces the drawing and 2 adds to it, as the last
    // two rows of the table use it.
    p.antworten = {antwort};
    Skript s;
    s.dateien = {ordner.file("linie.dxf")};
    s.schritte = {enter, enter};
    befehl(131);
  };
  const std::vector<Befehl> befehle = {
      {"line", [&] { modus(MCsololinie_); zug(35, 3, 45, 8); }},
      {"horizontal line", [&] { modus(MCxlinie_); zug(35, 3, 45, 8); }},
      {"vertical line", [&] { modus(MCylinie_); zug(35, 3, 45, 8); }},
      {"rectangle", [&] { modus(MCrechteck_); zug(35, 3, 45, 8); }},
      {"circle", [&] { modus(MCkreis_); zug(40, 5, 43, 7); }},
      {"chain of lines",
       [&] {
         modus(MCpolyline_);
         for (auto [x, y] : {std::pair{35.0, 3.0}, {40.0, 6.0}, {45.0, 3.0}}) {
           ziehe(x, y);
           klick(x, y);
         }
         // The third click leaves the chain open; it is ended here at the last point, which is
         // given in pixels.
         m->kettebeenden(px(45), py(3), false);
       }},
      {"polygon",
       [&] {
         modus(MCpolyline_);
         // The count is the index the next object will get, 5 in this drawing, so it has to be
         // taken before the first click.
         m->farbpolynr = m->CObjektliste->Count();
         m->binpolygongeschlossen = true;
         for (auto [x, y] : {std::pair{35.0, 3.0}, {45.0, 3.0}, {45.0, 8.0}, {35.0, 8.0}}) klick(x, y);
         m->kettebeenden(px(35), py(8), false);
       }},
      {"Bezier curve",
       [&] {
         modus(MCpolyline_);
         // The state for a new curve is set by hand. Four points make up the curve, so no call of
         // kettebeenden() follows as it does for the chain.
         m->AktBeziernr = 0;
         m->KNobjektnr = -1;
         for (auto [x, y] : {std::pair{35.0, 3.0}, {38.0, 8.0}, {42.0, 8.0}, {45.0, 3.0}}) {
           ziehe(x, y);
           klick(x, y);
         }
       }},
      {"text",
       [&] {
         modus(MCtext_);
         Skript s;
         s.schritte = {[](Hwnd h) {
           user::typeText(el(h, 1), "Neu");
           klicke(h, "&OK");
         }};
         klick(40, 5);
       }},
      {"picture",
       [&] {
         const auto dialog = bildpositionieren;
         bildpositionieren = [](tbittmap& b, int32_t& hinvor, int32_t, bool& geladen) {
           hinvor = 0;
           geladen = true;
           b.dateiname = "bilder/plan.png";
           b.rb += 10;
           b.rh = 5;
           return true;
         };
         modus(MCbitmap_);
         klick(40, 5);
         bildpositionieren = dialog;
       }},
      {"table",
       [&] {
         modus(MCtabelle_);
         Skript s;
         s.schritte = {[](Hwnd h) { klicke(h, "&fertig"); }};
         klick(40, 5);
       }},
      {"diagram",
       [&] {
         modus(MCdiagramm_);
         Skript s;
         s.schritte = {[](Hwnd h) { klicke(h, "&fertig"); }};
         klick(40, 5);
       }},
      {"north arrow",
       [&] {
         modus(MCspezial_);
         m->welchespezialfunktion = 1;
         zug(35, 3, 45, 8);
       }},
      {"paste",
       [&] {
         waehleaus({0, 3});
         taste('C', {VK_CONTROL});
         taste('V', {VK_CONTROL});
       }},
      {"duplicate",
       [&] {
         waehleaus({0, 2});
         Skript s;
         s.schritte = {[](Hwnd h) {
           tippe(h, "Anzahl", "2");
           tippe(h, "dx", "1");
           tippe(h, "dy", "0.5");
           klicke(h, "&OK");
         }};
         m->vervielfaeltigen();
       }},
      {"rotate a quarter turn",
       [&] {
         waehleaus({0, 2, 3, 4});
         Skript s;
         s.schritte = {[](Hwnd h) {
           tippe(h, "Drehwinkel", "90");
           klicke(h, "&OK");
         }};
         m->objektedrehen();
       }},
      {"rotate by the grip",
       [&] {
         modus(MCbewegen_);
         klick(20, 10);
         // The selection's centre is the pivot. The grip is taken 20 pixels below the middle of
         // the lower edge, then led to the lower right and on to the right of the centre: a
         // quarter turn by way of 45 degrees. griffziehen() has only a single move and would leave
         // out the point between.
         const double xm = (m->xsel1 + m->xsel2) / 2, ym = (m->ysel1 + m->ysel2) / 2;
         const int32_t sx = px(xm), sy = py(m->ysel1) + 20;
         sende(WM_MOUSEMOVE, sx, sy, 0);
         sende(WM_LBUTTONDOWN, sx, sy, MK_LBUTTON);
         sende(WM_MOUSEMOVE, px(xm + 10), py(ym - 10), 0);
         sende(WM_MOUSEMOVE, px(xm + 20), py(ym), 0);
         sende(WM_LBUTTONUP, px(xm + 20), py(ym), MK_LBUTTON);
       }},
      {"styles",
       [&] {
         waehleaus({0, 1, 2, 3});
         Skript s;
         s.schritte = {[](Hwnd h) {
           // Several controls of this dialog carry the same label, so the last argument tells
           // which of them is meant.
           klicke(h, "anwenden", 2);
           klicke(h, "anwenden", 6);
           tippe(h, "Stiftbreite", "0.7", 1);
           tippe(h, "Stiftbreite", "1.1", 2);
           klicke(h, "&OK");
         }};
         m->stileaendern();
       }},
      {"move",
       [&] {
         modus(MCbewegen_);
         // The first drag starts on empty ground and draws a frame around both lines, leaving out
         // the text, polygon and rectangle, which start at y 30 or higher. The second takes the
         // selection at (40, 15), midway between the lines, and moves it by 4 and 2.5.
         zug(2, 2, 75, 25);
         zug(40, 15, 44, 17.5);
       }},
      {"scale by a grip",
       [&] {
         modus(MCbewegen_);
         klick(20, 10);
         // Grip 3, the upper right corner, dragged in one move to twice the
         // size: a factor whose inverse is exact.
         const double b = m->xsel2 - m->xsel1, h = m->ysel2 - m->ysel1;
         // The width and height were read beforehand because the drag changes the selection's
         // edges. The grip is taken 4 pixels outside the corner, while the target is the corner's
         // own new place.
         griffziehen(px(m->xsel2) + 4, py(m->ysel2) - 4, px(m->xsel2 + b), py(m->ysel2 + h));
         EXPECT_DOUBLE_EQ(m->xsel2 - m->xsel1, 2 * b);
       }},
      {"scale by the dialog",
       [&] {
         waehleaus({0, 2, 3});
         // The factor and the choices are set beforehand, as the script only confirms the dialog.
         m->zoomfaktor = 2.0;
         m->x_oder_y = 3;
         m->zoomchar = 5;
         Skript s;
         s.schritte = {[](Hwnd h) { klicke(h, "&OK"); }};
         m->zoomeobjekte();
       }},
      {"node move",
       [&] {
         modus(MCknotmove_);
         // The click picks the line by its middle; the drag then takes its right end from (30, 10)
         // to (35, 15).
         klick(20, 10);
         zug(30, 10, 35, 15);
       }},
      {"node moved in its dialog",
       [&] {
         modus(MCknotmove_);
         Skript s;
         s.schritte = {[](Hwnd h) {
           tippe(h, "x", "62");
           klicke(h, "&OK");
         }};
         // (60, 30) is the first corner of the square polygon; inserting and deleting a node below
         // use the same one.
         doppelklick(60, 30);
       }},
      {"node inserted",
       [&] {
         modus(MCknotmove_);
         Skript s;
         s.schritte = {[](Hwnd h) { klicke(h, "einfügen"); }};
         doppelklick(60, 30);
       }},
      {"node deleted",
       [&] {
         modus(MCknotmove_);
         Skript s;
         s.schritte = {[](Hwnd h) { klicke(h, "löschen"); }};
         doppelklick(60, 30);
       }},
      {"property dialog",
       [&] {
         modus(MCsololinie_);
         Skript s;
         s.schritte = {[](Hwnd h) {
           tippe(h, "Stiftbreite", "0.7");
           klicke(h, "&OK");
         }};
         doppelklick(20, 10);
       }},
      {"property dialog deletes",
       [&] {
         modus(MCsololinie_);
         Skript s;
         s.schritte = {[](Hwnd h) { klicke(h, "&löschen"); }};
         doppelklick(20, 10);
       }},
      {"rectangle into a polygon by the property dialog",
       [&] {
         modus(MCrechteck_);
         Skript s;
         s.schritte = {[](Hwnd h) { klicke(h, "in &Polygon umwandeln"); }};
         doppelklick(8, 43);
         // The object has to change its kind in place, at index 4, so that undo must bring back
         // the rectangle under the same index.
         EXPECT_TRUE(o(4).istpolygon());
       }},
      {"line dragged with the right button",
       [&] {
         modus(MCsololinie_);
         // The same editor serves all rows of the table, so the setting is put back for the
         // commands that follow.
         const int32_t ohne = m->ohneshifttaste;
         m->ohneshifttaste = 6;
         rechtszug(20, 10, 24, 15);
         m->ohneshifttaste = ohne;
       }},
      {"text dragged with the right button",
       [&] {
         modus(MCtext_);
         rechtszug(21, 31, 31, 36);
       }},
      {"delete", [&] { waehleaus({0, 2}); taste(VK_DELETE); }},
      {"cut", [&] { waehleaus({1, 3}); taste('X', {VK_CONTROL}); }},
      {"delete by kind",
       [&] {
         modus(MCbewegen_);
         Skript s;
         s.schritte = {[](Hwnd h) {
           // The label contains the number of texts, so this step depends on the drawing having
           // exactly one.
           klicke(h, "1 Text");
           klicke(h, "&OK");
         }};
         m->loeschdialog();
       }},
      {"delete all",
       [&] {
         modus(MCbewegen_);
         tvktest::Meldeprotokoll p;
         p.antworten = {1};
         befehl(103);
       }},
      {"delete a layer",
       [&] {
         modus(MCbewegen_);
         Skript s;
         s.schritte = {[](Hwnd h) {
           klicke(h, "Ebene  2");
           klicke(h, "&OK");
         }};
         m->ebeneloeschen();
       }},
      {"load onto a layer, adding", [&] { aufebeneladen(2, "Hinzu laden"); }},
      {"load onto a layer, replacing", [&] { aufebeneladen(1, "Neu laden"); }},
      {"DXF import, adding", [&] { dxfimport(2); }},
      {"DXF import, replacing", [&] { dxfimport(1); }},
  };
  for (const Befehl& b : befehle) {
    SCOPED_TRACE(b.name);
    zeichnungbeginnen();
    const auto vorher = stand();
    b.tun();
    // Ends the selection the command may have left, before the steps are counted and the result is
    // copied.
    m->allesdeselektieren();
    const int32_t n = m->CUndoliste->Count();
    // With no steps the undo and redo loops would do nothing. The failure is noted and the next
    // command still gets its turn.
    if (n == 0) {
      ADD_FAILURE() << "no step recorded";
      continue;
    }
    EXPECT_FALSE(m->objektesave);
    const auto nachher = stand();
    for (int runde = 1; runde <= 2; ++runde) {
      // A command may record several steps, so all n are taken back before comparing. A refused
      // step ends the whole test, as the states after it would mean nothing.
      for (int32_t k = 0; k < n; ++k) ASSERT_TRUE(m->undoausfuehren());
      EXPECT_EQ(m->CUndoliste->Count(), 0);
      wie(vorher, "undo " + std::to_string(runde));
      for (int32_t k = 0; k < n; ++k) ASSERT_TRUE(m->redoausfuehren());
      EXPECT_EQ(m->CRedoliste->Count(), 0);
      // Redo has to revive the objects already in the list, not append new ones. The comparison
      // below would let surplus objects pass if they were deleted, so the length is checked on its
      // own.
      EXPECT_EQ(m->CObjektliste->Count(), int32_t(nachher.size()));
      wie(nachher, "redo " + std::to_string(runde));
    }
  }
}
