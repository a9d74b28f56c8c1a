#include "battle/towers/common/TowerFigure.h"

#include "battle/core/effects/visual/ShotLook.h"
#include "battle/towers/BaseTower.h"
#include "battle/towers/common/ShooterTower.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/render/ArtResolver.h"
#include "engine/render/SpriteRenderer.h"

namespace {
constexpr int MAGE = 2, GOLEM = 3;

engine::SpriteRenderer* FigureRenderer(engine::Object* o) {
    return o ? o->GetComponent<engine::SpriteRenderer>() : nullptr;
}
} // namespace

TowerFigure* TowerFigure::Attach(BaseTower* tower) {
    if (!tower || !tower->gameObject()) return nullptr;
    engine::Object* o = tower->gameObject();
    if (auto* f = o->GetComponent<TowerFigure>()) return f;
    auto* sr = FigureRenderer(o);
    if (!sr || sr->sprite().empty()) return nullptr;
    auto* f = o->AddComponent<TowerFigure>();
    f->still_ = sr->sprite();
    f->shown_ = f->still_;
    return f;
}

std::string TowerFigure::ShotSprite(const BaseTower* tower) {
    return "Shots/tower_" + std::to_string(tower->id) + "_" + std::to_string(tower->level) + "_" +
           std::to_string(tower->level == 3 ? tower->branch : 0);
}

void TowerFigure::ShowShot(BaseTower* tower, BaseUnit* target) {
    if (!tower || !target || (tower->id != MAGE && tower->id != GOLEM)) return;
    auto* shooter = dynamic_cast<ShooterTower*>(tower);
    if (!shooter) return;
    const std::string sprite = ShotSprite(tower);
    const engine::Vec3 from = tower->Position() + shooter->firePoint;
    if (tower->id == MAGE) {
        ShotLook::Launch(sprite, from, target, SHOT_TIME);
    } else if (ShotLook* rock = ShotLook::Launch(sprite, from, target, ROCK_TIME, ROCK_ARC)) {
        rock->turns = tower->level == 3 && tower->branch == 0;  // the magnetic golem's spikes turn
    }
}

void TowerFigure::LookUp() {
    // While the object's components stay as they were at the last look, the two kept are still
    // the ones a look would keep (a component marked for removal or freed changes the number).
    const uint32_t now = gameObject()->componentsVersion();
    if (now == lookedAt_) return;
    towerNow_ = Tower();
    rendererNow_ = Renderer();
    lookedAt_ = now;
}

BaseTower* TowerFigure::Tower() {
    BaseTower* t = tower_.Get();
    if (!t || t->destroyPending()) {
        t = gameObject()->GetComponent<BaseTower>();
        tower_ = t;
    }
    return t;
}

engine::SpriteRenderer* TowerFigure::Renderer() {
    engine::SpriteRenderer* sr = renderer_.Get();
    if (!sr || sr->destroyPending()) {
        sr = FigureRenderer(gameObject());
        renderer_ = sr;
    }
    return sr;
}

bool TowerFigure::FacesRight() const {
    auto* sr = FigureRenderer(gameObject());
    return sr && sr->flipX();
}

void TowerFigure::Show(const std::string& sprite) {
    if (&sprite == shownName_) return;  // the same kept name as last frame
    shownName_ = &sprite;
    if (sprite == shown_) return;
    shown_ = sprite;
    LookUp();
    if (auto* sr = rendererNow_) sr->SetSprite(sprite);
}

void TowerFigure::Update() {
    LookUp();
    auto* tower = towerNow_;
    auto* sr = rendererNow_;
    if (!tower || !sr) return;
    // A stunned or frozen figure holds its pose.
    if (tower->isStun()) return;
    const float dt = engine::Time::deltaTime();
    if (attackFrames_ < 0) {
        // The frames' names are made once: the figure changes its picture many times a second.
        attackFrames_ = engine::ArtResolver::FrameCount(still_ + "/attack");
        idleFrames_ = engine::ArtResolver::FrameCount(still_ + "/idle");
        for (int i = 0; i < attackFrames_; ++i) attackNames_.push_back(still_ + "/attack_" + std::to_string(i));
        for (int i = 0; i < idleFrames_; ++i) idleNames_.push_back(still_ + "/idle_" + std::to_string(i));
    }
    if (BaseUnit* t = tower->target.Get(); t && t->gameObject() && t->gameObject()->activeInHierarchy())
        sr->SetFlipX(t->Position().x > tower->Position().x);
    if (castFor_ != tower) {  // the cast is looked at again only for another tower component
        isShooter_ = dynamic_cast<ShooterTower*>(tower) != nullptr;
        castFor_ = tower;
    }
    if (auto* shooter = isShooter_ ? static_cast<ShooterTower*>(tower) : nullptr) {
        // The attack frames start with a begun shot (its release comes within them); a shot of a
        // skill, which waits for no release, starts them itself.
        const bool begun = lastAttacks_ >= 0 && shooter->attacksBegun > lastAttacks_;
        const bool skillShot = lastShots_ >= 0 && shooter->shots > lastShots_ && attackLeft_ <= 0;
        if (begun || skillShot) {
            attackLeft_ = ATTACK_TIME;
            clock_ = 0;
        }
        lastShots_ = shooter->shots;
        lastAttacks_ = shooter->attacksBegun;
    }
    clock_ += dt;
    if (attackLeft_ > 0) {
        attackLeft_ -= dt;
        const int n = attackFrames_;
        if (n > 1) {
            const int frame = std::min(n - 1, int(clock_ / ATTACK_TIME * float(n)));
            Show(attackNames_[size_t(std::max(0, frame))]);
            return;
        }
    }
    const int idle = idleFrames_;
    if (idle > 1) Show(idleNames_[size_t(std::max(0, int(clock_ / IDLE_FRAME_TIME) % idle))]);
    else Show(still_);
}
