#pragma once
// The sale offered after some campaign and challenge battles: one bundle on offer drawn at
// random and its sale screen opened (the reward popup decides when, by the counts of
// RandomEventAndBundle). It remembers the last bundle it showed, so the world map does not open
// the same offer again by itself.
#include <functional>
#include <vector>

class RewardGamePlayData;

namespace BundleChooser {
inline constexpr int TYPE_SHOW_BUNDLE = 0;
inline constexpr int TYPE_SHOW_EVENT = 1;
// The sale bundles tested one by one for being on offer.
const std::vector<int>& ListBundleCheck();
// The candidates on offer now (-1 is the invest offer).
std::vector<int> CollectCandidates();
// Draws one candidate and opens its screen; `closed` runs when it closes, or at once when none
// opens.
void CheckAndShowRandomEvent(const RewardGamePlayData* result, std::function<void()> closed);
bool CheckPopupBundleShowRecent(int id);
// No operation records an event, so this answers false.
bool CheckPopupEventShowRecent(int id);
void Reset();
} // namespace BundleChooser
