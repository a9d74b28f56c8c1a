/*
 * Runs a hero's life in battle: walking, fighting, casting, gaining experience, dying and
 * reviving. Update moves and animates him, advances skill waits and scans the range circles, whose
 * reports can start or end a fight; UpdateManually runs the behaviour that belongs to myState. A
 * fight begins in ATTACK, where UpdateAttack closes in, shoots or strikes, and OnCancelCombat is
 * the common way back to IDLE. Orders that cannot be carried out yet wait in MoveReady and
 * skillActiveReady until a walk or stun ends. Dead and Revive join one life to the next, and Init
 * resets the state both for the first life and for later ones.
 */
#include "battle/heroes/BaseHero.h"
#include "battle/heroes/core/HeroCalls.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <memory>

#include <nlohmann/json.hpp>

#include "battle/core/ListenOnce.h"
#include "battle/core/bullets/BulletSpawner.h"
#include "battle/core/bullets/projectiles/MagicBall.h"
#include "battle/core/BattleState.h"
#include "battle/enemies/BaseEnemy.h"
#include "battle/enemies/EnemySpawner.h"
#include "state/progress/ProgressItems.h"
#include "battle/core/effects/DynamicEffect.h"
#include "battle/core/effects/BaseEffect.h"
#include "battle/core/effects/EffectSpawner.h"
#include "battle/core/effects/protect/ProtectEffects.h"
#include "battle/core/effects/stats/StatEffects.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"
#include "foundation/core/EffectIdConstants.h"
#include "foundation/events/EventDispatcher.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/nav/NavAgent2D.h"
#include "foundation/core/LockScene.h"
#include "foundation/events/EventManager.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/time/InvokeCallbackUtils.h"
#include "foundation/time/TimeManager.h"
#include "data/heroes/HeroCacheData.h"
#include "foundation/core/Log.h"
#include "foundation/util/MathUtils.h"
#include "foundation/util/RandomUtils.h"
#include "foundation/util/StatsUtils.h"
#include "state/progress/Info.h"
#include "state/runes/Accessory.h"
#include "state/user/BaseUser.h"

using ModuleUpdateManager::UpdateManager;
using Unit::SoundType;
using Unit::StateUnit;

using namespace HeroCalls;

namespace {
float Dist(engine::Vec3 a, engine::Vec3 b) {
    engine::Vec3 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}
// IsLiveUnit comes first, so the game object is asked for only on a unit that passed that test.
bool ActiveUnit(const BaseUnit* u) { return IsLiveUnit(u) && u->gameObject()->activeInHierarchy(); }
// What keeps a living hero from starting a fight whoever stands near him: a skill playing or its
// end-of-skill wait running, or attacking switched off. Such a moment must not use up a look for enemies.
bool BusyForFight(const BaseHero& h) {
    return h.myState == StateUnit::SKILL || !h.canAttack || !h.attackModule.canAttack ||
           !h.skillModule.IsPlaySkillFinish;
}
// An enemy that came near while the hero was busy is not passed by: the hero looks for enemies as soon
// as he is free again (his frame step keeps the request while he is busy).
void LookAgainWhenFree(BaseHero& h) {
    if (!h.isDead && BusyForFight(h)) h.attackModule.CanListenAttack = true;
}
// The name of a hero type as the analytics know it.
std::string HeroTypeName(int id) {
    // The position in the list is the hero id: 0 gives "Ziri", 12 gives "Zerovor", while 13 or a
    // negative id gives "None". A new name has to go in at its id.
    static const char* names[] = {"Ziri", "Roroz", "Zedad",  "Zevire", "Zelos",  "Dorov",  "Thraldin",
                                  "Doda", "Vuravodo", "Ruve", "Elowyn", "Duvozev", "Zerovor"};
    return id >= 0 && id < int(std::size(names)) ? names[id] : "None";
}
} // namespace

// ---- set-up and template

void BaseHero::ReadFields(const nlohmann::json& f) {
    BaseUnit::ReadFields(f);
    // A field changes only if its key is present and holds a number; otherwise it keeps the value
    // it had. The number is converted to the field's own type, so 1.5 read into an int becomes 1.
    auto num = [&](const char* k, auto& into) {
        if (auto it = f.find(k); it != f.end() && it->is_number()) into = it->get<std::decay_t<decltype(into)>>();
    };
    num("id", id);
    num("level", level);
    num("limitMoveFast", limitMoveFast);
    num("attackAnimationDuration", attackModule.attackAnimationDuration);
    num("distanceAttack", attackModule.distanceAttack);
    num("detectRange", attackModule.myDetectAttack.radius);
    num("expRange", expRangeRadius);
    num("timeRevive", timeRevive);
    num("timeCooldownRally", timeCooldownRally);
    num("rebornEffect", rebornEffect);
    if (auto it = f.find("rangedDetect"); it != f.end() && it->is_boolean()) attackModule.hasRangedDetect = *it;
    if (auto it = f.find("sounds"); it != f.end() && it->is_object()) soundModule.ReadFields(*it);
    if (auto it = f.find("skins"); it != f.end()) heroSkinComponent.ReadFields(*it);
    // Set after the base class has read its fields, so a hero's type and size do not come from the
    // data.
    myType = {UnitType::HERO};
    mySize = UnitSize::HERO;
}

BaseHero::BaseHero() : BaseHero(nullptr, nullptr) {}

// A null module is replaced by the plain base one, so the two references are bound to a real
// object. Members are initialised in the order of their declaration, so the owning pointers have
// to stand ahead of the references in the class.
BaseHero::BaseHero(std::unique_ptr<Unit::BaseHeroMovementModule> movement,
                   std::unique_ptr<Unit::BaseHeroSkillModule> skills)
    : ownMovementModule_(movement ? std::move(movement) : std::make_unique<Unit::BaseHeroMovementModule>()),
      ownSkillModule_(skills ? std::move(skills) : std::make_unique<Unit::BaseHeroSkillModule>()),
      movementModule(*ownMovementModule_),
      skillModule(*ownSkillModule_) {}

BaseHero::~BaseHero() = default;

void BaseHero::Awake() {
    BaseUnit::Awake();
    // The base part runs on each call, the rest once: the range callbacks and the message handlers
    // must not be registered again when a pooled hero is woken a second time.
    if (setUp_) return;
    setUp_ = true;
    effectPoint = {0, 0.3f, -0.01f};
    effectHeadPoint = {0, 0.6f, -0.01f};
    if (auto* anim = gameObject()->GetComponent<engine::Animator>()) {
        myAnim = anim;
        // Remembered because the blows depend on it: with an animator the clip's message triggers
        // the hit, without one StartMeleAttack and StartRangeAttack call it themselves.
        hasAnimator_ = true;
    }
    animationModule.myAnim = myAnim;
    if (engine::Object* aura = gameObject()->FindChild("aura"))
        if (auto* a = aura->GetComponent<engine::Animator>()) animationModule._auraAnimator = a;
    movementModule.Setup(this, gameObject()->GetComponent<engine::NavAgent2D>());
    attackModule.myHero = this;
    dataModule.myHero = this;
    skillModule.myHero = this;
    heroSkinComponent._hero = this;
    // The callbacks hold the raw pointer for the call and this reference for the test, so a report
    // that arrives after the hero is gone does nothing.
    engine::Ref<BaseHero> self(this);
    attackModule.myDetectAttack.EnemyInRange = [this, self](BaseUnit* u) { if (self) OnMeleeEnter(u); };
    attackModule.myDetectAttack.EnemyOutRange = [this, self](BaseUnit* u) { if (self) OnMeleeLeave(u); };
    expRange.radius = expRangeRadius;
    expRange.EnemyInRange = [this, self](BaseUnit* u) { if (self) OnExpEnter(u); };
    expRange.EnemyOutRange = [this, self](BaseUnit* u) { if (self) OnExpLeave(u); };
    // The hit frames of the attack clips.
    OnMessage("Attack", [this] { Attack(); });
    OnMessage("AttackRange", [this] { AttackRange(); });
    InitSkin();
}

void BaseHero::OnEnable() { UpdateManager::Instance().Register(this); }

