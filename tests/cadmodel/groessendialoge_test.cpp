// Sizes typed into the property dialogs of texts, pictures and diagrams: a
// value that would leave nothing to see is refused with a box naming the
// field, the dialog stays with what was typed, and "Abbruch" gives the
// object back as it was; a value in range is taken.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "cadmodel/bittmap.h"
#include "cadmodel/objekt.h"
#include "cadmodel/objektdatei.h"
#include "dialogs/diavemo.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "dialogskript.h"
#include "testsupport.h"
#include "util/globale.h"
#include "util/zahltext.h"

namespace {

using namespace dialogskript;

// The objects the cases edit, made afresh for each run.
struct Objekte {
  tobjekt_mincad text, pfeil, kreis;
  tbittmap bild;
  tucollecmesswert diagramm;
  explicit Objekte(const std::string& bilddatei) {
    text.setzeart(cl_text_);
    text.texte->s_s_t = "Probe";
    text.texte->gross = 2.5f;
    pfeil.setzeart(cl_linie_);
    *pfeil.linie = tlinie_mincad{0, 0, 3, 4};
    setzelinienart(pfeil.linie->mybits1, 7);  // arrow at the end, sized by "Größe"
    pfeil.linie->rmag = 30;
    kreis.setzeart(cl_linie_);
    *kreis.linie = tlinie_mincad{1, 1, 3, 1};
    kreis.linie->tuep = 3;
    EXPECT_TRUE(bild.ladedatei(bilddatei, 1, 100));
    bild.rb = 10;
    bild.rh = 5;
  }
};

enum Art { textobjekt, pfeil, kreis, bild, diagramm };

// Opens the dialog of the case's object; its result (a diagram's is always true).
bool oeffne(Art art, Objekte& o) {
  bool loeschen = false, alsstandard = false, getstandard = false, inpolywand = false;
  int32_t hinvor = 0;
  switch (art) {
    case textobjekt:
      return o.text.edit(nullptr, "[m]", "[m]", 1.0, loeschen, alsstandard, getstandard, inpolywand, hinvor, 0);
    case pfeil:
      return o.pfeil.edit(nullptr, "[m]", "[m]", 1.0, loeschen, alsstandard, getstandard, inpolywand, hinvor, 0);
    case kreis:
      return o.kreis.edit(nullptr, "[m]", "[m]", 1.0, loeschen, alsstandard, getstandard, inpolywand, hinvor, 0);
    case bild:
      return o.bild.positioniere(hinvor, 1);
    case diagramm:
      return o.diagramm.myedit(false, nullptr, "[m]", "[m]", 1.0, loeschen, alsstandard, getstandard, hinvor, 1, 0);
  }
  return false;
}

// Another field of the dialog and a text typed into it.
std::pair<const char*, const char*> anderesfeld(Art art) {
  switch (art) {
    case textobjekt:
      return {"x", "7.25"};
    case pfeil:
      return {"x2", "7.25"};
    case kreis:
      return {"xm", "7.25"};
    case bild:
      return {"x (links):", "7.25"};
    case diagramm:
      return {"Bez. Messwert (x)", "Tiefe"};
  }
  return {};
}

bool wievorher(Art art, const Objekte& o, const Objekte& vorher) {
  switch (art) {
    case textobjekt:
      return objektegleich(o.text, vorher.text);
    case pfeil:
      return objektegleich(o.pfeil, vorher.pfeil);
    case kreis:
      return objektegleich(o.kreis, vorher.kreis);
    case bild:
      return o.bild.sindgleich(vorher.bild) && o.bild.geladen();
    case diagramm:
      return o.diagramm.gleich(vorher.diagramm);
  }
  return false;
}

// A picture file of 4 x 2 pixels.
std::string bilddatei(const tvktest::TempDir& dir) {
  const std::string datei = dir.file("bild.ppm");
  std::ofstream f(datei, std::ios::binary);
  f << "P6\n4 2\n255\n" << std::string(24, '\x60');
  return datei;
}

}  // namespace

