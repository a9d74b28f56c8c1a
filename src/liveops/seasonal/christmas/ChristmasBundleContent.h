#pragma once
// The two Christmas bundle tabs: a real-money bundle each (the rows at positions 0 and 1 of the
// Christmas bundle table), with its gifts, its sale-off ribbon, the price it had and its buy
// button, which shows the bundle as bought once it is.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "foundation/widgets/UiForward.h"

class RewardItemUI;
class StateReceiveButtonUI;

class ChristmasBundleContent : public engine::Component {
public:
    static constexpr int GIFTS = 4;
    int position = 0;
    std::vector<engine::Ref<RewardItemUI>> listItemViewUI;
    engine::Ref<StateReceiveButtonUI> stateReceiveButtonUI;
    engine::Ref<engine::ui::Text> previousPriceLb, saleOffLb;

    // Builds the tab under `content` for the bundle at `position`.
    template <class T>
    static T* Create(engine::Object* content) {
        auto* c = content->AddComponent<T>();
        c->Build(content);
        return c;
    }
    void LoadData();
    void OnClickBuyBtn();

protected:
    void Build(engine::Object* content);
};

class ChristmasHohohoContent : public ChristmasBundleContent {
public:
    ChristmasHohohoContent() { position = 0; }
};

class ChristmasKissmasContent : public ChristmasBundleContent {
public:
    ChristmasKissmasContent() { position = 1; }
};
