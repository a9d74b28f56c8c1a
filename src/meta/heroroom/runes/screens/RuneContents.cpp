/*
 * Builds and drives the rune views of the hero room: the slots of the selected hero, a menu
 * describing one rune with its action buttons, a scrolling hero list and a hero portrait. A tap on
 * a worn rune goes from its slot cell to RuneHeroContent, which fills the menu and then tells the
 * bag list. The menu equips and unequips by itself, while merging, enhancing and selling are only
 * passed on through the callback. The button checks read the menu's heroId, so the hero has to be
 * set before a rune is shown. Click handlers hold engine Refs and test them when they run, because
 * the views can be gone by then.
 */
#include "meta/heroroom/runes/screens/RuneContents.h"

#include <algorithm>

#include "data/hub/BaseData.h"
#include "data/heroes/HeroData.h"
#include "data/runes/RuneItemData.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/core/Log.h"
#include "foundation/events/AddOnce.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/events/EventManager.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/popups/PopUpUtils.h"
#include "foundation/scenes/SceneUtils.h"
#include "foundation/time/InvokeCallbackUtils.h"
#include "foundation/util/FormatUtils.h"
#include "foundation/util/PrefabPathUtils.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "meta/heroroom/HeroItemUI.h"
#include "meta/heroroom/HeroRoomText.h"
#include "meta/heroroom/runes/RuneEquipUtils.h"
#include "meta/heroroom/runes/RuneUtils.h"
#include "meta/heroroom/runes/screens/RuneItemUI.h"
#include "meta/heroroom/runes/screens/RuneListItem.h"
#include "state/framework/StateServices.h"
#include "state/progress/Info.h"
#include "state/runes/Accessory.h"
#include "state/runes/RuneData.h"
#include "state/user/BaseUser.h"

using engine::Object;

