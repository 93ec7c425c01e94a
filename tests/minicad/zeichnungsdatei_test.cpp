// The drawing files: the exact lines of an empty drawing, a round trip of a
// drawing holding every kind, the open-ended list and unknown kinds, the six
// older versions from hand-written files, damaged files refused with the
// drawing unchanged, loading onto a layer with undo, rectangles and circles
// turned into polygons, and the icon bar's save after the drawing was
// replaced.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "cadmodel/objektdatei.h"
#include "dialogskript.h"
#include "meldeprotokoll.h"
#include "minicad/kopcad.h"
#include "minicad/mincad.h"
#include "minicad/zeichnungsdatei.h"
#include "minicadtest.h"
#include "platform/commondlg.h"
#include "platform/dialog.h"
#include "platform/textfile.h"
#include "platform/window.h"
#include "plot/texte.h"
#include "util/schriftslots.h"
#include "util/zahltext.h"

using namespace minicadtest;
using Zeilen = std::vector<std::string>;

namespace {

class Zeichnungsdatei : public Editor {
 protected:
  void SetUp() override {
    Editor::SetUp();
    mincadversion = 2;  // objects keep their layers
    keinbildordner.sonst = 2;
  }
  // The fixtures' pictures have no files: the question for their folder is answered "nein".
  tvktest::Meldeprotokoll keinbildordner;
  std::string datei(const std::string& name) const { return ordner.file(name); }

  // True when the whole drawing was written.
  bool speichern(tmincad& m, const std::string& name, bool nurzeichenebene = false) {
    plat::TextFile f;
    f.create(name);
    const bool ganz = m.save(f, nurzeichenebene);
    f.close();
    return ganz;
  }
  bool laden(tmincad& m, const std::string& name, bool hinzu = false, bool aufebene = false,
             bool aufzeichenebene = false) {
    plat::TextFile f;
    f.openRead(name);
    return m.load(f, hinzu, aufebene, aufzeichenebene, true);
  }
};

// One drawing with every kind on several layers.
void jedeart(tmincad& m) {
  linie(m, 1.5, 2.5, -3.25, 4.0, 2);
  linie(m, 0, 0, 10, 5, 3, 2);   // filled rectangle
  linie(m, 5, 5, 8, 5, 20, 3);   // circle
  ttexte_mincad t;
  texte_mincad_vorbelegen(t);
  t.x1 = 12.5;
  t.y1 = -7.25;
  t.wink = 30.0f;
  t.s_s_t = "Wand  Ä";
  m.CObjektliste->get(m.CObjektliste->addtext(t))->ebene = 4;
  tbittmap b;
  b.dateiname = "/tmp/Ωč bilder/bildγ.png";  // a name the code page lacks: kept
  b.rx = 1;
  b.ry = 2;
  b.rb = 10;
  b.rh = 5;
  m.CObjektliste->get(m.CObjektliste->addbitmapmit(b))->ebene = 5;
  tpolygon_mincad p;
  for (auto [x, y] : {std::pair{0.0, 0.0}, {4.0, 0.0}, {4.0, 3.0}}) p.pyg.add(x, y);
  p.fuellen = 5;
  m.CObjektliste->get(m.CObjektliste->addpolygon(p))->ebene = 6;
  tbezier_mincad z;
  z.xy = {{{0, 1, 2, 3}, {0, 2, 2, 0}}};
  m.CObjektliste->get(m.CObjektliste->addbezier(z))->ebene = 7;
  tucollectabelle tab;
  tab.anzspalten = 2;
  tab.anzzeilen = 2;
  tab.myname = "Bohrung";
  tab.tabzeile[1].tiefe = 0.5;
  tab.tabzeile[1].wert[0] = "Sand";
  m.CObjektliste->get(m.CObjektliste->addtabellemit(tab))->ebene = 8;
  tucollecmesswert d;
  d.anzwerte = 3;
  for (size_t i = 0; i < 3; ++i) {  // the entries beyond the count keep their defaults
    d.mwx[i] = static_cast<double>(i + 1);
    d.mwy[i] = static_cast<double>(i + 4);
  }
  d.myname = "Sondierung";
  m.CObjektliste->get(m.CObjektliste->adddiagrammmit(d))->ebene = 9;
}

// The drawing as lines of object records (kind, layer and values).
Zeilen satz(const tmincad& m) {
  Zeilen z;
  for (int32_t i = 0; i < m.CObjektliste->Count(); ++i) objektsatzschreiben(*m.CObjektliste->get(i), z);
  return z;
}

}  // namespace

TEST_F(Zeichnungsdatei, EmptyDrawing) {
  tmincad m("Leer", nullptr, 3);
  speichern(m, datei("leer.mcd"));
  Zeilen z = tvktest::zeilen(datei("leer.mcd"));
  ASSERT_GE(z.size(), 27u);
  EXPECT_EQ(z[0], "MINCAD0005");
  EXPECT_EQ(z[1], "3");  // the standard-value block: 22 lines
  EXPECT_EQ(z[23], "1");
  EXPECT_EQ(z[24], "6");
  const int32_t l = std::stoi(z[25]);
  EXPECT_EQ(int32_t(z.size()), 26 + l);
  EXPECT_NE(z[26].find("#"), std::string::npos);
}

TEST_F(Zeichnungsdatei, RoundTripOfEveryKind) {
  tmincad a("A", nullptr, 3);
  jedeart(a);
  a.objektesave = false;
  a.CUndoliste->addneuesobjekt(false, 0, *a.CObjektliste, *a.CRedoliste);
  EXPECT_TRUE(speichern(a, datei("alle.mcd")));
  // The writer alone reports nothing: its caller marks the drawing saved once
  // the file is closed and in place.
  EXPECT_FALSE(a.gesichert());
  EXPECT_EQ(a.CUndoliste->Count(), 1);

  tmincad b("B", nullptr, 3);
  linie(b, 9, 9, 9, 9, 1);  // replaced by the load
  ASSERT_TRUE(laden(b, datei("alle.mcd")));
  ASSERT_EQ(b.CObjektliste->Count(), a.CObjektliste->Count());
  for (int32_t i = 0; i < a.CObjektliste->Count(); ++i) {
    EXPECT_TRUE(objektegleich(*a.CObjektliste->get(i), *b.CObjektliste->get(i))) << "object " << i;
    EXPECT_EQ(a.CObjektliste->get(i)->ebene, b.CObjektliste->get(i)->ebene) << "object " << i;
  }
  EXPECT_EQ(satz(a), satz(b));
  EXPECT_TRUE(b.gesichert());

  // Saved again, the file is the same.
  speichern(b, datei("wieder.mcd"));
  EXPECT_EQ(tvktest::zeilen(datei("alle.mcd")), tvktest::zeilen(datei("wieder.mcd")));

  // Onto the drawing layer, and added.
  tmincad c("C", nullptr, 3);
  linie(c, 9, 9, 9, 9, 1);
  c.aktu_zeichenebene = 11;
  ASSERT_TRUE(laden(c, datei("alle.mcd"), true, false, true));
  ASSERT_EQ(c.CObjektliste->Count(), a.CObjektliste->Count() + 1);
  for (int32_t i = 1; i < c.CObjektliste->Count(); ++i) EXPECT_EQ(c.CObjektliste->get(i)->ebene, 11);
}

