#pragma once
// The hero selection's play-with-a-video: a watched video draws one power item of the ad reward
// table (by its drop chances), grants it and shows it in the hero selection's claim panel; the
// battle starts when it is claimed. While the item waits to be claimed the back key does nothing
// (so the claim cannot be skipped) and no second item is drawn.
// A video that is not watched starts nothing (the ads manager shows its notice).
#include <functional>
#include <string>

namespace CampaignVideo {
// The videos left today at the campaign placement and the day's limit ("2/10"); empty when
// none is left.
std::string Counter();
bool CanPlay();
// Whether today's count has not passed the limit (the ad button's glow).
bool CanPlayAds();
// An item won by a video waits to be claimed.
bool Pending();
// `watched` runs after a watched video, before the item is shown (the ad button refreshes).
void Play(std::function<void()> startBattle, std::function<void()> watched = nullptr);
// Forgets a pending item (a restore of the saved state; tests).
void Reset();
} // namespace CampaignVideo
