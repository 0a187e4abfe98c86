#pragma once
// A stand's panel over its awning: the cans on the shelf.
#include "Buildings/Panels/StandViewModel.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Reflect.h"
#include "Modules/DesignPatterns/MVVMs/BaseView.h"

namespace Engine {
class WorldText;
}

class StandView : public Modules::DesignPatterns::MVVMs::RedrawingView<StandViewModel> {
public:
    Engine::Ref<Engine::WorldText> remainedProductCountText;

    void Reflect(Engine::FieldVisitor& v) override;

private:
    void UpdateUI() override;
};
