// The stage root and the unlock zones of its buildings and hunting zones: the unlock list sets
// every zone's first status and price, a zone that opens later is recorded (a stand also puts
// its material on sale, a building also plays its Birth), and the records can be synced
// without any of the show. The building controller sets its buildings up in spawn order.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Buildings/BuildingZone.h"
#include "Buildings/IKitchen.h"
#include "Buildings/IManagementDesk.h"
#include "Buildings/IStand.h"
#include "Buildings/Unlock/BuildingUnlockZoneModule.h"
#include "Buildings/Unlock/HuntingZoneUnlockZoneModule.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Animation/AnimatorControllerLoader.h"
#include "Managers/VolatileDataManager.h"
#include "StageFixture.h"
#include "Stages/HuntingZone.h"
#include "Stages/StageController.h"

namespace {

// The buildings below append to this log as they are set up. It outlives a single test, so the
// fixture empties it before each one, or the order check would see steps of earlier tests.
std::vector<std::string> g_setUps;

// A building as the controllers see it: it takes its key and registers its unlock zone when it
// is set up, like a kitchen or a stand, and notes every set-up step.
class RecordedBuilding : public BuildingZone {
public:
    // The template fills this in right after adding the component, before the controller registers
    // the building; a registration with an empty key would list the building under the wrong name.
    std::string key;
    Engine::Ref<Engine::Animator> animator;
    Engine::Animator* Animator() const override { return animator.Get(); }
    Engine::Transform* TradeZoneNpcTransform() const override { return nullptr; }
    void Initialize() override { g_setUps.push_back(key + " initialize"); }

protected:
    // The building and its unlock zone take the same key, since the stage tells by that key whose
    // status has changed. A building without an unlock zone is registered all the same.
    void Register() {
        g_setUps.push_back(key + " register");
        SetBuildingKey(key);
        if (auto* unlock = GetComponent<UnlockZoneModule>()) unlock->RegisterReference(key);
    }
};
class RecordedKitchen : public RecordedBuilding, public IKitchen {
public:
    // The item factory is ignored, which is what lets the stage root below hand out a null one.
    // The three kinds of building differ only in their interface and share the logging.
    void RegisterReference(IItemFactory*) override { Register(); }
    void Initialize() override { RecordedBuilding::Initialize(); }
    bool IsAnyItemOnInventory() const override { return false; }
};
class RecordedStand : public RecordedBuilding, public IStand {
public:
    void RegisterReference(IItemFactory*) override { Register(); }
    void Initialize() override { RecordedBuilding::Initialize(); }
};
class RecordedDesk : public RecordedBuilding, public IManagementDesk {
public:
    void RegisterReference(IItemFactory*) override { Register(); }
    void Initialize() override { RecordedBuilding::Initialize(); }
};

// A stage root whose factories are left out: the controllers and the unlock list are the point.
class BareStage : public StageController {
protected:
    // The null factory is passed on to the buildings, and the recorded ones never touch it. With
    // the player and creature factories left out too, a stage can be registered here without any
    // creature assets.
    IItemFactory* CreateItemFactory() override { return nullptr; }
    Engine::Transform* CreatePlayerFactory(Engine::Joystick*, IItemFactory*) override { return nullptr; }
    void CreateCreatureFactories(IItemFactory*) override {}
};

class UnlockStatusTest : public StageFixture {
protected:
    void SetUp() override {
        StageFixture::SetUp();
        g_setUps.clear();
        // The run state is reached through a shared instance and is not a member of this fixture,
        // so materials on sale, zone statuses and the super hunter flag are cleared by hand before
        // each test.
        VolatileDataManager::Instance().CurrentActiveMaterials.clear();
        VolatileDataManager::Instance().HuntingZoneActiveStatuses.Clear();
        VolatileDataManager::Instance().SetSuperHunterTrigger(false);
        std::vector<std::string> errors;
        // The controller has a Birth trigger but no transition that would use it up, so once a
        // building fires it the flag stays set and can be read afterwards without running a frame.
        birth = Engine::AnimatorControllerLoader::Load(
            nlohmann::json::parse(R"({"parameters": [{"name": "Birth", "type": "trigger"}],
                                      "states": [{"name": "Idle", "clip": {"length": 1.0}}]})"),
            "building.json", "building", errors);
        ASSERT_TRUE(errors.empty());

