/*
 * Turns numbers, texts, colours and pens into the lines of a text file and back, refusing
 * unsuitable content with a reason the user can read. A tfelder table is built by chained calls
 * that tie variables to lines, and one table then serves writing, reading, setting defaults and
 * backing up. Reading splits a line, hands each piece to wertlesen, and ends in the word parsers
 * and their range check, which raise tdateifehler; ablehnungsgrund later turns an exception into
 * the message. The table holds the addresses of the variables, so these must outlive it. Writing
 * and reading must use the same version number, since it decides which lines exist.
 */
#include "util/dateifelder.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "util/gutil.h"
#include "util/zahltext.h"
#include "util/zeilentext.h"

void dateiungeeignet(const std::string& grund) { throw tdateifehler(grund); }

// Each part is closed by "|": kopf "A" with grund "B" gives "A|B|", and an empty grund gives "A|"
// without an empty second part.
std::string ablehnungstext(const std::string& kopf, const std::string& grund) {
  return grund.empty() ? kopf + "|" : kopf + "|" + grund + "|";
}

namespace {
// Name of the file at work, empty outside a tdateinennung scope; mitgenannterdatei reads it.
std::string nennung;
}  // namespace

// The previous name is moved aside before the new one is set, so nested scopes each restore the
// name of the scope around them.
tdateinennung::tdateinennung(const std::string& datei) : vorher(std::move(nennung)) { nennung = datei; }

tdateinennung::~tdateinennung() { nennung = std::move(vorher); }

// No closing "|" is added, so the result can serve as kopf of ablehnungstext.
std::string mitgenannterdatei(const std::string& kopf) {
  return nennung.empty() ? kopf : kopf + "|" + pfadkuerzen(nennung, 70);
}

// The exception's own text is used for tdateifehler and LongLine; other kinds get a fixed text.
// The result reads, for example, "Zeile 12: Die Datei endet vorzeitig".
std::string ablehnungsgrund(const plat::TextFile& f, const std::exception& e) {
  std::string grund;
  if (dynamic_cast<const tdateifehler*>(&e))
    grund = e.what();
  else if (dynamic_cast<const plat::EndOfFile*>(&e))
    grund = "Die Datei endet vorzeitig";
  else if (dynamic_cast<const plat::LongLine*>(&e))
    grund = e.what();
  else if (dynamic_cast<const std::bad_alloc*>(&e))
    grund = "Zu wenig Speicher";
  else
    grund = "Lesefehler";
  // Without a line read there is no place to name, so the bare reason is returned.
  if (f.line() <= 0) return grund;
  return "Zeile " + std::to_string(f.line()) + ": " + grund;
}

namespace {

// Two overloads under one name let exakt pick the parser that matches its type T.
bool liesreell_gleich(const std::string& t, double& v) { return textzureell(t, v, false); }
bool liesreell_gleich(const std::string& t, long double& v) { return textzuextended(t, v, false); }

// The layout of the 23-character text with n digits after the point.
template <class T>
std::string wissenschaftlich(T v, int n) {
  // With n = 14, -1234.5 first becomes "1.23450000000000e+03" and leaves as
  // "-1.23450000000000E+0003", 23 characters. A value that is not negative gets a blank in place
  // of the sign.
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, n);
  std::string s(buf, r.ptr);
  const size_t e = s.find('e');
  int exp = 0;
  // e + 2 skips the "e" and the sign, because from_chars accepts no leading plus; the sign is put
  // back separately below.
  std::from_chars(s.data() + e + 2, s.data() + s.size(), exp);
  std::string t = (v < 0 && std::fabs(v) != 0) ? "-" : " ";
  t += s.substr(0, e);
  t += 'E';
  t += s[e + 1] == '-' ? '-' : '+';
  std::string ex = std::to_string(exp);
  // The exponent is filled to four digits, so 3 becomes 0003.
  if (ex.size() < 4) t.append(4 - ex.size(), '0');
  return t + ex;
}

// Tries ever more digits, from 14 after the point up to bis, and returns the first text that reads
// back as the same value. Thus 0.1 is done with 14 digits, while the double 1/3 needs 15.
template <class T>
std::string exakt(T v, int bis) {
  // to_chars would give "inf" or "nan" here, with no exponent for wissenschaftlich to split off.
  if (!std::isfinite(v)) throw plat::IoError("Wert ohne Zahlentext (unendlich oder keine Zahl)");
  for (int n = 14; n <= bis; ++n) {
    std::string t = wissenschaftlich(v, n);
    T zurueck{};
    if (liesreell_gleich(t, zurueck) && zurueck == v) return t;
  }
  // Only values below the normal range get here; their text would read as 0.
  throw plat::IoError("Wert ohne Zahlentext, der ihn genau wiedergibt");
}

