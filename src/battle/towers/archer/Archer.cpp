/*
 * Turns an archer to its target, decides which kind of shot comes next and starts the matching
 * clip. The choice is made when the attack begins and handed to Play, while the arrow itself
 * leaves later, on the clip's release event. Passive rolls need the owning archer tower and its
 * skill 0; without them the shot is a normal one. The volley goes its own way: the tower starts
 * and stops it, and learns from the result whether a clip is running.
 */
#include "battle/towers/archer/Archer.h"

#include <cmath>

#include "battle/core/TemplateReads.h"
#include "battle/towers/archer/ArcherSkills.h"
#include "battle/towers/archer/ArcherTower.h"
#include "engine/anim/Animator.h"
#include "foundation/core/SoundManager.h"

void Archer::ReadFields(const nlohmann::json& fields) {
    ShotFigure::ReadFields(fields);
    int race = int(myRace);
    TemplateReads::Read(fields, "myRace", race, "a_d_point", a_d_point, "a_u_point", a_u_point, "timeFly", timeFly);
    // A race outside 0 to 3 is ignored and the current one stays, so the cast never yields an
    // unlisted value.
    if (race >= 0 && race <= 3) myRace = ElfRace(race);
}

void Archer::Awake() { ShotFigure::Awake(); }

void Archer::AimFirePoint(bool upward) { firePoint = upward ? a_u_point : a_d_point; }

void Archer::Face(BaseUnit* t) {
    tempTarget = t;
    const engine::Vec3 d = t->Position() - Position();
    // The angle is in degrees. A target at offset (1, -1) gives -45: flipped and down. One at (-1,
    // 1) gives 135: neither. A level target on the right gives 0, which counts as down.
    const float a = std::atan2(d.y, d.x) * 57.29578f;
    SetFlip(a > -90 && a <= 90);
    down_ = a <= 0;
    SetAnimBool("down", down_);
}

void Archer::BeginAttack(BaseUnit* t) {
    if (!t) return;
    if (auto* sound = SoundManager::Instance()) sound->PlayArcherCast();
    Face(t);
    auto* tower = dynamic_cast<ArcherTower*>(Tower());
    // Stays -1 unless SkillAt finds the skill and writes its level.
    int level = -1;
    bool dead = false, sleep = false;
    switch (myRace) {
    case ElfRace::HIGH_ELF:
        if (auto* s = tower ? SkillAt<DamageIgnoreAmor>(*tower, 0, &level) : nullptr) dead = s->RollDeadShot(level);
        break;
    case ElfRace::NIGHT_ELF:
        if (auto* s = tower ? SkillAt<SleepArrowSkill>(*tower, 0, &level) : nullptr) sleep = s->RollSleepShot(level);
        break;
    case ElfRace::HUNTER_MOON: {
        auto* hunter = dynamic_cast<HunterOfTheMoonArcherTower*>(tower);
        auto* s = hunter ? SkillAt<HunterExplodeArrowSkill>(*hunter, 0, &level) : nullptr;
        // The chance grows with the number of active archer towers. A success returns at once, so
        // the normal attack clip is not triggered as well.
        if (s && level >= 0 && s->CheckCanAffect(level, hunter->GetNumberArcherActive())) {
            AimFirePoint(false);
            Play(SKILL0, Shot::EXPLODE);
            return;
        }
        break;
    }
    case ElfRace::WOOD_ELF: break;
    }
    // Both flags are written on each normal attack, so a special shot does not leave its flag set
    // for the next one.
    SetAnimBool("dead", dead);
    SetAnimBool("sleep", sleep);
    AimFirePoint(!down_ && !dead && !sleep);
    Play(ATTACK, dead ? Shot::DEAD : sleep ? Shot::SLEEP : Shot::NORMAL);
}

void Archer::BeginExplodeAttack(BaseUnit* t) {
    if (!t) return;
    Face(t);
    AimFirePoint(false);
    Play(SKILL0, Shot::EXPLODE);
}

bool Archer::BeginVolley(BaseUnit* t, float perSecond) {
    tempTarget = t;
    // The side is judged from the tower's position, not the archer's own, so archers of one tower
    // face the same way.
    if (ShooterTower* tower = Tower(); t && tower) SetFlip(t->Position().x > tower->Position().x);
    AimFirePoint(false);
    // A rate of zero or less falls back to 1, which keeps the clip from standing still.
    if (auto* a = myAnim.Get(); a && a->HasParameter(engine::Animator::StringToHash("skill_speed")))
        a->SetFloat("skill_speed", perSecond > 0 ? perSecond : 1.0f);
    // Counted even when no clip can play and false is returned.
    ++begun;
    // Without the volley clip the tower times the arrows itself.
    auto* a = myAnim.Get();
    if (!a || !a->isActiveAndEnabled() || !a->HasParameter(engine::Animator::StringToHash(SKILL))) return false;
    a->SetTrigger(SKILL);
    return true;
}

void Archer::StopVolley() {
    if (auto* a = myAnim.Get(); a && a->isActiveAndEnabled() && a->HasParameter(engine::Animator::StringToHash(IDLE)))
        a->SetTrigger(IDLE);
}

void HunterMoonArcher::Awake() {
    Archer::Awake();
    // Ties the clip's event name to the release of the explosive shot; the name must match the one
    // in the clip.
    OnMessage("HunterMoonAOEAttack", [this] { Release(Shot::EXPLODE); });
}
