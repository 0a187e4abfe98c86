/*
 * Loads small content folders, mostly broken ones, and compares the reported error lines word for
 * word. Most cases are rows of one table: the parameterised test writes a row's files to a
 * temporary folder through ContentFolder, loads them with the test types and looks for the row's
 * line. The separate tests cover what a row can't express, such as how many errors a set gives,
 * which edge values pass, and what a faulty template does when it is built. Load has to come
 * first, because the errors and templates are read from the set it fills.
 */
#include <gtest/gtest.h>

#include "ContentFixture.h"
#include "ContentTestTypes.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/World.h"

using Engine::ContentSet;

namespace {

// One row of the table: the files to write and the line they must produce. The label doubles as
// the test's name, so it has to be unique and hold only letters, digits and underscores, as gtest
// demands of parameter names.
struct ErrorCase {
    const char* label;
    // Keyed by path inside the content folder. ContentFolder adds the required files a row leaves
    // out but keeps a row's own version, which is how the sprite case supplies a catalog with one
    // entry.
    std::map<std::string, std::string> files;
    // Starts with "content/" because the fixture loads the folder by that relative name, so the
    // temporary path never shows up in the text.
    std::string expected;  // one whole error line
};
// gtest finds this by argument-dependent lookup, so it must stay in the same namespace as
// ErrorCase. Without it a failing case would be printed as raw bytes instead of its label.
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.label; }

// A template whose children nest `levels` deep, each the first child of the one above.
std::string NestedChildren(int levels) {
    // The root object is left open here, so that the children can be appended as one more key; the
    // brace in the return closes it. One level gives {"name": "Deep", "children": [{"name":
    // "c"}]}.
    std::string text = R"({"name": "Deep")";
    // Each pass opens a list and an object, so the JSON nests twice as fast as the templates do:
    // 40 levels make 1 + 2 * 40 = 81 nested values, past the limit of 64.
    for (int i = 0; i < levels; ++i) text += R"(, "children": [{"name": "c")";
    // Closes the object and the list of each level, innermost first. The count must match the loop
    // above or the text would fail as invalid JSON rather than as too deep.
    for (int i = 0; i < levels; ++i) text += "}]";
    return text + "}";
}

