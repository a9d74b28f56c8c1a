/*
 * Builds the settings screen and its smaller companion popup in code, and turns each tap into a
 * changed setting, another scene or an outside page. The switches read and write the one Setting
 * record in BaseUser, so a button keeps no value of its own and repaints its mark from that
 * record. OnSet prepares each opening by clearing the previous answer and deciding which entries
 * are shown, and LayoutEntries then closes the gaps. While the screen is open, Update follows the
 * sign-in state. On the way out, OnDisable hands the shared CallbackType to whoever opened the
 * screen.
 */
#include "meta/title/WorldMapSettingScene.h"

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/core/LockScene.h"
#include "foundation/core/Log.h"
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
#include "server/account/SocialManager.h"
#include "server/account/SocialUtils.h"
#include "state/daily/Daily.h"
#include "state/records/SocialData.h"
#include "state/user/BaseUser.h"
#include "state/user/Setting.h"

using engine::Object;

namespace {
// Returned by reference, so the setters called through it change the user's own record and a later
// read sees the new value.
Setting& Settings() { return BaseUser::Instance().SettingData(); }

// Opens a scene by name with no payload; without a scene manager the tap does nothing.
void Open(const char* scene) {
    if (auto* m = NxSceneManager::Instance()) m->PopUp(scene);
}

// A page outside the game; the desktop opens it in the browser, or says it cannot.
void OpenLink(bool (*open)()) {
    if (!open()) PopUpUtils::ShowNotifyPopup(LocalizeUtils::GetText("setting/link_unavailable"));
}

// A missing SocialManager counts as signed out, so callers need no null check of their own.
bool SignedIn() { return SocialManager::Instance && SocialManager::Instance->Logins().IsAuthenticated(); }

// The flush, when asked for, has to come before the list is opened. The settings screen asks for
// it only while LockScene allows achievements; the smaller popup never does.
void ShowAchievements(bool flushFirst) {
    if (!SocialManager::Instance) return;
    ZQAchievements& a = SocialManager::Instance->Achievements();
    if (flushFirst) a.FlushAchievements();
    a.ShowAchievementsUI();
}

// The kinds listed here get an on/off mark in Create. A new switch also needs a case in
// RefreshOffMark and one in OnClickBtn, or its mark would never follow the setting.
bool IsSwitch(TypeBtnSetting t) {
    return t == TypeBtnSetting::Sound || t == TypeBtnSetting::Music || t == TypeBtnSetting::Shake ||
           t == TypeBtnSetting::BatterySaver;
}
} // namespace

// The type is assigned only after AddComponent, so an OnEnable that runs during that call would
// see None and no mark. The RefreshOffMark at the end is therefore what gives the button its first
// correct look.
SettingButton* SettingButton::Create(Object* parent, const std::string& name, const std::string& label,
                                     TypeBtnSetting type, engine::Vec2 position) {
    auto* b = ScreenWidgets::Button(parent, name, label, {210, 62}, position);
    auto* ui = b->gameObject()->AddComponent<SettingButton>();
    ui->type = type;
    ui->SetButtonName(name);
    if (IsSwitch(type)) {
        // The label gives the tick box its room on the right.
        if (engine::ui::Text* t = ScreenWidgets::LabelOf(b->gameObject())) {
            // A box of its own left of the tick (the stretched label would add its size to the
            // button's and run under the tick); a longer name is drawn smaller inside it.
            t->rectTransform()->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {-22, 0}, {160, 62});
        }
        // Only switches fill offGo. For the other kinds it stays empty, which is how
        // RefreshOffMark knows to leave them alone.
        ui->offGo = UiSkin::OnOffMark(b->gameObject(), {36, 34}, {80, 0});
    }
    ui->RefreshOffMark();
    return ui;
}

// The mark is active when the stored value is exactly 0: with music at 0 it shows, with music at 1
// it is hidden. It reads the record afresh each time, so it also picks up a value changed
// elsewhere once the button is enabled again.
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

