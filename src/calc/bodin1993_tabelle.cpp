// The profile table: the built-in row, equality, the profile file and the
// tools of the table editor.
#include <algorithm>
#include <cmath>
#include <utility>

#include "calc/bodin1993.h"
#include "calc/bodin1993_protokoll.h"
#include "dialogs/diavemo.h"
#include "platform/textfile.h"
#include "util/dateien.h"
#include "util/globale.h"
#include "util/meldung.h"
#include "util/uebersetzer.h"
#include "util/zahltext.h"

namespace {

using ld = long double;
constexpr ld pi_l = 3.14159265358979323846264338327950288L;

std::string tr(const char* s) { return uebersetzedialog(s); }

// The names as the entries of a drop-down; a "|" would split an entry.
std::string namensliste(int32_t anza, const tbohltraeger_1993& a) {
  std::string s;
  for (int32_t i = 1; i <= anza; ++i) {
    std::string n = a[static_cast<size_t>(i)].name;
    std::replace(n.begin(), n.end(), '|', '/');
    s += n + "|";
  }
  return s;
}

int32_t gleicheszeile(int32_t anza, const tbohltraeger_1993& a, const rbohltraeger_1993& p) {
  for (int32_t i = 1; i <= anza; ++i)
    if (t_bodin_en1993::sindgleich(a[static_cast<size_t>(i)], p)) return i;
  return 0;
}

// Hundredths, an exact half to the even neighbour.
double aufhundertstel(double c) { return static_cast<double>(std::nearbyint(static_cast<ld>(c) * 100.0L) / 100.0L); }

// c must be a multiple of 0.1 mm: its text with two decimals ends in "0".
bool zehntelmm(double c) {
  std::string s = reellzahltext(1, 2, c);
  return !s.empty() && s.back() == '0';
}

double eindezimal(double v) { return static_cast<double>(std::nearbyint(static_cast<ld>(v) * 10.0L) / 10.0L); }

void ungeeignetmelden() { dialogmeldungton("Fehler", "Datei ungeeignet !|", "OK      |", 1, 0); }

// Checks a working table: rows 1..anza exist.
bool tabelleok(int32_t anza, const tbohltraeger_1993& a) {
  return anza >= 1 && a.size() > static_cast<size_t>(anza);
}

}  // namespace

// ---------------------------------------------------------------- built-in row, equality

void t_bodin_en1993::standardprofil() {
  rbohltraeger_1993 p;
  p.name = "IPE 300";
  p.ctw_wert_steg = 1.0;
  p.ctw_wert_flansch = 1.0;
  p.breite_bohle = 150.0;
  p.hoehe = 300.0;
  p.t_flansch = 10.7;
  p.t_steg = 7.1;
  p.radius = 15.0;
  p.flaeche = 53.8;
  p.wider_el = 557.0;
  p.wider_pl = 628.0;
  p.traegy = 8356.0;
  p.dpt_oder_rohr = dpt_bohl;
  p.mystahlsorten = 7;
  bohltraeger_1993.assign(2, rbohltraeger_1993());
  bohltraeger_1993[1] = p;
  anzbohltraeger_EN_1993 = 1;
  nrprofil = 1;
  aktbohltraeger_1993 = p;
}

bool t_bodin_en1993::sindgleich(const rbohltraeger_1993& a, const rbohltraeger_1993& b) {
  return a.name == b.name && a.hoehe == b.hoehe && a.breite_bohle == b.breite_bohle && a.t_flansch == b.t_flansch &&
         a.t_steg == b.t_steg && a.radius == b.radius && std::fabs(a.flaeche - b.flaeche) < 0.001 &&
         std::fabs(a.wider_el - b.wider_el) < 0.001 && std::fabs(a.wider_pl - b.wider_pl) < 0.001 &&
         std::fabs(a.traegy - b.traegy) < 0.001 && a.dpt_oder_rohr == b.dpt_oder_rohr &&
         a.mystahlsorten == b.mystahlsorten;
}

// ---------------------------------------------------------------- profile file