// Limits as they appear in messages: whole numbers without a point, others in the shortest text
// that gives the same double.
std::string grenze(long double v, bool ganz) {
  if (ganz) return std::to_string(static_cast<long long>(v));
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, static_cast<double>(v));
  return std::string(buf, r.ptr);
}

// The range check every number of a file passes.
template <class T>
T geprueft(T v, const std::string& text, const char* name, long double min, long double max, bool ganz,
           bool untenoffen = false, bool obenoffen = false) {
  // Comparing as long double keeps int32_t and double values exact. NaN would pass both
  // comparisons, so the parsers for reals refuse it beforehand. An open limit also refuses the
  // limit itself and changes the wording: with an open minimum of 0, the value 0 is answered with
  // "größer als 0".
  const long double x = static_cast<long double>(v);
  if (x > max || (obenoffen && x == max))
    dateiungeeignet(std::string(name) + " " + auszug(text) + (obenoffen ? " (kleiner als " : " (höchstens ") +
                    grenze(max, ganz) + ")");
  if (x < min || (untenoffen && x == min))
    dateiungeeignet(std::string(name) + " " + auszug(text) + (untenoffen ? " (größer als " : " (mindestens ") +
                    grenze(min, ganz) + ")");
  return v;
}

[[noreturn]] void keinezahl(const std::string& w, const char* name, bool ganz) {
  dateiungeeignet(std::string(name) + ": \"" + auszug(w) + "\" ist keine " + (ganz ? "ganze Zahl" : "Zahl"));
}

}  // namespace

// 16 digits after the point make 17 significant ones, enough to tell any two doubles apart.
std::string dateireell(double v) { return exakt(v, 16); }
std::string dateifest(long double v, int n) {
  // The value is narrowed to double and cut to n digits, so unlike dateireell this text need not
  // read back as the same value.
  if (!std::isfinite(v)) throw plat::IoError("Wert ohne Zahlentext (unendlich oder keine Zahl)");
  return reellzahltext(1, n, static_cast<double>(v));
}

std::string dateireell(float v) {
  // Nine significant digits identify a float, so the 15 written here need no trial reading as in
  // exakt.
  if (!std::isfinite(v)) throw plat::IoError("Wert ohne Zahlentext (unendlich oder keine Zahl)");
  return wissenschaftlich(static_cast<double>(v), 14);
}
std::string dateireell(long double v) {
  // The 80-bit value as the double text where that is exact (the common case).
  const double d = static_cast<double>(v);
  // Being exact as a double is not enough, since the shorter text must also read back as the same
  // long double. 0.5 passes; the double nearest to 0.1 does not, because its text
  // "1.00000000000000E-0001" yields a closer 80-bit value, so exakt takes over.
  if (std::isfinite(v) && static_cast<long double>(d) == v) {
    std::string t = dateireell(d);
    long double zurueck = 0;
    if (textzuextended(t, zurueck, false) && zurueck == v) return t;
  }
  return exakt(v, 20);
}

// Runs of blanks and tabs count as one separator, so "  3\t 4 " gives "3" and "4" and a blank line
// gives an empty list. Other characters stay part of their word.
std::vector<std::string> woerter(const std::string& zeile) {
  std::vector<std::string> w;
  size_t i = 0;
  while (i < zeile.size()) {
    while (i < zeile.size() && (zeile[i] == ' ' || zeile[i] == '\t')) ++i;
    if (i >= zeile.size()) break;
    // A plain scan: find_first_of looks each character up in the set.
    size_t e = i;
    while (e < zeile.size() && zeile[e] != ' ' && zeile[e] != '\t') ++e;
    w.emplace_back(zeile, i, e - i);
    i = e;
  }
  return w;
}

// The limits are 64 bits wide but the word is read as int32_t, so wider limits do not admit larger
// numbers.
int32_t ganzwort(const std::string& w, const char* name, int64_t min, int64_t max) {
  int32_t v = 0;
  if (!textzuganzzahl(w, v, false)) keinezahl(w, name, true);
  return geprueft(v, w, name, static_cast<long double>(min), static_cast<long double>(max), true);
}