void BaseHero::OnDisable() {
    UpdateManager::Instance().Unregister(this);
    // Back to the pool (or switched off by a skill): nothing of this life goes on.
    EndRoutines();
    attackModule.myDetectAttack.Clear(false);
    attackModule.myDetectRange.Clear(false);
    expRange.Clear(true);
}

void BaseHero::OnDestroy() {
    expRange.Clear(true);
    BaseUnit::OnDestroy();
    for (auto* e : {&OnExpChange, &OnHeroBeginAttack, &OnHeroDealDamageAttack, &HeroSelected, &OnHeroInit}) e->Clear();
    OnHeroRevive.Clear();
    OnHeroMove.Clear();
}

const std::string& BaseHero::MyName() const {
    // The returned reference points to one string per thread, which the next call overwrites, also
    // a call for another hero. Copy the name if it has to last. An empty localised name falls back
    // to myName.
    static thread_local std::string name;
    name = LocalizeUtils::GetHeroName(id);
    return name.empty() ? myName : name;
}

void BaseHero::InitSkin() {
    if (!heroSkinComponent.present) return;
    int skin = 0;
    // Skin 0 stays in place when the user's accessories are not of the Accessory type.
    if (auto* acc = dynamic_cast<Accessory*>(&BaseUser::Instance().Accessories())) skin = acc->GetSkinIdCurrent(id);
    heroSkinComponent.SetId(skin);
}

void BaseHero::SetAnimator(const std::vector<std::string>& controllers, const std::string& aura) {
    // Only the first controller of the list is used; an empty list leaves the present one, and the
    // aura is set in either case.
    if (!controllers.empty())
        if (auto* a = myAnim.Get()) a->SetController(controllers.front());
    animationModule.SetAura(aura);
}

void BaseHero::InitSkill() {
    for (auto& r : skillModule.listPassive)
        if (auto* s = dynamic_cast<Unit::IInitializable*>(r.Get())) s->Initialize();
}

// ---- creation and re-initialisation

void BaseHero::InitHero(bool isFirst) {
    // The sound handlers, after any switch-on of the pool dropped the handlers of the last life.
    for (auto [event, h] : {std::pair{&OnTakeDamage, CombatEvent::Handler::Bind(this, &BaseHero::HandleOnTakeDamageSound)},
                            std::pair{&OnGetKilled, CombatEvent::Handler::Bind(this, &BaseHero::HandleOnDieSound)}}) {
        // InitHero runs again at each revival; removing before adding keeps one handler per event,
        // so a hit or a death does not play its sound several times.
        event->Remove(h);
        event->Add(h);
    }
    // Loading belongs to the first life only. It has to precede SetControlUI, which asks the
    // current skill whether it is ready, and Init, which fills health from maxHealth. A revival
    // skips it and so keeps what the hero gained in this battle.
    if (isFirst) {
        LoadData();
        SetControlUI();
    }
    Init();
    OnHeroInit.Raise();
}

void BaseHero::LoadData() {
    dataModule.LoadBaseData(id, this);
    skillModule.LoadSkill();
    dataModule.LoadSkillData(id, this);
    // Comes after the data calls because it works from maxAttackRange, maxMoveSpeed and the base
    // hero record.
    UpdateEvent();
    RegisterEventUpgradePurple();
}

void BaseHero::RegisterEventUpgradePurple() {
    int P = BaseUser::Instance().InfoData().GetTowerUpgradeStarPurpleLevel(Data::UpgradeType::Hero);
    // The two bonuses have their own thresholds on the same upgrade level P: one shortens debuffs
    // as they are added, the other acts at a revival.
    ListenWhile(P >= UPGRADE_PURPLE_LEVEL_3, OnNewEffectAdded, this, &BaseHero::HandleDebuffShortening);
    ListenWhile(P >= UPGRADE_PURPLE_LEVEL_5, OnHeroRevive, this, &BaseHero::HandleRevivalBonus);
}

void BaseHero::HandleRevivalBonus(BaseHero*) {
    // A revived hero takes less damage and refuses debuffs for a while.
    auto* pool = EffectSpawner::Instance();
    if (!pool) return;
    auto reduce = dataModule.BonusReduceTakenDamageWhenRespawn;
    float time = reduce ? reduce->Time : 0;
    // Without a duration the bonuses would never end: nothing is given then.
    if (time <= 0) return;
    if (auto* e = pool->GetEffect<ReduceTakeDamageEffect>(EffectIdConstants::REDUCE_TAKE_DAMAGE_ATTACK)) {
        // The percentage is negated because the effect takes a change of damage: a Percent of 0.3
        // is passed as -0.3.
        e->SetAttackDamageChange(-(reduce ? reduce->Percent : 0), time, this);
        e->Init();
    }
    if (auto* e = pool->GetEffect<AntiDebuffEffect>(EffectIdConstants::EFFECT_ANTI_DEBUFF_UPGRADE_PURPLE_HERO)) {
        e->SetData(time, Position(), this, 1, false);
        e->Init();
    }
}

void BaseHero::HandleDebuffShortening(DynamicEffect* effect) {
    // Debuffs are shortened by the purple upgrade; one of a second or less never lands.
    if (!effect || !effect->isAcceptable || effect->IsEffectBuff()) return;
    // With ReduceTimeDebuff 2, a debuff of 5 s is cut to 3 s and one of 0.8 s is refused. A
    // liveTime of zero or less matches neither case and is left as it is.
    if (effect->liveTime > 1)
        effect->liveTime -= dataModule.ReduceTimeDebuff;
    else if (effect->liveTime > 0)
        effect->isAcceptable = false;
}

void BaseHero::UpdateEvent() {
    if (attackModule.hasRangedDetect) attackModule.myDetectRange.SetRange(maxAttackRange);
    UpdateLifeStealEvent();
    auto rec = dataModule._baseHeroData;
    // The walk animation follows the speed gained over the base record: maxMoveSpeed 1.5 on a base
    // of 1.0 plays at 1.5. Without a record, or with a base speed of zero, the factor is 1, which
    // also avoids the division.
    MoveAnimationSpeed = rec && rec->moveSpeed > 0 ? maxMoveSpeed / rec->moveSpeed : 1.0f;
    UpdateAttackAnimationSpeed();
}

void BaseHero::SetControlUI() {
    engine::Ref<BaseHero> self(this);
    // ScanRanges tests the same flag, so a hero without a ranged circle needs no callbacks for it.
    if (attackModule.hasRangedDetect) {
        attackModule.myDetectRange.EnemyInRange = [this, self](BaseUnit* u) { if (self) OnRangeEnter(u); };
        attackModule.myDetectRange.EnemyOutRange = [this, self](BaseUnit* u) { if (self) OnRangeLeave(u); };
    }
    if (auto* b = HeroButtonUI()) {
        b->Init();
        Unit::BaseSkillHero* first = skillModule.GetSkillCurrent();
        // A hero without a current skill gets a disabled button, the same as one whose skill is
        // not ready.
        if (auto* sb = SkillButtonUI()) sb->SetCanSkill(first && first->IsReady);
    }
    if (auto* gc = BattleState::Instance()) movementModule.SetLimitMap(gc->limitWidth, gc->limitHeight);
}

Unit::IHeroButtonUI* BaseHero::HeroButtonUI() const {
    engine::Component* c = movementModule.btnHeroUI;
    // A hero may have no button at all; callers test the result before they use it.
    if (!c || !c->gameObject()) return nullptr;
    return c->gameObject()->GetComponent<Unit::IHeroButtonUI>();
}

Unit::ISkillButtonUI* BaseHero::SkillButtonUI() const {
    return skillModule.btnSkillUI ? skillModule.btnSkillUI->GetComponent<Unit::ISkillButtonUI>() : nullptr;
}

