#pragma once
// Rezovur: a walking boss of the ranged kind whose animation drives her. She stops to cast her
// first skill (the warg summon) whenever it is ready, wherever she is; in combat she prefers her
// second skill (the soul bind), then a melee blow against a blocker, then a magic beam at a unit
// in her range. She walks only while her walk state plays. She refuses every status effect that
// is not a buff, except stat changes.
//
// Her two skills are components of the template in this order; her animation events play them
// and their own events ("ReadySkill1" of the summon; "PlayStartSound", "CastSkill", "CloseSkill"
// of the bind) are delivered by name. A body without clips gets those events on fixed times; its
// bind then closes itself when the bind's time is up.
#include <string>
#include <vector>

#include "battle/enemies/BaseRangedEnemy.h"

class Rezovur : public BaseRangedEnemy {
public:
    enum class ANIM_STATE : int { IDLE = 0, MOVE = 1, ATTACK = 2, DIE = 3, SKILL = 4 };
    static constexpr engine::Vec3 ATTACK_RANGE_OFFSET_FLIP{0.118f, 2, 0};
    static constexpr engine::Vec3 ATTACK_RANGE_OFFSET{-0.118f, 2, 0};
    static constexpr int BEAM_EFFECT = 73, BEAM_IMPACT_EFFECT = 77;
    static constexpr float TIME_CAST = 1.2f;  // a cast's length when no clip drives it

    std::vector<std::string> prepareFireSound;
    std::vector<std::string> smokeSound;
    ANIM_STATE myAnimState = ANIM_STATE::IDLE;

    void ReadFields(const nlohmann::json& fields) override;
    void Awake() override;
    void Start() override;
    void Init(const Map::WayPoint* wp) override;
    using BaseEnemy::Init;
    void ShowHealthBar() override;
    void UpdateManually() override;
    void SetDirection(engine::Vec3 d) override;
    void Attack() override;
    void AttackRange() override;
    void SetAnimState(int s) { myAnimState = static_cast<ANIM_STATE>(s); }
    void PlaySkillSummonWarg();
    void PlaySkillSoulBind();
    void FinishCastingSkill();
    void PlayPrepareFireSound();
    void PlaySmokeSound(int id);
    void Rezovur_OnNewEffectAdded(DynamicEffect* effect);
    bool IsCasting() const { return casting_; }
    void StopLife() override;

private:
    bool SkillReady(int index) const;
    void StandInCast(int skill);
    void SubscribeFilter();
    bool casting_ = false;
    bool standInPending_ = false;
};