TEST(Groessendialoge, NoSizeThatLeavesNothingToSee) {
  tvktest::TempDir dir;
  const std::string datei = bilddatei(dir);
  struct Fall {
    const char* name;
    Art art;
    const char* feld;     // the label before the edit
    const char* eingabe;
    const char* meldung;  // the refusing box; empty: the value is taken
    std::function<void(const Objekte&)> genommen;
  };
  const std::vector<Fall> faelle = {
      {"text size -3", textobjekt, "Schriftgröße", "-3", "Schriftgröße <= 0.0 !", {}},
      {"text size 0", textobjekt, "Schriftgröße", "0", "Schriftgröße <= 0.0 !", {}},
      // Below the step the edit shows (0.1) and the file keeps (0.01): it
      // would come back as 0.
      {"text size 0.0001", textobjekt, "Schriftgröße", "0.0001", "Schriftgröße <= 0.0 !", {}},
      {"text size 0.049", textobjekt, "Schriftgröße", "0.049", "Schriftgröße <= 0.0 !", {}},
      {"text size 0.05 is the least one", textobjekt, "Schriftgröße", "0.05", "",
       [](const Objekte& o) { EXPECT_EQ(o.text.texte->gross, 0.05f); }},
      {"text size 1e9 is cut to 33", textobjekt, "Schriftgröße", "1e9", "",
       [](const Objekte& o) { EXPECT_EQ(o.text.texte->gross, 33.0f); }},
      {"text size 5", textobjekt, "Schriftgröße", "5", "",
       [](const Objekte& o) { EXPECT_EQ(o.text.texte->gross, 5.0f); }},
      {"arrow size 0", pfeil, "Größe", "0", "Größe <= 0.0 !", {}},
      {"arrow size 0.0001", pfeil, "Größe", "0.0001", "Größe <= 0.0 !", {}},
      {"arrow size 0.05 is the least one", pfeil, "Größe", "0.05", "",
       [](const Objekte& o) { EXPECT_EQ(o.pfeil.linie->rmag, 0.5f); }},
      {"circle radius 0", kreis, "Radius", "0", "Radius <= 0.0 !", {}},
      {"picture width 0", bild, "Breite:", "0", "Breite <= 0.0 !", {}},
      {"picture width -5", bild, "Breite:", "-5", "Breite <= 0.0 !", {}},
      {"picture ratio 0", bild, "Höhe/Breite", "0", "Höhe/Breite <= 0.0 !", {}},
      {"picture width 0.0001", bild, "Breite:", "0.0001", "Breite <= 0.0 !", {}},
      {"picture ratio 0.0000001", bild, "Höhe/Breite", "0.0000001", "Höhe/Breite <= 0.0 !", {}},
      // Model units of sheet millimetres here: the largest sheet is
      // 1300 x 1200 mm.
      {"picture width 1e9 is cut to the largest sheet", bild, "Breite:", "1e9", "",
       [](const Objekte& o) {
         EXPECT_EQ(o.bild.rb, 1300.0);
         EXPECT_EQ(o.bild.rh, 650.0);
       }},
      {"picture width 30", bild, "Breite:", "30", "",
       [](const Objekte& o) {
         EXPECT_EQ(o.bild.rb, 30.0);
         EXPECT_EQ(o.bild.rh, 15.0);  // the ratio shown stays
       }},
      {"diagram text size -1", diagramm, "Schriftgröße [mm]", "-1", "Schriftgröße <= 0.0 !", {}},
      {"diagram bar width -0.5", diagramm, "Balkenbreite", "-0.5", "Balkenbreite <= 0.0 !", {}},
      {"diagram text size 0.01", diagramm, "Schriftgröße [mm]", "0.01", "Schriftgröße <= 0.0 !", {}},
      // The chart keeps whole tenths: a size between them or outside is
      // refused with the range, never changed without a word.
      {"diagram text size 0.05", diagramm, "Schriftgröße [mm]", "0.05",
       "Fehlerhafte Eingabe !\rSchriftgröße [mm]: 0.1 – 9.0", {}},
      {"diagram text size 0.35", diagramm, "Schriftgröße [mm]", "0.35",
       "Fehlerhafte Eingabe !\rSchriftgröße [mm]: 0.1 – 9.0", {}},
      {"diagram text size 9.1", diagramm, "Schriftgröße [mm]", "9.1",
       "Fehlerhafte Eingabe !\rSchriftgröße [mm]: 0.1 – 9.0", {}},
      {"diagram text size 0.1 is the least one", diagramm, "Schriftgröße [mm]", "0.1", "",
       [](const Objekte& o) { EXPECT_EQ(o.diagramm.a.rmag, 1); }},
      {"diagram text size 9 is the largest", diagramm, "Schriftgröße [mm]", "9", "",
       [](const Objekte& o) { EXPECT_EQ(o.diagramm.a.rmag, 90); }},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.name);
    const bool abgelehnt = *f.meldung != '\0';
    Objekte o(datei);
    const Objekte vorher(datei);
    Skript s;
    s.schritte = {[&](plat::Hwnd h) {
      const auto [anderes, anderertext] = anderesfeld(f.art);
      tippe(h, anderes, anderertext);
      tippe(h, f.feld, f.eingabe);
      klicke(h, f.art == diagramm ? "&fertig" : "&OK");
      if (!abgelehnt) return;
      ASSERT_EQ(s.boxes.size(), 1u);
      EXPECT_EQ(s.boxes[0].caption,
                std::string(f.meldung).rfind("Fehlerhafte Eingabe", 0) == 0 ? "Hinweis" : "Fehler");
      EXPECT_EQ(s.boxes[0].text, f.meldung);
      // The dialog is still there with what was typed.
      ASSERT_TRUE(plat::isWindow(h)) << "the dialog closed";
      EXPECT_EQ(plat::getWindowText(el(h, item(f.feld) + 1)), f.eingabe);
      EXPECT_EQ(plat::getWindowText(el(h, item(anderes) + 1)), anderertext);
      klicke(h, "&Abbruch");
    }};
    const bool r = oeffne(f.art, o);
    EXPECT_EQ(s.n, 1u);
    if (abgelehnt) {
      if (f.art != diagramm) {
        EXPECT_FALSE(r);
      }
      EXPECT_TRUE(wievorher(f.art, o, vorher));
    } else {
      EXPECT_TRUE(r);
      EXPECT_TRUE(s.boxes.empty());
      f.genommen(o);
    }
  }
}