// Templates t00 -> t01 -> ... each placing the next once, `links` placements in all.
std::map<std::string, std::string> PlacementChain(int links) {
    std::map<std::string, std::string> files;
    // Pads to two digits, so 9 becomes t09 and 10 becomes t10, and file names sort in chain order
    // for up to 100 templates.
    auto name = [](int i) { return std::string(i < 10 ? "t0" : "t") + std::to_string(i); };
    // Inclusive bound: a chain of n placements needs n + 1 templates. With 33 links the files run
    // from t00 to t33, and only t00 has 33 placements below it; t01 has 32, which the builder
    // still follows. That is why the expected error names t00.
    for (int i = 0; i <= links; ++i) {
        // The last template places nothing, which ends the chain without a missing template or a
        // loop, so depth is the one thing wrong with it.
        std::string children = i < links ? R"(, "children": [{"template": ")" + name(i + 1) + R"("}])" : "";
        files["templates/" + name(i) + ".json"] = R"({"name": ")" + name(i) + "\"" + children + "}";
    }
    return files;
}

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
     "content/templates/b.json: /children/A/template: template placements loop: A -> B -> A"},
    // Ranges declared with the field, and what only the whole asset can say.
    {"IntegerBelowItsRange",
     {{"templates/a.json", R"({"name": "A", "components": [{"type": "ContentTestMover", "capacity": -1}]})"}},
     "content/templates/a.json: /components/ContentTestMover/capacity: expected an integer of 0 or more, got -1"},
    {"NumberAboveItsRange",
     {{"templates/a.json", R"({"name": "A", "components": [{"type": "ContentTestMover", "delay": 10.5}]})"}},
     "content/templates/a.json: /components/ContentTestMover/delay: expected a number from 0 to 10, got 10.5"},
    {"VectorWithAComponentOnItsOpenBound",
     {{"templates/a.json", R"({"name": "A", "components": [{"type": "ContentTestMover", "size": [2, 0]}]})"}},
     "content/templates/a.json: /components/ContentTestMover/size: expected a vector [x, y] with x and y above 0, "
     "got [2,0]"},
    {"AssetMaximumBelowItsMinimum",
     {{"data/R.json", R"({"type": "ContentTestDataSO", "fields": {"low": 2, "high": 1.5}})"}},
     "content/data/R.json: /fields/high: expected low (2) or more, got 1.5"},
    {"PlacementsNestDeeperThanTheBuilderFollows", PlacementChain(33),
     "content/templates/t00.json: /: template placements nest 33 deep; the builder follows 32"},
    // Numbers and nesting are refused while the file is parsed, by their place in the file.
    {"NumberBeyondADouble",
     {{"data/P.json", R"({"type": "ContentTestDataSO", "fields": {"BaseHealth": 1e400}})"}},
     "content/data/P.json: /fields/BaseHealth: expected a number within the range of a double, got 1e400"},
    {"NegativeNumberBeyondADoubleInAList",
     {{"templates/a.json",
       R"({"name": "A", "components": [{"type": "ContentTestMover", "waypoints": [[1, 2], [3, -2e308]]}]})"}},
     "content/templates/a.json: /components/0/waypoints/1/1: expected a number within the range of a double, got "
     "-2e308"},
    {"NumberBeyondAFloat",
     {{"templates/a.json", R"({"name": "A", "components": [{"type": "ContentTestMover", "speed": 1e300}]})"}},
     "content/templates/a.json: /components/ContentTestMover/speed: expected a number within the range of a float, "
     "got 1e+300"},
    {"NestedTooDeep",
     {{"templates/deep.json", NestedChildren(40)}},
     "content/templates/deep.json: /children/0/children/0/children/0/children/0/children/0/children/0/children/0/"
     "children/0/children/0/children/0/childr...: expected objects and lists nested at most 64 levels deep, got "
     "deeper"},
    // A key may hold a line break; the report of it stays one line.
    {"KeyWithALineBreak",
     {{"templates/a.json", R"({"name": "A", "two\nlines": 1})"}},
     "content/templates/a.json: /two\\u000alines: unknown field"},
    {"FieldWithACarriageReturn",
     {{"templates/a.json", R"({"name": "A", "components": [{"type": "ContentTestMover", "sp\reed": 2}]})"}},
     "content/templates/a.json: /components/ContentTestMover/sp\\u000deed: unknown field"},
};

// Holds no state of its own; each row gets a fresh folder and a fresh set inside the test body.
class ContentErrorTest : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ContentErrorTest, NamesFilePathAndWhatWasExpected) {
    const ErrorCase& c = GetParam();
    ContentFolder folder(c.files);
    ContentSet set{ContentTestTypes()};
    // A reference to the list returned by the set's own Load, so the set has to outlive every use
    // of it below.
    const auto& errors = folder.Load(set);
    // Stops here on an empty list, so a broken set that loads without complaint is told apart from
    // one that reports the wrong text.
    ASSERT_FALSE(errors.empty());
    // Compares entire entries, not substrings, so a change in wording, path or quoting fails the
    // case. Further entries beside the expected one do not fail it; tests that care about the
    // number compare the size or the full list.
    EXPECT_NE(std::find(errors.begin(), errors.end(), c.expected), errors.end()) << "got:\n"
                                                                                 << ::testing::PrintToString(errors);
    EXPECT_FALSE(set.Ok());
}

// The label becomes the last part of the test name, so one row can be run alone with a filter such
// as Kinds/ContentErrorTest.NamesFilePathAndWhatWasExpected/BadColour.
INSTANTIATE_TEST_SUITE_P(Kinds, ContentErrorTest, ::testing::ValuesIn(kErrorCases),
                         [](const auto& info) { return std::string(info.param.label); });

