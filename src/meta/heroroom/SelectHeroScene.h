#pragma once
// The hero selection "SelectHeroScene" before a campaign, challenge or tournament battle: the
// chosen map (name, description or challenge conditions, stars of the chosen difficulty), the
// three difficulty buttons as far as the map's stars allow, the player's heroes and three hero
// slots. Play stores the slots per game mode in the settings, writes map, difficulty, mode and
// heroes into the battle selection, closes and reports Play to the opener's callback; any other
// close reports Exit.
#include <functional>
#include <optional>
#include <vector>

#include "battle/game/RewardGamePlayData.h"
#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "foundation/scenes/NxController.h"
#include "foundation/widgets/UiForward.h"
#include "meta/heroroom/selection/ButtonHeroUI.h"
#include "meta/quests/features/CommentLikeService.h"
#include "state/framework/StateTypes.h"

class BaseScrollView;
class ButtonSelectHeroUI;
class ButtonSelectModeUI;

class SelectHeroScene : public NxController {
public:
    static constexpr int SLOT_COUNT = 3;
    // The hero row: a button's size, the step between buttons, the visible width and its height.
    static constexpr float HERO_CELL = 120;
    static constexpr float HERO_STEP = 130;
    static constexpr float HERO_VIEW_WIDTH = 1000;
    static constexpr float HERO_ROW_Y = -150;
    static constexpr float SCROLL_TIME = 0.2f;
    // The hero a tournament battle leaves out (-1 for none; installed by the tournament).
    static inline std::function<int()> tournamentBannedHero;

    int idMap = 0;
    Data::DifficultyType difficultyType = Data::DifficultyType::NORMAL;
    Data::GameMode playType = Data::GameMode::CAMPAIGN;
    std::optional<RewardGamePlayData> data;
    PopupCallbackType callbackType = PopupCallbackType::Exit;
    std::vector<int> listIdHero;       // heroes of the last battle started from this popup
    std::vector<int> listHeroData;     // heroes offered, in display order
    std::vector<engine::Ref<ButtonHeroUI>> mapBtnHero;          // one button per offered hero, same order
    std::vector<engine::Ref<ButtonSelectHeroUI>> listChoiceGo;  // the hero slots, slot 0 first
    std::vector<engine::Ref<ButtonSelectModeUI>> listMode;      // 0 normal, 1 nightmare, 2 challenge
    engine::Ref<ButtonHeroUI> tutorialHero;                     // the first hero button made
    engine::Ref<BaseScrollView> baseScrollView;                 // the hero row's scroll view
    // The hero in a slot as the slots show it, -1 for an empty slot (slotHero[i]).
    struct SlotHeroes {
        const SelectHeroScene* owner;
        int operator[](int slot) const;
    };
    const SlotHeroes slotHero{this};

    void Awake() override;
    void OnSet(const std::any& data) override;
    void OnShow() override;
    void OnDisable() override;
    void OnDestroy() override;

    bool CheckSelectedHero() const { return !listIdHero.empty(); }
    void ClickBtnSelectMode(int idMode);
    // The hero buttons' callback: the hero goes into the first empty slot, or a notice says that
    // every slot is filled.
    void ClickBtnHero(ButtonHeroUI* btn);
    void PlayGame();
    // The scroll arrows: a positive id scrolls to the row's end, a negative one to its start.
    void OnClickScrollBtn(int id);
    // The second play button: a video first, for a power item.
    void PlayGameAds();
    // Advances the power item shown on the video button (every TIME_CHANGE_ADS_ITEM seconds).
    void EffectChangeItem();
    int indexSprite = 0;
    static constexpr int NUMB_ITEM_POWER_UP = 5;
    static constexpr float TIME_CHANGE_ADS_ITEM = 1.5f;
    // The comments button: the game's community group where the Facebook application is
    // installed, else the comments popup of this map and mode.
    void OnClickBtnComment();
    void HandleOnRestoreData() { listIdHero.clear(); }

    bool IsModeLocked(int idMode) const;
    ButtonHeroUI* HeroCell(int heroId) const;

private:
    void CalculateSelectMap(Data::GameMode mode, int mapId, Data::DifficultyType difficulty);
    void GetListHeroData();
    void ShowHeroListToSelect();
    void ShowMapInfo();
    void LoadLocalize();
    void ShowStarMode(Data::DifficultyType difficulty);
    void ShowPlayMode();
    // Every slot emptied, no hero button chosen or linked to a slot.
    void ClearSlots();
    int MapStars() const;
    // The hero left out of this selection (-1 for none).
    int BannedHero() const;
    void ShowUIWatchAds();
    void ShowAdsItem();
    engine::Routine IEChangeAdsItem();
    engine::RoutineHandle adsItemRoutine_;
    engine::Ref<engine::ui::Image> playAdsEffect_, playAdsIcon_;

    engine::Ref<engine::Object> heroGrid_;
    engine::Ref<engine::ui::Text> title_, description_, conditions_;
    engine::Ref<engine::ui::Button> playAds_;
    engine::Ref<engine::ui::Text> playAdsCounter_;
    engine::Ref<engine::ui::Image> mapImage_;
    std::vector<engine::Ref<engine::ui::Image>> stars_;
    bool subscribed_ = false;
};
