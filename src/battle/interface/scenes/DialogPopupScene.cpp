#include "battle/interface/scenes/DialogPopupScene.h"

#include <cstdlib>

#include "battle/interface/scenes/GamePlayUtils.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "foundation/core/Constants.h"
#include "foundation/localize/LocalizeUtils.h"
#include "foundation/scenes/NxSceneManager.h"
#include "foundation/widgets/ScreenWidgets.h"

namespace {
std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t i = 0; i <= s.size(); ++i)
        if (i == s.size() || s[i] == sep) {
            out.push_back(s.substr(start, i - start));
            start = i + 1;
        }
    return out;
}
int Number(const std::string& s) {
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    return end && end != s.c_str() ? int(v) : 0;
}
} // namespace

DialogComponent DialogComponent::ParseLine(const std::string& line) {
    DialogComponent c;
    auto f = Split(line, '_');
    if (f.size() < 3) return c;
    c.id = Number(f[0]);
    c.side = Number(f[1]) == 1 ? 1 : 0;
    c.text = f[2];
    return c;
}

std::vector<DialogComponent> DialogComponent::Parse(const std::string& dialog) {
    std::vector<DialogComponent> out;
    for (const std::string& line : Split(dialog, '@')) out.push_back(ParseLine(line));
    return out;
}

void DialogPopupScene::Awake() {
    NxController::Awake();
    SetIsCache(false);
    engine::Object* canvas = ScreenWidgets::Canvas(gameObject());
    auto* tap = ScreenWidgets::Button(canvas, "Tap", "", {1280, 720}, {0, 0}, {0, 0, 0, 0.35f});
    engine::Ref<DialogPopupScene> self(this);
    tap->onClick().AddListener([self] {
        if (auto* s = self.Get()) s->OnTap();
    });
    engine::Object* panel = ScreenWidgets::Panel(canvas, "Panel", {1100, 180}, {0, -240});
    portraits[0] = ScreenWidgets::Image(canvas, "Portrait0", {260, 260}, {-470, -80}, {1, 1, 1, 1});
    portraits[1] = ScreenWidgets::Image(canvas, "Portrait1", {260, 260}, {470, -80}, {1, 1, 1, 1});
    for (auto* p : portraits) {
        p->SetPreserveAspect(true);
        p->SetRaycastTarget(false);
        p->gameObject()->SetActive(false);
    }
    dialogText = ScreenWidgets::Label(panel, "Text", "", {760, 160}, {0, 0}, 26);
    auto* skip = ScreenWidgets::Button(canvas, "BtnSkip", LocalizeUtils::GetText("button/btnskip"), {140, 56}, {560, 320});
    skip->onClick().AddListener([self] {
        if (auto* s = self.Get()) s->OnSkip();
    });
}

void DialogPopupScene::OnSet(const std::any& data) {
    if (const auto* p = std::any_cast<DialogPopupData>(&data)) d = *p;
    dialog.clear();
    if (!d.Texts.empty()) {
        for (const std::string& t : d.Texts) dialog.push_back(DialogComponent::ParseLine(t));
    } else {
        dialog = DialogComponent::Parse(LocalizeUtils::GetText("tutorial/dialog_" + std::to_string(d.mapID) + "_" +
                                                                std::to_string(d.dialogID)));
    }
    counter = 0;
    isClosing = false;
    charID[0] = charID[1] = -1;
    isSaying[0] = isSaying[1] = false;
    started_ = false;
}

void DialogPopupScene::OnShow() {
    if (started_) return;
    started_ = true;
    OnTap();
}

void DialogPopupScene::OnSkip() {
    counter = int(dialog.size());
    OnTap();
}

void DialogPopupScene::OnTap() {
    if (counter >= int(dialog.size())) {
        if (isClosing) return;
        isClosing = true;
        if (dialogText) dialogText->SetText("");
        auto done = d.OnDeactive;
        bool fromGamePlay = d.IsFromGamePlay;
        if (fromGamePlay) {
            if (done) done();
        } else if (auto* s = NxSceneManager::Instance()) {
            s->Close(false, [done] {
                if (done) done();
            });
        }
        return;
    }
    const DialogComponent& line = dialog[size_t(counter)];
    int s = line.side;
    if (charID[s] != line.id) {
        charID[s] = line.id;
        if (portraits[s]) {
            portraits[s]->gameObject()->SetActive(true);
            if (line.id >= 0 && line.id < int(d.characters.size())) portraits[s]->SetSprite(d.characters[size_t(line.id)]);
        }
    }
    isSaying[s] = true;
    if (portraits[s]) portraits[s]->SetColor({1, 1, 1, 1});
    int other = (s + 1) % 2;
    if (isSaying[other]) {
        isSaying[other] = false;
        if (portraits[other]) portraits[other]->SetColor({0.55f, 0.55f, 0.55f, 1});
    }
    if (dialogText) dialogText->SetText(line.text);
    counter += 1;
}

void GamePlayUtils::ShowCutScene(std::function<void()> onDeactive, bool fromGamePlay) {
    DialogPopupData data;
    for (int i = 0; i < Constants::NUMBER_DIALOG_MAP_39; ++i)
        data.Texts.push_back(LocalizeUtils::GetText("tutorial/dialog_39_" + std::to_string(i)));
    data.IsFromGamePlay = fromGamePlay;
    data.OnDeactive = std::move(onDeactive);
    if (auto* s = NxSceneManager::Instance()) s->PopUp("DialogEndGamePopupScene", data);
}