TEST_F(Zeichnungsdatei, SavingPartsOfTheDrawing) {
  tmincad m("Teil", nullptr, 3);
  jedeart(m);
  // A picture without a file leaves the drawing.
  m.CObjektliste->get(m.CObjektliste->addbitmap())->ebene = 1;
  const int32_t n = m.CObjektliste->Count();
  m.CObjektliste->get(0)->janein = 1;
  m.CObjektliste->get(3)->janein = 1;
  m.setzeartcad(MCbewegen_);
  m.setes_ist_was_selektiert(true);
  EXPECT_FALSE(speichern(m, datei("auswahl.mcd")));  // a selection leaves the drawing unsaved
  EXPECT_EQ(m.CObjektliste->Count(), n - 1);
  tmincad b("B", nullptr, 3);
  ASSERT_TRUE(laden(b, datei("auswahl.mcd")));
  ASSERT_EQ(b.CObjektliste->Count(), 2);
  EXPECT_TRUE(objektegleich(*b.CObjektliste->get(1), *m.CObjektliste->get(3)));

  m.aktu_zeichenebene = 7;
  EXPECT_FALSE(speichern(m, datei("ebene.mcd"), true));
  ASSERT_TRUE(laden(b, datei("ebene.mcd")));
  ASSERT_EQ(b.CObjektliste->Count(), 1);
  EXPECT_TRUE(b.CObjektliste->get(0)->istbezier());
}

TEST_F(Zeichnungsdatei, OpenEndedListAndUnknownKinds) {
  tmincad m("Offen", nullptr, 3);
  speichern(m, datei("kopf.mcd"));
  Zeilen z = tvktest::zeilen(datei("kopf.mcd"));
  z.resize(23);  // magic and standard values
  Zeilen offen = z;
  for (const char* s : {"-9876", "1 & 4", "1", "0 0 5 5 0.2 0 0 0 0 5 0 0 20", "4", "12 & 2", "3", "a", "b",
                               "c", "1", "1", "0 0 7 7 0.2 0 0 0 0 5 0 0 20", "1", ""})
    offen.push_back(s);
  tvktest::schreibe(datei("offen.mcd"), offen);
  tvktest::Meldeprotokoll p;
  ASSERT_TRUE(laden(m, datei("offen.mcd"))) << (p.meldungen.empty() ? "" : p.meldungen[0].text);
  ASSERT_EQ(m.CObjektliste->Count(), 2);
  EXPECT_EQ(m.CObjektliste->get(0)->ebene, 4);
  EXPECT_EQ(m.CObjektliste->get(1)->ebene, 1);  // kind line without a layer
  EXPECT_EQ(m.CObjektliste->get(1)->getx2(), 7.0);
}

TEST_F(Zeichnungsdatei, OlderVersionsLoad) {
  tmincad m("Alt", nullptr, 3);
  m.stifte[1] = {0.2f, 0, 0, 0};
  const std::string d = std::string(TVK_TEST_DATA) + "/minicad/";
  EXPECT_EQ(mcdversion("0 MINCAD0004.5"), 45);

  ASSERT_TRUE(laden(m, d + "version1.mcd"));
  ASSERT_EQ(m.CObjektliste->Count(), 4);
  const ttexte_mincad& t = *m.CObjektliste->get(0)->texte;
  EXPECT_EQ(t.s_s_t, "Erster Text");
  EXPECT_EQ(t.gross, 3.5f);
  EXPECT_EQ(t.ro, 255);
  EXPECT_EQ(t.chsetnr, 1);
  EXPECT_EQ(m.CObjektliste->get(1)->texte->wink, 30.0f);  // only version 0 turns angles into 90
  EXPECT_EQ(m.CObjektliste->get(2)->linie->penw, 0.35f);   // old pen 2
  EXPECT_EQ(m.CObjektliste->get(3)->linie->penw, 0.5f);    // old pen 3
  EXPECT_EQ(m.CObjektliste->get(3)->linie->myrgb.g, 50);
  EXPECT_TRUE(m.gesichert());

  ASSERT_TRUE(laden(m, d + "version2.mcd"));
  ASSERT_EQ(m.CObjektliste->Count(), 2);
  EXPECT_EQ(m.CObjektliste->get(1)->linie->penw, 0.35f);
  EXPECT_EQ(m.stifte[2].g, 128);  // pens take pen 1's colour

  // Filled shapes are moved to the back, in list order. The picture's file is
  // missing: asked for another folder and answered "nein", the picture keeps
  // its place and name unloaded, last in the list.
  {
    tvktest::Meldeprotokoll p;
    p.antworten = {2};
    ASSERT_TRUE(laden(m, d + "version3.mcd"));
    ASSERT_EQ(p.meldungen.size(), 1u);
    EXPECT_EQ(p.meldungen[0].text, "Grafik-Datei|/nicht/vorhanden.png|nicht gefunden !|Neues Verzeichnis ?|");
  }
  ASSERT_EQ(m.CObjektliste->Count(), 4);
  EXPECT_EQ(m.CObjektliste->get(0)->linie->tuep, 2);
  EXPECT_EQ(m.CObjektliste->get(1)->linie->tuep, 0);
  EXPECT_EQ(m.CObjektliste->get(2)->linie->tuep, 3);
  ASSERT_TRUE(m.CObjektliste->get(3)->istbitmap());
  EXPECT_FALSE(m.CObjektliste->get(3)->bittmapp->geladen());
  EXPECT_EQ(m.CObjektliste->get(3)->bittmapp->rb, 3.0);
  EXPECT_EQ(m.cladebittmap->dateiname, "/nicht/vorhanden.png");

  ASSERT_TRUE(laden(m, d + "version4.mcd"));
  ASSERT_EQ(m.CObjektliste->Count(), 3);
  EXPECT_TRUE(m.CObjektliste->get(0)->istlinie());  // pen 2.5 mm lies at the back
  EXPECT_EQ(m.CObjektliste->get(0)->linie->penw, 2.5f);
  EXPECT_EQ(m.CObjektliste->get(1)->texte->wink, 90.0f);
  EXPECT_EQ(m.CObjektliste->get(1)->texte->bl, 7);
  EXPECT_EQ(m.stifte[3].penwidth, 0.7f);
  EXPECT_EQ(m.stifte[3].b, 255);

  ASSERT_TRUE(laden(m, d + "version45.mcd"));
  ASSERT_EQ(m.CObjektliste->Count(), 1);
  const tlinie_mincad& l = *m.CObjektliste->get(0)->linie;
  EXPECT_EQ(l.strichellaenge, 2.5f);
  EXPECT_EQ(l.artstrichel, 2);
  EXPECT_EQ(l.mybits1, 1024);
  EXPECT_EQ(l.rmag, 30.0f);
  EXPECT_EQ(m.stifte[1].r, 200);

  // Through the load command the line after an old magic is the header; with
  // no magic in it the file is version 0, its text count taken from it.
  tvktest::schreibe(datei("null.mcd"), {"MINCAD0003", "1 Text", "3 4 0 2 1.5 45", "Null", "0"});
  m.kommeausladen = true;
  ASSERT_TRUE(laden(m, datei("null.mcd")));
  m.kommeausladen = false;
  ASSERT_EQ(m.CObjektliste->Count(), 1);
  EXPECT_EQ(m.CObjektliste->get(0)->texte->wink, 90.0f);
  EXPECT_EQ(m.CObjektliste->get(0)->texte->s_s_t, "Null");

  // Old files never go onto a layer.
  tvktest::Meldeprotokoll p;
  plat::TextFile f;
  f.openRead(d + "version2.mcd");
  EXPECT_FALSE(m.load(f, false, true, true, true));
  ASSERT_EQ(p.meldungen.size(), 1u);
  EXPECT_EQ(p.meldungen[0].zeilen()[0], "Datei ungeeignet !");
}

