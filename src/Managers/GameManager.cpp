#include "Managers/GameManager.h"

#include <algorithm>
#include <limits>

#include "Engine/Core/Application.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Reflect.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Input/Joystick.h"
#include "Engine/Storage/StoredSettings.h"
#include "Managers/CurrencyManager.h"
#include "Managers/ESaveKey.h"
#include "Managers/VolatileDataManager.h"
#include "Stages/StageController.h"
#include "Stages/StageTravel.h"

void GameManager::ConfigureSaveFolder(std::optional<std::filesystem::path> folder) { s_saveFolder = std::move(folder); }

std::filesystem::path GameManager::SaveFolder() {
    return s_saveFolder ? *s_saveFolder : Engine::SaveStore::DefaultFolder();
}

Engine::SaveStore::Verdict GameManager::ValidateSave(const nlohmann::json& root, std::string& why) {
    using Verdict = Engine::SaveStore::Verdict;
    auto it = root.find(SaveKeyText(ESaveKey::SaveRecord));
    if (it == root.end()) {
        why = "holds no SaveRecord";
        return Verdict::Unusable;
    }
    if (!it->is_object()) {
        why = "holds a SaveRecord that is not an object";
        return Verdict::Unusable;
    }
    std::vector<::SaveRecord::FieldProblem> problems;
    (void)::SaveRecord::Read(*it, problems);
    const auto missing = std::count_if(problems.begin(), problems.end(), [](const auto& p) { return p.missing; });
    if (static_cast<size_t>(missing) == ::SaveRecord::FieldNames().size()) {
        why = "holds a SaveRecord without any of its fields";
        return Verdict::Unusable;
    }
    if (problems.empty()) return Verdict::Usable;
    why = "holds a SaveRecord with fields that cannot be used (";
    for (size_t i = 0; i < problems.size() && i < 3; ++i) why += (i ? "; " : "") + problems[i].Text();
    if (problems.size() > 3) why += "; and " + std::to_string(problems.size() - 3) + " more";
    why += ")";
    return Verdict::Damaged;
}

void GameManager::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "joystick", joystick);
    Engine::Field(v, "stageController", stageController);
}

void GameManager::Awake() {
    SingletonMono::Awake();
    if (GameManager* root = Instance(); root != this) {
        // A game root that came with a later stage scene: SingletonMono has sent it on its way
        // out, and it leaves the save and the balances alone. The root that stayed starts the
        // stage this scene brought, with this scene's joystick.
        root->StartStage(stageController.Get(), joystick.Get());
        return;
    }
    s_running = this;

    _saveStore = std::make_unique<Engine::SaveStore>(SaveFolder());
    _saveStore->LoadFile(&GameManager::ValidateSave);
    _saveStore->MakeCacheDefault();
    LoadSaveRecordData();

    if (StageController* stage = stageController.Get())
        _stageSceneToOpen =
            StageTravel::RecordedStageScene(_saveRecord, stage->CustomSettings().StageLevel, *GameObject()->SceneManager());
    if (_stageSceneToOpen)
        Engine::Log::Info("GameManager: the save is on " + *_stageSceneToOpen + "; the game opens there");
    else
        StartStage(stageController.Get(), joystick.Get());

    // Going to the background and quitting wait for the disk: the process may end soon after.
    _pauseSubscription = Engine::Application::PauseChanged().Subscribe([this](bool paused) {
        if (paused) SaveAndWait("(to the background)");
    });
    _quitSubscription = Engine::Application::Quitting().Subscribe([this] { SaveAndWait("(quit)"); });
}

bool GameManager::OpenRecordedStage() {
    if (!_stageSceneToOpen) return false;
    const std::string scene = std::move(*_stageSceneToOpen);
    _stageSceneToOpen.reset();
    GameObject()->SceneManager()->LoadScene(scene);
    return true;
}

void GameManager::Start() { OpenRecordedStage(); }

void GameManager::StartStage(StageController* stage, Engine::Joystick* stageJoystick) {
    stageController = stage;
    joystick = stageJoystick;
    // The next stage, arrived at: its fresh record is saved before the stage is built on it.
    const bool arrived = stage && _saveStore && StageTravel::Arrive(_saveRecord, stage->CustomSettings().StageLevel);
    if (arrived) SaveData();
    CurrencyManager::Instance().RegisterReference();
    CurrencyManager::Instance().Initialize();
    if (!stage) {
        Engine::Log::Info("GameManager: no stage root in this scene; stage start-up skipped");
        return;
    }
    stage->RegisterReference(stageJoystick);
    stage->Initialize();
}

