#include "Engine/Render/DrawContext.h"

#include <algorithm>

namespace Engine {

namespace {
std::vector<IScreenLayer*>& Registered() {
    static std::vector<IScreenLayer*> layers;
    return layers;
}
}  // namespace

void ScreenLayers::Add(IScreenLayer* layer) {
    auto& v = Registered();
    if (std::find(v.begin(), v.end(), layer) == v.end()) v.push_back(layer);
}

void ScreenLayers::Remove(IScreenLayer* layer) { std::erase(Registered(), layer); }

std::vector<IScreenLayer*> ScreenLayers::Sorted() {
    auto v = Registered();
    std::stable_sort(v.begin(), v.end(),
                     [](IScreenLayer* a, IScreenLayer* b) { return a->ScreenOrder() < b->ScreenOrder(); });
    return v;
}

}  // namespace Engine
