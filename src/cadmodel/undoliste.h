#pragma once
// Undo and redo of drawing edits. A step owns one bit; every object touched
// by the step carries it in its mask for the list (undonr for the undo list,
// redonr for the redo list). Applying the last step of one list reverses it
// and records the opposite step in the other.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "cadmodel/objekt.h"
#include "cadmodel/objektliste.h"

enum tcollecundoart : int32_t {
  ud_nichts_ = 0,
  ud_knotmove_ = 1,
  ud_knotdelete_ = 2,
  ud_knotinsert_ = 3,
  ud_loeschen_ = 4,
  ud_drehen_ = 5,
  ud_bewegen_ = 6,
  ud_zoomen_ = 7,
  ud_neuesobj_ = 8,
  ud_oldpos_ = 9,
  ud_zoomandbewegt_ = 10,
  ud_edit_ = 11,
  ud_xm12ym12_ = 12,
};

struct tundo_mincad {
  int32_t unredonr = -1;
  int32_t knotmovenr = 0;
  tcollecundoart myakt = ud_nichts_;
  double x1 = 0, x2 = 0, x3 = 0, x4 = 0, x5 = 0, x6 = 0, x7 = 0, x8 = 0;
  std::unique_ptr<tobjekt_mincad> ptr;  // ud_edit_: the object before the edit
  // ud_edit_ over several objects (a style change of a selection): ptr is the
  // copy of ptrobjekt, the first object; every object that joined the step
  // has its own copy here. Objects are never freed while a step refers to them.
  const tobjekt_mincad* ptrobjekt = nullptr;
  std::vector<std::pair<const tobjekt_mincad*, std::unique_ptr<tobjekt_mincad>>> weitere;
  // The copy that belongs to o (ptr for an object not found).
  const tobjekt_mincad* kopievon(const tobjekt_mincad& o) const;
};

// Copies the payload values that a copy of an object carries into ziel, which
// takes src's kind; ziel keeps its payload instance when it has one of that kind.
// False for kinds without a payload.
bool nutzlastuebernehmen(tobjekt_mincad& ziel, const tobjekt_mincad& src);

// cos and sin of a turn by bogen radians, exactly 0 and ±1 for quarter and
// half turns (not the rounding of pi): a turn, its undo and its redo compute
// the same points.
void drehwerte(double bogen, double& c, double& s);

class TUndoliste {
 public:
  static constexpr int32_t maxschritte = 30;

  explicit TUndoliste(bool nbinundo) : binundo(nbinundo) {}

  int32_t Count() const { return static_cast<int32_t>(schritte.size()); }
  const tundo_mincad* get(int32_t index) const;
  const tundo_mincad* last() const { return get(Count() - 1); }
  void Clear() { schritte.clear(); }

  // Recording on the undo list with the redo list as b (which a new action empties).
  int32_t addbewegt(bool nurasetzen, int32_t ncount, TObjektliste& a, TUndoliste& b);
  void setzebewegtdxdy(double ndx, double ndy);
  int32_t addgedreht(bool nurasetzen, int32_t ncount, double xm, double ym, double dreh, TObjektliste& a,
                     TUndoliste& b);
  int32_t addgezoomt(bool nurasetzen, int32_t ncount, double xm, double faktx, double ym, double fakty,
                     TObjektliste& a, TUndoliste& b);
  int32_t addgezoomtandbewegt(bool nurasetzen, int32_t ncount, double xm, double faktx, double xd, double ym,
                              double fakty, double yd, double faktchar, TObjektliste& a, TUndoliste& b);
  int32_t addneuesobjekt(bool nurasetzen, int32_t ncount, TObjektliste& a, TUndoliste& b);
  int32_t addgeloescht(bool nurasetzen, int32_t ncount, TObjektliste& a, TUndoliste& b);
  int32_t addeditorwerte(bool nurasetzen, int32_t ncount, TObjektliste& a, TUndoliste& b);
  int32_t addxm1ym1xm2ym2(bool nurasetzen, TObjektliste& a, TUndoliste& b);
  void setzexm1ym1xm2ym2(double nxm1, double nym1, double nxm2, double nym2, double anxm1, double anym1,
                         double anxm2, double anym2);
  int32_t addoldpos(int32_t ncount, double oldx1, double oldy1, double oldx2, double oldy2, TObjektliste& a,
                    TUndoliste& b);
  int32_t addknotmove(int32_t knotnr, int32_t ncount, double ndx, double ndy, TObjektliste& a, TUndoliste& b);
  int32_t addknotdelete(int32_t knotnr, int32_t ncount, double ndx, double ndy, TObjektliste& a, TUndoliste& b);
  int32_t addknotinsert(int32_t knotnr, int32_t ncount, TObjektliste& a, TUndoliste& b);

  // nitem takes the kind and a copy of the payload of object ncount; true for
  // line, text, picture, polygon and Bezier.
  static bool holeeditorwert(int32_t ncount, const TObjektliste& a, tobjekt_mincad& nitem);
  // Takes back the last step when a dialog changed nothing.
  void undonr_ruecksetzen(bool& editorwerte_geholt, tobjekt_mincad& pl);
  bool getxm1ym1xm2ym2(double& nxm1, double& nym1, double& nxm2, double& nym2) const;
  // The menu text of the last step; empty for an empty list.
  std::string gettext() const;

  // undo on the undo list with the redo list as b; redo the other way round.
  // True when the step changed something.
  bool undo(double mx, double my, TObjektliste& a, TUndoliste& b);
  bool redo(double mx, double my, TObjektliste& a, TUndoliste& b);

  const bool binundo;
  int32_t habexm12y12_undo_redo = 0;
  double myxm1u = 0, myym1u = 0, myxm2u = 0, myym2u = 0;
  double myxm1r = 0, myym1r = 0, myxm2r = 0, myym2r = 0;

 private:
  int32_t& maske(tobjekt_mincad& o) const { return binundo ? o.undonr : o.redonr; }
  void reduzierencount(TObjektliste& a);
  // The common steps of every add: empties a redo list b, builds and
  // appends a step of kind art (or joins the last one when it is of that
  // kind) and marks the object.
  // gebaut tells whether a new step was built (else the object joined).
  tundo_mincad* neuerschritt(bool nurasetzen, int32_t ncount, tcollecundoart art, TObjektliste& a, TUndoliste& b,
                             int32_t& ergebnis, bool* gebaut = nullptr);
  // A step of kind art with the values x1, x2, ... (only when it is new).
  int32_t addmitwerten(bool nurasetzen, int32_t ncount, tcollecundoart art, std::initializer_list<double> werte,
                       TObjektliste& a, TUndoliste& b);
  bool anwenden(double mx, double my, TObjektliste& a, TUndoliste& o);
  std::vector<std::unique_ptr<tundo_mincad>> schritte;
  bool amanwenden = false;  // a redo list being applied keeps its other steps
};
