/*
 * Decides when to ask the player for a rating, and runs the popups that ask. Game events feed the
 * service's counters, CheckShowPopup compares them with their thresholds, and RatingPopupScene
 * shows the question through a RatingController on its panel. The post-battle RateGameScene
 * ignores those counters and obeys only its own saved switch. Init must run before events are
 * counted, and the counters live in the service object while the answers go to the user's event
 * record.
 */
#include "meta/quests/features/RatingService.h"

#include <algorithm>
#include <memory>

#include "battle/game/RewardGamePlayData.h"
#include "engine/core/Object.h"
#include "foundation/core/LockScene.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/scenes/NxMotion.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/time/InvokeCallbackUtils.h"
#include "foundation/time/TimeManager.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "server/account/SocialUtils.h"
#include "state/progress/ProgressItems.h"
#include "state/records/EventData.h"
#include "state/runes/RuneItem.h"
#include "state/user/BaseUser.h"

namespace {
// A holder instead of a plain static object, so that Reset can destroy the service and Instance
// can build a new one with zeroed counters.
std::unique_ptr<RatingService>& Holder() {
    static std::unique_ptr<RatingService> s;
    return s;
}
EventData& Events() { return BaseUser::Instance().EventData(); }
int64_t NowSeconds() { return TimeManager::Instance().NowInSeconds(); }
} // namespace

RatingService& RatingService::Instance() {
    if (!Holder()) Holder() = std::make_unique<RatingService>();
    return *Holder();
}

void RatingService::Reset() {
    // The listeners were registered with the raw service pointer, so they are removed before the
    // object is destroyed; otherwise the dispatcher would keep a dangling pointer. The next
    // instance hears nothing until its own Init.
    if (EventDispatcher::Instance && Holder()) {
        RatingService* s = Holder().get();
        EventDispatcher::Instance->RemoveListener(EventID::FINISH_CAMPAIGN, s, &RatingService::HandleFinishCampaign);
        EventDispatcher::Instance->RemoveListener(EventID::REWARD_VIDEO, s, &RatingService::HandleRewardVideo);
        EventDispatcher::Instance->RemoveListener(EventID::HERO_LEVEL_UP, s, &RatingService::HandleHeroLevelUp);
        EventDispatcher::Instance->RemoveListener(EventID::RUNE_ENHANCE, s, &RatingService::HandleRuneEnhance);
        EventDispatcher::Instance->RemoveListener(EventID::TOURNAMENT_RESULT, s, &RatingService::HandleTournamentResult);
        EventDispatcher::Instance->RemoveListener(EventID::ONWORLDMAP_ACTIVE, s, &RatingService::HandleWorldMapActive);
    }
    Holder().reset();
}

bool RatingService::IsCanRate() { return Events().IsCanRate(); }
void RatingService::SetRate() { Events().SetRate(); }
void RatingService::SetTimeCanRating(int64_t seconds) { Events().SetTimeCanRating(seconds); }
bool RatingService::DisableShowRating() { return Events().DisableShowRating(); }
void RatingService::SetDisableShowRating(bool v) { Events().SetDisableShowRating(v); }

void RatingService::Init() {
    // The thresholds are taken over before the early return below, so they are set even when no
    // listener gets registered. Without a LockScene the defaults of 12 and 15 stay.
    if (LockScene::Instance) {
        NUMBER_LEVEL_HERO = LockScene::Instance->LimitMaxLevelHero;
        NUMBER_LEVEL_RUNE_ENHANCE = LockScene::Instance->LimitMaxEnhanceRune;
    }
    if (!IsCanRate() || !EventDispatcher::Instance) return;
    auto& d = *EventDispatcher::Instance;
    // Each handler is removed before it is registered, so that a repeated Init leaves a single
    // registration. A doubled victory handler would count two wins as four and reach the threshold
    // too early.
    d.RemoveListener(EventID::FINISH_CAMPAIGN, this, &RatingService::HandleFinishCampaign);
    d.RegisterListener(EventID::FINISH_CAMPAIGN, this, &RatingService::HandleFinishCampaign);
    d.RemoveListener(EventID::REWARD_VIDEO, this, &RatingService::HandleRewardVideo);
    d.RegisterListener(EventID::REWARD_VIDEO, this, &RatingService::HandleRewardVideo);
    d.RemoveListener(EventID::HERO_LEVEL_UP, this, &RatingService::HandleHeroLevelUp);
    d.RegisterListener(EventID::HERO_LEVEL_UP, this, &RatingService::HandleHeroLevelUp);
    d.RemoveListener(EventID::RUNE_ENHANCE, this, &RatingService::HandleRuneEnhance);
    d.RegisterListener(EventID::RUNE_ENHANCE, this, &RatingService::HandleRuneEnhance);
    d.RemoveListener(EventID::TOURNAMENT_RESULT, this, &RatingService::HandleTournamentResult);
    d.RegisterListener(EventID::TOURNAMENT_RESULT, this, &RatingService::HandleTournamentResult);
    d.RemoveListener(EventID::ONWORLDMAP_ACTIVE, this, &RatingService::HandleWorldMapActive);
    d.RegisterListener(EventID::ONWORLDMAP_ACTIVE, this, &RatingService::HandleWorldMapActive);
}

