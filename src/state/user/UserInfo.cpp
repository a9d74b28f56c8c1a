#include "state/user/UserInfo.h"

#include <nlohmann/json.hpp>

#include "foundation/core/Log.h"
#include "state/user/BaseUser.h"
#include "state/user/Setting.h"
#include "state/framework/StateJson.h"
#include "state/framework/StateServices.h"
#include "state/framework/StateTypes.h"

bool UserInfo::CheckNeedSetCountry() const { return country.size() != 2; }

bool UserInfo::CheckNeedSetLanguage() const { return language.size() != 2 || language == "iv"; }

void UserInfo::AutoSetData() {
    if (CheckNeedSetCountry()) {
        country = StateServices::Hooks().countryCode();
        Log::Info("Init country: " + country);
    }
    if (CheckNeedSetLanguage()) {
        language = std::string(Data::LanguageName(BaseUser::Instance().SettingData().language));
        Log::Info("Init language: " + language);
    }
}

bool UserInfo::CheckVertifyLogin() const {
    const StateHooks& h = StateServices::Hooks();
    return !token_id.empty() && h.isAuthenticated() && token_id == h.loginUserId();
}

bool UserInfo::CheckAccountOldName(const std::string& gmail) const {
    return !gmail.empty() && !Gmail.empty() && gmail != Gmail;
}

void UserInfo::InitData() {
    token_id.clear();
    name.clear();
    google_name.clear();
}

void UserInfo::InsertData(const IChildrenData* data) {
    auto* l = dynamic_cast<const UserInfo*>(data);
    if (!l) return;
    token_id = l->token_id;
    name = l->name;
    country = l->country;
    auth_provider = l->auth_provider;
    language = l->language;
    google_name = l->google_name;
    Gmail = l->Gmail;
    GmailOld = l->GmailOld;
    userIgnoreFirstLogin = l->userIgnoreFirstLogin;
}

void UserInfo::ToJson(nlohmann::json& out) const {
    out["i"] = token_id;
    out["n"] = name;
    out["g"] = google_name;
    out["c"] = country;
    out["l"] = language;
    out["a"] = auth_provider;
    out["0"] = Gmail;
    out["1"] = GmailOld;
    out["2"] = 0;
    out["3"] = userIgnoreFirstLogin;
    out["CheckShowOldEmail"] = CheckShowOldEmail();
    out["UserIgnoreFirstLogin"] = UserIgnoreFirstLogin();
}

void UserInfo::FromJson(const nlohmann::json& in) {
    StateJson::Read(in, "i", token_id);
    StateJson::Read(in, "n", name);
    StateJson::Read(in, "g", google_name);
    StateJson::Read(in, "c", country);
    StateJson::Read(in, "l", language);
    StateJson::Read(in, "a", auth_provider);
    StateJson::Read(in, "0", Gmail);
    StateJson::Read(in, "1", GmailOld);
    StateJson::Read(in, "2", isChin);
    StateJson::Read(in, "3", userIgnoreFirstLogin);
}
