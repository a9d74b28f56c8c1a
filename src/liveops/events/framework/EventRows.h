#pragma once
// The event windows' lists of row views: the first views show the items, one by one, and the
// views past the last item are hidden.
#include <cstddef>

namespace EventRows {

// `fill(view, k)` shows item k in its view; a view that is gone is passed over.
template <class Views, class Show>
void Fill(const Views& views, std::size_t count, Show fill) {
    for (std::size_t k = 0; k < views.size(); ++k) {
        auto* v = views[k].Get();
        if (!v) continue;
        if (k >= count) {
            v->gameObject()->SetActive(false);
            continue;
        }
        fill(v, int(k));
    }
}

} // namespace EventRows
