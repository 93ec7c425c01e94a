#pragma once
// The 3D view of a value given at the points of a triangle net: the points
// lifted to their value, seen from an eye point in perspective or parallel
// projection, standing on a base level with walls down to the surface edge.
// The surface is the net itself or a rectangle grid sampled over it; its
// faces are painted farthest first (painter's method) through the plotting
// kernel. The class also carries the arrays that the mesh and isoline plots
// share: the caller's points, triangles and soil types (counted from 1) and
// the sort list rad/ifl0.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "util/werttypen.h"

// Plane of one net triangle: value = haa*x + hbb*y + hcc.
struct relem3d {
  float xmin = 0, xmax = 0, ymin = 0, ymax = 0;
  double haa = 0, hbb = 0, hcc = 0;
  bool hbool = false;
};

// A point or vector in homogeneous coordinates: x, y, z, w.
using point3d = std::array<double, 4>;
using matrix3d = std::array<std::array<double, 4>, 4>;

enum class tdreideesystem { null__, rechtecke, dreiecke };

class t3d {
 public:
  // Points, triangles and faces of a net or surface; colour bands.
  static constexpr int32_t maxanzahl = 15000;
  static constexpr int32_t maxfarben = 100;
  // Most bands the colour and boundary tables hold.
  static constexpr int32_t maxbaender = maxfarben - 1;

  t3d();
  virtual ~t3d();
  t3d(const t3d&) = delete;
  t3d& operator=(const t3d&) = delete;

  // Virtual operations.
  virtual void putalteaugwerte();
  virtual void calcaugwerte();
  virtual void graph3dinit() {}
  virtual void punktebeschriften() {}
  virtual void setzeflagsbrfalse();
  // Fills the polygon xx/yy[1..anz] in colour col of farbtabelle.
  virtual void farbfuellung(int32_t anz, int32_t col);

  void setzenetzstift(const rstifttype_ext& nstift);
  void setze_ichbingeoelektrik(bool n) { ichbingeoelektrik = n; }
  void holexybild3d(double& xm13d, double& ym13d, double& xm23d, double& ym23d) const;
  void gebexybild3d(double xm13d, double ym13d, double xm23d, double ym23d);

  // Viewing set-up and projection of every surface point into xytr/xytrun.
  bool koordwandeln();
  // One point through the present view; false (xa/ya the grid's lower left)
  // for a point at or behind the eye in perspective.
  bool perspecwerteberechnen(double xe, double ye, double ze, double& xa, double& ya);
  // Picture window from the surface box, or from a box the user types.
  bool bild_ko_3d();
  bool bild3daendern();

  // Value lookup in the net.
  void flaechenrect();
  void h_parameter(int32_t i);
  bool loesen();
  bool datenscirect1(double x0, double y0, double& hpot);
  void datenscirect2(double x0, double y0, double& hpot);

  // Surfaces: the net itself, or a grid of anzux x anzuy tiles over it.
  bool initdreieck(const std::string& newwertname, int32_t newkel, int32_t newkkn, int32_t* pinz, double* px_,
                   double* py_, double* pot_, double newxp1, double newyp1, double newxp2, double newyp2);
  void updatedreieck(const std::string& newwertname, int32_t newkel, int32_t newkkn, int32_t* pinz, double* px_,
                     double* py_, double* pot_, double newxp1, double newyp1, double newxp2, double newyp2);
  bool initrechteck(bool forgridkrig, const std::string& newwertname, int32_t newkel, int32_t newkkn, int32_t* pinz,
                    double* px_, double* py_, double* pot_, double newxp1, double newyp1, double newxp2,
                    double newyp2);
  void updaterechteck(bool forgridkrig, const std::string& newwertname, int32_t newkel, int32_t newkkn,
                      int32_t* pinz, double* px_, double* py_, double* pot_, double newxp1, double newyp1,
                      double newxp2, double newyp2);

