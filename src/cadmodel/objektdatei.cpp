/*
 * Turns drawing objects into lines of text and back, in two forms: the records of a drawing file
 * and the entries of the clipboard. A file record is a line with kind and layer, a line with the
 * count of lines that follow, and those lines with several values on most; the clipboard has one
 * value per entry, no count and no layer. Both readers pull their values through tleser, which
 * moves the caller's position and writes the caller's error text. The order of the reads is the
 * format, so a change to a writer needs the same change in its reader. A successful read ends with
 * objektwertehalten, and the two list readers swap their result in after the last object has been
 * read.
 */
#include "cadmodel/objektdatei.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "cadmodel/objektsatz.h"
#include "platform/textfile.h"
#include "cadmodel/symbolliste.h"
#include "util/dateidialoge.h"
#include "util/dateien.h"
#include "util/dateifelder.h"
#include "util/dateitext.h"
#include "util/globale.h"
#include "util/meldung.h"
#include "util/zahltext.h"
#include "util/zeilentext.h"

namespace {

// The first character of a UTF-8 text as one UTF-16 unit ("?" for what does
// not fit or does not decode, a blank for nothing).
char16_t erstes16(const std::string& s) {
  if (s.empty()) return u' ';
  // Past the end of the text this yields 0, which is no continuation byte, so a sequence cut short
  // ends as "?" and nothing is read beyond the string.
  auto b = [&](size_t k) { return k < s.size() ? static_cast<uint8_t>(s[k]) : 0u; };
  uint32_t c0 = b(0);
  if (c0 < 0x80) return static_cast<char16_t>(c0);
  auto folge = [&](size_t k) { return (b(k) & 0xC0u) == 0x80u; };
  if ((c0 & 0xE0u) == 0xC0u && folge(1)) {
    uint32_t u = ((c0 & 0x1Fu) << 6) | (b(1) & 0x3Fu);
    // Two-byte form: "ß" is C3 9F, so (3 << 6) | 0x1F gives 0xDF. A result below 0x80 is an
    // overlong spelling of an ASCII character and becomes "?".
    return u >= 0x80 ? static_cast<char16_t>(u) : u'?';
  }
  if ((c0 & 0xF0u) == 0xE0u && folge(1) && folge(2)) {
    uint32_t u = ((c0 & 0x0Fu) << 12) | ((b(1) & 0x3Fu) << 6) | (b(2) & 0x3Fu);
    // Surrogate values D800 to DFFF are half a character in UTF-16 and are refused, as are
    // overlong forms below 0x800.
    return (u >= 0x800 && (u < 0xD800 || u > 0xDFFF)) ? static_cast<char16_t>(u) : u'?';
  }
  // Four-byte sequences end here too, since their characters need two UTF-16 units.
  return u'?';
}

// Splits at runs of blanks, tabs and carriage returns, so no field is empty: "1  2\r" gives "1"
// and "2". The carriage return counts as a separator so that a Windows line end does not stick to
// the last number.
std::vector<std::string> felder(const std::string& s) {
  std::vector<std::string> f;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t' || s[i] == '\r')) ++i;
    size_t a = i;
    while (i < s.size() && s[i] != ' ' && s[i] != '\t' && s[i] != '\r') ++i;
    // i equals a when the text ends in separators; without the test an empty field would be added.
    if (i > a) f.push_back(s.substr(a, i - a));
  }
  return f;
}

// Reads values from lines up to a record end: in a text record several
// values share a line, on the clipboard each value is a line of its own.
class tleser {
 public:
  // The lines, the position and the error text are held by reference and must outlive the reader.
  // Each line taken moves the caller's pos, also when its content is then refused; e is the index
  // just past the last line that may be read.
  tleser(const std::vector<std::string>& z, size_t& p, size_t e, bool jezeile, std::string& f)
      : zeilen(z), pos(p), ende(e), einzeln(jezeile), fehler(f) {}

