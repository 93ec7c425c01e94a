#include <limits>
#include <vector>

#include "platform/handles_impl.h"

namespace plat::handles {

Slot* slotData = nullptr;
size_t slotCount = 0;

namespace {

// A slot's generation grows with every object it holds; one that has used up
// its generations is retired.
struct Table {
  std::vector<Slot> slots;
  std::vector<uint32_t> unused;
};

Table& table() {
  static Table* t = new Table;  // outlives every static that still holds a handle
  return *t;
}

Slot* slotOf(uint64_t value) {
  uint32_t index = uint32_t(value);
  Table& t = table();
  if (index == 0 || index > t.slots.size()) return nullptr;
  Slot& s = t.slots[index - 1];
  return s.object && s.generation == uint32_t(value >> 32) ? &s : nullptr;
}

}  // namespace

uint64_t add(void* object, int kind) {
  Table& t = table();
  uint32_t index;
  if (!t.unused.empty()) {
    index = t.unused.back();
    t.unused.pop_back();
  } else {
    t.slots.emplace_back();
    index = uint32_t(t.slots.size() - 1);
    slotData = t.slots.data();
    slotCount = t.slots.size();
  }
  Slot& s = t.slots[index];
  ++s.generation;
  s.object = object;
  s.kind = kind;
  return (uint64_t(s.generation) << 32) | (uint64_t(index) + 1);
}

void remove(uint64_t value) {
  Slot* s = slotOf(value);
  if (!s) return;
  s->object = nullptr;
  s->kind = 0;
  if (s->generation != std::numeric_limits<uint32_t>::max())
    table().unused.push_back(uint32_t(value) - 1);
}

size_t liveCount(int kind) {
  size_t n = 0;
  for (const Slot& s : table().slots)
    if (s.object && s.kind == kind) ++n;
  return n;
}

}  // namespace plat::handles