// The order is the priority: when both are due, the victory streak is asked about first. The other
// three types are not asked about on the world map.
std::optional<RatingType> RatingService::DueOnWorldMap() const {
    for (RatingType t : {RatingType::VICTORY, RatingType::TOURNAMENT_RESULT})
        if (CheckShowPopup(t)) return t;
    return std::nullopt;
}

void RatingService::HandleWorldMapActive(engine::Component* sender, const std::any&) {
    // Checked before the timer is started, so an ordinary visit to the map schedules nothing.
    if (!sender || !DueOnWorldMap()) return;
    Invoke::InvokeProxy::Iinvoke().Invoke(Invoke::Caller(sender), Invoke::InvokeCallback::Owned(sender, [] {
        // A second later the player may have left the map or opened a popup, so everything is
        // looked up afresh, the due type included. When a test fails the counter is left alone,
        // and the next visit to the map can ask again.
        NxSceneManager* m = NxSceneManager::Instance();
        if (!m || m->IsBusy() || !m->PopUpStack().empty() || !m->IsSceneActive("WorldMap")) return;
        if (const std::optional<RatingType> due = RatingService::Instance().DueOnWorldMap()) RatingPopupScene::ShowIfDue(*due);
    }), WORLD_MAP_PROMPT_DELAY);
}

// The saved answer outranks every counter. Comparing with `> N - 1` on integers means "at least
// N": with NUMBER_VICTORY at 4, three wins give 3 > 3, false, and the fourth gives 4 > 3, true.
// Likewise wave 19 is not enough and wave 20 is.
bool RatingService::CheckShowPopup(RatingType type) const {
    if (!IsCanRate()) return false;
    switch (type) {
    case RatingType::VICTORY: return victoryCount > NUMBER_VICTORY - 1;
    case RatingType::REWARD_VIDEO: return rewardNumberVideo > NUMBER_REWARD_VIDEO - 1;
    case RatingType::HERO_UP_LEVEL: return levelHeroCount >= NUMBER_LEVEL_HERO;
    case RatingType::RUNE_ENHANCE: return runeEnhanceLevel >= NUMBER_LEVEL_RUNE_ENHANCE;
    case RatingType::TOURNAMENT_RESULT: return tournamentNumberWave > TOURNAMENT_WAVE - 1;
    }
    return false;
}

// Clears just the counter behind the given type, so after a reset the same success has to be
// earned again while progress towards the others is kept.
void RatingService::ResetEvent(RatingType type) {
    switch (type) {
    case RatingType::VICTORY: victoryCount = 0; break;
    case RatingType::REWARD_VIDEO: rewardNumberVideo = 0; break;
    case RatingType::HERO_UP_LEVEL: levelHeroCount = 0; break;
    case RatingType::RUNE_ENHANCE: runeEnhanceLevel = 0; break;
    case RatingType::TOURNAMENT_RESULT: tournamentNumberWave = 0; break;
    }
}