  // Returns false so that a reader can fail with "return fehl(...)". The line named is the last
  // one text() tried to take, counted from 1, so a missing or bad value is reported for the line
  // it belongs to.
  bool fehl(const std::string& text) {
    fehler = "Zeile " + ganzzahltext(static_cast<int32_t>(std::min<size_t>(nr, INT32_MAX)), 0) + ": " + text;
    return false;
  }
  // The next line, unchanged; a text no dialog could have made (longer than
  // max characters) is refused.
  bool text(std::string& s, size_t max = textgrenze) {
    // Two limits: the end of the record, so a short record cannot take lines of the next one, and
    // the end of the lines themselves.
    if (pos >= ende || pos >= zeilen.size()) {
      nr = pos + 1;
      return fehl("Datensatz unvollständig");
    }
    nr = pos + 1;
    const std::string& z = zeilen[pos++];
    if (std::string grund = textzulang(z, "Text", max); !grund.empty()) return fehl(grund);
    s = z;
    return true;
  }
  // The next line as a stored path (pfadausdatei), trimmed: its escapes may
  // take the line beyond pfadgrenze, the path it names may not.
  bool pfad(std::string& s) {
    std::string z;
    if (!text(z, pfadzeilengrenze)) return false;
    z = pfadausdatei(trimmeleerzeichen(z));
    if (std::string grund = textzulang(z, "Text", pfadgrenze); !grund.empty()) return fehl(grund);
    s = std::move(z);
    return true;
  }
  // The values of the next line (text records).
  bool zeile() {
    // On the clipboard there is nothing to split and this does nothing, so a body reader such as
    // tabellenkoerperlesen serves both forms. In a text record the former line's unread values are
    // dropped, which means surplus values at a line's end are ignored.
    if (einzeln) return true;
    std::string s;
    if (!text(s)) return false;
    werte = felder(s);
    naechstes = 0;
    return true;
  }
  // For a caller that had to alter the line before it is split, as polygonlesen does.
  void zeilenwerte(std::vector<std::string> w) {
    werte = std::move(w);
    naechstes = 0;
  }
  // What is left of the current line, joined by blanks.
  std::string rest() {
    // Uses up the remaining values; with none left the result is empty.
    std::string r;
    for (; naechstes < werte.size(); ++naechstes) r += (r.empty() ? "" : " ") + werte[naechstes];
    return r;
  }
  // In a text record a missing value is an error and does not run on into the next line; the
  // caller moves on with zeile(). On the clipboard the entry is one value, trimmed.
  bool feld(std::string& s) {
    if (einzeln) {
      if (!text(s)) return false;
      s = trimmeleerzeichen(s);
      return true;
    }
    if (naechstes >= werte.size()) return fehl("Wert fehlt");
    s = werte[naechstes++];
    return true;
  }
  // The target is written after the number has been parsed and found in range, so a failed read
  // leaves the former value in place.
  bool ganz(int32_t& v, int32_t lo = std::numeric_limits<int32_t>::min(),
            int32_t hi = std::numeric_limits<int32_t>::max()) {
    std::string s;
    if (!feld(s)) return false;
    int32_t w = 0;
    // Every 32-bit value the writers produce (bit sets reach 0x8000 and beyond).
    if (!textzuganzzahl(s, w, false)) return fehl("keine ganze Zahl: \"" + auszug(s) + "\"");
    if (w < lo || w > hi)
      return fehl("Wert " + auszug(s) + " außerhalb " + ganzzahltext(lo, 0) + " bis " + ganzzahltext(hi, 0));
    v = w;
    return true;
  }
  bool byte(uint8_t& v) {
    int32_t w = 0;
    // The range check comes before the cast, which would otherwise turn 256 into 0.
    if (!ganz(w, 0, 255)) return false;
    v = static_cast<uint8_t>(w);
    return true;
  }
  bool reell(double& v) {
    std::string s;
    if (!feld(s)) return false;
    double w = 0;
    // Infinity and NaN are refused here, so the coordinates read through this function start out
    // finite.
    if (!textzureell(s, w, false) || !std::isfinite(w)) return fehl("keine Zahl: \"" + auszug(s) + "\"");
    v = w;
    return true;
  }
  // A diagram's value, held to what the value list's edits take: the list
  // could not be closed with one beyond that (an earlier paste took any).
  bool messwert(double& v) {
    if (!reell(v)) return false;
    const double grenze = static_cast<double>(reellgrenze);
    v = std::clamp(v, -grenze, grenze);
    return true;
  }
  bool single(float& v) {
    double w = 0;
    if (!reell(w)) return false;
    // Checked before the cast, because converting a double beyond the range of float is undefined
    // in C++.
    if (std::fabs(w) > static_cast<double>(std::numeric_limits<float>::max())) return fehl("Zahl zu groß");
    v = static_cast<float>(w);
    return true;
  }
  // Stops at the first value that fails; components read before it are already stored.
  bool farbe(rcolor_ext& c) { return byte(c.r) && byte(c.g) && byte(c.b); }
  bool stift(rstifttype_ext& s) { return byte(s.r) && byte(s.g) && byte(s.b) && single(s.penwidth); }
  bool strichelung(tschraffstrichelung& s) {
    return ganz(s.artst) && ganz(s.neig) && single(s.lstrich) && reell(s.abstd) && reell(s.dabstd);
  }
  // In a text record this takes the whole rest of the line, so it has to be the last value read
  // from that line. A blank as the character vanishes when the line is split, and the empty rest
  // brings it back as a blank; on the clipboard the entry is read untrimmed for the same result.
  bool zeichen(char16_t& c) {
    if (einzeln) {
      std::string s;
      if (!text(s)) return false;
      c = erstes16(s);
    } else {
      c = erstes16(rest());
    }
    return true;
  }
  size_t gelesen(size_t anfang) const { return pos - anfang; }

  const std::vector<std::string>& zeilen;
  size_t& pos;
  size_t ende;
  bool einzeln;
  std::string& fehler;

 private:
  std::vector<std::string> werte;
  size_t naechstes = 0;
  size_t nr = 0;
};

// A hatch-symbol line: a symbol hatching whose name the library lacks becomes no hatching.
void symbolzuordnen(const std::string& zeile, uint8_t& schraffieren, int32_t& symbolnr) {
  // The file names the symbol, and the number is looked up in the library as it is now loaded, so
  // the stored name stays valid when the library's order differs. Kinds of hatching up to 3 use no
  // symbol and keep number 1.
  symbolnr = 1;
  if (schraffieren <= 3) return;
  std::string name = trimmeleerzeichen(zeile);
  for (int32_t k = 1; k <= mysymbolliste.count(); ++k)
    if (mysymbolliste.name(k) == name) {
      // The first entry of that name wins, should the library hold it twice.
      symbolnr = k;
      return;
    }
  schraffieren = 0;
}

// Records of older writers have no symbol line: they mean the library's first
// symbol. Where the library has none, their symbol hatching goes as for a name
// it lacks; kept, it would draw nothing and be dropped by the next save's read.
std::string ohnesymbolzeile() { return mysymbolliste.name(1); }

// Line numbers and counts for messages and positions, capped at INT32_MAX instead of wrapping to a
// negative number.
int32_t zahl(size_t n) { return static_cast<int32_t>(std::min<size_t>(n, INT32_MAX)); }

// Seven lines come before the points: fill colour, hatch pen, outline pen, frame dashes, flags
// with the hatch character, hatch pattern and the number of points. Then follow n point lines and,
// if the count has room for it, the name of the hatch symbol.
bool polygonlesen(tpolygon_mincad& p, tleser& l, size_t anfang, int32_t n_satz) {
  if (!(l.zeile() && l.farbe(p.fuellfarbe) && l.zeile() && l.stift(p.myschraffstift) && l.zeile() &&
        l.stift(p.myumrisstift)))
    return false;
  std::string z4;
  if (!l.text(z4)) return false;
  p.schliessen = 5;
  // "##" on the frame line announces the value of schliessen. Replaced by a blank, "0 5.00 ## 6"
  // splits into the three values 0, 5.00 and 6; without the mark schliessen stays at 5.
  size_t h = z4.find("##");
  bool mitschliessen = h != std::string::npos;
  if (mitschliessen) z4.replace(h, 2, " ");
  l.zeilenwerte(felder(z4));
  if (!(l.ganz(p.rahmartst) && l.single(p.rahmlstrich))) return false;
  if (mitschliessen && !l.byte(p.schliessen)) return false;
  if (!(l.zeile() && l.byte(p.fuellen) && l.byte(p.schraffieren) && l.byte(p.mitumriss) && l.single(p.rmag) &&
        l.zeichen(p.mychar)))
    return false;
  int32_t n = 0;
  if (!(l.zeile() && l.strichelung(p.schraffstrichelung) && l.zeile() && l.ganz(n, 0, tschraff::maxanz)))
    return false;
  // Checked before any point is read: 3 points need a record of at least 10 lines, and 11 with the
  // symbol line.
  if (n_satz < n + 7) return l.fehl("Punktzahl größer als der Datensatz");
  p.pyg.init();
  for (int32_t k = 0; k < n; ++k) {
    double x = 0, y = 0;
    if (!(l.zeile() && l.reell(x) && l.reell(y))) return false;
    p.pyg.add(x, y);
  }
  std::string s = ohnesymbolzeile();
  // Without a symbol line s keeps the name of the library's first symbol. An empty library gives
  // no match in symbolzuordnen, which then takes symbol hatching off.
  if (n_satz >= n + 8 && zahl(l.gelesen(anfang)) < n_satz && !l.text(s)) return false;
  symbolzuordnen(s, p.schraffieren, p.symbolnr);
  return true;
}

