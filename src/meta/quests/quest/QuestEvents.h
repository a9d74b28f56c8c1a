#pragma once
// The quest kinds' way onto the app-wide dispatcher: listen (removed first, so never twice),
// stop listening, and post. Without a dispatcher nothing is heard and nothing is posted.
#include <any>

#include "foundation/events/EventDispatcher.h"
#include "foundation/events/EventManager.h"

namespace QuestEvents {
using Listener = EventDispatcher::Listener;
void Listen(EventID id, const Listener& listener);
void Unlisten(EventID id, const Listener& listener);
void Post(EventID id, const std::any& param = {});
// The payload as a whole number, when it is one.
bool AsInt(const std::any& param, int& out);
} // namespace QuestEvents

// The handler types of the app's typed events that the quest kinds subscribe to.
namespace QuestHandlers {
using NoParam = EventManager::NoParamEvent::Handler;
using Game = EventManager::GameEvent::Handler;
using Combat = EventManager::CombatEvent::Handler;
using Tower = EventManager::TowerEvent::Handler;
using UnitH = EventManager::UnitEvent::Handler;
using Enemy = EventManager::EnemyEvent::Handler;
using IntH = EventManager::IntEvent::Handler;
using Quest0 = EventManager::EventQuest0::Handler;
using Quest1 = EventManager::EventQuest1::Handler;
using Equip = EventManager::RuneEquipEvent::Handler;
} // namespace QuestHandlers
