/*
 * Builds and drives the view where a player picks a rune, adds dust for better odds and tries to
 * enhance it. A pick reaches HandleSelectedRuneOnClick, which sets runeSelect, the state the later
 * steps rest on; the dust buttons change two counters and recompute chance and cost through
 * UpdateInfoUpgrade. EnhanceClick settles the attempt in EnhanceSupport first, then PlayResult
 * shows the outcome: OnSetDataEnhance redraws the rune and OnResultComplete unlocks the view. In
 * between, isProcess bars picks, dust taps and a second attempt. PanelInfoRune displays the two
 * levels, opens the picker and scrolls the stat texts.
 */
#include "liveops/events/enhance/EnhanceRuneContent.h"

#include <algorithm>

#include "data/hub/BaseData.h"
#include "data/hub/PathImageUtils.h"
#include "data/runes/RuneItemData.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/core/SoundManager.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "meta/heroroom/runes/RuneEnhanceUtils.h"
#include "meta/heroroom/runes/RuneUtils.h"
#include "meta/heroroom/runes/screens/PanelSelectRuneController.h"
#include "meta/heroroom/runes/screens/RuneActionPanels.h"
#include "meta/heroroom/runes/screens/RuneItemUI.h"
#include "meta/heroroom/runes/screens/RunePreviewInfo.h"
#include "meta/shop/rewards/RewardScenes.h"
#include "state/framework/StateServices.h"
#include "state/runes/Accessory.h"
#include "state/runes/RuneData.h"
#include "state/user/BaseUser.h"

using engine::Object;
namespace ui = engine::ui;

namespace {

std::string T(const std::string& key) { return LocalizeUtils::GetText(key); }

// Null while the rune table is not loaded, so callers test the result before reading it. The
// pointer does not own the row.
const RuneItemData* KindRow(const Data::RuneItem& rune) {
    auto& data = BaseData::Instance();
    if (!data.HasLocalData(LocalDataType::RuneItem)) return nullptr;
    return data.GetLocalData<RuneItemData>(LocalDataType::RuneItem, rune.Id).get();
}

int MaxLevel() { return StateServices::Limits().LimitMaxEnhanceRune; }

engine::ui::Button* SmallButton(Object* parent, const std::string& name, const std::string& text, engine::Vec2 size, engine::Vec2 pos,
                                engine::Color c) {
    auto* b = ScreenWidgets::Button(parent, name, text, size, pos, c);
    if (auto* l = ScreenWidgets::LabelOf(b->gameObject())) l->SetFontSize(20);
    return b;
}

// A scroll area of `size` whose content holds one text; the content grows with the text.
ui::ScrollRect* TextArea(Object* parent, const std::string& name, engine::Vec2 size, engine::Vec2 position, ui::Text** text) {
    Object* viewport = Object::Create(name, parent);
    ui::RectTransform::Of(viewport)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    viewport->AddComponent<ui::Image>()->SetColor({0, 0, 0, 0.2f});
    viewport->AddComponent<ui::RectMask2D>();
    auto* sr = viewport->AddComponent<ui::ScrollRect>();
    sr->SetHorizontal(false);
    sr->SetMovementType(ui::MovementType::Clamped);
    Object* content = Object::Create("Content", viewport);
    // Anchored and pivoted at the top edge, so when SetText makes the content taller it grows
    // downwards and the first line stays in place.
    ui::RectTransform::Of(content)->Set({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, size);
    sr->SetContent(ui::RectTransform::Of(content));
    sr->SetViewport(ui::RectTransform::Of(viewport));
    *text = ScreenWidgets::Label(content, "Text", "", {size.x - 12, size.y}, {0, 0}, 18);
    // Stretched over the content with 12 units less width, so the text box follows each height
    // SetText gives the content.
    ui::RectTransform::Of((*text)->gameObject())->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-12, 0});
    (*text)->SetAlignment(ui::TextAnchor::UpperLeft);
    return sr;
}

