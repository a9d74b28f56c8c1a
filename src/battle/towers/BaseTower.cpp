/*
 * Carries a tower through its time on a build spot. The kind's record supplies fighting figures,
 * prices and the refund fraction, InitTower then puts the tower in service, skill purchases raise
 * its slots, and an upgrade or a sale ends in OnInactive, which hands the object back to the
 * spawner. InitTower does not read the record itself, so it works with figures loaded beforehand.
 * Two pieces of state tie the steps together: inService_ gates upgrades, after-hit hooks and the
 * return to the pool, while goldRefund_ collects skill spending and passes from a tower to its
 * successor.
 */
#include "battle/towers/BaseTower.h"
#include "battle/towers/common/TowerFigure.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/render/SpriteRenderer.h"

#include "battle/core/TemplateReads.h"
#include "battle/core/effects/BaseEffect.h"
#include "battle/core/effects/EffectSpawner.h"
#include "battle/towers/TowerPointController.h"
#include "battle/towers/TowerSpawner.h"
#include "data/hub/BaseData.h"
#include "data/towers/TowerData.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider2D.h"
#include "foundation/core/Constants.h"
#include "foundation/core/EffectIdConstants.h"
#include "foundation/core/Log.h"
#include "foundation/core/SoundManager.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/time/InvokeCallbackUtils.h"
#include "state/progress/Info.h"
#include "state/user/BaseUser.h"

namespace {
// Table that holds the kind's records. Kind 4 and every number outside 0 to 3 land on the elf
// barracks table, so an unknown kind is not reported here.
LocalDataType KindKey(int kind) {
    switch (kind) {
    case 0: return LocalDataType::Archer;
    case 1: return LocalDataType::Barrack;
    case 2: return LocalDataType::Mage;
    case 3: return LocalDataType::Golem;
    default: return LocalDataType::ElfBarrack;
    }
}

// Tree whose levels apply to the kind. Kind 4 has no case of its own and falls to the archers'
// tree through the default, unlike in KindKey.
Data::UpgradeType UpgradeKind(int kind) {
    switch (kind) {
    case 1: return Data::UpgradeType::Barrack;
    case 2: return Data::UpgradeType::Mage;
    case 3: return Data::UpgradeType::Golem;
    default: return Data::UpgradeType::Archer;
    }
}

// A missing key or a wrongly typed value leaves `out` as it was. Clips are appended, not replaced,
// so reading twice into the same sound would list them twice.
void ReadSound(const nlohmann::json& fields, const char* key, TowerSound& out) {
    auto it = fields.find(key);
    if (it == fields.end() || !it->is_object()) return;
    if (auto a = it->find("Audios"); a != it->end() && a->is_array())
        for (auto& clip : *a)
            if (clip.is_string()) out.Audios.push_back(clip.get<std::string>());
    if (auto r = it->find("ratio"); r != it->end() && r->is_number()) out.ratio = r->get<float>();
}

// The fraction of the refund that the kind's purple tree pays back on a sale (0 until unlocked).
float PurpleFraction(BaseTowerData* data, int lp) {
    // The refund is asked for on 10000 gold and divided back, which turns a whole-number gold
    // function into a fraction with four decimals: an answer of 1500 gives 0.15.
    constexpr int kScale = 10000;
    if (auto* a = dynamic_cast<ArcherTowerData*>(data); a && a->UpgradeArcherPurpleData)
        return float(a->UpgradeArcherPurpleData->GetRefundGold(lp, 0, kScale)) / kScale;
    // Tested ahead of the barrack cast, so an elf record ends here with no refund whatever the
    // later casts would match.
    if (dynamic_cast<ElfSentinelTowerData*>(data)) return 0;
    if (auto* b = dynamic_cast<BarrackTowerData*>(data); b && b->UpgradeBarrackPurpleData)
        return float(b->UpgradeBarrackPurpleData->GetRefundGold(lp, 0, kScale)) / kScale;
    if (auto* m = dynamic_cast<MageTowerData*>(data); m && m->UpgradeMagePurpleData)
        return float(m->UpgradeMagePurpleData->GetRefundGold(lp, 0, kScale)) / kScale;
    if (auto* g = dynamic_cast<GolemTowerData*>(data); g && g->UpgradeGolemPurpleData)
        return float(g->UpgradeGolemPurpleData->GetRefundGold(lp, 0, kScale)) / kScale;
    return 0;
}
// The star tree's discount on skill prices, a fraction: archers from their level 4, golems from
// their level 3, the elf barracks with the archers' tree. Mages and barracks have none.
float SkillPriceDiscount(BaseTowerData* data, int lu, int lp) {
    if (auto* elf = dynamic_cast<ElfSentinelTowerData*>(data)) return elf->GetCostReducedPercent(lu, 0);
    if (auto* a = dynamic_cast<ArcherTowerData*>(data)) return a->GetCostReducedPercent(lu, lp);
    if (auto* g = dynamic_cast<GolemTowerData*>(data)) return g->GetCostReducedPercent(lu, lp);
    return 0;
}
} // namespace

