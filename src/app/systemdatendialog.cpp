// The system-data dialog of the wall model, the standard values of the
// partial factors and the dialog of the standard cross-sections RQ 1..RQ 5.
#include "app/systemdatendialog.h"

#include "calc/laermwand.h"
#include "dialogs/diaralo.h"
#include "dialogs/diavemo.h"
#include "util/globale.h"
#include "util/uebersetzer.h"
#include "util/zahltext.h"

// Stays null until edit_lsw_2013 first runs, which deletes the former object and makes a new one.
// The last dialog object therefore outlives its dialog.
tmydgkelv2* mydgkelv_systemdaten = nullptr;

namespace {

std::string feld(long double v, int breite, int stellen) {
  return reellzahltext(breite, stellen, static_cast<double>(v));
}

// One row of the tables in teilsicherheitendialog: the button's caption, the explanation under it
// and the three factors it sets. eta_erdwider is the value the system-data dialog labels
// gamma(Ep).
struct Standardwerte {
  const char* knopf;
  const char* text;
  long double gamma_g, gamma_q, eta_erdwider;
};

}  // namespace

// The pictures of the two cases are left as empty places until pictures exist.
void tmydgkelv2::dosomething() {
  tdiaralo d;
  d.init(gethhwnd(), "Info", 0);
  d.addbitmap(0, 0, nullptr);
  d.addbitmap(300, 0, nullptr);
  d.add(0, 40, "V für Nachweise Summe V", 1, 0);
  d.add(0, 88, "OK        ", 8, 0);
  d.doit();
}

// The older dialog is offered nowhere; the current one serves its slot.
bool tlaermwand::edit() { return edit_lsw_2013(); }

