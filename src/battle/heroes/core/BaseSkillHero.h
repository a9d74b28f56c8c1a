#pragma once
// Hero skills: the base of every hero skill and of the pooled skill objects that skills place
// in the world (BaseSkillHero), the hero's skill lists (BaseHeroSkillModule: the button skill
// first, then the automatic and passive ones in component order) and the pool of skill objects
// by id (SkillHeroSpawner, templates "SkillHeros/skillhero_" + id).
#include <map>
#include <memory>
#include <vector>

#include "battle/towers/common/SceneInstance.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"

class BaseHero;
class BaseUnit;
class ISkillData;

namespace Unit {

enum class SkillType : int { AUTO = 0, CONTROL = 1 };
enum class AutoSkillType : int { PASSIVE = 0, ACTIVE = 1 };

struct SkillButtonData {
    int stack = 1;
    float time_stack = 0;
    float cooldown = 0;
};

// A skill that rewires its combat-event handlers and per-life state at placement and revival.
class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};

// One pooled template a skill takes by id while it plays.
struct PoolTemplate {
    enum class Kind { BULLET, EFFECT, SKILL_OBJECT };
    Kind kind = Kind::SKILL_OBJECT;
    int id = -1;
};

class BaseSkillHero : public engine::Component {
public:
    int id = -1;  // the skill object template it places; -1 for none
    SkillType typeSkill = SkillType::AUTO;
    AutoSkillType myType = AutoSkillType::ACTIVE;
    bool moveToUse = false;
    float range = 0;
    bool IsReady = false;
    int Level = -1;
    std::shared_ptr<ISkillData> data;
    BaseHero* myHero = nullptr;

    // "id", "typeSkill", "myType", "moveToUse", "range".
    void ReadFields(const nlohmann::json& fields) override;

    virtual void SetDataAllLevel(std::shared_ptr<ISkillData> record) { data = std::move(record); }
    // Pooled skill objects: the owning skill's record and level.
    virtual void SetDataAllLevel(std::shared_ptr<ISkillData> record, int level);
    // The skill level (from 0; -1 locked): a learned skill starts ready, a locked one never is.
    virtual void SetData(int level);
    bool IsLearned() const { return Level >= 0; }

    // Life-cycle hooks of pooled skill objects.
    virtual void Init() { Show(); }
    virtual void Show();
    virtual void Stop() { Hide(); }
    virtual void Hide();

    virtual bool CheckCondition() { return IsReady; }
    // Button skills: raises the hero-skill event; subclasses play their animation after it.
    virtual void PlaySkill(engine::Vec3 position, const std::vector<BaseUnit*>& targets);
    // Automatic skills.
    virtual void PlaySkill() {}
    virtual SkillButtonData GetSkillButtonData() const { return {}; }
    // The pooled templates the skill takes by id (checked when the hero is made): its skill object
    // by default; a skill that takes bullets or effects lists them too.
    virtual std::vector<PoolTemplate> PoolTemplates() const;

    void StartCooldown(float cooldown);
    void IReady() { IsReady = true; }
    void SetReady(bool ready) { IsReady = ready; }

    // The end-of-skill wait: until the hero's animation stands in an "idle" state, or `timeOut`.
    void StartEndSkillCoroutine(float timeOut);
    void StopCoroutineEndSkill() { endSkillRunning_ = false; }
    bool EndSkillRunning() const { return endSkillRunning_; }
    void EndSkill();
    // One engine frame of the wait (the hero steps its skills).
    void StepEndSkill(float dt);

private:
    bool endSkillRunning_ = false;
    bool endSkillFresh_ = false;
    float endSkillElapsed_ = 0;
    float endSkillTimeOut_ = 0;
};

class BaseHeroSkillModule {
public:
    BaseHeroSkillModule() = default;
    BaseHeroSkillModule(const BaseHeroSkillModule&) = delete;
    BaseHeroSkillModule& operator=(const BaseHeroSkillModule&) = delete;
    virtual ~BaseHeroSkillModule() = default;

    BaseHero* myHero = nullptr;
    engine::Object* btnSkillUI = nullptr;
    std::vector<engine::Ref<BaseSkillHero>> listActive;   // CONTROL: the button skill first
    std::vector<engine::Ref<BaseSkillHero>> listPassive;  // AUTO, in component order
    bool skillActiveReady = false;
    bool canSkill = true;
    bool IsPlaySkillFinish = true;
    engine::Vec3 NextPoint;

    void LoadSkill();
    BaseSkillHero* GetSkillCurrent() const;
    // 0: the button skill; n >= 1: automatic skill n - 1; none outside the lists.
    BaseSkillHero* GetSkill(int index) const;
    BaseSkillHero* GetSkillReady(SkillType type) const;
    bool CheckUseSkillInRange(engine::Vec3 position) const;
    engine::Vec3 GetPointSkill(engine::Vec3 position) const;
    std::vector<SkillButtonData> GetInfoSkillsActive() const;
    void SetSkillActiveReady(bool v) { skillActiveReady = v; }
    void SetSkillPosition(engine::Vec3 p) { NextPoint = p; }
    void SetCanSkill(bool v) { canSkill = v; }
    bool CheckCanSkill() const { return canSkill; }
    void SetIsPlaySkillFinish(bool v) { IsPlaySkillFinish = v; }
    // Every skill of the hero, both lists; the second form fills `out` (cleared first), so that a
    // caller stepping every frame can keep its list.
    std::vector<BaseSkillHero*> All() const;
    void All(std::vector<BaseSkillHero*>& out) const;
};

class SkillHeroSpawner : public SceneInstance<SkillHeroSpawner> {
public:
    BaseSkillHero* GetSkill(int id);
    BaseSkillHero* InstantiateSkill(int id);
    void PushSkill(BaseSkillHero* skill);
    size_t PooledCount(int id) const;
    bool HasBucket(int id) const { return buckets_.count(id) > 0; }

private:
    std::map<int, std::vector<engine::Ref<BaseSkillHero>>> buckets_;
};

} // namespace Unit
