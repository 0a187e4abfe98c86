/*
 * Loads small content folders into a ContentSet and checks what is built from them: object trees,
 * data assets, tables, documents, scenes and catalogs. The order is fixed: a folder is loaded into
 * a set, and then templates are instantiated from it or its scenes are registered and loaded in a
 * world. The test components copy some of their fields when they wake, which is how the tests
 * prove that values and references were filled in before Awake. References in the JSON are plain
 * names or paths, and most checks compare pointers to show which object a name was resolved to.
 */
#include <gtest/gtest.h>

#include "ContentFixture.h"
#include "ContentTestTypes.h"
#include "Engine/Core/Layers.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/World.h"
#include "Engine/Render/SpriteCatalog.h"

using namespace Engine;

namespace {

// Gives the mover one field of each kind the tests check: numbers, text, a colour, an enum, a
// list, a nested struct, and references to a child, a component, a data asset and a template.
const char* kKitchen = R"({
  "name": "Kitchen_A", "layer": "Default", "tag": "Kitchen", "position": [1, 2], "rotation": 90, "scale": 2,
  "components": [{"type": "ContentTestMover", "speed": 3.5, "loop": true, "label": "k", "direction": [0, 1],
                  "tint": "#FF000080", "mode": "Chase", "target": "Stock/Slot1", "partner": "Stock",
                  "data": "PlayerData", "spawn": "Coin", "waypoints": [[1, 1], [2, 2]],
                  "setting": {"radius": 4, "counts": [1, 2, 3]}}],
  "children": [
    {"name": "Stock", "components": [{"type": "ContentTestPartner", "value": 7}],
     "children": [{"name": "Slot1", "position": [0.5, 0, 3]}, {"name": "Slot2", "active": false}]}
  ]
})";
// Forward references: PlayerData names a template loaded after it, and the kitchen names both.
const char* kPlayerData =
    R"({"type": "ContentTestDataSO", "name": "PlayerData", "fields": {"BaseHealth": 5, "spawn": "Coin", "next": "PlayerData"}})";
// The smallest template used here: a name and nothing else.
const char* kCoin = R"({"name": "Coin"})";

class ContentBuildTest : public ::testing::Test {
protected:
    // Load returns the list of errors. A fatal failure in SetUp makes gtest skip the test body, so
    // the tests can rely on a loaded set.
    void SetUp() override { ASSERT_TRUE(folder.Load(set).empty()) << ::testing::PrintToString(set.Errors()); }
    // The table mixes plain and Windows line ends and has a line break inside quotes.
    ContentFolder folder{{{"templates/kitchen_a.json", kKitchen},
                          {"templates/coin.json", kCoin},
                          {"data/Player.json", kPlayerData},
                          {"tables/KitchenData.csv", "Level,Name\n1,\"Soup, hot\"\n2,\"say \"\"hi\"\"\nagain\"\r\n"},
                          {"notes/menu.json", R"({"kitchen": "🍲"})"}}};
    ContentSet set{ContentTestTypes()};
    // Declared after set so that it is destroyed first, since its components hold pointers to
    // templates and assets in the set.
    World world;
    SceneManager& scenes = world.Scenes();
};

