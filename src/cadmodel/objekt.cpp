/*
 * Builds, copies, compares and range-limits drawing objects, each holding at most one payload such
 * as a line, text or table. The payload views share one tag, nart, so reading it through linie
 * tells which kind is present; jeart maps it to the matching view, and anlegen and abbauen make
 * and destroy what the view holds. Copying, assignment, setzeart and destruction all run through
 * these three, which keeps tag and payload in step. The module's settings and scratch objects are
 * defined here too, and ucollecstarten puts them into their starting state during static
 * initialisation. objektegleich and objektwertehalten then work on whichever payload an object
 * carries.
 */
#include "cadmodel/objekt.h"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <utility>

#include "cadmodel/ebenen.h"
#include "cadmodel/symbolliste.h"
#include "util/dateifelder.h"
#include "util/schriftslots.h"
#include "util/zahltext.h"
#include "util/zeilentext.h"

int32_t mincadversion = 1;
int32_t mincadebenenerhalten = 6;
int32_t zeichenebene = 1;
int32_t auswahlebene = 0;
int32_t grafikimcadordnersuchen = 5;
int32_t mincadstatusbarfeld = 0;
bool mincadrechtsgespiegelt = false, auswahlfolgtzeichenebene = false, mitmincadzuerstzuletzt = false,
     mitmincadebenendarstellen = false;
char datumstrenner = '.';
std::string letztergrafikordner;
tobjektformat objektformat;
TSymbolliste mysymbolliste;  // here, so that it exists before the start-up below
tobjekt_mincad sicherungslinie, sicherungstext;
tucollectabelle sicherungstabelle;
tucollecmesswert sicherungsdiagramm;

namespace {

// The scratch objects exist from static initialisation on, so no object
// can be made before them.
const bool gestartet = [] {
  // Globals of one file are initialised in the order of their definition, so everything this call
  // assigns to must stay defined above it. Moved higher, it would write to objects not yet
  // constructed.
  ucollecstarten();
  return true;
}();

}  // namespace

// Can be called again as a full reset: setzeart drops the old payload before it makes a default
// one. The layer of the two scratch objects is not touched, since only their constructor takes it
// from zeichenebene.
void ucollecstarten() {
  letztergrafikordner.clear();
  mysymbolliste.Clear();
  zeichenebene = 1;
  auswahlebene = 0;
  grafikimcadordnersuchen = 5;
  mincadebenenerhalten = 6;
  mincadversion = 1;
  mincadstatusbarfeld = 0;
  auswahlfolgtzeichenebene = mincadrechtsgespiegelt = mitmincadzuerstzuletzt = mitmincadebenendarstellen = false;
  sicherungslinie.setzeart(cl_linie_);
  sicherungstext.setzeart(cl_text_);
  sicherungstabelle = tucollectabelle();
  sicherungsdiagramm = tucollecmesswert();
  objektformat = tobjektformat();
  // Has to follow the assignment above, because the separator is read from the fresh format
  // object.
  datumstrenner = objektformat.datumstrenner;
  (void)gestartet;
}

// ---------------------------------------------------------------- defaults

void linie_mincad_vorbelegen(tlinie_mincad& l) { l = tlinie_mincad(); }
void texte_mincad_vorbelegen(ttexte_mincad& t) { t = ttexte_mincad(); }

// Resets the attributes but keeps the points: they are moved into a default polygon, which then
// replaces p.
void polygon_mincad_vorbelegen(tpolygon_mincad& p) {
  tpolygon_mincad d;
  d.pyg = std::move(p.pyg);
  p = std::move(d);
}

// As for the polygon, the control points in xy survive and everything else returns to its default.
void bezier_mincad_vorbelegen(tbezier_mincad& b) {
  tbezier_mincad d;
  d.xy = b.xy;
  b = d;
}

void tabstyledaten_vorbelegen(tucollectabstyledaten& a) { a = tucollectabstyledaten(); }
void diagrammstyledaten_vorbelegen(tucollecdiagrammstyledaten& a) { a = tucollecdiagrammstyledaten(); }