        Engine::GameObject* root = scenes.CreateGameObject("Stage");
        stage = root->AddComponent<BareStage>();
        // This is a reference into the stage's own settings, so the assignments below wire up the
        // stage itself. They have to be done before a test registers the stage.
        StageReferences& refs = stage->DefaultSettings().stageReferences;
        refs.CreatureController =
            scenes.CreateGameObject("Creatures", root->Transform())->AddComponent<CreatureController>();
        buildings = scenes.CreateGameObject("Buildings", root->Transform())->AddComponent<BuildingController>();
        refs.BuildingController = buildings;
        hunting = scenes.CreateGameObject("HuntingZones", root->Transform())->AddComponent<HuntingZoneController>();
        refs.HuntingZoneController = hunting;
        refs.VillageZoneController =
            scenes.CreateGameObject("Village", root->Transform())->AddComponent<VillageZoneController>();
        // Hunting zone templates are added to the first level entry, so it has to exist before a
        // test adds one; indexing the empty list would be out of range.
        levels.Levels.emplace_back();
        stage->CustomSettings().StageLevel = 1;
    }
    SaveRecord& Record() { return game->SaveRecord(); }

    // A kitchen (or stand) template with its unlock zone: a body that shows once open and a pad.
    template <class T>
    const Engine::Prefab* BuildingTemplate(const std::string& key) {
        // The templates are held by pointer, so the address returned here stays good while the
        // list grows. The key is captured by value because the function runs later, when the
        // controller spawns the building and the argument is long gone.
        templates.push_back(std::make_unique<Engine::FunctionPrefab>(
            key, [this, key](Engine::SceneManager& s, Engine::Transform* parent) {
                Engine::GameObject* go = s.CreateGameObject(key, parent);
                auto* building = go->AddComponent<T>();
                building->key = key;
                building->animator = go->AddComponent<Engine::Animator>();
                // All buildings share the one loaded controller, but each has its own animator, so
                // firing Birth on one does not mark the others as born.
                building->animator->SetController(birth);
                auto* unlock = go->AddComponent<BuildingUnlockZoneModule>();
                unlock->TargetObject = s.CreateGameObject("Building", go->Transform());
                unlock->LockObject = s.CreateGameObject("LockObject", go->Transform());
                return go;
            }));
        return templates.back().get();
    }
    const Engine::Prefab* HuntingZoneTemplate(EMaterialType material) {
        templates.push_back(std::make_unique<Engine::FunctionPrefab>(
            "HuntingZone", [material](Engine::SceneManager& s, Engine::Transform* parent) {
                Engine::GameObject* go = s.CreateGameObject("HuntingZone", parent);
                // The material is what tells the zones apart: all of them are made under the same
                // object name, and a zone of material B is then found under the key HuntingZone_B.
                go->AddComponent<HuntingZone>()->huntingZoneCustomSetting._materialType = material;
                go->AddComponent<HuntingZoneUnlockZoneModule>()->lockObject =
                    s.CreateGameObject("Gate", go->Transform());
                return go;
            }));
        return templates.back().get();
    }
    void AddKitchen(const std::string& key) {
        // The spawn point and the template go into two separate lists that are paired by position,
        // so both have to be pushed together and in the same order.
        buildings->buildingSpawnData.KitchenSpawner.push_back(SpawnPoint(key + "Point", {0, 0, 0}));
        levels.Kitchen.push_back(BuildingTemplate<RecordedKitchen>(key));
    }
    void AddStand(const std::string& key) {
        buildings->buildingSpawnData.StandSpawner.push_back(SpawnPoint(key + "Point", {0, 0, 0}));
        levels.Stand.push_back(BuildingTemplate<RecordedStand>(key));
    }
    void AddDesk() {
        // The desk is a single slot and not a list, so a second call would replace the first desk.
        buildings->buildingSpawnData.ManagementDeskSpawner = SpawnPoint("DeskPoint", {0, 0, 0});
        levels.ManagementDesk = BuildingTemplate<RecordedDesk>("ManagementDesk");
    }
    void AddHuntingZone(EMaterialType material) {
        hunting->_huntingZoneSpawnData.HuntingZoneSpawners.push_back(SpawnPoint("HuntingPoint", {0, 0, 0}));
        levels.Levels[0].HuntingZones.push_back(HuntingZoneTemplate(material));
    }
    // An entry of the unlock list for the zone under the last spawn point added.
    void Unlock(const Engine::Ref<ObjectTrackingTargetModule>& point, EActiveStatus status, int price) {
        ActiveStatusSettings entry;
        // The entry names the spawn point and not the building, which does not exist until the
        // stage is registered. So the list has to be filled before that, and the order of the
        // calls is the order in which zones come on offer.
        entry.ZoneObject = point->GameObject();
        entry.InitialActiveStatus = status;
        entry.RequiredGoldCountForUnlock = price;
        stage->CustomSettings().activeStatusSettings.push_back(entry);
    }
    UnlockZoneModule* UnlockOf(const std::string& key) {
        if (const auto b = buildings->Buildings().find(key); b != buildings->Buildings().end())
            return b->second->GetComponent<UnlockZoneModule>();
        // Buildings are searched first and hunting zones second; the keys of the two do not
        // overlap. A key in neither gives null, which a caller has to check before using the
        // result.
        if (const auto h = hunting->HuntingZones().find(key); h != hunting->HuntingZones().end())
            return h->second->GetComponent<UnlockZoneModule>();
        return nullptr;
    }
    bool Born(const std::string& key) {
        // The cast is unchecked and holds because the templates of this fixture make only recorded
        // buildings. An unknown key throws, so it cannot pass for a building that was not born.
        return static_cast<RecordedBuilding*>(buildings->Buildings().at(key).Get())->animator->GetBool("Birth");
    }