// Static because both the settings screen and the smaller popup open the picker through it, with
// the same default LanguagePickerData.
void SettingButton::OpenSceneSelectLanguage() {
    if (auto* m = NxSceneManager::Instance()) m->PopUp("SelectLanguageScene", Language::SelectLanguageScene::LanguagePickerData());
}

void SettingButton::Vibrate() { Log::Info("[Setting] Vibrate"); }

// Runs the shared button behaviour first, then acts by kind, then repaints the mark. A switch
// flips between 0 and 1, and any positive value counts as on: sound 1 becomes 0 and the closing
// refresh shows the mark.
void SettingButton::OnClickBtn() {
    BaseButtonUI::OnClickBtn();
    Setting& s = Settings();
    auto* m = NxSceneManager::Instance();
    const LockScene* lock = LockScene::Instance;
    switch (type) {
    case TypeBtnSetting::Sound: s.SetOnSound(s.sound > 0 ? 0 : 1); break;
    case TypeBtnSetting::Music: s.SetOnMusic(s.music > 0 ? 0 : 1); break;
    case TypeBtnSetting::Home:
        if (m) m->Screen("MainMenu");
        break;
    case TypeBtnSetting::Shake:
        s.SetOnShake(s.shake > 0 ? 0 : 1);
        // Tested after the setter through the same reference, so it sees the new value: going from
        // 0 to 1 vibrates as a sample, going from 1 to 0 stays still.
        if (s.shake > 0) Vibrate();
        break;
    case TypeBtnSetting::BatterySaver: s.SetBatterySave(s.batterySave > 0 ? 0 : 1); break;
    case TypeBtnSetting::Backup: Open("BackupRestorePopupScene"); break;
    case TypeBtnSetting::Achievement: ShowAchievements(lock && lock->OpenAchievements); break;
    case TypeBtnSetting::Language: OpenSceneSelectLanguage(); break;
    case TypeBtnSetting::Community: OpenLink(&SocialUtils::OpenFacebookGroup); break;
    case TypeBtnSetting::Credit: Open("CreditScene"); break;
    case TypeBtnSetting::MoreGame: OpenLink(&SocialUtils::OpenMoreGamesLink); break;
    case TypeBtnSetting::CheckIn: Open("RollupScene"); break;
    case TypeBtnSetting::GiftCode:
        // The lock is checked again at the tap, in addition to OnSet hiding the entry, so a button
        // left visible still cannot open the scene while gift codes are locked.
        if (m && lock && lock->OpenGiftCode) {
            // A claim that granted something reloads the world map when the settings close;
            // the first answer after an opening stands.
            GiftCodeScene::onGranted = [] {
                // The handler captures nothing and touches only static state, so it stays valid
                // even if the settings screen is gone when the claim is answered.
                if (WorldMapSettingScene::CallbackType == PopupCallbackType::None)
                    WorldMapSettingScene::CallbackType = PopupCallbackType::ReloadWorldMap;
            };
            m->PopUp("GiftCodeScene");
        }
        break;
    case TypeBtnSetting::Feedback: Open("FeedbackBetaScene"); break;
    case TypeBtnSetting::Rate: OpenLink(&SocialUtils::OpenStoreLink); break;
    case TypeBtnSetting::NewsFeed: Open("NewsFeedScene"); break;
    case TypeBtnSetting::Account: Open("AccountScene"); break;
    case TypeBtnSetting::None: break;
    }
    // Done for every kind; those without a mark return at once.
    RefreshOffMark();
}

// ---- the settings screen ----