double reellwort(const std::string& w, const char* name, double min, double max) {
  double v = 0;
  // Infinity and NaN are refused here as "keine Zahl", before the range check could let NaN
  // through.
  if (!textzureell(w, v, false) || !std::isfinite(v)) keinezahl(w, name, false);
  return geprueft(v, w, name, min, max, false);
}

long double langwort(const std::string& w, const char* name, long double min, long double max) {
  long double v = 0;
  if (!textzuextended(w, v, false) || !std::isfinite(v)) keinezahl(w, name, false);
  return geprueft(v, w, name, min, max, false);
}

// The range is checked before the cast, so 256 is refused instead of wrapping round to 0.
uint8_t bytewort(const std::string& w, const char* name) { return static_cast<uint8_t>(ganzwort(w, name, 0, 255)); }

// Returns the reason instead of raising it; an empty result means the text fits. A max of 0 stands
// for textgrenze.
std::string textzulang(const std::string& w, const char* name, size_t max) {
  if (max == 0) max = textgrenze;
  // A text longer in bytes may still be short enough in characters.
  if (w.size() <= max) return {};
  const size_t zeichen = zeichenzahl(w);
  if (zeichen <= max) return {};
  return std::string(name) + " mit " + std::to_string(zeichen) + " Zeichen (höchstens " + std::to_string(max) + ")";
}

// Returns w itself, not a copy, so a temporary argument must be used up within the same
// expression, as textliste does with readLine.
const std::string& textwort(const std::string& w, const char* name, size_t max) {
  if (std::string grund = textzulang(w, name, max); !grund.empty()) dateiungeeignet(grund);
  return w;
}

// With genau the line must hold exactly n words; otherwise n is the least, and surplus words are
// returned too. Callers may therefore index the first n without a check.
std::vector<std::string> zeilenwoerter(plat::TextFile& f, size_t n, bool genau) {
  std::vector<std::string> w = woerter(f.readLine());
  if (w.size() < n || (genau && w.size() != n))
    dateiungeeignet(std::to_string(w.size()) + " statt " + std::to_string(n) + (n == 1 ? " Wert" : " Werte"));
  return w;
}


// ---- Field tables ------------------------------------------------------------

tfelder& tfelder::ab(int32_t v) {
  // Applies to all lines added from here on until the next ab. Closing the current line keeps
  // later fields from joining a line of another version.
  seit_ = v;
  offen_ = false;
  return *this;
}

tfelder& tfelder::zeile(char trenner) {
  zeilen_.push_back({});
  zeilen_.back().seit = seit_;
  zeilen_.back().trenner = trenner;
  // With a separator the line stays open and collects the fields that follow. With 0 it is closed
  // at once, and the next field starts a line of its own.
  offen_ = trenner != 0;
  return *this;
}

tfelder::twert& tfelder::neu(art a, void* z, const char* name, long double min, long double max) {
  // Without an open line every field gets its own line. The target is kept as an untyped pointer,
  // so a must name its true type: reading, writing and backup cast by it.
  if (!offen_) {
    zeilen_.push_back({});
    zeilen_.back().seit = seit_;
  }
  twert w;
  w.a = a;
  w.ziel = z;
  w.name = name;
  w.min = min;
  w.max = max;
  zeilen_.back().werte.push_back(w);
  return zeilen_.back().werte.back();
}

tfelder& tfelder::ganz(int32_t& z, const char* name, int32_t min, int32_t max) {
  neu(art::ganz, &z, name, min, max);
  return *this;
}
tfelder& tfelder::reell(double& z, const char* name, double min, double max) {
  neu(art::reell, &z, name, min, max);
  return *this;
}
tfelder& tfelder::reell(long double& z, const char* name, long double min, long double max) {
  neu(art::lang, &z, name, min, max);
  return *this;
}
tfelder& tfelder::gerundet(double& z, const char* name, double min, double max) {
  neu(art::gerundet, &z, name, min, max);
  return *this;
}
tfelder& tfelder::text(std::string& z, const char* name, size_t max) {
  // The length limit travels in max; 0 is resolved to textgrenze when the text is read.
  neu(art::text, &z, name, 0, static_cast<long double>(max));
  return *this;
}
tfelder& tfelder::farbe(rcolor_ext& z, const char* name) {
  neu(art::farbe, &z, name, 0, 255);
  return *this;
}
// The limits 0 to 1000 concern the width alone; bytewort checks the three colour values.
tfelder& tfelder::stift(rstifttype_ext& z, const char* name) {
  // Widths in mm; the pens dialog takes no more.
  neu(art::stift, &z, name, 0, 1000);
  return *this;
}