void PlaySound(const char* clip) {
    if (SoundManager* s = SoundManager::Instance()) s->PlaySound(clip);
}

} // namespace

// ---- rune panel ----

PanelInfoRune* PanelInfoRune::Create(Object* parent) {
    Object* o = ScreenWidgets::Panel(parent, "PanelInfoRune", {420, 470}, {-228, 0}, {0.16f, 0.14f, 0.12f, 1});
    auto* p = o->AddComponent<PanelInfoRune>();
    engine::Ref<PanelInfoRune> self(p);
    auto* add = SmallButton(o, "BtnAddRune", "+  " + T("event/enhance_choose_rune"), {300, 120}, {0, 0}, {0.35f, 0.3f, 0.5f, 1});
    ScreenWidgets::OnClick(add, p, &PanelInfoRune::AddRuneClick);
    p->goAddRuneBtn = add->gameObject();
    // Builds one level's block around height y; `next` decides which set of members receives the
    // cell, the text, the scroll area and the root object that is switched on and off.
    auto level = [&](const std::string& name, const std::string& title, float y, bool next) {
        Object* g = ScreenWidgets::Stretch(o, name);
        ScreenWidgets::Label(g, "Title", T(title), {380, 28}, {0, y + 92}, 20);
        auto* cell = Rune::RuneItemUI::Create(g, next ? "NextRuneUI" : "CurrRuneUI", {-140, y}, 110);
        ui::Text* text = nullptr;
        ui::ScrollRect* area = TextArea(g, next ? "DetailsScroller2" : "DetailsScroller1", {230, 140}, {62, y}, &text);
        (next ? p->nextRuneUI : p->currRuneUI) = cell;
        (next ? p->nextInfo : p->currInfo) = text;
        (next ? p->detailsScroller2 : p->detailsScroller1) = area;
        (next ? p->goNextRuneInfo : p->goCurrRuneInfo) = g;
    };
    level("CurrRuneInfo", "event/enhance_current_level", 100, false);
    level("NextRuneInfo", "event/enhance_next_level", -130, true);
    // A child of the current level's block, so it appears and hides with it. Its y of -15 is the
    // middle between the two cells at 100 and -130.
    auto* arrow = ScreenWidgets::Label(p->goCurrRuneInfo.Get(), "Arrow", "\u25BC", {60, 50}, {-140, -15}, 34);
    arrow->SetColor({0.95f, 0.8f, 0.3f, 1});
    p->ResetUI();
    return p;
}

// Changes visibility alone: the texts, nextRune and any running scroll stay as they were until
// ShowInfoRune renews them for the next rune.
void PanelInfoRune::ResetUI() {
    if (auto* g = goAddRuneBtn.Get()) g->SetActive(true);
    if (auto* g = goCurrRuneInfo.Get()) g->SetActive(false);
    if (auto* g = goNextRuneInfo.Get()) g->SetActive(false);
}

void PanelInfoRune::AddRuneClick() {
    // Shown afresh: the picker rebuilds its list and forgets the rune tapped last.
    if (auto* p = panelSelectRune.Get()) {
        p->gameObject()->SetActive(false);
        p->gameObject()->SetActive(true);
    }
}

void PanelInfoRune::ReplaceClickCallback() { AddRuneClick(); }

