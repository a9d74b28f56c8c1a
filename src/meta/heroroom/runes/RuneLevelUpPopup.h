#pragma once
// The celebration of a rune that reaches the highest enhancement: the level-up popup
// "HeroLevelUpScene" with that rune, when the rating prompt is due for rune enhancing.
namespace Data {
class RuneItem;
}

namespace RuneLevelUpPopup {
// Whether the popup is due for this rune now (at the top level, rating allowed and due).
bool IsDue(const Data::RuneItem& rune);
// Opens the popup when it is due; true when it opened.
bool CheckShow(const Data::RuneItem& rune);
} // namespace RuneLevelUpPopup
