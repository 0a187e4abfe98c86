#pragma once
// Anything goods can be handed to: every inventory module and every trade zone. The sender
// removes the units from its own book at once; the receiver books them when the flying item
// lands.
#include <string>

#include "Engine/Core/Math.h"

namespace Engine {
class Transform;
}

class IItemReceiver {
public:
    virtual ~IItemReceiver() = default;
    // Where items that leave this holder start (none for a trade zone, which never sends).
    virtual Engine::Transform* SenderTransform() const = 0;
    // Where items given to this holder fly to.
    virtual Engine::Transform* ReceiverTransform() const = 0;
    // `count` units of `inputItemKey` arrive on one item that flies from `currentSenderPosition`.
    virtual void ReceiveItemThroughTransfer(const std::string& inputItemKey, int count,
                                            Engine::Vector3 currentSenderPosition) = 0;
    virtual bool HasMatchingItem(const std::string& inventoryKey) const = 0;
    // Whether one more unit fits, counting at most one unit in the air.
    virtual bool CanReceiveItem() const = 0;
};
