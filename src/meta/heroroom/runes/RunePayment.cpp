#include "meta/heroroom/runes/RunePayment.h"

#include "data/items/ItemType.h"
#include "state/framework/BaseItem.h"
#include "state/framework/StateServices.h"
#include "state/progress/Money.h"

void RunePayment::GrantCrystals(Money& money, int quantity, const std::string& source) {
    if (quantity < 1) return;
    money.SetCrystal(money.Crystal() + static_cast<float>(quantity));
    auto& granted = StateServices::Hooks().itemGranted;
    if (granted) granted(Data::BaseItem(0, quantity, static_cast<int>(ItemType::Crystal)), source, "");
}
