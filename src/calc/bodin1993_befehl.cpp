// The design command: the choice between designing the chosen profile and
// searching the best one, the input form with the three situations, and the
// profile search.
#include <algorithm>
#include <cmath>

#include "calc/anzeige.h"
#include "calc/bodin1993.h"
#include "calc/bodin1993_formular.h"
#include "calc/bodin1993_protokoll.h"
#include "calc/laermwand.h"
#include "dialogs/diavemo.h"
#include "platform/msgbox.h"
#include "util/ausdruck.h"
#include "util/globale.h"
#include "util/meldesenke.h"
#include "util/meldung.h"
#include "util/uebersetzer.h"
#include "util/zahltext.h"

TForm_BoDIN_1993* myform_bodin_1993 = nullptr;

namespace {

std::string tr(const char* s) { return uebersetzedialog(s); }

const rbohltraeger_1993& zeile(const t_bodin_en1993& o, int32_t k) {
  return o.bohltraeger_1993[static_cast<size_t>(std::clamp(k, 1, o.anzbohltraeger_EN_1993))];
}

}  // namespace

// ---------------------------------------------------------------- the command

bool t_bodin_en1993::wiebemessen() {
  if (berechnet == 0) {
    dialogmeldungton("Fehler", "Zunächst System berechnen !|", "OK      |", 1, 0);
    return false;
  }
  rbohltraeger_1993 altprofil = aktbohltraeger_1993;
  int32_t altnr = nrprofil;
  tdiavemo& d = *mydiavemo;
  d.init(blattfenster, tr("Wie bemessen ?"), 1);
  int32_t suchen = d.add(0, 0, tr("Optimales Profil finden"), optimalesprofilfinden == 5 ? 5 : 6, 1);
  int32_t gewaehlt = d.add(0, 30,
                           tr("bemessen mit ") + aktbohltraeger_1993.name + tr(" oder frei wählen"),
                           optimalesprofilfinden == 5 ? 6 : 5, 1);
  d.nureiner(1, 1, suchen, gewaehlt);
  int32_t ok = d.add(0, 90, "&OK        ", 8, 0);
  d.add(150, 90, "&Abbruch   ", 7, 0);
  if (d.doit(false) != ok) return false;
  optimalesprofilfinden = d.getbool(suchen) ? 5 : 6;
  if (optimalesprofilfinden == 5) {
    rbohltraeger_1993 vorher = aktbohltraeger_1993;
    lastenuebernehmen();
    if (profilfinden()) {
      bemessen = 5;
      if (!sindgleich(aktbohltraeger_1993, vorher)) geaendert = 1;
      return true;
    }
    nrprofil = altnr;
    aktbohltraeger_1993 = altprofil;
    return false;
  }
  lastenuebernehmen();
  return bemessungsstart(false);
}

bool t_bodin_en1993::bemessungsstart(bool /*fuerhilfe*/) {
  rbohltraeger_1993 kopie = aktbohltraeger_1993;
  for (size_t i = 1; i <= 3; ++i) fyk_red_kl4_kl3_nehmen[i] = 6;
  if (!myform_bodin_1993 || !myform_bodin_1993->showmodal()) {
    aktbohltraeger_1993 = kopie;
    return false;
  }
  tabellepruefen(anzbohltraeger_EN_1993, bohltraeger_1993);
  nrprofil = std::clamp(nrprofil, 1, anzbohltraeger_EN_1993);
  const rbohltraeger_1993 profil = zeile(*this, nrprofil);
  auto k = [](int32_t i) { return static_cast<size_t>(i); };
  int32_t ergebnis[4] = {0, 0, 0, 0};
  double mu[4] = {0, 0, 0, 0};
  for (int32_t i = 1; i <= 3; ++i)
    ergebnis[i] = lastfallbemessen(i, false, profil, mu[i], moment_d_arr[k(i)], querkraft_d_arr[k(i)],
                                   normalkraftfuer(i, profil), knicklaenge_arr[k(i)]);
  int32_t p = 0;
  for (int32_t i = 1; i <= 3 && p == 0; ++i)
    if (ergebnis[i] != 0) p = i;
  double maxmu = 0.0;
  bool allenull = p == 0;
  if (allenull) {
    for (int32_t i = 1; i <= 3; ++i)
      if (mu[i] > maxmu) {
        maxmu = mu[i];
        p = i;
      }
    if (p == 0) p = 1;
  }
  std::string text = tr("Maßgebende Bemessungssituation") + "\r" + lastfalltext[k(p)];
  if (allenull && maxmu > 0) text += "\r" + std::string("max µ = ") + reellzahltext(1, 3, maxmu);
  bestaetigung(text, true);
  double mup = 0.0;
  int32_t r = lastfallbemessen(p, true, profil, mup, moment_d_arr[k(p)], querkraft_d_arr[k(p)],
                               normalkraftfuer(p, profil), knicklaenge_arr[k(p)]);
  // A design that fails stays on the sheet with its failure lines, as its
  // result dialog shows them.
  bemessen = (r == 0 || getanztextzeilen() > 0) ? 5 : 6;
  // The forces now belong to the profile that was designed.
  normalkraefteauf(profil);
  if (!sindgleich(aktbohltraeger_1993, kopie)) geaendert = 1;
  return true;
}

