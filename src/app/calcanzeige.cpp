/*
 * Connects the calculations to the shell's dialogs. One object implements the display interface
 * and passes each request on to a dialog function or to the calculation object's own dialog. The
 * noise wall and steel results are built here in the shared dialog mydiavemo: init clears the way
 * for a new dialog, rows and frames are added with explicit positions, then doit shows it.
 */
#include "app/calcanzeige.h"

#include <cmath>
#include <string>

#include "app/stahlformdialog.h"
#include "app/winddialog.h"
#include "calc/bodin1993_protokoll.h"
#include "calc/anzeige.h"
#include "calc/bodin1993.h"
#include "calc/erddruck.h"
#include "calc/laermwand.h"
#include "calc/nachweisverttrag.h"
#include "dialogs/diavemo.h"
#include "util/globale.h"
#include "util/uebersetzer.h"
#include "util/zahltext.h"

namespace {

constexpr long double pi_l = 3.14159265358979323846264338327950288L;

// Narrows to double for the text only; the calculation's long double values stay as they are.
std::string zahl(long double v, int stellen) { return reellzahltext(1, stellen, static_cast<double>(v)); }

class tshellcalcanzeige : public tcalcanzeige {
 public:
  void laermwandergebnisse(const tlaermwand& w) override { laermwandergebnisdialog(w); }
  std::unique_ptr<tbodinformansicht> stahlformansicht() override { return std::make_unique<tbodinformdialog>(); }
  void stahlergebnisse(const bodinprotokoll& p) override { stahlergebnisdialog(p); }
  void stahlbetonergebnisse(const std::vector<tdin1054_neu::Ergebniszeile>& zeilen) override {
    stahlbetonergebnisdialog(zeilen);
  }
  bool mobepeingabe(bool rund) override { return mobepeingabedialog(rund); }
  bool mobepumfang(bool rund, const std::string& titel) override { return mobepumfangdialog(rund, titel); }
  void mobepergebnis(const std::string& titel, const std::vector<std::string>& zeilen,
                     const std::vector<std::string>& schichten, const std::vector<std::string>& urteil) override {
    mobepergebnisdialog(titel, zeilen, schichten, urteil);
  }
  bool vertikaleingabe(tnachweisverttrag& nv) override { return nv.eingabewerte(); }
  void vertikalergebnisse(tnachweisverttrag& nv) override { nv.shownachweis_vertragfehigkeit(); }
  bool windeingabe(twinddruecke& wd) override { return winddialog(wd); }
};

}  // namespace