// Pen widths of an older file beyond what the current format takes are
// refused, as the current reader refuses them: loaded, such a drawing would
// be saved and then refused at its next load.
TEST_F(Zeichnungsdatei, OlderPenWidthsBeyondTheRangeAreRefused) {
  Zeilen z = tvktest::zeilen(std::string(TVK_TEST_DATA) + "/minicad/version4.mcd");
  ASSERT_GT(z.size(), 7u);
  ASSERT_EQ(z[7], "0.25 0.5 0.7");
  z[7] = "0.25 5.5E+0037 0.7";
  tvktest::schreibe(datei("breit.mcd"), z);
  tmincad m("M", nullptr, 3);
  tvktest::Meldeprotokoll p;
  EXPECT_FALSE(laden(m, datei("breit.mcd")));
  ASSERT_FALSE(p.meldungen.empty());
  EXPECT_NE(p.meldungen.back().text.find("Stiftbreite"), std::string::npos) << p.meldungen.back().text;
}

TEST_F(Zeichnungsdatei, DamagedFilesAreRefusedAndTheDrawingStays) {
  tmincad a("A", nullptr, 3);
  jedeart(a);
  speichern(a, datei("gut.mcd"));
  const Zeilen gut = tvktest::zeilen(datei("gut.mcd"));
  tmincad m("M", nullptr, 3);
  ASSERT_TRUE(laden(m, datei("gut.mcd")));
  m.CUndoliste->addneuesobjekt(false, 0, *m.CObjektliste, *m.CRedoliste);
  m.objektesave = false;
  const Zeilen vorher = satz(m);

  auto ersetzt = [&](const std::string& alt, const std::string& neu) {
    Zeilen z = gut;
    for (std::string& s : z)
      if (s == alt) {
        s = neu;
        break;
      }
    return z;
  };
  const size_t anzahlzeile = 23;
  Zeilen zukurz(gut.begin(), gut.end() - 3);
  Zeilen zuviel = gut;
  zuviel[anzahlzeile] = "40";
  Zeilen stifte = gut;
  stifte[1] = "4";
  Zeilen keinekennung = gut;
  keinekennung[0] = "MINCAD0006";
  const std::vector<std::pair<const char*, Zeilen>> faelle = {
      {"truncated", zukurz},
      {"count beyond the file", zuviel},
      {"pen count", stifte},
      {"magic", keinekennung},
      {"kind -3", ersetzt("1 & 2", "-3 & 2")},
      {"not a kind", ersetzt("1 & 2", "Linie")},
      {"bad number", ersetzt("4 & 6", "4 & x")},
  };
  for (const auto& [name, z] : faelle) {
    tvktest::schreibe(datei("kaputt.mcd"), z);
    tvktest::Meldeprotokoll p;
    p.sonst = 2;  // a picture read before the damage asks for its folder first
    EXPECT_FALSE(laden(m, datei("kaputt.mcd"))) << name;
    ASSERT_FALSE(p.meldungen.empty()) << name;
    for (size_t k = 0; k + 1 < p.meldungen.size(); ++k) EXPECT_EQ(p.meldungen[k].caption, "Bestätigen") << name;
    EXPECT_EQ(p.meldungen.back().caption, "Fehler");
    EXPECT_EQ(p.meldungen.back().zeilen()[0], "Datei ungeeignet !") << name;
    EXPECT_EQ(satz(m), vorher) << name;
    EXPECT_EQ(m.CUndoliste->Count(), 1) << name;
    EXPECT_FALSE(m.gesichert()) << name;
  }
}

TEST_F(Zeichnungsdatei, LoadingOntoALayerCanBeUndone) {
  tmincad quelle("Q", nullptr, 3);
  linie(quelle, 0, 0, 1, 1, 1);
  linie(quelle, 0, 0, 2, 2, 1);
  speichern(quelle, datei("q.mcd"));
  tmincad m("M", nullptr, 3);
  linie(m, 5, 5, 6, 6, 3);
  linie(m, 5, 5, 7, 7, 4);
  m.aktu_zeichenebene = 3;
  ASSERT_TRUE(laden(m, datei("q.mcd"), false, true, true));
  ASSERT_EQ(m.CObjektliste->Count(), 4);
  EXPECT_TRUE(m.CObjektliste->get(0)->geloescht);
  EXPECT_FALSE(m.CObjektliste->get(1)->geloescht);
  EXPECT_EQ(m.CObjektliste->get(2)->ebene, 3);
  EXPECT_EQ(m.CUndoliste->Count(), 1);
  m.CUndoliste->undo(1, 1, *m.CObjektliste, *m.CRedoliste);
  EXPECT_FALSE(m.CObjektliste->get(0)->geloescht);
}

TEST_F(Zeichnungsdatei, RectanglesAndCirclesBecomePolygons) {
  tmincad m("Poly", nullptr, 3);
  linie(m, 0, 0, 10, 0, 2, 3);  // circle through (10, 0)
  linie(m, 1, 2, 3, 4, 5, 2);   // filled rectangle
  linie(m, 1, 1, 2, 2, 1);      // a line stays
  m.CObjektliste->get(0)->janein = 1;
  m.changekreiszupoly(0);
  m.changerechteckzupoly(2);
  m.changerechteckzupoly(99);  // outside the list: nothing
  ASSERT_EQ(m.CObjektliste->Count(), 3);
  tobjekt_mincad& k = *m.CObjektliste->get(0);
  ASSERT_TRUE(k.istpolygon());
  EXPECT_EQ(k.janein, 1);
  EXPECT_EQ(k.ebene, 2);
  tschraff& p = k.polyg->pyg;
  ASSERT_EQ(p.getanz(), 50);
  EXPECT_NEAR(p.getxwert(1), 10.0, 1e-12);
  EXPECT_NEAR(p.getxwert(50), 10.0, 1e-9);
  EXPECT_NEAR(p.getywert(50), 0.0, 1e-9);
  EXPECT_EQ(k.polyg->fuellen, 6);
  tobjekt_mincad& r = *m.CObjektliste->get(1);
  ASSERT_TRUE(r.istpolygon());
  EXPECT_EQ(r.polyg->pyg.getanz(), 4);
  EXPECT_EQ(r.polyg->fuellen, 5);
  EXPECT_EQ(r.ebene, 5);
  EXPECT_TRUE(m.CObjektliste->get(2)->istrichtigelinie());
  EXPECT_FALSE(m.keinelinienobjekte());
}

