#include "calc/laermwand.h"

#include <cfenv>
#include <cmath>

#include "calc/anzeige.h"
#include "calc/erddruck.h"
#include "platform/textfile.h"
#include "util/globale.h"
#include "util/gutil.h"
#include "util/mathe.h"
#include "util/meldesenke.h"
#include "util/meldung.h"
#include "util/uebersetzer.h"
#include "util/zahltext.h"

tlaermwand* mylaermwand = nullptr;

int32_t teilsicherheitskonzept = 5;
int32_t ec7 = 6;
int32_t modus_mebgs = 6;
int32_t freieeingabe = 5;
int32_t bemessen = 6;
uint8_t berechnet = 0;
int32_t geaendert = 0;
std::string versionstext;

namespace {

constexpr long double pi_l = 3.14159265358979323846264338327950288L;

// Arithmetic faults of a pass, in the order they are reported.
enum class Rechenfehler { keiner, division, ueberlauf, ungueltig };

Rechenfehler rechenfehler() {
  int f = std::fetestexcept(FE_DIVBYZERO | FE_OVERFLOW | FE_INVALID);
  if (f & FE_DIVBYZERO) return Rechenfehler::division;
  if (f & FE_OVERFLOW) return Rechenfehler::ueberlauf;
  if (f & FE_INVALID) return Rechenfehler::ungueltig;
  return Rechenfehler::keiner;
}

void meldefehler(Rechenfehler f) {
  const char* text = f == Rechenfehler::division    ? "Division durch Null !|"
                     : f == Rechenfehler::ueberlauf ? "Gleitkomma-Überlauf !|"
                                                    : "Ungültige Gleitkommaoperation !|";
  dialogmeldungton("Fehler", text, "OK      |", 1, 0);
}

// The progress dialog pumps the program's messages; whatever floating-point
// flags that work leaves behind must not count as faults of the pass.
template <class F>
auto ohneflags(F f) {
  std::fexcept_t flags;
  std::fegetexceptflag(&flags, FE_ALL_EXCEPT);
  auto r = f();
  std::fesetexceptflag(&flags, FE_ALL_EXCEPT);
  return r;
}

// A poll of the cancel button pumps the program's messages.
bool abbruchgewuenscht() {
  return ohneflags([] { return abgebrochen(); });
}

std::string zahl(long double v, int stellen) { return reellzahltext(1, stellen, static_cast<double>(v)); }
std::string voll(long double v) { return reellzahltext(0, 0, static_cast<double>(v)); }

}  // namespace

double tlaermwand::wandreibungswinkel() const {
  return static_cast<double>((teilsicherheitskonzept == 5 ? wandreibung_passiv_neu : wandreibung_passiv_alt) *
                             reibungswinkel);
}
double tlaermwand::wirksamesgamma_q() const {
  return teilsicherheitskonzept == 5 ? static_cast<double>(gamma_q) : 1.0;
}
double tlaermwand::wirksamesgamma_g() const {
  return teilsicherheitskonzept == 5 ? static_cast<double>(gamma_g) : 1.0;
}
double tlaermwand::wirksamerfaktorkohaesion() const {
  return teilsicherheitskonzept == 6 ? static_cast<double>(faktorkohaesion) : 1.0;
}

double getgamma_q() { return mylaermwand ? mylaermwand->wirksamesgamma_q() : 1.0; }
double getgamma_g() { return mylaermwand ? mylaermwand->wirksamesgamma_g() : 1.0; }
double getfaktorkohaesion() { return mylaermwand ? mylaermwand->wirksamerfaktorkohaesion() : 1.0; }
double getwandreibungswinkel() { return mylaermwand ? mylaermwand->wandreibungswinkel() : 0.0; }

tlaermwand::tlaermwand() : epi(maxfelder + 1), mom(maxfelder + 1), hor(maxfelder + 1) {}

bool tlaermwand::hauptcalc() {
  fortschrittstarten(2);
  bool gut = tiefeniteration(true);
  if (gut) gut = tiefeniteration(false);
  eph_k = eph_d * eta_erdwider;
  eph2_k = eph2_d * eta_erdwider;
  fortschrittbeenden();
  // Fields of an interrupted pass are no results.
  if (!gut) berechnet = 0;
  return gut;
}

