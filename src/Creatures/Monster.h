#pragma once
// A monster of one material, pooled by its factory. It owns its modules, builds them in a
// fixed order in RegisterReference and runs its movement each frame and each fixed step. A hit
// plays an effect; one it survives flashes it, shows its health bar (when the template gives
// it one) and holds it still for a frame before slowing it; the killing hit hands it back
// (OnReturnMonster) and plays its death effect. Each life starts unhurt, its bar hidden.
#include <functional>
#include <memory>

#include "Creatures/Creature.h"
#include "Creatures/CreatureStateMachine.h"
#include "Creatures/IMonster.h"
#include "Creatures/IMonsterHealthModule.h"
#include "Creatures/MonsterStatsModule.h"
#include "Creatures/MoveMentModles/MonsterMovementModule.h"
#include "Engine/Core/Object.h"
#include "Items/EMaterialType.h"

class DamageFlashModule;
class MonsterHealthBar;
namespace Engine {
class SpriteRenderer;
}

class Monster : public Creature, public IMonster {
public:
    // Effects of the effects manager.
    static constexpr int HitEffect = 3;
    static constexpr int DeathEffectA = 1;
    static constexpr int DeathEffectB = 2;
    static constexpr int DeathEffectOther = 4;

    Monster();
    ~Monster() override;

    void Create() override;
    void GetFromPool() override;
    void ReturnToPool() override;
    void RegisterReference(const MonsterDataSO* monsterDataSo) override;
    void Initialize(EMaterialType type, Engine::Vector3 randomSpawnPoint, std::function<void()> action) override;
    bool TakeDamage(int damage) override;

    ECreatureType CreatureType() const override;
    Engine::Animator* Animator() const override;
    Engine::Transform* Transform() const override { return Component::Transform(); }
    EMaterialType MaterialType() const override { return eMaterialType; }

    void Update() override;
    void FixedUpdate() override;
    void Reflect(Engine::FieldVisitor& v) override;

    // The particle effect of a monster of this material dying.
    static int DeathEffectFor(EMaterialType type);

    // Never raised; offered for whoever wants to hear of a monster being lent.
    std::function<void()> OnGetMonster;
    // Set by each Initialize, raised by the killing hit.
    std::function<void()> OnReturnMonster;

    CreatureStateMachine* StateMachine() const { return _creatureStateMachine.get(); }
    DamageFlashModule* FlashModule() const;
    IMonsterHealthModule* HealthModule() const { return _monsterHealthModule.get(); }
    MoveMentModles::MonsterMovementModule* MovementModule() const { return _monsterMovementModule.get(); }
    const MonsterStatsModule* StatsModule() const { return _monsterStatsModule.get(); }
    Engine::SpriteRenderer* SpriteRenderer() const;
    // The bar over it, set on the template; may be missing.
    MonsterHealthBar* HealthBar() const { return _healthBar.Get(); }

protected:
    void SetAnimator(Engine::Animator* animator) override;

private:
    std::unique_ptr<CreatureStateMachine> _creatureStateMachine;
    Engine::Ref<DamageFlashModule> _damageFlashModule;
    std::unique_ptr<IMonsterHealthModule> _monsterHealthModule;
    std::unique_ptr<MoveMentModles::MonsterMovementModule> _monsterMovementModule;
    std::unique_ptr<MonsterStatsModule> _monsterStatsModule;
    Engine::Ref<Engine::SpriteRenderer> _spriteRenderer;
    EMaterialType eMaterialType = EMaterialType::A;
    Engine::Ref<Engine::Animator> _animator;
    Engine::Ref<MonsterHealthBar> _healthBar;
};
