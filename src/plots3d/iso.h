#pragma once
// The isoline class; here its triangulation of point sets: an advancing
// front of edges grown from the closest pair, taking for each front edge the
// point left of it that sees the edge under the largest angle.
#include <cstdint>

#include "plots3d/dreid.h"

class tiso : public tnetz {
 public:
  tiso();

  // Triangulates points 1..newkkn of px_/py_ into pinz/boa_ (all 1-based; the
  // caller's arrays). newkel: triangles already held (a held net brings up a
  // question); on success, or after a cancel, the new count. The run never
  // writes more than nmaxkel triangles: one more fails as "too many".
  virtual bool autonetz(int32_t& newkel, int32_t newkkn, int32_t nmaxkel, int32_t* pinz, double* px_, double* py_,
                        int32_t* boa_);
  // Quality report of the held net (circumradius over inradius); sc != 0:
  // information only. Sets rarifest to 0.95 of the largest ratio.
  bool radienverhaeltnis(int32_t sc);
  // Sorts rad[1..anz] ascending, ifl0 alongside.
  void abstdsortieren(int32_t anz);

  int32_t maxkel = 0;
  int32_t aktlinien = 0;
  double eindrittel = 1.0 / 3.0;
  // 5 interactive (messages, status bar, cancel), 6 silent.
  int32_t mitautonetzhinweisen = 5;
  bool autonetzmitdia = true;
  double rarifest = 20.0;
  // The searches go through a grid of cells, which gives the same net as
  // scanning every point for every edge in near n log n time; false scans.
  bool mitraster = true;

 private:
  friend struct autonetzlauf;
  bool still() const { return mitautonetzhinweisen == 6; }
  void fehler(const char* text) const;
};
