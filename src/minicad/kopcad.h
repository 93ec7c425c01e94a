#pragma once
// The page editor: the mini-CAD the user works with on the drawing sheet. Its
// objects lie in sheet millimetres; it travels as the last block of the data
// file, where only the current drawing format is taken.
#include "minicad/mincad.h"

class tkopcad : public tmincad {
 public:
  tkopcad(const std::string& pname, plat::Hwnd nhhwnd, int32_t nspalten);

  void show(int32_t sc) override;
  void createikons(int32_t sc) override;
  std::string getstd_extension() const override { return "qrv_kpf_std"; }
  std::string geteinst_extension() const override { return "qrv_kpf_ini"; }

  // The drawing block of the data file: an empty block (the file ends) is an
  // empty drawing; a refused block raises plat::IoError with its reason and
  // leaves the drawing as it was.
  void datenblockschreiben(plat::TextFile& f);
  void datenblocklesen(plat::TextFile& f);
};

extern tkopcad* mykopcad;