    Engine::AnimatorControllerPtr birth;
    BareStage* stage = nullptr;
    BuildingController* buildings = nullptr;
    HuntingZoneController* hunting = nullptr;
};

struct OfferCase {
    const char* name;
    int onOfferAtOnce;
    std::vector<EActiveStatus> listed;       // the list's initial statuses: kitchens A, B, C, the ground
    std::vector<const char*> boughtBefore;   // open in the record
    std::vector<EActiveStatus> expected;
    // The expected place in the unlock list of the first zone that is not open. With the first two
    // bought it is 2; with all four open it is 4, one past the end.
    int index;
};
// The test library finds this by its name and parameter type and prints the case's name on a
// failure, in place of the raw bytes of the struct.
void PrintTo(const OfferCase& c, std::ostream* os) { *os << c.name; }

class OfferRule : public UnlockStatusTest, public ::testing::WithParamInterface<OfferCase> {};

TEST_P(OfferRule, TheFirstZonesNotOpenAreOnOfferAndTheRestWaitLockedWhateverTheRecordHeld) {
    const OfferCase& c = GetParam();
    AddKitchen("KitchenA_A");
    AddKitchen("KitchenB_B");
    AddKitchen("KitchenC_C");
    AddHuntingZone(EMaterialType::A);
    auto& spawn = buildings->buildingSpawnData;
    // The prices are 30, 31 and 32 for the kitchens and 90 for the ground, all different, so a
    // price that reached the wrong zone would show.
    for (size_t i = 0; i < 3; ++i) Unlock(spawn.KitchenSpawner[i], c.listed[i], 30 + static_cast<int>(i));
    Unlock(hunting->_huntingZoneSpawnData.HuntingZoneSpawners[0], c.listed[3], 90);
    stage->CustomSettings().OnOfferAtOnce = c.onOfferAtOnce;
    // No case expects 3, so a start that trusted the stored index and did not work it out again
    // would fail in every case.
    Record().ActiveStatusSettingIndex = 3;  // whatever an older save said
    // The key's prefix picks the map, and the entry is then written through the reference that the
    // choice yields. Hunting zones and buildings are recorded apart, so an entry in the wrong map
    // would not be restored.
    for (const std::string key : c.boughtBefore)
        (key.rfind("Hunting", 0) == 0 ? Record().HuntingZoneActiveStatuses : Record().BuildingActiveStatuses)[key] =
            EActiveStatus::Active;

    // The list, the number on offer and the record all have to be in place by now, as this call
    // spawns the zones and settles their first statuses.
    stage->RegisterReference(nullptr);

    const char* keys[] = {"KitchenA_A", "KitchenB_B", "KitchenC_C", "HuntingZone_A"};
    std::vector<std::string> offered;
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(keys[i]);
        UnlockZoneModule* unlock = UnlockOf(keys[i]);
        ASSERT_NE(unlock, nullptr);
        EXPECT_EQ(unlock->ActiveStatus(), c.expected[i]);
        EXPECT_EQ(unlock->RequiredGoldForUnlock(), i < 3 ? 30 + static_cast<int>(i) : 90);
        // The zones expected on offer are gathered in list order, so the comparison below also
        // checks the order in which the stage names them.
        if (c.expected[i] == EActiveStatus::Standby) offered.push_back(keys[i]);
    }
    EXPECT_EQ(Record().ActiveStatusSettingIndex, c.index);
    EXPECT_EQ(stage->ZonesOnOffer(), offered);
}

