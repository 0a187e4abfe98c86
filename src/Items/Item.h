#pragma once
// The item object template's component: shows the goods' sprite and flies between holders.
#include <memory>
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Items/BezierCurveMover.h"
#include "Items/IItem.h"

namespace Engine {
class SpriteRenderer;
}

class Item : public Engine::Component, public IItem {
public:
    // Set on the template (the child that shows the goods).
    Engine::Ref<Engine::SpriteRenderer> spriteRenderer;

    void RegisterReference(const ItemDataSO* itemDataSO) override;
    // setRoot is accepted for the callers' sake and changes nothing.
    void Initialize(const std::string& type, int count, const std::string& sprite, Engine::Vector3 initialPosition,
                    bool setRoot) override;

    void Transfer(Engine::Vector3 pointA, Engine::Vector3 pointB, std::function<void()> onArrived) override;
    void Transfer(Engine::Vector3 pointA, Engine::Transform* pointB, std::function<void()> onArrived) override;
    void SetSprite(const std::string& sprite);

    void Create() override;
    void GetFromPool() override;
    void ReturnToPool() override;

    const std::string& Type() const override { return _type; }
    int Count() const override { return _count; }
    Engine::Transform* Transform() const override { return Component::Transform(); }

    bool IsInitialized() const { return _isInitialized; }
    // Null until RegisterReference.
    const BezierCurveMover* Mover() const { return _bezierCurveMover.get(); }

    void Update() override;
    void Reflect(Engine::FieldVisitor& v) override;

private:
    void Reset();

    std::unique_ptr<BezierCurveMover> _bezierCurveMover;
    bool _isInitialized = false;
    std::string _type;
    int _count = 0;
};
