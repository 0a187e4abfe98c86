// The advertising hooks and the settings panel through the command line, played by taps
// alone: the +200 button's video pays once it has been watched and closed, timed
// advertisements go out every 30 seconds, the dump counts every request by tag, the mute
// switch holds across runs, and starting over keeps the old save beside the fresh one.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "Support/CanneryProcess.h"

namespace fs = std::filesystem;

namespace {

const char* kAdButton = "UI_HUD/BranchCanvasGame/UI_Panel_Main/AdButton";
const char* kVideoClose = "UI_HUD/UI_AdVideo/Panel/Card/Close";
const char* kSettings = "UI_HUD/BranchCanvasGame/UI_Panel_Main/SettingsButton";
const std::string kCard = "UI_HUD/UI_Settings/Panel/Card/";

class AdsAndSettingsRun : public ::testing::Test {
protected:
    void SetUp() override {
        _dir = fs::temp_directory_path() / ("cannery-ads-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(_dir);
        fs::create_directories(_dir / "save");
    }
    void TearDown() override { fs::remove_all(_dir); }

    // One headless run of the real stage with a tap script; the dump, and the output in `output`.
    nlohmann::json Run(const nlohmann::json& taps, double seconds) {
        nlohmann::json script = nlohmann::json::array();
        for (const auto& tap : taps) script.push_back({{"t", tap[0]}, {"tap", tap[1]}});
        const fs::path input = _dir / "input.json", dump = _dir / "dump.json";
        std::ofstream(input) << script.dump();
        fs::remove(dump);
        auto r = TestSupport::RunCannery("--headless --seconds " + std::to_string(seconds) + " --content \"" +
                                         std::string(CANNERY_SOURCE_DIR) + "/content\" --save-dir \"" +
                                         (_dir / "save").string() + "\" --input \"" + input.string() + "\" --dump \"" +
                                         dump.string() + "\"");
        output = r.output;
        EXPECT_EQ(r.exitCode, 0) << r.output;
        std::ifstream in(dump);
        return nlohmann::json::parse(in, nullptr, false);
    }

    fs::path _dir;
    std::string output;
};

TEST_F(AdsAndSettingsRun, AWatchedVideoPaysOnceAndTimedAdvertisementsKeepTheirPace) {
    // Three taps on the button while its video is on show, a tap on the close button before
    // the video has run, and one after.
    const nlohmann::json dump =
        Run(nlohmann::json::array(
                {{1.0, kAdButton}, {1.2, kAdButton}, {1.4, kAdButton}, {2.0, kVideoClose}, {4.5, kVideoClose}}),
            65);
    ASSERT_TRUE(dump.is_object()) << output;
    EXPECT_EQ(dump["ads"], nlohmann::json({{"Add200Coin", 3}, {"Show30s", 2}})) << dump["ads"].dump();
    EXPECT_EQ(dump["saveRecord"]["Gold"], 400) << "one video watched, one reward";
    EXPECT_EQ(
        TestSupport::CountOccurrences(output, "ad bridge (desktop stand-in): Show30s: nothing shown on the desktop"),
        2u);
    EXPECT_EQ(TestSupport::CountOccurrences(output, "ad bridge (desktop stand-in): Add200Coin \"AdButton\""), 3u);
}

TEST_F(AdsAndSettingsRun, AVideoLeftOpenPaysNothingUntilItIsClosed) {
    const nlohmann::json dump = Run(nlohmann::json::array({{1.0, kAdButton}}), 10);
    ASSERT_TRUE(dump.is_object()) << output;
    EXPECT_EQ(dump["saveRecord"]["Gold"], 200);
    EXPECT_EQ(dump["ads"]["Add200Coin"], 1);
}

// A paid video rests the button for three minutes of play, and quitting does not cut it short.
TEST_F(AdsAndSettingsRun, APaidVideoRestsTheButtonForItsCooldownEvenAcrossARestart) {
    nlohmann::json dump =
        Run(nlohmann::json::array({{1.0, kAdButton}, {4.5, kVideoClose}, {6.0, kAdButton}, {9.0, kAdButton}}), 10);
    ASSERT_TRUE(dump.is_object()) << output;
    EXPECT_EQ(dump["ads"]["Add200Coin"], 1) << "the taps after the paid video asked for nothing";
    EXPECT_EQ(dump["saveRecord"]["Gold"], 400);
    std::ifstream in(_dir / "save" / "settings.json");
    const auto settings = nlohmann::json::parse(in, nullptr, false);
    EXPECT_EQ(settings["rewarded_video_cooldown"], 175) << "paid at 4.5 s, quit at 10 s: 174.5 s left";

    // The next run: still resting at 173 s, free again at 176 s.
    dump = Run(nlohmann::json::array({{1.0, kAdButton}, {173.0, kAdButton}, {176.5, kAdButton}}), 177);
    ASSERT_TRUE(dump.is_object()) << output;
    EXPECT_EQ(dump["ads"]["Add200Coin"], 1);
}

TEST_F(AdsAndSettingsRun, TheMuteSwitchHoldsAcrossRuns) {
    Run(nlohmann::json::array({{0.5, kSettings}, {0.7, kCard + "Mute"}, {0.9, kCard + "Done"}}), 1.5);
    std::ifstream in(_dir / "save" / "preferences.json");
    const nlohmann::json prefs = nlohmann::json::parse(in, nullptr, false);
    ASSERT_TRUE(prefs.is_object()) << output;
    EXPECT_EQ(prefs["mute"], true);

    // The next run starts muted: a second tap turns it off again.
    Run(nlohmann::json::array({{0.5, kSettings}, {0.7, kCard + "Mute"}}), 1);
    std::ifstream again(_dir / "save" / "preferences.json");
    EXPECT_EQ(nlohmann::json::parse(again, nullptr, false)["mute"], false);
}

TEST_F(AdsAndSettingsRun, StartingOverByTapsKeepsTheOldSaveBesideTheFreshOne) {
    // Gold earned first, from a watched video, so the two saves differ.
    Run(nlohmann::json::array({{0.5, kAdButton}, {4.0, kVideoClose}}), 5);
    const nlohmann::json dump =
        Run(nlohmann::json::array(
                {{0.5, kSettings}, {0.7, kCard + "Reset"}, {0.9, "UI_HUD/UI_Settings/Panel/Confirm/Card/Confirm"}}),
            2);
    ASSERT_TRUE(dump.is_object()) << output;
    EXPECT_EQ(dump["saveRecord"]["Gold"], 200);
    fs::path backup;
    for (const auto& e : fs::directory_iterator(_dir / "save"))
        if (e.path().filename().string().rfind("save.json.before-reset-", 0) == 0) backup = e.path();
    ASSERT_FALSE(backup.empty()) << output;
    std::ifstream in(backup);
    EXPECT_EQ(nlohmann::json::parse(in, nullptr, false)["SaveRecord"]["Gold"], 400);
    EXPECT_NE(output.find("Progress reset; the old save is kept as " + backup.filename().string()), std::string::npos)
        << output;
}

}  // namespace
