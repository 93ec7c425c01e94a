// The editor object and its state: names and file names at creation, the
// feature level, the mode names and numbers, the layer sets and their status
// text, the mapping, the foot point, the selection outline and the drawing
// cleared in one undo step.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cadmodel/ebenen.h"
#include "minicad/kopcad.h"
#include "minicad/mincad.h"
#include "meldeprotokoll.h"
#include "minicadtest.h"
#include "util/globale.h"
#include "util/stifte.h"
#include "plot/texte.h"
#include "util/schriftslots.h"
#include "platform/dialog.h"
#include "platform/window.h"

using namespace minicadtest;

// Every file name except datpfad is built from the title, so the long title has to survive uncut
// in each of them. A tkopcad keeps the deskname prefix of tmincad but puts its own _kpf_ endings
// on stdname and einstname.
TEST_F(Editor, NamesAndFileNamesAtCreation) {
  tmincad a("Talvernoskarde mit einem Namen, der länger ist als jeder feste Puffer", nullptr, 3);
  EXPECT_EQ(a.titel, "Talvernoskarde mit einem Namen, der länger ist als jeder feste Puffer");
  EXPECT_EQ(a.deskname, "MINCADCLASS" + a.titel);
  EXPECT_EQ(a.datname, startordner + a.titel + ".mcd");
  EXPECT_EQ(a.datpfad, startordner + "*.mcd");
  EXPECT_EQ(a.stdname, startordner + a.titel + ".qrv_mcd_std");
  EXPECT_EQ(a.einstname, startordner + a.titel + ".qrv_mcd_ini");
  EXPECT_TRUE(a.gesichert());
  EXPECT_EQ(a.stifte[2].penwidth, 0.35f);
  EXPECT_EQ(a.farbpolynr, -1);
  EXPECT_EQ(a.kennung_mincad05, "MINCAD0005");

  tkopcad k("Talvernoskarde", nullptr, 3);
  EXPECT_EQ(k.titel, "Talvernoskarde");
  EXPECT_EQ(k.deskname, "MINCADCLASSTalvernoskarde");
  EXPECT_EQ(k.stdname, startordner + "Talvernoskarde.qrv_kpf_std");
  EXPECT_EQ(k.einstname, startordner + "Talvernoskarde.qrv_kpf_ini");
  EXPECT_EQ(k.getkoordtextsum(), "[mm]");
  // Equal units on both axes collapse into one text. Once settkoordtexty changes only the y unit,
  // both appear, x first, joined by a slash.
  EXPECT_EQ(a.getkoordtextsum(), "[m]");
  a.settkoordtexty("[mm]");
  EXPECT_EQ(a.getkoordtextsum(), "[m]/[mm]");
}

TEST_F(Editor, FeatureLevelAndLayerReset) {
  tmincad m("Ebene", nullptr, 3);
  m.setversion2(false, 3, true, true);
  EXPECT_EQ(mincadversion, 1);
  // Only the first argument differs from the call before, and it alone moves mincadversion from 1
  // to 2. The results land in globals, not in m.
  m.setversion2(true, 3, true, true);
  EXPECT_EQ(mincadversion, 2);
  EXPECT_EQ(mincadstatusbarfeld, 3);
  EXPECT_TRUE(mitmincadzuerstzuletzt);
  // This setter rewrites both layer masks at once: true empties them, false fills them. 1048575 is
  // 2^20 - 1, one bit for each of twenty layers.
  m.setmitmincadzuerstzuletzt(true);
  EXPECT_EQ(m.get_mincad_zuzerst_zuletzt_bits(), 0);
  EXPECT_EQ(m.get_mincad_ebenen_darstellen_bits(), 0);
  m.setmitmincadzuerstzuletzt(false);
  EXPECT_EQ(m.get_mincad_zuzerst_zuletzt_bits(), 1048575);
  EXPECT_EQ(m.get_mincad_ebenen_darstellen_bits(), 1048575);

  // Layers 2 and 5 hidden.
  m.set_mincad_ebenen_darstellen_bits(1048575 - 2 - 16);
  // Layer n owns bit n - 1, so layer 2 is worth 2 and layer 5 is worth 16, which leaves 1048557.
  EXPECT_EQ(m.get_mincad_ebenen_darstellen_bits(), 1048575 - 2 - 16);
  m.mincad_ebenen_darstellen_bits_allesetzen();
  EXPECT_EQ(m.get_mincad_ebenen_darstellen_bits(), 1048575);
  mitmincadebenendarstellen = false;
  // While the global switch is off, a mask of 0 must not show up in the getter, which goes on
  // reporting all layers as visible.
  m.set_mincad_ebenen_darstellen_bits(0);
  EXPECT_EQ(m.get_mincad_ebenen_darstellen_bits(), 1048575);
}

