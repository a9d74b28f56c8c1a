#pragma once
// A uniform grid of units on x and y, for the searches that ask "who is within r of here": each
// unit sits in the cell of its position, kept up to date by its object's pose changes (a unit
// that moved is re-read at the next search, once), so a search looks only at the cells its
// circle touches and never at the whole field. Every unit carries a rank (the order of its
// list: the spawner's order of coming out), and the searches hand their finds in rank order,
// or break ties by rank, so that they give what a walk over that list gives.
//
//   grid.Add(unit, rank);  ...  grid.Remove(unit);
//   grid.ForEachAround(center, range, [&](BaseUnit* u, uint64_t rank, float d2) { ... });
//   std::vector<BaseUnit*> near; grid.Around(center, range, near);   // by rank
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

class BaseUnit;

namespace Unit {

class UnitGrid final : public engine::PoseWatcher {
public:
    explicit UnitGrid(float cellSize = 1.5f);
    ~UnitGrid();
    UnitGrid(const UnitGrid&) = delete;
    UnitGrid& operator=(const UnitGrid&) = delete;

    // A unit with an object; a unit already in the grid takes the new rank.
    void Add(BaseUnit* unit, uint64_t rank);
    void Remove(BaseUnit* unit);
    void Clear();
    size_t size() const { return slots_.size() - free_.size(); }

    // Calls `f(unit, rank, d2)` for every unit whose position lies within `range` of `center` on
    // x and y ((p - center).SqrLength() <= range * range, as the list walks measured), in no
    // particular order. `f` must not move units, add or remove any.
    template <class F>
    void ForEachAround(engine::Vec2 center, float range, F&& f) {
        Refresh();
        float r2 = range * range;
        // Read once: `f` neither adds nor removes units, so the slots stay where they are (and the
        // compiler cannot know that `f`'s writes leave the list alone).
        const Slot* const slots = slots_.data();
        auto visit = [&](uint32_t s) {
            const Slot& sl = slots[s];
            float d2 = (sl.at - center).SqrLength();
            if (d2 <= r2) f(sl.unit, sl.rank, d2);
        };
        if (std::isnan(r2)) return;  // nothing is within a range that is not a number
        if (slots_.size() <= kFewSlots) {
            // A small field: one pass over the slots costs less than the cells' lists. The same
            // units pass the same test, only in another order.
            for (uint32_t s = 0, n = uint32_t(slots_.size()); s < n; ++s)
                if (slots[s].unit) visit(s);
            return;
        }
        for (uint32_t s : outside_) visit(s);
        if (!std::isfinite(center.x) || !std::isfinite(center.y)) {  // no cell of its own: every one
            for (auto& c : cells_)
                for (uint32_t s : c) visit(s);
            return;
        }
        float reach = std::fabs(range);
        int x0 = CellX(center.x - reach), x1 = CellX(center.x + reach);
        int y0 = CellY(center.y - reach), y1 = CellY(center.y + reach);
        // Row by row, the cells from x0 to x1 in order, skipping the empty ones by their bits.
        for (int y = y0; y <= y1; ++y)
            for (int w = x0 / 64; w <= x1 / 64; ++w) {
                uint64_t bits = occupied_[size_t(y * kWords + w)] & WordMask(w, x0, x1);
                while (bits) {
                    int x = w * 64 + std::countr_zero(bits);
                    bits &= bits - 1;
                    for (uint32_t s : cells_[size_t(y * kSide + x)]) visit(s);
                }
            }
    }
    // The units within `range` of `center` into `out` (emptied first), by rank.
    void Around(engine::Vec2 center, float range, std::vector<BaseUnit*>& out);

    void OnPoseChanged(engine::Object& o, uint32_t slot) override;
    void OnObjectGone(engine::Object& o, uint32_t slot) override;

private:
    static constexpr int kSide = 128;  // cells a side; positions beyond the border share its cells
    static constexpr int kWords = kSide / 64;  // occupancy words a row
    static constexpr size_t kFewSlots = 64;     // up to this many slots a search walks them all
    // The bits of word `w` of a row that stand for the cells x0..x1.
    static uint64_t WordMask(int w, int x0, int x1) {
        int lo = std::max(x0 - w * 64, 0), hi = std::min(x1 - w * 64, 63);
        uint64_t upTo = hi == 63 ? ~uint64_t(0) : (uint64_t(1) << (hi + 1)) - 1;
        return upTo & ~((uint64_t(1) << lo) - 1);
    }
    struct Slot {
        BaseUnit* unit = nullptr;  // null while free
        engine::Object* obj = nullptr;
        uint64_t rank = 0;
        engine::Vec2 at;
        int cell = -1;         // -1: in outside_ (a position that is not a number)
        uint32_t place = 0;    // index in its cell's list (or in outside_)
        bool stale = false;
    };
    // Any cell function that never decreases along its axis finds the same units (a search
    // takes the cells from the one of its low edge to the one of its high edge); within the
    // border a cast truncates to the floor, which spares the rounding of std::floor.
    int CellX(float x) const { return Clamp(x * inv_ + float(kSide / 2)); }
    int CellY(float y) const { return Clamp(y * inv_ + float(kSide / 2)); }
    static int Clamp(float c) { return c < 0 ? 0 : c >= float(kSide - 1) ? kSide - 1 : int(c); }
    std::vector<uint32_t>& ListOf(int cell) { return cell < 0 ? outside_ : cells_[size_t(cell)]; }
    void Place(uint32_t s);
    void Unplace(uint32_t s);
    void Refresh();
    void Drop(uint32_t s);
    // The unit's slot, when its object is watched by this grid.
    bool SlotOf(const BaseUnit* unit, uint32_t& s) const;

    float inv_;
    std::vector<std::vector<uint32_t>> cells_;
    std::vector<uint64_t> occupied_;  // a bit a cell, set while its list is not empty
    std::vector<uint32_t> outside_;
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    std::vector<uint32_t> stale_;
    std::vector<std::pair<uint64_t, BaseUnit*>> scratch_;
};

} // namespace Unit
