#pragma once
// The rune tab of the shop: a single summon (one rune, free every four hours, or for keys, or for
// a VIP-reduced price) and a multi summon (several runes, the first raised to three stars). The
// drawn runes wait in the shop record until they are claimed, so a result outlives the screen and
// the game run; the player claims them, claims and summons again, or (after a rewarded video)
// throws them away and summons the same offer again for nothing. A popup lists the drop rates.
#include <functional>
#include <vector>

#include "data/items/GiftItem.h"
#include "meta/shop/store/ShopScene.h"
#include "state/runes/RuneItem.h"

namespace Shop {
enum class RuneOpenType : int { Free = 0, Key = 1, Crystal = 2, None = 3 };
enum class RuneItemType : int { OpenOnce = 0, OpenMulti = 1, None = 2 };

// One drawn rune: its background by star, its icon and its star strip.
class RuneItemUI : public engine::Component {
public:
    engine::Ref<engine::ui::Image> img, imgBg, imgStar;
    static RuneItemUI* Create(engine::Object* parent, const std::string& name, engine::Vec2 position, float size);
    void SetData(const Data::RuneItem* rune);
};
} // namespace Shop

// The dark shield over the tab while a result is shown.
class RuneShieldClaim : public engine::Component {
public:
    engine::Ref<engine::ui::Image> bg;
    engine::Ref<engine::Object> groupButton;
    bool isOpen = false;
    void Init();
    void Show();
    void Hide(bool immediate);
    void ShowButton();
    void HideButton();
};

class RuneShopItemUI : public ShopItemUI {
public:
    engine::Ref<RuneShieldClaim> _shield;
    Shop::RuneOpenType runeOpenType = Shop::RuneOpenType::None;
    std::function<void(Shop::RuneOpenType)> OnClickOpen;
    engine::Ref<engine::ui::Text> priceLb, nameLb, detailsLb;
    engine::Ref<engine::ui::Image> image, starImg;
    engine::Ref<engine::Object> freeButtonGo;
    float price = 0;
    int itemType = 0;

    void ReloadData() override { SetData(data); }
    void OnClickBtn();
};

class RuneOpenOnceItemUI : public RuneShopItemUI {
public:
    void SetData(ShopRow row) override;
};

class RuneOpenMultiItemUI : public RuneShopItemUI {
public:
    void SetData(ShopRow row) override;
};

namespace engine {
class SkeletonAnimation;
}

class ContentRune : public ContentShopTab {
public:
    std::vector<engine::Ref<RuneShopItemUI>> Items;
    engine::Ref<Shop::RuneItemUI> rune;
    std::vector<engine::Ref<Shop::RuneItemUI>> runes;
    engine::Ref<engine::Object> runesGo, chestGo, _claimPopupOptions;
    engine::Ref<engine::ui::Image> chestImg;
    // The chest: skins "hom_bac" (single) and "hom_vang" (multi), "open_1"/"open_11" with their
    // "set_data_1"/"set_data_11" events, then "idle_1"/"idle_11".
    static constexpr const char* CHEST_SKELETON = "rune_chest";
    engine::Ref<engine::SkeletonAnimation> skeletonGrapphic;
    engine::Ref<RuneShieldClaim> shield;
    engine::Ref<engine::ui::Text> _textProgress, _textLabelAgain;
    engine::Ref<engine::ui::Button> _watchAdsToOpenOnceRuneButton;
    engine::Ref<engine::ui::Image> _imgFeeAgain;
    std::function<void()> _againOnClick;
    engine::Ref<engine::ui::Toggle> checkboxShowNotice;
    std::vector<Data::RuneItem> gifts;
    bool isWatchVideo = false;
    int _retryAdsPlacement = 7;
    std::string claimButtonName, retryButtonName;

    static ContentRune* Create(engine::Object* parent);
    void OnShown() override;
    void SetData(const ShopRows* list) override;
    void ReloadData() override;
    void Update() override;

    void HandleOnClickOpenOnce(Shop::RuneOpenType type);
    void HandleOnClickOpenMulti(Shop::RuneOpenType type);
    void OnClaimButtonClick();
    void OnAgainButtonClick();
    void OnRetryButtonClick();
    void OnWatchAdsToOpenOneRuneButtonClick();
    void OnRuneDropRateButtonClick();
    void UpdateAnalysticParams();
    void UpdateVideoCounter();
    // The again button after a video summon: another video summon, with the day's counter.
    void SetAgainForVideo();
    // The check box changed: the free-summon notice is switched in the saved settings.
    void UpdateStateCheckBox();

    // The summon itself (row 0 single, row 1 multi): draws, keeps the result pending in the shop
    // record, takes the spent item and commits both at once; the drawn runes, empty without a row.
    static std::vector<Data::RuneItem> Summon(bool multi, const Data::BaseItem* spent);
    // The free single summon when it is due (else nothing).
    static std::vector<Data::RuneItem> SummonFree();
    // Grants the pending result into the rune bag.
    static void Claim();

private:
    void Gate(bool multi, Shop::RuneOpenType type);
    void Choose(bool multi, Shop::RuneOpenType type);
    void Reveal(bool multi);
    // The first event of the chest: the result views, filled when the event names them.
    void ShowResult(bool multi, const std::string& eventName);
    // The chest is open: the choices.
    void OnChestOpened();
    void CloseChest();
    bool waitingEvent_ = false, waitingComplete_ = false;
};

class RuneDropRateScene : public NxController {
public:
    static constexpr const char* SCENE_NAME = "RuneDropInfoScene";
    engine::Ref<engine::ui::Text> _runeTypeDropRatesText;
    std::vector<engine::Ref<engine::ui::Text>> _runeStarDropRatesTexts;
    void Awake() override;
    void OnShow() override;
};
