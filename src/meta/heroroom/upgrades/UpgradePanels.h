#pragma once
// The three panels of the upgrade screen and their item cell. Every panel shows one star tree as
// five rows, one per kind (its picture and name at the head of the row), of five items in the
// order they are bought; each item shows its picture, its star cost with the tree's star and a
// mark once bought. The panels share their layout and rules (UpgradePanel) and differ in the
// records and tables they read: the tower tree (silver stars), the power-up tree (gold stars,
// kinds unlocked for crystals) and the purple tree (purple stars, kinds unlocked for crystals).
#include <functional>
#include <string>
#include <vector>

#include "data/hub/LocalDataType.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "foundation/events/EventDispatcher.h"
#include "foundation/widgets/BaseButtonUI.h"
#include "foundation/widgets/UiForward.h"
#include "state/progress/ProgressItems.h"

class UpgradeScene;

// What the screen asks of the panel of its selected tab.
class IUpgradePanel {
public:
    virtual ~IUpgradePanel() = default;
    virtual void SetData() = 0;
    virtual void OnClickUpgrade() = 0;
    virtual void OnClickReset() = 0;
    virtual void OnClickUnlock() = 0;
};

// One item of a tree: a toggle of the screen's single choice.
class UpgradeItemUI : public BaseToggleUI {
public:
    static constexpr const char* GRAY_MATERIAL = "gray";
    using Callback = std::function<void(int index, int indexItem, const std::string& sprite)>;

    engine::Ref<engine::ui::Image> starGo;  // the star-cost badge
    engine::Ref<engine::ui::Image> imgStar; // its star
    engine::Ref<engine::ui::Text> lbStar;   // its cost
    engine::Ref<engine::ui::Image> img;     // the item's picture
    engine::Ref<engine::Object> highLightAnimation;
    engine::Ref<engine::Object> unlockGo;   // the bought mark
    std::string matGray = GRAY_MATERIAL;
    Callback callback;
    int indexItem = 0;
    int index = 0;

    static UpgradeItemUI* Create(engine::Object* parent, const std::string& name, engine::Vec2 position,
                                 const std::string& picture, const std::string& star);
    void SetData(int category, int item, int level, int cost, int remainingStars, Callback cb,
                 engine::ui::ToggleGroup* group);
    // Selected by the panel itself: no sound and no click animation.
    void Select() override;
    void Lock();
    void OnValueChanged(bool isSelect) override;
    // What the cell shows.
    bool IsGrey() const;
    bool IsBought() const;

private:
    void SetGrey(bool grey);
    void PlayHighlight();
};

class UpgradePanel : public engine::Component, public IUpgradePanel {
public:
    static constexpr int KINDS = 5;
    static constexpr int ITEMS = 5;

    engine::Ref<UpgradeScene> upgradeScene;
    int selectedCategory = 0;
    int selectedItem = 0;

    // Makes the rows of the panel (named "Row<c>", items "Item_<c>_<i>", locks "Lock_<c>").
    void Build(UpgradeScene* scene, engine::ui::ToggleGroup* group);

    void SetData() override;
    void CheckUnlock();
    void OnClickUpgradeItem(int index, int indexItem, const std::string& sprite);
    void OnClickUpgrade() override;
    void OnClickReset() override;
    void OnClickUnlock() override;
    bool IsUpgradeAtLeastOne() const;

