// Printing the calculated sheet through the print-to-PDF printer: one page,
// then a 2 x 2 poster at twice the zoom with overlaps. pdftoppm draws every
// page, and the poster pages laid side by side give the one-page picture at
// twice the scale, also in the strips that two pages share. Also the print
// dialog's checks and fit button, and a job cancelled in the progress window.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <csignal>
#include <dlfcn.h>
#include <cstdio>
#include <iostream>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>
#include <filesystem>
#include <string>
#include <vector>

#include "app/befehle.h"
#include "app/blattglobale.h"
#include "app/blattzeichnen.h"
#include "app/datendatei.h"
#include "app/mehrfachdruck.h"
#include "app/shellglobale.h"
#include "app/talvernoskarde.h"
#include "bedienung.h"
#include "calc/datensatz.h"
#include "calc/laermwand.h"
#include "programm.h"
#include "output/drucken.h"
#include "platform/commondlg.h"
#include "platform/dialog.h"
#include "platform/printer.h"
#include "platform/textfile.h"
#include "platform/window.h"
#include "plot/geraetestift.h"
#include "plot/kern.h"
#include "plot/lupe.h"
#include "tinte.h"
#include "util/globale.h"
#include "util/stifte.h"
#include "util/systemabfragen.h"
#include "util/zahltext.h"