// The frame of a diagram: a width or depth of 0 leaves no chart and is
// refused; a negative one turns the chart over and is taken.
TEST(Groessendialoge, DiagramFrameOfNoSize) {
  for (const auto& paar : {std::pair{"Breite [m]", "Breite = 0.0 !"}, {"Tiefe [m]", "Tiefe = 0.0 !"}}) {
    const char* feld = paar.first;
    const char* meldung = paar.second;
    SCOPED_TRACE(feld);
    tucollecmesswert m;
    const tucollecmesswert vorher = m;
    bool loeschen = false, alsstandard = false, getstandard = false;
    int32_t hinvor = 0;
    Skript s;
    s.schritte = {[](plat::Hwnd h) { klicke(h, "A&bmessungen"); },
                  [&](plat::Hwnd h) {
                    tippe(h, "Delta Tiefe", "3");
                    tippe(h, feld, "0");
                    klicke(h, "&OK");
                    ASSERT_EQ(s.boxes.size(), 1u);
                    EXPECT_EQ(s.boxes[0].text, meldung);
                    ASSERT_TRUE(plat::isWindow(h)) << "the dialog closed";
                    EXPECT_EQ(plat::getWindowText(el(h, item(feld) + 1)), "0");
                    EXPECT_EQ(plat::getWindowText(el(h, item("Delta Tiefe") + 1)), "3");
                    klicke(h, "&Abbruch");
                  },
                  [](plat::Hwnd h) { klicke(h, "&Abbruch"); }};
    m.myedit(false, nullptr, "[m]", "[m]", 1.0, loeschen, alsstandard, getstandard, hinvor, 1, 0);
    EXPECT_EQ(s.n, 3u);
    EXPECT_TRUE(m.gleich(vorher));
    s.n = 0;
    s.boxes.clear();
    s.schritte = {[](plat::Hwnd h) { klicke(h, "A&bmessungen"); },
                  [&](plat::Hwnd h) {
                    tippe(h, feld, "-4");
                    klicke(h, "&OK");
                  },
                  [](plat::Hwnd h) { klicke(h, "&fertig"); }};
    m.myedit(false, nullptr, "[m]", "[m]", 1.0, loeschen, alsstandard, getstandard, hinvor, 1, 0);
    EXPECT_TRUE(s.boxes.empty());
    EXPECT_EQ(std::string(feld) == "Breite [m]" ? m.breite : m.tiefe, -4.0);
  }
}

