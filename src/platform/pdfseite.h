#pragma once
// How the program and its PDF page renderer talk. The renderer is a program
// of its own beside the program, started afresh for every page: the PDF
// library never runs in a copy of the threaded program (which can block for
// ever on a lock a thread of the program held), and whatever a damaged file
// does to the library ends only the renderer.
//
//   tvk_pdfseite <page> <dpi> <seconds> <file>
//
// The answer goes to descriptor 3: a head of 20 bytes ("TVKP", then the
// page count, the width, the height and why no page came, as little-endian
// int32), then, when width and height are above 0, width x height pixels
// 0xAARRGGBB (host order, one machine), rows top down, and nothing more.
// After <seconds> the renderer ends itself, should the program no longer
// wait for it.
#include <cstddef>
#include <cstdint>

namespace plat::pdfseite {

inline constexpr const char* programName = "tvk_pdfseite";
inline constexpr int answerFd = 3;
inline constexpr size_t headBytes = 20;

// Why no page came with the answer.
enum Status : int32_t {
  drawn = 0,
  unreadable = 1,  // the library cannot open the file, or finds no page in it
  noSuchPage = 2,
  tooLarge = 3,    // the page beyond the picture limits at that resolution
  notDrawn = 4,    // the library drew nothing of the page
};

struct Head {
  int32_t pages = 0, width = 0, height = 0, status = drawn;
};

inline void putHead(const Head& h, uint8_t* out) {
  out[0] = 'T', out[1] = 'V', out[2] = 'K', out[3] = 'P';
  const int32_t v[4] = {h.pages, h.width, h.height, h.status};
  for (int k = 0; k < 4; ++k)
    for (int b = 0; b < 4; ++b) out[4 + 4 * k + b] = uint8_t(uint32_t(v[k]) >> (8 * b));
}

// False when the bytes are no head of this protocol.
inline bool getHead(const uint8_t* in, Head& h) {
  if (in[0] != 'T' || in[1] != 'V' || in[2] != 'K' || in[3] != 'P') return false;
  int32_t v[4];
  for (int k = 0; k < 4; ++k) {
    uint32_t u = 0;
    for (int b = 3; b >= 0; --b) u = (u << 8) | in[4 + 4 * k + b];
    v[k] = int32_t(u);
  }
  h = {v[0], v[1], v[2], v[3]};
  return true;
}

}  // namespace plat::pdfseite
