#pragma once
// The figures a golem tower summons and takes back: the ones out, in summon order, and the ones
// put away, which are reused before a new one is made.
#include <algorithm>
#include <vector>

#include "engine/core/Handle.h"

template <class T>
class MinionPool {
public:
    // The figures out that still exist, in summon order.
    std::vector<T*> Active() const {
        std::vector<T*> live;
        for (auto& r : out_)
            if (T* m = r.Get()) live.push_back(m);
        return live;
    }
    // Every entry out, a vanished one included.
    const std::vector<engine::Ref<T>>& Out() const { return out_; }

    // The last figure put away, else the one `make` builds (null when that fails).
    template <class Make>
    T* Take(Make&& make) {
        T* m = nullptr;
        while (!m && !away_.empty()) {
            m = away_.back().Get();
            away_.pop_back();
        }
        return m ? m : make();
    }
    void Add(T* m) { out_.emplace_back(m); }
    // `m` has fallen or burst: no longer out (nor any vanished entry), put away once.
    void PutBack(T* m) {
        std::erase_if(out_, [&](const engine::Ref<T>& r) { return !r || r.Get() == m; });
        if (std::none_of(away_.begin(), away_.end(), [&](auto& r) { return r.Get() == m; })) away_.emplace_back(m);
    }
    // Every figure out is seen by `each`, then put away.
    template <class Each>
    void PutAllBack(Each&& each) {
        for (T* m : Active()) {
            each(m);
            away_.emplace_back(m);
        }
        out_.clear();
    }

private:
    std::vector<engine::Ref<T>> out_, away_;
};
