/*
 * Keeps the drawing objects in one ordered vector that owns them; the order is also the stacking
 * order, with index 0 at the back. New objects are created, filled and appended, and the add
 * functions return their index. An object marked geloescht keeps its place until it is removed,
 * and the searches by type pass over it. Those searches use numbers counted from 1, with 0 for not
 * found, while get and the moving functions use indexes from 0.
 */
#include "cadmodel/objektliste.h"

#include <algorithm>

namespace {

// setzeart has to run before the caller writes through the data pointer of the type, which the add
// functions dereference without a check. The object starts on the current drawing layer.
std::unique_ptr<tobjekt_mincad> frisch(tcollecart art) {
  auto o = std::make_unique<tobjekt_mincad>();
  o->setzeart(art);
  o->ebene = zeichenebene;
  return o;
}

}  // namespace

// The list keeps ownership: the pointer is valid only until the object is removed.
tobjekt_mincad* TObjektliste::get(int32_t index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return eintraege[static_cast<size_t>(index)].get();
}

// Compares addresses, not contents, so an equal copy is not found.
int32_t TObjektliste::Indexof(const tobjekt_mincad* item) const {
  for (int32_t k = 0; k < Count(); ++k)
    if (eintraege[static_cast<size_t>(k)].get() == item) return k;
  return -1;
}

int32_t TObjektliste::anhaengen(std::unique_ptr<tobjekt_mincad> o) {
  eintraege.push_back(std::move(o));
  return Count() - 1;
}

int32_t TObjektliste::addline(const tlinie_mincad& nlinie) {
  auto o = frisch(cl_linie_);
  *o->linie = nlinie;
  return anhaengen(std::move(o));
}

int32_t TObjektliste::addtext(const ttexte_mincad& ntext) {
  auto o = frisch(cl_text_);
  *o->texte = ntext;
  return anhaengen(std::move(o));
}

int32_t TObjektliste::addbitmap() {
  auto o = frisch(cl_bitmap_);
  o->bittmapp->dateiname = "*";
  return anhaengen(std::move(o));
}

int32_t TObjektliste::addbitmapmit(const tbittmap& mybitmap) {
  auto o = frisch(cl_bitmap_);
  *o->bittmapp = mybitmap;
  return anhaengen(std::move(o));
}

void polygonwerteuebernehmen(tpolygon_mincad& p, const tpolygon_mincad& npoly) {
  tschraff& quelle = const_cast<tschraff&>(npoly.pyg);
  // The target is reset before the points are copied one by one, so p and npoly must be different
  // objects.
  p.pyg.init();
  for (int32_t k = 1; k <= quelle.getanz(); ++k) p.pyg.add(quelle.getxwert(k), quelle.getywert(k));
  p.fuellfarbe = npoly.fuellfarbe;
  p.myumrisstift = npoly.myumrisstift;
  p.myschraffstift = npoly.myschraffstift;
  p.rahmartst = npoly.rahmartst;
  p.rahmlstrich = npoly.rahmlstrich;
  p.fuellen = npoly.fuellen;
  p.schraffieren = npoly.schraffieren;
  p.symbolnr = npoly.symbolnr;
  p.mychar = npoly.mychar;
  p.rmag = npoly.rmag;
  p.mitumriss = npoly.mitumriss;
  p.schraffstrichelung = npoly.schraffstrichelung;
  p.schliessen = npoly.schliessen;
}

// Copies field by field, so a field added to the type later reaches the copy only if it is added
// here too. The same goes for the polygon and diagram versions.
void tabellewerteuebernehmen(tucollectabelle& t, const tucollectabelle& ntabelle) {
  t.a = ntabelle.a;
  t.myname = ntabelle.myname;
  t.anzspalten = ntabelle.anzspalten;
  t.anzzeilen = ntabelle.anzzeilen;
  t.xleg = ntabelle.xleg;
  t.yleg = ntabelle.yleg;
  t.mybreite = ntabelle.mybreite;
  t.mysumhoehe = ntabelle.mysumhoehe;
  t.myhoehe = ntabelle.myhoehe;
  t.rmagueb = ntabelle.rmagueb;
  t.rmagtab = ntabelle.rmagtab;
  t.tmptabzeile = ntabelle.tmptabzeile;
  t.breiten = ntabelle.breiten;
  t.tabuberschrift1 = ntabelle.tabuberschrift1;
  t.tabuberschrift2 = ntabelle.tabuberschrift2;
  t.tabzeile = ntabelle.tabzeile;
}

