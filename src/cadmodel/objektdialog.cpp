// The property dialogs of lines, rectangles, circles, texts, polygons and
// Bezier curves, and the node dialog. Every dialog runs in a loop: colour
// and sub-dialog buttons end it, take the typed values over, do their
// action and show it again; cancel restores what the object held before
// the first showing.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

#include "cadmodel/bezier.h"
#include "cadmodel/ebenen.h"
#include "cadmodel/objekt.h"
#include "cadmodel/objektdialogteile.h"
#include "cadmodel/symbolliste.h"
#include "cadmodel/textdialogteile.h"
#include "dialogs/diavemo.h"
#include "dialogs/koordinatendialoge.h"
#include "platform/dc.h"
#include "util/dateidialoge.h"
#include "util/gutil.h"
#include "util/mathe.h"
#include "util/meldung.h"
#include "util/schriftslots.h"
#include "util/uebersetzer.h"
#include "util/zahltext.h"

namespace {

// The five entries are followed by the layer list in one combo, so the trailing "|" is needed to
// keep "vor" and the first layer apart. Read back as entry minus 1, 0 means no move, 1 to 4 the
// four moves, and values from 5 on the layer entries.
const std::string bewegen = "nicht bewegen|nach hinten|nach vorne|zurück|vor|";
constexpr int32_t dz = 28;  // row spacing, dialog units

// ---------------------------------------------------------------- date and time

// Days since 30.12.1899 of a civil date.
int64_t tagenummer(int64_t j, int64_t m, int64_t t) {
  // The year is counted from 1 March, so January and February belong to the year before and a leap
  // day falls at the end of the year. For 1.1.1970 j becomes 1969.
  j -= m <= 2;
  // An era is 400 years or 146097 days. Integer division truncates towards zero, so years below 0
  // are shifted by 399 first to get the floor.
  const int64_t era = (j >= 0 ? j : j - 399) / 400;
  const int64_t yoe = j - era * 400;
  // (153 * month + 2) / 5, with March as month 0, gives the days before the month: 0, 31, 61, 92
  // and so on. January is month 10, so 1 January is day 306.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + t - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // For 1.1.1970 era is 4 and doe 135080; 4 * 146097 + 135080 is 719468, so the result is just
  // 25569.
  return era * 146097 + doe - 719468 + 25569;  // 1.1.1970 is day 25569
}

// The inverse of tagenummer, with the same eras and March years; the constants of both must stay
// in step. Day 25569 gives z 719468, era 4, doe 135080, yoe 369, doy 306 and mp 10, which is
// 1.1.1970.
void datumausnummer(int64_t n, int64_t& j, int64_t& m, int64_t& t) {
  const int64_t z = n - 25569 + 719468;
  // Floors for negative z in the same way, here by days: 146096 is one less than the days of an
  // era.
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  // The leap days passed so far are taken out before dividing by 365. Otherwise the last days of a
  // long cycle would already count to the next year.
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  t = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  // Undoes the shift to March years: January and February go back to the following civil year.
  j = yoe + era * 400 + (m <= 2);
}

std::string zweistellig(int64_t v) {
  std::string s = v < 10 ? "0" : "";
  s += ganzzahltext(static_cast<int32_t>(v), 0);
  return s;
}

}  // namespace

// The x value as the model's date and time text (the time left out at midnight).
std::string datumzeittext(double wert) {
  // Values that are no usable day number come out as a plain number. The limit also keeps the
  // casts below in range: 2.9e6 days are about 7940 years.
  if (!std::isfinite(wert) || std::fabs(wert) > 2.9e6) return reellzahltext(0, 4, wert);
  // Floor and not truncation, so that the time of day counts forward for days before day 0 too:
  // -0.25 is day -1 with 0.75 of a day, that is 18:00 on 29.12.1899.
  const double tag = std::floor(wert);
  int64_t sekunden = std::llround((wert - tag) * 86400.0);
  int64_t n = static_cast<int64_t>(tag);
  // Rounding to whole seconds can reach the end of the day: 0.999999 of a day is 86399.91 s and
  // rounds to 86400. That is midnight of the next day, not 24:00:00.
  if (sekunden >= 86400) {
    sekunden -= 86400;
    ++n;
  }
  int64_t j, m, t;
  datumausnummer(n, j, m, t);
  const std::string ds(1, objektformat.datumstrenner), zs(1, objektformat.zeittrenner);
  std::string s = zweistellig(t) + ds + zweistellig(m) + ds + ganzzahltext(static_cast<int32_t>(j), 0);
  if (sekunden > 0)
    s += " " + zweistellig(sekunden / 3600) + zs + zweistellig(sekunden / 60 % 60) + zs + zweistellig(sekunden % 60);
  return s;
}

