// The dialogs of a diagram: its form and kind, its dimensions and its values.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "cadmodel/nutzlast.h"
#include "cadmodel/objekt.h"
#include "cadmodel/objektdialogteile.h"
#include "cadmodel/wertepaare.h"
#include "dialogs/diavemo.h"
#include "platform/clipboard.h"
#include "util/dateidialoge.h"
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

Zahlfeld zahlfeld(tdiavemo& d, int32_t x, int32_t y, const std::string& gezeigt) {
  return {d.add(x, y, gezeigt, 3, 1), gezeigt};
}

Zahlfeld zahlfeld(tdiavemo& d, int32_t x, int32_t y, int32_t breite, int32_t stellen, double wert,
                  bool groesse = false) {
  return zahlfeld(d, x, y, groesse ? groessentext(breite, stellen, wert) : reellzahltext(breite, stellen, wert));
}

void lesen(const tdiavemo& d, const Zahlfeld& f, double& wert) {
  if (trimmeleerzeichen(d.gettxt(f.nr)) == trimmeleerzeichen(f.gezeigt)) return;
  double neu = wert;
  d.getdoub(f.nr, neu);
  if (std::isfinite(neu)) wert = neu;
}

// The question before pasted pairs are taken: how many pairs the text holds,
// how many of them are taken, and which lines (and how many in all) were no
// pairs.
std::string klemmbrettfrage(const twertepaare& r) {
  std::string frage = ganzzahltext(r.paaranzahl, 0) + " " + uebersetzedialog("Wertepaare vorhanden.|");
  if (r.abgeschnitten)
    frage += uebersetzedialog("Nur die ersten ") + ganzzahltext(static_cast<int32_t>(r.paare.size()), 0) +
             uebersetzedialog(" werden übernommen.") + "|";
  if (r.fehlzeilenanzahl > 0) {
    std::string liste;
    for (int32_t z : r.fehlzeilen) liste += (liste.empty() ? "" : ", ") + ganzzahltext(z, 0);
    if (r.fehlzeilenanzahl > static_cast<int32_t>(r.fehlzeilen.size()))
      liste += ", ... (" + ganzzahltext(r.fehlzeilenanzahl, 0) + " " + uebersetzedialog("Zeilen") + ")";
    frage += uebersetzedialog("Nicht lesbare Zeilen: ") + liste + "|";
  }
  return frage + uebersetzedialog("Jetzt einlesen ?|");
}

// The text of a value in the list's edits.
std::string wertetext(double wert) { return reellzahltext(12, 4, wert); }

// Asks before taking pasted pairs; reports lines that were no pairs. A
// number that the list's edits would refuse as they show it (beyond their
// range) is not taken, or "fertig" would meet it on an edit nobody typed into.
void klemmbrettlesen(tucollecmesswert& m) {
  const std::optional<std::string> text = plat::clipboardGet(plat::CF_TEXT);
  const twertepaare r =
      wertepaarelesen(text ? *text : std::string(), tucollecmesswert::maxwerte,
                      [](double v) { return pruefereelltext(trimmeleerzeichen(wertetext(v))) == 0; });
  if (r.paare.size() < 2) {
    dialogmeldung("Fehler", "Klemmbrett enthält inkompatible Daten !|", "OK      |", 1, 0);
    return;
  }
  if (dialogmeldung(uebersetzedialog("Bestätigen"), klemmbrettfrage(r),
                    uebersetzedialog("OK      |") + uebersetzedialog("Abbruch |"), 1, 1) != 1)
    return;
  for (size_t i = 0; i < r.paare.size(); ++i) {
    m.mwx[i] = r.paare[i].first;
    m.mwy[i] = r.paare[i].second;
  }
  m.anzwerte = static_cast<int32_t>(r.paare.size());
}

// A page of the value list: 21 lines in the left block, the rest in the
// right one, which starts clear of the left block's widest edit (its right
// end lies at most 104 units right of the edit's x of 200), so that no row
// number stands on it.
constexpr int32_t zeilenlinks = 21;
constexpr int32_t rechterblock = 340;

// The two edits of a shown value and the value's index.
struct Wertzeile {
  size_t k = 0;
  Zahlfeld erstes, zweites;
};