namespace Rune {

namespace {
using HeroRoomText::Show;
RuneData& Bag() { return BaseUser::Instance().Accessories().RuneData(); }
const StateLimits& Limits() { return StateServices::Limits(); }
bool BagHasRune() { return !Bag().GetRunes().empty(); }
// Top-left alignment keeps the first line in place when the text gains lines; LayoutDetails counts
// on this for the two description texts.
engine::ui::Text* LeftLabel(Object* parent, const std::string& name, engine::Vec2 size, engine::Vec2 pos, int font) {
    auto* t = ScreenWidgets::Label(parent, name, "", size, pos, font);
    t->SetAlignment(engine::ui::TextAnchor::UpperLeft);
    return t;
}
} // namespace

// ---- base ----

void RuneContentUI::SetData(Data::RuneItem* rune, RuneCallback cb, int) {
    // The hero argument is ignored here, so heroId keeps its earlier value; a panel that needs the
    // hero must get it another way.
    callback = std::move(cb);
    data = rune;
}

// The counterpart for a hero without a chosen rune: data is left as it was.
void RuneContentUI::SetData(int hero, RuneCallback cb) {
    callback = std::move(cb);
    heroId = hero;
}

// An empty string hides its label instead of leaving a blank one, and a label that was never
// created is skipped. The rune menu uses only the first label and passes "" for the second.
void RuneEnhanceDetailsItemUI::SetData(const std::string& preValue, const std::string& nextValue) {
    if (auto* t = preValueLb.Get()) {
        t->SetText(preValue);
        t->gameObject()->SetActive(!preValue.empty());
    }
    if (auto* t = nextValueLb.Get()) {
        t->SetText(nextValue);
        t->gameObject()->SetActive(!nextValue.empty());
    }
}

// ---- rune menu ----

RuneMenuContent* RuneMenuContent::Create(Object* parent) {
    Object* o = ScreenWidgets::Stretch(parent, "RuneMenuContent");
    auto* m = o->AddComponent<RuneMenuContent>();
    Object* info = ScreenWidgets::Stretch(o, "RuneInfo");
    m->_runeInfo = info;
    m->itemUI = RuneItemUI::Create(info, "ItemUI", {-380, 150}, 84);
    m->nameRuneLb = LeftLabel(info, "NameRuneLb", {300, 36}, {-180, 168}, 24);
    m->_runeSetsEquipText = LeftLabel(info, "RuneSetsEquipText", {300, 30}, {-180, 130}, 18);
    // The description: the stat lines and under them the set text, in a scroll view whose content
    // grows with the lines.
    Object* viewport = Object::Create("DetailsScroller", info);
    engine::ui::RectTransform::Of(viewport)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-215, 30}, {410, 130});
    viewport->AddComponent<engine::ui::Image>()->SetColor({0, 0, 0, 0});
    viewport->AddComponent<engine::ui::RectMask2D>();
    auto* sr = viewport->AddComponent<engine::ui::ScrollRect>();
    sr->SetHorizontal(false);
    sr->SetMovementType(engine::ui::MovementType::Clamped);
    Object* content = Object::Create("Content", viewport);
    // Anchored and pivoted at its top edge, so when LayoutDetails makes the content taller it
    // grows downwards and the first line stays at the top.
    engine::ui::RectTransform::Of(content)->Set({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {410, 130});
    sr->SetContent(engine::ui::RectTransform::Of(content));
    sr->SetViewport(engine::ui::RectTransform::Of(viewport));
    m->detailsScroller = sr;
    m->detailsItem.preValueLb = LeftLabel(content, "DetailsLb", {400, 80}, {0, 0}, 20);
    m->detailsSetLb = LeftLabel(content, "DetailsSetLb", {400, 110}, {0, -86}, 18);
    Object* actions = ScreenWidgets::Stretch(o, "ActionPanel");
    m->_actionPanel = actions;
    engine::Ref<RuneMenuContent> self(m);
    // Index 0 stays empty. SetStateBtn addresses buttons 1 to 5 by these fixed positions, so the
    // assignments below and the indexes there must change together.
    m->buttons.resize(6);
    // The type serves twice: it names the button object and is what the click hands to OnClickBtn.
    // The label is translated once, when the button is built.
    auto button = [&](Object* p, int type, const char* key, float x, float w, engine::Color c) {
        auto* b = ScreenWidgets::Button(p, std::string("Btn") + std::to_string(type), LocalizeUtils::GetText(key), {w, 52}, {x, -135}, c);
        if (auto* l = ScreenWidgets::LabelOf(b->gameObject())) l->SetFontSize(20);
        b->onClick().AddListener([self, type] {
            if (auto* s = self.Get()) s->OnClickBtn(type);
        });
        return b;
    };
    const engine::Color blue{0.2f, 0.45f, 0.8f, 1}, green{0.2f, 0.6f, 0.3f, 1}, gold{0.75f, 0.55f, 0.15f, 1};
    m->buttons[1] = button(actions, BTN_COMPOSE, "rune/btn_compose", -375, 104, blue);
    m->buttons[2] = button(actions, BTN_ENHANCE, "rune/btn_enhance", -265, 104, blue);
    m->buttons[3] = button(actions, BTN_SELL, "rune/btn_sell", -155, 104, gold);
    m->buttons[4] = button(actions, BTN_EQUIP, "hero/btn_equip", -55, 90, green);
    m->buttons[5] = button(actions, BTN_UNEQUIP, "rune/btn_unequip", -55, 90, green);
    // Takes the same place as the sell button (x -155), so the two must not show together;
    // SetStateBtn hides sell whenever this one appears. It is kept outside the buttons vector and
    // toggled as an object.
    m->unEquipOtherSetGo = button(actions, BTN_UNEQUIP_ALL, "rune/unequip_all_name", -155, 104, gold)->gameObject();
    m->_runeNotice = ScreenWidgets::Label(o, "RuneNotice", LocalizeUtils::GetText("rune/notice_choose_rune"), {400, 60}, {-215, 40}, 22)->gameObject();
    m->_emptyRuneNotice = ScreenWidgets::Label(o, "EmptyRuneNotice", LocalizeUtils::GetText("rune/notice_empty_bag"), {400, 90}, {-215, 40}, 22)->gameObject();
    Object* chooser = ScreenWidgets::Panel(o, "EquipSlot", {430, 110}, {-215, -215}, {0.1f, 0.12f, 0.18f, 0.98f});
    m->equipSlotGo = chooser;
    ScreenWidgets::Label(chooser, "Title", LocalizeUtils::GetText("rune/rune_slot_insert"), {400, 30}, {0, 34}, 18);
    // Captions count from 1 but the click passes the zero-based index: k = 2 sits at x = -180 +
    // 144 = -36, reads "3" and calls OnClickSlotEquip(2).
    for (int k = 0; k < MAX_RUNE_SLOT; ++k) {
        auto* b = ScreenWidgets::Button(chooser, "Slot" + std::to_string(k), std::to_string(k + 1), {60, 50}, {-180.0f + 72 * k, -15});
        b->onClick().AddListener([self, k] {
            if (auto* s = self.Get()) s->OnClickSlotEquip(k);
        });
    }
    for (Object* g : {m->_runeNotice.Get(), m->_emptyRuneNotice.Get(), chooser}) g->SetActive(false);
    return m;
}

