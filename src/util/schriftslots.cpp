/*
 * Turns the description in each font slot into a device font and a set of metrics, all held in
 * parallel arrays indexed by slot number. A description gets the device's height and direction,
 * then the pitch, and the result is looked up in a store of fonts before it is selected into
 * aktdc. Measuring takes a separate path: it ignores height and direction and shares one kept
 * result among slots with the same face. Selection has to come before measuring, because the
 * slot's name is read back from the context. The rest reads and writes slots as text records and
 * saves or restores the table.
 */
#include "util/schriftslots.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <iterator>
#include <map>
#include <string_view>
#include <tuple>

#include "util/dateifelder.h"
#include "util/globale.h"
#include "util/stifte.h"
#include "util/zeilentext.h"

std::array<std::unique_ptr<plat::LogFont>, schriftslotanzahl> schriftlogfont;
std::array<std::unique_ptr<t_char_vec>, schriftslotanzahl> schriftvektor;
// One font per slot, made outside the store, so it can stay selected while the store's fonts are
// deleted.
std::array<plat::Hfont, schriftslotanzahl> schriftgrundhandle{};
// Borrowed from the store, which owns these fonts; a slot only forgets its handle and does not
// delete it.
std::array<plat::Hfont, schriftslotanzahl> schrifthandle{};
std::array<tschriftmass*, schriftslotanzahl> schriftbreiten{};
std::array<bool, schriftslotanzahl> schriftvermessen{};
std::array<int32_t, schriftslotanzahl> schriftascent{};
std::array<double, schriftslotanzahl> schrifthoehenfaktor{};
std::array<double, schriftslotanzahl> schriftgrundlinie{};
std::array<double, schriftslotanzahl> schriftmassfaktor{};
std::vector<std::string> schriftnamen;
std::array<tschriftgeraet, schriftslotanzahl> schriftgeraet{};

namespace {

// The unit's start-up: slot 0 always has a description.
const bool slotsangelegt = (schriftslotsinit(), true);

plat::LogFont standardbeschreibung() {
  plat::LogFont lf;
  lf.lfHeight = schriftgrundhoehe;
  lf.lfWidth = 0;
  lf.lfEscapement = 0;
  lf.lfOrientation = 0;
  lf.lfWeight = 400;
  lf.lfPitchAndFamily = 34;
  lf.lfFaceName = "Arial";
  return lf;
}

// The description as it is measured: at the cell height, unturned.
plat::LogFont messbeschreibung(const plat::LogFont& lf) {
  plat::LogFont m = lf;
  m.lfHeight = schriftgrundhoehe;
  m.lfScale = 1.0;
  m.lfEscapement = 0;
  m.lfOrientation = 0;
  return m;
}

// Height, scale and direction are left out because messbeschreibung has already fixed them. The
// separator keeps neighbouring parts apart: without it, width 1 with weight 2 and a width of 12
// would begin alike.
std::string messschluessel(const plat::LogFont& lf) {
  std::string k = lf.lfFaceName;
  for (int32_t v : {lf.lfWidth, lf.lfWeight, int32_t(lf.lfItalic), int32_t(lf.lfUnderline), int32_t(lf.lfStrikeOut),
                    int32_t(lf.lfCharSet), int32_t(lf.lfOutPrecision), int32_t(lf.lfClipPrecision),
                    int32_t(lf.lfQuality), int32_t(lf.lfPitchAndFamily)}) {
    k += '\x1f';
    k += std::to_string(v);
  }
  return k;
}

// Parses one decimal integer in [lo, hi]; false otherwise.
bool ganzzahl(std::string_view t, int32_t lo, int32_t hi, int32_t& wert) {
  if (t.empty()) return false;
  const char* anfang = t.data();
  // from_chars does not accept a leading plus sign, so it is skipped here.
  if (*anfang == '+') ++anfang;
  auto [ende, fehler] = std::from_chars(anfang, t.data() + t.size(), wert);
  // The order matters: wert is compared only after a successful parse. "12a" fails because parsing
  // stops before the end, and an overflowing number fails through the error code. A number outside
  // lo..hi also gives false, but wert has then been overwritten.
  return fehler == std::errc() && ende == t.data() + t.size() && wert >= lo && wert <= hi;
}

// Fonts are kept by their description: the kernel makes the font anew
// whenever a text differs in size or direction from the one before, several
// times for every text of a drawing, so the description itself is the key
// (no key text is built).
struct Beschreibungsordnung {
  static auto felder(const plat::LogFont& f) {
    // Two descriptions equal in all these fields share one font, so a field that changes the look
    // must be listed here. The face name comes last, so strings are compared only when all the
    // numbers agree.
    return std::tie(f.lfHeight, f.lfWidth, f.lfEscapement, f.lfOrientation, f.lfWeight, f.lfItalic, f.lfUnderline,
                    f.lfStrikeOut, f.lfCharSet, f.lfOutPrecision, f.lfClipPrecision, f.lfQuality,
                    f.lfPitchAndFamily, f.lfScale, f.lfFaceName);
  }
  bool operator()(const plat::LogFont& a, const plat::LogFont& b) const { return felder(a) < felder(b); }
};

std::map<plat::LogFont, plat::Hfont, Beschreibungsordnung>& schriftenvorrat() {
  static std::map<plat::LogFont, plat::Hfont, Beschreibungsordnung> v;
  return v;
}

// A font still selected in a live context stays.
void schriftenvorratleeren() {
  auto& v = schriftenvorrat();
  // Where deleteObject refuses, the entry is kept and the loop steps over it; otherwise erase
  // supplies the next valid iterator.
  for (auto it = v.begin(); it != v.end();) it = plat::deleteObject(it->second) ? v.erase(it) : std::next(it);
}

// Returns the stored font for exactly this description, or creates and keeps one. At 256 entries
// the store is emptied first, which bounds its growth when sizes or directions keep changing.
plat::Hfont schriftvorrat(const plat::LogFont& lf) {
  auto& v = schriftenvorrat();
  auto it = v.find(lf);
  if (it != v.end()) return it->second;
  if (v.size() >= 256) {
    // Selecting any slot's base font releases the store's font from aktdc, which would otherwise
    // refuse to be deleted.
    for (int n = 0; n < schriftslotanzahl; ++n)
      if (aktdc && schriftgrundhandle[n]) {
        plat::selectObject(aktdc, schriftgrundhandle[n]);
        break;
      }
    schriftenvorratleeren();
  }
  return v.emplace(lf, plat::createFontIndirect(lf)).first->second;
}

}  // namespace

