// Each stage as the content folder ships it (the first village and the bay): the templates carry
// the children the game looks up by name, the zones sit on the layers the collision modules
// test, and the village layout can be walked: every pad is reachable from the player's start,
// nothing decorative stands on a path or a pad, and the fences keep the hunting grounds closed
// until they open.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <queue>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "Buildings/ZonePlaces.h"
#include "Engine/Content/ContentSet.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Layers.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/World.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Render/Letterbox.h"
#include "Engine/Render/SortingLayers.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Managers/DataAssets/LevelTemplateSO.h"
#include "Stages/BuildingController.h"
#include "Stages/HuntingZoneController.h"
#include "Stages/ObjectTrackingTargetModule.h"
#include "Support/ContentTypes.h"
#include "Support/SceneWalk.h"

namespace {

using Engine::GameObject;
using Engine::Vector2;

struct Box {
    float x0, y0, x1, y1;
    bool Overlaps(const Box& o, float margin = 0.f) const {
        return x0 < o.x1 + margin && o.x0 < x1 + margin && y0 < o.y1 + margin && o.y0 < y1 + margin;
    }
    bool Inside(const Box& o) const { return x0 >= o.x0 && y0 >= o.y0 && x1 <= o.x1 && y1 <= o.y1; }
    bool Contains(Vector2 p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
};

Box BoxOf(const Engine::Collider2D* c) {
    const auto b = c->Bounds();
    return {b.Min().x, b.Min().y, b.Max().x, b.Max().y};
}

// Where an object's scaled unit square lands (paths are unit sprites scaled to size).
// The ground a drawn patch (a path) covers: its sprite's world size times the scale.
Box DrawnBox(GameObject* go) {
    const auto p = go->Transform()->Position();
    const auto s = go->Transform()->LossyScale();
    auto* sprite = go->GetComponent<Engine::SpriteRenderer>();
    const Engine::Vector2 size = sprite ? sprite->WorldSize() : Engine::Vector2{1.f, 1.f};
    const float w = size.x * s.x, h = size.y * s.y;
    return {p.x - w / 2, p.y - h / 2, p.x + w / 2, p.y + h / 2};
}

using TestSupport::PathOf;
using TestSupport::Walk;

// One stage's files: its scene, its preview (the buildings and zones placed where the
// controllers put them, under the first stage's names), its level template, and the names of
// its templates.
struct StageLayout {
    const char* name;
    const char* scene;
    const char* preview;
    const char* levelTemplate;
    const char* templateMark;  // what follows "Kitchen", "Stand", ... in its template names
    const char* deskTemplate;
};
void PrintTo(const StageLayout& s, std::ostream* os) { *os << s.name; }

class StageContent : public ::testing::TestWithParam<StageLayout> {
protected:
    // The stage's own template of a first-stage name: Kitchen_A -> Kitchen2_A on the bay.
    static std::string TemplateOf(const std::string& firstStageName) {
        if (firstStageName == "ManagementDesk") return GetParam().deskTemplate;
        const auto cut = firstStageName.find('_');
        return firstStageName.substr(0, cut) + GetParam().templateMark + firstStageName.substr(cut);
    }

    static void SetUpTestSuite() {
        set_ = new Engine::ContentSet(TestSupport::GameContentTypes());
        set_->Load(std::string(CANNERY_SOURCE_DIR) + "/content");
    }
    static void TearDownTestSuite() {
        delete set_;
        set_ = nullptr;
    }
    void SetUp() override { world_.UseContent(*set_); }

