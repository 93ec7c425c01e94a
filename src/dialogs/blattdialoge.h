#pragma once
// Small dialogs of the sheet: its format, equal scales and the drag-mode hint.
#include <string>

// The largest sheet the program offers (mm).
inline constexpr double groesstesblattbreite = 1300.0, groesstesblatthoehe = 1200.0;

// The sheet-format dialog; true on OK. geaendert tells whether any of the six
// values changed; a taken height also sets the sheet scale.
bool blattformatdialog(double& breite, double& hoehe, double& randlinks, double bezugshoehe, bool& geaendert,
                       double& blattmassstab, double& randunten, double& randoben, double& randrechts);
// Offers to equalise the x and y scales of the world window x1..x2, y1..y2
// shown in the picture space px1..px2, py1..py2.
void massstabdialog(double& x1, double& x2, double& y1, double& y2, double px1, double px2, double py1, double py2);
// The information box of drag mode; false when it was cancelled.
bool verschiebeninfo(const std::string& objektname);