// A null rune is logged and refused, as in the checks below, so callers may pass the current
// selection unchecked. The limit is exclusive: with a maximum of 5, a 4-star rune can be merged
// and a 5-star one cannot.
bool RuneMenuContent::CheckCanCompose(const Data::RuneItem* rune) const {
    if (!rune) return Log::Error("Rune item is null"), false;
    return rune->Star < Limits().LimitMaxStarRune;
}
bool RuneMenuContent::CheckCanEnhance(const Data::RuneItem* rune) const {
    if (!rune) return Log::Error("Rune item is null"), false;
    return rune->Level < Limits().LimitMaxEnhanceRune;
}
// Refused only when the bag finds the rune worn under this heroId. A rune worn only in another set
// passes, and SetStateBtn then hides the sell button.
bool RuneMenuContent::CheckCanSellItem(const Data::RuneItem* rune) const {
    if (!rune) return Log::Error("Rune item is null"), false;
    return !Bag().CheckExistsRuneEquipUId(heroId, rune->UId());
}
// Asks about the current set and does not use heroId, unlike the unequip and sell checks.
bool RuneMenuContent::CheckCanEquip(const Data::RuneItem* rune) const {
    if (!rune) return Log::Error("Rune item is null"), false;
    return !Bag().CheckExistRuneEquipSetCurrent(rune->UId());
}
// For a non-null rune this is the exact opposite of CheckCanSellItem, as both ask the bag the same
// question.
bool RuneMenuContent::CheckCanUnEquip(const Data::RuneItem* rune) const {
    if (!rune) return Log::Error("Rune item is null"), false;
    return Bag().CheckExistsRuneEquipUId(heroId, rune->UId());
}
// True only when this hero does not wear the rune but some set still holds it. It therefore never
// holds together with CheckCanUnEquip, and it implies CheckCanSellItem.
bool RuneMenuContent::CheckCanUnEquipOtherSet(const Data::RuneItem* rune) const {
    if (!rune) return Log::Error("Rune item is null"), false;
    return !Bag().CheckExistsRuneEquipUId(heroId, rune->UId()) && Bag().CheckExistsRuneEquipAnySet(rune);
}

// The hero argument is dropped, so heroId must already be right when this runs: SetStateBtn and
// the set bonus line both depend on it. A null rune is stored but leaves the display unchanged.
void RuneMenuContent::SetData(Data::RuneItem* rune, RuneCallback cb, int) {
    callback = std::move(cb);
    data = rune;
    if (!rune) return;
    SetStateBtn(rune);
    ShowRuneInfo();
}

// Also brings back the action panel that OnClickBtn hides on each click, which is why paths that
// end without leaving the menu call it. For a real rune either sell or unequip is true, so the
// info and actions show; with null every check fails and the "choose a rune" notice takes their
// place.
void RuneMenuContent::SetStateBtn(const Data::RuneItem* rune) {
    const bool compose = CheckCanCompose(rune), enhance = CheckCanEnhance(rune), sell = CheckCanSellItem(rune);
    const bool equip = CheckCanEquip(rune), unequip = CheckCanUnEquip(rune), other = CheckCanUnEquipOtherSet(rune);
    SceneUtils::SetStateButton(buttons[1].Get(), compose, engine::Color::White());
    SceneUtils::SetStateButton(buttons[2].Get(), enhance, engine::Color::White());
    SceneUtils::SetStateButton(buttons[3].Get(), sell, engine::Color::White());
    if (auto* b = buttons[4].Get()) b->gameObject()->SetActive(equip);
    if (auto* b = buttons[5].Get()) b->gameObject()->SetActive(unequip);
    Show(unEquipOtherSetGo.Get(), other);
    // Whenever "other" is true the sell check is true as well, so without this line both buttons
    // would lie on top of each other.
    if (auto* b = buttons[3].Get()) b->gameObject()->SetActive(!other);
    const bool any = compose || enhance || sell || equip || unequip || other;
    Show(_actionPanel.Get(), any);
    Show(_runeInfo.Get(), any);
    Show(_runeNotice.Get(), !any);
    Show(_emptyRuneNotice.Get(), false);
}