TEST_F(Zeichnungsdatei, DataFileBlockOfThePageEditor) {
  tkopcad k("Kopf", nullptr, 3);
  jedeart(k);
  plat::TextFile f;
  f.create(datei("block.txt"));
  k.datenblockschreiben(f);
  f.close();
  tkopcad l("Kopf", nullptr, 3);
  plat::TextFile g;
  g.openRead(datei("block.txt"));
  l.datenblocklesen(g);
  EXPECT_EQ(satz(k), satz(l));
  // An empty block is an empty drawing; an old format inside a data file is refused.
  tvktest::schreibe(datei("leer.txt"), {});
  plat::TextFile h;
  h.openRead(datei("leer.txt"));
  l.datenblocklesen(h);
  EXPECT_TRUE(l.keineobjekte());
  {
    // The data set does not sink with it: the drawing is emptied and the box names the reason.
    tvktest::Meldeprotokoll p;
    plat::TextFile alt;
    alt.openRead(std::string(TVK_TEST_DATA) + "/minicad/version2.mcd");
    l.datenblocklesen(alt);
    EXPECT_TRUE(l.keineobjekte());
    ASSERT_EQ(p.meldungen.size(), 1u);
    EXPECT_EQ(p.meldungen[0].caption, "Fehler");
    EXPECT_EQ(p.meldungen[0].zeilen()[0], "Seitenzeichnung ungeeignet, sie bleibt leer !");
  }
  // The block as the previous build wrote it still loads.
  tmincad m("M", nullptr, 3);
  jedeart(m);
  speichern(m, datei("frueher.txt"));
  plat::TextFile frueher;
  frueher.openRead(datei("frueher.txt"));
  l.datenblocklesen(frueher);
  EXPECT_EQ(satz(m), satz(l));
  // Only inside a data file: a page-drawing file must carry its own magic.
  tkopcad n("N", nullptr, 3);
  plat::TextFile datei2;
  datei2.openRead(datei("frueher.txt"));
  n.ladenstumm = true;
  EXPECT_FALSE(n.load(datei2, false, false, false, true));
}

namespace {

// Answers the load dialog with a button and the file dialog with a file.
struct Ladebedienung : tvktest::Responder {
  int knopf = 0;
  std::string datei;
  std::vector<std::string> dialoge;
  void dialog(plat::Hwnd dlg) override {
    dialoge.push_back(plat::getWindowText(dlg));
    plat::user::click(plat::getDlgItem(dlg, knopf + 100));
  }
  std::string fileDialog(plat::FileDialogRequest&) override { return datei; }
};

}  // namespace

TEST_F(Zeichnungsdatei, LoadCommandAddsOrReplaces) {
  tmincad quelle("Q", nullptr, 3);
  linie(quelle, 0, 0, 1, 1, 6);
  speichern(quelle, datei("q.mcd"));
  tmincad m("M", nullptr, 3);
  linie(m, 5, 5, 6, 6, 2);
  m.objektesave = false;
  Ladebedienung b;
  b.datei = datei("q.mcd");
  b.knopf = 5;  // "Hinzu laden"
  {
    tvktest::Meldeprotokoll p;  // "Aktuelle Daten noch nicht gesichert !" answered with OK
    ASSERT_TRUE(m.laden(false, false));
    ASSERT_EQ(p.meldungen.size(), 1u);
    EXPECT_EQ(p.meldungen[0].text, "Aktuelle Daten noch nicht gesichert !|");
  }
  EXPECT_EQ(b.dialoge, std::vector<std::string>{"Bestätigen"});
  ASSERT_EQ(m.CObjektliste->Count(), 2);
  EXPECT_EQ(m.CObjektliste->get(1)->ebene, 1);  // onto the drawing layer
  EXPECT_EQ(m.datname, datei("q.mcd"));
  EXPECT_FALSE(m.kommeausladen);
  // "Ebenen übernehmen", then "Neu laden".
  b.dialoge.clear();
  struct Zweischritt : Ladebedienung {
    void dialog(plat::Hwnd dlg) override {
      plat::user::click(plat::getDlgItem(dlg, 103));
      Ladebedienung::dialog(dlg);
    }
  } c;
  c.datei = b.datei;
  c.knopf = 4;
  ASSERT_TRUE(m.laden(false, false));
  ASSERT_EQ(m.CObjektliste->Count(), 1);
  EXPECT_EQ(m.CObjektliste->get(0)->ebene, 6);
  EXPECT_EQ(m.datenaufzeichenebeneladen, 6);
  // Cancel changes nothing.
  c.knopf = 6;
  EXPECT_FALSE(m.laden(false, false));
  EXPECT_EQ(m.CObjektliste->Count(), 1);
}

// A drawing whose text is in the stroke font ZWEI.STZ, opened by "Neu laden"
// from a folder without it: the user is told, the save names the font again,
// and with the font put beside the file the next "Neu laden" draws the text in it.
TEST_F(Zeichnungsdatei, AStrokeFontNotFoundIsKeptByTheSave) {
  const std::string schriften = datei("schriften") + "/", ablage = datei("ablage") + "/";
  std::filesystem::create_directories(schriften);
  std::filesystem::create_directories(ablage);
  std::filesystem::copy_file(tvktest::ressourcen() + "STANDARD.STZ", schriften + "ZWEI.STZ");
  for (int n = 2; n < schriftslotanzahl; ++n) schriftslotfreigeben(n);  // left by other tests
  ASSERT_TRUE(zeichensatzladennr(false, 2, schriften + "ZWEI.STZ"));
  tmincad m("M", nullptr, 3);
  ttexte_mincad t;
  texte_mincad_vorbelegen(t);
  t.s_s_t = "Zwei";
  t.chsetnr = 2;
  m.CObjektliste->addtext(t);
  const std::string mcd = ablage + "zwei.mcd";
  speichern(m, mcd);
  const Zeilen original = tvktest::zeilen(mcd);
  schriftslotfreigeben(2);

  Ladebedienung b;
  b.datei = mcd;
  b.knopf = 4;  // "Neu laden"
  auto textschrift = [&]() -> const t_char_vec& {
    EXPECT_EQ(m.CObjektliste->Count(), 1);
    return *schriftvektor[m.CObjektliste->get(0)->texte->chsetnr];
  };
  {
    tvktest::Meldeprotokoll p;
    ASSERT_TRUE(m.laden(false, false));
    ASSERT_EQ(p.meldungen.size(), 1u);
    EXPECT_EQ(p.meldungen[0].text, "Zeichensatz|ZWEI.STZ|nicht gefunden!|");
  }
  EXPECT_FALSE(textschrift().charsetgeladen);
  EXPECT_EQ(textschrift().charname, "ZWEI.STZ");
  speichern(m, mcd);
  EXPECT_EQ(tvktest::zeilen(mcd), original);

  std::filesystem::copy_file(schriften + "ZWEI.STZ", ablage + "ZWEI.STZ");
  {
    tvktest::Meldeprotokoll p;
    ASSERT_TRUE(m.laden(false, false));
    EXPECT_TRUE(p.meldungen.empty());
  }
  EXPECT_TRUE(textschrift().charsetgeladen);
  EXPECT_EQ(textschrift().charname, ablage + "ZWEI.STZ");
  for (int n = 2; n < schriftslotanzahl; ++n) schriftslotfreigeben(n);
}

