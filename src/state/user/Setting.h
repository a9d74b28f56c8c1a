#pragma once
// The device's preferences: language, sound, music, vibration, battery saver, graphics quality
// and, per game mode, the heroes chosen for the three hero slots. Stored under "setting"; never
// part of the cloud body.
#include <map>
#include <string>

#include "state/framework/IData.h"
#include "state/framework/PlayerPrefsConstants.h"
#include "state/framework/StateTypes.h"

class SettingSelectHeroData : public IChildrenData {
public:
    SettingSelectHeroData() = default;
    int32_t heroIdSlot0 = -1;
    int32_t heroIdSlot1 = -1;
    int32_t heroIdSlot2 = -1;
    void SetSlotHeroId(Data::SlotType slotType, int heroId);
    int GetSlotHeroId(Data::SlotType slotType) const;
    void SetHeroId(Data::SlotType slotType, int heroId);
    void CheckRemoveHero(Data::SlotType slotIgnore, int heroId);

    GW_SAVE_STEPS;

private:
    int32_t* Slot(Data::SlotType slotType);
};

class Setting : public DataRecord<Setting> {
public:
    Setting();

    int32_t language = 0;        // LanguageType
    int32_t music = 1;
    int32_t sound = 1;
    int32_t shake = 1;
    int32_t batterySave = 0;
    int32_t qualityLevel = 2;
    int32_t selectedHero_0 = -1; // older hero choices, written and never read back
    int32_t selectedHero_1 = -1;
    int32_t selectedHero_2 = -1;
    int32_t Language() const { return language; }
    void SetLanguage(int32_t value);
    int32_t GetLanguageType() const { return language; }
    void ApplyLanguage();
    void SetOnMusic(int32_t value);
    void SetOnSound(int32_t value);
    void SetOnShake(int32_t value);
    void SetBatterySave(int32_t value);
    void SetQualityLevel(int32_t value);

    void SetSlotHeroId(Data::GameMode gameMode, Data::SlotType slotType, int heroId);
    int GetSlotHeroId(Data::GameMode gameMode, Data::SlotType slotType);
    SettingSelectHeroData& GetOrCreateSlotHeroData(Data::GameMode gameMode);
    std::map<int, SettingSelectHeroData>& MapSlotSelectHeroId() { return mapSelectHeroId; }

    GW_SAVE_STEPS;

private:
    std::map<int, SettingSelectHeroData> mapSelectHeroId; // by GameMode value
};