// Takes a new choice as well as the same rune after an attempt, so it redraws both levels from the
// rune's present Star and Level. A null rune leaves the panel as it was.
void PanelInfoRune::ShowInfoRune(Data::RuneItem* rune) {
    if (!rune) return;
    if (auto* g = goAddRuneBtn.Get()) g->SetActive(false);
    if (auto* g = goCurrRuneInfo.Get()) g->SetActive(true);
    if (auto* g = goNextRuneInfo.Get()) g->SetActive(true);
    ShowInfoCurrLevel(rune);
    ShowInfoNextLevel(rune);
    // The routines of the previous call must end first, or two of them would move the same area
    // and it would scroll at double speed.
    StopRoutine(scroll1_);
    StopRoutine(scroll2_);
    // Position 1 is the top and 0 the bottom, where IEAutoScroll stops; without this a redrawn
    // text would start where the last one was left.
    for (ui::ScrollRect* a : {detailsScroller1.Get(), detailsScroller2.Get()})
        if (a) a->SetVerticalNormalizedPosition(1);
    scroll1_ = StartRoutine(IEAutoScroll(detailsScroller1));
    scroll2_ = StartRoutine(IEAutoScroll(detailsScroller2));
    // Has to come after the block was switched on above. At the limit ShowInfoNextLevel can only
    // repeat the current level, so there is nothing to compare.
    if (rune->Level >= MaxLevel())
        if (auto* g = goNextRuneInfo.Get()) g->SetActive(false);
}

// Puts a line break between entries and none after the last, which SetText relies on when it
// counts lines. A rune without a table row gives an empty string.
std::string PanelInfoRune::StatLines(const Data::RuneItem& rune, const std::string& color) {
    const RuneItemData* row = KindRow(rune);
    if (!row) return "";
    std::string out;
    for (const auto& s : row->GetBonus(rune.Star, rune.Level)) out += (out.empty() ? "" : "\n") + RuneUtils::GetEnhanceDetails(s, color);
    return out;
}

void PanelInfoRune::SetText(ui::Text* text, ui::ScrollRect* area, const std::string& lines) {
    if (!text) return;
    text->SetText(lines);
    if (!area || !area->content()) return;
    // The content is as tall as the lines (at least the area), so a long list scrolls.
    const int n = 1 + int(std::count(lines.begin(), lines.end(), '\n'));
    // With font size 18 a line takes 24.3 units: five lines need 129.5 and keep an area of 140,
    // six need 153.8 and begin to scroll. An empty text counts as one line and also keeps the
    // area's height.
    const float areaH = area->viewport() ? area->viewport()->size().y : 140;
    const float height = std::max(areaH, float(n) * float(text->fontSize()) * 1.35f + 8);
    area->content()->SetSizeDelta({area->content()->sizeDelta().x, height});
}

void PanelInfoRune::ShowInfoCurrLevel(Data::RuneItem* rune) {
    // The tap callback holds a Ref and checks it when it runs, so a tap that arrives after the
    // panel is gone does nothing.
    engine::Ref<PanelInfoRune> self(this);
    if (auto* c = currRuneUI.Get())
        c->SetData(rune, [self](Data::RuneItem* r, int i) {
            if (auto* s = self.Get()) s->RuneClick(r, i);
        }, 0);
    SetText(currInfo.Get(), detailsScroller1.Get(), StatLines(*rune, ""));
}

void PanelInfoRune::ShowInfoNextLevel(Data::RuneItem* rune) {
    // The raised level exists only in this copy; the player's rune is not changed. The copy is a
    // member because the cell is given its address, and a local would be gone once this method
    // returns.
    nextRune = *rune;
    // With a limit of 15, level 14 previews 15, and level 15 stays 15 rather than asking the table
    // for a level past the limit.
    nextRune.Level = std::min(rune->Level + 1, MaxLevel());
    engine::Ref<PanelInfoRune> self(this);
    if (auto* c = nextRuneUI.Get())
        c->SetData(&nextRune, [self](Data::RuneItem* r, int i) {
            if (auto* s = self.Get()) s->RuneClick(r, i);
        }, 1);
    SetText(nextInfo.Get(), detailsScroller2.Get(), StatLines(nextRune, "#00FF00FF"));
}

