#include "battle/heroes/elora/EnemyEloraSkeleton.h"

#include "engine/core/Object.h"
#include "foundation/time/InvokeCallbackUtils.h"

namespace {
Invoke::IInvoke& Scheduler() { return Invoke::InvokeProxy::Iinvoke(); }
} // namespace

void EnemyEloraSkeleton::SetHeroData(std::shared_ptr<BaseHeroData> data, float lifeTime, BaseUnit* captured,
                                     DisableCallback callback) {
    heroData = std::move(data);
    cooldown = lifeTime;
    owner = captured;
    onDisable = std::move(callback);
}

void EnemyEloraSkeleton::InitHero(bool isFirst) {
    if (isFirst) {
        dataModule.LoadBaseData(heroData, this);
        UpdateEvent();
        SetControlUI();
    }
    Init();
    OnHeroInit.Raise();
    BaseUnit* captured = owner.Get();
    if (captured) {
        gameObject()->SetPosition(captured->Position());
        auto killed = CombatEvent::Handler::Bind(this, &EnemyEloraSkeleton::HandleOnOwnerGetKilled);
        captured->OnGetKilled.Remove(killed);
        captured->OnGetKilled.Add(killed);
        if (auto* hero = dynamic_cast<BaseHero*>(captured)) {
            auto moved = gw::Callback<engine::Vec3>::Bind(this, &EnemyEloraSkeleton::HandleOnHeroMove);
            hero->OnHeroMove.Remove(moved);
            hero->OnHeroMove.Add(moved);
        }
    }
    // The skeleton never strikes.
    attackModule.ReadyToAttack = false;
    attackModule.CanListenAttack = false;
    attackModule.canAttack = false;
    movementModule.SetCanControl(true);
    movementModule.SetRallyPoint(Position());
    movementModule.SetNextPoint(Position());
    expired = false;
    gameObject()->SetActive(true);
    if (cooldown > 0) Scheduler().Invoke(this, &EnemyEloraSkeleton::Expire, cooldown);
}

void EnemyEloraSkeleton::UpdateManually() {
    BaseHero::UpdateManually();
    BaseUnit* captured = owner.Get();
    if (!captured) return;
    captured->gameObject()->SetPosition(Position());
    if (!captured->gameObject()->activeSelf()) Expire();
}

void EnemyEloraSkeleton::SelectUnit() {
    if (BaseUnit* captured = owner.Get())
        captured->SelectUnit();
    else
        BaseHero::SelectUnit();
}

void EnemyEloraSkeleton::SetData(const BaseUnitData*) {
    dataModule.LoadBaseData(heroData, this);
    UpdateEvent();
}

void EnemyEloraSkeleton::HandleOnGetKilled(float damage, DamageType type, AttackType attackType, BaseUnit* attacker,
                                           BaseUnit* tgt) {
    BaseHero::HandleOnGetKilled(damage, type, attackType, attacker, tgt);
    Expire();
}

void EnemyEloraSkeleton::HandleOnHeroMove(engine::Vec3 position) {
    movementModule.SetRallyPoint(position);
    movementModule.SetNextPoint(position);
    Move(position, true);
}

void EnemyEloraSkeleton::RemoveEventListener(BaseUnit* captured) {
    if (!IsLiveUnit(captured)) return;
    captured->OnGetKilled.Remove(CombatEvent::Handler::Bind(this, &EnemyEloraSkeleton::HandleOnOwnerGetKilled));
    if (auto* hero = dynamic_cast<BaseHero*>(captured))
        hero->OnHeroMove.Remove(gw::Callback<engine::Vec3>::Bind(this, &EnemyEloraSkeleton::HandleOnHeroMove));
}

void EnemyEloraSkeleton::Expire() {
    if (expired) return;
    expired = true;
    Scheduler().CancelInvoke(this, &EnemyEloraSkeleton::Expire);
    BaseUnit* captured = owner.Get();
    if (onDisable) {
        DisableCallback cb = std::move(onDisable);
        onDisable = nullptr;
        cb(captured, this);
    }
    RemoveEventListener(captured);
    owner = nullptr;
    RemoveAllEffect();
    gameObject()->SetActive(false);
    Scheduler().Invoke(this, &EnemyEloraSkeleton::IEDestroy, 1.0f);
}

void EnemyEloraSkeleton::IEDestroy() { engine::Object::Destroy(gameObject()); }
