#pragma once
// Creates the player as soon as it is constructed: the template named by the player data
// asset, set up with the joystick and the item factory, placed at (4, 0, 0).
#include "Creatures/IPlayerFactory.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Object.h"
#include "Items/Factory.h"

class IItemFactory;
namespace Engine {
class Joystick;
}

class PlayerFactory : public IPlayerFactory, public Factory {
public:
    static constexpr Engine::Vector3 StartPosition{4.f, 0.f, 0.f};

    // Throws std::runtime_error naming the data asset, the template and the field when the
    // player cannot be made from content.
    PlayerFactory(Engine::Joystick* joystick, IItemFactory* itemFactory);

    const ::PlayerDataSO* PlayerDataSo() const override;
    Engine::Transform* PlayerTransform() const override;
    IPlayer* GetPlayer() const override { return _player.Get(); }

private:
    void InstantiatePlayer();

    Engine::Ref<IItemFactory> _itemFactory;
    Engine::Ref<Engine::Joystick> _joystick;
    Engine::Ref<IPlayer> _player;
};
