// The editors' clipboard record: copy and paste between two editors with the
// font of the texts carried over to a free slot, the record under the
// program's own format only, only the fonts of the pasted texts loaded, cut undone in one step, and malformed records from other processes
// refused with the drawing and the font slots unchanged.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "cadmodel/bittmap.h"
#include "cadmodel/objektdatei.h"
#include "meldeprotokoll.h"
#include "minicad/mincad.h"
#include "minicad/mincadklemmbrett.h"
#include "minicadtest.h"
#include "cadmodel/ebenen.h"
#include "platform/clipboard.h"
#include "platform/textfile.h"
#include "plot/texte.h"
#include "util/globale.h"
#include "util/schriftslots.h"
#include "util/stifte.h"

using namespace minicadtest;
using Zeilen = std::vector<std::string>;

namespace {

class Klemmbrett : public Editor {
 protected:
  void SetUp() override {
    Editor::SetUp();
    mincadversion = 2;
    for (int n = 2; n < schriftslotanzahl; ++n) schriftslotfreigeben(n);  // left by other tests
    for (int32_t slot : {0, 1}) ASSERT_TRUE(zeichensatzladennr(false, slot, tvktest::ressourcen() + "STANDARD.STZ"));
    windowsschrift(3, "DejaVu Sans", 700);
  }
  void TearDown() override {
    for (int n = 0; n < schriftslotanzahl; ++n) schriftslotfreigeben(n);
    Editor::TearDown();
  }
  static void windowsschrift(int n, const std::string& name, int gewicht) {
    schriftslotfreigeben(n);
    schriftlogfont[size_t(n)].reset();
    setzeschriftslot(n, name, 0, gewicht);
  }
  static void sicht(tmincad& m) {
    clienthoehe = 500;
    m.initgrundwerte("", 0, 0, 0, 2000, 2000, 0, 0, 1, 1, 1.0, 1.0, 210, 297, 0, false);
  }
  static int32_t text(tmincad& m, int32_t slot, float gross = 3.0f) {
    ttexte_mincad t;
    texte_mincad_vorbelegen(t);
    t.x1 = 20;
    t.y1 = 30;
    t.gross = gross;
    t.chsetnr = uint8_t(slot);
    t.s_s_t = "Kopf";
    return m.CObjektliste->addtext(t);
  }
  static Zeilen satz(const tmincad& m) {
    Zeilen z;
    for (int32_t i = 0; i < m.CObjektliste->Count(); ++i) objektsatzschreiben(*m.CObjektliste->get(i), z);
    return z;
  }
  static bool record(const Zeilen& z) {
    std::string s;
    for (const std::string& l : z) s += l + "\r\n";
    return plat::clipboardSet({{klemmbrettformat, s + '\0'}});
  }
};

}  // namespace

