/*
 * Runs one popup controller for two pickers, told apart by the type in the data and not by the
 * scene name. OnSet stores the data and drops the previous rows, then OnShow cuts the codes into
 * rows and connects the recycling list, which asks back for row count, height and views. A press
 * comes up from the row as one index into the whole list and ends in SelectLanguage, which applies
 * or reports the choice and closes. The closing_ flag lets only the first choice or close request
 * of an opening through.
 */
#include "foundation/popups/SelectLanguageScene.h"

#include <algorithm>
#include <exception>

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "foundation/widgets/BaseButtonUI.h"
#include "foundation/util/DeviceUtils.h"
#include "foundation/localize/LanguageSettings.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/core/Log.h"
#include "foundation/scenes/NxApplication.h"
#include "foundation/scenes/NxMotion.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/popups/PopUpUtils.h"
#include "foundation/scenes/SceneNameConstants.h"
#include "foundation/widgets/ScreenWidgets.h"

using engine::Object;

namespace Language {

// Empty until installed; OnSet then starts with an empty country code.
std::function<std::string()> SelectLanguageScene::playerCountry;

namespace {
// The popup fits the smallest window (720 high); the list scrolls.
constexpr engine::Vec2 kPanelSize{900, 660};
constexpr engine::Vec2 kListSize{860, 500};
} // namespace

void SelectLanguageScene::RegisterScenes() {
    NxApplication::RegisterController<SelectLanguageScene>(SceneNameConstants::SELECT_LANGUAGE);
    NxApplication::RegisterController<SelectLanguageScene>(SceneNameConstants::SELECT_COUNTRY);
}

// The position in the list must equal the numeric language value, because the index of a pressed
// item is later turned straight back into a language.
SelectLanguageData SelectLanguageScene::LanguagePickerData() {
    SelectLanguageData d;
    d.type = SelectLanguageType::SetLanguage;
    d.SplitCount = 4;
    const auto& countries = CountryConstants::LanguageCountryCodes();
    for (int v = 0; v < LANGUAGE_COUNT; ++v) {
        const std::string name(LanguageName(static_cast<LanguageType>(v)));
        auto it = countries.find(name);
        if (it == countries.end()) Log::Error("[Language] No flag country for the language " + name);
        // A language without a country still gets an entry, an empty string. Leaving it out would
        // move each later language one place down and make a press choose the wrong one.
        d.list.push_back(it == countries.end() ? std::string() : it->second);
    }
    return d;
}

void SelectLanguageScene::Awake() {
    NxController::Awake();
    Object* panel = ScreenWidgets::PopupPanel(gameObject(), kPanelSize);

    // A clear background catches the drags that scroll the list; its edges clip the rows.
    scroller = ScreenWidgets::ScrollList(panel, "List", kListSize, {0, 40}, {0, 0, 0, 0});

    Object* group = Object::Create("LanguageGroup", panel);
    // Kept so that GetCellView can hand the group to the language rows; country rows do not
    // receive it.
    _languageToogleGroup = group->AddComponent<engine::ui::ToggleGroup>();

    // With a panel 660 high the button's y is -330 + 55 = -275, near the lower edge and below the
    // list.
    auto* close = ScreenWidgets::Button(panel, "BtnClose", LocalizeUtils::GetText("button/btnclose"), {220, 70},
                                        {0, -kPanelSize.y / 2 + 55});
    auto* ui = close->gameObject()->AddComponent<BaseButtonUI>();
    ui->TypeSound = UI_SOUND::POPUP_CLOSE;
    // The Ref lets a press do nothing once the scene is destroyed.
    ui->SetData(NoParamCallback([self = engine::Ref<SelectLanguageScene>(this)] {
        if (auto* s = self.Get()) s->CloseSelf();
    }));
}

void SelectLanguageScene::OnSet(const std::any& d) {
    // Reopens the guard in CloseSelf; if it stayed true, a picker shown a second time would ignore
    // choices and its close button.
    closing_ = false;
    countryCode = playerCountry ? playerCountry() : std::string();
    // A cached picker keeps nothing from its last opening.
    data.reset();
    listSplits.clear();
    cellView = nullptr;
    // The pointer form of any_cast gives null for a wrong or empty type instead of throwing. data
    // then stays empty and LoadUI deals with it.
    if (const auto* picker = std::any_cast<SelectLanguageData>(&d)) data = *picker;
    // Reloads with no rows, so the list drops the old ones before the new data is laid out. This
    // is skipped until the list has this scene as its source, which happens in LoadUI.
    if (auto* list = scroller.Get(); list && list->dataSource() == this) list->ReloadData(true);
}

void SelectLanguageScene::OnShow() { LoadUI(); }

void SelectLanguageScene::LoadUI() {
    if (!data) {
        Log::Error("[Language] The picker was opened without its data; it closes");
        // The error notice is handed over as the close callback and not opened first: closing
        // takes the topmost popup, which would then be the notice itself.
        CloseSelf(NoParamCallback([] { PopUpUtils::ShowNotifyError(); }));
        return;
    }
    // Points at a member of this scene, so it stays valid for the scene's lifetime. The two
    // templates carry different identifiers, which keeps their pooled views apart.
    cellView = data->type == SelectLanguageType::SetCountry ? &SelectCountryPrefab : &SelectLanguagePrefab;
    listSplits.clear();
    const int split = data->SplitCount;
    // A split of zero or less gives no rows; with zero the loop below would never advance.
    if (split > 0) {
        for (size_t i = 0; i < data->list.size(); i += static_cast<size_t>(split)) {
            // The last row may be short. Ten codes with a split of 4 give the ranges 0-4, 4-8 and
            // 8-10, so rows of 4, 4 and 2.
            const size_t end = std::min(data->list.size(), i + static_cast<size_t>(split));
            listSplits.emplace_back(data->list.begin() + static_cast<std::ptrdiff_t>(i),
                                    data->list.begin() + static_cast<std::ptrdiff_t>(end));
        }
    }
    engine::ui::RecyclingListView* list = scroller.Get();
    if (!list) return;
    // From the second opening on, the list already has this source and only needs a reload.
    if (list->dataSource() == this) list->ReloadData(true);
    else list->SetDataSource(this);
}

// index is a language value in the language picker and a position in data->list in the country
// picker.
void SelectLanguageScene::SelectLanguage(int index) {
    // A second press while the popup is closing is ignored, so the opener's callback runs at most
    // once per opening.
    if (closing_ || !data) return;
    if (data->type == SelectLanguageType::SetLanguage) {
        try {
            if (auto language = LanguageFromValue(index)) LanguageSettings::ChangeLanguage(*language);
            else Log::Error("[Language] The picker chose " + std::to_string(index) + ", which is not a language");
        } catch (const std::exception& e) {
            // A failing language change is logged and goes no further, so the popup still closes
            // below.
            Log::Exception(e);
        }
    } else if (data->callback) {
        // Only an index inside the list replaces countryCode, which otherwise still holds the
        // player's country from OnSet.
        if (index >= 0 && static_cast<size_t>(index) < data->list.size()) countryCode = data->list[static_cast<size_t>(index)];
        else Log::Error("[Language] The picker chose the country " + std::to_string(index) + " outside its list");
    }
    // Called for both types, but acts only for a country. The opener hears the choice before the
    // close is requested.
    SetLanguage();
    CloseSelf();
}

void SelectLanguageScene::SetLanguage() {
    if (data && data->type == SelectLanguageType::SetCountry && data->callback) data->callback(countryCode);
}

// Counts rows, not codes: ten codes at four per row are 3 cells.
int SelectLanguageScene::GetNumberOfCells(engine::ui::RecyclingListView&) { return static_cast<int>(listSplits.size()); }

float SelectLanguageScene::GetCellViewSize(engine::ui::RecyclingListView&, int) {
    return data && data->type == SelectLanguageType::SetLanguage ? LANGUAGE_CELL_HEIGHT : COUNTRY_CELL_HEIGHT;
}

Object* SelectLanguageScene::GetCellView(engine::ui::RecyclingListView& list, int dataIndex, int) {
    // The range check also protects the uses of data below: rows exist only after LoadUI has found
    // data, and OnSet clears both together.
    if (!cellView || dataIndex < 0 || static_cast<size_t>(dataIndex) >= listSplits.size()) return nullptr;
    const LanguageRowTemplate& tmpl = *cellView;
    const float height = GetCellViewSize(list, dataIndex);
    // The list supplies a view pooled under the identifier or calls the lambda to build one. The
    // lambda captures locals by reference and so must not be kept beyond this call.
    Object* view = list.GetCellView(tmpl.identifier, [&] { return tmpl.Build(list.contentRect()->gameObject(), kListSize.x, height); });
    if (!view) return nullptr;
    // A recycled view still has the name of its former row, and the documented widget paths depend
    // on the current one.
    view->SetName("Row" + std::to_string(dataIndex));
    auto* row = view->GetComponent<LanguageItemUI>();
    if (!row) return view;
    ImageType imgType = ImageType::None;
    if (data->type == SelectLanguageType::SetLanguage) {
        row->LanguageGroup = _languageToogleGroup;
        imgType = ImageType::Language;
    }
    // Passes the full SplitCount even for a short last row, since the row computes its items' list
    // positions from it.
    row->SetData(listSplits[static_cast<size_t>(dataIndex)], dataIndex, data->SplitCount, imgType,
                 [self = engine::Ref<SelectLanguageScene>(this)](int index) {
                     if (auto* s = self.Get()) s->SelectLanguage(index);
                 });
    return view;
}

void SelectLanguageScene::CloseSelf(NoParamCallback onClosed) {
    if (closing_) return;
    // Set before the manager is called, so a close request that arrives during the call is turned
    // away.
    closing_ = true;
    if (NxSceneManager* m = NxSceneManager::Instance()) m->Close(false, std::move(onClosed));
}

} // namespace Language