// "löschen" deletes an object even while a size not above 0 stands typed
// (an object stored so from an older file can be deleted in its dialog).
TEST(Groessendialoge, DeleteNeedsNoSize) {
  tvktest::TempDir dir;
  const std::string datei = bilddatei(dir);
  for (const auto& [art, feld] : {std::pair{textobjekt, "Schriftgröße"}, {diagramm, "Schriftgröße [mm]"}}) {
    SCOPED_TRACE(feld);
    Objekte o(datei);
    Skript s;
    s.schritte = {[&, feld = feld](plat::Hwnd h) {
      tippe(h, feld, "0");
      klicke(h, "&löschen");
    }};
    bool loeschen = false, alsstandard = false, getstandard = false, inpolywand = false;
    int32_t hinvor = 0;
    if (art == textobjekt)
      o.text.edit(nullptr, "[m]", "[m]", 1.0, loeschen, alsstandard, getstandard, inpolywand, hinvor, 0);
    else
      o.diagramm.myedit(false, nullptr, "[m]", "[m]", 1.0, loeschen, alsstandard, getstandard, hinvor, 1, 0);
    EXPECT_EQ(s.n, 1u);
    EXPECT_TRUE(s.boxes.empty());
    EXPECT_TRUE(loeschen);
  }
}

// Any size a dialog takes comes back from the object's record above 0, and
// the dialog opened again takes what it then shows, with no box; a smaller
// one is refused as 0 is.
TEST(Groessendialoge, SizeTakenComesBackAndIsTakenAgain) {
  tvktest::TempDir dir;
  const std::string datei = bilddatei(dir);
  struct Feld {
    Art art;
    const char* feld;
    std::function<double(const tobjekt_mincad&)> groesse;
  };
  const std::vector<Feld> felder = {
      {textobjekt, "Schriftgröße", [](const tobjekt_mincad& o) { return double(o.texte->gross); }},
      {pfeil, "Größe", [](const tobjekt_mincad& o) { return double(o.linie->rmag); }},
  };
  for (const Feld& f : felder) {
    for (const char* eingabe : {"0.0001", "0.004", "0.049", "0.05", "0.06"}) {
      SCOPED_TRACE(std::string(f.feld) + " " + eingabe);
      Objekte o(datei);
      tobjekt_mincad& objekt = f.art == textobjekt ? o.text : o.pfeil;
      bool abgelehnt = false;
      {
        Skript s;
        s.schritte = {[&](plat::Hwnd h) {
          tippe(h, f.feld, eingabe);
          klicke(h, "&OK");
          if (s.boxes.empty()) return;  // taken
          abgelehnt = true;
          ASSERT_EQ(s.boxes.size(), 1u);
          EXPECT_EQ(s.boxes[0].text, std::string(f.art == textobjekt ? "Schriftgröße" : "Größe") + " <= 0.0 !");
          klicke(h, "&Abbruch");
        }};
        oeffne(f.art, o);
      }
      if (abgelehnt) continue;
      // Through the record that files and the clipboard's text carry.
      std::vector<std::string> zeilen;
      objektsatzschreiben(objekt, zeilen);
      tobjekt_mincad gelesen;
      gelesen.setzeart(objekt.art);
      size_t pos = 1;
      std::string fehler;
      ASSERT_TRUE(objektsatzlesen(gelesen, zeilen, pos, fehler)) << fehler;
      EXPECT_GT(f.groesse(gelesen), 0.0) << "the record keeps no size";
      objekt = gelesen;
      std::string gezeigt;
      Skript s;
      s.schritte = {[&](plat::Hwnd h) {
        gezeigt = trimmeleerzeichen(plat::getWindowText(el(h, item(f.feld) + 1)));
        klicke(h, "&OK");
        if (!s.boxes.empty()) klicke(h, "&Abbruch");
      }};
      oeffne(f.art, o);
      EXPECT_TRUE(s.boxes.empty()) << "the dialog refuses its own " << gezeigt;
      EXPECT_GT(f.groesse(objekt), 0.0);
    }
  }
}
