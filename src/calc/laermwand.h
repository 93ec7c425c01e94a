#pragma once
// The wall model: one pile of a noise-barrier wall at the crest of a road
// embankment, and the search for its embedment depth (passive plane wedge in
// front of the pile, smallest resistance over the sliding-plane angle, depth
// where that resistance balances the head loads). Every real is 80-bit
// extended, as the worked numbers of the iteration depend on it.
#include <cstdint>
#include <string>
#include <vector>

#include "calc/datensatz.h"

namespace plat {
class TextFile;
}
class tfelder;

class tlaermwand {
 public:
  tlaermwand();  // the defaults
  virtual ~tlaermwand() = default;

  // The system-data dialogs belong to the shell (app/systemdatendialog). The
  // older one is not offered any more; it opens the current one.
  virtual bool edit();
  virtual bool edit_lsw_2013();
  // Both passes; true when both succeeded. A false result clears berechnet.
  virtual bool hauptcalc();
  // One pass, characteristic or design loads; true on success.
  virtual bool tiefeniteration(bool charakteristisch);

  // One wedge at the current tief and theta; e receives its resistance.
  bool erdkeilberechnen(long double& e);

  // Curve of the system drawing: entry nr of mom (1), hor (2), -epi (3).
  long double getplotwert(int32_t nr) const;
  std::string getplotwertname() const;

  // Loads of the standard cross-section nrregelquerschnitt; with mitdia the
  // selection dialog first (the shell's, app/systemdatendialog). Sets
  // boeschungsneigung.
  void hkraft_moment_berechnen(long double& h, long double& m, bool mitdia);
  void regelquerschnittlasten(long double& h, long double& m);
  std::string getregelquerschnitttext() const;

  // The Summe V and "mob. Ep" checks of pile height h and width or diameter
  // b (laermwand_summev.cpp); summevrechnen is the partial-safety variant.
  void summevnachweis(double h, double b);
  void summevrechnen(double h, double b);

  // The values the getters below return for this wall (64-bit, as they do).
  double wandreibungswinkel() const;  // degrees
  double wirksamesgamma_q() const;
  double wirksamesgamma_g() const;
  double wirksamerfaktorkohaesion() const;

  // The wall block of the data file; failures raise plat::IoError.
  void save(plat::TextFile& f) const;
  void load(plat::TextFile& f);

  static constexpr int32_t maxfelder = 4000;  // last index of the curve arrays

  int32_t mitkorrektur = 6;
  int32_t mitseiten = 5;
  int32_t artplotwert = 0;
  int32_t nrregelquerschnitt = 1;
  int32_t anzfelder = 0;
  long double korrektur_reib = 1.0L;
  long double korrektur_kkoh = 1.0L;
  long double wandhoehe = 4.0L;
  long double dammhoehe = 0.0L;
  long double pfahlabstand = 6.0L;
  long double sockelhoehe = 1.7L;
  long double abstd_UKsockel_OKpfahl = 0.0L;
  long double wandlaenge_wandhoehe = 10.0L;
  long double moment_eingabe_verke = 144.6L;
  long double hkraft_eingabe_verke = 52.6L;
  long double vkraft_eingabe_verke = 0.0L;
  long double moment_eingabe_staen = 0.0L;
  long double hkraft_eingabe_staen = 0.0L;
  // No dialog edits the two vertical forces and every data file is read
  // back with both at 0: a data set starts from what its reopening gives.
  long double vkraft_eingabe_staen = 0.0L;
  long double reibungswinkel = 30.0L;
  long double kohaesion = 5.0L;
  long double faktorkohaesion = 0.5L;
  long double wichtedesbodens = 20.0L;
  long double pfahlbreite = 0.7L;
  long double eta_erdwider = 1.4L;
  long double gamma_q = 1.5L;
  long double gamma_g = 1.35L;
  long double theta = 0.0L;
  long double dtheta = 0.0L;
  long double tief = 2.0L;
  long double hilfslinie = 0.0L;
  long double fugenlaenge = 2.0L;
  long double flaeche = 0.0L;
  long double eph_d = 0.0L;
  long double eph2_d = 0.0L;
  long double eph_k = 0.0L;
  long double eph2_k = 0.0L;
  long double sigeph = 0.0L;
  long double deltatief = 0.0L;
  long double max_moment = 0.0L;
  long double x0 = 0.0L;
  long double boeschungsneigung = 33.69L;
  std::vector<long double> epi, mom, hor;  // indices 0..maxfelder
  long double wandreibung_passiv_alt = 0.5L;
  long double wandreibung_passiv_neu = 0.5L;
  long double my_moment = 0.0L;
  long double my_hkraft = 0.0L;
  long double tief1 = 3.0L;
  long double dtief = 0.0L;
  long double thetar = 0.0L, betar = 0.0L, phir = 0.0L, deltar = 0.0L;
  long double xlinks = -2.0L, xrechts = 2.0L, yunten = -2.0L, yoben = 0.5L;
  long double reibkraft_seite = 0.0L;
  long double kohkraft_seite = 0.0L;
  long double reibkraft_unten = 0.0L;
  long double kohkraft_unten = 0.0L;
  int32_t anziter = 0;

  // Depth beyond which the search gives up: no noise-barrier pile is longer.
  static constexpr long double grenztiefe = 100.0L;

 private:
  // Builds the results dialog; runs it when zeigen.
  void ergebnisdialog(bool zeigen);
  // The angle functions of a pass's fixed angles, worked out once for all
  // its wedges (same calls, so the same bits).
  struct keilwinkel {
    long double betar = 0, phir = 0, deltar = 0;
    long double tan_beta = 0, sin_phi = 0, tan_phi = 0, cos_delta = 0, sin_delta = 0;
    bool gueltig = false;
  };
  keilwinkel winkel_;
  const keilwinkel& feste_winkel();
  void erdkeil(long double& e, long double& horizontal, long double& x, long double& l, long double& a,
               long double& c_u, long double& g, long double& c_s, long double& r_s, long double& c_tp,
               long double& tr);
};

extern tlaermwand* mylaermwand;
// The wall block's field table bound to w; wandreibung holds line 5 (written
// from the ratios, read and not used).
tfelder wandblockfelder(tlaermwand& w, long double& wandreibung);

// Mode switches of the calculation unit (5 yes, 6 no unless said).
extern int32_t geaendert;               // 1 after an accepted system-data dialog

// Getters of mylaermwand that depend on the safety concept.
double getgamma_q();
double getgamma_g();
double getfaktorkohaesion();
double getwandreibungswinkel();  // degrees

// The standard-values dialog of the partial factors; unchanged on "Abbruch".
