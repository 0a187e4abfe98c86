/*
 * Loads the game's own content folder and checks that the item asset, its template and stage one's
 * material mapping work together in a real ItemFactory. The expected sprites come from icons.json
 * and the mapping from the stage's scene file, so neither is copied into the test. The factory
 * lends an item for each key and takes it back, then one more item is flown to a point to show
 * that the template moves.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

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

// Reads from the source tree, not from a build copy. A file that is missing or malformed makes
// parse throw, which fails the calling test.
nlohmann::json ContentJson(const std::string& relative) {
    std::ifstream in(std::string(CANNERY_SOURCE_DIR) + "/content/" + relative);
    return nlohmann::json::parse(in);
}

// The material mapping the first stage's root carries.
std::vector<MaterialMapping> StageOneMapping() {
    const auto scene = ContentJson("scenes/stage1.json");
    std::vector<MaterialMapping> mapping;
    // Has to be a std::function, because a plain lambda cannot call itself by name. It searches
    // the whole tree, so the mapping is found wherever the scene nests it, and it does not look
    // further below an object that carries one.
    std::function<void(const nlohmann::json&)> find = [&](const nlohmann::json& j) {
        if (j.is_object() && j.contains("materialMappings")) {
            for (const auto& m : j["materialMappings"])
                mapping.push_back(
                    {Engine::EnumFromString<EMaterialType>(m["MaterialType"].get<std::string>()).value(),
                     Engine::EnumFromString<EStageMaterialType>(m["StageMaterialType"].get<std::string>()).value()});
            return;
        }
        // Numbers and strings must not be iterated: the JSON library yields such a value as its
        // own single element, and find would then call itself without end.
        if (j.is_structured())
            for (const auto& child : j) find(child);
    };
    find(scene);
    return mapping;
}

// The game's own content: the item template and the item data asset work together.
TEST(ItemContentTest, TheItemTemplateFliesAndShowsTheStageOneSprites) {
    Engine::ContentSet content(TestSupport::GameContentTypes());
    // Other systems' files may still wait for their templates; ours must be whole.
    for (const std::string& error : content.Load(std::string(CANNERY_SOURCE_DIR) + "/content"))
        EXPECT_TRUE(error.find("Item") == std::string::npos) << error;
    const auto* asset = content.FindAsset<ItemDataSO>("ItemData");
    // Fatal checks, since the factory and the flight below depend on the asset. Flight time is
    // distance divided by BaseMovementSpeed, so the speed must be above zero.
    ASSERT_NE(asset, nullptr);
    ASSERT_NE(asset->Template, nullptr);
    ASSERT_GT(asset->BaseMovementSpeed, 0.f);

    Engine::World world;
    Engine::SceneManager& scenes = world.Scenes();
    Engine::GameLoop& loop = world.Loop();
    Engine::GameObject* stage = scenes.CreateGameObject("Stage");
    ItemFactory factory(stage->Transform(), asset, StageOneMapping());

    // What stage one's hunting zones drop, its kitchens A, B and C make and the desk pays,
    // each flying with the look of the heads-up display's chip for it.
    const auto icons = ContentJson("icons.json");
    struct Case {
        const char* key;
        const char* icon;
    };
    for (const Case& c :
         {Case{"Material_A", "6"}, Case{"Material_B", "109"}, Case{"Material_C", "98"}, Case{"ProductA_A", "104"},
          Case{"ProductB_B", "31"}, Case{"ProductC_C", "75"}, Case{"Money", "158"}}) {
        SCOPED_TRACE(c.key);
        // The factory hands out the IItem interface, while the sprite renderer is a member of the
        // concrete Item.
        auto* item = dynamic_cast<Item*>(factory.GetItem(c.key, 1, {}, false));
        ASSERT_NE(item, nullptr);
        ASSERT_NE(item->spriteRenderer, nullptr) << "the template wires its sprite child";
        // The renderer has to sit on a child object and not on the item's root.
        EXPECT_NE(item->spriteRenderer->GameObject(), item->GameObject());
        EXPECT_EQ(item->spriteRenderer->Sprite(), icons.at(c.icon).get<std::string>());
        factory.ReturnItem(item);
    }

    IItem* item = factory.GetItem("Material_A", 1, {0, 0, 0}, false);
    EXPECT_NE(item->Transform()->Find("Shadow"), nullptr);
    bool landed = false;
    item->Transfer({0, 0, 0}, Engine::Vector3{3, 0, 0}, [&] { landed = true; });
    // Stops at the landing or after 60 frames, about one second. Three units in that time need an
    // asset speed of roughly 3 units per second or more, so a slower setting fails here.
    for (int i = 0; i < 60 && !landed; ++i) loop.RunFrame(1.f / 60);
    EXPECT_TRUE(landed);
    EXPECT_EQ(item->Transform()->Position(), (Engine::Vector3{3, 0, 0}));
}

}  // namespace
