#pragma once
// BaseTower: a tower standing on a build spot. `id` is its kind (TowerType), `level` and
// `branch` pick its row of the kind's table (row branch + level); `cost` is the gold of
// building this tower (or of upgrading to it), `sellValue` what selling it returns once the
// waves have begun. Stats come from the kind's record with the player's star-tree and purple
// levels of the kind folded in.
//
// A tower leaves service by OnInactive (sold, or replaced by its upgrade): from then on nothing
// acts for it: its delayed calls are cancelled, its skills' running effects are stopped
// (CancelActions) and its troops are sent back, then it returns to the pool.
#include <memory>
#include <string>
#include <vector>

#include "battle/core/units/BaseUnit.h"
#include "battle/towers/BaseSkill.h"
#include "battle/towers/TowerSound.h"
#include "battle/towers/common/TowerUpgradeHooks.h"

class TowerPointController;
class BaseTowerData;


class BaseTower : public BaseUnit {
public:
    bool IsTowerUnit() const override { return true; }
    int level = 0;
    int branch = 0;
    int sellValue = 0;
    bool unsellable = false;
    float rallyRange = 0, rallyRange2 = 0;
    float maxRallyRange = 0, maxRallyRange2 = 0;
    static constexpr float FOOT_RADIUS = 0.05f;
    TowerPointController* myPoint = nullptr;
    std::vector<Skills> mySkills;
    TowerSound BuildTowerVoices, UpgradeSkill0, UpgradeSkill1;
    // The tower tree's battle hooks, set when the object was made.
    TowerUpgradeHooks upgradeHooks;

    float GetModifyDealDamage(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker,
                              BaseUnit* target) override;
    void HandleOnDealDamage(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker,
                            BaseUnit* target) override;

    void ReadFields(const nlohmann::json& fields) override;

    int GetTowerType() const { return id; }
    int GetTowerId() const { return branch + level; }
    int GetID() const { return id * 5 + level + branch; }
    std::string GetNameKey() const;
    std::string GetUnitTagKey() const;

    int GoldRefund() const { return goldRefund_; }
    void SetGoldRefund(int gold) { goldRefund_ = gold; }

    // Reads the kind's record: stats, `cost` and `sellValue`. Nothing without a record.
    virtual void InitData();
    // Stats from `data` with the star-tree level `levelUpgrade` and purple level folded in.
    virtual void InitBaseTowerData(BaseTowerData* data, int levelUpgrade, int levelUpgradeStarPurple);
    // The fighting figures a tower record gives `unit` at those levels (health, speed, armour,
    // resistance, damage, range, critical hits); the unit keeps its own id. Towers and the troops
    // a record describes read them alike.
    static void ReadRecordFigures(BaseUnit& unit, BaseTowerData* data, int levelUpgrade, int levelUpgradeStarPurple);
    // Puts the tower on its spot and readies it: stats reset, able to attack, skills not bought.
    virtual void InitTower(TowerPointController* point);
    virtual void SubInitTower() {}
    // A tap on the tower: the ring menu of its spot.
    void SelectUnit() override;
    // Called on the upgrade before its InitTower with the tower it replaces (flags, troops).
    virtual void HandOverFrom(BaseTower* old) { (void)old; }
    // Replaces this tower by the next one of its line (level + 1; to the top level on branch
    // `branch`), hands on the sale price as its refund, and leaves service. The new tower, or
    // none at the top or when there is no such variant.
    virtual BaseTower* OnUpgrade(int branch);
    // Skill slot `slot` bought or raised: the price paid joins the refund, the level goes up.
    virtual void OnUpgradeSkill(int slot);
    virtual void OnSell();
    virtual void OnInactive();
    virtual bool CheckCanShowRangeTower() const { return true; }
    virtual void UpdateRanged(float range) { attackRange = range; }
    // What selling returns after the first wave has started.
    virtual int GetSellCost() const { return sellValue + PurpleRefundShare(); }
    // What selling returns before any wave has started: the whole price.
    virtual int GetSellCostInit() const { return cost + PurpleRefundShare(); }
    virtual int GetCost() const { return cost; }
    // The skill of slot `slot` when it is bought and ready to cast.
    BaseSkill* ReadySkill(int slot) const;
    // Starts the cool-down of slot `slot` after a cast.
    void StartSkillCooldown(int slot);
    bool IsInService() const { return inService_; }

    // The player's star-tree and purple levels for this kind (elves follow the archers).
    int UpgradeLevel() const;
    int UpgradeStarPurpleLevel() const;
    // This tower's record in its kind's table (row branch + level), or none.
    std::shared_ptr<BaseTowerData> OwnRecord() const;

protected:
    // A bought skill slot's new level; kinds apply passive effects here.
    virtual void OnSkillLevel(int slot, int level) { (void)slot, (void)level; }
    // Stops what the tower's skills and routines still do (effects, summons).
    virtual void CancelActions() {}
    // The voices of the tower on the voice channel (one voice at a time: a voice still playing
    // is not cut off).
    void PlayUpgradeSkillVoice(int slot);
    void PlayBuildVoice();
    // The purple tree's refund share of GoldRefund (the four main kinds).
    int PurpleRefundShare() const;
    void ResetSkillCooldowns();
    int goldRefund_ = 0;
    float purpleRefundFraction_ = 0;

private:
    void SkillReady0();
    void SkillReady1();
    bool inService_ = false;
};

// The skill in `slot` of the tower when it is a T (null for an empty slot or another kind); its
// level goes to `level` when asked for.
template <class T>
T* SkillAt(const BaseTower& t, int slot, int* level) {
    if (slot < 0 || slot >= int(t.mySkills.size())) return nullptr;
    const Skills& s = t.mySkills[size_t(slot)];
    if (level) *level = s.level;
    return dynamic_cast<T*>(s.skill.Get());
}
