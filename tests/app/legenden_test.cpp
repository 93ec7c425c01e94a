// The text legend boxes: their rows through the batch trace, frames and hit
// tests, the move, their dialogs, their layout lines and each kind's
// defaults; and the whole sheet with every box as a picture.
#include "app/legenden.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/blatt.h"
#include "app/blattglobale.h"
#include "app/blattzeichnen.h"
#include "app/einstellungen.h"
#include "app/systemlegende.h"
#include "calc/bodin1993.h"
#include "calc/dialogskript.h"
#include "calc/din1054.h"
#include "calc/laermwand.h"
#include "calc/nachweisverttrag.h"
#include "calc/winddruecke.h"
#include "dialogs/abbruchdialog.h"
#include "output/dxfschreiber.h"
#include "platform/dc.h"
#include "platform/dialog.h"
#include "platform/textfile.h"
#include "plot/kern.h"
#include "plot/texte.h"
#include "testsupport.h"
#include "util/globale.h"
#include "util/schriftslots.h"
#include "util/stifte.h"
#include "util/zahltext.h"

using calctest::Skript;

namespace {

using tvktest::zeilen;

using tvktest::schreibe;

double zahl(const std::string& s, int n) {
  size_t p = 0;
  for (int i = 0;; ++i) {
    while (p < s.size() && s[p] == ' ') ++p;
    size_t e = s.find(' ', p);
    if (e == std::string::npos) e = s.size();
    if (i == n) {
      double d = 0;
      textzureell(s.substr(p, e - p), d, false);
      return d;
    }
    p = e;
  }
}

// A box's paint through the trace.
struct Spur {
  std::vector<std::string> z;
  bool leer() const { return z.empty(); }
  // The rows of the second pass (after the white background), markup pieces
  // joined; each row begins with positn.
  std::vector<std::string> reihen() const {
    std::vector<std::string> r;
    bool zweiter = false, neu = true;
    for (size_t i = 0; i + 1 < z.size(); i += 2) {
      if (z[i] == "fuellepoly") zweiter = true;
      if (!zweiter) continue;
      if (z[i] == "positn") neu = true;
      if (z[i] == "typecs") {
        if (neu) r.emplace_back();
        neu = false;
        r.back() += z[i + 1];
      }
    }
    return r;
  }
  // x of each row's start (the positn before its first text).
  std::vector<double> reihenx() const {
    std::vector<double> r;
    bool zweiter = false;
    double x = 0;
    bool neu = true;
    for (size_t i = 0; i + 1 < z.size(); i += 2) {
      if (z[i] == "fuellepoly") zweiter = true;
      if (!zweiter) continue;
      if (z[i] == "positn") {
        x = zahl(z[i + 1], 0);
        neu = true;
      }
      if (z[i] == "typecs" && neu) {
        r.push_back(x);
        neu = false;
      }
    }
    return r;
  }
  int anzahl(const std::string& key) const {
    int n = 0;
    for (size_t i = 0; i < z.size(); i += 2) n += z[i] == key;
    return n;
  }
};

bool hat(const std::vector<std::string>& reihen, const std::string& r) {
  for (const std::string& s : reihen)
    if (s == r) return true;
  return false;
}

// Items of the shared dialog of the derived boxes.
constexpr int d_legende = 1, d_ueberschrift = 3, d_x = 5, d_y = 7, d_schrift = 9, d_zeilen = 11, d_prog = 12,
              d_norm = 13;

class Legenden : public ::testing::Test {
 protected:
  void SetUp() override {
    altordner = programmordner;
    altname = programmname;
    programmordner = dir.path().string() + "/";
    programmname = "Talvernoskarde";
    teilsicherheitskonzept = 5;
    ec7 = 6;
    modus_mebgs = 5;
    pfahlart = 5;
    freieeingabe = 5;
    berechnet = 0;
    bemessen = 6;
    geaendert = 0;
    normeintragen = 6;
    programmnameeintragen = 6;
    systemdarstellen = 5;
    farbig = 5;
    versionstext = "Talvernoskarde 1.0";
    datensatzbezeichnung.clear();
    datendatei.clear();
    multidruckdateiname.clear();
    blattbreite = 420;
    blatthoehe = 297;
    blattmassstab = 1;
    bildraum_xmin = 0;
    bildraum_xmax = 420.0 / 297;
    bildraum_ymin = 0;
    bildraum_ymax = 1;
    weltfenster_x1 = 0;
    weltfenster_x2 = 420;
    weltfenster_y1 = 0;
    weltfenster_y2 = 297;
    for (size_t i = 1; i <= 101; ++i) stifttabelle[i] = {0.2f, 0, 0, 0};
    wand = std::make_unique<tlaermwand>();
    mylaermwand = wand.get();
    beton = std::make_unique<tdin1054_neu>();
    mydin1054_neu = beton.get();
    stahl = std::make_unique<t_bodin_en1993>();  // on its built-in profile table
    mybodin_en1993 = stahl.get();
    programmordner = std::string(TVK_TEST_DATA) + "/../../resources/";
    wind = std::make_unique<twinddruecke>();
    mywinddruecke = wind.get();
    fortschritt = std::make_unique<tabbruchdialog>("Talvernoskarde", "", "");
    myabbruchdialog = fortschritt.get();
    legendenanlegen();
  }
  void TearDown() override {
    legendenfreigeben();
    if (tracedatei.isOpen()) tracedatei.close();
    kernzustand.ausgabegeraet = geraet_bildschirm;
    myabbruchdialog = nullptr;
    mywinddruecke = nullptr;
    mybodin_en1993 = nullptr;
    mydin1054_neu = nullptr;
    mylaermwand = nullptr;
    modus_mebgs = 6;
    berechnet = 0;
    bemessen = 6;
    dateinamenart = 0;
    keinedaten = 1;
    programmordner = altordner;
    programmname = altname;
  }

  Spur spur(tdateinamenlegende& b) {
    tracedatei.create(dir.file("vorlauf.stp"));
    grinit("", geraet_stapel, false, 297.0, blattmassstab);
    tracedatei.close();
    tracedatei.create(dir.file("t.stp"));
    b.paint();
    tracedatei.close();
    kernzustand.ausgabegeraet = geraet_bildschirm;
    return {zeilen(dir.file("t.stp"))};
  }

  void rechnen() {
    Skript still;
    ASSERT_TRUE(wand->hauptcalc());
  }

  // 2 pixels per mm on a client area of the sheet's height.
  static void pixelraster() {
    kernzustand.blattfaktor = 1;
    clientlinks = clientoben = 0;
    clienthoehe = 594;
    scrolloffsetx = scrolloffsety = 0;
    grundteiler = zoomteiler = 12768.0 / 594;
  }
  static int px(double x) { return int(2 * x + 0.5); }
  static int py(double y) { return int(594 - 2 * y + 0.5); }

  tvktest::TempDir dir;
  tvktest::Responder ruhe;  // no modal box ever waits for a user
  std::string altordner, altname;
  std::unique_ptr<tlaermwand> wand;
  std::unique_ptr<tdin1054_neu> beton;
  std::unique_ptr<t_bodin_en1993> stahl;
  std::unique_ptr<twinddruecke> wind;
  std::unique_ptr<tabbruchdialog> fortschritt;
};

}  // namespace

