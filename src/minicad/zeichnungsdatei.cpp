// The editor's drawing files (.mcd): the writer, the reader of the current
// and the six older versions, the load and save commands, the conversion of
// rectangles and circles into polygons and the host-data block.
//
// The reader builds the new objects in a list of its own and touches the
// drawing only when the whole file was read: a damaged file leaves the
// drawing, its undo lists and its saved state as they were.
#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "cadmodel/ebenen.h"
#include "cadmodel/objektdatei.h"
#include "dialogs/diavemo.h"
#include "minicad/kopcad.h"
#include "minicad/mincad.h"
#include "minicad/zeichnungsdatei.h"
#include "platform/system.h"
#include "platform/window.h"
#include "util/dateidialoge.h"
#include "util/dateien.h"
#include "util/dateifelder.h"
#include "util/gutil.h"
#include "util/meldung.h"
#include "util/systemabfragen.h"
#include "util/uebersetzer.h"
#include "util/zahltext.h"
#include "util/zeilentext.h"

namespace {

using objektvektor = std::vector<std::unique_ptr<tobjekt_mincad>>;

// A refusal with its reason; the reader's callers show it.
struct ungeeignet {
  std::string grund;
};

std::string zeilennr(const plat::TextFile& f) { return "Zeile " + ganzzahltext(int32_t(f.line()), 0) + ": "; }

// Does not return, so callers can use a value after the check without an else branch.
[[noreturn]] void ablehnen(const plat::TextFile& f, const std::string& was) { throw ungeeignet{zeilennr(f) + was}; }

// A whole integer line (blanks around it allowed).
int32_t ganzzeile(plat::TextFile& f, const char* was) {
  const std::string s = trimmeleerzeichen(f.readLine());
  int32_t v = 0;
  // The refusal names what was expected and quotes an excerpt of the line, so the message stays
  // short even for a very long line.
  if (!textzuganzzahl(s, v, false)) ablehnen(f, std::string(was) + " \"" + auszug(s) + "\"");
  return v;
}

// The integer at the start of a text, 0 when it does not start with a digit.
int32_t fuehrendezahl(const std::string& s) {
  // Reads at most nine digits, because 999999999 still fits in 32 bits. "12 MINCAD0004" gives 12,
  // and text that starts with a letter or a minus sign gives 0.
  std::string t = trimmeleerzeichen(s);
  size_t n = 0;
  while (n < t.size() && n < 9 && t[n] >= '0' && t[n] <= '9') ++n;
  int32_t v = 0;
  if (n > 0) textzuganzzahl(t.substr(0, n), v, false);
  return v;
}

// The first line of an entry, split into object kind and layer. The layer stays 1 when the line
// names none.
struct tkindzeile {
  int32_t art = 0, ebene = 1;
  bool gueltig = false;  // both fields are numbers
};

tkindzeile kindzeile(const std::string& z) {
  tkindzeile k;
  // "1&3" gives kind 1 on layer 3, "1" gives kind 1 on layer 1. Without the separator, substr with
  // npos takes the whole line.
  size_t u = z.find('&');
  std::string a = trimmeleerzeichen(z.substr(0, u));
  if (!textzuganzzahl(a, k.art, false)) return k;
  if (u != std::string::npos) {
    std::string e = trimmeleerzeichen(z.substr(u + 1));
    if (!textzuganzzahl(e, k.ebene, false)) return k;
  }
  // Reached only after both conversions succeeded. The caller decides whether an invalid line is
  // an error or the end of the list.
  k.gueltig = true;
  return k;
}

// Reads the count line and its lines; the lines are one record of n values.
std::vector<std::string> satzlesen(plat::TextFile& f) {
  // The count line itself stays in front as element 0, so a count of 3 gives four strings. Text
  // from "##" on is cut off for the number but kept in the returned line.
  std::vector<std::string> z;
  z.push_back(f.readLine());
  std::string kopf = z[0];
  size_t h = kopf.find("##");
  if (h != std::string::npos) kopf.resize(h);
  const std::string k = trimmeleerzeichen(kopf);
  int32_t n = 0;
  if (!textzuganzzahl(k, n, false) || n < 0)
    ablehnen(f, "ungültige Zeilenzahl \"" + auszug(k) + "\"");
  for (int32_t i = 0; i < n; ++i) z.push_back(f.readLine());
  return z;
}

// A zero or negative n skips nothing, which the font entry relies on when its reader took as many
// lines as were announced or more.
void zeilenueberspringen(plat::TextFile& f, int64_t n) {
  for (int64_t i = 0; i < n; ++i) f.readLine();
}

// A record reader's "Zeile k: ..." (k counted from the count line) with the
// line of the file, whose count line follows line anfang.
std::string dateizeile(const std::string& fehler, int64_t anfang) {
  // Turns a line number within the record into one within the file. With anfang 40, "Zeile 2: x"
  // becomes "Zeile 42: x". A message without such a number gets "Zeile 41 ff.: " in front.
  int32_t k = 0;
  const size_t doppelpunkt = fehler.find(": ");
  if (fehler.rfind("Zeile ", 0) != 0 || doppelpunkt == std::string::npos ||
      !textzuganzzahl(fehler.substr(6, doppelpunkt - 6), k, false))
    return "Zeile " + ganzzahltext(int32_t(anfang + 1), 0) + " ff.: " + fehler;
  return "Zeile " + ganzzahltext(int32_t(std::min<int64_t>(anfang + k, INT32_MAX)), 0) + fehler.substr(doppelpunkt);
}

// Infinity and NaN are refused here, so coordinates and sizes taken from the file are finite.
double reellwert(const plat::TextFile& f, const std::string& w) {
  double v = 0;
  if (!textzureell(w, v, false) || !std::isfinite(v)) ablehnen(f, "keine Zahl: \"" + auszug(w) + "\"");
  return v;
}

int32_t ganzwert(const plat::TextFile& f, const std::string& w) {
  int32_t v = 0;
  if (!textzuganzzahl(w, v, false)) ablehnen(f, "keine ganze Zahl: \"" + auszug(w) + "\"");
  return v;
}

// The range is tested before the narrowing, or 256 would silently become 0.
uint8_t bytewert(const plat::TextFile& f, const std::string& w) {
  int32_t v = ganzwert(f, w);
  if (v < 0 || v > 255) ablehnen(f, "Farbwert " + auszug(w) + " außerhalb 0 bis 255");
  return uint8_t(v);
}

float singlewert(const plat::TextFile& f, const std::string& w) {
  double v = reellwert(f, w);
  // The limit lies just under the largest float, about 3.4e38, so the conversion from double stays
  // in range.
  if (std::fabs(v) > 3.0e38) ablehnen(f, "Zahl zu groß: \"" + auszug(w) + "\"");
  return float(v);
}

// A text object's text line of the older formats.
std::string textzeile(plat::TextFile& f) {
  std::string z = f.readLine();
  if (std::string grund = textzulang(z, "Text"); !grund.empty()) ablehnen(f, grund);
  return z;
}

// The words of the next line, at least n of them.
std::vector<std::string> werte(plat::TextFile& f, size_t n) {
  std::vector<std::string> w = woerter(f.readLine());
  // More words than asked for are allowed and ignored. Callers may index the result up to n - 1
  // without a further check.
  if (w.size() < n) ablehnen(f, "zu wenige Werte");
  return w;
}

}  // namespace