namespace {

using namespace plat;
using namespace tinte_;
using shelltest::Bedienung;
using shelltest::knopftext;
using shelltest::Dialogbild;

// The user at the keyboard who also answers the PDF printer's file dialog.
struct Drucker : Bedienung {
  std::vector<std::string> pdfs;
  std::string fileDialog(FileDialogRequest& req) override {
    anfragen.push_back(req);
    if (pdfs.empty()) return {};
    std::string p = pdfs.front();
    pdfs.erase(pdfs.begin());
    return p;
  }
  std::vector<FileDialogRequest> anfragen;
};

// The edit after a label in a builder dialog (item n + 1 follows item n).
Hwnd feld(Hwnd h, const std::string& label) {
  for (int id = 1; id <= 400; ++id)
    if (Hwnd c = getDlgItem(h, id); c && knopftext(getWindowText(c)) == label) return getDlgItem(h, id + 1);
  ADD_FAILURE() << "kein Feld " << label;
  return nullptr;
}

// Types zoom and overlaps into the print dialog and presses OK.
Bedienung::Schritt eingeben(double zoom, double ox, double oy) {
  return [=](Hwnd h) {
    user::typeText(feld(h, "Zoomfaktor:"), reellzahltext(1, 3, zoom));
    user::typeText(feld(h, "Überlappung x [mm]:"), reellzahltext(1, 3, ox));
    user::typeText(feld(h, "Überlappung y [mm]:"), reellzahltext(1, 3, oy));
    Bedienung::klicke(h, "OK");
  };
}

// The PDF printer with A4 paper, as chosen in the set-up.
void pdfdrucker(int16_t ausrichtung) {
  DevMode m;
  DevNames n;
  ASSERT_TRUE(printerSelection(pdfPrinterName, m, n));
  m.orientation = ausrichtung;
  m.paper = "A4";
  m.paperChosen = true;
  druckerdevmode = m;
  druckerdevnames = n;
}

class Drucken : public shelltest::Programm {
 protected:
  void SetUp() override {
    Programm::SetUp();
    pdfdrucker(2);
    kernzustand.druckmassstab = 1.0;
    kernzustand.ueberlappungx = kernzustand.ueberlappungy = 0.0;
  }
};

// pdftoppm's pages of a PDF at this resolution, as ink.
std::vector<Tinte> seiten(const std::string& pdf, const std::string& stamm, double dpi) {
  std::vector<Tinte> r;
  const std::string befehl = "LC_ALL=C pdftoppm -png -r " + reellzahltext(1, 2, dpi) + " '" + pdf + "' '" + stamm + "'";
  if (std::system(befehl.c_str()) != 0) return r;
  const std::string bilder = std::string(TVK_TEST_OUTPUT);
  std::filesystem::create_directories(bilder);
  for (int i = 1; i <= 9; ++i) {
    std::string png = stamm + "-" + std::to_string(i) + ".png";
    if (!std::filesystem::exists(png)) break;
    std::filesystem::copy_file(png, bilder + "/druck_" + std::filesystem::path(png).filename().string(),
                               std::filesystem::copy_options::overwrite_existing);
    r.push_back(tinte(png));
  }
  return r;
}

TEST_F(Drucken, PosterseitenErgebenDieEineSeiteBeiDoppeltemMassstab) {
  if (!hatprogramm("pdftoppm")) GTEST_SKIP() << "pdftoppm missing (scripts/setup.sh installs poppler-utils)";
  Drucker nutzer;
  sendMessage(hauptfenster, WM_KEYDOWN, WParam(VK_F5), 0);
  ASSERT_EQ(berechnet, 1);
  const double w = blattbreite, h = blatthoehe;
  // The A4 page of the PDF printer, turned as the sheet is.
  const bool quer = w > h;
  pdfdrucker(quer ? 2 : 1);
  const double W = quer ? 297.0 : 210.0, H = quer ? 210.0 : 297.0, ox = 15.0, oy = 15.0;
  const double z1 = 0.8 * std::min(W / w, H / h);
  const double z2 = 2.0 * std::round(z1 * 1000.0) / 1000.0;
  ASSERT_EQ(posterseiten(z2 * w, W - ox), 2);
  ASSERT_EQ(posterseiten(z2 * h, H - oy), 2);

  // One page: the zoom typed, the dialog again with the new page count, OK.
  const std::string eine = tmp.file("eine.pdf"), poster = tmp.file("poster.pdf");
  nutzer.pdfs = {eine};
  nutzer.schritte = {eingeben(z1, 0, 0), Bedienung::knopf("OK")};
  befehlausfuehren(bef_grafikdrucken);
  ASSERT_EQ(nutzer.mit("Drucken").size(), 2u);
  EXPECT_TRUE(nutzer.mit("Drucken")[1].enthaelt("Es wird 1 Seite ausgegeben."));
  ASSERT_TRUE(std::filesystem::exists(eine));
  EXPECT_TRUE(nutzer.anfragen.at(0).file.ends_with(".pdf"));

  // The poster: twice the zoom, overlaps; four pages, two side by side.
  nutzer.dialoge.clear();
  nutzer.pdfs = {poster};
  nutzer.schritte = {eingeben(z2, ox, oy), Bedienung::knopf("OK")};
  befehlausfuehren(bef_grafikdrucken);
  ASSERT_EQ(nutzer.mit("Drucken").size(), 2u);
  EXPECT_TRUE(nutzer.mit("Drucken")[1].enthaelt("Ausgabe von 4 Seiten (2 nebeneinander)"));
  EXPECT_DOUBLE_EQ(kernzustand.druckmassstab, z2);
  EXPECT_EQ(kernzustand.ausgabegeraet, geraet_bildschirm);
  EXPECT_EQ(welchegraphik, 0);
  EXPECT_FALSE(systemdialogoffen);
  EXPECT_EQ(druckfenster, nullptr);
  EXPECT_TRUE(isWindowEnabled(blattfenster));

  // 4 pixels per mm for the one page, 2 for the poster: one poster pixel is
  // one pixel of the one page.
  const std::vector<Tinte> a = seiten(eine, tmp.file("eine"), 101.6);
  const std::vector<Tinte> p = seiten(poster, tmp.file("poster"), 50.8);
  ASSERT_EQ(a.size(), 1u);
  ASSERT_EQ(p.size(), 4u);
  const Tinte& s = a[0];
  ASSERT_NEAR(s.b, 4 * W, 2);
  ASSERT_NEAR(s.h, 4 * H, 2);
  // Page k (column c, row r; row 0 the picture's bottom) starts at
  // c * (W - ox), r * (H - oy) mm of the poster's picture; the picture sits
  // in the lower left corner of every page. Rows are counted from the
  // pictures' lower edges.
  auto posterpunkt = [&](int k, int x, int y, int& u, int& v) {
    const int c = k % 2, r = k / 2;
    u = x - int(std::lround(2 * c * (W - ox)));
    v = y - s.h + p[size_t(k)].h + int(std::lround(2 * r * (H - oy)));
    return u >= 0 && v >= 0 && u < p[size_t(k)].b && v < p[size_t(k)].h;
  };
  int tinte_eine = 0, fehlt = 0, geteilt = 0, geteiltfehlt = 0;
  for (int y = 0; y < s.h; ++y)
    for (int x = 0; x < s.b; ++x) {
      if (!s.an(x, y)) continue;
      ++tinte_eine;
      int zeigen = 0;
      bool ueberall = true;
      for (int k = 0; k < 4; ++k) {
        int u, v;
        if (!posterpunkt(k, x, y, u, v)) continue;
        ++zeigen;
        ueberall = ueberall && nahe(p[size_t(k)], u, v, 2);
      }
      if (zeigen == 0 || !ueberall) ++fehlt;
      if (zeigen > 1) ++geteilt, geteiltfehlt += !ueberall;
    }
  ASSERT_GT(tinte_eine, 2000);
  EXPECT_LT(double(fehlt) / tinte_eine, 0.03);
  EXPECT_GT(geteilt, 100);
  EXPECT_LT(double(geteiltfehlt) / geteilt, 0.03);
  // And nothing on the poster that the one page lacks.
  int tinte_poster = 0, fremd = 0;
  for (int k = 0; k < 4; ++k) {
    const Tinte& t = p[size_t(k)];
    const int c = k % 2, r = k / 2;
    for (int v = 0; v < t.h; ++v)
      for (int u = 0; u < t.b; ++u) {
        if (!t.an(u, v)) continue;
        ++tinte_poster;
        const int x = u + int(std::lround(2 * c * (W - ox)));
        const int y = v + s.h - t.h - int(std::lround(2 * r * (H - oy)));
        fremd += !nahe(s, x, y, 2);
      }
  }
  ASSERT_GT(tinte_poster, 2000);
  EXPECT_LT(double(fremd) / tinte_poster, 0.03);
}

// The job the print dialog started is not run: its window and context go as
// a cancelled job's do.
void jobabbrechen() {
  destroyWindow(druckfenster);
  druckfenster = nullptr;
  systemdialogoffen = false;
  enableWindow(blattfenster, true);
  deleteDC(aktdc);
  aktdc = nullptr;
}

// A page that counts its paints and, on the second, presses the progress
// window's cancel button.
int gemalt = 0;
void malen() {
  ++gemalt;
  rectangle(aktdc, 100, 100, 400, 300);
  if (gemalt == 2) postMessage(druckfenster, WM_COMMAND, abbruchbuttonid, 0);
}

TEST_F(Drucken, AbbruchImFortschrittsfensterLaesstKeineDateiZurueck) {
  Drucker nutzer;
  const std::string pdf = tmp.file("abbruch.pdf");
  nutzer.pdfs = {pdf};
  int32_t wg = 0;
  gemalt = 0;
  // 500 x 400 mm on the 297 x 210 mm page: 2 x 2 pages.
  grafikdrucken(malen, wg, "", 500, 400, "abbruch", false);
  EXPECT_EQ(gemalt, 2);
  EXPECT_FALSE(std::filesystem::exists(pdf));
  EXPECT_FALSE(std::filesystem::exists(pdf + ".part"));
  ASSERT_EQ(nutzer.mit("Hinweis").size(), 1u);
  EXPECT_TRUE(nutzer.mit("Hinweis")[0].enthaelt("Ausgabe abgebrochen !"));
  EXPECT_EQ(druckfenster, nullptr);
  EXPECT_FALSE(systemdialogoffen);
  EXPECT_EQ(wg, 0);
  EXPECT_TRUE(isWindowEnabled(blattfenster));
}

TEST_F(Drucken, DialogPrueftZoomUeberlappungUndSeiten) {
  Drucker nutzer;
  int32_t erste = 0, letzte = 0, c = 0;
  // Refused: zoom 0.09 and 2.01, a negative overlap, an overlap the size of
  // the page; accepted: 0.1 with an overlap of half the zoomed picture.
  // (Each refusal's message box takes a step: Enter.)
  nutzer.schritte = {eingeben(0.09, 0, 0), nullptr, eingeben(2.01, 0, 0), nullptr, eingeben(1, -1, 0), nullptr,
                     eingeben(2, 297, 0),  nullptr, eingeben(0.1, 10, 0), Bedienung::knopf("OK")};
  ASSERT_TRUE(druckdialog(erste, letzte, c, 200, 100));
  EXPECT_EQ(nutzer.mit("Hinweis").size(), 4u);
  for (const auto& d : nutzer.mit("Hinweis")) EXPECT_TRUE(d.enthaelt("Fehlerhafte Eingabe !"));
  EXPECT_DOUBLE_EQ(kernzustand.druckmassstab, 0.1);
  EXPECT_DOUBLE_EQ(kernzustand.ueberlappungx, 10.0);
  EXPECT_EQ(erste, 1);
  EXPECT_EQ(letzte, 1);
  EXPECT_EQ(c, 1);
  ASSERT_NE(druckfenster, nullptr);
  EXPECT_EQ(getWindowText(druckfenster), "Ausgabe");
  EXPECT_FALSE(isWindowEnabled(blattfenster));
  // The job would start here; the context goes as a cancelled job's does.
  jobabbrechen();

  // Fit: a picture that fits at 1.2 gets zoom 1.0, no overlaps, one page;
  // a page range 3..2 of a poster is refused.
  nutzer.dialoge.clear();
  nutzer.schritte = {eingeben(1, 5, 5), Bedienung::knopf("einpassen"), Bedienung::escape()};
  kernzustand.druckmassstab = 1.0;
  EXPECT_FALSE(druckdialog(erste, letzte, c, 200, 150));
  ASSERT_EQ(nutzer.mit("Drucken").size(), 3u);
  EXPECT_TRUE(nutzer.mit("Drucken")[2].enthaelt("Es wird 1 Seite ausgegeben."));
  EXPECT_TRUE(nutzer.mit("Drucken")[2].enthaelt("1.000"));

  nutzer.dialoge.clear();
  nutzer.schritte = {[](Hwnd h) {
                       user::typeText(feld(h, "Ausgabe der Seiten"), "3");
                       user::typeText(feld(h, "bis"), "2");
                       Bedienung::klicke(h, "OK");
                     },
                     nullptr, Bedienung::escape()};
  EXPECT_FALSE(druckdialog(erste, letzte, c, 500, 400));
  EXPECT_TRUE(nutzer.mit("Drucken")[0].enthaelt("Ausgabe von 4 Seiten (2 nebeneinander)"));
  ASSERT_EQ(nutzer.mit("Hinweis").size(), 1u);
}

// A value refused is named with the range it must lie in, and the dialog
// then shows the value in force again, with its page count.
TEST_F(Drucken, AbgewiesenerWertNenntSeinenBereich) {
  struct Fall {
    double zoom, ox;
    std::string bereich, feldname, gezeigt;
  };
  // 200 x 100 mm on the 297 x 210 mm page: one page at zoom 1.
  for (const Fall& f : {Fall{4, 0, "Zoomfaktor: 0.1 – 2.0", "Zoomfaktor:", "1.000"},
                        Fall{0.09, 0, "Zoomfaktor: 0.1 – 2.0", "Zoomfaktor:", "1.000"},
                        Fall{1, -1, "Überlappung x [mm]: 0.0 – 100.0", "Überlappung x [mm]:", "0.000"}}) {
    SCOPED_TRACE(f.bereich);
    Drucker nutzer;
    std::string gezeigt;
    nutzer.schritte = {eingeben(f.zoom, f.ox, 0), nullptr, [&](Hwnd h) {
                         gezeigt = knopftext(getWindowText(feld(h, f.feldname)));
                         user::escape(h);
                       }};
    int32_t erste = 0, letzte = 0, c = 0;
    EXPECT_FALSE(druckdialog(erste, letzte, c, 200, 100));
    ASSERT_EQ(nutzer.mit("Hinweis").size(), 1u);
    EXPECT_TRUE(nutzer.mit("Hinweis")[0].enthaelt("Fehlerhafte Eingabe !"));
    EXPECT_TRUE(nutzer.mit("Hinweis")[0].enthaelt(f.bereich));
    ASSERT_EQ(nutzer.mit("Drucken").size(), 2u);
    EXPECT_EQ(gezeigt, f.gezeigt);
    EXPECT_TRUE(nutzer.mit("Drucken")[1].enthaelt("Es wird 1 Seite ausgegeben."));
    EXPECT_DOUBLE_EQ(kernzustand.druckmassstab, 1.0);
  }
}

// The PDF printer with A3 paper across, as chosen in the set-up.
void a3quer() {
  pdfdrucker(2);
  druckerdevmode->paper = "A3";
}

// The number an edit of a dialog shows.
int32_t zahlim(Hwnd e) { return std::stoi(knopftext(getWindowText(e))); }

// The number that follows text in a dialog's texts; -1 when none does.
double zahlnach(const Dialogbild& d, const std::string& text) {
  for (const auto& [id, t] : d.texte)
    if (const size_t a = t.find(text); a != std::string::npos) {
      // Read as the program writes it, whatever the locale.
      std::string zahl = t.substr(a + text.size());
      zahl.resize(std::min(zahl.size(), zahl.find_first_not_of("0123456789.-")));
      double v = -1;
      return textzureell(zahl, v, false) ? v : -1;
    }
  return -1;
}

// Overlaps that make more pages than the page fields take are refused at the
// field that made them, with the overlap that still fits named; the dialog
// then shows a page count its fields take, and each button works on it.
TEST_F(Drucken, UeberlappungMitZuVielenSeitenWirdAnIhremFeldAbgewiesen) {
  for (const std::string knopf : {"einpassen", "OK", "Querformat", "Drucker einstellen / wechseln"}) {
    SCOPED_TRACE(knopf);
    a3quer();
    kernzustand.druckmassstab = 1.0;
    kernzustand.ueberlappungx = kernzustand.ueberlappungy = 0.0;
    Drucker nutzer;
    std::string oygezeigt, oxgezeigt;
    int32_t bis = 0, oygrenze = 0;
    nutzer.schritte = {
        eingeben(2, 0, 0),
        eingeben(2, 419.5, 296.5),
        nullptr,  // "Fehlerhafte Eingabe !"
        [&](Hwnd h) {
          oxgezeigt = knopftext(getWindowText(feld(h, "Überlappung x [mm]:")));
          oygezeigt = knopftext(getWindowText(feld(h, "Überlappung y [mm]:")));
          bis = zahlim(feld(h, "bis"));
          // The overlap named as the largest that fits, typed in.
          oygrenze = int32_t(std::lround(zahlnach(nutzer.mit("Hinweis").at(0), "Überlappung y [mm]: 0.0 – ") * 10));
          if (oygrenze > 0) user::typeText(feld(h, "Überlappung y [mm]:"), reellzahltext(1, 1, oygrenze / 10.0));
          Bedienung::klicke(h, knopf);
        }};
    if (knopf == "OK") {
      nutzer.schritte.push_back(Bedienung::knopf("OK"));
    } else {
      if (knopf == "Drucker einstellen / wechseln") nutzer.schritte.push_back(Bedienung::escape());
      // The upright page no longer takes the x overlap: it is held at 0, with a word.
      if (knopf == "Querformat") nutzer.schritte.push_back(nullptr);
      nutzer.schritte.push_back(Bedienung::escape());
    }
    int32_t erste = 0, letzte = 0, c = 0;
    const bool gedruckt = druckdialog(erste, letzte, c, 420, 297);
    EXPECT_EQ(gedruckt, knopf == "OK");

    const auto drucken = nutzer.mit("Drucken");
    ASSERT_EQ(drucken.size(), 4u);
    EXPECT_TRUE(drucken[1].enthaelt("Ausgabe von 4 Seiten (2 nebeneinander)"));
    const std::vector<Dialogbild> hinweise = nutzer.mit("Hinweis");
    ASSERT_EQ(hinweise.size(), knopf == "Querformat" ? 2u : 1u);
    if (knopf == "Querformat") {
      EXPECT_TRUE(hinweise[1].enthaelt("Überlappung x [mm]: 419.5 passt nicht mehr (0.0 – 296.9), auf 0 gesetzt."));
    }
    const Dialogbild& hinweis = hinweise[0];
    EXPECT_TRUE(hinweis.enthaelt("Fehlerhafte Eingabe !"));
    EXPECT_TRUE(hinweis.enthaelt("Überlappung y [mm]: 0.0 – "));
    EXPECT_TRUE(hinweis.enthaelt("(höchstens 32767 Seiten)"));
    EXPECT_FALSE(hinweis.enthaelt("Überlappung x"));
    // The x overlap taken, the y overlap in force shown again, with a count the fields take.
    EXPECT_EQ(oxgezeigt, "419.500");
    EXPECT_EQ(oygezeigt, "0.000");
    EXPECT_GT(bis, 4);
    EXPECT_LE(bis, 32767);
    EXPECT_GT(oygrenze, 0);
    // No field met a number it refuses: every box was the one expected.
    for (const Dialogbild& d : nutzer.dialoge)
      EXPECT_TRUE(d.titel == "Drucken" || d.titel == "Hinweis" || d.titel == "Drucker einrichten") << d.titel;
    if (knopf == "einpassen") {
      EXPECT_TRUE(drucken[3].enthaelt("Es wird 1 Seite ausgegeben."));
    }
    if (knopf == "Drucker einstellen / wechseln") {
      EXPECT_EQ(nutzer.mit("Drucker einrichten").size(), 1u);
    }
    if (knopf == "OK") {
      // The overlap named is taken and makes the most pages a print holds, or fewer.
      ASSERT_TRUE(gedruckt);
      EXPECT_DOUBLE_EQ(kernzustand.ueberlappungy, oygrenze / 10.0);
      EXPECT_EQ(letzte, int32_t(zahlnach(drucken[3], "Ausgabe von ")));
      EXPECT_LE(letzte, 32767);
      EXPECT_GT(letzte, bis);
      jobabbrechen();
    }
  }
}

// A zoom that makes more pages than the page fields take, with the overlaps
// in force (on a small paper), is refused at the zoom's field with the largest
// zoom that fits named; that zoom is then taken.
TEST_F(Drucken, ZoomMitZuVielenSeitenWirdAnSeinemFeldAbgewiesen) {
  pdfdrucker(1);
  druckerdevmode->paper = customPaperName;
  druckerdevmode->paperWidth = 15;
  druckerdevmode->paperHeight = 20;
  kernzustand.ueberlappungx = 14.5;
  Drucker nutzer;
  std::string zoomgezeigt;
  double zmax = 0;
  int32_t bis = 0;
  nutzer.schritte = {eingeben(2, 14.5, 0), nullptr,
                     [&](Hwnd h) {
                       zoomgezeigt = knopftext(getWindowText(feld(h, "Zoomfaktor:")));
                       zmax = zahlnach(nutzer.mit("Hinweis").at(0), "Zoomfaktor: 0.100 – ");
                       user::typeText(feld(h, "Zoomfaktor:"), reellzahltext(1, 3, zmax));
                       Bedienung::klicke(h, "OK");
                     },
                     [&](Hwnd h) {
                       bis = zahlim(feld(h, "bis"));
                       user::escape(h);
                     }};
  int32_t erste = 0, letzte = 0, c = 0;
  EXPECT_FALSE(druckdialog(erste, letzte, c, 420, 297));
  const std::vector<Dialogbild> hinweise = nutzer.mit("Hinweis");
  ASSERT_EQ(hinweise.size(), 1u);
  EXPECT_TRUE(hinweise[0].enthaelt("(höchstens 32767 Seiten)"));
  EXPECT_FALSE(hinweise[0].enthaelt("Überlappung"));
  EXPECT_EQ(zoomgezeigt, "1.000");
  EXPECT_GT(zmax, 1.0);
  EXPECT_LT(zmax, 2.0);
  ASSERT_EQ(nutzer.mit("Drucken").size(), 3u);
  EXPECT_TRUE(nutzer.mit("Drucken")[2].enthaelt(reellzahltext(1, 3, zmax)));
  EXPECT_GT(bis, 10000);
  EXPECT_LE(bis, 32767);
}

// Overlaps in force that make more pages than a print takes on the paper
// now chosen (accepted for a larger one) are held at 0, and the user is told:
// the dialog never shows a page count its fields refuse.
TEST_F(Drucken, UeberlappungenMitZuVielenSeitenAufKleineremPapierWerdenGehalten) {
  Drucker nutzer;
  nutzer.schritte = {Bedienung::escape()};
  int32_t erste = 0, letzte = 0, c = 0;
  EXPECT_FALSE(druckdialog(erste, letzte, c, 420, 297));
  // Just below the A4 page across: pages of a millimetre's and five millimetres' advance.
  kernzustand.druckmassstab = 2.0;
  kernzustand.ueberlappungx = kernzustand.druckerbreitemm - 1;
  kernzustand.ueberlappungy = kernzustand.druckerhoehemm - 5;
  nutzer.dialoge.clear();
  int32_t bis = 0;
  nutzer.schritte = {nullptr, [&](Hwnd h) {
                       bis = zahlim(feld(h, "bis"));
                       Bedienung::klicke(h, "OK");
                     }};
  ASSERT_TRUE(druckdialog(erste, letzte, c, 420, 297));
  ASSERT_EQ(nutzer.mit("Hinweis").size(), 1u);
  EXPECT_TRUE(nutzer.mit("Hinweis")[0].enthaelt("Mehr als 32767 Seiten: Überlappungen auf 0 gesetzt."));
  ASSERT_EQ(nutzer.mit("Drucken").size(), 1u);
  EXPECT_TRUE(nutzer.mit("Drucken")[0].enthaelt("Ausgabe von 9 Seiten (3 nebeneinander)"));
  EXPECT_EQ(bis, 9);
  EXPECT_EQ(letzte, 9);
  EXPECT_DOUBLE_EQ(kernzustand.ueberlappungx, 0.0);
  EXPECT_DOUBLE_EQ(kernzustand.ueberlappungy, 0.0);
  EXPECT_DOUBLE_EQ(kernzustand.druckmassstab, 2.0);
  jobabbrechen();
}

// A page with one rectangle.
void rechteckmalen() { rectangle(aktdc, 100, 100, 400, 300); }

// Overlaps in force that the page no longer takes (the page turned, or a
// smaller paper chosen) are held at 0 with a word; the count then shown is the
// count printed, and every button works on what the fields show.
TEST_F(Drucken, UeberlappungDieDieSeiteNichtMehrNimmtWirdGehalten) {
  if (!hatprogramm("pdfinfo")) GTEST_SKIP() << "poppler-utils missing";
  struct Fall {
    std::string wechsel, knopf;
  };
  std::vector<Fall> faelle;
  for (const std::string wechsel : {"Querformat", "A4"})
    for (const std::string knopf : {"OK", "einpassen", "Ausrichtung", "Drucker einstellen / wechseln"})
      faelle.push_back({wechsel, knopf});
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.wechsel + " / " + f.knopf);
    a3quer();
    kernzustand.druckmassstab = 1.0;
    kernzustand.ueberlappungx = kernzustand.ueberlappungy = 0.0;
    Drucker nutzer;
    const std::string pdf = tmp.file("gehalten.pdf");
    std::filesystem::remove(pdf);
    nutzer.pdfs = {pdf};
    std::string oxgezeigt, oygezeigt;
    nutzer.schritte = {eingeben(2, 419.5, 291.4), Bedienung::knopf(f.wechsel == "A4" ? "Drucker einstellen / wechseln"
                                                                                      : "Querformat")};
    if (f.wechsel == "A4")
      nutzer.schritte.push_back([](Hwnd h) {
        Hwnd papier = feld(h, "Papier:");
        for (int i = 0; i < listCount(papier); ++i)
          if (listText(papier, i) == "A4") user::select(papier, i);
        Bedienung::klicke(h, "OK");
      });
    nutzer.schritte.push_back(nullptr);  // the "Hinweis"
    nutzer.schritte.push_back([&](Hwnd h) {
      oxgezeigt = knopftext(getWindowText(feld(h, "Überlappung x [mm]:")));
      oygezeigt = knopftext(getWindowText(feld(h, "Überlappung y [mm]:")));
      // The orientation button names the orientation set: landscape after A4, upright after the turn.
      Bedienung::klicke(h, f.knopf != "Ausrichtung" ? f.knopf : f.wechsel == "A4" ? "Querformat" : "Hochformat");
    });
    if (f.knopf == "Drucker einstellen / wechseln") nutzer.schritte.push_back(Bedienung::escape());
    if (f.knopf != "OK") nutzer.schritte.push_back(Bedienung::escape());
    int32_t wg = 0;
    grafikdrucken(rechteckmalen, wg, "", 420, 297, "gehalten", true);