// ---------------------------------------------------------------- the search

int32_t t_bodin_en1993::profilsuche(std::vector<suchkandidat>& kandidaten) {
  kandidaten.clear();
  tabellepruefen(anzbohltraeger_EN_1993, bohltraeger_1993);
  int32_t untersucht = 0;
  for (int32_t z = 1; z <= anzbohltraeger_EN_1993; ++z) {
    nrprofil = z;
    for (size_t i = 1; i <= 3; ++i) fyk_red_kl4_kl3_nehmen[i] = 6;
    const rbohltraeger_1993 p = bohltraeger_1993[static_cast<size_t>(z)];
    if (p.dpt_oder_rohr != optimal_bohl_oder_rohr) continue;
    if (istlieferbar(nrstahlguete, p)) ++untersucht;
    suchkandidat c;
    c.zeile = z;
    c.flaeche = p.flaeche;
    c.mu = -1.0;
    bool gut = true;
    for (int32_t j = 1; j <= 3 && gut; ++j) {
      auto k = static_cast<size_t>(j);
      double mu = -1.0;
      // Each profile carries its own self-weight.
      int32_t e = lastfallbemessen(j, false, p, mu, moment_d_arr[k], querkraft_d_arr[k], normalkraftfuer(j, p),
                                   knicklaenge_arr[k]);
      if (e != 0 || mu > 1.0) {
        gut = false;
      } else if (mu > c.mu) {
        c.mu = mu;
        c.situation = j;
      }
    }
    if (gut) kandidaten.push_back(c);
  }
  return untersucht;
}

int32_t t_bodin_en1993::besterkandidat(const std::vector<suchkandidat>& kandidaten) const {
  int32_t best = -1;
  if (optimalesprofilfinden_uberflaeche == 5) {
    for (size_t i = 0; i < kandidaten.size(); ++i)
      if (best < 0 || kandidaten[i].flaeche < kandidaten[static_cast<size_t>(best)].flaeche)
        best = static_cast<int32_t>(i);
  } else {
    double max = 0.0;
    for (size_t i = 0; i < kandidaten.size(); ++i)
      if (kandidaten[i].mu > max) {
        max = kandidaten[i].mu;
        best = static_cast<int32_t>(i);
      }
  }
  return best;
}

