#pragma once
// The game's side of the advertising bridge: requests go to the host application by tag and
// nothing comes back (a watched rewarded video reaches the game as a message to the object
// that asked, see AD2AddCoin). Each call finds the bridge afresh; without one (tests, tools)
// the request is only logged.
#include <functional>
#include <string>

#include "Modules/DesignPatterns/Singletons/Singleton.h"

class OpenAD : public Modules::DesignPatterns::Singletons::Singleton<OpenAD> {
public:
    // A request without arguments, logged as "<tag> 播放广告". The flags are the publisher's
    // and are not passed on.
    void YSAD(const std::string& actionName);
    void YSAD(const std::string& actionName, bool openBanner);
    // The same request, not logged.
    void YSAD(const std::string& actionName, bool noMask, bool openBanner);

    // A rewarded video. The bridge gets the tag alone, or the tag and the name of the object
    // to reward; `action` and `index` stay here (the bridge calls back by message, not by
    // callback).
    void ADVideo(const std::string& actionName, const std::function<void()>& action);
    void ADVideo(const std::string& actionName, const std::function<void()>& action, int index);
    void ADVideo(const std::string& actionName, const std::function<void()>& action, const std::string& gameObjectName);
    void ADVideo(const std::string& actionName, const std::function<void()>& action, const std::string& gameObjectName,
                 int index);

private:
    static void Send(const std::string& actionName);
    static void Send(const std::string& actionName, const std::string& argument);
};
