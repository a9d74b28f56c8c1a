/*
 * Draws the player's account card and runs the two popups built round it. The AccountCard
 * functions turn the saved profile, the sign-in state and the stored backup time into text,
 * AccountCardView lays out and fills the widgets both popups share, and each popup's LoadUI brings
 * them up to date. Awake builds the widgets, and OnShow fills the card once the sign-in is
 * settled. Login, backup and rename answer through callbacks that hold an engine::Ref to the
 * popup, so a late answer finds either the living popup or nothing. The rank and the rename screen
 * come through slots in AccountCard::Services() that may be empty.
 */
#include "meta/title/BackupRestorePopupScene.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <sstream>
#include <iomanip>

#include "engine/core/Object.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/core/LockScene.h"
#include "foundation/core/Log.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/scenes/NxMotion.h"
#include "foundation/util/PrefabPathUtils.h"
#include "foundation/widgets/BaseButtonUI.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "server/account/SocialManager.h"
#include "server/account/SocialUtils.h"
#include "server/http/services/BackupController.h"
#include "server/http/services/PlayerService.h"
#include "state/progress/Info.h"
#include "state/user/BaseUser.h"
#include "state/user/UserInfo.h"

using engine::Object;

namespace {
constexpr const char* BUILD_LABEL = "desktop";
constexpr const char* TIME_FORMAT = "%Y-%m-%d %H:%M:%S";

std::string Lower(std::string s) {
    // The unsigned char parameter is needed: std::tolower is undefined for negative values, which
    // a plain char can hold for bytes above 127.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}
} // namespace

AccountCardServices& AccountCard::Services() {
    // Made on the first call, so the tournament can install its functions at any point of the
    // start-up. Callers get a reference to this one object and fill its slots in place.
    static AccountCardServices services;
    return services;
}

namespace {
// Opens the rename screen, when one is installed; a name changed there shows on `scene`'s card.
template <class Scene>
void RenameOnCard(Scene* scene) {
    auto& open = AccountCard::Services().openRename;
    if (!open) return;
    engine::Ref<Scene> self(scene);
    // Works for either popup, since all it asks of Scene is a LoadUI. An answer of false leaves
    // the card as it was.
    open([self](bool ok) {
        if (auto* s = self.Get(); s && ok) s->LoadUI();
    });
}
} // namespace

std::string AccountCard::BackupTimeText(const std::string& stored) {
    // Never backed up: the line says so rather than standing empty.
    if (stored.empty())
        return LocalizeUtils::GetText("worldmap/time_backup_late") + ": " + LocalizeUtils::GetText("worldmap/time_backup_never");
    std::tm utc{};
    std::istringstream in(stored);
    in >> std::get_time(&utc, TIME_FORMAT);
    if (in.fail()) {
        Log::Error("[Backup] The stored backup time cannot be read; it is not shown");
        return {};
    }
    // timegm reads the fields as UTC, where mktime would take them for local time and shift the
    // result. A stored "2024-03-01 23:30:00" is shown as "2024-03-02 01:30:00" two hours east of
    // UTC.
    const std::time_t t = timegm(&utc);
    std::tm local{};
    localtime_r(&t, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, TIME_FORMAT, &local);
    return LocalizeUtils::GetText("worldmap/time_backup_late") + ": " + buf;
}

std::string AccountCard::VersionText() {
    // Before the LockScene exists the version is empty, and the line still shows the application
    // id and the build label.
    const std::string version = LockScene::Instance ? LockScene::Instance->version : std::string();
    return "v" + version + " (" + SocialUtils::APPLICATION_ID + " - " + BUILD_LABEL + ")";
}

std::string AccountCard::UserIdText() {
    // Both stay empty without a SocialManager, so that case reads as a guest below.
    std::string id, provider;
    if (SocialManager* s = SocialManager::Instance) {
        id = s->Logins().GetUserID();
        provider = s->Logins().GetLoginProviderString();
    }
    // A guest has no account id yet: the line says where one comes from.
    if (id.empty()) return "ID: " + LocalizeUtils::GetText("worldmap/backup_id_guest");
    // The provider is added in brackets only when there is one.
    return "ID: " + id + (provider.empty() ? "" : " (" + provider + ")");
}

std::string AccountCard::ShownName(const std::string& fallback) {
    const UserInfo& info = BaseUser::Instance().UserInfoData();
    if (!info.name.empty()) return info.name;
    if (!info.google_name.empty()) return info.google_name;
    return fallback;
}

std::string AccountCard::CountryCode() {
    const UserInfo& info = BaseUser::Instance().UserInfoData();
    if (!info.country.empty()) return info.country;
    // Only the social layer's code is lowered here; the profile's is returned just as it is
    // stored. Fill makes the flag's picture path from the result.
    return Lower(SocialManager::Instance ? SocialManager::Instance->countryCode() : std::string());
}

// ---- the card ----

engine::ui::Button* AccountCardView::Build(Object* panel, float top, float renameX) {
    // The country's picture in a framed box, as the tournament shows it.
    auto* frame = ScreenWidgets::Image(panel, "CountryFrame", {76, 56}, {-250, top}, {0.3f, 0.3f, 0.35f, 1});
    // A child of the frame and 16 smaller each way, which leaves a border of 8 all round.
    CountryImg = ScreenWidgets::Image(frame->gameObject(), "CountryImg", {60, 40}, {0, 0}, {1, 1, 1, 1});
    CountryImg->SetRaycastTarget(false);
    NameUserlb = ScreenWidgets::Label(panel, "NameUserlb", "", {380, 50}, {10, top}, 30);
    // The rows below hang from `top`: with 150 the name stands at 150, the rank at 94 and the
    // heroes at 50, clear of the backup time at -10.
    TournamentRanklb = ScreenWidgets::Label(panel, "TournamentRanklb", "", {560, 40}, {0, top - 56}, 24);
    HeroNumberLb = ScreenWidgets::Label(panel, "HeroNumberLb", "", {560, 40}, {0, top - 100}, 24);
    // Returned rather than wired here, because each popup attaches its own click handler.
    return ScreenWidgets::Button(panel, "BtnSetName", LocalizeUtils::GetText("button/btn_name"), {140, 50}, {renameX, top});
}

void AccountCardView::Fill(const std::string& fallbackName) {
    AccountCardServices& s = AccountCard::Services();
    // Without an installed tournament the rank is 0. The number becomes part of the text key (rank
    // 3 reads "social/tournament_rank_3"), so every rank the service can answer needs a text of
    // its own.
    const int rank = s.tournamentRank ? s.tournamentRank() : 0;
    if (auto* t = TournamentRanklb.Get())
        t->SetText(LocalizeUtils::GetText("social/tournament_rank") + ": " +
                   LocalizeUtils::GetText("social/tournament_rank_" + std::to_string(rank)));
    const Info& info = BaseUser::Instance().InfoData();
    if (auto* t = HeroNumberLb.Get())
        t->SetText(LocalizeUtils::GetText("social/heroes") + ": " + std::to_string(info.GetNumberUnlockHero()) + "/" +
                   std::to_string(info.GetNumberHero()));
    if (auto* im = CountryImg.Get()) im->SetSprite(PathUtils::CountryImagePath(AccountCard::CountryCode()));
    if (auto* t = NameUserlb.Get()) t->SetText(AccountCard::ShownName(fallbackName));
}

// ---- the backup and restore popup ----

void BackupRestorePopupScene::Awake() {
    NxController::Awake();
    Object* panel = ScreenWidgets::PopupPanel(gameObject(), {720, 560});
    ScreenWidgets::Label(panel, "Title", LocalizeUtils::GetText("setting/backup"), {600, 60}, {0, 230}, 32);
    ScreenWidgets::OnClick(card.Build(panel, 150, 270), this, &BackupRestorePopupScene::OnClickSetNameBtn);
    lbTimeBackup = ScreenWidgets::Label(panel, "lbTimeBackup", "", {640, 40}, {0, -10}, 24);
    auto* b = ScreenWidgets::Button(panel, "BtnBackup", LocalizeUtils::GetText("setting/backup"), {240, 70}, {-140, -100});
    ScreenWidgets::OnClick(b, this, &BackupRestorePopupScene::OnClickBackupBtn);
    auto* r = ScreenWidgets::Button(panel, "BtnRestore", LocalizeUtils::GetText("setting/restore"), {240, 70}, {140, -100});
    ScreenWidgets::OnClick(r, this, &BackupRestorePopupScene::OnClickRestorBtn);
    versionLabel = ScreenWidgets::Label(panel, "versionLabel", "", {660, 34}, {0, -190}, 20);
    userIdLabel = ScreenWidgets::Label(panel, "userIdLabel", "", {660, 34}, {0, -226}, 20);
    ScreenWidgets::Button(panel, "BtnClose", "X", {70, 70}, {330, 250})->gameObject()->AddComponent<ButtonExit>();
}

// Shows what can be told without a sign-in: the time, the version and the id. The name line
// carries the rename button's caption until LoadUI puts the player's name there.
void BackupRestorePopupScene::OnEnable() {
    RefreshTimeBackup();
    if (auto* t = versionLabel.Get()) t->SetText(AccountCard::VersionText());
    if (auto* t = userIdLabel.Get()) t->SetText(AccountCard::UserIdText());
    if (auto* t = card.NameUserlb.Get()) t->SetText(LocalizeUtils::GetText("button/btn_name"));
}

void BackupRestorePopupScene::OnShow() {
    engine::Ref<BackupRestorePopupScene> self(this);
    PlayerService::Instance().CheckShowPopupLogin(
        [self](bool signedIn) {
            // When the player stays signed out the card is not filled, and what OnEnable wrote
            // remains.
            if (auto* s = self.Get(); s && signedIn) s->LoadUI();
        },
        true);
}

void BackupRestorePopupScene::LoadUI() {
    // The time label stands for the whole layout: if it is not built, or already gone, there is
    // nothing to fill.
    if (!lbTimeBackup.Get()) return;
    RefreshTimeBackup();
    card.Fill(LocalizeUtils::GetText("button/btn_name"));
    // The id may have changed with the sign-in.
    if (auto* t = userIdLabel.Get()) t->SetText(AccountCard::UserIdText());
}

void BackupRestorePopupScene::RefreshTimeBackup() {
    // The time is read from the preferences on each call, so the card follows whatever the last
    // backup stored.
    if (auto* t = lbTimeBackup.Get()) t->SetText(AccountCard::BackupTimeText(engine::PlayerPrefs::GetString(TIME_BACKUP, "")));
}

void BackupRestorePopupScene::OnClickBackupBtn() {
    Log::Info("[Backup] Backup asked from the settings");
    engine::Ref<BackupRestorePopupScene> self(this);
    BackupController::Instance().Backup([self] {
        // The answer carries no result, so the label is simply read again; after a backup that
        // stored no new time it shows the old one.
        if (auto* s = self.Get()) s->RefreshTimeBackup();
    });
}

// A restore that succeeds replaces the saved state and opens the title screen again.
void BackupRestorePopupScene::OnClickRestorBtn() { RestoreController::Instance().Restore(nullptr); }

void BackupRestorePopupScene::OnClickSetNameBtn() { RenameOnCard(this); }

// ---- the restore card ----

void RestorePopupScene::Awake() {
    NxController::Awake();
    Object* panel = ScreenWidgets::PopupPanel(gameObject(), {640, 440});
    ScreenWidgets::Label(panel, "Title", LocalizeUtils::GetText("setting/restore"), {560, 60}, {0, 170}, 32);
    ScreenWidgets::OnClick(card.Build(panel, 90, 240), this, &RestorePopupScene::OnReNameButtonClick);
    auto* r = ScreenWidgets::Button(panel, "BtnRestore", LocalizeUtils::GetText("setting/restore"), {260, 70}, {0, -130});
    ScreenWidgets::OnClick(r, this, &RestorePopupScene::OnRestoreButtonClick);
    ScreenWidgets::Button(panel, "BtnClose", "X", {70, 70}, {290, 190})->gameObject()->AddComponent<ButtonExit>();
}

void RestorePopupScene::OnShow() {
    // A signed-in player gets the card at once. A missing SocialManager counts as signed out and
    // takes the login path.
    if (SocialManager::Instance && SocialManager::Instance->Logins().IsAuthenticated()) {
        LoadUI();
        return;
    }
    engine::Ref<RestorePopupScene> self(this);
    AndroidLoginController::Instance().Login([self] {
        // The login answers without a result, so the card is filled with whatever profile is known
        // by then.
        if (auto* s = self.Get()) s->LoadUI();
    });
}

void RestorePopupScene::LoadUI() { card.Fill(""); }

void RestorePopupScene::OnRestoreButtonClick() {
    engine::Ref<RestorePopupScene> self(this);
    // Unlike the other popup, this one passes a callback, so the card is filled again when the
    // controller answers.
    RestoreController::Instance().Restore([self] {
        if (auto* s = self.Get()) s->LoadUI();
    });
}

void RestorePopupScene::OnReNameButtonClick() { RenameOnCard(this); }
