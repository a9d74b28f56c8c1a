#pragma once
// The rune tab of the hero screen: the hero's six slots with the rune menu, the bag, the tabs of
// the five set pages, and beside the slots at most one action panel (merge, enhance, sell). The
// panel switcher routes what the contents report; the page tabs show, buy and switch pages.
//
// Widget paths below the tab's object "RuneSceneContent": "RunePanel/RuneHeroContent/Slots/Slot<k>",
// "RunePanel/RuneHeroContent/RuneMenuContent/ActionPanel/Btn<type>", "RunePanel/RuneListItem/List",
// "RunePanel/RuneSets/Set<i>" (with "Unlock"), "RunePanel/RuneEnhanceContent", "RunePanel/RuneComposeContent",
// "RunePanel/RuneSellRunesContent", "RunePanel/RuneStatsNotice".
#include <functional>
#include <vector>

#include "meta/heroroom/runes/screens/RuneContents.h"

class HeroScene;
class HeroItemUI;

namespace Rune {

class RuneEnhanceContent;
class RuneComposeContent;
class RuneSellRunesContent;

class RuneComposeController : public engine::Component {
public:
    static constexpr int EQUIP_COLOR_INDEX = 0;
    static constexpr int UNEQUIP_COLOR_INDEX = 1;
    static constexpr float NOTICE_TIME = 1;

    std::vector<RuneContentUI*> Items;  // Menu, Compose, Enhance, Sell
    RuneListItem* runeContent = nullptr;
    RuneHeroContent* runeHeroContent = nullptr;
    std::vector<engine::Color> _noticeColor{{0.4f, 1.0f, 0.45f, 1}, {1.0f, 0.45f, 0.4f, 1}};
    engine::Ref<engine::ui::Text> _runeStatsNotice;
    engine::Ref<engine::Object> _noticeRoot;  // the notice's panel, shown with it
    std::vector<Data::RuneItem> _lastRuneItems;
    int heroId = 0;

    void SetData(int hero);
    void ReloadUI(int hero);
    void SetData(RuneCallbackType actionType, Data::RuneItem* rune);
    RuneContentUI* SetActive(RuneCallbackType type);
    void OnEquipmentItemClick();
    void HideNotice();

private:
    RuneCallback Routing();
    void HandleComposeSucess(RuneCallbackType t, Data::RuneItem* rune);
    void HandleEnhanceSucess(RuneCallbackType t, Data::RuneItem* rune);
    void HandleSellSuccess(RuneCallbackType t, Data::RuneItem* rune);
    void HandleEquipSucess(RuneCallbackType t, Data::RuneItem* rune);
    void HandleUnEquipSuccess(RuneCallbackType t, Data::RuneItem* rune);
    void ShowStatNotice();
};

class RuneSetTabItemUI {
public:
    engine::Ref<engine::ui::Button> tab;
    engine::Ref<engine::Object> setGo, unlockGo, lockGo;
    int setIndex = 0;
    std::function<void(int)> onClickUnlock;
    void SetData(bool isUnlock, bool isCanShowUnlock, std::function<void(int)> onClick);
    void OnClickUnLock();
};

class RuneSetController : public engine::Component {
public:
    int runeSetIndex = 0;
    RuneListItem* items = nullptr;
    RuneListHero* heros = nullptr;
    std::vector<RuneSetTabItemUI> listRuneSet;
    RuneMenuContent* _runeMenuContent = nullptr;
    std::function<void()> onPageShown;  // the tab refreshes the slots of its hero

    void SetsIndex(int index);
    void OnTabbarChanged(int index);
    void CheckShowRuneSetUI();
    void HandleOnClickUnlock(int setIndex);
    void PaintTabs();
};

class RuneSceneContent : public engine::Component {
public:
    // Builds the tab under `parent` (the hero screen's tab contents) beside the hero screen's
    // hero list, which the tab fills and selects through.
    static RuneSceneContent* Create(engine::Object* parent, HeroScene* scene, RuneListHero* heroList);

    HeroScene* _heroScene = nullptr;
    RuneListHero* heroContent = nullptr;
    RuneHeroContentDetails* heroDetails = nullptr;
    RuneListItem* runeContent = nullptr;
    RuneComposeController* composeController = nullptr;
    RuneSetController* runeSetController = nullptr;
    RuneMenuContent* _runeMenuConetnt = nullptr;
    RuneEnhanceContent* enhanceContent = nullptr;
    RuneComposeContent* composeContent = nullptr;
    RuneSellRunesContent* sellContent = nullptr;
    int heroId = 0;
    bool isLoadHeroData = false;
    bool isRefreshData = false;
    std::function<void(int)> _onSelectHero;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnSet(const std::any& data);
    void OnShow(std::function<void(int)> onSelectHero);
    void OnTabbarChanged(int index);
    void OnClickBuyRuneBtn();
    void LoadUI();
    void HandleOnClickHero(int hero);
    void HandleOnClickBagRune(Data::RuneItem* rune);
    void HandleOnRestoreData() { isRefreshData = true; }

private:
    bool started_ = false;
};

} // namespace Rune