tfelder& tfelder::block(std::function<void(plat::TextFile&)> schreiben, std::function<void(plat::TextFile&)> lesen,
                        std::function<std::function<void()>()> sichern) {
  // Takes a place in the line order and the current version like any line, but its callbacks
  // decide how many file lines it covers. sichern must return a function that restores the present
  // state.
  zeile();
  zeilen_.back().schreiben = std::move(schreiben);
  zeilen_.back().lesen = std::move(lesen);
  zeilen_.back().sichern = std::move(sichern);
  offen_ = false;
  return *this;
}

tfelder& tfelder::textliste(std::vector<std::string>& z, const char* name, int32_t max) {
  return block(
      [&z](plat::TextFile& f) {
        // The count goes first because reading relies on it to know how many lines belong to the
        // list; an empty list is the single line "0".
        f.writeLine(ganzzahltext(static_cast<int32_t>(z.size()), 0));
        for (const std::string& s : z) f.writeLine(s);
      },
      [&z, name, max](plat::TextFile& f) {
        const int32_t n = ganzwort(zeilenwoerter(f, 1)[0], name, 0, max);
        // Collected apart and moved into z at the end, so a bad line or an early end of file
        // leaves z as it was.
        std::vector<std::string> neu;
        for (int32_t i = 0; i < n; ++i) neu.push_back(textwort(f.readLine(), "Legendenzeile"));
        z = std::move(neu);
      },
      [&z]() -> std::function<void()> { return [&z, alt = z] { z = alt; }; });
}

tfelder& tfelder::standard(long double v) {
  // This and the other field modifiers act on the field added last, so they must directly follow
  // it. After block() or a bare zeile() the last line has no field to take them.
  twert& w = zeilen_.back().werte.back();
  w.mitstandard = true;
  w.standard = v;
  return *this;
}
tfelder& tfelder::standard(const std::string& v) {
  twert& w = zeilen_.back().werte.back();
  w.mitstandard = true;
  // standardsetzen uses this for text fields and the numeric default for number fields.
  w.standardtext = v;
  return *this;
}
tfelder& tfelder::standardblock(std::function<void()> neu) {
  zeilen_.back().standard = std::move(neu);
  return *this;
}
// A negative number in the file is replaced by ersatz before the range check: with unter0(5) and
// limits 1 to 10, -1 is read as 5 instead of being refused.
tfelder& tfelder::unter0(long double ersatz) {
  twert& w = zeilen_.back().werte.back();
  w.mitersatz = true;
  w.ersatz = ersatz;
  return *this;
}
tfelder& tfelder::offen(bool unten, bool oben) {
  twert& w = zeilen_.back().werte.back();
  w.untenoffen = unten;
  w.obenoffen = oben;
  return *this;
}
tfelder& tfelder::fest(int n) {
  // Takes effect for long double fields when written; the other kinds ignore it.
  zeilen_.back().werte.back().stellen = n;
  return *this;
}
tfelder& tfelder::ohneraute(std::function<void(const std::string&)> f) {
  // Receives the whole line when a "#" line contains no "#". The line is closed here, so its
  // fields must be added before this call.
  zeilen_.back().ohneraute = std::move(f);
  offen_ = false;
  return *this;
}

namespace {
std::string farbtext(const rcolor_ext& c) {
  return ganzzahltext(c.r, 0) + " " + ganzzahltext(c.g, 0) + " " + ganzzahltext(c.b, 0);
}
}  // namespace

// Counterpart of wertlesen: what is written here for a kind must be readable there.
std::string wertschreiben(const tfelder::twert& w) {
  using art = tfelder::art;
  switch (w.a) {
    case art::ganz: return ganzzahltext(*static_cast<const int32_t*>(w.ziel), 0);
    case art::reell: return dateireell(*static_cast<const double*>(w.ziel));
    case art::lang: {
      const long double v = *static_cast<const long double*>(w.ziel);
      return w.stellen > 0 ? dateifest(v, w.stellen) : dateireell(v);
    }
    case art::gerundet: {
      const double v = *static_cast<const double*>(w.ziel);
      // Outside the int32_t range, as with 3e9, the real form is written instead. Infinity and NaN
      // also go that way and raise IoError in dateireell.
      if (std::isfinite(v) && std::fabs(v) <= 2147483647.0) return ganzzahltextgerundet(v, 0);
      return dateireell(v);
    }
    case art::text: return *static_cast<const std::string*>(w.ziel);
    case art::farbe: return farbtext(*static_cast<const rcolor_ext*>(w.ziel));
    case art::stift: {
      const rstifttype_ext& s = *static_cast<const rstifttype_ext*>(w.ziel);
      return farbtext({s.r, s.g, s.b}) + " " + dateireell(s.penwidth);
    }
  }
  return {};
}

