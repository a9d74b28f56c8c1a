#pragma once
// The account card and the cloud backup: "BackupRestorePopupScene" shows the player's name,
// country, tournament rank, hero count, account id, the game's version and the time of the last
// backup, and offers a backup, a restore and a rename; "RestorePopupScene" shows the same card
// with a restore and a rename. The backup and restore flows themselves are the server layer's
// (BackupController, RestoreController).
//
// The backup time is kept as UTC text ("time_backup") and shown in the player's local time.
#include <functional>
#include <string>

#include "engine/core/Handle.h"
#include "foundation/scenes/NxController.h"
#include "foundation/widgets/UiForward.h"

// What the card needs of the tournament, installed by the tournament at start-up.
struct AccountCardServices {
    // Loads the saved tournament record and answers the player's current rank.
    std::function<int()> tournamentRank;
    // Opens the name popup; the answer is true once the new name stands.
    std::function<void(std::function<void(bool)>)> openRename;
};

namespace AccountCard {
AccountCardServices& Services();
// The label of a stored backup time: the label text, ": " and the time in local time; empty
// when nothing was stored (or the stored text cannot be read).
std::string BackupTimeText(const std::string& stored);
// "v{version} ({application id} - {build label})" and "ID: {user id} ({provider})".
std::string VersionText();
std::string UserIdText();
// The shown name: the profile name, else the account's name, else `fallback`.
std::string ShownName(const std::string& fallback);
// The country code the card shows: the profile's, else the social layer's, in lower case.
std::string CountryCode();
} // namespace AccountCard

// The card's widgets, shared by both popups.
class AccountCardView {
public:
    // Builds the card with its top row at `top` and the rename button at the right of that row
    // (at `renameX`); returns the rename button.
    engine::ui::Button* Build(engine::Object* panel, float top, float renameX);
    // Fills everything but the backup time (the name falls back to `fallbackName`).
    void Fill(const std::string& fallbackName);

    engine::Ref<engine::ui::Text> TournamentRanklb, HeroNumberLb, NameUserlb;
    engine::Ref<engine::ui::Image> CountryImg;
};

class BackupRestorePopupScene : public NxController {
public:
    static constexpr const char* SCENE_NAME = "BackupRestorePopupScene";
    static constexpr const char* TIME_BACKUP = "time_backup";

    void Awake() override;
    void OnEnable() override;
    void OnShow() override;
    void OnClickBackupBtn();
    void OnClickRestorBtn();
    void OnClickSetNameBtn();
    // Fills the card (the tournament record, the time, rank, heroes, flag and name).
    void LoadUI();
    void RefreshTimeBackup();

    engine::Ref<engine::ui::Text> lbTimeBackup, versionLabel, userIdLabel;
    AccountCardView card;
};

class RestorePopupScene : public NxController {
public:
    static constexpr const char* SCENE_NAME = "RestorePopupScene";
    void Awake() override;
    void OnShow() override;
    void OnRestoreButtonClick();
    void OnReNameButtonClick();
    void LoadUI();

    AccountCardView card;
};
