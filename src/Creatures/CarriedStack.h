#pragma once
// The goods the player carries, stacked in sight on the character as a delivery man's cans
// are: one sprite a unit, from the hands up, up to the bag's capacity, the tower swaying a
// little from side to side while the player walks and settling when it stops. The count over
// the head stays, raised to stand clear above the tower.
//
// It sits on a child of the player's sprite (so it turns with the facing) with a SortingGroup
// a hair in front of the feet, so the tower is drawn over the body. Its slots are made the
// first time a load needs them and reused after; a steady frame makes nothing.
#include <functional>
#include <string>
#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Object.h"
#include "Managers/SaveRecord.h"

namespace Engine {
class SpriteRenderer;
class Transform;
}  // namespace Engine

class CarriedStack : public Engine::Component {
public:
    using SpriteOf = std::function<const std::string&(const std::string& itemKey)>;

    // Lays out this book: every unit of goods (not coins) one slot, in the book's order, at most
    // `capacity`; a key without a sprite shows nothing.
    void Show(const SaveRecord::ItemBook& book, int capacity, const SpriteOf& spriteOf);
    // Walking sways the tower; standing lets it settle.
    void SetWalking(bool walking) { _walking = walking; }

    // Slots in sight and the sprite of each, bottom first.
    int Count() const { return _shown; }
    const std::string& SpriteAt(int index) const;
    // Where slot `index` stands now, in the stack's own space.
    Engine::Vector3 SlotPosition(int index) const;
    // How far the top of the tower leans now.
    float Lean() const { return _lean; }

    void Awake() override;
    void Update() override;
    void Reflect(Engine::FieldVisitor& v) override;

    // From the stack's point: the first slot's height and the step between two.
    float baseHeight = 0.35f;
    float step = 0.18f;
    float itemScale = 0.42f;
    // The top slot's sideways swing while walking, and its pace.
    float swayAmplitude = 0.07f;
    float swayFrequency = 2.2f;
    // The count over the head, and the room kept between it and the top of the tower.
    Engine::Ref<Engine::Transform> countLabel;
    float labelGap = 0.45f;

private:
    void Place();

    std::vector<Engine::Ref<Engine::SpriteRenderer>> _slots;
    int _shown = 0;
    bool _walking = false;
    float _phase = 0.f;
    float _swing = 0.f;  // 0 standing, 1 walking; eased between
    float _lean = 0.f;
    float _labelBase = 0.f;
};
