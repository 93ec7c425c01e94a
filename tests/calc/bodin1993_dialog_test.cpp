// Steel design through the testing seam: the result dialog, the input form
// (through a scripted view), the design command with the search, the profile
// file dialogs and the table editor.
#include <gtest/gtest.h>

#include <deque>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/stahlformdialog.h"
#include "calc/bodin1993.h"
#include "calc/bodin1993_formular.h"
#include "calc/laermwand.h"
#include "calc/nachweisverttrag.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "testsupport.h"
#include "util/globale.h"

namespace {

// The marks go first and the blanks second, so " &OK " becomes "OK". The empty check before back()
// and front() keeps a text of blanks only from running past its end.
std::string ohneauszeichnung(std::string s) {
  std::string r;
  for (char c : s)
    if (c != '&') r += c;
  while (!r.empty() && r.back() == ' ') r.pop_back();
  while (!r.empty() && r.front() == ' ') r.erase(0, 1);
  return r;
}

// Records every builder dialog (title and control texts by id) and acts on
// it with the next scripted step; without a step the dialog gets Escape.
class Skript : public tvktest::Responder {
 public:
  using Schritt = std::function<void(plat::Hwnd)>;
  struct Bild {
    std::string titel;
    std::map<int, std::string> texte;
    // Compares the complete recorded text, with its "&" and blanks, unlike suche, which strips
    // both. A fragment of a line does not match.
    bool enthaelt(const std::string& s) const {
      for (const auto& [id, t] : texte)
        if (t == s) return true;
      return false;
    }
  };

  void dialog(plat::Hwnd h) override {
    Bild b;
    b.titel = plat::getWindowText(h);
    // Item n of a dialog has the id 100 + n. Gaps are skipped, so only existing controls enter the
    // map.
    for (int id = 101; id <= 1200; ++id)
      if (plat::getDlgItem(h, id)) b.texte[id] = plat::getDlgItemText(h, id);
    // The picture is stored before the step runs, because the step may change texts or end the
    // dialog.
    dialoge.push_back(b);
    if (schritte.empty()) return;
    Schritt s = schritte.front();
    // The step leaves the queue before it is run. One step serves one dialog, so a dialog that
    // opens again after refused input needs a step of its own.
    schritte.pop_front();
    if (s) s(h);
  }

  // The control whose text, without "&" and outer blanks, is text.
  static plat::Hwnd suche(plat::Hwnd h, const std::string& text) {
    for (int id = 101; id <= 1200; ++id) {
      plat::Hwnd c = plat::getDlgItem(h, id);
      if (c && ohneauszeichnung(plat::getDlgItemText(h, id)) == text) return c;
    }
    // A missing control marks the test as failed but does not stop it; the caller gets null and
    // has to cope with that.
    ADD_FAILURE() << "no control " << text;
    return nullptr;
  }
  // The step runs long after this call has returned, so it keeps its own copy of the text.
  static Schritt druecke(const std::string& text) {
    return [text](plat::Hwnd h) {
      if (plat::Hwnd c = suche(h, text)) plat::user::click(c);
    };
  }

  std::deque<Schritt> schritte;
  std::vector<Bild> dialoge;
};

// The form as a script: the view calls FormShow, then runs its steps.
class Formansicht : public tbodinformansicht {
 public:
  using Schritt = std::function<void(TForm_BoDIN_1993&, Formansicht&)>;

  // Imitates a modal run without a window. Steps press buttons on the form, and an accepted or
  // cancelled form calls schliessen, which ends the loop. If the steps run out while the form is
  // still open, it is cancelled so that the call returns.
  void zeigemodal(TForm_BoDIN_1993& f) override {
    offen = true;
    ++gezeigt;
    f.FormShow();
    while (offen && !schritte.empty()) {
      Schritt s = schritte.front();
      schritte.pop_front();
      s(f, *this);
    }
    if (offen) f.CanButtonClick();
  }
  void schliessen() override { offen = false; }
  void setzetitel(const std::string& t) override { titel = t; }
  void setzetext(bodinsteuer s, const std::string& t) override { texte[s] = t; }
  // Looks up with find, since the method is const and operator[] would insert an entry. A control
  // that was not set reads as empty text.
  std::string text(bodinsteuer s) const override {
    auto it = texte.find(s);
    return it == texte.end() ? std::string() : it->second;
  }
  void setzeliste(bodinsteuer s, const std::vector<std::string>& e) override { listen[s] = e; }
  void setzeauswahl(bodinsteuer s, int i) override { auswahlen[s] = i; }
  int auswahl(bodinsteuer s) const override {
    auto it = auswahlen.find(s);
    // -1 means that nothing is selected, so it cannot be confused with entry 0.
    return it == auswahlen.end() ? -1 : it->second;
  }
  void setzehaken(bodinsteuer s, bool an) override { haken_[s] = an; }
  bool haken(bodinsteuer s) const override {
    auto it = haken_.find(s);
    return it != haken_.end() && it->second;
  }
  // The map stores the opposite of visible, so controls the form has not mentioned count as
  // visible.
  void setzesichtbar(bodinsteuer s, bool v) override { unsichtbar[s] = !v; }
  bool sichtbar(bodinsteuer s) const override {
    auto it = unsichtbar.find(s);
    return it == unsichtbar.end() || !it->second;
  }
  void fokus(bodinsteuer s) override { fokussiert = s; }