// Seven lines of properties and four of points make 11; a twelfth holds the name of the hatch
// symbol. There is no check of the count beforehand, as a short record fails in the reader at its
// end.
bool bezierlesen(tbezier_mincad& b, tleser& l, int32_t n_satz) {
  if (!(l.zeile() && l.byte(b.bezarty) && l.ganz(b.anzahlpunkte) && l.single(b.rmag) &&
        l.zeichen(b.mychar) && l.zeile() && l.farbe(b.fuellfarbe) && l.zeile() && l.byte(b.fuellen) &&
        l.byte(b.bezschraffieren) && l.byte(b.mitumriss) && l.byte(b.schliessen) && l.zeile() &&
        l.stift(b.myschraffstift) && l.zeile() && l.strichelung(b.schraffstrichelung) && l.zeile() &&
        l.stift(b.myumrisstift) && l.zeile() && l.ganz(b.artstrichel) && l.single(b.strichellaenge)))
    return false;
  // Row 0 of xy holds the x values and row 1 the y values, so a line gives one column.
  for (int k = 0; k < 4; ++k)
    if (!(l.zeile() && l.reell(b.xy[0][k]) && l.reell(b.xy[1][k]))) return false;
  std::string s = ohnesymbolzeile();
  if (n_satz >= 12 && !l.text(s)) return false;
  symbolzuordnen(s, b.bezschraffieren, b.symbolnr);
  return true;
}

// Shared by the file and the clipboard. The caller must have read anzspalten and anzzeilen within
// their limits first, because both index the arrays here without another check.
bool tabellenkoerperlesen(tucollectabelle& t, tleser& l) {
  for (int32_t k = 0; k < t.anzspalten; ++k)
    if (!(l.text(t.tabuberschrift1[static_cast<size_t>(k)]) && l.text(t.tabuberschrift2[static_cast<size_t>(k)])))
      return false;
  // Rows count from 1. A row has its tiefe and one text fewer than there are columns, since tiefe
  // fills a column itself.
  for (int32_t j = 1; j <= t.anzzeilen; ++j) {
    tucollectabzeile& z = t.tabzeile[static_cast<size_t>(j)];
    if (!(l.zeile() && l.reell(z.tiefe))) return false;
    for (int32_t k = 0; k < t.anzspalten - 1; ++k)
      if (!l.text(z.wert[static_cast<size_t>(k)])) return false;
  }
  return true;
}

// The 19 lines before the headings hold one value or colour each. The column count is held to its
// range as it is read, which the loops of tabellenkoerperlesen depend on.
bool tabellelesen(tucollectabelle& t, tleser& l, int32_t n_satz) {
  int32_t dummy = 0;
  if (!(l.zeile() && l.reell(t.xleg) && l.zeile() && l.reell(t.yleg) && l.zeile() &&
        l.ganz(t.anzspalten, 1, maxtabellenspalten)))
    return false;
  // Four whole numbers that are read and dropped; they must still be there and parse, or the lines
  // after them would be taken for the wrong values.
  for (int k = 0; k < 4; ++k)
    if (!(l.zeile() && l.ganz(dummy))) return false;
  if (!(l.zeile() && l.ganz(t.a.zeiligkeit) && l.zeile() && l.ganz(t.a.tiefenorientiert) && l.zeile() &&
        l.ganz(t.anzzeilen, 0, maxtabellenzeilen) && l.text(t.myname) && l.zeile() && l.ganz(t.a.stellen) &&
        l.zeile() && l.ganz(t.a.mittiefen) && l.zeile() && l.reell(t.rmagueb) && l.zeile() && l.reell(t.rmagtab) &&
        l.zeile() && l.farbe(t.a.rcueb) && l.zeile() && l.farbe(t.a.rctab) && l.zeile() && l.farbe(t.a.rctie) &&
        l.zeile() && l.farbe(t.a.rcbez)))
    return false;
  // The idmy fields get a fixed -1 whatever the record said.
  t.a.idmy01 = t.a.idmy02 = t.a.idmy03 = t.a.idmy04 = -1;
  if (t.a.zeiligkeit < 1) t.a.zeiligkeit = 1;
  if (t.a.tiefenorientiert < 0) t.a.tiefenorientiert = 6;
  // Two heading lines per column, then per row one line for tiefe and anzspalten - 1 for the
  // cells. With 3 columns and 4 rows that is 3 * (4 + 2) + 19 = 37 lines.
  if (n_satz < t.anzspalten * (t.anzzeilen + 2) + 19) return l.fehl("Tabellengröße größer als der Datensatz");
  return tabellenkoerperlesen(t, l);
}

// Fourteen lines of settings, the last with the number of values, then one line per value pair.
// The two names are lines of their own and keep their inner blanks.
bool diagrammlesen(tucollecmesswert& d, tleser& l, int32_t n_satz) {
  if (!(l.zeile() && l.ganz(d.a.idmy01) && l.ganz(d.a.idmy02) && l.ganz(d.a.idmy03) && l.ganz(d.a.idmy04) &&
        l.ganz(d.a.rmag) && l.text(d.myname) && l.text(d.xmessname) && l.zeile() && l.reell(d.links) &&
        l.reell(d.oben) && l.zeile() && l.reell(d.breite) && l.reell(d.tiefe) && l.reell(d.dtiefe) && l.zeile() &&
        l.reell(d.min_xmesswert) && l.reell(d.min_xlogmesswert) && l.reell(d.max_xmesswert) &&
        l.reell(d.d_xmesswert) && l.zeile() && l.reell(d.min_ymesswert) && l.reell(d.min_ylogmesswert) &&
        l.reell(d.max_ymesswert) && l.reell(d.d_ymesswert) && l.zeile() && l.stift(d.a.linienstift) && l.zeile() &&
        l.ganz(d.a.artdesdiagramms) && l.ganz(d.a.logarithmisch) && l.ganz(d.a.mitmesswerten) && l.zeile() &&
        l.ganz(d.a.booldianame) && l.ganz(d.a.booltiefe) && l.zeile() && l.farbe(d.a.balkenfarbe) && l.zeile() &&
        l.farbe(d.a.hintergrundfarbe) && l.zeile() && l.reell(d.a.balkenbreite) && l.zeile() &&
        l.ganz(d.anzwerte, 0, tucollecmesswert::maxwerte)))
    return false;
  // A negative size is replaced by 25.
  if (d.a.rmag < 0) d.a.rmag = 25;
  if (n_satz < d.anzwerte + 14) return l.fehl("Werteanzahl größer als der Datensatz");
  // The y value stands before the x value on the line, as the clipboard writes it too.
  for (int32_t k = 0; k < d.anzwerte; ++k)
    if (!(l.zeile() && l.messwert(d.mwy[static_cast<size_t>(k)]) && l.messwert(d.mwx[static_cast<size_t>(k)])))
      return false;
  return true;  // axes that cannot be drawn are left out by the paint
}