std::string schriftnamekurz(const std::string& name) { return zeichenanfang(name, 31); }

void schriftslotsinit() {
  for (auto& lf : schriftlogfont) lf.reset();
  schriftlogfont[0] = std::make_unique<plat::LogFont>(standardbeschreibung());
}

// An existing description is overwritten in place, so its address stays the same. n is not checked
// and must be 0..25.
void schriftslotstandard(int n) {
  if (!schriftlogfont[n]) schriftlogfont[n] = std::make_unique<plat::LogFont>();
  *schriftlogfont[n] = standardbeschreibung();
}

// name must not refer to ziel's own face name, since the first assignment overwrites that before
// it is read.
void logfontsetzen(plat::LogFont& ziel, const plat::LogFont& quelle, const std::string& name) {
  ziel = quelle;
  ziel.lfFaceName = schriftnamekurz(name);
}

// Does nothing while zeichnenaus is set. name goes only to the slot's charname; the face in the
// description, which decides the font created, is left as it is. An italic of 0 switches italics
// off, whereas a weight of 0 changes nothing.
void setzeschriftslot(int n, const std::string& name, int italic, int weight) {
  if (zeichnenaus) return;
  if (!schriftlogfont[n]) schriftslotstandard(n);
  if (!schriftvektor[n]) schriftvektor[n] = std::make_unique<t_char_vec>();
  plat::LogFont& lf = *schriftlogfont[n];
  // Reset before the selection below, because geraeteschrift takes height, scale and direction
  // from here.
  schriftgeraet[n] = tschriftgeraet{};
  if (italic >= 0) lf.lfItalic = uint8_t(italic);
  if (weight > 0) lf.lfWeight = weight;

  // Without a device of its own the font is measured on the screen's context.
  bool geliehen = false;
  if (!aktdc) {
    aktdc = plat::getDC(nullptr);
    if (!aktdc) return;
    geliehen = true;
  }
  schriftslotwaehlen(n);

  // Measured on a metafile's context too: a metafile made before any screen
  // paint has no other widths to go by.
  t_char_vec& v = *schriftvektor[n];
  // getTextFace reports the font just selected, so this must follow schriftslotwaehlen. If the
  // call below measures the slot, it replaces this name with the context's face; the name set here
  // stays when the slot was already measured or has no usable metrics.
  v.charname = name.empty() ? plat::getTextFace(aktdc) : name;
  v.sperrung = 0;
  v.charsetgeladen = true;
  v.nurname = false;
  v.artset = 1;
  schriftslotvermessen(aktdc, n);
  if (geliehen) {
    // The fonts stay alive for the next device; only the stand-in goes.
    plat::releaseDC(nullptr, aktdc);
    // Back to null, so that later calls see again that there is no device.
    aktdc = nullptr;
  }
}

