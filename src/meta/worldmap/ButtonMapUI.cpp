/*
 * Builds the campaign map buttons and the side map buttons, and plays the changes that follow a
 * battle. SetData turns a saved map record and the player's progress into one consistent look:
 * hidden with a lock, new, or finished with stars, frame and badge. Animation runs in a loop back
 * to the button, as a trigger goes to an animator whose clip sends a message, and the handlers
 * registered in Create do the tweening. The battle effects hide parts of the button at once and
 * bring them back through delayed calls, which ReloadData cancels before it repaints. Side maps
 * have a simpler life, with a shield that fades in and out around the reveal.
 */
#include "meta/worldmap/ButtonMapUI.h"

#include "battle/core/StartGameData.h"
#include "battle/game/RewardGamePlayData.h"
#include "data/hub/BaseData.h"
#include <map>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/popups/PopUpUtils.h"
#include "foundation/time/InvokeCallbackUtils.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "state/progress/Info.h"
#include "state/user/BaseUser.h"

using engine::Object;

namespace {
// The star limits are read as rising thresholds over one running total. If they were 3, 6 and 9,
// totals 1 to 3 would be normal, 4 to 6 hard and 7 to 9 challenge; the examples below use these
// numbers.
const ConfigMap& Limits() { return BaseData::Instance().configMap; }
// The laurel's own gold for normal stars, brighter gold for nightmare, violet for challenge.
const engine::Color kStarColor[3] = {{1.0f, 1.0f, 1.0f, 1}, {1.0f, 0.85f, 0.3f, 1}, {0.8f, 0.45f, 1.0f, 1}};
void Active(engine::Ref<Object>& o, bool on) {
    if (auto* x = o.Get()) x->SetActive(on);
}

// A button of the map drawn with `sprite`, `T` on it holding its image.
template <class T>
T* MapButton(Object* parent, const std::string& name, engine::Vec2 size, engine::Vec2 position, const char* sprite) {
    // T must have an img handle. The button is created white so that its sprite shows in its own
    // colours until something tints it.
    auto* b = ScreenWidgets::Button(parent, name, "", size, position, {1, 1, 1, 1});
    auto* ui = b->gameObject()->AddComponent<T>();
    ui->img = b->gameObject()->GetComponent<engine::ui::Image>();
    if (auto* i = ui->img.Get()) i->SetSprite(sprite);
    return ui;
}
} // namespace

