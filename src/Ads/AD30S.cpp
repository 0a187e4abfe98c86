/*
 * Counts game time down and sends an advertisement request at each expiry, with one running timer
 * per world. Start claims the world's slot or destroys the newcomer, Update counts only for the
 * slot's holder, and OnDestroy frees the slot.
 */
#include "Ads/AD30S.h"

#include "Ads/OpenAD.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/World.h"

namespace {
// The timer that runs; one per run, kept with the run's world.
struct RunningTimer {
    Engine::Ref<AD30S> timer;
};
Engine::Ref<AD30S>& Running(const AD30S& any) {
    return any.GameObject()->SceneManager()->World().State<RunningTimer>().timer;
}
}  // namespace

void AD30S::Reflect(Engine::FieldVisitor& v) { Engine::Field(v, "timerMax", timerMax, Engine::Above(0)); }

void AD30S::Start() {
    if (AD30S* other = Running(*this).Get(); other && other != this) {
        Engine::Log::Debug("AD30S: a timed advertisement timer already runs; this one leaves");
        GameObject()->SceneManager()->Destroy(this);
        return;
    }
    Running(*this) = this;
    timer = timerMax;
    GameObject()->SceneManager()->DontDestroyOnLoad(GameObject());
}

void AD30S::Update() {
    if (Running(*this).Get() != this) return;
    timer -= Engine::Time::DeltaTime();
    // The overshoot is dropped: at -0.02 the next count still starts from the full timerMax.
    if (timer < 0.f) {
        timer = timerMax;
        OpenAD::Instance().YSAD(RequestTag);
    }
}

void AD30S::OnDestroy() {
    // A refused timer must not clear the slot of the running one.
    if (Running(*this).Get() == this) Running(*this) = nullptr;
}
