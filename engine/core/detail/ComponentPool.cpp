#include "engine/core/detail/ComponentPool.h"

#include <mutex>
#include <new>
#include <vector>

namespace engine::detail {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

constexpr std::size_t kGranule = 16;
constexpr std::size_t kLargest = 1024;            // larger components are plain heap blocks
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

// Every run made, for the life of the program: runs outlive any thread's pool (a component may
// outlive the thread that made it).
char* NewRun() {
    static std::mutex lock;
    static std::vector<void*>* runs = new std::vector<void*>();
    // Line-aligned, so that line blocks cut from a run start lines.
    char* run = static_cast<char*>(::operator new(kRunBytes, std::align_val_t{kCacheLine}));
    std::lock_guard<std::mutex> hold(lock);
    runs->push_back(run);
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