// The returned button still lacks its map: id and data come from outside, and until SetData runs
// the lock is hidden and the label is empty.
ButtonMapUI* ButtonMapUI::Create(Object* parent, const std::string& name, engine::Vec2 position) {
    auto* ui = MapButton<ButtonMapUI>(parent, name, {110, 110}, position, "Worldmap/map_button");
    Object* o = ui->gameObject();
    ui->lbIdMap = ScreenWidgets::LabelOf(o);
    if (auto* t = ui->lbIdMap.Get()) {
        t->SetFontStyle(engine::ui::FontStyle::Bold);
        t->SetFontSize(30);
        auto* outline = t->gameObject()->AddComponent<engine::ui::Outline>();
        outline->SetEffectColor({0.1f, 0.06f, 0.02f, 0.9f});
    }
    // The locked marker stands where the button stands, under the same parent.
    {
        // A sibling and not a child, because a locked map switches its whole button object off and
        // a child would vanish with it.
        auto* plate = ScreenWidgets::Image(parent, name + "Locked", {84, 84}, position, {0.45f, 0.45f, 0.5f, 0.85f});
        plate->SetSprite("Worldmap/map_button");
        plate->SetRaycastTarget(false);
        auto* lock = ScreenWidgets::Image(plate->gameObject(), "Lock", {40, 40}, {0, 0}, {1, 1, 1, 1});
        lock->SetSprite("Worldmap/lock");
        lock->SetRaycastTarget(false);
        plate->gameObject()->SetActive(false);
        ui->lockGo = plate->gameObject();
    }
    Object* slots = ScreenWidgets::Stretch(o, "StarSlots");
    ui->starSlotsGo = slots;
    for (int i = 0; i < 3; ++i) {
        // Dark backings at the same spots as the stars, x = -36, 0 and 36. They sit in a separate
        // group, so they stay visible when SetImageStar switches the stars off.
        auto* s = ScreenWidgets::Image(slots, "Slot" + std::to_string(i), {34, 34}, {-36.0f + 36 * i, -66}, {0.1f, 0.1f, 0.12f, 0.45f});
        s->SetSprite("Worldmap/star");
        s->SetRaycastTarget(false);
    }
    Object* stars = ScreenWidgets::Stretch(o, "Stars");
    ui->starsGo = stars;
    for (int i = 0; i < 3; ++i) {
        auto* s = ScreenWidgets::Image(stars, "Star" + std::to_string(i), {42, 42}, {-36.0f + 36 * i, -66}, kStarColor[0]);
        s->SetSprite("Worldmap/star");
        s->SetRaycastTarget(false);
        ui->ListStar.emplace_back(s);
    }
    // All three badges share one corner, so only one may be active at a time; ShowInfo keeps to
    // that.
    auto badge = [&](const char* n, engine::Color c, const char* sprite) {
        auto* im = ScreenWidgets::Image(o, n, {36, 36}, {42, 42}, c);
        im->SetSprite(sprite);
        im->SetRaycastTarget(false);
        return engine::Ref<Object>(im->gameObject());
    };
    ui->newGo = badge("NewGo", {0.3f, 0.9f, 0.3f, 1}, "Worldmap/badge_new");
    ui->infoGo = badge("InfoGo", {0.3f, 0.6f, 1.0f, 1}, "Worldmap/badge_info");
    ui->challengeGo = badge("ChallengeGo", {0.9f, 0.3f, 0.9f, 1}, "Worldmap/badge_challenge");
    // The animators: the button's ("new", "finish", "recall") and its star group's ("idle"); their
    // clips call back here by name.
    ui->myAnim = o->AddComponent<engine::Animator>();
    ui->myAnim->SetController("Worldmap/map_button");
    ui->myAnimStar = stars->AddComponent<engine::Animator>();
    ui->myAnimStar->SetController("Worldmap/map_stars");
    // The message handlers outlive this call, so they go through a handle and do nothing once the
    // button is destroyed.
    engine::Ref<ButtonMapUI> self(ui);
    // A new map pops up once to draw the eye; a finished one stands still; a recalled one grows
    // back into place.
    // Each clip starts from the button's own size, so a clip played again before the last one
    // ended never leaves the button grown.
    auto settle = [](Object* o) {
        engine::Tweens::Kill(o);
        o->SetLocalScale({1, 1});
    };
    ui->OnMessage("PlayNew", std::function<void()>([self, settle] {
        if (auto* b = self.Get()) {
            settle(b->gameObject());
            engine::Tweens::PunchScale(b->gameObject(), {0.25f, 0.25f}, 0.6f, 6, 0.5f);
        }
    }));
    ui->OnMessage("PlayFinish", std::function<void()>([self, settle] {
        if (auto* b = self.Get()) settle(b->gameObject());
    }));
    ui->OnMessage("PlayRecall", std::function<void()>([self, settle] {
        if (auto* b = self.Get()) {
            settle(b->gameObject());
            // Must come after settle, which puts the scale back to 1; the tween then grows the
            // button from half size to full in half a second.
            b->gameObject()->SetLocalScale({0.5f, 0.5f});
            engine::Tweens::Scale(b->gameObject(), 1.0f, 0.5f);
        }
    }));
    // Registered on the star group's own animator, because that one sits on a different object
    // from the button. It scales only the group, leaving the button's own tweens alone.
    ui->myAnimStar->OnMessage("PlayStarsIdle", std::function<void()>([self, settle] {
        if (auto* b = self.Get())
            if (auto* g = b->starsGo.Get()) {
                settle(g);
                engine::Tweens::PunchScale(g, {0.3f, 0.3f}, 0.5f, 6, 0.5f);
            }
    }));
    return ui;
}

void ButtonMapUI::SetTrigger(const std::string& trigger) {
    // Remembered even when there is no animator, so the last requested state can still be read.
    lastTrigger = trigger;
    if (auto* a = myAnim.Get()) a->SetTrigger(trigger);
}

void ButtonMapUI::SetStarTrigger(const std::string& trigger) {
    lastStarTrigger = trigger;
    if (auto* a = myAnimStar.Get()) a->SetTrigger(trigger);
}

bool ButtonMapUI::LockShown() const {
    auto* l = lockGo.Get();
    return l && l->activeSelf();
}

// The lock shows only when a record is known, the button's own object is off and progress is below
// the required map. With RequireMapId 4, progress 3 shows the lock and progress 4 does not. It
// reads activeSelf, so it must run after each change of the button's visibility. A button hidden
// for a moment by an effect gets no lock if its requirement is met.
void ButtonMapUI::SyncLock() {
    auto* l = lockGo.Get();
    if (!l) return;
    l->SetActive(data && !gameObject()->activeSelf() && idMapCurrent < data->RequireMapId);
}