// Each kind is parsed and checked in full before its target is assigned, so a refused value leaves
// that target alone. Fields read earlier stay changed; a caller who wants all or nothing takes
// sicherung() first.
void wertlesen(const tfelder::twert& w, const std::string& text) {
  using art = tfelder::art;
  switch (w.a) {
    case art::ganz: {
      int32_t v = 0;
      if (!textzuganzzahl(text, v, false)) keinezahl(text, w.name, true);
      // Must come before the range check, which would otherwise refuse the negative value.
      if (w.mitersatz && v < 0) v = static_cast<int32_t>(w.ersatz);
      *static_cast<int32_t*>(w.ziel) = geprueft(v, text, w.name, w.min, w.max, true, w.untenoffen, w.obenoffen);
      break;
    }
    case art::reell:
    case art::gerundet: {
      // The field's own limits are not passed here, so that a negative value can still be replaced
      // before they are applied.
      double v = reellwort(text, w.name);
      if (w.mitersatz && v < 0) v = static_cast<double>(w.ersatz);
      *static_cast<double*>(w.ziel) = geprueft(v, text, w.name, w.min, w.max, false, w.untenoffen, w.obenoffen);
      break;
    }
    case art::lang: {
      // Infinite limits leave only the test for a finite number; the field's limits follow after
      // the replacement.
      long double v = langwort(text, w.name, -HUGE_VALL, HUGE_VALL);
      if (w.mitersatz && v < 0) v = w.ersatz;
      *static_cast<long double*>(w.ziel) = geprueft(v, text, w.name, w.min, w.max, false, w.untenoffen, w.obenoffen);
      break;
    }
    case art::text: *static_cast<std::string*>(w.ziel) = textwort(text, w.name, static_cast<size_t>(w.max)); break;
    case art::farbe: {
      const std::vector<std::string> s = woerter(text);
      // Surplus words are ignored. They can occur in "#" fields; on other lines lesen passes
      // exactly three.
      if (s.size() < 3) dateiungeeignet(std::string(w.name) + ": " + std::to_string(s.size()) + " statt 3 Werte");
      *static_cast<rcolor_ext*>(w.ziel) = {bytewort(s[0], w.name), bytewort(s[1], w.name), bytewort(s[2], w.name)};
      break;
    }
    case art::stift: {
      const std::vector<std::string> s = woerter(text);
      if (s.size() < 4) dateiungeeignet(std::string(w.name) + ": " + std::to_string(s.size()) + " statt 4 Werte");
      // Filled apart, so that a bad width after three good colour values does not leave a
      // half-changed pen.
      rstifttype_ext p;
      p.r = bytewort(s[0], "Farbwert");
      p.g = bytewort(s[1], "Farbwert");
      p.b = bytewort(s[2], "Farbwert");
      p.penwidth = static_cast<float>(reellwort(s[3], "Stiftbreite", static_cast<double>(w.min),
                                                static_cast<double>(w.max)));
      *static_cast<rstifttype_ext*>(w.ziel) = p;
      break;
    }
  }
}

// Lines newer than version are left out, and lesen skips the same ones. With differing versions
// every later line would be read into the wrong fields.
void tfelder::schreiben(plat::TextFile& f, int32_t version) const {
  for (const tzeile& z : zeilen_) {
    if (version < z.seit) continue;
    if (z.schreiben) {
      z.schreiben(f);
      continue;
    }
    std::string s;
    for (size_t i = 0; i < z.werte.size(); ++i) {
      if (z.trenner == '#') {
        // Each field, the last included, is followed by " # ", so 1 and 2 become "1 # 2 # ". Other
        // lines have single blanks between the values.
        s += wertschreiben(z.werte[i]) + " # ";
      } else {
        if (i > 0) s += ' ';
        s += wertschreiben(z.werte[i]);
      }
    }
    f.writeLine(s);
  }
}