    const auto drucken = nutzer.mit("Drucken");
    ASSERT_GE(drucken.size(), 3u);
    EXPECT_TRUE(drucken[1].enthaelt("Ausgabe von 32400 Seiten (600 nebeneinander)"));
    const auto hinweise = nutzer.mit("Hinweis");
    ASSERT_EQ(hinweise.size(), 1u) << "no refusal of a value the dialog showed";
    // Each overlap held is named with the range the page takes: up to a hair below its size.
    const double xbis = zahlnach(hinweise[0], "Überlappung x [mm]: 419.5 passt nicht mehr (0.0 – ");
    EXPECT_GT(xbis, 296.5);
    EXPECT_LT(xbis, 297.0);
    const double ybis = zahlnach(hinweise[0], "Überlappung y [mm]: 291.4 passt nicht mehr (0.0 – ");
    if (f.wechsel == "A4") {
      EXPECT_GT(ybis, 209.5);
      EXPECT_LT(ybis, 210.0);
    } else {
      EXPECT_EQ(ybis, -1) << "the y overlap fits the upright A3 page";
    }
    EXPECT_TRUE(hinweise[0].enthaelt("), auf 0 gesetzt."));
    EXPECT_EQ(oxgezeigt, "0.000");
    EXPECT_EQ(oygezeigt, f.wechsel == "A4" ? "0.000" : "291.400");
    // 840 x 594 mm on pages 297 mm across: three columns; three rows on 420 mm
    // pages with 291.4 mm overlap, three on 210 mm pages without.
    EXPECT_TRUE(drucken[2].enthaelt("Ausgabe von 9 Seiten (3 nebeneinander)"));
    if (f.knopf == "OK") {
      const std::string info = tvktest::befehlsausgabe("LC_ALL=C pdfinfo '" + pdf + "' 2>/dev/null");
      EXPECT_NE(info.find("Pages:           9\n"), std::string::npos) << info;
      EXPECT_DOUBLE_EQ(kernzustand.ueberlappungx, 0.0);
    } else {
      EXPECT_FALSE(std::filesystem::exists(pdf));
      // Whatever the button, the values held are taken without a word.
      ASSERT_GE(drucken.size(), 4u);
      if (f.knopf == "einpassen") {
        EXPECT_TRUE(drucken[3].enthaelt("Es wird 1 Seite ausgegeben."));
      }
    }
  }
}

// A zoom typed, then "Drucker einstellen / wechseln": the set-up closed
// either way, the dialog shows the zoom typed; "einpassen" with an overlap
// typed that does not fit sets the zoom and overlaps without a word.
TEST_F(Drucken, KnoepfeNehmenWasDieFelderZeigen) {
  for (const bool abbruch : {true, false}) {
    SCOPED_TRACE(abbruch ? "set-up cancelled" : "set-up confirmed");
    Drucker nutzer;
    std::string zoomgezeigt;
    nutzer.schritte = {[](Hwnd h) {
                         user::typeText(feld(h, "Zoomfaktor:"), "0.5");
                         Bedienung::klicke(h, "Drucker einstellen / wechseln");
                       },
                       abbruch ? Bedienung::escape() : Bedienung::knopf("OK"),
                       [&](Hwnd h) {
                         zoomgezeigt = knopftext(getWindowText(feld(h, "Zoomfaktor:")));
                         user::typeText(feld(h, "Überlappung x [mm]:"), "5000");
                         Bedienung::klicke(h, "einpassen");
                       },
                       Bedienung::escape()};
    int32_t erste = 0, letzte = 0, c = 0;
    EXPECT_FALSE(druckdialog(erste, letzte, c, 420, 297));
    EXPECT_EQ(zoomgezeigt, "0.500");
    EXPECT_TRUE(nutzer.mit("Hinweis").empty());
    const auto drucken = nutzer.mit("Drucken");
    ASSERT_EQ(drucken.size(), 3u);
    EXPECT_TRUE(drucken[2].enthaelt("Es wird 1 Seite ausgegeben."));
    EXPECT_TRUE(drucken[2].enthaelt("0.000"));
  }
}

// Without a print service (the tests' spooler address leads nowhere) the
// set-up offers the PDF printer and, as the print dialog does, names the
// service that does not answer, in dialogs whose texts fit.
TEST_F(Drucken, NichtErreichbarerDruckdienstWirdGenannt) {
  const char* dienst = std::getenv("CUPS_SERVER");
  ASSERT_NE(dienst, nullptr);
  Drucker nutzer;
  std::vector<std::string> fehler;
  nutzer.standard = [&](Hwnd h) {
    for (const std::string& f : dialogLayoutFaults(h)) fehler.push_back(getWindowText(h) + ": " + f);
    user::escape(h);
  };
  befehlausfuehren(bef_druckereinstellen);
  int32_t erste = 0, letzte = 0, c = 0;
  EXPECT_FALSE(druckdialog(erste, letzte, c, 200, 100));
  for (const char* titel : {"Drucker einrichten", "Drucken"}) {
    ASSERT_EQ(nutzer.mit(titel).size(), 1u) << titel;
    EXPECT_TRUE(nutzer.mit(titel)[0].enthaelt("Druckdienst nicht erreichbar:")) << titel;
    const auto texte = nutzer.mit(titel)[0].texte;
    EXPECT_TRUE(std::any_of(texte.begin(), texte.end(),
                            [&](const auto& t) { return tvktest::zeigtpfad(t.second, dienst); }))
        << titel;
  }
  EXPECT_TRUE(nutzer.mit("Drucker einrichten")[0].enthaelt(pdfPrinterName));
  EXPECT_EQ(fehler, std::vector<std::string>{});
}

