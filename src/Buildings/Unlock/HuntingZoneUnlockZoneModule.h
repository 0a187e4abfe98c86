#pragma once
// The unlock pad of a hunting zone. Until it opens a barrier closes the gate; on offer
// (Standby) the pad stands before it; paid for, the barrier goes with a sparkle and a chime, and the pad follows once
// it has gone (IsAnimationEnded). A barrier with a HuntingAreaObstacleAnimator plays its
// removal, whose last event ends it; without one the barrier goes at once and the pad a moment
// later. A zone that was never shown locked (open from the start, or restored) loses both at
// once.
#include "Buildings/Unlock/UnlockZoneModule.h"
#include "Engine/Core/Object.h"

namespace Engine {
class GameObject;
}

class HuntingZoneUnlockZoneModule : public UnlockZoneModule {
public:
    static constexpr int GateOpenEffect = 0;
    static constexpr int GateOpenSound = 17;

    // The barrier shown while locked.
    Engine::Ref<Engine::GameObject> lockObject;
    // Seconds the pad stays after the gate has opened, so the player sees the last coins land.
    float padLeavesAfter = 0.8f;

    EUnlockZoneType UnlockZoneType() const override { return EUnlockZoneType::Hunting; }
    void SetCurrentState(EActiveStatus state) override;
    void RestoreActiveState() override;

    void Reflect(Engine::FieldVisitor& v) override;

private:
    // The end of the gate's opening: the pad goes.
    void IsAnimationEnded();
    void PlayGateOpen() const;
    // Plays the barrier's removal when it has an animator that can; false when it has none.
    bool AnimateBarrierAway();

    bool _shownLocked = false;
};
