#pragma once
// The small coordinate dialogs of drawing objects: the end point of a line
// by polar or by delta coordinates, and the point table of a Bezier curve or
// a polygon. A value is shown rounded; only a field the user edited
// replaces the exact value.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// textx, followed by "/" and texty when the two differ.
void einheitentext(const std::string& textx, const std::string& texty, std::string& out);

// The line (x1, y1) - (x2, y2) by length and angle of its end point; true on
// OK (the point set from the start point, length and angle), false on cancel
// (nothing changes).
bool polarkoordinatendialog(double& x1, double& x2, double& y1, double& y2, const std::string& unit);
// The same by the differences dx, dy.
bool deltakoordinatendialog(double& x1, double& x2, double& y1, double& y2, const std::string& unit);

// The points as numbered rows, proseite a page (0: all on one); "&vor     "
// and "&zurück  " page while there are more rows than a page holds. Cancel on
// any page discards every change; OK writes all points back and answers true.
bool punktkoordinatendialog(const std::string& titel, const std::string& unitx, const std::string& unity,
                            std::vector<std::pair<double, double>>& punkte, int32_t proseite);
