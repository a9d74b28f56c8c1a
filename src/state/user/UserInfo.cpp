/*
 * Fills in, checks and saves the player's profile. AutoSetData supplies country and language codes
 * when the stored ones are unusable, and the login checks compare stored ids with the current
 * login. Copying, writing and reading share one member list.
 */
#include "state/user/UserInfo.h"

#include <nlohmann/json.hpp>

#include "foundation/core/Log.h"
#include "state/framework/PlayerRecords.h"
#include "state/framework/SavedMembers.h"
#include "state/user/Setting.h"
#include "state/framework/StateJson.h"
#include "state/framework/StateServices.h"
#include "state/framework/StateTypes.h"

namespace {
using namespace SavedMembers;
const auto kMembers = List(Member("i", &UserInfo::token_id),
                           Member("n", &UserInfo::name),
                           Member("g", &UserInfo::google_name),
                           Member("c", &UserInfo::country),
                           Member("l", &UserInfo::language),
                           Member("a", &UserInfo::auth_provider),
                           Member("0", &UserInfo::Gmail),
                           Member("1", &UserInfo::GmailOld),
                           Member("2", &UserInfo::isChin, ReadOnly), // written as 0, never copied
                           Member("3", &UserInfo::userIgnoreFirstLogin));
} // namespace

bool UserInfo::CheckNeedSetCountry() const { return country.size() != 2; }

// "iv" has two letters and would pass the length test, so it is refused by name.
bool UserInfo::CheckNeedSetLanguage() const { return language.size() != 2 || language == "iv"; }

void UserInfo::AutoSetData() {
    // A two-letter code already stored is kept: "US" stays, while an empty string or "USA" is
    // replaced. The hook is called without a test, so it must be set by then.
    if (CheckNeedSetCountry()) {
        country = StateServices::Hooks().countryCode();
        Log::Info("Init country: " + country);
    }
    if (CheckNeedSetLanguage()) {
        language = std::string(Data::LanguageName(PlayerRecords::Get<Setting>(RecordSlot::Setting).language));
        Log::Info("Init language: " + language);
    }
}

bool UserInfo::CheckVertifyLogin() const {
    const StateHooks& h = StateServices::Hooks();
    // The empty test comes first, so a profile without an id never matches an empty login id.
    return !token_id.empty() && h.isAuthenticated() && token_id == h.loginUserId();
}

bool UserInfo::CheckAccountOldName(const std::string& gmail) const {
    // An empty address on either side means there is nothing to compare, not that the account
    // changed.
    return !gmail.empty() && !Gmail.empty() && gmail != Gmail;
}

void UserInfo::InitData() {
    token_id.clear();
    name.clear();
    google_name.clear();
}

void UserInfo::InsertData(const IChildrenData* data) { SavedMembers::CopyFrom(data, kMembers, *this); }

void UserInfo::ToJson(nlohmann::json& out) const {
    SavedMembers::Write(*this, kMembers, out);
    // Assigned after Write, so the key holds 0 whatever isChin contains.
    out["2"] = 0;
    // This value and the next are computed from members and have no entry in kMembers, so FromJson
    // does not take them back.
    out["CheckShowOldEmail"] = CheckShowOldEmail();
    out["UserIgnoreFirstLogin"] = UserIgnoreFirstLogin();
}

void UserInfo::FromJson(const nlohmann::json& in) { SavedMembers::Read(in, kMembers, *this); }