// Gives ten times the format number, so that 4.5 fits as 45 between 40 and 50, and 0 when no mark
// is found. The mark may stand anywhere in the line, because older headers carry the number of
// texts in front of it.
int32_t mcdversion(const std::string& h) {
  if (h.find("MINCAD0001") != std::string::npos) return 10;
  if (h.find("MINCAD0002") != std::string::npos) return 20;
  if (h.find("MINCAD0003") != std::string::npos) return 30;
  if (h.find("MINCAD0004") != std::string::npos) return h.find(".5") != std::string::npos ? 45 : 40;
  if (h.find("MINCAD0005") != std::string::npos) return 50;
  return 0;
}

// ------------------------------------------------------------ writing

namespace {

bool schreibbar(const tobjekt_mincad* o) {
  // A picture without a file ("*": none chosen yet) has nothing to load again.
  return o->art != cl_nichts_ &&
         !(o->art == cl_bitmap_ && (!o->bittmapp || o->bittmapp->dateiname.empty() || o->bittmapp->dateiname == "*"));
}

// The drawing block: magic, standard values, the width line of page drawings
// (breite), the entry count, the font set and the objects. True when the
// whole drawing was written, not a layer or a selection of it.
bool zeichnungsblockschreiben(tmincad& m, plat::TextFile& f, const std::string& kennung, const double* breite,
                              bool nurzeichenebene) {
  f.writeLine(kennung);
  m.savestandardwerte(f);
  if (breite) f.writeLine(dateireell(*breite));
  // A selection narrows the output only while the move tool is active, and a request for the
  // current layer takes precedence over it.
  const bool nurauswahl = !nurzeichenebene && m.getes_ist_was_selektiert() && m.artcad == MCbewegen_;
  std::vector<const tobjekt_mincad*> gewaehlt;
  for (int32_t i = 0; i < m.CObjektliste->Count(); ++i) {
    const tobjekt_mincad* o = m.CObjektliste->get(i);
    // Deleted objects stay in the list for the undo steps, so they must be left out here.
    if (o->geloescht || !schreibbar(o)) continue;
    if (nurzeichenebene && o->ebene != m.aktu_zeichenebene) continue;
    if (nurauswahl && o->janein != 1) continue;
    gewaehlt.push_back(o);
  }
  // The objects are chosen before anything is written about them, because the entry count and the
  // fonts they use stand ahead of them in the file.
  tschriftslotmenge benutzt{};
  for (const tobjekt_mincad* o : gewaehlt) textschriftslotmerken(*o, benutzt);
  // The font set counts as an entry too: three objects give 4.
  f.writeLine(ganzzahltext(int32_t(gewaehlt.size()) + 1, 0));
  f.writeLine("6");
  // One line plus four for each font used: two fonts give 9. The reader needs this number to get
  // past the part of the block it does not read itself.
  f.writeLine(ganzzahltext(1 + 4 * zeichensaetzeanzahl(benutzt), 0));
  zeichensaetzeschreiben(f, benutzt);
  std::vector<std::string> zeilen;
  for (const tobjekt_mincad* o : gewaehlt) {
    zeilen.clear();
    objektsatzschreiben(*o, zeilen);
    for (const std::string& z : zeilen) f.writeLine(z);
  }
  m.aendereitems();
  // The caller marks the drawing as saved on this result, so writing a single layer or a selection
  // must give false.
  return !nurzeichenebene && !nurauswahl;
}

}  // namespace

bool tmincad::save(plat::TextFile& f, bool nurzeichenebene) {
  // Objects that cannot be written leave the list too. Running backwards keeps the positions still
  // to be visited unchanged when one is removed.
  for (int32_t i = CObjektliste->Count() - 1; i >= 0; --i)
    if (!schreibbar(CObjektliste->get(i))) CObjektliste->loeschen(i);
  return zeichnungsblockschreiben(*this, f, "MINCAD0005", nullptr, nurzeichenebene);
}

// Unlike the drawing file, the page drawing is written without changing the
// list, and with the sheet width its x coordinates refer to.
bool tkopcad::save(plat::TextFile& f, bool nurebene) {
  return zeichnungsblockschreiben(*this, f, "KOPCAD0005", &kopfbreiteinmm, nurebene);
}

// Writes the current layer as a complete drawing file. The records are collected in memory first,
// because the count in front of them is known only after every object had its turn.
void tmincad::aktebenesave(plat::TextFile& f) {
  f.writeLine("MINCAD0005");
  savestandardwerte(f);
  std::vector<std::string> zeilen;
  int32_t n = 0;
  tschriftslotmenge benutzt{};
  for (int32_t i = 0; i < CObjektliste->Count(); ++i) {
    const tobjekt_mincad* o = CObjektliste->get(i);
    if (o->geloescht || o->ebene != aktu_zeichenebene) continue;
    // Whether the object produced a record is seen from the growth of the line list.
    const size_t vorher = zeilen.size();
    objektsatzschreiben(*o, zeilen);
    if (zeilen.size() > vorher) ++n;  // a picture without a file writes nothing
    textschriftslotmerken(*o, benutzt);
  }
  f.writeLine(ganzzahltext(n + 1, 0));
  f.writeLine("6");
  f.writeLine(ganzzahltext(1 + 4 * zeichensaetzeanzahl(benutzt), 0));
  zeichensaetzeschreiben(f, benutzt);
  for (const std::string& z : zeilen) f.writeLine(z);
}

void tmincad::sichern() {
  // Works on copies of path and name, so a cancelled dialog or a failed write leaves the editor's
  // own file name as it was.
  std::string pfad = datpfad, name = datname;
  if (!dateispeichernunter(pfad, name)) return;
  try {
    plat::TextFile f;
    f.create(name);  // a temporary file that replaces the target on close
    const bool ganz = save(f, false);
    f.close();
    // Comes after close, since closing puts the new file in place and can fail as well. A partial
    // save leaves the drawing counted as unsaved but still takes over the file name.
    if (ganz) gesichertsetzen();
    datpfad = pfad;
    datname = name;
  } catch (const plat::IoError& e) {
    speicherfehler(name, e.code());
  }
}

// ------------------------------------------------------------ reading

namespace {

// What a file holds, before it touches the drawing.
struct tgelesen {
  // The objects are owned here until they are handed to the drawing. When the reader throws, they
  // are freed together with this struct.
  objektvektor objekte;
  // From the font slot number in the file to the slot used in the program. It is applied only when
  // a font entry was read.
  tzeichensatzzuordnung zuordnung{};
  bool zuordnen = false;
  // The current format is the preset, and the other readers are chosen by the value that load
  // stores here.
  int32_t version = 50;
  // Old versions: pens and a picture.
  bool stiftfarbe = false, stiftbreiten = false;
  rcolor_ext farbe1{};
  // Index 1 to 3 like the pens themselves, index 0 stays unused.
  std::array<float, 4> breiten{};
};

}  // namespace

