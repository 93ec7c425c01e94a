// The standard-value and settings files: exact first lines, round trips
// through the save and load commands, the automatic load at creation, and
// files refused without a change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "meldeprotokoll.h"
#include "minicad/mincad.h"
#include "minicadtest.h"
#include "platform/commondlg.h"
#include "util/zahltext.h"

using namespace minicadtest;
using Zeilen = std::vector<std::string>;

namespace {

// Answers every file dialog with one file.
struct Dateiwahl : tvktest::Responder {
  std::string datei;
  int dialoge = 0;
  std::string fileDialog(plat::FileDialogRequest&) override {
    ++dialoge;
    return datei;
  }
};

}  // namespace

TEST_F(Editor, StandardValuesRoundTrip) {
  tmincad a("Std", nullptr, 3);
  a.stifte[2] = {0.7f, 255, 0, 0};
  a.aktrmag[2] = 12.5f;
  a.aktartstrichel[3] = 2;
  a.polygon_mincad.schraffieren = 4;
  Dateiwahl w;
  w.datei = ordner.file("werte.std");
  a.standardwertesichern();
  EXPECT_EQ(w.dialoge, 1);
  // Written with the 4, left 0 in the editor.
  EXPECT_EQ(a.polygon_mincad.schraffieren, 0);
  Zeilen z = tvktest::zeilen(w.datei);
  ASSERT_EQ(z.size(), 23u);
  EXPECT_EQ(z[0], "MiniCad Standatderte 01");
  EXPECT_EQ(z[1], "3");
  EXPECT_EQ(z[21].substr(0, 5), "6 4 5");

  tmincad b("Std2", nullptr, 3);
  b.standardwerteladen(false);
  EXPECT_EQ(b.stifte[2].penwidth, 0.7f);
  EXPECT_EQ(b.stifte[2].r, 255);
  EXPECT_EQ(b.aktrmag[2], 12.5f);
  EXPECT_EQ(b.aktartstrichel[3], 2);
  EXPECT_EQ(b.stdname, w.datei);

  // At creation of a full editor the file of its name is read silently.
  std::filesystem::copy_file(w.datei, startordner + "Auto.qrv_mcd_std");
  mincadversion = 2;
  tmincad c("Auto", nullptr, 3);
  EXPECT_EQ(c.stifte[2].penwidth, 0.7f);
}

TEST_F(Editor, StandardValueFilesRefused) {
  tmincad a("Std", nullptr, 3);
  Dateiwahl w;
  w.datei = ordner.file("werte.std");
  a.standardwertesichern();
  const Zeilen gut = tvktest::zeilen(w.datei);
  auto geaendert = [&](size_t i, const std::string& s) {
    Zeilen z = gut;
    z[i] = s;
    return z;
  };
  // A trailing blank after the magic; pen counts the editor does not have;
  // a colour out of range; a line that is no number; a short file.
  const std::vector<Zeilen> faelle = {geaendert(0, "MiniCad Standatderte 01 "), geaendert(1, "4"),
                                      geaendert(1, "1000000"), geaendert(6, "300 0 0  2.0E-0001"),
                                      geaendert(3, "x"), Zeilen(gut.begin(), gut.begin() + 10)};
  for (const Zeilen& z : faelle) {
    tvktest::schreibe(w.datei, z);
    tmincad b("B", nullptr, 3);
    b.stifte[1] = {0.9f, 1, 2, 3};
    tvktest::Meldeprotokoll p;
    b.standardwerteladen(false);
    ASSERT_EQ(p.meldungen.size(), 1u) << z[0] << " / " << z[1];
    EXPECT_EQ(p.meldungen[0].zeilen()[0], "Datei ungeeignet !");
    EXPECT_EQ(b.stifte[1].penwidth, 0.9f);
    EXPECT_EQ(b.stifte[1].b, 3);
    // The automatic load stays silent.
    b.stdname = w.datei;
    b.standardwerteladen(true);
    EXPECT_EQ(p.meldungen.size(), 1u);
  }
}

// Decoration sizes from a file are held to the range the pens' dialog keeps.
TEST_F(Editor, StandardValueSizesHeld) {
  tmincad a("Std", nullptr, 3);
  Dateiwahl w;
  w.datei = ordner.file("werte.std");
  a.standardwertesichern();
  Zeilen z = tvktest::zeilen(w.datei);
  z[2] = "1.0E+0009";  // the pens' rmag lines
  z[7] = "-5";
  z[12] = "12.5";
  tvktest::schreibe(w.datei, z);
  tmincad b("B", nullptr, 3);
  tvktest::Meldeprotokoll p;
  b.standardwerteladen(false);
  EXPECT_TRUE(p.meldungen.empty());
  EXPECT_EQ(b.aktrmag[1], 100.0f);
  EXPECT_EQ(b.aktrmag[2], 0.0f);
  EXPECT_EQ(b.aktrmag[3], 12.5f);
}

TEST_F(Editor, SettingsRoundTripAndCoupledSelectionLayer) {
  tmincad a("Ein", nullptr, 3);
  a.anzkoordstellen = 4;
  a.einfuegenundverschieben = 5;
  a.ohneshifttaste = 6;
  auswahlfolgtzeichenebene = true;
  grafikimcadordnersuchen = 6;
  Dateiwahl w;
  w.datei = ordner.file("ein.ini");
  a.einstellungensichern();
  EXPECT_EQ(tvktest::zeilen(w.datei), (Zeilen{"MiniCad Einstellungen 02", "3", "4", "1", "5", "5", "6", "5", "6"}));

  auswahlfolgtzeichenebene = false;
  grafikimcadordnersuchen = 5;
  tmincad b("B", nullptr, 3);
  b.aktu_zeichenebene = 7;
  b.einstellungenladen(false);
  EXPECT_TRUE(auswahlfolgtzeichenebene);
  EXPECT_EQ(b.aktu_auswahlebene, 7);
  EXPECT_EQ(b.anzkoordstellen, 4);
  EXPECT_EQ(b.einfuegenundverschieben, 5);
  EXPECT_EQ(b.ohneshifttaste, 6);
  EXPECT_EQ(grafikimcadordnersuchen, 6);

  // Refused: the magic of the other file, a switch that is neither 5 nor 6.
  for (const Zeilen& z : {Zeilen{"MiniCad Standatderte 01", "3", "4", "1", "5", "5", "6", "5", "6"},
                          Zeilen{"MiniCad Einstellungen 02", "3", "4", "1", "7", "5", "6", "5", "6"}}) {
    tvktest::schreibe(w.datei, z);
    tmincad c("C", nullptr, 3);
    tvktest::Meldeprotokoll p;
    c.einstellungenladen(false);
    EXPECT_EQ(p.meldungen.size(), 1u);
    EXPECT_EQ(c.anzkoordstellen, 2);
    EXPECT_EQ(c.einfuegenundverschieben, 6);
  }
}
