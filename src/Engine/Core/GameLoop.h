#pragma once
// One frame, always in this order:
//  1 input  2 fixed steps (FixedUpdate -> physics -> triggers) while the accumulator allows
//  3 Update  3b after-update systems  4 routines  5 LateUpdate  6 animators/tweens/particles
//  7 render  then deferred destroys and scene loads.
// Each world has one loop; its world is current while a frame runs.
#include <vector>

#include "Engine/Core/EngineSystem.h"

namespace Engine {

class World;

class GameLoop {
public:
    explicit GameLoop(World& world);

    // Systems run in the order given by `order` (lower first), then insertion order. Added
    // during a frame, a system joins after it; removed during a frame, it is not called again.
    void AddSystem(EngineSystem* system, int order = 0);
    void RemoveSystem(EngineSystem* system);

    // Runs one frame that lasted `unscaledDelta` real seconds.
    void RunFrame(float unscaledDelta);
    int FixedStepsLastFrame() const { return _fixedStepsLastFrame; }
    double Accumulator() const { return _accumulator; }

    void RequestQuit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }

private:
    struct Slot {
        EngineSystem* system;
        int order;
    };
    template <class F>
    void EachSystem(F&& call);
    void SettleSystems();

    World& _world;
    std::vector<Slot> _systems;
    std::vector<Slot> _joining;  // added during a frame
    bool _running = false;
    double _accumulator = 0.0;
    int _fixedStepsLastFrame = 0;
    bool _quitRequested = false;
};

}  // namespace Engine
