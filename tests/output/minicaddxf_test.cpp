// The editor's DXF import: records appended to the editor shown, the result
// dialog's fitting into the view, text sizes by the editor's scales, "delete
// all", and the messages when nothing came.
#include "output/minicaddxf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "cadmodel/objektliste.h"
#include "calc/dialogskript.h"
#include "minicad/mincad.h"
#include "minicad/minicadtest.h"
#include "platform/window.h"
#include "util/dateifelder.h"
#include "util/globale.h"
#include "platform/textfile.h"
#include "testsupport.h"

namespace {

class DateiSkript : public calctest::Skript {
 public:
  std::string fileDialog(plat::FileDialogRequest&) override { return datei; }
  std::string datei;
};

const char* zeichnung =
    "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nEIS\n70\n1\n62\n1\n0\nENDTAB\n0\nENDSEC\n"
    "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1000\n21\n500\n"
    "0\nTEXT\n8\n0\n10\n100\n20\n100\n40\n10\n1\nT\n0\nENDSEC\n0\nEOF\n";

struct Import : ::testing::Test {
  void SetUp() override {
    plat::writeFileBytes(dir.file("z.dxf"), zeichnung);
    plat::writeFileBytes(dir.file("eis.dxf"),
                         "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nEIS\n70\n1\n62\n1\n0\nENDTAB\n0\n"
                         "ENDSEC\n0\nSECTION\n2\nENTITIES\n0\nLINE\n8\nEIS\n10\n0\n20\n0\n11\n1\n21\n1\n0\nENDSEC\n0\nEOF\n");
    s.datei = dir.file("z.dxf");
    m.xma = m.yma = 0;
    m.xmb = m.ymb = 200;
    alt = aktmincad;
    aktmincad = &m;
  }
  void TearDown() override { aktmincad = alt; }
  // The import with the reader's dialog confirmed and the result dialog
  // answered by the step given.
  void laden(calctest::Skript::Schritt ergebnis) {
    s.schritte = {[](plat::Hwnd h) { plat::user::enter(h); }, ergebnis};
    dxfladen(m);
  }
  tvktest::TempDir dir;
  DateiSkript s;
  tmincad m{"DXF", nullptr, 3};
  tmincad* alt = nullptr;
};

}  // namespace

TEST_F(Import, VollEinpassenUndTextgroessen) {
  laden([](plat::Hwnd h) { plat::user::enter(h); });
  TObjektliste& l = *m.CObjektliste;
  ASSERT_EQ(l.Count(), 2);
  EXPECT_EQ(m.firstdxfnr, 1);
  EXPECT_FALSE(m.objektesave);
  // 1000 x 500 into 200 x 200: k = 0.2 both ways.
  EXPECT_NEAR(l.get(0)->linie->x2, 200, 1e-9);
  EXPECT_NEAR(l.get(0)->linie->y2, 100, 1e-9);
  EXPECT_FLOAT_EQ(l.get(1)->texte->gross, 2.0f);
  const calctest::Dialogbild& d = s.dialoge.back();
  EXPECT_EQ(d.titel, "DXF-Import");
  EXPECT_EQ(d.zeilen()[0], "3 Befehle gelesen");  // LAYER, LINE, TEXT
}

TEST_F(Import, NurLinksUndMassstabDesEditors) {
  myminicaddxf = myminicaddxf ? myminicaddxf : new tminicaddxf;
  myminicaddxf->dxfvoll = 6;
  myminicaddxf->dxfunten = 6;
  myminicaddxf->dxflinks = 5;
  m.xma = -50;
  m.mx_mx = 2;
  laden([](plat::Hwnd h) { plat::user::enter(h); });
  TObjektliste& l = *m.CObjektliste;
  ASSERT_EQ(l.Count(), 2);
  EXPECT_NEAR(l.get(0)->linie->x1, -50, 1e-9);
  EXPECT_NEAR(l.get(0)->linie->x2, 950, 1e-9);
  EXPECT_FLOAT_EQ(l.get(1)->texte->gross, 5.0f);
  myminicaddxf->dxfvoll = myminicaddxf->dxfunten = 5;
}

TEST_F(Import, AlleLoeschenUndNichtsGelesen) {
  laden([](plat::Hwnd h) {
    for (int id = 101; id < 140; ++id)
      if (plat::getDlgItem(h, id) && plat::getDlgItemText(h, id) == "A&lle löschen") plat::user::click(plat::getDlgItem(h, id));
  });
  EXPECT_EQ(m.CObjektliste->Count(), 0);
  // A frozen layer adds nothing: the message instead of the dialog.
  s.datei = dir.file("eis.dxf");
  laden(nullptr);
  EXPECT_EQ(m.CObjektliste->Count(), 0);
  EXPECT_EQ(s.dialoge.back().zeilen()[0], "Keine Zeichnugselemente gelesen !");
}

