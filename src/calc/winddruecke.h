#pragma once
// Wind loads on the wall after DIN EN 1991-1-4:2010-12 with its German
// national annex, and the head loads they give one pile. The geometry lives in
// the wall model; this object holds the wind situation and the result lines
// of the wind legend.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/dc.h"

namespace plat {
class TextFile;
}

// The builder of the wind dialog; its "?" button shows the wall embedment
// picture in a box of the twin builder.
class twinddruecke {
 public:
  twinddruecke();  // init, then the translated texts
  ~twinddruecke();
  twinddruecke(const twinddruecke&) = delete;
  twinddruecke& operator=(const twinddruecke&) = delete;

  // Zone 2, inland, wall area B, no result lines.
  void init();
  // init, and the wall geometry of the wind block (in mylaermwand) as a new
  // wall model has it: what a data set without the block holds.
  void blockstandard();
  // Loads "WINDZONEN", "WANDBEREICHE", "WANDEINBINDUNG" (.png) from the
  // program folder into the picture fields; a missing picture stays empty.
  void bilderladen();

  // Checks the situation, computes and stores the result lines. With mitwarn
  // the dialog runs until it is left with valid values or cancelled; without
  // it a failed check or a cancelled question ends the run (there is no input
  // to return to). belastungsgroessen_setzen writes the head loads into the
  // wall model. True when results were stored.
  bool edit_calc(bool mitwarn, bool belastungsgroessen_setzen);

  int32_t getanzahlergebnistexte() const { return anzahlergebnistexte; }
  // Line nr (from 1) with the index markup of the legend; empty outside.
  std::string getergebnistext(int32_t nr) const;

  // The wind block of the data file; failures raise plat::IoError.
  void save(plat::TextFile& f) const;
  void load(plat::TextFile& f);

  plat::Hbitmap hwindzonen_bitmap = nullptr;
  plat::Hbitmap hwandbereiche_bitmap = nullptr;
  plat::Hbitmap hwandeinbindung_bitmap = nullptr;
  int32_t meinezone = 2;                  // 1..4
  int32_t binnenland_kueste_nordsee = 1;  // 1 inland, 2 coast and Baltic islands, 3 North Sea islands
  int32_t wandbereiche = 2;               // 1..4 = A..D
  int32_t anzahlergebnistexte = 0;
  std::array<std::string, 5> windzonentexte;                   // 1..4
  std::array<std::string, 5> wandbereichetexte;                // 1..4
  std::array<std::string, 4> binnenland_kueste_nordsee_texte;  // 1..3
  std::string ergebnistext;
  std::vector<std::string> ergebnistexte;  // 1..anzahlergebnistexte; entry 0 unused

 private:
  struct Werte;
  // The dialog; false after "Abbruch".
  // The questions and checks; false when a question was cancelled or a
  // check failed (after its one box).
  bool pruefen(long double h, long double hd, long double a, long double hs, long double dhs, long double x) const;
  Werte rechnen(long double h, long double hd, long double a, long double hs, long double dhs, long double x) const;
  std::string texterzeugen(const Werte& w) const;
};

extern twinddruecke* mywinddruecke;
class tfelder;
class tlaermwand;
// The wind block's field table: the three indices and the geometry of w.
tfelder windblockfelder(int32_t& zone, int32_t& region, int32_t& bereich, tlaermwand& w);
