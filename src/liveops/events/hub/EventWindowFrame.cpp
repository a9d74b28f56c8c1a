/*
 * Provides the common frame of tabbed event windows, the text helpers they share and the hooks
 * that put event buttons on the world map. Awake builds the window, asking the derived class for
 * its title, tab keys and contents; OnShow then picks a tab, and SelectTab shows and fills it.
 * Reload events refresh the tabs and, where the derived class allows it, the open content.
 * Buttons, badges and contents sit in parallel lists under one tab index. The map hooks are
 * chains: each addition wraps the function stored before it.
 */
#include "liveops/events/hub/EventWindowFrame.h"

#include <memory>

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/popups/PopUpUtils.h"
#include "foundation/scenes/NxMotion.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "liveops/events/framework/EventRecords.h"
#include "liveops/events/framework/EventService.h"
#include "meta/worldmap/WorldMapEvents.h"
#include "meta/worldmap/WorldMapWidgets.h"
#include "liveops/events/hub/EventHubWidgets.h"
#include "meta/shop/rewards/RewardScenes.h"
#include "state/records/EventData.h"

using engine::Object;

namespace EventWindowText {
std::string T(const std::string& key) { return LocalizeUtils::GetText(key); }
// Does nothing for a null button or one without a label, so callers need no test of their own.
void SetButtonText(engine::ui::Button* b, const std::string& text) {
    if (!b) return;
    if (auto* l = ScreenWidgets::LabelOf(b->gameObject())) l->SetText(text);
}
void ShowInfo(const std::string& key) { PopUpUtils::ShowNotifyRequireLargePopup(T("popup/title_require"), T(key)); }
// A rune shows its count only above one: 3 gives "3 x " and the name, 1 the name alone. The two
// dusts have texts of their own built around the quantity, and other types use the general
// description.
std::string GiftLine(const LocalData::GiftItem& g) {
    switch (g.GetItemType()) {
    case ItemType::Rune: return (g.Quantity > 1 ? std::to_string(g.Quantity) + " x " : "") + LocalizeUtils::GetRuneName(g.Id);
    case ItemType::SILVER_DUST: return LocalizeUtils::GetFormattedText("event/gift_silver_dust", g.Quantity);
    case ItemType::GOLD_DUST: return LocalizeUtils::GetFormattedText("event/gift_gold_dust", g.Quantity);
    default: return LocalizeUtils::GetDescriptionArgs({g.Type, g.Id, g.Quantity, false, g.star}, {});
    }
}
std::string GiftLines(const LocalData::GiftList& gifts, const std::string& separator) {
    std::string out;
    // The separator goes in only once there is text, so two gifts joined with ", " read "a, b"
    // with nothing at either end. An empty list gives an empty string.
    for (const auto& g : gifts) out += (out.empty() ? "" : separator) + GiftLine(g);
    return out;
}
} // namespace EventWindowText

namespace EventWindows {

// The shade is added before the panel so that it lies behind it. The scale animation is on the
// panel alone, so the shade covers the screen without growing along.
Object* Popup(NxController& window, engine::Vec2 size, float shade) {
    Object* canvas = ScreenWidgets::Canvas(window.gameObject());
    ScreenWidgets::Panel(canvas, "Shade", {1280, 720}, {0, 0}, {0, 0, 0, shade});
    Object* panel = ScreenWidgets::Panel(canvas, "Panel", size, {0, 0}, {0.22f, 0.17f, 0.12f, 0.98f});
    panel->AddComponent<NxuGUIScaleAnimation>();
    return panel;
}

// A given `close` replaces the default and does not run before it, so it must close the window
// itself. An empty one falls back to the scene manager.
Object* Frame(NxController& window, const std::string& title, float titleWidth, std::function<void()> close) {
    Object* panel = Popup(window, {1220, 680}, 0.55f);
    ScreenWidgets::Label(panel, "Title", title, {titleWidth, 56}, {0, 305}, 34);
    engine::Ref<NxController> self(&window);
    auto* button = ScreenWidgets::Button(panel, "BtnClose", "X", {64, 64}, {570, 300}, {0.7f, 0.2f, 0.15f, 1});
    button->onClick().AddListener([self, close = std::move(close)] {
        if (!self.Get()) return;
        if (close) close();
        else if (NxSceneManager* m = NxSceneManager::Instance()) m->Close();
    });
    return panel;
}

} // namespace EventWindows

