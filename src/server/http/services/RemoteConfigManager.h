#pragma once
// Remote settings looked up by type, each a record with a validity window. The source made by
// the factory stands for the platform's remote-configuration service, whose table nothing
// fills, so every look-up gives a default record.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace RemoteConfig {

enum class RemoteConfigType : int {
    NEW_BUNDLE_USER_PURCHASED = 2,
    NEW_REWARD_VIDEO_WHITH_USER_NOT_VIEW_VIDEO = 7,
    NEW_CONDITION_NEXT_WORLDMAP_OWNED_HERO = 9,
    NONE = 10,
};
std::string_view TypeName(RemoteConfigType type);

class IRemoteConfigData {
public:
    virtual ~IRemoteConfigData() = default;
    int64_t StartTime() const { return startTime; }
    int64_t EndTime() const { return endTime; }
    int RemoteConfigType() const { return remoteConfigType; }
    // {"00": start, "01": end, "02": type}.
    std::string GetStringValue() const;

    int64_t startTime = 0;
    int64_t endTime = 0;
    int remoteConfigType = 0;
};

class DefaultRemoteConfigData : public IRemoteConfigData {};

class IRemoteConfig {
public:
    virtual ~IRemoteConfig() = default;
    virtual void Init() = 0;
    virtual std::shared_ptr<IRemoteConfigData> GetData(RemoteConfigType type) = 0;

protected:
    std::map<RemoteConfigType, std::shared_ptr<IRemoteConfigData>> configMap;
};

class DefaultRemoteConfig : public IRemoteConfig {
public:
    void Init() override;
    std::shared_ptr<IRemoteConfigData> GetData(RemoteConfigType type) override;
};

class FirebaseRemoteConfig : public IRemoteConfig {
public:
    void Init() override {}
    std::shared_ptr<IRemoteConfigData> GetData(RemoteConfigType type) override;
};

class RemoteConfigManager {
public:
    static RemoteConfigManager& Instance();
    IRemoteConfig& RemoteConfig();
    static std::unique_ptr<IRemoteConfig> GetRemoteConfigFactory();
    static std::shared_ptr<IRemoteConfigData> GetRemoteConfigDataFactory(RemoteConfigType type);
    // A record read from JSON text; a text that cannot be read gives the default record.
    static std::shared_ptr<IRemoteConfigData> GetRemoteConfigDataFactory(RemoteConfigType type, std::string_view stringValue);

private:
    std::unique_ptr<IRemoteConfig> remoteConfig;
};

} // namespace RemoteConfig