bool t_bodin_en1993::profdateilesen(const std::string& datei, bool anhaengen, int32_t& anza,
                                    tbohltraeger_1993& a) const {
  plat::TextFile f;
  f.openRead(datei);
  if (f.readLine() != kennungbohltraeger_EN_1993) return false;
  int32_t n = 0;
  if (!textzuganzzahl(trimmeleerzeichen(f.readLine()), n, false) || n < 1 || n > maxprofile)
    throw plat::IoError("Anzahl der Profile ungültig");
  tbohltraeger_1993 neu;
  if (anhaengen && tabelleok(anza, a)) neu.assign(a.begin(), a.begin() + anza + 1);
  else neu.assign(1, rbohltraeger_1993());
  // The table the next read takes back holds no more than a file may.
  if (static_cast<int32_t>(neu.size()) - 1 + n > maxprofile) throw plat::IoError("Anzahl der Profile ungültig");
  for (int32_t i = 0; i < n; ++i) {
    rbohltraeger_1993 p;
    std::string name = f.readLine();
    size_t k = name.find_first_not_of(' ');
    p.name = k == std::string::npos ? std::string() : name.substr(k);
    if (!bodinwertelesen(f.readLine(), p)) throw plat::IoError("Profilwerte ungültig");
    neu.push_back(std::move(p));
  }
  a.swap(neu);
  anza = static_cast<int32_t>(a.size()) - 1;
  return true;
}

void t_bodin_en1993::profdateischreiben(const std::string& datei, int32_t anza, const tbohltraeger_1993& a) const {
  if (!tabelleok(anza, a)) throw plat::IoError("Profiltabelle leer");
  plat::TextFile f;
  f.create(datei);
  f.writeLine(kennungbohltraeger_EN_1993);
  f.writeLine(ganzzahltext(anza, 0));
  for (int32_t i = 1; i <= anza; ++i) {
    const rbohltraeger_1993& p = a[static_cast<size_t>(i)];
    f.writeLine(p.name);
    f.writeLine(bodinwertezeile(p, 2));
  }
  f.close();
}

bool t_bodin_en1993::profload(bool aut, bool mithinzu, int32_t& anza, tbohltraeger_1993& a) {
  if (aut) {
    if (!dateiexistiert(profname)) return false;
    try {
      return profdateilesen(profname, false, anza, a);
    } catch (const plat::IoError&) {
      return false;
    }
  }
  return profladeninteraktiv(mithinzu, anza, a);
}

bool t_bodin_en1993::profladeninteraktiv(bool mithinzu, int32_t& anza, tbohltraeger_1993& a) {
  bool anhaengen = false;
  if (mithinzu && anza > 0) {
    int32_t r = dialogmeldung("Bestätigen", "Wie laden ?|", "neu    |hinzu  |Abbruch|", 1, 0);
    if (r == 3) return false;
    anhaengen = r == 2;
  } else if (anza > 0) {
    // Replacing the table is never done without asking.
    if (dialogmeldung("Bestätigen", "Vorhandene Profile ersetzen ?|", "OK      |Abbruch |", 1, 0) != 1) return false;
  }
  if (!bodin_dateiwaehlen || !bodin_dateiwaehlen(profpfad, profname)) return false;
  try {
    if (profdateilesen(profname, anhaengen, anza, a)) return true;
  } catch (const plat::IoError&) {
  }
  ungeeignetmelden();
  return false;
}

bool t_bodin_en1993::profsave(int32_t anza, const tbohltraeger_1993& a) {
  if (!bodin_dateispeichernunter || !bodin_dateispeichernunter(profpfad, profname)) return false;
  try {
    profdateischreiben(profname, anza, a);
  } catch (const plat::IoError&) {
    dialogmeldungton("Fehler", "Kann Datei|" + profname + "|nicht erzeugen !|", "OK      |", 1, 1);
    return false;
  }
  return true;
}

// ---------------------------------------------------------------- sorting, duplicates

bool t_bodin_en1993::sortiervergleich(const rbohltraeger_1993& a, const rbohltraeger_1993& b, int32_t richtung,
                                      int32_t schluessel) {
  auto vergleich = [richtung](auto x, auto y) { return richtung == 6 ? x < y : x > y; };
  switch (schluessel) {
    case 1: return vergleich(a.traegy, b.traegy);
    case 2: return vergleich(a.name, b.name);
    case 3: return vergleich(a.flaeche, b.flaeche);
    case 4: return vergleich(static_cast<int32_t>(a.dpt_oder_rohr), static_cast<int32_t>(b.dpt_oder_rohr));
    case 5: return vergleich(a.wider_el, b.wider_el);
    case 6: return vergleich(a.wider_pl, b.wider_pl);
    case 7: return vergleich(a.hoehe, b.hoehe);
    case 8: return vergleich(a.breite_bohle, b.breite_bohle);
    case 9: return vergleich(a.t_steg, b.t_steg);
    case 10: return vergleich(a.t_flansch, b.t_flansch);
    case 11: return vergleich(a.radius, b.radius);
    default: return false;
  }
}

