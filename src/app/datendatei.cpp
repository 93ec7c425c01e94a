#include "app/datendatei.h"

#include <cmath>
#include <optional>

#include "app/blattglobale.h"
#include "app/datensatzschalter.h"
#include "app/legenden.h"
#include "app/systemlegende.h"
#include "calc/bodin1993.h"
#include "calc/din1054.h"
#include "calc/laermwand.h"
#include "calc/nachweisverttrag.h"
#include "calc/winddruecke.h"
#include "dialogs/diavemo.h"
#include "dialogs/wasistneu.h"
#include "platform/textfile.h"
#include "platform/window.h"
#include "util/dateidialoge.h"
#include "util/dateien.h"
#include "util/globale.h"
#include "util/gutil.h"
#include "util/meldung.h"
#include "util/schriftslots.h"
#include "util/stifte.h"
#include "util/dateifelder.h"
#include "util/zahltext.h"
#include "util/zuletzt.h"

tdatendateikopcad datendateikopcad;
// Layer n in bit n - 1; all twenty visible.
int32_t kopcad_zuerstbits = 0, kopcad_darstellenbits = (1 << 20) - 1;
std::vector<std::string> kopcad_block;

namespace {

constexpr int32_t stifttabellengroesse = 101;
constexpr int32_t schreibstifte = 10;
constexpr size_t bezeichnungslaenge = 100;


// ---- Writing -----------------------------------------------------------------

std::string reell(double v) { return reellzahltext(0, 0, v); }
std::string reell(long double v) { return reell(static_cast<double>(v)); }
std::string ganz(int32_t v) { return ganzzahltext(v, 0); }
std::string farbe(const rcolor_ext& c) { return ganz(c.r) + " " + ganz(c.g) + " " + ganz(c.b); }
// A real written as the nearest whole number.
std::string gerundet(double v) {
  if (!std::isfinite(v) || std::fabs(v) > 2147483647.0) return reell(v);
  return ganz(static_cast<int32_t>(std::lround(v)));
}

// ---- Reading -----------------------------------------------------------------


bool mitraute(const std::string& zeile) { return zeile.find('#') != std::string::npos; }
std::string feld(const std::string& zeile, int n) { return trimmeleerzeichen(textfeld(zeile, n, '#')); }
// Field n of a field line; a field that is no number leaves the target.
void feldganz(const std::string& zeile, int n, int32_t& ziel) { textzuganzzahl(feld(zeile, n), ziel, false); }
void feldreell(const std::string& zeile, int n, double& ziel) {
  double v = 0;
  if (textzureell(feld(zeile, n), v, false) && std::isfinite(v)) ziel = v;
}
void feldreell(const std::string& zeile, int n, long double& ziel) {
  double v = static_cast<double>(ziel);
  feldreell(zeile, n, v);
  if (v != static_cast<double>(ziel)) ziel = v;
}

// ---- The objects the file is made of ----------------------------------------

void objektepruefen() {
  if (!mylaermwand || !mywinddruecke || !mybodin_en1993 || !mydin1054_neu || !mynachweisverttrag || !mysystemlegende ||
      !mydateinamenlegende || !myergebnislegende || !myeingabedaten || !mysummevlegende || !mystahlbetonlegende ||
      !mywindlegende)
    throw plat::IoError("Datensatz nicht vollständig angelegt");
}

bool kopcadgesichert() { return !datendateikopcad.gesichert || datendateikopcad.gesichert(); }
int32_t zuerstbits() { return datendateikopcad.zuerstbits ? datendateikopcad.zuerstbits() : kopcad_zuerstbits; }
int32_t darstellenbits() {
  return datendateikopcad.darstellenbits ? datendateikopcad.darstellenbits() : kopcad_darstellenbits;
}
void setzezuerstbits(int32_t v) {
  if (datendateikopcad.setzezuerstbits)
    datendateikopcad.setzezuerstbits(v);
  else
    kopcad_zuerstbits = v;
}
void setzedarstellenbits(int32_t v) {
  if (datendateikopcad.setzedarstellenbits)
    datendateikopcad.setzedarstellenbits(v);
  else
    kopcad_darstellenbits = v;
}

void kopcadleeren() {
  if (datendateikopcad.leeren) {
    datendateikopcad.leeren();
  } else {
    kopcad_block.clear();
    kopcad_darstellenbits = (1 << 20) - 1;
  }
}

// ---- Everything a load may change, to put back after a failed one ----------

template <class T>
struct tkopie {
  T* ziel = nullptr;
  std::optional<T> wert;
  void sichern(T* p) {
    ziel = p;
    if (p) wert.emplace(*p);
  }
  void zurueck() const {
    if (ziel && wert) *ziel = *wert;
  }
};

struct tdatenstand {
  tkopie<tlaermwand> wand;
  tkopie<t_bodin_en1993> stahl;
  tkopie<tdin1054_neu> beton;
  tkopie<tnachweisverttrag> vertikal;
  tkopie<tsystemlegende> system;
  tkopie<tdateinamenlegende> dateiname;
  tkopie<tergebnislegende> ergebnis;
  tkopie<teingabedaten> eingabe;
  tkopie<tsummevlegende> summev;
  tkopie<tstahlbetonlegende> stahlbeton;
  tkopie<twindlegende> windbox;
  // The wind object cannot be copied as a whole (it owns its pictures).
  int32_t windzone = 0, windregion = 0, windbereich = 0, windanzahl = 0;
  std::string windtext;
  std::vector<std::string> windtexte;