void RatingService::HandleFinishCampaign(engine::Component*, const std::any& p) {
    // The pointer form of any_cast yields null on a type mismatch instead of throwing, so the
    // payload can be tried as a value and then as a shared pointer. A defeat breaks the streak:
    // win, win, win, loss, win leaves 1. An unknown payload or a null pointer leaves the count as
    // it was.
    if (const auto* r = std::any_cast<RewardGamePlayData>(&p)) victoryCount = r->isVictory ? victoryCount + 1 : 0;
    else if (const auto* rp = std::any_cast<std::shared_ptr<RewardGamePlayData>>(&p); rp && *rp)
        victoryCount = (*rp)->isVictory ? victoryCount + 1 : 0;
}
void RatingService::HandleRewardVideo(engine::Component*, const std::any& p) {
    // The counter is not stepped up; the payload 4 sets it straight to the threshold, so one such
    // event makes the prompt due. Other values neither add to it nor clear it.
    if (const auto* t = std::any_cast<int>(&p); t && *t == 4) rewardNumberVideo = NUMBER_REWARD_VIDEO;
}
void RatingService::HandleHeroLevelUp(engine::Component*, const std::any& p) {
    // The hero screen hands the hero, a battle a shared copy with the level reached.
    const Data::HeroItem* hero = nullptr;
    // A payload of another type, or a null pointer inside it, leaves `hero` null and the event is
    // ignored.
    if (const auto* h = std::any_cast<Data::HeroItem>(&p)) hero = h;
    else if (const auto* hp = std::any_cast<Data::HeroItem*>(&p)) hero = *hp;
    else if (const auto* sp = std::any_cast<std::shared_ptr<Data::HeroItem>>(&p)) hero = sp->get();
    // Keeps the highest level seen: after a hero at 12, another one reaching 5 does not lower it.
    if (hero) levelHeroCount = std::max(levelHeroCount, int(hero->Level));
}
void RatingService::HandleRuneEnhance(engine::Component*, const std::any& p) {
    // Takes the rune by value or by pointer and, as with heroes, only ever raises the stored
    // level.
    if (const auto* r = std::any_cast<Data::RuneItem>(&p)) runeEnhanceLevel = std::max(runeEnhanceLevel, int(r->Level));
    else if (const auto* rp = std::any_cast<Data::RuneItem*>(&p); rp && *rp)
        runeEnhanceLevel = std::max(runeEnhanceLevel, int((*rp)->Level));
}
void RatingService::HandleTournamentResult(engine::Component*, const std::any& p) {
    // The tournament's result record is the tournament's own: it reads its wave for us.
    const std::optional<int> wave = tournamentWave ? tournamentWave(p) : std::nullopt;
    if (wave) tournamentNumberWave = std::max(tournamentNumberWave, *wave);
}

// ---- widget ----

void RatingController::SetData() {
    // Shows or hides the object in `go` according to the current rules. Call it after `ratingType`
    // is set, since that picks both the counter and the branch.
    RatingService& s = RatingService::Instance();
    bool show;
    // The video prompt also needs isShowGiftRewardVideo. The flag is cleared whether or not the
    // prompt shows, so one setting of it serves a single call.
    if (ratingType == RatingType::REWARD_VIDEO) {
        show = RatingService::IsCanRate() && s.isShowGiftRewardVideo && s.CheckShowPopup(ratingType);
        s.isShowGiftRewardVideo = false;
    } else {
        show = RatingService::IsCanRate() && s.CheckShowPopup(ratingType);
    }
    if (auto* g = go.Get()) g->SetActive(show);
    if (show) canResetRating = true;
}
void RatingController::OnClickBtnLater() {
    canResetRating = false;
    if (auto* g = go.Get()) g->SetActive(false);
    // Starts the counter again instead of saving an answer: after "later" on a victory streak,
    // four more wins in a row are needed.
    RatingService::Instance().ResetEvent(ratingType);
}
void RatingController::OnClickBtnNo() {
    canResetRating = false;
    // 86400 seconds is one day from now. The counter is not reset, so the same success can still
    // be due when the day is over.
    RatingService::SetTimeCanRating(NowSeconds() + 86400);
    if (auto* g = go.Get()) g->SetActive(RatingService::IsCanRate());
}
void RatingController::OnClickBtnYes() {
    canResetRating = false;
    // The answer is saved before the visibility is read back from IsCanRate and before the store
    // page opens.
    RatingService::SetRate();
    if (auto* g = go.Get()) g->SetActive(RatingService::IsCanRate());
    SocialUtils::OpenStoreLink();
}

// ---- post-battle popup ----

