#pragma once
// The rewarded-video and offerwall ad network, as the game asks for it: is a video ready, show
// it under a placement name, and the events of the shown video; is the offerwall ready, show it,
// ask for its credits. Events are delivered on the main thread.
//
// A desktop has no ad network: the default provider (NoAdNetwork) never has a video or an
// offerwall ready, so every request ends with the game's "no video" road and nothing is granted.
// Tests install a provider of their own.
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine::platform {

// What the network reports about a shown video.
enum class VideoEvent {
    Opened,
    Rewarded,   // watched to its reward
    Closed,     // the video screen was closed (after a reward or without one)
    ShowFailed, // the video could not be shown
};

enum class OfferwallEvent { Opened, Closed, ShowFailed };

class IRewardedVideoNetwork {
public:
    virtual ~IRewardedVideoNetwork() = default;
    // Starts the network for the application key and the user id.
    virtual void Initialize(const std::string& appKey, const std::string& userId) = 0;
    virtual void SetPaused(bool paused) = 0;
    virtual bool IsVideoAvailable() const = 0;
    // Shows a video; the events follow through `onEvent`, on the main thread.
    virtual void ShowVideo(const std::string& placement, std::function<void(VideoEvent)> onEvent) = 0;
    virtual bool IsOfferwallAvailable() const = 0;
    virtual void ShowOfferwall(const std::string& placement, std::function<void(OfferwallEvent)> onEvent) = 0;
    // Asks for the credits earned on the offerwall: the report ("credits", "totalCredits") or,
    // when the request failed, nothing.
    virtual void GetOfferwallCredits(std::function<void(const std::map<std::string, int>* report)> onReport) = 0;
};

// The desktop's network: nothing is ever available.
class NoAdNetwork : public IRewardedVideoNetwork {
public:
    void Initialize(const std::string&, const std::string&) override {}
    void SetPaused(bool) override {}
    bool IsVideoAvailable() const override { return false; }
    void ShowVideo(const std::string&, std::function<void(VideoEvent)> onEvent) override;
    bool IsOfferwallAvailable() const override { return false; }
    void ShowOfferwall(const std::string&, std::function<void(OfferwallEvent)> onEvent) override;
    void GetOfferwallCredits(std::function<void(const std::map<std::string, int>*)> onReport) override;
};

class RewardedVideo {
public:
    // The network in use (the desktop's NoAdNetwork unless one was set).
    static IRewardedVideoNetwork& Network();
    // Replaces the network (tests); null restores the desktop's.
    static void SetNetwork(std::shared_ptr<IRewardedVideoNetwork> network);
};

} // namespace engine::platform
