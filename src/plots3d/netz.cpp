// The mesh plot: outlines, numbers, soil-type regions and their dialogs.
#include <algorithm>
#include <cmath>

#include "dialogs/blattdialoge.h"
#include "dialogs/diavemo.h"
#include "plot/kern.h"
#include "plot/schraff.h"
#include "plot/texte.h"
#include "plot/zeichenhilfen.h"
#include "plots3d/dreid.h"
#include "util/dateidialoge.h"
#include "util/meldung.h"
#include "util/stifte.h"
#include "util/systemabfragen.h"
#include "util/zahltext.h"

// Slot 0 stays unused: triangles and nodes are numbered from 1, so each array needs maxanzahl + 1
// entries to reach index maxanzahl.
tnetz::tnetz() {
  for (auto& s : strich) s.assign(size_t(maxanzahl) + 1, 0);
  imag_rest = 25.0;
}

// Must run whenever the mesh or its soil types change. While flag_sbr is set, polycheck returns at
// once and the edge marks of the earlier mesh stay in use.
void tnetz::setzeflagsbrfalse() {
  t3d::setzeflagsbrfalse();
  flag_sbr = false;
}

// Checks that kel lies in 0..maxanzahl and that the 3 * kel corner entries, counted from 1, name
// nodes in 1..maxanzahl. It does not look at kkn, so code that walks the nodes has to check that
// count itself.
bool tnetz::netzgueltig() {
  // The mesh operations bind no point count of their own; corners must at
  // least name a slot the caller's arrays are made for.
  bool gut = kel >= 0 && kel <= maxanzahl && (kel == 0 || (inzdreid && x_ && y_));
  // Testing gut first ends the loop at the first bad corner and keeps a null inzdreid from being
  // read.
  for (int32_t i = 1; gut && i <= 3 * kel; ++i) gut = inzdreid[i] >= 1 && inzdreid[i] <= maxanzahl;
  if (!gut) {
    dialogmeldungton("Fehler", "Programmierfehler in dreidee !|", "OK    |", 1, 0);
    // With no triangles left, later loops over kel do nothing, even in a caller that goes on after
    // the message.
    kel = 0;
  }
  return gut;
}

// Finds the edges worth drawing. strich[m][t] is 1 while the edge from corner m to the next corner
// of triangle t is an outline, and 0 once a neighbour of the same soil type shares it.
// strich[4][t] starts at 1 and grows with each shared edge, so 4 means that all three are
// interior. The pair search grows with the square of kel, which is why flag_sbr keeps the result.
void tnetz::polycheck() {
  if (flag_sbr) return;
  if (kel < 0 || kel > maxanzahl || (kel > 0 && !inzdreid)) return;
  sanduhr(1);
  std::fill(strich[1].begin(), strich[1].end(), 1);
  for (size_t s = 2; s <= 4; ++s) strich[s] = strich[1];
  // Without a soil array all triangles count as type 0, and only the outer border and holes remain
  // as outlines.
  auto boden = [&](int32_t t) { return boa ? boa[t] : 0; };
  for (int32_t i = 1; i <= kel; ++i) {
    if (strich[4][size_t(i)] >= 4) continue;
    // Corner 1 is repeated at index 4 so that edge 3 can be read as c[3] to c[4] without a special
    // case.
    const int32_t c[5] = {0, knoten(i, 1), knoten(i, 2), knoten(i, 3), knoten(i, 1)};
    for (int32_t p = i + 1; p <= kel && strich[4][size_t(i)] < 4; ++p) {
      if (boden(p) != boden(i)) continue;
      const int32_t d[5] = {0, knoten(p, 1), knoten(p, 2), knoten(p, 3), knoten(p, 1)};
      bool gefunden = false;
      // A shared edge runs in opposite directions in its two triangles, so both must have the same
      // sense of rotation. For i = (1,2,3) and p = (3,2,4) the match comes at m = 2, k = 2: edge 2
      // of i (2 to 3) and edge 1 of p (3 to 2) are cleared.
      for (int32_t m = 1; m <= 3 && !gefunden; ++m)
        for (int32_t k = 2; k <= 4 && !gefunden; ++k)
          if (c[m] == d[k] && c[m + 1] == d[k - 1]) {
            strich[size_t(m)][size_t(i)] = 0;
            strich[size_t(k - 1)][size_t(p)] = 0;
            ++strich[4][size_t(i)];
            // Counting for p as well lets the outer loop skip it later, and makes it enough to
            // compare i with higher numbers only.
            ++strich[4][size_t(p)];
            gefunden = true;
          }
    }
  }
  flag_sbr = true;
  sanduhr(0);
}

