#pragma once
// The text legend boxes of the sheet: blocks of rows at a text origin in sheet
// millimetres (y upward), with a computed frame and a white background.
// tdateinamenlegende is the base and itself the file-name box; the results,
// input-data, Summe V, member-design and wind boxes derive from it.
#include <cstdint>
#include <functional>
#include <string>

#include "app/legendenlage.h"
#include "calc/datensatz.h"
#include "output/allesdrucken.h"  // multidruckdateiname

namespace plat {
class TextFile;
}

class tdateinamenlegende {
 public:
  tdateinamenlegende();  // calls null
  virtual ~tdateinamenlegende() = default;

  // The box's own defaults. Each derived box resets to its own position,
  // rows and heading (not the base box's), so the data-set conversion keeps
  // the boxes apart.
  virtual void null();
  // A sample line of line kind art (1..3) with pen ifstift, then s, as the next row.
  virtual void zeichnelinie(int32_t art, int32_t ifstift, const std::string& s);
  // s as the next row; wie 0 plain, otherwise with inline text markup. Blank rows are skipped.
  virtual void schreibezeile(uint8_t wie, const std::string& s);
  // The box's dialog; true when left with OK.
  virtual bool defmitdia();
  // Double click at client pixels: on a hit the magnifier (Shift) or the
  // dialog, with a repaint after OK. True on every hit.
  virtual bool finden(int32_t xmo, int32_t ymo);
  // The legend mover's hit test with the page mapping it passes (picture
  // bounds nxpa..nypb, sheet millimetres nxma..nymb). itab 1 on a hit, 0 otherwise.
  virtual void findenfuerverschieben(int32_t& itab, double& x1, double& y1, double& dx, double& dy,
                                     double& dxdelta, double& dydelta, int32_t xmo, int32_t ymo,
                                     double nxpa, double nxpb, double nypa, double nypb, double nxma,
                                     double nxmb, double nyma, double nymb);
  // Moves the frame's lower-left corner (of the last paint) to (nx, ny) mm.
  virtual void xysetzen(double nx, double ny);
  virtual void paint();
  // The eight layout lines; failures raise plat::IoError. laden reads them
  // without changing the box and returns what puts them in place.
  virtual void load(plat::TextFile& f);
  std::function<void()> laden(plat::TextFile& f);
  virtual void save(plat::TextFile& f);
  // True when the box has nothing to show (no paint, no hit).
  virtual bool keineaktionfuermich();
  // The top-left corner of the frame at the box's place, mm: 1.5 line feeds
  // above the first row and one letter w left of it. Keeps the kernel's size.
  void rahmenecke(double& x, double& y);
  // The box stands where the default layout of the current sheet puts it.
  bool amstandardort() const;

  double xleghilf = 0;  // left edge of the current column
  double xleg = 35, yleg = 85;  // text origin: left end and height of the first row
  double imag_leg = 30;         // character size, tenths of a mm
  double xllegende = 0, xrlegende = 0, yulegende = 0, yolegende = 0;  // frame of the last paint
  double legrandlinks = 0, legrandoben = 0;
  double zeilenabstand = 0;  // between the baselines of two rows in the last paint
  // The rows of the last paint fitted to the sheet: their size (a share of
  // imag_leg) and their pitch; 1 where the box had room.
  double schriftfaktor = 1.0, laufweite = 1.0;
  double xmax = 0, ymax = 0;
  double xpp1 = 0, ypp1 = 0, xpp2 = 0, ypp2 = 0;
  double fakx = 0, faky = 0;
  int32_t mitrahmen = 5;
  int32_t anzzeilen = 8;
  int32_t izeile = 0;
  int32_t boollegende = 5;
  std::string ueberschrift;

 protected:
  // The shared dialog of the derived boxes. titel: the dialog title; heading:
  // the string edited; mindestzeilen: least anzzeilen; mitnorm: the two
  // check boxes of the input-data box.
  bool legendendialog(const std::string& titel, std::string& heading, int32_t mindestzeilen, bool mitnorm);
  // The frame of every text box around zeilen() (the rows of one pass).
  void rahmenpaint(bool mitumriss);
  virtual void zeilen();
  // The base defaults (what null of the file-name box sets).
  void grundwerte();
  void zeileabschliessen();
  // The rows once without output, for the frame they need.
  void zeilenmessen();
  // The size and pitch that keep the measured frame clear (see legenden.cpp).
  void einpassen(double& g, double& c);
  // The text origin of the default layout of the current sheet.
  void ort(tlegendenplatz platz);
  // Where the default layout puts this box.
  virtual tlegendenplatz standardplatz() const { return tlegendenplatz::dateiname; }
};

// A text box with its own default place, size and heading, shown unless it is
// switched off, always framed. The boxes below are its kinds.
class tkastenlegende : public tdateinamenlegende {
 public:
  struct Vorgaben {
    tlegendenplatz platz;  // default place and character size
    int32_t zeilen;
    const char* ueberschrift;  // translated as a graphics text
  };
  explicit tkastenlegende(const Vorgaben& v);
  void null() override;
  void paint() override;
  bool keineaktionfuermich() override;

 protected:
  tlegendenplatz standardplatz() const override { return vorgaben.platz; }

 private:
  Vorgaben vorgaben;
};

class tergebnislegende : public tkastenlegende {
 public:
  tergebnislegende();
  bool defmitdia() override;

 protected:
  void zeilen() override;
};

class teingabedaten : public tkastenlegende {
 public:
  teingabedaten();
  bool defmitdia() override;

 protected:
  void zeilen() override;
};

class tsummevlegende : public tkastenlegende {
 public:
  tsummevlegende();
  bool defmitdia() override;
  void paint() override;
  bool keineaktionfuermich() override;  // always true
};

class tstahlbetonlegende : public tkastenlegende {
 public:
  tstahlbetonlegende();
  // Also resets both headings: a reader that converts an old file calls
  // null before it reads the headings of the steel-design block.
  void null() override;
  bool defmitdia() override;
  bool keineaktionfuermich() override;
  // s with markup as the next row; translated as a graphics text first when uebersetzen is 1.
  virtual void schreibeformatzeile(const std::string& s, int32_t uebersetzen);

  std::string ueberschrift_beton;
  std::string ueberschrift_stahl;

 protected:
  void zeilen() override;
};

class twindlegende : public tkastenlegende {
 public:
  twindlegende();
  bool defmitdia() override;
  bool keineaktionfuermich() override;

 protected:
  void zeilen() override;
};

extern tdateinamenlegende* mydateinamenlegende;
extern tergebnislegende* myergebnislegende;
extern teingabedaten* myeingabedaten;
extern tsummevlegende* mysummevlegende;
extern tstahlbetonlegende* mystahlbetonlegende;
extern twindlegende* mywindlegende;

// Globals of the boxes.
extern std::string hilfstext;             // scratch text

// Creates the six boxes and the system drawing (mysystemlegende) and plugs
// their paints into the sheet paint and their layouts into the settings
// file; called by the sheet window at its creation. legendenfreigeben frees
// them again and empties those slots.
void legendenanlegen();
void legendenfreigeben();
