#pragma once
// A guest: what the village gives it (how much to buy, its route of stand, desk and exit),
// what the desk sees of it (what it carries, which the desk prices; the word to walk on once
// it has paid; the progress display above it that the desk shows and fills while it pays).
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Creatures/INPC.h"

namespace Engine {
class GameObject;
class Transform;
class WorldBar;
}  // namespace Engine

class IGuest : public virtual INPC {
public:
    // A route: (building key, where to go) pairs visited in order; the exit's key is empty.
    using Route = std::vector<std::pair<std::string, Engine::Transform*>>;

    // How many products the guest buys; its bag holds exactly that many.
    virtual void SetTargetPurchaseQuantity(int targetPurchaseQuantity) = 0;
    // Takes the route (a stand, the desk, an exit) and starts walking it.
    virtual void SetDestinations(const Route& destinations) = 0;
    // The first stocked key of its bag and its count; none when the bag is empty.
    virtual std::optional<std::pair<std::string, int>> GetItem() const = 0;
    // Moves on to the next stop of its route.
    virtual void CheckNextDestination() = 0;
    // The desk has taken its payment: what it carries is sold, not the stand's any more.
    virtual void MarkPaid() {}
    // Leaves the stand's zone it waits at.
    virtual void Unregister() = 0;
    // The progress display, hidden while the guest is not paying, and its bar (0 to 1).
    // Either may be null on a template without them.
    virtual Engine::GameObject* WaitUi() const = 0;
    virtual Engine::WorldBar* FillImg() const = 0;
};
