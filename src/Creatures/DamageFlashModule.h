#pragma once
// Tints every sprite of a hit creature for a moment, all but its shadow. The renderers and
// their colours are captured once, at registration; a hit during a flash does not restart it.
// Colours are written only when a flash starts and when it ends.
#include <map>
#include <vector>

#include "Creatures/IDamageFlashModule.h"
#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Object.h"

namespace Engine {
class SpriteRenderer;
}

class DamageFlashModule : public Engine::Component, public IDamageFlashModule {
public:
    // Renderers on objects of this name keep their colour.
    static constexpr const char* ShadowName = "Shadow";

    void RegisterReference() override;
    void ActivateEffects() override;
    void Update() override;

    bool IsFlashing() const { return isFlashing; }
    const std::vector<Engine::Ref<Engine::SpriteRenderer>>& SpriteRenderers() const { return spriteRenderers; }

    void Reflect(Engine::FieldVisitor& v) override;

    Engine::Color flashColor{1.f, 0.f, 0.f, 1.f};
    float flashDuration = 0.1f;

private:
    void Restore();

    float flashTimer = 0.f;
    bool isFlashing = false;
    std::map<const Engine::SpriteRenderer*, Engine::Color> originalColors;
    std::vector<Engine::Ref<Engine::SpriteRenderer>> spriteRenderers;
};