bool tlaermwand::erdkeilberechnen(long double& e) {
  std::fexcept_t vorher;
  std::fegetexceptflag(&vorher, FE_ALL_EXCEPT);
  std::feclearexcept(FE_ALL_EXCEPT);

  long double f_reib = korrektur_reib, f_koh = korrektur_kkoh;
  long double tr = theta * pi_l / 180;
  long double x = tief / (std::tan(tr) + std::tan(betar));
  long double l = x / std::cos(tr);
  long double a = x * tief / 2;
  long double fk = wirksamerfaktorkohaesion();
  long double c_u = fk * (l * f_koh * kohaesion) * pfahlbreite;
  long double g = a * f_reib * wichtedesbodens * pfahlbreite;
  long double c_s = 0, r_s = 0;
  if (mitseiten == 5) {
    c_s = fk * a * kohaesion;
    r_s = (1 - std::sin(phir)) * (a * tief / 3 * wichtedesbodens) * std::tan(phir);
  }
  long double s_tp = std::sin(tr + phir), c_tp = std::cos(tr + phir);
  long double ew = ((c_u + 2 * (c_s + r_s)) * (std::cos(tr) / s_tp + std::sin(tr) / c_tp) + g / c_tp) /
                   (std::cos(deltar) / s_tp - std::sin(deltar) / c_tp);
  long double horizontal = std::cos(deltar) * ew;

  thetar = tr;
  Rechenfehler fehler = rechenfehler();
  if (fehler != Rechenfehler::keiner) {
    if (fehler == Rechenfehler::division) {
      e = 0;
      eph_d = 0;
    }
    meldefehler(fehler);
    return false;
  }
  hilfslinie = x;
  fugenlaenge = l;
  flaeche = a;
  kohkraft_unten = c_u;
  reibkraft_seite = 2 * r_s;
  kohkraft_seite = 2 * c_s;
  reibkraft_unten = g / c_tp;
  eph_d = horizontal;
  e = ew;
  std::fesetexceptflag(&vorher, FE_ALL_EXCEPT);
  return true;
}

bool tlaermwand::tiefeniteration(bool charakteristisch) {
  std::feclearexcept(FE_ALL_EXCEPT);
  auto fehlerende = [this]() {
    Rechenfehler f = rechenfehler();
    if (f == Rechenfehler::keiner) return false;
    fortschrittbeenden();
    meldefehler(f);
    return true;
  };

  double f_reib = 1.0, f_koh = 1.0;
  try {
    erdwiderstandskorrektur(*this, f_reib, f_koh, static_cast<double>(boeschungsneigung));
  } catch (const EInvalidArgument&) {
    fortschrittbeenden();
    dialogmeldungton("Fehler", "Erdwiderstandskorrektur: abs(beta) zu groß !|", "OK      |", 1, 0);
    return false;
  }
  if (fehlerende()) return false;

  anziter = 0;
  ohneflags([] {
    fortschrittfenstertext("Talvernoskarde nach ZTV-Lsw 88", 0);
    return 0;
  });
  const std::string tiefetext = uebersetzedialog("Tiefe = ");
  const std::string thetatext = uebersetzedialog("theta = ");

  tief = 3.01L;
  dtief = 2.0L;
  betar = boeschungsneigung * pi_l / 180;
  phir = reibungswinkel * pi_l / 180;
  deltar = static_cast<long double>(wandreibungswinkel()) * pi_l / 180;
  theta = 0.01234L;

  if (charakteristisch) {
    my_hkraft = hkraft_eingabe_verke + hkraft_eingabe_staen;
    my_moment = moment_eingabe_verke + moment_eingabe_staen;
  } else {
    my_hkraft = wirksamesgamma_q() * (hkraft_eingabe_verke * eta_erdwider) +
                wirksamesgamma_g() * (hkraft_eingabe_staen * eta_erdwider);
    my_moment = wirksamesgamma_q() * (moment_eingabe_verke * eta_erdwider) +
                wirksamesgamma_g() * (moment_eingabe_staen * eta_erdwider);
  }
  if (fehlerende()) return false;

  for (;;) {
    fortschritttext(tiefetext + zahl(tief, 3), 1, 1);
    if (abbruchgewuenscht()) {
      fortschrittbeenden();
      return false;
    }
    dtheta = 0.1L;
    long double e_alt = 0, e_neu = 0;
    if (!erdkeilberechnen(e_alt)) {
      fortschrittbeenden();
      return false;
    }
    for (;;) {
      ++anziter;
      theta += dtheta;
      if (std::fabs(theta) > 90.0L) {
        fortschrittbeenden();
        dialogmeldungton("Fehler bei Iteration",
                         "abs(theta) > 90.0° !|Berechnung wird abgebrochen.|Tiefe = " + zahl(tief, 3) + "|",
                         "OK      |", 1, 0);
        return false;
      }
      fortschritttext(thetatext + zahl(theta, 4), 2, 1);
      if (abbruchgewuenscht()) {
        fortschrittbeenden();
        return false;
      }
      if (!erdkeilberechnen(e_neu)) {
        fortschrittbeenden();
        return false;
      }
      if (e_neu < e_alt) {
        e_alt = e_neu;
        continue;
      }
      dtheta = -dtheta / 2;
      if (std::fabs(dtheta) <= 0.0001L) break;
      e_alt = e_neu;
    }

    long double erforderlich = (my_hkraft * tief + my_moment) / (tief / 3);
    if (fehlerende()) return false;
    if ((dtief > 0 && erforderlich > eph_d) || (dtief < 0 && erforderlich < eph_d)) {
      tief += dtief;
      // Without a bound the search runs on for ever when no depth balances
      // the loads, and the design pass cannot be cancelled.
      if (tief > grenztiefe || tief <= 0) {
        fortschrittbeenden();
        dialogmeldungton("Fehler bei Iteration",
                         "Kein Gleichgewicht zwischen 0 m und " + zahl(grenztiefe, 2) +
                             " m Tiefe gefunden !|Berechnung wird abgebrochen.|",
                         "OK      |", 1, 0);
        return false;
      }
      continue;
    }
    dtief = -dtief / 2;
    if (std::fabs(dtief) > 0.0001L) continue;
    break;
  }

  sigeph = 2 * eph_d / (tief * pfahlbreite);
  deltatief = 0.5L * (eph_d - my_hkraft) / (pfahlbreite * sigeph);
  eph2_d = 2 * sigeph * deltatief * pfahlbreite;
  x0 = std::sqrt(2 * my_hkraft * tief / (pfahlbreite * sigeph));
  max_moment = (2.0L / 3.0L * my_hkraft * x0 + my_moment) / eta_erdwider;
  if (fehlerende()) return false;

  // The design pass goes on with the progress dialog of the characteristic
  // pass, so that it too shows its progress and can be cancelled.
  if (!charakteristisch) fortschrittbeenden();
  ergebnisdialog(!charakteristisch);
  versionstext = programmname + " / " + "Merkblatt-Version 1.00" + " / " + "02.10.2018";
  berechnet = 1;
  return true;
}