// Encodes one UTF-16 unit as UTF-8. 0xE4 takes the two-byte branch: 0xE4 >> 6 is 3, giving 0xC3,
// and the low six bits 0x24 give 0xA4. 0x20AC becomes E2 82 AC. Three bytes are enough, as a
// char16_t ends at 0xFFFF.
std::string schraffzeichen(char16_t c) {
  std::string s;
  uint32_t u = c;
  if (u >= 0xD800 && u <= 0xDFFF) u = '?';  // a lone surrogate is no character
  if (u < 0x80) {
    s += static_cast<char>(u);
  } else if (u < 0x800) {
    s += static_cast<char>(0xC0 | (u >> 6));
    s += static_cast<char>(0x80 | (u & 0x3F));
  } else {
    s += static_cast<char>(0xE0 | (u >> 12));
    s += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (u & 0x3F));
  }
  return s;
}

// ---------------------------------------------------------------- bit words

bool istmasslinie(int32_t bits) { return (bits & (ml_mass1 | ml_mass2 | ml_mass3 | ml_mass4 | ml_mass5)) != 0; }
bool istpfeillinie(int32_t bits) { return (bits & (ml_pfeilanfang | ml_pfeilende | ml_zweipfeile)) != 0; }
bool istgelaendelinie(int32_t bits) { return (bits & ml_gelaende) != 0; }
bool istboeschungslinie(int32_t bits) { return (bits & ml_boeschung) != 0; }
bool istsymbollinie(int32_t bits) { return (bits & (ml_schraffur | ml_gras | ml_hoehe | ml_gw)) != 0; }

// Gives the 1-based place of the first set bit in the order of linienartbits, so when several
// kinds are set the earliest entry wins; 0 means none.
int32_t getlinienart(int32_t bits) {
  for (size_t i = 0; i < linienartbits.size(); ++i)
    if (bits & linienartbits[i]) return static_cast<int32_t>(i) + 1;
  return 0;
}

// Only adds a bit. The caller must clear the former kind first, or getlinienart may still report
// it when it stands earlier in the list. An index outside 1..14 changes nothing.
void setzelinienart(int32_t& bits, int32_t index) {
  if (index >= 1 && index <= 14) bits |= linienartbits[static_cast<size_t>(index - 1)];
}

// 5 and 6 are the two answers of these option getters. Here the set bit means 6, so a zero word
// reads as 5; in getmassstrich the set bit means 5 and a zero word reads as 6.
int32_t getmasspfeil(int32_t bits) { return (bits & ml_ohnepfeil) ? 6 : 5; }
// Like the other setters of this group it never clears: passing 5 to a word that already has the
// bit leaves it reading 6. Start from a word without the option bits.
void setzemasspfeil(int32_t& bits, int32_t wert) {
  if (wert == 6) bits |= ml_ohnepfeil;
}
int32_t getmassstrich(int32_t bits) { return (bits & ml_mitstrich) ? 5 : 6; }
void setzemassstrich(int32_t& bits, int32_t wert) {
  if (wert == 5) bits |= ml_mitstrich;
}

// Centred takes precedence when both bits are set; 0 stands for neither.
int32_t gettextausrichtung(int32_t bits) {
  if (bits & tb_zentriert) return 1;
  if (bits & tb_rechts) return 2;
  return 0;
}
void setzetextausrichtung(int32_t& bits, int32_t wert) {
  if (wert == 1) bits |= tb_zentriert;
  if (wert == 2) bits |= tb_rechts;
}
int32_t gettextkasten(int32_t bits) { return (bits & tb_kasten) ? 5 : 6; }
void setzetextkasten(int32_t& bits, int32_t wert) {
  if (wert == 5) bits |= tb_kasten;
}
int32_t gettexthintergrund(int32_t bits) { return (bits & tb_hintergrund) ? 5 : 6; }
void setzetexthintergrund(int32_t& bits, int32_t wert) {
  if (wert == 5) bits |= tb_hintergrund;
}

// ---------------------------------------------------------------- the object

tobjekt_mincad::tobjekt_mincad() : ebene(zeichenebene) { linie.nart = cl_nichts_; }

