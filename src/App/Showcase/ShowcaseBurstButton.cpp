/*
 * Start looks up the configured effect and sound, then subscribes Burst to the Button on the same
 * object, and OnDestroy takes that subscription back. A failed lookup only logs a warning, so the
 * button is wired all the same; a missing Button ends Start early.
 */
#include "App/Showcase/ShowcaseBurstButton.h"

#include "Engine/Audio/AudioPlayer.h"
#include "Engine/Audio/SoundBank.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Reflect.h"
#include "Engine/Render/ParticleCatalog.h"
#include "Engine/Render/ParticleSystem.h"
#include "Engine/UI/Button.h"

namespace App {

using namespace Engine;

void ShowcaseBurstButton::Reflect(FieldVisitor& v) {
    Field(v, "effect", _effect);
    Field(v, "worldPoint", _worldPoint);
    Field(v, "soundIndex", _soundIndex);
}

void ShowcaseBurstButton::Start() {
    const std::string where = "ShowcaseBurstButton on '" + GameObject()->Name() + "'";
    // A press that shows or plays nothing looks like a broken button: say which half is missing.
    if (!ParticleCatalog::Current().Find(_effect)) Log::Warning(where + ": no particle effect \"" + _effect + "\"");
    if (!SoundBank::Default().Clip(_soundIndex))
        Log::Warning(where + ": no sound with index " + std::to_string(_soundIndex));
    auto* button = GetComponent<Button>();
    if (!button) {
        Log::Warning(where + " has no Button to listen to");
        return;
    }
    // The lambda captures this, so the component is also passed as the listener's owner: OnDestroy
    // removes it by that key.
    button->onClick.AddListener([this] { Burst(); }, this);
    _wired = true;
}

void ShowcaseBurstButton::OnDestroy() {
    // Start found no Button, so nothing was registered.
    if (!_wired) return;
    if (auto* button = GetComponent<Button>()) button->onClick.RemoveListeners(this);
}

void ShowcaseBurstButton::Burst() {
    ParticleSystem::Spawn(_effect, _worldPoint);
    if (AudioPlayer* player = AudioPlayer::Shared()) player->PlayEffect(SoundBank::Default().Clip(_soundIndex));
}

}  // namespace App
