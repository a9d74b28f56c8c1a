#pragma once
// The hero selection's play-with-a-video: a watched video draws one power item of the ad reward
// table (by its drop chances), grants it and shows it in the hero selection's claim panel; the
// battle starts when it is claimed.
// A video that is not watched starts nothing (the ads manager shows its notice).
#include <functional>
#include <string>

namespace CampaignVideo {
// The videos left today at the campaign placement and the day's limit ("2/10"); empty when
// none is left.
std::string Counter();
bool CanPlay();
void Play(std::function<void()> startBattle);
} // namespace CampaignVideo