// Goes by each badge's own flag, so it answers even while the button itself is hidden.
std::string ButtonMapUI::Badge() const {
    if (auto* o = newGo.Get(); o && o->activeSelf()) return "new";
    if (auto* o = infoGo.Get(); o && o->activeSelf()) return "info";
    if (auto* o = challengeGo.Get(); o && o->activeSelf()) return "challenge";
    return "";
}

int ButtonMapUI::ShownStars() const {
    // When the group is off the answer is 0, although single stars inside it may still be flagged
    // active.
    if (auto* s = starsGo.Get(); !s || !s->activeSelf()) return 0;
    int n = 0;
    for (auto& st : ListStar)
        if (auto* i = st.Get(); i && i->gameObject()->activeSelf()) ++n;
    return n;
}

// True only inside the challenge band: with limits 6 and 9, a total of 6 gives false and 7 to 9
// give true.
void ButtonMapUI::SetReference(int star) {
    challengeSet = Limits().MaxNumberStarNightmare < star && star <= Limits().MaxNumberStarChallenge;
}

// Take a map with Id 5 and RequireMapId 4. Progress 3 hides the button and shows the lock;
// progress 4 shows it as new; progress 5 shows it as finished if it has stars and as new if it has
// none. A null record updates only the challenge flag, the progress and the label, and keeps any
// earlier data.
void ButtonMapUI::SetData(const Data::MapItem* record, int idCompleteCurrent) {
    SetReference(record ? record->Star : 0);
    idMapCurrent = idCompleteCurrent;
    // The id counts from zero and the label from one, so id 0 reads "1".
    if (auto* t = lbIdMap.Get()) t->SetText(std::to_string(id + 1));
    if (!record) return;
    // Kept as a copy, so later changes to the saved record show up only when SetData is given that
    // record again.
    data = *record;
    numberStarHas = record->Star;
    const int star = record->Star;
    if (idCompleteCurrent < record->Id) {
        SetImageStar(star);
        SetImage(star, idCompleteCurrent >= record->RequireMapId);
        // SetImage hides a locked map only when it has no stars; this check also covers one that
        // has stars but whose requirement is not met.
        if (idCompleteCurrent < record->RequireMapId) {
            gameObject()->SetActive(false);
            SyncLock();
            return;
        }
        // Switched on before the trigger, so the animator's object is active when the clip is
        // asked for.
        gameObject()->SetActive(true);
        SetTrigger("new");
    } else {
        gameObject()->SetActive(true);
        SetImageStar(star);
        SetImage(star, idCompleteCurrent >= record->RequireMapId);
        SetTrigger(star > 0 ? "finish" : "new");
    }
    SyncLock();
}

void ButtonMapUI::ReloadData(int idMap) {
    // Drops the delayed steps of a running effect; otherwise one could fire after the reload and
    // change the button it has just repainted.
    if (auto* s = Invoke::InvokeCallbackUtils::Instance) s->CancelInvoke(Invoke::Caller(this));
    if (data) {
        // SetData assigns to data from the record it is given, so it gets a separate copy and not
        // a pointer into data itself. The stars are those of the last SetData; only the progress
        // is new.
        Data::MapItem copy = *data;
        SetData(&copy, idMap);
    } else {
        SetData(nullptr, idMap);
    }
}

// Shows the stars of the highest tier reached and not the running total. With two hard stars and
// no challenge star, n is 2 and two stars light up in the brighter gold. Challenge is tested
// first, as it outranks hard.
void ButtonMapUI::SetImageStar(int star) {
    Active(starsGo, star > 0);
    const int challenge = Info::GetNumberStar(star, Data::StarType::CHALLENGE);
    const int hard = Info::GetNumberStar(star, Data::StarType::HARD);
    int n = star;
    starSprite_ = 0;
    if (challenge >= 1) {
        n = challenge;
        starSprite_ = 2;
    } else if (hard >= 1) {
        n = hard;
        starSprite_ = 1;
    }
    for (size_t i = 0; i < ListStar.size(); ++i)
        if (auto* s = ListStar[i].Get()) {
            // Stars from index n on are switched off, so a count above the number of star images
            // simply lights them all.
            s->gameObject()->SetActive(int(i) < n);
            s->SetColor(kStarColor[starSprite_]);
            s->gameObject()->SetLocalScale({1, 1});
        }
}

// Everything is switched off first, then one badge is chosen: challenge above the nightmare limit,
// new below one star, info for all totals between.
void ButtonMapUI::ShowInfo(int star) {
    Active(newGo, false);
    Active(infoGo, false);
    Active(challengeGo, false);
    if (star > Limits().MaxNumberStarNightmare) Active(challengeGo, true);
    else if (star < 1) Active(newGo, true);
    else Active(infoGo, true);
}