void t_bodin_en1993::sortieren(int32_t anza, tbohltraeger_1993& a, int32_t richtung, int32_t schluessel) {
  if (!tabelleok(anza, a)) return;
  for (int32_t i = 1; i <= anza; ++i)
    for (int32_t j = i + 1; j <= anza; ++j)
      if (sortiervergleich(a[static_cast<size_t>(i)], a[static_cast<size_t>(j)], richtung, schluessel))
        std::swap(a[static_cast<size_t>(i)], a[static_cast<size_t>(j)]);
}

bool t_bodin_en1993::profilesortieren(int32_t anza, tbohltraeger_1993& a) {
  tdiavemo& d = *mydiavemo;
  d.init(blattfenster, "Bestätigen", 0);
  d.add(0, 0, "Sortieren nach", 1, 0);
  std::string liste;
  for (const char* s : {"Trägheitsmoment", "Name", "Fläche", "Doppel T / Rohr", "W,el", "W,pl"}) liste += tr(s) + "|";
  liste += tr("Höhe") + " / " + tr("Durchmesser") + "|";
  for (const char* s : {"Breite", "t,w", "t,f", "Radius"}) liste += tr(s) + "|";
  int32_t sel = std::clamp<int32_t>(bo_artprofilesortierennach, 1, 11);
  int32_t combo = d.addcombo(200, 0, liste, 200, 250, sel, 1);
  d.add(0, 40, "Wie sortieren:", 1, 0);
  int32_t auf = d.add(200, 40, "aufsteigend", bo_sort_auf_ab == 6 ? 6 : 5, 0);
  int32_t ab = d.add(200, 70, "absteigend", bo_sort_auf_ab == 6 ? 5 : 6, 0);
  d.nureiner(1, 1, auf, ab);
  int32_t ok = d.add(0, 120, "&OK     ", 8, 0);
  d.add(150, 120, "&Abbruch", 7, 0);
  if (d.doit(false) != ok) return false;
  int32_t k = d.getcombo(combo);
  if (k >= 1 && k <= 11) bo_artprofilesortierennach = static_cast<uint8_t>(k);
  bo_sort_auf_ab = d.getbool(auf) ? 5 : 6;
  sortieren(anza, a, bo_sort_auf_ab, bo_artprofilesortierennach);
  return true;
}

int32_t t_bodin_en1993::doppelteentfernen(int32_t& anza, tbohltraeger_1993& a) {
  if (!tabelleok(anza, a)) return 0;
  std::vector<bool> weg(static_cast<size_t>(anza) + 1, false);
  for (int32_t i = 1; i <= anza; ++i) {
    if (weg[static_cast<size_t>(i)]) continue;
    for (int32_t j = i + 1; j <= anza; ++j)
      if (!weg[static_cast<size_t>(j)] && sindgleich(a[static_cast<size_t>(i)], a[static_cast<size_t>(j)]))
        weg[static_cast<size_t>(j)] = true;
  }
  tbohltraeger_1993 neu(1);
  for (int32_t i = 1; i <= anza; ++i)
    if (!weg[static_cast<size_t>(i)]) neu.push_back(a[static_cast<size_t>(i)]);
  int32_t geloescht = anza - (static_cast<int32_t>(neu.size()) - 1);
  a.swap(neu);
  anza = static_cast<int32_t>(a.size()) - 1;
  return geloescht;
}

bool t_bodin_en1993::doppelteloeschen(int32_t& anza, tbohltraeger_1993& a) {
  if (dialogmeldung("Bestätigen", "Profile mit gleichen Profilwerten löschen ?|", "OK      |Abbruch |", 1, 0) == 2)
    return false;
  int32_t n = doppelteentfernen(anza, a);
  dialogmeldung("Info", ganzzahltext(n, 0) + " " + tr("Profile gelöscht") + "|", "OK      |", 1, 1);
  return true;
}

// ---------------------------------------------------------------- deleting a range

