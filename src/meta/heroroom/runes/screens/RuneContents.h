#pragma once
// The contents of the rune tab that report to the panel switcher with a verb instead of calling
// their neighbours: their base, the hero's rune panel (six slots and the rune menu), the rune menu
// (what the chosen rune is and what can be done with it) and the hero list beside them.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/RecyclingListView.h"
#include "engine/ui/RectTransform.h"
#include "foundation/widgets/UiForward.h"
#include "state/progress/ProgressItems.h"
#include "state/runes/RuneItem.h"

class HeroItemUI;

namespace Rune {

class RuneItemUI;
class RuneListItem;

enum class RuneCallbackType : int {
    Menu = 0, Compose = 1, Enhance = 2, Sell = 3, Equip = 4, UnEquip = 5, Exit = 6,
    ComposeComplete = 7, EnhanceComplete = 8, SellComplete = 9, UnEquipOtherSet = 10
};
using RuneCallback = std::function<void(RuneCallbackType, Data::RuneItem*)>;

class RuneContentUI : public engine::Component {
public:
    RuneCallback callback;
    Data::RuneItem* data = nullptr;
    int heroId = 0;
    bool isUpdateAnimation = false;

    virtual void SetData(Data::RuneItem* rune, RuneCallback cb, int hero);
    virtual void SetData(int hero, RuneCallback cb);
    void SetUpdateAnimation(bool isUpdate) { isUpdateAnimation = isUpdate; }
};

// Two texts: a value now and the value after the next level; an empty text hides its label.
class RuneEnhanceDetailsItemUI {
public:
    engine::Ref<engine::ui::Text> preValueLb, nextValueLb;
    void SetData(const std::string& preValue, const std::string& nextValue);
};

class RuneMenuContent : public RuneContentUI {
public:
    static constexpr int MAX_RUNE_SLOT = 6;
    static constexpr float TIME_DELAY_AUTO_SCROLL = 3;
    static constexpr int RUNE_SET_ACTIVE_COLOR_INDEX = 0;
    static constexpr int RUNE_SET_INACTIVE_COLOR_INDEX = 1;
    enum Button { BTN_COMPOSE = 1, BTN_ENHANCE = 2, BTN_SELL = 3, BTN_EQUIP = 4, BTN_UNEQUIP = 5, BTN_EXIT = 6, BTN_UNEQUIP_ALL = 10 };

    static RuneMenuContent* Create(engine::Object* parent);

    engine::Ref<engine::ui::Text> nameRuneLb, detailsSetLb, _runeSetsEquipText;
    RuneEnhanceDetailsItemUI detailsItem;
    std::vector<engine::Color> _runeSetColor{{0.4f, 1.0f, 0.45f, 1}, {0.6f, 0.6f, 0.65f, 1}};
    RuneItemUI* itemUI = nullptr;
    std::vector<engine::Ref<engine::ui::Button>> buttons;  // by index: 1 compose ... 5 unequip
    engine::Ref<engine::Object> unEquipOtherSetGo, equipSlotGo, _actionPanel, _runeInfo, _runeNotice, _emptyRuneNotice;
    // The description's scroll view (the stat lines and the set text); it scrolls by itself once
    // the player leaves it alone for TIME_DELAY_AUTO_SCROLL.
    engine::Ref<engine::ui::ScrollRect> detailsScroller;
    engine::RoutineHandle scrollCoroutine;

    void SetData(Data::RuneItem* rune, RuneCallback cb, int hero) override;
    void ReloadRuneInfo() { ShowRuneInfo(); }
    void ShowRuneInfo();
    void ActiveRuneInfo(bool isActive, bool needNotice);
    void HideEquipSlot();
    void OnClickBtn(int type);
    void OnClickEquip();
    void OnClickUnEquip();
    void OnClickSlotEquip(int slotIndex);
    void SetHeroId(int hero) { heroId = hero; }

