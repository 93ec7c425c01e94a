#pragma once
// The point-table dialog behind tobjekt_mincad::bezierkoordinaten and
// polygonkoordinaten. Dialogs sit above the drawing model, so the shell
// installs it at start-up; without one the two methods change nothing.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Shows the points (x, y) as numbered rows under the title, proseite rows a
// page (0: all on one page); true when OK wrote the edited points into punkte.
using tpunktdialog = bool (*)(const std::string& titel, const std::string& unitx, const std::string& unity,
                              std::vector<std::pair<double, double>>& punkte, int32_t proseite);
// Installs the dialog (nullptr: none); returns the previous one.
tpunktdialog setzepunktdialog(tpunktdialog d);