// Prepares the edge marks without drawing. While flag_sbr is set not even the new pointers are
// taken over, so setzeflagsbrfalse has to come first for a new mesh.
void tnetz::polycheckmituebergabe(int32_t nkel, double* px_, double* py_, int32_t* pinz, int32_t* pboa) {
  if (flag_sbr) return;
  kel = nkel;
  x_ = px_;
  y_ = py_;
  inzdreid = pinz;
  boa = pboa;
  polycheck();
}

void tnetz::polyplot(int32_t nkel, double* px_, double* py_, int32_t* pinz, int32_t* pboa) {
  kel = nkel;
  x_ = px_;
  y_ = py_;
  inzdreid = pinz;
  boa = pboa;
  if (!netzgueltig()) return;
  polycheck();
  for (int32_t t = 1; t <= kel; ++t)
    for (int32_t m = 1; m <= 3; ++m) {
      if (strich[size_t(m)][size_t(t)] != 1) continue;
      // m % 3 + 1 gives the next corner in the cycle: 1 to 2, 2 to 3, 3 to 1.
      const int32_t a = knoten(t, m), b = knoten(t, m % 3 + 1);
      positn(x_[a], y_[a]);
      join(x_[b], y_[b]);
    }
}

// Keeps the pointers, not copies, so the caller's arrays must live as long as this object draws
// from them. Nothing is checked here.
void tnetz::uebergebewerte(int32_t nkel, int32_t nkkn, double* px_, double* py_, double* ppot, int32_t* pinz,
                           int32_t* pboa) {
  kel = nkel;
  kkn = nkkn;
  x_ = px_;
  y_ = py_;
  potdreidee = ppot;
  inzdreid = pinz;
  boa = pboa;
}

// Draws each triangle as a closed line, so inner edges are drawn twice. polyplot is the variant
// that leaves them out.
void tnetz::procnetz(char /*druckweg*/, int32_t nkel, int32_t nkkn, double* px_, double* py_, int32_t* pinz) {
  kel = nkel;
  kkn = nkkn;
  x_ = px_;
  y_ = py_;
  inzdreid = pinz;
  if (!netzgueltig()) return;
  for (int32_t t = 1; t <= kel; ++t) {
    if (rechtsklickabbruch()) return;
    const int32_t a = knoten(t, 1), b = knoten(t, 2), c = knoten(t, 3);
    positn(x_[a], y_[a]);
    join(x_[b], y_[b]);
    join(x_[c], y_[c]);
    join(x_[a], y_[a]);
  }
}

void tnetz::netz(int32_t nkel, int32_t nkkn, double* px_, double* py_, int32_t* pinz, int32_t* pboa, double nxp1,
                 double nyp1, double nxp2, double nyp2, double nxm1, double nym1, double nxm2, double nym2) {
  kel = nkel;
  kkn = nkkn;
  x_ = px_;
  y_ = py_;
  inzdreid = pinz;
  boa = pboa;
  xm1 = nxm1, ym1 = nym1, xm2 = nxm2, ym2 = nym2;
  xp1 = nxp1, yp1 = nyp1, xp2 = nxp2, yp2 = nyp2;
  graph3dinit();
  ctrmag(imag_rest);
  // If the mesh is invalid, procnetz sets kel to 0, and the loop below then writes no element or
  // soil numbers.
  procnetz(' ', kel, kkn, x_, y_, inzdreid);
  cspace(xp1, xp2, yp1, yp2);
  if (netzart == tnetzart::knnr && (kkn > maxanzahl || !x_ || !y_)) return;
  const int32_t anzahl = netzart == tnetzart::knnr ? kkn : netzart == tnetzart::ohne ? 0 : kel;
  for (int32_t n = 1; n <= anzahl; ++n) {
    if (rechtsklickabbruch()) return;
    if (netzart == tnetzart::knnr) {
      zahlanpunkt(x_[n], y_[n], n);
      continue;
    }
    const int32_t a = knoten(n, 1), b = knoten(n, 2), c = knoten(n, 3);
    // The number goes to the centroid, the mean of the three corners, which lies inside the
    // triangle.
    const double sx = (x_[a] + x_[b] + x_[c]) / 3.0, sy = (y_[a] + y_[b] + y_[c]) / 3.0;
    zahlanpunkt(sx, sy, netzart == tnetzart::elnr ? n : (boa ? boa[n] : 0));
  }
  cspace(0, 10, 0, 10);
  ctrmag(imag_axes);
  zeichneachsen(xoff_string_plotnetz, yoff_string_plotnetz);
  ctrmag(imag_rest);
  plotende();
}

