/*
 * Switches a building between its locked and open looks in step with its unlock status.
 * SetCurrentState is the live path: on Active it removes the pad, starts the body growing, clears
 * the lot, then announces the change and reports to the tutorial. RestoreActiveState reaches the
 * same open look directly and skips the growth animation, the Announce call and the tutorial
 * report.
 */
#include "Buildings/Unlock/BuildingUnlockZoneModule.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "UI/BuildCreateAnimation.h"
#include "UI/MusicManager.h"
#include "UI/TutorialReports.h"
#include "UI/VFXManager.h"

void BuildingUnlockZoneModule::SetCurrentState(EActiveStatus state) {
    currentEActiveStatus = state;
    switch (state) {
        case EActiveStatus::Lock:
        case EActiveStatus::Standby:
            SetActiveStatus(state);
            ShowPlayerCollision(true);
            if (Engine::GameObject* target = TargetObject.Get(); target && target->ActiveSelf())
                target->SetActive(false);
            break;
        case EActiveStatus::Active: {
            SetActiveStatus(EActiveStatus::Active);
            ForgetRemainder();
            ShowPlayerCollision(false);
            // A body already showing is left alone, so a repeated Active status does not replay
            // the growth, sparkle and chime, though the announcement and tutorial report below
            // still run.
            if (Engine::GameObject* target = TargetObject.Get(); target && !target->ActiveSelf()) {
                BuildCreateAnimation::DoAniamtionWithShow(
                    target->Transform(),
                    [body = Engine::Ref<Engine::GameObject>(target)] { PlayBuildingDone(body.Get()); });
            }
            if (Engine::GameObject* lot = LockObject.Get(); lot && lot->ActiveSelf()) lot->SetActive(false);
            Announce(EActiveStatus::Active);
            TutorialReports::ComplateThing(TutorialProcessState::UnlockProduceA);
            break;
        }
    }
}

void BuildingUnlockZoneModule::RestoreActiveState() {
    currentEActiveStatus = EActiveStatus::Active;
    SetActiveStatus(EActiveStatus::Active);
    ForgetRemainder();
    ShowPlayerCollision(false);
    if (Engine::GameObject* target = TargetObject.Get()) {
        // The scale is set before the body is activated, so it appears at full size whatever scale
        // it held while hidden.
        target->Transform()->SetLocalScale({1.f, 1.f, 1.f});
        if (!target->ActiveSelf()) target->SetActive(true);
    }
    if (Engine::GameObject* lot = LockObject.Get(); lot && lot->ActiveSelf()) lot->SetActive(false);
}

void BuildingUnlockZoneModule::PlayBuildingDone(Engine::GameObject* target) {
    // The building may have gone with its stage while it grew.
    if (!target) return;
    // Either manager may be absent; then just its sparkle or chime is left out.
    if (VFXManager* effects = VFXManager::Instance())
        effects->PlayEfx(target->Transform()->Position(), effects->Effect(BuildingDoneEffect));
    if (MusicManager* music = MusicManager::Instance()) music->PlayAudio(music->Clip(BuildingDoneSound));
}

void BuildingUnlockZoneModule::Reflect(Engine::FieldVisitor& v) {
    UnlockZoneModule::Reflect(v);
    Engine::Field(v, "TargetObject", TargetObject);
    Engine::Field(v, "LockObject", LockObject);
}
