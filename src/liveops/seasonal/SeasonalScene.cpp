/*
 * Runs tabbed event windows from a table of definitions keyed by scene name. Register stores a
 * definition and a scene factory; when the factory runs, Awake takes the definition and builds a
 * button and a page for each tab. Choosing a tab goes through SelectTab, which calls the tab's
 * onShow and then Refresh, where tabs, heading, info button and page are brought up to date. The
 * reload and select handlers and a one-second check lead back into these same methods. Whether a
 * tab is open is asked of its callback each time, not remembered.
 */
#include "liveops/seasonal/SeasonalScene.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/core/Log.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/popups/PopUpUtils.h"
#include "foundation/scenes/NxApplication.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "foundation/time/InvokeCallbackUtils.h"
#include "foundation/widgets/TimeRemainUI.h"
#include "liveops/events/hub/EventWindowFrame.h"
#include "liveops/seasonal/SeasonalCommon.h"
#include "data/hub/PathImageUtils.h"
#include "data/shop/SaleBundleItemData.h"
#include "engine/core/Resources.h"
#include "foundation/util/PrefabPathUtils.h"
#include "meta/shop/rewards/RewardScenes.h"
#include "state/progress/Info.h"
#include "state/user/BaseUser.h"

using engine::Object;

namespace {
std::map<std::string, SeasonalWindowDef>& Defs() {
    // Created on first use, so registration does not depend on the initialization order of other
    // globals. A std::map keeps its elements in place as others are added, so pointers handed out
    // by Find stay valid; registering a name again overwrites the definition behind them.
    static std::map<std::string, SeasonalWindowDef> defs;
    return defs;
}
const engine::Color kTabOn{0.95f, 0.7f, 0.2f, 1};
const engine::Color kTabOff{0.35f, 0.3f, 0.25f, 1};
} // namespace

SeasonalTab MakeTab(int eventType, std::string nameKey, std::function<std::string()> header, std::function<bool()> active,
                    std::function<int64_t()> timeRemain, std::function<bool()> badge) {
    SeasonalTab tab;
    tab.eventType = eventType;
    tab.nameKey = std::move(nameKey);
    tab.header = std::move(header);
    tab.active = std::move(active);
    tab.timeRemain = std::move(timeRemain);
    tab.badge = std::move(badge);
    return tab;
}

void SeasonalShowGift(RewardItemUI& cell, const LocalData::GiftItem& gift) {
    // Goes first, since the cases below only replace the picture. When no event icon is found, the
    // cell keeps what this call gave it.
    cell.SetData(gift);
    engine::ui::Image* image = cell.image.Get();
    if (!image) return;
    switch (gift.GetItemType()) {
    case ItemType::EventNewYearHeroPiece:
        image->SetSprite(PathUtils::HeroIcon(gift.Id, BaseUser::Instance().InfoData().GetHeroSkinSelectedId(gift.Id)));
        break;
    case ItemType::NewYearWheelTicket:
        if (auto sprite = PathImageUtils::GetEventIcon(gift.GetItemType(), gift.Id, 0)) image->SetSprite(sprite->path);
        break;
    default: break;
    }
}

void SeasonalScene::Register(SeasonalWindowDef def) {
    Register(std::move(def), [](Object* root) { return root->AddComponent<SeasonalScene>(); });
}

void SeasonalScene::Register(SeasonalWindowDef def, std::function<SeasonalScene*(Object* root)> make) {
    // Copied before def is moved into the table, because the name is still needed for the scene
    // and its factory.
    const std::string name = def.scene;
    Defs()[name] = std::move(def);
    NxApplication::RegisterScene(name, [name, make = std::move(make)](Object* root) {
        // Awake takes no arguments, so the definition reaches it through this static. That works
        // only if make adds the component and its Awake runs before make returns, as the pointer
        // is cleared right afterwards.
        pending_ = Find(name);
        make(root);
        pending_ = nullptr;
    });
}