TEST_F(ContentBuildTest, TemplateBuildsWholeTreeWithEveryFieldSetBeforeAwake) {
    GameObject* go = scenes.Instantiate(*set.FindTemplate("Kitchen_A"));
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->Name(), "Kitchen_A");
    EXPECT_EQ(go->Tag(), "Kitchen");
    // A position with two numbers gets z = 0, while Slot1 below gives all three.
    EXPECT_EQ(go->Transform()->LocalPosition(), Vector3(1, 2, 0));
    EXPECT_FLOAT_EQ(go->Transform()->LocalRotation().zDegrees, 90.f);
    // A single number for scale is applied to x, y and z.
    EXPECT_EQ(go->Transform()->LocalScale(), Vector3(2, 2, 2));

    auto* mover = go->GetComponent<ContentTestMover>();
    ASSERT_NE(mover, nullptr);
    EXPECT_TRUE(mover->awoken);
    // The value copied during Awake, so this fails if fields are set after the component wakes.
    EXPECT_FLOAT_EQ(mover->speedAtAwake, 3.5f);
    Transform* slot1 = go->Transform()->Find("Stock/Slot1");
    ASSERT_NE(slot1, nullptr);
    EXPECT_EQ(mover->targetAtAwake, slot1);
    EXPECT_EQ(slot1->LocalPosition(), Vector3(0.5f, 0, 3));
    auto* partner = go->Transform()->Find("Stock")->GameObject()->GetComponent<ContentTestPartner>();
    // The JSON names the object "Stock"; since the field holds a component, the reference ends at
    // the ContentTestPartner on that object.
    EXPECT_EQ(mover->partnerAtAwake, partner);
    EXPECT_EQ(mover->partnerValueAtAwake, 7);  // the partner's own fields were set too

    EXPECT_TRUE(mover->loop);
    EXPECT_EQ(mover->label, "k");
    EXPECT_EQ(mover->direction, Vector2(0, 1));
    EXPECT_FLOAT_EQ(mover->tint.r, 1.f);
    // The last two hex digits of #FF000080 are alpha: 80 in hex is 128, out of 255.
    EXPECT_NEAR(mover->tint.a, 128 / 255.f, 1e-6);
    EXPECT_EQ(mover->mode, EContentTestMode::Chase);
    // The same pointer, not an equal copy: instances share the asset held by the set.
    EXPECT_EQ(mover->data, set.FindAsset<ContentTestDataSO>("PlayerData"));
    EXPECT_EQ(mover->spawn, set.FindTemplate("Coin"));
    EXPECT_EQ(mover->waypoints, (std::vector<Vector2>{{1, 1}, {2, 2}}));
    EXPECT_FLOAT_EQ(mover->setting.radius, 4.f);
    EXPECT_EQ(mover->setting.counts, (std::vector<int>{1, 2, 3}));
    // A path must also find a child that is switched off.
    EXPECT_FALSE(go->Transform()->Find("Stock/Slot2")->GameObject()->ActiveSelf());
}

TEST_F(ContentBuildTest, EachInstanceRefersToItsOwnChildren) {
    GameObject* a = scenes.Instantiate(*set.FindTemplate("Kitchen_A"));
    GameObject* b = scenes.Instantiate(*set.FindTemplate("Kitchen_A"));
    // Paths are resolved again for each instance. If the first result were kept in the template, b
    // would point into the tree of a.
    EXPECT_EQ(a->GetComponent<ContentTestMover>()->target, a->Transform()->Find("Stock/Slot1"));
    EXPECT_EQ(b->GetComponent<ContentTestMover>()->target, b->Transform()->Find("Stock/Slot1"));
}

TEST_F(ContentBuildTest, DataAssetByNameWithForwardReferences) {
    const auto* data = set.FindAsset<ContentTestDataSO>("PlayerData");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->BaseHealth, 5);
    EXPECT_EQ(data->spawn, set.FindTemplate("Coin"));
    // The asset names itself, so references can only be filled in once the asset exists.
    EXPECT_EQ(data->next, data);
    EXPECT_EQ(set.FindAsset<ContentTestOtherSO>("PlayerData"), nullptr);  // wrong type reads as none
}

TEST_F(ContentBuildTest, CsvTableKeepsQuotedCommasQuotesAndLineBreaks) {
    const CsvTable* t = set.FindTable("KitchenData");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->columns, (std::vector<std::string>{"Level", "Name"}));
    // The quoted line break does not start a row, and the line end at the close of the file does
    // not add an empty third one.
    ASSERT_EQ(t->rows.size(), 2u);
    EXPECT_EQ(t->rows[0], (std::vector<std::string>{"1", "Soup, hot"}));
    // Doubled quotes become one quote, the line break stays in the cell, and the carriage return
    // after the closing quote is dropped.
    EXPECT_EQ(t->rows[1], (std::vector<std::string>{"2", "say \"hi\"\nagain"}));
}

TEST_F(ContentBuildTest, OtherFilesAreDocumentsByRelativePath) {
    const auto* doc = set.FindDocument("notes/menu.json");
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ((*doc)["kitchen"], "🍲");
    // An unknown path gives null, not an empty document.
    EXPECT_EQ(set.FindDocument("templates/nope.json"), nullptr);
}

