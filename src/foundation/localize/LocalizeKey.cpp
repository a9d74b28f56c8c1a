/*
 * Turns the key list into an array and composes keys and texts from parts, with formatting errors
 * ending here as a log entry and an empty string.
 */
#include "foundation/localize/LocalizeKey.h"

#include <exception>

#include "foundation/core/Log.h"

const std::array<std::string_view, LocalizeKey::KEY_COUNT>& LocalizeKey::AllKeys() {
    static const std::array<std::string_view, KEY_COUNT> keys{
#define GW_LOCALIZE_KEY(name, text) name,
#include "foundation/localize/LocalizeKeys.inc"
#undef GW_LOCALIZE_KEY
    };
    // The array is built on the first call and shared afterwards.
    return keys;
}

std::string LocalizeKey::GetFormatArgs(std::string_view value, const std::vector<FormatArg>& args) {
    try {
        return FormatCompositeStrict(value, args);
    } catch (const std::exception& e) {
        Log::Exception(e);
        return {};
    }
}

std::string LocalizeKey::GetItemNameKey(int type, int id) {
    return std::string(ITEM_NAME_) + std::to_string(type) + "_" + std::to_string(id);
}

std::string LocalizeKey::GetDetailsItemKeyOf(int itemType, int id) {
    return GetFormat(DETAILS_ITEM_, itemType, id);
}
