#pragma once
// Where the legend boxes and the system drawing stand on a fresh sheet. Two
// layouts: the narrow sheet (210 mm, ZTV-Lsw 88) and the wide one (420 mm,
// M DADA-Lsw 2018); each puts every box inside the margins and clear of the
// others.
enum class tlegendenplatz { dateiname, ergebnisse, eingabedaten, summev, bemessung, wind };

struct rlegendenort {
  double x, y;          // text origin of a box (left end, height of the first row), mm
  double mag = 30;      // character size, tenths of a mm
};
struct rsystemort {
  double x, y, b, h;  // lower-left corner, width and height, mm
};

// A sheet this wide or wider takes the wide layout.
inline constexpr double breitesblatt = 297.0;

rlegendenort standardort(tlegendenplatz platz, bool breit);
rsystemort systemstandardort(bool breit);
// The layout of the current sheet width (blattbreite).
bool blattistbreit();

// Moves every box and the system drawing to the layout of the current sheet;
// their contents and sizes stay.
void legendenstandardlage();
