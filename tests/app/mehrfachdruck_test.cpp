// Printing several data files from the menu: three files in one job of the
// PDF printer, one page each, every page by pixels the file's own single
// print; the user's data, file name and changed state as before, so that a
// save afterwards writes the same bytes. Also the list's deletion and the
// refusals of the manager.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <filesystem>
#include <string>
#include <vector>

#include "app/befehle.h"
#include "app/legenden.h"
#include "app/blattglobale.h"
#include "app/blattzeichnen.h"
#include "app/datendatei.h"
#include "app/mehrfachdruck.h"
#include "app/talvernoskarde.h"
#include "bedienung.h"
#include "cadmodel/bittmap.h"
#include "cadmodel/objekt.h"
#include "calc/datensatz.h"
#include "calc/laermwand.h"
#include "dialogs/abbruchdialog.h"
#include "dialogs/abbruchdialog2.h"
#include "minicad/kopcad.h"
#include "output/drucken.h"
#include "platform/commondlg.h"
#include "platform/printer.h"
#include "platform/window.h"
#include "plot/kern.h"
#include "plot/texte.h"
#include "programm.h"
#include "tinte.h"
#include "util/globale.h"
#include "util/gutil.h"
#include "util/schriftslots.h"
#include "util/systemabfragen.h"
#include "util/zahltext.h"