double schriftlaufweite = 1.0;

namespace {

// The slot's font at the current pitch: narrowed through its width, the
// average width of the face at its height times the pitch.
plat::LogFont laufweitenbeschreibung(const plat::LogFont& lf) {
  plat::LogFont r = lf;
  // At pitch 1 the width stays as given, so a width of 0 still means the face's own proportions.
  if (schriftlaufweite == 1.0 || lf.lfHeight == 0) return r;
  double breite = lf.lfWidth;
  if (breite <= 0) {
    const tschriftmass& m = schriftmass(lf);
    if (!m.gueltig()) return r;
    // The average width was measured at cell height 255 and is scaled to the height wanted: 100
    // units at height 51 give 100 * 51 / 255 = 20, and a pitch of 0.9 then gives a width of 18.
    breite = double(m.metrik().tmAveCharWidth) * std::abs(lf.lfHeight) / schriftgrundhoehe;
  }
  // At least 1, because a width of 0 would select the face's normal width instead of a very narrow
  // one.
  r.lfWidth = std::max<int32_t>(1, int32_t(std::lround(schriftlaufweite * breite)));
  return r;
}

}  // namespace

// Works on a copy, so the slot's stored description is untouched. A slot without a description
// yields a default-constructed one with the device's values.
plat::LogFont geraeteschrift(int n) {
  plat::LogFont lf = schriftlogfont[n] ? *schriftlogfont[n] : plat::LogFont{};
  lf.lfHeight = schriftgeraet[n].hoehe;
  lf.lfScale = schriftgeraet[n].massstab;
  lf.lfEscapement = schriftgeraet[n].richtung;
  lf.lfOrientation = 0;
  return lf;
}

void schriftslotwaehlen(int n) {
  if (!schriftlogfont[n]) return;
  const plat::LogFont lf = geraeteschrift(n);
  // Made once, at the first selection after a clean-up, and without the pitch applied.
  if (!schriftgrundhandle[n]) schriftgrundhandle[n] = plat::createFontIndirect(lf);
  schrifthandle[n] = schriftvorrat(laufweitenbeschreibung(lf));
  // Without a device the handle is still prepared, just not selected.
  if (aktdc) plat::selectObject(aktdc, schrifthandle[n]);
}

tschriftmass::tschriftmass(const plat::LogFont& lf) : lf_(messbeschreibung(lf)) {
  // The height left after internal leading and descent must be positive, since
  // schriftslotvermessen divides by it.
  gueltig_ = plat::fontTextMetrics(lf_, tm_) && tm_.tmHeight - tm_.tmInternalLeading - tm_.tmDescent > 0;
  if (!gueltig_) return;
  // Each call below reports both extents; these two take the half that is not wanted, so the first
  // text sets only the top and the second only the bottom.
  double unten = 0, oben = 0;
  plat::fontInkExtent(lf_, "ÄÖÜÉbdfhklß0123456789()[]/|", tinteoben_, unten);
  plat::fontInkExtent(lf_, "gjpqyµ()[]/|_,;", oben, tinteunten_);
}

double tschriftmass::breite(uint32_t code) {
  if (!gueltig_) return 0;
  if (code < 256) {
    // Measured a block of 32 characters at a time, when one of them is first
    // asked for: a sheet uses a few blocks, and each glyph measured costs.
    const uint32_t block = code / 32;
    if (!latingemessen_[block]) {
      std::vector<uint32_t> codes;
      for (uint32_t c = block * 32; c < block * 32 + 32; ++c) codes.push_back(c);
      std::vector<double> w;
      plat::fontAdvances(lf_, codes, w);
      std::copy(w.begin(), w.end(), latin_.begin() + block * 32);
      latingemessen_[block] = true;
    }
    return latin_[code];
  }
  auto it = weitere_.find(code);
  if (it != weitere_.end()) return it->second;
  std::vector<double> w;
  plat::fontAdvances(lf_, {code}, w);
  // A character without an advance is stored with width 0, so it is not asked for again.
  return weitere_[code] = w.empty() ? 0.0 : w[0];
}