using S = EActiveStatus;
// With KitchenC_C bought out of order, it stays open, KitchenA_A is the first zone not open and
// comes on offer, and KitchenB_B waits locked, as only one may be on offer; the index is 0. With
// two on offer at once and nothing bought, both A and B are on standby and the index is still 0,
// since it names the first of them.
INSTANTIATE_TEST_SUITE_P(
    Starts, OfferRule,
    ::testing::Values(
        OfferCase{"AFreshRecord", 1, {S::Standby, S::Lock, S::Lock, S::Lock}, {}, {S::Standby, S::Lock, S::Lock, S::Lock}, 0},
        OfferCase{"TheListsOwnStatusesBesidesActiveCountForNothing", 1, {S::Lock, S::Standby, S::Standby, S::Lock}, {},
                  {S::Standby, S::Lock, S::Lock, S::Lock}, 0},
        OfferCase{"OneOpenFromTheStart", 1, {S::Active, S::Lock, S::Lock, S::Lock}, {},
                  {S::Active, S::Standby, S::Lock, S::Lock}, 1},
        OfferCase{"TwoOnOfferAtOnce", 2, {S::Standby, S::Lock, S::Lock, S::Lock}, {},
                  {S::Standby, S::Standby, S::Lock, S::Lock}, 0},
        OfferCase{"BoughtOutOfOrderByAnOlderGame", 1, {S::Standby, S::Lock, S::Lock, S::Lock}, {"KitchenC_C"},
                  {S::Standby, S::Lock, S::Active, S::Lock}, 0},
        OfferCase{"TheFirstTwoBought", 1, {S::Standby, S::Lock, S::Lock, S::Lock}, {"KitchenA_A", "KitchenB_B"},
                  {S::Active, S::Active, S::Standby, S::Lock}, 2},
        OfferCase{"AllBought", 1, {S::Standby, S::Lock, S::Lock, S::Lock},
                  {"KitchenA_A", "KitchenB_B", "KitchenC_C", "HuntingZone_A"}, {S::Active, S::Active, S::Active, S::Active},
                  4}),
    [](const ::testing::TestParamInfo<OfferCase>& info) { return std::string(info.param.name); });

