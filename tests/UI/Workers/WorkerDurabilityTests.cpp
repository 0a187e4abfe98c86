// A worker hired while the disk fails: the flag in the stored settings and the gold in the save
// reach the disk together, or the restart gives the gold back. The stage is run, stopped and
// started again from the same folder, as a player's restart would.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

#include "Engine/Core/Application.h"
#include "Engine/Storage/JsonFile.h"
#include "Engine/Storage/TempFolder.h"
#include "Managers/CurrencyManager.h"
#include "Managers/GameManager.h"
#include "Support/FirstStage.h"
#include "UI/Workers/UI_AINpcPanel.h"

namespace {

// Which writes fail: every one (a full disk), or the main thread's alone (the settings; the
// save is written by the store's own thread).
class FailingDisk {
public:
    FailingDisk() {
        Engine::JsonFile::SetFaultHookForTests([this](std::string_view step) {
            if (step != "write") return false;
            if (_failures > 0) {
                --_failures;
                return true;
            }
            return _full || (_settingsOnly && std::this_thread::get_id() == _main);
        });
    }
    ~FailingDisk() { Engine::JsonFile::SetFaultHookForTests({}); }
    void FailNext(int writes) { _failures = writes; }
    void SetFull(bool full) { _full = full; }
    void FailSettings(bool fail) { _settingsOnly = fail; }

private:
    // Changed on the main thread between frames; the save's thread reads them in its writes.
    std::atomic<int> _failures{0};
    std::atomic<bool> _full{false}, _settingsOnly{false};
    const std::thread::id _main = std::this_thread::get_id();
};

TEST(WorkerDurability, TheFlagAndTheGoldReachTheDiskTogetherOrTheGoldComesBack) {
    auto frames = [](TestSupport::FirstStage& stage, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) stage.Frame();
    };
    struct Case {
        const char* name;
        const char* worker;
        std::function<void(FailingDisk&)> atTheHire;  // what the disk does as the worker is hired
        std::function<void(FailingDisk&, TestSupport::FirstStage&)> after;  // and after it
        bool quits;  // the run quits at its end; else it is cut off
        bool hired;  // after the restart; else the gold is back
    };
    const Case cases[] = {
        {"one failed write, then cut off", UI_AINpcPanel::UNLOCK_SALE,
         [](FailingDisk& disk) { disk.FailNext(1); }, [](FailingDisk&, TestSupport::FirstStage&) {}, false, true},
        {"a full disk for 3 s, then cut off after the next autosave", UI_AINpcPanel::UNLOCK_DELIVER,
         [](FailingDisk& disk) { disk.SetFull(true); },
         [&](FailingDisk& disk, TestSupport::FirstStage& stage) {
             frames(stage, 3);
             disk.SetFull(false);
             frames(stage, 61);
         },
         false, true},
        {"a full disk for 3 s, then quit", UI_AINpcPanel::UNLOCK_SALE, [](FailingDisk& disk) { disk.SetFull(true); },
         [&](FailingDisk& disk, TestSupport::FirstStage& stage) {
             frames(stage, 3);
             disk.SetFull(false);
         },
         true, true},
        {"the settings cannot be written until after the quit, the save can", UI_AINpcPanel::UNLOCK_SALE,
         [](FailingDisk& disk) { disk.FailSettings(true); },
         [&](FailingDisk&, TestSupport::FirstStage& stage) { frames(stage, 65); }, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StorageTest::TempFolder saves;
        {
            TestSupport::FirstStage stage(1, saves.path);
            ASSERT_TRUE(stage.Ready());
            GameManager* game = GameManager::Instance();
            game->SaveRecord().Gold = 450;
            CurrencyManager::Instance().Initialize();
            game->SaveSoon();
            stage.Frame();
            ASSERT_TRUE(game->SaveStore()->WaitForWrites());

            FailingDisk disk;
            c.atTheHire(disk);
            auto* panel = stage.scenes->FindObjectOfType<UI_AINpcPanel>(true);
            ASSERT_NE(panel, nullptr);
            if (std::string(c.worker) == UI_AINpcPanel::UNLOCK_SALE)
                panel->UnlockSale();
            else
                panel->UnlockDeliver();
            ASSERT_EQ(CurrencyManager::Instance().Gold(), 250);
            ASSERT_TRUE(UI_AINpcPanel::IsUnlocked(c.worker));
            stage.Frame();  // the purchase's own save
            c.after(disk, stage);
            if (c.quits) Engine::Application::RaiseQuit();
            game->SaveStore()->WaitForWrites();
        }
        TestSupport::FirstStage restarted(1, saves.path);
        ASSERT_TRUE(restarted.Ready());
        EXPECT_EQ(UI_AINpcPanel::IsUnlocked(c.worker), c.hired);
        EXPECT_EQ(CurrencyManager::Instance().Gold(), c.hired ? 250 : 450);
    }
}

}  // namespace
