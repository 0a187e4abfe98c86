#pragma once
// A kitchen's panel over its roof: the materials waiting, and a bar that fills while the
// current can is being made.
#include "Buildings/Panels/KitchenViewModel.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Reflect.h"
#include "Modules/DesignPatterns/MVVMs/BaseView.h"

namespace Engine {
class WorldBar;
class WorldText;
}  // namespace Engine

class KitchenView : public Modules::DesignPatterns::MVVMs::RedrawingView<KitchenViewModel> {
public:
    Engine::Ref<Engine::WorldText> remainedMaterialCountText;
    Engine::Ref<Engine::WorldBar> elapsedTimeSlider;

    void Reflect(Engine::FieldVisitor& v) override;

private:
    void UpdateUI() override;
};