tschriftmass& schriftmass(const plat::LogFont& lf) {
  // Entries live as long as the program: slots point into the table.
  static std::unordered_map<std::string, std::unique_ptr<tschriftmass>> gemessen;
  plat::LogFont m = messbeschreibung(lf);
  // The map owns each entry through a pointer and nothing is erased, so returned references
  // survive later insertions. Unusable measurements are kept too and are not repeated.
  std::unique_ptr<tschriftmass>& e = gemessen[messschluessel(m)];
  if (!e) e = std::make_unique<tschriftmass>(m);
  return *e;
}

void schriftslotvermessen(plat::Hdc dc, int n) {
  if (schriftvermessen[n] || zeichnenaus || !schriftlogfont[n]) return;
  tschriftmass& mass = schriftmass(*schriftlogfont[n]);
  if (!mass.gueltig()) return;  // no usable metrics
  const plat::TextMetric& tm = mass.metrik();
  // Worked example: height 255, internal leading 40 and descent 45 leave 170. The height factor is
  // then 255 / 170 = 1.5 and schriftmassfaktor 3.4 / 1.5, about 2.27.
  int32_t kapital = tm.tmHeight - tm.tmInternalLeading - tm.tmDescent;
  schriftbreiten[n] = &mass;
  schrifthoehenfaktor[n] = double(tm.tmHeight) / kapital;
  schriftmassfaktor[n] = 3.4 / schrifthoehenfaktor[n];
  schriftgrundlinie[n] = double(tm.tmAscent) + tm.tmExternalLeading;
  schriftascent[n] = tm.tmAscent;
  // Texts in slots not measured yet get plausible metrics meanwhile.
  for (int i = 0; i < schriftslotanzahl; ++i) {
    // Slot n has just been given its factor and is skipped. The borrowed values do not set
    // schriftvermessen, so those slots are still measured in their own right later.
    if (schriftmassfaktor[i] != 0) continue;
    schrifthoehenfaktor[i] = schrifthoehenfaktor[n];
    schriftmassfaktor[i] = schriftmassfaktor[n];
    schriftgrundlinie[i] = schriftgrundlinie[n];
    schriftascent[i] = schriftascent[n];
  }
  if (schriftvektor[n]) schriftvektor[n]->charname = dc ? plat::getTextFace(dc) : schriftlogfont[n]->lfFaceName;
  schriftvermessen[n] = true;
}

// Empties the slot but keeps the t_char_vec object and the Windows description. Clearing both
// flags is what makes schriftslotvergeben report the slot as free. n has no upper check here.
bool schriftslotfreigeben(int n) {
  if (n < 2 || !schriftvektor[n]) return false;
  t_char_vec& v = *schriftvektor[n];
  for (zeicheneintrag& z : v.c) {
    if (z.anzahl > 0) {
      z.striche.clear();
      // clear alone would keep the memory of the strokes.
      z.striche.shrink_to_fit();
      z.anzahl = 0;
    }
  }
  v.charname.clear();
  v.charsetgeladen = false;
  v.nurname = false;
  return true;
}

bool schriftslotvergeben(int n) {
  if (n < 0 || n >= schriftslotanzahl || !schriftvektor[n]) return false;
  return schriftvektor[n]->charsetgeladen || schriftvektor[n]->nurname;
}

void schriftslotnurname(int n, const std::string& name) {
  if (n < 2 || n >= schriftslotanzahl) return;
  if (!schriftvektor[n]) schriftvektor[n] = std::make_unique<t_char_vec>();
  // Needs the vector made above, and must come before the name is set because it clears charname
  // and both flags. For the same reason name must not refer to the slot's own charname.
  schriftslotfreigeben(n);
  t_char_vec& v = *schriftvektor[n];
  v.charname = name;
  v.artset = 0;
  v.sperrung = 0;
  v.nurname = true;
}

// Edits a copy, so cancelling leaves an existing description alone. On success only the
// description changes; the slot's font handle and measurement are not touched here.
bool schriftdialog(plat::Hwnd owner, int n) {
  // The layer's font dialog offers the installed fonts; printer fonts are the
  // same fonts here.
  if (!schriftlogfont[n]) schriftslotstandard(n);
  // Shown at a readable size; the slot takes the face at the cell height.
  plat::LogFont lf = *schriftlogfont[n];
  lf.lfHeight = 20;
  lf.lfScale = 1.0;
  dialogoffen = false;
  bool ok = plat::chooseFont(owner, lf);
  dialogoffen = false;
  if (!ok) return false;
  lf.lfHeight = schriftgrundhoehe;
  lf.lfEscapement = 0;
  lf.lfOrientation = 0;
  lf.lfFaceName = schriftnamekurz(lf.lfFaceName);
  *schriftlogfont[n] = lf;
  return true;
}