  static Schritt ok() {
    return [](TForm_BoDIN_1993& f, Formansicht&) { f.OKButtonClick(); };
  }

  bool offen = false;
  int gezeigt = 0;
  std::string titel;
  std::map<bodinsteuer, std::string> texte;
  std::map<bodinsteuer, std::vector<std::string>> listen;
  std::map<bodinsteuer, int> auswahlen;
  std::map<bodinsteuer, bool> haken_;
  std::map<bodinsteuer, bool> unsichtbar;
  // Starts on a control other than the OK button, so that finding the focus on OKButton proves the
  // form set it.
  bodinsteuer fokussiert = bodinsteuer::GroupBox1;
  std::deque<Schritt> schritte;
};

std::vector<std::string> kopiert;
void kopieren(const std::vector<std::string>& z) { kopiert = z; }

std::string naechsterpfad;
// Answers for both the open and the save dialog. An empty path stands for a cancelled dialog;
// otherwise the path is returned in both arguments.
bool dateiwahl(std::string& pfad, std::string& name) {
  if (naechsterpfad.empty()) return false;
  pfad = name = naechsterpfad;
  return true;
}

// The object with the shipped table, a calculated wall and the form.
class BodinDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    altordner = programmordner;
    altname = programmname;
    // Folder and program name are needed only while the object is built and loads its profile
    // table. They are put back directly afterwards.
    programmordner = std::string(TVK_TEST_DATA) + "/../../resources/";
    programmname = "Kestramond M DADA-Lsw 2018";
    o = std::make_unique<t_bodin_en1993>();
    programmordner = altordner;
    programmname = altname;
    mybodin_en1993 = o.get();
    auto v = std::make_unique<Formansicht>();
    // The form takes ownership of the view, so the plain pointer is taken before the move. It is
    // valid as long as form lives.
    ansicht = v.get();
    form = std::make_unique<TForm_BoDIN_1993>(std::move(v));
    myform_bodin_1993 = form.get();
    wand.max_moment = 120.0L;
    wand.x0 = 1.5L;
    wand.tief = 3.0L;
    wand.deltatief = 0.6L;
    wand.hkraft_eingabe_verke = 30.0L;
    wand.hkraft_eingabe_staen = 0.0L;
    wand.vkraft_eingabe_staen = 20.0L;
    wand.vkraft_eingabe_verke = 0.0L;
    altwand = mylaermwand;
    mylaermwand = &wand;
    // The flags use 5 for yes and 6 for no, but berechnet and geaendert use 1 and 0. Each test
    // starts with a calculated wall that has no design yet.
    teilsicherheitskonzept = 5;
    berechnet = 1;
    bemessen = 6;
    geaendert = 0;
    kopiert.clear();
    bodin_zeilenkopieren = kopieren;
    bodin_dateiwaehlen = dateiwahl;
    bodin_dateispeichernunter = dateiwahl;
    naechsterpfad.clear();
  }
  void TearDown() override {
    // The hooks and pointers are reset here, before the members they refer to are destroyed.
    bodin_zeilenkopieren = nullptr;
    bodin_dateiwaehlen = nullptr;
    bodin_dateispeichernunter = nullptr;
    mylaermwand = altwand;
    myform_bodin_1993 = nullptr;
    mybodin_en1993 = nullptr;
    berechnet = 0;
  }
  // Profiles count from 1 and entry 0 of the table is a placeholder, so 0 can mean that the name
  // was not found.
  int32_t zeilevon(const std::string& name) const {
    for (int32_t z = 1; z <= o->anzbohltraeger_EN_1993; ++z)
      if (o->bohltraeger_1993[static_cast<size_t>(z)].name == name) return z;
    return 0;
  }

  tvktest::TempDir dir;
  std::string altordner, altname;
  tlaermwand wand;
  tlaermwand* altwand = nullptr;
  std::unique_ptr<t_bodin_en1993> o;
  std::unique_ptr<TForm_BoDIN_1993> form;
  Formansicht* ansicht = nullptr;
  Skript skript;
};

}  // namespace

