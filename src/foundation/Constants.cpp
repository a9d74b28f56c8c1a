/*
 * Turns sorting layer names into integer ids, looking a name up on first use and remembering the
 * answer. The accessors share one LayerIds, and each hands its slot to Resolve, which asks the
 * installed lookup or, without one, DefaultId. A lookup installed later does not alter filled
 * slots until Refresh empties them.
 */
#include "foundation/Constants.h"

#include <array>
#include <optional>

std::function<int(const std::string&)> SortingLayerConstants::lookup;

namespace {
struct LayerIds {
    std::optional<int> map, unit, bullet, def, ui, effect;
};
LayerIds& Ids() {
    static LayerIds ids;
    return ids;
}
int Resolve(std::optional<int>& slot, const char* name) {
    if (!slot) slot = SortingLayerConstants::lookup ? SortingLayerConstants::lookup(name)
                                                    : SortingLayerConstants::DefaultId(name);
    return *slot;
}
} // namespace

int SortingLayerConstants::DefaultId(const std::string& name) {
    static const std::array<const char*, 6> order = {"default", "map", "unit", "bullet", "Effect", "UI"};
    for (size_t i = 0; i < order.size(); ++i)
        if (name == order[i]) return int(i);
    // An unknown name shares id 0 with "default". The comparison heeds case: "UI" gives 5, but
    // "ui" ends up here.
    return 0;
}

int SortingLayerConstants::MAP() { return Resolve(Ids().map, "map"); }
int SortingLayerConstants::UNIT() { return Resolve(Ids().unit, "unit"); }
int SortingLayerConstants::BULLET() { return Resolve(Ids().bullet, "bullet"); }
int SortingLayerConstants::DEFAULT() { return Resolve(Ids().def, "default"); }
int SortingLayerConstants::UI() { return Resolve(Ids().ui, "UI"); }
int SortingLayerConstants::EFFECT() { return Resolve(Ids().effect, "Effect"); }
void SortingLayerConstants::Refresh() { Ids() = LayerIds{}; }
