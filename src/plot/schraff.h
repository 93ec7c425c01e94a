#pragma once
// A polygon area in world coordinates of the plotting kernel: its point store,
// geometry, the clipping of segments against it, outlines, colour fills and
// the hatch patterns (these live in schraffmuster.cpp). Every filled or
// hatched area of the program is one of these; the kernel's clip polygon is
// the subclass tschraff_ghost.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "util/werttypen.h"

class tschraffbild;

// A box in world units (the hatch layout box, the outline's bounding box).
struct tschraffbox {
  double xmin, xmax, ymin, ymax;
};

// Parameters of a line hatching as the drawing objects keep them.
struct tschraffstrichelung {
  int32_t artst = 0;     // dash style of the kernel (0 solid, 1 dashed, 2 dash-dot, else dotted)
  int32_t neig = 0;      // angle in whole degrees
  float lstrich = 0.0f;  // dash pattern unit in mm
  double abstd = 0.0;    // line distance in mm on paper
  double dabstd = 0.0;   // offset of the line family in mm on paper
};

// A hatch symbol of line segments in integer design units; segment k (from 1)
// runs from (x1[k], y1[k]) to (x2[k], y2[k]) inside the design box xra x yra.
struct tschraffsymbol {
  int32_t anzs = 0;
  int32_t xra = 0, yra = 0;
  std::vector<int32_t> x1, y1, x2, y2;
};

class tschraff {
 public:
  static constexpr int32_t maxanz = 5000;

  // Running out of memory for the points tells the user and ends the command
  // (speichermangelhalt).
  tschraff();
  virtual ~tschraff() = default;

  // Empties the polygon (the capacity stays) and switches clipping on.
  virtual void init();
  virtual int32_t getanz();
  // Appends a point; returns the new count, 0 when the polygon is full.
  virtual int32_t add(double xaa, double yaa);
  // Lays hatch lines over this box instead of the outline's own, so that
  // neighbouring areas hatch seamlessly; in force until the next init.
  virtual void setzegleichenursprung(double nx1, double ny1, double nx2, double ny2);
  // False (xs, ys unchanged) for an area of 0.
  virtual bool calcschwerpunkt(double& xs, double& ys);
  // Positive when the points run counter-clockwise with y up.
  virtual double calcflaeche();
  virtual double calcumfang(bool mitfirst);
  // True when there are more than 2 points and the last repeats the first.
  virtual bool geschlossen();

  // Hatch patterns; angles in degrees, sizes in mm on paper. An area of fewer
  // than 3 points, a distance or density of 0 or less and a symbol without a
  // design width hatch nothing.
  virtual void schraffieren(double neig_grad, double abstd_mm, double dabstd_mm);
  // Draws the part of the segment inside the area.
  virtual void linie_zeichnen(double xa, double ya, double xb, double yb);
  // c is one character (UTF-8).
  virtual void charschraffieren(const std::string& c, double neig_grad, double abstd_mm, double abstdchar_mm,
                                double dabstd_mm);
  virtual void charzufallsschraffieren(const std::string& c, double dichte_mm, double rmag);
  virtual void symbolschraffieren(const tschraffsymbol& sym, double symgroesse, double neig_grad, double abstd_mm,
                                  double abstdchar_mm, double dabstd_mm);
  virtual void symbolfuellen(const tschraffsymbol& sym, double symgroesse, double neig_grad);
  virtual void symbolzufallsschraffieren(const tschraffsymbol& sym, double symgroesse, double dichte_mm);
  // Tiles the picture over the area; nothing without a picture.
  virtual void bitmapschraffieren(tschraffbild* bittmapp);
  virtual void schraffierenalt(double neig_grad, double abstd_mm, double dabstd_mm);
  virtual void schraffierenmitstrichel(const tschraffstrichelung& nstrich);
  virtual void schraffierenmitstrichelklein(double fak, const tschraffstrichelung& nstrich);

  // Outlines and fills through the kernel.
  virtual void umrahmen();
  virtual void verschieberahmen(double rx, double ry);
  virtual void umrahmen_ohne_1();
  virtual void farbfuellen(rcolor_ext farbstift);
  virtual void farbfuellendirekt(uint8_t nr, uint8_t ng, uint8_t nb);
  virtual void farbfuellenmitstift(int32_t istift);
  virtual void farbfuellenmitfarbe(int32_t ifarbe);

