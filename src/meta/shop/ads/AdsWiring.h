#pragma once
// The rewarded videos at start-up: the ads record, the ads manager on the root scene and the
// reward-video ladder's screen.
namespace AdsWiring {
void Install();
// The ads record alone (tests without the app).
void RegisterRecord();
} // namespace AdsWiring