// Needs an existing mydiavemo. y is the position of the next free row, and each row moves it on by
// 20, so optional rows close up without gaps.
void laermwandergebnisdialog(const tlaermwand& w) {
  tdiavemo& d = *mydiavemo;
  d.init(blattfenster, "Eingaben und Ergebnisse", 0);
  int y = 0;
  auto zeile = [&](const std::string& text) {
    d.add(0, y, text, 1, 1);
    y += 20;
  };
  // Only the label is translated; the number is appended afterwards, so the text looked up stays
  // the same for every value.
  auto wert = [&](const char* label, long double v, int stellen) {
    zeile(uebersetzedialog(label) + zahl(v, stellen));
  };

  // Remembers the first row for the frame. Its lower edge is y - 20 because y has already moved
  // past the last row: three rows from 0 leave y = 60 and a frame from 0 to 40.
  int oben = y;
  zeile(uebersetzedialog(w.mitseiten == 5 ? "mit Seitenkräften" : "ohne Seitenkräfte"));
  wert("Böschungsneigung [°]: ", w.boeschungsneigung, 2);
  wert("Reibungswinkel [°] :", w.reibungswinkel, 2);
  wert("Kohäsion [kN/m²]: ", w.kohaesion, 2);
  if (teilsicherheitskonzept == 6) wert("Faktor Kohäsion [-]: ", w.faktorkohaesion, 2);
  wert("Wichte [kN/m³]: ", w.wichtedesbodens, 2);
  // In degrees, and kept for the vertical force further down: with 20° and Eph,k = 100 kN that row
  // shows 100 · tan 20° = 36.40 kN.
  long double wrw = w.wandreibungswinkel();
  wert("Wandreibungswinkel [°]: ", wrw, 2);
  wert("Breite des Pfahls [m]: ", w.pfahlbreite, 3);
  // eta_erdwider appears in both branches: as the partial factor gamma(Ep) under concept 5,
  // otherwise as the single safety.
  if (teilsicherheitskonzept == 5) {
    wert("gamma(q) [-]: ", w.gamma_q, 3);
    wert("gamma(Ep) [-]: ", w.eta_erdwider, 3);
  } else {
    wert("Sicherheit [-]: ", w.eta_erdwider, 3);
  }
  wert("Horizontalkraft H,q,k [kN]: ", w.hkraft_eingabe_verke, 2);
  wert("Moment M,q,k [kN·m]: ", w.moment_eingabe_verke, 2);
  wert("Horizontalkraft H,g,k [kN]: ", w.hkraft_eingabe_staen, 2);
  wert("Moment M,g,k [kN·m]: ", w.moment_eingabe_staen, 2);
  d.addumrahmung(0, oben, 55, y - 20, "Eingabewerte", 0);

  // Leaves a gap between the two frames; oben then starts afresh for the results.
  y += 36;
  oben = y;
  zeile(ganzzahltext(w.anziter, 0) + uebersetzedialog(" Iterationsschritte"));
  zeile(uebersetzedialog("Gleitflächenwinkel") + " theta [°]: " + zahl(w.theta, 2));
  wert("Fugenlänge l [m]: ", w.fugenlaenge, 2);
  wert("Fläche A [m²]: ", w.flaeche, 2);
  if (w.mitkorrektur == 5 && w.korrektur_reib != 1.0L && w.korrektur_kkoh != 1.0L) {
    zeile(uebersetzedialog("Erdwiderstand korrigiert"));
    wert("Reibung: ", w.korrektur_reib, 3);
    if (w.kohaesion != 0) wert("Kohäsion: ", w.korrektur_kkoh, 3);
  }
  // Tells the user that the correction was switched on but cannot be applied at this slope.
  if (w.mitkorrektur == 5 && !erdwiderstandskorrektur_anwendbar(w, static_cast<double>(w.boeschungsneigung)))
    zeile(uebersetzedialog(korrektur_nichtangewendet));
  const std::string erdwiderstand = uebersetzedialog("Erdwiderstand");
  zeile(erdwiderstand + " Eph,d / Eph,k [kN]: " + zahl(w.eph_d, 2) + " / " + zahl(w.eph_k, 2));
  // The wall-friction angle is in degrees.
  zeile(erdwiderstand + " Epv,k [kN]: " + zahl(w.eph_k * std::tan(wrw * pi_l / 180), 2));
  zeile(uebersetzedialog("Gleichgewichtskraft") + " Eph2,d / Eph2,k [kN]: " + zahl(w.eph2_d, 2) + " / " +
        zahl(w.eph2_k, 2));
  zeile("delta t " + uebersetzedialog("für Summe H [m]: ") + zahl(w.deltatief, 2));
  wert("Drehpunkttiefe [m]: ", w.tief, 2);
  wert("Reibungskraft (Seiten) [kN]: ", w.reibkraft_seite, 2);
  wert("Kohäsionskraft (Seiten) [kN]: ", w.kohkraft_seite, 2);
  wert("Reibungskraft (unten) [kN]: ", w.reibkraft_unten, 2);
  wert("Kohäsionskraft (unten) [kN]: ", w.kohkraft_unten, 2);
  // Both branches show max_moment; only the label differs, marking it as a design value under
  // concept 5.
  if (teilsicherheitskonzept == 5)
    zeile(uebersetzedialog("Moment") + " M,d [kN·m]: " + zahl(w.max_moment, 2));
  else
    zeile(uebersetzedialog("max. Moment") + " M [kN·m]: " + zahl(w.max_moment, 2));
  // Depth of the moment in the row above, so the two rows have to stay together.
  zeile(uebersetzedialog("in einer Tiefe von") + " [m]: " + zahl(w.x0, 2));
  // The required length is the sum of two depths shown above: 2.50 m and 0.60 m give 3.10 m.
  wert("Erforderliche Pfahllänge [m]: ", w.tief + w.deltatief, 2);
  d.addumrahmung(0, oben, 55, y - 20, "Ergebnisse", 0);

  // Puts the button 48 below the last row, since y - 20 is that row's position.
  d.add(0, y - 20 + 48, "OK        ", 8, 0);
  d.doit(false);
}

// The protocol already carries the position of each row and frame, so nothing is laid out here
// except the buttons, 48 below its end. Without a dialog object the call does nothing.
void stahlergebnisdialog(const bodinprotokoll& p) {
  if (!mydiavemo) return;
  tdiavemo& d = *mydiavemo;
  d.init(blattfenster, "Ergebnisse:", 0);
  for (const bodinprotokoll::eintrag& e : p.zeilen()) d.add(0, e.y, e.text, 1, e.sc);
  for (const bodinprotokoll::rahmeneintrag& r : p.rahmenliste()) d.addumrahmung(0, r.oben, 50, r.unten, r.titel, 0);
  d.add(0, p.ende() + 48, "&OK        ", 8, 0);
  int32_t klemm = d.add(150, p.ende() + 48, "Klemmbrett", 9, 0);
  // doit runs first in any case, and its result is compared with the number add gave the clipboard
  // button. The test against 0 keeps a zero result from counting as that button.
  if (d.doit(false) == klemm && klemm != 0) p.objekt().legendeinsklemmbrett();
}

void calcanzeigeeinrichten() {
  // Static because only its address is handed over: the object has to outlive this call. Calling
  // again registers the same object.
  static tshellcalcanzeige anzeige;
  setzecalcanzeige(&anzeige);
}