namespace {

using namespace plat;
using namespace tinte_;
using shelltest::Bedienung;
using shelltest::knopftext;

struct Nutzer : Bedienung {
  std::deque<std::string> dateien;  // answers of the file dialogs in turn
  std::vector<FileDialogRequest> anfragen;
  std::string fileDialog(FileDialogRequest& req) override {
    anfragen.push_back(req);
    if (dateien.empty()) return {};
    std::string d = dateien.front();
    dateien.pop_front();
    return d;
  }
};

// The edit after a label.
Hwnd feld(Hwnd h, const std::string& label) {
  for (int id = 1; id <= 400; ++id)
    if (Hwnd c = getDlgItem(h, id); c && knopftext(getWindowText(c)) == label) return getDlgItem(h, id + 1);
  ADD_FAILURE() << "kein Feld " << label;
  return nullptr;
}

std::vector<Tinte> seiten(const std::string& pdf, const std::string& stamm) {
  std::vector<Tinte> r;
  const std::string befehl = "LC_ALL=C pdftoppm -png -r 50 '" + pdf + "' '" + stamm + "'";
  if (std::system(befehl.c_str()) != 0) return r;
  for (int i = 1; i <= 9; ++i) {
    const std::string png = stamm + "-" + std::to_string(i) + ".png";
    if (!std::filesystem::exists(png)) break;
    const std::string bilder = std::string(TVK_TEST_OUTPUT);
    std::filesystem::create_directories(bilder);
    std::filesystem::copy_file(png, bilder + "/mehrfach_" + std::filesystem::path(png).filename().string(),
                               std::filesystem::copy_options::overwrite_existing);
    r.push_back(tinte(png));
  }
  return r;
}

// The share of ink in a that b lacks within one pixel.
double fremd(const Tinte& a, const Tinte& b) {
  int tinte = 0, fehlt = 0;
  for (int y = 0; y < a.h; ++y)
    for (int x = 0; x < a.b; ++x) {
      if (!a.an(x, y)) continue;
      ++tinte;
      fehlt += !nahe(b, x, y, 1);
    }
  return tinte > 0 ? double(fehlt) / tinte : 1.0;
}

class Mehrfachdruck : public shelltest::Programm {
 protected:
  void SetUp() override {
    Programm::SetUp();
    ASSERT_TRUE(shelltest::pdfdruckerwaehlen([](DevMode& m) { m.orientation = blattbreite > blatthoehe ? 2 : 1; }));
    kernzustand.druckmassstab = 1.0;
    ASSERT_NE(myallesdrucken, nullptr);
    myallesdrucken->alleloeschen();
    myallesdrucken->zoomfaktorauto = 5;
  }
  void TearDown() override {
    EXPECT_EQ(welchegraphik, 0);
    EXPECT_EQ(kernzustand.ausgabegeraet, geraet_bildschirm);
    EXPECT_TRUE(multidruckdateiname.empty());
    EXPECT_FALSE(systemdialogoffen);
    EXPECT_TRUE(isWindowEnabled(blattfenster));
    Programm::TearDown();
  }
};

TEST_F(Mehrfachdruck, DreiDateienInEinemAuftrag) {
  if (!hatprogramm("pdftoppm")) GTEST_SKIP() << "pdftoppm missing (scripts/setup.sh installs poppler-utils)";
  sendMessage(hauptfenster, WM_KEYDOWN, WParam(VK_F5), 0);
  ASSERT_EQ(berechnet, 1);
  // Three files whose slopes and titles differ.
  const std::vector<std::string> namen = {"a.tvk_lsw", "b.tvk_lsw", "c.tvk_lsw"};
  const std::vector<std::string> titel = {"Wand 1", "Die zweite Wand am Damm", "Dritte Wand, Kilometer 12,5"};
  for (size_t k = 0; k < 3; ++k) {
    mylaermwand->boeschungsneigung = 15.0L + 12.0L * k;
    datensatzbezeichnung = titel[k];
    datendateischreiben(tmp.file(namen[k]));
  }
  tvktest::schreibe(tmp.file("fremd.txt"), {"keine Datendatei"});

  // The user's own data set, saved.
  mylaermwand->wandhoehe = 3.0L;
  datensatzbezeichnung = "Eigene Wand";
  datendatei = tmp.file("eigen.tvk_lsw");
  datendateischreiben(datendatei);
  geaendert = 0;
  const std::string vorher = readFileBytes(datendatei);

  Nutzer n;
  const std::string pdf = tmp.file("alle.pdf");
  std::string wahl = tmp.path().string();
  for (const std::string& s : {namen[0], std::string("fremd.txt"), namen[1], namen[2]}) wahl += '\0' + s;
  wahl += std::string(2, '\0');
  n.dateien = {wahl, pdf};
  n.schritte = {Bedienung::knopf("Hinzufügen"), nullptr, Bedienung::knopf("Drucken"),
                [](Hwnd h) {
                  Bedienung::klicke(h, "automatisch einpassen");
                  user::typeText(feld(h, "Zoomfaktor:"), "0.700");
                  Bedienung::klicke(h, "OK");
                },
                nullptr};
  sendMessage(hauptfenster, WM_COMMAND, bef_mehreredrucken, 0);
  ASSERT_EQ(n.mit("Fehler").size(), 1u);
  EXPECT_TRUE(n.mit("Fehler")[0].enthaelt("fremd.txt"));
  ASSERT_EQ(n.mit("Mehrere Dateien drucken (0)").size(), 1u);
  ASSERT_EQ(n.mit("Mehrere Dateien drucken (3)").size(), 1u);
  // The set-up twice: the changed zoom is confirmed by a second OK.
  EXPECT_EQ(n.mit("Mehrere Dateien drucken").size(), 2u);
  EXPECT_EQ(myallesdrucken->zoomfaktorauto, 6);
  ASSERT_TRUE(std::filesystem::exists(pdf));

  // Nothing of the user's data changed: name, state, and the bytes a save writes.
  EXPECT_EQ(datendatei, tmp.file("eigen.tvk_lsw"));
  EXPECT_EQ(geaendert, 0);
  EXPECT_EQ(datensatzbezeichnung, "Eigene Wand");
  EXPECT_EQ(berechnet, 1);
  befehlausfuehren(bef_speichern);
  EXPECT_EQ(readFileBytes(datendatei), vorher);

  // Each file alone, at the same zoom.
  std::vector<Tinte> einzeln;
  for (size_t k = 0; k < 3; ++k) {
    datendatei = tmp.file(namen[k]);
    ASSERT_TRUE(datenladen(true, true, false));
    kernzustand.druckmassstab = 0.7;
    Nutzer e;
    const std::string ein = tmp.file("einzeln" + std::to_string(k) + ".pdf");
    e.dateien = {ein};
    grafikdrucken(blattzeichnen, welchegraphik, cad_datei, blattbreite, blatthoehe, "einzeln", true);
    std::vector<Tinte> s = seiten(ein, tmp.file("einzeln" + std::to_string(k)));
    ASSERT_EQ(s.size(), 1u);
    einzeln.push_back(s[0]);
  }
  const std::vector<Tinte> alle = seiten(pdf, tmp.file("alle"));
  ASSERT_EQ(alle.size(), 3u);
  for (size_t k = 0; k < 3; ++k) {
    ASSERT_EQ(alle[k].b, einzeln[k].b);
    ASSERT_EQ(alle[k].h, einzeln[k].h);
    EXPECT_LT(fremd(alle[k], einzeln[k]), 0.01) << k;
    EXPECT_LT(fremd(einzeln[k], alle[k]), 0.01) << k;
    // And not another file's sheet.
    EXPECT_GT(fremd(alle[k], einzeln[(k + 1) % 3]), 0.01) << k;
  }
}

// Page i's text of a PDF (from 1).
std::string seitentext(const std::string& pdf, int i) {
  const std::string s = std::to_string(i);
  return tvktest::befehlsausgabe("LC_ALL=C pdftotext -f " + s + " -l " + s + " '" + pdf + "' - 2>/dev/null");
}

int seitenzahl(const std::string& pdf) {
  const std::string info = tvktest::befehlsausgabe("LC_ALL=C pdfinfo '" + pdf + "' 2>/dev/null");
  const size_t p = info.find("Pages:");
  return p == std::string::npos ? -1 : int(tvktest::zahlaus(info.substr(p + 6, info.find('\n', p) - p - 6)));
}

// The summary after a run that left files out: the dialog with a list.
std::vector<shelltest::Dialogbild> berichte(const Nutzer& n) {
  std::vector<shelltest::Dialogbild> r;
  for (const shelltest::Dialogbild& d : n.mit("Mehrere Dateien drucken"))
    if (!d.listen.empty()) r.push_back(d);
  return r;
}

// A file of the list whose page drawing names a stroke font and a picture
// that have gone: the box about the font and the question about the picture,
// each of which holds the run, name that data file; the file is printed.
TEST_F(Mehrfachdruck, FehlendeSchriftUndBildNennenDieDatendatei) {
  const std::string ordner = tmp.file("weg") + "/";
  std::filesystem::create_directories(ordner);
  const std::string zwei = ordner + "ZWEI.STZ", bild = ordner + "plan.png", datei = tmp.file("plan.tvk_lsw");
  std::filesystem::copy_file(programmordner + "STANDARD.STZ", zwei);
  std::filesystem::copy_file(std::string(TVK_TEST_DATA) + "/imageformats/rgba.png", bild);
  const int slot = shelltest::schrifttextanlegen(zwei);
  ASSERT_GE(slot, 2);
  tbittmap& b = *mykopcad->CObjektliste->get(mykopcad->CObjektliste->addbitmap())->bittmapp;
  ASSERT_TRUE(b.ladedatei(bild, 1, 100));
  b.rx = 20.0;
  b.ry = 250.0;
  b.rb = 30.0;
  b.rh = 20.0;
  datendateischreiben(datei);
  // The user's own drawing is empty again; the font's slot is free.
  mykopcad->nullsetzen();
  schriftslotfreigeben(slot);
  std::filesystem::remove_all(ordner);
  geaendert = 0;

  Nutzer n;
  const std::string pdf = tmp.file("plan.pdf");
  n.dateien = {tmp.path().string() + '\0' + "plan.tvk_lsw" + std::string(2, '\0'), pdf};
  n.schritte = {Bedienung::knopf("Hinzufügen"), Bedienung::knopf("Drucken")};
  // No other folder for the picture.
  n.standard = [&n](Hwnd h) {
    if (n.dialoge.back().enthaelt("Neues Verzeichnis"))
      Bedienung::klicke(h, "nein");
    else
      user::enter(h);
  };
  sendMessage(hauptfenster, WM_COMMAND, bef_mehreredrucken, 0);
  std::vector<shelltest::Dialogbild> boxen;
  for (const shelltest::Dialogbild& d : n.dialoge)
    if (d.enthaelt("ZWEI.STZ") || d.enthaelt("Neues Verzeichnis")) boxen.push_back(d);
  ASSERT_EQ(boxen.size(), 2u);
  EXPECT_TRUE(boxen[0].enthaelt("Zeichensatz") && boxen[0].enthaelt("nicht gefunden!"));
  EXPECT_TRUE(boxen[1].enthaelt("Grafik-Datei") && boxen[1].zeigtpfad(bild));
  const std::string genannt = pfadkuerzen(datei, 70);
  for (const shelltest::Dialogbild& d : boxen) EXPECT_TRUE(d.enthaelt(genannt)) << d.titel;
  EXPECT_TRUE(std::filesystem::exists(pdf));
  EXPECT_TRUE(berichte(n).empty());
}

// Files gone, changed or damaged in the list: the run prints what it can, in
// list order, stops at a file it cannot load, names every file it left out
// and why, and writes no PDF when it printed no page.
TEST_F(Mehrfachdruck, LueckenInDerListe) {
  if (!hatprogramm("pdfinfo") || !hatprogramm("pdftotext")) GTEST_SKIP() << "poppler-utils missing";
  auto datei = [&](const std::string& kurz) { return tmp.file(kurz + ".tvk_lsw"); };
  for (const std::string k : {"a", "b", "c", "d"}) {
    datensatzbezeichnung = "Wand " + k + k + k;
    datendateischreiben(datei(k));
  }
  // Cut in half: its first line still says data file.
  const std::vector<std::string> ganz = tvktest::zeilen(datei("a"));
  tvktest::schreibe(datei("kaputt"), std::vector<std::string>(ganz.begin(), ganz.begin() + ganz.size() / 2));
  datendatei = tmp.file("eigen.tvk_lsw");
  datensatzbezeichnung = "Eigene Wand";
  datendateischreiben(datendatei);
  geaendert = 0;

  // The list is taken from the file dialog; vorher runs just before "Drucken".
  auto lauf = [&](const std::vector<std::string>& liste, const std::string& pdf, std::function<void()> vorher) {
    myallesdrucken->alleloeschen();
    auto n = std::make_unique<Nutzer>();
    std::string wahl = tmp.path().string();
    for (const std::string& k : liste) wahl += '\0' + k + ".tvk_lsw";
    n->dateien = {wahl + std::string(2, '\0'), pdf};
    // Every other dialog of the run accepted, its layout whole.
    n->standard = [](Hwnd h) {
      EXPECT_EQ(dialogLayoutFaults(h), std::vector<std::string>{}) << getWindowText(h);
      user::enter(h);
    };
    n->schritte = {Bedienung::knopf("Hinzufügen"), [vorher](Hwnd h) {
                     if (vorher) vorher();
                     Bedienung::klicke(h, "Drucken");
                   }};
    sendMessage(hauptfenster, WM_COMMAND, bef_mehreredrucken, 0);
    return n;
  };

  struct Fall {
    std::vector<std::string> liste;
    bool pdfvorhanden;                  // a two-page PDF of a and b is overwritten
    bool bwegdfremd;                    // b deleted, d overwritten after they were listed
    std::vector<std::string> gedruckt;  // the files on the PDF's pages; "": a piece without its title, in order
    std::vector<std::string> bericht;   // the summary's lines; none: no summary
    std::string kopf;                   // its first line
  };
  const std::vector<Fall> faelle = {
      {{"a", "b", "c"}, false, false, {"a", "b", "c"}, {}, ""},
      {{"a", "kaputt", "c"},
       false,
       false,
       {"a"},
       {"a.tvk_lsw: gedruckt", "kaputt.tvk_lsw: nicht lesbar, Druck beendet", "c.tvk_lsw: nicht gedruckt"},
       "Nicht alle Dateien wurden gedruckt !"},
      {{"kaputt", "c"},
       true,
       false,
       {},
       {"kaputt.tvk_lsw: nicht lesbar, Druck beendet", "c.tvk_lsw: nicht gedruckt"},
       "Keine Datei wurde gedruckt !"},
      {{"a", "b", "d", "c"},
       false,
       true,
       {"a", "c"},
       {"a.tvk_lsw: gedruckt", "b.tvk_lsw: existiert nicht", "d.tvk_lsw: ungeeignet", "c.tvk_lsw: gedruckt"},
       "Nicht alle Dateien wurden gedruckt !"},
  };
  for (size_t f = 0; f < faelle.size(); ++f) {
    SCOPED_TRACE(f);
    const Fall& fall = faelle[f];
    const std::string pdf = tmp.file("lauf" + std::to_string(f) + ".pdf");
    std::string alt;
    if (fall.pdfvorhanden) {
      lauf({"a", "b"}, pdf, nullptr);
      ASSERT_EQ(seitenzahl(pdf), 2);
      alt = readFileBytes(pdf);
    }
    const std::string b = readFileBytes(datei("b")), d = readFileBytes(datei("d"));
    std::unique_ptr<Nutzer> n = lauf(fall.liste, pdf, [&] {
      if (!fall.bwegdfremd) return;
      std::filesystem::remove(datei("b"));
      tvktest::schreibe(datei("d"), {"keine Datendatei"});
    });

    // The reader's refusal names the file.
    const bool kaputt = std::find(fall.liste.begin(), fall.liste.end(), "kaputt") != fall.liste.end();
    const std::vector<shelltest::Dialogbild> fehler = n->mit("Fehler");
    EXPECT_EQ(fehler.size(), kaputt ? 1u : 0u);
    if (kaputt && !fehler.empty()) {
      EXPECT_TRUE(fehler[0].enthaelt("Datei ungeeignet !"));
      EXPECT_TRUE(fehler[0].enthaelt("endet vorzeitig"));
      EXPECT_TRUE(fehler[0].enthaelt("kaputt.tvk_lsw"));
    }

    if (fall.pdfvorhanden) {
      EXPECT_TRUE(readFileBytes(pdf) == alt) << "replaced, now " << seitenzahl(pdf) << " pages";
    } else if (fall.gedruckt.empty()) {
      EXPECT_FALSE(std::filesystem::exists(pdf));
    } else {
      const int anzahl = seitenzahl(pdf);
      EXPECT_EQ(anzahl, int(fall.gedruckt.size()));
      for (int i = 0; i < std::min(anzahl, int(fall.gedruckt.size())); ++i) {
        const std::string k = fall.gedruckt[size_t(i)];
        EXPECT_NE(seitentext(pdf, i + 1).find("Wand " + k + k + k), std::string::npos) << i;
      }
    }

    // The summary's lines without their folders.
    const std::vector<shelltest::Dialogbild> bericht = berichte(*n);
    ASSERT_LE(bericht.size(), 1u);
    std::vector<std::string> zeilen;
    if (!bericht.empty()) {
      EXPECT_TRUE(bericht[0].enthaelt(fall.kopf));
      for (const std::string& z : bericht[0].listen.begin()->second) zeilen.push_back(z.substr(z.rfind('/') + 1));
    }
    EXPECT_EQ(zeilen, fall.bericht);
    // The user's data are back.
    EXPECT_EQ(datendatei, tmp.file("eigen.tvk_lsw"));
    EXPECT_EQ(datensatzbezeichnung, "Eigene Wand");
    EXPECT_EQ(geaendert, 0);
    writeFileBytes(datei("b"), b);
    writeFileBytes(datei("d"), d);
  }
}

// The share of the stretch a..b along a line (waagrecht: a row) that has ink,
// on the best of the lines within 4 pixels of lage.
double kante(const Tinte& t, bool waagrecht, int lage, int a, int b) {
  double beste = 0;
  for (int d = -4; d <= 4; ++d) {
    int an = 0;
    for (int s = a; s <= b; ++s) an += waagrecht ? t.an(s, lage + d) : t.an(lage + d, s);
    beste = std::max(beste, b >= a ? double(an) / (b - a + 1) : 0.0);
  }
  return beste;
}

// How much of the results box's frame of the last paint a page at zoom z and
// 50 dpi shows (the sheet stands on the page's lower left corner): the least
// inked share of its four sides.
double ergebnisrahmen(const Tinte& t, double z) {
  const tergebnislegende& e = *myergebnislegende;
  auto px = [z](double mm) { return int(std::lround(mm * z * 50 / 25.4)); };
  const int xl = px(e.xllegende), xr = px(e.xrlegende);
  const int yo = t.h - px(e.yolegende), yu = t.h - px(e.yulegende);
  return std::min({kante(t, true, yo, xl + 4, xr - 4), kante(t, true, yu, xl + 4, xr - 4),
                   kante(t, false, xl, yo + 4, yu - 4), kante(t, false, xr, yo + 4, yu - 4)});
}

// One file twice in the list: both pages are alike and show the results box
// framed, as the file's own single print does. The wide sheet fitted to an
// upright page draws its frames with the thinnest lines.
TEST_F(Mehrfachdruck, EineDateiZweimalMitAllenRahmen) {
  if (!hatprogramm("pdftoppm")) GTEST_SKIP() << "pdftoppm missing (scripts/setup.sh installs poppler-utils)";
  blattbreite = 420.0;
  blatthoehe = 297.0;
  sendMessage(hauptfenster, WM_KEYDOWN, WParam(VK_F5), 0);
  ASSERT_EQ(berechnet, 1);
  datensatzbezeichnung = "Wand am Damm";
  datendatei = tmp.file("a.tvk_lsw");
  datendateischreiben(datendatei);
  geaendert = 0;

  Nutzer n;
  const std::string pdf = tmp.file("zweimal.pdf");
  n.dateien = {tmp.path().string() + '\0' + "a.tvk_lsw" + '\0' + "a.tvk_lsw" + std::string(2, '\0'), pdf};
  n.schritte = {Bedienung::knopf("Hinzufügen"), Bedienung::knopf("Drucken")};
  sendMessage(hauptfenster, WM_COMMAND, bef_mehreredrucken, 0);
  ASSERT_EQ(n.mit("Mehrere Dateien drucken (2)").size(), 1u);
  const std::vector<Tinte> seite = seiten(pdf, tmp.file("zweimal"));
  ASSERT_EQ(seite.size(), 2u);

  // The sheet painted once more for the box's frame.
  invalidateRect(blattfenster, true);
  updateWindow(blattfenster);
  // The zoom that fitted the sheet to the page.
  const tkernzustand& k = kernzustand;
  const double z = std::min(0.995 * std::min(k.druckerbreitemm / blattbreite, k.druckerhoehemm / blatthoehe), 1.0);
  for (size_t i = 0; i < 2; ++i) EXPECT_GT(ergebnisrahmen(seite[i], z), 0.95) << i;
  EXPECT_LT(fremd(seite[0], seite[1]), 0.002);
  EXPECT_LT(fremd(seite[1], seite[0]), 0.002);
}

// The sheet paint that presses the progress window's "abbrechen" on its
// abbrechenbei-th page.
int gemalt = 0, abbrechenbei = 0;
void malenundabbrechen() {
  blattzeichnen();
  if (++gemalt == abbrechenbei && myabbruchdialog2)
    user::click(getDlgItem(myabbruchdialog2->gethwnd(), abbruchdetail::knopf));
}

// A run cancelled in its progress window ends after the page being printed:
// the pages printed so far are in the PDF, the cancel is said, and the
// summary names the files not printed.
TEST_F(Mehrfachdruck, AbbruchGibtGedruckteSeitenAus) {
  if (!hatprogramm("pdfinfo") || !hatprogramm("pdftotext")) GTEST_SKIP() << "poppler-utils missing";
  for (const std::string k : {"a", "b", "c"}) {
    datensatzbezeichnung = "Wand " + k + k + k;
    datendateischreiben(tmp.file(k + ".tvk_lsw"));
  }
  datendatei = tmp.file("eigen.tvk_lsw");
  datensatzbezeichnung = "Eigene Wand";
  datendateischreiben(datendatei);
  geaendert = 0;

  struct Fall {
    bool poster;          // at zoom 2, several pages a file; else one page each
    int abbrechen;        // the page whose paint presses "abbrechen"
    std::vector<std::string> gedruckt;  // the files on the PDF's pages; "": a piece without its title
    std::vector<std::string> bericht;
  };
  const std::vector<Fall> faelle = {
      {false, 2, {"a", "b"}, {"a.tvk_lsw: gedruckt", "b.tvk_lsw: gedruckt", "c.tvk_lsw: nicht gedruckt"}},
      {true,
       2,
       {"", ""},
       {"a.tvk_lsw: nicht alle Seiten gedruckt, Druck abgebrochen", "b.tvk_lsw: nicht gedruckt",
        "c.tvk_lsw: nicht gedruckt"}},
  };
  for (size_t f = 0; f < faelle.size(); ++f) {
    SCOPED_TRACE(f);
    const Fall& fall = faelle[f];
    myallesdrucken->alleloeschen();
    myallesdrucken->zoomfaktorauto = fall.poster ? 6 : 5;
    kernzustand.druckmassstab = fall.poster ? 2.0 : 1.0;
    const std::string pdf = tmp.file("abbruch" + std::to_string(f) + ".pdf");
    Nutzer n;
    std::string wahl = tmp.path().string();
    for (const std::string k : {"a", "b", "c"}) wahl += '\0' + k + ".tvk_lsw";
    n.dateien = {wahl + std::string(2, '\0'), pdf};
    n.schritte = {Bedienung::knopf("Hinzufügen"), Bedienung::knopf("Drucken")};
    gemalt = 0;
    abbrechenbei = fall.abbrechen;
    myallesdrucken->editmulti(malenundabbrechen, welchegraphik, "abbruch", datendatei);
    EXPECT_EQ(gemalt, fall.abbrechen);

    ASSERT_EQ(seitenzahl(pdf), int(fall.gedruckt.size()));
    for (size_t i = 0; i < fall.gedruckt.size(); ++i) {
      const std::string k = fall.gedruckt[i];
      if (!k.empty()) {
        EXPECT_NE(seitentext(pdf, int(i) + 1).find("Wand " + k + k + k), std::string::npos) << i;
      }
    }
    ASSERT_EQ(n.mit("Hinweis").size(), 1u);
    EXPECT_TRUE(n.mit("Hinweis")[0].enthaelt("Ausgabe abgebrochen !"));
    const std::vector<shelltest::Dialogbild> bericht = berichte(n);
    ASSERT_EQ(bericht.size(), 1u);
    EXPECT_TRUE(bericht[0].enthaelt("Nicht alle Dateien wurden gedruckt !"));
    EXPECT_TRUE(bericht[0].enthaelt("Die gedruckten Dateien sind ausgegeben."));
    std::vector<std::string> zeilen;
    for (const std::string& z : bericht[0].listen.begin()->second) zeilen.push_back(z.substr(z.rfind('/') + 1));
    EXPECT_EQ(zeilen, fall.bericht);
    // The message first, then the summary, once the user's data are back.
    EXPECT_EQ(n.dialoge.back().titel, "Mehrere Dateien drucken");
    EXPECT_EQ(datensatzbezeichnung, "Eigene Wand");
    EXPECT_EQ(datendatei, tmp.file("eigen.tvk_lsw"));
  }
}

// More names chosen at once than the file dialog's name buffer holds: the
// names that fit are listed, and the user is told how many were not.
TEST_F(Mehrfachdruck, AuswahlUeberDenNamenpuffer) {
  const std::string ordner = tmp.path().string();
  std::vector<std::string> namen;
  size_t laenge = ordner.size() + 1, passen = 0;
  for (int i = 0; i < 150; ++i) {
    std::string nr = std::to_string(1000 + i);
    namen.push_back(std::string(80, 'w') + nr + ".tvk_lsw");
    tvktest::schreibe(tmp.file(namen.back()), {datendateikennung});
    laenge += namen.back().size() + 1;
    // The buffer holds 10000 characters with each name's ending zero.
    if (laenge <= 10000) ++passen;
  }
  ASSERT_GT(passen, 0u);
  ASSERT_LT(passen, namen.size());
  std::string wahl = ordner;
  for (const std::string& name : namen) wahl += '\0' + name;
  Nutzer n;
  n.dateien = {wahl + std::string(2, '\0')};
  n.schritte = {Bedienung::knopf("Hinzufügen"), nullptr, Bedienung::knopf("Abbruch")};
  sendMessage(hauptfenster, WM_COMMAND, bef_mehreredrucken, 0);
  const std::vector<shelltest::Dialogbild> hinweis = n.mit("Hinweis");
  ASSERT_EQ(hinweis.size(), 1u);
  EXPECT_TRUE(hinweis[0].enthaelt("Zu viele Dateien auf einmal gewählt !"));
  EXPECT_TRUE(hinweis[0].enthaelt(std::to_string(namen.size() - passen) + " Dateien wurden nicht übernommen."));
  ASSERT_EQ(n.mit("Mehrere Dateien drucken (" + std::to_string(passen) + ")").size(), 1u);
  ASSERT_EQ(myallesdrucken->anzahl(), int32_t(passen));
  for (size_t i = 0; i < passen; ++i) EXPECT_EQ(myallesdrucken->getname(int32_t(i) + 1), tmp.file(namen[i]));
}

// Several names typed into the file dialog of "Hinzufügen", in the form the
// dialog writes itself for marked files: every one is listed.
TEST_F(Mehrfachdruck, GetippteNamenWerdenAlleHinzugefuegt) {
  // The shown file dialog runs in its own loop: a quit of a program before must not end it.
  cancelQuit();
  struct Tippen : Nutzer {
    std::string text;
    bool showFileDialog() const override { return true; }
    std::string fileDialogShown(const FileDialogView&) override {
      // The proposed name is replaced, as a user types over it.
      user::keyDown(VK_CONTROL);
      user::keyPress('A');
      user::keyUp(VK_CONTROL);
      user::typeKeys(text);
      user::keyPress(VK_RETURN);
      return {};
    }
  };
  const std::vector<std::string> namen = {"f1.tvk_lsw", "f2.tvk_lsw", "f3.tvk_lsw", "f4.tvk_lsw"};
  for (const std::string& name : namen) tvktest::schreibe(tmp.file(name), {datendateikennung});
  const std::string ordner = std::filesystem::canonical(tmp.path()).string() + "/";
  for (size_t anzahl : {3u, 4u}) {
    SCOPED_TRACE(anzahl);
    myallesdrucken->alleloeschen();
    myallesdrucken->mydateipfad = ordner + "*.tvk_lsw";
    Tippen n;
    for (size_t i = 0; i < anzahl; ++i) n.text += (i ? " \"" : "\"") + namen[i] + "\"";
    n.schritte = {Bedienung::knopf("Hinzufügen"), Bedienung::knopf("Abbruch")};
    sendMessage(hauptfenster, WM_COMMAND, bef_mehreredrucken, 0);
    EXPECT_TRUE(n.boxes.empty());
    ASSERT_EQ(n.mit("Mehrere Dateien drucken (" + std::to_string(anzahl) + ")").size(), 1u);
    ASSERT_EQ(myallesdrucken->anzahl(), int32_t(anzahl));
    for (size_t i = 0; i < anzahl; ++i) EXPECT_EQ(myallesdrucken->getname(int32_t(i) + 1), ordner + namen[i]);
  }
}

TEST_F(Mehrfachdruck, UngesicherteDatenUndLeereListe) {
  {
    geaendert = 1;
    Nutzer n;
    sendMessage(hauptfenster, WM_COMMAND, bef_mehreredrucken, 0);
    ASSERT_EQ(n.mit("Fehler").size(), 1u);
    EXPECT_TRUE(n.mit("Fehler")[0].enthaelt("Aktuelle Daten noch nicht gesichert !"));
    EXPECT_EQ(n.dialoge.size(), 1u);
    geaendert = 0;
  }
  {
    // "Drucken" is greyed with an empty list; the run itself says so.
    Nutzer n;
    int32_t wg = 0;
    myallesdrucken->alledrucken(blattzeichnen, wg, "x");
    ASSERT_EQ(n.mit("Hinweis").size(), 1u);
    EXPECT_TRUE(n.mit("Hinweis")[0].enthaelt("Keine Datei ausgewählt !"));
  }
}

TEST_F(Mehrfachdruck, ListeLoeschenUndVoll) {
  tallesdrucken& m = *myallesdrucken;
  for (const char* s : {"x1", "x2", "x3"}) tvktest::schreibe(tmp.file(s), {datendateikennung});
  Nutzer n;
  m.hinzufuegen({tmp.file("x1"), tmp.file("x2"), tmp.file("x3")});
  EXPECT_EQ(m.anzahl(), 3);
  m.loeschen(0);  // no line selected
  EXPECT_EQ(m.anzahl(), 3);
  m.loeschen(2);
  EXPECT_EQ(m.getname(1), tmp.file("x1"));
  EXPECT_EQ(m.getname(2), tmp.file("x3"));
  EXPECT_EQ(m.getname(3), "");
  EXPECT_TRUE(n.dialoge.empty());
  // Up to 500: the message once, the names behind dropped.
  std::vector<std::string> viele(500, tmp.file("x1"));
  m.hinzufuegen(viele);
  EXPECT_EQ(m.anzahl(), 500);
  EXPECT_EQ(n.mit("Fehler").size(), 1u);
  EXPECT_TRUE(n.mit("Fehler")[0].enthaelt("Maximale Anzahl von Dateien = 500"));
  m.alleloeschen();
  EXPECT_EQ(m.anzahl(), 0);
}

}  // namespace
