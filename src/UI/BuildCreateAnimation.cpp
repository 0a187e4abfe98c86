/*
 * Shows an object at 0.3 of full scale, then tweens it up to 1.
 */
#include "UI/BuildCreateAnimation.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Tween/Tween.h"

void BuildCreateAnimation::DoAniamtionWithShow(Engine::Transform* transform, std::function<void()> endAction) {
    // With no transform, endAction is dropped without being run.
    if (!transform) return;
    // Shrunk before it is activated, so it does not appear at its old size.
    transform->SetLocalScale({0.3f, 0.3f, 0.3f});
    transform->GameObject()->SetActive(true);
    auto tween = Engine::Tween::Scale(transform, 1.f, 1.f).SetEase(Engine::Ease::OutBounce);
    if (endAction) tween.OnComplete(std::move(endAction));
}
