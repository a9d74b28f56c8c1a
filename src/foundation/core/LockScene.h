#pragma once
// The build's switches and content limits: one component of the first scene. Every value is a
// setting of the shipped file assets/settings/lock_scene.json; a missing file or a missing or
// bad value keeps the default below and logs a "[LockScene] " line.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

class LockScene : public engine::Component {
public:
    // The one component, set when it is created; cleared when it is destroyed.
    static LockScene* Instance;
    static constexpr const char* kSettingsPath = "settings/lock_scene";

    bool ShowFPS = false;
    // A test build: numbers where release builds show words; the analysis popup may open.
    bool IsTest = false;
    bool IsShowAnalyticsPopup = false;
    bool ShowLog = false;
    bool RunInBackground = false;
    bool LogExceptionToServer = false;
    bool ignoreHeroBannedTournament = false;
    // A LanguageType value (zhtw = 4).
    int DefaultLanguage = 4;
    bool OpenAchievements = true;
    int InitialGem = 100;
    int InitialCrystal = 1000;
    int InitialRuneKey = 1;
    int InitialInventory = 50;
    int LimitNumberMap = 40;
    int LimitNumberHero = 13;
    int LimitMaxLevelHero = 30;
    int LimitMaxSkillHero = 5;
    int LimitMaxStarRune = 5;
    int LimitMaxEnhanceRune = 15;
    int LimitMaxInventory = 300;
    bool OpenGiftCode = true;
    int LimitNumberVip = 15;
    int LimitBackUp = 3;
    int LimitRestore = 3;
    int64_t timeOfDaySeconds = 86400;
    int NumberIncreaseOne = 1;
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
