// The profile table: the built-in row, equality, the profile file and the
// tools of the table editor.
#include <algorithm>
#include <cmath>
#include <utility>

#include "calc/bodin1993.h"
#include "calc/bodin1993_protokoll.h"
#include "calc/bodin1993_tabelle.h"
#include "platform/textfile.h"
#include "util/dateien.h"
#include "util/dateifelder.h"
#include "util/globale.h"
#include "util/gutil.h"
#include "util/meldung.h"
#include "util/uebersetzer.h"
#include "util/zahltext.h"
#include "util/zeilentext.h"

namespace {

using ld = long double;
constexpr ld pi_l = 3.14159265358979323846264338327950288L;

std::string tr(const char* s) { return uebersetzedialog(s); }

void ungeeignetmelden(const std::string& grund = {}) {
  dialogmeldungton("Fehler", ablehnungstext("Datei ungeeignet !", grund), "OK      |", 1, 0);
}

}  // namespace

namespace bodintabelle {

// Both the profile file and the data file read names through here, so that a name gets the same
// form from either and sindgleich can match them.
std::string profilname(const std::string& zeile) {
  const size_t k = zeile.find_first_not_of(' ');
  return textwort(k == std::string::npos ? std::string() : zeile.substr(k), "Profilname",
                  t_bodin_en1993::namenlaenge);
}

// The names as the entries of a drop-down; a "|" would split an entry.
std::string namensliste(int32_t anza, const tbohltraeger_1993& a) {
  std::string s;
  for (int32_t i = 1; i <= anza; ++i) {
    std::string n = a[static_cast<size_t>(i)].name;
    // Only the copy is changed: "A|B" is listed as "A/B" while the row keeps its name.
    std::replace(n.begin(), n.end(), '|', '/');
    s += n + "|";
  }
  return s;
}

// The first match wins. 0 can stand for "none" because the rows count from 1.
int32_t gleicheszeile(int32_t anza, const tbohltraeger_1993& a, const rbohltraeger_1993& p) {
  for (int32_t i = 1; i <= anza; ++i)
    if (t_bodin_en1993::sindgleich(a[static_cast<size_t>(i)], p)) return i;
  return 0;
}

// Hundredths, an exact half to the even neighbour.
double aufhundertstel(double c) { return static_cast<double>(std::nearbyint(static_cast<ld>(c) * 100.0L) / 100.0L); }

// c must be a multiple of 0.1 mm: its text with two decimals ends in "0".
bool zehntelmm(double c) {
  // 0.3 gives "0.30" and passes, 0.25 gives "0.25" and fails.
  std::string s = reellzahltext(1, 2, c);
  return !s.empty() && s.back() == '0';
}

// In the default rounding mode an exact half goes to the even neighbour: 0.25 becomes 2.5, then 2,
// and returns as 0.2.
double eindezimal(double v) { return static_cast<double>(std::nearbyint(static_cast<ld>(v) * 10.0L) / 10.0L); }

// Checks a working table: rows 1..anza exist.
bool tabelleok(int32_t anza, const tbohltraeger_1993& a) {
  // Row 0 is a filler, so three profiles need at least four entries. An empty table fails as well.
  return anza >= 1 && a.size() > static_cast<size_t>(anza);
}

}  // namespace bodintabelle

using namespace bodintabelle;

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
  // Two entries: the filler at 0 and the profile at 1. The count, the selected row and the active
  // profile are set with them so that all four agree.
  bohltraeger_1993.assign(2, rbohltraeger_1993());
  bohltraeger_1993[1] = p;
  anzbohltraeger_EN_1993 = 1;
  nrprofil = 1;
  aktbohltraeger_1993 = p;
}

bool t_bodin_en1993::sindgleich(const rbohltraeger_1993& a, const rbohltraeger_1993& b) {
  // Dimensions must match exactly, while area, section moduli and moment of inertia may differ by
  // less than 0.001. The two ctw values play no part, so rows that differ only there count as
  // equal.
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
  // Opened outside the try block, so a failure to open passes on with its own error; f also stays
  // in scope for the handler, which needs it to word the reason.
  f.openRead(datei);
  tbohltraeger_1993 neu;
  try {
    // A wrong first line returns false, whereas faulty content after it ends in an IoError.
    // profladeninteraktiv tells the two apart in its message.
    if (f.readLine() != kennungbohltraeger_EN_1993) return false;
    int32_t n = 0;
    if (!textzuganzzahl(trimmeleerzeichen(f.readLine()), n, false) || n < 1 || n > maxprofile)
      dateiungeeignet("Anzahl der Profile ungültig");
    // Appending copies the filler and rows 1 to anza. Otherwise, or when there is no usable table,
    // the list starts with the filler alone.
    if (anhaengen && tabelleok(anza, a)) neu.assign(a.begin(), a.begin() + anza + 1);
    else neu.assign(1, rbohltraeger_1993());
    // The table the next read takes back holds no more than a file may.
    if (static_cast<int32_t>(neu.size()) - 1 + n > maxprofile) dateiungeeignet("Anzahl der Profile ungültig");
    for (int32_t i = 0; i < n; ++i) {
      rbohltraeger_1993 p;
      p.name = profilname(f.readLine());
      if (!bodinwertelesen(f.readLine(), p)) dateiungeeignet("Profilwerte ungültig");
      neu.push_back(std::move(p));
    }
  } catch (const plat::IoError& e) {
    throw plat::IoError(ablehnungsgrund(f, e));
  }
  // The caller's table and count change only here, after the whole file has been read.
  a.swap(neu);
  anza = static_cast<int32_t>(a.size()) - 1;
  return true;
}

