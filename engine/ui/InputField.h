#pragma once
// A one-line text entry: a tap focuses it, typed text (engine/input) is appended, Backspace
// deletes, Return ends the edit. The placeholder shows while the text is empty.
#include <string>

#include "engine/core/Handle.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class Text;

enum class ContentType { Standard = 0, IntegerNumber = 1, DecimalNumber = 2, Alphanumeric = 3, Password = 4 };

class InputField : public Selectable, public IPointerClickHandler, public ISelectHandler, public IDeselectHandler {
public:
    const std::string& text() const { return text_; }
    void SetText(const std::string& t);
    void SetTextWithoutNotify(const std::string& t);
    int characterLimit() const { return limit_; }
    void SetCharacterLimit(int l) { limit_ = l < 0 ? 0 : l; }
    ContentType contentType() const { return type_; }
    void SetContentType(ContentType t) { type_ = t; }
    Text* textComponent() const { return textComp_.Get(); }
    void SetTextComponent(Text* t) { textComp_ = t; Refresh(); }
    Text* placeholder() const { return placeholder_.Get(); }
    void SetPlaceholder(Text* t) { placeholder_ = t; Refresh(); }
    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();
    // Types text as the keyboard would (filtered by the content type and the limit).
    void Append(const std::string& utf8);
    void Backspace();
    UIEvent<const std::string&>& onValueChanged() { return onValueChanged_; }
    UIEvent<const std::string&>& onEndEdit() { return onEndEdit_; }

    void OnPointerClick(PointerEventData& e) override;
    void OnSelect() override;
    void OnDeselect() override;
    void Update() override;
    void OnDisable() override;

private:
    void Refresh();
    std::string Filter(const std::string& in) const;
    std::string text_;
    int limit_ = 0;
    ContentType type_ = ContentType::Standard;
    Ref<Text> textComp_, placeholder_;
    bool focused_ = false;
    UIEvent<const std::string&> onValueChanged_, onEndEdit_;
};

} // namespace engine::ui