// The result dialog names under the count what went wrong, the texts that
// lost characters to the drawing's file and the entities not read, a line
// each, clear of the frames below; a file without any of them shows none.
TEST_F(Import, BerichtzeilenUeberDenRahmen) {
  const std::string kopf = "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1021\n0\nENDSEC\n";
  auto datei = [&](const std::string& objekte) {
    plat::writeFileBytes(dir.file("b.dxf"), kopf + "0\nSECTION\n2\nENTITIES\n" + objekte + "0\nENDSEC\n0\nEOF\n");
  };
  auto text = [](const std::string& t) { return "0\nTEXT\n8\n0\n10\n100\n20\n100\n40\n10\n1\n" + t + "\n"; };
  const std::string weit = "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1e13\n21\n500\n";
  s.datei = dir.file("b.dxf");
  struct Fall {
    std::string objekte;
    std::vector<std::string> zeilen;
  };
  for (const Fall& f :
       {// Three texts, a line and kinds the reader does not read: named with
        // their counts, five to a line.
        Fall{text("A") + text("B") + text("C") + "0\nMTEXT\n8\n0\n10\n0\n20\n0\n1\nM\n" +
                 "0\nLINE\n8\n0\n10\n100\n20\n100\n11\n200\n21\n200\n" + "0\nHATCH\n8\n0\n0\nHATCH\n8\n0\n" +
                 "0\nLEADER\n8\n0\n0\nIMAGE\n8\n0\n0\n3DFACE\n8\n0\n0\nWIPEOUT\n8\n0\n",
             {"4 Befehle gelesen", "Nicht gelesene Elemente: 1 3DFACE, 2 HATCH, 1 IMAGE, 1 LEADER, 1 MTEXT,",
              "1 WIPEOUT !", "x(min) = 100.0000"}},
        Fall{text("Maß € – ²"), {"1 Befehle gelesen", "x(min) = 100.0000"}},
        Fall{weit + text("Achse Ω ≥ 2") + text("γ = 19 kN/m³"),
             {"3 Befehle gelesen", "1 Elemente außerhalb des Zeichnungsbereichs übergangen !",
              "2 Texte geändert: „Ω ≥ γ“ kann die Datei nicht aufnehmen, durch „?“ ersetzt !", "x(min) = 100.0000"}}}) {
    datei(f.objekte);
    m.CObjektliste->Clear();
    std::vector<std::string> fehler;
    laden([&](plat::Hwnd h) {
      fehler = plat::dialogLayoutFaults(h);
      plat::user::enter(h);
    });
    ASSERT_EQ(s.dialoge.back().titel, "DXF-Import");
    std::vector<std::string> z = s.dialoge.back().zeilen();
    z.resize(std::min(z.size(), f.zeilen.size()));
    EXPECT_EQ(z, f.zeilen);
    EXPECT_EQ(fehler, std::vector<std::string>{});
  }
  EXPECT_EQ(m.CObjektliste->get(0)->texte->s_s_t, "Achse ? ? 2");
  EXPECT_EQ(m.CObjektliste->get(1)->texte->s_s_t, "? = 19 kN/m³");
}

namespace {

plat::LResult hostproc(plat::Hwnd w, uint32_t msg, plat::WParam wp, plat::LParam lp) {
  return plat::defWindowProc(w, msg, wp, lp);
}

struct ImportIkon : minicadtest::Editor {
  void SetUp() override {
    Editor::SetUp();
    plat::registerClass({"DxfIkonHaupt", 0, hostproc, plat::rgb(255, 255, 255)});
    haupt = plat::createWindow("DxfIkonHaupt", "Talvernoskarde", plat::WS_OVERLAPPEDWINDOW | plat::WS_VISIBLE, 20,
                               20, 900, 700, nullptr);
    version = mincadversion;
    mincadversion = 2;
  }
  void TearDown() override {
    mincadversion = version;
    plat::destroyWindow(haupt);
    plat::processEvents();
    Editor::TearDown();
  }
  plat::Hwnd haupt = nullptr;
  int32_t version = 0;
};

}  // namespace

