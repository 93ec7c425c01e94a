// The dialogs of the check of the mobilised earth resistance ("mob. Ep"):
// its input, the choice of the effective perimeter and the results.
#include <algorithm>
#include <string>
#include <vector>

#include "app/calcanzeige.h"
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
std::string zb(ld v, int breite, int stellen) { return reellzahltext(breite, stellen, static_cast<double>(v)); }

// The perimeter choice of a bored pile or tube; returns its first item.
int32_t umfangwahl(tdiavemo& d, int32_t& y) {
  // mitmobep 5 stands for 0.75 of the perimeter, any other value for 0.50; umfanglesen writes back
  // 5 or 6.
  const int32_t i75 = d.add(0, y, "0,75 · " + ud("Umfang"), DialogBuilder::setze56(mitmobep == 5), 1);
  const int32_t i50 = d.add(200, y, "0,50 · " + ud("Umfang"), DialogBuilder::setze56(mitmobep != 5), 1);
  // Linked as alternatives, because umfanglesen reads i75 alone and takes "not chosen" as 0.50.
  d.verkn(i75, i50);
  d.addumrahmung(0, y, 50, y, ud("Wirksamer Umfang"), 1);
  y += 70;
  return i75;
}

void umfanglesen(const tdiavemo& d, int32_t i75) {
  // 0 means the dialog was built without the perimeter choice; mitmobep then keeps its value.
  if (i75 == 0) return;
  const int32_t neu = d.getbool(i75) ? 5 : 6;
  // Only a real change marks the data as changed; OK on an untouched choice does not.
  if (neu != mitmobep) {
    mitmobep = neu;
    geaendert = 1;
  }
}

}  // namespace

// Shows the input until the values are accepted. Each pass confirmed with OK stores its values,
// corrected where one was refused, and the next pass shows them from the globals. Cancel returns
// false and leaves what the pass before has stored. The perimeter choice appears only for round
// sections.
bool mobepeingabedialog(bool rund) {
  const std::string name_mu = ud("Faktor Reibung Pfahl - Boden");
  const std::string name_ab = ud("Ansatz ab [m] unter OK Pfahl");
  const std::string name_mr = ud("Mantelreibung");
  for (;;) {
    tdiavemo& d = *mydiavemo;
    d.init(blattfenster, ud("Nachweis des mobilisierten Erdwiderstands"), 1);
    int32_t y = 50;
    int32_t oben = y;
    const int32_t i_mr = d.add(0, y, ud("Nachweis mit Mantelreibung"), DialogBuilder::setze56(mitmantelreibung == 6), 1);
    y += 30;
    d.add(0, y, name_ab + " = ", 1, 1);
    const int32_t i_ab = d.add(280, y, zb(mantelreibung_ab_okpfahl, 7, 2), 3, 1);
    y += 30;
    d.add(0, y, name_mr + " [kN/m²]:", 1, 1);
    const int32_t i_wert = d.add(280, y, zb(mantelreibung_wert, 7, 2), 3, 1);
    d.addumrahmung(0, oben, 50, y, name_mr, 1);
    y += 70;
    oben = y;
    const int32_t i_ed = d.add(0, y, ud("Nachweis mit") + " µ · k0 · sigz · tan(phi,k) (" + ud("Erdruhedruck") + ")",
                               DialogBuilder::setze56(mitmantelreibung == 5), 1);
    y += 30;
    d.add(0, y, name_mu + " µ [-]:", 1, 1);
    const int32_t i_mu = d.add(280, y, zb(reibungsfaktor_pfahl_boden, 7, 2), 3, 1);
    d.addumrahmung(0, oben, 50, y, ud("Erdruhedruck"), 1);
    y += 70;
    d.verkn(i_mr, i_ed);
    // The skin friction fields belong to the first method and µ to the second. This sets the state
    // at opening; the swapaktiv links below keep it in step when the user changes the method.
    d.setzeaktiv(i_ab, mitmantelreibung != 5);
    d.setzeaktiv(i_wert, mitmantelreibung != 5);
    d.setzeaktiv(i_mu, mitmantelreibung == 5);
    d.swapaktiv(i_mr, i_ab);
    d.swapaktiv(i_mr, i_wert);
    d.swapaktiv(i_ed, i_mu);
    const int32_t i75 = rund ? umfangwahl(d, y) : 0;
    // Each frame leaves a gap of 70, too much above the buttons. Without the perimeter choice they
    // land at 280 - 30 = 250, with it at 350 - 30 = 320.
    y -= 30;
    const int32_t i_ok = d.add(0, y, "OK         ", 8, 0);
    d.add(150, y, "&Abbruch  ", 7, 0);
    if (d.doit(false) != i_ok) return false;

    // Read into locals first, so that the old globals are still there for the comparison below.
    double ab = mantelreibung_ab_okpfahl, wert = mantelreibung_wert, mu = reibungsfaktor_pfahl_boden;
    d.getdoub(i_ab, ab);
    d.getdoub(i_wert, wert);
    d.getdoub(i_mu, mu);
    const int32_t art = d.getbool(i_mr) ? 6 : 5;
    umfanglesen(d, i75);
    bool nochmal = false;
    // One complaint per pass: the refused value is replaced by its limit and the dialog comes
    // again. µ above 1 is only questioned: 1.2 stays 1.2 if the user goes on, and the checks of
    // the other two values still follow; otherwise it becomes 1.0.
    if (mu < 0) {
      fehlermeldung(name_mu + " µ < 0.0 !", true);
      mu = 0.0;
      nochmal = true;
    } else if (mu > 1 && !warnmeldung(name_mu + " µ > 1.0 !" + "|" + ud("Weitermachen ?") + "|", true, false)) {
      mu = 1.0;
      nochmal = true;
    } else if (ab < 0) {
      fehlermeldung(name_ab + " < 0.0 !", true);
      ab = 0.0;
      nochmal = true;
    } else if (wert < 0) {
      fehlermeldung(name_mr + " < 0.0 !", true);
      wert = 0.0;
      nochmal = true;
    }
    // Compares the corrected values, so an entry that was set back to the old value does not count
    // as a change.
    if (art != mitmantelreibung || ab != mantelreibung_ab_okpfahl || wert != mantelreibung_wert ||
        mu != reibungsfaktor_pfahl_boden)
      geaendert = 1;
    mitmantelreibung = art;
    mantelreibung_ab_okpfahl = ab;
    mantelreibung_wert = wert;
    reibungsfaktor_pfahl_boden = mu;
    if (!nochmal) break;
  }

  return true;
}