// The kind is set first, since that provides the part which is then filled. Starting from the
// editor's templates gives fields that a record does not set a usable value.
std::unique_ptr<tobjekt_mincad> neuesobjekt(const tmincad& m, tcollecart art) {
  auto o = std::make_unique<tobjekt_mincad>();
  o->setzeart(art);
  switch (art) {
    case cl_linie_: *o->linie = m.linie_mincad; break;
    case cl_text_: *o->texte = m.texte_mincad; break;
    case cl_poly_: polygonwerteuebernehmen(*o->polyg, m.polygon_mincad); break;
    case cl_bezier_: *o->bezier = m.bezier_mincad; break;
    default: break;  // pictures, tables and diagrams start empty
  }
  return o;
}

namespace {

// Reads in exactly the order in which zeichnungsblockschreiben writes: standard values, the width
// for page drawings, the count, then the entries. The objects go into g and not into the drawing's
// list.
void aktuelleslesen(tmincad& m, plat::TextFile& f, bool aufzeichenebene, tgelesen& g, double* breite = nullptr) {
  m.loadstandardwerte(f, false);
  if (breite) {
    const std::string z = trimmeleerzeichen(f.readLine());
    *breite = reellwert(f, z);
    // A finite but absurd width is refused, because the page drawing's x coordinates are later
    // shifted by it.
    if (std::fabs(*breite) > 1.0e6) ablehnen(f, "ungültige Blattbreite \"" + auszug(z) + "\"");
  }
  const std::string anzahlzeile = trimmeleerzeichen(f.readLine());
  // This value in place of a count marks a list without a known length. It runs until the end of
  // the file, or until a line that is no valid kind or has kind 0.
  const bool offen = anzahlzeile == "-9876";
  int32_t anzahl = 0;
  if (!offen) {
    if (!textzuganzzahl(anzahlzeile, anzahl, false) || anzahl < 0)
      ablehnen(f, "ungültige Anzahl \"" + auszug(anzahlzeile) + "\"");
  }
  // Starts with each slot mapped to itself, so slots that the font reader leaves alone keep their
  // number.
  for (int32_t k = 0; k < 26; ++k) g.zuordnung[size_t(k)] = k;
  std::string fehler;
  for (int32_t n = 0; offen || n < anzahl; ++n) {
    std::string z;
    if (offen && f.eof()) break;
    z = f.readLine();
    tkindzeile k = kindzeile(z);
    // The same line that ends an open list is an error in a counted one, where the announced
    // number of entries must be there.
    if (offen && (!k.gueltig || k.art == 0)) break;
    if (!k.gueltig || k.art <= 0) ablehnen(f, "ungültige Objektart \"" + auszug(trimmeleerzeichen(z)) + "\"");
    // Layers index the layer sets and counts: held to 1..20.
    k.ebene = std::clamp(k.ebene, 1, ebenenanzahl);
    // Version 1 of the editor works without layers, so everything goes to layer 1 whatever the
    // file says.
    if (mincadversion == 1) k.ebene = 1;
    if (k.art == cl_fonts_) {
      const int32_t l = ganzzeile(f, "ungültige Zeilenzahl");
      if (l < 1) ablehnen(f, "ungültige Zeilenzahl");
      int32_t gelesen = 0;
      zeichensaetzelesen(f, f.path(), g.zuordnung, gelesen);
      g.zuordnen = true;
      // The font reader reports how many lines it took, and the rest of the announced block is
      // passed over. With 9 announced and 5 read, 4 are skipped.
      zeilenueberspringen(f, int64_t(l) - gelesen);
      continue;
    }
    // Kinds beyond the last known one are skipped by their line count, so a file with additional
    // kinds still loads without them.
    if (k.art > cl_diagramm_) {
      const int32_t l = ganzzeile(f, "ungültige Zeilenzahl");
      if (l < 0) ablehnen(f, "ungültige Zeilenzahl");
      zeilenueberspringen(f, l);
      continue;
    }
    // Taken before the record is read, because dateizeile needs the line in front of the count
    // line to give the right place in an error message.
    const int64_t anfang = f.line();
    std::vector<std::string> satz = satzlesen(f);
    auto o = neuesobjekt(m, tcollecart(k.art));
    size_t pos = 0;
    if (!objektsatzlesen(*o, satz, pos, fehler)) throw ungeeignet{dateizeile(fehler, anfang)};
    // Loading onto the drawing layer overrides the layer from the file. In version 1 the layer has
    // been set to 1 above.
    o->ebene = (aufzeichenebene && mincadversion > 1) ? m.aktu_zeichenebene : k.ebene;
    o->janein = 0;
    g.objekte.push_back(std::move(o));
    // In an open list one further line follows each object and has to be consumed, or it would be
    // taken for the next kind line.
    if (offen) f.readLine();
  }
  // Done after the loop, so it does not matter whether the font entry stands before or after the
  // texts, and no text is mapped twice.
  if (g.zuordnen)
    for (auto& o : g.objekte)
      if (o->art == cl_text_ && o->texte) {
        int32_t s = o->texte->chsetnr;
        if (s >= 0 && s < 26) o->texte->chsetnr = uint8_t(std::clamp(g.zuordnung[size_t(s)], 0, 25));
      }
}

// The picture record has to be consumed in either case, so that the file position is right for
// whatever follows. Without mitbild it is read and dropped.
void altesbildlesen(tmincad& m, plat::TextFile& f, bool mitbild, tgelesen& g) {
  tbittmap b;
  if (!mitbild) {
    b.dummyload(f);
    return;
  }
  b.load(f, true, 0.0);
  if (b.dateiname == "*") return;  // a record of version 0 holds no picture
  *m.cladebittmap = b;
  // A picture whose file is missing or unreadable keeps its place and its
  // file name: it shows as a placeholder and is written again.
  if (b.dateiname.empty()) return;
  // The picture becomes an ordinary object on the drawing layer, with the fields that the old
  // record lacks set here.
  auto o = std::make_unique<tobjekt_mincad>();
  o->setzeart(cl_bitmap_);
  *o->bittmapp = b;
  o->bittmapp->dpi_dxf_dwg = 100;
  o->bittmapp->neuesbitmapformat = 0;
  o->ebene = zeichenebene;
  g.objekte.push_back(std::move(o));
}

// The tail of the older formats: the pen colour, the three pen widths where
// the version has them, then the picture.
void altesendelesen(tmincad& m, plat::TextFile& f, bool mitbild, bool mitbreiten, tgelesen& g) {
  // The order is fixed by the format: a colour line, the line of widths if there is one, then the
  // picture.
  std::vector<std::string> w = werte(f, 3);
  g.farbe1 = {bytewert(f, w[0]), bytewert(f, w[1]), bytewert(f, w[2])};
  g.stiftfarbe = true;
  if (mitbreiten) {
    w = werte(f, 3);
    for (size_t i = 0; i < 3; ++i) {
      // The range the current format's pens take, or the drawing would not
      // load again once saved.
      g.breiten[i + 1] = singlewert(f, w[i]);
      // The first word belongs to pen 1, hence the shift by one. Negative values are measured by
      // their size here as well.
      if (std::fabs(g.breiten[i + 1]) > 1e30f) ablehnen(f, "Stiftbreite " + auszug(w[i]) + " (höchstens 1e+30)");
    }
    g.stiftbreiten = true;
  }
  altesbildlesen(m, f, mitbild, g);
}

// Reads texts, then lines, then the tail. The number of texts comes from the digits at the start
// of the header line h, the number of lines from a line of its own.
void altesdateilesen(tmincad& m, plat::TextFile& f, const std::string& h, bool mitbild, tgelesen& g) {
  const int32_t v = g.version;
  // Version 0 has no colours, so its objects get that of the current pen. The index is clamped to
  // 1 to 3 before the pens are accessed.
  const rcolor_ext stiftfarbe{m.stifte[size_t(std::clamp(m.aktstift, 1, 3))].r,
                              m.stifte[size_t(std::clamp(m.aktstift, 1, 3))].g,
                              m.stifte[size_t(std::clamp(m.aktstift, 1, 3))].b};
  const int32_t t = fuehrendezahl(h);
  for (int32_t i = 0; i < t; ++i) {
    // A text takes two lines, the values and then the text itself. Version 0 has 6 values without
    // colour, versions from 40 on have 8, and those between have 9 because of the pen number.
    std::vector<std::string> w = werte(f, v == 0 ? 6 : (v >= 40 ? 8 : 9));
    ttexte_mincad tx = m.texte_mincad;
    tx.x1 = reellwert(f, w[0]);
    tx.y1 = reellwert(f, w[1]);
    tx.mytbits1 = ganzwert(f, w[2]);
    // Index of the size, from which the others follow. From version 40 on size, angle and colour
    // are words 3, 4 and 5 to 7, before that 4, 5 and 6 to 8.
    size_t k = v >= 40 ? 3 : 4;  // versions before 4 carry the old pen number
    tx.gross = singlewert(f, w[k]);
    tx.wink = singlewert(f, w[k + 1]);
    if (v == 0) {
      // Version 0 knows only horizontal and vertical texts: an angle of 1 or 45 becomes 90, and 0
      // stays 0.
      if (tx.wink != 0.0f) tx.wink = 90.0f;
      tx.ro = stiftfarbe.r;
      tx.gr = stiftfarbe.g;
      tx.bl = stiftfarbe.b;
    } else {
      tx.ro = bytewert(f, w[k + 2]);
      tx.gr = bytewert(f, w[k + 3]);
      tx.bl = bytewert(f, w[k + 4]);
    }
    tx.s_s_t = textzeile(f);
    tx.chsetnr = 1;
    auto o = std::make_unique<tobjekt_mincad>();
    o->setzeart(cl_text_);
    *o->texte = tx;
    o->ebene = zeichenebene;
    g.objekte.push_back(std::move(o));
  }
  const int32_t n = ganzzeile(f, "ungültige Anzahl der Linien");
  if (n < 0) ablehnen(f, "ungültige Anzahl der Linien");
  for (int32_t i = 0; i < n; ++i) {
    m.oldstrich = 0;
    // The checks below index as far as this number allows: 5 words for version 0, 8 up to version
    // 20, 9 for 30 and 40, 13 for 45.
    const size_t noetig = v == 0 ? 5 : v <= 20 ? 8 : v == 45 ? 13 : 9;
    std::vector<std::string> w = werte(f, noetig);
    tlinie_mincad l = m.linie_mincad;
    l.x1 = reellwert(f, w[0]);
    l.y1 = reellwert(f, w[1]);
    l.x2 = reellwert(f, w[2]);
    l.y2 = reellwert(f, w[3]);
    // Values for what the older versions do not store. The conditions below replace those which
    // the version at hand does have.
    l.penw = 0.2f;
    l.myrgb = stiftfarbe;
    l.tuep = 0;
    l.strichellaenge = 5.0f;
    l.artstrichel = 0;
    l.mybits1 = 0;
    l.rmag = 20.0f;
    if (v >= 40) {
      l.penw = singlewert(f, w[4]);
    } else {
      // Before version 40 the fifth word is a pen number, which is translated into a width in
      // place of being read as one.
      m.oldstrich = ganzwert(f, w[4]);
      l.penw = altestiftbreite(m.oldstrich);
    }
    if (v >= 10) l.myrgb = {bytewert(f, w[5]), bytewert(f, w[6]), bytewert(f, w[7])};
    if (v >= 30) l.tuep = ganzwert(f, w[8]);
    if (v == 45) {
      l.strichellaenge = singlewert(f, w[9]);
      l.artstrichel = ganzwert(f, w[10]);
      l.mybits1 = ganzwert(f, w[11]);
      l.rmag = singlewert(f, w[12]);
    }
    // Other values have no meaning as a line kind, and the file is refused before the line is
    // kept.
    if (l.tuep < 0 || l.tuep > 4) ablehnen(f, "ungültige Linienart " + ganzzahltext(l.tuep, 0));
    auto o = std::make_unique<tobjekt_mincad>();
    o->setzeart(cl_linie_);
    *o->linie = l;
    o->ebene = zeichenebene;
    g.objekte.push_back(std::move(o));
  }
  // Versions 0 and 10 end with the lines, so looking for a tail there would refuse a complete
  // file.
  if (v >= 20) altesendelesen(m, f, mitbild, v >= 40, g);
}

}  // namespace

