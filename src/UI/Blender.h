#pragma once
// The on/off work visual of a kitchen machine.
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Reflect.h"

namespace Engine {
class Animator;
class Transform;
}  // namespace Engine

class Blender : public Engine::Component {
public:
    Engine::Ref<Engine::Transform> workViusual;
    Engine::Ref<Engine::Animator> animator;

    void SetWork(bool isWork);
    bool IsWork() const { return _isWork; }

    void Reflect(Engine::FieldVisitor& v) override;

private:
    bool _isWork = false;
};
