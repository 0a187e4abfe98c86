/*
 * Runs an animator controller as a state machine on one object. The controller is looked up by
 * name when first needed, and the private steps rely on the public calls having done that through
 * EnsureController. Time is counted in clip lengths and keeps growing over loops, so 2.25 is a
 * quarter into the third pass. Play, transitions and a new controller all change state through
 * EnterState, which resets the marks that events and sprite frames depend on.
 */
#include "Engine/Animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "Engine/Animation/AnimationTargets.h"
#include "Engine/Animation/AnimatorControllerLibrary.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Reflect.h"

namespace Engine {

namespace {
// Step sums drift in float; a mark this close counts as reached, and only once.
constexpr float kTimeEpsilon = 1e-5f;
}  // namespace

void Animator::Reflect(FieldVisitor& v) { Field(v, "controller", _controllerName); }

// Just drops the old controller; the new name is looked up by the next call that needs it.
void Animator::SetControllerName(std::string name) {
    _controllerName = std::move(name);
    _resolved = false;
    _controller.reset();
}

void Animator::SetController(AnimatorControllerPtr controller) {
    if (controller) _controllerName = controller->name;
    // A null controller also counts as resolved, so the kept name is not looked up again until
    // SetControllerName.
    Rebind(std::move(controller));
}

const AnimatorController* Animator::Controller() const { return EnsureController() ? _controller.get() : nullptr; }

bool Animator::EnsureController() const {
    if (!_resolved) {
        // Set before the lookup, so an unknown name is logged once instead of being searched for
        // at every step.
        _resolved = true;
        if (!_controllerName.empty()) {
            auto found = AnimatorControllerLibrary::Current().Find(_controllerName);
            if (!found)
                Log::Error("Animator on " + (GameObject() ? GameObject()->Name() : std::string("?")) +
                           ": no animator controller named \"" + _controllerName + "\"");
            // Const queries may be the first to need the controller, so binding has to work from a
            // const method.
            const_cast<Animator*>(this)->Rebind(found);
        }
    }
    return _controller != nullptr;
}

void Animator::Rebind(AnimatorControllerPtr controller) {
    _resolved = true;
    _controller = std::move(controller);
    _values.clear();
    if (!_controller) return;
    // One value per parameter in the same order, so an index from FindParameter fits both lists.
    for (const auto& p : _controller->parameters) _values.push_back(p.defaultValue ? 1 : 0);
    EnterState(_controller->defaultState, 0.f);
}

void Animator::EnterState(int index, float normalizedTime) {
    _state = index;
    _normalizedTime = normalizedTime;
    _stepFrom = normalizedTime;
    _freshState = true;
    // Matches no real frame, so the next pose sets the sprite even if the frame number is the same
    // as before.
    _lastFrame = -1;
}

// Gives -1 without a controller or for an unknown id; setters then do nothing and GetBool returns
// false.
int Animator::ParameterIndex(int id) const {
    if (!EnsureController()) return -1;
    int i = _controller->FindParameter(id);
    if (i < 0 && std::find(_warnedIds.begin(), _warnedIds.end(), id) == _warnedIds.end()) {
        _warnedIds.push_back(id);  // once per id: state machines set parameters every frame
        Log::Warning("Animator controller \"" + _controller->name + "\" has no parameter with id " +
                     std::to_string(id));
    }
    return i;
}

void Animator::SetBool(int id, bool value) {
    int i = ParameterIndex(id);
    if (i >= 0) _values[static_cast<size_t>(i)] = value ? 1 : 0;
}

bool Animator::GetBool(int id) const {
    int i = ParameterIndex(id);
    return i >= 0 && _values[static_cast<size_t>(i)] != 0;
}

void Animator::SetTrigger(int id) {
    int i = ParameterIndex(id);
    // Stays set over several steps until a transition that tests it is taken or it is reset.
    if (i >= 0) _values[static_cast<size_t>(i)] = 1;
}

void Animator::ResetTrigger(int id) {
    int i = ParameterIndex(id);
    if (i >= 0) _values[static_cast<size_t>(i)] = 0;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layerIndex) const {
    AnimatorStateInfo info;
    if (layerIndex != 0 || !EnsureController()) return info;
    const AnimatorState& s = _controller->states[static_cast<size_t>(_state)];
    info.shortNameHash = s.nameHash;
    info.tagHash = s.tagHash;
    info.normalizedTime = _normalizedTime;
    info.length = s.clip.length;
    info.loop = s.loop;
    info.valid = true;
    return info;
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
    if (!EnsureController()) return;
    int i = _controller->FindState(std::string(stateName));
    if (i < 0) {
        Log::Warning("Animator controller \"" + _controller->name + "\" has no state \"" + std::string(stateName) +
                     "\"");
        return;
    }
    // Also restarts the state if it is already playing; the pose follows at the next Advance.
    EnterState(i, std::max(0.f, normalizedTime));
}

void Animator::Advance(float dt) {
    if (!EnsureController()) return;
    const AnimatorState& s = _controller->states[static_cast<size_t>(_state)];
    const int stateBefore = _state;
    const float from = _normalizedTime;
    _stepFrom = from;
    // With dt 0.1, state speed 1, animator speed 2 and a clip of 0.5 seconds, the time grows by
    // 0.4. The clip length must not be zero.
    _normalizedTime += std::max(0.f, dt) * s.speed * _speed / s.clip.length;
    // A handler may destroy or switch off this animator, or jump to another state.
    if (!FireEvents(from, _normalizedTime)) return;
    _freshState = false;
    // `s` still refers to the old state after a handler's jump, so the new state is posed and its
    // transitions wait for the next step.
    if (_state != stateBefore) {
        ApplyPose();
        return;
    }
    ApplyPose();

    // List order is priority: the first ready transition wins.
    for (const AnimatorTransition& t : _controller->transitions) {
        if (!TransitionReady(t)) continue;
        for (const AnimatorCondition& c : t.conditions)
            if (_controller->parameters[static_cast<size_t>(c.parameterIndex)].type == AnimatorParameterType::Trigger)
                _values[static_cast<size_t>(c.parameterIndex)] = 0;  // a trigger is used up by the transition it fires
        // The new state starts at 0 whatever the step overshot, and is posed at once so that this
        // frame already shows it.
        EnterState(t.to, 0.f);
        ApplyPose();
        break;
    }
}

bool Animator::TransitionReady(const AnimatorTransition& t) const {
    // A negative `from` means any state. Without the self check, such a transition would restart
    // its own target at each step while its conditions hold.
    if (t.from < 0) {
        if (t.to == _state && !t.canTransitionToSelf) return false;
    } else if (t.from != _state) {
        return false;
    }
    if (t.hasExitTime) {
        const AnimatorState& s = _controller->states[static_cast<size_t>(_state)];
        // With an exit time of 0.75, a step from 0.6 to 0.7 is too early, while one from 0.7 to
        // 1.1 passes because it wrapped, though its fraction is just 0.1.
        if (s.loop && t.exitTime < 1.f) {
            // Checked on every pass; a step that wrapped past the mark still counts.
            bool wrapped = std::floor(_stepFrom) < std::floor(_normalizedTime);
            if (!wrapped && _normalizedTime - std::floor(_normalizedTime) + kTimeEpsilon < t.exitTime) return false;
        } else if (_normalizedTime + kTimeEpsilon < t.exitTime) {
            // Here the total time counts, so an exit time of 2.5 on a looping state waits for two
            // and a half passes.
            return false;
        }
    }
    // All conditions must match; an empty list leaves the decision to the exit time alone.
    for (const AnimatorCondition& c : t.conditions) {
        bool value = _values[static_cast<size_t>(c.parameterIndex)] != 0;
        if (value != c.expected) return false;
    }
    return true;
}

// Returns false when the animator was destroyed or switched off and Advance must stop. A jump to
// another state still returns true, and Advance notices it by comparing states.
bool Animator::FireEvents(float from, float to) {
    const AnimatorState& s = _controller->states[static_cast<size_t>(_state)];
    if (s.clip.events.empty()) return true;
    const int state = _state;
    const Ref<Animator> self(this);
    // One pass either side, so marks that sit within the tolerance of a wrap are not missed.
    const int firstPass = s.loop ? std::max(0, static_cast<int>(std::floor(from)) - 1) : 0;
    const int lastPass = s.loop ? static_cast<int>(std::floor(to)) + 1 : 0;
    // In a looping state, a step from 0.9 to 1.2 tries passes 0 to 2; a mark at 0.1 gives 0.1, 1.1
    // and 2.1, and just 1.1 fires.
    for (int pass = firstPass; pass <= lastPass; ++pass) {
        for (const AnimationEventSpec& e : s.clip.events) {
            float at = static_cast<float>(pass) + e.normalizedTime;
            // The start is excluded and the end included, so a mark on the border of two steps
            // fires once. A fresh state includes its start, or a mark at 0 would be missed on
            // entry.
            bool crossed =
                (at > from + kTimeEpsilon || (_freshState && at >= from - kTimeEpsilon)) && at <= to + kTimeEpsilon;
            if (!crossed) continue;
            std::vector<IAnimationEventReceiver*> own;
            const bool reentered = _firing;
            std::vector<IAnimationEventReceiver*>& receivers = reentered ? own : _eventReceivers;
            GameObject()->GetComponents(receivers);
            _firing = true;
            for (auto* receiver : receivers) {
                receiver->OnAnimationEvent(e.name);
                // Must come before any member is read, since the handler may have destroyed this
                // animator.
                if (!self) return false;
                if (!IsActiveAndEnabled() || _state != state) {
                    _firing = reentered;
                    return IsActiveAndEnabled();
                }
            }
            // Restored rather than cleared, so a nested call leaves the outer call's list marked
            // as in use.
            _firing = reentered;
        }
    }
    return true;
}

void Animator::ApplyPose() {
    const AnimatorState& s = _controller->states[static_cast<size_t>(_state)];
    const AnimationClip& clip = s.clip;
    // A looping state folds 2.25 to 0.25; any other holds its last pose from 1 on.
    float pass = s.loop ? _normalizedTime - std::floor(_normalizedTime) : std::min(_normalizedTime, 1.f);
    float seconds = pass * clip.length;
    Engine::Transform* self = Transform();

    for (const AnimationCurve& c : clip.curves) {
        Engine::Transform* t = c.target.empty() ? self : self->Find(c.target);
        if (!t) continue;  // a missing child only loses that curve
        float v = c.Evaluate(seconds);
        // Read again for each curve, so separate x and y curves on one target add up instead of
        // undoing each other.
        Vector3 scale = t->LocalScale();
        Vector3 pos = t->LocalPosition();
        switch (c.property) {
            case AnimatedProperty::Scale:
                // Keeps the sign of x, which holds the mirrored facing: a value of 1.2 on a scale
                // of -1 gives -1.2.
                t->SetLocalScale({Mathf::Sign(scale.x) * std::fabs(v), v, v});
                break;
            case AnimatedProperty::ScaleX:
                t->SetLocalScale({Mathf::Sign(scale.x) * std::fabs(v), scale.y, scale.z});
                break;
            case AnimatedProperty::ScaleY:
                t->SetLocalScale({scale.x, v, scale.z});
                break;
            case AnimatedProperty::PositionX:
                t->SetLocalPosition({v, pos.y, pos.z});
                break;
            case AnimatedProperty::PositionY:
                t->SetLocalPosition({pos.x, v, pos.z});
                break;
            case AnimatedProperty::RotationZ:
                t->SetLocalRotation(Quaternion::AngleAxisZ(v));
                break;
            default: {
                auto* sprite = t->GameObject()->GetComponent<ISpriteTarget>();
                if (!sprite) break;
                // Each curve replaces one channel, so the others are read back first.
                Color col = sprite->GetAnimatedColor();
                if (c.property == AnimatedProperty::ColorR)
                    col.r = v;
                else if (c.property == AnimatedProperty::ColorG)
                    col.g = v;
                else if (c.property == AnimatedProperty::ColorB)
                    col.b = v;
                else
                    col.a = v;
                sprite->SetAnimatedColor(col);
            }
        }
    }

    if (!clip.frames.empty()) {
        int n = static_cast<int>(clip.frames.size());
        // With 4 frames, 0.6 gives frame 2; at exactly 1 the product is 4 and is capped to 3.
        int frame = std::min(n - 1, static_cast<int>(pass * static_cast<float>(n)));
        if (frame != _lastFrame) {
            Engine::Transform* t = clip.spriteTarget.empty() ? self : self->Find(clip.spriteTarget);
            if (auto* sprite = t ? t->GameObject()->GetComponent<ISpriteTarget>() : nullptr) {
                sprite->SetAnimatedSprite(clip.frames[static_cast<size_t>(frame)]);
                // Remembered after a successful write, so a missing target is tried again at the
                // next step.
                _lastFrame = frame;
            }
        }
    }
}

// Looks the controller up early, so a wrong name is logged here and not at the first step.
void Animator::Awake() { EnsureController(); }

}  // namespace Engine
