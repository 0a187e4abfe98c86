// What a hit feels like in the shipped village, the player's own weapon striking an orange
// monster (190 health, 20 a strike) it stands beside: every strike it survives flashes it red
// and shows its health bar at the share left; the killing strike shakes the camera, and the
// fruit pops out of the kill (it hops and swells before it settles) before it flies to the
// player.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Buildings/Unlock/HuntingZoneUnlockZoneModule.h"
#include "Creatures/DamageFlashModule.h"
#include "Creatures/IMonsterHealthModule.h"
#include "Creatures/Monster.h"
#include "Creatures/MonsterHealthBar.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Items/IItem.h"
#include "Stages/CameraController.h"
#include "Stages/HuntingZone.h"
#include "Stages/HuntingZoneController.h"
#include "Support/FirstStage.h"

namespace {

using namespace Engine;

class HitFeel : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(stage.Ready()) << (stage.errors.empty() ? "" : stage.errors.front());
        controller = stage.scenes->FindObjectOfType<HuntingZoneController>();
        ASSERT_NE(controller, nullptr);
        zone = controller->HuntingZones().at("HuntingZone_B").Get();
        ASSERT_NE(zone, nullptr);
        zone->UnlockZoneModule()->SetCurrentState(EActiveStatus::Active);
        // One monster in the ground, so every strike and every kill is this one's.
        zone->huntingZoneCustomSetting._monsterSpawnCount = 1;
        while (zone->CurrentSpawnedMonsters().size() > 1)
            if (auto* extra = dynamic_cast<Monster*>(zone->CurrentSpawnedMonsters().back().Get()))
                while (extra->TakeDamage(100000)) {
                }
        for (int i = 0; i < 5 * 60; ++i) stage.Frame();  // the gate opens, the drops are taken
        camera = Camera::Main()->GameObject()->GetComponent<CameraController>();
        ASSERT_NE(camera, nullptr);
        monster = dynamic_cast<Monster*>(zone->CurrentSpawnedMonsters().front().Get());
        ASSERT_NE(monster, nullptr);
        ASSERT_EQ(monster->HealthModule()->MaxHealth(), 190);
    }

    // A frame with the player in the middle of the ground and the monster held beside it.
    void Frame() {
        const Vector3 centre = zone->Transform()->Position();
        stage.player->GetComponent<Rigidbody2D>()->SetPosition({centre.x, centre.y});
        if (monster && monster->GameObject()->ActiveInHierarchy())
            monster->GetComponent<Rigidbody2D>()->SetPosition({centre.x + 0.8f, centre.y});
        stage.Frame();
    }

    TestSupport::FirstStage stage;
    HuntingZoneController* controller = nullptr;
    HuntingZone* zone = nullptr;
    CameraController* camera = nullptr;
    Monster* monster = nullptr;
};

TEST_F(HitFeel, EveryStrikeFlashesAndShowsTheBarAndTheKillShakesTheCamera) {
    const DamageFlashModule* flash = monster->FlashModule();
    const MonsterHealthBar* bar = monster->HealthBar();
    const SpriteRenderer* body = monster->SpriteRenderer();
    ASSERT_TRUE(flash && bar && body) << "the template gives the monster a flash, a bar and a body";
    EXPECT_FALSE(bar->IsShown()) << "unhurt, no bar";
    ASSERT_FALSE(camera->IsShaking());

    struct Hit {
        int health;
        bool flashed, barShown, shook;
        float fill;
    };
    std::vector<Hit> hits;
    int health = monster->HealthModule()->CurrentHealth();
    bool killed = false;
    for (int frame = 0; frame < 12 * 60 && !killed; ++frame) {
        Frame();
        if (!monster->GameObject()->ActiveInHierarchy()) {
            killed = true;
            break;
        }
        const int now = monster->HealthModule()->CurrentHealth();
        if (now == health) continue;
        health = now;
        hits.push_back({now, flash->IsFlashing() && body->Color() == flash->flashColor, bar->IsShown(),
                        camera->IsShaking(), bar->Fill()});
    }
    ASSERT_TRUE(killed) << "the weapon killed it";
    ASSERT_EQ(hits.size(), 9u) << "nine strikes survived of 190 at 20 each";
    for (size_t i = 0; i < hits.size(); ++i) {
        SCOPED_TRACE("strike " + std::to_string(i + 1));
        EXPECT_TRUE(hits[i].flashed) << "flashed red";
        EXPECT_TRUE(hits[i].barShown) << "its health bar shows";
        EXPECT_NEAR(hits[i].fill, hits[i].health / 190.f, 1e-4f) << "at the share left";
        EXPECT_FALSE(hits[i].shook) << "a strike it survives does not shake the camera";
    }

    // The kill: the camera shakes in that frame and jolts over the next few.
    EXPECT_TRUE(camera->IsShaking());
    bool jolted = false;
    for (int frame = 0; frame < 12; ++frame) {
        Frame();
        jolted = jolted || camera->ShakeOffset() != Vector3::Zero();
    }
    EXPECT_TRUE(jolted);
}

// The fruit of a kill lands in its ring, then hops and swells once before it settles where it
// landed; only then does it fly to the player, who stands right beside it.
TEST_F(HitFeel, TheFruitPopsOutOfTheKillBeforeItFliesToThePlayer) {
    Frame();
    const size_t before = controller->DroppedItems().size();  // fruit the set-up's kills left
    while (monster->TakeDamage(100000)) {
    }
    // Landed, and on the ground.
    for (int frame = 0; frame < 60 && controller->DroppedItems().size() == before; ++frame) Frame();
    ASSERT_EQ(controller->DroppedItems().size(), before + 1);
    const HuntingZoneController::DropItem drop = controller->DroppedItems().back();
    const auto lying = [&] {
        for (const auto& d : controller->DroppedItems())
            if (d.Item == drop.Item) return true;
        return false;
    };
    float top = -1e9f, settled = 0.f, largest = 1.f;
    int frames = 0;
    while (lying() && frames < 120) {
        settled = drop.Item->Transform()->Position().y;  // the last, once the pop is over
        top = std::max(top, settled);
        largest = std::max(largest, drop.Item->Transform()->LocalScale().x / drop.Scale.x);
        Frame();
        ++frames;
    }
    const float highest = top - settled;
    EXPECT_FALSE(lying()) << "then it went to the player";
    EXPECT_GE(frames / 60.f, HuntingZoneController::PopSeconds - 1.f / 60.f) << "not before its pop was over";
    EXPECT_GT(highest, HuntingZoneController::PopHeight * 0.8f) << "it hopped";
    EXPECT_GT(largest, 1.f + HuntingZoneController::PopSwell * 0.8f) << "it swelled";
    EXPECT_EQ(drop.Item->Transform()->LocalScale(), drop.Scale) << "handed back to the pool at its own size";
}

}  // namespace
