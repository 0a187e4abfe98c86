#pragma once
// Runs the real stage headless through the command line, in a fresh folder per test: an
// input script in, a save folder the test may fill first, the state dump out.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "Support/CanneryProcess.h"

namespace AppTest {

namespace fs = std::filesystem;

class StageRun : public ::testing::Test {
protected:
    void SetUp() override {
        _dir = fs::temp_directory_path() / ("cannery-stage-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(_dir);
        fs::create_directories(Saves());
    }
    void TearDown() override { fs::remove_all(_dir); }

    fs::path Saves() const { return _dir / "save"; }

    // Starts the run from this record (the whole "SaveRecord" value; missing fields keep
    // their fresh values).
    void WriteSave(const nlohmann::json& record) const {
        std::ofstream(Saves() / "save.json") << nlohmann::json{{"SaveRecord", record}}.dump();
    }
    nlohmann::json ReadSave() const {
        std::ifstream in(Saves() / "save.json");
        return nlohmann::json::parse(in, nullptr, false);
    }

    // One run of `seconds` game seconds with `script`; the process's output and exit code go
    // to `result`, the dump is returned (null when none was written).
    nlohmann::json Run(const nlohmann::json& script, double seconds, const std::string& tag = "run") {
        const fs::path input = _dir / (tag + "-input.json"), dump = _dir / (tag + "-dump.json");
        std::ofstream(input) << script.dump();
        result =
            TestSupport::RunCannery("--headless --seconds " + std::to_string(seconds) + " --content \"" +
                                    std::string(CANNERY_SOURCE_DIR) + "/content\" --save-dir \"" + Saves().string() +
                                    "\" --input \"" + input.string() + "\" --dump \"" + dump.string() + "\"");
        std::ifstream in(dump);
        return in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
    }

    static float Distance(const nlohmann::json& point, float x, float y) {
        const float dx = point[0].get<float>() - x, dy = point[1].get<float>() - y;
        return std::sqrt(dx * dx + dy * dy);
    }

    TestSupport::ProcessResult result;
    fs::path _dir;
};

}  // namespace AppTest
