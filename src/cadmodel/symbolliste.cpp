/*
 * Reads the hatch-symbol library line by line and keeps the symbol numbers in the drawing matched
 * to it when another library is loaded. A file or a text in memory each supply a line source to
 * lesen, which fills a list of its own and counts the lines for the error message. TSymbolliste
 * swaps that list into eintraege only after a full read. neuesymboldateiladen then renumbers the
 * objects by name, for which it must save the old names before the swap.
 */
#include "cadmodel/symbolliste.h"

#include <exception>
#include <functional>

#include "cadmodel/objekt.h"
#include "cadmodel/objektliste.h"
#include "platform/codec.h"
#include "platform/textfile.h"
#include "util/dateidialoge.h"
#include "util/dateien.h"
#include "util/dateifelder.h"
#include "util/gutil.h"
#include "util/meldung.h"
#include "util/zahltext.h"

namespace {

const std::string symboldateiname = "MiniCadSymbols.syb";
// Far beyond any sensible library; a count above them is a damaged file,
// not a reason to reserve memory.
constexpr int32_t maxsymbole = 100000, maxsegmente = 1000000;

// Next line into z; false at the end.
using tzeilenquelle = std::function<bool(std::string&)>;

struct Lesefehler {};

// The blank-separated integers of a line, exactly n of them.
std::vector<int32_t> ganzzahlen(const std::string& zeile, size_t n) {
  std::vector<int32_t> v;
  size_t i = 0;
  while (i < zeile.size()) {
    while (i < zeile.size() && (zeile[i] == ' ' || zeile[i] == '\t')) ++i;
    // Reached after trailing blanks; without it an empty word would go to the number conversion.
    if (i >= zeile.size()) break;
    size_t e = i;
    while (e < zeile.size() && zeile[e] != ' ' && zeile[e] != '\t') ++e;
    int32_t w = 0;
    if (!textzuganzzahl(zeile.substr(i, e - i), w, false)) throw Lesefehler{};
    v.push_back(w);
    i = e;
  }
  if (v.size() != n) throw Lesefehler{};
  return v;
}

tsymbollesefehler lesen(const tzeilenquelle& quelle, std::vector<tcollecschraffsymbol>& liste, int64_t& zeile) {
  liste.clear();
  zeile = 0;
  std::string z;
  auto naechste = [&]() -> const std::string& {
    ++zeile;
    if (!quelle(z)) throw Lesefehler{};
    return z;
  };
  try {
    const std::string kopf = naechste();
    if (kopf != "Symbol V. 1" && kopf != "Symbol V. 2") return tsymbollesefehler::kopf;
    const int32_t n = ganzzahlen(naechste(), 1)[0];
    if (n < 0 || n > maxsymbole) throw Lesefehler{};
    for (int32_t k = 0; k < n; ++k) {
      tcollecschraffsymbol e;
      e.name = naechste();
      // A name no list of the dialogs could show.
      if (!textzulang(e.name, "Symbolname").empty()) throw Lesefehler{};
      std::vector<int32_t> r = ganzzahlen(naechste(), 2);
      e.sym.xra = r[0];
      e.sym.yra = r[1];
      e.sym.anzs = ganzzahlen(naechste(), 1)[0];
      if (e.sym.anzs < 0 || e.sym.anzs > maxsegmente) throw Lesefehler{};
      // Segments count from 1 and slot 0 stays zero: anzs = 2 gives arrays of 3 with 1 and 2
      // filled, and anzs = 0 still gives one element.
      const size_t m = static_cast<size_t>(e.sym.anzs) + 1;
      e.sym.x1.assign(m, 0);
      e.sym.y1.assign(m, 0);
      e.sym.x2.assign(m, 0);
      e.sym.y2.assign(m, 0);
      for (size_t i = 1; i < m; ++i) {
        std::vector<int32_t> s = ganzzahlen(naechste(), 4);
        e.sym.x1[i] = s[0];
        e.sym.y1[i] = s[1];
        e.sym.x2[i] = s[2];
        e.sym.y2[i] = s[3];
      }
      liste.push_back(std::move(e));
    }
  } catch (const Lesefehler&) {
    // Symbols read before the fault are dropped too, so a caller gets the whole library or
    // nothing.
    liste.clear();
    return tsymbollesefehler::inhalt;
  }
  return tsymbollesefehler::keiner;
}

}  // namespace

tsymbollesefehler symboltextlesen(const std::string& text, std::vector<tcollecschraffsymbol>& liste, int64_t& zeile) {
  size_t pos = 0;
  return lesen(
      [&](std::string& z) {
        if (pos >= text.size()) return false;
        size_t e = text.find_first_of("\r\n", pos);
        if (e == std::string::npos) e = text.size();
        z = plat::cp1252ToUtf8(std::string_view(text).substr(pos, e - pos));
        pos = e;
        // CR LF, a lone CR and a lone LF each end one line. Skipping just one break keeps empty
        // lines, so the line count stays right.
        if (pos < text.size() && text[pos] == '\r') ++pos;
        if (pos < text.size() && text[pos] == '\n') ++pos;
        return true;
      },
      liste, zeile);
}