// Icon 131 of a shown editor runs the import installed at start-up; one undo
// takes back all it added.
TEST_F(ImportIkon, BefehlUndEinRueckgaengig) {
  tvktest::TempDir dir;
  plat::writeFileBytes(dir.file("z.dxf"), zeichnung);
  DateiSkript s;
  s.datei = dir.file("z.dxf");
  s.schritte = {[](plat::Hwnd h) { plat::user::enter(h); }, [](plat::Hwnd h) { plat::user::enter(h); }};
  tmincad m("DxfIkon", haupt, 3);
  m.show(0);
  ASSERT_TRUE(plat::isWindow(m.hhwndback));
  plat::sendMessage(m.hhwndback, plat::WM_COMMAND, plat::WParam(131), 0);
  TObjektliste& l = *m.CObjektliste;
  ASSERT_EQ(l.Count(), 2);
  EXPECT_TRUE(l.get(0)->linie);
  EXPECT_TRUE(l.get(1)->texte);
  EXPECT_EQ(s.dialoge.back().titel, "DXF-Import");
  plat::sendMessage(m.hhwndback, plat::WM_COMMAND, plat::WParam(108), 0);
  int32_t da = 0;
  for (int32_t i = 0; i < l.Count(); ++i) da += l.get(i)->geloescht ? 0 : 1;
  EXPECT_EQ(da, 0);
  m.hide();
}

// "neu" over a drawing: the old drawing's deletion is one undo step and the
// imported objects the next, so undo gives the drawing back without the
// import, and a save after it writes the old drawing alone.
TEST_F(ImportIkon, NeuRueckgaengigGibtDieZeichnungVorher) {
  tvktest::TempDir dir;
  plat::writeFileBytes(dir.file("linie.dxf"),
                       "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n40\n21\n20\n0\nENDSEC\n0\nEOF\n");
  DateiSkript s;
  s.datei = dir.file("linie.dxf");
  auto enter = [](plat::Hwnd h) { plat::user::enter(h); };
  s.schritte = {enter, enter, enter};  // "Wie laden ?" answered "neu", the reader, the result
  tmincad m("DxfNeu", haupt, 3);
  m.show(0);
  minicadtest::linie(m, 7, 8, 9, 10, 1);
  TObjektliste& l = *m.CObjektliste;
  plat::sendMessage(m.hhwndback, plat::WM_COMMAND, plat::WParam(131), 0);
  ASSERT_EQ(l.Count(), 2);
  EXPECT_TRUE(l.get(0)->geloescht);
  EXPECT_FALSE(l.get(1)->geloescht);
  ASSERT_EQ(m.CUndoliste->Count(), 2);
  EXPECT_EQ(m.CUndoliste->gettext(), "Rückgängig: Neues Objekt");
  plat::sendMessage(m.hhwndback, plat::WM_COMMAND, plat::WParam(108), 0);
  EXPECT_TRUE(l.get(0)->geloescht && l.get(1)->geloescht);
  EXPECT_EQ(m.CUndoliste->gettext(), "Rückgängig: Objekt löschen");
  plat::sendMessage(m.hhwndback, plat::WM_COMMAND, plat::WParam(108), 0);
  EXPECT_FALSE(l.get(0)->geloescht);
  EXPECT_TRUE(l.get(1)->geloescht);
  plat::TextFile f;
  f.create(dir.file("z.mcd"));
  m.save(f, false);
  f.close();
  tmincad zurueck{"DxfNeu2", nullptr, 3};
  plat::TextFile g;
  g.openRead(dir.file("z.mcd"));
  ASSERT_TRUE(zurueck.load(g, false, false, false, false));
  ASSERT_EQ(zurueck.CObjektliste->Count(), 1);
  EXPECT_EQ(zurueck.CObjektliste->get(0)->linie->x1, 7.0);
  m.hide();
}

namespace {

// The drawing of an editor as it stands: one text per object.
std::vector<std::string> bestand(tmincad& m) {
  std::vector<std::string> r;
  TObjektliste& l = *m.CObjektliste;
  for (int32_t i = 0; i < l.Count(); ++i) {
    const tobjekt_mincad& o = *l.get(i);
    if (o.geloescht) continue;
    if (o.linie) r.push_back("L " + std::to_string(o.linie->x1) + " " + std::to_string(o.linie->y2));
    else if (o.texte) r.push_back("T " + o.texte->s_s_t);
  }
  return r;
}

}  // namespace

