/*
 * Ties the settings widgets to SoundSettings and runs the restart behind its confirmation. A
 * widget's change goes to SoundSettings first and then back through ShowValues, which redraws
 * every sound widget from the stored preferences, so those stay the one source of what is shown.
 * Awake must create the sound settings before it listens, because the slider and mute handlers use
 * them unchecked. A confirmed reset does its work within the tap but leaves a flag for Update,
 * which loads the scene.
 */
#include "UI/Settings/UI_Panel_Settings.h"

#include <cmath>
#include <stdexcept>
#include <utility>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/Toggle.h"
#include "Managers/GameManager.h"
#include "UI/Settings/ProgressReset.h"
#include "UI/Settings/SoundSettings.h"

namespace {

// Rounds instead of cutting off: 0.126 gives "13%", where a plain cast would give "12%".
std::string Percent(float volume) { return std::to_string(static_cast<int>(std::lround(volume * 100.f))) + "%"; }

// Calls SetActive just on a real change, and passes over a reference that is not set.
void Show(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (Engine::GameObject* go = object.Get(); go && go->ActiveSelf() != shown) go->SetActive(shown);
}

}  // namespace

// Both are defined here because the header merely declares SoundSettings, and the unique_ptr needs
// the full type to delete it.
UI_Panel_Settings::UI_Panel_Settings() = default;
UI_Panel_Settings::~UI_Panel_Settings() = default;

void UI_Panel_Settings::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "panel", panel);
    Engine::Field(v, "musicSlider", musicSlider);
    Engine::Field(v, "soundSlider", soundSlider);
    Engine::Field(v, "musicValueText", musicValueText);
    Engine::Field(v, "soundValueText", soundValueText);
    Engine::Field(v, "muteToggle", muteToggle);
    Engine::Field(v, "closeButton", closeButton);
    Engine::Field(v, "doneButton", doneButton);
    Engine::Field(v, "resetButton", resetButton);
    Engine::Field(v, "confirmPanel", confirmPanel);
    Engine::Field(v, "confirmResetButton", confirmResetButton);
    Engine::Field(v, "cancelResetButton", cancelResetButton);
    Engine::Field(v, "noticeText", noticeText);
}

UI_Panel_Settings* UI_Panel_Settings::Find() {
    Engine::SceneManager* scenes = Engine::SceneManager::CurrentOrNull();
    return scenes ? scenes->FindObjectOfType<UI_Panel_Settings>(true) : nullptr;
}

void UI_Panel_Settings::Awake() {
    // The sound settings are the run's from the first frame, whether or not the panel opens.
    _sound = std::make_unique<SoundSettings>(GameManager::SaveFolder());
    ShowValues();
    Listen();
    Show(panel, false);
    Show(confirmPanel, false);
    SetNotice("");
}

void UI_Panel_Settings::OnDestroy() {
    // The listeners go first: the slider and mute handlers use _sound, which is null after the
    // reset below.
    StopListening();
    _sound.reset();  // writes what is left while the run's world still stands
}

void UI_Panel_Settings::Listen() {
    if (Engine::Slider* s = musicSlider.Get())
        s->onValueChanged.AddListener(
            [this](float v) {
                _sound->SetMusicVolume(v);
                // Redraws after the setter, so the slider and its label show the value as limited
                // and stored, not the raw one that came in.
                ShowValues();
            },
            this);
    if (Engine::Slider* s = soundSlider.Get())
        s->onValueChanged.AddListener(
            [this](float v) {
                _sound->SetSoundVolume(v);
                ShowValues();
            },
            this);
    if (Engine::Toggle* t = muteToggle.Get())
        t->onValueChanged.AddListener(
            [this](bool on) {
                _sound->SetMute(on);
                ShowValues();
            },
            this);
    if (Engine::Button* b = closeButton.Get()) b->onClick.AddListener([this] { Close(); }, this);
    if (Engine::Button* b = doneButton.Get()) b->onClick.AddListener([this] { Close(); }, this);
    if (Engine::Button* b = resetButton.Get()) b->onClick.AddListener([this] { AskReset(); }, this);
    if (Engine::Button* b = confirmResetButton.Get()) b->onClick.AddListener([this] { ConfirmReset(); }, this);
    if (Engine::Button* b = cancelResetButton.Get()) b->onClick.AddListener([this] { CancelReset(); }, this);
}