    // The kind's level, -1 while it is locked.
    int LevelOf(int category) const;
    // Item `item`'s star cost in the kind's row, -1 when there is none.
    int CostOf(int category, int item) const;
    int UnlockPrice(int category) const;
    bool IsUnlocked(int category) const;
    virtual int RemainingStars() const = 0;
    virtual int TotalStars() const = 0;
    // The star sprite of the tree and the picture of an item.
    virtual std::string StarSprite() const = 0;
    virtual std::string ItemSprite(int category, int item) const = 0;
    UpgradeItemUI* Item(int category, int item) const;
    // The colour a tree's star sprite is drawn in.
    static engine::Color StarTint(const std::string& starSprite);

protected:
    virtual std::vector<Data::Upgrade>& Tree() const = 0;
    virtual std::vector<bool>* Flags() const { return nullptr; }
    virtual LocalDataType CostTable() const = 0;
    virtual LocalDataType UnlockPriceTable() const { return LocalDataType::Item; }
    virtual void SpendStars(int cost) = 0;
    virtual const char* TextPrefix() const = 0;
    virtual EventID PurchaseEvent() const = 0;
    virtual const char* UnlockSource() const { return ""; }
    // The head of a row: the kind's picture and the text key of its name.
    virtual std::string KindSprite(int category) const = 0;
    virtual std::string KindKey(int category) const = 0;
    // The description record's text for an item, `format` being its localised text.
    virtual std::string Description(int category, int item, const std::string& format) const;
    // The items, category by category (item i of kind c is number c x 5 + i), and the lock image
    // of each kind (the panels whose kinds unlock).
    std::vector<engine::Ref<UpgradeItemUI>> items_;
    std::vector<engine::Ref<engine::ui::Image>> locks_;
};

class UpgradeTowerPanel : public UpgradePanel {
public:
    std::vector<engine::Ref<UpgradeItemUI>>& towerUpgrades = items_;
    int RemainingStars() const override;
    int TotalStars() const override;
    std::string StarSprite() const override;
    std::string ItemSprite(int category, int item) const override;
    void OnClickUnlock() override;

protected:
    std::vector<Data::Upgrade>& Tree() const override;
    LocalDataType CostTable() const override { return LocalDataType::TowerUpgradeStar; }
    void SpendStars(int cost) override;
    const char* TextPrefix() const override { return "upgrade/"; }
    EventID PurchaseEvent() const override { return EventID::UPGRADE_STAR_SILVER; }
    std::string KindSprite(int category) const override;
    std::string KindKey(int category) const override;
    std::string Description(int category, int item, const std::string& format) const override;
};

class UpgradePowerUpPanel : public UpgradePanel {
public:
    std::vector<engine::Ref<UpgradeItemUI>>& powerUpUpgrades = items_;
    std::vector<engine::Ref<engine::ui::Image>>& lockPowerUp = locks_;
    int RemainingStars() const override;
    int TotalStars() const override;
    std::string StarSprite() const override;
    std::string ItemSprite(int category, int item) const override;

protected:
    std::vector<Data::Upgrade>& Tree() const override;
    std::vector<bool>* Flags() const override;
    LocalDataType CostTable() const override { return LocalDataType::PowerUpUpgradeStar; }
    LocalDataType UnlockPriceTable() const override { return LocalDataType::PowerUpUnlockPrice; }
    void SpendStars(int cost) override;
    const char* TextPrefix() const override { return "power_up_upgrade/"; }
    EventID PurchaseEvent() const override { return EventID::UPGRADE_STAR_GOLD; }
    const char* UnlockSource() const override { return "upgrade_power_up"; }
    std::string KindSprite(int category) const override;
    std::string KindKey(int category) const override;
    std::string Description(int category, int item, const std::string& format) const override;
};

class UpgradeTowerPurplePanel : public UpgradePanel {
public:
    std::vector<engine::Ref<UpgradeItemUI>>& towerUpgrades = items_;
    std::vector<engine::Ref<engine::ui::Image>>& locktower = locks_;
    int RemainingStars() const override;
    int TotalStars() const override;
    std::string StarSprite() const override;
    std::string ItemSprite(int category, int item) const override;

protected:
    std::vector<Data::Upgrade>& Tree() const override;
    std::vector<bool>* Flags() const override;
    LocalDataType CostTable() const override { return LocalDataType::TowerUpgradePurpleStar; }
    LocalDataType UnlockPriceTable() const override { return LocalDataType::TowerUpgradeStarPupleUnlockPrice; }
    void SpendStars(int cost) override;
    const char* TextPrefix() const override { return "tower_upgrade_purple/"; }
    EventID PurchaseEvent() const override { return EventID::UPGRADE_STAR_PURPLE; }
    const char* UnlockSource() const override { return "upgrade_purple"; }
    std::string KindSprite(int category) const override;
    std::string KindKey(int category) const override;
    std::string Description(int category, int item, const std::string& format) const override;
};