void tnetz::umriss(bool farbig, int32_t nkel, int32_t nkkn, double* px_, double* py_, int32_t* pinz, int32_t* pboa,
                   double nxm1, double nxm2, double nym1, double nym2, double nxp1, double nxp2, double nyp1,
                   double nyp2) {
  kel = nkel;
  kkn = nkkn;
  x_ = px_;
  y_ = py_;
  inzdreid = pinz;
  boa = pboa;
  if (!netzgueltig()) return;
  polycheck();
  graph3dinit();
  map(nxm1, nxm2, nym1, nym2);
  pspace(nxp1, nxp2, nyp1, nyp2);
  ctrmag(imag_axes);
  zeichneachsen(xoff_string_plotnetz, yoff_string_plotnetz);
  if (farbig) {
    int32_t n = 0;
    for (int32_t t = 1; t <= kel; ++t) n = std::max(n, boa ? boa[t] : 0);
    // Rounds up to a multiple of four: a highest soil type of 5 gives 8, while 8 stays 8.
    if (n % 4 != 0) n += 4 - n % 4;
    // The colour table holds 100 soil colours; higher types stay white.
    n = std::min(n, maxfarben);
    farbtonskala(startmitblau == 5, n);
    tschraff flaeche;
    for (int32_t t = 1; t <= kel; ++t) {
      if (rechtsklickabbruch()) return;
      flaeche.init();
      for (int32_t j : {1, 2, 3, 1}) flaeche.add(x_[knoten(t, j)], y_[knoten(t, j)]);
      flaeche.farbfuellen(getbodenfarbe(t));
    }
  }
  // The outlines come after the fills, which would otherwise cover them.
  polyplot(kel, x_, y_, inzdreid, boa);
  plotende();
}

void tnetz::setxyoff_string_plotnetz(const std::string& nsx, const std::string& nsy) {
  xoff_string_plotnetz = nsx;
  yoff_string_plotnetz = nsy;
}

// Type 0, negative types, types above maxfarben and a missing soil array all give white, so the
// table is never read outside its range.
rcolor_ext tnetz::getbodenfarbe(int32_t iel) {
  if (boa && iel >= 1 && iel <= maxanzahl && boa[iel] >= 1 && boa[iel] <= maxfarben) return farbtabelle[size_t(boa[iel])];
  return {255, 255, 255};
}

void tnetz::uebergebeimagwerte(double nimag_axes, double nimag_rest) {
  imag_axes = nimag_axes;
  imag_rest = nimag_rest;
}

// Computes the coordinate window from the nodes: their extent plus 5 % on each side, then widened
// in one direction to the proportions of the picture. With an unusable node count or missing
// arrays the caller's window stays as it was.
void tnetz::bild_ko(double& nxm1, double& nym1, double& nxm2, double& nym2, double nxp1, double nyp1, double nxp2,
                    double nyp2, int32_t nkkn, double* px_, double* py_) {
  kkn = nkkn;
  x_ = px_;
  y_ = py_;
  xp1 = nxp1, yp1 = nyp1, xp2 = nxp2, yp2 = nyp2;
  if (kkn < 1 || kkn > maxanzahl || !x_ || !y_) return;
  double xa = x_[1], xb = x_[1], ya = y_[1], yb = y_[1];
  for (int32_t k = 2; k <= kkn; ++k) {
    xa = std::min(xa, x_[k]);
    xb = std::max(xb, x_[k]);
    ya = std::min(ya, y_[k]);
    yb = std::max(yb, y_[k]);
  }
  const double rx = 0.05 * (xb - xa), ry = 0.05 * (yb - ya);
  xa -= rx, xb += rx, ya -= ry, yb += ry;
  const double v = (xp2 - xp1) / (yp2 - yp1), t = xb - xa, u = yb - ya;
  // A net of one point or on one line still gets a window of some size.
  if (!(t > 0.0) && !(u > 0.0)) {
    xa -= 1.0, xb += 1.0, ya -= 1.0, yb += 1.0;
  } else if (std::isfinite(v) && v > 0.0) {
    // Nodes over 0..100 by 0..20 give t = 110 and u = 22. In a picture of 10 by 5, v is 2 and t /
    // u is 5, so the height grows to 55 around the middle 10, from -17.5 to 37.5. Testing u first
    // avoids dividing by zero for a horizontal line.
    if (u <= 0.0 || t / u > v) {
      const double m = 0.5 * (ya + yb);
      ya = m - 0.5 * t / v;
      yb = m + 0.5 * t / v;
    } else {
      const double m = 0.5 * (xa + xb);
      xa = m - 0.5 * u * v;
      xb = m + 0.5 * u * v;
    }
  }
  xm1 = nxm1 = xa;
  ym1 = nym1 = ya;
  xm2 = nxm2 = xb;
  ym2 = nym2 = yb;
}

