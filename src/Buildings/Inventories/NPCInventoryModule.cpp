/*
 * Decides which trade zones an NPC may use. Both checks look for the NPC side of the zone and ask
 * it about this module's NPC kind, so a null zone, or one without that interface, admits no NPC.
 */
#include "Buildings/Inventories/NPCInventoryModule.h"

#include "Buildings/Trade/INPCTradeZone.h"

NPCInventoryModule::NPCInventoryModule(Engine::Transform* senderTransform, Engine::Transform* receiverTransform,
                                       const IInventoryProperty* inventoryProperty, IItemFactory* itemFactory,
                                       ECreatureType creatureType, ENPCType npcType)
    : CreatureInventoryModule(inventoryProperty),
      _npcType(npcType),
      _senderTransform(senderTransform),
      _receiverTransform(receiverTransform),
      _itemFactory(itemFactory),
      _creatureType(creatureType) {}

// Giving and taking are asked separately: a zone can answer yes to one and no to the other for the
// same kind.
bool NPCInventoryModule::AdmitsInput(ITradeZone* zone) const {
    const auto* npcZone = dynamic_cast<const INPCTradeZone*>(zone);
    return npcZone && npcZone->CheckInputAccessorNPC(_npcType);
}

bool NPCInventoryModule::AdmitsOutput(ITradeZone* zone) const {
    const auto* npcZone = dynamic_cast<const INPCTradeZone*>(zone);
    return npcZone && npcZone->CheckOutputAccessorNPC(_npcType);
}