void BaseHero::Init() {
    BaseUnit::Init();
    lifeSteal = MaxLifeSteal;
    regenRate = maxRegenRate;
    // The position is normalised before NextPoint and RallyPoint copy it, so a revived hero
    // rallies where he stands and does not walk off to an old order.
    gameObject()->SetPosition(Unit::BaseHeroMovementModule::Normalise(Position()));
    auto& m = movementModule;
    m.NextPoint = m.RallyPoint = Position();
    m.timeRallyCurrent = 0;
    m.CheckMoveBack = true;
    m.CanControl = true;
    m.canMove = true;
    m.MoveReady = false;
    // Takes the direction from the present flip, so the hero goes on looking to the same side: +x
    // when flipped, -x when not.
    m.SetDirection(m.IsFlip() ? engine::Vec3{1, 0, 0} : engine::Vec3{-1, 0, 0});
    myState = StateUnit::IDLE;
    attackModule.ReadyToAttack = true;
    attackModule.IsAttack = false;
    attackModule.CanListenAttack = true;
    attackModule.canAttack = true;
    attackModule.IsSecondTarget = false;
    attackModule.AttackTypeUnit = AttackType::MELEE;
    canAttack = true;
    target = nullptr;
    skillModule.canSkill = true;
    skillModule.IsPlaySkillFinish = true;
    skillModule.skillActiveReady = false;
    animationModule.canAnimation = true;
    SetDetectRange(true);
    SetLayerHero(true);
    SetHealth(maxHealth, 0);
    // A death trigger still pending would pull the animator back into the death clip, so it is
    // dropped before the idle one is set.
    animationModule.ResetTriggerAnimation("die0");
    animationModule.SetTriggerAnimation("idle0");
    hideHealthBar = false;
    SetActiveHealthBar(true);
    SetActiveAura(true);
    ShowGrave(false);
    // A negative rebornEffect means no effect. It also plays when the hero first enters, since
    // Init serves both cases.
    if (rebornEffect >= 0) SpawnEffectAtHero(rebornEffect);
    rendererOn = true;
    if (!expRangeDecided_) {
        // A hero already at the top level collects no experience in this battle.
        expRangeDecided_ = true;
        int maxLevel = LockScene::Instance ? LockScene::Instance->LimitMaxLevelHero : 30;
        // Decided once per battle: with a limit of 30, a hero who enters at level 29 collects
        // experience and goes on doing so after he reaches 30; a revival does not ask again.
        expRange.SetActive(level < maxLevel);
    }
}

// ---- frames

void BaseHero::Update() {
    // Nothing here asks about stun or death, so walking, animation and skill waits advance in
    // those states too. UpdateManually is where they hold the hero back.
    float dt = Dt();
    movementModule.Step(dt);
    animationModule.Step(dt);
    // Every skill as the lists stand now (a step may change them), gathered in a kept list.
    std::vector<Unit::BaseSkillHero*> skills = std::move(skillScratch_);
    skillModule.All(skills);
    for (Unit::BaseSkillHero* s : skills) s->StepEndSkill(dt);
    skillScratch_ = std::move(skills);
    ScanRanges();
}

void BaseHero::ScanRanges() {
    auto* spawner = EnemySpawner::Instance();
    if (!spawner) return;
    engine::Vec3 c = Position();
    // The enemies within the widest circle, in the order they came out: a circle looks at no others.
    float reach = std::max({std::fabs(attackModule.myDetectAttack.radius),
                            attackModule.hasRangedDetect ? std::fabs(attackModule.myDetectRange.radius) : 0.0f,
                            std::fabs(expRange.radius)});
    // The list is kept between frames (taken out while in use, so a scan started from a range's
    // report gets a list of its own).
    std::vector<BaseUnit*> enemies = std::move(scanScratch_);
    enemies.clear();
    spawner->ActiveGrid().Around(c.xy(), reach, enemies);
    // The melee circle is scanned first, so an enemy that enters both circles in the same frame is
    // reported to OnMeleeEnter before OnRangeEnter.
    attackModule.myDetectAttack.Scan(c, enemies);
    if (attackModule.hasRangedDetect) attackModule.myDetectRange.Scan(c, enemies);
    expRange.Scan(c, enemies);
    scanScratch_ = std::move(enemies);
}

void BaseHero::UpdateManually() {
    // A stunned hero does nothing, but a dead one must pass even while stunned, or his revival
    // time would stop running.
    if (isStun() && !isDead) return;
    float dt = Dt();
    switch (myState) {
    case StateUnit::IDLE:
        CheckMoveToRallyPoint(dt);
        // The hero looks for enemies only once the animator really stands in an idle clip, not
        // while it is still leaving the previous one.
        if (animationModule.InfoIsTag("idle")) CheckCanListenAttack();
        break;
    case StateUnit::MOVE: CheckCanListenAttack(); break;
    case StateUnit::RALLY: UpdateRally(dt); break;
    case StateUnit::ATTACK: UpdateAttack(dt); break;
    case StateUnit::DIE: UpdateDead(dt); break;
    // SKILL has no step of its own: the hero stays in that state until something else changes it.
    default: break;
    }
}

void BaseHero::CheckMoveToRallyPoint(float dt) {
    if (isDead) myState = StateUnit::DIE;
    auto& m = movementModule;
    // The clock stands still while an order is pending or a target is held.
    if (m.MoveReady || skillModule.skillActiveReady || target.Get()) return;
    m.timeRallyCurrent += dt;
    // With timeCooldownRally 5, an idle hero tries to walk back after 1 s and, if he is still idle
    // at 5 s, settles into RALLY. The longer time has to be tested first, or the branch for 1 s
    // would always win.
    if (m.timeRallyCurrent >= timeCooldownRally) {
        canAttack = true;
        myState = StateUnit::RALLY;
        m.CheckMoveBack = true;
        m.timeRallyCurrent = 0;
        SetTriggerAnim("idle0");
    } else if (m.timeRallyCurrent >= 1.0f) {
        canAttack = true;
        CheckMoveBack();
    }
}

void BaseHero::CheckMoveBack() {
    auto& m = movementModule;
    if (!m.CheckMoveBack) return;
    // One attempt per arming: the flag is dropped before the test, so the check is not repeated
    // each frame. OnCancelCombat, the end of a walk and the change to RALLY arm it again.
    m.CheckMoveBack = false;
    if (m.CheckCanMoveBack() && !isDead) Move(m.RallyPoint, false);
}

void BaseHero::CheckCanListenAttack() {
    if (!attackModule.CanListenAttack) return;
    // A busy hero keeps the request: once free he looks again, and sees the enemies already beside him.
    if (BusyForFight(*this)) return;
    // The request is used up whether or not an enemy is found. The next look needs a new enemy in
    // range or one of the places that set the flag again.
    attackModule.CanListenAttack = false;
    if (attackModule.ListenAttack(canAttack, isDead, skillModule.IsPlaySkillFinish, myState)) myState = StateUnit::ATTACK;
}

void BaseHero::UpdateRally(float dt) {
    if (attackModule.CanListenAttack && !BusyForFight(*this))
        CheckCanListenAttack();
    else
        CheckMoveBack();
    // Either call above may have moved the hero to ATTACK or MOVE; going on would put a resting
    // animation over it.
    if (myState != StateUnit::RALLY) return;
    if (timeRandomIdleCurrent > 0) {
        timeRandomIdleCurrent -= dt;
    } else {
        // The restless idle clip plays on the first step with no time left and then again after 10
        // to 15 seconds.
        timeRandomIdleCurrent = RandomUtils::Range(10.0f, 15.0f);
        SetTriggerAnim("idle1");
    }
    if (health < maxHealth) {
        auto& m = movementModule;
        // timeRallyCurrent serves as the healing clock here. It enters RALLY at 0, so the first
        // heal comes after 2 s; it is then set to 1, so the next ones follow about 1 s apart. A
        // hit sets it to 0 in TakeDamage, which brings back the 2 s pause.
        if (m.timeRallyCurrent > 2.0f) {
            m.timeRallyCurrent = 1.0f;
            // Negative damage is healing. TakeDamage returns early for it, so a heal does not
            // restart its own clock.
            EventTakeDamage(-regenRate, DamageType::DIRECT, AttackType::DAMAGE_OVER_TIME, nullptr, this);
        } else {
            m.timeRallyCurrent += dt;
        }
    }
}

