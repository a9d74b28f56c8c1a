#pragma once
// Whether the player has taken the one-time compensation gift the remote configuration offers.
// Stored under "compensation".
#include <cstdint>

#include "state/framework/IData.h"
#include "state/framework/PlayerPrefsConstants.h"

class Compensation : public DataRecord<Compensation> {
public:
    Compensation() : DataRecord(std::string(PlayerPrefsConstants::COMPENSATION)) {}
    int32_t userReceivedCompensation = 0; // "0"

    bool UserReceivedCompensation() const { return userReceivedCompensation > 0; }
    void SetReceivedGift() { userReceivedCompensation = 1; }

    void InitData() override { userReceivedCompensation = 0; }
    void InsertData(const IChildrenData* data) override;
    void ToJson(nlohmann::json& out) const override;
    void FromJson(const nlohmann::json& in) override;
};
