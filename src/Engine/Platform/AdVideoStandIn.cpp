/*
 * Keeps a scene panel in step with the desktop bridge's rewarded video. Each Update registers this
 * component as the bridge's view, then writes the panel, texts, bar and close button from the
 * video on show, so no playback state is kept here. A tap on close goes to the bridge, and a later
 * Update hides the panel once nothing is showing.
 */
#include "Engine/Platform/AdVideoStandIn.h"

#include <cmath>

#include "Engine/Core/GameObject.h"
#include "Engine/Platform/DesktopAdBridge.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"

namespace Engine {

namespace {
std::string Filled(const std::string& format, int value) {
    std::string out = format;
    if (auto at = out.find("{0}"); at != std::string::npos) out.replace(at, 3, std::to_string(value));
    return out;
}
}  // namespace

void AdVideoStandIn::Reflect(FieldVisitor& v) {
    Field(v, "panel", panel);
    Field(v, "countdownText", countdownText);
    Field(v, "progress", progress);
    Field(v, "closeButton", closeButton);
    Field(v, "waitingText", waitingText);
    Field(v, "readyText", readyText);
    Field(v, "hintText", hintText);
    Field(v, "waitingHint", waitingHint);
    Field(v, "readyHint", readyHint);
}

void AdVideoStandIn::Start() {
    // The listener looks the bridge up at the tap rather than capturing it; `this` is the key by
    // which OnDestroy removes it.
    if (Button* close = closeButton.Get())
        close->onClick.AddListener(
            [] {
                if (DesktopAdBridge* bridge = DesktopAdBridge::Current()) bridge->Close();
            },
            this);
    Update();
}

void AdVideoStandIn::OnDestroy() {
    if (Button* close = closeButton.Get()) close->onClick.RemoveListeners(this);
}

void AdVideoStandIn::Show(bool shown) {
    if (Engine::GameObject* p = panel.Get(); p && p->ActiveSelf() != shown) p->SetActive(shown);
}

void AdVideoStandIn::Update() {
    DesktopAdBridge* bridge = DesktopAdBridge::Current();
    if (bridge) bridge->AttachView(this);
    if (!bridge || !bridge->Showing()) {
        Show(false);
        return;
    }
    const DesktopAdBridge::Video& video = *bridge->Showing();
    Show(true);
    const bool ready = bridge->CanClose();
    // Rounded up, 2.1 s left reads 3 and 0.4 reads 1; the ready text takes over at zero.
    if (Text* text = countdownText.Get())
        text->SetText(ready ? readyText : Filled(waitingText, static_cast<int>(std::ceil(video.secondsLeft))));
    // What the video still asks of the player, not what it asked before it ended.
    if (Text* hint = hintText.Get()) hint->SetText(ready ? readyHint : waitingHint);
    // With 0.75 of 3 s left the bar stands at 0.75; a video of no length counts as full, which
    // avoids dividing by zero.
    if (Image* bar = progress.Get())
        bar->SetFillAmount(video.seconds > 0.f ? 1.f - video.secondsLeft / video.seconds : 1.f);
    if (Button* close = closeButton.Get(); close && close->GameObject()->ActiveSelf() != ready)
        close->GameObject()->SetActive(ready);
}

}  // namespace Engine