// Loads the picture's file at its page. One that is missing or cannot be read
// keeps its place and name as a placeholder; a file that is there but not
// readable is reported when melden.
void bildladen(tbittmap& b, bool melden) {
  // A failed load is no failed read: nothing is returned, and the caller goes on with the picture
  // as a placeholder.
  if (b.dateiname.empty() || b.dateiname == "*" || !dateiexistiert(b.dateiname)) return;
  // A stored PDF that fails is named as no picture, as every other file.
  if (!b.ladedatei(b.dateiname, b.akt_pdf_page, 100) && melden) b.ladefehler(b.dateiname, false);
}

// A record's picture whose file is gone: with searching on, the same name in
// the current folder, then in the folder of the file being read; else the
// user may point to it. Not found, it keeps its place and stored name as a
// placeholder, so the rest of the drawing and a later save lose nothing.
void bildsuchen(tbittmap& b) {
  if (b.dateiname.empty() || b.dateiname == "*" || dateiexistiert(b.dateiname)) return;
  // Both kinds of slash are looked for, so a path with either one yields its bare file name:
  // "bilder\plan.png" gives "plan.png".
  const size_t trenner = b.dateiname.find_last_of("/\\");
  const std::string kurz = trenner == std::string::npos ? b.dateiname : b.dateiname.substr(trenner + 1);
  if (grafikimcadordnersuchen == 5 && !kurz.empty()) {
    std::string hier;
    holeaktuellenordner(hier);
    // Folder and name are joined as they stand, so a folder is expected to end in its separator.
    for (const std::string& ordner : {hier, letzterordner})
      if (!ordner.empty() && dateiexistiert(ordner + kurz)) {
        b.dateiname = ordner + kurz;
        return;
      }
  }
  // Any answer but the first, "ja", leaves the picture with its stored name.
  if (dialogmeldung("Bestätigen",
                    mitgenannterdatei("Grafik-Datei " + b.dateiname + "|nicht vorhanden !!") +
                        "|Neues Verzeichnis definieren ?|",
                    "ja        |nein      |", 1, 0) != 1)
    return;
  // The dialog opens in the folder chosen last, else in the folder of the stored path, else with
  // no folder at all.
  const std::string ordner = !letztergrafikordner.empty() ? letztergrafikordner
                             : trenner == std::string::npos ? std::string()
                                                            : b.dateiname.substr(0, trenner + 1);
  // The choice is narrowed to files of the same extension: "plan.png" gives the pattern "*.png", a
  // name without a dot gives "*".
  const size_t punkt = kurz.rfind('.');
  std::string pfad = ordner + "*" + (punkt == std::string::npos ? std::string() : kurz.substr(punkt));
  std::string name = kurz;
  if (!dateiwaehlen(pfad, name) || !dateiexistiert(name)) return;
  b.setzedateipfad(name);
  b.setzedateiname(name);
  const size_t t = name.find_last_of("/\\");
  // Remembered with its trailing separator, so the next missing picture starts its search in the
  // same folder.
  letztergrafikordner = t == std::string::npos ? std::string() : name.substr(0, t + 1);
}

bool bildlesen(tbittmap& b, tleser& l) {
  if (!(l.pfad(b.dateiname) && l.zeile())) return false;
  std::string f;
  double* r[4] = {&b.rx, &b.ry, &b.rb, &b.rh};
  // The four values must be present, but one that is no finite number becomes 0 and does not
  // refuse the picture.
  for (double* w : r) {
    if (!l.feld(f)) return false;
    textzureellodernull(f, *w);
    if (!std::isfinite(*w)) *w = 0.0;
  }
  auto ganzoder = [&](int32_t vorgabe) {
    int32_t w = vorgabe;
    if (l.feld(f)) textzuganzzahl(f, w, false);
    // feld() leaves an error text when the line has run out; cleared here, or a record read
    // successfully would still hand its caller a message.
    l.fehler.clear();  // absent fields take their defaults
    return w;
  };
  // Two states are stored: 5 is kept, and any other number, or a missing one, becomes 6.
  b.bitmaptransparent = static_cast<uint8_t>(ganzoder(0) == 5 ? 5 : 6);
  b.mitrahmen = static_cast<uint8_t>(ganzoder(0) == 5 ? 5 : 6);
  b.akt_pdf_page = ganzoder(1);
  b.dpi_dxf_dwg = ganzoder(100);
  // The search comes before the load because it may replace dateiname with the place where the
  // file was found.
  bildsuchen(b);
  bildladen(b, true);
  return true;
}

}  // namespace

// Appends the record of one object, or nothing for a deleted object, a picture without a file
// name, or an object for which objektsatzwerte yields no values.
void objektsatzschreiben(const tobjekt_mincad& o, std::vector<std::string>& zeilen) {
  if (o.geloescht) return;
  std::string kopf = ganzzahltext(o.art, 0) + " & " + ganzzahltext(o.ebene, 0);
  if (o.art == cl_bitmap_) {
    if (!o.bittmapp || o.bittmapp->dateiname.empty() || o.bittmapp->dateiname == "*") return;
    const tbittmap& b = *o.bittmapp;
    auto f6 = [](double w) { return reellzahltext(1, 6, w); };
    zeilen.push_back(kopf);
    // The picture's count line: two lines follow, in record format 1. objektsatzlesen splits it at
    // "##" again.
    zeilen.push_back("2 ## 1");
    zeilen.push_back(pfadzeile(zeilentext(b.dateiname)));
    // Same order as bildlesen reads: position and size, the two flags, the PDF page and the
    // resolution.
    zeilen.push_back(f6(b.rx) + " " + f6(b.ry) + " " + f6(b.rb) + " " + f6(b.rh) + " " +
                     ganzzahltext(b.bitmaptransparent, 0) + " " + ganzzahltext(b.mitrahmen, 0) + " " +
                     ganzzahltext(b.akt_pdf_page, 0) + " " + ganzzahltext(b.dpi_dxf_dwg, 0));
    return;
  }
  // A value without a number text would make a file no reader takes back:
  // the save fails and the old file stays.
  auto endlich = [](double v) {
    if (!std::isfinite(v)) throw plat::IoError("Wert ohne Zahlentext (unendlich oder keine Zahl)");
  };
  // The checks run before the first push_back below, so an exception leaves no half record of this
  // object in zeilen.
  std::vector<std::string> w = objektsatzwerte(o, [&](double& x, double& y) {
    endlich(x);
    endlich(y);
  });
  if (o.texte) {
    endlich(o.texte->gross);
    endlich(o.texte->wink);
  }
  if (w.empty()) return;
  zeilen.push_back(kopf);
  // The reader finds the next record by this count, so every element of w has to be exactly one
  // line.
  zeilen.push_back(ganzzahltext(static_cast<int32_t>(w.size()), 0));
  zeilen.insert(zeilen.end(), w.begin(), w.end());
}

