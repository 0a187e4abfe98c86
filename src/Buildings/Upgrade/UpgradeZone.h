#pragma once
// A building's upgrade pad, a trigger on the "UpgradeZone" layer beside the building. The
// player who stands on it for `waitingTime` gets the upgrade panel on the building; stepping
// off takes the panel away, and a panel closed by hand opens again only after the player has
// stepped off and on. The pad shows `readyMark` while an upgrade could be bought, and plays a
// sparkle and a chime at `effectPoint` whenever one is.
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Reflect.h"

namespace Engine {
class GameObject;
class Transform;
}  // namespace Engine
class IUpgradableBuilding;
class UpgradableBuildingStatsModule;

class UpgradeZone : public Engine::Component {
public:
    // Effects and sounds played when an upgrade is bought.
    static constexpr int UpgradeEffect = 0;
    static constexpr int UpgradeClip = 17;
    // Seconds between looks at whether an upgrade could be bought.
    static constexpr float ReadyCheckInterval = 0.25f;

    // Set in the template.
    std::string title;  // the building's name on the panel ("Apple kitchen")
    std::string icon;   // its sprite on the panel
    float waitingTime = 0.4f;
    Engine::Ref<Engine::GameObject> readyMark;
    Engine::Ref<Engine::Transform> effectPoint;

    bool PlayerOnPad() const { return _playerOn; }
    // The building's stats once it is set up; null before.
    UpgradableBuildingStatsModule* Stats() const;

    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void Update() override;
    void OnDisable() override;
    void OnTriggerEnter2D(Engine::Collider2D* other) override;
    void OnTriggerExit2D(Engine::Collider2D* other) override;

private:
    IUpgradableBuilding* Building() const;
    void Listen(UpgradableBuildingStatsModule& stats);
    void OnUpgraded();
    void ShowReady();
    void ClosePanel();

    bool _playerOn = false;
    bool _opened = false;
    float _elapsed = 0.f;
    float _readyCheck = 0.f;
    UpgradableBuildingStatsModule* _listened = nullptr;
};