void BaseHero::UpdateDead(float dt) {
    // Dead sets the time to timeRevive; with zero there, the first step after death revives the
    // hero.
    if (timeReviveCurrent > 0)
        timeReviveCurrent -= dt;
    else
        Revive();
}

bool BaseHero::CheckCancelAttackRange() const {
    // An enemy inside the melee circle makes a shooting hero give up his target; UpdateAttack then
    // switches him to melee.
    return attackModule.IsAttack && target.Get() && !attackModule.myDetectAttack.list.empty();
}

bool BaseHero::CheckMoveTarget() const {
    BaseUnit* t = target.Get();
    // Tells that the enemy taken as second target has no target itself. UpdateAttack then walks
    // the hero to his attack point and challenges that enemy.
    return attackModule.IsSecondTarget && attackModule.IsAttack && t && !t->target.Get();
}

void BaseHero::ChallengeTarget(BaseUnit* enemy) {
    // The enemy stops for the hero and takes it as its target.
    if (auto* e = dynamic_cast<BaseEnemy*>(enemy)) e->GetChallenged(this);
}

void BaseHero::TellTargetCameClose(BaseUnit* enemy) {
    // The hero stands at its side: the enemy may strike back.
    if (auto* e = dynamic_cast<BaseEnemy*>(enemy)) e->OnTargetComeClose(this);
}

void BaseHero::UpdateAttack(float dt) {
    auto& a = attackModule;
    // Changes of target or of fighting style are made between blows only, so a blow under way is
    // not cut off.
    if (a.ReadyToAttack) {
        if (a.AttackTypeUnit == AttackType::RANGED && CheckCancelAttackRange()) {
            canAttack = true;
            target = nullptr;
            a.IsAttack = false;
            a.AttackTypeUnit = AttackType::MELEE;
        } else if (a.AttackTypeUnit == AttackType::MELEE && CheckMoveTarget()) {
            // With IsAttack off, the test below leads into UpdateCheckAttack, which walks the hero
            // to the new point before he strikes again.
            a.IsAttack = false;
            movementModule.NextPoint = a.GetPointEnemyAttack(target.Get());
            // A true result means the point lies outside the map: the hero lets this enemy go
            // rather than walk there.
            if (movementModule.CheckLimitPositionMap(movementModule.NextPoint)) {
                canAttack = true;
                target = nullptr;
                myState = StateUnit::IDLE;
            } else {
                ChallengeTarget(target.Get());
            }
        }
    }
    // Until the hero has a target and has reached it, a step goes into finding or approaching one;
    // no blow is struck.
    if (!a.IsAttack || !target.Get()) {
        UpdateCheckAttack(dt);
        return;
    }
    if (a.ReadyToAttack && skillModule.IsPlaySkillFinish) {
        Unit::BaseSkillHero* skill = skillModule.GetSkillReady(Unit::SkillType::AUTO);
        // The reload starts for a skill and for a plain blow alike, so an AUTO skill takes the
        // place of one attack.
        ReloadAttack();
        if (skill) {
            FaceTarget();
            skill->PlaySkill();
        } else {
            HeroAttack();
        }
    }
}

bool BaseHero::CheckCanAttackTarget() const {
    BaseUnit* t = target.Get();
    // A target more than 5 units away is not pursued; UpdateCheckAttack then cancels the fight.
    return ActiveUnit(t) && Dist(t->Position(), Position()) <= 5.0f;
}

void BaseHero::UpdateCheckAttack(float dt) {
    auto& a = attackModule;
    // With a target this either approaches it (melee) or checks that it can still be shot at
    // (ranged). Without one it picks a target and a point to walk to, and the approach begins on
    // the next step.
    BaseUnit* t = target.Get();
    if (t && a.AttackTypeUnit == AttackType::MELEE) {
        if (CheckCanAttackTarget()) {
            if (a.CheckDistanceAttack(movementModule.NextPoint, movementModule.MoveSpeed, dt)) {
                a.IsAttack = true;
                canAttack = true;
                TellTargetCameClose(t);
            } else {
                a.IsAttack = false;
                // Move sets the state to MOVE, so ATTACK has to be restored after it and not
                // before; otherwise this check would not run on the next step.
                Move(movementModule.NextPoint, false);
                myState = StateUnit::ATTACK;  // the approach belongs to the fight
            }
        } else {
            // A dead or inactive target is struck off the circle's list so that it is not picked
            // again. One that is merely too far away stays listed.
            if (!(ActiveUnit(t) && !t->IsDeath())) a.myDetectAttack.Remove(t);
            OnCancelCombat();
        }
        return;
    }
    if (t && a.AttackTypeUnit == AttackType::RANGED) {
        // Set at once, as a shooter needs no approach; OnCancelCombat takes it back if one of the
        // tests below fails.
        a.IsAttack = true;
        if (!a.myDetectRange.Contains(t)) {
            OnCancelCombat();
        } else if (t->IsDeath()) {
            a.myDetectRange.Remove(t);
            OnCancelCombat();
        } else {
            canAttack = true;
            FaceTarget();
        }
        return;
    }
    if (a.AttackTypeUnit == AttackType::MELEE) {
        BaseUnit* enemy = a.GetEnemyAttack();
        if (!enemy) {
            myState = StateUnit::IDLE;
            a.CanListenAttack = true;
            return;
        }
        engine::Vec3 p = a.GetPointEnemyAttack(enemy);
        // An enemy whose attack point lies off the map is not taken. The request is armed again,
        // so the hero can look for another, and a walk animation still playing is ended.
        if (movementModule.CheckLimitPositionMap(p)) {
            myState = StateUnit::IDLE;
            target = nullptr;
            a.CanListenAttack = true;
            if (animationModule.InfoIsTag("move")) SetTriggerAnim("idle0");
            return;
        }
        movementModule.NextPoint = Unit::BaseHeroMovementModule::Normalise(p);
        target = enemy;
        // An enemy that already has an opponent is attacked but not challenged, so it keeps
        // fighting that one.
        if (!enemy->target.Get()) ChallengeTarget(enemy);
        return;
    }
    target = a.GetEnemyAttackRange();
    if (!target.Get()) {
        myState = StateUnit::IDLE;
        a.CanListenAttack = true;
    }
}

// ---- ranges

bool BaseHero::CheckIsMeleeAttack() const {
    // MOVE counts as fighting too, since a walk towards an enemy can pass through that state while
    // the target is held.
    return Alive(target.Get()) && (myState == StateUnit::ATTACK || myState == StateUnit::MOVE) &&
           attackModule.AttackTypeUnit == AttackType::MELEE;
}

bool BaseHero::IsNormalAttack() const {
    return ((myState == StateUnit::ATTACK || myState == StateUnit::MOVE) &&
            attackModule.AttackTypeUnit == AttackType::RANGED) ||
           CheckIsMeleeAttack();
}

void BaseHero::OnMeleeEnter(BaseUnit*) {
    if (CheckIsMeleeAttack()) return;
    if (movementModule.MoveReady || skillModule.skillActiveReady) return;  // the player's order comes first
    if (attackModule.ListenAttack(canAttack, isDead, skillModule.IsPlaySkillFinish, myState)) {
        // A new melee enemy breaks off a ranged fight. OnCancelCombat ends in IDLE, so ATTACK must
        // be set after it.
        OnCancelCombat();
        myState = StateUnit::ATTACK;
    } else {
        LookAgainWhenFree(*this);
    }
}

void BaseHero::OnMeleeLeave(BaseUnit* unit) {
    // The type is tested because a ranged target may cross the melee circle without the shooting
    // having to stop.
    if (unit == target.Get() && attackModule.AttackTypeUnit == AttackType::MELEE) OnCancelCombat();
}

void BaseHero::OnRangeEnter(BaseUnit*) {
    // Unlike the melee circle, this one does not interrupt a fight that is already being fought.
    if (attackModule.IsAttack && target.Get() && myState == StateUnit::ATTACK) return;
    if (movementModule.MoveReady || skillModule.skillActiveReady) return;
    if (attackModule.ListenAttack(canAttack, isDead, skillModule.IsPlaySkillFinish, myState))
        myState = StateUnit::ATTACK;
    else
        LookAgainWhenFree(*this);
}