void ButtonMapUI::SetFrame(const std::string& kind, bool full) {
    frameKind_ = kind;
    frameFull_ = full;
    if (auto* i = img.Get()) {
        static const std::map<std::string, engine::Color> colors = {
            {"normal", {0.75f, 0.85f, 1, 1}}, {"hard", {1, 0.85f, 0.5f, 1}}, {"challenge", {0.9f, 0.6f, 1, 1}}};
        // Throws for a kind missing from the table, so callers may pass only "normal", "hard" or
        // "challenge".
        engine::Color c = colors.at(kind);
        // An unfinished tier is drawn at 80 percent: the hard tint 1, 0.85, 0.5 becomes 0.8, 0.68,
        // 0.4.
        if (!full) c = {c.r * 0.8f, c.g * 0.8f, c.b * 0.8f, 1};
        i->SetColor(c);
    }
}

// The frame is full only when the total sits exactly on its tier's limit. With limits 3, 6 and 9,
// a total of 5 gives a dimmed hard frame, 6 a full one and 7 a dimmed challenge frame. isNext
// matters only at zero stars, where false hides the button.
void ButtonMapUI::SetImage(int star, bool isNext) {
    ShowInfo(star);
    const ConfigMap& m = Limits();
    if (star > 0) {
        if (star > m.MaxNumberStarNightmare) SetFrame("challenge", star == m.MaxNumberStarChallenge);
        else if (star > m.MaxNumberStarNormal) SetFrame("hard", star == m.MaxNumberStarNightmare);
        else SetFrame("normal", star == m.MaxNumberStarNormal);
    } else {
        SetFrame("normal", false);
        if (!isNext) gameObject()->SetActive(false);
    }
}

// Meant for the button of the map just played, because the saved stars are looked up by
// selectedMapId and not by this button's id. A payload of another type is ignored.
void ButtonMapUI::ShowEffect(const std::any& d) {
    const auto* result = std::any_cast<RewardGamePlayData>(&d);
    if (!result) return;
    const int newStar = result->numberStar;
    SetReference(newStar);
    Data::MapItem* saved = BaseUser::Instance().InfoData().GetMap(Gameplay::StartGameData::selectedMapId);
    const int savedStar = saved ? saved->Star : 0;
    // Repaints only when the result beats the saved record. The new total is then above zero, so
    // passing false for isNext cannot hide the button.
    if (savedStar < newStar) {
        SetImage(newStar, false);
        SetImageStar(newStar);
    }
    auto* scheduler = Invoke::InvokeCallbackUtils::Instance;
    engine::Ref<ButtonMapUI> self(this);
    // SetImageStar may just have switched the group on, so after a better result this comes down
    // to whether the button is visible. A visible one only has its stars taken away and brought
    // back a second later.
    if (auto* s = starsGo.Get(); s && s->activeInHierarchy()) {
        s->SetActive(false);
        if (scheduler)
            scheduler->Invoke(Invoke::Caller(this), NoParamCallback::Owned(this, [self] {
                if (auto* b = self.Get()) {
                    Active(b->starsGo, true);
                    b->SetStarTrigger("idle");
                }
            }), 1.0f);
    } else {
        // Copied out because the result belongs to the caller's payload, which may be gone when
        // the delayed call runs two seconds later.
        auto callback = result->callback;
        gameObject()->SetActive(false);
        Active(starsGo, false);
        if (scheduler)
            scheduler->Invoke(Invoke::Caller(this), NoParamCallback::Owned(this, [self, callback] {
                if (auto* b = self.Get()) {
                    b->gameObject()->SetActive(true);
                    // Follows SetActive because the lock depends on the button's visibility.
                    b->SyncLock();
                    b->SetTrigger("recall");
                    Active(b->starsGo, true);
                    b->SetStarTrigger("idle");
                }
                // Outside the handle check, so it does not depend on the button still being there.
                // Only this branch reports back to the result's callback.
                if (callback) callback(PopupCallbackType::Animation);
            }), 2.0f);
    }
    numberStarHas = savedStar;
}

void ButtonMapUI::ShowEffectNew() {
    // A button already on view is left as it is, so an open map does not pop up a second time.
    if (gameObject()->activeInHierarchy()) return;
    SetReference(0);
    engine::Ref<ButtonMapUI> self(this);
    if (auto* scheduler = Invoke::InvokeCallbackUtils::Instance)
        scheduler->Invoke(Invoke::Caller(this), NoParamCallback::Owned(this, [self] {
            if (auto* b = self.Get()) {
                Active(b->starsGo, false);
                // Passing true keeps SetImage from hiding the starless button; it gets the new
                // badge and a dimmed normal frame.
                b->SetImage(0, true);
                b->gameObject()->SetActive(true);
                b->SyncLock();
                b->SetTrigger("new");
            }
        }), 1.0f);
}

