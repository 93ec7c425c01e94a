// The line printer: the page layout of a long list as exact text (margins,
// headers with the page placeholder, the footer on its line, page ranges),
// the settings file written and read back, files it refuses, the protocol
// target without a sink, and the window target shown in the text window.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "calc/bodin1993.h"
#include "dialogs/ergebnisfenster.h"
#include "meldeprotokoll.h"
#include "output/zeilendrucker.h"
#include "platform/clipboard.h"
#include "platform/commondlg.h"
#include "platform/printer.h"
#include "platform/dialog.h"
#include "platform/textfile.h"
#include "platform/window.h"
#include "testsupport.h"
#include "util/dateien.h"
#include "util/globale.h"
#include "util/systemabfragen.h"
#include "plot/kern.h"

namespace {

using tvktest::zeilen;

// The settings as at start without a settings file, and no texts.
void grundstellung() {
  textdruckstandardwerte(80);
  textdruckschriftgroesse = 8;
  textdruckvonseite = 1;
  textdruckbisseite = 99;
  seitennummeroffset = 0;
  for (std::string& t : kopffusstexte) t.clear();
  protokollliste = nullptr;
}

// n lines "Zeile k" printed to a file; its lines.
std::vector<std::string> drucke(const std::string& datei, int n) {
  textdruckausgabeart = 1;
  EXPECT_TRUE(textdruckbeginnen(datei));
  for (int k = 1; k <= n; ++k) textzeiledrucken("Zeile " + std::to_string(k), true);
  textdruckbeenden("test");
  return zeilen(datei);
}

std::vector<std::string> leer(int n) { return std::vector<std::string>(size_t(n), ""); }
void dazu(std::vector<std::string>& a, const std::vector<std::string>& b) { a.insert(a.end(), b.begin(), b.end()); }

class Zeilendrucker : public ::testing::Test {
 protected:
  void SetUp() override { grundstellung(); }
  void TearDown() override { grundstellung(); }
  tvktest::TempDir tmp;
  tvktest::Meldeprotokoll meldungen;
};

TEST_F(Zeilendrucker, SeitenEinerLangenListe) {
  zeilenproseite = 20;
  linkerrand = 3;
  kopffusstexte[1] = "Kopf Seite #";
  kopffusstexte[3] = "Projekt   ";  // header 2 empty: an empty line; 4 and 5 empty: none
  kopffusstexte[6] = "- # -";
  const std::vector<std::string> z = drucke(tmp.file("liste.txt"), 30);

  // 20 lines a page: 2 margin lines, 3 header lines, text up to line 17,
  // the footer on line 18, 2 margin lines. 12 text lines a page.
  std::vector<std::string> soll;
  int k = 1;
  for (int seite = 1; seite <= 3; ++seite) {
    dazu(soll, {"", "", "   Kopf Seite " + std::to_string(seite), "", "   Projekt"});
    int text = 0;
    for (; text < 12 && k <= 30; ++text, ++k) soll.push_back("   Zeile " + std::to_string(k));
    dazu(soll, leer(12 - text));
    dazu(soll, {"   - " + std::to_string(seite) + " -", "", ""});
  }
  EXPECT_EQ(z, soll);
  EXPECT_TRUE(meldungen.meldungen.empty());

  // Pages 2 to 3 alone are exactly those pages of the whole print.
  textdruckvonseite = 2;
  textdruckbisseite = 3;
  EXPECT_EQ(drucke(tmp.file("teil.txt"), 30), std::vector<std::string>(soll.begin() + 20, soll.end()));
}

TEST_F(Zeilendrucker, VoreinstellungenUndKopfzeilen) {
  // 80 lines, margins 2: 75 text lines a page, the (empty) footer on line 78.
  std::vector<std::string> z = drucke(tmp.file("std.txt"), 76);
  ASSERT_EQ(z.size(), 160u);
  EXPECT_EQ(z[2], "          Zeile 1");
  EXPECT_EQ(z[76], "          Zeile 75");
  for (int i : {77, 78, 79, 80, 81}) EXPECT_EQ(z[size_t(i)], "") << i;
  EXPECT_EQ(z[82], "          Zeile 76");

  struct Fall {
    std::string text;
    int32_t seite, offset;
    std::string soll;
  };
  const std::string lang(101, 'x');
  for (const Fall& f : {Fall{"Seite #", 3, 10, "Seite 13"}, Fall{"# von 9   ", 1, 0, "1 von 9"},
                        Fall{"  .  ", 1, 0, ""}, Fall{lang + "#", 1, 0, lang}, Fall{lang.substr(1) + "#", 1, 0, lang.substr(1) + "1"},
                        Fall{"a#b#c", 2, 0, "a2bc"}}) {
    textdruckseite = f.seite;
    seitennummeroffset = f.offset;
    EXPECT_EQ(kopffusszeile(f.text), f.soll) << f.text;
  }
}

TEST_F(Zeilendrucker, OhneKopfraumBrechenDieSeitenDennoch) {
  // No top margin and no header: the page still ends after its lines.
  zeilenproseite = 12;
  randoben = 0;
  randunten = 1;
  linkerrand = 0;
  kopffusstexte[6] = "#";
  const std::vector<std::string> z = drucke(tmp.file("ohne.txt"), 12);
  // Text on lines 1..10, footer on 11, one margin line.
  std::vector<std::string> soll;
  for (int k = 1; k <= 10; ++k) soll.push_back("Zeile " + std::to_string(k));
  dazu(soll, {"1", "", "Zeile 11", "Zeile 12"});
  dazu(soll, leer(8));
  dazu(soll, {"2", ""});
  EXPECT_EQ(z, soll);
}

TEST_F(Zeilendrucker, EinstellungsdateiHinUndZurueck) {
  textdruckschriftgroesse = 11;
  zeilenproseite = 66;
  linkerrand = 7;
  randoben = 3;
  randunten = 1;
  kopffusstexte = {"", "Firma Ä", "", "Seite #", "", ".", "Fuß mit Blanks   "};
  const std::string datei = tmp.file("probe.DRK");
  drkschreiben(datei, drkkopf);
  EXPECT_EQ(zeilen(datei), (std::vector<std::string>{"DRUCKER (neu)", "11", "66", "7", "3", "1", "6", "Firma Ä", "",
                                                      "Seite #", "", ".", "Fuß mit Blanks   "}));
  // Read at start from the program folder.
  const std::string ordner = programmordner;
  programmordner = tmp.path().string() + "/";
  grundstellung();
  druckeinstellungenladen("probe", 80);
  programmordner = ordner;
  EXPECT_EQ(drkdateiname, tmp.path().string() + "/probe.DRK");
  EXPECT_EQ(textdruckschriftgroesse, 11);
  EXPECT_EQ(zeilenproseite, 66);
  EXPECT_EQ(linkerrand, 7);
  EXPECT_EQ(randoben, 3);
  EXPECT_EQ(randunten, 1);
  EXPECT_EQ(kopffusstexte[1], "Firma Ä");
  EXPECT_EQ(kopffusstexte[6], "Fuß mit Blanks   ");
  EXPECT_TRUE(meldungen.meldungen.empty());
}

TEST_F(Zeilendrucker, UngeeigneteEinstellungsdateien) {
  const std::string ordner = programmordner;
  programmordner = tmp.path().string() + "/";
  struct Fall {
    std::vector<std::string> inhalt;
    bool ungeeignet;
  };
  const Fall faelle[] = {
      {{"DRUCKER (alt)", "8", "80", "10", "2", "2", "0"}, true},
      {{"DRUCKER (neu)", "8", "achtzig", "10", "2", "2", "0"}, true},  // not a number
      {{"DRUCKER (neu)", "8", "80", "10", "2"}, true},                 // cut short
      {{"DRUCKER (neu)", "8", "80", "10", "-2", "2", "0"}, true},      // negative margin
      {{"DRUCKER (neu)", "8", "80", "10", "90", "2", "0"}, true},      // no room for text
      {{"DRUCKER (neu)", "8", "2000000000", "10", "2", "2", "0"}, true},
      {{"DRUCKER (neu)", "9", "70", "4", "1", "1", "2", "Eins", "Zwei", "Drei"}, false},
  };
  for (const Fall& f : faelle) {
    grundstellung();
    kopffusstexte[3] = "bleibt";
    {
      plat::TextFile t;
      t.create(tmp.file("p.DRK"));
      for (const std::string& z : f.inhalt) t.writeLine(z);
      t.close();
    }
    meldungen.meldungen.clear();
    druckeinstellungenladen("p", 80);
    if (f.ungeeignet) {
      ASSERT_EQ(meldungen.meldungen.size(), 1u) << f.inhalt[2];
      EXPECT_EQ(meldungen.meldungen[0].caption, "Hinweis");
      EXPECT_EQ(meldungen.meldungen[0].text, "Datei mit Einstellungsdaten:|" + tmp.path().string() + "/p.DRK|ungeeignet !|");
      EXPECT_EQ(zeilenproseite, 80);
      EXPECT_EQ(linkerrand, 10);
      EXPECT_EQ(randoben, 2);
    } else {
      // The count 2 sets headers 1 and 2 and keeps the others.
      EXPECT_TRUE(meldungen.meldungen.empty());
      EXPECT_EQ(zeilenproseite, 70);
      EXPECT_EQ(kopffusstexte[1], "Eins");
      EXPECT_EQ(kopffusstexte[2], "Zwei");
      EXPECT_EQ(kopffusstexte[3], "bleibt");
    }
  }
  // Too few lines are raised with the message.
  {
    plat::TextFile t;
    t.create(tmp.file("p.DRK"));
    for (const char* z : {"DRUCKER (neu)", "8", "8", "10", "2", "2", "0"}) t.writeLine(z);
    t.close();
  }
  meldungen.meldungen.clear();
  druckeinstellungenladen("p", 80);
  programmordner = ordner;
  ASSERT_EQ(meldungen.meldungen.size(), 1u);
  EXPECT_EQ(meldungen.meldungen[0].text, "Zu wenig Druckzeilen !|Werte wurden geändert !|");
  EXPECT_EQ(zeilenproseite, 10);
  EXPECT_EQ(linkerrand, 5);
  EXPECT_EQ(randoben, 4);
  EXPECT_EQ(randunten, 4);
}

TEST_F(Zeilendrucker, ProtokollzielMitUndOhneSenke) {
  textdruckausgabeart = 3;
  // Without a sink nothing is started and a line goes nowhere.
  EXPECT_FALSE(textdruckbeginnen(""));
  textzeiledrucken("weg", true);
  leerzeiledrucken();
  textdruckbeenden("x");
  tprotokollliste liste;
  protokollliste = &liste;
  EXPECT_TRUE(textdruckbeginnen(""));
  std::string pfad, name;
  EXPECT_TRUE(textdruckdialog(pfad, name, false));  // no dialog for the sink
  textzeiledrucken("eins", true);
  leerzeiledrucken();
  textzeiledrucken("zwei", true);
  textdruckbeenden("x");
  EXPECT_EQ(liste.zeilen, (std::vector<std::string>{"eins", "", "zwei"}));
  protokollliste = nullptr;
  textdruckausgabeart = 0;
}

// Shows the text window's lines, copies them and closes it.
struct Fensternutzer : tvktest::Responder {
  std::string titel, text;
  int gezeigt = 0;
  void dialog(plat::Hwnd h) override {
    ++gezeigt;
    titel = plat::getWindowText(h);
    text = plat::getDlgItemText(h, TErgebnisfenster::textid);
    plat::user::click(plat::getDlgItem(h, TErgebnisfenster::kopierenid));
    plat::user::click(plat::getDlgItem(h, plat::IDOK));
  }
};

TEST_F(Zeilendrucker, FensterzielImTextfenster) {
  zeilenproseite = 10;
  randoben = randunten = 1;
  linkerrand = 0;
  textdruckausgabeart = 2;
  textdruckfenstermoeglich = true;
  ASSERT_TRUE(textdruckbeginnen(""));
  std::string ordner;
  holetempordner(ordner);
  EXPECT_EQ(textdruckfensterdatei, ordner + "PMET____.___");
  // The steel post's result lines through the line printer.
  t_bodin_en1993 stahl;
  stahl.textefuerlegende.Clear();
  stahl.textefuerlegende.Add("Profil HEB 200");
  stahl.textefuerlegende.Add("M,Ed = 12.5 kNm");
  textdruckdialogschalter = 1;  // plain lines
  stahl.print();
  textdruckbeenden("x");
  ASSERT_TRUE(std::filesystem::exists(textdruckfensterdatei));
  EXPECT_EQ(zeilen(textdruckfensterdatei)[1], "Profil HEB 200");
  EXPECT_EQ(zeilen(textdruckfensterdatei)[2], "M,Ed = 12.5 kNm");

  Fensternutzer nutzer;
  uprintdateiladen();
  EXPECT_EQ(nutzer.gezeigt, 1);
  // The lines up to the footer; the empty lines at the end are dropped.
  EXPECT_EQ(nutzer.text, "\r\nProfil HEB 200\r\nM,Ed = 12.5 kNm");
  EXPECT_EQ(plat::clipboardGet(plat::CF_TEXT).value_or(""), nutzer.text);
  EXPECT_FALSE(std::filesystem::exists(textdruckfensterdatei));
  EXPECT_FALSE(textdruckfenstermoeglich);

  // A file that is gone: the message, no window.
  Fensternutzer keiner;
  uprintdateiladen();
  EXPECT_EQ(keiner.gezeigt, 0);
  ASSERT_EQ(meldungen.meldungen.size(), 1u);
  EXPECT_EQ(meldungen.meldungen[0].text, "Kann Fenster nicht darstellen !|");
  textdruckdialogschalter = 0;
  textdruckausgabeart = 0;
}

struct Pdfziel : tvktest::Responder {
  std::string ziel;
  std::string fileDialog(plat::FileDialogRequest&) override { return ziel; }
};

TEST_F(Zeilendrucker, DruckerzielDruecktSeitenUndRaeumtAuf) {
  if (std::system("command -v pdftoppm >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftoppm missing";
  plat::DevMode m;
  plat::DevNames n;
  ASSERT_TRUE(plat::printerSelection(plat::pdfPrinterName, m, n));
  druckerdevmode = m;
  druckerdevnames = n;
  Pdfziel antwort;
  antwort.ziel = tmp.file("zeilen.pdf");
  zeilenproseite = 20;
  textdruckausgabeart = 0;
  ASSERT_TRUE(textdruckbeginnen(""));
  EXPECT_GT(druckzeilenhoehe, 0);
  const std::string temp = textdruckdatei.path();
  for (int k = 1; k <= 30; ++k) textzeiledrucken("Zeile " + std::to_string(k), true);
  textdruckbeenden("Zeilen");
  EXPECT_FALSE(std::filesystem::exists(temp));
  EXPECT_EQ(kernzustand.ausgabegeraet, geraet_bildschirm);
  EXPECT_FALSE(systemdialogoffen);
  ASSERT_TRUE(std::filesystem::exists(antwort.ziel));
  const std::string stamm = tmp.file("seite");
  ASSERT_EQ(std::system(("pdftoppm -png -r 20 '" + antwort.ziel + "' '" + stamm + "'").c_str()), 0);
  // 15 text lines a page.
  EXPECT_TRUE(std::filesystem::exists(stamm + "-2.png"));
  EXPECT_FALSE(std::filesystem::exists(stamm + "-3.png"));
  EXPECT_TRUE(meldungen.meldungen.empty());
  druckerdevmode.reset();
  druckerdevnames.reset();
}


// The tops of the words "Zeile" on the first page of a PDF, in points, as
// pdftotext -bbox reads them.
std::vector<double> zeilenoben(const std::string& pdf, const std::string& html) {
  std::vector<double> r;
  if (std::system(("pdftotext -bbox -f 1 -l 1 '" + pdf + "' '" + html + "'").c_str()) != 0) return r;
  std::string text;
  try {
    text = plat::readFileBytes(html);
  } catch (const plat::IoError&) {
    return r;
  }
  for (size_t p = 0; (p = text.find("<word ", p)) != std::string::npos; ++p) {
    const size_t ende = text.find("</word>", p);
    if (ende == std::string::npos) break;
    const std::string wort = text.substr(p, ende - p);
    if (!wort.ends_with(">Zeile")) continue;
    const size_t y = wort.find("yMin=\"");
    if (y == std::string::npos) continue;
    double v = 0;
    const char* a = wort.c_str() + y + 6;
    std::from_chars(a, wort.c_str() + wort.size(), v);
    r.push_back(v);
  }
  std::sort(r.begin(), r.end());
  return r;
}

// The printer target measures its font on the printer before the job: 9 pt
// lines stand at least 9 pt apart, and more lines per page than fit bring
// the question, whose first answer prints with the lines that fit.
TEST_F(Zeilendrucker, DruckerzielZeilenabstandUndZeilenfrage) {
  if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) GTEST_SKIP() << "pdftotext missing";
  plat::DevMode m;
  plat::DevNames n;
  ASSERT_TRUE(plat::printerSelection(plat::pdfPrinterName, m, n));
  m.paper = "A4";
  m.paperChosen = true;
  druckerdevmode = m;
  druckerdevnames = n;
  Pdfziel antwort;
  textdruckschriftgroesse = 9;
  textdruckausgabeart = 0;
  struct Fall {
    int32_t zeilen;
    bool frage;
  };
  for (Fall f : {Fall{60, false}, Fall{200, true}}) {
    SCOPED_TRACE(f.zeilen);
    meldungen.meldungen.clear();
    zeilenproseite = f.zeilen;
    antwort.ziel = tmp.file("abstand" + std::to_string(f.zeilen) + ".pdf");
    ASSERT_TRUE(textdruckbeginnen(""));
    ASSERT_EQ(meldungen.meldungen.size(), f.frage ? 1u : 0u);
    if (f.frage) {
      EXPECT_TRUE(meldungen.meldungen[0].text.starts_with("Anzahl Zeilen / Seite ist für den Drucker kleiner"));
      EXPECT_EQ(meldungen.meldungen[0].buttons, "mit " + std::to_string(zeilenproseite) + " Z/Seite drucken| Abbruch |");
      // A4 holds 842 pt: at most 93 lines of 9 pt.
      EXPECT_LT(zeilenproseite, 94);
      EXPECT_GT(zeilenproseite, 50);
    } else {
      EXPECT_EQ(zeilenproseite, 60);
    }
    for (int k = 1; k <= 40; ++k) textzeiledrucken("Zeile " + std::to_string(k), true);
    textdruckbeenden("Abstand");
    const std::vector<double> oben = zeilenoben(antwort.ziel, tmp.file("abstand.html"));
    ASSERT_EQ(oben.size(), 40u);
    double abstand = 1e9;
    for (size_t i = 1; i < oben.size(); ++i) abstand = std::min(abstand, oben[i] - oben[i - 1]);
    EXPECT_GE(abstand, 9.0);
  }
  // Abbruch at the question starts nothing.
  meldungen.meldungen.clear();
  meldungen.antworten = {2};
  zeilenproseite = 200;
  EXPECT_FALSE(textdruckbeginnen(""));
  EXPECT_EQ(meldungen.meldungen.size(), 1u);
  EXPECT_EQ(zeilenproseite, 200);
  druckerdevmode.reset();
  druckerdevnames.reset();
}

// The settings file and the text output written through links keep the links
// and give their target the content; a write that fails says so with the
// whole path and the reason, also at the end of a text output.
TEST_F(Zeilendrucker, DateienDurchVerweiseUndIhreFehler) {
  namespace fs = std::filesystem;
  struct Dateiwahl : tvktest::Responder {
    std::string datei;
    std::string fileDialog(plat::FileDialogRequest&) override { return datei; }
  } wahl;
  fs::create_directory(tmp.path() / "geteilt");
  const std::string echt = tmp.file("geteilt/echt.DRK");
  plat::writeFileBytes(echt, "alt");
  fs::permissions(echt, fs::perms(0640), fs::perm_options::replace);
  fs::create_symlink("geteilt/echt.DRK", tmp.path() / "link.DRK");
  std::string maske = tmp.file("*.DRK"), name;
  wahl.datei = tmp.file("link.DRK");
  druckeinstellungenspeichern(maske, name, drkkopf);
  EXPECT_TRUE(fs::is_symlink(tmp.path() / "link.DRK"));
  EXPECT_EQ(zeilen(echt).front(), drkkopf);
  EXPECT_EQ(fs::status(echt).permissions(), fs::perms(0640));

  fs::create_symlink("geteilt/liste.txt", tmp.path() / "liste.txt");
  drucke(tmp.file("liste.txt"), 3);
  EXPECT_NE(plat::readFileBytes(tmp.file("geteilt/liste.txt")).find("Zeile 3"), std::string::npos);
  EXPECT_TRUE(fs::is_symlink(tmp.path() / "liste.txt"));
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(tmp.path() / "geteilt/liste.txt")));
  EXPECT_TRUE(meldungen.meldungen.empty());