namespace {

// The pen colour and widths an older file carries become those of pens 1..3.
void stiftwerteuebernehmen(tmincad& m, const tgelesen& g) {
  // The reader of the current format leaves both flags false, so the pens are then not touched
  // here.
  if (g.stiftfarbe)
    for (size_t i = 1; i <= 3; ++i) {
      m.stifte[i].r = g.farbe1.r;
      m.stifte[i].g = g.farbe1.g;
      m.stifte[i].b = g.farbe1.b;
    }
  if (g.stiftbreiten)
    for (size_t i = 1; i <= 3; ++i) m.stifte[i].penwidth = g.breiten[i];
}

// The objects read take the place of the current layer's (through the undo
// list: its steps refer to list positions, which freeing objects would shift
// under them) or of all objects, or join them.
void gelesenesuebernehmen(tmincad& m, tgelesen& g, bool hinzu, bool aufebene) {
  // A selection goes with the objects it was made of (also those an undo of
  // the load would bring back).
  if (!hinzu) m.allesdeselektieren();
  // When a single layer is replaced, its objects are marked as deleted one by one and the rest of
  // the drawing stays. When everything is replaced, the list is emptied. When adding, neither
  // happens.
  if (!hinzu && aufebene) {
    bool erstes = true;
    for (int32_t i = 0; i < m.CObjektliste->Count(); ++i) {
      const tobjekt_mincad* o = m.CObjektliste->get(i);
      if (o->geloescht || o->ebene != m.aktu_zeichenebene) continue;
      // The first deletion opens a new edit step and the following ones are joined to it, so a
      // single undo brings the whole layer back.
      m.CUndoliste->addgeloescht(!erstes, i, *m.CObjektliste, *m.CRedoliste);
      erstes = false;
    }
  } else if (!hinzu) {
    m.CObjektliste->Clear();
  }
  for (auto& o : g.objekte) {
    // Values are brought into range before the object joins the list. Afterwards g holds empty
    // pointers and must not be used for its objects any more.
    objektwertehalten(*o);  // the older formats' records too
    m.CObjektliste->Insert(m.CObjektliste->Count(), std::move(o));
  }
}

// Runs a reader; false with the reason in ladefehler (and the box unless
// silent) when it refused the file.
bool lesenversuchen(tmincad& m, plat::TextFile& f, const std::function<void()>& lesen) {
  // Turns the exceptions of the readers into a result. An empty reason means success and also
  // clears ladefehler from an earlier attempt, so callers can rely on it after each load.
  std::string grund;
  try {
    lesen();
  } catch (const ungeeignet& u) {
    grund = u.grund;
  } catch (const plat::IoError& e) {
    grund = ablehnungsgrund(f, e);
  } catch (const std::bad_alloc&) {
    m.meldungspeicherplatzmangel();
    m.ladefehler = "Speicherplatzmangel";
    return false;
  }
  m.ladefehler = grund;
  if (grund.empty()) return true;
  if (!m.ladenstumm) dialogmeldungton("Fehler", "Datei ungeeignet !|" + grund + "|", "OK      |", 1, 1);
  return false;
}

}  // namespace