bool t_bodin_en1993::profileloeschen(int32_t& anza, tbohltraeger_1993& a, int32_t& nrakt, rbohltraeger_1993& akt) {
  if (!tabelleok(anza, a)) return false;
  auto ordnen = [&] {
    vonloeschprofil = std::clamp(vonloeschprofil, 1, anza);
    bisloeschprofil = std::clamp(bisloeschprofil, 1, anza);
    if (vonloeschprofil > bisloeschprofil) std::swap(vonloeschprofil, bisloeschprofil);
  };
  ordnen();
  for (;;) {
    std::string liste;
    for (int32_t i = 1; i <= anza; ++i) {
      std::string n = a[static_cast<size_t>(i)].name;
      std::replace(n.begin(), n.end(), '|', '/');
      liste += "(" + ganzzahltext(i, 2) + ") " + n + "|";
    }
    tdiavemo& d = *mydiavemo;
    d.init(blattfenster, "Profil(e) löschen", 0);
    d.add(0, 0, "von Profil:", 1, 0);
    int32_t von = d.addcombo(150, 0, liste, 300, 300, vonloeschprofil, 1);
    d.add(0, 40, "bis Profil:", 1, 0);
    int32_t bis = d.addcombo(150, 40, liste, 300, 300, bisloeschprofil, 1);
    int32_t ok = d.add(0, 100, "&OK        ", 8, 0);
    d.add(150, 100, "&Abbruch   ", 7, 0);
    if (d.doit(false) != ok) return false;
    int32_t v = d.getcombo(von), b = d.getcombo(bis);
    if (v >= 1) vonloeschprofil = v;
    if (b >= 1) bisloeschprofil = b;
    ordnen();
    // One row always remains.
    if (vonloeschprofil == 1 && bisloeschprofil == anza) vonloeschprofil = 2;
    if (vonloeschprofil <= bisloeschprofil) {
      std::string frage = tr("Profile von") + " " + a[static_cast<size_t>(vonloeschprofil)].name + " " + tr("bis") +
                          " " + a[static_cast<size_t>(bisloeschprofil)].name + " " + tr("wirklich löschen ?");
      if (!hinweismeldung(frage, true)) continue;
      a.erase(a.begin() + vonloeschprofil, a.begin() + bisloeschprofil + 1);
      anza = static_cast<int32_t>(a.size()) - 1;
    }
    nrakt = 1;
    akt = a[1];
    return true;
  }
}

// ---------------------------------------------------------------- choosing a profile

bool t_bodin_en1993::bohltraegerwaehlen(bool mit, int32_t& mynrprofil, rbohltraeger_1993& myaktbohltraeger_1993,
                                        int32_t anza, const tbohltraeger_1993& myprofile) {
  if (!tabelleok(anza, myprofile)) return false;
  int32_t vor = std::max(1, gleicheszeile(anza, myprofile, myaktbohltraeger_1993));
  tdiavemo& d = *mydiavemo;
  d.init(blattfenster, "Profil wählen", 0);
  d.add(0, 0, "Profil:", 1, 0);
  int32_t combo = d.addcombo(100, 0, namensliste(anza, myprofile), 250, 300, vor, 1);
  int32_t ok = d.add(0, 60, "&OK        ", 8, 0);
  d.add(150, 60, "&Abbruch   ", 7, 0);
  if (d.doit(false) != ok) return false;
  int32_t k = d.getcombo(combo);
  if (k < 1 || k > anza) k = vor;
  mynrprofil = k;
  myaktbohltraeger_1993 = myprofile[static_cast<size_t>(k)];
  if (mit) optimalesprofilfinden = 6;
  return true;
}

// ---------------------------------------------------------------- corroded double-T

std::string t_bodin_en1993::kurzzahl(double v) {
  std::string s = reellzahltext(1, 1, v);
  if (s.size() >= 2 && s.compare(s.size() - 2, 2, ".0") == 0) s.resize(s.size() - 2);
  return s;
}