TEST_F(BodinDialog, ResultDialogShowsTheLinesAndCopiesThem) {
  std::vector<int> oben;
  skript.schritte.push_back([&oben](plat::Hwnd h) {
    // The lines come first, from item 1 on; none may overlap the one above.
    for (int id = 101; plat::getDlgItem(h, id) && ohneauszeichnung(plat::getDlgItemText(h, id)) != "OK"; ++id)
      oben.push_back(plat::getWindowRect(plat::getDlgItem(h, id)).top);
    // The clipboard button hands the lines to the hook set in SetUp, which keeps them in kopiert
    // for the comparison below.
    plat::user::click(Skript::suche(h, "Klemmbrett"));
  });
  double mu = 0;
  rbohltraeger_1993 p = o->bohltraeger_1993[static_cast<size_t>(zeilevon("IPE 300"))];
  // A result of 0 means the profile carries the load; further down the unavailable steel grade
  // returns 5.
  EXPECT_EQ(o->lastfallbemessen(1, true, p, mu, 100, 50, -100, 10), 0);
  ASSERT_EQ(skript.dialoge.size(), 1u);
  const Skript::Bild& b = skript.dialoge[0];
  EXPECT_EQ(b.titel, "Ergebnisse:");
  EXPECT_TRUE(b.enthaelt("Bemessung nach EC 3 (el.-pl.)"));
  EXPECT_TRUE(b.enthaelt("Profil: IPE 300 /  Stahlgüte: S 235"));
  EXPECT_TRUE(b.enthaelt("Klasse: 1 (St.: 1 Fl.: 1)"));
  EXPECT_EQ(kopiert, o->textefuerlegende.lines);
  ASSERT_EQ(oben.size(), kopiert.size());
  // The gap between the first two lines is the measure: any smaller gap further down would mean
  // that a line overlaps its predecessor.
  for (size_t i = 1; i < oben.size(); ++i) EXPECT_GE(oben[i] - oben[i - 1], oben[1] - oben[0]) << kopiert[i];
  EXPECT_TRUE(skript.boxes.empty());

  // Failures show their box; a stop before the lines leaves none behind.
  o->nrstahlguete = 5;
  EXPECT_EQ(o->lastfallbemessen(1, true, p, mu, 100, 50, -100, 10), 5);
  ASSERT_EQ(skript.boxes.size(), 1u);
  EXPECT_EQ(skript.boxes[0].caption, "Fehler");
  EXPECT_NE(skript.boxes[0].text.find("ist nicht lieferbar in der Stahlgüte: S 275 J"), std::string::npos);
  // One line is left, the failure text itself, and the message box contains that same text. The
  // dialog count stays at 1, so no result dialog was opened.
  ASSERT_EQ(o->getanztextzeilen(), 1);
  EXPECT_NE(skript.boxes[0].text.find(o->gettext(1, false)), std::string::npos);
  EXPECT_EQ(skript.dialoge.size(), 1u);

  // Copying without lines says so.
  o->textefuerlegende.Clear();
  o->legendeinsklemmbrett();
  ASSERT_EQ(skript.boxes.size(), 2u);
  EXPECT_NE(skript.boxes[1].text.find("Nichts vorhanden !"), std::string::npos);
}