TEST_F(Legenden, JedeArtHatIhreEigenenVorgaben) {
  struct Fall {
    tdateinamenlegende* b;
    double x, y, mag;
    int zeilen;
    std::string ueberschrift;
  };
  // The places of the narrow (A4) sheet; the wide one has its own (below).
  const double altbreite = blattbreite;
  blattbreite = 210.0;
  for (tdateinamenlegende* b : {mydateinamenlegende, static_cast<tdateinamenlegende*>(myergebnislegende),
                                static_cast<tdateinamenlegende*>(myeingabedaten),
                                static_cast<tdateinamenlegende*>(mysummevlegende),
                                static_cast<tdateinamenlegende*>(mystahlbetonlegende),
                                static_cast<tdateinamenlegende*>(mywindlegende)})
    b->null();
  for (int runde = 0; runde < 2; ++runde) {
    for (const Fall& f : {Fall{mydateinamenlegende, 35, 283, 30, 8, ""},
                          Fall{myergebnislegende, 100, 70, 30, 20, "Ergebnisse:"},
                          Fall{myeingabedaten, 35, 70, 30, 14, "Eingabedaten:"},
                          Fall{mysummevlegende, 35, 271, 25, 25, "Nachweise Summe V"},
                          Fall{mystahlbetonlegende, 35, 271, 25, 13, ""},
                          Fall{mywindlegende, 35, 271, 25, 20, "Windlasten DIN EN 1991-1-4:2010-12"}}) {
      EXPECT_EQ(f.b->xleg, f.x) << f.ueberschrift;
      EXPECT_EQ(f.b->yleg, f.y) << f.ueberschrift;
      EXPECT_EQ(f.b->imag_leg, f.mag) << f.ueberschrift;
      EXPECT_EQ(f.b->anzzeilen, f.zeilen) << f.ueberschrift;
      EXPECT_EQ(f.b->ueberschrift, f.ueberschrift);
      EXPECT_EQ(f.b->boollegende, 5);
      EXPECT_EQ(f.b->mitrahmen, 5);
      // The second round after changes and null: each kind back to its own values.
      f.b->xleg = f.b->yleg = 1;
      f.b->anzzeilen = 99;
      f.b->boollegende = 6;
      f.b->ueberschrift = "x";
      f.b->null();
    }
  }
  // On the wide sheet the design box stands above the system drawing, the wind box on the left.
  blattbreite = 420.0;
  mystahlbetonlegende->null();
  mywindlegende->null();
  EXPECT_EQ(mystahlbetonlegende->xleg, 215.0);
  EXPECT_EQ(mystahlbetonlegende->yleg, 280.0);
  EXPECT_EQ(mywindlegende->yleg, 185.0);
  EXPECT_EQ(mywindlegende->imag_leg, 30.0);
  blattbreite = altbreite;
  EXPECT_EQ(mystahlbetonlegende->ueberschrift_beton, "Nachweis Beton");
  EXPECT_EQ(mystahlbetonlegende->ueberschrift_stahl, "Nachweis Stahl");
  EXPECT_EQ(dateinamenart, 0);
}

TEST_F(Legenden, DateinamenkastenZeilenUndRahmen) {
  tdateinamenlegende& b = *mydateinamenlegende;
  // Nothing to show: no drawing and no hit.
  EXPECT_TRUE(spur(b).leer());
  pixelraster();
  EXPECT_FALSE(b.finden(px(40), py(85)));

  datensatzbezeichnung = "Wand A7";
  EXPECT_EQ(spur(b).reihen(), (std::vector<std::string>{"Wand A7"}));
  datendatei = "/daten/projekt/wand.tvk_lsw";
  dateinamenart = 1;
  EXPECT_EQ(spur(b).reihen(), (std::vector<std::string>{"Wand A7", "Datei: wand.tvk_lsw"}));
  dateinamenart = 2;
  datensatzbezeichnung.clear();
  EXPECT_EQ(spur(b).reihen(), (std::vector<std::string>{"Datei: /daten/projekt/wand.tvk_lsw"}));
  // A multi-file print shows the file being printed.
  multidruckdateiname = "C:\\alt\\andere.tvk_lsw";
  dateinamenart = 1;
  EXPECT_EQ(spur(b).reihen(), (std::vector<std::string>{"Datei: andere.tvk_lsw"}));

  // The outline only with mitrahmen; the white background in both cases.
  Spur mit = spur(b);
  EXPECT_EQ(mit.anzahl("join"), 4);
  EXPECT_EQ(mit.anzahl("fuellepoly"), 1);
  b.mitrahmen = 6;
  Spur ohne = spur(b);
  EXPECT_EQ(ohne.anzahl("join"), 0);
  EXPECT_EQ(ohne.anzahl("fuellepoly"), 1);
  // The scratch colour is handed back.
  EXPECT_EQ(farbtabelle[100], (rcolor_ext{255, 255, 255}));
  farbtabelle[100] = {1, 2, 3};
  spur(b);
  EXPECT_EQ(farbtabelle[100], (rcolor_ext{1, 2, 3}));

  b.boollegende = 6;
  EXPECT_TRUE(spur(b).leer());
}

TEST_F(Legenden, SpaltenUndLeereZeilen) {
  tdateinamenlegende& b = *mydateinamenlegende;
  datensatzbezeichnung = "   ";  // blank: skipped, not counted
  datendatei = "a.tvk_lsw";
  dateinamenart = 1;
  Spur s = spur(b);
  EXPECT_EQ(s.reihen(), (std::vector<std::string>{"Datei: a.tvk_lsw"}));

  datensatzbezeichnung = "Beschreibung";
  b.anzzeilen = 1;  // every row in a column of its own
  s = spur(b);
  std::vector<double> x = s.reihenx();
  ASSERT_EQ(x.size(), 2u);
  EXPECT_EQ(x[0], 35);
  EXPECT_GT(x[1], x[0] + 10);
  EXPECT_NEAR(x[1], b.xrlegende - (b.xrlegende - x[1]), 1e-9);
  b.anzzeilen = 8;
  x = spur(b).reihenx();
  EXPECT_EQ(x, (std::vector<double>{35, 35}));
}

namespace {
// A box whose rows are two sample lines, as a derived box would write them.
class Linienkasten : public tdateinamenlegende {
 public:
  bool keineaktionfuermich() override { return false; }

 protected:
  void zeilen() override {
    zeichnelinie(2, 7, "Grundwasser");
    zeichnelinie(9, 1, "falsche Art");  // an unknown kind draws as kind 1
  }
};
}  // namespace

TEST_F(Legenden, MusterlinienAlsZeilen) {
  strichart = {0, 1, 3, 2};
  strichlaenge = {0, 2.5, 4.0, 6.0};
  stifttabelle[7] = {0.5f, 0, 0, 255};
  Linienkasten b;
  Spur s = spur(b);
  EXPECT_EQ(s.reihen(), (std::vector<std::string>{"Grundwasser", "falsche Art"}));
  std::vector<std::string> strich;
  for (size_t i = 0; i + 1 < s.z.size(); i += 2)
    if (s.z[i] == "setstrichelung") strich.push_back(s.z[i + 1]);
  // Per pass: the kind's dash, back to solid; two rows, two passes.
  ASSERT_EQ(strich.size(), 8u);
  EXPECT_EQ(strich[0], "3  4.00000000000000E+0000");
  EXPECT_EQ(strich[1], "0  3.00000000000000E+0000");
  EXPECT_EQ(strich[2], "1  2.50000000000000E+0000");
  EXPECT_GT(s.anzahl("setzestift"), 4);
  EXPECT_LT(b.yulegende, b.yleg - 2 * getzeilenhoehe());
}

