#include "data/gifts/GiftServices.h"

#include "foundation/core/LockScene.h"

namespace {
std::shared_ptr<const IGiftServices>& Current() {
    static std::shared_ptr<const IGiftServices> current = std::make_shared<IGiftServices>();
    return current;
}
} // namespace

const IGiftServices& GiftServices::Get() { return *Current(); }
void GiftServices::Set(std::shared_ptr<const IGiftServices> services) {
    Current() = services ? std::move(services) : std::make_shared<IGiftServices>();
}

namespace DataLimits {
// Without the build settings object: five-star runes (stars 0 to 4) and a bag of 50.
int LimitMaxStarRune() { return LockScene::Instance ? LockScene::Instance->LimitMaxStarRune : 4; }
int InitialInventory() { return LockScene::Instance ? LockScene::Instance->InitialInventory : 50; }
} // namespace DataLimits