// The four errors are two in a.json (a number for the bool "loop" and the unknown field "typo"),
// one for the unparsable b.json and one for the text given as BaseHealth. An error in one field or
// file must not hide those in the next.
TEST(ContentErrors, EveryErrorOfTheSetIsReportedNotJustTheFirst) {
    ContentFolder folder({
        {"templates/a.json", R"({"name": "A", "components": [{"type": "ContentTestMover", "loop": 1, "typo": 0}]})"},
        {"templates/b.json", "{ not json"},
        {"data/P.json", R"({"type": "ContentTestDataSO", "fields": {"BaseHealth": "many"}})"},
    });
    ContentSet set{ContentTestTypes()};
    EXPECT_EQ(folder.Load(set).size(), 4u) << ::testing::PrintToString(set.Errors());
}

// Without the physics settings every layer name is unknown, without the sprites every sprite:
// the file's absence is said once, and nothing that only echoes it follows.
TEST(ContentErrors, AMissingOrUnreadableRequiredFileIsTheWholeReport) {
    // A valid folder that each case below damages in one place. Its template uses the layer "Unit"
    // and the sprite "apple" on purpose: with physics.json or sprites.json gone, both would be
    // unknown names, and the exact comparison would catch any such follow-up error.
    const std::map<std::string, std::string> whole = {
        {"physics.json", R"({"layers": ["Default", "Unit"]})"},
        {"sprites.json", R"({"apple": {"emoji": "🍎"}})"},
        {"particles.json", "{}"},
        {"icons.json", "{}"},
        {"sounds.json", R"({"clips": []})"},
        {"templates/a.json",
         R"({"name": "A", "layer": "Unit", "components": [{"type": "SpriteRenderer", "sprite": "apple"}]})"},
    };
    {
        // Loads the undamaged folder first, so that a single error further down can only come from
        // the one file a case changes.
        ContentFolder folder(whole, ContentFolder::Sections::Omitted);
        ContentSet set{ContentTestTypes()};
        EXPECT_EQ(folder.Load(set), std::vector<std::string>{}) << "the whole folder is fine";
    }
    struct Case {
        const char* file;
        const char* text;  // nullptr: the file is left out
        std::string expected;
    };
    // Five cases remove a required file and the last cuts one short. Its text is 30 characters
    // long and lacks the closing brace, so the parser meets the end of input at column 31.
    const Case cases[] = {
        {"physics.json", nullptr, "content/physics.json: missing; every content folder needs this file"},
        {"sprites.json", nullptr, "content/sprites.json: missing; every content folder needs this file"},
        {"particles.json", nullptr, "content/particles.json: missing; every content folder needs this file"},
        {"icons.json", nullptr, "content/icons.json: missing; every content folder needs this file"},
        {"sounds.json", nullptr, "content/sounds.json: missing; every content folder needs this file"},
        {"physics.json", R"({"layers": ["Default", "Unit"])",
         "content/physics.json: invalid JSON at line 1, column 31: syntax error while parsing object - unexpected "
         "end of input; expected '}'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // A copy for each case, so the damage done by one does not carry over to the next.
        auto files = whole;
        if (c.text)
            files[c.file] = c.text;
        else
            files.erase(c.file);
        // Omitted matters here: by default the fixture would write its own version of the file
        // just erased, and nothing would be missing.
        ContentFolder folder(files, ContentFolder::Sections::Omitted);
        ContentSet set{ContentTestTypes()};
        // Compares the full list, so a second line fails the case even when the expected one is
        // there.
        EXPECT_EQ(folder.Load(set), std::vector<std::string>{c.expected});
        EXPECT_FALSE(set.Ok());
    }
}

// Each value sits on a limit or just inside it: capacity 0 is its lowest, delay 10 its highest,
// size x 0.01 is barely above the excluded 0, and high equals low at 2. The table holds the
// refused neighbours, such as capacity -1 and delay 10.5.
TEST(ContentErrors, ValuesOnTheEdgeOfTheirRangeAreTaken) {
    ContentFolder folder({{"templates/a.json", R"({"name": "A", "components": [{"type": "ContentTestMover",
                             "capacity": 0, "delay": 10, "size": [0.01, 3]}]})"},
                          {"data/R.json", R"({"type": "ContentTestDataSO", "fields": {"low": 2, "high": 2}})"}});
    ContentSet set{ContentTestTypes()};
    // Must stop the test on any error, because Instantiate returns null for a broken template and
    // the chained call below would go through that pointer.
    ASSERT_EQ(folder.Load(set), std::vector<std::string>{});
    Engine::World world;
    world.UseContent(set);
    auto* mover = world.Scenes().Instantiate(*set.FindTemplate("A"))->GetComponent<ContentTestMover>();
    ASSERT_NE(mover, nullptr);
    // The values are read back from a built component, which shows that they were not merely
    // accepted but also stored unchanged, not clamped or replaced by a default.
    EXPECT_EQ(mover->capacity, 0);
    EXPECT_EQ(mover->delay, 10.f);
    EXPECT_EQ(mover->size, (Engine::Vector2{0.01f, 3.f}));
}

