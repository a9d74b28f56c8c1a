#pragma once
// The game's text keys: one constant per key of the term tables that code names directly, each
// listed once in LocalizeKeys.inc (the constants, their count and AllKeys() are made from it).
// A key is a section, a slash and an entry ("popup/title_require"). Keys ending in "_" (and a few
// others such as HERO_NAME or SERVER_MESSAGE_KEY_FORMAT) are stems: callers append an id or other
// parts before looking the text up. The spellings are those of the shipped term tables, odd ones
// included ("reawrd/level_up"); do not correct them here without correcting every table.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "foundation/localize/LocalizeFormat.h"

class LocalizeKey {
public:
#define GW_LOCALIZE_KEY(name, text) static constexpr std::string_view name = text;
#include "foundation/localize/LocalizeKeys.inc"
#undef GW_LOCALIZE_KEY

#define GW_LOCALIZE_KEY(name, text) +1
    static constexpr std::size_t KEY_COUNT = 0
#include "foundation/localize/LocalizeKeys.inc"
        ;
#undef GW_LOCALIZE_KEY

    // Every constant above, in declaration order (stems included).
    static const std::array<std::string_view, KEY_COUNT>& AllKeys();

    // The value with its composite placeholders "{0}", "{1}", ... replaced by the arguments. When
    // formatting fails the error is logged and the result is an empty text.
    template <class... A>
    static std::string GetFormat(std::string_view value, const A&... args) {
        return GetFormatArgs(value, ToFormatArgs(args...));
    }
    static std::string GetFormatArgs(std::string_view value, const std::vector<FormatArg>& args);

    // "reward/item_name_" + type + "_" + id: the key only, not its text.
    static std::string GetItemNameKey(int type, int id);
    // "event/details_item_" + type number + "_" + id. Takes the item kind as an enum or a number.
    template <class E>
    static std::string GetDetailsItemKey(E itemType, int id) {
        return GetDetailsItemKeyOf(static_cast<int>(itemType), id);
    }

private:
    static std::string GetDetailsItemKeyOf(int itemType, int id);
};
