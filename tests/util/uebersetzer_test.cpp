/*
 * Checks how ttranslate reads translation files, picks the language of a text, stores its settings
 * and lets the user change them in a dialog. A test first puts files into its own temporary
 * folder, then calls neu(), whose constructor reads them and whose result becomes the global
 * myuebersetzer. The free functions such as uebersetzedialog work through that pointer, so
 * changing a field of the object shows in their next result. Files copied after neu() have no
 * effect until the next neu() or lesen().
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/settings.h"
#include "platform/system.h"
#include "platform/types.h"
#include "testsupport.h"
#include "util/globale.h"
#include "util/systemabfragen.h"
#include "util/uebersetzer.h"

namespace fs = std::filesystem;

namespace {

// The translation files are looked for in the current folder (among others):
// each test runs in a fresh folder holding the fixture files it names.
class UebersetzerTest : public ::testing::Test {
 protected:
  // The test's name becomes part of programmname and so of the settings key. Tests therefore do
  // not see each other's stored values.
  void SetUp() override {
    alterordner = fs::current_path();
    fs::current_path(tmp.path());
    altername = programmname;
    programmname = std::string("UebersetzerTest_") + ::testing::UnitTest::GetInstance()->current_test_info()->name();
  }
  // Runs before the members are destroyed: the global pointer is cleared while t still lives, and
  // the process leaves the temporary folder before tmp goes.
  void TearDown() override {
    myuebersetzer = nullptr;
    programmname = altername;
    fs::current_path(alterordner);
  }
  void kopiere(std::initializer_list<const char*> namen) {
    for (const char* n : namen) fs::copy_file(fs::path(TVK_TEST_DATA) / "uebersetzer" / n, tmp.path() / n);
  }
  // Binary mode keeps line ends and single bytes exactly as given, which the encoding tests depend
  // on.
  void schreibe(const std::string& name, const std::string& bytes) {
    std::ofstream(tmp.file(name), std::ios::binary) << bytes;
  }
  // Replaces and destroys the object of an earlier call, so references from that call must not be
  // used afterwards.
  ttranslate& neu(const std::string& name = "Tvktest") {
    t = std::make_unique<ttranslate>(name);
    myuebersetzer = t.get();
    return *t;
  }
  plat::RegKey key() const { return plat::RegKey("Software\\QRV-Software\\" + programmname); }

  tvktest::TempDir tmp;
  fs::path alterordner;
  std::string altername;
  std::unique_ptr<ttranslate> t;
};

using Paare = std::vector<std::pair<std::string, std::string>>;
// The tables run in parallel: entry i of fremd translates entry i of de, so fremd must be at least
// as long.
Paare paare(const std::vector<std::string>& de, const std::vector<std::string>& fremd) {
  Paare p;
  for (size_t i = 0; i < de.size(); ++i) p.emplace_back(de[i], fremd[i]);
  return p;
}

}  // namespace

// "Datei" is expected twice because its two foreign texts differ; only a pair equal in both parts
// counts as a duplicate.
TEST_F(UebersetzerTest, DateiformatUndSortierung) {
  kopiere({"Tvktest.qrv", "Tvktest_es.qrv", "Tvktest_ru.qrv"});
  ttranslate& u = neu();
  EXPECT_TRUE(u.vorhanden());
  // Longest German text first; duplicates dropped; a D line followed by a
  // comment or by another D line loses its pair, and the consumed line is not
  // read again; the end marker keeps trailing blanks; "F:" alone drops the pair.
  EXPECT_EQ(paare(u.deutsch, u.english), (Paare{{"Zeile 1|Zeile 2|", "Line 1|Line 2|"},
                                                {"Blattgröße", "Blatt size"},
                                                {"Breite  ", "Width  "},
                                                {"Abstand", "Distance"},
                                                {"Datei", "File"},
                                                {"Datei", "Fichier"},
                                                {"Blatt", "Sheet"},
                                                {"Höhe", "Height"}}));
  EXPECT_EQ(paare(u.deutsch_es, u.spanish), (Paare{{"Datei", "Archivo"}, {"Höhe", "Altura"}}));
  EXPECT_EQ(paare(u.deutsch_ru, u.russisch), (Paare{{"Datei", "Файл"}, {"Höhe", "Высота"}}));
  EXPECT_TRUE(u.spanishavailable());
  EXPECT_TRUE(u.russianavailable());
  ASSERT_EQ(uebersetzungsdateien.size(), 3u);
  for (const typunicode& d : uebersetzungsdateien) EXPECT_TRUE(d.bunicode) << d.dname;
  // The files are listed in reading order: the main file, then Spanish, then Russian.
  EXPECT_EQ(fs::path(uebersetzungsdateien[2].dname).filename(), "Tvktest_ru.qrv");
}

TEST_F(UebersetzerTest, AnsiDateiWirdAlsGanzesUmgelesen) {
  // One byte that is not UTF-8 makes the whole file ANSI, its UTF-8 umlaut too.
  schreibe("Tvktest.qrv", "D:Gr\xF6\xDF" "e\r\nF:Size\r\nD:H\xC3\xB6he\r\nF:Height\r\n");
  ttranslate& u = neu();
  // Read as ANSI, the two bytes C3 B6 of the UTF-8 "ö" become the two characters "Ã" and "¶".
  EXPECT_EQ(paare(u.deutsch, u.english), (Paare{{"Größe", "Size"}, {"HÃ¶he", "Height"}}));
  ASSERT_EQ(uebersetzungsdateien.size(), 1u);
  EXPECT_FALSE(uebersetzungsdateien[0].bunicode);
  EXPECT_EQ(uebersetzedialog("Größe"), "Size");
}

TEST_F(UebersetzerTest, OhneDateienBleibtAllesDeutsch) {
  ttranslate& u = neu();
  EXPECT_FALSE(u.vorhanden());
  EXPECT_TRUE(u.tarsk.empty());
  EXPECT_EQ(uebersetzedialog("Datei"), "Datei");
  EXPECT_EQ(uebersetzegraphik("Datei"), "Datei");
  // The switches agree: German is the language shown.
  EXPECT_EQ(u.welchespracheistaktiv(), 1);
  EXPECT_FALSE(u.schalter_dialog_uebersetzengesetzt());
  u.autoeinstspeichern();
  // Without any pairs, saving writes nothing, so the key holds no value to read.
  EXPECT_FALSE(key().readDword("schalter_dialog_uebersetzen"));
  // An empty file has no pairs either and is listed as not UTF-8.
  schreibe("Tvktest.qrv", "");
  EXPECT_FALSE(neu().vorhanden());
  ASSERT_EQ(uebersetzungsdateien.size(), 1u);
  EXPECT_FALSE(uebersetzungsdateien[0].bunicode);
}

TEST_F(UebersetzerTest, SchalterUndSprachen) {
  struct Fall {
    bool fremd;  // Spanish and Russian files present
    // The switches are off at 0 and on at 1 for dialogs and 2 for graphics. The language is 0 for
    // none chosen, then 1 German, 2 English, 3 Spanish, 4 Russian.
    int dialog, graphik, sprache;
    const char* dialogtext;
    const char* graphiktext;
    // With no language in force this follows the dialog switch alone: in the second row graphics
    // are English, yet the answer is 1. It can even differ from the text shown, as in the first
    // row with other files.
    int welche;  // welchespracheistaktiv
  };
  const Fall faelle[] = {
      {false, 1, 2, 0, "File", "File", 2},
      {false, 0, 2, 0, "Datei", "File", 1},
      {false, 1, 0, 0, "File", "Datei", 2},
      {false, 0, 0, 3, "Datei", "Datei", 1},  // the language counts only with other files
      {true, 0, 0, 0, "File", "File", 1},     // none chosen: English regardless of the switches
      {true, 1, 2, 1, "Datei", "Datei", 1},
      {true, 0, 0, 2, "File", "File", 2},
      {true, 0, 0, 3, "Archivo", "Archivo", 3},
      {true, 0, 0, 4, "Файл", "Файл", 4},
  };
  kopiere({"Tvktest.qrv"});
  // The round without the other languages must come first, since files copied in the second round
  // stay in the folder.
  for (bool fremd : {false, true}) {
    if (fremd) kopiere({"Tvktest_es.qrv", "Tvktest_ru.qrv"});
    ttranslate& u = neu();
    for (const Fall& f : faelle) {
      if (f.fremd != fremd) continue;
      u.schalter_dialog_uebersetzen = f.dialog;
      u.schalter_graphik_uebersetzen = f.graphik;
      u.allesuebersetzen_de_uk_es_ru = f.sprache;
      SCOPED_TRACE(testing::Message() << fremd << " " << f.dialog << " " << f.graphik << " " << f.sprache);
      EXPECT_EQ(uebersetzedialog("Datei"), f.dialogtext);
      EXPECT_EQ(uebersetzegraphik("Datei"), f.graphiktext);
      EXPECT_EQ(u.welchespracheistaktiv(), f.welche);
    }
  }
}

TEST_F(UebersetzerTest, TeilersetzungNurAbMindestlaenge) {
  kopiere({"Tvktest.qrv"});
  neu();
  // The variant for parts replaces entries inside a longer text, while uebersetzedialog accepts
  // only a match of the whole text and otherwise returns it unchanged.
  EXPECT_EQ(uebersetzedialogteile("Abstand links [m]"), "Distance links [m]");
  EXPECT_EQ(uebersetzedialog("Abstand links [m]"), "Abstand links [m]");
  // An exact match wins over parts.
  EXPECT_EQ(uebersetzedialogteile("Abstand"), "Distance");
  // Each entry once, the first occurrence; the second "Datei" entry takes the second.
  EXPECT_EQ(uebersetzedialogteile("Abstand und Abstand"), "Distance und Abstand");
  EXPECT_EQ(uebersetzedialogteile("Datei und Datei"), "File und Fichier");
  // A part already replaced is not searched again: "Blatt" stays in "Blatt size".
  EXPECT_EQ(uebersetzedialogteile("Blattgröße: A4"), "Blatt size: A4");
  // "Höhe" has four characters: below the minimum of 5, found with 4.
  EXPECT_EQ(uebersetzedialogteile("Höhe [m]"), "Höhe [m]");
  // The second argument is the minimum length of an entry used for a part.
  EXPECT_EQ(uebersetzetext("Höhe [m]", 4, 2), "Height [m]");
  // The entry contains its two trailing blanks, so they are matched and replaced along with the
  // word.
  EXPECT_EQ(uebersetzetext("Breite  = 3", 5, 1), "Width  = 3");
}

TEST_F(UebersetzerTest, EinstellungenUeberDenSpeicher) {
  kopiere({"Tvktest.qrv", "Tvktest_es.qrv"});
  ttranslate& u = neu();
  // First start: nothing stored yet.
  u.autoeinstlesen();
  // The defaults follow the language of the system, so the test accepts either set: all German, or
  // both switches on with no language chosen.
  if (deutschessystem()) {
    EXPECT_EQ(u.schalter_dialog_uebersetzen, 0);
    EXPECT_EQ(u.schalter_graphik_uebersetzen, 0);
    EXPECT_EQ(u.allesuebersetzen_de_uk_es_ru, 1);
  } else {
    EXPECT_EQ(u.schalter_dialog_uebersetzen, 1);
    EXPECT_EQ(u.schalter_graphik_uebersetzen, 2);
    EXPECT_EQ(u.allesuebersetzen_de_uk_es_ru, 0);
  }
  // This combination equals neither set of defaults, so reading it back below can only succeed if
  // it was really stored.
  u.schalter_dialog_uebersetzen = 0;
  u.schalter_graphik_uebersetzen = 2;
  u.allesuebersetzen_de_uk_es_ru = 3;
  u.autoeinstspeichern();
  EXPECT_EQ(key().readDword("allesuebersetzen_de_uk_es_ru"), 3u);

  ttranslate& v = neu();
  v.autoeinstlesen();
  EXPECT_EQ(v.schalter_dialog_uebersetzen, 0);
  EXPECT_EQ(v.schalter_graphik_uebersetzen, 2);
  EXPECT_EQ(v.allesuebersetzen_de_uk_es_ru, 3);
  // Spanish although the dialog switch is 0: once another language file exists, the chosen
  // language outranks the switches.
  EXPECT_EQ(uebersetzedialog("Höhe"), "Altura");
}

TEST_F(UebersetzerTest, ZweiterAufrufHaengtAnUndBehaeltDieSprachen) {
  kopiere({"Tvktest.qrv", "Tvktest_es.qrv", "Tvktest_ru.qrv", "Units.qrv"});
  ttranslate& u = neu();
  u.allesuebersetzen_de_uk_es_ru = 2;
  // With number 0 the file is found by its name and its pairs are added to those already read.
  EXPECT_TRUE(u.lesen("Units", 0));
  // Units has no Spanish or Russian file here; the languages found with the first name must stay
  // available.
  EXPECT_TRUE(u.spanishavailable());
  EXPECT_TRUE(u.russianavailable());
  EXPECT_EQ(u.tarsk.size(), 2u);
  EXPECT_EQ(uebersetzedialog("Einheit"), "Unit");
  // The program's pair came first and stays first among equally long texts.
  EXPECT_EQ(uebersetzedialog("Datei"), "File");
  EXPECT_EQ(u.deutsch_es.size(), 2u);
  // A name without a file is not remembered either, otherwise the loop below would fail on it.
  EXPECT_FALSE(u.lesen("Fehlt", 0));

  // Re-reading every file read gives the same tables.
  std::vector<std::string> de = u.deutsch, en = u.english, es = u.spanish;
  // Empties the tables but must keep tarsk, whose entries the loop then reads again by number,
  // counted from 1.
  u.init();
  // Cleared by hand so that the count at the end covers the second reading only: three files for
  // Tvktest and one for Units.
  uebersetzungsdateien.clear();
  for (int32_t i = 1; i <= int32_t(u.tarsk.size()); ++i) EXPECT_TRUE(u.lesen("", i));
  EXPECT_FALSE(u.lesen("", 3));
  EXPECT_EQ(u.deutsch, de);
  EXPECT_EQ(u.english, en);
  EXPECT_EQ(u.spanish, es);
  EXPECT_EQ(uebersetzungsdateien.size(), 4u);
}

TEST_F(UebersetzerTest, UmschaltUndStrgUebergehtDieUebersetzung) {
  kopiere({"Tvktest.qrv"});
  plat::setKeyState(plat::VK_SHIFT, true);
  plat::setKeyState(plat::VK_CONTROL, true);
  // The keys matter only while the object is built and reads its files, so they can be released
  // before the checks.
  ttranslate& u = neu();
  plat::setKeyState(plat::VK_SHIFT, false);
  plat::setKeyState(plat::VK_CONTROL, false);
  EXPECT_FALSE(u.vorhanden());
  EXPECT_EQ(uebersetzedialog("Datei"), "Datei");
  plat::setKeyState(plat::VK_SHIFT, true);  // Shift alone does not skip it
  EXPECT_TRUE(neu().vorhanden());
  // Released again so that no later test starts with Shift held down.
  plat::setKeyState(plat::VK_SHIFT, false);
}

TEST_F(UebersetzerTest, FesteSpracheFuerTooltips) {
  kopiere({"Tvktest.qrv", "Tvktest_es.qrv", "Tvktest_ru.qrv"});
  ttranslate& u = neu();
  u.schalter_dialog_uebersetzen = 0;
  for (int32_t sprache : {0, 1, 2, 3, 4}) {
    u.allesuebersetzen_de_uk_es_ru = sprache;
    EXPECT_EQ(uebersetzeenglisch("Höhe"), "Height") << sprache;
    EXPECT_EQ(uebersetzespanisch("Höhe"), "Altura") << sprache;
    EXPECT_EQ(uebersetzerussisch("Höhe"), "Высота") << sprache;
    // Asking for a fixed language must leave the user's choice and the switch as they were.
    EXPECT_EQ(u.allesuebersetzen_de_uk_es_ru, sprache);
    EXPECT_EQ(u.schalter_dialog_uebersetzen, 0);
  }
  // Without a Spanish file the Spanish tip falls back to English.
  u.set_spanishavailable_false();
  // Russian is chosen here to show that the fallback is English and not the language currently
  // set.
  u.allesuebersetzen_de_uk_es_ru = 4;
  EXPECT_EQ(uebersetzespanisch("Höhe"), "Height");
  // With no translator at all, the German text comes back unchanged.
  myuebersetzer = nullptr;
  EXPECT_EQ(uebersetzeenglisch("Höhe"), "Höhe");
}

TEST_F(UebersetzerTest, Hilfedateiname) {
  std::string r;
  ttranslate& ohne = neu();
  ohne.gethelpname("/opt/hilfe/Hilfe.chm", r);
  EXPECT_EQ(r, "/opt/hilfe/Hilfe.chm");
  // The dot in the folder name must not pass for an extension; the file name has none and gets
  // ".hlp".
  ohne.gethelpname("/opt/hilfe.d/Hilfe", r);
  EXPECT_EQ(r, "/opt/hilfe.d/Hilfe.hlp");

  kopiere({"Tvktest.qrv"});
  ttranslate& u = neu();
  // With translations present the folder is dropped and the language marked before the extension:
  // "-e" while dialogs are translated, "-d" when they are not.
  u.gethelpname("/opt/hilfe/Hilfe.chm", r);
  EXPECT_EQ(r, "Hilfe-e.chm");
  u.schalter_dialog_uebersetzen = 0;
  u.gethelpname("C:\\Programme\\Hilfe.chm", r);
  EXPECT_EQ(r, "Hilfe-d.chm");
  u.gethelpname("/opt/hilfe.d/Hilfe", r);
  EXPECT_EQ(r, "Hilfe-d.hlp");
}

namespace {

// Plays the user: skript runs while the dialog is open and has to end it with enter or escape. The
// title is kept for checks after edit() has returned.
struct Sprachwahl : tvktest::Responder {
  std::function<void(plat::Hwnd)> skript;
  std::string titel;
  void dialog(plat::Hwnd dlg) override {
    titel = plat::getWindowText(dlg);
    // Calling an empty std::function would throw.
    if (skript) skript(dlg);
  }
};

}  // namespace

TEST_F(UebersetzerTest, SprachdialogWaehltDieSprache) {
  kopiere({"Tvktest.qrv", "Tvktest_es.qrv", "Tvktest_ru.qrv"});
  ttranslate& u = neu();
  u.schalter_dialog_uebersetzen = 1;
  Sprachwahl r;
  r.skript = [](plat::Hwnd dlg) {
    EXPECT_EQ(plat::getDlgItemText(dlg, 101), "Sprache / Language / Idioma / Язык:");
    plat::Hwnd liste = plat::getDlgItem(dlg, 102);
    // With all files present, the entry index plus 1 is the language number, so entry 3 below
    // stores 4. ASSERT_EQ leaves only the script, not the test.
    ASSERT_EQ(plat::listCount(liste), 4);
    EXPECT_EQ(plat::listText(liste, 3), "Русский");
    EXPECT_EQ(plat::listGetCurSel(liste), 1);  // none chosen, dialogs translated: English
    // The files read, in lower case, with how they were read.
    EXPECT_EQ(fs::path(plat::getDlgItemText(dlg, 103)).filename(), "tvktest.qrv");
    EXPECT_EQ(plat::getDlgItemText(dlg, 104), "Unicode");
    plat::user::select(liste, 3);
    plat::user::enter(dlg);
  };
  EXPECT_TRUE(u.edit());
  EXPECT_EQ(r.titel, "?");
  EXPECT_EQ(u.allesuebersetzen_de_uk_es_ru, 4);
  EXPECT_EQ(uebersetzedialog("Datei"), "Файл");

  // Cancel changes nothing.
  r.skript = [](plat::Hwnd dlg) {
    plat::user::select(plat::getDlgItem(dlg, 102), 0);
    plat::user::escape(dlg);
  };
  // Entry 0 would have stored 1 for German; after escape the earlier 4 must remain.
  EXPECT_FALSE(u.edit());
  EXPECT_EQ(u.allesuebersetzen_de_uk_es_ru, 4);
}

TEST_F(UebersetzerTest, SprachdialogNurRussischZaehltDenDrittenEintragAlsRussisch) {
  kopiere({"Tvktest.qrv", "Tvktest_ru.qrv"});
  ttranslate& u = neu();
  u.allesuebersetzen_de_uk_es_ru = 4;
  Sprachwahl r;
  r.skript = [](plat::Hwnd dlg) {
    plat::Hwnd liste = plat::getDlgItem(dlg, 102);
    ASSERT_EQ(plat::listCount(liste), 3);
    // With no Spanish entry, index plus 1 no longer holds: language 4 sits at index 2 and must be
    // mapped in both directions.
    EXPECT_EQ(plat::listGetCurSel(liste), 2);
    // Moves away and back, so that the entry is really chosen anew and not just left as it was
    // preselected.
    plat::user::select(liste, 0);
    plat::user::select(liste, 2);
    plat::user::enter(dlg);
  };
  EXPECT_TRUE(u.edit());
  EXPECT_EQ(u.allesuebersetzen_de_uk_es_ru, 4);
}

TEST_F(UebersetzerTest, SchalterdialogOhneWeitereSprachen) {
  kopiere({"Tvktest.qrv"});
  ttranslate& u = neu();
  Sprachwahl r;
  // With only the main file, edit() opens another dialog: box 101 stands for dialogs, 102 for
  // graphics, and both start checked.
  r.skript = [](plat::Hwnd dlg) {
    EXPECT_TRUE(plat::isDlgButtonChecked(dlg, 101));
    EXPECT_TRUE(plat::isDlgButtonChecked(dlg, 102));
    plat::user::click(plat::getDlgItem(dlg, 101));
    plat::user::enter(dlg);
  };
  EXPECT_TRUE(u.edit());
  EXPECT_EQ(r.titel, "Translation");
  EXPECT_EQ(u.schalter_dialog_uebersetzen, 0);
  // The box left alone keeps its switch at 2, so only graphics remain translated.
  EXPECT_EQ(u.schalter_graphik_uebersetzen, 2);
  EXPECT_EQ(uebersetzedialog("Datei"), "Datei");
  EXPECT_EQ(uebersetzegraphik("Datei"), "File");
}
