#pragma once
// The settings screen "WorldMapSettingScene": sound, music, vibration and battery-saver switches,
// the graphics quality, the language, and the links to backup and restore, credits, feedback and
// news. Every entry is a SettingButton whose kind decides what a tap does. When the screen goes
// it tells the world map whether to reload (CallbackType).
#include <functional>
#include <optional>
#include <string>

#include "battle/game/RewardGamePlayData.h"
#include "engine/core/Handle.h"
#include "foundation/scenes/NxController.h"
#include "foundation/widgets/BaseButtonUI.h"

namespace engine::ui {
class Button;
class Text;
} // namespace engine::ui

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
};

class WorldMapSettingScene : public NxController {
public:
    static constexpr const char* SCENE_NAME = "WorldMapSettingScene";
    static inline PopupCallbackType CallbackType = PopupCallbackType::None;
    std::function<void(PopupCallbackType)> Callback;

    void Awake() override;
    void OnSet(const std::any& data) override;
    void OnShow() override { Refresh(); }
    void OnDisable() override;
    void OnQualitySettingsChanged(int value);
    void Refresh();

private:
    engine::Ref<engine::ui::Button> quality_[3];
};

// The backup and restore popup "BackupRestorePopupScene": the time of the last backup and the two
// buttons, which run the server layer's backup and restore.
class BackupRestorePopupScene : public NxController {
public:
    void Awake() override;
    void OnSet(const std::any& data) override;
    void OnClickBackup();
    void OnClickRestore();
    static constexpr const char* TIME_BACKUP = "time_backup";

private:
    engine::Ref<engine::ui::Text> lbTime_;
};

// A popup that shows one text of the texts table with a close button: the credits
// ("CreditScene"), the news ("NewsFeedScene") and the feedback note ("FeedbackBetaScene").
class TextPopupScene : public NxController {
public:
    TextPopupScene(std::string titleKey, std::string textKey) : titleKey_(std::move(titleKey)), textKey_(std::move(textKey)) {}
    void Awake() override;
    void OnSet(const std::any& data) override;
    void OnDisable() override;

private:
    std::string titleKey_, textKey_;
    std::optional<RewardGamePlayData> feedbackData_;
};
