#pragma once
// Internal to the platform layer: the widget behind the grid control.
#include <QWidget>

#include "platform/types.h"

namespace plat {
QWidget* makeGrid(Hwnd c, QWidget* parent);
}  // namespace plat
