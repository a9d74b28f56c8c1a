#pragma once
// The spiders: the red spider bites and makes its victim bleed; the green spider's bite poisons;
// the baby spider only bites. The spider miniboss stops on its own to cast its skills (a web shot
// and a clutch of eggs that hatch red and green spiders) and shows a boss health bar. Spiders sort
// by their height on screen while they fight (z = y / 11). A hatched spider can be told to wait
// before it walks (IEnemyDelayMove).
#include "battle/core/TemplateReads.h"
#include "battle/enemies/BaseEnemy.h"
#include "battle/enemies/BaseSkillEnemy.h"

class IEnemyDelayMove {
public:
    virtual ~IEnemyDelayMove() = default;
    // Stand still for `time` seconds, then walk.
    virtual void DelayMove(float time) = 0;
};

// A spider's body: it strikes with its z set from its height and plays its hurt sound only while
// a soldier holds it.
class SpiderBody : public BaseEnemy {
public:
    void Attack() override;
    void SetPosition();
    void PlayTakeDamageSound() override;
};

// A spider that can be held still for a moment after hatching.
class SpiderEnemy : public SpiderBody, public IEnemyDelayMove {
public:
    void DelayMove(float time) override;
    void SetControl();
    void UpdateManually() override;
    void StopLife() override;
    bool IsHeld() const { return holdUntilControl_; }

private:
    bool holdUntilControl_ = false;
};

class EnemyRedSpider : public SpiderEnemy {};
class EnemyGreenSpider : public SpiderEnemy {};

// The baby spider: a plain biter whose hurt sound plays only against a soldier.
class EnemyBabySpider : public BaseEnemy {
public:
    void PlayTakeDamageSound() override;
};

// The red spider's bleeding bite: a passive skill on the spider's dealt damage.
class EnemyRedSpiderSkill0 : public Skill::BaseSkillEnemy {
public:
    static constexpr int BLEED_EFFECT_ID = 36;
    void OnRecord() override;
    // Passive: it acts on the owner's hits and is never chosen as the owner's action.
    bool CheckCondition() override { return false; }
    void OnOwnerStop() override;
    void HandleOnDealDamage(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker,
                            BaseUnit* target);

private:
    engine::Ref<BaseEnemy> subscribed_;
};

class EnemyMinibossSpider : public WithTemplateFields<EnemyMinibossSpider, SpiderBody> {
public:
    EnemySounds eggSound, eggExplodeSound;

    auto TemplateFields() { return std::forward_as_tuple("eggSound", eggSound, "eggExplodeSound", eggExplodeSound); }
    void Init(const Map::WayPoint* wp) override;
    using BaseEnemy::Init;
    void UpdateManually() override;
    void ShowHealthBar() override;
    void PlaySkillSpawnEggSound();
    void PlayEggExplodeSound();
};
