#pragma once
// The editor's DXF import: the reader's records appended to the editor shown,
// then a result dialog with the extent of the import beside the view and
// three ways to fit the new objects into the view. The editor lies below
// this folder, so the importer and the command live here.
#include <cstdint>

#include "output/dxf.h"

class tmincad;

class tminicaddxf : public tdxf {
 public:
  void addieretext(const ttexte_mincad& p, int32_t mybits) override;
  void addierelinie(const tlinie_mincad& p, int32_t mybits) override;
  void addierepolygon(const tpolygon_mincad& p, int32_t mybits) override;
  void dxfmeldung() override;

  // Fit options of the result dialog, 5 yes / 6 no, kept between imports.
  int32_t dxfvoll = 5, dxfunten = 5, dxflinks = 5;
  // "neu": the objects before firstdxfnr give way to the import, but only
  // once it has added something.
  bool ersetzen = false;

 private:
  template <class F>
  void anhaengen(int32_t mybits, F&& f);
  void alteersetzen(int32_t f, int32_t n);
  bool einpassen(int32_t f, int32_t n, double xmin, double ymin, double xmax, double ymax);
};

extern tminicaddxf* myminicaddxf;

// The DXF import command of an editor (its icon 131): replace or add, the
// reader's dialogs, the import and the result dialog.
void dxfladen(tmincad& m);
