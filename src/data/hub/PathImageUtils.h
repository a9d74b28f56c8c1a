#pragma once
// Image lookups by reward kind: the resource paths of PathUtils (foundation/util/PrefabPathUtils.h)
// loaded through the hub's image cache, with the unknown-item placeholder for paths that hold
// no image. (They live here, beside BaseData, because they read its caches.)
#include <memory>

#include "data/items/ItemType.h"

namespace engine {
struct SpriteAsset;
}

class PathImageUtils {
public:
    using SpriteRef = std::shared_ptr<const engine::SpriteAsset>;

    // The icon of a reward kind (cached); the unknown image when the kind's image is missing.
    static SpriteRef GetIcon(ItemType type, int index);
    static SpriteRef GetEventGiftItem(ItemType type, int id);
    static SpriteRef GetEventNewYearSpinItem(ItemType type, int id);
    // Special items only (the random-rune frame); nothing for any other kind.
    static SpriteRef GetFrame(ItemType type, int id);
    static SpriteRef GetEventIcon(ItemType type, int id, int star);
    // The resource path GetEventIcon loads.
    static std::string EventIconPath(ItemType type, int id, int star);
};