// "speichern" through a link writes the file the link names and keeps the
// link; a save that fails names the whole path and the reason, and the
// drawing keeps its file name.
TEST_F(Zeichnungsdatei, SaveGoesThroughLinksAndAFailureNamesPathAndReason) {
  namespace fs = std::filesystem;
  tmincad m("M", nullptr, 3);
  linie(m, 5, 5, 6, 6, 2);
  linie(m, 1, 1, 2, 3, 4);
  fs::create_directory(ordner.path() / "geteilt");
  const std::string echt = datei("geteilt/echt.mcd");
  fs::create_symlink("geteilt/echt.mcd", ordner.path() / "relativ.mcd");
  fs::create_symlink(echt, ordner.path() / "absolut.mcd");
  fs::create_directory_symlink("geteilt", ordner.path() / "ordnerlink");
  Ladebedienung b;
  for (const std::string& pfad : {datei("relativ.mcd"), datei("absolut.mcd"), datei("ordnerlink/echt.mcd")}) {
    SCOPED_TRACE(pfad);
    plat::writeFileBytes(echt, "alt");
    fs::permissions(echt, fs::perms(0640), fs::perm_options::replace);
    b.datei = pfad;
    m.sichern();
    EXPECT_EQ(m.datname, pfad);
    EXPECT_TRUE(fs::is_symlink(ordner.path() / "relativ.mcd"));
    EXPECT_TRUE(fs::is_symlink(ordner.path() / "absolut.mcd"));
    EXPECT_TRUE(fs::is_symlink(ordner.path() / "ordnerlink"));
    EXPECT_EQ(fs::status(echt).permissions(), fs::perms(0640));
    tmincad wieder("W", nullptr, 3);
    ASSERT_TRUE(laden(wieder, echt));
    EXPECT_EQ(satz(wieder), satz(m));
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(ordner.path() / "geteilt"), {}), 1);

  fs::create_symlink("/dev/full", ordner.path() / "voll.mcd");
  const std::string zuletzt = m.datname;
  for (const auto& [pfad, grund] : {std::pair{datei("entfernt/neu.mcd"), "Datei oder Ordner nicht gefunden !"},
                                    std::pair{datei("voll.mcd"), "Datenträger ist voll !"}}) {
    SCOPED_TRACE(pfad);
    keinbildordner.meldungen.clear();
    b.datei = pfad;
    m.sichern();
    ASSERT_EQ(keinbildordner.meldungen.size(), 1u);
    EXPECT_EQ(keinbildordner.meldungen[0].caption, "Fehler");
    EXPECT_EQ(keinbildordner.meldungen[0].text, "Fehler beim Speichern der Datei |" + pfad + " |" + grund + "|");
    EXPECT_EQ(m.datname, zuletzt);
  }
  EXPECT_TRUE(fs::is_symlink(ordner.path() / "voll.mcd"));
}

// ------------------------------------------------------------ page drawings

namespace {

class Seitenzeichnung : public Zeichnungsdatei {
 protected:
  bool kpfladen(tkopcad& k, const std::string& name, bool hinzu = false, bool fuerebene = false) {
    plat::TextFile f;
    f.openRead(name);
    k.ladenstumm = true;
    return k.load(f, hinzu, fuerebene, false, true);
  }
  static std::string fixture(const std::string& n) { return std::string(TVK_TEST_DATA) + "/minicad/" + n; }
};

}  // namespace

TEST_F(Seitenzeichnung, RoundTripKeepsTheRightEdge) {
  tkopcad a("A", nullptr, 3);
  a.kopfbreiteinmm = 420.0;
  jedeart(a);
  tbittmap ohne;
  ohne.dateiname = "*";
  a.CObjektliste->addbitmapmit(ohne);  // no file: not written, but kept
  const int32_t n = a.CObjektliste->Count();
  speichern(a, datei("a.KPF"));
  EXPECT_EQ(a.CObjektliste->Count(), n);
  const Zeilen z = tvktest::zeilen(datei("a.KPF"));
  ASSERT_GT(z.size(), 25u);
  EXPECT_EQ(z[0], "KOPCAD0005");
  EXPECT_EQ(z[23], " 4.20000000000000E+0002");
  EXPECT_EQ(z[24], ganzzahltext(n - 1 + 1, 0));

  tkopcad b("B", nullptr, 3);
  b.kopfbreiteinmm = 420.0;
  ASSERT_TRUE(kpfladen(b, datei("a.KPF")));
  ASSERT_EQ(b.CObjektliste->Count(), n - 1);
  for (int32_t i = 0; i < n - 1; ++i) {
    EXPECT_TRUE(objektegleich(*a.CObjektliste->get(i), *b.CObjektliste->get(i))) << "object " << i;
    EXPECT_EQ(a.CObjektliste->get(i)->ebene, b.CObjektliste->get(i)->ebene) << "object " << i;
  }
  speichern(b, datei("b.KPF"));
  EXPECT_EQ(z, tvktest::zeilen(datei("b.KPF")));

  // Loaded for an A4 sheet: every object keeps its distance to the right edge.
  tkopcad c("C", nullptr, 3);
  c.kopfbreiteinmm = 210.0;
  ASSERT_TRUE(kpfladen(c, datei("a.KPF")));
  EXPECT_DOUBLE_EQ(c.CObjektliste->get(0)->getx1(), 1.5 - 210.0);
  EXPECT_DOUBLE_EQ(c.CObjektliste->get(3)->texte->x1, 12.5 - 210.0);
}

TEST_F(Seitenzeichnung, RepaintsNeverChangeTheDrawing) {
  tkopcad k("K", nullptr, 3);
  k.breiteinmm = k.kopfbreiteinmm = 210.0;
  jedeart(k);
  k.CObjektliste->loeschen(4);  // its picture file is missing: no box while painting
  for (int32_t slot : {0, 1}) ASSERT_TRUE(zeichensatzladennr(false, slot, tvktest::ressourcen() + "STANDARD.STZ"));
  speichern(k, datei("ohne.KPF"));
  for (double breite : {210.0, 420.0, 297.5, 210.0}) {
    k.breiteinmm = breite;
    for (int i = 0; i < 5; ++i) {
      k.paint_zuerst();
      k.paint_zuletzt();
      k.paint(1);
    }
    EXPECT_EQ(k.kopfbreiteinmm, breite);
  }
  EXPECT_DOUBLE_EQ(k.CObjektliste->get(0)->getx1(), 1.5);
  speichern(k, datei("mit.KPF"));
  EXPECT_EQ(tvktest::zeilen(datei("ohne.KPF")), tvktest::zeilen(datei("mit.KPF")));
  // A wider sheet moves everything once, soft-deleted objects too.
  k.CObjektliste->get(1)->geloescht = true;
  k.breiteinmm = 420.0;
  k.paint(1);
  k.paint(1);
  EXPECT_DOUBLE_EQ(k.CObjektliste->get(0)->getx1(), 211.5);
  EXPECT_DOUBLE_EQ(k.CObjektliste->get(1)->linie->x1, 210.0);
  for (int32_t slot : {0, 1}) schriftslotfreigeben(slot);
}

