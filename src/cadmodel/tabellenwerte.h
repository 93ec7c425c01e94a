#pragma once
// The value form of a table: depths and values in a grid with two heading
// rows and a column of row numbers, rows sorted by depth, value columns
// swapped. Nothing reaches the table before "&OK".
#include <cstdint>

#include "cadmodel/nutzlast.h"
#include "platform/types.h"

class TTUCollecabellenwerte {
 public:
  static constexpr int idtabelle = 10, idsort = 11, idtauschen = 12;

  // Starts a table's editing: the swap choices go back to columns 1 and 2
  // with their headings.
  void setzeakttab(tucollectabelle* myctabelle);
  // Shows the form modally; true when "&OK" wrote the grid into the table,
  // false with the table as it was.
  bool zeigen(plat::Hwnd owner);

  bool changedaten = false;
  int32_t aktspalte1 = 1, aktspalte2 = 2, mituberschrift = 5;
  tucollectabelle* ctabelle = nullptr;

  // The form's steps on its grid (public for the dialog procedure).
  void boedeneinfuegen(plat::Hwnd grid) const;
  // False (with the error box) when a depth cell is no number.
  bool tiefenpruefen(plat::Hwnd grid) const;
  bool boedenlesen(plat::Hwnd grid);
  void zeilensortieren(plat::Hwnd grid) const;
  void spaltentauschen(plat::Hwnd form, plat::Hwnd grid);
};

extern TTUCollecabellenwerte TUCollecabellenwerte;
