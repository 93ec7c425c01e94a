#pragma once
// The wind-load dialog: zone, region and wall area, the geometry of the wall
// and the two pictures; true on OK with the values taken.
#include "dialogs/diavemo.h"
#include "platform/dc.h"

class twinddruecke;

class tmydgkelv : public tdiavemo {
 public:
  void dosomething() override;
  plat::Hbitmap bild = nullptr;  // not owned
};

bool winddialog(twinddruecke& wd);
