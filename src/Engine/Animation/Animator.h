#pragma once
// Plays an animator controller on its object: keeps the parameter values, the current state
// and its normalised time, applies the state's clip and follows transitions. Advanced once per
// frame after LateUpdate by AnimationSystem. With no controller every call is a quiet no-op.
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Animation/AnimationTargets.h"
#include "Engine/Animation/AnimatorController.h"
#include "Engine/Animation/AnimatorStateInfo.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Hash.h"

namespace Engine {

class Animator : public Component {
public:
    Animator() = default;

    void Reflect(FieldVisitor& v) override;

    // The controller by library name (content sets this), or handed over directly.
    const std::string& ControllerName() const { return _controllerName; }
    void SetControllerName(std::string name);
    void SetController(AnimatorControllerPtr controller);
    const AnimatorController* Controller() const;

    static int StringToHash(std::string_view name) { return Engine::StringToHash(name); }

    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetBool(int id, bool value);
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    bool GetBool(int id) const;
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void ResetTrigger(int id);

    // Only layer 0 exists; other layers report an invalid state.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layerIndex) const;
    // Jumps to a state at the given normalised time (no transition rules).
    void Play(std::string_view stateName, float normalizedTime = 0.f);

    float Speed() const { return _speed; }
    void SetSpeed(float s) { _speed = s < 0.f ? 0.f : s; }

    // One step of `dt` seconds: time and events, the pose, then at most one transition. The
    // world's AnimationSystem steps every enabled animator in the frame's advance phase.
    void Advance(float dt);

    void Awake() override;

private:
    bool EnsureController() const;
    void Rebind(AnimatorControllerPtr controller);
    void EnterState(int index, float normalizedTime);
    int ParameterIndex(int id) const;
    bool FireEvents(float from, float to);
    void ApplyPose();
    bool TransitionReady(const AnimatorTransition& t) const;

    std::string _controllerName;
    mutable AnimatorControllerPtr _controller;
    mutable bool _resolved = false;
    mutable std::vector<char> _values;
    mutable std::vector<int> _warnedIds;
    int _state = 0;
    float _normalizedTime = 0.f;
    float _stepFrom = 0.f;    // normalised time before the last step
    bool _freshState = true;  // no step taken in this state yet: events at 0 still due
    int _lastFrame = -1;
    float _speed = 1.f;
    // The object's event receivers while events fire (kept, so firing allocates nothing), and
    // whether they are in use: a handler that makes this animator fire again gets a list of
    // its own.
    std::vector<IAnimationEventReceiver*> _eventReceivers;
    bool _firing = false;
};

}  // namespace Engine
