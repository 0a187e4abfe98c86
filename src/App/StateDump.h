#pragma once
// `--dump FILE`: the state of the run as JSON, for end-to-end tests and tools. Keep the
// format stable; README.md documents it.
#include <nlohmann/json.hpp>
#include <string>

namespace Engine {
class SceneManager;
}

namespace App {

nlohmann::json BuildStateDump(Engine::SceneManager& scenes);
// Writes the dump; false (and a log line) when the file cannot be written.
// `extra` holds blocks of the app's own (the bot's report) laid over the dump.
bool WriteStateDump(Engine::SceneManager& scenes, const std::string& path,
                    const nlohmann::json& extra = nlohmann::json::object());

}  // namespace App