// A slot chooser left open for the previous rune is closed first. If the rune has no record, the
// name and description texts keep their old content, while the icon, the set list and the layout
// are still refreshed.
void RuneMenuContent::ShowRuneInfo() {
    HideEquipSlot();
    Data::RuneItem* rune = data;
    if (!rune) return;
    if (auto record = RuneUtils::GetRuneRecord(rune->Id)) {
        if (auto* t = nameRuneLb.Get()) t->SetText(record->MyName + " <color=lime>+" + std::to_string(rune->Level) + "</color>");
        std::string lines;
        // The line break goes in front of each bonus except the first, so there is no trailing
        // newline for LayoutDetails to count as an extra line.
        for (const StatValueItem& b : record->GetBonus(rune->Star, rune->Level)) lines += (lines.empty() ? "" : "\n") + RuneUtils::GetDetails(b, "");
        detailsItem.SetData(lines, "");
        std::string set = LocalizeUtils::GetFormattedText("rune/rune_setof", HeroRoomText::Shortest(record->NumberBonus())) + "\n";
        std::string setLines;
        for (const StatValueItem& b : record->GetBonusSet()) setLines += (setLines.empty() ? "" : "\n") + RuneUtils::GetDetailsSet(b);
        // Whether the set counts as active is judged for heroId, so the same rune can read
        // differently under another hero.
        const bool active = Bag().IsSetBonus(rune, int(record->NumberBonus()), heroId);
        set += setLines + " " + LocalizeUtils::GetText(active ? "gameplay/active" : "gameplay/inactive");
        if (auto* t = detailsSetLb.Get()) {
            t->SetText(set);
            t->SetColor(_runeSetColor[size_t(active ? RUNE_SET_ACTIVE_COLOR_INDEX : RUNE_SET_INACTIVE_COLOR_INDEX)]);
        }
    }
    if (itemUI) itemUI->SetData(rune, nullptr, -1);
    ShowSetEquip(rune);
    // Runs only after the texts are written, since heights come from their lines, and before the
    // scroll is reset and started, since that works on the finished content height.
    LayoutDetails();
    ShowAnimationRuneDetails();
}

// Three stat lines at font size 20 need 3 * 20 * 1.35 = 81, plus 6 of padding = 87. Four set lines
// at size 18 need 97.2 + 6 = 103.2. Together 190.2 exceeds the 130 high view, so about 60 units
// scroll.
void RuneMenuContent::LayoutDetails() {
    engine::ui::ScrollRect* sr = detailsScroller.Get();
    if (!sr || !sr->content()) return;
    // Each text as tall as its lines, the set text under the stat lines, the content as tall as
    // both (at least the view), so that a long description scrolls.
    auto height = [](engine::ui::Text* t) {
        // A hidden or empty text takes no height, not even the padding, so the set text moves up
        // to the top when there are no stat lines.
        if (!t || !t->gameObject()->activeSelf() || t->text().empty()) return 0.0f;
        const int n = 1 + int(std::count(t->text().begin(), t->text().end(), '\n'));
        // Counting newlines misses lines that wrap at the label's width; the preferred height
        // covers those, and the larger value wins.
        return std::max(float(n) * float(t->fontSize()) * 1.35f, t->preferredHeight()) + 6;
    };
    engine::ui::Text* stats = detailsItem.preValueLb.Get();
    engine::ui::Text* set = detailsSetLb.Get();
    const float h1 = height(stats), h2 = height(set);
    if (stats) engine::ui::RectTransform::Of(stats->gameObject())->Set({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, 0}, {400, h1});
    if (set) engine::ui::RectTransform::Of(set->gameObject())->Set({0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -h1}, {400, h2});
    // The fallback is the height the viewport gets in Create, so both numbers should be changed
    // together.
    const float view = sr->viewport() ? sr->viewport()->size().y : 130;
    sr->content()->SetSizeDelta({sr->content()->sizeDelta().x, std::max(view, h1 + h2)});
}

void RuneMenuContent::ShowAnimationRuneDetails() {
    engine::ui::ScrollRect* sr = detailsScroller.Get();
    if (!sr) return;
    // A vertical position of 1 is the top and 0 the bottom, so each newly shown rune starts at its
    // first line.
    sr->SetNormalizedPosition({0, 1});
    // The earlier routine has to stop first; two running at once would both lower the position
    // each frame and double the speed.
    StopRoutine(scrollCoroutine);
    if (gameObject()->activeInHierarchy()) scrollCoroutine = StartRoutine(IEAutoScroll(detailsScroller));
}