const SeasonalWindowDef* SeasonalScene::Find(const std::string& scene) {
    auto it = Defs().find(scene);
    return it == Defs().end() ? nullptr : &it->second;
}

void SeasonalScene::Awake() {
    NxController::Awake();
    // Null when the component was not created through a registered scene; the window then has no
    // tabs, and OnShow, SelectType and Refresh return early.
    def = pending_;
    SetCanProcessBackKey(true);
    Object* panel = EventWindows::Frame(*this, def ? LocalizeUtils::GetText(def->titleKey) : "", 700);
    engine::Ref<SeasonalScene> self(this);
    Object* bar = ScreenWidgets::Stretch(panel, "Tabs");
    Object* contents = ScreenWidgets::Stretch(panel, "Contents");
    const int n = def ? int(def->tabs.size()) : 0;
    for (int i = 0; i < n; ++i) {
        const SeasonalTab& tab = def->tabs[size_t(i)];
        TabUI t;
        // Buttons go down in steps of 88, which leaves 8 units between their 80-unit heights: tab
        // 0 is at 215, tab 1 at 127, tab 2 at 39.
        auto* b = ScreenWidgets::Button(bar, "Tab" + std::to_string(i), "", {230, 80}, {-480, 215.0f - 88.0f * float(i)}, kTabOff);
        ScreenWidgets::Label(b->gameObject(), "Name", LocalizeUtils::GetText(tab.nameKey), {220, 34}, {0, 14}, 21);
        auto* time = ScreenWidgets::Label(b->gameObject(), "Time", "", {220, 26}, {0, -20}, 16);
        auto* remain = time->gameObject()->AddComponent<TimeRemainUI>();
        remain->TimeLb = time;
        t.time = remain;
        t.badge = ScreenWidgets::Image(b->gameObject(), "Badge", {22, 22}, {100, 28}, {0.95f, 0.2f, 0.2f, 1})->gameObject();
        t.go = b->gameObject();
        b->onClick().AddListener([self, i] {
            if (auto* s = self.Get()) s->SelectTab(i);
        });
        Object* content = ScreenWidgets::Stretch(contents, "Content" + std::to_string(i));
        t.content = content;
        // Runs for closed tabs too, so a build function must not rely on its part of the event
        // being open.
        if (tab.build) tab.build(content);
        content->SetActive(false);
        // Added in definition order, so an index means the same tab in tabs_ and def->tabs.
        // Refresh and the click handlers depend on that.
        tabs_.push_back(t);
    }
    header_ = ScreenWidgets::Label(panel, "Header", "", {820, 40}, {90, 255}, 24);
    auto* headerTime = header_->gameObject()->AddComponent<TimeRemainUI>();
    headerTime->TimeLb = header_;
    headerTime_ = headerTime;
    auto* info = ScreenWidgets::Button(panel, "BtnInfo", "?", {40, 40}, {520, 266}, {0.25f, 0.45f, 0.7f, 1});
    info->onClick().AddListener([self] {
        if (auto* s = self.Get()) s->ShowInfo();
    });
    info->gameObject()->SetActive(false);
    info_ = info;
    Object* lock = ScreenWidgets::Panel(panel, "Lock", {900, 560}, {130, -20}, {0.12f, 0.1f, 0.08f, 1});
    ScreenWidgets::Label(lock, "Text", LocalizeUtils::GetText("event/no_event"), {800, 80}, {0, 0}, 28);
    lock->SetActive(false);
    lock_ = lock;
}

void SeasonalScene::OnEnable() {
    AnswerWindowEvents(this, true, &SeasonalScene::HandleReload, &SeasonalScene::HandleSelectTab);
    if (auto* scheduler = Invoke::InvokeCallbackUtils::Instance) {
        // Cancelled first so that enabling again does not leave two repeating checks.
        scheduler->CancelInvoke(this, &SeasonalScene::CheckHeaderClock);
        scheduler->InvokeRepeating(this, &SeasonalScene::CheckHeaderClock, 1, 1);
    }
}

