/*
 * Turns the player template into a live player while the factory is being constructed, or throws.
 * The asset and its template are checked first, then the interfaces of the new instance; after
 * that the player is published, activated, registered and initialized, in that order. The setup
 * calls go through interfaces, and the concrete type is needed just for VolatileDataManager.
 */
#include "Creatures/PlayerFactory.h"

#include <functional>
#include <stdexcept>
#include <string>

#include "Creatures/IPlayer.h"
#include "Creatures/Player.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Prefab.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Input/Joystick.h"
#include "Items/IItemFactory.h"
#include "Managers/DataAssets/CreatureDataSO.h"
#include "Managers/DataManager.h"
#include "Managers/VolatileDataManager.h"
#include "Modules/DesignPatterns/Singletons/IInitializable.h"
#include "Modules/DesignPatterns/Singletons/IRegisterReference.h"

using Modules::DesignPatterns::Singletons::IInitializable;
using Modules::DesignPatterns::Singletons::IRegisterReference;

namespace {
using PlayerRegistration = IRegisterReference<const PlayerDataSO*, Engine::Joystick*, IItemFactory*>;
using PlayerInitialization = IInitializable<Engine::Vector3, std::function<void()>>;
}  // namespace

PlayerFactory::PlayerFactory(Engine::Joystick* joystick, IItemFactory* itemFactory)
    : _itemFactory(itemFactory), _joystick(joystick) {
    // Runs after the member initializers because it reads both stored references.
    InstantiatePlayer();
}

const PlayerDataSO* PlayerFactory::PlayerDataSo() const { return DataManager::Instance()->PlayerDataSo; }

Engine::Transform* PlayerFactory::PlayerTransform() const { return _player ? _player->Transform() : nullptr; }

void PlayerFactory::InstantiatePlayer() {
    const PlayerDataSO* data = PlayerDataSo();
    if (!data) throw std::runtime_error("DataManager: PlayerDataSo: no player data asset is set");
    if (!data->Template) throw std::runtime_error(data->Name() + ": template: no player template is set");

    Engine::GameObject* go = Engine::Instantiate(*data->Template);
    auto* player = go->GetComponent<IPlayer>();
    auto* registration = dynamic_cast<PlayerRegistration*>(player);
    auto* initialization = dynamic_cast<PlayerInitialization*>(player);
    // A dynamic_cast of null gives null, so a template without an IPlayer component ends up here
    // too.
    if (!player || !registration || !initialization) {
        const std::string name = data->Template->Name();
        // Removes the new instance before throwing, so a failed check leaves no stray object in
        // the scene.
        Engine::SceneManager::Current().DestroyImmediate(go);
        throw std::runtime_error(data->Name() + ": template: the template \"" + name +
                                 "\" has no Player component on its root");
    }
    // Published before activation and registration, so code that runs during those steps can
    // already find the player.
    _player = player;
    VolatileDataManager::Instance().Player = dynamic_cast<::Player*>(player);
    go->SetActive(true);
    // Builds the modules that Initialize resets; in the reverse order Initialize would find them
    // null and skip them.
    registration->RegisterReference(data, _joystick.Get(), _itemFactory.Get());
    initialization->Initialize(StartPosition, nullptr);
}