tsymbollesefehler symboldateilesen(const std::string& datei, std::vector<tcollecschraffsymbol>& liste,
                                   int64_t& zeile) {
  liste.clear();
  zeile = 0;
  if (!dateiexistiert(datei)) return tsymbollesefehler::fehlt;
  try {
    plat::TextFile f;
    f.openRead(datei);
    return lesen(
        [&](std::string& z) {
          if (f.eof()) return false;
          z = f.readLine();
          return true;
        },
        liste, zeile);
  } catch (const std::exception&) {
    liste.clear();
    // zeile is raised just before each read, so 0 here means that opening failed, while a higher
    // number means that reading broke off at that line.
    return zeile == 0 ? tsymbollesefehler::fehlt : tsymbollesefehler::inhalt;
  }
}

const tschraffsymbol* TSymbolliste::symbol(int32_t nr) const {
  if (nr < 1 || nr > count()) return nullptr;
  // Points into eintraege, so the pointer must not be kept across adding, clearing or loading.
  return &eintraege[static_cast<size_t>(nr - 1)].sym;
}

std::string TSymbolliste::name(int32_t nr) const {
  if (nr < 1 || nr > count()) return {};
  return eintraege[static_cast<size_t>(nr - 1)].name;
}

int32_t TSymbolliste::addsymbol(const tcollecschraffsymbol& e) {
  eintraege.push_back(e);
  // One less than the number that symbol() and name() take: the first entry returns 0 but is
  // number 1.
  return count() - 1;
}

bool TSymbolliste::laden(const std::string& datei) {
  std::vector<tcollecschraffsymbol> neu;
  int64_t zeile = 0;
  if (symboldateilesen(datei, neu, zeile) != tsymbollesefehler::keiner) return false;
  eintraege.swap(neu);
  return true;
}

void TSymbolliste::create() {
  try {
    // Needed because laden keeps the old entries when it fails.
    Clear();
    std::string p, a, s;
    holeprogrammordner(p);
    holeaktuellenordner(a);
    holewindowsordner(s);
    dataname.clear();
    for (const std::string& o : {p, a, s}) {
      if (o.empty()) continue;
      // The first folder holding the file wins. When none does, dataname keeps the last path tried
      // and laden returns false.
      dataname = o + symboldateiname;
      if (dateiexistiert(dataname)) break;
    }
    datapfad = dataname;
    laden(dataname);
  } catch (...) {
    Clear();  // at start-up a library that cannot be read is no library
  }
}

bool TSymbolliste::laodnew() {
  std::string pfad = verzeichnisteil(dataname) + "*.syb", name = dataname;
  if (!dateiwaehlen(pfad, name)) return false;
  // Set before reading, so dataname names the chosen file even if the read fails and the old
  // entries stay.
  dataname = name;
  std::vector<tcollecschraffsymbol> neu;
  int64_t zeile = 0;
  switch (symboldateilesen(dataname, neu, zeile)) {
    case tsymbollesefehler::keiner: eintraege.swap(neu); return true;
    case tsymbollesefehler::inhalt:
      fehlermeldung("Symbol-Datei fehlerhaft (Zeile " + ganzzahltext(static_cast<int32_t>(zeile)) + "):|" + dataname,
                    true);
      return false;
    default: return false;
  }
}

void symbolnummernerneuern(TObjektliste& liste, const std::vector<std::string>& altenamen) {
  // Goes from old number to old name to new number; 0 means no match. With old names Sand, Kies
  // and a new library holding only Kies, 2 becomes 1 and 1 becomes 0.
  auto neuenummer = [&](int32_t alt) {
    if (alt < 1 || alt > static_cast<int32_t>(altenamen.size())) return 0;
    const std::string n = trimmeleerzeichen(altenamen[static_cast<size_t>(alt - 1)]);
    for (int32_t k = 1; k <= mysymbolliste.count(); ++k)
      if (trimmeleerzeichen(mysymbolliste.name(k)) == n) return k;
    return 0;
  };
  auto erneuern = [&](auto& art, int32_t& symbolnr) {
    // Only kinds above 3 use a symbol, so other kinds get number 0. The number is settled first
    // because the next line needs it to tell whether the hatching must go.
    symbolnr = art > 3 ? neuenummer(symbolnr) : 0;
    if (art > 3 && symbolnr == 0) art = 0;
  };
  for (int32_t i = 0; i < liste.Count(); ++i) {
    tobjekt_mincad* o = liste.get(i);
    if (!o) continue;
    if (o->art == cl_poly_ && o->polyg) erneuern(o->polyg->schraffieren, o->polyg->symbolnr);
    if (o->art == cl_bezier_ && o->bezier) erneuern(o->bezier->bezschraffieren, o->bezier->symbolnr);
  }
}

bool neuesymboldateiladen(TObjektliste& liste) {
  std::vector<std::string> alt;
  for (int32_t k = 1; k <= mysymbolliste.count(); ++k) alt.push_back(mysymbolliste.name(k));
  // On cancel or a failed read the old library is still in place, so the objects must keep their
  // numbers.
  if (!mysymbolliste.laodnew()) return false;
  symbolnummernerneuern(liste, alt);
  return true;
}
