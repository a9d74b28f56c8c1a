#pragma once
// Relabels the screens already built when the language changes: every text of the loaded scenes
// (hidden ones too) that shows a term of the language it was built in gets the same term in the
// new one. Texts made of a term and numbers belong to their screens, which set them again.
#include <string>

class ScreenRelabel {
public:
    // Follows the language from now on (EventManager::OnLanguageChange); the screens built so far
    // are taken to be in the current language.
    static void Install();
    static void Uninstall();
    // Relabels the loaded scenes from the terms of `fromCode` to the current language; returns
    // how many texts changed.
    static int Relabel(const std::string& fromCode);

private:
    static void OnLanguageChange();
};