// Works in two halves. The lambda reads into g and may refuse at any point, and after it nothing
// is refused any more and the drawing is changed. Keep new checks of the file inside the lambda,
// where an exception becomes a message.
bool tmincad::load(plat::TextFile& f, bool hinzu, bool aufebene, bool aufzeichenebene, bool mitbild) {
  if (bininsenkrechte > 0) {
    // This state is reset before reading, so it is gone even when the file is then refused.
    bininsenkrechte = 0;
    KNobjektnr = -1;
    lbuttonunten = false;
  }
  tgelesen g;
  const bool ok = lesenversuchen(*this, f, [&] {
    const std::string l1 = f.readLine();
    // A file of some other kind is recognised by its first line and refused before more of it is
    // read.
    if (mcdversion(l1) == 0) throw ungeeignet{"keine Zeichnungsdatei"};
    std::string h = l1;
    // Older files opened by the load command have a further header line, and that one holds the
    // number of texts. Without the flag the first line serves as the header itself.
    if (l1.find("MINCAD0005") == std::string::npos && kommeausladen) h = f.readLine();
    g.version = mcdversion(h);
    // The older readers put their objects on the layer zeichenebene and do not take a target
    // layer.
    if (g.version != 50 && aufebene) throw ungeeignet{"ältere Zeichnungsdatei: nicht auf eine Ebene ladbar"};
    if (g.version != 50 && nuraktuellesformat) throw ungeeignet{"ältere Zeichnungsdatei"};
    if (g.version == 50)
      aktuelleslesen(*this, f, aufzeichenebene, g);
    else
      altesdateilesen(*this, f, h, mitbild, g);
  });
  if (!ok) return false;

  // The whole file was read: now the drawing changes.
  gelesenesuebernehmen(*this, g, hinzu, aufebene);
  if (g.version != 50) {
    if (g.version <= 10) CObjektliste->deletebitmaps();
    stiftwerteuebernehmen(*this, g);
    // Kinds 2 and 4 are the filled shapes. These and lines wider than 2 go to the back, so that
    // they do not cover thinner ones. Files of version 45 keep their order. The loop covers the
    // whole list, including objects that were there before an added file.
    if (g.version != 45)
      for (int32_t i = 0; i < CObjektliste->Count(); ++i) {
        const tobjekt_mincad* o = CObjektliste->get(i);
        if (o->art == cl_linie_ && o->linie && !o->geloescht &&
            (o->linie->tuep == 2 || o->linie->tuep == 4 || o->linie->penw > 2.0f))
          CObjektliste->swapnachhinten(i);
      }
  }
  // Backwards, so that removing an object does not make the loop skip its neighbour.
  for (int32_t i = CObjektliste->Count() - 1; i >= 0; --i)
    if (CObjektliste->get(i)->art == cl_nichts_) CObjektliste->loeschen(i);
  // Undo steps refer to list positions, so they are discarded after a general load, which counts
  // as saved. Loading onto one layer is itself an undoable edit: the lists stay and the drawing
  // counts as changed.
  if (!aufebene) {
    CUndoliste->Clear();
    CRedoliste->Clear();
    CObjektliste->Undo_Infos_aufraeumen();
    objektesave = true;
    aendereitems();
  } else {
    objektesave = false;
  }
  // The number refers to an object of the earlier list, so it is given up before the window is
  // told.
  if (farbpolynr >= 0) {
    farbpolynr = -1;
    if (getaktiv() && plat::isWindow(hhwndback)) plat::sendMessage(hhwndback, plat::WM_COMMAND, 101, 0);
  }
  beitrimmendialogzeigen = 5;
  return true;
}

