/*
 * Remembers each sorting layer's id after its first lookup, taking it from the installed lookup or
 * else from the renderer's drawing rank. The accessors share one LayerIds, which Refresh resets as
 * a whole.
 */
#include "foundation/core/Constants.h"

#include <optional>

#include "engine/render/Sorting.h"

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
                                                    : engine::SortingLayers::Rank(name);
    return *slot;
}
} // namespace

int SortingLayerConstants::MAP() { return Resolve(Ids().map, "map"); }
int SortingLayerConstants::UNIT() { return Resolve(Ids().unit, "unit"); }
int SortingLayerConstants::BULLET() { return Resolve(Ids().bullet, "bullet"); }
int SortingLayerConstants::DEFAULT() { return Resolve(Ids().def, "default"); }
int SortingLayerConstants::UI() { return Resolve(Ids().ui, "UI"); }
int SortingLayerConstants::EFFECT() { return Resolve(Ids().effect, "Effect"); }
void SortingLayerConstants::Refresh() { Ids() = LayerIds{}; }

void SortingLayerConstants::Register() {
    // "default" is absent from the list because only the layers above the ground layer are added.
    for (const char* name : {"map", "unit", "bullet", "Effect", "UI"}) engine::SortingLayers::Add(name);
    // Ranks remembered before the layers were added may no longer hold, so they are dropped and
    // looked up again on next use.
    Refresh();
}
