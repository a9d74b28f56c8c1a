#pragma once
// The encyclopedia "EncyclopediaScene": a menu of four entries, each opening the information page
// on its tab: gameplay tips, enemies, towers and runes. The enemy and tower tabs share one page, a
// list of unit pictures and, for the selected unit, its picture, name, skills, description and
// stats; units the player has not met show a question mark, "???" for name and skills and "?"
// for every stat. The enemy page switches between the three difficulties' enemy tables. The rune
// page previews any rune kind at a chosen star and enhancement level; the tips page shows a tip's
// name, text and picture.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "foundation/scenes/NxController.h"
#include "foundation/widgets/UiForward.h"
#include "state/framework/StateTypes.h"

class BaseUnitData;
class RuneItemData;
class ShopTabbarWidget;

// The voice lines of the towers by kind, a clip per level and branch (layout data).
class GuideTowerVoices {
public:
    // The clip of tower kind `id` (1 barrack, 2 mage, 3 golem, any other archer) at level + branch;
    // the last clip when that index is outside the kind's clips; empty for a kind without clips.
    static std::string GetTowerVoice(int id, int level, int branch);
};

struct GuideListItem {
    engine::Ref<engine::ui::Button> button;
    engine::Ref<engine::ui::Image> icon;
    engine::Ref<engine::Object> questionMark, selected;
};

// The enemy and tower page.
class GuideContentUnit {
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

    engine::Ref<engine::Object> root, difficultyPanel;
    engine::Ref<engine::ui::Image> unitImage;
    engine::Ref<engine::ui::Text> nameText, skillText, descriptionText, difficultyText;
    engine::Ref<engine::ui::Text> stats[STAT_COUNT];
    engine::Ref<engine::Object> statRows[STAT_COUNT];
    std::vector<GuideListItem> items;
    std::vector<std::shared_ptr<BaseUnitData>> units;
    Data::DifficultyType selectedDifficulty = Data::DifficultyType::NORMAL;
    int dataIndex = 0;

    void SetData(const std::vector<std::shared_ptr<BaseUnitData>>& list);
    void Select(int index);
    void ShowProperties(const UnitProperties& p);
    static std::string FormatStat(bool locked, float value, const std::string& word);
};

class GuideContentRune {
public:
    engine::Ref<engine::Object> root, starsRoot;
    std::vector<GuideListItem> items;
    std::vector<std::shared_ptr<RuneItemData>> runes;
    engine::Ref<engine::ui::Text> runeNameText, runeLevelText, bonusValueText, bonusValueText2, bonusSetTitleText,
        bonusSetValueText, bonusSetValueText2, previewLevelText;
    engine::Ref<engine::ui::Image> previewIcon, previewStar;
    std::vector<engine::Ref<engine::ui::Image>> starIcons;
    int star = 0, level = 0;
    bool isInit = false;
    std::shared_ptr<RuneItemData> currRuneType;

    void SetData(const std::vector<std::shared_ptr<RuneItemData>>& list);
    void Select(int index);
    void ShowRune();
    void OnAddRuneStarButtonClick(int offset);
    void ChangeRuneStar(int value);
    void OnAddRuneLevelButtonClick(int offset);
    void Init();
};

class GameplayTipsContent {
public:
    static constexpr int NumberTips = 8;
    engine::Ref<engine::Object> root;
    engine::Ref<engine::ui::Text> TipLb, TipNameLb;
    engine::Ref<engine::ui::Image> TipImg;
    std::vector<engine::Ref<engine::ui::Button>> cells;
    void SetData();
    void OnTip(int index);
};

class EncyclopediaScene : public NxController {
public:
    static constexpr const char* SCENE_NAME = "EncyclopediaScene";
    enum class ContentType : int { Tip = 0, Enemy = 1, Tower = 2, Rune = 3 };

    int index = -1;
    bool isRefreshData = false;
    std::vector<std::shared_ptr<BaseUnitData>> listTower, listEnemy;
    std::vector<std::shared_ptr<RuneItemData>> runes;
    GuideContentUnit unitsContent;
    GuideContentRune runesContent;
    GameplayTipsContent tipsContent;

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
    void OnSelectUnit(int dataIndex);
    void HandleOnRestoreData() { isRefreshData = true; }
    void HandleChangeDifficulty(engine::Component*, const std::any&) { ShowContent(index); }

    engine::ui::Text* titleLb() const { return titleLb_.Get(); }
    engine::Object* contentMenuGo() const { return contentMenuGo_.Get(); }
    engine::Object* contentInfoGo() const { return contentInfoGo_.Get(); }
    const std::string& lastVoice() const { return lastVoice_; }

private:
    void BuildMenu(engine::Object* panel);
    void BuildInfo(engine::Object* panel);
    void BuildUnits(engine::Object* page);
    void BuildRunes(engine::Object* page);
    void BuildTips(engine::Object* page);
    void ShowEnemy(const BaseUnitData& row);
    void ShowTower(const BaseUnitData& row);
    void ChangeDifficulty(int step);

    engine::Ref<engine::ui::Text> titleLb_;
    engine::Ref<engine::Object> contentMenuGo_, contentInfoGo_;
    engine::Ref<ShopTabbarWidget> tabbarWidget_;
    std::string lastVoice_;
    bool subscribed_ = false;
};