void BaseTower::ReadFields(const nlohmann::json& fields) {
    TemplateReads::Read(fields, "id", id, "level", level, "branch", branch, "maxRallyRange", maxRallyRange,
                        "maxRallyRange2", maxRallyRange2, "unsellable", unsellable);
    ReadSound(fields, "BuildTowerVoices", BuildTowerVoices);
    ReadSound(fields, "UpgradeSkill0", UpgradeSkill0);
    ReadSound(fields, "UpgradeSkill1", UpgradeSkill1);
}

// The number at the end is the table row, so kind 2 at level 3 on branch 1 gives
// "tower/tower_name_2_4".
std::string BaseTower::GetNameKey() const {
    return "tower/tower_name_" + std::to_string(id) + "_" + std::to_string(branch + level);
}

std::string BaseTower::GetUnitTagKey() const { return "tower/tower_tag_" + std::to_string(id); }

int BaseTower::UpgradeLevel() const {
    return BaseUser::Instance().InfoData().GetTowerUpgradeLevel(UpgradeKind(id));
}

int BaseTower::UpgradeStarPurpleLevel() const {
    return BaseUser::Instance().InfoData().GetTowerUpgradeStarPurpleLevel(UpgradeKind(id));
}

// Applies the same row test as InitData but stays silent, so callers must be ready for null.
std::shared_ptr<BaseTowerData> BaseTower::OwnRecord() const {
    auto& data = BaseData::Instance();
    LocalDataType key = KindKey(id);
    if (!data.HasLocalData(key) || GetTowerId() >= data.GetNumberFromMap(key)) return nullptr;
    return data.GetLocalData<BaseTowerData>(key, GetTowerId());
}

void BaseTower::InitData() {
    auto& data = BaseData::Instance();
    LocalDataType key = KindKey(id);
    // Rows run from 0 to the table's count minus one. When the row is past the end, the tower
    // keeps the figures it already had.
    if (!data.HasLocalData(key) || GetTowerId() >= data.GetNumberFromMap(key)) {
        Log::Error("[Tower] no record for tower " + std::to_string(id) + "_" + std::to_string(level) + "_" +
                   std::to_string(branch));
        return;
    }
    auto record = data.GetLocalData<BaseTowerData>(key, GetTowerId());
    if (!record) return;
    InitBaseTowerData(record.get(), UpgradeLevel(), UpgradeStarPurpleLevel());
}

