#pragma once
// An animator controller as loaded from content/animations/*.json: parameters, states with
// their clips, and the transitions between them. Immutable once loaded; many animators share one.
#include <memory>
#include <string>
#include <vector>

#include "Engine/Core/Math.h"

namespace Engine {

enum class AnimatorParameterType { Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    int id = 0;  // StringToHash(name)
    AnimatorParameterType type = AnimatorParameterType::Bool;
    bool defaultValue = false;
};

// What a curve drives. Scale curves on x keep the sign the object already has, because the
// movement code mirrors a creature by flipping the sign of its sprite's horizontal scale.
enum class AnimatedProperty { Scale, ScaleX, ScaleY, PositionX, PositionY, RotationZ, ColorR, ColorG, ColorB, ColorA };

struct CurveKey {
    float time = 0.f;  // seconds into the clip
    float value = 0.f;
};

struct AnimationCurve {
    std::string target;  // child path from the animator's object; empty for the object itself
    AnimatedProperty property = AnimatedProperty::Scale;
    std::vector<CurveKey> keys;  // sorted by time; linear between keys, held outside them
    float Evaluate(float time) const;
};

struct AnimationEventSpec {
    float normalizedTime = 0.f;  // 0..1 within one pass of the clip
    std::string name;
};

struct AnimationClip {
    float length = 1.f;               // seconds, > 0
    std::string spriteTarget;         // child path of the sprite that frames go to
    std::vector<std::string> frames;  // sprite names shown evenly over the length
    std::vector<AnimationCurve> curves;
    std::vector<AnimationEventSpec> events;
};

struct AnimatorState {
    std::string name;
    int nameHash = 0;
    std::string tag;
    int tagHash = 0;
    bool loop = true;
    float speed = 1.f;
    AnimationClip clip;
};

struct AnimatorCondition {
    int parameterIndex = 0;
    bool expected = true;  // bools compare to it; a trigger condition needs the trigger set
};

struct AnimatorTransition {
    int from = -1;  // state index, or -1 for "from any state"
    int to = 0;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.f;              // normalised; below 1 on a looping state it applies to every pass
    bool canTransitionToSelf = false;  // only read for any-state transitions
};

struct AnimatorController {
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;  // any-state ones first, then in file order
    int defaultState = 0;

    int FindParameter(int id) const;
    int FindState(const std::string& stateName) const;
};

using AnimatorControllerPtr = std::shared_ptr<const AnimatorController>;

}  // namespace Engine
