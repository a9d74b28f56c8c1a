#pragma once
// The settings screen "WorldMapSettingScene": sound, music, vibration and battery-saver switches,
// the graphics quality, the language, and the links to backup and restore, achievements, the
// community page, the maker's other game, the check-in calendar, gift codes, credits, feedback,
// rating and news. Every entry is a SettingButton whose kind decides what a tap does. When the
// screen goes it tells the world map whether to reload (CallbackType).
//
// The links that leave the game open in the desktop's browser (engine/platform UrlOpener); when
// it cannot open them the player is told the page is not available here.
#include <functional>
#include <string>
#include <vector>

#include "battle/game/RewardGamePlayData.h"
#include "engine/core/Handle.h"
#include "foundation/scenes/NxController.h"
#include "foundation/widgets/BaseButtonUI.h"
#include "foundation/widgets/UiForward.h"

enum class TypeBtnSetting : int {
    Sound = 0, Music = 1, Home = 2, Shake = 3, Backup = 4, Achievement = 5, Language = 6, Community = 7, Credit = 8,
    MoreGame = 9, CheckIn = 10, GiftCode = 11, Feedback = 12, BatterySaver = 13, Rate = 15, NewsFeed = 16, None = 17,
    Account = 18 // the named account on the game server (the desktop's sign-in)
};

struct WorldMapSettingData {
    std::function<void(PopupCallbackType)> Callback;
};

class SettingButton : public BaseButtonUI {
public:
    TypeBtnSetting type = TypeBtnSetting::None;
    engine::Ref<engine::Object> offGo;

    static SettingButton* Create(engine::Object* parent, const std::string& name, const std::string& label,
                                 TypeBtnSetting type, engine::Vec2 position);
    void OnEnable() override { RefreshOffMark(); }
    void OnClickBtn() override;
    void RefreshOffMark();
    static void OpenSceneSelectLanguage();
    // The device vibrates once. A desktop has no vibrator: the tagged log line stands in.
    static void Vibrate();
};

class WorldMapSettingScene : public NxController {
public:
    static constexpr const char* SCENE_NAME = "WorldMapSettingScene";
    static inline PopupCallbackType CallbackType = PopupCallbackType::None;
    std::function<void(PopupCallbackType)> Callback;
    bool isAuthenticate = false;
    std::string tokenId;

    void Awake() override;
    void OnSet(const std::any& data) override;
    void OnShow() override { Refresh(); }
    void Update() override;
    void OnDisable() override;
    void OnQualitySettingsChanged(int value);
    void Refresh();

    engine::Ref<engine::Object> giftCodeButton, achievementButton;

private:
    // Lays the shown entries out in reading order, so a hidden one leaves no gap.
    void LayoutEntries();
    std::vector<engine::Ref<engine::Object>> entries_;
    engine::Ref<engine::ui::Button> quality_[3];
};

// The smaller settings popup: the language, the achievements, the backup and restore, the
// restore card, and in a test build two developer tools that clear saved records.
class SettingPopupScene : public NxController {
public:
    static constexpr const char* SCENE_NAME = "SettingPopupScene";
    void Awake() override;
    void OnSet(const std::any& data) override;
    void OnClickBtnSelectLanguage();
    void OnClickShowAchievement();
    void OnClickBackupRestoreBtn();
    void OnClickRestoreBtn();
    void OnClickClearFacebookData();
    void OnClickClearDailyGift();

private:
    engine::Ref<engine::Object> developerTools_;
};
