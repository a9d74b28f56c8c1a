/*
 * Builds the popup's list and filter buttons in code and feeds them with copies of the recorder's
 * records. A view or filter picks records, SetData sorts them and finds the largest figure of each
 * column, and the list view then calls back through the data source methods to get its rows. The
 * rows read the shared list and the three maxima, so both must be ready before the view reloads.
 * OnShow freezes the time scale and OnDisable gives it back.
 */
#include "battle/interface/devtools/AnalyticsGameScene.h"

#include <algorithm>
#include <sstream>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/core/LockScene.h"
#include "foundation/scenes/NxApplication.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/scenes/SceneNameConstants.h"
#include "foundation/widgets/ScreenWidgets.h"

namespace Gameplay {

namespace {
constexpr engine::Vec2 kPanel{1100, 640};
constexpr engine::Vec2 kList{1060, 480};
constexpr float kBar = 240;

// Default stream formatting keeps six significant digits and drops trailing zeros: 12.50 reads
// "12.5" and 1234567 reads "1.23457e+06".
std::string FloatText(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

// The bar starts empty; AnalyticsGamePlayItemUI::SetData later sets how much of its 240 units is
// filled.
engine::ui::Image* Bar(engine::Object* row, const std::string& name, float x, engine::Color c) {
    auto* img = ScreenWidgets::Image(row, name, {kBar, 18}, {x, -30}, c);
    img->SetFillMethod(engine::FillMethod::Horizontal);
    img->SetFillAmount(0);
    return img;
}
} // namespace

// The last three arguments are the figures that stand for a full bar. A unit with 50 damage
// against a total of 200 gets a bar filled to 0.25. Widgets whose reference is empty are skipped.
void AnalyticsGamePlayItemUI::SetData(const AnalyticsUnitData& d, float total, float heal, float taken) {
    if (auto* t = nameLb.Get()) t->SetText(d.Name);
    if (auto* t = damageLb.Get()) t->SetText(FloatText(d.TotalDamage));
    if (auto* t = dealHealthLb.Get()) t->SetText(FloatText(d.DealHealth));
    if (auto* t = takeHealthLb.Get()) t->SetText(FloatText(d.TakeHealth));
    if (auto* i = spriteImg.Get()) i->SetSprite(d.Sprite);
    if (auto* i = processImg.Get()) i->SetFillAmount(Fill(d.TotalDamage, total));
    if (auto* i = processDealHealthImg.Get()) i->SetFillAmount(Fill(d.DealHealth, heal));
    if (auto* i = processTakeHealthImg.Get()) i->SetFillAmount(Fill(d.TakeHealth, taken));
}

// AnalyticsPopupKey opens the popup under this same name constant, so the two must stay equal.
void AnalyticsGameScene::RegisterScene() {
    NxApplication::RegisterController<AnalyticsGameScene>(SceneNameConstants::AnalyticsGameScene);
}

void AnalyticsGameScene::Awake() {
    NxController::Awake();
    engine::Object* canvas = ScreenWidgets::Canvas(gameObject());
    engine::Object* panel = ScreenWidgets::Panel(canvas, "Panel", kPanel);
    // The list is centred 30 above the middle and so reaches from -210 to 270, which leaves the
    // strip below it to the filter buttons at -275.
    scroller = ScreenWidgets::ScrollList(panel, "List", kList, {0, 30}, {0, 0, 0, 0});
    struct Btn {
        const char* name;
        const char* label;
        float x;
        void (AnalyticsGameScene::*fn)();
    };
    for (Btn b : {Btn{"BtnHero", "Heroes", -300, &AnalyticsGameScene::OnClickBtnOnlyHero},
                  Btn{"BtnTower", "Towers", 0, &AnalyticsGameScene::OnClickBtnOnlyTower},
                  Btn{"BtnEnemy", "Enemies", 300, &AnalyticsGameScene::OnClickBtnOnlyEnemy}}) {
        auto* btn = ScreenWidgets::Button(panel, b.name, b.label, {220, 60}, {b.x, -kPanel.y / 2 + 45});
        // The handler holds a Ref and checks it at the click, so it does nothing once the scene is
        // gone. The method pointer is copied because b is a loop variable.
        btn->onClick().AddListener([self = engine::Ref<AnalyticsGameScene>(this), fn = b.fn] {
            if (auto* s = self.Get()) (s->*fn)();
        });
    }
    auto* close = ScreenWidgets::Button(panel, "BtnClose", "X", {60, 60}, {kPanel.x / 2 - 40, kPanel.y / 2 - 40});
    close->onClick().AddListener([] {
        if (NxSceneManager* m = NxSceneManager::Instance()) m->Close();
    });
}

// The running time scale is read before it is set to 0; the other way round, 0 would be saved and
// the battle would stay frozen after closing.
void AnalyticsGameScene::OnShow() {
    ShowFirstView();
    timeScale = engine::Time::timeScale();
    engine::Time::SetTimeScale(0);
    paused_ = true;
}

// The flag lets the time scale be restored once per pause: a disable without a preceding OnShow,
// or a second disable, leaves the global time scale alone.
void AnalyticsGameScene::OnDisable() {
    if (!paused_) return;
    paused_ = false;
    engine::Time::SetTimeScale(timeScale);
}

void AnalyticsGameScene::ShowFirstView() {
    // This is a copy, so erasing from it leaves the recorder's own data whole for the next filter.
    auto records = AnalyticsGamePlay::Instance().GetListData();
    records.erase(std::remove_if(records.begin(), records.end(), [](const AnalyticsUnitData& d) { return d.Id < 0; }),
                  records.end());
    SetData(records);
}

// Starts again from the full records, so filters replace one another instead of adding up. It
// selects by type alone and does not look at the id.
void AnalyticsGameScene::Filter(ItemType type) {
    auto records = AnalyticsGamePlay::Instance().GetListData();
    records.erase(std::remove_if(records.begin(), records.end(),
                                 [type](const AnalyticsUnitData& d) { return d.itemType != type; }),
                  records.end());
    SetData(records);
}

// Maxima are taken from the given records only, so the bars rescale with each filter: damages of
// 400 and 100 fill 1 and 0.25, and without the first record the second fills 1.
void AnalyticsGameScene::SetData(const std::vector<AnalyticsUnitData>& records) {
    list = records;
    // The sort is stable, so units with equal damage keep the recorder's order.
    std::stable_sort(list.begin(), list.end(),
                     [](const AnalyticsUnitData& a, const AnalyticsUnitData& b) { return a.TotalDamage > b.TotalDamage; });
    // Starting from 0 means an empty list, or a column of zeros, ends with 0, which Fill turns
    // into empty bars instead of dividing by it.
    compareTotal = dealHealthCompareTotal = takeHealthCompareTotal = 0;
    for (const auto& d : list) {
        compareTotal = std::max(compareTotal, d.TotalDamage);
        dealHealthCompareTotal = std::max(dealHealthCompareTotal, d.DealHealth);
        takeHealthCompareTotal = std::max(takeHealthCompareTotal, d.TakeHealth);
    }
    auto* view = scroller.Get();
    if (!view) return;
    // The first call attaches this scene as the data source; later calls find it attached and ask
    // for a reload of the changed list.
    if (view->dataSource() == this) view->ReloadData(true);
    else view->SetDataSource(this);
}

int AnalyticsGameScene::GetNumberOfCells(engine::ui::RecyclingListView&) { return int(list.size()); }

float AnalyticsGameScene::GetCellViewSize(engine::ui::RecyclingListView&, int) { return ROW_HEIGHT; }

engine::Object* AnalyticsGameScene::GetCellView(engine::ui::RecyclingListView& view, int dataIndex, int) {
    if (dataIndex < 0 || dataIndex >= int(list.size())) return nullptr;
    // The lambda builds a new row when the view needs one. The cellIdentifier set inside must
    // match the name asked for here, as it marks the kind of cell.
    engine::Object* row = view.GetCellView("AnalyticsGamePlayItemUI", [&view] {
        engine::Object* o = engine::Object::Create("Row", view.contentRect()->gameObject());
        engine::ui::RectTransform::Of(o)->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, ROW_HEIGHT});
        auto* ui = o->AddComponent<AnalyticsGamePlayItemUI>();
        ui->cellIdentifier = "AnalyticsGamePlayItemUI";
        ui->spriteImg = ScreenWidgets::Image(o, "Sprite", {80, 80}, {-470, 0}, engine::Color::White());
        ui->nameLb = ScreenWidgets::Label(o, "Name", "", {300, 40}, {-270, 20}, 22);
        // Label and bar of a column share the same centre (-100, 160, 420); the columns are 260
        // apart and 240 wide, leaving a gap of 20.
        ui->damageLb = ScreenWidgets::Label(o, "Damage", "", {kBar, 30}, {-100, 10}, 20);
        ui->dealHealthLb = ScreenWidgets::Label(o, "DealHealth", "", {kBar, 30}, {160, 10}, 20);
        ui->takeHealthLb = ScreenWidgets::Label(o, "TakeHealth", "", {kBar, 30}, {420, 10}, 20);
        ui->processImg = Bar(o, "DamageBar", -100, {0.9f, 0.3f, 0.2f, 1});
        ui->processDealHealthImg = Bar(o, "DealHealthBar", 160, {0.3f, 0.9f, 0.3f, 1});
        ui->processTakeHealthImg = Bar(o, "TakeHealthBar", 420, {0.3f, 0.5f, 0.9f, 1});
        return o;
    });
    if (!row) return nullptr;
    // The data is written on every request, new row or not, so a row used before does not keep the
    // figures of another unit.
    if (auto* ui = row->GetComponent<AnalyticsGamePlayItemUI>())
        ui->SetData(list[size_t(dataIndex)], compareTotal, dealHealthCompareTotal, takeHealthCompareTotal);
    return row;
}

// The instance is tested first because the two settings are read through it; without a LockScene
// the popup stays shut.
bool AnalyticsPopupKey::CanOpen() {
    return LockScene::Instance && LockScene::Instance->IsTest && LockScene::Instance->IsShowAnalyticsPopup;
}

void AnalyticsPopupKey::Update() {
    if (!CanOpen() || !engine::Input::GetKeyDown(SDLK_a)) return;
    NxSceneManager* m = NxSceneManager::Instance();
    // A further press while the popup is already active is ignored, so it is not stacked on
    // itself.
    if (!m || m->IsSceneActive(SceneNameConstants::AnalyticsGameScene)) return;
    m->PopUp(SceneNameConstants::AnalyticsGameScene);
}

} // namespace Gameplay