void t_bodin_en1993::profdateischreiben(const std::string& datei, int32_t anza, const tbohltraeger_1993& a) const {
  // Checked before the file is created, so an empty table does not touch a file already on disk.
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
  // The automatic load stays silent: a missing or unsuitable file just gives false, the table
  // stays as it was, and mithinzu has no effect.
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
    // The answer is the number of the button: 1 replaces, 2 appends, 3 cancels. With an empty
    // table neither question is asked.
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
  } catch (const plat::IoError& e) {
    ungeeignetmelden(e.what());
    return false;
  }
  // Reached when the first line of the file did not match; there is no detail to show then, unlike
  // in the handler above.
  ungeeignetmelden();
  return false;
}

bool t_bodin_en1993::profsave(int32_t anza, const tbohltraeger_1993& a) {
  if (!bodin_dateispeichernunter || !bodin_dateispeichernunter(profpfad, profname)) return false;
  try {
    profdateischreiben(profname, anza, a);
  } catch (const plat::IoError& e) {
    dialogmeldungton("Fehler", "Kann Datei|" + profname + "|nicht erzeugen !|" + fehlergrund(e.code(), profname),
                     "OK      |", 1, 1);
    return false;
  }
  return true;
}

// ---------------------------------------------------------------- sorting, duplicates

bool t_bodin_en1993::sortiervergleich(const rbohltraeger_1993& a, const rbohltraeger_1993& b, int32_t richtung,
                                      int32_t schluessel) {
  // True means the pair stands in the wrong order and has to be swapped. With richtung 6, heights
  // 200 and 300 give true, so the larger comes first; any other value sorts upwards. Used as a
  // comparator for std::sort it would give the opposite order.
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
    // An unknown key never asks for a swap, so sortieren leaves the table as it is.
    default: return false;
  }
}

void t_bodin_en1993::sortieren(int32_t anza, tbohltraeger_1993& a, int32_t richtung, int32_t schluessel) {
  if (!tabelleok(anza, a)) return;
  // Exchange sort: after each pass row i holds its final profile. Rows with equal keys can change
  // places: keys 2a, 2b, 1 become 1, 2b, 2a. Row numbers kept elsewhere may point to another
  // profile afterwards.
  for (int32_t i = 1; i <= anza; ++i)
    for (int32_t j = i + 1; j <= anza; ++j)
      if (sortiervergleich(a[static_cast<size_t>(i)], a[static_cast<size_t>(j)], richtung, schluessel))
        std::swap(a[static_cast<size_t>(i)], a[static_cast<size_t>(j)]);
}

int32_t t_bodin_en1993::doppelteentfernen(int32_t& anza, tbohltraeger_1993& a) {
  if (!tabelleok(anza, a)) return 0;
  // One entry more than there are rows, so that the marks can be indexed by row number.
  std::vector<bool> weg(static_cast<size_t>(anza) + 1, false);
  for (int32_t i = 1; i <= anza; ++i) {
    // A row already marked removes no others. This matters because of the tolerance: with areas
    // 53.8000, 53.8008 and 53.8016 the first removes the second, but the third differs from the
    // first by 0.0016 and stays.
    if (weg[static_cast<size_t>(i)]) continue;
    for (int32_t j = i + 1; j <= anza; ++j)
      if (!weg[static_cast<size_t>(j)] && sindgleich(a[static_cast<size_t>(i)], a[static_cast<size_t>(j)]))
        weg[static_cast<size_t>(j)] = true;
  }
  tbohltraeger_1993 neu(1);
  for (int32_t i = 1; i <= anza; ++i)
    if (!weg[static_cast<size_t>(i)]) neu.push_back(a[static_cast<size_t>(i)]);
  // Must be worked out before anza is overwritten. Five rows with two duplicates leave four
  // entries including the filler, so 5 - 3 = 2.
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
  // True means that the user agreed, even if no duplicate was found.
  return true;
}

// ---------------------------------------------------------------- deleting a range

// ---------------------------------------------------------------- choosing a profile

// ---------------------------------------------------------------- corroded double-T

std::string t_bodin_en1993::kurzzahl(double v) {
  std::string s = reellzahltext(1, 1, v);
  // Only a zero decimal is cut off: 300.0 becomes "300", 7.1 stays "7.1".
  if (s.size() >= 2 && s.compare(s.size() - 2, 2, ".0") == 0) s.resize(s.size() - 2);
  return s;
}

