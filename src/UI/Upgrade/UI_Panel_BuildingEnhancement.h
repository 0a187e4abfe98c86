#pragma once
// The upgrade panel: opened by a building's upgrade pad, it shows the building's upgrade
// surface (its stats module's title, level, slots, values now and next, and costs) and buys
// the next level of option 1 with gold or of option 2 with red gems. It sits at the foot of
// the screen, so the building stays in sight above it, and closes with its cross or when the
// player steps off the pad. It redraws when an upgrade is bought and when the balances change.
#include <memory>
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Reflect.h"

namespace Engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace Engine
class UpgradableBuildingStatsModule;

// One option's row: its icon and title, its level, the value now and next, and the button
// with the cost.
struct BuildingEnhancementSlot {
    Engine::Ref<Engine::Image> icon;
    Engine::Ref<Engine::Text> titleText;
    Engine::Ref<Engine::Text> levelText;
    Engine::Ref<Engine::Text> valueText;
    Engine::Ref<Engine::Button> upgradeButton;
    Engine::Ref<Engine::Text> upgradeButtonText;

    void Reflect(Engine::FieldVisitor& v);
};

class UI_Panel_BuildingEnhancement : public Engine::Component {
public:
    static constexpr const char* MaxText = "MAX";

    // Set in the template.
    Engine::Ref<Engine::GameObject> panel;  // shown while open
    Engine::Ref<Engine::Image> titleIcon;
    Engine::Ref<Engine::Text> titleText;
    Engine::Ref<Engine::Text> levelText;      // the building's level
    Engine::Ref<Engine::Text> nextLevelText;  // what its next level waits for
    Engine::Ref<Engine::Text> category1Text;  // option 1's level beside the building's
    Engine::Ref<Engine::Text> category2Text;  // option 2's level
    BuildingEnhancementSlot option1;
    BuildingEnhancementSlot option2;
    Engine::Ref<Engine::Text> balanceText;  // gold and red gems on hand
    Engine::Ref<Engine::Button> closeButton;

    // The panel of the current scene (shown or hidden), or null.
    static UI_Panel_BuildingEnhancement* Find();

    // Shows `stats` (until they go with their building); `title` and `icon` name the building
    // (empty: the stats' own).
    void Open(UpgradableBuildingStatsModule& stats, std::string title = {}, std::string icon = {});
    void Close();
    bool IsOpen() const;
    // Open on these stats.
    bool Shows(const UpgradableBuildingStatsModule& stats) const;

    // The buttons' work; false when nothing was bought.
    bool UpgradeOption1();
    bool UpgradeOption2();

    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    UpgradableBuildingStatsModule* Stats() const;
    void Redraw();
    void DrawSlot(BuildingEnhancementSlot& slot, int which);
    void Bought();

    UpgradableBuildingStatsModule* _stats = nullptr;
    std::weak_ptr<const void> _statsAlive;
    std::string _title;
    std::string _icon;
    // What the last drawing showed, so a change of balance redraws it.
    int _drawnGold = -1;
    int _drawnRedGem = -1;
};