// The scroll view comes in as a Ref by value because the routine lives across frames and must not
// rely on a pointer from its start.
engine::Routine RuneMenuContent::IEAutoScroll(engine::Ref<engine::ui::ScrollRect> area) {
    // Idle first: a press sets the wait back to its start.
    float idle = 0;
    while (idle <= TIME_DELAY_AUTO_SCROLL) {
        co_await engine::NextFrame{};
        // Any press counts, not just one on the description.
        if (engine::Input::GetMouseButtonDown(0)) idle = 0;
        else idle += engine::Time::deltaTime();
    }
    // Then down, one whole scroll length a second, to the end.
    while (true) {
        engine::ui::ScrollRect* a = area.Get();
        if (!a) co_return;
        const float pos = a->verticalNormalizedPosition();
        if (pos <= 0) co_return;
        co_await engine::NextFrame{};
        // Fetched again because the view may have been destroyed while the routine was waiting.
        // The position is reread too, so if the player drags the text the scroll goes on from
        // there; a press no longer restarts the wait at this stage.
        if (!(a = area.Get())) co_return;
        a->SetVerticalNormalizedPosition(std::max(0.0f, a->verticalNormalizedPosition() - engine::Time::deltaTime()));
    }
}

// Pages are zero-based in the bag and shown from 1: pages 0 and 2 give "1" and then "1.3". Without
// pages the label is cleared, so nothing remains from the previous rune.
void RuneMenuContent::ShowSetEquip(const Data::RuneItem* rune) {
    std::string text;
    if (auto pages = Bag().GetSetsRuneEquip(rune); pages && !pages->empty()) {
        std::string join;
        for (int p : *pages) join = join.empty() ? std::to_string(p + 1) : FormatUtils::Format("{0}.{1}", {join, p + 1});
        text = LocalizeUtils::GetFormattedText("rune/equip_in_set", join);
    }
    if (auto* t = _runeSetsEquipText.Get()) t->SetText(text);
}

// Exactly one of three states results: active shows info and actions, inactive with needNotice
// shows the "choose a rune" notice, inactive without it shows the empty bag notice.
// RuneHeroContent passes whether the bag has runes as needNotice.
void RuneMenuContent::ActiveRuneInfo(bool isActive, bool needNotice) {
    Show(_runeInfo.Get(), isActive);
    Show(_actionPanel.Get(), isActive);
    Show(_runeNotice.Get(), needNotice && !isActive);
    const bool allHidden = !isActive && !(needNotice && !isActive);
    Show(_emptyRuneNotice.Get(), allHidden);
    if (!isActive) HideEquipSlot();
}

void RuneMenuContent::HideEquipSlot() { Show(equipSlotGo.Get(), false); }

// The actions are hidden before anything is handled, so a second tap cannot start another action
// while the first is under way. They return through SetStateBtn or ActiveRuneInfo.
void RuneMenuContent::OnClickBtn(int type) {
    Show(_actionPanel.Get(), false);
    switch (type) {
    case BTN_COMPOSE: if (callback) callback(RuneCallbackType::Compose, data); break;
    case BTN_ENHANCE: if (callback) callback(RuneCallbackType::Enhance, data); break;
    case BTN_SELL: if (CheckCanSellItem(data) && callback) callback(RuneCallbackType::Sell, data); break;
    case BTN_EQUIP: OnClickEquip(); break;
    case BTN_UNEQUIP: OnClickUnEquip(); break;
    case BTN_EXIT: if (callback) callback(RuneCallbackType::Exit, data); break;
    case BTN_UNEQUIP_ALL: UnEquipAllSet(data); break;
    default: break;
    }
}

// Reached from the button and from a double tap in the bag list, where no button state has
// filtered the rune, so it checks everything itself: first that the hero is unlocked, then that
// the rune can be equipped.
void RuneMenuContent::OnClickEquip() {
    Data::HeroItem* hero = BaseUser::Instance().InfoData().GetHeroItem(heroId);
    if (!hero || !hero->IsUnlock()) {
        PopUpUtils::ShowNotifyPopup(LocalizeUtils::GetFormattedText("popup/unlock_hero_notice", LocalizeUtils::GetHeroName(heroId)));
        if (data) SetStateBtn(data);
        return;
    }
    if (!CheckCanEquip(data)) {
        if (data) SetStateBtn(data);
        return;
    }
    // A free slot is used at once. A negative result means there is none, and the player picks the
    // slot to replace in the chooser; the actions stay hidden meanwhile.
    const int slot = RuneEquipUtils::FirstEmptySlot(heroId);
    if (slot >= 0) EquipItem(data, slot);
    else Show(equipSlotGo.Get(), true);
}

void RuneMenuContent::OnClickSlotEquip(int slotIndex) {
    if (slotIndex < 0) {
        Log::Info("Deselect, slot index=" + std::to_string(slotIndex));
        return;
    }
    HideEquipSlot();
    // Replacing a worn rune needs bag room for one more, so when the limit check reports true the
    // bag expansion is offered and nothing is equipped. The free slot path in OnClickEquip skips
    // this, as no rune is displaced there.
    if (Bag().CheckExistsRuneEquip(heroId, slotIndex) && Bag().CheckLimitNumber(1)) {
        RuneUtils::ExpandRuneBag(nullptr, false, 1);
        return;
    }
    EquipItem(data, slotIndex);
}

