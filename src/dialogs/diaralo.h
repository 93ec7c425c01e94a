#pragma once
// The twin builder for dialogs opened from inside a running builder dialog
// (the hooks' "Info" boxes), and the test whether any modal dialog of the
// program is open.
#include <cstdint>

#include "dialogs/diavemo.h"

using rdiaralo = rdiavemo;

// Five radio groups, a 50000-byte template, no list box without preselection
// (a kind 31 is an empty static), and its own running-dialog global.
class tdiaralo : public DialogBuilder {
 public:
  tdiaralo();
  // "arial" only on a foreign-language system.
  int32_t doit();
  // A tdiaralo dialog runs (any instance).
  bool binaktiv() const;
};

extern tdiaralo* mydiaralo;
extern tdiaralo* aktdiaralo;  // the innermost running tdiaralo dialog, or nullptr

// True while a builder dialog of either kind runs or a registered check
// (progress dialog, record-based builder) reports an open dialog.
bool dialogaktiv();
// Adds a check to dialogaktiv; registering the same check twice has no effect.
void registerDialogActiveCheck(bool (*check)());