namespace {

// Calls f with the member of the payload view of kind k; nothing for a kind
// without payload.
template <class F>
void jeart(int32_t k, F&& f) {
  // Handing over a pointer to member lets one lambda reach the same view in two objects, as the
  // copy does with this->*m and o.*m. A new payload kind needs a case here, otherwise it is
  // silently neither made, copied nor destroyed.
  switch (k) {
    case cl_linie_: f(&tobjekt_mincad::linie); break;
    case cl_text_: f(&tobjekt_mincad::texte); break;
    case cl_bitmap_: f(&tobjekt_mincad::bittmapp); break;
    case cl_poly_: f(&tobjekt_mincad::polyg); break;
    case cl_bezier_: f(&tobjekt_mincad::bezier); break;
    case cl_tabelle_: f(&tobjekt_mincad::tabelle); break;
    case cl_diagramm_: f(&tobjekt_mincad::diagramm); break;
    default: break;
  }
}

// Places a payload made from args into a view that holds none.
template <class V, class... A>
void anlegen(V& v, A&&... args) {
  using T = typename V::typ;
  // Depending on the view, the payload lies in platz itself or on the heap with only its pointer's
  // bytes in platz. Every place that makes, moves or destroys a payload has to make the same
  // distinction.
  if constexpr (V::imobjekt) {
    ::new (static_cast<void*>(v.platz)) T(std::forward<A>(args)...);
  } else {
    T* t = new T(std::forward<A>(args)...);
    std::memcpy(v.platz, &t, sizeof t);
  }
  // Set last: if the allocation or the constructor throws, the tag still says empty and nothing
  // that was never built gets destroyed.
  v.nart = uint8_t(V::kind);
}

template <class V>
void abbauen(V& v) {
  using T = typename V::typ;
  // The pointer is fetched while the tag still names the payload; the tag is cleared before the
  // destruction.
  T* t = v.get();
  v.nart = cl_nichts_;
  if constexpr (V::imobjekt) t->~T();
  else delete t;
}

}  // namespace

// A deep copy into an object that must be empty, since anlegen overwrites platz without releasing
// what was there.
void tobjekt_mincad::nutzlastkopieren(const tobjekt_mincad& o) {
  jeart(o.linie.nart, [&](auto m) { anlegen(this->*m, *(o.*m)); });
}

tobjekt_mincad::tobjekt_mincad(const tobjekt_mincad& o)
    : art(o.art), ebene(o.ebene), redonr(o.redonr), undonr(o.undonr), geloescht(o.geloescht), janein(o.janein) {
  // Needed before the copy: if o has no payload, jeart calls nothing and the tag would stay unset
  // for the destructor to read.
  linie.nart = cl_nichts_;
  nutzlastkopieren(o);
}

tobjekt_mincad& tobjekt_mincad::operator=(const tobjekt_mincad& o) {
  if (this != &o) {
    // The copy first: when it fails, this object stays as it was.
    tobjekt_mincad k(o);
    freigeben();
    art = k.art;
    ebene = k.ebene;
    redonr = k.redonr;
    undonr = k.undonr;
    geloescht = k.geloescht;
    janein = k.janein;
    jeart(k.linie.nart, [&](auto m) {
      auto& q = k.*m;
      using V = std::remove_reference_t<decltype(q)>;
      if constexpr (V::imobjekt) {
        // Moving leaves an emptied payload behind in k that still has to be destroyed; abbauen
        // does so and clears the tag, so k's destructor finds nothing more to do.
        anlegen(this->*m, std::move(*q));
        abbauen(q);
      } else {
        // The heap payload changes hands.
        std::memcpy((this->*m).platz, q.platz, sizeof(typename V::typ*));
        (this->*m).nart = q.nart;
        // Gives up k's ownership. Without it k's destructor would delete the payload this object
        // has just taken over.
        q.nart = cl_nichts_;
      }
    });
  }
  return *this;
}

tobjekt_mincad::~tobjekt_mincad() { freigeben(); }

// Harmless on an empty object and when repeated, because abbauen leaves the tag at cl_nichts_.
void tobjekt_mincad::freigeben() {
  jeart(linie.nart, [&](auto m) { abbauen(this->*m); });
}

// Always ends with a default payload, even if the kind stays the same, so earlier values are lost.
// A kind without payload sets art and leaves the views empty.
void tobjekt_mincad::setzeart(tcollecart nart) {
  freigeben();
  art = nart;
  jeart(nart, [&](auto m) { anlegen(this->*m); });
}

