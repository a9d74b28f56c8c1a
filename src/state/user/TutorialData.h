/*
 * Holds the flags as public saved members, with small readers over them and Can... queries that
 * also weigh map and hero progress.
 */
#pragma once
// One-time tutorial and hint flags. Stored under "tutorial_data"; it stays with the device (not
// part of the cloud body).
#include "state/framework/IData.h"
#include "state/framework/PlayerPrefsConstants.h"

class TutorialData : public DataRecord<TutorialData> {
public:
    TutorialData() : DataRecord(std::string(PlayerPrefsConstants::TUTORIAL_DATA)) {}

    // Saved members (their keys are listed in TutorialData.cpp).
    int32_t skipMap0 = 0;
    // The integer flags count as set when above zero, so 0 reads as not done.
    int32_t completeTournament = 0;
    int32_t isCheckCompleteTournament = 0;
    int32_t completeSelectWorldmapTheme2 = 0;
    bool hadShowNotifyMap_25 = false;
    int32_t hadShowDialogMap39 = 0;
    bool IsSkipMap0() const { return skipMap0 > 0; }
    bool IsCompleteTournament() const { return completeTournament > 0; }
    bool IsCompleteSelectWorldmap2() const { return completeSelectWorldmapTheme2 > 0; }
    bool HadShowNotifyLimitMap_25() const { return hadShowNotifyMap_25; }
    bool HadShowDialogMap39() const { return hadShowDialogMap39 > 0; }
    bool IsCompletFirstTutorial() const;

    void SetAndSaveSkipMap(int mapId);
    void SetCompleteTournament();
    void SetCompleteWorldmap1();
    void SetHadShowNotifyLimitMap_25(bool value);
    // Changes the member only; unlike the setters defined in the .cpp, it does not call
    // AddStackSaveData.
    void SetHadShowDialogMap39(bool value) { hadShowDialogMap39 = value ? 1 : 0; }

    bool CanShowTournamentTutorial() const;
    bool CanReShowDialogMap39() const;
    bool CanAutoShowDialogMap39(int mapIdPlayed) const;
    bool CanShowHeroRoomTutorial() const;

    // Declares the save steps the .cpp defines, RefreshData among them; ClearData is declared by
    // hand below.
    GW_SAVE_STEPS_WITH_REFRESH;
    void ClearData() override;
};