void tlaermwand::ergebnisdialog(bool zeigen) {
  eph_k = eph_d * eta_erdwider;
  eph2_k = eph2_d * eta_erdwider;
  if (zeigen) calcanzeige().laermwandergebnisse(*this);
}

long double tlaermwand::getplotwert(int32_t nr) const {
  if (nr < 0 || nr > maxfelder) return 0.0L;
  switch (artplotwert) {
    case 1: return mom[static_cast<size_t>(nr)];
    case 2: return hor[static_cast<size_t>(nr)];
    case 3: return -epi[static_cast<size_t>(nr)];
    default: return 0.0L;
  }
}

std::string tlaermwand::getplotwertname() const {
  switch (artplotwert) {
    case 1: return "M";
    case 2: return "Q";
    case 3: return "eph";
    default: return "";
  }
}

// ---- The wall block of the data file ----------------------------------------

namespace {

[[noreturn]] void formatfehler() { throw plat::IoError("Ungültiges numerisches Format"); }

// The first blank-separated word of a line, as a free-form number read takes it.
std::string erstesWort(const std::string& zeile, size_t& pos) {
  size_t a = zeile.find_first_not_of(" \t", pos);
  if (a == std::string::npos) {
    pos = zeile.size();
    return "";
  }
  size_t e = zeile.find_first_of(" \t", a);
  if (e == std::string::npos) e = zeile.size();
  pos = e;
  return zeile.substr(a, e - a);
}

long double liesreell(plat::TextFile& f) {
  std::string zeile = f.readLine();
  size_t pos = 0;
  long double v = 0;
  if (!textzuextended(erstesWort(zeile, pos), v, false)) formatfehler();
  return v;
}

int32_t liesganz(plat::TextFile& f) {
  std::string zeile = f.readLine();
  size_t pos = 0;
  int32_t v = 0;
  if (!textzuganzzahl(erstesWort(zeile, pos), v, false)) formatfehler();
  return v;
}

// Field n of a "#" line as a real; 0.0 when it is no number.
long double feldreell(const std::string& zeile, int n) {
  long double v = 0;
  textzuextended(trimmeleerzeichen(textfeld(zeile, n, '#')), v, true);
  return v;
}

// A "#" line with a pair of forces; the older form holds one value for both.
void liespaar(plat::TextFile& f, long double& a, long double& b) {
  std::string zeile = f.readLine();
  if (zeile.find('#') == std::string::npos) {
    a = 0;
    textzuextended(trimmeleerzeichen(zeile), a, true);
    b = a;
  } else {
    a = feldreell(zeile, 1);
    b = feldreell(zeile, 2);
  }
}

}  // namespace