  // Boundary edges, face list with walls, sort by distance.
  void polycheckrect();
  bool flaechensortieren();
  bool waendesortierenrect();
  void sortieren();

  // The colour bands hl[0..nhl] over one triangle of corner values h1..h3.
  void farbabfrage(double h1, double h2, double h3, double x1, double x2, double x3, double y1, double y2, double y3,
                   int32_t nhl, const std::array<double, maxfarben + 1>& hl);
  // quest true: the settings dialog and the preparation of the picture;
  // false: paints on the kernel's current device.
  bool flaechendarstellen(bool quest, int32_t nifblk, int32_t nifrot);
  void paintquader(double& zmin, double& zmax, double& xmin, double& xmax, double& ymin, double& ymax);
  void paintquadersecond(double zmin, double zmax, double xmin, double xmax, double ymin, double ymax);

  // Labelling dialog; ASCII export of the net's value on a rectangle grid.
  void rectbeschriftung();
  void scigraph(int32_t newkel, int32_t newkkn, int32_t* pinz, double* px_, double* py_, double* pot_);

  std::string wertname;
  std::string scigpfad;
  std::string scigname;
  tdreideesystem dreideesystem = tdreideesystem::null__;
  std::array<double, 7> xx{}, yy{};  // 1..6
  std::array<std::array<long double, 4>, 4> aaa{};
  std::array<long double, 4> bbb{};
  std::vector<bool> booldreid;

  int32_t* indfe3 = nullptr;
  int32_t* iflby4 = nullptr;
  int32_t* boafe3 = nullptr;
  int32_t* iflboa = nullptr;
  // The caller's net, all counted from 1. Triangle k has the point numbers
  // inzdreid[3k-2], [3k-1], [3k], counterclockwise; one soil type per triangle.
  int32_t* boa = nullptr;
  double* x_ = nullptr;
  double* y_ = nullptr;
  double* z_ = nullptr;
  double* potdreidee = nullptr;
  int32_t* inzdreid = nullptr;

  // The surface (owned, 1-based).
  std::vector<double> xrect, yrect, zrect;
  std::vector<int32_t> inzrect;
  std::vector<double> intensen;
  // A list of values 1..15000 and the element numbers they belong to: the
  // face list's distances and surface-triangle numbers (0 / -1 wall halves).
  std::vector<double> rad;
  std::vector<int32_t> ifl0;
  std::vector<int32_t> ifl1, ifl2, ifl3;
  std::vector<std::unique_ptr<relem3d>> elem;
  std::array<std::vector<int8_t>, 5> strichrect;  // 1..4
  std::array<double, maxfarben + 1> hlf{};        // 0..100
  std::array<std::vector<double>, 3> xytr, xytrun;  // 1: x, 2: y

  uint8_t rot1 = 255, gruen1 = 0, blau1 = 0;
  uint8_t rot2 = 0, gruen2 = 0, blau2 = 255;
  uint8_t rotrect = 192, gruenrect = 192, blaurect = 192;
  uint8_t mittextautoinanlge = 5;
  std::array<double, 4> xyzm{};
  std::string dreidtext1, dreidtext2;
  point3d vpn{}, vup{0, 0, 1, 0}, cop{}, vrp{}, vpnshade{}, mpkt1{}, mpkt2{}, mpkt{}, uu{}, vv{}, po{}, pprime{},
      vrpprime{}, temp{};
  matrix3d tt{}, rot{}, viewmat{};

