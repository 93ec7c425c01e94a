// How builder dialogs look: rendered to PNG files in build/<tree>/testbilder
// for a look by eye, and checked that no label is cut.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "dialogs/diavemo.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "testsupport.h"
#include "util/globale.h"

using namespace plat;

namespace {

// The picture is saved before the checks, so a cut label can still be looked at. Ids 101 to 199
// stand for items 1 to 99, and the count in geprueft keeps a dialog without controls from passing
// as uncut. Escape then ends the dialog so that doit can return.
struct Bild : tvktest::Responder {
  std::string datei;
  int geprueft = 0;
  std::vector<std::string> abgeschnitten;
  void dialog(Hwnd dlg) override {
    EXPECT_TRUE(saveWindowImage(dlg, datei));
    for (int id = 101; id < 200; ++id) {
      Hwnd c = getDlgItem(dlg, id);
      if (!c) continue;
      ++geprueft;
      if (!controlTextFits(c)) abgeschnitten.push_back(getWindowText(c));
    }
    user::escape(dlg);
  }
};

std::string bilddatei(const std::string& name) {
  std::filesystem::create_directories(TVK_TEST_OUTPUT);
  return std::string(TVK_TEST_OUTPUT) + "/" + name;
}

}  // namespace

TEST(Ansicht, EingabedialogZeigtJedeBeschriftungGanz) {
  // Both base units are globals that other tests set differently, so they are fixed before any
  // item is measured.
  dialogbasisx = 8;
  dialogbasisy = 16;
  tdiavemo& d = *mydiavemo;
  d.init(nullptr, "Blattformat", 1);
  d.add(0, 0, "Blattformat ändern", 1, 1);
  d.add(0, 40, "Blatthöhe   [mm] =", 1, 1);
  d.add(200, 40, "297.00", 3, 1);
  d.add(0, 70, "Blattbreite [mm] =", 1, 1);
  d.add(200, 70, "420.00", 3, 1);
  d.addumrahmung(0, 40, 38, 80, "Blatt allgemein", 1);
  d.add(0, 120, "Schneidkanten zeichnen", 5, 1);
  d.add(0, 150, "Wandreibungswinkel nach DIN 4085", 6, 1);
  d.addcombo(0, 200, "ausfüllen|ausschalten|einfrieren|nicht behandeln|", 160, 80, 2, 1);
  d.add(0, 250, "&OK       ", 8, 1);
  d.add(150, 250, "&Abbruch  ", 7, 1);
  Bild b;
  b.datei = bilddatei("ansicht_eingabedialog.png");
  d.doit(false);
  // Ten items are declared above; the frame's id lies outside the range that is checked.
  EXPECT_GT(b.geprueft, 8);
  // The streamed part is evaluated when the expectation fails, so front() is not called on an
  // empty vector.
  EXPECT_TRUE(b.abgeschnitten.empty()) << b.abgeschnitten.front();
  EXPECT_TRUE(fileExists(b.datei));
}

TEST(Ansicht, MeldungMitDreiKnoepfen) {
  Bild b;
  b.datei = bilddatei("ansicht_meldung.png");
  dialogmeldung("Bestätigen", "Dreiecksnetz bereits vorhanden !|", "löschen  |ergänzen  |Abbruch |", 2, 0);
  // One text line and three buttons make four controls.
  EXPECT_GT(b.geprueft, 3);
  EXPECT_TRUE(b.abgeschnitten.empty()) << b.abgeschnitten.front();
}