TEST_F(BodinDialog, FormFillsChecksAndRestores) {
  // The form takes its starting profile from nrprofil, which counts from 1, while the list's
  // selection counts from 0.
  o->nrprofil = zeilevon("HEB 300");
  ansicht->schritte.push_back([](TForm_BoDIN_1993& f, Formansicht& v) {
    EXPECT_EQ(v.titel, "Bemessung EC 3");
    EXPECT_EQ(v.text(bodinsteuer::MomEdit), "    500.00");
    EXPECT_EQ(v.text(bodinsteuer::NormEdit2), "   -400.00");
    EXPECT_EQ(v.text(bodinsteuer::Label3), "max Q,gq");
    EXPECT_EQ(v.auswahl(bodinsteuer::ProfilComboBox) + 1, mybodin_en1993->nrprofil);
    EXPECT_EQ(v.listen[bodinsteuer::StahlComboBox].size(), 6u);
    EXPECT_TRUE(v.haken(bodinsteuer::Klasse2plastischCheckBox));
    EXPECT_EQ(v.fokussiert, bodinsteuer::OKButton);
    // A field that is no number keeps the form open and changes nothing.
    v.texte[bodinsteuer::MomEdit] = "2*60";
    v.texte[bodinsteuer::QuerEdit1] = "abc";
    f.OKButtonClick();
    EXPECT_TRUE(v.offen);
    // The moment field is valid but the shear field is not, and the moment is still 500. Fields
    // are thus taken over together or not at all.
    EXPECT_EQ(mybodin_en1993->moment_d_arr[1], 500.0);
    v.texte[bodinsteuer::QuerEdit1] = "300";
    v.texte[bodinsteuer::KnickEdit2] = "0";
    f.OKButtonClick();
    EXPECT_TRUE(v.offen);
    v.texte[bodinsteuer::KnickEdit2] = "12";
    v.auswahlen[bodinsteuer::StahlComboBox] = 4;  // S 275 J: not rolled as double-T here
    f.OKButtonClick();
    EXPECT_TRUE(v.offen);
    // Selection 1 is steel grade 2, again one more than the list index.
    v.auswahlen[bodinsteuer::StahlComboBox] = 1;
    f.OKButtonClick();
    EXPECT_FALSE(v.offen);
  });
  EXPECT_TRUE(form->showmodal());
  // Three refused attempts give one box each, in the order in which the wrong values were entered.
  ASSERT_EQ(skript.boxes.size(), 3u);
  EXPECT_EQ(skript.boxes[0].text, "Querkraft (2)");
  EXPECT_EQ(skript.boxes[1].text, "Knicklänge <= 0.0 (3)");
  EXPECT_NE(skript.boxes[2].text.find("S 275 J"), std::string::npos);
  EXPECT_EQ(o->moment_d_arr[1], 120.0);
  EXPECT_EQ(o->knicklaenge_arr[3], 12.0);
  EXPECT_EQ(o->nrstahlguete, 2);
  EXPECT_EQ(o->aktbohltraeger_1993.name, "HEB 300");

  // "Abbruch" leaves the form without a valid OK.
  ansicht->schritte.push_back([](TForm_BoDIN_1993& f, Formansicht&) { f.CanButtonClick(); });
  // The false result tells the caller to stop; it is the sole sign of a cancelled form.
  EXPECT_FALSE(form->showmodal());
}

TEST_F(BodinDialog, FormAsksBeforeTheReducedYieldStrength) {
  rbohltraeger_1993 d;
  // A welded-like slender shape: the clear web is 600 - 2 * 10 - 2 * 10 = 560 high and 4 thick, a
  // ratio of 140. That leads to the question about shear buckling.
  d.name = "SCHLANK";
  d.hoehe = 600;
  d.breite_bohle = 200;
  d.t_flansch = 10;
  d.t_steg = 4;
  d.radius = 10;
  // Lengths are in mm but section values in cm: two flanges of 20 * 1 and a web of 58 * 0.4 give
  // 63.2. The radius is left out of these values.
  d.flaeche = 63.2;
  d.traegy = 41317;
  d.wider_el = 1377;
  d.wider_pl = 1516.4;
  d.mystahlsorten = 7;
  // The count has to grow along with the table. Because entry 0 is a placeholder, the new count is
  // also the row of the appended profile.
  o->bohltraeger_1993.push_back(d);
  o->anzbohltraeger_EN_1993 += 1;
  o->nrprofil = o->anzbohltraeger_EN_1993;
  // One answer per attempt: No returns to the open form, Yes accepts the reduced yield strength
  // and closes it.
  skript.answers = {plat::IDNO, plat::IDYES};
  ansicht->schritte.push_back([](TForm_BoDIN_1993& f, Formansicht& v) {
    f.OKButtonClick();
    EXPECT_TRUE(v.offen);
    f.OKButtonClick();
  });
  EXPECT_TRUE(form->showmodal());
  ASSERT_EQ(skript.boxes.size(), 2u);
  const std::string& t = skript.boxes[0].text;
  EXPECT_NE(t.find("Das Profil SCHLANK gehört mit der Stahlgüte S 235 und der Belastungsituation: max M,gq(*) + "),
            std::string::npos)
      << t;
  EXPECT_NE(t.find("(*) wegen Schubbeulen\r"), std::string::npos);
  EXPECT_NE(t.find("Vorhandene Streckgrenze = 235.0 N/mm²"), std::string::npos);
  // The consent is stored for the three situations, although the message text checked above names
  // max M,gq.
  for (size_t i = 1; i <= 3; ++i) EXPECT_EQ(o->fyk_red_kl4_kl3_nehmen[i], 5);
}