// "neu" replaces the drawing only when the import added something: a
// cancelled reader dialog, an empty file and a binary one leave it as it was.
TEST_F(Import, NeuErsetztNurWennEtwasKam) {
  TObjektliste& l = *m.CObjektliste;
  tlinie_mincad alt;
  linie_mincad_vorbelegen(alt);
  alt.x1 = 7, alt.y2 = 8;
  l.addline(alt);
  const auto vorher = bestand(m);
  auto neu = [](plat::Hwnd h) { plat::user::enter(h); };  // "neu" is the default
  // The reader's dialog cancelled (Escape: no step left for it).
  s.schritte = {neu};
  dxfladen(m);
  EXPECT_EQ(bestand(m), vorher);
  plat::writeFileBytes(dir.file("leer.dxf"), "");
  plat::writeFileBytes(dir.file("binaer.dxf"), std::string("AutoCAD Binary DXF\r\n\x1a\0\x00\x01\x02", 25));
  for (const char* name : {"leer.dxf", "binaer.dxf"}) {
    s.datei = dir.file(name);
    s.schritte = {neu, [](plat::Hwnd h) { plat::user::enter(h); }, nullptr};
    dxfladen(m);
    EXPECT_EQ(bestand(m), vorher) << name;
    EXPECT_EQ(s.dialoge.back().zeilen()[0], "Keine DXF-Befehle gelesen !") << name;
  }
  // The binary file: the box says why.
  const auto z = s.dialoge.back().zeilen();
  EXPECT_NE(std::find(z.begin(), z.end(), "Datei beschädigt: Zeile 1 ist kein Gruppencode !"), z.end());
  // A file with something in it replaces the drawing.
  s.datei = dir.file("z.dxf");
  s.schritte = {neu, [](plat::Hwnd h) { plat::user::enter(h); }, [](plat::Hwnd h) { plat::user::enter(h); }};
  dxfladen(m);
  EXPECT_EQ(bestand(m).size(), 2u);
  EXPECT_NE(bestand(m), vorher);
}

// A drawing whose extent reaches ±1.7e308: the entities beyond the drawing's
// range are skipped and counted in the result dialog, the rest is fitted to
// finite coordinates, and the drawing saves and loads back the same.
TEST_F(Import, RiesigeAusdehnungBleibtEndlich) {
  plat::writeFileBytes(dir.file("gross.dxf"),
                       "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n-1.7e308\n20\n-1e308\n11\n1.7e308\n21\n1e308\n"
                       "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1e11\n21\n5e10\n"
                       "0\nTEXT\n8\n0\n10\n-1e11\n20\n0\n40\n1e9\n1\nT\n0\nENDSEC\n0\nEOF\n");
  s.datei = dir.file("gross.dxf");
  laden([](plat::Hwnd h) { plat::user::enter(h); });
  const auto z = s.dialoge.back().zeilen();
  EXPECT_NE(std::find(z.begin(), z.end(), "1 Elemente außerhalb des Zeichnungsbereichs übergangen !"), z.end());
  TObjektliste& l = *m.CObjektliste;
  ASSERT_EQ(l.Count(), 2);
  for (int32_t i = 0; i < l.Count(); ++i) {
    double x0 = 1e300, x1 = -1e300, y0 = 1e300, y1 = -1e300;
    l.get(i)->minmaxbestimmen(x0, x1, y0, y1, 0.0);
    EXPECT_TRUE(std::isfinite(x0) && std::isfinite(x1) && std::isfinite(y0) && std::isfinite(y1)) << i;
    EXPECT_GE(x0, -1e-6);
    EXPECT_LE(x1, 200 + 1e-6);
  }
  EXPECT_NEAR(l.get(0)->linie->x2, 200, 1e-6);  // 2e11 wide into 200
  // Save and load back.
  plat::TextFile f;
  f.create(dir.file("gross.mcd"));
  m.save(f, false);
  f.close();
  tmincad zurueck{"DXF2", nullptr, 3};
  plat::TextFile g;
  g.openRead(dir.file("gross.mcd"));
  ASSERT_TRUE(zurueck.load(g, false, false, false, false));
  ASSERT_EQ(zurueck.CObjektliste->Count(), 2);
  EXPECT_EQ(zurueck.CObjektliste->get(0)->linie->x2, l.get(0)->linie->x2);
  EXPECT_EQ(zurueck.CObjektliste->get(1)->texte->x1, l.get(1)->texte->x1);
}