  // Replaces the points by an elliptic arc of anzteile + 1 points (radians).
  virtual void makekreis(double xm, double ym, double rx, double ry, double phia, double phie, int32_t anzteile);
  // Inside the closed outline by the even-odd rule.
  virtual bool punktistdrin(double xs, double ys, bool auchy);
  virtual bool punktistpolypkt(double xs, double ys, double eps);
  // True when the point lies closer than eps to an edge.
  virtual bool punktliegtaufpoly(double xs, double ys, double eps);
  virtual double calcpunktabstand(double xs, double ys);
  // Where a segment meets the outline: 1 start inside (xs1, ys1 := crossing),
  // 2 end inside (xs2, ys2 := crossing), 3 both inside, 4 both outside and
  // crossing twice; 0 otherwise.
  virtual int32_t schnittpunkt(double x1, double y1, double x2, double y2, double& xs1, double& ys1, double& xs2,
                               double& ys2);
  virtual void setzeclippen(bool nclippen);
  // Clips the segment against the area and hands each inside piece to
  // verbindeab; false when no clip polygon is active or the area is empty.
  virtual bool myverbinde(double x1, double y1, double x2, double y2);
  // Draws one inside piece with positn and join.
  virtual void verbindeab(double x1, double y1, double x2, double y2);
  // Points 1..anz (0 mirrors point anz); other indices read 0 and write nothing.
  virtual double getxwert(int32_t i);
  virtual double getywert(int32_t i);
  virtual void setzexwert(int32_t i, double db);
  virtual void setzeywert(int32_t i, double db);
  // Sets the count (held within 0..5000), growing the store; new entries keep
  // what they held.
  virtual bool setzeanz(int32_t inew);
  // True when no two non-adjacent edges cross; else the crossing point.
  virtual bool keineueberschneidung(double& xschn, double& yschn);
  // Widens the given box with every point.
  virtual void getrahmen(double& xsel1, double& ysel1, double& xsel2, double& ysel2);
  virtual void add_dx_dy(double dx, double dy);
  virtual bool knotenloeschen(int32_t inr);
  virtual bool knotenhinzufuegen(int32_t inr);
  virtual void minmaxbestimmen(double& xmin, double& xmax, double& ymin, double& ymax, double abshoehe);
  // A positive angle turns clockwise with y up.
  virtual void drehen(double xm, double ym, double drehwinkel_grad);
  // 0 both axes, 1 x, 2 y: v := m - v (the axis lies at m / 2).
  virtual void spiegeln(double xm, double ym, int32_t x_oder_y);

 protected:
  bool mitclippen = false;
  bool gleicherursprung = false;
  int32_t cmaxanz = 4;
  int32_t anz = 0;
  int32_t anzclip = 0;
  double epsx = 0.0, epsy = 0.0;  // below these a clipped piece counts as a point
  double xclip1 = 0.0, yclip1 = 0.0, xclip2 = 0.0, yclip2 = 0.0;
  double xur1 = 0.0, xur2 = 0.0, yur1 = 0.0, yur2 = 0.0;
  std::vector<double> xclip, yclip;  // crossings of a clipping run, from index 1
  std::vector<double> x, y;          // points from index 1; entry 0 mirrors point anz

  void punktplatz(int32_t kapazitaet);
  static double dreiecksflaeche(double xa, double ya, double xb, double yb, double xc, double yc);
  void punktenullen();
  void setzeclipanfang(double xa, double ya);
  void setzeclipende(double xb, double yb);
  void letztennachnull();

 private:
  tschraffbox umgebung();
  // The layout box of the hatch patterns; sets epsx and epsy from it.
  tschraffbox schraffrahmen();
  // The outline as the kernel's clip polygon around a pattern. schlicht: the
  // older lines' form, which leaves the polygon clip on throughout and only
  // renews the picture space at the end; mittexten: the pattern types
  // characters.
  void clipklammerbeginn(bool schlicht, bool mittexten = false);
  void clipklammerende(bool schlicht);
  // Clips the segment xclip1..yclip2 with the kernel's polygon clip switched on.
  void clipstueck();
  void fuellen(int32_t farbnr);
  // rand: how far a placed pattern reaches from its place.
  void zufallsplatzieren(double d, double rand, bool mittexten, const std::function<void()>& vorbereiten,
                         const std::function<void(double, double)>& setze);

  std::vector<double> schluessel;  // sort keys of the crossings of a clipping run
  std::vector<int32_t> folge;      // their order along the segment
};
