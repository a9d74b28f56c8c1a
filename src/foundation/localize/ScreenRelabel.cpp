#include "foundation/localize/ScreenRelabel.h"

#include <unordered_map>

#include "engine/core/Handle.h"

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
// The key each relabelled text was given and the text it was set to: a text that still shows what
// the relabel set keeps its key on the next change, so two keys that read alike in one language
// never trade places on the way back.
struct Kept {
    engine::Ref<engine::ui::Text> text;
    std::string key, shown;
};
std::unordered_map<const engine::ui::Text*, Kept>& KeptKeys() {
    static std::unordered_map<const engine::ui::Text*, Kept> kept;
    return kept;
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
    auto& kept = KeptKeys();
    // Texts gone since the last change are forgotten (their address may serve a new text).
    for (auto it = kept.begin(); it != kept.end();)
        it = it->second.text.Get() == it->first ? std::next(it) : kept.erase(it);
    const auto keys = KeysByText(fromCode);
    int changed = 0;
    for (engine::ui::Text* text : rt->FindObjectsOfType<engine::ui::Text>(true)) {
        std::string key;
        if (auto k = kept.find(text); k != kept.end() && k->second.shown == text->text()) {
            key = k->second.key;
        } else {
            auto it = keys.find(text->text());
            if (it == keys.end()) continue;
            key = it->second;
        }
        std::string now = LocalizeUtils::GetText(key);
        if (now.empty()) continue;
        kept[text] = Kept{engine::Ref<engine::ui::Text>(text), key, now};
        if (now == text->text()) continue;
        text->SetText(std::move(now));
        ++changed;
    }
    return changed;
}
