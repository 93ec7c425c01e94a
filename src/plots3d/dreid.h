#pragma once
// The data that the triangle-net plots share: the caller's point, triangle
// and soil-type arrays, all counted from 1, and a sort list. The views grow
// around it; today only the triangulation of the isoline class uses it.
#include <cstdint>
#include <vector>

class t3d {
 public:
  t3d();
  virtual ~t3d() = default;
  t3d(const t3d&) = delete;
  t3d& operator=(const t3d&) = delete;

  // Points 1..kkn are (x_[k], y_[k]); index 0 is unused.
  double* x_ = nullptr;
  double* y_ = nullptr;
  // Triangle k has the point numbers inzdreid[3k-2], [3k-1], [3k], counterclockwise.
  int32_t* inzdreid = nullptr;
  // One soil-type number per triangle, 1..kel.
  int32_t* boa = nullptr;
  int32_t kkn = 0;
  int32_t kel = 0;
  // A list of values 1..15000 and the element numbers they belong to.
  std::vector<double> rad;
  std::vector<int32_t> ifl0;
};

// The mesh plot; here only the link between the 3D data and the isolines.
class tnetz : public t3d {};