  int32_t teilsicherheitskonzept = 0, ec7 = 0, modus_mebgs = 0, freieeingabe = 0, bemessen = 0;
  uint8_t berechnet = 0;
  std::string versionstext;
  int32_t pfahlart = 0, kennwertedirekt = 0;
  double spitzendruck_qbk = 0, mantelreibung_qsk = 0, drucksonde_qc = 0, scherfestigkeit_cuk = 0;
  double mantelreibung_ab_okpfahl = 0;
  int32_t summev_fuehren = 0, summev_berechnet = 0;
  double summev_nk = 0, summev_nk_kopie = 0, summev_mue = 0, mobep_kraft = 0, pfahleigengewicht_gk = 0;
  double mantelreibung_wert = 0, reibungsfaktor_pfahl_boden = 0, wichte_beton = 0;
  int32_t mitmantelreibung = 0, mitmobep = 0;

  int32_t mitschneidkanten = 0, normeintragen = 0, programmnameeintragen = 0, rueckgaengigmoeglich = 0;
  int32_t datensatz_aktuell = 0, summev_mantelflaeche = 0, farbig = 0, reserveschalter = 0, systemdarstellen = 0;
  std::array<double, 11> reservewerte{};
  std::array<double, 7> reservewerte_datei{};
  double reservewert_datei2 = 0, blattzusatzwert = 0;
  std::optional<plat::LogFont> schrift0;
  std::string datensatzbezeichnung;
  std::array<int32_t, 4> strichart{};
  std::array<double, 4> strichlaenge{};
  rcolor_ext blattfarbe, farbe_grau;
  std::array<rstifttype_ext, 102> stifte{};
  double rand_links = 0, rand_rechts = 0, rand_unten = 0, rand_oben = 0;
  double blattbreite = 0, blatthoehe = 0, blattmassstab = 0;
  int32_t dateinamenart = 0, boeschunglinks = 0;

  int32_t kopcadzuerst = 0, kopcaddarstellen = 0;
  std::vector<std::string> kopcadblock;
  std::function<void()> kopcadzurueck;