// The command runs in a fixed order: the choice of the way, the form, the box with the governing
// situation, then the result dialog. The first and last are answered by skript and the form by
// ansicht.
TEST_F(BodinDialog, DesignCommandWithTheChosenProfile) {
  // "Wie bemessen ?": the second way; then the form with another profile.
  skript.schritte.push_back([](plat::Hwnd h) {
    plat::user::click(Skript::suche(h, "bemessen mit IPE 80 oder frei wählen"));
    plat::user::click(Skript::suche(h, "OK"));
  });
  skript.schritte.push_back(Skript::druecke("OK"));  // the governing result dialog
  const int32_t heb = zeilevon("HEB 300");
  ansicht->schritte.push_back([heb](TForm_BoDIN_1993& f, Formansicht& v) {
    // The step replaces the preset IPE 80. Table rows count from 1 and list entries from 0, hence
    // the subtraction.
    v.auswahlen[bodinsteuer::ProfilComboBox] = heb - 1;
    f.OKButtonClick();
  });
  EXPECT_TRUE(o->wiebemessen());
  EXPECT_EQ(o->optimalesprofilfinden, 6);
  EXPECT_EQ(o->aktbohltraeger_1993.name, "HEB 300");
  EXPECT_EQ(geaendert, 1);
  ASSERT_EQ(skript.boxes.size(), 1u);
  EXPECT_EQ(skript.boxes[0].caption, "Bestätigen");
  // rfind with position 0 tests for a beginning, since the utilisation that follows depends on the
  // profile table.
  EXPECT_EQ(skript.boxes[0].text.rfind("Maßgebende Bemessungssituation\rmax M,gq\rmax µ = ", 0), 0u)
      << skript.boxes[0].text;
  ASSERT_EQ(skript.dialoge.size(), 2u);
  EXPECT_EQ(skript.dialoge[1].titel, "Ergebnisse:");
  EXPECT_EQ(bemessen, 5);
  // The normal forces now carry the weight of the HEB 300 over the depth of max M
  // (the form shows and reads them with two decimals).
  const double g = o->aktbohltraeger_1993.flaeche * 0.001 * 7.85;
  // The wall's vertical load of 20 with factor 1.35 gives 27, and the profile's weight over the
  // depth x0 = 1.5 is added; compression is negative. Rounding to two decimals can shift a value
  // by 0.005, which the tolerance just covers.
  EXPECT_NEAR(o->normalkraft_d_arr[1], -(1.35 * 20 + 1.35 * g * 1.5), 0.006);

  // Not calculated: the command refuses.
  berechnet = 0;
  // The refusal is shown in a dialog for which no step is left, so it is closed by Escape.
  EXPECT_FALSE(o->wiebemessen());
  EXPECT_EQ(skript.dialoge.back().titel, "Fehler");
}

// A design that fails stays on the sheet with the failure its result dialog
// shows; it is not dropped as if no design had been made.
TEST_F(BodinDialog, FailedDesignStaysOnTheSheet) {
  skript.schritte.push_back([](plat::Hwnd h) {
    plat::user::click(Skript::suche(h, "bemessen mit IPE 80 oder frei wählen"));
    plat::user::click(Skript::suche(h, "OK"));
  });
  skript.schritte.push_back(Skript::druecke("OK"));  // the governing result dialog
  // The form is accepted unchanged, so the design runs with the preset IPE 80.
  ansicht->schritte.push_back([](TForm_BoDIN_1993& f, Formansicht&) { f.OKButtonClick(); });
  EXPECT_TRUE(o->wiebemessen());
  ASSERT_FALSE(skript.dialoge.empty());
  EXPECT_EQ(bemessen, 5);
  // IPE 80 under the wall's actions: its plastic moment is exceeded.
  EXPECT_EQ(o->gettext(o->getanztextzeilen(), false), "M,Ed > Mpl,Rd !");
}

