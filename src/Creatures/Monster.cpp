/*
 * Runs a pooled monster's life on top of its modules. RegisterReference must come first, because
 * it builds the modules that Initialize resets for each loan and that Update and FixedUpdate
 * drive; before it, they skip the missing ones and TakeDamage refuses the hit. A survived hit fans
 * out to movement, flash, bar and animator, while a killing one goes through OnReturnMonster,
 * which Initialize stored. The object's active state marks whether it is lent, and TakeDamage
 * relies on that.
 */
#include "Creatures/Monster.h"

#include <string_view>

#include "Creatures/DamageFlashModule.h"
#include "Creatures/MonsterHealthBar.h"
#include "Creatures/MonsterHealthModule.h"
#include "Engine/Animation/Animator.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Reflect.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Managers/VolatileDataManager.h"
#include "UI/TutorialReports.h"
#include "UI/VFXManager.h"

namespace {
const int HitTrigger = Engine::Animator::StringToHash("Hit");

void PlayEffect(int index, Engine::Vector3 at) {
    // Without an effects manager nothing plays and the hit still counts.
    if (VFXManager* effects = VFXManager::Instance()) effects->PlayEfx(at, effects->Effect(index));
}

// The body's renderer on the sprite child: its own, else the first below it that is not the
// shadow.
Engine::SpriteRenderer* BodyRenderer(Engine::GameObject& sprite) {
    if (auto* own = sprite.GetComponent<Engine::SpriteRenderer>()) return own;
    for (Engine::SpriteRenderer* renderer : sprite.GetComponentsInChildren<Engine::SpriteRenderer>(true))
        if (renderer->GameObject()->Name() != std::string_view(DamageFlashModule::ShadowName)) return renderer;
    return nullptr;
}
}  // namespace

Monster::Monster() = default;
Monster::~Monster() = default;

void Monster::Reflect(Engine::FieldVisitor& v) {
    Creature::Reflect(v);
    Engine::Field(v, "healthBar", _healthBar);
}

Engine::Animator* Monster::Animator() const { return _animator.Get(); }
void Monster::SetAnimator(Engine::Animator* animator) { _animator = animator; }
DamageFlashModule* Monster::FlashModule() const { return _damageFlashModule.Get(); }
Engine::SpriteRenderer* Monster::SpriteRenderer() const { return _spriteRenderer.Get(); }

ECreatureType Monster::CreatureType() const {
    // Before RegisterReference there are no stats to ask, so the fixed kind answers.
    return _monsterStatsModule ? _monsterStatsModule->CreatureType() : ECreatureType::Monster;
}

void Monster::Create() {
    if (GameObject()->ActiveSelf()) GameObject()->SetActive(false);
}

void Monster::GetFromPool() {
    if (!GameObject()->ActiveSelf()) GameObject()->SetActive(true);
}

// Going inactive is also what makes TakeDamage turn down later hits on this monster.
void Monster::ReturnToPool() {
    if (GameObject()->ActiveSelf()) GameObject()->SetActive(false);
}

void Monster::RegisterReference(const MonsterDataSO* monsterDataSo) {
    if (Engine::Transform* sprite = spriteTransform.Get()) {
        // On the sprite child or on its body below it, so the body can hop over its shadow.
        SetAnimator(sprite->GameObject()->GetComponentInChildren<Engine::Animator>(true));
        _spriteRenderer = BodyRenderer(*sprite->GameObject());
        _damageFlashModule = sprite->GameObject()->GetComponent<DamageFlashModule>();
    }
    _creatureStateMachine = std::make_unique<CreatureStateMachine>(this);
    // The stats come before the health and movement modules, which are handed a raw pointer to
    // them; movement also needs the state machine built above.
    _monsterStatsModule = std::make_unique<MonsterStatsModule>(monsterDataSo);
    _monsterHealthModule = std::make_unique<MonsterHealthModule>(_monsterStatsModule.get());
    _monsterMovementModule = std::make_unique<MoveMentModles::MonsterMovementModule>(
        this, _monsterStatsModule.get(), _creatureStateMachine.get(), spriteTransform.Get());
    if (DamageFlashModule* flash = _damageFlashModule.Get()) flash->RegisterReference();
}

void Monster::Initialize(EMaterialType type, Engine::Vector3 randomSpawnPoint, std::function<void()> action) {
    eMaterialType = type;
    Transform()->SetPosition(randomSpawnPoint);
    // Replaces the callback of the previous life, so a death reports to the current borrower only.
    OnReturnMonster = std::move(action);
    if (_creatureStateMachine) _creatureStateMachine->ChangeState(_creatureStateMachine->CreatureIdleState());
    if (_monsterMovementModule) _monsterMovementModule->Initialize();
    if (_monsterHealthModule) _monsterHealthModule->Initialize(type);
    if (MonsterHealthBar* bar = _healthBar.Get()) bar->Hide();
}

// False means either that this hit killed or that it was refused; only the first raises the kill
// count and calls the callback.
bool Monster::TakeDamage(int damage) {
    // One back in its pool is out of the fight; it cannot die twice.
    if (!GameObject()->ActiveInHierarchy() || !_monsterHealthModule) return false;
    // Read before the callback, which may lend the monster out again and so move it; the death
    // effect must play where it died.
    const Engine::Vector3 at = Transform()->Position();
    PlayEffect(HitEffect, at);
    if (_monsterHealthModule->TakeDamage(damage)) {
        if (_monsterMovementModule) _monsterMovementModule->SetHitTrigger(true);
        if (DamageFlashModule* flash = _damageFlashModule.Get()) flash->ActivateEffects();
        if (MonsterHealthBar* bar = _healthBar.Get())
            bar->Show(_monsterHealthModule->CurrentHealth(), _monsterHealthModule->MaxHealth());
        if (Engine::Animator* animator = _animator.Get()) animator->SetTrigger(HitTrigger);
        return true;
    }
    // Reached only by a killing hit, since survivors have returned above.
    ++VolatileDataManager::Instance().Counters.monstersKilled;
    // Called from a copy: the return may lend this monster out again, which replaces the
    // callback.
    if (const std::function<void()> onReturn = OnReturnMonster) onReturn();
    // Reported at each kill, with no check here for the first.
    TutorialReports::ComplateThing(TutorialProcessState::UnlockFirstKillApple);
    PlayEffect(DeathEffectFor(eMaterialType), at);
    return false;
}

// B gives effect 2, while a material other than A and B falls to the shared effect 4.
int Monster::DeathEffectFor(EMaterialType type) {
    switch (type) {
        case EMaterialType::A:
            return DeathEffectA;
        case EMaterialType::B:
            return DeathEffectB;
        default:
            return DeathEffectOther;
    }
}

void Monster::Update() {
    if (_monsterMovementModule) _monsterMovementModule->Tick();
}

void Monster::FixedUpdate() {
    if (_monsterMovementModule) _monsterMovementModule->FixedTick();
}
