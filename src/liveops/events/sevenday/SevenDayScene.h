#pragma once
// The seven-day programme's screen "SevenDayEventScene": the sign-in calendar with its bonus
// gifts, the quests by programme day, the mini gifts, the winning-start bundle and the Endia-sword
// bundle; and the popup "SelectGiftWinningBundleScene" where the player picks one of two heroes
// and six runes before buying the winning-start bundle.
#include <map>

#include "liveops/events/hub/EventWindowFrame.h"
#include "liveops/events/limitedtime/LimitedTimeQuestItemInfoUI.h"
#include "liveops/events/limitedtime/LimitedTimeQuestItemUI.h"
#include "liveops/events/sevenday/SevenDayEvent.h"
#include "state/runes/RuneItem.h"

class SevenDayEndiaSwordController;
class SevenDayMiniGiftController;
class SevenDayQuestController;
class SevenDaySignInController;
class SevenDaySelectHeroItemUI;
class SevenDayWinningStartController;
namespace Rune {
class RuneItemUI;
}

class RewardItemUI;
class TimeRemainUI;

// One day of a calendar: its title, first gift, claim button and claimed mark.
class CheckInItemUI : public engine::Component {
public:
    int dayIndex = 0;
    engine::Ref<engine::ui::Text> dayLb;
    engine::Ref<RewardItemUI> giftUI;
    engine::Ref<engine::ui::Button> claimBtn;
    engine::Ref<engine::Object> claimedGo, effectGo;
    std::function<void(CheckInItemUI*)> onClick;

    static CheckInItemUI* Create(engine::Object* parent, const std::string& name, engine::Vec2 position, bool withGift);
    void SetData(const LocalData::GiftList& gifts, int dayNumber, const std::string& dayText, bool isActiveCheck, bool showEffect,
                 std::function<void(CheckInItemUI*)> click);
};

class SevenDayEventScene : public EventWindowFrame {
public:
    static constexpr const char* SCENE_NAME = "SevenDayEventScene";
    enum Tab { TAB_SIGN_IN = 0, TAB_QUEST = 1, TAB_MINI = 2, TAB_WINNING = 3, TAB_ENDIA = 4 };
    static constexpr int MINI_ROWS = 4;  // the mini-gift tab's rows

    // The five tabs' contents.
    engine::Ref<SevenDaySignInController> signIn;
    engine::Ref<SevenDayQuestController> quests;
    engine::Ref<SevenDayMiniGiftController> miniGift;
    engine::Ref<SevenDayWinningStartController> winningStart;
    engine::Ref<SevenDayEndiaSwordController> endiaSword;

    void OnDisable() override;

protected:
    std::string TitleKey() const override { return "event/seven_day_title"; }
    std::vector<std::string> TabKeys() const override;
    void BuildContent(int i, engine::Object* parent) override;
    void FillContent(int i) override;
    bool TabShown(int i) const override;
    bool TabBadge(int i) const override;
    EventID ReloadEvent() const override { return EventID::ReloadEventSevenDayNewUser; }
};

class SelectGiftWinningBundleScene : public NxController {
public:
    static constexpr const char* SCENE_NAME = "SelectGiftWinningBundleScene";
    static constexpr int RUNE_SLOTS = 6;
    int heroId = -1;
    std::map<int, int> runeSelected; // slot -> rune kind
    // The runes offered: one of every kind at the highest star and level 10, made once.
    std::vector<Data::RuneItem> runeItems;
    std::vector<engine::Ref<SevenDaySelectHeroItemUI>> heroSelectItemsUI;
    std::vector<engine::Ref<Rune::RuneItemUI>> runeSelectItemsUI, runeItemsUI;
    engine::Ref<engine::ui::Button> buyBtn;
    engine::Ref<engine::ui::Text> titleLb;

    void Awake() override;
    void OnSet(const std::any& data) override;
    void OnBackKeyPressed() override;
    void SetData();
    int GetEmptySlot() const;
    bool CheckSelectedCanReceive() const;
    void OnClickBtnBuy();
    void HandleOnClickSelectHero(SevenDaySelectHeroItemUI* cell);
    // An offered rune into the first empty slot; a chosen slot emptied.
    void HandleOnClick(int offerIndex);
    void HandleOnClickSelected(int slot);

private:
    // Saves the choice, waits a frame, then buys.
    engine::Routine IEBuy(int hero, std::vector<int> kinds);
    engine::RoutineHandle buying_;
};

namespace SevenDayScenes {
// The programme in the running game: records, quest set, screens, world-map button and check.
void Install();
} // namespace SevenDayScenes