TEST_F(Legenden, RahmenTrefferUndVerschieben) {
  tergebnislegende& b = *myergebnislegende;
  spur(b);
  // The frame lies one w left of and 1.5 lines above the text origin.
  EXPECT_LT(b.xllegende, b.xleg);
  EXPECT_GT(b.yolegende, b.yleg);
  EXPECT_GT(b.xrlegende, b.xleg);
  EXPECT_LT(b.yulegende, b.yleg);
  EXPECT_DOUBLE_EQ(b.legrandlinks, b.xllegende - b.xleg);
  EXPECT_DOUBLE_EQ(b.legrandoben, b.yolegende - b.yleg);

  pixelraster();
  const double xm = (b.xllegende + b.xrlegende) / 2, ym = (b.yulegende + b.yolegende) / 2;
  int32_t itab = -1;
  double x1 = 0, y1 = 0, dx = 0, dy = 0, ddx = 0, ddy = 0;
  b.findenfuerverschieben(itab, x1, y1, dx, dy, ddx, ddy, px(xm), py(ym), 0, 420.0 / 297, 0, 1, 0, 420, 0, 297);
  ASSERT_EQ(itab, 1);
  EXPECT_NEAR(x1, xm, 0.5);
  EXPECT_NEAR(y1, ym, 0.5);
  EXPECT_DOUBLE_EQ(dx, b.xrlegende - b.xllegende);
  EXPECT_DOUBLE_EQ(dy, b.yolegende - b.yulegende);
  EXPECT_DOUBLE_EQ(ddx, b.xllegende - x1);
  EXPECT_DOUBLE_EQ(ddy, b.yulegende - y1);
  b.findenfuerverschieben(itab, x1, y1, dx, dy, ddx, ddy, px(b.xrlegende + 2), py(ym), 0, 420.0 / 297, 0, 1, 0,
                          420, 0, 297);
  EXPECT_EQ(itab, 0);

  // After the move the next paint puts the frame's lower-left corner there;
  // the box keeps its size and pitch where the user puts it, over the system
  // drawing too.
  const double breite = b.xrlegende - b.xllegende, hoehe = b.yolegende - b.yulegende;
  b.xysetzen(200, 150);
  spur(b);
  EXPECT_EQ(b.laufweite, 1.0);
  EXPECT_EQ(b.schriftfaktor, 1.0);
  EXPECT_NEAR(b.xllegende, 200, 1e-9);
  EXPECT_NEAR(b.yulegende, 150, 1e-9);
  EXPECT_NEAR(b.xrlegende - b.xllegende, breite, 1e-9);
  EXPECT_NEAR(b.yolegende - b.yulegende, hoehe, 1e-9);

  // A double click inside opens the dialog; a hidden box is neither drawn nor hit.
  Skript s;
  const double xm2 = (b.xllegende + b.xrlegende) / 2, ym2 = (b.yulegende + b.yolegende) / 2;
  EXPECT_TRUE(b.finden(px(xm2), py(ym2)));
  ASSERT_EQ(s.dialoge.size(), 1u);
  EXPECT_EQ(s.dialoge[0].titel, "Ergebnisse");
  EXPECT_FALSE(b.finden(px(b.xllegende - 3), py(ym2)));
  b.boollegende = 6;
  EXPECT_FALSE(b.finden(px(xm2), py(ym2)));
  EXPECT_TRUE(spur(b).leer());
  EXPECT_EQ(s.dialoge.size(), 1u);
}

// Hidden member-design and wind boxes keep the frame of their last paint but
// are not opened by a click there.
TEST_F(Legenden, VerborgeneKaestenAntwortenNicht) {
  wind->anzahlergebnistexte = 1;
  wind->ergebnistexte = {"", "q\\tp\\e = 0.65 kN/m²"};
  beton->textefuerlegende.myadd("As = 12.3 cm²", 0);
  berechnet = 1;
  bemessen = 5;
  pixelraster();
  for (tdateinamenlegende* b : {static_cast<tdateinamenlegende*>(mywindlegende),
                                static_cast<tdateinamenlegende*>(mystahlbetonlegende)}) {
    ASSERT_FALSE(spur(*b).leer());
    const double xm = (b->xllegende + b->xrlegende) / 2, ym = (b->yulegende + b->yolegende) / 2;
    Skript s;
    EXPECT_TRUE(b->finden(px(xm), py(ym)));
    b->boollegende = 6;
    EXPECT_TRUE(spur(*b).leer());
    EXPECT_FALSE(b->finden(px(xm), py(ym)));
    EXPECT_EQ(s.dialoge.size(), 1u);
  }
}

TEST_F(Legenden, Ergebniszeilen) {
  tergebnislegende& b = *myergebnislegende;
  EXPECT_EQ(spur(b).reihen(), (std::vector<std::string>{"Ergebnisse:"}));
  rechnen();
  std::vector<std::string> r = spur(b).reihen();
  EXPECT_EQ(r, (std::vector<std::string>{
                   "Ergebnisse:",
                   "Gleitflächenwinkel J [°]: 1.62",
                   "Fugenlänge l [m]: " + reellzahltext(1, 2, double(wand->fugenlaenge)),
                   "Fläche A [m²]: " + reellzahltext(1, 2, double(wand->flaeche)),
                   "Erdwiderstand Eph,d / Eph,k [kN]: 550.1 / " + reellzahltext(1, 1, double(wand->eph_k)),
                   "Erdwiderstand Epv,k [kN]: " +
                       reellzahltext(1, 1,
                                     double(std::tan(wand->wandreibungswinkel() * 3.14159265358979323846 / 180) *
                                            wand->eph_k)),
                   "Gleichgewichtskraft Eph2,d /  Eph2,k [kN]: " + reellzahltext(1, 1, double(wand->eph2_d)) +
                       " / " + reellzahltext(1, 1, double(wand->eph2_k)),
                   "Dt für Summe H [m]: 0.83",
                   "Drehpunkttiefe [m]: 4.17",
                   "Moment Md [kN·m]: 315.1",
                   "in einer Tiefe von [m]: 1.87",
                   "Erforderliche Pfahllänge [m]: 5.00",
               }));

  // The correction rows: only with both factors unlike 1, cohesion only when there is some.
  struct Fall {
    long double reib, koh, c;
    int zusatz;
  };
  for (Fall f : {Fall{0.9L, 0.8L, 5, 3}, Fall{0.9L, 0.8L, 0, 2}, Fall{1, 0.8L, 5, 0}, Fall{0.9L, 1, 5, 0}}) {
    wand->mitkorrektur = 5;
    wand->korrektur_reib = f.reib;
    wand->korrektur_kkoh = f.koh;
    wand->kohaesion = f.c;
    std::vector<std::string> k = spur(b).reihen();
    EXPECT_EQ(k.size(), r.size() + size_t(f.zusatz)) << double(f.reib) << " " << double(f.koh);
    if (f.zusatz > 0) {
      EXPECT_EQ(k[4], "Erdwiderstand korrigiert");
      EXPECT_EQ(k[5], "Reibung: 0.900");
    }
    if (f.zusatz == 3) {
      EXPECT_EQ(k[6], "Kohäsion: 0.800");
    }
  }

  // Angles outside the 1987 coefficients: no correction, and a note instead.
  wand->reibungswinkel = 60;
  wand->wandreibung_passiv_neu = 1;
  wand->korrektur_reib = wand->korrektur_kkoh = 1;
  EXPECT_TRUE(hat(spur(b).reihen(), "Erdwiderstand nicht korrigiert (DIN 4085:1987 nicht anwendbar)"));

  teilsicherheitskonzept = 6;
  wand->mitkorrektur = 6;
  EXPECT_TRUE(hat(spur(b).reihen(), "max. Moment M [kN·m]: 315.1"));
}

