#pragma once
// The states and move kinds of a hero, and the kinds of its sounds.
namespace Unit {

enum class StateUnit : int { IDLE = 0, RALLY = 1, ATTACK = 2, DIE = 3, MOVE = 4, SKILL = 5, NONE = 6 };
// How a move is carried out: a straight line, or along the path-finding agent.
enum class HeroMoveType : int { NOT_AI = 0, AI = 1 };
enum class MoveType : int { NORMAL = 0, FLY = 1, TELEPORT = 2, JUMP = 3 };
enum class SoundType : int {
    ATTACK = 0, ATTACK_RANGE = 1, SKILL0 = 2, SKILL1 = 3, SKILL2 = 4, SKILL3 = 5,
    TAKEDAMAGE = 6, DIE = 7, VOICE_HERO = 8, VOICE_SKILL0 = 9
};

} // namespace Unit
