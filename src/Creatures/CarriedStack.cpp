/*
 * Turns an item book into a column of sprites and keeps that column in place. Show() fills slots
 * from the bottom and sets _shown, the number in use; Update() eases the swing and advances the
 * sway's phase. Both place the slots through Place(), which works from _shown, _swing and _phase.
 * _slots only grows, so slots from _shown upward exist but are hidden.
 */
#include "Creatures/CarriedStack.h"

#include <algorithm>
#include <cmath>

#include "Buildings/Inventories/InventoryModule.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Reflect.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/SpriteRenderer.h"

namespace {
constexpr float TwoPi = 6.2831855f;
// How fast the swing comes and goes as the player starts and stops (a share a second).
constexpr float SwingEase = 6.f;
}  // namespace

void CarriedStack::Reflect(Engine::FieldVisitor& v) {
    Engine::Field(v, "baseHeight", baseHeight);
    Engine::Field(v, "step", step, Engine::AtLeast(0));
    Engine::Field(v, "itemScale", itemScale, Engine::AtLeast(0));
    Engine::Field(v, "swayAmplitude", swayAmplitude, Engine::AtLeast(0));
    Engine::Field(v, "swayFrequency", swayFrequency, Engine::AtLeast(0));
    Engine::Field(v, "countLabel", countLabel);
    Engine::Field(v, "labelGap", labelGap, Engine::AtLeast(0));
}

void CarriedStack::Awake() {
    // The label's starting height is its floor: Place() may raise it from here but does not put it
    // lower.
    if (const Engine::Transform* label = countLabel.Get()) _labelBase = label->LocalPosition().y;
}

const std::string& CarriedStack::SpriteAt(int index) const {
    static const std::string none;
    if (index < 0 || index >= _shown) return none;
    const Engine::SpriteRenderer* slot = _slots[static_cast<size_t>(index)].Get();
    return slot ? slot->Sprite() : none;
}

Engine::Vector3 CarriedStack::SlotPosition(int index) const {
    if (index < 0 || index >= static_cast<int>(_slots.size()) || !_slots[static_cast<size_t>(index)])
        return Engine::Vector3::Zero();
    return _slots[static_cast<size_t>(index)]->Transform()->LocalPosition();
}

// The capacity limits the whole stack, not each key: with capacity 5 and two keys of 3 and 4
// units, the first fills slots 0 to 2 and the second gets only slots 3 and 4.
void CarriedStack::Show(const SaveRecord::ItemBook& book, int capacity, const SpriteOf& spriteOf) {
    int shown = 0;
    for (const auto& [key, count] : book) {
        if (InventoryModule::IsCurrencyKey(key)) continue;
        const std::string& sprite = spriteOf ? spriteOf(key) : key;
        for (int unit = 0; unit < count && shown < capacity; ++unit) {
            if (sprite.empty()) continue;
            if (shown == static_cast<int>(_slots.size())) {
                Engine::GameObject* slot =
                    GameObject()->SceneManager()->CreateGameObject("Slot_" + std::to_string(shown), Transform());
                slot->Transform()->SetLocalScale({itemScale, itemScale, 1.f});
                _slots.emplace_back(slot->AddComponent<Engine::SpriteRenderer>());
            }
            Engine::SpriteRenderer* renderer = _slots[static_cast<size_t>(shown)].Get();
            if (!renderer) continue;
            renderer->SetSprite(sprite);
            // Each higher one drawn over the one under it.
            renderer->SetSortingOrder(shown);
            renderer->GameObject()->SetActive(true);
            ++shown;
        }
        if (shown >= capacity) break;
    }
    for (size_t i = static_cast<size_t>(shown); i < _slots.size(); ++i)
        if (Engine::SpriteRenderer* renderer = _slots[i].Get()) renderer->GameObject()->SetActive(false);
    _shown = shown;
    Place();
}

void CarriedStack::Update() {
    const float dt = Engine::Time::DeltaTime();
    const float target = _walking ? 1.f : 0.f;
    if (_swing == target && !_walking) return;  // standing still, settled
    // The change is clamped to the distance left, so _swing lands exactly on 0 or 1 and the
    // equality test above can end the work. A frame of 0.02 seconds moves it by at most 0.12.
    _swing += std::clamp(target - _swing, -SwingEase * dt, SwingEase * dt);
    // Wrapped at a full turn, so the phase keeps its float precision on long walks.
    _phase = std::fmod(_phase + dt * swayFrequency * TwoPi, TwoPi);
    Place();
}

void CarriedStack::Place() {
    _lean = swayAmplitude * _swing * std::sin(_phase);
    for (int i = 0; i < _shown; ++i) {
        Engine::SpriteRenderer* renderer = _slots[static_cast<size_t>(i)].Get();
        if (!renderer) continue;
        // The higher a slot, the farther it leans: a tower bending from the hands.
        const float share = _shown > 1 ? static_cast<float>(i) / static_cast<float>(_shown - 1) : 0.f;
        // Squaring the share bends the column: three slots have shares 0, 0.5 and 1, so they lean
        // by none, a quarter and all of _lean.
        const Engine::Vector3 at{_lean * share * share, baseHeight + step * static_cast<float>(i), 0.f};
        if (renderer->Transform()->LocalPosition() != at) renderer->Transform()->SetLocalPosition(at);
    }
    if (Engine::Transform* label = countLabel.Get()) {
        const Engine::Vector3 mine = Transform()->LocalPosition();
        // With the default sizes, five units put the label at mine.y + 0.35 + 0.72 + 0.45, if that
        // is above _labelBase.
        const float top = _shown > 0 ? mine.y + baseHeight + step * static_cast<float>(_shown - 1) + labelGap : 0.f;
        Engine::Vector3 at = label->LocalPosition();
        at.y = std::max(_labelBase, top);
        if (label->LocalPosition() != at) label->SetLocalPosition(at);
    }
}
