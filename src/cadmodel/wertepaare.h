#pragma once
// Value pairs pasted as text (from a spreadsheet or a text editor): one pair
// a line, the two numbers separated by TAB, blanks or ";". The text is
// untrusted: numbers go through the system's own routines, and at most the
// requested number of pairs is taken.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

struct twertepaare {
  // The first pairs, at most as many as requested; paaranzahl counts every
  // pair of the text, also those beyond the limit.
  std::vector<std::pair<double, double>> paare;
  int32_t paaranzahl = 0;
  // Lines (from 1) that hold something else than two numbers, at most
  // maxfehlzeilen of them; fehlzeilenanzahl counts all, to the text's end.
  std::vector<int32_t> fehlzeilen;
  int32_t fehlzeilenanzahl = 0;
  // More pairs followed than were taken.
  bool abgeschnitten = false;
  static constexpr size_t maxfehlzeilen = 10;
};

// Blank lines are passed over; a line of only separators counts as blank.
// A number that nimmt (when given) refuses makes its line one that was no
// pair.
twertepaare wertepaarelesen(const std::string& text, int32_t maxpaare,
                            const std::function<bool(double)>& nimmt = {});
