/*
 * Carries records and tables through the clipboard as lines of text. tklemmbrett collects one line
 * per value with its plus methods, schreiben joins them into a block and lesen splits such a block
 * again; the get methods hand the lines out in order, so a reader must ask for the values in the
 * sequence in which they were added. ttextklemmbrett gathers lines in a tklemmbrett and copies
 * them as plain text. tklemmbrett_auslesen takes plain text instead and keeps the table rows whose
 * numbers and dates fill the wanted columns. In reading and writing, a std::exception becomes a
 * false result.
 */
#include "util/klemmbrett.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "platform/clipboard.h"
#include "platform/codec.h"
#include "platform/system.h"
#include "util/gutil.h"
#include "util/meldung.h"
#include "util/uebersetzer.h"
#include "util/zahltext.h"
#include "util/zeilentext.h"

namespace {

// Lines at LF, a CR before it dropped; the text ends at a zero byte; a
// remainder without LF is the last line.
std::vector<std::string> zeilenteilen(const std::string& block, bool ansi) {
  std::vector<std::string> z;
  // A closing zero written by schreiben ends the text here; without one the whole block counts.
  size_t ende = block.find('\0');
  if (ende == std::string::npos) ende = block.size();
  size_t start = 0;
  auto nimm = [&](size_t von, size_t bis) {
    std::string_view s(block.data() + von, bis - von);
    z.push_back(ansi ? plat::cp1252ToUtf8(s) : std::string(s));
  };
  // A final LF adds no empty line after it, but an empty line between two others is kept, so that
  // later values of a record do not move up.
  while (start < ende) {
    size_t lf = block.find('\n', start);
    if (lf == std::string::npos || lf >= ende) {
      nimm(start, ende);
      break;
    }
    size_t bis = lf;
    // The test against start keeps the look back inside the current line, and at the start of the
    // block inside the string.
    if (bis > start && block[bis - 1] == '\r') --bis;
    nimm(start, bis);
    start = lf + 1;
  }
  return z;
}

// The first character of a UTF-8 text; a byte that starts no valid sequence
// stands for itself.
char32_t erstesZeichen(const std::string& s) {
  // s must not be empty, because its first byte is read at once; getchar sees to that.
  auto b = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  unsigned char c = b(0);
  // The leading bits of the first byte give the length of the sequence; 0 stands for a byte that
  // cannot begin one.
  size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
  if (n <= 1 || n > s.size()) return c;
  // The shifted mask keeps the payload bits of the first byte, 0x1F for two bytes. C3 A4 gives 3,
  // then 3 * 64 + 0x24 = 0xE4.
  char32_t w = c & (0x7F >> n);
  for (size_t i = 1; i < n; ++i) {
    if ((b(i) & 0xC0) != 0x80) return c;
    w = (w << 6) | (b(i) & 0x3F);
  }
  return w;
}

// Surrogates and values above 0x10FFFF have no UTF-8 form and become "?". 0x20AC lies in the
// three-byte range and gives E2 82 AC.
std::string alsUtf8(char32_t c) {
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = U'?';
  std::string s;
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | ((c >> 18) & 0x07));
    s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
  return s;
}

// ---------------------------------------------------------------- dates

// Days from 1.1.1970 of a proleptic Gregorian date.
int64_t tageab1970(int64_t y, int64_t m, int64_t d) {
  // January and February count to the year before, so the year starts in March and the leap day
  // falls at its end, where it shifts no month.
  y -= m <= 2;
  // Integer division truncates towards zero; subtracting 399 first makes it round down for
  // negative years, so yoe stays within 0..399.
  int64_t era = (y >= 0 ? y : y - 399) / 400;
  int64_t yoe = y - era * 400;
  // Days before the month, counted from March: April gives (153 + 2) / 5 = 31, the length of
  // March.
  int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 400 years have 146097 days, and 719468 days lie between 1 March of year 0 and 1.1.1970. For
  // 1.1.1970 itself era is 4 and doe 135080, which gives 584388 + 135080 - 719468 = 0.
  return era * 146097 + doe - 719468;
}

