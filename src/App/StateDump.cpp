#include "App/StateDump.h"

#include <fstream>

#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Managers/CurrencyManager.h"
#include "Managers/GameManager.h"
#include "Managers/SaveRecord.h"

namespace App {

nlohmann::json BuildStateDump(Engine::SceneManager& scenes) {
    (void)scenes;
    nlohmann::json dump;
    dump["time"] = Engine::Time::time();
    dump["frames"] = Engine::Time::frameCount();
    dump["seed"] = Engine::Random::seed();
    dump["gold"] = CurrencyManager::Instance().Gold();
    if (GameManager* game = GameManager::InstanceIfAny()) dump["saveRecord"] = game->SaveRecord();
    return dump;
}

bool WriteStateDump(Engine::SceneManager& scenes, const std::string& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << BuildStateDump(scenes).dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << "\n";
    out.close();
    if (!out) {
        Engine::Log::Error("could not write the state dump to " + path);
        return false;
    }
    return true;
}

}  // namespace App
