#pragma once
// The two containers of the live-event records: "game_event_data" and "game_event_offline_data".
// The live-event features register their record classes by JSON member; until a member's class
// is registered its saved value is carried as it was read, so a build without that feature
// loses nothing of it (and a cloud body keeps it).
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "state/framework/IData.h"
#include "state/framework/PlayerPrefsConstants.h"

class EventRecordContainer : public IData {
public:
    using ChildFactory = std::function<std::unique_ptr<IChildrenData>()>;
    using IData::IData;

    // The record saved under `member`, created on first access; null when no class is registered.
    IChildrenData* Child(const std::string& member);
    // Saved members this build holds no record class for.
    const nlohmann::json& CarriedMembers() const { return carried_; }
    // Takes a carried member out (a scalar member the root itself reads); null when absent.
    nlohmann::json TakeCarried(const std::string& member);

    GW_SAVE_STEPS_WITH_REFRESH;

protected:
    virtual std::map<std::string, ChildFactory>& Registry() const = 0;

private:
    std::map<std::string, std::unique_ptr<IChildrenData>> children_;
    nlohmann::json carried_ = nlohmann::json::object();
};

class EventData : public EventRecordContainer {
public:
    EventData() : EventRecordContainer(std::string(PlayerPrefsConstants::EVENT_DATA)) {}
    std::unique_ptr<IData> CreateEmpty() const override { return std::make_unique<EventData>(); }
    static void RegisterChild(const std::string& member, ChildFactory factory);

    // The rating prompt's members, kept beside the event records.
    int32_t ratingCount = 0;       // "2"
    int64_t timeCanRating = 0;     // "3" (seconds)
    int32_t disableShowRating = 0; // "132"
    bool IsCanRate() const;
    void SetTimeCanRating(int64_t seconds);
    void SetRate();
    void InitRating();
    bool DisableShowRating() const { return disableShowRating > 0; }
    void SetDisableShowRating(bool disabled);

    GW_SAVE_STEPS;

protected:
    std::map<std::string, ChildFactory>& Registry() const override;
};

class OfflineEventData : public EventRecordContainer {
public:
    OfflineEventData() : EventRecordContainer(std::string(PlayerPrefsConstants::EVENT_DATA_OFFLINE)) {}
    std::unique_ptr<IData> CreateEmpty() const override { return std::make_unique<OfflineEventData>(); }
    static void RegisterChild(const std::string& member, ChildFactory factory);

protected:
    std::map<std::string, ChildFactory>& Registry() const override;
};
