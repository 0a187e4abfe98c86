/*
 * Lends monsters from one pool per material and takes them back when they die. GetMonster looks up
 * the material's template, lets the pool reuse an idle monster or make one through MonsterMaker,
 * then initialises it with a death callback that returns it to the same pool. RegisterReference
 * must come first, because both the templates and the data given to new monsters come from the
 * asset it stores.
 */
#include "Creatures/MonsterFactory.h"

#include <stdexcept>

#include "Creatures/IMonster.h"
#include "Engine/Core/Enum.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneManager.h"
#include "Managers/DataAssets/CreatureDataSO.h"
#include "Modules/DesignPatterns/ObjectPools/ObjectPoolManager.h"

using Modules::DesignPatterns::ObjectPools::ObjectPoolManager;

namespace {
// PoolKey uses these values as indices into an array of four, so they must stay within 0 to 3; a
// new material needs both widened, and the array of reported materials as well.
constexpr EMaterialType Materials[] = {EMaterialType::A, EMaterialType::B, EMaterialType::C, EMaterialType::D};
}  // namespace

MonsterFactory::MonsterFactory() = default;

// The keys are built on the first call and live until the program ends, so callers may hold on to
// the reference. A value past 3 makes at() throw.
const std::string& MonsterFactory::PoolKey(EMaterialType monsterType) {
    static const std::array<std::string, 4> keys = [] {
        std::array<std::string, 4> out;
        for (EMaterialType m : Materials) out[static_cast<size_t>(m)] = "monster" + Engine::EnumToString(m);
        return out;
    }();
    return keys.at(static_cast<size_t>(monsterType));
}

void MonsterFactory::RegisterReference(const MonsterDataSO* monsterDataSO) {
    _monsterDataSO = monsterDataSO;
    // "MonsterPool" would only hold idle monsters nobody lends, so it is not built. Pools of an
    // earlier stage are made by a factory that has gone: this stage fills its own.
    ObjectPoolManager& pools = ObjectPoolManager::Instance();
    // Leftover pools hold makers bound to the earlier factory, and those throw once it is gone.
    for (EMaterialType m : Materials)
        if (pools.HasPool(PoolKey(m))) pools.DestroyPool<IMonster>(PoolKey(m));
}

const Engine::Prefab* MonsterFactory::TemplateFor(EMaterialType monsterType) const {
    if (!_monsterDataSO) return nullptr;
    // The first entry for the material decides, even when its template is null.
    for (const MonsterTemplates& entry : _monsterDataSO->monsters)
        if (entry.eMaterialType == monsterType) return entry.gameTemplates;
    return nullptr;
}

IMonster* MonsterFactory::GetMonster(Engine::Vector2 spawnPosition, EMaterialType monsterType,
                                     std::function<void(IMonster*)> returnAction) {
    const Engine::Prefab* monsterTemplate = TemplateFor(monsterType);
    if (!monsterTemplate) {
        bool& reported = _missingReported.at(static_cast<size_t>(monsterType));
        if (!reported)
            Engine::Log::Error("The monster data has no monster template for material " +
                               Engine::EnumToString(monsterType) + "; no monster of it appears");
        reported = true;
        return nullptr;
    }
    const std::string& key = PoolKey(monsterType);
    IMonster* monster = ObjectPoolManager::Instance().GetObject<IMonster>(key, MonsterMaker(monsterTemplate));
    // Holding the key by reference is fine because it is static. The monster is back in its pool
    // before returnAction runs, so that action may already borrow it again.
    auto onDeath = [monster, &key, returnAction = std::move(returnAction)] {
        ObjectPoolManager::Instance().ReturnObject<IMonster>(key, monster);
        if (returnAction) returnAction(monster);
    };
    monster->Initialize(monsterType, {spawnPosition.x, spawnPosition.y, 0.f}, std::move(onDeath));
    return monster;
}

std::function<IMonster*()> MonsterFactory::MonsterMaker(const Engine::Prefab* monsterTemplate) {
    // The pool can outlive this factory, so the maker holds a Ref it can test instead of a bare
    // this.
    return [factory = Engine::Ref<MonsterFactory>(this), monsterTemplate]() -> IMonster* {
        if (!factory)
            throw std::runtime_error(
                "The monster pool's factory went with its stage; the next stage's factory makes "
                "the monsters.");
        return factory->InstantiateMonster(monsterTemplate);
    };
}

IMonster* MonsterFactory::InstantiateMonster(const Engine::Prefab* monsterTemplate) {
    Engine::GameObject* made = Engine::Instantiate(*monsterTemplate);
    auto* monster = made->GetComponent<IMonster>();
    if (!monster) {
        // The object is already in the scene, so it is destroyed before the throw; otherwise it
        // would stay there unused.
        made->SceneManager()->Destroy(made);
        throw std::runtime_error("The monster template '" + monsterTemplate->Name() + "' has no Monster component.");
    }
    // Done once per created monster; later loans from the pool only call Initialize.
    monster->RegisterReference(_monsterDataSO);
    return monster;
}
