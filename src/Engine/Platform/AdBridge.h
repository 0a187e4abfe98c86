#pragma once
// The host application's advertising bridge as the game reaches it: a request by tag, with no
// argument or with one text argument. The bridge returns nothing the game reads; what it
// shows, and when it tells the game that a rewarded video was watched (a message to a scene
// object by name, see HostMessages.h), is the host's business. On a phone the host is the app
// around the game; on the desktop the app hands each run a stand-in (DesktopAdBridge).
#include <string_view>

namespace Engine {

class World;

class IAdBridge {
public:
    virtual ~IAdBridge() = default;
    virtual void Request(std::string_view tag) = 0;
    virtual void Request(std::string_view tag, std::string_view argument) = 0;
};

class AdBridge {
public:
    // The current world's bridge; null when its run has none (tests, tools).
    static IAdBridge* Current();
    // Hands `bridge` to `world` for its run; null takes it away. The bridge must outlive the
    // world or be taken away first.
    static void Set(World& world, IAdBridge* bridge);
};

}  // namespace Engine