TEST_F(Legenden, Eingabezeilen) {
  teingabedaten& b = *myeingabedaten;
  wand->hkraft_eingabe_staen = 0;
  wand->moment_eingabe_staen = 0;
  const std::string wrw = reellzahltext(1, 1, wand->wandreibungswinkel());
  EXPECT_EQ(spur(b).reihen(), (std::vector<std::string>{
                                  "Eingabedaten:",
                                  "mit Seitenkräften",
                                  "Böschungsneigung b [°]: 33.69",
                                  "Reibungswinkel j [°]: 30.00",
                                  "Kohäsion c [kN/m²]: 5.00",
                                  "Wichte g [kN/m³]: 20.00",
                                  "Wandreibungswinkel d [°]: " + wrw,
                                  "D Bohrpfahl [m]: 0.700",
                                  "gq [-]: 1.50",
                                  "gEp [-]: 1.40",
                                  "Horizontalkraft Hq,k [kN]: 52.60",
                                  "Moment Mq,k [kN·m]: 144.60",
                              }));

  // Version, standard, permanent loads, global safety, cross-section text, steel post.
  programmnameeintragen = 5;
  normeintragen = 5;
  wand->hkraft_eingabe_staen = 10;
  wand->moment_eingabe_staen = 20;
  std::vector<std::string> r = spur(b).reihen();
  ASSERT_GE(r.size(), 3u);
  EXPECT_EQ(r[0], "Talvernoskarde 1.0");
  EXPECT_EQ(r[1], "Eingabedaten:");
  EXPECT_EQ(r[2], "Norm:  DIN 1054:2005");
  EXPECT_TRUE(hat(r, "gg [-]: 1.35"));
  EXPECT_TRUE(hat(r, "Hq,k / Hg,k [kN]: 52.60 / 10.00"));
  EXPECT_TRUE(hat(r, "Mq,k / Mg,k [kN·m]: 144.60 / 20.00"));
  ec7 = 5;
  EXPECT_EQ(spur(b).reihen()[2], "Norm:  EC 7");

  teilsicherheitskonzept = 6;
  r = spur(b).reihen();
  EXPECT_EQ(r[2], "Norm:  DIN 1054 (alt)");
  EXPECT_TRUE(hat(r, "Faktor Kohäsion [-]: 0.50"));
  EXPECT_TRUE(hat(r, "Sicherheit [-]: 1.40"));
  EXPECT_FALSE(hat(r, "gq [-]: 1.50"));
  EXPECT_FALSE(hat(r, "gg [-]: 1.35"));

  modus_mebgs = 6;
  freieeingabe = 6;
  EXPECT_TRUE(hat(spur(b).reihen(), wand->getregelquerschnitttext()));
  modus_mebgs = 5;
  EXPECT_FALSE(hat(spur(b).reihen(), wand->getregelquerschnitttext()));

  pfahlart = 6;
  stahl->aktbohltraeger_1993.name = "IPE 300";
  stahl->aktbohltraeger_1993.breite_bohle = 150;
  r = spur(b).reihen();
  EXPECT_TRUE(hat(r, "IPE 300 (b = 0.150 m)"));
  EXPECT_FALSE(hat(r, "D Bohrpfahl [m]: 0.700"));
}

// A steel post whose profile is not as wide as the system the results came
// from: the row after the profile gives the width used; the same width as
// printed adds nothing.
TEST_F(Legenden, StahlprofilNenntDieBreiteDerBerechnung) {
  teingabedaten& b = *myeingabedaten;
  pfahlart = 6;
  stahl->aktbohltraeger_1993.name = "IPE 360";
  stahl->aktbohltraeger_1993.breite_bohle = 170;
  const struct {
    long double pfahlbreite;
    std::vector<std::string> zeilen;  // from the profile's row on
  } faelle[] = {
      {0.3L, {"IPE 360 (b = 0.170 m)", "Berechnung mit b = 0.300 m"}},
      {0.7L, {"IPE 360 (b = 0.170 m)", "Berechnung mit b = 0.700 m"}},
      {0.17L, {"IPE 360 (b = 0.170 m)"}},
      {0.1704L, {"IPE 360 (b = 0.170 m)"}},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(double(f.pfahlbreite));
    wand->pfahlbreite = f.pfahlbreite;
    const std::vector<std::string> r = spur(b).reihen();
    auto p = std::find(r.begin(), r.end(), f.zeilen.front());
    ASSERT_NE(p, r.end());
    ASSERT_LT(size_t(p - r.begin()) + f.zeilen.size(), r.size());
    EXPECT_EQ(std::vector<std::string>(p, p + ptrdiff_t(f.zeilen.size())), f.zeilen);
    EXPECT_EQ(p[ptrdiff_t(f.zeilen.size())].rfind("g", 0), 0u) << "the factors follow: " << p[ptrdiff_t(f.zeilen.size())];
  }
}

TEST_F(Legenden, BemessungszeilenBetonUndStahl) {
  tstahlbetonlegende& b = *mystahlbetonlegende;
  // No result lines: nothing.
  EXPECT_TRUE(b.keineaktionfuermich());
  EXPECT_TRUE(spur(b).leer());
  beton->textefuerlegende.myadd("As = 12.3 cm²", 0);
  beton->textefuerlegende.myadd("", 0);
  beton->textefuerlegende.myadd("wk = 0.2 mm", 0);
  // The design counts its lines only while it is valid.
  EXPECT_TRUE(spur(b).leer());
  bemessen = 5;
  // Only the heading until calculated.
  EXPECT_EQ(spur(b).reihen(), (std::vector<std::string>{"Nachweis Beton"}));
  berechnet = 1;
  EXPECT_EQ(spur(b).reihen(), (std::vector<std::string>{"Nachweis Beton", "As = 12.3 cm²", "wk = 0.2 mm"}));
  teilsicherheitskonzept = 6;
  EXPECT_TRUE(spur(b).leer());
  teilsicherheitskonzept = 5;

  // The steel post: its heading and the steel lines with markup.
  pfahlart = 6;
  EXPECT_TRUE(spur(b).leer());
  double mu = 0;
  stahl->lastfallbemessen(1, false, stahl->bohltraeger_1993[1], mu, 100, 50, -100, 10);
  ASSERT_GT(stahl->getanztextzeilen(), 2);
  bemessen = 6;
  EXPECT_EQ(spur(b).reihen(), (std::vector<std::string>{"Nachweis Stahl"}));
  bemessen = 5;
  std::vector<std::string> r = spur(b).reihen();
  ASSERT_GE(r.size(), 3u);
  EXPECT_EQ(r[0], "Nachweis Stahl");
  EXPECT_EQ(r[2], "MEd = 100.0 kN·m");  // "M\tEd\e = ..." written with markup

  Skript s;
  b.defmitdia();
  pfahlart = 5;
  b.defmitdia();
  ASSERT_EQ(s.dialoge.size(), 2u);
  EXPECT_EQ(s.dialoge[0].titel, "Nachweis Stahl");
  EXPECT_EQ(s.dialoge[0].texte.at(100 + d_ueberschrift), "Nachweis Stahl");
  EXPECT_EQ(s.dialoge[1].titel, "Nachweis Beton");
  EXPECT_EQ(s.dialoge[1].texte.at(100 + d_ueberschrift), "Nachweis Beton");
}

// The member-design box of a design whose crack-width check failed shows the
// failure as the dialog does; a limit the design's reinforcement keeps shows
// "nicht maßgebend" and no bar count.
TEST_F(Legenden, RissbreitennachweisAufDemBlatt) {
  tstahlbetonlegende& b = *mystahlbetonlegende;
  berechnet = 1;
  tdin1054_neu& d = *beton;
  d.myfuerkreis = 5;
  d.hoehe = d.breite = 0.7;
  d.bohrpfahlradius = 0.35;
  d.moment_d = 315.07;
  d.normkr_d = -91;
  d.querkr_d = 78.9;
  d.rissbreitennachweisfuehren = 5;
  d.protokollausfuehrlich = 6;
  d.moment_k = 10;  // in tension all over: no ratio keeps the limit
  d.normkr_k = 2000;
  Skript still;
  EXPECT_FALSE(d.berechnen());
  std::vector<std::string> r = spur(b).reihen();
  ASSERT_GE(r.size(), 3u);
  EXPECT_EQ(r[r.size() - 2], "Rissbreitennachweis:");
  EXPECT_EQ(r.back(), "Querschnitt hat unter Gebrauchslast nur Zugspannungen!");

  d.moment_k = 50;
  d.normkr_k = -68;
  EXPECT_TRUE(d.berechnen());
  r = spur(b).reihen();
  EXPECT_EQ(r.back(), "Rissbreitennachweis nicht maßgebend");
  for (const std::string& z : r) EXPECT_EQ(z.find("Erforderlich"), std::string::npos) << z;
}

TEST_F(Legenden, WindUndSummeV) {
  twindlegende& w = *mywindlegende;
  wind->anzahlergebnistexte = 2;
  wind->ergebnistexte = {"", "q\\tp\\e = 0.65 kN/m²", "w\\te\\e = 1.2 kN/m²"};
  EXPECT_EQ(spur(w).reihen(),
            (std::vector<std::string>{"Windlasten DIN EN 1991-1-4:2010-12", "qp = 0.65 kN/m²", "we = 1.2 kN/m²"}));
  modus_mebgs = 6;
  EXPECT_TRUE(spur(w).leer());
  EXPECT_TRUE(spur(*mysummevlegende).leer());
  EXPECT_TRUE(mysummevlegende->keineaktionfuermich());
}