TEST_F(Seitenzeichnung, OlderFormatsLoad) {
  struct Fall {
    const char* datei;
    int32_t objekte;
    double x;        // first object's x1
    int32_t art;     // first object's kind
    float breite1;   // pen 1 width afterwards
  };
  const Fall faelle[] = {
      {"kopfdaten.kpf", 2, 182.0, cl_linie_, 0.2f},   // 210 - 20 - 8
      {"kopcad1.kpf", 2, 190.0, cl_text_, 0.2f},      // stored for 420 mm
      {"kopcad1_5.kpf", 2, 200.0, cl_text_, 0.1f},    // "1.5": lines of layout 5
      {"kopcad3.kpf", 2, 200.0, cl_text_, 0.2f},
      {"kopcad4.kpf", 2, 200.0, cl_text_, 0.25f},
  };
  for (const Fall& f : faelle) {
    tkopcad k("K", nullptr, 3);
    k.kopfbreiteinmm = 210.0;
    ASSERT_TRUE(kpfladen(k, fixture(f.datei))) << f.datei << ": " << k.ladefehler;
    ASSERT_EQ(k.CObjektliste->Count(), f.objekte) << f.datei;
    const tobjekt_mincad* o = k.CObjektliste->get(0);
    EXPECT_EQ(o->art, f.art) << f.datei;
    EXPECT_DOUBLE_EQ(f.art == cl_text_ ? o->texte->x1 : o->getx1(), f.x) << f.datei;
    EXPECT_FLOAT_EQ(k.stifte[1].penwidth, f.breite1) << f.datei;
    EXPECT_TRUE(k.gesichert()) << f.datei;
  }
  tkopcad k("K", nullptr, 3);
  k.kopfbreiteinmm = 210.0;
  ASSERT_TRUE(kpfladen(k, fixture("kopfdaten.kpf")));
  EXPECT_EQ(k.CObjektliste->get(1)->texte->s_s_t, "Kürzel");  // from the OEM code page
  ASSERT_TRUE(kpfladen(k, fixture("kopcad1_5.kpf")));
  const tlinie_mincad& l = *k.CObjektliste->get(1)->linie;
  EXPECT_EQ(l.mybits1, 4);
  EXPECT_FLOAT_EQ(l.rmag, 15.0f);
  EXPECT_FLOAT_EQ(l.strichellaenge, 2.5f);
  // A one-layer load takes the current format only.
  EXPECT_FALSE(kpfladen(k, fixture("kopcad4.kpf"), false, true));
  EXPECT_EQ(k.CObjektliste->Count(), 2);
}

TEST_F(Seitenzeichnung, DamagedBlocksAreRefusedAndUnknownKindsSkipped) {
  tkopcad a("A", nullptr, 3);
  linie(a, 1, 2, 3, 4, 2);
  speichern(a, datei("a.KPF"));
  const Zeilen z = tvktest::zeilen(datei("a.KPF"));
  // A record of kind 9 with three lines is read past.
  Zeilen neun = z;
  neun[24] = "3";
  for (const char* s : {"9 & 1", "3", "x", "y", "z"}) neun.push_back(s);
  tvktest::schreibe(datei("neun.KPF"), neun);
  tkopcad b("B", nullptr, 3);
  ASSERT_TRUE(kpfladen(b, datei("neun.KPF"))) << b.ladefehler;
  EXPECT_EQ(b.CObjektliste->Count(), 1);

  for (const char* art : {"0 & 1", "-2 & 1"}) {
    Zeilen kaputt = z;
    kaputt[24] = "3";
    kaputt.push_back(art);
    kaputt.push_back("1");
    kaputt.push_back("0");
    tvktest::schreibe(datei("kaputt.KPF"), kaputt);
    EXPECT_FALSE(kpfladen(b, datei("kaputt.KPF"))) << art;
    EXPECT_EQ(b.CObjektliste->Count(), 1) << art;
  }
  for (const Zeilen& k : {Zeilen{"KOPCAD0006"}, Zeilen{" KOPCAD0005"}, Zeilen{"KOPCAD0001", "-1", "210"}}) {
    tvktest::schreibe(datei("kaputt.KPF"), k);
    EXPECT_FALSE(kpfladen(b, datei("kaputt.KPF"))) << k[0];
    EXPECT_EQ(b.CObjektliste->Count(), 1);
  }
}

TEST_F(Seitenzeichnung, ABlockReadPast) {
  tkopcad a("A", nullptr, 3);
  jedeart(a);
  speichern(a, datei("a.KPF"));
  Zeilen z = tvktest::zeilen(datei("a.KPF"));
  z.push_back("danach");
  tvktest::schreibe(datei("a.KPF"), z);
  tkopcad b("B", nullptr, 3);
  linie(b, 1, 2, 3, 4, 1);
  tbittmap bild;
  bild.dateiname = "/tmp/x.png";
  b.CObjektliste->addbitmapmit(bild);
  b.CUndoliste->addneuesobjekt(false, 0, *b.CObjektliste, *b.CRedoliste);
  plat::TextFile f;
  f.openRead(datei("a.KPF"));
  b.dummyload(f, false);
  EXPECT_EQ(f.readLine(), "danach");
  EXPECT_EQ(b.CObjektliste->Count(), 1);  // the picture went, the line stays
  EXPECT_EQ(b.CUndoliste->Count(), 0);
}

TEST_F(Zeichnungsdatei, ALineMadeAGroundwaterSymbolReopens) {
  // A saved drawing, then the line given the last kind of its dialog's list.
  tmincad a("A", nullptr, 3);
  linie(a, 0, 0, 40, 10, 2);
  speichern(a, datei("vorher.mcd"));
  tlinie_mincad& l = *a.CObjektliste->get(0)->linie;
  l.mybits1 = 0;
  setzelinienart(l.mybits1, 14);
  ASSERT_EQ(l.mybits1, 0x8000);
  speichern(a, datei("gw.mcd"));
  tmincad b("B", nullptr, 3);
  ASSERT_TRUE(laden(b, datei("gw.mcd"))) << b.ladefehler;
  ASSERT_EQ(b.CObjektliste->Count(), 1);
  EXPECT_EQ(b.CObjektliste->get(0)->linie->mybits1, 0x8000);
  // The same in the page drawing's data-file block.
  tkopcad k("K", nullptr, 3);
  k.CObjektliste->addline(l);
  plat::TextFile f;
  f.create(datei("block.txt"));
  k.datenblockschreiben(f);
  f.close();
  tkopcad n("N", nullptr, 3);
  plat::TextFile g;
  g.openRead(datei("block.txt"));
  n.datenblocklesen(g);
  ASSERT_EQ(n.CObjektliste->Count(), 1);
  EXPECT_EQ(n.CObjektliste->get(0)->linie->mybits1, 0x8000);
}

TEST_F(Zeichnungsdatei, FortyThousandObjectsSaveAndReopen) {
  // More than the 32 767 a 16-bit count could hold, as an imported block array gives.
  tmincad a("A", nullptr, 3);
  tlinie_mincad l;
  for (int32_t i = 0; i < 40000; ++i) {
    l.x1 = i % 200;
    l.y1 = i / 200;
    l.x2 = l.x1 + 0.5;
    l.y2 = l.y1 + 0.25;
    a.CObjektliste->addline(l);
  }
  speichern(a, datei("viele.mcd"));
  tmincad b("B", nullptr, 3);
  ASSERT_TRUE(laden(b, datei("viele.mcd"))) << b.ladefehler;
  ASSERT_EQ(b.CObjektliste->Count(), 40000);
  EXPECT_EQ(satz(a), satz(b));
}