// The values first..last under the headings of each block that shows
// values: x then y for x-y charts, the depth then the value for the others.
std::vector<Wertzeile> werteseite(tdiavemo& d, const tucollecmesswert& m, bool xy, int32_t first, int32_t last) {
  const int32_t bloecke = last - first + 1 > zeilenlinks ? 2 : 1;
  for (int32_t b = 0; b < bloecke; ++b) {
    const int32_t c = b * rechterblock;
    d.add(c, 56, "Nr", 1, 0);
    d.add(c + 50, 56, xy ? "x-Wert" : "Tiefe", 1, 0);
    d.add(c + 200, 56, xy ? "y-Wert" : "Messwert", 1, 0);
  }
  std::vector<Wertzeile> zeilen;
  for (int32_t i = first, r = 1, c = 0; i <= last; ++i, ++r) {
    if (r > zeilenlinks && c == 0) {
      r = 1;
      c = rechterblock;
    }
    const int32_t y = 56 + 24 * r;
    const auto k = static_cast<size_t>(i - 1);
    d.add(c, y, ganzzahltext(i, 2), 1, 1);
    Wertzeile z;
    z.k = k;
    z.erstes = zahlfeld(d, c + 50, y, wertetext(xy ? m.mwx[k] : m.mwy[k]));
    z.zweites = zahlfeld(d, c + 200, y, wertetext(xy ? m.mwy[k] : m.mwx[k]));
    zeilen.push_back(z);
  }
  // The edits form a grid for the arrow keys, three items a line.
  if (!zeilen.empty()) d.defdeltaedit(zeilen.front().erstes.nr, zeilen.back().zweites.nr, 3);
  return zeilen;
}

}  // namespace

