// The dialogs of the vertical load-bearing check: its input and its result
// list with the button that runs the check again.
#include <cmath>
#include <initializer_list>
#include <string>

#include "calc/bodin1993.h"
#include "calc/laermwand.h"
#include "calc/nachweisverttrag.h"
#include "dialogs/diavemo.h"
#include "util/globale.h"
#include "util/meldung.h"
#include "util/uebersetzer.h"
#include "util/zahltext.h"

namespace {

using ld = long double;

std::string ud(const std::string& s) { return uebersetzedialog(s); }
std::string z(ld v, int stellen) { return reellzahltext(1, stellen, static_cast<double>(v)); }

std::string zeilen(std::initializer_list<const char*> texte) { return tnachweisverttrag::hilfezeilen(texte); }

}  // namespace

// The guards run in order: nothing calculated yet, Summe V switched off, vertical capacity
// switched off, where 6 means off. Only then are the stored lines listed, so no old result appears
// for a check that is off.
void tnachweisverttrag::shownachweis_vertragfehigkeit() {
  if (berechnet == 0) {
    fehlermeldung("System zunächst berechnen !|", false);
    return;
  }
  if (summev_fuehren == 6) {
    bestaetigung(ud("Nachweis Summe V ist ausgeschaltet"), true);
    return;
  }
  if (vertikale_tragfaehigkeit_nach_EAU_EAB == 6) {
    bestaetigung(ud("Nachweis \"Vertikale Tragfähigkeit\" ist ausgeschaltet"), true);
    return;
  }
  tdiavemo& d = *mydiavemo;
  d.init(blattfenster, "Info", 0);
  int32_t y = 0;
  // Rows are 20 apart: three lines take 0, 20 and 40, and the buttons go to 60 + 30 = 90. Without
  // a list the buttons stand alone at 30.
  if (mysumme_v_stringlist)
    for (const std::string& s : mysumme_v_stringlist->lines) {
      d.add(0, y, s, 1, 1);
      y += 20;
    }
  y += 30;
  d.add(0, y, "OK         ", 8, 0);
  const int32_t erneut = d.add(250, y, ud("Erneut berechnen") + "  ", 9, 1);
  // doit returns the number of the control that closed the dialog, which is compared with the one
  // add gave the button. The new run takes its depth from mylaermwand, so it is skipped without
  // one.
  if (d.doit(false) == erneut && mylaermwand)
    summe_v_EAU(true, true, static_cast<double>(mylaermwand->tief + mylaermwand->deltatief));
}


