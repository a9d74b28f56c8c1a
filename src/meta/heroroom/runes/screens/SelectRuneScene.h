#pragma once
// The simple rune choice "SelectRuneScene": the player ticks up to NumberLimit of the offered
// runes (each at most once) and confirms; whatever closes the popup hands the ticked runes to the
// request's answer. It takes the same request as "SelectedRuneScene" and serves the choices that
// popup has too few slots for (see RewardUtils::CheckGifts).
//
// Widget paths below the scene root: "Canvas/Panel/Layout/Rune<i>" (each with "BtnDescription"),
// "Canvas/Panel/DescriptionLb", "Canvas/Panel/BtnOk", "Canvas/Panel/BtnClose".
#include <any>
#include <vector>

#include "engine/core/Handle.h"
#include "foundation/scenes/NxController.h"
#include "foundation/widgets/UiForward.h"
#include "meta/shop/rewards/SelectRuneItemData.h"

class StateReceiveButtonUI;
namespace Rune {
class RuneSelectItemUI;
}

class SelectRuneScene : public NxController {
public:
    static constexpr const char* SCENE_NAME = "SelectRuneScene";
    static constexpr int COLUMNS = 6;

    std::vector<engine::Ref<Rune::RuneSelectItemUI>> itemsUI;
    engine::Ref<engine::Object> layout;
    engine::Ref<engine::ui::Text> descriptionLb;
    engine::Ref<StateReceiveButtonUI> stateReceiveButtonUI;
    SelectRuneItemData data;
    bool hasData = false;
    // Indices into data.DataSelect, in the order ticked.
    std::vector<int> itemSelected;

    void Awake() override;
    void OnSet(const std::any& data) override;
    void OnHide() override;
    void OnClickBtn();
    void HandleOnClick(int index);
    void ClearItemSelected() { itemSelected.clear(); }

private:
    Rune::RuneSelectItemUI* AddCell();
    void UpdateButton();
};
