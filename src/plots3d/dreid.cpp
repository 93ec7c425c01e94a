#include "plots3d/dreid.h"

#include <cstddef>

namespace {
constexpr std::size_t listenlaenge = 15000;
}

t3d::t3d() : rad(listenlaenge + 1, 0.0), ifl0(listenlaenge + 1, 0) {}