// Compares the closing button with the numbers add returned. Any other answer returns false and
// leaves netzart unchanged.
bool tnetz::netzwaehlen() {
  tdiavemo& d = *mydiavemo;
  d.init(nullptr, "Netz", 0);
  d.add(0, 0, "Netz darstellen ", 1, 0);
  const int32_t ik = d.add(0, 32, "mit &Knoten-Nr.  ", 9, 0);
  const int32_t ie = d.add(0, 64, "mit &Element-Nr. ", 9, 0);
  const int32_t ib = d.add(0, 96, "mit &Material-Nr.", 9, 0);
  const int32_t io = d.add(0, 128, "&ohne alles      ", 8, 0);
  d.add(0, 160, "&Abbruch         ", 9, 0);
  const int32_t n = d.doit(false);
  if (n == ik)
    netzart = tnetzart::knnr;
  else if (n == ie)
    netzart = tnetzart::elnr;
  else if (n == ib)
    netzart = tnetzart::bonr;
  else if (n == io)
    netzart = tnetzart::ohne;
  else
    return false;
  return true;
}

// The dialog works in millimetres and the stored sizes are ten times that: 25.0 is shown as 2.5.
// Anything but OK changes nothing.
void tnetz::schrift(double& naxes, double& nrest) {
  tdiavemo& d = *mydiavemo;
  d.init(nullptr, "Schriftgrößen", 0);
  d.add(0, 0, "Schriftgrößen ändern", 1, 0);
  d.add(0, 28, "Achsen [mm]:", 1, 0);
  const int32_t ia = d.add(160, 28, reellzahltext(5, 1, naxes / 10.0), 3, 1);
  d.add(0, 56, "Rest [mm]:", 1, 0);
  const int32_t ir = d.add(160, 56, reellzahltext(5, 1, nrest / 10.0), 3, 1);
  d.add(150, 90, "&Abbruch ", 7, 0);
  const int32_t iok = d.add(0, 90, "&OK      ", 8, 0);
  if (d.doit(false) != iok) return;
  double a = naxes / 10.0, r = nrest / 10.0;
  d.getdoub(ia, a);
  d.getdoub(ir, r);
  imag_axes = naxes = a * 10.0;
  imag_rest = nrest = r * 10.0;
}

void tnetz::bild_aktu(double& nxm1, double& nym1, double& nxm2, double& nym2, double nxp1, double nyp1, double nxp2,
                      double nyp2) {
  tdiavemo& d = *mydiavemo;
  d.init(nullptr, "Bildkoordinaten", 0);
  d.add(0, 0, "Bildkoordinaten ändern", 1, 0);
  const char* namen[4] = {"x-Wert links", "y-Wert unten", "x-Wert rechts", "y-Wert oben"};
  double* werte[4] = {&nxm1, &nym1, &nxm2, &nym2};
  int32_t nr[4] = {};
  for (int i = 0; i < 4; ++i) {
    d.add(0, 28 * (i + 1), namen[i], 1, 0);
    nr[i] = d.add(150, 28 * (i + 1), reellzahltext(10, 3, *werte[i]), 3, 1);
  }
  d.add(150, 150, "&Abbruch ", 7, 0);
  const int32_t iok = d.add(0, 150, "&OK      ", 8, 0);
  if (d.doit(false) != iok) return;
  double neu[4] = {nxm1, nym1, nxm2, nym2};
  for (int i = 0; i < 4; ++i) d.getdoub(nr[i], neu[i]);
  xm1 = neu[0], ym1 = neu[1], xm2 = neu[2], ym2 = neu[3];
  xp1 = nxp1, yp1 = nyp1, xp2 = nxp2, yp2 = nyp2;
  // The members are copied back only after this call, so the caller receives whatever window the
  // scale dialog leaves in them.
  massstabdialog(xm1, xm2, ym1, ym2, xp1, xp2, yp1, yp2);
  nxm1 = xm1, nym1 = ym1, nxm2 = xm2, nym2 = ym2;
}
