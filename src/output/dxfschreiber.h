#pragma once
// The DXF writer behind the kernel's device 2: a release-12 file whose
// entities (lines, texts, filled areas) the kernel hands over while the file
// is open. Coordinates come in kernel units; one output unit is 1/297 of the
// sheet height.
#include <cstdint>
#include <string>

#include "platform/textfile.h"
#include "util/werttypen.h"

class toutdxf {
 public:
  // Creates the file and writes its head up to the open entity section;
  // false with a message when the file cannot be created.
  bool Initplot(const std::string& plotdxffilename, double nblattbreitemm, double nblatthoehemm);
  // Ends and closes the file; false when any write failed since Initplot.
  bool closeplot();
  bool getinit() const { return plotdxfInitiated; }

  void DxfLinie(double x1, double y1, double x2, double y2, uint8_t r, uint8_t g, uint8_t b, float penwidth,
                int32_t artstrichel);
  void DxfTexte(double x, double y, const std::string& txt, const std::string& fontname, uint8_t r, uint8_t g,
                uint8_t b, double Height, double Angle);
  // Clips py to the kernel's picture space (in place) before writing it.
  void DxfSolid(tfillpoly& py, const rcolor_ext& rc);

  // The sheet mapping, handed over by the sheet paint.
  void uebergebewerteohne(double nxm1, double nym1, double nxm2, double nym2, double nxp1, double nyp1, double nxp2,
                          double nyp2, double nblatthoehe);

  double faktorschriftgroesse = 0.75;
  int32_t mitstiftbreiten = 5;
  double xoffset = 0.0, yoffset = 0.0;

 private:
  double dxfx(double x);
  double dxfy(double y);
  void zeile(const std::string& gruppe, const std::string& wert);
  void solid(const std::string& ebene, const tfillpolypunkt* p, int32_t n);

  plat::TextFile plotdxffile;
  bool plotdxfInitiated = false;
  bool schreibfehler = false;
  double xlinks = 0.0, yunten = 0.0, xrechts = 10.0, yoben = 10.0;
  double mstx = 1.0, msty = 1.0;
  double myhilfsfaktor = 1.0;
  double blattbreitemm = 0.0, blatthoehemm = 0.0;
};

extern toutdxf myoutdxf;