TEST_F(BodinDialog, SearchTakesTheBestProfileOrRestores) {
  const std::vector<std::string> vorher = {"alte Zeile"};
  // A line left by an earlier design; after the cancelled search it has to be back, although the
  // search itself also writes lines.
  o->textefuerlegende.lines = vorher;
  // Queues the answers for one complete search. Cancelling at "Info" ends the command before the
  // fourth dialog, so that step stays in the queue.
  auto suchen = [&](bool uebernehmen) {
    skript.schritte.push_back([](plat::Hwnd h) {
      plat::user::click(Skript::suche(h, "Optimales Profil finden"));
      plat::user::click(Skript::suche(h, "OK"));
    });
    skript.schritte.push_back(Skript::druecke("OK"));  // the settings as they are
    skript.schritte.push_back(Skript::druecke(uebernehmen ? "OK" : "Abbruch"));  // "Info"
    skript.schritte.push_back(Skript::druecke("OK"));  // the result dialog
  };
  suchen(false);
  EXPECT_FALSE(o->wiebemessen());
  // Cancelling leaves the first profile selected, as it was before the search.
  EXPECT_EQ(o->nrprofil, 1);
  EXPECT_EQ(o->textefuerlegende.lines, vorher);
  ASSERT_GE(skript.dialoge.size(), 3u);
  const Skript::Bild& info = skript.dialoge[2];
  EXPECT_EQ(info.titel, "Info");

  // Removes the step left over from the cancelled run; otherwise the next command's first dialog
  // would receive it.
  skript.schritte.clear();
  suchen(true);
  EXPECT_TRUE(o->wiebemessen());
  EXPECT_EQ(bemessen, 5);
  // A finished search switches its own option off, so the profile it found is treated like a
  // chosen one.
  EXPECT_EQ(o->optimalesprofilfinden, 6);
  // The smallest double-T of the table that carries the three situations.
  std::vector<t_bodin_en1993::suchkandidat> k;
  o->profilsuche(k);
  int32_t best = o->besterkandidat(k);
  ASSERT_GE(best, 0);
  // The search is repeated to find the expected result. besterkandidat returns an index into the
  // candidates, negative if there is none, and the candidate's zeile is the row in the profile
  // table.
  EXPECT_EQ(o->aktbohltraeger_1993.name, o->bohltraeger_1993[static_cast<size_t>(k[static_cast<size_t>(best)].zeile)].name);
  EXPECT_EQ(skript.dialoge.back().titel, "Ergebnisse:");
}

TEST_F(BodinDialog, ProfileFileDialogsAskAndRefuse) {
  // The vector starts with one empty entry, so that the profile appended next becomes number 1 as
  // the file routines expect.
  tbohltraeger_1993 t(1);
  t.push_back(o->bohltraeger_1993[1]);
  const std::string gut = dir.file("gut.tbw_qrv");
  o->profdateischreiben(gut, 1, t);
  // The temporary stream is closed at the end of the statement, so the file is complete before it
  // is loaded.
  std::ofstream(dir.file("falsch.tbw_qrv")) << "etwas anderes\n";

  int32_t n = 2;
  // Three elements for n = 2 profiles: the placeholder and rows 1 and 2.
  tbohltraeger_1993 a(o->bohltraeger_1993.begin(), o->bohltraeger_1993.begin() + 3);
  naechsterpfad = gut;
  skript.schritte.push_back(Skript::druecke("hinzu"));
  EXPECT_TRUE(o->profload(false, true, n, a));
  // "hinzu" appends the file's one profile to the two in the table: 2 + 1 = 3.
  EXPECT_EQ(n, 3);
  EXPECT_EQ(skript.dialoge.back().titel, "Bestätigen");

  naechsterpfad = dir.file("falsch.tbw_qrv");
  skript.schritte.push_back(Skript::druecke("neu"));
  skript.schritte.push_back(Skript::druecke("OK"));
  EXPECT_FALSE(o->profload(false, true, n, a));
  // Although "neu" was chosen, an unsuitable file leaves the existing table and its count alone.
  EXPECT_EQ(n, 3);
  EXPECT_EQ(skript.dialoge.back().titel, "Fehler");
  EXPECT_TRUE(skript.dialoge.back().enthaelt("Datei ungeeignet !"));

  skript.schritte.push_back(Skript::druecke("Abbruch"));
  EXPECT_FALSE(o->profload(false, true, n, a));

  naechsterpfad = dir.file("neu.tbw_qrv");
  EXPECT_TRUE(o->profsave(n, a));
  int32_t m = 0;
  // Saved and read back into an empty table, to show that the file itself holds the three
  // profiles.
  tbohltraeger_1993 b;
  ASSERT_TRUE(o->profdateilesen(naechsterpfad, false, m, b));
  EXPECT_EQ(m, 3);
}

