/*
 * Turns a DXF colour number into an RGB value. acifarbe looks the lowest and the topmost numbers
 * up in the table; for those in between it asks farbverlaufsfarbe for a step between the two end
 * colours of a row in rampen.
 */
#include "output/acifarben.h"

#include "util/dateidialoge.h"

const std::array<rcolor_ext, 16> acifarben = {{{0, 0, 0},
                                               {255, 0, 0},
                                               {255, 255, 0},
                                               {0, 255, 0},
                                               {0, 255, 255},
                                               {0, 0, 255},
                                               {255, 0, 255},
                                               {255, 255, 255},
                                               {0, 0, 0},
                                               {200, 200, 200},
                                               {0, 0, 0},
                                               {190, 190, 190},
                                               {205, 205, 205},
                                               {220, 220, 220},
                                               {235, 235, 235},
                                               {255, 255, 255}}};

namespace {

// Rows 0..8 of the numbers 10..249 (by the last digit): the ramp's ends.
struct rampe {
  rcolor_ext a, b;
};
constexpr rampe rampen[9] = {
    {{242, 0, 0}, {242, 0, 59}},     {{245, 122, 122}, {245, 122, 152}}, {{158, 0, 0}, {158, 0, 39}},
    {{159, 79, 79}, {159, 79, 99}},  {{122, 0, 0}, {121, 0, 30}},        {{122, 61, 61}, {122, 61, 76}},
    {{73, 0, 0}, {73, 0, 18}},       {{73, 36, 36}, {73, 36, 45}},       {{35, 17, 17}, {35, 17, 22}},
};

}  // namespace

rcolor_ext acifarbe(int32_t n) {
  if (n >= 1 && n <= 6) return acifarben[n];
  // 7 is drawn black on the white sheet: the white entry 7 is never used.
  if (n == 7 || n == 8) return acifarben[8];
  if (n == 9) return acifarben[9];
  // The table holds this block at 10..15, hence the offset: 252 reads entry 12, {205, 205, 205}.
  if (n >= 250 && n <= 255) return acifarben[n - 240];
  if (n < 10 || n > 249) return {0, 0, 0};
  // 57 gives t = 5 and u = 7, which is step 5 of 24 in the row from {73, 36, 36} to {73, 36, 45}.
  // The range check above keeps t within 1..24.
  const int32_t t = n / 10, u = n % 10;
  // rampen has nine rows, so a last digit of 9 must leave before the lookup.
  if (u == 9) return {0, 0, 0};
  const rampe& r = rampen[u];
  rcolor_ext f;
  farbverlaufsfarbe(r.a.r, r.a.g, r.a.b, r.b.r, r.b.g, r.b.b, t, 24, f);
  return f;
}
