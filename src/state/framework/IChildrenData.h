#pragma once
// Base of every saved record. A child record is saved by the stored record that owns it
// (`dataSave`); its save requests go to that owner.
#include <nlohmann/json_fwd.hpp>

class IData;

class IChildrenData {
public:
    IChildrenData() = default;
    IChildrenData(const IChildrenData&) = default;
    IChildrenData& operator=(const IChildrenData&) = default;
    virtual ~IChildrenData() = default;

    // Takes over the values of a loaded copy (with any migration of older layouts). Takes nothing
    // from a null copy or from a copy of another class.
    virtual void InsertData(const IChildrenData* data) { (void)data; }
    // Sets the default values.
    virtual void InitData() {}
    // Recomputes derived values and applies day roll-overs after loading.
    virtual void RefreshData() {}
    // Asks for this record to be saved (through its owner).
    virtual void AddStackSaveData();

    IData* GetDataSave() const { return dataSave; }
    void SetDataSave(IData* record) { dataSave = record; }

    // The saved members, by their short names. FromJson fills what the object holds and leaves
    // the other fields as they are; a member of the wrong kind throws nlohmann::json::exception.
    virtual void ToJson(nlohmann::json& out) const { (void)out; }
    virtual void FromJson(const nlohmann::json& in) { (void)in; }

protected:
    IData* dataSave = nullptr; // not saved
};

// The saving steps a record overrides, declared in one line: the defaults, taking over a loaded
// copy, writing and reading its members (GW_SAVE_STEPS), and with them the refresh after loading
// (GW_SAVE_STEPS_WITH_REFRESH). Written inside the class, followed by a semicolon.
#define GW_SAVE_STEPS                                                                              \
    void InitData() override;                                                                      \
    void InsertData(const IChildrenData* data) override;                                           \
    void ToJson(nlohmann::json& out) const override;                                               \
    void FromJson(const nlohmann::json& in) override
#define GW_SAVE_STEPS_WITH_REFRESH                                                                 \
    GW_SAVE_STEPS;                                                                                 \
    void RefreshData() override