TEST_F(Legenden, DialogDerErgebnisse) {
  tergebnislegende& b = *myergebnislegende;
  Skript s;
  s.schritte.push_back([](plat::Hwnd h) {
    Skript::tippe(h, d_ueberschrift, "Resultate");
    Skript::tippe(h, d_x, "12.5");
    Skript::tippe(h, d_y, "40");
    Skript::tippe(h, d_schrift, "2.5");
    Skript::tippe(h, d_zeilen, "1");
    Skript::klicke(h, 12);  // OK
  });
  EXPECT_TRUE(b.defmitdia());
  ASSERT_EQ(s.dialoge.size(), 1u);
  EXPECT_EQ(s.dialoge[0].titel, "Ergebnisse");
  EXPECT_EQ(s.dialoge[0].texte.at(100 + d_ueberschrift), "Ergebnisse:");
  EXPECT_EQ(s.dialoge[0].texte.at(100 + d_x), "   100.000");
  EXPECT_EQ(s.dialoge[0].texte.at(100 + d_schrift), "  3.0");
  EXPECT_EQ(s.dialoge[0].texte.at(100 + d_zeilen), "20");
  EXPECT_EQ(b.ueberschrift, "Resultate");
  EXPECT_EQ(b.xleg, 12.5);
  EXPECT_EQ(b.yleg, 40);
  EXPECT_EQ(b.imag_leg, 25);
  EXPECT_EQ(b.anzzeilen, 2);  // raised to the least
  EXPECT_EQ(geaendert, 1);

  geaendert = 0;
  s.schritte.push_back([](plat::Hwnd h) {
    Skript::tippe(h, d_x, "99");
    Skript::klicke(h, 13);  // Abbruch
  });
  EXPECT_FALSE(b.defmitdia());
  EXPECT_EQ(b.xleg, 12.5);
  EXPECT_EQ(geaendert, 0);

  // Unticked: only the switch; everything else greyed and kept.
  bool gesperrt = false;
  s.schritte.push_back([&](plat::Hwnd h) {
    Skript::tippe(h, d_x, "99");
    Skript::klicke(h, d_legende);
    gesperrt = !plat::isDlgItemEnabled(h, 100 + d_x) && !plat::isDlgItemEnabled(h, 100 + d_ueberschrift) &&
               !plat::isDlgItemEnabled(h, 102);
    Skript::klicke(h, 12);
  });
  EXPECT_TRUE(b.defmitdia());
  EXPECT_TRUE(gesperrt);
  EXPECT_EQ(b.boollegende, 6);
  EXPECT_EQ(b.xleg, 12.5);
}

TEST_F(Legenden, DialogDerEingabedatenUndDesDateinamens) {
  Skript s;
  s.schritte.push_back([](plat::Hwnd h) {
    Skript::tippe(h, d_zeilen, "0");
    Skript::klicke(h, d_prog);
    Skript::klicke(h, d_norm);
    Skript::klicke(h, 14);  // OK
  });
  EXPECT_TRUE(myeingabedaten->defmitdia());
  EXPECT_EQ(s.dialoge.back().titel, "Eingabedaten");
  EXPECT_EQ(myeingabedaten->anzzeilen, 1);
  EXPECT_EQ(programmnameeintragen, 5);
  EXPECT_EQ(normeintragen, 5);

  // "Dateiname": 1 switch, 3 x, 5 y, 7 size, 8 frame, 9..11 ohne/kurz/lang, 12 OK.
  tdateinamenlegende& d = *mydateinamenlegende;
  d.anzzeilen = 2;
  s.schritte.push_back([](plat::Hwnd h) {
    Skript::tippe(h, 3, "50");
    Skript::klicke(h, 8);
    Skript::klicke(h, 11);
    Skript::klicke(h, 12);
  });
  EXPECT_TRUE(d.defmitdia());
  EXPECT_EQ(s.dialoge.back().titel, "Dateiname");
  EXPECT_EQ(d.xleg, 50);
  EXPECT_EQ(d.mitrahmen, 6);
  EXPECT_EQ(dateinamenart, 2);
  EXPECT_EQ(d.anzzeilen, 5);
  s.schritte.push_back([](plat::Hwnd h) {
    Skript::klicke(h, 10);
    Skript::klicke(h, 12);
  });
  EXPECT_TRUE(d.defmitdia());
  EXPECT_EQ(dateinamenart, 1);
}

TEST_F(Legenden, LayoutZeilen) {
  const std::string datei = dir.file("l.txt");
  dateinamenart = 2;
  {
    plat::TextFile f;
    f.create(datei);
    myergebnislegende->save(f);
    f.close();
  }
  EXPECT_EQ(zeilen(datei), (std::vector<std::string>{"Ergebnisse:", " 3.00000000000000E+0001", "5",
                                                     " 1.00000000000000E+0002", " 7.00000000000000E+0001", "20",
                                                     "5", "2"}));

  tergebnislegende& a = *myergebnislegende;
  a.ueberschrift = "  Überschrift mit # und Blanks ";
  a.imag_leg = 27.5;
  a.boollegende = 6;
  a.xleg = -1.25;
  a.yleg = 300;
  a.anzzeilen = 3;
  a.mitrahmen = 6;
  dateinamenart = 1;
  {
    plat::TextFile f;
    f.create(datei);
    a.save(f);
    f.writeLine("danach");
    f.close();
  }
  dateinamenart = 0;
  teingabedaten b;
  {
    plat::TextFile f;
    f.openRead(datei);
    b.load(f);
    EXPECT_EQ(f.readLine(), "danach");
  }
  EXPECT_EQ(b.ueberschrift, a.ueberschrift);
  EXPECT_EQ(b.imag_leg, 27.5);
  EXPECT_EQ(b.boollegende, 6);
  EXPECT_EQ(b.xleg, -1.25);
  EXPECT_EQ(b.yleg, 300);
  EXPECT_EQ(b.anzzeilen, 3);
  EXPECT_EQ(b.mitrahmen, 6);
  EXPECT_EQ(dateinamenart, 1);

  // A damaged block or a row count below 1 is an I/O error; the box stays as it was.
  for (const std::vector<std::string>& z :
       {std::vector<std::string>{"Kopf", "x", "5", "1", "2", "3", "5", "0"},
        std::vector<std::string>{"Kopf", "30", "5", "1", "2", "0", "5", "0"},
        std::vector<std::string>{"Kopf", "30", "5", "1", "2", "-4", "5", "0"},
        std::vector<std::string>{"Kopf", "30", "5", "1"}}) {
    schreibe(datei, z);
    plat::TextFile f;
    f.openRead(datei);
    EXPECT_THROW(b.load(f), plat::IoError);
    EXPECT_EQ(b.ueberschrift, a.ueberschrift);
    EXPECT_EQ(b.anzzeilen, 3);
    EXPECT_EQ(b.xleg, -1.25);
    EXPECT_EQ(dateinamenart, 1);
  }
}

TEST_F(Legenden, AnlegenVerbindetBlattUndEinstellungen) {
  ASSERT_NE(mysystemlegende, nullptr);
  EXPECT_NE(blatthooks.windlegende, nullptr);
  EXPECT_NE(blatthooks.systemlegende_neu, nullptr);
  EXPECT_NE(blatthooks.ergebnislegende, nullptr);
  EXPECT_NE(einstellungsbloecke[eb_systemlegende].lesen, nullptr);
  EXPECT_NE(einstellungsbloecke[eb_dateinamenlegende].schreiben, nullptr);
  legendenfreigeben();
  EXPECT_EQ(mysystemlegende, nullptr);
  EXPECT_EQ(mywindlegende, nullptr);
  EXPECT_EQ(blatthooks.windlegende, nullptr);
  EXPECT_EQ(einstellungsbloecke[eb_systemlegende].lesen, nullptr);
  legendenanlegen();
}