    void Load(const std::string& scene) {
        set_->RegisterScenes(scenes_);
        scenes_.LoadScene(scene);
        for (auto* root : scenes_.ActiveScene().GetRootGameObjects())
            Walk(root, [&](GameObject* go) { all_.push_back(go); });
    }
    GameObject* Named(const std::string& path) {
        for (auto* go : all_)
            if (PathOf(go) == path) return go;
        return nullptr;
    }
    // Colliders on one layer, of objects that are active (or all of them).
    std::vector<std::pair<GameObject*, Box>> OnLayer(const char* layer, bool activeOnly = true) {
        std::vector<std::pair<GameObject*, Box>> out;
        const int index = Engine::Layers::NameToLayer(layer);
        for (auto* go : all_) {
            if (go->Layer() != index || (activeOnly && !go->ActiveInHierarchy())) continue;
            if (auto* c = go->GetComponent<Engine::Collider2D>()) out.emplace_back(go, BoxOf(c));
        }
        return out;
    }
    std::vector<std::pair<GameObject*, Box>> Pads() {
        auto pads = OnLayer("TradeZone", false);
        auto pay = OnLayer("PaymentZone", false);
        pads.insert(pads.end(), pay.begin(), pay.end());
        auto upgrade = OnLayer("UpgradeZone", false);
        pads.insert(pads.end(), upgrade.begin(), upgrade.end());
        return pads;
    }
    // Everything under the stage's walls; the walls are the outer frame.
    Box Inner() {
        auto w = [&](const char* n) { return BoxOf(Named(n)->GetComponent<Engine::Collider2D>()); };
        return {w("Walls/Wall_West").x1, w("Walls/Wall_South").y1, w("Walls/Wall_East").x0, w("Walls/Wall_North").y0};
    }