void schriftslotschreiben(plat::TextFile& f, int n) {
  if (!schriftlogfont[n]) schriftslotstandard(n);
  const plat::LogFont& lf = *schriftlogfont[n];
  // The order must match the assignments in schriftslotlesen. Height and scale are not part of the
  // record. The default description's line begins "0 0 0 400" and ends with 34.
  const int32_t werte[12] = {lf.lfWidth, lf.lfEscapement, lf.lfOrientation, lf.lfWeight,
                             lf.lfItalic, lf.lfUnderline, lf.lfStrikeOut, lf.lfCharSet,
                             lf.lfOutPrecision, lf.lfClipPrecision, lf.lfQuality, lf.lfPitchAndFamily};
  std::string zeile;
  for (int i = 0; i < 12; ++i) {
    // The longest value, -2147483648, takes 11 characters, so the conversion cannot run out of
    // room.
    char puffer[16];
    auto [ende, fehler] = std::to_chars(puffer, puffer + sizeof puffer, werte[i]);
    (void)fehler;
    if (i > 0) zeile += ' ';
    zeile.append(puffer, ende);
  }
  f.writeLine(schriftslotkennung);
  f.writeLine(zeile);
  f.writeLine(lf.lfFaceName);
}

void schriftslotlesen(plat::TextFile& f, int n) {
  if (!schriftlogfont[n]) schriftslotstandard(n);
  // Starting from the slot's own values keeps the height and scale, which the record does not
  // carry.
  plat::LogFont lf = *schriftlogfont[n];
  schriftslotlesen(f, lf);
  *schriftlogfont[n] = lf;
}

void schriftslotlesen(plat::TextFile& f, plat::LogFont& lf) {
  f.readLine();  // the record's name is not checked
  std::string zeile = f.readLine();

  int32_t werte[12];
  int anzahl = 0;
  size_t i = 0;
  while (true) {
    while (i < zeile.size() && (zeile[i] == ' ' || zeile[i] == '\t')) ++i;
    if (i >= zeile.size()) break;
    size_t ende = zeile.find_first_of(" \t", i);
    if (ende == std::string::npos) ende = zeile.size();
    // Four 32-bit numbers, then eight bytes.
    bool bytefeld = anzahl >= 4;
    // The count is tested first, so a thirteenth number is never written past the end of werte. A
    // fifth number of 256 is refused, which is why the casts to uint8_t below lose nothing.
    if (anzahl >= 12 || !ganzzahl(std::string_view(zeile).substr(i, ende - i), bytefeld ? 0 : INT32_MIN,
                                  bytefeld ? 255 : INT32_MAX, werte[anzahl]))
      dateiungeeignet("Schriftbeschreibung fehlerhaft: " + auszug(zeile));
    ++anzahl;
    i = ende;
  }
  if (anzahl != 12) dateiungeeignet("Schriftbeschreibung fehlerhaft: " + auszug(zeile));
  // Read before the first assignment to lf, so an exception here still leaves lf unchanged.
  std::string name = f.readLine();
  lf.lfWidth = werte[0];
  lf.lfEscapement = werte[1];
  lf.lfOrientation = werte[2];
  lf.lfWeight = werte[3];
  lf.lfItalic = uint8_t(werte[4]);
  lf.lfUnderline = uint8_t(werte[5]);
  lf.lfStrikeOut = uint8_t(werte[6]);
  lf.lfCharSet = uint8_t(werte[7]);
  lf.lfOutPrecision = uint8_t(werte[8]);
  lf.lfClipPrecision = uint8_t(werte[9]);
  lf.lfQuality = uint8_t(werte[10]);
  lf.lfPitchAndFamily = uint8_t(werte[11]);
  lf.lfFaceName = schriftnamekurz(name);
}

void schriftenliste() {
  schriftnamen = plat::fontFamilies();
  // Plain string order, so capital letters sort before small ones.
  std::sort(schriftnamen.begin(), schriftnamen.end());
}

