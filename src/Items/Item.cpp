#include "Items/Item.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Reflect.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Managers/DataAssets/ItemDataSO.h"

void Item::Reflect(Engine::FieldVisitor& v) { Engine::Field(v, "spriteRenderer", spriteRenderer); }

void Item::RegisterReference(const ItemDataSO* itemDataSO) {
    _bezierCurveMover = std::make_unique<BezierCurveMover>(this, itemDataSO->BaseMovementSpeed);
}

void Item::Initialize(const std::string& type, int count, const std::string& sprite, Engine::Vector3 initialPosition,
                      bool /*setRoot*/) {
    _type = type;
    _count = count;
    _isInitialized = true;
    SetSprite(sprite);
    Transform()->SetPosition(initialPosition);
    GameObject()->SetActive(true);
}

void Item::Transfer(Engine::Vector3 pointA, Engine::Vector3 pointB, std::function<void()> onArrived) {
    _bezierCurveMover->Transfer(pointA, pointB, std::move(onArrived));
}

void Item::Transfer(Engine::Vector3 pointA, Engine::Transform* pointB, std::function<void()> onArrived) {
    _bezierCurveMover->Transfer(pointA, pointB, std::move(onArrived));
}

void Item::SetSprite(const std::string& sprite) {
    if (spriteRenderer) spriteRenderer->SetSprite(sprite);
}

void Item::Create() { Reset(); }

void Item::GetFromPool() {
    Reset();
    // A flight cut short by an early return must not land (and call back its old holder)
    // once the item is out again.
    if (_bezierCurveMover) _bezierCurveMover->Stop();
}

void Item::ReturnToPool() {
    // An item called back in the air drops its flight (and what it carried with it) now, not
    // when it is lent again; one returned by its own landing has already finished.
    if (_bezierCurveMover && _bezierCurveMover->IsRunning() && !_bezierCurveMover->IsLanding())
        _bezierCurveMover->Stop();
    Reset();
}

// Leaves the type and the mover as they are: the next Initialize overwrites the type, and
// GetFromPool stops the mover.
void Item::Reset() {
    SetSprite("");
    GameObject()->SetActive(false);
    _count = 0;
    _isInitialized = false;
}

void Item::Update() {
    // Once Reset clears the flag, a flight still under way stands still, so a returned item cannot
    // land.
    if (_isInitialized && _bezierCurveMover) _bezierCurveMover->Transfer();
}
