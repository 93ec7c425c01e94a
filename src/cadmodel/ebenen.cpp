/*
 * Answers questions about the 20 layers, such as bit tests and dialog texts, and carries the
 * font-set table that ties a drawing's texts to font slots. For writing, textschriftslotmerken
 * collects the slots that texts use, and zeichensaetzeschreiben writes the slots that gelistet
 * accepts. For reading, zeichensaetzelesen takes in the whole table, then looks for a slot for
 * each entry and records old to new slot in zuordnung. The slots live in the shared arrays
 * schriftvektor and schriftlogfont, which reading changes in place. Reader and writer must agree
 * line for line on the layout.
 */
#include "cadmodel/ebenen.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <vector>

#include "cadmodel/objekt.h"
#include "plot/texte.h"
#include "util/dateifelder.h"
#include "util/dateitext.h"
#include "util/globale.h"
#include "util/meldung.h"
#include "util/schriftslots.h"
#include "util/systemabfragen.h"
#include "util/uebersetzer.h"
#include "util/zahltext.h"

// Layer 1 is bit 0 and layer 20 is bit 19, so layer 3 has mask 4. Index 0 keeps the mask 0, which
// matches no layer set.
std::array<int32_t, ebenenanzahl + 1> ebenenbits = [] {
  std::array<int32_t, ebenenanzahl + 1> b{};
  for (int32_t i = 1; i <= ebenenanzahl; ++i) b[static_cast<size_t>(i)] = int32_t{1} << (i - 1);
  return b;
}();

// The range test comes before the lookup, since nr indexes the array: 0, negative numbers and 21
// give false. With bits = 5, layers 1 and 3 are set and layer 2 is not.
bool ebenebitgesetzt(int32_t bits, int32_t nr) {
  return nr >= 1 && nr <= ebenenanzahl && (bits & ebenenbits[static_cast<size_t>(nr)]) != 0;
}

void ebenennummertext(int32_t nr, std::string& s) {
  s = mincadversion == 1 ? std::string() : "   #" + ganzzahltext(nr, 0);
}

void ebenenauswahlliste(std::string& s) {
  s.clear();
  if (mincadversion == 1) return;
  std::string ebene = uebersetzedialog("Ebene ");
  for (int32_t i = 1; i <= ebenenanzahl; ++i) s += ebene + ganzzahltext(i, 0) + "|";
}

int32_t ebenenlistenhoehe() { return mincadversion == 1 ? 100 : 300; }

bool zeichentastegedrueckt() { return mincadversion == 2 ? linksshiftgedrueckt() : shiftgedrueckt(); }
bool xtastegedrueckt() { return xgedrueckt() && mincadversion > 1; }
bool ytastegedrueckt() { return ygedrueckt() && mincadversion > 1; }

// ---------------------------------------------------------------- font-set table