rbohltraeger_1993 t_bodin_en1993::abgerostet(const rbohltraeger_1993& p, double c_mm) {
  const ld c = c_mm * 0.1L, b = p.breite_bohle * 0.1L, h = p.hoehe * 0.1L, tf = p.t_flansch * 0.1L,
           tw = p.t_steg * 0.1L;
  const ld l = h / 2.0L - tf;
  struct streifen {
    ld a, i, e, n;
  };
  // Whole section: two flanges with an outer and an inner face each, four
  // flange edges, and both web faces above and below the axis.
  const streifen s[] = {
      {b * c, b * c * c * c / 12.0L, h / 2.0L - c / 2.0L, 2},
      {(b - tw) * c, (b - tw) * c * c * c / 12.0L, h / 2.0L - tf + c / 2.0L, 2},
      {(tf - 2.0L * c) * c, c * (tf - 2.0L * c) * (tf - 2.0L * c) * (tf - 2.0L * c) / 12.0L, h / 2.0L - tf / 2.0L, 4},
      {l * c, c * l * l * l / 12.0L, l / 2.0L, 4},
  };
  ld da = 0, ds = 0, di = 0;
  for (const streifen& x : s) {
    da += x.n * x.a;
    ds += x.n * x.a * x.e;
    di += x.n * (x.a * x.e * x.e + x.i);
  }
  rbohltraeger_1993 q = p;
  q.flaeche = static_cast<double>(p.flaeche - da);
  q.traegy = static_cast<double>(p.traegy - di);
  q.wider_pl = static_cast<double>(p.wider_pl - ds);
  q.wider_el = static_cast<double>(q.traegy / (p.hoehe / 20.0L));
  q.hoehe = p.hoehe - 2.0 * c_mm;
  q.breite_bohle = p.breite_bohle - 2.0 * c_mm;
  q.t_flansch = p.t_flansch - 2.0 * c_mm;
  q.t_steg = p.t_steg - 2.0 * c_mm;
  q.radius = std::max(0.0, p.radius - c_mm);
  return q;
}

namespace {

// The drop-down "Neues Profil" + all names and the check box "Am Ende
// einfügen", enabled only while "Neues Profil" is chosen. Returns the items.
std::pair<int32_t, int32_t> uebernehmenals(tdiavemo& d, int32_t y, int32_t anza, const tbohltraeger_1993& a,
                                           int32_t hinten) {
  d.add(0, y, "Übernehmen als", 1, 0);
  int32_t combo = d.addcombo(200, y, tr("Neues Profil") + "|" + namensliste(anza, a), 250, 300, 1, 1);
  int32_t haken = d.add(0, y + 40, "Am Ende einfügen", hinten == 5 ? 5 : 6, 0);
  d.swapaktivlistcombo(combo, 1, 1, haken);
  return {combo, haken};
}

}  // namespace

