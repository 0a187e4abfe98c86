#pragma once
// Asks the bridge for a timed advertisement ("Show30s") every timerMax seconds of game time,
// the first one timerMax seconds after it starts. Its object survives scene loads; a timer
// that arrives with a later scene while one already runs removes itself, so the requests keep
// their pace.
#include "Engine/Core/Component.h"
#include "Engine/Core/Reflect.h"

class AD30S : public Engine::Component {
public:
    static constexpr const char* RequestTag = "Show30s";

    float timer = 0.f;      // seconds left
    float timerMax = 30.f;  // set in the template; above 0

    void Reflect(Engine::FieldVisitor& v) override;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};
