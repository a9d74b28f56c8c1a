/*
 * Holds the device preferences and passes changes on to the running game. The sound, music and
 * battery setters store the value, apply it through the sound manager or the state hooks and queue
 * a save. Language takes its own path: it is kept in a separate PlayerPrefs key and followed by a
 * reload and a change notice. Hero choices live in one entry per game mode, created on demand and
 * linked to this record, and are filtered on reading by the unlock check of the Info record.
 */
#include "state/user/Setting.h"

#include <nlohmann/json.hpp>

#include "engine/prefs/PlayerPrefs.h"
#include "foundation/core/Log.h"
#include "foundation/core/SoundManager.h"
#include "state/framework/PlayerRecords.h"
#include "state/framework/SavedMembers.h"
#include "state/progress/Info.h"
#include "state/framework/StateJson.h"
#include "state/framework/StateServices.h"

namespace {
using namespace SavedMembers;
// One table drives copying, writing and reading, so a slot listed here takes part in all three.
const auto kSlotMembers = List(Member("00", &SettingSelectHeroData::heroIdSlot0),
                               Member("01", &SettingSelectHeroData::heroIdSlot1),
                               Member("02", &SettingSelectHeroData::heroIdSlot2));
// The hero choices per game mode ("00") are written and read by hand; InsertData is by hand.
const auto kMembers = List(Member("l", &Setting::language, Stored),
                           Member("m", &Setting::music, Stored),
                           Member("s", &Setting::sound, Stored),
                           Member("sh", &Setting::shake, Stored),
                           Member("b", &Setting::batterySave, Stored),
                           Member("q", &Setting::qualityLevel, Stored),
                           Member("h0", &Setting::selectedHero_0, WriteOnly), // older choices, never read back
                           Member("h1", &Setting::selectedHero_1, WriteOnly),
                           Member("h2", &Setting::selectedHero_2, WriteOnly));
} // namespace

// SettingSelectHeroData

int32_t* SettingSelectHeroData::Slot(Data::SlotType slotType) {
    switch (slotType) {
    case Data::SlotType::SLOT0: return &heroIdSlot0;
    case Data::SlotType::SLOT1: return &heroIdSlot1;
    case Data::SlotType::SLOT2: return &heroIdSlot2;
    }
    // Reached for a value outside the three slots; callers must test for null.
    return nullptr;
}

// Writes one slot and does not look for the same hero in the others; SetSlotHeroId adds that step.
void SettingSelectHeroData::SetHeroId(Data::SlotType slotType, int heroId) {
    if (int32_t* s = Slot(slotType)) *s = heroId;
}

void SettingSelectHeroData::SetSlotHeroId(Data::SlotType slotType, int heroId) {
    // Leaves before the duplicate check, which with an unknown slot to ignore would remove the
    // hero from all three slots.
    if (!Slot(slotType)) return;
    SetHeroId(slotType, heroId);
    // A hero may hold only one slot. With slots 5, 7 and -1, putting 5 into SLOT2 gives -1, 7 and
    // 5. Negative ids mean an empty slot, which may repeat, so they skip this.
    if (heroId >= 0) CheckRemoveHero(slotType, heroId);
}

int SettingSelectHeroData::GetSlotHeroId(Data::SlotType slotType) const {
    switch (slotType) {
    case Data::SlotType::SLOT0: return heroIdSlot0;
    case Data::SlotType::SLOT1: return heroIdSlot1;
    case Data::SlotType::SLOT2: return heroIdSlot2;
    }
    return -1;
}

void SettingSelectHeroData::CheckRemoveHero(Data::SlotType slotIgnore, int heroId) {
    for (Data::SlotType s : {Data::SlotType::SLOT0, Data::SlotType::SLOT1, Data::SlotType::SLOT2})
        if (s != slotIgnore && GetSlotHeroId(s) == heroId) SetHeroId(s, -1);
}

void SettingSelectHeroData::InitData() { heroIdSlot0 = heroIdSlot1 = heroIdSlot2 = -1; }

void SettingSelectHeroData::InsertData(const IChildrenData* data) { SavedMembers::CopyFrom(data, kSlotMembers, *this); }

void SettingSelectHeroData::ToJson(nlohmann::json& out) const { SavedMembers::Write(*this, kSlotMembers, out); }

void SettingSelectHeroData::FromJson(const nlohmann::json& in) { SavedMembers::Read(in, kSlotMembers, *this); }

// Setting

Setting::Setting() : DataRecord(std::string(PlayerPrefsConstants::SETTING)) { InitData(); }

void Setting::SetLanguage(int32_t value) {
    const std::string_view name = Data::LanguageName(value);
    if (name.empty()) {
        Log::Error("[Setting] Unknown language: " + std::to_string(value));
        return;
    }
    // Set before the code comparison below, so the member follows the request even when that
    // language is already active.
    language = value;
    std::string code(name);
    // Must come before the comparison, so that the code compared and the code set have the same
    // spelling.
    if (code == "zhtw") code = "zh-TW";
    StateHooks& h = StateServices::Hooks();
    if (code == h.currentLanguageCode()) return;
    Log::Info("Set language: " + code);
    h.setCurrentLanguageCode(code);
    // The choice is stored before the reload and the notice, so whatever they trigger already
    // finds the new value in the preferences.
    engine::PlayerPrefs::SetInt(PlayerPrefsConstants::LANGUAGE_LOCAL, value);
    engine::PlayerPrefs::Save();
    h.languageReload();
    h.languageChanged();
}

