#pragma once
// The unlock pad of a kitchen or stand. On offer (Standby) the pad is out and the building's
// body hidden; locked, the lot shows a padlock and no pad; paid for, the pad goes, the body grows in with a sparkle and a
// chime, and the lot it stood on is cleared. A player standing on the pad as the body grows in
// is eased out of it, the shortest way to where nothing solid stands.
#include <utility>
#include <vector>

#include "Buildings/Unlock/UnlockZoneModule.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Object.h"

namespace Engine {
class GameObject;
}

class BuildingUnlockZoneModule : public UnlockZoneModule {
public:
    // The particle effect and the sound played once the body has grown in.
    static constexpr int BuildingDoneEffect = 0;
    static constexpr int BuildingDoneSound = 17;
    // How long the player takes to be eased out of a building that grows around them.
    static constexpr float EaseOutSeconds = 0.35f;

    // The building's body, shown when active.
    Engine::Ref<Engine::GameObject> TargetObject;
    // The locked look; hidden once active and never shown again by a status.
    Engine::Ref<Engine::GameObject> LockObject;
    // On the lot while the building is locked and not yet on offer.
    Engine::Ref<Engine::GameObject> lockedMark;
    // The last status given; the kitchen produces only while it is Active. A module that was
    // never given one counts as Active.
    EActiveStatus currentEActiveStatus = EActiveStatus::Active;

    EUnlockZoneType UnlockZoneType() const override { return EUnlockZoneType::Building; }
    void SetCurrentState(EActiveStatus state) override;
    void RestoreActiveState() override;

    void Reflect(Engine::FieldVisitor& v) override;

private:
    static void PlayBuildingDone(Engine::GameObject* target);
    // The solid bodies (min, max) under `body` as they stand now.
    static std::vector<std::pair<Engine::Vector2, Engine::Vector2>> SolidBoxesOf(const Engine::GameObject& body);
    static void EasePlayerOutOf(const std::vector<std::pair<Engine::Vector2, Engine::Vector2>>& bodies);
};
