#pragma once
// The payloads of pictures (cadmodel/bittmap.h), tables and diagrams as the
// drawing object holds them: their data, defaults, comparison and frames.
#include <array>
#include <cstdint>
#include <string>

#include "cadmodel/bittmap.h"
#include "platform/types.h"
#include "util/werttypen.h"

// ---------------------------------------------------------------- table

struct tucollectabstyledaten {
  int32_t idmy01 = -1, idmy02 = -1, idmy03 = -1, idmy04 = -1;
  int32_t zeiligkeit = 2, tiefenorientiert = 6, stellen = 2, mittiefen = 5;
  rcolor_ext rcbez{240, 240, 240}, rctie{240, 240, 240}, rcueb{240, 240, 240}, rctab{240, 240, 240};
  bool operator==(const tucollectabstyledaten&) const = default;
};
void tabstyledaten_vorbelegen(tucollectabstyledaten& a);

struct tucollectabzeile {
  double tiefe = 0.0;
  std::array<std::string, 8> wert;  // wert[k - 1] is the value of column k + 1
  bool operator==(const tucollectabzeile&) const = default;
};

class tucollectabelle {
 public:
  tucollectabstyledaten a;
  std::string myname;
  int32_t anzspalten = 3, anzzeilen = 3;
  double xleg = 1.0, yleg = 0.0;
  double mybreite = 1.0, mysumhoehe = 1.0, myhoehe = 1.0;
  double rmagueb = 35.0, rmagtab = 25.0;
  tucollectabzeile tmptabzeile;
  std::array<double, 8> breiten{};
  std::array<std::string, 8> tabuberschrift1, tabuberschrift2;
  std::array<tucollectabzeile, 21> tabzeile;
  double mygetzeilenhoehe = 1.0;

  // Largest depth either way: rows drawn at their depths stay within the
  // kernel's device range at the usual scales, and moving the table keeps
  // its place exact to far below a millimetre.
  static constexpr double maxtiefe = 1.0e6;

  tucollectabelle() { create(); }
  // Name "Tabelle", 3 columns, 3 rows, xleg 1, then null.
  void create();
  // Style, sizes, headings and rows back to their defaults; xleg stays.
  void null();
  void paint();
  void setxpos(double nx) { xleg = nx; }
  void setypos(double ny) { yleg = ny; }
  double getxpos() const { return xleg; }
  double getypos() const { return yleg; }
  // Text of a depth with the table's decimals.
  std::string zahltext(double x) const;
  // Rows 1..anzzeilen by ascending depth; equal depths keep their order.
  void sortieren();
  void getrahmen(double& xsel1, double& ysel1, double& xsel2, double& ysel2) const;
  static void kopieren(tucollectabelle& dest, const tucollectabelle& source);
  // The table dialog (always true); the flags and hinvor are for the caller.
  // Cancel of an existing table gives back the state before it opened.
  bool myedit(bool neu, plat::Hwnd hhwnd, const std::string& koordtextx, const std::string& koordtexty, double my_mx,
              bool& loeschen, bool& alsstandard, bool& getstandard, int32_t& hinvor, int32_t myebene,
              int32_t x_als_datum);
  void grunddaten(const std::string& koordtextx, const std::string& koordtexty, int32_t x_als_datum);
  void ueberschriften();
  // The value form; true when "&OK" took the grid.
  bool werteaendern();
  // Row and column counts held within their ranges (files, dialogs).
  int32_t zeilen() const;
  int32_t spalten() const;
  double getoben() const { return yleg + mysumhoehe; }
  // Body height; rows beyond the table's count are never read.
  double gettabellenhoehe() const;
  void rahmen();
  void verschieberahmen(double drx, double dry);
  bool gleich(const tucollectabelle& b) const;
};

// ---------------------------------------------------------------- diagram

struct tucollecdiagrammstyledaten {
  int32_t idmy01 = -1, idmy02 = -1, idmy03 = -1, idmy04 = -1;
  int32_t artdesdiagramms = 1, logarithmisch = 0, mitmesswerten = 6, rmag = 25, booldianame = 5, booltiefe = 5;
  double balkenbreite = 0.5;
  rcolor_ext hintergrundfarbe{222, 222, 222}, balkenfarbe{255, 0, 0};
  rstifttype_ext linienstift{0.4f, 255, 0, 0};
  bool operator==(const tucollecdiagrammstyledaten&) const = default;
};
void diagrammstyledaten_vorbelegen(tucollecdiagrammstyledaten& a);

class tucollecmesswert {
 public:
  static constexpr int32_t maxwerte = 100;
  tucollecdiagrammstyledaten a;
  double min_xmesswert = 0.0, max_xmesswert = 1.0, d_xmesswert = 0.1, min_xlogmesswert = 0.1;
  double min_ymesswert = 0.0, max_ymesswert = 1.0, d_ymesswert = 0.1, min_ylogmesswert = 0.1;
  double links = 0.0, oben = 0.0, breite = 1.0, tiefe = 1.0, dtiefe = 1.0;
  double aregre = 0.0, bregre = 0.0, korrel = 0.0, xquer = 0.0, yquer = 0.0;
  int32_t nregre = 0, regrevorzeichen = 0;
  int32_t anzwerte = 0;
  std::string myname, ymessname, xmessname;
  std::array<double, maxwerte> mwy{}, mwx{};  // values 1..100 at index 0..99

  tucollecmesswert() { null(); }
  void null();
  void paint();
  void setxpos(double nx) { links = nx; }
  void setypos(double ny) { oben = ny; }
  void getrahmen(double& xsel1, double& ysel1, double& xsel2, double& ysel2) const;
  // Takes everything but the fit values from source.
  static void kopieren(tucollecmesswert& dest, const tucollecmesswert& source);
  // Least-squares line y = aregre + bregre * x over all pairs and its
  // correlation; false with fewer than 3 values or when x or y do not vary.
  bool regression();
  // Values 1..anzwerte by ascending mwy (both arrays, stable).
  void sortierenachy();
  // Empty when the axes can be drawn, else what is wrong with them.
  std::string achsenfehler() const;
  int32_t werte() const;
  // The paged value dialog; it leaves the values sorted by mwy. "&fertig   "
  // answers true; "&Abbruch  " drops only what was typed in its last pass
  // (a confirmed paste, a new count and the earlier passes stay) and
  // answers false.
  bool werteaendern();
  // The diagram dialog (always true); the flags and hinvor are for the caller.
  bool myedit(bool neu, plat::Hwnd hhwnd, const std::string& koordtextx, const std::string& koordtexty, double my_mx,
              bool& loeschen, bool& alsstandard, bool& getstandard, int32_t& hinvor, int32_t myebene,
              int32_t x_als_datum);
  // The dimensions dialog; "&OK      " keeps the axes drawable.
  void abmessungen(const std::string& koordtextx, const std::string& koordtexty, int32_t x_als_datum);
  double getxpos() const { return links; }
  double getypos() const { return oben; }
  double getbreite() const { return breite; }
  double gettiefe() const { return tiefe; }
  void rahmen();
  void verschieberahmen(double drx, double dry);
  bool gleich(const tucollecmesswert& b) const;

 private:
  void zeichnerahmen();
  void zeichnetiefendiagramm();
  void zeichnexydiagramm();
};

// The decimals of a tick spacing: 2..4 from its four-decimal text, else 1.
int32_t stellenvon(double schritt);
