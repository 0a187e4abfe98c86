#pragma once
// The weapon's strike. Switched on, it strikes at once and then every AttackDelay seconds:
// every collider on the target layers in an upright box of its collider's size around its
// object (at most 50 of them) that carries the tag "Monster" and can take damage is hit with
// the wielder's Damage; each one that survives raises OnHitSuccessful. The weapon's closing
// animation ends with the event "OnAnimationEvent", which this component hears on the
// animator's object and passes on as OnInvokeAnimationEvent.
//
// The box collider only lends the strike its size: it is kept disabled, so it never touches a
// zone, which would count as the player touching it.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "Creatures/Battle/IAttackTrigger.h"
#include "Engine/Animation/AnimationTargets.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Layers.h"
#include "Engine/Core/Object.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Routines/RoutineScheduler.h"

namespace Engine {
class Animator;
class BoxCollider2D;
class Collider2D;
}  // namespace Engine

class AttackTrigger : public Engine::Component, public IAttackTrigger, public Engine::IAnimationEventReceiver {
public:
    static constexpr int TargetsBufferSize = 50;
    static constexpr const char* targetTag = "Monster";
    // The name of the closing animation's event.
    static constexpr const char* AnimationEventName = "OnAnimationEvent";

    void RegisterReference(const IBattleProperty* battleProperty, Engine::LayerMask targetLayerMask,
                           const std::vector<EBattleTag>& targetTags,
                           std::function<void()> handleOnInvokeAnimationEvent) override;
    void Initialize(bool value) override;
    Engine::Event<>& OnHitSuccessful() override { return _onHitSuccessful; }

    // The closing animation's end.
    void OnAnimationEvent();
    void OnAnimationEvent(const std::string& name) override;

    // One strike of everything in the box, now.
    void AttackAllTargetsInRange();

    bool AttackFlag() const { return _attackFlag; }
    Engine::RoutineHandle AttackRoutine() const { return _attackRoutine; }
    Engine::Animator* Animator() const { return animator.Get(); }
    Engine::LayerMask TargetLayerMask() const { return _targetLayerMask; }
    Engine::Event<>& OnInvokeAnimationEvent() { return _onInvokeAnimationEvent; }

    void Reflect(Engine::FieldVisitor& v) override;

    Engine::Ref<Engine::Animator> animator;

private:
    static Engine::Routine StrikeRoutine(Engine::Ref<AttackTrigger> self);
    float AttackDelay() const;

    Engine::Ref<Engine::BoxCollider2D> _boxCollider2D;
    const IBattleProperty* _battleProperty = nullptr;
    Engine::LayerMask _targetLayerMask;
    bool _attackFlag = false;
    Engine::RoutineHandle _attackRoutine;
    Engine::Event<> _onHitSuccessful;
    Engine::Event<> _onInvokeAnimationEvent;
    std::array<Engine::Collider2D*, TargetsBufferSize> _targetsBuffer{};
};
