#pragma once
// Engine-internal: the memory components live in. Components of one size come from the same
// run of blocks, so a frame pass over many components of a kind reads memory in order instead
// of hopping across the heap. Blocks are kept for reuse and never given back to the system.
// Under AddressSanitizer every component is a heap block of its own, so that a use after free
// is still caught.
//
// Line blocks are the same for what a frame pass reads a few cache lines of (scene objects):
// each block starts a cache line and takes whole lines, so that its first lines are always the
// same lines, and never shares one with a neighbour.
#include <cstddef>

namespace engine::detail {

void* AllocateComponent(std::size_t size);
void FreeComponent(void* p, std::size_t size) noexcept;

inline constexpr std::size_t kCacheLine = 64;
void* AllocateLineBlock(std::size_t size);
void FreeLineBlock(void* p, std::size_t size) noexcept;

} // namespace engine::detail