bool t_bodin_en1993::profilfinden() {
  const rbohltraeger_1993 altprofil = aktbohltraeger_1993;
  const int32_t altnr = nrprofil;
  auto k = [](int32_t i) { return static_cast<size_t>(i); };

  // The settings dialog, again after an invalid entry.
  for (;;) {
    tdiavemo& d = *mydiavemo;
    d.init(blattfenster, "Optimales Profil finden", 0);
    d.add(0, 0, "Optimales Profil ist ein", 1, 0);
    int32_t dpt = d.add(250, 0, "Doppel-T", optimal_bohl_oder_rohr == dpt_bohl ? 5 : 6, 0);
    int32_t rohr = d.add(400, 0, "Rohr", optimal_bohl_oder_rohr == dpu_rohr ? 5 : 6, 0);
    d.nureiner(1, 1, dpt, rohr);
    int32_t red = d.add(0, 30, "Streckgrenze bei Klasse 4 reduzieren", suche_fyk_red_kl4_kl3_nehmen == 5 ? 5 : 6, 0);
    int32_t flaeche = d.add(0, 60, tr("Suchkriterium: ") + "\"" + tr("Kleinste Profilfläche finden") + "\"",
                            optimalesprofilfinden_uberflaeche == 5 ? 5 : 6, 1);
    d.addumrahmung(0, 0, 70, 60, "Profilwahl", 0);
    int32_t y = 140;
    d.add(0, y, "Stahlgüte:", 1, 0);
    std::string guetenliste;
    for (int32_t g = 1; g <= 6; ++g) guetenliste += t_bodin_en1993::getstahlname(g) + "|";
    int32_t guete = d.addcombo(250, y, guetenliste, 150, 200, std::clamp(nrstahlguete, 1, 6), 1);
    d.addumrahmung(0, y, 70, y, "Stahlwahl", 0);
    y += 80;
    d.add(0, y, "Bemessungssituation", 1, 0);
    d.add(250, y, "max M", 1, 0);
    d.add(350, y, "max Q", 1, 0);
    d.add(450, y, "max N", 1, 0);
    int32_t y0 = y;
    const char* zeilen[] = {"Moment M,Ed [kN·m]:", "Querkraft V,Ed [kN]:", "Normalkraft N,Ed [kN]:",
                            "Knicklänge L [m]:"};
    std::vector<double>* werte[] = {&moment_d_arr, &querkraft_d_arr, &normalkraft_d_arr, &knicklaenge_arr};
    int32_t edits[4][4] = {};
    for (int32_t r = 0; r < 4; ++r) {
      y += 30;
      d.add(0, y, zeilen[r], 1, 0);
      for (int32_t j = 1; j <= 3; ++j)
        edits[r][j] = d.addlang(250 + 100 * (j - 1), y, reellzahltext(1, 1, (*werte[r])[k(j)]), 3, 10, 30, 1);
    }
    d.addumrahmung(0, y0, 70, y, "Einwirkungen", 0);
    y += 80;
    int32_t y1 = y;
    d.add(0, y, "gam,M0 [-]:", 1, 0);
    int32_t g0 = d.addlang(250, y, reellzahltext(1, 2, gamma_m0), 3, 10, 30, 1);
    y += 30;
    d.add(0, y, "gam,M1 [-]:", 1, 0);
    int32_t g1 = d.addlang(250, y, reellzahltext(1, 2, gamma_m1), 3, 10, 30, 1);
    d.addumrahmung(0, y1, 70, y, "Teilsicherheiten", 0);
    y += 70;
    int32_t k2 = d.add(0, y, "Querschnitts-Klassen 1 bzw. 2 plastisch bemessen", klasse2profil_pl_el == 5 ? 5 : 6, 0);
    int32_t ok = d.add(0, y + 50, "&OK        ", 8, 0);
    d.add(150, y + 50, "&Abbruch   ", 7, 0);
    if (d.doit(false) != ok) return false;

    optimal_bohl_oder_rohr = d.getbool(rohr) ? dpu_rohr : dpt_bohl;
    int32_t gsel = d.getcombo(guete);
    if (gsel >= 1 && gsel <= 6) nrstahlguete = gsel;
    suche_fyk_red_kl4_kl3_nehmen = d.getbool56(red);
    optimalesprofilfinden_uberflaeche = d.getbool56(flaeche);
    klasse2profil_pl_el = d.getbool56(k2);
    for (int32_t r = 0; r < 4; ++r)
      for (int32_t j = 1; j <= 3; ++j) d.getdoub(edits[r][j], (*werte[r])[k(j)]);
    d.getdoub(g0, gamma_m0);
    d.getdoub(g1, gamma_m1);
    bool fehler = false;
    for (int32_t j = 1; j <= 3; ++j)
      if (knicklaenge_arr[k(j)] <= 0) {
        fehlermeldung("Knicklänge <= 0.0", false);
        fehler = true;
      }
    if (gamma_m0 <= 0) {
      fehlermeldung("gam,M0 <= 0.0", false);
      fehler = true;
    }
    if (gamma_m1 <= 0) {
      fehlermeldung("gam,M1 <= 0.0", false);
      fehler = true;
    }
    if (!fehler) break;
  }
  for (int32_t j = 1; j <= 3; ++j) {
    moment_d_arr[k(j)] = std::fabs(moment_d_arr[k(j)]);
    querkraft_d_arr[k(j)] = std::fabs(querkraft_d_arr[k(j)]);
  }

  const bool rohre = optimal_bohl_oder_rohr == dpu_rohr;
  bool typ = false, guete = false;
  for (int32_t z = 1; z <= anzbohltraeger_EN_1993; ++z) {
    const rbohltraeger_1993& p = bohltraeger_1993[static_cast<size_t>(z)];
    if (p.dpt_oder_rohr != optimal_bohl_oder_rohr) continue;
    typ = true;
    if (istlieferbar(nrstahlguete, p)) guete = true;
  }
  if (!typ) {
    fehlermeldung(rohre ? "Keine Rohrprofile in der aktuellen Datenbank vorhanden!"
                        : "Keine Doppel-T Profile in der aktuellen Datenbank vorhanden!",
                  false);
    return false;
  }
  if (!guete) {
    fehlermeldung(tr(rohre ? "Keine Rohrprofile mit der Stahlgüte" : "Keine Doppel-T Profile mit der Stahlgüte") + " " +
                      getstahlname(nrstahlguete) + " " + tr("in der aktuellen Datenbank vorhanden") + " !",
                  true);
    return false;
  }

  // The silent designs of the search must not stand as the current results.
  const std::vector<std::string> altzeilen = textefuerlegende.lines;
  auto abbrechen = [&] {
    nrprofil = altnr;
    aktbohltraeger_1993 = altprofil;
    textefuerlegende.lines = altzeilen;
    return false;
  };
  std::vector<suchkandidat> kandidaten;
  int32_t untersucht = profilsuche(kandidaten);
  int32_t best = besterkandidat(kandidaten);
  if (best < 0) {
    fehlermeldung(ganzzahltext(untersucht, 0) + " " + tr("Profile untersucht.") + "\r" + tr("Kein Profil gefunden !"),
                  true);
    return abbrechen();
  }
  const suchkandidat gewaehlt = kandidaten[static_cast<size_t>(best)];

  // The list for display, best first.
  const bool nachflaeche = optimalesprofilfinden_uberflaeche == 5;
  std::vector<suchkandidat> liste = kandidaten;
  for (size_t p = 0; p < liste.size(); ++p)
    for (size_t o = p + 1; o < liste.size(); ++o)
      if (nachflaeche ? liste[o].flaeche < liste[p].flaeche : liste[o].mu > liste[p].mu) std::swap(liste[o], liste[p]);
  const size_t n = std::min<size_t>(10, liste.size());

  tdiavemo& d = *mydiavemo;
  d.init(blattfenster, tr("Info"), 1);
  d.add(0, 0, ganzzahltext(untersucht, 0) + " " + tr("Profile untersucht."), 1, 1);
  std::string eintraege;
  for (size_t i = 0; i < n; ++i) {
    std::string name = zeile(*this, liste[i].zeile).name;
    std::replace(name.begin(), name.end(), '|', '/');
    eintraege += name + " (µ = " + reellzahltext(1, 3, liste[i].mu) + ") (A = " + reellzahltext(1, 1, liste[i].flaeche) +
                 " cm²)|";
  }
  d.addlistbox(0, 60, eintraege, 420, 200, 1, 1);
  d.addumrahmung(0, 60, 55, 260,
                 uebersetzedialog("Beste Ergebnisse für die ersten " + ganzzahltext(static_cast<int32_t>(n), 0) + " " +
                                  tr("Profile") + " (sortiert nach") +
                     (nachflaeche ? " A" : " µ") + ")",
                 1);
  const rbohltraeger_1993& bp = zeile(*this, gewaehlt.zeile);
  int32_t y = 340;
  d.add(0, y, bp.name, 1, 1);
  d.add(0, y + 20, tr("Ausnutzungsgrad") + " µ = " + reellzahltext(1, 3, gewaehlt.mu), 1, 1);
  d.add(0, y + 40, tr("Fläche") + " A = " + reellzahltext(1, 1, gewaehlt.flaeche) + " cm²", 1, 1);
  d.add(0, y + 60, tr("Maßgebende Bemessungssituation") + " " + lastfalltext[k(gewaehlt.situation)], 1, 1);
  d.addumrahmung(0, y, 55, y + 60, "Optimales Profil:", 0);
  d.add(0, y + 130, tr("Profil") + " \"" + bp.name + "\" " + tr("übernehmen ?"), 1, 1);
  int32_t ok = d.add(0, y + 180, "&OK        ", 8, 0);
  d.add(150, y + 180, "&Abbruch   ", 7, 0);
  if (d.doit(false) != ok) return abbrechen();

  optimalesprofilfinden = 6;
  nrprofil = gewaehlt.zeile;
  aktbohltraeger_1993 = bp;
  normalkraefteauf(bp);
  const auto s = k(gewaehlt.situation);
  moment_d = moment_d_arr[s];
  querkraft_d = querkraft_d_arr[s];
  normalkraft_d = normalkraft_d_arr[s];
  knicklaenge = knicklaenge_arr[s];
  double mu = 0.0;
  lastfallbemessen(gewaehlt.situation, true, bp, mu, moment_d, querkraft_d, normalkraft_d, knicklaenge);
  return true;
}