void WorldMapSettingScene::Awake() {
    // Every entry is created at the origin, and LayoutEntries at the end gives each its real
    // place. The entries are built once here; later openings only show, hide and move them.
    NxController::Awake();
    Object* panel = ScreenWidgets::PopupPanel(gameObject(), {980, 640});
    ScreenWidgets::Label(panel, "Title", LocalizeUtils::GetText("worldmap/setting"), {600, 60}, {0, 280}, 34);
    struct E {
        const char* name;
        const char* key;
        TypeBtnSetting type;
    };
    // In reading order; the shown ones fill a grid of four columns.
    const E entries[] = {
        {"BtnSound", "setting/sound", TypeBtnSetting::Sound},
        {"BtnMusic", "setting/music", TypeBtnSetting::Music},
        {"BtnShake", "setting/vibration", TypeBtnSetting::Shake},
        {"BtnBattery", "setting/battery_saver", TypeBtnSetting::BatterySaver},
        {"BtnLanguage", "setting/language", TypeBtnSetting::Language},
        {"BtnBackup", "setting/backup", TypeBtnSetting::Backup},
        {"BtnAchievement", "setting/achievements", TypeBtnSetting::Achievement},
        {"BtnCheckIn", "setting/check_in", TypeBtnSetting::CheckIn},
        {"BtnGiftCode", "setting/gift_code", TypeBtnSetting::GiftCode},
        {"BtnCommunity", "setting/community", TypeBtnSetting::Community},
        {"BtnMoreGame", "setting/more_games", TypeBtnSetting::MoreGame},
        {"BtnRate", "setting/rate", TypeBtnSetting::Rate},
        {"BtnNews", "setting/news", TypeBtnSetting::NewsFeed},
        {"BtnFeedback", "setting/feedback", TypeBtnSetting::Feedback},
        {"BtnCredit", "setting/credit", TypeBtnSetting::Credit},
        {"BtnHome", "setting/home", TypeBtnSetting::Home},
        {"BtnAccount", "setting/account", TypeBtnSetting::Account},
    };
    // The order of entries_ is the order on screen. The gift code and achievement buttons are also
    // remembered by name because OnSet and Update switch them on and off.
    for (const E& e : entries) {
        SettingButton* b = SettingButton::Create(panel, e.name, LocalizeUtils::GetText(e.key), e.type, {0, 0});
        entries_.emplace_back(b->gameObject());
        if (e.type == TypeBtnSetting::GiftCode) giftCodeButton = b->gameObject();
        if (e.type == TypeBtnSetting::Achievement) achievementButton = b->gameObject();
    }
    // The listeners hold this handle instead of a raw pointer and look it up on each click, so a
    // click after the scene is destroyed does nothing.
    engine::Ref<WorldMapSettingScene> self(this);
    // The smaller popup with the restore card and the developer tools.
    auto* more = ScreenWidgets::Button(panel, "BtnMore", LocalizeUtils::GetText("setting/more"), {210, 62}, {0, 0});
    more->onClick().AddListener([] { Open(SettingPopupScene::SCENE_NAME); });
    entries_.emplace_back(more->gameObject());
    ScreenWidgets::Label(panel, "QualityTitle", LocalizeUtils::GetText("setting/quality"), {300, 40}, {0, -200}, 24);
    const char* qualityKeys[3] = {"setting/quality_low", "setting/quality_medium", "setting/quality_high"};
    for (int q = 0; q < 3; ++q) {
        // Centres fall at x = -230, 0 and 230; with buttons 200 wide that leaves 30 between
        // neighbours. The index q is also the quality level the button stands for.
        quality_[q] = ScreenWidgets::Button(panel, "Quality" + std::to_string(q), LocalizeUtils::GetText(qualityKeys[q]),
                                            {200, 60}, {-230.0f + 230 * q, -260});
        quality_[q]->onClick().AddListener([self, q] {
            if (auto* s = self.Get()) s->OnQualitySettingsChanged(q);
        });
    }
    auto* close = ScreenWidgets::Button(panel, "BtnClose", "X", {70, 70}, {450, 280});
    close->gameObject()->AddComponent<ButtonExit>();
    LayoutEntries();
}

// The counter moves only for shown entries. The seventh shown one has i = 6, so column 2 and row
// 1, which gives x = -345 + 460 = 115 and y = 200 - 76 = 124. All 18 entries need five rows, the
// lowest at y = -104; a sixth row at -180 would run into the quality title at -200.
void WorldMapSettingScene::LayoutEntries() {
    int i = 0;
    for (auto& ref : entries_) {
        Object* o = ref.Get();
        // Looks at the entry's own flag, not at its parents, so the layout comes out right even
        // while the panel itself is inactive.
        if (!o || !o->activeSelf()) continue;
        engine::ui::RectTransform::Of(o)->SetAnchoredPosition({-345.0f + 230 * float(i % 4), 200.0f - 76 * float(i / 4)});
        ++i;
    }
}

