#pragma once
// The player's profile: login account id and provider, names, e-mails, country and language
// codes and two login flags. Stored under "user_info".
#include <string>

#include "state/framework/IData.h"
#include "state/framework/PlayerPrefsConstants.h"

class UserInfo : public DataRecord<UserInfo> {
public:
    UserInfo() : DataRecord(std::string(PlayerPrefsConstants::USER_INFO)) {}

    // Saved members (their keys are listed in UserInfo.cpp).
    std::string token_id;
    std::string name;
    std::string google_name;
    std::string country;
    std::string language;
    int32_t auth_provider = 0;
    std::string Gmail;
    std::string GmailOld;
    int32_t isChin = 0;
    int32_t userIgnoreFirstLogin = 0;

    bool CheckNeedSetCountry() const;
    bool CheckNeedSetLanguage() const;
    void AutoSetData();
    bool CheckVertifyLogin() const;
    bool CheckAccountOldName(const std::string& gmail) const;
    void SetAccountName(const std::string& gmail) { Gmail = gmail; }
    void SetAccountOldName(const std::string& gmail) { GmailOld = gmail; }
    bool CheckShowOldEmail() const { return !Gmail.empty() && !GmailOld.empty() && Gmail != GmailOld; }
    bool UserIgnoreFirstLogin() const { return userIgnoreFirstLogin > 0; }
    void SetUserIgnoreFirstLogin(bool ignore) { userIgnoreFirstLogin = ignore ? 1 : 0; }
    bool UserLoginOtherAccount() const { return userLoginOtherAccount_; }
    void SetUserLoginOtherAccount(bool value) { userLoginOtherAccount_ = value; }

    GW_SAVE_STEPS;
    void RefreshData() override { AutoSetData(); }

private:
    bool userLoginOtherAccount_ = false; // not saved
};