TEST_F(BodinDialog, EditorTakesOverOnlyOnFinish) {
  // vonhand changes this count through the argument, so it has to match the table when the editor
  // opens.
  int32_t teile = o->anzbohltraeger_EN_1993;
  const int32_t vorher = teile;
  // "Abbruch" drops every change.
  skript.schritte.push_back([](plat::Hwnd h) {
    plat::user::click(Skript::suche(h, "Abbruch"));
  });
  EXPECT_FALSE(o->vonhand(teile));
  EXPECT_EQ(o->anzbohltraeger_EN_1993, vorher);

  // "fertig" unchanged: nothing counts as changed, though the values show one decimal only.
  summev_berechnet = 5;
  skript.schritte.push_back(Skript::druecke("fertig"));
  EXPECT_TRUE(o->vonhand(teile));
  // The editor's fields show rounded values. Comparing them directly with the table would report
  // changes nobody made, and the calculation would be discarded.
  EXPECT_EQ(berechnet, 1);
  EXPECT_EQ(geaendert, 0);

  // Duplicates deleted, then finished: the table shrinks and the system is no longer calculated.
  o->bohltraeger_1993.push_back(o->bohltraeger_1993[1]);
  // Row 1 now exists twice, and the count is raised with the table so that the editor sees the
  // copy.
  o->anzbohltraeger_EN_1993 += 1;
  teile = o->anzbohltraeger_EN_1993;
  skript.schritte.push_back(Skript::druecke("doppelte löschen"));
  skript.schritte.push_back(Skript::druecke("OK"));  // delete duplicates ?
  skript.schritte.push_back(Skript::druecke("OK"));  // 1 Profile gelöscht
  skript.schritte.push_back(Skript::druecke("fertig"));
  EXPECT_TRUE(o->vonhand(teile));
  EXPECT_EQ(teile, vorher);
  EXPECT_EQ(o->anzbohltraeger_EN_1993, vorher);
  // A changed table makes earlier results invalid: the system, the design and the vertical sum are
  // all marked as not done, and the data as changed.
  EXPECT_EQ(berechnet, 0);
  EXPECT_EQ(geaendert, 1);
  EXPECT_EQ(bemessen, 6);
  EXPECT_EQ(summev_berechnet, 6);
}

TEST_F(BodinDialog, CorrosionTubeAndImportTools) {
  const int32_t n = o->anzbohltraeger_EN_1993;
  rbohltraeger_1993 neu;
  // Starts at a value that no successful call leaves behind, so the check for 0 below proves that
  // it was written.
  int32_t ziel = -1;

  // 1.25 mm is no multiple of 0.1 mm: the dialog opens again without a message.
  auto abrostung = [](const std::string& c) {
    return [c](plat::Hwnd h) {
      plat::user::typeText(plat::getDlgItem(h, 104), c);  // item 4: the depth
      plat::user::click(Skript::suche(h, "OK"));
    };
  };
  skript.schritte.push_back(abrostung("1.25"));
  skript.schritte.push_back(abrostung("1.2"));
  skript.schritte.push_back(Skript::druecke("OK"));
  ASSERT_TRUE(o->profilabrosten(n, o->bohltraeger_1993, o->aktbohltraeger_1993, neu, ziel));
  // The refused 1.25 and the accepted 1.2 take one dialog each, and the third confirms the new
  // profile.
  EXPECT_EQ(skript.dialoge.size(), 3u);
  EXPECT_TRUE(skript.boxes.empty());
  EXPECT_TRUE(skript.dialoge[2].enthaelt("IPE 80(1.2)"));
  EXPECT_EQ(neu.name, "IPE 80(1.2)");
  EXPECT_EQ(ziel, 0);
  // The depth is lost on both faces: 80 - 2 * 1.2 = 77.6.
  EXPECT_EQ(neu.hoehe, 77.6);
  EXPECT_EQ(o->groesseabrostung_mm, 1.2);

  // Cleared so that the indices below count from the tube's own dialogs.
  skript.dialoge.clear();
  skript.schritte.push_back(Skript::druecke("OK"));
  skript.schritte.push_back(Skript::druecke("OK"));
  ASSERT_TRUE(o->rohrprofilerzeugen(n, o->bohltraeger_1993, neu, ziel));
  EXPECT_TRUE(skript.dialoge[1].enthaelt("RO 406.4*6"));
  EXPECT_EQ(neu.name, "RO 406.4*6");
  EXPECT_EQ(neu.dpt_oder_rohr, dpu_rohr);
  EXPECT_EQ(neu.mystahlsorten, 56);
  // The tube dialog has to store the same section values as the direct calculation for diameter
  // 406.4 and wall 6.
  EXPECT_EQ(neu.wider_pl, t_bodin_en1993::rohrberechnen(406.4, 6).wider_pl);

  // The text import replaces the table only after asking.
  naechsterpfad = dir.file("liste.txt");
  // The first line is a heading and is not counted as a profile. The second profile breaks off
  // after its height.
  std::ofstream(naechsterpfad) << "Kopfzeile\nA # x 300 150 7.1 10.7 15 53.8 y 8356 557 628\nB # x 100\n";
  int32_t m = n;
  tbohltraeger_1993 a = o->bohltraeger_1993;
  skript.schritte.push_back(Skript::druecke("Abbruch"));
  EXPECT_FALSE(o->asciiladen(m, a));
  // Cancelling the question leaves count and table as they were.
  EXPECT_EQ(m, n);
  skript.schritte.push_back(Skript::druecke("OK"));
  EXPECT_TRUE(o->asciiladen(m, a));
  ASSERT_EQ(m, 2);
  // The name is everything before the "#", including the blank. The incomplete line still makes a
  // profile with the one value it has.
  EXPECT_EQ(a[2].name, "B ");
  EXPECT_EQ(a[2].hoehe, 100);
}

