/*
 * Holds one plain pointer per service and looks it up afresh on each call, so installing or
 * removing a service takes effect at the next call. There is no lock around the pointers.
 */
#include "foundation/core/FoundationServices.h"

namespace {
ILoadingOverlay g_noLoading;
INoticePopup g_noNotice;
IOpenScenes g_noScenes;

IRegionClient* g_region = nullptr;
ILoadingOverlay* g_loading = nullptr;
INoticePopup* g_notice = nullptr;
IOpenScenes* g_scenes = nullptr;
ITextLookup* g_text = nullptr;
} // namespace

// Returns a pointer, unlike its neighbours: IRegionClient is abstract, so no do-nothing object can
// take its place and callers must check for null.
IRegionClient* FoundationServices::Region() { return g_region; }
ILoadingOverlay& FoundationServices::Loading() { return g_loading ? *g_loading : g_noLoading; }
INoticePopup& FoundationServices::Notice() { return g_notice ? *g_notice : g_noNotice; }
IOpenScenes& FoundationServices::Scenes() { return g_scenes ? *g_scenes : g_noScenes; }

std::string FoundationServices::Text(const std::string& key, const std::string& fallback) {
    // An empty text that the lookup does find is still returned; only a missing one gives way to
    // the fallback.
    if (g_text)
        if (auto t = g_text->GetText(key)) return *t;
    return fallback;
}

void FoundationServices::SetRegion(IRegionClient* client) { g_region = client; }
void FoundationServices::SetLoading(ILoadingOverlay* overlay) { g_loading = overlay; }
void FoundationServices::SetNotice(INoticePopup* popup) { g_notice = popup; }
void FoundationServices::SetScenes(IOpenScenes* scenes) { g_scenes = scenes; }
void FoundationServices::SetTextLookup(ITextLookup* lookup) { g_text = lookup; }