TEST_F(Zeichnungsdatei, TextsWithLineEndsSaveAndReopen) {
  // A table heading with a CR and a text with a NUL, as a paste can leave them.
  tmincad a("A", nullptr, 3);
  jedeart(a);
  speichern(a, datei("vorher.mcd"));
  for (int32_t i = 0; i < a.CObjektliste->Count(); ++i) {
    tobjekt_mincad& o = *a.CObjektliste->get(i);
    if (o.texte) o.texte->s_s_t = std::string("Wand\0Süd", 9);
    if (o.tabelle) o.tabelle->tabuberschrift1[0] = "Tiefe\r[m]";
  }
  speichern(a, datei("steuer.mcd"));
  tmincad b("B", nullptr, 3);
  ASSERT_TRUE(laden(b, datei("steuer.mcd"))) << b.ladefehler;
  ASSERT_EQ(b.CObjektliste->Count(), a.CObjektliste->Count());
  for (int32_t i = 0; i < b.CObjektliste->Count(); ++i) {
    const tobjekt_mincad& o = *b.CObjektliste->get(i);
    if (o.texte) {
      EXPECT_EQ(o.texte->s_s_t, "Wand Süd");
    }
    if (o.tabelle) {
      EXPECT_EQ(o.tabelle->tabuberschrift1[0], "Tiefe [m]");
    }
  }
  speichern(b, datei("wieder.mcd"));
  EXPECT_EQ(tvktest::zeilen(datei("steuer.mcd")), tvktest::zeilen(datei("wieder.mcd")));
}

// A text no dialog could have made, or a line longer than any, refuses the
// file with its line and reason (a short one); the drawing stays. A text as
// long as the dialogs take goes and comes back.
TEST_F(Zeichnungsdatei, OverlongTextsAreRefused) {
  auto mittext = [&](const std::string& t, const std::string& name) {
    tmincad a("A", nullptr, 3);
    jedeart(a);
    for (int32_t i = 0; i < a.CObjektliste->Count(); ++i)
      if (tobjekt_mincad& o = *a.CObjektliste->get(i); o.texte) o.texte->s_s_t = t;
    speichern(a, datei(name));
  };
  mittext(std::string(1499, 'T') + "ü", "genau.mcd");
  tmincad m("M", nullptr, 3);
  ASSERT_TRUE(laden(m, datei("genau.mcd"))) << m.ladefehler;
  speichern(m, datei("wieder.mcd"));
  EXPECT_EQ(tvktest::zeilen(datei("genau.mcd")), tvktest::zeilen(datei("wieder.mcd")));

  const Zeilen vorher = satz(m);
  mittext(std::string(1501, 'T'), "lang.mcd");
  mittext(std::string(10u << 20, 'T'), "riesig.mcd");
  for (const auto& [name, grund] : {std::pair<std::string, std::string>{"lang.mcd", ": Text mit 1501 Zeichen (höchstens 1500)"},
                                    {"riesig.mcd", ": Zeile länger als 65536 Zeichen"}}) {
    tvktest::Meldeprotokoll p;
    p.sonst = 2;
    EXPECT_FALSE(laden(m, datei(name))) << name;
    ASSERT_FALSE(p.meldungen.empty()) << name;
    const std::vector<std::string> box = p.meldungen.back().zeilen();
    ASSERT_GE(box.size(), 2u) << name;
    EXPECT_EQ(box[0], "Datei ungeeignet !") << name;
    EXPECT_EQ(box[1].rfind("Zeile ", 0), 0u) << box[1];
    EXPECT_EQ(box[1].substr(box[1].find(':')), grund) << box[1];
    EXPECT_EQ(satz(m), vorher) << name;
  }
}

namespace {
class Symbolschrift : public Fenstereditor {
 protected:
  void TearDown() override {
    schriftslotfreigeben(25);
    Fenstereditor::TearDown();
  }
};
}  // namespace

TEST_F(Symbolschrift, SlotTwentyFiveIsSymbolAndKeptBySaveAndLoad) {
  oeffnen("Symbol");
  ASSERT_TRUE(schriftlogfont[25]);
  EXPECT_EQ(schriftlogfont[25]->lfFaceName, "Symbol");
  ttexte_mincad t;
  t.x1 = 10;
  t.y1 = 10;
  t.s_s_t = "abc";
  t.chsetnr = 25;
  m->CObjektliste->addtext(t);
  const std::string eins = ordner.file("eins.mcd"), zwei = ordner.file("zwei.mcd");
  {
    plat::TextFile f;
    f.create(eins);
    m->save(f, false);
    f.close();
  }
  {
    plat::TextFile f;
    f.openRead(eins);
    m->ladenstumm = true;
    ASSERT_TRUE(m->load(f, false, false, false, true)) << m->ladefehler;
  }
  ASSERT_EQ(m->CObjektliste->Count(), 1);
  EXPECT_EQ(m->CObjektliste->get(0)->texte->chsetnr, 25);
  {
    plat::TextFile f;
    f.create(zwei);
    m->save(f, false);
    f.close();
  }
  EXPECT_EQ(tvktest::zeilen(eins), tvktest::zeilen(zwei));
}

// ------------------------------------------------------------ the save command

namespace {

// The editor shown over a window that hands it the mouse; its icon bar
// pressed as the user presses it.
class Sichernbefehl : public Fenstereditor {
 protected:
  void SetUp() override {
    Editor::SetUp();
    grundteiler = zoomteiler = 1.0;
    oeffnen("Sichern", true, editorhost);
    // Model 0..99.75 x 0..49.875 on 798 x 399 pixels.
    m->initgrundwerte("", 0, 0, 0, 99.75, 49.875, 0, 0, 0.0625, 0.03125, 1.0, 1.0, 210, 297, 0, false);
  }
  void befehl(int32_t id) { plat::sendMessage(m->hhwndback, plat::WM_COMMAND, plat::WParam(id), 0); }
  void maus(uint32_t msg, double x, double y) {
    plat::sendMessage(haupt, msg, msg == plat::WM_MOUSEMOVE ? plat::WParam(0) : plat::WParam(plat::MK_LBUTTON),
                      plat::makelparam(m->pixelausmodellx(x), m->pixelausmodelly(y)));
  }
  void zug(double x1, double y1, double x2, double y2) {
    maus(plat::WM_LBUTTONDOWN, x1, y1);
    for (int k = 1; k <= 4; ++k) maus(plat::WM_MOUSEMOVE, x1 + (x2 - x1) * k / 4, y1 + (y2 - y1) * k / 4);
    maus(plat::WM_LBUTTONUP, x2, y2);
  }
  // A frame drawn with the select tool.
  void rahmen(double x1, double y1, double x2, double y2) {
    befehl(101);
    zug(x1, y1, x2, y2);
  }
  // "speichern" into the file named; the texts of the boxes it showed, each
  // answered with its first button.
  std::vector<std::string> speichernbefehl(const std::string& name) {
    tvktest::Meldeprotokoll p;
    dialogskript::Skript s;
    s.dateien = {name};
    befehl(133);
    EXPECT_TRUE(s.dateien.empty()) << "no save dialog";
    std::vector<std::string> t;
    for (const auto& b : p.meldungen) t.push_back(b.text);
    return t;
  }
  int32_t ausgewaehlte() const {
    int32_t n = 0;
    for (int32_t i = 0; i < m->CObjektliste->Count(); ++i) n += m->CObjektliste->get(i)->janein == 1;
    return n;
  }
  int32_t lebendeanzahl() const {
    int32_t n = 0;
    for (int32_t i = 0; i < m->CObjektliste->Count(); ++i) n += !m->CObjektliste->get(i)->geloescht;
    return n;
  }
};

// The live objects as their records.
Zeilen lebende(const tmincad& m) {
  Zeilen z;
  for (int32_t i = 0; i < m.CObjektliste->Count(); ++i)
    if (!m.CObjektliste->get(i)->geloescht) objektsatzschreiben(*m.CObjektliste->get(i), z);
  return z;
}

Zeilen indatei(const std::string& name) {
  tmincad z("Zurueck", nullptr, 3);
  plat::TextFile f;
  f.openRead(name);
  EXPECT_TRUE(z.load(f, false, false, false, false)) << name;
  return lebende(z);
}

}  // namespace

