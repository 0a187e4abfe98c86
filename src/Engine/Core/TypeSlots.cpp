#include "Engine/Core/TypeSlots.h"

namespace Engine {

std::size_t detail::NextTypeSlot() {
    static std::size_t next = 0;
    return next++;
}

void TypeSlots::Clear() {
    // A value's destructor may still read an older one (a catalog its owner points into).
    while (!_made.empty()) {
        Slot& slot = _slots[_made.back()];
        _made.pop_back();
        void* value = slot.value;
        slot.value = nullptr;
        slot.destroy(value);
    }
}

}  // namespace Engine
