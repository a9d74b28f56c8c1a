#pragma once
// Session look-ups that arrive together share one query. A caller queues its token hash; when
// fewer than `maxInFlight` queries are out, it takes every queued hash (at most `maxBatch`) and
// runs one query for them all, while the others wait for its answer. A query is always sent
// after each of its callers arrived, so it sees every session change committed before the call:
// a session signed out or expired is refused on its very next call, as with a query of its own.
// Under load this turns many round trips to the database into a few, and with no load a caller
// runs its query at once, alone.
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace gameserver {

template <class Record>
class SessionBatch {
    // How a waiting caller is woken. It outlives the call (the waker holds it too), so that the
    // waker can let go of the lock before it wakes: a woken caller then never wakes only to wait
    // again for the lock.
    struct Bell {
        std::condition_variable cv;
    };

public:
    struct Ask {
        std::string tokenHash;
        int64_t now = 0;
        std::optional<Record> result; // filled by the query
        bool done = false;
        std::shared_ptr<Bell> bell = std::make_shared<Bell>(); // answered, or its turn to lead
    };
    // Answers every ask of the batch (those it leaves empty have no live session).
    using Query = std::function<void(std::vector<Ask*>& batch)>;

    SessionBatch(size_t maxInFlight, size_t maxBatch)
        : maxInFlight_(maxInFlight ? maxInFlight : 1), maxBatch_(maxBatch ? maxBatch : 1) {}

    std::optional<Record> Lookup(const std::string& tokenHash, int64_t now, const Query& query) {
        Ask me;
        me.tokenHash = tokenHash;
        me.now = now;
        std::unique_lock lock(mutex_);
        queued_.push_back(&me);
        while (!me.done) {
            if (inFlight_ < maxInFlight_ && !queued_.empty()) {
                Lead(lock, query);
                continue;
            }
            me.bell->cv.wait(lock);
        }
        return std::move(me.result);
    }

private:
    // Runs one query for the oldest queued asks, the lock released meanwhile.
    void Lead(std::unique_lock<std::mutex>& lock, const Query& query) {
        size_t n = std::min(queued_.size(), maxBatch_);
        std::vector<Ask*> batch(queued_.begin(), queued_.begin() + static_cast<std::ptrdiff_t>(n));
        queued_.erase(queued_.begin(), queued_.begin() + static_cast<std::ptrdiff_t>(n));
        ++inFlight_;
        lock.unlock();
        try {
            query(batch);
        } catch (...) {
            Finish(lock, batch);
            throw;
        }
        Finish(lock, batch);
    }
    // Called without the lock, returns with it.
    void Finish(std::unique_lock<std::mutex>& lock, std::vector<Ask*>& batch) {
        std::vector<std::shared_ptr<Bell>> bells;
        bells.reserve(batch.size() + 1);
        lock.lock();
        --inFlight_;
        for (Ask* a : batch) {
            a->done = true;
            bells.push_back(a->bell); // the ask itself may be gone once the lock is let go
        }
        // The oldest waiting caller leads the next query (each woken caller wakes its own only).
        if (!queued_.empty()) bells.push_back(queued_.front()->bell);
        lock.unlock();
        for (auto& b : bells) b->cv.notify_one();
        lock.lock();
    }

    const size_t maxInFlight_, maxBatch_;
    std::mutex mutex_;
    std::vector<Ask*> queued_;
    size_t inFlight_ = 0;
};

} // namespace gameserver