void WorldMapSettingScene::OnSet(const std::any& d) {
    // CallbackType is static and outlives the screen. Without this reset a reload requested in an
    // earlier opening would be reported again when this one closes.
    CallbackType = PopupCallbackType::None;
    Callback = nullptr;
    // A payload of another type, or none, gives a null pointer here and leaves Callback empty;
    // OnDisable then reports to nobody.
    if (const auto* data = std::any_cast<WorldMapSettingData>(&d)) Callback = data->Callback;
    // This cached value is what Update compares against, so it must match the achievement button's
    // visibility set below.
    isAuthenticate = SignedIn();
    tokenId = SocialManager::Instance && isAuthenticate ? SocialManager::Instance->Logins().GetUserID() : std::string();
    // With no LockScene the gift code entry stays hidden.
    const bool giftCodes = LockScene::Instance && LockScene::Instance->OpenGiftCode;
    if (Object* g = giftCodeButton.Get()) g->SetActive(giftCodes);
    if (Object* a = achievementButton.Get()) a->SetActive(isAuthenticate);
    // Has to follow both SetActive calls, since the grid is computed from what is shown at that
    // moment.
    LayoutEntries();
}

void WorldMapSettingScene::OnDisable() {
    // Passes None when nothing has set CallbackType since OnSet, so the receiver must accept that
    // value as "no change".
    if (Callback) Callback(CallbackType);
}

void WorldMapSettingScene::Refresh() {
    // The chosen quality looks chosen (a selected tab), not disabled; pressing it again does nothing.
    const int level = Settings().qualityLevel;
    // Runs on every showing and after a change of quality. The tab whose index equals the stored
    // level is selected; a level outside 0 to 2 would leave all three unselected.
    for (int q = 0; q < 3; ++q)
        if (auto* b = quality_[q].Get()) {
            b->SetInteractable(true);
            UiSkin::SetTabSelected(b->gameObject()->GetComponent<engine::ui::Image>(), q == level);
        }
}

void WorldMapSettingScene::Update() {
    // A sign-in that completes while the screen is open brings its achievements button at once.
    const bool signedIn = SignedIn();
    // Nearly every frame ends here, so the grid is rebuilt only on a change. Signing out counts as
    // one too: the button goes and the later entries move up.
    if (signedIn == isAuthenticate) return;
    isAuthenticate = signedIn;
    tokenId = SocialManager::Instance && isAuthenticate ? SocialManager::Instance->Logins().GetUserID() : std::string();
    if (Object* a = achievementButton.Get()) a->SetActive(isAuthenticate);
    LayoutEntries();
}

// The setting is stored and the tabs are repainted at once, while the device is switched half a
// second later behind the loading cover. A value out of range or already current returns before
// the cover appears.
void WorldMapSettingScene::OnQualitySettingsChanged(int value) {
    if (value < 0 || value > 2 || value == Settings().qualityLevel) return;
    if (auto* m = NxSceneManager::Instance()) m->ShowLoading(0.5f, 1, true);
    Settings().SetQualityLevel(value);
    Refresh();
    if (auto* scheduler = Invoke::InvokeCallbackUtils::Instance)
        scheduler->Invoke(Invoke::Caller(this), NoParamCallback::Owned(this, [value] {
            // Works on the captured value alone and uses no member of the scene. The cover is
            // lifted only after the new level has been applied.
            DeviceUtils::SetUpQualityLevel(value);
            if (auto* m = NxSceneManager::Instance()) m->HideLoading(false);
        }), 0.5f);
}

// ---- the smaller settings popup ----

