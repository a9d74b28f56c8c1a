#pragma once
// The picker popup for the language ("SelectLanguageScene") and for a country
// ("SelectCountryScene"). It is opened by scene name with a SelectLanguageData: the codes are cut
// into rows of SplitCount and shown in a recycling list. Choosing a language applies it at once
// (LanguageSettings::ChangeLanguage); choosing a country hands the code to the opener's callback.
// Either way the popup then closes. Opened without data, it closes and shows the "social/error"
// notice.
//
// Widget paths below the scene root: "Canvas/Panel/List" (the list; rows "Content/Row<r>", their
// items "Item<j>"), "Canvas/Panel/BtnClose".
#include <any>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/ui/RecyclingListView.h"
#include "foundation/popups/LanguageItemUI.h"
#include "foundation/scenes/NxController.h"
#include "foundation/popups/SelectLanguageData.h"
#include "foundation/widgets/UiForward.h"

namespace Language {

class SelectLanguageScene : public NxController, public engine::ui::IListDataSource {
public:
    static constexpr float LANGUAGE_CELL_HEIGHT = 130;
    static constexpr float COUNTRY_CELL_HEIGHT = 80;

    // The player's country from the account record; the player-state layer installs it (none:
    // no country).
    static std::function<std::string()> playerCountry;

    // Registers both picker scenes with the scene loader (idempotent).
    static void RegisterScenes();
    // The data the settings button opens the language picker with: for each language in value
    // order, the country of its flag; four per row.
    static SelectLanguageData LanguagePickerData();

    LanguageRowTemplate SelectLanguagePrefab{"LanguageRow", 4};
    LanguageRowTemplate SelectCountryPrefab{"CountryRow", 7};
    engine::Ref<engine::ui::RecyclingListView> scroller;
    engine::Ref<engine::ui::ToggleGroup> _languageToogleGroup;
    std::optional<SelectLanguageData> data;
    const LanguageRowTemplate* cellView = nullptr;
    std::vector<std::vector<std::string>> listSplits;
    std::string countryCode;

    void Awake() override;
    void OnSet(const std::any& d) override;
    void OnShow() override;
    void LoadUI();
    void SelectLanguage(int index);
    void SetLanguage();

    int GetNumberOfCells(engine::ui::RecyclingListView& list) override;
    float GetCellViewSize(engine::ui::RecyclingListView& list, int dataIndex) override;
    engine::Object* GetCellView(engine::ui::RecyclingListView& list, int dataIndex, int cellIndex) override;

private:
    void CloseSelf(NoParamCallback onClosed = {});
    bool closing_ = false;
};

} // namespace Language
