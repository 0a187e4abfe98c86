#pragma once
// A runtime service the frame loop steps at fixed points of the frame (physics, navigation,
// animators, tweens, particles, audio, the window). Systems are not components: they exist
// once per loop and know nothing of the game.
namespace Engine {

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void OnInput() {}                    // 1. events, joystick, lifecycle
    virtual void OnFixedStep(float /*dt*/) {}    // 2. after FixedUpdate: physics step + trigger callbacks
    virtual void OnAfterUpdate(float /*dt*/) {}  // 3b. after Update, before routines (navigation agents)
    virtual void OnAdvance(float /*dt*/) {}      // 6. animators, tweens, particles
    virtual void OnRender() {}                   // 7. drawing; headless loops have no such system
    virtual void OnEndOfFrame() {}               // after deferred destroys
};

}  // namespace Engine
