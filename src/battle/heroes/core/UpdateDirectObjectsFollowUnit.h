#pragma once
// UpdateDirectObjectsFollowUnit: mirrors the objects attached to a hero when the hero turns. The
// listed transforms get their local x negated and the listed sprites their horizontal flip set to
// the new facing; frames without a turn change nothing. Template fields: "transforms" and
// "sprites" (names of descendants of this object); the followed hero is the one this object
// belongs to.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

class BaseHero;
namespace engine {
class Object;
class SpriteRenderer;
}

namespace Unit {

class BaseHeroMovementModule;

class UpdateDirectObjectsFollowUnit : public engine::Component {
public:
    const BaseHeroMovementModule* objectFollow = nullptr;
    std::vector<engine::Object*> listTranfFollows;
    std::vector<engine::SpriteRenderer*> listSpriteFollows;
    bool isFlipX = false;
    engine::Vec3 currPosOfObj;

    void ReadFields(const nlohmann::json& fields) override;
    void Start() override;
    void Update() override;

private:
    void Resolve();
    std::vector<std::string> transformNames_, spriteNames_;
    bool resolved_ = false;
};

} // namespace Unit
