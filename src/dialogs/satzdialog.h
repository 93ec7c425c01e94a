#pragma once
// The record-based dialog builder: a whole dialog in one plain record. Free
// routines fill it (dialoginit, dialogadd, dialogaddlang, dialogtitel), lay it
// out (dialoganordnen) and run it (dialogdoit); the caller then reads stri and
// sch of the items straight from the record. Radio groups (nn, kk), frames,
// colours and the edit grid are set by writing the record's fields.
//
// Layout, template, colour fields, check-box partners and radio groups, the
// length limit of text edits and the edit-grid keys are those of the dialog
// builder (diavemo.h), run on a copy of the record; what differs -- kinds,
// focus, the OK check and its messages -- is here.
//
// A 151st item is refused: dialogadd returns 0 and writes nothing (item 0 is
// a spare that absorbs writes to it), and the next dialogdoit shows an error
// box and returns -1 without opening the dialog.
#include <array>
#include <cstdint>
#include <string>

#include "platform/dialog.h"
#include "platform/types.h"

// One item.
struct rdialog {
  std::string stri;
  bool sch = false;
  bool istlang = false;
  uint8_t lang_kurz_laenge = 0;
  uint8_t r = 0, g = 0, b = 0;  // colour of a colour field (kind 10)
  int32_t kommastellen = 0;
  int32_t myexpoformat = -1;
  int32_t laengestr = 0;
  int32_t x = 0, y = 0;
  int32_t x1 = 0, x2 = 0, y1 = 0, y2 = 0;
  int32_t art = 0;
  int32_t verkn = 0, verknoder = 0, invverknoder = 0;
};

// A group frame.
struct rumrahmung {
  std::string txt;
  int32_t xl = 0, yo = 0, xr = 0, yu = 0;
};

struct tdialog {
  static constexpr int32_t maxitems = 150;
  static constexpr int32_t maxumrahmung = 6;
  static constexpr int32_t maxgruppe = 9;

  int32_t anz = 0, anzumrahmung = 0, dgwparam = 0, vorbutton = 0, zurbutton = 0, edit_zusatzbreite = 0, editakt = 0;
  int32_t deltaeditfirst = 1, deltaeditlast = 0, deltaedit = 0;
  int32_t xb1 = 0, xb2 = 0, yb1 = 0, yb2 = 0;
  bool keincancelbutton = false;
  bool darfnachwmpaint_global = false;
  bool darfnachwmpaint = false;
  uint8_t umschreiben = 0;
  std::array<uint8_t, maxgruppe + 1> nn{};  // radio group 1, slots 1..9
  std::array<uint8_t, maxgruppe + 1> kk{};  // radio group 2, slots 1..9
  std::array<rumrahmung, maxumrahmung + 1> umrahmung;  // 1..6
  std::array<rdialog, maxitems + 1> a;                  // 1..150
  std::string aufbaufehler;  // why the dialog is refused; empty while sound
};

extern tdialog* mydialog;
// The procedure of the record dialog that runs, nullptr otherwise.
extern plat::DlgProc mydialogproc;
// The title of the next record dialog and the one dialoginit starts with.
extern std::string satzdialogtitel;
extern std::string satzdialogstandardtitel;

void dialoginit(tdialog& rec);
void dialogtitel(tdialog& rec, const std::string& title, int32_t sc);
// Kinds 15 and 16 are check boxes without text (become 5 and 6).
int32_t dialogadd(tdialog& rec, int32_t x, int32_t y, const std::string& text, int32_t art, int32_t sc);
int32_t dialogaddlang(tdialog& rec, int32_t x, int32_t y, const std::string& text, int32_t art, int32_t visible,
                      int32_t maximum, int32_t sc);
// The character argument is not read.
void dialoganordnen(tdialog& rec, char ch);
// With skip set nothing happens; otherwise result := the item that ended the
// dialog (1 for a close without cancel button, -1 when it could not be shown).
void dialogdoit(tdialog& rec, int32_t& result, bool skip);
void dialogzeigen(tdialog& rec, int32_t& result);

plat::LResult dialogsatzproc(plat::Hwnd dlg, uint32_t msg, plat::WParam wp, plat::LParam lp);
plat::LResult dialogsatzeditproc(plat::Hwnd ctrl, uint32_t msg, plat::WParam wp, plat::LParam lp);