namespace {

ttexte_mincad kpftext(const tmincad& m, plat::TextFile& f, int32_t v) {
  // x, y, bits, [pen], size, angle, [red, green, blue]
  const bool mitstift = v <= 2;
  std::vector<std::string> w = werte(f, size_t(v == 0 ? 6 : mitstift ? 9 : 8));
  ttexte_mincad tx = m.texte_mincad;
  tx.x1 = reellwert(f, w[0]);
  tx.y1 = reellwert(f, w[1]);
  tx.mytbits1 = ganzwert(f, w[2]);
  // The pen number takes word 3 up to version 2, which moves size, angle and colour along by one.
  const size_t k = mitstift ? 4 : 3;
  tx.gross = singlewert(f, w[k]);
  // The angle is read as a whole number here, unlike in the older drawing files.
  tx.wink = float(ganzwert(f, w[k + 1]));
  if (v == 0) {
    tx.ro = tx.gr = tx.bl = 0;
    // Texts of version 0 are in the OEM character set and are converted while they are read.
    oemzuansi(textzeile(f), tx.s_s_t);
    // Measured from the right edge: 100 becomes -108. The load then adds the sheet width, so on a
    // sheet of 180 the text ends up at 72.
    tx.x1 = -tx.x1 - 8.0;
  } else {
    tx.ro = bytewert(f, w[k + 2]);
    tx.gr = bytewert(f, w[k + 3]);
    tx.bl = bytewert(f, w[k + 4]);
    tx.s_s_t = textzeile(f);
  }
  return tx;
}

tlinie_mincad kpflinie(tmincad& m, plat::TextFile& f, int32_t v) {
  static constexpr size_t noetig[6] = {5, 8, 9, 9, 11, 13};
  // The layout version can come from the file and be larger than 5, so it is limited to the last
  // entry of the table.
  std::vector<std::string> w = werte(f, noetig[std::min(v, 5)]);
  tlinie_mincad l = m.linie_mincad;
  l.x1 = reellwert(f, w[0]);
  l.y1 = reellwert(f, w[1]);
  l.x2 = reellwert(f, w[2]);
  l.y2 = reellwert(f, w[3]);
  l.tuep = 0;
  l.strichellaenge = 5.0f;
  l.artstrichel = 0;
  l.myrgb = {0, 0, 0};
  if (v <= 2) {
    m.oldstrich = ganzwert(f, w[4]);
    l.penw = altestiftbreite(m.oldstrich);
  } else {
    l.penw = singlewert(f, w[4]);
  }
  // Version 0 lines have five words, so the function returns before the colour words would be
  // accessed. Both ends are mirrored in the same way as the texts.
  if (v == 0) {
    l.x1 = -l.x1 - 8.0;
    l.x2 = -l.x2 - 8.0;
    return l;
  }
  l.mybits1 = 0;
  l.rmag = 20.0f;
  l.myrgb = {bytewert(f, w[5]), bytewert(f, w[6]), bytewert(f, w[7])};
  // The later fields were added at the end of the line one version after another, so each
  // condition matches a step in the table of required words.
  if (v >= 2) l.tuep = ganzwert(f, w[8]);
  if (v >= 4) {
    l.strichellaenge = singlewert(f, w[9]);
    l.artstrichel = ganzwert(f, w[10]);
  }
  if (v >= 5) {
    l.mybits1 = ganzwert(f, w[11]);
    l.rmag = singlewert(f, w[12]);
  }
  if (l.tuep < 0 || l.tuep > 4) ablehnen(f, "ungültige Linienart " + ganzzahltext(l.tuep, 0));
  return l;
}

int32_t kpfanzahl(plat::TextFile& f, const char* was) {
  const int32_t n = ganzzeile(f, was);
  if (n < 0) ablehnen(f, was);
  return n;
}

// Exactly one of the two pointers is set by the callers. The line decides the kind of the new
// object, and the value is copied, so the caller's variable may go out of scope.
void kpfobjekt(tgelesen& g, const tlinie_mincad* l, const ttexte_mincad* t) {
  auto o = std::make_unique<tobjekt_mincad>();
  o->setzeart(l ? cl_linie_ : cl_text_);
  if (l) *o->linie = *l;
  if (t) *o->texte = *t;
  o->ebene = zeichenebene;
  g.objekte.push_back(std::move(o));
}

// The page drawings before the current format; their x coordinates come back
// relative to the width returned in breite.
void altekpflesen(tmincad& m, plat::TextFile& f, int32_t v, bool mitbild, tgelesen& g, double& breite) {
  // This oldest form has the lines first and the texts after them, the reverse of the later ones.
  if (v == 0) {
    // Measured from the right edge leftwards, 8 mm in.
    breite = 0.0;
    const int32_t n = kpfanzahl(f, "ungültige Anzahl der Linien");
    // Two lines follow the count and are passed over, here and again after the count of the texts.
    zeilenueberspringen(f, 2);
    for (int32_t i = 0; i < n; ++i) {
      const tlinie_mincad l = kpflinie(m, f, 0);
      kpfobjekt(g, &l, nullptr);
    }
    const int32_t t = kpfanzahl(f, "ungültige Anzahl der Texte");
    zeilenueberspringen(f, 2);
    for (int32_t i = 0; i < t; ++i) {
      const ttexte_mincad tx = kpftext(m, f, 0);
      kpfobjekt(g, nullptr, &tx);
    }
    return;
  }
  // "t" or "t.u": u is the layout version of the lines.
  const std::string z = trimmeleerzeichen(f.readLine());
  const size_t p = z.find('.');
  const int32_t t = ganzwert(f, z.substr(0, p));
  if (t < 0) ablehnen(f, "ungültige Anzahl der Texte");
  // "12.4" means 12 texts in layout 4, while "12" keeps the version from the file's first line.
  // The new v also decides the layout of the texts and of the tail below.
  if (p != std::string::npos) v = ganzwert(f, z.substr(p + 1));
  // Layout 0 cannot be asked for here, since its mirrored coordinates belong to the branch above.
  if (v < 1) ablehnen(f, "ungültige Version \"" + auszug(z) + "\"");
  breite = reellwert(f, trimmeleerzeichen(f.readLine()));
  for (int32_t i = 0; i < t; ++i) {
    const ttexte_mincad tx = kpftext(m, f, v);
    kpfobjekt(g, nullptr, &tx);
  }
  const int32_t n = kpfanzahl(f, "ungültige Anzahl der Linien");
  for (int32_t i = 0; i < n; ++i) {
    const tlinie_mincad l = kpflinie(m, f, v);
    kpfobjekt(g, &l, nullptr);
  }
  // Pen widths are part of the tail from layout 3 on, the same step at which the lines carry a
  // width in place of a pen number.
  altesendelesen(m, f, mitbild, v >= 3, g);
}

}  // namespace

// Compares the whole line, unlike mcdversion. The result is the layout number and not the number
// in the mark: KOPCAD0004 gives 3. Unknown lines give -1, because 0 is a valid version here.
int32_t kpfversion(const std::string& z) {
  if (z == "KOPCAD0005") return 5;
  if (z == "KOPCAD0004") return 3;
  if (z == "KOPCAD0003") return 2;
  if (z == "KOPCAD0001") return 1;
  if (z == "KOPFDATEN") return 0;
  return -1;
}

bool tkopcad::load(plat::TextFile& f, bool hinzu, bool fuerebene, bool aufzeichenebene, bool mitbild) {
  tgelesen g;
  double breite = 0.0;
  const bool ok = lesenversuchen(*this, f, [&] {
    const std::string l1 = f.readLine();
    const int32_t v = kpfversion(l1);
    if (v < 0 && imdatenblock && l1 == "MINCAD0005") {
      // Data files of the previous build carried the drawing in this form,
      // measured for the width the drawing has now.
      aktuelleslesen(*this, f, aufzeichenebene, g);
      // With both widths equal, the shift after reading becomes 0 and the coordinates stay as
      // stored.
      breite = kopfbreiteinmm;
      return;
    }
    if (v < 0) throw ungeeignet{"keine Seitenzeichnung"};
    if (v != 5 && fuerebene) throw ungeeignet{"ältere Seitenzeichnung: nicht auf eine Ebene ladbar"};
    g.version = v;
    if (v == 5)
      aktuelleslesen(*this, f, aufzeichenebene, g, &breite);
    else
      altekpflesen(*this, f, v, mitbild, g, breite);
  });
  if (!ok) return false;
  stiftwerteuebernehmen(*this, g);
  // The stored x coordinates refer to the stored width; here they refer to
  // the width the drawing now has.
  const double s = kopfbreiteinmm - breite;
  // A drawing stored for width 180 and loaded at width 200 moves by 20 to the right, which keeps
  // its distance from the right edge. This must happen before the objects join the list, or
  // objects already there would be moved as well.
  for (auto& o : g.objekte) o->add_dx_dy(s, 0.0);
  gelesenesuebernehmen(*this, g, hinzu, fuerebene);
  if (!fuerebene) {
    CUndoliste->Clear();
    CRedoliste->Clear();
    CObjektliste->Undo_Infos_aufraeumen();
    objektesave = true;
  } else {
    objektesave = false;
  }
  aendereitems();
  return true;
}

