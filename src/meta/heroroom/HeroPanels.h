#pragma once
// The three tab contents of the hero screen: the information tab (the thirteen battle stats with
// the part that comes from bonuses), the skills tab (four skills with level, description and
// cooldown; train with a skill point, reset all for gems) and the skins tab (each skin with its
// stat bonuses; equip an owned one, buy one, or go to the event that gives it). Each refreshes
// when the screen's tab bar reports a change ("OnTabbarChanged"), which the screen also sends when
// it shows another hero.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "engine/ui/RecyclingListView.h"
#include "foundation/widgets/UiForward.h"

namespace Data {
class HeroItem;
class Skill;
} // namespace Data
class HeroScene;
class HeroSkinData;
class UnlockHeroSkinItemData;

enum class HeroStatType : int {
    HEALTH = 0, MOVE_SPEED = 1, ATTACK_SPEED = 2, ARMOR = 3, RESISTANCE = 4, DAMAGE = 5, CRIT_RATE = 6,
    CRIT_DAMAGE = 7, LIFE_STEAL = 8, ATTACK_RANGE = 9, HP_REGEN = 10, TIME_RESPAWN = 11, SKILL_COOLDOWN = 12
};

struct UnitStats {
    HeroStatType type = HeroStatType::HEALTH;
    float value = 0;
};

// One stat of a skin: its icon and its value.
class StatsUIView {
public:
    engine::Ref<engine::ui::Image> _statsIconImage;
    engine::Ref<engine::ui::Text> _statsValueText;
    engine::Ref<engine::Object> root;
    void ShowStats(const UnitStats* stats);
    static std::string GetStatsFormat(const UnitStats& stats);
};

class BonusStatsUIView {
public:
    engine::Ref<engine::Object> root;
    std::vector<StatsUIView> _statsBonus;
    void ShowBonusStats(const std::vector<UnitStats>* list);
};

class ContentInfoHero : public engine::Component {
public:
    static constexpr int ROWS = 13;
    HeroScene* heroScene = nullptr;
    Data::HeroItem* heroData = nullptr;
    // lbHp, lbAtkMax, lbDef, lbRes, lbAtkSpd, lbAtkRange, lbCritRate, lbCritDamage, lbHpRegen,
    // lbLifeSteal, lbMoveSpd, lbRespawnTime, lbCooldownReduction, in this order.
    std::vector<engine::Ref<engine::ui::Text>> labels;

    static ContentInfoHero* Create(engine::Object* parent, HeroScene* scene);
    void Awake() override;
    void OnTabbarChanged(int index);
    void Refresh();
    engine::ui::Text* Label(int row) const;
};

class SkillHeroItemUI {
public:
    engine::Ref<engine::ui::Button> toggle;
    engine::Ref<engine::ui::Image> imgSkill, selected;
    std::vector<engine::Ref<engine::ui::Image>> listUpgrade;
    Data::Skill* data = nullptr;
    int index = 0;
    void SetData(Data::Skill* skill, const std::string& icon);
};

class ContentSkillHero : public engine::Component {
public:
    static constexpr float gemResetSkill = 50;
    HeroScene* heroScene = nullptr;
    Data::HeroItem* data = nullptr;
    int indexSkill = 0;
    int pointCurrent = 0;
    std::vector<SkillHeroItemUI> listSkill;
    std::vector<std::string> mapDetails;
    engine::Ref<engine::ui::Text> lbNameSkill, lbDetailsSkill, lbSkillCooldown, lbSkillPoint;
    engine::Ref<engine::ui::Button> btnTrain, btnResetSkill;

    static ContentSkillHero* Create(engine::Object* parent, HeroScene* scene);
    void Awake() override;
    void OnTabbarChanged(int index);
    void SetData(Data::HeroItem* hero);
    void OnChange(int index);
    void TrainSkill();
    void OnClickBtnResetSkill();
    // The description template with its placeholders filled; false when it cannot be formatted.
    static bool FormatDetails(const std::string& templ, const std::vector<std::string>& args, std::string& out);
};

