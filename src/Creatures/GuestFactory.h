#pragma once
// Makes the stage's guests from the guest data asset's template into the pool "GuestPool"
// (60 at once, more when all are out) and lends them in random outfits.
#include <functional>
#include <string>

#include "Creatures/Appearance/NPCFactory.h"
#include "Creatures/IGuestFactory.h"
#include "Engine/Core/Object.h"

class Guest;
class GuestDataSO;
class IItemFactory;

class GuestFactory : public NPCFactory, public IGuestFactory {
public:
    static constexpr int DefaultPoolSize = 60;
    static constexpr int MaxPoolSize = 100;
    static inline const std::string PoolKey = "GuestPool";

    // Fills the pool. Without a guest data asset or its template the stage has no guests (one
    // error line says so) and GetGuest answers null.
    explicit GuestFactory(IItemFactory* itemFactory);
    // The pool's maker points back here.
    GuestFactory(const GuestFactory&) = delete;
    GuestFactory& operator=(const GuestFactory&) = delete;

    const GuestDataSO* GuestDataSo() const;
    IGuest* GetGuest(Engine::Vector3 startPosition, std::function<void(IGuest*)> onReturn) override;
    void ReturnGuest(Guest* guest);

private:
    // What the pool calls to make a guest: the template, set up with the data and the item
    // factory. The pool outlives the stage, so it holds a handle to this factory, not `this`.
    std::function<Guest*()> GuestMaker();
    Guest* InstantiateGuest();

    Engine::Ref<IItemFactory> _itemFactory;
    bool _canMakeGuests = false;
};