// Expects pos on the count line and the kind already in o.art. On success pos is just past the
// record; on failure it stands where reading stopped, and o may hold part of the new values.
bool objektsatzlesen(tobjekt_mincad& o, const std::vector<std::string>& zeilen, size_t& pos, std::string& fehler) {
  fehler.clear();
  if (pos >= zeilen.size()) {
    fehler = "Zeile " + ganzzahltext(zahl(pos + 1), 0) + ": Datensatz unvollständig";
    return false;
  }
  // The count line; a picture's carries its record format after "##".
  std::string kopf = zeilen[pos];
  size_t kopfnr = pos + 1;
  int32_t format = 0;
  size_t h = kopf.find("##");
  if (h != std::string::npos) {
    // "2 ## 1" gives format 1 and leaves "2" as the count. A mark with no readable number after it
    // also means 1, and no mark at all means 0.
    if (!textzuganzzahl(trimmeleerzeichen(kopf.substr(h + 2)), format, false)) format = 1;
    kopf.resize(h);
  }
  int32_t n = 0;
  size_t verfuegbar = zeilen.size() - pos - 1;
  std::string k = trimmeleerzeichen(kopf);
  if (!textzuganzzahl(k, n, false) || n < 0) {
    fehler = "Zeile " + ganzzahltext(zahl(kopfnr), 0) + ": ungültige Zeilenzahl \"" + auszug(k) + "\"";
    return false;
  }
  // A count larger than the lines left is refused before any value is read.
  if (static_cast<size_t>(n) > verfuegbar) {
    fehler = "Zeile " + ganzzahltext(zahl(kopfnr), 0) + ": Datensatz unvollständig";
    return false;
  }
  ++pos;
  size_t anfang = pos;
  // The reader shares pos and ends n lines on, so a record whose content is longer than its count
  // fails and does not run into the next one.
  tleser l(zeilen, pos, anfang + static_cast<size_t>(n), false, fehler);
  bool ok = true;
  switch (o.art) {
    case cl_linie_: {
      // The payload is created if the object lacks it; an existing one is overwritten field by
      // field.
      if (!o.linie) o.setzeart(cl_linie_);
      tlinie_mincad& x = *o.linie;
      ok = l.zeile() && l.reell(x.x1) && l.reell(x.y1) && l.reell(x.x2) && l.reell(x.y2) && l.single(x.penw) &&
           l.farbe(x.myrgb) && l.ganz(x.tuep) && l.single(x.strichellaenge) && l.ganz(x.artstrichel) &&
           l.ganz(x.mybits1) && l.single(x.rmag);
      break;
    }
    case cl_text_: {
      if (!o.texte) o.setzeart(cl_text_);
      ttexte_mincad& t = *o.texte;
      // The text itself is the second line and is taken whole, with its blanks.
      ok = l.zeile() && l.reell(t.x1) && l.reell(t.y1) && l.ganz(t.mytbits1) && l.single(t.gross) &&
           l.single(t.wink) && l.byte(t.ro) && l.byte(t.gr) && l.byte(t.bl) && l.byte(t.chsetnr) && l.text(t.s_s_t);
      // The byte allows up to 255, but font slots end at 25; a number beyond that falls back to
      // slot 0.
      if (ok && t.chsetnr > 25) t.chsetnr = 0;
      break;
    }
    case cl_bitmap_:
      if (!o.bittmapp) o.setzeart(cl_bitmap_);
      ok = bildlesen(*o.bittmapp, l);
      o.bittmapp->neuesbitmapformat = format;
      break;
    case cl_poly_:
      if (!o.polyg) o.setzeart(cl_poly_);
      ok = polygonlesen(*o.polyg, l, anfang, n);
      break;
    case cl_bezier_:
      if (!o.bezier) o.setzeart(cl_bezier_);
      ok = bezierlesen(*o.bezier, l, n);
      break;
    case cl_tabelle_:
      if (!o.tabelle) o.setzeart(cl_tabelle_);
      ok = tabellelesen(*o.tabelle, l, n);
      break;
    case cl_diagramm_:
      if (!o.diagramm) o.setzeart(cl_diagramm_);
      ok = diagrammlesen(*o.diagramm, l, n);
      break;
    default: break;  // passed over by its count
  }
  if (!ok) return false;
  // The count decides where the record ends, not the lines read: surplus lines at its end are
  // skipped.
  pos = anfang + static_cast<size_t>(n);
  o.geloescht = false;
  // Runs after all fields are in, so values that parse but lie outside what the dialogs allow are
  // brought into range before the object is used.
  objektwertehalten(o);
  return true;
}

