#pragma once
// What the foundation needs of later subsystems, behind small interfaces. Each has a default
// that answers safely until the real service installs itself:
//   - the region request of the server layer: none until installed (the clock then uses its own
//     offline default, which fails as a request without a connection does and keeps the device
//     time);
//   - the loading overlay, the notice popup and the open scenes of the scene framework: do
//     nothing, and no scene is open;
//   - the localised text lookup: none (callers fall back to their own text).
// Installed services are not owned; the installer keeps them alive and uninstalls them (nullptr)
// before it goes away.
#include <functional>
#include <optional>
#include <string>

class IRegionClient {
public:
    virtual ~IRegionClient() = default;
    // Asks the server for the region and its time. The reply calls TimeManager::Setup and then
    // `callback(success, countryCode)` on the main thread.
    virtual void GetRegion(std::function<void(bool, const std::string&)> callback) = 0;
};

class ILoadingOverlay {
public:
    virtual ~ILoadingOverlay() = default;
    virtual void ShowLoading(float /*alpha*/, float /*timeout*/, bool /*withImage*/) {}
    virtual void HideLoading(bool /*force*/) {}
};

class INoticePopup {
public:
    virtual ~INoticePopup() = default;
    virtual void ShowNotice(const std::string& /*text*/) {}
};

class IOpenScenes {
public:
    virtual ~IOpenScenes() = default;
    // Whether the scene is open on the popup stack or a screen stack.
    virtual bool IsOpen(const std::string& /*sceneName*/) const { return false; }
    // Closes the front-most popup or added screen.
    virtual void CloseFrontMost() {}
};

class ITextLookup {
public:
    virtual ~ITextLookup() = default;
    // The localised text of a key; nothing when the key is unknown.
    virtual std::optional<std::string> GetText(const std::string& key) = 0;
};

class FoundationServices {
public:
    // The installed region client; null while none is installed.
    static IRegionClient* Region();
    static ILoadingOverlay& Loading();
    static INoticePopup& Notice();
    static IOpenScenes& Scenes();
    // The text of `key`, or `fallback` when no lookup is installed or the key is unknown.
    static std::string Text(const std::string& key, const std::string& fallback);

    static void SetRegion(IRegionClient* client);
    static void SetLoading(ILoadingOverlay* overlay);
    static void SetNotice(INoticePopup* popup);
    static void SetScenes(IOpenScenes* scenes);
    static void SetTextLookup(ITextLookup* lookup);
};
