#pragma once
// The player character. It owns its modules, builds them in a fixed order in
// RegisterReference and runs them in a fixed order each frame:
//   frame:      inventory, movement (facing), battle (aim), collision
//   fixed step: movement (motion and idle/run)
// Its trigger contacts go to the collision module, whose zone events it answers: a trade
// zone connects the inventory, a hunting zone switches the weapon through the battle module,
// a payment zone registers the player as the one who serves. Each monster that survives a
// strike of the weapon slows the player for a moment. What the bag holds stands stacked on the
// character (its CarriedStack, set on the template), laid out again whenever the bag changes.
#include <functional>
#include <memory>

#include "Buildings/Inventories/PlayerInventoryModule.h"
#include "Creatures/Battle/PlayerBattleModule.h"
#include "Creatures/Collision/PlayerCollisionModule.h"
#include "Creatures/Creature.h"
#include "Creatures/CreatureStateMachine.h"
#include "Creatures/IPlayer.h"
#include "Creatures/MoveMentModles/PlayerMovementModule.h"
#include "Creatures/PlayerStatsModule.h"
#include "Engine/Core/Math.h"
#include "Engine/Core/Object.h"
#include "Modules/DesignPatterns/Singletons/IInitializable.h"
#include "Modules/DesignPatterns/Singletons/IRegisterReference.h"

class CarriedStack;
class PlayerDataSO;
class IItemFactory;
class Weapon;
class IPaymentZone;
class ITradeZone;
namespace Engine {
class Joystick;
}
namespace UI::InventoryPanels {
class CurrentInventoryCountView;
}

class Player : public Creature,
               public IPlayer,
               public Modules::DesignPatterns::Singletons::IRegisterReference<const PlayerDataSO*, Engine::Joystick*,
                                                                              IItemFactory*>,
               public Modules::DesignPatterns::Singletons::IInitializable<Engine::Vector3, std::function<void()>> {
public:
    Player();
    ~Player() override;

    void RegisterReference(const PlayerDataSO* playerDataSo, Engine::Joystick* joystick,
                           IItemFactory* itemFactory) override;
    // Places and activates the player; `action` is not used.
    void Initialize(Engine::Vector3 position, std::function<void()> action) override;

    ECreatureType CreatureType() const override;
    Engine::Animator* Animator() const override { return _animator.Get(); }
    Engine::Transform* Transform() const override { return Component::Transform(); }
    float PaymentDelay() const override;
    ::PlayerInventoryModule* PlayerInventoryModule() const override { return _playerInventoryModule.get(); }

    void Update() override;
    void FixedUpdate() override;
    void OnTriggerEnter2D(Engine::Collider2D* other) override;
    void OnTriggerStay2D(Engine::Collider2D* other) override;
    void OnTriggerExit2D(Engine::Collider2D* other) override;
    void Reflect(Engine::FieldVisitor& v) override;

    // The stats, public as the other modules' collaborators read them.
    std::unique_ptr<::PlayerStatsModule> PlayerStatsModule;

    CreatureStateMachine* StateMachine() const { return _creatureStateMachine.get(); }
    MoveMentModles::PlayerMovementModule* MovementModule() const { return _playerMovementModule.get(); }
    PlayerCollisionModule* CollisionModule() const { return _playerCollisionModule.get(); }
    ::PlayerBattleModule* BattleModule() const { return _playerBattleModule.get(); }
    // The weapon child, set on the template; may be missing (the player then never strikes).
    ::Weapon* Weapon() const { return _weapon.Get(); }
    // The count over the player's head, set on the template.
    UI::InventoryPanels::CurrentInventoryCountView* CurrentInventoryCountView() const {
        return _currentInventoryCountView.Get();
    }
    IItemFactory* ItemFactory() const { return _itemFactory.Get(); }
    // The goods stacked on the character; may be missing.
    ::CarriedStack* CarriedStack() const { return _carriedStack.Get(); }
    const PlayerDataSO* PlayerDataSo() const { return _playerDataSo; }

protected:
    void SetAnimator(Engine::Animator* animator) override;

private:
    void HandleOnTriggerTradeZone(ITradeZone* zone, bool entered);
    void HandleOnTriggerHuntingZone(bool inside);
    void HandleOnTriggerPaymentZone(IPaymentZone* zone, bool entered);
    void ShowCarriedStack();

    Engine::Ref<::Weapon> _weapon;
    Engine::Ref<UI::InventoryPanels::CurrentInventoryCountView> _currentInventoryCountView;
    std::unique_ptr<CreatureStateMachine> _creatureStateMachine;
    // The stage root keeps the factory.
    Engine::Ref<IItemFactory> _itemFactory;
    std::unique_ptr<::PlayerBattleModule> _playerBattleModule;
    std::unique_ptr<PlayerCollisionModule> _playerCollisionModule;
    const PlayerDataSO* _playerDataSo = nullptr;
    std::unique_ptr<::PlayerInventoryModule> _playerInventoryModule;
    std::unique_ptr<MoveMentModles::PlayerMovementModule> _playerMovementModule;
    // On the sprite child.
    Engine::Ref<Engine::Animator> _animator;
    Engine::Ref<::CarriedStack> _carriedStack;
    bool _carriedStackStale = true;
};
