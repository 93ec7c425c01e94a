#pragma once
// The DXF writer behind the kernel's device 2: a release-12 file whose
// entities (lines, texts, filled areas) the kernel hands over while the file
// is open. Coordinates come in kernel units; one output unit is 1/297 of the
// sheet height, or a world unit in world-coordinate output.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/textfile.h"
#include "util/werttypen.h"

class toutdxf {
 public:
  enum weissbehandlung : int32_t { ausfuellen_ = 0, auschalten_, einfrieren_, nichtdarstellen_ };

  toutdxf();
  ~toutdxf();
  toutdxf(const toutdxf&) = delete;
  toutdxf& operator=(const toutdxf&) = delete;

  // The export options; false when cancelled.
  bool dxfdodialog();
  // Creates the file beside its target and writes the head up to the open
  // entity section; false with a message when it cannot be created.
  bool Initplot(const std::string& plotdxffilename, double nblattbreitemm, double nblatthoehemm);
  // Ends the file and puts it in place of the target. A write that failed
  // anywhere in the file is reported, the target stays as it was, and the
  // result is false.
  bool closeplot();
  bool getinit() const { return plotdxfInitiated; }

  void DxfLinie(double x1, double y1, double x2, double y2, uint8_t r, uint8_t g, uint8_t b, float penwidth,
                int32_t artstrichel);
  void DxfTexte(double x, double y, const std::string& txt, const std::string& fontname, uint8_t r, uint8_t g,
                uint8_t b, double Height, double Angle);
  // Clips py to the kernel's picture space (in place) before writing it;
  // areas of more than four corners go out as triangles.
  void DxfSolid(tfillpoly& py, const rcolor_ext& rc);

  // The sheet mapping, handed over by the sheet paint; uebergebewerte also
  // offers world-coordinate output, resetwerte withdraws that.
  void uebergebewerteohne(double nxm1, double nym1, double nxm2, double nym2, double nxp1, double nyp1, double nxp2,
                          double nyp2, double nblatthoehe);
  void uebergebewerte(double nxm1, double nym1, double nxm2, double nym2, double nxp1, double nyp1, double nxp2,
                      double nyp2, double nblatthoehe);
  void resetwerte() { habeweltkoordinaten = false; }
  void uebergebeqrvcadwerte(double neinpunkt_qrvcad, double nlinks_qrvcad, double nunten_qrvcad, double nmxx_qrvcad,
                            double nmyy_qrvcad);

  // A bar of unit squares filled with the colours of the numbers ifdxf,
  // ifdxf + 10, ... up to 249, the k-th at x = k; each square goes to cob
  // with its fill colour.
  using farbfeldziel = std::function<void(const std::array<double, 8>& ecken, const rcolor_ext& farbe)>;
  void makefarbleiste(int32_t ifdxf, const farbfeldziel& cob) const;

  // The DXF colour number of a colour; kind 1 line, 2 text, 3 area (black
  // gives that kind's standard number; another kind, the white-area number).
  int32_t farbnummer(int32_t art, uint8_t r, uint8_t g, uint8_t b) const;

  bool habeweltkoordinaten = false;
  int32_t inweltkoordinaten = 5;
  int32_t liniennr = 19, textnr = 19, flaechenr = 19;
  int32_t weissnr = -1;
  int32_t allelinien1farbig = 6, alletexte1farbig = 6;
  int32_t mitstiftbreiten = 5;
  int32_t alsanifontausgeben = 6;
  weissbehandlung weissefarbflaechenfuellen = ausfuellen_;
  double xlinks = 0.0, yunten = 0.0, xrechts = 10.0, yoben = 10.0;
  double myhilfsfaktor = 1.0;
  double blattbreitemm = 0.0, blatthoehemm = 0.0;
  double mstx = 1.0, msty = 1.0;
  double xoffset = 0.0, yoffset = 0.0;
  double faktorschriftgroesse = 0.75;
  double einpunkt_qrvcad = 0, links_qrvcad = 0, unten_qrvcad = 0, mxx_qrvcad = 0, myy_qrvcad = 0;
  // Hue (degrees), saturation and value of every colour number 1..255.
  std::array<std::array<double, 3>, 256> myhsv{};

 private:
  double faktorsetzen() const;
  bool weltausgabe() const { return habeweltkoordinaten && inweltkoordinaten == 5; }
  double dxfx(double x) const;
  double dxfy(double y) const;
  void zeile(const std::string& gruppe, const std::string& wert);
  void farbzeile(bool standard, int32_t c);
  void solid(const std::string& ebene, bool farbig, int32_t c, const double* x, const double* y, const int32_t* i,
             int n);
  void kopfschreiben();

  plat::TextFile plotdxffile;
  std::string dateiname;
  bool plotdxfInitiated = false;
  bool schreibfehler = false;
  int fehlercode = 0;  // the system's error number of the failure
  bool abbildungda = false;  // a mapping has been handed over
};

extern toutdxf myoutdxf;
