// The shell's two mini-CAD editors: made at start-up, the page editor shown
// and hidden by command 505 with its check mark, its objects and layer sets
// travelling in the data file, a command dropping its selection, and copies
// pasted where their originals stand.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "app/befehle.h"
#include "app/blattglobale.h"
#include "app/blattzeichnen.h"
#include "app/datendatei.h"
#include "app/shellglobale.h"
#include "app/talvernoskarde.h"
#include "calc/laermwand.h"
#include "bedienung.h"
#include "cadmodel/ebenen.h"
#include "cadmodel/bittmap.h"
#include "cadmodel/nutzlast.h"
#include "cadmodel/objekt.h"
#include "dialogs/statusbar.h"
#include "dialogskript.h"
#include "meldeprotokoll.h"
#include "minicad/ikonleiste.h"
#include "minicad/kopcad.h"
#include "platform/dc.h"
#include "platform/menu.h"
#include "platform/system.h"
#include "platform/textfile.h"
#include "platform/window.h"
#include "plot/kern.h"
#include "plot/texte.h"
#include "programm.h"
#include "testsupport.h"
#include "util/globale.h"
#include "util/schriftslots.h"
#include "util/stifte.h"

namespace {

using namespace plat;

// The sheet through the batch trace: the font set before the text was typed,
// as choosecharset writes it (slot, kind and name).
std::string textschrift(const tvktest::TempDir& dir, const std::string& text) {
  const std::string stp = dir.file("blatt.stp");
  tracedatei.create(stp, false);
  const int32_t welche = welchegraphik;
  welchegraphik = geraet_stapel;
  EXPECT_TRUE(blattzeichnen(stp, true));
  welchegraphik = welche;
  tracedatei.close();
  const std::vector<std::string> z = tvktest::zeilen(stp);
  std::string schrift;
  for (size_t i = 0; i + 1 < z.size(); i += 2) {
    if (z[i] == "choosecharset") schrift = z[i + 1];
    if (z[i] == "typecs" && z[i + 1] == text) return schrift;
  }
  ADD_FAILURE() << "the text is not drawn";
  return std::string();
}

class Kopcad : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(programmanfang());
    processEvents();
  }
  void TearDown() override { programmschluss(); }
  static void befehl(uint32_t id) { sendMessage(hauptfenster, WM_COMMAND, id, 0); }
  bool haken() const { return getMenuState(getMenu(hauptfenster), 505, MF_BYCOMMAND) & MF_CHECKED; }
  shelltest::Bedienung nutzer;
};

}  // namespace

TEST_F(Kopcad, MadeAtStartShownAndHidden) {
  ASSERT_NE(mymincad, nullptr);
  ASSERT_NE(mykopcad, nullptr);
  EXPECT_EQ(mincadversion, 2);
  EXPECT_EQ(mincadstatusbarfeld, 3);
  EXPECT_EQ(mykopcad->titel, programmname);
  EXPECT_FALSE(mykopcad->aktiv());
  befehl(bef_neu);
  befehl(505);
  EXPECT_TRUE(mykopcad->aktiv());
  EXPECT_TRUE(isWindow(mykopcad->hhwndback));
  EXPECT_EQ(aktmincad, mykopcad);
  EXPECT_TRUE(haken());
  EXPECT_EQ(mystatusbar->holetext(3), "CAD-Ebenen: 1 / Alle ");
  befehl(505);
  EXPECT_FALSE(mykopcad->aktiv());
  EXPECT_FALSE(isWindow(mykopcad->hhwndback));
  EXPECT_FALSE(haken());
}

// The check mark of "Mini-CAD" follows the editor however it is switched:
// on by the menu, off by its bar's close box or by "Aus" in the bar's
// "Symbole" dialog, on again by the menu; the menu shows the mark it holds.
TEST_F(Kopcad, CheckMarkFollowsTheEditor) {
  befehl(bef_neu);
  auto zustand = [&](bool an) {
    EXPECT_EQ(mykopcad->aktiv(), an);
    EXPECT_EQ(haken(), an);
    EXPECT_EQ(user::menuItemShownChecked(hauptfenster, 505), an);
    EXPECT_EQ(mystatusbar->holetext(3).empty(), !an) << mystatusbar->holetext(3);
    // The next start shows the bar as it was left.
    EXPECT_EQ(ikonleistewargezeigt(*mykopcad), an);
  };
  auto einschalten = [&] {
    ASSERT_TRUE(user::chooseMenuItem(hauptfenster, 505));
    processEvents();
    ASSERT_TRUE(isWindow(mykopcad->hhwndback));
    zustand(true);
  };
  {
    SCOPED_TRACE("close box");
    einschalten();
    user::closeWindow(mykopcad->hhwndback);
    processEvents();
    EXPECT_FALSE(isWindow(mykopcad->hhwndback));
    zustand(false);
  }
  {
    SCOPED_TRACE("Symbole / Aus");
    einschalten();
    nutzer.schritte = {[](Hwnd d) {
      shelltest::Bedienung::klicke(d, "Aus");
      shelltest::Bedienung::klicke(d, "OK");
    }};
    // The bar's button 139 opens it.
    const Hwnd knopf = mykopcad->smarticon[39];
    ASSERT_TRUE(isWindow(knopf));
    user::mouseClick(knopf);
    processEvents();
    ASSERT_EQ(nutzer.mit("Symbole").size(), 1u);
    EXPECT_FALSE(isWindow(mykopcad->hhwndback));
    zustand(false);
  }
  SCOPED_TRACE("on again");
  einschalten();
  // Off, so that the next start does not bring it back.
  befehl(505);
  zustand(false);
}

