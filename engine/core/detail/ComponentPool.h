#pragma once
// Engine-internal: the memory components live in. Components of one size come from the same
// run of blocks, so a frame pass over many components of a kind reads memory in order instead
// of hopping across the heap. Blocks are kept for reuse and never given back to the system.
// Under AddressSanitizer every component is a heap block of its own, so that a use after free
// is still caught.
#include <cstddef>

namespace engine::detail {

void* AllocateComponent(std::size_t size);
void FreeComponent(void* p, std::size_t size) noexcept;

} // namespace engine::detail
