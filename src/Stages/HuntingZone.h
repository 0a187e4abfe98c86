#pragma once
// A fenced ground where monsters of one material live, bought with gold at the unlock pad
// before its gate. The zone keeps the key it is saved and listed under (HuntingZone_A), relays
// the coins paid at its pad and opens once they reach the price. Whatever its monsters drop
// is raised through OnDroppedItem once it has landed; the hunting-zone controller keeps it on
// the ground for the player.
//
// Monsters live in every zone, locked or not: the zone fills up at start, and after a kill
// it brings one monster at once and then one every 1.5 seconds until it is full again. Each
// kill shakes the camera and drops one fruit, which flies to a point in a ring around the
// kill, inside the ground (see HuntingZoneMonsters.cpp).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Buildings/Unlock/IUnlockZoneOwner.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Reflect.h"
#include "Engine/Routines/Routine.h"
#include "Stages/HuntingZoneSettings.h"
#include "Stages/IHuntingZone.h"

class CameraController;
class HuntingZoneDataSO;
class HuntingZoneInventoryModule;
class HuntingZoneUnlockZoneModule;
class TradeZone;

class HuntingZone : public Engine::Component, public IHuntingZone, public IUnlockZoneOwner {
public:
    HuntingZone();
    ~HuntingZone() override;

    void RegisterReference(ICreatureController* creatureController, IItemFactory* itemController,
                           std::function<void(IItem*)> action) override;
    void Initialize() override;
    void LateUpdate() override;

    // "HuntingZone_" and the material's name; empty before set-up.
    const std::string& HuntingZoneKey() const { return _huntingZoneKey; }
    EMaterialType MaterialType() const { return huntingZoneCustomSetting._materialType; }

    // Read from the unlock zone; a zone without one is open and free.
    EUnlockZoneType UnlockZoneType() const override { return EUnlockZoneType::Hunting; }
    EActiveStatus ActiveStatus() const override;
    int RequiredGoldForUnlock() const override;
    int CurrentGoldForUnlock() const override { return _currentGoldForUnlock; }
    void SetCurrentGoldForUnlock(int value) override { _currentGoldForUnlock = value; }
    void RestorePaidGold(int gold) override;

    // The zone's unlock zone; null before set-up or without one.
    HuntingZoneUnlockZoneModule* UnlockZoneModule() const { return _unlockZoneModule.Get(); }
    HuntingZoneInventoryModule* Inventory() const { return _huntingZoneInventoryModule.get(); }
    // The key of what its monsters drop (Material_A).
    const std::string& ItemKey() const { return _itemKey; }

    // Raised with an item a monster dropped, once it has landed on the ground.
    Engine::Event<IItem*> OnDroppedItem;

    // Where one of the zone's named places stands in the world (see ZonePlaces).
    std::optional<Engine::Vector3> Place(std::string_view name) const;

    ::HuntingZoneDefaultSetting HuntingZoneDefaultSetting;
    HuntingZoneCustomSetting huntingZoneCustomSetting;

    void Reflect(Engine::FieldVisitor& v) override;

    // --- Monsters -------------------------------------------------------------------------
    // Seconds between the monsters of a refill.
    static constexpr float RefillInterval = 1.5f;
    // Keeps the zone's population topped up; called every frame through the controllers.
    void SpawnMonsters() override;
    const std::vector<Engine::Ref<IMonster>>& CurrentSpawnedMonsters() const override {
        return _currentSpawnedMonsters;
    }
    // The return callback of the zone's monsters, called once one has gone back to its pool
    // after being killed.
    void ReturnMonster(IMonster* monster);
    bool IsSpawningMonsters() const { return _isSpawningMonsters; }
    // A point of the spawn box's bounds, edges included.
    Engine::Vector3 GetRandomSpawnPoint() const;
    // A point in the drop ring around `position`, kept inside the ground: a kill beside the
    // fence would otherwise throw its fruit over it, out of the player's reach on the road.
    Engine::Vector3 GetRandomItemDropPoint(Engine::Vector3 position) const;
    // How far inside the ground's area a drop lies at least: a fruit shows whole, clear of
    // the rails.
    static constexpr float DropInset = 0.3f;

    // Monsters never leave their ground: the fence and, once the gate opens, the barrier it
    // keeps for monsters alone hold them in. One found beyond the fence all the same (a bad
    // spawn, a stray move) is put back at a spawn point on the next refill check, so the
    // ground never stands empty while it counts itself full.
    // How far past the ground's area (its trigger on the "HuntingZone" layer) a monster may
    // stand, the fence's own width.
    static constexpr float GroundMargin = 0.3f;
    // Whether `position` lies within the ground; a zone without an area holds everything.
    bool IsInGround(Engine::Vector3 position) const;
    // How many monsters have been brought back so far.
    int StraysBroughtBack() const { return _straysBroughtBack; }

private:
    void SpawnMonster();
    void BringBackStrays();
    static Engine::Routine RefillMonsters(Engine::Ref<HuntingZone> zone);
    void DropItems(Engine::Vector3 position);

    const HuntingZoneDataSO* _huntingZoneDataSo = nullptr;
    std::vector<Engine::Ref<IMonster>> _currentSpawnedMonsters;
    bool _isSpawningMonsters = false;
    Engine::Ref<Engine::BoxCollider2D> _groundArea;
    int _straysBroughtBack = 0;
    // --------------------------------------------------------------------------------------

    void HandleOnMoneyReceived(int value);
    void KeepUnlockRemainder();

    Engine::Ref<ICreatureController> _creatureController;
    Engine::Ref<IItemFactory> itemFactory;
    Engine::Ref<CameraController> _cameraController;
    std::string _huntingZoneKey;
    std::string _itemKey;
    std::unique_ptr<HuntingZoneInventoryModule> _huntingZoneInventoryModule;
    Engine::Ref<TradeZone> _unlockZonePlayer;
    Engine::Ref<HuntingZoneUnlockZoneModule> _unlockZoneModule;
    int _currentGoldForUnlock = 0;
};