// The font slot to draw with: 0 replaces a number beyond the table, an empty slot or a font not
// loaded. The checks run in that order because each protects the next access. The number stored in
// the text is left alone.
int32_t textzeichensatz(const ttexte_mincad& t) {
  int32_t n = t.chsetnr;
  if (n >= schriftslotanzahl || !schriftvektor[static_cast<size_t>(n)] ||
      !schriftvektor[static_cast<size_t>(n)]->charsetgeladen)
    return 0;
  return n;
}

// ---------------------------------------------------------------- comparison

namespace {

// Exact comparison without tolerance; a NaN in a coordinate makes a line differ even from its own
// copy.
bool gleich(const tlinie_mincad& a, const tlinie_mincad& b) {
  return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2 && a.rmag == b.rmag &&
         a.strichellaenge == b.strichellaenge && a.penw == b.penw && a.myrgb == b.myrgb && a.tuep == b.tuep &&
         a.mybits1 == b.mybits1 && a.artstrichel == b.artstrichel;
}

bool gleich(const ttexte_mincad& a, const ttexte_mincad& b) {
  return a.x1 == b.x1 && a.y1 == b.y1 && a.wink == b.wink && a.gross == b.gross && a.s_s_t == b.s_s_t &&
         a.chsetnr == b.chsetnr && a.ro == b.ro && a.gr == b.gr && a.bl == b.bl && a.mytbits1 == b.mytbits1;
}

bool gleich(const tschraffstrichelung& a, const tschraffstrichelung& b) {
  return a.artst == b.artst && a.neig == b.neig && a.lstrich == b.lstrich && a.abstd == b.abstd &&
         a.dabstd == b.dabstd;
}

bool gleich(const tpolygon_mincad& a, const tpolygon_mincad& b) {
  // The casts only serve to call tschraff's accessors on const polygons. Points count from 1, and
  // the counts are compared first so that each index exists in both.
  tschraff& pa = const_cast<tschraff&>(a.pyg);
  tschraff& pb = const_cast<tschraff&>(b.pyg);
  int32_t n = pa.getanz();
  if (n != pb.getanz()) return false;
  for (int32_t i = 1; i <= n; ++i)
    if (pa.getxwert(i) != pb.getxwert(i) || pa.getywert(i) != pb.getywert(i)) return false;
  return a.fuellfarbe == b.fuellfarbe && a.myumrisstift == b.myumrisstift && a.myschraffstift == b.myschraffstift &&
         a.symbolnr == b.symbolnr && a.rahmartst == b.rahmartst && a.mychar == b.mychar && a.rmag == b.rmag &&
         a.rahmlstrich == b.rahmlstrich && a.schliessen == b.schliessen && a.mitumriss == b.mitumriss &&
         a.fuellen == b.fuellen && a.schraffieren == b.schraffieren &&
         gleich(a.schraffstrichelung, b.schraffstrichelung);
}

bool gleich(const tbezier_mincad& a, const tbezier_mincad& b) {
  return a.fuellfarbe == b.fuellfarbe && a.myumrisstift == b.myumrisstift && a.myschraffstift == b.myschraffstift &&
         a.symbolnr == b.symbolnr && a.artstrichel == b.artstrichel && a.mychar == b.mychar && a.rmag == b.rmag &&
         a.schliessen == b.schliessen && a.mitumriss == b.mitumriss && a.fuellen == b.fuellen &&
         a.bezschraffieren == b.bezschraffieren && gleich(a.schraffstrichelung, b.schraffstrichelung) &&
         a.xy == b.xy && a.bezarty == b.bezarty && a.anzahlpunkte == b.anzahlpunkte &&
         a.strichellaenge == b.strichellaenge;
}

template <class T, class V>
bool beide(const V& a, const V& b, bool (*vergleich)(const T&, const T&)) {
  // Two empty views are equal, an empty and a filled one are not; neither is dereferenced then.
  if (!a || !b) return !a && !b;
  return vergleich(*a, *b);
}

}  // namespace

