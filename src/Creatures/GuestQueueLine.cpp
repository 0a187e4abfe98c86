#include "Creatures/GuestQueueLine.h"

#include "Buildings/BuildingZone.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Navigation/NavMesh.h"

namespace GuestQueueLine {

namespace {
// A spot counts as on the ground when the walkable mesh comes this close to it.
constexpr float OnGroundTolerance = 0.3f;

bool OnGround(Engine::Vector3 p) {
    Engine::NavMeshHit hit;
    return Engine::NavMesh::SamplePosition(p, hit, OnGroundTolerance, Engine::NavMesh::AllAreas);
}

Engine::Vector2 Turned(Engine::Vector2 v, bool left) { return left ? Engine::Vector2{-v.y, v.x} : Engine::Vector2{v.y, -v.x}; }
}  // namespace

void Slots(const BuildingZone& desk, std::vector<Engine::Vector3>& slots) {
    slots.clear();
    if (const Engine::Transform* marks = desk.Transform()->Find(QueueObject))
        for (const Engine::Transform* mark : marks->Children()) slots.push_back(mark->Position());
    if (slots.empty()) {
        const Engine::Transform* front = desk.TradeZoneNpcTransform();
        slots.push_back(front ? front->Position() : desk.Transform()->Position());
    }
    Engine::Vector2 step{0.f, -Spacing};
    if (slots.size() >= 2) step = Engine::Vector2(slots.back()) - Engine::Vector2(slots[slots.size() - 2]);
    if (!(step.SqrMagnitude() > 1e-4f)) step = {0.f, -Spacing};
    while (static_cast<int>(slots.size()) < SlotCount) {
        const Engine::Vector3 last = slots.back();
        Engine::Vector3 next = last + Engine::Vector3(step.x, step.y, 0.f);
        if (!OnGround(next)) {
            // The ground ends: the line turns to whichever side has room, and keeps going that way.
            for (bool left : {true, false}) {
                const Engine::Vector2 turned = Turned(step, left);
                const Engine::Vector3 aside = last + Engine::Vector3(turned.x, turned.y, 0.f);
                if (OnGround(aside)) {
                    step = turned;
                    next = aside;
                    break;
                }
            }
        }
        // Nowhere to go: the rest wait together at the end.
        slots.push_back(OnGround(next) ? next : last);
    }
}

}  // namespace GuestQueueLine