  void sichern() {
    wand.sichern(mylaermwand);
    stahl.sichern(mybodin_en1993);
    beton.sichern(mydin1054_neu);
    vertikal.sichern(mynachweisverttrag);
    system.sichern(mysystemlegende);
    dateiname.sichern(mydateinamenlegende);
    ergebnis.sichern(myergebnislegende);
    eingabe.sichern(myeingabedaten);
    summev.sichern(mysummevlegende);
    stahlbeton.sichern(mystahlbetonlegende);
    windbox.sichern(mywindlegende);
    if (const twinddruecke* w = mywinddruecke) {
      windzone = w->meinezone;
      windregion = w->binnenland_kueste_nordsee;
      windbereich = w->wandbereiche;
      windanzahl = w->anzahlergebnistexte;
      windtext = w->ergebnistext;
      windtexte = w->ergebnistexte;
    }

    teilsicherheitskonzept = ::teilsicherheitskonzept;
    ec7 = ::ec7;
    modus_mebgs = ::modus_mebgs;
    freieeingabe = ::freieeingabe;
    bemessen = ::bemessen;
    berechnet = ::berechnet;
    versionstext = ::versionstext;
    pfahlart = ::pfahlart;
    kennwertedirekt = ::kennwertedirekt;
    spitzendruck_qbk = ::spitzendruck_qbk;
    mantelreibung_qsk = ::mantelreibung_qsk;
    drucksonde_qc = ::drucksonde_qc;
    scherfestigkeit_cuk = ::scherfestigkeit_cuk;
    mantelreibung_ab_okpfahl = ::mantelreibung_ab_okpfahl;
    summev_fuehren = ::summev_fuehren;
    summev_berechnet = ::summev_berechnet;
    summev_nk = ::summev_nk;
    summev_nk_kopie = ::summev_nk_kopie;
    summev_mue = ::summev_mue;
    mobep_kraft = ::mobep_kraft;
    pfahleigengewicht_gk = ::pfahleigengewicht_gk;
    mantelreibung_wert = ::mantelreibung_wert;
    reibungsfaktor_pfahl_boden = ::reibungsfaktor_pfahl_boden;
    wichte_beton = ::wichte_beton;
    mitmantelreibung = ::mitmantelreibung;
    mitmobep = ::mitmobep;

    mitschneidkanten = ::mitschneidkanten;
    normeintragen = ::normeintragen;
    programmnameeintragen = ::programmnameeintragen;
    rueckgaengigmoeglich = ::rueckgaengigmoeglich;
    datensatz_aktuell = ::datensatz_aktuell;
    summev_mantelflaeche = ::summev_mantelflaeche;
    farbig = ::farbig;
    reserveschalter = ::reserveschalter;
    systemdarstellen = ::systemdarstellen;
    reservewerte = ::reservewerte;
    reservewerte_datei = ::reservewerte_datei;
    reservewert_datei2 = ::reservewert_datei2;
    blattzusatzwert = ::blattzusatzwert;
    if (schriftlogfont[0]) schrift0 = *schriftlogfont[0];
    datensatzbezeichnung = ::datensatzbezeichnung;
    strichart = ::strichart;
    strichlaenge = ::strichlaenge;
    blattfarbe = ::blattfarbe;
    farbe_grau = ::farbe_grau;
    stifte = stifttabelle;
    rand_links = ::rand_links;
    rand_rechts = ::rand_rechts;
    rand_unten = ::rand_unten;
    rand_oben = ::rand_oben;
    blattbreite = ::blattbreite;
    blatthoehe = ::blatthoehe;
    blattmassstab = ::blattmassstab;
    dateinamenart = ::dateinamenart;
    boeschunglinks = ::boeschunglinks;

    kopcadzuerst = kopcad_zuerstbits;
    kopcaddarstellen = kopcad_darstellenbits;
    kopcadblock = kopcad_block;
    if (datendateikopcad.sichern) kopcadzurueck = datendateikopcad.sichern();
  }

