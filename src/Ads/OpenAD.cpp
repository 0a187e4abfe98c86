/*
 * Passes advertisement requests to the current bridge as an action name, with an object name where
 * the caller gives one. Every YSAD and ADVideo overload ends in one of the two Send methods, which
 * log and drop the request when there is no bridge.
 */
#include "Ads/OpenAD.h"

#include "Engine/Core/Log.h"
#include "Engine/Platform/AdBridge.h"

void OpenAD::Send(const std::string& actionName) {
    // Looked up on each request, so a bridge set or removed later takes effect at once.
    if (Engine::IAdBridge* bridge = Engine::AdBridge::Current())
        bridge->Request(actionName);
    else
        Engine::Log::Debug("no advertising bridge; " + actionName + " goes nowhere");
}

void OpenAD::Send(const std::string& actionName, const std::string& argument) {
    if (Engine::IAdBridge* bridge = Engine::AdBridge::Current())
        bridge->Request(actionName, argument);
    else
        Engine::Log::Debug("no advertising bridge; " + actionName + " goes nowhere");
}

void OpenAD::YSAD(const std::string& actionName) {
    Engine::Log::Debug(actionName + " 播放广告");
    Send(actionName);
}

void OpenAD::YSAD(const std::string& actionName, bool /*openBanner*/) {
    Engine::Log::Debug(actionName + " 播放广告");
    Send(actionName);
}

void OpenAD::YSAD(const std::string& actionName, bool /*noMask*/, bool /*openBanner*/) { Send(actionName); }

// The callback is neither called nor stored, so a reward cannot depend on it.
void OpenAD::ADVideo(const std::string& actionName, const std::function<void()>& /*action*/) { Send(actionName); }

void OpenAD::ADVideo(const std::string& actionName, const std::function<void()>& /*action*/, int /*index*/) {
    Send(actionName);
}

// The object name tells the bridge whom to answer; AD2AddCoin gets its reward message this way.
void OpenAD::ADVideo(const std::string& actionName, const std::function<void()>& /*action*/,
                     const std::string& gameObjectName) {
    Send(actionName, gameObjectName);
}

void OpenAD::ADVideo(const std::string& actionName, const std::function<void()>& /*action*/,
                     const std::string& gameObjectName, int /*index*/) {
    Send(actionName, gameObjectName);
}