void UI_Panel_Settings::StopListening() {
    if (Engine::Slider* s = musicSlider.Get()) s->onValueChanged.RemoveListeners(this);
    if (Engine::Slider* s = soundSlider.Get()) s->onValueChanged.RemoveListeners(this);
    if (Engine::Toggle* t = muteToggle.Get()) t->onValueChanged.RemoveListeners(this);
    // A new button wired in Listen must be added to this list as well, or its handler outlives the
    // panel with a dangling pointer.
    for (const auto* b : {&closeButton, &doneButton, &resetButton, &confirmResetButton, &cancelResetButton})
        if (Engine::Button* button = b->Get()) button->onClick.RemoveListeners(this);
}

void UI_Panel_Settings::ShowValues() {
    if (!_sound) return;
    const Engine::AudioPreferences& prefs = _sound->Preferences();
    // The silent setters matter: a notifying one would call the handler from Listen, which calls
    // ShowValues again.
    if (Engine::Slider* s = musicSlider.Get()) s->SetValueWithoutNotify(prefs.musicVolume);
    if (Engine::Slider* s = soundSlider.Get()) s->SetValueWithoutNotify(prefs.effectsVolume);
    // Muting changes the labels but not the stored volumes, so the sliders stay put and the old
    // percentages return when the mute goes.
    if (Engine::Text* t = musicValueText.Get()) t->SetText(prefs.mute ? "Muted" : Percent(prefs.musicVolume));
    if (Engine::Text* t = soundValueText.Get()) t->SetText(prefs.mute ? "Muted" : Percent(prefs.effectsVolume));
    if (Engine::Toggle* t = muteToggle.Get()) t->SetIsOnWithoutNotify(prefs.mute);
}

void UI_Panel_Settings::SetNotice(const std::string& text) {
    if (Engine::Text* t = noticeText.Get()) {
        t->SetText(text);
        // The two sides are equal just when the object is in the wrong state: active with an empty
        // text, or hidden with one to show. An empty text thus hides the notice.
        if (t->GameObject()->ActiveSelf() == text.empty()) t->GameObject()->SetActive(!text.empty());
    }
}

void UI_Panel_Settings::Open() {
    ShowValues();
    // A question left from an earlier visit must not stand there when the panel opens.
    Show(confirmPanel, false);
    Show(panel, true);
}

void UI_Panel_Settings::Close() {
    // Writes a recent change now instead of waiting for the delay in Tick; the check allows a call
    // before Awake.
    if (_sound) _sound->Flush();
    Show(confirmPanel, false);
    Show(panel, false);
    SetNotice("");
}

bool UI_Panel_Settings::IsOpen() const {
    // Also false when the panel is active itself but something above it is hidden, unlike the
    // ActiveSelf test in Show.
    const Engine::GameObject* go = panel.Get();
    return go && go->ActiveInHierarchy();
}

void UI_Panel_Settings::AskReset() {
    // Clears the message of an earlier refused reset before asking again.
    SetNotice("");
    Show(confirmPanel, true);
}

void UI_Panel_Settings::CancelReset() { Show(confirmPanel, false); }

void UI_Panel_Settings::ConfirmReset() {
    Show(confirmPanel, false);
    const ProgressReset::Outcome outcome = ProgressReset::Run();
    // A refusal leaves the panel open so the notice can be read, and the return keeps the scene
    // load from being scheduled.
    if (!outcome.ok) {
        Engine::Log::Error("progress reset refused: " + outcome.why + "; nothing was changed");
        SetNotice("Could not start over: " + outcome.why + ". Nothing was changed.");
        return;
    }
    // The first stage again, from the fresh record, loaded from the next Update: the load
    // replaces the scene this panel and the tapped button belong to, which must not go while
    // the tap is still being handled.
    Close();
    _loadFirstStage = true;
}

void UI_Panel_Settings::Update() {
    // Unscaled time lets the delayed write come due even when game time is slowed or stopped.
    if (_sound) _sound->Tick(Engine::Time::UnscaledDeltaTime());
    // Reads and clears the flag in one step, before the load, so one confirmed reset asks for one
    // load even if that load throws. On other frames Update ends here.
    if (!std::exchange(_loadFirstStage, false)) return;
    Engine::SceneManager* scenes = GameObject()->SceneManager();
    try {
        scenes->LoadScene(ProgressReset::FirstStageScene);
    } catch (const std::out_of_range&) {
        // A stage of another name (a test's, a tool's): it starts again from the fresh record.
        scenes->LoadScene(scenes->ActiveScene().BuildIndex());
    }
}
