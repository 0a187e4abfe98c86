/*
 * Keeps a pool of delivery men supplied and lends them out. The constructor checks the data asset
 * and its template, then creates the pool with a maker function that instantiates the template and
 * sets the result up. GetDeliveryMan takes one from the pool, draws an outfit and initialises it
 * at the start position.
 */
#include "Creatures/DeliveryManFactory.h"

#include <stdexcept>

#include "Creatures/DeliveryMan.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Prefab.h"
#include "Engine/Core/SceneManager.h"
#include "Items/IItemFactory.h"
#include "Managers/DataAssets/CreatureDataSO.h"
#include "Managers/DataManager.h"
#include "Modules/DesignPatterns/ObjectPools/ObjectPoolManager.h"

using Modules::DesignPatterns::ObjectPools::ObjectPoolManager;

DeliveryManFactory::DeliveryManFactory(IItemFactory* itemFactory) : _itemFactory(itemFactory) {
    const DeliveryManDataSO* data = DeliveryManDataSo();
    // Checked before the pool is created, so a missing asset is reported as such and not as a
    // failed make.
    if (!data) throw std::runtime_error("DataManager: DeliveryManDataSo: no delivery-man data asset is set");
    if (!data->Template) throw std::runtime_error(data->Name() + ": template: no delivery-man template is set");
    ObjectPoolManager::Instance().CreatePool<DeliveryMan>(PoolKey, DefaultPoolSize, MaxPoolSize, true,
                                                          DeliveryManMaker());
}

const DeliveryManDataSO* DeliveryManFactory::DeliveryManDataSo() const {
    return DataManager::Instance()->DeliveryManDataSo;
}

std::function<DeliveryMan*()> DeliveryManFactory::DeliveryManMaker() {
    return [factory = Engine::Ref<DeliveryManFactory>(this)]() -> DeliveryMan* {
        if (!factory)
            throw std::runtime_error(
                "The delivery-man pool's factory went with its stage; the next stage's factory makes them.");
        return factory->InstantiateDeliveryMan();
    };
}

DeliveryMan* DeliveryManFactory::InstantiateDeliveryMan() {
    const DeliveryManDataSO* data = DeliveryManDataSo();
    // Checked again because the pool can call the maker long after the constructor, and the asset
    // is read afresh here.
    if (!data || !data->Template) throw std::runtime_error("DeliveryManFactory: no delivery-man template to make");
    Engine::GameObject* made = Engine::Instantiate(*data->Template);
    auto* deliveryMan = made->GetComponent<DeliveryMan>();
    if (!deliveryMan) {
        const std::string name = data->Template->Name();
        // The instance already exists in the scene; without this each failed make would leave a
        // stray object behind.
        made->SceneManager()->DestroyImmediate(made);
        throw std::runtime_error(data->Name() + ": template: the template \"" + name +
                                 "\" has no DeliveryMan component on its root");
    }
    deliveryMan->RegisterReference(data, _itemFactory.Get());
    // Counted only once set-up has succeeded, so a throw above leaves the number unchanged.
    ++_created;
    return deliveryMan;
}

IDeliveryMan* DeliveryManFactory::GetDeliveryMan(Engine::Vector3 startPosition) {
    // The request carries a maker bound to this factory; one bound to a factory that is gone would
    // throw.
    DeliveryMan* deliveryMan = ObjectPoolManager::Instance().GetObject<DeliveryMan>(PoolKey, DeliveryManMaker());
    // The caller must be ready for null, which is not counted as lent.
    if (!deliveryMan) return nullptr;
    ++_lent;
    deliveryMan->Initialize(startPosition, GetRandomSprites(DeliveryManDataSo()->CreatureSprites));
    return deliveryMan;
}
