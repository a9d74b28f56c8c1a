#pragma once
// The window of a seasonal event: its tabs down the left (each shown while its part of the
// event is open, with a badge and a countdown), and the chosen tab's content on the right: a
// heading line (or a countdown) over the tab's own page, a content component that fills itself
// at each refresh. The window refreshes on OnReloadNotifyEvent.
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "data/hub/LocalDataType.h"
#include "data/items/GiftItem.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "foundation/scenes/NxController.h"
#include "foundation/widgets/UiForward.h"
#include "liveops/seasonal/SeasonalCommon.h"
#include "meta/shop/store/ShopService.h"

class RewardItemUI;
class TimeRemainUI;

// A reward cell; the event items the reward cell has no picture for show theirs: a hero piece
// its hero's portrait, a wheel ticket its event icon.
void SeasonalShowGift(RewardItemUI& cell, const LocalData::GiftItem& gift);

struct SeasonalTab {
    int eventType = -1;
    std::string nameKey;
    std::function<std::string()> header;
    // A heading that is a countdown instead: the seconds left and the key of its sentence ({0}
    // the time, HH:MM:SS). It ticks every second while the tab is open, and at zero the tab is
    // shown again (its onShow, then a refresh).
    std::function<int64_t()> headerClock;
    std::string headerClockKey;
    // The tab's rules, opened from its info button in a large notice; no button when unset or blank.
    std::function<std::string()> info;
    std::function<bool()> badge;
    std::function<bool()> active;
    std::function<int64_t()> timeRemain;
    // The tab's page (built once under its content) and its refresh.
    std::function<void(engine::Object* content)> build;
    std::function<void(engine::Object* content)> refresh;
    // Runs each time the tab is chosen (a check-in, a day check).
    std::function<void()> onShow;
};

// A tab from the parts most tabs set; the others are set on the result.
SeasonalTab MakeTab(int eventType, std::string nameKey, std::function<std::string()> header, std::function<bool()> active,
                    std::function<int64_t()> timeRemain = nullptr, std::function<bool()> badge = nullptr);

// A tab whose page is the content component C: built with the tab (C::Create(content)) and
// filled by its own LoadData() at each refresh.
template <class C>
void UseContent(SeasonalTab& tab) {
    tab.build = [](engine::Object* content) { C::Create(content); };
    tab.refresh = [](engine::Object* content) {
        if (C* c = content ? content->GetComponentInChildren<C>(true) : nullptr) c->LoadData();
    };
}

struct SeasonalWindowDef {
    std::string scene;
    std::string titleKey;
    std::vector<SeasonalTab> tabs;
};

class SeasonalScene : public NxController {
public:
    // Registers the window under its scene name.
    static void Register(SeasonalWindowDef def);
    // The same, the window's controller made by `make` (a window of its own kind).
    static void Register(SeasonalWindowDef def, std::function<SeasonalScene*(engine::Object* root)> make);
    static const SeasonalWindowDef* Find(const std::string& scene);

    const SeasonalWindowDef* def = nullptr;
    int tabIndex = -1;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnShow() override;
    void OnBackKeyPressed() override;
    void Refresh();
    // Opens the chosen tab's rules (its info button).
    void ShowInfo();
    // The chosen tab's rules, empty when it has none.
    std::string InfoText() const;
    void SelectTab(int index);
    void SelectType(int eventType);
    // The once-a-second look at the chosen tab's heading countdown: at zero the tab is shown again.
    void CheckHeaderClock();

private:
    struct TabUI {
        engine::Ref<engine::Object> go, badge, content;
        engine::Ref<TimeRemainUI> time;
    };
    std::vector<TabUI> tabs_;
    engine::Ref<engine::ui::Text> header_;
    engine::Ref<TimeRemainUI> headerTime_;
    // When the chosen tab's heading countdown ends on the synced clock; 0 without one, or when it
    // had ended at the last refresh (the tab is shown again once, not each second).
    int64_t clockEndsAt_ = 0;
    engine::Ref<engine::ui::Button> info_;
    engine::Ref<engine::Object> lock_;
    void HandleReload(engine::Component*, const std::any&);
    void HandleSelectTab(engine::Component*, const std::any&);
    static inline const SeasonalWindowDef* pending_ = nullptr;
};
