/*
 * Holds the language of the run in one process-wide state and carries a change through to the term
 * tables, the preference store and the listeners. The start-up path and the player's choice both
 * pass through SetLanguage, which compares package codes to decide whether there is anything to
 * reload. Its result tells ChangeLanguage whether the data step has to follow.
 */
#include "foundation/localize/LanguageSettings.h"

#include <optional>
#include <string>

#include "engine/prefs/PlayerPrefs.h"
#include "foundation/util/DescriptionUtils.h"
#include "foundation/events/EventManager.h"
#include "foundation/localize/LocalizePackage.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/core/LockScene.h"
#include "foundation/core/Log.h"

using Language::LanguageType;

namespace {

struct SettingsState {
    LanguageSettings::Hooks hooks;
    LanguageType fallbackDefault = LanguageType::en;
    std::optional<LanguageType> current;
};

// The state is built on first use, so hooks can be installed during static initialisation whatever
// the order of the source files.
SettingsState& S() {
    static SettingsState state;
    return state;
}

} // namespace

LanguageSettings::Hooks& LanguageSettings::GetHooks() { return S().hooks; }

LanguageType LanguageSettings::DefaultLanguage() {
    if (LockScene::Instance) {
        if (auto l = Language::LanguageFromValue(LockScene::Instance->DefaultLanguage)) return *l;
        Log::Error("[Language] The build's default language " + std::to_string(LockScene::Instance->DefaultLanguage) +
                   " is not a language; English is used");
        return LanguageType::en;
    }
    return S().fallbackDefault;
}

// Writes to the place DefaultLanguage reads from. A default set while no LockScene exists is
// therefore not consulted once there is one.
void LanguageSettings::SetDefaultLanguage(LanguageType language) {
    if (LockScene::Instance) LockScene::Instance->SetDefaultLanguage(static_cast<int>(language));
    else S().fallbackDefault = language;
}

void LanguageSettings::SetDefaultLanguageFromDevice(Language::SystemLanguage device) {
    LanguageType language = DefaultLanguage();
    Language::SetDefaultLanguageFromDevice(device, language);
    SetDefaultLanguage(language);
}

LanguageType LanguageSettings::ApplyLanguage() {
    LanguageType language = DefaultLanguage();
    if (engine::PlayerPrefs::HasKey(LANGUAGE_LOCAL_KEY)) {
        const int stored = engine::PlayerPrefs::GetInt(LANGUAGE_LOCAL_KEY, static_cast<int>(language));
        // Only 0 to 16 are accepted: a stored 17 is logged and the default chosen above stays.
        if (auto l = Language::LanguageFromValue(stored)) language = *l;
        else
            Log::Error("[Language] The stored language " + std::to_string(stored) + " is not a language; " +
                       std::string(Language::LanguageName(language)) + " is used");
    }
    SetLanguage(language);
    Log::Info("Apply language: " + std::string(Language::LanguageName(language)));
    return language;
}

bool LanguageSettings::SetLanguage(LanguageType language) {
    SettingsState& s = S();
    // The current value and the settings record are updated before the comparison, so they follow
    // the call even when the term tables already use this code and the function returns false.
    s.current = language;
    if (s.hooks.storeInSettings) s.hooks.storeInSettings(language);
    const std::string_view code = Language::PackageCode(language);
    if (LocalizePackage::CurrentLanguageCode() == code) return false;
    Log::Info("Set language: " + std::string(code));
    // The code changes first, because the reload has to work with the new language, and listeners
    // are told last, when the texts are already renewed.
    LocalizePackage::SetCurrentLanguageCode(code);
    engine::PlayerPrefs::SetInt(LANGUAGE_LOCAL_KEY, static_cast<int>(language));
    engine::PlayerPrefs::Save();
    ReloadTexts();
    EventManager::LanguageChange();
    return true;
}

void LanguageSettings::ReloadTexts() {
    // Emptying the cache comes first, so that the refresh cannot pick up texts of the previous
    // language.
    LocalizeUtils::ClearCachedLocalize();
    LocalizeUtils::RefreshLocalize();
    DescriptionUtils::Init();
}

bool LanguageSettings::ChangeLanguage(LanguageType language) {
    const bool changed = SetLanguage(language);
    // Runs after SetLanguage, so the loaders already find the new language in place.
    if (changed && S().hooks.runDataStep) S().hooks.runDataStep();
    return changed;
}

LanguageType LanguageSettings::CurrentLanguage() { return S().current.value_or(DefaultLanguage()); }

// A default that was written to LockScene is not undone by this.
void LanguageSettings::Reset() { S() = SettingsState(); }