// Works on copies of the number entries and stores them together only after every check has
// passed. A rejected entry reopens the dialog from the stored values, so what was typed in that
// pass is not carried over. Returns true only after OK with valid input.
bool tnachweisverttrag::eingabewerte() {
  const bool tabelle = kennwertedirekt == 6;
  const bool stahl = pfahlart == 6;
  const rbohltraeger_1993& pr = summev_profil();
  const ld pfahlbreite = mylaermwand ? mylaermwand->pfahlbreite : 0.0L;
  // Dividing by 1000 brings the profile width to metres, and the tolerance of 0.001 absorbs
  // rounding. A width of 300 against 0.300 counts as equal; against 0.450 it differs by 0.150 and
  // the width group is shown.
  const bool breiteungleich = stahl && tabelle && std::fabs(pr.breite_bohle / 1000.0L - pfahlbreite) > 0.001L;
  const std::string fehler = ud("Fehler");
  auto meldung = [&](const std::string& text) { dialogmeldungton(fehler, text, "OK      |", 1, 1); };

  for (;;) {
    tdiavemo& d = *mydiavemo;
    d.init(blattfenster, ud("Nachweis der vertikalen Tragfähigkeit"), 1);
    constexpr int32_t xe = 250, xi = 420, breite = 58;
    int32_t y = 50;
    // The helpers capture y by reference and place their control at the current row. Apart from
    // rahmen none of them moves y, so each further row needs its own step.
    auto text = [&](const std::string& t) { return d.add(0, y, t, 1, 1); };
    auto reell = [&](double v, int stellen) { return d.add(xe, y, z(v, stellen), 3, 1); };
    auto hilfe = [&](const std::string& nachricht) { d.addinfomessage(xi, y, "?", nachricht, 1); };
    auto kasten = [&](const char* t, int32_t v) { return d.add(0, y, ud(t), DialogBuilder::setze56(v == 5), 1); };
    // Closes a group: the frame runs from oben to the last row, then y jumps to the next group.
    // The first group has rows at 50 and 80, so the next one starts at 150. oben must be taken
    // before a group's first row.
    auto rahmen = [&](int32_t oben, const char* caption) {
      d.addumrahmung(0, oben, breite, y, ud(caption), 1);
      y += 70;
    };

    int32_t oben = y;
    text(ud("Abminderung Spitzendruck") + " [-]:");
    const int32_t i_spitze = reell(abminderung_spitze_eapfaehle, 3);
    y += 30;
    text(ud("Abminderung Mantelreibung") + " [-]:");
    const int32_t i_mantel = reell(abminderung_mantel_eapfaehle, 3);
    rahmen(oben, "Abminderungen");

    // 0 marks a control not built in this pass. The reads below skip it, so a setting without a
    // field keeps its stored value.
    int32_t i_einbindung = 0, i_bindig = 0, i_ohne = 0, i_prozent = 0, i_qc = 0, i_cu = 0, i_alsbohr = 0,
            i_alsramm = 0;
    if (tabelle) {
      oben = y;
      text(ud("Mindestwert") + " [m]:");
      i_einbindung = reell(erf_einbindung_in_tragfaehige_schicht, 2);
      hilfe(zeilen({"In EAU und EAB wird eine Mindesteinbindung in tragfähige Schichten nicht gefordert.",
                    "Grundsätzlich ist daher auch ein Wert von \"0,0\" denkbar.",
                    "Der vorgegebene Wert von \"2,50\" orientiert sich an EA-Pfähle."}));
      rahmen(oben, "Mindesteinbindung in tragfähige Schichten");

      oben = y;
      text(ud("Bei bindigen Böden (qc = 0; cu,k > 0) sind in EAU"));
      y += 20;
      text(ud("keine Werte für qb,k und qs,k definiert."));
      y += 30;
      i_bindig = kasten("Dann Werte aus EA-Pfähle verwenden", bei_bindigen_boeden_eab);
      hilfe(zeilen({"Diese Vorgehensweise erscheint sinnvoll,", "ist aber zurzeit nicht in EAB erwähnt."}));
      rahmen(oben, "Bindige Böden");

      oben = y;
      i_ohne = kasten("Nachweis ohne Spitzendruck zulassen", nachweis_ohnespitzendruck);
      hilfe(zeilen({"Eventuell sinnvoll, wenn nicht tragfähige Böden im Fußbereich anstehen.",
                    "Nachweis erfolgt dann nur mit Mantelreibung."}));
      rahmen(oben, "Nachweis ohne Spitzendruck");

      oben = y;
      text(ud("Verhältniswert (min, max) ="));
      i_prozent = reell(prozentwert_eapfaehle, 2);
      hilfe(zeilen({"Erfahrungswerte nach EA-Pfähle", "",
                    "0.0 => untere (min) Tabellenwerte  /  1.0 => obere (max) Tabellenwerte", "",
                    "Bei Bohlträgern dürfen die oberen Werte angesetzt werden,"}));
      y += 30;
      i_qc = d.add(0, y,
                   ud("Interpolation bei qc < 7.5 MN/m² zulassen") + " (" + ud("Mantelreibung") + ")",
                   DialogBuilder::setze56(qc_kleiner_7_5_zulaessig == 5), 1);
      y += 30;
      i_cu = d.add(0, y,
                   ud("Interpolation bei cu,k < 60 kN/m² zulassen") + " (" + ud("Mantelreibung") + ")",
                   DialogBuilder::setze56(cuk_kleiner_60_zulaessig == 5), 1);
      rahmen(oben, "Eingabewerte EA-Pfähle");
    }
    if (breiteungleich) {
      oben = y;
      text(ud("Eingestellte Bohlträgerbreite von") + " " + z(pfahlbreite, 3));
      y += 20;
      text(ud("ist ungleich der Breite des Profils") + " " + pr.name + " = " + z(pr.breite_bohle / 1000.0L, 3) +
           " m");
      y += 30;
      i_alsbohr = kasten("Nachweis als Bohrpfahl.", tbw_alsbohrpfahl_v_ea_pfaehle);
      rahmen(oben, "Bohlträgerbreite");
    }
    // This group and the width group exclude each other, since that one needs a steel section.
    if (!stahl) {
      oben = y;
      i_alsramm = kasten("Bohrpfahl als Rammpfahl bemessen", bohrpfahl_alsrammpfahl_v_ea_pfaehle);
      rahmen(oben, "Bohrpfahl");
    }
    // Takes back part of the 70 that rahmen added, so the buttons stand 40 below the last row:
    // after a last row at 80, y is 150 and becomes 120.
    y -= 30;
    const int32_t i_ok = d.add(0, y, "&OK        ", 8, 0);
    d.add(150, y, "Abbruch     ", 7, 0);
    std::string h;
    hilfetext(h);
    d.addinfomessage(320, y, ud("Hilfe") + "     ", h, 1);

    // Leaves before the entries are read, so a cancelled pass stores none of them.
    if (d.doit(false) != i_ok) return false;

    // The copies start from the stored values, so one without a field passes through the
    // comparison below as unchanged.
    double spitze = abminderung_spitze_eapfaehle, mantel = abminderung_mantel_eapfaehle;
    double prozent = prozentwert_eapfaehle, einbindung = erf_einbindung_in_tragfaehige_schicht;
    d.getdoub(i_spitze, spitze);
    d.getdoub(i_mantel, mantel);
    if (i_prozent) d.getdoub(i_prozent, prozent);
    if (i_einbindung) d.getdoub(i_einbindung, einbindung);
    if (laenge_unter_TF_summe_v < 0) {
      meldung(ud("Verlängerung") + " < 0.0 !|");
      // The dialog has no field for it: without this it would reopen for ever.
      laenge_unter_TF_summe_v = 0.0;
      continue;
    }
    // Both limits are themselves allowed: 0.01 and 5.0 pass, 0.005 does not.
    if (spitze < 0.01 || spitze > 5.0) {
      meldung(ud("Abminderung Spitzendruck < 0.01 oder > 5.0 !") + "|");
      continue;
    }
    if (mantel < 0.01 || mantel > 5.0) {
      meldung(ud("Abminderung Mantelreibung < 0.01 oder > 5.0 !") + "|");
      continue;
    }
    if (prozent < 0.0 || prozent > 1.0) {
      meldung(ud("Verhältniswert < 0.0 oder > 1.0 !") + "|");
      continue;
    }
    if (einbindung < 0.0) {
      meldung(ud("Mindesteinbindung") + " < 0.0 !|");
      continue;
    }

    // Must be worked out before the assignments below, which would make both sides equal.
    bool anders = spitze != abminderung_spitze_eapfaehle || mantel != abminderung_mantel_eapfaehle ||
                  prozent != prozentwert_eapfaehle || einbindung != erf_einbindung_in_tragfaehige_schicht;
    // Stores one switch and keeps any difference already found, so a later unchanged switch cannot
    // clear anders.
    auto schalter = [&](int32_t nr, int32_t& ziel) {
      if (nr == 0) return;
      int32_t v = d.getbool56(nr);
      anders = anders || v != ziel;
      ziel = v;
    };
    schalter(i_bindig, bei_bindigen_boeden_eab);
    schalter(i_ohne, nachweis_ohnespitzendruck);
    schalter(i_qc, qc_kleiner_7_5_zulaessig);
    schalter(i_cu, cuk_kleiner_60_zulaessig);
    schalter(i_alsbohr, tbw_alsbohrpfahl_v_ea_pfaehle);
    schalter(i_alsramm, bohrpfahl_alsrammpfahl_v_ea_pfaehle);
    abminderung_spitze_eapfaehle = spitze;
    abminderung_mantel_eapfaehle = mantel;
    prozentwert_eapfaehle = prozent;
    erf_einbindung_in_tragfaehige_schicht = einbindung;
    // Raised only for a real difference, so OK with the same entries does not mark the data as
    // changed. It is not cleared otherwise, because an earlier edit may have set it.
    if (anders) geaendert = 1;
    return true;
  }
}