TEST_F(Kopcad, DrawingAndLayerSetsInTheDataFile) {
  befehl(bef_neu);
  tvktest::TempDir dir;
  tlinie_mincad l;
  linie_mincad_vorbelegen(l);
  l.x2 = 50;
  l.y2 = 20;
  mykopcad->CObjektliste->get(mykopcad->CObjektliste->addline(l))->ebene = 4;
  mykopcad->set_mincad_zuzerst_zuletzt_bits(5);
  mykopcad->set_mincad_ebenen_darstellen_bits(1023);
  mykopcad->objektesave = false;
  EXPECT_FALSE(mykopcad->gesichert());
  const std::string datei = dir.file("zeichnung.tvk_lsw");
  datendateischreiben(datei);
  const auto z = tvktest::zeilen(datei);
  EXPECT_EQ(std::count(z.begin(), z.end(), "5 # 1023 # "), 1);
  EXPECT_EQ(std::count(z.begin(), z.end(), "KOPCAD0005"), 1);
  EXPECT_TRUE(mykopcad->gesichert());

  mykopcad->nullsetzen();
  mykopcad->set_mincad_zuzerst_zuletzt_bits(0);
  ASSERT_TRUE(datendateilesen(datei));
  ASSERT_EQ(mykopcad->CObjektliste->Count(), 1);
  EXPECT_EQ(mykopcad->CObjektliste->get(0)->ebene, 4);
  EXPECT_EQ(mykopcad->CObjektliste->get(0)->getx2(), 50.0);
  EXPECT_EQ(mykopcad->get_mincad_zuzerst_zuletzt_bits(), 5);
  EXPECT_EQ(mykopcad->get_mincad_ebenen_darstellen_bits(), 1023);

  // A layer beyond 1..20 is held to 20; a damaged drawing block leaves the
  // drawing empty, the data set opens with its values and the box names the line.
  auto ebene99 = z;
  for (auto& s : ebene99)
    if (s == "1 & 4") s = "1 & 99";
  tvktest::schreibe(dir.file("ebene.tvk_lsw"), ebene99);
  ASSERT_TRUE(datendateilesen(dir.file("ebene.tvk_lsw")));
  ASSERT_EQ(mykopcad->CObjektliste->Count(), 1);
  EXPECT_EQ(mykopcad->CObjektliste->get(0)->ebene, 20);

  auto kaputt = z;
  size_t zeile = 0;
  for (size_t i = 0; i < kaputt.size(); ++i)
    if (kaputt[i] == "1 & 4") zeile = i + 3;  // the line's value line, read as numbers
  ASSERT_GT(zeile, 0u);
  kaputt[zeile - 1] = "0 0 50 x";
  const long double tief = mylaermwand->tief;
  mylaermwand->tief = 0.0L;
  tvktest::schreibe(dir.file("kaputt.tvk_lsw"), kaputt);
  nutzer.dialoge.clear();
  std::string grund;
  EXPECT_TRUE(datendateilesen(dir.file("kaputt.tvk_lsw"), grund)) << grund;
  EXPECT_EQ(mykopcad->CObjektliste->Count(), 0);
  EXPECT_EQ(mykopcad->get_mincad_zuzerst_zuletzt_bits(), 5);
  EXPECT_EQ(mylaermwand->tief, tief);  // the engineering values are read
  const auto boxen = nutzer.mit("Fehler");
  ASSERT_EQ(boxen.size(), 1u);
  EXPECT_TRUE(boxen[0].enthaelt("Seitenzeichnung")) << boxen[0].texte.begin()->second;
  EXPECT_TRUE(boxen[0].enthaelt("Zeile " + std::to_string(zeile))) << boxen[0].texte.begin()->second;
}