bool tucollecmesswert::werteaendern() {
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
    const std::vector<Wertzeile> zeilen = werteseite(d, *this, xy, first, last);
    d.setzevorbutton(vor);
    d.setzezurbutton(zurueck);
    const int32_t r = d.doit(false);
    if (r == abbruch || r < 1) {
      // Only what was typed in this pass is dropped: a confirmed paste, a
      // new count and what the earlier passes took stay, sorted as on
      // "&fertig".
      sortierenachy();
      return false;
    }
    for (const Wertzeile& z : zeilen) {
      lesen(d, z.erstes, xy ? mwx[z.k] : mwy[z.k]);
      lesen(d, z.zweites, xy ? mwy[z.k] : mwx[z.k]);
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

bool tucollecmesswert::myedit(bool neu, plat::Hwnd hhwnd, const std::string& koordtextx, const std::string& koordtexty,
                              double, bool& loeschen, bool& alsstandard, bool& getstandard, int32_t& hinvor,
                              int32_t myebene, int32_t x_als_datum) {
  loeschen = alsstandard = getstandard = false;
  hinvor = 0;
  kopieren(sicherungsdiagramm, *this);
  tdiavemo& d = *mydiavemo;
  while (true) {
    d.init(hhwnd, objektdialogtitel("Diagramm", myname, myebene), 1);
    const int32_t iname = d.add(0, 0, "Bezeichnung", a.booldianame == 5 ? 5 : 6, 0);
    const int32_t tname = d.addlang(180, 0, myname, 4, 15, 250, 1);
    d.add(0, 32, "Bez. Messwert (x)", 1, 0);
    const int32_t tx = d.addlang(180, 32, xmessname, 4, 15, 250, 1);
    d.add(0, 60, "Bez. Messwert (y)", 1, 0);
    const int32_t ty = d.addlang(180, 60, ymessname, 4, 15, 250, 1);
    d.add(0, 88, "Schriftgröße [mm]", 1, 0);
    const int32_t irmag = d.add(180, 88, groessentext(5, 1, a.rmag * 0.1), 3, 1);
    d.groessepruefen(irmag, "Schriftgröße");
    // The chart keeps whole tenths of a millimetre.
    d.bereich(irmag, "Schriftgröße [mm]", 0.1, 9.0, 1, true);
    const int32_t imess = d.add(0, 116, "&Messwerte beschriften   ", a.mitmesswerten == 5 ? 5 : 6, 0);
    const int32_t itiefe = d.add(220, 116, "&Tiefe beschriften   ", a.booltiefe == 5 ? 5 : 6, 0);
    const int32_t fhint = d.addfarbbutton(0, 144, "&Hintergrundfarbe ", 9, "DDD", a.hintergrundfarbe.r,
                                          a.hintergrundfarbe.g, a.hintergrundfarbe.b, 0);
    const int32_t iart =
        d.addcombo(220, 152, "Balkendiagramm|Liniendiagramm|x-y-Diagramm|x-y-Diagramm (Ausgleich)|", 200, 80,
                   std::clamp(a.artdesdiagramms, 1, 4), 0);
    const int32_t fbalken =
        d.addfarbbutton(0, 176, "Balken&farbe      ", 9, "DDD", a.balkenfarbe.r, a.balkenfarbe.g, a.balkenfarbe.b, 0);
    const int32_t flinie = d.addfarbbutton(220, 176, "Linien&farbe ", 9, "DDD", a.linienstift.r, a.linienstift.g,
                                           a.linienstift.b, 0);
    d.add(0, 212, "Balkenbreite " + koordtextx, 1, 1);
    const int32_t ibalken = d.add(120, 212, groessentext(6, 3, a.balkenbreite), 3, 1);
    d.groessepruefen(ibalken, "Balkenbreite");
    d.add(220, 212, "Linienbreite [mm]:", 1, 0);
    const int32_t ilinie = d.add(340, 212, groessentext(6, 2, a.linienstift.penwidth), 3, 1);
    const int32_t iachse = d.add(0, 244, "Messwertachse:", 1, 0);
    const int32_t ilog = d.addcombo(150, 244, "linear|logarithmisch|", 150, 80, a.logarithmisch == 1 ? 2 : 1, 0);
    d.addumrahmung(0, 0, 53, 244, "Diagrammform", 0);
    // Which items a kind uses: from the stored kind at the start, then
    // following the list's choice.
    const int32_t art = std::clamp(a.artdesdiagramms, 1, 4);
    auto nachart = [&](std::initializer_list<int32_t> items, int32_t von, int32_t bis) {
      for (int32_t nr : items) {
        d.swapaktivlistcombo(iart, von, bis, nr);
        d.setzeaktiv(nr, von <= art && art <= bis);
      }
    };
    nachart({fbalken, ibalken}, 1, 1);
    nachart({flinie, ilinie}, 2, 4);
    nachart({ty}, 3, 4);
    nachart({imess, itiefe, iachse, ilog}, 1, 2);
    const int32_t iabm = d.add(0, 288, "A&bmessungen            ", 9, 0);
    const int32_t iwerte = d.add(220, 288, "&Werte ändern           ", 9, 0);
    int32_t loesch = -100, abbruch = -100, fertig;
    tstandardwahl wahl;
    if (neu) {
      abbruch = d.add(0, 320, "&Abbruch                ", 7, 0);
      fertig = d.add(220, 320, "&fertig                 ", 8, 0);
    } else {
      loesch = d.add(0, 320, "&löschen                ", 9, 0);
      d.groessefrei(loesch);
      wahl.hinzufuegen(d, 0, 352, 220, 352, 388);
      fertig = d.add(220, 388, "&fertig                 ", 8, 0);
      abbruch = d.add(0, 416, "&Abbruch                ", 7, 0);
    }
    const int32_t r = d.doit(false);
    if (r == abbruch || r < 1) {
      if (neu)
        loeschen = true;
      else
        kopieren(*this, sicherungsdiagramm);
      return true;
    }
    // Each value only from an item the chosen kind uses (disabled items
    // leave their value alone).
    a.booldianame = d.getbool56(iname);
    myname = d.gettxt(tname);
    xmessname = d.gettxt(tx);
    double v = a.rmag * 0.1;
    d.getdoub(irmag, v);
    // A size that rounds to nothing is the least one the chart writes.
    if (std::isfinite(v)) a.rmag = static_cast<int32_t>(std::max(1L, std::lround(std::clamp(v, 0.0, 9.0) * 10.0)));
    a.artdesdiagramms = std::clamp(d.getcombo(iart), 1, 4);
    if (a.artdesdiagramms >= 3) {
      ymessname = d.gettxt(ty);
    } else {
      a.booltiefe = d.getbool56(itiefe);
      a.mitmesswerten = d.getbool56(imess);
      a.logarithmisch = std::clamp(d.getcombo(ilog) - 1, 0, 1);
    }
    if (a.artdesdiagramms >= 2) {
      double w = a.linienstift.penwidth;
      d.getdoub(ilinie, w);
      if (std::isfinite(w)) a.linienstift.penwidth = static_cast<float>(std::clamp(w, 0.0, 6.0));
    } else {
      double b = a.balkenbreite;
      d.getdoub(ibalken, b);
      if (std::isfinite(b)) a.balkenbreite = b;
    }
    if (r == fertig) {
      if (!neu) wahl.lesen(d, alsstandard, getstandard, hinvor);
      return true;
    }
    if (r == loesch) {
      loeschen = true;
      return true;
    }
    if (r == iabm) abmessungen(koordtextx, koordtexty, x_als_datum);
    if (r == iwerte) werteaendern();
    if (r == fhint) farbewaehlen2(a.hintergrundfarbe.r, a.hintergrundfarbe.g, a.hintergrundfarbe.b, "Hintergrundfarbe", 0);
    if (r == fbalken) farbewaehlen2(a.balkenfarbe.r, a.balkenfarbe.g, a.balkenfarbe.b, "Balkenfarbe", 0);
    if (r == flinie) farbewaehlen2(a.linienstift.r, a.linienstift.g, a.linienstift.b, "Linienfarbe", 0);
  }
}

void tucollecmesswert::abmessungen(const std::string& koordtextx, const std::string& koordtexty,
                                   int32_t x_als_datum) {
  tdiavemo& d = *mydiavemo;
  d.init(blattfenster, "Messwertdiagramm: " + myname, 1);
  const bool xy = a.artdesdiagramms >= 3, logar = !xy && a.logarithmisch == 1;
  // Depth charts stand at a date on a time axis in the date mode.
  const bool datum = !xy && x_als_datum == 5;
  const int32_t xe = xy ? 120 : 220;
  std::vector<std::pair<Zahlfeld, double*>> felder;
  auto zeile = [&](int32_t y, const std::string& text, double& wert, int32_t breite, int32_t stellen, int32_t sc,
                   bool groesse = false) {
    d.add(0, y, text, 1, sc);
    felder.emplace_back(zahlfeld(d, xe, y, breite, stellen, wert, groesse), &wert);
    return felder.back().first.nr;
  };
  int32_t idatum = -1;
  if (datum) {
    d.add(0, 0, "x " + koordtextx + ":", 1, 1);
    idatum = datumtextfeld(d, 80, 0, links);
  } else {
    zeile(0, "x " + koordtextx + ":", links, 10, 3, 1);
  }
  zeile(28, "y " + koordtexty + ":", oben, 10, 3, 1);
  // A negative width or depth turns the chart over; 0 leaves no chart.
  d.groessepruefen(zeile(56, "Breite [m]", breite, 10, 3, 0, true), "Breite", true);
  d.groessepruefen(zeile(84, "Tiefe [m]", tiefe, 10, 3, 0, true), "Tiefe", true);
  int32_t y;
  if (xy) {
    zeile(140, "minimal", min_xmesswert, 10, 3, 0);
    zeile(168, "maximal", max_xmesswert, 10, 3, 0);
    zeile(196, "Delta", d_xmesswert, 10, 3, 0);
    d.addumrahmung(0, 140, 40, 196, "x-Achse", 0);
    zeile(260, "minimal", min_ymesswert, 10, 3, 0);
    zeile(288, "maximal", max_ymesswert, 10, 3, 0);
    zeile(316, "Delta", d_ymesswert, 10, 3, 0);
    d.addumrahmung(0, 260, 40, 316, "y-Achse", 0);
    y = 358;
  } else {
    zeile(112, "Delta Tiefe [m]", dtiefe, 10, 3, 0);
    if (logar)
      zeile(140, "minimaler Messwert", min_xlogmesswert, 15, 0, 0);
    else
      zeile(140, "minimaler Messwert", min_xmesswert, 10, 3, 0);
    zeile(168, "maximaler Messwert", max_xmesswert, 10, 3, 0);
    if (!logar) zeile(196, "Delta Messwert", d_xmesswert, 10, 3, 0);
    y = (logar ? 168 : 196) + 36;
  }
  const int32_t ok = d.add(0, y, "&OK      ", 8, 0);
  d.add(150, y, "&Abbruch ", 7, 0);
  if (d.doit(false) != ok) return;
  for (auto& [f, wert] : felder) lesen(d, f, *wert);
  if (datum) datumlesen(d, idatum, links);
  // The axes stay drawable whatever was typed.
  if (max_xmesswert <= 0.0) max_xmesswert = 0.001;
  if (xy) {
    if (d_xmesswert <= 0.0) d_xmesswert = 0.001;
    if (min_xmesswert >= max_xmesswert) max_xmesswert = min_xmesswert + d_xmesswert;
    if (max_ymesswert <= 0.0) max_ymesswert = 0.001;
    if (d_ymesswert <= 0.0) d_ymesswert = 0.001;
    if (min_ymesswert >= max_ymesswert) max_ymesswert = min_ymesswert + d_ymesswert;
    return;
  }
  if (dtiefe <= 0.0) dtiefe = 0.1;
  if (logar) {
    if (min_xlogmesswert <= 1e-6) min_xlogmesswert = 1e-5;
    if (min_xlogmesswert >= max_xmesswert) max_xmesswert = 10.0 * min_xlogmesswert;
  } else {
    if (d_xmesswert <= 0.0) d_xmesswert = 0.001;
    if (min_xmesswert >= max_xmesswert) max_xmesswert = min_xmesswert + d_xmesswert;
  }
}
