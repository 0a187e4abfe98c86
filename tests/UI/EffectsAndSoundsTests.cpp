// What the stage shows and plays, step by step through a scripted first loop on the shipped
// stage: every effect and sound asked for at a grow-in, a gate opening (which borrows the
// grow-in's sparkle and chime), the weapon opening, a hit, the first kill and later deaths of
// each fruit's monsters, with the tutorial speaking as each of its steps begins. Effects are the stage's list by index (0 a building grown in, 1 / 2
// / 4 an apple's / orange's / other monster's death, 3 a hit), sounds the sound list's numbers
// (10 the weapon, 17 a building grown in, 28 a hit, 34 the tutorial speaking).
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Buildings/BuildingZone.h"
#include "Buildings/Unlock/BuildingUnlockZoneModule.h"
#include "Buildings/Unlock/HuntingZoneUnlockZoneModule.h"
#include "Creatures/Battle/PlayerBattleModule.h"
#include "Creatures/IMonster.h"
#include "Creatures/ITakeDamage.h"
#include "Engine/Core/GameObject.h"
#include "Managers/SaveRecord.h"
#include "Stages/BuildingController.h"
#include "Stages/HuntingZone.h"
#include "Stages/HuntingZoneController.h"
#include "Stages/StageController.h"
#include "Support/FirstStage.h"
#include "UI/MusicManager.h"
#include "UI/VFXManager.h"

namespace {

// One request: "effect N" with where it plays, or "sound N".
struct Request {
    std::string what;
    Engine::Vector2 at;
    bool operator==(const Request& o) const {
        return what == o.what && (what.rfind("effect", 0) != 0 || Engine::Vector2::Distance(at, o.at) < 1e-3f);
    }
};
void PrintTo(const Request& r, std::ostream* os) {
    *os << r.what;
    if (r.what.rfind("effect", 0) == 0) *os << " at (" << r.at.x << ", " << r.at.y << ")";
}
Request Effect(int index, Engine::Vector2 at) { return {"effect " + std::to_string(index), at}; }
Request Sound(int index) { return {"sound " + std::to_string(index), {}}; }

class EffectsAndSounds : public ::testing::Test {
public:
    void SetUp() override {
        // A player who has read the introduction: the tutorial's steps begin at once.
        SaveRecord record;
        record.Gold = 200;
        record.CurrentPlayerLevel = 1;
        record.first_tutorial_tap = record.second_tutorial_tap = record.third_tutorial_tap = true;
        std::ofstream(saves.path / "save.json") << nlohmann::json{{"SaveRecord", record}}.dump();
        stage = std::make_unique<TestSupport::FirstStage>(1, saves.path);
        ASSERT_TRUE(stage->Ready());
        VFXManager* vfx = VFXManager::Instance();
        MusicManager* music = MusicManager::Instance();
        ASSERT_NE(vfx, nullptr);
        ASSERT_NE(music, nullptr);
        vfx->OnEffectRequested.Subscribe([this, vfx](const Engine::Prefab* effect, Engine::Vector3 at) {
            int index = 0;
            while (vfx->Effect(index) && vfx->Effect(index) != effect) ++index;
            requests.push_back({vfx->Effect(index) ? "effect " + std::to_string(index) : "effect ?", at});
        });
        music->OnSoundRequested.Subscribe([this, music](const Engine::AudioClip* clip) {
            int index = 0;
            while (index < static_cast<int>(music->audioClips.size()) && music->Clip(index) != clip) ++index;
            requests.push_back(index < static_cast<int>(music->audioClips.size()) ? Sound(index) : Request{"sound ?", {}});
        });
    }
    void TearDown() override { stage.reset(); }

