#include "foundation/localize/ScreenRelabel.h"

#include <array>
#include <unordered_map>
#include <vector>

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

// The terms read last, newest last: a text set to one of them was made from that term (a screen
// sets a label right after reading its term). A text that matches none (a player's name, a
// number) has no key and is never relabelled, even where it reads like a term.
struct Read {
    std::string key, text;
};
constexpr size_t kRecent = 16;
struct Recent {
    std::array<Read, kRecent> reads;
    size_t next = 0;
};
Recent& Reads() {
    static Recent r;
    return r;
}

// The key each text was set from and the text it was set to.
struct Kept {
    engine::Ref<engine::ui::Text> text;
    std::string key, shown;
};
std::unordered_map<const engine::ui::Text*, Kept>& KeptKeys() {
    static std::unordered_map<const engine::ui::Text*, Kept> kept;
    return kept;
}
// Texts gone since are forgotten (their address may serve a new text).
void ForgetGone() {
    auto& kept = KeptKeys();
    for (auto it = kept.begin(); it != kept.end();)
        it = it->second.text.Get() == it->first ? std::next(it) : kept.erase(it);
}

void Note(engine::ui::Text& text) {
    auto& kept = KeptKeys();
    const Recent& r = Reads();
    for (size_t i = 1; i <= kRecent; ++i) {
        const Read& read = r.reads[(r.next + kRecent - i) % kRecent];
        if (read.key.empty() || read.text != text.text()) continue;
        if (kept.size() > 4096) ForgetGone();
        kept[&text] = Kept{engine::Ref<engine::ui::Text>(&text), read.key, read.text};
        return;
    }
    kept.erase(&text);
}
} // namespace

void ScreenRelabel::Produced(std::string_view key, const std::string& text) {
    if (text.empty()) return;
    Recent& r = Reads();
    r.reads[r.next] = Read{std::string(key), text};
    r.next = (r.next + 1) % kRecent;
}

void ScreenRelabel::Install() {
    ShownCode() = LocalizePackage::CurrentLanguageCode();
    engine::ui::Text::onTextSet = &Note;
    AddOnce(EventManager::OnLanguageChange, EventManager::NoParamEvent::Handler(&ScreenRelabel::OnLanguageChange));
}

void ScreenRelabel::Uninstall() {
    engine::ui::Text::onTextSet = nullptr;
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

int ScreenRelabel::Relabel(const std::string&) {
    engine::Runtime* rt = engine::Runtime::Current();
    if (!rt) return 0;
    ForgetGone();
    // The keys are taken first: setting a text notes its key again.
    std::vector<std::pair<engine::ui::Text*, std::string>> texts;
    for (engine::ui::Text* text : rt->FindObjectsOfType<engine::ui::Text>(true)) {
        auto& kept = KeptKeys();
        // Only a text that still shows what it was set from keeps its key.
        if (auto k = kept.find(text); k != kept.end() && k->second.shown == text->text()) texts.emplace_back(text, k->second.key);
    }
    int changed = 0;
    for (auto& [text, key] : texts) {
        std::string now = LocalizeUtils::GetText(key);
        if (now.empty() || now == key) continue;
        if (now == text->text()) {
            KeptKeys()[text] = Kept{engine::Ref<engine::ui::Text>(text), key, now};
            continue;
        }
        text->SetText(now);
        // Set straight from its term: the key stays whatever the recent reads hold.
        KeptKeys()[text] = Kept{engine::Ref<engine::ui::Text>(text), key, now};
        ++changed;
    }
    return changed;
}