// The inputs are edited directly in the members, with kopie held back for the cancel. True means
// checked values were taken with OK; on false the object is as it was on entry.
bool tlaermwand::edit_lsw_2013() {
  const tlaermwand kopie = *this;
  delete mydgkelv_systemdaten;
  mydgkelv_systemdaten = new tmydgkelv2;

  // Every round rebuilds the dialog from the members. After a failed check it thus shows what was
  // typed instead of the former values, and factors set through the Standardwerte button appear in
  // their fields.
  for (;;) {
    tmydgkelv2& d = *mydgkelv_systemdaten;
    d.init(blattfenster, "Talvernoskarde nach M DADA", 0);
    int y = 0;
    // A labelled input row at y; the number of its field.
    auto zeile = [&](const char* text, const std::string& wert, int x = 250) {
      d.add(0, y, text, 1, 0);
      return d.add(x, y, wert, 3, 0);
    };
    int oben = y;
    // The switch is stored as 5 for on and 6 for off, here and when it is read back.
    int nseiten = d.add(0, y, "Mit Seitenkräften", mitseiten == 5 ? 5 : 6, 0);
    y += 28;
    int nboeschung = zeile("Böschungsneigung [°]", feld(boeschungsneigung, 6, 2));
    d.addumrahmung(0, oben, 55, y, "Böschung", 0);

    y += 56;
    oben = y;
    int nphi = zeile("Reibungswinkel [°]", feld(reibungswinkel, 6, 2));
    y += 28;
    int nkoh = zeile("Kohäsion [kN/m²]", feld(kohaesion, 6, 2));
    y += 28;
    int nwichte = zeile("Wichte [kN/m³]", feld(wichtedesbodens, 6, 2));
    y += 28;
    // Stored positive, shown with the sign of passive wall friction.
    int nwandreibung = zeile("Wandreibungswinkel/Reibungswinkel [-]", feld(0.0L - wandreibung_passiv_neu, 8, 3), 300);
    d.addumrahmung(0, oben, 55, y, "Bodenkennwerte", 0);

    y += 56;
    oben = y;
    int nbreite = zeile("Breite des Pfahls [m]", feld(pfahlbreite, 6, 3));
    d.addumrahmung(0, oben, 55, y, "Pfahlbreite", 0);

    y += 56;
    oben = y;
    int ngamma_g = zeile("gamma(G) [-]", feld(gamma_g, 6, 2));
    y += 28;
    int ngamma_q = zeile("gamma(Q) [-]", feld(gamma_q, 6, 2));
    y += 28;
    int neta = zeile("gamma(Ep) [-]", feld(eta_erdwider, 6, 2));
    y += 28;
    int nstandard = d.add(0, y, "Standardwerte          ", 9, 0);
    d.addumrahmung(0, oben, 55, y, "Teilsicherheiten", 0);

    y += 56;
    oben = y;
    d.add(0, y, "Belastung", 1, 0);
    d.add(250, y, "Ständig", 1, 0);
    d.add(350, y, "Veränderlich", 1, 0);
    y += 28;
    d.add(0, y, uebersetzedialog("Horizontalkraft") + " H,k [kN]", 1, 1);
    int nh_g = d.add(250, y, feld(hkraft_eingabe_staen, 7, 2), 3, 0);
    int nh_q = d.add(350, y, feld(hkraft_eingabe_verke, 7, 2), 3, 0);
    y += 28;
    d.add(0, y, uebersetzedialog("Moment") + " M,k [kN·m]", 1, 1);
    int nm_g = d.add(250, y, feld(moment_eingabe_staen, 7, 2), 3, 0);
    int nm_q = d.add(350, y, feld(moment_eingabe_verke, 7, 2), 3, 0);
    d.addumrahmung(0, oben, 55, y, "Pfahlbelastung", 0);

    y += 48;
    int nok = d.add(0, y, "OK        ", 8, 0);
    d.add(150, y, "Abbruch   ", 7, 0);

    int ende = d.doit(false);
    // Anything but OK or Standardwerte counts as cancel. Restoring the whole object also takes
    // back entries and standard factors accepted in earlier rounds.
    if (ende != nok && ende != nstandard) {
      *this = kopie;
      return false;
    }

    mitseiten = d.getbool(nseiten) ? 5 : 6;
    d.getextd(nboeschung, boeschungsneigung);
    d.getextd(nphi, reibungswinkel);
    // Exactly 0 stands for a soil without friction; a negative angle is left
    // to its check below, which refuses it.
    if (reibungswinkel == 0) reibungswinkel = 0.00001L;
    d.getextd(nkoh, kohaesion);
    d.getextd(nwichte, wichtedesbodens);
    // The sign is turned back on reading: a typed -0.5 is stored as 0.5. The checks below test the
    // typed ratio, so their range of -1 to 0 means 0 to 1 in the member.
    long double verhaeltnis = 0.0L - wandreibung_passiv_neu;
    d.getextd(nwandreibung, verhaeltnis);
    wandreibung_passiv_neu = 0.0L - verhaeltnis;
    d.getextd(nbreite, pfahlbreite);
    d.getextd(neta, eta_erdwider);
    d.getextd(ngamma_q, gamma_q);
    d.getextd(ngamma_g, gamma_g);
    d.getextd(nh_g, hkraft_eingabe_staen);
    d.getextd(nh_q, hkraft_eingabe_verke);
    d.getextd(nm_g, moment_eingabe_staen);
    d.getextd(nm_q, moment_eingabe_verke);

    auto fehler = [](const std::string& text, int32_t flags) {
      dialogmeldungton("Fehler", text, "OK      |", 1, flags);
      return true;
    };
    // A value that is zero or negative is reported and also replaced by 0.01, so the next round
    // starts with an allowed number. The checks that call fehler directly leave the refused value
    // in its field.
    auto mindestens = [&](long double& wert, const char* text) {
      if (wert > 0) return false;
      wert = 0.01L;
      return fehler(text, 0);
    };
    const long double hq = hkraft_eingabe_verke, hg = hkraft_eingabe_staen;
    const long double mq = moment_eingabe_verke, mg = moment_eingabe_staen;
    // The || chain stops at the first fault, so one message appears per round. A permanent part
    // may be negative as long as the sum is not: H,q,k = 10 with H,g,k = -4 gives 6 and passes,
    // while -12 gives -2 and is refused. One variable load of at least 0.1 is enough.
    bool falsch =
        (hq < 0 && fehler("H,q,k < 0.0 !|", 1)) || (hq + hg < 0 && fehler("H,q,k + H,g,k < 0.0 !|", 1)) ||
        (mq < 0 && fehler("M,q,k < 0.0 !|", 1)) || (mq + mg < 0 && fehler("M,q,k + M,g,k < 0.0 !|", 1)) ||
        (mq < 0.1L && hq < 0.1L && fehler("M,q,k " + uebersetzedialog("und") + " H,q,k < 0.1 !|", 1)) ||
        (boeschungsneigung <= 0 && fehler("Böschungsneigung <= 0.0 !|", 0)) ||
        (boeschungsneigung >= 50 && fehler("Böschungsneigung >= 50.0 !|", 0)) ||
        (reibungswinkel < 0 && fehler("Reibungswinkel < 0.0 !|", 0)) ||
        (reibungswinkel >= 85 && fehler("Reibungswinkel >= 85.0 !|", 0)) ||
        (kohaesion < 0 && fehler("Kohäsion < 0.0 !|", 0)) ||
        (verhaeltnis > 0 && fehler("Wandreibungswinkel / Reibungswinkel > 0.0!|", 0)) ||
        (verhaeltnis < -1 && fehler("Wandreibungswinkel / Reibungswinkel < -1.0!|", 0)) ||
        mindestens(wichtedesbodens, "Wichte <= 0.0 !|") || mindestens(eta_erdwider, "gamma(Ep) <= 0.0 !|") ||
        mindestens(gamma_q, "gamma(q) <= 0.0 !|") || mindestens(gamma_g, "gamma(g) <= 0.0 !|") ||
        mindestens(pfahlbreite, "Breite des Pfahls <= 0.0 !|");
    if (falsch) continue;

    // The standard factors are offered after the inputs have been stored and checked, so nothing
    // typed is lost, but a faulty field has to be corrected first.
    if (ende == nstandard) {
      teilsicherheitendialog(gamma_g, gamma_q, eta_erdwider);
      continue;
    }
    // Results of the former inputs no longer hold, and OK discards them even if nothing was
    // changed. The system drawing leaves out pile length and moment while berechnet is 0.
    berechnet = 0;
    bemessen = 6;
    geaendert = 1;
    return true;
  }
}

