/*
 * Runs a weapon's strikes in a managed coroutine that Initialize starts and stops.
 * RegisterReference has to come first: it supplies the wielder's damage and delay, the layer mask
 * and the box, and without a box a strike ends at once. Each strike asks physics for overlaps,
 * filters them by tag and deals damage through ITakeDamage. Animation events take a separate path,
 * straight to the subscribed handler.
 */
#include "Creatures/Battle/AttackTrigger.h"

#include <span>

#include "Creatures/IBattleProperty.h"
#include "Creatures/ITakeDamage.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Reflect.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Physics/Physics2D.h"
#include "Modules/DesignPatterns/Singletons/CoroutineManager.h"

using Modules::DesignPatterns::Singletons::CoroutineManager;

void AttackTrigger::Reflect(Engine::FieldVisitor& v) { Engine::Field(v, "animator", animator); }

void AttackTrigger::RegisterReference(const IBattleProperty* battleProperty, Engine::LayerMask targetLayerMask,
                                      const std::vector<EBattleTag>& /*targetTags*/,
                                      std::function<void()> handleOnInvokeAnimationEvent) {
    _battleProperty = battleProperty;
    _targetLayerMask = targetLayerMask;
    _boxCollider2D = GetComponent<Engine::BoxCollider2D>();
    if (Engine::BoxCollider2D* box = _boxCollider2D.Get()) box->SetEnabled(false);
    if (handleOnInvokeAnimationEvent) _onInvokeAnimationEvent.Subscribe(std::move(handleOnInvokeAnimationEvent));
}

void AttackTrigger::Initialize(bool value) {
    // A repeated value ends here, so a second "on" neither restarts the cadence nor adds an extra
    // strike.
    if (value == _attackFlag) return;
    _attackFlag = value;
    // The old routine may still be waiting out its delay. With a delay of 1 s, off at 0.2 s and on
    // again at 0.4 s, it would wake at 1 s, find the flag set and strike alongside the new
    // routine.
    if (_attackRoutine.Valid()) {
        CoroutineManager::Instance()->StopManagedCoroutine(_attackRoutine);
        _attackRoutine = {};
    }
    if (!value) {
        if (Engine::BoxCollider2D* box = _boxCollider2D.Get()) box->SetEnabled(false);
        return;
    }
    _attackRoutine =
        CoroutineManager::Instance()->StartManagedCoroutine(StrikeRoutine(Engine::Ref<AttackTrigger>(this)));
}

float AttackTrigger::AttackDelay() const { return _battleProperty ? _battleProperty->AttackDelay() : 0.f; }

// Static and holding a Ref, because the coroutine manager runs it and the component may be
// destroyed between two strikes. The delay is read again before each wait, so a changed value
// counts from the next wait on.
Engine::Routine AttackTrigger::StrikeRoutine(Engine::Ref<AttackTrigger> self) {
    while (self && self->_attackFlag) {
        self->AttackAllTargetsInRange();
        // A hit handler may have destroyed the component during the strike, and reading the delay
        // would then touch a dead object.
        if (!self) co_return;
        co_await Engine::WaitForSeconds{self->AttackDelay()};
    }
}

void AttackTrigger::AttackAllTargetsInRange() {
    const Engine::BoxCollider2D* box = _boxCollider2D.Get();
    if (!box) return;
    const Engine::Vector3 at = Transform()->Position();
    // Upright and centred on the object: the box neither turns with the weapon nor takes the
    // collider's offset.
    const int found = Engine::Physics2D::OverlapBoxNonAlloc({at.x, at.y}, box->Size(), 0.f, _targetLayerMask,
                                                            std::span<Engine::Collider2D*>(_targetsBuffer));
    // Read once per strike, so all targets of one strike take the same damage.
    const int damage = _battleProperty ? _battleProperty->Damage() : 0;
    const Engine::Ref<AttackTrigger> self(this);
    for (int i = 0; i < found; ++i) {
        Engine::Collider2D* target = _targetsBuffer[static_cast<size_t>(i)];
        _targetsBuffer[static_cast<size_t>(i)] = nullptr;
        if (!target || !target->CompareTag(targetTag)) continue;
        auto* victim = target->GameObject()->GetComponent<ITakeDamage>();
        if (!victim) continue;
        if (victim->TakeDamage(damage)) _onHitSuccessful.Invoke();
        // A kill may end the stage's run of this weapon (a handler may destroy it).
        if (!self) return;
    }
}

void AttackTrigger::OnAnimationEvent() { _onInvokeAnimationEvent.Invoke(); }

void AttackTrigger::OnAnimationEvent(const std::string& name) {
    if (name == AnimationEventName) OnAnimationEvent();
}
