#include "Stages/StageController.h"

#include <algorithm>
#include <optional>

#include "Buildings/BuildingZone.h"
#include "Buildings/EBuildingType.h"
#include "Buildings/Unlock/IUnlockZoneOwner.h"
#include "Buildings/Unlock/UnlockZoneModule.h"
#include "Creatures/DeliveryManFactory.h"
#include "Creatures/GuestFactory.h"
#include "Creatures/IPlayerFactory.h"
#include "Creatures/MonsterFactory.h"
#include "Creatures/PlayerFactory.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Reflect.h"
#include "Engine/Core/SceneManager.h"
#include "Items/EMaterialType.h"
#include "Items/ItemFactory.h"
#include "Managers/DataManager.h"
#include "Managers/GameManager.h"
#include "Managers/VolatileDataManager.h"
#include "Modules/DesignPatterns/Keys/ParserModule.h"
#include "Stages/CameraController.h"

StageController::StageController() = default;
StageController::~StageController() = default;

void StageController::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "_stageDefaultSettings", _stageDefaultSettings);
    Engine::Field(v, "_stageCustomSettings", _stageCustomSettings);
}

void StageController::RegisterReference(Engine::Joystick* joystick) {
    // What a stage left before had on sale is not this one's: its own stands open again below.
    VolatileDataManager::Instance().CurrentActiveMaterials.clear();
    WriteStageLevel();
    IItemFactory* itemFactory = CreateItemFactory();
    Engine::Transform* playerTransform = CreatePlayerFactory(joystick, itemFactory);
    RegisterCamera(playerTransform);
    // The monster, guest and delivery-man factories.
    CreateCreatureFactories(itemFactory);
    // The creature, building, hunting-zone and village controllers, then the village's player
    // event to the hunting zones.
    RegisterControllers(itemFactory);
    // The unlock list, what earlier runs bought or paid towards, and what is on offer now.
    InitializeZone();
}

void StageController::WriteStageLevel() {
    SaveRecord& record = GameManager::Instance()->SaveRecord();
    record.CurrentStageLevel = _stageCustomSettings.StageLevel;
    // Set the first time stage 2 is entered and left set when stage 1 is played again.
    if (!record.UpgradeZoneTrigger && _stageCustomSettings.StageLevel == 2) record.UpgradeZoneTrigger = true;
}

IItemFactory* StageController::CreateItemFactory() {
    _itemFactory = std::make_unique<ItemFactory>(Transform(), DataManager::Instance()->ItemDataSO,
                                                 _stageCustomSettings.materialMappings);
    return _itemFactory.get();
}

Engine::Transform* StageController::CreatePlayerFactory(Engine::Joystick* joystick, IItemFactory* itemFactory) {
    // Making the factory places the player; its transform goes to the camera.
    _playerFactory = std::make_unique<PlayerFactory>(joystick, itemFactory);
    return _playerFactory->PlayerTransform();
}

void StageController::CreateCreatureFactories(IItemFactory* itemFactory) {
    _monsterFactory = std::make_unique<MonsterFactory>();
    _guestFactory = std::make_unique<GuestFactory>(itemFactory);
    // Without the data _deliveryManFactory stays null, and RegisterControllers passes that null on
    // to the creature controller.
    if (DataManager::Instance()->DeliveryManDataSo)
        _deliveryManFactory = std::make_unique<DeliveryManFactory>(itemFactory);
    else
        Engine::Log::Error("StageController: DataManager has no DeliveryManDataSo; the stage has no delivery men");
}

void StageController::RegisterCamera(Engine::Transform* playerTransform) {
    if (auto* camera = GameObject()->SceneManager()->FindObjectOfType<CameraController>())
        camera->RegisterReference(playerTransform);
}

// The accessors share their names with the controller classes, hence the leading :: on the types.
// Creatures are registered first because the hunting controller builds its zones during its own
// registration and gives them the creature controller. A controller the stage lacks is skipped.
void StageController::RegisterControllers(IItemFactory* itemFactory) {
    ::CreatureController* creatures = CreatureController();
    ::BuildingController* buildings = BuildingController();
    ::HuntingZoneController* hunting = HuntingZoneController();
    ::VillageZoneController* village = VillageZoneController();
    if (creatures)
        creatures->RegisterReference(_playerFactory.get(), _monsterFactory.get(), _guestFactory.get(),
                                     _deliveryManFactory.get());
    if (buildings) buildings->RegisterReference(itemFactory);
    // The village has no player yet; the hunting zones get it through OnRegisterPlayer below.
    if (hunting) hunting->RegisterReference(creatures, itemFactory, village ? village->Player() : nullptr);
    if (village) {
        village->RegisterReference(creatures, buildings, hunting, _stageCustomSettings);
        if (hunting)
            village->OnRegisterPlayer.Subscribe(
                [zones = Engine::Ref<::HuntingZoneController>(hunting)](IPlayer* player, bool registered) {
                    if (zones) zones->HandleOnRegisterPlayer(player, registered);
                },
                hunting);
    }
}

