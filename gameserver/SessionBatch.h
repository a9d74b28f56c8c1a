#pragma once
// Session look-ups that arrive together share one query. A caller queues its token hash; when
// fewer than `maxInFlight` queries are out, it takes every queued hash (at most `maxBatch`) and
// sends one query for them all, while the others wait for its answer. A query is always sent
// after each of its callers arrived, so it sees every session change committed before the call:
// a session signed out or expired is refused on its very next call, as with a query of its own.
// Under load this turns many round trips to the database into a few, and with no load a caller
// runs its query at once, alone.
//
// A query out is a flight, waited for by one of its callers (its owner). When the answer comes
// in and callers have queued meanwhile, the owner sends their query on the same link before it
// wakes its own callers, and hands the new flight to one of them: the database works on the
// next query while the last one's callers are woken, and nobody has to wake first to send it.
// A waiting caller sleeps on a word of its own, so an answered one returns without taking the
// queue's lock again.
#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace gameserver {

// `Link` is what carries one query to the database and its answer back (a connection).
template <class Record, class Link>
class SessionBatch {
    // How a waiting caller is woken: a word that its wakers set bits of and wake it on. It
    // outlives the call (a waker holds it too), so that the word is still there when the waker
    // wakes its sleeper, who may have seen the bit and returned already. Each thread keeps one
    // for all its calls (a thread waits for one call at a time).
    struct Bell {
        std::atomic<uint32_t> word{0};
        // Sleeps while no bit is set; returns the bits.
        uint32_t Wait() {
            for (;;) {
                uint32_t w = word.load(std::memory_order_acquire);
                if (w != 0) return w;
                syscall(SYS_futex, reinterpret_cast<uint32_t*>(&word), FUTEX_WAIT_PRIVATE, 0u, nullptr, nullptr, 0);
            }
        }
        void Ring(uint32_t bit) {
            word.fetch_or(bit, std::memory_order_release);
            syscall(SYS_futex, reinterpret_cast<uint32_t*>(&word), FUTEX_WAKE_PRIVATE, 1, nullptr, nullptr, 0);
        }
    };
    static_assert(sizeof(std::atomic<uint32_t>) == sizeof(uint32_t) && std::atomic<uint32_t>::is_always_lock_free);
    static constexpr uint32_t kAnswered = 1; // the ask's result is in
    static constexpr uint32_t kLook = 2;     // handed a flight, or a query slot came free: look again

public:
    struct Ask;
    // One query out: its callers and the link it went on.
    struct Flight {
        std::vector<Ask*> batch;
        std::optional<Link> link;
    };
    struct Ask {
        std::string tokenHash;
        int64_t now = 0;
        std::optional<Record> result; // filled by the query
        bool queued = true;           // not yet taken into a batch (under the lock)
        std::optional<Flight> owned;  // handed to it to wait for (under the lock)
        std::shared_ptr<Bell> bell;
    };
    // Sends the batch's query, on `link` when it holds one (the last query's, answered), else
    // on a link of its own that it puts there.
    using Send = std::function<void(std::optional<Link>& link, std::vector<Ask*>& batch)>;
    // Waits for the query's answer and fills in every ask of the batch (those it leaves empty
    // have no live session).
    using Receive = std::function<void(Link& link, std::vector<Ask*>& batch)>;

    SessionBatch(size_t maxInFlight, size_t maxBatch)
        : maxInFlight_(maxInFlight ? maxInFlight : 1), maxBatch_(maxBatch ? maxBatch : 1) {}