TEST_F(Editor, ModeNamesNumbersAndActivity) {
  tmincad m("Modus", nullptr, 3);
  m.setzeartcad(MCTrimmen_);
  EXPECT_TRUE(m.getaktiv());
  EXPECT_EQ(m.objektname(), "");  // binintrimmenknacken 0
  m.binintrimmenknacken = 1;
  EXPECT_EQ(m.objektname(), "Linie trimmen");
  EXPECT_EQ(m.getartcad(), 6);
  // One mode answers with three numbers depending on the polygon state: 2 while farbpolynr is -1,
  // 12 once it holds a number, and 3 when the polygon is closed. The closed flag wins, since
  // farbpolynr is still 4 at that point.
  m.setzeartcad(MCpolyline_);
  EXPECT_EQ(m.getartcad(), 2);
  m.farbpolynr = 4;
  EXPECT_EQ(m.getartcad(), 12);
  m.binpolygongeschlossen = true;
  EXPECT_EQ(m.getartcad(), 3);
  // The two trailing blanks belong to the expected name.
  EXPECT_EQ(m.objektname(), "Polygon  ");
  // A new mode ends the polygon being drawn.
  m.setzeartcad(MCkreis_);
  EXPECT_EQ(m.farbpolynr, -1);
  EXPECT_FALSE(m.binpolygongeschlossen);
  EXPECT_EQ(m.getartcad(), 9);
  m.setzeartcad(MCnichts_);
  EXPECT_FALSE(m.getaktiv());
  EXPECT_EQ(m.objektname(), "");
  // The idle mode still has a number of its own, 1 and not 0, so getaktiv() is the way to ask
  // whether a mode is running.
  EXPECT_EQ(m.getartcad(), 1);
}

TEST_F(Editor, LayerStatusText) {
  tmincad m("Text", nullptr, 3);
  EXPECT_EQ(m.getebenentext(), "");  // inactive
  m.setzeartcad(MCbewegen_);
  m.aktu_zeichenebene = 3;
  // Selection layer 0 stands for all layers. Its text ends in a blank, while a numbered layer has
  // none.
  m.aktu_auswahlebene = 0;
  EXPECT_EQ(m.getebenentext(), "CAD-Ebenen: 3 / Alle ");
  m.aktu_auswahlebene = 7;
  EXPECT_EQ(m.getebenentext(), "CAD-Ebenen: 3 / 7");
  // With this global set, the text shows the drawing layer 3 in both places, although
  // aktu_auswahlebene still holds 7.
  auswahlfolgtzeichenebene = true;
  EXPECT_EQ(m.getebenentext(), "CAD-Ebenen: 3 / 3");
}

TEST_F(Editor, CountsPerLayerAndClearing) {
  tmincad m("Zaehlen", nullptr, 3);
  linie(m, 0, 0, 1, 1, 4);
  linie(m, 0, 0, 2, 2, 4);
  linie(m, 0, 0, 3, 3, 9);
  // Deleting only marks the object, which stays in the list. Counting must therefore skip it: two
  // lines on layer 4 less one deleted gives 1.
  m.CObjektliste->get(1)->geloescht = true;
  EXPECT_TRUE(m.ebenevorhanden(4));
  EXPECT_EQ(m.anzobjekteproebene[4], 1);
  EXPECT_EQ(m.anzobjekteproebene[9], 1);
  EXPECT_FALSE(m.ebenevorhanden(5));
  // 0 and 21 lie just outside the valid layers 1 to 20 and must be answered with false.
  EXPECT_FALSE(m.ebenevorhanden(0));
  EXPECT_FALSE(m.ebenevorhanden(21));
  // A new editor already counts as saved and has no undo entries, so both are changed first to
  // give nullsetzen something to reset.
  m.objektesave = false;
  m.CUndoliste->addneuesobjekt(false, 0, *m.CObjektliste, *m.CRedoliste);
  m.nullsetzen();
  EXPECT_TRUE(m.keineobjekte());
  EXPECT_TRUE(m.gesichert());
  EXPECT_EQ(m.CUndoliste->Count(), 0);
  EXPECT_EQ(m.CRedoliste->Count(), 0);
}