// ---------------------------------------------------------------- the form

TForm_BoDIN_1993::TForm_BoDIN_1993(std::unique_ptr<tbodinformansicht> ansicht) : ansicht_(std::move(ansicht)) {
  if (!ansicht_) ansicht_ = calcanzeige().stahlformansicht();
  FormCreate();
}

void TForm_BoDIN_1993::FormCreate() { dialogboxfuerhilfe = false; }

bool TForm_BoDIN_1993::showmodal() {
  mitOKverlassen = false;
  if (!ansicht_ || !mybodin_en1993) return false;
  ansicht_->zeigemodal(*this);
  return mitOKverlassen;
}

namespace {

constexpr bodinsteuer spalten[4][4] = {
    {},
    {bodinsteuer::MomEdit, bodinsteuer::QuerEdit, bodinsteuer::NormEdit, bodinsteuer::KnickEdit},
    {bodinsteuer::MomEdit1, bodinsteuer::QuerEdit1, bodinsteuer::NormEdit1, bodinsteuer::KnickEdit1},
    {bodinsteuer::MomEdit2, bodinsteuer::QuerEdit2, bodinsteuer::NormEdit2, bodinsteuer::KnickEdit2},
};

std::string zahl(double v) { return reellzahltext(10, 2, v); }

}  // namespace