    std::optional<Record> Lookup(const std::string& tokenHash, int64_t now, const Send& send, const Receive& receive) {
        thread_local const std::shared_ptr<Bell> own = std::make_shared<Bell>();
        Ask me;
        me.tokenHash = tokenHash;
        me.now = now;
        me.bell = own;
        me.bell->word.store(0, std::memory_order_relaxed); // nobody rings before it is queued
        std::unique_lock lock(mutex_);
        queued_.push_back(&me);
        for (;;) {
            if (me.owned) {
                Flight f = std::move(*me.owned);
                me.owned.reset();
                lock.unlock();
                Land(f, &me, send, receive);
                return std::move(me.result);
            }
            if (me.queued && inFlight_ < maxInFlight_) {
                ++inFlight_;
                Flight f;
                f.batch = Take();
                Ask* owner = Member(f.batch, &me) ? &me : f.batch.front();
                lock.unlock();
                if (!Launch(f, send, &me)) { // failed for the others; this one is still queued
                    lock.lock();
                    continue;
                }
                if (owner == &me) {
                    Land(f, &me, send, receive);
                    return std::move(me.result);
                }
                HandTo(owner, std::move(f)); // the oldest caller waits for it; this one is still queued
                lock.lock();
                continue;
            }
            lock.unlock();
            uint32_t bits = me.bell->Wait();
            if (bits & kAnswered) return std::move(me.result);
            lock.lock();
            me.bell->word.fetch_and(~kLook, std::memory_order_relaxed); // seen, under the lock
        }
    }

private:
    static bool Member(const std::vector<Ask*>& batch, const Ask* a) {
        for (const Ask* b : batch)
            if (b == a) return true;
        return false;
    }
    // Under the lock: the oldest queued asks, taken off the queue.
    std::vector<Ask*> Take() {
        size_t n = std::min(queued_.size(), maxBatch_);
        std::vector<Ask*> batch(queued_.begin(), queued_.begin() + static_cast<std::ptrdiff_t>(n));
        queued_.erase(queued_.begin(), queued_.begin() + static_cast<std::ptrdiff_t>(n));
        for (Ask* a : batch) a->queued = false;
        return batch;
    }
    void HandTo(Ask* owner, Flight f) {
        std::shared_ptr<Bell> bell = owner->bell;
        {
            std::lock_guard lock(mutex_);
            owner->owned.emplace(std::move(f));
        }
        bell->Ring(kLook);
    }
    // Sends the flight's query, without the lock. Should that fail by an exception, its callers
    // are answered empty and the flight ends; false then (and the exception goes on from `mine`
    // when it is one of them).
    bool Launch(Flight& f, const Send& send, Ask* mine) {
        try {
            send(f.link, f.batch);
            return true;
        } catch (...) {
            End(f, mine);
            if (Member(f.batch, mine)) throw;
            return false;
        }
    }
    // The flight's slot comes free; every caller of it but `mine` is rung, and the oldest
    // queued caller, if any, to take the slot.
    void End(Flight& f, Ask* mine) {
        f.link.reset();
        std::shared_ptr<Bell> next;
        {
            std::lock_guard lock(mutex_);
            --inFlight_;
            if (!queued_.empty()) next = queued_.front()->bell;
        }
        Answer(f.batch, mine);
        if (next) next->Ring(kLook);
    }
    void Answer(std::vector<Ask*>& batch, Ask* mine) {
        std::vector<std::shared_ptr<Bell>> bells;
        bells.reserve(batch.size());
        for (Ask* a : batch)
            if (a != mine) bells.push_back(a->bell); // the ask itself may be gone once it is rung
        for (auto& b : bells) b->Ring(kAnswered);
    }
    // Waits for the flight that `mine` owns and is one of, without the lock; sends the query of
    // those queued meanwhile on the same link and hands it to the oldest of them; then wakes
    // its own callers.
    void Land(Flight& f, Ask* mine, const Send& send, const Receive& receive) {
        try {
            receive(*f.link, f.batch);
        } catch (...) {
            End(f, mine);
            throw;
        }
        std::unique_lock lock(mutex_);
        if (queued_.empty()) {
            --inFlight_;
            lock.unlock();
            f.link.reset();
            Answer(f.batch, mine);
            return;
        }
        Flight next;
        next.batch = Take();
        if (f.link) {
            next.link.emplace(std::move(*f.link));
            f.link.reset();
        }
        lock.unlock();
        if (Launch(next, send, mine)) {
            Ask* owner = next.batch.front();
            HandTo(owner, std::move(next));
        }
        Answer(f.batch, mine);
    }

    const size_t maxInFlight_, maxBatch_;
    std::mutex mutex_;
    std::vector<Ask*> queued_;
    size_t inFlight_ = 0;
};

} // namespace gameserver
