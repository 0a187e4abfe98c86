/*
 * Checks the arithmetic that places things on screen and the keys that order sprites for drawing.
 * The first tests go from world units to a 720 by 1280 layout whose y points down, and from there
 * into a window of another shape by scaling and centring. The later ones write sort keys by hand
 * or read them from renderers in a World, then compare them with DrawsBefore, where drawing
 * earlier means lying underneath.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "Engine/Core/SceneManager.h"
#include "Engine/Core/World.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/CameraView.h"
#include "Engine/Render/SortingGroup.h"
#include "Engine/Render/SortingLayers.h"
#include "Engine/Render/SpriteRenderer.h"

using namespace Engine;

namespace {

TEST(CameraView, MapsWorldToLayoutAndBack) {
    CameraView v;
    v.position = {10.f, -2.f};
    v.orthographicSize = 8.f;  // 16 units over 1280 pixels: 80 pixels per unit
    EXPECT_FLOAT_EQ(v.PixelsPerUnit(), 80.f);
    struct Case {
        Vector2 world, screen;
    };
    // The camera's position lands on the layout's centre, (360, 640), and screen y grows
    // downwards. In the last case x is 360 + (5.5 - 10) * 80 = 0 and y is 640 - (-10 + 2) * 80 =
    // 1280, the bottom-left corner.
    for (Case c : {Case{{10.f, -2.f}, {360.f, 640.f}}, Case{{11.f, -2.f}, {440.f, 640.f}},
                   Case{{10.f, 6.f}, {360.f, 0.f}}, Case{{5.5f, -10.f}, {0.f, 1280.f}}}) {
        Vector2 s = v.WorldToScreen(c.world);
        EXPECT_NEAR(s.x, c.screen.x, 1e-3f);
        EXPECT_NEAR(s.y, c.screen.y, 1e-3f);
        Vector2 back = v.ScreenToWorld(s);
        EXPECT_NEAR(back.x, c.world.x, 1e-4f);
        EXPECT_NEAR(back.y, c.world.y, 1e-4f);
    }
}

TEST(Letterbox, FitsThePortraitLayoutIntoAnyWindow) {
    struct Case {
        Vector2 window;
        ScreenRect viewport;
    };
    // The scale is the smaller of the two window-to-layout ratios, and the space left over is
    // split evenly. At 1920 by 1080 that is min(2.667, 0.84375), so the width is 720 * 0.84375 =
    // 607.5 and each bar is (1920 - 607.5) / 2 = 656.25 wide.
    for (Case c :
         {Case{{720, 1280}, {0, 0, 720, 1280}}, Case{{1920, 1080}, {656.25f, 0, 607.5f, 1080}},  // bars left and right
          Case{{360, 1280}, {0, 320, 360, 640}},                                                 // bars above and below
          Case{{1440, 2560}, {0, 0, 1440, 2560}}}) {
        Letterbox lb{{720, 1280}, c.window};
        ScreenRect v = lb.Viewport();
        EXPECT_NEAR(v.x, c.viewport.x, 1e-3f);
        EXPECT_NEAR(v.y, c.viewport.y, 1e-3f);
        EXPECT_NEAR(v.w, c.viewport.w, 1e-3f);
        EXPECT_NEAR(v.h, c.viewport.h, 1e-3f);
    }
}

TEST(Letterbox, WindowPointThroughLetterboxAndCameraReachesTheWorld) {
    Letterbox lb{{720, 1280}, {1920, 1080}};
    CameraView cam;
    cam.orthographicSize = 5.f;
    // The window's centre is the layout's centre is the camera's position.
    Vector2 w = cam.ScreenToWorld(lb.WindowToLogical({960, 540}));
    EXPECT_NEAR(w.x, 0.f, 1e-4f);
    EXPECT_NEAR(w.y, 0.f, 1e-4f);
    // The layout's top-left corner sits at the left bar's edge.
    Vector2 topLeft = lb.WindowToLogical({656.25f, 0});
    EXPECT_NEAR(topLeft.x, 0.f, 1e-3f);
    EXPECT_NEAR(topLeft.y, 0.f, 1e-3f);
    EXPECT_FALSE(lb.InsideLayout({100, 500}));  // in a bar
    // The trip back has to undo both the bar's offset and the scale: x = 700 becomes (700 -
    // 656.25) / 0.84375, about 51.85, in the layout.
    Vector2 round = lb.LogicalToWindow(lb.WindowToLogical({700, 900}));
    EXPECT_NEAR(round.x, 700.f, 1e-3f);
    EXPECT_NEAR(round.y, 900.f, 1e-3f);
}

TEST(CameraComponent, MainCameraViewFollowsItsTransform) {
    World world;
    SceneManager& scenes = world.Scenes();
    GameObject* go = scenes.CreateGameObject("Cam");
    auto* cam = go->AddComponent<Camera>();
    cam->SetOrthographicSize(4.f);
    go->Transform()->SetPosition(Vector3{3.f, 4.f, -10.f});
    EXPECT_EQ(Camera::Main(), cam);
    // A point at the camera's own x and y maps to the layout's centre at any orthographic size, so
    // this result depends on the view taking its position from the transform. The difference in z
    // has no effect.
    Vector2 s = cam->WorldToScreenPoint({3.f, 4.f, 0.f});
    EXPECT_NEAR(s.x, 360.f, 1e-3f);
    EXPECT_NEAR(s.y, 640.f, 1e-3f);
}

TEST(SortingLayers, OrderIsLayerThenOrderThenHigherYFirst) {
    struct Item {
        const char* name;
        SortKey key;
    };
    // The keys begin with layer, order and y. The ground item has the highest order and the lowest
    // y, yet must come first because the layer outranks both; the hat's order 1 likewise outranks
    // its y of 3.
    std::vector<Item> items{
        {"overlay", {SortingLayers::IndexOf("Overlay"), 0, 5.f, 0, 0.f, 0}},
        {"hero_low", {SortingLayers::IndexOf("Characters"), 0, -1.f, 0, 0.f, 1}},
        {"hero_high", {SortingLayers::IndexOf("Characters"), 0, 3.f, 0, 0.f, 2}},
        {"ground", {SortingLayers::IndexOf("Ground"), 10, -9.f, 0, 0.f, 3}},
        {"hat", {SortingLayers::IndexOf("Characters"), 1, 3.f, 0, 0.f, 4}},
        {"twin_a", {SortingLayers::IndexOf("Characters"), 0, 0.f, 0, 0.f, 5}},
        {"twin_b", {SortingLayers::IndexOf("Characters"), 0, 0.f, 0, 0.f, 6}},
    };
    // std::sort is not stable, so the twins come out in a fixed order only because the last number
    // in their keys, 5 against 6, breaks the tie.
    std::sort(items.begin(), items.end(),
              [](const Item& a, const Item& b) { return SortingLayers::DrawsBefore(a.key, b.key); });
    std::vector<std::string> names;
    for (const auto& i : items) names.push_back(i.name);
    EXPECT_EQ(names,
              (std::vector<std::string>{"ground", "hero_high", "twin_a", "twin_b", "hero_low", "hat", "overlay"}));
}

TEST(SortingLayers, UnknownLayerNamesFallBackToDefault) {
    // IndexOf reports an unknown name as -1, which callers must not use as a layer; IndexOrDefault
    // turns the same name into a real index.
    EXPECT_EQ(SortingLayers::IndexOf("Nope"), -1);
    EXPECT_EQ(SortingLayers::IndexOrDefault("Nope"), SortingLayers::IndexOf("Default"));
    World world;
    SceneManager& scenes = world.Scenes();
    auto* sr = scenes.CreateGameObject("s")->AddComponent<SpriteRenderer>();
    sr->SetSortingLayerName("Characters");
    sr->SetSortingOrder(3);
    sr->Transform()->SetPosition(Vector3{0.f, 2.5f, 0.f});
    SortKey k = sr->SortKey();
    EXPECT_EQ(k.layer, SortingLayers::IndexOf("Characters"));
    EXPECT_EQ(k.order, 3);
    EXPECT_FLOAT_EQ(k.y, 2.5f);
}

// A building with a cook in front of it and a sign on its roof: the player sorts against the
// building's foot point as one piece, whatever the pieces' own orders, and a pad on the
// ground under the building stays on the ground.
TEST(SortingGroup, PiecesSortAsOneAgainstOthersAndByTheirOwnOrderInside) {
    World world;
    SceneManager& scenes = world.Scenes();
    auto* building = scenes.CreateGameObject("Kitchen");
    building->Transform()->SetPosition(Vector3{0.f, 6.f, 0.f});
    building->AddComponent<SortingGroup>();
    // Offsets are local to the parent. With the building at y = 6 the cook stands at 5.3 and the
    // sign at 7.2, on either side of the foot point that the group sorts by.
    auto piece = [&](const char* name, GameObject* parent, Vector3 local, const char* layer, int order) {
        GameObject* o = scenes.CreateGameObject(name);
        o->Transform()->SetParent(parent->Transform(), false);
        o->Transform()->SetLocalPosition(local);
        auto* sr = o->AddComponent<SpriteRenderer>();
        sr->SetSortingLayerName(layer);
        sr->SetSortingOrder(order);
        return sr;
    };
    SpriteRenderer* body = piece("Body", building, {0.f, 0.f, 0.f}, "Default", 0);
    SpriteRenderer* sign = piece("Sign", building, {0.8f, 1.2f, 0.f}, "Default", 3);
    SpriteRenderer* cook = piece("Cook", building, {-0.4f, -0.7f, 0.f}, "Default", 2);
    SpriteRenderer* pad = piece("Pad", building, {0.f, -1.5f, 0.f}, "Ground", 5);
    auto* player = scenes.CreateGameObject("Player")->AddComponent<SpriteRenderer>();

    struct Case {
        const char* what;
        float playerY;
        bool playerInFront;
    };
    // The two heights straddle the building's 6, and the lower object draws later. By height alone
    // the sign at 7.2 would draw before a player at 6.5; as part of the group it counts as 6 and
    // covers the player.
    for (Case c : {Case{"below the kitchen", 5.f, true}, Case{"behind the kitchen", 6.5f, false}}) {
        SCOPED_TRACE(c.what);
        player->Transform()->SetPosition(Vector3{0.f, c.playerY, 0.f});
        for (SpriteRenderer* p : {body, sign, cook})
            EXPECT_EQ(SortingLayers::DrawsBefore(p->SortKey(), player->SortKey()), c.playerInFront)
                << p->GameObject()->Name();
    }
    // Among members of one group their own orders still decide: body 0, cook 2, sign 3.
    EXPECT_TRUE(SortingLayers::DrawsBefore(body->SortKey(), cook->SortKey()));
    EXPECT_TRUE(SortingLayers::DrawsBefore(cook->SortKey(), sign->SortKey()));
    // The group does not override a piece's different layer, so the pad's order of 5 cannot lift
    // it above the body's 0.
    EXPECT_EQ(pad->SortKey().layer, SortingLayers::IndexOf("Ground"));
    EXPECT_TRUE(SortingLayers::DrawsBefore(pad->SortKey(), body->SortKey()));

    building->GetComponent<SortingGroup>()->SetEnabled(false);  // pieces sort on their own again
    EXPECT_EQ(sign->SortKey().order, 3);
}

}  // namespace
