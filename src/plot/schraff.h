#pragma once
// A polygon area in world coordinates of the plotting kernel: its point store,
// the point-inside test and the clipping of a segment against the area, which
// hands every inside piece to verbindeab. The hatch patterns and the rest of
// the geometry build on these.
#include <cstdint>
#include <vector>

class tschraff {
 public:
  static constexpr int32_t maxanz = 5000;

  tschraff();
  virtual ~tschraff() = default;

  // Empties the polygon; the capacity stays.
  virtual void init();
  virtual int32_t getanz();
  // Appends a point; returns the new count, 0 when the polygon is full.
  virtual int32_t add(double xaa, double yaa);
  virtual bool punktistdrin(double xs, double ys, bool auchy);
  // Clips the segment against the area (even-odd rule) and hands the inside
  // pieces to verbindeab; false when no clip polygon is active.
  virtual bool myverbinde(double x1, double y1, double x2, double y2);
  // Draws one inside piece with positn and join.
  virtual void verbindeab(double x1, double y1, double x2, double y2);
  // Points 1..anz; 0 for an index outside 0..anz.
  virtual double getxwert(int32_t i);
  virtual double getywert(int32_t i);

 protected:
  bool mitclippen = false;
  bool gleicherursprung = false;
  int32_t cmaxanz = 4;
  int32_t anz = 0;
  int32_t anzclip = 0;
  double epsx = 0.0, epsy = 0.0;  // merge tolerances of a clipping run
  double xur1 = 0.0, xur2 = 0.0, yur1 = 0.0, yur2 = 0.0;
  std::vector<double> xclip, yclip;  // crossings from index 1
  std::vector<double> x, y;          // points from index 1; entry 0 mirrors point anz

 private:
  void sortiereclip(bool nachy);
};
