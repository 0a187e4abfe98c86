#pragma once
// The main panel's button that opens the worker-unlock panel. A small badge on it says a
// worker can be hired now (one is still free and the gold is there).
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Reflect.h"

class UI_AINpcPanel;

class UI_AINpcPanelButton : public Engine::Component {
public:
    // Set in the template.
    Engine::Ref<UI_AINpcPanel> panel;
    Engine::Ref<Engine::GameObject> badge;

    void Awake() override;
    void Update() override;
    void Reflect(Engine::FieldVisitor& v) override;

private:
    void RefreshBadge(int gold);

    int _seenGold = -1;
};
