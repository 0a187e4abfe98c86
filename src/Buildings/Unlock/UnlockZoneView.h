#pragma once
// The pad's display: the gold still needed as text and a bar filled with the share paid.
#include "Buildings/Unlock/UnlockZoneViewModel.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Reflect.h"
#include "Modules/DesignPatterns/MVVMs/BaseView.h"

namespace Engine {
class WorldBar;
class WorldText;
}  // namespace Engine

class UnlockZoneView : public Modules::DesignPatterns::MVVMs::RedrawingView<UnlockZoneViewModel> {
public:
    Engine::Ref<Engine::WorldText> MaxGoldText;
    Engine::Ref<Engine::WorldBar> GoldSlider;

    void Reflect(Engine::FieldVisitor& v) override;

private:
    void UpdateUI() override;
};