void BaseHero::OnRangeLeave(BaseUnit* unit) {
    if (attackModule.IsAttack && target.Get() && myState == StateUnit::ATTACK && unit == target.Get() &&
        attackModule.AttackTypeUnit == AttackType::RANGED)
        OnCancelCombat();
}

void BaseHero::OnExpEnter(BaseUnit* unit) {
    if (!unit) return;
    // ListenOnce keeps a single handler even if the same enemy enters again, so its experience is
    // not counted twice.
    ListenOnce(unit->OnGetKilled, this, &BaseHero::HandleOnUnitKilledInRange);
}

void BaseHero::OnExpLeave(BaseUnit* unit) {
    // The unit may already be gone when it leaves the circle; its event is touched only while the
    // unit is live.
    if (IsLiveUnit(unit)) unit->OnGetKilled.Remove(CombatEvent::Handler::Bind(this, &BaseHero::HandleOnUnitKilledInRange));
}

void BaseHero::HandleOnUnitKilledInRange(float, DamageType, AttackType, BaseUnit*, BaseUnit* victim) {
    // The handler is removed before the experience is given, so one death pays once. The killer is
    // not looked at: a kill by someone else inside the circle counts for this hero as well.
    OnExpLeave(victim);
    if (dynamic_cast<BaseEnemy*>(victim)) SetExpEnemyKill(victim, true);
}

// ---- combat

void BaseHero::OnCancelCombat() {
    BaseUnit::OnCancelCombat();
    BaseUnit* t = target.Get();
    // An enemy that is fighting someone else is left alone; only one without a target, or with
    // this hero as its target, is told to stop.
    if (attackModule.AttackTypeUnit == AttackType::MELEE && IsLiveUnit(t) &&
        (!t->target.Get() || t->target.Get() == this)) {
        // The engaged enemy is let go.
        if (t->target.Get() == this) t->target = nullptr;
        t->OnCancelCombat();
    }
    canAttack = true;
    target = nullptr;
    attackModule.IsSecondTarget = false;
    attackModule.IsAttack = false;
    // The rally clock starts over, so the hero stands for a second after a fight before he thinks
    // of walking back.
    movementModule.timeRallyCurrent = 0;
    movementModule.CheckMoveBack = true;
    attackModule.CanListenAttack = true;
    // A caller that wants another state has to set it after this call, as OnMeleeEnter and Dead
    // do.
    myState = StateUnit::IDLE;
}

void BaseHero::FaceTarget() {
    if (BaseUnit* t = target.Get()) movementModule.UpdateDirection(t->Position());
}

void BaseHero::HeroAttack() {
    // Kept apart from target, which may be cleared before the clip reaches its shot; the shooting
    // methods for ranged targets aim at this one.
    if (attackModule.AttackTypeUnit == AttackType::RANGED) rangedTarget = target.Get();
    BaseUnit* t = target.Get();
    // A missing, dead or inactive target ends the fight here, before an event is raised or an
    // animation starts.
    bool ok = Alive(t) && t->gameObject()->activeInHierarchy();
    switch (attackModule.AttackTypeUnit) {
    case AttackType::MELEE:
        if (!ok) return OnCancelCombat();
        OnHeroBeginAttack.Raise();
        StartMeleAttack();
        break;
    case AttackType::RANGED:
        if (!ok) return OnCancelCombat();
        OnHeroBeginAttack.Raise();
        StartRangeAttack();
        break;
    default: break;
    }
}

void BaseHero::StartMeleAttack() {
    FaceTarget();
    // One of two clips is picked at random. Its hit frame sends the "Attack" message, which calls
    // Attack.
    SetTriggerAnim(RandomUtils::Range(0, 2) == 0 ? "attack0" : "attack1");
    // Without an animator there is no hit frame: the blow lands at once.
    if (!hasAnimator_) Attack();
}

void BaseHero::StartRangeAttack() {
    FaceTarget();
    SetTriggerAnim(RandomUtils::Range(0, 2) == 0 ? "attack2" : "attack3");
    soundModule.PlaySound(SoundType::ATTACK_RANGE);
    if (!hasAnimator_) AttackRange();
}

void BaseHero::Attack() {
    // A hit frame that comes after the hero lost its target (death, order, swap) strikes nothing.
    if (isDead || !Alive(target.Get())) return;
    BaseUnit::Attack();
    PlayAttackSound();
    // Raised after the blow; life steal and the bonus damage hang on this event.
    OnHeroDealDamageAttack.Raise();
}

void BaseHero::ReloadAttack() {
    attackModule.ReadyToAttack = false;
    // attackSpeed is a time between blows, not a rate: 1.2 makes the hero ready again after 1.2 s,
    // and a smaller value means faster attacks.
    Scheduler().Invoke(this, &BaseHero::ReadyToAttack, attackSpeed);
}

void BaseHero::ResetReadyAttack() {
    attackModule.ReadyToAttack = false;
    // A call still scheduled from the last blow would end the new wait too early, so it is
    // cancelled first.
    Scheduler().CancelInvoke(this, &BaseHero::ReadyToAttack);
    Scheduler().Invoke(this, &BaseHero::ReadyToAttack, attackSpeed);
}

void BaseHero::ResetReadyAttack(float time) {
    // A hero who is ready stays ready: this form only replaces a wait that is already running.
    if (attackModule.ReadyToAttack) return;
    Scheduler().CancelInvoke(this, &BaseHero::ReadyToAttack);
    Scheduler().Invoke(this, &BaseHero::ReadyToAttack, time);
}

bool BaseHero::IsCloseToAttack() {
    return attackModule.CheckDistanceAttack(movementModule.NextPoint, movementModule.MoveSpeed, Dt());
}

void BaseHero::UpdateAttackAnimationSpeed() {
    float s = attackSpeed > 0 ? attackSpeed : maxAttackSpeed;
    // A clip longer than the time between blows is sped up to fit: a clip of 1.0 s with 0.8 s
    // between blows plays at 1.25. An attackSpeed of zero or less is replaced by maxAttackSpeed.
    if (s > 0 && s < attackModule.attackAnimationDuration) {
        AttackAnimationSpeed = attackModule.attackAnimationDuration / s;
        SetAttackAnimationSpeed(AttackAnimationSpeed);
    } else {
        SetAttackAnimationSpeed(AttackAnimationSpeed);
    }
}

float BaseHero::BonusAttackSpeed(float bonus) {
    float applied = BaseUnit::BonusAttackSpeed(bonus);
    // The clip speed depends on the time between blows, so it is worked out again as soon as a
    // bonus has changed that.
    UpdateAttackAnimationSpeed();
    return applied;
}

void BaseHero::UpdateLifeStealEvent() {
    // UpdateEvent may run more than once; ListenOnce keeps the hero from healing several times for
    // one blow.
    ListenOnce(OnHeroDealDamageAttack, this, &BaseHero::HandleOnHeroDealDamageAttack);
}

void BaseHero::HandleOnHeroDealDamageAttack() {
    if (lifeSteal > 0 && !isDead) LifeStealHeal();
    BonusDamageBaseOnArmor();
    BonusDamageBaseOnResistance();
}

void BaseHero::LifeStealHeal() {
    // The heal comes from a fresh roll of the hero's damage range, not from what the blow really
    // did: damage 20 to 30 with lifeSteal 0.1 restores 2 to 3. Another attack type leaves the
    // amount at zero.
    float amount = 0;
    if (attackModule.AttackTypeUnit == AttackType::RANGED)
        amount = RandomUtils::Range(minRangedDamage, maxRangedDamage);
    else if (attackModule.AttackTypeUnit == AttackType::MELEE)
        amount = RandomUtils::Range(minDamage, maxDamage);
    TakeDamage(-amount * lifeSteal, DamageType::DIRECT, AttackType::DAMAGE_OVER_TIME, nullptr, this);
    if (auto* pool = EffectSpawner::Instance())
        if (BaseEffect* e = pool->GetEffect(EffectIdConstants::REGEN_2)) {
            e->SetPosition(Position());
            e->Init();
        }
}

