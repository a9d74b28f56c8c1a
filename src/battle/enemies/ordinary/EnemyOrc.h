#pragma once
// EnemyOrc: a melee enemy with two looks (normal and enraged, one animator controller each). It
// can be held in place for a moment (`DeplayMove`), as the orcs a boss summons are.
#include <string>
#include <vector>

#include "battle/core/TemplateReads.h"
#include "battle/enemies/BaseEnemy.h"

class EnemyOrc : public WithTemplateFields<EnemyOrc, BaseEnemy> {
public:
    bool isControl = true;
    std::vector<std::string> anims;  // animator controller paths: 0 normal, 1 enraged
    float minDamageCache = 0, maxDamageCache = 0, attackSpeedCache = 0;
    // The rage's factors of the template (the skill takes them over).
    float ratioSpeedTemplate = 0.67f, ratioDamageTemplate = 0.5f;

    auto TemplateFields() { return std::forward_as_tuple("anims", anims); }
    void OnEnable() override;
    void Init(const Map::WayPoint* wp) override;
    using BaseEnemy::Init;
    void UpdateManually() override;
    // The look: 0 normal, 1 enraged.
    void SetState(int look);
    int Look() const { return look_; }
    void DeplayMove(float time);
    void SetControl();
    void StopLife() override;

private:
    int look_ = 0;
};