TEST_F(BodinDialog, FormRunsAsPlatformDialog) {
  // This form creates its own view, so its input comes through skript like any other dialog, and
  // the scripted ansicht of the fixture is not involved.
  TForm_BoDIN_1993 f;  // the platform's dialog as the view
  skript.schritte.push_back([](plat::Hwnd h) {
    auto id = [h](bodinsteuer s) { return plat::getDlgItem(h, bodinsteuerid(s)); };
    EXPECT_EQ(plat::getWindowText(h), "Bemessung EC 3");
    EXPECT_EQ(plat::getDlgItemText(h, bodinsteuerid(bodinsteuer::GroupBox1)), "Profil wählen");
    EXPECT_EQ(plat::getDlgItemText(h, bodinsteuerid(bodinsteuer::Label4)), "max N,gq");
    EXPECT_EQ(plat::listCount(id(bodinsteuer::StahlComboBox)), 6);
    EXPECT_EQ(plat::listGetCurSel(id(bodinsteuer::ProfilComboBox)), 0);
    EXPECT_TRUE(plat::isDlgButtonChecked(h, bodinsteuerid(bodinsteuer::Klasse2plastischCheckBox)));
    plat::user::typeText(id(bodinsteuer::QuerEdit1), "abc");
    plat::user::click(plat::getDlgItem(h, plat::IDOK));
    // The wrong shear value has to keep the dialog open, just as with the scripted view.
    EXPECT_FALSE(plat::dialogEnded(h));
    plat::user::typeText(id(bodinsteuer::QuerEdit1), "3*100");
    plat::user::select(id(bodinsteuer::StahlComboBox), 1);
    // The box was ticked when the form opened, so the click clears it and the value stored below
    // is 6, meaning no.
    plat::user::click(id(bodinsteuer::Klasse2plastischCheckBox));
    plat::user::click(plat::getDlgItem(h, plat::IDOK));
    EXPECT_TRUE(plat::dialogEnded(h));
  });
  EXPECT_TRUE(f.showmodal());
  ASSERT_EQ(skript.boxes.size(), 1u);
  EXPECT_EQ(skript.boxes[0].text, "Querkraft (2)");
  // The expression "3*100" is evaluated when the form is accepted, and QuerEdit1 belongs to
  // situation 2.
  EXPECT_EQ(o->querkraft_d_arr[2], 300.0);
  EXPECT_EQ(o->nrstahlguete, 2);
  EXPECT_EQ(o->klasse2profil_pl_el, 6);

  // Escape leaves it without a valid OK.
  skript.schritte.push_back([](plat::Hwnd h) { plat::user::escape(h); });
  // The same form object is shown a second time, so an earlier valid OK must not carry over into
  // this run.
  EXPECT_FALSE(f.showmodal());
}