void TForm_BoDIN_1993::FormShow() {
  tbodinformansicht& a = *ansicht_;
  t_bodin_en1993& o = *mybodin_en1993;
  o.tabellepruefen(o.anzbohltraeger_EN_1993, o.bohltraeger_1993);
  o.nrprofil = std::clamp(o.nrprofil, 1, o.anzbohltraeger_EN_1993);
  a.setzetitel(tr("Bemessung") + " EC 3");
  a.setzetext(bodinsteuer::GroupBox1, tr("Profil wählen"));
  std::vector<std::string> namen;
  for (int32_t i = 1; i <= o.anzbohltraeger_EN_1993; ++i) namen.push_back(o.bohltraeger_1993[static_cast<size_t>(i)].name);
  a.setzeliste(bodinsteuer::ProfilComboBox, namen);
  a.setzeauswahl(bodinsteuer::ProfilComboBox, o.nrprofil - 1);
  a.setzetext(bodinsteuer::GroupBox2, tr("Stahl wählen"));
  std::vector<std::string> gueten;
  for (int32_t g = 1; g <= 6; ++g) gueten.push_back(t_bodin_en1993::getstahlname(g));
  a.setzeliste(bodinsteuer::StahlComboBox, gueten);
  a.setzeauswahl(bodinsteuer::StahlComboBox, std::clamp(o.nrstahlguete, 1, 6) - 1);
  a.setzetext(bodinsteuer::GroupBox5, tr("Einwirkungen"));
  a.setzetext(bodinsteuer::MomLabel, tr("Moment M,Ed") + " [kN·m]:");
  a.setzetext(bodinsteuer::QuerLabel, tr("Querkraft V,Ed") + " [kN]:");
  a.setzetext(bodinsteuer::NormLabel, tr("Normalkraft N,Ed") + " [kN]:");
  a.setzetext(bodinsteuer::KnickLabel, tr("Knicklänge") + " [m]:");
  for (size_t i = 1; i <= 3; ++i) {
    a.setzetext(spalten[i][0], zahl(o.moment_d_arr[i]));
    a.setzetext(spalten[i][1], zahl(o.querkraft_d_arr[i]));
    a.setzetext(spalten[i][2], zahl(o.normalkraft_d_arr[i]));
    a.setzetext(spalten[i][3], zahl(o.knicklaenge_arr[i]));
    for (bodinsteuer s : spalten[i]) a.setzesichtbar(s, i == 1 || !dialogboxfuerhilfe);
  }
  a.setzesichtbar(bodinsteuer::Label3, !dialogboxfuerhilfe);
  a.setzesichtbar(bodinsteuer::Label4, !dialogboxfuerhilfe);
  a.setzetext(bodinsteuer::GroupBox6, tr("Teilsicherheiten"));
  a.setzetext(bodinsteuer::gamm0Label, tr("gam,M0") + " [-]:");
  a.setzetext(bodinsteuer::gamm1Label, tr("gam,M1") + " [-]:");
  a.setzetext(bodinsteuer::gamm0Edit, zahl(o.gamma_m0));
  a.setzetext(bodinsteuer::gamm1Edit, zahl(o.gamma_m1));
  a.setzetext(bodinsteuer::OKButton, tr("&OK"));
  a.setzetext(bodinsteuer::CanButton, tr("Abbruch"));
  a.setzetext(bodinsteuer::Klasse2plastischCheckBox, tr("Querschnitts-Klassen 1 bzw. 2 plastisch bemessen"));
  a.setzehaken(bodinsteuer::Klasse2plastischCheckBox, o.klasse2profil_pl_el == 5);
  a.setzetext(bodinsteuer::Label1, tr("Bemessungssituation"));
  a.setzetext(bodinsteuer::Label2, o.lastfalltext[1]);
  a.setzetext(bodinsteuer::Label3, o.lastfalltext[2]);
  a.setzetext(bodinsteuer::Label4, o.lastfalltext[3]);
  mitOKverlassen = false;
  a.fokus(bodinsteuer::OKButton);
}