// Takes the loss c_mm off every face and subtracts the lost strips from the tabulated values, so
// the share of the fillets in those values is kept. c_mm must stay below half of the thinner
// thickness: at 3.55 mm a web of 7.1 mm is gone.
rbohltraeger_1993 t_bodin_en1993::abgerostet(const rbohltraeger_1993& p, double c_mm) {
  const ld c = c_mm * 0.1L, b = p.breite_bohle * 0.1L, h = p.hoehe * 0.1L, tf = p.t_flansch * 0.1L,
           tw = p.t_steg * 0.1L;
  // Dimensions are in mm, section values in cm units, hence the factor 0.1. l is the web height
  // from the axis to the flange: 15 - 1.07 = 13.93 cm for the IPE 300.
  const ld l = h / 2.0L - tf;
  // a is the area of one strip, i its moment of inertia about its own centre, e the distance of
  // that centre from the axis, and n how often the strip occurs.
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
  // Sums of lost area, plastic modulus (area times distance) and moment of inertia (parallel axis
  // theorem). For the IPE 300 and 1 mm the area loses 3.0 + 2.858 + 0.348 + 5.572 = 11.778 cm²,
  // leaving 42.022.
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
  // Height, width and thicknesses lose c on both sides, the fillet radius only once and never
  // below 0. With 1 mm the IPE 300 becomes 298 high with a web of 5.1 and a radius of 14.
  q.hoehe = p.hoehe - 2.0 * c_mm;
  q.breite_bohle = p.breite_bohle - 2.0 * c_mm;
  q.t_flansch = p.t_flansch - 2.0 * c_mm;
  q.t_steg = p.t_steg - 2.0 * c_mm;
  q.radius = std::max(0.0, p.radius - c_mm);
  return q;
}

// ---------------------------------------------------------------- tubes

t_bodin_en1993::rohrwerte t_bodin_en1993::rohrberechnen(double d_mm, double t_mm) {
  // Needs a diameter above 0, by which wider_el is divided, and a wall of at most half the
  // diameter. For 100 by 10 mm the inner diameter is 8 cm and the area 28.27 cm².
  const ld d = d_mm * 0.1L, t = t_mm * 0.1L;
  const ld di = d - 2.0L * t;
  rohrwerte r;
  r.d = d_mm;
  r.t = t_mm;
  r.flaeche = static_cast<double>((d * d - di * di) * pi_l / 4.0L);
  r.traegy = static_cast<double>((std::pow(d / 2.0L, 4) - std::pow(di / 2.0L, 4)) * pi_l / 4.0L);
  r.wider_el = static_cast<double>((std::pow(d, 4) - std::pow(di, 4)) * pi_l / 32.0L / d);
  // Area of the full circle times the centroid distance of a half circle, which comes to x³/6.
  // Halving the difference gives the static moment of half the ring, and twice that is the plastic
  // modulus: for 10 and 8 cm, 40.67 and 81.33 cm³.
  auto az = [](ld x) { return (x * x * pi_l / 4.0L) * (2.0L * x / (3.0L * pi_l)); };
  r.statmoment = static_cast<double>((az(d) - az(di)) / 2.0L);
  r.wider_pl = 2.0 * r.statmoment;
  return r;
}

// ---------------------------------------------------------------- text import

bool t_bodin_en1993::asciizeile(const std::string& zeile, rbohltraeger_1993& p) {
  std::string s = trimmeleerzeichen(zeile);
  size_t k = s.find('#');
  // The '#' ends the name and marks a line as a profile; without it p is left untouched.
  if (k == std::string::npos) return false;
  p = rbohltraeger_1993();
  // The editor takes no longer name.
  p.name = zeichenanfang(s.substr(0, k), namenlaenge);
  std::string rest = trimmeleerzeichen(s.substr(k + 1));
  // Fields separated by single blanks; a missing field or one that is no number gives 0.0.
  std::vector<std::string> feld(1);
  for (char ch : rest) {
    // Each blank opens a new field, so two blanks in a row leave an empty one that still counts
    // and shifts the fields behind it.
    if (ch == ' ') feld.emplace_back();
    else feld.back() += ch;
  }
  auto wert = [&](size_t n) {
    double v = 0.0;
    if (n >= 1 && n <= feld.size()) textzureell(feld[n - 1], v, true);
    return v;
  };
  // Field numbers count from 1 after the '#'. Fields 1 and 8 are not used.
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
      // Lines without '#' are passed over, so headings and blank lines do no harm.
      if (asciizeile(f.readLine(), p)) neu.push_back(std::move(p));
    }
  } catch (const plat::IoError&) {
    ungeeignetmelden();
    return false;
  }
  // Size 1 means that only the filler is there and no line held a profile.
  if (neu.size() < 2) {
    fehlermeldung("Nichts Lesbares !", false);
    return false;
  }
  if (static_cast<int32_t>(neu.size()) - 1 > maxprofile) {
    ungeeignetmelden();
    return false;
  }
  // Asked last, once the file has proved readable and within the limit, and even when the present
  // table is empty. Until the swap below the caller's table is unchanged.
  if (dialogmeldung("Bestätigen", "Vorhandene Profile ersetzen ?|", "OK      |Abbruch |", 1, 0) != 1) return false;
  a.swap(neu);
  anza = static_cast<int32_t>(a.size()) - 1;
  return true;
}
