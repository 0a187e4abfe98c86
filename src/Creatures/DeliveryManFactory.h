#pragma once
// Makes the stage's delivery men: a pool of five under "DeliveryManPool", each made from the
// delivery-man data asset's template and set up once with the data and the item factory.
// Each one lent wears an outfit drawn from the data asset's sprite lists. Lent delivery men
// stay out for the run.
#include <functional>
#include <string>

#include "Creatures/Appearance/NPCFactory.h"
#include "Creatures/IDeliveryManFactory.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Object.h"

class DeliveryMan;
class DeliveryManDataSO;
class IDeliveryMan;
class IItemFactory;

class DeliveryManFactory final : public IDeliveryManFactory, public NPCFactory {
public:
    static constexpr int DefaultPoolSize = 5;
    static constexpr int MaxPoolSize = 5;
    static inline const std::string PoolKey = "DeliveryManPool";

    // Fills the pool at once. Throws std::runtime_error naming the data asset and the field
    // when there is no data asset or template, or the template has no DeliveryMan on its root.
    explicit DeliveryManFactory(IItemFactory* itemFactory);
    DeliveryManFactory(const DeliveryManFactory&) = delete;
    DeliveryManFactory& operator=(const DeliveryManFactory&) = delete;

    const DeliveryManDataSO* DeliveryManDataSo() const;
    IDeliveryMan* GetDeliveryMan(Engine::Vector3 startPosition) override;

    // Delivery men the pool has made, and those lent out, since this factory began.
    int Created() const { return _created; }
    int Lent() const { return _lent; }

private:
    // The pool may outlive this factory (a stage left behind); its maker holds a handle.
    std::function<DeliveryMan*()> DeliveryManMaker();
    DeliveryMan* InstantiateDeliveryMan();

    Engine::Ref<IItemFactory> _itemFactory;
    int _created = 0;
    int _lent = 0;
};