void EventWindowFrame::Awake() {
    NxController::Awake();
    SetCanProcessBackKey(true);
    // The lambda may hold plain `this` because the button's listener checks its own Ref to the
    // window before calling it.
    Object* panel = EventWindows::Frame(*this, EventWindowText::T(TitleKey()), 700, [this] { Close(); });
    engine::Ref<EventWindowFrame> self(this);
    Object* tabs = ScreenWidgets::Stretch(panel, "Tabs");
    Object* holder = ScreenWidgets::Stretch(panel, "Contents");
    const std::vector<std::string> keys = TabKeys();
    // Buttons, badges and contents each get one entry a turn, so index i means the same tab in all
    // three lists. Tabs go down in steps of 88: y = 215, 127, 39.
    for (int i = 0; i < int(keys.size()); ++i) {
        const float y = 215.0f - 88.0f * float(i);
        auto* b = ScreenWidgets::Button(tabs, "Tab" + std::to_string(i), EventWindowText::T(keys[size_t(i)]), {230, 80}, {-480, y},
                                        {0.35f, 0.3f, 0.25f, 1});
        if (auto* l = ScreenWidgets::LabelOf(b->gameObject())) l->SetFontSize(22);
        b->onClick().AddListener([self, i] {
            if (auto* s = self.Get()) s->SelectTab(i);
        });
        auto* badge = ScreenWidgets::Image(b->gameObject(), "Badge", {22, 22}, {100, 28}, {0.95f, 0.2f, 0.2f, 1});
        // Without this the badge would catch clicks meant for the tab button under it.
        badge->SetRaycastTarget(false);
        tabButtons.emplace_back(b->gameObject());
        tabBadges.emplace_back(badge->gameObject());
        Object* content = ScreenWidgets::Panel(holder, "Content" + std::to_string(i), {900, 560}, {130, -20}, {0.12f, 0.1f, 0.08f, 1});
        // The derived class fills the panel once, here; later changes go through FillContent. It
        // is hidden afterwards, until SelectTab shows it.
        BuildContent(i, content);
        content->SetActive(false);
        contents.emplace_back(content);
    }
}

void EventWindowFrame::OnEnable() {
    if (EventDispatcher* d = EventDispatcher::Instance) {
        d->RegisterListener(EventID::OnReloadNotifyEvent, this, &EventWindowFrame::HandleReload);
        // ReloadEvent may be the common event itself; registering it a second time would run
        // HandleReload twice for one event.
        if (ReloadEvent() != EventID::OnReloadNotifyEvent) d->RegisterListener(ReloadEvent(), this, &EventWindowFrame::HandleReload);
    }
}

void EventWindowFrame::OnDisable() {
    if (EventDispatcher* d = EventDispatcher::Instance) {
        d->RemoveListener(EventID::OnReloadNotifyEvent, this, &EventWindowFrame::HandleReload);
        // Mirrors OnEnable, so ReloadEvent has to give the same event in both or a listener stays
        // behind.
        if (ReloadEvent() != EventID::OnReloadNotifyEvent) d->RemoveListener(ReloadEvent(), this, &EventWindowFrame::HandleReload);
    }
}

void EventWindowFrame::OnShow() {
    UpdateTabs();
    // The tab open last time is kept if it may still be shown; otherwise the first shown tab is
    // taken. With none to show, nothing is selected.
    const int keep = tabIndex >= 0 && TabShown(tabIndex) ? tabIndex : -1;
    if (keep >= 0) SelectTab(keep);
    else
        for (int i = 0; i < int(contents.size()); ++i)
            if (TabShown(i)) {
                SelectTab(i);
                return;
            }
}

void EventWindowFrame::OnBackKeyPressed() { Close(); }

// The save request and the derived class's OnClosed come before the scene manager closes the
// window, while its state is still there.
void EventWindowFrame::Close() {
    EventRecords::Root().AddStackSaveData();
    OnClosed();
    if (NxSceneManager* m = NxSceneManager::Instance()) m->Close();
}