TEST_F(Editor, MappingAndGrips) {
  tmincad m("Abbildung", nullptr, 3);
  // The pixel conversions depend on these globals as well as on the editor, so they are fixed
  // before initgrundwerte.
  clientlinks = 0;
  clientoben = 0;
  clienthoehe = 500;
  scrolloffsetx = scrolloffsety = 0;
  m.initgrundwerte("", 0, 0, 0, 100, 50, 0, 0, 1, 0.5, 1.0, 1.0, 210, 297, 0, false);
  // The rectangle is 100 by 50 on a 297 by 210 sheet. 100/297 is about 0.337 and 50/210 about
  // 0.238; both axes take the larger scale, so the proportions hold and the whole rectangle fits.
  EXPECT_DOUBLE_EQ(m.mx_mx, 100.0 / 297.0);
  EXPECT_DOUBLE_EQ(m.my_my, 100.0 / 297.0);
  EXPECT_EQ(m.xpp1, 0.0);
  EXPECT_DOUBLE_EQ(m.modellxauspixel(0), 0.0);
  EXPECT_DOUBLE_EQ(m.modellxauspixel(1), zoomteiler / grundteiler * m.fakx);
  // A grip is four pixels wide, expressed in model units: four times the one-pixel step checked
  // above.
  EXPECT_DOUBLE_EQ(m.griffbreitex(), 4 * zoomteiler / grundteiler * m.fakx);
  // The way back has to round: a model value that lands a hair below 17 would become pixel 16 if
  // it were cut off.
  for (int px : {0, 17, 250})
    EXPECT_EQ(m.pixelausmodellx(m.modellxauspixel(px)), px);
  for (int py : {3, 120, 499})
    EXPECT_EQ(m.pixelausmodelly(m.modellyauspixel(py)), py);
  // A model rectangle of zero width: the scale falls back to 1.
  m.initgrundwerte("", 0, 0, 0, 0, 50, 0, 0, 1, 0.5, 1.0, 1.0, 210, 297, 0, false);
  EXPECT_EQ(m.mx_mx, 1.0);
}

TEST_F(Editor, FootPoint) {
  tmincad m("Lot", nullptr, 3);
  double x = -1, y = -1;
  // P is (3, 4) and the line runs from (0, 0) to (10, 0), so the perpendicular meets it at (3, 0).
  // The starting values of -1 show that both results were written.
  ASSERT_TRUE(m.fusspunktberechnen(x, y, 3, 4, 0, 0, 10, 0));
  EXPECT_NEAR(x, 3.0, 1e-12);
  EXPECT_NEAR(y, 0.0, 1e-12);
  // Both ends coincide, so the line has no direction. The call reports false and leaves x and y
  // alone.
  EXPECT_FALSE(m.fusspunktberechnen(x, y, 3, 4, 2, 2, 2, 2));
  EXPECT_NEAR(x, 3.0, 1e-12);  // unchanged
  // 45 degrees: F moves along the line so that PF meets it at that angle.
  m.winkelsenkrechte = 45.0;
  ASSERT_TRUE(m.fusspunktberechnen(x, y, 3, 4, 0, 0, 10, 0));
  // P is 4 above the line, so at 45 degrees F shifts by 4 / tan 45 = 4, from 3 to -1. That lies
  // before the line's start: the foot point is not clamped to the segment.
  EXPECT_NEAR(x, -1.0, 1e-9);
}