// A small file system of its own, where mounting works (as root).
struct Kleinplatte {
  std::string ordner;
  bool da = false;
  Kleinplatte(const std::string& o, int kb) : ordner(o) {
    std::filesystem::create_directories(o);
    da = geteuid() == 0 &&
         std::system(("mount -t tmpfs -o size=" + std::to_string(kb) + "k tmpfs '" + o + "' 2>/dev/null").c_str()) == 0;
  }
  bool nurlesen() const { return da && std::system(("mount -o remount,ro '" + ordner + "'").c_str()) == 0; }
  // Fills it up to about frei bytes.
  void fuellen(size_t frei) const {
    const std::string fuell = ordner + "/fuellung";
    std::FILE* f = std::fopen(fuell.c_str(), "wb");
    if (!f) return;
    std::vector<char> block(4096, 'x');
    size_t n = 0;
    while (std::fwrite(block.data(), 1, block.size(), f) == block.size() && std::fflush(f) == 0) n += block.size();
    std::fclose(f);
    std::filesystem::resize_file(fuell, n > frei ? n - frei : 0);
  }
  ~Kleinplatte() {
    if (da) (void)std::system(("umount -l '" + ordner + "'").c_str());
  }
};

// Many crossing lines: a page of some 100 KB.
void vielemalen() {
  uint32_t z = 12345;
  auto zufall = [&z](int n) {
    z = z * 1103515245u + 12345u;
    return int((z >> 8) % uint32_t(n));
  };
  for (int i = 0; i < 6000; ++i) {
    moveToEx(aktdc, zufall(3000), zufall(2000));
    lineTo(aktdc, zufall(3000), zufall(2000));
  }
}

std::vector<std::string> dateienin(const std::string& ordner) {
  std::vector<std::string> r;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(ordner, ec)) {
    const std::string n = e.path().filename().string();
    // /proc's process entries come and go with every process of the machine.
    if (n.find_first_not_of("0123456789") == std::string::npos) continue;
    r.push_back(n);
  }
  std::sort(r.begin(), r.end());
  return r;
}

// A PDF that cannot be written completely, or not at all, is not left
// behind; an older file at the target stays as it was; the user is told
// which file and, where the system says it, why.
TEST_F(Drucken, PdfDieNichtGeschriebenWerdenKannLaesstDieAlteDatei) {
  Drucker nutzer;
  int32_t wg = 0;
  const std::string alt = tmp.file("alt.pdf");
  nutzer.pdfs = {alt};
  grafikdrucken(malen, wg, "", 200, 150, "alt", false);
  ASSERT_TRUE(std::filesystem::exists(alt));
  const std::string altinhalt = readFileBytes(alt);

  struct Fall {
    std::string name;
    std::string ziel;    // the file the user chose
    bool voll = false, nurlesen = false;
    std::string meldung;  // in the box
    std::string grund;    // and why; empty: the system's own words
  };
  const std::string platte = tmp.file("platte");
  writeFileBytes(tmp.file("datei.txt"), "kein Ordner");
  for (const Fall& f :
       {Fall{"voll", platte + "/ziel.pdf", true, false, "nicht schreiben !", "Datenträger ist voll !"},
        Fall{"nurlesen", platte + "/ziel.pdf", false, true, "nicht öffnen !", "Datenträger ist schreibgeschützt !"},
        Fall{"elterndatei", tmp.file("datei.txt") + "/ziel.pdf", false, false, "nicht öffnen !", ""},
        Fall{"proc", "/proc/tvk-druck-ziel.pdf", false, false, "nicht öffnen !", ""}}) {
    SCOPED_TRACE(f.name);
    std::unique_ptr<Kleinplatte> k;
    struct rlimit vorher {};
    getrlimit(RLIMIT_FSIZE, &vorher);
    bool begrenzt = false;
    if (f.voll || f.nurlesen) {
      k = std::make_unique<Kleinplatte>(platte, 512);
      if (k->da) {
        std::filesystem::copy_file(alt, f.ziel);
        if (f.nurlesen && !k->nurlesen()) GTEST_SKIP() << "remount read-only not possible";
        if (f.voll) k->fuellen(16384);
      } else if (f.nurlesen) {
        std::cout << "[ SKIP     ] read-only case: no tmpfs can be mounted here\n";
        continue;
      } else {
        // Without a file system of its own: files may not grow past 16 KB.
        std::filesystem::create_directories(platte);
        std::filesystem::copy_file(alt, f.ziel, std::filesystem::copy_options::overwrite_existing);
        std::signal(SIGXFSZ, SIG_IGN);
        struct rlimit grenze = vorher;
        grenze.rlim_cur = 16384;
        begrenzt = setrlimit(RLIMIT_FSIZE, &grenze) == 0;
        ASSERT_TRUE(begrenzt);
      }
    }
    const std::string ordner = std::filesystem::path(f.ziel).parent_path().string();
    const std::vector<std::string> vorherdateien = dateienin(ordner);
    nutzer.dialoge.clear();
    nutzer.pdfs = {f.ziel};
    grafikdrucken(vielemalen, wg, "", 200, 150, "ziel", false);
    if (begrenzt) setrlimit(RLIMIT_FSIZE, &vorher);
    EXPECT_EQ(dateienin(ordner), vorherdateien);
    if (f.voll || f.nurlesen) {
      EXPECT_EQ(readFileBytes(f.ziel), altinhalt);
    }
    EXPECT_TRUE(nutzer.mit("Hinweis").empty());
    const std::vector<Dialogbild> boxen = nutzer.mit("Fehler");
    ASSERT_EQ(boxen.size(), 1u);
    EXPECT_TRUE(boxen[0].enthaelt(f.meldung));
    EXPECT_TRUE(boxen[0].zeigtpfad(f.ziel));
    // Without a file system of its own the file may not grow: that is the reason then.
    const std::string grund = f.voll && !k->da ? "Datei ist zu groß !" : f.grund;
    if (!grund.empty()) {
      EXPECT_TRUE(boxen[0].enthaelt(grund)) << grund;
    }
    EXPECT_EQ(druckfenster, nullptr);
    EXPECT_TRUE(isWindowEnabled(blattfenster));
  }
  // With room again the same page is written whole.
  const std::string neu = tmp.file("neu.pdf");
  nutzer.pdfs = {neu};
  grafikdrucken(vielemalen, wg, "", 200, 150, "neu", false);
  const std::string inhalt = readFileBytes(neu);
  EXPECT_GT(inhalt.size(), 40000u);
  EXPECT_NE(inhalt.find("%%EOF"), std::string::npos);
}

// The dark pixels' middle on a row between x0 and x1 (or a column, quer).
double kante(const Tinte& t, int fest, int von, int bis, bool spalte) {
  double summe = 0, gewicht = 0;
  for (int i = von; i <= bis; ++i) {
    const int d = spalte ? t.dunkel(fest, i) : t.dunkel(i, fest);
    if (d > 55) summe += double(i) * d, gewicht += d;
  }
  return gewicht > 0 ? summe / gewicht : -1000;
}

// The A3 sheet goes to the PDF printer on A3 paper at zoom 1: one page of
// 420 x 297 mm whose frame lies where the screen paint puts it.
// The PDF printer's file dialog, as it is shown, proposes the data set's name
// in the folder of its file, where its outputs are kept, also when the
// program was started elsewhere; a new data set without a file yet gets the
// start folder.
TEST_F(Drucken, PdfDateiImOrdnerDerDatendatei) {
  // The shown file dialog runs in its own loop: a quit of a program before must not end it.
  cancelQuit();
  struct Nutzer : Bedienung {
    std::vector<std::string> antworten;  // of the dialogs not shown
    bool zeigen = false;
    std::vector<std::string> liste;  // the shown dialog's files
    std::string name;                // and the name it proposes
    int gezeigt = 0;
    bool showFileDialog() const override { return zeigen; }
    std::string fileDialogShown(const FileDialogView& v) override {
      ++gezeigt;
      liste.clear();
      for (const auto& zeile : v.rows) liste.push_back(zeile.at(0));
      name = user::focusedEditText();
      return {};
    }
    std::string fileDialog(FileDialogRequest&) override {
      if (antworten.empty()) return {};
      std::string a = antworten.front();
      antworten.erase(antworten.begin());
      return a;
    }
  } nutzer;
  const std::string ordner = std::filesystem::canonical(tmp.path()).string() + "/projekt/";
  std::filesystem::create_directories(ordner);
  ASSERT_NE(ordner, startordner);
  const std::string datei = ordner + "wand.tvk_lsw";
  // An output from before, which the list of that folder shows.
  tvktest::schreibe(ordner + "frueher.pdf", {"%PDF-1.4"});
  // Ctrl+P on the sheet, OK in the print dialog; the file dialog that
  // follows is cancelled: nothing is written, and nothing said.
  auto pdfdialog = [&] {
    nutzer.zeigen = true;
    nutzer.gezeigt = 0;
    nutzer.liste.clear();
    nutzer.name.clear();
    nutzer.schritte = {Bedienung::knopf("OK")};
    setFocus(blattfenster);
    user::keyDown(VK_CONTROL);
    user::keyPress('P');
    user::keyUp(VK_CONTROL);
    processEvents();
    nutzer.zeigen = false;
    EXPECT_EQ(nutzer.mit("Drucken").size(), 1u);
    EXPECT_EQ(nutzer.gezeigt, 1);
    EXPECT_TRUE(nutzer.boxes.empty());
    nutzer.dialoge.clear();
    return std::find(nutzer.liste.begin(), nutzer.liste.end(), "frueher.pdf") != nutzer.liste.end();
  };

  // The new data set of the start has no file: the start folder.
  ASSERT_FALSE(std::filesystem::exists(datendatei));
  EXPECT_FALSE(pdfdialog());
  EXPECT_EQ(nutzer.name, std::filesystem::path(datendatei).stem().string() + ".pdf");

  // Saved into a folder of its own, a new data set, then that file opened.
  nutzer.antworten = {datei};
  sendMessage(hauptfenster, WM_COMMAND, bef_speichernunter, 0);
  ASSERT_EQ(datendatei, datei);
  EXPECT_TRUE(pdfdialog());
  sendMessage(hauptfenster, WM_COMMAND, bef_neu, 0);
  ASSERT_NE(datendatei, datei);
  EXPECT_FALSE(pdfdialog());
  nutzer.antworten = {datei};
  sendMessage(hauptfenster, WM_COMMAND, bef_laden, 0);
  ASSERT_EQ(datendatei, datei);
  EXPECT_TRUE(pdfdialog());
  EXPECT_EQ(nutzer.name, "wand.pdf");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(ordner), std::filesystem::directory_iterator()), 2);
}

