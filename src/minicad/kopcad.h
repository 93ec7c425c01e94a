#pragma once
// The page editor: the mini-CAD the user works with on the drawing sheet. Its
// objects lie in sheet millimetres; it travels as the last block of the data
// file, where only the current drawing format is taken.
#include "minicad/mincad.h"

class tkopcad : public tmincad {
 public:
  tkopcad(const std::string& pname, plat::Hwnd nhhwnd, int32_t nspalten);

  void show(int32_t sc) override;
  // Page drawings are never mirrored, whatever the host drawing is: the
  // mouse reaches the editor with the mirror flag off.
  bool wmlbuttondown(int32_t xmo, int32_t ymo) override;
  bool wmlbuttonup(int32_t xmo, int32_t ymo) override;
  bool wmlbuttondblclk(int32_t xmo, int32_t ymo) override;
  bool wmrbuttondown(int32_t xmo, int32_t ymo) override;
  bool wmrbuttonup(int32_t xmo, int32_t ymo) override;
  bool wmrbuttondblclk(int32_t xmo, int32_t ymo) override;
  bool wmmousemove(int32_t xmo, int32_t ymo) override;
  void paint(int32_t mode) override;
  // The page-drawing block ("KOPCAD0005"); the list is written as it is.
  bool save(plat::TextFile& f, bool nurebene) override;
  // A page-drawing block; fuerebene: a one-layer load (current format only).
  bool load(plat::TextFile& f, bool hinzu, bool fuerebene, bool aufzeichenebene, bool mitbild) override;
  void paint_zuerst() override;
  void paint_zuletzt() override;
  void createikons(int32_t sc) override;
  std::string ikonleistentitel() const override;
  std::string getstd_extension() const override { return "qrv_kpf_std"; }
  std::string geteinst_extension() const override { return "qrv_kpf_ini"; }

  // Reads a page-drawing block past; the pictures of the drawing go and the
  // undo lists are emptied.
  virtual void dummyload(plat::TextFile& f, bool hinzu);
  // The dialog that moves every object by one shift.
  virtual void bewegeobjekte();

  // The drawing block of the data file: an empty block (the file ends, as in
  // files written before it existed) is an empty drawing; a refused block
  // raises plat::IoError with its reason and leaves the drawing as it was.
  void datenblockschreiben(plat::TextFile& f);
  void datenblocklesen(plat::TextFile& f);

  // Moves every object (soft-deleted ones too, so an undo puts them back in
  // place) by the change of the sheet width since the last call, whole and at
  // once: painting itself never changes a coordinate.
  void randabgleichen();

  // datenblocklesen is reading.
  bool imdatenblock = false;
  // The sheet width to which the objects' x coordinates refer (0: none yet).
  double kopfbreiteinmm = 0.0;

 private:
  template <class F>
  bool ungespiegelt(F basis);
  bool malenerlaubt() const;
  void kennungensetzen();
};

extern tkopcad* mykopcad;
