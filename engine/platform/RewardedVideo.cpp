/*
 * Answers each ad request at once with a failure and holds the shared network that the game
 * reaches through RewardedVideo.
 */
#include "engine/platform/RewardedVideo.h"

namespace engine::platform {

void NoAdNetwork::ShowVideo(const std::string&, std::function<void(VideoEvent)> onEvent) {
    if (onEvent) onEvent(VideoEvent::ShowFailed);
}
void NoAdNetwork::ShowOfferwall(const std::string&, std::function<void(OfferwallEvent)> onEvent) {
    if (onEvent) onEvent(OfferwallEvent::ShowFailed);
}
void NoAdNetwork::GetOfferwallCredits(std::function<void(const std::map<std::string, int>*)> onReport) {
    if (onReport) onReport(nullptr);
}

namespace {
std::shared_ptr<IRewardedVideoNetwork>& Current() {
    static std::shared_ptr<IRewardedVideoNetwork> network = std::make_shared<NoAdNetwork>();
    return network;
}
} // namespace

IRewardedVideoNetwork& RewardedVideo::Network() { return *Current(); }

void RewardedVideo::SetNetwork(std::shared_ptr<IRewardedVideoNetwork> network) {
    // Null becomes a fresh NoAdNetwork, so Network() can dereference without a check. References
    // returned earlier do not keep the replaced network alive.
    Current() = network ? std::move(network) : std::make_shared<NoAdNetwork>();
}

} // namespace engine::platform