// Compares kind and payload only: layer, undo and redo numbers and the deleted mark do not count.
// Kinds without payload answer false, even for an object compared with itself.
bool objektegleich(const tobjekt_mincad& a, const tobjekt_mincad& b) {
  if (a.art != b.art) return false;
  switch (a.art) {
    // Naming the payload type selects the right overload of gleich, which the bare name could not
    // do.
    case cl_linie_: return beide<tlinie_mincad>(a.linie, b.linie, gleich);
    case cl_text_: return beide<ttexte_mincad>(a.texte, b.texte, gleich);
    case cl_poly_: return beide<tpolygon_mincad>(a.polyg, b.polyg, gleich);
    case cl_bezier_: return beide<tbezier_mincad>(a.bezier, b.bezier, gleich);
    case cl_bitmap_:
      return beide<tbittmap>(a.bittmapp, b.bittmapp, [](const tbittmap& x, const tbittmap& y) { return x.sindgleich(y); });
    case cl_tabelle_:
      return beide<tucollectabelle>(a.tabelle, b.tabelle,
                                    [](const tucollectabelle& x, const tucollectabelle& y) { return x.gleich(y); });
    case cl_diagramm_:
      return beide<tucollecmesswert>(a.diagramm, b.diagramm,
                                     [](const tucollecmesswert& x, const tucollecmesswert& y) { return x.gleich(y); });
    default: return false;
  }
}

// ---------------------------------------------------------------- value ranges