void SeasonalScene::OnDisable() {
    AnswerWindowEvents(this, false, &SeasonalScene::HandleReload, &SeasonalScene::HandleSelectTab);
    if (auto* scheduler = Invoke::InvokeCallbackUtils::Instance) scheduler->CancelInvoke(this, &SeasonalScene::CheckHeaderClock);
    // The next Refresh starts the countdown again if the chosen tab has one.
    if (auto* t = headerTime_.Get()) t->StopUpdateTimeRemain();
}

void SeasonalScene::CheckHeaderClock() {
    if (!def || tabIndex < 0 || size_t(tabIndex) >= def->tabs.size()) return;
    const SeasonalTab& tab = def->tabs[size_t(tabIndex)];
    if (!tab.headerClock || clockEndsAt_ <= 0 || (tab.active && !tab.active())) return;
    // Past its end (the zero has been shown for its second): what it counted to has come.
    if (Seasonal::Now() <= clockEndsAt_) return;
    // Cleared before the tab is shown again, so one ending triggers this once; Refresh stores a
    // new end if the tab reports more time. With an end of 1030, the check at 1030 still returns
    // and the one at 1031 gets here.
    clockEndsAt_ = 0;
    SelectTab(tabIndex);
}

void SeasonalScene::OnBackKeyPressed() {
    if (NxSceneManager* m = NxSceneManager::Instance()) m->Close();
}

void SeasonalScene::HandleReload(engine::Component*, const std::any&) { Refresh(); }

void SeasonalScene::HandleSelectTab(engine::Component*, const std::any& payload) {
    // The pointer form of any_cast yields null for an empty payload or another type, so such an
    // event is ignored instead of throwing.
    if (const int* t = std::any_cast<int>(&payload)) SelectType(*t);
}

void SeasonalScene::OnShow() {
    if (!def) return;
    // Reopening keeps the earlier choice while that tab is still open; otherwise the first open
    // tab is taken, or -1 when there is none. A tab without an active callback counts as open.
    const bool current = tabIndex >= 0 && size_t(tabIndex) < def->tabs.size() &&
                         (!def->tabs[size_t(tabIndex)].active || def->tabs[size_t(tabIndex)].active());
    if (!current) {
        tabIndex = -1;
        for (size_t i = 0; i < def->tabs.size(); ++i)
            if (!def->tabs[i].active || def->tabs[i].active()) {
                tabIndex = int(i);
                break;
            }
    }
    // Called even with -1: no onShow runs then, but Refresh still has to hide the closed tabs and
    // show the lock panel.
    SelectTab(tabIndex);
}

void SeasonalScene::SelectType(int eventType) {
    if (!def) return;
    // The first open tab of this type wins. With no match the current choice stays as it is.
    for (size_t i = 0; i < def->tabs.size(); ++i)
        if (def->tabs[i].eventType == eventType && (!def->tabs[i].active || def->tabs[i].active())) {
            SelectTab(int(i));
            return;
        }
}

void SeasonalScene::SelectTab(int index) {
    tabIndex = index;
    // Runs before Refresh so that whatever it changes, such as a check-in, is already in what the
    // refresh displays.
    if (def && index >= 0 && size_t(index) < def->tabs.size() && def->tabs[size_t(index)].onShow)
        def->tabs[size_t(index)].onShow();
    Refresh();
}

