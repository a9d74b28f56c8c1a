#pragma once
// Relabels the screens already built when the language changes: every text of the loaded scenes
// (hidden ones too) that still shows the term it was set from gets the same term in the new one.
// A text keeps the key it was made with (two keys that read alike in one language never trade
// places), and a text set from anything else (a player's name, a number) is left as it is, even
// where it reads like a term. Texts made of a term and numbers belong to their screens, which set
// them again.
#include <string>
#include <string_view>

class ScreenRelabel {
public:
    // Follows the language from now on (EventManager::OnLanguageChange); the screens built so far
    // are taken to be in the current language.
    static void Install();
    static void Uninstall();
    // Relabels the loaded scenes (shown in `fromCode`) to the current language; returns how many
    // texts changed.
    static int Relabel(const std::string& fromCode);
    // A term was just read (LocalizeUtils::GetText): a text set to it soon after keeps its key.
    static void Produced(std::string_view key, const std::string& text);

private:
    static void OnLanguageChange();
};
