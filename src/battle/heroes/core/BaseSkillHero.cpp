/*
 * Runs a hero's skills from loading to the end of the cast, and recycles the objects they place in
 * the world. LoadSkill sorts the hero's skill components into the button and automatic lists by
 * typeSkill, so their fields must be read first. A cast goes through PlaySkill, while
 * StartCooldown governs IsReady and the end-of-skill wait governs the module's IsPlaySkillFinish.
 * Pooled objects leave the spawner through GetSkill and come back through Hide.
 */
#include "battle/heroes/core/BaseSkillHero.h"

#include <nlohmann/json.hpp>

#include "battle/heroes/BaseHero.h"
#include "battle/heroes/core/HeroCalls.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "data/skills/SkillData.h"
#include "foundation/events/EventManager.h"
#include "foundation/time/InvokeCallbackUtils.h"
#include "foundation/util/PrefabPathUtils.h"

namespace Unit {

void BaseSkillHero::ReadFields(const nlohmann::json& f) {
    auto num = [&](const char* k, auto& into) {
        if (auto it = f.find(k); it != f.end() && it->is_number()) into = it->get<std::decay_t<decltype(into)>>();
    };
    num("id", id);
    num("range", range);
    // The enums pass through integers that start at the current values, so a missing key changes
    // nothing. For typeSkill any number but 1 means AUTO; for myType any number but 0 means
    // ACTIVE.
    int t = int(typeSkill), m = int(myType);
    num("typeSkill", t);
    num("myType", m);
    typeSkill = t == 1 ? SkillType::CONTROL : SkillType::AUTO;
    myType = m == 0 ? AutoSkillType::PASSIVE : AutoSkillType::ACTIVE;
    if (auto it = f.find("moveToUse"); it != f.end() && it->is_boolean()) moveToUse = *it;
}

void BaseSkillHero::SetData(int level) {
    Level = level;
    IsReady = level >= 0;
    // The record is held by shared pointer, so other holders of the same record see this level
    // too.
    if (data) data->level = level;
}

void BaseSkillHero::SetDataAllLevel(std::shared_ptr<ISkillData> record, int level) {
    // Goes through the virtual one-argument form, so a subclass that overrides it has its record
    // set up before the level is written. IsReady is left alone here.
    SetDataAllLevel(std::move(record));
    Level = level;
    if (data) data->level = level;
}

std::vector<PoolTemplate> BaseSkillHero::PoolTemplates() const {
    if (id < 0) return {};
    return {{PoolTemplate::Kind::SKILL_OBJECT, id}};
}

void BaseSkillHero::Show() {
    if (gameObject()) gameObject()->SetActive(true);
}

// With a spawner the object goes back to the pool for reuse; without one it is only switched off
// where it is.
void BaseSkillHero::Hide() {
    if (auto* pool = SkillHeroSpawner::Instance())
        pool->PushSkill(this);
    else if (gameObject())
        gameObject()->SetActive(false);
}

void BaseSkillHero::PlaySkill(engine::Vec3, const std::vector<BaseUnit*>&) {
    if (myHero) EventManager::OnHeroSkill(myHero->id);
}

void BaseSkillHero::StartCooldown(float cooldown) {
    IsReady = false;
    auto& inv = Invoke::InvokeProxy::Iinvoke();
    if (cooldown <= 0) {
        // A cooldown of 0 or less drops the pending call and makes the skill ready at once.
        inv.CancelInvoke(this, &BaseSkillHero::IReady);
        IsReady = true;
        return;
    }
    inv.Invoke(this, &BaseSkillHero::IReady, cooldown);
}

void BaseSkillHero::StartEndSkillCoroutine(float timeOut) {
    if (myHero)
        for (BaseSkillHero* s : myHero->skillModule.All()) s->StopCoroutineEndSkill();
    endSkillRunning_ = true;
    endSkillFresh_ = true;
    endSkillElapsed_ = 0;
    endSkillTimeOut_ = timeOut;
    if (myHero) myHero->skillModule.IsPlaySkillFinish = false;
}

void BaseSkillHero::StepEndSkill(float dt) {
    if (!endSkillRunning_ || !myHero) return;
    endSkillElapsed_ += dt;
    if (endSkillFresh_) {
        // The frame of the cast: the animator has not left its idle state for the skill yet.
        endSkillFresh_ = false;
        return;
    }
    // With a timeout of 2 and steps of 0.5 the first step only clears the fresh flag, and the
    // fourth reaches 2.0 and ends the wait, unless an idle animation ends it sooner.
    if (!myHero->animationModule.InfoIsTag("idle") && endSkillElapsed_ < endSkillTimeOut_) return;
    endSkillRunning_ = false;
    // A hero that has left the SKILL state in the meantime keeps its new state; the cast is still
    // marked finished below.
    if (myHero->myState == StateUnit::SKILL) {
        myHero->canAttack = true;
        myHero->SetState(StateUnit::IDLE);
    }
    myHero->skillModule.IsPlaySkillFinish = true;
}

// Ends the cast at once and, unlike the wait, forces the hero to IDLE whatever state it is in.
void BaseSkillHero::EndSkill() {
    if (!myHero) return;
    myHero->canAttack = true;
    myHero->SetState(StateUnit::IDLE);
    myHero->skillModule.IsPlaySkillFinish = true;
    endSkillRunning_ = false;
}

// ---- the module

void BaseHeroSkillModule::LoadSkill() {
    // The lists are rebuilt from nothing, so loading again does not duplicate skills; without a
    // hero object they stay empty.
    listActive.clear();
    listPassive.clear();
    if (!myHero || !myHero->gameObject()) return;
    for (BaseSkillHero* s : myHero->gameObject()->GetComponents<BaseSkillHero>()) {
        s->myHero = myHero;
        (s->typeSkill == SkillType::AUTO ? listPassive : listActive).emplace_back(s);
    }
}

BaseSkillHero* BaseHeroSkillModule::GetSkillCurrent() const { return listActive.empty() ? nullptr : listActive[0].Get(); }

BaseSkillHero* BaseHeroSkillModule::GetSkill(int index) const {
    if (index == 0) return GetSkillCurrent();
    if (index >= 1 && index - 1 < int(listPassive.size())) return listPassive[size_t(index - 1)].Get();
    return nullptr;
}

// The first match in component order wins, so an earlier skill has priority over a later one that
// is ready too. Passive skills are passed over, and button skills are not offered here.
BaseSkillHero* BaseHeroSkillModule::GetSkillReady(SkillType type) const {
    if (type != SkillType::AUTO) return nullptr;
    for (auto& r : listPassive)
        if (BaseSkillHero* s = r.Get(); s && s->myType == AutoSkillType::ACTIVE && s->CheckCondition()) return s;
    return nullptr;
}

bool BaseHeroSkillModule::CheckUseSkillInRange(engine::Vec3 p) const {
    BaseSkillHero* s = GetSkillCurrent();
    // No button skill or a range of 0 means no limit. Otherwise squares are compared, which spares
    // the root: an offset of (3, 4, 0) with range 5 gives 25 <= 25 and is in range.
    if (!s || s->range == 0 || !myHero) return true;
    engine::Vec3 d = p - myHero->Position();
    return d.x * d.x + d.y * d.y + d.z * d.z <= s->range * s->range;
}

engine::Vec3 BaseHeroSkillModule::GetPointSkill(engine::Vec3 p) const {
    BaseSkillHero* s = GetSkillCurrent();
    engine::Vec3 h = myHero ? myHero->Position() : engine::Vec3{};
    if (!s) return h;
    engine::Vec3 d = p - h;
    float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    if (len <= 0) return h;
    // Gives the place on the line to the target from which the target is exactly at range: 10
    // units away with range 4, the hero has to go 6 units, 0.6 of the way.
    return h + d * ((len - s->range) / len);
}

std::vector<SkillButtonData> BaseHeroSkillModule::GetInfoSkillsActive() const {
    std::vector<SkillButtonData> out;
    for (auto& r : listActive)
        if (r) out.push_back(r->GetSkillButtonData());
    return out;
}

std::vector<BaseSkillHero*> BaseHeroSkillModule::All() const {
    std::vector<BaseSkillHero*> out;
    All(out);
    return out;
}

void BaseHeroSkillModule::All(std::vector<BaseSkillHero*>& out) const {
    out.clear();
    for (auto* l : {&listActive, &listPassive})
        for (auto& r : *l)
            if (BaseSkillHero* s = r.Get()) out.push_back(s);
}

// ---- the pool

BaseSkillHero* SkillHeroSpawner::GetSkill(int id) {
    if (id < 0) return nullptr;
    auto it = buckets_.find(id);
    if (it == buckets_.end()) {
        // Creates the empty bucket, so HasBucket tells from now on that this id was requested.
        buckets_[id];
        return InstantiateSkill(id);
    }
    auto& bucket = it->second;
    while (!bucket.empty()) {
        BaseSkillHero* s = bucket.front().Get();
        // The oldest returned object is reused first, and handles whose object has been destroyed
        // are dropped on the way.
        bucket.erase(bucket.begin());
        if (s) return s;
    }
    return InstantiateSkill(id);
}

BaseSkillHero* SkillHeroSpawner::InstantiateSkill(int id) {
    auto tpl = engine::Resources::LoadTemplate(PrefabPathUtils::SkillHero(id));
    auto* s = HeroCalls::InstantiateWith<BaseSkillHero>(tpl.get(), gameObject());
    // New objects start inactive, like those PushSkill stored, so the caller has to show them. The
    // result is null when no skill could be instantiated.
    if (s) s->gameObject()->SetActive(false);
    return s;
}

void SkillHeroSpawner::PushSkill(BaseSkillHero* skill) {
    if (!skill || !skill->gameObject()) return;
    engine::Object* o = skill->gameObject();
    o->SetParent(gameObject());
    o->SetLayer(0);
    o->SetActive(false);
    // Filed under the object's own id field, which must equal the id passed to GetSkill for the
    // object to be found again.
    buckets_[skill->id].emplace_back(skill);
}

size_t SkillHeroSpawner::PooledCount(int id) const {
    auto it = buckets_.find(id);
    return it == buckets_.end() ? 0 : it->second.size();
}

} // namespace Unit