// The reported type is the opposite of the action just done: UnEquip after equipping here, and
// Equip after unequipping in UnEquipItem. Nothing is reported when the equip is refused.
void RuneMenuContent::EquipItem(Data::RuneItem* rune, int slot) {
    if (!RuneEquipUtils::Equip(rune, heroId, slot)) return;
    if (callback) callback(RuneCallbackType::UnEquip, rune);
}

// Checked again because a double tap in the list also ends here; when the check fails the buttons
// are brought up to date with the rune's real state.
void RuneMenuContent::OnClickUnEquip() {
    if (CheckCanUnEquip(data)) UnEquipItem(data);
    else if (data) SetStateBtn(data);
}

// Room in the bag is tested before anything changes, so a full bag leaves the rune where it is.
void RuneMenuContent::UnEquipItem(Data::RuneItem* rune) {
    if (Bag().CheckLimitNumber(1)) {
        RuneUtils::ExpandRuneBag(nullptr, false, 1);
        return;
    }
    if (!RuneEquipUtils::UnEquip(rune, heroId)) {
        SetStateBtn(rune);
        return;
    }
    if (callback) callback(RuneCallbackType::Equip, rune);
}

// The rune stays selected, so instead of using the callback this refreshes the buttons and the set
// list in place and then posts OnReloadBagRune for listeners. The event goes out last, after the
// sets have changed, and is skipped when no dispatcher exists.
void RuneMenuContent::UnEquipAllSet(Data::RuneItem* rune) {
    if (!rune) return;
    if (Bag().CheckLimitNumber(1)) {
        RuneUtils::ExpandRuneBag(nullptr, false, 1);
        SetStateBtn(rune);
        return;
    }
    RuneEquipUtils::UnEquipAllSet(rune);
    SetStateBtn(rune);
    ShowSetEquip(rune);
    if (EventDispatcher* d = EventDispatcher::Instance) d->PostEvent(EventDispatcher::Sender(d), EventID::OnReloadBagRune);
}

// ---- the hero's rune panel ----

RuneHeroContent* RuneHeroContent::Create(Object* parent, RuneListItem* list) {
    Object* o = ScreenWidgets::Stretch(parent, "RuneHeroContent");
    auto* c = o->AddComponent<RuneHeroContent>();
    c->runeListItem = list;
    Object* slots = ScreenWidgets::Stretch(o, "Slots");
    engine::Ref<RuneHeroContent> self(c);
    // Cells are created in slot order, so the index in RunesUI is the hero's slot number; SetData
    // relies on it when it asks the bag for rune k.
    for (int k = 0; k < RuneMenuContent::MAX_RUNE_SLOT; ++k)
        c->RunesUI.push_back(RuneItemUI::Create(slots, "Slot" + std::to_string(k), {-395.0f + 72 * k, 240}, 64));
    c->menu = RuneMenuContent::Create(o);
    return c;
}

// Switching hero returns the menu to its notice until a rune is chosen. The menu's own heroId is
// not changed here; it follows when a rune is shown through the other overload.
void RuneHeroContent::SetData(int hero, RuneCallback cb) {
    callback = std::move(cb);
    heroId = hero;
    if (menu) menu->ActiveRuneInfo(false, BagHasRune());
    Data::HeroItem* h = BaseUser::Instance().InfoData().GetHeroItem(hero);
    // A hero without data counts as locked, the same rule OnClickEquip applies.
    const bool locked = !h || !h->IsUnlock();
    engine::Ref<RuneHeroContent> self(this);
    for (int k = 0; k < int(RunesUI.size()); ++k) {
        RuneItemUI* cell = RunesUI[size_t(k)];
        cell->SetData(Bag().GetHeroRune(hero, k), [self](Data::RuneItem* r, int slot) {
            if (auto* s = self.Get()) s->OnSlotTap(r, slot);
        }, k);
        cell->Lock(locked);
    }
    Listen();
}

// SetHeroId must come before the menu's SetData, which ignores its hero argument and evaluates the
// buttons at once. The callback is copied, not moved, because the menu needs it as well.
void RuneHeroContent::SetData(Data::RuneItem* rune, RuneCallback cb, int hero) {
    callback = cb;
    data = rune;
    if (menu) {
        menu->ActiveRuneInfo(true, BagHasRune());
        menu->SetHeroId(hero);
        menu->SetData(rune, cb, heroId);
    }
    Listen();
}

