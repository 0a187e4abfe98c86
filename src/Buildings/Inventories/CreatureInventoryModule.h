#pragma once
// A creature's inventory. As a giver it hands its goods (or the player's gold) to the trade
// zones the creature stands in, one unit or one chunk of coins per 0.1 s across all of them;
// as a taker it joins the queue of the buildings whose zones serve it and books what they
// send. Which role a zone plays is up to the zone's access flags.
#include <vector>

#include "Buildings/Inventories/ICreatureInventoryModule.h"
#include "Buildings/Inventories/InventoryModule.h"
#include "Engine/Core/Object.h"

class IInventoryProperty;
class ITradeZone;

class CreatureInventoryModule : public InventoryModule, public virtual ICreatureInventoryModule {
public:
    // The stats module is the creature's own part and lives as long as this inventory.
    explicit CreatureInventoryModule(const IInventoryProperty* inventoryProperty);

    int MaxInventorySize() const override;
    void Initialize() override {}

    // The creature connects to (or leaves) a zone: it gives there if the zone's input side
    // admits it, and joins (or leaves) the building's queue if the output side does.
    void RegisterItemReceiver(ITradeZone* zone, bool isConnected) override;
    void ReceiveItemFrom(const SavedBookPlace& giver, const std::string& inputItemKey, int count,
                         Engine::Vector3 currentSenderPosition) override {
        ReceiveFlying(inputItemKey, count, currentSenderPosition, giver);
    }

    // The zones this creature gives to, in the order it connected to them.
    std::vector<ITradeZone*> InteractionTradeZones() const;

protected:
    // Which sides of a zone admit this creature.
    virtual bool AdmitsInput(ITradeZone* zone) const = 0;
    virtual bool AdmitsOutput(ITradeZone* zone) const = 0;

    void SendItem() override;
    void ProcessInteractionZone(ITradeZone* zone);
    // Whether gold may go into this unlock pad now; the player's bag holds back until it may.
    virtual bool MayPayInto(ITradeZone* /*zone*/) const { return true; }

    const IInventoryProperty* const inventoryProperty;

private:
    void PayMoney(ITradeZone* zone);
    void GiveToWarehouse(ITradeZone* zone);
    void GiveGoods(ITradeZone* zone);

    std::vector<Engine::Ref<ITradeZone>> _interactionTradeZones;
    // This frame's zones while they are served.
    std::vector<ITradeZone*> _servedTradeZones;
};
