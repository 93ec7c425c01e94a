#pragma once
// The builder of the system-data dialog of the wall model.
#include "dialogs/diavemo.h"

// Created anew for every opening of the dialog (mydgkelv_systemdaten). Its
// hook, an information box on the vertical-load check, is reached by no item
// of the dialog.
class tmydgkelv2 : public tdiavemo {
 public:
  void dosomething() override;
};
