#pragma once
// The system-data dialog of the wall model (tlaermwand::edit_lsw_2013 and
// hkraft_moment_berechnen with its dialog are defined with it) and the
// standard values of the partial factors.
#include "dialogs/diavemo.h"

// Created anew for every opening of the dialog (mydgkelv_systemdaten). Its
// hook, an information box on the vertical-load check, is reached by no item
// of the dialog.
class tmydgkelv2 : public tdiavemo {
 public:
  void dosomething() override;
};

extern tmydgkelv2* mydgkelv_systemdaten;

// Offers the standard partial factors of the design situations; a chosen
// button sets the three values.
void teilsicherheitendialog(long double& gamma_g, long double& gamma_q, long double& eta_erdwider);
