#pragma once
// Small value types shared by the whole system.
#include <array>
#include <cstdint>

struct rcolor_ext {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const rcolor_ext&) const = default;
};

struct rstifttype_ext {
  float penwidth = 0.0f;  // mm on paper
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const rstifttype_ext&) const = default;
};

enum tcollecart : int32_t {
  cl_nichts_ = 0,
  cl_linie_ = 1,
  cl_text_ = 2,
  cl_bitmap_ = 3,
  cl_poly_ = 4,
  cl_bezier_ = 5,
  cl_fonts_ = 6,
  cl_tabelle_ = 7,
  cl_diagramm_ = 8,
};

struct tfillpolypunkt {
  int32_t X, Y;
};

// A polygon in device points, entries 1..anz of poly (index 0 unused);
// at most 5000 points are appended, entry 5001 is spare. Only entries
// 1..anz are set: every filled area of a drawing makes one of these, and
// clearing its 40 KB each time cost more than the fill.
struct tfillpoly {
  static constexpr int maxpunkte = 5000;
  int32_t anz = 0;
  std::array<tfillpolypunkt, 5002> poly;
};
