#pragma once
// The Halloween window "HalloweenEventScene": the sale shop and the sign-in calendar, each tab's
// page its own controller.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"

class HalloweenShopItemUI;
class HalloweenSignInItemUI;
class SaleBundleItemData;

// The shop tab: one sale row view a row of the table, bought in the store or with candy.
class HalloweenShopController : public engine::Component {
public:
    static constexpr int VIEWS = 3;
    std::vector<engine::Ref<HalloweenShopItemUI>> listItemUI;

    static HalloweenShopController* Create(engine::Object* content);
    void LoadData();
    void Purchase(const SaleBundleItemData& shown);
    void BuyWithItem(const SaleBundleItemData& shown);
};

// The sign-in tab: one day cell a row of the table, four to a line.
class HalloweenSignInController : public engine::Component {
public:
    static constexpr int VIEWS = 8;
    std::vector<engine::Ref<HalloweenSignInItemUI>> listItemUI;

    static HalloweenSignInController* Create(engine::Object* content);
    void LoadData();
    void ClaimDay(int index);
};

namespace HalloweenScreens {
void Register();
} // namespace HalloweenScreens
