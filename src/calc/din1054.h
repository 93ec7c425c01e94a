#pragma once
// Reinforced-concrete design of the pile section (circle, or rectangle with
// two layers): the strain state that carries the design moment and axial
// force, the longitudinal reinforcement it needs, minimum and maximum
// reinforcement, shear reinforcement and, on request, the bars for a
// crack-width limit. Units: m, mm for bars, kN, kNm, strengths kN/m² inside,
// reinforcement m² in the fields and cm² in the texts; tension positive.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "calc/datensatz.h"
#include "calc/rissbreiten.h"
#include "util/listen.h"

namespace plat {
class TextFile;
}
class tdiavemo;

// The result lines of the design, as the legend box draws them.
class tmydin1054stringlist : public TStringList {
 public:
  // Appends s; with sc = 1 it is first translated as a graphics text
  // (German parts of at least 5 characters too). Returns the index.
  int32_t myadd(const std::string& s, int32_t sc);
};

class tdin1054_neu {
 public:
  tdin1054_neu();

  // Takes the actions over from the wall model and runs the input dialog of
  // the circle (true) or the rectangle; true when it was confirmed.
  bool einstellen(bool nfuerkreis);
  // The design with its result dialog; true when a reinforcement was found
  // and, when asked for, the crack-width check succeeded.
  bool berechnen();
  int32_t getanzzeilen() const;
  std::string gettext(int32_t i) const;  // from 1; empty outside the list
  // The block of the data file; failures raise plat::IoError.
  void save(plat::TextFile& f);
  void load(plat::TextFile& f);
  // The cover and bar-spacing lines of the result dialog below line dere
  // (the dialogs are the shell's, app/stahlbetondialoge).
  void setzeLabelBewabstd(bool nfuerkreis, tdiavemo& dgjb, int32_t& dere);
  std::vector<std::string> bewabstdzeilen(bool kreis) const;

  // The formulas of the design, one operation each.
  double betonflaeche(bool kreis) const;               // m²
  double randspannung(bool kreis, bool plus) const;    // MN/m², uncracked section
  double getmue(bool kreis) const;
  double getnue(bool kreis) const;
  double getfck() const;  // kN/m²
  double getfcd() const;
  double getfyk() const;
  double getfyd() const;
  double getrhomin() const;
  double betonspannung(long double eps) const;  // kN/m²
  double stahlspannung(long double eps) const;  // kN/m²
  double mindestbewehrung(bool kreis) const;    // cm²
  double asschubminimal(bool kreis) const;      // cm²/m
  double buegelabstand(double x) const;         // cm
  double betondeckung() const;                  // cm
  double bewehrungsabstand(bool kreis) const;   // mm
  std::string betonname() const;
  std::string stahlname() const;

  // N and M of the strain state eps1 (upper fibre), eps2 (lower fibre).
  void schnittkraefte(bool kreis, long double& n, long double& m);
  // N and M of a strain state in domain form t (b upper fibre; a lower fibre
  // or lower reinforcement; for t = 1 both reinforcement strains).
  void schnittkraefte_bereich(bool kreis, int32_t t, long double a, long double b, long double& n, long double& m);
  bool dehnungenfinden(bool kreis, double& z, bool melden, double& hebel_zug, double& hebel_druck);
  bool schubbemessung(bool kreis, bool melden, double as, bool zweites);

  // The result lines as built by the last design: the dialog's lines and
  // the legend's. Kept apart from the dialog so that they can be checked.
  struct Ergebniszeile {
    std::string text;
    bool imdialog = true;
    bool inlegende = false;
    int32_t abstand = 20;     // layout units below the previous dialog line
    std::string rahmen;       // a group frame starts at this line
    bool rahmenfertig = false;  // its caption is already translated
  };
  std::vector<Ergebniszeile> ergebniszeilen() const;