bool t_bodin_en1993::profilabrosten(int32_t anza, const tbohltraeger_1993& a, const rbohltraeger_1993& akt,
                                    rbohltraeger_1993& neu, int32_t& ziel) {
  if (!tabelleok(anza, a)) return false;
  int32_t zeile = std::max(1, gleicheszeile(anza, a, akt));
  for (;;) {
    tdiavemo& d = *mydiavemo;
    d.init(blattfenster, tr("Abrostung für welches Profil ?"), 1);
    d.add(0, 0, tr("Profil") + ":", 1, 1);
    int32_t combo = d.addcombo(200, 0, namensliste(anza, a), 250, 300, zeile, 1);
    d.add(0, 40, tr("Abrostung") + " [mm]:", 1, 1);
    int32_t edit = d.add(200, 40, reellzahltext(1, 1, groesseabrostung_mm), 3, 1);
    int32_t y = 100;
    for (const char* s : {"Mit der Größe der Abrostung werden neue Profilwerte berechnet.",
                          "Die neuen Profilwerte können anschließend dem ausgewählten Profil",
                          "oder einem vorhandenen Profil zugeordnet werden.",
                          "Das \"neue\" Profil kann aber auch zur bestehenden Profilliste", "hinzugefügt werden.",
                          "Dazu wählen Sie in der nach dem nächsten Rechenschritt",
                          "erscheinenden Combobox den Eintrag \"Neues Profil\" aus."}) {
      d.add(0, y, s, 1, 0);
      y += 20;
    }
    d.addumrahmung(0, 100, 60, y, "Info", 0);
    int32_t ok = d.add(0, y + 60, "&OK        ", 8, 0);
    d.add(150, y + 60, "&Abbruch   ", 7, 0);
    if (d.doit(false) != ok) return false;
    int32_t k = d.getcombo(combo);
    if (k >= 1 && k <= anza) zeile = k;
    double c = groesseabrostung_mm;
    d.getdoub(edit, c);
    groesseabrostung_mm = c;
    if (c <= 0) continue;
    c = aufhundertstel(c);
    groesseabrostung_mm = c;
    if (!zehntelmm(c)) continue;
    const rbohltraeger_1993& p = a[static_cast<size_t>(zeile)];
    if (p.dpt_oder_rohr == dpu_rohr) {
      bestaetigung(tr("Erzeugen Sie die Abrostung von Rohrprofilen") + "\r" + tr("über \"Rohrprofile erzeugen\"."),
                   true);
      continue;
    }
    if (p.t_flansch - 2 * c <= 0) {
      fehlermeldung(tr("Abgerosteter Flansch") + " = " + reellzahltext(1, 2, p.t_flansch - 2 * c) + " mm  <= 0.0", true);
      continue;
    }
    if (p.t_steg - 2 * c <= 0) {
      fehlermeldung(tr("Abgerosteter Steg") + " = " + reellzahltext(1, 2, p.t_steg - 2 * c) + " mm  <= 0.0", true);
      continue;
    }
    rbohltraeger_1993 q = abgerostet(p, c);
    if (q.flaeche <= 0) {
      fehlermeldung(tr("Abgerostete Fläche") + " = " + reellzahltext(1, 2, q.flaeche) + " cm² <= 0.0", true);
      continue;
    }
    if (q.traegy <= 0) {
      fehlermeldung(tr("Abgerostetes Trägheitsmoment") + " = " + reellzahltext(1, 2, q.traegy) + " cm^4 <= 0.0", true);
      continue;
    }
    std::string vorschlag = p.name + "(" + kurzzahl(c) + ")";

    // The comparison and where the new values go.
    d.init(blattfenster, tr("Abrostung"), 1);
    d.add(0, 0, tr("Abrostung") + " = " + reellzahltext(1, 1, c) + " mm", 1, 1);
    d.addumrahmung(0, 0, 40, 20, "Abrostung", 0);
    int32_t y0 = 90;
    d.add(0, y0, "Größe", 1, 0);
    d.add(200, y0, "Vorher", 1, 0);
    d.add(350, y0, "Nachher", 1, 0);
    d.add(0, y0 + 30, "Bezeichnung", 1, 0);
    d.add(200, y0 + 30, p.name, 1, 1);
    int32_t nameedit = d.addlang(350, y0 + 30, vorschlag, 4, 20, 60, 1);
    struct wert {
      const char* titel;
      double vorher, nachher;
    };
    const wert werte[] = {{"h [mm]", p.hoehe, q.hoehe},          {"b [mm]", p.breite_bohle, q.breite_bohle},
                          {"t,f [mm]", p.t_flansch, q.t_flansch}, {"t,w [mm]", p.t_steg, q.t_steg},
                          {"W,el [cm³]", p.wider_el, q.wider_el}, {"W,pl [cm³]", p.wider_pl, q.wider_pl},
                          {"A [cm²]", p.flaeche, q.flaeche},      {"I [cm^4]", p.traegy, q.traegy}};
    int32_t yy = y0 + 60;
    for (const wert& w : werte) {
      d.add(0, yy, w.titel, 1, 1);
      d.add(200, yy, reellzahltext(1, 1, w.vorher), 1, 1);
      d.add(350, yy, reellzahltext(1, 1, w.nachher), 1, 1);
      yy += 20;
    }
    d.addumrahmung(0, y0, 60, yy, tr("Vorher") + " / " + tr("Nachher"), 1);
    auto [ziele, haken] = uebernehmenals(d, yy + 70, anza, a, hinteneinfuegen);
    int32_t ok2 = d.add(0, yy + 160, "&OK        ", 8, 0);
    d.add(150, yy + 160, "&Abbruch   ", 7, 0);
    if (d.doit(false) != ok2) return false;
    int32_t wahl = d.getcombo(ziele);
    if (wahl < 1 || wahl > anza + 1) wahl = 1;
    if (wahl == 1) hinteneinfuegen = d.getbool(haken) ? 5 : 6;
    neu = q;
    neu.name = d.gettxt(nameedit);
    neu.breite_bohle = eindezimal(q.breite_bohle);
    neu.radius = eindezimal(q.radius);
    neu.hoehe = eindezimal(q.hoehe);
    neu.t_flansch = eindezimal(q.t_flansch);
    neu.t_steg = eindezimal(q.t_steg);
    neu.flaeche = eindezimal(q.flaeche);
    neu.wider_el = eindezimal(q.wider_el);
    neu.wider_pl = eindezimal(q.wider_pl);
    neu.traegy = eindezimal(q.traegy);
    ziel = wahl - 1;
    return true;
  }
}

// ---------------------------------------------------------------- tubes

