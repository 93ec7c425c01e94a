#pragma once
// Internal to the platform layer: the table behind every handle.
#include <cstddef>
#include <cstdint>

#include "platform/types.h"

namespace plat::handles {

enum Kind : int { window = 1, menu, dc, gdi, bitmap };

// Enters an object; the returned value names it until remove.
uint64_t add(void* object, int kind);
// From now on the value fails every lookup; its slot is reused only under a new value.
void remove(uint64_t value);
// How many objects of a kind have a handle now.
size_t liveCount(int kind);

template <class Impl>
Handle<Impl> make(Impl* object) {
  return Handle<Impl>::fromValue(add(object, Impl::handleKind));
}
template <class Impl>
void release(Handle<Impl> h) {
  remove(h.value());
}

}  // namespace plat::handles
