// The first playable slice through the command line: the joystick walks the player, the
// camera follows, the walls hold, and a run replays exactly.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "Support/CanneryProcess.h"

namespace fs = std::filesystem;

namespace {

// Gives each test a folder of its own, named after the process and the test, so that tests running
// side by side do not share inputs, dumps or saves.
class PlayerWalk : public ::testing::Test {
protected:
    void SetUp() override {
        _dir = fs::temp_directory_path() / ("cannery-walk-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A process id can come round again, so whatever an earlier run left under the same name
        // is cleared before the folder is made.
        fs::remove_all(_dir);
        fs::create_directories(_dir);
    }
    void TearDown() override { fs::remove_all(_dir); }

    // Runs the real stage headless with the given input script; returns the dump.
    nlohmann::json Run(const nlohmann::json& script, double seconds, const std::string& tag = "run") {
        // The tag names the input, the dump and the save folder alike. Two runs in one test need
        // different tags to start from separate saves; with the same tag the second would find the
        // first one's save folder.
        const fs::path input = _dir / (tag + "-input.json"), dump = _dir / (tag + "-dump.json");
        std::ofstream(input) << script.dump();
        const fs::path saves = _dir / (tag + "-save");
        auto r = TestSupport::RunCannery("--headless --seconds " + std::to_string(seconds) + " --content \"" +
                                         std::string(CANNERY_SOURCE_DIR) + "/content\" --save-dir \"" + saves.string() +
                                         "\" --input \"" + input.string() + "\" --dump \"" + dump.string() + "\"");
        // A non-fatal check, since gtest's fatal ones cannot be used in a function that returns a
        // value. The run therefore goes on to read the dump even after a failure.
        EXPECT_EQ(r.exitCode, 0) << r.output;
        std::ifstream in(dump);
        // With exceptions off, a missing or malformed dump yields a discarded value, for which
        // contains() is false. Callers therefore check for "player" before they index into the
        // result.
        return nlohmann::json::parse(in, nullptr, false);
    }
    // Read from the shipped data, so that retuning the speed does not break the distance expected
    // below.
    static float PlayerSpeed() {
        std::ifstream in(std::string(CANNERY_SOURCE_DIR) + "/content/data/PlayerData.json");
        return nlohmann::json::parse(in).at("fields").at("BaseMovementSpeed").get<float>();
    }
    fs::path _dir;
};

TEST_F(PlayerWalk, JoystickRightForTwoSecondsWalksTwoSecondsOfSpeedAndTheCameraFollows) {
    nlohmann::json dump =
        Run(nlohmann::json::parse(R"([{"t": 0, "joystick": [1, 0]}, {"t": 2, "joystick": [0, 0]}])"), 3);
    ASSERT_TRUE(dump.contains("player")) << dump.dump();
    const float x = dump["player"]["position"][0], y = dump["player"]["position"][1];
    // The player starts at x = 4 and the stick is held from 0 to 2 s of the 3 s run. A speed of 3,
    // for example, would put the player at 4 + 2 * 3 = 10, give or take 0.25.
    EXPECT_NEAR(x, 4.f + 2.f * PlayerSpeed(), 0.25f);
    EXPECT_NEAR(y, 0.f, 0.05f);
    EXPECT_TRUE(dump["player"]["facingRight"].get<bool>());
    EXPECT_EQ(dump["player"]["state"], "Idle");  // released at 2 s
    ASSERT_TRUE(dump.contains("camera"));
    // A second after the release the smoothed camera has nearly caught up.
    EXPECT_NEAR(dump["camera"]["position"][0].get<float>(), x, 0.5f);
}

TEST_F(PlayerWalk, HoldingTheJoystickForAMinuteNeverLeavesTheVillage) {
    // Both ways along each axis, then two diagonals that push into corners, where the player meets
    // two walls at once.
    const std::vector<std::array<float, 2>> directions = {{1, 0},  {-1, 0},      {0, 1},
                                                          {0, -1}, {0.7f, 0.7f}, {-0.6f, -0.8f}};
    for (size_t i = 0; i < directions.size(); ++i) {
        const auto [dx, dy] = directions[i];
        // One event and no release: the stick stays pushed for the whole minute. That is why the
        // player must still count as moving at the end, even when held by a wall.
        nlohmann::json script = nlohmann::json::array({{{"t", 0}, {"joystick", {dx, dy}}}});
        nlohmann::json dump = Run(script, 60, "dir" + std::to_string(i));
        ASSERT_TRUE(dump.contains("player"));
        const float x = dump["player"]["position"][0], y = dump["player"]["position"][1];
        // The village walls stand at x -18..18 and y -11.5..19.
        EXPECT_GT(x, -18.f) << dx << "," << dy;
        EXPECT_LT(x, 18.f) << dx << "," << dy;
        EXPECT_GT(y, -11.5f) << dx << "," << dy;
        EXPECT_LT(y, 19.f) << dx << "," << dy;
        EXPECT_TRUE(dump["player"]["moving"].get<bool>());
    }
}

TEST_F(PlayerWalk, TheSameSeedAndInputGiveTheSameDump) {
    nlohmann::json script =
        nlohmann::json::parse(R"([{"t": 0, "joystick": [0.3, 1]}, {"t": 1.5, "joystick": [-1, -0.2]}])");
    // Different tags give both runs a fresh save folder, so nothing carries over from the first to
    // the second. The dumps are compared whole, so any value that varies between runs, such as a
    // wall-clock time, would fail here.
    nlohmann::json a = Run(script, 3, "a"), b = Run(script, 3, "b");
    EXPECT_EQ(a, b);
}

}  // namespace
