#pragma once
// The rows and items of the language and country picker. A row (LanguageItemUI) is a cell of the
// picker's recycling list holding a fixed number of item widgets (LanguageItemItemUI); each item
// shows one code: for the language picker the language's icon, its own name and a glow when it is
// the current language, for the country picker the country's flag.
//
// Widget paths below a row: "Item<j>" (the item's button), "Item<j>/Flag", "Item<j>/Title",
// "Item<j>/Glow" (the selection highlight).
#include <functional>

#include "engine/core/Math.h"
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Math.h"
#include "foundation/localize/LanguageType.h"

namespace engine {
class Object;
namespace ui {
class Image;
class Text;
class ToggleGroup;
} // namespace ui
} // namespace engine

namespace Language {

// What an item's image shows (the static-data hub's image kinds that the picker uses).
enum class ImageType : int { None = 0, Language = 4 };

class LanguageItemItemUI : public engine::Component {
public:
    engine::Ref<engine::ui::Image> _flagImage;
    engine::Ref<engine::ui::Text> _titleText;
    engine::Ref<engine::Object> _selectGlow;
    int _index = -1;
    ImageType _imgType = ImageType::None;
    std::function<void(int)> OnClick;
    // Where the title sits under a flag; without a flag picture it fills the item.
    engine::Vec2 titleUnderFlag{0, 0};

    void Init(const std::string& countryCode, int index, ImageType imgType, std::function<void(int)> onClick);
    // A language item shows its glow exactly when `index` is its own; country items have none.
    void ShowSlectState(int index);
    // Shows the flag where it is a real picture, else the name alone, filling the item.
    void ShowFlagOrName(const std::string& countryCode);
    void Select();
    void OnChooseLanguageButtonClick() { Select(); }

    // The own names of the languages. Loaded from the shipped language table on first use; the
    // static-data layer (or a test) may hand its loaded table over instead.
    static const std::vector<LanguageData>& LanguageTable();
    static void SetLanguageTable(std::vector<LanguageData> table);
    static void ResetLanguageTable();
};

class LanguageItemUI : public engine::Component {
public:
    std::vector<engine::Ref<LanguageItemItemUI>> listUI;
    int rowIndex = -1;
    int numberRowIndex = 0;
    std::function<void(int)> OnSelect;
    engine::Ref<engine::ui::ToggleGroup> LanguageGroup;

    void SetData(const std::vector<std::string>& countryCodes, int index, int numberIndex, ImageType imgType,
                 std::function<void(int)> action);
    // An item was pressed: every item of the row follows the selection, then the row reports it.
    void OnClickBtn(int index);
    // A press on the row itself reports the row index.
    void OnClickBtn();
};

// A row template: how many item widgets a row has, and the name its views are pooled under.
struct LanguageRowTemplate {
    std::string identifier;
    int itemCount = 0;
    // Builds a row with its item widgets under `parent` (the list's content), `width` wide.
    engine::Object* Build(engine::Object* parent, float width, float height) const;
};

} // namespace Language