TEST_F(UnlockStatusTest, AZoneThatOpensIsRecordedAndTheNextOfTheListComesOnOffer) {
    AddKitchen("KitchenA_A");
    AddKitchen("KitchenB_B");
    AddHuntingZone(EMaterialType::A);
    auto& spawn = buildings->buildingSpawnData;
    Unlock(spawn.KitchenSpawner[0], EActiveStatus::Active, 0);
    Unlock(spawn.KitchenSpawner[1], EActiveStatus::Standby, 30);
    Unlock(hunting->_huntingZoneSpawnData.HuntingZoneSpawners[0], EActiveStatus::Lock, 90);

    stage->RegisterReference(nullptr);
    EXPECT_EQ(UnlockOf("KitchenA_A")->ActiveStatus(), EActiveStatus::Active);
    EXPECT_FALSE(Record().BuildingActiveStatuses.contains("KitchenA_A")) << "a zone that starts open does not report";
    EXPECT_FALSE(Born("KitchenA_A"));
    EXPECT_FALSE(VolatileDataManager::Instance().SuperHunterTrigger()) << "nothing was restored";
    EXPECT_EQ(UnlockOf("HuntingZone_A")->ActiveStatus(), EActiveStatus::Lock);

    // Opening the zone reports to the stage, which records it and moves the offer on within the
    // same call. No frame is run in between, so the checks below see the result at once.
    UnlockOf("KitchenB_B")->SetCurrentState(EActiveStatus::Active);
    EXPECT_EQ(Record().BuildingActiveStatuses.at("KitchenB_B"), EActiveStatus::Active);
    EXPECT_EQ(UnlockOf("HuntingZone_A")->ActiveStatus(), EActiveStatus::Standby) << "its turn";
    // The first two entries are open, so the place moves to 2, which is the hunting zone. Opening
    // that one too moves it to 3, the length of the list, and nothing is left on offer.
    EXPECT_EQ(Record().ActiveStatusSettingIndex, 2);
    UnlockOf("HuntingZone_A")->SetCurrentState(EActiveStatus::Active);
    EXPECT_EQ(Record().HuntingZoneActiveStatuses.at("HuntingZone_A"), EActiveStatus::Active);
    EXPECT_EQ(Record().ActiveStatusSettingIndex, 3) << "past the end";
    EXPECT_TRUE(stage->ZonesOnOffer().empty());
}

TEST_F(UnlockStatusTest, AnOpenedStandPutsItsMaterialOnSaleAndEveryOpenedBuildingIsBornAndRecorded) {
    AddKitchen("KitchenA_A");
    AddStand("StandA_B");
    AddStand("StandB_C");
    AddHuntingZone(EMaterialType::C);
    // All zones are listed as locked, though the first one still comes on offer at the start. The
    // test then opens them directly, whatever their turn, so what an opening does is checked apart
    // from the offer rule.
    for (const auto& point : buildings->buildingSpawnData.KitchenSpawner) Unlock(point, EActiveStatus::Lock, 10);
    for (const auto& point : buildings->buildingSpawnData.StandSpawner) Unlock(point, EActiveStatus::Lock, 10);
    Unlock(hunting->_huntingZoneSpawnData.HuntingZoneSpawners[0], EActiveStatus::Lock, 10);
    stage->RegisterReference(nullptr);

    struct Case {
        const char* key;
        std::set<EMaterialType> onSale;  // after this one opened
    };
    const std::vector<Case> cases = {
        {"KitchenA_A", {}},
        {"StandA_B", {EMaterialType::B}},
        {"StandB_C", {EMaterialType::B}},  // only stands of type StandA put theirs on sale
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Checked just before the opening, so that a Birth fired at the start, or by the building
        // opened before this one, is not taken for this one's.
        EXPECT_FALSE(Born(c.key));
        UnlockOf(c.key)->SetCurrentState(EActiveStatus::Active);
        EXPECT_TRUE(Born(c.key));
        EXPECT_EQ(Record().BuildingActiveStatuses.at(c.key), EActiveStatus::Active);
        // The cases build on each other, as the set is not cleared between them: it is empty after
        // the kitchen, holds B after StandA_B, and still holds only B after StandB_C.
        EXPECT_EQ(VolatileDataManager::Instance().CurrentActiveMaterials, c.onSale);
    }
    UnlockOf("HuntingZone_C")->SetCurrentState(EActiveStatus::Active);
    EXPECT_EQ(Record().HuntingZoneActiveStatuses.at("HuntingZone_C"), EActiveStatus::Active);
    EXPECT_EQ(Record().BuildingActiveStatuses.size(), 3u) << "a hunting zone is not a building";

    // A key that names neither is ignored.
    stage->HandleOnChangeActiveStatus("WareHouse", EActiveStatus::Active);
    EXPECT_EQ(Record().BuildingActiveStatuses.size(), 3u);
    EXPECT_EQ(Record().HuntingZoneActiveStatuses.size(), 1u);
}

