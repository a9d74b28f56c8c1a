#include "foundation/localize/ScreenRelabel.h"

#include <unordered_map>

#include "engine/core/Runtime.h"
#include "engine/ui/Text.h"
#include "foundation/core/Log.h"
#include "foundation/events/AddOnce.h"
#include "foundation/events/EventManager.h"
#include "foundation/localize/LocalizePackage.h"
#include "foundation/localize/LocalizeUtils.h"

namespace {
// The language the built screens show.
std::string& ShownCode() {
    static std::string code;
    return code;
}

// What each key read as in `code` (its own text, else the English one), mapped back to the key.
// Where two keys read alike the smaller key stands, so that the choice never depends on order.
std::unordered_map<std::string, std::string> KeysByText(const std::string& code) {
    std::unordered_map<std::string, std::string> out;
    const auto add = [&out](const std::string& key, const std::string& text) {
        if (text.empty()) return;
        auto [it, fresh] = out.emplace(text, key);
        if (!fresh && key < it->second) it->second = key;
    };
    const LocalizePackage::Terms& own = LocalizePackage::TermsOf(code);
    const LocalizePackage::Terms& english = LocalizePackage::TermsOf(std::string(LocalizePackage::FALLBACK_LANGUAGE));
    for (const auto& [key, text] : own) add(key, text);
    for (const auto& [key, text] : english) {
        auto it = own.find(key);
        if (it == own.end() || it->second.empty()) add(key, text);
    }
    return out;
}
} // namespace

void ScreenRelabel::Install() {
    ShownCode() = LocalizePackage::CurrentLanguageCode();
    AddOnce(EventManager::OnLanguageChange, EventManager::NoParamEvent::Handler(&ScreenRelabel::OnLanguageChange));
}

void ScreenRelabel::Uninstall() {
    EventManager::OnLanguageChange.Remove(EventManager::NoParamEvent::Handler(&ScreenRelabel::OnLanguageChange));
}

void ScreenRelabel::OnLanguageChange() {
    const std::string from = ShownCode();
    ShownCode() = LocalizePackage::CurrentLanguageCode();
    if (from.empty() || from == ShownCode()) return;
    const int changed = Relabel(from);
    Log::Info("[Localize] " + std::to_string(changed) + " texts of the open screens relabelled from " + from + " to " +
              ShownCode());
}

int ScreenRelabel::Relabel(const std::string& fromCode) {
    engine::Runtime* rt = engine::Runtime::Current();
    if (!rt) return 0;
    const auto keys = KeysByText(fromCode);
    int changed = 0;
    for (engine::ui::Text* text : rt->FindObjectsOfType<engine::ui::Text>(true)) {
        auto it = keys.find(text->text());
        if (it == keys.end()) continue;
        std::string now = LocalizeUtils::GetText(it->second);
        if (now.empty() || now == text->text()) continue;
        text->SetText(std::move(now));
        ++changed;
    }
    return changed;
}