// Reads records to the end of the lines. liste is replaced once the last one has been read; on an
// error it keeps its former content, and fehler names the line.
bool objektsaetzelesen(const std::vector<std::string>& zeilen, size_t pos, std::vector<tobjekt_mincad>& liste,
                       std::string& fehler) {
  std::vector<tobjekt_mincad> neu;
  fehler.clear();
  while (pos < zeilen.size()) {
    std::string kopf = zeilen[pos];
    if (trimmeleerzeichen(kopf).empty()) {  // blank lines between records
      ++pos;
      continue;
    }
    std::string nr = "Zeile " + ganzzahltext(zahl(pos + 1), 0) + ": ";
    int32_t art = 0, ebene = 1;
    size_t u = kopf.find('&');
    // Without "&" u is npos and substr takes the whole line; the object then goes to layer 1.
    std::string a = trimmeleerzeichen(kopf.substr(0, u));
    if (!textzuganzzahl(a, art, false) || art < 1 || art == cl_fonts_) {
      fehler = nr + "ungültige Objektart \"" + auszug(a) + "\"";
      return false;
    }
    if (u != std::string::npos) {
      std::string e = trimmeleerzeichen(kopf.substr(u + 1));
      if (!textzuganzzahl(e, ebene, false)) {
        fehler = nr + "ungültige Ebene \"" + auszug(e) + "\"";
        return false;
      }
      // A layer outside the range is moved to the nearest one, while a layer that is no number
      // refuses the whole list.
      ebene = std::clamp(ebene, 1, maxebene);
    }
    ++pos;
    tobjekt_mincad o;
    // Creates the payload with its defaults, so fields the record does not carry have defined
    // values.
    if (art <= cl_diagramm_) o.setzeart(static_cast<tcollecart>(art));
    else o.art = static_cast<tcollecart>(art);  // unknown kind: its lines are passed over
    o.ebene = ebene;
    if (!objektsatzlesen(o, zeilen, pos, fehler)) return false;
    // An unknown kind has been read over by its count and is not added to the list.
    if (art <= cl_diagramm_) neu.push_back(std::move(o));
  }
  liste.swap(neu);
  return true;
}

// ---------------------------------------------------------------- clipboard

void objektklemmschreiben(const tobjekt_mincad& o, tklemmbrett& ck) {
  // The entries carry no count and no field names, so objektklemmlesen must take them in exactly
  // this order. Each payload is checked before the kind is written, so no kind goes out without
  // its values.
  if (o.geloescht) return;
  auto farbe = [&](const rcolor_ext& c) {
    ck.plusbyte(c.r);
    ck.plusbyte(c.g);
    ck.plusbyte(c.b);
  };
  auto stift = [&](const rstifttype_ext& s) {
    ck.plusbyte(s.r);
    ck.plusbyte(s.g);
    ck.plusbyte(s.b);
    ck.plussing(s.penwidth);
  };
  auto strichelung = [&](const tschraffstrichelung& s) {
    ck.plusint(s.artst);
    ck.plusint(s.neig);
    ck.plussing(s.lstrich);
    ck.plusdoub(s.abstd);
    ck.plusdoub(s.dabstd);
  };
  switch (o.art) {
    case cl_linie_: {
      if (!o.linie) return;
      const tlinie_mincad& l = *o.linie;
      ck.plusint(o.art);
      for (double w : {l.x1, l.y1, l.x2, l.y2}) ck.plusdoub(w);
      ck.plussing(l.penw);
      farbe(l.myrgb);
      ck.plusint(l.tuep);
      ck.plussing(l.strichellaenge);
      ck.plusint(l.artstrichel);
      ck.plusint(l.mybits1);
      ck.plussing(l.rmag);
      break;
    }
    case cl_text_: {
      if (!o.texte) return;
      const ttexte_mincad& t = *o.texte;
      ck.plusint(o.art);
      ck.plusdoub(t.x1);
      ck.plusdoub(t.y1);
      ck.plusint(t.mytbits1);
      ck.plussing(t.gross);
      ck.plussing(t.wink);
      for (uint8_t b : {t.ro, t.gr, t.bl, t.chsetnr}) ck.plusbyte(b);
      // An empty text goes out as a single blank.
      ck.plusstr(t.s_s_t.empty() ? " " : t.s_s_t);
      break;
    }
    case cl_bitmap_: {
      if (!o.bittmapp) return;
      const tbittmap& b = *o.bittmapp;
      ck.plusint(o.art);
      ck.plusstr(pfadzeile(b.dateiname));
      for (double w : {b.rx, b.ry, b.rb, b.rh}) ck.plusdoub(w);
      // The two flags are bytes in the object but go out as whole numbers, and the reader takes
      // them with ganz().
      for (int32_t w : {int32_t{b.bitmaptransparent}, int32_t{b.mitrahmen}, b.akt_pdf_page, b.dpi_dxf_dwg})
        ck.plusint(w);
      break;
    }
    case cl_poly_: {
      if (!o.polyg) return;
      const tpolygon_mincad& p = *o.polyg;
      // The cast gives access to the point getters; the polygon is not changed here.
      tschraff& pyg = const_cast<tschraff&>(p.pyg);
      ck.plusint(o.art);
      farbe(p.fuellfarbe);
      stift(p.myschraffstift);
      stift(p.myumrisstift);
      ck.plusint(p.rahmartst);
      ck.plussing(p.rahmlstrich);
      for (uint8_t b : {p.fuellen, p.schliessen, p.mitumriss, p.schraffieren}) ck.plusbyte(b);
      // The symbol goes by its number here, while the file record uses its name; the clipboard
      // reader takes the number without a look at the library.
      ck.plusint(p.symbolnr);
      ck.pluschar(p.mychar);
      ck.plussing(p.rmag);
      strichelung(p.schraffstrichelung);
      int32_t n = pyg.getanz();
      // The number comes before the points, so the reader can check it against the entries left.
      // Points count from 1.
      ck.plusint(n);
      for (int32_t k = 1; k <= n; ++k) {
        ck.plusdoub(pyg.getxwert(k));
        ck.plusdoub(pyg.getywert(k));
      }
      break;
    }
    case cl_bezier_: {
      if (!o.bezier) return;
      const tbezier_mincad& b = *o.bezier;
      ck.plusint(o.art);
      stift(b.myumrisstift);
      ck.plusint(b.anzahlpunkte);
      ck.plusbyte(b.bezarty);
      ck.pluschar(b.mychar);
      ck.plussing(b.rmag);
      farbe(b.fuellfarbe);
      for (uint8_t v : {b.fuellen, b.mitumriss, b.bezschraffieren}) ck.plusbyte(v);
      ck.plusint(b.symbolnr);
      ck.plusbyte(b.schliessen);
      strichelung(b.schraffstrichelung);
      stift(b.myschraffstift);
      ck.plusint(b.artstrichel);
      ck.plussing(b.strichellaenge);
      for (int k = 0; k < 4; ++k) {
        ck.plusdoub(b.xy[0][k]);
        ck.plusdoub(b.xy[1][k]);
      }
      break;
    }
    case cl_tabelle_: {
      if (!o.tabelle) return;
      const tucollectabelle& t = *o.tabelle;
      // Held to the ranges the reader accepts, which also keeps the loops below inside the arrays.
      // The limited numbers are the ones written, so they match the entries that follow.
      int32_t c = std::clamp(t.anzspalten, 1, maxtabellenspalten), r = std::clamp(t.anzzeilen, 0, maxtabellenzeilen);
      ck.plusint(o.art);
      // The first three sizes are carried by the clipboard and not by the file record.
      for (double w : {t.mybreite, t.mysumhoehe, t.mygetzeilenhoehe, t.xleg, t.yleg}) ck.plusdoub(w);
      ck.plusint(c);
      ck.plusint(r);
      ck.plusstr(t.myname);
      ck.plusint(t.a.stellen);
      ck.plusint(t.a.mittiefen);
      ck.plusint(t.a.tiefenorientiert);
      ck.plusdoub(t.rmagueb);
      ck.plusdoub(t.rmagtab);
      for (const rcolor_ext& f : {t.a.rcueb, t.a.rctab, t.a.rctie, t.a.rcbez}) farbe(f);
      for (int32_t k = 0; k < c; ++k) {
        ck.plusstr(t.tabuberschrift1[static_cast<size_t>(k)]);
        ck.plusstr(t.tabuberschrift2[static_cast<size_t>(k)]);
      }
      for (int32_t j = 1; j <= r; ++j) {
        const tucollectabzeile& z = t.tabzeile[static_cast<size_t>(j)];
        ck.plusdoub(z.tiefe);
        for (int32_t k = 0; k < c - 1; ++k) ck.plusstr(z.wert[static_cast<size_t>(k)]);
      }
      break;
    }
    case cl_diagramm_: {
      if (!o.diagramm) return;
      const tucollecmesswert& d = *o.diagramm;
      // Limited like the table's numbers, so that the count written and the pairs written agree.
      int32_t n = std::clamp(d.anzwerte, 0, tucollecmesswert::maxwerte);
      ck.plusint(o.art);
      ck.plusstr(d.myname);
      ck.plusstr(d.xmessname);
      // dtiefe goes out twice, in third and in sixth place. The reader takes both, so dropping one
      // here alone would shift every value after it.
      for (double w : {d.links, d.oben, d.dtiefe, d.breite, d.tiefe, d.dtiefe, d.min_xmesswert, d.min_xlogmesswert,
                       d.max_xmesswert, d.d_xmesswert, d.min_ymesswert, d.min_ylogmesswert, d.max_ymesswert,
                       d.d_ymesswert})
        ck.plusdoub(w);
      stift(d.a.linienstift);
      for (int32_t w : {d.a.artdesdiagramms, d.a.logarithmisch, d.a.mitmesswerten, d.a.booldianame, d.a.booltiefe,
                        d.a.rmag})
        ck.plusint(w);
      farbe(d.a.balkenfarbe);
      farbe(d.a.hintergrundfarbe);
      ck.plusdoub(d.a.balkenbreite);
      ck.plusint(n);
      for (int32_t k = 0; k < n; ++k) {
        ck.plusdoub(d.mwy[static_cast<size_t>(k)]);
        ck.plusdoub(d.mwx[static_cast<size_t>(k)]);
      }
      break;
    }
    default: break;
  }
}

