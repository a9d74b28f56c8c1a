/*
 * Runs the scenery boss as two loops of delayed calls, one for speech and one for spells. Speech
 * starts with Start and reschedules itself; spells wait until Init sets isReady, after which each
 * UpdateManually that finds it set starts a cast and Ready sets it again after the cooldown.
 * Animation messages lead back into OpenDialog and Speaking, and where the animator lacks the
 * parameter the code calls them directly. A cast collects units through the trigger callbacks into
 * targets, draws indices from that list and starts one CallMeteor routine per pick.
 */
#include "battle/interface/environments/BossRezovur.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "battle/game/GameController.h"
#include "battle/core/TemplateReads.h"
#include "battle/core/bullets/BulletSpawner.h"
#include "battle/core/bullets/BulletUtils.h"
#include "battle/core/bullets/projectiles/Meteor.h"
#include "battle/core/effects/BaseEffect.h"
#include "battle/core/effects/EffectSpawner.h"
#include "battle/core/effects/visual/VisualEffects.h"
#include "battle/core/units/BaseUnit.h"
#include "battle/core/map/EnvironmentUtils.h"
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "foundation/core/SoundManager.h"
#include "foundation/events/EventManager.h"
#include "foundation/time/InvokeCallbackUtils.h"
#include "foundation/util/RandomUtils.h"

namespace {
Invoke::IInvoke& Calls() { return Invoke::InvokeProxy::Iinvoke(); }
} // namespace

void BossRezovur::ReadFields(const nlohmann::json& f) {
    TemplateReads::Read(f, "myMeteor", myMeteor, "myWarning", myWarning, "text", text, "quotes", quotes,
                           "textColor", textColor, "callMeteor", callMeteor, "prepareMeteor", prepareMeteor,
                           "smoke", smoke, "dialog", dialogName_, "armOnFirstWave", armOnFirstWave);
}

void BossRezovur::Awake() {
    if (!myAnim) myAnim = object().GetComponent<engine::Animator>();
    // The dialog animator is optional: without a child of that name the spell is cast with no
    // dialog animation.
    if (!dialog && !dialogName_.empty())
        if (engine::Object* d = Environments::FindPart(gameObject(), dialogName_)) dialog = d->GetComponent<engine::Animator>();
    OnMessage("OpenDialog", [this] { OpenDialog(); });
    OnMessage("Speaking", [this] { Speaking(); });
}

void BossRezovur::Start() {
    // Values from the difficulty table replace the defaults; with no table named, the field values
    // stand.
    if (!text.empty())
        Environments::ReadDifficultyRow(text,
                                        {{"cooldown", [this](float v) { cooldown = v; }},
                                         {"num_of_meteor", [this](float v) { numOfMeteors = int(v); }, true},
                                         {"frequency", [this](float v) { frequency = v; }},
                                         {"damage", [this](float v) { damage = v; }},
                                         {"radius", [this](float v) { radius = v; }},
                                         {"warning_time", [this](float v) { warningTime = v; }}},
                                        "BossRezovur");
    // The integer Range leaves out its upper end, so the first speech comes after 30 to 39 whole
    // seconds.
    Calls().Invoke(this, &BossRezovur::StartSpeaking, float(RandomUtils::Range(30, 40)));
    if (armOnFirstWave) {
        wave_ = MulticastEvent<int>::Handler::Bind(this, &BossRezovur::HandleNewWaveStarted);
        // Removing before adding keeps the handler subscribed once.
        EventManager::NewWaveStarted.Remove(wave_);
        EventManager::NewWaveStarted.Add(wave_);
    }
}

void BossRezovur::HandleNewWaveStarted(int wave) {
    // Wave numbers count from 0, so only the first wave arms the boss. The handler then
    // unsubscribes, and later waves do not reach Init.
    if (wave != 0) return;
    EventManager::NewWaveStarted.Remove(wave_);
    Init();
}

void BossRezovur::OnDestroy() {
    ModuleUpdateManager::UpdateManager::Instance().Unregister(this);
    EventManager::NewWaveStarted.Remove(wave_);
    Calls().CancelInvoke(Invoke::Caller(this));
    routine_.Stop();
}

void BossRezovur::Init() {
    isReady = true;
    object().SetLayer(IDLE_LAYER);
    // Units noted before arming are forgotten, so the first cast starts from an empty list.
    targets.clear();
}

void BossRezovur::Ready() { isReady = true; }

void BossRezovur::UpdateManually() {
    if (!isReady) return;
    // Cleared before the cast so that the next update does not start a second one.
    isReady = false;
    if (auto* a = myAnim.Get(); a && a->HasParameter(engine::Animator::StringToHash("skill0"))) a->SetTrigger("skill0");
    else OpenDialog();  // a template without a cast animation casts at once
    // The cooldown runs from the start of the cast, not from its last meteor, so a cooldown of 20
    // means a cast about every 20 seconds however many meteors fall.
    Calls().Invoke(this, &BossRezovur::Ready, cooldown);
}

void BossRezovur::OpenDialog() {
    if (auto* d = dialog.Get()) d->SetTrigger("idle");
    routine_ = StartRoutine(CastSpell());
}

