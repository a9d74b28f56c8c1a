#pragma once
// ShooterTower: the shooting towers' common behaviour (archer, mage and golem lines). It keeps
// its target while that enemy stays alive within range, otherwise takes the enemy that has been
// in range longest (no preference by distance, progress, health or flying); every `attackSpeed` seconds it fires one shot of its ranged damage
// (rolled per shot, through its passive skills), splashing `splashRange` around the target when
// the template or record gives one. A shot is begun (the figure's attack frames start, the
// interval restarts) and released `releaseTime` seconds later, at the attack frames' release
// moment, at the enemy it was begun at; an enemy gone or dead by then is not shot at. A stunned
// tower holds its pose, release included. A shot with a bullet (`bulletId`) hits when the bullet
// arrives; without one it hits as it is released. Bought active skills are cast when ready and
// there is something to cast at.
//
// A tower that carries figures (ShotFigure children: the archers, the mage) hands each shot to a
// figure instead: the figure plays its attack clip and the shot leaves at the clip's release
// event, with the figure as its shooter (ReleaseFrom). A shot already in the clip still leaves
// when the tower is stunned meanwhile; a stunned tower begins no new one.
#include "battle/towers/BaseTower.h"
#include "foundation/time/UpdateManager.h"
#include "battle/towers/common/ShotFigure.h"

class BaseEnemy;

class ShooterTower : public BaseTower, public ModuleUpdateManager::IUpdatable, public FigureHost {
public:
    float splashRange = 0;
    int bulletId = -1;
    float timeFly = 0.4f;
    float releaseTime = 0;  // from the start of the attack frames to the shot leaving (template)
    engine::Vec3 firePoint{0, 0.5f, 0};
    int shots = 0;
    int skillCasts = 0;
    int attacksBegun = 0;

    void ReadFields(const nlohmann::json& fields) override;
    void OnEnable() override;
    void OnDisable() override;
    void UpdateManually() override;
    void InitTower(TowerPointController* point) override;
    void InitBaseTowerData(BaseTowerData* data, int levelUpgrade, int levelUpgradeStarPurple) override;

    // Enemies alive within `range` of `center` (all when `range` < 0 is not asked).
    static std::vector<BaseEnemy*> EnemiesAround(engine::Vec3 center, float range);
    BaseEnemy* CurrentTarget() const;
    // One shot at `enemy` with `damage` (through the passive skills), splashing when set.
    void Shoot(BaseEnemy* enemy, float damage);
    // Whether the tower may take `enemy` as its target (golems leave flying ones alone).
    virtual bool CanTarget(const BaseEnemy* enemy) const { (void)enemy; return true; }
    // The next normal shot waits `seconds` from now (a figure that paces itself waits as long).
    void DelayNextShot(float seconds);
    float ShotCooldown() const { return cooldown_; }
    // Whether the next normal shot falls due in this frame (the interval runs down after the
    // skills are cast): a skill that takes the place of a shot is cast then. On a tower whose
    // figure paces itself, only while that figure is about to attack (SkillTakesShot).
    bool ShotDue() const;
    // The figure that keeps its own sight and pace, or none (the tower paces its figures).
    ShotFigure* PacedFigure() const { return pacedFigure_.Get(); }
    // Asked by a figure that paces itself, as it is about to attack `at`: the skills are cast,
    // and true when one took the place of the attack.
    bool SkillTakesShot(ShotFigure* by, BaseUnit* at);
    // Whether a begun shot waits for its release moment.
    bool ReleasePending() const { return releaseIn_ >= 0; }

    void HandleOnDealDamage(float damage, DamageType damageType, AttackType attackType, BaseUnit* attacker,
                            BaseUnit* target) override;

    // The figures standing on the tower, in template order (none for a tower that shoots itself).
    const std::vector<engine::Ref<ShotFigure>>& Figures() const { return figures_; }
    ShotFigure* Figure(int i) const {
        return i >= 0 && i < int(figures_.size()) ? figures_[size_t(i)].Get() : nullptr;
    }
    int FigureIndex(const BaseUnit* unit) const;
    bool IsOwnFigure(const BaseUnit* unit) const { return FigureIndex(unit) >= 0; }
    // The release event of figure `by`: the shot of `kind` at `at`, the enemy its attack was begun
    // at; nothing when that enemy is gone or dead, or the tower is out of service.
    void ReleaseFrom(ShotFigure* by, BaseUnit* at, ShotFigure::Shot kind) override;
    // The tower's pace (a figure that keeps its own pace answers for itself).
    float FigurePause(const ShotFigure* by) const override { (void)by; return attackSpeed; }
    // Who sends the shot being fired: the releasing figure, or the tower itself.
    BaseUnit* Shooter() { BaseUnit* f = shotBy_.Get(); return f ? f : this; }
    // Where the shot being fired leaves.
    engine::Vec3 ShotStart() const;

protected:
    // Brings the enemies in sight up to date (in order of entry) and returns the target.
    BaseEnemy* FindTarget();
    void UpdateSight();
    // Casts the bought active skills that are ready; true when one took the place of this
    // frame's shot.
    virtual bool CastSkills(BaseEnemy* enemy);
    // The normal shot of the line at `enemy`.
    virtual void Fire(BaseEnemy* enemy) { Shoot(enemy, GetRangedDamageRandom()); }
    // Sends the shot's bullet (`bulletId`) at `enemy`, which then deals the hit on arrival;
    // false when none can fly (the hit is then immediate).
    virtual bool LaunchShot(BaseEnemy* enemy, float damage, DamageType type);
    // Every frame in service, before the shot (auras, volleys, summons).
    virtual void TowerFrame(float dt, BaseEnemy* enemy) { (void)dt, (void)enemy; }
    // A stunned tower stops; the watch tower shoots on.
    virtual bool IgnoresStun() const { return false; }
    // Whether normal shots wait (a volley under way).
    virtual bool ShotsPaused() const { return false; }
    bool CastSkill(int slot, BaseEnemy* enemy);
    // The figure that takes the next shot (the first; the archers take turns).
    virtual ShotFigure* NextFigure() { return Figure(0); }
    // Hands the begun shot at `enemy` to the figure(s).
    virtual void BeginFigures(BaseEnemy* enemy);
    // The shot a figure's clip releases; the line's normal shot unless a line says otherwise.
    virtual void FireShot(ShotFigure* by, BaseEnemy* enemy, ShotFigure::Shot kind) {
        (void)by, (void)kind;
        Fire(enemy);
    }
    std::vector<engine::Ref<ShotFigure>> figures_;
    // Sets the target; a target that is `enemy` already is kept as it is (the handle is only
    // remade for another unit), since a tower sets it several times a frame.
    void Aim(BaseUnit* enemy) {
        if (target.Get() != enemy) target = enemy;
    }
    float cooldown_ = 0;

private:
    void BeginAttack(BaseEnemy* enemy);
    // The release moment of the begun shot: the normal shot at the enemy it was begun at.
    void Release();
    float releaseIn_ = -1;
    engine::Ref<BaseUnit> tempTarget_;
    engine::Ref<ShotFigure> shotBy_;
    engine::Ref<ShotFigure> pacedFigure_;
    bool figureTurn_ = false;
};