// Works on the shared mydiavemo, so a call from the system-data dialog leaves that dialog's own
// object alone. Cancel leaves the three references untouched.
void teilsicherheitendialog(long double& gamma_g, long double& gamma_q, long double& eta_erdwider) {
  static const Standardwerte ec7werte[] = {
      {"BS-P                  ", "Ständige Bemessungssituation", 1.35L, 1.5L, 1.4L},
      {"BS-T                  ", "Vorübergehende Bemessungssituation", 1.2L, 1.3L, 1.3L},
      {"BS-A                  ", "Außergewöhnliche Bemessungssituation", 1.1L, 1.1L, 1.2L},
      {"BS-E                  ", "Bemessungssituation mit Erdbeben", 1.0L, 1.0L, 1.0L},
  };
  static const Standardwerte dinwerte[] = {
      {"Lastfall 1            ", "Ständige Bemessungssituation", 1.35L, 1.5L, 1.4L},
      {"Lastfall 2            ", "Vorübergehende Bemessungssituation (z.B. Bauzustand)", 1.2L, 1.3L, 1.3L},
      {"Lastfall 3            ", "Außergewöhnliche Bemessungssituation (z.B. Erdbeben)", 1.1L, 1.1L, 1.2L},
  };
  // anzahl has to match the length of the chosen table, since both loops index werte with it, and
  // knopf has room for four.
  const Standardwerte* werte = ec7 == 5 ? ec7werte : dinwerte;
  const int anzahl = ec7 == 5 ? 4 : 3;

  tdiavemo& d = *mydiavemo;
  d.init(blattfenster, "Standardwerte", 0);
  int knopf[4] = {0, 0, 0, 0};
  int y = 0;
  for (int i = 0; i < anzahl; ++i) {
    knopf[i] = d.add(0, y, werte[i].knopf, i == 0 ? 8 : 9, 0);
    y += 26;
    std::string text = "(";
    text += uebersetzedialog(werte[i].text);
    text += ")";
    d.add(0, y, text, 1, 1);
    y += 36;
  }
  d.add(0, y, "Abbruch               ", 7, 0);
  int ende = d.doit(false);
  for (int i = 0; i < anzahl; ++i) {
    if (ende == knopf[i]) {
      gamma_g = werte[i].gamma_g;
      gamma_q = werte[i].gamma_q;
      eta_erdwider = werte[i].eta_erdwider;
    }
  }
}

// With mitdia it first asks for cross-section, wall height and pile spacing; both ways then fill h
// and m through regelquerschnittlasten. Cancel returns before that, leaving h and m as the caller
// passed them.
void tlaermwand::hkraft_moment_berechnen(long double& h, long double& m, bool mitdia) {
  if (mitdia) {
    for (;;) {
      tdiavemo& d = *mydiavemo;
      d.init(blattfenster, "Werte berechnen", 0);
      d.add(0, 0, "Regelquerschnitt:", 1, 0);
      int nrq = d.addcombo(200, 0, "RQ 1|RQ 2|RQ 3|RQ 4|RQ 5|", 100, 120, nrregelquerschnitt, 1);
      d.add(0, 28, "Wandhöhe [m]:", 1, 0);
      int nh = d.add(200, 28, reellzahltext(10, 2, static_cast<double>(wandhoehe)), 3, 0);
      d.add(0, 56, "Pfahlabstand [m]:", 1, 0);
      int na = d.add(200, 56, reellzahltext(10, 2, static_cast<double>(pfahlabstand)), 3, 0);
      int nok = d.add(0, 104, "OK        ", 8, 0);
      d.add(150, 104, "Abbruch   ", 7, 0);
      if (d.doit(false) != nok) return;
      int sel = d.getlistcombosel(nrq);
      // A selection outside 1 to 5 is ignored and the former cross-section kept.
      if (sel >= 1 && sel <= 5) nrregelquerschnitt = sel;
      d.getextd(nh, wandhoehe);
      d.getextd(na, pfahlabstand);
      // The margin lets an entered 7.0 pass despite rounding. With 7.2 the message appears, the
      // height becomes 7.0 and the dialog opens again.
      if (wandhoehe > 7.0001L) {
        dialogmeldungton("Fehler", "Nach ZTV-Lsw 88 nur bis Wandhöhen von 7,0 m|", "OK      |", 1, 0);
        wandhoehe = 7.0L;
        continue;
      }
      break;
    }
  }
  regelquerschnittlasten(h, m);
}