TEST_F(Klemmbrett, CopyAndPasteBetweenEditorsCarriesTheFont) {
  tmincad a("A", nullptr, 3), b("B", nullptr, 3);
  ASSERT_NE(mymincadklemmbrett, nullptr);
  sicht(a);
  sicht(b);
  linie(a, 10, 10, 40, 20, 1);
  text(a, 3);
  linie(a, 0, 0, 1, 1, 1);  // not selected
  a.CObjektliste->get(0)->janein = a.CObjektliste->get(1)->janein = 1;
  aktmincad = &a;
  ASSERT_TRUE(mymincadklemmbrett->klemmbrettspeichern(false));
  const Zeilen kopie = mymincadklemmbrett->zeichenketten;
  EXPECT_EQ(kopie.front(), "MC-Klemmbrett 06");
  EXPECT_EQ(kopie[1], "3");  // slots 0, 1 and 3
  EXPECT_EQ(kopie.back(), "0");
  EXPECT_TRUE(mymincadklemmbrett->checkklemmbrett());
  // Offered under the program's own format only: another program's paste
  // takes none of the record's numbers as text.
  EXPECT_EQ(plat::clipboardMimeTypes(), Zeilen{plat::clipboardMimeType(klemmbrettformat)});
  EXPECT_FALSE(plat::clipboardGet(plat::CF_TEXT));

  // The other program has another font in slot 3, used by a text of its own.
  const std::string name = schriftvektor[3]->charname;
  windowsschrift(3, name, 400);
  text(b, 3);
  aktmincad = &b;
  ASSERT_TRUE(mymincadklemmbrett->klemmbrettladen());
  ASSERT_EQ(b.CObjektliste->Count(), 3);
  EXPECT_EQ(b.CObjektliste->get(0)->texte->chsetnr, 3);  // already there: keeps its slot
  const tobjekt_mincad& neu = *b.CObjektliste->get(2);
  ASSERT_EQ(neu.art, cl_text_);
  EXPECT_EQ(neu.texte->chsetnr, 2);
  ASSERT_TRUE(schriftvektor[2] && schriftvektor[2]->charsetgeladen);
  EXPECT_EQ(schriftvektor[2]->charname, name);
  EXPECT_EQ(schriftlogfont[2]->lfWeight, 700);
  EXPECT_EQ(b.CObjektliste->get(1)->janein, 1);
  // Moved into the view as one: the line keeps its place beside the text.
  EXPECT_DOUBLE_EQ(b.CObjektliste->get(1)->getx1() - 10.0, neu.texte->x1 - 20.0);
  EXPECT_GE(b.xsel1, b.xma);
  EXPECT_EQ(b.CUndoliste->Count(), 1);
  EXPECT_FALSE(b.gesichert());

  // The same font in another slot is found and taken, nothing loaded.
  tmincad c("C", nullptr, 3);
  sicht(c);
  aktmincad = &c;
  ASSERT_TRUE(mymincadklemmbrett->klemmbrettladen());
  EXPECT_EQ(c.CObjektliste->get(1)->texte->chsetnr, 2);
  EXPECT_FALSE(schriftslotinbenutzung(4));
}

// A text in a stroke font from "Ωč fonts/Ωstroke.STZ" beside a picture from
// "Ωč bilder": pasted into another editor, the text keeps that font and the
// picture its file.
TEST_F(Klemmbrett, FontAndPictureNamesOutsideTheCodePageArePasted) {
  const std::string schriften = ordner.file("Ωč fonts") + "/", bilder = ordner.file("Ωč bilder") + "/";
  std::filesystem::create_directories(schriften);
  std::filesystem::create_directories(bilder);
  const std::string schrift = schriften + "Ωstroke.STZ", bild = bilder + "bildγ.png";
  std::filesystem::copy_file(tvktest::ressourcen() + "STANDARD.STZ", schrift);
  std::filesystem::copy_file(std::string(TVK_TEST_DATA) + "/imageformats/rgba.png", bild);
  ASSERT_TRUE(zeichensatzladennr(false, 2, schrift));
  tmincad a("A", nullptr, 3), b("B", nullptr, 3);
  sicht(a);
  sicht(b);
  a.CObjektliste->get(text(a, 2))->janein = 1;
  tbittmap p;
  p.dateiname = bild;
  a.CObjektliste->get(a.CObjektliste->addbitmapmit(p))->janein = 1;
  aktmincad = &a;
  ASSERT_TRUE(mymincadklemmbrett->klemmbrettspeichern(false));
  aktmincad = &b;
  tvktest::Meldeprotokoll m;
  ASSERT_TRUE(mymincadklemmbrett->klemmbrettladen());
  EXPECT_TRUE(m.meldungen.empty());
  ASSERT_EQ(b.CObjektliste->Count(), 2);
  const tobjekt_mincad& t = *b.CObjektliste->get(0);
  ASSERT_EQ(t.art, cl_text_);
  EXPECT_EQ(schriftvektor[t.texte->chsetnr]->charname, schrift);
  const tobjekt_mincad& g = *b.CObjektliste->get(1);
  ASSERT_EQ(g.art, cl_bitmap_);
  EXPECT_EQ(g.bittmapp->dateiname, bild);
  EXPECT_TRUE(g.bittmapp->geladen());
}