void diagrammwerteuebernehmen(tucollecmesswert& d, const tucollecmesswert& ndiagramm) {
  d.a = ndiagramm.a;
  d.min_xmesswert = ndiagramm.min_xmesswert;
  d.max_xmesswert = ndiagramm.max_xmesswert;
  d.d_xmesswert = ndiagramm.d_xmesswert;
  d.min_xlogmesswert = ndiagramm.min_xlogmesswert;
  d.min_ymesswert = ndiagramm.min_ymesswert;
  d.max_ymesswert = ndiagramm.max_ymesswert;
  d.d_ymesswert = ndiagramm.d_ymesswert;
  d.min_ylogmesswert = ndiagramm.min_ylogmesswert;
  d.links = ndiagramm.links;
  d.oben = ndiagramm.oben;
  d.breite = ndiagramm.breite;
  d.tiefe = ndiagramm.tiefe;
  d.dtiefe = ndiagramm.dtiefe;
  d.anzwerte = ndiagramm.anzwerte;
  d.myname = ndiagramm.myname;
  d.ymessname = ndiagramm.ymessname;
  d.xmessname = ndiagramm.xmessname;
  d.mwy = ndiagramm.mwy;  // all entries, whatever anzwerte says
  d.mwx = ndiagramm.mwx;
}

int32_t TObjektliste::addpolygon(const tpolygon_mincad& npoly) {
  auto o = frisch(cl_poly_);
  polygonwerteuebernehmen(*o->polyg, npoly);
  return anhaengen(std::move(o));
}

int32_t TObjektliste::addbezier(const tbezier_mincad& nbez) {
  auto o = frisch(cl_bezier_);
  *o->bezier = nbez;
  return anhaengen(std::move(o));
}

int32_t TObjektliste::addtabelle() { return anhaengen(frisch(cl_tabelle_)); }

int32_t TObjektliste::addtabellemit(const tucollectabelle& ntabelle) {
  auto o = frisch(cl_tabelle_);
  tabellewerteuebernehmen(*o->tabelle, ntabelle);
  return anhaengen(std::move(o));
}

int32_t TObjektliste::adddiagramm() { return anhaengen(frisch(cl_diagramm_)); }

int32_t TObjektliste::adddiagrammmit(const tucollecmesswert& ndiagramm) {
  auto o = frisch(cl_diagramm_);
  diagrammwerteuebernehmen(*o->diagramm, ndiagramm);
  return anhaengen(std::move(o));
}

int32_t TObjektliste::addkopie(const tobjekt_mincad& o) {
  auto k = std::make_unique<tobjekt_mincad>(o);
  k->janein = 0;
  // The copy starts without undo and redo numbers, so it is not tied to steps recorded for its
  // model. A copy of a deleted object is alive.
  k->undonr = k->redonr = 0;
  k->geloescht = false;
  return anhaengen(std::move(k));
}

void TObjektliste::Insert(int32_t index, std::unique_ptr<tobjekt_mincad> item) {
  if (!item) return;
  // Index -3 inserts at the front and anything beyond the end appends.
  index = std::clamp(index, 0, Count());
  eintraege.insert(eintraege.begin() + index, std::move(item));
}

// Hands ownership to the caller; all later entries move down by one index. An invalid index gives
// null.
std::unique_ptr<tobjekt_mincad> TObjektliste::herausnehmen(int32_t index) {
  if (index < 0 || index >= Count()) return nullptr;
  // The pointer is moved out before erase, which would otherwise destroy the object along with its
  // slot.
  auto o = std::move(eintraege[static_cast<size_t>(index)]);
  eintraege.erase(eintraege.begin() + index);
  return o;
}

// The returned pointer is dropped at once, which destroys the object.
void TObjektliste::loeschen(int32_t index) { herausnehmen(index); }