void RuneHeroContent::ReloadData() {
    for (RuneItemUI* cell : RunesUI) cell->ReloadData();
}

// Both SetData overloads call this, and isListen keeps it to a single subscription. Without a list
// the flag stays false, so a later call can still subscribe.
void RuneHeroContent::Listen() {
    if (isListen || !runeListItem) return;
    isListen = true;
    auto h = RuneListItem::RuneEvent::Handler::Bind(this, &RuneHeroContent::HandleHighlight);
    AddOnce(runeListItem->OnClickItem, h);
    engine::Ref<RuneMenuContent> m(menu);
    // These are plain assignments, so they replace whatever double tap handler the list had. They
    // are not reset in OnDestroy; the Ref check turns them into no-ops once the menu is gone.
    runeListItem->OnDoubleTapEquip = [m] {
        if (auto* s = m.Get()) s->OnClickEquip();
    };
    runeListItem->OnDoubleTapUnEquip = [m] {
        if (auto* s = m.Get()) s->OnClickUnEquip();
    };
}

void RuneHeroContent::OnDestroy() {
    // Binding the same object and method again yields the handler to remove. Leaving it in the
    // list's event would let a later tap call into a destroyed panel.
    if (isListen && runeListItem) runeListItem->OnClickItem.Remove(RuneListItem::RuneEvent::Handler::Bind(this, &RuneHeroContent::HandleHighlight));
}

void RuneHeroContent::HandleHighlight(Data::RuneItem* rune) {
    // The null test matters when rune is null: an empty slot would otherwise compare equal and be
    // marked.
    for (RuneItemUI* cell : RunesUI) cell->SetActiveCheck(cell->GetData() && cell->GetData() == rune);
}

// Taps on empty slots are ignored. The menu is filled before the tap hook and the bag list hear of
// it, so both find the new rune already shown.
void RuneHeroContent::OnSlotTap(Data::RuneItem* rune, int slot) {
    if (!rune) return;
    SetData(rune, callback, heroId);
    if (_onSlotTap) _onSlotTap();
    if (runeListItem) runeListItem->SetOnClickFromHero(rune, slot);
}

// ---- hero list ----

RuneListHero* RuneListHero::Create(Object* parent, const std::string& name, engine::Vec2 size, engine::Vec2 position) {
    auto* list = ScreenWidgets::ScrollList(parent, name, size, position, {0.08f, 0.09f, 0.13f, 0.9f});
    auto* c = list->gameObject()->AddComponent<RuneListHero>();
    c->scroller = list;
    c->cellView = [](Object* content) -> Object* { return HeroItemUI::Create(content, "HeroItemUI", {0, 0})->gameObject(); };
    return c;
}

void RuneListHero::Awake() {
    auto h = EventManager::NoParamEvent::Handler::Bind(this, &RuneListHero::HandleOnRestoreData);
    AddOnce(EventManager::OnRestoreData, h);
}

void RuneListHero::OnDestroy() {
    EventManager::OnRestoreData.Remove(EventManager::NoParamEvent::Handler::Bind(this, &RuneListHero::HandleOnRestoreData));
}

// The old hero pointers may no longer be valid after a restore, so the list is taken anew and the
// cells drop theirs before the reload assigns new ones. Before the first SetData there is no data
// source yet, so only the list is taken.
void RuneListHero::HandleOnRestoreData() {
    listHero = BaseUser::Instance().InfoData().GetListHero();
    taken_ = true;
    for (auto& [id, c] : mapHeroUI)
        if (HeroItemUI* cell = c.Get()) cell->data = nullptr;
    if (auto* list = scroller.Get(); list && attached_) list->ReloadData(true);
}

// The hero list is fetched once and kept; later calls redraw from the same pointers, and only a
// restore replaces them. The data source is attached once, and from then on a reload is enough.
void RuneListHero::SetData(std::function<void(int)> onClick) {
    OnClick = std::move(onClick);
    if (!taken_) {
        taken_ = true;
        listHero = BaseUser::Instance().InfoData().GetListHero();
    }
    auto* list = scroller.Get();
    if (!list) return;
    if (!attached_) {
        attached_ = true;
        list->SetDataSource(this);
    } else {
        list->ReloadData(true);
    }
    UpdateActiveSelect();
}

