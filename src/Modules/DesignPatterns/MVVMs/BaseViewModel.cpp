/*
 * Sends view model messages to the engine's debug log behind a fixed tag.
 */
#include "Modules/DesignPatterns/MVVMs/BaseViewModel.h"

#include "Engine/Core/Log.h"

namespace Modules::DesignPatterns::MVVMs {

void BaseViewModel::Log(const std::string& message) const { Engine::Log::Debug("[BaseViewModel] " + message); }

}  // namespace Modules::DesignPatterns::MVVMs