// The whole sheet in the M DADA mode after the calculation and with a
// reinforced-concrete design line: system drawing and every box with values.
TEST_F(Legenden, BildDesBlatts) {
  rechnen();
  beton->textefuerlegende.myadd("erf. As = 12.3 cm²", 0);
  bemessen = 5;
  wind->anzahlergebnistexte = 2;
  wind->ergebnistexte = {"", "q\\tp\\e = 0.65 kN/m²", "w\\te\\e = 1.20 kN/m²"};
  datensatzbezeichnung = "Lärmschutzwand km 12.4";
  datendatei = "/daten/wand.tvk_lsw";
  dateinamenart = 1;
  programmnameeintragen = 5;
  normeintragen = 5;
  mydateinamenlegende->xleg = 130;
  mydateinamenlegende->yleg = 280;

  const int px_mm = 4;
  const int breite = 420 * px_mm, hoehe = 297 * px_mm;
  for (int modus : {5, 6}) {
    modus_mebgs = modus;
    plat::Hdc dc = plat::createImageDC(breite, hoehe);
    aktdc = dc;
    clientlinks = clientoben = 0;
    clientbreite = breite;
    clienthoehe = hoehe;
    scrolloffsetx = scrolloffsety = 0;
    bildschirmbreite = breite;
    bildschirmhoehe = hoehe;
    grundteiler = zoomteiler = 12768.0 / hoehe;
    keinedaten = 0;
    welchegraphik = geraet_bildschirm;
    windowsschriften = 5;
    grinit("", geraet_bildschirm, false, 297.0, blattmassstab);
    setzeschriftart(2, "Symbol");
    mysystemlegende->null();
    blattzeichnen("", false);
    std::filesystem::create_directories(TVK_TEST_OUTPUT);
    const std::string name = modus == 5 ? "/blatt_mdada.png" : "/blatt_ztv.png";
    EXPECT_TRUE(plat::saveDCImage(dc, std::string(TVK_TEST_OUTPUT) + name));
    // Ink inside the results box and the system drawing.
    auto tinte = [&](double x1, double y1, double x2, double y2) {
      int n = 0;
      for (int y = int((297 - y2) * px_mm); y < int((297 - y1) * px_mm); y += 2)
        for (int x = int(x1 * px_mm); x < int(x2 * px_mm); x += 2)
          n += plat::getPixel(dc, x, y) != plat::rgb(255, 255, 255);
      return n;
    };
    const tergebnislegende& e = *myergebnislegende;
    EXPECT_GT(tinte(e.xllegende, e.yulegende, e.xrlegende, e.yolegende), 500);
    const tsystemlegende& s = *mysystemlegende;
    EXPECT_GT(tinte(s.xleg, s.yleg, s.xleg + s.bleg, s.yleg + s.hleg), 2000);
    aktdc = nullptr;
    plat::deleteDC(dc);
  }
  stifteundregionenfreigeben();
  schriftslotsaufraeumen();
}

// The calculated sheet as DXF without any window, read by an independent
// reader (ezdxf): its audit finds nothing, the areas are SOLIDs, the
// entities carry their colours, no line is dashed twice, and the umlauts
// arrive through the code page. A picture of it goes to the test pictures.
TEST_F(Legenden, DxfDesBlattsLiestEinUnabhaengigerLeser) {
  rechnen();
  beton->textefuerlegende.myadd("erf. As = 12.3 cm²", 0);
  bemessen = 5;
  datensatzbezeichnung = "Lärmschutzwand km 12.4";
  datendatei = "/daten/wand.tvk_lsw";
  dateinamenart = 1;
  keinedaten = 0;
  windowsschriften = 5;
  mysystemlegende->null();
  const std::string datei = dir.file("blatt.dxf");
  ASSERT_TRUE(myoutdxf.Initplot(datei, 420, 297));
  welchegraphik = geraet_dxf;
  blattzeichnen(datei, true);
  welchegraphik = geraet_bildschirm;
  kernzustand.ausgabegeraet = geraet_bildschirm;
  ASSERT_TRUE(myoutdxf.closeplot());

  const std::vector<std::string> z = zeilen(datei);
  int solids = 0, texte = 0;
  bool umlaut = false;
  for (size_t i = 0; i + 1 < z.size(); i += 2) {
    solids += z[i] == "  0" && z[i + 1] == "SOLID";
    texte += z[i] == "  0" && z[i + 1] == "TEXT";
    umlaut = umlaut || (z[i] == "  1" && z[i + 1].find("Lärmschutzwand") != std::string::npos);
    EXPECT_FALSE(z[i] == "6" && z[i + 1] != "DURCHGEZOGEN") << z[i + 1];
  }
  EXPECT_GT(solids, 10);
  EXPECT_GT(texte, 20);
  EXPECT_TRUE(umlaut);

  std::filesystem::create_directories(TVK_TEST_OUTPUT);
  const std::string bild = std::string(TVK_TEST_OUTPUT) + "/blatt_dxf.png";
  std::filesystem::copy_file(datei, std::string(TVK_TEST_OUTPUT) + "/blatt.dxf",
                             std::filesystem::copy_options::overwrite_existing);
  const std::string befehl = "/usr/bin/python3 " + std::string(TVK_TEST_DATA) + "/dxfpruefen.py '" + datei + "' '" +
                             bild + "' > '" + dir.file("leser.txt") + "' 2>&1";
  const int rc = std::system(befehl.c_str());
  std::cout << plat::readFileBytes(dir.file("leser.txt"));
  EXPECT_EQ(rc, 0);
  stifteundregionenfreigeben();
  schriftslotsaufraeumen();
}

namespace {

// The input-data box at zoom 1 (the sheet's height on 800 pixels) and at zoom
// 2.5, written to the test picture folder for a look at its letter spacing.
TEST_F(Legenden, EingabedatenBeiZoom1Und2_5) {
  rechnen();
  const int hoehe = 800;
  for (double zoom : {1.0, 2.5}) {
    // Where the box lies: one paint of the whole sheet first.
    const double px_mm = zoom * hoehe / 297.0;
    const int breite = int(420 * px_mm) + 1;
    plat::Hdc dc = plat::createImageDC(breite, int(hoehe * zoom) + 1);
    aktdc = dc;
    clientlinks = clientoben = 0;
    clientbreite = breite;
    clienthoehe = int(hoehe * zoom) + 1;
    scrolloffsetx = scrolloffsety = 0;
    bildschirmbreite = breite;
    bildschirmhoehe = clienthoehe;
    grundteiler = 12768.0 / hoehe;
    zoomteiler = grundteiler / zoom;
    keinedaten = 0;
    welchegraphik = geraet_bildschirm;
    windowsschriften = 5;
    grinit("", geraet_bildschirm, false, 297.0, blattmassstab);
    blattzeichnen("", false);
    const teingabedaten& e = *myeingabedaten;
    ASSERT_LT(e.xllegende, e.xrlegende);
    const int rand = 4;
    const int x1 = int(e.xllegende * px_mm) - rand, x2 = int(e.xrlegende * px_mm) + rand;
    const int y1 = clienthoehe - int(e.yolegende * px_mm) - rand, y2 = clienthoehe - int(e.yulegende * px_mm) + rand;
    aktdc = nullptr;
    plat::deleteDC(dc);

    // The same sheet once more on an image of the box alone, scrolled to it.
    const int bb = x2 - x1, bh = y2 - y1;
    const int ganz = clienthoehe;
    plat::Hdc kasten = plat::createImageDC(bb, bh);
    aktdc = kasten;
    clientbreite = bildschirmbreite = bb;
    clienthoehe = bildschirmhoehe = bh;
    scrolloffsetx = x1;
    scrolloffsety = ganz - y1 - bh;
    grinit("", geraet_bildschirm, false, 297.0, blattmassstab);
    blattzeichnen("", false);
    int tinte = 0;
    for (int y = 0; y < bh; ++y)
      for (int x = 0; x < bb; ++x) tinte += plat::getPixel(kasten, x, y) != plat::rgb(255, 255, 255);
    EXPECT_GT(tinte, 200) << zoom;
    std::filesystem::create_directories(TVK_TEST_OUTPUT);
    const std::string name = zoom == 1.0 ? "/eingabedaten_zoom1.png" : "/eingabedaten_zoom2_5.png";
    EXPECT_TRUE(plat::saveDCImage(kasten, std::string(TVK_TEST_OUTPUT) + name));
    aktdc = nullptr;
    plat::deleteDC(kasten);
  }
  stifteundregionenfreigeben();
  schriftslotsaufraeumen();
}

}  // namespace