// Takes a page drawing from the file without adopting its objects, which are freed with g at the
// end. A refusal or read error is passed over without a message, and the clearing below runs in
// either case.
void tkopcad::dummyload(plat::TextFile& f, bool) {
  tgelesen g;
  double breite = 0.0;
  try {
    const int32_t v = kpfversion(f.readLine());
    if (v == 5)
      aktuelleslesen(*this, f, false, g, &breite);
    else if (v >= 0)
      altekpflesen(*this, f, v, false, g, breite);
  } catch (const ungeeignet&) {
  } catch (const plat::IoError&) {
  }
  CObjektliste->deletebitmaps();
  CObjektliste->Undo_Infos_aufraeumen();
  CUndoliste->Clear();
  CRedoliste->Clear();
  aendereitems();
}

bool tmincad::laden(bool hinzu, bool fuerebene) {
  // Button 1 is OK. Closing the box in some other way stops the load just like cancel does.
  if (!gesichert() &&
      dialogmeldung("Hinweis", "Aktuelle Daten noch nicht gesichert !|", "  OK  | Abbruch |", 1, 0) != 1)
    return false;
  const bool leer = keineobjekte();
  if (mincadversion == 1) {
    // The value 5 means loading onto the drawing layer, 6 keeps the layers from the file. Version
    // 1 has no layers to choose from.
    datenaufzeichenebeneladen = 5;
    hinzu = false;
    if (!leer) {
      int32_t w = dialogmeldung("Bestätigen", "Wie laden ?|", "neu    |hinzu  |Abbruch|", 1, 0);
      if (w != 1 && w != 2) return false;
      hinzu = w == 2;
    }
  } else {
    if (!mydiavemo) return false;
    tdiavemo& d = *mydiavemo;
    d.init(hhwndmain, "Bestätigen", 0);
    int32_t liste = 0, radio1 = 0;
    if (fuerebene) {
      // The counts shown in the list are brought up to date first.
      objekteproebenezaehlen();
      std::string eintraege;
      for (int32_t e = 1; e <= ebenenanzahl; ++e)
        eintraege += uebersetzedialog("Ebene ") + ganzzahltext(e, 2) + "  (" +
                     ganzzahltext(anzobjekteproebene[size_t(e)], 0) + uebersetzedialog(" Objekte") + ")|";
      d.add(0, 0, "Auf welche Ebene laden ?", 1, 0);
      // The entries are added from layer 1 upwards, so the selected entry number is the layer
      // number.
      liste = d.addcombo(0, 28, eintraege, 250, 200, std::clamp(aktu_ladeneebene, 1, ebenenanzahl), 1);
    } else {
      d.add(0, 0, "Wie laden ?", 1, 0);
      radio1 = d.add(0, 28, uebersetzedialog("Auf Zeichenebene") + " (" + ganzzahltext(aktu_zeichenebene, 0) + ")",
                     datenaufzeichenebeneladen == 5 ? 5 : 6, 1);
      const int32_t radio2 = d.add(220, 28, "Ebenen übernehmen", datenaufzeichenebeneladen == 5 ? 6 : 5, 0);
      d.nureiner(1, 1, radio1, radio2);
    }
    int32_t erster = 0, abbruch = 0;
    if (leer) {
      erster = d.add(0, 64, "&OK       ", 8, 0);
      abbruch = d.add(150, 64, "&Abbruch  ", 7, 0);
    } else {
      // The two kinds of button are exchanged with the task: kind 8, which OK has elsewhere, goes
      // to loading anew for a whole drawing and to adding for a single layer.
      erster = d.add(0, 64, "Neu laden  ", fuerebene ? 9 : 8, 0);
      d.add(150, 64, "Hinzu laden", fuerebene ? 8 : 9, 0);
      abbruch = d.add(300, 64, "Abbruch     ", 7, 0);
    }
    const int32_t gedrueckt = d.doit(false);
    if (gedrueckt == abbruch || gedrueckt <= 0) return false;
    // With an empty drawing there is just the OK button, which is the first one, so hinzu becomes
    // false.
    hinzu = gedrueckt != erster;
    if (fuerebene)
      aktu_ladeneebene = std::clamp(d.getlistcombosel(liste), 1, ebenenanzahl);
    else
      datenaufzeichenebeneladen = d.getbool(radio1) ? 5 : 6;
  }
  std::string pfad = datpfad, name = datname;
  if (!dateiwaehlen(pfad, name)) return false;
  plat::TextFile f;
  try {
    textdateioeffnen(f, name, 1);
  } catch (const plat::IoError&) {
    dialogmeldungton("Fehler", name + "|kann nicht gelesen werden !|", "OK      |", 1, 1);
    return false;
  }
  // Path and name are taken over as soon as the file could be opened, even if its content is
  // refused afterwards.
  datpfad = pfad;
  datname = name;
  // Tells load that an older file has the second header line. It is reset after the call, because
  // load is also used where that line is absent.
  kommeausladen = true;
  const int32_t alteebene = aktu_zeichenebene;
  // The load works with the current drawing layer, so the chosen target layer takes its place for
  // the duration of the call and the user's own layer is put back afterwards.
  if (fuerebene) aktu_zeichenebene = aktu_ladeneebene;
  bool ok = fuerebene ? load(f, hinzu, true, true, true)
                      : load(f, hinzu, false, datenaufzeichenebeneladen == 5, true);
  aktu_zeichenebene = alteebene;
  kommeausladen = false;
  f.close();
  if (plat::isWindow(hhwndmain)) plat::invalidateRect(hhwndmain, true);
  return ok;
}

// ------------------------------------------------------------ small queries

bool tmincad::gesichert() {
  // An empty list has nothing to lose and counts as saved. The query also stores this, so it
  // changes the flag and is not const.
  if (CObjektliste->Count() == 0) objektesave = true;
  return objektesave;
}

bool tmincad::keineobjekte() const { return CObjektliste->Count() == 0; }

bool tmincad::keinelinienobjekte() const {
  for (int32_t i = 0; i < CObjektliste->Count(); ++i)
    if (CObjektliste->get(i)->istlinie()) return false;
  return true;
}

// Once the drawing is marked as saved, its undo and redo steps are gone too, so saving is a point
// behind which undo cannot go.
void tmincad::gesichertsetzen() {
  objektesave = true;
  undoredoclearen();
}

void tmincad::undoredoclearen() {
  CUndoliste->Clear();
  CRedoliste->Clear();
  // Tidied after both lists are empty, since until then their steps may still need what the
  // objects hold for them.
  CObjektliste->Undo_Infos_aufraeumen();
  aendereitems();
}