// Serves both cells: the current one hands over the player's rune, the next one the nextRune copy.
// The preview is filled before it is switched on, and its replace callback leads back to the
// picker through AddRuneClick.
void PanelInfoRune::RuneClick(Data::RuneItem* rune, int) {
    engine::Ref<PanelInfoRune> self(this);
    if (auto* p = previewInfo.Get()) {
        p->ShowRuneInfo(rune, [self] {
            if (auto* s = self.Get()) s->ReplaceClickCallback();
        });
        p->gameObject()->SetActive(true);
    }
}

// The Ref is taken by value, since the coroutine lives on across frames and a reference to the
// caller's argument could dangle.
engine::Routine PanelInfoRune::IEAutoScroll(engine::Ref<ui::ScrollRect> area) {
    float idle = 0;
    while (idle <= IDLE_BEFORE_SCROLL) {
        co_await engine::NextFrame{};
        // A press starts the wait over: one at 2.5 seconds means three more full seconds. Presses
        // are watched in this first loop only; once the scroll has begun they no longer hold it
        // back.
        if (engine::Input::GetMouseButtonDown(0)) idle = 0;
        else idle += engine::Time::deltaTime();
    }
    while (true) {
        // Looked up again each frame because the area may be destroyed between two of them.
        // Reading the position afresh also means the scroll goes on from wherever a drag has left
        // it.
        ui::ScrollRect* a = area.Get();
        if (!a) co_return;
        const float pos = a->verticalNormalizedPosition();
        if (pos <= 0) co_return;
        a->SetVerticalNormalizedPosition(std::max(0.0f, pos - engine::Time::deltaTime()));
        co_await engine::NextFrame{};
    }
}

// ---- content ----

