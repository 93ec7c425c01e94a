#pragma once
// The isoline plot: lines of equal value traced through the triangles of a
// net, one label per line, the colour-band plot with its legend; the removal
// of badly shaped outer triangles, area and volume of a value surface; and
// the triangulation of point sets: an advancing front of edges grown from
// the closest pair, taking for each front edge the point left of it that sees
// the edge under the largest angle.
#include <array>
#include <cstdint>
#include <string>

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

  // Lines 1..nhl (hll) through one triangle, corners in any order / ordered
  // by falling value. sickerlinie: drawn uncut in seepage mode.
  void abfrage(double h1, double h2, double h3, double x1, double x2, double x3, double y1, double y2, double y3,
               int32_t nhl, bool sickerlinie);
  void zeichnen(double h1, double h2, double h3, double x1, double x2, double x3, double y1, double y2, double y3,
                int32_t nhl, bool sickerlinie);
  void beschriftung();
  // The label of a value in the format aaaaws; breitezusatz 7 for the lines,
  // 9 for the legend.
  std::string beschriftungstext(double v, int32_t breitezusatz) const;
  // The labels of lines 1..nhl that have a position, centred on it.
  void linienbeschriften(int32_t nhl);

  // Colour-band plot.
  void minmaxbestimmen();
  bool initflaechenfarben(int32_t newsicker, const std::string& newwertname, int32_t newkel, int32_t newkkn,
                          int32_t* pinz, double* px_, double* py_, double* pz_, double* pot_, int32_t* boa_);
  void initflaechenfarbennachladen(int32_t newsicker, const std::string& newwertname, int32_t newkel, int32_t newkkn,
                                   int32_t* pinz, double* px_, double* py_, double* pz_, double* pot_,
                                   int32_t* boa_);
  void updateflaechenfarben(int32_t* pinz, double* px_, double* py_, double* pz_, double* pot_, int32_t* boa_);
  bool flaechenfarben(double newxp1, double newyp1, double newxp2, double newyp2, double newxm1, double newym1,
                      double newxm2, double newym2, int32_t nifblk, int32_t sc);
  virtual double getctrmagleisteflaechenfarben() { return 25.0; }

  // Removal of badly shaped outer triangles; area and volumes.
  bool entwanzen(int32_t& newkel, int32_t newkkn, int32_t nmaxkel, int32_t* pinz, double* px_, double* py_,
                 int32_t* boa_);
  void volumenflaeche(int32_t newkel, int32_t* pinz, double* px_, double* py_, double* pot_);
  void setze_ichbininstationaer_true() { ichbininstationaer = true; }

  // The results of the last volumenflaeche, as its dialog shows them.
  struct volumen {
    double grundflaeche = 0, oberflaeche = 0, positiv = 0, negativ = 0, summe = 0;
    bool mitausgleich = false;
    double ausgleich = 0, differenz = 0;
  };
  volumen volumenergebnis;

  // Levels and labels of the lines, 1..100.
  static constexpr int32_t maxlinien = 100;
  std::array<double, maxlinien + 1> hll{}, hlk{}, xhl{}, yhl{};
  std::array<int32_t, maxlinien + 1> ihl{};
  int32_t ungesaettigt = 6;
  int32_t boolnetz = 6, boollinien = 6, boolumriss = 5;
  int32_t sicker = 0;
  bool mitautominmax = false;
  bool ichbininstationaer = false;

  int32_t maxkel = 0;
  int32_t aktlinien = 0;
  double eindrittel = 1.0 / 3.0;
  // 5 interactive (messages, status bar, cancel), 6 silent.
  int32_t mitautonetzhinweisen = 5;
  bool autonetzmitdia = true;
  double rarifest = 20.0;
  // The searches go through a tree of cells that follow the points'
  // density, which gives the same net as scanning every point for every
  // edge in near n log n time; false scans.
  bool mitraster = true;

 protected:
  // One drawn piece of line i: the segment and the offer of its midpoint as
  // the label position.
  virtual void linienstueck(int32_t i, double xa, double ya, double xb, double yb);

 private:
  friend struct autonetzlauf;
  void segment(int32_t i, double xa, double ya, double wa, double xb, double yb, double wb, bool sickerlinie);
  // The net evaluated at level l into e; returns the net volume.
  double volumenbeilevel(double l, volumen& e) const;
  bool still() const { return mitautonetzhinweisen == 6; }
  void fehler(const char* text) const;
};
