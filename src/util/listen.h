#pragma once
// String lists whose lines are numbers as text.
#include <cstdint>
#include <string>
#include <vector>

// The plain string list the number lists build on.
class TStringList {
 public:
  virtual ~TStringList() = default;
  // Appends a line; returns its 0-based index.
  int32_t Add(const std::string& s);
  int32_t Count() const { return int32_t(lines.size()); }
  void Clear() { lines.clear(); }

  std::vector<std::string> lines;
};

class TIntegerList : public TStringList {
 public:
  int32_t MyAdd(int32_t I);
  // The number on line nr (from 1); 0 outside the list or when the line is no integer.
  int32_t MyGet(int32_t nr) const;
};

class TDoubleList : public TStringList {
 public:
  int32_t MyAdd(double D);
  // The number on line nr (from 1); 0.0 outside the list or when the line is no number.
  double MyGet(int32_t nr) const;
  // Line nr2 minus line nr1; nr2 = 0 stands for nr1 + 1. 0.0 when a line is
  // missing or no number.
  double MyGetDiff(int32_t nr1, int32_t nr2) const;
};