// A cell of the skins list: the skin's splash art, name and stat bonuses, and what the player can
// do with it (equip an owned one, buy one on sale).
class SkinItemUI : public engine::Component {
public:
    using SkinCallback = std::function<void(std::shared_ptr<HeroSkinData>)>;
    engine::Ref<engine::Object> _selectObject, _unlockTitle, _linkedObject;
    engine::Ref<engine::ui::Image> _splashArtImage;
    engine::Ref<engine::ui::Text> _skinNameText, _priceText, _bonusVipPoint;
    engine::Ref<engine::ui::Image> _priceIcon;  // the game currency a price is in (none for a store price)
    engine::Ref<engine::ui::Button> _equipButton, _buyButton;
    BonusStatsUIView _bonusStatsUIView;
    std::shared_ptr<HeroSkinData> _heroSkin;
    std::shared_ptr<UnlockHeroSkinItemData> _bundle;
    Data::HeroItem* _heroItem = nullptr;
    SkinCallback _onEquipCallback, _onBuyCallback;

    // Makes a cell (its widgets and this component) under `parent`.
    static SkinItemUI* Create(engine::Object* parent);
    void SetData(std::shared_ptr<HeroSkinData> skin, Data::HeroItem* hero, std::shared_ptr<UnlockHeroSkinItemData> offer,
                 SkinCallback onEquip, SkinCallback onBuy);
    void Init();
    void ShowSkin();
    void OnEquipButtonClick();
    void OnBuyButtonClick();
    static std::vector<UnitStats> BonusStats(const HeroSkinData& skin);
};

// The skins of one hero side by side, a recycling list of SkinItemUI cells.
class HeroSkinList : public engine::Component, public engine::ui::IListDataSource {
public:
    engine::Ref<engine::ui::RecyclingListView> scroller;
    // Makes one cell under the list's content (the cell template).
    std::function<engine::Object*(engine::Object* content)> _cellView;
    float _cellSize = 256;
    std::vector<std::shared_ptr<HeroSkinData>> _skinData;
    Data::HeroItem* _heroItem = nullptr;
    std::function<void()> _onEquip;
    std::vector<engine::Ref<SkinItemUI>> _itemViews;

    static HeroSkinList* Create(engine::Object* parent, engine::Vec2 size, engine::Vec2 position);
    void Init(std::vector<std::shared_ptr<HeroSkinData>> skins, Data::HeroItem* hero, std::function<void()> onEquip);
    void ShowSkins();
    void UpdateData();
    void Equip(const std::shared_ptr<HeroSkinData>& skin);
    void Buy(const std::shared_ptr<HeroSkinData>& skin);
    void OnBuyCallback(bool result);
    // The cell shown for skin `i`, or null.
    SkinItemUI* Cell(int i) const;

    int GetNumberOfCells(engine::ui::RecyclingListView&) override { return int(_skinData.size()); }
    float GetCellViewSize(engine::ui::RecyclingListView&, int) override { return _cellSize; }
    engine::Object* GetCellView(engine::ui::RecyclingListView& list, int dataIndex, int cellIndex) override;

private:
    std::shared_ptr<UnlockHeroSkinItemData> OfferOf(const HeroSkinData& skin) const;
    bool sourceSet_ = false;
};

class ContentSkinHero : public engine::Component {
public:
    HeroScene* heroScene = nullptr;
    Data::HeroItem* _heroItem = nullptr;
    engine::Ref<HeroSkinList> _heroSkinList;

    static ContentSkinHero* Create(engine::Object* parent, HeroScene* scene);
    void Awake() override;
    void OnDisable() override;
    void OnTabbarChanged(int index);
    void SetData(Data::HeroItem* hero);
    void Init();
    void OnEquip();
};
