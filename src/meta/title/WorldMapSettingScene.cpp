#include "meta/title/WorldMapSettingScene.h"

#include "engine/core/Object.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/core/LockScene.h"
#include "foundation/core/Log.h"
#include "server/http/services/BackupController.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/popups/PopUpUtils.h"
#include "foundation/popups/SelectLanguageScene.h"
#include "foundation/scenes/NxMotion.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/time/InvokeCallbackUtils.h"
#include "foundation/util/DeviceUtils.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "foundation/widgets/UiSkin.h"
#include "meta/quests/features/GiftCodeScene.h"
#include "state/user/BaseUser.h"
#include "state/user/Setting.h"

using engine::Object;

namespace {
Setting& Settings() { return BaseUser::Instance().SettingData(); }
} // namespace

SettingButton* SettingButton::Create(Object* parent, const std::string& name, const std::string& label,
                                     TypeBtnSetting type, engine::Vec2 position) {
    auto* b = ScreenWidgets::Button(parent, name, label, {260, 70}, position);
    auto* ui = b->gameObject()->AddComponent<SettingButton>();
    ui->type = type;
    if (type == TypeBtnSetting::Sound || type == TypeBtnSetting::Music || type == TypeBtnSetting::Shake ||
        type == TypeBtnSetting::BatterySaver) {
        ui->offGo = UiSkin::OnOffMark(b->gameObject(), {40, 36}, {100, 0});
    }
    ui->RefreshOffMark();
    return ui;
}

void SettingButton::RefreshOffMark() {
    Object* off = offGo.Get();
    if (!off) return;
    Setting& s = Settings();
    switch (type) {
    case TypeBtnSetting::Sound: off->SetActive(s.sound == 0); break;
    case TypeBtnSetting::Music: off->SetActive(s.music == 0); break;
    case TypeBtnSetting::Shake: off->SetActive(s.shake == 0); break;
    case TypeBtnSetting::BatterySaver: off->SetActive(s.batterySave == 0); break;
    default: break;
    }
}

void SettingButton::OpenSceneSelectLanguage() {
    if (auto* m = NxSceneManager::Instance()) m->PopUp("SelectLanguageScene", Language::SelectLanguageScene::LanguagePickerData());
}

void SettingButton::OnClickBtn() {
    BaseButtonUI::OnClickBtn();
    Setting& s = Settings();
    auto* m = NxSceneManager::Instance();
    switch (type) {
    case TypeBtnSetting::Sound: s.SetOnSound(s.sound > 0 ? 0 : 1); break;
    case TypeBtnSetting::Music: s.SetOnMusic(s.music > 0 ? 0 : 1); break;
    case TypeBtnSetting::Home:
        if (m) m->Screen("MainMenu");
        break;
    case TypeBtnSetting::Shake:
        s.SetOnShake(s.shake > 0 ? 0 : 1);
        if (s.shake > 0) Log::Info("[Setting] Vibrate");
        break;
    case TypeBtnSetting::BatterySaver: s.SetBatterySave(s.batterySave > 0 ? 0 : 1); break;
    case TypeBtnSetting::Backup:
        if (m) m->PopUp("BackupRestorePopupScene");
        break;
    case TypeBtnSetting::Language: OpenSceneSelectLanguage(); break;
    case TypeBtnSetting::Credit:
        if (m) m->PopUp("CreditScene");
        break;
    case TypeBtnSetting::CheckIn:
        if (m) m->PopUp("RollupScene");
        break;
    case TypeBtnSetting::Feedback:
        if (m) m->PopUp("FeedbackBetaScene");
        break;
    case TypeBtnSetting::NewsFeed:
        if (m) m->PopUp("NewsFeedScene");
        break;
    case TypeBtnSetting::GiftCode:
        if (m && LockScene::Instance && LockScene::Instance->OpenGiftCode) {
            // A claim that granted something reloads the world map when this popup closes.
            GiftCodeScene::onGranted = [] { WorldMapSettingScene::CallbackType = PopupCallbackType::ReloadWorldMap; };
            m->PopUp("GiftCodeScene");
        }
        break;
    case TypeBtnSetting::Rate:
        if (m) m->PopUp("RateGameScene");
        break;
    case TypeBtnSetting::Account:
        if (m) m->PopUp("AccountScene");
        break;
    default: break;
    }
    RefreshOffMark();
}

void WorldMapSettingScene::Awake() {
    NxController::Awake();
    Object* canvas = ScreenWidgets::Canvas(gameObject());
    Object* panel = ScreenWidgets::Panel(canvas, "Panel", {900, 640});
    panel->AddComponent<NxuGUIScaleAnimation>();
    ScreenWidgets::Label(panel, "Title", LocalizeUtils::GetText("worldmap/setting"), {600, 60}, {0, 270}, 34);
    struct E {
        const char* name;
        const char* key;
        TypeBtnSetting type;
    };
    const E entries[] = {
        {"BtnSound", "setting/sound", TypeBtnSetting::Sound},        {"BtnMusic", "setting/music", TypeBtnSetting::Music},
        {"BtnShake", "setting/vibration", TypeBtnSetting::Shake},    {"BtnBattery", "setting/battery_saver", TypeBtnSetting::BatterySaver},
        {"BtnLanguage", "setting/language", TypeBtnSetting::Language}, {"BtnBackup", "setting/backup", TypeBtnSetting::Backup},
        {"BtnCredit", "setting/credit", TypeBtnSetting::Credit},     {"BtnFeedback", "setting/feedback", TypeBtnSetting::Feedback},
        {"BtnNews", "setting/news", TypeBtnSetting::NewsFeed},       {"BtnHome", "setting/home", TypeBtnSetting::Home},
        {"BtnGiftCode", "setting/gift_code", TypeBtnSetting::GiftCode}, {"BtnRate", "setting/rate", TypeBtnSetting::Rate},
        {"BtnAccount", "setting/account", TypeBtnSetting::Account},
    };
    for (int i = 0; i < int(std::size(entries)); ++i)
        SettingButton::Create(panel, entries[i].name, LocalizeUtils::GetText(entries[i].key), entries[i].type,
                              {-290.0f + 290 * float(i % 3), 170.0f - 90 * float(i / 3)});
    engine::Ref<WorldMapSettingScene> self(this);
    const char* qualityKeys[3] = {"setting/quality_low", "setting/quality_medium", "setting/quality_high"};
    for (int q = 0; q < 3; ++q) {
        quality_[q] = ScreenWidgets::Button(panel, "Quality" + std::to_string(q), LocalizeUtils::GetText(qualityKeys[q]),
                                            {200, 60}, {-220.0f + 220 * q, -270});
        quality_[q]->onClick().AddListener([self, q] {
            if (auto* s = self.Get()) s->OnQualitySettingsChanged(q);
        });
    }
    auto* close = ScreenWidgets::Button(panel, "BtnClose", "X", {70, 70}, {410, 280});
    close->gameObject()->AddComponent<ButtonExit>();
}

