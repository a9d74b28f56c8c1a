#pragma once
// Auras: a circular area owned by a unit that gives every unit inside it a status effect, the
// aura instance, for as long as the unit stays inside. Auras of one kind do not stack: a unit
// carries at most one instance of a kind, the aura with the higher priority wins, and a unit
// covered by a weaker aura of the same kind gets that aura's instance back as soon as the
// stronger instance leaves it. The trueshot aura (the night-elf archer tower's) gives towers
// inside it critical-hit chance and attack range. Auras are pooled by AuraSpawner.
#include <deque>
#include <string>
#include <vector>

#include "battle/core/effects/DynamicEffect.h"
#include "battle/core/effects/stats/UnitSkillEffects.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/physics/Collider2D.h"

class BaseUnit;
class BaseAura;

class TrueshotAuraInstance : public BaseAuraInstance {
public:
    int critBonus = 0;
    float attackRangeBonus = 0;
    void Init(BaseUnit* target, BaseAura* aura, int priority) override;
    using BaseAuraInstance::Init;
    void Expire() override;

private:
    bool applied_ = false;
};

class BaseAura : public engine::Component, public engine::TriggerHandler2D {
public:
    int id = 0;
    int priority = 0;
    int myLayer = 0;
    int instanceKind = 0;  // the effect id of the instances it gives
    engine::Ref<BaseUnit> auraOwner;
    engine::CircleCollider2D* myCollider = nullptr;
    std::vector<engine::Ref<BaseUnit>> blackList;

    // Template fields: "id", "myLayer", "instanceKind".
    void ReadFields(const nlohmann::json& fields) override;
    void Awake() override;
    void OnDestroy() override;
    virtual void Init(BaseUnit* owner, float range, int priority);
    void DestroyAura();
    virtual void ApplyAura(BaseUnit* unit);
    // A unit enters or leaves the area (the trigger's handlers call them).
    void OnUnitEnter(BaseUnit* unit);
    void OnUnitExit(BaseUnit* unit);
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    bool InBlackList(const BaseUnit* unit) const;

protected:
    virtual BaseAuraInstance* NewInstance();

private:
    void HandleEffectRemoved(BaseUnit* unit, DynamicEffect* effect);
    void Unlist(BaseUnit* unit);
};

class TrueshotAura : public BaseAura {
public:
    int critBonus = 0;
    float rangePercentBonus = 0;
    void Init(BaseUnit* owner, float range, int priority, int critBonus, float rangeBonus);
    using BaseAura::Init;
    void ApplyAura(BaseUnit* unit) override;

protected:
    BaseAuraInstance* NewInstance() override;
};

class AuraSpawner : public engine::Component {
public:
    static constexpr int POOL_COUNT = 30;
    static AuraSpawner* Instance() { return instance_.Get(); }
    std::vector<std::deque<BaseAura*>> poolAura;

    void Awake() override;
    void OnDestroy() override;
    // A pooled aura of the kind, or a new one from "Aura/aura_<id>"; none without a template.
    BaseAura* GetAura(int id);
    BaseAura* InstantiateAura(int id);
    void PushAura(BaseAura* aura);

private:
    static inline engine::Ref<AuraSpawner> instance_;
};
