/*
 * Units live in slots, and each slot's index sits in one list, either its cell's or outside_, so
 * moving a unit is a constant-time unlink and relink. A watched object carries its slot index as a
 * tag, which leads from a unit back to its slot. A pose change only queues the slot in stale_, and
 * the next search reads the position again through Refresh. Freed slots are reused, so queued
 * indices are checked against the slot's current state.
 */
#include "battle/core/units/UnitGrid.h"

#include <algorithm>

#include "battle/core/units/BaseUnit.h"

namespace Unit {

namespace {
// How many stale entries ahead a refresh asks for a unit's pose.
constexpr size_t kRefreshPrefetch = 6;
} // namespace

// A size of zero or less falls back to 1. With size 1.5, x = 4 gives 4 / 1.5 + 64 = 66.67, so
// column 66.
UnitGrid::UnitGrid(float cellSize) : inv_(1.0f / (cellSize > 0 ? cellSize : 1.0f)), cells_(size_t(kSide * kSide)),
      occupied_(size_t(kSide * kWords), 0) {}

UnitGrid::~UnitGrid() { Clear(); }

// Objects still watched by this grid are released first, since they would otherwise keep a pointer
// to it after destruction.
void UnitGrid::Clear() {
    for (Slot& sl : slots_)
        if (sl.unit && sl.obj && sl.obj->poseWatcher() == this) sl.obj->SetPoseWatcher(nullptr);
    for (auto& c : cells_) c.clear();
    std::fill(occupied_.begin(), occupied_.end(), 0);
    outside_.clear();
    slots_.clear();
    free_.clear();
    stale_.clear();
}

// The tag means a slot of this grid only while this grid is the watcher, so that is tested first.
bool UnitGrid::SlotOf(const BaseUnit* unit, uint32_t& s) const {
    engine::Object* o = unit ? unit->gameObject() : nullptr;
    if (!o || o->poseWatcher() != this) return false;
    s = o->poseWatchTag();
    return s < slots_.size() && slots_[s].obj == o;
}

void UnitGrid::Add(BaseUnit* unit, uint64_t rank) {
    engine::Object* o = unit ? unit->gameObject() : nullptr;
    if (!o) return;
    if (uint32_t at; SlotOf(unit, at)) {
        slots_[at].rank = rank;
        return;
    }
    uint32_t s;
    if (!free_.empty()) {
        s = free_.back();
        free_.pop_back();
    } else {
        s = uint32_t(slots_.size());
        slots_.emplace_back();
    }
    Slot& sl = slots_[s];
    sl = Slot{unit, o, rank, o->position().xy(), -1, 0, false};
    Place(s);
    o->SetPoseWatcher(this, s);
}

void UnitGrid::Remove(BaseUnit* unit) {
    uint32_t s;
    if (!SlotOf(unit, s)) return;
    slots_[s].obj->SetPoseWatcher(nullptr);
    Drop(s);
}

// Leaves the object's watcher alone: Remove clears it beforehand.
void UnitGrid::Drop(uint32_t s) {
    Slot& sl = slots_[s];
    Unplace(s);
    sl.unit = nullptr;
    sl.obj = nullptr;
    sl.stale = false;  // a stale entry left behind is skipped by its empty slot
    free_.push_back(s);
}

// With size 1.5, position (4, -1) gives column 66 and row 63, so cell 63 * 128 + 66 = 8130, which
// is bit 2 of word 127.
void UnitGrid::Place(uint32_t s) {
    Slot& sl = slots_[s];
    sl.cell = std::isfinite(sl.at.x) && std::isfinite(sl.at.y) ? CellY(sl.at.y) * kSide + CellX(sl.at.x) : -1;
    auto& list = ListOf(sl.cell);
    sl.place = uint32_t(list.size());
    list.push_back(s);
    if (sl.cell >= 0) occupied_[size_t(sl.cell / 64)] |= uint64_t(1) << (sl.cell % 64);
}

// Fills the gap with the last entry: taking 7 out of [4, 7, 9] gives [4, 9], and slot 9's place
// becomes 1. When s is itself last, the two writes change nothing.
void UnitGrid::Unplace(uint32_t s) {
    Slot& sl = slots_[s];
    auto& list = ListOf(sl.cell);
    uint32_t last = list.back();
    list[sl.place] = last;
    slots_[last].place = sl.place;
    list.pop_back();
    if (list.empty() && sl.cell >= 0) occupied_[size_t(sl.cell / 64)] &= ~(uint64_t(1) << (sl.cell % 64));
}

void UnitGrid::OnPoseChanged(engine::Object& o, uint32_t s) {
    if (s >= slots_.size() || slots_[s].obj != &o) return;
    Slot& sl = slots_[s];
    if (sl.stale) return;
    sl.stale = true;
    stale_.push_back(s);
}

void UnitGrid::OnObjectGone(engine::Object& o, uint32_t s) {
    if (s < slots_.size() && slots_[s].obj == &o) Drop(s);
}

void UnitGrid::Refresh() {
    // A slot freed (and perhaps taken again) since it was marked has lost its mark: skipped.
    const size_t n = stale_.size();
    for (size_t i = 0; i < n; ++i) {
        // The objects lie wherever they were made: a few entries ahead, the pose is asked for.
        if (i + kRefreshPrefetch < n) {
            const Slot& ahead = slots_[stale_[i + kRefreshPrefetch]];
            if (ahead.unit) ahead.obj->PrefetchPose();
        }
        const uint32_t s = stale_[i];
        Slot& sl = slots_[s];
        // A slot freed, reused and moved again can be queued twice; the first entry clears the
        // mark and the second stops here.
        if (!sl.unit || !sl.stale) continue;
        sl.stale = false;
        // Reading the pose lets the object tell its next change again.
        engine::Vec2 at = sl.obj->position().xy();
        if (at == sl.at) continue;
        int x = std::isfinite(at.x) ? CellX(at.x) : -1, y = std::isfinite(at.y) ? CellY(at.y) : -1;
        int cell = x < 0 || y < 0 ? -1 : y * kSide + x;
        // Stored even when the cell stays the same, because searches measure distance from it.
        sl.at = at;
        if (cell == sl.cell) continue;
        // Unplace needs the old cell and place, which Place then overwrites.
        Unplace(s);
        Place(s);
    }
    stale_.clear();
}

void UnitGrid::Around(engine::Vec2 center, float range, std::vector<BaseUnit*>& out) {
    out.clear();
    scratch_.clear();
    ForEachAround(center, range, [&](BaseUnit* u, uint64_t rank, float) { scratch_.emplace_back(rank, u); });
    // Units of equal rank come out in no fixed order.
    std::sort(scratch_.begin(), scratch_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    out.reserve(scratch_.size());
    for (auto& [rank, u] : scratch_) out.push_back(u);
}

} // namespace Unit