// Pictures from a folder "Ωč bilder", one of them "bildγ.png", placed on the
// page drawing through the picture dialog, and a text in a stroke font loaded
// through the font-set dialog from "Ωč fonts/Ωstroke.STZ": the data file,
// saved beside the font and reopened, shows both pictures and draws the text
// in that font, without a question.
TEST_F(Kopcad, PicturesAndFontsFromFoldersOutsideTheCodePageReopen) {
  befehl(bef_neu);
  tvktest::TempDir dir;
  const std::string bilder = dir.file("Ωč bilder") + "/", schriften = dir.file("Ωč fonts") + "/";
  std::filesystem::create_directories(bilder);
  std::filesystem::create_directories(schriften);
  const std::vector<std::string> pfade = {bilder + "plan.png", bilder + "bildγ.png"};
  for (const std::string& p : pfade)
    std::filesystem::copy_file(std::string(TVK_TEST_DATA) + "/imageformats/rgba.png", p);
  const std::string schrift = schriften + "Ωstroke.STZ";
  std::filesystem::copy_file(programmordner + "STANDARD.STZ", schrift);

  tmincad& m = *mykopcad;
  for (size_t k = 0; k < pfade.size(); ++k) {
    tbittmap& b = *m.CObjektliste->get(m.CObjektliste->addbitmap())->bittmapp;
    b.rx = 20.0 + 60.0 * double(k);
    b.ry = 250.0;
    tvktest::Meldeprotokoll p;
    dialogskript::Skript s;
    s.dateien = {pfade[k]};
    s.schritte = {[](Hwnd d) { dialogskript::klicke(d, "&OK"); }};
    int32_t hinvor = 0;
    ASSERT_TRUE(b.positioniere(hinvor, 1));
    ASSERT_TRUE(b.geladen());
    EXPECT_TRUE(p.meldungen.empty());
  }
  {
    tvktest::Meldeprotokoll p;
    p.antworten = {2};  // "Vektor"
    dialogskript::Skript s;
    s.dateien = {schrift};
    s.schritte = {[](Hwnd d) { dialogskript::klicke(d, "&neu laden"); },
                  [](Hwnd d) { dialogskript::klicke(d, "&Abbruch"); }};
    m.zeichensaetzeladen();
  }
  int slot = -1;
  for (int n = 2; n < schriftslotanzahl && slot < 0; ++n)
    if (schriftvektor[size_t(n)] && schriftvektor[size_t(n)]->charsetgeladen && schriftvektor[size_t(n)]->charname == schrift)
      slot = n;
  ASSERT_GE(slot, 2);
  ttexte_mincad t;
  texte_mincad_vorbelegen(t);
  t.s_s_t = "Plan";
  t.x1 = 20;
  t.y1 = 200;
  t.chsetnr = uint8_t(slot);
  m.CObjektliste->addtext(t);

  const std::string datei = schriften + "plan.tvk_lsw";
  datendateischreiben(datei);
  const std::string bytes = plat::readFileBytes(datei);
  EXPECT_NE(bytes.find("\\U+03A9\\U+010D bilder/bild\\U+03B3.png"), std::string::npos);
  EXPECT_NE(bytes.find("\\U+03A9stroke.STZ"), std::string::npos);

  m.nullsetzen();
  schriftslotfreigeben(slot);
  tvktest::Meldeprotokoll p;
  ASSERT_TRUE(datendateilesen(datei));
  for (const auto& meldung : p.meldungen) ADD_FAILURE() << meldung.caption << ": " << meldung.text;
  std::vector<std::string> gezeigt;
  const ttexte_mincad* text = nullptr;
  for (int32_t i = 0; i < m.CObjektliste->Count(); ++i) {
    const tobjekt_mincad& o = *m.CObjektliste->get(i);
    if (o.art == cl_bitmap_ && o.bittmapp->geladen()) gezeigt.push_back(o.bittmapp->dateiname);
    if (o.art == cl_text_) text = o.texte.get();
  }
  EXPECT_EQ(gezeigt, pfade);
  ASSERT_NE(text, nullptr);
  const t_char_vec* v = schriftvektor[text->chsetnr].get();
  ASSERT_NE(v, nullptr);
  EXPECT_TRUE(v->charsetgeladen);
  EXPECT_EQ(v->artset, 0);
  EXPECT_EQ(v->charname, schrift);
  schriftslotfreigeben(text->chsetnr);
}