// Takes the language from its PlayerPrefs key, or the default when none is stored, and not from
// the loaded record. An unknown stored value is refused by SetLanguage and the member stays as it
// was.
void Setting::ApplyLanguage() {
    const int value =
        engine::PlayerPrefs::GetInt(PlayerPrefsConstants::LANGUAGE_LOCAL, StateServices::Limits().DefaultLanguage);
    SetLanguage(value);
    Log::Info("Apply language: " + std::string(Data::LanguageName(language)));
}

void Setting::SetOnMusic(int32_t value) {
    music = value;
    StateServices::Hooks().setCanPlayMusic(value > 0);
    AddStackSaveData();
}

void Setting::SetOnSound(int32_t value) {
    sound = value;
    // Without a sound manager the choice is still stored and queued.
    if (SoundManager* s = SoundManager::Instance()) s->SetCanPlaySound(value > 0);
    AddStackSaveData();
}

void Setting::SetOnShake(int32_t value) {
    shake = value;
    AddStackSaveData();
}

void Setting::SetBatterySave(int32_t value) {
    batterySave = value;
    // Only exactly 1 turns the saver on, unlike music and sound, where any positive value counts;
    // 2 would be stored but applied as off.
    StateServices::Hooks().setUpBatterySave(value == 1);
    AddStackSaveData();
}

void Setting::SetQualityLevel(int32_t value) {
    qualityLevel = value;
    AddStackSaveData();
}

// The returned reference points into the map and stays valid until the entry is removed, as when
// InitData or FromJson clears the map.
SettingSelectHeroData& Setting::GetOrCreateSlotHeroData(Data::GameMode gameMode) {
    auto [it, inserted] = mapSelectHeroId.try_emplace(static_cast<int>(gameMode));
    if (inserted) it->second.InitData();
    // Repeated on each call, since entries made by FromJson are not linked there.
    it->second.SetDataSave(this);
    return it->second;
}

void Setting::SetSlotHeroId(Data::GameMode gameMode, Data::SlotType slotType, int heroId) {
    GetOrCreateSlotHeroData(gameMode).SetSlotHeroId(slotType, heroId);
}

// A chosen hero that is not unlocked is reported as -1 but stays stored, so the choice shows again
// once the check passes. Reading a mode for the first time also creates its entry.
int Setting::GetSlotHeroId(Data::GameMode gameMode, Data::SlotType slotType) {
    const int heroId = GetOrCreateSlotHeroData(gameMode).GetSlotHeroId(slotType);
    if (heroId < 0) return -1;
    return PlayerRecords::Get<Info>(RecordSlot::Info).CheckUnlockHero(heroId) ? heroId : -1;
}

// The constructor calls this too, so the hooks and limits of StateServices must be ready before
// the first Setting is made.
void Setting::InitData() {
    StateHooks& h = StateServices::Hooks();
    language = StateServices::Limits().DefaultLanguage;
    music = 1;
    sound = 1;
    shake = 1;
    batterySave = h.isLowEndDevice() ? 1 : 0;
    qualityLevel = 2;
    selectedHero_0 = selectedHero_1 = selectedHero_2 = -1;
    mapSelectHeroId.clear();
    h.setUpBatterySave(batterySave == 1);
    h.setUpQualityLevel(2);
}

void Setting::InsertData(const IChildrenData* data) {
    auto* l = dynamic_cast<const Setting*>(data);
    if (!l) return;
    language = l->language;
    // Music and sound go through their setters so that playback follows the copied values at once;
    // a plain assignment would change only the record.
    SetOnMusic(l->music);
    SetOnSound(l->sound);
    shake = l->shake;
    batterySave = l->batterySave;
    StateServices::Hooks().setUpBatterySave(batterySave == 1);
    qualityLevel = l->qualityLevel;
    AddStackSaveData();
    mapSelectHeroId = l->mapSelectHeroId;
    // Links each copied entry to this record, whichever one it came from.
    for (auto& [mode, slots] : mapSelectHeroId) slots.SetDataSave(this);
}

void Setting::ToJson(nlohmann::json& out) const {
    SavedMembers::Write(*this, kMembers, out);
    nlohmann::json modes = nlohmann::json::object();
    for (const auto& [mode, slots] : mapSelectHeroId) {
        nlohmann::json o = nlohmann::json::object();
        slots.ToJson(o);
        std::string_view name = Data::GameModeName(mode);
        // A mode without a name is stored under its number; otherwise all such modes would share
        // one empty key and overwrite each other.
        modes[name.empty() ? std::to_string(mode) : std::string(name)] = std::move(o);
    }
    out["00"] = std::move(modes);
    // An extra copy for output; kMembers reads the language from "l".
    out["GetLanguageType"] = language;
}

void Setting::FromJson(const nlohmann::json& in) {
    SavedMembers::Read(in, kMembers, *this);
    auto it = in.find("00");
    if (it == in.end() || it->is_null()) return;
    if (!it->is_object()) throw StateJson::BadRecord("member \"00\" is not an object");
    mapSelectHeroId.clear();
    for (const auto& [key, value] : it->items()) {
        const int mode = Data::GameModeFromName(key);
        if (mode < 0) continue; // a mode this build does not know
        // A null entry keeps its mode, with all three slots at -1.
        SettingSelectHeroData slots;
        if (!value.is_null()) {
            if (!value.is_object()) throw StateJson::BadRecord("a hero-slot entry is not an object");
            slots.FromJson(value);
        }
        mapSelectHeroId[mode] = slots;
    }
}