void RateGameScene::Awake() {
    NxController::Awake();
    engine::Object* panel = ScreenWidgets::PopupPanel(gameObject(), {760, 420});
    ScreenWidgets::Label(panel, "Title", LocalizeUtils::GetText("popup/rate_title"), {680, 60}, {0, 150}, 34);
    ScreenWidgets::Label(panel, "Text", LocalizeUtils::GetText("popup/rate_text"), {680, 140}, {0, 40}, 26);
    // The buttons keep a handle to the scene, so a click delivered after it has gone does nothing.
    engine::Ref<RateGameScene> self(this);
    struct B {
        const char* name;
        const char* key;
        float x;
        void (RateGameScene::*fn)();
    } buttons[] = {{"BtnLater", "button/later", -240, &RateGameScene::OnClickBtnLater},
                   {"BtnNo", "button/no", 0, &RateGameScene::OnClickBtnNo},
                   {"BtnYes", "button/rate_yes", 240, &RateGameScene::OnClickBtnYes}};
    for (const B& b : buttons) {
        auto* btn = ScreenWidgets::Button(panel, b.name, LocalizeUtils::GetText(b.key), {210, 70}, {b.x, -130});
        auto fn = b.fn;
        btn->onClick().AddListener([self, fn] {
            if (auto* s = self.Get()) (s->*fn)();
        });
    }
}
// Runs on each showing, also when RateGameWaiter brings the popup back, so the saved switch is
// tested first.
void RateGameScene::OnShow() {
    NxSceneManager* m = NxSceneManager::Instance();
    if (!m) return;
    if (RatingService::DisableShowRating()) {
        m->Close(true);
        return;
    }
    // What lies right under the prompt: the result popup, or another popup over it.
    const std::vector<std::string>& stack = m->PopUpStack();
    // The back of the stack is the top, so searching in reverse finds the topmost prompt, and the
    // next reverse element is the popup beneath it. With result, gifts, prompt the neighbour is
    // the gifts popup: the prompt closes and arms the waiter. With result, prompt it stays. If
    // nothing lies beneath, it stays too.
    auto self = std::find(stack.rbegin(), stack.rend(), std::string(SCENE_NAME));
    if (self == stack.rend() || std::next(self) == stack.rend()) return;
    if (*std::next(self) != RESULT_SCENE && m->IsSceneActive(RESULT_SCENE)) {
        m->Close(true);
        RateGameWaiter::Arm();
    }
}

void RateGameWaiter::Arm() {
    NxSceneManager* m = NxSceneManager::Instance();
    if (!m) return;
    // An existing waiter is reused, so arming repeatedly still leads to one reopening.
    auto* waiter = m->gameObject()->GetComponent<RateGameWaiter>();
    if (!waiter) waiter = m->gameObject()->AddComponent<RateGameWaiter>();
    waiter->pending = true;
}

void RateGameWaiter::Update() {
    if (!pending) return;
    NxSceneManager* m = NxSceneManager::Instance();
    // Tested before the wait below, so that leaving the result screen cancels the request instead
    // of letting it fire over a later battle's result.
    if (!m || !m->IsSceneActive(RateGameScene::RESULT_SCENE)) {
        pending = false;
        return;
    }
    // Not yet time: a scene change is running or another popup is on top. `pending` stays set and
    // the next frame tries again.
    if (m->IsBusy() || m->PopUpStack().empty() || m->PopUpStack().back() != RateGameScene::RESULT_SCENE) return;
    // Cleared before the popup opens, so later frames do not open it twice; OnShow can arm it
    // again if needed.
    pending = false;
    m->PopUp(RateGameScene::SCENE_NAME);
}
// Saves nothing, so the post-battle prompt may be asked again, whereas the other two answers set
// the switch that stops it.
void RateGameScene::OnClickBtnLater() {
    if (auto* m = NxSceneManager::Instance()) m->Close(false);
}
void RateGameScene::OnClickBtnNo() {
    RatingService::SetDisableShowRating(true);
    if (auto* m = NxSceneManager::Instance()) m->Close(false);
}
void RateGameScene::OnClickBtnYes() {
    RatingService::SetDisableShowRating(true);
    SocialUtils::OpenStoreLink();
    if (auto* m = NxSceneManager::Instance()) m->Close(false);
}