// Casts one spell: switches to the casting layer, waits briefly, then calls meteors one by one at
// intervals of frequency. Both ways out empty targets and restore the idle layer, so that the next
// cast starts clean. With 3 meteors, a frequency of 0.5 and a warning time of 1, warnings appear
// at about 0.2, 0.7 and 1.2 seconds and meteors one second after each.
engine::Routine BossRezovur::CastSpell() {
    object().SetLayer(CAST_LAYER);
    // The list is read only after this wait, so units whose trigger callbacks arrive during it
    // still count.
    co_await Invoke::WaitUtils::Wait(0.2f);
    Play(callMeteor);
    Play(prepareMeteor);
    auto picks = GetTargets(numOfMeteors, int(targets.size()));
    if (!picks || picks->empty()) {
        targets.clear();
        object().SetLayer(IDLE_LAYER);
        co_return;
    }
    for (int pick : *picks) {
        // The live list: units that left meanwhile shift the indices.
        targets.erase(std::remove_if(targets.begin(), targets.end(), [](const engine::Ref<BaseUnit>& r) { return !r; }),
                      targets.end());
        // Picks were drawn for the list as it was. If units A, B, C had picks 0, 1, 2 and A leaves
        // after the first, pick 1 now means C and pick 2 is out of range and skipped.
        if (pick < 0 || pick >= int(targets.size())) continue;
        // The position is passed by value, so the meteor lands where the unit stood when its
        // warning appeared and moving away can dodge it.
        routine_ = StartRoutine(CallMeteor(targets[size_t(pick)]->Position()));
        co_await Invoke::WaitUtils::Wait(frequency);
    }
    targets.clear();
    object().SetLayer(IDLE_LAYER);
}

engine::Routine BossRezovur::CallMeteor(engine::Vec3 pos) {
    ++meteorsCalled;
    // The warning is optional: without a spawner or the effect, the meteor still falls after the
    // same delay.
    if (auto* effects = EffectSpawner::Instance())
        if (BaseEffect* warning = effects->GetEffect(myWarning)) {
            warning->SetPosition(pos);
            warning->SetTime(warningTime);
            warning->Init();
        }
    float wait = warningTime;
    engine::Vec3 at = pos;
    co_await Invoke::WaitUtils::Wait(wait);
    if (auto* pool = BulletSpawner::Instance())
        if (auto* meteor = pool->GetBullet<Meteor>(myMeteor)) {
            // The meteor starts offset from its landing point: for a target at (3, 1) it appears
            // at (-2, 11) and comes down to the right.
            meteor->SetPosition(at + METEOR_DIRECTION);
            meteor->Init(at, METEOR_DIRECTION, damage, radius, CAST_LAYER);
        }
}

std::optional<std::vector<int>> BossRezovur::GetTargets(int count, int range) {
    if (range < 1) return std::nullopt;
    std::vector<int> out;
    // With no more units than meteors, each unit gets one and the rest fall on random units again:
    // count 3 and range 2 give 0, 1 and then 0 or 1.
    if (range <= count) {
        for (int i = 0; i < range; ++i) out.push_back(i);
        for (int i = range; i < count; ++i) out.push_back(RandomUtils::Range(0, range));
        return out;
    }
    std::vector<int> pool;
    for (int i = 0; i < range; ++i) pool.push_back(i);
    // With more units than meteors, each index is taken out of the pool once drawn, so no unit is
    // picked twice.
    for (int i = 0; i < count; ++i) {
        int k = RandomUtils::Range(0, int(pool.size()));
        out.push_back(pool[size_t(k)]);
        pool.erase(pool.begin() + k);
    }
    return out;
}

void BossRezovur::OnTriggerEnter2D(engine::Collider2D& other) {
    BaseUnit* unit = Environments::UnitOf(other);
    // Entries are not checked for duplicates; each exit removes one entry, so enters and exits
    // balance.
    if (unit) targets.emplace_back(unit);
}

void BossRezovur::OnTriggerExit2D(engine::Collider2D& other) {
    BaseUnit* unit = Environments::UnitOf(other);
    if (!unit) return;
    auto it = std::find_if(targets.begin(), targets.end(), [unit](const engine::Ref<BaseUnit>& r) { return r.Get() == unit; });
    if (it != targets.end()) targets.erase(it);
}

void BossRezovur::StartSpeaking() {
    if (auto* a = myAnim.Get(); a && a->HasParameter(engine::Animator::StringToHash("idle"))) a->SetTrigger("idle");
    else Speaking();
    // Rescheduled whether or not anything was said, so the loop goes on even with no quotes.
    Calls().Invoke(this, &BossRezovur::StartSpeaking, float(RandomUtils::Range(30, 40)));
}

void BossRezovur::Speaking() {
    ++speeches;
    // An empty list leaves nothing to draw an index from.
    if (quotes.empty()) return;
    auto* effects = EffectSpawner::Instance();
    if (!effects) return;
    BaseEffect* e = effects->GetEffect(SPEECH_BUBBLE);
    const std::string& line = quotes[size_t(RandomUtils::Range(0, int(quotes.size())))];
    if (auto* bubble = dynamic_cast<DialogEffect*>(e)) {
        bubble->Init(line, textColor, textColor, DialogEffect::DIALOG_POSITION::BOTTOM_RIGHT, object().position(), 3);
    } else if (e) {  // a template without the bubble's text shows the picture for the same time
        e->SetPosition(object().position());
        e->SetTime(3);
        e->Init();
    }
}

// Ends the scenery role before the jump. Cancelling drops the next speech and the pending Ready,
// which would otherwise set isReady again after it is cleared here.
void BossRezovur::StartJumpDown() {
    Calls().CancelInvoke(Invoke::Caller(this));
    isReady = false;
    if (auto* a = myAnim.Get()) a->SetTrigger("skill1");
    Play(smoke);
}

void BossRezovur::Play(const std::string& clip) {
    if (clip.empty()) return;
    if (auto* s = SoundManager::Instance()) s->PlaySound(clip);
}

// Searches under the current map object and returns null when there is no controller, no map or no
// such boss on it, so callers must test the result.
BossRezovur* BossRezovur::FindOnMap() {
    auto* controller = GameController::Instance();
    engine::Object* map = controller ? controller->mapObject : nullptr;
    return map ? map->GetComponentInChildren<BossRezovur>() : nullptr;
}