    bool CheckCanCompose(const Data::RuneItem* rune) const;
    bool CheckCanEnhance(const Data::RuneItem* rune) const;
    bool CheckCanSellItem(const Data::RuneItem* rune) const;
    bool CheckCanEquip(const Data::RuneItem* rune) const;
    bool CheckCanUnEquip(const Data::RuneItem* rune) const;
    bool CheckCanUnEquipOtherSet(const Data::RuneItem* rune) const;

private:
    void SetStateBtn(const Data::RuneItem* rune);
    void ShowSetEquip(const Data::RuneItem* rune);
    void EquipItem(Data::RuneItem* rune, int slot);
    void UnEquipItem(Data::RuneItem* rune);
    void UnEquipAllSet(Data::RuneItem* rune);
    void LayoutDetails();
    void ShowAnimationRuneDetails();
    static engine::Routine IEAutoScroll(engine::Ref<engine::ui::ScrollRect> area);
};

class RuneHeroContent : public RuneContentUI {
public:
    static RuneHeroContent* Create(engine::Object* parent, RuneListItem* list);

    std::vector<RuneItemUI*> RunesUI;
    RuneMenuContent* menu = nullptr;
    RuneListItem* runeListItem = nullptr;
    bool isListen = false;
    std::function<void()> _onSlotTap;  // brings the rune tab to the front (the screen's tab bar)

    void SetData(int hero, RuneCallback cb) override;
    void SetData(Data::RuneItem* rune, RuneCallback cb, int hero) override;
    void ReloadData();
    void HandleHighlight(Data::RuneItem* rune);
    void OnDestroy() override;

private:
    void Listen();
    void OnSlotTap(Data::RuneItem* rune, int slot);
};

// The hero list beside the hero screen and its rune tab: a recycling list of HeroItemUI rows
// (105 high) over the player's heroes, which marks the chosen hero and reports a tap with its id.
class RuneListHero : public engine::Component, public engine::ui::IListDataSource {
public:
    static constexpr float ROW_HEIGHT = 105;
    // Makes the list (a RecyclingListView named `name`) under `parent`, with the hero cell as
    // its row template.
    static RuneListHero* Create(engine::Object* parent, const std::string& name, engine::Vec2 size, engine::Vec2 position);

    engine::Ref<engine::ui::RecyclingListView> scroller;
    // The row template: makes one HeroItemUI row under the list's content.
    std::function<engine::Object*(engine::Object* content)> cellView;
    std::vector<Data::HeroItem*> listHero;
    std::map<uint64_t, engine::Ref<HeroItemUI>> mapHeroUI;
    std::function<void(int)> OnClick;
    int heroId = 0;

    void SetData(std::function<void(int)> onClick);
    void ReloadData() { SetData(OnClick); }
    // Selects the hero at the next frame: reports it, marks it, and redraws every cell.
    void SelectHero(int hero);
    void UpdateActiveSelect();
    void RefeshHeroList();
    // The live row that shows the hero, or null (scrolled out, or not listed).
    HeroItemUI* Cell(int hero) const;
    // The list position of the hero (0 when it is not listed).
    int IndexOf(int hero) const;

    // A restore replaces the hero records: the list takes the new ones and redraws.
    void HandleOnRestoreData();
    void Awake() override;
    void OnDestroy() override;

    int GetNumberOfCells(engine::ui::RecyclingListView&) override { return int(listHero.size()); }
    float GetCellViewSize(engine::ui::RecyclingListView&, int) override { return ROW_HEIGHT; }
    engine::Object* GetCellView(engine::ui::RecyclingListView& list, int dataIndex, int cellIndex) override;

private:
    void Tap(int hero);
    bool taken_ = false;
    bool attached_ = false;
};

// A hero's level and large portrait (the rune tab shows the chosen hero with it).
class RuneHeroContentDetails : public engine::Component {
public:
    static RuneHeroContentDetails* Create(engine::Object* parent, engine::Vec2 position);
    engine::Ref<engine::ui::Text> heroLevelLb;
    engine::Ref<engine::ui::Image> heroLargeImg;
    void SetData(int heroId);
};

} // namespace Rune
