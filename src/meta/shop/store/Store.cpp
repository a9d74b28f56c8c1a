/*
 * Keeps the current store in one shared slot that starts out as the unavailable store, so a
 * purchase gets an answer even before Set has installed another one.
 */
#include "meta/shop/store/Store.h"

#include "foundation/core/Log.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/popups/PopUpUtils.h"

namespace Shop {

namespace {
std::shared_ptr<IStore>& Slot() {
    static std::shared_ptr<IStore> s = std::make_shared<UnavailableStore>();
    return s;
}
} // namespace

void UnavailableStore::Purchase(const std::string& productId, PurchaseCallback done) {
    Log::Info("[IAP] No store on this platform for " + productId);
    PopUpUtils::ShowNotifyPopup(LocalizeUtils::GetText(NOTICE_KEY));
    // The callback is optional, and calling an empty std::function would throw.
    if (done) done(false, {});
}

IStore& Store::Current() { return *Slot(); }
void Store::Set(std::shared_ptr<IStore> store) { Slot() = store ? std::move(store) : std::make_shared<UnavailableStore>(); }

} // namespace Shop
