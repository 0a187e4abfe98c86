/*
 * Recolours a creature's sprites for a short time. Registration records the renderers and their
 * colours, a hit paints them, and the per-frame timer puts the recorded colours back; the flashing
 * flag links these steps.
 */
#include "Creatures/DamageFlashModule.h"

#include <string_view>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Reflect.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/SpriteRenderer.h"

void DamageFlashModule::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "flashColor", flashColor);
    Engine::Field(v, "flashDuration", flashDuration, Engine::AtLeast(0));
}

void DamageFlashModule::RegisterReference() {
    // Register while no flash is running: the colours read here are the ones Restore writes back.
    // Clearing first keeps a second registration from listing renderers twice.
    spriteRenderers.clear();
    originalColors.clear();
    for (Engine::SpriteRenderer* renderer : GameObject()->GetComponentsInChildren<Engine::SpriteRenderer>()) {
        spriteRenderers.emplace_back(renderer);
        originalColors[renderer] = renderer->Color();
    }
}

void DamageFlashModule::ActivateEffects() {
    if (isFlashing) return;
    for (const auto& renderer : spriteRenderers)
        if (renderer && renderer->GameObject()->Name() != std::string_view(ShadowName)) renderer->SetColor(flashColor);
    isFlashing = true;
    flashTimer = 0.f;
}

void DamageFlashModule::Update() {
    if (!isFlashing) return;
    flashTimer += Engine::Time::DeltaTime();
    // With the default 0.1 and frames of 0.04 seconds the timer reads 0.04, 0.08, 0.12, so the
    // third frame restores.
    if (flashTimer >= flashDuration) Restore();
}

void DamageFlashModule::Restore() {
    for (const auto& renderer : spriteRenderers) {
        if (!renderer) continue;
        const auto original = originalColors.find(renderer.Get());
        if (original != originalColors.end()) renderer->SetColor(original->second);
    }
    isFlashing = false;
}
