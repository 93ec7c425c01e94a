// Result lines of the steel design: the result dialog, the legend markup, the
// clipboard copy and the block of the data file.
#include <algorithm>

#include "calc/anzeige.h"
#include "calc/bodin1993.h"
#include "calc/bodin1993_protokoll.h"
#include "calc/bodin1993_tabelle.h"
#include "platform/msgbox.h"
#include "platform/textfile.h"
#include "util/globale.h"
#include "util/meldesenke.h"
#include "util/gutil.h"
#include "util/meldung.h"
#include "util/uebersetzer.h"
#include "util/dateifelder.h"
#include "util/zahltext.h"

// Collects the result lines of a steel design and carries them to their outlets: a framed dialog,
// marked-up legend text, the clipboard, the printer and a block of the data file. bodinprotokoll
// gives each line a height for the dialog and hands its text to the design object at once, so the
// stored lines exist even when no dialog is shown. Clipboard, printing and gettext work from those
// stored lines. For the data file one field table describes the block for both writing and
// reading, and load fills a copy that replaces the object only at the end.
void bodinfehlerbox(const std::string& text) {
  meldungbox(text, "Fehler", plat::MB_OK | plat::MB_ICONERROR);
}

// ---------------------------------------------------------------- the protocol

bodinprotokoll::bodinprotokoll(t_bodin_en1993& o) : o_(o) { o_.textefuerlegende.Clear(); }

// y_ is the place of the next line, so extra moves this line and those after it; on the very first
// line it is ignored. After lines at 0 and 20, a line with extra 10 lands at 50 and the next one
// at 70.
void bodinprotokoll::zeile(const std::string& text, int32_t sc, int32_t extra) {
  int32_t y = zeilen_.empty() ? y_ : y_ + extra;
  zeilen_.push_back({y, text, sc});
  y_ = y + 20;
  o_.zeilenhinzu(text);
}

// Measures from the last line, not from y_. Called after rahmen with weiter set, it would drop
// that step of 56 from y_ while v_ keeps it, so the order of the two calls matters.
void bodinprotokoll::danach(int32_t dy) {
  if (!zeilen_.empty()) y_ = zeilen_.back().y + dy;
}

void bodinprotokoll::rahmen(const std::string& titel, bool weiter) {
  rahmen_.push_back({v_, y_, titel});
  // Both edges move on together: with v_ at 0 and y_ at 100 the frame spans 0 to 100, and the next
  // frame and the next line both start at 156.
  if (weiter) {
    y_ += 56;
    v_ = y_;
  }
}

void bodinprotokoll::abschluss(bool zeigen) {
  rahmen("Bemessung", false);
  if (zeigen) calcanzeige().stahlergebnisse(*this);
}

void t_bodin_en1993::zeilenhinzu(const std::string& s) { textefuerlegende.myadd(s, 1); }

// ---------------------------------------------------------------- legend text

