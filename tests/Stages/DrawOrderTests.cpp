// What is drawn over what on both shipped stages: a player standing on any unlock pad, paying,
// is drawn over the pad's price, coin and bar (they lie on the ground under whoever stands on
// them), and no tree or palm stands where its crown would be drawn over a pad.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Layers.h"
#include "Engine/Physics/Collider2D.h"
#include "Engine/Physics/Rigidbody2D.h"
#include "Engine/Render/SortingLayers.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Render/WorldDrawable.h"
#include "Support/FirstStage.h"
#include "Support/SceneWalk.h"

namespace {

using namespace Engine;

class DrawOrder : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override { ASSERT_TRUE(stage.Ready()) << (stage.errors.empty() ? "" : stage.errors.front()); }

    // Every object of the stage, shown or not (pads of buildings not bought yet included).
    std::vector<GameObject*> All() {
        std::vector<GameObject*> all;
        for (GameObject* root : stage.scenes->ActiveScene().GetRootGameObjects())
            TestSupport::Walk(root, [&](GameObject* go) { all.push_back(go); });
        return all;
    }

    TestSupport::FirstStage stage{1, {}, GetParam()};
};

TEST_P(DrawOrder, APlayerPayingOnAPadIsDrawnOverItsPrice) {
    const SpriteRenderer* body =
        stage.player->Transform()->Find("Sprite")->GameObject()->GetComponent<SpriteRenderer>();
    ASSERT_NE(body, nullptr);
    int pads = 0;
    for (GameObject* go : All()) {
        if (go->Name() != "UnlockZone_Player") continue;
        ++pads;
        SCOPED_TRACE(TestSupport::PathOf(go));
        // The player on the pad, a little below its middle and a little above it.
        for (float dy : {-0.4f, 0.f, 0.4f}) {
            const Vector3 at = go->Transform()->Position();
            stage.player->GetComponent<Rigidbody2D>()->SetPosition({at.x, at.y + dy});
            stage.player->Transform()->SetPosition({at.x, at.y + dy, 0.f});
            int pieces = 0;
            TestSupport::Walk(go, [&](GameObject* piece) {
                for (IWorldDrawable* drawn : piece->GetComponents<IWorldDrawable>()) {
                    ++pieces;
                    EXPECT_TRUE(SortingLayers::DrawsBefore(drawn->SortKey(), body->SortKey()))
                        << TestSupport::PathOf(piece) << " is drawn over the player standing at " << dy;
                }
            });
            EXPECT_GE(pieces, 4) << "the pad, its coin, its bar and its price";
        }
    }
    EXPECT_GE(pads, 9) << "every building's and ground's pad";
}

TEST_P(DrawOrder, NoTreeOrPalmIsDrawnOverAPad) {
    const auto all = All();
    std::vector<std::pair<std::string, Rect>> pads;
    for (GameObject* go : all) {
        const int layer = go->Layer();
        if (layer != Layers::NameToLayer("TradeZone") && layer != Layers::NameToLayer("UpgradeZone") &&
            layer != Layers::NameToLayer("PaymentZone"))
            continue;
        if (const auto* c = go->GetComponent<Collider2D>()) {
            const Bounds b = c->Bounds();
            pads.emplace_back(TestSupport::PathOf(go), Rect{b.Min().x, b.Min().y, b.size.x, b.size.y});
        }
    }
    ASSERT_GT(pads.size(), 20u);
    int tall = 0;
    for (GameObject* go : all) {
        if (TestSupport::PathOf(go).rfind("Decorations/", 0) != 0) continue;
        const auto* sprite = go->GetComponent<SpriteRenderer>();
        // Only what stands up from the ground is drawn over what lies on it.
        if (!sprite || sprite->SortingLayerName() != "Default") continue;
        ++tall;
        const Rect r = sprite->WorldRect();
        for (const auto& [pad, p] : pads) {
            const bool overlaps =
                r.x < p.x + p.width && p.x < r.x + r.width && r.y < p.y + p.height && p.y < r.y + r.height;
            EXPECT_FALSE(overlaps) << TestSupport::PathOf(go) << " is drawn over " << pad;
        }
    }
    EXPECT_GT(tall, 10) << "the trees, palms, bushes and rocks were looked at";
}

INSTANTIATE_TEST_SUITE_P(Stages, DrawOrder, ::testing::Values("stage1", "stage2"));

}  // namespace
