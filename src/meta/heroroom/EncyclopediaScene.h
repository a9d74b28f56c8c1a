#pragma once
// The encyclopedia "EncyclopediaScene": a menu of four entries, each opening the information page
// on its tab: gameplay tips, enemies, towers and runes. The enemy and tower tabs share one page, a
// list of unit pictures and, for the selected unit, its picture, name, skills, description and
// stats; units the player has not met show a question mark, "???" for name and skills and "?"
// for every stat. The enemy page switches between the three difficulties' enemy tables. The rune
// page previews any rune kind at a chosen star and enhancement level; the tips page is a
// scrolling list of tips that shows the tapped tip's name, text and picture.
//
// A list page (BaseContentUI) grows one item (BaseDataUI) per entry of the longest list it has
// shown, under its scroll view's content, and hides the surplus for shorter lists.
//
// Widget paths: "Canvas/Panel/ContentMenu/Entry<i>", "Canvas/Panel/ContentInfo/Tabs/Tab<i>",
// pages "Canvas/Panel/ContentInfo/Pages/{Units,Runes,Tips}"; the unit list
// "Units/List/Content/Unit<i>", the rune list "Runes/List/Content/Rune<i>", the tips list
// "Tips/List/Content/Tip<i>".
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/RecyclingListView.h"
#include "foundation/scenes/NxController.h"
#include "foundation/widgets/BaseButtonUI.h"
#include "foundation/widgets/UiForward.h"
#include "state/framework/StateTypes.h"

class BaseUnitData;
class BaseScrollView;
class RuneItemData;
class ShopTabbarWidget;
namespace engine::ui {
class ToggleGroup;
}

// The voice lines of the towers by kind, a clip per level and branch (filled in the layout).
class GuideTowerVoices : public engine::Component {
public:
    static inline GuideTowerVoices* Instance = nullptr;
    std::vector<std::string> archerTower, barrackTower, golemTower, mageTower;

    void Awake() override { Instance = this; }
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }
    // The clip of tower kind `id` (1 barrack, 2 mage, 3 golem, any other archer) at level + branch;
    // the last clip when that index is outside the kind's clips; empty for a kind without clips.
    std::string GetTowerVoice(int id, int level, int branch) const;
};

// The base of a list item: what it reports when chosen, and where it stands in its list.
class BaseDataUI : public engine::Component {
public:
    std::function<void(const std::any&, int)> callback;
    int dataIndex = 0;
    virtual void SetData(const std::any& /*data*/, int index) { dataIndex = index; }
    virtual void Select() {}
};

// The base of a list page: a scroll view whose content holds one item per entry.
class BaseContentUI : public engine::Component {
public:
    engine::Ref<BaseScrollView> ScrollView;
    // Makes one item under the content (the page's item template).
    std::function<BaseDataUI*(engine::Object* content, int index)> itemTemplate;
    std::vector<engine::Ref<BaseDataUI>> listItemUI;

    virtual void SetData(const std::vector<std::any>& list);
    void Select(int index, bool scroll, float duration);

protected:
    engine::Object* Content() const;
};

// One unit of the enemy and tower list: its guide picture, or the unknown picture with a
// question mark while the player has not met it.
class GuideUnitItemUI : public BaseDataUI {
public:
    static GuideUnitItemUI* Create(engine::Object* parent, const std::string& name, float size);

    engine::Ref<engine::ui::Image> guideIcon;
    engine::Ref<engine::ui::Toggle> toggle;
    engine::Ref<engine::Object> questionMark;
    std::shared_ptr<BaseUnitData> unit;
    int index = 0;
    // The clip the last selection of a known tower played (empty when none did).
    std::string lastVoice;

    void SetData(const std::any& data, int index) override;
    void Select() override;
    void OnChangedToggle(bool on);
};

