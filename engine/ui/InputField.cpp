/*
 * Keeps the text of an entry field and mirrors it into a text component and a placeholder. While
 * focused, Update feeds typed characters through Filter into Append. Edits change text_, then call
 * Refresh, then raise the change event, so listeners see the display already updated. Lengths are
 * counted in code points, not bytes.
 */
#include "engine/ui/InputField.h"

#include <SDL.h>

#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/render/Font.h"
#include "engine/ui/Text.h"

namespace engine::ui {

std::string InputField::Filter(const std::string& in) const {
    std::u32string cps = DecodeUtf8(in), out;
    std::u32string have = DecodeUtf8(text_);
    for (char32_t c : cps) {
        if (c == '\n' || c == '\r' || c == '\t') continue;
        bool ok = true;
        switch (type_) {
        // A minus is accepted only as the first character of an empty field.
        case ContentType::IntegerNumber: ok = (c >= '0' && c <= '9') || (c == '-' && have.empty() && out.empty()); break;
        case ContentType::DecimalNumber: {
            // Looks at the old text and the new input together, so "1.2.3" typed into an empty
            // field becomes "1.23".
            bool dot = have.find(U'.') != std::u32string::npos || out.find(U'.') != std::u32string::npos;
            ok = (c >= '0' && c <= '9') || (c == '.' && !dot) || (c == '-' && have.empty() && out.empty());
            break;
        }
        case ContentType::Alphanumeric: ok = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); break;
        default: break;
        }
        if (!ok) continue;
        // With a limit of 5 and 3 characters present, "abcd" adds "ab".
        if (limit_ > 0 && static_cast<int>(have.size() + out.size()) >= limit_) break;
        out.push_back(c);
    }
    return EncodeUtf8(out);
}

// Cuts to the limit but does not apply the content type filter.
void InputField::SetTextWithoutNotify(const std::string& t) {
    std::u32string cps = DecodeUtf8(t);
    if (limit_ > 0 && static_cast<int>(cps.size()) > limit_) cps.resize(static_cast<size_t>(limit_));
    text_ = EncodeUtf8(cps);
    Refresh();
}

void InputField::SetText(const std::string& t) {
    std::string before = text_;
    SetTextWithoutNotify(t);
    // Compared after the cut: with limit 3, setting "abcd" over "abc" raises nothing.
    if (text_ != before) onValueChanged_.Invoke(text_);
}

void InputField::Append(const std::string& utf8) {
    std::string add = Filter(utf8);
    if (add.empty()) return;
    text_ += add;
    Refresh();
    onValueChanged_.Invoke(text_);
}

void InputField::Backspace() {
    if (text_.empty()) return;
    std::u32string cps = DecodeUtf8(text_);
    // Drops a whole code point, so a multi-byte letter is never split.
    cps.pop_back();
    text_ = EncodeUtf8(cps);
    Refresh();
    onValueChanged_.Invoke(text_);
}

void InputField::Refresh() {
    if (Text* t = textComp_.Get()) {
        // Only the display is masked; text_ and the events carry the real password.
        if (type_ == ContentType::Password) t->SetText(std::string(DecodeUtf8(text_).size(), '*'));
        else t->SetText(text_);
        t->SetSupportRichText(false);
    }
    if (Text* p = placeholder_.Get()) p->SetEnabled(text_.empty());
}

void InputField::ActivateInputField() {
    // A click and a selection may both arrive; the second does nothing.
    if (!IsInteractable() || focused_) return;
    focused_ = true;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StartTextInput();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so a listener that deactivates the field again cannot raise it
    // twice.
    focused_ = false;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
    onEndEdit_.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData& e) {
    if (e.button == 0) ActivateInputField();
}
void InputField::OnSelect() { ActivateInputField(); }
void InputField::OnDeselect() { DeactivateInputField(); }
void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::Update() {
    if (!focused_) return;
    std::string typed = Input::inputString();
    if (!typed.empty()) Append(typed);
    if (Input::GetKeyDown(SDLK_BACKSPACE)) Backspace();
    // Checked last, so the end event includes this frame's typing.
    if (Input::GetKeyDown(SDLK_RETURN) || Input::GetKeyDown(SDLK_KP_ENTER)) DeactivateInputField();
}

} // namespace engine::ui