void BaseTower::ReadRecordFigures(BaseUnit& unit, BaseTowerData* data, int lu, int lp) {
    // SetData runs between saving and restoring the id, so nothing it writes there survives. The
    // id has to stay the kind, because table keys, name keys and sprite names are built from it.
    const int kind = unit.id;
    unit.SetData(data);
    unit.id = kind;
    unit.maxHealth = data->GetTotalHealth(0, lu, lp);
    unit.maxAttackSpeed = data->GetTotalAttackSpeed(0, lu, lp);
    unit.maxArmor = data->GetTotalArmor(0, lu, lp);
    unit.maxResistance = data->GetTotalResistance(0, lu, lp);
    unit.maxDamage = data->GetTotalMaxDamage(0, lu, lp);
    unit.minDamage = data->GetTotalMinDamage(0, lu, lp);
    unit.maxRangedDamage = data->GetTotalMaxRangeDamage(0, lu, lp);
    unit.minRangedDamage = data->GetTotalMinRangeDamage(0, lu, lp);
    unit.maxAttackRange = data->GetTotalAttackRange(0, lu, lp);
    // The chance is cut to a whole number, so 12.7 becomes 12.
    unit.maxCritChance = int(data->GetTotalCritChance(0, lu, lp));
    unit.maxCritDamage = data->GetTotalCritDamage(0, lu, lp);
}

void BaseTower::InitBaseTowerData(BaseTowerData* data, int lu, int lp) {
    if (!data) return;
    ReadRecordFigures(*this, data, lu, lp);
    attackRange = maxAttackRange;
    cost = data->GetTotalCost(0, lu, lp);
    sellValue = data->GetTotalSellCost(0, lu, lp);
    // Kept as a fraction because the refund it applies to still grows with each skill bought;
    // PurpleRefundShare multiplies the two on demand.
    purpleRefundFraction_ = PurpleFraction(data, lp);
    // The skill prices: the table's, lowered by the star tree's discount of the kind.
    // The skill components carry them from here on, also before the slots are made.
    float discount = SkillPriceDiscount(data, lu, lp);
    if (gameObject())
        for (BaseSkill* skill : gameObject()->GetComponents<BaseSkill>()) {
            skill->EnsureData();
            skill->SetPriceFromCached();
            // The cut is rounded down, not the price: at a discount of 0.25 a price of 150 loses
            // 37 and becomes 113.
            for (int& price : skill->price) price -= int(discount * float(price));
        }
}

float BaseTower::GetModifyDealDamage(float damage, DamageType type, AttackType attackType, BaseUnit* attacker,
                                     BaseUnit* tgt) {
    // The general unit modifiers come first, so the tower tree's hook works on their result. The
    // hook learns only whether the damage is magic, not its exact type.
    float d = BaseUnit::GetModifyDealDamage(damage, type, attackType, attacker, tgt);
    return upgradeHooks.ModifyDealDamage(d, type == DamageType::MAGIC, tgt);
}

void BaseTower::HandleOnDealDamage(float damage, DamageType type, AttackType attackType, BaseUnit* attacker,
                                   BaseUnit* tgt) {
    BaseUnit::HandleOnDealDamage(damage, type, attackType, attacker, tgt);
    // A shot can land after its tower was sold or replaced. The unit's own handling still runs
    // then, but the tree's after-hit effects do not.
    if (IsInService()) upgradeHooks.AfterHit(this, tgt, damage, int(type));
}

// Rounded toward zero: a fraction of 0.25 on 150 gold pays 37.
int BaseTower::PurpleRefundShare() const { return int(std::trunc(purpleRefundFraction_ * float(goldRefund_))); }

namespace {
// The building a tower's figure stands on: the base picture of its kind and level, on a child
// "Building" drawn under the figure.
void ShowBuilding(engine::Object* o, int kind, int level) {
    if (!o || kind < 0 || kind > 4) return;
    engine::Object* base = o->FindChild("Building");
    engine::SpriteRenderer* sr = base ? base->GetComponent<engine::SpriteRenderer>() : nullptr;
    // The child is made once and stays with the object, so a tower taken from the pool again only
    // gets its picture changed below.
    if (!sr) {
        base = engine::Object::Create("Building", o);
        sr = base->AddComponent<engine::SpriteRenderer>();
        sr->SetSortingLayerName("unit");
        sr->SetSortingOrder(-1);
        sr->SetSize({1.1f, 0.95f});
        base->SetLocalPosition({0, -0.12f, 0});
    }
    sr->SetSprite("Towers/base_" + std::to_string(kind) + "_" + std::to_string(level));
}
} // namespace