// The standard stroke font loaded again into a slot of its own and a text
// in it, copied and pasted twice where the font is loaded only as the
// standard (slot 1, which the sheet's Windows font stands in for): the
// pasted texts take one slot of their own that holds the stroke font.
TEST_F(Klemmbrett, TheStandardStrokeFontLoadedAgainIsPastedOutsideTheStandardSlot) {
  windowsschrift(0, "DejaVu Sans", 400);
  ASSERT_TRUE(zeichensatzladennr(false, 5, tvktest::ressourcen() + "STANDARD.STZ"));
  tmincad a("A", nullptr, 3), b("B", nullptr, 3);
  sicht(a);
  sicht(b);
  a.CObjektliste->get(text(a, 5))->janein = 1;
  aktmincad = &a;
  ASSERT_TRUE(mymincadklemmbrett->klemmbrettspeichern(false));
  schriftslotfreigeben(5);  // another program, with the font as its standard only

  aktmincad = &b;
  for (int32_t mal = 1; mal <= 2; ++mal) {
    tvktest::Meldeprotokoll m;
    ASSERT_TRUE(mymincadklemmbrett->klemmbrettladen());
    EXPECT_TRUE(m.meldungen.empty());
    ASSERT_EQ(b.CObjektliste->Count(), mal);
  }
  const int32_t slot = b.CObjektliste->get(0)->texte->chsetnr;
  EXPECT_EQ(b.CObjektliste->get(1)->texte->chsetnr, slot);
  ASSERT_GE(slot, 2);
  const t_char_vec& v = *schriftvektor[size_t(slot)];
  EXPECT_TRUE(v.charsetgeladen);
  EXPECT_EQ(v.artset, 0);
  EXPECT_EQ(schriftnameohnepfad(v.charname), "STANDARD.STZ");
}

// A record whose text names the stroke font ZWEI.STZ, pasted where that font
// is in none of the folders searched: the user is told, the text is pasted
// and keeps a slot that names the font, a copy of it carries the name on, and
// the drawing's save writes the font entry.
TEST_F(Klemmbrett, AStrokeFontNotFoundIsKeptForThePastedTexts) {
  const std::string schriften = ordner.file("schriften") + "/";
  std::filesystem::create_directories(schriften);
  std::filesystem::copy_file(tvktest::ressourcen() + "STANDARD.STZ", schriften + "ZWEI.STZ");
  ASSERT_TRUE(zeichensatzladennr(false, 2, schriften + "ZWEI.STZ"));
  tmincad a("A", nullptr, 3), b("B", nullptr, 3);
  sicht(a);
  sicht(b);
  a.CObjektliste->get(text(a, 2))->janein = 1;
  aktmincad = &a;
  ASSERT_TRUE(mymincadklemmbrett->klemmbrettspeichern(false));
  schriftslotfreigeben(2);  // another program, without the font

  aktmincad = &b;
  {
    tvktest::Meldeprotokoll m;
    ASSERT_TRUE(mymincadklemmbrett->klemmbrettladen());
    ASSERT_EQ(m.meldungen.size(), 1u);
    EXPECT_EQ(m.meldungen[0].caption, "Fehler");
    EXPECT_TRUE(m.meldungen[0].text.ends_with("ZWEI.STZ|nicht gefunden!|")) << m.meldungen[0].text;
  }
  ASSERT_EQ(b.CObjektliste->Count(), 1);
  const int32_t slot = b.CObjektliste->get(0)->texte->chsetnr;
  ASSERT_GE(slot, 2);
  EXPECT_TRUE(schriftvektor[size_t(slot)]->nurname);
  EXPECT_EQ(schriftvektor[size_t(slot)]->charname, "ZWEI.STZ");
  EXPECT_FALSE(schriftslotinbenutzung(slot));  // drawn in another font

  // Copied on and pasted again: the kept slot is the font's, nothing to say.
  ASSERT_TRUE(mymincadklemmbrett->klemmbrettspeichern(false));
  const Zeilen kopie = mymincadklemmbrett->zeichenketten;
  EXPECT_NE(std::find(kopie.begin(), kopie.end(), "ZWEI.STZ"), kopie.end());
  {
    tvktest::Meldeprotokoll m;
    ASSERT_TRUE(mymincadklemmbrett->klemmbrettladen());
    EXPECT_TRUE(m.meldungen.empty());
  }
  ASSERT_EQ(b.CObjektliste->Count(), 2);
  EXPECT_EQ(b.CObjektliste->get(1)->texte->chsetnr, slot);

  b.allesdeselektieren();
  plat::TextFile f;
  f.create(ordner.file("b.mcd"));
  b.save(f, false);
  f.close();
  const Zeilen z = tvktest::zeilen(ordner.file("b.mcd"));
  const auto eintrag = std::find(z.begin(), z.end(), std::to_string(slot) + " Nummer des Zeichensatznamens");
  ASSERT_NE(eintrag, z.end());
  EXPECT_EQ(*(eintrag + 1), "ZWEI.STZ");
}

