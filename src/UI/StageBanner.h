#pragma once
// The stage's two big moments, each with a short banner across the top of the screen, a burst
// of confetti over the player and a chime: the stage's last quest list paid, and the arrival
// at a new stage by a trip. An arrival also shows where the player is: the banner names the
// stage and the camera opens wide over it, then glides to the player and zooms in.
//
// Nothing to tap: the banner takes no taps and leaves by itself after `showSeconds`.
#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Object.h"
#include "Engine/Core/Reflect.h"

namespace Engine {
class GameObject;
class Text;
}  // namespace Engine
class QuestFlow;

// What the banner says on one stage ({0} in a text: the stage's name).
struct StageMomentTexts {
    int stageLevel = 0;
    std::string name;          // the stage's name, the arrival's title
    std::string arrivalText;   // under it on arrival
    std::string clearedTitle;  // when its last list is paid
    std::string clearedText;
    Engine::Vector2 cameraFrom{0.f, 6.f};  // where the arrival's camera starts, from the player

    void Reflect(Engine::FieldVisitor& v);
};

class StageBanner : public Engine::Component {
public:
    enum class Moment { None, Cleared, Arrival };

    // Set in the template.
    Engine::Ref<Engine::GameObject> banner;  // shown while a moment lasts
    Engine::Ref<Engine::Text> titleText;
    Engine::Ref<Engine::Text> subtitleText;
    float showSeconds = 3.5f;
    std::string effect = "confetti";  // a particles.json effect, burst over the player
    int soundIndex = 17;              // a sounds.json clip
    // On arrival the camera opens this much wider (orthographic size) and zooms back in over
    // these seconds while it glides to the player.
    float arrivalZoomOut = 3.f;
    float arrivalZoomSeconds = 2.5f;
    std::vector<StageMomentTexts> stages;

    // The moment on show now; None when the banner is hidden.
    Moment Showing() const { return _showing; }
    // Shows a moment of the stage of `stageLevel` (its texts; nothing without them).
    bool Celebrate(Moment moment, int stageLevel);

    void Reflect(Engine::FieldVisitor& v) override;
    void CheckContentNames(const Engine::Catalogs& catalogs, std::vector<std::string>& problems) const override;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    const StageMomentTexts* TextsOf(int stageLevel) const;
    void Burst() const;
    void ShowWhereThePlayerIs(const StageMomentTexts& texts);
    void Hide();

    Moment _showing = Moment::None;
    double _hideAt = 0.0;
    Engine::Ref<QuestFlow> _questFlow;
};
