#include <gtest/gtest.h>

#include "ContentFixture.h"
#include "ContentTestTypes.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/World.h"

using Engine::ContentSet;

namespace {

struct ErrorCase {
    const char* label;
    std::map<std::string, std::string> files;
    std::string expected;  // one whole error line
};
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.label; }

// Each broken set yields exactly the one line that names the file, the JSON path and what was wrong.
const ErrorCase kErrorCases[] = {
    {"UnknownComponentType",
     {{"templates/a.json", R"({"name": "A", "components": [{"type": "NoSuchThing"}]})"}},
     "content/templates/a.json: /components/NoSuchThing: unknown component type \"NoSuchThing\""},
    {"UnknownFieldIsATypo",
     {{"templates/a.json",
       R"({"name": "A", "children": [{"name": "Zone", "components": [{"type": "ContentTestMover", "sped": 2}]}]})"}},
     "content/templates/a.json: /children/Zone/components/ContentTestMover/sped: unknown field"},
    {"WrongTypeBool",
     {{"templates/a.json",
       R"({"name": "A", "children": [{"name": "Zone", "components": [{"type": "ContentTestMover", "loop": "yes"}]}]})"}},
     "content/templates/a.json: /children/Zone/components/ContentTestMover/loop: expected a bool, got \"yes\""},
    {"WrongTypeInsideRecordList",
     {{"templates/a.json",
       R"({"name": "A", "components": [{"type": "ContentTestMover", "setting": {"counts": [1, 2.5]}}]})"}},
     "content/templates/a.json: /components/ContentTestMover/setting/counts/1: expected an integer, got 2.5"},
    {"EnumByMemberName",
     {{"templates/a.json", R"({"name": "A", "components": [{"type": "ContentTestMover", "mode": "Run"}]})"}},
     "content/templates/a.json: /components/ContentTestMover/mode: expected one of Idle, Patrol, Chase, got \"Run\""},
    {"BadColour",
     {{"templates/a.json", R"({"name": "A", "components": [{"type": "ContentTestMover", "tint": "#12345"}]})"}},
     "content/templates/a.json: /components/ContentTestMover/tint: expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or "
     "[r, g, b, a] in 0..1, got \"#12345\""},
    {"MissingChildPath",
     {{"templates/a.json",
       R"({"name": "A", "components": [{"type": "ContentTestMover", "target": "Stock/Slot9"}],
           "children": [{"name": "Stock", "children": [{"name": "Slot1"}]}]})"}},
     "content/templates/a.json: /components/ContentTestMover/target: expected a path to an object in this "
     "template, got \"Stock/Slot9\" (nothing there)"},
    {"ComponentReferenceToObjectWithoutIt",
     {{"templates/a.json",
       R"({"name": "A", "components": [{"type": "ContentTestMover", "partner": "Stock"}],
           "children": [{"name": "Stock"}]})"}},
     "content/templates/a.json: /components/ContentTestMover/partner: expected a path to an object with a "
     "ContentTestPartner, got \"Stock\" (it has none)"},
    {"MissingDataAsset",
     {{"templates/a.json", R"({"name": "A", "components": [{"type": "ContentTestMover", "data": "Nobody"}]})"}},
     "content/templates/a.json: /components/ContentTestMover/data: expected the name of a ContentTestDataSO data "
     "asset, got \"Nobody\" (no data asset has that name)"},
    {"DataAssetOfTheWrongType",
     {{"templates/a.json", R"({"name": "A", "components": [{"type": "ContentTestMover", "data": "Other"}]})"},
      {"data/Other.json", R"({"type": "ContentTestOtherSO"})"}},
     "content/templates/a.json: /components/ContentTestMover/data: expected a ContentTestDataSO data asset, got "
     "\"Other\" (a ContentTestOtherSO)"},
    {"MissingTemplateInAsset",
     {{"data/Monster.json", R"({"type": "ContentTestDataSO", "fields": {"spawn": "Ghost"}})"}},
     "content/data/Monster.json: /fields/spawn: expected a template name, got \"Ghost\" (no template has that name)"},
    {"MissingPlacedTemplate",
     {{"scenes/stage1.json", R"({"buildIndex": 1, "objects": [{"template": "Kitchen_Z", "name": "K"}]})"}},
     "content/scenes/stage1.json: /objects/K/template: expected a template name, got \"Kitchen_Z\" (no template has "
     "that name)"},
    {"OverrideOfAComponentTheTemplateLacks",
     {{"templates/k.json", R"({"name": "Kitchen", "components": [{"type": "ContentTestPartner"}]})"},
      {"templates/a.json",
       R"({"name": "A", "children": [{"template": "Kitchen", "overrides": {"ContentTestMover": {}}}]})"}},
     "content/templates/a.json: /children/Kitchen/overrides/ContentTestMover: template \"Kitchen\" has no "
     "ContentTestMover component at its root"},
    {"UnknownLayer",
     {{"templates/a.json", R"({"name": "A", "layer": "NoSuchLayer"})"}},
     "content/templates/a.json: /layer: expected a layer name, got \"NoSuchLayer\" (no layer has that name)"},
    {"InvalidJsonWithLineAndColumn",
     {{"data/Player.json", "{\n  \"type\": \"ContentTestDataSO\",\n  \"fields\": {\"BaseHealth\": 3,}\n}\n"}},
     "content/data/Player.json: invalid JSON at line 3, column 30: syntax error while parsing object key - "
     "unexpected '}'; expected string literal"},
    {"CsvRowTooShort",
     {{"tables/KitchenData.csv", "Level,Cost\n1,10\n2\n"}},
     "content/tables/KitchenData.csv: line 3: expected 2 cells, got 1"},
    {"CsvQuoteNeverClosed",
     {{"tables/KitchenData.csv", "Level,Cost\n1,\"10\n"}},
     "content/tables/KitchenData.csv: line 2: quoted cell is never closed"},
    {"SpriteMissingFromTheCatalog",
     {{"sprites.json", R"({"apple": {"emoji": "🍎"}})"},
      {"templates/a.json",
       R"({"name": "A", "children": [{"name": "Sign", "components": [{"type": "SpriteRenderer", "sprite": "aple"}]}]})"}},
     "content/templates/a.json: /children/Sign/components/SpriteRenderer/sprite: expected a sprite of sprites.json, "
     "got \"aple\""},
    {"TemplatePlacementLoop",
     {{"templates/a.json", R"({"name": "A", "children": [{"template": "B"}]})"},
      {"templates/b.json", R"({"name": "B", "children": [{"template": "A"}]})"}},
     "content/templates/a.json: /children/B/template: template placements loop: B -> A -> B"},
};

class ContentErrorTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ContentErrorTest, NamesFilePathAndWhatWasExpected) {
    const ErrorCase& c = GetParam();
    ContentFolder folder(c.files);
    ContentSet set{ContentTestTypes()};
    const auto& errors = folder.Load(set);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(std::find(errors.begin(), errors.end(), c.expected), errors.end()) << "got:\n"
                                                                                 << ::testing::PrintToString(errors);
    EXPECT_FALSE(set.Ok());
}

INSTANTIATE_TEST_SUITE_P(Kinds, ContentErrorTest, ::testing::ValuesIn(kErrorCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(ContentErrors, EveryErrorOfTheSetIsReportedNotJustTheFirst) {
    ContentFolder folder({
        {"templates/a.json", R"({"name": "A", "components": [{"type": "ContentTestMover", "loop": 1, "typo": 0}]})"},
        {"templates/b.json", "{ not json"},
        {"data/P.json", R"({"type": "ContentTestDataSO", "fields": {"BaseHealth": "many"}})"},
    });
    ContentSet set{ContentTestTypes()};
    EXPECT_EQ(folder.Load(set).size(), 4u) << ::testing::PrintToString(set.Errors());
}

TEST(ContentErrors, BrokenTemplateRefusesToBuild) {
    ContentFolder folder(
        {{"templates/a.json", R"({"name": "A", "components": [{"type": "Nope"}]})"}, {"x.json", "{}"}});
    ContentSet set{ContentTestTypes()};
    folder.Load(set);
    Engine::World world;
    Engine::SceneManager& scenes = world.Scenes();
    ASSERT_NE(set.FindTemplate("A"), nullptr);
    EXPECT_EQ(scenes.Instantiate(*set.FindTemplate("A")), nullptr);
    EXPECT_EQ(scenes.LiveObjectCount(), 0u);
}

TEST(ContentErrors, MissingFolderIsAnError) {
    ContentSet set{ContentTestTypes()};
    ASSERT_EQ(set.Load("no/such/folder").size(), 1u);
    EXPECT_EQ(set.Errors()[0], "no/such/folder: content folder not found or not a folder");
}

}  // namespace
