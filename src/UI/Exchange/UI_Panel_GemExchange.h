#pragma once
// The gem exchange: quest lists pay diamonds, and here a diamond is traded for red gems, which
// buy the kitchens' and the desk's faster levels. Opened from the diamonds on the main panel,
// it covers the screen while open; the rate and the texts come from content.
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Reflect.h"

namespace Engine {
class Button;
class GameObject;
class Text;
}  // namespace Engine

class UI_Panel_GemExchange : public Engine::Component {
public:
    // Set in the template.
    Engine::Ref<Engine::GameObject> panel;  // shown while open
    Engine::Ref<Engine::Button> tradeButton;
    Engine::Ref<Engine::Button> closeButton;
    Engine::Ref<Engine::Text> rateText;
    Engine::Ref<Engine::Text> balanceText;
    int redGemsPerDiamond = 3;
    // {0}: red gems a diamond buys.
    std::string rateFormat = "1 <sprite=2> = {0} <sprite=4>";
    // {0}: diamonds, {1}: red gems on hand.
    std::string balanceFormat = "You have {0} <sprite=2> and {1} <sprite=4>";

    // The exchange of the current scene (shown or hidden), or null.
    static constexpr const char* PanelName = "the gem exchange";
    static UI_Panel_GemExchange* Find();

    void Open();
    void Close();
    bool IsOpen() const;
    // One diamond for redGemsPerDiamond red gems; false, and nothing changes, without a diamond.
    bool Trade();

    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Redraw();

    // The balances the last drawing showed.
    int _drawnDiamond = -1;
    int _drawnRedGem = -1;
};
