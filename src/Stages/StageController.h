#pragma once
#include <memory>
// The stage root. The game root starts it once: RegisterReference builds the factories and
// wires the four controllers in a fixed order, then applies the stage's unlock list;
// Initialize starts the controllers and marks the stage as visited. Afterwards it only
// records the status changes of unlock zones.
#include <string>
#include <vector>

#include "Buildings/EActiveStatus.h"
#include "Engine/Core/Component.h"
#include "Modules/DesignPatterns/Singletons/IInitializable.h"
#include "Modules/DesignPatterns/Singletons/IRegisterReference.h"
#include "Stages/StageCustomSettings.h"
#include "Stages/StageDefaultSettings.h"

namespace Engine {
class Joystick;
class Transform;
}  // namespace Engine

class GuestFactory;
class IItemFactory;
class IMonsterFactory;
class IPlayerFactory;
class DeliveryManFactory;
class UnlockZoneModule;

class StageController : public Engine::Component,
                        public Modules::DesignPatterns::Singletons::IRegisterReference<Engine::Joystick*>,
                        public Modules::DesignPatterns::Singletons::IInitializable<> {
public:
    void RegisterReference(Engine::Joystick* joystick) override;
    void Initialize() override;

    // Subscribed to every unlock zone; targetKey is a building key or a hunting-zone key.
    void HandleOnChangeActiveStatus(const std::string& targetKey, EActiveStatus activeStatus);
    // Puts a status in the records without the building's animation (for restoring statuses).
    void SyncActiveStatus(const std::string& targetKey, EActiveStatus activeStatus);
    // The keys of the zones on offer now (priced and payable), in the list's order.
    std::vector<std::string> ZonesOnOffer() const;

    ::CreatureController* CreatureController() const {
        return _stageDefaultSettings.stageReferences.CreatureController.Get();
    }
    ::BuildingController* BuildingController() const {
        return _stageDefaultSettings.stageReferences.BuildingController.Get();
    }
    ::HuntingZoneController* HuntingZoneController() const {
        return _stageDefaultSettings.stageReferences.HuntingZoneController.Get();
    }
    ::VillageZoneController* VillageZoneController() const {
        return _stageDefaultSettings.stageReferences.VillageZoneController.Get();
    }

    // The item factory the stage made and lent to its controllers; null before registration.
    IItemFactory* StageItemFactory() const { return _itemFactory.get(); }

    // Scene set-up; content fills these through Reflect.
    StageDefaultSettings& DefaultSettings() { return _stageDefaultSettings; }
    StageCustomSettings& CustomSettings() { return _stageCustomSettings; }
    const StageCustomSettings& CustomSettings() const { return _stageCustomSettings; }

    StageController();
    ~StageController() override;

    void Reflect(Engine::FieldVisitor& v) override;

protected:
    // Factory steps of RegisterReference, each filled in as its factory joins the game. The
    // player factory step answers the player's transform for the camera (null: no player yet).
    virtual IItemFactory* CreateItemFactory();
    virtual Engine::Transform* CreatePlayerFactory(Engine::Joystick* joystick, IItemFactory* itemFactory);
    virtual void CreateCreatureFactories(IItemFactory* itemFactory);

private:
    void WriteStageLevel();
    void RegisterCamera(Engine::Transform* playerTransform);
    void RegisterControllers(IItemFactory* itemFactory);
    // Every unlock zone of the list takes its price and reports to the root; what earlier runs
    // bought opens again, what is on offer follows, and half-paid pads keep their part.
    void InitializeZone();
    // Zones the record holds as open open again at once (no grow-in, no sound).
    void RestoreOpenedZones();
    // Half-paid pads ask only for what they still lacked.
    void RestorePaidParts();
    // The first OnOfferAtOnce zones of the list not yet open go on offer (Standby), the rest
    // wait locked; the record's ActiveStatusSettingIndex names the first not open. `reveal`: a
    // zone that comes on offer pops up with a chime.
    void OfferNextZones(bool reveal);
    // The unlock zone found among an entry's children, or null.
    static UnlockZoneModule* UnlockZoneOf(const ActiveStatusSettings& entry);
    // An entry without an unlock zone counts as open when the list opens it from the start.
    static bool IsOpen(const ActiveStatusSettings& entry);
    void MarkStageVisited();

    StageDefaultSettings _stageDefaultSettings;
    StageCustomSettings _stageCustomSettings;
    // The stage's factories live as long as the stage root; the controllers borrow them.
    std::unique_ptr<IItemFactory> _itemFactory;
    std::unique_ptr<IPlayerFactory> _playerFactory;
    std::unique_ptr<IMonsterFactory> _monsterFactory;
    std::unique_ptr<GuestFactory> _guestFactory;
    std::unique_ptr<DeliveryManFactory> _deliveryManFactory;
};