    static Engine::ContentSet* set_;
    Engine::World world_;
    Engine::SceneManager& scenes_ = world_.Scenes();
    std::vector<GameObject*> all_;
};

Engine::ContentSet* StageContent::set_ = nullptr;

// Errors of other helpers' files (templates that have not landed yet) are not ours to judge
// here; --validate-content covers the whole set.
TEST_P(StageContent, StageFilesLoadWithoutErrors) {
    for (const auto& e : set_->Errors())
        for (const std::string& mine : {std::string("/scenes/") + GetParam().scene, "/templates/" + TemplateOf("Kitchen_"),
                                       "/templates/" + TemplateOf("Stand_"), "/templates/" + TemplateOf("ManagementDesk"),
                                       "/templates/" + TemplateOf("HuntingZone_")})
            EXPECT_EQ(e.find(mine), std::string::npos) << e;
}

TEST_P(StageContent, TemplatesCarryTheNamedChildrenOnTheirLayers) {
    struct Case {
        const char* templ;
        std::vector<std::pair<const char*, const char*>> children;  // path, layer ("" = any)
    };
    const std::vector<Case> cases = {
        {"Kitchen_A",
         {{"Building", ""},
          {"Building/Body", "Collision"},
          {"Building/KitchenFactory", ""},
          {"Building/KitchenFactory/Blender", ""},
          {"Building/KitchenInventory", ""},
          {"Building/KitchenView", ""},
          {"Building/KitchenView/remainedMaterialCountText", ""},
          {"Building/KitchenView/elapsedTimeSlider", ""},
          {"Building/TradeZone_Player", "TradeZone"},
          {"Building/TradeZone_NPC", "TradeZone"},
          {"LockObject", ""},
          {"UnlockZone_Player", "TradeZone"},
          {"UnlockZone_Player/UnlockZoneView/MaxGoldText", ""},
          {"UnlockZone_Player/UnlockZoneView/GoldSlider", ""},
          {"Building/KitchenInventory/Can_5", ""}}},
        {"Stand_C",
         {{"Building/Body", "Collision"},
          {"Building/standInventory", ""},
          {"Building/standInventory/Can_7", ""},
          {"Building/standView/remainedProductCountText", ""},
          {"Building/TradeZone_Player", "TradeZone"},
          {"Building/TradeZone_NPC", "TradeZone"},
          {"LockObject", ""},
          {"UnlockZone_Player", "TradeZone"}}},
        {"ManagementDesk",
         {{"Body", "Collision"},
          {"managementDeskInventory", ""},
          {"managementDeskInventory/Coins_7", ""},
          {"TradeZone_Player", "TradeZone"},
          {"PaymentZone_Player", "PaymentZone"},
          {"PaymentZone_NPC", "PaymentZone"},
          {"Cashier", ""},
          {"CashierMachine", ""},
          {"Queue/QueuePoint_3", ""}}},
        {"HuntingZone_B",
         {{"Area", "HuntingZone"},
          {"monsterSpawnPoint", "SpawnZone"},
          {"Fence", ""},
          {"lockObject", "Collision"},
          {"UnlockZone_Player", "TradeZone"},
          {"UnlockZone_Player/UnlockZoneView/MaxGoldText", ""}}},
    };
    for (const auto& c : cases) {
        const std::string templ = TemplateOf(c.templ);
        SCOPED_TRACE(templ);
        const auto* prefab = set_->FindTemplate(templ);
        ASSERT_NE(prefab, nullptr);
        GameObject* go = scenes_.Instantiate(*prefab);
        ASSERT_NE(go, nullptr);
        EXPECT_EQ(go->Name(), templ);
        for (const auto& [path, layer] : c.children) {
            auto* t = go->Transform()->Find(path);
            ASSERT_NE(t, nullptr) << path;
            if (*layer) {
                EXPECT_EQ(t->GameObject()->Layer(), Engine::Layers::NameToLayer(layer)) << path;
            }
            if (*layer && std::string(layer) != "Collision") {
                auto* collider = t->GameObject()->GetComponent<Engine::Collider2D>();
                ASSERT_NE(collider, nullptr) << path;
                EXPECT_TRUE(collider->IsTrigger()) << path;
            }
        }
        // Stock starts hidden: the building shows as many as it holds.
        Walk(go, [](GameObject* o) {
            if (o->Name().rfind("Can_", 0) == 0 || o->Name().rfind("Coins_", 0) == 0) {
                EXPECT_FALSE(o->ActiveSelf()) << PathOf(o);
            }
        });
    }
}

TEST_P(StageContent, SpawnPointsMatchTheLevelTemplateLists) {
    Load(GetParam().scene);
    const auto* level = set_->FindAsset<LevelTemplateSO>(GetParam().levelTemplate);
    ASSERT_NE(level, nullptr);
    auto* buildings = scenes_.FindObjectOfType<BuildingController>();
    auto* zones = scenes_.FindObjectOfType<HuntingZoneController>();
    ASSERT_NE(buildings, nullptr);
    ASSERT_NE(zones, nullptr);
    EXPECT_EQ(buildings->BuildingSpawnData().KitchenSpawner.size(), level->Kitchen.size());
    EXPECT_EQ(buildings->BuildingSpawnData().StandSpawner.size(), level->Stand.size());
    EXPECT_NE(buildings->BuildingSpawnData().ManagementDeskSpawner, nullptr);
    ASSERT_FALSE(level->Levels.empty());
    for (const auto& p : buildings->BuildingSpawnData().KitchenSpawner) EXPECT_NE(p, nullptr);
    for (const auto& p : buildings->BuildingSpawnData().StandSpawner) EXPECT_NE(p, nullptr);
    // The hunting-zone controller keeps its list to itself: count the points under it.
    size_t zonePoints = 0;
    for (auto* t : zones->Transform()->Children())
        zonePoints += t->GameObject()->GetComponent<ObjectTrackingTargetModule>() != nullptr;
    EXPECT_EQ(zonePoints, level->Levels[0].HuntingZones.size());

    auto* player = Named("Stage/VillageZone/PlayerSpawner");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->Transform()->Position(), Engine::Vector3(4, 0, 0));
    int guestSpawners = 0;
    for (auto* go : all_) guestSpawners += go->Name().rfind("GuestSpawner_", 0) == 0;
    EXPECT_GE(guestSpawners, 2);
}

TEST_P(StageContent, PadsAreInsideTheWallsAndClearOfSolidBodies) {
    Load(GetParam().preview);
    const Box inner = Inner();
    const auto solids = OnLayer("Collision", false);
    for (const auto& [pad, box] : Pads()) {
        SCOPED_TRACE(PathOf(pad));
        EXPECT_TRUE(box.Inside(inner));
        for (const auto& [solid, sbox] : solids) {
            // A locked building's pad sits on its hidden body; the body only shows once paid.
            const bool ownHiddenBody = pad->Name() == "UnlockZone_Player" &&
                                       solid->Transform()->IsChildOf(pad->Transform()->Parent()) &&
                                       PathOf(solid).find("/Building/") != std::string::npos;
            if (!ownHiddenBody) {
                EXPECT_FALSE(box.Overlaps(sbox)) << "blocked by " << PathOf(solid);
            }
        }
        for (const auto& [other, obox] : Pads()) {
            // A building's own pads and its unlock pad are never shown together.
            auto owner = [](GameObject* g) { return PathOf(g).substr(0, PathOf(g).find('/')); };
            const bool unlockVsOwn = (pad->Name() == "UnlockZone_Player") != (other->Name() == "UnlockZone_Player") &&
                                     owner(pad) == owner(other);
            if (other == pad || unlockVsOwn) continue;
            EXPECT_FALSE(box.Overlaps(obox)) << "overlaps " << PathOf(other);
        }
    }
}

// Walking a road never crosses a building's unlock pad: the pads stand beside the roads.
TEST_P(StageContent, BuildingUnlockPadsStandBesideTheRoads) {
    Load(GetParam().preview);
    int checked = 0;
    for (const auto& [pad, box] : Pads()) {
        const Engine::Transform* owner = pad->Transform()->Parent();
        if (pad->Name() != "UnlockZone_Player" || !owner || !owner->Find("Building")) continue;
        ++checked;
        for (auto* road : Named("Paths")->Transform()->Children())
            EXPECT_FALSE(box.Overlaps(DrawnBox(road->GameObject())))
                << PathOf(pad) << " lies on " << PathOf(road->GameObject());
    }
    EXPECT_EQ(checked, 6) << "three kitchens and three stands";
}

// Scripts and tools walk to a zone's named places; each must end on the pad it names, and a
// zone answers none for the places it has no pad for.
TEST_P(StageContent, EveryNamedPlaceStandsOnThePadItNames) {
    Load(GetParam().preview);
    struct Case {
        const char* zone;
        std::vector<std::pair<std::string_view, const char*>> pads;  // place, pad ("" = none)
    };
    const std::string kitchenOrStand[] = {"Kitchen_A", "Kitchen_B", "Kitchen_C", "Stand_A", "Stand_B", "Stand_C"};
    std::vector<Case> cases;
    for (const std::string& b : kitchenOrStand)
        cases.push_back({b.c_str(),
                         {{ZonePlaces::Unlock, "UnlockZone_Player"},
                          {ZonePlaces::PlayerTrade, "Building/TradeZone_Player"},
                          {ZonePlaces::NpcTrade, "Building/TradeZone_NPC"},
                          {ZonePlaces::Payment, ""},
                          {ZonePlaces::Centre, "Building/Body"},
                          {ZonePlaces::Upgrade, b.rfind("Kitchen", 0) == 0 ? "Building/UpgradeZone_Player" : ""}}});
    cases.push_back({"ManagementDesk",
                     {{ZonePlaces::Unlock, ""},
                      {ZonePlaces::PlayerTrade, "TradeZone_Player"},
                      {ZonePlaces::NpcTrade, "PaymentZone_NPC"},
                      {ZonePlaces::Payment, "PaymentZone_Player"},
                      {ZonePlaces::Centre, "Body"},
                      {ZonePlaces::Upgrade, "UpgradeZone_Player"}}});
    for (const char* zone : {"HuntingZone_A", "HuntingZone_B", "HuntingZone_C"})
        cases.push_back({zone,
                         {{ZonePlaces::Unlock, "UnlockZone_Player"},
                          {ZonePlaces::PlayerTrade, ""},
                          {ZonePlaces::NpcTrade, ""},
                          {ZonePlaces::Payment, ""},
                          {ZonePlaces::Centre, "monsterSpawnPoint"},
                          {ZonePlaces::Upgrade, ""}}});
    for (const Case& c : cases) {
        GameObject* root = Named(c.zone);
        ASSERT_NE(root, nullptr) << c.zone;
        ASSERT_EQ(c.pads.size(), ZonePlaces::Names.size());
        for (const auto& [place, pad] : c.pads) {
            SCOPED_TRACE(std::string(c.zone) + " " + std::string(place));
            const auto at = ZonePlaces::Find(*root, place);
            if (!*pad) {
                EXPECT_FALSE(at.has_value());
                continue;
            }
            ASSERT_TRUE(at.has_value());
            auto* padObject = root->Transform()->Find(pad);
            ASSERT_NE(padObject, nullptr);
            EXPECT_TRUE(BoxOf(padObject->GameObject()->GetComponent<Engine::Collider2D>()).Contains({at->x, at->y}));
        }
    }
}

TEST_P(StageContent, DecorationsKeepOffPathsPadsAndBuildings) {
    Load(GetParam().preview);
    std::vector<std::pair<std::string, Box>> keepClear;
    for (auto* go : Named("Paths")->Transform()->Children())
        keepClear.emplace_back(PathOf(go->GameObject()), DrawnBox(go->GameObject()));
    for (const auto& [pad, box] : Pads()) keepClear.emplace_back(PathOf(pad), box);
    for (const auto& [area, box] : OnLayer("HuntingZone", false)) keepClear.emplace_back(PathOf(area), box);
    for (const auto& [solid, box] : OnLayer("Collision", false))
        if (PathOf(solid).rfind("Decorations/", 0) != 0 && PathOf(solid).rfind("Walls/", 0) != 0)
            keepClear.emplace_back(PathOf(solid), box);
    const Box inner = Inner();
    for (auto* t : Named("Decorations")->Transform()->Children()) {
        GameObject* go = t->GameObject();
        const auto p = go->Transform()->Position();
        // A decoration's footprint: its collider, or a small disc around its foot.
        Box foot{p.x - 0.35f, p.y - 0.35f, p.x + 0.35f, p.y + 0.35f};
        if (auto* c = go->GetComponent<Engine::Collider2D>()) foot = BoxOf(c);
        SCOPED_TRACE(PathOf(go));
        EXPECT_TRUE(foot.Inside(inner));
        for (const auto& [name, box] : keepClear) EXPECT_FALSE(foot.Overlaps(box, 0.1f)) << "on " << name;
    }
}

// Flood fill over a grid of player-sized steps: the player's box (0.8 x 0.8) may stand on a
// cell when it overlaps no active solid collider.
class WalkGrid {
public:
    WalkGrid(Box area, std::vector<Box> solids, float step = 0.2f) : _area(area), _step(step) {
        _w = int((area.x1 - area.x0) / step) + 1;
        _h = int((area.y1 - area.y0) / step) + 1;
        _free.assign(size_t(_w * _h), false);
        for (int y = 0; y < _h; ++y)
            for (int x = 0; x < _w; ++x) {
                const Vector2 c = Cell(x, y);
                const Box body{c.x - 0.4f, c.y - 0.4f, c.x + 0.4f, c.y + 0.4f};
                _free[size_t(y * _w + x)] =
                    body.Inside(area) &&
                    std::none_of(solids.begin(), solids.end(), [&](const Box& s) { return body.Overlaps(s); });
            }
    }
    // Cells reachable from `start`.
    std::vector<bool> From(Vector2 start) const {
        std::vector<bool> seen(_free.size(), false);
        std::queue<int> open;
        const int s = Index(start);
        if (s < 0 || !_free[size_t(s)]) return seen;
        seen[size_t(s)] = true;
        open.push(s);
        while (!open.empty()) {
            const int i = open.front();
            open.pop();
            const int x = i % _w, y = i / _w;
            for (auto [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                const int nx = x + dx, ny = y + dy;
                if (nx < 0 || ny < 0 || nx >= _w || ny >= _h) continue;
                const int n = ny * _w + nx;
                if (_free[size_t(n)] && !seen[size_t(n)]) seen[size_t(n)] = true, open.push(n);
            }
        }
        return seen;
    }
    // True when some reachable cell lies inside `box` (the player can step onto it).
    bool Reaches(const std::vector<bool>& seen, const Box& box) const {
        for (int y = 0; y < _h; ++y)
            for (int x = 0; x < _w; ++x)
                if (seen[size_t(y * _w + x)] && box.Contains(Cell(x, y))) return true;
        return false;
    }

private:
    Vector2 Cell(int x, int y) const { return {_area.x0 + x * _step, _area.y0 + y * _step}; }
    int Index(Vector2 p) const {
        const int x = int(std::lround((p.x - _area.x0) / _step)), y = int(std::lround((p.y - _area.y0) / _step));
        return x < 0 || y < 0 || x >= _w || y >= _h ? -1 : y * _w + x;
    }
    Box _area;
    float _step;
    int _w = 0, _h = 0;
    std::vector<bool> _free;
};

TEST_P(StageContent, EveryPadCanBeWalkedToAndFencesHoldUntilOpened) {
    Load(GetParam().preview);
    const Vector2 start{4, 0};
    // `locked`: a building whose body is left out (its unlock pad shows only while it is).
    auto solidsWith = [&](bool barriersUp, const Engine::Transform* locked = nullptr) {
        std::vector<Box> out;
        for (const auto& [go, box] : OnLayer("Collision", false)) {
            if (go->Name() == "lockObject" && !barriersUp) continue;
            if (locked && go->Transform()->IsChildOf(locked)) continue;
            // Buildings stand unlocked here; their bodies block whatever their status.
            out.push_back(box);
        }
        return out;
    };
    const WalkGrid closed(Inner(), solidsWith(true));
    const auto reachClosed = closed.From(start);
    for (const auto& [pad, box] : Pads()) {
        // The monsters' side of a closed gate is off limits; every other pad is in the village.
        const Engine::Transform* owner = pad->Transform()->Parent();
        if (pad->Name() == "UnlockZone_Player" && owner && owner->Find("Building")) {
            const WalkGrid beforeItStands(Inner(), solidsWith(true, owner));
            EXPECT_TRUE(beforeItStands.Reaches(beforeItStands.From(start), box)) << PathOf(pad);
            continue;
        }
        EXPECT_TRUE(closed.Reaches(reachClosed, box)) << PathOf(pad);
    }
    const auto areas = OnLayer("HuntingZone", false);
    ASSERT_EQ(areas.size(), 3u);
    for (const auto& [area, box] : areas) {
        const Box core{box.x0 + 1.f, box.y0 + 1.f, box.x1 - 1.f, box.y1 - 1.f};
        EXPECT_FALSE(closed.Reaches(reachClosed, core)) << PathOf(area) << " is open while locked";
    }
    const WalkGrid open(Inner(), solidsWith(false));
    const auto reachOpen = open.From(start);
    for (const auto& [area, box] : areas) {
        const Box core{box.x0 + 1.f, box.y0 + 1.f, box.x1 - 1.f, box.y1 - 1.f};
        EXPECT_TRUE(open.Reaches(reachOpen, core)) << PathOf(area) << " cannot be entered once open";
    }
}

TEST_P(StageContent, MonstersSpawnInsideTheirFence) {
    Load(GetParam().preview);
    for (const char* zone : {"HuntingZone_A", "HuntingZone_B", "HuntingZone_C"}) {
        SCOPED_TRACE(zone);
        GameObject* root = Named(zone);
        ASSERT_NE(root, nullptr);
        auto* area = root->Transform()->Find("Area")->GameObject()->GetComponent<Engine::Collider2D>();
        auto* spawn = root->Transform()->Find("monsterSpawnPoint")->GameObject()->GetComponent<Engine::Collider2D>();
        ASSERT_TRUE(area && spawn);
        EXPECT_TRUE(BoxOf(spawn).Inside(BoxOf(area)));
        // The pad stands outside the fence, in front of the gate.
        const Box pad =
            BoxOf(root->Transform()->Find("UnlockZone_Player")->GameObject()->GetComponent<Engine::Collider2D>());
        EXPECT_FALSE(pad.Overlaps(BoxOf(area)));
    }
}

// A walker (the player, a guest, a monster inside its fence) against the pieces that stand
// in its way: a post, a padlock or a sign covers the walker only when it stands nearer (its
// foot lower on the screen), a rail across the screen when its line is nearer; a rail, a gate
// bar or a hedge that runs up the screen never covers a walker beside it. Checked wherever a walker can stand around
// every hunting zone, inside and out, and along the side hedges.
TEST_P(StageContent, WalkersSortAgainstFencesGatesAndHedgesByWhereTheyStand) {
    Load(GetParam().preview);
    auto* body = scenes_.CreateGameObject("Walker")->AddComponent<Engine::SpriteRenderer>();
    body->SetSprite("hero");
    struct Piece {
        std::string path;
        Engine::SpriteRenderer* sprite;
        Engine::Rect rect;
    };
    auto check = [&](GameObject* root, Box area) {
        std::vector<Piece> pieces;
        std::vector<Box> solids;
        Walk(root, [&](GameObject* go) {
            if (!go->ActiveInHierarchy()) return;
            if (auto* sr = go->GetComponent<Engine::SpriteRenderer>(); sr && sr->SortingLayerName() == "Default")
                pieces.push_back({PathOf(go), sr, sr->WorldRect()});
            if (auto* c = go->GetComponent<Engine::Collider2D>(); c && !c->IsTrigger()) solids.push_back(BoxOf(c));
        });
        int checked = 0;
        std::vector<std::string> wrong;
        // Off the pieces' own grid, so no walker stands exactly level with a piece.
        for (float y = area.y0 + .013f; y <= area.y1; y += .25f)
            for (float x = area.x0 + .013f; x <= area.x1; x += .25f) {
                const Box feet{x - .35f, y, x + .35f, y + .7f};  // the player's collider
                if (std::any_of(solids.begin(), solids.end(), [&](const Box& b) { return b.Overlaps(feet); })) continue;
                body->Transform()->SetPosition({x, y, 0.f});
                const Engine::Rect w = body->WorldRect();
                for (const Piece& p : pieces) {
                    const float ox = std::min(w.x + w.width, p.rect.x + p.rect.width) - std::max(w.x, p.rect.x);
                    const float oy = std::min(w.y + w.height, p.rect.y + p.rect.height) - std::max(w.y, p.rect.y);
                    if (ox <= .02f || oy <= .02f) continue;
                    // A piece running up the screen is as near as its near end, across the
                    // screen as its middle line, and an upright piece as its foot.
                    const bool runsUp = p.rect.height > 2.f * p.rect.width;
                    const bool across = p.rect.width > 2.f * p.rect.height;
                    const float depth = runsUp   ? p.rect.y + p.rect.height
                                        : across ? p.rect.y + p.rect.height * .5f
                                                 : p.rect.y;
                    const bool walkerInFront = y < depth;
                    const bool drawnInFront = Engine::SortingLayers::DrawsBefore(p.sprite->SortKey(), body->SortKey());
                    ++checked;
                    if (drawnInFront != walkerInFront)
                        wrong.push_back("walker at " + std::to_string(x) + "," + std::to_string(y) +
                                        (walkerInFront ? " should be in front of " : " should be behind ") + p.path);
                }
            }
        EXPECT_GT(checked, 50) << "walkers were placed against the pieces";
        EXPECT_TRUE(wrong.empty()) << wrong.size() << " wrong, the first: " << wrong.front();
    };
    for (const char* zone : {"HuntingZone_A", "HuntingZone_B", "HuntingZone_C"}) {
        SCOPED_TRACE(zone);
        GameObject* root = Named(zone);
        ASSERT_NE(root, nullptr);
        const Box a = BoxOf(root->Transform()->Find("Area")->GameObject()->GetComponent<Engine::Collider2D>());
        check(root, {a.x0 - 2.f, a.y0 - 2.f, a.x1 + 2.f, a.y1 + 2.f});
    }
    SCOPED_TRACE("walls");
    const Box inner = Inner();
    check(Named("Walls"), {inner.x0 - .5f, inner.y0 - .5f, inner.x0 + 1.f, inner.y1});
    check(Named("Walls"), {inner.x1 - 1.f, inner.y0 - .5f, inner.x1 + .5f, inner.y1});
}

// The camera follows the player's feet anywhere inside the walls and always shows the whole
// portrait layout (the window letterboxes it, whatever its shape). Whatever it can show beyond
// the walls is dressed: ground of the border under every point, and no stretch of it without
// something standing on it (a tree, a rock, a bush) unless it is water.
TEST_P(StageContent, TheCameraNeverShowsBareGroundBeyondTheWalls) {
    std::ifstream file(std::string(CANNERY_SOURCE_DIR) + "/content/scenes/" + GetParam().scene + ".json");
    const nlohmann::json scene = nlohmann::json::parse(file);
    float cameraSize = 0.f;
    for (const auto& o : scene["objects"])
        if (o.value("name", "") == "Main Camera")
            for (const auto& c : o["components"])
                if (c.value("type", "") == "Camera") cameraSize = c.value("orthographicSize", 0.f);
    ASSERT_GT(cameraSize, 0.f);
    const float halfH = cameraSize, halfW = cameraSize * Engine::LogicalWidth / Engine::LogicalHeight;

    Load(GetParam().preview);
    const Box inner = Inner();
    // The player's collider is 0.7 wide and stands on its feet; the camera sits on the feet.
    const Box seen{inner.x0 + .35f - halfW, inner.y0 - halfH, inner.x1 - .35f + halfW, inner.y1 - .7f + halfH};
    std::vector<Box> ground, water, standing;
    if (GameObject* border = Named("Border"))
        Walk(border, [&](GameObject* go) {
            auto* sr = go->GetComponent<Engine::SpriteRenderer>();
            if (!sr) return;
            const Engine::Rect r = sr->WorldRect();
            const Box b{r.x, r.y, r.x + r.width, r.y + r.height};
            if (sr->SortingLayerName() == "Ground") (sr->Sprite() == "water" ? water : ground).push_back(b);
            if (sr->SortingLayerName() == "Default") standing.push_back(b);
        });
    std::vector<Box> walls;
    for (auto* t : Named("Walls")->Transform()->Children())
        walls.push_back(BoxOf(t->GameObject()->GetComponent<Engine::Collider2D>()));
    auto inAny = [](const std::vector<Box>& boxes, Vector2 p) {
        return std::any_of(boxes.begin(), boxes.end(), [&](const Box& b) { return b.Contains(p); });
    };
    int bare = 0, empty = 0, cells = 0;
    std::string firstBare, firstEmpty;
    for (float y = seen.y0; y < seen.y1; y += .5f)
        for (float x = seen.x0; x < seen.x1; x += .5f) {
            const Vector2 p{x + .25f, y + .25f};
            if (inner.Contains(p) || inAny(walls, p) || inAny(ground, p)) continue;
            if (bare++ == 0) firstBare = std::to_string(p.x) + "," + std::to_string(p.y);
        }
    // Cells of four by four units, wholly outside the walls.
    for (float y = seen.y0; y + 4.f <= seen.y1 + .01f; y += 4.f)
        for (float x = seen.x0; x + 4.f <= seen.x1 + .01f; x += 4.f) {
            const Box cell{x, y, x + 4.f, y + 4.f};
            if (cell.Overlaps({inner.x0 - 1.f, inner.y0 - 1.f, inner.x1 + 1.f, inner.y1 + 1.f})) continue;
            ++cells;
            const bool dressed =
                inAny(water, {x + 2.f, y + 2.f}) ||
                std::any_of(standing.begin(), standing.end(), [&](const Box& b) { return b.Overlaps(cell); });
            if (!dressed && empty++ == 0) firstEmpty = std::to_string(x) + "," + std::to_string(y);
        }
    EXPECT_EQ(bare, 0) << "points with no ground beyond the walls, the first at " << firstBare;
    EXPECT_GT(cells, 20);
    EXPECT_EQ(empty, 0) << "empty stretches beyond the walls, the first at " << firstEmpty;
}

INSTANTIATE_TEST_SUITE_P(Stages, StageContent,
                         ::testing::Values(StageLayout{"FirstVillage", "stage1", "stage1_preview", "LevelTemplate", "",
                                                       "ManagementDesk"},
                                           StageLayout{"Bay", "stage2", "stage2_preview", "LevelTemplate2", "2",
                                                       "ManagementDesk2"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