void tfelder::lesen(plat::TextFile& f, int32_t version) const {
  for (const tzeile& z : zeilen_) {
    if (version < z.seit) continue;
    if (z.lesen) {
      z.lesen(f);
      continue;
    }
    const std::string zeile = f.readLine();
    if (z.trenner == '#') {
      if (zeile.find('#') == std::string::npos) {
        // The handler gets the raw line; without one the line is used up and its fields keep their
        // values.
        if (z.ohneraute) z.ohneraute(zeile);
        continue;
      }
      // Older files hold fewer fields: a missing or empty field keeps its value.
      if (z.allefelder) {
        // Fields are the "#" signs plus one. "1 # 2 # " therefore counts as three for two values,
        // which passes, as only too few are refused.
        size_t felder = 1;
        for (char c : zeile) felder += c == '#';
        if (felder < z.werte.size())
          dateiungeeignet(std::to_string(felder) + " statt " + std::to_string(z.werte.size()) + " Felder");
      }
      for (size_t i = 0; i < z.werte.size(); ++i) {
        // textfeld counts from 1, and the blanks written around "#" are trimmed off.
        const std::string t = trimmeleerzeichen(textfeld(zeile, int(i + 1), '#'));
        if (!t.empty()) wertlesen(z.werte[i], t);
      }
      continue;
    }
    // A text alone on its line takes the line whole, blanks included; splitting into words would
    // lose all but the first.
    if (z.werte.size() == 1 && z.werte[0].a == art::text) {
      wertlesen(z.werte[0], zeile);
      continue;
    }
    const std::vector<std::string> w = woerter(zeile);
    size_t n = 0;
    // A colour takes three words, a pen four, anything else one, so a whole number and a pen need
    // five. Surplus words are refused only when genau_ is set.
    for (const twert& v : z.werte) n += v.a == art::farbe ? 3 : v.a == art::stift ? 4 : 1;
    if (w.size() < n || (genau_ && w.size() != n))
      dateiungeeignet(std::to_string(w.size()) + " statt " + std::to_string(n) + (n == 1 ? " Wert" : " Werte"));
    size_t k = 0;
    for (const twert& v : z.werte) {
      const size_t m = v.a == art::farbe ? 3 : v.a == art::stift ? 4 : 1;
      std::string t = w[k];
      // The words of a colour or pen are joined again, because wertlesen expects one text per
      // field.
      for (size_t j = 1; j < m; ++j) t += " " + w[k + j];
      wertlesen(v, t);
      k += m;
    }
  }
}

// Ignores versions and touches only fields given a default. Called before lesen, it therefore
// supplies values for lines that an older file does not have.
void tfelder::standardsetzen() const {
  for (const tzeile& z : zeilen_) {
    if (z.standard) z.standard();
    for (const twert& w : z.werte) {
      if (!w.mitstandard) continue;
      switch (w.a) {
        case art::ganz: *static_cast<int32_t*>(w.ziel) = static_cast<int32_t>(w.standard); break;
        case art::reell:
        case art::gerundet: *static_cast<double*>(w.ziel) = static_cast<double>(w.standard); break;
        case art::lang: *static_cast<long double*>(w.ziel) = w.standard; break;
        case art::text: *static_cast<std::string*>(w.ziel) = w.standardtext; break;
        case art::farbe:
        case art::stift: break;
      }
    }
  }
}

namespace {
template <class T>
std::function<void()> kopie(void* z) {
  // The value is copied now and written back when the returned function runs; the target must
  // still exist then.
  T* p = static_cast<T*>(z);
  return [p, v = *p] { *p = v; };
}
}  // namespace

// Copies the fields of all lines, whatever their version, and returns one function that puts them
// back. It keeps its copies, so it can be called more than once.
std::function<void()> tfelder::sicherung() const {
  std::vector<std::function<void()>> zurueck;
  for (const tzeile& z : zeilen_) {
    // A block takes part only through its own sichern; without one its data is not restored.
    if (z.sichern) zurueck.push_back(z.sichern());
    for (const twert& w : z.werte) {
      switch (w.a) {
        case art::ganz: zurueck.push_back(kopie<int32_t>(w.ziel)); break;
        case art::reell:
        case art::gerundet: zurueck.push_back(kopie<double>(w.ziel)); break;
        case art::lang: zurueck.push_back(kopie<long double>(w.ziel)); break;
        case art::text: zurueck.push_back(kopie<std::string>(w.ziel)); break;
        case art::farbe: zurueck.push_back(kopie<rcolor_ext>(w.ziel)); break;
        case art::stift: zurueck.push_back(kopie<rstifttype_ext>(w.ziel)); break;
      }
    }
  }
  return [zurueck = std::move(zurueck)] {
    for (const std::function<void()>& f : zurueck) f();
  };
}