void SeasonalScene::Refresh() {
    if (!def) return;
    bool anyActive = false;
    for (size_t i = 0; i < tabs_.size() && i < def->tabs.size(); ++i) {
        const SeasonalTab& tab = def->tabs[i];
        TabUI& ui = tabs_[i];
        const bool active = !tab.active || tab.active();
        anyActive = anyActive || active;
        if (auto* go = ui.go.Get()) {
            go->SetActive(active);
            if (auto* img = go->GetComponent<engine::ui::Image>()) img->SetColor(int(i) == tabIndex ? kTabOn : kTabOff);
        }
        if (auto* b = ui.badge.Get()) b->SetActive(tab.badge && tab.badge());
        if (auto* t = ui.time.Get()) {
            const int64_t remain = tab.timeRemain ? tab.timeRemain() : 0;
            if (remain > 0) t->SetTimeRemain(remain, TimeRemainFormatType::DDHHMMSS);
            else if (t->TimeLb.Get()) t->TimeLb.Get()->SetText("");
        }
        // A page needs both conditions, so the chosen tab's page disappears at the first refresh
        // after the tab closes.
        if (auto* c = ui.content.Get()) c->SetActive(int(i) == tabIndex && active);
    }
    if (auto* l = lock_.Get()) l->SetActive(!anyActive);
    const SeasonalTab* tab = tabIndex >= 0 && size_t(tabIndex) < def->tabs.size() ? &def->tabs[size_t(tabIndex)] : nullptr;
    // A chosen tab that has closed is handled as no tab: the heading goes blank and its refresh is
    // skipped. tabIndex is left alone, and the next OnShow picks another.
    if (tab && tab->active && !tab->active()) tab = nullptr;
    if (tab && tab->headerClock) {
        const int64_t remain = std::max<int64_t>(0, tab->headerClock());
        // Kept as a point in time, not a remainder, so CheckHeaderClock can compare it with the
        // clock on its own: at 5000 with 90 seconds left it holds 5090.
        clockEndsAt_ = remain > 0 ? Seasonal::Now() + remain : 0;
        const std::string format = LocalizeUtils::GetText(tab->headerClockKey);
        // The label gets its finished sentence here, with 90 seconds as 00:01:30, while the
        // countdown is handed the unfilled sentence as its format.
        if (auto* h = header_.Get()) h->SetText(LocalizeUtils::GetFormattedText(tab->headerClockKey, Seasonal::Clock(remain)));
        if (auto* t = headerTime_.Get()) t->SetTimeRemain(remain, format, "", TimeRemainFormatType::HHMMSS, "");
    } else {
        clockEndsAt_ = 0;
        // The countdown is bound to the same label as the plain heading, so it is stopped first; a
        // later tick could otherwise overwrite the text.
        if (auto* t = headerTime_.Get()) t->StopUpdateTimeRemain();
        if (auto* h = header_.Get()) h->SetText(tab && tab->header ? tab->header() : "");
    }
    // Asks InfoText, not just whether info is set, so the button is hidden for blank rules and
    // closed tabs too.
    if (auto* b = info_.Get()) b->gameObject()->SetActive(!InfoText().empty());
    // Comes after the loop, when the page is already active. Pages of other tabs are not refreshed
    // until they are chosen.
    if (tab && tab->refresh && tabIndex >= 0 && size_t(tabIndex) < tabs_.size())
        if (auto* c = tabs_[size_t(tabIndex)].content.Get()) tab->refresh(c);
}

std::string SeasonalScene::InfoText() const {
    if (!def || tabIndex < 0 || size_t(tabIndex) >= def->tabs.size()) return "";
    const SeasonalTab& tab = def->tabs[size_t(tabIndex)];
    if (!tab.info || (tab.active && !tab.active())) return "";
    std::string text = tab.info();
    // A rules text of nothing but line breaks (none of its lines apply) is no rules text.
    if (text.find_first_not_of(" \n") == std::string::npos) return "";
    return text;
}

void SeasonalScene::ShowInfo() {
    // Read again at the click, since the tab may have closed or its rules changed after the button
    // was last updated.
    const std::string text = InfoText();
    if (text.empty()) return;
    PopUpUtils::ShowNotifyRequireLargePopup(LocalizeUtils::GetText("popup/title_require"), text);
}
