// The dialogs of a diagram: its form and kind, its dimensions and its values.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "cadmodel/nutzlast.h"
#include "cadmodel/wertepaare.h"
#include "dialogs/diavemo.h"
#include "platform/clipboard.h"
#include "util/globale.h"
#include "util/meldung.h"
#include "util/uebersetzer.h"
#include "util/zahltext.h"

namespace {

// A number edit and what it showed: only a typed change replaces the value.
struct Zahlfeld {
  int32_t nr = 0;
  std::string gezeigt;
};

Zahlfeld zahlfeld(tdiavemo& d, int32_t x, int32_t y, int32_t breite, int32_t stellen, double wert) {
  Zahlfeld f;
  f.gezeigt = reellzahltext(breite, stellen, wert);
  f.nr = d.add(x, y, f.gezeigt, 3, 1);
  return f;
}

void lesen(const tdiavemo& d, const Zahlfeld& f, double& wert) {
  if (trimmeleerzeichen(d.gettxt(f.nr)) == trimmeleerzeichen(f.gezeigt)) return;
  double neu = wert;
  d.getdoub(f.nr, neu);
  if (std::isfinite(neu)) wert = neu;
}

// Asks before taking pasted pairs; reports lines that were no pairs.
void klemmbrettlesen(tucollecmesswert& m) {
  const std::optional<std::string> text = plat::clipboardGet(plat::CF_TEXT);
  const twertepaare r = wertepaarelesen(text ? *text : std::string(), tucollecmesswert::maxwerte);
  if (r.paare.size() < 2) {
    dialogmeldung("Fehler", "Klemmbrett enthält inkompatible Daten !|", "OK      |", 1, 0);
    return;
  }
  std::string frage = ganzzahltext(static_cast<int32_t>(r.paare.size()), 0) + " " +
                      uebersetzedialog("Wertepaare vorhanden.|");
  if (r.fehlzeilenanzahl > 0) {
    std::string liste;
    for (int32_t z : r.fehlzeilen) liste += (liste.empty() ? "" : ", ") + ganzzahltext(z, 0);
    if (r.fehlzeilenanzahl > static_cast<int32_t>(r.fehlzeilen.size())) liste += ", ...";
    frage += uebersetzedialog("Nicht lesbare Zeilen: ") + liste + "|";
  }
  if (r.abgeschnitten)
    frage += uebersetzedialog("Nur die ersten ") + ganzzahltext(tucollecmesswert::maxwerte, 0) +
             uebersetzedialog(" werden übernommen.") + "|";
  frage += uebersetzedialog("Jetzt einlesen ?|");
  if (dialogmeldung(uebersetzedialog("Bestätigen"), frage,
                    uebersetzedialog("OK      |") + uebersetzedialog("Abbruch |"), 1, 1) != 1)
    return;
  for (size_t i = 0; i < r.paare.size(); ++i) {
    m.mwx[i] = r.paare[i].first;
    m.mwy[i] = r.paare[i].second;
  }
  m.anzwerte = static_cast<int32_t>(r.paare.size());
}

}  // namespace

bool tucollecmesswert::werteaendern() {
  // Cancel gives back the values as they were when the dialog opened.
  const int32_t altanz = anzwerte;
  const auto altx = mwx, alty = mwy;
  anzwerte = werte();
  const bool xy = a.artdesdiagramms >= 3;
  tdiavemo& d = *mydiavemo;
  int32_t s = 1;
  while (true) {
    const int32_t n = werte();
    const int32_t last = std::min(std::max(s + 39, 40), n), first = std::max(last - 39, 1);
    d.init(blattfenster, "Diagramm", 0);
    const int32_t vor = d.add(0, 0, "&vor      ", 9, 0);
    d.setzeaktiv(vor, n > 40 && s < n - 39);
    const int32_t zurueck = d.add(100, 0, "&zurück   ", 9, 0);
    d.setzeaktiv(zurueck, n > 40 && s > 1);
    const int32_t abbruch = d.add(200, 0, "&Abbruch  ", 7, 0);
    const int32_t fertig = d.add(300, 0, "&fertig   ", 8, 0);
    const int32_t klemm = d.add(400, 0, uebersetzedialog("Klemmbrett lesen"), 9, 1);
    d.addinfomessage(560, 0, "? ",
                     uebersetzedialog("Vorab in Excel oder einem Texteditor Wertepaare (x/y) markieren und kopieren."),
                     1);
    const int32_t sort = d.add(0, 28, xy ? "nach y &sortieren" : "nach Tiefe &sortieren", 9, 0);
    d.setzeaktiv(sort, n > 1);
    const int32_t anzahl = d.add(200, 28, ganzzahltext(n, 1) + uebersetzedialog(" Messwerte ändern  "), 9, 1);
    d.add(0, 56, "Nr", 1, 0);
    d.add(50, 56, xy ? "x-Wert" : "Tiefe", 1, 0);
    d.add(200, 56, xy ? "y-Wert" : "Messwert", 1, 0);
    std::vector<std::pair<Zahlfeld, Zahlfeld>> felder;
    for (int32_t i = first, r = 1, c = 0; i <= last; ++i, ++r) {
      if (r > 21 && c == 0) {
        r = 1;
        c = 300;
      }
      const int32_t y = 56 + 24 * r;
      const auto k = static_cast<size_t>(i - 1);
      d.add(c, y, ganzzahltext(i, 2), 1, 1);
      Zahlfeld f1 = zahlfeld(d, c + 50, y, 12, 4, xy ? mwx[k] : mwy[k]);
      felder.emplace_back(f1, zahlfeld(d, c + 200, y, 12, 4, xy ? mwy[k] : mwx[k]));
    }
    if (!felder.empty()) d.defdeltaedit(felder.front().first.nr, felder.back().second.nr, 3);
    d.setzevorbutton(vor);
    d.setzezurbutton(zurueck);
    const int32_t r = d.doit(false);
    if (r == abbruch || r < 1) {
      anzwerte = altanz;
      mwx = altx;
      mwy = alty;
      return false;
    }
    for (size_t k = 0; k < felder.size(); ++k) {
      const auto i = static_cast<size_t>(first - 1) + k;
      lesen(d, felder[k].first, xy ? mwx[i] : mwy[i]);
      lesen(d, felder[k].second, xy ? mwy[i] : mwx[i]);
    }
    if (r == vor) {
      s += 40;
    } else if (r == zurueck) {
      s -= 40;
    } else if (r == anzahl) {
      int32_t neu = std::max(n, 1);
      if (zahleingabe(blattfenster, "Messwerte", "Anzahl Messwerte", 0, maxwerte, 1, 4, neu))
        anzwerte = std::clamp(neu, 1, maxwerte);
    } else if (r == klemm) {
      klemmbrettlesen(*this);
    } else if (r == sort) {
      sortierenachy();
    } else if (r == fertig) {
      sortierenachy();
      return true;
    }
    s = std::clamp(s, 1, std::max(werte(), 1));
  }
}
