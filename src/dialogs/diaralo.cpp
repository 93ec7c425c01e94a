/*
 * Runs a builder dialog while noting the innermost running one in aktdiaralo, and tells whether a
 * dialog is open by asking both builders, then the registered checks.
 */
#include "dialogs/diaralo.h"

#include <algorithm>
#include <vector>

// Built at static initialisation; the constructor touches no platform service.
tdiaralo* mydiaralo = new tdiaralo;
tdiaralo* aktdiaralo = nullptr;

namespace {
// Local static, so that a check registered during static initialisation already finds the list
// built.
std::vector<bool (*)()>& pruefungen() {
  static std::vector<bool (*)()> p;
  return p;
}
}  // namespace

tdiaralo::tdiaralo() : DialogBuilder(Variant{5, 50000, false}) {}

int32_t tdiaralo::doit() {
  tdiaralo* vorher = aktdiaralo;
  aktdiaralo = this;
  int32_t r = ausfuehrendoit(false);
  aktdiaralo = vorher;
  return r;
}

bool tdiaralo::binaktiv() const { return aktdiaralo != nullptr; }

bool dialogaktiv() {
  if (mydiavemo && mydiavemo->binaktiv()) return true;
  if (mydiaralo && mydiaralo->binaktiv()) return true;
  for (auto p : pruefungen())
    if (p && p()) return true;
  return false;
}

void registerDialogActiveCheck(bool (*check)()) {
  auto& p = pruefungen();
  if (check && std::find(p.begin(), p.end(), check) == p.end()) p.push_back(check);
}