// ---- the widget prompt's popup ----

bool RatingPopupScene::ShowIfDue(RatingType type) {
    // Tested before opening so that a prompt that is not due never appears. OnShow applies the
    // widget's rules again, which for REWARD_VIDEO include the one-time flag.
    if (!RatingService::IsCanRate() || !RatingService::Instance().CheckShowPopup(type)) return false;
    NxSceneManager* m = NxSceneManager::Instance();
    if (!m) return false;
    m->PopUp(SCENE_NAME, type);
    return true;
}

void RatingPopupScene::Awake() {
    NxController::Awake();
    engine::Object* p = ScreenWidgets::PopupPanel(gameObject(), {760, 470});
    panel = p;
    ScreenWidgets::Label(p, "Title", LocalizeUtils::GetText("popup/rate_title"), {680, 60}, {0, 175}, 36);
    // Five stars: what the store's rating asks for.
    engine::Object* stars = ScreenWidgets::Stretch(p, "Stars");
    // Steps of 85 from -170 put the centres at -170, -85, 0, 85 and 170, a row centred on the
    // panel.
    for (int i = 0; i < 5; ++i) {
        auto* star = ScreenWidgets::Image(stars, "Star" + std::to_string(i), {72, 72}, {-170.0f + 85 * float(i), 85},
                                          {1, 1, 1, 1});
        star->SetSprite("UI/Hud/star");
        star->SetPreserveAspect(true);
    }
    ScreenWidgets::Label(p, "Text", LocalizeUtils::GetText("popup/rate_text"), {680, 100}, {0, -25}, 26);
    rating = p->AddComponent<RatingController>();
    // The widget is given the panel itself as the object it shows and hides. OnShow relies on this
    // when it reads the panel's active state as the widget's verdict.
    rating->go = p;
    struct B {
        const char* name;
        const char* key;
        float x;
        engine::Color color;
        void (RatingPopupScene::*fn)();
    } buttons[] = {{"BtnLater", "button/later", -240, {0.2f, 0.45f, 0.8f, 1}, &RatingPopupScene::OnClickBtnLater},
                   {"BtnNo", "button/no", 0, {0.7f, 0.25f, 0.2f, 1}, &RatingPopupScene::OnClickBtnNo},
                   {"BtnYes", "button/rate_yes", 240, {0.2f, 0.6f, 0.3f, 1}, &RatingPopupScene::OnClickBtnYes}};
    for (const B& b : buttons)
        ScreenWidgets::OnClick(ScreenWidgets::Button(p, b.name, LocalizeUtils::GetText(b.key), {210, 70}, {b.x, -160}, b.color),
                               this, b.fn);
}

void RatingPopupScene::OnSet(const std::any& data) {
    // A payload of another type keeps the previous `ratingType`. The value is stored on the scene
    // as well as on the widget, so it is not lost if the widget does not exist yet.
    if (const auto* type = std::any_cast<RatingType>(&data)) ratingType = *type;
    if (auto* widget = rating.Get()) widget->ratingType = ratingType;
}

void RatingPopupScene::OnShow() {
    RatingController* widget = rating.Get();
    if (!widget) return;
    // Copied again before SetData, which would otherwise judge by the widget's default type if
    // OnSet ran before Awake.
    widget->ratingType = ratingType;
    widget->SetData();
    // The prompt is not allowed (any more): nothing to ask.
    if (auto* p = panel.Get(); !p || !p->activeSelf())
        if (auto* m = NxSceneManager::Instance()) m->Close(true);
}

// The widget handles the answer first, while it still exists, and the popup closes afterwards; the
// other two buttons keep the same order.
void RatingPopupScene::OnClickBtnLater() {
    if (auto* widget = rating.Get()) widget->OnClickBtnLater();
    if (auto* m = NxSceneManager::Instance()) m->Close(false);
}
void RatingPopupScene::OnClickBtnNo() {
    if (auto* widget = rating.Get()) widget->OnClickBtnNo();
    if (auto* m = NxSceneManager::Instance()) m->Close(false);
}
void RatingPopupScene::OnClickBtnYes() {
    if (auto* widget = rating.Get()) widget->OnClickBtnYes();
    if (auto* m = NxSceneManager::Instance()) m->Close(false);
}
