#pragma once
// The floors the program is measured against, drawn with Qt alone.
#include <cstddef>

namespace boden {

// While on, every painter call of the platform's contexts is kept.
void aufnehmen(bool an);
size_t schritte();
void verwerfen();
// The kept calls replayed on a bare QPainter over a white image of this size.
void wiedergeben(int breite, int hoehe);

}  // namespace boden
