/*
 * Runs the panels for enhancing, composing and selling runes, and the image their skeleton
 * animations are drawn with. A panel is built hidden, gets its rune and callback through SetData,
 * and reports leaving through that callback. Enhancing and composing change the rune first and
 * play the clip afterwards, so a clip only decides when the outcome is shown, not what it is.
 * While it plays, a loading overlay may cover the screen; loadingShown_ remembers it, and
 * OnDisable takes it off too. Selling shares its choice of runes with the bag list, through which
 * slot taps and automatic picks also go.
 */
#include "meta/heroroom/runes/screens/RuneActionPanels.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "data/hub/BaseData.h"
#include "data/items/ItemType.h"
#include "data/runes/RuneItemData.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/core/Log.h"
#include "foundation/core/SoundManager.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/popups/PopUpUtils.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/scenes/SceneUtils.h"
#include "foundation/time/InvokeCallbackUtils.h"
#include "foundation/util/FormatUtils.h"
#include "foundation/widgets/HudTextManager.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "meta/heroroom/HeroRoomText.h"
#include "meta/heroroom/HeroRoomWallet.h"
#include "meta/heroroom/runes/RuneComposeUtils.h"
#include "meta/heroroom/runes/RuneEnhanceUtils.h"
#include "meta/heroroom/runes/RuneLevelUpPopup.h"
#include "meta/heroroom/runes/RuneSellUtils.h"
#include "meta/heroroom/runes/RuneUtils.h"
#include "meta/heroroom/runes/screens/RuneItemUI.h"
#include "meta/heroroom/runes/screens/RuneListItem.h"
#include "state/framework/StateServices.h"
#include "state/runes/Accessory.h"
#include "state/runes/RuneData.h"
#include "state/user/BaseUser.h"

using engine::Object;