namespace {

// The markup must not contain its own raw text, or legendenmarkup would find it again in what it
// has just inserted.
struct ersetzung {
  const char* roh;
  const char* markup;
};

// Applied from top to bottom, each entry to the text the earlier ones have left. The blank in "chi
// " and "fy " belongs to the match and is put back by the markup.
constexpr ersetzung ersetzungen[] = {
    {"cm^4", "cm\\h4\\e"},
    {"W,el", "W\\tel\\e"},
    {"W,pl", "W\\tpl\\e"},
    {"b,f", "b\\tf\\e"},
    {"t,f", "t\\tf\\e"},
    {"t,w", "t\\tw\\e"},
    {"alpha", "\\2a\\e"},
    {"lambda", "\\2l\\e"},
    {"chi ", "\\2c\\e "},
    {"beta,B", "\\2b\\e\\tB\\e"},
    {"beta,D", "\\2b\\e\\tD\\e"},
    {"gamma,M0", "\\2g\\e\\tM0\\e"},
    {"gamma,M1", "\\2g\\e\\tM1\\e"},
    {"gam,M0", "\\2g\\e\\tM0\\e"},
    {"gam,M1", "\\2g\\e\\tM1\\e"},
    {"eps =", "\\2e\\e ="},
    {"fy ", "f\\ty\\e "},
    {"Mpl,Rd", "M\\tpl,Rd\\e"},
    {"Vpl,Rd", "V\\tpl,Rd\\e"},
    {"Vb,Rd", "V\\tb,Rd\\e"},
    {"Npl,Rd", "N\\tpl,Rd\\e"},
    {"Ncr", "N\\tcr\\e"},
    {"M,N,Rd", "M\\tN,Rd\\e"},
    {"M,Ed", "M\\tEd\\e"},
    {"M,Rd", "M\\tRd\\e"},
    {"V,Ed", "V\\tEd\\e"},
    {"N,Ed", "N\\tEd\\e"},
    {"Nb,Rd", "N\\tb,Rd\\e"},
    {"M,V,Rd", "M\\tV,Rd\\e"},
    {"sig,Rd", "\\2s\\e\\tRd\\e"},
    {"sig,Ed", "\\2s\\e\\tEd\\e"},
    {"tau,Rd", "\\2t\\e\\tRd\\e"},
    {"tau,Ed", "\\2t\\e\\tEd\\e"},
    {"sig,1", "\\2s\\e\\t1\\e"},
    {"tau,1", "\\2t\\e\\t1\\e"},
    {"sig,V", "\\2s\\e\\tV\\e"},
    {"S,1", "S\\t1\\e"},
    {"h,w", "h\\tw\\e"},
};

}  // namespace

std::string t_bodin_en1993::legendenmarkup(const std::string& zeile) {
  std::string s = zeile;
  for (const ersetzung& e : ersetzungen) {
    const std::string roh = e.roh;
    // The search restarts at the front each time, which finds the next occurrence because the
    // replaced one no longer matches. The bound limits each entry to 21 replacements per line.
    for (int n = 0; n < 21; ++n) {
      size_t k = s.find(roh);
      if (k == std::string::npos) break;
      s.replace(k, roh.size(), e.markup);
    }
  }
  return s;
}

std::string t_bodin_en1993::gettext(int32_t it, bool fuerlegende) const {
  // Line numbers start at 1 while the stored list starts at 0; a number outside the list gives an
  // empty text.
  if (it < 1 || it > getanztextzeilen()) return std::string();
  const std::string& s = textefuerlegende.lines[static_cast<size_t>(it - 1)];
  return fuerlegende ? legendenmarkup(s) : s;
}

void t_bodin_en1993::legendeinsklemmbrett() {
  if (textefuerlegende.Count() == 0) {
    fehlermeldung("Nichts vorhanden !", false);
    return;
  }
  if (bodin_zeilenkopieren) bodin_zeilenkopieren(textefuerlegende.lines);
}

// The result lines to the line printer, already in the user's language.
void t_bodin_en1993::print() {
  if (!bodin_zeiledrucken) return;
  // Raw text is printed only if the hook is set and answers true; without the hook the lines go
  // out with markup.
  const bool fuerlegende = !(bodin_druckroh && bodin_druckroh());
  for (int32_t i = 1; i <= getanztextzeilen(); ++i) bodin_zeiledrucken(gettext(i, fuerlegende), true);
}

// ---------------------------------------------------------------- data-file block

// The value line of a profile in the profile file and the data file.
std::string bodinwertezeile(const rbohltraeger_1993& p, int32_t rohrkennung) {
  std::string s;
  // Twelve words in fixed order: seven values, three wider ones, the type and the steel grades.
  // bodinwertelesen picks them by position, so both must change together. ctw_wert_flansch and the
  // name are not part of the line.
  for (double v : {p.ctw_wert_steg, p.breite_bohle, p.hoehe, p.t_flansch, p.t_steg, p.radius, p.flaeche})
    s += reellzahltext(10, 4, v) + " ";
  for (double v : {p.wider_el, p.wider_pl, p.traegy}) s += reellzahltext(12, 4, v) + " ";
  s += ganzzahltext(p.dpt_oder_rohr == dpu_rohr ? rohrkennung : 0, 0) + " " + ganzzahltext(p.mystahlsorten, 0);
  return s;
}

