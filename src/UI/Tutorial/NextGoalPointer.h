#pragma once
// Once the tutorial is done, on every stage: a hand that shows the next thing to do. It points
// at the pad on offer while the gold covers what it asks, else at the place the current quest
// is worked at (the ground to hunt in, the kitchen, the stand, the desk's coins), else at the
// pad on offer, where the gold is going. It keeps out of the way while the player is busy:
// trading or paying on a pad, serving at the desk, hunting with monsters near, or already
// walking straight at it; it comes back after a moment of calm.
//
// The choice is remade a few times a second and the steady frame allocates nothing: the place
// is looked up only when the target changes.
#include <string_view>

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Reflect.h"

class QuestFlow;
class TutorialHand;
class TutorialMoudle;
namespace Engine {
class GameObject;
}

class NextGoalPointer : public Engine::Component {
public:
    // Set in the template: the hand it shows (kept hidden while there is nothing to show).
    Engine::Ref<TutorialHand> hand;
    // Seconds without being busy before the hand shows.
    float calmSeconds = 1.f;
    // Hunting counts as busy while a monster is this close.
    float monstersNear = 4.f;
    // Walking within this many degrees of the target's way counts as on the way already.
    float straightDegrees = 25.f;
    // The player serving at the desk stands this close to its serving spot.
    float servingReach = 1.f;
    // Seconds between two choices of the target.
    float lookEvery = 0.25f;

    // What it points at (the zone's root and the place's name); null when there is nothing.
    const Engine::GameObject* TargetZone() const { return _zone.Get(); }
    std::string_view TargetPlace() const { return _place; }
    Engine::Vector3 TargetPoint() const { return _point; }
    bool Shown() const;
    // Why it is hidden now while it has a target ("" while shown or with none).
    std::string_view HiddenFor() const { return _hiddenFor; }

    void LateUpdate() override;
    void Reflect(Engine::FieldVisitor& v) override;

private:
    void Choose();
    void Aim(const Engine::GameObject* zone, std::string_view place);
    // The tutorial of the stage is still running (or its introduction is up).
    bool TutorialRunning();
    // Why the player is busy now, or "".
    std::string_view Busy();
    void ShowHand(bool shown);

    Engine::Ref<Engine::GameObject> _zone;
    std::string_view _place;
    Engine::Vector3 _point{};
    Engine::Ref<TutorialMoudle> _tutorial;
    Engine::Ref<QuestFlow> _quests;
    bool _lookedForTutorial = false;
    std::string_view _hiddenFor;
    double _nextLook = 0.0;
    double _calmSince = -1.0;
    Engine::Vector3 _lastPlayer{};
    Engine::Vector2 _heading{};
    bool _seenPlayer = false;
};
