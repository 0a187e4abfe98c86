/*
 * Makes guests on the pool's demand and gives each one its way home for the visit. The constructor
 * checks the data asset and its template once and sets the flag GetGuest tests, so without them no
 * pool is made and no guest is lent. Each loan readies the guest with an action that, when run,
 * returns it to the pool and then tells the borrower.
 */
#include "Creatures/GuestFactory.h"

#include <stdexcept>

#include "Creatures/Guest.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Prefab.h"
#include "Engine/Core/SceneManager.h"
#include "Items/IItemFactory.h"
#include "Managers/DataAssets/CreatureDataSO.h"
#include "Managers/DataManager.h"
#include "Modules/DesignPatterns/ObjectPools/ObjectPoolManager.h"

using Modules::DesignPatterns::ObjectPools::ObjectPoolManager;

GuestFactory::GuestFactory(IItemFactory* itemFactory) : _itemFactory(itemFactory) {
    const GuestDataSO* data = GuestDataSo();
    if (!data || !data->Template) {
        Engine::Log::Error(data ? data->Name() + ": template: no guest template is set; the village gets no guests"
                                : "DataManager: GuestDataSo: no guest data asset is set; the village gets no guests");
        return;
    }
    _canMakeGuests = true;
    ObjectPoolManager::Instance().CreatePool<Guest>(PoolKey, DefaultPoolSize, MaxPoolSize, true, GuestMaker());
}

const GuestDataSO* GuestFactory::GuestDataSo() const {
    const DataManager* data = DataManager::Instance();
    return data ? data->GuestDataSo : nullptr;
}

std::function<Guest*()> GuestFactory::GuestMaker() {
    return [factory = Engine::Ref<GuestFactory>(this)]() -> Guest* {
        if (!factory)
            throw std::runtime_error(
                "The guest pool's factory went with its stage; the next stage's factory makes the guests.");
        return factory->InstantiateGuest();
    };
}

Guest* GuestFactory::InstantiateGuest() {
    // Read without null checks, since the constructor makes the pool only after finding both the
    // data and its template.
    const GuestDataSO* data = GuestDataSo();
    Engine::GameObject* made = Engine::Instantiate(*data->Template);
    auto* guest = made->GetComponent<Guest>();
    if (!guest) {
        const std::string name = data->Template->Name();
        // The copy already exists in the scene, so it is destroyed before the throw or it would
        // stay behind.
        Engine::SceneManager::Current().DestroyImmediate(made);
        throw std::runtime_error(data->Name() + ": template: the template \"" + name +
                                 "\" has no Guest component on its root");
    }
    // Done once per guest made, while Initialize runs again at each loan.
    guest->RegisterReference(data, _itemFactory.Get());
    return guest;
}

IGuest* GuestFactory::GetGuest(Engine::Vector3 startPosition, std::function<void(IGuest*)> onReturn) {
    if (!_canMakeGuests) return nullptr;
    // A maker from an earlier stage throws once its factory is gone, so each request brings one
    // tied to this factory.
    Guest* guest = ObjectPoolManager::Instance().GetObject<Guest>(PoolKey, GuestMaker());
    // The way home: back to the pool first, then whoever lent it out hears of it.
    auto action = [factory = Engine::Ref<GuestFactory>(this), lent = Engine::Ref<Guest>(guest),
                   onReturn = std::move(onReturn)] {
        // If the guest is gone, nothing runs; if only the factory is gone, the pool step is
        // skipped but onReturn is still called.
        Guest* self = lent.Get();
        if (!self) return;
        if (GuestFactory* home = factory.Get()) home->ReturnGuest(self);
        if (onReturn) onReturn(self);
    };
    guest->Initialize(startPosition, std::move(action), GetRandomSprites(GuestDataSo()->CreatureSprites));
    return guest;
}

void GuestFactory::ReturnGuest(Guest* guest) { ObjectPoolManager::Instance().ReturnObject<Guest>(PoolKey, guest); }