  void zurueck() const {
    wand.zurueck();
    stahl.zurueck();
    beton.zurueck();
    vertikal.zurueck();
    system.zurueck();
    dateiname.zurueck();
    ergebnis.zurueck();
    eingabe.zurueck();
    summev.zurueck();
    stahlbeton.zurueck();
    windbox.zurueck();
    if (twinddruecke* w = mywinddruecke) {
      w->meinezone = windzone;
      w->binnenland_kueste_nordsee = windregion;
      w->wandbereiche = windbereich;
      w->anzahlergebnistexte = windanzahl;
      w->ergebnistext = windtext;
      w->ergebnistexte = windtexte;
    }

    ::teilsicherheitskonzept = teilsicherheitskonzept;
    ::ec7 = ec7;
    ::modus_mebgs = modus_mebgs;
    ::freieeingabe = freieeingabe;
    ::bemessen = bemessen;
    ::berechnet = berechnet;
    ::versionstext = versionstext;
    ::pfahlart = pfahlart;
    ::kennwertedirekt = kennwertedirekt;
    ::spitzendruck_qbk = spitzendruck_qbk;
    ::mantelreibung_qsk = mantelreibung_qsk;
    ::drucksonde_qc = drucksonde_qc;
    ::scherfestigkeit_cuk = scherfestigkeit_cuk;
    ::mantelreibung_ab_okpfahl = mantelreibung_ab_okpfahl;
    ::summev_fuehren = summev_fuehren;
    ::summev_berechnet = summev_berechnet;
    ::summev_nk = summev_nk;
    ::summev_nk_kopie = summev_nk_kopie;
    ::summev_mue = summev_mue;
    ::mobep_kraft = mobep_kraft;
    ::pfahleigengewicht_gk = pfahleigengewicht_gk;
    ::mantelreibung_wert = mantelreibung_wert;
    ::reibungsfaktor_pfahl_boden = reibungsfaktor_pfahl_boden;
    ::wichte_beton = wichte_beton;
    ::mitmantelreibung = mitmantelreibung;
    ::mitmobep = mitmobep;

    ::mitschneidkanten = mitschneidkanten;
    ::normeintragen = normeintragen;
    ::programmnameeintragen = programmnameeintragen;
    ::rueckgaengigmoeglich = rueckgaengigmoeglich;
    ::datensatz_aktuell = datensatz_aktuell;
    ::summev_mantelflaeche = summev_mantelflaeche;
    ::farbig = farbig;
    ::reserveschalter = reserveschalter;
    ::systemdarstellen = systemdarstellen;
    ::reservewerte = reservewerte;
    ::reservewerte_datei = reservewerte_datei;
    ::reservewert_datei2 = reservewert_datei2;
    ::blattzusatzwert = blattzusatzwert;
    if (schrift0) {
      if (schriftlogfont[0]) *schriftlogfont[0] = *schrift0;
    } else {
      schriftlogfont[0].reset();
    }
    ::datensatzbezeichnung = datensatzbezeichnung;
    ::strichart = strichart;
    ::strichlaenge = strichlaenge;
    ::blattfarbe = blattfarbe;
    ::farbe_grau = farbe_grau;
    stifttabelle = stifte;
    ::rand_links = rand_links;
    ::rand_rechts = rand_rechts;
    ::rand_unten = rand_unten;
    ::rand_oben = rand_oben;
    ::blattbreite = blattbreite;
    ::blatthoehe = blatthoehe;
    ::blattmassstab = blattmassstab;
    ::dateinamenart = dateinamenart;
    ::boeschunglinks = boeschunglinks;

    kopcad_zuerstbits = kopcadzuerst;
    kopcad_darstellenbits = kopcaddarstellen;
    kopcad_block = kopcadblock;
    if (kopcadzurueck) kopcadzurueck();
  }
};

// ---- The file ----------------------------------------------------------------

void schreiben(plat::TextFile& f) {
  objektepruefen();
  tlaermwand& w = *mylaermwand;
  f.writeLine(datendateikennung);
  mynachweisverttrag->save(f);
  mybodin_en1993->save(f);
  f.writeLine(mystahlbetonlegende->ueberschrift_beton);
  f.writeLine(mystahlbetonlegende->ueberschrift_stahl);
  mywinddruecke->save(f);
  for (double v : {summev_nk, summev_nk_kopie, reibungsfaktor_pfahl_boden, mantelreibung_ab_okpfahl, mantelreibung_wert,
                   mobep_kraft, pfahleigengewicht_gk, wichte_beton})
    f.writeLine(reell(v));
  for (int32_t v : {summev_berechnet, summev_fuehren, summev_mantelflaeche, mitmantelreibung, mitmobep})
    f.writeLine(ganz(v));
  f.writeLine(reell(w.faktorkohaesion));
  f.writeLine(ganz(zuerstbits()) + " # " + ganz(darstellenbits()) + " # ");
  f.writeLine(ganz(teilsicherheitskonzept));
  f.writeLine(reell(w.gamma_q));
  f.writeLine(ganz(freieeingabe));
  f.writeLine(ganz(bemessen));
  mydin1054_neu->save(f);
  f.writeLine(ganz(ec7) + " # " + ganz(normeintragen) + " # " + reell(summev_mue) + " # " +
              reell(w.moment_eingabe_staen) + " # " + reell(w.hkraft_eingabe_staen) + " # " + reell(w.gamma_g) + " # " +
              ganz(pfahlart) + " # " + reell(w.vkraft_eingabe_verke) + " # " + reell(w.vkraft_eingabe_staen) + " # ");
  f.writeLine(ganz(programmnameeintragen) + " # " + versionstext + " # ");
  f.writeLine(ganz(modus_mebgs));
  f.writeLine(ganz(datensatz_aktuell));
  for (size_t i = 1; i <= 10; ++i) reservewerte[i] = -1.0;
  for (size_t i = 1; i <= 10; ++i) f.writeLine(gerundet(reservewerte[i]));
  schriftslotschreiben(f, 0);
  f.writeLine(ganz(farbig));
  f.writeLine(ganz(reserveschalter));
  f.writeLine(reell(reservewert_datei2));
  f.writeLine(datensatzbezeichnung);
  f.writeLine(berechnet != 0 ? "1" : "0");
  for (size_t i = 1; i <= 3; ++i) f.writeLine(ganz(strichart[i]) + " " + reell(strichlaenge[i]));
  f.writeLine(farbe(blattfarbe));
  f.writeLine(ganz(schreibstifte));
  for (size_t i = 1; i <= size_t(schreibstifte); ++i) {
    const rstifttype_ext& s = stifttabelle[i];
    f.writeLine(ganz(s.r) + " " + ganz(s.g) + " " + ganz(s.b) + " " + reell(static_cast<double>(s.penwidth)));
  }
  f.writeLine(farbe(farbe_grau));
  f.writeLine(ganz(systemdarstellen));
  for (double v : {rand_links, rand_rechts, rand_unten, rand_oben, blattzusatzwert, blattbreite, blatthoehe})
    f.writeLine(reell(v));
  f.writeLine(ganz(mitschneidkanten));
  for (size_t i : {3, 4, 5, 6, 1, 2}) f.writeLine(reell(reservewerte_datei[i]));
  myergebnislegende->save(f);
  myeingabedaten->save(f);
  mysummevlegende->save(f);
  mystahlbetonlegende->save(f);
  mysystemlegende->save(f);
  mydateinamenlegende->save(f);
  w.save(f);
  mywindlegende->save(f);
  if (datendateikopcad.speichern) {
    datendateikopcad.speichern(f);
  } else {
    for (const std::string& z : kopcad_block) f.writeLine(z);
  }
}

// The version 1..6 of a magic line; 0 for any other text.
int32_t dateiversion(const std::string& zeile) {
  for (int32_t v = 1; v <= 6; ++v)
    if (zeile == "Talvernoskarde Dtstz " + ganz(v) + ".0") return v;
  return 0;
}

// The values a file of any version starts from.
void zuruecksetzen() {
  rueckgaengigmoeglich = 0;
  myergebnislegende->null();
  myeingabedaten->null();
  mysummevlegende->null();
  mystahlbetonlegende->null();
  mywindlegende->null();
  mitschneidkanten = 5;
  ec7 = 6;
  normeintragen = 6;
  programmnameeintragen = 6;
  versionstext.clear();
  summev_berechnet = 6;
  summev_fuehren = 6;
  summev_mantelflaeche = 5;
  summev_nk = 0;
  summev_nk_kopie = 0;
  mitmantelreibung = 6;
  mitmobep = 6;
  reibungsfaktor_pfahl_boden = 1.0;
  mantelreibung_ab_okpfahl = 2.0;
  mantelreibung_wert = 70.0;
  mobep_kraft = 0;
  pfahleigengewicht_gk = 0;
  wichte_beton = 25.0;
  summev_mue = -1.0;
  mylaermwand->moment_eingabe_staen = 0;
  mylaermwand->hkraft_eingabe_staen = 0;
  mylaermwand->gamma_g = 1.35L;
  mywinddruecke->init();
  pfahlart = 5;
  mybodin_en1993->null();
  mylaermwand->vkraft_eingabe_verke = 0;
  mylaermwand->vkraft_eingabe_staen = 0;
  mynachweisverttrag->null();
}

void lesen(plat::TextFile& f, int32_t v) {
  tlaermwand& w = *mylaermwand;
  if (v >= 6) mynachweisverttrag->load(f);
  if (v >= 5) {
    mybodin_en1993->load(f);
    mystahlbetonlegende->ueberschrift_beton = f.readLine();
    mystahlbetonlegende->ueberschrift_stahl = f.readLine();
  }
  if (v >= 4) mywinddruecke->load(f);
  if (v >= 3) {
    for (double* z : {&summev_nk, &summev_nk_kopie, &reibungsfaktor_pfahl_boden, &mantelreibung_ab_okpfahl,
                      &mantelreibung_wert, &mobep_kraft, &pfahleigengewicht_gk, &wichte_beton})
      *z = liesreell(f);
    for (int32_t* z : {&summev_berechnet, &summev_fuehren, &summev_mantelflaeche, &mitmantelreibung, &mitmobep})
      *z = liesganz(f);
  }
  mitmantelreibung = 6;

  w.faktorkohaesion = liesreell(f);
  if (w.faktorkohaesion < 0) w.faktorkohaesion = 1.0L;

  std::string zeile = f.readLine();
  if (mitraute(zeile)) {
    int32_t a = zuerstbits(), b = darstellenbits();
    feldganz(zeile, 1, a);
    feldganz(zeile, 2, b);
    setzezuerstbits(a);
    setzedarstellenbits(b);
  } else {
    int32_t a = 0;
    textzuganzzahl(trimmeleerzeichen(zeile), a, true);
    if (a > 0) setzezuerstbits(a);
  }

  teilsicherheitskonzept = liesganz(f);
  if (teilsicherheitskonzept < 0) teilsicherheitskonzept = 6;
  w.gamma_q = liesreell(f);
  if (w.gamma_q < 0) w.gamma_q = 1.5L;
  freieeingabe = liesganz(f);
  if (freieeingabe < 0) freieeingabe = 5;
  bemessen = liesganz(f);
  if (bemessen < 0) bemessen = 6;
  if (v >= 2) mydin1054_neu->load(f);

  zeile = f.readLine();
  if (mitraute(zeile)) {
    feldganz(zeile, 1, ec7);
    feldganz(zeile, 2, normeintragen);
    feldreell(zeile, 3, summev_mue);
    feldreell(zeile, 4, w.moment_eingabe_staen);
    feldreell(zeile, 5, w.hkraft_eingabe_staen);
    feldreell(zeile, 6, w.gamma_g);
    feldganz(zeile, 7, pfahlart);
    feldreell(zeile, 8, w.vkraft_eingabe_verke);
    feldreell(zeile, 9, w.vkraft_eingabe_staen);
  } else {
    textzuganzzahl(trimmeleerzeichen(zeile), ec7, true);
  }
  w.vkraft_eingabe_verke = 0;
  w.vkraft_eingabe_staen = 0;
  if (ec7 < 0) ec7 = 6;

  zeile = f.readLine();
  if (mitraute(zeile)) {
    int32_t p = 0;
    if (textzuganzzahl(feld(zeile, 1), p, false)) {
      programmnameeintragen = p;
      if (p > 0) versionstext = feld(zeile, 2);
    }
  }

  modus_mebgs = liesganz(f);
  if (modus_mebgs < 0) modus_mebgs = 6;
  datensatz_aktuell = liesganz(f);
  if (datensatz_aktuell < 0) datensatz_aktuell = 6;
  for (size_t i = 1; i <= 10; ++i) reservewerte[i] = liesreell(f);
  schriftslotlesen(f, 0);
  farbig = liesganz(f);
  reserveschalter = liesganz(f);
  reservewert_datei2 = liesreell(f);
  datensatzbezeichnung = f.readLine();
  berechnet = liesganz(f) == 1 ? 1 : 0;
  for (size_t i = 1; i <= 3; ++i) {
    const std::vector<std::string> z = zeilenwoerter(f, 2);
    strichart[i] = ganzwort(z[0]);
    const double l = reellwort(z[1]);
    // The kernel steps through a dash pattern element by element: a vanishing
    // length would never end a line.
    if (l < 0.0 || (l > 0.0 && l < 0.01) || l > 1000.0) dateiungeeignet("Strichlänge " + z[1]);
    strichlaenge[i] = l;
  }
  blattfarbe = liesfarbe(f);
  // The pen table has 101 entries; a longer list is no file of ours.
  const int32_t n = liesganz(f);
  if (n < 0 || n > stifttabellengroesse) dateiungeeignet("Anzahl der Stifte " + ganz(n));
  for (int32_t i = 1; i <= n; ++i) {
    const std::vector<std::string> z = zeilenwoerter(f, 4);
    rstifttype_ext s;
    s.r = bytewort(z[0]);
    s.g = bytewort(z[1]);
    s.b = bytewort(z[2]);
    const double breite = reellwort(z[3]);
    if (breite < 0.0 || breite > 1000.0) dateiungeeignet("Stiftbreite " + z[3]);
    s.penwidth = static_cast<float>(breite);
    stifttabelle[size_t(i)] = s;
  }
  farbe_grau = liesfarbe(f);
  systemdarstellen = liesganz(f);
  for (double* z : {&rand_links, &rand_rechts, &rand_unten, &rand_oben, &blattzusatzwert, &blattbreite, &blatthoehe})
    *z = liesreell(f);
  // A sheet the kernel cannot map is no file of ours.
  if (!(blattbreite > 0.0) || !(blatthoehe > 0.0)) dateiungeeignet("Blattgröße");
  mitschneidkanten = liesganz(f);
  for (size_t i : {3, 4, 5, 6, 1, 2}) reservewerte_datei[i] = liesreell(f);

  myergebnislegende->load(f);
  myeingabedaten->load(f);
  // A box an older file has no place for gets the default place of the file's sheet.
  if (v >= 3) {
    mysummevlegende->load(f);
    mystahlbetonlegende->load(f);
  } else {
    mysummevlegende->null();
    mystahlbetonlegende->null();
  }
  mysystemlegende->load(f, v);
  mydateinamenlegende->load(f);
  w.load(f);
  if (v >= 4)
    mywindlegende->load(f);
  else
    mywindlegende->null();

  if (datendateikopcad.laden) {
    datendateikopcad.laden(f);
  } else {
    std::vector<std::string> block;
    while (!f.eof()) block.push_back(f.readLine());
    kopcad_block = std::move(block);
  }
}

void nachbearbeiten() {
  // The global safety concept does not go with the M DADA mode.
  if (teilsicherheitskonzept == 6 && modus_mebgs == 5) {
    modus_mebgs = 6;
    berechnet = 0;
    bemessen = 6;
    summev_berechnet = 6;
  }
  // An old data set is converted to the ZTV mode on an upright A4 sheet.
  if (datensatz_aktuell == 6) {
    datensatz_aktuell = 5;
    pfahlart = 5;
    blattbreite = 210.0;
    blatthoehe = 297.0;
    teilsicherheitskonzept = 5;
    ec7 = 5;
    modus_mebgs = 6;
    mylaermwand->mitseiten = 5;
    berechnet = 0;
    bemessen = 6;
    summev_berechnet = 6;
    myergebnislegende->null();
    myeingabedaten->null();
    mysummevlegende->null();
    mystahlbetonlegende->null();
    mywindlegende->null();
    mysystemlegende->null();
  }
}

// What a complete load computes from the values read.
void nachrechnen() {
  mynachweisverttrag->summe_v_EAU(false, false, static_cast<double>(mylaermwand->tief + mylaermwand->deltatief));
  if (modus_mebgs != 6) mywinddruecke->edit_calc(false, false);
}

void ungeeignetmelden() { dialogmeldungton("Fehler", "Datei ungeeignet !|", "  OK  |", 1, 0); }

void blattneuzeichnen() {
  if (blattfenster && plat::isWindow(blattfenster)) plat::invalidateRect(blattfenster, true);
}

// The text cut to n characters (not bytes: the text is UTF-8).
std::string zeichenkuerzen(const std::string& s, size_t n) {
  size_t zeichen = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
      if (zeichen == n) return s.substr(0, i);
      ++zeichen;
    }
  }
  return s;
}