TEST_F(UnlockStatusTest, SyncingAStatusRecordsItWithoutTheShowAndWakesTheSuperHunterOnce) {
    AddStand("StandA_A");
    AddHuntingZone(EMaterialType::B);
    stage->RegisterReference(nullptr);
    HuntingZone* zone = hunting->HuntingZones().at("HuntingZone_B").Get();
    // The fallback is the opposite of the expected status, so a zone missing from the run state
    // fails the check and does not pass as locked. The check after the later sync does the same
    // the other way round.
    EXPECT_EQ(VolatileDataManager::Instance().HuntingZoneActiveStatuses.Find(zone).value_or(EActiveStatus::Active),
              EActiveStatus::Lock)
        << "each zone enters the run state as it is instantiated";

    // A status other than Active is only recorded: nothing goes on sale, nothing wakes.
    for (EActiveStatus closed : {EActiveStatus::Lock, EActiveStatus::Standby}) {
        stage->SyncActiveStatus("StandA_A", closed);
        EXPECT_EQ(Record().BuildingActiveStatuses.at("StandA_A"), closed);
        EXPECT_TRUE(VolatileDataManager::Instance().CurrentActiveMaterials.empty());
        EXPECT_FALSE(Record().SuperHunterInitialTrigger);
        EXPECT_FALSE(VolatileDataManager::Instance().SuperHunterTrigger());
    }

    stage->SyncActiveStatus("StandA_A", EActiveStatus::Active);
    EXPECT_EQ(Record().BuildingActiveStatuses.at("StandA_A"), EActiveStatus::Active);
    EXPECT_FALSE(Born("StandA_A")) << "no animation";
    EXPECT_TRUE(VolatileDataManager::Instance().CurrentActiveMaterials.contains(EMaterialType::A));
    EXPECT_TRUE(Record().SuperHunterInitialTrigger);
    EXPECT_TRUE(VolatileDataManager::Instance().SuperHunterTrigger());

    // The run state's flag is lowered by hand while the record's initial trigger stays true. If
    // syncing the same stand again raised it, the waking would depend on the run state and not on
    // the record.
    VolatileDataManager::Instance().SetSuperHunterTrigger(false);
    stage->SyncActiveStatus("StandA_A", EActiveStatus::Active);
    EXPECT_FALSE(VolatileDataManager::Instance().SuperHunterTrigger()) << "only the first time";
    stage->SyncActiveStatus("StandA_A", EActiveStatus::Lock);
    EXPECT_EQ(Record().BuildingActiveStatuses.at("StandA_A"), EActiveStatus::Lock);

    stage->SyncActiveStatus("HuntingZone_B", EActiveStatus::Active);
    EXPECT_EQ(VolatileDataManager::Instance().HuntingZoneActiveStatuses.Find(zone).value_or(EActiveStatus::Lock),
              EActiveStatus::Active);
    EXPECT_TRUE(Record().HuntingZoneActiveStatuses.empty()) << "the run state, not the record";
}