// The entry with the kind has already been taken and stands in o.art. The object is moved by (dx,
// dy) as it is read; objektklemmsaetzelesen passes 0 for both.
bool objektklemmlesen(tobjekt_mincad& o, tklemmbrett& ck, double dx, double dy, std::string& fehler) {
  fehler.clear();
  // A negative position would become a huge index in the conversion below.
  if (ck.mycount < 0) {
    fehler = "Klemmbrett: ungültige Leseposition";
    return false;
  }
  // The reader works on this copy; the clipboard's own position follows at the end, after a
  // failure as well.
  size_t pos = static_cast<size_t>(ck.mycount);
  // With no count in the record, the end of the clipboard is the only bound; reading the right
  // number of entries is up to the cases below.
  tleser l(ck.zeichenketten, pos, ck.zeichenketten.size(), true, fehler);
  bool ok = false;
  switch (o.art) {
    case cl_linie_: {
      if (!o.linie) o.setzeart(cl_linie_);
      tlinie_mincad& x = *o.linie;
      ok = l.reell(x.x1) && l.reell(x.y1) && l.reell(x.x2) && l.reell(x.y2) && l.single(x.penw) && l.farbe(x.myrgb) &&
           l.ganz(x.tuep) && l.single(x.strichellaenge) && l.ganz(x.artstrichel) && l.ganz(x.mybits1) &&
           l.single(x.rmag);
      // Moved after all values have been read, so a failed record is not left shifted.
      if (ok) {
        x.x1 += dx;
        x.x2 += dx;
        x.y1 += dy;
        x.y2 += dy;
      }
      break;
    }
    case cl_text_: {
      if (!o.texte) o.setzeart(cl_text_);
      ttexte_mincad& t = *o.texte;
      ok = l.reell(t.x1) && l.reell(t.y1) && l.ganz(t.mytbits1) && l.single(t.gross) && l.single(t.wink) &&
           l.byte(t.ro) && l.byte(t.gr) && l.byte(t.bl) && l.byte(t.chsetnr) && l.text(t.s_s_t);
      if (ok) {
        if (t.chsetnr > 25) t.chsetnr = 0;
        t.x1 += dx;
        t.y1 += dy;
      }
      break;
    }
    case cl_bitmap_: {
      if (!o.bittmapp) o.setzeart(cl_bitmap_);
      tbittmap& b = *o.bittmapp;
      int32_t tr = 0, ra = 0;
      ok = l.pfad(b.dateiname) && l.reell(b.rx) && l.reell(b.ry) && l.reell(b.rb) && l.reell(b.rh) && l.ganz(tr) &&
           l.ganz(ra) && l.ganz(b.akt_pdf_page) && l.ganz(b.dpi_dxf_dwg);
      if (ok) {
        b.bitmaptransparent = tr == 5 ? 5 : 6;
        b.mitrahmen = ra == 5 ? 5 : 6;
        b.rx += dx;
        b.ry += dy;
        // A picture that cannot be loaded stays as a placeholder without a message, and a missing
        // file is not searched for or asked about, unlike when a drawing file is read.
        bildladen(b, false);
      }
      break;
    }
    case cl_poly_: {
      if (!o.polyg) o.setzeart(cl_poly_);
      tpolygon_mincad& p = *o.polyg;
      int32_t n = 0;
      ok = l.farbe(p.fuellfarbe) && l.stift(p.myschraffstift) && l.stift(p.myumrisstift) && l.ganz(p.rahmartst) &&
           l.single(p.rahmlstrich) && l.byte(p.fuellen) && l.byte(p.schliessen) && l.byte(p.mitumriss) &&
           l.byte(p.schraffieren) && l.ganz(p.symbolnr) && l.zeichen(p.mychar) && l.single(p.rmag) &&
           l.strichelung(p.schraffstrichelung) && l.ganz(n, 0, tschraff::maxanz);
      if (!ok) break;
      // Two lines per point must still be there before any is taken.
      if (static_cast<size_t>(n) * 2 > ck.zeichenketten.size() - pos) {
        // pos moves with the reader, so the size minus pos is what is left: 100 points need 200
        // entries.
        ok = l.fehl("Punktzahl größer als der Datensatz");
        break;
      }
      p.pyg.init();
      for (int32_t k = 0; ok && k < n; ++k) {
        double x = 0, y = 0;
        ok = l.reell(x) && l.reell(y);
        // Points are moved as they are added, so no second pass over the polygon is needed.
        if (ok) p.pyg.add(x + dx, y + dy);
      }
      break;
    }
    case cl_bezier_: {
      if (!o.bezier) o.setzeart(cl_bezier_);
      tbezier_mincad& b = *o.bezier;
      ok = l.stift(b.myumrisstift) && l.ganz(b.anzahlpunkte) && l.byte(b.bezarty) && l.zeichen(b.mychar) &&
           l.single(b.rmag) && l.farbe(b.fuellfarbe) && l.byte(b.fuellen) && l.byte(b.mitumriss) &&
           l.byte(b.bezschraffieren) && l.ganz(b.symbolnr) && l.byte(b.schliessen) &&
           l.strichelung(b.schraffstrichelung) && l.stift(b.myschraffstift) && l.ganz(b.artstrichel) &&
           l.single(b.strichellaenge);
      for (int k = 0; ok && k < 4; ++k) {
        ok = l.reell(b.xy[0][k]) && l.reell(b.xy[1][k]);
        if (ok) {
          b.xy[0][k] += dx;
          b.xy[1][k] += dy;
        }
      }
      break;
    }
    case cl_tabelle_: {
      if (!o.tabelle) o.setzeart(cl_tabelle_);
      tucollectabelle& t = *o.tabelle;
      // The two counts must be read before tabellenkoerperlesen, which closes the chain and relies
      // on their limits; the && keeps that order.
      ok = l.reell(t.mybreite) && l.reell(t.mysumhoehe) && l.reell(t.mygetzeilenhoehe) && l.reell(t.xleg) &&
           l.reell(t.yleg) && l.ganz(t.anzspalten, 1, maxtabellenspalten) &&
           l.ganz(t.anzzeilen, 0, maxtabellenzeilen) && l.text(t.myname) && l.ganz(t.a.stellen) &&
           l.ganz(t.a.mittiefen) && l.ganz(t.a.tiefenorientiert) && l.reell(t.rmagueb) && l.reell(t.rmagtab) &&
           l.farbe(t.a.rcueb) && l.farbe(t.a.rctab) && l.farbe(t.a.rctie) && l.farbe(t.a.rcbez) &&
           tabellenkoerperlesen(t, l);
      if (ok) {
        t.xleg += dx;
        t.yleg += dy;
      }
      break;
    }
    case cl_diagramm_: {
      if (!o.diagramm) o.setzeart(cl_diagramm_);
      tucollecmesswert& d = *o.diagramm;
      // dtiefe is read twice, as the writer puts it out, and the second value stays.
      ok = l.text(d.myname) && l.text(d.xmessname) && l.reell(d.links) && l.reell(d.oben) && l.reell(d.dtiefe) &&
           l.reell(d.breite) && l.reell(d.tiefe) && l.reell(d.dtiefe) && l.reell(d.min_xmesswert) &&
           l.reell(d.min_xlogmesswert) && l.reell(d.max_xmesswert) && l.reell(d.d_xmesswert) &&
           l.reell(d.min_ymesswert) && l.reell(d.min_ylogmesswert) && l.reell(d.max_ymesswert) &&
           l.reell(d.d_ymesswert) && l.stift(d.a.linienstift) && l.ganz(d.a.artdesdiagramms) &&
           l.ganz(d.a.logarithmisch) && l.ganz(d.a.mitmesswerten) && l.ganz(d.a.booldianame) &&
           l.ganz(d.a.booltiefe) && l.ganz(d.a.rmag) && l.farbe(d.a.balkenfarbe) && l.farbe(d.a.hintergrundfarbe) &&
           l.reell(d.a.balkenbreite) && l.ganz(d.anzwerte, 0, tucollecmesswert::maxwerte);
      // Pairs are y first, then x, each limited by messwert(). A failed count leaves ok false and
      // the loop does not start.
      for (int32_t k = 0; ok && k < d.anzwerte; ++k)
        ok = l.messwert(d.mwy[static_cast<size_t>(k)]) && l.messwert(d.mwx[static_cast<size_t>(k)]);
      if (ok) {
        d.links += dx;
        d.oben += dy;
      }
      break;
    }
    default: ok = l.fehl("unbekannte Objektart");
  }
  // Written back on failure too, so the clipboard then stands behind the entry that was refused.
  ck.mycount = zahl(pos);
  if (ok) objektwertehalten(o);
  return ok;
}