void BaseHero::SpawnEffectAtHero(int effectId) {
    auto* pool = EffectSpawner::Instance();
    if (!pool) return;
    if (BaseEffect* e = pool->GetEffect(effectId)) {
        e->SetPosition(Position());
        e->Init();
    }
}

float BaseHero::GetModifyDealDamage(float damage, DamageType type, AttackType, BaseUnit*, BaseUnit* tgt) {
    // Healing, zero damage and a target that is gone pass through unchanged.
    if (damage <= 0 || !IsLiveUnit(tgt)) return damage;
    // Armour matters for PHYSICS and resistance for MAGIC; other types, or a hero without the
    // matching bonus, keep the damage as it came.
    if (type == DamageType::PHYSICS && dataModule.DamageIgnoreArmor)
        return MathUtils::GetDamageIgnoreArmor(damage, tgt->armor, dataModule.DamageIgnoreArmor->Percent);
    if (type == DamageType::MAGIC && dataModule.DamageIgnoreResistance)
        return MathUtils::GetDamageIgnoreResistance(damage, tgt->resistance, dataModule.DamageIgnoreResistance->Percent);
    return damage;
}

float BaseHero::GetDamageBonus(BaseUnit* tgt, const BonusDamageItem* data) {
    if (!data || data->Percent <= 0 || !Alive(tgt)) return 0;
    // Ratio is the chance and Percent the share: with Ratio 0.25, Percent 0.5 and a target of 40
    // armour, about one blow in four adds 20 damage.
    if (!(RandomUtils::Range(0.0f, 1.0f) < data->Ratio)) return 0;
    switch (data->statType) {
    case StatType::RESISTANCE: return tgt->resistance * data->Percent;
    case StatType::ARMOR: return tgt->armor * data->Percent;
    default: Log::Error("[DamageBonus] Damage bonus not implement."); return 0;
    }
}

void BaseHero::BonusDamageBaseOnArmor() {
    BaseUnit* t = target.Get();
    float v = GetDamageBonus(t, dataModule.BonusDamageBaseOnArmor.get());
    if (v > 0 && Alive(t)) t->EventGetAttacked(v, DamageType::DIRECT, AttackType::DAMAGE_OVER_TIME, this, t);
}

void BaseHero::BonusDamageBaseOnResistance() {
    BaseUnit* t = target.Get();
    // The armour bonus just before may have killed the target; GetDamageBonus gives 0 for a target
    // that is not alive.
    float v = GetDamageBonus(t, dataModule.BonusDamageBaseOnResistance.get());
    if (v > 0 && Alive(t)) t->EventGetAttacked(v, DamageType::DIRECT, AttackType::DAMAGE_OVER_TIME, this, t);
}

void BaseHero::TakeDamage(float damage, DamageType type, AttackType attackType, BaseUnit* attacker, BaseUnit* tgt) {
    BaseUnit::TakeDamage(damage, type, attackType, attacker, tgt);
    // Refreshes the bar and the button. The offset has to be 0, because a positive one would send
    // damage and lead back into this method.
    SetHealth(health, 0);
    // Healing must not disturb the rest, and outside RALLY the hero has something else to do.
    if (damage < 0 || myState != StateUnit::RALLY) return;
    movementModule.timeRallyCurrent = 0;
    // A melee hero resting at its rally point walks to whoever hits it.
    if (minRangedDamage <= 0 && movementModule.CheckCanMove() && attackModule.canAttack &&
        attackModule.myDetectAttack.list.empty() && Alive(attacker) && attacker->CanTarget() &&
        !movementModule.CheckLimitPositionMap(attacker->Position())) {
        // The attacker is known to be alive, targetable and within the map here. The walk only
        // brings the hero closer; the fight itself starts through the circles.
        movementModule.NextPoint = attackModule.GetPointEnemyAttack(attacker);
        Move(movementModule.NextPoint, false);
    }
}

void BaseHero::SetHealth(float value, float offset) {
    health = value;
    // A positive offset is dealt as direct damage on top of the value just set, so the death check
    // and the listeners see it as a hit.
    if (offset > 0) EventTakeDamage(-offset, DamageType::DIRECT, AttackType::DAMAGE_OVER_TIME, nullptr, this);
    // The bar is kept between empty and full, and a maxHealth of zero shows as empty instead of
    // dividing by it.
    float fraction = maxHealth > 0 ? std::clamp(health / maxHealth, 0.0f, 1.0f) : 0.0f;
    engine::Object* go = gameObject();
    if (engine::Object* bg = go ? go->FindChild("health BG") : nullptr) {
        bg->SetActive(health > 0 && !hideHealthBar);
        // The lookup goes by this exact spelling; the child in the hero's object has to carry the
        // same name.
        if (engine::Object* fill = bg->FindChild("heath")) {
            if (auto* img = fill->GetComponent<engine::ui::Image>())
                img->SetFillAmount(fraction);
            else {
                // A fill without an Image is shortened by its horizontal scale, with the height
                // left alone.
                engine::Vec2 sc = fill->localScale();
                fill->SetLocalScale({fraction, sc.y});
            }
        }
    }
    if (auto* b = HeroButtonUI()) b->UpdateHealthUI(fraction);
}

bool BaseHero::HealthBarShown() const {
    engine::Object* bg = gameObject() ? gameObject()->FindChild("health BG") : nullptr;
    // Without a bar object the answer is what SetHealth would have shown.
    return bg ? bg->activeSelf() : (health > 0 && !hideHealthBar);
}

float BaseHero::HealthBarFill() const {
    engine::Object* bg = gameObject() ? gameObject()->FindChild("health BG") : nullptr;
    engine::Object* fill = bg ? bg->FindChild("heath") : nullptr;
    // Without a fill object the value comes straight from the health, unclamped.
    if (!fill) return maxHealth > 0 ? health / maxHealth : 0;
    if (auto* img = fill->GetComponent<engine::ui::Image>()) return img->fillAmount();
    return fill->localScale().x;
}

void BaseHero::SetActiveHealthBar(bool isActive) {
    hideHealthBar = !isActive;
    if (engine::Object* bg = gameObject() ? gameObject()->FindChild("health BG") : nullptr)
        bg->SetActive(isActive && health > 0);
    // The fill is brought up to date when the bar appears again.
    if (isActive) SetHealth(health, 0);
}

void BaseHero::SetActiveAura(bool isActive) {
    auraShown = isActive;
    if (engine::Object* a = gameObject() ? gameObject()->FindChild("aura") : nullptr) a->SetActive(isActive);
}

void BaseHero::ShowGrave(bool shown) {
    graveShown = shown;
    if (engine::Object* g = gameObject() ? gameObject()->FindChild("grave") : nullptr) g->SetActive(shown);
}

// ---- moves and orders

void BaseHero::Move(engine::Vec3 position, bool isAI) {
    // The flag is true for walks that carry out an order, from HandleOnSelectPosition and Skill,
    // and false for those from CheckMoveBack, UpdateCheckAttack, TakeDamage and ExpireStun.
    heroMoveType = isAI ? HeroMoveType::AI : HeroMoveType::NOT_AI;
    // The old walk is stopped without its callback, or its completion would be handled as if the
    // new walk had ended.
    movementModule.StopMoveIgnoreCallback();
    SetTriggerAnim("move0");
    engine::Ref<BaseHero> self(this);
    movementModule.Move(position, moveSpeed, heroMoveType, [this, self](engine::Vec3 p) {
        if (self) HandleOnMoveComplete(p);
    });
    movementModule.timeRallyCurrent = 0;
    myState = StateUnit::MOVE;
}

void BaseHero::HandleOnMoveComplete(engine::Vec3) {
    engine::Ref<BaseHero> self(this);
    // A walk that ends in the frame it was (re)started leaves its trigger set: drop it, or the
    // animator would walk on after standing.
    animationModule.ResetTriggerAnimation("move0");
    // The walk is over, but myState stays MOVE until the idle animation reports back;
    // HandleOnMoveAnimationComplete then frees the hero.
    animationModule.SetTriggerAnimation("idle0", [this, self] { if (self) HandleOnMoveAnimationComplete(); }, "idle",
                                        2.0f);
}