    StageController* Stage() { return stage->scenes->FindObjectOfType<StageController>(); }
    HuntingZone* Ground(const std::string& key) {
        return Stage()->HuntingZoneController()->HuntingZones().at(key).Get();
    }
    BuildingUnlockZoneModule* UnlockOf(const std::string& key) {
        return Stage()->BuildingController()->Buildings().at(key)->GetComponent<BuildingUnlockZoneModule>();
    }
    // A monster of the ground, and where it stands.
    IMonster* MonsterOf(const std::string& key) {
        const auto& monsters = Ground(key)->CurrentSpawnedMonsters();
        EXPECT_FALSE(monsters.empty()) << key;
        return monsters.empty() ? nullptr : monsters.front().Get();
    }
    // Strikes a monster of the ground with `damage`: what should be asked for is the hit's
    // spark where it stands and the hit sound, then `after` (its effects where it stood), which
    // for a kill ends with its death effect.
    std::vector<Request> Hit(const std::string& ground, int damage, std::vector<Request> after) {
        IMonster* monster = MonsterOf(ground);
        if (!monster) return {};
        const Engine::Vector2 at = monster->Transform()->Position();
        const bool survived = monster->Transform()->GameObject()->GetComponent<ITakeDamage>()->TakeDamage(damage);
        EXPECT_EQ(survived, after.empty()) << "a kill is followed by its death effect";
        std::vector<Request> expected{Effect(3, at), Sound(28)};
        for (Request& r : after) {
            if (r.what.rfind("effect", 0) == 0) r.at = at;
            expected.push_back(r);
        }
        return expected;
    }
    void RunFor(double seconds) {
        const double until = Engine::Time::Now() + seconds;
        while (Engine::Time::Now() < until) stage->Frame();
    }

    StorageTest::TempFolder saves;
    std::unique_ptr<TestSupport::FirstStage> stage;
    std::vector<Request> requests;
};

TEST_F(EffectsAndSounds, EachMomentOfTheFirstLoopShowsAndPlaysWhatItShould) {
    struct Step {
        const char* moment;
        // Does it and says what should be asked for; `seconds` of play follow it.
        std::function<std::vector<Request>(EffectsAndSounds&)> act;
        double seconds;
    };
    const Step steps[] = {
        {"the apple kitchen is bought: the tutorial's next step speaks at once, and once the "
         "kitchen has grown in (a second) its sparkle and sound play where its body stands",
         [](EffectsAndSounds& t) {
             BuildingUnlockZoneModule* kitchen = t.UnlockOf("KitchenA_A");
             kitchen->SetCurrentState(EActiveStatus::Active);
             const Engine::Vector2 body = kitchen->TargetObject->Transform()->Position();
             return std::vector<Request>{Sound(34), Effect(0, body), Sound(17)};
         },
         1.2},
        {"the apple meadow's gate opens: the barrier goes with the building's sparkle and chime "
         "where it stood, then the tutorial's next step speaks",
         [](EffectsAndSounds& t) {
             HuntingZoneUnlockZoneModule* gate = t.Ground("HuntingZone_A")->UnlockZoneModule();
             const Engine::Vector2 barrier = gate->lockObject->Transform()->Position();
             gate->SetCurrentState(EActiveStatus::Active);
             return std::vector<Request>{Effect(0, barrier), Sound(17), Sound(34)};
         },
         1.2},
        {"the player steps into the meadow: the weapon opens with its sound",
         [](EffectsAndSounds& t) {
             t.stage->player->BattleModule()->HandleOnTriggerHuntingZone(true);
             return std::vector<Request>{Sound(10)};
         },
         0.2},
        {"a hit the monster survives: the spark where it stands and the hit sound",
         [](EffectsAndSounds& t) { return t.Hit("HuntingZone_A", 1, {}); }, 0.2},
        {"the first kill: the spark and the hit sound, the tutorial's next step speaks, and the "
         "apple monster's juice",
         [](EffectsAndSounds& t) { return t.Hit("HuntingZone_A", 1000, {Sound(34), Effect(1, {})}); }, 0.2},
        {"a later kill in the meadow: no more speaking",
         [](EffectsAndSounds& t) { return t.Hit("HuntingZone_A", 1000, {Effect(1, {})}); }, 0.2},
        {"an orange monster's death: its own juice",
         [](EffectsAndSounds& t) { return t.Hit("HuntingZone_B", 1000, {Effect(2, {})}); }, 0.2},
        {"a kiwifruit monster's death: the poof of every other fruit",
         [](EffectsAndSounds& t) { return t.Hit("HuntingZone_C", 1000, {Effect(4, {})}); }, 0.2},
    };
    RunFor(0.5);  // the stage's own start (the first step's speech) goes by
    for (const Step& step : steps) {
        SCOPED_TRACE(step.moment);
        requests.clear();
        const std::vector<Request> expected = step.act(*this);
        RunFor(step.seconds);
        EXPECT_EQ(requests, expected);
    }
}

}  // namespace