int32_t TObjektliste::remove(const tobjekt_mincad* item) {
  int32_t k = Indexof(item);
  if (k >= 0) loeschen(k);
  return k;
}

void TObjektliste::deletebitmaps() {
  // Runs backwards because each removal shifts the entries behind it; going forwards would skip
  // the next one.
  for (int32_t k = Count() - 1; k >= 0; --k)
    if (eintraege[static_cast<size_t>(k)]->art == cl_bitmap_) loeschen(k);
}

// nach is the index the object has afterwards. With A B C D, moving 0 to 2 first leaves B C D and
// then gives B C A D. In an empty list swapnachvorne passes -1 as nach, and nothing happens.
void TObjektliste::verschiebe(int32_t von, int32_t nach) {
  if (von < 0 || von >= Count() || nach < 0 || nach >= Count() || von == nach) return;
  auto o = herausnehmen(von);
  Insert(nach, std::move(o));
}

void TObjektliste::swapnachhinten(int32_t nr) { verschiebe(nr, 0); }
void TObjektliste::swapnachvorne(int32_t nr) { verschiebe(nr, Count() - 1); }

void TObjektliste::swapvor(int32_t nr) {
  if (nr >= 0 && nr + 1 < Count()) verschiebe(nr, nr + 1);
}

void TObjektliste::swapzur(int32_t nr) {
  if (nr >= 1 && nr < Count()) verschiebe(nr, nr - 1);
}

void TObjektliste::handleswapebene(int32_t nr, tobjekt_mincad* item) {
  // Choices 5 to 24 stand for layers 1 to 20, so 7 gives layer 3; smaller numbers are no layers.
  // The search also ensures that item is dereferenced only if the list holds it.
  if (nr < 5 || nr > 24 || Indexof(item) < 0) return;
  item->ebene = nr - 4;
}

bool TObjektliste::lebt(int32_t index, tcollecart art) const {
  const tobjekt_mincad* o = get(index);
  return o && !o->geloescht && o->art == art;
}

int32_t TObjektliste::anzahl(tcollecart art) const {
  int32_t n = 0;
  for (int32_t k = 0; k < Count(); ++k) n += lebt(k, art) ? 1 : 0;
  return n;
}

// The number is the place in the whole list plus one, not a count within the type.
int32_t TObjektliste::getfirstnummer(tcollecart ckart) const {
  for (int32_t k = 0; k < Count(); ++k)
    if (lebt(k, ckart)) return k + 1;
  return 0;
}

int32_t TObjektliste::getlastnummer(tcollecart ckart) const {
  for (int32_t k = Count() - 1; k >= 0; --k)
    if (lebt(k, ckart)) return k + 1;
  return 0;
}

int32_t TObjektliste::getnextnummer(int32_t nr, tcollecart ckart) const {
  if (nr <= 0 || nr >= Count()) return 0;
  for (int32_t k = nr; k < Count(); ++k)  // number nr + 1 is index nr
    if (lebt(k, ckart)) return k + 1;
  return 0;
}

int32_t TObjektliste::getprevnummer(int32_t nr, tcollecart ckart) const {
  if (nr <= 0 || nr > Count()) return 0;
  // Number nr has index nr - 1, so the search starts one below it.
  for (int32_t k = nr - 2; k >= 0; --k)
    if (lebt(k, ckart)) return k + 1;
  return 0;
}

// Turns a list number into a rank within the type: for line, text, line, number 3 gives 2 for
// cl_linie_.
int32_t TObjektliste::getnummer(int32_t nr, tcollecart ckart) const {
  int32_t n = 0;
  for (int32_t k = 0; k < std::min(nr, Count()); ++k) n += lebt(k, ckart) ? 1 : 0;
  return n;
}

// Removes the marked objects for good and clears all undo links. Later entries move down, so
// indexes and numbers kept from before no longer fit.
void TObjektliste::Undo_Infos_aufraeumen() {
  for (int32_t k = Count() - 1; k >= 0; --k)
    if (eintraege[static_cast<size_t>(k)]->geloescht) loeschen(k);
  for (auto& o : eintraege) o->undonr = o->redonr = 0;
}
