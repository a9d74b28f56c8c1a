#pragma once
// The build's switches and content limits: one component of the first scene. Every value is a
// setting of the shipped file assets/settings/lock_scene.json; a missing file or a missing or
// bad value keeps the default below and logs a "[LockScene] " line.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

// Every setting of the file once: a switch (its name and default) or a whole number (its type,
// name, default and the lowest and highest value taken). The member and the file's key share the
// name; the members and their reading are both made from this list, in this order.
#define GW_LOCK_SCENE_SETTINGS(SWITCH, NUMBER)                                                \
    SWITCH(ShowFPS, false)                                                                    \
    /* A test build: numbers where release builds show words; the analysis popup may open. */ \
    SWITCH(IsTest, false)                                                                     \
    SWITCH(IsShowAnalyticsPopup, false)                                                       \
    SWITCH(ShowLog, false)                                                                    \
    SWITCH(RunInBackground, false)                                                            \
    SWITCH(LogExceptionToServer, false)                                                       \
    SWITCH(ignoreHeroBannedTournament, false)                                                 \
    /* The premium edition (bought outright): the VIP screen shows its benefit button. */     \
    SWITCH(IsBuy, false)                                                                      \
    /* A LanguageType value (zhtw = 4). */                                                    \
    NUMBER(int, DefaultLanguage, 4, 0, 16)                                                    \
    SWITCH(OpenAchievements, true)                                                            \
    NUMBER(int, InitialGem, 100, 0, INT32_MAX)                                                \
    NUMBER(int, InitialCrystal, 1000, 0, INT32_MAX)                                           \
    NUMBER(int, InitialRuneKey, 1, 0, INT32_MAX)                                              \
    NUMBER(int, InitialInventory, 50, 0, INT32_MAX)                                           \
    NUMBER(int, LimitNumberMap, 40, 0, INT32_MAX)                                             \
    NUMBER(int, LimitNumberHero, 13, 0, INT32_MAX)                                            \
    NUMBER(int, LimitMaxLevelHero, 30, 0, INT32_MAX)                                          \
    NUMBER(int, LimitMaxSkillHero, 5, 0, INT32_MAX)                                           \
    NUMBER(int, LimitMaxStarRune, 5, 0, INT32_MAX)                                            \
    NUMBER(int, LimitMaxEnhanceRune, 15, 0, INT32_MAX)                                        \
    NUMBER(int, LimitMaxInventory, 300, 0, INT32_MAX)                                         \
    SWITCH(OpenGiftCode, true)                                                                \
    NUMBER(int, LimitNumberVip, 15, 0, INT32_MAX)                                             \
    NUMBER(int, LimitBackUp, 3, 0, INT32_MAX)                                                 \
    NUMBER(int, LimitRestore, 3, 0, INT32_MAX)                                                \
    NUMBER(int64_t, timeOfDaySeconds, 86400, 1, INT64_MAX / 1000)                             \
    NUMBER(int, NumberIncreaseOne, 1, 0, INT32_MAX)

class LockScene : public engine::Component {
public:
    // The one component, set when it is created; cleared when it is destroyed.
    static LockScene* Instance;
    static constexpr const char* kSettingsPath = "settings/lock_scene";

#define GW_LOCK_SCENE_SWITCH(name, value) bool name = value;
#define GW_LOCK_SCENE_NUMBER(type, name, value, lowest, highest) type name = value;
    GW_LOCK_SCENE_SETTINGS(GW_LOCK_SCENE_SWITCH, GW_LOCK_SCENE_NUMBER)
#undef GW_LOCK_SCENE_SWITCH
#undef GW_LOCK_SCENE_NUMBER
    // The application's version text.
    std::string version = "1.0.0";

    void Awake() override;
    void OnDestroy() override;

    // Reads the shipped settings file through the resource store.
    void LoadSettings();
    // Reads settings from a JSON object text; returns false when the text is no JSON object
    // (every value then keeps its current value).
    bool LoadSettingsText(std::string_view json);

    int64_t TimeOfDaySeconds() const { return timeOfDaySeconds; }
    float RatioTimePerDay() const;
    void SetTimeOfDay(int64_t seconds) { timeOfDaySeconds = seconds; }
    void SetLog(bool on) { ShowLog = on; }
    void SetDefaultLanguage(int language) { DefaultLanguage = language; }
    bool IgnoreHeroBannedTournament() const { return ignoreHeroBannedTournament; }
    void SetIgnoreHeroBannedTournament(bool on) { ignoreHeroBannedTournament = on; }

    // The version text with every "." removed, read as an integer; 0 when that fails. Kept for
    // the server's client-version record; to order two versions use CompareVersion.
    int GetVersionToInt() const { return VersionToInt(version); }
    static int VersionToInt(std::string_view text);
    // Orders two version texts part by part as numbers ("1.3.0" is later than "1.2.10"); a
    // missing part counts as 0. A part that is no number compares as 0 and logs once.
    static int CompareVersion(std::string_view a, std::string_view b);
};