void GameManager::LoadSaveRecordData() {
    const std::string key = SaveKeyText(ESaveKey::SaveRecord);
    if (_saveStore->HasKey(key)) {
        // The store has already preferred a whole backup; what is left is repaired field by field.
        std::vector<::SaveRecord::FieldProblem> problems;
        _saveRecord = ::SaveRecord::Read(_saveStore->LoadValue(key), problems);
        std::string missing;
        size_t missingCount = 0;
        for (const auto& p : problems) {
            if (p.missing) {
                missing += (missingCount++ ? ", " : "") + p.field;
            } else {
                Engine::Log::Warning("save record: " + p.Text() + "; it starts from its new value");
            }
        }
        if (missingCount)
            Engine::Log::Warning("save record lacks " + std::to_string(missingCount) + " field(s) (" + missing +
                                 "); they start from their new values");
        return;
    }
    // A first run: the defaults are the New values (gold 200, player level 1, flags off).
    _saveRecord = ::SaveRecord{};
    StoreRecord();
}

void GameManager::SpentOnStoredSettings(int gold) {
    if (gold <= 0) return;
    const Engine::StoredSettings* settings = Engine::StoredSettings::Current();
    if (!settings || !settings->HasUnwrittenChange()) return;  // already on disk
    _goldAwaitingSettings = static_cast<int>(
        std::min<long long>(static_cast<long long>(_goldAwaitingSettings) + gold, std::numeric_limits<int>::max()));
}

void GameManager::FlushSettings() {
    Engine::StoredSettings* settings = Engine::StoredSettings::Current();
    if (!settings) return;
    if (settings->Flush()) {
        _goldAwaitingSettings = 0;
    } else if (_goldAwaitingSettings > 0) {
        Engine::Log::Warning("the stored settings could not be written; the " + std::to_string(_goldAwaitingSettings) +
                             " gold paid for them is saved as not spent until they are");
    }
}

void GameManager::StoreRecord() {
    std::string text;
    text.reserve(_encodedSize + 256);
    // What the file holds differs from the live record only by what is not yet settled: goods
    // in the air or carried by guests and delivery men are written where they belong, and gold
    // paid for settings not yet on disk as not spent.
    const UnbookedGoods& unbooked = VolatileDataManager::Instance().Unbooked;
    if (unbooked.Empty() && _goldAwaitingSettings <= 0) {
        _saveRecord.EncodeJson(text);
    } else {
        ::SaveRecord onDisk = _saveRecord;
        unbooked.BookInto(onDisk);
        onDisk.Gold = static_cast<int>(std::min<long long>(
            static_cast<long long>(onDisk.Gold) + std::max(0, _goldAwaitingSettings), std::numeric_limits<int>::max()));
        onDisk.EncodeJson(text);
    }
    _encodedSize = text.size();
    _saveStore->SaveEncodedValue(SaveKeyText(ESaveKey::SaveRecord), std::move(text));
}

void GameManager::SaveData() {
    // The settings first: what they keep decides the gold the record may show as spent.
    FlushSettings();
    // Encoded here, so the file holds the record as it is at this moment; the store's writer
    // thread does the slow part.
    StoreRecord();
    _saveStore->RequestWrite();
}

void GameManager::SaveAndWait(const char* when) {
    Engine::Log::Info(std::string("Saving the game ") + when);
    SaveData();
    OnSaveOutcome(_saveStore->WaitForWrites());
}

void GameManager::OnSaveOutcome(bool ok) {
    // A failure is logged by the store and the next save tries again.
    if (ok) Engine::Log::Info("Saved the game to " + _saveStore->FilePath().string());
    _saveFailing = !ok;
}

void GameManager::Update() {
    if (!_saveStore) return;  // a duplicate game root on its way out keeps no save
    if (auto ok = _saveStore->TakeWriteOutcome()) OnSaveOutcome(*ok);
    _saveTimer += Engine::Time::DeltaTime();
    if (_saveTimer >= _saveInterval) {
        Engine::Log::Info("Saving the game (autosave)");
        SaveData();
        _saveTimer = 0.f;
    }
}

void GameManager::OnDestroy() { Unsubscribe(); }

void GameManager::Unsubscribe() {
    if (_pauseSubscription) Engine::Application::PauseChanged().Unsubscribe(_pauseSubscription);
    if (_quitSubscription) Engine::Application::Quitting().Unsubscribe(_quitSubscription);
    _pauseSubscription = _quitSubscription = 0;
    if (s_running == this) s_running = nullptr;
}
