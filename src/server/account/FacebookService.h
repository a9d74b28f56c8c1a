#pragma once
// The game's road to Facebook. The desktop has no Facebook SDK: the service is never
// initialised or logged in, so login and invitation report Error (an invitation first tries the
// login, which fails), and no app event is sent. Like and join open the maker's page and group in
// the browser, which is all those actions ever did; a share opens Facebook's share page for the
// game's link there.
#include <functional>
#include <string>
#include <vector>

#include "data/gifts/RewardTableData.h"  // FBType
enum class FacebookResultCode { Success = 0, Cancelled = 1, Error = 2 };

class FacebookService {
public:
    using Callback = std::function<void(FBType, FacebookResultCode)>;
    static inline const std::vector<std::string> FACEBOOK_PERMISSION = {"public_profile"};

    // False on the desktop: there is no Facebook SDK to initialise.
    static bool IsAvailable() { return false; }
    bool IsInitialized() const { return false; }
    bool IsLoggedIn() const { return false; }

    void InitFB();
    void CheckLogAnalytics();
    void Login(Callback callback);
    void AutoLogin(Callback callback);
    void Logout(Callback callback);
    void LikeFB(Callback callback);
    void JoinGroupFB(Callback callback);
    void ShareFB(Callback callback);
    void InviteFB(Callback callback);
    int GetNumberInvite();
    void GetUserName() {}
    void GetUserAvatar() {}

    // App events: sent only while isOpenAnalytics; never on the desktop (no SDK).
    void LogTutorialEvent() {}
    void LogStartMap(const std::string&) {}
    void LogCompleteMap(const std::string&) {}
    void LogFailMap(const std::string&) {}
    void LogReplayMap(const std::string&) {}
    void LogOpenDailyGift(int) {}
    void LogReceiveDailyGift(int) {}
    void LogVIP(int) {}
    // "iap__" followed by the last two "_"-separated parts of a store id joined; the whole id
    // when it has no "_".
    static std::string PurchaseEventName(const std::string& storeSpecificId);

    const std::string& userId() const { return userId_; }
    void setUserId(std::string id) { userId_ = std::move(id); }
    bool isOpenAnalytics = true;
    Callback callback;
    // The tester e-mails for which no app event is sent (a setting of the game constants).
    static inline std::vector<std::string> TestEmails;
    static inline bool IsTestBuild = false;

private:
    void LoginCallback();
    // A like or a join needs no login: the pending callback is dropped and `cb` hears success.
    void AnswerAtOnce(Callback cb, FBType type);
    int inviteNumber_ = 0;
    std::string userId_;
};
