#pragma once
// The root of the player's saved state: one record per stored key, each created on first access,
// loaded in a fixed order, refreshed, written into one cloud body and restored from one.
//
// Records are kept in slots. A record class of this subsystem is added by one line in the factory
// table of BaseUser.cpp; a record of a later subsystem registers its factory with RegisterRecord
// at start-up. A slot without a factory is skipped by loading and refreshing; its stored text is
// still carried through the cloud body and a restore, so nothing saved is lost.
//
// A restore parses and checks the whole incoming body before anything changes, then replaces
// every restored record in one step (one store commit) and reloads; a body that is empty, does
// not parse or does not fit leaves the state and the save queue as they were.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/core/Log.h"
#include "state/framework/IData.h"
#include "state/framework/PlayerRecords.h"

class Info;
class Money;
class UserInfo;
class Setting;
class Guide;
class TutorialData;
class DataVersion;

// What the Facebook badge reads of the daily record (today's counts of its Facebook child) and of
// the social record; those records implement these.
class IFacebookDailyCounts {
public:
    virtual ~IFacebookDailyCounts() = default;
    virtual int ShareCount() const = 0;
    virtual bool ShareRewardReceived() const = 0;
    virtual int InviteCount() const = 0;
    virtual bool InviteRewardReceived() const = 0;
};
class IFacebookSocialCounts {
public:
    virtual ~IFacebookSocialCounts() = default;
    virtual bool CanClaimLike(int maxLike) const = 0;
    virtual bool CanClaimJoin(int maxJoin) const = 0;
};

class BaseUser : public DataRecord<BaseUser> {
public:
    BaseUser() : DataRecord(std::string()) {}
    ~BaseUser() override;

    static BaseUser& Instance();
    // Drops the root and its records (the next Instance() makes an empty one).
    static void ResetInstance();

    using Factory = PlayerRecords::Factory;
    static void RegisterRecord(RecordSlot slot, Factory factory);
    static bool IsRegistered(RecordSlot slot);
    static const RecordSlotInfo& SlotInfo(RecordSlot slot);

    // The record of a slot, created on first access; null when no factory is registered.
    IData* GetRecord(RecordSlot slot);
    template <class T>
    T* GetRecordAs(RecordSlot slot) {
        return dynamic_cast<T*>(GetRecord(slot));
    }

    ::Info& InfoData();
    ::Money& MoneyData();
    ::UserInfo& UserInfoData();
    ::Setting& SettingData();
    ::Guide& GuideData();
    ::TutorialData& TutorialData();
    ::DataVersion& DataVersion();

    // Loads every record in the load order (the version record is loaded on its own).
    std::string LoadData() override;
    void RefreshData() override;
    void LoadUserInfoData();
    void LoadSettingData();
    void LoadVersionData();
    // Resets every record to its defaults.
    void InitData() override;

    // The cloud body: one member per record that goes to the cloud.
    std::string GetDataCloud();
    // Restores the state from a cloud body; false (state and queue untouched) when refused.
    bool SetDataFromCloud(const std::string& text);
    // Writes every record that a restore replaces, and the reset settings, and commits.
    void SaveDataAfterRestore();

    // How many Facebook rewards can be claimed now (the world map's badge); 0 without the daily
    // or the social record.
    int GetCountNotifyFacebook(int maxShare, int maxInvite, int maxLike, int maxJoin);

    // The live-event record serving an event type, or nothing.
    IChildrenData* GetEventData(int eventType);
    template <class T>
    T* GetEventData(int eventType) {
        IChildrenData* r = GetEventData(eventType);
        if (!r) return nullptr;
        T* typed = dynamic_cast<T*>(r);
        if (!typed) Log::Warning("[Event] Event data type error: " + std::to_string(eventType));
        return typed;
    }

private:
    template <class T>
    T& Typed(RecordSlot slot);
};