void BaseHero::HandleOnMoveAnimationComplete() {
    FaceTarget();
    canAttack = true;
    myState = StateUnit::IDLE;
    movementModule.moveType = Unit::MoveType::NORMAL;
    movementModule.CheckMoveBack = true;
    attackModule.CanListenAttack = true;
    movementModule.timeRallyCurrent = 0;
    if (!isDead && skillModule.skillActiveReady) {
        // The flag is cleared before the cast, so the end of a later walk does not cast the same
        // order again. This is how a skill aimed beyond its range is cast on arrival.
        skillModule.skillActiveReady = false;
        PlaySkillActive(skillModule.NextPoint, {});
    }
}

void BaseHero::HandleOnSelectPosition(engine::Vec3 point) {
    auto& m = movementModule;
    point = Unit::BaseHeroMovementModule::Normalise(point);
    // Limits of zero mean that none were set, and the point is taken as given. With LimitWidth 9,
    // an order to x = 12 becomes 9.
    if (m.LimitWidth > 0 && m.LimitHeight > 0) {
        // The hero never walks off the map.
        point.x = std::clamp(point.x, -m.LimitWidth, m.LimitWidth);
        point.y = std::clamp(point.y, -m.LimitHeight, m.LimitHeight);
        point = Unit::BaseHeroMovementModule::Normalise(point);
    }
    // Without control the order is dropped and not kept for later.
    if (!m.CanControl) return;
    if (isDead) {
        myState = StateUnit::DIE;
        return;
    }
    OnHeroMove.Raise(point);
    // Set before the stun test, so that an order given to a stunned hero stays pending and
    // ExpireStun can carry it out.
    m.MoveReady = true;
    if (auto* sb = SkillButtonUI()) sb->CancelSkill();
    CancelSkill();
    // Must follow CancelSkill, which moves the rally point to the hero's present position when a
    // skill was pending.
    m.RallyPoint = point;
    m.NextPoint = point;
    if (isStun()) return;
    OnCancelCombat();
    // OnCancelCombat switches attacking on, so it is switched off after it: on an ordered walk the
    // hero does not stop for enemies. HandleOnMoveAnimationComplete allows it again.
    canAttack = false;
    Move(point, true);
    soundModule.PlaySound(SoundType::VOICE_HERO);
    m.MoveReady = false;
}

void BaseHero::SelectUnit() {
    if (InterfaceLocked && InterfaceLocked()) return;
    EventManager::OnSelectUnit(this);
    HeroSelected.Raise();
}

void BaseHero::ShootMagicBall(int bulletId, engine::Vec3 from, BaseUnit* target) {
    float damage = RandomUtils::Range(minRangedDamage, maxRangedDamage);
    auto* pool = BulletSpawner::Instance();
    if (auto* ball = pool ? pool->GetBullet<MagicBall>(bulletId) : nullptr) {
        ball->speed = 10;
        ball->gameObject()->SetPosition(from);
        engine::Ref<BaseHero> self(this);
        // The damage is rolled when the ball leaves, while the event for a dealt blow, and with it
        // life steal, comes from the ball's callback, and only if the hero still exists.
        ball->Init(damage, this, target, [self] { if (self) self->InvokeEventOnHeroDealDamageAttack(); }, false, 0);
    }
}

bool BaseHero::ShootMagicBallAtRangedTarget(int bulletId, engine::Vec3 from) {
    BaseUnit* t = rangedTarget.Get();
    // No ball is shot at a target that died while the clip was playing, nor by a dead hero; false
    // tells the caller so.
    if (!Alive(t) || isDead) return false;
    ShootMagicBall(bulletId, from, t);
    return true;
}

bool BaseHero::ShootBallAtRangedTarget(int bulletId, engine::Vec3 from) {
    BaseUnit* t = rangedTarget.Get();
    // The target only has to exist here; unlike the magic ball, this one is also sent at a unit
    // that has died.
    if (!t || isDead) return false;
    float damage = RandomUtils::Range(minRangedDamage, maxRangedDamage);
    auto* pool = BulletSpawner::Instance();
    auto* ball = pool ? pool->GetBullet<BallBullet>(bulletId) : nullptr;
    if (!ball) return false;
    engine::Ref<BaseHero> self(this);
    ball->Init(damage, 10, damageType, from, this, t, [self] {
        if (self) self->InvokeEventOnHeroDealDamageAttack();
    });
    return true;
}

void BaseHero::PlayRangeAttack(const std::string& trigger) {
    FaceTarget();
    SetTriggerAnim(trigger);
    soundModule.PlaySound(SoundType::ATTACK_RANGE);
    if (!myAnim.Get()) AttackRange();
}

void BaseHero::ShowEffectAtTarget(int effectId) {
    if (BaseUnit* t = target.Get(); IsLiveUnit(t))
        if (auto* pool = EffectSpawner::Instance())
            if (BaseEffect* e = pool->GetEffect(effectId)) e->Init(t->EffectPoint());
}

bool BaseHero::TakeSkillOrder(engine::Vec3& point) {
    point = Unit::BaseHeroMovementModule::Normalise(point);
    if (isDead) {
        myState = StateUnit::DIE;
        return false;
    }
    // The order is lost if skills are switched off, whereas a silenced or stunned hero keeps it
    // below for later. True is returned only when the skill may be cast or walked to now.
    if (!skillModule.canSkill) return false;
    skillModule.SetSkillPosition(point);
    if (isSilent() || isStun()) {
        skillModule.skillActiveReady = true;
        return false;
    }
    return true;
}

void BaseHero::Skill(engine::Vec3 point) {
    if (!TakeSkillOrder(point)) return;
    OnCancelCombat();
    if (skillModule.CheckUseSkillInRange(point)) {
        skillModule.skillActiveReady = false;
        movementModule.StopMove();
        PlaySkillActive(point, {});
    } else {
        // Out of range, the order becomes a walk to a point from which the skill reaches. The flag
        // makes HandleOnMoveAnimationComplete cast it there, and attacking is off so that no enemy
        // holds the hero up.
        skillModule.skillActiveReady = true;
        canAttack = false;
        Move(skillModule.GetPointSkill(point), true);
    }
}

void BaseHero::CancelSkill() {
    if (skillModule.skillActiveReady) {
        if (movementModule.IsMove) SetTriggerAnim("idle0");
        // The hero stays where the order was withdrawn; with the old rally point he would walk
        // back to it.
        movementModule.RallyPoint = Position();
        OnCancelCombat();
        movementModule.StopMoveIgnoreCallback();
    }
    skillModule.skillActiveReady = false;
}

void BaseHero::PlaySkillActive(engine::Vec3 position, const std::vector<BaseUnit*>& targets) {
    if (auto* sb = SkillButtonUI()) sb->CompleteSkill();
    // The place of the cast becomes the rally point, so the hero does not wander off once the
    // skill is done.
    movementModule.RallyPoint = Position();
    movementModule.UpdateDirection(position);
    // A cast costs a full attack interval, whatever was left of the one before.
    ResetReadyAttack();
    // Set before PlaySkill, so that a state chosen by the skill itself is not overwritten.
    myState = StateUnit::SKILL;
    if (Unit::BaseSkillHero* s = skillModule.GetSkillCurrent())
        s->PlaySkill(position, targets);
    else
        myState = StateUnit::IDLE;  // nothing to cast: the hero stands ready again
}

void BaseHero::PlaySkillSound(int skillIndex, int index) {
    if (skillIndex < 0 || skillIndex > 3) return;
    // Index 2 gives the sound two places after SKILL0, so the four skill sounds have to stay next
    // to each other in SoundType.
    soundModule.PlaySound(static_cast<SoundType>(int(SoundType::SKILL0) + skillIndex), index);
}

void BaseHero::SetReverseFlip() {
    engine::Vec3 d = movementModule.direction;
    d.x = -d.x;
    movementModule.SetDirection(d);
}