namespace {

// The text boxes of the sheet, each with its name.
std::vector<std::pair<std::string, tdateinamenlegende*>> kaesten() {
  return {{"Dateiname", mydateinamenlegende}, {"Ergebnisse", myergebnislegende},
          {"Eingabedaten", myeingabedaten},  {"Summe V", mysummevlegende},
          {"Stahlbeton", mystahlbetonlegende}, {"Windlasten", mywindlegende}};
}

// One paint of the sheet on an image of px_mm pixels per millimetre.
std::vector<plat::ColorRef> blattbild(int px_mm, const std::string& png = {}) {
  const int breite = int(blattbreite) * px_mm, hoehe = int(blatthoehe) * px_mm;
  plat::Hdc dc = plat::createImageDC(breite, hoehe);
  aktdc = dc;
  clientlinks = clientoben = 0;
  clientbreite = bildschirmbreite = breite;
  clienthoehe = bildschirmhoehe = hoehe;
  scrolloffsetx = scrolloffsety = 0;
  grundteiler = zoomteiler = 12768.0 / hoehe;
  keinedaten = 0;
  welchegraphik = geraet_bildschirm;
  windowsschriften = 5;
  grinit("", geraet_bildschirm, false, 297.0, blattmassstab);
  blattzeichnen("", false);
  std::vector<plat::ColorRef> b;
  b.reserve(size_t(breite) * size_t(hoehe));
  for (int y = 0; y < hoehe; ++y)
    for (int x = 0; x < breite; ++x) b.push_back(plat::getPixel(dc, x, y));
  if (!png.empty()) plat::saveDCImage(dc, png);
  aktdc = nullptr;
  plat::deleteDC(dc);
  return b;
}

// One paint of the sheet on an image of the frame of box l alone (with a
// margin), at px_mm pixels per millimetre: the sheet scrolled to the box.
struct Kastenbild {
  int breite = 0, hoehe = 0;
  std::vector<plat::ColorRef> p;
  int x0 = 0, y0 = 0;  // the sheet's pixel of the image's top-left corner
};
Kastenbild kastenbild(const tdateinamenlegende& l, int px_mm, const std::string& png) {
  Kastenbild b;
  const int rand = 4 * px_mm;
  const int ganz = int(blatthoehe) * px_mm;
  b.x0 = int(l.xllegende * px_mm) - rand;
  b.y0 = int((blatthoehe - l.yolegende) * px_mm) - rand;
  b.breite = int((l.xrlegende - l.xllegende) * px_mm) + 2 * rand;
  b.hoehe = int((l.yolegende - l.yulegende) * px_mm) + 2 * rand;
  plat::Hdc dc = plat::createImageDC(b.breite, b.hoehe);
  aktdc = dc;
  clientlinks = clientoben = 0;
  clientbreite = bildschirmbreite = b.breite;
  clienthoehe = bildschirmhoehe = b.hoehe;
  scrolloffsetx = b.x0;
  scrolloffsety = ganz - b.y0 - b.hoehe;
  grundteiler = zoomteiler = 12768.0 / ganz;
  keinedaten = 0;
  welchegraphik = geraet_bildschirm;
  windowsschriften = 5;
  grinit("", geraet_bildschirm, false, 297.0, blattmassstab);
  blattzeichnen("", false);
  b.p.reserve(size_t(b.breite) * size_t(b.hoehe));
  for (int y = 0; y < b.hoehe; ++y)
    for (int x = 0; x < b.breite; ++x) b.p.push_back(plat::getPixel(dc, x, y));
  plat::saveDCImage(dc, png);
  aktdc = nullptr;
  plat::deleteDC(dc);
  return b;
}

// Rows of a box's first column whose ink touches the row below: no blank
// pixel row between the baselines of row i and row i + 1.
std::vector<int> beruehrend(const tdateinamenlegende& l, const Kastenbild& b, int px_mm, size_t reihen) {
  const int innen = px_mm;  // clear of the frame's line
  const int xa = std::max(int(l.xllegende * px_mm) - b.x0 + innen, 0);
  const int xb = std::min(int(l.xrlegende * px_mm) - b.x0 - innen, b.breite - 1);
  auto grundlinie = [&](size_t i) { return int((blatthoehe - l.yleg + double(i) * l.zeilenabstand) * px_mm) - b.y0; };
  auto tinte = [&](int y) {
    for (int x = xa; x <= xb; ++x) {
      const plat::ColorRef c = b.p[size_t(y) * size_t(b.breite) + size_t(x)];
      // Antialiased edges count from a quarter of full ink on.
      if (int(c & 0xFF) + int((c >> 8) & 0xFF) + int((c >> 16) & 0xFF) < 3 * 192) return true;
    }
    return false;
  };
  std::vector<int> r;
  for (size_t i = 0; i + 1 < reihen; ++i) {
    bool frei = false;
    for (int y = std::max(grundlinie(i) + 2, 0); y <= std::min(grundlinie(i + 1) - 2, b.hoehe - 1) && !frei; ++y)
      frei = !tinte(y);
    if (!frei) r.push_back(int(i));
  }
  return r;
}

}  // namespace

namespace {

// The boxes shown in the last paint.
std::vector<std::pair<std::string, tdateinamenlegende*>> gezeigtekaesten() {
  std::vector<std::pair<std::string, tdateinamenlegende*>> r;
  for (auto [n, k] : kaesten())
    if (!k->keineaktionfuermich() && k->xrlegende > k->xllegende) r.push_back({n, k});
  return r;
}

// Every box shown lies inside the sheet's frame and clear of the system
// drawing and of every other box.
void kaestenfrei(const std::string& wo) {
  SCOPED_TRACE(wo);
  const auto gezeigt = gezeigtekaesten();
  ASSERT_GE(gezeigt.size(), 2u);
  const tsystemlegende& s = *mysystemlegende;
  for (size_t i = 0; i < gezeigt.size(); ++i) {
    const auto& [n, a] = gezeigt[i];
    EXPECT_GE(a->xllegende, rand_links) << n;
    EXPECT_LE(a->xrlegende, blattbreite - rand_rechts) << n;
    EXPECT_GE(a->yulegende, rand_unten) << n;
    EXPECT_LE(a->yolegende, blatthoehe - rand_oben) << n;
    const bool neben = a->xrlegende <= s.xleg || s.xleg + s.bleg <= a->xllegende || a->yolegende <= s.yleg ||
                       s.yleg + s.hleg <= a->yulegende;
    EXPECT_TRUE(neben) << n << " covers the system drawing: x " << a->xllegende << ".." << a->xrlegende << " y "
                       << a->yulegende << ".." << a->yolegende;
    for (size_t j = i + 1; j < gezeigt.size(); ++j) {
      const tdateinamenlegende& b = *gezeigt[j].second;
      const bool frei = a->xrlegende <= b.xllegende || b.xrlegende <= a->xllegende || a->yolegende <= b.yulegende ||
                        b.yolegende <= a->yulegende;
      EXPECT_TRUE(frei) << n << " covers " << gezeigt[j].first;
    }
  }
}

}  // namespace

