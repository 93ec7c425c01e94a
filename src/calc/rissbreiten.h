#pragma once
// Reinforcement for a crack-width limit: the number of bars of a given
// diameter that keep the calculated crack width of a pile section at the
// limit, for the circle (cracked-section analysis of the ring) and for the
// rectangle. Extended precision inside, doubles in the fields.
#include <cfenv>
#include <cstdint>
#include <stdexcept>

// An arithmetic fault (division by zero, overflow, invalid operation) of the
// engineering code; the caller treats it as a failed check.
class ERechenfehler : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Watches the floating-point fault flags from its construction on and gives
// the caller's flags back at its end, so faults are seen where they arise.
class Rechenwaechter {
 public:
  Rechenwaechter();
  ~Rechenwaechter();
  Rechenwaechter(const Rechenwaechter&) = delete;
  Rechenwaechter& operator=(const Rechenwaechter&) = delete;
  bool fehler() const;
  // Raises ERechenfehler when a fault was seen or v is not finite.
  void pruefe(long double v = 0.0L) const;

 private:
  std::fexcept_t vorher_{};
};

class trissbreiten_brendolk {
 public:
  trissbreiten_brendolk();

  // Circle of diameter d with the bars on the circle ds: the number of bars of
  // dsl mm that keep the crack width within wk; -1 when no ratio up to the
  // maximum reinforcement does. When rho0 already keeps it, the bars of rho0
  // and nichtmassgebend. M in MNm, N in MN (tension positive). -1 says why in
  // versagen. Raises ERechenfehler on an arithmetic fault.
  int32_t RissBKreis(double d, double ds, double wk, double rho0, double dsl, double M, double N, double maxdwk,
                     int32_t nartbeton, int32_t nartstahl, double& myfctm, uint8_t XCtrl);
  // Rectangle b x d, lever arm z, bar distance c from the edge: ndsl bars of
  // dsl mm; false after 10 000 steps; nichtmassgebend when the first
  // reinforcement (rho0) keeps the limit. Raises ERechenfehler on an
  // arithmetic fault.
  bool RissBRechtreck(double b, double d, double z, double c, double wk, double rho0, int32_t dsl, double M, double N,
                      int32_t nartbeton, int32_t nartstahl, double& myfctm, int32_t& ndsl);

  double getfctm() const;  // N/mm²
  double getecm() const;   // N/mm²
  double getfyk() const;   // kN/m²
  double getfyd() const;   // kN/m²

  // One evaluation of the cracked circle at xA and G4: the equilibrium
  // residual; the crack width goes to wkloc.
  double RissBKreisSchritt();

  int32_t artstahl = 2;
  int32_t artbeton = 5;
  uint8_t Ctrll = 1;
  double fyd = 0;
  double Ms = 0;
  double B7 = 0, B8 = 0;
  double E2 = 0, E3 = 0;
  double E7 = 0;
  double G2 = 0, G3 = 0, G4 = 0, G4a = 0, G5 = 0, G6 = 0;
  double I2 = 0;
  double m1 = 0, m2 = 0;
  double deltagrenz = 0;
  double xA = 0, xB = 0, xC = 0, xD = 0, xE = 0, xF = 0, xG = 0, xH = 0, xI = 0;
  double xJ = 0, xK = 0, xL = 0, xN = 0, xO = 0, xP = 0, xQ = 0, xR = 0, xS = 0, xT = 0;
  double val21 = 0;
  double erfas = 0, erfgAs = 0;
  double cals = 0, vorhs = 0, vorhas = 0;
  double wkloc = 0;
  int32_t gewn = 0;
  // The last check found the limit kept by rho0 itself: the crack width does
  // not call for more reinforcement.
  bool nichtmassgebend = false;
  // Why the last circle check found no bars (-1): no neutral axis because the
  // section is in tension throughout, no moment to check, a limit that even
  // the maximum reinforcement misses, or a search that did not end.
  enum class Versagen { keines, zugueberall, ohnemoment, grenzeueberschritten, iteration };
  Versagen versagen = Versagen::keines;
  double yT[7] = {};  // 1..6
  double yG[7] = {};  // 1..6
};

extern trissbreiten_brendolk* myrissbreiten_brendolk;