TEST_F(Drucken, A3BlattAufA3Papier) {
  if (!hatprogramm("pdftoppm") || !hatprogramm("pdfinfo")) GTEST_SKIP() << "poppler-utils missing";
  // The sheet of the newer rule set.
  blattbreite = 420.0;
  blatthoehe = 297.0;
  // The printer as chosen at start: its default paper, not chosen by the user.
  DevMode m;
  DevNames n;
  ASSERT_TRUE(printerSelection(pdfPrinterName, m, n));
  druckerdevmode = m;
  druckerdevnames = n;
  Drucker nutzer;
  const std::string pdf = tmp.file("a3.pdf");
  nutzer.pdfs = {pdf};
  befehlausfuehren(bef_grafikdrucken);
  ASSERT_EQ(nutzer.mit("Drucken").size(), 1u);
  EXPECT_TRUE(nutzer.mit("Drucken")[0].enthaelt("x = 420 ; y = 297"));
  EXPECT_TRUE(nutzer.mit("Drucken")[0].enthaelt("Es wird 1 Seite ausgegeben."));
  EXPECT_EQ(druckerdevmode->paper, "A3");
  EXPECT_EQ(druckerdevmode->orientation, 2);
  const std::string info = tmp.file("a3.txt");
  ASSERT_EQ(std::system(("pdfinfo '" + pdf + "' > '" + info + "'").c_str()), 0);
  const std::string text = readFileBytes(info);
  EXPECT_NE(text.find("Pages:           1"), std::string::npos) << text;
  // 420 x 297 mm, as whole points.
  double b = 0, h = 0;
  ASSERT_EQ(std::sscanf(text.c_str() + text.find("Page size:"), "Page size: %lf x %lf pts", &b, &h), 2) << text;
  EXPECT_NEAR(b * 25.4 / 72, 420.0, 0.5);
  EXPECT_NEAR(h * 25.4 / 72, 297.0, 0.5);
  // The Greek letters of the Symbol slot are set in the sheet's own face:
  // the file embeds that one face, and the letters are there as text.
  const std::string schriften = tmp.file("a3.fonts"), woerter = tmp.file("a3.words");
  ASSERT_EQ(std::system(("pdffonts '" + pdf + "' > '" + schriften + "'").c_str()), 0);
  ASSERT_EQ(std::system(("pdftotext '" + pdf + "' '" + woerter + "'").c_str()), 0);
  const std::string liste = readFileBytes(schriften);
  EXPECT_EQ(std::count(liste.begin(), liste.end(), '\n'), 3) << liste;
  EXPECT_NE(readFileBytes(woerter).find("Reibungswinkel ϕ"), std::string::npos) << readFileBytes(woerter);

  // 2 pixels per mm on both.
  const std::vector<Tinte> seite = seiten(pdf, tmp.file("a3"), 50.8);
  ASSERT_EQ(seite.size(), 1u);
  const Tinte& p = seite[0];
  ASSERT_NEAR(p.b, 840, 1);
  ASSERT_NEAR(p.h, 594, 1);
  const int rand = 10, bw = 840, bh = 594;
  Hdc dc = createImageDC(bw + 2 * rand, bh + 2 * rand);
  aktdc = dc;
  clientlinks = clientoben = 0;
  clientbreite = bw + 2 * rand;
  clienthoehe = bh + 2 * rand;
  scrolloffsetx = scrolloffsety = -rand;
  bildschirmbreite = clientbreite;
  bildschirmhoehe = clienthoehe;
  grundteiler = zoomteiler = 12768.0 / bh;
  welchegraphik = geraet_bildschirm;
  ASSERT_TRUE(blattzeichnen("", true));
  const std::string png = tmp.file("schirm.png");
  ASSERT_TRUE(saveDCImage(dc, png));
  aktdc = nullptr;
  deleteDC(dc);
  const Tinte s = tinte(png);
  // The frame: left 25 mm, the others 8 mm in from the sheet's edges; taken
  // on a row and a column away from the legends.
  const int zeile = 300, spalte = 60;
  struct Kante {
    bool spalte;
    int fest, von, bis;
  };
  for (Kante k : {Kante{false, zeile, 40, 60}, Kante{false, zeile, 814, 834}, Kante{true, spalte, 6, 26},
                  Kante{true, spalte, 568, 588}}) {
    const double aufpapier = kante(p, k.fest, k.von, k.bis, k.spalte);
    const double aufschirm = kante(s, k.fest + rand, k.von + rand, k.bis + rand, k.spalte) - rand;
    EXPECT_NEAR(aufpapier, aufschirm, 1.0) << k.fest << " " << k.von;
    EXPECT_GT(aufpapier, 0.0);
  }
}

// The share of a page's rows with ink in columns von..bis: a line down the
// whole page gives nearly 1.
double senkrechte(const Tinte& t, int von, int bis) {
  int zeilen = 0;
  for (int y = 0; y < t.h; ++y)
    for (int x = std::max(0, von); x <= std::min(bis, t.b - 1); ++x)
      if (t.an(x, y)) {
        ++zeilen;
        break;
      }
  return t.h > 0 ? double(zeilen) / t.h : 0.0;
}

// The A3 sheet at zoom 1 on upright pages 209.5 mm wide (594 points): two of
// them fall short of the sheet by more than the paper's rounding, so its outer
// border at 420 mm goes on a third column; pages of 209.9 mm (a queue's A4 of
// 595 points, 0.2 mm short of the sheet by rounding alone) and of 211 mm hold
// it on the second. Printed alone and in the several-files print (fit off).
TEST_F(Drucken, AussenrahmenAufDerLetztenSpalte) {
  if (!hatprogramm("pdftoppm") || !hatprogramm("pdfinfo")) GTEST_SKIP() << "poppler-utils missing";
  modus_mebgs = 5;
  blattbreite = 420.0;
  blatthoehe = 297.0;
  ASSERT_EQ(mitschneidkanten, 5);
  const std::string datei = tmp.file("a3.tvk_lsw");
  datendateischreiben(datei);
  struct Fall {
    double papier;
    int spalten;
  };
  for (const Fall f : {Fall{209.5, 3}, Fall{209.9, 2}, Fall{211.0, 2}}) {
    SCOPED_TRACE(f.papier);
    ASSERT_TRUE(shelltest::pdfdruckerwaehlen([&](DevMode& m) {
      m.paper = customPaperName;
      m.paperWidth = f.papier;
      m.paperHeight = 297.0;
      m.orientation = 1;
      m.paperChosen = true;
    }));
    kernzustand.druckmassstab = 1.0;
    const std::string n = std::to_string(f.spalten);
    const std::string breite = std::to_string(int(f.papier * 10));
    const std::string allein = tmp.file("allein" + breite + ".pdf"), mehrere = tmp.file("mehrere" + breite + ".pdf");
    {
      Drucker nutzer;
      nutzer.pdfs = {allein};
      befehlausfuehren(bef_grafikdrucken);
      ASSERT_EQ(nutzer.mit("Drucken").size(), 1u);
      EXPECT_TRUE(nutzer.mit("Drucken")[0].enthaelt("Ausgabe von " + n + " Seiten (" + n + " nebeneinander)"));
    }
    {
      myallesdrucken->alleloeschen();
      myallesdrucken->zoomfaktorauto = 6;
      Drucker nutzer;
      nutzer.pdfs = {tmp.path().string() + '\0' + "a3.tvk_lsw" + std::string(2, '\0'), mehrere};
      nutzer.schritte = {Bedienung::knopf("Hinzufügen"), Bedienung::knopf("Drucken")};
      sendMessage(hauptfenster, WM_COMMAND, bef_mehreredrucken, 0);
      EXPECT_TRUE(nutzer.mit("Fehler").empty());
    }
    // At 150 dpi: 5.9 pixels per mm. The last page holds the border where
    // the sheet's 420 mm lie on it.
    const double proMm = 150.0 / 25.4;
    const int aufletzter = int(std::lround((420.0 - (f.spalten - 1) * f.papier) * proMm));
    for (const std::string& pdf : {allein, mehrere}) {
      SCOPED_TRACE(pdf);
      const std::vector<Tinte> p = seiten(pdf, tmp.file(std::filesystem::path(pdf).stem().string()), 150.0);
      EXPECT_EQ(p.size(), size_t(f.spalten));
      if (p.size() == size_t(f.spalten)) {
        EXPECT_GT(senkrechte(p.back(), aufletzter - 3, aufletzter + 3), 0.95);
      }
    }
  }
}

// The share of a page's columns with ink in rows von..bis: a line across
// the whole page gives nearly 1.
double waagerechte(const Tinte& t, int von, int bis) {
  int spalten = 0;
  for (int x = 0; x < t.b; ++x)
    for (int y = std::max(0, von); y <= std::min(bis, t.h - 1); ++y)
      if (t.an(x, y)) {
        ++spalten;
        break;
      }
  return t.b > 0 ? double(spalten) / t.b : 0.0;
}

// The thickness of the line along one edge of a page ('l', 'r', 'o' for the
// top, 'u'), in pixels: the darkness summed across the edge's outer 10
// pixels, the median along the edge's middle half. Half a line off the paper
// gives half of it.
double randstaerke(const Tinte& t, char kante) {
  const bool waagerecht = kante == 'o' || kante == 'u';
  const int laenge = waagerecht ? t.b : t.h, tiefe = waagerecht ? t.h : t.b;
  std::vector<double> summen;
  for (int a = laenge / 4; a < 3 * laenge / 4; ++a) {
    double summe = 0;
    for (int d = 0; d < 10 && d < tiefe; ++d) {
      const int q = kante == 'l' || kante == 'o' ? d : tiefe - 1 - d;
      summe += (waagerecht ? t.dunkel(a, q) : t.dunkel(q, a)) / 255.0;
    }
    summen.push_back(summe);
  }
  if (summen.empty()) return 0;
  std::nth_element(summen.begin(), summen.begin() + summen.size() / 2, summen.end());
  return summen[summen.size() / 2];
}

