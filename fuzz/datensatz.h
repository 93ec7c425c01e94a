#pragma once
// The objects of a data set as the program's start-up creates them (engine
// blocks, legend boxes, tool bar), for the harnesses of the data and settings
// files. Created once per process.
#include <memory>

#include "app/legenden.h"
#include "calc/bodin1993.h"
#include "calc/din1054.h"
#include "calc/laermwand.h"
#include "calc/nachweisverttrag.h"
#include "calc/winddruecke.h"
#include "dialogs/smartik.h"
#include "util/globale.h"
#include "util/schriftslots.h"

namespace fuzzhilfe {

inline void datensatzanlegen() {
  static bool fertig = false;
  if (fertig) return;
  fertig = true;
  programmname = "Talvernoskarde";
  schriftslotstandard(0);
  static tsmarty leiste(programmname, nullptr, 4);
  mysmarty = &leiste;
  mylaermwand = new tlaermwand();
  mywinddruecke = new twinddruecke();
  mybodin_en1993 = new t_bodin_en1993();
  mydin1054_neu = new tdin1054_neu();
  mynachweisverttrag = new tnachweisverttrag();
  mysumme_v_stringlist = new tsumme_v_stringlist();
  legendenanlegen();
}

}  // namespace fuzzhilfe
