#pragma once
// A guest as the management desk sees it: what it carries (the desk prices it), the word to
// walk on once it has paid, and the progress display above it that the desk shows and fills
// while it pays.
#include <optional>
#include <string>
#include <utility>

#include "Creatures/INPC.h"

namespace Engine {
class GameObject;
class Image;
}  // namespace Engine

class IGuest : public virtual INPC {
public:
    // The first stocked key of its bag and its count; none when the bag is empty.
    virtual std::optional<std::pair<std::string, int>> GetItem() const = 0;
    // Moves on to the next stop of its route.
    virtual void CheckNextDestination() = 0;
    // The progress display, hidden while the guest is not paying, and its fill image (0 to 1).
    // Either may be null on a template without them.
    virtual Engine::GameObject* WaitUi() const = 0;
    virtual Engine::Image* FillImg() const = 0;
};
