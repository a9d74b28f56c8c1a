#pragma once
// Version numbers of downloaded files, by an integer type and a file name. Stored under
// "version_update_data"; stays with the device.
#include <map>
#include <string>

#include "state/framework/IData.h"
#include "state/framework/PlayerPrefsConstants.h"

class DataVersion : public DataRecord<DataVersion> {
public:
    DataVersion() : DataRecord(std::string(PlayerPrefsConstants::VERSION_UPDATE_DATA)) {}

    int GetVersion(int type, const std::string& fileName) const;
    void SetVersion(int type, const std::string& fileName, int version);

    void InitData() override { _versions.clear(); }
    void InsertData(const IChildrenData* data) override;
    void ToJson(nlohmann::json& out) const override;
    void FromJson(const nlohmann::json& in) override;

private:
    std::map<int, std::map<std::string, int>> _versions; // "v"
};