  int32_t kel = 0, kelrect = 0, kkn = 0, kknrect = 0;
  int32_t ifblk = 1, ifrot = 2;
  int32_t pflarectbeschriften = 6, wertrectbeschriften = 6, mitdreieckrect = 6, startmitblau = 6, mitschatten = 6,
          mitquader = 6, mitnetz = 5, mitwaende = 5;
  int32_t artproj = 5, artprojalt = 5;
  int32_t anzuexlx = 15, anzuexly = 15, anzux = 40, anzuy = 40, anzuxalt = 0, anzuyalt = 0;
  int32_t aaaaws = 2;
  int32_t anzcolfla = 16;
  int32_t anzflaechen = 0;
  bool rechteckmitdialog = true;
  bool flag_sbrarect = false;
  double x3dmin = 0, y3dmin = 0, z3dmin = 0, x3dmax = 0, y3dmax = 0, z3dmax = 0;
  double x3dmitte = 0, y3dmitte = 0, z3dmitte = 0;
  double scalar = 0;
  double missingvalue = 0.0;
  double xp1 = 0, xp2 = 1, yp1 = 0, yp2 = 1;
  double hminfarb = 0.0, hmaxfarb = 0.0;
  double x1m3d = 0, x2m3d = 1, y1m3d = 0, y2m3d = 1;
  double xmin3d = 0, ymin3d = 0, zmin3d = 0, xmax3d = 0, ymax3d = 0, zmax3d = 0;
  double imag_pflarect = 20.0, imag_wertrect = 20.0, imag_rest = 35.0;
  double xminrect = 0, yminrect = 0, xmaxrect = 0, ymaxrect = 0;
  double hnull = 0.0;
  double xaug = 0.0, yaug = 0.0, zaug = 0.0;
  double hnullalt = 0.0, xaugalt = 0.0, yaugalt = 0.0, zaugalt = 0.0;
  bool ichbingeoelektrik = false;
  bool netzstiftgesetzt = false;
  rstifttype_ext netzstift{};
  std::string name_zusatz = "N";
  int32_t xy_ausgeben = 6, name_ausgeben = 6;

 protected:
  // Binds the caller's net after checking counts, corners and numbers;
  // false with the message when it cannot be shown.
  bool netzbinden(int32_t newkel, int32_t newkkn, int32_t* pinz, double* px_, double* py_, double* pot_);
  // The check of netzbinden on what is bound; values only when mitwert.
  bool netzpruefen(bool mitwert);
  // Box, base level and eye from the surface, then the eye dialog.
  bool augvorgaben(bool netz);
  // A surface filled by the caller: counts, corners and numbers it can show.
  bool flaechepruefen();
  bool augdialog(bool netz);
  bool kacheldialog();
  // Tile counts the arrays can hold; false with the message.
  bool kachelnpruefen();
  bool einstellungsdialog();
  // Corner j (1..3) of surface triangle t.
  int32_t ecke(int32_t t, int32_t j) const { return inzrect[size_t(3 * t - 3 + j)]; }
  // Appends a face; false with the message beyond the capacity.
  bool neueflaeche();
  void wandflaechen(int32_t t, int32_t d, int32_t e);
  // Extremes of the surface over every corner reference of its triangles.
  void flaechenbox(double& xmin, double& xmax, double& ymin, double& ymax, double& zmin, double& zmax) const;
  // A line through the projected points; a point behind the eye breaks it.
  void zugzeichnen(std::initializer_list<std::array<double, 3>> punkte);

 private:
  // The viewing matrix from the eye towards xyzm; false when the eye gives
  // no direction (at the centre, or straight above or below it).
  bool blickaufsetzen();
  // p through viewmat; false in perspective when p is not in front of the eye.
  bool abbilden(double x, double y, double z, double& xa, double& ya) const;
  void schreibeexport(double xmin, double xmax, double ymin, double ymax);
  // Picture window x1m3d..y2m3d from the projected corners of the box, with
  // margins of 2 %; false when no corner lies in front of the eye.
  bool bildfensteraus(double xa, double xb, double ya, double yb, double za, double zb);
};