// Last values of the tube generator; nothing else reads them.
static double rohr_durchmesser = 406.4;
static double rohr_wanddicke = 6.0;

t_bodin_en1993::rohrwerte t_bodin_en1993::rohrberechnen(double d_mm, double t_mm) {
  const ld d = d_mm * 0.1L, t = t_mm * 0.1L;
  const ld di = d - 2.0L * t;
  rohrwerte r;
  r.d = d_mm;
  r.t = t_mm;
  r.flaeche = static_cast<double>((d * d - di * di) * pi_l / 4.0L);
  r.traegy = static_cast<double>((std::pow(d / 2.0L, 4) - std::pow(di / 2.0L, 4)) * pi_l / 4.0L);
  r.wider_el = static_cast<double>((std::pow(d, 4) - std::pow(di, 4)) * pi_l / 32.0L / d);
  auto az = [](ld x) { return (x * x * pi_l / 4.0L) * (2.0L * x / (3.0L * pi_l)); };
  r.statmoment = static_cast<double>((az(d) - az(di)) / 2.0L);
  r.wider_pl = 2.0 * r.statmoment;
  return r;
}

bool t_bodin_en1993::rohrprofilerzeugen(int32_t anza, const tbohltraeger_1993& a, rbohltraeger_1993& neu,
                                        int32_t& ziel) {
  if (!tabelleok(anza, a)) return false;
  for (;;) {
    tdiavemo& d = *mydiavemo;
    d.init(blattfenster, "Erzeuge Rohrprofil", 0);
    d.add(0, 0, "Außendurchmesser D [mm]:", 1, 0);
    int32_t ed = d.add(250, 0, reellzahltext(1, 1, rohr_durchmesser), 3, 1);
    d.add(0, 30, "Dicke t [mm]:", 1, 0);
    int32_t et = d.add(250, 30, reellzahltext(1, 2, rohr_wanddicke), 3, 1);
    d.add(0, 60, tr("Abrostung") + " [mm]:", 1, 1);
    int32_t ea = d.add(250, 60, reellzahltext(1, 2, groesseabrostung_mm_rohr), 3, 1);
    d.add(0, 90, tr("Kennzeichnung") + ":", 1, 1);
    int32_t en = d.addlang(250, 90, rohrvorname, 4, 10, 40, 1);
    d.add(0, 120, tr("Trennzeichen") + ":", 1, 1);
    int32_t es = d.addlang(250, 120, trennzeichen, 4, 3, 5, 1);
    int32_t ok = d.add(0, 180, "OK        ", 8, 0);
    d.add(150, 180, "Abbruch     ", 7, 0);
    if (d.doit(false) != ok) return false;
    d.getdoub(ed, rohr_durchmesser);
    d.getdoub(et, rohr_wanddicke);
    d.getdoub(ea, groesseabrostung_mm_rohr);
    d.gettxt(en, rohrvorname);
    d.gettxt(es, trennzeichen);
    double ab = groesseabrostung_mm_rohr;
    if (ab < 0) continue;
    ab = aufhundertstel(ab);
    groesseabrostung_mm_rohr = ab;
    if (!zehntelmm(ab)) continue;
    double dd = rohr_durchmesser - ab, tt = rohr_wanddicke - ab;
    if (dd <= 0 || tt <= 0 || rohr_durchmesser <= rohr_wanddicke) {
      fehlermeldung("Fehler", false);
      continue;
    }
    rohrwerte r = rohrberechnen(dd, tt);
    std::string vorschlag = rohrvorname + " " + kurzzahl(rohr_durchmesser) + trennzeichen + kurzzahl(rohr_wanddicke);
    if (ab > 0) vorschlag += "(" + kurzzahl(ab) + ")";

    d.init(blattfenster, tr("Info"), 1);
    int32_t y = 0;
    auto zeile = [&](const std::string& s) {
      d.add(0, y, s, 1, 1);
      y += 20;
    };
    zeile("Außendurchmesser D = " + reellzahltext(1, 2, rohr_durchmesser) + " mm");
    zeile("Dicke t = " + reellzahltext(1, 2, rohr_wanddicke) + " mm");
    zeile("Abrostung a = " + reellzahltext(1, 2, ab) + " mm");
    if (ab > 0) {
      zeile("Außendurchmesser D' = D - r = " + reellzahltext(1, 2, dd) + " mm");
      zeile("Dicke t' = t - r = " + reellzahltext(1, 2, tt) + " mm");
    }
    d.addumrahmung(0, 0, 50, y, "Eingaben", 0);
    y += 56;
    int32_t v = y;
    zeile("Fläche = " + reellzahltext(1, 3, r.flaeche) + " cm²");
    zeile("Trägheitsmoment I = " + reellzahltext(1, 3, r.traegy) + " cm^4");
    zeile("Widerstandsmoment W,el = " + reellzahltext(1, 3, r.wider_el) + " cm³");
    zeile("Widerstandsmoment W,pl = " + reellzahltext(1, 3, r.wider_pl) + " cm³");
    zeile("Statisches Moment S = " + reellzahltext(1, 3, r.statmoment) + " cm³");
    d.add(0, y + 10, "Bezeichnung", 1, 0);
    int32_t nameedit = d.addlang(200, y + 10, vorschlag, 4, 20, 60, 1);
    y += 30;
    d.addumrahmung(0, v, 50, y, "Ergebnisse", 0);
    auto [ziele, haken] = uebernehmenals(d, y + 70, anza, a, hinteneinfuegen);
    int32_t ok2 = d.add(0, y + 160, "OK        ", 8, 0);
    d.add(150, y + 160, "Abbruch     ", 7, 0);
    if (d.doit(false) != ok2) continue;
    int32_t wahl = d.getcombo(ziele);
    if (wahl < 1 || wahl > anza + 1) wahl = 1;
    if (wahl == 1) hinteneinfuegen = d.getbool(haken) ? 5 : 6;
    neu = rbohltraeger_1993();
    neu.name = d.gettxt(nameedit);
    neu.breite_bohle = dd;
    neu.hoehe = dd;
    neu.t_flansch = tt;
    neu.t_steg = tt;
    neu.radius = 0.0;
    neu.flaeche = r.flaeche;
    neu.traegy = r.traegy;
    neu.wider_el = r.wider_el;
    neu.wider_pl = r.wider_pl;
    neu.dpt_oder_rohr = dpu_rohr;
    neu.mystahlsorten = 56;
    ziel = wahl - 1;
    return true;
  }
}

