// The command of the steel design: how to design, and the search for the
// best profile with its settings dialog.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "calc/bodin1993.h"
#include "calc/laermwand.h"
#include "dialogs/diavemo.h"
#include "util/globale.h"
#include "util/meldung.h"
#include "util/uebersetzer.h"
#include "util/zahltext.h"

namespace {

std::string tr(const char* s) { return uebersetzedialog(s); }

// Looks up a profile by its number, counted from 1; a number outside the table is pulled to the
// nearest end, so 0 gives the first profile. The table must hold at least one profile, since clamp
// needs its lower bound not above the upper.
const rbohltraeger_1993& zeile(const t_bodin_en1993& o, int32_t k) {
  return o.bohltraeger_1993[static_cast<size_t>(std::clamp(k, 1, o.anzbohltraeger_EN_1993))];
}

}  // namespace

// Asks whether to search for the best profile or to design with the current one, and runs the
// choice. Returns false when the system is not calculated yet, on Cancel, or when the search or
// the design gives false.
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
  // Only one of the two may be on, so reading "suchen" alone decides below.
  d.nureiner(1, 1, suchen, gewaehlt);
  int32_t ok = d.add(0, 90, "&OK        ", 8, 0);
  d.add(150, 90, "&Abbruch   ", 7, 0);
  if (d.doit(false) != ok) return false;
  optimalesprofilfinden = d.getbool(suchen) ? 5 : 6;
  if (optimalesprofilfinden == 5) {
    // Kept to compare afterwards: a search that ends at the same profile does not mark the data as
    // changed.
    rbohltraeger_1993 vorher = aktbohltraeger_1993;
    lastenuebernehmen();
    if (profilfinden()) {
      bemessen = 5;
      if (!sindgleich(aktbohltraeger_1993, vorher)) geaendert = 1;
      return true;
    }
    // A search without an accepted profile leaves the former one in place, whichever way
    // profilfinden ended.
    nrprofil = altnr;
    aktbohltraeger_1993 = altprofil;
    return false;
  }
  // The design with the current profile also needs the loads taken over first.
  lastenuebernehmen();
  return bemessungsstart(false);
}

// Runs the whole search: settings dialog, check that the table has profiles of the wanted type and
// grade, search, list of the best, and adoption on OK. It returns true only when the user takes
// the found profile, which is then current together with the loads of its governing situation.
bool t_bodin_en1993::profilfinden() {
  const rbohltraeger_1993 altprofil = aktbohltraeger_1993;
  const int32_t altnr = nrprofil;
  // Turns the signed numbers, which count from 1, into vector indices.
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
    // The list holds grades 1 to 6 in this order, so the position chosen is the number stored in
    // nrstahlguete.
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
    // Indexed by row and by situation 1 to 3, like the value arrays; column 0 stays unused. The
    // fields of a row stand at x = 250, 350 and 450, under the headings max M, max Q and max N.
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
    // Without a valid selection the former grade stays.
    if (gsel >= 1 && gsel <= 6) nrstahlguete = gsel;
    suche_fyk_red_kl4_kl3_nehmen = d.getbool56(red);
    optimalesprofilfinden_uberflaeche = d.getbool56(flaeche);
    klasse2profil_pl_el = d.getbool56(k2);
    // Written straight into the members, so a refused entry shows again in the next pass for the
    // user to correct.
    for (int32_t r = 0; r < 4; ++r)
      for (int32_t j = 1; j <= 3; ++j) d.getdoub(edits[r][j], (*werte[r])[k(j)]);
    d.getdoub(g0, gamma_m0);
    d.getdoub(g1, gamma_m1);
    // The checks do not stop at the first error: each invalid buckling length and factor gets its
    // own message before the dialog returns. Zero is refused as well as negative values.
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
  // Moment and shear go into the search by amount, so -120 becomes 120. The normal force keeps its
  // sign.
  for (int32_t j = 1; j <= 3; ++j) {
    moment_d_arr[k(j)] = std::fabs(moment_d_arr[k(j)]);
    querkraft_d_arr[k(j)] = std::fabs(querkraft_d_arr[k(j)]);
  }

  const bool rohre = optimal_bohl_oder_rohr == dpu_rohr;
  // Two separate marks, so that the message can tell a table without the wanted type from one that
  // has the type but not in the chosen grade.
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
  // Common way out once the search has run: puts back the profile and the legend lines that the
  // trial designs may have replaced, and returns false so that callers can return its result
  // directly.
  auto abbrechen = [&] {
    nrprofil = altnr;
    aktbohltraeger_1993 = altprofil;
    textefuerlegende.lines = altzeilen;
    return false;
  };
  std::vector<suchkandidat> kandidaten;
  // Fills the candidates and returns how many profiles were examined; the number is shown with and
  // without a hit.
  int32_t untersucht = profilsuche(kandidaten);
  int32_t best = besterkandidat(kandidaten);
  // A negative index means that there is no usable candidate.
  if (best < 0) {
    fehlermeldung(ganzzahltext(untersucht, 0) + " " + tr("Profile untersucht.") + "\r" + tr("Kein Profil gefunden !"),
                  true);
    return abbrechen();
  }
  const suchkandidat gewaehlt = kandidaten[static_cast<size_t>(best)];

  // The list for display, best first.
  const bool nachflaeche = optimalesprofilfinden_uberflaeche == 5;
  // Sorted as a copy, because the index "best" counts in the original order. By area the smaller
  // comes first, 149 cm² before 181 cm²; otherwise the higher utilisation, 0.95 before 0.80.
  std::vector<suchkandidat> liste = kandidaten;
  for (size_t p = 0; p < liste.size(); ++p)
    for (size_t o = p + 1; o < liste.size(); ++o)
      if (nachflaeche ? liste[o].flaeche < liste[p].flaeche : liste[o].mu > liste[p].mu) std::swap(liste[o], liste[p]);
  // The list shows ten profiles at most, fewer when fewer were found; the frame title names the
  // same number.
  const size_t n = std::min<size_t>(10, liste.size());

  tdiavemo& d = *mydiavemo;
  d.init(blattfenster, tr("Info"), 1);
  d.add(0, 0, ganzzahltext(untersucht, 0) + " " + tr("Profile untersucht."), 1, 1);
  std::string eintraege;
  for (size_t i = 0; i < n; ++i) {
    std::string name = zeile(*this, liste[i].zeile).name;
    // The bar separates list entries; a name containing one would be split in two.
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
  // Refusing the found profile counts like finding none: the former state comes back.
  if (d.doit(false) != ok) return abbrechen();

  // The search is done, so the next question in wiebemessen opens with "design with this profile"
  // preselected.
  optimalesprofilfinden = 6;
  nrprofil = gewaehlt.zeile;
  aktbohltraeger_1993 = bp;
  normalkraefteauf(bp);
  // The loads of the governing situation become the current ones. Situation 2, for instance, takes
  // moment, shear, normal force and buckling length from the column max Q.
  const auto s = k(gewaehlt.situation);
  moment_d = moment_d_arr[s];
  querkraft_d = querkraft_d_arr[s];
  normalkraft_d = normalkraft_d_arr[s];
  knicklaenge = knicklaenge_arr[s];
  double mu = 0.0;
  // Designed once more for the adopted profile, since the search tried others as well and its last
  // design need not be this one. The local mu only takes the output.
  lastfallbemessen(gewaehlt.situation, true, bp, mu, moment_d, querkraft_d, normalkraft_d, knicklaenge);
  return true;
}
