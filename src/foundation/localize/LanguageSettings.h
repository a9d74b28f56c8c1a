#pragma once
// Which language a run shows its texts in, and what a change of language does.
//
// The player's language is kept twice: in the settings record (through the storeInSettings hook,
// which the player-state layer installs) and in the preference store under "language_local" as
// the LanguageType number. The build's default language is LockScene's DefaultLanguage (English
// while no LockScene exists).
//
// Applying a language that differs from the term tables' current one logs "Set language: " and
// the code, makes it current, stores "language_local" and writes the store to disk, empties the
// text cache, re-sets the records' display names, re-reads the description words and raises
// EventManager's OnLanguageChange. A change chosen by the player (ChangeLanguage) then runs the
// whole data step again through the runDataStep hook.
#include <functional>
#include <string_view>

#include "foundation/localize/LanguageType.h"

class LanguageSettings {
public:
    static constexpr std::string_view LANGUAGE_LOCAL_KEY = "language_local";

    struct Hooks {
        // Stores the language in the settings record.
        std::function<void(Language::LanguageType)> storeInSettings;
        // Runs the start-up data step again (every table loader, the saved state, the upgrades).
        std::function<void()> runDataStep;
    };
    static Hooks& GetHooks();

    // The build's default language.
    static Language::LanguageType DefaultLanguage();
    static void SetDefaultLanguage(Language::LanguageType language);
    // When the device's system language is one of the game's, it becomes the default language.
    static void SetDefaultLanguageFromDevice(Language::SystemLanguage device);
    static void SetDefaultLanguageFromDevice() { SetDefaultLanguageFromDevice(Language::DeviceSystemLanguage()); }

    // The starting language: the one stored under "language_local", else the default; applied
    // with SetLanguage. A stored number outside the languages is logged and the default is used.
    static Language::LanguageType ApplyLanguage();
    // Applies a language (see above); true when it differed from the current one.
    static bool SetLanguage(Language::LanguageType language);
    // The player's choice: SetLanguage, then the data step when the language changed.
    static bool ChangeLanguage(Language::LanguageType language);

    // What follows a change of the current language code: empties the text cache, re-sets the
    // records' display names and re-reads the description words. A settings record that applies
    // the language itself calls this (and EventManager::LanguageChange) after changing the code.
    static void ReloadTexts();

    // The language last given to SetLanguage (the default before any).
    static Language::LanguageType CurrentLanguage();

    // Forgets the hooks, the current language and the default set here (tests).
    static void Reset();
};