// A data file whose page drawing names the stroke font ZWEI.STZ, opened from
// a folder where that font is in none of the places searched: the load says
// so and the text is drawn in another font. "Speichern" names the font again,
// and with ZWEI.STZ put beside the file, the reopened file draws the text in it.
TEST_F(Kopcad, AStrokeFontNotFoundIsKeptByTheSave) {
  shelltest::Dateibedienung n;
  tvktest::TempDir dir;
  const std::string schriften = dir.file("schriften") + "/", ablage = dir.file("ablage") + "/";
  std::filesystem::create_directories(schriften);
  std::filesystem::create_directories(ablage);
  const std::string zwei = schriften + "ZWEI.STZ", datei = ablage + "plan.tvk_lsw";
  std::filesystem::copy_file(programmordner + "STANDARD.STZ", zwei);
  auto schriftdestextes = [&] { return textschrift(dir, "Zwei"); };
  // Each time as another day: the program started anew, the file opened.
  auto oeffnen = [&] {
    programmschluss();
    for (int s = 2; s < schriftslotanzahl; ++s)
      if (schriftvektor[size_t(s)] && schriftnameohnepfad(schriftvektor[size_t(s)]->charname) == "ZWEI.STZ")
        schriftslotfreigeben(s);
    ASSERT_TRUE(programmanfang());
    processEvents();
    n.dialoge.clear();
    n.datei = datei;
    befehl(bef_laden);
    ASSERT_EQ(datendatei, datei);
  };

  // Made where the font lies, with a text in it.
  befehl(bef_neu);
  const int slot = shelltest::schrifttextanlegen(zwei);
  ASSERT_GE(slot, 2);
  EXPECT_EQ(schriftdestextes(), std::to_string(slot) + " 0 " + zwei);
  datendateischreiben(datei);
  const std::vector<std::string> original = tvktest::zeilen(datei);
  ASSERT_EQ(std::count(original.begin(), original.end(), "ZWEI.STZ"), 1);

  oeffnen();
  const auto boxen = n.mit("Fehler");
  ASSERT_EQ(boxen.size(), 1u);
  EXPECT_TRUE(boxen[0].enthaelt("ZWEI.STZ")) << boxen[0].texte.begin()->second;
  EXPECT_TRUE(boxen[0].enthaelt("nicht gefunden!")) << boxen[0].texte.begin()->second;
  const std::string ersatz = schriftdestextes();
  EXPECT_EQ(ersatz.find("ZWEI.STZ"), std::string::npos) << ersatz;
  befehl(bef_speichern);
  // The font table as it was: the same count, the same entries.
  const std::vector<std::string> gespeichert = tvktest::zeilen(datei);
  auto tabelle = [](const std::vector<std::string>& z) {
    for (size_t i = 0; i + 1 < z.size(); ++i)
      if (z[i].ends_with("   #") && z[i + 1].ends_with(" Nummer des Zeichensatznamens")) {
        const size_t ende = std::min(z.size(), i + 1 + 4 * size_t(std::max(0, std::stoi(z[i]))));
        return std::vector<std::string>(z.begin() + ptrdiff_t(i), z.begin() + ptrdiff_t(ende));
      }
    return std::vector<std::string>();
  };
  ASSERT_FALSE(tabelle(original).empty());
  EXPECT_EQ(tabelle(gespeichert), tabelle(original));
  EXPECT_EQ(std::count(gespeichert.begin(), gespeichert.end(), "ZWEI.STZ"), 1);

  std::filesystem::copy_file(zwei, ablage + "ZWEI.STZ");
  oeffnen();
  EXPECT_TRUE(n.mit("Fehler").empty());
  const std::string wieder = schriftdestextes();
  EXPECT_EQ(wieder.substr(wieder.find(' ')), " 0 " + ablage + "ZWEI.STZ");
  for (int s = 2; s < schriftslotanzahl; ++s)
    if (schriftvektor[size_t(s)] && schriftnameohnepfad(schriftvektor[size_t(s)]->charname) == "ZWEI.STZ")
      schriftslotfreigeben(s);
}

// The shipped stroke font loaded again through the editor's "Zeichensätze" /
// "neu laden" / "Vektor" (slot 1 holds it as the standard font, which texts
// see as the sheet's Windows font) and a text in it: the data file and the
// page editor's .KPF, each saved and reopened twice as on other days, draw
// the text in that stroke font each time, without a box.
TEST_F(Kopcad, TheStandardStrokeFontLoadedAgainKeepsItsTextsThroughSavesAndReopens) {
  shelltest::Dateibedienung n;
  tvktest::TempDir dir;
  const std::string standard = programmordner + "STANDARD.STZ";
  auto freigeben = [] {
    for (int s = 2; s < schriftslotanzahl; ++s)
      if (schriftvektor[size_t(s)] && schriftvektor[size_t(s)]->artset == 0) schriftslotfreigeben(s);
  };
  auto editorbefehl = [](uint32_t id) {
    if (!mykopcad->aktiv()) befehl(bef_mincad);
    sendMessage(mykopcad->hhwndback, WM_COMMAND, id, 0);
  };
  auto neuertag = [&] {
    if (mykopcad->aktiv()) befehl(bef_mincad);
    programmschluss();
    freigeben();
    ASSERT_TRUE(programmanfang());
    processEvents();
    n.dialoge.clear();
  };
  auto schrift = [&](const std::string& wo) {
    SCOPED_TRACE(wo);
    EXPECT_TRUE(n.mit("Fehler").empty());
    const std::string s = textschrift(dir, "Stroke");
    EXPECT_EQ(s.substr(std::min(s.find(' '), s.size())), " 0 " + standard);
  };

  freigeben();  // left by other tests
  befehl(bef_neu);
  {
    tvktest::Meldeprotokoll p;
    p.antworten = {2};  // "Vektor"
    n.datei = standard;
    n.schritte = {shelltest::Bedienung::knopf("neu laden"), [](Hwnd d) {
                    for (int id = 1; id <= 400; ++id)
                      if (Hwnd c = getDlgItem(d, id))
                        for (int i = 0; i < listCount(c); ++i)
                          if (listText(c, i) == "STANDARD.STZ") plat::user::select(c, i);
                    shelltest::Bedienung::klicke(d, "OK");
                  }};
    editorbefehl(122);
    EXPECT_TRUE(n.schritte.empty());
  }
  const int32_t slot = mykopcad->aktchsetnr;
  ASSERT_GE(slot, 2);
  ASSERT_EQ(schriftvektor[size_t(slot)]->charname, standard);
  // Loaded again, also under another name of the same file: one font.
  const std::string verweis = dir.file("VERWEIS.STZ");
  std::filesystem::create_symlink(standard, verweis);
  for (const std::string& name : {standard, verweis}) {
    tvktest::Meldeprotokoll p;
    p.antworten = {2};
    n.datei = name;
    n.schritte = {shelltest::Bedienung::knopf("neu laden"), shelltest::Bedienung::knopf("Abbruch")};
    editorbefehl(122);
  }
  for (int s = 2; s < schriftslotanzahl; ++s) {
    if (const t_char_vec* v = schriftvektor[size_t(s)].get(); v && v->charsetgeladen && v->artset == 0) {
      EXPECT_EQ(s, slot) << v->charname;
    }
  }
  ttexte_mincad t;
  texte_mincad_vorbelegen(t);
  t.s_s_t = "Stroke";
  t.x1 = 20;
  t.y1 = 200;
  t.gross = 8;
  t.chsetnr = uint8_t(slot);
  mykopcad->CObjektliste->addtext(t);
  mykopcad->objektesave = false;
  schrift("loaded");

  const std::string datei = dir.file("plan.tvk_lsw");
  n.datei = datei;
  befehl(bef_speichernunter);
  for (int mal = 1; mal <= 2; ++mal) {
    neuertag();
    n.datei = datei;
    befehl(bef_laden);
    ASSERT_EQ(datendatei, datei);
    schrift("data file, reopened " + std::to_string(mal));
    befehl(bef_speichern);
  }

  // The page editor's own file.
  const std::string kpf = dir.file("plan.KPF");
  n.datei = kpf;
  editorbefehl(133);
  for (int mal = 1; mal <= 2; ++mal) {
    neuertag();
    befehl(bef_neu);
    n.datei = kpf;
    editorbefehl(132);
    ASSERT_EQ(mykopcad->CObjektliste->Count(), 1);
    schrift(".KPF, reopened " + std::to_string(mal));
    n.datei = kpf;
    editorbefehl(133);
  }
  if (mykopcad->aktiv()) befehl(bef_mincad);
  freigeben();
}