void BaseTower::InitTower(TowerPointController* point) {
    // Skill slots are the skill components of the template, in their order.
    if (mySkills.empty() && gameObject())
        for (BaseSkill* skill : gameObject()->GetComponents<BaseSkill>()) {
            Skills slot;
            slot.skill = skill;
            skill->EnsureData();
            mySkills.push_back(slot);
        }
    // A tower has no health of its own in the tables; it stands (and takes buffs and stuns)
    // while it is in service.
    if (maxHealth <= 0) maxHealth = 1;
    Init();
    if (gameObject()) {
        gameObject()->SetLayer(LayerConstants::TOWER);
        // The tower's foot: a small circle on the tower layer that the tower auras meet.
        if (!gameObject()->GetComponent<engine::CircleCollider2D>()) {
            auto* foot = gameObject()->AddComponent<engine::CircleCollider2D>();
            foot->SetRadius(FOOT_RADIUS);
        }
    }
    myPoint = point;
    // The spot may be null; the tower then stays where it is and the rest of the set-up still
    // runs.
    if (point && point->gameObject() && gameObject()) gameObject()->SetPosition(point->gameObject()->position());
    ShowBuilding(gameObject(), id, level);
    TowerFigure::Attach(this);
    rallyRange = maxRallyRange;
    rallyRange2 = maxRallyRange2;
    SetMyName(LocalizeUtils::GetTowerName(std::to_string(id) + "_", branch + level));
    // Only a newly built tower starts from nothing, which clears what a pooled object gathered in
    // an earlier use. Higher levels keep the amount OnUpgrade set just before this call.
    if (level == 0) goldRefund_ = 0;
    for (Skills& s : mySkills) {
        // Level -1 means not bought; 0 is the first bought level. The ready flag is restored too,
        // because OnInactive cancels the delayed call that would have set it.
        s.level = -1;
        s.isReady = true;
    }
    target.Reset();
    // Set before SubInitTower, so a kind's own set-up already sees a tower in service.
    inService_ = true;
    if (auto* effects = EffectSpawner::Instance())
        if (BaseEffect* fx = effects->GetEffect(EffectIdConstants::BUILD_TOWER)) fx->Init(Position());
    SubInitTower();
    PlayBuildVoice();
}

// All refusals come before the first change, so a null result leaves this tower standing and in
// service as it was.
BaseTower* BaseTower::OnUpgrade(int toBranch) {
    auto* spawner = TowerSpawner::Instance();
    if (!spawner || !inService_) return nullptr;
    if (level >= 3) return nullptr;
    const int nextLevel = level + 1;
    // The branch counts only on the step to level 3. From level 2 with branch 1 the next row is 3
    // + 1 = 4; from level 0 the same argument is ignored and the next row is 1.
    const int nextBranch = nextLevel == 3 ? toBranch : 0;
    BaseTower* next = spawner->GetTower(id, nextLevel, nextBranch);
    if (!next) return nullptr;
    if (next->gameObject() && gameObject()) next->gameObject()->SetPosition(Position());
    // Must precede InitTower, which leaves the refund alone above level 0. With a sale value of 60
    // and a purple share of 10, the new tower starts with a refund of 70.
    next->SetGoldRefund(GetSellCost());
    TowerPointController* point = myPoint;
    if (point) point->myTower = next;
    next->HandOverFrom(this);
    next->InitTower(point);
    // Comes last because it clears myPoint and may put this object in the pool, while HandOverFrom
    // still needs the old tower's state.
    OnInactive();
    return next;
}

