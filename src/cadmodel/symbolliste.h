#pragma once
// The hatch-symbol library of the drawing objects: symbols by 1-based number.
#include <cstdint>
#include <string>
#include <vector>

#include "plot/schraff.h"

struct tsymboleintrag {
  std::string name;
  tschraffsymbol sym;
};

class TSymbolliste {
 public:
  int32_t count() const { return static_cast<int32_t>(eintraege.size()); }
  // Entry nr (1-based) or null outside 1..count.
  const tschraffsymbol* symbol(int32_t nr) const;
  // Name of entry nr, empty outside 1..count.
  std::string name(int32_t nr) const;
  void add(const tsymboleintrag& e) { eintraege.push_back(e); }
  void Clear() { eintraege.clear(); }

 private:
  std::vector<tsymboleintrag> eintraege;
};

extern TSymbolliste mysymbolliste;
