// Installing this build into a folder of its own: the binary, every content file, the desktop
// entry and its icon land where a desktop looks for them, and the installed game runs from any
// folder (even one holding a broken `content` folder) and from wherever the tree is moved.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "Support/CanneryProcess.h"

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The desktop entry's keys of its [Desktop Entry] group.
std::map<std::string, std::string> DesktopKeys(const fs::path& file) {
    std::map<std::string, std::string> keys;
    std::istringstream lines(ReadAll(file));
    bool inGroup = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == '[') {
            inGroup = line == "[Desktop Entry]";
            continue;
        }
        if (const auto eq = line.find('='); inGroup && eq != std::string::npos)
            keys[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return keys;
}

// Runs a shell command; its exit code, with stdout and stderr in `output`.
int Shell(const std::string& command, std::string& output) {
    output.clear();
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return -1;
    std::array<char, 4096> buffer{};
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), n);
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

uint32_t BigEndian(const std::string& bytes, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

class Install : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        root = new fs::path(fs::temp_directory_path() / ("cannery-install-" + std::to_string(::getpid())));
        fs::remove_all(*root);
        fs::create_directories(*root);
        installExit = Shell(std::string("\"") + CANNERY_CMAKE_COMMAND + "\" --install \"" + CANNERY_BUILD_DIR +
                                "\" --prefix \"" + (*root / "prefix").string() + "\"",
                            installLog);
    }
    static void TearDownTestSuite() {
        fs::remove_all(*root);
        delete root;
        root = nullptr;
    }
    void SetUp() override { ASSERT_EQ(installExit, 0) << installLog; }
    static fs::path Prefix() { return *root / "prefix"; }

    // The installed binary run headless for a second from `folder`; the dump, or null.
    static nlohmann::json RunInstalled(const fs::path& binary, const fs::path& folder, std::string& output) {
        fs::create_directories(folder);
        if (Shell("cd \"" + folder.string() + "\" && \"" + binary.string() +
                      "\" --headless --seconds 1 --save-dir save --dump dump.json",
                  output) != 0)
            return nullptr;
        std::ifstream in(folder / "dump.json");
        return nlohmann::json::parse(in, nullptr, false);
    }

    static inline fs::path* root = nullptr;
    static inline std::string installLog;
    static inline int installExit = -1;
};

TEST_F(Install, TheBinaryEveryContentFileTheDesktopEntryAndItsIconAreInstalled) {
    const fs::path binary = Prefix() / "bin" / "cannery";
    ASSERT_TRUE(fs::is_regular_file(binary));
    EXPECT_NE(fs::status(binary).permissions() & fs::perms::owner_exec, fs::perms::none);

    // Every content file, byte for byte.
    const fs::path source = fs::path(CANNERY_SOURCE_DIR) / "content", installed = Prefix() / "share/cannery/content";
    size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(source)) {
        if (!entry.is_regular_file()) continue;
        const fs::path rel = fs::relative(entry.path(), source);
        ++files;
        ASSERT_TRUE(fs::is_regular_file(installed / rel)) << rel;
        EXPECT_EQ(ReadAll(installed / rel), ReadAll(entry.path())) << rel;
    }
    EXPECT_GT(files, 20u);

    // The desktop entry starts the installed binary by name and names an installed icon.
    const fs::path entry = Prefix() / "share/applications/cannery-village.desktop";
    ASSERT_TRUE(fs::is_regular_file(entry));
    auto keys = DesktopKeys(entry);
    EXPECT_EQ(keys["Type"], "Application");
    EXPECT_EQ(keys["Name"], "Cannery Village");
    EXPECT_EQ(keys["Exec"], binary.filename().string());
    EXPECT_EQ(keys["Terminal"], "false");
    EXPECT_NE(keys["Categories"].find("Game;"), std::string::npos);
    const fs::path icon = Prefix() / "share/icons/hicolor/256x256/apps" / (keys["Icon"] + ".png");
    ASSERT_TRUE(fs::is_regular_file(icon)) << icon;

    // A 256 x 256 PNG with an alpha channel, baked from the game's art (not an empty image:
    // a blank one compresses to a few hundred bytes).
    const std::string png = ReadAll(icon);
    ASSERT_GE(png.size(), 33u);
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    EXPECT_EQ(png.substr(12, 4), "IHDR");
    EXPECT_EQ(BigEndian(png, 16), 256u);
    EXPECT_EQ(BigEndian(png, 20), 256u);
    EXPECT_EQ(static_cast<int>(png[25]), 6) << "RGBA";
    EXPECT_GT(png.size(), 8000u);
}

TEST_F(Install, TheInstalledGameRunsFromAnyFolderWithItsOwnContent) {
    const fs::path binary = Prefix() / "bin" / "cannery";
    // A folder of the player's own, with a `content` folder that is not the game's.
    const fs::path home = *root / "home";
    fs::create_directories(home / "content");
    std::ofstream(home / "content" / "physics.json") << "{not json";
    std::string output;
    const nlohmann::json dump = RunInstalled(binary, home, output);
    ASSERT_TRUE(dump.is_object()) << output;
    EXPECT_TRUE(dump.contains("player")) << "the first stage was played: " << dump.dump().substr(0, 300);
    EXPECT_EQ(dump["saveRecord"]["Gold"], 200);
    EXPECT_TRUE(fs::is_regular_file(home / "save" / "save.json"));

    // The folder's own content is broken indeed (the build's binary, which reads the folder it
    // starts in, refuses it); the installed game reads its own.
    const auto check = TestSupport::RunCannery("--validate-content", home.string());
    EXPECT_EQ(check.exitCode, 3) << check.output;
    std::string validated;
    EXPECT_EQ(Shell("cd \"" + home.string() + "\" && \"" + binary.string() + "\" --validate-content", validated), 0)
        << validated;
    EXPECT_EQ(validated, "content OK\n");
}

TEST_F(Install, AnInstalledTreeMovedElsewhereStillFindsItsContent) {
    const fs::path moved = *root / "moved";
    fs::remove_all(moved);
    fs::create_directories(moved);
    fs::copy(Prefix(), moved / "prefix", fs::copy_options::recursive);
    std::string output;
    const nlohmann::json dump = RunInstalled(moved / "prefix/bin/cannery", *root / "elsewhere", output);
    ASSERT_TRUE(dump.is_object()) << output;
    EXPECT_TRUE(dump.contains("player"));
}

}  // namespace
