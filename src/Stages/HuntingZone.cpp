/*
 * Ties a hunting zone's pad, inventory, unlock module and monsters together. RegisterReference
 * builds the keys and connects the parts, and Initialize then shows the unlock state and fills the
 * zone with monsters. Gold paid at the pad comes back from the inventory module through
 * HandleOnMoneyReceived, which adds it up and opens the zone once the price is met. LateUpdate
 * keeps the unlock module's remainder current between payments.
 */
#include "Stages/HuntingZone.h"

#include <utility>

#include "Buildings/Inventories/HuntingZoneInventoryModule.h"
#include "Buildings/Trade/TradeZone.h"
#include "Buildings/Unlock/HuntingZoneUnlockZoneModule.h"
#include "Buildings/ZonePlaces.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Layers.h"
#include "Engine/Physics/BoxCollider2D.h"
#include "Engine/Render/Camera.h"
#include "Items/EItemType.h"
#include "Items/IItemFactory.h"
#include "Managers/DataManager.h"
#include "Modules/DesignPatterns/Keys/ParserModule.h"
#include "Stages/CameraController.h"
#include "Stages/ICreatureController.h"

namespace {
constexpr const char* GroundLayerName = "HuntingZone";
}  // namespace

// Defined here, where the inventory module's type is complete, because destroying it through its
// unique_ptr needs that.
HuntingZone::HuntingZone() = default;
HuntingZone::~HuntingZone() = default;

void HuntingZone::RegisterReference(ICreatureController* creatureController, IItemFactory* itemController,
                                    std::function<void(IItem*)> action) {
    _huntingZoneDataSo = DataManager::Instance()->HuntingZoneDataSo;
    _creatureController = creatureController;
    itemFactory = itemController;
    if (Engine::Camera* camera = Engine::Camera::Main())
        _cameraController = camera->GameObject()->GetComponent<CameraController>();

    const EMaterialType material = huntingZoneCustomSetting._materialType;
    _itemKey = ParserModule::ParseEnumToString(EItemType::Material, material);
    // The key comes from the material alone, so two zones with the same material would share it.
    _huntingZoneKey = "HuntingZone_" + Engine::EnumToString(material);

    Engine::Transform* pad = HuntingZoneDefaultSetting.UnlockZone_Player.Get();
    _huntingZoneInventoryModule =
        std::make_unique<HuntingZoneInventoryModule>(pad, pad, itemController, nullptr, "", "", _huntingZoneKey);

    // The ground its monsters belong to: its own trigger on the hunting-zone layer.
    const int groundLayer = Engine::Layers::NameToLayer(GroundLayerName);
    // Cleared first so that registering again cannot keep an earlier area. The first matching
    // trigger wins, and a negative layer number matches nothing.
    _groundArea = nullptr;
    for (Engine::BoxCollider2D* box : GameObject()->GetComponentsInChildren<Engine::BoxCollider2D>(true))
        if (box->IsTrigger() && groundLayer >= 0 && box->GameObject()->Layer() == groundLayer) {
            _groundArea = box;
            break;
        }

    _unlockZoneModule = GetComponent<HuntingZoneUnlockZoneModule>();
    if (HuntingZoneUnlockZoneModule* unlock = _unlockZoneModule.Get()) unlock->RegisterReference(_huntingZoneKey);

    if (action) OnDroppedItem.Subscribe(std::move(action));

    // The player pays gold into the zone at its pad; nobody takes anything there.
    _unlockZonePlayer = pad ? pad->GameObject()->GetComponent<TradeZone>() : nullptr;
    // The trade zone is handed a plain pointer to the inventory module, so the module has to be
    // made before this and stay alive while the pad is used.
    if (TradeZone* zone = _unlockZonePlayer.Get())
        zone->RegisterReference(this, pad, _huntingZoneInventoryModule.get(), nullptr, _huntingZoneKey,
                                InventoryModule::MoneyKey());
    // The zone owns the module that calls back, which is why capturing this works here.
    _huntingZoneInventoryModule->OnMoneyReceived().Subscribe([this](int value) { HandleOnMoneyReceived(value); });
}

void HuntingZone::Initialize() {
    if (HuntingZoneUnlockZoneModule* unlock = _unlockZoneModule.Get()) unlock->UpdateViewModel();
    // Filled one monster after another; a zone that gets none (no monster template) stops.
    while (static_cast<int>(_currentSpawnedMonsters.size()) < huntingZoneCustomSetting._monsterSpawnCount) {
        // With a spawn count of 5 and 2 monsters already listed, three successful calls fill the
        // zone. Without the size check, a call that adds none would repeat forever.
        const size_t before = _currentSpawnedMonsters.size();
        SpawnMonster();
        if (_currentSpawnedMonsters.size() == before) break;
    }
}

// After every Update of the frame, so coins the player sent this frame count already.
void HuntingZone::LateUpdate() { KeepUnlockRemainder(); }

// A zone without an unlock module counts as open, and RequiredGoldForUnlock gives 0 for it.
EActiveStatus HuntingZone::ActiveStatus() const {
    const HuntingZoneUnlockZoneModule* unlock = _unlockZoneModule.Get();
    return unlock ? unlock->ActiveStatus() : EActiveStatus::Active;
}

int HuntingZone::RequiredGoldForUnlock() const {
    const HuntingZoneUnlockZoneModule* unlock = _unlockZoneModule.Get();
    return unlock ? unlock->RequiredGoldForUnlock() : 0;
}

// With a price of 100, payments of 60 and 50 bring the total to 110 and open the zone on the
// second one. A further 10 still raises the total to 120 but leaves the state alone. Without an
// unlock module the gold is only counted.
void HuntingZone::HandleOnMoneyReceived(int value) {
    _currentGoldForUnlock += value;
    HuntingZoneUnlockZoneModule* unlock = _unlockZoneModule.Get();
    if (!unlock) return;
    unlock->SetCurrentGoldForUnlock(_currentGoldForUnlock);
    unlock->UpdateViewModel();
    KeepUnlockRemainder();
    // An open zone is not opened again by coins that were still on their way.
    if (_currentGoldForUnlock >= unlock->RequiredGoldForUnlock() && unlock->ActiveStatus() != EActiveStatus::Active)
        unlock->SetCurrentState(EActiveStatus::Active);
}

void HuntingZone::RestorePaidGold(int gold) {
    // Starting from zero makes the restored amount the whole total instead of adding to it. The
    // rest takes the path of a normal payment, so enough gold opens the zone at once;
    // RegisterReference must have found the unlock module by then.
    _currentGoldForUnlock = 0;
    HandleOnMoneyReceived(gold);
}

void HuntingZone::KeepUnlockRemainder() {
    HuntingZoneUnlockZoneModule* unlock = _unlockZoneModule.Get();
    // Adds the inventory's TempMoney to the gold already received: 60 received and 15 there give
    // 75.
    if (unlock && _huntingZoneInventoryModule)
        unlock->KeepRemainder(_currentGoldForUnlock + _huntingZoneInventoryModule->TempMoney());
}

std::optional<Engine::Vector3> HuntingZone::Place(std::string_view name) const {
    return ZonePlaces::Find(*GameObject(), name);
}

// RegisterReference reads the pad and the material from these two settings, so they have to be
// filled in before it runs.
void HuntingZone::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "HuntingZoneDefaultSetting", HuntingZoneDefaultSetting);
    Engine::Field(v, "huntingZoneCustomSetting", huntingZoneCustomSetting);
}