bool schaltjahr(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// m must lie in 1..12, as it indexes the table.
int monatstage(int y, int m) {
  static constexpr int tage[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && schaltjahr(y) ? 29 : tage[m - 1];
}

// A read position in a text that it refers to but does not own, so the string must outlive it. The
// methods move i past what they accept; zeichen leaves it in place when another character stands
// there.
struct Leser {
  const std::string& s;
  size_t i = 0;
  // 1..maxstellen digits; the count read in stellen.
  bool zahl(int maxstellen, int& wert, int& stellen) {
    wert = 0;
    stellen = 0;
    // Reading stops after maxstellen digits and leaves further ones: "123" with two digits gives
    // 12, and the separator expected next then fails on the 3. The limit also keeps wert from
    // overflowing.
    while (i < s.size() && s[i] >= '0' && s[i] <= '9' && stellen < maxstellen) {
      wert = wert * 10 + (s[i++] - '0');
      ++stellen;
    }
    return stellen > 0;
  }
  bool zeichen(char c) {
    if (i < s.size() && s[i] == c) {
      ++i;
      return true;
    }
    return false;
  }
  void blanks() {
    while (i < s.size() && s[i] == ' ') ++i;
  }
  bool amende() const { return i == s.size(); }
};

// The order of day, month and year and the separators of a date pattern
// ("dd.MM.yyyy" -> "dMy" and "..."); false for a pattern with other fields
// (month names, weekdays).
bool datumsmuster(const std::string& muster, std::string& folge, std::string& trenner) {
  // "d. M. yyyy" gives "dMy" and "..": each field may add one separator, so the blank after the
  // dot is skipped. datumzeitlesen accepts blanks there in any case.
  folge.clear();
  trenner.clear();
  for (size_t i = 0; i < muster.size();) {
    char c = muster[i];
    if (c == 'd' || c == 'M' || c == 'y') {
      size_t lauf = muster.find_first_not_of(c, i);
      if (lauf == std::string::npos) lauf = muster.size();
      // Three or more letters stand for a name of the day or month, which cannot be read as a
      // number.
      if (c != 'y' && lauf - i > 2) return false;
      if (folge.find(c) != std::string::npos) return false;
      folge += c;
      i = lauf;
    } else if (std::isalpha(static_cast<unsigned char>(c))) {
      return false;
    } else {
      // One separator between two fields; a second character (as in "d. M.") is a blank.
      if (trenner.size() < folge.size() && !folge.empty()) trenner += c;
      ++i;
    }
  }
  // Two separators are needed between three fields; a third, after the last field, is optional in
  // the text.
  return folge.size() == 3 && trenner.size() >= 2;
}

// A date in this field order (a permutation of "dMy") with these separators,
// then optionally hours:minutes[:seconds]. A year of one or two digits falls
// into the 100 years around this year.
bool datumzeitlesen(const std::string& text, const std::string& folge, const std::string& trenner, double& wert) {
  // The trimmed copy must stay alive as long as the reader, which holds a reference to it.
  std::string t = trimmeleerzeichen(text);
  Leser l{t};
  int tag = 0, monat = 0, jahr = 0, n = 0, jahrstellen = 0;
  for (size_t f = 0; f < 3; ++f) {
    if (f > 0) {
      if (!l.zeichen(trenner[f - 1])) return false;
      l.blanks();
    }
    if (folge[f] == 'd' && !l.zahl(2, tag, n)) return false;
    if (folge[f] == 'M' && !l.zahl(2, monat, n)) return false;
    if (folge[f] == 'y' && !l.zahl(4, jahr, jahrstellen)) return false;
  }
  // A separator may also end the date ("24.12.2015." in some regions).
  if (trenner.size() > 2) l.zeichen(trenner[2]);
  // The number of digits typed decides on adding the century, not the value: 0024 stays the year
  // 24.
  n = jahrstellen;
  if (n <= 2) {
    int jetzt = plat::localTimeNow().year;
    jahr += jetzt / 100 * 100;
    if (jahr < jetzt - 50) jahr += 100;
  }
  // The day is tested last, because monatstage needs a month already known to be valid.
  if (jahr < 1 || jahr > 9999 || monat < 1 || monat > 12 || tag < 1 || tag > monatstage(jahr, monat)) return false;
  int stunde = 0, min = 0, sek = 0;
  l.blanks();
  // Anything after the date must be a complete time up to the end of the text, otherwise the whole
  // text is refused.
  if (!l.amende()) {
    if (!l.zahl(2, stunde, n) || !l.zeichen(':') || !l.zahl(2, min, n)) return false;
    if (l.zeichen(':') && !l.zahl(2, sek, n)) return false;
    if (!l.amende() || stunde > 23 || min > 59 || sek > 59) return false;
  }
  // Day 0 is 30.12.1899, so 1.1.1900 has the value 2.
  double datum = static_cast<double>(tageab1970(jahr, monat, tag) - tageab1970(1899, 12, 30));
  // The time is a fraction of a day: 6:00 gives 0.25, and 29.12.1899 6:00 becomes -1.25.
  double zeit = (stunde * 3600.0 + min * 60.0 + sek) / 86400.0;
  // Before 30.12.1899 the time of day counts away from zero, as in the
  // date-time values of other programs.
  wert = datum < 0 ? datum - zeit : datum + zeit;
  return true;
}

// The user's regional format, and the German one besides.
bool textzudatumzeit(const std::string& text, double& wert) {
  // The regional order is tried first and the German one when that fails. With the pattern
  // M/d/yyyy, 3/4/2020 is 4 March, while 3.4.2020 is 3 April.
  std::string folge, trenner;
  if (datumsmuster(plat::regionalDateFormat(), folge, trenner) && datumzeitlesen(text, folge, trenner, wert))
    return true;
  return datumzeitlesen(text, "dMy", "..", wert);
}

}  // namespace

// ---------------------------------------------------------------- tklemmbrett

void tklemmbrett::init() {
  zeichenketten.clear();
  mycount = 0;
}

// When memory runs out the line is not added, the earlier ones stay as they are and the caller
// gets false.
bool tklemmbrett::plus(std::string zeile) {
  try {
    zeichenketten.push_back(std::move(zeile));
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// A line end or NUL inside a text would split or end the record.
bool tklemmbrett::plusstr(const std::string& s1) { return plus(zeilentext(s1)); }
bool tklemmbrett::plusbyte(uint8_t i) { return plus(ganzzahltext(i, 0)); }
bool tklemmbrett::pluschar(char32_t i) { return plus(alsUtf8(i)); }
bool tklemmbrett::plusint(int32_t i) { return plus(ganzzahltext(i, 0)); }
bool tklemmbrett::pluslint(int32_t i) { return plus(ganzzahltext(i, 0)); }
bool tklemmbrett::plussint(int8_t i) { return plus(ganzzahltext(i, 0)); }
bool tklemmbrett::plussing(float r) { return plus(reellzahltext(1, 9, static_cast<double>(r))); }
bool tklemmbrett::plusdoub(double r) { return plus(reellzahltext(1, 9, r)); }

// The position moves on even past the end, stopping at INT32_MAX to avoid overflow, so a failed
// call also uses up a place. The pointer holds only until zeichenketten changes.
const std::string* tklemmbrett::naechste() {
  int32_t n = mycount;
  if (mycount < INT32_MAX) ++mycount;
  if (n < 0 || static_cast<size_t>(n) >= zeichenketten.size()) return nullptr;
  return &zeichenketten[static_cast<size_t>(n)];
}

bool tklemmbrett::getstr(std::string& s1) {
  const std::string* z = naechste();
  if (!z) return false;
  s1 = *z;
  return true;
}

// Just the low eight bits are kept: 300 gives 44.
bool tklemmbrett::getbyte(uint8_t& b) {
  const std::string* z = naechste();
  if (!z) return false;
  int32_t i = 0;
  textzuganzzahl(*z, i, true);
  b = static_cast<uint8_t>(i & 0xFF);
  return true;
}

// An empty line gives false but has been used up, so the next call reads the line after it.
bool tklemmbrett::getchar(char32_t& b) {
  const std::string* z = naechste();
  if (!z || z->empty()) return false;
  b = erstesZeichen(*z);
  return true;
}

// True means that a line was there; whether it held a number is not reported.
bool tklemmbrett::getint(int32_t& i) {
  const std::string* z = naechste();
  if (!z) return false;
  textzuganzzahl(*z, i, true);
  return true;
}

bool tklemmbrett::getlint(int32_t& i) {
  const std::string* z = naechste();
  if (!z) return false;
  textzuganzzahlodernull(*z, i);
  return true;
}

// The detour over uint8_t keeps the bit pattern, so 255 is read as -1.
bool tklemmbrett::getsint(int8_t& i) {
  const std::string* z = naechste();
  if (!z) return false;
  int32_t v = 0;
  textzuganzzahl(*z, v, true);
  i = static_cast<int8_t>(static_cast<uint8_t>(v & 0xFF));
  return true;
}

bool tklemmbrett::getsing(float& r) {
  const std::string* z = naechste();
  if (!z) return false;
  textzusingle(*z, r, true);
  return true;
}

bool tklemmbrett::getdoub(double& r) {
  const std::string* z = naechste();
  if (!z) return false;
  textzureell(*z, r, true);
  return true;
}

// Tells whether all lines have been handed out, whereas nichtsdrin tells whether there are none at
// all; init makes both true.
bool tklemmbrett::istleer() const { return mycount < 0 || static_cast<size_t>(mycount) >= zeichenketten.size(); }

bool tklemmbrett::nichtsdrin() const { return zeichenketten.empty(); }

bool tklemmbrett::schreiben(bool nurtext) {
  try {
    // The size counts one byte per character of the 8-bit code page.
    std::vector<std::string> ansi;
    ansi.reserve(zeichenketten.size());
    // The count starts with the closing zero and adds two bytes per line for CR LF: "ab" and "c"
    // need 1 + 4 + 3 = 8. The loop ends once the limit is passed, so a huge record is not
    // converted in full.
    size_t n = 1;
    for (const std::string& z : zeichenketten) {
      ansi.push_back(plat::utf8ToCp1252(z));
      n += ansi.back().size() + 2;
      if (n > klemmbrettmaximum) break;
    }
    // This limit holds for plain text too, although the UTF-8 text can be longer than the size
    // counted here.
    if (n > klemmbrettmaximum) {
      dialogmeldungton("Fehler", "Speicherüberlauf !|", "OK      |", 1, 0);
      return false;
    }
    if (nurtext) {
      // The platform's plain text is UTF-8 and carries no closing zero.
      std::string text;
      for (const std::string& z : zeichenketten) {
        text += z;
        text += "\r\n";
      }
      return plat::clipboardSet({{plat::CF_TEXT, text}});
    }
    std::string block;
    block.reserve(n);
    for (const std::string& z : ansi) {
      block += z;
      block += "\r\n";
    }
    block += '\0';
    // The record goes under its own format only: other programs would take
    // its numbers as text.
    return plat::clipboardSet({{klemmbrettformat, block}});
  } catch (const std::exception&) {
    return false;
  }
}

// The record is emptied first, so after a failure no lines of an earlier one remain, and the read
// position is back at the start.
bool tklemmbrett::lesen() {
  init();
  try {
    std::optional<std::string> block = plat::clipboardGet(klemmbrettformat);
    if (!block) return false;
    zeichenketten = zeilenteilen(*block, true);
    return true;
  } catch (const std::exception&) {
    init();
    return false;
  }
}

// ---------------------------------------------------------------- ttextklemmbrett

bool ttextklemmbrett::init() {
  vorhanden = true;
  ck.init();
  return true;
}

// The first call starts the list by itself. The text is translated when sc is not 0. The result is
// the number of lines so far, which does not rise when a line could not be added.
int32_t ttextklemmbrett::add(const std::string& s, int32_t sc) {
  if (!vorhanden) init();
  ck.plusstr(sc != 0 ? uebersetzedialog(s) : s);
  return static_cast<int32_t>(ck.zeichenketten.size());
}

int32_t ttextklemmbrett::nadd(const std::string& s) {
  if (!vorhanden) init();
  ck.plusstr(uebersetzedialogteile(s));
  return static_cast<int32_t>(ck.zeichenketten.size());
}

// False when neither init nor an add has been called. The lines stay after copying, so further
// ones are appended to them until init is called.
bool ttextklemmbrett::kopieren(bool mitinfo) {
  if (!vorhanden) return false;
  bool ok = ck.schreiben(true);
  if (ok && mitinfo) bestaetigung("Ins Klemmbrett kopiert.", false);
  return ok;
}

// ---------------------------------------------------------------- tklemmbrett_auslesen

tklemmbrett_auslesen::tklemmbrett_auslesen() {
  // The order counts: lesen tries the tab first, then the blank, then the semicolon.
  for (char c : {'\t', ' ', ';'}) add_delimiter(c);
}

void tklemmbrett_auslesen::add_delimiter(char c) {
  delimiter.push_back(c);
  anzdelimiter = static_cast<int32_t>(delimiter.size());
}

// Row and column count from 1. The test against anzzeilengelesen is needed because a_double keeps
// rows of an earlier, longer reading. Outside the table the result is 0.0, the same as a stored
// zero.
double tklemmbrett_auslesen::get_double(int32_t izeile, int32_t ispalte) const {
  if (izeile < 1 || izeile > anzzeilengelesen || ispalte < 1 || ispalte > anzzahlenprozeile) return 0.0;
  const std::vector<double>& zeile = a_double[static_cast<size_t>(izeile - 1)];
  if (static_cast<size_t>(ispalte) > zeile.size()) return 0.0;
  return zeile[static_cast<size_t>(ispalte - 1)];
}

bool tklemmbrett_auslesen::lesen(int32_t& var_anzwertegelesen, int32_t nmaxanzwerte, int32_t nanzzahlenprozeile) {
  zeichenketten.clear();
  anzzeilengelesen = 0;
  anzzahlenprozeile = nanzzahlenprozeile;
  maxanzwerte = nmaxanzwerte;
  datumistinspalte_nr = 0;
  bool datumgewechselt = false;
  try {
    std::optional<std::string> text = plat::clipboardGet(plat::CF_TEXT);
    if (!text) return false;
    // A negative column count would become a huge vector size; the exception ends in the handler
    // below, which reports no rows and false.
    if (nanzzahlenprozeile < 0) throw std::invalid_argument("Spaltenzahl");
    zeichenketten = zeilenteilen(*text, false);
    const size_t n = static_cast<size_t>(nanzzahlenprozeile);
    std::vector<double> werte(n);
    std::vector<char> art(n);  // 'z' number, 'd' date, 0 neither
    // Each line is worked on as a copy, so zeichenketten keeps the text as it was pasted.
    for (std::string zeile : zeichenketten) {
      // Runs of one delimiter shrink to one, so empty cells disappear.
      for (char d : delimiter) {
        const char doppelt[2] = {d, d};
        size_t p;
        while ((p = zeile.find(std::string_view(doppelt, 2))) != std::string::npos) zeile.erase(p, 1);
      }
      // Leading blanks and control characters go, because a delimiter at the start would make the
      // first field empty.
      size_t a = 0;
      while (a < zeile.size() && static_cast<unsigned char>(zeile[a]) <= ' ') ++a;
      zeile.erase(0, a);

      // Only art is reset per line. werte may still hold numbers of the line before, but a row is
      // kept only when all its columns were filled anew.
      std::fill(art.begin(), art.end(), 0);
      int32_t zahlen = 0, daten = 0;
      for (size_t i = 0; i < n; ++i) {
        // A cell is taken with the first delimiter by which it reads as a number.
        for (char d : delimiter) {
          double v = 0.0;
          if (textzureell(textfeld(zeile, static_cast<int>(i + 1), d), v, false)) {
            werte[i] = v;
            art[i] = 'z';
            ++zahlen;
            break;
          }
        }
      }
      // Dates are sought only in cells that are not numbers, and only when the line holds a number
      // at all.
      if (datumvorhanden && zahlen > 0) {
        for (size_t i = 0; i < n; ++i) {
          if (art[i]) continue;
          for (char d : delimiter) {
            double v = 0.0;
            if (textzudatumzeit(textfeld(zeile, static_cast<int>(i + 1), d), v)) {
              werte[i] = v;
              art[i] = 'd';
              ++daten;
              int32_t spalte = static_cast<int32_t>(i + 1);
              // The date must keep to one column. Once it turns up in a second one, the flag stays
              // set, and this line and all later ones are dropped when dates are expected.
              if (datumistinspalte_nr != 0 && datumistinspalte_nr != spalte) datumgewechselt = true;
              datumistinspalte_nr = spalte;
              break;
            }
          }
        }
      }
      // With three columns and dates expected, a row needs two numbers and one date; without dates
      // it needs three numbers. Headings and incomplete lines fall out here.
      bool genommen = datumvorhanden ? zahlen == nanzzahlenprozeile - 1 && daten == 1 && !datumgewechselt
                                     : zahlen == nanzzahlenprozeile;
      if (!genommen) continue;
      // At most nmaxanzwerte - 1 rows are taken, so 100 allows 99. The 64-bit arithmetic keeps the
      // subtraction from overflowing.
      if (int64_t{anzzeilengelesen} >= int64_t{nmaxanzwerte} - 1) break;
      // The table grows one row at a time and reuses the rows that are already there.
      if (a_double.size() <= static_cast<size_t>(anzzeilengelesen)) a_double.resize(static_cast<size_t>(anzzeilengelesen) + 1);
      a_double[static_cast<size_t>(anzzeilengelesen)] = werte;
      ++anzzeilengelesen;
    }
    var_anzwertegelesen = anzzeilengelesen;
    return true;
  } catch (const std::exception&) {
    // Rows stored before the failure stay in a_double, but with a count of 0 get_double no longer
    // returns them.
    anzzeilengelesen = 0;
    var_anzwertegelesen = 0;
    return false;
  }
}