// Run by the test below in a process of its own whose font configuration
// holds only the faces named in TVK_SCHRIFTPROBE ("breit": the Liberation
// faces, the sheet's Arial drawn 15 % wider): the sheet's boxes take the size
// of their texts in the face actually drawn, so none covers another, every
// text lies whole inside its frame, and where a box would cross the frame,
// the system drawing or another box its text is set narrower instead.
TEST_F(Legenden, SchriftprobeEinesProzesses) {
  const char* probe = std::getenv("TVK_SCHRIFTPROBE");
  if (!probe) GTEST_SKIP() << "run by KaestenPassenZuJederSchrift";
  if (std::string(probe) == "breit") plat::setFaceWidthForTesting("Arial", 115);
  std::cout << "Arial=" << plat::fontFaceUsed("Arial") << "\n";
  rechnen();
  // A new data set as the program makes it, on both sheets and at two
  // resolutions: with the faces the set-up installs no box needs fitting.
  normeintragen = 5;
  for (int modus : {5, 6}) {
    modus_mebgs = modus;
    blattbreite = modus == 5 ? 420.0 : 210.0;
    bildraum_xmax = blattbreite / blatthoehe;
    weltfenster_x2 = blattbreite;
    legendenstandardlage();
    for (int px_mm : {2, 4}) {
      blattbild(px_mm);
      const std::string wo = std::string(modus == 5 ? "A3" : "A4") + " neu, " + std::to_string(px_mm) + " px/mm";
      kaestenfrei(wo);
      if (std::string(probe) == "liberation")
        for (auto [n, k] : gezeigtekaesten()) {
          EXPECT_EQ(k->laufweite, 1.0) << wo << " " << n;
          EXPECT_EQ(k->schriftfaktor, 1.0) << wo << " " << n;
        }
    }
  }
  beton->textefuerlegende.myadd("erf. As = 12.3 cm²", 0);
  bemessen = 5;
  wind->anzahlergebnistexte = 2;
  wind->ergebnistexte = {"", "q\\tp\\e = 0.65 kN/m²", "w\\te\\e = 1.20 kN/m²"};
  datensatzbezeichnung = "Lärmschutzwand km 12.4";
  datendatei = "/daten/wand.tvk_lsw";
  dateinamenart = 1;
  programmnameeintragen = 5;
  normeintragen = 5;
  const int px_mm = 2;
  for (int modus : {5, 6}) {
    SCOPED_TRACE(modus);
    modus_mebgs = modus;
    blattbreite = modus == 5 ? 420.0 : 210.0;
    bildraum_xmax = blattbreite / blatthoehe;
    weltfenster_x2 = blattbreite;
    legendenstandardlage();
    std::filesystem::create_directories(TVK_TEST_OUTPUT);
    const std::string name = std::string(TVK_TEST_OUTPUT) + "/blatt_schriften_" + probe + (modus == 5 ? "_a3" : "_a4") +
                             ".png";
    const std::vector<plat::ColorRef> mit = blattbild(px_mm, name);
    // No box covers another, the system drawing or the frame.
    const auto gezeigt = gezeigtekaesten();
    ASSERT_GE(gezeigt.size(), 4u);
    kaestenfrei("alle Zeilen");
    // The sheet without its boxes: all the boxes add lies inside their frames.
    std::vector<int32_t> an;
    for (auto [n, k] : kaesten()) an.push_back(k->boollegende);
    for (auto [n, k] : kaesten()) k->boollegende = 6;
    const std::vector<plat::ColorRef> ohne = blattbild(px_mm);
    const int breite = int(blattbreite) * px_mm;
    std::vector<int> innen(gezeigt.size(), 0);
    int aussen = 0;
    for (size_t p = 0; p < mit.size(); ++p) {
      if (mit[p] == ohne[p]) continue;
      const int x = int(p % size_t(breite)), y = int(p / size_t(breite));
      bool drin = false;
      for (size_t k = 0; k < gezeigt.size(); ++k) {
        const tdateinamenlegende& l = *gezeigt[k].second;
        if (x >= int(l.xllegende * px_mm) - 2 && x <= int(l.xrlegende * px_mm) + 2 &&
            y >= int((blatthoehe - l.yolegende) * px_mm) - 2 && y <= int((blatthoehe - l.yulegende) * px_mm) + 2) {
          ++innen[k];
          drin = true;
        }
      }
      aussen += !drin;
    }
    EXPECT_EQ(aussen, 0) << "ink of the boxes outside their frames";
    for (size_t k = 0; k < gezeigt.size(); ++k) EXPECT_GT(innen[k], 50) << gezeigt[k].first;
    size_t i = 0;
    for (auto [n, k] : kaesten()) k->boollegende = an[i++];
    // Line spacing, large enough to see a touch: each row of a box is a band
    // of its own, no descender (nor subscript) reaches the row below.
    std::vector<size_t> reihen;
    for (auto [n, k] : gezeigt) reihen.push_back(spur(*k).reihen().size());
    blattbild(px_mm);  // the frames of a paint on the screen again
    int zeilenzaehler = 0;
    for (size_t g = 0; g < gezeigt.size(); ++g) {
      const auto& [n, k] = gezeigt[g];
      const size_t erwartet = std::min(reihen[g], size_t(std::max(k->anzzeilen, 1)));
      const int fein = 3;
      const std::string png = std::string(TVK_TEST_OUTPUT) + "/kasten_" + probe + (modus == 5 ? "_a3_" : "_a4_") +
                              std::to_string(zeilenzaehler++) + ".png";
      const Kastenbild b = kastenbild(*k, fein, png);
      ASSERT_GT(k->zeilenabstand, 0) << n;
      std::string liste;
      for (int z : beruehrend(*k, b, fein, erwartet)) liste += " " + std::to_string(z);
      EXPECT_EQ(liste, "") << n << ": rows whose ink touches the next row (" << png << ")";
    }
  }
  stifteundregionenfreigeben();
  schriftslotsaufraeumen();
}

// The boxes with only DejaVu installed, with the Liberation faces that stand
// in for the sheet's Arial, and with those drawn 15 % wider: each set-up in a
// process of its own with a font configuration of just those folders.
TEST(LegendenSchriften, KaestenPassenZuJederSchrift) {
  struct Aufbau {
    const char* name;
    std::vector<const char*> ordner;
    const char* arial;  // the face the sheet's Arial is drawn in
  };
  const Aufbau aufbauten[] = {
      {"dejavu", {"/usr/share/fonts/truetype/dejavu"}, "DejaVu Sans"},
      {"liberation", {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype/liberation2"}, "Liberation Sans"},
      {"breit", {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype/liberation2"}, "Liberation Sans"},
  };
  tvktest::TempDir dir;
  for (const Aufbau& a : aufbauten) {
    SCOPED_TRACE(a.name);
    for (const char* o : a.ordner)
      if (!std::filesystem::exists(o)) GTEST_SKIP() << o << " missing";
    std::vector<std::string> conf = {"<?xml version=\"1.0\"?>", "<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">",
                                     "<fontconfig>"};
    for (const char* o : a.ordner) conf.push_back(std::string("  <dir>") + o + "</dir>");
    conf.push_back("  <cachedir>" + dir.file(std::string("cache_") + a.name) + "</cachedir>");
    conf.push_back("</fontconfig>");
    const std::string datei = dir.file(std::string(a.name) + ".conf");
    tvktest::schreibe(datei, conf);
    const std::string ausgabe = dir.file(std::string(a.name) + ".txt");
    const std::string selbst = std::filesystem::read_symlink("/proc/self/exe").string();
    // The child runs its one test whichever shard of the suite this is.
    const std::string befehl = "env -u GTEST_TOTAL_SHARDS -u GTEST_SHARD_INDEX FONTCONFIG_FILE='" + datei + "' TVK_SCHRIFTPROBE=" + a.name + " '" + selbst +
                               "' --gtest_filter=Legenden.SchriftprobeEinesProzesses > '" + ausgabe + "' 2>&1";
    const int rc = std::system(befehl.c_str());
    const std::vector<std::string> z = zeilen(ausgabe);
    std::string alles;
    for (const std::string& s : z) alles += s + "\n";
    EXPECT_EQ(rc, 0) << alles;
    EXPECT_NE(alles.find(std::string("Arial=") + a.arial), std::string::npos) << alles;
    EXPECT_NE(alles.find("[  PASSED  ] 1 test"), std::string::npos) << alles;
  }
}
