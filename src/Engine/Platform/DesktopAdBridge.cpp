/*
 * Answers ad requests on the desktop: each is counted and logged, and a tag listed as rewarded
 * starts a timed video unless one is already on. OnAdvance runs the time down; then the video
 * waits for Close if an active view shows it, or ends by itself. Both ways lead to Finish, which
 * sends the reward message to the object the request named.
 */
#include "Engine/Platform/DesktopAdBridge.h"

#include <utility>

#include "Engine/Core/Component.h"
#include "Engine/Core/GameLoop.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/World.h"
#include "Engine/Platform/HostMessages.h"

namespace Engine {

namespace {
// After the game's own advancing systems (animators, tweens, particles), before drawing.
constexpr int kAdvanceOrder = 70;
}  // namespace

// The world is kept by reference and used again in the destructor, so it must outlive the bridge.
DesktopAdBridge::DesktopAdBridge(World& world, Settings settings) : _world(world), _settings(std::move(settings)) {
    _world.Loop().AddSystem(this, kAdvanceOrder);
    AdBridge::Set(_world, this);
}

DesktopAdBridge::~DesktopAdBridge() {
    _world.Loop().RemoveSystem(this);
    // Current looks at the current world, so this one is made current for the check; a bridge set
    // since in place of this one stays.
    World::Scope scope(_world);
    if (AdBridge::Current() == this) AdBridge::Set(_world, nullptr);
}

// Null too when the current world's bridge is of another kind.
DesktopAdBridge* DesktopAdBridge::Current() { return dynamic_cast<DesktopAdBridge*>(AdBridge::Current()); }

void DesktopAdBridge::Request(std::string_view tag) { Receive(tag, nullptr); }

void DesktopAdBridge::Request(std::string_view tag, std::string_view argument) {
    const std::string text(argument);
    Receive(tag, &text);
}

const DesktopAdBridge::RewardedVideo* DesktopAdBridge::FindRewarded(std::string_view tag) const {
    for (const RewardedVideo& video : _settings.rewardedVideos)
        if (video.tag == tag) return &video;
    return nullptr;
}

void DesktopAdBridge::Receive(std::string_view tag, const std::string* argument) {
    auto it = _requests.find(tag);
    // A key string is built only for a tag's first request; the count includes requests that show
    // nothing or are dropped.
    if (it == _requests.end()) it = _requests.emplace(std::string(tag), 0).first;
    ++it->second;
    std::string line = "ad bridge (desktop stand-in): " + std::string(tag);
    if (argument) line += " \"" + *argument + "\"";

    const RewardedVideo* rewarded = FindRewarded(tag);
    if (!rewarded) {
        Log::Info(line + ": nothing shown on the desktop");
        return;
    }
    if (_video) {
        Log::Info(line + ": a video is already on show; this request is dropped");
        return;
    }
    if (!argument || argument->empty())
        Log::Warning(line + ": no object named to reward; the video will reward nothing");
    else
        Log::Info(line + ": showing a stand-in video");
    // A missing argument becomes an empty watcher, which Finish takes as nobody to reward.
    _video = Video{std::string(tag), argument ? *argument : std::string(), rewarded->rewardMessage,
                   _settings.videoSeconds, _settings.videoSeconds};
}

void DesktopAdBridge::AttachView(Component* view) {
    if (_view.Get() != view) _view = view;
}

bool DesktopAdBridge::HasView() const {
    const Component* view = _view.Get();
    return view && view->IsActiveAndEnabled();
}

void DesktopAdBridge::OnAdvance(float dt) {
    // Also ends a video whose view went away after the time ran out; left in place, it would have
    // every later rewarded request dropped.
    if (!_video || _video->secondsLeft <= 0.f) {
        // A video that has run its time waits for its close button while a panel shows it.
        if (_video && !HasView()) Finish();
        return;
    }
    _video->secondsLeft -= dt;
    if (_video->secondsLeft <= 0.f) {
        // A frame can overshoot: 0.01 left less 0.03 gives -0.02, which would push the view's bar
        // past full.
        _video->secondsLeft = 0.f;
        if (!HasView()) Finish();
    }
}

bool DesktopAdBridge::Close() {
    if (!CanClose()) return false;
    Finish();
    return true;
}

// Needs a video in _video, which it dereferences.
void DesktopAdBridge::Finish() {
    // Taken off the screen first: the reward may well ask for another video.
    const Video video = *std::exchange(_video, std::nullopt);
    if (video.watcher.empty()) return;
    // The receiver runs with this world current; the reward counts only if sending reports
    // success.
    World::Scope scope(_world);
    if (SendHostMessage(_world.Scenes(), video.watcher, video.rewardMessage)) ++_rewards;
}

}  // namespace Engine
