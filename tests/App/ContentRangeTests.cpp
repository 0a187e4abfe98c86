// The game's own content with one value pushed out of its range: the content check names the
// file, the place and the range, in one line and nothing else.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "App/ContentTypes.h"
#include "Engine/Content/ContentSet.h"
#include "Engine/Content/TypeRegistry.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Every type the shipped content names, the showcase's demo components included.
const Engine::TypeRegistry& ContentTypes() {
    static const Engine::TypeRegistry types = [] {
        Engine::TypeRegistry t;
        App::RegisterContentTypes(t);
        return t;
    }();
    return types;
}

// The first object (depth first) for which `match` holds.
json* FindFirst(json& j, const std::function<bool(const json&)>& match) {
    if (match(j)) return &j;
    if (j.is_structured())
        for (auto& child : j)
            if (json* found = FindFirst(child, match)) return found;
    return nullptr;
}

struct RangeCase {
    const char* label;
    const char* file;                        // inside the content folder
    std::function<void(std::string&)> edit;  // of the file's text
    std::string end;                         // how the one error line ends, after "<file>: "
};
void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.label; }

// Sets `key` in the first object that has it and, when given, `with` as well ("ItemType") or
// `with` naming its type ("BoxCollider2D": the first component of that type).
std::function<void(std::string&)> SetFirst(const char* key, json value, const char* with = nullptr) {
    return [=](std::string& text) {
        json doc = json::parse(text);
        json* at = FindFirst(doc, [&](const json& j) {
            return j.is_object() && j.contains(key) && (!with || j.contains(with) || j.value("type", "") == with);
        });
        ASSERT_NE(at, nullptr) << key;
        (*at)[key] = value;
        text = doc.dump(1);
    };
}
std::function<void(std::string&)> Replace(std::string text) {
    return [text](std::string& file) { file = text; };
}

const RangeCase kCases[] = {
    {"NegativeUnlockPrice", "scenes/stage1.json", SetFirst("RequiredGoldCountForUnlock", -30),
     "/RequiredGoldCountForUnlock: expected an integer of 0 or more, got -30"},
    {"NegativeUpgradeCost", "tables/KitchenOption1CostData.csv", Replace("Level,Cost\n1,0\n2,-100\n"),
     "row 2 after the header, Cost: expected a whole number of 0 or more, got \"-100\""},
    {"UpgradeCostThatIsNoNumber", "tables/ManagementDeskOption1CostData.csv", Replace("Level,Cost\n1,free\n"),
     "row 1 after the header, Cost: expected a whole number of 0 or more, got \"free\""},
    {"KitchenLevelBeforeAnyStorage", "tables/KitchenData.csv", Replace("Level,RequiredOption1Level\n1,0\n"),
     "row 1 after the header, RequiredOption1Level: expected a whole number of 1 or more, got \"0\""},
    {"NegativeInventorySize", "data/PlayerData.json", SetFirst("BaseInventorySize", -12),
     "/fields/BaseInventorySize: expected an integer of 0 or more, got -12"},
    {"NegativeColliderSize", "templates/Stand_B.json", SetFirst("size", json::array({-2.6, 1.2}), "BoxCollider2D"),
     "/components/BoxCollider2D/size: expected a vector [x, y] with x and y above 0 and up to 500, got [-2.6,1.2]"},
    // The walkable ground spans the stage's walls: a billion units crashed its build.
    {"WallABillionUnitsLong", "scenes/stage1.json", SetFirst("size", json::array({1e9, 1.0}), "BoxCollider2D"),
     "/components/BoxCollider2D/size: expected a vector [x, y] with x and y above 0 and up to 500, got [1000000000.0,1.0]"},
    {"ObjectFarOutOfTheStage", "templates/Stand_B.json", SetFirst("position", json::array({0, 1e3})),
     "/position: expected a position [x, y] or [x, y, z], each from -500 to 500, got [0,1000.0]"},
    {"ObjectScaledAMillionfold", "templates/Kitchen_A.json", SetFirst("scale", 1e6),
     "/scale: expected a scale: a number, [x, y] or [x, y, z], each from -100 to 100, got 1000000.0"},
    {"WalkableGridTooFine", "scenes/stage1.json", SetFirst("cellSize", 0.001),
     "/components/NavMeshSurface/ground: expected at most 1024 cells a side (a smaller ground or a larger "
     "cellSize), got 36000 x 30500"},
    {"ItemsThatWouldNeverLand", "data/ItemData.json", SetFirst("BaseMovementSpeed", 0),
     "/fields/BaseMovementSpeed: expected a number above 0, got 0"},
    {"DropRingInsideOut", "data/HuntingZoneData.json", SetFirst("ItemDropMinimumRange", 2),
     "/fields/ItemDropMaximumRange: expected ItemDropMinimumRange (2) or more, got 1.6"},
    // The item data names sprites of the catalog, and a material has a variant past entry 0.
    {"SpriteMissingFromTheCatalog", "data/ItemData.json",
     SetFirst("Sprite", json::array({"apple", "aple"}), "ItemType"),
     "/fields/ItemSprites/0/Sprite/1: expected a sprite of sprites.json, got \"aple\""},
    // At run time such a kitchen has no data and is left out of the stage.
    {"KitchenThatMakesNoProduct", "templates/Kitchen_B.json", SetFirst("OutputItemType", "Material"),
     "/components/Kitchen/_kitchenCustomSetting/OutputItemType: expected a product (ProductA, ProductB or ProductC), "
     "got Material"},
    {"MaterialWithoutAVariant", "data/ItemData.json", SetFirst("Sprite", json::array({"apple"}), "ItemType"),
     "/fields/ItemSprites/0/Sprite: expected entry 0 and at least one variant (2 or more sprites), got 1"},
};

class ContentRangeTest : public ::testing::TestWithParam<RangeCase> {
protected:
    void SetUp() override {
        _root = fs::temp_directory_path() / ("cannery-ranges-" + std::to_string(::getpid()));
        fs::remove_all(_root);
        fs::create_directories(_root);
        fs::copy(fs::path(CANNERY_SOURCE_DIR) / "content", _root / "content", fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(_root); }
    fs::path _root;
};

TEST_P(ContentRangeTest, OneLineNamesTheFileThePlaceAndTheRange) {
    const RangeCase& c = GetParam();
    const fs::path file = _root / "content" / c.file;
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    std::string edited = text.str();
    c.edit(edited);
    std::ofstream(file, std::ios::trunc) << edited;

    Engine::ContentSet set{ContentTypes()};
    const auto& errors = set.Load((_root / "content").string());
    ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
    const std::string& line = errors[0];
    const std::string start = (_root / "content" / c.file).string() + ": ";
    EXPECT_EQ(line.rfind(start, 0), 0u) << line;
    ASSERT_GE(line.size(), c.end.size());
    EXPECT_EQ(line.substr(line.size() - c.end.size()), c.end) << line;
}

INSTANTIATE_TEST_SUITE_P(Values, ContentRangeTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(ContentRange, TheGamesOwnContentIsInRange) {
    Engine::ContentSet set{ContentTypes()};
    EXPECT_EQ(set.Load(std::string(CANNERY_SOURCE_DIR) + "/content"), std::vector<std::string>{});
}

}  // namespace
