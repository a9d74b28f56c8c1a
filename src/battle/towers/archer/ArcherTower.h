#pragma once
// The archer lines. ArcherTower: a shooter of physical arrows, fired by its two archers (Archer)
// in turn: `currentArcher` takes the next shot. Its top branches:
//   HighElfTower     skill 0 DamageIgnoreAmor (armour-ignoring arrows), skill 1 ComboShotSkill:
//                    a volley of arrows over the skill's duration while normal shots wait.
//   NightElfTower    skill 0 SleepArrowSkill (sleeping arrows), skill 1 TrueshotAuraSkill: an aura
//                    raising the critical chance and range of every tower around it.
//   HunterOfTheMoonArcherTower  skill 0 HunterExplodeArrowSkill (explosive shots, likelier with
//                    more archer towers on the map), skill 1 HunterDoubleArrowSkill (a second
//                    arrow at a second target at a share of the damage).
// WatchTower: a map's preset tower that shoots on its own (also while stunned) and opens no menu.
// ElfBarrackTower: the elf sentinel barracks: elves that block like soldiers (they do not shoot)
// and one archer on the tower. The troops' numbers (health, blows, training, rally) follow the
// player's barrack trees; the archer's (ranged damage, range), the price, the sell value and the
// skills' prices follow the archer trees. The archer's sight is the tower's detection circle (a
// child "range" with a Unit.range, radius the attack range): the first enemy to come into reach
// (its feet within the range; the circle meets bodies, which reach a little further) is its target
// until it leaves or falls, then the first one still in reach. It shoots every
// `rangedAttackSpeed` seconds; with skill 0 bought and ready its shot is the exploding arrow (the
// "skill0" clip), and skill 1 (BleedSkill) gives the elves a bleeding strike.
#include "battle/core/units/UnitRanges.h"
#include "battle/towers/archer/Archer.h"
#include "battle/towers/common/Aura.h"
#include "battle/towers/barrack/BarrackTower.h"
#include "battle/towers/common/ShooterTower.h"

// Purple star 5 of the archers: a normal shot may become the bonus shot, a heavier arrow (more
// damage per point of the target's armour and resistance) that also speeds up the tower's shots
// for a while. The values come from the purple record of the tower's own row.
class ArcherTower : public ShooterTower {
public:
    static constexpr int UPGRADE_PURPLE_LEVEL_5 = 5;
    float upgradePurpleAttackRatePercent = 0;
    float upgradePurpleBonusDamageByArmorPercent = 0;
    float upgradePurpleBonusDamageByResistancePercent = 0;
    float upgradePurpleBonusAttackSpeedPercent = 0;
    float upgradePurpleBonusAttackSpeedTime = 0;
    int purpleShots = 0;
    // The archer that takes the next shot.
    int currentArcher = 0;
    Archer* ArcherAt(int i) const { return dynamic_cast<Archer*>(Figure(i)); }

    void InitTower(TowerPointController* point) override;
    void RegisterEventUpgradePurple();
    // Whether a shot of `damage` at `target` becomes the bonus shot (one draw of the chance).
    bool CheckCanAffectAttack(AttackType attackType, float damage, BaseUnit* target) const;
    float GetDamageModify(float damage, const BaseUnit* target) const;
    void ApplyAffectAttackUpgradePurple();

protected:
    static constexpr float SKILL_ARROW_FLIGHT = 0.4f;
    static constexpr float MISSED_ARROW_STAYS = 2.0f;
    void Fire(BaseEnemy* enemy) override { ShootNormal(enemy, GetRangedDamageRandom()); }
    ShotFigure* NextFigure() override;
    // The archers' releases: the normal arrow unless a line fires a skill arrow.
    void FireShot(ShotFigure* by, BaseEnemy* enemy, ShotFigure::Shot kind) override;
    // The normal shot of `damage`, or the bonus shot in its place.
    void ShootNormal(BaseEnemy* enemy, float damage);
    // An arrow of the pool's kind `bulletId` from the fire point at `enemy`, flying `flight` s;
    // none when the pool has no such arrow or the enemy has no body to meet (then nothing flies).
    template <class A>
    A* LaunchSkillArrow(int bulletId, BaseEnemy* enemy, float damage, float flight);
};

class HighElfTower : public ArcherTower {
public:
    // The dead shot's mark shows on its target this long after the shot.
    static constexpr float FATAL_SHOT_DELAY = 0.4f;
    // Shots that were the dead shot (the armour-ignoring arrow).
    int deadShots = 0;
    // The volley lasts its whole duration; normal shots wait until it is over.
    bool InVolley() const { return volleyTime_ > 0; }
    // Starts a volley of `arrows` arrows of `damage` each over `duration` seconds.
    void StartVolley(int arrows, float damage, float duration);
    int volleyArrowsShot = 0;
    // The archer playing the volley clip, or none (no volley, or one timed by the tower).
    Archer* VolleyArcher() const { return volleyArcher_.Get(); }
    // Ends the volley: its archer goes back to idle.
    void StopSkill();
    void UpdateManually() override;

protected:
    void Fire(BaseEnemy* enemy) override;
    void FireShot(ShotFigure* by, BaseEnemy* enemy, ShotFigure::Shot kind) override;
    void TowerFrame(float dt, BaseEnemy* enemy) override;
    bool ShotsPaused() const override { return InVolley(); }
    void CancelActions() override;

private:
    // The armour-ignoring arrow at `enemy`; false when none could fly.
    bool DeadShot(BaseEnemy* enemy);
    engine::Ref<Archer> volleyArcher_;
    int volleyLeft_ = 0;
    float volleyDamage_ = 0, volleyInterval_ = 0, volleyClock_ = 0, volleyTime_ = 0;
};