std::string rechtsgetrimmt(const std::string& s) {
  size_t e = s.find_last_not_of(' ');
  return e == std::string::npos ? std::string() : s.substr(0, e + 1);
}

}  // namespace

void datendateischreiben(const std::string& name) {
  plat::TextFile f;
  try {
    textdateineu(f, name);
    schreiben(f);
    f.close();
  } catch (...) {
    if (f.isOpen()) f.abandon();
    throw;
  }
}

bool datendateilesen(const std::string& name) {
  plat::TextFile f;
  int32_t v = 0;
  try {
    objektepruefen();
    textdateioeffnen(f, name, 1);
    v = dateiversion(f.readLine());
  } catch (const plat::IoError&) {
    v = 0;
  }
  if (v == 0) return false;

  tdatenstand vorher;
  vorher.sichern();
  try {
    kopcadleeren();
    zuruecksetzen();
    lesen(f, v);
    f.close();
  } catch (const std::exception&) {
    // A damaged file (or one beyond what memory holds) changes nothing.
    vorher.zurueck();
    return false;
  }
  nachbearbeiten();
  return true;
}

bool datenspeichern(bool speichernunter, bool fuerdrucken) {
  // A name that could not be written does not become the data set's name.
  const std::string altedatei = datendatei, altemaske = datendatei_maske;
  if (speichernunter || !dateiexistiert(datendatei) || !dateibeschreibbar(datendatei)) {
    if (!dateispeichernunter(datendatei_maske, datendatei)) return false;
  }
  try {
    datendateischreiben(datendatei);
  } catch (const plat::IoError&) {
    speicherfehler(datendatei);
    datendatei = altedatei;
    datendatei_maske = altemaske;
    return false;
  }
  geaendert = 0;
  if (!fuerdrucken) {
    zuletzteintragen(datendatei);
    blattneuzeichnen();
  }
  return true;
}

