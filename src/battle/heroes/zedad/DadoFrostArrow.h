#pragma once
// Zedad's frost arrow, a pooled skill object: it is thrown on a ballistic arc that lands on the cast
// point, hits every enemy its circle meets in the short window before it lands, then stops and
// leaves a frost area on the ground that freezes whoever is in it or walks into it.
#include <vector>

#include "battle/core/bullets/UnitHandle.h"
#include "battle/heroes/core/HeroSkill.h"
#include "data/skills/ZedadSkillData.h"
#include "engine/physics/Collider2D.h"
#include "foundation/time/UpdateManager.h"

namespace engine {
class Rigidbody2D;
}

namespace Skill {

class DadoReadySkill0 : public Unit::HeroSkill<ZedadSkillData0>,
                        public engine::TriggerHandler2D,
                        public ModuleUpdateManager::IUpdatable {
public:
    static constexpr engine::Vec2 FROST_NOVA_SCALE{0.8f, 0.8f};
    // The arrow may hit from this long before it lands, for HIT_WINDOW.
    static constexpr float COLLIDE_BEFORE_LANDING = 0.15f;
    static constexpr float HIT_WINDOW = 0.1f;
    static constexpr float PUSH_DELAY = 0.4f;
    int effectPrefab = 4;  // the frost area's bullet template
    std::string sound = "items/freeze";  // played where it lands
    engine::Vec3 endPos;
    bool flying = false;
    float _damage = 0, _stunTime = 0;
    int hits = 0;  // enemies struck in flight (tests and the battle report)
    bool frostLeft = false;

    std::vector<Unit::TemplateField> Fields() override;
    using Unit::BaseSkillHero::SetDataAllLevel;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Init(float timeFly, engine::Vec3 startPos, engine::Vec3 endPos, float damage, float region, float stunTime);
    void UpdateManually() override;
    void AllowCollide();
    void StopMotion();
    void PushBullet();
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    engine::Rigidbody2D* Body() const;
    std::vector<UnitHandle> struck_;
    bool registered_ = false;
};

} // namespace Skill
