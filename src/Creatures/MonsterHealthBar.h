#pragma once
// The small health bar over a struck monster: hidden while the monster is unhurt, shown with
// the share of health left at every hit it survives, and gone again a moment after the last.
// It sits on a child of the monster's root, so facing never mirrors it, and draws through the
// WorldBar on its own object.
#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"

namespace Engine {
class WorldBar;
}

class MonsterHealthBar : public Engine::Component {
public:
    // Shows `current` of `maximum` and starts the wait before it hides.
    void Show(int current, int maximum);
    void Hide();
    bool IsShown() const;
    // The share shown, 0 to 1.
    float Fill() const;

    void Awake() override;
    void Update() override;
    void Reflect(Engine::FieldVisitor& v) override;

    // Seconds the bar stays after the last hit.
    float showSeconds = 2.f;

private:
    Engine::Ref<Engine::WorldBar> _bar;
    float _shownFor = 0.f;
};