// A data file whose page drawing holds texts in Arial and Symbol, its font
// lines written elsewhere: opened and saved at once, and again after paints
// at other zooms, the drawing block's font lines come back byte for byte. A
// text whose size is edited in its dialog writes that size.
TEST_F(Kopcad, ASaveWithoutAnEditKeepsTheFontLinesWhateverThePaint) {
  shelltest::Dateibedienung n;
  tvktest::TempDir dir;
  befehl(bef_neu);
  int symbol = -1;
  for (int s = 2; s < schriftslotanzahl && symbol < 0; ++s)
    if (const t_char_vec* v = schriftvektor[size_t(s)].get(); v && v->charsetgeladen && v->charname == "Symbol")
      symbol = s;
  ASSERT_GE(symbol, 2);
  for (const auto& [text, slot] : {std::pair{"Arial", 0}, std::pair{"abc", symbol}}) {
    ttexte_mincad t;
    texte_mincad_vorbelegen(t);
    t.s_s_t = text;
    t.x1 = 20;
    t.y1 = slot == 0 ? 200.0 : 180.0;
    t.gross = 3.5f;
    t.chsetnr = uint8_t(slot);
    mykopcad->CObjektliste->addtext(t);
  }
  const std::string datei = dir.file("plan.tvk_lsw");
  datendateischreiben(datei);
  // The font lines as another program left them.
  std::vector<std::string> z = tvktest::zeilen(datei);
  std::vector<std::string> schriftzeilen;
  for (size_t i = 0; i + 1 < z.size(); ++i)
    if (z[i] == "1  Artset") {
      z[i + 1] = "77" + z[i + 1].substr(z[i + 1].find(' '));
      schriftzeilen.push_back(z[i + 1]);
    }
  ASSERT_EQ(schriftzeilen.size(), 2u);
  tvktest::schreibe(datei, z);
  auto gespeichert = [&] {
    std::vector<std::string> r;
    const std::vector<std::string> w = tvktest::zeilen(datei);
    for (size_t i = 0; i + 1 < w.size(); ++i)
      if (w[i] == "1  Artset") r.push_back(w[i + 1]);
    return r;
  };
  auto malen = [] {
    invalidateRect(blattfenster, true);
    processEvents();
  };

  n.datei = datei;
  befehl(bef_laden);
  ASSERT_EQ(datendatei, datei);
  befehl(bef_speichern);
  EXPECT_EQ(gespeichert(), schriftzeilen);
  for (uint32_t zoom : {bef_zoomplus, bef_zoomplus, bef_zoomminus}) {
    malen();
    befehl(zoom);
    malen();
    befehl(bef_speichern);
    EXPECT_EQ(gespeichert(), schriftzeilen);
  }

  // The Arial text made larger in its dialog.
  int32_t nr = 0;
  for (int32_t i = 0; i < mykopcad->CObjektliste->Count() && nr == 0; ++i)
    if (mykopcad->CObjektliste->get(i)->isttext() && mykopcad->CObjektliste->get(i)->texte->chsetnr == 0) nr = i + 1;
  ASSERT_GT(nr, 0);
  n.schritte = {[](Hwnd d) {
    dialogskript::tippe(d, "Schriftgröße", "7");
    dialogskript::klicke(d, "&OK");
  }};
  mykopcad->objekteditieren(nr);
  EXPECT_TRUE(n.schritte.empty());
  EXPECT_EQ(mykopcad->CObjektliste->get(nr - 1)->texte->gross, 7.0f);
  malen();
  befehl(bef_speichern);
  EXPECT_EQ(gespeichert(), schriftzeilen);
  n.datei = datei;
  befehl(bef_laden);
  float groesse = 0;
  for (int32_t i = 0; i < mykopcad->CObjektliste->Count(); ++i)
    if (const tobjekt_mincad* o = mykopcad->CObjektliste->get(i); o->isttext() && o->texte->s_s_t == "Arial")
      groesse = o->texte->gross;
  EXPECT_EQ(groesse, 7.0f);
}