// Sorts rad[lo..hi] ascending by Hoare's partition with the middle key as
// pivot; tausche(i, j) swaps entries i and j of rad and of every array that
// follows it. Equal keys may change their order.
template <class Tausch>
void radsortieren(const std::vector<double>& rad, int32_t lo, int32_t hi, Tausch&& tausche) {
  // The smaller part is recursed on and the larger looped, so the depth
  // stays logarithmic.
  while (lo < hi) {
    int32_t i = lo, j = hi;
    const double pivot = rad[size_t((lo + hi) / 2)];
    while (i <= j) {
      while (rad[size_t(i)] < pivot) ++i;
      while (pivot < rad[size_t(j)]) --j;
      if (i <= j) {
        tausche(size_t(i), size_t(j));
        ++i;
        --j;
      }
    }
    if (j - lo < hi - i) {
      radsortieren(rad, lo, j, tausche);
      lo = i;
    } else {
      radsortieren(rad, i, hi, tausche);
      hi = j;
    }
  }
}

enum class tnetzart { ohne, knnr, elnr, bonr };

// The mesh plot: every triangle's outline, node, element or soil-type
// numbers, the outline of the regions of equal soil type and those regions
// filled in colour, with axes. The arrays stay the caller's.
class tnetz : public t3d {
 public:
  tnetz();
  ~tnetz() override = default;

  void setzeflagsbrfalse() override;
  // Edge flags strich[1..3]: 1 outline, 0 shared with a triangle of the same
  // soil type run the other way; strich[4] 1 + the shared edges found.
  virtual void polycheck();
  virtual void polycheckmituebergabe(int32_t nkel, double* px_, double* py_, int32_t* pinz, int32_t* pboa);
  virtual void polyplot(int32_t nkel, double* px_, double* py_, int32_t* pinz, int32_t* pboa);
  virtual void uebergebewerte(int32_t nkel, int32_t nkkn, double* px_, double* py_, double* ppot, int32_t* pinz,
                              int32_t* pboa);
  virtual bool netzwaehlen();
  // Every triangle; stops on a cancel.
  virtual void procnetz(char druckweg, int32_t nkel, int32_t nkkn, double* px_, double* py_, int32_t* pinz);
  virtual void netz(int32_t nkel, int32_t nkkn, double* px_, double* py_, int32_t* pinz, int32_t* pboa, double nxp1,
                    double nyp1, double nxp2, double nyp2, double nxm1, double nym1, double nxm2, double nym2);
  virtual void schrift(double& naxes, double& nrest);
  virtual void bild_aktu(double& nxm1, double& nym1, double& nxm2, double& nym2, double nxp1, double nyp1,
                         double nxp2, double nyp2);
  virtual void bild_ko(double& nxm1, double& nym1, double& nxm2, double& nym2, double nxp1, double nyp1, double nxp2,
                       double nyp2, int32_t nkkn, double* px_, double* py_);
  virtual void umriss(bool farbig, int32_t nkel, int32_t nkkn, double* px_, double* py_, int32_t* pinz,
                      int32_t* pboa, double nxm1, double nxm2, double nym1, double nym2, double nxp1, double nxp2,
                      double nyp1, double nyp2);
  virtual void setxyoff_string_plotnetz(const std::string& nsx, const std::string& nsy);
  virtual rcolor_ext getbodenfarbe(int32_t iel);
  void uebergebeimagwerte(double nimag_axes, double nimag_rest);

  double xm1 = 0, xm2 = 1, ym1 = 0, ym2 = 1;
  double imag_axes = 25.0;
  tnetzart netzart = tnetzart::ohne;
  std::array<std::vector<int8_t>, 5> strich;  // 1..4, each 1..15000
  bool flag_sbr = false;
  int32_t schr = 5, dreh = 6;
  std::string xoff_string_plotnetz, yoff_string_plotnetz;

 protected:
  // Corner j (1..3) of net triangle t.
  int32_t knoten(int32_t t, int32_t j) const { return inzdreid[3 * t - 3 + j]; }
  // Counts and corner numbers the arrays can hold; false with the message,
  // and then nothing may be drawn.
  bool netzgueltig();
};