// For a round section this asks for the perimeter; for others it is only a question answered by OK
// or Cancel, and mitmobep is not touched because i75 stays 0.
bool mobepumfangdialog(bool rund, const std::string& titel) {
  tdiavemo& d = *mydiavemo;
  d.init(blattfenster, titel, 1);
  int32_t y = 50;
  int32_t i75 = 0;
  if (rund) {
    i75 = umfangwahl(d, y);
    // Both branches put the buttons at y = 90: 50 + 70 - 30 here, 50 + 40 below.
    y -= 30;
  } else {
    d.add(0, y, ud("Nachweis \"mob. Ep\" führen ?"), 1, 1);
    y += 40;
  }
  const int32_t i_ok = d.add(0, y, "OK         ", 8, 0);
  d.add(150, y, "&Abbruch  ", 7, 0);
  if (d.doit(false) != i_ok) return false;
  umfanglesen(d, i75);

  return true;
}

// The result dialog: the lines, the interval lines (a list when there are
// many) and the verdict.
void mobepergebnisdialog(const std::string& titel, const std::vector<std::string>& zeilen,
                    const std::vector<std::string>& schichten, const std::vector<std::string>& urteil) {
  tdiavemo& d = *mydiavemo;
  d.init(blattfenster, titel, 1);
  int32_t y = 0;
  auto zeile = [&](const std::string& s) {
    d.add(0, y, s, 1, 1);
    y += 20;
  };
  for (const std::string& s : zeilen) zeile(s);
  if (!schichten.empty()) {
    zeile(ud("Werte für Schichten:"));
    // Up to 15 intervals are written as plain lines. More go into a list box of 16 per line, at
    // most 400 high: 16 intervals give 256, 25 or more give 400.
    if (schichten.size() <= 15) {
      for (const std::string& s : schichten) zeile(s);
    } else {
      std::string liste;
      // The bar ends an entry of the list.
      for (const std::string& s : schichten) liste += s + "|";
      const int32_t hoehe = static_cast<int32_t>(std::min<size_t>(16 * schichten.size(), 400));
      d.addlistbox_ohne(0, y + 10, liste, 550, hoehe, 0, 1);
      y += hoehe + 30;
    }
  }
  y += 10;
  for (const std::string& s : urteil) zeile(s);
  d.add(0, y + 20, "OK      ", 8, 0);
  d.doit(false);
}

