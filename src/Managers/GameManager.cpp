#include "Managers/GameManager.h"

#include "Engine/Core/Application.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Reflect.h"
#include "Engine/Core/Time.h"
#include "Engine/Input/Joystick.h"
#include "Managers/CurrencyManager.h"
#include "Managers/ESaveKey.h"
#include "Stages/StageController.h"

void GameManager::ConfigureSaveFolder(std::optional<std::filesystem::path> folder) { s_saveFolder = std::move(folder); }

std::filesystem::path GameManager::SaveFolder() {
    return s_saveFolder ? *s_saveFolder : Engine::SaveStore::DefaultFolder();
}

bool GameManager::ValidateSave(const nlohmann::json& root, std::string& why) {
    const std::string key = SaveKeyText(ESaveKey::SaveRecord);
    if (!root.contains(key)) return true;
    try {
        (void)root.at(key).get<::SaveRecord>();
        return true;
    } catch (const nlohmann::json::exception& e) {
        why = "holds a SaveRecord that cannot be read (" + std::string(e.what()) + ")";
    } catch (const SaveRecordFormatError& e) {
        why = "holds a SaveRecord that cannot be read (" + std::string(e.what()) + ")";
    }
    return false;
}

void GameManager::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "joystick", joystick);
    Engine::Field(v, "stageController", stageController);
}

void GameManager::Awake() {
    SingletonMono::Awake();
    if (Instance() != this) return;  // a duplicate from a later scene: it is on its way out
    s_running = this;

    _saveStore = std::make_unique<Engine::SaveStore>(SaveFolder());
    _saveStore->LoadFile(&GameManager::ValidateSave);
    _saveStore->MakeCacheDefault();
    LoadSaveRecordData();

    CurrencyManager::Instance().RegisterReference();
    CurrencyManager::Instance().Initialize();

    if (stageController) {
        stageController->RegisterReference(joystick);
        stageController->Initialize();
    } else {
        Engine::Log::Info("GameManager: no stage root in this scene; stage start-up skipped");
    }

    _pauseSubscription = Engine::Application::PauseChanged().Subscribe([this](bool paused) {
        if (paused) SaveData();
    });
    _quitSubscription = Engine::Application::Quitting().Subscribe([this] { SaveData(); });
}

void GameManager::LoadSaveRecordData() {
    const std::string key = SaveKeyText(ESaveKey::SaveRecord);
    if (_saveStore->HasKey(key)) {
        _saveRecord = _saveStore->LoadValue(key).get<::SaveRecord>();
        return;
    }
    // A first run: the defaults are the New values (gold 200, player level 1, flags off).
    _saveRecord = ::SaveRecord{};
    _saveStore->SaveValue(key, _saveRecord);
}

void GameManager::SaveData() {
    _saveStore->SaveValue(SaveKeyText(ESaveKey::SaveRecord), _saveRecord);
    // A failure is logged by the store and the next save tries again.
    if (_saveStore->WriteFile()) Engine::Log::Info("Saved the game to " + _saveStore->FilePath().string());
}

void GameManager::Update() {
    _saveTimer += Engine::Time::DeltaTime();
    if (_saveTimer >= _saveInterval) {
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