bool bodinwertelesen(const std::string& zeile, rbohltraeger_1993& p) {
  std::vector<std::string> w = woerter(zeile);
  if (w.size() < 12) return false;
  // All words are converted before the first assignment, so a false return leaves p as it was.
  // Words after the twelfth are ignored.
  double v[10];
  for (size_t k = 0; k < 10; ++k)
    if (!textzureell(w[k], v[k], false)) return false;
  int32_t typ = 0, sorten = 0;
  if (!textzuganzzahl(w[10], typ, false) || !textzuganzzahl(w[11], sorten, false)) return false;
  p.ctw_wert_steg = v[0];
  p.breite_bohle = v[1];
  p.hoehe = v[2];
  p.t_flansch = v[3];
  p.t_steg = v[4];
  p.radius = v[5];
  p.flaeche = v[6];
  p.wider_el = v[7];
  p.wider_pl = v[8];
  p.traegy = v[9];
  // Any number but 0 means a tube, so the 1 of the data file and the 2 of the profile file both
  // read correctly.
  p.dpt_oder_rohr = typ != 0 ? dpu_rohr : dpt_bohl;
  p.mystahlsorten = sorten;
  return true;
}

// The design dialog's bounds (buckling lengths and partial factors above 0,
// its lists of grades); forces within a range far beyond any post.
tfelder stahlblockfelder(t_bodin_en1993& b, int32_t& klasse2) {
  constexpr double e = 1e12;
  tfelder t;
  // The order of these calls is the layout of the block for saving and loading alike; moving a
  // field makes existing files unreadable.
  t.zeile('#')
      .ganz(b.nrprofil, "Profilnummer", 0, t_bodin_en1993::maxprofile)
      .schalter(b.optimalesprofilfinden, "Optimales Profil finden")
      .ohneraute([&b](const std::string& z) {
        b.nrprofil = ganzwort(trimmeleerzeichen(z), "Profilnummer", 0, t_bodin_en1993::maxprofile);
      })
      .ganz(b.nrstahlguete, "Stahlgüte", 1, 6)
      .schalter(klasse2, "Querschnittsklasse 1 bzw. 2 plastisch")
      .reell(b.moment_d, "Moment", -e, e)
      .reell(b.querkraft_d, "Querkraft", -e, e)
      .reell(b.normalkraft_d, "Normalkraft", -e, e)
      .reell(b.knicklaenge, "Knicklänge", 0.0, 1e4).offen(true)
      .reell(b.gamma_m0, "gamma,M0", 0.0, 100.0).offen(true)
      .reell(b.gamma_m1, "gamma,M1", 0.0, 100.0).offen(true);
  // p refers into b, and the functions below keep using it after this one has returned. The table
  // must therefore not outlive b.
  rbohltraeger_1993& p = b.aktbohltraeger_1993;
  // The profile: its name (leading blanks dropped), then its values.
  t.block([&p](plat::TextFile& f) { f.writeLine(p.name); },
          [&p](plat::TextFile& f) { p.name = bodintabelle::profilname(f.readLine()); });
  t.block([&p](plat::TextFile& f) { f.writeLine(bodinwertezeile(p, 1)); },
          [&p](plat::TextFile& f) {
            // Starting from p keeps the name that the block before has just read, since the value
            // line does not carry it.
            rbohltraeger_1993 q = p;
            if (!bodinwertelesen(f.readLine(), q)) dateiungeeignet("Profilwerte");
            // Held as the save writes them back: otherwise a value with more
            // digits than written finds no equal in the table on the next
            // load and the profile is added again each time.
            rbohltraeger_1993 geschrieben = q;
            // The height, for example, is compared exactly: 300.00004 is written as 300.0000, so
            // it must be held as 300.0 to match its table row later.
            if (bodinwertelesen(bodinwertezeile(q, 1), geschrieben)) q = geschrieben;
            p = q;
          });
  // Three design situations; a file may name more, which are passed over.
  t.block(
      [&b](plat::TextFile& f) {
        f.writeLine("3");
        for (size_t i = 1; i <= 3; ++i)
          f.writeLine(dateireell(b.moment_d_arr[i]) + " " + dateireell(b.querkraft_d_arr[i]) + " " +
                      dateireell(b.normalkraft_d_arr[i]) + " " + dateireell(b.knicklaenge_arr[i]));
      },
      [&b](plat::TextFile& f) {
        const int32_t anz = ganzwort(zeilenwoerter(f, 1)[0], "Anzahl der Bemessungssituationen", 0, 1000);
        // Index 0 stays unused. A file with two situations leaves index 3 at 0.0; one with five
        // has its fourth and fifth line read and dropped, so that the result lines after them are
        // found.
        std::vector<double> m(4, 0.0), v(4, 0.0), n(4, 0.0), l(4, 0.0);
        for (int32_t i = 1; i <= anz; ++i) {
          if (i > 3) {
            f.readLine();
            continue;
          }
          const std::vector<std::string> w = zeilenwoerter(f, 4);
          const size_t k = static_cast<size_t>(i);
          m[k] = reellwort(w[0], "Moment", -1e12, 1e12);
          v[k] = reellwort(w[1], "Querkraft", -1e12, 1e12);
          n[k] = reellwort(w[2], "Normalkraft", -1e12, 1e12);
          l[k] = reellwort(w[3], "Knicklänge", 0.0, 1e4);
        }
        b.moment_d_arr = m;
        b.querkraft_d_arr = v;
        b.normalkraft_d_arr = n;
        b.knicklaenge_arr = l;
      });
  t.textliste(b.textefuerlegende.lines, "Anzahl der Ergebniszeilen", 100000);
  return t;
}

