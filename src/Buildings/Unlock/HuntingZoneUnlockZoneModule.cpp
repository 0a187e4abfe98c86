#include "Buildings/Unlock/HuntingZoneUnlockZoneModule.h"

#include <utility>

#include "Engine/Animation/Animator.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Routines/Routine.h"
#include "Stages/HuntingAreaObstacleAnimator.h"
#include "UI/MusicManager.h"
#include "UI/TutorialReports.h"
#include "UI/VFXManager.h"

namespace {
const int IsActiveParameter = Engine::Animator::StringToHash("IsActive");

// Both parameters are taken by value because the coroutine outlives the call that starts it; a
// reference to the caller's temporary action would dangle on resuming.
Engine::Routine AfterSeconds(float seconds, std::function<void()> action) {
    co_await Engine::WaitForSeconds{seconds};
    action();
}
}  // namespace

void HuntingZoneUnlockZoneModule::SetCurrentState(EActiveStatus state) {
    switch (state) {
        case EActiveStatus::Lock:
        case EActiveStatus::Standby:
            SetActiveStatus(state);
            // The gate stays shut either way; only a ground on offer has its pad out.
            ShowPlayerCollision(state == EActiveStatus::Standby);
            if (Engine::GameObject* barrier = lockObject.Get()) {
                barrier->SetActive(true);
                if (auto* obstacle = barrier->GetComponent<HuntingAreaObstacleAnimator>())
                    obstacle->SetBool(IsActiveParameter, true, nullptr);
            }
            _shownLocked = true;
            break;
        case EActiveStatus::Active: {
            SetActiveStatus(EActiveStatus::Active);
            ForgetRemainder();
            Announce(EActiveStatus::Active);
            // A zone never shown locked (open from the start) has no gate to watch go.
            const bool watched = std::exchange(_shownLocked, false);
            Engine::GameObject* barrier = lockObject.Get();
            if (watched && barrier && barrier->ActiveSelf()) PlayGateOpen();
            const bool animated = watched && AnimateBarrierAway();
            if (barrier && !animated) barrier->SetActive(false);
            TutorialReports::ComplateThing(TutorialProcessState::UnlockHuntingA, TargetKey());
            if (animated) break;  // the removal's last event hides the pad
            // Routines run on an active object only; a zone out of sight loses its pad at once.
            if (watched && IsActiveAndEnabled() && padLeavesAfter > 0.f)
                StartCoroutine(AfterSeconds(padLeavesAfter, [this] { IsAnimationEnded(); }));
            else
                IsAnimationEnded();
            break;
        }
    }
}

// True means the removal was handed to the obstacle animator, whose callback hides both barrier
// and pad. On false nothing has been started, and the caller has to hide them itself.
bool HuntingZoneUnlockZoneModule::AnimateBarrierAway() {
    Engine::GameObject* barrier = lockObject.Get();
    auto* obstacle = barrier ? barrier->GetComponent<HuntingAreaObstacleAnimator>() : nullptr;
    // A missing barrier also gives a null obstacle, so the first test protects the barrier calls
    // after it.
    if (!obstacle || !barrier->ActiveSelf() || !obstacle->CanAnimate()) return false;
    obstacle->SetBool(IsActiveParameter, false, [module = Engine::Ref<HuntingZoneUnlockZoneModule>(this)] {
        // Locked again while the barrier went, the lock's SetBool has dropped this.
        if (!module) return;
        if (Engine::GameObject* gone = module->lockObject.Get()) gone->SetActive(false);
        module->IsAnimationEnded();
    });
    return true;
}

void HuntingZoneUnlockZoneModule::RestoreActiveState() {
    // Clearing the flag keeps a later Active status from playing the opening of a zone that was
    // restored open.
    _shownLocked = false;
    SetActiveStatus(EActiveStatus::Active);
    ForgetRemainder();
    if (Engine::GameObject* barrier = lockObject.Get()) barrier->SetActive(false);
    ShowPlayerCollision(false);
}

void HuntingZoneUnlockZoneModule::IsAnimationEnded() {
    // The zone may have been locked again meanwhile; then its pad stays.
    if (ActiveStatus() == EActiveStatus::Active) ShowPlayerCollision(false);
}

// Uses lockObject without a null check, so it may be called just when the barrier is known to
// exist, as SetCurrentState ensures.
void HuntingZoneUnlockZoneModule::PlayGateOpen() const {
    const Engine::Vector3 gate = lockObject->Transform()->Position();
    if (VFXManager* effects = VFXManager::Instance()) effects->PlayEfx(gate, effects->Effect(GateOpenEffect));
    if (MusicManager* music = MusicManager::Instance()) music->PlayAudio(music->Clip(GateOpenSound));
}

void HuntingZoneUnlockZoneModule::Reflect(Engine::FieldVisitor& v) {
    UnlockZoneModule::Reflect(v);
    Engine::Field(v, "lockObject", lockObject);
    Engine::Field(v, "padLeavesAfter", padLeavesAfter, Engine::AtLeast(0));
}
