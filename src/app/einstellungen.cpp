#include "app/einstellungen.h"

#include <cmath>
#include <optional>
#include <vector>

#include "app/blattglobale.h"
#include "app/shellglobale.h"
#include "calc/din1054.h"
#include "calc/laermwand.h"
#include "calc/nachweisverttrag.h"
#include "dialogs/diavemo.h"
#include "dialogs/satzdialog.h"
#include "dialogs/smartik.h"
#include "platform/dc.h"
#include "platform/window.h"
#include "plot/kern.h"
#include "plot/texte.h"
#include "util/dateidialoge.h"
#include "util/dateien.h"
#include "util/globale.h"
#include "util/gutil.h"
#include "util/schriftslots.h"
#include "util/stifte.h"
#include "util/systemabfragen.h"
#include "util/dateifelder.h"
#include "util/zahltext.h"

std::array<teinstellungsblock, eb_anzahl> einstellungsbloecke{};

namespace {

constexpr int stifttabellengroesse = 101;


std::string reell(double v) { return reellzahltext(0, 0, v); }
std::string ganz(int32_t v) { return ganzzahltext(v, 0); }
std::string farbe(const rcolor_ext& c) { return ganz(c.r) + " " + ganz(c.g) + " " + ganz(c.b); }

// Everything the settings file changes, so that a damaged file leaves the
// values as they were.
struct tstand {
  std::array<int32_t, 4> strichart{};
  std::array<double, 4> strichlaenge{};
  int32_t symbolleiste = 0, spalten = 0;
  std::optional<plat::LogFont> schrift0;
  rcolor_ext blattfarbe, farbe_grau;
  int32_t farbig = 0, systemdarstellen = 0, mitschneidkanten = 0, windowsschriften = 0;
  double rand_links = 0, rand_rechts = 0, rand_unten = 0, rand_oben = 0;
  double blattzusatzwert = 0, blattbreite = 0, blatthoehe = 0;
  std::array<rstifttype_ext, 102> stifte{};

  void sichern() {
    strichart = ::strichart;
    strichlaenge = ::strichlaenge;
    if (mysmarty) {
      symbolleiste = mysmarty->symbolleiste;
      spalten = mysmarty->spalten;
    }
    if (schriftlogfont[0]) schrift0 = *schriftlogfont[0];
    blattfarbe = ::blattfarbe;
    farbe_grau = ::farbe_grau;
    farbig = ::farbig;
    systemdarstellen = ::systemdarstellen;
    mitschneidkanten = ::mitschneidkanten;
    windowsschriften = ::windowsschriften;
    rand_links = ::rand_links;
    rand_rechts = ::rand_rechts;
    rand_unten = ::rand_unten;
    rand_oben = ::rand_oben;
    blattzusatzwert = ::blattzusatzwert;
    blattbreite = ::blattbreite;
    blatthoehe = ::blatthoehe;
    stifte = stifttabelle;
  }
  void zurueck() const {
    ::strichart = strichart;
    ::strichlaenge = strichlaenge;
    if (mysmarty) {
      mysmarty->symbolleiste = symbolleiste;
      mysmarty->spalten = spalten;
    }
    if (schrift0 && schriftlogfont[0]) *schriftlogfont[0] = *schrift0;
    ::blattfarbe = blattfarbe;
    ::farbe_grau = farbe_grau;
    ::farbig = farbig;
    ::systemdarstellen = systemdarstellen;
    ::mitschneidkanten = mitschneidkanten;
    ::windowsschriften = windowsschriften;
    ::rand_links = rand_links;
    ::rand_rechts = rand_rechts;
    ::rand_unten = rand_unten;
    ::rand_oben = rand_oben;
    ::blattzusatzwert = blattzusatzwert;
    ::blattbreite = blattbreite;
    ::blatthoehe = blatthoehe;
    stifttabelle = stifte;
  }
};

// The tool-bar block is three lines; without a tool bar it is passed over.
void symbolleistelesen(plat::TextFile& f) {
  if (mysmarty) {
    mysmarty->read(f);
  } else {
    for (int i = 0; i < 3; ++i) f.readLine();
  }
}

void symbolleisteschreiben(plat::TextFile& f) {
  if (mysmarty) {
    mysmarty->write(f);
  } else {
    f.writeLine("SMI_IKONKENNUNG01");
    f.writeLine("2");
    f.writeLine("1");
  }
}

void blatteinstellungenschreiben(plat::TextFile& f) {
  f.writeLine(einstellungskennung);
  for (int i = 1; i <= 3; ++i) f.writeLine(ganz(strichart[size_t(i)]) + " " + reell(strichlaenge[size_t(i)]));
  symbolleisteschreiben(f);
  schriftslotschreiben(f, 0);
  f.writeLine(farbe(blattfarbe));
  f.writeLine(ganz(farbig));
  f.writeLine(farbe(farbe_grau));
  for (double v : {rand_links, rand_rechts, rand_unten, rand_oben, blattzusatzwert, blattbreite, blatthoehe})
    f.writeLine(reell(v));
  f.writeLine(ganz(systemdarstellen));
  for (const teinstellungsblock& b : einstellungsbloecke)
    if (b.schreiben) b.schreiben(f);
  f.writeLine(ganz(mitschneidkanten));
  f.writeLine(ganz(windowsschriften));
  f.writeLine(ganz(einstellungsstifte));
  for (int i = 1; i <= einstellungsstifte; ++i) {
    const rstifttype_ext& s = stifttabelle[size_t(i)];
    f.writeLine(ganz(s.r) + " " + ganz(s.g) + " " + ganz(s.b) + " " + reell(s.penwidth));
  }
}

void blattmassenachladen() {
  blattmassstab = blatthoehe / blatthoehe_bezug;
  if (blattfenster) plat::invalidateRect(blattfenster, true);
}

}  // namespace

