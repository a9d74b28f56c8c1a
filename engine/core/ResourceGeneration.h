#pragma once
// Counts the changes that make loaded assets stale: a new assets root, a new sprite locator, a
// cleared cache (see Resources). A cache kept above the engine's own (by path, say) compares the
// count with the one it was filled at to tell when to forget what it holds.
#include <cstdint>

namespace engine {

uint64_t ResourceGeneration();

} // namespace engine
