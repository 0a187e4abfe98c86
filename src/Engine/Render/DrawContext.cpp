/*
 * Keeps a world's screen layers as plain pointers it does not own, so a layer must remove itself
 * before it is destroyed.
 */
#include "Engine/Render/DrawContext.h"

#include <algorithm>

#include "Engine/Core/World.h"

namespace Engine {

namespace {
struct RegisteredLayers {
    std::vector<IScreenLayer*> layers;
};
std::vector<IScreenLayer*>& Registered() { return World::Current().State<RegisteredLayers>().layers; }
}  // namespace

void ScreenLayers::Add(IScreenLayer* layer) {
    auto& v = Registered();
    // A layer added twice is still drawn once.
    if (std::find(v.begin(), v.end(), layer) == v.end()) v.push_back(layer);
}

void ScreenLayers::Remove(IScreenLayer* layer) {
    if (World::CurrentOrNull()) std::erase(Registered(), layer);  // no world, no layers
}

std::vector<IScreenLayer*> ScreenLayers::Sorted() {
    // Sorts a copy, so layers may come and go while the caller walks the result.
    auto v = Registered();
    std::stable_sort(v.begin(), v.end(),
                     [](IScreenLayer* a, IScreenLayer* b) { return a->ScreenOrder() < b->ScreenOrder(); });
    return v;
}

}  // namespace Engine