// Reads objects until the clipboard is empty or an end mark comes. As with files, liste keeps its
// former content when any object fails.
bool objektklemmsaetzelesen(tklemmbrett& ck, std::vector<tobjekt_mincad>& liste, std::string& fehler) {
  std::vector<tobjekt_mincad> neu;
  fehler.clear();
  while (!ck.istleer()) {
    // Built before the entry is taken, so that it names the line of the kind.
    std::string nr = "Zeile " + ganzzahltext(ck.mycount + 1, 0) + ": ";
    std::string s;
    ck.getstr(s);
    s = trimmeleerzeichen(s);
    int32_t art = 0;
    if (!textzuganzzahl(s, art, false) || art < 0 || art > cl_diagramm_ ||
        art == cl_fonts_) {
      fehler = nr + "ungültige Objektart \"" + auszug(s) + "\"";
      return false;
    }
    // The empty kind closes the list; entries after it are not read, and the objects so far are
    // kept.
    if (art == cl_nichts_) break;
    tobjekt_mincad o;
    o.setzeart(static_cast<tcollecart>(art));
    // The clipboard carries no layer, so pasted objects go to the current drawing layer.
    o.ebene = zeichenebene;
    if (!objektklemmlesen(o, ck, 0.0, 0.0, fehler)) return false;
    neu.push_back(std::move(o));
  }
  liste.swap(neu);
  return true;
}
