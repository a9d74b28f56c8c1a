#pragma once
// Session look-ups that arrive together share one query. A caller joins the batch that is
// gathering (at most `maxBatch` callers); when fewer than `maxInFlight` queries are out, it sends
// the oldest batch's query, while the others wait for its answer. A query is always sent after
// each of its callers arrived, so it sees every session change committed before the call: a
// session signed out or expired is refused on its very next call, as with a query of its own.
// Under load this turns many round trips to the database into a few, and with no load a caller
// runs its query at once, alone.
//
// A batch's query out is a flight, waited for by one of its callers (its owner). When the answer
// comes in and callers have gathered meanwhile, the owner sends their query on the same link
// before it wakes its own callers, and one of them takes the new flight over: the database works
// on the next query while the last one's callers are woken, and nobody has to wake first to send
// it. A batch's callers sleep on one word, which the owner sets and wakes them all on at once.
#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <deque>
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
public:
    struct Ask {
        std::string tokenHash;
        int64_t now = 0;
        std::optional<Record> result; // filled by the query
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
        Ask me;
        me.tokenHash = tokenHash;
        me.now = now;
        std::unique_lock lock(mutex_);
        if (!open_ || open_->batch.size() >= maxBatch_) {
            open_ = std::make_shared<Flight>();
            waiting_.push_back(open_);
        }
        std::shared_ptr<Flight> mine = open_;
        mine->batch.push_back(&me);
        // A free slot takes the oldest batch (this one, unless older ones fill every slot).
        while (inFlight_ < maxInFlight_ && !waiting_.empty()) {
            ++inFlight_;
            std::shared_ptr<Flight> f = TakeOldest();
            lock.unlock();
            if (f == mine) {
                if (Launch(*f, send)) Land(*f, send, receive);
                return std::move(me.result);
            }
            if (Launch(*f, send)) f->Ring(kSent, 1);
            lock.lock();
        }
        lock.unlock();
        for (;;) {
            uint32_t w = mine->word.load(std::memory_order_acquire);
            if (w == kAnswered) return std::move(me.result);
            if (w == kSent && mine->word.compare_exchange_strong(w, kOwned, std::memory_order_acq_rel)) {
                Land(*mine, send, receive);
                return std::move(me.result);
            }
            mine->Wait(w);
        }
    }

private:
    static constexpr uint32_t kGathering = 0; // not sent yet
    static constexpr uint32_t kSent = 1;      // out, its owner to come: the first caller to see it takes it
    static constexpr uint32_t kOwned = 2;     // out, waited for by its owner
    static constexpr uint32_t kAnswered = 3;  // every result is in

    // One batch, from its gathering to its answer. Its callers hold it, so that its word is still
    // there when the owner wakes them, though they may have seen it set and returned already.
    struct Flight {
        std::vector<Ask*> batch;
        std::optional<Link> link;
        std::atomic<uint32_t> word{kGathering};
        void Wait(uint32_t seen) {
            syscall(SYS_futex, reinterpret_cast<uint32_t*>(&word), FUTEX_WAIT_PRIVATE, seen, nullptr, nullptr, 0);
        }
        void Ring(uint32_t to, int callers) {
            word.store(to, std::memory_order_release);
            syscall(SYS_futex, reinterpret_cast<uint32_t*>(&word), FUTEX_WAKE_PRIVATE, callers, nullptr, nullptr, 0);
        }
    };
    static_assert(sizeof(std::atomic<uint32_t>) == sizeof(uint32_t) && std::atomic<uint32_t>::is_always_lock_free);

    // Under the lock: the oldest waiting batch, closed to new callers.
    std::shared_ptr<Flight> TakeOldest() {
        std::shared_ptr<Flight> f = std::move(waiting_.front());
        waiting_.pop_front();
        if (f == open_) open_.reset();
        return f;
    }
    // Sends the batch's query, without the lock. Should that fail by an exception, the batch is
    // answered empty and its slot goes to the next (false then).
    bool Launch(Flight& f, const Send& send) {
        try {
            send(f.link, f.batch);
            return true;
        } catch (...) {
            std::optional<Link> none;
            Next(none, send);
            f.link.reset();
            f.Ring(kAnswered, INT_MAX);
            return false;
        }
    }
    // The slot of an answered query, without the lock: the oldest waiting batch's query goes out
    // on `link`, to be taken over by one of its callers; with none waiting the slot comes free.
    void Next(std::optional<Link>& link, const Send& send) {
        std::unique_lock lock(mutex_);
        if (waiting_.empty()) {
            --inFlight_;
            return;
        }
        std::shared_ptr<Flight> next = TakeOldest();
        lock.unlock();
        if (link) {
            next->link.emplace(std::move(*link));
            link.reset();
        }
        if (Launch(*next, send)) next->Ring(kSent, 1);
    }
    // Waits for the flight's answer (the caller owns it and is one of its callers), sends the
    // next query, then wakes the flight's callers all at once.
    void Land(Flight& f, const Send& send, const Receive& receive) {
        try {
            receive(*f.link, f.batch);
        } catch (...) {
            std::optional<Link> none;
            Next(none, send);
            f.link.reset();
            f.Ring(kAnswered, INT_MAX);
            throw;
        }
        Next(f.link, send);
        f.link.reset();
        f.Ring(kAnswered, INT_MAX);
    }

    const size_t maxInFlight_, maxBatch_;
    std::mutex mutex_;
    std::deque<std::shared_ptr<Flight>> waiting_; // oldest first; the last may still gather
    std::shared_ptr<Flight> open_;                // the one that callers join, if any
    size_t inFlight_ = 0;
};

} // namespace gameserver