namespace {

bool inbenutzung(int n) {
  return schriftvektor[static_cast<size_t>(n)] && schriftvektor[static_cast<size_t>(n)]->charsetgeladen;
}

bool nurname(int n) { return schriftvektor[static_cast<size_t>(n)] && schriftvektor[static_cast<size_t>(n)]->nurname; }

// Count and table both choose their slots through this test, so the number in the head line fits
// the entries that follow. A loaded slot passes by itself; one known by name alone needs a text
// that uses it.
bool gelistet(int n, const tschriftslotmenge& benutzt) {
  return inbenutzung(n) || (nurname(n) && benutzt[static_cast<size_t>(n)]);
}

// Both kinds of separator count, so a Windows path is cut on any platform: C:\fonts\a.chr gives
// a.chr. A name without a folder comes back unchanged, one ending in a separator comes back empty.
std::string ohnepfad(const std::string& name) {
  size_t p = name.find_last_of("\\/");
  return p == std::string::npos ? name : name.substr(p + 1);
}

std::string klein(std::string s) {
  // The cast to unsigned char matters: std::tolower is undefined for negative values other than
  // EOF, which letters outside ASCII can have where char is signed.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

}  // namespace

bool schriftslotinbenutzung(int n) { return n >= 0 && n < schriftslotanzahl && inbenutzung(n); }
std::string schriftnameohnepfad(const std::string& name) { return ohnepfad(name); }
bool schriftnamengleich(const std::string& a, const std::string& b) { return klein(a) == klein(b); }
bool schriftslotnimmt(int32_t gespeichert, int slot) { return (slot == 1) == (gespeichert == 1); }

namespace {

// The leading integer after blanks; 0 when there is none.
int32_t fuehrendezahl(const std::string& s, size_t& pos) {
  while (pos < s.size() && s[pos] == ' ') ++pos;
  int32_t v = 0;
  auto r = std::from_chars(s.data() + pos, s.data() + s.size(), v);
  // Text that is no number, or a number too large for 32 bits, gives 0 and leaves pos before it.
  // Further calls on the same line then stop at the same place and give 0 again.
  if (r.ec != std::errc()) return 0;
  pos = static_cast<size_t>(r.ptr - s.data());
  return v;
}
int32_t fuehrendezahl(const std::string& s) {
  size_t pos = 0;
  return fuehrendezahl(s, pos);
}

std::string logfontzeile(const plat::LogFont& lf) {
  // The order is the file format: zeichensaetzelesen takes the first five numbers as the wide
  // fields and the other eight as bytes, in this same sequence.
  const int32_t w[13] = {lf.lfHeight,     lf.lfWidth,        lf.lfEscapement,     lf.lfOrientation, lf.lfWeight,
                         lf.lfItalic,     lf.lfUnderline,    lf.lfStrikeOut,      lf.lfCharSet,     lf.lfOutPrecision,
                         lf.lfClipPrecision, lf.lfQuality, lf.lfPitchAndFamily};
  std::string z;
  for (int i = 0; i < 13; ++i) {
    if (i) z += ' ';
    z += ganzzahltext(w[i], 0);
  }
  return z;
}

struct Eintrag {
  int32_t nr = 0;
  std::string name;
  int32_t artset = 0;
  plat::LogFont lf;
};

}  // namespace

void textschriftslotmerken(const tobjekt_mincad& o, tschriftslotmenge& benutzt) {
  if (o.isttext() && o.texte->chsetnr < schriftslotanzahl) benutzt[o.texte->chsetnr] = true;
}

int32_t zeichensaetzeanzahl(const tschriftslotmenge& benutzt) {
  int32_t anzahl = 0;
  for (int n = 0; n < schriftslotanzahl; ++n)
    if (gelistet(n, benutzt)) ++anzahl;
  return anzahl;
}

void zeichensaetzeschreiben(plat::TextFile& f, const tschriftslotmenge& benutzt) {
  const int32_t anzahl = zeichensaetzeanzahl(benutzt);
  // The # tells the reader that the table has the newer form, in which weight and slant of a font
  // count when slots are compared.
  f.writeLine(ganzzahltext(anzahl, 0) + "   #");
  for (int n = 0; n < schriftslotanzahl; ++n) {
    if (!gelistet(n, benutzt)) continue;
    const t_char_vec& v = *schriftvektor[static_cast<size_t>(n)];
    f.writeLine(ganzzahltext(n, 0) + " Nummer des Zeichensatznamens");
    f.writeLine(pfadzeile(ohnepfad(v.charname)));
    f.writeLine(ganzzahltext(v.artset, 0) + "  Artset");
    if (v.artset == 1) {
      const auto& lf = schriftlogfont[static_cast<size_t>(n)];
      f.writeLine(logfontzeile(lf ? *lf : plat::LogFont()));
    } else {
      // The reader takes four lines per entry whatever the artset, so an entry without font data
      // still needs this one.
      f.writeLine(" ");
    }
  }
}

bool zeichensaetzelesen(plat::TextFile& f, const std::string& dateiname, tzeichensatzzuordnung& zuordnung,
                        int32_t& zeilen) {
  std::string kopf = f.readLine();
  size_t raute = kopf.find('#');
  bool neueform = raute != std::string::npos;
  if (neueform) kopf.erase(raute);
  int32_t anzahl = fuehrendezahl(kopf);
  zeilen = 1;

  // All entries are read before any slot changes, so an error while reading leaves the fonts as
  // they were.
  std::vector<Eintrag> eintraege;
  for (int32_t i = 0; i < anzahl; ++i) {
    Eintrag e;
    e.nr = fuehrendezahl(f.readLine());
    // A font's face or a stroke font's file.
    e.name = textwort(pfadausdatei(textwort(f.readLine(), "Zeichensatzname", pfadzeilengrenze)), "Zeichensatzname",
                      pfadgrenze);
    e.artset = fuehrendezahl(f.readLine());
    std::string d = f.readLine();
    zeilen += 4;
    if (e.artset == 1) {
      size_t pos = 0;
      int32_t w[13];
      for (int32_t& x : w) x = fuehrendezahl(d, pos);
      e.lf.lfHeight = w[0];
      e.lf.lfWidth = w[1];
      e.lf.lfEscapement = w[2];
      e.lf.lfOrientation = w[3];
      e.lf.lfWeight = w[4];
      uint8_t* bytes[8] = {&e.lf.lfItalic,       &e.lf.lfUnderline,     &e.lf.lfStrikeOut, &e.lf.lfCharSet,
                           &e.lf.lfOutPrecision, &e.lf.lfClipPrecision, &e.lf.lfQuality,   &e.lf.lfPitchAndFamily};
      for (int j = 0; j < 8; ++j) *bytes[j] = static_cast<uint8_t>(w[5 + j]);
    }
    // nr later indexes zuordnung, hence the check; the four lines of a skipped entry are consumed
    // and counted all the same.
    if (e.nr >= 0 && e.nr < schriftslotanzahl) eintraege.push_back(e);
  }

  // A font kept by its name takes its slot as a loaded one does. Slots 0
  // and 1 hold the standard fonts, whatever other slot holds the same font.
  std::array<bool, schriftslotanzahl> belegt{};
  for (int n = 0; n < schriftslotanzahl; ++n) {
    if (!schriftslotvergeben(n)) continue;
    std::string name = klein(schriftvektor[static_cast<size_t>(n)]->charname);
    bool doppelt = false;
    for (int m = 2; m < schriftslotanzahl && n >= 2; ++m)
      if (m != n && schriftslotvergeben(m) && klein(schriftvektor[static_cast<size_t>(m)]->charname) == name)
        doppelt = true;
    belegt[static_cast<size_t>(n)] = !doppelt;
  }
  // The first slot not taken; leer: one of 2..25 that holds no font at all,
  // for a font kept by its name, which unloads whatever the slot holds.
  auto freierslot = [&](bool leer) {
    for (int j = leer ? 2 : 0; j < schriftslotanzahl; ++j)
      if (!belegt[static_cast<size_t>(j)] && (!leer || !schriftslotvergeben(j))) return j;
    return -1;
  };

  bool ok = true;
  for (const Eintrag& e : eintraege) {
    std::string gesucht = klein(e.name);
    int32_t treffer = -1;
    for (int j = 0; j < schriftslotanzahl && treffer < 0; ++j) {
      if (!inbenutzung(j) || !schriftslotnimmt(e.nr, j) ||
          klein(ohnepfad(schriftvektor[static_cast<size_t>(j)]->charname)) != gesucht)
        continue;
      const auto& lf = schriftlogfont[static_cast<size_t>(j)];
      // Besides the name, slant and weight decide whether a loaded Windows font fits: a stored
      // weight of 700 passes over a slot with 400. A stored weight of 10 takes any weight and sets
      // the slot to 400. Tables without the # skip this test.
      if (neueform && schriftvektor[static_cast<size_t>(j)]->artset == 1 && lf) {
        if (lf->lfItalic != e.lf.lfItalic) continue;
        if (e.lf.lfWeight == 10)
          lf->lfWeight = 400;
        else if (lf->lfWeight != e.lf.lfWeight)
          continue;
      }
      treffer = j;
    }
    if (treffer >= 0) {
      // The height, which no text record carries, as the file gave it: a
      // save writes the line again as it was.
      const auto& lf = schriftlogfont[static_cast<size_t>(treffer)];
      if (e.artset == 1 && schriftvektor[static_cast<size_t>(treffer)]->artset == 1 && lf) lf->lfHeight = e.lf.lfHeight;
      // Taken from here on, so freierslot cannot hand it to a later entry of this table.
      belegt[static_cast<size_t>(treffer)] = true;
      zuordnung[static_cast<size_t>(e.nr)] = treffer;
      continue;
    }
    // Else a stroke font kept by its name, which this load may find. Only
    // the file name counts: a stored name never reaches other folders.
    const std::string datei = ohnepfad(e.name);
    for (int j = 0; j < schriftslotanzahl && treffer < 0 && e.artset == 0; ++j)
      if (nurname(j) && klein(schriftvektor[static_cast<size_t>(j)]->charname) == klein(datei)) treffer = j;
    if (treffer < 0 && e.artset != 0) {
      const int32_t frei = freierslot(false);
      // Entries not yet handled keep what the caller put into zuordnung.
      if (frei < 0) return false;
      belegt[static_cast<size_t>(frei)] = true;
      zuordnung[static_cast<size_t>(e.nr)] = frei;
      size_t s = static_cast<size_t>(frei);
      if (!schriftlogfont[s]) schriftslotstandard(frei);
      logfontsetzen(*schriftlogfont[s], e.lf, e.name);
      if (!schriftvektor[s]) schriftvektor[s] = std::make_unique<t_char_vec>();
      t_char_vec& v = *schriftvektor[s];
      v.charname = e.name;
      v.sperrung = 0;
      v.charsetgeladen = true;
      v.nurname = false;
      v.artset = 1;
      continue;
    }
    // A stroke font, new or so far kept by its name.
    std::string ordner = std::filesystem::path(dateiname).parent_path().string();
    if (!ordner.empty() && ordner.back() != '/') ordner += '/';
    // The first hit wins, in the order program folder, start folder, folder of the drawing. The
    // first two are joined without adding a separator, so they have to bring their own.
    const std::string orte[3] = {programmordner + datei, startordner + datei, ordner + datei};
    std::string pfad;
    for (const std::string& o : orte) {
      std::error_code ec;
      // With the error_code a missing or unreachable folder counts as not found and throws
      // nothing.
      if (std::filesystem::is_regular_file(o, ec)) {
        pfad = o;
        break;
      }
    }
    const int32_t slot = treffer >= 0 ? treffer : freierslot(pfad.empty());
    if (slot < 0) return false;
    belegt[static_cast<size_t>(slot)] = true;
    zuordnung[static_cast<size_t>(e.nr)] = slot;
    // Its texts are drawn in another font: the user is told which. The slot
    // keeps the name, so that the next save names the font again.
    if (pfad.empty()) {
      dialogmeldungton("Fehler", mitgenannterdatei("Zeichensatz|" + datei + "|nicht gefunden!") + "|", "OK      |", 1,
                       1);
      if (treffer < 0) schriftslotnurname(slot, datei);
      ok = false;
    } else if (!zeichensatzladennr(false, slot, pfad)) {
      // If the slot holds a loaded font even after the failure, that font stays; otherwise the
      // name is kept. Either way the loop goes on, so the other entries are still mapped.
      if (!inbenutzung(slot)) schriftslotnurname(slot, datei);
      ok = false;
    }
  }
  return ok;
}
