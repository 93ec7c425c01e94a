/*
 * Keeps undo snapshots as whole files: the owner writes its state into the work file, which is
 * then copied into a numbered slot. Undo copies a slot back over the work file before the owner
 * reads it. anzundo is both the snapshot count and the index of the newest slot, so dropping a
 * snapshot only lowers it and leaves the file in place.
 */
#include "plot/rueckgaengig.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>

#include "util/dateien.h"
#include "util/gutil.h"

trueckgaengig* myrueckgaengig = nullptr;

namespace {

// Frees the ring at the end, if anyone made one.
struct ende {
  // The ring must come from new; its virtual destructor also runs the subclass's part.
  ~ende() {
    delete myrueckgaengig;
    myrueckgaengig = nullptr;
  }
} ringende;

}  // namespace

trueckgaengig::trueckgaengig(const std::string& arbeitsdatei, int32_t anzahl)
    : kapazitaet(std::max(1, anzahl)), arbeitsname(arbeitsdatei) {
  // Slot 0 stays unused, so slot numbers match the file suffixes.
  undonamen.resize(static_cast<size_t>(kapazitaet) + 1);
  redonamen.resize(static_cast<size_t>(kapazitaet) + 1);
  fertig = leeredateianlegen(arbeitsname);
  for (int32_t i = 1; i <= kapazitaet; ++i) {
    const size_t k = static_cast<size_t>(i);
    undonamen[k] = arbeitsname + ".u" + std::to_string(i);
    redonamen[k] = arbeitsname + ".r" + std::to_string(i);
    // fertig stands last so that a failure in one slot does not keep later slots from being
    // created.
    fertig = leeredateianlegen(undonamen[k]) && leeredateianlegen(redonamen[k]) && fertig;
  }
}

trueckgaengig::~trueckgaengig() {
  std::remove(arbeitsname.c_str());
  for (size_t k = 1; k < undonamen.size(); ++k) {
    std::remove(undonamen[k].c_str());
    std::remove(redonamen[k].c_str());
  }
}

bool trueckgaengig::leeredateianlegen(const std::string& name) {
  std::FILE* f = std::fopen(name.c_str(), "wb");
  if (!f) return false;
  return std::fclose(f) == 0;
}

bool trueckgaengig::dateiengleich(const std::string& a, const std::string& b) {
  struct zu {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  std::unique_ptr<std::FILE, zu> fa(std::fopen(a.c_str(), "rb")), fb(std::fopen(b.c_str(), "rb"));
  if (!fa || !fb) return false;
  std::array<char, 2048> ba{}, bb{};
  for (;;) {
    size_t na = std::fread(ba.data(), 1, ba.size(), fa.get());
    size_t nb = std::fread(bb.data(), 1, bb.size(), fb.get());
    if (na != nb || !std::equal(ba.begin(), ba.begin() + static_cast<std::ptrdiff_t>(na), bb.begin())) return false;
    // A short block ends the comparison. Equal files of 4096 bytes need a third round that reads 0
    // from both.
    if (na < ba.size()) return std::ferror(fa.get()) == 0 && std::ferror(fb.get()) == 0;
  }
}

bool trueckgaengig::bereit() const {
  if (!fertig || !an || !dateiexistiert(arbeitsname)) return false;
  for (size_t k = 1; k < undonamen.size(); ++k)
    if (!dateiexistiert(undonamen[k]) || !dateiexistiert(redonamen[k])) return false;
  return true;
}

void trueckgaengig::neuestenverwerfen() {
  if (anzundo > 0) --anzundo;
}

bool trueckgaengig::ablegen() {
  if (!bereit()) return false;
  // With 3 slots, .u2 goes to .u1, then .u3 to .u2; going upwards, each slot is copied before it
  // is overwritten.
  if (anzundo >= kapazitaet) {
    // Full: everything moves one slot down and the oldest is lost.
    for (int32_t i = 1; i < kapazitaet; ++i)
      dateikopieren(undonamen[static_cast<size_t>(i + 1)], undonamen[static_cast<size_t>(i)]);
  } else {
    ++anzundo;
  }
  anzredo = 0;
  for (size_t k = 1; k < redonamen.size(); ++k) leeredateianlegen(redonamen[k]);
  const std::string& neuester = undonamen[static_cast<size_t>(anzundo)];
  if (!dateikopieren(arbeitsname, neuester)) {
    neuestenverwerfen();
    return false;
  }
  // An unchanged state takes no extra undo step; the next push reuses its slot.
  if (anzundo >= 2 && dateiengleich(neuester, undonamen[static_cast<size_t>(anzundo - 1)])) neuestenverwerfen();
  return false;
}

void trueckgaengig::rueckgaengigmerken() {
  if (!an) return;
  // The work file must be written first, since ablegen copies it.
  if (zustandspeichern()) ablegen();
  zustandladen();
}

void trueckgaengig::rueckgaengigmachen() {
  if (anzundo < 1) return;
  // With 3 snapshots the count falls to 2 and .u2 is restored.
  neuestenverwerfen();
  // The work file gets the state before the dropped one.
  if (anzundo >= 1) dateikopieren(undonamen[static_cast<size_t>(anzundo)], arbeitsname);
  zustandladen();
}