bool datenladen(bool namenehmen, bool ohnefrage, bool fuerdrucken) {
  struct massstab {
    ~massstab() { blattmassstab = blatthoehe / blatthoehe_bezug; }
  } immer;
  const std::string altedatei = datendatei;
  if (!ohnefrage) {
    if (geaendert != 0 || !kopcadgesichert()) {
      if (dialogmeldungton("Bestätigen", "Daten verändert !!!!|Dennoch neue Datei laden ?|", "  ja  | nein |", 1, 0) ==
          2)
        return false;
    }
    if (!namenehmen) {
      if (!dateiwaehlen(datendatei_maske, datendatei)) return false;
    } else if (!dateiexistiert(datendatei)) {
      dialogmeldungton("Fehler", "Datei|" + datendatei + "|existiert nicht!|", "OK      |", 1, 0);
      return false;
    }
  }
  if (!datendateilesen(datendatei)) {
    // Saving now must not overwrite the refused file with the old data set.
    datendatei = altedatei;
    ungeeignetmelden();
    return false;
  }
  nachrechnen();
  geaendert = 0;
  if (!fuerdrucken) zuletzteintragen(datendatei);
  return true;
}

bool neuerdatensatz(bool nurbeschreibung) {
  if (keinedaten != 0 && mywasistneu) mywasistneu->whatsnew(false);
  const rdatensatzschalter alt = rdatensatzschalter::aktuell();

  if (!nurbeschreibung && (geaendert != 0 || !kopcadgesichert())) {
    if (dialogmeldung("Bestätigen", "Daten noch nicht gesichert !|Wollen Sie fortfahren ?|", "ja      |nein    |", 1,
                      0) == 2)
      return false;
  }

  if (!mydiavemo) return false;
  for (;;) {
    tdiavemo& d = *mydiavemo;
    d.init(blattfenster, nurbeschreibung ? "Datensatzbezeichnung" : "Neuer Datensatz", 0);
    // The description is the user's own text: never translated.
    const int32_t i_text = d.addlang(0, 30, zeichenkuerzen(datensatzbezeichnung, bezeichnungslaenge), 4, 40,
                                     int32_t(bezeichnungslaenge), 1);
    d.addumrahmung(0, 30, nurbeschreibung ? 45 : schalterrahmenbreite, 30, "Datensatzbezeichnung:", 0);
    // A new data set chooses its mode; the description alone keeps it.
    rschalterknoepfe schalter;
    const int32_t yknoepfe = nurbeschreibung ? 90 : schalteranbieten(d, 90, schalter) + 10;
    const int32_t i_ok = d.add(0, yknoepfe, "OK         ", 8, 0);
    d.add(150, yknoepfe, "Abbruch         ", 7, 0);
    if (i_ok == 0 || d.doit(false) != i_ok) {
      alt.setzen();
      return false;
    }
    datensatzbezeichnung = rechtsgetrimmt(zeichenkuerzen(d.gettxt(i_text), bezeichnungslaenge));
    if (!nurbeschreibung) schalterlesen(d, schalter);
    if (teilsicherheitskonzept == 6 && modus_mebgs == 5) {
      fehlermeldung("Globalsicherheitskonzept und M DADA geht nicht !", false);
      modus_mebgs = 6;
      continue;
    }
    break;
  }

  if (!nurbeschreibung) datendatei = freierdateiname(datendatei_maske);
  schalterfolgen(alt);
  return true;
}

void datensatzbeschreibung() {
  neuerdatensatz(true);
  blattneuzeichnen();
}