// A copy made while a second stroke font from another folder was loaded,
// of a text in the standard font only, pasted where that font is nowhere:
// the text comes without a word about the other font, and no font slot of
// the pasting program changes.
TEST_F(Klemmbrett, OnlyTheFontsOfThePastedTextsAreLoaded) {
  const std::string schriften = ordner.file("anderswo") + "/";
  std::filesystem::create_directories(schriften);
  std::filesystem::copy_file(tvktest::ressourcen() + "STANDARD.STZ", schriften + "FEHLT.STZ");
  ASSERT_TRUE(zeichensatzladennr(false, 2, schriften + "FEHLT.STZ"));
  tmincad a("A", nullptr, 3), b("B", nullptr, 3);
  sicht(a);
  sicht(b);
  a.CObjektliste->get(text(a, 1))->janein = 1;
  text(a, 2);  // not copied
  aktmincad = &a;
  ASSERT_TRUE(mymincadklemmbrett->klemmbrettspeichern(false));
  const Zeilen kopie = mymincadklemmbrett->zeichenketten;
  ASSERT_NE(std::find(kopie.begin(), kopie.end(), "FEHLT.STZ"), kopie.end());  // listed all the same

  // The other program: the font is not loaded and not to be found.
  schriftslotfreigeben(2);
  std::filesystem::remove_all(schriften);
  auto slots = [] {
    Zeilen z;
    for (int n = 0; n < schriftslotanzahl; ++n)
      z.push_back(schriftslotvergeben(n) ? schriftvektor[size_t(n)]->charname : std::string());
    return z;
  };
  const Zeilen vorher = slots();
  aktmincad = &b;
  for (int32_t mal = 1; mal <= 2; ++mal) {
    tvktest::Meldeprotokoll m;
    ASSERT_TRUE(mymincadklemmbrett->klemmbrettladen());
    EXPECT_TRUE(m.meldungen.empty()) << m.meldungen[0].text;
    ASSERT_EQ(b.CObjektliste->Count(), mal);
    EXPECT_EQ(b.CObjektliste->get(mal - 1)->texte->chsetnr, 1);
    EXPECT_EQ(slots(), vorher);
  }
}

