#pragma once
// A multicast callback for widget events (click, value changed). Listeners run in the order
// they were added; a listener added or removed while the event runs takes effect next time.
#include <functional>
#include <utility>
#include <vector>

namespace engine::ui {

template <class... Args>
class UIEvent {
public:
    using Fn = std::function<void(Args...)>;
    int AddListener(Fn fn) {
        int id = ++next_;
        list_.push_back({id, std::move(fn)});
        return id;
    }
    void RemoveListener(int id) { std::erase_if(list_, [id](const Entry& e) { return e.id == id; }); }
    void RemoveAllListeners() { list_.clear(); }
    int listenerCount() const { return static_cast<int>(list_.size()); }
    void Invoke(Args... args) const {
        auto copy = list_;
        for (auto& e : copy)
            if (e.fn) e.fn(args...);
    }

private:
    struct Entry { int id; Fn fn; };
    std::vector<Entry> list_;
    int next_ = 0;
};

} // namespace engine::ui