TEST(ContentPlacement, PlacedTemplateTakesOverridesAndSceneRefsUseRootPaths) {
    ContentFolder folder({
        {"templates/kitchen.json", kKitchen},
        {"templates/coin.json", kCoin},
        {"data/Player.json", kPlayerData},
        {"scenes/stage1.json", R"({"name": "stage1", "buildIndex": 1, "objects": [
            {"name": "Stage", "children": [
              {"template": "Kitchen_A", "name": "KitchenB", "position": [9, 9],
               "overrides": {"ContentTestMover": {"speed": 8, "target": "Stock/Slot2"}}}]},
            {"name": "Watcher", "components": [{"type": "ContentTestMover", "target": "Stage/KitchenB/Stock",
                                                "partner": "Stage/KitchenB/Stock"}]}]})"},
    });
    ContentSet set{ContentTestTypes()};
    ASSERT_TRUE(folder.Load(set).empty()) << ::testing::PrintToString(set.Errors());
    World world;
    SceneManager& scenes = world.Scenes();
    // Scenes have to be registered before LoadScene can find them by name.
    set.RegisterScenes(scenes);
    scenes.LoadScene("stage1");
    // The placed object goes by the name given in the scene, not by its template's name.
    GameObject* kitchen = scenes.Find("KitchenB");
    ASSERT_NE(kitchen, nullptr);
    EXPECT_EQ(kitchen->Transform()->LocalPosition(), Vector3(9, 9, 0));
    auto* mover = kitchen->GetComponent<ContentTestMover>();
    EXPECT_FLOAT_EQ(mover->speedAtAwake, 8.f);  // the override, not the template's 3.5
    // A path in an override starts at the placed template, so "Stock/Slot2" needs no prefix. The
    // Watcher's path starts at a root object of the scene instead.
    EXPECT_EQ(mover->targetAtAwake, kitchen->Transform()->Find("Stock/Slot2"));
    EXPECT_EQ(mover->label, "k");  // untouched fields keep the template's values
    auto* watcher = scenes.Find("Watcher")->GetComponent<ContentTestMover>();
    EXPECT_EQ(watcher->targetAtAwake, kitchen->Transform()->Find("Stock"));
    // The partner sits in another root object, yet its value of 7 was already set when the Watcher
    // woke.
    EXPECT_EQ(watcher->partnerValueAtAwake, 7);
}

// Each set keeps what its files define; loading another one (a content check, a test) leaves
// the first alone, and a world looks names up in the set it plays.
TEST(ContentCatalogs, EachSetKeepsItsOwnAndTheWorldReadsTheOneItPlays) {
    ContentFolder firstFolder({{"sprites.json", R"({"apple": {"emoji": "🍎"}})"},
                               {"physics.json", R"({"layers": ["Default", "Collision"]})"}});
    // The empty name still takes up number 1, so Collision is layer 2 here and layer 1 in the
    // first folder.
    ContentFolder secondFolder({{"sprites.json", R"({"pear": {"emoji": "🍐"}})"},
                                {"physics.json", R"({"layers": ["Default", "", "Collision"]})"}});
    ContentSet first{ContentTestTypes()}, second{ContentTestTypes()};
    ASSERT_TRUE(firstFolder.Load(first).empty());
    World world;
    // Comes before the second load on purpose: the checks below show that a later load does not
    // change what the world reads.
    world.UseContent(first);
    ASSERT_TRUE(secondFolder.Load(second).empty());
    EXPECT_NE(SpriteCatalog::Current().Find("apple"), nullptr);
    EXPECT_EQ(SpriteCatalog::Current().Find("pear"), nullptr);
    // Asks with no set named, so the answer comes from the set the world plays. The line below
    // asks the second set directly and gets its own number.
    EXPECT_EQ(Layers::NameToLayer("Collision"), 1);
    EXPECT_EQ(LayerTable::In(second.Catalogs()).NameToLayer("Collision"), 2);
    EXPECT_NE(SpriteCatalog::In(second.Catalogs()).Find("pear"), nullptr);
}

}  // namespace