// A sheet of its paper's size prints on one page, a sheet of two pages' width
// on two, though the toolkit gives the paper in whole points (A4: 595 pt, a
// pixel short of the sheet's 210 mm at 300 dpi): the A3 sheet on A3, the new
// data set's A4 sheet on A4 and the A3 sheet on A4 as a poster, at zoom 1,
// alone and in the several-files print. All four lines of the sheet's outer
// border lie on the paper, on the pages' first and last pixels, each whole
// and as thick as the others (the top one too, which the page's offset moves
// towards the paper's edge).
TEST_F(Drucken, BlattInPapiergroesseMitAllenRandlinien) {
  if (!hatprogramm("pdftoppm")) GTEST_SKIP() << "poppler-utils missing";
  ASSERT_EQ(mitschneidkanten, 5);
  struct Fall {
    const char* papier;
    int16_t ausrichtung;
    double breite;
    int seiten;
  };
  // The new data set's sheet first, as "Datei / Neu" made it.
  for (const Fall f : {Fall{"A4", 1, 210.0, 1}, Fall{"A3", 2, 420.0, 1}, Fall{"A4", 1, 420.0, 2}}) {
    const std::string name = f.papier + std::to_string(int(f.breite));
    SCOPED_TRACE(name);
    if (f.breite > 300.0) {
      modus_mebgs = 5;
      blattbreite = 420.0;
    }
    ASSERT_EQ(blattbreite, f.breite);
    ASSERT_EQ(blatthoehe, 297.0);
    ASSERT_TRUE(shelltest::pdfdruckerwaehlen([&](DevMode& m) {
      m.paper = f.papier;
      m.orientation = f.ausrichtung;
      m.paperChosen = true;
    }));
    kernzustand.druckmassstab = 1.0;
    const std::string datei = tmp.file(name + ".tvk_lsw");
    datendateischreiben(datei);
    geaendert = 0;
    const std::string allein = tmp.file(name + "_allein.pdf"), mehrere = tmp.file(name + "_mehrere.pdf");
    {
      Drucker nutzer;
      nutzer.pdfs = {allein};
      befehlausfuehren(bef_grafikdrucken);
      ASSERT_EQ(nutzer.mit("Drucken").size(), 1u);
      EXPECT_TRUE(nutzer.mit("Drucken")[0].enthaelt(f.seiten == 1 ? "Es wird 1 Seite ausgegeben."
                                                                   : "Ausgabe von 2 Seiten (2 nebeneinander)"));
    }
    {
      myallesdrucken->alleloeschen();
      myallesdrucken->zoomfaktorauto = 6;
      Drucker nutzer;
      nutzer.pdfs = {tmp.path().string() + '\0' + std::filesystem::path(datei).filename().string() +
                         std::string(2, '\0'),
                     mehrere};
      nutzer.schritte = {Bedienung::knopf("Hinzufügen"), Bedienung::knopf("Drucken")};
      sendMessage(hauptfenster, WM_COMMAND, bef_mehreredrucken, 0);
      EXPECT_TRUE(nutzer.mit("Fehler").empty());
    }
    // At the printer's 300 dpi: the border's lines within the pages' outer
    // four pixels, the left on the first page, the right on the last, the
    // top and the bottom on every page.
    for (const std::string& pdf : {allein, mehrere}) {
      SCOPED_TRACE(pdf);
      const std::vector<Tinte> p = grauseiten(pdf, tmp.file(std::filesystem::path(pdf).stem().string()), 300.0);
      ASSERT_EQ(p.size(), size_t(f.seiten));
      EXPECT_GT(senkrechte(p.front(), 0, 3), 0.95);
      EXPECT_GT(senkrechte(p.back(), p.back().b - 4, p.back().b - 1), 0.95);
      for (const Tinte& t : p) {
        EXPECT_GT(waagerechte(t, 0, 3), 0.95);
        EXPECT_GT(waagerechte(t, t.h - 4, t.h - 1), 0.95);
      }
      // Each line whole on the paper: as thick as the left one.
      const double links = randstaerke(p.front(), 'l');
      EXPECT_GT(links, 0.8);
      EXPECT_NEAR(randstaerke(p.back(), 'r'), links, 0.15 * links);
      for (size_t i = 0; i < p.size(); ++i) {
        SCOPED_TRACE("Seite " + std::to_string(i + 1));
        EXPECT_NEAR(randstaerke(p[i], 'o'), links, 0.15 * links);
        EXPECT_NEAR(randstaerke(p[i], 'u'), links, 0.15 * links);
      }
    }
  }
}

// A sheet the size of its paper, printed at zoom 1 alone and in the
// several-files print (fit off): it fills one page, and its frame lies on
// the paper as far apart as on the sheet, also where the paper's height is
// no whole number of millimetres.
TEST_F(Drucken, ZoomEinsIstMassstaeblich) {
  if (!hatprogramm("pdftoppm")) GTEST_SKIP() << "poppler-utils missing";
  struct Fall {
    const char* papier;
    double breite, hoehe;
  };
  // The PDF printer's A4 is 595 x 842 points; Letter is 279.4 mm high.
  for (const Fall f : {Fall{"A4", 209.9, 297.0}, Fall{"Letter", 200.0, 260.0}, Fall{"Letter", 215.9, 279.4}}) {
    SCOPED_TRACE(std::string(f.papier) + " " + reellzahltext(1, 1, f.hoehe));
    // The sheet's size and margins of 20 mm typed into its dialog.
    Drucker nutzer;
    nutzer.schritte = {[&](Hwnd h) {
      user::typeText(feld(h, "Blatthöhe   [mm] ="), reellzahltext(1, 2, f.hoehe));
      user::typeText(feld(h, "Blattbreite [mm] ="), reellzahltext(1, 2, f.breite));
      for (const char* rand : {"links =", "rechts =", "oben =", "unten ="}) user::typeText(feld(h, rand), "20");
      Bedienung::klicke(h, "OK");
    }};
    sendMessage(hauptfenster, WM_COMMAND, 409, 0);
    processEvents();
    ASSERT_EQ(blatthoehe, f.hoehe);
    ASSERT_EQ(blattbreite, f.breite);
    ASSERT_TRUE(shelltest::pdfdruckerwaehlen([&](DevMode& m) {
      m.paper = f.papier;
      m.orientation = 1;
      m.paperChosen = true;
    }));
    kernzustand.druckmassstab = 1.0;
    const std::string name = f.papier + std::to_string(int(f.hoehe)), datei = tmp.file(name + ".tvk_lsw");
    datendateischreiben(datei);
    geaendert = 0;
    const std::string allein = tmp.file(name + "_allein.pdf"), mehrere = tmp.file(name + "_mehrere.pdf");
    nutzer.dialoge.clear();
    nutzer.pdfs = {allein};
    befehlausfuehren(bef_grafikdrucken);
    ASSERT_EQ(nutzer.mit("Drucken").size(), 1u);
    EXPECT_TRUE(nutzer.mit("Drucken")[0].enthaelt("Es wird 1 Seite ausgegeben."));
    myallesdrucken->alleloeschen();
    myallesdrucken->zoomfaktorauto = 6;
    nutzer.pdfs = {tmp.path().string() + '\0' + std::filesystem::path(datei).filename().string() +
                       std::string(2, '\0'),
                   mehrere};
    nutzer.schritte = {Bedienung::knopf("Hinzufügen"), Bedienung::knopf("Drucken")};
    sendMessage(hauptfenster, WM_COMMAND, bef_mehreredrucken, 0);
    EXPECT_TRUE(nutzer.mit("Fehler").empty());

    // At the printer's 300 dpi. The frame's lines are taken within 3 mm of
    // where they belong, on a row and a column clear of the picture and the
    // legends.
    const double mm = 300.0 / 25.4;
    auto px = [&](double l) { return int(std::lround(l * mm)); };
    for (const std::string& pdf : {allein, mehrere}) {
      SCOPED_TRACE(pdf);
      const std::vector<Tinte> p = seiten(pdf, tmp.file(std::filesystem::path(pdf).stem().string()), 300.0);
      ASSERT_EQ(p.size(), 1u);
      const Tinte& t = p[0];
      // The sheet sits in the page's lower left corner.
      const int dy = t.h - px(f.hoehe);
      ASSERT_GE(dy, -1);
      ASSERT_GE(t.b, px(f.breite) - 1);
      const int zeile = dy + px(35), spalte = px(f.breite - 50), rechts = px(f.breite - 20),
                unten = dy + px(f.hoehe - 20);
      const double links = kante(t, zeile, px(17), px(23), false), oben = kante(t, spalte, dy + px(17), dy + px(23), true);
      const double r = kante(t, zeile, rechts - px(3), rechts + px(3), false),
                   u = kante(t, spalte, unten - px(3), unten + px(3), true);
      ASSERT_GT(links, 0.0);
      ASSERT_GT(oben, 0.0);
      EXPECT_NEAR(r - links, (f.breite - 40) * mm, 1.0);
      EXPECT_NEAR(u - oben, (f.hoehe - 40) * mm, 1.0);
    }
  }
}

// The set-up offers the PDF printer's papers; the one chosen is kept with
// the printer's settings and drives the print dialog's device size.
TEST_F(Drucken, EinrichtungBietetPapiergroessen) {
  Drucker nutzer;
  std::vector<std::string> papiere;
  nutzer.schritte = {[&](Hwnd h) {
    for (int id = 1; id <= 400; ++id) {
      Hwnd c = getDlgItem(h, id);
      if (!c || listCount(c) == 0 || listText(c, 0) == pdfPrinterName) continue;
      if (std::find(papiere.begin(), papiere.end(), "A4") != papiere.end()) break;
      for (int i = 0; i < listCount(c); ++i) papiere.push_back(listText(c, i));
      for (int i = 0; i < listCount(c); ++i)
        if (listText(c, i) == "Letter") user::select(c, i);
    }
    Bedienung::klicke(h, "Hochformat");
    Bedienung::klicke(h, "OK");
  }};
  ASSERT_TRUE(druckereinrichten());
  for (const char* p : {"A0", "A3", "A4", "A10", "B0", "B5", "B10", "Letter", "Legal", customPaperName})
    EXPECT_NE(std::find(papiere.begin(), papiere.end(), p), papiere.end()) << p;
  ASSERT_TRUE(druckerdevmode);
  EXPECT_EQ(druckerdevmode->paper, "Letter");
  EXPECT_TRUE(druckerdevmode->paperChosen);
  EXPECT_EQ(druckerdevmode->orientation, 1);
  // The sheet does not move it off the paper chosen.
  nutzer.schritte = {Bedienung::escape()};
  int32_t erste = 0, letzte = 0, c = 0;
  EXPECT_FALSE(druckdialog(erste, letzte, c, 420, 297));
  ASSERT_EQ(nutzer.mit("Drucken").size(), 1u);
  EXPECT_TRUE(nutzer.mit("Drucken")[0].enthaelt("x = 216 ; y = 279")) << "Letter upright";
}

// The size fields show the chosen paper's size and take one typed only for
// the custom paper, which is kept with the printer's settings.
TEST_F(Drucken, EinrichtungZeigtDieGroesseDesGewaehltenPapiers) {
  Drucker nutzer;
  struct Bild {
    std::string papier, breite, hoehe;
    bool frei;
  };
  std::vector<Bild> bilder;
  nutzer.schritte = {[&](Hwnd h) {
    Hwnd papier = feld(h, "Papier:"), b = feld(h, "Breite [mm]:"), hh = feld(h, "Höhe [mm]:");
    auto merken = [&] {
      bilder.push_back({listText(papier, listGetCurSel(papier)), knopftext(getWindowText(b)),
                        knopftext(getWindowText(hh)), isDlgItemEnabled(h, getDlgCtrlId(b))});
    };
    merken();
    for (const std::string p : {"A3", customPaperName}) {
      for (int i = 0; i < listCount(papier); ++i)
        if (listText(papier, i) == p) user::select(papier, i);
      merken();
    }
    user::typeText(b, "500");
    user::typeText(hh, "700");
    Bedienung::klicke(h, "OK");
  }};
  ASSERT_TRUE(druckereinrichten());
  EXPECT_EQ(nutzer.mit("Drucker einrichten").size(), 1u);
  const std::vector<Bild> soll = {{"A4", "210.0", "297.0", false},
                                  {"A3", "297.0", "420.0", false},
                                  {customPaperName, "210.0", "297.0", true}};
  ASSERT_EQ(bilder.size(), soll.size());
  for (size_t i = 0; i < soll.size(); ++i) {
    EXPECT_EQ(bilder[i].papier, soll[i].papier) << i;
    EXPECT_EQ(bilder[i].breite + " x " + bilder[i].hoehe, soll[i].breite + " x " + soll[i].hoehe) << soll[i].papier;
    EXPECT_EQ(bilder[i].frei, soll[i].frei) << soll[i].papier;
  }
  ASSERT_TRUE(druckerdevmode);
  EXPECT_EQ(druckerdevmode->paper, customPaperName);
  EXPECT_DOUBLE_EQ(druckerdevmode->paperWidth, 500.0);
  EXPECT_DOUBLE_EQ(druckerdevmode->paperHeight, 700.0);
  EXPECT_TRUE(druckerdevmode->paperChosen);
}