void WorldMapSettingScene::OnSet(const std::any& d) {
    CallbackType = PopupCallbackType::None;
    Callback = nullptr;
    if (const auto* data = std::any_cast<WorldMapSettingData>(&d)) Callback = data->Callback;
}

void WorldMapSettingScene::OnDisable() {
    if (Callback) Callback(CallbackType);
}

void WorldMapSettingScene::Refresh() {
    const int level = Settings().qualityLevel;
    for (int q = 0; q < 3; ++q)
        if (auto* b = quality_[q].Get()) b->SetInteractable(q != level);
}

void WorldMapSettingScene::OnQualitySettingsChanged(int value) {
    if (value < 0 || value > 2) return;
    if (auto* m = NxSceneManager::Instance()) m->ShowLoading(0.5f, 1, true);
    Settings().SetQualityLevel(value);
    Refresh();
    if (auto* scheduler = Invoke::InvokeCallbackUtils::Instance)
        scheduler->Invoke(Invoke::Caller(this), NoParamCallback::Owned(this, [value] {
            DeviceUtils::SetUpQualityLevel(value);
            if (auto* m = NxSceneManager::Instance()) m->HideLoading(false);
        }), 0.5f);
}

// ---- Backup and restore ----

void BackupRestorePopupScene::Awake() {
    NxController::Awake();
    Object* canvas = ScreenWidgets::Canvas(gameObject());
    Object* panel = ScreenWidgets::Panel(canvas, "Panel", {700, 420});
    panel->AddComponent<NxuGUIScaleAnimation>();
    ScreenWidgets::Label(panel, "Title", LocalizeUtils::GetText("setting/backup"), {600, 60}, {0, 160}, 32);
    lbTime_ = ScreenWidgets::Label(panel, "LbTime", "", {600, 50}, {0, 80}, 24);
    engine::Ref<BackupRestorePopupScene> self(this);
    auto* b = ScreenWidgets::Button(panel, "BtnBackup", LocalizeUtils::GetText("setting/backup"), {240, 70}, {-140, -40});
    b->onClick().AddListener([self] {
        if (auto* s = self.Get()) s->OnClickBackup();
    });
    auto* r = ScreenWidgets::Button(panel, "BtnRestore", LocalizeUtils::GetText("setting/restore"), {240, 70}, {140, -40});
    r->onClick().AddListener([self] {
        if (auto* s = self.Get()) s->OnClickRestore();
    });
    ScreenWidgets::Button(panel, "BtnClose", "X", {70, 70}, {310, 170})->gameObject()->AddComponent<ButtonExit>();
}

void BackupRestorePopupScene::OnSet(const std::any&) {
    const std::string time = engine::PlayerPrefs::GetString(TIME_BACKUP, "");
    if (auto* t = lbTime_.Get()) t->SetText(time.empty() ? "" : LocalizeUtils::GetText("worldmap/last_backup") + " " + time);
}

void BackupRestorePopupScene::OnClickBackup() {
    engine::Ref<BackupRestorePopupScene> self(this);
    BackupController::Instance().Backup([self] {
        if (auto* s = self.Get()) s->OnSet({});
    });
}

// A restore that succeeds replaces the saved state and opens the title screen again.
void BackupRestorePopupScene::OnClickRestore() { RestoreController::Instance().Restore([] {}); }

// ---- Credits, feedback and news ----

void TextPopupScene::Awake() {
    NxController::Awake();
    Object* canvas = ScreenWidgets::Canvas(gameObject());
    Object* panel = ScreenWidgets::Panel(canvas, "Panel", {900, 600});
    panel->AddComponent<NxuGUIScaleAnimation>();
    ScreenWidgets::Label(panel, "Title", LocalizeUtils::GetText(titleKey_), {800, 60}, {0, 250}, 32);
    ScreenWidgets::Label(panel, "Text", LocalizeUtils::GetText(textKey_), {820, 420}, {0, -10}, 24);
    ScreenWidgets::Button(panel, "BtnClose", "X", {70, 70}, {410, 260})->gameObject()->AddComponent<ButtonExit>();
}

void TextPopupScene::OnSet(const std::any& d) {
    feedbackData_.reset();
    if (const auto* r = std::any_cast<RewardGamePlayData>(&d)) feedbackData_ = *r;
}

void TextPopupScene::OnDisable() {
    if (feedbackData_ && feedbackData_->callback) {
        auto cb = feedbackData_->callback;
        feedbackData_.reset();
        cb(PopupCallbackType::Continue);
    }
}