// Reads "d.m.y[ h:m[:s]]" as typed ("." and ":" stand for the model's
// separators); false for anything else.
bool textzudatumzeit(const std::string& text, double& wert) {
  // Works in three steps: split the text into digit groups and the single characters between them,
  // check the number of groups and the separators, then check the ranges. wert is written at the
  // very end, so a refused text leaves it as it was.
  std::string s = trimmeleerzeichen(text);
  for (char& c : s) {
    if (c == '.') c = objektformat.datumstrenner;
    if (c == ':') c = objektformat.zeittrenner;
  }
  std::vector<int32_t> teile;
  std::vector<char> trenner;
  size_t i = 0;
  while (i < s.size()) {
    size_t e = i;
    while (e < s.size() && s[e] >= '0' && s[e] <= '9') ++e;
    // An empty group means a leading or doubled separator or a foreign character. At most nine
    // digits are let through, so the value fits an int32_t.
    if (e == i || e - i > 9) return false;
    int32_t v = 0;
    if (!textzuganzzahl(s.substr(i, e - i), v, false)) return false;
    teile.push_back(v);
    if (e < s.size()) trenner.push_back(s[e]);
    i = e + 1;
    // A separator with nothing after it, as in "1.2.", ends the text without a further group and
    // is refused here; the loop would otherwise just stop.
    if (e < s.size() && i >= s.size()) return false;
  }
  // Three groups are a date, five add hours and minutes, six the seconds as well. Hours alone
  // (four groups) and an empty text are refused.
  if (teile.size() != 3 && teile.size() != 5 && teile.size() != 6) return false;
  // There is one separator fewer than groups: numbers 0 and 1 lie within the date, 2 is the blank
  // before the time, later ones lie within the time. Two blanks before the time already failed
  // above as an empty group.
  for (size_t k = 0; k < trenner.size(); ++k) {
    char soll = k < 2 ? objektformat.datumstrenner : k == 2 ? ' ' : objektformat.zeittrenner;
    if (trenner[k] != soll) return false;
  }
  const int32_t t = teile[0], m = teile[1], j = teile[2];
  // February has 29 days here; the leap year test below refuses the 29th in the other years.
  static constexpr int32_t tage[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month has to be tested before the day, since it is the index into tage.
  if (m < 1 || m > 12 || t < 1 || t > tage[m - 1] || j < 1 || j > 9999) return false;
  // 2000 is a leap year by the rule of 400, 1900 is not.
  const bool schalt = (j % 4 == 0 && j % 100 != 0) || j % 400 == 0;
  if (m == 2 && t == 29 && !schalt) return false;
  int32_t h = 0, mi = 0, se = 0;
  if (teile.size() >= 5) {
    h = teile[3];
    mi = teile[4];
    if (teile.size() == 6) se = teile[5];
    if (h > 23 || mi > 59 || se > 59) return false;
  }
  // Whole days plus the fraction of the day: "1.1.1970 12:00" gives 25569.5. This is the form that
  // datumzeittext takes apart again.
  wert = static_cast<double>(tagenummer(j, m, t)) + (h * 3600.0 + mi * 60.0 + se) / 86400.0;
  return true;
}

namespace {

// The date text edit of an x value with its info button.
int32_t datumsfeld(tdiavemo& d, int32_t x, int32_t y, double wert) {
  int32_t nr = datumtextfeld(d, x, y, wert);
  d.addinfomessage(x + 8 * 17 + 16, y, "?",
                   objektformat.kurzdatum + " " + objektformat.kurzzeit, 1);
  return nr;
}

// A real edit with its label: it shows as many decimals as the value holds
// (at least stellen), so that OK without a keystroke gives the value back.
template <class T>
int32_t zahlzeile(tdiavemo& d, int32_t x, int32_t y, const std::string& text, T wert, int32_t stellen,
                  int32_t xedit = 160, int32_t breite = 9) {
  // Label and edit are two items; the returned number is that of the edit, by which the caller
  // reads the value back.
  d.add(x, y, text, 1, 1);
  return d.add(x + xedit, y, groessentext(breite, stellen, wert), 3, 1);
}

// A group frame around the rows yerst to yletzt; the next frame's first row
// comes rahmenabstand below the last one.
constexpr int32_t rahmenabstand = 64;
void rahmen(tdiavemo& d, int32_t yerst, int32_t yletzt, const std::string& text) {
  d.addumrahmung(0, yerst, 52, yletzt + 4, text, 0);
}

// A real edit that shows a whole number.
int32_t ganzzahlzeile(tdiavemo& d, int32_t x, int32_t y, const std::string& text, int32_t wert, int32_t xedit) {
  // The edit takes decimals as well, so the callers read it as a double and round it themselves.
  d.add(x, y, text, 1, 1);
  return d.add(x + xedit, y, ganzzahltext(wert, 5), 3, 1);
}

// The items every property dialog ends with.
struct Gemeinsam {
  // Item numbers as the dialog hands them out; the result of doit is compared with them to find
  // the button that ended the dialog.
  int32_t alsstandard = 0, getstandard = 0, hinvor = 0, ok = 0, abbruch = 0, loeschen = 0;
};

// Builds the items from row y down. With aktionen the three buttons get a frame of their own and
// sit 88 units below y, otherwise 64. The "als Standard" boxes start unticked and the combo at its
// first entry at each showing.
Gemeinsam gemeinsameitems(tdiavemo& d, int32_t y, bool aktionen) {
  Gemeinsam g;
  g.alsstandard = d.add(0, y, "als Sta&ndard setzen", 6, 0);
  g.getstandard = d.add(0, y + 24, "Stan&dard übernehmen", 6, 0);
  d.verknoder(g.alsstandard, g.getstandard);
  std::string ebenen;
  ebenenauswahlliste(ebenen);
  // The bewegen texts are translated before the layers are appended, so the layer texts do not
  // pass through the translation here.
  g.hinvor = d.addcombo(200, y + 12, uebersetzedialogteile(bewegen) + ebenen, 150, ebenenlistenhoehe(), 1, 1);
  y += aktionen ? 24 + rahmenabstand : 64;
  g.ok = d.add(0, y, "&OK        ", 8, 0);
  g.abbruch = d.add(130, y, "&Abbruch   ", 7, 0);
  g.loeschen = d.add(260, y, "&löschen   ", 9, 0);
  d.groessefrei(g.loeschen);
  if (aktionen) rahmen(d, y, y, "Aktionen");
  return g;
}

// Reads the shared items; true when "löschen" ended the dialog.
bool gemeinsamlesen(const tdiavemo& d, const Gemeinsam& g, int32_t k, bool& loeschen, bool& alsstandard,
                    bool& getstandard, int32_t& hinvor) {
  // The three values are read before the button is looked at, so they count for OK and delete
  // alike. A loop that shows the dialog again reads them anew, and the last showing decides.
  // loeschen is set here but not cleared; edit does that before the first showing.
  alsstandard = d.getbool(g.alsstandard);
  getstandard = d.getbool(g.getstandard);
  // Entry 1 is "nicht bewegen" and gives 0; a combo without a selection is held at 0 as well.
  hinvor = std::max(0, d.getlistcombosel(g.hinvor) - 1);
  if (k != g.loeschen) return false;
  loeschen = true;
  return true;
}

std::string titelende(int32_t ebene) {
  std::string s;
  ebenennummertext(ebene, s);
  return s;
}

bool farbe(rcolor_ext& c, const std::string& name) { return farbewaehlen(c.r, c.g, c.b, name, 0); }

// ---------------------------------------------------------------- hatch items

struct Schraffitems {
  // Item numbers of the hatch frame. symbol stays 0 when the model has no symbols, so its users
  // must test it first.
  int32_t wahl = 0, stiftfarbe = 0, neigung = 0, abstand = 0, buchstabe = 0, symbol = 0, stiftbreite = 0,
          groesse = 0, strichel = 0, laenge = 0;
};

// The offered hatch list; a kind the list lacks becomes 0.
std::string schraffliste(uint8_t& art, int32_t& letzter) {
  // letzter is the number of the last entry, counted from 1, while art counts from 0: kind 1 is
  // entry 2, "Striche". The order of the texts therefore fixes the stored kinds, and new entries
  // can go only to the end.
  std::string s = "ohne Schraffur|Striche|Buchstaben|Buchstaben (zufällig)|";
  letzter = 4;
  if (mysymbolliste.count() > 0) {
    s += "Symbole|Symbole (zufällig)|";
    letzter = 6;
    if (mincadversion >= 2) {
      s += "Symbole (füllen)|";
      letzter = 7;
    }
  }
  // art is the object's own field, so a kind that is not offered is changed before the dialog is
  // even shown; cancel brings it back from the copy. With no symbols letzter is 4, and kind 4
  // (entry 5) becomes 0.
  if (art + 1 > letzter) art = 0;
  return s;
}

// Builds the hatch frame from row y and moves y on to the first row of the next frame. Values are
// only shown here; schrafflesen takes them back by the returned item numbers. art may be reset to
// 0 on the way.
Schraffitems schraffitemsbauen(tdiavemo& d, int32_t& y, uint8_t& art, const rstifttype_ext& stift,
                               const tschraffstrichelung& st, char16_t mychar, float rmag, int32_t symbolnr,
                               int32_t rmagstellen) {
  Schraffitems s;
  int32_t letzter = 0;
  const std::string liste = schraffliste(art, letzter);
  // Must come after schraffliste, which may have set art to 0.
  const int32_t e = art + 1;
  const int32_t y0 = y;
  s.wahl = d.addcombo(0, y, liste, 180, 150, e, 0);
  s.stiftfarbe = d.addfarbbutton(200, y, "S&tiftfarbe", 9, "    ", stift.r, stift.g, stift.b, 0);
  y += dz + 4;
  s.neigung = ganzzahlzeile(d, 0, y, "Neigung [°]:", st.neig, 110);
  s.abstand = zahlzeile(d, 200, y, "Abstand [mm]:", st.abstd, 1, 110, 5);
  y += dz;
  d.add(0, y, "Buchstabe:", 1, 0);
  s.buchstabe = d.addlang(110, y, schraffzeichen(mychar), 4, 2, 2, 1);
  // Without symbols there is no combo, which also keeps the clamp below valid: its upper limit is
  // at least 1.
  if (mysymbolliste.count() > 0) {
    std::string namen;
    for (int32_t k = 1; k <= mysymbolliste.count(); ++k) namen += mysymbolliste.name(k) + "|";
    // A stored number can lie beyond the present symbol list; the nearest existing symbol is then
    // preselected.
    s.symbol = d.addcombo(200, y, namen, 200, 200, std::clamp(symbolnr, 1, mysymbolliste.count()), 1);
    d.addtooltiptxt(s.symbol, "Symbole", 0);
  }
  y += dz + 4;
  s.stiftbreite = zahlzeile(d, 0, y, "Stiftbreite [mm]:", stift.penwidth, 1, 110, 5);
  // A wider pen would be drawn and saved, and come back from the file cut.
  d.hoechstwert(s.stiftbreite, stiftbreitegrenze);
  s.groesse = zahlzeile(d, 200, y, "Größe [mm]:", rmag, rmagstellen, 110, 5);
  y += dz;
  s.strichel = d.addcombo(0, y, strichelarten, 150, 100, st.artst + 1, 0);
  s.laenge = zahlzeile(d, 200, y, "Länge [mm]:", st.lstrich, 1, 110, 5);
  // The hatch is drawn with at least these.
  d.bereich(s.abstand, "Abstand [mm]", mindestschraffmass, HUGE_VAL, 1);
  d.bereich(s.laenge, "Länge [mm]", mindestschraffmass, HUGE_VAL, 1);
  rahmen(d, y0, y, "Schraffur");
  y += rahmenabstand;

  // Enabling by the hatch entry, at opening and while the choice changes.
  struct Regel {
    // An item and the range of hatch entries, counted from 1, for which it is enabled. Entry 2 is
    // "Striche", 3 and 4 are the letters, 5 and above the symbols.
    int32_t nr, von, bis;
  };
  const bool breitealle = mincadversion >= 2;
  std::vector<Regel> regeln = {{s.stiftfarbe, 2, letzter}, {s.neigung, 2, 7}, {s.abstand, 2, 6},
                               {s.buchstabe, 3, 4},        {s.symbol, 5, letzter},
                               {s.stiftbreite, 2, breitealle ? 7 : 2},
                               {s.groesse, 3, letzter}, {s.strichel, 2, 2}, {s.laenge, 2, 2}};
  for (const Regel& r : regeln) {
    // The symbol combo has number 0 when it was not built.
    if (!r.nr) continue;
    d.swapaktivlistcombo(s.wahl, r.von, r.bis, r.nr);
    bool an = e >= r.von && e <= r.bis;
    if (r.nr == s.stiftbreite && breitealle) an = e == 2 || e >= 5;
    d.setzeaktiv(r.nr, an);
  }
  return s;
}

// The first character of a text (UTF-8), a blank when empty.
char16_t erstezeichen(const std::string& b) {
  if (b.empty()) return u' ';
  const unsigned char c = static_cast<unsigned char>(b[0]);
  // The first byte tells the length of the UTF-8 sequence: 0xC2 stands for two bytes, 0xE2 for
  // three, 0xF0 for four.
  const size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
  // ASCII is done at once; a sequence that the text cuts short becomes "?".
  if (n == 1 || b.size() < n) return c < 0x80 ? char16_t(c) : u'?';
  // The mask strips the length bits of the first byte, then each following byte adds six bits. The
  // degree sign, C2 B0, gives 2, then 2 * 64 + 0x30 = 0xB0.
  char32_t cp = c & (0xFF >> (n + 1));
  for (size_t i = 1; i < n; ++i) cp = (cp << 6) | (static_cast<unsigned char>(b[i]) & 0x3F);
  // Characters from 0x10000 on do not fit into one char16_t and become "?".
  return cp < 0x10000 ? static_cast<char16_t>(cp) : u'?';
}

// Read-back of the hatch values for a kind not 0; a Bezier curve reads its
// letter for every kind above 1, a polygon for the letter kinds only.
void schrafflesen(const tdiavemo& d, const Schraffitems& s, uint8_t art, rstifttype_ext& stift,
                  tschraffstrichelung& st, char16_t& mychar, float& rmag, int32_t& symbolnr, bool bezier) {
  // Kinds above 3 are the symbol kinds. For the others the stored symbol number stays, so that a
  // later change back finds it again.
  if (art > 3 && s.symbol) symbolnr = std::max(1, d.getlistcombosel(s.symbol));
  // The edits work on a copy of the stored value, so the limit is applied before the object sees
  // the new width: -2 is stored as 0.
  float pw = stift.penwidth;
  d.getsing_geaendert(s.stiftbreite, pw);
  stift.penwidth = std::max(pw, 0.0f);
  d.getdoub_geaendert(s.abstand, st.abstd);
  // Written as a negated comparison so that a NaN, which fails it too, is replaced by the minimum
  // as well.
  if (!(st.abstd >= mindestschraffmass)) st.abstd = mindestschraffmass;
  // Kind 0 does not get here, so the else branch is kind 1, the strokes. The dash kind and length
  // are read only there; the letter and symbol kinds leave them as stored.
  if (art > 1) {
    if ((bezier || art == 2 || art == 3) && d.nristaktiv(s.buchstabe))
      mychar = erstezeichen(trimmeleerzeichen(d.gettxt(s.buchstabe)));
    float r = rmag;
    d.getsing_geaendert(s.groesse, r);
    // The size must stay above 0; zero or a negative entry becomes 0.1.
    rmag = r <= 0 ? 0.1f : r;
  } else {
    if (d.nristaktiv(s.strichel)) st.artst = std::max(0, d.getlistcombosel(s.strichel) - 1);
    d.getsing_geaendert(s.laenge, st.lstrich);
    if (!(st.lstrich >= mindestschraffmass)) st.lstrich = mindestschraffmass;
  }
  // The slope is stored as a whole number but typed freely: 44.6 becomes 45. The bound of 1e9
  // keeps the rounded value within int32_t; beyond it, or when not finite, the old slope stays.
  double n = st.neig;
  d.getdoub(s.neigung, n);
  if (std::isfinite(n) && std::fabs(n) < 1e9) st.neig = static_cast<int32_t>(std::lround(n));
}

bool stiftfarbe(rstifttype_ext& s, const std::string& name) { return farbewaehlen(s.r, s.g, s.b, name, 0); }

// The outline frame of polygons and Bezier curves: its fields count only
// while the outline is ticked. A polygon has a closing box.
struct Umrissitems {
  // Item numbers of the outline frame; schliessen is 0 when no closing box was built.
  int32_t an = 0, farbe = 0, breite = 0, schliessen = 0, strichel = 0, laenge = 0;
};

// Shows the outline values; schliessen is null for an object that has its closing box elsewhere,
// as the Bezier curve does. Unlike schraffitemsbauen it leaves y on its own last row, so the
// callers add the distance to the items that follow.
Umrissitems umrissitemsbauen(tdiavemo& d, int32_t& y, const std::string& text, uint8_t mitumriss,
                             const rstifttype_ext& u, const uint8_t* schliessen, const std::string& strichelliste,
                             int32_t artstrichel, float laenge) {
  Umrissitems i;
  const int32_t y0 = y;
  // 5 stands for ticked and 6 for not ticked, both as item kind and in the stored fields; other
  // stored values show as not ticked.
  i.an = d.add(0, y, text, mitumriss == 5 ? 5 : 6, 0);
  i.farbe = d.addfarbbutton(200, y, "S&tiftfarbe", 9, "    ", u.r, u.g, u.b, 0);
  y += dz + 4;
  i.breite = zahlzeile(d, 0, y, "Stiftbreite [mm]:", u.penwidth, 1, 110, 5);
  d.hoechstwert(i.breite, stiftbreitegrenze);
  if (schliessen) i.schliessen = d.add(200, y, "schl&iessen", *schliessen == 5 ? 5 : 6, 0);
  y += dz;
  i.strichel = d.addcombo(0, y, strichelliste, 150, 100, artstrichel + 1, 0);
  i.laenge = zahlzeile(d, 200, y, "Länge [mm]:", laenge, 1, 110, 5);
  d.bereich(i.laenge, "Länge [mm]", mindestschraffmass, HUGE_VAL, 1);
  rahmen(d, y0, y, "Umriß");
  // swapaktiv ties the fields to the tick box while the dialog is open, setzeaktiv sets the state
  // it opens with. Both are needed.
  for (int32_t nr : {i.farbe, i.breite, i.schliessen, i.strichel, i.laenge}) {
    if (!nr) continue;
    d.swapaktiv(i.an, nr);
    d.setzeaktiv(nr, mitumriss == 5);
  }
  return i;
}

void umrisslesen(const tdiavemo& d, const Umrissitems& i, uint8_t& mitumriss, rstifttype_ext& u, uint8_t* schliessen,
                 int32_t& artstrichel, float& laenge) {
  // The tick is stored first. Without an outline the rest is left alone, so width, dash and
  // closing survive switching the outline off and on again.
  mitumriss = d.getbool56(i.an);
  if (mitumriss != 5) return;
  float pw = u.penwidth;
  d.getsing_geaendert(i.breite, pw);
  u.penwidth = std::max(pw, 0.0f);
  if (schliessen) *schliessen = d.getbool56(i.schliessen);
  artstrichel = std::max(0, d.getlistcombosel(i.strichel) - 1);
  d.getsing_geaendert(i.laenge, laenge);
  // Holds the length at the minimum, a NaN included.
  if (!(laenge >= mindestschraffmass)) laenge = mindestschraffmass;
}

}  // namespace

// ---------------------------------------------------------------- fonts of texts

namespace {

// The loaded font slots 2..25 in slot order.
std::vector<int32_t> geladeneslots() {
  // The list position of a slot follows from this order alone. schrifteintrag and schriftausliste
  // both build the vector anew, so slots must not be loaded or dropped between showing a font list
  // and reading its selection.
  std::vector<int32_t> v;
  for (int32_t n = 2; n < schriftslotanzahl; ++n)
    if (schriftvektor[static_cast<size_t>(n)] && schriftvektor[static_cast<size_t>(n)]->charsetgeladen) v.push_back(n);
  return v;
}

// The style marks of a Windows font: " (k)" italic, " (f)" bold.
std::string stilzeichen(const plat::LogFont& lf) {
  // 400 is the normal weight of a Windows font; heavier ones count as bold.
  const bool k = lf.lfItalic != 0, f = lf.lfWeight > 400;
  return k && f ? " (k, f)" : k ? " (k)" : f ? " (f)" : "";
}

// The cast is needed because tolower is undefined for negative char values, which the bytes of
// UTF-8 letters can be.
std::string klein(std::string s) {
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// A stroke font by its file name. A Windows font by its face where that is
// installed (a named face of a family, "DejaVu Serif Condensed", included),
// else by the face that stands in for it; the Symbol face by its own name:
// its letters come out Greek. A name that an earlier entry already has is
// replaced by the face's own name, and where that is taken too, the slot's
// number is added, so that no two entries read the same.
std::string slotname(int32_t n, const std::vector<std::string>& frueher) {
  // frueher holds the names of the entries before this one, so the result depends on the order in
  // which the list is built.
  auto frei = [&](const std::string& name) { return std::find(frueher.begin(), frueher.end(), name) == frueher.end(); };
  auto eindeutig = [&](const std::string& name) { return frei(name) ? name : name + " [" + std::to_string(n) + "]"; };
  const auto& v = schriftvektor[static_cast<size_t>(n)];
  std::string name = v ? v->charname : std::string();
  // Keeps the part after the last slash or backslash; a name without a path is left whole.
  size_t p = name.find_last_of("/\\");
  if (p != std::string::npos) name = name.substr(p + 1);
  const auto& lf = schriftlogfont[static_cast<size_t>(n)];
  // Slots that are not a Windows font, or have no font description, end here with their file name.
  if (!v || v->artset != 1 || !lf) return eindeutig(name);
  const std::string& face = lf->lfFaceName;
  const std::string stil = stilzeichen(*lf);
  if (plat::isSymbolFace(face)) return eindeutig("Symbol" + stil);
  const std::string benutzt = plat::fontFaceUsed(face);
  // The blank after the used face matters: it accepts a longer name that adds a word, but not one
  // whose last word merely runs on.
  const bool installiert = klein(benutzt) == klein(face) || klein(face).starts_with(klein(benutzt) + " ");
  if (!installiert && frei(benutzt + stil)) return benutzt + stil;
  return eindeutig(face + stil);
}

// The entry of slot chsetnr in the list (1 when not listed).
int32_t schrifteintrag(int32_t chsetnr) {
  // Entry 1 is fixed, so the slots start at entry 2. With slots 3 and 7 loaded, slot 7 has index 1
  // and entry 3.
  const std::vector<int32_t> slots = geladeneslots();
  const auto it = std::find(slots.begin(), slots.end(), chsetnr);
  return it == slots.end() ? 1 : static_cast<int32_t>(it - slots.begin()) + 2;
}

}  // namespace

// Builds the "|" separated list for the font combo and sets sel to the entry of chsetnr. Each name
// is made with the names before it at hand, which is how slotname keeps the entries apart. The
// first entry is named after slot 0 and comes before the loaded slots.
std::string schriftliste(int32_t chsetnr, int32_t& sel) {
  std::vector<std::string> namen{slotname(0, {})};
  for (int32_t n : geladeneslots()) namen.push_back(slotname(n, namen));
  std::string fonts;
  for (const std::string& n : namen) fonts += n + "|";
  sel = schrifteintrag(chsetnr);
  return fonts;
}

// The way back from an entry to its slot: with slots 3 and 7 loaded, entry 3 gives slot 7. Entry
// 1, no selection and entries past the end give slot 1.
int32_t schriftausliste(int32_t eintrag) {
  const std::vector<int32_t> slots = geladeneslots();
  return eintrag >= 2 && static_cast<size_t>(eintrag - 2) < slots.size() ? slots[static_cast<size_t>(eintrag - 2)] : 1;
}

// Keeps the object's own slot while the selection is still the entry shown for it. A slot 9 that
// is not loaded shows as entry 1; without this, OK would turn it into slot 1 although nobody chose
// another font.
int32_t schriftausliste(int32_t eintrag, int32_t eigener) {
  return eintrag == schrifteintrag(eigener) ? eigener : schriftausliste(eintrag);
}

// ---------------------------------------------------------------- the frame

bool tobjekt_mincad::edit(plat::Hwnd hhwnd, const std::string& koordtextx, const std::string& koordtexty,
                          double my_mx, bool& loeschen, bool& alsstandard, bool& getstandard, bool& inpolywand,
                          int32_t& hinvor, int32_t x_als_datum) {
  // Refused objects leave the caller's flags untouched, here and at the check of the kinds below.
  if (geloescht || art == cl_bitmap_) return false;
  // Tables and diagrams have their own dialogs; cancel gives their state back.
  if (art == cl_tabelle_ && tabelle) {
    // Set here because the table's dialog is not given this flag; the other results come from
    // myedit.
    inpolywand = false;
    return tabelle->myedit(false, hhwnd, koordtextx, koordtexty, my_mx, loeschen, alsstandard, getstandard, hinvor,
                           ebene, x_als_datum);
  }
  if (art == cl_diagramm_ && diagramm) {
    inpolywand = false;
    return diagramm->myedit(false, hhwnd, koordtextx, koordtexty, my_mx, loeschen, alsstandard, getstandard, hinvor,
                            ebene, x_als_datum);
  }
  if (!((art == cl_linie_ && linie) || (art == cl_text_ && texte) || (art == cl_poly_ && polyg) ||
        (art == cl_bezier_ && bezier)))
    return false;
  // Cleared once for the whole loop: gemeinsamlesen sets loeschen only when it applies, and
  // inpolywand is set by one button of the line dialog.
  loeschen = alsstandard = getstandard = inpolywand = false;
  hinvor = 0;
  // All dialogs share this one object; init starts it afresh, so item numbers hold for one showing
  // only.
  tdiavemo& d = *mydiavemo;
  const bool datum = x_als_datum == 5;
  std::string einheit;
  einheitentext(koordtextx, koordtexty, einheit);
  const std::string xe = koordtextx, ye = koordtexty;

  // The copy for cancel.
  tobjekt_mincad sicherung(*this);
  // Line and text values are also put into two copies that outlive this call. Cancel does not use
  // them, it works from the local copy.
  if (linie) *sicherungslinie.linie = *linie;
  if (texte) *sicherungstext.texte = *texte;
  // Puts the whole object back, including changes from earlier showings and sub-dialogs, and gives
  // the false that edit returns for cancel.
  auto zurueck = [&] {
    *this = sicherung;
    return false;
  };

  if (art == cl_linie_) {
    for (;;) {
      tlinie_mincad& l = *linie;
      // The state before this showing, for a date that cannot be read. It differs from sicherung,
      // which is the state before the first showing.
      const tlinie_mincad vorher = l;
      // tuep 0 is a line, 1 and 2 are a rectangle, 3 and 4 a circle; the even numbers 2 and 4 are
      // the filled forms.
      const bool istkreis = l.tuep == 3 || l.tuep == 4, istrechteck = l.tuep == 1 || l.tuep == 2;
      std::string titel;
      if (istkreis) {
        titel = "Kreis ";
      } else if (istrechteck) {
        titel = "Rechteck (H/B = " + reellzahltext(0, 4, std::fabs(l.y2 - l.y1)) + "/" +
                reellzahltext(0, 4, std::fabs(l.x2 - l.x1)) + ") ";
      } else {
        double w = static_cast<double>(winkelxy(l.y2 - l.y1, l.x2 - l.x1)) * 180.0 / std::numbers::pi;
        titel = "Linie (L = " + reellzahltext(0, 4, std::hypot(l.x2 - l.x1, l.y2 - l.y1)) + " / W = " +
                reellzahltext(0, 2, w) + " °)";
      }
      d.init(hhwnd, titel + einheit + titelende(ebene), 1);
      int32_t y = 0, ix1 = 0, iy1 = 0, ix2 = 0, iy2 = 0, ipoly = 0, ifuell = 0, ipolar = 0, idelta = 0;
      if (istkreis) {
        ix1 = zahlzeile(d, 0, y, "xm " + xe + " :", l.x1, 3);
        iy1 = zahlzeile(d, 0, y += dz, "ym " + ye + " :", l.y1, 3);
        d.add(0, y += dz, "Radius " + xe + " :", 1, 1);
        // A circle is stored as its centre and a point on it. my_mx brings the x distance to the
        // scale of y: with my_mx 2, a distance of 3 in x and 8 in y is hypot(6, 8), a radius of
        // 10.
        ix2 = d.add(160, y, groessentext(9, 3, std::hypot(my_mx * (l.x2 - l.x1), l.y2 - l.y1)), 3, 1);
        d.groessepruefen(ix2, "Radius");
      } else {
        const char* namen[4][2] = {{"x1", "x"}, {"y1", "y"}, {"x2", "x"}, {"y2", "y"}};
        int32_t* felder[4] = {&ix1, &iy1, &ix2, &iy2};
        double werte[4] = {l.x1, l.y1, l.x2, l.y2};
        for (int k = 0; k < 4; ++k, y += dz) {
          const bool istx = k % 2 == 0;
          if (istx && datum) {
            d.add(0, y, std::string(namen[k][0]) + ":", 1, 1);
            *felder[k] = datumsfeld(d, 60, y, werte[k]);
          } else {
            *felder[k] = zahlzeile(d, 0, y, std::string(namen[k][0]) + " " + (istx ? xe : ye) + " :", werte[k], 4);
          }
        }
        // The loop has already stepped past the last field; this puts y back on its row, as the
        // circle branch leaves it.
        y -= dz;
      }
      if (istkreis || istrechteck) {
        y += dz + 8;
        ipoly = d.add(0, y, "in &Polygon umwandeln", 9, 0);
        ifuell = d.add(200, y, "&füllen  ", l.tuep == 2 || l.tuep == 4 ? 5 : 6, 0);
        y += dz + 8;
      } else {
        y += 56;
        ipolar = d.add(0, y, "in &Polarkoordinaten ", 9, 0);
        idelta = d.add(200, y, "in &Delta Koordinaten", 9, 0);
        rahmen(d, y, y, "Manipulation");
        y += 48;
      }
      const int32_t ifarbe = d.addfarbbutton(0, y, "Far&be     ", 9, "    ", l.myrgb.r, l.myrgb.g, l.myrgb.b, 0);
      const int32_t ipenw = zahlzeile(d, 200, y, "Stiftbreite [mm]:", l.penw, 2, 130, 6);
      y += 56;
      const int32_t istrichel = d.addcombo(0, y, strichelarten, 150, 100, l.artstrichel + 1, 0);
      const int32_t ilaenge = zahlzeile(d, 200, y, "Länge [mm]:", l.strichellaenge, 1, 130, 6);
      rahmen(d, y, y, "Strichelung");
      y += rahmenabstand;
      int32_t iart = 0, igroesse = 0, ipfeil = 0, istrich = 0, iumdrehen = 0;
      // Kind, arrows and strokes exist for plain lines only; otherwise these item numbers stay 0,
      // and iart is what the read-back tests.
      if (l.tuep == 0) {
        const int32_t e = getlinienart(l.mybits1) + 1;
        iart = d.addcombo(0, y, linienarten, 150, 400, e, 0);
        d.add(200, y, "Größe [mm]", 1, 0);
        igroesse = d.add(330, y, groessentext(6, 1, l.rmag, 10.0), 4, 1);
        d.keindateitext(igroesse);
        d.groessepruefen(igroesse, "Größe");
        y += dz;
        ipfeil = d.add(0, y, "mit Maß&pfeilen", getmasspfeil(l.mybits1), 0);
        istrich = d.add(200, y, "mit Maß&strichen", getmassstrich(l.mybits1), 0);
        y += dz;
        iumdrehen = d.add(0, y, "&umdrehen     ", 9, 0);
        rahmen(d, y - 2 * dz, y, "Linienart");
        // Item, first and last entry of the kind combo for which it is enabled. The range 2 to 6
        // of arrows and strokes must match the test at the read-back below.
        for (auto [nr, von, bis] : {std::array<int32_t, 3>{igroesse, 2, 15}, {ipfeil, 2, 6}, {istrich, 2, 6},
                                    {iumdrehen, 2, 15}}) {
          d.swapaktivlistcombo(iart, von, bis, nr);
          d.setzeaktiv(nr, e >= von && e <= bis);
        }
        y += 48;
      } else {
        // Takes back 16 of the 64 units added after the dash frame, so that the shared items start
        // 48 below the last row in both cases.
        y += 48 - rahmenabstand;
      }
      const Gemeinsam g = gemeinsameitems(d, y, true);
      const int32_t k = d.doit(false);
      // Whatever is not listed here counts as cancel. A new button that ends the dialog has to be
      // added, or pressing it would throw the changes away.
      if (k != g.ok && k != g.loeschen && k != ipoly && k != ipolar && k != idelta && k != ifarbe &&
          k != iumdrehen)
        return zurueck();
      // Delete returns before the fields are read, so what was typed in this showing is not taken
      // over.
      if (gemeinsamlesen(d, g, k, loeschen, alsstandard, getstandard, hinvor)) return true;
      if (istkreis) {
        // Centre and radius as they stood keep the circle's points as they are.
        const bool geaendert = d.textgeaendert(ix1) || d.textgeaendert(iy1) || d.textgeaendert(ix2);
        // Has to be worked out before the centre is read: x1 and y1 may change next, and a moved
        // centre must keep its radius when that field was left alone.
        double r = std::hypot(my_mx * (l.x2 - l.x1), l.y2 - l.y1);
        d.getdoub_geaendert(ix1, l.x1);
        d.getdoub_geaendert(iy1, l.y1);
        d.getdoub_geaendert(ix2, r);
        // A ratio of 0 would divide; the radius then stays in y.
        if (geaendert && my_mx != 0 && std::isfinite(r / my_mx)) {
          // The point on the circle is set level with the centre, where its distance is in x
          // alone. A radius of 10 at my_mx 2 puts it at x1 + 5, and the next showing finds 2 * 5 =
          // 10 again.
          l.x2 = r / my_mx + l.x1;
          l.y2 = l.y1;
        }
      } else {
        bool gut = true;
        if (datum) {
          gut = datumlesen(d, ix1, l.x1) && datumlesen(d, ix2, l.x2);
        } else {
          d.getdoub_geaendert(ix1, l.x1);
          d.getdoub_geaendert(ix2, l.x2);
        }
        // The first date may already be in l.x1 when the second one fails, so the whole line goes
        // back to the state before this showing and the dialog opens again.
        if (!gut) {
          l = vorher;
          continue;
        }
        d.getdoub_geaendert(iy1, l.y1);
        d.getdoub_geaendert(iy2, l.y2);
      }
      // Plain lines have no fill box. For the others the tick picks the filled or the open number
      // of the same shape.
      if (ifuell) {
        const bool voll = d.getbool(ifuell);
        if (l.tuep == 1 || l.tuep == 2) l.tuep = voll ? 2 : 1;
        if (l.tuep == 3 || l.tuep == 4) l.tuep = voll ? 4 : 3;
      }
      float pw = l.penw;
      lieswiedatei(d, ipenw, pw, linienstiftstellen);
      if (pw > linienstiftgrenze) pw = linienstiftgrenze;
      // Filled shapes may keep a negative width down to -5, a lower one becomes -1; open shapes
      // and lines get 0. So -7 is stored as -1 for tuep 2 and as 0 for tuep 1. This relies on tuep
      // having been set from the fill box above.
      if (l.tuep == 2 || l.tuep == 4) {
        if (pw < -5) pw = -1;
      } else if (pw < 0) {
        pw = 0;
      }
      l.penw = pw;
      l.artstrichel = std::max(0, d.getlistcombosel(istrichel) - 1);
      lieswiedatei(d, ilaenge, l.strichellaenge, strichellaengestellen);
      // A dash length that is zero, negative or NaN switches the dashes off, so a dashed line with
      // no length cannot be stored.
      if (!(l.strichellaenge > 0)) {
        l.artstrichel = 0;
        l.strichellaenge = 0;
      }
      if (iart) {
        const int32_t e = d.getlistcombosel(iart);
        // Cleared first and rebuilt from the dialog, so that arrows and strokes of a former kind
        // do not stay set on a kind that has none.
        l.mybits1 = 0;
        setzelinienart(l.mybits1, std::max(0, e - 1));
        if (e > 1) {
          // rmag holds ten times the size shown: 3.5 typed is stored as 35. The clamp to 0 to 100
          // thus allows sizes up to 10. An emptied field keeps the old size.
          double g10 = l.rmag / 10.0;
          std::string t = d.gettxt(igroesse);
          if (!t.empty()) textzureell(t, g10, false);
          l.rmag = static_cast<float>(std::clamp(g10 * 10.0, 0.0, 100.0));
        }
        if (e >= 2 && e <= 6) {
          setzemasspfeil(l.mybits1, d.getbool56(ipfeil));
          setzemassstrich(l.mybits1, d.getbool56(istrich));
        }
      }
      if (k == g.ok) return true;
      if (k == ipoly) {
        // The conversion itself is left to the caller, who learns of it by this flag; the values
        // typed so far are already in the object.
        inpolywand = true;
        return true;
      }
      if (k == ifarbe) farbe(l.myrgb, "Linie");
      // Swaps the ends after the fields were taken over, so typed coordinates are turned round
      // too; the next showing has them in the new order.
      if (k == iumdrehen) {
        std::swap(l.x1, l.x2);
        std::swap(l.y1, l.y2);
      }
      if (k == ipolar) polarkoordinatendialog(l.x1, l.x2, l.y1, l.y2, einheit);
      if (k == idelta) deltakoordinatendialog(l.x1, l.x2, l.y1, l.y2, einheit);
    }
  }

  if (art == cl_text_) {
    for (;;) {
      ttexte_mincad& t = *texte;
      d.init(hhwnd, uebersetzedialog("Text") + titelende(ebene), 1);
      std::string text;
      textaufbreite(t.s_s_t, 200, text);
      const int32_t itext = d.addlang(0, 0, text, 4, 45, 200, 1);
      int32_t sel = 1;
      const std::string fonts = schriftliste(t.chsetnr, sel);
      const int32_t ifont = d.addcombo(0, 32, fonts, 200, 120, sel, 1);
      int32_t ix = 0;
      if (datum) {
        d.add(0, 64, "x " + xe + " :", 1, 1);
        ix = datumsfeld(d, 60, 64, t.x1);
      } else {
        ix = zahlzeile(d, 0, 64, "x " + xe + " :", t.x1, 3, 75, 9);
      }
      const int32_t iy = zahlzeile(d, datum ? 235 : 200, 64, "y " + ye + " :", t.y1, 3, 75, 8);
      d.add(0, 92, "Schriftgröße [mm]:", 1, 1);
      const int32_t igross = d.add(160, 92, groessentext(6, 1, t.gross), 3, 1);
      d.groessepruefen(igross, "Schriftgröße");
      const int32_t iwink = zahlzeile(d, 250, 92, "Winkel:", t.wink, 1, 75, 5);
      const int32_t a = gettextausrichtung(t.mytbits1);
      const int32_t il = d.add(0, 124, "l&inksbündig ", a == 0 ? 5 : 6, 0);
      const int32_t iz = d.add(130, 124, "&zentriert   ", a == 1 ? 5 : 6, 0);
      const int32_t ir = d.add(260, 124, "&rechtsbündig", a == 2 ? 5 : 6, 0);
      d.nureiner(1, 1, il, ir);
      const int32_t ik = d.add(0, 152, "mit &Kasten", gettextkasten(t.mytbits1), 0);
      const int32_t ih = d.add(150, 152, "&Hintergrund löschen", gettexthintergrund(t.mytbits1), 0);
      const int32_t ifarbe = d.addfarbbutton(0, 180, "Far&be     ", 9, "    ", t.ro, t.gr, t.bl, 0);
      rahmen(d, 0, 180, "Text");
      const Gemeinsam g = gemeinsameitems(d, 228, true);
      const int32_t k = d.doit(false);
      if (k != g.ok && k != g.loeschen && k != ifarbe) return zurueck();
      if (gemeinsamlesen(d, g, k, loeschen, alsstandard, getstandard, hinvor)) return true;
      // Leading blanks are kept, trailing ones are cut off below.
      t.s_s_t = d.gettxt(itext);
      while (!t.s_s_t.empty() && t.s_s_t.back() == ' ') t.s_s_t.pop_back();
      // The own slot is passed along so that a text whose font is not loaded keeps its number when
      // the selection was not touched.
      t.chsetnr = static_cast<uint8_t>(schriftausliste(d.getlistcombosel(ifont), t.chsetnr));
      textwertelesen(d, ix, iy, igross, iwink, datum, t);
      // The three settings share this field; it is cleared and built up again from the boxes.
      // Alignment 0, left, is what remains when neither of the other two is ticked.
      t.mytbits1 = 0;
      setzetextausrichtung(t.mytbits1, d.getbool(iz) ? 1 : d.getbool(ir) ? 2 : 0);
      setzetextkasten(t.mytbits1, d.getbool56(ik));
      setzetexthintergrund(t.mytbits1, d.getbool56(ih));
      if (k == g.ok) return true;
      // A text holds its colour in three separate fields, so the dialog works on a copy that is
      // written back only when farbe reports true.
      rcolor_ext c{t.ro, t.gr, t.bl};
      if (farbe(c, "Text")) {
        t.ro = c.r;
        t.gr = c.g;
        t.bl = c.b;
      }
    }
  }

  if (art == cl_poly_) {
    for (;;) {
      tpolygon_mincad& p = *polyg;
      d.init(hhwnd, uebersetzedialog("Polygon") + titelende(ebene), 1);
      double xs = 0, ys = 0;
      // Centroid, area and perimeter are worked out at each showing, so they are up to date again
      // after the coordinate dialog.
      p.pyg.calcschwerpunkt(xs, ys);
      d.add(0, 0, "A = " + reellzahltext(0, 4, p.pyg.calcflaeche()) + "  /    U = " +
                      reellzahltext(0, 4, p.pyg.calcumfang(true)), 1, 1);
      d.add(0, 20, "xs = " + reellzahltext(0, 4, xs) + "  /    ys = " + reellzahltext(0, 4, ys), 1, 1);
      const int32_t ikoord = d.add(0, 44, "&Koordinaten ", 9, 0);
      rahmen(d, 0, 44, "Fläche / Umfang / Schwerpunkt");
      int32_t y = 44 + rahmenabstand;
      const int32_t ifuellen = d.add(0, y, "Polygon &füllen", p.fuellen == 5 ? 5 : 6, 0);
      const int32_t ifuellfarbe =
          d.addfarbbutton(200, y, "Fü&llfarbe", 9, "    ", p.fuellfarbe.r, p.fuellfarbe.g, p.fuellfarbe.b, 0);
      d.swapaktiv(ifuellen, ifuellfarbe);
      d.setzeaktiv(ifuellfarbe, p.fuellen == 5);
      rahmen(d, y, y, "Füllfarbe");
      y += rahmenabstand;
      const Schraffitems s = schraffitemsbauen(d, y, p.schraffieren, p.myschraffstift, p.schraffstrichelung,
                                               p.mychar, p.rmag, p.symbolnr, 2);
      const Umrissitems um = umrissitemsbauen(d, y, "Polygon &umrahmen", p.mitumriss, p.myumrisstift, &p.schliessen,
                                              strichelarten, p.rahmartst, p.rahmlstrich);
      const int32_t iufarbe = um.farbe;
      // y is still on the last row of the outline frame, hence the 48.
      const Gemeinsam g = gemeinsameitems(d, y + 48, false);
      const int32_t k = d.doit(false);
      if (k != g.ok && k != g.loeschen && k != ikoord && k != ifuellfarbe && k != s.stiftfarbe && k != iufarbe)
        return zurueck();
      if (gemeinsamlesen(d, g, k, loeschen, alsstandard, getstandard, hinvor)) return true;
      p.fuellen = d.getbool56(ifuellen);
      // Entry 1 is "ohne Schraffur", kind 0. The hatch fields are then not read, and the stored
      // pen, letter and size wait for the hatch to be switched on again.
      p.schraffieren = static_cast<uint8_t>(std::max(0, d.getlistcombosel(s.wahl) - 1));
      if (p.schraffieren != 0)
        schrafflesen(d, s, p.schraffieren, p.myschraffstift, p.schraffstrichelung, p.mychar, p.rmag, p.symbolnr,
                     false);
      umrisslesen(d, um, p.mitumriss, p.myumrisstift, &p.schliessen, p.rahmartst, p.rahmlstrich);
      if (k == g.ok) return true;
      if (k == ifuellfarbe) farbe(p.fuellfarbe, "Polygonfüllung");
      if (k == s.stiftfarbe) stiftfarbe(p.myschraffstift, "Schraffur");
      if (k == iufarbe) stiftfarbe(p.myumrisstift, "Umriß");
      // Comes after the fields were stored, so the coordinate dialog works on the object as typed,
      // and cancel in this dialog still undoes its changes.
      if (k == ikoord) polygonkoordinaten(koordtextx, koordtexty);
    }
  }

  // Bezier curve.
  for (;;) {
    tbezier_mincad& b = *bezier;
    d.init(hhwnd, uebersetzedialog("Bezierspline") + titelende(ebene), 1);
    double fl = 0, um = 0;
    bezierflaecheumfang(b, fl, um);
    d.add(0, 0, "A = " + reellzahltext(0, 4, fl) + "  /    U = " + reellzahltext(0, 4, um), 1, 1);
    const int32_t ikoord = d.add(0, 24, "&Koordinaten ", 9, 0);
    rahmen(d, 0, 24, "Fläche / Umfang");
    int32_t y = 24 + rahmenabstand;
    const int32_t yspline = y;
    d.add(0, y, "Art des Beziersplines:", 1, 0);
    const int32_t iart = d.addcombo(200, y, "streng|locker|sehr locker|", 120, 80, b.bezarty + 1, 0);
    y += dz;
    const int32_t ianz = ganzzahlzeile(d, 0, y, "Anzahl Aufpunkte:", b.anzahlpunkte, 200);
    y += dz;
    const int32_t ischl = d.add(0, y, "s&chließen", b.schliessen == 5 ? 5 : 6, 0);
    const int32_t ifuellen = d.add(130, y, "&füllen", b.fuellen == 5 ? 5 : 6, 0);
    const int32_t ifuellfarbe =
        d.addfarbbutton(260, y, "Fü&llfarbe", 9, "    ", b.fuellfarbe.r, b.fuellfarbe.g, b.fuellfarbe.b, 0);
    d.swapaktiv(ifuellen, ifuellfarbe);
    d.setzeaktiv(ifuellfarbe, b.fuellen == 5);
    rahmen(d, yspline, y, "Spline");
    y += rahmenabstand;
    const Schraffitems s = schraffitemsbauen(d, y, b.bezschraffieren, b.myschraffstift, b.schraffstrichelung,
                                             b.mychar, b.rmag, b.symbolnr, 1);
    // The curve passes its own list: the entries after the four dash kinds are arrows, stored as 4
    // for the start, 5 for the end and 6 for both. There is no closing box here, since "schließen"
    // stands in the spline frame.
    const Umrissitems ui = umrissitemsbauen(
        d, y, "Spline &umrahmen", b.mitumriss, b.myumrisstift, nullptr,
        "durchgezogen|gestrichelt|strichpunktiert|punktiert|Pfeil (Anfang)|Pfeil (Ende)|zwei Pfeile|", b.artstrichel,
        b.strichellaenge);
    const int32_t iufarbe = ui.farbe;
    const Gemeinsam g = gemeinsameitems(d, y + 48, false);
    const int32_t k = d.doit(false);
    if (k != g.ok && k != g.loeschen && k != ikoord && k != ifuellfarbe && k != s.stiftfarbe && k != iufarbe)
      return zurueck();
    // These three count also for a curve that is deleted, so that undoing
    // the deletion brings back the curve as it was typed.
    b.bezarty = static_cast<uint8_t>(std::clamp(d.getlistcombosel(iart) - 1, 0, 2));
    b.schliessen = d.getbool56(ischl);
    double n = b.anzahlpunkte;
    d.getdoub(ianz, n);
    // Rounded first, then held to 6 to 200: 4 becomes 6 and 250.4 becomes 200. A value that is not
    // finite leaves the old number.
    if (std::isfinite(n)) b.anzahlpunkte = static_cast<int32_t>(std::clamp(std::round(n), 6.0, 200.0));
    if (gemeinsamlesen(d, g, k, loeschen, alsstandard, getstandard, hinvor)) return true;
    b.fuellen = d.getbool56(ifuellen);
    b.bezschraffieren = static_cast<uint8_t>(std::max(0, d.getlistcombosel(s.wahl) - 1));
    if (b.bezschraffieren != 0)
      schrafflesen(d, s, b.bezschraffieren, b.myschraffstift, b.schraffstrichelung, b.mychar, b.rmag, b.symbolnr,
                   true);
    umrisslesen(d, ui, b.mitumriss, b.myumrisstift, nullptr, b.artstrichel, b.strichellaenge);
    if (k == g.ok) return true;
    if (k == ifuellfarbe) farbe(b.fuellfarbe, "Splinefüllung");
    if (k == s.stiftfarbe) stiftfarbe(b.myschraffstift, "Schraffur");
    if (k == iufarbe) stiftfarbe(b.myumrisstift, "Umriß");
    if (k == ikoord) bezierkoordinaten(koordtextx, koordtexty);
  }
}

// ---------------------------------------------------------------- node dialog

int32_t tobjekt_mincad::editknot(plat::Hwnd hhwnd, int32_t inr, const std::string& ktextx, const std::string& ktexty,
                                 int32_t x_als_datum) {
  // The result tells the caller what happened: 0 no dialog, or a rectangle or circle that was
  // cancelled; 1 closed without a change; 2 point moved; 3 point inserted; 4 point deleted.
  if (geloescht) return 0;
  double x = 0, y = 0;
  std::string titel;
  bool plattelinie = false;
  if (art == cl_linie_ && linie) {
    // For lines, rectangles and circles 1 is the first point; greater numbers mean the second.
    if (inr <= 0) return 0;
    const tlinie_mincad& l = *linie;
    plattelinie = l.tuep == 0;
    if (l.tuep == 3 || l.tuep == 4)
      titel = "Kreis ";
    else if (l.tuep == 1 || l.tuep == 2)
      titel = "Rechteck ";
    else
      titel = "Linie (L = " + reellzahltext(0, 4, std::hypot(l.x2 - l.x1, l.y2 - l.y1)) + " / W = " +
              reellzahltext(0, 2, static_cast<double>(winkelxy(l.y2 - l.y1, l.x2 - l.x1)) * 180.0 / std::numbers::pi) +
              " °)";
    x = inr == 1 ? l.x1 : l.x2;
    y = inr == 1 ? l.y1 : l.y2;
  } else if (art == cl_poly_ && polyg) {
    // Polygon points are numbered from 1 to getanz() here; index 0 is not offered, it follows the
    // last point below.
    if (inr < 1 || inr > polyg->pyg.getanz()) return 0;
    titel = uebersetzedialog("Polygonpunkt-Nr. ") + ganzzahltext(inr, 0);
    x = polyg->pyg.getxwert(inr);
    y = polyg->pyg.getywert(inr);
  } else if (art == cl_bezier_ && bezier) {
    // The four points of the curve are counted from 0, unlike those of a polygon; the title adds 1
    // for the user.
    if (inr < 0 || inr > 3) return 0;
    titel = "Bezier-Nr. " + ganzzahltext(inr + 1, 0);
    x = bezier->xy[0][size_t(inr)];
    y = bezier->xy[1][size_t(inr)];
  } else {
    return 0;
  }
  tdiavemo& d = *mydiavemo;
  // Runs again only when a date could not be read; the other ways through the loop return.
  for (;;) {
    d.init(hhwnd, titel + titelende(ebene), 1);
    int32_t ix = 0;
    if (x_als_datum == 5) {
      d.add(0, 0, "x " + ktextx + ":", 1, 1);
      ix = datumsfeld(d, 60, 0, x);
    } else {
      ix = zahlzeile(d, 0, 0, "x " + ktextx + ":", x, 4, 80, 12);
    }
    const int32_t iy = zahlzeile(d, 0, dz, "y " + ktexty + ":", y, 4, 80, 12);
    int32_t iein = 0, iloe = 0, yb = dz + 36;
    if (art == cl_poly_ && mincadversion >= 2) {
      yb = dz + rahmenabstand;
      iein = d.add(0, yb, uebersetzedialog(" einfügen "), 9, 1);
      iloe = d.add(130, yb, uebersetzedialog(" löschen "), 9, 1);
      // A polygon keeps at least three points, so the button is off at three.
      d.setzeaktiv(iloe, polyg->pyg.getanz() > 3);
      d.addumrahmung(0, yb, 32, yb + 4, uebersetzedialog("Polygonpunkt"), 1);
      yb += 48;
    }
    const int32_t iok = d.add(0, yb, "&OK        ", 8, 0);
    d.add(130, yb, "&Abbruch   ", 7, 0);
    const int32_t k = d.doit(false);
    // Inserting and deleting end the dialog at once; coordinates typed into the fields are not
    // taken over. A refusal counts as no change.
    if (iein && k == iein) return insertknot(inr) ? 3 : 1;
    if (iloe && k == iloe) return deleteknot(inr) ? 4 : 1;
    if (k != iok) return art == cl_linie_ && !plattelinie ? 0 : 1;
    // Starts from the old position, so a field that is not taken over keeps its value exactly.
    double nx = x, ny = y;
    if (x_als_datum == 5) {
      if (!datumlesen(d, ix, nx)) continue;
    } else {
      d.getdoub_geaendert(ix, nx);
    }
    d.getdoub_geaendert(iy, ny);
    // An exact comparison is right here, because untouched fields give back the very same values;
    // the caller then sees 1 and not a move.
    if (nx == x && ny == y) return 1;
    if (art == cl_linie_) {
      (inr == 1 ? linie->x1 : linie->x2) = nx;
      (inr == 1 ? linie->y1 : linie->y2) = ny;
    } else if (art == cl_poly_) {
      polyg->pyg.setzexwert(inr, nx);
      polyg->pyg.setzeywert(inr, ny);
      // Index 0 carries the same position as the last point. Both must move together, or the
      // outline would no longer close: with 5 points, moving point 5 also sets point 0.
      if (inr == polyg->pyg.getanz()) {
        polyg->pyg.setzexwert(0, nx);
        polyg->pyg.setzeywert(0, ny);
      }
    } else {
      bezier->xy[0][size_t(inr)] = nx;
      bezier->xy[1][size_t(inr)] = ny;
    }
    return 2;
  }
}
