/*
 * Keeps one bridge pointer, not owned, in each world's state, so Current's answer depends on which
 * world is current.
 */
#include "Engine/Platform/AdBridge.h"

#include "Engine/Core/World.h"

namespace Engine {

namespace {
struct AdBridgeSlot {
    IAdBridge* bridge = nullptr;
};
}  // namespace

IAdBridge* AdBridge::Current() {
    World* world = World::CurrentOrNull();
    return world ? world->State<AdBridgeSlot>().bridge : nullptr;
}

void AdBridge::Set(World& world, IAdBridge* bridge) { world.State<AdBridgeSlot>().bridge = bridge; }

}  // namespace Engine
