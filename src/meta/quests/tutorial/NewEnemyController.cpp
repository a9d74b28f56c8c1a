/*
 * Introduces enemy kinds that are new to the player through a small pool of HUD cards and one
 * popup. A spawn event passes a filter of unmet kinds into a waiting list, and UpdateQueue moves
 * the front entry to a free card, which is one whose object is inactive. When a card ends by
 * timer, by tap or because its kind cannot be looked up, Hide reports to OnCardHidden, which frees
 * the place, opens the popup after a tap and calls UpdateQueue again.
 */
#include "meta/quests/tutorial/NewEnemyController.h"

#include <algorithm>

#include "battle/enemies/BaseEnemy.h"
#include "battle/enemies/EnemySpawner.h"
#include "battle/interface/hud/CameraController.h"
#include "data/hub/BaseData.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/core/Constants.h"
#include "foundation/core/Log.h"
#include "foundation/events/AddOnce.h"
#include "foundation/events/EventManager.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/time/InvokeCallbackUtils.h"
#include "foundation/util/PrefabPathUtils.h"
#include "foundation/widgets/ScreenWidgets.h"
#include "state/user/BaseUser.h"
#include "state/user/Guide.h"

namespace Tutorial {

namespace {
Invoke::IInvoke& Calls() { return Invoke::InvokeProxy::Iinvoke(); }
engine::Ref<NewEnemyController> instance;
using EnemyHandler = EventManager::EnemyEvent::Handler;
using StartHandler = EventManager::NoParamEvent::Handler;
constexpr engine::Vec2 kCardSize{92, 92};
// The cards stand in a column at y = 170, 62 and -46; a step of 108 with a height of 92 leaves a
// gap of 16.
constexpr float kCardX = -586, kCardTop = 170, kCardStep = 108;
} // namespace

// ---------------------------------------------------------------- card

void NewEnemyItemUI::SetData(int id, std::function<void(bool, int)> hide) {
    enemyId = id;
    onHide = std::move(hide);
    auto* spawner = EnemySpawner::Instance();
    // An id the spawner does not know shows no card. Hide still reports it, so the controller
    // drops the id and tries the next waiting enemy; onHide must therefore be set before this
    // test.
    if (!spawner || !spawner->Peek(id)) {
        Hide(false);
        return;
    }
    if (enemyIcon) enemyIcon->SetSprite(PathUtils::GuideEnemyIcon(id));
    gameObject()->SetActive(true);
    // Cards are reused, so a timer left from the last use is dropped before the new 60 s start;
    // otherwise it could close the new card early.
    Calls().CancelInvoke(this, &NewEnemyItemUI::HideByTimer);
    Calls().Invoke(this, &NewEnemyItemUI::HideByTimer, HIDE_TIME);
    // The pulse between full size and 0.9 loops without end. The old one is killed and the scale
    // put back first, so a reused card starts at full size with a single pulse.
    engine::Tweens::Kill(gameObject());
    gameObject()->SetLocalScale({1, 1});
    engine::Tweens::Scale(gameObject(), 0.9f, 0.5f).SetLoops(-1, engine::LoopType::Yoyo);
}

// Puts the card away without calling onHide, which lets StartGame clear the cards without setting
// the queue in motion.
void NewEnemyItemUI::Reset() {
    Calls().CancelInvoke(this, &NewEnemyItemUI::HideByTimer);
    engine::Tweens::Kill(gameObject());
    gameObject()->SetActive(false);
}

void NewEnemyItemUI::Hide(bool isShowPopup) {
    // Reset comes first because the callback leads to UpdateQueue, which takes only inactive
    // cards, and this one may be the card it needs.
    Reset();
    if (onHide) {
        // The callback can reach SetData on this same card and replace onHide while it is still
        // running, so a copy is called.
        auto cb = onHide;
        cb(isShowPopup, enemyId);
    }
}

void NewEnemyItemUI::OnClickBtn() {
    BaseButtonUI::OnClickBtn();
    auto* scenes = NxSceneManager::Instance();
    // While the popup is already in a stack the tap is ignored, and the card stays with its timer
    // running.
    if (scenes && scenes->IsSceneInAnyStack(NewEnemyScene::SCENE_NAME)) return;
    Hide(true);
}

void NewEnemyItemUI::OnDestroy() {
    Calls().CancelInvoke(Invoke::Caller(this));
    engine::Tweens::Kill(gameObject());
}

// ---------------------------------------------------------------- controller

NewEnemyController* NewEnemyController::Instance() { return instance.Get(); }

NewEnemyController* NewEnemyController::AttachTo(engine::Object* hud) {
    if (!hud) return nullptr;
    if (auto* c = hud->GetComponent<NewEnemyController>()) return c;
    engine::Object* root = ScreenWidgets::Stretch(hud, "NewEnemies");
    std::vector<engine::Ref<NewEnemyItemUI>> cards;
    for (int i = 0; i < MAX_CARDS; ++i) {
        auto* btn = ScreenWidgets::Button(root, "Card" + std::to_string(i), "", kCardSize,
                                          {kCardX, kCardTop - kCardStep * float(i)}, {0.12f, 0.14f, 0.2f, 0.92f});
        engine::Object* o = btn->gameObject();
        auto* card = o->AddComponent<NewEnemyItemUI>();
        card->enemyIcon = ScreenWidgets::Image(o, "Icon", {80, 80}, {0, 4}, {1, 1, 1, 1});
        card->enemyIcon->SetPreserveAspect(true);
        card->enemyIcon->SetRaycastTarget(false);
        auto* badge = ScreenWidgets::Image(o, "New", {40, 22}, {28, -36}, {0.85f, 0.2f, 0.15f, 1});
        badge->SetRaycastTarget(false);
        ScreenWidgets::Label(badge->gameObject(), "Text", LocalizeUtils::GetText("enemy/new_enemy"), {40, 22}, {0, 0}, 14);
        o->SetActive(false);
        cards.emplace_back(card);
    }
    // The controller last: its battle-start step sees its cards.
    auto* c = hud->AddComponent<NewEnemyController>();
    c->listEnemyUI = std::move(cards);
    c->StartGame();
    return c;
}

void NewEnemyController::Awake() {
    instance = engine::Ref<NewEnemyController>(this);
    EnemyHandler spawned = EnemyHandler::Bind(this, &NewEnemyController::HandleNewEnemySpawned);
    AddOnce(EventManager::NewEnemySpawned, spawned);
    listening_ = true;
    StartHandler start = StartHandler::Bind(this, &NewEnemyController::StartGame);
    AddOnce(EventManager::StartGame, start);
}

void NewEnemyController::OnDestroy() {
    EventManager::NewEnemySpawned.Remove(EnemyHandler::Bind(this, &NewEnemyController::HandleNewEnemySpawned));
    EventManager::StartGame.Remove(StartHandler::Bind(this, &NewEnemyController::StartGame));
    if (instance.Get() == this) instance.Reset();
}

void NewEnemyController::StartGame() {
    listActive.clear();
    activeIds.clear();
    listAllEnemy.clear();
    for (auto& card : listEnemyUI)
        if (auto* c = card.Get()) c->Reset();
    enemies.clear();
    // Only kinds with Unlock 0 that are not on the ignore list enter the map, so a kind absent
    // from it is not announced.
    const auto& ignore = ConfigStatics::enemyIgnoreGuide;
    for (const Data::UnitItem& e : BaseUser::Instance().GuideData().Enemies())
        if (e.Unlock == 0 && std::find(ignore.begin(), ignore.end(), e.Id) == ignore.end()) enemies[e.Id] = e.Unlock;
    const bool anyNew = std::any_of(enemies.begin(), enemies.end(), [](const auto& kv) { return kv.second == 0; });
    if (!anyNew) {
        EventManager::NewEnemySpawned.Remove(EnemyHandler::Bind(this, &NewEnemyController::HandleNewEnemySpawned));
        listening_ = false;
    }
}

void NewEnemyController::HandleNewEnemySpawned(BaseEnemy* enemy) {
    if (!enemy) return;
    auto it = enemies.find(enemy->id);
    if (it == enemies.end() || it->second > 0) return;
    // Taking the kind out announces it once per start: if three enemies of kind 5 spawn, the first
    // is queued and the other two stop at the lookup above.
    enemies.erase(it);
    listAllEnemy.emplace_back(engine::Ref<BaseEnemy>(enemy), enemy->id);
    UpdateQueue();
}

void NewEnemyController::UpdateQueue() {
    // activeIds counts the places in use: two ids let another enemy in, three make it wait for
    // OnCardHidden.
    if (activeIds.size() > size_t(MAX_CARDS - 1) || listAllEnemy.empty()) return;
    NewEnemyItemUI* free = nullptr;
    for (auto& card : listEnemyUI)
        if (auto* c = card.Get(); c && !c->gameObject()->activeSelf()) {
            free = c;
            break;
        }
    if (!free) {
        Log::Error("New enemy null");
        return;
    }
    auto [enemy, id] = listAllEnemy.front();
    listAllEnemy.erase(listAllEnemy.begin());
    // The entry is made before SetData because SetData may call back into OnCardHidden at once,
    // which must find the id to remove. Entered afterwards, the id would hold a place with no
    // card.
    listActive.push_back(enemy);
    activeIds.push_back(id);
    engine::Ref<NewEnemyController> self(this);
    free->SetData(id, [self](bool popup, int enemyId) {
        if (auto* s = self.Get()) s->OnCardHidden(popup, enemyId);
    });
}

void NewEnemyController::OnCardHidden(bool isShowPopup, int enemyId) {
    if (isShowPopup)
        if (auto* scenes = NxSceneManager::Instance()) {
            // A speed of 2 is kept, while 0 or 0.5 becomes 1, so closing the popup cannot leave
            // the battle stopped. The closing callback holds its own copy and does not need the
            // controller.
            previousTimeScale = std::max(engine::Time::timeScale(), 1.0f);
            const float back = previousTimeScale;
            scenes->PopUp(NewEnemyScene::SCENE_NAME, enemyId, NxCallBackDelegate([](NxController*) { engine::Time::SetTimeScale(0); }),
                          NxCallBackDelegate([back](NxController*) { engine::Time::SetTimeScale(back); }));
        }
    // listActive and activeIds run in parallel, so both lose the same index. The index moves on
    // only when nothing is erased: taking 7 out of 4, 7, 9 puts 9 at index 1, which must still be
    // checked.
    for (size_t i = 0; i < activeIds.size();)
        if (activeIds[i] == enemyId) {
            activeIds.erase(activeIds.begin() + long(i));
            listActive.erase(listActive.begin() + long(i));
        } else {
            ++i;
        }
    listAllEnemy.erase(std::remove_if(listAllEnemy.begin(), listAllEnemy.end(),
                                      [enemyId](const auto& e) { return e.second == enemyId; }),
                       listAllEnemy.end());
    UpdateQueue();
}

// ---------------------------------------------------------------- popup

void NewEnemyScene::Awake() {
    NxController::Awake();
    engine::Object* panel = BuildFrame({640, 400});
    myIcon = ScreenWidgets::Image(panel, "Icon", {180, 180}, {-200, 40}, {1, 1, 1, 1});
    myIcon->SetPreserveAspect(true);
    nameLb = ScreenWidgets::Label(panel, "Name", "", {380, 50}, {90, 140}, 32);
    detailsLb = ScreenWidgets::Label(panel, "Details", "", {380, 110}, {90, 60}, 22);
    auto* badge = ScreenWidgets::Image(panel, "NewBadge", {80, 30}, {-70, -40}, {0.85f, 0.2f, 0.15f, 1});
    ScreenWidgets::Label(badge->gameObject(), "Text", LocalizeUtils::GetText("enemy/new_enemy"), {80, 30}, {0, 0}, 18);
    newdetailsLb = ScreenWidgets::Label(panel, "NewDetails", "", {380, 90}, {90, -80}, 22);
    auto* close = ScreenWidgets::Button(panel, "BtnClose", LocalizeUtils::GetText("button/btnok"), {220, 64}, {0, -160});
    close->gameObject()->AddComponent<ButtonExit>()->TypeSound = UI_SOUND::POPUP_CLOSE;
}

void NewEnemyScene::OnSet(const std::any& data) {
    NxController::OnSet(data);
    // The pointer form of any_cast gives null for another type, so data that is not an int leaves
    // enemyId unchanged.
    if (const int* id = std::any_cast<int>(&data)) enemyId = *id;
    const std::string n = std::to_string(enemyId);
    if (nameLb) nameLb->SetText(LocalizeUtils::GetText("enemy/enemy_name" + n));
    if (detailsLb) detailsLb->SetText(LocalizeUtils::GetText("enemy/enemy_details" + n));
    if (newdetailsLb) newdetailsLb->SetText(LocalizeUtils::GetText("enemy/enemy_new_details_" + n));
    if (myIcon) myIcon->SetSprite(PathUtils::GuideEnemyIcon(enemyId));
}

void NewEnemyScene::OnEnable() {
    if (auto* cam = CameraController::Instance()) {
        // The zoom setting is remembered rather than assumed to be on, so OnDisable gives back
        // what was there before the popup.
        canZoomCamera = cam->CanZoomCamera();
        cam->SetCanZoomCamera(false);
    }
}

void NewEnemyScene::OnDisable() {
    if (auto* cam = CameraController::Instance()) cam->SetCanZoomCamera(canZoomCamera);
}

} // namespace Tutorial