// The enemy and tower page.
class GuideContentUnit : public BaseContentUI {
public:
    static constexpr const char* PROPERTIES_LOCK = "?";
    static constexpr const char* NAME_LOCK = "???";
    static constexpr const char* SKILL_LOCK = "???";
    enum Stat { HEALTH, ATTACK, ARMOR, RESISTANCE, MOVE_SPEED, ATTACK_SPEED, RANGE, CRIT_RATE, CRIT_DAMAGE, STAT_COUNT };

    struct UnitProperties {
        bool isLock = true;
        int health = 0, minDamage = 0, minRangeDamage = 0, maxDamage = 0, maxRangeDamage = 0, armor = 0, resistance = 0;
        float moveSpeed = 0, attackSpeed = 0, critRate = 0, critDamage = 0, range = 0;
        UnitProperties() = default;
        UnitProperties(const BaseUnitData& row, bool locked);
    };

    engine::Ref<engine::Object> difficultyPanel;
    engine::Ref<engine::ui::Image> unitImage;
    // The picture of a unit not met yet.
    std::string lockSprite = "UI/Buttons/lock";
    engine::Ref<engine::ui::Text> nameText, skillText, descriptionText, difficultyText;
    engine::Ref<engine::ui::Text> stats[STAT_COUNT];
    engine::Ref<engine::Object> statRows[STAT_COUNT];
    engine::Ref<engine::ui::ToggleGroup> toggleGroup;
    // The rows the list shows, in order.
    std::vector<std::shared_ptr<BaseUnitData>> units;
    Data::DifficultyType selectedDifficulty = Data::DifficultyType::NORMAL;
    int dataIndex = 0;

    void SetData(const std::vector<std::any>& list) override;
    void SetUnits(const std::vector<std::shared_ptr<BaseUnitData>>& list);
    GuideUnitItemUI* Item(int i) const;
    void OnSelectUnit(const std::any& data, int dataIndex);
    void ShowProperties(const UnitProperties& p);
    void OnClickNextDifficulty();
    void OnClickPrevDifficulty();
    static std::string FormatStat(bool locked, float value, const std::string& word);
    // Armour and resistance: the value and, above 0, the share of a hit it stops ("900 (stops 90%
    // of each hit)").
    static std::string FormatDefence(bool locked, float value);

private:
    void ShowEnemy(const BaseUnitData& row);
    void ShowTower(const BaseUnitData& row);
    void ChangeDifficulty(int step);
};

namespace UI::Guide::Rune {
// The rune preview of the guide: the rune's picture at a star, its star bar and "+level".
class RuneItem : public BaseButtonUI {
public:
    static constexpr const char* LEVEL_FORMAT = "+{0}";
    engine::Ref<engine::ui::Text> levelText;
    engine::Ref<engine::ui::Image> iconImage, starImage;
    void Init(const RuneItemData& model, int level, int star);
};
} // namespace UI::Guide::Rune

// One rune kind of the rune list.
class GuideRuneItem : public BaseDataUI {
public:
    static GuideRuneItem* Create(engine::Object* parent, const std::string& name, float size);

    engine::Ref<engine::ui::Image> icon;
    engine::Ref<engine::ui::Toggle> toggle;
    std::shared_ptr<RuneItemData> model;
    engine::ui::Toggle* GetToggle() const { return toggle.Get(); }
    BaseToggleUI* GetBaseToggle();

    void SetData(const std::any& data, int index) override;
    void Select() override;
    void OnChangedToggle(bool on);

private:
    engine::Ref<BaseToggleUI> baseToggle_;
};

class GuideContentRune : public BaseContentUI {
public:
    static constexpr const char* RUNE_LEVEL_FORMAT = "{0} {1}";
    engine::Ref<UI::Guide::Rune::RuneItem> targetRune;
    engine::Ref<engine::ui::Text> runeNameText, runeLevelText, bonusValueText, bonusValueText2, bonusSetTitleText,
        bonusSetValueText, bonusSetValueText2;
    engine::Ref<engine::ui::ToggleGroup> toggleGroup;
    engine::Ref<engine::Object> starsRoot;
    std::vector<std::shared_ptr<RuneItemData>> runes;
    int star = 0, level = 0;
    bool isInit = false;
    std::shared_ptr<RuneItemData> currRuneType;

