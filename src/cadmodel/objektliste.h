#pragma once
// The ordered drawing objects of one drawing: index 0 is painted first (at
// the back), the last in front. The list owns its objects; deleting by the
// user is soft (geloescht) so that undo can bring an object back.
#include <cstdint>
#include <memory>
#include <vector>

#include "cadmodel/objekt.h"

// The values that copies of these payloads take (the polygon's points
// appended to its own hatch area; a diagram's regression results not).
void polygonwerteuebernehmen(tpolygon_mincad& p, const tpolygon_mincad& npoly);
void tabellewerteuebernehmen(tucollectabelle& t, const tucollectabelle& ntabelle);
void diagrammwerteuebernehmen(tucollecmesswert& d, const tucollecmesswert& ndiagramm);

class TObjektliste {
 public:
  int32_t Count() const { return static_cast<int32_t>(eintraege.size()); }
  // The object at a 0-based index; null outside the list.
  tobjekt_mincad* get(int32_t index) const;
  tobjekt_mincad* first() const { return get(0); }
  tobjekt_mincad* last() const { return get(Count() - 1); }
  int32_t Indexof(const tobjekt_mincad* item) const;

  // Each appends a fresh object on the drawing layer with a payload of its
  // own and returns its index.
  int32_t addline(const tlinie_mincad& nlinie);
  int32_t addtext(const ttexte_mincad& ntext);
  int32_t addbitmap();
  int32_t addbitmapmit(const tbittmap& mybitmap);
  int32_t addpolygon(const tpolygon_mincad& npoly);
  int32_t addbezier(const tbezier_mincad& nbez);
  int32_t addtabelle();
  int32_t addtabellemit(const tucollectabelle& ntabelle);
  int32_t adddiagramm();
  int32_t adddiagrammmit(const tucollecmesswert& ndiagramm);
  // A copy of any object (kind, layer and payload); its marks start cleared.
  int32_t addkopie(const tobjekt_mincad& o);

  // Takes the object over at index (clamped to 0..Count).
  void Insert(int32_t index, std::unique_ptr<tobjekt_mincad> item);
  // Takes the object out without freeing it; null outside the list.
  std::unique_ptr<tobjekt_mincad> herausnehmen(int32_t index);
  // Frees the object at index; nothing outside the list.
  void loeschen(int32_t index);
  // Index of item before it was freed; -1 and no change when absent.
  int32_t remove(const tobjekt_mincad* item);
  void Clear() { eintraege.clear(); }
  // Frees every picture, live or soft-deleted.
  void deletebitmaps();

  void swapnachhinten(int32_t nr);
  void swapnachvorne(int32_t nr);
  void swapvor(int32_t nr);
  void swapzur(int32_t nr);
  // 5..24 put item on layer nr - 4.
  void handleswapebene(int32_t nr, tobjekt_mincad* item);

  // Live objects only; numbers are index + 1, 0 none.
  int32_t getlinecount() const { return anzahl(cl_linie_); }
  int32_t gettextcount() const { return anzahl(cl_text_); }
  int32_t getbitmapcount() const { return anzahl(cl_bitmap_); }
  int32_t getpolygoncount() const { return anzahl(cl_poly_); }
  int32_t getbeziercount() const { return anzahl(cl_bezier_); }
  int32_t getfirstnummer(tcollecart ckart) const;
  int32_t getlastnummer(tcollecart ckart) const;
  int32_t getnextnummer(int32_t nr, tcollecart ckart) const;
  int32_t getprevnummer(int32_t nr, tcollecart ckart) const;
  int32_t getnummer(int32_t nr, tcollecart ckart) const;

  // Makes the current state final: soft-deleted objects are freed, the undo
  // marks of the rest cleared.
  void Undo_Infos_aufraeumen();

 private:
  int32_t anzahl(tcollecart art) const;
  bool lebt(int32_t index, tcollecart art) const;
  int32_t anhaengen(std::unique_ptr<tobjekt_mincad> o);
  void verschiebe(int32_t von, int32_t nach);
  std::vector<std::unique_ptr<tobjekt_mincad>> eintraege;
};
