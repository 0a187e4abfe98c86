#pragma once
// The unlock pad of a kitchen or stand. Locked (or on standby) the pad is out and the
// building's body hidden; paid for, the pad goes, the body grows in with a sparkle and a
// chime, and the lot it stood on is cleared.
#include "Buildings/Unlock/UnlockZoneModule.h"
#include "Engine/Core/Object.h"

namespace Engine {
class GameObject;
}

class BuildingUnlockZoneModule : public UnlockZoneModule {
public:
    // The particle effect and the sound played once the body has grown in.
    static constexpr int BuildingDoneEffect = 0;
    static constexpr int BuildingDoneSound = 17;

    // The building's body, shown when active.
    Engine::Ref<Engine::GameObject> TargetObject;
    // The locked look; hidden once active and never shown again by a status.
    Engine::Ref<Engine::GameObject> LockObject;
    // The last status given; the kitchen produces only while it is Active. A module that was
    // never given one counts as Active.
    EActiveStatus currentEActiveStatus = EActiveStatus::Active;

    EUnlockZoneType UnlockZoneType() const override { return EUnlockZoneType::Building; }
    void SetCurrentState(EActiveStatus state) override;
    void RestoreActiveState() override;

    void Reflect(Engine::FieldVisitor& v) override;

private:
    static void PlayBuildingDone(Engine::GameObject* target);
};
