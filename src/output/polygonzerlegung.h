#pragma once
// A filled polygon cut into triangles that cover exactly its area: ear
// clipping of its outline. The outline may touch itself at corners or along
// edges and may repeat points; the triangles then still lie inside it.
#include <array>
#include <cstdint>
#include <vector>

// Indices into x and y (0-based), each triangle counter-clockwise. The
// outline is x[0..n-1], y[0..n-1] in either direction, closed implicitly.
std::vector<std::array<int32_t, 3>> polygonzerlegen(const std::vector<double>& x, const std::vector<double>& y);