  fs::create_symlink("/dev/full", tmp.path() / "voll");
  for (const auto& [pfad, grund] : {std::pair{tmp.file("fehlt/x.DRK"), "Datei oder Ordner nicht gefunden !"},
                                    std::pair{tmp.file("voll"), "Datenträger ist voll !"}}) {
    SCOPED_TRACE(pfad);
    meldungen.meldungen.clear();
    wahl.datei = pfad;
    druckeinstellungenspeichern(maske, name, drkkopf);
    ASSERT_EQ(meldungen.meldungen.size(), 1u);
    EXPECT_EQ(meldungen.meldungen[0].text, "Kann Datei |" + pfad + "|nicht öffnen !|" + grund + "|");
  }
  // The text output to the full device: said at its end, no longer silent.
  meldungen.meldungen.clear();
  textdruckausgabeart = 1;
  ASSERT_TRUE(textdruckbeginnen(tmp.file("voll")));
  for (int k = 1; k <= 3; ++k) textzeiledrucken("Zeile " + std::to_string(k), true);
  textdruckbeenden("test");
  ASSERT_EQ(meldungen.meldungen.size(), 1u);
  EXPECT_EQ(meldungen.meldungen[0].text, "Kann Datei |" + tmp.file("voll") + "|nicht schreiben !|Datenträger ist voll !|");
  EXPECT_TRUE(fs::is_symlink(tmp.path() / "voll"));
}

}  // namespace