void SettingPopupScene::Awake() {
    NxController::Awake();
    Object* canvas = ScreenWidgets::Canvas(gameObject());
    Object* panel = ScreenWidgets::Panel(canvas, "Panel", {560, 430}, {0, 50});
    panel->AddComponent<NxuGUIScaleAnimation>();
    ScreenWidgets::Label(panel, "Title", LocalizeUtils::GetText("setting/more"), {480, 60}, {0, 165}, 32);
    engine::Ref<SettingPopupScene> self(this);
    // The helper captures by reference and is meant for use inside Awake only. The listener it
    // adds outlives that call, so it copies the handle and the member pointer.
    auto button = [&](Object* parent, const char* name, const char* key, engine::Vec2 size, engine::Vec2 at,
                      void (SettingPopupScene::*fn)()) {
        auto* b = ScreenWidgets::Button(parent, name, LocalizeUtils::GetText(key), size, at);
        b->onClick().AddListener([self, fn] {
            if (auto* s = self.Get()) (s->*fn)();
        });
    };
    // The four buttons sit 72 apart, from y = 85 down to -131, leaving 10 between buttons 62 high.
    button(panel, "BtnLanguage", "setting/language", {320, 62}, {0, 85}, &SettingPopupScene::OnClickBtnSelectLanguage);
    button(panel, "BtnAchievement", "setting/achievements", {320, 62}, {0, 13}, &SettingPopupScene::OnClickShowAchievement);
    button(panel, "BtnBackup", "setting/backup", {320, 62}, {0, -59}, &SettingPopupScene::OnClickBackupRestoreBtn);
    button(panel, "BtnRestore", "setting/restore", {320, 62}, {0, -131}, &SettingPopupScene::OnClickRestoreBtn);
    ScreenWidgets::Button(panel, "BtnClose", "X", {70, 70}, {250, 185})->gameObject()->AddComponent<ButtonExit>();
    // The testers' tools, in a frame of their own under the popup.
    Object* tools = ScreenWidgets::Panel(canvas, "DeveloperTools", {620, 100}, {0, -250});
    button(tools, "BtnClearFacebook", "setting/clear_facebook", {280, 62}, {-150, 0}, &SettingPopupScene::OnClickClearFacebookData);
    button(tools, "BtnClearDailyGift", "setting/clear_daily_gift", {280, 62}, {150, 0}, &SettingPopupScene::OnClickClearDailyGift);
    // The frame is a child of the canvas and not of the panel, so OnSet can hide it without
    // touching the popup, and it takes no part in the panel's scale animation.
    developerTools_ = tools;
}

void SettingPopupScene::OnSet(const std::any&) {
    // Clearing saved records is a tool for testers, never shown to players.
    if (Object* t = developerTools_.Get()) t->SetActive(LockScene::Instance && LockScene::Instance->IsTest);
}

void SettingPopupScene::OnClickBtnSelectLanguage() { SettingButton::OpenSceneSelectLanguage(); }

// This button is shown to signed-out players as well, unlike its counterpart on the settings
// screen, so the signed-out case is answered with a notice.
void SettingPopupScene::OnClickShowAchievement() {
    if (SignedIn()) ShowAchievements(false);
    else PopUpUtils::ShowNotifyPopup(LocalizeUtils::GetText("social/not_autheticate"));
}

void SettingPopupScene::OnClickBackupRestoreBtn() { Open("BackupRestorePopupScene"); }

void SettingPopupScene::OnClickRestoreBtn() { Open("RestorePopupScene"); }

// The Facebook data lives in two records, the social one and a part of the daily one. Both are
// cleared in memory first and only then saved, so what is saved is the cleared state.
void SettingPopupScene::OnClickClearFacebookData() {
    BaseUser& user = BaseUser::Instance();
    user.SocialData().InitData();
    user.Daily().Facebook().ClearData();
    user.SocialData().AddStackSaveData();
    user.Daily().AddStackSaveData();
    Log::Info("[Setting] Cleared the saved Facebook data");
}

// Clears only the Rollup part; the save call is made on the whole daily record, whose other parts
// keep their values.
void SettingPopupScene::OnClickClearDailyGift() {
    BaseUser& user = BaseUser::Instance();
    user.Daily().Rollup().ClearData();
    user.Daily().AddStackSaveData();
    Log::Info("[Setting] Cleared the check-in calendar");
}
