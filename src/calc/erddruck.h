#pragma once
// Passive earth-pressure coefficients of a vertical wall after DIN 4085:1987
// (plane sliding surface) and DIN 4085:2011 (approximation for curved sliding
// surfaces), the correction of the wall model's plane wedge by their ratio and
// the comparison dialog.
//
// Angles in radians, signs as in DIN 4085: beta > 0 for ground rising away
// from the wall, the passive wall-friction angle delta < 0, alpha the wall
// inclination. A power with a negative base and a non-integral exponent raises
// EInvalidArgument (util/mathe.h).
#include <string>

// Kpgh, plane sliding surface. Only kh = kv = 0 is supported (no seismic
// trial angles); other values are treated as 0.
double kpgh_1987(double phi, double alpha, double delta, double beta, double kh, double kv);
// Half of Kpch.
double kpch_1987(double phi, double alpha, double delta, double beta);
// Whether the two 1987 formulas mean anything: 0 < phi <= 45 degrees,
// |delta| <= phi, |beta| <= phi, and a plane sliding surface exists (the
// root's argument sin(phi - delta) sin(phi + beta) / (cos delta cos beta)
// below 1, i.e. phi - delta + beta < 90 degrees for alpha = 0). Outside,
// the formulas return finite values without meaning.
bool kp1987_anwendbar(double phi, double alpha, double delta, double beta);
// The comparison line where they do not apply.
inline constexpr const char* kp1987_nichtanwendbar = "Formel nicht anwendbar (keine ebene Gleitfläche)";
// The note of the wall model's results where the correction is not applied.
inline constexpr const char* korrektur_nichtangewendet =
    "Erdwiderstand nicht korrigiert (DIN 4085:1987 nicht anwendbar)";
// The three 2011 coefficients, Kpch halved. Always true.
bool kpbeiwerte_2011(double& kpgh, double& kpph, double& kpch_halb, double phi, double alpha, double delta,
                     double beta);

// Correction factors of the wall model (weight, cohesion), at most 1.0; both
// 1.0 when its mitkorrektur is 6 or the 1987 coefficients do not apply. Reads and writes mylaermwand. Only the two
// coefficients the factors need are evaluated, so the unused Kpph (whose
// slope factor has no value beyond about 49 degrees) cannot fail it; a 2011
// coefficient without value raises EInvalidArgument.
void erdwiderstandskorrektur(double& f_reib, double& f_koh, double beta_grad);
class tlaermwand;
void erdwiderstandskorrektur(tlaermwand& wand, double& f_reib, double& f_koh, double beta_grad);
// Whether the correction can be formed for the wall model's angles (the 1987
// coefficients apply); where not, it is not applied and the results note it.
bool erdwiderstandskorrektur_anwendbar(const tlaermwand& wand, double beta_grad);

class terddruckbeiwertevergleichen {
 public:
  terddruckbeiwertevergleichen() = default;
  virtual ~terddruckbeiwertevergleichen() = default;
  // The comparison dialog, repeated until the input dialog is cancelled.
  virtual void start();

  double ophi = 30.0;
  double obeta = 0.0;  // positive for ground falling away from the wall
  double odelta_passiv = -2.0 / 3.0;
};

extern terddruckbeiwertevergleichen* myerddruckbeiwertevergleichen;

// The two result lines of the comparison dialog for its input values (degrees,
// beta positive for falling ground): 1987 and 2011.
void erddruckbeiwertezeilen(double phi_grad, double delta_durch_phi, double beta_grad, std::string& zeile1987,
                            std::string& zeile2011);