bool t_bodin_en1993::save(plat::TextFile& f) const {
  t_bodin_en1993& b = const_cast<t_bodin_en1993&>(*this);  // the table only reads it here
  // The table needs an int32_t to refer to, so the value passes through a local here, and load
  // narrows it back to uint8_t.
  int32_t klasse2 = klasse2profil_pl_el;
  stahlblockfelder(b, klasse2).schreiben(f);
  return true;
}

bool t_bodin_en1993::load(plat::TextFile& f) {
  // Everything is read into a copy first: a block that breaks off changes nothing.
  t_bodin_en1993 n = *this;
  // Clears what the value line does not carry, such as ctw_wert_flansch, so that nothing of the
  // previous profile remains.
  n.aktbohltraeger_1993 = rbohltraeger_1993();
  int32_t klasse2 = 5;
  stahlblockfelder(n, klasse2).lesen(f);
  const rbohltraeger_1993& p = n.aktbohltraeger_1993;

  tabellepruefen(n.anzbohltraeger_EN_1993, n.bohltraeger_1993);
  // The row number from the file is not relied on, because the table may have changed since; the
  // row is searched by its values and nrprofil is set from the result.
  int32_t gefunden = 0;
  for (int32_t r = 1; r <= n.anzbohltraeger_EN_1993 && gefunden == 0; ++r)
    if (sindgleich(n.bohltraeger_1993[static_cast<size_t>(r)], p)) gefunden = r;
  if (gefunden == 0) {
    // Its profile joins the table, which stays within what its file may hold.
    if (n.anzbohltraeger_EN_1993 >= maxprofile) dateiungeeignet("Profiltabelle voll");
    n.bohltraeger_1993.push_back(p);
    // Row 0 is a filler, so the count is one less than the size and also the number of the row
    // just added.
    n.anzbohltraeger_EN_1993 = static_cast<int32_t>(n.bohltraeger_1993.size()) - 1;
    gefunden = n.anzbohltraeger_EN_1993;
  }
  n.klasse2profil_pl_el = static_cast<uint8_t>(klasse2);
  n.nrprofil = std::clamp(gefunden, 1, n.anzbohltraeger_EN_1993);
  *this = std::move(n);
  return true;
}
