/*
 * Applies screen, frame rate and quality settings through the engine's device services and answers
 * a few questions about the device. The quality setup depends on the native resolution kept in
 * static fields, which it records on its first call. NativeHelper is a component that publishes
 * itself as the current instance in Awake and passes toast and package requests on to the helper
 * it creates there.
 */
#include "foundation/util/DeviceUtils.h"

#include "engine/core/Time.h"
#include "engine/platform/DeviceServices.h"
#include "foundation/core/LockScene.h"
#include "foundation/core/Log.h"

using engine::platform::DeviceServices;

// True once the native size has been recorded.
bool DeviceUtils::isFirstSetup = false;
int DeviceUtils::nativeScreenWidth = 0;
int DeviceUtils::nativeScreenHeight = 0;

void DeviceUtils::AutoSetupDevice() {
    DeviceServices::SetScreenSleep(false);
    if (LockScene::Instance && LockScene::Instance->RunInBackground) DeviceServices::SetRunInBackground(true);
    DeviceServices::SetVSync(false);
}

void DeviceUtils::SetUpBatterySave(bool isSaveBattery) {
    engine::Time::SetTargetFrameRate(isSaveBattery ? 30 : 50);
    Log::Info("[Device] Set target frame rate to " + std::to_string(engine::Time::targetFrameRate()));
}

void DeviceUtils::SetUpQualityLevel(int quality) {
    // The size is read only once, before this function changes the resolution. Reading it again
    // later would shrink an already reduced size: 1920 to 1440, then to 1080.
    if (!isFirstSetup) {
        isFirstSetup = true;
        nativeScreenWidth = DeviceServices::resolutionWidth();
        nativeScreenHeight = DeviceServices::resolutionHeight();
    }
    if (quality == 2) {
        DeviceServices::SetQualityLevel(1, true);
        // Restores the native size only when the current one differs, which avoids a needless
        // resolution switch.
        if (DeviceServices::resolutionWidth() != nativeScreenWidth || DeviceServices::resolutionHeight() != nativeScreenHeight)
            DeviceServices::SetResolution(nativeScreenWidth, nativeScreenHeight, true);
    } else if (quality == 1 || quality == 0) {
        DeviceServices::SetQualityLevel(quality == 1 ? 1 : 0, true);
        // The conversion to int drops the fraction: 1334 * 0.75 = 1000.5 becomes 1000.
        DeviceServices::SetResolution(int(nativeScreenWidth * 0.75), int(nativeScreenHeight * 0.75), true);
    }
    ClearGarbage();
}

void DeviceUtils::ClearGarbage() {
    DeviceServices::UnloadUnusedAssets();
    Log::Info("[Device] Manual run GC");
}

bool DeviceUtils::IsLowEndDevice() {
    Log::Info("[Device] RAM: " + std::to_string(DeviceServices::SystemMemoryMB()));
    Log::Info("[Device] GPU: " + std::to_string(DeviceServices::GraphicsMemoryMB()));
    // Graphics memory alone decides; the system memory above is only logged.
    return DeviceServices::GraphicsMemoryMB() < 750;
}

void AndroidHelper::ShowToast(const std::string& text, bool isLong) { engine::platform::Toast::Show(text, isLong); }

bool AndroidHelper::CheckFacebookIsPresent() { return DeviceServices::IsPackageInstalled(FACEBOOK_PACKAGE); }

engine::Ref<NativeHelper> NativeHelper::instance_;

void NativeHelper::Awake() {
    instance_ = this;
    androidHelper = std::make_unique<AndroidHelper>();
    iosHelper = std::make_unique<iOSHelper>();
}

void NativeHelper::OnDestroy() {
    // Only the current instance clears the reference. When a newer helper has already taken over
    // in its Awake, destroying the older one leaves the newer one reachable.
    if (instance_.Get() == this) instance_.Reset();
}

void NativeHelper::ShowToast(const std::string& text, bool isLong) {
    if (androidHelper) androidHelper->ShowToast(text, isLong);
}

// Before Awake there is no helper, so the answer is false, and ShowToast likewise does nothing.
bool NativeHelper::CheckFacebookIsPresent() { return androidHelper && androidHelper->CheckFacebookIsPresent(); }

const std::map<std::string, std::string>& CountryConstants::LanguageCountryCodes() {
    static const std::map<std::string, std::string> codes = {
        {"vi", "vn"}, {"en", "us"}, {"pt", "br"}, {"th", "th"}, {"zhtw", "tw"}, {"zh", "cn"},
        {"ko", "kr"}, {"ja", "jp"}, {"de", "at"}, {"it", "it"}, {"es", "ar"},   {"fr", "ca"},
        {"id", "id"}, {"ru", "ru"}, {"nl", "nl"}, {"tr", "tr"}, {"pl", "pl"},
    };
    return codes;
}
