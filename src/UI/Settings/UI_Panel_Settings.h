#pragma once
// The settings panel: music and sound volumes, a mute switch, and starting over behind a
// confirmation. It covers the screen while open (taps do not reach the joystick), keeps the
// sound settings in the stored preferences, and is opened by a SettingsButton on the main
// panel. Volumes show as whole percentages.
#include <memory>
#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Reflect.h"

namespace Engine {
class Button;
class GameObject;
class Slider;
class Text;
class Toggle;
}  // namespace Engine
class SoundSettings;

class UI_Panel_Settings : public Engine::Component {
public:
    UI_Panel_Settings();
    ~UI_Panel_Settings() override;

    // Set in the template.
    Engine::Ref<Engine::GameObject> panel;  // shown while open
    Engine::Ref<Engine::Slider> musicSlider;
    Engine::Ref<Engine::Slider> soundSlider;
    Engine::Ref<Engine::Text> musicValueText;
    Engine::Ref<Engine::Text> soundValueText;
    Engine::Ref<Engine::Toggle> muteToggle;
    Engine::Ref<Engine::Button> closeButton;  // the corner's cross
    Engine::Ref<Engine::Button> doneButton;   // the one at the foot; both close the panel
    Engine::Ref<Engine::Button> resetButton;
    Engine::Ref<Engine::GameObject> confirmPanel;  // shown while a reset waits for its answer
    Engine::Ref<Engine::Button> confirmResetButton;
    Engine::Ref<Engine::Button> cancelResetButton;
    Engine::Ref<Engine::Text> noticeText;  // what the last reset did

    // The panel of the current scene (shown or hidden), or null.
    static constexpr const char* PanelName = "the settings panel";
    static UI_Panel_Settings* Find();

    void Open();
    void Close();
    bool IsOpen() const;
    // Null before the panel has woken.
    const SoundSettings* Sound() const { return _sound.get(); }

    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ShowValues();
    void AskReset();
    void ConfirmReset();
    void CancelReset();
    void SetNotice(const std::string& text);
    void Listen();
    void StopListening();

    std::unique_ptr<SoundSettings> _sound;
    bool _loadFirstStage = false;
};