void TForm_BoDIN_1993::CanButtonClick() {
  mitOKverlassen = false;
  if (ansicht_) ansicht_->schliessen();
}

void TForm_BoDIN_1993::OKButtonClick() {
  tbodinformansicht& a = *ansicht_;
  t_bodin_en1993& o = *mybodin_en1993;
  const auto m = o.moment_d_arr, v = o.querkraft_d_arr, n = o.normalkraft_d_arr, l = o.knicklaenge_arr;
  const int32_t guete = o.nrstahlguete, nr = o.nrprofil;
  const uint8_t k2 = o.klasse2profil_pl_el;
  const double g0 = o.gamma_m0, g1 = o.gamma_m1;
  const int32_t anzahl = dialogboxfuerhilfe ? 1 : 3;

  // The first invalid field ends the check with its box.
  auto pruefen = [&]() -> bool {
    const char* namen[] = {"Moment", "Querkraft", "Normalkraft"};
    std::vector<double>* ziel[] = {&o.moment_d_arr, &o.querkraft_d_arr, &o.normalkraft_d_arr};
    for (int32_t i = 1; i <= anzahl; ++i) {
      const auto s = static_cast<size_t>(i);
      const std::string nummer = " (" + ganzzahltext(i, 0) + ")";
      for (int r = 0; r < 3; ++r) {
        double x = 0.0;
        if (!zahllesenformel(a.text(spalten[s][r]), x, false)) {
          bodinfehlerbox(tr(namen[r]) + nummer);
          return false;
        }
        (*ziel[r])[s] = x;
      }
      if (a.sichtbar(bodinsteuer::KnickEdit)) {
        double x = 0.0;
        if (!zahllesenformel(a.text(spalten[s][3]), x, false)) {
          bodinfehlerbox(tr("Knicklänge") + nummer);
          return false;
        }
        if (x <= 0) {
          bodinfehlerbox(tr("Knicklänge") + " <= 0.0" + nummer);
          return false;
        }
        o.knicklaenge_arr[s] = x;
      }
    }
    double x = 0.0;
    if (!zahllesenformel(a.text(bodinsteuer::gamm0Edit), x, false)) {
      bodinfehlerbox("gam,M0");
      return false;
    }
    if (x <= 0) {
      bodinfehlerbox("gam,M0 <= 0.0");
      return false;
    }
    o.gamma_m0 = x;
    if (!zahllesenformel(a.text(bodinsteuer::gamm1Edit), x, false)) {
      bodinfehlerbox("gam,M1");
      return false;
    }
    if (x <= 0) {
      bodinfehlerbox("gam,M1 <= 0.0");
      return false;
    }
    o.gamma_m1 = x;
    o.nrstahlguete = std::clamp(a.auswahl(bodinsteuer::StahlComboBox) + 1, 1, 6);
    o.klasse2profil_pl_el = a.haken(bodinsteuer::Klasse2plastischCheckBox) ? 5 : 6;
    o.nrprofil = std::clamp(a.auswahl(bodinsteuer::ProfilComboBox) + 1, 1, o.anzbohltraeger_EN_1993);
    rbohltraeger_1993& p = o.bohltraeger_1993[static_cast<size_t>(o.nrprofil)];
    const int32_t g = o.nrstahlguete;
    if (!t_bodin_en1993::istlieferbar(g, p)) {
      bodinfehlerbox(tr("Das Profil") + " " + p.name + " " + tr("ist nicht lieferbar in der Stahlgüte") + ": " +
                     t_bodin_en1993::getstahlname(g) + "\n" + tr("Lieferbare Stahlgüten:") + "\r" + "\r" +
                     t_bodin_en1993::lieferbarestahlsorten(p));
      return false;
    }
    // Class 4 in any situation: the reduced yield strength only when the user agrees.
    bool klasse4[4] = {false, false, false, false};
    bool schub[4] = {false, false, false, false};
    bool eine4 = false;
    for (int32_t i = 1; i <= anzahl; ++i) {
      const auto s = static_cast<size_t>(i);
      int32_t ks = 0, kf = 0;
      o.fyk_red_kl4_kl3_nehmen[s] = 6;
      int32_t kl = o.klasseermitteln(i, g, schub[s], ks, kf, o.normalkraftfuer(i, p), o.moment_d_arr[s], p);
      klasse4[s] = kl == 4;
      eine4 = eine4 || klasse4[s];
    }
    if (eine4) {
      std::string text = tr("Das Profil") + " " + p.name + " " + tr("gehört mit der Stahlgüte") + " " +
                         t_bodin_en1993::getstahlname(g);
      std::string reduziert;
      if (p.dpt_oder_rohr == dpu_rohr) {
        text += "\r";
        reduziert = reellzahltext(1, 1, o.fyk_red_kl4_kl3[1]) + " N/mm²";
      } else {
        std::string situationen, fussnote;
        for (int32_t i = 1; i <= anzahl; ++i) {
          const auto s = static_cast<size_t>(i);
          if (!klasse4[s]) continue;
          if (!situationen.empty()) {
            situationen += " + ";
            reduziert += " + ";
          }
          situationen += o.lastfalltext[s];
          if (schub[s]) {
            situationen += "(*)";
            fussnote = "(*) " + tr("wegen Schubbeulen") + "\r";
          }
          reduziert += reellzahltext(1, 1, o.fyk_red_kl4_kl3[s]) + " N/mm² (" + o.lastfalltext[s] + ")";
        }
        text += " " + tr("und der Belastungsituation:") + " " + situationen + "\r" + fussnote;
      }
      text += tr("in die Querschnittsklasse 4.") + "\r" + tr("Anderes Profil oder andere Stahlgüte wählen!") + "\r" +
              "\r" + tr("Alternativ besteht die Möglichkeit mit") + "\r" + tr("reduzierter Streckgrenze zu rechnen") +
              "\r" + tr("Vorhandene Streckgrenze") + " = " + reellzahltext(1, 1, t_bodin_en1993::nennfy(g)) +
              " N/mm²" + "\r" + tr("Reduzierte Streckgrenze") + " = " + reduziert + "\r" + "\r" +
              tr("Mit reduzierter Streckgrenze weitermachen ?");
      if (meldungbox(text, "Warnung", plat::MB_YESNO | plat::MB_ICONWARNING) != plat::IDYES)
        return false;
      for (int32_t i = 1; i <= anzahl; ++i) {
        const auto s = static_cast<size_t>(i);
        o.fyk_red_kl4_kl3_nehmen[s] = klasse4[s] ? 5 : 6;
      }
    }
    o.aktbohltraeger_1993 = p;
    return true;
  };

  if (!pruefen()) {
    o.moment_d_arr = m;
    o.querkraft_d_arr = v;
    o.normalkraft_d_arr = n;
    o.knicklaenge_arr = l;
    o.nrstahlguete = guete;
    o.klasse2profil_pl_el = k2;
    o.nrprofil = nr;
    o.gamma_m0 = g0;
    o.gamma_m1 = g1;
    mitOKverlassen = false;
    return;
  }
  mitOKverlassen = true;
  a.schliessen();
}
