// What the player works with stays in view on both shipped stages, under the heads-up display
// as the game draws it: the next pads of the unlock list from where a start puts the player,
// a kitchen's roof panel over the pad the player cooks at, the desk from its pads, a building
// above its upgrade panel. Each is on
// screen and under no panel of the interface (the tutorial's pointing hand and stick hint point
// at the world, so they do not count).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Buildings/BuildingZone.h"
#include "Buildings/Unlock/UnlockZoneModule.h"
#include "Buildings/ZonePlaces.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Storage/TempFolder.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/TapByPath.h"
#include "Managers/SaveRecord.h"
#include "Stages/BuildingController.h"
#include "Stages/CameraController.h"
#include "Stages/HuntingZone.h"
#include "Stages/HuntingZoneController.h"
#include "Stages/StageController.h"
#include "Support/FirstStage.h"
#include "Support/SceneWalk.h"

namespace {

using Engine::ScreenRect;

// Every graphic the interface shows now, with where it is on screen; the tutorial's pointers
// are left out (they point at what must stay visible).
std::vector<std::pair<std::string, ScreenRect>> ShownPanels(Engine::SceneManager& scenes) {
    std::vector<std::pair<std::string, ScreenRect>> out;
    for (Engine::Graphic* graphic : scenes.FindObjectsOfType<Engine::Graphic>()) {
        const Engine::GameObject& go = *graphic->GameObject();
        if (!graphic->IsActiveAndEnabled() || graphic->Color().a <= 0.f) continue;
        const std::string path = TestSupport::PathOf(&go);
        if (path.find("UI_Tutorial/Hand") != std::string::npos || path.find("UI_Tutorial/Goal/") != std::string::npos ||
            path.find("UI_Tutorial/JoystickHint") != std::string::npos)
            continue;
        const Engine::Canvas* canvas = nullptr;
        for (const Engine::Transform* t = go.Transform(); t && !canvas; t = t->Parent())
            if (const auto* c = t->GameObject()->GetComponent<Engine::Canvas>(); c && c->IsActiveAndEnabled()) canvas = c;
        if (!canvas) continue;
        if (auto node = canvas->NodeOf(go)) out.emplace_back(path, node->ScreenRect());
    }
    return out;
}

ScreenRect ScreenRectOf(const Engine::Rect& world) {
    const Engine::CameraView view = Engine::Camera::Main()->View();
    const Engine::Vector2 a = view.WorldToScreen(world.Min()), b = view.WorldToScreen(world.Max());
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

bool Overlap(const ScreenRect& a, const ScreenRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The world rectangle is wholly on screen and no shown panel covers any of it.
void ExpectInView(Engine::SceneManager& scenes, const Engine::Rect& world, const std::string& what) {
    const ScreenRect r = ScreenRectOf(world);
    EXPECT_TRUE(r.x >= 0.f && r.y >= 0.f && r.x + r.w <= Engine::LogicalWidth && r.y + r.h <= Engine::LogicalHeight)
        << what << " is drawn at " << r.x << ", " << r.y << " (" << r.w << " x " << r.h << "), not all on screen";
    for (const auto& [panel, rect] : ShownPanels(scenes))
        EXPECT_FALSE(Overlap(r, rect)) << panel << " covers " << what << " (" << r.x << ", " << r.y << ", " << r.w
                                       << " x " << r.h << ")";
}

const char* kIntroTap = "UI_HUD/BranchCanvasTutorial/UI_Tutorial/Intro/Tap";

// A stage started from `record`, past its introduction, stood still until the camera settles.
struct StartedStage {
    StartedStage(const SaveRecord& record, const std::string& scene) {
        std::ofstream(saves.path / "save.json") << nlohmann::json{{"SaveRecord", record}}.dump();
        stage.emplace(1, saves.path, scene);
        if (!stage->Ready()) return;
        for (int i = 0; i < 60; ++i) {
            const Engine::GameObject* intro = Engine::UI::FindByPath(*stage->scenes, kIntroTap);
            if (intro && intro->ActiveInHierarchy()) Engine::UI::TapButtonAtPath(*stage->scenes, kIntroTap);
            stage->Frame();
        }
    }
    void Settle() {
        for (int i = 0; i < 180; ++i) stage->Frame();
    }
    StorageTest::TempFolder saves;
    std::optional<TestSupport::FirstStage> stage;
};

struct UnlockEntry {
    std::string key;
    bool hunting = false;
    int price = 0;
};

// The stage's unlock list as it stands, read from a fresh start.
std::vector<UnlockEntry> UnlockList(const std::string& scene) {
    TestSupport::FirstStage fresh(1, {}, scene);
    std::vector<UnlockEntry> out;
    auto* stage = Engine::FindObjectOfType<StageController>();
    if (!stage) return out;
    for (const ActiveStatusSettings& entry : stage->CustomSettings().activeStatusSettings) {
        Engine::GameObject* object = entry.ZoneObject.Get();
        auto* zone = object ? object->GetComponentInChildren<UnlockZoneModule>(true) : nullptr;
        if (zone)
            out.push_back({zone->TargetKey(), zone->UnlockZoneType() == EUnlockZoneType::Hunting,
                           entry.RequiredGoldCountForUnlock});
    }
    return out;
}

UnlockZoneModule* ZoneOf(const std::string& key) {
    auto* stage = Engine::FindObjectOfType<StageController>();
    for (const ActiveStatusSettings& entry : stage->CustomSettings().activeStatusSettings) {
        Engine::GameObject* object = entry.ZoneObject.Get();
        auto* zone = object ? object->GetComponentInChildren<UnlockZoneModule>(true) : nullptr;
        if (zone && zone->TargetKey() == key) return zone;
    }
    return nullptr;
}

struct StageCase {
    const char* scene;
    int level;
};
void PrintTo(const StageCase& c, std::ostream* os) { *os << c.scene; }


class ScreenFraming : public ::testing::TestWithParam<StageCase> {};

TEST_P(ScreenFraming, EachOfTheFirstThreePadsIsInViewWhenItIsNext) {
    const std::vector<UnlockEntry> list = UnlockList(GetParam().scene);
    ASSERT_GE(list.size(), 3u);
    SaveRecord record = TestSupport::StageStartRecord(GetParam().level);
    for (size_t next = 0; next < 3; ++next) {
        SCOPED_TRACE(list[next].key);
        // The pads before it are bought, with the gold they cost; the game puts the player at
        // the stage's start.
        StartedStage started(record, GetParam().scene);
        ASSERT_TRUE(started.stage->Ready()) << ::testing::PrintToString(started.stage->errors);
        started.Settle();
        UnlockZoneModule* zone = ZoneOf(list[next].key);
        ASSERT_NE(zone, nullptr);
        ASSERT_NE(zone->ActiveStatus(), EActiveStatus::Active);
        ASSERT_NE(zone->PlayerCollision(), nullptr);
        const auto* pad = zone->PlayerCollision()->GetComponent<Engine::SpriteRenderer>();
        ASSERT_NE(pad, nullptr);
        ExpectInView(*started.stage->scenes, pad->WorldRect(), "the pad of " + list[next].key);

        (list[next].hunting ? record.HuntingZoneActiveStatuses : record.BuildingActiveStatuses)[list[next].key] =
            EActiveStatus::Active;
        record.Gold -= list[next].price;
        record.ActiveStatusSettingIndex = static_cast<int>(next + 1);
    }
}

TEST_P(ScreenFraming, AKitchensRoofPanelTheDeskAndABuildingOverItsUpgradePanelStayInViewFromTheirPads) {
    SaveRecord record = TestSupport::StageStartRecord(GetParam().level);
    for (const char* kitchen : {"KitchenA_A", "KitchenB_B", "KitchenC_C"})
        record.BuildingActiveStatuses[kitchen] = EActiveStatus::Active;
    StartedStage started(record, GetParam().scene);
    ASSERT_TRUE(started.stage->Ready()) << ::testing::PrintToString(started.stage->errors);
    const auto* buildings = Engine::FindObjectOfType<BuildingController>();
    ASSERT_NE(buildings, nullptr);

    struct Look {
        const char* building;
        std::string_view place;  // where the player stands
        const char* part;        // what must be seen from there
    };
    for (const Look& look : {Look{"KitchenA_A", ZonePlaces::PlayerTrade, "Building/KitchenView/Panel"},
                             Look{"KitchenB_B", ZonePlaces::PlayerTrade, "Building/KitchenView/Panel"},
                             Look{"KitchenC_C", ZonePlaces::PlayerTrade, "Building/KitchenView/Panel"},
                             Look{"ManagementDesk", ZonePlaces::PlayerTrade, "Desk"},
                             Look{"ManagementDesk", ZonePlaces::Payment, "Desk"},
                             // Above the upgrade panel while it is up.
                             Look{"KitchenA_A", ZonePlaces::Upgrade, "Building"},
                             Look{"KitchenC_C", ZonePlaces::Upgrade, "Building/KitchenView/Panel"},
                             Look{"ManagementDesk", ZonePlaces::Upgrade, "Desk"}}) {
        SCOPED_TRACE(std::string(look.building) + " from " + std::string(look.place));
        const auto found = buildings->Buildings().find(look.building);
        ASSERT_NE(found, buildings->Buildings().end());
        const Engine::GameObject& root = *found->second->GameObject();
        const auto spot = ZonePlaces::Find(root, look.place);
        ASSERT_TRUE(spot);
        const Engine::Transform* part = root.Transform()->Find(look.part);
        ASSERT_NE(part, nullptr);
        const auto* sprite = part->GameObject()->GetComponent<Engine::SpriteRenderer>();
        ASSERT_NE(sprite, nullptr);
        started.stage->player->Transform()->SetPosition(*spot);
        started.Settle();
        ExpectInView(*started.stage->scenes, sprite->WorldRect(), std::string(look.building) + "/" + look.part);
    }
}

// In a hunting ground the camera keeps the ground around the player, even with the next pad
// paid for by the gold: framing that pad as well left the player at the screen's edge with the
// monsters out of sight.
TEST_P(ScreenFraming, AHuntingPlayerIsFramedOnTheGroundAroundThemNotOnThePadOnOffer) {
    const std::vector<UnlockEntry> list = UnlockList(GetParam().scene);
    SaveRecord record = TestSupport::StageStartRecord(GetParam().level);
    record.Gold = 100000;
    std::string ground;
    size_t next = 0;
    for (; next < list.size(); ++next) {
        (list[next].hunting ? record.HuntingZoneActiveStatuses : record.BuildingActiveStatuses)[list[next].key] =
            EActiveStatus::Active;
        if (list[next].hunting) {
            ground = list[next].key;
            break;
        }
    }
    ASSERT_FALSE(ground.empty());
    record.ActiveStatusSettingIndex = static_cast<int>(next + 1);
    StartedStage started(record, GetParam().scene);
    ASSERT_TRUE(started.stage->Ready()) << ::testing::PrintToString(started.stage->errors);
    auto* camera = Engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    auto* controller = camera->GetComponent<CameraController>();
    ASSERT_NE(controller, nullptr);
    started.Settle();
    ASSERT_NE(controller->FramedPad(), nullptr) << "out of the ground the pad on offer is framed";

    const auto* grounds = Engine::FindObjectOfType<HuntingZoneController>();
    ASSERT_NE(grounds, nullptr);
    const auto centre = ZonePlaces::Find(*grounds->HuntingZones().at(ground)->GameObject(), ZonePlaces::Centre);
    ASSERT_TRUE(centre);
    started.stage->player->Transform()->SetPosition(*centre);
    started.Settle();
    EXPECT_EQ(controller->FramedPad(), nullptr);
    const Engine::Vector2 onScreen = camera->WorldToScreenPoint(started.stage->player->Transform()->Position());
    EXPECT_GT(onScreen.x, 0.3f * Engine::LogicalWidth);
    EXPECT_LT(onScreen.x, 0.7f * Engine::LogicalWidth) << "the player near the middle, the ground about them";
}

INSTANTIATE_TEST_SUITE_P(Stages, ScreenFraming, ::testing::Values(StageCase{"stage1", 1}, StageCase{"stage2", 2}),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
