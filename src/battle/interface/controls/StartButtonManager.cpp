/*
 * Creates start-wave buttons on demand and keeps them in a list indexed by gate id, with null for
 * ids not registered. A button has to be registered before it can be shown, and merging looks at
 * the buttons visible at that moment, so it belongs after the shows.
 */
#include "battle/interface/controls/StartButtonManager.h"

#include "battle/interface/controls/StartWaveButton.h"
#include "engine/core/Object.h"

engine::Ref<StartButtonManager> StartButtonManager::instance_;

StartButtonManager* StartButtonManager::Instance() { return instance_.Get(); }

void StartButtonManager::Awake() {
    instance_ = this;
    current_ = this;
}

void StartButtonManager::OnDestroy() {
    if (instance_.Get() == this) instance_.Reset();
    if (current_.Get() == this) current_.Reset();
    buttons_.clear();
}

void StartButtonManager::RegisterButton(engine::Vec3 position, int id) {
    if (id < 0) return;
    // Registering id 3 on an empty list grows it to four entries, the first three null.
    if (id >= int(buttons_.size())) buttons_.resize(size_t(id) + 1, nullptr);
    StartWaveButton*& b = buttons_[size_t(id)];
    // A gate registered again keeps its button and is just placed anew by Init.
    if (!b) {
        engine::Object* o = engine::Object::Create("start_wave_" + std::to_string(id), gameObject());
        b = o->AddComponent<StartWaveButton>();
        b->id = id;
    }
    b->Init(position, id);
    b->gameObject()->SetActive(false);
}

void StartButtonManager::ShowButton(int id, float duration) {
    if (!canShow_) return;
    if (StartWaveButton* b = GetButton(id)) {
        // Drops the gates an earlier merge added, so each showing starts from the button's own
        // gate.
        b->Gates = {id};
        b->Show(duration);
    }
}

void StartButtonManager::SortAllBtn() {
    // Entrances less than a unit apart share one button: the one with the stronger kind of
    // enemy keeps it (on a tie the later one), taking the other's gates.
    for (size_t i = 0; i < buttons_.size(); ++i)
        for (size_t j = i + 1; j < buttons_.size(); ++j) {
            StartWaveButton *a = buttons_[i], *b = buttons_[j];
            // Tested for each pair because MergeGates hides the button that gives up its gates,
            // which takes it out of the later pairs.
            if (!a || !b || !a->IsShown() || !b->IsShown()) continue;
            if (engine::Vec2::Distance(a->target.xy(), b->target.xy()) >= 1.0f) continue;
            if (int(b->EnemyIcon) >= int(a->EnemyIcon)) b->MergeGates(a);
            else a->MergeGates(b);
        }
}

void StartButtonManager::HideAllBtn() {
    // Hide withdraws an open preview and so raises the unconfirmed event; CloseAllOnConfirm clears
    // isPressed itself to avoid that.
    for (StartWaveButton* b : buttons_)
        if (b) b->Hide();
}

void StartButtonManager::CloseAllOnConfirm() {
    for (StartWaveButton* b : buttons_)
        if (b) {
            b->isPressed = false;
            b->gameObject()->SetActive(false);
        }
}

StartWaveButton* StartButtonManager::GetButton(int id) const {
    return id >= 0 && id < int(buttons_.size()) ? buttons_[size_t(id)] : nullptr;
}

std::vector<StartWaveButton*> StartButtonManager::ShownButtons() const {
    std::vector<StartWaveButton*> out;
    for (StartWaveButton* b : buttons_)
        if (b && b->IsShown()) out.push_back(b);
    return out;
}