EnhanceRuneContent* EnhanceRuneContent::Create(Object* parent) {
    // The order of creation matters further down: the animation needs the rune panel's
    // goCurrRuneInfo as its parent, and the picker and preview are handed to the panel once they
    // exist.
    auto* c = parent->AddComponent<EnhanceRuneContent>();
    // The panels first, the picker and the preview over them.
    PanelInfoRune* info = PanelInfoRune::Create(parent);
    c->panelInfoRune = info;
    engine::Ref<EnhanceRuneContent> self(c);
    Object* up = ScreenWidgets::Panel(parent, "PanelUpgrade", {440, 470}, {218, 0}, {0.16f, 0.14f, 0.12f, 1});
    c->rateSuccess = ScreenWidgets::Label(up, "Rate", "", {420, 34}, {0, 200}, 20);
    ScreenWidgets::Image(up, "ProgressBack", {380, 22}, {0, 166}, {0.05f, 0.05f, 0.05f, 1});
    auto* fill = ScreenWidgets::Image(up, "Progress", {380, 22}, {0, 166}, {0.35f, 0.75f, 0.3f, 1});
    fill->SetType(ui::ImageType::Filled);
    fill->SetFillMethod(engine::FillMethod::Horizontal);
    fill->SetFillAmount(0);
    c->progress = fill;
    ScreenWidgets::Label(up, "CostTitle", T("event/enhance_cost_title"), {400, 28}, {0, 135}, 18);
    for (int i = 0; i < COST_CELLS; ++i) {
        // Places the cells side by side around the centre: index 0 at x -60, index 1 at x 60.
        RewardItemUI* cell = RewardItemUI::Create(up, "SpentItem" + std::to_string(i), {-60.0f + 120.0f * float(i), 72}, false);
        cell->gameObject()->SetLocalScale({0.55f, 0.55f});
        c->spentItemsUI.emplace_back(cell);
    }
    // One builder for both kinds of dust; `silver` selects the icon, the names, the click handlers
    // and the members that are filled, so the two rows keep the same layout.
    auto dustRow = [&](bool silver, float y) {
        auto* icon = ScreenWidgets::Image(up, silver ? "SilverIcon" : "GoldIcon", {46, 46}, {-178, y}, {1, 1, 1, 1});
        icon->SetSprite(PathImageUtils::EventIconPath(silver ? ItemType::SILVER_DUST : ItemType::GOLD_DUST, 0, 0));
        icon->SetPreserveAspect(true);
        icon->SetRaycastTarget(false);
        ScreenWidgets::Label(up, silver ? "SilverName" : "GoldName", T(silver ? "event/enhance_silver_dust" : "event/enhance_gold_dust"),
                             {130, 30}, {-80, y}, 18);
        auto* count = ScreenWidgets::Label(up, silver ? "SilverDust" : "GoldenDust", "", {90, 30}, {30, y}, 20);
        auto* minus = SmallButton(up, silver ? "BtnMinusSilver" : "BtnMinusGolden", "-", {52, 46}, {110, y}, {0.5f, 0.3f, 0.2f, 1});
        auto* plus = SmallButton(up, silver ? "BtnSilver" : "BtnGolden", "+", {52, 46}, {172, y}, {0.3f, 0.5f, 0.25f, 1});
        ScreenWidgets::OnClick(minus, c, silver ? &EnhanceRuneContent::MinusSilverDustClick : &EnhanceRuneContent::MinusGoldenDustClick);
        ScreenWidgets::OnClick(plus, c, silver ? &EnhanceRuneContent::SilverDustClick : &EnhanceRuneContent::GoldenDustClick);
        (silver ? c->silverDust : c->goldenDust) = count;
        (silver ? c->minusBtnSilverDust : c->minusBtnGoldenDust) = minus->gameObject();
        (silver ? c->silverDustBtn : c->goldenDustBtn) = plus;
    };
    dustRow(true, -10);
    dustRow(false, -70);
    auto* go = SmallButton(up, "BtnEnhance", T("event/enhance_button"), {220, 64}, {0, -170}, {0.25f, 0.6f, 0.25f, 1});
    ScreenWidgets::OnClick(go, c, &EnhanceRuneContent::EnhanceClick);
    c->enhanceBtn = go;
    // The result's animation plays over the chosen rune.
    Rune::RuneSkeletonImage* anim = Rune::RuneSkeletonImage::Create(info->goCurrRuneInfo.Get(), "SkeletonAnimation", {260, 260}, {-140, 100}, "rune_enhance");
    c->skeletonAnimation = anim->skeleton;
    Rune::PanelSelectRuneController* picker = Rune::PanelSelectRuneController::Create(parent);
    Rune::RunePreviewInfo* preview = Rune::RunePreviewInfo::Create(parent);
    // The picker is held twice: the panel opens it, while this class closes it and listens for the
    // pick through paneSelectRune.
    info->panelSelectRune = picker;
    info->previewInfo = preview;
    c->paneSelectRune = picker;
    return c;
}

// Forgets the choice and the dust added to it, then redraws the empty view. EnhanceClick also
// comes here when the chosen rune has left the bag.
void EnhanceRuneContent::LoadData() {
    runeSelect = nullptr;
    runeEnhance = nullptr;
    numbSilverDustUsed = numbGoldenDustUsed = 0;
    InitUI(true);
}

