#include "Buildings/Unlock/HuntingZoneUnlockZoneModule.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Routines/Routine.h"
#include "UI/MusicManager.h"
#include "UI/TutorialReports.h"
#include "UI/VFXManager.h"

namespace {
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
            ShowPlayerCollision(true);
            if (Engine::GameObject* barrier = lockObject.Get()) barrier->SetActive(true);
            break;
        case EActiveStatus::Active:
            SetActiveStatus(EActiveStatus::Active);
            ForgetRemainder();
            Announce(EActiveStatus::Active);
            if (Engine::GameObject* barrier = lockObject.Get()) {
                if (barrier->ActiveSelf()) PlayGateOpen();
                barrier->SetActive(false);
            }
            TutorialReports::ComplateThing(TutorialProcessState::UnlockHuntingA);
            // Routines run on an active object only; a zone out of sight loses its pad at once.
            if (IsActiveAndEnabled() && padLeavesAfter > 0.f)
                StartCoroutine(AfterSeconds(padLeavesAfter, [this] { IsAnimationEnded(); }));
            else
                IsAnimationEnded();
            break;
    }
}

void HuntingZoneUnlockZoneModule::RestoreActiveState() {
    SetActiveStatus(EActiveStatus::Active);
    ForgetRemainder();
    if (Engine::GameObject* barrier = lockObject.Get()) barrier->SetActive(false);
    ShowPlayerCollision(false);
}

void HuntingZoneUnlockZoneModule::IsAnimationEnded() {
    // The zone may have been locked again meanwhile; then its pad stays.
    if (ActiveStatus() == EActiveStatus::Active) ShowPlayerCollision(false);
}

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