class NightElfTower : public ArcherTower {
public:
    // The pool id of the tower's trueshot aura (template "myAura").
    int myAura = 0;
    // Shots that were a sleeping arrow.
    int sleepShots = 0;
    void ReadFields(const nlohmann::json& fields) override;
    // The towers the aura covers now (this one included).
    int AuraTowers() const;
    bool HasAura() const { return currentAura_.Get() != nullptr; }
    TrueshotAura* CurrentAura() const { return currentAura_.Get(); }
    float AuraRadius() const { return auraRadius_; }

protected:
    void Fire(BaseEnemy* enemy) override;
    void FireShot(ShotFigure* by, BaseEnemy* enemy, ShotFigure::Shot kind) override;
    void OnSkillLevel(int slot, int level) override;
    void TowerFrame(float dt, BaseEnemy* enemy) override;
    void CancelActions() override;

private:
    // The sleeping arrow at `enemy`; false when none could fly.
    bool SleepShot(BaseEnemy* enemy);
    // The standing aura goes back to the pool (its instances leave the towers it covered).
    void DropAura();
    void PlaceAura(int level);
    engine::Ref<TrueshotAura> currentAura_;
    int pendingLevel_ = -1;
    float pendingClock_ = 0, auraRadius_ = 0;
};

class HunterOfTheMoonArcherTower : public ArcherTower {
public:
    static constexpr float TIME_DELAY_UPDATE_ARCHER = 0.1f;
    // The explosive ball's flight.
    static constexpr float TIME_FLY = 0.8f;
    // The other archer towers in service on the map.
    int GetNumberArcherActive() const;
    BaseEnemy* SecondTarget() const;
    int explosiveShots = 0;
    void InitTower(TowerPointController* point) override;

protected:
    void Fire(BaseEnemy* enemy) override;
    // With the double arrow both archers shoot at every pace, the second at the second target.
    void BeginFigures(BaseEnemy* enemy) override;
    void FireShot(ShotFigure* by, BaseEnemy* enemy, ShotFigure::Shot kind) override;

private:
    void ShootAs(int archerIndex, BaseEnemy* enemy, bool mayExplode = true);
    // The explosive ball of archer `archerIndex` arcs to where `enemy` will be and bursts there.
    bool ThrowExplosiveBall(int archerIndex, BaseEnemy* enemy);
    void Burst(int archerIndex, engine::Vec3 at, BaseUnit* aimedAt);
};

class WatchTower : public ArcherTower {
public:
    // Tapping a watch tower opens nothing.
    void SelectUnit() override {}
    // Its numbers are the template's ("minRangedDamage", "maxRangedDamage", "attackSpeed",
    // "attackRange", "critChance", "critDamage"); it reads no record.
    void ReadFields(const nlohmann::json& fields) override;
    void InitData() override {}
    // The side of the last shot: 0 left, 1 right.
    int dir = 0;
    // Where the arrows leave, relative to the tower, for targets on the left and on the right
    // (template "firePoint", two points).
    engine::Vec3 firePoints[2]{{-0.2f, 0.6f, 0}, {0.2f, 0.6f, 0}};
    static constexpr float ARROW_FLIGHT = 0.2f;

protected:
    bool IgnoresStun() const override { return true; }
    void Fire(BaseEnemy* enemy) override;
};

class ElfBarrackTower : public BarrackTower,
                        public ModuleUpdateManager::IUpdatable,
                        public FigureHost,
                        public HasRangeUnit {
public:
    enum class AI_STATE { NONE = 0, ATTACK = 1, SKILL = 2 };
    // The archer's shot delay from the record, and the current one.
    float maxRangedAttackSpeed = 1.0f;
    float rangedAttackSpeed = 1.0f;
    AI_STATE AIState = AI_STATE::NONE;
    bool readyToAttack = true;
    int explodingArrows = 0;
    // Normal arrows the archer has sent.
    int shots = 0;
    Archer* MyArcher() const { return myArcher.Get(); }
    Unit::range* MyRange() const { return myRange.Get(); }
    // `levelUpgrade` and `levelUpgradeStarPurple` are the archer trees' levels (the elf barracks
    // upgrade with the archers); the troops take the player's barrack levels.
    void InitBaseTowerData(BaseTowerData* data, int levelUpgrade, int levelUpgradeStarPurple) override;
    void Awake() override;
    void UpdateRanged(float range) override;
    void OnDetectEnemyInRange(BaseUnit* enemy) override;
    void OnEnemyGetOutRange(BaseUnit* enemy) override;
    void InitTower(TowerPointController* point) override;
    bool CheckCanShowRangeTower() const override { return true; }
    void OnEnable() override;
    void OnDisable() override;
    void UpdateManually() override;
    bool CheckSkillCondition() const;
    // The first enemy in sight that is alive, in the field and in reach, or none.
    BaseEnemy* FindTarget() const;
    void ReleaseFrom(ShotFigure* by, BaseUnit* at, ShotFigure::Shot kind) override;
    float FigurePause(const ShotFigure* by) const override { (void)by; return rangedAttackSpeed; }

protected:
    static constexpr float ARROW_FLIGHT = 0.4f;
    void CancelActions() override;

private:
    // `u` as an enemy alive in the field whose feet are within the range, else none.
    BaseEnemy* InReach(BaseUnit* u) const;
    engine::Ref<Archer> myArcher;
    engine::Ref<Unit::range> myRange;
    float readyIn_ = 0;
};
