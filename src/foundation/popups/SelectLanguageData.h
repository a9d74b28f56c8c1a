#pragma once
// What a screen hands to the picker popup when it opens it: the codes to offer in display order,
// how many go in one row, whether the popup picks the language or a country, and (country picker
// only) the callback that receives the chosen country code.
#include <functional>
#include <string>
#include <vector>

namespace Language {

enum class SelectLanguageType { SetLanguage = 0, SetCountry = 1 };

struct SelectLanguageData {
    std::vector<std::string> list;
    int SplitCount = 0;
    SelectLanguageType type = SelectLanguageType::SetLanguage;
    std::function<void(const std::string&)> callback;
};

} // namespace Language