// Geometry steps that would leave the finite numbers are refused; a save
// that would write a value without a number fails and keeps the old file.
TEST_F(Import, NichtEndlichWirdNichtGespeichert) {
  tobjekt_mincad o;
  o.setzeart(cl_linie_);
  o.linie->x1 = o.linie->y1 = -1.7e308, o.linie->x2 = o.linie->y2 = 1.7e308;
  EXPECT_FALSE(o.myzoomx(0, 2, 0));
  EXPECT_FALSE(o.myzoomy(-1.7e308, 0.5, 0));  // the difference to the centre overflows
  EXPECT_FALSE(o.add_dx_dy(1e308, 0));
  EXPECT_FALSE(o.drehen(std::cos(-0.25 * M_PI), std::sin(-0.25 * M_PI), 0, 0, -45, 0, 0));
  EXPECT_EQ(o.linie->x1, -1.7e308);
  EXPECT_EQ(o.linie->x2, 1.7e308);
  EXPECT_EQ(o.linie->y2, 1.7e308);
  EXPECT_TRUE(o.drehen(-1, 0, 0, 0, 180, 0, 0));
  EXPECT_EQ(o.linie->x2, -1.7e308);
  EXPECT_TRUE(o.myzoomx(0, 0.5, 0));
  EXPECT_EQ(o.linie->x2, -0.85e308);

  const std::string datei = dir.file("alt.mcd");
  plat::writeFileBytes(datei, "alt");
  tlinie_mincad l;
  linie_mincad_vorbelegen(l);
  l.x1 = std::nan("");
  m.CObjektliste->addline(l);
  struct Speichern : calctest::Skript {
    std::string fileDialog(plat::FileDialogRequest&) override { return datei; }
    std::string datei;
  } sp;
  sp.datei = datei;
  sp.schritte = {nullptr};
  m.sichern();
  EXPECT_EQ(plat::readFileBytes(datei), "alt");
  ASSERT_FALSE(sp.dialoge.empty());
  EXPECT_EQ(sp.dialoge.back().titel, "Fehler");
}

// What an import hands the drawing is held to the ranges the drawing's own
// readers hold a file to: a text metres high, control characters in a text
// a pen width far beyond the dialog's and a text longer than a dialog takes.
// Saved and read back, the drawing is the same.
TEST_F(Import, WerteGehaltenUndGespeichertWieGelesen) {
  plat::writeFileBytes(dir.file("werte.dxf"),
                       "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n100\n21\n50\n"
                       "0\nTEXT\n8\n0\n10\n10\n20\n20\n40\n1000000\n1\nHoch\n"
                       "0\nTEXT\n8\n0\n10\n30\n20\n40\n40\n-2.5\n1\nA\x01" "B\x7f" "C\n"
                       "0\nTEXT\n8\n0\n10\n30\n20\n30\n40\n2\n1\n" + std::string(3000, 'x') +
                       "\n0\nENDSEC\n0\nEOF\n");
  s.datei = dir.file("werte.dxf");
  tminicaddxf& d = *(myminicaddxf = myminicaddxf ? myminicaddxf : new tminicaddxf);
  d.dxfvoll = d.dxfunten = d.dxflinks = 6;
  const double stift = d.standardstiftbreite;
  d.standardstiftbreite = 50.0;
  auto enter = [](plat::Hwnd h) { plat::user::enter(h); };
  s.schritte = {enter, enter, enter};  // the settings, "Stiftbreite wirklich > 2.0 mm", the result
  dxfladen(m);
  d.dxfvoll = d.dxfunten = d.dxflinks = 5;
  d.standardstiftbreite = stift;
  TObjektliste& l = *m.CObjektliste;
  ASSERT_EQ(l.Count(), 4);
  EXPECT_EQ(l.get(3)->texte->s_s_t, std::string(textgrenze, 'x'));
  EXPECT_EQ(l.get(0)->linie->penw, 10.0f);
  EXPECT_EQ(l.get(1)->texte->gross, 33.0f);
  EXPECT_EQ(l.get(2)->texte->gross, -2.5f);
  EXPECT_EQ(l.get(2)->texte->s_s_t.find_first_of("\x01\x7f"), std::string::npos);

  plat::TextFile f;
  f.create(dir.file("werte.mcd"));
  m.save(f, false);
  f.close();
  tmincad zurueck{"DXF2", nullptr, 3};
  plat::TextFile g;
  g.openRead(dir.file("werte.mcd"));
  ASSERT_TRUE(zurueck.load(g, false, false, false, false));
  ASSERT_EQ(zurueck.CObjektliste->Count(), l.Count());
  for (int32_t i = 0; i < l.Count(); ++i)
    EXPECT_TRUE(objektegleich(*zurueck.CObjektliste->get(i), *l.get(i))) << "object " << i;
}
