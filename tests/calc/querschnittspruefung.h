#pragma once
// An independent check of the circular section design: a plain
// strain-compatibility calculation with the parabola-rectangle law for
// concrete and the bilinear law with hardening for steel, in MN and m. It
// shares nothing with the design code: the concrete is cut into many thin
// strips, the bars are single bars all round the ring, and the required
// reinforcement follows from the ultimate strain planes by bisection.
namespace pruefung {

struct Kreis {
  double durchmesser;    // m
  double randabstand;    // edge to bar centres, m
  double fck;            // N/mm²
  double alpha = 0.85;
  double gamma_c = 1.5;
  double fyk = 500;      // N/mm²
  bool verfestigung = true;  // steel rises to 1.05 fyd at 25 per mille
};

struct Kraefte {
  double n;  // MN, tension positive
  double m;  // MNm, positive when the top is compressed
};

// Resultants of the plane with top-fibre strain eps_oben and the strain
// eps_stahl at the depth of the lowest bar (strains as numbers, tension +).
Kraefte widerstand(const Kreis& q, double as_cm2, double eps_oben, double eps_stahl);

// Resultants of the ultimate plane p in [0, 2]: p <= 1 keeps the lowest bar
// at 25 per mille and turns the top from +25 to -3.5 per mille; p > 1 keeps
// the top at -3.5 per mille and turns the lowest bar from 25 to -3.5.
Kraefte grenzzustand(const Kreis& q, double as_cm2, double p);

// The reinforcement (cm², all bars) whose ultimate plane carries N and M
// (kN, kNm); a negative value when none up to 8 % of the section does.
double erforderlichebewehrung(const Kreis& q, double n_kn, double m_knm);

}  // namespace pruefung
