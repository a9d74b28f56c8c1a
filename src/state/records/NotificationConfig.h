#pragma once
// The player's switches for the two local notifications: a full crystal-mine storage and a free
// rune chest. Stored under "notification_config".
#include <cstdint>

#include "state/framework/IData.h"
#include "state/framework/PlayerPrefsConstants.h"

class NotificationConfig : public DataRecord<NotificationConfig> {
public:
    NotificationConfig() : DataRecord(std::string(PlayerPrefsConstants::NOTIFICATION_CONFIG)) {}
    int32_t enableNotifiCrystalMine = 1; // "0"
    int32_t enableNotifiRuneChest = 1;   // "1"

    bool EnableNotifiCrystalMine() const { return enableNotifiCrystalMine > 0; }
    void SetEnableNotifiCrystalMine(bool on) { enableNotifiCrystalMine = on ? 1 : 0; }
    bool EnableNotifiRuneChest() const { return enableNotifiRuneChest > 0; }
    void SetEnableNotifiRuneChest(bool on) { enableNotifiRuneChest = on ? 1 : 0; }

    void InitData() override { enableNotifiCrystalMine = enableNotifiRuneChest = 1; }
    void InsertData(const IChildrenData* data) override;
    void ToJson(nlohmann::json& out) const override;
    void FromJson(const nlohmann::json& in) override;
};