void StageController::InitializeZone() {
    // Every zone of the list takes its price; those the list opens from the start open before
    // anyone listens, so they do not report it.
    for (const ActiveStatusSettings& entry : _stageCustomSettings.activeStatusSettings) {
        UnlockZoneModule* zone = UnlockZoneOf(entry);
        if (!zone) continue;
        zone->SetRequiredGoldForUnlock(entry.RequiredGoldCountForUnlock);
        if (entry.InitialActiveStatus == EActiveStatus::Active) zone->SetCurrentState(EActiveStatus::Active);
    }
    RestoreOpenedZones();
    for (const ActiveStatusSettings& entry : _stageCustomSettings.activeStatusSettings)
        if (UnlockZoneModule* zone = UnlockZoneOf(entry))
            zone->OnChangeActiveStatus().Subscribe(
                [stage = Engine::Ref<StageController>(this)](const std::string& key, EActiveStatus status) {
                    if (stage) stage->HandleOnChangeActiveStatus(key, status);
                },
                this);
    // What is on offer follows from what is open, whatever an older save's index said.
    OfferNextZones(false);
    RestorePaidParts();
}

UnlockZoneModule* StageController::UnlockZoneOf(const ActiveStatusSettings& entry) {
    Engine::GameObject* zoneObject = entry.ZoneObject.Get();
    return zoneObject ? zoneObject->GetComponentInChildren<UnlockZoneModule>(true) : nullptr;
}

bool StageController::IsOpen(const ActiveStatusSettings& entry) {
    const UnlockZoneModule* zone = UnlockZoneOf(entry);
    return zone ? zone->ActiveStatus() == EActiveStatus::Active : entry.InitialActiveStatus == EActiveStatus::Active;
}

void StageController::OfferNextZones(bool reveal) {
    SaveRecord& record = GameManager::Instance()->SaveRecord();
    const auto& entries = _stageCustomSettings.activeStatusSettings;
    std::optional<int> firstShut;
    int offered = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (IsOpen(entries[i])) continue;
        if (!firstShut) firstShut = static_cast<int>(i);
        UnlockZoneModule* zone = UnlockZoneOf(entries[i]);
        if (!zone) continue;
        const bool onOffer = offered < _stageCustomSettings.OnOfferAtOnce;
        offered += onOffer;
        const EActiveStatus wanted = onOffer ? EActiveStatus::Standby : EActiveStatus::Lock;
        // At start every zone is given its status; later only a change is.
        if (reveal && zone->ActiveStatus() == wanted) continue;
        const bool comesOnOffer = onOffer && zone->ActiveStatus() == EActiveStatus::Lock;
        zone->SetCurrentState(wanted);
        if (reveal && comesOnOffer) zone->Reveal();
    }
    // Past the end once everything is open.
    record.ActiveStatusSettingIndex = firstShut.value_or(static_cast<int>(entries.size()));
}

std::vector<std::string> StageController::ZonesOnOffer() const {
    std::vector<std::string> keys;
    for (const ActiveStatusSettings& entry : _stageCustomSettings.activeStatusSettings)
        if (const UnlockZoneModule* zone = UnlockZoneOf(entry); zone && zone->ActiveStatus() == EActiveStatus::Standby)
            keys.push_back(zone->TargetKey());
    return keys;
}

void StageController::RestoreOpenedZones() {
    const SaveRecord& record = GameManager::Instance()->SaveRecord();
    for (const ActiveStatusSettings& entry : _stageCustomSettings.activeStatusSettings) {
        UnlockZoneModule* zone = UnlockZoneOf(entry);
        if (!zone || zone->ActiveStatus() == EActiveStatus::Active) continue;
        const std::string& key = zone->TargetKey();
        const auto& statuses = zone->UnlockZoneType() == EUnlockZoneType::Hunting ? record.HuntingZoneActiveStatuses
                                                                                  : record.BuildingActiveStatuses;
        const auto status = statuses.find(key);
        if (status == statuses.end() || status->second != EActiveStatus::Active) continue;
        // Bought in an earlier run: open at once, without the grow-in the purchase played.
        zone->RestoreActiveState();
        SyncActiveStatus(key, EActiveStatus::Active);
    }
}