// The area print ("Bereich kopieren / drucken", "Drucker", an area dragged)
// opens the set-up on the printer and paper in force; its OK, no paper
// chosen, leaves the sheet print's paper following the sheet.
TEST_F(Drucken, BereichsdruckLaesstDasPapierDemBlatt) {
  ASSERT_TRUE(shelltest::pdfdruckerwaehlen());
  blattbreite = 420.0;
  blatthoehe = 297.0;
  auto nachblatt = [](Hwnd h) {
    for (int id = 1; id <= 400; ++id)
      if (Hwnd c = getDlgItem(h, id); c && knopftext(getWindowText(c)) == "Papier nach der Blattgröße gewählt")
        return true;
    return false;
  };
  Drucker nutzer;
  bool vorher = false, bereich = true, nachher = false;
  // The sheet print's set-up first: A3 landscape, as the sheet takes it.
  nutzer.schritte = {[&](Hwnd h) {
    vorher = nachblatt(h);
    Bedienung::klicke(h, "OK");
  }};
  befehlausfuehren(bef_druckereinstellen);
  ASSERT_TRUE(druckerdevmode);
  EXPECT_EQ(druckerdevmode->paper, "A3");
  EXPECT_FALSE(druckerdevmode->paperChosen);

  nutzer.schritte = {[](Hwnd h) {
    Bedienung::klicke(h, "Drucker");
    Bedienung::klicke(h, "OK");
  }};
  befehlausfuehren(bef_bereich);
  ASSERT_TRUE(mylupe->bininzwischenablage());
  nutzer.schritte = {[&](Hwnd h) {
                       bereich = nachblatt(h);
                       Bedienung::klicke(h, "OK");
                     },
                     Bedienung::knopf("Abbruch")};
  sendMessage(blattfenster, WM_LBUTTONDOWN, MK_LBUTTON, makelparam(100, 100));
  sendMessage(blattfenster, WM_MOUSEMOVE, MK_LBUTTON, makelparam(300, 250));
  sendMessage(blattfenster, WM_LBUTTONUP, 0, makelparam(300, 250));
  processEvents();
  ASSERT_EQ(nutzer.mit("Drucker einrichten").size(), 2u);
  EXPECT_EQ(nutzer.mit("Ausschnitt drucken").size(), 1u);
  ASSERT_TRUE(druckerdevmode);
  EXPECT_EQ(druckerdevmode->paper, "A3");
  EXPECT_FALSE(druckerdevmode->paperChosen);

  nutzer.schritte = {[&](Hwnd h) {
    nachher = nachblatt(h);
    Bedienung::klicke(h, "Abbruch");
  }};
  befehlausfuehren(bef_druckereinstellen);
  ASSERT_EQ(nutzer.mit("Drucker einrichten").size(), 3u);
  EXPECT_TRUE(vorher);
  EXPECT_FALSE(bereich) << "the area print does not follow the sheet";
  EXPECT_TRUE(nachher);
}

// The sheet's corners in the window's pixels, where the screen shows its
// border lines: left, right, top, bottom.
std::array<int, 4> blattecken() {
  const double mmjepixel = zoomteiler * blatthoehe_bezug / 12768.0;
  return {int(std::lround(-scrolloffsetx + clientlinks)),
          int(std::lround(blattbreite / mmjepixel - scrolloffsetx + clientlinks)),
          int(std::lround(clienthoehe + scrolloffsety - clientoben - blatthoehe / mmjepixel)),
          int(std::lround(clienthoehe + scrolloffsety - clientoben))};
}

// The area print ("Bereich kopieren / drucken", "Drucker") of the whole
// sheet, marked from its border's pixels to its border's pixels as the screen
// shows them, fitted to an A4 page of "PDF-Datei" without the print's own
// frame: all four lines of the sheet's outer border are on the page, each
// along the whole picture, the right and the bottom one as the left and the
// top one.
TEST_F(Drucken, BereichsdruckDesGanzenBlattsMitAllenRandlinien) {
  if (!hatprogramm("pdftoppm")) GTEST_SKIP() << "poppler-utils missing";
  ASSERT_EQ(blattbreite, 210.0);
  ASSERT_EQ(blatthoehe, 297.0);
  ASSERT_TRUE(shelltest::pdfdruckerwaehlen([](DevMode& m) {
    m.paper = "A4";
    m.orientation = 1;
    m.paperChosen = true;
  }));
  processEvents();
  const auto [links, rechts, oben, unten] = blattecken();
  Fensterbild f;
  ASSERT_TRUE(f.lesen(blattfenster));
  ASSERT_TRUE(links >= 0 && oben >= 0 && std::lround(rechts * f.r) < f.b && std::lround(unten * f.r) < f.h);
  auto schwarz = [&](int x, int y) { return f.bei(x, y) == 0; };
  ASSERT_TRUE(schwarz(links, (oben + unten) / 2) && schwarz(rechts, (oben + unten) / 2) &&
              schwarz((links + rechts) / 2, oben) && schwarz((links + rechts) / 2, unten))
      << links << ".." << rechts << " / " << oben << ".." << unten;

  Drucker nutzer;
  nutzer.schritte = {[](Hwnd d) {
    Bedienung::klicke(d, "Drucker");
    Bedienung::klicke(d, "OK");
  }};
  befehlausfuehren(bef_bereich);
  ASSERT_TRUE(mylupe->bininzwischenablage());
  const std::string pdf = tmp.file("bereich.pdf");
  nutzer.pdfs = {pdf};
  nutzer.schritte = {Bedienung::knopf("OK"), [](Hwnd d) {
                       Bedienung::klicke(d, "Voll einpassen");
                       Bedienung::klicke(d, "Rahmen drucken");
                       Bedienung::klicke(d, "OK");
                     }};
  sendMessage(blattfenster, WM_LBUTTONDOWN, MK_LBUTTON, makelparam(links, oben));
  sendMessage(blattfenster, WM_MOUSEMOVE, MK_LBUTTON, makelparam(rechts, unten));
  sendMessage(blattfenster, WM_LBUTTONUP, 0, makelparam(rechts, unten));
  processEvents();
  EXPECT_FALSE(mylupe->bininzwischenablage());
  ASSERT_EQ(nutzer.mit("Drucker einrichten").size(), 1u);
  ASSERT_EQ(nutzer.mit("Ausschnitt drucken").size(), 1u);
  EXPECT_EQ(mylupe->druckemitrahmen, 6);

  // At the printer's 300 dpi: the picture's ink, and on each of its four
  // sides a line along the whole of it within its outer four pixels.
  const std::vector<Tinte> p = grauseiten(pdf, tmp.file("bereich"), 300.0);
  ASSERT_EQ(p.size(), 1u);
  const Tinte& t = p[0];
  int l = t.b, r = -1, o = t.h, u = -1;
  for (int y = 0; y < t.h; ++y)
    for (int x = 0; x < t.b; ++x)
      if (t.an(x, y)) {
        l = std::min(l, x);
        r = std::max(r, x);
        o = std::min(o, y);
        u = std::max(u, y);
      }
  ASSERT_GT(r - l, t.b / 2);
  ASSERT_GT(u - o, t.h / 2);
  // The share of the picture's rows (columns) with ink in columns (rows) von..bis.
  auto senkrecht = [&](int von, int bis) {
    int n = 0;
    for (int y = o; y <= u; ++y)
      for (int x = von; x <= bis; ++x)
        if (t.an(x, y)) {
          ++n;
          break;
        }
    return double(n) / (u - o + 1);
  };
  auto waagerecht = [&](int von, int bis) {
    int n = 0;
    for (int x = l; x <= r; ++x)
      for (int y = von; y <= bis; ++y)
        if (t.an(x, y)) {
          ++n;
          break;
        }
    return double(n) / (r - l + 1);
  };
  EXPECT_GT(senkrecht(l, l + 3), 0.95) << "left";
  EXPECT_GT(senkrecht(r - 3, r), 0.95) << "right";
  EXPECT_GT(waagerecht(o, o + 3), 0.95) << "top";
  EXPECT_GT(waagerecht(u - 3, u), 0.95) << "bottom";
}

// The darkness of a line across its run, in pixels: at each point a..a1 of
// the run the darkness summed over pos - breit .. pos + breit across it, the
// median of those sums. A line half off the page gives half of its width.
double linienstaerke(const Tinte& t, bool senkrecht, double pos, int breit, int a0, int a1) {
  std::vector<double> summen;
  const int mitte = int(std::lround(pos));
  for (int a = a0; a <= a1; a += 2) {
    double summe = 0;
    for (int q = mitte - breit; q <= mitte + breit; ++q) summe += (senkrecht ? t.dunkel(q, a) : t.dunkel(a, q)) / 255.0;
    summen.push_back(summe);
  }
  if (summen.empty()) return -1;
  std::nth_element(summen.begin(), summen.begin() + summen.size() / 2, summen.end());
  return summen[summen.size() / 2];
}