namespace {

template <class T>
void halten(T& v, T lo, T hi) {
  // std::clamp would pass a NaN through, so it becomes the lower bound. With the range 0 to 100,
  // 250 gives 100 and NaN gives 0.
  v = std::isnan(static_cast<double>(v)) ? lo : std::clamp(v, lo, hi);
}
// 5 is on and 6 is off; any other value counts as off.
void schalter(uint8_t& v) { v = v == 5 ? 5 : 6; }
// These are numbered choices, so a value out of range falls back to 0 and not to the nearest one:
// with hi 3, a 9 becomes 0.
void wahl(int32_t& v, int32_t hi) {
  if (v < 0 || v > hi) v = 0;
}
void wahl(uint8_t& v, uint8_t hi) {
  if (v > hi) v = 0;
}
void stifthalten(rstifttype_ext& s) { halten(s.penwidth, 0.0f, stiftbreitegrenze); }
void strichelunghalten(tschraffstrichelung& s) {
  wahl(s.artst, 3);
  // The negated test also catches NaN, for which every ordered comparison is false. The same form
  // is used for the other lower limits below.
  if (!(s.lstrich >= 0.1f)) s.lstrich = 0.1f;
  if (!(s.abstd >= 0.1)) s.abstd = 0.1;
}
// Hatch characters and symbols: the dialog takes any size above 0.
void zeichengroesse(float& r) {
  if (!(r > 0.0f)) r = 0.1f;
}
// A hatch character stands on a line of its own on the clipboard.
void zeichenhalten(char16_t& c) {
  if (c < u' ' || c == 0x7F || (c >= 0xD800 && c <= 0xDFFF)) c = u' ';
}
// The inner max keeps the upper bound at 1 when the list is empty, as std::clamp needs lo <= hi.
// The limit is the list's count at the time of the call, so symbols should be loaded before
// objects are checked.
int32_t symbolhalten(int32_t nr) { return std::clamp(nr, 1, std::max(1, mysymbolliste.count())); }

void linie(tlinie_mincad& l) {
  wahl(l.tuep, 4);
  wahl(l.artstrichel, 3);
  l.mybits1 &= 0xFFFF;  // the sixteen kind and option bits
  halten(l.rmag, 0.0f, 100.0f);
  if (!(l.strichellaenge > 0.0f)) {
    l.artstrichel = 0;
    l.strichellaenge = 0.0f;
  }
  // Negative widths down to -5 survive only with tuep 2 or 4. A width of -7 becomes -5 there and 0
  // with any other tuep, which is why tuep itself is put in range first.
  halten(l.penw, -5.0f, linienstiftgrenze);
  if (l.tuep != 2 && l.tuep != 4 && l.penw < 0.0f) l.penw = 0.0f;
}

// A text as a record line that its reader takes back: one line, no longer
// than a dialog makes it (an import may bring longer ones).
std::string satztext(const std::string& s) { return zeichenanfang(zeilentext(s), textgrenze); }

void text(ttexte_mincad& t) {
  t.s_s_t = satztext(t.s_s_t);
  if (t.chsetnr > 25) t.chsetnr = 0;
  t.mytbits1 &= tb_zentriert | tb_rechts | tb_kasten | tb_hintergrund;
  halten(t.gross, -textgroessegrenze, textgroessegrenze);  // a framed text of metres takes seconds to paint
}

void polygon(tpolygon_mincad& p) {
  wahl(p.schraffieren, 6);
  schalter(p.fuellen);
  schalter(p.mitumriss);
  schalter(p.schliessen);
  wahl(p.rahmartst, 3);
  // Zero is allowed here, unlike the hatch's dash length, which is held at 0.1 or more.
  if (!(p.rahmlstrich >= 0.0f)) p.rahmlstrich = 0.0f;
  zeichengroesse(p.rmag);
  zeichenhalten(p.mychar);
  stifthalten(p.myschraffstift);
  stifthalten(p.myumrisstift);
  strichelunghalten(p.schraffstrichelung);
  p.symbolnr = symbolhalten(p.symbolnr);
}

void bezier(tbezier_mincad& b) {
  wahl(b.bezschraffieren, 6);
  wahl(b.bezarty, 2);
  schalter(b.fuellen);
  schalter(b.mitumriss);
  schalter(b.schliessen);
  wahl(b.artstrichel, 6);
  if (!(b.strichellaenge >= 0.0f)) b.strichellaenge = 0.0f;
  b.anzahlpunkte = std::clamp(b.anzahlpunkte, 6, 200);
  zeichengroesse(b.rmag);
  zeichenhalten(b.mychar);
  stifthalten(b.myschraffstift);
  stifthalten(b.myumrisstift);
  strichelunghalten(b.schraffstrichelung);
  b.symbolnr = symbolhalten(b.symbolnr);
}

void tabelle(tucollectabelle& t) {
  // Eight is the size of the heading arrays, and 20 rows fit into the 21 entries of tabzeile.
  t.anzspalten = std::clamp(t.anzspalten, 1, 8);
  t.anzzeilen = std::clamp(t.anzzeilen, 0, 20);
  if (t.a.zeiligkeit < 1) t.a.zeiligkeit = 1;
  t.myname = satztext(t.myname);
  for (std::string& s : t.tabuberschrift1) s = satztext(s);
  for (std::string& s : t.tabuberschrift2) s = satztext(s);
  // Covers all entries, also those beyond anzzeilen, so raising the count later brings up no
  // unchecked row.
  for (tucollectabzeile& z : t.tabzeile) {
    halten(z.tiefe, -tucollectabelle::maxtiefe, tucollectabelle::maxtiefe);
    for (std::string& s : z.wert) s = satztext(s);
  }
}

void diagramm(tucollecmesswert& d) {
  // The limit equals the size of mwx and mwy, so indices below anzwerte stay inside both. The
  // measured values and axis limits are not altered.
  d.anzwerte = std::clamp(d.anzwerte, 0, tucollecmesswert::maxwerte);
  if (d.a.rmag < 0) d.a.rmag = 25;
  d.myname = satztext(d.myname);
  d.xmessname = satztext(d.xmessname);
  d.ymessname = satztext(d.ymessname);
}

}  // namespace

// Works in place on whichever view is filled; an empty object only has its layer brought into
// 1..ebenenanzahl.
void objektwertehalten(tobjekt_mincad& o) {
  o.ebene = std::clamp(o.ebene, 1, ebenenanzahl);
  if (o.linie) linie(*o.linie);
  if (o.texte) text(*o.texte);
  if (o.polyg) polygon(*o.polyg);
  if (o.bezier) bezier(*o.bezier);
  if (o.tabelle) tabelle(*o.tabelle);
  if (o.diagramm) diagramm(*o.diagramm);
  // The file reader trims the name's line: so does every reader.
  if (o.bittmapp)
    o.bittmapp->dateiname = zeichenanfang(trimmeleerzeichen(zeilentext(o.bittmapp->dateiname)), pfadgrenze);
}