// Puts the upgrade side into its idle state, with no rate, zero costs and the buttons off. With
// resetPanel the rune panel is emptied and the picker closed and hooked up too; without it the
// chosen rune stays on display, as UpdateInfoUpgrade wants at the level limit.
void EnhanceRuneContent::InitUI(bool resetPanel) {
    if (resetPanel) {
        if (auto* p = panelInfoRune.Get()) p->ResetUI();
        engine::Ref<EnhanceRuneContent> self(this);
        if (auto* picker = paneSelectRune.Get()) {
            picker->CloseClick();
            picker->OnClick = [self](Data::RuneItem* rune) {
                if (auto* s = self.Get()) s->HandleSelectedRuneOnClick(rune);
            };
        }
    }
    const EnhanceSupportEventData& e = EnhanceSupport::Event();
    if (auto* l = rateSuccess.Get()) l->SetText("");
    if (auto* p = progress.Get()) p->SetFillAmount(0);
    if (auto* l = silverDust.Get()) l->SetText("0/" + std::to_string(e.SilverDust()));
    if (auto* l = goldenDust.Get()) l->SetText("0/" + std::to_string(e.GoldDust()));
    for (auto& s : spentItemsUI)
        if (auto* cell = s.Get()) {
            cell->gameObject()->SetActive(true);
            cell->DisplayReward(ItemType::Crystal, 0, 0);
            // Written after DisplayReward so that a plain 0 is what the cell ends up showing.
            if (auto* q = cell->lbQuantity.Get()) q->SetText("0");
        }
    for (auto* b : {minusBtnSilverDust.Get(), minusBtnGoldenDust.Get()})
        if (b) b->SetActive(false);
    for (auto* b : {silverDustBtn.Get(), goldenDustBtn.Get(), enhanceBtn.Get()}) EventHubText::SetClaimState(b, false);
    if (auto* a = skeletonAnimation.Get()) {
        a->ClearTracks();
        a->gameObject()->SetActive(false);
    }
}

void EnhanceRuneContent::HandleSelectedRuneOnClick(Data::RuneItem* rune) {
    // A pick during an attempt is dropped: OnSetDataEnhance redraws runeSelect later and would
    // otherwise show the new rune with the old one's result.
    if (!rune || isProcess) return;
    runeSelect = rune;
    // Must precede ShowInfoUpgrade, which passes the counters to the chance calculation and prints
    // a fixed "0/" before the amount held.
    numbSilverDustUsed = numbGoldenDustUsed = 0;
    if (auto* p = panelInfoRune.Get()) p->ShowInfoRune(rune);
    ShowInfoUpgrade();
}

// Needs a non-null runeSelect, which both callers check. It fetches chance, bonus and price anew
// each time, so a changed level or dust count is picked up without any cached state to refresh.
void EnhanceRuneContent::ComputeUpgrade() {
    runeEnhance = KindRow(*runeSelect);
    const EnhanceBoost boost = EnhanceSupport::Boost(*runeSelect, numbSilverDustUsed, numbGoldenDustUsed);
    chance = boost.chance;
    enhanceRatioBonus = boost.enhanceRatioBonus;
    if (auto* l = rateSuccess.Get()) l->SetText(LocalizeUtils::GetFormattedText("rune/rune_enhance_rate", chance, enhanceRatioBonus));
    // Both numbers are percentages and the fill runs from 0 to 1: 45 with a bonus of 10 fills
    // 0.55, while 95 with 10 would be 1.05 and is held at 1.
    if (auto* p = progress.Get()) p->SetFillAmount(std::clamp((chance + enhanceRatioBonus) / 100.0f, 0.0f, 1.0f));
    spentItem.clear();
    // This list is for display: EnhanceClick passes Enhance the rune and the dust counts, not
    // these costs. Without a price it stays empty and the cells read 0.
    if (const auto price = RuneEnhanceUtils::GetPrice(*runeSelect))
        for (const RewardItemData& p : *price) spentItem.emplace_back(p.Id(), p.Quantity(), p.Type());
    for (size_t i = 0; i < spentItemsUI.size(); ++i) {
        RewardItemUI* cell = spentItemsUI[i].Get();
        if (!cell) continue;
        // Cells and costs are paired by index. One cost and two cells fill the first and set the
        // second to 0; costs beyond the last cell are not drawn.
        if (i < spentItem.size()) cell->SetData(spentItem[i]);
        else if (auto* q = cell->lbQuantity.Get()) q->SetText("0");
    }
}