    void Start() override { Init(); }
    void SetData(const std::vector<std::any>& list) override;
    void SetRunes(const std::vector<std::shared_ptr<RuneItemData>>& list);
    void OnSelectRune(const std::any& data, int index);
    void ShowRune();
    void OnAddRuneStarButtonClick(int offset);
    void OnChangeRuneStarButtonClick(int value) { ChangeRuneStar(value); }
    void ChangeRuneStar(int value);
    void OnAddRuneLevelButtonClick(int offset);
    void Init();

private:
    void ShowStars();
    void ShowLevel();
};

namespace Encyclopedia {
// A tip of the tips list: its name; a tap reports its index.
class GameplayTipItemUI : public engine::ui::ListCellView {
public:
    engine::Ref<engine::ui::Text> NameLb;
    std::function<void(int)> callback;
    int index = 0;
    void SetData(int index, std::function<void(int)> callback);
    void OnClickBtn();
};
} // namespace Encyclopedia

// The tips page: the data source of its recycling list.
class GameplayTipsContent : public engine::Component, public engine::ui::IListDataSource {
public:
    static constexpr float DELAY_JUMP_TO_FIRST_ITEM = 0.5f;
    static constexpr float CELL_SIZE = 65;
    engine::Ref<engine::ui::Text> TipLb, TipNameLb;
    engine::Ref<engine::ui::Image> TipImg;
    engine::Ref<engine::ui::RecyclingListView> Scroller;
    // Makes one cell under the list's content (the cell template).
    std::function<engine::Object*(engine::Object* content)> cellTemplate;
    int NumberTips = 0;

    void OnEnable() override;
    void OnDisable() override;
    void SetData();
    void OnTip(int index);

    int GetNumberOfCells(engine::ui::RecyclingListView&) override { return NumberTips; }
    float GetCellViewSize(engine::ui::RecyclingListView&, int) override { return CELL_SIZE; }
    engine::Object* GetCellView(engine::ui::RecyclingListView& list, int dataIndex, int cellIndex) override;
};

class EncyclopediaScene : public NxController {
public:
    static constexpr const char* SCENE_NAME = "EncyclopediaScene";
    enum class ContentType : int { Tip = 0, Enemy = 1, Tower = 2, Rune = 3 };

    int index = -1;
    bool isRefreshData = false;
    std::vector<std::shared_ptr<BaseUnitData>> listTower, listEnemy;
    std::vector<std::shared_ptr<RuneItemData>> runes;
    engine::Ref<GuideContentUnit> unitsContent;
    engine::Ref<GuideContentRune> runesContent;
    engine::Ref<GameplayTipsContent> tipsContent;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void SetData(int contentType);
    void OnTabbarChanged(int tab);
    void Refresh() { ShowContent(index); }
    void ShowContent(int type);
    void OnClickNextDifficulty();
    void OnClickPrevDifficulty();
    // Selects list item i of the unit page as a tap would.
    void OnSelectUnit(int i);
    void HandleOnRestoreData() { isRefreshData = true; }
    void HandleChangeDifficulty(engine::Component*, const std::any&) { ShowContent(index); }

    engine::ui::Text* titleLb() const { return titleLb_.Get(); }
    engine::Object* contentMenuGo() const { return contentMenuGo_.Get(); }
    engine::Object* contentInfoGo() const { return contentInfoGo_.Get(); }
    // The clip the last selected known tower played.
    std::string lastVoice() const;

private:
    void BuildMenu(engine::Object* panel);
    void BuildInfo(engine::Object* panel);
    void BuildUnits(engine::Object* page);
    void BuildRunes(engine::Object* page);
    void BuildTips(engine::Object* page);
    void FindPages();

    engine::Ref<engine::ui::Text> titleLb_;
    engine::Ref<engine::Object> contentMenuGo_, contentInfoGo_, pagesGo_;
    engine::Ref<ShopTabbarWidget> tabbarWidget_;
    bool subscribed_ = false;
};
