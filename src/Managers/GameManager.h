#pragma once
// The game root: starts the game once, owns the save record for the whole run and writes it
// every minute, when the app goes to the background and when it quits. The record is encoded
// on the main thread and written by the save store's writer thread; going to the background
// and quitting wait for that write.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "Engine/Core/Event.h"
#include "Engine/Core/Object.h"
#include "Engine/Storage/SaveStore.h"
#include "Managers/SaveRecord.h"
#include "Modules/DesignPatterns/Singletons/SingletonMono.h"

namespace Engine {
class Joystick;
}
class StageController;

class GameManager : public Modules::DesignPatterns::Singletons::SingletonMono<GameManager> {
public:
    // Set by the app before the scene loads; without it the user's data folder is used.
    static void ConfigureSaveFolder(std::optional<std::filesystem::path> folder);
    static std::filesystem::path SaveFolder();
    // The running game root, or null (never creates one).
    static GameManager* InstanceIfAny() { return s_running; }

    ::SaveRecord& SaveRecord() { return _saveRecord; }
    // A record started afresh owes nothing to the stored settings.
    void SetSaveRecord(::SaveRecord record) {
        _saveRecord = std::move(record);
        _goldAwaitingSettings = 0;
    }
    Engine::SaveStore* SaveStore() { return _saveStore.get(); }
    float SaveTimer() const { return _saveTimer; }
    // True from a save that could not be written until the next one that could (the heads-up
    // display shows a notice meanwhile; a run that quits so ends with an error code).
    bool SaveFailing() const { return _saveFailing; }

    // Set in the scene: the on-screen joystick, handed to the stage root, and the stage root.
    // The root outlives its scene, so after a stage change these name the new scene's.
    Engine::Ref<Engine::Joystick> joystick;
    Engine::Ref<StageController> stageController;

    void Reflect(Engine::FieldVisitor& v) override;

    // Judges a save file: Usable when its "SaveRecord" reads back whole; Damaged when some
    // fields are missing, of the wrong type or out of range (a whole backup is preferred);
    // Unusable without a record or with none of its fields (a backup, else a fresh start).
    static Engine::SaveStore::Verdict ValidateSave(const nlohmann::json& root, std::string& why);

    ~GameManager() override { Unsubscribe(); }

    // A game saved on a later stage than the scene loaded first opens on that stage: the root
    // does not start the loaded one, and this loads the saved one (now outside a frame, at the
    // frame's end inside one). The app calls it right after the first load; the root's first
    // frame does otherwise. False when there is nothing to open.
    bool OpenRecordedStage();
    // Saves at this frame's update instead of at the next autosave: for a purchase whose other
    // half is kept outside the record (a hired worker's flag in the stored settings), so a
    // crash cannot keep the worker and give back the gold.
    void SaveSoon() { _saveTimer = _saveInterval; }
    // `gold` was just spent on something the stored settings keep (a worker's flag). Until the
    // settings are on disk, every save stores the record with that gold not spent: the gold and
    // what it bought reach the disk together, or a restart gives the gold back. Each save first
    // writes the settings again if a change of theirs is still unwritten.
    void SpentOnStoredSettings(int gold);
    int GoldAwaitingSettings() const { return _goldAwaitingSettings; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Binds the balances to the stage's panel and starts the stage: at the root's own start,
    // and for every stage scene loaded later (whose own game root hands over and leaves).
    void StartStage(StageController* stage, Engine::Joystick* stageJoystick);
    void LoadSaveRecordData();
    void StoreRecord();
    void FlushSettings();
    void SaveData();
    void SaveAndWait(const char* when);
    void OnSaveOutcome(bool ok);
    void Unsubscribe();

    static constexpr float _saveInterval = 60.0f;
    float _saveTimer = 0.f;
    bool _saveFailing = false;
    int _goldAwaitingSettings = 0;
    size_t _encodedSize = 0;
    ::SaveRecord _saveRecord;
    std::unique_ptr<Engine::SaveStore> _saveStore;
    std::optional<std::string> _stageSceneToOpen;
    Engine::SubscriptionId _pauseSubscription = 0;
    Engine::SubscriptionId _quitSubscription = 0;

    static inline GameManager* s_running = nullptr;
    static inline std::optional<std::filesystem::path> s_saveFolder;

    friend class GameManagerTestAccess;
};
