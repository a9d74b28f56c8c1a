#include "battle/heroes/core/UpdateDirectObjectsFollowUnit.h"

#include <nlohmann/json.hpp>

#include "battle/heroes/BaseHero.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"

namespace Unit {

namespace {
std::vector<std::string> Names(const nlohmann::json& f, const char* key) {
    std::vector<std::string> out;
    if (auto it = f.find(key); it != f.end() && it->is_array())
        for (auto& n : *it)
            if (n.is_string()) out.push_back(n.get<std::string>());
    return out;
}
} // namespace

void UpdateDirectObjectsFollowUnit::ReadFields(const nlohmann::json& f) {
    transformNames_ = Names(f, "transforms");
    spriteNames_ = Names(f, "sprites");
}

void UpdateDirectObjectsFollowUnit::Resolve() {
    resolved_ = true;
    if (!objectFollow)
        if (auto* hero = gameObject()->GetComponentInParent<BaseHero>()) objectFollow = &hero->movementModule;
    for (auto& n : transformNames_)
        if (engine::Object* o = gameObject()->FindDescendant(n)) listTranfFollows.push_back(o);
    for (auto& n : spriteNames_)
        if (engine::Object* o = gameObject()->FindDescendant(n))
            if (auto* s = o->GetComponent<engine::SpriteRenderer>()) listSpriteFollows.push_back(s);
}

void UpdateDirectObjectsFollowUnit::Start() {
    if (!resolved_) Resolve();
    if (objectFollow) isFlipX = objectFollow->IsFlip();
}

void UpdateDirectObjectsFollowUnit::Update() {
    if (!resolved_) Resolve();
    if (!objectFollow) return;
    bool facing = objectFollow->IsFlip();
    if (facing == isFlipX) return;
    isFlipX = facing;
    for (engine::Object* t : listTranfFollows) {
        engine::Vec3 p = t->localPosition();
        currPosOfObj = {-p.x, p.y, p.z};
        t->SetLocalPosition(currPosOfObj);
    }
    for (engine::SpriteRenderer* s : listSpriteFollows) s->SetFlipX(facing);
}

} // namespace Unit