TEST_F(Kopcad, ACommandDropsTheSelection) {
  befehl(bef_neu);
  befehl(505);
  tlinie_mincad l;
  linie_mincad_vorbelegen(l);
  mykopcad->CObjektliste->addline(l);
  mykopcad->CObjektliste->get(0)->janein = 1;
  mykopcad->setes_ist_was_selektiert(true);
  befehl(bef_zoomplus);
  EXPECT_EQ(mykopcad->CObjektliste->get(0)->janein, 0);
  EXPECT_FALSE(mykopcad->getes_ist_was_selektiert());
  befehl(505);
}

TEST_F(Kopcad, ObjectsArePaintedOnTheSheet) {
  befehl(bef_neu);
  tlinie_mincad l;
  linie_mincad_vorbelegen(l);
  l.x1 = 20;
  l.y1 = 20;
  l.x2 = 190;
  l.y2 = 280;
  l.penw = 2.0f;
  l.myrgb = {255, 0, 0};
  // Drawn on the sheet as it is: one paint gives the page editor its width.
  invalidateRect(blattfenster, true);
  processEvents();
  ASSERT_GT(mykopcad->kopfbreiteinmm, 0.0);
  mykopcad->CObjektliste->addline(l);
  tvktest::TempDir dir;
  auto rote = [&] {
    invalidateRect(blattfenster, true);
    processEvents();
    const std::string png = dir.file("blatt.png");
    EXPECT_TRUE(saveWindowImage(blattfenster, png));
    Hbitmap b = loadBitmapFile(png);
    Size g = bitmapSize(b);
    Hdc dc = createImageDC(g.cx, g.cy);
    stretchBitmap(dc, 0, 0, g.cx, g.cy, b);
    int n = 0;
    for (int y = 0; y < g.cy; ++y)
      for (int x = 0; x < g.cx; ++x) {
        ColorRef c = getPixel(dc, x, y);
        n += (c & 0xFF) > 200 && ((c >> 8) & 0xFF) < 60 && ((c >> 16) & 0xFF) < 60;
      }
    deleteDC(dc);
    deleteBitmap(b);
    return n;
  };
  EXPECT_GT(rote(), 50);
  // A hidden layer is not painted.
  mykopcad->set_mincad_ebenen_darstellen_bits(alleebenen & ~1);
  EXPECT_EQ(rote(), 0);
}

// The sheet of a calculation with a page drawing behind the graphic (a
// filled grey rectangle on layer 2) and in front of it (a red frame line and
// a text on layer 1), written to build/<tree>/testbilder for a look by eye.
TEST_F(Kopcad, PageDrawingBehindAndInFrontOfTheGraphic) {
  datendatei = std::string(TVK_TEST_DATA) + "/vnc_blatt.tvk_lsw";
  ASSERT_TRUE(datenladen(true, true, false));
  keinedaten = 0;
  invalidateRect(blattfenster, true);
  processEvents();
  const double b = mykopcad->kopfbreiteinmm;
  ASSERT_GT(b, 0.0);
  tlinie_mincad r;
  linie_mincad_vorbelegen(r);
  r.x1 = 30;
  r.y1 = 60;
  r.x2 = b - 30;
  r.y2 = 200;
  r.tuep = 2;  // filled rectangle
  r.myrgb = {200, 200, 200};
  mykopcad->CObjektliste->get(mykopcad->CObjektliste->addline(r))->ebene = 2;
  tlinie_mincad l;
  linie_mincad_vorbelegen(l);
  l.x1 = 20;
  l.y1 = 50;
  l.x2 = b - 20;
  l.y2 = 210;
  l.penw = 1.0f;
  l.myrgb = {255, 0, 0};
  mykopcad->CObjektliste->get(mykopcad->CObjektliste->addline(l))->ebene = 1;
  ttexte_mincad t;
  texte_mincad_vorbelegen(t);
  t.x1 = b - 80;
  t.y1 = 40;
  t.gross = 6.0f;
  t.ro = 255;
  t.s_s_t = "Seitenzeichnung";
  mykopcad->CObjektliste->get(mykopcad->CObjektliste->addtext(t))->ebene = 1;
  mykopcad->set_mincad_zuzerst_zuletzt_bits(1);  // layer 1 in front
  invalidateRect(blattfenster, true);
  processEvents();
  std::filesystem::create_directories(TVK_TEST_OUTPUT);
  const std::string png = std::string(TVK_TEST_OUTPUT) + "/seitenzeichnung_blatt.png";
  ASSERT_TRUE(saveWindowImage(blattfenster, png));
  // Painting moved nothing.
  EXPECT_EQ(mykopcad->CObjektliste->get(1)->linie->x1, 20.0);
  EXPECT_EQ(mykopcad->kopfbreiteinmm, b);
}

