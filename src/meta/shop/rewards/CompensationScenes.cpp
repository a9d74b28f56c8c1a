/*
 * Shows the configured compensation gifts and grants them as soon as the popup is shown, not when
 * the button is pressed. OnShow reads the gift list, fills the cells, then checks the player's
 * compensation record: a gift already received closes the popup, otherwise the record is marked,
 * the gifts are added and a cloud backup is requested. ClaimClick therefore only closes the scene.
 * CheckCanShowCompensationPopup is the separate test of the settings, to be asked before opening.
 */
#include "meta/shop/rewards/CompensationScenes.h"

#include "data/hub/BaseData.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/core/LockScene.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/popups/PopUpUtils.h"
#include "foundation/scenes/NxApplication.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/util/GameUtils.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "meta/shop/rewards/RewardScenes.h"
#include "meta/shop/rewards/RewardUtils.h"
#include "state/framework/StateServices.h"
#include "state/records/Compensation.h"
#include "state/user/BaseUser.h"
#include "state/user/UserInfo.h"

using engine::Object;

namespace {
// Converts the configured rewards to gift items on each call. A missing list gives an empty
// result, which leaves the cells hidden and nothing to grant.
LocalData::GiftList CompensationGifts() {
    LocalData::GiftList out;
    const auto& list = BaseData::Instance().configData.listReward;
    if (list)
        for (const ConfigReward& r : *list) out.emplace_back(r.id, r.quantity, r.type);
    return out;
}
} // namespace

void RewardCompensationPopupScene::Register() { NxApplication::RegisterController<RewardCompensationPopupScene>(SCENE_NAME); }

void RewardCompensationPopupScene::Awake() {
    NxController::Awake();
    Object* canvas = ScreenWidgets::Canvas(gameObject());
    Object* panel = ScreenWidgets::Panel(canvas, "Panel", {820, 500});
    ScreenWidgets::Label(panel, "Title", LocalizeUtils::GetText("popup/compensation_title"), {760, 50}, {0, 205}, 34);
    descriptionLb = ScreenWidgets::Label(panel, "DescriptionLb", "", {760, 60}, {0, 145}, 22);
    Object* list = ScreenWidgets::Stretch(panel, "GiftsUI");
    // The cells stand 170 apart and centred: for i = 0 to 3 the x positions are -255, -85, 85 and
    // 255. Changing CELLS needs a new start offset to keep them centred.
    for (int i = 0; i < CELLS; ++i)
        giftsUI.emplace_back(RewardItemUI::Create(list, "Gift" + std::to_string(i), {-255.0f + 170.0f * float(i), 0}, false));
    auto* claim = ScreenWidgets::Button(panel, "BtnClaim", LocalizeUtils::GetText("button/btnclaim"), {220, 64}, {0, -190},
                                        {0.2f, 0.55f, 0.3f, 1});
    ScreenWidgets::OnClick(claim, this, &RewardCompensationPopupScene::ClaimClick);
}

void RewardCompensationPopupScene::OnShow() {
    const LocalData::GiftList gifts = CompensationGifts();
    if (auto* d = descriptionLb.Get()) d->SetText(LocalizeUtils::GetText("popup/compensation_desc"));
    for (size_t i = 0; i < giftsUI.size(); ++i)
        if (auto* v = giftsUI[i].Get()) {
            // Cells beyond the gift count are hidden: with two gifts, cells 2 and 3 go dark. The
            // grant below uses the whole list, not the cells.
            v->gameObject()->SetActive(i < gifts.size());
            if (i < gifts.size()) v->SetData(gifts[i]);
        }
    Compensation& record = BaseUser::Instance().CompensationData();
    // This is the guard against a second grant. It has to stay ahead of AddData, because OnShow
    // runs the grant itself and may be called for a player whose record is already set.
    if (record.UserReceivedCompensation()) {
        if (auto* m = NxSceneManager::Instance()) m->Close(true);
        return;
    }
    // The record is marked before the gifts are added, so a repeated OnShow from here on takes the
    // early return above.
    record.SetReceivedGift();
    record.AddStackSaveData();
    RewardUtils::AddData(gifts, true, "worldmap", "compensation_gift", false);
    // The backup hook is optional and is called last, after both the record and the gifts have
    // changed.
    if (auto& backup = StateServices::Hooks().autoSaveToCloud) backup("[World Map] Backup when receive compensation gift");
}

void RewardCompensationPopupScene::ClaimClick() {
    if (auto* m = NxSceneManager::Instance()) m->Close();
}

// Chosen at compile time; a build that is neither Windows nor Apple reports "linux". The strings
// must match the spelling used in platformCompensation, since the comparison is exact.
std::string RewardCompensationPopupScene::PlatformName() {
#if defined(_WIN32)
    return "windows";
#elif defined(__APPLE__)
    return "macos";
#else
    return "linux";
#endif
}

// All conditions must hold, and the first that fails ends the test. It does not look at the
// compensation record itself; OnShow does that.
bool RewardCompensationPopupScene::CheckCanShowCompensationPopup() {
    if (!GlobalFunction::IsConnect(false)) return false;
    const ConfigData& cfg = BaseData::Instance().configData;
    if (!cfg.enableCompensation) return false;
    if (!BaseUser::Instance().UserInfoData().CheckVertifyLogin()) return false;
    // Without a LockScene instance there is no version to compare, so the gift is not offered. The
    // version must be equal, not merely newer.
    if (!LockScene::Instance || cfg.versionCompensation != LockScene::Instance->version) return false;
    return cfg.platformCompensation == "all" || cfg.platformCompensation == PlatformName();
}