// ---------------------------------------------------------------- text import

bool t_bodin_en1993::asciizeile(const std::string& zeile, rbohltraeger_1993& p) {
  std::string s = trimmeleerzeichen(zeile);
  size_t k = s.find('#');
  if (k == std::string::npos) return false;
  p = rbohltraeger_1993();
  p.name = s.substr(0, k);
  std::string rest = trimmeleerzeichen(s.substr(k + 1));
  // Fields separated by single blanks; a missing field or one that is no number gives 0.0.
  std::vector<std::string> feld(1);
  for (char ch : rest) {
    if (ch == ' ') feld.emplace_back();
    else feld.back() += ch;
  }
  auto wert = [&](size_t n) {
    double v = 0.0;
    if (n >= 1 && n <= feld.size()) textzureell(feld[n - 1], v, true);
    return v;
  };
  p.hoehe = wert(2);
  p.breite_bohle = wert(3);
  p.t_steg = wert(4);
  p.t_flansch = wert(5);
  p.radius = wert(6);
  p.flaeche = wert(7);
  p.traegy = wert(9);
  p.wider_el = wert(10);
  p.wider_pl = wert(11);
  p.dpt_oder_rohr = dpt_bohl;
  p.mystahlsorten = 7;
  return true;
}

bool t_bodin_en1993::asciiladen(int32_t& anza, tbohltraeger_1993& a) {
  if (!bodin_dateiwaehlen || !bodin_dateiwaehlen(ascipfad, asciname)) return false;
  tbohltraeger_1993 neu(1);
  try {
    plat::TextFile f;
    f.openRead(asciname);
    while (!f.eof()) {
      rbohltraeger_1993 p;
      if (asciizeile(f.readLine(), p)) neu.push_back(std::move(p));
    }
  } catch (const plat::IoError&) {
    ungeeignetmelden();
    return false;
  }
  if (neu.size() < 2) {
    fehlermeldung("Nichts Lesbares !", false);
    return false;
  }
  if (static_cast<int32_t>(neu.size()) - 1 > maxprofile) {
    ungeeignetmelden();
    return false;
  }
  if (dialogmeldung("Bestätigen", "Vorhandene Profile ersetzen ?|", "OK      |Abbruch |", 1, 0) != 1) return false;
  a.swap(neu);
  anza = static_cast<int32_t>(a.size()) - 1;
  return true;
}
