/*
 * Runs the built program as a child process on content folders and checks its exit code and
 * printed text, then tests section loaders and name registration inside the test process.
 * RunCannery does the process work: it starts a shell command, drains its output, and only then
 * collects the status. Exit code 3 is what the tests expect for refused content, 0 for a good set.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <array>
#include <cstdio>
#include <stdexcept>
#include <string>

#include "ContentFixture.h"
#include "Engine/Content/ContentSections.h"
#include "Engine/Content/TypeRegistry.h"
#include "Engine/Core/Component.h"

namespace {

struct RunResult {
    // Remains -1 if the program could not be started or its shell did not exit normally, so it
    // matches neither 0 nor 3.
    int exitCode = -1;
    std::string output;
};

// The paths are wrapped in double quotes for the shell, so spaces in them are fine. 2>&1 merges
// the error stream into the pipe, because popen captures standard output alone.
RunResult RunCannery(const std::string& arguments, const std::string& contentDir) {
    const std::string command =
        std::string("\"") + CANNERY_BINARY + "\" " + arguments + " --content \"" + contentDir + "\" 2>&1";
    RunResult r;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 512> buffer{};
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) r.output.append(buffer.data(), n);
    // Called after the loop has read to the end of the output; closing earlier could cut the child
    // off while it is still writing.
    int status = pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

RunResult RunValidate(const std::string& contentDir) { return RunCannery("--validate-content", contentDir); }

const std::string kFixtures = std::string(CANNERY_SOURCE_DIR) + "/tests/Engine/Content/fixtures";

TEST(ValidateCommand, WholeSetPrintsContentOkAndExitsZero) {
    RunResult r = RunValidate(kFixtures + "/good");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("content OK"), std::string::npos) << r.output;
}

// The two expected errors lie in different files, one a bad component and one a syntax error, so
// finding both shows that the run went on past the first.
TEST(ValidateCommand, BrokenSetPrintsEveryErrorAndExitsThree) {
    RunResult r = RunValidate(kFixtures + "/broken");
    EXPECT_EQ(r.exitCode, 3) << r.output;
    EXPECT_NE(r.output.find("/broken/templates/kitchen_a.json: /components/NoSuchComponent: unknown component type"),
              std::string::npos)
        << r.output;
    EXPECT_NE(r.output.find("/broken/templates/coin.json: invalid JSON at line 3, column 1"), std::string::npos)
        << r.output;
    EXPECT_EQ(r.output.find("content OK"), std::string::npos);
}

TEST(ValidateCommand, MissingFolderExitsThree) { EXPECT_EQ(RunValidate(kFixtures + "/none").exitCode, 3); }

// Files that once took the whole program down: each is one error line and exit 3, from the
// check and from a normal start alike.
TEST(ValidateCommand, HostileFilesAreOneLineEachAndExitThree) {
    std::string deep = R"({"name": "Deep")";
    // Each level adds a list and an object, so 20000 levels nest about 40000 values deep, far past
    // the parser's limit of 64.
    for (int i = 0; i < 20000; ++i) deep += R"(, "children": [{"name": "c")";
    for (int i = 0; i < 20000; ++i) deep += "}]";
    deep += "}";
    struct Case {
        const char* label;
        std::string file;
        std::string text;
        std::string line;  // the start of the one error line, after the folder
    };
    const Case cases[] = {
        {"NumberBeyondADouble", "data/Player.json", R"({"type": "PlayerDataSO", "fields": {"BaseHealth": 1e400}})",
         "/data/Player.json: /fields/BaseHealth: expected a number within the range of a double, got 1e400"},
        {"TemplateNested20000Deep", "templates/Deep.json", deep, "/templates/Deep.json: /children/0/children/0/"},
    };
    for (const Case& c : cases)
        for (const char* arguments : {"--validate-content", "--headless --seconds 0"}) {
            SCOPED_TRACE(std::string(c.label) + " " + arguments);
            // The fixture supplies the required files, leaving the case's own file as the only
            // fault.
            ContentFolder folder(std::map<std::string, std::string>{{c.file, c.text}});
            RunResult r = RunCannery(arguments, folder.dir().string());
            EXPECT_EQ(r.exitCode, 3) << r.output;
            EXPECT_NE(r.output.find(folder.dir().string() + c.line), std::string::npos) << r.output;
        }
}

// A section reads every file its pattern matches; sections run one after the other in the
// order they were added (a later one may use what an earlier one read).
TEST(ContentSections, AddedLoadersGetTheirFilesInOrderAndTheirErrorsNameTheFile) {
    // The loaders capture this by reference and run during Load, so it must outlive that call.
    std::vector<std::string> seen;
    Engine::TypeRegistry types;
    // The star does not cross a slash: idle.json and run.json match, deep/x.json does not and
    // never reaches the list.
    types.AddSection("sectiontest/*.json", [&seen](const nlohmann::json& doc, const Engine::SectionFile& file,
                                                   std::vector<std::string>& errors) {
        seen.push_back(file.relativePath + " " + doc.value("clip", ""));
        // The loader gives only the path within the document and the complaint; the set puts
        // "content/sectiontest/idle.json: " in front.
        if (!doc.contains("frames")) errors.push_back("/frames: expected a list of frames, got nothing");
    });
    types.AddSection("sectiontest/run.json",
                     [&seen](const nlohmann::json&, const Engine::SectionFile& file, std::vector<std::string>&) {
                         seen.push_back("then " + file.relativePath);
                     });
    ContentFolder folder({{"sectiontest/run.json", R"({"clip": "run", "frames": []})"},
                          {"sectiontest/idle.json", R"({"clip": "idle"})"},
                          {"sectiontest/deep/x.json", R"({"clip": "deep"})"}});
    Engine::ContentSet set(types);
    const auto errors = folder.Load(set);
    // All files of the first section come before the second section starts, and run.json is read
    // by both because both patterns match it.
    EXPECT_EQ(seen, (std::vector<std::string>{"sectiontest/idle.json idle", "sectiontest/run.json run",
                                              "then sectiontest/run.json"}));
    EXPECT_EQ(
        errors,
        (std::vector<std::string>{"content/sectiontest/idle.json: /frames: expected a list of frames, got nothing"}));
}

TEST(TypeRegistry, ANameGivenTwiceIsRefused) {
    Engine::TypeRegistry types;
    types.AddComponent("Mover", [] { return std::unique_ptr<Engine::Component>(new Engine::Component()); });
    // The second registration must throw and leave the name registered. Lookup is case-sensitive,
    // so "mover" finds nothing.
    EXPECT_THROW(types.AddComponent("Mover", [] { return std::unique_ptr<Engine::Component>(); }), std::logic_error);
    EXPECT_NE(types.FindComponent("Mover"), nullptr);
    EXPECT_EQ(types.FindComponent("mover"), nullptr);
}

}  // namespace