// A strip of a page (x, y, width, height in its pixels) as pdftoppm draws it
// at this resolution in grey, read straight from its PGM; empty when none.
Tinte streifen(const std::string& pdf, const std::string& stamm, double dpi, int seite, int x, int y, int b, int h) {
  Tinte t;
  const std::string nr = std::to_string(seite);
  const std::string befehl = "LC_ALL=C pdftoppm -gray -singlefile -f " + nr + " -l " + nr + " -r " +
                             reellzahltext(1, 0, dpi) + " -x " + std::to_string(x) + " -y " + std::to_string(y) +
                             " -W " + std::to_string(b) + " -H " + std::to_string(h) + " '" + pdf + "' '" + stamm + "'";
  if (std::system(befehl.c_str()) != 0) return t;
  const std::string pgm = stamm + ".pgm";
  const std::string bytes = readFileBytes(pgm);
  std::filesystem::remove(pgm);
  int hell = 0, gelesen = 0;
  if (std::sscanf(bytes.c_str(), "P5 %d %d %d%n", &t.b, &t.h, &hell, &gelesen) != 3 || hell != 255) return {};
  const size_t anfang = size_t(gelesen) + 1, n = size_t(t.b) * size_t(t.h);
  if (bytes.size() < anfang + n) return {};
  t.p.resize(n);
  for (size_t k = 0; k < n; ++k) t.p[k] = uint8_t(255 - uint8_t(bytes[anfang + k]));
  return t;
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TVK_UNTER_ASAN 1
#endif
#elif defined(__SANITIZE_ADDRESS__)
#define TVK_UNTER_ASAN 1
#endif

// The A4 and the A3 sheet printed to "PDF-Datei" on upright A4 pages at zoom
// 1, 1.5 and 2, one page or a poster, each page drawn by pdftoppm at the
// printer's 300 dpi and at 600 (under the sanitizers at 300 only): every line
// of the sheet's outer border and of its frame (twice the pen) is whole where
// a page holds it, as thick as the pen gives, and as thick as its opposite
// within a pixel; a line on the page's edge as much as one within it.
TEST_F(Drucken, RandUndRahmenAufJederSeiteGanzBeiJedemZoom) {
  if (!hatprogramm("pdftoppm")) GTEST_SKIP() << "poppler-utils missing";
  ASSERT_EQ(mitschneidkanten, 5);
#ifdef TVK_UNTER_ASAN
  const std::vector<double> aufloesungen = {300.0};
#else
  const std::vector<double> aufloesungen = {300.0, 600.0};
#endif
  setzestift(1);
  const double stiftmm = holestiftbreite();
  ASSERT_GT(stiftmm, 0.0);
  for (const double breite : {210.0, 420.0}) {
    if (breite > 300.0) {
      modus_mebgs = 5;
      blattbreite = 420.0;
    }
    ASSERT_EQ(blattbreite, breite);
    ASSERT_TRUE(shelltest::pdfdruckerwaehlen([&](DevMode& m) {
      m.paper = "A4";
      m.orientation = 1;
      m.paperChosen = true;
    }));
    for (const double zoom : {1.0, 1.5, 2.0}) {
      const std::string name = "blatt" + std::to_string(int(breite)) + "_" + std::to_string(int(zoom * 10));
      SCOPED_TRACE(name);
      const std::string pdf = tmp.file(name + ".pdf");
      Drucker nutzer;
      nutzer.pdfs = {pdf};
      // The zoom typed, the dialog again with the new page count, OK.
      kernzustand.druckmassstab = 0.5;
      nutzer.schritte = {eingeben(zoom, 0, 0), Bedienung::knopf("OK")};
      befehlausfuehren(bef_grafikdrucken);
      ASSERT_TRUE(std::filesystem::exists(pdf));
      const tkernzustand& k = kernzustand;
      // The pages as the dialog counted them at last.
      ASSERT_EQ(nutzer.mit("Drucken").size(), 2u);
      const Dialogbild dialog = nutzer.mit("Drucken")[1];
      int spalten = 1, seiten = 1;
      if (!dialog.enthaelt("Es wird 1 Seite ausgegeben.")) {
        seiten = int(zahlnach(dialog, "Ausgabe von "));
        spalten = int(zahlnach(dialog, "Seiten ("));
      }
      ASSERT_GE(spalten, 1);
      ASSERT_EQ(seiten % spalten, 0);
      const int zeilen = seiten / spalten;
      for (const double dpi : aufloesungen) {
        // The printer's pixels (300 dpi) to those of this drawing.
        const double f = dpi / 300.0;
        const double pxjemm = double(k.druckerhoehepx) / k.druckerhoehemm * zoom * f;
        // The lines' widths: the pen in the printer's whole pixels.
        const double rand = std::round(stiftmm * pxjemm / f) * f, rahmen = std::round(2 * stiftmm * pxjemm / f) * f;
        // The paper's rounding (a point) may leave the sheet's far edge just beyond the page.
        const double rundung = std::ceil(dpi / 72.0) + 1;
        const int breit = int(std::ceil(rahmen)) + int(std::lround(3 * f));
        // Each line: vertical or not, where it lies on the sheet (mm), its
        // run along the sheet (mm), its width; its measures on the pages.
        struct Linie {
          const char* name;
          bool senkrecht;
          double lage, von, bis, soll;
          std::vector<double> staerken;
        };
        std::vector<Linie> linien = {
            {"Rand links", true, 0.0, 0.0, blatthoehe, rand, {}},
            {"Rand rechts", true, blattbreite, 0.0, blatthoehe, rand, {}},
            {"Rand unten", false, 0.0, 0.0, blattbreite, rand, {}},
            {"Rand oben", false, blatthoehe, 0.0, blattbreite, rand, {}},
            {"Rahmen links", true, rand_links, rand_unten, blatthoehe - rand_oben, rahmen, {}},
            {"Rahmen rechts", true, blattbreite - rand_rechts, rand_unten, blatthoehe - rand_oben, rahmen, {}},
            {"Rahmen unten", false, rand_unten, rand_links, blattbreite - rand_rechts, rahmen, {}},
            {"Rahmen oben", false, blatthoehe - rand_oben, rand_links, blattbreite - rand_rechts, rahmen, {}}};
        // The page's pixels at this resolution.
        const double seitenbreite = k.druckerbreitepx * f, seitenhoehe = k.druckerhoehepx * f;
        for (int seite = 1; seite <= spalten * zeilen; ++seite) {
          const int spalte = (seite - 1) % spalten, zeile = (seite - 1) / spalten;
          // Sheet millimetres to this page's pixels: the page's first column
          // and its last row are the printer's pixels where the poster puts them.
          auto x = [&](double mm) { return mm * pxjemm - spalte * seitenbreite; };
          auto y = [&](double mm) { return seitenhoehe - (mm * pxjemm - zeile * seitenhoehe); };
          for (Linie& l : linien) {
            double pos = l.senkrecht ? x(l.lage) : y(l.lage);
            const double quer = l.senkrecht ? seitenbreite : seitenhoehe;
            // The sheet's edges on the first and last column and row; any
            // line only clear of the page's edges (a poster's seam may part it).
            const bool anfang = l.lage == 0.0 && (l.senkrecht ? spalte == 0 : zeile == 0);
            const bool ende = l.lage == (l.senkrecht ? blattbreite : blatthoehe) &&
                              (l.senkrecht ? spalte == spalten - 1 : zeile == zeilen - 1);
            if (anfang || ende ? pos < -rundung || pos > quer + rundung : pos < breit || pos > quer - breit) continue;
            pos = std::clamp(pos, 0.0, quer);
            // The run on this page, clear of the corners by 12 mm of the sheet.
            double a0 = l.senkrecht ? y(l.bis - 12) : x(l.von + 12), a1 = l.senkrecht ? y(l.von + 12) : x(l.bis - 12);
            a0 = std::max(a0, 0.0);
            a1 = std::min(a1, (l.senkrecht ? seitenhoehe : seitenbreite) - 1);
            if (a1 - a0 < 100 * f) continue;
            // The strip across the line, along its run.
            const int q0 = std::max(0, int(pos) - breit - 1), q1 = std::min(int(quer), int(pos) + breit + 2);
            const int b = l.senkrecht ? q1 - q0 : int(a1 - a0), h = l.senkrecht ? int(a1 - a0) : q1 - q0;
            const Tinte t = streifen(pdf, tmp.file(name + "_streifen"), dpi, seite, l.senkrecht ? q0 : int(a0),
                                     l.senkrecht ? int(a0) : q0, b, h);
            ASSERT_GT(t.b, 0) << "Seite " << seite;
            l.staerken.push_back(linienstaerke(t, l.senkrecht, pos - q0, breit, 0, (l.senkrecht ? t.h : t.b) - 1));
          }
        }
        for (const Linie& l : linien) {
          SCOPED_TRACE(std::string(l.name) + " bei " + reellzahltext(1, 0, dpi) + " dpi");
          ASSERT_FALSE(l.staerken.empty());
          for (const double s : l.staerken) {
            EXPECT_GT(s, 0.85 * l.soll);
            EXPECT_LT(s, 1.2 * l.soll + 1);
          }
        }
        // Each line as its opposite, within a pixel, on every page.
        for (size_t i = 0; i < linien.size(); i += 2)
          for (const double a : linien[i].staerken)
            for (const double b : linien[i + 1].staerken) EXPECT_NEAR(a, b, 1.0) << linien[i].name;
      }
    }
  }
}

// The calculated A3 sheet made smaller in "Blattformat" (297 x 210 mm): the
// boxes and the system drawing keep their places and reach over the new
// sheet's top and right edges, yet the sheet's border lines lie on top of
// them on the screen and on the printed page (A4 across, zoom 1), each as
// thick as the left one.
TEST_F(Drucken, KleineresBlattformatBehaeltSeineRandlinien) {
  if (!hatprogramm("pdftoppm")) GTEST_SKIP() << "poppler-utils missing";
  ASSERT_EQ(mitschneidkanten, 5);
  modus_mebgs = 5;
  blattbreite = 420.0;
  sendMessage(hauptfenster, WM_KEYDOWN, WParam(VK_F5), 0);
  ASSERT_EQ(berechnet, 1);
  Drucker nutzer;
  nutzer.schritte = {[&](Hwnd h) {
    user::typeText(feld(h, "Blatthöhe   [mm] ="), "210");
    user::typeText(feld(h, "Blattbreite [mm] ="), "297");
    Bedienung::klicke(h, "OK");
  }};
  sendMessage(hauptfenster, WM_COMMAND, 409, 0);
  ASSERT_EQ(blatthoehe, 210.0);
  ASSERT_EQ(blattbreite, 297.0);
  ersteansichtbeginnen();
  invalidateRect(blattfenster, true);
  updateWindow(blattfenster);
  processEvents();

  // The screen: the border's four lines along the whole sheet.
  const auto [links, rechts, oben, unten] = blattecken();
  Fensterbild f;
  ASSERT_TRUE(f.lesen(blattfenster));
  ASSERT_TRUE(links >= 0 && oben >= 0 && std::lround(rechts * f.r) < f.b && std::lround(unten * f.r) < f.h);
  // The share of a line's pixels that are dark, within a pixel of it.
  auto anteil = [&](bool senkrecht, int fest, int von, int bis) {
    int n = 0;
    for (int a = von; a <= bis; ++a) {
      bool dunkel = false;
      for (int q = fest - 1; q <= fest + 1 && !dunkel; ++q)
        dunkel = f.dunkel(std::lround((senkrecht ? q : a) * f.r), std::lround((senkrecht ? a : q) * f.r)) > 0.6;
      n += dunkel;
    }
    return double(n) / (bis - von + 1);
  };
  EXPECT_GT(anteil(true, links, oben, unten), 0.98) << "links";
  EXPECT_GT(anteil(true, rechts, oben, unten), 0.98) << "rechts";
  EXPECT_GT(anteil(false, oben, links, rechts), 0.98) << "oben";
  EXPECT_GT(anteil(false, unten, links, rechts), 0.98) << "unten";

  // The printed page, A4 across at zoom 1: one page, every line as the left one.
  ASSERT_TRUE(shelltest::pdfdruckerwaehlen([](DevMode& m) {
    m.paper = "A4";
    m.orientation = 2;
    m.paperChosen = true;
  }));
  kernzustand.druckmassstab = 1.0;
  const std::string pdf = tmp.file("a4quer.pdf");
  nutzer.dialoge.clear();
  nutzer.schritte.clear();
  nutzer.pdfs = {pdf};
  befehlausfuehren(bef_grafikdrucken);
  const std::vector<Tinte> p = grauseiten(pdf, tmp.file("a4quer"), 300.0);
  ASSERT_EQ(p.size(), 1u);
  const double l = randstaerke(p[0], 'l');
  EXPECT_GT(l, 0.8);
  for (const char kante : {'r', 'o', 'u'}) EXPECT_NEAR(randstaerke(p[0], kante), l, 0.15 * l) << kante;
}

TEST(Posterseiten, GanzzahlteilPlusEins) {
  struct Fall {
    double laenge, schritt;
    int32_t seiten;
  };
  // 210 on 203: 2; an exact multiple fills its pages; no advance: one page.
  for (Fall f : {Fall{210, 203, 2}, Fall{297, 290, 2}, Fall{400, 200, 2}, Fall{400.01, 200, 3}, Fall{420, 420, 1},
                 Fall{100, 200, 1}, Fall{100, 0, 1},
                 Fall{100, -5, 1}, Fall{1e12, 1, hoechstseiten + 1}})
    EXPECT_EQ(posterseiten(f.laenge, f.schritt), f.seiten) << f.laenge << " " << f.schritt;
}

// The start leaves the print spooler's library unloaded (a dozen libraries
// it pulls in would slow every start); the first print loads it and finds
// the default printer. In a process of its own, which nothing printed in before.
class DruckerstartDeathTest : public shelltest::Programm {};

TEST_F(DruckerstartDeathTest, SpoolerErstBeimErstenDruck) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        if (dlopen("libcups.so.2", RTLD_NOW | RTLD_NOLOAD)) std::_Exit(1);
        if (!druckerdevnames || !druckerdevnames->device.empty()) std::_Exit(2);
        druckerfestlegen();
        if (!dlopen("libcups.so.2", RTLD_NOW | RTLD_NOLOAD)) std::_Exit(3);
        if (!druckerdevnames || druckerdevnames->device.empty()) std::_Exit(4);
        std::_Exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace