#pragma once
// A character on the stage: a kind, a sprite child that carries the animator and is mirrored
// to face left or right, and the point items fly to and from.
#include "Creatures/ICreature.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Reflect.h"

namespace Engine {
class Animator;
class Transform;
}  // namespace Engine

class Creature : public Engine::Component, public virtual ICreature {
public:
    ECreatureType CreatureType() const override = 0;
    virtual Engine::Animator* Animator() const = 0;  // may be empty: animation is then off
    Engine::Transform* Transform() const override = 0;

    void Reflect(Engine::FieldVisitor& v) override {
        Engine::Field(v, "receiveTransform", receiveTransform);
        Engine::Field(v, "spriteTransform", spriteTransform);
    }

    Engine::Ref<Engine::Transform> spriteTransform;

protected:
    virtual void SetAnimator(Engine::Animator* animator) = 0;

    Engine::Ref<Engine::Transform> receiveTransform;
};