void BaseTower::OnUpgradeSkill(int slot) {
    if (slot < 0 || slot >= int(mySkills.size())) return;
    Skills& s = mySkills[size_t(slot)];
    // Levels count from 0, so MAX_LEVEL - 1 is the top and further calls do nothing.
    if (s.level >= BaseSkill::MAX_LEVEL - 1) return;
    if (s.level < 0) PlayUpgradeSkillVoice(slot);
    // The price is looked up before the level rises: a first purchase goes from -1 and reads price
    // 0. No gold is taken here; the amount only joins the refund base.
    if (BaseSkill* skill = s.skill.Get()) goldRefund_ += skill->GetPrice(s.level + 1);
    s.level += 1;
    OnSkillLevel(slot, s.level);
}

BaseSkill* BaseTower::ReadySkill(int slot) const {
    if (slot < 0 || slot >= int(mySkills.size())) return nullptr;
    const Skills& s = mySkills[size_t(slot)];
    // The result can still be null for a bought and ready slot when its skill component is gone.
    return s.level >= 0 && s.isReady ? s.skill.Get() : nullptr;
}

void BaseTower::SkillReady0() {
    if (!mySkills.empty()) mySkills[0].isReady = true;
}
void BaseTower::SkillReady1() {
    if (mySkills.size() > 1) mySkills[1].isReady = true;
}

void BaseTower::StartSkillCooldown(int slot) {
    // Limited to two slots because each needs its own parameterless callback for the delayed call.
    // A third slot would need another SkillReady method.
    if (slot < 0 || slot > 1 || slot >= int(mySkills.size())) return;
    Skills& s = mySkills[size_t(slot)];
    s.isReady = false;
    float cd = s.skill ? s.skill->GetCooldown(s.level) : 0;
    auto& invoke = Invoke::InvokeProxy::Iinvoke();
    if (slot == 0) invoke.Invoke(this, &BaseTower::SkillReady0, cd);
    else invoke.Invoke(this, &BaseTower::SkillReady1, cd);
}

void BaseTower::ResetSkillCooldowns() {
    for (Skills& s : mySkills) s.isReady = true;
}

void BaseTower::PlayUpgradeSkillVoice(int slot) {
    // Slots past the second have no voice and stay silent.
    const TowerSound* set = slot == 0 ? &UpgradeSkill0 : slot == 1 ? &UpgradeSkill1 : nullptr;
    if (!set) return;
    if (const std::string* clip = set->GetClip(-1))
        if (auto* sound = SoundManager::Instance()) sound->PlayVoiceSound(*clip);
}

void BaseTower::PlayBuildVoice() {
    if (const std::string* clip = BuildTowerVoices.GetClip(-1))
        if (auto* sound = SoundManager::Instance()) sound->PlayVoiceSound(*clip);
}

void BaseTower::SelectUnit() {
    // OnInactive clears the spot, so a tap on a tower out of service opens nothing.
    if (myPoint) myPoint->OpenRing();
}

void BaseTower::OnSell() { OnInactive(); }

// Can be called again without pooling the object twice: the earlier service state is remembered,
// and only the call that ends service pushes the tower.
void BaseTower::OnInactive() {
    bool wasInService = inService_;
    // Cleared before CancelActions, so anything a kind stops there already finds the tower out of
    // service.
    inService_ = false;
    Invoke::InvokeProxy::Iinvoke().CancelInvoke(Invoke::Caller(this));
    CancelActions();
    if (gameObject()) gameObject()->SetLayer(LayerConstants::DEFAULT);
    canAttack = false;
    target.Reset();
    myPoint = nullptr;
    // Pushed last, once calls, target and spot are cleared, so the pool receives a tower with no
    // ties to its old place.
    if (wasInService)
        if (auto* spawner = TowerSpawner::Instance()) spawner->PushTower(this);
}
