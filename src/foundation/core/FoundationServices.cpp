#include "foundation/core/FoundationServices.h"

#include "foundation/time/TimeManager.h"

namespace {
// Without a server layer there is no connection: the reply fails the way a failed request does.
class OfflineRegionClient : public IRegionClient {
public:
    void GetRegion(std::function<void(bool, const std::string&)> callback) override {
        TimeManager::Instance().Setup(TimeManager::DeviceUtcNow(), false);
        if (callback) callback(false, "us");
    }
};

OfflineRegionClient g_offlineRegion;
ILoadingOverlay g_noLoading;
INoticePopup g_noNotice;

IRegionClient* g_region = nullptr;
ILoadingOverlay* g_loading = nullptr;
INoticePopup* g_notice = nullptr;
ITextLookup* g_text = nullptr;
} // namespace

IRegionClient& FoundationServices::Region() { return g_region ? *g_region : g_offlineRegion; }
ILoadingOverlay& FoundationServices::Loading() { return g_loading ? *g_loading : g_noLoading; }
INoticePopup& FoundationServices::Notice() { return g_notice ? *g_notice : g_noNotice; }

std::string FoundationServices::Text(const std::string& key, const std::string& fallback) {
    if (g_text)
        if (auto t = g_text->GetText(key)) return *t;
    return fallback;
}

void FoundationServices::SetRegion(IRegionClient* client) { g_region = client; }
void FoundationServices::SetLoading(ILoadingOverlay* overlay) { g_loading = overlay; }
void FoundationServices::SetNotice(INoticePopup* popup) { g_notice = popup; }
void FoundationServices::SetTextLookup(ITextLookup* lookup) { g_text = lookup; }