TEST_F(UnlockStatusTest, RecordedPurchasesOpenAtStartWithoutAShowAndTheRestStayAsConfigured) {
    AddKitchen("KitchenA_A");
    AddStand("StandA_C");
    AddHuntingZone(EMaterialType::A);
    Unlock(buildings->buildingSpawnData.KitchenSpawner[0], EActiveStatus::Standby, 40);
    Unlock(buildings->buildingSpawnData.StandSpawner[0], EActiveStatus::Lock, 40);
    Unlock(hunting->_huntingZoneSpawnData.HuntingZoneSpawners[0], EActiveStatus::Lock, 40);
    // The record disagrees with the list on purpose: the kitchen is bought though listed as
    // standby, and the stand is stored as standby though listed as locked. The kitchen is
    // restored, which makes the stand the first zone not open, so it comes on offer by the rule
    // and not from its stored status.
    Record().BuildingActiveStatuses = {{"KitchenA_A", EActiveStatus::Active}, {"StandA_C", EActiveStatus::Standby}};
    Record().HuntingZoneActiveStatuses = {{"HuntingZone_A", EActiveStatus::Active}};

    stage->RegisterReference(nullptr);
    // The unchecked cast relies on the building template adding this very kind of unlock zone; the
    // same goes for the ground's cast further down.
    auto* kitchen = static_cast<BuildingUnlockZoneModule*>(UnlockOf("KitchenA_A"));
    EXPECT_EQ(kitchen->ActiveStatus(), EActiveStatus::Active);
    EXPECT_EQ(kitchen->currentEActiveStatus, EActiveStatus::Active) << "it produces";
    EXPECT_TRUE(kitchen->TargetObject->ActiveSelf());
    // No frame has run since the start, so a full scale here means that it was set at once; a
    // grow-in would still be on its way.
    EXPECT_EQ(kitchen->TargetObject->Transform()->LocalScale(), Engine::Vector3(1, 1, 1)) << "no grow-in";
    EXPECT_FALSE(kitchen->LockObject->ActiveSelf());
    EXPECT_FALSE(Born("KitchenA_A"));
    EXPECT_EQ(UnlockOf("StandA_C")->ActiveStatus(), EActiveStatus::Standby)
        << "only Active is restored; the first not open is on offer";
    EXPECT_FALSE(VolatileDataManager::Instance().CurrentActiveMaterials.contains(EMaterialType::C));
    auto* ground = static_cast<HuntingZoneUnlockZoneModule*>(UnlockOf("HuntingZone_A"));
    EXPECT_EQ(ground->ActiveStatus(), EActiveStatus::Active);
    EXPECT_FALSE(ground->lockObject->ActiveSelf());
    EXPECT_EQ(Record().BuildingActiveStatuses.at("KitchenA_A"), EActiveStatus::Active);
}

// The desk is set up with the rest but waits for the stage's start to be initialised, once.
TEST_F(UnlockStatusTest, KitchensThenStandsAreSetUpInSpawnOrderAndInitialisedOnceMoreAtTheStart) {
    AddKitchen("KitchenA_A");
    AddKitchen("KitchenB_B");
    AddKitchen("KitchenC_C");
    AddStand("StandA_A");
    // Both stands get a spawn point and a template of their own, so two objects are made. Only the
    // key is shared, which is what the count and the parent check at the end rely on.
    AddStand("StandA_A");  // a second building with a taken key is set up but not listed
    AddDesk();
    stage->RegisterReference(nullptr);
    stage->Initialize();
    // The log has 16 steps. Five buildings are registered and initialised in turn (10), and the
    // desk is only registered (1). The start then initialises what is listed (5): three kitchens,
    // one stand and the desk. The second StandA_A is missing from that last round because it never
    // got into the list.
    EXPECT_EQ(g_setUps,
              (std::vector<std::string>{"KitchenA_A register", "KitchenA_A initialize", "KitchenB_B register",
                                        "KitchenB_B initialize", "KitchenC_C register", "KitchenC_C initialize",
                                        "StandA_A register", "StandA_A initialize", "StandA_A register",
                                        "StandA_A initialize", "ManagementDesk register", "KitchenA_A initialize",
                                        "KitchenB_B initialize", "KitchenC_C initialize", "StandA_A initialize",
                                        "ManagementDesk initialize"}));
    // Six buildings were set up, but two share a key, so five are listed.
    EXPECT_EQ(buildings->Buildings().size(), 5u);
    // The two stands have the same key and name, so the parent tells them apart: the listed one
    // hangs under the first stand's spawn point, and the later one did not replace it.
    EXPECT_EQ(buildings->Buildings().at("StandA_A")->Transform()->Parent(),
              buildings->buildingSpawnData.StandSpawner[0]->Transform())
        << "the first with a key wins";
}

}  // namespace
