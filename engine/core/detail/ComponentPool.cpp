#include "engine/core/detail/ComponentPool.h"

#include <cstdint>
#include <mutex>
#include <new>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace engine::detail {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

constexpr std::size_t kGranule = 16;
constexpr std::size_t kLargest = 2048;            // larger components are plain heap blocks
constexpr std::size_t kRunBytes = 64 * 1024;      // blocks are made this many bytes at a time
constexpr std::size_t kClasses = kLargest / kGranule;

struct FreeBlock {
    FreeBlock* next;
};

constexpr std::size_t kLineLargest = 2048;       // larger line blocks are plain aligned heap blocks
constexpr std::size_t kLineClasses = kLineLargest / kCacheLine;

struct Pool {
    FreeBlock* free[kClasses] = {};
    FreeBlock* line[kLineClasses] = {};
};

// Per thread: components are made on the main thread; a block freed elsewhere joins that
// thread's list, which is harmless since runs are never given back.
Pool& ThePool() {
    thread_local Pool pool;
    return pool;
}

// Runs are cut from arenas of 2 MiB that the system is asked to back with huge pages where it
// can: a battle's frame walks thousands of objects and components, and with small pages nearly
// every one of them would cost an address-translation miss of its own.
constexpr std::size_t kArenaBytes = std::size_t(2) << 20;

char* NewArena() {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // Twice the size, to cut an aligned arena out of it (a huge page must start on its size).
    const std::size_t span = 2 * kArenaBytes;
    void* p = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p != MAP_FAILED) {
        const auto at = reinterpret_cast<std::uintptr_t>(p);
        const std::uintptr_t start = (at + kArenaBytes - 1) & ~std::uintptr_t(kArenaBytes - 1);
        if (start > at) munmap(p, start - at);
        if (const std::uintptr_t end = start + kArenaBytes; end < at + span)
            munmap(reinterpret_cast<void*>(end), at + span - end);
        auto* arena = reinterpret_cast<char*>(start);
        madvise(arena, kArenaBytes, MADV_HUGEPAGE);  // a hint: small pages work as well
        return arena;
    }
#endif
    return static_cast<char*>(::operator new(kArenaBytes, std::align_val_t{kCacheLine}));
}

// Runs outlive any thread's pool (a component may outlive the thread that made it): they are
// kept for the life of the program. Line-aligned, so that line blocks cut from a run start lines.
char* NewRun() {
    static std::mutex lock;
    static char* arena = nullptr;
    static std::size_t left = 0;
    std::lock_guard<std::mutex> hold(lock);
    if (left < kRunBytes) {
        arena = NewArena();
        left = kArenaBytes;
    }
    char* run = arena;
    arena += kRunBytes;
    left -= kRunBytes;
    return run;
}

// The next free block of `block` bytes from `list`, cutting a new run when it is empty.
void* Take(FreeBlock*& list, std::size_t block) {
    if (!list) {
        char* run = NewRun();
        const std::size_t count = kRunBytes / block;
        // Linked in address order, so that consecutive allocations are neighbours.
        for (std::size_t i = count; i-- > 0;) {
            auto* b = reinterpret_cast<FreeBlock*>(run + i * block);
            b->next = list;
            list = b;
        }
    }
    FreeBlock* b = list;
    list = b->next;
    return b;
}

void Give(FreeBlock*& list, void* p) {
    auto* b = static_cast<FreeBlock*>(p);
    b->next = list;
    list = b;
}

} // namespace

void* AllocateComponent(std::size_t size) {
    if (!kPooled || size == 0 || size > kLargest) return ::operator new(size);
    const std::size_t cls = (size + kGranule - 1) / kGranule - 1;
    return Take(ThePool().free[cls], (cls + 1) * kGranule);
}

void FreeComponent(void* p, std::size_t size) noexcept {
    if (!p) return;
    if (!kPooled || size == 0 || size > kLargest) {
        ::operator delete(p);
        return;
    }
    Give(ThePool().free[(size + kGranule - 1) / kGranule - 1], p);
}

void* AllocateLineBlock(std::size_t size) {
    if (!kPooled || size == 0 || size > kLineLargest) return ::operator new(size, std::align_val_t{kCacheLine});
    const std::size_t cls = (size + kCacheLine - 1) / kCacheLine - 1;
    return Take(ThePool().line[cls], (cls + 1) * kCacheLine);
}

void FreeLineBlock(void* p, std::size_t size) noexcept {
    if (!p) return;
    if (!kPooled || size == 0 || size > kLineLargest) {
        ::operator delete(p, std::align_val_t{kCacheLine});
        return;
    }
    Give(ThePool().line[(size + kCacheLine - 1) / kCacheLine - 1], p);
}

} // namespace engine::detail
