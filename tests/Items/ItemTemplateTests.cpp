#include <gtest/gtest.h>

#include <string>

#include "Engine/Content/ContentSet.h"
#include "Engine/Core/GameLoop.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/World.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Items/Item.h"
#include "Items/ItemFactory.h"
#include "Managers/DataAssets/ItemDataSO.h"
#include "Support/ContentTypes.h"

namespace {

// The game's own content: the item template and the item data asset work together.
TEST(ItemContentTest, TheItemTemplateFliesAndShowsTheStageOneSprites) {
    Engine::ContentSet content(TestSupport::GameContentTypes());
    // Other systems' files may still wait for their templates; ours must be whole.
    for (const std::string& error : content.Load(std::string(CANNERY_SOURCE_DIR) + "/content"))
        EXPECT_TRUE(error.find("Item") == std::string::npos) << error;
    const auto* asset = content.FindAsset<ItemDataSO>("ItemData");
    ASSERT_NE(asset, nullptr);
    ASSERT_NE(asset->Template, nullptr);
    ASSERT_GT(asset->BaseMovementSpeed, 0.f);

    Engine::World world;
    Engine::SceneManager& scenes = world.Scenes();
    Engine::GameLoop& loop = world.Loop();
    Engine::GameObject* stage = scenes.CreateGameObject("Stage");
    ItemFactory factory(stage->Transform(), asset,
                        {{EMaterialType::A, EStageMaterialType::Apple},
                         {EMaterialType::B, EStageMaterialType::Orange},
                         {EMaterialType::C, EStageMaterialType::Kiwifruit}});

    struct Case {
        const char* key;
        const char* sprite;
    };
    for (const Case& c : {Case{"Material_A", "apple"}, Case{"ProductA_A", "can_apple"},
                          Case{"ProductA_C", "can_kiwifruit"}, Case{"Money", "coin"}}) {
        SCOPED_TRACE(c.key);
        auto* item = dynamic_cast<Item*>(factory.GetItem(c.key, 1, {}, false));
        ASSERT_NE(item, nullptr);
        ASSERT_NE(item->spriteRenderer, nullptr) << "the template wires its sprite child";
        EXPECT_NE(item->spriteRenderer->GameObject(), item->GameObject());
        EXPECT_EQ(item->spriteRenderer->Sprite(), c.sprite);
        factory.ReturnItem(item);
    }

    IItem* item = factory.GetItem("Material_A", 1, {0, 0, 0}, false);
    EXPECT_NE(item->Transform()->Find("Shadow"), nullptr);
    bool landed = false;
    item->Transfer({0, 0, 0}, Engine::Vector3{3, 0, 0}, [&] { landed = true; });
    for (int i = 0; i < 60 && !landed; ++i) loop.RunFrame(1.f / 60);
    EXPECT_TRUE(landed);
    EXPECT_EQ(item->Transform()->Position(), (Engine::Vector3{3, 0, 0}));
}

}  // namespace