TEST(ContentErrors, TemplatesPlacedFromManyPlacesAreCheckedOnce) {
    // Each of 32 templates places the next one twice: 2^32 paths, one walk per template.
    std::map<std::string, std::string> files;
    // Makes 33 templates, T0 to T32, where T32 is the leaf. The chain is 32 placements deep, the
    // most the builder follows, so the depth check must pass as well.
    for (int i = 0; i <= 32; ++i) {
        const std::string next = "T" + std::to_string(i + 1);
        // The two placements have different names, "a" and "b", so they stay distinct siblings
        // although both use the same template. Nothing here measures time: a check that walked
        // each path afresh would show itself by the test not finishing.
        files["templates/t" + std::to_string(i) + ".json"] =
            "{\"name\": \"T" + std::to_string(i) + "\"" +
            (i < 32 ? R"(, "children": [{"template": ")" + next + R"(", "name": "a"}, {"template": ")" + next +
                          R"(", "name": "b"}])"
                    : "") +
            "}";
    }
    ContentFolder folder(files);
    ContentSet set{ContentTestTypes()};
    EXPECT_EQ(folder.Load(set), std::vector<std::string>{}) << ::testing::PrintToString(set.Errors());
}

// Loading and building are separate steps: the faulty template stays in the set and can be found
// by name, but building it has to fail cleanly.
TEST(ContentErrors, BrokenTemplateRefusesToBuild) {
    ContentFolder folder(
        {{"templates/a.json", R"({"name": "A", "components": [{"type": "Nope"}]})"}, {"x.json", "{}"}});
    ContentSet set{ContentTestTypes()};
    folder.Load(set);
    Engine::World world;
    Engine::SceneManager& scenes = world.Scenes();
    // Checked before the pointer is dereferenced, and proof that the null below comes from the
    // refused build rather than from a failed lookup.
    ASSERT_NE(set.FindTemplate("A"), nullptr);
    EXPECT_EQ(scenes.Instantiate(*set.FindTemplate("A")), nullptr);
    // A refused build must leave no half-made object in the scene, so the count has to be zero and
    // not just the returned pointer null.
    EXPECT_EQ(scenes.LiveObjectCount(), 0u);
}

// Calls Load on the set directly, since ContentFolder would create the folder. The error begins
// with the path exactly as it was passed in.
TEST(ContentErrors, MissingFolderIsAnError) {
    ContentSet set{ContentTestTypes()};
    // An assertion rather than an expectation, because the next line indexes the first error.
    ASSERT_EQ(set.Load("no/such/folder").size(), 1u);
    EXPECT_EQ(set.Errors()[0], "no/such/folder: content folder not found or not a folder");
}

}  // namespace
