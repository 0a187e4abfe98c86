/*
 * Prices an item by its material: 30 for B, 40 for C, and 10 for another material or none.
 */
#include "Managers/VolatileDataManager.h"

int VolatileDataManager::GetItemPrice(std::optional<EItemType> /*item1*/, std::optional<EMaterialType> item2) {
    if (!item2) return 10;
    switch (*item2) {
        case EMaterialType::B:
            return 30;
        case EMaterialType::C:
            return 40;
        default:
            return 10;
    }
}
