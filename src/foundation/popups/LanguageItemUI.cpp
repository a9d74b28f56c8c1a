/*
 * Fills the rows of the picker's list and builds them from code. SetData on a row hands each code
 * to one item widget, which looks up its picture and name and then decides how to lay them out. A
 * press travels the other way: the item calls its OnClick with its own index, the row moves the
 * glow and passes the index on through OnSelect. The items share one table of language names, held
 * in a function-local slot and loaded when first asked for.
 */
#include "foundation/popups/LanguageItemUI.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/render/Texture.h"
#include "engine/ui/Text.h"
#include "foundation/widgets/BaseButtonUI.h"
#include "foundation/util/DeviceUtils.h"
#include "foundation/localize/LanguageSettings.h"
#include "foundation/util/PrefabPathUtils.h"
#include "foundation/widgets/ScreenWidgets.h"

using engine::Object;

namespace Language {

namespace {
// The slot is empty until the first LanguageTable() call or a SetLanguageTable(). An empty slot
// means "not loaded yet", which differs from a loaded table with no entries: the latter is not
// loaded again.
std::optional<std::vector<LanguageData>>& TableSlot() {
    static std::optional<std::vector<LanguageData>> table;
    return table;
}

std::string Lower(std::string s) {
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char can hold for bytes above 127.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The language whose flag is the country's, by the language-to-country table.
std::optional<std::string> LanguageOfCountry(const std::string& countryCode) {
    // The table runs from language to country, so the reverse lookup is a linear scan. If two
    // languages share a country, the one that comes first in iteration order wins.
    for (const auto& [language, country] : CountryConstants::LanguageCountryCodes())
        if (country == countryCode) return language;
    return std::nullopt;
}
} // namespace

// ---------------------------------------------------------------- item

const std::vector<LanguageData>& LanguageItemItemUI::LanguageTable() {
    // Returns a reference into the slot. Do not hold it across SetLanguageTable() or
    // ResetLanguageTable(), which replace or destroy what it refers to.
    auto& slot = TableSlot();
    if (!slot) slot = LoadLanguageTable();
    return *slot;
}

void LanguageItemItemUI::SetLanguageTable(std::vector<LanguageData> table) { TableSlot() = std::move(table); }

// Emptying the slot makes the next LanguageTable() call load the table again.
void LanguageItemItemUI::ResetLanguageTable() { TableSlot().reset(); }

// For a language item, index must be the numeric language value, because it picks the icon and is
// compared with the current language. For a country item it is the position in the picker's list.
void LanguageItemItemUI::Init(const std::string& countryCode, int index, ImageType imgType, std::function<void(int)> onClick) {
    _index = index;
    // Must be set before the calls below: ShowSlectState and ShowFlagOrName both branch on
    // _imgType.
    _imgType = imgType;
    OnClick = std::move(onClick);
    switch (imgType) {
    case ImageType::Language: {
        if (auto* flag = _flagImage.Get()) flag->SetSprite(PathUtils::LanguageIcon(index));
        if (auto language = LanguageOfCountry(countryCode)) {
            if (auto name = LanguageDisplayName(LanguageTable(), *language))
                if (auto* title = _titleText.Get()) title->SetText(*name);
        }
        // Sets the glow from the language in force, so a recycled item does not keep the glow of
        // the row it showed before.
        ShowSlectState(static_cast<int>(LanguageSettings::CurrentLanguage()));
        break;
    }
    case ImageType::None:
        // Country pictures are looked up by the lower-case code, so "VN" and "vn" lead to the same
        // path.
        if (auto* flag = _flagImage.Get()) flag->SetSprite(PathUtils::CountryImagePath(Lower(countryCode)));
        break;
    }
    // Comes last because it inspects the sprite that the switch has just assigned.
    ShowFlagOrName(countryCode);
}

void LanguageItemItemUI::ShowFlagOrName(const std::string& countryCode) {
    // A flag shows only as a real picture: a generated stand-in would show a shape and its path.
    engine::ui::Image* flag = _flagImage.Get();
    // The order of the tests matters: the texture is only asked for once the image exists and has
    // a sprite name.
    const bool hasFlag = flag && !flag->sprite().empty() && !flag->texture()->placeholder();
    if (flag) flag->gameObject()->SetActive(hasFlag);
    engine::ui::Text* title = _titleText.Get();
    if (!title) return;
    title->rectTransform()->SetAnchoredPosition(hasFlag ? titleUnderFlag : engine::Vec2{0, 0});
    // The title is smaller when it shares the item with a flag, and larger when it stands alone in
    // the middle.
    title->SetFontSize(hasFlag ? 22 : 28);
    // A country without its flag is named by its code, the one name this layer knows.
    if (_imgType == ImageType::None) {
        std::string code = countryCode;
        std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        // A country with a picture gets an empty title, which also clears the code left by an
        // earlier use of the item. Language items never reach this line and keep the name set in
        // Init.
        title->SetText(hasFlag ? "" : code);
    }
}

void LanguageItemItemUI::ShowSlectState(int index) {
    if (_imgType != ImageType::Language) return;
    // Handles both directions: the item whose index matches lights up and the others go dark.
    if (Object* glow = _selectGlow.Get()) glow->SetActive(index == _index);
}

void LanguageItemItemUI::Select() {
    if (OnClick) OnClick(_index);
}

// ---------------------------------------------------------------- row

void LanguageItemUI::SetData(const std::vector<std::string>& countryCodes, int index, int numberIndex, ImageType imgType,
                             std::function<void(int)> action) {
    // index is the row's position in the list and numberIndex the number of codes per full row;
    // together they give each item its index below.
    rowIndex = index;
    numberRowIndex = numberIndex;
    OnSelect = std::move(action);
    if (countryCodes.size() > listUI.size()) {
        // The template cannot show the row: it stays empty rather than cut.
        for (auto& item : listUI)
            if (auto* i = item.Get()) i->gameObject()->SetActive(false);
        return;
    }
    for (size_t j = 0; j < listUI.size(); ++j) {
        LanguageItemItemUI* item = listUI[j].Get();
        if (!item) continue;
        if (j < countryCodes.size()) {
            item->gameObject()->SetActive(true);
            // Turns row and column into a position in the whole list. With 4 per row, item 3 of
            // row 2 gets 2 * 4 + 3 = 11. numberIndex must be the full row length even for a short
            // last row, or the indices would shift.
            item->Init(countryCodes[j], index * numberIndex + static_cast<int>(j), imgType,
                       [row = engine::Ref<LanguageItemUI>(this)](int i) {
                           // The lambda holds a Ref instead of a bare pointer, so a press that
                           // arrives after the row is destroyed does nothing.
                           if (auto* r = row.Get()) r->OnClickBtn(i);
                       });
        } else {
            // A last row with fewer codes than widgets hides the rest; line-up is kept because
            // widget j always shows code j.
            item->gameObject()->SetActive(false);
        }
    }
}

void LanguageItemUI::OnClickBtn(int index) {
    // Only the items of this row are updated here. The glow moves before OnSelect runs, since that
    // callback may close the picker.
    for (auto& item : listUI)
        if (auto* i = item.Get()) i->ShowSlectState(index);
    if (OnSelect) OnSelect(index);
}

void LanguageItemUI::OnClickBtn() {
    if (OnSelect) OnSelect(rowIndex);
}

// ---------------------------------------------------------------- template

Object* LanguageRowTemplate::Build(Object* parent, float width, float height) const {
    Object* rowObject = Object::Create("Row", parent);
    engine::ui::RectTransform::Of(rowObject)->Set({0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, height});
    auto* row = rowObject->AddComponent<LanguageItemUI>();
    // A negative itemCount counts as zero, and zero gives a row without items; the next line then
    // avoids dividing by it.
    const int n = std::max(itemCount, 0);
    const float cell = n > 0 ? width / static_cast<float>(n) : width;
    const float itemW = cell - 10, itemH = height - 10;
    for (int j = 0; j < n; ++j) {
        // Centres the items around x = 0. For 4 items in a width of 860 a cell is 215, so the
        // items stand at -322.5, -107.5, 107.5 and 322.5.
        const float x = (static_cast<float>(j) - static_cast<float>(n - 1) / 2.0f) * cell;
        Object* o = ScreenWidgets::Panel(rowObject, "Item" + std::to_string(j), {itemW, itemH}, {x, 0},
                                         {0.18f, 0.2f, 0.28f, 1});
        auto* button = o->AddComponent<engine::ui::Button>();
        button->SetTargetGraphic(o->GetComponent<engine::ui::Image>());
        auto* glow = ScreenWidgets::Image(o, "Glow", {itemW, itemH}, {0, 0}, {1.0f, 0.85f, 0.3f, 0.45f});
        // Glow, flag and title lie over the item's button; the two images ignore raycasts so that
        // a press reaches the button.
        glow->SetRaycastTarget(false);
        glow->gameObject()->SetActive(false);
        // The flag takes 55% of the item's height unless the item is too narrow for it. A language
        // item of 205 by 120 gets min(66, 123) = 66, so the flag is 99 by 66.
        const float flagH = std::min(itemH * 0.55f, itemW * 0.6f);
        auto* flag = ScreenWidgets::Image(o, "Flag", {flagH * 1.5f, flagH}, {0, itemH * 0.15f}, {1, 1, 1, 1});
        flag->SetRaycastTarget(false);
        flag->SetPreserveAspect(true);
        auto* title = ScreenWidgets::Label(o, "Title", "", {itemW - 6, itemH * 0.3f}, {0, -itemH * 0.32f}, 22);
        auto* item = o->AddComponent<LanguageItemItemUI>();
        item->_flagImage = flag;
        item->_titleText = title;
        // Has to equal the position given to the title label above, because ShowFlagOrName moves
        // the title back to it whenever a flag is shown.
        item->titleUnderFlag = {0, -itemH * 0.32f};
        item->_selectGlow = glow->gameObject();
        o->AddComponent<BaseButtonUI>()->SetData(NoParamCallback::Bind(item, &LanguageItemItemUI::OnChooseLanguageButtonClick));
        // The order of insertion is the column order that SetData relies on.
        row->listUI.emplace_back(item);
    }
    return rowObject;
}

} // namespace Language