// A line drawn with the mouse across the calculated sheet's boxes and system
// drawing, on the page editor's layers that lie behind the sheet's graphic:
// the window shows it at once as every later paint does (a full repaint,
// an undo and a redo), not on top of what covers it.
TEST_F(Kopcad, ALineDrawnShowsWhereEveryLaterPaintPutsIt) {
  datendatei = std::string(TVK_TEST_DATA) + "/vnc_blatt.tvk_lsw";
  ASSERT_TRUE(datenladen(true, true, false));
  keinedaten = 0;
  befehl(505);
  ASSERT_TRUE(mykopcad->aktiv());
  ASSERT_TRUE(mykopcad->getmitmincadzuerstzuletzt());
  mykopcad->set_mincad_zuzerst_zuletzt_bits(0);  // every layer behind the graphic
  invalidateRect(blattfenster, true);
  processEvents();
  auto bild = [] {
    int b = 0, h = 0;
    std::vector<uint32_t> argb;
    EXPECT_TRUE(windowPixels(blattfenster, b, h, argb));
    return argb;
  };
  auto neu = [&] {
    invalidateRect(blattfenster, true);
    processEvents();
    return bild();
  };
  const std::vector<uint32_t> vorher = bild();
  auto verschieden = [](const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    size_t n = 0;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) n += (a[i] & 0xFFFFFF) != (b[i] & 0xFFFFFF);
    return n + (a.size() > b.size() ? a.size() - b.size() : b.size() - a.size());
  };
  // Across the middle of the window, where the boxes and the system drawing are.
  mykopcad->setzeartcad(MCsololinie_);
  const int x1 = clientbreite / 6, y1 = clienthoehe * 5 / 6, x2 = clientbreite * 5 / 6, y2 = clienthoehe / 6;
  sendMessage(blattfenster, WM_MOUSEMOVE, 0, makelparam(x1, y1));
  sendMessage(blattfenster, WM_LBUTTONDOWN, MK_LBUTTON, makelparam(x1, y1));
  for (int k = 1; k <= 4; ++k)
    sendMessage(blattfenster, WM_MOUSEMOVE, MK_LBUTTON,
                makelparam(x1 + (x2 - x1) * k / 4, y1 + (y2 - y1) * k / 4));
  sendMessage(blattfenster, WM_LBUTTONUP, 0, makelparam(x2, y2));
  processEvents();
  ASSERT_EQ(mykopcad->CObjektliste->Count(), 1);
  const std::vector<uint32_t> gezeichnet = bild();
  EXPECT_GT(verschieden(vorher, gezeichnet), 20u) << "the line is not to be seen at all";
  EXPECT_EQ(verschieden(gezeichnet, neu()), 0u);
  ASSERT_TRUE(mykopcad->undoausfuehren());
  processEvents();
  ASSERT_TRUE(mykopcad->redoausfuehren());
  processEvents();
  EXPECT_EQ(verschieden(gezeichnet, bild()), 0u);
  befehl(505);
}

TEST_F(Kopcad, CoordinatesInTheStatusBar) {
  befehl(bef_neu);
  befehl(505);
  invalidateRect(blattfenster, true);
  processEvents();
  mykopcad->artcad = MCsololinie_;
  mykopcad->mitzusatzkoordangabe = 1 + 2 + 4;
  mykopcad->xmaus1 = 100;
  mykopcad->ymaus1 = 100;
  mykopcad->lbuttonunten = true;
  mykopcad->showkoord(150, 100);
  const std::string s = mystatusbar->holetext(1);
  EXPECT_NE(s.find(" x/y[mm]: "), std::string::npos) << s;
  EXPECT_NE(s.find(" dy:0.00"), std::string::npos) << s;  // the same pixel row
  EXPECT_EQ(s.find(" dx:0.00"), std::string::npos) << s;
  mykopcad->lbuttonunten = false;
  befehl(505);
}

