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

struct Pool {
    FreeBlock* free[kClasses] = {};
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
    char* run = static_cast<char*>(::operator new(kRunBytes));
    std::lock_guard<std::mutex> hold(lock);
    runs->push_back(run);
    return run;
}

} // namespace

void* AllocateComponent(std::size_t size) {
    if (!kPooled || size == 0 || size > kLargest) return ::operator new(size);
    const std::size_t cls = (size + kGranule - 1) / kGranule - 1;
    Pool& pool = ThePool();
    if (!pool.free[cls]) {
        const std::size_t block = (cls + 1) * kGranule;
        char* run = NewRun();
        const std::size_t count = kRunBytes / block;
        // Linked in address order, so that consecutive allocations are neighbours.
        for (std::size_t i = count; i-- > 0;) {
            auto* b = reinterpret_cast<FreeBlock*>(run + i * block);
            b->next = pool.free[cls];
            pool.free[cls] = b;
        }
    }
    FreeBlock* b = pool.free[cls];
    pool.free[cls] = b->next;
    return b;
}

void FreeComponent(void* p, std::size_t size) noexcept {
    if (!p) return;
    if (!kPooled || size == 0 || size > kLargest) {
        ::operator delete(p);
        return;
    }
    const std::size_t cls = (size + kGranule - 1) / kGranule - 1;
    Pool& pool = ThePool();
    auto* b = static_cast<FreeBlock*>(p);
    b->next = pool.free[cls];
    pool.free[cls] = b;
}

} // namespace engine::detail
