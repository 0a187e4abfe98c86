#pragma once
// Walks its object with the scene's joystick, turns its body to face where it goes and tells
// the body's animator (if any) whether it runs. An area (world corners) keeps it on the page.
#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Object.h"

namespace Engine {
class Animator;
class Joystick;
}  // namespace Engine

namespace App {

class ShowcaseWalker : public Engine::Component {
public:
    float Speed() const { return _speed; }
    void Start() override;
    void Update() override;
    void Reflect(Engine::FieldVisitor& v) override;

private:
    float _speed = 3.f;  // world units per second at full tilt
    Engine::Transform* _body = nullptr;
    Engine::Animator* _animator = nullptr;
    // Corners of the walkable area; an empty area (the default) leaves the walk unbounded.
    Engine::Vector2 _areaMin, _areaMax;
    Engine::Ref<Engine::Joystick> _joystick;
};

}  // namespace App