Object* RuneListHero::GetCellView(engine::ui::RecyclingListView& list, int n, int) {
    if (n < 0 || n >= int(listHero.size())) return nullptr;
    // The list view is given a factory to build a cell with, so the cell type can be changed
    // through cellView.
    Object* view = list.GetCellView("HeroItemUI", [&]() -> Object* { return cellView ? cellView(list.contentRect()->gameObject()) : nullptr; });
    HeroItemUI* cell = view ? view->GetComponent<HeroItemUI>() : nullptr;
    if (!cell) return nullptr;
    Data::HeroItem* hero = listHero[size_t(n)];
    view->SetName("Hero_" + std::to_string(hero ? hero->Id : -1));
    engine::Ref<RuneListHero> self(this);
    cell->SetData(hero, [self](int id) {
        if (auto* s = self.Get()) s->Tap(id);
    });
    cell->RefreshData();
    cell->dataIndex = n;
    // Keyed by the view's instance id, so a reused view overwrites its entry and the map grows
    // with views, not with heroes scrolled past.
    mapHeroUI[view->instanceId()] = cell;
    // A recycled cell may still carry the selection mark of the hero it showed before.
    UpdateActiveSelect();
    return view;
}

// The callback runs before heroId changes, so code inside it still sees the previous selection
// here.
void RuneListHero::Tap(int hero) {
    if (OnClick) OnClick(hero);
    heroId = hero;
    UpdateActiveSelect();
}

// The tap is scheduled with zero delay instead of being made directly. The lambda captures a raw
// this, so it is registered as owned by this component.
void RuneListHero::SelectHero(int hero) {
    Invoke::InvokeProxy::Iinvoke().Invoke(Invoke::Caller(this), Invoke::InvokeCallback::Owned(this, [this, hero] {
        Tap(hero);
        RefeshHeroList();
    }), 0.0f);
}

void RuneListHero::UpdateActiveSelect() {
    for (auto& [id, c] : mapHeroUI)
        if (HeroItemUI* cell = c.Get()) cell->UpdateSelectRune(heroId);
}

void RuneListHero::RefeshHeroList() {
    for (auto& [id, c] : mapHeroUI)
        if (HeroItemUI* cell = c.Get()) cell->RefreshData();
}

HeroItemUI* RuneListHero::Cell(int hero) const {
    // Inactive views are passed over because they stay in the map and may still hold a hero. Null
    // means the hero has no visible cell at the moment, for example when scrolled out of view.
    for (const auto& [id, c] : mapHeroUI)
        if (HeroItemUI* cell = c.Get(); cell && cell->gameObject()->activeSelf() && cell->CheckHeroExists(hero)) return cell;
    return nullptr;
}

// An unknown hero gives 0, the same as the first entry, so the result suits scrolling but cannot
// tell whether the hero is in the list.
int RuneListHero::IndexOf(int hero) const {
    for (size_t i = 0; i < listHero.size(); ++i)
        if (listHero[i] && listHero[i]->Id == hero) return int(i);
    return 0;
}

// ---- hero details ----

RuneHeroContentDetails* RuneHeroContentDetails::Create(Object* parent, engine::Vec2 position) {
    Object* root = ScreenWidgets::Panel(parent, "RuneHeroContentDetails", {230, 300}, position, {0.1f, 0.11f, 0.16f, 1});
    auto* d = root->AddComponent<RuneHeroContentDetails>();
    d->heroLargeImg = ScreenWidgets::Image(root, "HeroLargeImg", {210, 210}, {0, 35}, {1, 1, 1, 1});
    d->heroLargeImg->SetPreserveAspect(true);
    // The picture takes no pointer hits, so it does not block touches meant for what lies behind
    // it.
    d->heroLargeImg->SetRaycastTarget(false);
    d->heroLevelLb = ScreenWidgets::Label(root, "HeroLevelLb", "", {210, 40}, {0, -110}, 26);
    return d;
}

// The level is written first and needs only the player's hero entry. The portrait also needs a
// valid hero record and an existing image; if either is missing, the previous picture stays.
void RuneHeroContentDetails::SetData(int hero) {
    Data::HeroItem* item = BaseUser::Instance().InfoData().GetHeroItem(hero);
    if (!item) return;
    if (auto* t = heroLevelLb.Get()) t->SetText(LocalizeUtils::GetText("gameplay/level") + " " + std::to_string(item->Level));
    auto& hub = BaseData::Instance();
    if (!hub.HasLocalData(LocalDataType::Hero) || hero < 0 || hero >= hub.GetNumberFromMap(LocalDataType::Hero) ||
        !hub.GetLocalData<BaseHeroData>(LocalDataType::Hero, hero))
        return;
    const std::string path = PathUtils::HeroLargeIcon(hero, 0);
    if (auto* i = heroLargeImg.Get(); i && hub.GetImageFromResources(path, true)) i->SetSprite(path);
}

} // namespace Rune
