/*
 * Update moves the object by the direction of the Joystick that Start looked up, then sets the
 * animator's flag and the body's facing from that same direction. Without a joystick it returns at
 * once, so position, animation and facing stay as they were.
 */
#include "App/Showcase/ShowcaseWalker.h"

#include <algorithm>
#include <cmath>

#include "Engine/Animation/Animator.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Reflect.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Input/Joystick.h"

namespace App {

using namespace Engine;

void ShowcaseWalker::Reflect(FieldVisitor& v) {
    Field(v, "speed", _speed);
    Field(v, "body", _body);
    Field(v, "animator", _animator);
    Field(v, "areaMin", _areaMin);
    Field(v, "areaMax", _areaMax);
}

void ShowcaseWalker::Start() {
    _joystick = FindObjectOfType<Joystick>();
    if (!_joystick)
        Log::Warning("ShowcaseWalker on '" + GameObject()->Name() + "': no Joystick in the scene to walk with");
}

void ShowcaseWalker::Update() {
    if (!_joystick) return;
    Vector2 d = _joystick->Direction();
    Vector3 at = Transform()->Position() + Vector3(d * (_speed * Time::DeltaTime()));
    // The limits apply only when the area has a positive extent on both axes. With x from -4 to 4,
    // a step to 4.3 ends at 4.
    if (_areaMax.x > _areaMin.x && _areaMax.y > _areaMin.y) {
        at.x = std::clamp(at.x, _areaMin.x, _areaMax.x);
        at.y = std::clamp(at.y, _areaMin.y, _areaMax.y);
    }
    Transform()->SetPosition(at);
    if (_animator) _animator->SetBool("Run", d.Magnitude() > .05f);
    // Only a clear sideways push turns the body, so walking straight up keeps its facing.
    if (_body && std::fabs(d.x) > .05f) {
        Vector3 s = _body->LocalScale();
        // The old sign is dropped first, so a body already at -1.2 stays there while walking left
        // instead of flipping every frame.
        s.x = std::fabs(s.x) * (d.x < 0.f ? -1.f : 1.f);
        _body->SetLocalScale(s);
    }
}

}  // namespace App
