#pragma once
// A list of handlers called in the order they were added. A raise walks a snapshot of the list:
// a handler added during a raise is first called by the next raise, a handler removed during a
// raise is not called any more (the others are neither skipped nor called twice), and a handler
// that throws is logged while the others still run.
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "foundation/core/Callback.h"
#include "foundation/core/Log.h"

template <class... Args>
class MulticastEvent {
public:
    using Handler = gw::Callback<Args...>;

    void Add(const Handler& h) {
        if (!h) return;
        list_.push_back(std::make_shared<Entry>(Entry{h, false}));
    }
    // Takes out the last occurrence of the handler; one that is not in the list changes nothing.
    void Remove(const Handler& h) {
        for (size_t i = list_.size(); i-- > 0;)
            if (list_[i]->handler == h) {
                list_[i]->removed = true;
                list_.erase(list_.begin() + long(i));
                return;
            }
    }
    void Clear() {
        for (auto& e : list_) e->removed = true;
        list_.clear();
    }
    bool Empty() const { return list_.empty(); }
    size_t Count() const { return list_.size(); }
    bool Contains(const Handler& h) const {
        for (auto& e : list_)
            if (e->handler == h) return true;
        return false;
    }

    void Raise(Args... args) const {
        if (list_.empty()) return;
        auto snapshot = list_;
        for (auto& e : snapshot) {
            if (e->removed || !e->handler.IsAlive()) continue;
            try {
                e->handler(args...);
            } catch (const std::exception& ex) {
                Log::Exception(ex);
            } catch (...) {
                Log::Exception("[Event] Unknown exception in an event handler");
            }
        }
    }

private:
    struct Entry {
        Handler handler;
        bool removed;
    };
    std::vector<std::shared_ptr<Entry>> list_;
};