// A depth-scaled table and a depth chart on the page drawing, selected,
// copied and pasted with the keys. Deeper than the sheet, they bring the box
// asking to fit them: "nein" leaves every copy where its original stands,
// moved by the paste offset, at its size; "ja" fits the chart alone (a table
// is as deep as its data) and both reach into the sheet. The data file gives
// back what was pasted; a depth beyond what the value form takes (an older
// file's, an older record's) is held to that range.
TEST_F(Kopcad, PastedTableAndChartStandWhereTheOriginalsStand) {
  befehl(bef_neu);
  befehl(505);
  tkopcad& m = *mykopcad;
  tvktest::TempDir dir;
  auto malen = [] {
    invalidateRect(blattfenster, true);
    processEvents();
  };
  auto strg = [](int taste) {
    setKeyState(VK_CONTROL, true);
    sendMessage(blattfenster, WM_KEYDOWN, WParam(taste), 0);
    setKeyState(VK_CONTROL, false);
  };
  auto umriss = [&](int32_t i) {
    double r[4] = {1e300, 1e300, -1e300, -1e300};
    m.CObjektliste->get(i)->getumriss(r[0], r[1], r[2], r[3], m.mx_mx, m.my_my);
    return std::array<double, 4>{r[0], r[1], r[2], r[3]};
  };
  struct Fall {
    double tiefe;
    const char* antwort;
  };
  for (const Fall& f : {Fall{1000.0, "nein"}, Fall{1000.0, "ja"}, Fall{1e308, "nein"}, Fall{1e308, "ja"}}) {
    SCOPED_TRACE(testing::Message() << f.tiefe << " " << f.antwort);
    m.nullsetzen();
    m.einfuegenundverschieben = 5;
    tucollectabelle t;
    t.a.tiefenorientiert = 5;
    t.xleg = 20.0;
    t.yleg = 230.57;
    t.tabzeile[1].tiefe = 100.0;
    t.tabzeile[2].tiefe = 500.0;
    t.tabzeile[3].tiefe = f.tiefe;
    m.CObjektliste->addtabellemit(t);
    tucollecmesswert d;
    d.links = 120.0;
    d.oben = 230.57;
    d.breite = 40.0;
    d.tiefe = 60.0;
    m.CObjektliste->adddiagrammmit(d);
    malen();
    const double dx0 = (m.xmb - m.xma) / 100.0, dy0 = -(m.ymb - m.yma) / 100.0;
    const double gehalten = std::min(f.tiefe, tucollectabelle::maxtiefe);

    strg('A');
    strg('C');
    nutzer.dialoge.clear();
    nutzer.schritte = {shelltest::Bedienung::knopf(f.antwort)};
    strg('V');
    const auto fragen = nutzer.mit("Bestätigen");
    ASSERT_EQ(fragen.size(), 1u);
    EXPECT_TRUE(fragen[0].enthaelt("Einzufügende Objekte passen nicht in den aktuellen Rahmen!"));
    ASSERT_EQ(m.CObjektliste->Count(), 4);
    const tucollectabelle& tk = *m.CObjektliste->get(2)->tabelle;
    const tucollecmesswert& dk = *m.CObjektliste->get(3)->diagramm;
    EXPECT_EQ(tk.tabzeile[2].tiefe, 500.0);
    EXPECT_EQ(tk.tabzeile[3].tiefe, gehalten);
    if (std::string(f.antwort) == "nein") {
      EXPECT_NEAR(tk.xleg, 20.0 + dx0, 1e-9);
      EXPECT_NEAR(tk.yleg, 230.57 + dy0, 1e-9);
      EXPECT_NEAR(dk.links, 120.0 + dx0, 1e-9);
      EXPECT_NEAR(dk.oben, 230.57 + dy0, 1e-9);
      EXPECT_EQ(dk.breite, 40.0);
      EXPECT_EQ(dk.tiefe, 60.0);
    } else {
      // Fitted by the sheet's height over the selection's: from the table's
      // top (its record carries 9 decimals) to its deepest row.
      const double hoch = m.CObjektliste->get(0)->tabelle->mysumhoehe + gehalten;
      EXPECT_NEAR(dk.tiefe, 60.0 * (m.ymb - m.yma) / hoch, 1e-6);
      EXPECT_GT(dk.breite, 0.0);
    }
    for (int32_t i : {2, 3}) {
      const auto u = umriss(i);
      EXPECT_LT(u[0], m.xmb) << i;
      EXPECT_GT(u[2], m.xma) << i;
      EXPECT_LT(u[1], m.ymb) << i;
      EXPECT_GT(u[3], m.yma) << i;
    }

    // Saved and read back: the copies as pasted, the original's depth held.
    std::vector<tobjekt_mincad> vorher;
    for (int32_t i = 0; i < 4; ++i) vorher.push_back(*m.CObjektliste->get(i));
    const std::string datei = dir.file("einfuegen.tvk_lsw");
    datendateischreiben(datei);
    m.nullsetzen();
    ASSERT_TRUE(datendateilesen(datei));
    ASSERT_EQ(m.CObjektliste->Count(), 4);
    for (int32_t i : {0, 2}) {
      const tucollectabelle& a = *vorher[size_t(i)].tabelle;
      const tucollectabelle& b = *m.CObjektliste->get(i)->tabelle;
      EXPECT_NEAR(b.xleg, a.xleg, 1e-9) << i;
      EXPECT_NEAR(b.yleg, a.yleg, 1e-9) << i;
      EXPECT_EQ(b.a.tiefenorientiert, 5) << i;
      EXPECT_EQ(b.tabzeile[3].tiefe, gehalten) << i;
    }
    for (int32_t i : {1, 3}) {
      const tucollecmesswert& a = *vorher[size_t(i)].diagramm;
      const tucollecmesswert& b = *m.CObjektliste->get(i)->diagramm;
      EXPECT_NEAR(b.links, a.links, 1e-9) << i;
      EXPECT_NEAR(b.oben, a.oben, 1e-9) << i;
      EXPECT_NEAR(b.breite, a.breite, 1e-12 * a.breite) << i;
      EXPECT_NEAR(b.tiefe, a.tiefe, 1e-12 * a.tiefe) << i;
    }
    malen();
  }
  m.nullsetzen();
  befehl(505);
}
