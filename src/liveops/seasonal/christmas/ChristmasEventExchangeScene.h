#pragma once
// The snowflake exchange popup "ChristmasEventExchangeScene": the balance, and one cell per
// exchange row with its gift, its price in snowflakes, how many of its exchanges are left and its
// button. An exchange asks first, then takes the price once and pays the gifts in one commit.
#include <any>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "foundation/scenes/NxController.h"
#include "foundation/widgets/UiForward.h"

class EventChristmasExchangeData;
class RewardItemUI;
class SnowFlakesUI;

class ChristmasEventExchangeItemUI : public engine::Component {
public:
    engine::Ref<engine::ui::Text> limiteNumberLb, priceLb, soldOutLb;
    engine::Ref<RewardItemUI> giftItem;
    engine::Ref<engine::ui::Button> btn;
    engine::Ref<engine::ui::Image> bgBtnImg, snowFlakeImg;
    // Entry 0 while the row can be exchanged, entry 1 while it cannot.
    std::vector<engine::Color> grayBtnSprite{{0.2f, 0.55f, 0.3f, 1}, {0.38f, 0.38f, 0.38f, 1}};
    std::vector<engine::Color> snowFlakeGraySprite{{1, 1, 1, 1}, {0.5f, 0.5f, 0.5f, 1}};

    std::shared_ptr<const EventChristmasExchangeData> Data;
    std::function<void(const EventChristmasExchangeData&)> onClick;

    static ChristmasEventExchangeItemUI* Create(engine::Object* parent, const std::string& name, engine::Vec2 position);
    void SetData(std::shared_ptr<const EventChristmasExchangeData> data, int numberCurrent, bool isCanBuy,
                 std::function<void(const EventChristmasExchangeData&)> click);
    void SetActive(bool v);
    void OnClickBtn();
};

class ChristmasEventExchangeScene : public NxController {
public:
    static constexpr int CELLS = 4;
    std::vector<engine::Ref<ChristmasEventExchangeItemUI>> itemsUI;
    engine::Ref<SnowFlakesUI> snowFlakesUI;

    static void Register();
    void Awake() override;
    void OnSet(const std::any& data) override;
    void OnShow() override;
    void OnBackKeyPressed() override;
    void LoadData();
    // Asks, then exchanges the row (the price taken once, the gifts paid, one commit).
    void HandleOnClick(const EventChristmasExchangeData& obj);
};
