#pragma once
#include <functional>
#include <vector>

#include "Creatures/Battle/EBattleTag.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Layers.h"
#include "Modules/DesignPatterns/Singletons/IInitializable.h"
#include "Modules/DesignPatterns/Singletons/IRegisterReference.h"

class IBattleProperty;

// Strikes everything in its box at the wielder's cadence while switched on.
class IAttackTrigger
    : public Modules::DesignPatterns::Singletons::IRegisterReference<
          const IBattleProperty*, Engine::LayerMask, const std::vector<EBattleTag>&, std::function<void()>>,
      public Modules::DesignPatterns::Singletons::IInitializable<bool> {
public:
    // Raised once for every target that survives a strike.
    virtual Engine::Event<>& OnHitSuccessful() = 0;
};