// First display after a pick, when no dust has been added yet. This is also the place that
// switches the enhance button on; UpdateInfoUpgrade leaves that button alone.
void EnhanceRuneContent::ShowInfoUpgrade() {
    if (!runeSelect) return;
    ComputeUpgrade();
    const EnhanceSupportEventData& e = EnhanceSupport::Event();
    if (auto* l = silverDust.Get()) l->SetText("0/" + std::to_string(e.SilverDust()));
    if (auto* l = goldenDust.Get()) l->SetText("0/" + std::to_string(e.GoldDust()));
    for (auto* b : {minusBtnSilverDust.Get(), minusBtnGoldenDust.Get()})
        if (b) b->SetActive(false);
    EventHubText::SetClaimState(silverDustBtn.Get(), e.SilverDust() > 0);
    EventHubText::SetClaimState(goldenDustBtn.Get(), e.GoldDust() > 0);
    EventHubText::SetClaimState(enhanceBtn.Get(), true);
}

// Redraw after a dust tap or an attempt, for the rune already chosen. Two added out of five held
// reads "2/5", and a minus button shows only while there is something to take back.
void EnhanceRuneContent::UpdateInfoUpgrade() {
    if (!runeSelect) return;
    if (runeSelect->Level >= MaxLevel()) {
        // The rune stays chosen; there is nothing more to enhance.
        InitUI(false);
        return;
    }
    ComputeUpgrade();
    const EnhanceSupportEventData& e = EnhanceSupport::Event();
    if (auto* l = silverDust.Get()) l->SetText(std::to_string(numbSilverDustUsed) + "/" + std::to_string(e.SilverDust()));
    if (auto* l = goldenDust.Get()) l->SetText(std::to_string(numbGoldenDustUsed) + "/" + std::to_string(e.GoldDust()));
    if (auto* b = minusBtnSilverDust.Get()) b->SetActive(numbSilverDustUsed > 0);
    if (auto* b = minusBtnGoldenDust.Get()) b->SetActive(numbGoldenDustUsed > 0);
    // Depends on the amount held, not on what is left to add, so the plus button stays on at
    // "5/5"; the click handler does the capping.
    EventHubText::SetClaimState(silverDustBtn.Get(), e.SilverDust() > 0);
    EventHubText::SetClaimState(goldenDustBtn.Get(), e.GoldDust() > 0);
}

// Only counts what the player intends to use; the stock itself is not touched here. With three
// held, a fourth tap leaves the counter at 3.
void EnhanceRuneContent::SilverDustClick() {
    const int held = EnhanceSupport::Event().SilverDust();
    if (held <= 0 || !runeSelect || isProcess) return;
    numbSilverDustUsed = std::min(held, numbSilverDustUsed + 1);
    UpdateInfoUpgrade();
}
// Needs no check for a rune: the counter stops at 0, and UpdateInfoUpgrade returns when none is
// chosen.
void EnhanceRuneContent::MinusSilverDustClick() {
    if (isProcess) return;
    numbSilverDustUsed = std::max(0, numbSilverDustUsed - 1);
    UpdateInfoUpgrade();
}
// Works like the silver handler with its own stock and counter, so both kinds can go into the same
// attempt.
void EnhanceRuneContent::GoldenDustClick() {
    const int held = EnhanceSupport::Event().GoldDust();
    if (held <= 0 || !runeSelect || isProcess) return;
    numbGoldenDustUsed = std::min(held, numbGoldenDustUsed + 1);
    UpdateInfoUpgrade();
}
void EnhanceRuneContent::MinusGoldenDustClick() {
    if (isProcess) return;
    numbGoldenDustUsed = std::max(0, numbGoldenDustUsed - 1);
    UpdateInfoUpgrade();
}