SideMapBtnUI* SideMapBtnUI::Create(Object* parent, const std::string& name, engine::Vec2 position) {
    auto* ui = MapButton<SideMapBtnUI>(parent, name, {300, 220}, position, "Worldmap/side_map");
    Object* o = ui->gameObject();
    ui->shield = ScreenWidgets::Image(o, "Shield", {300, 220}, {0, 0}, {0, 0, 0, 0});
    ui->shield->SetRaycastTarget(false);
    // The glow is a sibling of the button, so it does not move along with it; UpdateEffectPosition
    // lines it up before it is shown.
    ui->effectImg = ScreenWidgets::Image(parent, name + "Effect", {320, 240}, position, {1, 1, 0.6f, 0.5f});
    ui->effectImg->SetRaycastTarget(false);
    return ui;
}

// Sets the final state at once, without the reveal, and clears a glow left from an earlier one.
void SideMapBtnUI::SetData(bool isActive) {
    gameObject()->SetActive(isActive);
    if (auto* i = img.Get()) i->SetEnabled(isActive);
    if (auto* e = effectImg.Get()) e->gameObject()->SetActive(false);
}

// The object is active from the start so that its shield can be seen fading, while the map's own
// image stays off. When the fade ends, image and glow appear together and the callback runs. The
// duration is returned so that a caller can time its next step.
float SideMapBtnUI::ShowEnableAnimation(NoParamCallback callback) {
    if (auto* i = img.Get()) i->SetEnabled(false);
    gameObject()->SetActive(true);
    FadeShield(ALPHA_ANIMATION, ANIMATION_DURATION_ENABLE);
    engine::Ref<SideMapBtnUI> self(this);
    if (auto* scheduler = Invoke::InvokeCallbackUtils::Instance)
        scheduler->Invoke(Invoke::Caller(this), NoParamCallback::Owned(this, [self, callback] {
            if (auto* b = self.Get()) {
                b->UpdateEffectPosition();
                if (auto* e = b->effectImg.Get()) e->gameObject()->SetActive(true);
                if (auto* i = b->img.Get()) i->SetEnabled(true);
            }
            if (callback) callback();
        }), ANIMATION_DURATION_ENABLE);
    return ANIMATION_DURATION_ENABLE;
}

// The second half of the reveal: fades the shield back to clear and puts out the glow that
// ShowEnableAnimation lit.
float SideMapBtnUI::ShowDisableShieldAnimation(NoParamCallback callback) {
    FadeShield(0, ANIMATION_DURATION_DIABLE);
    engine::Ref<SideMapBtnUI> self(this);
    if (auto* scheduler = Invoke::InvokeCallbackUtils::Instance)
        scheduler->Invoke(Invoke::Caller(this), NoParamCallback::Owned(this, [self, callback] {
            if (auto* b = self.Get())
                if (auto* e = b->effectImg.Get()) e->gameObject()->SetActive(false);
            if (callback) callback();
        }), ANIMATION_DURATION_DIABLE);
    return ANIMATION_DURATION_DIABLE;
}

void SideMapBtnUI::FadeShield(float alpha, float duration) {
    engine::ui::Image* s = shield.Get();
    if (!s) return;
    // Ends a fade still running on this shield, so two tweens never write its colour at once. The
    // new fade starts from the current alpha, so there is no jump. Kill finds the old fade through
    // the SetTarget call at the end.
    engine::Tweens::Kill(s);
    engine::Ref<engine::ui::Image> ref(s);
    engine::Tweens::ToAlpha(
        [ref] { return ref.Get() ? ref->color() : engine::Color{0, 0, 0, 0}; },
        [ref](engine::Color c) {
            if (auto* i = ref.Get()) i->SetColor(c);
        },
        alpha, duration)
        .SetTarget(s);
}

// The position in world space, not the offset within the parent, so it can be compared across
// differently placed parents.
engine::Vec2 SideMapBtnUI::GetPosition() const { return gameObject()->position().xy(); }

void SideMapBtnUI::UpdateEffectPosition() {
    if (auto* e = effectImg.Get()) e->gameObject()->SetPosition(gameObject()->position());
}

// A tap on a side map opens nothing; each one gives the same notice.
void SideMapBtnUI::OnClickBtn() {
    BaseButtonUI::OnClickBtn();
    PopUpUtils::ShowNotifyPopup(LocalizeUtils::GetText("default/coming_soon"));
}
