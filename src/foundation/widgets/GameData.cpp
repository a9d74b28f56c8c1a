/*
 * Writes the player's currency amounts into the labels that are set, and carries the data and
 * click handling of two item cells. The amounts come from a function installed through Source, and
 * LoadData asks it again on enable and on each UPDATE_DATA message. The cells store what SetData
 * gave them and hand it back to their handler on a click.
 */
#include "foundation/widgets/GameData.h"

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "foundation/events/NotificationCenter.h"
#include "foundation/scenes/SceneUtils.h"
#include "foundation/util/FormatUtils.h"

namespace Data {

// The function-local static is built on first use, so an installer that runs during static
// initialisation still finds a valid, empty function.
std::function<std::optional<GameData::Currencies>()>& GameData::Source() {
    static std::function<std::optional<Currencies>()> source;
    return source;
}

void GameData::Awake() {
    // This sets only the reaction; OnEnable and OnDisable decide when the component is registered
    // for the posts.
    OnMessage(UPDATE_DATA, [this](const std::any&) { LoadData(); });
}

void GameData::OnEnable() {
    if (NotificationCenter* c = NotificationCenter::DefaultCenter()) c->AddObserver(engine::Ref<engine::Component>(this), UPDATE_DATA);
    // Amounts may have changed while the component was disabled and not registered, so they are
    // read afresh.
    LoadData();
}

void GameData::OnDisable() {
    if (NotificationCenter* c = NotificationCenter::DefaultCenter()) c->RemoveObserver(engine::Ref<engine::Component>(this), UPDATE_DATA);
}

void GameData::LoadData() {
    std::optional<Currencies> c = Source() ? Source()() : std::nullopt;
    // With no source, or a source without a value, the labels keep their last text instead of
    // showing zeros.
    if (!c) return;
    auto put = [](const engine::Ref<engine::ui::Text>& label, const std::string& text) {
        if (engine::ui::Text* t = label.Get()) t->SetText(text);
    };
    // All three star counts share one maximum: 37 stars with a maxStar of 120 read "37/120".
    auto of = [&](int have) { return std::to_string(have) + "/" + std::to_string(c->maxStar); };
    put(lbGem, FormatUtils::ToString(c->gem));
    put(lbStar, of(c->star));
    put(lbStarHard, of(c->nightmareStar));
    put(starHellLb, of(c->hellStar));
    put(crystalLb, FormatUtils::ToString(c->crystal));
    put(runeKeyLb, FormatUtils::ToString(c->runeKeyNumber));
    put(vipPointLb, FormatUtils::ToString(c->vipPoint));
    // A label past the player's battle-item entries is left as it is.
    for (size_t i = 0; i < powerUpLbs.size() && i < c->powerUps.size(); ++i) put(powerUpLbs[i], std::to_string(c->powerUps[i]));
    put(_ancientCoinLb, std::to_string(c->ancientCoin));
}

void GameData::GoToShop(int index) { SceneUtils::GoToShop(index); }

} // namespace Data

std::function<void(engine::Object*, const std::any&)>& SelectItemUI::showItem() {
    static std::function<void(engine::Object*, const std::any&)> show;
    return show;
}

void SelectItemUI::SetData(const std::any& baseItem, std::function<void(const std::any&, int)> onClick, int index) {
    if (engine::Object* view = itemViewUI.Get()) {
        view->SetActive(baseItem.has_value());
        // An empty item only hides the view; the drawing function is not called for it.
        if (baseItem.has_value() && showItem()) showItem()(view, baseItem);
    }
    dataIndex = index;
    data = baseItem;
    handleOnClick = std::move(onClick);
}

void SelectItemUI::OnClickBtn() {
    BaseButtonUI::OnClickBtn();
    // The base class's click handling has run by now even when isNotClick holds back the handler.
    if (isNotClick) return;
    if (handleOnClick) handleOnClick(data, dataIndex);
}

void SelectItemUI::SetActive(bool isActive) { gameObject()->SetActive(isActive); }

namespace UI {
void ItemType0::SetData(const std::string& sprite, const std::string& text, int idx, std::function<void(int)> click) {
    if (auto* i = img.Get()) i->SetSprite(sprite);
    if (auto* t = textLb.Get()) t->SetText(text);
    index = idx;
    onClick = std::move(click);
}

void ItemType0::OnClickBtn() {
    if (onClick) onClick(index);
}
} // namespace UI