void StageController::RestorePaidParts() {
    // Paid in part in an earlier run, on offer or not (an older game let locked pads take
    // gold): the pad keeps what it was paid and asks only for the rest. One paid in full opens.
    for (const ActiveStatusSettings& entry : _stageCustomSettings.activeStatusSettings) {
        UnlockZoneModule* zone = UnlockZoneOf(entry);
        if (!zone || zone->ActiveStatus() == EActiveStatus::Active) continue;
        const std::optional<int> remainder = zone->SavedRemainder();
        if (!remainder) continue;
        const int paid = std::max(0, zone->RequiredGoldForUnlock() - *remainder);
        if (auto* owner = zone->GameObject()->GetComponent<IUnlockZoneOwner>()) owner->RestorePaidGold(paid);
    }
}

// Needs RegisterReference to have run. The village comes last, as it was given the other two
// controllers.
void StageController::Initialize() {
    if (::BuildingController* buildings = BuildingController()) buildings->Initialize();
    if (::HuntingZoneController* hunting = HuntingZoneController()) hunting->Initialize();
    if (::VillageZoneController* village = VillageZoneController()) village->Initialize();
    MarkStageVisited();
}

// Each flag is set once and not cleared here. The level is the one WriteStageLevel put in the
// record; levels other than 1 and 2 mark nothing.
void StageController::MarkStageVisited() {
    SaveRecord& record = GameManager::Instance()->SaveRecord();
    if (!record.first_CurrentStage && record.CurrentStageLevel == 1)
        record.first_CurrentStage = true;
    else if (!record.second_CurrentStage && record.CurrentStageLevel == 2)
        record.second_CurrentStage = true;
}

namespace {
// A stand that opens puts its material on sale.
void AddStandMaterial(const std::string& buildingKey) {
    // Both halves of the key must parse: another building type, or a stand without a material,
    // adds nothing.
    auto [type, material] = ParserModule::ParseStringToEnum<EBuildingType, EMaterialType>(buildingKey);
    if (type == EBuildingType::StandA && material)
        VolatileDataManager::Instance().CurrentActiveMaterials.insert(*material);
}
}  // namespace

void StageController::HandleOnChangeActiveStatus(const std::string& targetKey, EActiveStatus activeStatus) {
    SaveRecord& record = GameManager::Instance()->SaveRecord();
    const ::BuildingController* buildings = BuildingController();
    const ::HuntingZoneController* hunting = HuntingZoneController();
    if (buildings && buildings->Buildings().contains(targetKey)) {
        if (activeStatus == EActiveStatus::Active) AddStandMaterial(targetKey);
        BuildingZone* building = buildings->Buildings().at(targetKey).Get();
        if (building) building->HandleOnTriggerBuildingAnimation(EBuildingAnimatorParameter::Birth);
        // A building is listed under its own BuildingKey, so the map key is that key.
        record.BuildingActiveStatuses[targetKey] = activeStatus;
    } else if (hunting && hunting->HuntingZones().contains(targetKey)) {
        record.HuntingZoneActiveStatuses[targetKey] = activeStatus;
    } else {
        return;
    }
    // A zone opened: the next of the list come on offer, with a pop and a chime.
    if (activeStatus == EActiveStatus::Active) OfferNextZones(true);
}

// The quiet counterpart of HandleOnChangeActiveStatus for zones opened from the save: no animation
// is triggered.
void StageController::SyncActiveStatus(const std::string& targetKey, EActiveStatus activeStatus) {
    SaveRecord& record = GameManager::Instance()->SaveRecord();
    const ::BuildingController* buildings = BuildingController();
    const ::HuntingZoneController* hunting = HuntingZoneController();
    if (buildings && buildings->Buildings().contains(targetKey)) {
        record.BuildingActiveStatuses[targetKey] = activeStatus;
        if (activeStatus != EActiveStatus::Active) return;
        AddStandMaterial(targetKey);
        // Raised once per save record: of two restored buildings the first sets the flag and the
        // trigger, the second finds the flag set.
        if (!record.SuperHunterInitialTrigger) {
            record.SuperHunterInitialTrigger = true;
            VolatileDataManager::Instance().SetSuperHunterTrigger(true);
        }
    } else if (hunting && hunting->HuntingZones().contains(targetKey)) {
        // The record already says Active, as that is where the caller read it. Only the run state,
        // filled when the zone was set up, has to catch up.
        VolatileDataManager::Instance().HuntingZoneActiveStatuses.Set(hunting->HuntingZones().at(targetKey),
                                                                      activeStatus);
    }
}