void blatteinstellungenlesen(plat::TextFile& f) {
  tstand vorher;
  vorher.sichern();
  try {
    for (int i = 1; i <= 3; ++i) {
      std::vector<std::string> w = zeilenwoerter(f, 2, true);
      strichart[size_t(i)] = ganzwort(w[0]);
      strichlaenge[size_t(i)] = reellwort(w[1]);
    }
    symbolleistelesen(f);
    schriftslotlesen(f, 0);
    blattfarbe = liesfarbe(f, true);
    farbig = liesganz(f, true);
    farbe_grau = liesfarbe(f, true);
    for (double* v : {&rand_links, &rand_rechts, &rand_unten, &rand_oben, &blattzusatzwert, &blattbreite, &blatthoehe})
      *v = liesreell(f, true);
    // A sheet the kernel cannot map is no file of ours.
    if (!(blattbreite > 0.0) || !(blatthoehe > 0.0)) dateiungeeignet("Blattgröße");
    systemdarstellen = liesganz(f, true);
    for (const teinstellungsblock& b : einstellungsbloecke)
      if (b.lesen) b.lesen(f);
    mitschneidkanten = liesganz(f, true);
    windowsschriften = liesganz(f, true);
    // The pen table has 101 entries; a longer list is no file of ours.
    int32_t n = liesganz(f, true);
    if (n < 0 || n > stifttabellengroesse) dateiungeeignet("Anzahl der Stifte " + ganz(n));
    for (int32_t i = 1; i <= n; ++i) {
      std::vector<std::string> w = zeilenwoerter(f, 4, true);
      rstifttype_ext s;
      s.r = bytewort(w[0]);
      s.g = bytewort(w[1]);
      s.b = bytewort(w[2]);
      double breite = reellwort(w[3]);
      if (breite < 0.0 || breite > 1000.0) dateiungeeignet("Stiftbreite " + w[3]);
      s.penwidth = float(breite);
      stifttabelle[size_t(i)] = s;
    }
  } catch (...) {
    vorher.zurueck();
    throw;
  }
  blattmassstab = blatthoehe / blatthoehe_bezug;
}

bool einstellungendateilesen(const std::string& name, bool meldung) {
  if (!meldung && !dateiexistiert(name)) return false;
  plat::TextFile f;
  bool gelesen = false;
  try {
    textdateioeffnen(f, name, 1);
    if (f.readLine() == einstellungskennung) {
      blatteinstellungenlesen(f);
      gelesen = true;
    }
  } catch (const plat::IoError&) {
  }
  if (!gelesen && meldung)
    dialogmeldungton("Fehler", "Datei nicht vom geeigneten Typ !|", "  OK  |", 1, 0);
  return gelesen;
}

bool einstellungendateischreiben(const std::string& name) {
  plat::TextFile f;
  try {
    f.create(name);
    blatteinstellungenschreiben(f);
    f.close();
    return true;
  } catch (const plat::IoError&) {
    if (f.isOpen()) f.abandon();
  }
  speicherfehler(name);
  return false;
}

void standardeinstellungenlesen() {
  if (einstellungendateilesen(alg_datei, false)) blattmassenachladen();
}

