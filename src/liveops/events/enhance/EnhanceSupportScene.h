#pragma once
// The enhance-support window "EnhanceSupportEventScene": the sign-in calendar, the daily and the
// advance quests, the rune enhancing with the event's dust, and the shop of dust bundles.
#include "foundation/widgets/UiForward.h"
#include "liveops/events/enhance/EnhanceSupportEvent.h"
#include "liveops/events/hub/EventWindowFrame.h"

class TimeRemainUI;

class EnhanceSupportEventScene : public EventWindowFrame {
public:
    static constexpr const char* SCENE_NAME = "EnhanceSupportEventScene";
    enum Tab { TAB_LOGIN = 0, TAB_DAILY_QUEST = 1, TAB_EVENT_QUEST = 2, TAB_ENHANCE_RUNES = 3, TAB_SHOP = 4 };
    static constexpr int DAY_VIEWS = 7;
    static constexpr int QUEST_ROWS = 4;
    static constexpr int PICKER_CELLS = 12;

    std::vector<engine::Ref<EventOfferRowUI>> dayRows, dailyRows, advanceRows, shopRows;
    engine::Ref<TimeRemainUI> signInTime, dailyTime;

    // Rune enhancing: the chosen rune of the bag and the dust added to the next attempt.
    const Data::RuneItem* runeSelect = nullptr;
    int numbSilverDustUsed = 0, numbGoldenDustUsed = 0;
    engine::Ref<engine::ui::Text> runeLb, currInfo, nextInfo, rateSuccess, silverDust, goldenDust, resultLb;
    engine::Ref<engine::ui::Image> progress;
    std::vector<engine::Ref<engine::ui::Text>> spentLbs;
    engine::Ref<engine::ui::Button> silverDustBtn, goldenDustBtn, minusSilverBtn, minusGoldenBtn, enhanceBtn;
    engine::Ref<engine::Object> pickerGo;
    std::vector<engine::Ref<engine::ui::Button>> pickerCells;

    void HandleSelectedRuneOnClick(Data::RuneItem* rune);
    void SilverDustClick();
    void MinusSilverDustClick();
    void GoldenDustClick();
    void MinusGoldenDustClick();
    void EnhanceClick();
    void ShowPicker();

protected:
    std::string TitleKey() const override { return "event/enhance_support_title"; }
    std::vector<std::string> TabKeys() const override;
    void BuildContent(int i, engine::Object* parent) override;
    void FillContent(int i) override;
    bool TabShown(int i) const override;
    bool TabBadge(int i) const override;
    EventID ReloadEvent() const override { return EventID::RELOAD_BADGE_EVENT_ENHANCE_SP; }
    bool RefillOnReload(int i) const override { return i != TAB_ENHANCE_RUNES; }

private:
    void FillSignIn();
    void FillQuests(bool daily);
    void FillShop();
    void InitUI();
    void UpdateInfoUpgrade();
    Data::RuneItem* ChosenInBag() const;
    // One more of a dust put in (up to the `held` amount, with a rune chosen), or one taken back.
    void AddDust(int& used, int held);
    void TakeBackDust(int& used);
};

namespace EnhanceSupportScenes {
void Install();
} // namespace EnhanceSupportScenes
