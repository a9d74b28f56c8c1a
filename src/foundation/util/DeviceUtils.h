#pragma once
// Small services between the game and the device: screen, frame rate and rendering quality,
// the low-end judgement, the toast and the Facebook application check (NativeHelper), and the
// country whose flag stands for each language.
#include <map>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class DeviceUtils {
public:
    enum class Platform { Android = 0, iOS = 1, Other = 2 };

    static bool isFirstSetup;
    static int nativeScreenWidth;
    static int nativeScreenHeight;

    static void AutoSetupDevice();
    static void SetUpBatterySave(bool isSaveBattery);
    static void SetUpQualityLevel(int quality);
    static void ClearGarbage();
    static Platform GetDevicePlatform() { return Platform::Android; }
    static bool IsLowEndDevice();
};

class INativeHelper {
public:
    virtual ~INativeHelper() = default;
    virtual void ShowToast(const std::string& text, bool isLong) = 0;
    virtual bool CheckFacebookIsPresent() = 0;
};

// The phone build's helper; on the desktop its toast is on-screen text and the package list is
// empty.
class AndroidHelper : public INativeHelper {
public:
    static constexpr const char* FACEBOOK_PACKAGE = "com.facebook.katana";
    void ShowToast(const std::string& text, bool isLong) override;
    bool CheckFacebookIsPresent() override;
};

class iOSHelper : public INativeHelper {
public:
    void ShowToast(const std::string&, bool) override {}
    bool CheckFacebookIsPresent() override { return true; }
};

class NativeHelper : public engine::Component, public INativeHelper {
public:
    static NativeHelper* Instance() { return instance_.Get(); }
    std::unique_ptr<INativeHelper> androidHelper;
    std::unique_ptr<INativeHelper> iosHelper;

    void Awake() override;
    void OnDestroy() override;
    void ShowToast(const std::string& text, bool isLong) override;
    bool CheckFacebookIsPresent() override;

private:
    static engine::Ref<NativeHelper> instance_;
};

class CountryConstants {
public:
    // Language code to the country code of its flag.
    static const std::map<std::string, std::string>& LanguageCountryCodes();
};