// Returns a function that puts the drawing back as it is now. The copies are shared by all copies
// of that function and are copied again on restoring, so it can be called more than once. It
// refers to this editor and must not outlive it.
std::function<void()> tmincad::zustandsichern() {
  auto kopie = std::make_shared<std::vector<tobjekt_mincad>>();
  for (int32_t i = 0; i < CObjektliste->Count(); ++i)
    if (!CObjektliste->get(i)->geloescht) kopie->push_back(*CObjektliste->get(i));
  const bool gespeichert = objektesave;
  const int32_t a = mincad_zuzerst_zuletzt_bits, b = mincad_ebenen_darstellen_bits;
  return [this, kopie, gespeichert, a, b] {
    CObjektliste->Clear();
    for (const tobjekt_mincad& o : *kopie) CObjektliste->Insert(CObjektliste->Count(), std::make_unique<tobjekt_mincad>(o));
    // Deleted objects were not copied and positions may differ, so the old steps no longer fit the
    // restored list.
    CUndoliste->Clear();
    CRedoliste->Clear();
    objektesave = gespeichert;
    mincad_zuzerst_zuletzt_bits = a;
    mincad_ebenen_darstellen_bits = b;
  };
}

// ------------------------------------------------------------ conversions

bool flaechenpolygon(const tmincad& m, const tobjekt_mincad& o, tpolygon_mincad& p) {
  const bool kreis = o.istkreis();
  // Anything but a circle or rectangle gives false and leaves p untouched.
  if (!kreis && !o.istrechteck()) return false;
  const tlinie_mincad& l = *o.linie;
  polygon_mincad_vorbelegen(p);
  p.pyg.init();
  if (kreis) {
    const double q = m.my_my / m.mx_mx;
    // The x distance is scaled to y units by the ratio of the axes, so the circle is round on the
    // sheet. With equal scales, centre (0, 0) and edge point (3, 4) give radius 5 and the first
    // corner (5, 0).
    const double r = std::sqrt(std::pow(q * (l.x2 - l.x1), 2) + std::pow(l.y2 - l.y1, 2));
    const double d = 2.0 * M_PI / 49.0;
    // Fifty points with a step of a forty-ninth of the circle, so the last one falls on the first,
    // up to rounding, and closes the outline.
    for (int32_t k = 0; k <= 49; ++k) {
      const double w = k * d;
      p.pyg.add(l.x1 + std::cos(w) * (m.mx_mx / m.my_my) * r, l.y1 + std::sin(w) * r);
    }
  } else {
    // The corners go round the outline in order. Taking them crosswise would give a figure that
    // intersects itself.
    p.pyg.add(l.x1, l.y1);
    p.pyg.add(l.x2, l.y1);
    p.pyg.add(l.x2, l.y2);
    p.pyg.add(l.x1, l.y2);
  }
  p.schraffieren = 0;
  p.rahmartst = l.artstrichel;
  p.rahmlstrich = l.strichellaenge;
  p.myumrisstift.penwidth = l.penw;
  // For the filled kinds the line's colour becomes the fill and the outline turns black. For the
  // others it is the outline's colour and the fill is switched off with 6.
  if (l.tuep == 2 || l.tuep == 4) {
    p.myumrisstift.r = p.myumrisstift.g = p.myumrisstift.b = 0;
    p.fuellfarbe = l.myrgb;
    p.fuellen = 5;
  } else {
    p.myumrisstift.r = l.myrgb.r;
    p.myumrisstift.g = l.myrgb.g;
    p.myumrisstift.b = l.myrgb.b;
    p.fuellen = 6;
  }
  return true;
}

// Turned in place: each object keeps its place, layer and marks, and one
// edit step keeps the rectangles and circles the conversion replaces.
void zupolygonen(tmincad& m, const std::function<bool(int32_t)>& welche) {
  bool verbunden = false;
  for (int32_t i = 0; i < m.CObjektliste->Count(); ++i) {
    tobjekt_mincad* o = m.CObjektliste->get(i);
    tpolygon_mincad p;
    if (!welche(i) || !flaechenpolygon(m, *o, p)) continue;
    // Has to come before the kind is changed, while the object still holds the values to be kept.
    // The first step stands alone and later ones are joined to it, so one undo reverts the whole
    // conversion.
    m.CUndoliste->addeditorwerte(verbunden, i, *m.CObjektliste, *m.CRedoliste);
    verbunden = true;
    o->setzeart(cl_poly_);
    polygonwerteuebernehmen(*o->polyg, p);
  }
  m.aendereitems();
}

namespace {

// Object inr (0: every object) when it is a circle (kreise) or a rectangle.
void zupolygon(tmincad& m, int32_t inr, bool kreise) {
  // Object numbers count from 1, so a number equal to the count is the last object. Numbers
  // outside the list are ignored.
  if (inr < 0 || inr > m.CObjektliste->Count()) return;
  zupolygonen(m, [&](int32_t i) {
    const tobjekt_mincad* o = m.CObjektliste->get(i);
    return (inr == 0 || i == inr - 1) && (kreise ? o->istkreis() : o->istrechteck());
  });
}

}  // namespace

void tmincad::changerechteckzupoly(int32_t inr) { zupolygon(*this, inr, false); }
void tmincad::changekreiszupoly(int32_t inr) { zupolygon(*this, inr, true); }

// ------------------------------------------------------------ host-data block

void tmincad::savenochwas(plat::TextFile& f, bool zuerst, bool ohne) {
  // The block has a fixed length of 51 lines: two lines of bits and 49 values for the indices 2 to
  // 50. The reader depends on that length, so both loops must keep the same range. The values are
  // reset to -1 in memory as well.
  if (!ohne) setmitmincadzuerstzuletzt(zuerst);
  for (size_t i = 2; i <= 50; ++i) mdmy[i] = -1.0;
  f.writeLine(ganzzahltext(mincad_zuzerst_zuletzt_bits, 0));
  f.writeLine(ganzzahltext(mincad_ebenen_darstellen_bits, 0));
  for (size_t i = 2; i <= 50; ++i) f.writeLine("-1");
}

void tmincad::loadnochwas(plat::TextFile& f, bool ohnebits) {
  if (ohnebits) {
    // The two lines must be read even when their values are not wanted, or the values after them
    // would be taken from the wrong lines.
    f.readLine();
    f.readLine();
  } else {
    int32_t a = ganzwort(trimmeleerzeichen(f.readLine()), "Ebenen");
    int32_t b = ganzwort(trimmeleerzeichen(f.readLine()), "Ebenen");
    // Zero or negative bits are not taken over, and the setting the editor already has stays in
    // force.
    if (a > 0) mincad_zuzerst_zuletzt_bits = a;
    if (b > 0) {
      mincad_ebenen_darstellen_bits = b;
      if (!mitmincadebenendarstellen) mincad_ebenen_darstellen_bits_allesetzen();
    }
  }
  for (size_t i = 2; i <= 50; ++i) mdmy[i] = reellwort(trimmeleerzeichen(f.readLine()));
}