bool blatteinstellungenladen() {
  std::string pfad = alg_maske, name = alg_datei;
  if (!dateiwaehlen(pfad, name)) return false;
  if (!einstellungendateilesen(name, true)) return false;
  blattmassenachladen();
  return true;
}

void blatteinstellungenspeichern() {
  std::string pfad = alg_maske, name = alg_datei;
  if (!dateispeichernunter(pfad, name)) return;
  einstellungendateischreiben(name);
}

void standardwerte() {
  programmstart(true, true);
  kernzustand = tkernzustand{};
  // The picture dialog offers the raster formats only.
  mitpdfbildern = false;
  mitdxfbildern = false;

  kennwertedirekt = 6;
  pfahlart = 5;
  summev_mue = -1.0;
  summev_berechnet = 6;
  datensatz_aktuell = 5;
  modus_mebgs = 6;
  summev_fuehren = 5;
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
  programmnameeintragen = 6;

  versionstext = programmname + " / " + "Merkblatt-Version 1.00" + " / " + "02.10.2018";

  ec7 = stichtag2012erreicht() ? 5 : 6;
  normeintragen = 5;
  rueckgaengigmoeglich = 0;
  berechnet = 0;
  bemessen = 6;
  teilsicherheitskonzept = 5;
  freieeingabe = 5;

  blattfarbe = {250, 250, 255};
  reserveschalter = 5;
  reservewert_datei2 = 0.1;
  kontextmenuetext.clear();  // the full menu fills it

  blattbreite = modus_mebgs == 5 ? 420.0 : 210.0;
  blatthoehe = 297.0;
  welchegraphik = 0;
  farbe_grau = {192, 192, 192};

  satzdialogstandardtitel = programmname;
  systemdarstellen = 5;

  clienthoehe = bildschirmhoehe;
  grundteiler = std::trunc(12768.0 / double(clienthoehe > 0 ? clienthoehe : 1)) + 2.0;

  // The line-printer settings are read here once printing exists.

  geaendert = 0;
  reservewerte_datei = {0.0, 0.0, 1.0, 0.0, 15.0, 5.0, 1.0};
  mitschneidkanten = 5;

  // The data folder is the folder the program was started in.
  const std::string& daten = startordner;
  datendatei_maske = daten + "*.tvk_lsw";
  datendatei = freierdateiname(datendatei_maske);
  erg_maske = daten + "*.erg";
  erg_datei = daten + programmname + ".erg";
  cad_maske = daten + "*.cad";
  cad_datei = daten + programmname + ".cad";
  alg_maske = programmordner + "*.alg";
  alg_datei = programmordner + programmname + ".alg";
  txt_maske = programmordner + "*.txt";
  txt_datei = programmordner + programmname + ".txt";

  blatthoehe_bezug = 297.0;
  blattmassstab = blatthoehe / blatthoehe_bezug;
  bildzoom_alt = 1.0;
  bildzoom = bildzoom_alt;
  zoomteiler = grundteiler / bildzoom;

  bildraum_xmin = 0.0;
  bildraum_xmax = blattbreite / blatthoehe;
  bildraum_ymin = 0.0;
  bildraum_ymax = 1.0;
  weltfenster_x1 = 0.0;
  weltfenster_x2 = blattbreite;
  weltfenster_y1 = 0.0;
  weltfenster_y2 = blatthoehe;

  rand_links = 25.0;
  rand_rechts = 8.0;
  rand_oben = 8.0;
  rand_unten = 8.0;
  scrolloffsetx = scrolloffsety = 0;
  xlinksunten = ylinksunten = 0;

  // The kernel's first picture needs a device to measure its fonts on.
  plat::Hdc vorher = aktdc;
  plat::Hdc bildschirm = plat::getDC(nullptr);
  aktdc = bildschirm;
  grinit(cad_datei, 0, true, blatthoehe_bezug, blattmassstab);
  setzeschriftart(2, "Symbol");
  aktdc = vorher;
  if (bildschirm) plat::releaseDC(nullptr, bildschirm);

  stifttabelle[1] = {0.2f, 0, 0, 0};
  stifttabelle[3] = {0.2f, 0, 0, 200};
  stifttabelle[4] = {0.6f, 255, 0, 0};

  blattzusatzwert = 20.0;
  windowsschriften = 5;
  strichart = {0, 0, 1, 2};
  strichlaenge = {0.0, 4.0, 4.0, 4.0};
  farbig = 5;

  if (mydialog) mydialog->darfnachwmpaint_global = true;
}
