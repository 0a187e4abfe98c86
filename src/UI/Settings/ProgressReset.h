#pragma once
// Starting the game over from the settings panel. Nothing is thrown away: the save as it
// stands this moment (written first, so the last minute of play is in it) is copied to
// "save.json.before-reset-<time>" beside it, and the stored settings to
// "settings.json.before-reset-<time>"; only then does the record start afresh (gold 200,
// everything locked, the tutorial from its first step), the hired workers are let go, and the
// fresh record is written. The caller then loads the first stage.
#include <filesystem>
#include <string>

class ProgressReset {
public:
    static constexpr const char* BackupMarker = ".before-reset-";
    static constexpr const char* FirstStageScene = "stage1";

    struct Outcome {
        bool ok = false;
        std::filesystem::path saveBackup;      // set when ok
        std::filesystem::path settingsBackup;  // set when ok and there were stored settings
        std::string why;                       // set when not ok: nothing was changed
    };

    // Needs the running game root; the run's stored settings are used when there are any.
    static Outcome Run();
};