TEST_F(Editor, SelectionOutlineOfOneLineHasAMargin) {
  // In the mirrored round the model's x runs from 100 down to 0, yet the outline must come out the
  // same, with xsel1 the smaller value.
  for (bool gespiegelt : {false, true}) {
    tmincad m("Umriss", nullptr, 3);
    clienthoehe = 500;
    if (gespiegelt)
      m.initgrundwerte("", 0, 100, 0, 0, 50, 0, 0, 1, 0.5, 1.0, 1.0, 210, 297, 0, true);
    else
      m.initgrundwerte("", 0, 0, 0, 100, 50, 0, 0, 1, 0.5, 1.0, 1.0, 210, 297, 0, false);
    linie(m, 10, 20, 60, 20, 1);
    m.CObjektliste->get(0)->janein = 1;
    m.getpaint_sel_umriss(false);
    // A horizontal line has no height, so the outline is widened in y on both sides of 20. In x it
    // keeps the exact ends 10 and 60.
    EXPECT_LT(m.ysel1, 20.0) << gespiegelt;
    EXPECT_GT(m.ysel2, 20.0) << gespiegelt;
    EXPECT_EQ(m.xsel1, 10.0);
    EXPECT_EQ(m.xsel2, 60.0);
    // Nothing selected left: the selection goes.
    m.CObjektliste->get(0)->geloescht = true;
    m.KNobjektnr = 5;
    // The deleted line still carries janein = 1, so the check has to look at geloescht too before
    // it drops the stale object number and the selected state.
    m.selektionpruefen();
    EXPECT_EQ(m.KNobjektnr, 0);
    EXPECT_FALSE(m.getes_ist_was_selektiert());
  }
}

TEST_F(Editor, ClearingAllIsOneUndoStep) {
  tmincad m("Alles", nullptr, 3);
  linie(m, 0, 0, 1, 1, 1);
  linie(m, 0, 0, 2, 2, 2);
  linie(m, 0, 0, 3, 3, 3);
  ASSERT_TRUE(m.allesloeschen());
  // Three deletions share one entry, so the single undo below brings all three lines back.
  EXPECT_EQ(m.CUndoliste->Count(), 1);
  for (int32_t i = 0; i < 3; ++i) EXPECT_TRUE(m.CObjektliste->get(i)->geloescht);
  EXPECT_FALSE(m.gesichert());
  m.CUndoliste->undo(1, 1, *m.CObjektliste, *m.CRedoliste);
  for (int32_t i = 0; i < 3; ++i) EXPECT_FALSE(m.CObjektliste->get(i)->geloescht);
  m.nullsetzen();
  // With an empty list there is nothing to delete, and the call says so by returning false.
  EXPECT_FALSE(m.allesloeschen());
}

TEST_F(Editor, UndoResetDeselects) {
  tmincad m("Undo", nullptr, 3);
  linie(m, 0, 0, 1, 1, 1);
  m.CObjektliste->get(0)->janein = 1;
  m.setes_ist_was_selektiert(true);
  m.lbuttonunten = true;
  // The selection is held twice, as a mark on the object and as a flag in the editor. Both have to
  // go together, along with the pressed mouse button.
  m.setzeundo(false);
  EXPECT_EQ(m.CObjektliste->get(0)->janein, 0);
  EXPECT_FALSE(m.getes_ist_was_selektiert());
  EXPECT_FALSE(m.lbuttonunten);
}

TEST_F(Editor, MemoryMessage) {
  // The recorder has to exist before the message is raised.
  tvktest::Meldeprotokoll p;
  tmincad m("Speicher", nullptr, 3);
  m.meldungspeicherplatzmangel();
  ASSERT_EQ(p.meldungen.size(), 1u);
  EXPECT_EQ(p.meldungen[0].caption, "Speicherplatzmangel");
  EXPECT_EQ(p.meldungen[0].text, "Keine weiteren Objekte !|");
  EXPECT_EQ(p.meldungen[0].buttons, "OK      |");
  EXPECT_TRUE(p.meldungen[0].ton);
}

namespace {

// Presses the dialog's first button (OK) and records the boxes.
struct OkBedienung : tvktest::Responder {
  std::vector<std::string> dialoge;
  void dialog(plat::Hwnd dlg) override {
    // The title is read before the click, because pressing OK may close the window.
    dialoge.push_back(plat::getWindowText(dlg));
    plat::user::click(plat::getDlgItem(dlg, iokknopf));
  }
  // Must be set before a dialog opens; 0 is only a placeholder.
  int32_t iokknopf = 0;
};

}  // namespace

