#pragma once
// The worker-unlock panel: the cashier for the desk and a delivery man, each for 200 gold. It
// slides up from below the screen and back. A worker is bought once: its button then stays
// off and the panel shows it as hired (the stored settings "unlock_sale" and "unlock_deliver"
// remember it between runs); buying spends the price shown and raises the unlock event the
// desk or the village zone answers.
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Reflect.h"
#include "Engine/Tween/Tween.h"

namespace Engine {
class Button;
class RectTransform;
class Text;
}  // namespace Engine

class UI_AINpcPanel : public Engine::Component {
public:
    static constexpr const char* UNLOCK_SALE = "unlock_sale";
    static constexpr const char* UNLOCK_DELIVER = "unlock_deliver";
    static constexpr int Price = 200;
    static constexpr float SlideSeconds = 0.5f;

    // Set in the template.
    Engine::Ref<Engine::RectTransform> baseRectTransfrom;
    Engine::Ref<Engine::Button> closeButton;
    Engine::Ref<Engine::GameObject> unlockSaleGo;
    Engine::Ref<Engine::Text> unlockSaleSpirceTxt;
    Engine::Ref<Engine::Button> unlockSaleButton;
    Engine::Ref<Engine::GameObject> unlockDeliverGo;
    Engine::Ref<Engine::Text> unlockDeliverSpirceTxt;
    Engine::Ref<Engine::Button> unlockDeliverButton;
    Engine::Vector3 offScreenPosition{0.f, -500.f, 0.f};
    Engine::Vector3 onScreenPosition{};

    void Show();
    void Hide();
    void UnlockSale();
    void UnlockDeliver();
    // Prices, hired marks and which buttons can be pressed, from the balance and the flags.
    void Refresh();

    // A worker bought in this or an earlier run: the stored flag is 1.
    static bool IsUnlocked(const char* key);

    void Awake() override;
    void Update() override;
    void Reflect(Engine::FieldVisitor& v) override;

private:
    void Unlock(const char* key, void (*raise)());
    void SlideTo(Engine::Vector3 goal, Engine::Ease ease, bool hideAtEnd);

    bool _wired = false;
    int _shownGold = -1;
    Engine::TweenHandle _slide;
};
