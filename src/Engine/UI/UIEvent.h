#pragma once
// The event type interface controls raise (a button's onClick, a slider's onValueChanged),
// spelled the way panel code wires them: AddListener / RemoveListener / RemoveAllListeners.
#include "Engine/Core/Event.h"

namespace Engine {

template <class... Args>
class UIEvent : public Event<Args...> {
public:
    using typename Event<Args...>::Handler;
    SubscriptionId AddListener(Handler handler, const void* owner = nullptr) {
        return this->Subscribe(std::move(handler), owner);
    }
    void RemoveListener(SubscriptionId id) { this->Unsubscribe(id); }
    void RemoveListeners(const void* owner) { this->UnsubscribeOwner(owner); }
    void RemoveAllListeners() { this->Clear(); }
};

}  // namespace Engine