void tlaermwand::save(plat::TextFile& f) const {
  f.writeLine(voll(boeschungsneigung));
  f.writeLine(voll(reibungswinkel));
  f.writeLine(voll(kohaesion));
  f.writeLine(voll(wichtedesbodens));
  f.writeLine(voll(wandreibungswinkel()));
  f.writeLine(voll(wandreibung_passiv_alt) + " # " + voll(wandreibung_passiv_neu) + " # " +
              ganzzahltext(mitkorrektur, 0) + " # " + zahl(korrektur_reib, 4) + " # " + zahl(korrektur_kkoh, 4) +
              " # ");
  for (long double v : {my_moment, my_hkraft, moment_eingabe_verke, hkraft_eingabe_verke, max_moment, x0,
                        pfahlbreite, tief1, tief, dtief, eta_erdwider, theta, dtheta, thetar, betar, phir, deltar,
                        deltatief, hilfslinie, fugenlaenge, flaeche})
    f.writeLine(voll(v));
  f.writeLine(ganzzahltext(anziter, 0));
  f.writeLine(ganzzahltext(mitseiten, 0));
  for (long double v : {xlinks, xrechts, yunten, yoben}) f.writeLine(voll(v));
  f.writeLine(voll(eph_d) + " # " + voll(eph_k) + " # ");
  f.writeLine(voll(eph2_d) + " # " + voll(eph2_k) + " # ");
  f.writeLine(voll(sigeph));
  f.writeLine(ganzzahltext(artplotwert, 0));
  if (berechnet != 0) {
    int32_t n = anzfelder < maxfelder ? anzfelder : maxfelder;
    f.writeLine(ganzzahltext(n, 0));
    for (int32_t i = 0; i <= n; ++i) {
      size_t k = static_cast<size_t>(i);
      f.writeLine(zahl(hor[k], 3) + " " + zahl(mom[k], 3) + " " + zahl(epi[k], 3));
    }
  }
}

void tlaermwand::load(plat::TextFile& f) {
  boeschungsneigung = liesreell(f);
  reibungswinkel = liesreell(f);
  kohaesion = liesreell(f);
  wichtedesbodens = liesreell(f);
  liesreell(f);  // the wall-friction angle follows from the ratios

  mitkorrektur = 6;
  korrektur_reib = 1.0L;
  korrektur_kkoh = 1.0L;
  std::string zeile = f.readLine();
  if (zeile.find('#') == std::string::npos) {
    wandreibung_passiv_alt = 0;
    textzuextended(trimmeleerzeichen(zeile), wandreibung_passiv_alt, true);
    wandreibung_passiv_neu = 0.5L;
  } else {
    wandreibung_passiv_alt = feldreell(zeile, 1);
    wandreibung_passiv_neu = feldreell(zeile, 2);
    textzuganzzahl(trimmeleerzeichen(textfeld(zeile, 3, '#')), mitkorrektur, false);
    textzuextended(trimmeleerzeichen(textfeld(zeile, 4, '#')), korrektur_reib, false);
    textzuextended(trimmeleerzeichen(textfeld(zeile, 5, '#')), korrektur_kkoh, false);
  }

  for (long double* v : {&my_moment, &my_hkraft, &moment_eingabe_verke, &hkraft_eingabe_verke, &max_moment, &x0,
                         &pfahlbreite, &tief1, &tief, &dtief, &eta_erdwider, &theta, &dtheta, &thetar, &betar,
                         &phir, &deltar, &deltatief, &hilfslinie, &fugenlaenge, &flaeche})
    *v = liesreell(f);
  anziter = liesganz(f);
  mitseiten = liesganz(f);
  for (long double* v : {&xlinks, &xrechts, &yunten, &yoben}) *v = liesreell(f);
  liespaar(f, eph_d, eph_k);
  liespaar(f, eph2_d, eph2_k);
  sigeph = liesreell(f);
  artplotwert = liesganz(f);

  if (berechnet != 0) {
    int32_t n = liesganz(f);
    // The curve arrays end at index maxfelder; a longer curve is no file of ours.
    if (n > maxfelder) throw plat::IoError("Datei ungeeignet !");
    anzfelder = n;
    for (int32_t i = 0; i <= n; ++i) {
      std::string z = f.readLine();
      size_t pos = 0;
      long double werte[3];
      for (long double& w : werte)
        if (!textzuextended(erstesWort(z, pos), w, false)) formatfehler();
      size_t k = static_cast<size_t>(i);
      hor[k] = werte[0];
      mom[k] = werte[1];
      epi[k] = werte[2];
    }
  }
}
