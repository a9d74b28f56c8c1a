/*
 * Gives the battle's visual effects their own start-up and placement on top of BaseEffect. Most
 * overrides of Init run the base start and add a sound or particles, while FlyAwayEffect prepares
 * its sprite and push first and runs the base start last. Parts are found by child name and
 * skipped when absent. The registration function at the end ties each class to the name it is
 * created by.
 */
#include "battle/core/visuals/VisualEffects.h"

#include <nlohmann/json.hpp>

#include "battle/core/TemplateReads.h"
#include "battle/core/units/BaseUnit.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/core/SoundManager.h"
#include "foundation/util/RandomUtils.h"

namespace {
// Walks the object tree depth first, taking an object's own sprites before those of its children.
void Collect(engine::Object* o, std::vector<engine::Ref<engine::SpriteRenderer>>& out) {
    for (auto* r : o->GetComponents<engine::SpriteRenderer>()) out.emplace_back(r);
    for (size_t i = 0; i < o->childCount(); ++i) Collect(o->GetChild(i), out);
}
} // namespace

void ZevireSkill3Effect::Awake() {
    // A list that was already filled is kept; the search runs only for an empty one.
    if (_renderer.empty() && gameObject()) Collect(gameObject(), _renderer);
}

void ZevireSkill3Effect::SetDirection(bool isFlip) {
    for (auto& r : _renderer)
        if (auto* s = r.Get()) s->SetFlipX(isFlip);
}

void FinalWaveEffect::Init() {
    BaseEffect::Init();
    if (auto* sound = SoundManager::Instance()) sound->PlaySound(finalWave);
}

engine::Object* FlyAwayEffect::Go() {
    engine::Object* go = gameObject()->FindChild("go");
    // An effect without a "go" child shows the sprite on its own object.
    return go ? go : gameObject();
}

void FlyAwayEffect::Init(int direction, BaseUnit* unit) {
    engine::Object* go = Go();
    if (unit && unit->gameObject()) {
        auto* mine = go->GetComponent<engine::SpriteRenderer>();
        auto* theirs = unit->gameObject()->GetComponentInChildren<engine::SpriteRenderer>();
        if (mine && theirs) mine->SetSprite(theirs->sprite());
        // The child is shifted back by the unit's effect point, so an effect placed at that point
        // shows the sprite at the unit's own position. The root is left alone, as shifting it
        // would move the whole effect.
        if (go != gameObject()) go->SetLocalPosition(unit->effectPoint * -1.0f);
    }
    if (auto* body = gameObject()->GetComponent<engine::Rigidbody2D>()) {
        body->SetSimulated(true);
        // The direction's sign picks the side: with the default ranges, -1 pushes between -4 and
        // -2 in x, while y stays between 4 and 6.
        body->AddForce({RandomUtils::Range(minX, maxX) * float(direction), RandomUtils::Range(minY, maxY)});
    }
    if (auto* a = myAnim.Get()) a->SetInteger("direction", direction);
    BaseEffect::Init();
}

engine::Object* MagicExplodeEffect::Part(const char* name) { return gameObject()->FindChild(name); }

void MagicExplodeEffect::SetData(engine::Vec3 p, engine::Vec3 body) {
    position = p;
    bodyPosition = body;
    SetPosition(p);
    if (auto* part = Part("positionGo")) part->SetPosition(p);
    if (auto* part = Part("bodyPositionGo")) part->SetPosition(body);
}

void GrandoDruidBallExplodeEffect::SetData(engine::Vec3 p, engine::Vec3 body, bool isUnder) {
    MagicExplodeEffect::SetData(p, body);
    if (auto* part = Part("bodyPositionGo")) part->SetActive(isUnder);
}

void HeroRebornEffect::Init() {
    BaseEffect::Init();
    gameObject()->SetActive(true);
    if (auto* particle = gameObject()->GetComponentInChildren<engine::ParticleEmitter>()) particle->Play();
}

void ImpactEffect::Init() {
    BaseEffect::Init();
    // With no sounds listed there is no index to draw, so the random pick below needs this return.
    if (impactSound.empty()) return;
    if (auto* sound = SoundManager::Instance())
        sound->PlaySound(impactSound[size_t(RandomUtils::Range(0, int(impactSound.size())))]);
}

void JuliusEndTeleportEffect::SetPosition(engine::Vec3 p) {
    // Depth is taken from the raised height: a point at y 5 is placed at y 10 with z 1.
    BaseEffect::SetPosition({p.x, p.y + 5, (p.y + 5) / 10});
}

void JuliusEndTeleportEffect::ReadyStardUp() {
    if (callback) callback();
}

void RegisterVisualEffectComponents() {
    using engine::ComponentRegistry;
    ComponentRegistry::Register<ExplodeEffect>("ExplodeEffect");
    ComponentRegistry::Register<ZevireSkill3Effect>("ZevireSkill3Effect");
    ComponentRegistry::Register<FinalWaveEffect>("FinalWaveEffect");
    ComponentRegistry::Register<FlyAwayEffect>("FlyAwayEffect");
    ComponentRegistry::Register<MagicExplodeEffect>("MagicExplodeEffect");
    ComponentRegistry::Register<GrandoDruidBallExplodeEffect>("GrandoDruidBallExplodeEffect");
    ComponentRegistry::Register<HeroRebornEffect>("HeroRebornEffect");
    ComponentRegistry::Register<ImpactEffect>("ImpactEffect");
    ComponentRegistry::Register<JuliusEndTeleportEffect>("JuliusEndTeleportEffect");
}