namespace {

// What a slot held at the start.
struct tgrundslot {
  bool vergeben = false;
  std::string name;
  uint8_t artset = 0;
  std::unique_ptr<plat::LogFont> lf;
};
std::array<tgrundslot, schriftslotanzahl> grundstand;
// Until the start's state has been taken, schrifttabellezurgrundstand does nothing.
bool grundstandgenommen = false;

bool haeltgrundschrift(int n) {
  const tgrundslot& g = grundstand[size_t(n)];
  const t_char_vec* v = schriftvektor[size_t(n)].get();
  // Compares name and kind only, not glyphs. schriftslotvergeben is true only where the vector
  // exists, so v may be used after it.
  return g.vergeben && schriftslotvergeben(n) && v->charname == g.name && v->artset == g.artset;
}

template <class T>
std::unique_ptr<T> kopie(const std::unique_ptr<T>& p) {
  // Copies the object itself, not the pointer; an empty slot gives an empty copy.
  return p ? std::make_unique<T>(*p) : nullptr;
}

// The slot's content as in the copy, in the object it has where it has one.
template <class T>
void zurueckkopieren(std::unique_ptr<T>& slot, const std::unique_ptr<T>& kopie) {
  if (!kopie)
    slot.reset();
  else if (slot)
    *slot = *kopie;
  else
    slot = std::make_unique<T>(*kopie);
}

}  // namespace

void schrifttabellegrundstand() {
  for (int n = 0; n < schriftslotanzahl; ++n) {
    tgrundslot& g = grundstand[size_t(n)];
    g.vergeben = schriftslotvergeben(n);
    g.name = g.vergeben ? schriftvektor[size_t(n)]->charname : std::string();
    g.artset = g.vergeben ? schriftvektor[size_t(n)]->artset : 0;
    // The description is copied even for a slot that holds no font.
    g.lf = kopie(schriftlogfont[size_t(n)]);
  }
  grundstandgenommen = true;
}

// A slot that held a font at the start but now holds a different one is left alone. benutzt is
// asked only about slots that were empty then and are filled now, and it must be callable.
void schrifttabellezurgrundstand(const std::function<bool(int)>& benutzt) {
  if (!grundstandgenommen) return;
  for (int n = 0; n < schriftslotanzahl; ++n) {
    const tgrundslot& g = grundstand[size_t(n)];
    if (haeltgrundschrift(n)) {
      if (g.lf && schriftlogfont[size_t(n)]) {
        *schriftlogfont[size_t(n)] = *g.lf;
        // The restored weight or face can have other metrics, so the slot has to be measured
        // again.
        schriftvermessen[size_t(n)] = false;
      }
    } else if (!g.vergeben && schriftslotvergeben(n) && !benutzt(n)) {
      schriftslotfreigeben(n);
    }
  }
}

std::function<void()> schrifttabellesichern() {
  struct tstand {
    std::array<std::unique_ptr<plat::LogFont>, schriftslotanzahl> lf;
    std::array<std::unique_ptr<t_char_vec>, schriftslotanzahl> v;
  };
  // Shared, because std::function needs a copyable callable and the unique_ptr arrays cannot be
  // copied.
  auto stand = std::make_shared<tstand>();
  for (size_t n = 0; n < schriftslotanzahl; ++n) {
    stand->lf[n] = kopie(schriftlogfont[n]);
    stand->v[n] = kopie(schriftvektor[n]);
  }
  return [stand] {
    for (size_t n = 0; n < schriftslotanzahl; ++n) {
      // Copies out of the saved state instead of moving, so the result can be called more than
      // once. Handles and metrics are not saved; clearing the flag has them measured anew.
      zurueckkopieren(schriftlogfont[n], stand->lf[n]);
      zurueckkopieren(schriftvektor[n], stand->v[n]);
      schriftvermessen[n] = false;
    }
  };
}

void schriftslotsstart() {
  schriftslotsaufraeumen();
  for (int n = 0; n < schriftslotanzahl; ++n) {
    schriftascent[n] = 0;
    schrifthoehenfaktor[n] = 0;
    schriftgrundlinie[n] = 0;
    // Zero lets the first slot measured fill this one with provisional metrics again.
    schriftmassfaktor[n] = 0;
    schriftbreiten[n] = nullptr;
    schriftgeraet[n] = tschriftgeraet{};
  }
  schriftslotstandard(0);
}

void schriftslotsaufraeumen() {
  // Fonts still selected in a context remain in the store and can be found there again.
  schriftenvorratleeren();
  for (int n = 0; n < schriftslotanzahl; ++n) {
    if (schriftgrundhandle[n]) plat::deleteObject(schriftgrundhandle[n]);
    schrifthandle[n] = nullptr;
    schriftgrundhandle[n] = nullptr;
    // Only the flag goes: the old metrics stay usable until the slot is measured again.
    schriftvermessen[n] = false;
  }
}
