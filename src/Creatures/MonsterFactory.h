#pragma once
// Lends the stage's monsters. Each material has a pool of its own, keyed "monster" and the
// material's name (monsterA), made on first use with the pool manager's defaults and filled
// from that material's template in the monster data. A monster's death gives it back to its
// pool and then tells whoever lent it (its hunting zone).
#include <array>
#include <functional>
#include <string>

#include "Creatures/IMonsterFactory.h"
#include "Engine/Core/Prefab.h"
#include "Items/EMaterialType.h"
#include "Items/Factory.h"

class IMonster;
class MonsterDataSO;

class MonsterFactory final : public IMonsterFactory, public Factory {
public:
    static inline const std::string MonsterPoolKey = "MonsterPool";
    static constexpr int DefaultPoolSize = 20;
    static constexpr int MaxPoolSize = 20;

    MonsterFactory();
    // The pools' makers point back here.
    MonsterFactory(const MonsterFactory&) = delete;
    MonsterFactory& operator=(const MonsterFactory&) = delete;

    void RegisterReference(const MonsterDataSO* monsterDataSO) override;
    IMonster* GetMonster(Engine::Vector2 spawnPosition, EMaterialType monsterType,
                         std::function<void(IMonster*)> returnAction) override;

    // The pool key of a material's monsters.
    static const std::string& PoolKey(EMaterialType monsterType);
    // The template the monster data gives a material: the first entry for it, or null.
    const Engine::Prefab* TemplateFor(EMaterialType monsterType) const;

private:
    std::function<IMonster*()> MonsterMaker(const Engine::Prefab* monsterTemplate);
    IMonster* InstantiateMonster(const Engine::Prefab* monsterTemplate);

    const MonsterDataSO* _monsterDataSO = nullptr;
    // Each material without a template is reported once.
    std::array<bool, 4> _missingReported{};
};
