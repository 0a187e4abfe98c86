/*
 * Passes the frame's time step to each live animator, and does nothing without a current scene
 * manager.
 */
#include "Engine/Animation/AnimationSystem.h"

#include "Engine/Animation/Animator.h"
#include "Engine/Core/SceneManager.h"

namespace Engine {

void AnimationSystem::OnAdvance(float dt) {
    if (SceneManager* m = SceneManager::CurrentOrNull())
        m->Live<Animator>().ForEach([dt](Animator* a) { a->Advance(dt); });
}

}  // namespace Engine