void EventWindowFrame::UpdateTabs() {
    for (int i = 0; i < int(tabButtons.size()); ++i) {
        if (auto* b = tabButtons[size_t(i)].Get()) b->SetActive(TabShown(i));
        if (auto* g = tabBadges[size_t(i)].Get()) g->SetActive(TabBadge(i));
        if (auto* b = tabButtons[size_t(i)].Get())
            if (auto* img = b->GetComponent<engine::ui::Image>())
                img->SetColor(i == tabIndex ? engine::Color{0.95f, 0.7f, 0.2f, 1} : engine::Color{0.35f, 0.3f, 0.25f, 1});
    }
}

void EventWindowFrame::SelectTab(int i) {
    if (i < 0 || i >= int(contents.size()) || !TabShown(i)) return;
    // Set before UpdateTabs, which colours the button of tabIndex as the selected one.
    tabIndex = i;
    for (int k = 0; k < int(contents.size()); ++k)
        if (auto* c = contents[size_t(k)].Get()) c->SetActive(k == i);
    UpdateTabs();
    FillContent(i);
}

void EventWindowFrame::Refresh() {
    UpdateTabs();
    // If the selected tab has just disappeared, OnShow chooses another one.
    if (tabIndex >= 0 && TabShown(tabIndex)) FillContent(tabIndex);
    else OnShow();
}

void EventWindowFrame::HandleReload(engine::Component*, const std::any&) {
    // A content that must not be refilled on a reload stays as it is, and just the tab buttons and
    // badges change. If its tab is no longer shown, the full refresh runs anyway.
    if (tabIndex >= 0 && TabShown(tabIndex) && !RefillOnReload(tabIndex)) {
        UpdateTabs();
        return;
    }
    Refresh();
}

// ---- world-map buttons ----

namespace EventMapButtons {

void Add(const std::string& name, const std::string& key, std::function<bool()> shown, std::function<int()> badge,
         int eventType) {
    struct State {
        engine::Ref<Object> button, badge;
        engine::Ref<engine::ui::Text> count;
    };
    // Shared by the two hooks below, which outlive this call: the build hook stores the handles
    // and the update hook reads them. Before the bar is built they are empty and the update
    // changes nothing.
    auto state = std::make_shared<State>();
    auto build = WorldMapEvents::buildButtons;
    // Runs the earlier hook first, so buttons appear in the order they were added. Add has to be
    // called before the map builds its bar.
    WorldMapEvents::buildButtons = [build, state, name, key, eventType](Object* bar) {
        if (build) build(bar);
        if (!bar) return;
        // The event's tile among the map's edge tiles (the map puts it in its place).
        auto* b = WorldMapTiles::EventTile(bar, name, key);
        b->onClick().AddListener([eventType] { EventService::Instance().OpentEvent(static_cast<EventType>(eventType)); });
        Object* g = ScreenWidgets::Panel(b->gameObject(), "Badge", {26, 26}, WorldMapTiles::BadgeCorner(false), {0.95f, 0.2f, 0.2f, 1});
        state->count = ScreenWidgets::Label(g, "Count", "", {26, 26}, {0, 0}, 16);
        state->button = b->gameObject();
        state->badge = g;
        WorldMapEvents::leftButtons.emplace_back(b->gameObject());
        // Hidden until updateBadges has asked whether the event is to be shown.
        b->gameObject()->SetActive(false);
        g->SetActive(false);
    };
    auto update = WorldMapEvents::updateBadges;
    WorldMapEvents::updateBadges = [update, state, shown, badge] {
        if (update) update();
        const bool on = shown && shown();
        if (auto* b = state->button.Get()) b->SetActive(on);
        // A hidden button counts as 0 and its badge function is not called.
        const int n = on && badge ? badge() : 0;
        if (auto* g = state->badge.Get()) g->SetActive(n > 0);
        if (auto* t = state->count.Get()) t->SetText(std::to_string(n));
    };
}

void AddRefreshStep(std::function<void()> step) {
    auto previous = WorldMapEvents::updateEventData;
    // Steps run in the order they were added, since each one first calls those before it; an empty
    // step is skipped.
    WorldMapEvents::updateEventData = [previous, step] {
        if (previous) previous();
        if (step) step();
    };
}

} // namespace EventMapButtons