namespace Rune {

namespace {
using HeroRoomText::Show;
RuneData& Bag() { return BaseUser::Instance().Accessories().RuneData(); }
constexpr engine::Vec2 kPanelPos{-215, -60}, kPanelSize{430, 340};
const engine::Color kPanelColour{0.13f, 0.15f, 0.21f, 1};

Object* PanelRoot(Object* parent, const std::string& name) { return ScreenWidgets::Panel(parent, name, kPanelSize, kPanelPos, kPanelColour); }

// The caption is looked up from key, a text key and not the text itself.
engine::ui::Button* PanelButton(Object* p, const std::string& name, const std::string& key, engine::Vec2 pos, float w,
                                std::function<void()> onClick, engine::Color c = {0.2f, 0.45f, 0.8f, 1}) {
    auto* b = ScreenWidgets::Button(p, name, LocalizeUtils::GetText(key), {w, 50}, pos, c);
    if (auto* l = ScreenWidgets::LabelOf(b->gameObject())) l->SetFontSize(19);
    b->onClick().AddListener(std::move(onClick));
    return b;
}

// Icon and number hang under one root, so hiding the root takes both away. The icon sits 40 left
// of pos and the number 20 right of it.
RunePriceView PriceView(Object* p, const std::string& name, engine::Vec2 pos) {
    RunePriceView v;
    v.root = ScreenWidgets::Stretch(p, name);
    v.icon = ScreenWidgets::Image(v.root.Get(), "Icon", {30, 30}, {pos.x - 40, pos.y}, {1, 1, 1, 1});
    v.icon->SetPreserveAspect(true);
    v.quantityLb = ScreenWidgets::Label(v.root.Get(), "Quantity", "", {90, 30}, {pos.x + 20, pos.y}, 20);
    return v;
}

void PlaySound(const char* clip) {
    if (SoundManager* s = SoundManager::Instance()) s->PlaySound(clip);
}

// The overlay that keeps taps off the panel while an outcome plays.
void ShowLoadingOverlay(bool& shown) {
    if (NxSceneManager* m = NxSceneManager::Instance()) {
        m->ShowLoading(0, 0, false);
        // Set only when there was a manager to show the overlay, so the flag says exactly whether
        // this panel has one to take back.
        shown = true;
    }
}

// Without the flag this does nothing, so the different ways out may each call it, even one after
// the other, without taking off an overlay that the panel did not put up.
void HideLoadingOverlay(bool& shown) {
    if (!shown) return;
    shown = false;
    if (NxSceneManager* m = NxSceneManager::Instance()) m->HideLoading(false);
}
} // namespace

// ---- the skeleton drawn in the UI ----

RuneSkeletonImage* RuneSkeletonImage::Create(Object* parent, const std::string& name, engine::Vec2 size, engine::Vec2 position,
                                             const std::string& skeletonPath) {
    auto* img = ScreenWidgets::Image(parent, name, size, position, {1, 1, 1, 1});
    // The picture lies over a rune cell and must not catch the taps meant for what is beneath it.
    img->SetRaycastTarget(false);
    img->SetPreserveAspect(true);
    // Stays off until LateUpdate finds a sprite to draw; an image without one would show as a
    // plain white square.
    img->SetEnabled(false);
    Object* o = img->gameObject();
    auto* skeleton = o->AddComponent<engine::SkeletonAnimation>();
    skeleton->SetSkeletonData(skeletonPath);
    auto* view = o->AddComponent<RuneSkeletonImage>();
    view->skeleton = skeleton;
    view->image = img;
    return view;
}

// Carries the skeleton's current sprite over into the UI image frame by frame, since the skeleton
// itself is not a UI graphic.
void RuneSkeletonImage::LateUpdate() {
    engine::SkeletonAnimation* s = skeleton.Get();
    engine::ui::Image* i = image.Get();
    if (!s || !i) return;
    static const std::string kNone;
    const std::string& sprite = s->enabled() ? s->currentSprite() : kNone;
    // A sprite alone is not enough: once track 0 has no entry, the last picture of a cleared clip
    // would otherwise stay on the screen.
    const bool shown = !sprite.empty() && s->GetCurrent(0) != nullptr;
    if (i->enabled() != shown) i->SetEnabled(shown);
    if (shown && i->sprite() != sprite) i->SetSprite(sprite);
}

void RunePriceView::SetData(const RewardItemData& item) {
    if (auto* i = icon.Get()) i->SetSprite(HeroRoomWallet::CurrencyIcon(static_cast<ItemType>(item.Type())));
    // A price may be stored as a negative amount; it is shown without the sign, so -500 reads 500.
    if (auto* t = quantityLb.Get()) t->SetText(std::to_string(std::abs(item.Quantity())));
}

// ---- enhancement ----

RuneEnhanceContent* RuneEnhanceContent::Create(Object* parent) {
    Object* o = PanelRoot(parent, "RuneEnhanceContent");
    auto* c = o->AddComponent<RuneEnhanceContent>();
    c->detailsLb = ScreenWidgets::Label(o, "DetailsLb", "", {410, 34}, {0, 145}, 22);
    c->itemUI = RuneItemUI::Create<RuneComposeItemUI>(o, "ItemUI", {-150, 75}, 84);
    c->skeletonAnimation = RuneSkeletonImage::Create(o, "SkeletonAnimation", {230, 230}, {-150, 75}, "rune_enhance")->skeleton;
    c->particles = RuneParticlesUI::Create(o, "Particles", {-150, 75});
    c->bonusLb = ScreenWidgets::Label(o, "BonusLb", "", {260, 30}, {70, 110}, 18);
    c->resultLb = ScreenWidgets::Label(o, "ResultLb", "", {260, 30}, {70, 75}, 22);
    // Two stat rows, at y 20 and y -12, with the present value on the left and the next level's on
    // the right. Fill blanks a row the rune has no bonus for.
    for (int i = 0; i < 2; ++i) {
        RuneEnhanceDetailsItemUI row;
        const float y = 20.0f - 32.0f * float(i);
        row.preValueLb = ScreenWidgets::Label(o, "Pre" + std::to_string(i), "", {200, 30}, {-100, y}, 17);
        row.nextValueLb = ScreenWidgets::Label(o, "Next" + std::to_string(i), "", {200, 30}, {105, y}, 17);
        c->detailsItem.push_back(row);
    }
    c->detailsSetLb = ScreenWidgets::Label(o, "DetailsSetLb", "", {410, 36}, {0, -50}, 15);
    c->spentItemsUI.push_back(PriceView(o, "Price0", {-70, -88}));
    c->spentItemsUI.push_back(PriceView(o, "Price1", {90, -88}));
    engine::Ref<RuneEnhanceContent> self(c);
    // Turns a member function into a button action that looks the panel up through its handle
    // first, so a tap that arrives after the panel is gone does nothing.
    auto call = [self](void (RuneEnhanceContent::*m)()) {
        return [self, m] {
            if (auto* s = self.Get()) (s->*m)();
        };
    };
    c->enhanceOnceBtn = PanelButton(o, "BtnEnhance", "rune/btn_enhance", {-140, -138}, 125, call(&RuneEnhanceContent::OnClickEnhanceBtn), {0.2f, 0.6f, 0.3f, 1});
    c->enhanceAllBtn = PanelButton(o, "BtnEnhanceAll", "rune/btn_enhance_all", {0, -138}, 140, call(&RuneEnhanceContent::OnClickEnhanceAllBtn));
    // Shares its place with the enhance-all button, so one of the two must be hidden whenever the
    // other shows; isMultiEnhance decides which.
    c->stopMultiEnhanceGo = PanelButton(o, "BtnStop", "rune/btn_stop", {0, -138}, 140, call(&RuneEnhanceContent::OnClickStopMultiEnhanceBtn),
                                        {0.7f, 0.25f, 0.2f, 1})->gameObject();
    PanelButton(o, "BtnExit", "button/btnback", {145, -138}, 110, call(&RuneEnhanceContent::OnClickExitBtn), {0.3f, 0.3f, 0.36f, 1});
    c->stopMultiEnhanceGo->SetActive(false);
    o->SetActive(false);
    return c;
}

void RuneEnhanceContent::SetData(Data::RuneItem* rune, RuneCallback cb, int hero) {
    callback = std::move(cb);
    data = rune;
    heroId = hero;
    // Without a rune the callback and the hero are still replaced, but the widgets keep what they
    // showed.
    if (!rune) return;
    // The outcome text belongs to the rune shown before. It is cleared here and not in Fill,
    // because ShowResult writes the text and then calls Fill, which would wipe it.
    if (auto* t = resultLb.Get()) t->SetText("");
    Fill();
}

// Redraws the panel from the rune's present state. It runs when a rune is set and again when an
// outcome is shown, because level, chance and price may differ after an attempt.
void RuneEnhanceContent::Fill() {
    Data::RuneItem* rune = data;
    if (!rune) return;
    const int top = StateServices::Limits().LimitMaxEnhanceRune;
    if (auto* t = detailsLb.Get())
        t->SetText(FormatUtils::Format("<color=lime>+{0}</color> {1} ({2} <color=lime>{3}/{4}</color>)",
                                       {rune->Level, LocalizeUtils::GetRuneName(rune->Id), LocalizeUtils::GetText("gameplay/level"), rune->Level, top}));
    chance = RuneEnhanceUtils::GetChance(*rune);
    if (auto* t = bonusLb.Get())
        t->SetText(LocalizeUtils::GetFormattedText("rune/rune_enhance_rate", HeroRoomText::Shortest(chance), HeroRoomText::Shortest(rune->EnhanceRatioBonus)));
    auto record = RuneUtils::GetRuneRecord(rune->Id);
    const std::vector<StatValueItem> now = record ? record->GetBonus(rune->Star, rune->Level) : std::vector<StatValueItem>{};
    const std::vector<StatValueItem> next = record ? record->GetBonus(rune->Star, rune->Level + 1) : std::vector<StatValueItem>{};
    for (size_t i = 0; i < detailsItem.size(); ++i) {
        // A row beyond the rune's bonuses is emptied, or it would go on showing the stat of an
        // earlier rune.
        if (i >= now.size()) {
            detailsItem[i].SetData("", "");
            continue;
        }
        // At the limit there is no next level, so the right side reads "--" whatever the table
        // gave for one level more. With a limit of 10, a rune at 9 shows the bonus of level 10 and
        // a rune at 10 shows the dashes.
        const std::string after = rune->Level >= top ? "--" : (i < next.size() ? RuneUtils::GetEnhanceDetails(next[i], "#00FF00FF") : "");
        detailsItem[i].SetData(RuneUtils::GetEnhanceDetails(now[i], ""), after);
    }
    // Without a record the line keeps its former text. With one, the bonuses follow the heading
    // after a tab, parted by commas.
    if (auto* t = detailsSetLb.Get(); t && record) {
        std::string set = LocalizeUtils::GetFormattedText("rune/rune_setof", HeroRoomText::Shortest(record->NumberBonus())) + "\t";
        bool first = true;
        for (const StatValueItem& b : record->GetBonusSet()) {
            set += (first ? "" : ",") + RuneUtils::GetDetailsSet(b);
            first = false;
        }
        t->SetText(set);
    }
    spentItem = RuneEnhanceUtils::GetPrice(*rune);
    for (size_t i = 0; i < spentItemsUI.size(); ++i) {
        // A price of one entry hides the second view, and no price at all hides both.
        const bool shown = spentItem && i < spentItem->size();
        Show(spentItemsUI[i].root.Get(), shown);
        if (shown) spentItemsUI[i].SetData((*spentItem)[i]);
    }
    if (itemUI) itemUI->SetData(rune, nullptr, -1);
    // The buttons are set from isMultiEnhance again, so a redraw in the middle of a series keeps
    // the stop button up and the single attempt blocked.
    Show(stopMultiEnhanceGo.Get(), isMultiEnhance);
    if (auto* b = enhanceAllBtn.Get()) b->gameObject()->SetActive(!isMultiEnhance);
    SceneUtils::SetStateButton(enhanceOnceBtn.Get(), !isMultiEnhance, engine::Color::White());
    // The same rune is also on show in the bag list and the menu, which must follow its new level.
    if (runeListItem) runeListItem->ReloadItemData(rune);
    if (_runeMenuContent) _runeMenuContent->ReloadRuneInfo();
}

void RuneEnhanceContent::OnEnable() {
    engine::SkeletonAnimation* s = skeletonAnimation.Get();
    if (!s) return;
    // A series of attempts leaves the speed at 2, which would make the idle loop run too fast.
    s->timeScale = 1;
    s->SetEnabled(true);
    // While an outcome is still to be shown, the idle loop is queued behind its clip; otherwise it
    // replaces whatever is on the track at once.
    if (isUpdateAnimation) {
        s->AddAnimation(0, idle_enhance, true);
        isUpdateAnimation = false;
    } else {
        s->ClearTrack(0);
        s->SetAnimation(0, idle_enhance, true);
    }
}

void RuneEnhanceContent::OnClickEnhanceBtn() {
    if (isProcess) return;
    // Must be set before the attempt: without a clip, EndOutcome runs inside Attempt and clears
    // the mark, and setting it afterwards would block the button for good.
    isProcess = true;
    // Ends a running series first, so that this attempt gets the sound and the speed of a single
    // one.
    OnClickStopMultiEnhanceBtn();
    // The busy mark stays until the outcome's animation ends.
    if (!Attempt(true)) isProcess = false;
}

// Makes the attempt and starts showing its outcome. True means that an attempt took place, even a
// failed one; false means that it was refused and nothing plays.
bool RuneEnhanceContent::Attempt(bool withLoading) {
    const RuneEnhanceResult r = RuneEnhanceUtils::Enhance(data, true);
    if (r == RuneEnhanceResult::Refused) {
        // A refusal ends the series, or the next step would run into the same refusal.
        if (isMultiEnhance) OnClickStopMultiEnhanceBtn();
        return false;
    }
    // Comes before ShowOutcome, which without a clip calls EndOutcome at once: the flag must be
    // set by then, or the overlay would go up afterwards with nothing left to take it off.
    if (withLoading) ShowLoadingOverlay(loadingShown_);
    ShowOutcome(r == RuneEnhanceResult::Success);
    // A rune at the highest enhancement is celebrated once the rating prompt is due.
    if (r == RuneEnhanceResult::Success && data && RuneLevelUpPopup::CheckShow(*data) && isMultiEnhance) OnClickStopMultiEnhanceBtn();
    return true;
}

void RuneEnhanceContent::ShowOutcome(bool success) {
    lastSuccess_ = success;
    // Marks a result that is decided but not yet shown; ShowResult clears it, and OnDisable looks
    // at it when the panel is left early.
    isUpdateAnimation = true;
    if (success && heroContent) heroContent->ReloadData();
    if (success) PlaySound(isMultiEnhance ? "ui/rune_enhance_multi_success" : "ui/rune_enhance_success");
    else PlaySound(isMultiEnhance ? "ui/rune_enhance_multi_fail" : "ui/rune_enhance_fail");
    if (auto* p = particles.Get()) p->Play(success ? PARTICLES_SUCCESS : PARTICLES_FAILURE);
    engine::SkeletonAnimation* s = skeletonAnimation.Get();
    std::shared_ptr<engine::TrackEntry> entry;
    if (s) {
        // A series plays its clips at double speed, a single attempt at normal speed.
        s->timeScale = isMultiEnhance ? 2.0f : 1.0f;
        s->SetEnabled(true);
        s->ClearTrack(0);
        entry = s->SetAnimation(0, success ? enhance_success : enhance_failure, false);
    }
    if (!entry) {
        // No clip to show it with: the result at once.
        ShowResult();
        EndOutcome();
        return;
    }
    engine::Ref<RuneEnhanceContent> self(this);
    // The handlers run after this function has returned, so their flags live on the heap and
    // belong to this one clip; a new attempt gets new ones. The event brings up the result during
    // the clip, and the end of the clip frees the panel.
    auto heard = std::make_shared<bool>(false), ended = std::make_shared<bool>(false);
    entry->onEvent = [self, heard](engine::TrackEntry&, const engine::SkeletonEvent& ev) {
        if (*heard) return;  // the first event only
        *heard = true;
        if (auto* c = self.Get(); c && ev.name == "set_data_enhance") c->ShowResult();
    };
    entry->onComplete = [self, ended](engine::TrackEntry&) {
        if (*ended) return;
        *ended = true;
        if (auto* c = self.Get()) c->EndOutcome();
    };
}

void RuneEnhanceContent::ShowResult() {
    // Cleared first of all, so the same outcome is not shown a second time when the panel is
    // hidden.
    isUpdateAnimation = false;
    if (auto* t = resultLb.Get()) {
        t->SetText(LocalizeUtils::GetText(lastSuccess_ ? "rune/enhance_success" : "rune/enhance_failure"));
        t->SetColor(lastSuccess_ ? engine::Color{0.4f, 1, 0.45f, 1} : engine::Color{1, 0.45f, 0.4f, 1});
    }
    Fill();
}

// Ends the busy time of an attempt: the single button answers again and the overlay comes off.
// With nothing running it has no effect, so OnDisable can call it without a check.
void RuneEnhanceContent::EndOutcome() {
    isProcess = false;
    HideLoadingOverlay(loadingShown_);
}

void RuneEnhanceContent::OnClickEnhanceAllBtn() {
    isMultiEnhance = true;
    Show(stopMultiEnhanceGo.Get(), true);
    if (auto* b = enhanceAllBtn.Get()) b->gameObject()->SetActive(false);
    SceneUtils::SetStateButton(enhanceOnceBtn.Get(), false, engine::Color::White());
    // Drops a series already under way, since two of them side by side would make twice the
    // attempts.
    Invoke::InvokeProxy::Iinvoke().CancelInvoke(Invoke::Caller(this));
    // The first step has no delay; the following ones come at the fixed interval until the series
    // is stopped.
    Invoke::InvokeProxy::Iinvoke().InvokeRepeating(this, &RuneEnhanceContent::RepeatStep, 0.0f, MULTI_ENHANCE_INTERVAL);
}

// Asks before each attempt whether the rune can still be enhanced, as the attempt before may have
// used up the means or reached the limit.
void RuneEnhanceContent::RepeatStep() {
    if (!RuneEnhanceUtils::CheckCanEnhance(data, true)) {
        OnClickStopMultiEnhanceBtn();
        return;
    }
    // No overlay during a series, because it would keep the player from tapping the stop button.
    Attempt(false);
}

// Serves the stop button and also the other places that end a series: a single attempt, a refusal
// and a step that finds nothing more to do. It cancels the coming steps, but a clip already
// playing runs on.
void RuneEnhanceContent::OnClickStopMultiEnhanceBtn() {
    isMultiEnhance = false;
    Show(stopMultiEnhanceGo.Get(), false);
    if (auto* b = enhanceAllBtn.Get()) b->gameObject()->SetActive(true);
    SceneUtils::SetStateButton(enhanceOnceBtn.Get(), true, engine::Color::White());
    Invoke::InvokeProxy::Iinvoke().CancelInvoke(Invoke::Caller(this));
    isUpdateAnimation = false;
}

void RuneEnhanceContent::OnClickExitBtn() {
    // Only reports the wish to leave; showing another panel is up to the owner of the callback.
    if (callback) callback(RuneCallbackType::Menu, data);
}

void RuneEnhanceContent::OnDisable() {
    if (auto* s = skeletonAnimation.Get()) {
        s->ClearTrack(0);
        s->SetEnabled(false);
    }
    // Must be false before ShowResult below, whose Fill sets the buttons from it; otherwise the
    // panel would come back with the stop button and no series.
    isMultiEnhance = false;
    // Without this the repeating step would go on making attempts, and paying for them, while the
    // panel is hidden.
    Invoke::InvokeProxy::Iinvoke().CancelInvoke(Invoke::Caller(this));
    // An outcome cut short by leaving the panel still shows its result and frees the screen.
    if (isUpdateAnimation) ShowResult();
    EndOutcome();
}

// ---- composition ----

RuneComposeContent* RuneComposeContent::Create(Object* parent) {
    Object* o = PanelRoot(parent, "RuneComposeContent");
    auto* c = o->AddComponent<RuneComposeContent>();
    c->nameLb = ScreenWidgets::Label(o, "NameLb", "", {410, 34}, {0, 145}, 22);
    c->detailsLb = ScreenWidgets::Label(o, "DetailsLb", "", {410, 44}, {0, 108}, 16);
    // One cell for each rune needed, 100 apart from x -150 on, so index 1 sits at -50.
    for (int i = 0; i < RuneComposeUtils::MATERIAL_COUNT; ++i)
        c->items.push_back(RuneItemUI::Create<RuneComposeItemUI>(o, "Material" + std::to_string(i), {-150.0f + 100 * float(i), 35}, 80));
    ScreenWidgets::Label(o, "Arrow", "=", {40, 40}, {140, 35}, 30);
    c->resultItem = RuneItemUI::Create<RuneComposeItemUI>(o, "Result", {150, -55}, 90);
    c->skeletonAnimation = RuneSkeletonImage::Create(o, "SkeletonAnimation", {230, 230}, {150, -55}, "rune_compose")->skeleton;
    c->particles = RuneParticlesUI::Create(o, "Particles", {150, -55});
    ScreenWidgets::Label(o, "ResultTitle", LocalizeUtils::GetText("rune/compose_result"), {200, 30}, {0, -55}, 20);
    c->composeImg = ScreenWidgets::Image(o, "ComposeImg", {30, 30}, {-170, -95}, {1, 1, 1, 1});
    c->composeImg->SetPreserveAspect(true);
    c->composePriceLb = ScreenWidgets::Label(o, "ComposePriceLb", "", {100, 30}, {-110, -95}, 20);
    engine::Ref<RuneComposeContent> self(c);
    c->button = PanelButton(o, "BtnCompose", "rune/btn_compose", {-80, -138}, 150, [self] {
        if (auto* s = self.Get()) s->OnClickComposeBtn();
    }, {0.2f, 0.6f, 0.3f, 1});
    PanelButton(o, "BtnExit", "button/btnback", {120, -138}, 120, [self] {
        if (auto* s = self.Get()) s->OnClickExitBtn();
    }, {0.3f, 0.3f, 0.36f, 1});
    o->SetActive(false);
    return c;
}

// Three or more runes found make the button live; two or fewer leave it grey.
void RuneComposeContent::SetStateBtn(int numberCompose) { SceneUtils::SetStateButton(button.Get(), numberCompose > 2, engine::Color::White()); }

void RuneComposeContent::SetData(Data::RuneItem* rune, RuneCallback cb, int hero) {
    callback = std::move(cb);
    data = rune;
    heroId = hero;
    if (!rune) return;
    if (auto* t = detailsLb.Get()) t->SetText(LocalizeUtils::GetFormattedText("rune/rune_compose_details", RuneComposeUtils::MATERIAL_COUNT));
    if (auto* t = nameLb.Get()) t->SetText("<color=lime>+" + std::to_string(rune->Level) + "</color> " + LocalizeUtils::GetRuneName(rune->Id));
    listCompose = RuneComposeUtils::GetMaterial(rune);
    SetStateBtn(int(listCompose.size()));
    // Found runes fill the slots from the left. A slot left over gets no rune, only the wanted one
    // as temporary data, so with two found, slots 0 and 1 hold real runes and the later ones do
    // not.
    for (size_t i = 0; i < items.size(); ++i) {
        if (i < listCompose.size()) {
            // Takes away the temporary rune that an earlier call may have left in this slot.
            items[i]->SetTempData(nullptr);
            items[i]->SetData(listCompose[i], nullptr, int(i));
        } else {
            items[i]->SetTempData(rune);
            items[i]->SetData(nullptr, nullptr, -1);
        }
    }
    PlayIdle(int(listCompose.size()));
    resultCompose = RuneComposeUtils::GetResult(*rune);
    // The cell is given the address of resultCompose, which is why the result is kept in a member:
    // a local copy would be gone once this call returns.
    resultItem->SetTempData(&resultCompose);
    // Until enough runes are found the result cell holds only the temporary data; with enough it
    // gets the result as its rune.
    if (listCompose.size() < size_t(RuneComposeUtils::MATERIAL_COUNT)) resultItem->SetData(nullptr, nullptr, -1);
    else resultItem->SetData(&resultCompose, nullptr, -1);
    // Without a price the icon and the number are hidden, and OnClickComposeBtn does nothing.
    spentItem = RuneComposeUtils::GetPrice(*rune);
    Show(composePriceLb.Get() ? composePriceLb.Get()->gameObject() : nullptr, spentItem.has_value());
    Show(composeImg.Get() ? composeImg.Get()->gameObject() : nullptr, spentItem.has_value());
    if (spentItem) {
        if (auto* t = composePriceLb.Get()) t->SetText(std::to_string(spentItem->Quantity()));
        if (auto* i = composeImg.Get()) i->SetSprite(HeroRoomWallet::CurrencyIcon(static_cast<ItemType>(spentItem->Type())));
    }
}

void RuneComposeContent::OnClickComposeBtn() {
    // Checks again what the button's state already tells, so a tap that comes through anyway
    // cannot start with too few runes or without a price.
    if (listCompose.size() < size_t(RuneComposeUtils::MATERIAL_COUNT) || !spentItem) return;
    const RuneComposeResult r = RuneComposeUtils::Compose(data);
    if (r == RuneComposeResult::CannotPay) {
        PopUpUtils::ShowRequirePopup(LocalizeUtils::GetText("popup/require_buy_crystal"), PopUpUtils::BoolCallback([](bool yes) {
            if (yes) SceneUtils::GoToShop(1);
        }));
        return;
    }
    if (r != RuneComposeResult::Done) return;
    PlaySound("ui/rune_compose_star");
    // Stays grey until the next SetData counts the runes again, so the tap cannot be repeated
    // during the merge.
    SceneUtils::SetStateButton(button.Get(), false, engine::Color::White());
    ShowLoadingOverlay(loadingShown_);
    // Takes the rune as it is after composing in place of the forecast from GetResult; PlayMerge
    // picks its clip by the star found here.
    resultCompose = *data;
    if (callback) callback(RuneCallbackType::ComposeComplete, data);
    // Set after the callback on purpose: if the owner answers with SetData, PlayIdle would use the
    // mark up too early. Left standing, it makes the next PlayIdle queue its loop behind the merge
    // instead of cutting it off.
    isUpdateAnimation = true;
    // The material cells let go of the runes that went into the merge before its clip starts.
    for (RuneComposeItemUI* cell : items) {
        cell->SetTempData(nullptr);
        cell->SetData(nullptr, nullptr, -1);
    }
    PlayMerge();
}

void RuneComposeContent::PlayIdle(int materials) {
    engine::SkeletonAnimation* s = skeletonAnimation.Get();
    if (!s || materials <= 0) return;
    // The loop is chosen by the number of runes, so two play idle_before_compose_2; more runes
    // than slots use the clip of the full set.
    const std::string name = "idle_before_compose_" + std::to_string(std::min(materials, RuneComposeUtils::MATERIAL_COUNT));
    s->timeScale = 1;
    s->SetEnabled(true);
    if (isUpdateAnimation) {
        s->AddAnimation(0, name, true);
        isUpdateAnimation = false;
    } else {
        s->ClearTrack(0);
        s->SetAnimation(0, name, true);
    }
}

void RuneComposeContent::PlayMerge() {
    if (auto* p = particles.Get()) p->Play(PARTICLES_MERGE);
    // The clip names count stars from one and the Star field from zero: Star 1 plays
    // compose_2_star. The limit is shifted in the same way, so a limit of 5 makes 6 the top name.
    const int star = resultCompose.Star + 1;
    const int top = StateServices::Limits().LimitMaxStarRune + 1;
    engine::SkeletonAnimation* s = skeletonAnimation.Get();
    std::shared_ptr<engine::TrackEntry> entry;
    if (s) {
        s->SetEnabled(true);
        // Outside the range from 2 to top there is no merge clip, entry stays empty and the rune
        // is shown at once below. The idle clip that follows is clamped instead: Star 0 gives 1,
        // which skips the merge and queues idle_after_compose_2_star.
        if (star >= 2 && star <= top) entry = s->SetAnimation(0, "compose_" + std::to_string(star) + "_star", false);
        s->AddAnimation(0, "idle_after_compose_" + std::to_string(std::clamp(star, 2, top)) + "_star", false);
    }
    if (!entry) {
        // No clip to show it with: the new rune at once.
        resultItem->SetData(&resultCompose, nullptr, -1);
        HideLoadingOverlay(loadingShown_);
        return;
    }
    engine::Ref<RuneComposeContent> self(this);
    // Shared with the handler because it outlives this call, and made anew for each merge.
    auto heard = std::make_shared<bool>(false);
    entry->onEvent = [self, heard](engine::TrackEntry&, const engine::SkeletonEvent& ev) {
        auto* c = self.Get();
        if (!c || *heard) return;  // the first event only
        *heard = true;
        if (ev.name == "set_data_compose") {
            c->resultItem->SetData(&c->resultCompose, nullptr, -1);
            if (auto* p = c->particles.Get()) p->Play(PARTICLES_RESULT);
        }
        // The overlay comes off with the first event whatever its name, before the clip has ended.
        HideLoadingOverlay(c->loadingShown_);
    };
}

void RuneComposeContent::OnDisable() {
    // A merge cut short by leaving the panel frees the screen.
    HideLoadingOverlay(loadingShown_);
}

void RuneComposeContent::OnClickExitBtn() {
    if (callback) callback(RuneCallbackType::Menu, data);
}

// ---- selling ----

RuneSellRunesContent* RuneSellRunesContent::Create(Object* parent, RuneListItem* list) {
    Object* o = PanelRoot(parent, "RuneSellRunesContent");
    auto* c = o->AddComponent<RuneSellRunesContent>();
    c->runeListUI = list;
    // Links the two both ways: the list can pass its taps on to this panel, and the panel chooses
    // runes through the list.
    if (list) list->sellRuneContent = c;
    ScreenWidgets::Label(o, "Title", LocalizeUtils::GetText("rune/sell_title"), {410, 34}, {0, 145}, 22);
    engine::Ref<RuneSellRunesContent> self(c);
    // Four slots to a line: index 5 falls into the second line at x -50, y -15.
    for (int i = 0; i < SELL_SLOTS; ++i) {
        auto* cell = RuneItemUI::Create<RuneSellItemUI>(o, "Slot" + std::to_string(i), {-150.0f + 100 * float(i % 4), 80.0f - 95 * float(i / 4)}, 80);
        c->ItemsUI.push_back(cell);
    }
    ScreenWidgets::Label(o, "QuantityTitle", LocalizeUtils::GetText("rune/sell_total"), {160, 30}, {-110, -90}, 20);
    auto* icon = ScreenWidgets::Image(o, "CrystalIcon", {30, 30}, {0, -90}, {1, 1, 1, 1});
    icon->SetSprite(HeroRoomWallet::CurrencyIcon(ItemType::Crystal));
    icon->SetPreserveAspect(true);
    c->quantityLb = ScreenWidgets::Label(o, "QuantityLb", "0", {120, 30}, {70, -90}, 22);
    c->_autoSelectButton = PanelButton(o, "BtnAutoSelect", "rune/btn_auto_select", {-135, -138}, 140, [self] {
        if (auto* s = self.Get()) s->OnClickAutoSelectButtonClick();
    });
    c->sellButton = PanelButton(o, "BtnSell", "rune/btn_sell", {20, -138}, 120, [self] {
        if (auto* s = self.Get()) s->OnClickBtnSell();
    }, {0.75f, 0.55f, 0.15f, 1});
    PanelButton(o, "BtnExit", "button/btnback", {150, -138}, 100, [self] {
        if (auto* s = self.Get()) s->OnClickBtnExit();
    }, {0.3f, 0.3f, 0.36f, 1});
    o->SetActive(false);
    return c;
}

void RuneSellRunesContent::SetData(Data::RuneItem* rune, RuneCallback cb, int hero) {
    callback = std::move(cb);
    data = rune;
    heroId = hero;
    // The list must allow several marks before a rune is chosen below; OnDisable turns this off
    // again.
    SetCanMultiChoice(true);
    runes.clear();
    quantity = 0;
    for (size_t i = 0; i < ItemsUI.size(); ++i) {
        ItemsUI[i]->ResetData();
        ItemsUI[i]->SetDataIndex(int(i));
    }
    // The given rune is chosen by way of the list instead of being written into a slot here, so a
    // first choice takes the same path as a later one. After a sale there is no rune and the slots
    // stay empty.
    if (runeListUI && rune) runeListUI->SetOnClickItem(rune);
    ShowQuantity();
    SceneUtils::SetStateButton(_autoSelectButton.Get(), CanAutoSelect(), engine::Color::White());
}

void RuneSellRunesContent::SetCanMultiChoice(bool on) {
    if (runeListUI) runeListUI->SetCanMultiSelect(on);
}

bool RuneSellRunesContent::CheckFullSlot() const { return runes.size() >= ItemsUI.size(); }

bool RuneSellRunesContent::CanAutoSelect() const {
    // With all places taken the difference is 0 and the candidates are not even looked up.
    return _maxSellSlots - int(runes.size()) > 0 && !RuneSellUtils::GetAutoSelectCandidates(runes).empty();
}

void RuneSellRunesContent::ShowQuantity() {
    if (auto* t = quantityLb.Get()) t->SetText(std::to_string(quantity));
}

void RuneSellRunesContent::Deselect(Data::RuneItem* rune) {
    runes.erase(std::remove(runes.begin(), runes.end(), rune), runes.end());
    // Asks for the price again instead of keeping it with the slot, so the sum holds only while a
    // chosen rune's price stays the same. It is kept from going below zero.
    quantity = std::max(0, quantity - RuneSellUtils::GetSellPrice(rune));
    ShowQuantity();
    SceneUtils::SetStateButton(_autoSelectButton.Get(), CanAutoSelect(), engine::Color::White());
}

// Turns a tap into choosing or releasing the rune. refresh may be empty; it hears false only when
// the player declines to take off a worn rune.
void RuneSellRunesContent::OnClickItem(Data::RuneItem* rune, std::function<void(bool, Data::RuneItem*)> refresh) {
    if (!rune) {
        if (refresh) refresh(true, rune);
        return;
    }
    // A rune worn on any set page must come off first. The choice waits for the player's answer,
    // and the panel is looked up again then because it may have gone in the meantime.
    if (Bag().CheckExistsRuneEquipAnySet(rune)) {
        engine::Ref<RuneSellRunesContent> self(this);
        PopUpUtils::ShowRequirePopup(LocalizeUtils::GetText("rune/notify_unequip_all_rune"), PopUpUtils::BoolCallback([self, rune, refresh](bool yes) {
            if (refresh) refresh(yes, rune);
            auto* s = self.Get();
            if (!yes || !s) return;
            // Must happen before the repeated call below, which would otherwise find the rune
            // still worn and ask the same question again.
            Bag().UnEquipRuneAllSet(rune);
            Bag().UpdateCacheHeroRunes();
            s->OnClickItem(rune, refresh);
        }), LocalizeUtils::GetText("popup/title_require"), LocalizeUtils::GetText("button/btnno"), LocalizeUtils::GetText("rune/unequip_all_name"));
        return;
    }
    // A rune already in a slot is released by a second tap; any other goes into the first empty
    // slot.
    auto held = std::find_if(ItemsUI.begin(), ItemsUI.end(), [rune](RuneSellItemUI* s) { return s->GetData() == rune; });
    if (held != ItemsUI.end()) {
        (*held)->ResetData();
        Deselect(rune);
    } else {
        auto empty = std::find_if(ItemsUI.begin(), ItemsUI.end(), [](RuneSellItemUI* s) { return !s->GetData(); });
        if (empty != ItemsUI.end()) {
            engine::Ref<RuneSellRunesContent> self(this);
            (*empty)->SetData(rune, [self](Data::RuneItem* r, int) {
                // A tap on a filled slot goes through the list as well, so that the list can keep
                // its mark in step with the slot.
                if (auto* s = self.Get(); s && s->runeListUI) s->runeListUI->SetOnClickItem(r);
            }, int(empty - ItemsUI.begin()));
            if (std::find(runes.begin(), runes.end(), rune) == runes.end()) runes.push_back(rune);
            quantity += RuneSellUtils::GetSellPrice(rune);
        }
    }
    if (refresh) refresh(true, rune);
    ShowQuantity();
}

void RuneSellRunesContent::OnClickAutoSelectButtonClick() {
    Log::Error("Auto-Select");
    // The remaining places limit the picks: with a maximum of 8 and 6 chosen, the first two
    // candidates are taken.
    int free = _maxSellSlots - int(runes.size());
    if (free >= 1) {
        for (Data::RuneItem* r : RuneSellUtils::GetAutoSelectCandidates(runes)) {
            if (free < 1) break;
            if (runeListUI) runeListUI->HandleOnClick(r, -1);
            --free;
        }
    }
    SceneUtils::SetStateButton(_autoSelectButton.Get(), CanAutoSelect(), engine::Color::White());
}

void RuneSellRunesContent::OnClickBtnSell() {
    if (runes.empty() || quantity <= 0) return;
    // A choice worth a warning is sold only after a yes. Sell then works on the runes as they are
    // chosen at the time of the answer.
    if (RuneSellUtils::CheckWarningSell(runes)) {
        engine::Ref<RuneSellRunesContent> self(this);
        PopUpUtils::ShowRequirePopup(LocalizeUtils::GetText("rune/notify_warning_sell_rune"), PopUpUtils::BoolCallback([self](bool yes) {
            if (auto* s = self.Get(); s && yes) s->Sell();
        }));
        return;
    }
    Sell();
}

void RuneSellRunesContent::Sell() {
    const int paid = RuneSellUtils::SellRunes(runes);
    // Nothing paid counts as no sale: the choice stays as it was and the owner is not told.
    if (paid <= 0) return;
    if (auto* hud = HudTextManager::Instance())
        hud->ShowGiftText("+" + std::to_string(paid) + " " + LocalizeUtils::GetText("worldmap/crystal_name"), {0, 0}, 150, 1);
    // The sold runes are gone from the bag: the list's cells let go of them before anything
    // below touches a cell.
    runes.clear();
    if (runeListUI) runeListUI->ReloadData();
    // Resets slots, sum and buttons while handing back the same callback and hero, so the panel is
    // ready for another sale.
    SetData(nullptr, callback, heroId);
    // Told last, when neither the list nor the slots hold a sold rune any more, since the owner
    // may redraw in answer.
    if (callback) callback(RuneCallbackType::SellComplete, nullptr);
}

void RuneSellRunesContent::OnClickBtnExit() {
    if (callback) callback(RuneCallbackType::Exit, data);
}

// However the panel is left, the list goes back to a single choice.
void RuneSellRunesContent::OnDisable() { SetCanMultiChoice(false); }

} // namespace Rune