// Objects selected by a frame, then the whole drawing replaced: the
// selection went with the objects, so "speichern" asks nothing and writes the
// whole new drawing. A save of a selection leaves the drawing unsaved, so the
// next load asks first.
TEST_F(Sichernbefehl, AfterTheDrawingIsReplacedTheWholeDrawingIsSaved) {
  plat::writeFileBytes(ordner.file("zwei.dxf"),
                       "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n0\n20\n0\n11\n40\n21\n20\n"
                       "0\nLINE\n8\n0\n10\n0\n20\n20\n11\n40\n21\n0\n0\nENDSEC\n0\nEOF\n");
  {
    tmincad q("Quelle", nullptr, 3);
    linie(q, 10, 30, 30, 30, 1);
    linie(q, 50, 40, 70, 40, 2);
    linie(q, 60, 20, 90, 20, 1);
    plat::TextFile f;
    f.create(ordner.file("quelle.mcd"));
    q.save(f, false);
    f.close();
  }
  auto enter = [](plat::Hwnd h) { plat::user::enter(h); };
  struct Weg {
    const char* name;
    std::function<void()> ersetzen;
    int32_t objekte;  // of the drawing that replaces
  };
  const std::vector<Weg> wege = {
      {"dxf", [&] {
         tvktest::Meldeprotokoll p;
         p.antworten = {1};  // "Wie laden ?": "neu"
         dialogskript::Skript s;
         s.dateien = {ordner.file("zwei.dxf")};
         s.schritte = {enter, enter};  // the reader's settings, the result
         befehl(131);
         EXPECT_EQ(s.titel.size(), 2u);
       },
       2},
      {"laden", [&] {
         dialogskript::Skript s;
         s.dateien = {ordner.file("quelle.mcd")};
         s.schritte = {[](plat::Hwnd h) { dialogskript::klicke(h, "Neu laden"); }};
         befehl(132);
         EXPECT_EQ(s.titel, std::vector<std::string>{"Bestätigen"});
       },
       3},
  };
  for (const Weg& w : wege) {
    SCOPED_TRACE(w.name);
    const std::string n = w.name;
    m->nullsetzen();
    linie(*m, 10, 10, 30, 10, 1);
    linie(*m, 50, 20, 70, 20, 1);
    linie(*m, 10, 40, 20, 45, 1);
    rahmen(5, 5, 75, 25);
    ASSERT_EQ(ausgewaehlte(), 2);
    ASSERT_TRUE(m->getes_ist_was_selektiert());

    w.ersetzen();
    const Zeilen neu = lebende(*m);
    ASSERT_EQ(lebendeanzahl(), w.objekte);
    EXPECT_FALSE(m->getes_ist_was_selektiert());
    EXPECT_EQ(ausgewaehlte(), 0);

    EXPECT_EQ(speichernbefehl(ordner.file(n + "_ganz.mcd")), std::vector<std::string>{});
    EXPECT_EQ(indatei(ordner.file(n + "_ganz.mcd")), neu);
    EXPECT_TRUE(m->gesichert());

    // A line drawn, then it alone selected and saved.
    befehl(110);
    zug(35, 3, 45, 8);
    ASSERT_FALSE(m->gesichert());
    Zeilen gezogen;
    objektsatzschreiben(*m->CObjektliste->get(m->CObjektliste->Count() - 1), gezogen);
    rahmen(33, 1, 47, 10);
    ASSERT_EQ(ausgewaehlte(), 1);
    EXPECT_EQ(speichernbefehl(ordner.file(n + "_teil.mcd")),
              std::vector<std::string>{"Alle ausgewählten Objekte speichern ?|"});
    EXPECT_EQ(indatei(ordner.file(n + "_teil.mcd")), gezogen);
    EXPECT_FALSE(m->gesichert());
    EXPECT_GT(m->CUndoliste->Count(), 0);  // the line can still be taken back

    const Zeilen vorher = lebende(*m);
    tvktest::Meldeprotokoll p;
    p.antworten = {2};  // "Abbruch"
    dialogskript::Skript s;
    s.schritte = {[](plat::Hwnd h) { dialogskript::klicke(h, "Abbruch"); }};
    befehl(132);
    std::vector<std::string> boxen;
    for (const auto& b : p.meldungen) boxen.push_back(b.text);
    EXPECT_EQ(boxen, std::vector<std::string>{"Aktuelle Daten noch nicht gesichert !|"});
    EXPECT_EQ(s.titel, std::vector<std::string>{});
    EXPECT_EQ(lebende(*m), vorher);
  }
}

// "speichern" onto a link to the always-full device: the small drawing fits
// in one buffer, so the write fails only at the close. The box gives the
// reason, and the drawing stays unsaved with its undo and redo steps; the
// next save that succeeds leaves nothing unsaved and no step.
TEST_F(Sichernbefehl, ASaveThatFailsAtTheCloseLeavesTheDrawingUnsaved) {
  std::filesystem::create_symlink("/dev/full", ordner.path() / "voll.mcd");
  befehl(110);
  zug(10, 10, 30, 20);
  zug(40, 10, 60, 20);
  befehl(108);  // the second line taken back: a step to undo and one to redo
  ASSERT_EQ(lebendeanzahl(), 1);
  ASSERT_EQ(m->CUndoliste->Count(), 1);
  ASSERT_EQ(m->CRedoliste->Count(), 1);

  const std::vector<std::string> boxen = speichernbefehl(ordner.file("voll.mcd"));
  ASSERT_EQ(boxen.size(), 1u);
  EXPECT_NE(boxen[0].find("Datenträger ist voll !"), std::string::npos) << boxen[0];
  EXPECT_FALSE(m->gesichert());
  EXPECT_EQ(m->CUndoliste->Count(), 1);
  EXPECT_EQ(m->CRedoliste->Count(), 1);
  befehl(109);
  EXPECT_EQ(lebendeanzahl(), 2);
  befehl(108);
  befehl(108);
  EXPECT_EQ(lebendeanzahl(), 0);
  befehl(109);
  EXPECT_TRUE(std::filesystem::is_symlink(ordner.path() / "voll.mcd"));

  EXPECT_EQ(speichernbefehl(ordner.file("gut.mcd")), std::vector<std::string>{});
  EXPECT_EQ(indatei(ordner.file("gut.mcd")), lebende(*m));
  EXPECT_TRUE(m->gesichert());
  EXPECT_EQ(m->CUndoliste->Count(), 0);
  EXPECT_EQ(m->CRedoliste->Count(), 0);
}
