#pragma once
// The face of the desktop stand-in for rewarded videos (DesktopAdBridge): a panel shown while
// a video plays, with a countdown, a bar that fills, and a close button once the video has
// run its time. The panel covers the screen and takes every tap, so the on-screen stick and
// the buttons beneath it wait for the close; the world itself keeps running.
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Reflect.h"

namespace Engine {

class Button;
class Image;
class Text;

class AdVideoStandIn : public Component {
public:
    // Set in the template. `panel` is shown while a video plays; `countdownText` reads
    // `waitingText` with {0} the whole seconds left, then `readyText`; `hintText` reads
    // `waitingHint` while the video runs, then `readyHint`; `progress` (a filled image) fills as
    // the video runs; `closeButton` appears once it may be tapped.
    Ref<Engine::GameObject> panel;
    Ref<Text> countdownText;
    Ref<Text> hintText;
    Ref<Image> progress;
    Ref<Button> closeButton;
    std::string waitingText = "Reward in {0} s";
    std::string readyText = "Reward ready!";
    std::string waitingHint;
    std::string readyHint;

    void Reflect(FieldVisitor& v) override;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Show(bool shown);
};

}  // namespace Engine