void BaseHero::ImmuneToSkill() {
    Immune();
    // Orders to walk are refused while this is off, so each call needs its RemoveImmuneToSkill;
    // Init also gives control back.
    movementModule.CanControl = false;
}

void BaseHero::RemoveImmuneToSkill() {
    movementModule.CanControl = true;
    RemoveImmune();
}

engine::Vec3 BaseHero::GetFuturePosition(float time) {
    // A straight guess along the present direction: at moveSpeed 2, half a second ahead is 1 unit
    // further. Turns and the end of the walk are not considered.
    if (myState == StateUnit::MOVE) return Position() + movementModule.direction * (moveSpeed * time);
    return Position();
}

// ---- stun

// A resistance break holds a hero by its own stun and lets it go as a stun ends.
void BaseHero::HoldByResistanceBreak(float time) {
    // The flag comes first, because SetStun reads isStun() to decide which buttons to lock.
    SetIsStun(true);
    SetStun(time);
}

void BaseHero::ReleaseFromResistanceBreak() {
    // The flag is cleared first: ExpireStun replays pending orders, and those are put off again
    // while isStun() holds.
    SetIsStun(false);
    ExpireStun();
}

void BaseHero::Stun(float time) {
    BaseUnit::Stun(time);
    SetStun(time);
}

void BaseHero::RemoveStun() {
    BaseUnit::RemoveStun();
    ExpireStun();
}

void BaseHero::SetStun(float time) {
    if (!isDead) {
        if (isStun()) {
            if (auto* b = HeroButtonUI()) b->UpdateLock();
            if (auto* sb = SkillButtonUI()) sb->UpdateLock();
        } else if (isSilent()) {
            if (auto* sb = SkillButtonUI()) sb->UpdateLock();
        }
        // The walk ends without its callback, so a stunned hero is not taken for one who has
        // arrived.
        movementModule.StopMoveIgnoreCallback();
        if (myState == StateUnit::MOVE) OnCancelCombat();
    }
    Scheduler().CancelInvoke(this, &BaseHero::StunTimeOut);
    // A stun of 3 s gets a timer of 3.2 s, so the normal end comes first; a time of zero or less
    // gets 10.2 s. The cancel above lets a new stun replace the old timer.
    if (gameObject()->activeInHierarchy())
        Scheduler().Invoke(this, &BaseHero::StunTimeOut, (time <= 0 ? 10.0f : time) + 0.2f);
}

void BaseHero::StunTimeOut() {
    // The safety net of a stun whose effect never ends: no orders are replayed.
    if (isStun()) SetIsStun(false);
}

void BaseHero::ExpireStun() {
    if (!isDead) {
        // A pending skill goes before a pending walk, and an interrupted walk comes last. If
        // another stun still holds, Skill and HandleOnSelectPosition keep their order pending.
        if (skillModule.skillActiveReady)
            Skill(skillModule.NextPoint);
        else if (movementModule.MoveReady)
            HandleOnSelectPosition(movementModule.NextPoint);
        else if (myState == StateUnit::MOVE)
            Move(movementModule.NextPoint, false);
    }
    Scheduler().CancelInvoke(this, &BaseHero::StunTimeOut);
    if (auto* b = HeroButtonUI()) b->UpdateLock();
    if (auto* sb = SkillButtonUI()) sb->UpdateLock();
}

// ---- death and revival

void BaseHero::HandleOnGetKilled(float damage, DamageType type, AttackType attackType, BaseUnit* attacker,
                                 BaseUnit* tgt) {
    BaseUnit::HandleOnGetKilled(damage, type, attackType, attacker, tgt);
    Dead();
}

void BaseHero::EndRoutines() {
    movementModule.StopMoveIgnoreCallback();
    // Pending orders are dropped too, so that a stun ending later does not carry out an order from
    // before the death or the return to the pool.
    movementModule.MoveReady = false;
    skillModule.skillActiveReady = false;
    for (Unit::BaseSkillHero* s : skillModule.All()) s->StopCoroutineEndSkill();
    skillModule.IsPlaySkillFinish = true;
    animationModule.StopAnimation();
    // OnCancelCombat puts the hero in IDLE, so a caller that needs another state sets it after
    // EndRoutines.
    if (target.Get() || attackModule.IsAttack) OnCancelCombat();
    target = nullptr;
    Scheduler().CancelInvoke(this, &BaseHero::StunTimeOut);
    Scheduler().CancelInvoke(this, &BaseHero::SetActiveGrave);
}

void BaseHero::Dead() {
    // Called while the target is still known, so that the engaged enemy is released.
    OnCancelCombat();
    isDead = true;
    SetDetectRange(false);
    SetLayerHero(false);
    timeReviveCurrent = timeRevive;
    EndRoutines();
    movementModule.CanControl = false;
    // Set after both calls that can leave IDLE behind; UpdateManually counts the revival time down
    // only in this state.
    myState = StateUnit::DIE;
    SetHealth(0, 0);
    SetTriggerAnim("die0");
    EventManager::OnKillAnHero(this);
    if (auto* b = HeroButtonUI()) b->UpdateDead(timeRevive);
    if (auto* sb = SkillButtonUI()) sb->UpdateDead(timeRevive);
    SetActiveAura(false);
    // Scheduled after EndRoutines, which cancels this very call. A hero revived within the 3 s has
    // it cancelled by the same method and gets no grave.
    Scheduler().Invoke(this, &BaseHero::SetActiveGrave, 3.0f);
}

void BaseHero::SetActiveGrave() {
    if (isDead) ShowGrave(true);
}

void BaseHero::Revive() {
    if (!isDead) return;
    timeReviveCurrent = 0;
    // Effects of the last life are undone first, so the new life starts from the total stats
    // and a debuff that ends later cannot hand back what it took from the old life.
    RemoveAllEffect();
    EndRoutines();
    InitHero(false);
    // Raised after the old effects are gone and the stats are reset, so the bonuses that
    // HandleRevivalBonus gives belong to the new life and last.
    OnHeroRevive.Raise(this);
    if (auto* b = HeroButtonUI()) b->UpdateDead(0);
    if (auto* sb = SkillButtonUI()) sb->UpdateDead(0);
}

void BaseHero::SetDetectRange(bool value) {
    attackModule.myDetectAttack.SetActive(value);
    if (attackModule.hasRangedDetect) attackModule.myDetectRange.SetActive(value);
}

// A dead hero is moved to layer 0, so whatever looks for units on the hero layer does not find
// him.
void BaseHero::SetLayerHero(bool value) { gameObject()->SetLayer(value ? LAYER_HERO : 0); }

// ---- experience

void BaseHero::SetExpEnemyKill(BaseUnit* enemy, bool upExp) {
    if (isDead) return;
    if (upExp)
        if (auto* e = dynamic_cast<BaseEnemy*>(enemy)) exp += float(e->expGain);
    // exp is a running total that is not reduced by a level. With exp 250 and thresholds of 100,
    // 180 and 300, the hero rises twice: the nested call adds no experience and only tests the
    // next threshold. Reaching a threshold exactly is not enough.
    if (exp > exp_up_level) {
        ++level;
        exp_up_level = StatsUtils::GetExpHeroUpLevel(level);
        if (exp > exp_up_level) SetExpEnemyKill(enemy, false);
        // A level gained in battle also fills the hero's health.
        SetHealth(maxHealth, 0);
        if (auto* b = HeroButtonUI()) b->UpdateExpUpLevel();
        if (const Data::HeroItem* entry = Unit::BaseHeroDataModule::FindEntry(id)) {
            // Each level gained is told once, with the level the hero has now.
            auto item = std::make_shared<Data::HeroItem>(id);
            item->Exp = entry->Exp;
            item->Level = level;
            if (LogHeroLevelUp) LogHeroLevelUp(level, HeroTypeName(id));
            if (EventDispatcher::Instance)
                EventDispatcher::Instance->PostEvent(EventDispatcher::Sender(this), EventID::HERO_LEVEL_UP,
                                                     std::any(item));
        }
    }
    // Raised for each kill that counts, with or without a new level, and once more for each nested
    // call.
    OnExpChange.Raise();
}