TEST_F(Klemmbrett, CutIsUndoneInOneStep) {
  tmincad a("A", nullptr, 3);
  sicht(a);
  for (int i = 0; i < 3; ++i) a.CObjektliste->get(linie(a, i, 0, i + 5, 5, 1))->janein = 1;
  aktmincad = &a;
  ASSERT_TRUE(mymincadklemmbrett->klemmbrettspeichern(true));
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(a.CObjektliste->get(i)->geloescht);
  EXPECT_EQ(a.CUndoliste->Count(), 1);
  a.CUndoliste->undo(a.mx_mx, a.my_my, *a.CObjektliste, *a.CRedoliste);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(a.CObjektliste->get(i)->geloescht);
  // Nothing selected: the record is written all the same, the result is false.
  a.allesdeselektieren();
  EXPECT_FALSE(mymincadklemmbrett->klemmbrettspeichern(false));
  EXPECT_TRUE(mymincadklemmbrett->checkklemmbrett());
}

TEST_F(Klemmbrett, MalformedRecordsAreRefused) {
  tmincad a("A", nullptr, 3), b("B", nullptr, 3);
  sicht(a);
  sicht(b);
  a.CObjektliste->get(linie(a, 10, 10, 40, 20, 1))->janein = 1;
  a.CObjektliste->get(text(a, 3))->janein = 1;
  aktmincad = &a;
  ASSERT_TRUE(mymincadklemmbrett->klemmbrettspeichern(false));
  const Zeilen gut = mymincadklemmbrett->zeichenketten;
  windowsschrift(3, schriftvektor[3]->charname, 400);
  linie(b, 1, 2, 3, 4, 1);
  aktmincad = &b;
  const Zeilen vorher = satz(b);

  // Where the parts of the record lie.
  // Text record: kind and 10 values, then the end; line record: kind and 13.
  const size_t fonts = 2, textart = gut.size() - 12, objekte = textart - 14;
  ASSERT_EQ(gut[textart], "2");
  ASSERT_EQ(gut[objekte], "1");
  const size_t textslot = textart + 9;
  auto mit = [&](size_t i, const std::string& s) {
    Zeilen z = gut;
    z[i] = s;
    return z;
  };
  struct Fall {
    const char* was;
    Zeilen z;
  };
  Zeilen ohneende = gut;
  ohneende.pop_back();
  Zeilen kurz(gut.begin(), gut.begin() + long(objekte) + 4);
  const Fall faelle[] = {
      {"marker", mit(0, "MC-Klemmbrett 05")},
      {"font count", mit(1, "27")},
      {"font count text", mit(1, "drei")},
      {"font slot", mit(fonts, "26")},
      {"font kind", mit(fonts + 2, "7")},
      {"view", mit(objekte - 1, "1e999")},
      {"kind 6", mit(objekte, "6")},
      {"kind 9", mit(objekte, "9")},
      {"kind -1", mit(objekte, "-1")},
      {"text slot", mit(textslot, "26")},
      {"text slot negative", mit(textslot, "-1")},
      {"text slot word", mit(textslot, "x")},
      {"no end", ohneende},
      {"cut short", kurz},
  };
  for (const Fall& f : faelle) {
    ASSERT_TRUE(record(f.z)) << f.was;
    EXPECT_FALSE(mymincadklemmbrett->klemmbrettladen()) << f.was;
    EXPECT_EQ(satz(b), vorher) << f.was;
    EXPECT_EQ(b.CUndoliste->Count(), 0) << f.was;
    EXPECT_FALSE(schriftslotinbenutzung(2)) << f.was;
  }
  // The sound record still pastes.
  ASSERT_TRUE(record(gut));
  EXPECT_TRUE(mymincadklemmbrett->klemmbrettladen());
  EXPECT_EQ(b.CObjektliste->Count(), 3);
  // Plain text only: the paste icon's test says no.
  ASSERT_TRUE(plat::clipboardSetText("Hallo"));
  EXPECT_FALSE(mymincadklemmbrett->checkklemmbrett());
  EXPECT_FALSE(mymincadklemmbrett->klemmbrettladen());
}
