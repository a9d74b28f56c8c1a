/*
 * Asks the version-check address about the running version, naming the build by its place in the
 * product list; no header is passed.
 */
#include "server/http/endpoints/DataHttpClient.h"

int DataHttpClient::ProductIndex() {
    GameClient* c = GameClient::Instance;
    if (!c) return 0;
    // Only the first 5 entries count, so a match at index 5 or later also gives 0.
    for (size_t i = 0; i < c->bundles.size() && i < 5; ++i)
        if (!c->bundles[i].empty() && c->bundles[i] == c->bundleName) return static_cast<int>(i);
    return 0;
}

void DataHttpClient::CheckGameVersion(TextCallback callback, bool isShowLoading) {
    GameClient* c = GameClient::Instance;
    if (!c) return;
    JsonObject param = JsonObject::object();
    param["version"] = c->GetVersionForCheck();
    param["product"] = ProductIndex();
    c->CreateGET(c->GetCheckVersionUrl(), nullptr, &param, std::move(callback), isShowLoading);
}
