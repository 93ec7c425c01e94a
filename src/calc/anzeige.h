#pragma once
// What the engine shows besides boxes and progress (util/meldesenke.h): the
// input and result dialogs it opens in the middle of its work. The shell
// (app/) installs the real dialogs at start-up; without them results are not
// shown and an input dialog counts as cancelled.
#include <memory>
#include <string>
#include <vector>

#include "calc/bodin1993_formular.h"
#include "calc/din1054.h"

class bodinprotokoll;
class tlaermwand;
class tnachweisverttrag;
class twinddruecke;

class tcalcanzeige {
 public:
  virtual ~tcalcanzeige() = default;
  // The results of the wall model's design pass.
  virtual void laermwandergebnisse(const tlaermwand&) {}
  // The view of the steel design's input form; nullptr: the form cannot show.
  virtual std::unique_ptr<tbodinformansicht> stahlformansicht() { return nullptr; }
  // The results of the steel design (its lines and frames).
  virtual void stahlergebnisse(const bodinprotokoll&) {}
  // The results of the reinforced-concrete design.
  virtual void stahlbetonergebnisse(const std::vector<tdin1054_neu::Ergebniszeile>&) {}
  // The input of the check of the mobilised earth resistance (global safety
  // concept); rund: the effective perimeter can be chosen. True on OK.
  virtual bool mobepeingabe(bool) { return false; }
  // The choice of the effective perimeter (partial safety concept); without
  // it the question whether to run the check. True on OK.
  virtual bool mobepumfang(bool, const std::string&) { return false; }
  // Its results: the lines, the interval lines and the verdict.
  virtual void mobepergebnis(const std::string&, const std::vector<std::string>&, const std::vector<std::string>&,
                             const std::vector<std::string>&) {}
  // The input dialog of the vertical load-bearing check; true when confirmed.
  virtual bool vertikaleingabe(tnachweisverttrag&) { return false; }
  // The result list of the vertical load-bearing check.
  virtual void vertikalergebnisse(tnachweisverttrag&) {}
  // The wind-load dialog; true on OK with the values taken.
  virtual bool windeingabe(twinddruecke&) { return false; }
};

// Installs the display (nullptr: the silent one); returns the previous one.
tcalcanzeige* setzecalcanzeige(tcalcanzeige* a);
tcalcanzeige& calcanzeige();
