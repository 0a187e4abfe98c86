#pragma once
// The advertising bridge of desktop runs, standing in for the phone's: it logs and counts
// every request, shows nothing for timed advertisements (they never interrupt play), and
// plays a short, plainly labelled stand-in for each rewarded video. Once the video has run its
// seconds of game time and is closed, the watcher is rewarded the way a phone bridge does it:
// the reward message goes to the object the request named (see HostMessages.h).
//
// The stand-in's face is a panel in the scene (AdVideoStandIn), which shows the countdown and
// the close button. Without one (a run whose scene has no such panel) a video closes itself
// when its time is up, so headless runs and tests watch videos the same way.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Core/EngineSystem.h"
#include "Engine/Core/Object.h"
#include "Engine/Platform/AdBridge.h"

namespace Engine {

class Component;
class World;

class DesktopAdBridge : public IAdBridge, public EngineSystem {
public:
    // A request tag that asks for a rewarded video, and the message the watcher's object gets
    // once it has been watched.
    struct RewardedVideo {
        std::string tag;
        std::string rewardMessage;
    };
    struct Settings {
        std::vector<RewardedVideo> rewardedVideos;
        float videoSeconds = 3.f;  // game seconds before the video may be closed
    };
    // The video on show: what asked for it, who is rewarded, and how long it still runs.
    struct Video {
        std::string tag;
        std::string watcher;  // the object named by the request; empty when none was named
        std::string rewardMessage;
        float secondsLeft = 0.f;
        float seconds = 0.f;
    };

    // Adds itself to the world's frame loop and becomes the world's bridge.
    DesktopAdBridge(World& world, Settings settings);
    ~DesktopAdBridge() override;
    DesktopAdBridge(const DesktopAdBridge&) = delete;
    DesktopAdBridge& operator=(const DesktopAdBridge&) = delete;

    // The current world's bridge when it is a desktop stand-in; null otherwise.
    static DesktopAdBridge* Current();

    void Request(std::string_view tag) override;
    void Request(std::string_view tag, std::string_view argument) override;

    // Every request received, by tag.
    const std::map<std::string, int, std::less<>>& Requests() const { return _requests; }
    // Rewards sent so far.
    int Rewards() const { return _rewards; }

    const std::optional<Video>& Showing() const { return _video; }
    // The video has run its time and waits for its close button.
    bool CanClose() const { return _video && _video->secondsLeft <= 0.f; }
    // The close button: ends a video that has run its time and sends its reward (once). False,
    // and nothing changes, while no video may be closed.
    bool Close();
    // The panel that shows videos; while it is there and shown, a video waits for Close.
    void AttachView(Component* view);
    bool HasView() const;

    void OnAdvance(float dt) override;

private:
    const RewardedVideo* FindRewarded(std::string_view tag) const;
    void Receive(std::string_view tag, const std::string* argument);
    void Finish();

    World& _world;
    Settings _settings;
    std::map<std::string, int, std::less<>> _requests;
    std::optional<Video> _video;
    Ref<Component> _view;
    int _rewards = 0;
};

}  // namespace Engine