TEST_F(Editor, ScalingOnlyTextSizesIsOneUndoStep) {
  tmincad m("Zoom", nullptr, 3);
  // The font slots are shared beyond this editor, so the test fills 0 and 1 itself and releases
  // them at the end.
  for (int32_t slot : {0, 1}) ASSERT_TRUE(zeichensatzladennr(false, slot, tvktest::ressourcen() + "STANDARD.STZ"));
  clienthoehe = 500;
  m.initgrundwerte("", 0, 0, 0, 100, 100, 0, 0, 1, 1, 1.0, 1.0, 210, 297, 0, false);
  linie(m, 10, 10, 20, 30, 1);
  ttexte_mincad t;
  // The defaults go in first; filling them in later would overwrite the size set next.
  texte_mincad_vorbelegen(t);
  t.gross = 2.5f;
  m.CObjektliste->addtext(t);
  // "gar nicht" with the text check box: only the text size changes.
  m.x_oder_y = 0;
  m.zoomchar = 5;
  m.zoomfaktor = 2.0;
  OkBedienung ok;
  ok.iokknopf = 100 + 18;  // the OK button: the eighteenth item
  ASSERT_TRUE(m.zoomeobjekte());
  // The text was added after the line, so it has index 1. Its size goes from 2.5 to 5.0 with
  // factor 2, while the line keeps its coordinates.
  EXPECT_FLOAT_EQ(m.CObjektliste->get(1)->texte->gross, 5.0f);
  EXPECT_EQ(m.CObjektliste->get(0)->getx1(), 10.0);
  EXPECT_EQ(m.CUndoliste->Count(), 1);
  m.CUndoliste->undo(m.mx_mx, m.my_my, *m.CObjektliste, *m.CRedoliste);
  EXPECT_FLOAT_EQ(m.CObjektliste->get(1)->texte->gross, 2.5f);
  EXPECT_FALSE(m.getes_ist_was_selektiert());
  EXPECT_EQ(ok.dialoge, std::vector<std::string>{"Objekte vergrößern / verkleinern"});
  for (int32_t slot : {0, 1}) schriftslotfreigeben(slot);
}

// The fixed point's fields are open only while their radio button is on, and
// follow it while the dialog runs; a closed field keeps the stored point.
TEST_F(Editor, ZoomFixedPointFieldsFollowTheirRadioButton) {
  tmincad m("Zoom", nullptr, 3);
  clienthoehe = 500;
  m.initgrundwerte("", 0, 0, 0, 100, 100, 0, 0, 1, 1, 1.0, 1.0, 210, 297, 0, false);
  linie(m, 10, 10, 20, 30, 1);
  constexpr int mitte = 104, fest = 105, zx = 107, zy = 109;
  struct Fall {
    uint8_t objektmitte;
    bool offen;
  };
  // Value 5 selects the centre and starts with closed fields, 6 selects the fixed point and starts
  // with open ones.
  for (Fall f : {Fall{5, false}, Fall{6, true}}) {
    m.zoomobjektmitte = f.objektmitte;
    m.zoomx = 7.0;
    m.zoomfaktor = 1.0;
    m.x_oder_y = 0;
    struct Skript : tvktest::Responder {
      // A local struct cannot use the variables of the enclosing function, so the script comes in
      // as a function object. This f hides the loop's f only inside the struct; the lambda below
      // still reads the Fall.
      std::function<void(plat::Hwnd)> f;
      void dialog(plat::Hwnd dlg) override { f(dlg); }
    } s;
    s.f = [&](plat::Hwnd dlg) {
      using namespace plat;
      auto offen = [&] { return isDlgItemEnabled(dlg, zx) && isDlgItemEnabled(dlg, zy); };
      // Not simply the negation of offen, which would also accept one open and one closed field.
      auto zu = [&] { return !isDlgItemEnabled(dlg, zx) && !isDlgItemEnabled(dlg, zy); };
      EXPECT_TRUE(f.offen ? offen() : zu());
      user::click(getDlgItem(dlg, fest));
      EXPECT_TRUE(offen());
      user::click(getDlgItem(dlg, mitte));
      EXPECT_TRUE(zu());
      user::typeText(getDlgItem(dlg, zx), "99");
      user::click(getDlgItem(dlg, 100 + 18));
    };
    ASSERT_TRUE(m.zoomeobjekte());
    // Both rounds end at 5, even the one that began with 6, because the script's last radio click
    // is on the centre.
    EXPECT_EQ(m.zoomobjektmitte, 5);
  }
}