void EnhanceRuneContent::EnhanceClick() {
    if (!runeSelect || isProcess) return;
    // The chosen rune must still be in the bag (a sale elsewhere may have taken it).
    bool inBag = false;
    // Compares addresses without reading through runeSelect, because the rune it pointed to may no
    // longer exist.
    for (auto& r : BaseUser::Instance().Accessories().RuneData().Runes()) inBag = inBag || r.get() == runeSelect;
    if (!inBag) {
        LoadData();
        return;
    }
    // Raised before the attempt, so that picks and taps are already barred if Enhance leads back
    // into this view. A refusal lowers it at once, as no animation will follow, and keeps the rune
    // and the dust counts.
    isProcess = true;
    const EnhanceSupport::AttemptResult r = EnhanceSupport::Enhance(runeSelect, numbSilverDustUsed, numbGoldenDustUsed);
    if (r == EnhanceSupport::AttemptResult::Refused) {
        isProcess = false;
        return;
    }
    if (NxSceneManager* m = NxSceneManager::Instance()) {
        m->ShowLoading(0, 0, false);
        // Remembers that this view put up the loading cover, so OnResultComplete takes down a
        // cover only if it was shown here.
        loadingShown_ = true;
    }
    PlayResult(r == EnhanceSupport::AttemptResult::Success);
}

// The attempt is already decided and applied to the view's data source; this only presents it. The
// redraw is tied to an event inside the animation, so the new level appears at the moment the
// animation chooses.
void EnhanceRuneContent::PlayResult(bool success) {
    PlaySound(success ? s_enhance_success : s_enhance_fail);
    engine::SkeletonAnimation* a = skeletonAnimation.Get();
    std::shared_ptr<engine::TrackEntry> entry;
    if (a) {
        a->gameObject()->SetActive(true);
        a->timeScale = 1;
        a->ClearTrack(0);
        entry = a->SetAnimation(0, success ? enhance_success : enhance_failure, false);
    }
    if (!entry) {
        // Nothing to show it with: the result at once.
        OnSetDataEnhance();
        OnResultComplete();
        return;
    }
    engine::Ref<EnhanceRuneContent> self(this);
    // Shared between the two callbacks, which run after this function has returned, so plain
    // locals captured by reference would dangle. It makes sure the redraw happens once.
    auto heard = std::make_shared<bool>(false);
    entry->onEvent = [self, heard](engine::TrackEntry&, const engine::SkeletonEvent& ev) {
        if (*heard || ev.name != "set_data_enhance") return;
        *heard = true;
        if (auto* s = self.Get()) s->OnSetDataEnhance();
    };
    auto done = std::make_shared<bool>(false);
    entry->onComplete = [self, heard, done](engine::TrackEntry&) {
        if (*done) return;  // the first end only
        *done = true;
        auto* s = self.Get();
        if (!s) return;
        // An animation that ends without having sent its event still gets the redraw, and gets it
        // before the view is unlocked.
        if (!*heard) {
            *heard = true;
            s->OnSetDataEnhance();
        }
        s->OnResultComplete();
    };
}

// Runs for success and failure alike. The counters are cleared before UpdateInfoUpgrade so that
// the chance and the "0/" texts are those of the next attempt; isProcess stays up until
// OnResultComplete.
void EnhanceRuneContent::OnSetDataEnhance() {
    numbSilverDustUsed = numbGoldenDustUsed = 0;
    if (runeSelect)
        if (auto* p = panelInfoRune.Get()) p->ShowInfoRune(runeSelect);
    UpdateInfoUpgrade();
    // Posted after the redraw, and also when no rune is chosen, so listeners can bring the event's
    // badge up to date with the dust just spent.
    if (EventDispatcher* d = EventDispatcher::Instance) d->PostEvent(EventDispatcher::Sender(d), EventID::RELOAD_BADGE_EVENT_ENHANCE_SP);
}

// Unlocks the view. The flag is cleared along with the cover, so a later attempt that finds no
// scene manager does not hide a cover it never showed.
void EnhanceRuneContent::OnResultComplete() {
    isProcess = false;
    if (loadingShown_) {
        loadingShown_ = false;
        if (NxSceneManager* m = NxSceneManager::Instance()) m->HideLoading(false);
    }
    if (auto* a = skeletonAnimation.Get()) a->gameObject()->SetActive(false);
}