  int32_t protokollausfuehrlich = 6;
  int32_t staendiggehtnicht = 0;
  int32_t myfuerkreis = 6;
  int32_t mitftk = 5;
  int32_t artbeton = 5;
  int32_t artstahl = 2;
  int32_t anzstaehle1 = 0;
  int32_t anzahlaufpunkte = 60;
  int32_t rissbreitennachweisfuehren = 6;
  int32_t durchmesser_laengsbewehrung = 14;
  int32_t anzahlbewehrungen = 0;
  bool einmalgewarnt = false;
  double hebelarm_beton_schub = 0;
  double hebelarm_stahl_schub = 0;
  double hebelarm_beton_schub_g = 0;
  double hebelarm_stahl_schub_g = 0;
  double hebelarmrechteck = 0;
  double z1stahl = 0, z2stahl = 0;
  double grenzrissweite = 0.3;
  double durchmbew = 20.0;
  double alphabeton = 0.85;
  double gammabeton = 1.5;
  double hoehe = 1.0;
  double breite = 1.0;
  double d2unten = 0.075;
  double bohrpfahlabstd = 1.0;
  double bohrpfahlradius = 0.5;
  double moment = 100.0, normkr = 100.0, querkr = 100.0;
  double moment_d = 100.0, normkr_d = 100.0, querkr_d = 100.0;
  double moment_k = 100.0, normkr_k = 100.0;
  double expo = 0;
  double fcd = 0, fyd = 0;
  double as1 = 0, as2 = 0;
  double epss1 = 0, epss2 = 0;
  double eps1 = 0, eps2 = 0;
  double vrdmax = 0;
  double tau_rdmax = 0;
  double tau_ed = 0;
  double breite_bei_nullinie = 0;
  double asschub = 0;
  double asschubmin = 0;
  double myrdmy01 = 0, myrdmy02 = 0, myrdmy03 = 0, myrdmy04 = 0, myrdmy05 = 0;
  double myrdmy06 = 0, myrdmy07 = 0, myrdmy08 = 0, myrdmy09 = 0, myrdmy10 = 0;
  tmydin1054stringlist textefuerlegende;

 private:
  // The strips' widths and the bar points' cos of the present geometry.
  void einrichten(bool kreis);
  void integriere(bool kreis, long double oben, long double unten, long double es1, long double es2, long double& n,
                  long double& m);
  void uebernehmen(bool kreis);
  int32_t eingabedialog(bool kreis);
  bool eingabelesen(bool kreis);
  void rissbreitenpruefen(bool kreis);

  // Work arrays of the integration, 1..anzahlaufpunkte.
  std::vector<long double> streifendehnung_, streifenkraft_, streifenbreite_;
  std::vector<long double> stabdehnung_, stabkraft_, stabcos_;
  bool geokreis_ = false;
  double geohoehe_ = -1, geobreite_ = -1, geod1_ = -1;
  // fcd and fyd of the materials they were taken from, so that the strips of
  // every integration read them instead of working them out again.
  struct Werkstoffe {
    int32_t beton = -1, stahl = -1;
    double alpha = 0, gamma = 0;
    long double fcd = 0, fyd = 0;
  } werkstoffe_;
  const Werkstoffe& werkstoffe();
  double betonspannung(long double eps, long double fcd) const;
  double stahlspannung(long double eps, long double fyd) const;

  // Results of the last design that the result lines need.
  bool schubok_ = true;    // the shear design ran without arithmetic fault
  bool schubgelaufen_ = false;  // it got past the edge-stress checks to a width and lever arm
  double hebelarm_schub_ = 0;   // the lever arm z the circle's shear check used, m
  bool rissnichtmassgebend_ = false;  // the crack width is kept by the design's reinforcement
  trissbreiten_brendolk::Versagen rissversagen_{};  // why it found no bars
  double fcteff_ = 0;      // tensile strength of the crack-width check, N/mm²
  double rho0_ = 0;        // reinforcement ratio handed to it
  double asriss_ = 0;      // cm² of its bars
  double asfest_ = 0;      // m², the design reinforcement it compares with

  // Item numbers of the input dialog.
  struct Eingabeitems {
    int32_t beton = 0, stahl = 0, md = 0, nd = 0, qd = 0, d1 = 0, nachweis = 0, mk = 0, nk = 0, wk = 0, dsl = 0,
            ok = 0, abbruch = 0;
  } items_;
};

extern tdin1054_neu* mydin1054_neu;
class tfelder;
// The concrete block of the data file bound to b; reserve[1..9] the reserve values.
tfelder betonblockfelder(tdin1054_neu& b, std::array<double, 10>& reserve);

// Unit weight of the pile's concrete, kN/m³ (25.0 at start); the vertical
// load check reads it too.
// wichte_beton: calc/datensatz.h
